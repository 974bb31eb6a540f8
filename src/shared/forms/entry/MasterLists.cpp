/*
 * Fills a DataGrid with a table's 番号 and name, and links the grid with a box in both directions.
 * followMasterNumber turns a number into the current row, pickOnClick turns a clicked row into a
 * number. Both read 番号 through gridValueText and vb::Val, so they agree on what a row's number is.
 */
#include "shared/forms/entry/MasterLists.h"

#include "platform/core/Vb.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"

#include <QTableView>

namespace qmv::shared {

namespace {
const QString kNumber = QStringLiteral("番号");
} // namespace

void bindMasterList(DataGrid& grid, DataControl& dc, const std::shared_ptr<Database>& db, const QString& table,
                    const QString& nameField)
{
    const DataGrid::ColumnSetUp setUp(grid);
    dc.setDatabase(db);
    dc.setRecordSource(table, {kNumber});
    grid.setDataSource(&dc);
    keepKeyboardOff(grid);
    grid.setAllowUpdate(false);
    grid.setAllowAddNew(false);
    grid.setAllowDelete(false);
    grid.clearColumns();
    GridColumn& no = grid.addColumn();
    no.setDataField(kNumber);
    no.setCaption(kNumber);
    no.setWidth(600);
    no.setAlignment(GridAlign::Right);
    GridColumn& name = grid.addColumn();
    name.setDataField(nameField);
    name.setCaption(nameField);
    name.setWidth(2400);
}

void keepKeyboardOff(DataGrid& grid)
{
    grid.setFocusPolicy(Qt::NoFocus);
    if (QWidget* view = grid.view())
        view->setFocusPolicy(Qt::NoFocus);
}

void pickOnClick(DataGrid& grid, std::function<void(int64_t number)> pick)
{
    keepKeyboardOff(grid);
    // The handler is kept in the grid it refers to; whatever `pick` captures must last as long as
    // the handler does.
    grid.Click = [&grid, pick = std::move(pick)] {
        // Column 0 is 番号 because bindMasterList adds it first; another column order there would
        // hand out the wrong field.
        const QVariant v = grid.cellValue(grid.currentPosition(), 0);
        if (!v.isNull() && pick)
            pick(static_cast<int64_t>(vb::Val(gridValueText(v))));
    };
}

void followMasterNumber(DataGrid& grid, std::optional<int64_t> number)
{
    DataControl* dc = grid.DataSource();
    if (!number || !dc || !dc->isOpen())
        return;
    // The list is in number order: a short walk from the top finds the row.
    for (int p = 0; p < dc->RecordCount(); ++p) {
        // A row without a number never matches, not even when 0 is looked for.
        const QVariant v = dc->valueAt(p, kNumber);
        if (!v.isNull() && static_cast<int64_t>(vb::Val(gridValueText(v))) == *number) {
            grid.setBookmark(dc->bookmarkAt(p));
            grid.flush();
            return;
        }
    }
}

} // namespace qmv::shared
