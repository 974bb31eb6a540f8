// Tables of the master database TORVEL.MDB.

#include "shared/schema/Schema.h"
#include "shared/schema/SchemaBuild.h"

namespace qmv::schema {

using namespace build;

namespace {

// The project register: 500 slots. The base columns come with the file; the
// later ones are those the start-time upgrade adds, in the order it adds them.
TableDef projectTable()
{
    std::vector<ColumnDef> cols = {
        integer("番号"),
        name("工事名", 50),
        name("データパス", 50),
        integer("取引先コード"),
    };
    for (const char* d : {"10", "13", "16", "19", "22", "25", "29", "32", "35", "38", "41", "51"})
        cols.push_back(integer(QStringLiteral("SD") + QLatin1String(d)));
    cols.push_back(integer("支給形態"));
    cols.push_back(text("予備", 1));
    // Added at start when missing.
    cols.push_back(text("コンピュータ名", 255));
    cols.push_back(text("ユーザー名", 255));
    cols.push_back(date("形状登録日時"));
    cols.push_back(name("自社名", 255));
    cols.push_back(integer("Efu色右"));
    cols.push_back(integer("Efu色左"));
    cols.push_back(integer("職長番号"));
    cols.push_back(integer("現場番号"));
    cols.push_back(integer("メーカーNo"));
    cols.push_back(name("長い工事名", 100));
    cols.push_back(integer("転送先工事No"));
    cols.push_back(integer("工事名区切り文字数"));
    cols.push_back(integer("形状パターン"));
    return table("工事テーブル", std::move(cols), {"番号"});
}

// Daily production entries posted by the transfers and tallied by the
// production reports. Weights are kilograms as Currency.
TableDef dailyEntryTable()
{
    TableDef t = table("T_日報月報", {
                                          integer("工事No"),
                                          integer("加工場コード"),
                                          date("転日付"),
                                          integer("太さ"),
                                          currency("重量"),
                                          currency("取付重量"),
                                          integer("頁"),
                                          integer("行"),
                                          name("備考", 255),
                                          integer("本数"),
                                      });
    t.indexes = {{"工事No", "加工場コード", "太さ", "転日付"}, {"転日付"}};
    return t;
}

TableDef shapeTable()
{
    return table("形状テーブル",
                 {
                     integer("形状コード"),
                     integer("内部コード"),
                     text("形状データ", 255),
                     text("計算式", 255),
                     integer("種類"),
                     text("伸計算式", 255),
                     integer("まとめコード"),
                 },
                 {"形状コード", "内部コード"});
}

TableDef patternShapeTable()
{
    return table("拡張形状テーブル",
                 {
                     integer("形状パターン"),
                     integer("形状コード"),
                     integer("内部コード"),
                     text("形状データ", 255),
                     text("計算式", 255),
                     text("伸計算式", 255),
                     integer("まとめコード"),
                 },
                 {"形状パターン", "形状コード", "内部コード"});
}

TableDef patternNameTable()
{
    return table("拡張形状名テーブル",
                 {
                     integer("形状パターン"),
                     name("形状名", 255),
                     integer("形状属性"),
                     text("コンピュータ名", 255),
                     text("ユーザー名", 255),
                     date("形状登録日時"),
                     name("自社名", 255),
                 },
                 {"形状パターン"});
}

} // namespace

std::vector<TableDef> torvelTables()
{
    std::vector<TableDef> t;
    t.push_back(projectTable());
    // Steel grades: no key; the settings form writes the first ten rows in
    // stored order, so rowid order is the table's order.
    t.push_back(table("T_SD", {integer("SDコード"), name("SD名", 20)}));
    t.push_back(table("部位名テーブル", {integer("番号"), name("部位名", 30), text("記号", 10)}, {"番号"}));
    t.push_back(table("部位名２テーブル",
                      {integer("番号"), name("部位名", 30), text("記号", 10), name("職長名", 20)},
                      {"番号"}));
    t.push_back(table("名称名テーブル", {integer("番号"), name("名称名", 20)}, {"番号"}));
    t.push_back(table("符号名テーブル", {integer("番号"), name("符号名", 10)}, {"番号"}));
    t.push_back(table("メーカー名テーブル", {integer("メーカーNo"), name("メーカー名", 40)}, {"メーカーNo"}));
    t.push_back(shapeTable());
    t.push_back(patternShapeTable());
    t.push_back(patternNameTable());
    t.push_back(dailyEntryTable());
    t.push_back(customerTable());
    return t;
}

} // namespace qmv::schema
