/*
 * Gives screens built in code their widget factories and routes the events of marked controls to
 * virtual hooks. makeTextBox and makeButton mark what they create through watchControl;
 * eventFilter lets the form's preview go first, ignores unmarked objects and hands the rest to
 * controlEvent, which calls the key, character, focus and click hooks. Exceptions from the hooks
 * are caught in eventFilter, those from button commands by runReported. The base hooks do nothing,
 * so a screen overrides just those it needs.
 */
#include "shared/forms/ControlForm.h"

#include "platform/grid/DataGrid.h"
#include "platform/ui/Application.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/TextBox.h"
#include "shared/CommandFailure.h"

#include <QFont>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace qmv::shared {

namespace {
// Marks the controls whose events reach the form's hooks.
constexpr const char* kControlMark = "qmvProjectControl";
} // namespace

ControlForm::ControlForm(Navigator& nav, const QString& formName) : Form(nav, formName) {}

QString ControlForm::focusedName() const
{
    // The form's own record of its focus child holds also while another
    // window of the program is active.
    QWidget* w = focusWidget();
    // The focus may sit on an inner child of a control, so the walk goes up to the nearest marked
    // ancestor. It stops at the form itself, which leaves the empty name.
    while (w && w != this) {
        if (isControl(w))
            return w->objectName();
        w = w->parentWidget();
    }
    return QString();
}

// False leaves the key unconsumed, so it goes on to the Enter handling and the character hook.
bool ControlForm::controlKeyDown(QWidget*, int, int)
{
    return false;
}

void ControlForm::controlKeyPress(QWidget*, int*) {}
void ControlForm::controlGotFocus(QWidget*) {}
void ControlForm::controlLostFocus(QWidget*) {}
void ControlForm::controlClicked(QWidget*) {}

bool ControlForm::eventFilter(QObject* watched, QEvent* event)
{
    // The base previews the key and hands it on to the control; that second
    // delivery comes back here with the base declining it, and only then do
    // the control's own handlers see it.
    if (Form::eventFilter(watched, event))
        return true;
    if (!isControl(watched))
        return false;
    // A failure below is said and the screen goes on: a database error must
    // not leave through Qt's event loop, which would end the program.
    try {
        return controlEvent(static_cast<QWidget*>(watched), event);
    } catch (const std::exception& e) {
        sayFailure(e);
        // A key whose handler failed counts as consumed, so the control does not act on it as
        // well. Focus and mouse events still go on to the control, which needs them for its own
        // state.
        return event->type() == QEvent::KeyPress;
    }
}

void ControlForm::sayFailure(const std::exception& e)
{
    sayCommandFailure(formName(), e);
}

// A key press passes through up to three stages: controlKeyDown, Enter on a button, then
// controlKeyPress. Each can end it by returning true from here.
bool ControlForm::controlEvent(QWidget* control, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* ke = static_cast<QKeyEvent*>(event);
        // A hook may close the form or delete the control. The guard is then null, and returning
        // true keeps the event from a widget that no longer exists.
        QPointer<QWidget> guard(control);
        const int code = vbKeyCode(ke);
        if (code != 0 && controlKeyDown(control, code, vbShift(ke)))
            return true;
        if (!guard)
            return true;
        // Enter presses the button that has the focus, as on the suite's screens.
        if (code == VbKey::Return) {
            if (auto* button = qobject_cast<QPushButton*>(control)) {
                button->click();
                return true;
            }
        }
        if (!guard)
            return true;
        int ascii = keyAscii(ke);
        if (ascii != 0) {
            // Only zero has an effect on the key. A hook that puts another character in ascii does
            // not change what the control receives, since the original event goes on.
            controlKeyPress(control, &ascii);
            if (!guard || ascii == 0)
                return true;
        }
        return false;
    }
    case QEvent::FocusIn:
        controlGotFocus(control);
        return false;
    case QEvent::FocusOut:
        controlLostFocus(control);
        return false;
    case QEvent::MouseButtonRelease:
        controlClicked(control);
        return false;
    default:
        return false;
    }
}

TextBox* ControlForm::makeTextBox(const QString& name, QWidget* parent, int maxBytes, ImeMode ime, bool digitsOnly)
{
    auto* box = new TextBox(name, parent);
    box->setMaxLengthB(maxBytes);
    box->setDigitsOnly(digitsOnly);
    setImeMode(box, ime);
    watchControl(box);
    return box;
}

QPushButton* ControlForm::makeButton(const QString& name, const QString& caption, QWidget* parent,
                                     std::function<void()> onClick)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // Enter is handled in controlEvent, so Qt's own auto-default behaviour is turned off.
    b->setAutoDefault(false);
    // A mouse click is emitted after eventFilter has returned, outside its try block, so the
    // command needs a guard of its own. An empty onClick is allowed and does nothing.
    connect(b, &QPushButton::clicked, this, [this, onClick = std::move(onClick)] {
        if (onClick)
            runReported(formName(), onClick);
    });
    watchControl(b);
    return b;
}

QLabel* ControlForm::makeLabel(const QString& name, const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}


QFrame* ControlForm::makePanel(const QString& name, QWidget* parent)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameShape(QFrame::Panel);
    return panel;
}

QFrame* ControlForm::makeHeader(const QString& panelName, const QString& labelName, const QString& caption)
{
    QFrame* panel = makePanel(panelName, this);
    auto* layout = new QHBoxLayout(panel);
    QLabel* label = makeLabel(labelName, caption, panel);
    label->setAlignment(Qt::AlignCenter);
    QFont f = label->font();
    f.setPointSizeF(f.pointSizeF() * 1.5);
    f.setBold(true);
    label->setFont(f);
    layout->addWidget(label);
    return panel;
}

void ControlForm::setBackground(const QColor& colour)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, colour);
    setPalette(p);
    setAutoFillBackground(true);
}

// At 96 dpi and a screen scale of 1, 1500 twips give 1500 * 96 / 1440 = 100 pixels. The qMax keeps
// a reported 0 dpi from reducing every size to zero.
int ControlForm::twips(int t) const
{
    // The layouts' twips are of the design screen; a larger screen makes
    // them larger with the type.
    return qRound(double(t) * qMax(1, logicalDpiX()) / 1440.0 * screenScale(this).uniform());
}

void ControlForm::fitWidth(QWidget* box, int bytes, bool digits)
{
    const QFontMetrics fm(box->font());
    // A full-width character counts as two bytes and an odd byte as one half-width letter: 5 bytes
    // are measured as two full-width characters and one "a".
    const QString sample = digits ? QString(bytes, QLatin1Char('0'))
                                  : QString(bytes / 2, QChar(0x3042)) + QString(bytes % 2, QLatin1Char('a'));
    // The frame and inner margins of a line edit take about a character more.
    box->setFixedWidth(fm.horizontalAdvance(sample) + fm.horizontalAdvance(QLatin1Char('0')) + 12);
}

void ControlForm::noPasteMenu(QWidget* box)
{
    box->setContextMenuPolicy(Qt::NoContextMenu);
    box->setAcceptDrops(false);
}

// The first matching entry decides. A listed key counts as handled even when its button is missing
// or disabled, as click() does nothing on a disabled button.
bool ControlForm::clickForKey(int vbKey, std::initializer_list<std::pair<int, const char*>> keys)
{
    for (const auto& [key, button] : keys) {
        if (key != vbKey)
            continue;
        if (auto* b = control<QPushButton>(QString::fromLatin1(button)))
            b->click();
        return true;
    }
    return false;
}

void ControlForm::watchControl(QWidget* control)
{
    control->setProperty(kControlMark, true);
}

// An unmarked object yields an invalid variant, which reads as false; a null pointer is accepted
// too.
bool ControlForm::isControl(const QObject* o)
{
    return o && o->property(kControlMark).toBool();
}

void ControlForm::focusControl(const QString& name)
{
    if (QWidget* w = control(name))
        w->setFocus(Qt::OtherFocusReason);
}

void ControlForm::fillScreen()
{
    // Qt hides a visible window when its flags change, so this belongs before the form is shown.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    FillScreen(this);
}

void ControlForm::digitsOnly(int* ascii)
{
    // Control codes other than 22 pass, so Backspace (8) and Enter (13) keep working, as does 127.
    // "5" stays, while "-" becomes 0.
    if (*ascii == 22 || (*ascii >= 32 && *ascii != 127 && (*ascii < '0' || *ascii > '9')))
        *ascii = 0;
}

bool ControlForm::isPasteKey(int vbKey, int shift)
{
    // Letter key codes are consecutive, so the offset from A gives V. Insert counts with Shift,
    // Ctrl or Alt held, but not alone.
    return (vbKey == VbKey::A + ('V' - 'A') && (shift & VbKey::CtrlMask))
        || (vbKey == VbKey::Insert && (shift & (VbKey::ShiftMask | VbKey::CtrlMask | VbKey::AltMask)));
}

void ControlForm::setColumns(DataGrid* grid, std::initializer_list<ColumnSpec> columns)
{
    grid->clearColumns();
    // Columns are added in the order of the list, which therefore fixes their index in the grid.
    for (const ColumnSpec& spec : columns) {
        GridColumn& c = grid->addColumn();
        c.setCaption(QString::fromUtf8(spec.caption));
        c.setDataField(QString::fromUtf8(spec.field));
        if (spec.width > 0)
            c.setWidth(spec.width);
    }
}

void ControlForm::setListFont(DataGrid* grid, int points)
{
    QFont f(QStringLiteral("MS ゴシック"), points);
    grid->setCellFont(f);
    f.setBold(true);
    grid->setHeadFont(f);
    grid->setRowHeight(0);
}

} // namespace qmv::shared
