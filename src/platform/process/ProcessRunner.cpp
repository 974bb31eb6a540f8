#include "platform/process/ProcessRunner.h"

#include "platform/core/DataRoot.h"
#include "platform/core/IniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QSet>
#include <QtDebug>

namespace qmv {

namespace {

constexpr const char* kProgramTable = "\\QMV\\PROGRAMS.INI";
constexpr const char* kProgramSection = "programs";

ProcessRunner* g_runner = nullptr;

// Our own programs: lower-case name without ".exe" → native path.
QHash<QString, QString>& ownPrograms()
{
    static QHash<QString, QString> programs;
    return programs;
}
// Names a caller registered (or unregistered) explicitly; the scan for the
// executables beside the running program never overrides them.
QSet<QString>& explicitNames()
{
    static QSet<QString> names;
    return names;
}
bool g_defaultsScanned = false;

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// "\QMV\DadorTM\Osbrin1.exe" → "osbrin1".
QString ownProgramKey(const QString& windowsProgram)
{
    QString name = windowsProgram;
    const qsizetype slash = qMax(name.lastIndexOf(u'\\'), name.lastIndexOf(u'/'));
    if (slash >= 0)
        name = name.mid(slash + 1);
    if (name.endsWith(QStringLiteral(".exe"), Qt::CaseInsensitive))
        name.chop(4);
    return name.trimmed().toLower();
}

// One spelling of a Windows program path for comparisons: no drive letter,
// backslashes, a leading backslash.
QString normalisedWindowsPath(const QString& path)
{
    QString p = path.trimmed();
    p.replace(u'/', u'\\');
    if (p.size() >= 2 && p.at(1) == u':' && p.at(0).isLetter())
        p = p.mid(2);
    if (!p.startsWith(u'\\'))
        p.prepend(u'\\');
    return p;
}

// The executable `fileName` in `dir`, matched case-insensitively.
QString findExecutable(const QString& dir, const QString& fileName)
{
    const QDir d(dir);
    if (!d.exists())
        return {};
    const QStringList hits = d.entryList({fileName}, QDir::Files | QDir::Executable);
    for (const QString& hit : hits)
        if (hit.compare(fileName, Qt::CaseInsensitive) == 0)
            return d.absoluteFilePath(hit);
    return {};
}

// Our executables sit beside the running program when installed, and in one
// folder per program (src/<name>, src/backuptools, tools/qb) in the build
// tree. Every program of the suite finds the others this one way.
void scanDefaultPrograms()
{
    if (g_defaultsScanned || !QCoreApplication::instance())
        return;
    g_defaultsScanned = true;
    const QString appDir = QCoreApplication::applicationDirPath();
    const QStringList bases = {appDir, appDir + "/..", appDir + "/../.."};
    struct Known { const char* key; const char* file; const char* folder; };
    static const Known known[] = {
        {"dorvan1", "dorvan1", "src/dorvan"}, {"dorvan2", "dorvan2", "src/dorvan"},
        {"dador", "Dador", "src/dador"},     {"pellun", "pellun", "src/pellun"},
        {"vosterk1", "vosterk1", "src/vosterk1"}, {"zoriri", "zoriri", "src/zoriri"},
        {"qb", "qmv-createdb", "tools/qb"},
        {"mirvel", "mirvel", "src/backuptools"}, {"ruvant", "ruvant", "src/backuptools"},
    };
    for (const Known& k : known) {
        const QString key = QString::fromLatin1(k.key);
        if (explicitNames().contains(key))
            continue;
        const QString file = QString::fromLatin1(k.file);
        const QStringList subdirs = {QStringLiteral("."), key, QString::fromLatin1(k.folder),
                                     QStringLiteral("src/") + key};
        QString found;
        for (const QString& base : bases) {
            for (const QString& sub : subdirs) {
                found = findExecutable(QDir::cleanPath(base + u'/' + sub), file);
                if (!found.isEmpty())
                    break;
            }
            if (!found.isEmpty())
                break;
        }
        if (!found.isEmpty())
            ownPrograms().insert(key, QDir::cleanPath(found));
    }
}

std::optional<ResolvedProgram> fromProgramTable(const QString& windowsProgram)
{
    const QString wanted = normalisedWindowsPath(windowsProgram);
    // The value is a command line: its quotes group a program path or an
    // argument that holds blanks, so they reach the split untouched.
    const auto entries = Ini::sectionEntries(QString::fromLatin1(kProgramSection),
                                             QString::fromLatin1(kProgramTable), Ini::Quotes::Keep);
    for (const auto& [key, value] : entries) {
        if (normalisedWindowsPath(key).compare(wanted, Qt::CaseInsensitive) != 0)
            continue;
        QStringList parts = QProcess::splitCommand(value);
        if (parts.isEmpty())
            return std::nullopt;
        ResolvedProgram r;
        r.nativeProgram = parts.takeFirst();
        r.extraArgs = parts;
        return r;
    }
    return std::nullopt;
}

QString cannotStartMessage(const QString& windowsProgram)
{
    return QStringLiteral("%1 を起動できません。").arg(windowsProgram);
}

// What every start of a prepared program shares, waited for or not: its
// folder must be there, and the child reads no input from us.
void setUp(QProcess& p, const ProcessStart& s)
{
    if (!s.workingDirectory.isEmpty() && !QFileInfo(s.workingDirectory).isDir())
        throw ProcessError(QStringLiteral("フォルダ %1 がありません。").arg(s.workingDirectory).toStdString());
    p.setProgram(s.nativeProgram);
    p.setArguments(s.nativeArgs);
    if (!s.workingDirectory.isEmpty())
        p.setWorkingDirectory(s.workingDirectory);
    p.setStandardInputFile(QProcess::nullDevice());
}

[[noreturn]] void cannotStart(const QProcess& p, const ProcessStart& s)
{
    qWarning().noquote() << "cannot start" << s.nativeProgram << ":" << p.errorString();
    throw ProcessError(cannotStartMessage(s.parsed.program).toStdString());
}

// Runs a prepared start to its end. Events keep being processed so the
// windows stay painted; `flags` decides whether the user's input is handled
// meanwhile or kept until the wait is over.
int execute(const ProcessStart& s, QEventLoop::ProcessEventsFlags flags)
{
    QProcess p;
    setUp(p, s);
    // Nobody reads a child's output: a pipe left full would block it.
    p.setProcessChannelMode(QProcess::ForwardedChannels);

    QEventLoop loop;
    bool failedToStart = false;
    QObject::connect(&p, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&p, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart) {
            failedToStart = true;
            loop.quit();
        }
    });
    p.start();
    if (!failedToStart && p.state() != QProcess::NotRunning)
        loop.exec(flags);
    if (failedToStart || p.error() == QProcess::FailedToStart)
        cannotStart(p, s);
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

} // namespace

// ---------------------------------------------------------------------------

// The program part follows the system's rule for a program name (quotes
// group, no escapes); the arguments follow the usual argument rules:
// backslashes escape a quote, "" inside quotes is a quote.
CommandLine CommandLine::parse(const QString& line)
{
    CommandLine c;
    const qsizetype n = line.size();
    qsizetype i = 0;
    while (i < n && isBlank(line.at(i)))
        ++i;
    bool quoted = false;
    while (i < n) {
        const QChar ch = line.at(i);
        if (ch == u'"') {
            quoted = !quoted;
            ++i;
            continue;
        }
        if (!quoted && isBlank(ch))
            break;
        c.program.append(ch);
        ++i;
    }
    for (;;) {
        while (i < n && isBlank(line.at(i)))
            ++i;
        if (i >= n)
            break;
        QString arg;
        quoted = false;
        while (i < n) {
            const QChar ch = line.at(i);
            if (ch == u'\\') {
                qsizetype slashes = 0;
                while (i < n && line.at(i) == u'\\') {
                    ++slashes;
                    ++i;
                }
                if (i < n && line.at(i) == u'"') {
                    arg.append(QString(slashes / 2, u'\\'));
                    if (slashes % 2) {
                        arg.append(u'"');
                        ++i;
                    }
                } else {
                    arg.append(QString(slashes, u'\\'));
                }
                continue;
            }
            if (ch == u'"') {
                if (quoted && i + 1 < n && line.at(i + 1) == u'"') {
                    arg.append(u'"');
                    i += 2;
                    continue;
                }
                quoted = !quoted;
                ++i;
                continue;
            }
            if (!quoted && isBlank(ch))
                break;
            arg.append(ch);
            ++i;
        }
        c.args.append(arg);
    }
    return c;
}

// ---------------------------------------------------------------------------

std::optional<ResolvedProgram> ProcessRunner::resolve(const QString& windowsProgram) const
{
    if (windowsProgram.trimmed().isEmpty())
        return std::nullopt;
    const QString own = ownProgram(windowsProgram);
    if (!own.isEmpty())
        return ResolvedProgram{own, {}};
    return fromProgramTable(windowsProgram);
}

ProcessStart ProcessRunner::prepare(const QString& windowsCommandLine, int windowStyle,
                                    const QString& workingDirectory, WaitMode mode) const
{
    ProcessStart s;
    s.commandLine = windowsCommandLine;
    s.parsed = CommandLine::parse(windowsCommandLine);
    s.windowStyle = windowStyle;
    s.mode = mode;
    const std::optional<ResolvedProgram> r = resolve(s.parsed.program);
    if (r) {
        s.nativeProgram = r->nativeProgram;
        s.nativeArgs = r->extraArgs + s.parsed.args;
    }
    if (!workingDirectory.isEmpty()) {
        try {
            s.workingDirectory = DataRoot::resolve(workingDirectory);
        } catch (const PathError& e) {
            throw ProcessError(e.what());
        }
        return s;
    }
    // The program's own folder: where its Windows path puts it under the
    // root, else the folder of the executable we start.
    const QString program = normalisedWindowsPath(s.parsed.program);
    const qsizetype slash = program.lastIndexOf(u'\\');
    if (slash > 0) {
        try {
            const QString folder = program.left(slash);
            if (DataRoot::isDir(folder))
                s.workingDirectory = DataRoot::resolve(folder);
        } catch (const PathError&) {
            // A program path climbing out of the root: no folder of its own.
        }
    }
    if (s.workingDirectory.isEmpty() && !s.nativeProgram.isEmpty()) {
        const QFileInfo native(s.nativeProgram);
        if (native.isAbsolute())
            s.workingDirectory = native.absolutePath();
    }
    return s;
}

int ProcessRunner::runWait(const QString& windowsCommandLine, int windowStyle,
                           const QString& workingDirectory)
{
    const ProcessStart s = prepare(windowsCommandLine, windowStyle, workingDirectory, WaitMode::Wait);
    if (s.nativeProgram.isEmpty())
        throw ProcessError(notInstalledMessage(s.parsed.program).toStdString());
    // The caller's handlers do not run during the wait; what the user does
    // meanwhile is handled once the program has ended.
    return execute(s, QEventLoop::ExcludeUserInputEvents);
}

void ProcessRunner::runPoll(const QString& windowsCommandLine, int windowStyle,
                            const QString& workingDirectory)
{
    try {
        const ProcessStart s = prepare(windowsCommandLine, windowStyle, workingDirectory, WaitMode::Poll);
        if (s.nativeProgram.isEmpty())
            return;
        execute(s, QEventLoop::AllEvents);
    } catch (const std::exception& e) {
        qWarning().noquote() << "run of" << windowsCommandLine << "ignored:" << e.what();
    }
}

void ProcessRunner::startDetached(const QString& windowsCommandLine, int windowStyle,
                                  const QString& workingDirectory)
{
    const ProcessStart s = prepare(windowsCommandLine, windowStyle, workingDirectory, WaitMode::Detached);
    if (s.nativeProgram.isEmpty())
        throw ProcessError(notInstalledMessage(s.parsed.program).toStdString());
    QProcess p;
    setUp(p, s);
    if (!p.startDetached())
        cannotStart(p, s);
}

ProcessRunner& ProcessRunner::instance()
{
    static ProcessRunner real;
    return g_runner ? *g_runner : real;
}

void ProcessRunner::setInstance(ProcessRunner* runner)
{
    g_runner = runner;
}

void ProcessRunner::registerOwnProgram(const QString& name, const QString& nativePath)
{
    const QString key = ownProgramKey(name);
    explicitNames().insert(key);
    if (nativePath.isEmpty())
        ownPrograms().remove(key);
    else
        ownPrograms().insert(key, nativePath);
}

QString ProcessRunner::ownProgram(const QString& name)
{
    scanDefaultPrograms();
    return ownPrograms().value(ownProgramKey(name));
}

QString ProcessRunner::notInstalledMessage(const QString& windowsProgram)
{
    return QStringLiteral("%1 がインストールされていません。").arg(windowsProgram);
}

// ---------------------------------------------------------------------------

RecordingProcessRunner::RecordingProcessRunner() : m_previous(g_runner)
{
    ProcessRunner::setInstance(this);
}

RecordingProcessRunner::~RecordingProcessRunner()
{
    if (g_runner == this)
        ProcessRunner::setInstance(m_previous);
}

void RecordingProcessRunner::setInstalled(const QString& windowsProgram, bool installed)
{
    const QString key = normalisedWindowsPath(windowsProgram).toLower();
    m_installed.removeAll(key);
    if (installed)
        m_installed.append(key);
}

void RecordingProcessRunner::onRun(const QString& windowsProgram,
                                   std::function<void(const ProcessStart&)> action)
{
    setInstalled(windowsProgram, true);
    m_actions.append({normalisedWindowsPath(windowsProgram).toLower(), std::move(action)});
}

std::optional<ResolvedProgram> RecordingProcessRunner::resolve(const QString& windowsProgram) const
{
    if (m_installed.contains(normalisedWindowsPath(windowsProgram).toLower()))
        return ResolvedProgram{windowsProgram, {}};
    return std::nullopt;
}

void RecordingProcessRunner::setExitCode(const QString& windowsProgram, int code)
{
    m_exitCodes.insert(normalisedWindowsPath(windowsProgram).toLower(), code);
}

int RecordingProcessRunner::runWait(const QString& cmd, int style, const QString& wd)
{
    const ProcessStart s = prepare(cmd, style, wd, WaitMode::Wait);
    record(s, true);
    return m_exitCodes.value(normalisedWindowsPath(s.parsed.program).toLower(), 0);
}

void RecordingProcessRunner::runPoll(const QString& cmd, int style, const QString& wd)
{
    try {
        record(prepare(cmd, style, wd, WaitMode::Poll), false);
    } catch (const ProcessError&) {
        // Polling runs swallow every failure, as the real one does.
    }
}

void RecordingProcessRunner::startDetached(const QString& cmd, int style, const QString& wd)
{
    record(prepare(cmd, style, wd, WaitMode::Detached), true);
}

void RecordingProcessRunner::record(const ProcessStart& s, bool mustExist)
{
    m_starts.append(s);
    if (s.nativeProgram.isEmpty()) {
        if (mustExist)
            throw ProcessError(notInstalledMessage(s.parsed.program).toStdString());
        return;
    }
    const QString key = normalisedWindowsPath(s.parsed.program).toLower();
    // A copy: an action may register further actions.
    const auto actions = m_actions;
    for (const auto& [program, action] : actions)
        if (program == key && action)
            action(s);
}

} // namespace qmv
