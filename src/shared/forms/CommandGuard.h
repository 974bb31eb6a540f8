#pragma once
// The one way a screen's command that fails ends: logged and said in a box,
// the screen going on. An exception must not leave through Qt's event loop,
// which would end the program; the engines leave what they did not finish
// as it was (their writes run in transactions).

#include <QString>

#include <exception>
#include <functional>

namespace qmv::shared {

// Logs the failure of a command of the named screen and says it in a box.
void sayCommandFailure(const QString& screen, const std::exception& e);

// Runs a command of the named screen under that rule; false when it failed.
bool runGuarded(const QString& screen, const std::function<void()>& command);

} // namespace qmv::shared
