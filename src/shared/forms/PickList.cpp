/*
 * Keeps a list grid, its data control and a number box in step. The data control holds the current
 * row: searches and moves change it there, and the highlight is then set from the grid's bookmark.
 * Highlights are a list in order of adding, so giving up the oldest means removing item 0.
 */
#include "shared/forms/PickList.h"

#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/TextBox.h"

#include <QFontMetrics>
#include <QTableView>

#include <algorithm>

namespace qmv::shared::picklist {

void setListColumns(DataGrid* grid, std::initializer_list<ListColumn> columns)
{
    grid->clearColumns();
    for (const ListColumn& c : columns) {
        GridColumn& col = grid->addColumn();
        col.setCaption(QString::fromUtf8(c.caption));
        col.setDataField(QString::fromUtf8(c.field));
        if (c.width > 0)
            col.setWidth(c.width);
        col.setVisible(c.width > 0);
        col.setAlignment(c.align);
        col.setHeadAlignment(c.headAlign);
    }
}

void fitColumnTo(DataGrid* grid, int col, const QString& widest)
{
    // Pixels are turned into twips before comparing, as column widths are kept in twips. Repeated
    // calls can only widen the column.
    const QFontMetrics fm(grid->view()->font());
    // The cell keeps a little room beside its text.
    const int twips = grid->twipsFromPixels(fm.horizontalAdvance(widest) + 8);
    GridColumn& c = grid->Columns(col);
    if (c.Width() < twips)
        c.setWidth(twips);
}

bool findRecord(DataControl* data, DataGrid* grid, const QString& field, qint64 value, bool fromFirst)
{
    if (data->RecordCount() == 0)
        return false;
    // A field that is null or not a number converts to 0, so a search for 0 finds such rows too.
    const auto match = [&field, value](const RecordView& r) { return r.value(field).toLongLong() == value; };
    if (fromFirst || !data->FindNext(match))
        data->FindFirst(match);
    grid->flush();
    return !data->NoMatch();
}

void moveRecord(DataControl* data, DataGrid* grid, int delta)
{
    const int count = data->RecordCount();
    if (count == 0)
        return;
    // In a list of 10 rows, delta 5 from position 8 gives 13, clamped to 9. At the end of the list
    // the bookmark is not set again.
    const int pos = std::clamp(data->AbsolutePosition() + delta, 0, count - 1);
    if (pos != data->AbsolutePosition())
        data->setBookmark(data->bookmarkAt(pos));
    grid->flush();
}

void highlightCurrentRow(DataGrid* grid)
{
    SelBookmarkList& sel = grid->SelBookmarks();
    const QVariant bm = grid->Bookmark();
    // At most one highlight goes per call. With A highlighted and B current, A is removed and B
    // added; with B alone highlighted and current, nothing changes.
    if (sel.Count() > 0 && !(sel.Count() == 1 && sel.Item(0) == bm))
        sel.Remove(0);
    if (!bm.isNull() && !sel.contains(bm))
        sel.Add(bm);
}

void highlightOnRowChange(DataControl* data, DataGrid* grid, TextBox* box, const QString& field, bool replaceFirst)
{
    // The handler keeps the bare pointers, so data, grid and box must live as long as it can run.
    // A move within the same row is ignored.
    grid->RowColChange = [data, grid, box, field, replaceFirst](const QVariant& lastRow, int) {
        const QVariant bm = grid->Bookmark();
        if (data->RecordCount() == 0 || bm.isNull() || bm == lastRow)
            return;
        SelBookmarkList& sel = grid->SelBookmarks();
        if (replaceFirst && sel.Count() > 0)
            sel.Remove(0);
        sel.Add(bm);
        box->setText(data->field(field).toString());
        box->selectAll();
    };
}

void stepAndMark(DataControl* data, DataGrid* grid, TextBox* box, const QString& field, int delta)
{
    moveRecord(data, grid, delta);
    SelBookmarkList& sel = grid->SelBookmarks();
    // When the row could not move, its own highlight may be removed here and is then added again
    // below.
    if (sel.Count() > 0)
        sel.Remove(0);
    const QVariant bm = grid->Bookmark();
    if (!bm.isNull() && !sel.contains(bm))
        sel.Add(bm);
    box->setText(data->field(field).toString());
    box->selectAll();
}

} // namespace qmv::shared::picklist
