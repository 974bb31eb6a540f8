// Dador's start on a file that is there but cannot be read by this user
// (mode 000, another user's mode 600, a folder of its name): the settings
// file and the fixed standard-length table; and on a folder for its
// single-copy lock that cannot take the lock (read-only, a full disk).
// Every box names the file, says what is really wrong and what to do.

#include "DadorTestSupport.h"

#include "dador/engine/SingleCopy.h"
#include "platform/core/DataRoot.h"
#include "platform/db/Database.h"
#include "shared/TeijyakuLimits.h"
#include "shared/schema/Schema.h"
#include "support/FileProblemAsserts.h"
#include "support/SmallDisk.h"
#include "support/Unprivileged.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace qmv::dador::test {
namespace {

class DadorStartFiles : public DadorTest {
protected:
    void SetUp() override
    {
        makeDataFolder();
        DatabaseRegistry::closeAll();
        msgs.setOnUnexpected([](const QString&) {});
    }
    void startAndSettle()
    {
        start();
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    QStringList boxesNaming(const QString& file)
    {
        const QStringList said = msgs.texts().filter(file, Qt::CaseInsensitive);
        EXPECT_FALSE(said.isEmpty()) << msgs.texts().join(u'|').toStdString();
        return said;
    }
};

class DadorUnreadableFiles : public DadorStartFiles, public ::testing::WithParamInterface<qmv::test::UnopenableWay> {
protected:
    bool make(const QString& file)
    {
        return qmv::test::makeUnopenable(env.native(QStringLiteral("\\QMV\\DATA\\") + file), GetParam().how);
    }
};

// Without the project and settings of ZAVUV.INI the start ends, saying why,
// rather than going to the project selection as if none were chosen.
TEST_P(DadorUnreadableFiles, TheSettingsFileEndsTheStartSayingWhy)
{
    QMV_RUN_UNPRIVILEGED();
    if (!make(QStringLiteral("ZAVUV.INI")))
        GTEST_SKIP() << "this run cannot make " << GetParam().what;
    startAndSettle();
    for (const QString& box : boxesNaming(QStringLiteral("ZAVUV.INI")))
        EXPECT_TRUE(qmv::test::isUnopenableFileBox(box, QStringLiteral("ZAVUV.INI"), GetParam()));
    EXPECT_TRUE(ended);
    EXPECT_FALSE(nav.isLoaded(QStringLiteral("KOJSENTK")));
}

// The fixed standard-length table switched on: said, and the standard
// lengths are worked out without it.
TEST_P(DadorUnreadableFiles, TheFixedTableIsSaidAndTheStartGoesOn)
{
    QMV_RUN_UNPRIVILEGED();
    setSetting(QStringLiteral("定尺"), QStringLiteral("テーブル有無"), QStringLiteral("1"));
    ASSERT_EQ(shared::ensureTeijyakuTable(), QString());
    if (!make(QStringLiteral("MTTeijyaku.mdb")))
        GTEST_SKIP() << "this run cannot make " << GetParam().what;
    startAndSettle();
    const QStringList said = boxesNaming(QStringLiteral("MTTeijyaku.mdb"));
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(qmv::test::isUnopenableFileBox(said.front(), QStringLiteral("MTTeijyaku.mdb"), GetParam()));
    EXPECT_FALSE(app.shared.session.dbTeijyaku);
    EXPECT_FALSE(ended);
    EXPECT_EQ(current(), QStringLiteral("SUBMENU"));
}

INSTANTIATE_TEST_SUITE_P(Ways, DadorUnreadableFiles, ::testing::ValuesIn(qmv::test::kUnopenableWays),
                         qmv::test::unopenableWayName);

// The single-copy lock that cannot be made says why, in the words of the
// database boxes, and the start ends.
TEST_F(DadorStartFiles, ASingleCopyLockInAReadOnlyFolderSaysTheFolderIsReadOnly)
{
    QMV_RUN_UNPRIVILEGED();
    const QString folder = env.native(QStringLiteral("\\locks"));
    ASSERT_TRUE(QDir().mkpath(folder));
    setSingleCopyFolder(folder);
    qmv::test::setReadOnly(folder, true);
    startAndSettle();
    qmv::test::setReadOnly(folder, false);
    ASSERT_EQ(msgs.texts().size(), 1) << msgs.texts().join(u'|').toStdString();
    const QString box = msgs.texts().front();
    EXPECT_TRUE(qmv::test::isFileProblemBox(box, QStringLiteral("qmv-dador-"), qmv::test::kReadOnlyWords));
    EXPECT_TRUE(box.contains(QDir::toNativeSeparators(folder))) << box.toStdString();
    EXPECT_TRUE(ended);
}

TEST_F(DadorStartFiles, ASingleCopyLockOnAFullDiskSaysTheDiskIsFull)
{
    QMV_RUN_ON_A_SMALL_DISK();
    const QString folder = env.native(QStringLiteral("\\locks"));
    ASSERT_TRUE(QDir().mkpath(folder));
    setSingleCopyFolder(folder);
    {
        qmv::test::DiskFilled full;
        startAndSettle();
    }
    ASSERT_EQ(msgs.texts().size(), 1) << msgs.texts().join(u'|').toStdString();
    const QString box = msgs.texts().front();
    EXPECT_TRUE(qmv::test::isFileProblemBox(box, QStringLiteral("qmv-dador-"), qmv::test::kFullWords));
    EXPECT_FALSE(box.contains(qmv::test::kReadOnlyWords)) << box.toStdString();
    EXPECT_TRUE(ended);
}

} // namespace
} // namespace qmv::dador::test
