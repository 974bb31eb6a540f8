#pragma once
// Keys typed through the window system, as the user types them: the X
// server's keyboard focus decides which window gets each key (the XTEST
// extension). The tests of the desktop pass run under an X server of their
// own with a window manager; what they check is which window has the
// keyboard, so they never hand a key to a chosen widget.

#include "support/WindowKeys.h"

#include <QPoint>
#include <QString>

#include <optional>

class QWidget;
struct _XDisplay;  // Xlib's Display, without the X headers' macros

namespace qmv::test {

// A connection of the caller's own to the X server the desktop pass handed
// this test program, once the test main has checked that server's mark;
// nullptr on any other display or platform. Every connection a desktop test
// makes to an X server goes through here, so none reaches a user's session.
// The caller closes it (XCloseDisplay).
_XDisplay* openMarkedDisplay();

// True when the program runs on an X server that takes typed keys.
bool systemKeysAvailable();

// Types a key (press and release, Shift, Ctrl or Alt held as the VB shift
// bits ask) and waits until the program has handled it and what it queued
// has run. Before the key goes, a window of the program has the keyboard
// (a window just closed hands it on through the window manager). The key
// has arrived when the program's window got the key itself (not only a
// held Shift or Alt); Alt+F4, which the window manager takes, has arrived
// when the window manager's close came to the program's window. False when
// it never came: the keyboard was elsewhere (another client, or no window).
bool typeKey(int vbKey, int shift = 0);
// Types each character of `text` (digits, letters, '-', '.', '/', ' ').
bool typeText(const QString& text);
// Clicks the middle of `control` with the pointer's first button, through
// the X server as the user's mouse does (for the buttons no key presses);
// false when the click reached no window of this program.
bool clickControl(const QWidget* control);
// The same at a point of `w` (its own coordinates): a cell of a list.
bool clickAt(const QWidget* w, const QPoint& at);

// Drags the window `w` by the middle of its title bar with the pointer's
// first button through the X server, as the user's mouse does: pressed,
// moved `by` in a few steps and let go, the window manager moving the window
// with the pointer. False when there is no X server or the window has no
// title bar.
bool dragByTheTitleBar(const QWidget* w, const QPoint& by);
// Asks the window manager, as another program on the X server may, to move
// the window `w` so that its client area's top left stands at `to` on the
// screen; the window manager moves it with no keys or buttons of the user's.
bool askTheWindowManagerToMove(const QWidget* w, const QPoint& to);
// The top left of the window `w`'s client area on the screen as the X
// server has it now, whatever the program last asked for; none when there
// is no X server.
std::optional<QPoint> serverPlaceOf(const QWidget* w);

// The window that has the keyboard and the control in it that gets typed
// keys, as the window system left them (nullptr when none).
QWidget* keyboardWindow();
QWidget* keyboardWidget();
// "FORM/control" of the keyboard widget, for failure messages.
QString keyboardName();

} // namespace qmv::test
