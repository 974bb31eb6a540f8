// The line entry boxes after the member box: floor, name, mark, grid lines,
// diameter, cut length, count, places, pieces per bar, welds and the weld
// partner's diameter. Each box reads its text, asks the line model's box
// check (shared/list/BoxChecks.h), writes the accepted value into the grid's
// current line and hands on to the next box; a refused value never reaches
// the line.

#include "shared/forms/entry/DADOR.h"

#include "platform/core/MessageService.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/TextBox.h"
#include "shared/entry/StandardLengthAgain.h"
#include "shared/forms/entry/EntryKeys.h"
#include "shared/forms/entry/EntryPanels.h"
#include "shared/forms/entry/MasterLists.h"
#include "shared/list/BoxChecks.h"
#include "shared/list/ColumnChecks.h"
#include "shared/list/LineDerived.h"
#include "shared/list/ListLookups.h"
#include "shared/list/ListRepository.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>

namespace qmv::shared {

using namespace shared::list;

namespace {

// How the input method is set in a box: never on, off on entry, or on in
// hiragana. Kept as the box's "imeMode" property.
enum class Ime { Disabled, Off, Hiragana };

// One row per box of the line. The name is the key: setupOf compares it with the widget's object
// name, and lineBoxEvent ignores a widget that has no row, so a new box needs a row here before
// its keys and focus are handled.
struct BoxSetup {
    const char* name;
    int bytes;      // typing limit in CP932 bytes, 0 none
    bool digits;    // only digits are taken
    Ime ime;
    bool noPaste;   // Ctrl+V and Shift+Insert are swallowed
};

// The flags limit typing; they do not decide whether a value is accepted. txtFugo may be typed up
// to 8 bytes here, while the limit on confirming is the state's FugoSize, and txtHonsu has no
// character filter at all and leaves the decision to countBox.
constexpr BoxSetup kBoxes[] = {
    {"txtBui", 0, true, Ime::Disabled, true},
    {"txtKai", 0, false, Ime::Disabled, true},
    {"txtMeisyoNo", 10, true, Ime::Disabled, true},
    {"txtMeisyo", 10, false, Ime::Hiragana, false},
    {"txtFugoNo", 5, true, Ime::Disabled, true},
    {"txtFugo", 8, false, Ime::Off, false},
    {"txtTori1", 7, false, Ime::Off, false},
    {"txtTori2", 3, false, Ime::Off, false},
    {"txtTori3", 3, false, Ime::Off, false},
    {"txtFutosa", 7, true, Ime::Off, false},
    {"txtKirisun", 7, true, Ime::Off, false},
    {"txtHonsu", 4, false, Ime::Off, false},
    {"txtKasho", 3, false, Ime::Off, false},
    {"txtHontei", 7, false, Ime::Off, false},
    {"txtAssetu", 3, true, Ime::Off, false},
    {"txtATUFutosa", 2, false, Ime::Off, false},
};

const BoxSetup* setupOf(const QString& name)
{
    for (const BoxSetup& b : kBoxes)
        if (name == QLatin1String(b.name))
            return &b;
    // Null tells lineBoxEvent that the widget is not one of the line's boxes and that its event
    // must pass untouched.
    return nullptr;
}

// Characters a box with its own filter takes besides the digits.
QString extraCharacters(const QString& name)
{
    if (name == QLatin1String("txtKai"))
        return QStringLiteral("-");
    if (name == QLatin1String("txtHontei"))
        return QStringLiteral("/.");
    // A point or comma typed into the places box stays, so that "2.5" is
    // refused as it stands rather than taken as 25.
    if (name == QLatin1String("txtKasho"))
        return QStringLiteral(".,");
    // Empty means no filter, not digits alone: lineBoxEvent skips its character test for such a
    // box.
    return {};
}

bool isStar(int key)
{
    return key == VbKey::Multiply || key == 186;
}
bool isSlash(int key)
{
    return key == VbKey::Divide || key == 191;
}
bool isConfirm(int key)
{
    return entry_keys::hasRole(key, entry_keys::Role::Confirm);
}
bool isBack(int key)
{
    // Two roles count as going back, so a box that tests isBack leaves by either. The hand-typed
    // boxes and the grid line boxes test Left itself instead.
    return entry_keys::hasRole(key, entry_keys::Role::Up) || entry_keys::hasRole(key, entry_keys::Role::Back);
}

} // namespace

void DADOR::configureLineBoxes()
{
    // Each name in the table must already have its widget, because the result of lineBox is used
    // without a null test.
    for (const BoxSetup& b : kBoxes) {
        TextBox* t = lineBox(b.name);
        t->setMaxLengthB(b.bytes);
        t->setDigitsOnly(b.digits);
        const char* ime = b.ime == Ime::Disabled ? "disabled" : b.ime == Ime::Off ? "off" : "hiragana";
        t->setProperty("imeMode", QString::fromLatin1(ime));
        // Disabled turns the input method off for the widget altogether. Off keeps it available
        // and merely hints at Latin letters, so full-width text can still be entered in boxes such
        // as the grid lines.
        t->setAttribute(Qt::WA_InputMethodEnabled, b.ime != Ime::Disabled);
        t->setInputMethodHints(b.ime == Ime::Off ? Qt::ImhPreferLatin : Qt::ImhNone);
    }
    // A number box never shows 0.
    for (const char* n : {"txtMeisyoNo", "txtFugoNo"}) {
        TextBox* t = lineBox(n);
        // Runs on typing and on setText alike. Typing 0 gives a whole value of 0 and empties the
        // box at once, and a text that is no whole number counts as 0 too. clear() raises
        // textChanged again with an empty text, which the first test stops.
        connect(t, &QLineEdit::textChanged, this, [t](const QString& text) {
            if (!text.isEmpty() && boxWhole(text).value_or(0) == 0)
                t->clear();
        });
    }
    // Each list keeps the row of the number in its box current.
    const std::pair<const char*, const char*> lists[] = {
        {"txtBui", "dbgBui"}, {"txtMeisyoNo", "dbgMeisyo"}, {"txtFugoNo", "dbgFugo"}};
    for (const auto& [box, list] : lists) {
        // The pointer is copied into the lambda under its own name because a structured binding
        // cannot be captured directly. It points to a string literal, so it stays valid after this
        // loop and its array are gone.
        connect(lineBox(box), &QLineEdit::textChanged, this,
                [this, list = list](const QString&) { followListNumber(list); });
    }
}

void DADOR::followListNumber(const char* list)
{
    // A list name other than the first two is taken as the mark list, so a further list needs its
    // own case here.
    const char* box = qstrcmp(list, "dbgBui") == 0 ? "txtBui" : qstrcmp(list, "dbgMeisyo") == 0 ? "txtMeisyoNo" : "txtFugoNo";
    const QString text = lineBox(box)->text().trimmed();
    // An emptied box leaves the list on the row it had.
    if (!text.isEmpty())
        followMasterNumber(*control<DataGrid>(QString::fromUtf8(list)), boxWhole(text));
}

bool DADOR::lineBoxEvent(QObject* watched, QEvent* event)
{
    auto* tb = qobject_cast<TextBox*>(watched);
    // Nothing is handled before the form has loaded or while it is leaving, so focus changes
    // during closing neither rewrite texts nor move panels.
    if (!tb || !m_loaded || m_leaving)
        return false;
    const BoxSetup* setup = setupOf(tb->objectName());
    if (!setup)
        return false;
    const bool member = tb->objectName() == QLatin1String("txtBui");
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(event);
        const int key = vbKeyCode(k);
        const int shift = vbShift(k);
        // Tested before everything else, since a pasted text would get past the character filter
        // below, which looks at one typed key at a time.
        if (setup->noPaste
            && ((key == VbKey::Insert && (shift & VbKey::ShiftMask)) || (key == 'V' && (shift & VbKey::CtrlMask))))
            return true;
        const QString extra = extraCharacters(tb->objectName());
        // The filter judges single printable characters. Enter, Backspace and Ctrl combinations
        // arrive as control characters below the space, and arrows and function keys carry no
        // text, so they go on to the key handling. In txtHontei "1/5.5" can be typed, but a letter
        // is swallowed.
        if (!extra.isEmpty() && k->text().size() == 1 && k->text()[0] >= u' ') {
            const QChar c = k->text()[0];
            if (!(c >= u'0' && c <= u'9') && !extra.contains(c))
                return true;
        }
        // Tab and Shift+Tab go on and back as the box's own keys do; they
        // never take the keyboard out of the line's boxes.
        if (const int tabKey = entry_panels::lineBoxTabKey(*k)) {
            // Shift is passed as 0 because the direction is already in tabKey: Shift+Tab has
            // become a key that goes back.
            if (member)
                memberBoxKey(tabKey, 0);
            else
                lineBoxKey(tb, tabKey, 0);
            // Swallowed whatever the box's handler returned, otherwise Qt would move the focus
            // along its own tab order.
            return true;
        }
        if (member)
            return false;  // the member box's commands
        return lineBoxKey(tb, key, shift);
    }
    case QEvent::FocusIn:
        // Noted for the member box as well, although that box skips the focus setup of the other
        // boxes.
        m_lineBoxInHand = tb;
        if (!member)
            lineBoxGotFocus(tb);
        return false;
    case QEvent::FocusOut:
        if (member)
            memberBoxLostFocus();
        else
            lineBoxLostFocus(tb);
        return false;
    default:
        return false;
    }
}

// ---- Focus ----

void DADOR::lineBoxGotFocus(TextBox* tb)
{
    // Sets the posNo, buttons, messages and panels that belong to the box. It is also called
    // directly after a refusal, when the box may hold the keyboard already and setFocus would
    // raise no new focus event.
    const QString n = tb->objectName();
    auto* msg1 = control<QLabel>(QStringLiteral("lblMsg1"));
    auto* msg2 = control<QLabel>(QStringLiteral("lblMsg2"));
    setKeyPreview(false);
    if (n == QLatin1String("txtKai")) {
        posNo = 2;
        showHeadCompanion("lblKai");
        Hide_cmdBtn(11);
        setButton(0, QStringLiteral("Ｒ階(F1)"), 120, 60, 2000, QStringLiteral("Ｒ階(76)と入力します"));
        setButton(1, QStringLiteral("ﾍﾟﾝﾄﾊｳｽ階(F2)"), 2120, 60, 2000, QStringLiteral("ペントハウス階(77)と入力します"));
        setButton(2, QStringLiteral("階なし階(F8)"), 4120, 60, 2000, QStringLiteral("階なし(78)と入力します"));
        msg1->clear();
        msg2->setText(QStringLiteral("階 (-5 ～ 78)を入力。 (Ｒ階=76、ﾍﾟﾝﾄﾊｳｽ階=77、階なし=78)                 [←]=部位入力へ戻る"));
        tb->selectAll();
        return;  // the floor box is not the box the grid hands back to
    }
    if (n == QLatin1String("txtMeisyoNo")) {
        posNo = 3;
        control<QWidget>(QStringLiteral("dbgMeisyo"))->show();
        // The row is set again on showing the list: the number may be unchanged since last time,
        // and then textChanged has not run.
        followListNumber("dbgMeisyo");
        showHeadCompanion("txtMeisyo");
        msg1->clear();
        Hide_cmdBtn(11);
        setButton(0, QStringLiteral("前行と同じ(F9・＊)"), 200, 60, 2300, QStringLiteral("１行上と同じデータを入力します"));
        setButton(1, QStringLiteral("名称手入力(F1)"), 2550, 60, 2300, QStringLiteral("名称を手入力します"));
        setButton(2, QStringLiteral("名称・符号・通りなし(F5・/)"), 4900, 60, 3200, QStringLiteral("名称・符号・通りを入力しません"));
        msg2->setText(QStringLiteral("[PageUP・PageDOWN}=名称リストを移動                                 [←]=階入力へ戻る"));
    } else if (n == QLatin1String("txtMeisyo")) {
        posNo = 3;
        msg1->clear();
        msg2->setText(QStringLiteral("名称を入力する（全角で５文字、半角で１０文字まで）"));
        Hide_cmdBtn(11);
    } else if (n == QLatin1String("txtFugoNo")) {
        posNo = 4;
        control<QWidget>(QStringLiteral("dbgFugo"))->show();
        followListNumber("dbgFugo");
        showHeadCompanion("txtFugo");
        msg1->clear();
        Hide_cmdBtn(11);
        setButton(0, QStringLiteral("前行と同じ(F9・＊)"), 120, 60, 2200, QStringLiteral("１行上と同じデータを入力します"));
        setButton(1, QStringLiteral("符号手入力(F1)"), 2420, 60, 2200, QStringLiteral("符号を手入力します"));
        msg2->setText(QStringLiteral("[PageUP・PageDOWN]=符号リストを移動 　                       [←]=名称入力へ戻る"));
    } else if (n == QLatin1String("txtFugo")) {
        Hide_cmdBtn(11);
        // The hint follows the same FugoSize that textBoxKey and lineBoxLostFocus apply, so hint
        // and limit must be changed together.
        msg2->setText(m_ctx.state.FugoSize == 8 ? QStringLiteral("符号を入力する（全角で４文字、半角で８文字まで）。")
                                                : QStringLiteral("符号を入力する（全角で２文字、半角で５文字まで）。"));
        msg1->clear();
    } else if (n == QLatin1String("txtTori1")) {
        posNo = 5;
        Hide_cmdBtn(11);
        // With the grid on its page/row column this box stands for the selected row, so the row's
        // editing hint is shown in place of the input hint and its two buttons.
        if (m_grid->Col() == PosPageRow) {
            msg1->setText(QStringLiteral("【選択行】編集(Enter)"));
            if (m_ctx.session.ShukkabiMode != 2)
                msg2->setText(m_ctx.state.profile->texts.rowSelectHint);
        } else {
            msg1->clear();
            msg2->setText(QStringLiteral("通り１を入力する。半角で７文字、全角で３文字まで                          [←]=符号入力へ戻る"));
            setButton(0, QStringLiteral("通り無し(F1・/)"), 120, 60, 2200, QStringLiteral("通りを入力しません"));
            setButton(1, QStringLiteral("前行と同じ(F9・＊)"), 2370, 60, 2200, QStringLiteral("１つ上の行と同じデータを入力します"));
        }
    } else if (n == QLatin1String("txtTori2") || n == QLatin1String("txtTori3")) {
        Hide_cmdBtn(11);
        msg1->clear();
        msg2->setText(n == QLatin1String("txtTori2")
                          ? QStringLiteral("通り２を入力する。半角で３文字、全角で１文字まで                                       [←]=通り１入力へ戻る")
                          : QStringLiteral("通り３を入力する。半角で３文字、全角で１文字まで                                     [←]=通り２入力へ戻る"));
    } else if (n == QLatin1String("txtFutosa")) {
        Hide_cmdBtn(11);
        posNo = 6;
        // Marks that the diameter box has the keyboard; lineBoxLostFocus sets it back to 0.
        FutosaFocusSW = 1;
    } else if (n == QLatin1String("txtHontei")) {
        // A remembered value that no longer matches the line chooses again.
        entry::KeptFigure kept;
        kept.way = entry::FigureKept::PiecesPerBarBoxReached;
        // The comparison is with the figures remembered when the pieces per bar were last
        // accepted. Choosing again rewrites this box's text, so it has to happen before selectAll
        // below, or the new text would stand unselected.
        kept.asked = m_kakutei.differs(currentLine());
        if (entry::choosesStandardLengthAgain(kept))
            rechooseStandardLength();
    } else if (n == QLatin1String("txtAssetu")) {
        // On a new line the panel is narrow and shows the weld count alone, because
        // weldsBoxConfirmed asks for the partner's diameter just in the other modes, where the
        // panel is wide enough for both boxes.
        const bool add = AddUpdateSW == kAdd;
        auto* pnl = control<QWidget>(QStringLiteral("pnlAssetu"));
        pnl->resize(px(add ? 550 : 1155), pnl->height());
        control<QWidget>(QStringLiteral("lblATUFutosa"))->setVisible(!add);
        control<QWidget>(QStringLiteral("txtATUFutosa"))->setVisible(!add);
    } else if (n == QLatin1String("txtATUFutosa")) {
        msg1->clear();
        msg2->setText(QStringLiteral("圧接するもう１方の鉄筋の太さを入力する"));
    }
    // With the text selected, the first key typed replaces the old value instead of adding to it.
    tb->selectAll();
    // onClick gives the keyboard back to this box when the grid is clicked during new-line entry.
    RetFocusCtl = tb;
}

void DADOR::lineBoxLostFocus(TextBox* tb)
{
    const QString n = tb->objectName();
    if (n == QLatin1String("txtMeisyo")) {
        // Enter refuses a text that is too long, but the box can also be left by mouse or by
        // another key. Fitting the text here keeps the limit on those ways out too.
        tb->setText(fitToBytes(tb->text(), kNameBytes));
    } else if (n == QLatin1String("txtFugo")) {
        tb->setText(fitToBytes(tb->text(), m_ctx.state.FugoSize));
    } else if (n == QLatin1String("txtMeisyoNo")) {
        control<QWidget>(QStringLiteral("dbgMeisyo"))->hide();
    } else if (n == QLatin1String("txtFugoNo")) {
        control<QWidget>(QStringLiteral("dbgFugo"))->hide();
    } else if (n == QLatin1String("txtFutosa")) {
        FutosaFocusSW = 0;
    }
    // There are three outcomes: these boxes turn the form's key preview on as they are left,
    // txtTori1 leaves it as it stands, and the rest turn it off. A new box falls into the last
    // group unless it is named here.
    const bool previewOn = n == QLatin1String("txtKai") || n == QLatin1String("txtMeisyoNo") || n == QLatin1String("txtMeisyo")
                           || n == QLatin1String("txtFugoNo") || n == QLatin1String("txtFugo")
                           || n == QLatin1String("txtTori2") || n == QLatin1String("txtTori3");
    if (previewOn)
        setKeyPreview(true);
    else if (n != QLatin1String("txtTori1"))
        setKeyPreview(false);
}

// ---- Keys ----

bool DADOR::lineBoxKey(TextBox* tb, int key, int shift)
{
    Q_UNUSED(shift);
    // The keys common to the whole line come first, so the handlers below never see them; the
    // exceptions are Esc in the two hand-typed boxes and F12 during new-line entry. True means the
    // key is used up, false lets it go on to the box.
    const QString n = tb->objectName();
    // Esc ends the entry from every box of the line, as in the member box;
    // the name and mark typed by hand take it back to their number boxes.
    if (key == VbKey::Escape && n != QLatin1String("txtMeisyo") && n != QLatin1String("txtFugo")) {
        leaveFromBox();
        return true;
    }
    // Editing stored lines, F12 goes back to a new line from every box, as
    // it does from the member box and the list.
    if (key == VbKey::F12 && AddUpdateSW != kAdd) {
        newLineEntry();
        return true;
    }
    if (n == QLatin1String("txtKai"))
        return floorKey(tb, key);
    if (n == QLatin1String("txtMeisyoNo") || n == QLatin1String("txtFugoNo"))
        return numberBoxKey(tb, key, n == QLatin1String("txtMeisyoNo"));
    if (n == QLatin1String("txtMeisyo") || n == QLatin1String("txtFugo"))
        return textBoxKey(tb, key, n == QLatin1String("txtMeisyo"));
    // The last character of the object name, 1 to 3, tells gridLineKey which box it is, so the
    // names must keep that ending.
    if (n.startsWith(QLatin1String("txtTori")))
        return gridLineKey(tb, key, n.back().digitValue());
    if (n == QLatin1String("txtFutosa"))
        return diameterKey(tb, key);
    if (n == QLatin1String("txtATUFutosa"))
        return partnerKey(tb, key);
    // What remains are the cut length, count, places, pieces per bar and weld boxes, which share
    // one course.
    return quantityKey(tb, key);
}

bool DADOR::floorKey(TextBox* tb, int key)
{
    using namespace VbKey;
    auto* lbl = control<QLabel>(QStringLiteral("lblKai"));
    if (isConfirm(key)) {
        // No value means the text is not an accepted floor: the box beeps, keeps the text selected
        // and neither the label nor the line is changed.
        const std::optional<int32_t> floor = floorBoxValue(tb->text());
        if (!floor) {
            Beep();
            tb->selectAll();
            return true;
        }
        // The label is set before the line's head is written, and the keyboard moves on last.
        lbl->setText(Search_Kai(*floor));
        writeLineHead();
        lineBox("txtMeisyoNo")->setFocus();
        return true;
    }
    if (key == F1 || key == F2 || key == F8) {
        // The three keys stand for the same special floors as the buttons set up in
        // lineBoxGotFocus. They fill the box and go straight to the name, with no check of the
        // text needed.
        const int32_t floor = key == F1 ? kFloorRoof : key == F2 ? kFloorPenthouse : kFloorNone;
        tb->setText(QString::number(floor));
        lbl->setText(floorKeyLabel(floor));
        lineBox("txtMeisyoNo")->setFocus();
        return true;
    }
    if (isBack(key)) {
        lineBox("txtBui")->setFocus();
        return true;
    }
    return false;
}

bool DADOR::numberBoxKey(TextBox* tb, int key, bool name)
{
    using namespace VbKey;
    // The name and the mark run through the same steps; the flag picks the text box, the lookup
    // and the next box.
    TextBox* text = lineBox(name ? "txtMeisyo" : "txtFugo");
    if (name)
        posNo = 3;
    else
        posNo = 4;
    if (isConfirm(key)) {
        // When the number box gives no pick, the text box keeps what it holds, so a name or mark
        // typed by hand survives Enter here.
        if (const std::optional<int32_t> pick = masterPick(tb->text()))
            text->setText(name ? m_names.Search_Meisyo(*pick) : m_names.Search_Fugo(*pick));
        writeLineHead();
        if (name)
            lineBox("txtFugoNo")->setFocus();
        else
            markConfirmed(true);
        return true;
    }
    if (key == F1) {
        // The number is emptied because a hand-typed text belongs to no entry of the master list.
        tb->clear();
        text->setFocus();
        return true;
    }
    if (key == F9 || isStar(key)) {
        const PreviousLine prev(*m_repo);
        const int64_t r = lineNumberInHand();
        tb->clear();
        text->setText(name ? prev.Get_PrevMeisyo(r) : prev.Get_PrevFugo(r));
        // The number is looked up from the copied text rather than copied itself, so the two
        // agree. A text that is not in the list leaves the number box empty if the search gives 0.
        const int32_t no = name ? m_names.Search_MeisyoNo(text->text().trimmed()) : m_names.Search_FugoNo(text->text().trimmed());
        tb->setText(numberBoxText(QString::number(no)));
        // A copied name is not written yet: the head is written when the mark is confirmed or
        // copied. The mark, as the last of the pair, writes it at once.
        if (name) {
            lineBox("txtFugoNo")->setFocus();
        } else {
            writeLineHead();
            markConfirmed(false);
        }
        return true;
    }
    // Only the name box offers this. It empties name, mark and the three grid lines, writes the
    // emptied values into the line and jumps to the diameter, so neither the mark box nor the grid
    // line boxes are visited.
    if (name && (key == F5 || isSlash(key))) {
        for (const char* b : {"txtMeisyoNo", "txtMeisyo", "txtFugoNo", "txtFugo"})
            lineBox(b)->clear();
        control<QWidget>(QStringLiteral("pnlBKMF"))->hide();
        writeLineHead();
        auto* tori = control<QWidget>(QStringLiteral("pnlTori"));
        panelColour(tori);
        tori->show();
        for (const char* b : {"txtTori1", "txtTori2", "txtTori3"})
            lineBox(b)->clear();
        writeGridLines();
        tori->hide();
        setCol(PosFutosa);
        flush();
        return true;
    }
    if (key == PageUp || key == PageDown) {
        if (auto* list = control<DataGrid>(name ? QStringLiteral("dbgMeisyo") : QStringLiteral("dbgFugo"))) {
            list->Scroll(0, key == PageUp ? -20 : 20);
            list->Repaint();
        }
        return true;
    }
    if (isBack(key)) {
        lineBox(name ? "txtKai" : "txtMeisyoNo")->setFocus();
        return true;
    }
    return false;
}

bool DADOR::textBoxKey(TextBox* tb, int key, bool name)
{
    using namespace VbKey;
    if (isConfirm(key)) {
        const int limit = name ? kNameBytes : m_ctx.state.FugoSize;
        // A text over the limit is refused without a message; it stays selected for retyping. The
        // check works on the text as typed, since fitting it to size happens on leaving the box.
        if (!fitsBytes(tb->text(), limit)) {
            tb->selectAll();
            return true;
        }
        if (name) {
            writeLineHead();
            lineBox("txtFugoNo")->setFocus();
        } else {
            // The mark is put into its confirmed form first, so that the box and the line hold the
            // same text.
            tb->setText(confirmedMark(tb->text()));
            writeLineHead();
            markConfirmed(false);
        }
        return true;
    }
    // Left steps back past the number box and keeps the typed text, from the name to the floor and
    // from the mark to the name number. Esc below drops the text and returns to the number box of
    // the same pair.
    if (key == Left) {
        lineBox(name ? "txtKai" : "txtMeisyoNo")->setFocus();
        return true;
    }
    if (key == Escape) {
        tb->clear();
        lineBox(name ? "txtMeisyoNo" : "txtFugoNo")->setFocus();
        return true;
    }
    return false;
}

void DADOR::markConfirmed(bool openGridLines)
{
    auto* bkmf = control<QWidget>(QStringLiteral("pnlBKMF"));
    auto* tori = control<QWidget>(QStringLiteral("pnlTori"));
    // The grid line panel takes over the height at which the name and mark panel stood, so it
    // opens in the same place.
    tori->move(tori->x(), bkmf->y());
    bkmf->hide();
    // The grid lines' boxes take their proposal before the column change
    // hands txtTori1 the keyboard: its focus selects the text it holds then,
    // and a text written after would stand unselected, the keys typed adding
    // to it.
    if (openGridLines) {
        // The proposal comes from the PrevTori fields, which onOnAddNew fills from the list's last
        // line and onValidate from the row in the grid.
        lineBox("txtTori1")->setText(PrevTori1);
        lineBox("txtTori2")->setText(PrevTori2);
        lineBox("txtTori3")->setText(PrevTori3);
    }
    m_grid->setFocus();
    setCol(PosTori);
    flush();
    // Callers that pass false leave the rest to the column change just made. After a mark picked
    // by number the panel is opened here with its proposal.
    if (!openGridLines)
        return;
    panelColour(tori);
    tori->show();
    lineBox("txtTori1")->setFocus();
    QCoreApplication::processEvents();
}

bool DADOR::gridLineKey(TextBox* tb, int key, int which)
{
    using namespace VbKey;
    Q_UNUSED(tb);
    auto* tori = control<QWidget>(QStringLiteral("pnlTori"));
    if (which == 1) {
        if (isConfirm(key)) {
            // Each confirmed box writes the grid lines at once, so what was accepted in box 1 is
            // in the line even if box 2 is left by going back.
            writeGridLines();
            lineBox("txtTori2")->setFocus();
            return true;
        }
        // ← goes back without confirming, as in every box of the line: what
        // is typed here reaches the line only by Enter (or → and Tab).
        if (key == Left) {
            setCol(PosLabel);
            tori->hide();
            auto* bkmf = control<QWidget>(QStringLiteral("pnlBKMF"));
            panelColour(bkmf);
            control<QLabel>(QStringLiteral("LblAddUpdate"))
                ->setText(AddUpdateSW == kUpdate ? QStringLiteral("修正") : QStringLiteral("新規"));
            // With CmdActiveSW set, the column still goes back to the label, but the name and mark
            // panel stays closed and the mark box is not given the keyboard.
            if (!CmdActiveSW) {
                bkmf->show();
                lineBox("txtFugoNo")->setFocus();
            }
            return true;
        }
        if (key == F9 || isStar(key) || key == F1 || isSlash(key)) {
            // The two pairs of keys share one path: copying fills all three boxes from the
            // previous line, the others empty all three. Either way the result is written and
            // boxes 2 and 3 are skipped.
            const bool copy = key == F9 || isStar(key);
            const PreviousLine prev(*m_repo);
            const int64_t r = lineNumberInHand();
            lineBox("txtTori1")->setText(copy ? prev.Get_PrevTori1(r) : QString());
            lineBox("txtTori2")->setText(copy ? prev.Get_PrevTori2(r) : QString());
            lineBox("txtTori3")->setText(copy ? prev.Get_PrevTori3(r) : QString());
            writeGridLines();
            m_grid->setFocus();
            setCol(PosFutosa);
            flush();
            return true;
        }
        return false;
    }
    if (which == 2) {
        if (isConfirm(key))
            writeGridLines();
        // Both directions end here, but the write above is done for confirming alone, so going
        // back to box 1 leaves the line unchanged.
        if (isConfirm(key) || key == Left) {
            lineBox(key == Left ? "txtTori1" : "txtTori3")->setFocus();
            return true;
        }
        return false;
    }
    if (isConfirm(key)) {
        writeGridLines();
        tori->hide();
        m_grid->setFocus();
        setCol(PosFutosa);
        flush();
        return true;
    }
    if (key == Left) {
        lineBox("txtTori2")->setFocus();
        return true;
    }
    return false;
}

bool DADOR::diameterKey(TextBox* tb, int key)
{
    auto* pnl = control<QWidget>(QStringLiteral("pnlFutosa"));
    if (isConfirm(key)) {
        const std::optional<int32_t> d = diameterBoxValue(tb->text());
        if (!d) {
            MsgBox(QStringLiteral("太さが不正です。"), Mb::OKOnly | Mb::Critical, QStringLiteral("太さエラー"));
            // After the message the box is refilled with the line's own diameter if that is a
            // valid one. Otherwise the refused text stays in the box to be corrected.
            const std::optional<int32_t> held = diameterBoxValue(cellTextOf(QStringLiteral("太さ")));
            if (held)
                tb->setText(QString::number(*held));
            tb->setFocus();
            lineBoxGotFocus(tb);
            return true;
        }
        // The line is read once and changed in a copy. writeBack is given both, so the copy made
        // before the change must stay untouched.
        const ListLine before = currentLine();
        ListLine after = before;
        applyDiameter(after, *d);
        entry::KeptFigure kept;
        kept.way = entry::FigureKept::DiameterBox;
        kept.before = before.futosa;
        kept.after = after.futosa;
        // Judged on the line before the change, because the new diameter may already have altered
        // the figures the test looks at.
        kept.chosen = holdsStandardLength(before);
        kept.total = after.goukei.value_or(0);
        // The standard length is worked out on the copy, so the diameter and its new length go
        // into the line in one write. rechooseStandardLength would read the stored line, which
        // still has the old diameter here.
        if (entry::choosesStandardLengthAgain(kept))
            Calc_Teijyaku(after);
        writeBack(before, after);
        pnl->hide();
        m_grid->setFocus();
        setCol(PosShape);
        flush();
        return true;
    }
    // Going back drops what was typed: the panel closes and the line keeps its diameter.
    if (isBack(key)) {
        m_grid->setFocus();
        pnl->hide();
        setCol(PosTori);
        flush();
        return true;
    }
    return false;
}

// ---- Quantity boxes ----

void DADOR::rechooseStandardLength()
{
    // Reads the current line afresh, so a caller must have written its own change back first;
    // quantityKey does so before the steps that follow an accepted value.
    const ListLine before = currentLine();
    ListLine after = before;
    Calc_Teijyaku(after);
    writeBack(before, after);
    QCoreApplication::processEvents();
    // The box may have been filled before the new choice, so it is given the new text explicitly.
    lineBox("txtHontei")->setText(after.teijyakuHon);
}

void DADOR::refuseInBox(TextBox* tb, const BoxCheck& r)
{
    // Each kind of refusal treats the text differently: emptied, refilled from the line's stored
    // value, or left as typed with a message, a beep or nothing. In every case the keyboard
    // returns to the box with its text selected, and the column does not move.
    switch (r.refusal) {
    case BoxRefusal::Emptied:
        tb->clear();
        break;
    case BoxRefusal::Message:
        MsgBox(r.message, Mb::OKOnly);
        break;
    case BoxRefusal::Refilled:
        tb->setText(cellTextOf(QStringLiteral("定尺本")).trimmed());
        lineBoxGotFocus(tb);
        break;
    case BoxRefusal::Beep:
        Beep();
        break;
    case BoxRefusal::Kept:
    case BoxRefusal::None:
        break;
    }
    tb->setFocus();
    tb->selectAll();
}

void DADOR::toColumn(const char* panel, int col)
{
    // The panel is closed before the column moves, so the panel of the box just left does not
    // stand beside the next one.
    control<QWidget>(QString::fromUtf8(panel))->hide();
    m_grid->setFocus();
    setCol(col);
    flush();
}

DADOR::QuantityBox DADOR::quantityBoxOf(const TextBox* tb)
{
    const QString n = tb->objectName();
    if (n == QLatin1String("txtKirisun"))
        return QuantityBox::CutLength;
    if (n == QLatin1String("txtHonsu"))
        return QuantityBox::Count;
    if (n == QLatin1String("txtKasho"))
        return QuantityBox::Places;
    if (n == QLatin1String("txtHontei"))
        return QuantityBox::PiecesPerBar;
    // The weld box is the fallback, so a quantity box added later would be handled as welds until
    // it gets its own line here.
    return QuantityBox::Welds;
}

const char* DADOR::quantityPanel(QuantityBox box)
{
    switch (box) {
    case QuantityBox::CutLength: return "pnlKirisun";
    case QuantityBox::Count: return "pnlHonsu";
    case QuantityBox::Places: return "pnlKasho";
    case QuantityBox::PiecesPerBar: return "pnlHontei";
    case QuantityBox::Welds: return "pnlAssetu";
    }
    return "pnlAssetu";
}

int DADOR::quantityBackColumn(QuantityBox box) const
{
    // Back follows the order of the typed columns: from the pieces per bar it goes to the places,
    // passing over the total, which is calculated. From the count, shape number 1 leads to the
    // shape and 3 or an empty shape number to the cut length.
    switch (box) {
    case QuantityBox::CutLength: return PosShape;
    case QuantityBox::Count:
        // A straight bar's cut length is its shape's: back goes to the shape.
        return boxWhole(cellTextOf(QStringLiteral("形状No"))).value_or(0) == 1 ? PosShape : PosKirisun;
    case QuantityBox::Places: return PosHonsu;
    case QuantityBox::PiecesPerBar: return PosKasho;
    case QuantityBox::Welds: return PosTeiHon;
    }
    return PosTeiHon;
}

BoxCheck DADOR::checkQuantityBox(QuantityBox box, const QString& text, const ListLine& before, ListLine& after)
{
    const int32_t plus = m_ctx.state.PlusNagasa;
    switch (box) {
    // The cut length is checked against the length calculated from the line as it was before
    // typing; a line without a shape passes 0 instead. The checks put an accepted value into the
    // copy, which the caller writes back.
    case QuantityBox::CutLength: return cutLengthBox(after, text, before.keijoNo ? Calc_Kirisun(before) : 0, plus);
    case QuantityBox::Count: return countBox(after, text);
    case QuantityBox::Places: return placesBox(after, text, m_kakutei.any());
    case QuantityBox::PiecesPerBar: return piecesPerBarBox(after, text, plus);
    case QuantityBox::Welds: return weldsBox(after, text);
    }
    return {};
}

bool DADOR::quantityKey(TextBox* tb, int key)
{
    const QuantityBox box = quantityBoxOf(tb);
    // Going back is decided before any check, so a half-typed or wrong value cannot hold the user
    // in the box; it is dropped.
    if (isBack(key)) {
        toColumn(quantityPanel(box), quantityBackColumn(box));
        return true;
    }
    // The pieces per bar take lengths: → moves in their text.
    const bool confirm = box == QuantityBox::PiecesPerBar ? key == VbKey::Return : isConfirm(key);
    if (!confirm)
        return false;
    const ListLine before = currentLine();
    ListLine after = before;
    const BoxCheck r = checkQuantityBox(box, tb->text(), before, after);
    if (!r.accepted()) {
        refuseInBox(tb, r);
        return true;
    }
    // Written before the follow-up steps, because they may choose the standard length again, and
    // that reads the line from the grid.
    writeBack(before, after);
    switch (box) {
    case QuantityBox::CutLength:
    case QuantityBox::Count: figureBoxConfirmed(box, before, after); break;
    case QuantityBox::Places: placesBoxConfirmed(before, after); break;
    case QuantityBox::PiecesPerBar: piecesPerBarBoxConfirmed(after); break;
    case QuantityBox::Welds: weldsBoxConfirmed(after); break;
    }
    return true;
}

void DADOR::figureBoxConfirmed(QuantityBox box, const ListLine& before, const ListLine& after)
{
    const bool cut = box == QuantityBox::CutLength;
    // countEntry marks the count it takes over from the line above as prefilled, not typed.
    // Accepting the box is what makes it a figure given for this line.
    m_begun.accepted(before.rowId, cut ? QStringLiteral("伸切寸") : QStringLiteral("本数"));
    entry::KeptFigure kept;
    kept.way = entry::FigureKept::CutLengthOrCountBox;
    kept.before = cut ? before.kirisun : before.honsu;
    kept.after = cut ? after.kirisun : after.honsu;
    kept.chosen = holdsStandardLength(before);
    // Compares the accepted figure with the one remembered at the last confirmed pieces per bar,
    // apart from whether it differs from the line's previous value.
    kept.asked = rememberedValueChanged(cut ? m_kakutei.kirisun : m_kakutei.honsu, kept.after);
    if (entry::choosesStandardLengthAgain(kept))
        rechooseStandardLength();
    toColumn(quantityPanel(box), cut ? PosHonsu : PosKasho);
}

void DADOR::placesBoxConfirmed(const ListLine& before, const ListLine& after)
{
    m_begun.accepted(before.rowId, QStringLiteral("ヶ所"));
    entry::KeptFigure kept;
    kept.way = entry::FigureKept::PlacesBox;
    // For the places, only the remembered value is passed on; the previous and new figures are
    // left unset.
    kept.asked = rememberedValueChanged(m_kakutei.kasho, after.kasho);
    if (entry::choosesStandardLengthAgain(kept))
        rechooseStandardLength();
    toColumn(quantityPanel(QuantityBox::Places), PosTeiHon);
}

void DADOR::piecesPerBarBoxConfirmed(const ListLine& after)
{
    // From here on these figures are the ones later changes to cut length, count and places are
    // compared with, so they are taken from the accepted line.
    m_kakutei.remember(after);
    control<QWidget>(QString::fromUtf8(quantityPanel(QuantityBox::PiecesPerBar)))->hide();
    // The diameter decides whether the line has a weld column to fill; a missing diameter counts
    // as 0. If it does, the entry goes on there and the line stays open.
    if (!lineEndsAtPiecesPerBar(after.futosa.value_or(0))) {
        m_grid->setFocus();
        if (GridColumn* weld = m_grid->columnByField(QStringLiteral("圧接")))
            setCol(weld->ColIndex());
        flush();
        return;
    }
    if (AddUpdateSW == kAdd) {
        // The date and foreman go into the line before closeLine leaves it, since leaving is what
        // stores the line.
        stampHeaderDateAndForeman();
        closeLine(PosTeiHon);
        return;
    }
    // A line being edited is not closed here: the cursor returns to its label column and the boxes
    // are emptied.
    setCol(PosLabel);
    control<QWidget>(QStringLiteral("pnlAssetu"))->hide();
    clearQuantityBoxes();
}

void DADOR::weldsBoxConfirmed(const ListLine& after)
{
    QCoreApplication::processEvents();
    m_grid->setFocus();
    // A count outside new-line entry asks the partner's diameter.
    if (after.assetu.value_or(0) != 0 && AddUpdateSW != kAdd) {
        askWeldPartner();
        return;
    }
    closeLine(PosAssetu);
}

void DADOR::askWeldPartner()
{
    TextBox* partner = lineBox("txtATUFutosa");
    // The box and its label are shown again here because the weld box hides them during new-line
    // entry.
    partner->show();
    control<QWidget>(QStringLiteral("lblATUFutosa"))->show();
    const QString held = cellTextOf(QStringLiteral("圧接太さ"));
    // A stored partner diameter of 0 is replaced by the line's own diameter as a proposal, so
    // Enter alone accepts equal bars. An empty cell leaves the box's text as it is.
    if (!held.isEmpty() && vb::Val(held) == 0)
        partner->setText(cellTextOf(QStringLiteral("太さ")));
    partner->setFocus();
    // Set after the focus change: gaining the keyboard makes lineBoxGotFocus write its own
    // messages, which would otherwise replace this prompt.
    control<QLabel>(QStringLiteral("lblMsg1"))
        ->setText(
            QStringLiteral("圧接する相手（柱は下の階）の鉄筋の太さを入れる（同じ太さならば Enter ）　              "));
    control<QLabel>(QStringLiteral("lblMsg2"))->clear();
}

bool DADOR::partnerKey(TextBox* tb, int key)
{
    if (isBack(key)) {
        lineBox("txtAssetu")->setFocus();
        return true;
    }
    if (!isConfirm(key))
        return false;
    // Acceptance is a flag apart from the value, so test the flag and not the value itself. A
    // refusal leaves the line unchanged and sets the box up again.
    const PartnerDiameter p = partnerDiameterBox(tb->text());
    if (!p.accepted) {
        MsgBox(QStringLiteral("太さが不正です。"), Mb::OKOnly | Mb::Critical, QStringLiteral("太さエラー"));
        tb->setFocus();
        lineBoxGotFocus(tb);
        return true;
    }
    const ListLine before = currentLine();
    ListLine after = before;
    after.assetuFutosa = p.value;
    writeBack(before, after);
    m_grid->setFocus();
    // The count was written when its own box was confirmed; with the partner's diameter added the
    // line is complete and can be stored.
    closeLine(PosAssetu);
    return true;
}

void DADOR::clearQuantityBoxes()
{
    // txtKirisun is not in the list; cutLengthEntry fills it from the line each time its column is
    // reached.
    for (const char* b : {"txtFutosa", "txtHonsu", "txtKasho", "txtHontei", "txtAssetu", "txtATUFutosa"})
        lineBox(b)->clear();
}

bool DADOR::closeLine(int fromCol)
{
    // The grid stores the line on leaving it and opens the next one.
    const int failures = m_rowWriteFailures;
    QCoreApplication::processEvents();
    // The line is left from the page/row column, and the key down is what makes the grid store it.
    setCol(PosPageRow);
    m_grid->sendKey(VbKey::Down, 0, true);
    flush();
    if (m_rowWriteFailures != failures) {
        // Not stored: the line stays as typed, its last box open again.
        m_grid->setFocus();
        setCol(fromCol);
        flush();
        return false;
    }
    // The second step down is made only where the grid may add rows, to reach the new empty line.
    // With adding off, the cursor stays on the line reached by the first step.
    if (m_grid->AllowAddNew()) {
        m_grid->sendKey(VbKey::Down, 0, true);
        flush();
    }
    flush();
    setCol(PosLabel);
    control<QWidget>(QStringLiteral("pnlAssetu"))->hide();
    // Reached only after the line was stored. On a failure the typed texts must remain, so the
    // boxes are not emptied before the counter has been compared.
    clearQuantityBoxes();
    flush();
    return true;
}

} // namespace qmv::shared
