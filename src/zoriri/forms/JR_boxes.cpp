// The member, floor, name and mark boxes of pnlBKMF (entry by member and
// floor): each takes its value by the line model's box checks, shows the
// master's name and writes the line's label through the one label function;
// the repeat keys copy the line above, F2 leaves a blank line and F10
// switches the rounding of the units digit.

#include "zoriri/forms/JR.h"

#include "platform/core/IniFile.h"
#include "platform/core/MessageService.h"
#include "platform/core/Vb.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/TextBox.h"
#include "shared/forms/entry/EntryGridLine.h"
#include "shared/forms/entry/EntryPanels.h"
#include "shared/list/BoxChecks.h"
#include "shared/list/LineDerived.h"
#include "shared/list/ListRepository.h"
#include "shared/schema/Schema.h"
#include "zoriri/engine/entry/WeightEntry.h"

#include <QKeyEvent>
#include <QLabel>

#include <algorithm>

namespace qmv::zoriri {

using namespace shared::list;
using namespace shared::entry;
using namespace entry;

namespace {

// The ";" and "/" keys of the main keyboard (beside the keypad's * and /).
constexpr int kStarKey = 186;
constexpr int kSlashKey = 191;

// These names decide which boxes boxEvent serves, and a box left out gets no hint, list or key
// handling there. A seventh name would also need its own branch in lineBoxKey, where every name
// not tested for ends up in markKey.
const char* const kLineBoxes[] = {"txtBui", "txtKai", "txtMeisyoNo", "txtMeisyo", "txtFugoNo", "txtFugo"};

bool isStar(int key)
{
    return key == VbKey::Multiply || key == kStarKey;
}
bool isSlash(int key)
{
    return key == VbKey::Divide || key == kSlashKey;
}
// → counts as Enter in all six boxes, so it confirms the box instead of moving the caret through
// the text.
bool isConfirm(int key)
{
    return key == VbKey::Return || key == VbKey::Right;
}

// The keys each line box answers, by box.
constexpr JR::BoxKey kLineBoxKeys[] = {
    // clang-format off
    {"txtBui", VbKey::Return}, {"txtBui", VbKey::Right}, {"txtBui", VbKey::Multiply}, {"txtBui", kStarKey},
    {"txtBui", VbKey::Divide}, {"txtBui", kSlashKey}, {"txtBui", VbKey::F1}, {"txtBui", VbKey::F2},
    {"txtBui", VbKey::F10}, {"txtBui", VbKey::Up}, {"txtBui", VbKey::Down}, {"txtBui", VbKey::PageUp},
    {"txtBui", VbKey::PageDown},
    {"txtKai", VbKey::Return}, {"txtKai", VbKey::Right}, {"txtKai", VbKey::F1}, {"txtKai", VbKey::F3},
    {"txtKai", VbKey::F5}, {"txtKai", VbKey::Left},
    {"txtMeisyoNo", VbKey::Return}, {"txtMeisyoNo", VbKey::Right}, {"txtMeisyoNo", VbKey::F5},
    {"txtMeisyoNo", VbKey::Divide}, {"txtMeisyoNo", kSlashKey}, {"txtMeisyoNo", VbKey::F9},
    {"txtMeisyoNo", VbKey::Multiply}, {"txtMeisyoNo", kStarKey}, {"txtMeisyoNo", VbKey::F1},
    {"txtMeisyoNo", VbKey::PageUp}, {"txtMeisyoNo", VbKey::PageDown}, {"txtMeisyoNo", VbKey::Left},
    {"txtMeisyo", VbKey::Return}, {"txtMeisyo", VbKey::Right}, {"txtMeisyo", VbKey::Left},
    {"txtFugoNo", VbKey::Return}, {"txtFugoNo", VbKey::Right}, {"txtFugoNo", VbKey::F9},
    {"txtFugoNo", VbKey::Multiply}, {"txtFugoNo", kStarKey}, {"txtFugoNo", VbKey::F1},
    {"txtFugoNo", VbKey::PageUp}, {"txtFugoNo", VbKey::PageDown}, {"txtFugoNo", VbKey::Left},
    {"txtFugo", VbKey::Return}, {"txtFugo", VbKey::Right}, {"txtFugo", VbKey::Left},
    // clang-format on
};

// The member box has no row because it is the first of the head. The third column picks the branch
// in backFromHeadBox, where anything other than 階 or 名称 is handled as the mark. A number box and
// its text box share the same target, so ← from the typed name goes to the floor, not to the name
// number.
constexpr JR::HeadBoxBack kHeadBoxesBack[] = {
    {"txtKai", "txtBui", "階"},           {"txtMeisyoNo", "txtKai", "名称"},  {"txtMeisyo", "txtKai", "名称"},
    {"txtFugoNo", "txtMeisyoNo", "符号"}, {"txtFugo", "txtMeisyoNo", "符号"},
};

// A key reaches the box handlers in the ordinary way only if its pair with the box is in
// kLineBoxKeys. A case added to a handler without its row here is never run; only the keys
// standing for Tab and Shift+Tab go round this test.
bool answersKey(const QString& box, int key)
{
    return std::ranges::any_of(kLineBoxKeys,
                               [&](const JR::BoxKey& k) { return k.vbKey == key && box == QLatin1String(k.box); });
}

bool isLineBox(const QString& name)
{
    for (const char* b : kLineBoxes)
        if (name == QLatin1String(b))
            return true;
    return false;
}
// The hint lines of each box; the blanks push a part of a line to the right.
struct Hint {
    const char* box;
    const char* msg1;
    // A negative count means the box has no second hint line. It is tested before the padding
    // string is built, so it never serves as a length.
    int blanks;
    const char* msg2;
};
const Hint kHints[] = {
    {"txtBui", "部位を入力する。  [*]=符号まで前行と同じ 、 [/]=部位～通りまで前行と同じ", 17,
     "[F1]=登録行修正、 [F2]=空白行、 [F10]=１の位のまるめ"},
    {"txtKai", "階 (-5 ～ 78)を入力して下さい。[F1]=Ｒ階  [F3]=ﾍﾟﾝﾄﾊｳｽ階  [F5]=階なし", 12,
     "(Ｒ階=76、ﾍﾟﾝﾄﾊｳｽ階=77、階なし=78)                     [←]=部位入力へ戻る"},
    {"txtMeisyoNo", "[F9・＊]=前行と同じ 、[F1]=名称手入力  、[F5・/]=名称・符号・通りなし", 66, "[←]=階入力へ戻る"},
    {"txtMeisyo", "名称を入力する。", -1, ""},
    {"txtFugoNo", "[F9・＊]=前行と同じ 、 [F1]=符号手入力", 59, "[←]=名称入力へ戻る"},
    {"txtFugo", "符号を入力する。", -1, ""},
};

} // namespace

void JR::configureBoxes()
{
    // The floor box is left out because floors below ground need a minus sign; boxEvent filters
    // its characters instead.
    for (const char* name : {"txtBui", "txtMeisyoNo", "txtFugoNo"})
        box(name)->setDigitsOnly(true);
    box("txtMeisyoNo")->setMaxLengthB(10);
    box("txtMeisyo")->setMaxLengthB(kNameBytes);
    box("txtFugoNo")->setMaxLengthB(5);
    box("txtFugo")->setMaxLengthB(8);
    for (const char* name : {"txtBui", "txtKai", "txtMeisyoNo", "txtFugoNo", "txtFugo"}) {
        // In this loop only the mark box keeps the input method. The name box is not in the loop,
        // so its attribute stays untouched and it gets just its own mode below.
        box(name)->setAttribute(Qt::WA_InputMethodEnabled, QByteArray(name) == "txtFugo");
        box(name)->setProperty("imeMode", QByteArray(name) == "txtFugo" ? QStringLiteral("off") : QStringLiteral("disabled"));
    }
    box("txtMeisyo")->setProperty("imeMode", QStringLiteral("hiragana"));
    // A name number of 0 vanishes as it is typed; the mark number keeps it.
    TextBox* nameNo = box("txtMeisyoNo");
    // Clearing inside the handler raises textChanged again, now with empty text, and the isEmpty
    // test ends it there. Text that boxWhole cannot read counts as 0 and is cleared too. The
    // handler also runs for setText, so code that puts "0" into this box leaves it empty.
    connect(nameNo, &QLineEdit::textChanged, this, [nameNo](const QString& text) {
        if (boxWhole(text).value_or(0) == 0 && !text.isEmpty())
            nameNo->clear();
    });
}

// Box handling starts once the form is loaded and stops as soon as it is leaving, so focus changes
// during setup or closing do not move boxes or write lines. The line boxes are asked first, then
// the copy boxes; true keeps the event from the widget.
bool JR::eventFilter(QObject* watched, QEvent* event)
{
    if (m_loaded && !m_leaving && (boxEvent(watched, event) || copyBoxEvent(watched, event)))
        return true;
    return Form::eventFilter(watched, event);
}

// boxGotFocus may run twice, here and from the FocusIn event. That does no harm, as it only sets
// the hint, the layout and the selection to the same state again.
void JR::focusBox(const char* name)
{
    TextBox* tb = box(name);
    tb->setFocus();
    boxGotFocus(tb);
}

// Focus events are acted on but passed on with false, so the box still does its own focus work.
// Key presses go through a fixed order: the form's keys, the paste block, the floor's character
// filter, Tab, and last the box's own keys. Whatever none of them takes is typed into the box.
bool JR::boxEvent(QObject* watched, QEvent* event)
{
    auto* tb = qobject_cast<TextBox*>(watched);
    if (!tb || !isLineBox(tb->objectName()))
        return false;
    const QString n = tb->objectName();
    if (event->type() == QEvent::FocusIn) {
        boxGotFocus(tb);
        return false;
    }
    if (event->type() == QEvent::FocusOut) {
        if (n == QLatin1String("txtBui"))
            control<QWidget>(QStringLiteral("dbgBui"))->hide();
        else if (n == QLatin1String("txtMeisyoNo"))
            control<QWidget>(QStringLiteral("dbgMeisyo"))->hide();
        else if (n == QLatin1String("txtFugoNo"))
            control<QWidget>(QStringLiteral("dbgFugo"))->hide();
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* k = static_cast<QKeyEvent*>(event);
    const int key = vbKeyCode(k);
    const int shift = vbShift(k);
    // The form sees every key first.
    if (keyPreview() && key != 0 && Form_KeyDown(key, shift))
        return true;
    // Shift+Insert and Ctrl+V are swallowed in the four boxes other than name and mark, because
    // pasted text would not pass the character test below, which looks at one typed character at a
    // time.
    const bool numberBox = n != QLatin1String("txtMeisyo") && n != QLatin1String("txtFugo");
    if (numberBox && ((key == VbKey::Insert && (shift & VbKey::ShiftMask)) || (key == 'V' && (shift & VbKey::CtrlMask))))
        return true;
    // Characters below the blank, such as those of Enter and Backspace, pass this filter and stay
    // usable. A minus is let through at any place in the text; floorBoxValue judges the whole
    // value when the box is confirmed.
    if (n == QLatin1String("txtKai") && k->text().size() == 1 && k->text()[0] >= u' ') {
        const QChar c = k->text()[0];
        if (!(c >= u'0' && c <= u'9') && c != u'-')
            return true;
    }
    // Tab and Shift+Tab go on and back as the box's own keys do; they never
    // take the keyboard out of the line's boxes.
    if (const int tabKey = shared::entry_panels::lineBoxTabKey(*k)) {
        // The result is ignored and the key counts as taken in any case. If the handler refuses,
        // for example Enter on a blank name, Tab still does not reach Qt's focus chain. This path
        // does not consult kLineBoxKeys.
        lineBoxKey(n, tabKey);
        return true;
    }
    return answersKey(n, key) && lineBoxKey(n, key);
}

std::span<const JR::BoxKey> JR::lineBoxKeys()
{
    return kLineBoxKeys;
}

std::span<const JR::HeadBoxBack> JR::headBoxesBack()
{
    return kHeadBoxesBack;
}

// Only boxes and labels change here; the line itself is not written. The keyboard moves last, so
// the box gone back to is laid out and selected after the old values are shown again.
void JR::backFromHeadBox(const QString& n)
{
    const std::span<const HeadBoxBack> rows = headBoxesBack();
    const auto row = std::ranges::find_if(rows, [&n](const HeadBoxBack& b) { return n == QLatin1String(b.box); });
    if (row == rows.end())
        return;
    const QString field = QString::fromUtf8(row->field);
    // The new row holds nothing until a box writes it: its boxes show what
    // the line above proposes, which the member's Enter writes.
    QString held;
    if (m_grid->AddNewMode() == 1) {
        const PreviousLine prev(*m_repo);
        // The Get_Prev functions read the line before the number they are given. With a last
        // number of 12, r is 13 and the proposal comes from the line before 13. The widening to 64
        // bits comes before the addition, so the sum cannot overflow.
        const int64_t r = int64_t(Last_IndexNo()) + 1;
        held = field == QStringLiteral("階")     ? prev.Get_PrevKai(r).toString()
               : field == QStringLiteral("名称") ? prev.Get_PrevMeisyo(r)
                                                 : prev.Get_PrevFugo(r);
    } else {
        held = cellTextOf(field);
    }
    held = held.trimmed();
    // As the boxes are filled from the line: a floor with its text, a name or
    // mark with its number in the master. A stored line's name or mark that
    // no master holds leaves its number box empty; the new row's proposal
    // shows a mark's 0 as its fill does (a name's 0 empties its box itself).
    const auto numberText = [this](int32_t no) {
        const QString text = QString::number(no);
        return isNewRow() ? text : numberBoxText(text);
    };
    if (field == QStringLiteral("階")) {
        box("txtKai")->setText(held);
        // The floor is held as text, so it is turned into a whole number before its label is
        // looked up; "-2" gives -2. The other places that show a stored floor convert it in the
        // same way.
        lbl("lblKai")->setText(Search_Kai(static_cast<int64_t>(vb::RoundHalfEven(vb::Val(held)))));
    } else if (field == QStringLiteral("名称")) {
        box("txtMeisyo")->setText(held);
        box("txtMeisyoNo")->setText(numberText(m_names.Search_MeisyoNo(held)));
    } else {
        box("txtFugo")->setText(held);
        box("txtFugoNo")->setText(numberText(m_names.Search_FugoNo(held)));
    }
    focusBox(row->back);
}

// The name must be one of kLineBoxes, since the last return takes anything unmatched as the mark
// box. The result tells whether the handler took the key.
bool JR::lineBoxKey(const QString& n, int key)
{
    if (n == QLatin1String("txtBui"))
        return memberKey(key);
    if (n == QLatin1String("txtKai"))
        return floorKey(key);
    if (n == QLatin1String("txtMeisyoNo"))
        return nameNoKey(key);
    if (n == QLatin1String("txtMeisyo"))
        return nameKey(key);
    if (n == QLatin1String("txtFugoNo"))
        return markNoKey(key);
    return markKey(key);
}

void JR::boxGotFocus(TextBox* tb)
{
    const QString n = tb->objectName();
    for (const Hint& h : kHints) {
        if (n != QLatin1String(h.box))
            continue;
        const QString msg2 = h.blanks < 0 ? QString() : QString(h.blanks, u' ') + QString::fromUtf8(h.msg2);
        setMessages(QString::fromUtf8(h.msg1), msg2);
    }
    // The name and mark text boxes call no layout on purpose. They are companions of their number
    // boxes and no row of the layout bears their name, so a layout for them would hide every
    // companion, including the box just entered. They keep the layout made for their number box.
    if (n == QLatin1String("txtBui"))
        layoutBoxes("txtBui");
    else if (n == QLatin1String("txtKai"))
        layoutBoxes("txtKai");
    else if (n == QLatin1String("txtMeisyoNo"))
        layoutBoxes("txtMeisyoNo");
    else if (n == QLatin1String("txtFugoNo"))
        layoutBoxes("txtFugoNo");
    tb->selectAll();
}

// Works in twips from left to right and widens only the item in focus, which shows its companion
// and its list. With the floor focused, the member box stands at 50, the floor at 50 + 540 + 150 =
// 740 and its label at 740 + 590 = 1330; the name box follows at 1330 plus the label's width plus
// 150.
void JR::layoutBoxes(const char* focused)
{
    struct Item {
        const char* box;
        const char* companion;
        const char* caption;
        const char* list;
    };
    static const Item items[] = {{"txtBui", "lblBui", "Label11", "dbgBui"},
                                 {"txtKai", "lblKai", "Label10", nullptr},
                                 {"txtMeisyoNo", "txtMeisyo", "Label9", "dbgMeisyo"},
                                 {"txtFugoNo", "txtFugo", "Label8", "dbgFugo"}};
    int left = 50;
    for (const Item& it : items) {
        QWidget* b = box(it.box);
        QWidget* companion = control<QWidget>(QString::fromUtf8(it.companion));
        const bool shown = QByteArray(it.box) == focused;
        b->move(px(left), px(300));
        control<QWidget>(QString::fromUtf8(it.caption))->move(px(left + 30), px(30));
        const int companionLeft = left + 540 + 50;
        companion->move(px(companionLeft), px(300));
        companion->setVisible(shown);
        if (it.list)
            control<QWidget>(QString::fromUtf8(it.list))->setVisible(shown);
        // The widget reports its width in pixels, so it is converted back before being added to a
        // position in twips.
        left = shown ? companionLeft + twips(companion->width()) + 150 : left + 540 + 150;
    }
}

// ---- Writing the line ----

void JR::writeLineHead()
{
    const ListLine before = currentLine();
    ListLine after = before;
    applyRowLabel(after, shared::list::Make_BuKaiMeiFu(lbl("lblBui")->text(), lbl("lblKai")->text(), box("txtBui")->text(),
                                                       box("txtKai")->text(), box("txtMeisyo")->text(),
                                                       box("txtFugo")->text()));
    shared::writeGridLine(*m_grid, *m_dc, before, after);
}

// Leaves the keyboard in the grid. A caller that goes on to another box has to call focusBox
// afterwards, as memberKey does; writeLineHead alone is for steps that stay in the panel.
void JR::Make_BuKaiMeiFu()
{
    writeLineHead();
    m_grid->setFocus();
    m_grid->Repaint();
}

// Reads the current line anew instead of taking one from the caller, so it builds on the head that
// repeatLine and nameNoKey have written just before.
void JR::Make_ToriText()
{
    const ListLine before = currentLine();
    ListLine after = before;
    applyGridLines(after, Make_Tori(box("txtTori1")->text(), box("txtTori2")->text(), box("txtTori3")->text()));
    shared::writeGridLine(*m_grid, *m_dc, before, after);
}

void JR::backToGrid(int col)
{
    control<QWidget>(QStringLiteral("pnlBKMF"))->hide();
    m_grid->setFocus();
    setCol(col);
    m_grid->flush();
}

void JR::markDone()
{
    Make_BuKaiMeiFu();
    backToGrid(JrTori);
}

// Fills every box and label of the head before Make_BuKaiMeiFu, because the label is built from
// what they show. Both the line above and the target column depend on the key: with "/" the grid
// lines are copied too and the cursor skips to JrFutosa, with "*" it stops at JrTori to have them
// typed.
void JR::repeatLine(bool withGridLines)
{
    const PreviousLine prev(*m_repo);
    const int64_t n = referenceNumber();
    const int32_t bui = prev.Get_PrevBui(n);
    box("txtBui")->setText(QString::number(bui));
    lbl("lblBui")->setText(m_names.Search_Bui(bui));
    const QString kai = prev.Get_PrevKai(n).toString();
    box("txtKai")->setText(kai);
    lbl("lblKai")->setText(Search_Kai(static_cast<int64_t>(vb::RoundHalfEven(vb::Val(kai)))));
    const QString meisyo = prev.Get_PrevMeisyo(n);
    box("txtMeisyo")->setText(meisyo);
    // A name without a number in the master gives "0", which the box's textChanged handler empties
    // at once; the same result for the mark below stays visible as 0.
    box("txtMeisyoNo")->setText(QString::number(m_names.Search_MeisyoNo(meisyo.trimmed())));
    const QString fugo = prev.Get_PrevFugo(n);
    box("txtFugo")->setText(fugo);
    box("txtFugoNo")->setText(QString::number(m_names.Search_FugoNo(fugo.trimmed())));
    Make_BuKaiMeiFu();
    if (withGridLines) {
        box("txtTori1")->setText(prev.Get_PrevTori1(n));
        box("txtTori2")->setText(prev.Get_PrevTori2(n));
        box("txtTori3")->setText(prev.Get_PrevTori3(n));
        Make_ToriText();
    }
    backToGrid(withGridLines ? JrFutosa : JrTori);
}

// The label gets a single blank rather than an empty text. Down is sent from column JrPageRow, and
// the cursor is put back on JrLabel once the move is over.
void JR::blankLine()
{
    setCell(QStringLiteral("部階名符"), QStringLiteral(" "));
    // Made on purpose, and marked so as the entry form marks its blank
    // lines (行ステータス "N"): leaving the form keeps it.
    setCell(QStringLiteral("行ステータス"), kBlankLineStatus);
    control<QWidget>(QStringLiteral("pnlBKMF"))->hide();
    m_grid->setFocus();
    m_grid->Repaint();
    setCol(JrPageRow);
    m_grid->flush();
    m_grid->sendKey(VbKey::Down, 0, true);
    if (!isNewRow() && m_grid->currentPosition() >= m_dc->RecordCount() - 1)
        m_grid->moveToAddNewRow();
    setCol(JrLabel);
    m_grid->flush();
}

// A value of 2 offers the change to 1, and any other value offers the change to 2. Coming from 2
// the second button is the default, so Enter alone keeps the setting. The ini file and the session
// are changed together, which makes the choice hold at once and at the next reading of the file;
// any answer but Yes changes neither.
void JR::switchRounding()
{
    Session& s = m_app.session;
    const bool on = s.IchiMarume == 2;
    const QString question = on ? QStringLiteral("１の位を切り捨てますか？") : QStringLiteral("１の位を四捨五入やめますか？");
    const int style = Mb::YesNo | Mb::Question | (on ? Mb::DefaultButton2 : 0);
    if (MsgBox(question, style, QStringLiteral("トップメニュー")) == Mb::Yes) {
        Ini::WritePrivateProfileString(QStringLiteral("zev"), QStringLiteral("１の位まるめ"),
                                       on ? QStringLiteral("1") : QStringLiteral("2"), QString::fromLatin1(schema::kZavuvIni));
        s.IchiMarume = on ? 1 : 2;
    }
    // Runs after either answer, because the message box has taken the keyboard from the member
    // box.
    focusBox("txtBui");
}

void JR::memberUpDown(bool up)
{
    // The position is taken before any move and counts from 0. With 8 records, Down at position 7
    // goes to the new row, while at position 6 the Down key is sent to the grid.
    const int rowBefore = m_grid->currentPosition();
    if (up) {
        // Up from the new row steps to the line above and comes straight back, so it ends on the
        // new row with the boxes filled afresh. Down on the new row moves nowhere.
        if (isNewRow()) {
            m_grid->MovePrevious();
            m_grid->flush();
            m_grid->moveToAddNewRow();
            m_grid->flush();
            fillBoxesFromRow();
        } else if (m_grid->Row() > 0) {
            m_grid->MovePrevious();
        } else {
            // At Row() 0 the move is left to the grid's own Up key, sent from column JrPageRow,
            // and the column is set back to JrLabel afterwards.
            setCol(JrPageRow);
            m_grid->sendKey(VbKey::Up, 0, true);
            setCol(JrLabel);
        }
    } else {
        if (!isNewRow() && rowBefore >= m_dc->RecordCount() - 1) {
            m_grid->moveToAddNewRow();
        } else if (!isNewRow()) {
            setCol(JrPageRow);
            m_grid->sendKey(VbKey::Down, 0, true);
            setCol(JrLabel);
        }
    }
    m_grid->flush();
    // The member box stands on the line reached (the new row past the last
    // line included) as the entry opens it: its text chosen, so what is
    // typed next is that line's member.
    if (m_grid->Col() == JrLabel && focusWidget() == box("txtBui"))
        boxGotFocus(box("txtBui"));
}

// ---- Keys of the boxes ----

bool JR::memberKey(int key)
{
    using namespace VbKey;
    if (isConfirm(key)) {
        // A refused number changes nothing in the line: the text is selected for retyping and the
        // keyboard stays. The key still counts as taken, so → does not move the caret.
        const auto member = memberBoxValue(box("txtBui")->text(), false);
        if (!member) {
            Beep();
            box("txtBui")->selectAll();
            return true;
        }
        // The label must be set before the line is written, since writeLineHead stores its text
        // along with the number.
        lbl("lblBui")->setText(m_names.Search_Bui(*member));
        Make_BuKaiMeiFu();
        focusBox("txtKai");
        return true;
    }
    if (isStar(key) || isSlash(key)) {
        repeatLine(isSlash(key));
        return true;
    }
    switch (key) {
    case F1:
        // F1 leaves the panel without writing the head, so a member typed but not confirmed does
        // not reach the line.
        control<QWidget>(QStringLiteral("pnlBKMF"))->hide();
        control<QWidget>(QStringLiteral("dbgBui"))->hide();
        setCol(JrPageRow);
        m_grid->setFocus();
        m_grid->flush();
        return true;
    case F2:
        blankLine();
        return true;
    case F10:
        switchRounding();
        return true;
    case Up:
    case Down:
        memberUpDown(key == Up);
        return true;
    case PageUp:
    case PageDown:
        // Scrolls the list beside the box by ten rows; the number in the box and the line stay as
        // they are.
        control<DataGrid>(QStringLiteral("dbgBui"))->Scroll(0, key == PageUp ? -10 : 10);
        return true;
    default:
        return false;
    }
}

bool JR::floorKey(int key)
{
    using namespace VbKey;
    // The floor taken is the line's at once, by Enter and by the keys that
    // name a floor alike: the line left from a later box keeps it.
    auto floorTo = [this](int floor, const QString& label) {
        box("txtKai")->setText(QString::number(floor));
        lbl("lblKai")->setText(label);
        writeLineHead();
        focusBox("txtMeisyoNo");
        return true;
    };
    if (isConfirm(key)) {
        // Here too a refused value leaves the line untouched and the keyboard in the box. The
        // label is looked up only for an accepted floor.
        const auto floor = floorBoxValue(box("txtKai")->text());
        if (!floor) {
            Beep();
            box("txtKai")->selectAll();
            return true;
        }
        lbl("lblKai")->setText(Search_Kai(*floor));
        writeLineHead();
        focusBox("txtMeisyoNo");
        return true;
    }
    switch (key) {
    case F1: return floorTo(kFloorRoof, floorKeyLabel(kFloorRoof));
    case F3: return floorTo(kFloorPenthouse, floorKeyLabel(kFloorPenthouse));
    case F5: return floorTo(kFloorNone, QString());
    case Left: backFromHeadBox(QStringLiteral("txtKai")); return true;
    default:
        return false;
    }
}

bool JR::nameNoKey(int key)
{
    using namespace VbKey;
    if (isConfirm(key)) {
        // When masterPick gives no number, the name box keeps its text and that name is written,
        // so confirming does not wipe a name already shown.
        if (const auto pick = masterPick(box("txtMeisyoNo")->text()))
            box("txtMeisyo")->setText(m_names.Search_Meisyo(*pick));
        writeLineHead();
        focusBox("txtFugoNo");
        return true;
    }
    if (key == F5 || isSlash(key)) {
        // Member and floor are left standing, so the head is rewritten with those two alone. The
        // grid line boxes are cleared as well and need their own write through Make_ToriText; with
        // name, mark and grid lines all settled, the cursor goes straight to JrFutosa.
        for (const char* name : {"txtMeisyoNo", "txtMeisyo", "txtFugoNo", "txtFugo", "txtTori1", "txtTori2", "txtTori3"})
            box(name)->clear();
        control<QWidget>(QStringLiteral("pnlBKMF"))->hide();
        Make_BuKaiMeiFu();
        Make_ToriText();
        setCol(JrFutosa);
        m_grid->flush();
        return true;
    }
    if (key == F9 || isStar(key)) {
        const QString meisyo = PreviousLine(*m_repo).Get_PrevMeisyo(referenceNumber());
        box("txtMeisyo")->setText(meisyo);
        const int32_t no = m_names.Search_MeisyoNo(meisyo.trimmed());
        box("txtMeisyoNo")->setText(no ? QString::number(no) : QString());
        // The name shown is the line's at once, as the mark's is.
        writeLineHead();
        focusBox("txtFugoNo");
        return true;
    }
    switch (key) {
    case F1:
        // Only the number is cleared. The name box keeps its text, which focusBox selects, so
        // typing replaces it and Enter accepts it.
        box("txtMeisyoNo")->clear();
        focusBox("txtMeisyo");
        return true;
    case PageUp:
    case PageDown:
        control<DataGrid>(QStringLiteral("dbgMeisyo"))->Scroll(0, key == PageUp ? -15 : 15);
        return true;
    case Left: backFromHeadBox(QStringLiteral("txtMeisyoNo")); return true;
    default:
        return false;
    }
}

bool JR::nameKey(int key)
{
    if (isConfirm(key)) {
        // A blank name is not accepted: the key is taken but nothing is written and the keyboard
        // stays. The ways on are to type a name or to go back with ←.
        if (!box("txtMeisyo")->text().trimmed().isEmpty()) {
            writeLineHead();
            focusBox("txtFugoNo");
        }
        return true;
    }
    if (key == VbKey::Left) {
        backFromHeadBox(QStringLiteral("txtMeisyo"));
        return true;
    }
    return false;
}

bool JR::markNoKey(int key)
{
    using namespace VbKey;
    if (isConfirm(key)) {
        // As with the name, no pick leaves the mark shown in place, and markDone writes it. This
        // ends the entry of the head: the panel closes and the cursor goes to JrTori.
        if (const auto pick = masterPick(box("txtFugoNo")->text()))
            box("txtFugo")->setText(m_names.Search_Fugo(*pick));
        markDone();
        return true;
    }
    if (key == F9 || isStar(key)) {
        const QString fugo = PreviousLine(*m_repo).Get_PrevFugo(referenceNumber());
        box("txtFugo")->setText(fugo);
        box("txtFugoNo")->setText(QString::number(m_names.Search_FugoNo(fugo.trimmed())));
        markDone();
        return true;
    }
    switch (key) {
    case F1:
        box("txtFugoNo")->clear();
        focusBox("txtFugo");
        return true;
    case PageUp:
    case PageDown:
        control<DataGrid>(QStringLiteral("dbgFugo"))->Scroll(0, key == PageUp ? -15 : 15);
        return true;
    case Left: backFromHeadBox(QStringLiteral("txtFugoNo")); return true;
    default:
        return false;
    }
}

// Unlike the name box, this one makes no test for blank text, so confirming an empty mark box
// writes the head without a mark and goes on to the grid.
bool JR::markKey(int key)
{
    if (isConfirm(key)) {
        markDone();
        return true;
    }
    if (key == VbKey::Left) {
        backFromHeadBox(QStringLiteral("txtFugo"));
        return true;
    }
    return false;
}

} // namespace qmv::zoriri
