/*
 * Shows a WeightTable through an unbound grid and takes typed weights back into it. The figures
 * stay in the table: the grid walks the rows by bookmark, reads a cell through ClassicRead, and
 * passes a typed one through BeforeColEdit, BeforeColUpdate and AfterColUpdate in turn. Editing is
 * open only between beginInput and endInput. The callbacks refer to this object and the table, so
 * both have to live as long as the grid may call them.
 */
#include "shared/forms/transfer/WeightGrid.h"

#include "platform/core/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/Form.h"
#include "shared/forms/PickList.h"

namespace qmv::shared::forms {

using shared::tally::WeightTable;

namespace {
// A row's bookmark is its index as " 5".
QVariant bookmarkOf(int row)
{
    return QStringLiteral(" %1").arg(row);
}
// A null bookmark gives -1, which ClassicWrite refuses as out of range.
int rowOf(const QVariant& bookmark)
{
    return bookmark.isNull() ? -1 : int(vb::Val(bookmark.toString()));
}
} // namespace

DataGrid* WeightGrid::create(QWidget* parent)
{
    auto* g = new DataGrid(parent);
    g->setObjectName(QStringLiteral("dbgJS"));
    g->setAllowAddNew(false);
    g->setAllowDelete(false);
    g->setAllowUpdate(false);
    g->clearColumns();
    struct Col {
        const char* caption;
        int width;
        GridAlign align;
    };
    const Col cols[] = {{"太    さ", 2600, GridAlign::Center},
                        {"定尺重量", 2300, GridAlign::Right},
                        {"取付重量", 2300, GridAlign::Right},
                        {"差    引", 2300, GridAlign::Right},
                        {"", 600, GridAlign::Left}};
    for (const Col& c : cols) {
        GridColumn& col = g->addColumn();
        col.setCaption(QString::fromUtf8(c.caption));
        col.setWidth(c.width);
        col.setAlignment(c.align);
        col.setHeadAlignment(GridAlign::Center);
        col.setLocked(true);
        col.setVisible(true);
    }
    // The columns share the grid's width in their proportions, so the
    // spaced-out total label shows whole.
    g->setColumnsFill(true);
    QFont f(QStringLiteral("MS ゴシック"), 14);
    g->setCellFont(f);
    f.setBold(true);
    g->setHeadFont(f);
    g->setHeadLines(1.5);
    // The row labels show whole, the spaced-out total the widest of them.
    picklist::fitColumnTo(g, 0, WeightTable::rowLabel(WeightTable::kTotalRow));
    picklist::fitColumnTo(g, 0, WeightTable::rowLabel(WeightTable::kLossRow));
    g->setRowHeight(0);
    // The factor applies to the height the grid reports after the 0, so the two calls keep this
    // order.
    g->setRowHeight(g->RowHeight() * 6 / 5);
    g->setRecordSelectors(false);
    g->setMarqueeStyle(MarqueeStyle::NoMarquee);
    g->setApproxCount(WeightTable::kRows);
    return g;
}

WeightGrid::WeightGrid(DataGrid* grid, WeightTable& table, QObject* parent)
    : QObject(parent), m_grid(grid), m_table(table)
{
    m_grid->ClassicRead = [this](const QVariant& bookmark, int col, QVariant& value) {
        // text takes the column first, while enter below takes the row first.
        value = m_table.text(col, rowOf(bookmark));
    };
    // The table holds every value; what the grid hands back is already in it.
    m_grid->ClassicWrite = [](const QVariant& bookmark, int col, const QVariant&) {
        const int row = rowOf(bookmark);
        return row >= 0 && row < WeightTable::kRows && col >= 0 && col < WeightTable::kCols;
    };
    m_grid->UnboundGetRelativeBookmark = [](const QVariant& start, int offset, QVariant& next, int& approx) {
        int row;
        // Without a start the count begins outside the table: offset 1 gives row 0, and offset -1
        // gives kRows - 1, the last row.
        if (start.isNull())
            row = offset >= 0 ? offset - 1 : WeightTable::kRows + offset;
        else
            row = rowOf(start) + offset;
        if (row < 0 || row >= WeightTable::kRows) {
            next = QVariant();
            approx = -1;
            return;
        }
        next = bookmarkOf(row);
        approx = row;
    };
    m_grid->BeforeColEdit = [this](int col, int, bool& cancel) {
        const int row = m_grid->currentPosition();
        // The table's rule comes first, so rowEditable and rowRefused are asked only about cells
        // that could otherwise be typed in.
        cancel = !m_input || !WeightTable::editable(row, col);
        if (!cancel && rowEditable && !rowEditable(row)) {
            cancel = true;
            if (rowRefused)
                rowRefused(row);
            else
                Beep();
        }
    };
    m_grid->BeforeColUpdate = [this](int col, const QVariant&, bool& cancel) {
        const int row = m_grid->currentPosition();
        const QString typed = m_grid->Columns(col).Value().toString();
        if (!m_table.enter(row, col, typed)) {
            // Not a number: the cell shows what it held before.
            Beep();
            cancel = true;
            return;
        }
        // The cell takes the table's own text for the accepted weight, not the typed one.
        m_grid->Columns(col).setValue(m_table.text(col, row));
    };
    m_grid->AfterColUpdate = [this](int) {
        // One weight changes totals in other rows too, so the whole grid is redrawn before the
        // listener runs.
        m_grid->Refresh();
        if (changed)
            changed();
    };
    m_grid->KeyDown = [this](int& key, int shift) { onKeyDown(key, shift); };
}

// The key comes by reference, so 0 cancels it; this also holds while input is off.
void WeightGrid::onKeyDown(int& key, int)
{
    // Up on D13 stays there, and Left never enters the label column.
    if (key == VbKey::Up && m_grid->currentPosition() == 1)
        key = 0;
    else if (key == VbKey::Left && m_grid->Col() == 1)
        key = 0;
}

void WeightGrid::refresh()
{
    // Nothing here watches the table, so after filling it from outside the caller has to come
    // through here.
    m_grid->ReBind();
    m_grid->setBookmark(bookmarkOf(0));
    m_grid->setFirstRow(bookmarkOf(0));
    m_grid->Refresh();
}

void WeightGrid::beginInput()
{
    // Three gates open together: this flag for BeforeColEdit, the locks of the two weight columns,
    // and the grid's update permission. endInput closes the same three.
    m_input = true;
    m_grid->Columns(1).setLocked(false);
    m_grid->Columns(2).setLocked(false);
    m_grid->setAllowUpdate(true);
    m_grid->setMarqueeStyle(MarqueeStyle::SolidCellBorder);
    m_grid->setFocus(Qt::OtherFocusReason);
    m_grid->setBookmark(bookmarkOf(0));
    m_grid->setCol(1);
    m_grid->flush();
}

void WeightGrid::commitEdit()
{
    if (m_grid->EditActive())
        m_grid->Update();
}

void WeightGrid::endInput()
{
    // Comes first, while the gates are still open, so a weight still being typed can reach the
    // table.
    commitEdit();
    m_input = false;
    m_grid->Columns(1).setLocked(true);
    m_grid->Columns(2).setLocked(true);
    m_grid->setAllowUpdate(false);
    m_grid->setMarqueeStyle(MarqueeStyle::NoMarquee);
    m_grid->Refresh();
}

} // namespace qmv::shared::forms
