// The grid itself: construction, the switches, the current cell, and the
// dispatcher that keeps the event order of DataGrid.h (moves asked for,
// the queue they wait in, posted messages). The other concerns live in
// DataGridBinding, DataGridLayout, DataGridPaint, DataGridKeys and
// DataGridEdit.

#include "platform/grid/DataGrid.h"

#include "platform/grid/DataGridInternal.h"
#include "platform/grid/GridView.h"

#include <QDebug>
#include <QHeaderView>
#include <QMetaObject>
#include <QScrollBar>

namespace qmv {

// ---------------------------------------------------------------------------
// Construction

DataGrid::DataGrid(QWidget* parent) : QWidget(parent)
{
    // The model and view have the grid as their QObject parent, and the delegate has the view, so
    // none of them outlives its owner.
    m_model = new GridModel(this);
    m_view = new GridView(this, this);
    m_view->setModel(m_model);
    m_view->setItemDelegate(new GridDelegate(this, m_view));
    m_editor = new GridEditor(this, m_view->viewport());
    m_editor->hide();
    m_sel.m_changed = [this] { Repaint(); };

    connect(m_view->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { handleHeadClick(c); });
    // Scrolling or resizing a column changes where the edited cell lies on screen, so the editor
    // is placed again on each of these signals.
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
    // The data control holds a plain pointer to its grid, so it is cleared here, or the control
    // would go on routing its moves through a destroyed widget.
    if (m_dc)
        m_dc->attachGrid(nullptr);
    // The editor was given the view's viewport and so goes before the view. Each pointer is nulled
    // before the next widget is torn down, so code reached from that teardown finds null, not a
    // destroyed widget.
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

// ---------------------------------------------------------------------------
// Switches

void DataGrid::setAllowAddNew(bool on)
{
    if (m_allowAddNew == on)
        return;
    m_allowAddNew = on;
    // A begun new row is kept by the data control in bound mode and by the grid otherwise. While
    // one is pending, turning the switch off leaves the cursor on it, so its values are not
    // abandoned without a write.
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
    // With no rows, position 0 is the add-new row (it equals rowCount()), so a cursor that was
    // nowhere (-1) gets a row to type in. The position is set directly: no move is requested and
    // no event is raised.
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
    // With first visible position 10 and 5 visible rows, position 12 gives 2 and position 15 gives
    // -1.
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
    // The begun row is tested before the switch, so it still reports 2 after AllowAddNew goes off.
    // Past the last row with the switch off and nothing begun, the mode is 0.
    const bool pendingNew = m_dc ? m_dc->pendingIsNew() : m_unboundPendingNew;
    if (pendingNew)
        return 2;
    return m_allowAddNew ? 1 : 0;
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
// Moves

void DataGrid::requestMove(const Target& t, DataAction action)
{
    // The target is queued unresolved, so a relative move counts from the row that is current at
    // delivery, not at the request. The serial lets executeMove() notice that a handler asked for
    // a move during a cell's commit.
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
    // A bound grid may stand at position n even without an add-new row, since that is the
    // control's EOF. With 5 rows the highest position is 5 when bound, but 4 in application mode
    // without the add-new row.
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
        // Relative moves are clamped to saved rows: with 5 rows, +3 from position 3 gives 4, so
        // they never enter the add-new row.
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
    // The current column is checked as well, so while the grid has no columns every move resolves
    // to nothing.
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
    // Going from a begun new row to the add-new row is a real row change, because writing the
    // first makes the second a different row.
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
        // The buffer is keyed by column alone, so values left in it would pass for changes of the
        // row entered next. It is cleared only after the write succeeded, so a refused move keeps
        // them.
        m_unboundBuffer.clear();
    }

    // Read after the write and before the position changes: earlier, a just inserted row would
    // still have a null bookmark; later, this would be the new row's.
    const QVariant lastRow = bookmarkAt(currentPosition());
    const int lastCol = m_col;
    // With 5 rows and a begun new row at position 5, the write makes 6 rows, so the add-new row is
    // now at 6. Resolving it before the write would land on the row just stored.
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
        // The old bookmark and column are stored in the entry because the current cell may have
        // moved again by the time it is delivered.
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
    // Nothing is delivered in the middle of a commit or row write. Handlers can cause nested
    // drains; beyond the depth limit the entries simply stay queued for the loops further out.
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
        // The entry is taken out before it is handled, since handlers may append to the queue or
        // drain it themselves.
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
    // Posts wait until the outermost drain has emptied the queue, so PostEvent comes after the
    // moves and keys asked for before it.
    if (m_depth == 0 && m_drainDepth == 0 && m_queue.empty() && !m_waitingPosts.empty()) {
        // The list is taken over whole because deliverPost() may put a message back into
        // m_waitingPosts while this loop runs.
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
            // Cleared before draining, so that a request made during the drain can schedule
            // another turn.
            self->m_drainPosted = false;
            if (self->m_depth == 0)
                self->drain();
        },
        Qt::QueuedConnection);
}

// ---------------------------------------------------------------------------
// Messages and events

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
    // A handler that runs its own event loop, such as a message box, can bring a post in early; it
    // is kept until drain() finds the grid idle.
    if (m_depth > 0 || m_critical > 0) {
        m_waitingPosts.push_back(msgId);
        return;
    }
    // The first drain delivers moves still owed before the handler runs, the one at the end those
    // it asked for.
    drain();
    {
        EventScope s(this);
        if (PostEvent)
            PostEvent(msgId);
    }
    drain();
}

void DataGrid::flush()
{
    drain();
}

void DataGrid::fire(const std::function<void()>& f)
{
    // The scope marks an event as in hand, which is what makes moves requested by the handler
    // queue up instead of running inside it.
    EventScope s(this);
    f();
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
