#include "shared/forms/entry/DadorGridLayout.h"

#include "platform/grid/DataGrid.h"

#include <QFont>
#include <QSet>

#include <cmath>

namespace qmv::shared {

DadorPictureSize applyDadorLayout(DataGrid& grid, const std::vector<entry::DadorColumn>& columns)
{
    grid.setAllowAddNew(false);
    grid.setAllowDelete(false);
    grid.setAllowUpdate(false);
    const int rowHeight = applyEntryGridColumns(grid, columns);
    DadorPictureSize pic;
    pic.height = entry::DadorGridLook::pictureHeight(rowHeight);
    pic.width = entry::DadorGridLook::pictureWidth(grid.Columns(5).Width());
    return pic;
}

DadorPictureSize applyDadorLayout(DataGrid& grid, entry::DadorLayout layout, int readerLayout)
{
    return applyDadorLayout(grid, entry::dadorColumns(layout, readerLayout));
}

int applyEntryGridColumns(DataGrid& grid, const std::vector<entry::DadorColumn>& columns)
{
    const DataGrid::ColumnSetUp setUp(grid);
    // The entry's line in hand is never thrown away by a key: Esc with no
    // cell being typed is the entry's own, which leaves it by what the line
    // holds.
    grid.setEscapeCancelsRow(false);
    grid.clearColumns();
    for (const entry::DadorColumn& spec : columns) {
        GridColumn& c = grid.addColumn();
        c.setDataField(spec.field);
        c.setDataWidth(0);
        if (spec.visible) {
            c.setCaption(spec.caption);
            c.setNumberFormat(spec.format);
            c.setHeadAlignment(GridAlign::Center);
            c.setAlignment(spec.align);
            c.setWidth(spec.width);
        }
        c.setVisible(spec.visible);
    }

    const entry::DadorGridLook look;
    QFont cell(look.fontName);
    cell.setPointSizeF(look.fontSize);
    QFont head = cell;
    head.setBold(true);
    // The row height before the type, which lays the rows out again at that
    // height: every row of the list is given its height once where the type
    // allows it, in place of once for the type and again for the height.
    const int rowHeight = int(std::lround(look.rowHeight));
    grid.setRowHeight(rowHeight);
    grid.setCellFont(cell);
    grid.setHeadFont(head);
    grid.setHeadLines(look.headLines);
    return rowHeight;
}

void applyDadorColourRules(DataGrid& grid, const std::vector<entry::DadorColourRule>& rules)
{
    QSet<GridColumn*> cleared;
    for (const entry::DadorColourRule& rule : rules) {
        GridColumn* c = grid.columnByField(rule.field);
        if (!c)
            continue;
        if (!cleared.contains(c)) {
            c->ClearRegexCellStyles();
            cleared.insert(c);
        }
        c->AddRegexCellStyle(rule.pattern, rule.style, CellState::All);
    }
}

} // namespace qmv::shared
