// The repair of the processing list at load, over a real project file.

#include "pellun/engine/RepairPass.h"
#include "platform/db/Database.h"
#include "shared/schema/Schema.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

namespace qmv::pellun::repair {
namespace {

class RepairPassTest : public qmv::test::RootTest {
protected:
    // Opened once RootTest has been constructed and before this class's constructor body, which
    // then creates the tables in it.
    std::shared_ptr<Database> genba = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"), true);
    RepairPassTest() { schema::createMissing(*genba, schema::genbaTables()); }
    ~RepairPassTest() override
    {
        // The fixture's own handle goes before the registry closes its databases.
        genba.reset();
        DatabaseRegistry::closeAll();
    }
    // Inserts a row with only the given columns, so a test sees what the repair does with the ones
    // left out. Names, marks and values are gathered in the same loop and therefore stay in step.
    // The rowid returned is the key that value() reads by.
    qint64 line(const QVariantMap& values)
    {
        QStringList cols;
        QStringList marks;
        QVariantList params;
        for (auto it = values.begin(); it != values.end(); ++it) {
            cols << Database::quote(it.key());
            marks << QStringLiteral("?");
            params << it.value();
        }
        genba->exec(QStringLiteral("INSERT INTO 加工テーブル (%1) VALUES (%2)").arg(cols.join(','), marks.join(',')), params);
        return genba->lastInsertId();
    }
    // The repair as the load runs it, a pass over the list.
    bool repair()
    {
        // The pass lasts only for this call, so when the repair throws, the pass has ended before
        // the test looks at the rows.
        shared::ListPass pass(*genba);
        return repairList(pass.writes());
    }
    QVariant value(qint64 rowid, const QString& column)
    {
        return genba->scalar(QStringLiteral("SELECT %1 FROM 加工テーブル WHERE rowid = ?").arg(Database::quote(column)),
                             {rowid});
    }
};

TEST_F(RepairPassTest, EmptyListChangesNothing)
{
    EXPECT_FALSE(repair());
    EXPECT_EQ(genba->scalar(QStringLiteral("SELECT COUNT(*) FROM 加工テーブル")).toInt(), 0);
}

TEST_F(RepairPassTest, SteelClassFollowsTheRulesInOrderWithThreadAndSlitLast)
{
    // Later rules win over earlier ones. A stored 3 with diameter 9 gives 2, shape 140 turns that
    // into 4, and the vertical slit name into 5, even with a wide blank after it; the horizontal
    // one changes nothing. A stored 2 falls to 1 at diameter 13 but stays 2 when the diameter is
    // null.
    const struct {
        QVariant yobi2;
        QVariant futosa;
        QVariant shape;
        const char* name;
        int expected;
    } cases[] = {
        {3, 9, 1, "", 2},       {3, 9, 140, "", 4},     {3, 9, 140, "縦ｽﾘｯﾄ筋　", 5}, {2, 16, 1, "", 2},
        {2, 13, 1, "", 1},      {QVariant(), 13, 1, "", 1}, {0, 13, 1, "", 1},          {3, 13, 175, "", 3},
        {2, QVariant(), 1, "", 2}, {1, 13, 177, "", 4},  {3, 13, 164, "", 3},            {1, 13, 1, "横ｽﾘｯﾄ筋", 1},
    };
    int n = 0;
    std::vector<qint64> ids;
    // Braced lists are evaluated left to right, so ++n sets 行No before n is read for 行, and both
    // hold the same number.
    for (const auto& c : cases)
        ids.push_back(line({{QStringLiteral("行No"), ++n}, {QStringLiteral("頁"), 1}, {QStringLiteral("行"), n},
                            {QStringLiteral("予備2"), c.yobi2}, {QStringLiteral("太さ"), c.futosa},
                            {QStringLiteral("形状No"), c.shape}, {QStringLiteral("名称"), QString::fromUtf8(c.name)}}));
    // One pass over all the rows together, so each case must also come out right beside the
    // others.
    repair();
    for (size_t i = 0; i < ids.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(value(ids[i], QStringLiteral("予備2")).toInt(), cases[i].expected);
    }
}

TEST_F(RepairPassTest, FloorMemberLabelCodesDateAndHandWrittenFlag)
{
    // Has a cut length but neither floor nor part, so both are filled in, with 78 and 0. Its
    // transfer date adds 済 to the page and row label, and 予備7 replaces the processing date just as
    // it is written.
    const qint64 both = line({{QStringLiteral("行No"), 40}, {QStringLiteral("頁"), 2}, {QStringLiteral("行"), 20},
                              {QStringLiteral("伸切寸"), 1000}, {QStringLiteral("転日付"), QStringLiteral("2020/01/02")},
                              {QStringLiteral("予備7"), QStringLiteral("R2.1.5")}, {QStringLiteral("加工日"), QStringLiteral("x")}});
    // Has no cut length, so its floor stays null and its label is kept. Its empty 予備7 leaves the
    // processing date alone.
    const qint64 noCut = line({{QStringLiteral("行No"), 41}, {QStringLiteral("頁"), 3}, {QStringLiteral("行"), 1},
                               {QStringLiteral("部位"), 3}, {QStringLiteral("頁行"), QStringLiteral("keep")},
                               {QStringLiteral("予備7"), QStringLiteral("")}, {QStringLiteral("加工日"), QStringLiteral("y")}});
    // Already has a part, which must survive while the missing floor is filled in. Without a
    // transfer date its label ends at the row number.
    const qint64 first = line({{QStringLiteral("行No"), 1}, {QStringLiteral("頁"), 1}, {QStringLiteral("行"), 1},
                               {QStringLiteral("伸切寸"), 500}, {QStringLiteral("部位"), 2}, {QStringLiteral("形状No"), 0}});
    EXPECT_TRUE(repair());
    EXPECT_EQ(value(both, QStringLiteral("階")).toInt(), 78);
    EXPECT_EQ(value(both, QStringLiteral("部位")).toInt(), 0);
    EXPECT_EQ(value(both, QStringLiteral("部階名符")).toString(), QStringLiteral("・"));
    EXPECT_EQ(value(both, QStringLiteral("頁行")).toString(), QStringLiteral("2\r /\r20済"));
    EXPECT_EQ(value(both, QStringLiteral("加工日")).toString(), QStringLiteral("R2.1.5"));
    EXPECT_TRUE(value(noCut, QStringLiteral("階")).isNull());
    EXPECT_EQ(value(noCut, QStringLiteral("頁行")).toString(), QStringLiteral("keep"));
    EXPECT_EQ(value(noCut, QStringLiteral("加工日")).toString(), QStringLiteral("y"));
    EXPECT_EQ(value(first, QStringLiteral("階")).toInt(), 78);
    EXPECT_EQ(value(first, QStringLiteral("部位")).toInt(), 2);
    EXPECT_EQ(value(first, QStringLiteral("頁行")).toString(), QStringLiteral("1\r /\r1"));
    // The last line by page and row (行No 41) gets code 1, the first 41.
    EXPECT_EQ(value(noCut, QStringLiteral("形状Cd")).toInt(), 1);
    // The codes count down from the highest line number and not from the number of rows: 41 - 41 +
    // 1 = 1 and 41 - 1 + 1 = 41, with only three rows in the list.
    EXPECT_EQ(value(first, QStringLiteral("名称Cd")).toInt(), 41);

    // The first call returned true with a shape number of 0 in the list. With every shape number
    // null the answer is false.
    genba->exec(QStringLiteral("UPDATE 加工テーブル SET 形状No = NULL"));
    EXPECT_FALSE(repair());
}

TEST_F(RepairPassTest, SecondRunWritesNothingAndAFailureRollsBack)
{
    line({{QStringLiteral("行No"), 1}, {QStringLiteral("頁"), 1}, {QStringLiteral("行"), 1}, {QStringLiteral("伸切寸"), 500},
          {QStringLiteral("太さ"), 9}});
    repair();
    // Any update of a row now raises an error, so a repair that does not throw has written to no
    // row.
    genba->exec(QStringLiteral("CREATE TRIGGER count_writes AFTER UPDATE ON 加工テーブル BEGIN "
                               "SELECT RAISE(ABORT, 'written'); END"));
    EXPECT_NO_THROW(repair());

    genba->exec(QStringLiteral("DROP TRIGGER count_writes"));
    // Puts two columns out of order again: the floor is empty, and diameter 9 calls for class 2,
    // not 1.
    genba->exec(QStringLiteral("UPDATE 加工テーブル SET 階 = NULL, 予備2 = 1"));
    // Fails only the update of the class, so a floor written earlier in the same pass has to be
    // taken back with it.
    genba->exec(QStringLiteral("CREATE TRIGGER fail_class BEFORE UPDATE OF 予備2 ON 加工テーブル BEGIN "
                               "SELECT RAISE(ABORT, 'locked'); END"));
    EXPECT_THROW(repair(), DbError);
    // The list has a single row, and its floor is still null, so nothing of the failed pass was
    // kept.
    EXPECT_TRUE(genba->scalar(QStringLiteral("SELECT 階 FROM 加工テーブル")).isNull());
}

} // namespace
} // namespace qmv::pellun::repair
