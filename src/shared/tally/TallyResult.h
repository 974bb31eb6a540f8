#pragma once
// One weight tally as a value: the figures the grids, the material table,
// the report printers and the stock transfer read, together with where they
// came from (which tally, which project database, which rows) and what the
// tally could not place. Each result holds the figures of its own rows only;
// nothing survives from an earlier tally.
//
// Indexes as everywhere in the suite: diameter index d 0..11 (D10..D51, entry
// 12 unused), size index 0..17 (12..17 the ウルボン sizes U6..U16),
// standard-length index t 0..17 (3.5..12.0 m; 18 is 13.0 m where a tally's
// policy keeps that slot). Weights are kilograms as vb::Currency.

#include "platform/core/Vb.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace qmv::shared::tally {

inline constexpr int kDia = 13;      // per-diameter entries (0..12)
inline constexpr int kLen = 19;      // per-length entries (0..18)
inline constexpr int kSize = 19;     // per-size entries (0..18)
inline constexpr int kUSize = 20;    // ウルボン slots (0..19; 12..17 used)

using vb::Currency;

enum class TallyKind {
    Plain,        // Jyuuryo_Syukei / Page_Jyuuryo_Syukei
    Classified,   // Jyuuryo_Syukei_Bunrui / Page_Jyuuryo_Syukei_Bunrui
    Shape,        // Keijo_Jyuuryo_Syukei / Page_Keijo_Jyuuryo_Syukei
    Transfer,     // the sum of a transfer plan
};

// Why a row or a group was left out of the figures.
enum class UnplacedReason {
    ZeroDiameter,          // 太さ 0
    NoDiameterIndex,       // a deformed-class size that is none of D10..D51
    NoUrubonSlot,          // a ウルボン-class size that is none of U6..U16
    WeldPartnerNoIndex,    // a thicker 圧接太さ without an index of its own
    NullBars,              // 伸総計 Null in a row with a standard length
    NullCutLength,         // 伸切寸 Null
    NullTotal,             // 合計 Null
    NullShape,             // 形状No Null (shape groups)
    ZeroCutLength,         // 伸切寸 0 (shape groups)
    NoStandardLength,      // the choice gave no length (see TeijyakuChoice)
    LengthWithoutSlot,     // chosen length 12.5 m, 13.0 m …: fitted weight only
};
QString reasonText(UnplacedReason reason);

struct UnplacedRow {
    int32_t page = 0;      // 頁 (of the group's first row for shape groups)
    int32_t row = 0;       // 行
    int64_t rowId = 0;     // _rowid; 0 for a group
    UnplacedReason reason = UnplacedReason::ZeroDiameter;
    friend bool operator==(const UnplacedRow&, const UnplacedRow&) = default;
};

// Where a tally's rows came from.
struct TallyProvenance {
    TallyKind kind = TallyKind::Plain;
    QString database;                  // path of the project database
    bool ranged = false;               // a page/row range was tallied
    int32_t firstGyoNo = 0;            // resolved 行No bounds when ranged
    int32_t lastGyoNo = 0;
    int16_t Zaisitu_Kubun = 0;         // steel-class filter as applied
    int16_t Zairyou_Kubun = 0;         // processing-class filter (classified)
};

template <typename T, size_t N>
using Arr = std::array<T, N>;

struct TallyResult {
    TallyProvenance provenance;

    // Per cell (d, t).
    Arr<Arr<int64_t, kLen>, kDia> Syu_TeiHonsu{};
    Arr<Arr<Currency, kLen>, kDia> Syu_TeiJyuuryo{};
    Arr<Arr<Currency, kLen>, kDia> Syu_ToriJyuuryo{};

    // Per diameter.
    Arr<Currency, kDia> Syu_TeiJyuuryoKei{};
    Arr<Currency, kDia> Syu_ToriJyuuryoKei{};
    Arr<int64_t, kDia> Syu_Assetu{};
    Arr<int64_t, kDia> Syu_Setudan{};
    Arr<int64_t, kDia> Syu_KeijoNejisu{};
    Arr<int64_t, kDia> Syu_KeijoTeityakuban{};
    Arr<QString, kDia> Syu_SDMei{};

    // Per size.
    Arr<int64_t, kSize> Syu_Nejisu{};
    Arr<int64_t, kSize> Syu_Teityakuban{};
    Arr<Currency, kUSize> Syu_UToriJyuuryo{};
    Arr<int64_t, kUSize> Syu_UAssetu{};
    Arr<Currency, kUSize> Syu_UTeiJyuuryo{};   // metres (shape tallies)
    // Spiral weight per ウルボン size; added to the installed weight by the
    // ウルボン table of programs that tally spirals (0 otherwise).
    Arr<Currency, kUSize> Syu_USpiralJyuuryo{};

    // Totals.
    Currency Syu_TeiJyuuryoSou;
    Currency Syu_ToriJyuuryoSou;
    double Syu_LossRitu = 0;
    int64_t Syu_AssetuSou = 0;
    int64_t Syu_SetudanSou = 0;
    int64_t Syu_NejisuSou = 0;
    int64_t Syu_TeityakubanSou = 0;
    Currency Syu_UToriJyuuryoSou;
    int64_t Syu_UAssetuSou = 0;
    // The project's spiral weight, kilograms: set by the tallies that gather
    // spirals (dorvan's whole-list tally); 0 where spirals are not tallied.
    Currency Syu_SpiralJyuuryoSou;
    // The spiral weights by kind (0 deformed, 1 ウルボン, 2 high-strength),
    // whole kilograms, and the kinds with weight as bits 1, 2, 4.
    Arr<Currency, 3> Syu_SpiralJyuuryo{};
    int32_t Syu_SpiralUmu = 0;
    // The tallied rows hold welded closed hoops (shape 87) / anchor-plate
    // shapes, as far as the tally asked; rows of steel class 3 counted.
    bool HoopUmu = false;
    bool TeityakuUmu = false;
    int64_t Syu_KoukyoudoSu = 0;
    // The totals cap each diameter's installed weight at its standard-length
    // weight (TeiToriKakikae); kept with the figures so edits keep the rule.
    bool capInstalled = false;
    // The standard-length weight of a diameter sums its lengths each rounded
    // to whole kilograms (zoriri's transfers and tallies); off, the lengths
    // keep their four decimals (pellun's transfers).
    bool wholeKgPerLength = true;

    // The page and row of the last tallied row without a standard length,
    // " 3頁の5行目の定尺を確認"; empty when every tallied row has one.
    QString Syu_TeijyakuKeikoku;

    // Rows or groups the figures leave out, with the reason, in list order.
    std::vector<UnplacedRow> unplaced;
    // A note for the form beside the figures (limits replaced by the
    // defaults); empty normally.
    QString notice;

    // Per-diameter sums, totals, the ウルボン totals and the loss rate from
    // the per-cell and per-size figures.
    void computeTotals();
    // The warning text for a page and row.
    static QString warningFor(int32_t page, int32_t row);
};

// The fitted weight of `mmPieces` millimetre-pieces (Σ 伸切寸 × 合計) at a
// size index's unit mass: an exact number of milligrams converted to Currency
// (ten-thousandths of a kilogram) once, halves to even.
Currency fittedWeight(int64_t mmPieces, int sizeIndex);
// x + 0.5 with the fraction dropped, in Currency (the per-cell and
// per-diameter whole kilograms).
Currency wholeKg(Currency v);

// Progress of a long run: done of total steps. Forms show BER or PRINTDLG.
using Progress = std::function<void(int done, int total)>;

} // namespace qmv::shared::tally
