/*
 * Turns a tally's per-cell and per-size figures into sums, weights being rounded in integer
 * arithmetic on Currency's raw value. The cells must be filled before computeTotals runs. It
 * resets each sum it derives, so it can run again after a cell is edited.
 */
#include "shared/tally/TallyResult.h"

#include "shared/CodeTables.h"

namespace qmv::shared::tally {

namespace {

// a / b, halves to even (b > 0).
int64_t divHalfEven(int64_t a, int64_t b)
{
    int64_t q = a / b;
    int64_t r = a % b;
    // C++ division truncates toward zero, so a negative remainder is moved to the floor form
    // first. For -250 / 100, q = -2 and r = -50 become -3 and 50; that is a tie on an odd q,
    // giving -2.
    if (r < 0) {
        r += b;
        --q;
    }
    if (2 * r > b || (2 * r == b && (q & 1) != 0))
        ++q;
    return q;
}

} // namespace

QString reasonText(UnplacedReason reason)
{
    switch (reason) {
    case UnplacedReason::ZeroDiameter: return QStringLiteral("太さが0です");
    case UnplacedReason::NoDiameterIndex: return QStringLiteral("異形鉄筋の太さではありません");
    case UnplacedReason::NoUrubonSlot: return QStringLiteral("ウルボンの太さではありません");
    case UnplacedReason::WeldPartnerNoIndex: return QStringLiteral("圧接太さが集計できる太さではありません");
    case UnplacedReason::NullBars: return QStringLiteral("総計がありません");
    case UnplacedReason::NullCutLength: return QStringLiteral("切寸法がありません");
    case UnplacedReason::NullTotal: return QStringLiteral("合計がありません");
    case UnplacedReason::NullShape: return QStringLiteral("形状Noがありません");
    case UnplacedReason::ZeroCutLength: return QStringLiteral("切寸法が0です");
    case UnplacedReason::NoStandardLength: return QStringLiteral("定尺が決まりません");
    case UnplacedReason::LengthWithoutSlot: return QStringLiteral("定尺が3.5～12.0mの外です");
    }
    return {};
}

Currency fittedWeight(int64_t mmPieces, int sizeIndex)
{
    // mm × g/m = mg; one ten-thousandth of a kilogram is 100 mg.
    const int64_t mg = mmPieces * unitMassGramsPerMetre(static_cast<int16_t>(sizeIndex));
    return Currency::fromRaw(divHalfEven(mg, 100));
}

Currency wholeKg(Currency v)
{
    // Halves go up here, unlike in fittedWeight: 2.5 kg becomes 3 kg.
    const int64_t shifted = v.raw() + Currency::Scale / 2;
    return Currency::fromRaw(shifted / Currency::Scale * Currency::Scale);
}

QString TallyResult::warningFor(int32_t page, int32_t row)
{
    return QStringLiteral(" %1頁の%2行目の定尺を確認").arg(page).arg(row);
}

void TallyResult::computeTotals()
{
    Syu_TeiJyuuryoSou = {};
    Syu_ToriJyuuryoSou = {};
    Syu_AssetuSou = Syu_SetudanSou = Syu_NejisuSou = Syu_TeityakubanSou = 0;
    for (int d = 0; d < kFutosaCount; ++d) {
        Currency tei, tori;
        for (int t = 0; t < kLen; ++t) {
            // Two lengths of 1.4 kg each give 2 kg when rounded per length, 2.8 kg otherwise.
            tei += wholeKgPerLength ? wholeKg(Syu_TeiJyuuryo[d][t]) : Syu_TeiJyuuryo[d][t];
            tori += Syu_ToriJyuuryo[d][t];
        }
        // The cap must precede the sums below, so that the diameter figure and the grand total
        // both use the capped weight.
        if (capInstalled && tori > tei)
            tori = tei;
        Syu_TeiJyuuryoKei[d] = tei;
        Syu_ToriJyuuryoKei[d] = tori;
        // The grand totals add diameters already rounded to whole kilograms, while the
        // per-diameter figures above keep their decimals.
        Syu_TeiJyuuryoSou += wholeKg(tei);
        Syu_ToriJyuuryoSou += wholeKg(tori);
        Syu_AssetuSou += Syu_Assetu[d];
        Syu_SetudanSou += Syu_Setudan[d];
        Syu_NejisuSou += Syu_Nejisu[d];
        Syu_TeityakubanSou += Syu_Teityakuban[d];
    }
    Syu_UToriJyuuryoSou = {};
    Syu_UAssetuSou = 0;
    for (int u = 12; u <= 17; ++u) {
        Syu_UToriJyuuryoSou += Syu_UToriJyuuryo[u];
        Syu_UAssetuSou += Syu_UAssetu[u];
    }
    Syu_LossRitu = 0;
    // The rate is relative to the installed weight, so a zero there must not reach the division;
    // 1050 kg against 1000 kg gives 5.
    if (!Syu_TeiJyuuryoSou.isZero() && !Syu_ToriJyuuryoSou.isZero())
        Syu_LossRitu = (Syu_TeiJyuuryoSou.toDouble() - Syu_ToriJyuuryoSou.toDouble())
                       / Syu_ToriJyuuryoSou.toDouble() * 100.0;
}

} // namespace qmv::shared::tally
