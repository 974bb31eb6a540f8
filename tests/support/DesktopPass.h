#pragma once
// Whether a test program may run on the X server it was given. The desktop
// tests type keys through the X server and close windows through its window
// manager, so they run only on a server scripts/test-desktop.sh started for
// them: the script writes a token into a file per display it started and
// hands the tests the folder and the token. A test run anywhere else (plain
// ctest on a developer's own desktop, a test program started by hand) skips
// every test with a line saying how to run the pass, and never opens the
// display; where the pass is required (CI), that skip is a failure.

#include <QString>

namespace qmv::test {

struct DesktopPassCheck {
    bool asked = false;    // the run asked for the desktop (Qt's X11 platform, or a desktop-only program)
    bool marked = false;   // the display it was given is one the desktop script started
    QString display;       // the display to use (":N"), when marked
    QString why;           // why not, when asked and not marked
};

// Reads what the run asked for and what the desktop script handed it.
// `desktopOnly`: the program holds only desktop tests.
DesktopPassCheck checkDesktopPass(bool desktopOnly);

// True when the desktop pass must run here (the script's environment switch,
// which CI sets): a desktop test that cannot run fails instead of skipping.
bool desktopPassRequired();

// Set by the test main once it has checked the display; the typed keys go
// to no X server before that, and every X connection a test makes goes to
// the display checked here (":N"), never to one DISPLAY names.
void setDesktopPassChecked(bool marked);
void setDesktopPassChecked(bool marked, const QString& display);
bool desktopPassChecked();
// The display the test main checked as one of the desktop pass's ("" when
// none was).
QString desktopPassDisplay();

// The line a skipped desktop test says.
QString desktopPassHint();

} // namespace qmv::test
