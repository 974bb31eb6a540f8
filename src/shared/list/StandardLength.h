#pragma once
// The standard-length (定尺) choice: from which stock bar the pieces of one
// line, or one group of equal pieces, are cut, how many pieces one stock bar
// gives and how many stock bars are needed.
//
// One pure function serves every caller; what differs between them is the
// rule set they pass: the entry grids of the processing list (zoriri, Dador,
// the weight-calculation entry, pellun), the tallies and the detail sheets.
// The caller reads its settings (limits, allowance, loss first, the fixed
// table switch) into a StandardLengthRules once, calls chooseStandardLength
// for each line and writes the result's four fields (伸定尺, 伸本定, 伸総計,
// 定尺本), or shows the result's message and writes nothing.
//
// Stock lengths run from 3.5 m to 12.0 m in steps of 0.5 m; slot k of the
// search stands for (k + 6) × 500 mm, slot 1 = 3.5 m, slot 18 = 12.0 m.

#include "platform/core/Vb.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>

namespace qmv {
struct Session;
}

namespace qmv::shared::list {

inline constexpr int32_t kStockMin = 3500;    // shortest stock length, mm
inline constexpr int32_t kStockMax = 12000;   // longest stock length, mm
inline constexpr int32_t kStockStep = 500;

// Minimum and maximum stock length of the twelve deformed sizes D10..D51
// (IniTeiMin / IniTeiMax order). The ウルボン sizes 6, 7, 9, 11 and 12 use
// D10's pair, 16 uses D16's whatever its steel class.
//
// A pair that is not on the 500 mm grid, lies outside 3500..upper or has its
// minimum above its maximum (ZAVUV.INI can be edited by hand) is replaced by
// 3500..12000 for that size; the choice would otherwise report a length other
// than the one it examined, or none at all. Which sizes were replaced is kept
// so the caller can say so once.
class StandardLengthLimits {
public:
    // 3500..12000 for every size.
    StandardLengthLimits();
    static StandardLengthLimits fromIni(const std::array<int32_t, 12>& mins,
                                        const std::array<int32_t, 12>& maxs,
                                        int32_t upper = kStockMax);

    // Index 0..11 of the limits a line diameter uses; -1 for a diameter that
    // is none of the 17 a line may have.
    static int limitIndex(int32_t diameterMm);

    int32_t min(int index) const { return m_min[static_cast<size_t>(index)]; }
    int32_t max(int index) const { return m_max[static_cast<size_t>(index)]; }
    bool replaced(int index) const { return m_replaced[static_cast<size_t>(index)]; }
    bool anyReplaced() const;
    // The warning naming the replaced sizes; "" when none was replaced.
    QString replacedMessage() const;

private:
    std::array<int32_t, 12> m_min{};
    std::array<int32_t, 12> m_max{};
    std::array<bool, 12> m_replaced{};
    std::array<int32_t, 12> m_givenMin{};
    std::array<int32_t, 12> m_givenMax{};
};

// Fixed standard length in mm for a cut length and diameter (Get_KoteiTeijyaku);
// 0 or less when the table has none.
using FixedLengthLookup = std::function<int32_t(int32_t cutLength, int32_t diameter)>;

struct StandardLengthRules {
    StandardLengthLimits limits;
    // PlusNagasa: how much longer than its nominal length a stock bar is taken
    // to be, mm. A negative allowance counts as 0.
    int32_t allowance = 0;
    bool lossFirst = false;           // LossYuusen = 1
    // Asked first when set (TeiTableUmu = 1 and the table is open).
    FixedLengthLookup fixedLength;
    // The computed pieces per bar are cut back to the quantity (the entry
    // grids, the tallies); pellun's choice reports what the bar could give.
    bool limitPiecesToQuantity = true;
    // The entry grids take the line's 合計 as its absolute value.
    bool absoluteQuantity = true;
    // The entry grids refuse a line whose cut length × quantity passes
    // 2147483647 with kSizeGuardMessage and write nothing.
    bool sizeGuard = true;
    // A cut length above this is taken as this (dorvan's tallies: 12000);
    // 0 for none.
    int32_t cutCeiling = 0;
    // When no examined length fits, the best is chosen among the lengths the
    // search examined only; false lets the untried slots take part with their
    // preset values, as the weight-calculation entry does.
    bool examinedSlotsOnly = true;
};

enum class StandardLengthStatus {
    Chosen,           // the four fields are to be written
    NoCutLength,      // cut length 0 or less: nothing is written
    UnknownDiameter,  // not one of the 17 line diameters: nothing is written
    TooLarge,         // cut length × quantity too large: message, nothing written
    NoPieces,         // the known length gives no piece (all results 0)
};

struct StandardLength {
    StandardLengthStatus status = StandardLengthStatus::NoCutLength;
    int32_t lengthMm = 0;        // 伸定尺 × 1000
    int32_t piecesPerBar = 0;    // 伸本定
    int64_t bars = 0;            // 伸総計
    bool fromFixedTable = false;
    // The diameter's limits were replaced (see StandardLengthLimits); the
    // caller shows warning once.
    bool limitsReplaced = false;
    QString message;             // the message to show for TooLarge
    QString warning;             // the limits warning when limitsReplaced

    bool chosen() const { return status == StandardLengthStatus::Chosen; }
    // 伸定尺: the length in metres (a fixed-table length keeps its millimetres).
    vb::Currency metres() const;
    // 定尺本: pieces per bar, "/", the length in metres in its shortest form
    // with ".0" after a whole number of metres (5/6.0, 7/8.5, 3/7.25).
    QString teijyakuHon() const;
};

// The message of a line too large to choose for: five lines joined by CR.
QString sizeGuardMessage();

// Chooses the stock length for `quantity` pieces of `cutLength` mm of a bar
// of `diameter` mm.
StandardLength chooseStandardLength(int32_t cutLength, vb::Currency quantity, int32_t diameter,
                                    const StandardLengthRules& rules);

// The same arithmetic for a stock length the caller already knows (a stored
// 伸定尺, metres): pieces per bar (length + allowance) \ cut, not limited to
// the quantity; one piece per bar gives as many bars as pieces; no piece gives
// NoPieces with every result 0.
StandardLength standardLengthForKnownLength(int32_t cutLength, vb::Currency quantity,
                                            vb::Currency metres, int32_t allowance);

// 定尺本 of pieces per bar and a length in mm.
QString teijyakuHonText(int64_t piecesPerBar, int32_t lengthMm);

// The two settings every choice reads afresh, application "Dador": the
// allowance PlusNagasa (プラス/長さ, default 0) and LossYuusen (定尺計算/ロス優先,
// 1 loss first, default 0). A text that is no number counts as 0. The caller
// keeps PlusNagasa too: the cut-length checks allow 12000 + PlusNagasa.
struct StandardLengthSettings {
    int16_t PlusNagasa = 0;
    int16_t LossYuusen = 0;
};
StandardLengthSettings readStandardLengthSettings();

// The rules of a processing-list entry grid (Calc_Teijyaku of zoriri and
// Dador): the limits loaded with the form (IniTeiMin / IniTeiMax), the
// settings just read, and the fixed standard-length table while
// TeijyakuTableUmu is 1 (Get_KoteiTeijyaku, which gives nothing while the
// table is not open). The lookup refers to the session, which must outlive
// the rules.
StandardLengthRules entryLineRules(const Session& s, const StandardLengthSettings& settings);

} // namespace qmv::shared::list
