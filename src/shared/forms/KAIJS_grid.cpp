// The floor tally's grid dbgKai: one row per floor, the special floors and a
// total row; the member columns, その他 and the floor total. The screen keeps
// the cells and answers the grid's requests. A correction replaces one
// member's weight on one floor; the tally works out the totals again.

#include "shared/forms/KAIJS.h"

#include "platform/core/MessageService.h"
#include "platform/core/Vb.h"
#include "platform/grid/DataGrid.h"
#include "shared/CommandFailure.h"
#include "shared/MasterNames.h"
#include "shared/forms/Comma.h"
#include "shared/forms/GridRowColouring.h"

#include <QPushButton>

#include <limits>

namespace qmv::shared {

using tally::FloorTally;

QVariant KAIJS::cell(int row, int column) const
{
    if (row < 0 || row >= gridRows() || column < 0 || column > 12)
        return QString();
    return m_cells[size_t(row)][size_t(column)];
}

void KAIJS::Set_dbgkai()
{
    // The columns are laid out across the grid once they are all set.
    m_grid->setColumnsFill(false);
    m_grid->setAllowAddNew(false);
    m_grid->setAllowDelete(false);
    m_grid->setAllowUpdate(false);
    m_grid->clearColumns();
    for (int m = 1; m <= 10; ++m)
        m_memberNames[size_t(m)] = Get_BuiMei(session(), m);
    fillCells();
    for (int c = 0; c <= 12; ++c) {
        GridColumn& col = m_grid->addColumn();
        int width = 1100;
        QString caption;
        if (c == 0) {
            caption = QStringLiteral("　階　");
        } else if (c <= 10) {
            caption = m_memberNames[size_t(c)];
            width = c == 1 ? 1200 : c == 10 ? 1250 : 1100;
        } else if (c == 11) {
            caption = QStringLiteral("その他");
            width = 1250;
        } else {
            caption = QStringLiteral("合計");
            width = 1350;
        }
        col.setCaption(caption);
        col.setWidth(width);
        col.setAlignment(c == 0 ? GridAlign::Center : GridAlign::Right);
        col.setLocked(c == 0 || c > lastCorrectable());
        col.setVisible(true);
        col.setDefaultValue(QVariant());
    }
    fitFigureColumns(m_grid, gridRows(), [this](int row, int col) { return cell(row, col); });
    colourEveryOtherRow(*m_grid, m_ctx.rowColours ? m_ctx.rowColours() : std::nullopt);
    m_grid->ReBind();
    // The grid shows its first row after every tally.
    if (gridRows() > 0)
        m_grid->setFirstRow(QStringLiteral(" 0"));
}

void KAIJS::Set_dbgkai_old()
{
    // The older layout: the floor, the ten members and the total, without
    // その他, the row number or row colours.
    m_grid->setAllowAddNew(false);
    m_grid->setAllowDelete(false);
    m_grid->setAllowUpdate(false);
    m_grid->clearColumns();
    for (int c = 0; c <= 11; ++c) {
        GridColumn& col = m_grid->addColumn();
        if (c == 0)
            col.setCaption(QStringLiteral("階"));
        else if (c <= 10)
            col.setCaption(Get_BuiMei(session(), c));
        else
            col.setCaption(QStringLiteral("合　計"));
        col.setWidth(c == 10 ? 1300 : 1249);
        col.setAlignment(c == 0 ? GridAlign::Center : GridAlign::Right);
        col.setLocked(c == 0 || c == 11);
        col.setVisible(true);
        col.setDefaultValue(QVariant());
    }
    colourEveryOtherRow(*m_grid, std::nullopt);
    m_grid->ReBind();
}

std::vector<int> KAIJS::gridFloors() const
{
    std::vector<int> out;
    for (const std::optional<int>& f : m_rowFloor)
        if (f)
            out.push_back(*f);
    return out;
}

void KAIJS::fillCells()
{
    // The floors the tally holds (a run's selected floors, a loaded tally's
    // saved lines), as the corrections and the prints take them.
    const std::vector<tally::FloorGridRow> rows =
        m_tally ? tally::floorGridRows(m_tally->gridFloors, m_ctx.floorLabels) : tally::floorGridRows(m_range, m_ctx.floorLabels);
    m_cells.assign(rows.size(), {});
    m_rowFloor.clear();
    for (size_t r = 0; r < rows.size(); ++r) {
        m_cells[r][0] = rows[r].label;
        m_rowFloor.push_back(rows[r].floor);
        setRowCells(int(r));
    }
}

void KAIJS::setRowCells(int row)
{
    const FloorTally& k = *m_tally;
    auto& cells = m_cells[size_t(row)];
    const std::optional<int> floor = m_rowFloor[size_t(row)];
    for (int m = 1; m <= 11; ++m)
        cells[size_t(m)] = QVariant::fromValue<qlonglong>(floor ? k.Jyuuryo_BuiKai[size_t(m)][FloorTally::fi(*floor)]
                                                                : k.Jyuuryo_Bui[size_t(m)]);
    cells[12] = QVariant::fromValue<qlonglong>(floor ? k.Jyuuryo_Kai[FloorTally::fi(*floor)] : k.BuiJyuuryoSou);
}

void KAIJS::cmdJShuusei_Click()
{
    if (!m_tally)
        return;
    askCorrectionOrAddOn();
}

void KAIJS::gridBeforeColUpdate(int col, bool& cancel)
{
    const int row = m_grid->currentPosition();
    // Only the floor rows' member cells take a figure: whole kilograms in
    // half-width digits that fit the grid's 32-bit cells.
    if (col < 1 || col > lastCorrectable() || row < 0 || row >= gridRows() - 1) {
        cancel = true;
        return;
    }
    cancel = weightRefused(m_grid->Columns(col).Text());
}

void KAIJS::gridAfterColUpdate(int col)
{
    const int row = m_grid->currentPosition();
    const std::optional<int> floor = m_rowFloor[size_t(row)];
    if (!floor)
        return;
    const int64_t kg = shared::DelComma(m_grid->Columns(col).Text()).toLongLong();
    m_tally->correct(col, *floor, kg);
    setRowCells(row);
    setRowCells(gridRows() - 1);
    m_grid->Refresh();
    // The cursor walks down the column, stopping on the last floor row.
    if (row < gridRows() - 2)
        m_grid->setBookmark(m_grid->GetBookmark(1));
}

void KAIJS::gridKeyDown(int& key)
{
    const int row = m_grid->currentPosition();
    const int col = m_grid->Col();
    if ((key == VbKey::Left && col == 1) || (key == VbKey::Right && col == lastCorrectable()) || (key == VbKey::Up && row == 0)
        || (key == VbKey::Down && row == gridRows() - 2)) {
        key = 0;
        return;
    }
    if (key == VbKey::Escape) {
        m_grid->ReBind();
        setFocus();
        key = 0;
    }
}

} // namespace qmv::shared
