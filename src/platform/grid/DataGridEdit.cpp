// Editing and writing: the current row's cells as code reads and writes
// them, the cell editor, the commit of an edited cell, the row's edit
// buffer and its write (or the row's delete) when the row is left.

#include "platform/grid/DataGrid.h"

#include "platform/grid/DataGridInternal.h"
#include "platform/grid/GridView.h"

namespace qmv {

// ---------------------------------------------------------------------------
// The current row's cells

bool DataGrid::DataChanged() const
{
    // An open editor counts as a change only once its text differs from the text it started with.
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
    // During BeforeColUpdate the editor is already closed and the value is not yet in the row
    // buffer, so the handler is shown the value in hand.
    if (m_inCommit && col == m_commitCol)
        return gridValueText(m_commitValue);
    return cellText(currentPosition(), col);
}

void DataGrid::setColumnValue(int col, const QVariant& v)
{
    if (col < 0 || col >= columnCount())
        return;
    // No conversion is needed here, because commitCell converts m_commitValue after the handler
    // returns. Writes to other columns take the normal path below.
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
    // Checked before anything is changed: a value that does not fit the field leaves the row as it
    // was and starts no new record.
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

// Code that writes the cell under edit replaces the edit: the cell now holds
// that value and is no longer changed by the user.
void DataGrid::replaceEdit(const QVariant& value)
{
    m_editBase = value;
    // commitCell compares the editor with m_editBaseText, so both get the same text; if the user
    // types nothing more, the commit finds no change.
    m_editBaseText = editorTextFor(value);
    m_editor->setText(m_editBaseText);
}

void DataGrid::storeInBuffer(int col, const QVariant& v)
{
    // Fields go to the data control's pending record, other columns to a buffer keyed by column
    // number. Values are stored as given, so callers convert them first.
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
    // A new row counts as changed even with an empty buffer, so leaving all its cells blank still
    // lets it be written.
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
    // The add-new row follows m_allowAddNew alone, so a grid that forbids updates can still accept
    // new rows.
    if (position == addNewPosition())
        return m_allowAddNew;
    if (position < 0 || position >= rowCount())
        return false;
    return m_allowUpdate;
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
    // The handler may refuse the edit. It runs before ensureAddNewBegun, so a refusal on the
    // add-new row does not start a record.
    if (BeforeColEdit) {
        bool cancel = false;
        const int col = m_col;
        fire([&] { BeforeColEdit(col, keyAscii, cancel); });
        if (cancel)
            return false;
    }
    // The new record has to exist before the cell is read, because starting it fills in the
    // default values that become the edit's base.
    if (pos == addNewPosition())
        ensureAddNewBegun();
    m_editBase = cellValue(pos, m_col);
    m_editBaseText = editorTextFor(m_editBase);
    m_editing = true;
    m_caretMode = caretMode;
    m_editor->setMaxLengthB(m_columns[size_t(m_col)]->DataWidth());
    // Caret mode starts from the existing text; otherwise the editor starts empty and takes the
    // typed text. The base stays the old text either way: typing x over abc leaves x against abc,
    // which commits as a change.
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
    // Only closes the editor and stores nothing. m_editBase and m_editBaseText are left as they
    // are, because commitCell still needs them after this call.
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
    // Drops the typed text only; values of other cells already in the row buffer stay there.
    endEditView();
}

void DataGrid::placeEditor()
{
    if (m_closing)
        return;
    if (!m_editing)
        return;
    const int pos = currentPosition();
    // Columns 0 to m_frozen - 1 belong to the frozen view when there is one. The editor must be a
    // child of the viewport that shows its column, since visualRect gives coordinates within that
    // viewport.
    GridView* v = (m_frozenView && m_col < m_frozen) ? m_frozenView : m_view;
    if (m_editor->parentWidget() != v->viewport()) {
        m_editor->setParent(v->viewport());
        // Qt hides a widget when its parent changes, so it has to be shown again.
        m_editor->show();
    }
    const QRect r = v->visualRect(m_model->index(pos, m_col));
    // The editor sits one pixel inside the cell on each side. If the cell has no visible
    // rectangle, the last geometry is kept.
    if (r.isValid())
        m_editor->setGeometry(r.adjusted(1, 1, -1, -1));
}

bool DataGrid::commitCell()
{
    if (!m_editing)
        return true;
    // Text and column are taken before the editor closes; from here on the commit works from these
    // copies.
    const QString text = m_editor->text();
    const int col = m_col;
    endEditView();
    if (text == m_editBaseText)
        return true;  // nothing changed: no update events

    // While this count is above 0, dataControlMove queues its moves, so a handler cannot leave the
    // row before the value is stored. Each way out below must lower it again.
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
    // Read after the event, because BeforeColUpdate may have replaced the value through
    // setColumnValue.
    QVariant value = m_commitValue;
    const int fi = columnField(col);
    // The edit is already closed, so on a mismatch the typed text is lost and the cell shows its
    // earlier value.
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
    // Fired after the count is lowered and the value is in the row buffer, so the handler reads
    // the new value and this commit no longer holds back moves.
    if (AfterColUpdate)
        fire([&] { AfterColUpdate(col); });
    return true;
}

void DataGrid::ensureAddNewBegun()
{
    if (currentPosition() != addNewPosition())
        return;
    // A record already started is left alone, which makes repeated calls harmless and keeps its
    // values and defaults.
    if (m_dc ? m_dc->pendingIsNew() : m_unboundPendingNew)
        return;
    if (m_dc) {
        m_dc->beginPendingNew();
    } else {
        m_unboundBuffer.clear();
        // Set before the defaults and OnAddNew: a handler that writes a cell comes back here
        // through setColumnValue and must find the record already begun.
        m_unboundPendingNew = true;
    }
    for (const auto& c : m_columns) {
        if (c->DefaultValue().isValid() && !c->DefaultValue().isNull()) {
            QVariant v = c->DefaultValue();
            const int fi = columnField(c->ColIndex());
            // A default that cannot be converted to the field's type is skipped without an error,
            // and the cell starts without it.
            if (fi >= 0 && !m_dc->coerce(fi, c->DefaultValue(), &v))
                continue;
            storeInBuffer(c->ColIndex(), v);
        }
    }
    m_model->syncRows();
    if (OnAddNew)
        fire(OnAddNew);
}

// ---------------------------------------------------------------------------
// Row writes

// The data control's Validate, then the row write; no queued move runs
// in between.
bool DataGrid::validateAndWrite(DataAction action)
{
    // Held over Validate and the write together, so a move asked for by a handler waits until the
    // row is written or refused.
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
    // Noted before the write, because writeUnbound clears the new-row flag; the After event must
    // match the Before event.
    const bool isNew = m_dc ? m_dc->pendingIsNew() : m_unboundPendingNew;
    bool cancel = false;
    if (isNew && BeforeInsert)
        fire([&] { BeforeInsert(cancel); });
    else if (!isNew && BeforeUpdate)
        fire([&] { BeforeUpdate(cancel); });
    if (cancel)
        return false;
    // On failure no After event fires, and the caller gets false as it does for a cancel.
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
        // The bookmark is the proof that the row was added. Without one the row stays pending, so
        // the add can be tried again.
        if (bm.isNull()) {
            raiseError(QStringLiteral("The new row could not be added."));
            return false;
        }
        // Cleared before the cells are written, so that if a cell fails, the next try updates this
        // row instead of adding a second one.
        m_unboundPendingNew = false;
        if (m_approxCount >= 0)
            ++m_approxCount;
        invalidateUnbound();
        // The new row may not be where it was typed, so its position is looked up again. A row
        // that cannot be found gives -1, which becomes 0.
        m_unboundPos = qMax(0, positionOf(bm));
    } else {
        bm = bookmarkAt(m_unboundPos);
    }
    // The loop removes entries as it goes, so it walks a copy of the keys.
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
        // Each value leaves the buffer once stored. If the second of three is refused, two remain
        // and the row still counts as changed.
        m_unboundBuffer.remove(col);
    }
    return true;
}

void DataGrid::deleteCurrentRow()
{
    const int pos = currentPosition();
    if (m_editing)
        endEditView();
    // On the add-new row there is no stored record to delete, so deleting means giving up the
    // pending one.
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
    // Taken while the row still exists, since positions shift after the delete. It is used to
    // clean up the selection and to name the row that was left.
    const QVariant bm = bookmarkAt(pos);
    if (m_dc) {
        if (m_dc->Validate) {
            fire([&] { m_dc->Validate(DataAction::Delete, cancel); });
            if (cancel)
                return;
        }
        // Pending values are dropped only after both events have agreed, so a refused delete keeps
        // them.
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
        // Leaves 0 alone, and leaves a negative count meaning unknown.
        if (m_approxCount > 0)
            --m_approxCount;
        invalidateUnbound();
    }
    // Runs backwards because erasing an item shifts the ones after it.
    for (int i = m_sel.Count() - 1; i >= 0; --i)
        if (m_sel.Item(i) == bm)
            m_sel.m_items.erase(m_sel.m_items.begin() + i);
    // The position stays the same, so the row below moves under it, unless the last row went.
    // Deleting position 4 of 5 rows gives 3, or 4 if the add-new row shows there. With no rows
    // left and no add-new row, it is -1.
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
    // Fired even when the position number is unchanged, because a different record now stands
    // there.
    fireRowColChange(bm, m_col);
}

bool DataGrid::commitEdit()
{
    bool ok = false;
    {
        EventScope s(this);
        // Stores the cell in the row buffer only; the row itself is not written here.
        ok = commitCell();
    }
    drain();
    return ok;
}

bool DataGrid::Update()
{
    bool ok = false;
    {
        EventScope s(this);
        // A refused cell stops the row from being written. Unlike dataControlUpdate, this calls
        // writeCurrentRow directly, not through validateAndWrite.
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
    // Dropping a pending new record can also remove the add-new row from view, so the row count
    // has to be synced again.
    m_model->syncRows();
    Repaint();
}

} // namespace qmv
