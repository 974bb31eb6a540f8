// Where the grid's rows come from: the data control it is bound to, or the
// screen's answers in application mode; re-reading them; and the data
// control's own moves and writes, which go through the grid so that its
// events keep one order.

#include "platform/grid/DataGrid.h"

#include "platform/grid/DataGridInternal.h"
#include "platform/grid/GridView.h"

namespace qmv {

// ---------------------------------------------------------------------------
// Data source

void DataGrid::setDataSource(DataControl* dc)
{
    // An open edit is dropped, not committed: endEditView only closes the editor, so no update
    // events run against the old source.
    if (m_editing)
        endEditView();
    if (m_dc) {
        // Removes all of the old control's connections to this grid, including the destroyed
        // handler. Left in place, that handler would null m_dc when the old control dies, even
        // though it already points to the new one.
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
        // With no rows, position 0 is also the add-new position, so an unplaced control starts on
        // the row where the user can type.
        if (dc->currentPosition() < 0 && dc->RecordCount() == 0 && m_allowAddNew)
            dc->setCurrentPosition(0);
    }
    resetModel();
    ensureCurrentVisible();
}

void DataGrid::setApproxCount(int rows)
{
    // A negative count means unknown, in which case unboundRowCount probes the screen instead.
    m_approxCount = rows;
    invalidateUnbound();
    if (!m_dc)
        m_model->syncRows();
}

int DataGrid::rowCount() const
{
    // Counts stored rows only; the add-new row is never included.
    if (m_dc)
        return m_dc->RecordCount();
    return unboundRowCount();
}

int DataGrid::addNewPosition() const
{
    // The add-new row sits one past the last stored row: with 3 rows at 0 to 2, it is position 3.
    return rowCount();
}

bool DataGrid::showsAddNewRow() const
{
    if (m_allowAddNew)
        return true;
    // Even when adding is not allowed, the row stays visible while a new record is pending on it,
    // so that code can fill it in.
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
    // The count is found by asking whether row k exists, with k counted from 1. Doubling finds a
    // missing row, then halving closes the gap. With 5 rows, 1, 2 and 4 exist and 8 does not; then
    // 6 is missing and 5 exists, so the answer is 5. This relies on rows having no gaps. The
    // result is kept until invalidateUnbound.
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
    // The limit keeps the doubling within int. At 1 << 28 the loop stops without asking, and hi is
    // simply taken as missing.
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
    // Bookmarks are fetched on first use. A null slot means there is no answer yet, so a null
    // answer is asked for again next time.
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
    // Offset 0 asks the screen for its own form of the same bookmark, which is then what gets
    // compared.
    UnboundGetRelativeBookmark(bookmark, 0, nb, approx);
    if (nb.isNull())
        return -1;
    const int n = unboundRowCount();
    // The screen's approximate position is only a hint, used when the bookmark there really
    // matches. Otherwise the rows are searched from the top, which can mean one screen call for
    // each row not yet cached.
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
        // Position n is the add-new row and is kept only while that row shows. With 3 rows,
        // position 5 becomes 2; with none, it becomes 0.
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
        // If the write is refused, nothing is re-read, and the pending changes are not cleared
        // here.
        if (hasRowChanges() && !writeCurrentRow())
            return;
        m_unboundBuffer.clear();
        if (m_dc) {
            try {
                // A failed re-read is reported, but the model is still reset below, so the grid
                // shows whatever the control now holds.
                m_dc->Refresh();
            } catch (const DbError& e) {
                raiseError(QString::fromStdString(e.what()));
            }
        } else {
            invalidateUnbound();
            const int n = unboundRowCount();
            // The upper bound is n when the add-new row is allowed and n - 1 otherwise; the inner
            // qMax keeps it from going below 0 when there are no rows.
            m_unboundPos = qBound(0, m_unboundPos, qMax(0, m_allowAddNew ? n : n - 1));
        }
        resetModel();
        ensureCurrentVisible();
    }
    drain();
}

int DataGrid::columnField(int col) const
{
    // Returns -1 for a column without a field. Callers take that as the sign to skip conversion
    // and keep the value in m_unboundBuffer.
    if (!m_dc || col < 0 || col >= columnCount())
        return -1;
    const QString& f = m_columns[size_t(col)]->DataField();
    return f.isEmpty() ? -1 : m_dc->fieldIndex(f);
}

// ---------------------------------------------------------------------------
// From the data control

bool DataGrid::dataControlMove(int position, DataAction action)
{
    // Counted before the queue test below, so a move that is only queued also changes the serial.
    if (m_depth > 0)
        ++m_moveSerial;
    // While a cell commit or a validated write is under way, the move is stored for later. The
    // false returned here means not moved yet, not refused.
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
        // A clean add-new row needs no move. From any other row, or from a new row that already
        // has changes, the request goes through executeMove.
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
        // The cell is committed first, so that its value is part of the row being validated and
        // written. With nothing to write, the result is true.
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
    // deleteCurrentRow reports no result, so success is read from the row count: 5 before and 4
    // after means deleted.
    return rowCount() < before;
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
    // Conversion comes before ensureAddNewBegun, so a value of the wrong type does not start a new
    // record. m_dc must be set here.
    if (!m_dc->coerce(fieldIndex, v, &value)) {
        raiseError(QStringLiteral("Type mismatch: %1").arg(m_dc->fieldNames().value(fieldIndex)));
        return;
    }
    {
        EventScope s(this);
        if (onNew)
            ensureAddNewBegun();
        m_dc->setPendingValue(fieldIndex, value);
        // Without this, the open editor would still hold the old text, and a later commit could
        // overwrite the value just set.
        if (m_editing && columnField(m_col) == fieldIndex)
            replaceEdit(value);
        repaintRow(pos);
    }
    if (m_depth == 0)
        drain();
}

} // namespace qmv
