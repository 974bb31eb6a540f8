#pragma once
// The numbered master lists the line entry shows beside its member, name and
// mark boxes: 番号 and the name, in number order, for reading only, and the
// row of the number typed in the box kept current and in view.

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace qmv {
class Database;
class DataControl;
class DataGrid;
} // namespace qmv

namespace qmv::shared {

// Shows `table` of `db` through `dc` in `grid`: the columns 番号 and
// `nameField`, captioned by their fields, 600 and 2400 twips wide; the list
// never takes the keyboard (keepKeyboardOff).
void bindMasterList(DataGrid& grid, DataControl& dc, const std::shared_ptr<Database>& db, const QString& table,
                    const QString& nameField);

// A list shown for reading beside the box that has the keyboard: neither
// Tab nor a click gives it the keyboard, so the box it serves keeps it (and
// with it every key that leads on or out). Its rows still scroll and follow
// the box.
void keepKeyboardOff(DataGrid& grid);

// A click on a row of the list hands its 番号 to `pick`; the list never
// takes the focus, so the box it serves keeps it.
void pickOnClick(DataGrid& grid, std::function<void(int64_t number)> pick);

// Makes the row numbered `number` the list's current row, scrolled into view;
// no number, or one the list lacks, leaves the list as it is.
void followMasterNumber(DataGrid& grid, std::optional<int64_t> number);

} // namespace qmv::shared
