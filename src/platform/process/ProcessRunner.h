#pragma once
// Starting the suite's other programs. The suite names them by Windows path
// ("\QMV\dorvan1.exe", "\qmv\DadorTM\Osbrin1.exe 4"). A path maps to one of our
// own programs by name, or to an entry of the program table
// "\QMV\PROGRAMS.INI" (section [programs], key = the Windows path of the
// program, value = the native command), or else the program is not installed.
// Programs are started with an argument vector, never through a shell.

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace qmv {

struct ProcessError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A command line split into the program's Windows path and its arguments.
struct CommandLine {
    QString program;    // as written: "\QMV\dorvan1.exe"
    QStringList args;
    static CommandLine parse(const QString& windowsCommandLine);
};

struct ResolvedProgram {
    QString nativeProgram;   // executable to start
    QStringList extraArgs;   // put before the caller's arguments
};

enum class WaitMode { Detached, Wait, Poll };

// What a start looked like, for tests and logs.
struct ProcessStart {
    QString commandLine;        // as the caller gave it
    CommandLine parsed;
    QString nativeProgram;      // empty when not installed
    QStringList nativeArgs;
    QString workingDirectory;   // native
    int windowStyle = 1;
    WaitMode mode = WaitMode::Wait;
};

class ProcessRunner {
public:
    virtual ~ProcessRunner() = default;

    // Where a Windows program path leads; nullopt when it is not installed.
    virtual std::optional<ResolvedProgram> resolve(const QString& windowsProgram) const;
    bool isInstalled(const QString& windowsProgram) const { return resolve(windowsProgram).has_value(); }

    // Starts the program and returns when it has ended. The program's windows
    // stay painted meanwhile (events are processed), so the caller hides or
    // disables its form as the screen requires. A program that is not
    // installed or cannot start raises ProcessError (message fit to show).
    // workingDirectory is a Windows-style folder below the root ("" = the
    // program's own folder).
    virtual int runWait(const QString& windowsCommandLine, int windowStyle,
                        const QString& workingDirectory = QString());
    // Same, but every failure is swallowed and the call returns at once.
    virtual void runPoll(const QString& windowsCommandLine, int windowStyle,
                         const QString& workingDirectory = QString());
    // Starts the program and returns at once. Raises ProcessError when it is
    // not installed or cannot start.
    virtual void startDetached(const QString& windowsCommandLine, int windowStyle,
                               const QString& workingDirectory = QString());

    static ProcessRunner& instance();
    static void setInstance(ProcessRunner* runner);  // nullptr restores the real one

    // Our own programs: the executable name (lower-case, no ".exe") → native
    // path. Filled at start from the folder of the running program.
    static void registerOwnProgram(const QString& name, const QString& nativePath);
    static QString ownProgram(const QString& name);
    // The message shown when a program is not installed.
    static QString notInstalledMessage(const QString& windowsProgram);

protected:
    ProcessStart prepare(const QString& windowsCommandLine, int windowStyle,
                         const QString& workingDirectory, WaitMode mode) const;
};

// Test double: records every start, resolves programs from a set the test
// gives, and runs an optional action in place of the program (for example to
// write the INI keys the real program would).
class RecordingProcessRunner : public ProcessRunner {
public:
    RecordingProcessRunner();   // installs itself
    ~RecordingProcessRunner() override;

    void setInstalled(const QString& windowsProgram, bool installed = true);
    void onRun(const QString& windowsProgram, std::function<void(const ProcessStart&)> action);
    // The exit code a waited run of the program gives (0 unless set; an
    // action may set it as it runs, as the program's end would).
    void setExitCode(const QString& windowsProgram, int code);

    std::optional<ResolvedProgram> resolve(const QString& windowsProgram) const override;
    int runWait(const QString& cmd, int style, const QString& wd = QString()) override;
    void runPoll(const QString& cmd, int style, const QString& wd = QString()) override;
    void startDetached(const QString& cmd, int style, const QString& wd = QString()) override;

    const QList<ProcessStart>& starts() const { return m_starts; }
    void clear() { m_starts.clear(); }

private:
    void record(const ProcessStart& s, bool mustExist);
    QStringList m_installed;  // lower-case Windows paths
    QList<QPair<QString, std::function<void(const ProcessStart&)>>> m_actions;
    QHash<QString, int> m_exitCodes; // by lower-case Windows path
    QList<ProcessStart> m_starts;
    ProcessRunner* m_previous;
};

} // namespace qmv
