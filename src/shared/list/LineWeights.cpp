/*
 * Turns the diameter, counts and lengths of one line into weights. lineWeights looks up the unit
 * mass first and returns zero weights when there is none; the fitted weight follows, and the
 * standard weight only when the length has an index. Both are rounded by halfUp on raw values.
 */
#include "shared/list/LineWeights.h"

#include "shared/CodeTables.h"

namespace qmv::shared::list {

namespace {

using vb::Currency;

// raw / unit rounded half up, the way the sheet rounds weights (the integer
// part of value + 0.5, the integer part being the floor).
int64_t halfUp(int64_t raw, int64_t unit)
{
    const int64_t shifted = raw + unit / 2;
    int64_t q = shifted / unit;
    // Division truncates toward zero, so a negative quotient with a remainder is one too high for
    // a floor: raw -17, unit 10 gives -12 / 10 = -1, lowered to -2.
    if (shifted % unit != 0 && shifted < 0)
        --q;
    return q;
}

int64_t wholeHalfUp(Currency v) { return halfUp(v.raw(), Currency::Scale); }

} // namespace

Currency halfUpWholeKg(Currency kg)
{
    return Currency::fromLong(wholeHalfUp(kg));
}

Currency LineWeights::fittedKg() const
{
    return Currency::fromRaw(fittedGrams.raw() / 1000);
}

std::optional<Currency> unitMassKgPerMetre(int32_t diameterMm)
{
    const int16_t size = sizeIndexOfDiameter(diameterMm);
    if (size < 0)
        return std::nullopt;
    // Thousandths of a kilogram → ten-thousandths.
    return Currency::fromRaw(int64_t{unitMassGramsPerMetre(size)} * 10);
}

LineWeights lineWeights(const LineWeightInput& line)
{
    LineWeights w;
    const std::optional<Currency> unit = unitMassKgPerMetre(line.futosa);
    if (!unit)
        return w;
    try {
        // kg/m × pieces × mm = grams; whole kilograms, kept in grams.
        const Currency grams = *unit * Currency::fromLong(line.goukei) * Currency::fromLong(line.kirisun);
        // 0.995 kg/m × 10 × 2500 mm = 24875 g, which rounds to 25 kg and is held as 25000.
        w.fittedGrams = Currency::fromLong(halfUp(grams.raw(), Currency::Scale * 1000) * 1000);

        const int16_t lengthIndex = line.teijyaku ? Get_TeijyakuIndex(line.teijyaku->toDouble()) : int16_t{-1};
        if (lengthIndex >= 0) {
            const int16_t futosaIndex = Get_FutosaIndex(static_cast<int16_t>(line.futosa));
            if (futosaIndex >= 0) {
                w.standardExactKg = Currency::fromLong(line.souKei) * Get_TeijyakuZoriri(futosaIndex, lengthIndex);
                w.tallyFutosaIndex = futosaIndex;
                w.tallyTeijyakuIndex = lengthIndex;
            } else {
                // This branch leaves the tally indexes at -1, though the weight is still computed.
                w.standardExactKg = *unit * *line.teijyaku * Currency::fromLong(line.souKei);
            }
            w.standardKg = halfUpWholeKg(w.standardExactKg);
        }
    } catch (const vb::OverflowError&) {
        // Drops a fitted weight already set before the standard weight overflowed.
        w = LineWeights{};
        w.overflow = true;
    }
    return w;
}

} // namespace qmv::shared::list
