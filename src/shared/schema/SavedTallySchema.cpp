// The tables in which the weight-tally programs save their tallies inside a
// project database, and their template JSyukeiORG.mdb.

#include "shared/schema/Schema.h"
#include "shared/schema/SchemaBuild.h"

namespace qmv::schema {

using namespace build;

namespace {

// Gives all piece counts first and then all weights, so count 19 yields 38 columns and the weight
// of length i stands count places after its number. count may be 18 or less, or 19 to add 13000; a
// larger one would repeat the name "13000mm".
std::vector<ColumnDef> lengthColumns(int count)
{
    std::vector<ColumnDef> cols;
    // The step of 500 holds up to i = 17, which gives 3500 + 8500 = 12000. i = 18 then jumps to
    // 13000, so there is no 12500 column.
    for (int i = 0; i < count; ++i)
        cols.push_back(integer(QStringLiteral("%1mm").arg(i < 18 ? 3500 + 500 * i : 13000)));
    for (int i = 0; i < count; ++i)
        cols.push_back(real(QStringLiteral("%1mm重量").arg(i < 18 ? 3500 + 500 * i : 13000)));
    return cols;
}

// Gives 部位１ to 部位１１ with full-width digits, which are part of the exact field names.
std::vector<ColumnDef> memberWeights()
{
    std::vector<ColumnDef> cols;
    static const char* const digits[] = {"１", "２", "３", "４", "５", "６", "７", "８", "９", "１０", "１１"};
    for (const char* d : digits)
        cols.push_back(real(QStringLiteral("部位") + QString::fromUtf8(d)));
    return cols;
}

// Adds at the end, so the order of the append calls is the column order of the table. more is the
// function's own vector, which is why its elements can be moved out.
void append(std::vector<ColumnDef>& to, std::vector<ColumnDef> more)
{
    to.insert(to.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

// These two columns tie the rows of one saved tally together across all six tables. They are plain
// columns here; uniqueness comes from savedTallyKeys.
std::vector<ColumnDef> key()
{
    return {text("作成日", 8), text("作成時間", 6)};
}

std::vector<ColumnDef> counts()
{
    return {integer("圧接"), integer("ネジ数"), integer("定着板数"), integer("切断")};
}

} // namespace

std::vector<TableDef> savedTallyTables()
{
    std::vector<TableDef> t;
    {
        std::vector<ColumnDef> c = key();
        append(c, {text("重量集計名称", 60), integer("集計区分"), integer("溶接閉鎖型"), integer("合計値変更"),
                   text("メモ１", 255), text("メモ２", 255), text("メモ３", 255), integer("定尺１３ｍ")});
        t.push_back(table("重量集計名称", std::move(c)));
    }
    {
        std::vector<ColumnDef> c = {integer("列番号"), integer("太さ"), integer("ＳＤ"), integer("メーカー"),
                                    integer("材質"), integer("材料")};
        // 19 lengths, so this table has the 13000mm columns; the two built by floorMember stop at
        // 12000mm.
        append(c, lengthColumns(19));
        append(c, {real("定尺重量"), real("取付重量")});
        append(c, counts());
        append(c, key());
        t.push_back(table("重量集計", std::move(c)));
    }
    // Builds two tables that differ only in the 階 column, so a change here reaches both.
    const auto floorMember = [](bool withFloor) {
        std::vector<ColumnDef> c = {integer("行No")};
        if (withFloor)
            c.push_back(integer("階"));
        append(c, {integer("部位"), integer("太さ"), integer("ＳＤ"), integer("メーカー"), integer("材質"),
                   integer("材質タイプ"), integer("材料")});
        append(c, lengthColumns(18));
        append(c, {real("定尺重量"), real("取付重量")});
        append(c, counts());
        append(c, key());
        return c;
    };
    t.push_back(table("階部位重量集計", floorMember(true)));
    {
        std::vector<ColumnDef> c = {integer("行No"), integer("階"), integer("太さ"), integer("ＳＤ"), integer("メーカー"),
                                    integer("材質"), integer("材質タイプ"), integer("材料")};
        append(c, memberWeights());
        append(c, counts());
        append(c, {real("定尺合計"), real("取付合計"), integer("開始階"), integer("終了階"), integer("特別階")});
        append(c, key());
        t.push_back(table("階別重量集計", std::move(c)));
    }
    t.push_back(table("部位別本重集計", floorMember(false)));
    {
        std::vector<ColumnDef> c = {integer("太さ"), integer("ＳＤ"), integer("メーカー"), integer("材質"),
                                    integer("材質タイプ"), integer("材料")};
        append(c, memberWeights());
        // Only 圧接 is kept here, not the four columns of counts(). The floor range also follows the
        // key columns, whereas in 階別重量集計 it precedes them.
        append(c, {integer("圧接"), real("定尺合計"), real("取付合計")});
        append(c, key());
        append(c, {integer("開始階"), integer("終了階"), integer("特別階")});
        t.push_back(table("部位別重量集計", std::move(c)));
    }
    return t;
}

// Names must match savedTallyTables exactly, full-width ＳＤ included, and are to be paired by name
// because the order of the tables differs. 材質タイプ and 材料 are in no key, so two rows of one tally
// that differ only in those would collide.
QList<QPair<QString, QStringList>> savedTallyKeys()
{
    const QStringList k = {QStringLiteral("作成日"), QStringLiteral("作成時間")};
    return {
        {QStringLiteral("重量集計名称"), k},
        {QStringLiteral("重量集計"), k + QStringList{QStringLiteral("列番号")}},
        {QStringLiteral("階部位重量集計"),
         QStringList{QStringLiteral("階"), QStringLiteral("部位"), QStringLiteral("太さ"), QStringLiteral("ＳＤ"),
                     QStringLiteral("メーカー"), QStringLiteral("材質")} + k},
        {QStringLiteral("階別重量集計"),
         QStringList{QStringLiteral("階"), QStringLiteral("太さ"), QStringLiteral("ＳＤ"), QStringLiteral("メーカー"),
                     QStringLiteral("材質")} + k},
        {QStringLiteral("部位別重量集計"),
         QStringList{QStringLiteral("太さ"), QStringLiteral("ＳＤ"), QStringLiteral("メーカー"), QStringLiteral("材質")} + k},
        {QStringLiteral("部位別本重集計"),
         QStringList{QStringLiteral("部位"), QStringLiteral("太さ"), QStringLiteral("ＳＤ"), QStringLiteral("メーカー"),
                     QStringLiteral("材質")} + k},
    };
}

} // namespace qmv::schema
