#pragma once
// The processing-list line under a bound entry grid's current row, and the
// way back: the entry forms (DADOR, JR) hand the line to the line model and
// write what it changed into the row buffer, which the grid saves when the
// row is left.

#include "shared/list/ListLine.h"

#include <QString>

namespace qmv {
class DataControl;
class DataGrid;
} // namespace qmv

namespace qmv::zoriri {

// The current row as a line: bound columns from the grid (the edit in hand
// included), the other fields from the data control's record; row id 0 on
// the new row.
shared::list::ListLine gridCurrentLine(DataGrid& grid, DataControl& dc);
// Writes every field of `after` that differs from `before` into the current
// row's buffer (the column `skipField` excepted).
void writeGridLine(DataGrid& grid, DataControl& dc, const shared::list::ListLine& before,
                   const shared::list::ListLine& after, const QString& skipField = QString());

// What the user was told of a row write the file refused.
enum class RowWriteFailure {
    Unsaid,   // no database failure behind it (only logged)
    Gone,     // the line was deleted by another program: the caller reads the list again
    Refused,  // held or read-only: the row stays as typed, for another try
};
// Says the data control's last row write failure of `file` (the project
// database's name) as the entry forms say it, naming the line `gyoNo`
// when another program deleted it.
RowWriteFailure sayRowWriteFailure(const DataControl& dc, const QString& message, const QString& file,
                                   const QString& gyoNo);

} // namespace qmv::zoriri
