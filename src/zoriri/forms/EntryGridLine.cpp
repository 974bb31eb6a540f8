/*
 * Copies the grid's current row into a ListLine and writes a changed line back field by field,
 * going through the grid column where one is bound and through the data control otherwise.
 */
#include "zoriri/forms/EntryGridLine.h"

#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"

namespace qmv::zoriri {

using namespace shared::list;

ListLine gridCurrentLine(DataGrid& grid, DataControl& dc)
{
    ListLine line;
    // A row still being added has no stored id to read from the bookmark, so rowId keeps its
    // default.
    if (grid.AddNewMode() == 0)
        line.rowId = grid.Bookmark().toLongLong();
    for (const QString& f : dc.fieldNames()) {
        GridColumn* c = grid.columnByField(f);
        setLineValue(line, f, c ? c->Value() : dc.field(f));
    }
    return line;
}

void writeGridLine(DataGrid& grid, DataControl& dc, const ListLine& before, const ListLine& after,
                   const QString& skipField)
{
    for (const QString& f : dc.fieldNames()) {
        if (f.compare(skipField, Qt::CaseInsensitive) == 0)
            continue;
        const QVariant v = lineValue(after, f);
        if (v == lineValue(before, f))
            continue;
        if (GridColumn* c = grid.columnByField(f))
            c->setValue(v);
        else
            dc.setField(f, v);
    }
}

} // namespace qmv::zoriri
