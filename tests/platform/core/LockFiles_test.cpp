// Who holds a lock file: a holder is judged from here only when it is on
// this machine, and then by the kernel lock it keeps, never by the process
// number its lines name; a lock that names no holder (lines cut short
// inside a line name none) grows old by the suite's clock; one this user may not open counts as held where the
// kernel's table does not show every holder. Nothing but a regular file is
// opened or taken for a lock, and a lock file is made for every user. A
// holder stopped between making its file and locking it stays out once
// its file is taken over. And the standing locks, shared or held alone.

#include "platform/core/LockFiles.h"
#include "platform/core/SystemInfo.h"
#include "support/Children.h"
#include "support/KilledLocks.h"
#include "support/OtherPidNamespace.h"
#include "support/TestEnv.h"
#include "support/Unprivileged.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <future>
#include <grp.h>
#include <optional>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace qmv {
namespace {

using test::RootTest;

// Another program that holds the lock file's kernel lock until `release`
// is closed on this side.
pid_t holdInAnotherProgram(const QString& lock, test::Pipe& release)
{
    test::Pipe ready;
    const pid_t holder = test::forkQuietly(test::ChildWork::FilesOnly);
    if (holder == 0) {
        const int fd = ::open(QFile::encodeName(lock).constData(), O_RDWR);
        const char ok = fd >= 0 && test::lockAloneAsEveryHolder(fd) ? 'y' : 'n';
        if (::write(ready.write, &ok, 1) != 1)
            _exit(1);
        release.closeWrite();
        char r;
        while (::read(release.read, &r, 1) > 0) {
        }
        _exit(0);
    }
    ready.closeWrite();
    release.closeRead();
    char ok = 'n';
    EXPECT_TRUE(test::readFromChild(ready.read, ok, "the holder"));
    EXPECT_EQ(ok, 'y') << "the holder could not lock " << lock.toStdString();
    return holder;
}

TEST(LockHolder, OnlyAHolderOfThisMachineIsJudgedAndOnlyAnEndedOneHasGone)
{
    const qint64 ended = test::endedProcessId();
    // A thread of this program's, whose number no process has.
    std::promise<qint64> named;
    std::promise<void> done;
    std::thread thread([&] {
        named.set_value(::gettid());
        done.get_future().wait();
    });
    const auto joined = qScopeGuard([&] {
        done.set_value();
        thread.join();
    });
    const qint64 threadId = named.get_future().get();
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    const QString host = QSysInfo::machineHostName();
    const QByteArray machine = QSysInfo::machineUniqueId();
    const QByteArray boot = QSysInfo::bootUniqueId();
    ASSERT_FALSE(machine.isEmpty());
    ASSERT_FALSE(boot.isEmpty());
    // A container's host name and machine id of its own.
    const QString box = QStringLiteral("container-") + host;
    const QByteArray boxId = "c0ffee00c0ffee00c0ffee00c0ffee00";
    const struct {
        const char* what;
        LockFiles::Holder holder;
        bool here, gone;
    } cases[] = {
        {"this machine, its process ended", {ended, program, host, machine, boot}, true, true},
        {"this machine, running", {::getpid(), program, host, machine, boot}, true, false},
        {"this machine, a thread of a running program", {threadId, program, host, machine, boot}, true, true},
        {"this machine, an earlier start", {::getpid(), program, host, machine, "an-earlier-boot"}, true, true},
        {"a machine cloned from this one (its id, another name and start)",
         {ended, program, QStringLiteral("another-") + host, machine, "another-boot"}, false, false},
        {"this machine renamed since, in the same start", {ended, program, QStringLiteral("old-") + host, machine, boot},
         true, true},
        {"another machine of the same name", {ended, program, host, "another-machine", "another-boot"}, false, false},
        {"an older holder naming its host only", {ended, program, host, {}, {}}, true, true},
        {"an older holder of another host", {ended, program, QStringLiteral("another-") + host, {}, {}}, false, false},
        {"a holder naming neither", {ended, program, {}, {}, {}}, true, true},
        // A container on this machine names this start of the kernel, and
        // a process number of its own pid namespace, which is not judged.
        {"a container here, its own machine id and host", {ended, program, box, boxId, boot}, true, false},
        {"a container here, its own host, no machine id", {ended, program, box, {}, boot}, true, false},
        {"a container here, its own machine id, this host's name", {ended, program, host, boxId, boot}, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LockFiles::holderIsHere(c.holder), c.here);
        EXPECT_EQ(LockFiles::holderHasGone(c.holder), c.gone);
    }
}

// A lock that names no holder (a program stopped between making it and
// writing it) is young for a few seconds after it was made by the suite's
// clock, and taken over once older: under a pinned clock its age is what
// the clock says, however long the machine takes meanwhile.
using LockFilesTest = RootTest;

TEST_F(LockFilesTest, ALockThatNamesNoHolderGrowsOldByTheSuitesClock)
{
    const QString lock = env.native(QStringLiteral("\\QMV\\DATA\\BACKUP.lock"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(lock).absolutePath()));
    const QDateTime t = QDateTime::currentDateTime().addDays(-400);
    SystemInfo::setFixedNow(t);
    const auto unpin = qScopeGuard([] { SystemInfo::setFixedNow(QDateTime()); });
    test::leaveEmptyLock(lock, 0);
    EXPECT_EQ(LockFiles::clearIfAbandoned(lock, 5), LockFiles::Verdict::Young);
    SystemInfo::setFixedNow(t.addSecs(5));
    EXPECT_EQ(LockFiles::clearIfAbandoned(lock, 5), LockFiles::Verdict::Young);
    SystemInfo::setFixedNow(t.addSecs(6));
    EXPECT_EQ(LockFiles::clearIfAbandoned(lock, 5), LockFiles::Verdict::Cleared);
    EXPECT_FALSE(QFileInfo::exists(lock));
}

// A lock file nobody holds by its kernel lock is free whatever process its
// lines name: this program under another program's name, process 1,
// another running copy of the very program they name that started before
// they were written (as in another container on the data folder, where the
// program is process 1 too), a thread of that copy, and the same with the
// file's time an hour later than its lines (a clock set back, a file
// server's clock ahead); so is one cut after the number, and one a program
// in a container on this machine wrote, with a machine id and host name of
// its own or no machine id (its lines name this start of the kernel, whose
// kernel lock it keeps). Once a running program holds its kernel lock, each
// is held. One naming a holder on another machine, or on one cloned from
// this one, is held either way. The look that removes nothing says the
// same.
TEST_F(LockFilesTest, ALockIsJudgedByItsKernelLockNeverByTheProcessItNames)
{
    const QString lock = env.native(QStringLiteral("\\QMV\\DATA\\BACKUP.lock"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(lock).absolutePath()));
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    const test::RunningCopy copy; // fails the test when it names no thread
    const struct {
        const char* what;
        QByteArray lines;
        int fileTimeAheadSecs;
        bool elsewhere;
    } cases[] = {
        {"naming this program", test::holderLinesNaming(::getpid(), QStringLiteral("zoriri")), 0, false},
        {"naming process 1", test::holderLinesNaming(1, QStringLiteral("zoriri")), 0, false},
        {"naming this program, cut after the number", QByteArray::number(qint64(::getpid())) + '\n', 0, false},
        {"naming another running copy of the program it names", test::holderLinesNaming(copy.pid(), program), 0, false},
        {"naming a thread of that copy", test::holderLinesNaming(copy.thread(), program), 0, false},
        {"naming that copy, the file's time an hour later than its lines", test::holderLinesNaming(copy.pid(), program),
         3600, false},
        {"naming a holder on another machine", "1\nzoriri\nanother-host\nanother-machine\nanother-boot\n", 0, true},
        {"naming a holder on a machine cloned from this one",
         "1\nzoriri\nanother-host\n" + QSysInfo::machineUniqueId() + "\nanother-boot\n", 0, true},
        {"written in a container on this machine, its own machine id",
         test::containerHolderLines(1, QStringLiteral("zoriri"), "c0ffee00c0ffee00c0ffee00c0ffee00"), 0, false},
        {"written in a container on this machine without a machine id",
         test::containerHolderLines(1, QStringLiteral("zoriri"), {}), 0, false},
    };
    for (const auto& c : cases) {
        for (const bool kernelLockHeld : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (kernelLockHeld ? ", held by a running program" : ", held by nobody"));
            // Written in place: a holder's kernel lock stays on the file.
            const auto write = [&] {
                QFile f(lock);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
                f.write(c.lines);
                f.flush();
                if (c.fileTimeAheadSecs != 0) {
                    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(c.fileTimeAheadSecs),
                                              QFileDevice::FileModificationTime));
                }
            };
            write();
            std::optional<test::KernelLockHeldElsewhere> holder;
            if (kernelLockHeld)
                holder.emplace(lock); // fails the test when it cannot take it
            const bool held = kernelLockHeld || c.elsewhere;
            EXPECT_EQ(LockFiles::heldNow(lock), held);
            EXPECT_TRUE(QFileInfo::exists(lock));
            EXPECT_EQ(LockFiles::clearIfAbandoned(lock), held ? LockFiles::Verdict::Held : LockFiles::Verdict::Cleared);
            EXPECT_EQ(QFileInfo::exists(lock), held);
            // A take judges it the same.
            write();
            LockFiles::HolderLock take(lock, 5);
            EXPECT_EQ(take.tryLock(), !held);
            take.unlock();
            holder.reset();
            QFile::remove(lock);
        }
    }
}

// A holder writes its lines whole: bytes cut short inside a line (the
// process number's, the program's, the host's, the machine's, the start's)
// name nobody, and are judged as a file that names no holder is: held while
// somebody holds its kernel lock, made only now while it is young, free
// once it is older. Cut after a whole line, the lines that stand still
// name their holder on this machine, and only the kernel lock decides.
TEST_F(LockFilesTest, ALockCutShortInsideALineNamesNobody)
{
    const QString lock = env.native(QStringLiteral("\\QMV\\DATA\\BACKUP.lock"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(lock).absolutePath()));
    const QByteArray lines = LockFiles::holderLines();
    ASSERT_TRUE(LockFiles::holderOf(lines).has_value());
    const auto unpin = qScopeGuard([] { SystemInfo::setFixedNow(QDateTime()); });
    for (const auto& [what, cut] : test::cutsOf(lines)) {
        SCOPED_TRACE(what);
        const bool whole = cut.endsWith('\n');
        EXPECT_EQ(LockFiles::holderOf(cut).has_value(), whole);
        for (const int secondsOld : {0, 60}) {
            for (const bool kernelLockHeld : {false, true}) {
                SCOPED_TRACE(std::to_string(secondsOld) + " s old" + (kernelLockHeld ? ", held" : ", held by nobody"));
                env.writeFile(QStringLiteral("\\QMV\\DATA\\BACKUP.lock"), cut);
                SystemInfo::setFixedNow(QFileInfo(lock).lastModified().addSecs(secondsOld));
                std::optional<test::KernelLockHeldElsewhere> holder;
                if (kernelLockHeld)
                    holder.emplace(lock); // fails the test when it cannot take it
                const LockFiles::Verdict verdict = !whole && secondsOld == 0 ? LockFiles::Verdict::Young
                                                   : kernelLockHeld          ? LockFiles::Verdict::Held
                                                                             : LockFiles::Verdict::Cleared;
                EXPECT_EQ(LockFiles::lookAt(lock), verdict);
                EXPECT_EQ(LockFiles::clearIfAbandoned(lock), verdict);
                EXPECT_EQ(QFileInfo::exists(lock), verdict != LockFiles::Verdict::Cleared);
                holder.reset();
                QFile::remove(lock);
            }
        }
    }
}

// A lock file this user may not even open (another user's, left unreadable
// by a program killed under a strict umask) is judged by the kernel's table
// of locks: held while a program holds it, free once nobody does and it is
// not only just made; taken away then like any other.
TEST_F(LockFilesTest, ALockThisUserMayNotOpenIsJudgedByTheKernelsTableOfLocks)
{
    QMV_RUN_UNPRIVILEGED();
    const QString lock = env.native(QStringLiteral("\\QMV\\DATA\\BACKUP.lock"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(lock).absolutePath()));
    const QByteArray lines = QByteArrayLiteral("1\nzoriri\n") + QSysInfo::machineHostName().toUtf8() + '\n'
                             + QSysInfo::machineUniqueId() + '\n' + QSysInfo::bootUniqueId() + '\n';
    const auto unpin = qScopeGuard([] { SystemInfo::setFixedNow(QDateTime()); });
    const struct {
        const char* what;
        bool kernelLockHeld;
        int secondsOld;
        LockFiles::Verdict verdict;
    } cases[] = {
        {"held by a running program", true, 60, LockFiles::Verdict::Held},
        {"held by nobody", false, 60, LockFiles::Verdict::Cleared},
        {"held by nobody, made only now", false, 0, LockFiles::Verdict::Young},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile f(lock);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(lines);
        f.close();
        test::Pipe release;
        pid_t holder = -1;
        if (c.kernelLockHeld) {
            holder = holdInAnotherProgram(lock, release);
            ASSERT_FALSE(HasFailure()) << "no program holds the lock";
        }
        ASSERT_TRUE(QFile::setPermissions(lock, QFile::Permissions()));
        ASSERT_FALSE(QFile(lock).open(QIODevice::ReadOnly)) << "the file must be one this user may not open";
        SystemInfo::setFixedNow(QFileInfo(lock).lastModified().addSecs(c.secondsOld));
        EXPECT_EQ(LockFiles::heldNow(lock), c.verdict != LockFiles::Verdict::Cleared);
        EXPECT_TRUE(QFileInfo::exists(lock));
        EXPECT_EQ(LockFiles::clearIfAbandoned(lock), c.verdict);
        EXPECT_EQ(QFileInfo::exists(lock), c.verdict != LockFiles::Verdict::Cleared);
        release.closeWrite();
        if (holder > 0)
            test::waitForChild(holder, "the holder");
        QFile::remove(lock);
    }
}

// Standing locks: shared by any number of holders or held by one alone,
// never waited for; taken alone twice in one program, the second shares
// the first; the kernel drops a holder's lock as its program ends, however
// it ends.
TEST_F(LockFilesTest, AStandingLockIsSharedOrHeldAloneAndGoesWithItsHolder)
{
    using LockFiles::StandingLock;
    using Mode = StandingLock::Mode;
    const QString path = env.native(QStringLiteral("\\QMV\\DATA\\GENBA001.lock"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    {
        StandingLock a(path, Mode::Shared), b(path, Mode::Shared);
        EXPECT_TRUE(a.held());
        EXPECT_TRUE(b.held());
        StandingLock alone(path, Mode::Alone);
        EXPECT_FALSE(alone.held());
        EXPECT_EQ(alone.failure(), StandingLock::Failure::Busy);
        EXPECT_EQ(StandingLock::holdersOf(path), StandingLock::Holders::Sharing);
    }
    {
        StandingLock alone(path, Mode::Alone);
        ASSERT_TRUE(alone.held());
        {
            StandingLock within(path, Mode::Alone);
            EXPECT_TRUE(within.held());
        }
        StandingLock shared(path, Mode::Shared);
        EXPECT_FALSE(shared.held());
        EXPECT_EQ(shared.failure(), StandingLock::Failure::Busy);
        // Another program's look.
        const pid_t look = test::forkQuietly(test::ChildWork::FilesOnly);
        if (look == 0)
            _exit(StandingLock::holdersOf(path) == StandingLock::Holders::Alone ? 0 : 1);
        EXPECT_TRUE(test::waitForChild(look, "another program's look").exited(0));
    }
    EXPECT_EQ(StandingLock::holdersOf(path), StandingLock::Holders::None);
    // A holder killed holding it: nothing of it is left.
    const pid_t killed = test::forkQuietly(test::ChildWork::FilesOnly);
    if (killed == 0) {
        StandingLock held(path, Mode::Alone);
        _exit(held.held() ? 0 : 1);
    }
    ASSERT_TRUE(test::waitForChild(killed, "the holder that is killed").exited(0));
    EXPECT_TRUE(StandingLock(path, Mode::Alone).held());
    // Removed by hand while held, the file is made again for the next.
    {
        StandingLock shared(path, Mode::Shared);
        ASSERT_TRUE(QFile::remove(path));
        StandingLock alone(path, Mode::Alone);
        EXPECT_TRUE(alone.held());
        EXPECT_TRUE(QFileInfo::exists(path));
    }
}

// As an ordinary user: a standing lock file this user may only read, in a
// folder it cannot write, is locked all the same, so a held lock is seen by
// any user; one missing there cannot be made, and says why.
TEST_F(LockFilesTest, AStandingLockIsLockedWhateverTheHolderMayWrite)
{
    QMV_RUN_UNPRIVILEGED();
    using LockFiles::StandingLock;
    const QString folder = env.native(QStringLiteral("\\QMV\\DATA"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/GENBA001.lock");
    {
        StandingLock make(path, StandingLock::Mode::Shared);
    }
    test::setReadOnly(path, true);
    test::setReadOnly(folder, true);
    {
        StandingLock shared(path, StandingLock::Mode::Shared);
        EXPECT_TRUE(shared.held());
        const pid_t other = test::forkQuietly(test::ChildWork::FilesOnly);
        if (other == 0)
            _exit(StandingLock(path, StandingLock::Mode::Alone).failure() == StandingLock::Failure::Busy ? 0 : 1);
        EXPECT_TRUE(test::waitForChild(other, "another program").exited(0));
    }
    StandingLock alone(path, StandingLock::Mode::Alone);
    EXPECT_TRUE(alone.held());
    StandingLock missing(folder + QStringLiteral("/GENBA002.lock"), StandingLock::Mode::Shared);
    EXPECT_FALSE(missing.held());
    EXPECT_EQ(missing.failure(), StandingLock::Failure::CannotMake);
    EXPECT_TRUE(missing.systemError() == EACCES || missing.systemError() == EROFS) << missing.systemError();
    test::setReadOnly(folder, false);
    test::setReadOnly(path, false);
}

// What is not a regular file under a lock's name (a folder, a pipe, a link
// to a missing name or to a file): no look, take or standing lock opens
// it, waits on it or follows it, each says so, and it stays as it stands;
// nothing is made at a link's target. A pipe at a lock's temporary name is
// passed over. In a child, so a wait on a pipe fails the test instead of
// hanging it.
TEST_F(LockFilesTest, NothingButARegularFileIsOpenedOrTakenForALock)
{
    using LockFiles::Standing;
    const QString folder = env.native(QStringLiteral("\\QMV\\DATA"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString lock = folder + QStringLiteral("/BACKUP.lock");
    const QString target = folder + QStringLiteral("/elsewhere.lock");
    const struct {
        const char* what;
        Standing kind;
        std::function<bool()> put;
    } cases[] = {
        {"a folder", Standing::Folder, [&] { return QDir().mkdir(lock); }},
        {"a pipe", Standing::Other, [&] { return ::mkfifo(QFile::encodeName(lock).constData(), 0666) == 0; }},
        {"a link to a missing name", Standing::Link, [&] { return QFile::link(target, lock); }},
        {"a link to a lock file", Standing::Link,
         [&] {
             env.writeFile(QStringLiteral("\\QMV\\DATA\\elsewhere.lock"), QByteArray());
             return QFile::link(target, lock);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.put());
        const bool targetThere = QFileInfo::exists(target);
        const pid_t child = test::forkQuietly(test::ChildWork::FilesOnly);
        if (child == 0) {
            EXPECT_EQ(LockFiles::lookAt(lock), LockFiles::Verdict::NotAFile);
            EXPECT_FALSE(LockFiles::heldNow(lock));
            EXPECT_EQ(LockFiles::clearIfAbandoned(lock), LockFiles::Verdict::NotAFile);
            LockFiles::HolderLock run(lock, 5);
            EXPECT_FALSE(run.tryLock());
            EXPECT_EQ(run.failure(), LockFiles::HolderLock::Failure::NotAFile);
            const LockFiles::StandingLock standing(lock, LockFiles::StandingLock::Mode::Shared);
            EXPECT_FALSE(standing.held());
            EXPECT_EQ(standing.failure(), LockFiles::StandingLock::Failure::NotAFile);
            EXPECT_EQ(LockFiles::StandingLock::holdersOf(lock), LockFiles::StandingLock::Holders::Unknown);
            _exit(::testing::Test::HasFailure() ? 1 : 0);
        }
        EXPECT_TRUE(test::waitForChild(child, "the looks at it").exited(0));
        EXPECT_EQ(LockFiles::standingAt(lock), c.kind);
        EXPECT_EQ(QFileInfo::exists(target), targetThere) << "made at the link's target";
        if (c.kind == Standing::Folder)
            QDir(lock).removeRecursively();
        else
            QFile::remove(lock);
        QFile::remove(target);
    }
    // A pipe at a lock's temporary name: passed over, never opened, by the
    // clean-up and by a take.
    const QString pipe = lock + QStringLiteral(".~tmp-1-1");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0666), 0);
    const pid_t child = test::forkQuietly(test::ChildWork::FilesOnly);
    if (child == 0) {
        LockFiles::HolderLock::removeTemporariesOfGoneHolders(folder, QStringLiteral("BACKUP.lock"), 5);
        EXPECT_FALSE(LockFiles::HolderLock::removeTemporaryIfLeft(pipe, 5));
        {
            LockFiles::HolderLock run(lock, 5);
            EXPECT_TRUE(run.tryLock());
        }
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    EXPECT_TRUE(test::waitForChild(child, "the take beside a pipe").exited(0));
    EXPECT_EQ(LockFiles::standingAt(pipe), Standing::Other);
    EXPECT_EQ(LockFiles::standingAt(lock), Standing::Missing);
}

// Under the strictest umask a lock file is made so that every user may
// open it to lock it or judge it: the run locks for reading, the standing
// locks for writing too, which a standing lock held alone needs; a standing
// lock an older version made more strictly is given that mode by its owner
// as it locks it. Another user (run as root, the other one is "nobody")
// opens and locks the standing lock, shared and, once nobody else holds
// it, alone, and opens the run lock to judge it, never left to a table of
// locks.
TEST_F(LockFilesTest, ALockFileIsMadeForEveryUserWhateverTheUmask)
{
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/qmv-umask-XXXXXX"));
    ASSERT_TRUE(dir.isValid());
    // A folder every user may write, as a shared data folder is.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
    const auto modeOf = [](const QString& path) {
        struct stat st {};
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
    };
    const mode_t before = ::umask(077);
    const auto back = qScopeGuard([before] { ::umask(before); });
    LockFiles::HolderLock run(dir.filePath(QStringLiteral("BACKUP.lock")), 5);
    ASSERT_TRUE(run.tryLock());
    EXPECT_EQ(modeOf(run.path()), 0644);
    const QString standing = dir.filePath(QStringLiteral("GENBA001.lock"));
    {
        const LockFiles::StandingLock made(standing, LockFiles::StandingLock::Mode::Shared);
        ASSERT_TRUE(made.held());
    }
    EXPECT_EQ(modeOf(standing), 0666);
    for (const int older : {0600, 0644, 0400}) {
        SCOPED_TRACE(older);
        ASSERT_EQ(::chmod(QFile::encodeName(standing).constData(), mode_t(older)), 0);
        {
            const LockFiles::StandingLock old(standing, LockFiles::StandingLock::Mode::Alone);
            ASSERT_TRUE(old.held());
        }
        EXPECT_EQ(modeOf(standing), 0666);
    }
    if (::geteuid() != 0)
        return; // no other user to be
    const auto asTheOtherUser = [](const std::function<void()>& steps) {
        const pid_t other = test::forkQuietly(test::ChildWork::FilesOnly);
        if (other == 0) {
            if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
                _exit(2);
            steps();
            _exit(::testing::Test::HasFailure() ? 1 : 0);
        }
        EXPECT_TRUE(test::waitForChild(other, "the other user").exited(0));
    };
    ASSERT_FALSE(HasFailure());
    {
        const LockFiles::StandingLock shared(standing, LockFiles::StandingLock::Mode::Shared);
        ASSERT_TRUE(shared.held());
        asTheOtherUser([&] {
            const LockFiles::StandingLock alsoShared(standing, LockFiles::StandingLock::Mode::Shared);
            EXPECT_TRUE(alsoShared.held());
            const LockFiles::StandingLock alone(standing, LockFiles::StandingLock::Mode::Alone);
            EXPECT_EQ(alone.failure(), LockFiles::StandingLock::Failure::Busy);
            EXPECT_EQ(alone.blockedBy(), LockFiles::StandingLock::Holders::Sharing);
            EXPECT_TRUE(QFile(run.path()).open(QIODevice::ReadOnly));
            EXPECT_EQ(LockFiles::lookAt(run.path()), LockFiles::Verdict::Held);
        });
    }
    asTheOtherUser([&] {
        const LockFiles::StandingLock alone(standing, LockFiles::StandingLock::Mode::Alone);
        EXPECT_TRUE(alone.held());
    });
    // One an older version made for reading only, of a user this one is
    // not: held alone once it is made anew, which it is only while nobody
    // holds it.
    {
        const LockFiles::StandingLock shared(standing, LockFiles::StandingLock::Mode::Shared);
        ASSERT_EQ(::chmod(QFile::encodeName(standing).constData(), 0644), 0);
        asTheOtherUser([&] {
            const LockFiles::StandingLock alone(standing, LockFiles::StandingLock::Mode::Alone);
            EXPECT_EQ(alone.failure(), LockFiles::StandingLock::Failure::Busy);
            EXPECT_EQ(alone.blockedBy(), LockFiles::StandingLock::Holders::Sharing);
        });
        EXPECT_EQ(modeOf(standing), 0644);
    }
    asTheOtherUser([&] {
        const LockFiles::StandingLock alone(standing, LockFiles::StandingLock::Mode::Alone);
        EXPECT_TRUE(alone.held());
    });
    EXPECT_EQ(modeOf(standing), 0666);
    EXPECT_EQ(LockFiles::ownerOf(standing), QStringLiteral("nobody"));
}

// A holder slowed between making its file and locking it, so long that the
// file was judged left (empty, older than the grace) and another program
// took the lock: once it has its own kernel lock it finds that the name no
// longer names its file, tries again and finds the other's lock, held. So
// where hard links are refused (the lock made in place) and where they are
// not (its temporary name taken away).
TEST_F(LockFilesTest, AHolderStoppedBetweenMakingItsFileAndLockingItStaysOutOnceItIsTakenOver)
{
    const QString lock = env.native(QStringLiteral("\\QMV\\DATA\\BACKUP.lock"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(lock).absolutePath()));
    constexpr int kHeld = 10, kBusy = 11;
    const auto unpin = qScopeGuard([] { SystemInfo::setFixedNow(QDateTime()); });
    for (const bool linksRefused : {true, false}) {
        SCOPED_TRACE(linksRefused ? "hard links refused" : "hard links made");
        test::Pipe made, release;
        const pid_t slow = test::forkQuietly(test::ChildWork::FilesOnly);
        if (slow == 0) {
            made.closeRead();
            release.closeWrite();
            LockFiles::HolderLock::setHardLinksRefusedForTests(linksRefused);
            bool once = true;
            // Stopped at the file it makes in place, or at its temporary.
            LockFiles::HolderLock::setMadeHookForTests([&](const QString& path) {
                if ((path == lock) != linksRefused || !std::exchange(once, false))
                    return;
                const char m = 'm';
                if (::write(made.write, &m, 1) != 1)
                    _exit(1);
                char r;
                while (::read(release.read, &r, 1) > 0) {
                }
            });
            LockFiles::HolderLock mine(lock, 5);
            const bool held = mine.tryLock();
            _exit(held ? kHeld : mine.failure() == LockFiles::HolderLock::Failure::Busy ? kBusy : 2);
        }
        made.closeWrite();
        release.closeRead();
        char m = 0;
        ASSERT_TRUE(test::readFromChild(made.read, m, "the slow holder"));
        // Past the grace by this program's clock: the slow holder's file
        // is one left.
        SystemInfo::setFixedNow(QDateTime::currentDateTime().addSecs(60));
        LockFiles::HolderLock other(lock, 5);
        EXPECT_TRUE(other.tryLock());
        release.closeWrite();
        const test::ChildEnd end = test::waitForChild(slow, "the slow holder");
        EXPECT_TRUE(end.exited(kBusy)) << end.code();
        EXPECT_TRUE(LockFiles::heldNow(lock));
        const QByteArray lines = env.readFile(QStringLiteral("\\QMV\\DATA\\BACKUP.lock"));
        const auto holder = LockFiles::holderOf(lines);
        ASSERT_TRUE(holder.has_value());
        EXPECT_EQ(holder->pid, qint64(::getpid()));
        other.unlock();
        SystemInfo::setFixedNow(QDateTime());
        EXPECT_EQ(LockFiles::standingAt(lock), LockFiles::Standing::Missing);
        EXPECT_TRUE(QDir(QFileInfo(lock).absolutePath()).entryList({QStringLiteral("BACKUP.lock*")}).isEmpty());
    }
}

// Another pid namespace (a container on this machine sharing the data
// folder) sees only its own processes' locks in its /proc/locks: a lock
// file its user may not open, held by a program outside, counts as held
// there, and is never taken away; one it may open is judged by the kernel
// lock itself, which every namespace shares. The machine must let root make
// a pid namespace with its own /proc.
TEST_F(LockFilesTest, ALockThisUserMayNotOpenCountsAsHeldFromAnotherPidNamespace)
{
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/qmv-pidns-XXXXXX"));
    ASSERT_TRUE(dir.isValid());
    // A folder every user may write, as a shared data folder is.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
    const QString closed = dir.filePath(QStringLiteral("BACKUP.lock"));
    const QString open = dir.filePath(QStringLiteral("Mirvel.lock"));
    LockFiles::HolderLock closedHeld(closed, 5), openHeld(open, 5);
    ASSERT_TRUE(closedHeld.tryLock());
    ASSERT_TRUE(openHeld.tryLock());
    // Made so by an older version under a strict umask, a minute ago.
    ASSERT_EQ(::chmod(QFile::encodeName(closed).constData(), 0600), 0);
    {
        QFile f(closed);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
    }
    const test::OtherPidNamespaceRun run = test::runInAnotherPidNamespace([&] {
        EXPECT_EQ(LockFiles::lookAt(closed), LockFiles::Verdict::Unjudged);
        EXPECT_TRUE(LockFiles::heldNow(closed));
        EXPECT_EQ(LockFiles::clearIfAbandoned(closed), LockFiles::Verdict::Unjudged);
        LockFiles::HolderLock take(closed, 5);
        EXPECT_FALSE(take.tryLock());
        EXPECT_EQ(take.failure(), LockFiles::HolderLock::Failure::Unjudged);
        EXPECT_EQ(LockFiles::lookAt(open), LockFiles::Verdict::Held);
        LockFiles::HolderLock takeOpen(open, 5);
        EXPECT_FALSE(takeOpen.tryLock());
        EXPECT_EQ(takeOpen.failure(), LockFiles::HolderLock::Failure::Busy);
        return ::testing::Test::HasFailure() ? 1 : 0;
    });
    if (!run.made)
        GTEST_SKIP() << run.why;
    EXPECT_TRUE(run.end.exited(0)) << run.end.code();
    EXPECT_TRUE(QFileInfo::exists(closed));
    EXPECT_TRUE(QFileInfo::exists(open));
}

// As an ordinary user: a standing lock file of another user that this one
// may not open is judged as any lock file: nobody holds it, it is made anew
// (for every user) and locked; one that some program holds is refused,
// never removed.
TEST_F(LockFilesTest, AStandingLockThisUserMayNotOpenIsJudgedAsAnyLockFile)
{
    QMV_RUN_UNPRIVILEGED();
    using LockFiles::StandingLock;
    const QString folder = env.native(QStringLiteral("\\QMV\\DATA"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/GENBA.lock");
    if (test::putAnotherOwnersFileAt(path)) {
        ASSERT_FALSE(QFile(path).open(QIODevice::ReadOnly));
        const StandingLock anew(path, StandingLock::Mode::Shared);
        EXPECT_TRUE(anew.held());
        EXPECT_TRUE(QFile(path).open(QIODevice::ReadOnly));
    }
    // Held by another program, then closed to this user.
    {
        const StandingLock made(path, StandingLock::Mode::Shared);
    }
    test::Pipe release;
    const pid_t holder = holdInAnotherProgram(path, release);
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(QFile::setPermissions(path, QFile::Permissions()));
    const auto back = qScopeGuard([&] { QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner); });
    const StandingLock refused(path, StandingLock::Mode::Alone);
    EXPECT_FALSE(refused.held());
    EXPECT_EQ(refused.failure(), StandingLock::Failure::Unopenable);
    EXPECT_TRUE(QFileInfo::exists(path));
    release.closeWrite();
    test::waitForChild(holder, "the holder");
}

} // namespace
} // namespace qmv
