// The new lines an entry's opening began: judged by what they hold, kept
// with the list in the transaction that stores them, and cleared by the
// next opening once the program that began them has gone.

#include "shared/entry/BegunLines.h"

#include "platform/core/DataRoot.h"
#include "platform/core/LockFiles.h"
#include "platform/core/SystemInfo.h"
#include "platform/db/Database.h"
#include "shared/OpeningLocks.h"
#include "shared/Session.h"
#include "shared/list/ListRepository.h"
#include "shared/schema/Schema.h"
#include "support/KilledWrites.h"
#include "support/Leftovers.h"
#include "support/OtherPidNamespace.h"
#include "support/TestEnv.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSysInfo>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace qmv::shared::entry {
namespace {

using shared::list::ListLine;

const QString kGenba = QStringLiteral("\\QMV\\DATA\\GENBA001.MDB");
const QString kFolder = QStringLiteral("\\QMV\\DATA\\GENBA001");

// Whether an entry has the list of the project folder open now, and the
// project folders whose list is, as the steps that would replace them find
// it: by holding them for a moment.
bool listInEntry(const QString& projectFolder)
{
    return !ReplacingHold::forList(projectFolder.section(u'\\', -1))->inEntry().isEmpty();
}
QStringList listsInEntry()
{
    return ReplacingHold::everyList()->inEntry();
}

ListLine whole()
{
    ListLine l;
    l.kirisun = 2000;
    l.honsu = 4;
    l.kasho = 2;
    l.goukei = 8;
    l.teijyakuHon = QStringLiteral("2/4.0");
    return l;
}

TEST(BegunLineEndTest, TheEntrysFiguresOrABlankLineMadeOnPurposeKeepALine)
{
    struct Case {
        const char* what;
        void (*change)(ListLine&);
        bool list, weight;  // passes the processing-list test, the weight entry's
    };
    const Case cases[] = {
        {"every figure", [](ListLine&) {}, true, true},
        {"no 定尺本", [](ListLine& l) { l.teijyakuHon.clear(); }, false, true},
        {"a 定尺本 of blanks", [](ListLine& l) { l.teijyakuHon = QStringLiteral("  "); }, false, true},
        {"a count of 0", [](ListLine& l) { l.honsu = 0; }, false, true},
        {"no places", [](ListLine& l) { l.kasho.reset(); }, false, true},
        {"no total", [](ListLine& l) { l.goukei.reset(); }, false, true},
        {"no cut length", [](ListLine& l) { l.kirisun.reset(); }, false, true},
        {"neither count nor cut length", [](ListLine& l) { l.kirisun.reset(); l.honsu.reset(); }, false, false},
        {"a cut length only", [](ListLine& l) { l = {}; l.kirisun = 1500; }, false, true},
        {"nothing", [](ListLine& l) { l = {}; }, false, false},
        {"nothing, left blank on purpose", [](ListLine& l) { l = {}; l.gyoStatus = QStringLiteral("N"); }, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ListLine l = whole();
        c.change(l);
        EXPECT_EQ(passesEndTest(EndTest::ProcessingList, l), c.list);
        EXPECT_EQ(passesEndTest(EndTest::WeightEntry, l), c.weight);
    }
}

class BegunLinesTest : public test::RootTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(DataRoot::makePath(kFolder));
        s.dbGenba = DatabaseRegistry::open(kGenba, true);
        schema::createMissing(*s.dbGenba, schema::genbaTables());
    }
    void TearDown() override
    {
        s.dbGenba.reset();
        DatabaseRegistry::closeAll();
    }
    // Stores a line as the grid does: the line and its record in one transaction.
    int64_t store(BegunLines& b, ListLine l, int gyoNo)
    {
        Transaction tx(*s.dbGenba);
        l.gyoNo = gyoNo;
        const int64_t id = shared::list::ListRepository(*s.dbGenba).insert(l);
        b.record(*s.dbGenba, id);
        tx.commit();
        b.stored(id);
        return id;
    }
    int recorded() const
    {
        return s.dbGenba->scalar(QStringLiteral("SELECT COUNT(*) FROM 入力中の新規行")).toInt();
    }
    QList<int> numbers() const
    {
        QList<int> out;
        for (const ListLine& l : shared::list::ListRepository(*s.dbGenba).lines())
            out << l.gyoNo;
        return out;
    }
    // In a child about to be killed: an opening of its own on the list,
    // never ended, so that its lock file stays as a killed program leaves it.
    static BegunLines& killedOpening()
    {
        DatabaseRegistry::closeAll();
        auto* c = new Session;
        c->dbGenba = DatabaseRegistry::open(kGenba);
        auto* b = new BegunLines(EndTest::ProcessingList, kProcessingListScreen);
        b->open(*c, kFolder);
        if (!b->recording())
            _exit(1);
        return *b;
    }
    QStringList locks() const
    {
        return QDir(DataRoot::resolve(kFolder)).entryList({QStringLiteral("*.lock")}, QDir::Files);
    }
    Session s;
};

TEST_F(BegunLinesTest, ALineStoredAgainIsNotedOnceAndLinesKeepTheirOrder)
{
    BegunLines b(EndTest::ProcessingList, kProcessingListScreen);
    b.open(s, kFolder);
    ASSERT_TRUE(b.recording());
    const int64_t first = store(b, {}, 1);
    b.stored(first);  // its edit written by a later move
    const int64_t second = store(b, whole(), 2);
    EXPECT_EQ(b.rows(), (QList<int64_t>{first, second}));
    EXPECT_TRUE(b.rows().contains(second));
    EXPECT_EQ(recorded(), 2);
    // Only the line without its figures fails.
    EXPECT_EQ(b.failing(*s.dbGenba), QList<int64_t>{first});
    b.settled(*s.dbGenba, {first}, false);
    EXPECT_EQ(b.rows(), QList<int64_t>{second});
    EXPECT_EQ(recorded(), 1);
    b.settled(*s.dbGenba, {}, true);
    EXPECT_TRUE(b.rows().isEmpty());
    EXPECT_EQ(recorded(), 0);
    EXPECT_TRUE(locks().isEmpty());
}

// A figure taken over from the line above counts once its check accepts it,
// whatever was refused over it meanwhile.
TEST_F(BegunLinesTest, AFigureTakenOverCountsOnlyOnceAccepted)
{
    BegunLines b(EndTest::ProcessingList, kProcessingListScreen);
    b.open(s, kFolder);
    b.newLineInHand();
    b.prefilled(0, QStringLiteral("ヶ所"));
    EXPECT_FALSE(b.passes(whole()));
    const int64_t id = store(b, whole(), 1);
    EXPECT_EQ(b.failing(*s.dbGenba), QList<int64_t>{id});
    b.accepted(id, QStringLiteral("ヶ所"));
    EXPECT_TRUE(b.failing(*s.dbGenba).isEmpty());
    // The weight entry's line: a count taken over is no count.
    BegunLines w(EndTest::WeightEntry, kWeightEntryScreen);
    ListLine count;
    count.honsu = 4;
    w.prefilled(0, QStringLiteral("本数"));
    EXPECT_FALSE(w.passes(count));
    w.accepted(0, QStringLiteral("本数"));
    EXPECT_TRUE(w.passes(count));
    w.newLineInHand();
    EXPECT_TRUE(w.passes(count));
}

// A program that stopped with lines begun: the next opening removes those
// that fail their own screen's test and keeps the others; an opening still
// running keeps all of its own.
TEST_F(BegunLinesTest, TheNextOpeningClearsOnlyWhatAStoppedProgramBegan)
{
    s.dbGenba->exec(QStringLiteral("INSERT INTO 加工テーブル (行No) VALUES (1)"));
    // An opening that goes on running throughout.
    BegunLines other(EndTest::ProcessingList, kProcessingListScreen);
    other.open(s, kFolder);
    const int64_t running = store(other, {}, 6);
    {
        // Openings whose programs stop with lines begun: their records stay
        // and their locks go, as a killed program leaves them.
        auto stopped = std::make_unique<BegunLines>(EndTest::ProcessingList, kProcessingListScreen);
        stopped->open(s, kFolder);
        store(*stopped, {}, 2);            // head only: goes
        store(*stopped, whole(), 3);       // stays
        auto weights = std::make_unique<BegunLines>(EndTest::WeightEntry, kWeightEntryScreen);
        weights->open(s, kFolder);
        ListLine cut;
        cut.kirisun = 1500;
        store(*weights, cut, 4);          // a cut length keeps a weight line
        store(*weights, {}, 5);            // goes
        // The programs stop: their locks go, their records stay.
        stopped.reset();
        weights.reset();
    }
    ASSERT_EQ(recorded(), 5);

    BegunLines next(EndTest::WeightEntry, kWeightEntryScreen);
    const auto removed = next.open(s, kFolder);
    ASSERT_EQ(removed.size(), 2u);
    // Lines 2 and 5 went; 6, the running opening's, moved up to 4.
    EXPECT_EQ(numbers(), (QList<int>{1, 2, 3, 4}));
    EXPECT_TRUE(shared::list::ListRepository(*s.dbGenba).byRowId(running).has_value());
    EXPECT_EQ(recorded(), 1);  // the running opening's line
    EXPECT_TRUE(next.rows().isEmpty());
}

// A program killed with a line begun (its lock left behind, naming a
// process that has ended): the next opening takes the lock over.
TEST_F(BegunLinesTest, AKilledProgramsLineIsClearedAndItsLockGoes)
{
    ASSERT_TRUE(qmv::test::runThenKilled([] {
        BegunLines& b = killedOpening();
        const auto db = DatabaseRegistry::open(kGenba);
        Transaction tx(*db);
        ListLine head;
        head.gyoNo = 1;
        head.bui = 3;
        b.record(*db, shared::list::ListRepository(*db).insert(head));
        tx.commit();
    }));
    ASSERT_EQ(locks().size(), 1);
    ASSERT_EQ(numbers(), QList<int>{1});

    BegunLines next(EndTest::ProcessingList, kProcessingListScreen);
    EXPECT_EQ(next.open(s, kFolder).size(), 1u);
    EXPECT_TRUE(numbers().isEmpty());
    EXPECT_EQ(recorded(), 0);
    EXPECT_EQ(locks().size(), 1);  // the new opening's own
}

// A program killed before it stored any line leaves its lock and no record
// naming it: the next opening takes that lock away too, but never the lock
// of an opening still running.
TEST_F(BegunLinesTest, TheLockOfAKilledOpeningWithoutLinesGoesAndARunningOnesStays)
{
    ASSERT_TRUE(qmv::test::runThenKilled([] {
        killedOpening();
    }));
    ASSERT_EQ(locks().size(), 1);

    BegunLines running(EndTest::ProcessingList, kProcessingListScreen);
    running.open(s, kFolder);
    ASSERT_TRUE(running.recording());
    const QStringList afterFirst = locks();
    EXPECT_EQ(afterFirst.size(), 1);  // the killed one's gone, this one's own

    BegunLines second(EndTest::WeightEntry, kWeightEntryScreen);
    second.open(s, kFolder);
    EXPECT_EQ(locks().size(), 2);
    EXPECT_TRUE(locks().contains(afterFirst.value(0)));
}

// A list whose folder takes no lock keeps no record: nothing is written
// that another opening could take for a stopped program's.
TEST_F(BegunLinesTest, WithoutItsLockAnOpeningKeepsNoRecord)
{
    BegunLines b(EndTest::ProcessingList, kProcessingListScreen);
    b.open(s, QStringLiteral("\\QMV\\DATA\\NOFOLDER\\GENBA001"));
    EXPECT_FALSE(b.recording());
    store(b, {}, 1);
    EXPECT_EQ(recorded(), 0);
    EXPECT_EQ(b.failing(*s.dbGenba).size(), 1);
}

// Another opening's begun lines, its program still running (here, or in
// another program that holds its lock): that opening's, never this one's to
// reopen; the lines of an opening that has gone are not.
TEST_F(BegunLinesTest, TheLinesOfAnOpeningStillRunningAreKnownAsItsOwn)
{
    BegunLines here(EndTest::ProcessingList, kProcessingListScreen);
    here.open(s, kFolder);
    const int64_t ofHere = store(here, {}, 1);
    int64_t ofAStopped = 0;
    {
        BegunLines stopped(EndTest::ProcessingList, kProcessingListScreen);
        stopped.open(s, kFolder);
        ofAStopped = store(stopped, whole(), 2);
        stopped.letGo();
    }
    // The weight entry of another program, as its lock and record stand.
    const QString elsewhere = QStringLiteral("0123456789abcdef0123456789ABCDEF");
    const int64_t ofElsewhere = shared::list::ListRepository(*s.dbGenba).insert([] {
        ListLine l;
        l.gyoNo = 3;
        l.futosa = 13;
        return l;
    }());
    s.dbGenba->exec(QStringLiteral("INSERT INTO 入力中の新規行 (行ID, 入力ID, 画面, 未確定) VALUES (?, ?, 'JR', '')"),
                    {QVariant::fromValue<qlonglong>(ofElsewhere), elsewhere});
    const qmv::test::LockHeldElsewhere held(DataRoot::resolve(kFolder) + QStringLiteral("/NewLines") + elsewhere
                                            + QStringLiteral(".lock"));

    BegunLines next(EndTest::ProcessingList, kProcessingListScreen);
    EXPECT_TRUE(next.open(s, kFolder).empty());
    EXPECT_TRUE(next.begunElsewhere(ofHere));
    EXPECT_TRUE(next.begunElsewhere(ofElsewhere));
    EXPECT_FALSE(next.begunElsewhere(ofAStopped));
    EXPECT_FALSE(next.begunElsewhere(store(next, {}, 4)));
    EXPECT_EQ(numbers(), (QList<int>{1, 2, 3, 4}));
}

// An opening of another user's (its lock made under a strict umask: only
// its owner may open it) has a half line in the list, and a program of a
// container on this machine (a pid namespace of its own, another user)
// opens the list: it cannot open that lock, and its /proc/locks shows no
// lock of a program outside, so nobody there can say that the opening has
// gone. The lock counts as held: the half line, its record and the lock
// stay.
TEST_F(BegunLinesTest, AHalfLineStaysWhereNobodyCanJudgeItsOpeningsLock)
{
    // The other user's entry, in a program of its own that goes on typing.
    test::Pipe said, release;
    const pid_t typing = test::forkQuietly(test::ChildWork::FilesOnly);
    if (typing == 0) {
        said.closeRead();
        release.closeWrite();
        DatabaseRegistry::closeAll();
        Session theirs;
        theirs.dbGenba = DatabaseRegistry::open(kGenba);
        BegunLines opening(EndTest::ProcessingList, kProcessingListScreen);
        opening.open(theirs, kFolder);
        if (!opening.recording())
            _exit(1);
        ListLine half;
        half.futosa = 13;
        half.kirisun = 2000;
        {
            Transaction tx(*theirs.dbGenba);
            half.gyoNo = 1;
            opening.record(*theirs.dbGenba, shared::list::ListRepository(*theirs.dbGenba).insert(half));
            tx.commit();
        }
        const char c = 'o';
        if (::write(said.write, &c, 1) != 1)
            _exit(1);
        char r;
        while (::read(release.read, &r, 1) > 0) {
        }
        _exit(0);
    }
    said.closeWrite();
    release.closeRead();
    char c = 0;
    ASSERT_TRUE(test::readFromChild(said.read, c, "the other user's entry"));
    const auto ended = qScopeGuard([&] {
        release.closeWrite();
        test::waitForChild(typing, "the other user's entry");
    });
    const int64_t id = s.dbGenba->scalar(QStringLiteral("SELECT 行ID FROM 入力中の新規行")).toLongLong();
    ASSERT_EQ(locks().size(), 1);
    const QString lock = DataRoot::resolve(kFolder) + u'/' + locks().front();
    ASSERT_TRUE(QFile::setPermissions(lock, QFile::ReadOwner | QFile::WriteOwner));
    {
        QFile f(lock);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
    }
    // All else of the data folder open to the other user, as a shared one is.
    const auto openToAll = [](const QString& path) {
        return ::chmod(QFile::encodeName(path).constData(), QFileInfo(path).isDir() ? 0777 : 0666) == 0;
    };
    ASSERT_TRUE(openToAll(env.root()));
    QDirIterator all(env.root(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                     QDirIterator::Subdirectories);
    while (all.hasNext()) {
        const QString path = all.next();
        if (path != lock) {
            ASSERT_TRUE(openToAll(path)) << path.toStdString();
        }
    }
    const test::OtherPidNamespaceRun run = test::runInAnotherPidNamespace([&] {
        DatabaseRegistry::closeAll();
        Session there;
        there.dbGenba = DatabaseRegistry::open(kGenba);
        BegunLines next(EndTest::ProcessingList, kProcessingListScreen);
        EXPECT_TRUE(next.open(there, kFolder).empty());
        EXPECT_TRUE(next.begunElsewhere(id));
        next.letGo();
        return ::testing::Test::HasFailure() ? 1 : 0;
    });
    if (!run.made)
        GTEST_SKIP() << run.why;
    EXPECT_TRUE(run.end.exited(0)) << run.end.code();
    EXPECT_EQ(numbers(), (QList<int>{1}));
    EXPECT_EQ(recorded(), 1);
    EXPECT_TRUE(QFileInfo::exists(lock));
}

// A record damaged or edited by hand: rows whose opening id is no opening's
// (a path out of the data folder, another folder, nothing, a near miss) are
// passed over: the list opens, their lines stay whatever they lack, and the
// rows go from the record.
TEST_F(BegunLinesTest, ARecordRowThatNamesNoOpeningIsPassedOverAndItsLineStays)
{
    {
        BegunLines made(EndTest::ProcessingList, kProcessingListScreen);
        made.open(s, kFolder);  // the table made
    }
    const QStringList ids = {QStringLiteral("..\\..\\..\\..\\x"), QStringLiteral("/etc/passwd"),
                             QStringLiteral("..\\GENBA002\\NewLinesX"), QString(),
                             QStringLiteral("0123456789abcdef0123456789abcde"), QStringLiteral("0123456789abcdef0123456789abcdefg")};
    for (int i = 0; i < ids.size(); ++i) {
        ListLine head;
        head.gyoNo = i + 1;
        head.bui = 3;
        const int64_t row = shared::list::ListRepository(*s.dbGenba).insert(head);
        s.dbGenba->exec(QStringLiteral("INSERT INTO 入力中の新規行 (行ID, 入力ID, 画面, 未確定) VALUES (?, ?, 'DADOR', '')"),
                        {QVariant::fromValue<qlonglong>(row), ids[i]});
    }
    BegunLines next(EndTest::ProcessingList, kProcessingListScreen);
    EXPECT_TRUE(next.open(s, kFolder).empty());
    EXPECT_TRUE(next.recording());
    EXPECT_EQ(numbers().size(), ids.size());
    EXPECT_EQ(recorded(), 0);
    EXPECT_EQ(locks().size(), 1);  // its own
}

// A program killed while it took its opening's lock leaves the temporary
// name it wrote the lock's lines under: the next opening removes those of
// programs that have gone, and leaves those of a program still running and
// those that name a holder on another machine.
TEST_F(BegunLinesTest, TheTemporaryNamesOfOpeningsStoppedWhileTakingTheirLockGo)
{
    const qint64 ended = qmv::test::endedProcessId();
    const QByteArray here = QByteArray::number(ended) + "\nzoriri\n" + QSysInfo::machineHostName().toUtf8() + '\n'
                            + QSysInfo::machineUniqueId() + '\n' + QSysInfo::bootUniqueId() + '\n';
    const QByteArray clone = QByteArray::number(ended) + "\nzoriri\nanother-" + QSysInfo::machineHostName().toUtf8()
                             + '\n' + QSysInfo::machineUniqueId() + "\nanother-boot\n";
    const QString hex = QStringLiteral("0123456789abcdef0123456789abcdef");
    auto temp = [&](qint64 pid, const char* tail) {
        return kFolder + QStringLiteral("\\NewLines") + hex + QStringLiteral(".lock.~tmp-%1-%2").arg(pid).arg(QLatin1String(tail));
    };
    const struct {
        const char* what;
        QString name;
        QByteArray bytes;
        bool goes;
    } cases[] = {
        {"killed before it wrote a line", temp(ended, "0badf00d"), {}, true},
        {"killed before it linked its lines", temp(ended, "00c0ffee"), here, true},
        {"a program taking its lock now", temp(::getpid(), "00000001"), {}, false},
        {"a holder on a machine cloned from this one", temp(ended, "00000002"), clone, false},
    };
    for (const auto& c : cases)
        env.writeFile(c.name, c.bytes);
    BegunLines next(EndTest::ProcessingList, kProcessingListScreen);
    next.open(s, kFolder);
    ASSERT_TRUE(next.recording());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DataRoot::exists(c.name), !c.goes);
    }
}

// What the steps that would replace or empty a list read: whether an
// opening holds it now, in this program or another one, or made its lock a
// moment ago; a lock whose holder has gone is taken away instead.
TEST_F(BegunLinesTest, AListIsInAnEntryWhileAnOpeningHoldsItsLock)
{
    EXPECT_FALSE(listInEntry(kFolder));
    EXPECT_FALSE(listInEntry(QStringLiteral("\\QMV\\DATA\\GENBA009")));
    EXPECT_TRUE(listsInEntry().isEmpty());
    {
        BegunLines here(EndTest::ProcessingList, kProcessingListScreen);
        here.open(s, kFolder);
        EXPECT_TRUE(listInEntry(kFolder));
        EXPECT_EQ(listsInEntry(), QStringList{QStringLiteral("GENBA001")});
    }
    EXPECT_FALSE(listInEntry(kFolder));
    // Held by another program.
    const QString held = DataRoot::resolve(kFolder) + QStringLiteral("/NewLines0123456789abcdef0123456789abcdef.lock");
    {
        const qmv::test::LockHeldElsewhere other(held);
        EXPECT_TRUE(listInEntry(kFolder));
    }
    // Left by a program that was killed: taken away.
    qmv::test::leaveLockOfAKilledProgram(held);
    EXPECT_FALSE(listInEntry(kFolder));
    EXPECT_TRUE(locks().isEmpty());
    // Made a moment ago and not written yet, by a clock that stands still.
    SystemInfo::setFixedNow(QDateTime::currentDateTime());
    const auto unpin = qScopeGuard([] { SystemInfo::setFixedNow(QDateTime()); });
    qmv::test::leaveEmptyLock(held, 0);
    EXPECT_TRUE(listInEntry(kFolder));
    qmv::test::leaveEmptyLock(held, 3600);
    EXPECT_FALSE(listInEntry(kFolder));
    // Not an opening's lock.
    env.writeFile(kFolder + QStringLiteral("\\steel.ini.lock"), "1\n");
    EXPECT_FALSE(listInEntry(kFolder));
}

TEST(ListInEntryMessage, NamesEachProjectAndSaysTheEntryMustEndFirst)
{
    EXPECT_EQ(listInEntryMessage({projectInEntryLabel(QStringLiteral("駅前ビル"), QStringLiteral("GENBA012.MDB"))},
                                 QStringLiteral("リストア")),
              QStringLiteral("工事[ 駅前ビル ]（GENBA012.MDB） は、いま入力中です。\r入力を終了してから、もう一度リストアして下さい。"));
    EXPECT_EQ(listInEntryMessage({projectInEntryLabel(QStringLiteral("駅前ビル"), QStringLiteral("GENBA012.MDB")),
                                  projectInEntryLabel(QString(), QStringLiteral("GENBA005.MDB"))},
                                 QStringLiteral("ごわさん")),
              QStringLiteral("次の工事は、いま入力中です。\r工事[ 駅前ビル ]（GENBA012.MDB）\r工事[ GENBA005.MDB ]\r"
                             "入力を終了してから、もう一度ごわさんして下さい。"));
}

} // namespace
} // namespace qmv::shared::entry
