#include "shared/RunWait.h"

#include "platform/core/MessageService.h"
#include "platform/process/ProcessRunner.h"
#include "shared/CommandFailure.h"
#include "shared/Lha.h"
#include "shared/Session.h"

#include <QCoreApplication>

#include <utility>

namespace qmv::shared {

void ShellWait(const Session& s, ProcessRunner& runner, const QString& commandLine, int32_t windowStyle,
               const QString& workingDirectory)
{
    if (s.DotUmu == 1) {
        ShellWaitLoop(runner, commandLine, static_cast<int16_t>(windowStyle), workingDirectory);
        return;
    }
    try {
        runner.runWait(commandLine, windowStyle, workingDirectory);
    } catch (const ProcessError& e) {
        // The caller carries on as after a normal end; the user learns why
        // nothing happened.
        shared::sayFailure(commandLine, QString(), e);
    }
    // What the user did during the wait (kept back by the runner) is handled
    // now, before the caller goes on, while its form is still as the caller
    // left it for the wait.
    QCoreApplication::processEvents();
}

void ShellWait(const Session& s, const QString& commandLine, int32_t windowStyle, const QString& workingDirectory)
{
    ShellWait(s, ProcessRunner::instance(), commandLine, windowStyle, workingDirectory);
}

void ShellWaitLoop(ProcessRunner& runner, const QString& commandLine, int16_t windowStyle,
                   const QString& workingDirectory)
{
    try {
        runner.runPoll(commandLine, windowStyle, workingDirectory);
    } catch (const std::exception&) {
        // Every failure is passed over here by design.
    }
}

void ShellWaitLoop(const QString& commandLine, int16_t windowStyle, const QString& workingDirectory)
{
    ShellWaitLoop(ProcessRunner::instance(), commandLine, windowStyle, workingDirectory);
}

bool Do_Unlha(int64_t windowHandle, const QString& commandLine, const QString& currentFolder, lha::Result* detail)
{
    Q_UNUSED(windowHandle);
    lha::Result r = lha::runCommand(commandLine, currentFolder);
    const bool ok = r.ok;
    if (detail)
        *detail = std::move(r);
    return ok;
}

} // namespace qmv::shared
