/*
 * Checks how a command line in Windows form becomes a native process: it is split into program and
 * arguments, the program is looked up among the registered own programs and then in the table of
 * PROGRAMS.INI, and the result is run waiting, polled or detached. The real runner starts small
 * shell commands under a test root, and their exit codes and files show what arrived. The last
 * test puts a recording runner in its place. Own programs and the current runner are shared by the
 * whole process, so a test that changes them has to put them back.
 */
#include "platform/process/ProcessRunner.h"

#include "platform/core/IniFile.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <gtest/gtest.h>

namespace qmv {
namespace {

TEST(CommandLine, SplitsProgramAndArguments)
{
    struct Case { const char* line; const char* program; QStringList args; };
    // Quotes group blanks and are dropped, and an empty pair still gives an argument. A backslash
    // is plain text unless it stands before a quote: \" is a quote, and the two before the closing
    // quote of "e:\f\\" leave one. A doubled quote inside quotes gives one quote. An empty line
    // gives an empty program and no failure.
    const Case cases[] = {
        {"\\QMV\\dorvan1.exe", "\\QMV\\dorvan1.exe", {}},
        {"\\qmv\\DadorTM\\Osbrin1.exe 4", "\\qmv\\DadorTM\\Osbrin1.exe", {"4"}},
        {"  \"C:\\Program Files\\x.exe\"   a \t \"b c\"  ", "C:\\Program Files\\x.exe", {"a", "b c"}},
        {"x.exe \"\" y", "x.exe", {"", "y"}},
        {"x.exe a\\\"b \"c\"\"d\"", "x.exe", {"a\"b", "c\"d"}},
        {"x.exe c:\\dir\\ \"e:\\f\\\\\"", "x.exe", {"c:\\dir\\", "e:\\f\\"}},
        {"", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const CommandLine cl = CommandLine::parse(QString::fromUtf8(c.line));
        EXPECT_EQ(cl.program, QString::fromUtf8(c.program));
        EXPECT_EQ(cl.args, c.args);
    }
}

class ProcessRunnerTest : public test::RootTest {
protected:
    // Replaces the whole table, so a test passes all its entries in one call.
    void writeTable(const QByteArray& body)
    {
        env.writeFile(QStringLiteral("\\QMV\\PROGRAMS.INI"), "[programs]\r\n" + body);
    }
    ProcessRunner runner;
};

TEST_F(ProcessRunnerTest, ProgramTableMatchesThePathInAnyCaseAndDrive)
{
    // The value is a command line of its own: its first word is the native program, and the rest
    // are arguments placed before those of the caller.
    writeTable("\\qmv\\KEIJO\\Pratlen.exe=/bin/sh -c \"exit 3\"\r\n");
    // Case, drive letter and the direction of the slashes make no difference to the match.
    for (const char* path : {"\\QMV\\keijo\\PRATLEN.EXE", "C:\\QMV\\KEIJO\\Pratlen.exe", "/qmv/keijo/pratlen.exe"}) {
        SCOPED_TRACE(path);
        const auto r = runner.resolve(QString::fromLatin1(path));
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->nativeProgram, QStringLiteral("/bin/sh"));
        EXPECT_EQ(r->extraArgs, (QStringList{"-c", "exit 3"}));
    }
    EXPECT_FALSE(runner.isInstalled(QStringLiteral("\\QMV\\KEIJO\\Other.exe")));
    EXPECT_EQ(runner.runWait(QStringLiteral("\\QMV\\KEIJO\\Pratlen.exe"), 1), 3);
}

TEST_F(ProcessRunnerTest, QuotesOfTheProgramTableGroupPathsWithBlanks)
{
    // A program in a folder whose name holds a blank; the whole command line
    // begins and ends with a quote.
    const QString folder = env.root() + "/my tools";
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString script = folder + "/count args.sh";
    {
        // The block closes the file, so that its text is on disk before the script is run.
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The exit code is the number of arguments received, which makes the grouping visible to
        // runWait.
        f.write("#!/bin/sh\nexit $#\n");
    }
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Windows profile calls strip a pair of quotes round a whole value. In the first entry the
    // outer quotes belong to two different words, so stripping them would tear both apart.
    writeTable("\\QMV\\Count.exe = \"" + script.toUtf8() + "\" \"a b\"\r\n"
               "\\QMV\\Plain.exe=\"" + script.toUtf8() + "\"\r\n");

    const auto r = runner.resolve(QStringLiteral("\\QMV\\Count.exe"));
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->nativeProgram, script);
    EXPECT_EQ(r->extraArgs, QStringList{"a b"});
    // "a b" from the table and c from the caller make two; a split at the blank would give three.
    EXPECT_EQ(runner.runWait(QStringLiteral("\\QMV\\Count.exe c"), 1), 2);
    EXPECT_EQ(runner.runWait(QStringLiteral("\\QMV\\Plain.exe"), 1), 0);
}

TEST_F(ProcessRunnerTest, AProgramNotInstalledIsReportedClearly)
{
    const QString program = QStringLiteral("\\qmv\\dador\\Verede.exe");
    EXPECT_FALSE(runner.isInstalled(program));
    EXPECT_EQ(ProcessRunner::notInstalledMessage(program),
              QStringLiteral("\\qmv\\dador\\Verede.exe がインストールされていません。"));
    try {
        runner.runWait(program + " 1", 1);
        FAIL() << "no error";
    } catch (const ProcessError& e) {
        // The message names the program alone, without the argument 1 that was on the command
        // line.
        EXPECT_EQ(QString::fromStdString(e.what()), ProcessRunner::notInstalledMessage(program));
    }
    EXPECT_THROW(runner.startDetached(program, 1), ProcessError);
    EXPECT_NO_THROW(runner.runPoll(program, 1));  // polling runs say nothing
}

TEST_F(ProcessRunnerTest, RunWaitStartsWithArgumentsInTheWorkingDirectory)
{
    // After sh -c and its script, the first argument is $0 and the next $1, so the caller's words
    // arrive as these two.
    writeTable("\\QMV\\TOOLS\\Writer.exe=/bin/sh -c \"pwd > where.txt; echo $0 $1 > args.txt; exit 7\"\r\n");
    QDir().mkpath(env.native(QStringLiteral("\\QMV\\WORK")));
    QDir().mkpath(env.native(QStringLiteral("\\QMV\\TOOLS")));

    // An argument with a blank stays one argument; nothing goes through a shell of ours.
    EXPECT_EQ(runner.runWait(QStringLiteral("\\QMV\\TOOLS\\Writer.exe \"a b\" ;rm"), 1,
                             QStringLiteral("\\qmv\\work")), 7);
    const QString work = env.native(QStringLiteral("\\QMV\\WORK"));
    // Compared as canonical paths, since pwd may print the root folder with its symbolic links
    // resolved.
    EXPECT_EQ(QFileInfo(QString::fromUtf8(env.readFile(QStringLiteral("\\QMV\\WORK\\where.txt")).trimmed()))
                  .canonicalFilePath(),
              QFileInfo(work).canonicalFilePath());
    // ";rm" arrives as plain text; a shell in between would have taken the semicolon as the end of
    // a command.
    EXPECT_EQ(env.readFile(QStringLiteral("\\QMV\\WORK\\args.txt")), QByteArray("a b ;rm\n"));

    // Without a folder given, the program runs in its own folder.
    runner.runWait(QStringLiteral("\\QMV\\TOOLS\\Writer.exe x y"), 1);
    // Its own folder is that of the Windows path, \QMV\TOOLS, not that of /bin/sh.
    EXPECT_EQ(env.readFile(QStringLiteral("\\QMV\\TOOLS\\args.txt")), QByteArray("x y\n"));
}

TEST_F(ProcessRunnerTest, TheProgramsWindowsKeepWorkingDuringAWait)
{
    // The child waits (five seconds at most) for a file that only a timer of
    // this program writes: it ends well only if events run during the wait.
    writeTable("\\QMV\\Waiter.exe=/bin/sh -c \"i=0; while [ ! -e go ] && [ $i -lt 500 ]; do sleep 0.01; "
               "i=$((i+1)); done; [ -e go ]\"\r\n");
    QDir().mkpath(env.native(QStringLiteral("\\QMV")));
    // Queued before the wait starts and fired only by an event loop. If runWait blocked without
    // one, the file would never appear and the script's last test would exit with 1.
    QTimer::singleShot(0, [this] { env.writeFile(QStringLiteral("\\QMV\\go"), "1"); });
    EXPECT_EQ(runner.runWait(QStringLiteral("\\QMV\\Waiter.exe"), 1), 0);
}

TEST_F(ProcessRunnerTest, BadFoldersAndProgramsThatCannotStart)
{
    // The table knows Broken.exe, so it counts as installed and the failure comes from the start
    // itself. It is still a ProcessError, and a polling run keeps silent about it as well.
    writeTable("\\QMV\\Broken.exe=/nonexistent/qmv-no-such-program\r\n"
               "\\QMV\\True.exe=/bin/true\r\n");
    EXPECT_THROW(runner.runWait(QStringLiteral("\\QMV\\Broken.exe"), 1), ProcessError);
    EXPECT_NO_THROW(runner.runPoll(QStringLiteral("\\QMV\\Broken.exe"), 1));
    EXPECT_THROW(runner.startDetached(QStringLiteral("\\QMV\\Broken.exe"), 1), ProcessError);
    EXPECT_THROW(runner.runWait(QStringLiteral("\\QMV\\True.exe"), 1, QStringLiteral("\\QMV\\NOFOLDER")),
                 ProcessError);
    // A working folder that climbs upward by a relative path is refused like a missing one.
    EXPECT_THROW(runner.runWait(QStringLiteral("\\QMV\\True.exe"), 1, QStringLiteral("..\\..\\etc")),
                 ProcessError);
    // The same program runs once no folder is given, so the two errors above came from the folder.
    EXPECT_EQ(runner.runWait(QStringLiteral("\\QMV\\True.exe"), 1), 0);
    EXPECT_NO_THROW(runner.startDetached(QStringLiteral("\\QMV\\True.exe"), 1));
}

TEST_F(ProcessRunnerTest, OwnProgramsComeBeforeTheTable)
{
    // The table and the registration name different programs, so the resolved path tells which one
    // won.
    writeTable("\\qmv\\Tilmark.exe=/bin/false\r\n");
    // Registered by its bare name; the lookup leaves out folder, case and the .exe ending.
    ProcessRunner::registerOwnProgram(QStringLiteral("Tilmark"), QStringLiteral("/bin/true"));
    EXPECT_EQ(ProcessRunner::ownProgram(QStringLiteral("\\QMV\\TILMARK.EXE")), QStringLiteral("/bin/true"));
    EXPECT_EQ(runner.resolve(QStringLiteral("\\qmv\\Tilmark.exe"))->nativeProgram, QStringLiteral("/bin/true"));
    // An empty path takes the registration away and the table counts again. Without this it would
    // stay for the tests that follow.
    ProcessRunner::registerOwnProgram(QStringLiteral("Tilmark"), QString());
    EXPECT_EQ(runner.resolve(QStringLiteral("\\qmv\\Tilmark.exe"))->nativeProgram, QStringLiteral("/bin/false"));
}

TEST_F(ProcessRunnerTest, RecordingRunnerStandsInForTheRealOne)
{
    QDir().mkpath(env.native(QStringLiteral("\\QMV")));
    {
        // Becomes the current runner when constructed and steps back when destroyed, so the block
        // sets how long it stands in.
        RecordingProcessRunner rec;
        EXPECT_EQ(&ProcessRunner::instance(), &rec);
        // The action plays the part of the child. It runs before runWait returns, so the caller
        // finds the INI value as if a program had written it. Giving an action also makes the
        // program count as installed.
        rec.onRun(QStringLiteral("\\QMV\\Vandrisel.exe"), [](const ProcessStart& s) {
            EXPECT_EQ(s.mode, WaitMode::Wait);
            Ini::WritePrivateProfileString(QStringLiteral("データ"), QStringLiteral("PrgNo"), QStringLiteral("11"),
                                           QStringLiteral("\\QMV\\DATA\\ZIVARIR.INI"));
        });
        EXPECT_EQ(ProcessRunner::instance().runWait(QStringLiteral("C:\\qmv\\vandrisel.exe a"), 1), 0);
        EXPECT_EQ(Ini::GetPrivateProfileString(QStringLiteral("データ"), QStringLiteral("PrgNo"), QString(),
                                               QStringLiteral("\\QMV\\DATA\\ZIVARIR.INI")),
                  QStringLiteral("11"));

        EXPECT_THROW(ProcessRunner::instance().runWait(QStringLiteral("\\QMV\\dorvan1.exe"), 1), ProcessError);
        EXPECT_NO_THROW(ProcessRunner::instance().runPoll(QStringLiteral("\\QMV\\Nothing.exe"), 0));
        rec.setInstalled(QStringLiteral("\\qmv\\dorvan2.exe"));
        ProcessRunner::instance().startDetached(QStringLiteral("\\qmv\\dorvan2.exe 2"), 1);

        // Refused and silent runs are recorded as well: vandrisel, dorvan1 that threw, Nothing
        // that was polled, and dorvan2.
        ASSERT_EQ(rec.starts().size(), 4);
        const ProcessStart& first = rec.starts().at(0);
        EXPECT_EQ(first.commandLine, QStringLiteral("C:\\qmv\\vandrisel.exe a"));
        EXPECT_EQ(first.parsed.args, QStringList{"a"});
        EXPECT_EQ(first.windowStyle, 1);
        // No folder was passed, so the program's own one is recorded, already as a native path.
        EXPECT_EQ(QFileInfo(first.workingDirectory).canonicalFilePath(),
                  QFileInfo(env.native(QStringLiteral("\\QMV"))).canonicalFilePath());
        // An empty native program marks a start whose program was not installed.
        EXPECT_TRUE(rec.starts().at(1).nativeProgram.isEmpty());
        EXPECT_EQ(rec.starts().at(2).mode, WaitMode::Poll);
        EXPECT_EQ(rec.starts().at(3).mode, WaitMode::Detached);
        EXPECT_EQ(rec.starts().at(3).nativeArgs, QStringList{"2"});
    }
    EXPECT_EQ(dynamic_cast<RecordingProcessRunner*>(&ProcessRunner::instance()), nullptr);
}

} // namespace
} // namespace qmv
