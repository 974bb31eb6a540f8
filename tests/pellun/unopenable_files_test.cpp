// pellun's start on a project, take-off or master database, the settings
// file or the fixed standard-length table this user may not open (its
// permissions, or a folder of its name): one box naming the file and saying
// why, never that it is damaged or missing nor to restore a backup.

#include "PellunTestSupport.h"

#include "platform/core/SettingsStore.h"
#include "platform/db/Database.h"
#include "shared/TeijyakuLimits.h"
#include "support/FileProblemAsserts.h"
#include "support/Unprivileged.h"

#include <gtest/gtest.h>

namespace qmv::pellun::test {
namespace {

class PellunUnopenableFiles : public PellunTest, public ::testing::WithParamInterface<qmv::test::UnopenableWay> {
protected:
    void SetUp() override
    {
        makeDataFolder();
        addName(1, QStringLiteral("１階 柱"));
        addLine(1, 10, 4.5, 4107, 1, 1);
        DatabaseRegistry::closeAll();
        msgs.setOnUnexpected([](const QString&) {});
    }
    void startOn(const QString& file)
    {
        if (!qmv::test::makeUnopenable(env.native(QStringLiteral("\\QMV\\DATA\\") + file), GetParam().how))
            GTEST_SKIP() << "this run cannot make " << GetParam().what;
        start();
        ASSERT_EQ(msgs.texts().size(), 1) << msgs.texts().join(u'|').toStdString();
        EXPECT_TRUE(qmv::test::isUnopenableFileBox(msgs.texts().front(), file, GetParam()));
        EXPECT_TRUE(msgs.texts().front().contains(QStringLiteral("もう一度起動して下さい")))
            << msgs.texts().front().toStdString();
        EXPECT_TRUE(ended);
    }
};

TEST_P(PellunUnopenableFiles, TheProjectDatabase)
{
    QMV_RUN_UNPRIVILEGED();
    startOn(QStringLiteral("GENBA001.MDB"));
}

TEST_P(PellunUnopenableFiles, TheTakeOffDatabase)
{
    QMV_RUN_UNPRIVILEGED();
    startOn(QStringLiteral("HIROI001.mdb"));
}

TEST_P(PellunUnopenableFiles, TheMaster)
{
    QMV_RUN_UNPRIVILEGED();
    startOn(QStringLiteral("TORVEL.MDB"));
}

// ZAVUV.INI names the project: one that cannot be read is said as such,
// never as no project chosen.
TEST_P(PellunUnopenableFiles, TheSettingsFile)
{
    QMV_RUN_UNPRIVILEGED();
    startOn(QStringLiteral("ZAVUV.INI"));
}

// The fixed standard-length table switched on, which pellun cannot start
// without.
TEST_P(PellunUnopenableFiles, TheFixedStandardLengthTable)
{
    QMV_RUN_UNPRIVILEGED();
    Settings::SaveSetting(QStringLiteral("Dador"), QStringLiteral("定尺"), QStringLiteral("テーブル有無"), QStringLiteral("1"));
    ASSERT_EQ(shared::ensureTeijyakuTable(), QString());
    DatabaseRegistry::closeAll();
    startOn(QStringLiteral("MTTeijyaku.mdb"));
}

INSTANTIATE_TEST_SUITE_P(Ways, PellunUnopenableFiles, ::testing::ValuesIn(qmv::test::kUnopenableWays),
                         qmv::test::unopenableWayName);

} // namespace
} // namespace qmv::pellun::test
