// The project database upgrade: the layout on an old list, and the row rules
// on a fixture list before and after.

#include "platform/db/Database.h"
#include "shared/ListPass.h"
#include "shared/schema/Schema.h"
#include "support/TestEnv.h"
#include "shared/list/LineDerived.h"
#include "zoriri/engine/GenbaUpgrade.h"

#include <QSqlQuery>

namespace qmv::zoriri {
namespace {

using V = GenbaUpgradeVariant;

// The upgrade as the menus run it, a pass over the list.
GenbaUpgradeResult upgrade(Database& db, const GenbaUpgradeInput& in)
{
    // The pass is local and is over before the caller sees the result, so the tests read the
    // database with no pass open on it.
    shared::ListPass pass(db);
    return Upgrade_GenbaDB(pass.writes(), in);
}

// Base of the upgrade tests: it opens project databases by file name and builds the upgrade's
// input. The tests of the layout make their own old tables by SQL, while those of the row rules
// start from current().
class GenbaUpgradeTest : public qmv::test::RootTest {
protected:
    std::shared_ptr<Database> open(const QString& name)
    {
        return DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\") + name, true);
    }
    // A database made from the current template.
    std::shared_ptr<Database> current()
    {
        // The name is fixed, so a second call within one test comes back to the same file with the
        // rows it already has.
        auto db = open(QStringLiteral("GENBA001.MDB"));
        schema::createMissing(*db, schema::genbaTables());
        return db;
    }
    // With both switches left at 0 the processing date is not copied, so tests about other rules
    // need not mention them.
    static GenbaUpgradeInput input(V v, int16_t shukkabi = 0, int16_t center = 0)
    {
        GenbaUpgradeInput in;
        in.variant = v;
        in.shukkabiMode = shukkabi;
        in.dadorCenterUmu = center;
        return in;
    }
};

// The page is (n - 1) / 20 + 1 and the row (n - 1) % 20 + 1. Row 40 gives 39 / 20 + 1 = 2 and 39 %
// 20 + 1 = 20; without the - 1 it would fall on page 3.
TEST(PageRowText, TwentyRowsAPage)
{
    EXPECT_EQ(shared::list::pageRowLabel(20, std::nullopt, false), QStringLiteral("1\r /\r20"));
    EXPECT_EQ(shared::list::pageRowLabel(21, std::nullopt, false), QStringLiteral("2\r /\r1"));
    EXPECT_EQ(shared::list::pageRowLabel(40, std::nullopt, false), QStringLiteral("2\r /\r20"));
    EXPECT_EQ(shared::list::pageRowLabel(1, std::nullopt, false), QStringLiteral("1\r /\r1"));
}

TEST_F(GenbaUpgradeTest, OldListGetsItsColumnsInOrderAndTheDateTable)
{
    auto db = open(QStringLiteral("GENBA002.MDB"));
    db->exec(QStringLiteral("CREATE TABLE 加工テーブル (行No INTEGER, 頁 INTEGER, 行 INTEGER, 頁行 TEXT, 形状No INTEGER, "
                            "太さ INTEGER, 本数 INTEGER, ヶ所 INTEGER, 圧接 INTEGER, 予備2 INTEGER, 予備7 TEXT, "
                            "加工機ID TEXT, ネジ数 INTEGER)"));
    // 頁, 行 and 圧接 are left Null. The page-row text expected below must therefore come from 行No,
    // and the 0 welds from the rule for Null.
    db->exec(QStringLiteral("INSERT INTO 加工テーブル (行No, 形状No, 本数, ヶ所) VALUES (1, 146, 5, 2)"));
    const GenbaUpgradeResult r = upgrade(*db, input(V::StartForm));
    // Every column is tested on its own: a list that has 加工機ID and ネジ数
    // (as one whose upgrade was cut short leaves it) still gets their partners.
    EXPECT_EQ(r.addedColumns,
              (QStringList{"加工機ファイル名", "DataNo", "名称Cd", "加工日", "加工時間", "H加工日", "H加工時間", "エフNo",
                           "送信No", "送信日付", "受信No", "受信日付", "受信工事番号", "受信工事名", "送信時行No", "SD",
                           "メーカー", "圧接太さ", "定着板数"}));
    EXPECT_TRUE(db->columnExists(QStringLiteral("加工テーブル"), QStringLiteral("加工機ファイル名")));
    EXPECT_TRUE(db->columnExists(QStringLiteral("加工テーブル"), QStringLiteral("定着板数")));
    EXPECT_TRUE(r.dateTableCreated);
    EXPECT_TRUE(db->tableExists(QStringLiteral("zev日付テーブル")));
    // Making the date table does not end the program in this variant; in the second menu's it
    // does.
    EXPECT_FALSE(r.endProgram);
    // The rules that can apply still did: the page-row text and the Null welds.
    EXPECT_TRUE(r.rowsUpdated);
    QSqlQuery q = db->exec(QStringLiteral("SELECT 頁行, 圧接, ネジ数, 定着板数 FROM 加工テーブル"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("1\r /\r1"));
    EXPECT_EQ(q.value(1).toInt(), 0);
    EXPECT_EQ(q.value(2).toInt(), 0);
    EXPECT_EQ(q.value(3).toInt(), 20);  // shape 146: two plates a bar, 5 bars at 2 places
}

TEST_F(GenbaUpgradeTest, ListWithoutAnyNewColumnGetsThemAll)
{
    auto db = open(QStringLiteral("GENBA003.MDB"));
    db->exec(QStringLiteral("CREATE TABLE 加工テーブル (行No INTEGER, 圧接 INTEGER)"));
    const GenbaUpgradeResult r = upgrade(*db, input(V::StartForm));
    EXPECT_EQ(r.addedColumns.mid(0, 2), (QStringList{"加工機ID", "加工機ファイル名"}));
    EXPECT_EQ(r.addedColumns.mid(r.addedColumns.size() - 2), (QStringList{"ネジ数", "定着板数"}));
    // The 19 columns of the test above and the two that its list already had, 加工機ID and ネジ数.
    EXPECT_EQ(r.addedColumns.size(), 21);
}

// Some columns are added in pairs, and a pair goes in whole or not at all. The first and the last
// pair are each cut short in turn, then completed by a second run.
TEST_F(GenbaUpgradeTest, LineInterruptedHalfWayIsAddedWholeNextTime)
{
    for (const auto& [first, second] : {std::pair{"加工機ID", "加工機ファイル名"}, std::pair{"ネジ数", "定着板数"}}) {
        SCOPED_TRACE(second);
        // The name's length keeps the two rounds in separate files: 8 characters give GENBA8.MDB
        // and 4 give GENBA4.MDB. In a shared file the second CREATE TABLE would fail.
        auto db = open(QStringLiteral("GENBA%1.MDB").arg(QString::fromUtf8(second).size()));
        db->exec(QStringLiteral("CREATE TABLE 加工テーブル (行No INTEGER, 頁 INTEGER, 行 INTEGER, 形状No INTEGER, 本数 INTEGER, "
                                "ヶ所 INTEGER, 圧接 INTEGER)"));
        db->exec(QStringLiteral("INSERT INTO 加工テーブル (行No, 形状No, 本数, ヶ所) VALUES (1, 146, 5, 2)"));
        GenbaUpgradeInput killed = input(V::StartForm);
        // Throws when the second column of the pair is reported, at which point the first is in
        // already, so there is something to undo.
        killed.afterColumnAdded = [&](const QString& column) {
            if (column == QString::fromUtf8(second))
                throw DbError("killed");
        };
        // The exception does not come out of the upgrade: it is caught inside and reported in
        // layoutErrors, and the result is returned as usual.
        const GenbaUpgradeResult cut = upgrade(*db, killed);
        EXPECT_FALSE(cut.layoutErrors.isEmpty());
        // The line is undone whole; the other lines are there.
        EXPECT_FALSE(db->columnExists(QStringLiteral("加工テーブル"), QString::fromUtf8(first)));
        EXPECT_FALSE(db->columnExists(QStringLiteral("加工テーブル"), QString::fromUtf8(second)));
        // DataNo comes after the first pair in the order of adding, so in that round its presence
        // shows that the check went on past the failed line.
        EXPECT_TRUE(db->columnExists(QStringLiteral("加工テーブル"), QStringLiteral("DataNo")));

        const GenbaUpgradeResult next = upgrade(*db, input(V::StartForm));
        // Exactly the two undone columns: what the cut run did add is found in place and not added
        // again.
        EXPECT_EQ(next.addedColumns, (QStringList{QString::fromUtf8(first), QString::fromUtf8(second)}));
        EXPECT_TRUE(next.layoutErrors.isEmpty());
        // 2 plates x 5 bars x 2 places, in both rounds, so the interruption leaves no trace in the
        // row.
        EXPECT_EQ(db->scalar(QStringLiteral("SELECT 定着板数 FROM 加工テーブル")).toInt(), 20);
    }
}

// After making the date table this variant asks for the program to end and leaves the rows alone.
// The next call finds the table there and goes on to the row rules, so it takes two runs to bring
// such a list up to date.
TEST_F(GenbaUpgradeTest, SecondMenuStopsAfterCreatingTheDateTable)
{
    auto db = current();
    db->dropTable(QStringLiteral("zev日付テーブル"));
    const GenbaUpgradeResult r = upgrade(*db, input(V::SecondMenu));
    EXPECT_TRUE(r.dateTableCreated);
    EXPECT_TRUE(r.endProgram);
    EXPECT_FALSE(r.rowsUpdated);
    const GenbaUpgradeResult again = upgrade(*db, input(V::SecondMenu));
    EXPECT_FALSE(again.endProgram);
    EXPECT_TRUE(again.rowsUpdated);
}

// Another program holds the file for writing while an old list is checked:
// the check stops at the first line it cannot add, nothing is taken for
// missing or said to be unmakeable, no rule runs, and the next calls, the
// file free, do it all (the first ending the program, as ever, once it has
// made the date table).
TEST_F(GenbaUpgradeTest, AFileAnotherProgramHoldsStopsTheCheckWhereItIs)
{
    auto db = open(QStringLiteral("GENBA004.MDB"));
    db->exec(QStringLiteral("CREATE TABLE 加工テーブル (行No INTEGER, 圧接 INTEGER, 頁行 TEXT)"));
    db->exec(QStringLiteral("INSERT INTO 加工テーブル (行No, 圧接) VALUES (1, 0)"));
    // With no waiting time a write against the other's lock fails at once instead of holding up
    // the test.
    db->exec(QStringLiteral("PRAGMA busy_timeout = 0"));
    {
        // A connection of its own on the same file: a lock does not stop the connection that holds
        // it.
        Database other(db->path(), QStringLiteral("other-program"));
        // Takes the write lock straight away, before any write. Reading stays possible, so the
        // upgrade can still look at the columns but cannot add one.
        other.exec(QStringLiteral("BEGIN IMMEDIATE"));
        const GenbaUpgradeResult r = upgrade(*db, input(V::SecondMenu));
        other.exec(QStringLiteral("ROLLBACK"));
        // A busy file has its own flag. The two error texts below stay empty, as nothing is wrong
        // with the list itself.
        EXPECT_TRUE(r.leftBusy);
        EXPECT_TRUE(r.addedColumns.isEmpty());
        EXPECT_TRUE(r.layoutErrors.isEmpty()) << r.layoutErrors.join(u'\n').toStdString();
        EXPECT_FALSE(r.dateTableCreated);
        EXPECT_TRUE(r.dateTableError.isEmpty()) << r.dateTableError.toStdString();
        EXPECT_FALSE(r.endProgram);
        EXPECT_FALSE(r.rowsUpdated);
        EXPECT_FALSE(db->tableExists(QStringLiteral("zev日付テーブル")));
        // Still Null, where the page-row rule would have written a text.
        EXPECT_TRUE(db->scalar(QStringLiteral("SELECT 頁行 FROM 加工テーブル")).isNull());
    }
    const GenbaUpgradeResult first = upgrade(*db, input(V::SecondMenu));
    EXPECT_FALSE(first.leftBusy);
    EXPECT_TRUE(first.dateTableCreated);
    EXPECT_TRUE(first.endProgram);
    const GenbaUpgradeResult next = upgrade(*db, input(V::SecondMenu));
    EXPECT_FALSE(next.leftBusy);
    EXPECT_TRUE(next.layoutErrors.isEmpty()) << next.layoutErrors.join(u'\n').toStdString();
    EXPECT_TRUE(next.rowsUpdated);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT 頁行 FROM 加工テーブル")).toString(), QStringLiteral("1\r /\r1"));
    // The connection comes from the registry, so the zero waiting time is not left on it.
    db->exec(QStringLiteral("PRAGMA busy_timeout = 5000"));
}

// An up-to-date layout does not skip the row rules: they run and report success even with no rows
// to change. The hand-written flag is then 0, not absent.
TEST_F(GenbaUpgradeTest, CurrentTemplateNeedsNothing)
{
    auto db = current();
    const GenbaUpgradeResult r = upgrade(*db, input(V::StartForm));
    EXPECT_TRUE(r.addedColumns.isEmpty());
    EXPECT_FALSE(r.dateTableCreated);
    EXPECT_TRUE(r.rowsUpdated);
    EXPECT_EQ(r.tegakiFlag, std::optional<int16_t>(0));
}

TEST_F(GenbaUpgradeTest, FileWithoutAProcessingListIsLeftAlone)
{
    auto db = open(QStringLiteral("GENBA004.MDB"));
    db->exec(QStringLiteral("CREATE TABLE その他 (x INTEGER)"));
    const GenbaUpgradeResult r = upgrade(*db, input(V::StartForm));
    EXPECT_FALSE(r.hasProcessingList);
    // Without the processing list the upgrade stops before the date table too, so a foreign file
    // gets nothing added.
    EXPECT_FALSE(db->tableExists(QStringLiteral("zev日付テーブル")));

    // A file of zero bytes stays one.
    env.writeFile(QStringLiteral("\\QMV\\DATA\\GENBA005.MDB"), QByteArray());
    auto empty = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA005.MDB"), false);
    for (V v : {V::StartForm, V::SecondMenu})
        EXPECT_FALSE(upgrade(*empty, input(v)).hasProcessingList);
    // SQLite takes a file of zero bytes as an empty database, and the first table made in it would
    // give it content. Still empty means that neither variant wrote anything.
    EXPECT_TRUE(env.readFile(QStringLiteral("\\QMV\\DATA\\GENBA005.MDB")).isEmpty());
}

// One row before and after the rules.
struct Row {
    // Also decides 頁 and 行, which insert() works out from it. The tests fill these fields by
    // position, so their order must stay as it is.
    int gyoNo;
    QVariant shape, size, yobi2, welds, threads, count, places, yobi7, kakoubi, pageRow;
};
struct Expected {
    // The plate count has no counterpart in Row: it is purely a result of the rules. An empty
    // QVariant here demands a Null in the database.
    QVariant yobi2, welds, threads, plates, kakoubi;
    QString pageRow;
};

// Puts rows into a current list and compares them after the upgrade. insert() leaves 定着板数 out, so
// it begins as Null and a number found there later was put in by the rules.
class RowRulesTest : public GenbaUpgradeTest {
protected:
    void insert(Database& db, const Row& r)
    {
        // Row 21 goes in as page 2, row 1, by the same arithmetic as the page-row text.
        db.exec(QStringLiteral("INSERT INTO 加工テーブル (行No, 頁, 行, 形状No, 太さ, 予備2, 圧接, ネジ数, 本数, ヶ所, 予備7, "
                               "加工日, 頁行) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {r.gyoNo, (r.gyoNo - 1) / 20 + 1, (r.gyoNo - 1) % 20 + 1, r.shape, r.size, r.yobi2, r.welds, r.threads,
                 r.count, r.places, r.yobi7, r.kakoubi, r.pageRow});
    }
    void expectRow(Database& db, int gyoNo, const Expected& e)
    {
        SCOPED_TRACE(gyoNo);
        QSqlQuery q = db.exec(QStringLiteral("SELECT 予備2, 圧接, ネジ数, 定着板数, 加工日, 頁行 FROM 加工テーブル WHERE 行No = ?"),
                              {gyoNo});
        ASSERT_TRUE(q.next());
        // Null equals Null alone, so a rule that should have turned Null into 0 cannot pass by
        // leaving it. Other values are compared as text, which lets an integer in the table match
        // an int in the expectation.
        auto same = [](const QVariant& got, const QVariant& want) {
            return want.isNull() ? got.isNull() : (!got.isNull() && got.toString() == want.toString());
        };
        EXPECT_TRUE(same(q.value(0), e.yobi2)) << "予備2 " << q.value(0).toString().toStdString();
        EXPECT_TRUE(same(q.value(1), e.welds)) << "圧接 " << q.value(1).toString().toStdString();
        EXPECT_TRUE(same(q.value(2), e.threads)) << "ネジ数 " << q.value(2).toString().toStdString();
        EXPECT_TRUE(same(q.value(3), e.plates)) << "定着板数 " << q.value(3).toString().toStdString();
        EXPECT_TRUE(same(q.value(4), e.kakoubi)) << "加工日 " << q.value(4).toString().toStdString();
        // Compared as plain text, so a Null here reads as "" and an expected "" accepts it.
        EXPECT_EQ(q.value(5).toString(), e.pageRow);
    }
    const QVariant N{};
};

TEST_F(RowRulesTest, ListWithThreadData)
{
    auto db = current();
    const QVariant N;
    // Differs on purpose from the text that row 4 would get, "1\r /\r4", so that writing it anew
    // would show.
    const QString kept = QStringLiteral("3\r /\r4済");
    const std::vector<std::pair<Row, Expected>> rows = {
        // Shape 139 makes the list one with thread data.
        {{1, 139, 13, N, 4, N, 2, 1, N, N, N}, {1, 0, 4, 0, N, "1\r /\r1"}},
        // Thread shape, no threads yet: the welds move over.
        {{2, 140, 13, 0, 3, N, 5, 2, N, N, N}, {1, 0, 3, 10, N, "1\r /\r2"}},
        // Thread shape with threads: both stay.
        {{3, 140, 13, 1, 3, 2, 5, 2, N, N, N}, {1, 3, 2, 10, N, "1\r /\r3"}},
        // Another shape: threads 0, welds stay; the page-row text is kept.
        {{4, 100, 13, 4, 3, 7, 5, 2, N, N, kept}, {4, 3, 0, 0, N, kept}},
        // Two anchor plates per bar.
        {{5, 146, 9, 3, 0, N, 5, 2, N, N, N}, {2, 0, 0, 20, N, "1\r /\r5"}},
        // Null counts make a Null plate count; Null welds become 0 first, and
        // then move over as the thread count.
        {{6, 138, 16, 2, N, N, N, 2, N, N, N}, {2, 0, 0, N, N, "1\r /\r6"}},
        // Null shape: no threads, no plates; Null size leaves the first rule's 1.
        {{20, N, N, N, 1, 5, 1, 1, N, N, N}, {1, 1, 0, 0, N, "1\r /\r20"}},
        // 太さ 13 with class 2 becomes 1.
        {{21, 100, 13, 2, 0, 0, 1, 1, N, N, N}, {1, 0, 0, 0, N, "2\r /\r1"}},
        {{40, 162, 22, 5, 6, 0, 1, 1, N, N, N}, {5, 0, 6, 0, N, "2\r /\r20"}},
    };
    // All rows go in before the one upgrade, because the rules depend on the list as a whole: the
    // shape 139 in row 1 lets the welds of row 2 move over, 3 welds becoming 3 threads.
    for (const auto& [r, e] : rows)
        insert(*db, r);
    const GenbaUpgradeResult result = upgrade(*db, input(V::StartForm));
    EXPECT_TRUE(result.rowsUpdated);
    for (const auto& [r, e] : rows)
        expectRow(*db, r.gyoNo, e);
    // A second run changes nothing more.
    upgrade(*db, input(V::StartForm));
    // The same expectations hold again. Row 1 now has 0 welds and 4 threads, and a shape that has
    // threads keeps them, so the move is not repeated.
    for (const auto& [r, e] : rows)
        expectRow(*db, r.gyoNo, e);
}

// Shape 140 alone does not make a list with thread data. Its 3 welds stay welds, unlike row 2 of
// the test above, and the 9 threads of the other row are cleared. The plates do not depend on
// this: 1 bar at 1 place still gives 1.
TEST_F(RowRulesTest, ListWithoutThreadDataZeroesEveryThreadCount)
{
    auto db = current();
    const QVariant N;
    insert(*db, {1, 140, 13, 1, 3, N, 1, 1, N, N, N});
    insert(*db, {2, 100, 13, 1, 3, 9, 1, 1, N, N, N});
    upgrade(*db, input(V::SecondMenu));
    expectRow(*db, 1, {1, 3, 0, 1, N, "1\r /\r1"});
    expectRow(*db, 2, {1, 3, 0, 0, N, "1\r /\r2"});
}

TEST_F(RowRulesTest, SecondMenuLeavesNullWeldsAndHandWrittenFlag)
{
    auto db = current();
    const QVariant N;
    insert(*db, {1, 0, 13, 1, N, N, 1, 1, N, N, N});
    // The second menu has to go first: the start form turns the Null welds into 0, after which the
    // difference could no longer be seen.
    const GenbaUpgradeResult second = upgrade(*db, input(V::SecondMenu));
    EXPECT_FALSE(second.tegakiFlag.has_value());
    expectRow(*db, 1, {1, N, 0, 0, N, "1\r /\r1"});
    const GenbaUpgradeResult start = upgrade(*db, input(V::StartForm));
    // The one row, of shape 0, makes the flag 1; the empty list of the template test gave 0.
    EXPECT_EQ(start.tegakiFlag, std::optional<int16_t>(1));
    expectRow(*db, 1, {1, 0, 0, 0, N, "1\r /\r1"});
}

// 予備7 is copied into 加工日 when the first switch is 2 and the second 0. With 2/1 the second switch
// prevents it, and with 0 or 1 in the first there is no copy either.
TEST_F(RowRulesTest, ProcessingDateFollowsTheSwitches)
{
    struct Case {
        int16_t shukkabi;
        int16_t center;
        bool copied;
    } cases[] = {{2, 0, true}, {2, 1, false}, {0, 0, false}, {1, 0, false}};
    const QVariant N;
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1/%2").arg(c.shukkabi).arg(c.center).toStdString());
        auto db = current();
        // Each round opens the same file, so the rows of the last one have to go; otherwise
        // expectRow could read an old row 1.
        db->exec(QStringLiteral("DELETE FROM 加工テーブル"));
        insert(*db, {1, 100, 13, 1, 0, 0, 1, 1, QStringLiteral("24/01/05"), QStringLiteral("old"), N});
        // An empty 予備7 does not wipe out a date already there, even in the round that copies.
        insert(*db, {2, 100, 13, 1, 0, 0, 1, 1, QStringLiteral(""), QStringLiteral("old"), N});
        upgrade(*db, input(V::StartForm, c.shukkabi, c.center));
        expectRow(*db, 1, {1, 0, 0, 0, c.copied ? QStringLiteral("24/01/05") : QStringLiteral("old"), "1\r /\r1"});
        expectRow(*db, 2, {1, 0, 0, 0, QStringLiteral("old"), "1\r /\r2"});
    }
}

// Here the layout is complete, so the lock is met at the row rules and not at the columns as in
// the busy test above. The failure comes back in rowsError, with no exception for the caller.
TEST_F(RowRulesTest, LockedDatabaseKeepsItsRows)
{
    auto db = current();
    const QVariant N;
    insert(*db, {1, 146, 13, N, 0, 0, 5, 2, N, N, N});
    // Another program holds the write lock.
    Database other(db->path(), QStringLiteral("other-program"));
    other.exec(QStringLiteral("PRAGMA busy_timeout = 0"));
    auto tx = other.transaction();
    db->exec(QStringLiteral("PRAGMA busy_timeout = 0"));
    const GenbaUpgradeResult r = upgrade(*db, input(V::SecondMenu));
    EXPECT_FALSE(r.rowsUpdated);
    EXPECT_FALSE(r.rowsError.isEmpty());
    // Gives the lock back before the row is read again.
    tx.rollback();
    // The row exactly as inserted. Had the rules run even in part, 予備2 or the page-row text would
    // be filled, or the plates would be 2 x 5 x 2 = 20.
    expectRow(*db, 1, {N, 0, 0, N, N, ""});
}

} // namespace
} // namespace qmv::zoriri
