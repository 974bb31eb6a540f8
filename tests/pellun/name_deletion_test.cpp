// Deleting registered names over real project and take-off files: the
// release per member kind, the renumbering, and a failure that leaves both
// files as they were.

#include "pellun/engine/NameDeletion.h"
#include "platform/db/Database.h"
#include "shared/schema/Schema.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

namespace qmv::pellun::deletion {
namespace {

// Runs deleteNames and deleteAllNames on two real databases and checks by row counts what went,
// what lost its link and what stayed. A test seeds names with name(), list lines with lineOf() and
// take-off rows with takeOff(), deletes, then reads back through linked(), markOf() or plain SQL.
// The names and take-off rows live in hiroi and the list in genba, so one deletion has to keep two
// files in step. The failure tests break hiroi and expect genba untouched as well.
class NameDeletionTest : public qmv::test::RootTest {
protected:
    // Both files are opened by member initialisers, so after the RootTest base is built and before
    // the constructor body, which needs them open to create the tables.
    std::shared_ptr<Database> genba = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"), true);
    std::shared_ptr<Database> hiroi = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\HIROI001.mdb"), true);
    // Running count behind 行No. A deletion does not lower it, so lines added afterwards would not
    // follow on from the renumbered ones.
    int lines = 0;

    NameDeletionTest()
    {
        schema::createMissing(*genba, schema::genbaTables());
        schema::createMissing(*hiroi, schema::hiroiTables());
    }
    // The handles are dropped by hand because members are destroyed after the destructor body, so
    // they would still be open when closeAll runs.
    ~NameDeletionTest() override
    {
        genba.reset();
        hiroi.reset();
        DatabaseRegistry::closeAll();
    }
    // The kind goes to 部位番号 and the variant to 形状番号, the pair by which the deletion finds the
    // take-off table of a name. Name 5 is stored as "N5".
    void name(int32_t n, int kind, int variant = 0)
    {
        hiroi->exec(QStringLiteral("INSERT INTO 登録名 (登録AN, 登録名, 部位番号, 形状番号, 表示番号) VALUES (?, ?, ?, ?, 1)"),
                    {n, QStringLiteral("N%1").arg(n), kind, variant});
    }
    void lineOf(int32_t n)
    {
        ++lines;
        genba->exec(QStringLiteral("INSERT INTO 加工テーブル (行No, 頁, 行, 登録名, 太さ) VALUES (?, ?, ?, ?, 13)"),
                    {lines, (lines - 1) / 20 + 1, (lines - 1) % 20 + 1, n});
    }
    void takeOff(const QString& table, int32_t n, const QString& markColumn = QString(), const QString& mark = QString())
    {
        // Without a mark column just the link is stored. Table and column names cannot be bound as
        // parameters, so they are quoted into the text while the values are bound.
        if (markColumn.isEmpty())
            hiroi->exec(QStringLiteral("INSERT INTO %1 (登録AN) VALUES (?)").arg(Database::quote(table)), {n});
        else
            hiroi->exec(QStringLiteral("INSERT INTO %1 (登録AN, %2) VALUES (?, ?)")
                            .arg(Database::quote(table), Database::quote(markColumn)),
                        {n, mark});
    }
    int linked(const QString& table, int32_t n)
    {
        // A count of 0 means released, whether the row itself went or merely its link.
        return hiroi->scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE 登録AN = ?").arg(Database::quote(table)), {n})
            .toInt();
    }
    QString markOf(const QString& table, const QString& column, int rowid)
    {
        // Addressed by rowid because a released row can no longer be found by its name. The first
        // row put into an empty table has rowid 1.
        return hiroi->scalar(QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?")
                                 .arg(Database::quote(column), Database::quote(table)),
                             {rowid})
            .toString();
    }
    void addOptional(const QString& table)
    {
        // A name that is not among the take-off tables creates nothing and reports nothing, so it
        // must match the schema's spelling.
        for (const TableDef& t : schema::takeOffTables(true))
            if (t.name == table)
                hiroi->createTable(t);
    }
};

TEST_F(NameDeletionTest, EveryLinkedRowOfTheMemberTableIsReleasedAndOnlyAnExactMarkCleared)
{
    // Kind 3 chooses its table by variant, kinds 7 and 8 share 手摺, and 壁 has no mark column, hence
    // the empty string.
    const struct {
        int kind;
        int variant;
        const char* table;
        const char* mark;
    } cases[] = {
        {2, 0, "柱", "データ30"},       {3, 1, "壁構造", "データ44"}, {3, 2, "壁構造２", "データ44"},
        {4, 0, "スラブ", "データ99"},   {5, 0, "梁", "入力38"},       {6, 0, "階段２", "データ99"},
        {7, 0, "手摺", "データ40"},     {8, 0, "手摺", "データ40"},   {3, 0, "壁", ""},
    };
    int32_t n = 0;
    for (const auto& c : cases) {
        ++n;
        SCOPED_TRACE(c.table);
        const QString table = QString::fromUtf8(c.table);
        const QString mark = QString::fromUtf8(c.mark);
        name(n, c.kind, c.variant);
        // A neighbour of the same kind and variant, numbered 100 higher, shows that the release
        // goes by name and not by kind.
        name(100 + n, c.kind, c.variant);
        lineOf(n);
        const auto count = [&](const QString& value) {
            return mark.isEmpty() ? 0
                                  : hiroi->scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                                                      .arg(Database::quote(table), Database::quote(mark)),
                                                  {value})
                                        .toInt();
        };
        // Counted beforehand because tables are reused: when kind 8 starts, 手摺 already holds one
        // cleared and one kept mark from kind 7, so 2 of each are expected after it.
        const int clearedBefore = count(QStringLiteral(""));
        const int keptBefore = count(QStringLiteral("自動 手"));
        takeOff(table, n, mark, QStringLiteral("自動"));
        takeOff(table, n, mark, QStringLiteral("自動 手"));
        // The neighbour carries the exact mark too. If marks were cleared without regard to the
        // link, the cleared count would rise by 2 instead of 1.
        takeOff(table, 100 + n, mark, QStringLiteral("自動"));
        takeOff(QStringLiteral("スパイラル"), n);
        deleteNames(*genba, *hiroi, {n});
        EXPECT_EQ(linked(table, n), 0);
        EXPECT_EQ(linked(table, 100 + n), 1);
        EXPECT_EQ(linked(QStringLiteral("スパイラル"), n), 0);
        if (!mark.isEmpty()) {
            EXPECT_EQ(count(QStringLiteral("")), clearedBefore + 1);
            EXPECT_EQ(count(QStringLiteral("自動 手")), keptBefore + 1);
        }
        EXPECT_EQ(hiroi->scalar(QStringLiteral("SELECT COUNT(*) FROM 登録名 WHERE 登録AN = ?"), {n}).toInt(), 0);
    }
    // Each case added one line of its own name, and none of the nine may be left.
    EXPECT_EQ(genba->scalar(QStringLiteral("SELECT COUNT(*) FROM 加工テーブル")).toInt(), 0);
}

TEST_F(NameDeletionTest, FoundationLinkRowIsDeletedAndKindZeroTouchesNoTakeOffTable)
{
    // Kind 1 is matched by shape, not by name: the 基礎 rows all have 登録AN 0, and variant 3 meets
    // 基礎形状番号 3. Of the three rows exactly one goes, so the second row of shape 3 does not follow
    // the link row.
    name(5, 1, 3);
    hiroi->exec(QStringLiteral("INSERT INTO 基礎 (登録AN, 基礎形状番号, 入力NO, データ) VALUES (0, 3, 0, '5'), "
                               "(0, 3, 1, '5'), (0, 4, 0, '5')"));
    // Kind 0 has no member table, and its スパイラル row keeps the link that the other kinds lose.
    name(6, 0);
    takeOff(QStringLiteral("スパイラル"), 6);
    deleteNames(*genba, *hiroi, {5, 6});
    EXPECT_EQ(hiroi->scalar(QStringLiteral("SELECT COUNT(*) FROM 基礎")).toInt(), 2);
    EXPECT_EQ(linked(QStringLiteral("スパイラル"), 6), 1);
}

TEST_F(NameDeletionTest, WallAndSlabVariantsFollowTheTablesTheFileHas)
{
    addOptional(QStringLiteral("壁２"));
    addOptional(QStringLiteral("耐圧壁"));
    addOptional(QStringLiteral("変形スラブ"));
    addOptional(QStringLiteral("擁壁"));
    name(1, 3, 0);
    takeOff(QStringLiteral("壁"), 1);
    takeOff(QStringLiteral("壁２"), 1);
    // Two rows of one name in the same table, so a release that stopped at the first match would
    // leave a count of 1.
    takeOff(QStringLiteral("耐圧壁"), 1, QStringLiteral("データ48"), QStringLiteral("自動"));
    takeOff(QStringLiteral("耐圧壁"), 1, QStringLiteral("データ48"), QStringLiteral("自動"));
    takeOff(QStringLiteral("擁壁"), 1);
    name(2, 4);
    takeOff(QStringLiteral("変形スラブ"), 2, QStringLiteral("データ99"), QStringLiteral("自動"));
    deleteNames(*genba, *hiroi, {1, 2});
    EXPECT_EQ(linked(QStringLiteral("壁"), 1), 1);  // 壁２ is the wall table here
    EXPECT_EQ(linked(QStringLiteral("壁２"), 1), 0);
    EXPECT_EQ(linked(QStringLiteral("耐圧壁"), 1), 0);
    EXPECT_EQ(linked(QStringLiteral("擁壁"), 1), 0);
    EXPECT_EQ(linked(QStringLiteral("変形スラブ"), 2), 0);
}

TEST_F(NameDeletionTest, RemainingLinesAreRenumberedAcrossPages)
{
    name(1, 0);
    name(2, 0);
    for (int i = 0; i < 25; ++i)
        lineOf(i % 5 == 0 ? 1 : 2);
    deleteNames(*genba, *hiroi, {1});
    const auto rows = genba->rows(QStringLiteral("SELECT 行No, 頁, 行 FROM 加工テーブル ORDER BY 行No"));
    ASSERT_EQ(rows.size(), 20u);
    EXPECT_EQ(rows.back().value(QStringLiteral("行No")).toInt(), 20);
    EXPECT_EQ(rows.back().value(QStringLiteral("頁")).toInt(), 1);
    EXPECT_EQ(rows.back().value(QStringLiteral("行")).toInt(), 20);
}

TEST_F(NameDeletionTest, AMissingRequiredTableRefusesBeforeAnythingIsDeleted)
{
    name(1, 5);
    lineOf(1);
    // Kind 5 needs 梁. The refusal has its own exception type, apart from DbError, and must come
    // before the first delete, as both counts stay at 1.
    hiroi->dropTable(QStringLiteral("梁"));
    EXPECT_THROW(deleteNames(*genba, *hiroi, {1}), DeletionRefused);
    EXPECT_EQ(genba->scalar(QStringLiteral("SELECT COUNT(*) FROM 加工テーブル")).toInt(), 1);
    EXPECT_EQ(hiroi->scalar(QStringLiteral("SELECT COUNT(*) FROM 登録名")).toInt(), 1);
}

TEST_F(NameDeletionTest, AFailureLeavesBothFilesUnchanged)
{
    name(1, 2);
    lineOf(1);
    lineOf(1);
    takeOff(QStringLiteral("柱"), 1, QStringLiteral("データ30"), QStringLiteral("自動"));
    // The trigger lets the work before it happen and aborts once the name row is to go. Lines
    // deleted in genba and links released in hiroi must then both come back.
    hiroi->exec(QStringLiteral("CREATE TRIGGER fail_delete BEFORE DELETE ON 登録名 BEGIN SELECT RAISE(ABORT, 'locked'); END"));
    EXPECT_THROW(deleteNames(*genba, *hiroi, {1}), DbError);
    EXPECT_EQ(genba->scalar(QStringLiteral("SELECT COUNT(*) FROM 加工テーブル")).toInt(), 2);
    EXPECT_EQ(linked(QStringLiteral("柱"), 1), 1);
    EXPECT_EQ(markOf(QStringLiteral("柱"), QStringLiteral("データ30"), 1), QStringLiteral("自動"));
}

TEST_F(NameDeletionTest, DeleteAllEmptiesNamesAndListButKeepsTakeOffLinks)
{
    name(1, 2);
    lineOf(1);
    takeOff(QStringLiteral("柱"), 1);
    deleteAllNames(*genba, *hiroi);
    EXPECT_EQ(hiroi->scalar(QStringLiteral("SELECT COUNT(*) FROM 登録名")).toInt(), 0);
    EXPECT_EQ(genba->scalar(QStringLiteral("SELECT COUNT(*) FROM 加工テーブル")).toInt(), 0);
    // Unlike deleteNames, deleting everything does not visit the take-off tables, so the row stays
    // linked to a name that no longer exists.
    EXPECT_EQ(linked(QStringLiteral("柱"), 1), 1);
}

} // namespace
} // namespace qmv::pellun::deletion
