#include "platform/grid/DataGrid.h"

#include "platform/core/Vb.h"
#include "platform/grid/GridView.h"
#include "platform/ui/Form.h"
#include "platform/ui/ScreenFit.h"

#include <QDebug>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMetaObject>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>

namespace qmv {

// ---------------------------------------------------------------------------
// Selected rows

void SelBookmarkList::Add(const QVariant& bookmark)
{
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

bool SelBookmarkList::contains(const QVariant& bookmark) const
{
    for (const QVariant& b : m_items)
        if (b == bookmark)
            return true;
    return false;
}

// ---------------------------------------------------------------------------
// Dispatch scope: code running inside it is "inside a grid event", so the
// moves it asks for wait in the queue.

class DataGrid::EventScope {
public:
    explicit EventScope(DataGrid* g) : m_g(g) { ++m_g->m_depth; }
    ~EventScope() { --m_g->m_depth; }
    EventScope(const EventScope&) = delete;
    EventScope& operator=(const EventScope&) = delete;

private:
    DataGrid* m_g;
};

namespace {

bool isMovingKey(int k)
{
    switch (k) {
    case VbKey::Return:
    case VbKey::Tab:
    case VbKey::Left:
    case VbKey::Right:
    case VbKey::Up:
    case VbKey::Down:
    case VbKey::PageUp:
    case VbKey::PageDown:
    case VbKey::Home:
    case VbKey::End:
        return true;
    default:
        return false;
    }
}

bool isCaretKey(int k)
{
    return k == VbKey::Left || k == VbKey::Right || k == VbKey::Home || k == VbKey::End;
}

DataAction actionForKey(int k)
{
    switch (k) {
    case VbKey::Up:
    case VbKey::PageUp:
        return DataAction::MovePrevious;
    case VbKey::Down:
    case VbKey::PageDown:
        return DataAction::MoveNext;
    default:
        return DataAction::Bookmark;
    }
}

// Key code of a typed character when the keyboard has a key for it.
int keyCodeOfChar(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return VbKey::D0 + (u - '0');
    if (u >= 'a' && u <= 'z')
        return VbKey::A + (u - 'a');
    if (u >= 'A' && u <= 'Z')
        return VbKey::A + (u - 'A');
    if (u == ' ')
        return VbKey::Space;
    return 0;
}

} // namespace

// ---------------------------------------------------------------------------
// Construction

DataGrid::DataGrid(QWidget* parent) : QWidget(parent)
{
    m_model = new GridModel(this);
    m_view = new GridView(this, this);
    m_view->setModel(m_model);
    m_view->setItemDelegate(new GridDelegate(this, m_view));
    m_editor = new GridEditor(this, m_view->viewport());
    m_editor->hide();
    m_sel.m_changed = [this] { Repaint(); };

    connect(m_view->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { handleHeadClick(c); });
    auto follow = [this] { placeEditor(); };
    connect(m_view->verticalScrollBar(), &QScrollBar::valueChanged, this, follow);
    connect(m_view->horizontalScrollBar(), &QScrollBar::valueChanged, this, follow);
    connect(m_view->horizontalHeader(), &QHeaderView::sectionResized, this, follow);
    setFocusProxy(m_view);
    setRowHeight(0);
    setHeadLines(1.0);
}

DataGrid::~DataGrid()
{
    // The views go first, while the grid is whole: tearing them down moves
    // the focus, and nothing of that may reach the screen's handlers.
    m_closing = true;
    if (m_dc)
        m_dc->attachGrid(nullptr);
    delete m_editor;
    m_editor = nullptr;
    delete m_frozenView;
    m_frozenView = nullptr;
    delete m_view;
    m_view = nullptr;
}

QLineEdit* DataGrid::editor() const
{
    return m_editor;
}

QTableView* DataGrid::view() const
{
    return m_view;
}

QSize DataGrid::sizeHint() const
{
    const int rh = m_view->verticalHeader()->defaultSectionSize();
    const int head = m_view->horizontalHeader()->isVisible() ? m_view->horizontalHeader()->sizeHint().height() : 0;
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
    if (m_fillColumns && fillFactor() != m_fill) {
        applyAllLayout();
        return;
    }
    updateSplitGeometry();
}

// ---------------------------------------------------------------------------
// Data source

void DataGrid::setDataSource(DataControl* dc)
{
    if (m_editing)
        endEditView();
    if (m_dc) {
        disconnect(m_dc, nullptr, this, nullptr);
        m_dc->attachGrid(nullptr);
    }
    m_dc = dc;
    m_unboundBuffer.clear();
    m_unboundPendingNew = false;
    if (dc) {
        dc->attachGrid(this);
        connect(dc, &DataControl::reset, this, [this] {
            if (m_editing)
                endEditView();
            m_model->syncRows();
            ensureCurrentVisible();
        });
        connect(dc, &DataControl::rowAppended, this, [this](int) { m_model->syncRows(); });
        connect(dc, &DataControl::rowRemoved, this, [this](int) { m_model->syncRows(); });
        connect(dc, &DataControl::rowChanged, this, [this](int pos) { repaintRow(pos); });
        connect(dc, &QObject::destroyed, this, [this] { m_dc = nullptr; resetModel(); });
        if (dc->currentPosition() < 0 && dc->RecordCount() == 0 && m_allowAddNew)
            dc->setCurrentPosition(0);
    }
    resetModel();
    ensureCurrentVisible();
}

void DataGrid::setApproxCount(int rows)
{
    m_approxCount = rows;
    invalidateUnbound();
    if (!m_dc)
        m_model->syncRows();
}

int DataGrid::rowCount() const
{
    if (m_dc)
        return m_dc->RecordCount();
    return unboundRowCount();
}

int DataGrid::addNewPosition() const
{
    return rowCount();
}

bool DataGrid::showsAddNewRow() const
{
    if (m_allowAddNew)
        return true;
    const bool pendingNew = m_dc ? m_dc->pendingIsNew() : m_unboundPendingNew;
    return pendingNew && currentPosition() == addNewPosition();
}

int DataGrid::currentPosition() const
{
    return m_dc ? m_dc->currentPosition() : m_unboundPos;
}

QVariant DataGrid::bookmarkAt(int position) const
{
    return m_dc ? m_dc->bookmarkAt(position) : unboundBookmarkAt(position);
}

int DataGrid::positionOf(const QVariant& bookmark) const
{
    return m_dc ? m_dc->positionOf(bookmark) : unboundPositionOf(bookmark);
}

// Application mode rows: the screen's relative-bookmark answer with a null
// start and offset n gives row n - 1, so row positions map straight to it.
int DataGrid::unboundRowCount() const
{
    if (m_approxCount >= 0)
        return m_approxCount;
    if (m_probedCount >= 0)
        return m_probedCount;
    if (!UnboundGetRelativeBookmark) {
        m_probedCount = 0;
        return 0;
    }
    auto exists = [this](int k) {
        QVariant nb;
        int approx = -1;
        UnboundGetRelativeBookmark(QVariant(), k, nb, approx);
        return !nb.isNull();
    };
    int lo = 0;  // known to exist (0 = none)
    int hi = 1;
    while (hi < (1 << 28) && exists(hi)) {
        lo = hi;
        hi *= 2;
    }
    while (hi - lo > 1) {
        const int mid = lo + (hi - lo) / 2;
        if (exists(mid))
            lo = mid;
        else
            hi = mid;
    }
    m_probedCount = lo;
    return lo;
}

QVariant DataGrid::unboundBookmarkAt(int position) const
{
    if (position < 0 || position >= unboundRowCount() || !UnboundGetRelativeBookmark)
        return QVariant();
    if (m_bookmarkCache.size() <= size_t(position))
        m_bookmarkCache.resize(size_t(position) + 1);
    QVariant& slot = m_bookmarkCache[size_t(position)];
    if (slot.isNull()) {
        int approx = -1;
        UnboundGetRelativeBookmark(QVariant(), position + 1, slot, approx);
    }
    return slot;
}

int DataGrid::unboundPositionOf(const QVariant& bookmark) const
{
    if (bookmark.isNull() || !UnboundGetRelativeBookmark)
        return -1;
    QVariant nb;
    int approx = -1;
    UnboundGetRelativeBookmark(bookmark, 0, nb, approx);
    if (nb.isNull())
        return -1;
    const int n = unboundRowCount();
    if (approx >= 0 && approx < n && unboundBookmarkAt(approx) == nb)
        return approx;
    for (int p = 0; p < n; ++p)
        if (unboundBookmarkAt(p) == nb)
            return p;
    return -1;
}

void DataGrid::invalidateUnbound()
{
    m_bookmarkCache.clear();
    m_probedCount = -1;
}

void DataGrid::resetModel()
{
    m_model->resetAll();
    applyAllLayout();
}

void DataGrid::Refresh()
{
    if (m_dc) {
        m_dc->invalidateCache();
    } else {
        invalidateUnbound();
        const int n = unboundRowCount();
        if (m_unboundPos > n || (m_unboundPos == n && !showsAddNewRow()))
            m_unboundPos = qMax(0, n - 1);
    }
    m_model->syncRows();
    Repaint();
}

void DataGrid::ReBind()
{
    {
        EventScope s(this);
        if (m_editing)
            commitCell();
        if (hasRowChanges() && !writeCurrentRow())
            return;
        m_unboundBuffer.clear();
        if (m_dc) {
            try {
                m_dc->Refresh();
            } catch (const DbError& e) {
                raiseError(QString::fromStdString(e.what()));
            }
        } else {
            invalidateUnbound();
            const int n = unboundRowCount();
            m_unboundPos = qBound(0, m_unboundPos, qMax(0, m_allowAddNew ? n : n - 1));
        }
        resetModel();
        ensureCurrentVisible();
    }
    drain();
}

bool DataGrid::Update()
{
    bool ok = false;
    {
        EventScope s(this);
        ok = commitCell() && writeCurrentRow();
    }
    drain();
    return ok;
}

void DataGrid::CancelUpdate()
{
    if (m_editing)
        endEditView();
    if (m_dc)
        m_dc->discardPending();
    m_unboundBuffer.clear();
    m_unboundPendingNew = false;
    m_model->syncRows();
    Repaint();
}

// ---------------------------------------------------------------------------
// Columns

GridColumn& DataGrid::Columns(int index)
{
    return *m_columns.at(size_t(index));
}

const GridColumn& DataGrid::Columns(int index) const
{
    return *m_columns.at(size_t(index));
}

GridColumn* DataGrid::Columns(const QString& name)
{
    if (GridColumn* c = columnByCaption(name))
        return c;
    return columnByField(name);
}

GridColumn* DataGrid::columnByField(const QString& field)
{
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
    if (m_editing)
        endEditView();
    if (index < 0 || index > columnCount())
        index = columnCount();
    m_columns.insert(m_columns.begin() + index, std::make_unique<GridColumn>(this, index));
    for (int i = 0; i < columnCount(); ++i)
        m_columns[size_t(i)]->m_index = i;
    resetModel();
    return *m_columns[size_t(index)];
}

void DataGrid::clearColumns()
{
    if (m_editing)
        endEditView();
    m_columns.clear();
    m_col = 0;
    resetModel();
}

void DataGrid::columnChanged(int col, bool layout)
{
    if (layout) {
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
    const int px = m_fillColumns ? int(filledWidth(col) * m_fill) : pixelsFromTwips(c.Width());
    const bool frozenCol = m_frozenView && col < m_frozen;
    m_view->setColumnHidden(col, !c.Visible() || frozenCol);
    m_view->setColumnWidth(col, px);
    if (m_frozenView) {
        m_frozenView->setColumnHidden(col, !c.Visible() || !frozenCol);
        m_frozenView->setColumnWidth(col, px);
    }
}

void DataGrid::applyAllLayout()
{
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
    const QFontMetrics fm(head->font());
    int caption = 0;
    for (const QString& line : c.Caption().split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))))
        caption = qMax(caption, fm.horizontalAdvance(line));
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
    if (!m_view->verticalHeader()->isHidden())
        room -= m_view->verticalHeader()->sizeHint().width();
    if (m_frozenView)
        room -= 2 * m_frozenView->frameWidth()
                + (m_frozenView->verticalHeader()->isHidden() ? 0 : m_frozenView->verticalHeader()->sizeHint().width());
    return std::max(1.0, double(room) / laid);
}

int DataGrid::columnField(int col) const
{
    if (!m_dc || col < 0 || col >= columnCount())
        return -1;
    const QString& f = m_columns[size_t(col)]->DataField();
    return f.isEmpty() ? -1 : m_dc->fieldIndex(f);
}

// ---------------------------------------------------------------------------
// Switches

void DataGrid::setAllowAddNew(bool on)
{
    if (m_allowAddNew == on)
        return;
    m_allowAddNew = on;
    const bool pendingNew = m_dc ? m_dc->pendingIsNew() : m_unboundPendingNew;
    if (!on && currentPosition() == addNewPosition() && !pendingNew && rowCount() > 0) {
        // The add-new row goes away under the cursor: the last row takes it.
        if (m_editing)
            endEditView();
        if (m_dc)
            m_dc->setCurrentPosition(rowCount() - 1);
        else
            m_unboundPos = rowCount() - 1;
    }
    if (on && currentPosition() < 0 && rowCount() == 0) {
        if (m_dc)
            m_dc->setCurrentPosition(0);
        else
            m_unboundPos = 0;
    }
    m_model->syncRows();
    Repaint();
}

void DataGrid::setAllowUpdate(bool on)
{
    m_allowUpdate = on;
}

void DataGrid::setAllowDelete(bool on)
{
    m_allowDelete = on;
}

void DataGrid::setMarqueeStyle(MarqueeStyle s)
{
    m_marquee = s;
    Repaint();
}

bool DataGrid::RecordSelectors() const
{
    return !m_view->verticalHeader()->isHidden() || (m_frozenView && !m_frozenView->verticalHeader()->isHidden());
}

void DataGrid::setRecordSelectors(bool on)
{
    if (m_frozenView) {
        m_frozenView->verticalHeader()->setVisible(on);
        m_view->verticalHeader()->setVisible(false);
    } else {
        m_view->verticalHeader()->setVisible(on);
    }
    updateSplitGeometry();
}

// ---------------------------------------------------------------------------
// Current cell

void DataGrid::setCol(int col)
{
    Target t;
    t.kind = Target::Col;
    t.n = col;
    requestMove(t);
}

int DataGrid::Row() const
{
    const int pos = currentPosition();
    const int first = firstVisiblePosition();
    if (pos < first || pos >= first + VisibleRows())
        return -1;
    return pos - first;
}

QVariant DataGrid::Bookmark() const
{
    return bookmarkAt(currentPosition());
}

void DataGrid::setBookmark(const QVariant& bookmark)
{
    Target t;
    t.kind = Target::Bookmark;
    t.bookmark = bookmark;
    requestMove(t);
}

QVariant DataGrid::GetBookmark(int offset) const
{
    return bookmarkAt(currentPosition() + offset);
}

int DataGrid::AddNewMode() const
{
    if (currentPosition() != addNewPosition())
        return 0;
    const bool pendingNew = m_dc ? m_dc->pendingIsNew() : m_unboundPendingNew;
    if (pendingNew)
        return 2;
    return m_allowAddNew ? 1 : 0;
}

bool DataGrid::DataChanged() const
{
    return hasRowChanges() || (m_editing && m_editor->text() != m_editBaseText);
}

QString DataGrid::Text() const
{
    return columnText(m_col);
}

QVariant DataGrid::Value() const
{
    return columnValue(m_col);
}

void DataGrid::MoveFirst()
{
    Target t;
    t.kind = Target::First;
    requestMove(t, DataAction::MoveFirst);
}

void DataGrid::MoveLast()
{
    Target t;
    t.kind = Target::Last;
    requestMove(t, DataAction::MoveLast);
}

void DataGrid::MoveNext()
{
    MoveRelative(1);
}

void DataGrid::MovePrevious()
{
    MoveRelative(-1);
}

void DataGrid::MoveRelative(int offset)
{
    Target t;
    t.kind = Target::Relative;
    t.n = offset;
    requestMove(t, offset < 0 ? DataAction::MovePrevious : DataAction::MoveNext);
}

void DataGrid::moveToAddNewRow()
{
    Target t;
    t.kind = Target::AddNew;
    requestMove(t, DataAction::AddNew);
}

// ---------------------------------------------------------------------------
// Cell values and texts

QVariant DataGrid::bufferedValue(int position, int col, bool* has) const
{
    *has = false;
    if (position != currentPosition())
        return QVariant();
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
    if (c.rowPictureCount() > 0) {
        if (const QPixmap* own = c.rowPicture(bookmarkAt(position)))
            return own;
    }
    if (c.Translate()) {
        if (const ValueItem* item = c.valueItemFor(cellValue(position, col)); item && !item->picture.isNull())
            return &item->picture;
    }
    return nullptr;
}

QString DataGrid::cellText(int position, int col) const
{
    if (col < 0 || col >= columnCount())
        return QString();
    const GridColumn& c = *m_columns[size_t(col)];
    if (c.rowPictureCount() > 0 && c.rowPicture(bookmarkAt(position)))
        return QString();
    QVariant v = cellValue(position, col);
    if (c.Translate()) {
        if (const ValueItem* item = c.valueItemFor(v)) {
            if (item->picture.isNull())
                return item->displayText;
            return QString();
        }
    }
    const QString& fmt = c.NumberFormat();
    if (fmt.compare(FormatTextEvent, Qt::CaseInsensitive) == 0) {
        if (FormatText)
            FormatText(col, v, bookmarkAt(position));
        return gridValueText(v);
    }
    if (!fmt.isEmpty() && !v.isNull()) {
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (ok)
            return vb::Format(d, fmt);
    }
    return gridValueText(v);
}

QVariant DataGrid::columnValue(int col) const
{
    if (m_editing && col == m_col)
        return m_editor->text();
    return cellValue(currentPosition(), col);
}

QString DataGrid::columnText(int col) const
{
    if (m_editing && col == m_col)
        return m_editor->text();
    if (m_inCommit && col == m_commitCol)
        return gridValueText(m_commitValue);
    return cellText(currentPosition(), col);
}

void DataGrid::setColumnValue(int col, const QVariant& v)
{
    if (col < 0 || col >= columnCount())
        return;
    if (m_inCommit && col == m_commitCol) {
        m_commitValue = v;  // replaces the value about to be stored
        return;
    }
    const int pos = currentPosition();
    const bool onAddNew = pos == addNewPosition() && showsAddNewRow();
    if (!onAddNew && (pos < 0 || pos >= rowCount())) {
        raiseError(QStringLiteral("No current record."));
        return;
    }
    QVariant value = v;
    const int fi = columnField(col);
    if (fi >= 0 && !m_dc->coerce(fi, v, &value)) {
        raiseError(QStringLiteral("Type mismatch: %1").arg(m_columns[size_t(col)]->DataField()));
        return;
    }
    {
        EventScope s(this);
        if (onAddNew)
            ensureAddNewBegun();
        storeInBuffer(col, value);
        if (m_editing && col == m_col)
            replaceEdit(value);
    }
    if (m_depth == 0)
        drain();
}

void DataGrid::dataControlSetField(int fieldIndex, const QVariant& v)
{
    const int pos = currentPosition();
    const bool onNew = pos == addNewPosition();
    if (!onNew && (pos < 0 || pos >= rowCount())) {
        raiseError(QStringLiteral("No current record."));
        return;
    }
    QVariant value = v;
    if (!m_dc->coerce(fieldIndex, v, &value)) {
        raiseError(QStringLiteral("Type mismatch: %1").arg(m_dc->fieldNames().value(fieldIndex)));
        return;
    }
    {
        EventScope s(this);
        if (onNew)
            ensureAddNewBegun();
        m_dc->setPendingValue(fieldIndex, value);
        if (m_editing && columnField(m_col) == fieldIndex)
            replaceEdit(value);
        repaintRow(pos);
    }
    if (m_depth == 0)
        drain();
}

// Code that writes the cell under edit replaces the edit: the cell now holds
// that value and is no longer changed by the user.
void DataGrid::replaceEdit(const QVariant& value)
{
    m_editBase = value;
    m_editBaseText = editorTextFor(value);
    m_editor->setText(m_editBaseText);
}

void DataGrid::storeInBuffer(int col, const QVariant& v)
{
    const int fi = columnField(col);
    if (fi >= 0)
        m_dc->setPendingValue(fi, v);
    else
        m_unboundBuffer.insert(col, v);
    repaintRow(currentPosition());
}

bool DataGrid::hasRowChanges() const
{
    if (m_dc)
        return m_dc->hasPending();
    return m_unboundPendingNew || !m_unboundBuffer.isEmpty();
}

QString DataGrid::editorTextFor(const QVariant& v) const
{
    return gridValueText(v);
}

bool DataGrid::isEditableCell(int position, int col) const
{
    if (col < 0 || col >= columnCount())
        return false;
    const GridColumn& c = *m_columns[size_t(col)];
    if (c.Locked() || !c.Visible())
        return false;
    if (position == addNewPosition())
        return m_allowAddNew;
    if (position < 0 || position >= rowCount())
        return false;
    return m_allowUpdate;
}

CellStyle DataGrid::cellStyle(int position, int col) const
{
    CellStyle s;
    if (col < 0 || col >= columnCount())
        return s;
    const QVariant bm = bookmarkAt(position);
    if (m_alternating)
        s.merge(position % 2 == 0 ? m_evenStyle : m_oddStyle);
    if (m_fetchRowStyle && FetchRowStyle) {
        CellStyle rs;
        FetchRowStyle(m_frozenView ? (col < m_frozen ? 0 : 1) : 0, bm, rs);
        s.merge(rs);
    }
    const bool currentRow = position == currentPosition();
    const bool current = currentRow && col == m_col;
    const bool selected = !bm.isNull() && m_sel.contains(bm);
    const bool highlight = selected
        || (currentRow && (m_marquee == MarqueeStyle::HighlightRow || m_marquee == MarqueeStyle::HighlightRowRaiseCell))
        || (current && m_marquee == MarqueeStyle::HighlightCell);
    if (highlight) {
        s.backColor = palette().color(QPalette::Highlight);
        s.foreColor = palette().color(QPalette::HighlightedText);
    }
    if (FetchCellStyle) {
        CellStyle cs;
        FetchCellStyle(col, bm, cs);
        s.merge(cs);
    }
    const GridColumn& c = *m_columns[size_t(col)];
    if (c.regexCellStyleCount() > 0) {
        const int state = current ? CellState::Current : (selected ? CellState::Selected : CellState::Normal);
        s.merge(c.regexStyleFor(cellText(position, col), state));
    }
    return s;
}

void DataGrid::Repaint()
{
    if (m_closing)
        return;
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

// ---------------------------------------------------------------------------
// Geometry

int DataGrid::twipsFromPixels(int px) const
{
    const int dpi = qMax(1, logicalDpiY());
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
    const int fit = (h + rh - 1) / rh;
    return qMax(0, qMin(fit, m_model->rowCount() - firstVisiblePosition()));
}

QVariant DataGrid::FirstRow() const
{
    return bookmarkAt(firstVisiblePosition());
}

void DataGrid::setFirstRow(const QVariant& bookmark)
{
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
    m_view->horizontalScrollBar()->setValue(m_view->horizontalHeader()->sectionPosition(col));
}

void DataGrid::Scroll(int cols, int rows)
{
    if (rows != 0) {
        QScrollBar* sb = m_view->verticalScrollBar();
        sb->setValue(sb->value() + rows);
        if (m_frozenView)
            m_frozenView->verticalScrollBar()->setValue(sb->value());
    }
    if (cols != 0) {
        int c = LeftCol();
        const int step = cols > 0 ? 1 : -1;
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
    return twipsFromPixels(m_view->viewport()->mapTo(this, QPoint(0, y)).y());
}

int DataGrid::RowHeight() const
{
    return twipsFromPixels(m_view->verticalHeader()->defaultSectionSize());
}

void DataGrid::setRowHeight(int twips)
{
    m_rowHeightTwips = twips;
    // A row is never lower than a line of its type.
    const int line = QFontMetrics(m_view->font()).height();
    int px = twips > 0 ? qMax(pixelsFromTwips(twips), line + 2) : line + 4;
    px = qMax(1, px);
    for (GridView* v : {m_view, m_frozenView}) {
        if (!v)
            continue;
        v->verticalHeader()->setMinimumSectionSize(qMin(px, 4));
        v->verticalHeader()->setDefaultSectionSize(px);
    }
    placeEditor();
}

int DataGrid::columnLeft(int col) const
{
    if (col < 0 || col >= columnCount())
        return -1;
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
        const int h = qRound(lines * QFontMetrics(v->horizontalHeader()->font()).height()) + 6;
        v->horizontalHeader()->setFixedHeight(qMax(1, h));
    }
}

namespace {

QFont grownWithScreen(QFont f, const QWidget* w)
{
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

void DataGrid::setFrozenColumns(int columns)
{
    columns = qMax(0, columns);
    if (columns == m_frozen && (columns == 0) == (m_frozenView == nullptr))
        return;
    if (m_editing)
        endEditView();
    m_frozen = columns;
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
        m_frozenView->verticalHeader()->setDefaultSectionSize(m_view->verticalHeader()->defaultSectionSize());
        m_frozenView->verticalHeader()->setMinimumSectionSize(m_view->verticalHeader()->minimumSectionSize());
        m_frozenView->horizontalHeader()->setFixedHeight(m_view->horizontalHeader()->height());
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
    int w = 2 * m_frozenView->frameWidth();
    if (!m_frozenView->verticalHeader()->isHidden())
        w += m_frozenView->verticalHeader()->sizeHint().width();
    for (int c = 0; c < qMin(m_frozen, columnCount()); ++c)
        if (!m_frozenView->isColumnHidden(c))
            w += m_frozenView->columnWidth(c);
    w = qMin(w, width());
    int hsb = 0;
    if (m_view->horizontalScrollBar()->isVisible())
        hsb = m_view->horizontalScrollBar()->height();
    m_frozenView->setGeometry(0, 0, w, height() - hsb);
    m_view->setGeometry(w, 0, width() - w, height());
}

int DataGrid::visibleColumnAfter(int col, int step) const
{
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
        m_view->scrollTo(m_model->index(pos, col), QAbstractItemView::EnsureVisible);
        m_view->horizontalScrollBar()->setValue(keepX);
    } else {
        m_view->scrollTo(m_model->index(pos, col), QAbstractItemView::EnsureVisible);
    }
    placeEditor();
}

// ---------------------------------------------------------------------------
// Messages and keys

void DataGrid::PostMsg(int msgId)
{
    QPointer<DataGrid> self(this);
    QMetaObject::invokeMethod(
        this, [self, msgId] {
            if (self)
                self->deliverPost(msgId);
        },
        Qt::QueuedConnection);
}

void DataGrid::deliverPost(int msgId)
{
    if (m_depth > 0 || m_critical > 0) {
        m_waitingPosts.push_back(msgId);
        return;
    }
    drain();
    {
        EventScope s(this);
        if (PostEvent)
            PostEvent(msgId);
    }
    drain();
}

void DataGrid::sendKey(int vbKey, int shift, bool wait)
{
    if (!wait) {
        QPointer<DataGrid> self(this);
        QMetaObject::invokeMethod(
            this, [self, vbKey, shift] {
                if (self)
                    self->sendKey(vbKey, shift, true);
            },
            Qt::QueuedConnection);
        return;
    }
    if (m_critical > 0) {
        Queued q;
        q.kind = Queued::Key;
        q.vbKey = vbKey;
        q.shift = shift;
        m_queue.push_back(q);
        return;
    }
    drain();
    {
        EventScope s(this);
        processKey(vbKey, shift, QString(), true);
    }
    drain();
}

void DataGrid::typeText(const QString& text)
{
    for (QChar ch : text) {
        drain();
        {
            EventScope s(this);
            processKey(keyCodeOfChar(ch), 0, QString(ch), true);
        }
        drain();
    }
}

void DataGrid::flush()
{
    drain();
}

void DataGrid::clickCell(int visibleRow, int col, bool doubleClick)
{
    handleViewMouse(firstVisiblePosition() + visibleRow, col, doubleClick);
}

void DataGrid::fire(const std::function<void()>& f)
{
    EventScope s(this);
    f();
}

void DataGrid::handleViewKey(QKeyEvent* e)
{
    if (m_closing)
        return;
    const int vk = vbKeyCode(e);
    const int shift = vbShift(e) | (e->key() == Qt::Key_Backtab ? VbKey::ShiftMask : 0);
    const QString text = e->text();
    if (vk == 0 && text.isEmpty())
        return;
    {
        EventScope s(this);
        processKey(vk, shift, text, false);
    }
    drain();
}

void DataGrid::handleViewKeyRelease(QKeyEvent* e)
{
    if (m_closing)
        return;
    int vk = vbKeyCode(e);
    if (vk == 0 || !KeyUp)
        return;
    const int shift = vbShift(e);
    fire([&] { KeyUp(vk, shift); });
    drain();
}

bool DataGrid::handleEditorKey(QKeyEvent* e)
{
    if (m_closing)
        return false;
    const int vk = vbKeyCode(e);
    const int shift = vbShift(e) | (e->key() == Qt::Key_Backtab ? VbKey::ShiftMask : 0);
    const bool gridKey = (isMovingKey(vk) && !(m_caretMode && isCaretKey(vk))) || vk == VbKey::Escape;
    if (gridKey) {
        {
            EventScope s(this);
            processKey(vk, shift, QString(), false);
        }
        drain();
        return true;
    }
    // Keys the editor handles itself: the grid's events see them first.
    int key = vk;
    if (key != 0 && KeyDown) {
        fire([&] { KeyDown(key, shift); });
        if (key == 0) {
            drain();
            return true;
        }
    }
    drain();
    if (!m_editing)
        return true;  // a handler ended the edit
    const QString text = e->text();
    if (!text.isEmpty() && text.at(0).isPrint() && KeyPress) {
        int ascii = text.at(0).unicode();
        const int typed = ascii;
        fire([&] { KeyPress(ascii); });
        drain();
        if (ascii == 0)
            return true;
        if (ascii != typed && m_editing) {
            m_editor->insert(QString(QChar(ascii)));
            return true;
        }
    }
    return false;
}

void DataGrid::handleViewMouse(int position, int col, bool doubleClick)
{
    if (m_closing)
        return;
    {
        EventScope s(this);
        if (!doubleClick) {
            if (position != currentPosition() || col != m_col)
                executeMove(position, col, true, DataAction::Bookmark);
            if (Click)
                fire(Click);
        } else {
            if (DblClick)
                fire(DblClick);
            if (position == currentPosition() && col == m_col && !m_editing)
                beginEdit(0, QString(), true);
        }
    }
    drain();
}

void DataGrid::handleHeadClick(int col)
{
    if (m_closing)
        return;
    if (HeadClick) {
        fire([&] { HeadClick(col); });
        drain();
    }
}

void DataGrid::handleFocusIn()
{
    if (m_closing)
        return;
    if (m_editing || !GotFocus)
        return;
    fire(GotFocus);
    drain();
}

// A key after KeyDown: the grid's own handling.
void DataGrid::processKey(int vbKey, int shift, const QString& text, bool synthetic)
{
    int key = vbKey;
    if (key != 0 && KeyDown) {
        fire([&] { KeyDown(key, shift); });
        if (key == 0) {
            if (synthetic && KeyUp) {
                int up = vbKey;
                fire([&] { KeyUp(up, shift); });
            }
            return;
        }
    }
    drain();
    keyAction(key, shift, text);
    drain();
    if (synthetic && KeyUp) {
        int up = vbKey;
        fire([&] { KeyUp(up, shift); });
    }
}

void DataGrid::keyAction(int vbKey, int shift, const QString& text)
{
    if (isMovingKey(vbKey)) {
        if (m_editing && m_caretMode && isCaretKey(vbKey)) {
            // Caret keys of an edit opened with F2 stay inside the text.
            if (vbKey == VbKey::Left)
                m_editor->cursorBackward(false);
            else if (vbKey == VbKey::Right)
                m_editor->cursorForward(false);
            else if (vbKey == VbKey::Home)
                m_editor->home(false);
            else
                m_editor->end(false);
            return;
        }
        keyMove(vbKey, shift);
        return;
    }
    const bool printable = !text.isEmpty() && text.at(0).isPrint();
    if (!printable) {
        switch (vbKey) {
        case VbKey::Escape:
            if (m_editing)
                cancelEdit();
            else if (hasRowChanges())
                CancelUpdate();
            return;
        case VbKey::F2:
            if (!m_editing)
                beginEdit(0, QString(), true);
            return;
        case VbKey::Delete:
            if (m_editing)
                m_editor->del();
            else if (m_allowDelete)
                deleteCurrentRow();
            return;
        case VbKey::Back:
            if (m_editing)
                m_editor->backspace();
            else
                beginEdit(VbKey::Back, QString(), false);
            return;
        default:
            return;
        }
    }
    if (shift & (VbKey::CtrlMask | VbKey::AltMask))
        return;
    for (QChar ch : text) {
        if (!ch.isPrint())
            continue;
        int ascii = ch.unicode();
        if (KeyPress) {
            fire([&] { KeyPress(ascii); });
            if (ascii == 0)
                continue;
        }
        const QString typed = QString(QChar(char16_t(ascii)));
        if (!m_editing)
            beginEdit(ascii, typed, false);
        else
            m_editor->insert(typed);
    }
}

void DataGrid::keyMove(int vbKey, int shift)
{
    if (m_editing) {
        const quint64 serial = m_moveSerial;
        if (!commitCell())
            return;  // refused: the cell stays current
        if (m_moveSerial != serial)
            return;  // a handler placed the cell itself; the key's move is dropped
    }
    const int cur = currentPosition();
    const int n = rowCount();
    const int lastRow = showsAddNewRow() ? n : n - 1;
    int row = cur;
    int col = m_col;
    const bool ctrl = shift & VbKey::CtrlMask;
    auto right = [&]() -> bool {
        const int c = visibleColumnAfter(col, 1);
        if (c >= 0) {
            col = c;
            return true;
        }
        if (m_wrapCellPointer && row < lastRow) {
            ++row;
            col = firstVisibleColumn();
            return true;
        }
        return false;
    };
    auto left = [&]() -> bool {
        const int c = visibleColumnAfter(col, -1);
        if (c >= 0) {
            col = c;
            return true;
        }
        if (m_wrapCellPointer && row > 0) {
            --row;
            col = lastVisibleColumn();
            return true;
        }
        return false;
    };
    switch (vbKey) {
    case VbKey::Up:
        if (cur <= 0)
            return;
        row = qMin(cur, n) - 1;
        break;
    case VbKey::Down:
        if (cur == addNewPosition()) {
            if (AddNewMode() != 2)
                return;
            row = AddNewRowTarget;  // write the new row and go on to the next new one
        } else if (cur + 1 <= lastRow) {
            row = cur + 1;
        } else {
            return;
        }
        break;
    case VbKey::PageUp:
        row = qMax(0, cur - qMax(1, VisibleRows() - 1));
        break;
    case VbKey::PageDown:
        row = qMin(lastRow, cur + qMax(1, VisibleRows() - 1));
        break;
    case VbKey::Home:
        if (ctrl)
            row = 0;
        else
            col = firstVisibleColumn();
        break;
    case VbKey::End:
        if (ctrl)
            row = qMax(0, n - 1);
        else
            col = lastVisibleColumn();
        break;
    case VbKey::Left:
        if (!left())
            return;
        break;
    case VbKey::Tab:
        if (!((shift & VbKey::ShiftMask) ? left() : right()))
            return;
        break;
    case VbKey::Right:
    case VbKey::Return:
        if (!right())
            return;
        break;
    default:
        return;
    }
    if (col < 0)
        return;
    if (row == cur && col == m_col)
        return;
    executeMove(row, col, true, actionForKey(vbKey));
}

// ---------------------------------------------------------------------------
// Moves

void DataGrid::requestMove(const Target& t, DataAction action)
{
    if (m_depth > 0) {
        ++m_moveSerial;
        Queued q;
        q.kind = Queued::Move;
        q.target = t;
        q.action = action;
        m_queue.push_back(q);
        return;
    }
    {
        EventScope s(this);
        int row = 0;
        int col = 0;
        if (resolve(t, &row, &col))
            executeMove(row, col, false, action);
    }
    drain();
}

bool DataGrid::resolve(const Target& t, int* row, int* col) const
{
    const int n = rowCount();
    const int maxRow = (m_dc || showsAddNewRow()) ? n : n - 1;
    int r = currentPosition();
    int c = m_col;
    switch (t.kind) {
    case Target::Col:
        c = t.n;
        break;
    case Target::VisibleRow:
        r = firstVisiblePosition() + t.n;
        break;
    case Target::Bookmark:
        r = positionOf(t.bookmark);
        if (r < 0)
            return false;
        break;
    case Target::Position:
        r = t.n;
        break;
    case Target::Relative:
        r = qBound(0, r + t.n, qMax(0, n - 1));
        if (n == 0)
            return false;
        break;
    case Target::First:
        if (n == 0)
            return false;
        r = 0;
        break;
    case Target::Last:
        if (n == 0)
            return false;
        r = n - 1;
        break;
    case Target::AddNew:
        r = AddNewRowTarget;
        break;
    case Target::Cell:
        r = t.n;
        c = t.col;
        break;
    }
    if (c < 0 || c >= columnCount())
        return false;
    if (r != AddNewRowTarget && (r < -1 || r > maxRow))
        return false;
    *row = r;
    *col = c;
    return true;
}

bool DataGrid::executeMove(int row, int col, bool user, DataAction action, bool deferNotify)
{
    const int cur = currentPosition();
    const bool onPendingNew = cur == addNewPosition() && hasRowChanges();
    const bool rowChanges = row == AddNewRowTarget ? (cur != addNewPosition() || onPendingNew) : row != cur;
    if (!rowChanges && col == m_col)
        return true;

    if (m_editing) {
        const quint64 serial = m_moveSerial;
        if (!commitCell())
            return false;
        if (m_moveSerial != serial)
            return false;  // the commit's handlers moved the cell themselves
    }
    if (user && BeforeRowColChange) {
        bool cancel = false;
        fire([&] { BeforeRowColChange(cancel); });
        if (cancel)
            return false;
    }
    if (rowChanges) {
        if (!validateAndWrite(action)) {
            m_model->syncRows();
            return false;
        }
        m_unboundBuffer.clear();
    }

    const QVariant lastRow = bookmarkAt(currentPosition());
    const int lastCol = m_col;
    int target = row == AddNewRowTarget ? addNewPosition() : row;
    target = qBound(-1, target, addNewPosition());
    if (m_dc)
        m_dc->setCurrentPosition(target);
    else
        m_unboundPos = target;
    m_col = col;
    m_model->syncRows();
    ensureCurrentVisible();
    Repaint();

    if (rowChanges && m_dc && m_dc->Reposition)
        fire(m_dc->Reposition);
    if (deferNotify) {
        Queued q;
        q.kind = Queued::Notify;
        q.lastRow = lastRow;
        q.lastCol = lastCol;
        m_queue.push_back(q);
    } else {
        fireRowColChange(lastRow, lastCol);
    }
    return true;
}

void DataGrid::fireRowColChange(const QVariant& lastRow, int lastCol)
{
    if (RowColChange)
        fire([&] { RowColChange(lastRow, lastCol); });
}

void DataGrid::drain()
{
    if (m_critical > 0 || m_drainDepth > 32)
        return;
    ++m_drainDepth;
    int guard = 0;
    while (!m_queue.empty() && m_critical == 0) {
        if (++guard > 10000) {
            qWarning() << "DataGrid: moves keep asking for moves; the rest are dropped";
            m_queue.clear();
            break;
        }
        Queued q = std::move(m_queue.front());
        m_queue.pop_front();
        EventScope s(this);
        switch (q.kind) {
        case Queued::Move: {
            int row = 0;
            int col = 0;
            if (resolve(q.target, &row, &col))
                executeMove(row, col, false, q.action);
            break;
        }
        case Queued::Key:
            processKey(q.vbKey, q.shift, QString(), true);
            break;
        case Queued::Notify:
            fireRowColChange(q.lastRow, q.lastCol);
            break;
        }
    }
    --m_drainDepth;
    if (m_depth == 0 && m_drainDepth == 0 && m_queue.empty() && !m_waitingPosts.empty()) {
        const std::vector<int> posts = std::move(m_waitingPosts);
        m_waitingPosts.clear();
        for (int msg : posts)
            deliverPost(msg);
    }
}

void DataGrid::schedulePostedDrain()
{
    if (m_drainPosted)
        return;
    m_drainPosted = true;
    QPointer<DataGrid> self(this);
    QMetaObject::invokeMethod(
        this, [self] {
            if (!self)
                return;
            self->m_drainPosted = false;
            if (self->m_depth == 0)
                self->drain();
        },
        Qt::QueuedConnection);
}

bool DataGrid::dataControlMove(int position, DataAction action)
{
    if (m_depth > 0)
        ++m_moveSerial;
    if (m_critical > 0) {
        Queued q;
        q.kind = Queued::Move;
        q.target.kind = Target::Position;
        q.target.n = position;
        q.action = action;
        m_queue.push_back(q);
        return false;
    }
    bool ok = false;
    {
        EventScope s(this);
        ok = executeMove(position, m_col, false, action, true);
    }
    if (m_depth == 0)
        schedulePostedDrain();
    return ok;
}

bool DataGrid::dataControlAddNew()
{
    bool ok = false;
    {
        EventScope s(this);
        if (currentPosition() != addNewPosition() || hasRowChanges())
            ok = executeMove(AddNewRowTarget, m_col, false, DataAction::AddNew, true);
        else
            ok = true;
        if (ok && currentPosition() == addNewPosition())
            ensureAddNewBegun();
    }
    if (m_depth == 0)
        schedulePostedDrain();
    return ok;
}

bool DataGrid::dataControlUpdate()
{
    bool ok = false;
    {
        EventScope s(this);
        ok = commitCell();
        if (ok && hasRowChanges())
            ok = validateAndWrite(DataAction::Update);
    }
    drain();
    return ok;
}

bool DataGrid::dataControlDelete()
{
    const int before = rowCount();
    {
        EventScope s(this);
        deleteCurrentRow();
    }
    drain();
    return rowCount() < before;
}

// ---------------------------------------------------------------------------
// Editing

bool DataGrid::beginEdit(int keyAscii, const QString& initial, bool caretMode)
{
    if (m_editing)
        return true;
    const int pos = currentPosition();
    if (!isEditableCell(pos, m_col))
        return false;
    if (BeforeColEdit) {
        bool cancel = false;
        const int col = m_col;
        fire([&] { BeforeColEdit(col, keyAscii, cancel); });
        if (cancel)
            return false;
    }
    if (pos == addNewPosition())
        ensureAddNewBegun();
    m_editBase = cellValue(pos, m_col);
    m_editBaseText = editorTextFor(m_editBase);
    m_editing = true;
    m_caretMode = caretMode;
    m_editor->setMaxLengthB(m_columns[size_t(m_col)]->DataWidth());
    m_editor->setText(caretMode ? m_editBaseText : QString());
    if (!caretMode && !initial.isEmpty())
        m_editor->insert(initial);
    placeEditor();
    m_editor->show();
    m_editor->setFocus(Qt::OtherFocusReason);
    Repaint();
    return true;
}

void DataGrid::endEditView()
{
    m_editing = false;
    m_caretMode = false;
    // The focus goes back to the grid before the editor hides, or the window
    // system would pass it on as if Tab had been pressed.
    if (m_editor->hasFocus())
        ((m_frozenView && m_col < m_frozen) ? m_frozenView : m_view)->setFocus(Qt::OtherFocusReason);
    m_editor->hide();
    Repaint();
}

void DataGrid::cancelEdit()
{
    endEditView();
}

void DataGrid::placeEditor()
{
    if (m_closing)
        return;
    if (!m_editing)
        return;
    const int pos = currentPosition();
    GridView* v = (m_frozenView && m_col < m_frozen) ? m_frozenView : m_view;
    if (m_editor->parentWidget() != v->viewport()) {
        m_editor->setParent(v->viewport());
        m_editor->show();
    }
    const QRect r = v->visualRect(m_model->index(pos, m_col));
    if (r.isValid())
        m_editor->setGeometry(r.adjusted(1, 1, -1, -1));
}

bool DataGrid::commitCell()
{
    if (!m_editing)
        return true;
    const QString text = m_editor->text();
    const int col = m_col;
    endEditView();
    if (text == m_editBaseText)
        return true;  // nothing changed: no update events

    ++m_critical;
    m_inCommit = true;
    m_commitCol = col;
    m_commitValue = text;
    bool cancel = false;
    if (BeforeColUpdate) {
        const QVariant old = m_editBase;
        fire([&] { BeforeColUpdate(col, old, cancel); });
    }
    if (cancel) {
        // Refused: the cell keeps its old value.
        m_inCommit = false;
        --m_critical;
        Repaint();
        return false;
    }
    QVariant value = m_commitValue;
    const int fi = columnField(col);
    if (fi >= 0 && !m_dc->coerce(fi, m_commitValue, &value)) {
        m_inCommit = false;
        --m_critical;
        raiseError(QStringLiteral("Type mismatch: %1").arg(m_columns[size_t(col)]->DataField()));
        Repaint();
        return false;
    }
    m_inCommit = false;
    storeInBuffer(col, value);
    --m_critical;
    if (AfterColUpdate)
        fire([&] { AfterColUpdate(col); });
    return true;
}

void DataGrid::ensureAddNewBegun()
{
    if (currentPosition() != addNewPosition())
        return;
    if (m_dc ? m_dc->pendingIsNew() : m_unboundPendingNew)
        return;
    if (m_dc) {
        m_dc->beginPendingNew();
    } else {
        m_unboundBuffer.clear();
        m_unboundPendingNew = true;
    }
    for (const auto& c : m_columns) {
        if (c->DefaultValue().isValid() && !c->DefaultValue().isNull()) {
            QVariant v = c->DefaultValue();
            const int fi = columnField(c->ColIndex());
            if (fi >= 0 && !m_dc->coerce(fi, c->DefaultValue(), &v))
                continue;
            storeInBuffer(c->ColIndex(), v);
        }
    }
    m_model->syncRows();
    if (OnAddNew)
        fire(OnAddNew);
}

// The data control's Validate, then the row write; no queued move runs
// in between.
bool DataGrid::validateAndWrite(DataAction action)
{
    ++m_critical;
    bool ok = true;
    if (m_dc && m_dc->Validate) {
        bool cancel = false;
        fire([&] { m_dc->Validate(action, cancel); });
        ok = !cancel;
    }
    if (ok)
        ok = writeCurrentRow();
    --m_critical;
    return ok;
}

bool DataGrid::writeCurrentRow()
{
    if (!hasRowChanges())
        return true;
    const bool isNew = m_dc ? m_dc->pendingIsNew() : m_unboundPendingNew;
    bool cancel = false;
    if (isNew && BeforeInsert)
        fire([&] { BeforeInsert(cancel); });
    else if (!isNew && BeforeUpdate)
        fire([&] { BeforeUpdate(cancel); });
    if (cancel)
        return false;
    const bool ok = m_dc ? m_dc->writePending() : writeUnbound();
    if (!ok)
        return false;
    m_model->syncRows();
    Repaint();
    if (isNew && AfterInsert)
        fire(AfterInsert);
    else if (!isNew && AfterUpdate)
        fire(AfterUpdate);
    return true;
}

bool DataGrid::writeUnbound()
{
    QVariant bm;
    if (m_unboundPendingNew) {
        if (UnboundAddData)
            fire([&] { UnboundAddData(bm); });
        if (bm.isNull()) {
            raiseError(QStringLiteral("The new row could not be added."));
            return false;
        }
        m_unboundPendingNew = false;
        if (m_approxCount >= 0)
            ++m_approxCount;
        invalidateUnbound();
        m_unboundPos = qMax(0, positionOf(bm));
    } else {
        bm = bookmarkAt(m_unboundPos);
    }
    const QList<int> cols = m_unboundBuffer.keys();
    for (int col : cols) {
        const QVariant v = m_unboundBuffer.value(col);
        bool stored = false;
        if (ClassicWrite)
            fire([&] { stored = ClassicWrite(bm, col, v); });
        if (!stored) {
            raiseError(QStringLiteral("The value of column %1 could not be stored.").arg(col));
            return false;
        }
        m_unboundBuffer.remove(col);
    }
    return true;
}

void DataGrid::deleteCurrentRow()
{
    const int pos = currentPosition();
    if (m_editing)
        endEditView();
    if (pos < 0 || pos >= rowCount()) {
        if (hasRowChanges())
            CancelUpdate();
        return;
    }
    bool cancel = false;
    if (BeforeDelete)
        fire([&] { BeforeDelete(cancel); });
    if (cancel)
        return;
    const QVariant bm = bookmarkAt(pos);
    if (m_dc) {
        if (m_dc->Validate) {
            fire([&] { m_dc->Validate(DataAction::Delete, cancel); });
            if (cancel)
                return;
        }
        m_dc->discardPending();
        if (!m_dc->deleteRecordAt(pos))
            return;
    } else {
        if (!UnboundDeleteRow)
            return;
        fire([&] { UnboundDeleteRow(bm, cancel); });
        if (cancel)
            return;
        m_unboundBuffer.clear();
        m_unboundPendingNew = false;
        if (m_approxCount > 0)
            --m_approxCount;
        invalidateUnbound();
    }
    for (int i = m_sel.Count() - 1; i >= 0; --i)
        if (m_sel.Item(i) == bm)
            m_sel.m_items.erase(m_sel.m_items.begin() + i);
    const int maxRow = showsAddNewRow() ? rowCount() : rowCount() - 1;
    const int next = qBound(-1, pos, maxRow);
    if (m_dc)
        m_dc->setCurrentPosition(next);
    else
        m_unboundPos = next;
    m_model->syncRows();
    Repaint();
    if (AfterDelete)
        fire(AfterDelete);
    fireRowColChange(bm, m_col);
}

void DataGrid::raiseError(const QString& message)
{
    if (Error)
        fire([&] { Error(message); });
    else if (m_dc && m_dc->Error)
        m_dc->Error(message);
    else
        qWarning() << "DataGrid:" << message;
}

} // namespace qmv
