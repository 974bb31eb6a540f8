// Tables of the smaller databases: customers, take-off values, fixed
// standard lengths and the stock side.

#include "shared/schema/Schema.h"
#include "shared/schema/SchemaBuild.h"

namespace qmv::schema {

using namespace build;

// Builds the one definition that both kyakuTables and torvelTables use, so a column changed here
// changes the customer table in both databases. Keep the column order and widths fit for the copy
// as well as for the source.
TableDef build::customerTable()
{
    return table("T_取引先",
                 {
                     integer("会社コード"),
                     name("フリガナ", 40),
                     name("会社名", 40),
                     name("郵便番号", 10),
                     name("住所1", 40),
                     name("住所2", 40),
                     name("TEL1", 20),
                     name("TEL2", 20),
                     name("FAX", 20),
                 },
                 {"会社コード"});
}

std::vector<TableDef> kyakuTables()
{
    return {customerTable()};
}

// Turns k into decimal text and swaps each digit for its full-width form: 0 gives "データ０" and 50
// goes through "5", "0" to "データ５０", with no padding. k must not be negative, since a minus sign
// has no digit value and would index outside the ten digits. The full-width form matters because
// fields are found by exact name.
QString basicValueField(int k)
{
    static const QString digits = QStringLiteral("０１２３４５６７８９");
    QString number;
    for (const QChar ch : QString::number(k))
        number += digits.at(ch.digitValue());
    return QStringLiteral("データ") + number;
}

// The two lists share no table. hiroiTables appends only the list for false, so the tables for
// true are not part of the list that table() searches, and a lookup of "壁２" there throws. A caller
// that needs them takes them from here.
std::vector<TableDef> takeOffTables(bool optional)
{
    // The take-off program (outside the suite) fills these; the suite touches
    // only the link to the registered name (登録AN) and the mark fields that
    // say the name was made automatically.
    const auto linked = [](const char* name, std::vector<ColumnDef> more = {}) {
        // 登録AN is put first in every table, ahead of the columns that differ. The tables get
        // neither a primary key nor an index, so many rows may carry the same 登録AN.
        std::vector<ColumnDef> cols{integer("登録AN")};
        for (ColumnDef& c : more)
            cols.push_back(std::move(c));
        return table(name, std::move(cols));
    };
    if (optional)
        return {linked("壁２"),
                linked("壁３", {text("データ48", 255)}),
                linked("ボイドスラブ", {text("データ99", 255)}),
                linked("変形スラブ", {text("データ99", 255)}),
                linked("変形スラブ２", {text("データ99", 255)}),
                linked("耐圧壁", {text("データ48", 255)}),
                linked("擁壁")};
    // The extra text column differs from table to table (データ30, データ44, データ99, 入力38 and so on), so
    // code that reads or writes it has to choose the field by table. 壁 has the link alone.
    return {linked("基礎", {integer("基礎形状番号"), integer("入力NO"), text("データ", 255)}),
            linked("柱", {text("データ30", 255)}),
            linked("壁"),
            linked("壁構造", {text("データ44", 255)}),
            linked("壁構造２", {text("データ44", 255)}),
            linked("スラブ", {text("データ99", 255)}),
            linked("梁", {text("入力38", 255)}),
            linked("階段２", {text("データ99", 255)}),
            linked("手摺", {text("データ40", 255)}),
            // The spiral weights by material and size, which dorvan's tallies add.
            linked("スパイラル", {integer("材質"), integer("径"), currency("全重量")})};
}

// Puts the basic values first, then the registered names, then the take-off tables that refer to
// them. A file created from this list gets its tables in that order.
std::vector<TableDef> hiroiTables()
{
    // One row of 51 texts read by position, so the column order is the format.
    std::vector<ColumnDef> cols;
    for (int k = 0; k < kBasicValueFields; ++k)
        cols.push_back(text(basicValueField(k), 255));
    // The registered names of the project's processing list (pellun's list
    // and dorvan's tallies); the take-off tables point to a name by 登録AN.
    // The two totals hold whole kilograms.
    TableDef names = table("登録名", {
                                         integer("登録AN"),
                                         text("登録名", 50),
                                         integer("部位番号"),
                                         integer("形状番号"),
                                         integer("表示番号"),
                                         real("定尺重量合計"),
                                         real("取付重量合計"),
                                         text("エフ印刷指示日時", 20),
                                         text("エフ印刷指示F", 4),
                                     });
    // 登録AN is indexed to find a name from a take-off row, but it is not declared as the primary
    // key.
    names.indexes = {{"登録AN"}};
    // The braces copy names into the list, while the columns, which are not needed again, are
    // moved.
    std::vector<TableDef> out{table("鉄筋基本値", std::move(cols)), names};
    for (TableDef& t : takeOffTables(false))
        out.push_back(std::move(t));
    return out;
}

// 位置 is the primary key, so a row is found by its place in the layout and not by its steel or
// maker. Weights and U切寸 are Currency, whereas the counts are Integer.
std::vector<TableDef> hozonTables()
{
    // The cumulative tally store: rows by their position (位置 1..361 in the
    // layout other programs read; the rows after them carry the 13.0 m cells).
    TableDef t = table("T_hozon", {integer("位置"), name("SD名", 50), name("メーカー名", 50), integer("圧接本数"),
                                   integer("U圧接本数"), currency("U重量"), currency("U切寸"), currency("定尺重量"),
                                   currency("切寸重量"), integer("定尺本数"), integer("定着板数"), integer("カプラ数"),
                                   integer("切断数")},
                       {"位置"});
    return {t};
}

// Each row gives one 定尺 for a span of cut lengths, 開始切り寸 to 終了切り寸, within one size and material.
std::vector<TableDef> teijyakuTables()
{
    TableDef t = table("固定定尺テーブル", {
                                               integer("太さ"),
                                               integer("材質"),
                                               integer("開始切り寸"),
                                               integer("終了切り寸"),
                                               integer("定尺"),
                                           });
    // The index leads with the two columns matched by equality and ends with the start of the
    // span, so the spans of one size and material lie together in rising order.
    t.indexes = {{"太さ", "材質", "開始切り寸"}};
    return {t};
}

// T_工事 and T_加工場 are keyed by their numbers. The other three tables declare no primary key,
// because one project or yard can have many rows that differ in date, size or length. 定尺 is Real
// here but Integer in 固定定尺テーブル, so a value carried between the two changes type.
std::vector<TableDef> zorezTables()
{
    std::vector<TableDef> t;
    t.push_back(table("T_工事",
                      {integer("工事No"), name("工事名", 40), integer("取引先コード"), integer("加工場コード")},
                      {"工事No"}));
    t.push_back(table("T_加工場", {integer("加工場コード"), name("加工場名", 40)}, {"加工場コード"}));

    TableDef contract = table("T_契約", {
                                            integer("工事No"),
                                            integer("自社支給区分"),
                                            integer("SDコード"),
                                            date("契約年月日"),
                                            integer("太さ"),
                                            real("定尺"),
                                            integer("本数"),
                                        });
    contract.indexes = {{"工事No"}};
    t.push_back(contract);

    TableDef issue = table("T_出庫", {
                                         integer("工事No"),
                                         integer("自社支給区分"),
                                         date("出庫年月日"),
                                         integer("太さ"),
                                         real("定尺"),
                                         integer("本数"),
                                     });
    // 工事No leads, so the index serves both a search for all issues of a project and a narrower one
    // by size and length.
    issue.indexes = {{"工事No", "太さ", "定尺"}};
    t.push_back(issue);

    TableDef total = table("T_トータル", {
                                             integer("加工場コード"),
                                             integer("自社支給区分"),
                                             integer("SDコード"),
                                             date("トータル年月日"),
                                             integer("太さ"),
                                             real("定尺"),
                                             integer("総出庫本数"),
                                             integer("総在庫本数"),
                                         });
    // SDコード and the date are left out of the index, so rows that differ only in those share one
    // index entry value.
    total.indexes = {{"加工場コード", "自社支給区分", "太さ", "定尺"}};
    t.push_back(total);
    return t;
}

// The table has no key and no index, so nothing in its definition stops several rows for the same
// project. 転送先工事番号 is text, unlike the other numbers.
std::vector<TableDef> zorezKanriTables()
{
    return {table("在庫転送管理テーブル", {
                                             date("登録日時"),
                                             integer("工事番号"),
                                             integer("得意先番号"),
                                             integer("工区番号"),
                                             text("転送先工事番号", 14),
                                             date("初期登録日時"),
                                             text("初期登録PC", 255),
                                             text("初期登録USER", 255),
                                         })};
}

} // namespace qmv::schema
