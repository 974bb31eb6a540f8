#include "platform/ui/Form.h"

#include "platform/ui/Application.h"
#include "platform/ui/FocusMark.h"
#include "platform/ui/ScreenFit.h"

#include <QApplication>
#include <QChildEvent>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHideEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QTimer>

#include <xcb/xcb.h>

#include <stdexcept>

namespace qmv {

// ---------------------------------------------------------------------------
// Key codes

namespace {

// The punctuation keys of the Japanese keyboard the shop uses, by their
// code: what each types plain and with Shift.
struct PunctuationKey {
    int vbKey;
    Qt::Key plain;
    char16_t plainText;
    Qt::Key shifted;
    char16_t shiftedText;
};
constexpr PunctuationKey kPunctuationKeys[] = {
    {186, Qt::Key_Colon, u':', Qt::Key_Asterisk, u'*'}, {187, Qt::Key_Semicolon, u';', Qt::Key_Plus, u'+'},
    {188, Qt::Key_Comma, u',', Qt::Key_Less, u'<'},     {189, Qt::Key_Minus, u'-', Qt::Key_Equal, u'='},
    {190, Qt::Key_Period, u'.', Qt::Key_Greater, u'>'}, {191, Qt::Key_Slash, u'/', Qt::Key_Question, u'?'},
};

} // namespace

int vbKeyCode(const QKeyEvent* e)
{
    const int key = e->key();
    const bool keypad = e->modifiers().testFlag(Qt::KeypadModifier);
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return (keypad ? VbKey::Numpad0 : VbKey::D0) + (key - Qt::Key_0);
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return VbKey::A + (key - Qt::Key_A);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return VbKey::F1 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace: return VbKey::Back;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VbKey::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VbKey::Return;
    case Qt::Key_Shift: return VbKey::Shift;
    case Qt::Key_Control: return VbKey::Control;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return VbKey::Escape;
    case Qt::Key_Space: return VbKey::Space;
    case Qt::Key_PageUp: return VbKey::PageUp;
    case Qt::Key_PageDown: return VbKey::PageDown;
    case Qt::Key_End: return VbKey::End;
    case Qt::Key_Home: return VbKey::Home;
    case Qt::Key_Left: return VbKey::Left;
    case Qt::Key_Up: return VbKey::Up;
    case Qt::Key_Right: return VbKey::Right;
    case Qt::Key_Down: return VbKey::Down;
    case Qt::Key_Insert: return VbKey::Insert;
    case Qt::Key_Delete: return VbKey::Delete;
    default: break;
    }
    if (keypad) {
        switch (key) {
        case Qt::Key_Asterisk: return VbKey::Multiply;
        case Qt::Key_Plus: return VbKey::Add;
        case Qt::Key_Minus: return VbKey::Subtract;
        case Qt::Key_Period: return VbKey::Decimal;
        case Qt::Key_Slash: return VbKey::Divide;
        default: return 0;
        }
    }
    for (const PunctuationKey& p : kPunctuationKeys)
        if (key == p.plain || key == p.shifted)
            return p.vbKey;
    return 0;
}

int vbShift(const QKeyEvent* e)
{
    const Qt::KeyboardModifiers m = e->modifiers();
    return (m.testFlag(Qt::ShiftModifier) ? VbKey::ShiftMask : 0)
         | (m.testFlag(Qt::ControlModifier) ? VbKey::CtrlMask : 0)
         | (m.testFlag(Qt::AltModifier) ? VbKey::AltMask : 0);
}

int digitOfKey(int vbKey)
{
    if (vbKey >= VbKey::D0 && vbKey <= VbKey::D9)
        return vbKey - VbKey::D0;
    if (vbKey >= VbKey::Numpad0 && vbKey <= VbKey::Numpad9)
        return vbKey - VbKey::Numpad0;
    return -1;
}

int keyAscii(const QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Backspace: return 8;
    default: break;
    }
    const QString text = e->text();
    if (text.size() == 1 && text.at(0).unicode() != 0 && text.at(0).unicode() != 127)
        return text.at(0).unicode();
    return 0;
}

namespace {

struct QtKey {
    int key = 0;
    Qt::KeyboardModifiers modifiers;
    QString text;
};

QtKey qtKeyOf(int vbKey, int shift)
{
    QtKey k;
    if (shift & VbKey::ShiftMask) k.modifiers |= Qt::ShiftModifier;
    if (shift & VbKey::CtrlMask) k.modifiers |= Qt::ControlModifier;
    if (shift & VbKey::AltMask) k.modifiers |= Qt::AltModifier;
    const bool plain = !(shift & (VbKey::CtrlMask | VbKey::AltMask));
    if (vbKey >= VbKey::D0 && vbKey <= VbKey::D9) {
        k.key = Qt::Key_0 + (vbKey - VbKey::D0);
        k.text = plain ? QString(QChar('0' + (vbKey - VbKey::D0))) : QString();
    } else if (vbKey >= VbKey::Numpad0 && vbKey <= VbKey::Numpad9) {
        k.key = Qt::Key_0 + (vbKey - VbKey::Numpad0);
        k.modifiers |= Qt::KeypadModifier;
        k.text = plain ? QString(QChar('0' + (vbKey - VbKey::Numpad0))) : QString();
    } else if (vbKey >= VbKey::A && vbKey <= VbKey::Z) {
        k.key = Qt::Key_A + (vbKey - VbKey::A);
        const QChar c('a' + (vbKey - VbKey::A));
        if (plain)
            k.text = (shift & VbKey::ShiftMask) ? QString(c.toUpper()) : QString(c);
    } else if (vbKey >= VbKey::F1 && vbKey <= VbKey::F1 + 23) {
        k.key = Qt::Key_F1 + (vbKey - VbKey::F1);
    } else {
        switch (vbKey) {
        case VbKey::Back: k.key = Qt::Key_Backspace; k.text = QStringLiteral("\b"); break;
        case VbKey::Tab:
            k.key = (shift & VbKey::ShiftMask) ? Qt::Key_Backtab : Qt::Key_Tab;
            k.text = QStringLiteral("\t");
            break;
        case VbKey::Return: k.key = Qt::Key_Return; k.text = QStringLiteral("\r"); break;
        case VbKey::Escape: k.key = Qt::Key_Escape; k.text = QString(QChar(27)); break;
        case VbKey::Space: k.key = Qt::Key_Space; k.text = QStringLiteral(" "); break;
        case VbKey::PageUp: k.key = Qt::Key_PageUp; break;
        case VbKey::PageDown: k.key = Qt::Key_PageDown; break;
        case VbKey::End: k.key = Qt::Key_End; break;
        case VbKey::Home: k.key = Qt::Key_Home; break;
        case VbKey::Left: k.key = Qt::Key_Left; break;
        case VbKey::Up: k.key = Qt::Key_Up; break;
        case VbKey::Right: k.key = Qt::Key_Right; break;
        case VbKey::Down: k.key = Qt::Key_Down; break;
        case VbKey::Insert: k.key = Qt::Key_Insert; break;
        case VbKey::Delete: k.key = Qt::Key_Delete; k.text = QString(QChar(127)); break;
        case VbKey::Shift: k.key = Qt::Key_Shift; break;
        case VbKey::Control: k.key = Qt::Key_Control; break;
        case VbKey::Multiply: k.key = Qt::Key_Asterisk; k.modifiers |= Qt::KeypadModifier; k.text = QStringLiteral("*"); break;
        case VbKey::Add: k.key = Qt::Key_Plus; k.modifiers |= Qt::KeypadModifier; k.text = QStringLiteral("+"); break;
        case VbKey::Subtract: k.key = Qt::Key_Minus; k.modifiers |= Qt::KeypadModifier; k.text = QStringLiteral("-"); break;
        case VbKey::Decimal: k.key = Qt::Key_Period; k.modifiers |= Qt::KeypadModifier; k.text = QStringLiteral("."); break;
        case VbKey::Divide: k.key = Qt::Key_Slash; k.modifiers |= Qt::KeypadModifier; k.text = QStringLiteral("/"); break;
        default:
            k.key = vbKey;
            // A punctuation key types what its key cap carries, as the keyboard does.
            for (const PunctuationKey& p : kPunctuationKeys) {
                if (p.vbKey != vbKey)
                    continue;
                const bool shifted = shift & VbKey::ShiftMask;
                k.key = shifted ? p.shifted : p.plain;
                if (plain)
                    k.text = QString(QChar(shifted ? p.shiftedText : p.plainText));
            }
            break;
        }
    }
    return k;
}

// The key event that types character `ch` (a KeyPress handler may replace the
// character typed).
QKeyEvent keyEventForChar(int ch, Qt::KeyboardModifiers modifiers)
{
    switch (ch) {
    case 8: return QKeyEvent(QEvent::KeyPress, Qt::Key_Backspace, modifiers, QStringLiteral("\b"));
    case 13: return QKeyEvent(QEvent::KeyPress, Qt::Key_Return, modifiers, QStringLiteral("\r"));
    case 27: return QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, modifiers, QString(QChar(27)));
    default: break;
    }
    const QChar c(ch);
    const int key = c.isLetter() && ch < 128 ? c.toUpper().unicode() : ch;
    return QKeyEvent(QEvent::KeyPress, key, modifiers, QString(c));
}

} // namespace

void deliverKey(QWidget* receiver, int vbKey, int shift)
{
    if (!receiver)
        return;
    const QtKey k = qtKeyOf(vbKey, shift);
    QPointer<QWidget> guard(receiver);
    QKeyEvent press(QEvent::KeyPress, k.key, k.modifiers, k.text);
    QCoreApplication::sendEvent(receiver, &press);
    if (!guard)
        return;
    QKeyEvent release(QEvent::KeyRelease, k.key, k.modifiers, k.text);
    QCoreApplication::sendEvent(receiver, &release);
}

void CenterForm(QWidget* w)
{
    if (!w)
        return;
    QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    const QSize size = w->frameGeometry().size();
    w->move(area.x() + (area.width() - size.width()) / 2,
            area.y() + (area.height() - size.height()) / 2);
}

void FillScreen(QWidget* w)
{
    if (!w)
        return;
    if (QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen())
        w->setGeometry(screen->availableGeometry());
    w->setWindowState(w->windowState() | Qt::WindowMaximized);
}

// ---------------------------------------------------------------------------
// Form

Form::Form(Navigator& nav, const QString& formName, QWidget* parent)
    : QWidget(parent), m_nav(nav), m_formName(formName)
{
    setObjectName(formName);
    watchTree(this);
}

Form::~Form() = default;

void Form::setKeyPreview(bool on)
{
    m_keyPreview = on;
    if (on)
        watchTree(this);  // controls built before the form was watched
}

namespace {

// The form a control belongs to: its nearest form ancestor (or itself).
const Form* owningForm(const QObject* o)
{
    for (; o; o = o->parent())
        if (const auto* f = qobject_cast<const Form*>(o))
            return f;
    return nullptr;
}

} // namespace

void Form::watchTree(QObject* root)
{
    if (!root || root->thread() != thread())
        return;
    // A window opened from this form may become its child; it previews its
    // own keys, never this form's.
    if (owningForm(root) != this)
        return;
    root->installEventFilter(this);
    const QList<QObject*> all = root->findChildren<QObject*>();
    for (QObject* o : all)
        if (o->thread() == thread() && owningForm(o) == this)
            o->installEventFilter(this);
}

bool Form::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ChildAdded:
        // Controls made later (grid editors, pop-ups, rebuilt panels) are
        // previewed like the ones made with the form.
        watchTree(static_cast<QChildEvent*>(event)->child());
        break;
    case QEvent::FocusIn:
        // Filters installed later run first (a grid's cell editor gets its
        // delegate's filter after it was made); the preview must come before
        // them, as it comes before the control itself.
        if (watched != this)
            watched->installEventFilter(this);
        break;
    case QEvent::KeyPress:
        if (m_keyPreview && m_redispatching == 0 && watched->isWidgetType())
            return previewKey(static_cast<QWidget*>(watched), static_cast<QKeyEvent*>(event));
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// The preview runs once, at the first widget the key reaches. What the form
// lets through is handed on to that widget under a guard, so the parents it
// propagates to do not preview it a second time.
bool Form::previewKey(QWidget* target, QKeyEvent* event)
{
    QPointer<Form> self(this);
    QPointer<QWidget> guard(target);
    const int code = vbKeyCode(event);
    // A key whose command failed has been answered (the failure was said):
    // it goes no further.
    bool handled = false;
    if (code != 0 && !runReported(m_formName, [&] { handled = Form_KeyDown(code, vbShift(event)); }))
        handled = true;
    if (handled || !self || !guard) {
        event->accept();
        return true;
    }
    const int ascii = keyAscii(event);
    if (ascii != 0) {
        int key = ascii;
        if (!runReported(m_formName, [&] { Form_KeyPress(&key); }))
            key = 0;
        if (!self || !guard || key == 0) {
            event->accept();
            return true;
        }
        if (key != ascii) {
            QKeyEvent replaced = keyEventForChar(key, event->modifiers());
            redispatch(target, &replaced);
            event->accept();
            return true;
        }
    }
    redispatch(target, event);
    event->accept();
    return true;
}

void Form::redispatch(QWidget* target, QKeyEvent* event)
{
    QPointer<Form> self(this);
    ++m_redispatching;
    QApplication::instance()->notify(target, event);
    if (self)
        --m_redispatching;
}

void Form::sendKey(int vbKey, int shift)
{
    QWidget* target = focusWidget();
    if (!target || (target != this && !isAncestorOf(target)))
        target = this;
    deliverKey(target, vbKey, shift);
}

void Form::closeEvent(QCloseEvent* event)
{
    if (m_unloading || m_nav.form(m_formName) != this) {
        QWidget::closeEvent(event);
        return;
    }
    event->ignore();
    if (event->spontaneous()) {
        closeFromWindow();
        return;
    }
    m_nav.unload(m_formName);
}

void Form::closeFromWindow()
{
    // The screens end through their end key (Esc), which runs every step of
    // their end: writing the hand-off, closing the databases, showing the
    // form that comes next. The window's close presses it where the keyboard
    // is, as the user would: through the key preview when it is on, else to
    // the control with the focus (an entry box that takes its own keys while
    // the preview is off ends the form from there). A form whose keys have
    // no end stays open, as it has no close of its own.
    runReported(m_formName, [this] { sendKey(VbKey::Escape); });
}

bool Form::event(QEvent* event)
{
    if (isWindow()) {
        switch (event->type()) {
        case QEvent::Show:
            // Shown again, the window is placed anew: where the user put it
            // the last time is no longer where it stands.
            m_managerHold = ManagerHold::None;
            m_movedByUser = false;
            watchForFrame();
            break;
        case QEvent::WindowActivate:
        case QEvent::Resize:
            queueKeepOnScreen();
            break;
        case QEvent::Move:
            // A window manager that frames a window late (a busy machine)
            // may put it where its title bar is above the screen after the
            // form placed it: it is brought down again. Only the top is
            // looked at here, so a window the user drags part off the screen
            // sideways or down stays where it was put.
            if (isVisible() && frameGeometry().top() < availableArea(this).top())
                queueKeepOnScreen();
            break;
        default:
            break;
        }
    }
    return QWidget::event(event);
}

void Form::queueKeepOnScreen()
{
    if (m_placing || !isVisible())
        return;
    m_placing = true;
    QTimer::singleShot(0, this, [this] {
        m_placing = false;
        if (isVisible())
            keepOnScreen(this);
    });
}

void Form::watchForFrame()
{
    // A window manager frames a window only once it has been mapped, after
    // the form placed it, and says nothing when it has: until the frame (the
    // title bar) is known, the window is looked at every 50 ms, then placed
    // again with it. On a busy machine the window manager may take seconds
    // to get to it, so the looking goes on for up to 20 s: it ends at the
    // first look that finds the frame, and after those 20 s where no frame
    // ever comes (a display without a window manager).
    constexpr int kEveryMs = 50;
    constexpr int kLooks = 20000 / kEveryMs;
    if (!m_frameWatch) {
        m_frameWatch = new QTimer(this);
        m_frameWatch->setInterval(kEveryMs);
        connect(m_frameWatch, &QTimer::timeout, this, [this] {
            const bool framed = frameGeometry() != geometry();
            if (!isVisible() || framed || --m_frameLooks <= 0)
                m_frameWatch->stop();
            if (isVisible() && framed)
                frameKnown();
        });
    }
    m_frameLooks = kLooks;
    m_frameWatch->start();
}

void Form::frameKnown()
{
    keepOnScreen(this);
}

bool Form::nativeEvent(const QByteArray& eventType, void* message, qintptr* result)
{
    if (!isWindow() || eventType != "xcb_generic_event_t")
        return QWidget::nativeEvent(eventType, message, result);
    // A user's move through the window manager takes the keyboard from the
    // window while the window follows the pointer (a focus-out of the
    // grab's kind) and gives it back as the button is let go (a focus-in of
    // the ungrab's), right before it tells the window its new place; a
    // window dropped where it stood is told nothing, and the next key typed
    // comes after any telling.
    const auto* e = static_cast<const xcb_generic_event_t*>(message);
    switch (e->response_type & 0x7f) {
    case XCB_FOCUS_OUT: {
        const auto* f = static_cast<const xcb_focus_out_event_t*>(message);
        m_managerHold = f->mode == XCB_NOTIFY_MODE_GRAB ? ManagerHold::Held : ManagerHold::None;
        break;
    }
    case XCB_FOCUS_IN: {
        const auto* f = static_cast<const xcb_focus_in_event_t*>(message);
        m_managerHold = f->mode == XCB_NOTIFY_MODE_UNGRAB && m_managerHold == ManagerHold::Held ? ManagerHold::LetGo
                                                                                                : ManagerHold::None;
        break;
    }
    case XCB_CONFIGURE_NOTIFY:
        if (m_managerHold != ManagerHold::None)
            m_movedByUser = true;
        if (m_managerHold == ManagerHold::LetGo)
            m_managerHold = ManagerHold::None;
        break;
    case XCB_KEY_PRESS:
        if (m_managerHold == ManagerHold::LetGo)
            m_managerHold = ManagerHold::None;
        break;
    default: break;
    }
    return QWidget::nativeEvent(eventType, message, result);
}

void Form::keyPressEvent(QKeyEvent* event)
{
    // What reaches the form is what its focused control left: a push button
    // that answers Enter itself (a default button) never leaves it here.
    const bool enter = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
                       && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    // The form's focused control, which the key came from.
    auto* button = enter && !event->isAutoRepeat() ? qobject_cast<QPushButton*>(focusWidget()) : nullptr;
    if (button && button->isEnabled() && button->isVisible()) {
        event->accept();
        button->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Form::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // A form that hides itself leaves the navigator's order (and ends a
    // modal show) just as a hide through the navigator does.
    if (!event->spontaneous() && !m_navigatorHiding)
        m_nav.noteHidden(this);
}

// ---------------------------------------------------------------------------
// Navigator

Navigator::Navigator()
{
    // A program ends through its end button or when its last form is
    // unloaded, never because its only visible window was hidden while a box
    // or a sibling program was up.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::setQuitOnLastWindowClosed(false);
    // Every program is worked from the keyboard: its screens show where the
    // focus is.
    installFocusMark();
}

Navigator::~Navigator()
{
    // Forms refer to the navigator; none may outlive it.
    QList<QPointer<Form>> all = m_discarded;
    for (const QPointer<Form>& f : std::as_const(m_forms))
        all.append(f);
    m_forms.clear();
    m_discarded.clear();
    m_modalThen.clear();
    for (const QPointer<Form>& f : all)
        delete f.data();
}

void Navigator::registerForm(const QString& name, Factory factory)
{
    m_factories.insert(name.toUpper(), std::move(factory));
}

bool Navigator::isRegistered(const QString& name) const
{
    return m_factories.contains(name.toUpper());
}

QStringList Navigator::registeredForms() const
{
    QStringList names = m_factories.keys();
    names.sort();
    return names;
}

bool Navigator::isLoaded(const QString& name) const
{
    return form(name) != nullptr;
}

Form* Navigator::form(const QString& name) const
{
    return m_forms.value(name.toUpper()).data();
}

Form* Navigator::load(const QString& name)
{
    const QString key = name.toUpper();
    if (Form* f = form(key))
        return f;
    const auto factory = m_factories.constFind(key);
    if (factory == m_factories.constEnd())
        throw std::logic_error("form not registered: " + name.toStdString());
    Form* f = (*factory)(*this);
    if (!f)
        throw std::logic_error("form factory returned nothing: " + name.toStdString());
    m_forms.insert(key, f);
    QPointer<Form> guard(f);
    try {
        f->Form_Load();
    } catch (...) {
        // A load that failed half-way leaves no form behind: the next show
        // builds it again and runs its whole load.
        if (m_forms.value(key) == guard)
            m_forms.remove(key);
        if (guard) {
            guard->hide();
            guard->deleteLater();
        }
        throw;
    }
    // The load may have unloaded the form again or ended the program.
    if (!guard || m_forms.value(key) != guard)
        return nullptr;
    return f;
}

Form* Navigator::show(const QString& name)
{
    Form* f = load(name);
    if (!f)
        return nullptr;
    const QString key = name.toUpper();
    const bool wasCurrent = current() == f;
    stackOverModal(f);
    // Every window opens wholly on its screen, in type it can show there.
    if (!f->isVisible()) {
        fitCaptions(f);
        fitToScreen(f);
    }
    f->show();
    f->raise();
    // A window that takes no key (a wait window, up only while a step runs)
    // leaves the keyboard where it is: asked to activate it, the window
    // system may do so only once it is gone again, taking the keyboard from
    // the screen in front and leaving it with no window.
    if (!f->testAttribute(Qt::WA_ShowWithoutActivating)) {
        f->activateWindow();
        // A window hidden and shown again at once (the shape window of a
        // continuous correction, line after line) is still the window
        // system's focus window, which then announces no new activation:
        // the keys reach the window, but its controls would never get the
        // focus, so no focus step would run and no control would show the
        // focus. Its activation is renewed here.
        if (f->windowHandle() && QGuiApplication::focusWindow() == f->windowHandle()
            && QApplication::activeWindow() != f)
            QApplication::setActiveWindow(f);
    }
    m_showOrder.removeAll(key);
    m_showOrder.append(key);
    emit formShown(f->formName());
    // A form that already was the current one does not become active again.
    if (!wasCurrent)
        runActivation(f);
    // Its frame is known now, and the activation may have changed its size
    // and its captions.
    if (QPointer<Form> shown = form(key); shown && shown->isVisible()) {
        fitCaptions(shown);
        keepOnScreen(shown);
    }
    return form(key);
}

void Navigator::start(const QString& name)
{
    if (!runReported(name, [&] { show(name); }) && !m_ended)
        endProgram();
}

Form* Navigator::topModal(const Form* except) const
{
    for (auto it = m_showOrder.crbegin(); it != m_showOrder.crend(); ++it) {
        Form* f = form(*it);
        if (f && f != except && f->isVisible() && f->windowModality() != Qt::NonModal)
            return f;
    }
    return nullptr;
}

void Navigator::stackOverModal(Form* f)
{
    const QString key = f->formName().toUpper();
    // A form already on screen (one under the modal form, shown again) stays
    // where it is; only a window being opened joins the modal form.
    if (f->windowModality() == Qt::NonModal && f->isVisible())
        return;
    Form* modal = f->windowModality() == Qt::NonModal ? topModal(f) : nullptr;
    if (!modal) {
        detachFromOpener(f);
        return;
    }
    // A modal form blocks every window but its own: the window it opens
    // becomes one of them, stacked above it and reachable, and goes when
    // the modal form goes.
    m_openedFrom.insert(key, modal->formName().toUpper());
    if (f->parentWidget() != modal) {
        const Qt::WindowFlags flags = f->windowFlags() | Qt::Window;
        f->m_navigatorHiding = true;
        f->setParent(modal, flags);
        f->m_navigatorHiding = false;
    }
}

void Navigator::detachFromOpener(Form* f)
{
    m_openedFrom.remove(f->formName().toUpper());
    if (f->parentWidget() && qobject_cast<Form*>(f->parentWidget())) {
        // Back to a window of its own, so that its opener's unload does not
        // take it along.
        const Qt::WindowFlags flags = f->windowFlags() | Qt::Window;
        f->m_navigatorHiding = true;
        f->setParent(nullptr, flags);
        f->m_navigatorHiding = false;
    }
}

void Navigator::hide(const QString& name)
{
    if (Form* f = form(name)) {
        f->m_navigatorHiding = true;
        f->hide();
        f->m_navigatorHiding = false;
        noteHidden(f);
    }
}

bool Navigator::unload(const QString& name)
{
    const QString key = name.toUpper();
    QPointer<Form> f = m_forms.value(key);
    if (!f)
        return true;
    if (f->m_unloading)
        return true;
    f->m_unloading = true;
    if (!f->Form_QueryUnload()) {
        if (f)
            f->m_unloading = false;
        return false;
    }
    if (f)
        f->Form_Unload();
    if (!f || m_forms.value(key) != f)
        return true;  // the unload handler discarded it already
    m_forms.remove(key);
    const QString formName = f->formName();
    f->m_navigatorHiding = true;
    f->hide();
    f->m_navigatorHiding = false;
    noteHidden(f);
    emit formUnloaded(formName);
    discard(f);
    // "Unload Me" followed by showing the next form is the usual way to move
    // on: the program has ended only if no form is loaded once the handler
    // has returned.
    if (m_forms.isEmpty())
        QTimer::singleShot(0, this, [this] {
            if (m_forms.isEmpty() && !m_ended)
                allClosed();
        });
    return true;
}

void Navigator::discard(Form* f)
{
    if (!f)
        return;
    m_discarded.removeAll(nullptr);
    m_discarded.append(f);
    f->deleteLater();
}

void Navigator::activate(const QString& name)
{
    Form* f = form(name);
    if (!f || !f->isVisible())
        return;
    const QString key = name.toUpper();
    m_showOrder.removeAll(key);
    m_showOrder.append(key);
    runActivation(f);
}

void Navigator::runActivation(Form* f)
{
    ++m_activations;
    // An activation that fails is said; the form stays shown as it got.
    runReported(f->formName(), [f] { f->Form_Activate(); });
}

void Navigator::scheduleReactivation()
{
    // After the handler that closed the form on top: it may go on to show
    // another form (which is then the one activated) or end the program.
    const quint64 serial = m_activations;
    QTimer::singleShot(0, this, [this, serial] {
        if (m_ended || m_activations != serial)
            return;
        if (Form* f = current())
            runActivation(f);
    });
}

void Navigator::showModal(const QString& name, std::function<void()> then)
{
    Form* f = load(name);
    if (!f)
        return;
    const QString key = name.toUpper();
    if (f->windowModality() != Qt::ApplicationModal) {
        // Modality takes effect when the window is shown.
        if (f->isVisible()) {
            f->m_navigatorHiding = true;
            f->hide();
            f->m_navigatorHiding = false;
        }
        f->setWindowModality(Qt::ApplicationModal);
    }
    m_modalThen.insert(key, std::move(then));
    show(name);
}

void Navigator::modalFinished(const QString& name)
{
    std::function<void()> then = m_modalThen.take(name.toUpper());
    if (then)
        then();
}

void Navigator::noteHidden(Form* f)
{
    const QString key = f->formName().toUpper();
    // Only the loaded instance counts (or the one being unloaded); an
    // unloaded copy waiting for deletion is no longer the navigator's.
    if (m_forms.value(key) != f && !f->m_unloading)
        return;
    const bool wasOnTop = !m_showOrder.isEmpty() && m_showOrder.last() == key;
    if (m_showOrder.removeAll(key) > 0)
        emit formHidden(f->formName());
    // Windows this form opened go with it; the one it was opened from gets
    // the keyboard back.
    for (const QString& opened : m_openedFrom.keys(key))
        if (Form* child = form(opened)) {
            hide(opened);
            detachFromOpener(child);
        }
    if (const QString opener = m_openedFrom.value(key); !opener.isEmpty()) {
        Form* owner = form(opener);
        detachFromOpener(f);
        if (owner && owner->isVisible() && !m_ended) {
            owner->activateWindow();
            if (QWidget* w = owner->focusWidget())
                w->setFocus(Qt::ActiveWindowFocusReason);
        }
    }
    bool continued = false;
    if (m_modalThen.contains(key)) {
        f->setWindowModality(Qt::NonModal);
        continued = bool(m_modalThen.value(key));
        modalFinished(key);
    }
    if (wasOnTop && !continued && !m_ended && current())
        scheduleReactivation();
}

Form* Navigator::current() const
{
    for (auto it = m_showOrder.crbegin(); it != m_showOrder.crend(); ++it) {
        Form* f = form(*it);
        if (f && f->isVisible())
            return f;
    }
    return nullptr;
}

void Navigator::endProgram()
{
    m_modalThen.clear();
    m_showOrder.clear();
    const QList<QPointer<Form>> forms = m_forms.values();
    m_forms.clear();
    for (const QPointer<Form>& f : forms) {
        if (!f)
            continue;
        f->m_unloading = true;
        f->hide();
        discard(f);
    }
    allClosed();
}

void Navigator::allClosed()
{
    m_ended = true;
    if (m_onAllClosed) {
        m_onAllClosed();
        return;
    }
    // Before the event loop runs there is nothing to leave; exec() sees ended().
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::quit();
}

int Navigator::exec()
{
    if (m_ended)
        return 0;
    return QApplication::exec();
}

} // namespace qmv
