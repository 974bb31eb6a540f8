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
#include <QDir>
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

// Lines a holder never judged from here leaves, each with what it is: a
// program of the suite in a container of this machine (a host name of its
// own, and a machine id of its own or none) that ran before the machine was
// started again, and a program on another machine that shares the data
// folder. Such a lock counts as held for as long as its file stands.
inline std::vector<std::pair<std::string, QByteArray>> linesOfHoldersElsewhere(const QString& program)
{
    const QByteArray earlierBoot = "0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0";
    return {
        {"a container's before the machine restarted, its own machine id",
         "4242\n" + program.toUtf8() + "\nqmv-container\n" + "c0ffee00c0ffee00c0ffee00c0ffee00\n" + earlierBoot + '\n'},
        {"a container's before the machine restarted, no machine id",
         "4242\n" + program.toUtf8() + "\nqmv-container\n\n" + earlierBoot + '\n'},
        {"another machine's", "4242\n" + program.toUtf8() + "\nnorth-office\nanother-machine\nanother-boot\n"},
    };
}

// The host name such lines name, as a refusal names it.
inline QString hostOfHolderElsewhere(const QByteArray& lines)
{
    return QString::fromUtf8(lines.split('\n').value(2));
}

// A lock file such a holder left, holding `lines`, written at `since` (a
// minute ago by default, by the suite's clock): no write that still goes on.
inline QDateTime leaveLockOfAHolderElsewhere(const QString& nativeLockPath, const QByteArray& lines,
                                             QDateTime since = QDateTime())
{
    if (!since.isValid())
        since = SystemInfo::now().addSecs(-60);
    since = QDateTime::fromSecsSinceEpoch(since.toSecsSinceEpoch());
    QFile f(nativeLockPath);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << nativeLockPath.toStdString();
    EXPECT_EQ(f.write(lines), lines.size());
    EXPECT_TRUE(f.flush());
    EXPECT_TRUE(f.setFileTime(since, QFileDevice::FileModificationTime));
    return since;
}

// The computer such lines name and the time such a lock stands from, as a
// refusal says them ("コンピューター「north-office」", "2027/01/05 10:23").
inline QString computerOfHolderElsewhere(const QByteArray& lines)
{
    return QStringLiteral("コンピューター「%1」").arg(hostOfHolderElsewhere(lines));
}
inline QString sinceAsSaid(const QDateTime& since)
{
    return since.toLocalTime().toString(QStringLiteral("yyyy/MM/dd HH:mm"));
}
// The way out every refusal by such a lock ends with: the lock file at
// `nativeLock` may be removed once that computer no longer runs the suite,
// and then `again`.
inline QString wayOutOfALockHeldElsewhere(const QString& nativeLock, const QString& again)
{
    return QStringLiteral("そのコンピューターでこのソフトがもう動いていない（止めたか、起動し直した）ときは、"
                          "フォルダー %1 の %2 を消してから、")
               .arg(QDir::toNativeSeparators(QFileInfo(nativeLock).absolutePath()), QFileInfo(nativeLock).fileName())
           + again;
}
// What a step that stamps or replaces a list (`step`: "在庫転送",
// "リストア") says while the project `project` ("工事[ 北棟 ]（GENBA001.MDB）")
// counts as typed there, by the opening's lock at `nativeLock` that such
// lines name.
inline QString listTypedElsewhereWords(const QString& project, const QByteArray& lines, const QDateTime& since,
                                       const QString& nativeLock, const QString& step)
{
    const QString again = QStringLiteral("もう一度%1して下さい。").arg(step);
    return project
           + QStringLiteral(" は、%1で %2 から入力中になっています。\r")
                 .arg(computerOfHolderElsewhere(lines), sinceAsSaid(since))
           + QStringLiteral("そのコンピューターで入力を終了してから、") + again + u'\r'
           + wayOutOfALockHeldElsewhere(nativeLock, again);
}
// What a backup or restore says while BACKUP.lock at `nativeLock` holds
// such lines.
inline QString backupHeldElsewhereWords(const QByteArray& lines, const QDateTime& since, const QString& nativeLock)
{
    const QString again = QStringLiteral("もう一度実行して下さい。");
    return QStringLiteral("%1のプログラムが %2 からバックアップかリストアをしています。\r")
               .arg(computerOfHolderElsewhere(lines), sinceAsSaid(since))
           + QStringLiteral("終わってから") + again + u'\r' + wayOutOfALockHeldElsewhere(nativeLock, again);
}
// What follows a settings box's own first sentence while the lock of the
// settings file `file` ("ZAVUV.INI"), at `nativeLock`, holds such lines.
inline QString settingsHeldElsewhereWords(const QString& file, const QByteArray& lines, const QDateTime& since,
                                          const QString& nativeLock)
{
    const QString again = QStringLiteral("もう一度操作して下さい。");
    return QStringLiteral("%1 を、%2のプログラムが %3 から使用中にしています。そのプログラムが終わってから、")
               .arg(file, computerOfHolderElsewhere(lines), sinceAsSaid(since))
           + again + wayOutOfALockHeldElsewhere(nativeLock, again);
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

// Takes, on the open lock file `fd`, every kernel lock a holder of the
// suite keeps on a lock file alone: flock's (a lock naming its holder) and
// the open file's lock for writing over the whole file (a standing lock).
inline bool lockAloneAsEveryHolder(int fd)
{
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    return ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fcntl(fd, F_OFD_SETLK, &whole) == 0;
}

namespace killed {

// Every kernel lock a holder keeps on the lock file at args[0] alone,
// whatever its lines say.
inline std::shared_ptr<void> takeTheKernelLock(const QStringList& args)
{
    const int fd = ::open(QFile::encodeName(args.value(0)).constData(), O_RDWR | O_NOFOLLOW);
    if (fd < 0 || !lockAloneAsEveryHolder(fd))
        return nullptr;
    return std::shared_ptr<void>(new int(fd), [](void* p) {
        ::close(*static_cast<int*>(p));
        delete static_cast<int*>(p);
    });
}
inline const bool kKernelLock = registerHoldJob("kernel-lock", &takeTheKernelLock);

} // namespace killed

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
