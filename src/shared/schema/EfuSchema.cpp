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
    // One row per tag, under the processing list's own field names, plus the
    // fields the shape-wise tags fill.
    std::vector<ColumnDef> c = {
        text("頁行", 20),
        name("部階名符", 50),
        name("通り", 50),
        integer("形状Cd"),
        integer("太さ"),
        integer("伸切寸"),
        integer("本数"),
        integer("ヶ所"),
        integer("合計"),
        text("定尺本", 10),
        integer("伸総計"),
        integer("圧接"),
        text("転日付", 10),
        integer("部位"),
        integer("階"),
        name("名称", 20),
        name("符号", 8),
        name("通り1", 10),
        name("通り2", 10),
        name("通り3", 10),
        integer("形状No"),
    };
    for (int i = 1; i <= 10; ++i)
        c.push_back(integer(QStringLiteral("寸法%1").arg(i)));
    const std::vector<ColumnDef> rest = {
        integer("伸本定"),
        of("伸定尺", ColType::CurrencyReal),
        integer("行No"),
        integer("追加No"),
        integer("頁"),
        integer("行"),
        integer("登録名"),
        integer("切寸法"),
        integer("本数定"),
        of("定尺", ColType::CurrencyReal),
        integer("総合計"),
        integer("予備1"),
        integer("予備2"),
        integer("予備3"),
        integer("予備4"),
        text("予備5", 255),
        text("予備6", 255),
        text("予備7", 8),
        text("加工機ID", 1),
        text("加工機ファイル名", 40),
        integer("DataNo"),
        integer("名称Cd"),
        text("加工日", 10),
        text("加工時間", 5),
        text("H加工日", 10),
        text("H加工時間", 5),
        integer("エフNo"),
        name("メモ", 255),
    };
    c.insert(c.end(), rest.begin(), rest.end());
    return {table("加工テーブル", std::move(c))};
}

} // namespace qmv::schema
