// Tables of the outside tag printer's files: its layout database EFU.mdb,
// and the tag data file EFUkakou.mdb with its empty template.

#include "shared/schema/Schema.h"
#include "shared/schema/SchemaBuild.h"

namespace qmv::schema {

using namespace build;

std::vector<TableDef> efuLayoutTables()
{
    // Only the two columns the suite reads; the tag printer keeps the rest.
    return {table("基本設定", {integer("エフ番号"), integer("用紙")}, {"エフ番号"})};
}

std::vector<TableDef> efuKakouTables()
{
    // One row per tag: the processing list's own columns that the tag
    // printer reads, as the processing list declares them, then the fields
    // the shape-wise tags fill.
    static const QStringList copied = {
        "頁行", "部階名符", "通り", "形状Cd", "太さ", "伸切寸", "本数", "ヶ所", "合計", "定尺本", "伸総計",
        "圧接", "転日付", "部位", "階", "名称", "符号", "通り1", "通り2", "通り3", "形状No", "寸法1", "寸法2",
        "寸法3", "寸法4", "寸法5", "寸法6", "寸法7", "寸法8", "寸法9", "寸法10", "伸本定", "伸定尺", "行No",
        "追加No", "頁", "行", "登録名", "予備1", "予備2", "予備3", "予備4", "予備5", "予備6", "予備7",
        "加工機ID", "加工機ファイル名", "DataNo", "名称Cd", "加工日", "加工時間", "H加工日", "H加工時間", "エフNo",
    };
    const std::vector<TableDef> genba = genbaTables();
    const TableDef& list = genba.front();
    std::vector<ColumnDef> c;
    for (const QString& name : copied)
        c.push_back(column(list, name));
    c.push_back(integer("切寸法"));
    c.push_back(integer("本数定"));
    c.push_back(of("定尺", ColType::CurrencyReal));
    c.push_back(integer("総合計"));
    c.push_back(name("メモ", 255));
    return {table("加工テーブル", std::move(c))};
}

std::vector<TableDef> printRequestTables()
{
    // One row per print request of a read-sheet list: whose rows (登録AN, and
    // the name text pellun fills), the date limit ("9999999999" none) on the
    // processing date (加工出荷F 1) or the transfer date, the memo, when, and
    // 完了F 1 while the request is open.
    return {table("PRTWXLkakouCT", {integer("登録AN"), name("登録名", 50), name("日付", 10), name("メモ", 255),
                                    date("要求日時"), integer("完了F"), integer("加工出荷F")})};
}

} // namespace qmv::schema
