#pragma once
// The floor tallies for transfers (Tenso_Kai_Syukei, Tenso_Page_Kai_Syukei,
// STenso_Page_Kai_Syukei): the standard-length weight of the rows by
// diameter, member and floor, in whole kilograms per cell, as the
// shipping-date transfer posts it (Tenso_KaiBuiDia).
//
// The Page Up the original queued after the tally is the transfer form's
// own move; the engine sends no keystroke.

#include "shared/tally/RowRange.h"
#include "shared/tally/TallyResult.h"

#include <QVariant>

namespace qmv {
class Database;
}

namespace qmv::shared::tally {

// Tenso_KaiBuiDia: diameter index 0..12, member 1..10, floor -5..78.
struct FloorBlock {
    static constexpr int kMembers = 10;
    static constexpr int kLowestFloor = -5;
    static constexpr int kHighestFloor = 78;
    // The floors a tally selects and a transfer posts.
    static constexpr int kFirstTalliedFloor = -3;
    static constexpr int kFloors = kHighestFloor - kLowestFloor + 1;

    Arr<Arr<Arr<int64_t, kFloors>, kMembers>, kDia> cells{};

    int64_t at(int d, int member, int floor) const
    {
        return cells[static_cast<size_t>(d)][static_cast<size_t>(member - 1)][static_cast<size_t>(floor - kLowestFloor)];
    }
    int64_t& at(int d, int member, int floor)
    {
        return cells[static_cast<size_t>(d)][static_cast<size_t>(member - 1)][static_cast<size_t>(floor - kLowestFloor)];
    }
    bool empty() const;
};

// The member slot of a row's 部位: its leading number rounded to a whole
// number, members above 10 as 10; 0 for a member the block has no slot for
// (0, empty, Null, negative).
int memberSlot(const QVariant& bui);

// Accumulates rows into the block's Currency sums and rounds each cell once.
class FloorAccumulator {
public:
    // Adds `bars` standard bars of diameter index d and length index t.
    // Returns false (adding nothing) for a member or floor without a slot.
    bool add(int d, int t, const QVariant& bui, const QVariant& kai, int64_t bars);
    FloorBlock finish() const;
    static bool floorTallied(const QVariant& kai);

private:
    Arr<Arr<Arr<Currency, FloorBlock::kFloors>, FloorBlock::kMembers>, kDia> m_sum{};
};

// Untransferred rows of the whole list.
FloorBlock Tenso_Kai_Syukei(Database& db);
// Untransferred rows of a range.
Outcome<FloorBlock> Tenso_Page_Kai_Syukei(Database& db, PagePosition start, PagePosition end);
// Every row of a range, transferred or not.
Outcome<FloorBlock> STenso_Page_Kai_Syukei(Database& db, PagePosition start, PagePosition end);

} // namespace qmv::shared::tally
