// The backup and restore screens driven by their controls, with scripted
// boxes, the floppy folder of the test root and the two floppy programs
// played by the program runner.

#include "ProjectFixture.h"

#include "platform/core/DataRoot.h"
#include "platform/core/IniFile.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/FocusMark.h"
#include "shared/Lha.h"
#include "shared/backup/FileSwap.h"
#include "shared/backup/FloppyArchive.h"
#include "shared/backup/RestoreUnit.h"
#include "support/FileProblemAsserts.h"
#include "support/KilledLocks.h"
#include "support/Leftovers.h"
#include "support/OpenElsewhere.h"
#include "support/SmallDisk.h"
#include "support/Unprivileged.h"
#include "zoriri/ZoririTestSupport.h"
#include "zoriri/engine/project/SiteDatabase.h"
#include "zoriri/forms/BackupForms.h"

#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLockFile>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QMessageBox>
#include <QSysInfo>
#include <QTest>
#include <QTimer>

#include <cstring>
#include <functional>
#include <memory>
#include <unistd.h>

namespace qmv::zoriri::test {

using namespace shared::backup;

namespace {

const QString kMirvel = QStringLiteral("\\QMV\\DATA\\Mirvel.exe");
const QString kRuvant = QStringLiteral("\\qmv\\DATA\\Ruvant.exe");

// Thrown at a stop point: the program ends there as if it were killed.
struct Killed {};

void killAt(const char* step)
{
    setStopPoint([step](const char* at) {
        if (std::strcmp(at, step) == 0)
            throw Killed{};
    });
}

} // namespace

class BackupFormsTest : public ProjectTest {
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        registerBackupForms(nav, app);
    }
    int gridSlot(const QString& f)
    {
        return form(f)->findChild<DataControl*>(QStringLiteral("datKoj"))->field(QStringLiteral("番号")).toInt();
    }
    DataGrid* grid(const QString& f) { return form(f)->findChild<DataGrid*>(QStringLiteral("dbgKoj")); }
    // Slot `no` made a project: name, customer, grades, the rest of its
    // identity, a site database of `rows` lines and a project folder.
    void project(int no, const QString& name, int rows, int files)
    {
        setSlot(no, name, name + QStringLiteral("（正式）"), no + 1, 20);
        torvel().exec(QStringLiteral("UPDATE 工事テーブル SET SD10 = 2, SD51 = 5, 支給形態 = 2, 現場番号 = ?, "
                                     "Efu色右 = 255, 形状パターン = 1 WHERE 番号 = ?"),
                      {no * 10, no});
        makeSite(no, rows);
        DatabaseRegistry::release(QStringLiteral("\\QMV\\DATA\\") + QStringLiteral("GENBA%1.MDB").arg(no, 3, 10, QLatin1Char('0')));
        for (int i = 0; i < files; ++i)
            env.writeFile(QStringLiteral("\\QMV\\DATA\\GENBA%1\\p%2.bmp").arg(no, 3, 10, QLatin1Char('0')).arg(i),
                          QByteArray(1000 + i, char('a' + no % 20)));
    }
    QVariantMap row(int no)
    {
        return torvel().rows(QStringLiteral("SELECT * FROM 工事テーブル WHERE 番号 = ?"), {no}).front();
    }
    QMap<QString, QByteArray> folder(int no)
    {
        QMap<QString, QByteArray> out;
        const QString dir = env.native(QStringLiteral("\\QMV\\DATA\\GENBA%1").arg(no, 3, 10, QLatin1Char('0')));
        for (const QString& f : QDir(dir).entryList(QDir::Files)) {
            QFile file(dir + u'/' + f);
            file.open(QIODevice::ReadOnly);
            out.insert(f, file.readAll());
        }
        return out;
    }
    void expectSameIdentity(int restored, int from)
    {
        const QVariantMap a = row(restored), b = row(from);
        EXPECT_EQ(a.value(QStringLiteral("番号")).toInt(), restored);
        EXPECT_EQ(a.value(QStringLiteral("データパス")).toString(),
                  QStringLiteral("GENBA%1.MDB").arg(restored, 3, 10, QLatin1Char('0')));
        for (const char* col : {"工事名", "長い工事名", "取引先コード", "SD10", "SD51", "支給形態", "現場番号",
                                "工事名区切り文字数", "Efu色右", "形状パターン"})
            EXPECT_EQ(a.value(QString::fromUtf8(col)), b.value(QString::fromUtf8(col))) << col;
        EXPECT_EQ(listRows(restored), listRows(from));
        EXPECT_EQ(folder(restored), folder(from));
    }
    void pick(const QString& f, const QString& box, int slot)
    {
        enterText(f, box, QString::number(slot));
        key(f, VbKey::Return);
    }
    // Slot `no` backed up in sets to c:, its folder too, every box answered.
    void backUpInSets(int no)
    {
        show(QStringLiteral("BACKUP2"));
        pick(QStringLiteral("BACKUP2"), QStringLiteral("txtKojNo"), no);
        msgs.answer(Mb::Yes).answer(Mb::OK).answer(Mb::OK).answer(Mb::Yes).answer(Mb::OK);
        key(QStringLiteral("BACKUP2"), VbKey::F1);
        key(QStringLiteral("BACKUP2"), VbKey::Escape);
    }
    // Slot `no` backed up to the floppy (the floppy programs installed).
    void backUpToFloppy(int no)
    {
        show(QStringLiteral("BACKUP"));
        pick(QStringLiteral("BACKUP"), QStringLiteral("txtKojNo"), no);
        msgs.answer(Mb::Yes);
        key(QStringLiteral("BACKUP"), VbKey::F1);
        key(QStringLiteral("BACKUP"), VbKey::Escape);
    }
    // The split restore screen with set `from` and slot `to` picked.
    void pickSplitRestore(int from, int to)
    {
        show(QStringLiteral("RESTORE2"));
        setText(QStringLiteral("RESTORE2"), QStringLiteral("txtKojNof"), QString::number(from));
        pick(QStringLiteral("RESTORE2"), QStringLiteral("txtKojNot"), to);
    }
    void installFloppyPrograms()
    {
        runner.setInstalled(kMirvel);
        runner.onRun(kMirvel, [](const ProcessStart&) {
            QString why;
            EXPECT_TRUE(packFloppyArchive(DriveMap::fromSettings(), &why)) << why.toStdString();
        });
        // Ruvant does its work only while `ruvantWorks`; otherwise it ends
        // having done nothing.
        runner.setInstalled(kRuvant);
        runner.onRun(kRuvant, [this](const ProcessStart&) {
            if (!ruvantWorks)
                return;
            QString why;
            ruvantOk = restoreFloppyArchive(&why);
            EXPECT_TRUE(ruvantOk) << why.toStdString();
        });
    }
    bool ruvantWorks = true;
    bool ruvantOk = false;
};

TEST_F(BackupFormsTest, FrameOfTheFourScreens)
{
    struct Case {
        const char* form;
        const char* caption;
        const char* title;
        const char* nameHeading;
        const char* box;
        const char* run;
    } cases[] = {
        {"RESTORE", "データリストア", "工事別・データリストア", "工事名", "txtKojNo", "cmdBackUp"},
        {"BACKUP", "データバックアップ", "工事別・データバックアップ", "工事名", "txtKojNo", "cmdBackUp"},
        {"BACKUP2", "データバックアップ", "工事別・データバックアップ", "工事名", "txtKojNo", "cmdBackUp"},
        {"RESTORE2", "データリストア", "工事別・データリストア", "ｺﾝﾋﾟｭｰﾀの中の工事名", "txtKojNot", "cmdRestore"},
    };
    for (const Case& c : cases) {
        const QString f = QString::fromUtf8(c.form);
        const QString box = QString::fromLatin1(c.box);
        show(f);
        SCOPED_TRACE(c.form);
        EXPECT_EQ(form(f)->windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(text(f, QStringLiteral("lblTitle")), QString::fromUtf8(c.title));
        EXPECT_EQ(grid(f)->Columns(1).Caption(), QString::fromUtf8(c.nameHeading));
        EXPECT_NE(form(f)->control<QPushButton>(QString::fromLatin1(c.run)), nullptr);

        // Typing letters leaves the box as it was; a number and Enter finds the slot.
        focus(f, box);
        type(f, QStringLiteral("a7b"));
        EXPECT_EQ(text(f, box), QStringLiteral("7"));
        key(f, VbKey::Return);
        EXPECT_EQ(gridSlot(f), 7);
        // Walking stops at the ends; the box follows and one row is marked.
        struct Walk {
            int from, key, to;
        } walks[] = {{500, VbKey::Down, 500}, {1, VbKey::Up, 1}, {490, VbKey::PageDown, 500},
                     {100, VbKey::PageDown, 115}, {10, VbKey::PageUp, 1}, {10, VbKey::Down, 11}};
        for (const Walk& w : walks) {
            pick(f, box, w.from);
            focus(f, box);
            key(f, w.key);
            EXPECT_EQ(gridSlot(f), w.to) << w.from;
            EXPECT_EQ(text(f, box), QString::number(w.to));
            EXPECT_EQ(grid(f)->SelBookmarks().Count(), 1);
        }
        // Esc anywhere ends the screen on the option menu.
        key(f, VbKey::Escape);
        EXPECT_EQ(nav.form(f), nullptr);
        EXPECT_EQ(front(), QStringLiteral("OPTMENU"));
        nav.hide(QStringLiteral("OPTMENU"));
    }
}

TEST_F(BackupFormsTest, EnterInTheSplitScreensMovesOnToTheRunButton)
{
    show(QStringLiteral("BACKUP2"));
    pick(QStringLiteral("BACKUP2"), QStringLiteral("txtKojNo"), 3);
    EXPECT_EQ(focused(QStringLiteral("BACKUP2")), QStringLiteral("cmdBackUp"));
    enterText(QStringLiteral("BACKUP2"), QStringLiteral("txtKojNo"), QStringLiteral("4"));
    key(QStringLiteral("BACKUP2"), VbKey::Left);
    EXPECT_EQ(gridSlot(QStringLiteral("BACKUP2")), 4);
    EXPECT_EQ(focused(QStringLiteral("BACKUP2")), QStringLiteral("Drive1"));
    key(QStringLiteral("BACKUP2"), VbKey::Return);
    EXPECT_EQ(focused(QStringLiteral("BACKUP2")), QStringLiteral("txtKojNo"));

    // BACKUP keeps the focus in the box.
    show(QStringLiteral("BACKUP"));
    pick(QStringLiteral("BACKUP"), QStringLiteral("txtKojNo"), 3);
    EXPECT_EQ(focused(QStringLiteral("BACKUP")), QStringLiteral("txtKojNo"));
}

// Enter on a focused button presses it, as Space does: the run button of
// each screen asks its first question, the end button ends the screen.
TEST_F(BackupFormsTest, EnterOnAFocusedButtonPressesIt)
{
    project(5, QStringLiteral("古い現場"), 4, 1);
    struct Case {
        const char* form;
        const char* button;
        const char* box; // the first box it shows; none: the screen ends
    };
    const Case cases[] = {
        {"BACKUP", "cmdBackUp", "[ GENBA005.MDB ]"},
        {"BACKUP2", "cmdBackUp", "[ GENBA005.MDB ]をバックアップします。"},
        {"RESTORE", "cmdBackUp", "[ GENBA005.MDB ] にリストアします"},
        {"RESTORE2", "cmdRestore", "リストア元工事ＮＯを入力して下さい。"},
        {"BACKUP", "cmdExit", nullptr},
        {"BACKUP2", "cmdExit", nullptr},
        {"RESTORE", "cmdExit", nullptr},
        {"RESTORE2", "cmdExit", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.form) + " " + c.button);
        const QString f = QString::fromLatin1(c.form);
        msgs.clear();
        show(f);
        if (c.box) {
            enterText(f, f == QStringLiteral("RESTORE2") ? QStringLiteral("txtKojNot") : QStringLiteral("txtKojNo"),
                      QStringLiteral("5"));
            msgs.answer(f == QStringLiteral("RESTORE2") ? Mb::OK : Mb::No, QString::fromUtf8(c.box));
            // The source box it goes back to asks for the drive's medium.
            if (f == QStringLiteral("RESTORE2"))
                msgs.answer(Mb::No, QStringLiteral("]からリストアします。"));
        }
        auto* button = form(f)->control<QPushButton>(QString::fromLatin1(c.button));
        ASSERT_TRUE(button);
        button->setFocus();
        key(f, VbKey::Return);
        EXPECT_EQ(msgs.pending(), 0);
        EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
        EXPECT_EQ(nav.isLoaded(f), c.box != nullptr);
        if (nav.isLoaded(f))
            key(f, VbKey::Escape);
    }
}

TEST_F(BackupFormsTest, FloppyBackupWritesTheRecordAndStartsMirvelOnce)
{
    project(12, QStringLiteral("駅前,ビル"), 30, 2);
    runner.setInstalled(kMirvel);
    show(QStringLiteral("BACKUP"));
    pick(QStringLiteral("BACKUP"), QStringLiteral("txtKojNo"), 12);

    // No: the record file stays written, nothing is started.
    msgs.answer(Mb::No, QStringLiteral("[ GENBA012.MDB ]をバックアップします、初期化したフロッピーを\rＡドライブにセットして下さい。"));
    key(QStringLiteral("BACKUP"), VbKey::F1);
    EXPECT_TRUE(env.readFile(QStringLiteral("\\QMV\\DATA\\KOJFILE.DAT")).startsWith("12,\""));
    EXPECT_TRUE(runner.starts().isEmpty());

    msgs.answer(Mb::Yes);
    key(QStringLiteral("BACKUP"), VbKey::F1);
    EXPECT_EQ(ini(QStringLiteral("バックアップ"), QStringLiteral("ファイル名")), QStringLiteral("GENBA012"));
    ASSERT_EQ(runner.starts().size(), 1);
    EXPECT_EQ(runner.starts()[0].mode, WaitMode::Detached);
    EXPECT_EQ(runner.starts()[0].windowStyle, 1);

    // While Mirvel holds its lock it is not started again.
    QLockFile running(mirvelLockPath());
    ASSERT_TRUE(running.tryLock(0));
    msgs.answer(Mb::Yes).answer(Mb::OK, QStringLiteral("Mirvel は実行中です"));
    key(QStringLiteral("BACKUP"), VbKey::F1);
    EXPECT_EQ(runner.starts().size(), 1);
    running.unlock();

    // A slot without a database: the record file only, no question.
    torvel().exec(QStringLiteral("UPDATE 工事テーブル SET データパス = '' WHERE 番号 = 13"));
    pick(QStringLiteral("BACKUP"), QStringLiteral("txtKojNo"), 13);
    key(QStringLiteral("BACKUP"), VbKey::F1);
    EXPECT_TRUE(env.readFile(QStringLiteral("\\QMV\\DATA\\KOJFILE.DAT")).startsWith("13,"));

    // A name the record file cannot carry stops before anything is written.
    setSlot(14, QStringLiteral("引用\"符"));
    pick(QStringLiteral("BACKUP"), QStringLiteral("txtKojNo"), 14);
    msgs.answer(Mb::OK, QStringLiteral("工事名"));
    key(QStringLiteral("BACKUP"), VbKey::F1);
    EXPECT_TRUE(env.readFile(QStringLiteral("\\QMV\\DATA\\KOJFILE.DAT")).startsWith("13,"));
}

TEST_F(BackupFormsTest, FloppyRestoreThroughTheTwoPrograms)
{
    project(12, QStringLiteral("駅前ビル"), 30, 3);
    project(5, QStringLiteral("古い現場"), 4, 1);
    installFloppyPrograms();
    show(QStringLiteral("BACKUP"));
    pick(QStringLiteral("BACKUP"), QStringLiteral("txtKojNo"), 12);
    msgs.answer(Mb::Yes);
    key(QStringLiteral("BACKUP"), VbKey::F1);
    ASSERT_TRUE(QFile::exists(env.native(QStringLiteral("\\QMV\\FLOPPY\\genba.lzh"))));
    key(QStringLiteral("BACKUP"), VbKey::Escape);

    // Ruvant missing: the row stays, with a message.
    runner.setInstalled(kRuvant, false);
    const QVariantMap before = row(5);
    show(QStringLiteral("RESTORE"));
    pick(QStringLiteral("RESTORE"), QStringLiteral("txtKojNo"), 5);
    msgs.answer(Mb::Yes, QStringLiteral("[ GENBA005.MDB ] にリストアします、バックアップしたフロッピーを\rＡドライブにセットして下さい。"))
        .answer(Mb::OK, QStringLiteral("Ruvant"));
    key(QStringLiteral("RESTORE"), VbKey::F1);
    EXPECT_EQ(row(5), before);

    // Ruvant failing: the record file the backup left names slot 12, but it
    // was not written by this run and is not taken.
    runner.setInstalled(kRuvant);
    ruvantWorks = false;
    msgs.answer(Mb::Yes).answer(Mb::OK, QStringLiteral("リストアできませんでした"));
    key(QStringLiteral("RESTORE"), VbKey::F1);
    EXPECT_EQ(row(5), before);
    EXPECT_EQ(listRows(5), 4);

    ruvantWorks = true;
    msgs.answer(Mb::Yes);
    key(QStringLiteral("RESTORE"), VbKey::F1);
    EXPECT_TRUE(ruvantOk);
    EXPECT_EQ(ini(QStringLiteral("バックアップ"), QStringLiteral("ファイル名")), QStringLiteral("GENBA005"));
    expectSameIdentity(5, 12);
}

TEST_F(BackupFormsTest, SplitBackupAndRestoreIntoAnotherSlot)
{
    project(12, QStringLiteral("駅前ビル"), 40, 3);
    project(5, QStringLiteral("古い現場"), 4, 1);
    app.session.CurKojNo = 5;
    app.session.SentakuDBMei = QStringLiteral("GENBA005.mdb");
    app.session.dbGenba = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA005.MDB"));

    show(QStringLiteral("BACKUP2"));
    EXPECT_EQ(form(QStringLiteral("BACKUP2"))->control<QComboBox>(QStringLiteral("Drive1"))->currentData().toString(),
              QStringLiteral("c:"));
    pick(QStringLiteral("BACKUP2"), QStringLiteral("txtKojNo"), 12);
    msgs.answer(Mb::Yes, QStringLiteral("[ GENBA012.MDB ]をバックアップします。\r保存するメディアを c: ドライブにセットして下さい。"))
        .answer(Mb::OK, QStringLiteral("1個中1番目のメディアを入れて下さい（ハードディスクならそのままＯＫ）"))
        .answer(Mb::OK, QStringLiteral("バックアップできました。"))
        .answer(Mb::Yes, QStringLiteral("手書きzevデータ [ GENBA012.MDB ]をバックアップします。"))
        .answer(Mb::OK, QStringLiteral("手書きzevのバックアップできました。"));
    key(QStringLiteral("BACKUP2"), VbKey::F1);
    EXPECT_TRUE(QFile::exists(env.native(QStringLiteral("\\qmvback\\GENBA012\\kbackup.001"))));
    EXPECT_TRUE(QFile::exists(env.native(QStringLiteral("\\qmvback\\GENBA012\\KBbackup.001"))));
    key(QStringLiteral("BACKUP2"), VbKey::Escape);

    // The sets of the drive shown are listed as the screen opens.
    show(QStringLiteral("RESTORE2"));
    focus(QStringLiteral("RESTORE2"), QStringLiteral("txtKojNof"));
    auto* sources = form(QStringLiteral("RESTORE2"))->findChild<QTableWidget*>(QStringLiteral("dbgKojf"));
    ASSERT_NE(sources->item(0, 0), nullptr);
    EXPECT_EQ(sources->item(0, 0)->text(), QStringLiteral("12"));
    EXPECT_EQ(sources->item(0, 1)->text(), QStringLiteral("駅前ビル"));
    EXPECT_EQ(sources->item(1, 0), nullptr);
    // Entering the box again with the same drive asks nothing.
    focus(QStringLiteral("RESTORE2"), QStringLiteral("txtKojNot"));
    focus(QStringLiteral("RESTORE2"), QStringLiteral("txtKojNof"));
    // Walking past the last set found keeps showing that set; Enter takes
    // it and moves on to the target box.
    key(QStringLiteral("RESTORE2"), VbKey::Down);
    key(QStringLiteral("RESTORE2"), VbKey::Down);
    EXPECT_EQ(text(QStringLiteral("RESTORE2"), QStringLiteral("txtKojNof")), QStringLiteral("12"));
    key(QStringLiteral("RESTORE2"), VbKey::Return);
    EXPECT_EQ(focused(QStringLiteral("RESTORE2")), QStringLiteral("txtKojNot"));

    // A source number not in the list does nothing.
    setText(QStringLiteral("RESTORE2"), QStringLiteral("txtKojNof"), QStringLiteral("77"));
    pick(QStringLiteral("RESTORE2"), QStringLiteral("txtKojNot"), 5);
    key(QStringLiteral("RESTORE2"), VbKey::F1);
    EXPECT_EQ(msgs.beeps(), 1);

    setText(QStringLiteral("RESTORE2"), QStringLiteral("txtKojNof"), QStringLiteral("12"));
    msgs.answer(Mb::Yes, QStringLiteral("駅前ビルを [ GENBA005.MDB ]にリストアします。\rバックアップしたメディアを c: ドライブにセットして下さい。"))
        .answer(Mb::OK, QStringLiteral("1番目を入れてください"))
        .answer(Mb::Yes, QStringLiteral("駅前ビル手書きzev形状データを [ GENBA005.MDB ]にリストアします。"))
        .answer(Mb::OK, QStringLiteral("1番目を入れてください"))
        .answer(Mb::OK, QStringLiteral("リストアを終了しました。"));
    key(QStringLiteral("RESTORE2"), VbKey::F1);
    expectSameIdentity(5, 12);
    EXPECT_EQ(focused(QStringLiteral("RESTORE2")), QStringLiteral("cmdExit"));
    // The current project was the target: its names are read again and its
    // database is open on the restored file.
    EXPECT_EQ(app.session.CurKojNa, QStringLiteral("駅前ビル"));
    ASSERT_TRUE(app.session.dbGenba);
    EXPECT_EQ(app.session.dbGenba->scalar(QStringLiteral("SELECT COUNT(*) FROM 加工テーブル")).toInt(), 40);
}

// Fills the disk when the box asking for the first medium comes up: the
// medium put in has no room left.
class FullMediumAtThePrompt : public ScriptedMessages {
public:
    int msgBox(const QString& text, int style, const QString& title) override
    {
        if (!full && text.contains(QStringLiteral("1番目のメディアを入れて下さい")))
            full = std::make_unique<qmv::test::DiskFilled>();
        return ScriptedMessages::msgBox(text, style, title);
    }
    std::unique_ptr<qmv::test::DiskFilled> full;
};

TEST_F(BackupFormsTest, ABackupOnAFullDiskSaysTheDiskIsFullAndWhereAndReplacesNothing)
{
    QMV_RUN_ON_A_SMALL_DISK();
    project(12, QStringLiteral("駅前ビル"), 40, 0);
    show(QStringLiteral("BACKUP2"));
    pick(QStringLiteral("BACKUP2"), QStringLiteral("txtKojNo"), 12);
    const QString data = QDir::toNativeSeparators(env.native(QStringLiteral("\\QMV\\DATA")));
    const QByteArray record = env.readFile(QStringLiteral("\\QMV\\DATA\\KOJFILE.DAT"));

    // The data folder's disk full: the record file cannot be written.
    {
        qmv::test::DiskFilled full;
        msgs.answer(Mb::OK, QStringLiteral("KOJFILE.DAT に書き込めません。"));
        key(QStringLiteral("BACKUP2"), VbKey::F1);
    }
    EXPECT_EQ(msgs.pending(), 0);
    ASSERT_EQ(msgs.texts().size(), 1) << msgs.texts().join(u'|').toStdString();
    EXPECT_TRUE(msgs.texts().front().contains(qmv::test::kFullWords)) << msgs.texts().front().toStdString();
    EXPECT_TRUE(msgs.texts().front().contains(data)) << msgs.texts().front().toStdString();
    EXPECT_EQ(env.readFile(QStringLiteral("\\QMV\\DATA\\KOJFILE.DAT")), record);

    // A medium with no room for the part: said with the set's folder, asked
    // again from the first part, where the clerk gives up.
    FullMediumAtThePrompt medium;
    MessageService::setInstance(&medium);
    medium.answer(Mb::Yes, QStringLiteral("[ GENBA012.MDB ]をバックアップします。"))
        .answer(Mb::OK, QStringLiteral("1個中1番目のメディアを入れて下さい"))
        .answer(Mb::OK, QStringLiteral("kbackup.inf に書き込めません。"))
        .answer(Mb::Cancel, QStringLiteral("1個中1番目のメディアを入れて下さい"))
        .answer(Mb::No, QStringLiteral("手書きzevデータ [ GENBA012.MDB ]をバックアップします。"));
    key(QStringLiteral("BACKUP2"), VbKey::F1);
    medium.full.reset();
    MessageService::setInstance(&msgs);
    EXPECT_EQ(medium.pending(), 0);
    EXPECT_TRUE(medium.unexpected().isEmpty()) << medium.unexpected().join(u'\n').toStdString();
    const QStringList failed = medium.texts().filter(QStringLiteral("kbackup.inf に書き込めません。"));
    ASSERT_EQ(failed.size(), 1) << medium.texts().join(u'|').toStdString();
    EXPECT_TRUE(failed.front().contains(qmv::test::kFullWords)) << failed.front().toStdString();
    EXPECT_TRUE(failed.front().contains(QDir::toNativeSeparators(env.native(QStringLiteral("\\qmvback\\GENBA012")))))
        << failed.front().toStdString();
    EXPECT_FALSE(QFile::exists(env.native(QStringLiteral("\\qmvback\\GENBA012\\kbackup.001"))));
}

// The record file the backup writes first, in a data folder turned
// read-only under the open screen: said with why and what to do.
TEST_F(BackupFormsTest, ABackupInAReadOnlyDataFolderSaysTheRecordFileCannotBeWrittenAndWhy)
{
    QMV_RUN_UNPRIVILEGED();
    project(12, QStringLiteral("駅前ビル"), 4, 0);
    show(QStringLiteral("BACKUP2"));
    pick(QStringLiteral("BACKUP2"), QStringLiteral("txtKojNo"), 12);
    const QString data = env.native(QStringLiteral("\\QMV\\DATA"));
    const QByteArray record = env.readFile(QStringLiteral("\\QMV\\DATA\\KOJFILE.DAT"));
    msgs.answer(Mb::OK, QStringLiteral("KOJFILE.DAT に書き込めません。"));
    qmv::test::setReadOnly(data, true);
    key(QStringLiteral("BACKUP2"), VbKey::F1);
    qmv::test::setReadOnly(data, false);
    EXPECT_EQ(msgs.pending(), 0);
    ASSERT_EQ(msgs.texts().size(), 1) << msgs.texts().join(u'|').toStdString();
    const QString box = msgs.texts().front();
    EXPECT_TRUE(qmv::test::isFileProblemBox(box, QStringLiteral("KOJFILE.DAT"), qmv::test::kReadOnlyWords));
    EXPECT_TRUE(box.contains(QDir::toNativeSeparators(data))) << box.toStdString();
    EXPECT_FALSE(box.contains(qmv::test::kFullWords)) << box.toStdString();
    EXPECT_EQ(env.readFile(QStringLiteral("\\QMV\\DATA\\KOJFILE.DAT")), record);
    EXPECT_FALSE(QFile::exists(env.native(QStringLiteral("\\qmvback\\GENBA012\\kbackup.001"))));
}

// A restore whose lock cannot be made in the data folder (read-only, or a
// full disk) says which of the two, and restores nothing.
enum class LockFolder { ReadOnly, Full };

class BackupLockFolderTest : public BackupFormsTest, public ::testing::WithParamInterface<LockFolder> {};

TEST_P(BackupLockFolderTest, ARestoreThatCannotMakeItsLockSaysWhy)
{
    if (GetParam() == LockFolder::Full)
        QMV_RUN_ON_A_SMALL_DISK();
    else
        QMV_RUN_UNPRIVILEGED();
    project(12, QStringLiteral("駅前ビル"), 4, 0);
    project(5, QStringLiteral("古い現場"), 2, 0);
    show(QStringLiteral("BACKUP2"));
    pick(QStringLiteral("BACKUP2"), QStringLiteral("txtKojNo"), 12);
    msgs.answer(Mb::Yes, QStringLiteral("[ GENBA012.MDB ]をバックアップします。"))
        .answer(Mb::OK, QStringLiteral("1個中1番目のメディアを入れて下さい"))
        .answer(Mb::OK, QStringLiteral("バックアップできました。"))
        .answer(Mb::No, QStringLiteral("手書きzevデータ [ GENBA012.MDB ]をバックアップします。"));
    key(QStringLiteral("BACKUP2"), VbKey::F1);
    ASSERT_EQ(msgs.pending(), 0) << msgs.texts().join(u'|').toStdString();
    key(QStringLiteral("BACKUP2"), VbKey::Escape);
    msgs.clear();
    msgs.setOnUnexpected([](const QString&) {});

    const QString data = env.native(QStringLiteral("\\QMV\\DATA"));
    std::unique_ptr<qmv::test::DiskFilled> full;
    if (GetParam() == LockFolder::Full)
        full = std::make_unique<qmv::test::DiskFilled>();
    else
        qmv::test::setReadOnly(data, true);
    show(QStringLiteral("RESTORE2"));
    setText(QStringLiteral("RESTORE2"), QStringLiteral("txtKojNof"), QStringLiteral("12"));
    pick(QStringLiteral("RESTORE2"), QStringLiteral("txtKojNot"), 5);
    msgs.answer(Mb::OK);
    key(QStringLiteral("RESTORE2"), VbKey::F1);
    full.reset();
    qmv::test::setReadOnly(data, false);

    // Said before the restore asks for its medium.
    const QStringList said = msgs.texts().filter(QStringLiteral("BACKUP.lock"));
    ASSERT_EQ(said.size(), 1) << msgs.texts().join(u'|').toStdString();
    EXPECT_EQ(msgs.texts().size(), 1) << msgs.texts().join(u'|').toStdString();
    const QString kind = GetParam() == LockFolder::Full ? qmv::test::kFullWords : qmv::test::kReadOnlyWords;
    EXPECT_TRUE(qmv::test::isFileProblemBox(said.front(), QStringLiteral("BACKUP.lock"), kind));
    EXPECT_TRUE(said.front().contains(QDir::toNativeSeparators(data))) << said.front().toStdString();
    EXPECT_FALSE(said.front().contains(QStringLiteral("（データのフォルダに書き込めません）"))) << said.front().toStdString();
    EXPECT_EQ(listRows(5), 2);
}

INSTANTIATE_TEST_SUITE_P(Folders, BackupLockFolderTest, ::testing::Values(LockFolder::ReadOnly, LockFolder::Full),
                         [](const ::testing::TestParamInfo<LockFolder>& info) {
                             return std::string(info.param == LockFolder::Full ? "FullDisk" : "ReadOnlyFolder");
                         });

TEST_F(BackupFormsTest, ABackupOfAListThisUserMayNotOpenSaysWhyAndNeverThatItIsDamaged)
{
    QMV_RUN_UNPRIVILEGED();
    project(12, QStringLiteral("駅前ビル"), 4, 0);
    show(QStringLiteral("BACKUP2"));
    pick(QStringLiteral("BACKUP2"), QStringLiteral("txtKojNo"), 12);
    const QString list = env.native(QStringLiteral("\\QMV\\DATA\\GENBA012.MDB"));
    const QByteArray whole = env.readFile(QStringLiteral("\\QMV\\DATA\\GENBA012.MDB"));
    for (const qmv::test::UnopenableWay& way : qmv::test::kUnopenableWays) {
        SCOPED_TRACE(way.what);
        DatabaseRegistry::closeAll();
        if (!qmv::test::makeUnopenable(list, way.how))
            continue;
        msgs.clear();
        msgs.answer(Mb::Yes, QStringLiteral("[ GENBA012.MDB ]をバックアップします。"))
            .answer(Mb::OK, QStringLiteral("GENBA012.MDB を読めません。"))
            .answer(Mb::No, QStringLiteral("手書きzevデータ [ GENBA012.MDB ]をバックアップします。"));
        key(QStringLiteral("BACKUP2"), VbKey::F1);
        EXPECT_EQ(msgs.pending(), 0);
        const QStringList said = msgs.texts().filter(QStringLiteral("を読めません。"));
        ASSERT_EQ(said.size(), 1) << msgs.texts().join(u'|').toStdString();
        EXPECT_TRUE(qmv::test::isUnopenableFileBox(said.front(), QStringLiteral("GENBA012.MDB"), way));
        EXPECT_FALSE(QFile::exists(env.native(QStringLiteral("\\qmvback\\GENBA012\\kbackup.001"))));
        // Whole again for the next way.
        if (way.how == qmv::test::Unopenable::AFolder)
            QDir(list).removeRecursively();
        QFile::remove(list);
        env.writeFile(QStringLiteral("\\QMV\\DATA\\GENBA012.MDB"), whole);
    }
}

TEST_F(BackupFormsTest, AFolderBackupOfAFileNamedWithACharacterTheArchiveCannotHoldNamesTheFileAndTheCharacter)
{
    project(12, QStringLiteral("駅前ビル"), 4, 1);
    const QString odd = QString::fromUtf8("Müller.bmp");
    env.writeFile(QStringLiteral("\\QMV\\DATA\\GENBA012\\") + odd, "picture");
    show(QStringLiteral("BACKUP2"));
    pick(QStringLiteral("BACKUP2"), QStringLiteral("txtKojNo"), 12);
    msgs.answer(Mb::Yes, QStringLiteral("[ GENBA012.MDB ]をバックアップします。"))
        .answer(Mb::OK, QStringLiteral("1個中1番目のメディアを入れて下さい"))
        .answer(Mb::OK, QStringLiteral("バックアップできました。"))
        .answer(Mb::Yes, QStringLiteral("手書きzevデータ [ GENBA012.MDB ]をバックアップします。"))
        .answer(Mb::OK, QStringLiteral("LHA 圧縮エラー"));
    key(QStringLiteral("BACKUP2"), VbKey::F1);
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
    const QString said = msgs.texts().last();
    EXPECT_TRUE(said.contains(odd)) << said.toStdString();
    EXPECT_TRUE(said.contains(QString::fromUtf8("「ü」"))) << said.toStdString();
    EXPECT_FALSE(QFile::exists(env.native(QStringLiteral("\\qmvback\\GENBA012\\KBbackup.001"))));
}

TEST_F(BackupFormsTest, AnEmptyListDoesNotReplaceASetHoldingLinesUnlessTheUserSaysSo)
{
    project(5, QStringLiteral("古い現場"), 60, 1);
    show(QStringLiteral("BACKUP2"));
    pick(QStringLiteral("BACKUP2"), QStringLiteral("txtKojNo"), 5);
    msgs.answer(Mb::Yes, QStringLiteral("[ GENBA005.MDB ]をバックアップします。"))
        .answer(Mb::OK, QStringLiteral("1個中1番目のメディアを入れて下さい"))
        .answer(Mb::OK, QStringLiteral("バックアップできました。"))
        .answer(Mb::No, QStringLiteral("手書きzevデータ"));
    key(QStringLiteral("BACKUP2"), VbKey::F1);
    ASSERT_EQ(msgs.pending(), 0);
    const QString part = QStringLiteral("\\qmvback\\GENBA005\\kbackup.001");
    const QByteArray sixty = env.readFile(part);
    ASSERT_FALSE(sixty.isEmpty());

    // The project file is gone and made again from the template: no lines.
    DatabaseRegistry::closeAll();
    ASSERT_TRUE(QFile::remove(env.native(QStringLiteral("\\QMV\\DATA\\GENBA005.MDB"))));
    ASSERT_EQ(project::ensureSiteDatabase(QStringLiteral("GENBA005.MDB")), project::SiteFileResult::Created);
    const QString question = QStringLiteral("[ GENBA005.MDB ] の一覧には行がありません（0 行）。\r"
                                            "c: ドライブのバックアップには 60 行あります。\r"
                                            "0 行の一覧でバックアップを置き換えますか？");
    // No, the default, keeps the set; the folder's question follows as ever.
    msgs.clear();
    msgs.answer(Mb::Yes, QStringLiteral("[ GENBA005.MDB ]をバックアップします。"))
        .answer(Mb::No, question)
        .answer(Mb::No, QStringLiteral("手書きzevデータ"));
    key(QStringLiteral("BACKUP2"), VbKey::F1);
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
    ASSERT_GE(msgs.shown().size(), 2);
    EXPECT_TRUE(msgs.shown()[1].style & Mb::DefaultButton2);
    EXPECT_EQ(env.readFile(part), sixty);

    // Yes replaces it.
    msgs.clear();
    msgs.answer(Mb::Yes, QStringLiteral("[ GENBA005.MDB ]をバックアップします。"))
        .answer(Mb::Yes, question)
        .answer(Mb::OK, QStringLiteral("1個中1番目のメディアを入れて下さい"))
        .answer(Mb::OK, QStringLiteral("バックアップできました。"))
        .answer(Mb::No, QStringLiteral("手書きzevデータ"));
    key(QStringLiteral("BACKUP2"), VbKey::F1);
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_NE(env.readFile(part), sixty);
}

TEST_F(BackupFormsTest, TheRestoreListsTheSetsOfTheDriveShownWhenItOpensAndShiftTabReachesTheSourceBox)
{
    project(12, QStringLiteral("駅前ビル"), 10, 0);
    project(7, QStringLiteral("北棟"), 5, 0);
    show(QStringLiteral("BACKUP2"));
    for (int slot : {7, 12}) {
        pick(QStringLiteral("BACKUP2"), QStringLiteral("txtKojNo"), slot);
        msgs.answer(Mb::Yes).answer(Mb::OK).answer(Mb::OK).answer(Mb::No);
        key(QStringLiteral("BACKUP2"), VbKey::F1);
    }
    key(QStringLiteral("BACKUP2"), VbKey::Escape);
    ASSERT_EQ(msgs.pending(), 0);
    msgs.clear();

    // Opened, before any box is entered: the sets of c:, the drive shown.
    show(QStringLiteral("RESTORE2"));
    auto* sources = form(QStringLiteral("RESTORE2"))->findChild<QTableWidget*>(QStringLiteral("dbgKojf"));
    auto cellAt = [sources](int r, int c) { return sources->item(r, c) ? sources->item(r, c)->text() : QString(); };
    EXPECT_EQ(form(QStringLiteral("RESTORE2"))->control<QComboBox>(QStringLiteral("Drive1"))->currentData().toString(),
              QStringLiteral("c:"));
    EXPECT_EQ(cellAt(0, 0), QStringLiteral("7"));
    EXPECT_EQ(cellAt(0, 1), QStringLiteral("北棟"));
    EXPECT_EQ(cellAt(1, 0), QStringLiteral("12"));
    EXPECT_EQ(cellAt(2, 0), QString());
    EXPECT_TRUE(msgs.shown().isEmpty());

    // Shift+Tab from the target box reaches the source box, which asks
    // nothing for the drive already read; Tab goes back.
    focus(QStringLiteral("RESTORE2"), QStringLiteral("txtKojNot"));
    key(QStringLiteral("RESTORE2"), VbKey::Tab, VbKey::ShiftMask);
    EXPECT_EQ(focused(QStringLiteral("RESTORE2")), QStringLiteral("txtKojNof"));
    EXPECT_TRUE(msgs.shown().isEmpty());
    key(QStringLiteral("RESTORE2"), VbKey::Down);
    EXPECT_EQ(text(QStringLiteral("RESTORE2"), QStringLiteral("txtKojNof")), QStringLiteral("12"));
    key(QStringLiteral("RESTORE2"), VbKey::Tab);
    EXPECT_EQ(focused(QStringLiteral("RESTORE2")), QStringLiteral("txtKojNot"));
    key(QStringLiteral("RESTORE2"), VbKey::Tab, VbKey::ShiftMask);
    key(QStringLiteral("RESTORE2"), VbKey::Tab, VbKey::ShiftMask);
    EXPECT_EQ(focused(QStringLiteral("RESTORE2")), QStringLiteral("Drive1"));
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
}

// The restore starts the keyboard where it is filled in from: the source box
// when the drive shown holds sets, the drive list when it holds none. F1 with
// a box left empty names it and gives it the keyboard, restoring nothing.
TEST_F(BackupFormsTest, TheRestoreStartsInTheSourceBoxAndF1NamesTheBoxLeftEmpty)
{
    const QString f = QStringLiteral("RESTORE2");
    show(f);
    EXPECT_EQ(focused(f), QStringLiteral("Drive1"));
    EXPECT_TRUE(msgs.shown().isEmpty());
    key(f, VbKey::Escape);

    project(12, QStringLiteral("駅前ビル"), 40, 0);
    project(5, QStringLiteral("古い現場"), 4, 0);
    show(QStringLiteral("BACKUP2"));
    pick(QStringLiteral("BACKUP2"), QStringLiteral("txtKojNo"), 12);
    msgs.answer(Mb::Yes).answer(Mb::OK).answer(Mb::OK).answer(Mb::No);
    key(QStringLiteral("BACKUP2"), VbKey::F1);
    key(QStringLiteral("BACKUP2"), VbKey::Escape);
    ASSERT_EQ(msgs.pending(), 0);
    msgs.clear();

    show(f);
    EXPECT_EQ(focused(f), QStringLiteral("txtKojNof"));
    EXPECT_TRUE(msgs.shown().isEmpty());
    const QVariantMap before = row(5);

    // Only the target typed.
    pick(f, QStringLiteral("txtKojNot"), 5);
    msgs.answer(Mb::OK, QStringLiteral("リストア元工事ＮＯを入力して下さい。"));
    key(f, VbKey::F1);
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_EQ(focused(f), QStringLiteral("txtKojNof"));

    // Only the source typed.
    setText(f, QStringLiteral("txtKojNot"), QString());
    setText(f, QStringLiteral("txtKojNof"), QStringLiteral("12"));
    msgs.answer(Mb::OK, QStringLiteral("リストア先工事ＮＯを入力して下さい。"));
    key(f, VbKey::F1);
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_EQ(focused(f), QStringLiteral("txtKojNot"));

    // A source the list does not hold: a beep, and the source box again.
    setText(f, QStringLiteral("txtKojNof"), QStringLiteral("77"));
    pick(f, QStringLiteral("txtKojNot"), 5);
    const int beeps = msgs.beeps();
    key(f, VbKey::F1);
    EXPECT_EQ(msgs.beeps(), beeps + 1);
    EXPECT_EQ(focused(f), QStringLiteral("txtKojNof"));

    EXPECT_EQ(msgs.texts().size(), 2) << msgs.texts().join(u'|').toStdString();
    EXPECT_EQ(row(5), before);
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
}

TEST_F(BackupFormsTest, SplitRestoreSaysWhenTheDriveHoldsNoSet)
{
    // Nothing found as the screen opens: entering the source box asks for
    // the medium and searches again.
    show(QStringLiteral("RESTORE2"));
    msgs.answer(Mb::Yes, QStringLiteral("[ c: ]からリストアします。\rデータが入っているメディアを c: ドライブにセットして下さい。"))
        .answer(Mb::Continue, QStringLiteral("[ c: ]にはバックアップ\rデータが入っていません "));
    focus(QStringLiteral("RESTORE2"), QStringLiteral("txtKojNof"));
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_EQ(focused(QStringLiteral("RESTORE2")), QStringLiteral("Drive1"));
    // The wait window came and went.
    auto* wait = form(QStringLiteral("RESTORE2"))->findChild<QWidget*>(QStringLiteral("WAITDLG"));
    ASSERT_NE(wait, nullptr);
    EXPECT_FALSE(wait->isVisible());
    EXPECT_EQ(wait->windowTitle(), QStringLiteral("お待ち下さい"));
}

TEST_F(BackupFormsTest, AFloppyRestoreWhoseRuvantWasKilledIsSettledBeforeTheScreenGoesOn)
{
    project(12, QStringLiteral("駅前ビル"), 30, 3);
    project(5, QStringLiteral("古い現場"), 4, 1);
    runner.setInstalled(kMirvel);
    runner.onRun(kMirvel, [](const ProcessStart&) {
        QString why;
        EXPECT_TRUE(packFloppyArchive(DriveMap::fromSettings(), &why)) << why.toStdString();
    });
    show(QStringLiteral("BACKUP"));
    pick(QStringLiteral("BACKUP"), QStringLiteral("txtKojNo"), 12);
    msgs.answer(Mb::Yes);
    key(QStringLiteral("BACKUP"), VbKey::F1);
    key(QStringLiteral("BACKUP"), VbKey::Escape);

    // Ruvant's process ends at the step: nothing of its own clean-up runs.
    runner.setInstalled(kRuvant);
    runner.onRun(kRuvant, [](const ProcessStart&) {
        killAt("database swapped");
        try {
            QString why;
            restoreFloppyArchive(&why);
        } catch (const Killed&) {
        }
        setStopPoint({});
    });
    show(QStringLiteral("RESTORE"));
    pick(QStringLiteral("RESTORE"), QStringLiteral("txtKojNo"), 5);
    msgs.answer(Mb::Yes, QStringLiteral("[ GENBA005.MDB ] にリストアします"))
        .answer(Mb::OK, QStringLiteral("前回のリストア（GENBA005.MDB）が途中で止まっていたので、最後まで済ませました。"));
    key(QStringLiteral("RESTORE"), VbKey::F1);
    EXPECT_EQ(msgs.pending(), 0);
    expectSameIdentity(5, 12);
}

namespace {

// A lock file naming a process that is running, as a killed holder leaves
// it once its number has gone to another program: without the kernel lock
// every holder keeps, so nobody holds it, whatever the number names (this
// very program; process 1, whose program not even root may read in a
// container; the lines cut after the number, no program named).
void leaveLockNaming(const QString& path, qint64 pid, bool programLine)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QByteArray::number(pid) + '\n');
    if (programLine)
        f.write(QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8() + '\n'
                + QSysInfo::machineHostName().toUtf8() + '\n');
}

void leaveLockNamingARunningProgram(const QString& path)
{
    leaveLockNaming(path, getpid(), true);
}

// The lock files another run (or a stopped one) leaves, as the screens that
// take the lock meet them: what is left, and whether a run goes through.
struct LockLeft {
    const char* what;
    std::function<std::shared_ptr<void>(const QString&)> leave;  // what holds it meanwhile
    bool goesThrough;
};

// A leftover that nothing holds while the run goes on.
template <typename Leave> std::function<std::shared_ptr<void>(const QString&)> nothingHolds(Leave leave)
{
    return [leave](const QString& p) {
        leave(p);
        return std::shared_ptr<void>();
    };
}

std::vector<LockLeft> locksLeft()
{
    using qmv::test::leaveEmptyLock;
    return {
        {"an empty lock an hour old", nothingHolds([](const QString& p) { leaveEmptyLock(p, 3600); }), true},
        {"the lock of a program that was killed", nothingHolds(qmv::test::leaveLockOfAKilledProgram), true},
        {"an empty lock just made", nothingHolds([](const QString& p) { leaveEmptyLock(p, 0); }), false},
        {"the lock of a program that is running",
         [](const QString& p) {
             return std::static_pointer_cast<void>(std::make_shared<qmv::test::LockHeldElsewhere>(p));
         },
         false},
        // Judged by the kernel lock alone, never by the number it names.
        {"a lock naming a program that is running", nothingHolds(leaveLockNamingARunningProgram), true},
        {"a lock naming process 1", nothingHolds([](const QString& p) { leaveLockNaming(p, 1, true); }), true},
        {"a lock naming a running program without its program line",
         nothingHolds([](const QString& p) { leaveLockNaming(p, getpid(), false); }), true},
    };
}

} // namespace

TEST_F(BackupFormsTest, ALockWhoseHolderIsGoneOrThatNamesNoneAndIsOldIsTakenOverByTheBackupAndTheRestore)
{
    // The age of a lock that names no holder is read on a clock that stands
    // still here: a lock just made stays so however long the runs take.
    const SystemInfoPin pin(QDateTime::currentDateTime());
    project(12, QStringLiteral("駅前ビル"), 40, 3);
    project(5, QStringLiteral("古い現場"), 4, 1);
    const QString lock = env.native(QStringLiteral("\\QMV\\DATA\\BACKUP.lock"));
    auto backUp = [&](bool through) {
        show(QStringLiteral("BACKUP2"));
        pick(QStringLiteral("BACKUP2"), QStringLiteral("txtKojNo"), 12);
        msgs.answer(Mb::Yes, QStringLiteral("[ GENBA012.MDB ]をバックアップします。"));
        if (through)
            msgs.answer(Mb::OK, QStringLiteral("1個中1番目のメディアを入れて下さい"))
                .answer(Mb::OK, QStringLiteral("バックアップできました。"))
                .answer(Mb::Yes, QStringLiteral("手書きzevデータ"))
                .answer(Mb::OK, QStringLiteral("手書きzevのバックアップできました。"));
        else
            msgs.answer(Mb::OK, backupBusyMessage()).answer(Mb::No, QStringLiteral("手書きzevデータ"));
        key(QStringLiteral("BACKUP2"), VbKey::F1);
        key(QStringLiteral("BACKUP2"), VbKey::Escape);
    };
    auto restore = [&](bool through) {
        show(QStringLiteral("RESTORE2"));
        setText(QStringLiteral("RESTORE2"), QStringLiteral("txtKojNof"), QStringLiteral("12"));
        pick(QStringLiteral("RESTORE2"), QStringLiteral("txtKojNot"), 5);
        // Another program's run held is said before the medium is asked for.
        if (through)
            msgs.answer(Mb::Yes, QStringLiteral("駅前ビルを [ GENBA005.MDB ]にリストアします。"))
                .answer(Mb::OK, QStringLiteral("1番目を入れてください"))
                .answer(Mb::Yes, QStringLiteral("駅前ビル手書きzev形状データ"))
                .answer(Mb::OK, QStringLiteral("1番目を入れてください"))
                .answer(Mb::OK, QStringLiteral("リストアを終了しました。"));
        else
            msgs.answer(Mb::OK, backupBusyMessage());
        key(QStringLiteral("RESTORE2"), VbKey::F1);
        key(QStringLiteral("RESTORE2"), VbKey::Escape);
    };
    // A set of slot 12 on c: to restore from.
    backUp(true);
    for (const LockLeft& c : locksLeft()) {
        SCOPED_TRACE(c.what);
        // Slot 5 as it was, so a restore that goes through shows.
        project(5, QStringLiteral("古い現場"), 4, 1);
        ASSERT_NE(row(5).value(QStringLiteral("工事名")).toString(), QStringLiteral("駅前ビル"));
        const std::shared_ptr<void> holder = c.leave(lock);
        const QByteArray left = env.readFile(QStringLiteral("\\QMV\\DATA\\BACKUP.lock"));
        backUp(c.goesThrough);
        restore(c.goesThrough);
        EXPECT_EQ(msgs.pending(), 0);
        EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
        msgs.clear();
        if (c.goesThrough) {
            expectSameIdentity(5, 12);
            // Taken over, and let go when the run ended.
            EXPECT_FALSE(QFileInfo::exists(lock));
        } else {
            EXPECT_EQ(row(5).value(QStringLiteral("工事名")).toString(), QStringLiteral("古い現場"));
            EXPECT_EQ(env.readFile(QStringLiteral("\\QMV\\DATA\\BACKUP.lock")), left);
            QFile::remove(lock);
        }
    }
}

namespace {

// The lock an entry's opening holds in slot 5's project folder.
const QString kEntryLock = QStringLiteral("\\QMV\\DATA\\GENBA005\\NewLines0123456789abcdef0123456789abcdef.lock");
const QString kTypedRefusal =
    QStringLiteral("工事[ 古い現場 ]（GENBA005.MDB） は、いま入力中です。\r入力を終了してから、もう一度リストアして下さい。");

// An entry of another program opens slot 5's list when the box asking for
// the first part of its set comes up: after the restore has looked, before
// it replaces anything.
class EntryOpensAtThePrompt : public ScriptedMessages {
public:
    explicit EntryOpensAtThePrompt(QString lock) : m_lock(std::move(lock)) {}
    int msgBox(const QString& text, int style, const QString& title) override
    {
        if (!entry && text.contains(QStringLiteral("1番目を入れてください")))
            entry = std::make_unique<qmv::test::LockHeldElsewhere>(m_lock);
        return ScriptedMessages::msgBox(text, style, title);
    }
    std::unique_ptr<qmv::test::LockHeldElsewhere> entry;

private:
    QString m_lock;
};

} // namespace

// An entry has slot 5's list open (its opening's lock held by the program
// typing): neither restore replaces it, and each says which project is
// being typed and that the entry must end first. Once the entry has gone,
// the restore goes through.
TEST_F(BackupFormsTest, NoRestoreReplacesAListAnEntryHasOpenAndItSaysWhichProjectIsBeingTyped)
{
    project(12, QStringLiteral("駅前ビル"), 40, 3);
    project(5, QStringLiteral("古い現場"), 4, 1);
    installFloppyPrograms();
    // Slot 12 on c: and on a floppy.
    backUpInSets(12);
    backUpToFloppy(12);
    ASSERT_EQ(msgs.pending(), 0);
    msgs.clear();

    const QVariantMap before = row(5);
    {
        const qmv::test::LockHeldElsewhere entry(env.native(kEntryLock));
        const auto folderBefore = folder(5);
        // Each refuses with its first box, before it asks for its medium.
        pickSplitRestore(12, 5);
        msgs.answer(Mb::OK, kTypedRefusal);
        key(QStringLiteral("RESTORE2"), VbKey::F1);
        key(QStringLiteral("RESTORE2"), VbKey::Escape);

        show(QStringLiteral("RESTORE"));
        pick(QStringLiteral("RESTORE"), QStringLiteral("txtKojNo"), 5);
        msgs.answer(Mb::OK, kTypedRefusal);
        key(QStringLiteral("RESTORE"), VbKey::F1);
        key(QStringLiteral("RESTORE"), VbKey::Escape);
        EXPECT_EQ(msgs.texts().size(), 2) << msgs.texts().join(u'\n').toStdString();
        for (const ProcessStart& start : runner.starts())
            EXPECT_FALSE(start.commandLine.contains(QStringLiteral("Ruvant"))) << start.commandLine.toStdString();

        // Ruvant started by hand meanwhile refuses too.
        ASSERT_TRUE(Ini::WritePrivateProfileString(QStringLiteral("バックアップ"), QStringLiteral("ファイル名"),
                                                   QStringLiteral("GENBA005"), QStringLiteral("\\QMV\\DATA\\ZAVUV.INI")));
        QString why;
        EXPECT_FALSE(restoreFloppyArchive(&why));
        EXPECT_EQ(why, QStringLiteral("工事[ GENBA005.MDB ] は、いま入力中です。\r入力を終了してから、もう一度リストアして下さい。"));

        EXPECT_EQ(msgs.pending(), 0);
        EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
        EXPECT_EQ(row(5), before);
        EXPECT_EQ(listRows(5), 4);
        EXPECT_EQ(folder(5), folderBefore);
        EXPECT_TRUE(QDir(env.native(QStringLiteral("\\QMV\\DATA"))).entryList({QStringLiteral("*.~new")}).isEmpty());
    }
    // The entry's program was killed: its lock, left behind, is taken away.
    qmv::test::leaveLockOfAKilledProgram(env.native(kEntryLock));
    msgs.clear();
    pickSplitRestore(12, 5);
    msgs.answer(Mb::Yes, QStringLiteral("駅前ビルを [ GENBA005.MDB ]にリストアします。"))
        .answer(Mb::OK, QStringLiteral("1番目を入れてください"))
        .answer(Mb::Yes, QStringLiteral("駅前ビル手書きzev形状データ"))
        .answer(Mb::OK, QStringLiteral("1番目を入れてください"))
        .answer(Mb::OK, QStringLiteral("リストアを終了しました。"));
    key(QStringLiteral("RESTORE2"), VbKey::F1);
    EXPECT_EQ(msgs.pending(), 0);
    expectSameIdentity(5, 12);
    EXPECT_FALSE(QFileInfo::exists(env.native(kEntryLock)));
}

// Locks left by a program never judged from here (in a container of this
// machine before it was started again, or on another machine): an
// opening's lock in slot 5's folder keeps the split restore out, BACKUP.lock
// the backup and the restore, each said with the computer its lines name,
// since when and which file to remove once that computer no longer runs the
// suite; once those files are removed, the restore goes through.
TEST_F(BackupFormsTest, ALockOfAComputerNeverJudgedFromHereIsSaidWithThatComputerAndGoesOnceRemoved)
{
    project(12, QStringLiteral("駅前ビル"), 40, 3);
    backUpInSets(12);
    ASSERT_EQ(msgs.pending(), 0);
    msgs.clear();
    const QString entryLock = env.native(kEntryLock);
    const QString backupLock = env.native(QStringLiteral("\\QMV\\DATA\\BACKUP.lock"));
    for (const auto& [what, lines] : qmv::test::linesOfHoldersElsewhere(QStringLiteral("zoriri"))) {
        SCOPED_TRACE(what);
        project(5, QStringLiteral("古い現場"), 4, 1);
        const QVariantMap before = row(5);
        const QDateTime typedSince = qmv::test::leaveLockOfAHolderElsewhere(entryLock, lines);
        pickSplitRestore(12, 5);
        msgs.answer(Mb::OK,
                    qmv::test::listTypedElsewhereWords(QStringLiteral("工事[ 古い現場 ]（GENBA005.MDB）"), lines,
                                                       typedSince, entryLock, QStringLiteral("リストア")));
        key(QStringLiteral("RESTORE2"), VbKey::F1);
        key(QStringLiteral("RESTORE2"), VbKey::Escape);
        ASSERT_TRUE(QFile::remove(entryLock));

        const QDateTime since = qmv::test::leaveLockOfAHolderElsewhere(backupLock, lines);
        const QString busy = qmv::test::backupHeldElsewhereWords(lines, since, backupLock);
        show(QStringLiteral("BACKUP2"));
        pick(QStringLiteral("BACKUP2"), QStringLiteral("txtKojNo"), 12);
        msgs.answer(Mb::Yes, QStringLiteral("[ GENBA012.MDB ]をバックアップします。"))
            .answer(Mb::OK, busy)
            .answer(Mb::No, QStringLiteral("手書きzevデータ"));
        key(QStringLiteral("BACKUP2"), VbKey::F1);
        key(QStringLiteral("BACKUP2"), VbKey::Escape);
        pickSplitRestore(12, 5);
        msgs.answer(Mb::OK, busy);
        key(QStringLiteral("RESTORE2"), VbKey::F1);
        key(QStringLiteral("RESTORE2"), VbKey::Escape);
        EXPECT_EQ(msgs.pending(), 0);
        EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
        EXPECT_EQ(row(5), before);
        EXPECT_TRUE(QFileInfo::exists(backupLock));
        ASSERT_TRUE(QFile::remove(backupLock));

        msgs.clear();
        pickSplitRestore(12, 5);
        msgs.answer(Mb::Yes, QStringLiteral("駅前ビルを [ GENBA005.MDB ]にリストアします。"))
            .answer(Mb::OK, QStringLiteral("1番目を入れてください"))
            .answer(Mb::Yes, QStringLiteral("駅前ビル手書きzev形状データ"))
            .answer(Mb::OK, QStringLiteral("1番目を入れてください"))
            .answer(Mb::OK, QStringLiteral("リストアを終了しました。"));
        key(QStringLiteral("RESTORE2"), VbKey::F1);
        key(QStringLiteral("RESTORE2"), VbKey::Escape);
        EXPECT_EQ(msgs.pending(), 0);
        EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
        expectSameIdentity(5, 12);
        msgs.clear();
    }
}

// An entry that opens the list while the restore joins its sets: the
// restore looks again before it replaces anything, refuses, and leaves
// nothing staged.
TEST_F(BackupFormsTest, AnEntryThatOpensTheListWhileTheSetsAreJoinedStopsTheRestoreBeforeItReplacesAnything)
{
    project(12, QStringLiteral("駅前ビル"), 40, 3);
    project(5, QStringLiteral("古い現場"), 4, 1);
    backUpInSets(12);
    ASSERT_EQ(msgs.pending(), 0);

    const QVariantMap before = row(5);
    const auto folderBefore = folder(5);
    EntryOpensAtThePrompt boxes(env.native(kEntryLock));
    MessageService::setInstance(&boxes);
    pickSplitRestore(12, 5);
    boxes.answer(Mb::Yes, QStringLiteral("駅前ビルを [ GENBA005.MDB ]にリストアします。"))
        .answer(Mb::OK, QStringLiteral("1番目を入れてください"))
        .answer(Mb::Yes, QStringLiteral("駅前ビル手書きzev形状データ"))
        .answer(Mb::OK, QStringLiteral("1番目を入れてください"))
        .answer(Mb::OK, kTypedRefusal);
    key(QStringLiteral("RESTORE2"), VbKey::F1);
    MessageService::setInstance(&msgs);
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_TRUE(boxes.unexpected().isEmpty()) << boxes.unexpected().join(u'\n').toStdString();
    EXPECT_TRUE(boxes.entry);
    EXPECT_EQ(row(5), before);
    EXPECT_EQ(listRows(5), 4);
    boxes.entry.reset();
    EXPECT_EQ(folder(5), folderBefore);
    const QDir data(env.native(QStringLiteral("\\QMV\\DATA")));
    EXPECT_TRUE(data.entryList({QStringLiteral("*.~new"), QStringLiteral("*.~old")}, QDir::Files | QDir::Dirs).isEmpty());
    EXPECT_FALSE(restorePending());
}

// An entry of another program that opens the list after the floppy
// restore's look, while Ruvant starts: Ruvant holds the list from its own
// first look and refuses; the form says the list was in another program's
// hands and that nothing was restored.
TEST_F(BackupFormsTest, AnEntryThatOpensTheListAsRuvantStartsKeepsItAndTheFormSaysSo)
{
    project(12, QStringLiteral("駅前ビル"), 40, 3);
    project(5, QStringLiteral("古い現場"), 4, 1);
    installFloppyPrograms();
    backUpToFloppy(12);
    ASSERT_EQ(msgs.pending(), 0);
    msgs.clear();
    const QVariantMap before = row(5);
    const auto folderBefore = folder(5);
    int code = -1;
    runner.onRun(kRuvant, [&](const ProcessStart&) {
        const auto entry =
            qmv::test::listOpenElsewhere(QStringLiteral("\\QMV\\DATA\\GENBA005"), QStringLiteral("GENBA005.MDB"));
        code = runRuvant();
        runner.setExitCode(kRuvant, code);
    });
    ruvantWorks = false;
    show(QStringLiteral("RESTORE"));
    pick(QStringLiteral("RESTORE"), QStringLiteral("txtKojNo"), 5);
    msgs.answer(Mb::Yes, QStringLiteral("[ GENBA005.MDB ] にリストアします"))
        .answer(Mb::OK,
                QStringLiteral(
                    "工事[ 古い現場 ]（GENBA005.MDB） は、ほかのプログラムで入力中か、リストアかごわさんの途中なので、"
                    "リストアしませんでした。\r終わってから、もう一度リストアして下さい。"));
    key(QStringLiteral("RESTORE"), VbKey::F1);
    EXPECT_EQ(code, kRuvantListTaken);
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
    EXPECT_EQ(row(5), before);
    EXPECT_EQ(listRows(5), 4);
    EXPECT_EQ(folder(5), folderBefore);
    EXPECT_FALSE(restorePending());
    key(QStringLiteral("RESTORE"), VbKey::Escape);
}

// No backup carries a lock or a temporary name of a program running now
// (an entry's opening lock, an INI file's lock and the copy it writes): a
// restore of it would bring them back as if the list were open. Nor does a
// restore bring back those an older backup carried.
TEST_F(BackupFormsTest, NoBackupCarriesALockFileOrATemporaryName)
{
    project(12, QStringLiteral("駅前ビル"), 40, 2);
    project(5, QStringLiteral("古い現場"), 4, 1);
    const QStringList runFiles = {QStringLiteral("NewLines0123456789abcdef0123456789abcdef.lock"),
                                  QStringLiteral("NewLines0123456789abcdef0123456789abcdef.lock.~tmp-4242-0badf00d"),
                                  QStringLiteral("steel.ini.lock"), QStringLiteral("steel.ini.lock.rmlock"),
                                  QStringLiteral("steel.ini.~tmp-4243-00c0ffee")};
    for (const QString& f : runFiles)
        env.writeFile(QStringLiteral("\\QMV\\DATA\\GENBA012\\") + f, "1\n");
    installFloppyPrograms();
    backUpInSets(12);
    backUpToFloppy(12);
    ASSERT_EQ(msgs.pending(), 0);
    auto names = [](const shared::lha::Result& r) {
        QStringList out;
        for (const shared::lha::Entry& e : r.entries)
            out << e.name;
        out.sort();
        return out;
    };
    // The folder's set is one part, the archive itself.
    const shared::lha::Result set = shared::lha::list(env.native(QStringLiteral("\\qmvback\\GENBA012\\KBbackup.001")));
    ASSERT_TRUE(set.ok) << set.error.toStdString();
    EXPECT_EQ(names(set), (QStringList{QStringLiteral("p0.bmp"), QStringLiteral("p1.bmp")}));
    // The floppy archive holds the folder's archive.
    const QString work = env.native(QStringLiteral("\\QMV\\DATA\\floppy-check"));
    ASSERT_TRUE(shared::lha::extract(env.native(QStringLiteral("\\QMV\\FLOPPY\\genba.lzh")), work, false).ok);
    QStringList folderArchives = QDir(work).entryList(QDir::Files).filter(QStringLiteral(".lzh"), Qt::CaseInsensitive);
    ASSERT_EQ(folderArchives.size(), 1) << QDir(work).entryList(QDir::Files).join(u' ').toStdString();
    EXPECT_EQ(names(shared::lha::list(work + u'/' + folderArchives.front())), (QStringList{QStringLiteral("p0.bmp"), QStringLiteral("p1.bmp")}));

    // A set an older version wrote with the run files in it: restored, they
    // stay out of the project folder.
    const QString older = env.native(QStringLiteral("\\QMV\\DATA\\older.lzh"));
    QStringList withRunFiles;
    for (const QString& f : runFiles + QStringList{QStringLiteral("p0.bmp"), QStringLiteral("p1.bmp")})
        withRunFiles << env.native(QStringLiteral("\\QMV\\DATA\\GENBA012\\") + f);
    ASSERT_TRUE(shared::lha::create(older, withRunFiles).ok);
    const QString part = env.native(QStringLiteral("\\qmvback\\GENBA012\\KBbackup.001"));
    QFile::remove(part);
    ASSERT_TRUE(QFile::copy(older, part));
    QFile::remove(env.native(QStringLiteral("\\qmvback\\GENBA012\\KBbackup.sum")));
    pickSplitRestore(12, 5);
    msgs.answer(Mb::Yes).answer(Mb::OK).answer(Mb::Yes).answer(Mb::OK).answer(Mb::OK, QStringLiteral("リストアを終了しました。"));
    key(QStringLiteral("RESTORE2"), VbKey::F1);
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_EQ(folder(5).keys(), (QStringList{QStringLiteral("p0.bmp"), QStringLiteral("p1.bmp")}));
}

TEST_F(BackupFormsTest, AMirvelLockThatNamesNoHolderAndIsOldDoesNotStopTheFloppyBackup)
{
    project(12, QStringLiteral("駅前ビル"), 30, 2);
    installFloppyPrograms();
    const QString lock = mirvelLockPath();
    const QString floppy = env.native(QStringLiteral("\\QMV\\FLOPPY\\genba.lzh"));
    show(QStringLiteral("BACKUP"));
    pick(QStringLiteral("BACKUP"), QStringLiteral("txtKojNo"), 12);
    for (const LockLeft& c : locksLeft()) {
        SCOPED_TRACE(c.what);
        QFile::remove(floppy);
        const std::shared_ptr<void> holder = c.leave(lock);
        msgs.answer(Mb::Yes, QStringLiteral("[ GENBA012.MDB ]をバックアップします"));
        if (!c.goesThrough)
            msgs.answer(Mb::OK, QStringLiteral("Mirvel は実行中です"));
        const qsizetype started = runner.starts().size();
        key(QStringLiteral("BACKUP"), VbKey::F1);
        EXPECT_EQ(msgs.pending(), 0);
        EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
        msgs.clear();
        EXPECT_EQ(runner.starts().size(), started + (c.goesThrough ? 1 : 0));
        EXPECT_EQ(QFileInfo::exists(floppy), c.goesThrough);
        EXPECT_EQ(QFileInfo::exists(lock), !c.goesThrough);
        QFile::remove(lock);
    }
}

namespace {

// A box as the user sees it on the screen: what Enter answers (its default
// button), the button with the focus, and whether the focus mark goes whole
// round that button.
struct SeenBox {
    QString text;
    QString defaultButton;
    QString focused;
    bool wholeMark = false;
};

// The boxes shown on the screen while this lives, each answered by Enter as
// a user goes on.
class BoxesAnsweredByEnter {
public:
    BoxesAnsweredByEnter() : m_scripted(&MessageService::instance())
    {
        MessageService::setInstance(nullptr);
        m_poll.setInterval(20);
        QObject::connect(&m_poll, &QTimer::timeout, [this] { look(); });
        m_poll.start();
    }
    ~BoxesAnsweredByEnter() { MessageService::setInstance(m_scripted); }
    BoxesAnsweredByEnter(const BoxesAnsweredByEnter&) = delete;
    BoxesAnsweredByEnter& operator=(const BoxesAnsweredByEnter&) = delete;

    std::vector<SeenBox> seen;

private:
    static QString textOf(const QWidget* w)
    {
        const auto* b = qobject_cast<const QAbstractButton*>(w);
        return b ? b->text() : QString();
    }
    void look()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Laid out and drawn first.
        if (!box || ++m_ticks < 3)
            return;
        m_ticks = 0;
        SeenBox s{box->text(), textOf(box->defaultButton()), textOf(QApplication::focusWidget())};
        if (QWidget* b = QApplication::focusWidget(); b && b->window() == box) {
            const QImage shot = box->grab().toImage();
            const QPoint at = b->mapTo(box, QPoint(0, 0));
            const QColor mark = focusMarkColour();
            s.wholeMark = shot.pixelColor(at + QPoint(-1, b->height() / 2)) == mark
                          && shot.pixelColor(at + QPoint(b->width(), b->height() / 2)) == mark
                          && shot.pixelColor(at + QPoint(b->width() / 2, -1)) == mark
                          && shot.pixelColor(at + QPoint(b->width() / 2, b->height())) == mark;
        }
        seen.push_back(s);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : box, Qt::Key_Return);
    }

    MessageService* m_scripted;
    QTimer m_poll;
    int m_ticks = 0;
};

} // namespace

TEST_F(BackupFormsTest, EnterThroughTheRestoresBoxesGoesOnAndEachDefaultCarriesTheWholeFocusMark)
{
    project(12, QStringLiteral("駅前ビル"), 40, 3);
    project(5, QStringLiteral("古い現場"), 4, 1);
    show(QStringLiteral("BACKUP2"));
    pick(QStringLiteral("BACKUP2"), QStringLiteral("txtKojNo"), 12);
    msgs.answer(Mb::Yes).answer(Mb::OK).answer(Mb::OK).answer(Mb::Yes).answer(Mb::OK);
    key(QStringLiteral("BACKUP2"), VbKey::F1);
    key(QStringLiteral("BACKUP2"), VbKey::Escape);
    ASSERT_EQ(msgs.pending(), 0);

    show(QStringLiteral("RESTORE2"));
    setText(QStringLiteral("RESTORE2"), QStringLiteral("txtKojNof"), QStringLiteral("12"));
    pick(QStringLiteral("RESTORE2"), QStringLiteral("txtKojNot"), 5);
    std::vector<SeenBox> seen;
    {
        BoxesAnsweredByEnter boxes;
        key(QStringLiteral("RESTORE2"), VbKey::F1);
        seen = boxes.seen;
    }
    const struct {
        const char* text;
        const char* answer;
    } expected[] = {
        {"駅前ビルを [ GENBA005.MDB ]にリストアします。", "はい(&Y)"},
        {"1番目を入れてください", "OK"},
        {"駅前ビル手書きzev形状データを [ GENBA005.MDB ]にリストアします。", "はい(&Y)"},
        {"1番目を入れてください", "OK"},
        {"リストアを終了しました。", "OK"},
    };
    ASSERT_EQ(seen.size(), std::size(expected));
    for (size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(seen[i].text.toStdString());
        EXPECT_TRUE(seen[i].text.startsWith(QString::fromUtf8(expected[i].text)));
        EXPECT_EQ(seen[i].defaultButton, QString::fromUtf8(expected[i].answer));
        EXPECT_EQ(seen[i].focused, QString::fromUtf8(expected[i].answer));
        EXPECT_TRUE(seen[i].wholeMark);
    }
    expectSameIdentity(5, 12);
}

} // namespace qmv::zoriri::test
