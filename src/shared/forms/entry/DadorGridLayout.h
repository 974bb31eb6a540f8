#pragma once
// Lays the processing-list grid out: one of the four column layouts with its
// fonts and row height, then the colour rules (Set_dbgDadorColumns...,
// Set_dbgDadorStyle). The layouts themselves are data, in
// shared/entry/DadorLayouts.h.

#include "shared/entry/DadorLayouts.h"

namespace qmv {
class DataGrid;
}

namespace qmv::shared {

// The size the shape picture box picDador gets, in twips.
struct DadorPictureSize {
    int width = 0;
    int height = 0;
};

// Switches the grid's own adding, deleting and updating off (the entry modes
// switch them on again as they need), replaces every column by the layout's,
// and sets fonts, heading height and row height.
DadorPictureSize applyDadorLayout(DataGrid& grid, const std::vector<entry::DadorColumn>& columns);
// zoriri's columns of `layout`.
DadorPictureSize applyDadorLayout(DataGrid& grid, entry::DadorLayout layout, int readerLayout);

// Replaces the grid's columns with `columns` (fields, captions, widths,
// formats, visibility) in the look of the entry grids (font, headings of 2.5
// lines, rows of three lines); Esc with no cell being typed is left to the
// entry (DataGrid::setEscapeCancelsRow). Returns the row height in twips.
int applyEntryGridColumns(DataGrid& grid, const std::vector<entry::DadorColumn>& columns);

// Attaches the rules to the columns bound to their fields, replacing the
// rules an earlier run attached; a rule whose field has no column is skipped.
void applyDadorColourRules(DataGrid& grid, const std::vector<entry::DadorColourRule>& rules);

} // namespace qmv::shared
