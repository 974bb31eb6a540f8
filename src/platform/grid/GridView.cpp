/*
 * Connects Qt's table view to the grid, which stays the owner of the data, the current cell and
 * the editing state. For painting, the view takes row and column counts from the model, and the
 * delegate then asks the grid for each cell's style, picture and text. Input runs the other way:
 * view and editor pass keys, clicks and Tab to the grid's handlers. The model holds only its last
 * announced counts, so syncRows must follow a change in the number of rows and resetAll a change
 * in the columns.
 */
#include "platform/grid/GridView.h"

#include "platform/grid/DataGrid.h"
#include "platform/ui/ScreenFit.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace qmv {

namespace {

// CR LF has to be replaced first; otherwise its CR would become a second newline and "a\r\nb"
// would show an empty line between a and b.
QString withLineBreaks(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

Qt::Alignment qtAlign(GridAlign a, bool numeric)
{
    switch (a) {
    case GridAlign::Left:
        return Qt::AlignLeft | Qt::AlignVCenter;
    case GridAlign::Right:
        return Qt::AlignRight | Qt::AlignVCenter;
    case GridAlign::Center:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case GridAlign::General:
        break;
    }
    // General alignment follows the type of the value: numbers go right, everything else left.
    return (numeric ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

bool isNumber(const QVariant& v)
{
    return isNumericTypeId(v.typeId());
}

} // namespace

// ---- model ----

GridModel::GridModel(DataGrid* grid) : QAbstractTableModel(grid), m_grid(grid) {}

int GridModel::rowCount(const QModelIndex& parent) const
{
    // A table has no child rows, so a valid parent, which is a cell, gets 0. Column counts do the
    // same.
    return parent.isValid() ? 0 : m_rows;
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_cols;
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const int pos = index.row();
    const int col = index.column();
    // The grid may already have fewer columns than the last resetAll announced; such a cell stays
    // empty instead of asking for a missing column.
    if (col >= m_grid->columnCount())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole: {
        QString t = withLineBreaks(m_grid->cellText(pos, col));
        // Qt's text layout breaks lines at U+2028 and not at a plain newline. The delegate does
        // not use this role; it takes the text from the grid itself.
        t.replace(QLatin1Char('\n'), QChar::LineSeparator);
        return t;
    }
    case Qt::DecorationRole: {
        if (const QPixmap* picture = m_grid->cellPicture(pos, col))
            return *picture;
        return QVariant();
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(qtAlign(m_grid->Columns(col).Alignment(), isNumber(m_grid->cellValue(pos, col))));
    case Qt::BackgroundRole: {
        const CellStyle s = m_grid->cellStyle(pos, col);
        return s.backColor ? QVariant(*s.backColor) : QVariant();
    }
    case Qt::ForegroundRole: {
        const CellStyle s = m_grid->cellStyle(pos, col);
        return s.foreColor ? QVariant(*s.foreColor) : QVariant();
    }
    default:
        return QVariant();
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal) {
        if (section < 0 || section >= m_grid->columnCount())
            return QVariant();
        const GridColumn& c = m_grid->Columns(section);
        if (role == Qt::DisplayRole)
            return withLineBreaks(c.Caption());
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(qtAlign(c.HeadAlignment(), false));
        return QVariant();
    }
    if (role != Qt::DisplayRole)
        return QVariant();
    // Record selectors: the current row, the add-new row, a row being changed.
    if (section == m_grid->currentPosition())
        return m_grid->DataChanged() ? QStringLiteral("✎") : QStringLiteral("▶");
    if (section == m_grid->rowCount())
        return QStringLiteral("*");
    return QString();
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    // Cells are neither selectable nor editable for Qt; the current cell and the editor are the
    // grid's business.
    return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
}

void GridModel::syncRows()
{
    // Rows are counted from 0 and the add-new row comes last. Going from 8 to 11 announces rows 8
    // to 10 as inserted; going from 11 to 5 announces 5 to 10 as removed. m_rows must change
    // between the begin and end calls, since views rely on the count matching the announcement.
    const int want = m_grid->rowCount() + (m_grid->showsAddNewRowForModel() ? 1 : 0);
    if (want > m_rows) {
        beginInsertRows(QModelIndex(), m_rows, want - 1);
        m_rows = want;
        endInsertRows();
    } else if (want < m_rows) {
        beginRemoveRows(QModelIndex(), want, m_rows - 1);
        m_rows = want;
        endRemoveRows();
    }
    // Values are read live when painted: the grid repaints what is on
    // screen, so nothing is announced row by row here (20,000 rows).
}

void GridModel::resetAll()
{
    beginResetModel();
    m_rows = m_grid->rowCount() + (m_grid->showsAddNewRowForModel() ? 1 : 0);
    m_cols = m_grid->columnCount();
    endResetModel();
}

// ---- view ----

GridView::GridView(DataGrid* grid, QWidget* parent) : QTableView(parent), m_grid(grid)
{
    // Qt's own editing and selection are off, so that the grid alone decides what a key or click
    // does.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setTabKeyNavigation(true);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setWordWrap(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionsClickable(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(true);
}

void GridView::keyPressEvent(QKeyEvent* e)
{
    // The base class is not called, so Qt's own cursor movement and keyboard search do not run.
    // The key is accepted even if the grid has no use for it, which keeps it from going on to the
    // parent widget.
    m_grid->handleViewKey(e);
    e->accept();
}

void GridView::keyReleaseEvent(QKeyEvent* e)
{
    m_grid->handleViewKeyRelease(e);
    e->accept();
}

void GridView::mousePressEvent(QMouseEvent* e)
{
    // A list that serves a box (no click focus) leaves the focus in the box.
    if (focusPolicy() & Qt::ClickFocus)
        setFocus(Qt::MouseFocusReason);
    // Any mouse button counts. A press beyond the cells is accepted but reaches no handler.
    const QModelIndex idx = indexAt(e->position().toPoint());
    if (idx.isValid())
        m_grid->handleViewMouse(idx.row(), idx.column(), false);
    e->accept();
}

void GridView::mouseDoubleClickEvent(QMouseEvent* e)
{
    const QModelIndex idx = indexAt(e->position().toPoint());
    if (idx.isValid())
        m_grid->handleViewMouse(idx.row(), idx.column(), true);
    e->accept();
}

void GridView::focusInEvent(QFocusEvent* e)
{
    QTableView::focusInEvent(e);
    m_grid->handleFocusIn();
}

bool GridView::focusNextPrevChild(bool next)
{
    // Tab moves along the grid's cells, never out of the grid. (Qt also asks
    // this of a view that hides with the focus; that is no key.)
    if (!isVisible() || !hasFocus())
        return QTableView::focusNextPrevChild(next);
    // Qt reports Shift+Tab as Backtab with Shift; the event is built the same way so that the grid
    // handles it like a real key press. Returning true keeps Qt from moving the focus.
    QKeyEvent ev(QEvent::KeyPress, next ? Qt::Key_Tab : Qt::Key_Backtab, next ? Qt::NoModifier : Qt::ShiftModifier);
    m_grid->handleViewKey(&ev);
    return true;
}

// ---- delegate ----

GridDelegate::GridDelegate(DataGrid* grid, QObject* parent) : QStyledItemDelegate(parent), m_grid(grid) {}

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int pos = index.row();
    const int col = index.column();
    if (col >= m_grid->columnCount())
        return;
    const CellStyle style = m_grid->cellStyle(pos, col);
    const QRect r = option.rect;
    painter->save();
    painter->fillRect(r, style.backColor.value_or(option.palette.color(QPalette::Base)));

    const GridColumn& column = m_grid->Columns(col);
    const QVariant value = m_grid->cellValue(pos, col);
    if (const QPixmap* picture = m_grid->cellPicture(pos, col)) {
        // The picture fills the cell as far as its proportions allow.
        const QSize target = picture->size().scaled(r.size() - QSize(2, 2), Qt::KeepAspectRatio);
        // In a 100 x 22 cell the limit is 98 x 20, so a 40 x 40 picture becomes 20 x 20 and starts
        // 40 pixels from the left and 1 from the top. Smaller pictures are enlarged in the same
        // way.
        const QRect pr(r.x() + (r.width() - target.width()) / 2, r.y() + (r.height() - target.height()) / 2,
                       target.width(), target.height());
        painter->drawPixmap(pr, *picture);
    } else {
        QFont f = option.font;
        if (style.fontName)
            f.setFamily(*style.fontName);
        if (style.fontSize)
            f.setPointSizeF(screenPoints(*style.fontSize, m_grid));
        if (style.bold)
            f.setBold(*style.bold);
        painter->setFont(f);
        painter->setPen(style.foreColor.value_or(option.palette.color(QPalette::Text)));
        // The stored value decides the alignment, not the shown text, so a formatted number still
        // goes right.
        const Qt::Alignment align = qtAlign(column.Alignment(), isNumber(value));
        // No word wrap is asked for: lines break only where the text has a line break.
        painter->drawText(r.adjusted(2, 1, -2, -1), int(align), withLineBreaks(m_grid->cellText(pos, col)));
    }

    // The current cell's marquee.
    if (pos == m_grid->currentPosition() && col == m_grid->Col()) {
        // Only these three styles draw a frame here; the others leave the cell as painted above.
        const MarqueeStyle m = m_grid->Marquee();
        if (m == MarqueeStyle::DottedCellBorder || m == MarqueeStyle::SolidCellBorder
            || m == MarqueeStyle::HighlightRowRaiseCell) {
            QPen pen(option.palette.color(QPalette::Text));
            pen.setStyle(m == MarqueeStyle::DottedCellBorder ? Qt::DotLine : Qt::SolidLine);
            pen.setWidth(m == MarqueeStyle::SolidCellBorder ? 2 : 1);
            painter->setPen(pen);
            painter->setBrush(Qt::NoBrush);
            // drawRect puts its right and bottom lines one pixel beyond the rectangle's size, so
            // -2 there leaves the same one-pixel gap as +1 at the left and top.
            painter->drawRect(r.adjusted(1, 1, -2, -2));
        }
    }
    painter->restore();
}

// ---- editor ----

GridEditor::GridEditor(DataGrid* grid, QWidget* parent) : TextBox(parent), m_grid(grid)
{
    setFrame(false);
}

void GridEditor::keyPressEvent(QKeyEvent* e)
{
    // The grid gets each key first; the text box sees only those it declines.
    if (m_grid->handleEditorKey(e)) {
        e->accept();
        return;
    }
    TextBox::keyPressEvent(e);
}

bool GridEditor::focusNextPrevChild(bool next)
{
    if (!isVisible() || !m_grid->EditActive())
        return TextBox::focusNextPrevChild(next);
    QKeyEvent ev(QEvent::KeyPress, next ? Qt::Key_Tab : Qt::Key_Backtab, next ? Qt::NoModifier : Qt::ShiftModifier);
    // The result is not used: Tab counts as handled while editing even if the grid declines it, so
    // the focus does not leave by Qt's tab order.
    m_grid->handleEditorKey(&ev);
    return true;
}

} // namespace qmv
