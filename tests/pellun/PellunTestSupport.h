#pragma once
// pellun on a temporary data folder: its navigator, program state, scripted
// message boxes and recorded program starts.

#include "pellun/PellunApp.h"
#include "platform/core/MessageService.h"
#include "platform/process/ProcessRunner.h"
#include "platform/ui/Form.h"
#include "support/TestEnv.h"

#include <QString>
#include <QVariant>

namespace qmv::shared {
class DADOR;
}

namespace qmv::pellun::test {

// The keyboard on the entry form's page/row column, where Esc leaves it.
void atPageRow(shared::DADOR& entry);

class PellunTest : public qmv::test::RootTest {
protected:
    PellunTest();
    ~PellunTest() override;

    // The default data folder of the creation tool (project GENBA001.MDB).
    void makeDataFolder();
    // A line of the project's processing list for a registered name.
    void addLine(int32_t name, int futosa, double length, int cut, int pieces, int bars);
    // A registered name in HIROI001.mdb (made from its template when missing).
    static void addName(int32_t number, const QString& name);
    // The default data folder with two names: 1 "１階 柱" with two D10
    // lines, 2 "梁" with one D13 line.
    void makeTwoNameList();
    void start();
    // The keyboard from the number box, where the name list has it at its
    // start, into the list by Tab, as the user moves it there for the list's
    // own keys (F4, F9, F10, Enter on a row).
    void tabToList();
    QString current() const;
    void key(int vbKey, int shift = 0);
    void click(const QString& button);
    QString text(const QString& control) const;
    bool visible(const QString& control) const;
    QString cell(int row, int column) const;
    int rows() const;
    // Ends the pause after a command-line number at once, as its timer would.
    void firePause();
    // Lets posted work run (the entry form's opening pass).
    void settle();
    // Esc in the page/row column of the open entry form, as a user leaves it.
    void escapeEntry();

    ScriptedMessages msgs;
    RecordingProcessRunner runner;
    PellunApp app;
    Navigator nav;
    bool ended = false;
    int lines = 0;
};

} // namespace qmv::pellun::test
