#pragma once
// A key as the window system delivers it: to the window that has the
// keyboard (QGuiApplication::focusWindow) and in it to its focused control,
// never to a widget the test picks. On the offscreen platform the window
// shown or activated last has the keyboard; the desktop pass types keys
// through a real X server instead (tests/desktop/SystemKeys.h).

#include "platform/ui/Form.h"
#include "support/WindowActivation.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTest>
#include <QWindow>

namespace qmv::test {

// False when no window has the keyboard (the key would be lost). On a
// desktop a window that closed hands the keyboard on through the window
// manager, a moment later on a loaded machine: the key waits till a shown
// window has it.
inline bool keyToFocusWindow(int vbKey, int shift = 0)
{
    if (onDesktop())
        waitUntil([] {
            const QWindow* focus = QGuiApplication::focusWindow();
            return focus && focus->isVisible();
        });
    QWindow* w = QGuiApplication::focusWindow();
    if (!w)
        return false;
    // The Qt key and text the form's own delivery would make.
    struct Capture : QObject {
        int key = 0;
        Qt::KeyboardModifiers mods;
        QString text;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::KeyPress && key == 0) {
                auto* k = static_cast<QKeyEvent*>(e);
                key = k->key();
                mods = k->modifiers();
                text = k->text();
                return true;
            }
            return e->type() == QEvent::KeyRelease;
        }
    } capture;
    QWidget probe;
    probe.installEventFilter(&capture);
    deliverKey(&probe, vbKey, shift);
    if (capture.key == 0)
        return false;
    // The press may close its window (Esc ends an entry, Enter answers a
    // box): the window is deleted while the press is delivered. The release
    // then goes where the window system sends it, to the window that has
    // the keyboard now, and to none when no window has it.
    const QPointer<QWindow> pressed = w;
    QTest::sendKeyEvent(QTest::Press, w, Qt::Key(capture.key), capture.text, capture.mods);
    if (QWindow* released = pressed ? pressed.data() : QGuiApplication::focusWindow())
        QTest::sendKeyEvent(QTest::Release, released, Qt::Key(capture.key), capture.text, capture.mods);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    return true;
}

// A key for the navigator's form in front, as the window system delivers
// it: once that form's window has the keyboard (a window just shown is
// activated when the window system gets to it), to the window and the
// control that have it. False when no window has the keyboard.
inline bool keyToFrontWindow(const Navigator& nav, int vbKey, int shift = 0)
{
    const QPointer<Form> front = nav.current();
    waitUntil([&front] {
        return !front || !front->isVisible()
               || (front->windowHandle() && QGuiApplication::focusWindow() == front->windowHandle());
    });
    return keyToFocusWindow(vbKey, shift);
}

// The digits of `digits` typed so, one key each.
inline bool digitsToFrontWindow(const Navigator& nav, const QString& digits)
{
    for (const QChar c : digits)
        if (!c.isDigit() || !keyToFrontWindow(nav, VbKey::D0 + c.digitValue()))
            return false;
    return true;
}

// The close the window system delivers when the user closes a window (its
// title bar's button, Alt+F4 through the window manager): an event of the
// window's own, which hands it on to the form as a close the program did
// not make.
inline void closeThroughWindowSystem(QWidget* w)
{
    QCloseEvent e;
    QSpontaneKeyEvent::setSpontaneous(&e);
    QObject* target = w->windowHandle() ? static_cast<QObject*>(w->windowHandle()) : static_cast<QObject*>(w);
    QCoreApplication::instance()->notify(target, &e);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// The form whose window has the keyboard, by name ("" when none).
inline QString focusWindowForm()
{
    QWidget* w = QApplication::activeWindow();
    return w ? w->objectName() : QString();
}

} // namespace qmv::test
