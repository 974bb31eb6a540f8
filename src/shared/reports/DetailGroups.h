#pragma once
// The groups of the processing detail sheet (加工明細書): processing-list rows
// that agree in diameter, shape number, cut length, dimension list (予備5) and
// steel class become one printed line carrying their summed count; the
// variants that keep the stored standard length group by 伸定尺 as well. The
// raw-bars-first sheet groups by the processing class 予備3 first, so its
// lines run class by class (0, 生材, 生材加工, 切断, 切断加工), each by diameter;
// the shape-wise sheet runs by diameter, so its page break by diameter holds.
//
// Before grouping the caller rewrites the work columns through the tally
// engine's one classification step (tally::rewriteClassesAndDimensions for the
// raw-bars-first sheet, tally::rewriteDimensionLists for the shape-wise one).
// Ranges are 行No bounds already resolved by tally::resolveRowRange, so a
// reversed page/row range never reaches a query.

#include "platform/core/Vb.h"
#include "shared/tally/RowRange.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace qmv {
class Database;
}

namespace qmv::shared::reports {

// The sheet's order: raw bars first (生材優先) or by shape (形状別).
enum class DetailOrder { RawBarsFirst, ByShape };

struct DetailGroupRequest {
    DetailOrder order = DetailOrder::RawBarsFirst;
    // TeijyakuCheck not 0: the stored standard length is kept, so it groups too.
    bool byStoredLength = false;
    // A page/row range (PageRangeMode); none for the whole list.
    std::optional<tally::GyoRange> rows;
    // The shape-number range of the shape-wise sheet, both ends included.
    std::pair<int32_t, int32_t> shapes{0, 0};
    // The tag print by shape: rows with a shape only, the shape range in both
    // orders, the steel class before the stored length in the order, rows of
    // different DataNo apart (ordered by DataNo first, none first) unless the
    // stored length groups, a further row condition (the machine and
    // marked-rows filter, with its values), and each group's row ids and
    // first page and row.
    struct TagVariant {
        QString condition;  // " AND ..." or empty
        QVariantList params;
    };
    std::optional<TagVariant> tag = std::nullopt;
};

// One printed line.
struct DetailGroup {
    int32_t futosa = 0;                      // 太さ
    std::optional<int32_t> keijouNo;         // 形状No
    std::optional<int32_t> kirisun;          // 伸切寸
    int64_t goukeiHonsu = 0;                 // SUM(合計)
    std::optional<int64_t> goukeiSouKei;     // SUM(伸総計), selected, not printed
    QString yobi5;                           // the dimension list
    std::optional<vb::Currency> teijyaku;    // 伸定尺, with byStoredLength only
    std::optional<int32_t> yobi2;            // steel class
    int32_t yobi3 = 0;                       // processing class (raw bars first only)
    std::optional<int32_t> dataNo;           // tag variant without the stored length
    std::vector<int64_t> rowIds;             // tag variant: the group's rows in 行No order
    int32_t page = 0, row = 0;               // tag variant: 頁 and 行 of its first row
};

// The groups in the sheet's order. Throws DbError when the query fails.
std::vector<DetailGroup> groupDetailLines(Database& db, const DetailGroupRequest& request);

// The four grouped queries under their own names.
std::vector<DetailGroup> Group_PrintData_Yuusen(Database& db, const std::optional<tally::GyoRange>& rows);
std::vector<DetailGroup> Group_PrintData_Yuusen2(Database& db, const std::optional<tally::GyoRange>& rows);
std::vector<DetailGroup> Group_PrintData_Keijou(Database& db, const std::optional<tally::GyoRange>& rows,
                                                int32_t keiNoStart, int32_t keiNoEnd);
std::vector<DetailGroup> Group_PrintData_Keijou2(Database& db, const std::optional<tally::GyoRange>& rows,
                                                 int32_t keiNoStart, int32_t keiNoEnd);

// The smallest and largest 形状No of the list (of the rows of a range), each 0
// when there is no row or no shape number (Set_KeijouNoRange's bounds).
std::pair<int32_t, int32_t> shapeNumberBounds(Database& db, const std::optional<tally::GyoRange>& rows);

} // namespace qmv::shared::reports
