#include "SystemKeys.h"

#include "platform/ui/Form.h"
#include "support/DesktopPass.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEvent>
#include <QKeyEvent>
#include <QThread>
#include <QWidget>

namespace qmv::test {

namespace {

// The X side, below the Qt code (the X headers' macros clash with Qt's
// names): the keys go to the server on a connection of our own, and the
// server hands them to the window with the keyboard focus, as typed keys.
bool xOpen();
bool xKnows(const char* keySym);
void xKey(const char* keySym, bool press);
void xClick(int x, int y);
void xSync();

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

// Counts the typed keys (or the clicks) the window system delivered to this
// program's windows (a key the program sends itself is not spontaneous).
class KeyWatch : public QObject {
public:
    explicit KeyWatch(QEvent::Type type = QEvent::KeyPress) : m_type(type) { qApp->installEventFilter(this); }
    ~KeyWatch() override { qApp->removeEventFilter(this); }
    int presses = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == m_type && event->spontaneous() && watched->isWindowType())
            ++presses;
        return false;
    }

private:
    QEvent::Type m_type;
};

// Waits until `watch` has seen what went to the X server, then lets what it
// queued run; false when it never came.
bool arrivedAt(const KeyWatch& watch)
{
    QDeadlineTimer deadline(1500);
    while (watch.presses == 0 && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (watch.presses == 0)
            QThread::msleep(2);
    }
    const bool arrived = watch.presses > 0;
    settleWindows(arrived ? 60 : 0);
    return arrived;
}

void runEventsFor(int ms)
{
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
    if (!xOpen() || !sym || !xKnows(sym))
        return false;
    // What an earlier step queued (a window shown, a focus handed on) is
    // settled before the key goes.
    settleWindows(30);
    KeyWatch watch;
    QList<const char*> held;
    if (shift & VbKey::ShiftMask)
        held << "Shift_L";
    if (shift & VbKey::CtrlMask)
        held << "Control_L";
    if (shift & VbKey::AltMask)
        held << "Alt_L";
    for (const char* m : held)
        xKey(m, true);
    xKey(sym, true);
    xKey(sym, false);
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
    if (!xOpen() || !control || !control->isVisible())
        return false;
    settleWindows(30);
    const QPoint at = control->mapToGlobal(control->rect().center());
    KeyWatch watch(QEvent::MouseButtonPress);
    xClick(at.x(), at.y());
    xSync();
    return arrivedAt(watch);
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

void settleWindows(int ms)
{
    if (xOpen())
        xSync();
    runEventsFor(ms);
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
    return (win ? win->objectName() : QStringLiteral("<no window>")) + QLatin1Char('/') + control;
}

// ---------------------------------------------------------------------------
// The X side

} // namespace qmv::test

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace qmv::test {
namespace {

Display* display()
{
    static Display* d = [] {
        // Keys go only to an X server the desktop script started for the
        // tests, never to a user's own session.
        if (!desktopPassChecked() || QGuiApplication::platformName() != QLatin1String("xcb"))
            return static_cast<Display*>(nullptr);
        Display* opened = XOpenDisplay(nullptr);
        int event = 0, error = 0, major = 0, minor = 0;
        if (opened && !XTestQueryExtension(opened, &event, &error, &major, &minor)) {
            XCloseDisplay(opened);
            opened = nullptr;
        }
        return opened;
    }();
    return d;
}

KeyCode codeOf(const char* keySym)
{
    const KeySym sym = XStringToKeysym(keySym);
    return sym == NoSymbol ? KeyCode(0) : XKeysymToKeycode(display(), sym);
}

bool xOpen()
{
    return display() != nullptr;
}

bool xKnows(const char* keySym)
{
    return codeOf(keySym) != 0;
}

void xKey(const char* keySym, bool press)
{
    if (const KeyCode code = codeOf(keySym))
        XTestFakeKeyEvent(display(), code, press ? True : False, CurrentTime);
}

void xClick(int x, int y)
{
    XTestFakeMotionEvent(display(), -1, x, y, CurrentTime);
    XTestFakeButtonEvent(display(), 1, True, CurrentTime);
    XTestFakeButtonEvent(display(), 1, False, CurrentTime);
}

void xSync()
{
    XSync(display(), False);
}

} // namespace
} // namespace qmv::test
