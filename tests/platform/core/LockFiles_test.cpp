// Who holds a lock file: a holder is judged from here only when it is on
// this machine, and then by the kernel lock it keeps, never by the process
// number its lines name; a lock that names no holder grows old by the
// suite's clock. And the standing locks, shared or held alone.

#include "platform/core/LockFiles.h"
#include "platform/core/SystemInfo.h"
#include "support/Children.h"
#include "support/KilledLocks.h"
#include "support/TestEnv.h"
#include "support/Unprivileged.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSysInfo>
#include <gtest/gtest.h>

#include <cerrno>
#include <sys/file.h>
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
        const int fd = ::open(QFile::encodeName(lock).constData(), O_RDONLY);
        const char ok = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 'y' : 'n';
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

// The number of a process that has ended.
qint64 endedProcessId()
{
    const pid_t child = test::forkQuietly(test::ChildWork::FilesOnly);
    if (child == 0)
        _exit(0);
    test::waitForChild(child, "a process that ends at once");
    return child;
}

TEST(LockHolder, OnlyAHolderOfThisMachineIsJudgedAndOnlyAnEndedOneHasGone)
{
    const qint64 ended = endedProcessId();
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    const QString host = QSysInfo::machineHostName();
    const QByteArray machine = QSysInfo::machineUniqueId();
    const QByteArray boot = QSysInfo::bootUniqueId();
    ASSERT_FALSE(machine.isEmpty());
    ASSERT_FALSE(boot.isEmpty());
    const struct {
        const char* what;
        LockFiles::Holder holder;
        bool here, gone;
    } cases[] = {
        {"this machine, its process ended", {ended, program, host, machine, boot}, true, true},
        {"this machine, running", {::getpid(), program, host, machine, boot}, true, false},
        {"this machine, an earlier start", {::getpid(), program, host, machine, "an-earlier-boot"}, true, true},
        {"a machine cloned from this one (its id, another name and start)",
         {ended, program, QStringLiteral("another-") + host, machine, "another-boot"}, false, false},
        {"this machine renamed since, in the same start", {ended, program, QStringLiteral("old-") + host, machine, boot},
         true, true},
        {"another machine of the same name", {ended, program, host, "another-machine", "another-boot"}, false, false},
        {"an older holder naming its host only", {ended, program, host, {}, {}}, true, true},
        {"an older holder of another host", {ended, program, QStringLiteral("another-") + host, {}, {}}, false, false},
        {"a holder naming neither", {ended, program, {}, {}, {}}, true, true},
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
// lines name (this program, process 1, another user's), and its lines cut
// after the number; one a running program holds, or one naming a holder on
// another machine, is held. The look that removes nothing says the same.
TEST_F(LockFilesTest, ALockIsJudgedByItsKernelLockNeverByTheProcessItNames)
{
    const QString lock = env.native(QStringLiteral("\\QMV\\DATA\\BACKUP.lock"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(lock).absolutePath()));
    const QByteArray tail = QByteArrayLiteral("\nzoriri\n") + QSysInfo::machineHostName().toUtf8() + '\n'
                            + QSysInfo::machineUniqueId() + '\n' + QSysInfo::bootUniqueId() + '\n';
    const QByteArray elsewhere = QByteArrayLiteral("1\nzoriri\nanother-host\nanother-machine\nanother-boot\n");
    const struct {
        const char* what;
        QByteArray lines;
        bool kernelLockHeld;
        bool held;
    } cases[] = {
        {"naming this program", QByteArray::number(qint64(::getpid())) + tail, false, false},
        {"naming process 1", QByteArray::number(1) + tail, false, false},
        {"naming this program, cut after the number", QByteArray::number(qint64(::getpid())) + '\n', false, false},
        {"held by a running program", QByteArray::number(1) + tail, true, true},
        {"naming a holder on another machine", elsewhere, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile f(lock);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.lines);
        f.close();
        test::Pipe release;
        pid_t holder = -1;
        if (c.kernelLockHeld) {
            holder = holdInAnotherProgram(lock, release);
            ASSERT_FALSE(HasFailure()) << "no program holds the lock";
        }
        EXPECT_EQ(LockFiles::heldNow(lock), c.held);
        EXPECT_TRUE(QFileInfo::exists(lock));
        EXPECT_EQ(LockFiles::clearIfAbandoned(lock), c.held ? LockFiles::Verdict::Held : LockFiles::Verdict::Cleared);
        EXPECT_EQ(QFileInfo::exists(lock), c.held);
        release.closeWrite();
        if (holder > 0)
            test::waitForChild(holder, "the holder");
        QFile::remove(lock);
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

} // namespace
} // namespace qmv
