#pragma once
// One tally a list-tally screen asks of its program, and what it gave: the
// screen's variant (which list, ranged or by shape), its range, and the
// figures. Plain values, so a program's engine runs the screen's tally
// without knowing the screen.

#include "shared/tally/RowRange.h"
#include "shared/tally/TallyResult.h"

#include <cstdint>
#include <optional>
#include <utility>

namespace qmv::shared {

struct TallyVariant {
    const char* name;
    const char* caption;
    bool ranged;     // page/row range entry
    bool shape;      // the shape tally (14 rows, no filters, no ウルボン)
    // The print keys act on a disabled paper button too (KEIJOJS).
    bool keysOnDisabled;
};

// One tally the screen asks of its program.
struct TallyRun {
    const TallyVariant* variant = nullptr;
    std::optional<std::pair<tally::PagePosition, tally::PagePosition>> range;
    // The shape screen's shape-number range.
    std::optional<std::pair<int32_t, int32_t>> shapes;
    // The screen's opening (the whole-list screen's load runs the cumulative
    // add's second pass).
    bool opening = false;
};

// What the program's tally gave.
struct TallyRunResult {
    tally::Outcome<tally::TallyResult> outcome;
    // The figures combine several projects: the screen can no longer narrow
    // them.
    bool combined = false;
    // The cumulative add's pick is to be shown again (its project could not
    // be tallied; the program has said why).
    bool pickAgain = false;
};

} // namespace qmv::shared
