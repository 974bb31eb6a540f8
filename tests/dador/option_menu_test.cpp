// Dador's option menu: its keys (shown or hidden buttons alike), the sibling
// programs with their folders, the clear-all's caller, the restore question
// and the way back to the start form.

#include "DadorTestSupport.h"

#include "dador/forms/OPTMENU.h"
#include "platform/core/DataRoot.h"
#include "shared/backup/BackupMedia.h"
#include "shared/backup/SlotBackup.h"
#include "support/Leftovers.h"
#include "support/OpenElsewhere.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "zoriri/forms/OPTMENU.h"
#include <functional>

namespace qmv::dador::test {
namespace {

// Runs Dador's option menu from the keyboard, with message boxes answered from a queue and program
// starts recorded instead of run. Answers are queued before the key that raises their boxes, and
// msgs.pending() at 0 afterwards shows that each one was used. The same key can lead to a program
// or to a form, depending on which programs a test installed and whether the floppy archive
// exists, so the setup of each test decides its path. The later tests also hold a list open as
// another program would, and expect refusals in place of starts.
const QString kOpt = QStringLiteral("OPTMENU");

class OptionMenuTest : public DadorTest {
protected:
    // The menu is reached through the start form, as a clerk reaches it. If the ASSERT fails, the
    // test framework does not run the test's body.
    void SetUp() override
    {
        makeDataFolder();
        start();
        key(VbKey::F10);
        ASSERT_EQ(current(), kOpt);
    }
    // F5 with the archive on the floppy, answering はい: the floppy restore.
    void restoreFromTheFloppy()
    {
        // The archive's path goes through the drive map, so the file lands where the menu looks
        // for the floppy. The same name written in the data folder does not count, as the restore
        // test below shows.
        const QString floppy = shared::backup::DriveMap::fromSettings().resolve(OPTMENU::kFloppyArchive);
        QFile archive(floppy);
        ASSERT_TRUE(archive.open(QIODevice::WriteOnly));
        archive.write("lzh");
        archive.close();
        msgs.answer(Mb::Yes, QStringLiteral("フロッピーからリストアする時は"));
        key(VbKey::F5);
    }
    bool shown(const QString& button) const
    {
        // isHidden() asks about the button itself; isVisible() would also be false whenever the
        // form around it is hidden. A name without a control counts as not shown.
        QWidget* w = nav.form(kOpt)->control(button);
        return w && !w->isHidden();
    }
};

TEST_F(OptionMenuTest, MastersOpenByDigitsAndComeBack)
{
    struct Case {
        int key;
        const char* form;
        // The value SyokuTourokuFlag must have once the form is open; -1 leaves it unchecked.
        int foremanFlag;
    };
    // SETFUGO comes twice, told apart only by the flag: 5 opens it with 0 and 7 with 1. The 7 is
    // typed on the number pad, so both sets of digit keys are covered.
    const Case cases[] = {{VbKey::D0 + 5, "SETFUGO", 0}, {VbKey::Numpad0 + 7, "SETFUGO", 1}, {VbKey::D0 + 9, "SETMAKER", -1},
                          {VbKey::D0 + 3, "SETBUI", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        // 7 is neither of the expected values, so a 0 or 1 found after the key was written by that
        // key and not left by the case before.
        app.shared.session.SyokuTourokuFlag = 7;
        key(c.key);
        EXPECT_EQ(current(), QString::fromLatin1(c.form));
        if (c.foremanFlag >= 0) {
            EXPECT_EQ(app.shared.session.SyokuTourokuFlag, c.foremanFlag);
        }
        key(VbKey::Escape);
        ASSERT_EQ(current(), kOpt);
    }
}

TEST_F(OptionMenuTest, HiddenButtonsStillRunTheirPrograms)
{
    ASSERT_FALSE(shown(QStringLiteral("setBrandolB")));
    ASSERT_FALSE(shown(QStringLiteral("KeijoHenTB")));
    struct Case {
        int key;
        QString program;
        int style;
        WaitMode mode;
        // Empty means that the working directory is not checked.
        QString folder;
    };
    const Case cases[] = {
        {VbKey::D0 + 8, QStringLiteral("\\qmv\\brandol\\setBrandol.exe"), 3, WaitMode::Poll, QStringLiteral("\\qmv\\brandol\\")},
        {VbKey::F7, QStringLiteral("\\qmv\\brandol\\Sarnoth.exe"), 3, WaitMode::Poll, QStringLiteral("\\qmv\\brandol\\")},
        {VbKey::F9, QStringLiteral("\\qmv\\Galvine.exe"), 3, WaitMode::Poll, QStringLiteral("\\qmv")},
        {VbKey::F4, QStringLiteral("\\qmv\\Sorvane.exe"), 3, WaitMode::Poll, QStringLiteral("\\qmv")},
        {VbKey::F1, QStringLiteral("\\QMV\\KEIJO\\Pratlen.exe"), 1, WaitMode::Wait, QString()},
        {VbKey::F8, QStringLiteral("\\QMV\\KEIJO\\Dravik.exe"), 1, WaitMode::Detached, QString()},
    };
    // All are installed up front, because F4 opens a form of Dador's own when its program is
    // absent.
    for (const Case& c : cases)
        runner.setInstalled(c.program);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program.toStdString());
        runner.clear();
        key(c.key);
        ASSERT_EQ(runner.starts().size(), 1);
        const ProcessStart& s = runner.starts().front();
        // Compared in lower case, since the menu may spell a Windows path with other capitals than
        // this table.
        EXPECT_EQ(s.parsed.program.toLower(), c.program.toLower());
        EXPECT_EQ(s.windowStyle, c.style);
        EXPECT_EQ(s.mode, c.mode);
        if (!c.folder.isEmpty()) {
            EXPECT_EQ(s.workingDirectory, DataRoot::resolve(c.folder));
        }
        EXPECT_EQ(current(), kOpt);
    }
}

TEST_F(OptionMenuTest, AMissingProgramIsReportedAndTheMenuStays)
{
    // Galvine is not installed in this test, so F9 has to raise a box that names it.
    msgs.answer(Mb::OK, QStringLiteral("Galvine"));
    key(VbKey::F9);
    EXPECT_EQ(current(), kOpt);
    EXPECT_EQ(msgs.pending(), 0);
}

TEST_F(OptionMenuTest, ClearAllTellsItsCallerIsDador)
{
    runner.setInstalled(QStringLiteral("\\qmv\\Ombrel.exe"));
    key(VbKey::F2);
    // The switch is how the separate clear-all program learns who started it.
    EXPECT_EQ(zivarir(QStringLiteral("ひろい・加工スイッチ")), QStringLiteral("dador"));
    ASSERT_EQ(startsOf(QStringLiteral("\\qmv\\Ombrel.exe")).size(), 1);
    EXPECT_EQ(current(), kOpt);
}

TEST_F(OptionMenuTest, FormatAsksAndSaysThereIsNoFloppyDrive)
{
    runner.setInstalled(QStringLiteral("\\QMV\\DATA\\Glimset.exe"));
    // Two boxes in this order: the question is answered はい, then the missing drive is reported and
    // acknowledged.
    msgs.answer(Mb::Yes, QStringLiteral("初期化するフロッピー")).answer(Mb::OK, zoriri::OPTMENU::noFloppyMessage());
    key(VbKey::F3);
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_EQ(current(), kOpt);
}

TEST_F(OptionMenuTest, RestoreFromTheFloppyOnlyWhenItsArchiveIsThere)
{
    runner.setInstalled(QStringLiteral("\\qmv\\Tilmark.exe"));
    msgs.answer(Mb::Yes, QStringLiteral("フロッピーからリストアする時は"));
    // Answering はい is not enough to open the RESTORE form: with no archive on the floppy the key
    // falls to the restore program.
    key(VbKey::F5);
    // No archive: the restore program runs, without a message.
    EXPECT_EQ(startsOf(QStringLiteral("\\qmv\\Tilmark.exe")).size(), 1);
    EXPECT_EQ(current(), kOpt);

    // An archive in the data folder is not on the floppy.
    env.writeFile(OPTMENU::kFloppyArchive, "lzh");
    msgs.answer(Mb::Yes, QStringLiteral("フロッピーからリストアする時は"));
    key(VbKey::F5);
    // The runner is not cleared between the two presses, so the count goes from 1 to 2.
    EXPECT_EQ(startsOf(QStringLiteral("\\qmv\\Tilmark.exe")).size(), 2);
    EXPECT_EQ(current(), kOpt);

    // Tilmark is still installed here, so it is the archive on the floppy that turns the same
    // answer into the RESTORE form.
    restoreFromTheFloppy();
    EXPECT_EQ(current(), QStringLiteral("RESTORE"));
    key(VbKey::Escape);
    EXPECT_EQ(current(), kOpt);
    EXPECT_EQ(msgs.pending(), 0);
}

// A list open in an entry of another program: Dador's restore program and
// clear-all program do not start, and each says so.
TEST_F(OptionMenuTest, NoRestoreOrClearAllProgramStartsWhileAListIsOpenInAnEntry)
{
    runner.setInstalled(QStringLiteral("\\qmv\\Tilmark.exe"));
    runner.setInstalled(QStringLiteral("\\qmv\\Ombrel.exe"));
    const QString folder = env.native(QStringLiteral("\\QMV\\DATA\\GENBA001"));
    ASSERT_TRUE(QDir().mkpath(folder));
    {
        // The lock lies in the folder of slot 1 and is held to the end of this block. The F5 after
        // the block therefore meets a free list.
        const qmv::test::LockHeldElsewhere entry(folder + QStringLiteral("/NewLines0123456789abcdef0123456789abcdef.lock"));
        msgs.answer(Mb::No, QStringLiteral("フロッピーからリストアする時は"))
            .answer(Mb::OK, QStringLiteral("GENBA001.MDB") + QStringLiteral("） は、いま入力中です。\r入力を終了してから、もう一度リストアして下さい。"));
        key(VbKey::F5);
        msgs.answer(Mb::OK, QStringLiteral("いま入力中です。\r入力を終了してから、もう一度ごわさんして下さい。"));
        key(VbKey::F2);
        EXPECT_EQ(msgs.pending(), 0);
        // Catches a box that no queued answer was meant for, which pending() alone would not show.
        EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
        EXPECT_TRUE(startsOf(QStringLiteral("\\qmv\\Tilmark.exe")).isEmpty());
        EXPECT_TRUE(startsOf(QStringLiteral("\\qmv\\Ombrel.exe")).isEmpty());
        EXPECT_EQ(current(), kOpt);
    }
    // The same key and answer as in the block, now with the lock gone: the start shows that the
    // open list was what held the program back.
    msgs.answer(Mb::No, QStringLiteral("フロッピーからリストアする時は"));
    key(VbKey::F5);
    EXPECT_EQ(startsOf(QStringLiteral("\\qmv\\Tilmark.exe")).size(), 1);
    EXPECT_EQ(current(), kOpt);
}

// The list of slot 1 open in another program's entry: every restore and
// clearing the menu reaches refuses with its first box, naming the project
// being typed, before it asks for a medium or anything else; only the
// menu's own question (which restore) comes before it.
TEST_F(OptionMenuTest, EveryRestoreAndClearingRefusesBeforeItsFirstQuestion)
{
    // Slot 1's set on c:, for the split restore to list.
    {
        // The record files are written before the database is backed up, and both before the list
        // is held further down, so the backup itself meets no refusal.
        shared::backup::SlotBackup engine(*app.shared.session.dbTorvel, shared::backup::DriveMap::fromSettings());
        const auto row = shared::backup::readRegisterRow(*app.shared.session.dbTorvel, 1);
        ASSERT_TRUE(row);
        ASSERT_EQ(engine.writeRecordFiles(*row), shared::backup::Outcome::Done);
        msgs.answer(Mb::OK).answer(Mb::OK, QStringLiteral("バックアップできました。"));
        ASSERT_EQ(engine.backupDatabase(QStringLiteral("c:"), *row), shared::backup::Outcome::Done)
            << msgs.texts().join(u'\n').toStdString();
    }
    msgs.clear();
    // Filled with リストア, the text ends in もう一度リストアして下さい。 The two program cases look for a shorter
    // part, without the file name.
    const QString refusal =
        QStringLiteral("（GENBA001.MDB） は、いま入力中です。\r入力を終了してから、もう一度%1して下さい。");
    const QString which = QStringLiteral("フロッピーからリストアする時は");
    struct Case {
        const char* name;
        std::function<void()> run;
        QStringList boxes; // the boxes in order, each by a part of its text
    };
    // The order matters: Tilmark is installed only in the third case, because with it installed
    // the いいえ of the first would start the program instead of opening RESTORE2.
    const Case cases[] = {
        {"split restore",
         [&] {
             // The second answer names no text, so it takes whatever box comes; the loop below
             // compares the texts with `boxes` afterwards.
             msgs.answer(Mb::No, which).answer(Mb::OK);
             key(VbKey::F5);
             ASSERT_EQ(current(), QStringLiteral("RESTORE2"));
             setText(QStringLiteral("txtKojNof"), QStringLiteral("1"));
             keyInto(QStringLiteral("txtKojNof"), VbKey::Return);
             setText(QStringLiteral("txtKojNot"), QStringLiteral("1"));
             keyInto(QStringLiteral("txtKojNot"), VbKey::Return);
             key(VbKey::F1);
             key(VbKey::Escape);
         },
         {which, refusal.arg(QStringLiteral("リストア"))}},
        {"floppy restore",
         [&] {
             restoreFromTheFloppy();
             ASSERT_EQ(current(), QStringLiteral("RESTORE"));
             msgs.answer(Mb::OK);
             setText(QStringLiteral("txtKojNo"), QStringLiteral("1"));
             keyInto(QStringLiteral("txtKojNo"), VbKey::Return);
             key(VbKey::F1);
             key(VbKey::Escape);
         },
         {which, refusal.arg(QStringLiteral("リストア"))}},
        {"restore program",
         [&] {
             runner.setInstalled(QStringLiteral("\\qmv\\Tilmark.exe"));
             // The floppy case before this one leaves its archive behind.
             QFile::remove(shared::backup::DriveMap::fromSettings().resolve(OPTMENU::kFloppyArchive));
             msgs.answer(Mb::No, which).answer(Mb::OK);
             key(VbKey::F5);
         },
         {which, QStringLiteral("いま入力中です。\r入力を終了してから、もう一度リストアして下さい。")}},
        {"clear-all program",
         [&] {
             runner.setInstalled(QStringLiteral("\\qmv\\Ombrel.exe"));
             msgs.answer(Mb::OK);
             key(VbKey::F2);
         },
         {QStringLiteral("いま入力中です。\r入力を終了してから、もう一度ごわさんして下さい。")}},
    };
    // Kept in a variable so that the list stays held through every case, to the end of the test.
    const auto entry =
        qmv::test::listOpenElsewhere(QStringLiteral("\\QMV\\DATA\\GENBA001"), QStringLiteral("GENBA001.MDB"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        msgs.clear();
        c.run();
        EXPECT_EQ(current(), kOpt);
        EXPECT_EQ(msgs.pending(), 0);
        const QStringList shown = msgs.texts();
        // The exact count is what proves that nothing was asked before the refusal. It is an
        // ASSERT because the loop below indexes both lists by the same i.
        ASSERT_EQ(shown.size(), c.boxes.size()) << shown.join(u'\n').toStdString();
        for (qsizetype i = 0; i < shown.size(); ++i)
            EXPECT_TRUE(shown[i].contains(c.boxes[i])) << shown[i].toStdString();
    }
    // The runner is not cleared in this test, so this covers all four cases at once.
    EXPECT_TRUE(runner.starts().isEmpty());
}

// The suite's own floppy programs are found beside the running program, as
// every program of the suite finds them: on a fresh data folder the floppy
// restore starts Ruvant (built beside these tests) instead of saying it is
// not installed.
TEST_F(OptionMenuTest, TheFloppyRestoreFindsRuvantBesideTheProgram)
{
    // Programs resolve as the real runner resolves them; starts are recorded.
    struct SuiteRunner : RecordingProcessRunner {
        // The qualified call passes over the recording runner's own lookup, which knows only
        // installed names. Starts still go to `suite`, so the checks below read it and not
        // `runner`.
        std::optional<ResolvedProgram> resolve(const QString& windowsProgram) const override
        {
            return ProcessRunner::resolve(windowsProgram);
        }
    } suite;
    restoreFromTheFloppy();
    ASSERT_EQ(current(), QStringLiteral("RESTORE"));
    setText(QStringLiteral("txtKojNo"), QStringLiteral("1"));
    keyInto(QStringLiteral("txtKojNo"), VbKey::Return);
    // This Ruvant is only recorded, so it restores nothing.
    msgs.answer(Mb::Yes, QStringLiteral("[ GENBA001.MDB ] にリストアします"))
        .answer(Mb::OK, QStringLiteral("リストアできませんでした。工事テーブルはそのままです。"));
    key(VbKey::F1);
    EXPECT_EQ(msgs.pending(), 0);
    ASSERT_EQ(suite.starts().size(), 1);
    const ProcessStart& s = suite.starts().front();
    EXPECT_EQ(s.parsed.program, QStringLiteral("\\qmv\\DATA\\Ruvant.exe"));
    // The request keeps its Windows spelling, \qmv\DATA\Ruvant.exe, while the file found is the
    // native `ruvant`, without the extension and in lower case.
    EXPECT_EQ(QFileInfo(s.nativeProgram).fileName(), QStringLiteral("ruvant"));
    EXPECT_TRUE(QFileInfo(s.nativeProgram).isExecutable());
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
}

TEST_F(OptionMenuTest, WithoutTheBackupProgramsTheSplitFormsOpen)
{
    // With Sorvane installed the same F4 starts that program, as in the test of the hidden
    // buttons; here nothing is installed.
    key(VbKey::F4);
    EXPECT_EQ(current(), QStringLiteral("BACKUP2"));
    EXPECT_FALSE(nav.form(kOpt)->isVisible());
    key(VbKey::Escape);
    EXPECT_EQ(current(), kOpt);

    // いいえ leads to the split restore only because Tilmark is absent too.
    msgs.answer(Mb::No, QStringLiteral("フロッピーからリストアする時は"));
    key(VbKey::F5);
    EXPECT_EQ(current(), QStringLiteral("RESTORE2"));
    key(VbKey::Escape);
    EXPECT_EQ(current(), kOpt);
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_TRUE(runner.starts().isEmpty());
}

TEST_F(OptionMenuTest, EndAlwaysShowsTheStartForm)
{
    // Set beforehand to show that this value does not lead Esc anywhere but to the start form.
    setZivarir(QStringLiteral("重量集計"), QStringLiteral("j"));
    key(VbKey::Escape);
    EXPECT_EQ(current(), QStringLiteral("SUBMENU"));
}

} // namespace
} // namespace qmv::dador::test
