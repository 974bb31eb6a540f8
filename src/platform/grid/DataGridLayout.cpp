// The grid's layout: its columns, their widths (filling the grid when asked),
// geometry in twips, fonts, row and heading heights, scrolling, and the
// frozen split's two panes.

#include "platform/grid/DataGrid.h"

#include "platform/grid/GridView.h"
#include "platform/ui/ScreenFit.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>

#include <utility>

namespace qmv {

// ---------------------------------------------------------------------------
// Size

QSize DataGrid::sizeHint() const
{
    const int rh = m_view->verticalHeader()->defaultSectionSize();
    const int head = m_view->horizontalHeader()->isVisible() ? m_view->horizontalHeader()->sizeHint().height() : 0;
    // Room for twenty rows: with 20 pixel rows, a 24 pixel heading and a 1 pixel frame the height
    // is 24 + 400 + 2 = 426.
    return {m_view->sizeHint().width(), head + 20 * rh + 2 * m_view->frameWidth()};
}

QSize DataGrid::minimumSizeHint() const
{
    const int rh = m_view->verticalHeader()->defaultSectionSize();
    const int head = m_view->horizontalHeader()->isVisible() ? m_view->horizontalHeader()->sizeHint().height() : 0;
    return {120, head + 3 * rh + 2 * m_view->frameWidth()};
}

void DataGrid::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // Widths are laid out again only when the factor differs from the one in use, so a change of
    // height alone skips that work. applyAllLayout() also places the panes, hence the early
    // return.
    if (m_fillColumns && fillFactor() != m_fill) {
        applyAllLayout();
        return;
    }
    updateSplitGeometry();
}

// ---------------------------------------------------------------------------
// Columns

GridColumn& DataGrid::Columns(int index)
{
    // at() throws std::out_of_range for a bad index; a negative one becomes a huge size_t and
    // throws too.
    return *m_columns.at(size_t(index));
}

const GridColumn& DataGrid::Columns(int index) const
{
    return *m_columns.at(size_t(index));
}

GridColumn* DataGrid::Columns(const QString& name)
{
    // A caption match wins over a field match. Captions must match exactly, field names in any
    // case; with neither the result is null.
    if (GridColumn* c = columnByCaption(name))
        return c;
    return columnByField(name);
}

GridColumn* DataGrid::columnByField(const QString& field)
{
    // Columns without a field are passed over, so an empty name does not find them.
    for (auto& c : m_columns)
        if (!c->DataField().isEmpty() && c->DataField().compare(field, Qt::CaseInsensitive) == 0)
            return c.get();
    return nullptr;
}

GridColumn* DataGrid::columnByCaption(const QString& caption)
{
    for (auto& c : m_columns)
        if (c->Caption() == caption)
            return c.get();
    return nullptr;
}

GridColumn& DataGrid::addColumn(int index)
{
    // The edit view is closed before the columns change, since m_col may refer to a different
    // column afterwards.
    if (m_editing)
        endEditView();
    // An index outside the range appends.
    if (index < 0 || index > columnCount())
        index = columnCount();
    m_columns.insert(m_columns.begin() + index, std::make_unique<GridColumn>(this, index));
    // Columns store their own index, so inserting at 1 must turn the old 1 into 2. They are held
    // by pointer, so a returned reference survives later insertions, but not clearColumns().
    for (int i = 0; i < columnCount(); ++i)
        m_columns[size_t(i)]->m_index = i;
    columnsReplaced();
    return *m_columns[size_t(index)];
}

void DataGrid::clearColumns()
{
    if (m_editing)
        endEditView();
    m_columns.clear();
    m_col = 0;
    columnsReplaced();
}

void DataGrid::columnsReplaced()
{
    // While a ColumnSetUp is alive the model reset is only noted, so building many columns costs
    // one reset at the end.
    if (m_layoutHeld > 0) {
        m_resetOwed = true;
        return;
    }
    resetModel();
}

DataGrid::ColumnSetUp::ColumnSetUp(DataGrid& grid) : m_grid(&grid)
{
    ++grid.m_layoutHeld;
}

DataGrid::ColumnSetUp::~ColumnSetUp()
{
    if (m_grid)
        m_grid->releaseLayout();
}

void DataGrid::releaseLayout()
{
    // Set-ups may nest: the count drops each time, and just the outermost one does the owed work.
    if (--m_layoutHeld > 0 || m_closing)
        return;
    // Both debts are cleared before any work starts. The model is reset ahead of the layout
    // because applyColumnLayout() skips columns the model does not have yet.
    const bool reset = std::exchange(m_resetOwed, false);
    const bool layout = std::exchange(m_layoutOwed, false);
    if (reset)
        m_model->resetAll();
    if (!reset && !layout)
        return;
    applyAllLayout();
    if (columnCount() > 0)
        m_model->headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    Repaint();
}

void DataGrid::columnChanged(int col, bool layout)
{
    if (layout && m_layoutHeld > 0) {
        m_layoutOwed = true;
    } else if (layout) {
        // When the columns fill the grid, one column's width changes the common factor, so all of
        // them have to be laid out again.
        if (m_fillColumns)
            applyAllLayout();
        else
            applyColumnLayout(col);
        m_model->headerDataChanged(Qt::Horizontal, col, col);
        updateSplitGeometry();
    }
    Repaint();
}

void DataGrid::applyColumnLayout(int col)
{
    if (col < 0 || col >= columnCount() || col >= m_model->columnCount())
        return;
    const GridColumn& c = *m_columns[size_t(col)];
    // The fraction is cut off, so 101 pixels times 1.5 gives 151; rounding up could push the total
    // past the room and bring in the horizontal scroll bar.
    const int px = m_fillColumns ? int(filledWidth(col) * m_fill) : pixelsFromTwips(c.Width());
    const bool frozenCol = m_frozenView && col < m_frozen;
    // Both panes show the same model with the same column numbers. A column left of the split is
    // hidden in the main view and the others in the frozen one, so a visible column appears in
    // exactly one pane.
    m_view->setColumnHidden(col, !c.Visible() || frozenCol);
    m_view->setColumnWidth(col, px);
    if (m_frozenView) {
        m_frozenView->setColumnHidden(col, !c.Visible() || !frozenCol);
        m_frozenView->setColumnWidth(col, px);
    }
}

void DataGrid::applyAllLayout()
{
    if (m_layoutHeld > 0) {
        m_layoutOwed = true;
        return;
    }
    // The factor must be stored before the loop, because applyColumnLayout() multiplies by it.
    m_fill = fillFactor();
    for (int i = 0; i < columnCount(); ++i)
        applyColumnLayout(i);
    updateSplitGeometry();
}

void DataGrid::setColumnsFill(bool on)
{
    m_fillColumns = on;
    applyAllLayout();
}

int DataGrid::filledWidth(int col) const
{
    const GridColumn& c = *m_columns[size_t(col)];
    int px = pixelsFromTwips(c.Width());
    // Never narrower than its heading's longest line.
    const QHeaderView* head = m_view->horizontalHeader();
    const int caption = captionExtent(head->font(), c.Caption()).width();
    // The heading's margin counts on both sides, with two pixels to spare. A column without
    // caption text keeps its own width.
    if (caption > 0)
        px = qMax(px, caption + 2 * head->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, head) + 2);
    return px;
}

double DataGrid::fillFactor() const
{
    if (!m_fillColumns)
        return 1.0;
    int laid = 0;
    for (int i = 0; i < columnCount() && i < m_model->columnCount(); ++i)
        if (m_columns[size_t(i)]->Visible())
            laid += filledWidth(i);
    if (laid <= 0)
        return 1.0;
    // The room as if the vertical scroll bar were shown, so that the bar
    // coming or going never changes the widths.
    int room = width() - 2 * m_view->frameWidth() - style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // isHidden() reads the header's own setting, whereas isVisible() would be false for everything
    // until the grid is on screen.
    if (!m_view->verticalHeader()->isHidden())
        room -= m_view->verticalHeader()->sizeHint().width();
    // The frozen pane takes room of its own for its frame and for the record selectors when it
    // carries them.
    if (m_frozenView)
        room -= 2 * m_frozenView->frameWidth()
                + (m_frozenView->verticalHeader()->isHidden() ? 0 : m_frozenView->verticalHeader()->sizeHint().width());
    // Columns are stretched but not shrunk: 600 pixels of columns in a room of 900 give 1.5, while
    // in a room of 500 the factor stays 1.0 and the grid scrolls sideways.
    return std::max(1.0, double(room) / laid);
}

bool DataGrid::RecordSelectors() const
{
    return !m_view->verticalHeader()->isHidden() || (m_frozenView && !m_frozenView->verticalHeader()->isHidden());
}

void DataGrid::setRecordSelectors(bool on)
{
    // The selectors belong to the leftmost pane, so with a split they move to the frozen one and
    // the main view's are switched off.
    if (m_frozenView) {
        m_frozenView->verticalHeader()->setVisible(on);
        m_view->verticalHeader()->setVisible(false);
    } else {
        m_view->verticalHeader()->setVisible(on);
    }
    updateSplitGeometry();
}

// ---------------------------------------------------------------------------
// Geometry

int DataGrid::twipsFromPixels(int px) const
{
    const int dpi = qMax(1, logicalDpiY());
    // The inverse of pixelsFromTwips(), apart from rounding: at 96 dpi and scale 1, 96 pixels are
    // 1440 twips; at scale 2 the same 96 pixels are 720.
    return qRound(double(px) * 1440.0 / dpi / screenScale(this).uniform());
}

int DataGrid::pixelsFromTwips(int twips) const
{
    // The layouts' twips are of the design screen: a larger screen makes
    // them larger, as it makes the type.
    const int dpi = qMax(1, logicalDpiY());
    return qRound(double(twips) * dpi / 1440.0 * screenScale(this).uniform());
}

int DataGrid::firstVisiblePosition() const
{
    // rowAt() is -1 when no row lies at the top, as in an empty grid; the scroll bar's value then
    // serves as the row number.
    const int r = m_view->rowAt(0);
    if (r >= 0)
        return r;
    return qMax(0, m_view->verticalScrollBar()->value());
}

int DataGrid::VisibleRows() const
{
    const int rh = m_view->verticalHeader()->defaultSectionSize();
    if (rh <= 0)
        return 0;
    const int h = m_view->viewport()->height();
    // Rounding up counts a row that is partly in view: a height of 205 with 20 pixel rows gives
    // 11. The result is then limited to the rows left from the first visible one on.
    const int fit = (h + rh - 1) / rh;
    return qMax(0, qMin(fit, m_model->rowCount() - firstVisiblePosition()));
}

QVariant DataGrid::FirstRow() const
{
    return bookmarkAt(firstVisiblePosition());
}

void DataGrid::setFirstRow(const QVariant& bookmark)
{
    // An unknown bookmark gives a negative position, and the grid stays where it is.
    const int pos = positionOf(bookmark);
    if (pos < 0)
        return;
    m_view->verticalScrollBar()->setValue(pos);
    if (m_frozenView)
        m_frozenView->verticalScrollBar()->setValue(pos);
}

int DataGrid::LeftCol() const
{
    const int c = m_view->columnAt(0);
    return c < 0 ? 0 : c;
}

void DataGrid::setLeftCol(int col)
{
    if (col < 0 || col >= columnCount())
        return;
    // The horizontal bar is set to the column's pixel offset, while the vertical bar is set in
    // rows.
    m_view->horizontalScrollBar()->setValue(m_view->horizontalHeader()->sectionPosition(col));
}

void DataGrid::Scroll(int cols, int rows)
{
    if (rows != 0) {
        QScrollBar* sb = m_view->verticalScrollBar();
        sb->setValue(sb->value() + rows);
        // The value is read back from the main bar, which may have limited it to its range, so
        // both panes stop at the same row.
        if (m_frozenView)
            m_frozenView->verticalScrollBar()->setValue(sb->value());
    }
    if (cols != 0) {
        int c = LeftCol();
        const int step = cols > 0 ? 1 : -1;
        // Hidden columns do not count as steps. With cols at -2 the counter runs 0, -1, -2; the
        // walk ends early at the edge or at the frozen columns, and the last column reached is
        // used.
        for (int n = 0; n != cols; n += step) {
            int next = visibleColumnAfter(c, step);
            if (next < 0 || (m_frozenView && next < m_frozen))
                break;
            c = next;
        }
        setLeftCol(c);
    }
}

int DataGrid::RowTop(int visibleRow) const
{
    const int pos = firstVisiblePosition() + visibleRow;
    const int y = m_view->rowViewportPosition(pos);
    // Mapping from the viewport to the grid includes the heading's height in the result.
    return twipsFromPixels(m_view->viewport()->mapTo(this, QPoint(0, y)).y());
}

int DataGrid::RowHeight() const
{
    return twipsFromPixels(m_view->verticalHeader()->defaultSectionSize());
}

void DataGrid::setRowHeight(int twips)
{
    // The requested height is kept so that setCellFont() can apply it again to a new font.
    m_rowHeightTwips = twips;
    // A row is never lower than a line of its type.
    const int line = QFontMetrics(m_view->font()).height();
    // With a line of 16 pixels, 0 twips means an automatic 20, and a request worth 10 pixels is
    // raised to 18.
    int px = twips > 0 ? qMax(pixelsFromTwips(twips), line + 2) : line + 4;
    px = qMax(1, px);
    for (GridView* v : {m_view, m_frozenView}) {
        if (!v)
            continue;
        // The header's minimum is lowered first, otherwise it could hold the rows higher than px.
        v->verticalHeader()->setMinimumSectionSize(qMin(px, 4));
        v->verticalHeader()->setDefaultSectionSize(px);
    }
    placeEditor();
}

int DataGrid::columnLeft(int col) const
{
    if (col < 0 || col >= columnCount())
        return -1;
    // A frozen column is hidden in the main view, so its place has to be asked of the frozen pane.
    GridView* v = (m_frozenView && col < m_frozen) ? m_frozenView : m_view;
    if (v->isColumnHidden(col))
        return -1;
    const int x = v->columnViewportPosition(col);
    return twipsFromPixels(v->viewport()->mapTo(this, QPoint(x, 0)).x());
}

int DataGrid::columnWidth(int col) const
{
    if (col < 0 || col >= columnCount())
        return 0;
    GridView* v = (m_frozenView && col < m_frozen) ? m_frozenView : m_view;
    return twipsFromPixels(v->columnWidth(col));
}

void DataGrid::setHeadLines(double lines)
{
    m_headLines = lines;
    for (GridView* v : {m_view, m_frozenView}) {
        if (!v)
            continue;
        // The height follows the font: 1.5 lines of 16 pixels plus 6 make 30. The number of lines
        // is stored because a new heading font or a new frozen pane needs it again.
        const int h = qRound(lines * QFontMetrics(v->horizontalHeader()->font()).height()) + 6;
        v->horizontalHeader()->setFixedHeight(qMax(1, h));
    }
}

namespace {

QFont grownWithScreen(QFont f, const QWidget* w)
{
    // A font sized in pixels reports a point size of -1 and is left as it is.
    if (f.pointSizeF() > 0)
        f.setPointSizeF(screenPoints(f.pointSizeF(), w));
    return f;
}

} // namespace

void DataGrid::setHeadFont(const QFont& f)
{
    const QFont grown = grownWithScreen(f, this);
    for (GridView* v : {m_view, m_frozenView})
        if (v)
            v->horizontalHeader()->setFont(grown);
    setHeadLines(m_headLines);
    // Heading widths set the least column widths when filling, so a new heading font can change
    // the factor.
    if (m_fillColumns)
        applyAllLayout();
}

void DataGrid::setCellFont(const QFont& f)
{
    const QFont grown = grownWithScreen(f, this);
    for (GridView* v : {m_view, m_frozenView})
        if (v)
            v->setFont(grown);
    m_editor->setFont(grown);
    setRowHeight(m_rowHeightTwips);
}

// ---------------------------------------------------------------------------
// The frozen split

void DataGrid::setFrozenColumns(int columns)
{
    columns = qMax(0, columns);
    // Nothing to do only when the count is the same and the pane's existence agrees with it.
    if (columns == m_frozen && (columns == 0) == (m_frozenView == nullptr))
        return;
    if (m_editing)
        endEditView();
    m_frozen = columns;
    // Read before the pane is created or deleted, because the selectors may be shown in the pane
    // that goes; setRecordSelectors() below puts them back in whichever pane is then leftmost.
    const bool selectors = RecordSelectors();
    if (columns == 0) {
        delete m_frozenView;
        m_frozenView = nullptr;
    } else if (!m_frozenView) {
        m_frozenView = new GridView(this, this);
        m_frozenView->setModel(m_model);
        m_frozenView->setItemDelegate(new GridDelegate(this, m_frozenView));
        m_frozenView->setFont(m_view->font());
        m_frozenView->horizontalHeader()->setFont(m_view->horizontalHeader()->font());
        m_frozenView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_frozenView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Row and heading heights are copied so that the rows of the two panes line up.
        m_frozenView->verticalHeader()->setDefaultSectionSize(m_view->verticalHeader()->defaultSectionSize());
        m_frozenView->verticalHeader()->setMinimumSectionSize(m_view->verticalHeader()->minimumSectionSize());
        m_frozenView->horizontalHeader()->setFixedHeight(m_view->horizontalHeader()->height());
        // The bars drive each other. This does not loop, because setValue() with the value already
        // set emits no signal.
        connect(m_view->verticalScrollBar(), &QScrollBar::valueChanged, m_frozenView->verticalScrollBar(),
                &QScrollBar::setValue);
        connect(m_frozenView->verticalScrollBar(), &QScrollBar::valueChanged, m_view->verticalScrollBar(),
                &QScrollBar::setValue);
        connect(m_frozenView->horizontalHeader(), &QHeaderView::sectionClicked, this,
                [this](int c) { handleHeadClick(c); });
        m_frozenView->show();
    }
    setRecordSelectors(selectors);
    setHeadLines(m_headLines);
    applyAllLayout();
}

void DataGrid::updateSplitGeometry()
{
    if (m_closing)
        return;
    if (!m_frozenView) {
        m_view->setGeometry(0, 0, width(), height());
        return;
    }
    // The frozen pane is as wide as its content: frame 2, selectors 20 and columns of 100 and 80
    // make 202, limited to the grid's width.
    int w = 2 * m_frozenView->frameWidth();
    if (!m_frozenView->verticalHeader()->isHidden())
        w += m_frozenView->verticalHeader()->sizeHint().width();
    for (int c = 0; c < qMin(m_frozen, columnCount()); ++c)
        if (!m_frozenView->isColumnHidden(c))
            w += m_frozenView->columnWidth(c);
    w = qMin(w, width());
    // The main view's horizontal bar takes height from its rows, so the frozen pane is shortened
    // by as much to keep both showing the same rows.
    int hsb = 0;
    if (m_view->horizontalScrollBar()->isVisible())
        hsb = m_view->horizontalScrollBar()->height();
    m_frozenView->setGeometry(0, 0, w, height() - hsb);
    m_view->setGeometry(w, 0, width() - w, height());
}

// ---------------------------------------------------------------------------
// Visible columns and the current cell in view

int DataGrid::visibleColumnAfter(int col, int step) const
{
    // The start may lie just outside the range: -1 with step 1 finds the first visible column,
    // columnCount() with step -1 the last. The result is -1 when there is none.
    for (int c = col + step; c >= 0 && c < columnCount(); c += step)
        if (m_columns[size_t(c)]->Visible())
            return c;
    return -1;
}

int DataGrid::firstVisibleColumn() const
{
    return visibleColumnAfter(-1, 1);
}

int DataGrid::lastVisibleColumn() const
{
    return visibleColumnAfter(columnCount(), -1);
}

void DataGrid::ensureCurrentVisible()
{
    if (m_closing)
        return;
    const int pos = currentPosition();
    if (pos < 0 || pos >= m_model->rowCount() || columnCount() == 0)
        return;
    int col = m_col;
    if (col < 0 || col >= columnCount() || m_view->isColumnHidden(col)) {
        col = -1;
        for (int c = 0; c < columnCount(); ++c)
            if (!m_view->isColumnHidden(c)) {
                col = c;
                break;
            }
        if (col < 0)
            return;
        // Only the row matters when the current column lies in the frozen pane.
        const int keepX = m_view->horizontalScrollBar()->value();
        // scrollTo() needs some column of the main view and may scroll sideways to show it, so the
        // horizontal position is put back afterwards.
        m_view->scrollTo(m_model->index(pos, col), QAbstractItemView::EnsureVisible);
        m_view->horizontalScrollBar()->setValue(keepX);
    } else {
        m_view->scrollTo(m_model->index(pos, col), QAbstractItemView::EnsureVisible);
    }
    // The rows may have moved under an open editor, so it is placed again.
    placeEditor();
}

} // namespace qmv
