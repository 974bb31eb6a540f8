// The keyboard commands of the entry form and the member box's ways into
// the grid (editing registered lines, new-line entry, the exit).

#include "shared/forms/entry/DADOR.h"

#include "platform/core/MessageService.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/TextBox.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>

namespace qmv::shared {

bool DADOR::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && listKeyToLineBox(watched, static_cast<QKeyEvent*>(event)))
        return true;
    if (lineBoxEvent(watched, event))
        return true;
    // The member box's own keys; the form's key preview is off while it has
    // the focus.
    if (event->type() == QEvent::KeyPress && watched == control<QObject>(QStringLiteral("txtBui"))) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (!keyPreview() && memberBoxKey(vbKeyCode(k), vbShift(k)))
            return true;
    }
    if (event->type() == QEvent::FocusIn && watched == control<QObject>(QStringLiteral("txtBui")))
        memberBoxGotFocus();
    return Form::eventFilter(watched, event);
}

bool DADOR::listKeyToLineBox(QObject* watched, QKeyEvent* key)
{
    // A new line is typed in its boxes: a key that reaches the list while a
    // box of the line stands goes to that box, as the clerk meant it (so
    // digits never open a cell of the list under the box). Esc stays the
    // list's, which ends the entry from there as from the boxes.
    if (AddUpdateSW != kAdd || !m_loaded || m_leaving || !watched->isWidgetType())
        return false;
    auto* w = static_cast<QWidget*>(watched);
    if (w != m_grid && !m_grid->isAncestorOf(w))
        return false;
    TextBox* box = m_lineBoxInHand;
    if (!box || !box->isVisible() || !box->isEnabled() || vbKeyCode(key) == VbKey::Escape)
        return false;
    box->setFocus();
    QCoreApplication::sendEvent(box, key);
    return true;
}

bool DADOR::escapeCancelsEdit(int col) const
{
    return m_grid->EditActive() && col != PosPageRow && col != PosLabel && m_dc->RecordCount() > 0;
}

void DADOR::editRegisteredLines()
{
    control<QWidget>(QStringLiteral("pnlBKMF"))->hide();
    control<QWidget>(QStringLiteral("dbgBui"))->hide();
    m_grid->setAllowUpdate(true);
    m_grid->setAllowAddNew(false);
    AddUpdateSW = kUpdate;
    PrevBui.clear(); PrevKai.clear(); PrevMeisyo.clear(); PrevFugo.clear();
    PrevTori1.clear(); PrevTori2.clear(); PrevTori3.clear();
    posNo = 0;
    Hide_cmdBtn(11);
    setKeyPreview(true);
    m_grid->setFocus();
    setCol(PosPageRow);
    flush();
}

bool DADOR::Form_KeyDown(int vbKey, int shift)
{
    if (!m_loaded || m_leaving)
        return false;
    // Dador lets some command keys go on to the control with the focus.
    return commandKey(vbKey, shift) && m_ctx.state.profile->consumes(vbKey);
}

bool DADOR::tagMarks() const
{
    return m_ctx.EfuGyou == 1 && m_ctx.state.profile->tagMarkKeys;
}

bool DADOR::commandKey(int vbKey, int shift)
{
    // The column is the one the key was typed on: what a command shows on
    // the way (a question, say) must not change which line it serves.
    const KeyPress press{vbKey, shift, m_grid->Col()};
    const KeyCommand command = keyCommand(vbKey);
    return command && (this->*command)(press);
}

std::span<const DADOR::KeyBinding> DADOR::keyBindings()
{
    using namespace VbKey;
    // clang-format off
    static constexpr KeyBinding kBindings[] = {
        {Shift, &DADOR::shiftKey},
        {Escape, &DADOR::leaveKey},
        {Delete, &DADOR::deleteLineKey},
        {Insert, &DADOR::insertLineKey},
        {F3, &DADOR::rangeKey},
        {F4, &DADOR::rangeKey},
        {F5, &DADOR::shapeCorrectionKey},
        {F6, &DADOR::renumberKey},
        {F7, &DADOR::tagMarkKey},
        {F8, &DADOR::tagMarkKey},
        {F9, &DADOR::dateAndForemanKey},
        {F10, &DADOR::scanRowsKey},
        {F11, &DADOR::linkProgramKey},
        {F12, &DADOR::newLineKey},
    };
    // clang-format on
    return kBindings;
}

DADOR::KeyCommand DADOR::keyCommand(int vbKey)
{
    for (const KeyBinding& b : keyBindings())
        if (b.key == vbKey)
            return b.command;
    return nullptr;
}

std::vector<int> DADOR::formKeys()
{
    std::vector<int> out;
    for (const KeyBinding& b : keyBindings())
        out.push_back(b.key);
    return out;
}

bool DADOR::shiftKey(const KeyPress&)
{
    shiftOn = -1;
    return false;
}

bool DADOR::leaveKey(const KeyPress& press)
{
    UpdatingSW = 0;
    // Esc ends the entry from wherever the keyboard is; only a cell of the
    // list being typed takes it, to cancel what is typed there.
    if (!escapeCancelsEdit(press.col)) {
        Dador_End();
        return true;
    }
    return false;
}

bool DADOR::deleteLineKey(const KeyPress& press)
{
    if (!press.onPageRow())
        return false;
    if (m_ctx.state.profile->deleteCanKeepBlankLine)
        return deleteOrBlankLine();
    if (m_ctx.session.TegakiFlag == 1) {
        MsgBox(QStringLiteral("手書き読み取りのデータが有る現場です\r行の削除は出来ません。　空白行にして下さい。"), Mb::OKOnly);
        return false;
    }
    // The question names the line it deletes: the one the clerk sees
    // framed. The new row holds no line to delete.
    if (currentPageRow().isEmpty())
        return false;
    if (MsgBox(currentPageRow() + QStringLiteral("を削除してもよろしいですか？"), Mb::YesNo | Mb::Question,
               QStringLiteral("建築・zev入力"))
        != Mb::Yes) {
        // The line stays, and the keyboard goes back where the Delete
        // was typed.
        pageRowTakesKeyboard();
        return false;
    }
    rowOperationCalls << QStringLiteral("Delete_DadorRow");
    Delete_DadorRow();
    return true;
}

bool DADOR::insertLineKey(const KeyPress& press)
{
    if (press.onPageRow()) {
        if (AddUpdateSW != kInsert)
            AddUpdateSW = kInsert;
        else
            m_grid->sendKey(VbKey::Down, 0, true);
        rowOperationCalls << QStringLiteral("Record_Insert");
        Record_Insert();
        AddUpdateSW = kUpdate;
        m_grid->setAllowAddNew(false);
        m_grid->setAllowUpdate(true);
        m_passingPageRow = true;
        setCol(PosPageRow);
        flush();
        m_passingPageRow = false;
        setCol(PosLabel);
        memberBoxTakesKeyboard();
    }
    return true;
}

bool DADOR::rangeKey(const KeyPress& press)
{
    const bool del = press.key == VbKey::F3;
    if (m_ctx.state.profile->handWrittenRefusesRanges && m_ctx.session.TegakiFlag == 1) {
        MsgBox(del ? QStringLiteral("手書き読み取りのデータが有る現場です\r行の削除は出来ません。\r空白行にして下さい。")
                   : QStringLiteral("手書き読み取りのデータが有る現場です\r行の複写は出来ません。\r複写したい分だけ読み取らせて下さい。"),
               Mb::OKOnly);
        return true;
    }
    if (press.onPageRow()) {
        auto* copy = control<QWidget>(QStringLiteral("pnlCopy"));
        copy->show();
        copy->raise();
        Hide_cmdBtn(11);
        RangeDelSW = del ? 1 : 0;
        giveFocus(control<QWidget>(QStringLiteral("txtStartPage")));
    }
    CmdActiveSW = -1;
    return true;
}

bool DADOR::shapeCorrectionKey(const KeyPress& press)
{
    if (press.onPageRow()) {
        entry::EntryState& d = m_ctx.state;
        setCol(PosShape);
        d.KeijoRenzokuSW = 1;
        d.KeijoRenzokuCnt = 0;
        d.KeijoRenzokuTotal = 0;
    }
    return true;
}

bool DADOR::renumberKey(const KeyPress& press)
{
    if (press.onPageRow()) {
        rowOperationCalls << QStringLiteral("Recalc_GyoNo");
        Recalc_GyoNo();
    }
    return true;
}

bool DADOR::tagMarkKey(const KeyPress& press)
{
    const bool start = press.key == VbKey::F7;
    if (press.onPageRow() && tagMarks()) {
        rowOperationCalls << (start ? QStringLiteral("Toggle_StartMark") : QStringLiteral("Toggle_EndMark"));
        toggleMark(start);
    }
    return true;
}

bool DADOR::dateAndForemanKey(const KeyPress& press)
{
    Hide_cmdBtn(11);
    if (press.shift == VbKey::ShiftMask) {
        clearDateAndForeman();
        for (int i = 0; i < 12; ++i)
            cmdBtn(i)->show();
        if (!tagMarks()) {
            cmdBtn(9)->hide();
            cmdBtn(11)->hide();
        }
        return true;
    }
    if (m_ctx.session.ShukkabiMode == 2 && press.onPageRow()) {
        entry::EntryState& d = m_ctx.state;
        if (!m_dc->field(QStringLiteral("予備4")).isNull())
            d.SyokuchoID = m_dc->field(QStringLiteral("予備4")).toInt();
        control<QLabel>(QStringLiteral("lblMsg1"))->setText(QStringLiteral(" "));
        control<QLabel>(QStringLiteral("lblMsg2"))
            ->setText(d.profile->texts.dateFrameHint);
        setKeyPreview(false);
        control<QWidget>(QStringLiteral("DadorTMSD"))->show();
        giveFocus(control<QWidget>(QStringLiteral("DadorG")));
        m_grid->setAllowUpdate(true);
        CmdActiveSW = -1;
    }
    return true;
}

bool DADOR::scanRowsKey(const KeyPress& press)
{
    if (m_ctx.session.ShukkabiMode == 2 && press.onPageRow()) {
        rowOperationCalls << QStringLiteral("Scan_DadorRows");
        Scan_DadorRows();
        setCol(PosLabel);
        m_grid->sendKey(VbKey::Down, 0, true);
        control<QWidget>(QStringLiteral("txtBui"))->setFocus();
    }
    return true;
}

bool DADOR::linkProgramKey(const KeyPress&)
{
    startLinkProgram();
    return true;
}

bool DADOR::newLineKey(const KeyPress&)
{
    newLineEntry();
    return true;
}

void DADOR::clearDateAndForeman()
{
    // Only a saved line loses its foreman and date.
    if (isNewRow() || m_grid->currentPosition() < 0 || m_grid->currentPosition() >= m_dc->RecordCount())
        return;
    for (const char* f : {"予備4", "予備7"}) {
        const QString field = QString::fromUtf8(f);
        const QVariant v = field == QStringLiteral("予備4") ? QVariant(0) : QVariant(QString());
        if (GridColumn* c = m_grid->columnByField(field))
            c->setValue(v);
        else
            m_dc->setField(field, v);
    }
    m_grid->Update();
}

void DADOR::newLineEntry()
{
    m_ctx.state.KeijoRenzokuSW = 0;
    if (toNewLine(false))
        newLineButtons();
}

bool DADOR::toNewLine(bool allowUpdate)
{
    // Whatever editing left standing goes: a row operation's notice (and the
    // list it held still), the panels of the boxes, the range panel, the date
    // frame and the page/row pop-up. The new line starts from none of them.
    UpdatingSW = 0;
    CmdActiveSW = 0;
    hideProgress();
    for (const char* p : {"PnlRequestEnter", "pnlTori", "pnlFutosa", "pnlKirisun", "pnlHonsu", "pnlKasho", "pnlHontei",
                          "pnlAssetu", "DadorTMSD", "dbgsyoku", "pnlCopy"})
        control<QWidget>(QString::fromUtf8(p))->hide();
    hidePgGyoCntFrm();
    const QString mode = AddUpdateSW;
    if (AddUpdateSW != kAdd) {
        // A cell being changed is stored with its checks, as leaving it
        // stores it; confirming it would also carry the cursor along the
        // line (into the shape window, say), which the new line does not want.
        if (!isNewRow()) {
            const QScopedValueRollback quiet(m_steppingOff, true);
            m_grid->Update();
        }
        AddUpdateSW = kAdd;
        m_grid->setAllowAddNew(true);
        // The line in hand is left on its page/row column, where no box opens.
        setCol(PosPageRow);
        flush();
    }
    m_grid->setAllowUpdate(allowUpdate);
    // The new line is typed on the list's new row, below its last line,
    // wherever the grid stood: a stored line left on the way is written as
    // it is left, and never takes what is typed next.
    if (!isNewRow())
        m_grid->moveToAddNewRow();
    flush();
    if (!isNewRow()) {
        // The line left was not stored (said, naming the file): it stays in
        // hand, in the mode it was being changed in, for another try.
        AddUpdateSW = mode;
        m_grid->setAllowAddNew(mode == kAdd);
        m_grid->setAllowUpdate(true);
        return false;
    }
    setCol(PosLabel);
    flush();
    Get_LastData();
    flush();
    newLineHeadTakesKeyboard();
    return true;
}

void DADOR::newLineHeadTakesKeyboard()
{
    // However the moves above ran (a column that did not change runs no
    // handler), the new line shows its 新規 panel and its member box has the
    // keyboard, its proposal selected so that what is typed replaces it.
    auto* bkmf = control<QWidget>(QStringLiteral("pnlBKMF"));
    placeUnderRow(bkmf, PosLabel);
    panelColour(bkmf);
    control<QLabel>(QStringLiteral("LblAddUpdate"))->setText(QStringLiteral("新規"));
    bkmf->show();
    TextBox* bui = control<TextBox>(QStringLiteral("txtBui"));
    bui->setFocus();
    memberBoxGotFocus();
    memberBoxTakesKeyboard();
}

void DADOR::memberBoxTakesKeyboard()
{
    // The line's member box has the keyboard, also when the key came from
    // the page/row pop-up: the pop-up, which serves the page/row column
    // only, goes, and the form's window is active.
    hidePgGyoCntFrm();
    if (focusWidget() == control<QWidget>(QStringLiteral("txtBui")))
        activateWindow();
}

void DADOR::newLineButtons()
{
    Hide_cmdBtn(11);
    setButton(0, QStringLiteral("符号まで前行と同じ(＊)"), 120, 60, 2800, QStringLiteral("符号まで前の行と同じデータを入力します"));
    setButton(1, QStringLiteral("部位～通りまで前行と同じ(/)"), 2930, 60, 3250,
              QStringLiteral("部位から通りまで前の行と同じデータを入力します"));
    setButton(2, QStringLiteral("登録行修正(F1)"), 6200, 60, 2100, QStringLiteral("登録されているデータを修正します"));
    // Up to the next button's left edge.
    setButton(3, QStringLiteral("空白行(F2)"), 8300, 60, 1470, QStringLiteral("１行空白行を作成します"));
    setButton(4, QStringLiteral("形状描画(F8)"), 9770, 60, 1800, QStringLiteral("全ての行の形状を描画します"));
    setButton(5, m_ctx.session.IchiMarume == 1 ? QStringLiteral("まるめ解除(F10)") : QStringLiteral("１の位まるめ(F10)"), 11570,
              60, 2200, QStringLiteral("１の位のまるめ方を変更します"));
    setButton(6, QStringLiteral("入力終了(ESC)"), 13770, 60, 1900, QStringLiteral("zevを終了します"));
}

} // namespace qmv::shared
