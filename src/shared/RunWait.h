#pragma once
// Starting another program of the suite and waiting until it has ended, and
// the one call of the LHA archiver.
//
// Window styles: 0 hidden, 1 normal with focus, 2 minimised with focus,
// 3 maximised with focus, 4 normal without focus, 6 minimised without focus.

#include <QString>
#include <cstdint>

namespace qmv {
struct Session;
class ProcessRunner;
}

namespace qmv::shared {

namespace lha {
struct Result;
}

// Runs the command line and returns when the program has ended. With DotUmu
// exactly 1 it polls instead (ShellWaitLoop). A program that is not installed
// or cannot start is reported in a message box and the call returns as after
// a normal end. workingDirectory is a Windows-style folder ("" = the
// program's own).
void ShellWait(const Session& s, ProcessRunner& runner, const QString& commandLine, int32_t windowStyle,
               const QString& workingDirectory = QString());
void ShellWait(const Session& s, const QString& commandLine, int32_t windowStyle,
               const QString& workingDirectory = QString());

// Runs the command line and returns when the program has ended; every
// failure is passed over silently.
void ShellWaitLoop(ProcessRunner& runner, const QString& commandLine, int16_t windowStyle,
                   const QString& workingDirectory = QString());
void ShellWaitLoop(const QString& commandLine, int16_t windowStyle, const QString& workingDirectory = QString());

// One archiver command in the LHA library's syntax ("e archive", "x archive
// folder\", "l archive", "a archive files"). Relative names are taken from
// currentFolder (Windows-style, below the data root). True on success;
// *detail (when given) gets what the archiver did and why it failed.
bool Do_Unlha(int64_t windowHandle, const QString& commandLine,
              const QString& currentFolder = QStringLiteral("\\QMV\\DATA\\"), lha::Result* detail = nullptr);

} // namespace qmv::shared
