#pragma once
// When the processing-list entry chooses a line's standard length again as
// it keeps one of the line's figures: the cell of the list, the shape window
// and the quantity boxes each keep figures their own way, and each asks here.

#include "shared/list/ListLine.h"

#include <cstdint>

namespace qmv::shared::entry {

// The way a figure of the line was kept.
enum class FigureKept {
    // A cell of the list, through its column's check.
    Cell,
    // The shape window, which writes the line's cut length as it completes.
    ShapeWindow,
    // The cut-length or count box, confirmed.
    CutLengthOrCountBox,
    // The places box, confirmed.
    PlacesBox,
    // The pieces-per-bar box, as it comes up.
    PiecesPerBarBoxReached,
    // The diameter box, confirmed: the diameter's limits bound the length.
    DiameterBox,
};

struct KeptFigure {
    FigureKept way = FigureKept::Cell;
    // The figure (the cut length, the count or the diameter) before and as
    // kept.
    list::OptInt before;
    list::OptInt after;
    // The line holds a standard length already (its pieces-per-bar text).
    bool chosen = false;
    // The line's total (本数 × ヶ所).
    int64_t total = 0;
    // A stored line being changed (not the list's new line).
    bool storedLine = false;
    // The column's check asks for the choice (a cell), or a figure of the
    // line last confirmed in the pieces-per-bar box differs from the line's
    // (the boxes).
    bool asked = false;
};

// True when the standard length is to be chosen again for the line.
bool choosesStandardLengthAgain(const KeptFigure& kept);

} // namespace qmv::shared::entry
