#include "shared/tally/SavedTallyTables.h"

#include "shared/schema/Schema.h"
#include "shared/tally/TallyFixture.h"

namespace qmv::test {
namespace {

using shared::tally::prepareSavedTallyTables;

class SavedTallyTablesTest : public TallyTest {
protected:
    bool hasIndex(const QString& name)
    {
        return genba->scalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ?"), {name}).isValid();
    }
    int changes() { return genba->scalar(QStringLiteral("SELECT total_changes()")).toInt(); }
};

TEST_F(SavedTallyTablesTest, FreshProjectGetsEveryTableWithItsKey)
{
    const auto r = prepareSavedTallyTables(*genba);
    EXPECT_TRUE(r.failed.isEmpty()) << r.failed.join(u'|').toStdString();
    for (const TableDef& def : schema::savedTallyTables()) {
        EXPECT_TRUE(genba->tableExists(def.name)) << def.name.toStdString();
        EXPECT_TRUE(hasIndex(def.name + QStringLiteral("_pkey"))) << def.name.toStdString();
    }
    // One column ＳＤ, full-width, in the list-tally table, and 13.0 m.
    EXPECT_TRUE(genba->columnExists(QStringLiteral("重量集計"), QStringLiteral("ＳＤ")));
    EXPECT_TRUE(genba->columnExists(QStringLiteral("重量集計"), QStringLiteral("13000mm重量")));
    // The key takes the row number: twelve rows of one tally are one each.
    for (int i = 0; i < 2; ++i)
        genba->exec(QStringLiteral("INSERT INTO 重量集計 (作成日, 作成時間, 列番号) VALUES ('20260101', '101010', ?)"), {i});
    EXPECT_THROW(genba->exec(QStringLiteral("INSERT INTO 重量集計 (作成日, 作成時間, 列番号) VALUES ('20260101', '101010', 1)")),
                 DbError);
}

TEST_F(SavedTallyTablesTest, OldLayoutGainsItsColumnsKeepsItsRowsAndASecondRunChangesNothing)
{
    genba->exec(QStringLiteral("CREATE TABLE 重量集計名称 (作成日 TEXT, 作成時間 TEXT, 重量集計名称 TEXT)"));
    genba->exec(QStringLiteral("INSERT INTO 重量集計名称 VALUES ('20250101', '090000', '前の集計')"));
    genba->exec(QStringLiteral("CREATE TABLE 階別重量集計 (階 INTEGER, 太さ INTEGER, ＳＤ INTEGER, メーカー INTEGER, 材質 INTEGER)"));
    auto r = prepareSavedTallyTables(*genba);
    EXPECT_TRUE(r.failed.isEmpty());
    EXPECT_TRUE(r.widened.contains(QStringLiteral("重量集計名称")));
    EXPECT_TRUE(r.widened.contains(QStringLiteral("階別重量集計")));
    EXPECT_EQ(genba->scalar(QStringLiteral("SELECT 重量集計名称 FROM 重量集計名称")).toString(), QStringLiteral("前の集計"));
    EXPECT_TRUE(genba->columnExists(QStringLiteral("重量集計名称"), QStringLiteral("定尺１３ｍ")));
    EXPECT_TRUE(genba->columnExists(QStringLiteral("階別重量集計"), QStringLiteral("作成時間")));

    const QStringList before = genba->tables();
    r = prepareSavedTallyTables(*genba);
    EXPECT_TRUE(r.failed.isEmpty()) << r.failed.join(u'|').toStdString();
    EXPECT_TRUE(r.created.isEmpty());
    EXPECT_TRUE(r.widened.isEmpty());
    EXPECT_EQ(genba->tables(), before);
}

TEST_F(SavedTallyTablesTest, EmptyListTableIsMadeAgainInTheCurrentLayout)
{
    genba->exec(QStringLiteral("CREATE TABLE 重量集計 (太さ INTEGER, SD INTEGER)"));
    const auto r = prepareSavedTallyTables(*genba);
    EXPECT_TRUE(r.created.contains(QStringLiteral("重量集計")));
    EXPECT_FALSE(genba->columnExists(QStringLiteral("重量集計"), QStringLiteral("SD"))
                 && !genba->columnExists(QStringLiteral("重量集計"), QStringLiteral("ＳＤ")));
    EXPECT_TRUE(genba->columnExists(QStringLiteral("重量集計"), QStringLiteral("列番号")));
}

TEST_F(SavedTallyTablesTest, AFailureLeavesThatTableWholeAndTheOthersDone)
{
    genba->exec(QStringLiteral("CREATE TABLE 階別重量集計 (階 INTEGER)"));
    const auto r = prepareSavedTallyTables(*genba, [](const QString& table) {
        if (table == QStringLiteral("階別重量集計"))
            throw DbError("interrupted");
    });
    ASSERT_EQ(r.failed.size(), 1);
    EXPECT_EQ(genba->columns(QStringLiteral("階別重量集計")), QStringList{QStringLiteral("階")});
    EXPECT_TRUE(genba->tableExists(QStringLiteral("部位別重量集計")));
    // The next start completes it.
    EXPECT_TRUE(prepareSavedTallyTables(*genba).failed.isEmpty());
    EXPECT_TRUE(genba->columnExists(QStringLiteral("階別重量集計"), QStringLiteral("特別階")));
}

} // namespace
} // namespace qmv::test
