// Project selection that cannot hand the chosen project on to the other
// programs: the box says why ZAVUV.INI could not be written and what to do,
// and the file keeps the project it named.

#include "ProjectFixture.h"

#include "platform/core/IniFile.h"
#include "support/FileProblemAsserts.h"
#include "support/KilledLocks.h"
#include "support/SmallDisk.h"
#include "support/Unprivileged.h"
#include "zoriri/forms/KOJSENTK.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace qmv::zoriri::test {

namespace {

const QString kForm = QStringLiteral("KOJSENTK");
const QString kZavuv = QStringLiteral("\\QMV\\DATA\\ZAVUV.INI");
const QString kNotWritten = QStringLiteral("ZAVUV.INI に選択した工事を書き込めませんでした。");

class KojsentkHandOffTest : public ProjectTest {
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        setSlot(9, QStringLiteral("品川"), QStringLiteral("品川工事"));
        ASSERT_TRUE(Ini::WritePrivateProfileString(QStringLiteral("データ"), QStringLiteral("選択ＤＢ名"),
                                                   QStringLiteral("GENBA001.MDB"), kZavuv));
        showForm(kForm);
    }
    // Slot 9 chosen by its number, as the clerk types it.
    void choose()
    {
        msgs.answer(Mb::OK, kNotWritten);
        enterText(kForm, QStringLiteral("txtKojNo"), QStringLiteral("9"));
        key(kForm, VbKey::Return);
    }
    // The one box, which begins with its own sentence.
    QString said()
    {
        EXPECT_EQ(msgs.pending(), 0);
        EXPECT_EQ(msgs.texts().size(), 1) << msgs.texts().join(u'|').toStdString();
        const QString box = msgs.texts().value(0);
        EXPECT_TRUE(box.startsWith(kNotWritten)) << box.toStdString();
        return box;
    }
    QString dataFolder() const { return QDir::toNativeSeparators(env.native(QStringLiteral("\\QMV\\DATA"))); }
};

} // namespace

TEST_F(KojsentkHandOffTest, ChoosingAProjectOnAFullDiskSaysTheDiskIsFullAndWhere)
{
    QMV_RUN_ON_A_SMALL_DISK();
    const QByteArray before = env.readFile(kZavuv);
    {
        qmv::test::DiskFilled full;
        choose();
    }
    const QString box = said();
    EXPECT_TRUE(box.contains(qmv::test::kFullWords)) << box.toStdString();
    EXPECT_TRUE(box.contains(dataFolder())) << box.toStdString();
    EXPECT_TRUE(box.contains(QStringLiteral("もう一度操作して下さい"))) << box.toStdString();
    EXPECT_FALSE(box.contains(qmv::test::kReadOnlyWords)) << box.toStdString();
    EXPECT_EQ(app.session.CurKojNo, 9);
    EXPECT_EQ(env.readFile(kZavuv), before);
}

TEST_F(KojsentkHandOffTest, ChoosingAProjectInAReadOnlyDataFolderSaysSoAndWhere)
{
    QMV_RUN_UNPRIVILEGED();
    const QByteArray before = env.readFile(kZavuv);
    qmv::test::setReadOnly(env.native(QStringLiteral("\\QMV\\DATA")), true);
    choose();
    qmv::test::setReadOnly(env.native(QStringLiteral("\\QMV\\DATA")), false);
    const QString box = said();
    EXPECT_TRUE(box.contains(qmv::test::kReadOnlyWords)) << box.toStdString();
    EXPECT_TRUE(box.contains(dataFolder())) << box.toStdString();
    EXPECT_FALSE(box.contains(qmv::test::kFullWords)) << box.toStdString();
    EXPECT_EQ(env.readFile(kZavuv), before);
}

// ZAVUV.INI itself in the way of the pick: made read-only by the clerk (in a
// folder that could take a new file in its place), unreadable to this user,
// or a folder of its name. The box says which, and the file is never
// written over.
struct SettingsFileWay {
    const char* name;
    std::function<bool(const QString&)> make;
    QString words;
};

void PrintTo(const SettingsFileWay& way, std::ostream* os)
{
    *os << way.name;
}

class KojsentkSettingsFileTest : public KojsentkHandOffTest, public ::testing::WithParamInterface<SettingsFileWay> {};

TEST_P(KojsentkSettingsFileTest, ThePickSaysWhatKeepsTheFileFromBeingWrittenAndLeavesIt)
{
    QMV_RUN_UNPRIVILEGED();
    const QString ini = env.native(kZavuv);
    const QByteArray before = env.readFile(kZavuv);
    ASSERT_TRUE(GetParam().make(ini));
    const QFileDevice::Permissions mode = QFileInfo(ini).permissions();
    choose();
    const QString box = said();
    EXPECT_TRUE(qmv::test::isFileProblemBox(box, QStringLiteral("ZAVUV.INI"), GetParam().words));
    EXPECT_FALSE(box.contains(qmv::test::kRestoreWords)) << box.toStdString();
    EXPECT_EQ(QFileInfo(ini).permissions(), mode);
    if (QFileInfo(ini).isFile()) {
        QFile::setPermissions(ini, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        EXPECT_EQ(env.readFile(kZavuv), before);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, KojsentkSettingsFileTest,
    ::testing::Values(
        SettingsFileWay{"ReadOnly",
                        [](const QString& f) {
                            return QFile::setPermissions(f, QFileDevice::ReadOwner | QFileDevice::ReadGroup
                                                                | QFileDevice::ReadOther);
                        },
                        qmv::test::kReadOnlyWords},
        SettingsFileWay{"NoPermissions", [](const QString& f) { return QFile::setPermissions(f, {}); },
                        qmv::test::kDeniedWords},
        SettingsFileWay{"AFolder", [](const QString& f) { return QFile::remove(f) && QDir().mkpath(f); },
                        qmv::test::kNotAFileWords}),
    [](const ::testing::TestParamInfo<SettingsFileWay>& info) { return std::string(info.param.name); });

} // namespace qmv::zoriri::test

namespace qmv::zoriri::test {

// ZAVUV.INI's lock left by a program never judged from here (in a container
// of this machine before it was started again, or on another machine): the
// pick says at once, without waiting for the lock, which computer holds the
// file since when and which lock file to remove once it no longer runs the
// suite; once that file is removed, the next pick hands the project on.
TEST_F(KojsentkHandOffTest, APickBesideALockOfAComputerNeverJudgedFromHereSaysThatComputerAtOnce)
{
    const QString lock = env.native(kZavuv) + QStringLiteral(".lock");
    for (const auto& [what, lines] : qmv::test::linesOfHoldersElsewhere(QStringLiteral("zoriri"))) {
        SCOPED_TRACE(what);
        ASSERT_TRUE(Ini::WritePrivateProfileString(QStringLiteral("データ"), QStringLiteral("選択ＤＢ名"),
                                                   QStringLiteral("GENBA001.MDB"), kZavuv));
        const QByteArray before = env.readFile(kZavuv);
        const QDateTime since = qmv::test::leaveLockOfAHolderElsewhere(lock, lines);
        msgs.clear();
        showForm(kForm);
        const quint64 waitsBefore = Ini::lockWaits();
        choose();
        // A pick that waited for the lock would say so only once the wait
        // it gives a write of this machine ran out, pausing for the holder
        // all along.
        EXPECT_EQ(Ini::lockWaits(), waitsBefore);
        EXPECT_EQ(said(),
                  kNotWritten + qmv::test::settingsHeldElsewhereWords(QStringLiteral("ZAVUV.INI"), lines, since, lock));
        EXPECT_EQ(env.readFile(kZavuv), before);
        EXPECT_TRUE(QFileInfo::exists(lock));
        ASSERT_TRUE(QFile::remove(lock));
        msgs.clear();
        showForm(kForm);
        enterText(kForm, QStringLiteral("txtKojNo"), QStringLiteral("9"));
        key(kForm, VbKey::Return);
        EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(u'|').toStdString();
        EXPECT_EQ(
            Ini::GetPrivateProfileString(QStringLiteral("データ"), QStringLiteral("選択ＤＢ名"), QString(), kZavuv),
            QStringLiteral("GENBA009.MDB"));
    }
}

} // namespace qmv::zoriri::test
