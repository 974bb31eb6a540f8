#pragma once
// Lookups of the tag prints: the colours of the banded layouts. (The grade
// per diameter and a free layout's paper are the module's, ModuleLookups.h.)

#include <cstdint>

namespace qmv {
struct Session;
}

namespace qmv::shared::tags {

// The colours of the two bands of the banded layouts, one rule for all of
// them: the project's own (Efu色右 / Efu色左), else the last one chosen
// (ZAVUV.INI エフの色右 / エフの色), else white. Colour numbers 0x00BBGGRR.
struct BandColors {
    int32_t right = 0xFFFFFF;
    int32_t left = 0xFFFFFF;
};
BandColors bandColors(const Session& s);

} // namespace qmv::shared::tags
