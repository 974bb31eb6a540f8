#pragma once
// The guard of a screen's commands: a command that fails is logged and said
// in a box (shared/CommandFailure.h), and the screen goes on.

#include "shared/CommandFailure.h"

#include <QString>

#include <functional>

namespace qmv::shared {

// Runs a command of the named screen under that rule; false when it failed.
bool runGuarded(const QString& screen, const std::function<void()>& command);

} // namespace qmv::shared
