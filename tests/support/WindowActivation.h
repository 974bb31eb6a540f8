#pragma once
// Which window is active, and the wait for a window to become so, as the
// window system decides: headless at once, on a desktop when the window
// manager has activated it.

#include "platform/ui/Form.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QThread>
#include <QWidget>
#include <QtDebug>

namespace qmv::test {

// Waits until `w`'s window is the program's active one; true when it is. On
// a desktop the window manager activates a window a moment after it is
// asked to, and only then do focus changes inside it reach their controls.
inline bool waitActive(const QWidget* w, int ms = 3000)
{
    QDeadlineTimer deadline(ms);
    while (w && QApplication::activeWindow() != w->window() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    return w && QApplication::activeWindow() == w->window();
}

// True on a desktop's window system (the desktop pass's X servers), where a
// window manager decides which window is active.
inline bool onDesktop()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// The one wait every fixture that runs on the desktop makes before it sends
// a key to a window it showed, or looks at which control there has the
// focus: the window manager activates a window a moment after the program
// asks, and only then does the window's focus reach its controls (their
// focus-in steps run, hasFocus() holds). Headless a window is active as soon
// as it shows, and nothing waits. A window that does not become active in
// time is said in the log; the caller's own checks then fail where the
// keyboard is not where they expect it.
inline bool waitActiveOnDesktop(const QWidget* w, int ms = 5000)
{
    if (!onDesktop() || !w)
        return true;
    if (!waitActive(w, ms)) {
        const QWidget* active = QApplication::activeWindow();
        qWarning().noquote() << "waitActiveOnDesktop:" << w->window()->objectName() << "is not active after" << ms
                             << "ms; the active window:" << (active ? active->objectName() : QStringLiteral("none"));
        return false;
    }
    // What the activation queued (a focus-in step's deferred work) runs too.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    return true;
}

// The window a fixture's last step brought up, for the wait above: a
// fixture whose steps are keys and grid moves (any of which may show a
// window) waits after each step for the window it showed, as long as that
// window is still the one in front; a step that showed nothing waits for
// nothing, so timers and deferred steps run exactly as they did headless.
class LastShownWindow : public QObject {
public:
    explicit LastShownWindow(Navigator& nav) : m_nav(nav)
    {
        connect(&nav, &Navigator::formShown, this, [this](const QString& name) { m_shown = m_nav.form(name); });
    }
    // Waits (on the desktop) for the window shown since the last call, when
    // it is still the navigator's form in front.
    void waitForIt()
    {
        const QPointer<Form> shown = m_shown;
        m_shown = nullptr;
        if (shown && shown->isVisible() && m_nav.current() == shown)
            waitActiveOnDesktop(shown);
    }

private:
    Navigator& m_nav;
    QPointer<Form> m_shown;
};

} // namespace qmv::test
