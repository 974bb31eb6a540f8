#pragma once
// Opens a program's forms on a data folder with a project and a few list
// lines, answering every box, and reads what each window shows.

#include "platform/core/MessageService.h"
#include "platform/core/SystemInfo.h"
#include "platform/process/ProcessRunner.h"
#include "platform/ui/Form.h"
#include "support/TestEnv.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

class QTableView;

namespace qmv::test {

class LayoutSweep : public RootTest {
protected:
    LayoutSweep();
    ~LayoutSweep() override;

    // The creation tool's data folder, slot 1 named, with list lines whose
    // values are as wide as the screens take.
    void makeDataFolder(int lines = 3);
    // Lets the layout and the posted work run.
    static void settle();
    // Shows a form through the navigator; false when it did not stay up.
    bool open(Navigator& nav, const QString& name);
    // The faults of every window of the program on screen.
    static QStringList faultsOnScreen();
    // Starts the program on its start form, opens the form named from there
    // and expects every window on screen to be readable. A form that hands
    // on at once (staysUp false) leaves what it shows next.
    void expectReadable(Navigator& nav, const QString& startForm, const QString& name, bool staysUp = true);

    ScriptedMessages msgs;
    RecordingProcessRunner runner;
};

// The names of a program's forms that the sweep opens one by one.
std::string sweepName(const ::testing::TestParamInfo<const char*>& info);

// Where a table's shown columns end, in its viewport's pixels.
int columnsRight(const QTableView* view);

} // namespace qmv::test
