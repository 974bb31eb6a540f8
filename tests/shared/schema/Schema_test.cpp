/*
 * Builds the databases from the shared table definitions and checks what comes out. Each table
 * list goes through createMissing into a file opened by DatabaseRegistry, and the tables are then
 * read back from that database. The other tests stay in memory: they look definitions up with
 * table() and column() and compare types, sizes, key columns and flags. The expected names are
 * written out in Japanese, so a change between half-width and full-width characters fails them as
 * well.
 */
#include "shared/schema/Schema.h"

#include "support/TestEnv.h"

#include <QSet>

#include <algorithm>

#include <gtest/gtest.h>

namespace qmv::schema {
namespace {

using test::RootTest;

struct FileTables {
    // Holds the function and not its result, so a list is built only when the test reaches that
    // file.
    const char* file;
    std::vector<TableDef> (*tables)();
};

const FileTables kFiles[] = {
    {kTorvel, torvelTables},         {kGenbaTemplate, genbaTables}, {kKyaku, kyakuTables},
    {kHiroiTemplate, hiroiTables},   {kTeijyaku, teijyakuTables},   {kZorez, zorezTables},
    {kZorezKanri, zorezKanriTables},
};

class SchemaTest : public RootTest {};

TEST_F(SchemaTest, EveryTableListCreatesCleanlyAndTwiceChangesNothing)
{
    for (const FileTables& f : kFiles) {
        SCOPED_TRACE(f.file);
        auto db = DatabaseRegistry::open(QString::fromUtf8(f.file), true);
        const std::vector<TableDef> tables = f.tables();
        // With an empty list the loops below would pass without checking anything.
        ASSERT_FALSE(tables.empty());
        createMissing(*db, tables);
        // The SQL of the whole schema joined into one string is the snapshot. A second
        // createMissing that added or altered a table would change it.
        const QString before =
            db->rows("SELECT group_concat(sql, ';') AS s FROM sqlite_master").front().value("s").toString();
        createMissing(*db, tables);
        EXPECT_EQ(db->rows("SELECT group_concat(sql, ';') AS s FROM sqlite_master").front().value("s").toString(),
                  before);

        // The set starts afresh for each file: a name may not come twice in one list, but two
        // files may both hold it, as T_取引先 does.
        QSet<QString> names;
        for (const TableDef& t : tables) {
            SCOPED_TRACE(t.name.toStdString());
            EXPECT_FALSE(names.contains(t.name));
            names.insert(t.name);
            EXPECT_TRUE(db->tableExists(t.name));
            QStringList expected;
            // The surrogate key comes before the declared columns, and the comparison below is of
            // ordered lists, so its place matters too.
            if (t.surrogateRowId)
                expected << "_rowid";
            for (const ColumnDef& c : t.columns)
                expected << c.name;
            EXPECT_EQ(db->columns(t.name), expected);
        }
    }
}

TEST_F(SchemaTest, CreateMissingLeavesExistingTablesAlone)
{
    auto db = DatabaseRegistry::open(kKyaku, true);
    // Made by hand with a single column, so any attempt to rebuild or complete the table would
    // show as extra columns.
    db->exec("CREATE TABLE T_取引先 (会社コード INTEGER)");
    createMissing(*db, kyakuTables());
    EXPECT_EQ(db->columns("T_取引先"), QStringList({"会社コード"}));
}

TEST_F(SchemaTest, TableLookupFindsEveryDatabasesTables)
{
    EXPECT_EQ(table("工事テーブル").primaryKey, QStringList({"番号"}));
    EXPECT_EQ(table("T_工事").name, "T_工事");
    EXPECT_EQ(table("鉄筋基本値").columns.size(), static_cast<size_t>(kBasicValueFields));
    EXPECT_THROW(table("工事テーブル2"), DbError);
    EXPECT_THROW(table("t_sd"), DbError);  // exact names only
    EXPECT_EQ(column(table("T_取引先"), "会社名").type, ColType::Text);
    // 会社 is only the beginning of 会社名: a lookup must match the whole name, and one that finds
    // nothing throws.
    EXPECT_THROW(column(table("T_取引先"), "会社"), DbError);

    // A table kept in two files has one definition.
    auto inTorvel = torvelTables();
    // The list is kept in a variable because torvelTables() returns a new vector at each call;
    // begin() and end() have to come from the same one.
    const auto copy = std::find_if(inTorvel.begin(), inTorvel.end(),
                                   [](const TableDef& t) { return t.name == "T_取引先"; });
    ASSERT_NE(copy, inTorvel.end());
    // Takes T_取引先 to be the first table of the customer list.
    EXPECT_EQ(copy->columns.size(), kyakuTables().front().columns.size());
}

TEST_F(SchemaTest, ProcessingListCarriesEveryAddedColumnInUpgradeOrder)
{
    const TableDef& t = table("加工テーブル");
    EXPECT_TRUE(t.surrogateRowId);
    EXPECT_EQ(t.primaryKey, QStringList({"行No"}));
    QStringList names;
    for (const ColumnDef& c : t.columns)
        names << c.name;
    const QStringList added = {"加工機ID", "加工機ファイル名", "DataNo", "名称Cd", "加工日", "加工時間",
                               "H加工日", "H加工時間", "エフNo", "送信No", "送信日付", "受信No",
                               "受信日付", "受信工事番号", "受信工事名", "送信時行No", "SD", "メーカー",
                               "圧接太さ", "ネジ数", "定着板数", "切断", "エフ印刷マーク",
                               "エフ印刷指示F", "エフ印刷指示日時", "通し番号", "ネジ転日付",
                               "行ステータス", "登録名形状別作業用"};
    // indexOf gives -1 for a name that is not there, and -1 is not greater than the starting -1,
    // so a missing first column fails just like one out of order.
    int last = -1;
    for (const QString& a : added) {
        const int at = names.indexOf(a);
        EXPECT_GT(at, last) << a.toStdString();
        last = at;
    }
    // These need only be present; their position is left open.
    for (const char* base : {"頁ﾌﾗｸﾞ", "表示ﾌﾗｸﾞ", "ヶ所", "寸法10", "伸定尺", "予備7", "転日付"})
        EXPECT_TRUE(names.contains(QString::fromUtf8(base))) << base;
    EXPECT_EQ(column(t, "伸定尺").type, ColType::CurrencyReal);
    EXPECT_EQ(column(t, "加工機ID").size, 1);
    EXPECT_EQ(column(t, "加工機ファイル名").size, 40);
}

TEST_F(SchemaTest, TextsTheOldEngineComparedWithoutCaseUseNoCase)
{
    struct Case {
        const char* table;
        const char* column;
        bool noCase;
    };
    const Case cases[] = {
        {"工事テーブル", "データパス", true}, {"工事テーブル", "工事名", true},
        {"工事テーブル", "長い工事名", true}, {"T_取引先", "会社名", true},
        {"拡張形状名テーブル", "自社名", true}, {"工事テーブル", "予備", false},
        {"形状テーブル", "形状データ", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(column(table(c.table), c.column).noCase, c.noCase) << c.table << "." << c.column;
}

TEST_F(SchemaTest, NamesKeepTheirFullWidthCharacters)
{
    EXPECT_EQ(basicValueField(0), "データ０");
    // Each digit is turned into its full-width form, so 15 gives two full-width characters.
    EXPECT_EQ(basicValueField(15), "データ１５");
    EXPECT_EQ(basicValueField(50), "データ５０");
    EXPECT_NO_THROW(table("部位名２テーブル"));
    EXPECT_NO_THROW(column(table("zev日付テーブル"), "工事Ｎｏ"));
    EXPECT_NO_THROW(column(table("zev日付テーブル"), "予備１"));
    EXPECT_EQ(table("拡張形状テーブル").keyConstraint, "MyFieldConstraint");
}

} // namespace
} // namespace qmv::schema
