#pragma once
// The suite's six programs as the form walks start them: each program's
// state and the forms its registration function registers, what it needs
// in the data folder beside a project and a few list lines, its start as
// its main starts it, and its end.

#include "platform/ui/Form.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace qmv {
class RecordingProcessRunner;
}

namespace qmv::test {

class SweptProgram {
public:
    virtual ~SweptProgram() = default;
    virtual QString name() const = 0;
    virtual QString startForm() const = 0;
    // Makes a fresh state of the program and registers its forms with `nav`.
    virtual void registerForms(Navigator& nav, RecordingProcessRunner& runner) = 0;
    // Fills the data folder beyond the project and its lines.
    virtual void prepareData() {}
    // Starts the program on its start form as its main does; false when it
    // ended at once.
    virtual bool start(Navigator& nav);
    // Ends the program as its end button does, and drops its state.
    virtual void end(Navigator& nav) = 0;
};

// zoriri, Dador, dorvan1, dorvan2, pellun and vosterk1.
std::vector<std::unique_ptr<SweptProgram>> sweptPrograms();

// The forms a program registers: its start form first, then the rest in
// the order of their names.
QStringList registeredForms(SweptProgram& program);

} // namespace qmv::test
