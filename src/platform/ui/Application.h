#pragma once
// The application object of every program, and the one way a screen's
// failure is met. Qt's event loop cannot carry an exception: one leaving a
// key, a click, a timer or a posted message would end the program. So every
// event is delivered under a catch, the failure is said in a box (through
// the reporter the suite's screens install) and the program goes on; the
// screens' own guard (runReported)
// meets it first, nearer the command that failed.

#include <QApplication>
#include <QString>

#include <exception>
#include <utility>

namespace qmv {

// How a failure of a screen's command is said and logged.
using FailureReporter = void (*)(const QString& screen, const std::exception& e);
// Installed once by the layer that owns the messages; without one the
// failure is logged and its text shown in a plain box.
void setFailureReporter(FailureReporter reporter);
void reportFailure(const QString& screen, const std::exception& e);

// Runs a command of a screen; a failure is reported and false returned.
template <typename F> bool runReported(const QString& screen, F&& command)
{
    try {
        std::forward<F>(command)();
        return true;
    } catch (const std::exception& e) {
        reportFailure(screen, e);
        return false;
    }
}

class Application : public QApplication {
    Q_OBJECT
public:
    // Installs the on-screen message service (ScreenMessages.h).
    Application(int& argc, char** argv);

    // Delivers the event; a failure in its handler is reported, the event
    // counts as handled and the program goes on.
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace qmv
