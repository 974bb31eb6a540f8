/*
 * Checks the upgrade that adds missing columns to an existing processing list. Each test opens a
 * project database, gives it an old list, a full schema or no list at all, and compares the
 * columns reported as added with those present. The requested names are looked up in the current
 * schema, which supplies their types. Running the upgrade again is harmless because columns
 * already present are skipped.
 */
#include "shared/list/ListColumnsUpgrade.h"

#include "ListFixture.h"
#include "shared/list/ListLine.h"
#include "shared/schema/Schema.h"

#include <QSqlRecord>
#include <gtest/gtest.h>

using namespace qmv;
using namespace qmv::shared::list;

namespace {

// The fixture opens the database but creates no tables, so each test chooses its own starting
// state.
class ListColumnsUpgradeTest : public test::RootTest {
protected:
    std::shared_ptr<Database> db;
    void SetUp() override { db = DatabaseRegistry::open("\\QMV\\DATA\\GENBA009.MDB", true); }
    void TearDown() override { db.reset(); }

    // The processing list as it was before any column was added.
    void makeOldList()
    {
        TableDef def = schema::table(kListTable);
        // Everything from this column to the end counts as added later, so the old list depends on
        // the column order in the schema. A new column placed before it would become part of the
        // old list.
        const auto firstAdded = std::find_if(def.columns.begin(), def.columns.end(),
                                             [](const ColumnDef& c) { return c.name == "加工機ID"; });
        def.columns.erase(firstAdded, def.columns.end());
        db->createTable(def);
        db->exec("INSERT INTO 加工テーブル (行No, 名称) VALUES (1, ?)", {"FG1"});
    }
    QString declaredType(const QString& column)
    {
        // SQLite keeps the table's CREATE text in sqlite_master and extends it when a column is
        // added, so the declaration can be read back from there.
        QSqlQuery q = db->exec("SELECT sql FROM sqlite_master WHERE name = ?", {kListTable});
        q.next();
        const QString sql = q.value(0).toString();
        const int at = sql.indexOf(Database::quote(column) + " ");
        // The result runs from the quoted name to the first comma or closing parenthesis, and is
        // empty when the column is absent. A declaration containing either character would be cut
        // short.
        return at < 0 ? QString() : sql.mid(at).section(u',', 0, 0).section(u')', 0, 0);
    }
};

TEST_F(ListColumnsUpgradeTest, ColumnListsOfThePrograms)
{
    EXPECT_EQ(entryListColumns().size(), 42);
    EXPECT_EQ(entryListColumns().front(), "加工機ID");
    EXPECT_EQ(entryListColumns().back(), "行ステータス");
    EXPECT_FALSE(entryListColumns().contains("登録名形状別作業用"));
    for (const char* c : {"SD", "メーカー", "圧接太さ", "エフ印刷マーク", "送信No", "受信工事名", "送信時行No"})
        EXPECT_FALSE(pellunListColumns().contains(c)) << c;
    EXPECT_TRUE(pellunListColumns().contains("DataNo"));
    EXPECT_TRUE(pellunListColumns().contains("行ステータス"));
    EXPECT_TRUE(pellunListColumns().contains("切断"));
}

TEST_F(ListColumnsUpgradeTest, AddsTheMissingColumnsOnceWithTheCurrentTypes)
{
    makeOldList();
    // With one column already present, the upgrade must report one fewer than the list holds and
    // must not try to add DataNo twice.
    db->addColumn(kListTable, schema::column(schema::table(kListTable), "DataNo"));  // one already there

    const ListColumnsUpgradeResult first = addMissingListColumns(*db, entryListColumns());
    EXPECT_TRUE(first.hasList);
    EXPECT_EQ(first.added.size(), entryListColumns().size() - 1);
    EXPECT_FALSE(first.added.contains("DataNo"));
    for (const QString& c : entryListColumns())
        EXPECT_TRUE(db->columnExists(kListTable, c)) << c.toStdString();
    EXPECT_FALSE(db->columnExists(kListTable, "登録名形状別作業用"));
    const ColumnDef status = schema::column(schema::table(kListTable), "行ステータス");
    EXPECT_TRUE(declaredType("行ステータス").contains(Database::columnSql(status)));
    // The row inserted before the upgrade must survive it with its data.
    EXPECT_EQ(db->scalar("SELECT 名称 FROM 加工テーブル WHERE 行No = 1").toString(), "FG1");

    const ListColumnsUpgradeResult second = addMissingListColumns(*db, entryListColumns());
    EXPECT_TRUE(second.added.isEmpty());
    // This column is not in the entry list, so a caller that needs it appends it; only that one is
    // then added.
    const ListColumnsUpgradeResult tally =
        addMissingListColumns(*db, entryListColumns() + QStringList{"登録名形状別作業用"});
    EXPECT_EQ(tally.added, QStringList{"登録名形状別作業用"});
}

TEST_F(ListColumnsUpgradeTest, ANewProjectDatabaseNeedsNothing)
{
    schema::createMissing(*db, schema::genbaTables());
    EXPECT_TRUE(addMissingListColumns(*db, entryListColumns() + QStringList{"登録名形状別作業用"}).added.isEmpty());
}

TEST_F(ListColumnsUpgradeTest, ADatabaseWithoutTheListIsLeftAlone)
{
    const ListColumnsUpgradeResult r = addMissingListColumns(*db, entryListColumns());
    // hasList separates a missing table from a list that is already complete, since added is empty
    // in both cases.
    EXPECT_FALSE(r.hasList);
    EXPECT_TRUE(r.added.isEmpty());
    EXPECT_FALSE(db->tableExists(kListTable));
}

TEST_F(ListColumnsUpgradeTest, AnUnknownColumnChangesNothing)
{
    makeOldList();
    // The valid column comes first on purpose: adding columns one by one until the unknown name
    // failed would leave it behind. A failed call must leave the table as it was.
    EXPECT_THROW(addMissingListColumns(*db, {"加工機ID", "no such column"}), DbError);
    EXPECT_FALSE(db->columnExists(kListTable, "加工機ID"));
}

} // namespace
