// pellun's start on a project, take-off or master database this user may
// not open (its permissions, or a folder of its name): one box naming the
// file and saying why, never that it is damaged nor to restore a backup.

#include "PellunTestSupport.h"

#include "platform/db/Database.h"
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

INSTANTIATE_TEST_SUITE_P(Ways, PellunUnopenableFiles, ::testing::ValuesIn(qmv::test::kUnopenableWays),
                         qmv::test::unopenableWayName);

} // namespace
} // namespace qmv::pellun::test
