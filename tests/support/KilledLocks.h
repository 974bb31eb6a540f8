#pragma once
// Lock files as killed programs leave them: one whose holder ended holding
// it, one left empty by a program stopped between making it and writing its
// holder into it, and the lines of one cut short. Beside them the programs
// a lock's lines may name: another copy of this program that runs and
// holds nothing (and a thread of it), and another program that holds a
// lock file's kernel lock.

#include "platform/core/SystemInfo.h"
#include "support/Children.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QString>
#include <QSysInfo>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/file.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace qmv::test {

namespace killed {

// A process that ends at once.
inline const bool kEnds = registerChildJob("ends-at-once", [](const ChildJobCall&) { return 0; });

// Takes the lock file at args[0] as QLockFile takes it, and ends holding it:
// 0 when it took it.
inline const bool kEndsHolding = registerChildJob("ends-holding-a-lock", [](const ChildJobCall& c) {
    // Never let go of: the process ends with the lock taken.
    auto* lock = new QLockFile(c.args.value(0));
    return lock->tryLock(1000) ? 0 : 1;
});

// Another copy of the program with a thread of its own beside its first:
// the thread's number, and a line break, on its first pipe end; both run
// until its second end closes.
inline const bool kRunningCopy = registerChildJob("running-copy", [](const ChildJobCall&) {
    const auto untilLetGo = [] {
        char r;
        ssize_t n;
        while ((n = ::read(ChildJobCall::fd(1), &r, 1)) > 0 || (n < 0 && errno == EINTR)) {
        }
    };
    std::thread([untilLetGo] {
        const std::string tid = std::to_string(::gettid()) + '\n';
        if (::write(ChildJobCall::fd(0), tid.data(), tid.size()) != ssize_t(tid.size()))
            _exit(1);
        untilLetGo();
        _exit(0);
    }).detach();
    untilLetGo();
    return 0;
});

// The kernel lock of the lock file at args[0], whatever its lines say.
inline std::shared_ptr<void> takeTheKernelLock(const QStringList& args)
{
    const int fd = ::open(QFile::encodeName(args.value(0)).constData(), O_RDONLY | O_NOFOLLOW);
    if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0)
        return nullptr;
    return std::shared_ptr<void>(new int(fd), [](void* p) {
        ::close(*static_cast<int*>(p));
        delete static_cast<int*>(p);
    });
}
inline const bool kKernelLock = registerHoldJob("kernel-lock", &takeTheKernelLock);

} // namespace killed

// The number of a process that has ended.
inline qint64 endedProcessId()
{
    const pid_t child = spawnChildJob("ends-at-once");
    waitForChild(child, "a process that ends at once");
    return child;
}

// A lock file whose holder ended holding it, as a killed program leaves it.
inline void leaveLockOfAKilledProgram(const QString& nativeLockPath)
{
    const pid_t child = spawnChildJob("ends-holding-a-lock", {nativeLockPath});
    ASSERT_GE(child, 0);
    ASSERT_TRUE(waitForChild(child, "the program that takes the lock").exited(0));
    ASSERT_TRUE(QFileInfo::exists(nativeLockPath));
}

// A lock file as a program leaves it that was stopped between making it and
// writing its holder into it: empty, made `ageSecs` ago by the suite's clock
// (a test that pins it keeps the lock that age however long it runs).
inline void leaveEmptyLock(const QString& nativeLockPath, int ageSecs)
{
    QFile f(nativeLockPath);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_TRUE(f.setFileTime(SystemInfo::now().addSecs(-ageSecs), QFileDevice::FileModificationTime));
}

// The lines a holder on this machine writes into its lock file, naming the
// process `pid` that runs `program`.
inline QByteArray holderLinesNaming(qint64 pid, const QString& program)
{
    return QByteArray::number(pid) + '\n' + program.toUtf8() + '\n' + QSysInfo::machineHostName().toUtf8() + '\n'
           + QSysInfo::machineUniqueId() + '\n' + QSysInfo::bootUniqueId() + '\n';
}

// The lines a holder in a container on this machine writes, as the suite's
// programs in a container sharing the data folder write them: this start of
// the kernel, but a host name of the container's own, and a machine id of
// its own or none (a container made without /etc/machine-id).
inline QByteArray containerHolderLines(qint64 pid, const QString& program, const QByteArray& machineId)
{
    return QByteArray::number(pid) + '\n' + program.toUtf8() + "\nqmv-container\n" + machineId + '\n'
           + QSysInfo::bootUniqueId() + '\n';
}

// A holder's lines cut short, as no holder leaves them, each with what it
// is: inside every line (after its first byte, in its middle, before its
// line break) and after every whole line but the last.
inline std::vector<std::pair<std::string, QByteArray>> cutsOf(const QByteArray& lines)
{
    std::vector<std::pair<std::string, QByteArray>> cuts;
    qsizetype start = 0;
    for (int line = 1; start < lines.size(); ++line) {
        const qsizetype end = lines.indexOf('\n', start);
        const std::string which = "line " + std::to_string(line);
        for (const qsizetype at : {start + 1, (start + end) / 2, end - 1})
            if (at > start && at < end && (cuts.empty() || cuts.back().second.size() != at))
                cuts.emplace_back("inside " + which + " at byte " + std::to_string(at), lines.left(at));
        if (end + 1 < lines.size())
            cuts.emplace_back("after " + which, lines.left(end + 1));
        start = end + 1;
    }
    return cuts;
}

// Another copy of this program that runs and holds nothing until this goes,
// with a thread of its own beside its first: both started before whatever
// the test writes next.
class RunningCopy {
public:
    RunningCopy()
    {
        Pipe said;
        const pid_t child = spawnChildJob("running-copy", {}, {said.write, m_release.read});
        said.closeWrite();
        m_release.closeRead();
        m_child = std::make_unique<HeldChild>(child, m_release, "the other copy of this program");
        m_pid = child;
        std::string tid;
        for (char c = 0; readFromChild(said.read, c, "the other copy of this program") && c != '\n';)
            tid += c;
        m_thread = tid.empty() ? 0 : std::stoll(tid);
        if (m_thread <= 0 || m_thread == m_pid)
            ADD_FAILURE() << "the other copy of this program named no thread of its own";
    }

    qint64 pid() const { return m_pid; }
    // The number of its second thread.
    qint64 thread() const { return m_thread; }

private:
    Pipe m_release;
    std::unique_ptr<HeldChild> m_child;
    qint64 m_pid = 0;
    qint64 m_thread = 0;
};

// Another program that holds the kernel lock of the lock file at the path,
// whatever its lines say, until this goes.
class KernelLockHeldElsewhere : public HeldElsewhere {
public:
    explicit KernelLockHeldElsewhere(const QString& nativeLockPath)
        : HeldElsewhere("kernel-lock", {nativeLockPath}, "the program that holds the lock's kernel lock")
    {
    }
};

} // namespace qmv::test
