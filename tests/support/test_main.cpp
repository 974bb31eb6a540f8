#include "platform/ui/Application.h"
#include "platform/ui/MessageService.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // In the desktop pass ctest hands each test an X server of its own (a
    // resource "displays", whose id is the display number).
    const QByteArray display = qgetenv("CTEST_RESOURCE_GROUP_0_DISPLAYS");
    if (display.startsWith("id:"))
        qputenv("DISPLAY", ":" + display.mid(3, display.indexOf(',') - 3));
    qmv::Application app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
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
