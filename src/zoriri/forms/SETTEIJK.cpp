/*
 * Shows and edits the shortest and longest stock length of twelve bar diameters in two halves:
 * half 0 for the current project, half 1 for the initial values given to new projects. The boxes
 * live in m_chain under a half and a place, and the focus, key and registration code all address
 * them that way. Activation refreshes the session first and then fills the boxes, half 0 by way of
 * an ini file and half 1 straight from the session. Registration takes the opposite path: both
 * halves are collected as text, checked together and saved in one call.
 */
#include "zoriri/forms/SETTEIJK.h"

#include "platform/core/IniFile.h"
#include "platform/core/MessageService.h"
#include "platform/core/Vb.h"
#include "platform/ui/TextBox.h"
#include "shared/Session.h"
#include "shared/StockLengthSettings.h"
#include "shared/TeijyakuLimits.h"
#include "shared/forms/FormHelpers.h"
#include "shared/schema/Schema.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qmv::zoriri {

namespace {

// The constructor registers the form under this name and exitForm hides it by the same one, so the
// two must stay equal.
const QString kName = QStringLiteral("SETTEIJK");
const QString kZev = QStringLiteral("zev");

// Tab order of the initial-value frames after the two buttons: D10 with its
// maximum first, then D16 .. D13 each minimum first.
constexpr size_t kInitialTabDiameters[] = {2, 4, 5, 6, 8, 9, 10, 3, 7, 11, 1};

// Half 1 adds the （初期値） part. For D10, half 1 and maximum the result is "D10の最大長寸法（初期値）を入力して下さい。".
QString hint(int half, size_t diameter, bool maximum)
{
    return shared::diameterName(diameter) + (maximum ? QStringLiteral("の最大長寸法") : QStringLiteral("の最小長寸法"))
           + (half == 1 ? QStringLiteral("（初期値）") : QString()) + QStringLiteral("を入力して下さい。");
}

} // namespace

// Builds the object name from the half, the limit and the diameter name without its first letter.
// Diameter 0 is D10, so its project minimum is txtSS10 and its initial maximum MtxtLS10.
QString SETTEIJK::boxName(int half, size_t diameter, bool maximum)
{
    return (half == 1 ? QStringLiteral("M") : QString()) + (maximum ? QStringLiteral("txtLS") : QStringLiteral("txtSS"))
           + shared::diameterName(diameter).mid(1);
}

SETTEIJK::SETTEIJK(Navigator& nav, ZoririApp& app) : ProjectForm(nav, app, kName)
{
    setWindowTitle(QStringLiteral("定尺取り合わせ"));
    fillScreen();
    setBackground(QColor(0xC0, 0xFF, 0xC0));
    buildScreen();
    setKeyPreview(true);
}

// Creates the widgets first and links the tab order last, because setTabOrder needs both widgets
// of a pair to exist.
void SETTEIJK::buildScreen()
{
    auto* root = new QVBoxLayout(this);

    QFrame* top = makePanel(QStringLiteral("SSPanel1"), this);
    auto* tl = new QGridLayout(top);
    tl->addWidget(makeLabel(QStringLiteral("Label1"), QStringLiteral("現在選択中の工事名"), top), 0, 0, 1, 2);
    QLabel* no = makeLabel(QStringLiteral("lblKojNo"), QString(), top);
    no->setFrameShape(QFrame::Box);
    fitWidth(no, 4, true);
    tl->addWidget(no, 1, 0);
    QLabel* na = makeLabel(QStringLiteral("lblKojNa"), QString(), top);
    na->setFrameShape(QFrame::Box);
    tl->addWidget(na, 1, 1);
    tl->setColumnStretch(1, 1);
    root->addWidget(top);

    QFrame* input = makePanel(QStringLiteral("pnlKykInput"), this);
    auto* il = new QGridLayout(input);
    const char* headings[] = {"この現場の取り合わせ", "取り合わせの初期値（新しい現場に適用）"};
    const QColor captionColours[] = {QColor(0x00, 0x80, 0x80), QColor(0xFF, 0x80, 0x80)};
    for (int half = 0; half < 2; ++half) {
        // Half 0 takes grid columns 0 and 1, half 1 columns 3 and 4; column 2 between them is left
        // for the dividing line.
        const int col0 = half * 3;
        il->addWidget(makeLabel(QStringLiteral("lblHalf%1").arg(half), QString::fromUtf8(headings[half]), input), 0, col0,
                      1, 2);
        for (size_t d = 0; d < 12; ++d) {
            auto* frame = new QGroupBox(shared::diameterName(d), input);
            frame->setObjectName((half == 1 ? QStringLiteral("MFrame") : QStringLiteral("Frame")) + shared::diameterName(d));
            QPalette pal = frame->palette();
            pal.setColor(QPalette::WindowText, captionColours[half]);
            frame->setPalette(pal);
            auto* fl = new QGridLayout(frame);
            for (int m = 0; m < 2; ++m) {
                const bool maximum = m == 1;
                QLabel* caption = makeLabel(boxName(half, d, maximum) + QStringLiteral("Label"),
                                            maximum ? QStringLiteral("最大寸法") : QStringLiteral("最小寸法"), frame);
                // The colour is the frame's caption's only: its labels read
                // in the screen's own text colour.
                QPalette plain = caption->palette();
                plain.setColor(QPalette::WindowText, input->palette().color(QPalette::WindowText));
                caption->setPalette(plain);
                fl->addWidget(caption, m, 0);
                TextBox* b = makeTextBox(boxName(half, d, maximum), frame, 0, ImeMode::Off);
                // The hint travels with the box, and controlGotFocus shows it from there when the
                // box is entered.
                b->setHintText(hint(half, d, maximum));
                fitWidth(b, 6, true);
                fl->addWidget(b, m, 1);
                // Sets the place rule used throughout: diameter times two, plus one for the
                // maximum. Diameter 3 has its minimum at place 6 and its maximum at 7. Loading,
                // key movement and registration all break if this changes alone.
                m_chain[size_t(half)][d * 2 + size_t(m)] = b;
            }
            // Six frames go down a column before the next one starts: diameter 7 lands in row 2,
            // second column of its half.
            il->addWidget(frame, 1 + int(d % 6), col0 + int(d / 6));
        }
    }
    auto* line = new QFrame(input);
    line->setObjectName(QStringLiteral("Line1"));
    line->setFrameShape(QFrame::VLine);
    il->addWidget(line, 0, 2, 7, 1);
    il->addWidget(makeLabel(QStringLiteral("Label2"), QStringLiteral("単位：mm"), input), 0, 5, Qt::AlignRight);
    QPushButton* reg = makeButton(QStringLiteral("btnRegist"), QStringLiteral("登     録 （F1）"), input,
                                  [this] { registerLimits(); });
    QPushButton* exit = makeButton(QStringLiteral("btnExit"), QStringLiteral(" 終   了 （Esc）"), input,
                                   [this] { exitForm(); });
    il->addWidget(reg, 7, 0, 1, 2, Qt::AlignLeft);
    il->addWidget(exit, 7, 3, 1, 3, Qt::AlignRight);
    root->addWidget(input, 1);

    QFrame* bottom = makePanel(QStringLiteral("SSPanel2"), this);
    auto* bl = new QHBoxLayout(bottom);
    m_message = makeLabel(QStringLiteral("lblMessage"), QStringLiteral("ステータスメッセージの表示"), bottom);
    bl->addWidget(m_message);
    root->addWidget(bottom);

    // Tab: the project chain, the two buttons, then the initial values in
    // the order their frames were laid out.
    QWidget* previous = box(0, 0);
    // Links a widget behind the last one and becomes that last one itself, so the order of the
    // calls below is the tab order.
    auto next = [&previous](QWidget* w) {
        setTabOrder(previous, w);
        previous = w;
    };
    for (int p = 1; p < 24; ++p)
        next(box(0, p));
    next(reg);
    next(exit);
    next(box(1, 1));
    next(box(1, 0));
    for (size_t d : kInitialTabDiameters) {
        next(box(1, int(d * 2)));
        next(box(1, int(d * 2 + 1)));
    }
}

void SETTEIJK::showProject()
{
    // Pads to three digits: project 7 gives "0007" and shows as 007.
    control<QLabel>(QStringLiteral("lblKojNo"))->setText((QStringLiteral("000") + QString::number(session().CurKojNo)).right(3));
    control<QLabel>(QStringLiteral("lblKojNa"))->setText(session().CurKojNa);
}

// Fills the project half from the ini file, not from the session, so the file has to be written
// before this runs. A missing entry shows as 3500 for a minimum and 12000 for a maximum.
void SETTEIJK::Show_KakouchoIni()
{
    const QString ini = QString::fromLatin1(schema::kZavuvIni);
    for (size_t d = 0; d < 12; ++d)
        box(0, int(d * 2))->setText(Ini::GetPrivateProfileString(kZev, shared::diameterName(d) + QStringLiteral("最小値"),
                                                                 QStringLiteral("3500"), ini, 80));
    for (size_t d = 0; d < 12; ++d)
        box(0, int(d * 2 + 1))
            ->setText(Ini::GetPrivateProfileString(kZev, shared::diameterName(d) + QStringLiteral("最大値"),
                                                   QStringLiteral("12000"), ini, 80));
}

// Copies the session's initial values as they stand; Form_Activate reads them in just before
// calling this.
void SETTEIJK::Show_SyokiKihonchi()
{
    for (size_t d = 0; d < 12; ++d) {
        box(1, int(d * 2))->setText(session().SyokiTeiMin[d]);
        box(1, int(d * 2 + 1))->setText(session().SyokiTeiMax[d]);
    }
}

// Fills the project half only. The initial values appear with Form_Activate.
void SETTEIJK::Form_Load()
{
    showProject();
    Show_KakouchoIni();
    box(0, 0)->setFocus();
}

// Reloads both halves at each activation, so text typed but not registered is replaced.
void SETTEIJK::Form_Activate()
{
    Session& s = session();
    s.DataFolder = QStringLiteral("\\Qmv\\Data\\");
    shared::Copy_KihonchiDB(s);
    shared::DoSyokiKihonchiRead(s, shared::hourglass());
    Show_SyokiKihonchi();
    showProject();
    shared::DoKihonchiRead(s, shared::Retry::Operation, shared::hourglass());
    // Must stay between the read above and Show_KakouchoIni: it carries the session's project
    // limits into the file that the boxes are filled from.
    shared::Write_KakouchoIni(s);
    QApplication::processEvents();
    Show_KakouchoIni();
    // The box that has the focus shows its new text selected.
    if (auto* focused = qobject_cast<TextBox*>(focusWidget()))
        focused->selectAll();
}

bool SETTEIJK::Form_KeyDown(int vbKey, int)
{
    switch (vbKey) {
    case VbKey::F1: registerLimits(); return true;
    case VbKey::Escape: exitForm(); return true;
    default: return false;
    }
}

void SETTEIJK::setMessage(const QString& text)
{
    m_message->setText(text);
}

// Finds a control's half and place by comparing it with each box. For the buttons and other
// controls it returns false and leaves both outputs untouched, so callers must test the result
// first.
bool SETTEIJK::chainPlace(QWidget* control, int* half, int* place) const
{
    for (int h = 0; h < 2; ++h)
        for (int p = 0; p < 24; ++p)
            if (box(h, p) == control) {
                *half = h;
                *place = p;
                return true;
            }
    return false;
}

void SETTEIJK::controlGotFocus(QWidget* control)
{
    int half = 0;
    int place = 0;
    // Moving to a button changes no message, so the last text stays readable.
    if (!chainPlace(control, &half, &place))
        return;
    TextBox* b = box(half, place);
    setImeMode(b, ImeMode::Off);
    b->selectAll();
    setMessage(b->hintText());
}

bool SETTEIJK::controlKeyDown(QWidget* control, int vbKey, int shift)
{
    int half = 0;
    int place = 0;
    if (!chainPlace(control, &half, &place))
        return false;
    // Shift+Insert pastes into no box, Ctrl+V into no project box.
    if ((vbKey == VbKey::Insert && (shift & VbKey::ShiftMask)) || (half == 0 && vbKey == int('V') && (shift & VbKey::CtrlMask)))
        return true;
    TextBox* b = box(half, place);
    if (vbKey == VbKey::Return) {
        // A valid entry moves on one place, from a minimum to its maximum and then to the next
        // diameter. Place 23 is the last of either half and leads to the 登録 button, never into the
        // other half.
        if (shared::isLimitText(b->text())) {
            if (place == 23)
                focusControl(QStringLiteral("btnRegist"));
            else
                box(half, place + 1)->setFocus();
            return true;
        }
        // A refused entry is emptied and the focus stays, so the range message remains visible
        // beside the box to be filled again.
        b->clear();
        setMessage(shared::teijyakuRangeMessage());
        return false;
    }
    // Left leaves the box just as Up does instead of moving the caret. At place 0 there is no box
    // before, and the key is not handled here.
    if ((vbKey == VbKey::Up || vbKey == VbKey::Left) && place > 0) {
        box(half, place - 1)->setFocus();
        return true;
    }
    return false;
}

// Filters typing in the project half only; setting the code to 0 drops the character.
void SETTEIJK::controlKeyPress(QWidget* control, int* ascii)
{
    int half = 0;
    int place = 0;
    if (!chainPlace(control, &half, &place) || half != 0)
        return;
    // 22 is the control code of Ctrl+V. It needs its own test, since the rule below lets codes
    // under 32 pass.
    if (*ascii == 22) {
        *ascii = 0;
        return;
    }
    // Control characters and double-byte characters pass, as the box's
    // signed character codes let them; of the rest only digits.
    if (*ascii < 32 || (*ascii >= 0x80 && vb::LenB(QString(QChar(char16_t(*ascii)))) == 2))
        return;
    // "5" is kept, while "-", "." and letters are dropped.
    if (*ascii < '0' || *ascii > '9')
        *ascii = 0;
}

// Both halves are checked before anything is saved, so one bad box in either half holds back the
// whole registration.
void SETTEIJK::registerLimits()
{
    shared::LimitTexts texts[2];
    for (int h = 0; h < 2; ++h)
        for (size_t d = 0; d < 12; ++d) {
            texts[h].mins[d] = box(h, int(d * 2))->text();
            texts[h].maxs[d] = box(h, int(d * 2 + 1))->text();
        }
    if (const auto problem = shared::checkLimits(texts[0], texts[1])) {
        // Turns the reported diameter and limit back into a place: diameter 3 with its maximum at
        // fault selects place 7.
        TextBox* b = box(problem->half, int(problem->diameter * 2 + (problem->maximum ? 1 : 0)));
        b->setFocus();
        b->selectAll();
        // Comes after setFocus because gaining the focus writes the box's hint to the same message
        // line and would cover the problem text.
        setMessage(problem->message);
        return;
    }
    const shared::LimitSaveOutcome outcome = shared::saveLimits(session(), texts[0], texts[1]);
    // On failure the boxes keep their text, so the operator can press 登録 again without retyping.
    if (outcome.result != shared::LimitSave::Saved) {
        MsgBox(outcome.message, Mb::OKOnly | Mb::Exclamation);
        return;
    }
    setMessage(QStringLiteral("登録しました。"));
}

// Leaves for the menu without saving or asking; only registerLimits stores what was typed.
void SETTEIJK::exitForm()
{
    Navigator& nav = navigator();
    nav.hide(kName);
    nav.show(QStringLiteral("OPTMENU"));
}

} // namespace qmv::zoriri
