// What a cell shows and how it looks: the value, text and picture the
// model asks for as the views paint, the resolved cell style (row styles,
// selection, marquee, cell and pattern styles), the selected rows and
// repainting.

#include "platform/grid/DataGrid.h"

#include "platform/core/Vb.h"
#include "platform/grid/GridView.h"

#include <QHeaderView>

namespace qmv {

// ---------------------------------------------------------------------------
// Selected rows

void SelBookmarkList::Add(const QVariant& bookmark)
{
    // A null or already listed bookmark changes nothing and sends no notice.
    if (bookmark.isNull() || contains(bookmark))
        return;
    m_items.push_back(bookmark);
    if (m_changed)
        m_changed();
}

void SelBookmarkList::Remove(int index)
{
    if (index < 0 || index >= Count())
        return;
    m_items.erase(m_items.begin() + index);
    if (m_changed)
        m_changed();
}

void SelBookmarkList::Clear()
{
    m_items.clear();
    if (m_changed)
        m_changed();
}

// A linear search, run by cellStyle() for each cell whose row has a bookmark, so very long
// selections make painting slower.
bool SelBookmarkList::contains(const QVariant& bookmark) const
{
    for (const QVariant& b : m_items)
        if (b == bookmark)
            return true;
    return false;
}

// ---------------------------------------------------------------------------
// Cell values and texts

QVariant DataGrid::bufferedValue(int position, int col, bool* has) const
{
    *has = false;
    // Pending values exist for the current row alone. The has flag tells a pending null, which
    // must be shown as empty, from no pending value at all.
    if (position != currentPosition())
        return QVariant();
    // During a commit the value being written takes precedence, so handlers that read the cell see
    // the new value rather than the stored one.
    if (m_inCommit && col == m_commitCol) {
        *has = true;
        return m_commitValue;
    }
    const int fi = columnField(col);
    if (fi >= 0) {
        QVariant v;
        if (m_dc->pendingValue(fi, &v)) {
            *has = true;
            return v;
        }
        return QVariant();
    }
    auto it = m_unboundBuffer.constFind(col);
    if (it != m_unboundBuffer.constEnd()) {
        *has = true;
        return *it;
    }
    return QVariant();
}

QVariant DataGrid::cellValue(int position, int col) const
{
    if (col < 0 || col >= columnCount())
        return QVariant();
    bool has = false;
    // Looked up before the row range is checked, so that values typed into the new row, which lies
    // past the last record, are found.
    const QVariant buffered = bufferedValue(position, col, &has);
    if (has)
        return buffered;
    if (position < 0 || position >= rowCount())
        return QVariant();
    if (m_dc) {
        const int fi = columnField(col);
        return fi < 0 ? QVariant() : m_dc->valueAt(position, fi);
    }
    if (!ClassicRead)
        return QVariant();
    const QVariant bm = bookmarkAt(position);
    if (bm.isNull())
        return QVariant();
    QVariant v;
    ClassicRead(bm, col, v);
    return v;
}

const QPixmap* DataGrid::cellPicture(int position, int col) const
{
    if (col < 0 || col >= columnCount())
        return nullptr;
    const GridColumn& c = *m_columns[size_t(col)];
    // A picture set for this row wins over one that stands for the cell's value.
    if (c.rowPictureCount() > 0) {
        if (const QPixmap* own = c.rowPicture(bookmarkAt(position)))
            return own;
    }
    if (c.Translate()) {
        if (const ValueItem* item = shownValueItem(position, col, cellValue(position, col));
            item && !item->picture.isNull())
            return &item->picture;
    }
    return nullptr;
}

const ValueItem* DataGrid::shownValueItem(int position, int col, const QVariant& value) const
{
    const ValueItem* item = m_columns[size_t(col)]->valueItemFor(value);
    if (!item || item->drawnFor.isNull())
        return item;
    // If the picture was drawn for row 3 and row 8 holds the same value, row 8 shows it until row
    // 3 is gone or its text changes. The values are compared as text.
    const int drawnAt = positionOf(item->drawnFor);
    if (drawnAt == position)
        return item;
    // Another row with the value (a copy of the line) shows the picture while
    // the row it was drawn for still holds the value; a row gone, or holding
    // another value since, leaves the value without a picture.
    if (drawnAt < 0 || gridValueText(cellValue(drawnAt, col)) != gridValueText(item->value))
        return nullptr;
    return item;
}

QString DataGrid::cellText(int position, int col) const
{
    if (col < 0 || col >= columnCount())
        return QString();
    const GridColumn& c = *m_columns[size_t(col)];
    // Cells that show a picture return an empty text, so that nothing is written over it.
    if (c.rowPictureCount() > 0 && c.rowPicture(bookmarkAt(position)))
        return QString();
    QVariant v = cellValue(position, col);
    if (c.Translate()) {
        if (const ValueItem* item = shownValueItem(position, col, v)) {
            if (item->picture.isNull())
                return item->displayText;
            return QString();
        }
    }
    const QString& fmt = c.NumberFormat();
    // This format name hands the value to the FormatText handler, which works on the local copy v;
    // the stored value stays as it is.
    if (fmt.compare(FormatTextEvent, Qt::CaseInsensitive) == 0) {
        if (FormatText)
            FormatText(col, v, bookmarkAt(position));
        return gridValueText(v);
    }
    if (!fmt.isEmpty() && !v.isNull()) {
        // A value that does not convert to a number falls through and is shown as plain text.
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (ok)
            return vb::Format(d, fmt);
    }
    return gridValueText(v);
}

// ---------------------------------------------------------------------------
// Styles and repainting

void DataGrid::setMarqueeStyle(MarqueeStyle s)
{
    m_marquee = s;
    Repaint();
}

CellStyle DataGrid::cellStyle(int position, int col) const
{
    CellStyle s;
    if (col < 0 || col >= columnCount())
        return s;
    const QVariant bm = bookmarkAt(position);
    // The styles are merged in a fixed order: alternating rows, row handler, highlight, cell
    // handler, patterns. Changing the order changes which of them has the last word.
    if (m_alternating)
        s.merge(position % 2 == 0 ? m_evenStyle : m_oddStyle);
    if (m_fetchRowStyle && FetchRowStyle) {
        CellStyle rs;
        // The first argument is the pane: 0 for the frozen columns and 1 for the rest, or 0
        // throughout when there is no split.
        FetchRowStyle(m_frozenView ? (col < m_frozen ? 0 : 1) : 0, bm, rs);
        s.merge(rs);
    }
    const bool currentRow = position == currentPosition();
    const bool current = currentRow && col == m_col;
    const bool selected = !bm.isNull() && m_sel.contains(bm);
    // Selected rows are highlighted under any marquee style; the current row or cell only under
    // the styles that ask for it.
    const bool highlight = selected
        || (currentRow && (m_marquee == MarqueeStyle::HighlightRow || m_marquee == MarqueeStyle::HighlightRowRaiseCell))
        || (current && m_marquee == MarqueeStyle::HighlightCell);
    if (highlight) {
        s.backColor = palette().color(QPalette::Highlight);
        s.foreColor = palette().color(QPalette::HighlightedText);
    }
    if (FetchCellStyle) {
        // Merged after the highlight, so the handler can also set the colours of selected cells.
        CellStyle cs;
        FetchCellStyle(col, bm, cs);
        s.merge(cs);
    }
    const GridColumn& c = *m_columns[size_t(col)];
    if (c.regexCellStyleCount() > 0) {
        // Current goes before Selected when a cell is both. The patterns are tested against the
        // shown text, so cellText() runs here and may raise FormatText.
        const int state = current ? CellState::Current : (selected ? CellState::Selected : CellState::Normal);
        s.merge(c.regexStyleFor(cellText(position, col), state));
    }
    return s;
}

void DataGrid::Repaint()
{
    if (m_closing)
        return;
    // The cells are painted on the viewports, so those are updated rather than the views. update()
    // merely schedules a paint, which makes repeated calls cheap.
    m_view->viewport()->update();
    m_view->verticalHeader()->viewport()->update();
    if (m_frozenView) {
        m_frozenView->viewport()->update();
        m_frozenView->verticalHeader()->viewport()->update();
    }
}

void DataGrid::repaintRow(int)
{
    // Painting is cheap next to finding one row's rectangles in two panes.
    Repaint();
}

void DataGrid::setAlternatingRowStyle(bool on)
{
    m_alternating = on;
    Repaint();
}

void DataGrid::setFetchRowStyle(bool on)
{
    m_fetchRowStyle = on;
    Repaint();
}

} // namespace qmv
