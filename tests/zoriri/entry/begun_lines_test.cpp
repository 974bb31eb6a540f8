// The new lines an entry's opening began: judged by what they hold, kept
// with the list in the transaction that stores them, and cleared by the
// next opening once the program that began them has gone.

#include "shared/entry/BegunLines.h"

#include "platform/core/DataRoot.h"
#include "platform/db/Database.h"
#include "shared/Session.h"
#include "shared/list/ListRepository.h"
#include "shared/schema/Schema.h"
#include "support/KilledWrites.h"
#include "support/TestEnv.h"

#include <QDir>
#include <gtest/gtest.h>

#include <unistd.h>

namespace qmv::shared::entry {
namespace {

using shared::list::ListLine;

const QString kGenba = QStringLiteral("\\QMV\\DATA\\GENBA001.MDB");
const QString kFolder = QStringLiteral("\\QMV\\DATA\\GENBA001");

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

} // namespace
} // namespace qmv::shared::entry
