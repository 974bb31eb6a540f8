#include "platform/ui/Application.h"
#include "platform/ui/MessageService.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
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
