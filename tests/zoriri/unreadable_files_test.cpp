// zoriri's start and its entry on a file that is there but cannot be read
// by this user (mode 000, another user's mode 600, a folder of its name),
// and its start where the project database to be made cannot be written
// (a read-only data folder, a full disk): every box names the file, says
// what is really wrong and what to do, and none takes the file for a
// missing or empty one, calls it damaged or advises a restore.

#include "ZoririTestSupport.h"

#include "platform/core/DataRoot.h"
#include "platform/core/IniFile.h"
#include "platform/db/Database.h"
#include "shared/schema/Schema.h"
#include "support/FileProblemAsserts.h"
#include "support/SmallDisk.h"
#include "support/Unprivileged.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <ostream>
#include <string>
#include <tuple>

namespace qmv::zoriri::test {
namespace {

const QString kZavuv = QString::fromLatin1(schema::kZavuvIni);
const QString kHiroi1 = QStringLiteral("\\QMV\\DATA\\Hiroi001.mdb");

class ZoririFileKinds : public ZoririTest {
protected:
    void SetUp() override
    {
        makeDataFolder();
        setSlot(1, QStringLiteral("工事名"), QStringLiteral("北棟"));
        ASSERT_TRUE(DataRoot::copyFile(QString::fromLatin1(schema::kHiroiTemplate), kHiroi1, false));
        DatabaseRegistry::closeAll();
        msgs.setOnUnexpected([](const QString&) {});
    }
    QString data() const { return env.native(QStringLiteral("\\QMV\\DATA")); }
    // The boxes that name the file, at least one.
    QStringList boxesNaming(const QString& file)
    {
        const QStringList said = msgs.texts().filter(file, Qt::CaseInsensitive);
        EXPECT_FALSE(said.isEmpty()) << msgs.texts().join(u'|').toStdString();
        return said;
    }
    // No box guesses at the problem in the words the start used to.
    void expectNoGuess()
    {
        for (const QString& box : msgs.texts()) {
            EXPECT_FALSE(box.contains(QStringLiteral("他のプログラムが使用中の場合は"))) << box.toStdString();
            EXPECT_FALSE(box.contains(qmv::test::kDamagedWords)) << box.toStdString();
        }
    }
};

class ZoririUnreadableFiles : public ZoririFileKinds, public ::testing::WithParamInterface<qmv::test::UnopenableWay> {
protected:
    bool make(const QString& windowsPath)
    {
        return qmv::test::makeUnopenable(env.native(windowsPath), GetParam().how);
    }
};

// ZAVUV.INI holds the project and every setting: the start says why it
// cannot read it and ends, and nothing is written in its place.
TEST_P(ZoririUnreadableFiles, TheSettingsFileEndsTheStartSayingWhy)
{
    QMV_RUN_UNPRIVILEGED();
    const QByteArray before = env.readFile(kZavuv);
    if (!make(kZavuv))
        GTEST_SKIP() << "this run cannot make " << GetParam().what;
    start();
    for (const QString& box : boxesNaming(QStringLiteral("ZAVUV.INI")))
        EXPECT_TRUE(qmv::test::isUnopenableFileBox(box, QStringLiteral("ZAVUV.INI"), GetParam()));
    EXPECT_TRUE(msgs.texts().value(0).contains(QStringLiteral("もう一度起動して下さい")))
        << msgs.texts().join(u'|').toStdString();
    EXPECT_TRUE(ended);
    EXPECT_FALSE(DataRoot::exists(QStringLiteral("\\QMV\\DATA\\GENBA000.mdb")));
    if (GetParam().how == qmv::test::Unopenable::NoPermissions) {
        QFile::setPermissions(env.native(kZavuv), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        EXPECT_EQ(env.readFile(kZavuv), before);
    }
}

// The standard-length limits come from the project's take-off database:
// the box names it and why, and the start goes on with the defaults.
TEST_P(ZoririUnreadableFiles, TheTakeOffDatabaseIsNamedWhereTheLimitsFallBack)
{
    QMV_RUN_UNPRIVILEGED();
    if (!make(kHiroi1))
        GTEST_SKIP() << "this run cannot make " << GetParam().what;
    start();
    const QStringList said = boxesNaming(QStringLiteral("Hiroi001.mdb"));
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(said.front().startsWith(QStringLiteral("定尺の最小値・最大値を読み込めませんでした。")))
        << said.front().toStdString();
    EXPECT_TRUE(qmv::test::isUnopenableFileBox(said.front(), QStringLiteral("Hiroi001.mdb"), GetParam()));
    EXPECT_FALSE(ended);
    EXPECT_EQ(current(), QStringLiteral("MAINMENU"));
    if (GetParam().how == qmv::test::Unopenable::AFolder) {
        EXPECT_TRUE(QDir(env.native(kHiroi1)).isEmpty());
    }
}

// The settings file turned unreadable while the program runs: the entry
// says so rather than that no project is chosen.
TEST_P(ZoririUnreadableFiles, TheEntrySaysTheSettingsFileCannotBeRead)
{
    QMV_RUN_UNPRIVILEGED();
    start();
    key(VbKey::D0 + 2);
    ASSERT_EQ(current(), QStringLiteral("SUBMENU"));
    msgs.clear();
    if (!make(kZavuv))
        GTEST_SKIP() << "this run cannot make " << GetParam().what;
    key(VbKey::F3);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    for (const QString& box : boxesNaming(QStringLiteral("ZAVUV.INI")))
        EXPECT_TRUE(qmv::test::isUnopenableFileBox(box, QStringLiteral("ZAVUV.INI"), GetParam()));
    EXPECT_NE(current(), QStringLiteral("DADOR"));
}

INSTANTIATE_TEST_SUITE_P(Ways, ZoririUnreadableFiles, ::testing::ValuesIn(qmv::test::kUnopenableWays),
                         qmv::test::unopenableWayName);

// The project database the start makes from the template, when none is
// selected (slot 0) or the selected one's file is gone, in a data folder
// that cannot take it.
enum class Selection { None, MissingFile };
enum class Disk { ReadOnly, Full };

class ZoririSiteDatabaseNotMade : public ZoririFileKinds,
                                  public ::testing::WithParamInterface<std::tuple<Selection, Disk>> {};

TEST_P(ZoririSiteDatabaseNotMade, TheStartSaysWhyTheFolderCannotTakeItAndAdvisesNoRestore)
{
    const auto [selection, disk] = GetParam();
    if (disk == Disk::Full)
        QMV_RUN_ON_A_SMALL_DISK();
    else
        QMV_RUN_UNPRIVILEGED();
    QString file = QStringLiteral("GENBA000.mdb");
    if (selection == Selection::None) {
        ASSERT_TRUE(Ini::WritePrivateProfileString(QStringLiteral("データ"), QStringLiteral("選択ＤＢ名"), QString(), kZavuv));
    } else {
        file = QStringLiteral("GENBA001.mdb");
        ASSERT_TRUE(qmv::test::removeDataFile(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB")));
    }
    if (disk == Disk::ReadOnly) {
        qmv::test::setReadOnly(data(), true);
        start();
        qmv::test::setReadOnly(data(), false);
    } else {
        qmv::test::DiskFilled full;
        start();
    }
    const QString kind = disk == Disk::ReadOnly ? qmv::test::kReadOnlyWords : qmv::test::kFullWords;
    const QStringList made = msgs.texts().filter(QStringLiteral("を開けませんでした"));
    ASSERT_EQ(made.size(), 1) << msgs.texts().join(u'|').toStdString();
    EXPECT_TRUE(qmv::test::isFileProblemBox(made.front(), file, kind));
    EXPECT_FALSE(made.front().contains(qmv::test::kRestoreWords)) << made.front().toStdString();
    if (disk == Disk::Full) {
        EXPECT_TRUE(made.front().contains(QDir::toNativeSeparators(data()))) << made.front().toStdString();
    }
    expectNoGuess();
    EXPECT_FALSE(DataRoot::exists(QStringLiteral("\\QMV\\DATA\\") + file));
}

INSTANTIATE_TEST_SUITE_P(
    Folders, ZoririSiteDatabaseNotMade,
    ::testing::Combine(::testing::Values(Selection::None, Selection::MissingFile), ::testing::Values(Disk::ReadOnly, Disk::Full)),
    [](const ::testing::TestParamInfo<std::tuple<Selection, Disk>>& info) {
        return std::string(std::get<0>(info.param) == Selection::None ? "NoProject" : "SelectedFileGone")
               + (std::get<1>(info.param) == Disk::ReadOnly ? "ReadOnlyFolder" : "FullDisk");
    });

} // namespace
} // namespace qmv::zoriri::test
