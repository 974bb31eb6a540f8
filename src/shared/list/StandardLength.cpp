/*
 * Computes which stock bar a line's pieces are cut from, trying cheap answers before a search.
 * chooseStandardLength asks the fixed table, refuses quantities that are too large, settles the
 * cases where one bar a piece or one bar in all will do, and only then walks the 500 mm slots
 * between the diameter's limits. Bar counts go through Quantity, which keeps the fixed-point
 * quantity beside its rounded value. The limits are checked once on loading, and the search relies
 * on that check to end where it should.
 */
#include "shared/list/StandardLength.h"

#include "platform/core/SettingsStore.h"
#include "shared/CodeTables.h"
#include "shared/Session.h"
#include "shared/SwitchSet.h"
#include "shared/TeijyakuLimits.h"

#include <QStringList>

#include <cstdlib>
#include <limits>

namespace qmv::shared::list {

namespace {

using vb::Currency;

// 64 bits wide so that the product with Currency::Scale in the size check does not wrap.
constexpr int64_t kLongMax = std::numeric_limits<int32_t>::max();
constexpr int kSlotCount = 21;   // slots 0..20; 1..19 take part in the choice
constexpr int kLastSlot = 18;    // 12.0 m: the search never goes beyond it
constexpr int32_t kRemainderPreset = 5000;
constexpr int64_t kLossPreset = kLongMax;

const std::array<int16_t, 12> kLimitSizes = {10, 13, 16, 19, 22, 25, 29, 32, 35, 38, 41, 51};

int32_t slotLength(int slot) { return (slot + 6) * kStockStep; }

// Pieces as the choice counts them: the quantity is a fixed-point number that
// holds a whole count in practice; the remainder tests take it rounded, the
// bar counts its whole part.
struct Quantity {
    Currency value;
    int64_t rounded = 0;
    explicit Quantity(Currency v) : value(v), rounded(v.toLongHalfEven()) {}
    // p must be at least 1 here and in fills(). For 10 pieces at 3 a bar this gives 3, fills() is
    // false, and barsAt() makes it 4.
    int64_t wholeDiv(int64_t p) const { return value.raw() / (p * Currency::Scale); }
    bool fills(int64_t p) const { return rounded % p == 0; }
    // Stock bars needed at p pieces a bar: the last one may be part-used.
    int64_t barsAt(int64_t p) const { return wholeDiv(p) + (fills(p) ? 0 : 1); }
};

// The grid test matters to the search, which steps by kStockStep and stops when it meets the
// maximum exactly. Equal bounds are valid and leave a single length.
bool validPair(int32_t lo, int32_t hi, int32_t upper)
{
    return lo % kStockStep == 0 && hi % kStockStep == 0 && lo >= kStockMin && hi <= upper && lo <= hi;
}

QString metresText(int32_t lengthMm)
{
    const int32_t whole = lengthMm / 1000;
    int32_t frac = std::abs(lengthMm % 1000);
    if (frac == 0)
        return QString::number(whole) + QStringLiteral(".0");
    // Padding to three digits keeps the place value: 8050 gives "050", then "05" and so 8.05,
    // where an unpadded 50 would read 8.5.
    QString digits = QStringLiteral("%1").arg(frac, 3, 10, QLatin1Char('0'));
    while (digits.endsWith(QLatin1Char('0')))
        digits.chop(1);
    // For lengths between -999 and -1 the whole part is 0 and loses the sign, so it is put back
    // here.
    const QString sign = (lengthMm < 0 && whole == 0) ? QStringLiteral("-") : QString();
    return sign + QString::number(whole) + QLatin1Char('.') + digits;
}

} // namespace

// ---------------------------------------------------------------------------

StandardLengthLimits::StandardLengthLimits()
{
    m_min.fill(kStockMin);
    m_max.fill(kStockMax);
    m_givenMin = m_min;
    m_givenMax = m_max;
}

StandardLengthLimits StandardLengthLimits::fromIni(const std::array<int32_t, 12>& mins,
                                                   const std::array<int32_t, 12>& maxs, int32_t upper)
{
    // Starts with 3500 to 12000 for every size, so a rejected pair needs only its flag set. The
    // values as given are kept beside it for the warning text.
    StandardLengthLimits l;
    for (size_t i = 0; i < 12; ++i) {
        l.m_givenMin[i] = mins[i];
        l.m_givenMax[i] = maxs[i];
        if (validPair(mins[i], maxs[i], upper)) {
            l.m_min[i] = mins[i];
            l.m_max[i] = maxs[i];
        } else {
            l.m_replaced[i] = true;
        }
    }
    return l;
}

int StandardLengthLimits::limitIndex(int32_t diameterMm)
{
    const int16_t size = sizeIndexOfDiameter(diameterMm);
    if (size < 0)
        return -1;
    // The ウルボン sizes below 16 are bent from bars that keep D10's limits.
    return size < kFutosaCount ? size : 0;
}

bool StandardLengthLimits::anyReplaced() const
{
    for (bool r : m_replaced)
        if (r)
            return true;
    return false;
}

QString StandardLengthLimits::replacedMessage() const
{
    QStringList pairs;
    for (size_t i = 0; i < 12; ++i)
        if (m_replaced[i])
            pairs << QStringLiteral("D%1 %2～%3").arg(kLimitSizes[i]).arg(m_givenMin[i]).arg(m_givenMax[i]);
    if (pairs.isEmpty())
        return {};
    return QStringLiteral("定尺の最小値・最大値が正しくありません：") + pairs.join(QStringLiteral("、")) + u'\r'
           + QStringLiteral("この太さは %1～%2 で定尺を計算します。設定を確認して下さい。").arg(kStockMin).arg(kStockMax);
}

// ---------------------------------------------------------------------------

vb::Currency StandardLength::metres() const
{
    // Scales in whole fixed-point units, so the millimetres survive without rounding.
    return Currency::fromRaw(int64_t{lengthMm} * (Currency::Scale / 1000));
}

QString StandardLength::teijyakuHon() const { return teijyakuHonText(piecesPerBar, lengthMm); }

QString teijyakuHonText(int64_t piecesPerBar, int32_t lengthMm)
{
    return QString::number(piecesPerBar) + QLatin1Char('/') + metresText(lengthMm);
}

QString sizeGuardMessage()
{
    return QStringLiteral("本数、ヶ所　が大きすぎます　\r \rヶ所が　999 の場合、本数は約250本以内　\r \r　　２行に分けて入力して下さい");
}

StandardLength chooseStandardLength(int32_t cutLength, vb::Currency quantity, int32_t diameter,
                                    const StandardLengthRules& rules)
{
    StandardLength r;
    int32_t cut = cutLength;
    if (rules.cutCeiling > 0 && cut > rules.cutCeiling)
        cut = rules.cutCeiling;
    if (cut <= 0)
        return r;  // NoCutLength
    const int li = StandardLengthLimits::limitIndex(diameter);
    if (li < 0) {
        r.status = StandardLengthStatus::UnknownDiameter;
        return r;
    }
    if (rules.limits.replaced(li)) {
        r.limitsReplaced = true;
        r.warning = rules.limits.replacedMessage();
    }

    // With absoluteQuantity a quantity of -10 is chosen for like 10.
    const Quantity g(rules.absoluteQuantity && quantity < Currency() ? -quantity : quantity);
    const int64_t allowance = rules.allowance > 0 ? rules.allowance : 0;

    // A fixed length shorter than the piece gives no piece a bar and counts
    // as no fixed length.
    if (rules.fixedLength) {
        // Asked before the size check, so a line with a usable fixed length is not refused for its
        // quantity. The allowance plays no part, and the pieces are not cut back to the quantity:
        // a fixed 6000 for cut 1900 and 10 pieces gives 3 a bar and 4 bars.
        const int32_t fixed = rules.fixedLength(cut, diameter);
        if (fixed >= cut) {
            const int64_t pieces = fixed / cut;
            r.status = StandardLengthStatus::Chosen;
            r.fromFixedTable = true;
            r.lengthMm = fixed;
            r.piecesPerBar = static_cast<int32_t>(pieces);
            r.bars = g.barsAt(pieces);
            return r;
        }
    }

    // cut × quantity > 2147483647, without forming the product.
    const bool tooLarge = g.value.raw() > kLongMax * Currency::Scale / cut;
    // With the guard off a large line goes on, and only an overflow of the Currency product below
    // refuses it.
    if (rules.sizeGuard && tooLarge) {
        r.status = StandardLengthStatus::TooLarge;
        r.message = sizeGuardMessage();
        return r;
    }
    int64_t total = 0;
    try {
        total = (Currency::fromLong(cut) * g.value).toLongHalfEven();
    } catch (const vb::OverflowError&) {
        r.status = StandardLengthStatus::TooLarge;
        r.message = sizeGuardMessage();
        return r;
    }

    const int64_t minLen = rules.limits.min(li);
    const int64_t maxLen = rules.limits.max(li);
    int64_t length = 0;
    int64_t bars = 0;

    if (cut % kStockStep == 0 && cut >= minLen) {
        // Each piece is a stock bar of its own, whatever the maximum.
        length = cut;
        bars = g.rounded;
    } else if (total <= minLen + allowance) {
        length = minLen;
        bars = 1;
    } else if (total <= maxLen + allowance) {
        // Rounds up to the next step unless the allowance covers the excess: a total of 5020 gives
        // 5000 with an allowance of 30, but 5500 with none.
        const int64_t n = total / kStockStep;
        length = total <= n * kStockStep + allowance ? n * kStockStep : (n + 1) * kStockStep;
        bars = 1;
    } else {
        std::array<int64_t, kSlotCount> remainder{};
        std::array<int64_t, kSlotCount> loss{};
        std::array<bool, kSlotCount> examined{};
        for (int k = 1; k <= 19; ++k) {
            remainder[static_cast<size_t>(k)] = kRemainderPreset;
            loss[static_cast<size_t>(k)] = kLossPreset;
        }
        int64_t s = minLen;
        // Inverse of slotLength: 3500 gives slot 1. slot and s must advance together from here on.
        int slot = static_cast<int>(minLen / kStockStep) - 6;
        int64_t perBar = 0;
        bool accepted = false;
        int64_t endLength = s;
        for (;;) {
            const auto j = static_cast<size_t>(slot);
            examined[j] = true;
            remainder[j] = (s + allowance) % cut;
            // A bar shorter than the piece keeps the preset loss. The test also holds p at 1 or
            // more, which the modulo below needs.
            if (rules.lossFirst && s >= cut) {
                const int64_t p = (s + allowance) / cut;
                const int64_t q = g.rounded % p;
                // Offcuts of the full bars plus the unused places in the last one. Nine pieces of
                // 2700 from 5500, two a bar, lose 4 × 100 + 1 × 2700 = 3100.
                loss[j] = g.wholeDiv(p) * remainder[j] + (q != 0 ? (p - q) * cut : 0);
            }
            // What is left over lies within the allowance, so the bar is used up. For cut 2300
            // without allowance the first such length from 3500 upwards is 11500, with 5 pieces.
            // Loss first also wants the quantity to fill its bars: 100 pieces end the search
            // there, 101 do not.
            if (remainder[j] <= allowance) {
                perBar = (s + allowance) / cut;
                length = s;
                if (!rules.lossFirst || g.fills(perBar)) {
                    accepted = true;
                    break;
                }
            }
            if (s == maxLen) {
                endLength = s;
                break;
            }
            s += kStockStep;
            ++slot;
            if (slot > kLastSlot) {
                endLength = s;
                break;
            }
        }

        if (accepted) {
            bars = g.barsAt(perBar);
        } else if (cut > endLength) {
            // The piece is longer than every candidate: its own length less
            // the allowance, rounded up to the stock step, one bar a piece.
            const int64_t net = cut - allowance;
            // Without allowance a piece of 13100 takes a bar of 13500.
            length = (net / kStockStep + (net % kStockStep != 0 ? 1 : 0)) * kStockStep;
            bars = g.rounded;
        } else {
            // The least remainder (length first) or loss (loss first); equal
            // values go to the longer length.
            const auto& measure = rules.lossFirst ? loss : remainder;
            int best = 0;
            for (int k = 1; k <= 19; ++k) {
                const auto i = static_cast<size_t>(k);
                // An untried slot that takes part holds its preset, so it can win only when no
                // examined value is smaller.
                if (rules.examinedSlotsOnly && !examined[i])
                    continue;
                if (best == 0 || measure[i] <= measure[static_cast<size_t>(best)])
                    best = k;
            }
            length = slotLength(best);
            const int64_t p = (length + allowance) / cut;
            // Guards the division: a length that yields no piece is counted as one bar a piece.
            bars = p > 0 ? g.barsAt(p) : g.rounded;
        }
    }

    int64_t pieces = (length + allowance) / cut;
    // Two pieces of 1000 from a 3500 bar are reported as 2 a bar, though 3 would fit; the bar
    // count is not affected.
    if (rules.limitPiecesToQuantity && pieces > g.rounded)
        pieces = g.rounded;
    r.status = StandardLengthStatus::Chosen;
    r.lengthMm = static_cast<int32_t>(length);
    r.piecesPerBar = static_cast<int32_t>(pieces);
    r.bars = bars;
    return r;
}

StandardLength standardLengthForKnownLength(int32_t cutLength, vb::Currency quantity, vb::Currency metres,
                                            int32_t allowance)
{
    StandardLength r;
    if (cutLength <= 0)
        return r;  // NoCutLength
    const Quantity g(quantity);
    Currency millimetres;
    int64_t pieces = 0;
    try {
        millimetres = metres * Currency::fromLong(1000);
        // The sum is rounded to whole millimetres before the division, which drops any part piece.
        pieces = (millimetres + Currency::fromLong(allowance)).toLongHalfEven() / cutLength;
    } catch (const vb::OverflowError&) {
        pieces = 0;  // no stock bar is that long
    }
    if (pieces <= 0) {
        r.status = StandardLengthStatus::NoPieces;
        return r;
    }
    r.status = StandardLengthStatus::Chosen;
    r.lengthMm = static_cast<int32_t>(millimetres.toLongHalfEven());
    r.piecesPerBar = static_cast<int32_t>(pieces);
    // At one piece a bar fills() is always true, so barsAt() would drop a fraction: a quantity of
    // 2.6 would give 2 bars, where the rounded value gives 3.
    r.bars = pieces == 1 ? g.rounded : g.barsAt(pieces);
    return r;
}

StandardLengthSettings readStandardLengthSettings()
{
    // A stored number too large for the setting counts like any other text
    // that is no setting.
    // The allowance is read as the numeric value of its text ("12.5" is 12).
    auto read = [](const QString& name) -> int16_t {
        // The definition supplies the application, section, key and default, so callers name only
        // the switch.
        const SwitchDef& def = switchDef(name);
        const QString text = Settings::GetSetting(def.appName(), def.sectionName(), def.keyName(), def.defaultValue());
        try {
            return vb::CInt(vb::Val(text));
        } catch (const vb::OverflowError&) {
            return 0;
        }
    };
    StandardLengthSettings st;
    st.PlusNagasa = read(QStringLiteral("PlusNagasa"));
    st.LossYuusen = read(QStringLiteral("LossYuusen"));
    return st;
}

StandardLengthRules entryLineRules(const Session& s, const StandardLengthSettings& settings)
{
    // Fields not set below keep their defaults, which suit the entry grids: pieces limited to the
    // quantity, absolute quantity, size guard on, no cut ceiling, and examined slots only.
    StandardLengthRules r;
    r.limits = StandardLengthLimits::fromIni(s.IniTeiMin, s.IniTeiMax);
    r.allowance = settings.PlusNagasa;
    r.lossFirst = settings.LossYuusen == 1;
    if (s.TeijyakuTableUmu == 1)
        r.fixedLength = [&s](int32_t cut, int32_t diameter) { return Get_KoteiTeijyaku(s, cut, diameter); };
    return r;
}

} // namespace qmv::shared::list
