#include "platform/core/MessageService.h"
#include "platform/ui/Application.h"
#include "support/ChildJobs.h"
#include "support/DesktopPass.h"
#ifdef QMV_TEST_SCREEN_SERVICES
#include "shared/forms/ScreenServices.h"
#endif

#include <gtest/gtest.h>

#include <cstdio>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime of this compiler (GCC 12's) reads a dynamic TLS
// block's bounds from a header the C library stopped writing in glibc 2.25:
// a block the C library's malloc happens to place 16 bytes into a page is
// taken for one with that header, and the two words before it (heap data)
// become its start and size. The leak check at the program's end then
// scans that range and its tracer dies ("Tracer caught signal 11") after a
// test has passed. On this C library the header case is the only one in
// which the runtime records a block's size at all (every other case it
// records as empty), so the leak check loses nothing without it. The
// environment's ASAN_OPTIONS still comes on top.
extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
}
#endif

int main(int argc, char** argv)
{
    // Started again as a test's child: its job, and nothing of a test run.
    qmv::test::runChildJobIfAsked(argc, argv);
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
#ifdef QMV_TEST_SCREEN_SERVICES
    // What each program's start installs as it registers its screens: a
    // test over the screens may open one without a program's registration.
    qmv::shared::installScreenServices();
#endif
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
