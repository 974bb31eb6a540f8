// Who holds a lock file, as the lines in it name the holder: a holder is
// judged from here only when it is on this machine, and taken for gone only
// when its process has ended; a lock that names no holder grows old by the
// suite's clock.

#include "platform/core/LockFiles.h"
#include "platform/core/SystemInfo.h"
#include "support/Children.h"
#include "support/KilledLocks.h"
#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSysInfo>
#include <gtest/gtest.h>

#include <unistd.h>

namespace qmv {
namespace {

using test::RootTest;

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

} // namespace
} // namespace qmv
