// Keys, clicks and focus: what reaches the grid from its views and its cell
// editor or is sent to it by code, and where each moving key goes.

#include "platform/grid/DataGrid.h"

#include "platform/core/Vb.h"
#include "platform/grid/DataGridInternal.h"
#include "platform/grid/GridView.h"
#include "platform/ui/Form.h"

#include <QKeyEvent>
#include <QMetaObject>

namespace qmv {

namespace {

// movingKeys() hands these out as whole strokes, shift state included, but isMovingKey() compares
// just the key code. Ctrl+Left therefore counts as a moving key although Left is listed without a
// shift state.
constexpr DataGrid::KeyStroke kMovingKeys[] = {
    {VbKey::Return, 0},
    {VbKey::Tab, 0},
    {VbKey::Tab, VbKey::ShiftMask},
    {VbKey::Left, 0},
    {VbKey::Right, 0},
    {VbKey::Up, 0},
    {VbKey::Down, 0},
    {VbKey::PageUp, 0},
    {VbKey::PageDown, 0},
    {VbKey::Home, 0},
    {VbKey::End, 0},
    {VbKey::Home, VbKey::CtrlMask},
    {VbKey::End, VbKey::CtrlMask},
};

// Whether the key moves the cursor, with any shift state.
bool isMovingKey(int k)
{
    for (const DataGrid::KeyStroke& s : kMovingKeys)
        if (s.vbKey == k)
            return true;
    return false;
}

// In caret mode these four belong to the text of the open edit; Up, Down, Tab, Return and the page
// keys still leave the cell.
bool isCaretKey(int k)
{
    return k == VbKey::Left || k == VbKey::Right || k == VbKey::Home || k == VbKey::End;
}

// Gives the reason passed to executeMove(). Tab, Return, Home, End and the sideways arrows yield
// Bookmark, even when wrapping takes them to another row.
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
    // Both letter cases share one code, so 'a' and 'A' give VbKey::A, and '7' gives D0 + 7. For
    // other characters the result is 0: processKey() then skips KeyDown, and the character still
    // acts through its text.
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
// Keys and clicks

std::span<const DataGrid::KeyStroke> DataGrid::movingKeys()
{
    return kMovingKeys;
}

void DataGrid::sendKey(int vbKey, int shift, bool wait)
{
    // Without wait the key is posted to the event loop and comes back here with wait set, so it
    // can still end up in m_queue if m_critical is raised by then.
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
    // While m_critical is raised even a waited key is parked, and the caller gets control back
    // before the key has had any effect.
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
        // The inner braces close the scope before the second drain(), so m_depth is already back
        // down when the moves asked for during the key are taken up.
        EventScope s(this);
        processKey(vbKey, shift, QString(), true);
    }
    drain();
}

void DataGrid::typeText(const QString& text)
{
    // Each character is a complete keystroke with its own scope. The shift state stays 0 even for
    // capitals; the case travels in the text, not in the key code.
    for (QChar ch : text) {
        drain();
        {
            EventScope s(this);
            processKey(keyCodeOfChar(ch), 0, QString(ch), true);
        }
        drain();
    }
}

void DataGrid::clickCell(int visibleRow, int col, bool doubleClick)
{
    // Rows count from the top of the view: with position 40 at the top, visible row 3 is position
    // 43.
    handleViewMouse(firstVisiblePosition() + visibleRow, col, doubleClick);
}

void DataGrid::handleViewKey(QKeyEvent* e)
{
    if (m_closing)
        return;
    const int vk = vbKeyCode(e);
    // Qt reports Shift+Tab as Key_Backtab, so the shift bit is added to make keyMove() go left.
    const int shift = vbShift(e) | (e->key() == Qt::Key_Backtab ? VbKey::ShiftMask : 0);
    const QString text = e->text();
    if (vk == 0 && text.isEmpty())
        return;
    {
        EventScope s(this);
        // Not synthetic: the release of a real key arrives separately in handleViewKeyRelease(),
        // and raising KeyUp here too would report it twice.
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

// Returns true when the key is used up and the editor must not act on it, false when the editor
// should handle it itself.
bool DataGrid::handleEditorKey(QKeyEvent* e)
{
    if (m_closing)
        return false;
    const int vk = vbKeyCode(e);
    const int shift = vbShift(e) | (e->key() == Qt::Key_Backtab ? VbKey::ShiftMask : 0);
    // In an edit that is not in caret mode, Home or Left commits and moves to another cell; in
    // caret mode they move within the text. Escape goes to the grid in both cases.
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
    // The handler may replace the character. If it turns 97 ('a') into 65 ('A'), the new one is
    // inserted here and true keeps the editor from adding the typed one as well; 0 drops it, and
    // an unchanged code is left to the editor.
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
            // A click on the current cell asks for no move but still raises Click. On another cell
            // the move is tried first, so the handler runs after it, whether or not it succeeded.
            if (position != currentPosition() || col != m_col)
                executeMove(position, col, true, DataAction::Bookmark);
            if (Click)
                fire(Click);
        } else {
            if (DblClick)
                fire(DblClick);
            // A double click does not move by itself. The cell is compared after DblClick has run
            // because the handler may have moved the cursor or opened an edit.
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
    // Focus coming in while a cell is being edited is not reported as the grid gaining it.
    if (m_editing || !GotFocus)
        return;
    fire(GotFocus);
    drain();
}

// A key after KeyDown: the grid's own handling.
void DataGrid::processKey(int vbKey, int shift, const QString& text, bool synthetic)
{
    // The handler gets a copy it may change: turning Return into Down makes keyAction() move down,
    // and 0 cancels the key.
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
    // A key sent by code has no release event, so KeyUp is raised here, with the original code
    // rather than the one KeyDown may have put in its place.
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
    // Escape, Backspace and Delete can carry control characters as text, so the test is for
    // printable text, not for empty text.
    const bool printable = !text.isEmpty() && text.at(0).isPrint();
    if (!printable) {
        switch (vbKey) {
        // Escape works in two stages: the first press drops the open edit, a further one the row's
        // pending changes when m_escapeCancelsRow allows it.
        case VbKey::Escape:
            if (m_editing)
                cancelEdit();
            else if (m_escapeCancelsRow && hasRowChanges())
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
    // Typing "ab" on a closed cell opens the edit with "a" and inserts "b". m_editing is read
    // again for each character because a KeyPress handler may have changed it, and a code of 0
    // skips just that character.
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
        // Committing can run handlers that move the cursor or change the rows, so the counter is
        // compared afterwards and the positions below are read only then.
        const quint64 serial = m_moveSerial;
        if (!commitCell())
            return;  // refused: the cell stays current
        if (m_moveSerial != serial)
            return;  // a handler placed the cell itself; the key's move is dropped
    }
    const int cur = currentPosition();
    const int n = rowCount();
    // The new row sits just after the records: with 5 records the last row is 5 when it is shown
    // and 4 when it is not.
    const int lastRow = showsAddNewRow() ? n : n - 1;
    int row = cur;
    int col = m_col;
    const bool ctrl = shift & VbKey::CtrlMask;
    // Hidden columns are skipped. Past the last visible column, wrapping goes to the first one of
    // the next row, up to and including the new row; otherwise false leaves the cursor where it
    // is.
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
        // A position beyond the records is first brought back to n, so Up lands on a record: from
        // 7 with 5 records it goes to 4.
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
        // A page is one row less than what is visible, so a row of context remains: with 10
        // visible rows, 20 goes to 11. The step is at least 1 even in a very low grid.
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
        // Ctrl+End stops at the last record, not at the new row; with no records it gives row 0.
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
    // With no visible column the helpers return -1, and there is no cell to go to.
    if (col < 0)
        return;
    if (row == cur && col == m_col)
        return;
    executeMove(row, col, true, actionForKey(vbKey));
}

} // namespace qmv
