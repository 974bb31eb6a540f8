#pragma once
// The processing-list line under a bound entry grid's current row, and the
// way back: the entry forms (DADOR, JR) hand the line to the line model and
// write what it changed into the row buffer, which the grid saves when the
// row is left.

#include "shared/list/ListLine.h"
#include "shared/entry/BegunLines.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QObject;

namespace qmv {
class DataControl;
class DataGrid;
struct Session;
} // namespace qmv

namespace qmv::shared {

// The current row as a line: bound columns from the grid (the edit in hand
// included), the other fields from the data control's record; row id 0 on
// the new row.
shared::list::ListLine gridCurrentLine(DataGrid& grid, DataControl& dc);
// Writes every field of `after` that differs from `before` into the current
// row's buffer (the column `skipField` excepted).
void writeGridLine(DataGrid& grid, DataControl& dc, const shared::list::ListLine& before,
                   const shared::list::ListLine& after, const QString& skipField = QString());

// Says a row write the file refused, as the entry forms say it: the file
// (`file`, the project database's name) and why. A line another program
// deleted (`gyoNo`) has its edit dropped and is read again through
// `reread(position)` once the grid's move has ended, unless `open()` says
// the form is going; true when the row stays as typed for another try.
// Without a database failure behind it the message is only logged.
bool rowWriteRefused(QObject& form, DataGrid& grid, const DataControl& dc, const QString& message,
                     const QString& file, const QString& gyoNo, std::function<bool()> open,
                     std::function<void(int position)> reread);

// Gives the grid's begun new line up, not stored; its 行No, for the day log
// (kUnfinishedLineLog), as every entry says a line it gave up.
int32_t giveUpLineInHand(DataGrid& grid, DataControl& dc);

// Stores the grid's line in hand as an entry form ends. When the file
// refuses it (the form's count of refused writes, `failures`, grows) the
// user is asked before it is thrown away: false when the user keeps it and
// the form stays open.
bool storeLineBeforeLeaving(DataGrid& grid, const int& failures);

// What an entry form's end did with the line in hand.
struct LineInHandAtEnd {
    bool leave = true;               // false: the user keeps a refused line, the form stays
    std::optional<int32_t> givenUp;  // the 行No of a begun new line given up
};
// The line in hand as an entry form ends, judged by what it holds: a cell
// still being typed goes through its check first, so that only figures a
// check accepted count; a new line that then fails the entry's end test is
// given up and not stored; anything else is stored as storeLineBeforeLeaving
// stores it (a begun line so stored is judged with the others).
LineInHandAtEnd settleLineInHand(DataGrid& grid, DataControl& dc, const entry::BegunLines& begun, const int& failures);

// Wires the data control to the begun lines: each new line the grid stores
// is recorded in the transaction that stores it and noted once stored.
void recordBegunLines(DataControl& dc, entry::BegunLines& begun);

// The opening's record of begun lines taken in hand (entry::BegunLines::open)
// with the locks the entry's load took (`hold`), the lines a stopped program
// began and left failing removed and logged.
void openBegunLines(Session& s, entry::BegunLines& begun, std::shared_ptr<OpeningHold> hold);

// Removes the lines this opening began that fail the entry's end test, each
// logged with `wording`; with `ending`, the opening's record is let go. A
// failure is said and leaves the list as it was.
void removeFailingBegunLines(const QString& screen, Session& s, const QString& wording, entry::BegunLines& begun,
                             bool ending = true);

} // namespace qmv::shared
