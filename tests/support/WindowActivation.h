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

#include <functional>

namespace qmv::test {

// How long a wait for the window system goes on before it gives up. A wait
// ends as soon as what it waits for holds, so this bound is no time a step
// must take: it only keeps a test whose window never comes from hanging,
// and is long enough for a machine loaded with other builds, where the X
// server and the window manager wait for a processor too.
inline constexpr int kWindowPatienceMs = 30000;

// Lets the program's events run until `done()` holds or `ms` have passed;
// true when it holds.
template <class Done>
bool waitUntil(Done done, int ms = kWindowPatienceMs)
{
    QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (!done())
            QThread::msleep(2);
    }
    return done();
}

// Waits until `w`'s window is the program's active one; true when it is. On
// a desktop the window manager activates a window a moment after it is
// asked to, and only then do focus changes inside it reach their controls.
inline bool waitActive(const QWidget* w, int ms = kWindowPatienceMs)
{
    return w && waitUntil([w] { return QApplication::activeWindow() == w->window(); }, ms);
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
// `stillWanted` (when given) ends the wait early once the window is no
// longer the one that should get the keyboard (another came in front).
inline bool waitActiveOnDesktop(const QWidget* w, int ms = kWindowPatienceMs,
                                const std::function<bool()>& stillWanted = {})
{
    // A window that takes no key (the wait window) is shown without being
    // activated: the keyboard stays with the window in front of it.
    if (!onDesktop() || !w || w->window()->testAttribute(Qt::WA_ShowWithoutActivating))
        return true;
    const QPointer<const QWidget> window = w->window();
    const QString name = window->objectName();
    const bool active = waitUntil(
        [&] {
            return !window || QApplication::activeWindow() == window || !window->isVisible()
                   || (stillWanted && !stillWanted());
        },
        ms);
    if (!active || !window || QApplication::activeWindow() != window) {
        const QWidget* now = QApplication::activeWindow();
        const QWidget* focused = QApplication::focusWidget();
        const bool covered = window && window->isVisible() && active;
        qWarning().noquote() << "waitActiveOnDesktop:" << name
                             << (covered ? "stopped waiting, another window came in front;"
                                 : !window || !window->isVisible() ? "went before it was active;"
                                 : QStringLiteral("is not active after %1 ms;").arg(ms))
                             << "the active window:" << (now ? now->objectName() : QStringLiteral("none"))
                             << "the focused control:" << (focused ? focused->objectName() : QStringLiteral("none"));
        return false;
    }
    // What the activation queued (a focus-in step's deferred work) runs too.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    return true;
}

// A window a form opened gone (a pop-up, the shape window), the window
// manager gives the form its activation back; the offscreen platform leaves
// it with the window that went, which a key would then reach. The
// activation asked for arrives when the window system gets to it (on a
// desktop a loaded window manager may take a while): the wait ends once a
// shown window is active (the form, or one its settled step brought up), so
// the next key finds the keyboard there.
inline void activationBackTo(QWidget* form, const std::function<void()>& settle)
{
    QWidget* active = QApplication::activeWindow();
    if (form && form->isVisible() && (!active || !active->isVisible())) {
        form->activateWindow();
        settle();
        const QPointer<QWidget> asked = form;
        waitUntil([&asked] {
            const QWidget* now = QApplication::activeWindow();
            return !asked || !asked->isVisible() || (now && now->isVisible());
        });
    }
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
            waitActiveOnDesktop(shown, kWindowPatienceMs, [this, shown] { return m_nav.current() == shown; });
    }

private:
    Navigator& m_nav;
    QPointer<Form> m_shown;
};

} // namespace qmv::test
