#include "SystemKeys.h"

#include "platform/ui/Form.h"
#include "support/DesktopPass.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEvent>
#include <QKeyEvent>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

namespace qmv::test {

namespace {

// The X side, below the Qt code (the X headers' macros clash with Qt's
// names): the keys go to the server on a connection of our own, and the
// server hands them to the window with the keyboard focus, as typed keys.
bool xOpen();
int xCodeOf(const char* keySym);  // the key's X key code, 0 when the server has none
void xKey(int code, bool press);
void xClick(int x, int y);
void xButton(bool press);
void xPointerTo(int x, int y);
quint32 xAtom(const char* name);
void xMove(quint64 window, int x, int y);
std::optional<QPoint> xPlace(quint64 window);
void xSync();
// The X id of the window the X server gives typed keys to (0 for none).
quint64 xFocus();

// Lets the window system's answers (maps, focus changes) to what went to the
// X server arrive and be handled for `ms` milliseconds: only the start of a
// wait for what the next step needs, never a wait of its own.
void settleWindows(int ms);

// True when the X server gives typed keys to one of this program's windows.
bool keysComeToTheProgram()
{
    const quint64 focus = xFocus();
    if (focus == 0)
        return false;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowHandle() && w->windowHandle()->winId() == focus)
            return true;
    return false;
}

// The X key name of a VB key code, nullptr when it has none here.
const char* keySymOf(int vbKey)
{
    using namespace VbKey;
    static const char* const digits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    static const char* const pad[] = {"KP_0", "KP_1", "KP_2", "KP_3", "KP_4", "KP_5", "KP_6", "KP_7", "KP_8", "KP_9"};
    static const char* const letters[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
                                          "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z"};
    static const char* const fkeys[] = {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"};
    if (vbKey >= D0 && vbKey <= D9)
        return digits[vbKey - D0];
    if (vbKey >= Numpad0 && vbKey <= Numpad9)
        return pad[vbKey - Numpad0];
    if (vbKey >= A && vbKey <= Z)
        return letters[vbKey - A];
    if (vbKey >= F1 && vbKey <= F12)
        return fkeys[vbKey - F1];
    switch (vbKey) {
    case Back: return "BackSpace";
    case Tab: return "Tab";
    case Return: return "Return";
    case Escape: return "Escape";
    case Space: return "space";
    case PageUp: return "Prior";
    case PageDown: return "Next";
    case End: return "End";
    case Home: return "Home";
    case Left: return "Left";
    case Up: return "Up";
    case Right: return "Right";
    case Down: return "Down";
    case Insert: return "Insert";
    case Delete: return "Delete";
    case Multiply: return "KP_Multiply";
    case Add: return "KP_Add";
    case Subtract: return "KP_Subtract";
    case Decimal: return "KP_Decimal";
    case Divide: return "KP_Divide";
    case 189: return "minus";
    case 190: return "period";
    case 191: return "slash";
    default: return nullptr;
    }
}

// Watches for what went to the X server coming in to one of this program's
// windows from the window system (what the program sends itself is not
// spontaneous): the press of one key by its X key code, a press of the
// pointer's button, or a close from the window manager.
class ArrivalWatch : public QObject {
public:
    ArrivalWatch(QEvent::Type type, int keyCode = 0) : m_type(type), m_keyCode(keyCode)
    {
        qApp->installEventFilter(this);
    }
    ~ArrivalWatch() override { qApp->removeEventFilter(this); }
    bool arrived = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == m_type && event->spontaneous() && watched->isWindowType()
            && (m_keyCode == 0 || int(static_cast<QKeyEvent*>(event)->nativeScanCode()) == m_keyCode))
            arrived = true;
        return false;
    }

private:
    QEvent::Type m_type;
    int m_keyCode;
};

// True when the program sees the keyboard where the X server has it: a
// window the server gives typed keys to is the program's active one. A step
// that hides one window and activates another is through only once the
// window manager has moved the keyboard and the program has been told.
bool windowsAgree()
{
    const QWidget* active = QApplication::activeWindow();
    return active && active->windowHandle() && keysComeToTheProgram() && active->windowHandle()->winId() == xFocus();
}

bool anyWindowShown()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            return true;
    return false;
}

// Waits until `watch` has seen what went to the X server, then lets what it
// queued run, and, while the program has a window up, until the program
// and the X server agree on where the keyboard is (a step that left it in
// no window of the program is the test's to find: this wait only ends at
// its bound then); false when what went never came.
bool arrivedAt(const ArrivalWatch& watch)
{
    const bool arrived = waitUntil([&watch] { return watch.arrived; });
    settleWindows(arrived ? 60 : 0);
    if (arrived)
        waitUntil([] { return !anyWindowShown() || windowsAgree(); });
    return arrived;
}

// Before a key goes: what an earlier step queued (a window shown, a focus
// handed on) has run, and a window of the program has the keyboard. A
// window that closed hands the keyboard on through the window manager, and
// until the window below has it a typed key would go to no window at all.
void readyForAKey()
{
    settleWindows(30);
    waitUntil([] { return QGuiApplication::focusWindow() != nullptr && keysComeToTheProgram(); });
}

void settleWindows(int ms)
{
    if (xOpen())
        xSync();
    QElapsedTimer t;
    t.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    } while (t.elapsed() < ms);
}

} // namespace

bool systemKeysAvailable()
{
    return xOpen();
}

bool typeKey(int vbKey, int shift)
{
    const char* sym = keySymOf(vbKey);
    const int code = sym && xOpen() ? xCodeOf(sym) : 0;
    if (code == 0)
        return false;
    QList<int> held;
    if (shift & VbKey::ShiftMask)
        held << xCodeOf("Shift_L");
    if (shift & VbKey::CtrlMask)
        held << xCodeOf("Control_L");
    if (shift & VbKey::AltMask)
        held << xCodeOf("Alt_L");
    readyForAKey();
    // Alt+F4 is the window manager's close: the window manager takes the
    // key and sends the window its close instead.
    const bool managersClose = vbKey == VbKey::F4 && shift == VbKey::AltMask;
    ArrivalWatch watch(managersClose ? QEvent::Close : QEvent::KeyPress, managersClose ? 0 : code);
    for (int m : held)
        xKey(m, true);
    xKey(code, true);
    xKey(code, false);
    for (auto it = held.crbegin(); it != held.crend(); ++it)
        xKey(*it, false);
    xSync();
    // The key is this program's once it has come in to one of its windows; a
    // key that went elsewhere never comes. What its handler queued (deferred
    // steps, shows and hides) runs after.
    return arrivedAt(watch);
}

bool clickControl(const QWidget* control)
{
    return control && clickAt(control, control->rect().center());
}

bool clickAt(const QWidget* w, const QPoint& at)
{
    if (!xOpen() || !w || !w->isVisible())
        return false;
    settleWindows(30);
    const QPoint global = w->mapToGlobal(at);
    ArrivalWatch watch(QEvent::MouseButtonPress);
    xClick(global.x(), global.y());
    xSync();
    return arrivedAt(watch);
}

namespace {

// What the window manager does with the window `w` as the pointer drags
// it: it takes the press (and hands the pressed window the keyboard with
// its take-focus message), then takes the keyboard from the window for the
// move (the X server's focus-out of a grab).
class ManagerWatch : public QAbstractNativeEventFilter {
public:
    explicit ManagerWatch(const QWidget* w)
        : m_window(w->windowHandle() ? w->windowHandle()->winId() : 0), m_takeFocus(xAtom("WM_TAKE_FOCUS"))
    {
        qApp->installNativeEventFilter(this);
    }
    ~ManagerWatch() override { qApp->removeNativeEventFilter(this); }
    bool pressTaken = false;
    bool keyboardTaken = false;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* e = static_cast<const xcb_generic_event_t*>(message);
        switch (e->response_type & 0x7f) {
        case XCB_CLIENT_MESSAGE: {
            const auto* c = static_cast<const xcb_client_message_event_t*>(message);
            if (c->window == m_window && c->format == 32 && c->data.data32[0] == m_takeFocus)
                pressTaken = true;
            break;
        }
        case XCB_FOCUS_OUT: {
            const auto* f = static_cast<const xcb_focus_out_event_t*>(message);
            if (f->event == m_window && f->mode == XCB_NOTIFY_MODE_GRAB)
                keyboardTaken = true;
            break;
        }
        default: break;
        }
        return false;
    }

private:
    WId m_window;
    quint32 m_takeFocus;
};

} // namespace

bool dragByTheTitleBar(const QWidget* w, const QPoint& by)
{
    if (!xOpen() || !w || !w->isVisible())
        return false;
    settleWindows(30);
    const QRect frame = w->frameGeometry();
    const int titleBar = w->geometry().top() - frame.top();
    if (titleBar <= 0)
        return false;
    const std::optional<QPoint> start = serverPlaceOf(w);
    if (!start)
        return false;
    // Pressed, then moved in steps, as a hand moves the mouse: the window
    // manager begins the move at the first step past its threshold with the
    // button held, taking the keyboard from the window, and moves the
    // window with the pointer from then on. Each step goes once the one
    // before has taken effect: a motion the window manager gets before it
    // has taken the press, or before its move has begun, is lost to it.
    constexpr int kSteps = 4;
    const QPoint grip(frame.center().x(), frame.top() + titleBar / 2);
    ManagerWatch manager(w);
    xPointerTo(grip.x(), grip.y());
    xButton(true);
    xSync();
    bool followed = waitUntil([&manager] { return manager.pressTaken; });
    for (int i = 1; i <= kSteps && followed; ++i) {
        const QPoint step(by.x() * i / kSteps, by.y() * i / kSteps);
        xPointerTo(grip.x() + step.x(), grip.y() + step.y());
        xSync();
        followed = i == 1 ? waitUntil([&manager] { return manager.keyboardTaken; })
                          : waitUntil([w, at = *start + step] { return serverPlaceOf(w) == at; });
    }
    xButton(false);
    xSync();
    return followed;
}

bool askTheWindowManagerToMove(const QWidget* w, const QPoint& to)
{
    if (!xOpen() || !w || !w->isVisible() || !w->windowHandle())
        return false;
    xMove(w->windowHandle()->winId(), to.x(), to.y());
    xSync();
    return true;
}

std::optional<QPoint> serverPlaceOf(const QWidget* w)
{
    if (!xOpen() || !w || !w->windowHandle())
        return std::nullopt;
    return xPlace(w->windowHandle()->winId());
}

bool typeText(const QString& text)
{
    for (QChar c : text) {
        int key = 0;
        const ushort u = c.toLower().unicode();
        if (u >= '0' && u <= '9') key = VbKey::D0 + (u - '0');
        else if (u >= 'a' && u <= 'z') key = VbKey::A + (u - 'a');
        else if (u == ' ') key = VbKey::Space;
        else if (u == '-') key = 189;
        else if (u == '.') key = 190;
        else if (u == '/') key = 191;
        if (key == 0 || !typeKey(key, c.isUpper() ? VbKey::ShiftMask : 0))
            return false;
    }
    return true;
}

QWidget* keyboardWindow()
{
    return QApplication::activeWindow();
}

QWidget* keyboardWidget()
{
    return QApplication::focusWidget();
}

QString keyboardName()
{
    QWidget* win = keyboardWindow();
    QWidget* w = keyboardWidget();
    QString control = QStringLiteral("<no control>");
    if (w)
        control = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    QString name = (win ? win->objectName() : QStringLiteral("<no window>")) + QLatin1Char('/') + control;
    // Where the program and the X server disagree, the typed keys go by the
    // server.
    if (xOpen() && !keysComeToTheProgram())
        name += QStringLiteral(" (but the X server gives typed keys to none of the program's windows)");
    return name;
}

// ---------------------------------------------------------------------------
// The X side

} // namespace qmv::test

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace qmv::test {
namespace {

Display* keysDisplay()
{
    static Display* d = [] {
        Display* opened = openMarkedDisplay();
        int event = 0, error = 0, major = 0, minor = 0;
        if (opened && !XTestQueryExtension(opened, &event, &error, &major, &minor)) {
            XCloseDisplay(opened);
            opened = nullptr;
        }
        return opened;
    }();
    return d;
}

bool xOpen()
{
    return keysDisplay() != nullptr;
}

int xCodeOf(const char* keySym)
{
    const KeySym sym = XStringToKeysym(keySym);
    return sym == NoSymbol ? 0 : int(XKeysymToKeycode(keysDisplay(), sym));
}

void xKey(int code, bool press)
{
    if (code)
        XTestFakeKeyEvent(keysDisplay(), unsigned(code), press ? True : False, CurrentTime);
}

void xClick(int x, int y)
{
    XTestFakeMotionEvent(keysDisplay(), -1, x, y, CurrentTime);
    XTestFakeButtonEvent(keysDisplay(), 1, True, CurrentTime);
    XTestFakeButtonEvent(keysDisplay(), 1, False, CurrentTime);
}

void xButton(bool press)
{
    XTestFakeButtonEvent(keysDisplay(), 1, press ? True : False, CurrentTime);
}

void xPointerTo(int x, int y)
{
    XTestFakeMotionEvent(keysDisplay(), -1, x, y, CurrentTime);
}

quint32 xAtom(const char* name)
{
    return quint32(XInternAtom(keysDisplay(), name, False));
}

void xMove(quint64 window, int x, int y)
{
    XMoveWindow(keysDisplay(), Window(window), x, y);
}

std::optional<QPoint> xPlace(quint64 window)
{
    int x = 0, y = 0;
    Window child = None;
    if (!XTranslateCoordinates(keysDisplay(), Window(window), DefaultRootWindow(keysDisplay()), 0, 0, &x, &y, &child))
        return std::nullopt;
    return QPoint(x, y);
}

void xSync()
{
    XSync(keysDisplay(), False);
}

quint64 xFocus()
{
    Window focus = None;
    int revert = 0;
    XGetInputFocus(keysDisplay(), &focus, &revert);
    return focus == None || focus == PointerRoot ? 0 : quint64(focus);
}

} // namespace

_XDisplay* openMarkedDisplay()
{
    // Only an X server the desktop script started and marked for the tests,
    // by the name the test main checked, never a user's own session.
    if (!desktopPassChecked() || QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    const QByteArray name = desktopPassDisplay().toLocal8Bit();
    return name.isEmpty() ? nullptr : XOpenDisplay(name.constData());
}

} // namespace qmv::test
