#pragma once
// The correction of one day's daily entries of one project and yard: load the
// day per diameter with how many rows carry each diameter, edit the two
// weights of a diameter that one row carries, and write back only what
// changed, in one transaction. The screen holds a LoadedDay of its own; the
// program's tally hand-over is not touched. The day is shown and typed in the
// transfer screens' weight table, whose rule gives the totals and the loss
// rate.

#include "shared/tally/DailyEntries.h"
#include "shared/tally/WeightTable.h"

#include <QDate>
#include <QString>

#include <array>
#include <optional>

namespace qmv::shared::tally {

struct DayKey {
    int32_t project = 0;  // 1 to 500
    int32_t yard = 0;     // 1 to 6
    QDate day;
    bool operator==(const DayKey&) const = default;
};
// A key the correction can load: project 1 to 500, yard 1 to 6, a real day.
bool validDayKey(const DayKey& key);

struct DiameterDay {
    Currency weight;   // 重量 (sum of the rows; Null as 0)
    Currency fitted;   // 取付重量
    int rows = 0;      // rows of the key carrying this diameter
    qint64 rowId = 0;  // the row, when there is exactly one
    // Only a diameter that one row carries can be edited: a sum of several
    // rows has no one row to take it, and a missing row is not added.
    bool editable() const { return rows == 1; }
};

struct LoadedDay {
    DayKey key;
    std::array<DiameterDay, 12> sizes;  // D10..D51
    std::array<DiameterDay, 12> stored; // as read, to find what changed
};

// The day's rows per diameter; nullopt when the key has no row at all.
std::optional<LoadedDay> loadDay(DailyEntries& entries, const DayKey& key);

// The day's per-diameter values into the weight table (labelled).
void showDay(const LoadedDay& day, WeightTable& table);
// The table's values of the editable diameters back into the day (after a
// typed cell); the others keep what was read.
void takeEdits(LoadedDay& day, const WeightTable& table);

// A weight cell's text as the weight grid reads it: the " ㎏" unit dropped,
// digit grouping accepted; nullopt when it is not a number.
std::optional<Currency> readWeightCell(const QString& text);

// Why a diameter that cannot be edited is refused, for the clerk: its day
// has several rows of it (the cell shows their sum, which no one row can
// take) or none (a row is not added). `label` names it ("D13").
QString refusedDiameterMessage(const DiameterDay& d, const QString& label);

// Sets one weight of an editable diameter (column 1 standard, 2 fitted);
// false when the diameter cannot be edited.
bool editDay(LoadedDay& day, int sizeIndex, int column, Currency value);

// Writes the changed editable diameters of the loaded key in one transaction;
// the number of rows changed (0 when nothing changed).
int writeDay(DailyEntries& entries, const LoadedDay& day);

// A row of the shipping-date table grid as typed, checked before it is
// written: 転日付 a real date, 工事No, 加工場コード (職長番号) and 行 (階)
// whole numbers, 取付重量 (重量) a number. The message for the first fault,
// or "" when the row can be written.
QString checkShippingRow(const QString& date, const QString& project, const QString& foreman,
                         const QString& floor, const QString& weight);

// The nine boxes of the shipping-date correction as they stand: registered
// number, present date (two-digit year, month, day), the floors "from" and
// "to", new date.
struct RedatingBoxes {
    QString registered, fromYear, fromMonth, fromDay, fromFloor, toFloor, toYear, toMonth, toDay;
};
// Reads the boxes into a re-dating: the registered number a whole number,
// the floors -3 to 78 (a leading minus allowed) taken as a range whichever
// way round they were typed, both dates real with two-digit years 02 to 50
// (2002 to 2050). The message for the first fault, or "" with `out` filled.
QString readRedating(const RedatingBoxes& boxes, Redating& out);

// A row of the shipping-date correction's list as typed, checked before it
// is written: 転日付 a real date, 本数 a whole number, 行 -3 to 78. The
// message for the first fault, or "" when the row can be written.
QString checkRedatedRow(const QString& date, const QString& registered, const QString& floor);

} // namespace qmv::shared::tally
