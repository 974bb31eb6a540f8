#pragma once
// The weights of one processing-list line, as the processing sheet prints
// and sums them: the fitted weight (what the cut pieces weigh) and the
// standard-length weight (what the stock bars they are cut from weigh), both
// exact decimals over the unit masses of the 17 line diameters.

#include "platform/core/Vb.h"

#include <cstdint>
#include <optional>

namespace qmv::shared::list {

struct LineWeightInput {
    int32_t futosa = 0;                      // 太さ, mm
    int64_t goukei = 0;                      // 合計 (Null as 0)
    int64_t kirisun = 0;                     // 伸切寸, mm (Null as 0)
    std::optional<vb::Currency> teijyaku;    // 伸定尺, metres; nullopt when Null
    int64_t souKei = 0;                      // 伸総計 (Null as 0)
};

struct LineWeights {
    // Fitted weight in grams, rounded half up to whole kilograms (so always a
    // multiple of 1000); 0 for a diameter outside the unit-mass table.
    vb::Currency fittedGrams;
    // Standard-length weight in kilograms before rounding; 0 when 伸定尺 is no
    // standard length (3.5 .. 12.0 m) or the diameter has no weight.
    vb::Currency standardExactKg;
    // The same rounded half up to whole kilograms.
    vb::Currency standardKg;
    // The cell (diameter index, standard-length index) of the standard-length
    // weight tally to which the sheet adds standardExactKg; both -1 when the
    // line adds nothing (a ウルボン size, or no standard length).
    int16_t tallyFutosaIndex = -1;
    int16_t tallyTeijyakuIndex = -1;
    // A value no line can hold made a weight overflow; all weights are then 0.
    bool overflow = false;

    vb::Currency fittedKg() const;
};

// Unit mass in kg/m of a line diameter (0.995 for 13, 0.235 for 6); nullopt
// for a diameter that is none of the 17.
std::optional<vb::Currency> unitMassKgPerMetre(int32_t diameterMm);

LineWeights lineWeights(const LineWeightInput& line);

// A weight rounded half up to whole kilograms (the integer part of
// kg + 0.5), in exact decimals: what the sheets print and sum.
vb::Currency halfUpWholeKg(vb::Currency kg);

} // namespace qmv::shared::list
