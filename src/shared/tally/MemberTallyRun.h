#pragma once
// The member tally (Bui_Jyuuryo_Syukei): the floor tally's row pass run with
// the member view, so that the weights by member, standard length and size
// come from the same selection, classification and slots as the floor
// tally's. Besides the policy, this holds the 13 × 13 cell table of the
// member grid and its row-to-size mapping.

#include "shared/tally/FloorTally.h"

#include <QVariant>

#include <array>
#include <memory>

namespace qmv {
class Database;
}

namespace qmv::shared::tally {

// What the member tally differs in from the floor tally screen's run.
FloorTallyPolicy memberTallyPolicy();

// One member tally of `range` under the two class filters and the add-on
// rate (a fraction). Classifies the whole list first.
std::unique_ptr<FloorTally> Bui_Jyuuryo_Syukei(Database& db, const FloorRange& range, int16_t Zaisitu_Kubun,
                                               int16_t Zairyou_Kubun, double rate);

// What a saved member tally keeps: its range and filters, and either the
// rows by member and size (floor 0) or, for a tally corrected by hand, the
// weight of each size (0..17) by member 1..11.
struct MemberTallyBase {
    FloorRange range;
    FloorRowFilter filter;
    bool totalsOnly = false;
    std::vector<SavedTallyRow> rows;
    std::vector<std::pair<int, Arr<Currency, MemberTally::kMembers>>> sizeWeights;
};

// Bui_Jyuuryo_Syukei_Load: the member tally from saved base figures, its
// totals worked out by the member view's own sums. Cell weights are whole
// kilograms (halves to even); a tally of totals alone has the saved
// weights by member and size and nothing by length.
std::unique_ptr<FloorTally> Bui_Jyuuryo_Syukei_Load(const MemberTallyBase& base);

// The grid's rows: 0..11 sizes, 12 the total row; columns 0 the size label,
// 1..10 the members, 11 その他, 12 the size total.
inline constexpr int kMemberGridRows = 13;
inline constexpr int kMemberGridCols = 13;
inline constexpr int kMemberGridTotal = 12;

// The size a grid row stands for: D10..D51 (0..11); under the ウルボン
// filter rows 0..5 are U6..U16 (12..17) and rows 6..11 keep D29..D51,
// which that filter leaves empty. -1 for the total row.
int memberGridSize(int row, bool urubon);
// The row's label: "D10".., "U 6".. or three blanks; "合計" for the total row.
QString memberGridLabel(int row, bool urubon);

// Bui_GridData: cells[column][row].
using MemberGridCells = std::array<std::array<QVariant, kMemberGridRows>, kMemberGridCols>;
// The grid's cells for a tally (labels included).
MemberGridCells memberGridCells(const MemberTally& m, bool urubon);

} // namespace qmv::shared::tally
