#pragma once
// The floor tallies for transfers (Tenso_Kai_Syukei, Tenso_Page_Kai_Syukei,
// STenso_Page_Kai_Syukei): the standard-length weight of the rows by
// diameter, member and floor, in whole kilograms per cell, as the
// shipping-date transfer posts it (Tenso_KaiBuiDia).
//
// The Page Up the original queued after the tally is the transfer form's
// own move; the engine sends no keystroke.

#include "shared/tally/AddOnRate.h"
#include "shared/tally/RowRange.h"
#include "shared/tally/Tally.h"
#include "shared/tally/TallyResult.h"

#include <QVariant>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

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

// ---------------------------------------------------------------------------
// The floor tally of the floor tally screen (Kai_Jyuuryo_Syukei): one pass
// over the selected rows fills standard bars, weights, welds, couplers and
// anchor plates by size × standard length × floor × member; every view the
// grid and the prints show (per size, per floor, per member, the grid table)
// is a reduction of that value. What differs between the programs that carry
// this tally is a FloorTallyPolicy.
// ---------------------------------------------------------------------------

namespace qmv::shared::tally {

inline constexpr int kKaiLowest = -5;
inline constexpr int kKaiHighest = 78;
inline constexpr int kKaiFloors = kKaiHighest - kKaiLowest + 1;   // 84
inline constexpr int kKaiMembers = 12;                             // 0..11; 11 = その他
inline constexpr int kKaiOther = 11;
inline constexpr int kKaiRoof = 76, kKaiPenthouse = 77, kKaiNoFloor = 78;
// The highest ordinary floor code; 76..78 are the special floors.
inline constexpr int kKaiLastOrdinary = 75;

// The floors of one run: a range and the special floors taken in besides it.
struct FloorRange {
    int16_t start = 0;
    int16_t end = 0;
    bool roof = false;        // floor 76 besides the range
    bool penthouse = false;   // floor 77
    bool noFloor = false;     // floor 78

    // A range of special floors (start 76..78) stands for the special floors
    // from the start to the end (76 to 78 is all three); the no-floor rows
    // (78) stand alone whatever the end, as does an end below the start.
    bool specialAlone() const { return start > kKaiLastOrdinary; }
    int lastSpecial() const { return start >= kKaiNoFloor || end < start ? start : std::min<int>(end, kKaiNoFloor); }
    // Every floor the range names, in code order: the range, then the
    // special floors taken in (76, 77, 78).
    std::vector<int> floors() const;
    int flagCount() const { return int(roof) + int(penthouse) + int(noFloor); }
    friend bool operator==(const FloorRange&, const FloorRange&) = default;
};

// How the add-on rounds a raised count.
enum class AddOnRounding {
    HalfEven,   // whole number, halves to the even neighbour (zoriri, Dador)
    HalfUp,     // Fix(x + 0.5) (dorvan1)
};

// What differs between the programs that carry the floor tally.
struct FloorTallyPolicy {
    // zoriri rewrites 予備3 and 予備5 of the whole list before it selects.
    bool classifyFirst = true;
    // Deformed bars weigh their standard bars (standard-length weight) unless
    // the fitted weight is asked for; ウルボン rows always weigh fitted.
    bool fittedDeformed = false;
    // 13.0 m as standard-length slot 18.
    bool slot13 = false;
    // Under which bar of a weld the welds, couplers and plates count.
    WeldPartner weld = WeldPartner::Thicker;
    AddOnRounding addOnRounding = AddOnRounding::HalfEven;

    // dorvan1's range rule: a range starting below ground leaves the
    // foundation (floor 0) out unless it ends there, and one starting at the
    // foundation takes every floor from the list's lowest
    // (FloorTallyRequest::lowestFloor) up to its end together with the
    // foundation.
    bool foundationRule = false;
    // dorvan1's weights: every floor × member × size × length cell is
    // weighed and rounded to whole kilograms (half up) on its own, and every
    // weight of the run (by floor, size, length, member, over the range and
    // the grand total) is a sum of such cells, so that the grid, its totals
    // and every print agree. The add-on raises each member cell's bars;
    // under the fitted weight kind the deformed cells keep their fitted
    // weights (the grid and the 取重 rows) while the sheets' length rows
    // weigh the raised standard bars.
    bool weighEachCell = false;
    // Kai_Jyuuryo_Syukei_tei: every cell its fitted weight raised by the
    // add-on, the length rows included (with weighEachCell).
    bool fittedCellsOnly = false;
    // The welded closed hoop (shape 87): its rows as a choice, and whether
    // its welds count at all.
    ShapeRows hoops = ShapeRows::Include;
    bool hoopWelds = true;
    // The anchor-plate shapes (138, 140, 143–147, 161, 164–169, 175, 176).
    ShapeRows plateShapes = ShapeRows::Include;
    // Couplers count on threaded rows (予備2 = 4) only.
    bool couplersThreadedOnly = false;
    // Under which size a row's cuts (切断) count on the floors and in the
    // member view: the whole-list tally's rule (cutSizeIndex), the row's
    // weld size as w. A ウルボン row is never a member-2 row to the rule.
    CutRule cuts = CutRule::MemberTwoPartnerElseWeld;
    CutRule memberCuts = CutRule::MemberTwoPartner;
    // A ウルボン row without a standard length (伸定尺 0) counts at 3.5 m.
    bool urubonZeroLengthFirstSlot = false;

    // The member tally: the pass also keeps bars and weights by member ×
    // standard length × size over all floors (FloorTally::bui), each such
    // cell rounded to whole kilograms before it is summed.
    bool memberView = false;
    // The add-on raises the welds besides the bars and weights.
    bool addOnRaisesWelds = false;
    // The couplers and anchor plates of ウルボン rows count in the run's
    // totals (NejisuSou, TeityakubanSou); they count by size in any case.
    bool urubonCouplersInTotals = true;
    // The run notes whether its rows hold welded hoops and anchor-plate
    // shapes (FloorTally::hoopsPresent, platesPresent), for a screen that
    // offers their options.
    bool reportShapes = false;
};

// The member tally's view of a run (Bui_*): indexes member m 1..11 (11 その他),
// size s 0..18, length t 0..18; slot 18 and member 0 stay 0.
struct MemberTally {
    static constexpr int kMembers = 12;
    template <typename T> using BySize = Arr<T, kSize>;
    template <typename T> using ByMember = Arr<T, kMembers>;

    ByMember<BySize<Arr<int64_t, kLen>>> TeiHonsu{};     // standard bars, after the add-on
    ByMember<BySize<Arr<int64_t, kLen>>> TeiJyuuryo{};   // whole kg per cell
    ByMember<BySize<int64_t>> Jyuuryo{};                 // sum of the member's rounded cells
    ByMember<BySize<int64_t>> Assetu{};                  // by weld size
    ByMember<BySize<int64_t>> Nejisu{};
    ByMember<BySize<int64_t>> Teityakuban{};
    ByMember<BySize<int64_t>> Setudan{};                 // cuts, by FloorTallyPolicy::memberCuts
    // The cuts of the deformed rows (the member sheets print their 切断 row
    // when this is not 0).
    int64_t SetudanSou = 0;
    ByMember<int64_t> JyuuryoKei{};
    BySize<int64_t> SizeJyuuryoKei{};
    BySize<int64_t> SizeAssetu{};
    int64_t JyuuryoSou = 0;

    // Member m's weight of size s corrected to kg: the member, size and
    // grand totals follow; bars, per-length weights and welds stay.
    void correct(int m, int s, int64_t kg);
    // The member, size and grand totals from Jyuuryo.
    void sumUp();
};


inline constexpr int kHoopShape = 87;

// Which rows a run counts besides the floors: the steel classes (予備2, a
// Null counted as 0) and the processing classes (予備3) as sets; an empty set
// sets no condition of that kind.
struct FloorRowFilter {
    std::vector<int> steelClasses;
    std::vector<int> processingClasses;
};
// The screen's two filters as sets: steel class 0 deformed (予備2 Null, 0, 1),
// 1 ウルボン (2), 2 ＮＸＷ (3), any other value no condition; processing class
// 1..4 that class, any other value no condition.
FloorRowFilter filterOf(int16_t Zaisitu_Kubun, int16_t Zairyou_Kubun);

// One floor tally as a value. Indexes: size s 0..18 (0..11 D10..D51, 12..17
// U6..U16), length t 0..18, floor index f = floor code + 5 (0..83), member
// m 0..11 (1..10 the member numbers, 11 その他; 0 stays 0). Weights are kg.
struct FloorTally {
    template <typename T> using BySize = Arr<T, kSize>;
    template <typename T> using ByFloor = Arr<T, kKaiFloors>;
    template <typename T> using ByMember = Arr<T, kKaiMembers>;

    FloorRange range;
    FloorRowFilter filter;
    double addOnRate = 0;   // KaiSyu_UwanoseRitu: a fraction, 0 = none
    // What an add-on raises, before it did: the screen checks a typed rate
    // against these before it runs the tally again with it.
    AddOnFigures unraised;

    // ---- what the row pass fills (counts raised when an add-on ran) ----
    BySize<Arr<ByFloor<int64_t>, kLen>> Honsu_DiaTeiKai{};      // standard bars
    BySize<Arr<int64_t, kLen>> Honsu_DiaTei{};                  // over all floors
    BySize<ByFloor<int64_t>> Assetu_DiaKai{};
    BySize<int64_t> Assetu_Dia{};
    BySize<ByFloor<int64_t>> Nejisu_DiaKai{};
    BySize<int64_t> Nejisu_Dia{};
    BySize<ByFloor<int64_t>> Teityakuban_DiaKai{};
    BySize<int64_t> Teityakuban_Dia{};
    // Cuts by the size FloorTallyPolicy::cuts names.
    BySize<ByFloor<int64_t>> Setudan_DiaKai{};
    BySize<int64_t> Setudan_Dia{};
    // The couplers, anchor plates and cuts of this tally's rows (the detail
    // sheets print their ｶﾌﾟﾗ, ＤＢ and 切断 rows when these are not 0).
    int64_t NejisuSou = 0;
    int64_t TeityakubanSou = 0;
    int64_t SetudanSou = 0;
    // The selection holds welded hoops / anchor-plate shapes (noted only
    // where the policy asks, or where a "only" option needs it).
    bool hoopsPresent = false;
    bool platesPresent = false;

    // ---- reductions ----
    BySize<Arr<ByFloor<int64_t>, kLen>> Jyuuryo_DiaTeiKai{};    // whole kg per cell
    BySize<Arr<Currency, kLen>> Jyuuryo_DiaTei{};
    BySize<ByFloor<Currency>> Jyuuryo_DiaKai{};                 // sum of the rounded cells
    BySize<int64_t> Jyuuryo_Dia{};
    int64_t JyuuryoSou = 0;
    BySize<ByMember<ByFloor<int64_t>>> Jyuuryo_DiaBuiKai{};     // whole kg per cell
    BySize<ByMember<int64_t>> Jyuuryo_DiaBui{};
    BySize<ByFloor<int64_t>> BuiJyuuryo_DiaKai{};
    // By member over the floors (FloorTallyPolicy::memberView only).
    MemberTally bui;
    // The grid's figures: a weight correction changes these four only.
    ByMember<ByFloor<int64_t>> Jyuuryo_BuiKai{};
    ByMember<int64_t> Jyuuryo_Bui{};
    ByFloor<int64_t> Jyuuryo_Kai{};
    int64_t BuiJyuuryoSou = 0;

    // ---- what a saved tally keeps besides the reductions ----
    // Standard bars by size, length, floor index and member (after the
    // add-on), and the weights of the ウルボン cells by member (sizes 12..17,
    // unrounded); empty before a run.
    std::vector<int64_t> Honsu_DiaTeiKaiBui;
    std::vector<Currency> UJyuuryo_DiaTeiKaiBui;
    static constexpr size_t barIndex(int s, int t, size_t f, int m)
    {
        return ((size_t(s) * kLen + size_t(t)) * kKaiFloors + f) * kKaiMembers + size_t(m);
    }
    int64_t barsByMember(int s, int t, int floor, int m) const;
    Currency urubonCellWeight(int s, int t, int floor, int m) const;
    // The floors the tally holds, in the order the grid lists them: a run's
    // the floors its rows were selected from (talliedFloors), a loaded
    // tally's its saved grid lines. The grid, the corrections' sums and the
    // prints follow this one list.
    std::vector<int> gridFloors;
    // A tally loaded from a saved one, and whether it holds the floor ×
    // member weights alone (saved after a correction by hand).
    bool loaded = false;
    bool totalsOnly = false;

    static constexpr size_t fi(int floor) { return static_cast<size_t>(floor - kKaiLowest); }
    static constexpr bool floorIndexed(int64_t floor) { return floor >= kKaiLowest && floor <= kKaiHighest; }

    // The weight of member m on floor `floor` corrected to `kg`: the floor's
    // total, every member's total over the floors of gridFloors and the grand
    // total follow; per size, length, weld, coupler and plate nothing changes.
    void correct(int member, int floor, int64_t kg);
    // Any size, length or weld figure on the floor (a used size of a sheet).
    bool sizeUsedOnFloor(int s, int floor) const;
    // Any such figure over the tallied floors.
    bool sizeUsed(int s) const;
};

// One row of the floor grid: a floor row (floor code) or the total row.
struct FloorGridRow {
    QString label;
    std::optional<int> floor;   // empty for the total row
};
// How a program names its floors.
enum class FloorLabelStyle {
    // 1F, -2F, 基礎階 (only where the grid puts the foundation first),
    // "Ｒ  階", "Ｐ  階", "階なし".
    Grid,
    // "Ｂ2階", "基礎階", "5階", "Ｒ　階", "ＰＨ階", "階なし".
    Storey,
};
// The rows of the grid for a range without the foundation rule (before any
// run): the floors of the range (with the foundation first when the range
// runs from below ground to floor 0 or above), the special floors taken
// in, the total row.
std::vector<FloorGridRow> floorGridRows(const FloorRange& range, FloorLabelStyle style = FloorLabelStyle::Grid);
// The grid's rows for the floors a tally holds (FloorTally::gridFloors), in
// their order, and the total row ("合計", "合　計" under the Storey style).
std::vector<FloorGridRow> floorGridRows(const std::vector<int>& floors, FloorLabelStyle style);
// The floors a run of `range` selects rows from, in the grid's order: with
// the foundation rule (lowest: the list's lowest floor) a range from the
// foundation lists floor 0 first, then every floor from the lowest to the
// end; a range from below ground leaves floor 0 out unless it ends there
// (then floor 0 comes first); without it the range's floors, floor 0 first
// where the range spans it. Then the special floors taken in.
std::vector<int> talliedFloors(const FloorRange& range, bool foundationRule, int lowest);
QString floorGridLabel(int floor, bool foundationFirst, FloorLabelStyle style = FloorLabelStyle::Grid);
// A floor below ground as the floor tallies name it: "Ｂ1階" for −1. The
// entry's floor text and the sheets name a basement by it too, so a floor
// reads the same on every screen and sheet.
QString basementFloorText(int floor);
// The floor code of a Storey label (Trim_FloorName): the four fixed labels,
// else the label without "階", "Ｂ" read as a minus sign, as a whole
// number; nothing for a label it cannot read.
std::optional<int> Trim_FloorName(const QString& label);

struct FloorTallyRequest {
    FloorRange range;
    FloorRowFilter filter;
    double addOnRate = 0;
    FloorTallyPolicy policy;
    // The list's lowest floor, for the foundation rule of the policy.
    int16_t lowestFloor = kKaiLowest;
};

// The tally: classifies the list first when the policy says so (one
// transaction; a failure throws and leaves the rows as they were), then one
// forward pass over the rows of the range in 行No order. Rows whose floor is
// outside -5..78 are never selected. An add-on rate that these rows refuse
// (addOnRefusal) throws AddOnRefused, with the classes left as they were.
// The value is large: it lives on the heap.
std::unique_ptr<FloorTally> Kai_Jyuuryo_Syukei(Database& db, const FloorTallyRequest& request);

// One row of a saved floor or member tally: the figures of one floor (0 for
// a member tally), member (1..11) and size (0..17) by standard length 3.5 m
// to 12.0 m; weights as saved.
struct SavedTallyRow {
    int floor = 0;
    int member = 0;
    int size = 0;
    Arr<int64_t, kLen - 1> bars{};
    Arr<Currency, kLen - 1> weights{};
    int64_t welds = 0;
    int64_t couplers = 0;
    int64_t plates = 0;
    int64_t cuts = 0;
};

// What a saved floor tally keeps: its range and filters, the floors of its
// grid lines, and either the rows by floor, member and size or (a tally
// corrected by hand) the member weights of each grid line.
struct FloorTallyBase {
    FloorRange range;
    FloorRowFilter filter;
    std::vector<int> gridFloors;
    bool totalsOnly = false;
    std::vector<SavedTallyRow> rows;
    // Per grid line, members 1..11 (index 0 unused); totals only.
    std::vector<Arr<Currency, kKaiMembers>> gridWeights;
};

// Kai_Jyuuryo_Syukei_Load: the tally rebuilt from saved base figures by the
// run's own reductions (add-on rate 0). Deformed sizes weigh their standard
// bars, whatever weight kind the saved tally had; ウルボン cells keep their
// saved weights; welds, couplers, plates and cuts stay by size and floor. A tally
// of totals alone shows the saved member weights with their sums and
// nothing by size. The 13.0 m slot stays empty.
std::unique_ptr<FloorTally> Kai_Jyuuryo_Syukei_Load(const FloorTallyBase& base);

// The lowest and highest registered floors as the screen proposes them
// (ordinary floors -5..75 first; only when there are none, 76..78); empty when
// no row has a floor within -5..78.
std::optional<std::pair<int, int>> registeredFloors(Database& db);
// Rows without a floor become no-floor rows (78) and rows without a member
// member 0, in one transaction (a failure leaves every row as it was).
void repairFloorsAndMembers(Database& db);
// Whether the list has a row on `floor` (with `sized`, a row with a size
// other than 0).
bool floorHasRows(Database& db, int floor, bool sized = false);

} // namespace qmv::shared::tally
