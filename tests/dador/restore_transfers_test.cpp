// A restore of a set taken before a stock transfer, through every restore
// the option menu reaches: the list comes back as the set holds it, its
// transferred lines untransferred, while the stock keeps their postings, so
// the next transfer posts the same bars a second time. The restore says so
// and changes nothing of what it puts back; with no transfer since the set
// was taken it says nothing more than before.

#include "DadorTestSupport.h"

#include "dador/engine/DadorStartUp.h"
#include "dador/forms/OPTMENU.h"
#include "platform/core/DataRoot.h"
#include "platform/db/Database.h"
#include "shared/backup/BackupMedia.h"
#include "shared/backup/FloppyArchive.h"
#include "shared/schema/Schema.h"
#include "shared/StartRecovery.h"
#include "shared/backup/FileSwap.h"
#include "support/Children.h"
#include "support/FormSteps.h"
#include "support/KilledWrites.h"
#include "support/TransferPosts.h"
#include "support/WindowKeys.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QSqlQuery>
#include <QSqlRecord>

#include <csignal>
#include <cstdio>
#include <functional>
#include <unistd.h>

namespace qmv::dador::test {
namespace {

constexpr int kNamed = 23; // a stock project with a name
const QString kOpt = QStringLiteral("OPTMENU");
const QString kList = QStringLiteral("\\QMV\\DATA\\GENBA001.MDB");
const QString kMirvel = QStringLiteral("\\QMV\\DATA\\Mirvel.exe");
const QString kRuvant = QStringLiteral("\\qmv\\DATA\\Ruvant.exe");
const QString kTilmark = QStringLiteral("\\qmv\\Tilmark.exe");
// Where the shop's own backup keeps its copy of the list, for its restore
// program to put back.
const QString kProgramsCopy = QStringLiteral("\\SHOPBACK\\GENBA001.MDB");

std::shared_ptr<Database> zorez()
{
    return DatabaseRegistry::open(QString::fromLatin1(schema::kZorez));
}

// The four lines of the list and the bars each takes.
constexpr int kBars[] = {3, 5, 7, 9};

enum class Way { Split, Floppy, Program };

struct RestoreWay {
    const char* name;
    Way way;
};
const RestoreWay kWays[] = {{"Split", Way::Split}, {"Floppy", Way::Floppy}, {"Program", Way::Program}};

// The data folder of the restores: slot 1's list of four lines, the stock
// project named, the floppy programs doing their work; no program started.
class RestoreTransfers : public DadorTest {
protected:
    void SetUp() override
    {
        makeDataFolder();
        zorez()->exec(QStringLiteral("UPDATE T_工事 SET 工事名 = '在庫工事', 加工場コード = 2 WHERE 工事No = ?"),
                      {kNamed});
        auto list = DatabaseRegistry::open(kList);
        for (int i = 0; i < int(std::size(kBars)); ++i)
            list->exec(
                QStringLiteral("INSERT INTO 加工テーブル (行No, 追加No, 頁, 行, 太さ, 伸定尺, 本数, 伸総計, 伸切寸, "
                               "合計, 圧接, 予備2, 形状No) VALUES (?, 0, 1, ?, 13, 7.0, 1, ?, 1500, 2, 0, 1, 1)"),
                {i + 1, i + 1, kBars[i]});
        list.reset();
        runner.setInstalled(kStockProgram);
        // The floppy programs as the suite's own do their work.
        runner.setInstalled(kMirvel);
        runner.onRun(kMirvel, [](const ProcessStart&) {
            QString why;
            EXPECT_TRUE(shared::backup::packFloppyArchive(shared::backup::DriveMap::fromSettings(), &why))
                << why.toStdString();
        });
        runner.setInstalled(kRuvant);
        runner.onRun(kRuvant, [](const ProcessStart&) {
            QString why;
            EXPECT_TRUE(shared::backup::restoreFloppyArchive(&why)) << why.toStdString();
        });
    }

    void press(int vbKey) { ASSERT_TRUE(qmv::test::keyToFrontWindow(nav, vbKey)) << "no window has the keyboard"; }

    // Every line of the list, every column, as text.
    static QString listRows()
    {
        auto db = DatabaseRegistry::open(kList);
        QString out;
        QSqlQuery q = db->exec(QStringLiteral("SELECT * FROM 加工テーブル ORDER BY _rowid"));
        while (q.next()) {
            for (int i = 0; i < q.record().count(); ++i)
                out += q.record().fieldName(i) + u'='
                       + (q.value(i).isNull() ? QStringLiteral("∅") : q.value(i).toString()) + u'|';
            out += u'\n';
        }
        return out;
    }
    static int64_t transferred()
    {
        return DatabaseRegistry::open(kList)
            ->scalar(QStringLiteral("SELECT COUNT(*) FROM 加工テーブル WHERE 転日付 IS NOT NULL"))
            .toLongLong();
    }
    // The bars the stock was given: issued to the stock project, and gone
    // out of yard 5.
    static QString stock()
    {
        auto db = zorez();
        return QStringLiteral("T_出庫 %1 本 / T_トータル %2 本")
            .arg(db->scalar(QStringLiteral("SELECT IFNULL(SUM(本数), 0) FROM T_出庫 WHERE 工事No = ?"), {kNamed})
                     .toLongLong())
            .arg(db->scalar(QStringLiteral("SELECT IFNULL(SUM(総出庫本数), 0) FROM T_トータル WHERE 加工場コード = 5"))
                     .toLongLong());
    }

    // 一括転送 open through 在庫転送 of the start form, and back.
    void openTransfer()
    {
        ASSERT_EQ(current(), QStringLiteral("SUBMENU"));
        press(VbKey::F4);
        ASSERT_EQ(current(), QStringLiteral("TNSOMENU"));
        press(VbKey::F1);
        ASSERT_EQ(current(), QStringLiteral("TNSO"));
        qmv::test::waitActiveOnDesktop(nav.current());
    }
    void closeTransfer()
    {
        key(VbKey::Escape);
        ASSERT_EQ(current(), QStringLiteral("TNSOMENU"));
        key(VbKey::Escape);
        ASSERT_EQ(current(), QStringLiteral("SUBMENU"));
    }
    // The whole list posted to the named stock project, yard 5, through
    // 在庫転送 and 一括転送 of the start form, as the clerk types it.
    void transfer()
    {
        openTransfer();
        ASSERT_FALSE(HasFatalFailure());
        qmv::test::typeHeaderAndPost(nav, msgs, kNamed, true, QStringLiteral("5"));
        ASSERT_FALSE(HasFatalFailure());
        closeTransfer();
    }
    // What the transfer screen in front says of a restore ("" when its line
    // is hidden).
    QString restoredNote() const
    {
        const Form* screen = nav.current();
        const auto* note = screen ? screen->control<QLabel>(QStringLiteral("lblRestored")) : nullptr;
        EXPECT_NE(note, nullptr) << "no note on the screen in front";
        return note && !note->isHidden() ? note->text() : QString();
    }
    // Lines typed and transferred after the set was taken: rows 5 and 6.
    static void typeTwoLinesMore()
    {
        auto list = DatabaseRegistry::open(kList);
        for (int i : {5, 6})
            list->exec(
                QStringLiteral("INSERT INTO 加工テーブル (行No, 追加No, 頁, 行, 太さ, 伸定尺, 本数, 伸総計, 伸切寸, "
                               "合計, 圧接, 予備2, 形状No) VALUES (?, 0, 1, ?, 13, 7.0, 1, ?, 1500, 2, 0, 1, 1)"),
                {i, i, 2 * i});
    }
    static int64_t lines()
    {
        return DatabaseRegistry::open(kList)->scalar(QStringLiteral("SELECT COUNT(*) FROM 加工テーブル")).toLongLong();
    }
    static bool marked()
    {
        return QFileInfo::exists(DataRoot::resolve(QStringLiteral("\\QMV\\DATA\\GENBA001.restored")));
    }

    void openOptionMenu()
    {
        ASSERT_EQ(current(), QStringLiteral("SUBMENU"));
        key(VbKey::F10);
        ASSERT_EQ(current(), kOpt);
    }
    void backToStart()
    {
        ASSERT_EQ(current(), kOpt);
        key(VbKey::Escape);
        ASSERT_EQ(current(), QStringLiteral("SUBMENU"));
    }
    void pick(const QString& box, int slot)
    {
        setText(box, QString::number(slot));
        keyInto(box, VbKey::Return);
    }

    // Slot 1 backed up the way its restore takes it back.
    void backUp(Way way)
    {
        switch (way) {
        case Way::Split:
            // The option menu's backup, without the shop's backup program.
            openOptionMenu();
            key(VbKey::F4);
            ASSERT_EQ(current(), QStringLiteral("BACKUP2"));
            pick(QStringLiteral("txtKojNo"), 1);
            msgs.answer(Mb::Yes, QStringLiteral("[ GENBA001.MDB ]をバックアップします。"))
                .answer(Mb::OK, QStringLiteral("1個中1番目のメディア"))
                .answer(Mb::OK, QStringLiteral("バックアップできました。"))
                .answer(Mb::No, QStringLiteral("手書きzevデータ [ GENBA001.MDB ]をバックアップします。"));
            key(VbKey::F1);
            key(VbKey::Escape);
            backToStart();
            break;
        case Way::Floppy:
            // The floppy backup screen, which hands the floppy to Mirvel.
            openOptionMenu();
            nav.hide(kOpt);
            nav.show(QStringLiteral("BACKUP"));
            pick(QStringLiteral("txtKojNo"), 1);
            msgs.answer(Mb::Yes, QStringLiteral("[ GENBA001.MDB ]をバックアップします"));
            key(VbKey::F1);
            ASSERT_EQ(startsOf(kMirvel).size(), 1);
            key(VbKey::Escape);
            backToStart();
            break;
        case Way::Program:
            // The shop's backup program keeps a copy of the list file.
            ASSERT_TRUE(QDir().mkpath(QFileInfo(DataRoot::resolve(kProgramsCopy)).path()));
            copyDatabaseFile(DataRoot::resolve(kList), DataRoot::resolve(kProgramsCopy));
            // Its restore program puts that copy back in place of the list.
            runner.setInstalled(kTilmark);
            runner.onRun(kTilmark, [](const ProcessStart&) {
                const QString target = DataRoot::resolve(kList);
                const QString staged = target + QStringLiteral(".tilmark");
                QFile::remove(staged);
                ASSERT_TRUE(QFile::copy(DataRoot::resolve(kProgramsCopy), staged));
                ASSERT_TRUE(::rename(QFile::encodeName(staged).constData(), QFile::encodeName(target).constData())
                            == 0);
            });
            break;
        }
        ASSERT_EQ(msgs.pending(), 0);
    }

    // Slot 1 restored from its backup the way the option menu's F5 reaches,
    // the last box the restore shows answered and expected to say `said`
    // (after the restore's own words, when it has any), or, when `said` is
    // empty, to be the restore's own words alone.
    void restore(Way way, const QString& said)
    {
        openOptionMenu();
        const QString which = QStringLiteral("フロッピーからリストアする時は");
        switch (way) {
        case Way::Split: {
            msgs.answer(Mb::No, which);
            key(VbKey::F5);
            ASSERT_EQ(current(), QStringLiteral("RESTORE2"));
            pick(QStringLiteral("txtKojNof"), 1);
            pick(QStringLiteral("txtKojNot"), 1);
            msgs.answer(Mb::Yes, QStringLiteral("北棟を [ GENBA001.MDB ]にリストアします。"))
                .answer(Mb::OK, QStringLiteral("1番目を入れてください"))
                .answer(Mb::No, QStringLiteral("北棟手書きzev形状データを [ GENBA001.MDB ]にリストアします。"))
                .answer(Mb::OK, QStringLiteral("リストアを終了しました。"));
            key(VbKey::F1);
            ASSERT_EQ(msgs.pending(), 0);
            const QString last = msgs.texts().last();
            if (said.isEmpty())
                EXPECT_EQ(last, QStringLiteral("リストアを終了しました。"));
            else
                EXPECT_TRUE(last.startsWith(QStringLiteral("リストアを終了しました。\r\r")) && last.contains(said))
                    << last.toStdString();
            key(VbKey::Escape);
            break;
        }
        case Way::Floppy:
            msgs.answer(Mb::Yes, which);
            key(VbKey::F5);
            ASSERT_EQ(current(), QStringLiteral("RESTORE"));
            pick(QStringLiteral("txtKojNo"), 1);
            msgs.answer(Mb::Yes, QStringLiteral("[ GENBA001.MDB ] にリストアします"));
            if (!said.isEmpty())
                msgs.answer(Mb::OK, said);
            key(VbKey::F1);
            ASSERT_EQ(startsOf(kRuvant).size(), 1);
            key(VbKey::Escape);
            break;
        case Way::Program:
            msgs.answer(Mb::No, which);
            if (!said.isEmpty())
                msgs.answer(Mb::OK, QStringLiteral("工事[ 北棟 ]（GENBA001.MDB）\r　") + said);
            key(VbKey::F5);
            ASSERT_EQ(startsOf(kTilmark).size(), 1);
            break;
        }
        ASSERT_EQ(msgs.pending(), 0);
        EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
        backToStart();
    }
};

class RestoreAfterTransfer : public RestoreTransfers, public ::testing::WithParamInterface<RestoreWay> {
protected:
    void SetUp() override
    {
        RestoreTransfers::SetUp();
        start();
    }
};

TEST_P(RestoreAfterTransfer, TheRestoreSaysThatTheLinesTransferredSinceComeBackToBePostedTwice)
{
    const Way way = GetParam().way;
    backUp(way);
    ASSERT_FALSE(HasFatalFailure());
    const QString backedUp = listRows();
    const QString untouched = stock();

    transfer();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(transferred(), 4);
    const QString once = stock();
    ASSERT_NE(once, untouched);

    msgs.clear();
    restore(way, QStringLiteral("未転送に戻った行　4 行"));
    ASSERT_FALSE(HasFatalFailure());
    const QString box = msgs.texts().last();
    EXPECT_TRUE(box.contains(QStringLiteral("もう一度在庫転送すると、同じ鉄筋が在庫に二重に転送されます。")))
        << box.toStdString();
    // The list is the set's, untransferred; the stock keeps what was posted.
    EXPECT_EQ(listRows(), backedUp);
    EXPECT_EQ(transferred(), 0);
    EXPECT_EQ(stock(), once);

    // What the box warned of: the same bars posted a second time.
    transfer();
    ASSERT_FALSE(HasFatalFailure());
    const int bars = 3 + 5 + 7 + 9;
    EXPECT_EQ(once, QStringLiteral("T_出庫 %1 本 / T_トータル %1 本").arg(bars));
    EXPECT_EQ(stock(), QStringLiteral("T_出庫 %1 本 / T_トータル %1 本").arg(2 * bars));
}

TEST_P(RestoreAfterTransfer, WithNoTransferSinceTheBackupTheRestoreSaysNothingMore)
{
    const Way way = GetParam().way;
    // A transfer before the set is taken: its lines come back transferred.
    transfer();
    ASSERT_FALSE(HasFatalFailure());
    backUp(way);
    ASSERT_FALSE(HasFatalFailure());
    const QString backedUp = listRows();
    const QString posted = stock();

    msgs.clear();
    restore(way, QString());
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(listRows(), backedUp);
    EXPECT_EQ(transferred(), 4);
    EXPECT_EQ(stock(), posted);
}

INSTANTIATE_TEST_SUITE_P(Ways, RestoreAfterTransfer, ::testing::ValuesIn(kWays),
                         [](const ::testing::TestParamInfo<RestoreWay>& info) { return std::string(info.param.name); });

// Lines typed and transferred after the set was taken are not in it: the
// restore takes them out of the list while the stock keeps their bars. The
// box names the project, both counts and what to do; the transfer screen of
// the list says it as well, until the lines that came back are posted.
TEST_P(RestoreAfterTransfer, LinesTypedSinceAreSaidGoneAndTheTransferScreenSaysItUntilTheLinesArePosted)
{
    const Way way = GetParam().way;
    backUp(way);
    ASSERT_FALSE(HasFatalFailure());
    typeTwoLinesMore();
    transfer();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(transferred(), 6);
    const int bars = 3 + 5 + 7 + 9;
    const QString once = QStringLiteral("T_出庫 %1 本 / T_トータル %1 本").arg(bars + 10 + 12);
    ASSERT_EQ(stock(), once);

    msgs.clear();
    restore(way, QStringLiteral("未転送に戻った行　4 行"));
    ASSERT_FALSE(HasFatalFailure());
    const QString box = msgs.texts().last();
    for (const QString& said :
         {QStringLiteral("工事[ 北棟 ]（GENBA001.MDB）\r　未転送に戻った行　4 行\r　一覧から消えた転送済みの行　2 行"),
          QStringLiteral("消えた行を入力し直して在庫転送すると、同じ鉄筋が在庫に二重に転送されます。"),
          QStringLiteral("在庫管理メニューの出庫登録で、その本数をマイナスして下さい。")})
        EXPECT_TRUE(box.contains(said)) << box.toStdString();
    EXPECT_EQ(lines(), 4);
    EXPECT_EQ(transferred(), 0);
    EXPECT_EQ(stock(), once);
    EXPECT_TRUE(marked());

    // The transfer screen offers the four lines again, and says so.
    openTransfer();
    ASSERT_FALSE(HasFatalFailure());
    const QString note = restoredNote();
    EXPECT_TRUE(note.contains(QStringLiteral("リストアで未転送に戻った行が 4 行あります（この転送に 4 行）"))) << note.toStdString();
    EXPECT_TRUE(note.contains(QStringLiteral("マイナス"))) << note.toStdString();
    EXPECT_TRUE(note.contains(QStringLiteral("リストアで一覧から消えた転送済みの行が 2 行あります。"))) << note.toStdString();
    closeTransfer();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(marked());

    // Posted against the note: exactly the double it warned of, and the
    // note is over.
    openTransfer();
    ASSERT_FALSE(HasFatalFailure());
    qmv::test::typeHeaderAndPost(nav, msgs, kNamed, true, QStringLiteral("5"));
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(restoredNote(), QString());
    closeTransfer();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(stock(), QStringLiteral("T_出庫 %1 本 / T_トータル %1 本").arg(2 * bars + 10 + 12));
    EXPECT_FALSE(marked());
    openTransfer();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(restoredNote(), QString());
    closeTransfer();
}

// A restore killed anywhere in its commit, or once it is in place before
// its box came, or the floppy restore with Dador killed as Ruvant ends:
// the next start finishes it and says, once, what the restore brought back;
// the transfer screen says it until the lines are posted. Each program runs
// in a process of its own, as the clerk's runs do.
struct KillPoint {
    const char* name;
    Way way;
    const char* step; // the stop point the restoring Dador is killed at; none: as Ruvant ends
    enum class Then { Undone, Finished, SaidApart } then;
};
const KillPoint kKillPoints[] = {
    {"PartJoined", Way::Split, "part joined", KillPoint::Then::Undone},
    {"JournalWritten", Way::Split, "journal written", KillPoint::Then::Finished},
    {"DatabaseKept", Way::Split, "database kept", KillPoint::Then::Finished},
    {"DatabaseSwapped", Way::Split, "database swapped", KillPoint::Then::Finished},
    {"RegisterWritten", Way::Split, "register written", KillPoint::Then::Finished},
    {"RegisterCommitted", Way::Split, "register committed", KillPoint::Then::Finished},
    {"MarkWritten", Way::Split, "mark written", KillPoint::Then::Finished},
    {"OldPartsRemoved", Way::Split, "old parts removed", KillPoint::Then::Finished},
    {"RestoreInPlace", Way::Split, "restore in place", KillPoint::Then::SaidApart},
    {"FloppyJournalWritten", Way::Floppy, "journal written", KillPoint::Then::Finished},
    {"FloppyAsRuvantEnds", Way::Floppy, nullptr, KillPoint::Then::SaidApart},
};

class RestoreKilled : public RestoreTransfers, public ::testing::WithParamInterface<KillPoint> {
protected:
    // `run` in a child process as this Dador, its own run of the program:
    // it ends with 0 when every check in it passed.
    static qmv::test::ChildEnd inChild(const std::function<void()>& run, const char* what)
    {
        DatabaseRegistry::closeAll();
        const pid_t child = qmv::test::forkProgram();
        if (child == 0) {
            DatabaseRegistry::closeAll();
            run();
            _exit(::testing::Test::HasFailure() ? 1 : 0);
        }
        return qmv::test::waitForChild(child, what);
    }
    // The restore of slot 1 up to its last box, through the option menu.
    void restoreUpToItsWord(Way way)
    {
        openOptionMenu();
        ASSERT_FALSE(HasFatalFailure());
        const QString which = QStringLiteral("フロッピーからリストアする時は");
        if (way == Way::Split) {
            msgs.answer(Mb::No, which);
            key(VbKey::F5);
            ASSERT_EQ(current(), QStringLiteral("RESTORE2"));
            pick(QStringLiteral("txtKojNof"), 1);
            pick(QStringLiteral("txtKojNot"), 1);
            msgs.answer(Mb::Yes, QStringLiteral("北棟を [ GENBA001.MDB ]にリストアします。"))
                .answer(Mb::OK, QStringLiteral("1番目を入れてください"))
                .answer(Mb::No, QStringLiteral("北棟手書きzev形状データを [ GENBA001.MDB ]にリストアします。"));
        } else {
            msgs.answer(Mb::Yes, which);
            key(VbKey::F5);
            ASSERT_EQ(current(), QStringLiteral("RESTORE"));
            pick(QStringLiteral("txtKojNo"), 1);
            msgs.answer(Mb::Yes, QStringLiteral("[ GENBA001.MDB ] にリストアします"));
        }
        key(VbKey::F1);
    }
};

TEST_P(RestoreKilled, TheStartThatFinishesTheRestoreSaysItsWordOnceAndTheNextTransferIsWarned)
{
    QMV_SKIP_UNLESS_FORKABLE();
    const KillPoint& point = GetParam();
    // One run of Dador backs slot 1 up and then transfers its list.
    const qmv::test::ChildEnd first = inChild(
        [&] {
            start();
            backUp(point.way);
            ASSERT_FALSE(HasFatalFailure());
            transfer();
        },
        "the Dador that backs up and transfers");
    ASSERT_TRUE(first.exited(0)) << "code " << first.code();
    ASSERT_EQ(transferred(), 4);
    const QString once = stock();
    const int bars = 3 + 5 + 7 + 9;
    ASSERT_EQ(once, QStringLiteral("T_出庫 %1 本 / T_トータル %1 本").arg(bars));

    // The next one restores the set and is killed on the way.
    const qmv::test::ChildEnd killed = inChild(
        [&] {
            if (point.step) {
                const std::string step = point.step;
                shared::backup::setStopPoint([step](const char* at) {
                    if (step == at)
                        ::kill(::getpid(), SIGKILL);
                });
            } else {
                runner.onRun(kRuvant, [](const ProcessStart&) {
                    QString why;
                    shared::backup::restoreFloppyArchive(&why);
                    ::kill(::getpid(), SIGKILL);
                });
            }
            start();
            restoreUpToItsWord(point.way);
            _exit(5);
        },
        "the Dador that restores");
    ASSERT_TRUE(killed.killedBy(SIGKILL)) << "code " << killed.code();

    // The next start.
    DatabaseRegistry::closeAll();
    msgs.clear();
    const QString project = QStringLiteral("工事[ 北棟 ]（GENBA001.MDB）\r　未転送に戻った行　4 行");
    if (point.then == KillPoint::Then::Finished)
        msgs.answer(Mb::OK, QStringLiteral("前回のリストア（GENBA001.MDB）が途中で止まっていたので、最後まで済ませました。\r\r"));
    else if (point.then == KillPoint::Then::SaidApart)
        msgs.answer(Mb::OK, QStringLiteral("前回のリストア（GENBA001.MDB）は最後まで済みましたが、"
                                           "そのお知らせをする前にプログラムが止まりました。\r\r"));
    start();
    ASSERT_EQ(current(), QStringLiteral("SUBMENU"));
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
    const QStringList said = msgs.texts().filter(QStringLiteral("未転送に戻った行"));
    EXPECT_EQ(stock(), once);
    if (point.then == KillPoint::Then::Undone) {
        EXPECT_TRUE(said.isEmpty()) << said.join(u'\n').toStdString();
        EXPECT_EQ(transferred(), 4);
        EXPECT_FALSE(marked());
        openTransfer();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(restoredNote(), QString());
        closeTransfer();
        return;
    }
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(said[0].contains(project)) << said[0].toStdString();
    EXPECT_TRUE(said[0].contains(QStringLiteral("その本数をマイナスして下さい。"))) << said[0].toStdString();
    EXPECT_EQ(transferred(), 0);

    // The transfer screen says it, and what it warned of is what posts.
    openTransfer();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(restoredNote().contains(QStringLiteral("リストアで未転送に戻った行が 4 行あります（この転送に 4 行）")))
        << restoredNote().toStdString();
    qmv::test::typeHeaderAndPost(nav, msgs, kNamed, true, QStringLiteral("5"));
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(restoredNote(), QString());
    closeTransfer();
    EXPECT_EQ(stock(), QStringLiteral("T_出庫 %1 本 / T_トータル %1 本").arg(2 * bars));
    EXPECT_FALSE(marked());
    // Said once: nothing is left for another start to say.
    msgs.clear();
    EXPECT_TRUE(shared::recoverLeftovers().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Points, RestoreKilled, ::testing::ValuesIn(kKillPoints),
                         [](const ::testing::TestParamInfo<KillPoint>& info) { return std::string(info.param.name); });

} // namespace
} // namespace qmv::dador::test
