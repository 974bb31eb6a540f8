#pragma once
// The moves and highlights of the pick lists: a list grid over a data
// control and a number box that names a row by its number field. The
// project-register screens of the main program and the weight-tally
// program's project pick walk their lists through these.

#include "platform/gridtypes/GridTypes.h"

#include <QString>
#include <QtGlobal>

#include <initializer_list>

namespace qmv {
class DataControl;
class DataGrid;
class TextBox;
} // namespace qmv

namespace qmv::shared::picklist {

// One column of a list grid: heading, field, width in twips (0: the column
// is hidden), cell and heading alignment.
struct ListColumn {
    const char* caption;
    const char* field;
    int width;
    GridAlign align;
    GridAlign headAlign = GridAlign::General;
};
// The columns of a list grid, replacing what it had.
void setListColumns(DataGrid* grid, std::initializer_list<ListColumn> columns);
// Widens a column, where it is narrower, to show `widest` whole in the
// grid's cell type.
void fitColumnTo(DataGrid* grid, int col, const QString& widest);

// Makes the row whose field equals value current: forward from the
// current row, then (or at once, with fromFirst) from the first row. False
// when no row has it (the list then stands where the search left it).
bool findRecord(DataControl* data, DataGrid* grid, const QString& field, qint64 value, bool fromFirst = false);
// Moves the current row by delta rows, kept within the list.
void moveRecord(DataControl* data, DataGrid* grid, int delta);
// After a browse key: the first highlighted row given up (unless it is the
// current row alone) and the current row highlighted.
void highlightCurrentRow(DataGrid* grid);
// The row change of the pick lists: the new row is highlighted (the first
// highlighted row given up first when replaceFirst) and its number written
// into the number box with the whole text selected.
void highlightOnRowChange(DataControl* data, DataGrid* grid, TextBox* box, const QString& field,
                          bool replaceFirst);
// A browse key of the number box: the list moves delta rows (kept within
// it), the oldest highlight is given up, the current row is highlighted and
// its number goes into the box with the whole text selected.
void stepAndMark(DataControl* data, DataGrid* grid, TextBox* box, const QString& field, int delta);

} // namespace qmv::shared::picklist
