#pragma once
// The tally grids' alternate row colours (shared/GridRowColours.h) put on a
// grid.

#include "shared/GridRowColours.h"

#include <optional>

namespace qmv {
class DataGrid;
}

namespace qmv::shared {

// Every other row coloured by `colours` (none: the grid's plain rows).
void colourEveryOtherRow(DataGrid& grid, const std::optional<GridRowColours>& colours);

} // namespace qmv::shared
