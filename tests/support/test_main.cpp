#include "platform/ui/Application.h"
#include "platform/ui/MessageService.h"
#include "support/DesktopPass.h"

#include <gtest/gtest.h>

#include <cstdio>

int main(int argc, char** argv)
{
#ifdef QMV_DESKTOP_ONLY
    const bool desktopOnly = true;
#else
    const bool desktopOnly = false;
#endif
    // In the desktop pass ctest hands each test an X server of its own (a
    // resource "displays", whose id is the display number), which the
    // desktop script marked as its own. Any other display may be a user's
    // own session: the program then runs offscreen and its tests skip.
    const qmv::test::DesktopPassCheck desktop = qmv::test::checkDesktopPass(desktopOnly);
    if (desktop.asked && desktop.marked) {
        qputenv("QT_QPA_PLATFORM", "xcb");
        qputenv("DISPLAY", desktop.display.toLocal8Bit());
    } else if (desktop.asked || qgetenv("QT_QPA_PLATFORM").isEmpty()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    qmv::test::setDesktopPassChecked(desktop.asked && desktop.marked, desktop.display);
    qmv::Application app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // Asked for the desktop on a display the desktop script did not start:
    // no test runs (a listing for ctest still does). The line is the one
    // ctest takes for a skip; where the pass is required, it fails instead.
    if (desktop.asked && !desktop.marked && !GTEST_FLAG_GET(list_tests)) {
        const QString why = desktop.why + QStringLiteral("; ") + qmv::test::desktopPassHint();
        if (qmv::test::desktopPassRequired()) {
            std::fprintf(stderr, "Desktop test failed: %s (the desktop pass is required here: QMV_DESKTOP_REQUIRED)\n",
                         qPrintable(why));
            return 1;
        }
        std::printf("[  SKIPPED ] Desktop test skipped: %s\n", qPrintable(why));
        return 0;
    }
    // A box that a test scripted no answer for fails that test, wherever it came from.
    qmv::ScriptedMessages::setDefaultOnUnexpected([](const QString& what) {
        ADD_FAILURE() << "unexpected message box: " << what.toStdString();
    });
    // Under every test's own script lies one with no answers: a box shown
    // where a test scripted none fails it instead of waiting for a click that
    // never comes.
    qmv::ScriptedMessages noBoxes;
    return RUN_ALL_TESTS();
}
