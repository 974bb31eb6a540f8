#pragma once
// The weight grid `dbgJS` of the transfer screens, over a WeightTable: the
// grid has no data source and asks the table for each of its 4 × 14 cells.
// Weight input opens the two weight columns of the diameter rows; a typed
// cell that is no number is refused with a beep and shows its previous value;
// an accepted one goes into the table, which recomputes the totals and the
// loss rate, and the grid shows them at once.
//
// To embed it (the daily-entry correction does): make the grid with
// `WeightGrid::create(parent)`, keep a `shared::tally::WeightTable`, and make
// a `WeightGrid` over both; fill the table (`setFigures`, `clear`), call
// `refresh()`, and `beginInput()` / `endInput()` for the input. The form's
// key preview sees Esc and F1 first; `commitEdit()` takes the cell under edit
// before the form acts on what the grid shows.

#include "shared/tally/WeightTable.h"

#include <QObject>

#include <functional>

namespace qmv {
class DataGrid;
}

namespace qmv::shared::forms {

class WeightGrid : public QObject {
    Q_OBJECT
public:
    WeightGrid(DataGrid* grid, shared::tally::WeightTable& table, QObject* parent = nullptr);

    // A grid named dbgJS laid out as the transfer screens show it: the four
    // columns "太    さ", "定尺重量", "取付重量", "差    引" and an empty fifth,
    // every column locked, no row adding or deleting, fonts "MS ゴシック" 14.
    static DataGrid* create(QWidget* parent);

    DataGrid* grid() const { return m_grid; }
    // Reads the table again and shows the first row.
    void refresh();
    void beginInput();
    void endInput();
    bool inputActive() const { return m_input; }
    // Takes the cell under edit (accepted or refused) before the form acts.
    void commitEdit();

    // After each accepted cell.
    std::function<void()> changed;
    // The embedding screen's say over a diameter row during the input: a row
    // it refuses is not edited, with a beep (the daily-entry correction's
    // sums of several rows). Unset, every diameter row may be edited.
    std::function<bool(int row)> rowEditable;
    // Set, the screen says why a row was refused instead of the beep.
    std::function<void(int row)> rowRefused;

private:
    void onKeyDown(int& key, int shift);

    DataGrid* m_grid;
    shared::tally::WeightTable& m_table;
    bool m_input = false;
};

} // namespace qmv::shared::forms
