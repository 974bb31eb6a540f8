#include "platform/core/LockFiles.h"

#include "platform/core/SystemInfo.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QSysInfo>
#include <QtDebug>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <utility>

namespace qmv::LockFiles {

namespace {

QString processName(qint64 pid)
{
    char buf[PATH_MAX + 1];
    const QByteArray link = "/proc/" + QByteArray::number(pid) + "/exe";
    const ssize_t n = ::readlink(link.constData(), buf, PATH_MAX);
    if (n <= 0)
        return {};
    QByteArray target(buf, n);
    // A program whose file has been replaced since it started.
    if (target.endsWith(" (deleted)"))
        target.chop(10);
    return QFileInfo(QFile::decodeName(target)).fileName();
}

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

QByteArray holderLines()
{
    const qint64 pid = ::getpid();
    return QByteArray::number(pid) + '\n' + processName(pid).toUtf8() + '\n' + QSysInfo::machineHostName().toUtf8()
           + '\n' + QSysInfo::machineUniqueId() + '\n' + QSysInfo::bootUniqueId() + '\n';
}

std::optional<Holder> holderOf(const QByteArray& bytes)
{
    const QList<QByteArray> lines = bytes.split('\n');
    if (lines.size() < 2)
        return std::nullopt;
    bool ok = false;
    Holder h;
    h.pid = lines[0].toLongLong(&ok);
    if (!ok || h.pid <= 0)
        return std::nullopt;
    h.program = QString::fromUtf8(lines.value(1));
    h.host = QString::fromUtf8(lines.value(2));
    h.machine = lines.value(3);
    h.boot = lines.value(4);
    return h;
}

bool processGone(qint64 pid)
{
    return pid > 0 && ::kill(pid_t(pid), 0) == -1 && errno == ESRCH;
}

bool holderIsHere(const Holder& h)
{
    if (!h.machine.isEmpty() && h.machine != QSysInfo::machineUniqueId())
        return false;
    // Machines cloned from one image share a machine id; their host names
    // differ. A machine renamed since, still in the same start, is this one.
    if (!h.host.isEmpty() && h.host != QSysInfo::machineHostName())
        return !h.machine.isEmpty() && !h.boot.isEmpty() && h.boot == QSysInfo::bootUniqueId();
    return true;
}

bool holderHasGone(const Holder& h)
{
    if (!holderIsHere(h))
        return false;
    if (!h.boot.isEmpty() && h.boot != QSysInfo::bootUniqueId())
        return true;  // a process of an earlier start of the machine
    if (processGone(h.pid))
        return true;
    const QString now = processName(h.pid);
    // Its number went to another program.
    return !now.isEmpty() && !h.program.isEmpty() && now != h.program;
}

namespace {

// What a look at a lock file under a file lock of its own finds.
enum class Judged { Held, Young, Gone };

// Judges the open lock file `fd` (at `native`), which is not to be closed
// before the caller is done with it: true in *taken when the look holds the
// file lock now.
Judged judgeOpen(int fd, int unnamedGraceSecs, struct stat* judged, bool* taken)
{
    *taken = false;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        *taken = true;
    } else if (errno == EWOULDBLOCK) {
        return Judged::Held; // its holder is running
    }
    // Not taken and not refused: a file system that keeps no such locks.
    const bool kernelKnows = *taken;
    QByteArray bytes(4096, Qt::Uninitialized);
    const ssize_t n = ::pread(fd, bytes.data(), size_t(bytes.size()), 0);
    bytes.resize(n > 0 ? n : 0);
    if (::fstat(fd, judged) != 0)
        return Judged::Held;
    if (const auto holder = holderOf(bytes)) {
        if (!holderIsHere(*holder))
            return Judged::Held; // never judged from here
        if (!kernelKnows && !holderHasGone(*holder))
            return Judged::Held;
        return Judged::Gone;
    }
    // By the suite's clock, which tests may pin (SystemInfo.h).
    const qint64 age = std::llabs(SystemInfo::now().toSecsSinceEpoch() - qint64(judged->st_mtime));
    return age <= unnamedGraceSecs ? Judged::Young : Judged::Gone;
}

int openToJudge(const QByteArray& native)
{
    int fd = ::open(native.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0 && errno != ENOENT)
        fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
    return fd;
}

// What the kernel's table of locks says of a file: whether some process
// holds a lock on it now.
enum class InTable { Locked, Unlocked, Unknown };

// Whether the file system at the path is one of this machine's own: a
// network file system's locks of other machines never show here.
bool onThisMachinesDisk(const QByteArray& native)
{
    struct statfs fs {};
    if (::statfs(native.constData(), &fs) != 0)
        return false;
    switch (static_cast<unsigned long>(fs.f_type)) {
    case 0x6969UL:     // NFS
    case 0x517BUL:     // SMB
    case 0xFF534D42UL: // CIFS
    case 0xFE534D42UL: // SMB2
    case 0x65735546UL: // FUSE
    case 0x01021997UL: // 9P
    case 0x5346414FUL: // AFS
    case 0x00C36400UL: // Ceph
    case 0x73757245UL: // Coda
        return false;
    default:
        return true;
    }
}

InTable kernelTableOn(const QByteArray& native, const struct stat& file)
{
    if (!onThisMachinesDisk(native))
        return InTable::Unknown;
    QFile table(QStringLiteral("/proc/locks"));
    if (!table.open(QIODevice::ReadOnly))
        return InTable::Unknown;
    // A line: "1: FLOCK  ADVISORY  WRITE 2051 fe:00:10953063 0 EOF" (a
    // waiter's has "->" after its number). A file system whose files stat
    // shows on a device of no disk (overlays, some volumes) may list its
    // locks under another device: there the inode alone decides, and a lock
    // on a like-numbered file elsewhere keeps the file counted as held.
    const bool deviceKnown = major(file.st_dev) != 0;
    const QByteArray ours = QByteArray::number(qulonglong(file.st_ino));
    for (const QByteArray& line : table.readAll().split('\n')) {
        for (const QByteArray& word : line.simplified().split(' ')) {
            const QList<QByteArray> id = word.split(':');
            if (id.size() != 3 || id[2] != ours)
                continue;
            bool okMajor = false, okMinor = false;
            const uint maj = id[0].toUInt(&okMajor, 16);
            const uint min = id[1].toUInt(&okMinor, 16);
            if (!deviceKnown || (okMajor && okMinor && maj == major(file.st_dev) && min == minor(file.st_dev)))
                return InTable::Locked;
        }
    }
    return InTable::Unlocked;
}

// Judges a lock file this program may not open (another user's, made
// unreadable): by the kernel's table of locks, as a look under a lock of
// its own would judge it; on a network file system, where a holder on
// another machine keeps its lock out of this machine's table, it counts as
// held. Its lines cannot be read, so a file nobody holds is given the time
// a holder takes to lock a file it has just made.
Judged judgeUnopened(const QByteArray& native, int unnamedGraceSecs, struct stat* judged)
{
    if (::stat(native.constData(), judged) != 0)
        return Judged::Held;
    switch (kernelTableOn(native, *judged)) {
    case InTable::Locked:
    case InTable::Unknown: return Judged::Held;
    case InTable::Unlocked: break;
    }
    const qint64 age = std::llabs(SystemInfo::now().toSecsSinceEpoch() - qint64(judged->st_mtime));
    return age <= unnamedGraceSecs ? Judged::Young : Judged::Gone;
}

bool unopenable(int error)
{
    return error == EACCES || error == EPERM;
}

} // namespace

Verdict clearIfAbandoned(const QString& lockPath, int unnamedGraceSecs)
{
    const QByteArray native = QFile::encodeName(lockPath);
    const int fd = openToJudge(native);
    if (fd < 0 && !unopenable(errno))
        return errno == ENOENT ? Verdict::Free : Verdict::Held;
    const auto done = [fd](Verdict v) {
        if (fd >= 0)
            ::close(fd);
        return v;
    };
    struct stat judged {};
    bool taken = false;
    switch (fd >= 0 ? judgeOpen(fd, unnamedGraceSecs, &judged, &taken)
                    : judgeUnopened(native, unnamedGraceSecs, &judged)) {
    case Judged::Held: return done(Verdict::Held);
    case Judged::Young: return done(Verdict::Young);
    case Judged::Gone: break;
    }
    struct stat there {};
    if (::stat(native.constData(), &there) != 0)
        return done(errno == ENOENT ? Verdict::Free : Verdict::Held);
    if (!sameFile(judged, there))
        return done(Verdict::Free);  // replaced meanwhile: judged afresh on the next try
    if (::unlink(native.constData()) != 0 && errno != ENOENT)
        return done(Verdict::Held);
    qInfo().noquote() << "took over the lock" << lockPath << "of a holder that has gone";
    return done(Verdict::Cleared);
}

bool heldNow(const QString& lockPath, int unnamedGraceSecs)
{
    const QByteArray native = QFile::encodeName(lockPath);
    const int fd = openToJudge(native);
    struct stat judged {};
    if (fd < 0)
        return errno != ENOENT && (!unopenable(errno) || judgeUnopened(native, unnamedGraceSecs, &judged) != Judged::Gone);
    bool taken = false;
    const Judged j = judgeOpen(fd, unnamedGraceSecs, &judged, &taken);
    ::close(fd);
    return j != Judged::Gone;
}

Verdict clearAbandonedQLockFile(const QString& lockPath, QStringList* removed)
{
    const QString rmlock = lockPath + QStringLiteral(".rmlock");
    const Verdict beside = clearIfAbandoned(rmlock, kUnnamedGraceSecs);
    if (beside == Verdict::Cleared && removed)
        *removed << QFileInfo(rmlock).fileName();
    // A program taking over the lock now judges it itself.
    if (beside == Verdict::Held)
        return Verdict::Held;
    const Verdict lock = clearIfAbandoned(lockPath, kUnnamedGraceSecs);
    if (lock == Verdict::Cleared && removed)
        *removed << QFileInfo(lockPath).fileName();
    return beside == Verdict::Young && lock != Verdict::Held ? Verdict::Young : lock;
}

// ------------------------------------------------------------ StandingLock

namespace {

// The locks this program holds alone, by file: a second take alone shares
// the first one's hold. A process forked from the program (a test's child)
// holds nothing of it: it takes its own.
struct AloneHold {
    int fd = -1;
    int count = 0;
    pid_t process = 0;
};
QMutex g_aloneMutex;
QHash<QString, AloneHold>& aloneHolds()
{
    static QHash<QString, AloneHold> held;
    return held;
}

QString aloneKey(const QString& path)
{
    return QFileInfo(path).absoluteFilePath();
}

} // namespace

StandingLock::StandingLock(QString nativePath, Mode mode) : m_path(std::move(nativePath)), m_mode(mode)
{
    QMutexLocker guard(&g_aloneMutex);
    const QString key = aloneKey(m_path);
    if (mode == Mode::Alone) {
        if (auto it = aloneHolds().find(key); it != aloneHolds().end() && it->process == ::getpid()) {
            ++it->count;
            m_fd = it->fd;
            return;
        }
    }
    const QByteArray native = QFile::encodeName(m_path);
    // A few rounds: a file removed or put in its place by hand between the
    // open and the lock is opened again, so every holder locks the file
    // that stands under the name.
    for (int round = 0; round < 3; ++round) {
        int fd = ::open(native.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
            const int why = errno;
            fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
            if (fd < 0) {
                m_failure = Failure::CannotMake;
                m_error = errno == ENOENT ? why : errno;
                return;
            }
        }
        if (fd < 0) {
            m_failure = Failure::CannotMake;
            m_error = errno;
            return;
        }
        if (::flock(fd, (mode == Mode::Shared ? LOCK_SH : LOCK_EX) | LOCK_NB) != 0) {
            if (errno == EWOULDBLOCK) {
                ::close(fd);
                m_failure = Failure::Busy;
                return;
            }
            // A file system that keeps no such locks: held without one, as
            // a run lock is there.
            qWarning().noquote() << "no kernel lock on" << m_path << ":" << qt_error_string(errno);
        }
        struct stat mine {};
        struct stat there {};
        if (::fstat(fd, &mine) == 0 && ::stat(native.constData(), &there) == 0 && sameFile(mine, there)) {
            m_fd = fd;
            if (mode == Mode::Alone)
                aloneHolds().insert(key, {fd, 1, ::getpid()});
            return;
        }
        ::close(fd);
    }
    m_failure = Failure::Busy;
}

StandingLock::~StandingLock()
{
    if (m_fd < 0)
        return;
    QMutexLocker guard(&g_aloneMutex);
    if (m_mode == Mode::Alone) {
        const auto it = aloneHolds().find(aloneKey(m_path));
        if (it != aloneHolds().end() && it->fd == m_fd && --it->count > 0)
            return;
        if (it != aloneHolds().end() && it->fd == m_fd)
            aloneHolds().erase(it);
    }
    ::close(m_fd);
}

StandingLock::Holders StandingLock::holdersOf(const QString& nativePath)
{
    if (!QFileInfo::exists(nativePath))
        return Holders::None;
    {
        const StandingLock alone(nativePath, Mode::Alone);
        if (alone.held())
            return Holders::None;
        if (alone.failure() != Failure::Busy)
            return Holders::Unknown;
    }
    const StandingLock shared(nativePath, Mode::Shared);
    if (shared.held())
        return Holders::Sharing;
    return shared.failure() == Failure::Busy ? Holders::Alone : Holders::Unknown;
}

} // namespace qmv::LockFiles
