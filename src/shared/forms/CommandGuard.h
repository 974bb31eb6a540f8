#pragma once
// The one way a screen's command that fails ends: logged and said in a box,
// the screen going on. An exception must not leave through Qt's event loop,
// which would end the program; the engines leave what they did not finish
// as it was (their writes run in transactions). Installed as every
// program's failure reporter (platform/ui/Application.h), so a key, an
// activation or an event the screen did not guard itself is said the same
// way.

#include <QString>

#include <exception>
#include <functional>

namespace qmv::shared {

// What the box says of a failure: a database error names its file and says
// what to do (another program holds it, it cannot be written, a line is
// gone); anything else gives its own text.
QString commandFailureText(const std::exception& e);

// Logs the failure of a command of the named screen and says it in a box.
void sayCommandFailure(const QString& screen, const std::exception& e);

// Runs a command of the named screen under that rule; false when it failed.
bool runGuarded(const QString& screen, const std::function<void()>& command);

} // namespace qmv::shared
