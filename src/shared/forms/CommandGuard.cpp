/*
 * Passes a screen's command to runReported and returns its result unchanged.
 */
#include "shared/forms/CommandGuard.h"

#include "platform/ui/Application.h"

namespace qmv::shared {

bool runGuarded(const QString& screen, const std::function<void()>& command)
{
    return runReported(screen, command);
}

} // namespace qmv::shared
