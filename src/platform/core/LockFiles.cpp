#include "platform/core/LockFiles.h"

#include "platform/core/SystemInfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QRandomGenerator>
#include <QSysInfo>
#include <QThread>
#include <QtDebug>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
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

// A small file of /proc, whole; empty when it cannot be read.
QByteArray procFile(const QByteArray& path)
{
    QFile f(QFile::decodeName(path));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return {};
    return f.read(4096);
}

// The name the kernel gives a process (its program's name, cut to 15
// bytes), which any user may read, also of another user's process.
QByteArray processComm(qint64 pid)
{
    return procFile("/proc/" + QByteArray::number(pid) + "/comm").trimmed();
}

// The process a number's task belongs to, by /proc (which any user may
// read of any process): the number itself for a process, another for one of
// its threads; nullopt when /proc does not say.
std::optional<qint64> threadGroupOf(qint64 pid)
{
    const QByteArray status = procFile("/proc/" + QByteArray::number(pid) + "/status");
    const qsizetype at = status.indexOf("\nTgid:");
    if (at < 0)
        return std::nullopt;
    const qsizetype end = status.indexOf('\n', at + 1);
    bool ok = false;
    const qint64 group = status.mid(at + 6, end < 0 ? -1 : end - at - 6).trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(group) : std::nullopt;
}

// What /proc says of a process: whether it has ended but is not yet
// reaped (its files closed, its locks gone), and when it started, in
// seconds since the epoch by the machine's clock (0 when not known).
struct ProcessStat {
    bool ended = false;
    qint64 startedAt = 0;
};

ProcessStat processStat(qint64 pid)
{
    ProcessStat out;
    const QByteArray stat = procFile("/proc/" + QByteArray::number(pid) + "/stat");
    // Its program's name, in brackets, may hold spaces: the fields count
    // from after the last bracket, the state being the third.
    const qsizetype close = stat.lastIndexOf(')');
    if (close < 0)
        return out;
    const QList<QByteArray> fields = stat.mid(close + 1).simplified().split(' ');
    const QByteArray state = fields.value(0);
    out.ended = state == "Z" || state == "X" || state == "x";
    constexpr int kStartTime = 22 - 3;
    bool ok = false;
    const qulonglong ticks = fields.value(kStartTime).toULongLong(&ok);
    static const qint64 bootSecs = [] {
        for (const QByteArray& line : procFile("/proc/stat").split('\n'))
            if (line.startsWith("btime "))
                return line.mid(6).trimmed().toLongLong();
        return qint64(0);
    }();
    const long perSec = ::sysconf(_SC_CLK_TCK);
    if (ok && bootSecs > 0 && perSec > 0)
        out.startedAt = bootSecs + qint64(ticks / qulonglong(perSec));
    return out;
}

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// This start of the kernel, as /proc/sys/kernel/random/boot_id names it:
// the kernel's own, the same in every container on the machine whatever its
// machine id and host name, and the same for the whole life of a process.
const QByteArray& thisBoot()
{
    static const QByteArray boot = QSysInfo::bootUniqueId();
    return boot;
}

bool namesThisBoot(const Holder& h)
{
    return !h.boot.isEmpty() && h.boot == thisBoot();
}

// Whether the holder's lines name this very system, its machine id and its
// host name (machines cloned from one image share a machine id; their host
// names differ): only then does the process number they name belong to the
// processes this program sees. A program in a container with a machine id
// or host name of its own names a process of its own pid namespace.
bool namesThisSystem(const Holder& h)
{
    if (!h.machine.isEmpty() && h.machine != QSysInfo::machineUniqueId())
        return false;
    // A machine renamed since, still in the same start, is this one.
    if (!h.host.isEmpty() && h.host != QSysInfo::machineHostName())
        return !h.machine.isEmpty() && namesThisBoot(h);
    return true;
}

// What a holder's process is now.
enum class Life { Gone, Runs, Unknown };

// `writtenAt`: when the holder's lines were written (0: not known).
Life lifeOf(const Holder& h, qint64 writtenAt)
{
    if (!namesThisSystem(h))
        return Life::Unknown;
    if (!h.boot.isEmpty() && h.boot != thisBoot())
        return Life::Gone; // a process of an earlier start of the machine
    if (processGone(h.pid))
        return Life::Gone;
    // This program knows its own locks: one naming it is not judged by the
    // process its number names.
    if (h.pid == qint64(::getpid()))
        return Life::Unknown;
    const ProcessStat stat = processStat(h.pid);
    if (stat.ended)
        return Life::Gone;
    const QString now = processName(h.pid);
    if (!now.isEmpty()) {
        // Its number went to another program.
        if (!h.program.isEmpty() && now != h.program)
            return Life::Gone;
    } else {
        // Another user's process, whose program file this user may not
        // read: the kernel's name for it, which any user may.
        const QByteArray comm = processComm(h.pid);
        if (comm.isEmpty() || h.program.isEmpty())
            return Life::Unknown;
        if (comm != h.program.toUtf8().left(15))
            return Life::Gone;
    }
    if (h.program.isEmpty())
        return Life::Unknown;
    // Started after the lines were written, it is not the holder they name.
    // A second of slack for the clocks' steps.
    if (writtenAt > 0 && stat.startedAt > writtenAt + 1)
        return Life::Gone;
    return Life::Runs;
}

} // namespace

QByteArray holderLines()
{
    // What they say stays so for the life of the process (one forked from it
    // has a number of its own), so they are read from the system once, not
    // for every lock taken; a machine renamed since is still this one
    // (holderIsHere).
    thread_local qint64 madeFor = 0;
    thread_local QByteArray lines;
    const qint64 pid = ::getpid();
    if (madeFor != pid) {
        lines = QByteArray::number(pid) + '\n' + processName(pid).toUtf8() + '\n' + QSysInfo::machineHostName().toUtf8()
                + '\n' + QSysInfo::machineUniqueId() + '\n' + QSysInfo::bootUniqueId() + '\n';
        madeFor = pid;
    }
    return lines;
}

std::optional<Holder> holderOf(const QByteArray& bytes)
{
    // A holder writes its lines whole, each ending in a line break (a power
    // cut leaves the file empty, never cut). Bytes that end otherwise were
    // cut inside a line, the process number's, the host's or the machine's,
    // and say nothing true of anyone.
    if (!bytes.endsWith('\n'))
        return std::nullopt;
    const QList<QByteArray> lines = bytes.split('\n');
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
    if (pid <= 0)
        return false;
    if (::kill(pid_t(pid), 0) == -1 && errno == ESRCH)
        return true;
    // The number of a thread answers for the process it belongs to: no
    // holder has it, for a holder names its process by the process's own.
    return threadGroupOf(pid).value_or(pid) != pid;
}

bool holderIsHere(const Holder& h)
{
    // Lines that name this start of the kernel were written on this kernel,
    // in a container of its own or not: its kernel lock, which every
    // namespace shares, says whether their holder holds the file. Another
    // kernel's start names another machine, or this one before it was
    // started again, which its machine id and host name tell apart.
    return namesThisBoot(h) || namesThisSystem(h);
}

bool holderHasGone(const Holder& h)
{
    return lifeOf(h, 0) == Life::Gone;
}

std::optional<HolderElsewhere> holderElsewhere(const QString& lockPath)
{
    const int fd = openLockFile(QFile::encodeName(lockPath), OpenAs::Open);
    if (fd < 0)
        return std::nullopt;
    QByteArray bytes(4096, Qt::Uninitialized);
    const ssize_t n = ::pread(fd, bytes.data(), size_t(bytes.size()), 0);
    struct stat st {};
    const bool stated = ::fstat(fd, &st) == 0;
    ::close(fd);
    bytes.resize(n > 0 ? n : 0);
    const std::optional<Holder> named = holderOf(bytes);
    if (!named || holderIsHere(*named) || !stated)
        return std::nullopt;
    return HolderElsewhere{named->host, named->machine, QDateTime::fromSecsSinceEpoch(qint64(st.st_mtime))};
}

// ------------------------------------------------------------ opening

Standing standingAt(const QString& path)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return Standing::Missing;
    if (S_ISREG(st.st_mode))
        return Standing::File;
    if (S_ISDIR(st.st_mode))
        return Standing::Folder;
    if (S_ISLNK(st.st_mode))
        return Standing::Link;
    return Standing::Other;
}

QString ownerOf(const QString& path)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    struct passwd pw {};
    struct passwd* found = nullptr;
    char buf[4096];
    if (::getpwuid_r(st.st_uid, &pw, buf, sizeof buf, &found) == 0 && found && found->pw_name)
        return QString::fromLocal8Bit(found->pw_name);
    return QString::number(st.st_uid);
}

bool closedToThisUser(const QString& path)
{
    struct stat st {};
    const QByteArray native = QFile::encodeName(path);
    return ::lstat(native.constData(), &st) == 0 && S_ISREG(st.st_mode) && ::access(native.constData(), R_OK) != 0
           && errno == EACCES;
}

namespace {

// The error a name that is not a regular file is refused with.
int notRegularError(mode_t mode)
{
    if (S_ISDIR(mode))
        return EISDIR;
    if (S_ISLNK(mode))
        return ELOOP;
    return ENXIO;
}

// The descriptor, once it is known to be a regular file's, made to wait as
// any file's does.
int keptIfRegular(int fd)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int why = S_ISREG(st.st_mode) ? errno : notRegularError(st.st_mode);
        ::close(fd);
        errno = why;
        return -1;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags != -1)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

} // namespace

int openLockFile(const QByteArray& native, OpenAs how)
{
    // Without O_NONBLOCK an open of a pipe waits for its other end for
    // ever; with O_NOFOLLOW a link is refused, never followed.
    constexpr int kSafe = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    if (how == OpenAs::Make) {
        const int fd = ::open(native.constData(), O_RDWR | O_CREAT | O_EXCL | kSafe, mode_t(kLockFileMode));
        if (fd < 0)
            return -1;
        // The umask takes nothing away: other users open it to lock it.
        ::fchmod(fd, mode_t(kLockFileMode));
        return keptIfRegular(fd);
    }
    // Looked at before it is opened: what is not a regular file is never
    // opened at all (a device's open may act).
    struct stat st {};
    if (::lstat(native.constData(), &st) != 0)
        return -1;
    if (!S_ISREG(st.st_mode)) {
        errno = notRegularError(st.st_mode);
        return -1;
    }
    int fd = ::open(native.constData(), O_RDWR | kSafe);
    if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS || errno == ETXTBSY))
        fd = ::open(native.constData(), O_RDONLY | kSafe);
    if (fd < 0)
        return -1;
    return keptIfRegular(fd);
}

namespace {

bool unopenable(int error)
{
    return error == EACCES || error == EPERM;
}

bool notAFile(int error)
{
    return error == EISDIR || error == ELOOP || error == ENXIO;
}

// What a look at a lock file finds.
enum class Judged { Held, Young, Gone, Unjudged };

qint64 ageOf(const struct stat& st)
{
    // By the suite's clock, which tests may pin (SystemInfo.h).
    return std::llabs(SystemInfo::now().toSecsSinceEpoch() - qint64(st.st_mtime));
}

std::optional<Holder> namedIn(int fd)
{
    QByteArray bytes(4096, Qt::Uninitialized);
    const ssize_t n = ::pread(fd, bytes.data(), size_t(bytes.size()), 0);
    bytes.resize(n > 0 ? n : 0);
    return holderOf(bytes);
}

// Judges the open lock file `fd`, which is not to be closed before the
// caller is done with it: a file lock the look takes is the caller's until
// then.
//
// Every holder takes its kernel lock before its lines stand under the
// lock's name: this program's are written under a temporary name it has
// locked and linked into place whole, or, where links cannot be made,
// written into the file it made in place once it has locked it; an older
// version and QLockFile lock the file they made before they write into it.
// So the kernel lock decides for every file that names a holder here,
// whatever became of the process its number names (another copy of the
// program may run under it now, in this pid namespace or another one, and
// the file's time may be later than its lines). The one moment a look must
// not take that lock is between a holder's making its file and its locking
// it, when the file is still empty: a holder that found it taken then
// would go on without it (an older version's does, and QLockFile's), so a
// file that names nobody and was made only now is left untried.
Judged judgeOpen(int fd, int unnamedGraceSecs, struct stat* judged)
{
    if (::fstat(fd, judged) != 0)
        return Judged::Held;
    const std::optional<Holder> named = namedIn(fd);
    if (named && !holderIsHere(*named))
        return Judged::Held; // never judged from here
    if (!named && ageOf(*judged) <= unnamedGraceSecs)
        return Judged::Young;
    bool kernelKnows = true;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK)
            return Judged::Held; // its holder is running
        // A file system that keeps no such locks.
        kernelKnows = false;
    }
    // Read again under the look's own lock: lines written meanwhile count.
    if (::fstat(fd, judged) != 0)
        return Judged::Held;
    if (const auto holder = namedIn(fd)) {
        if (!holderIsHere(*holder))
            return Judged::Held; // never judged from here
        // Without kernel locks the lines are all there is to go by.
        if (!kernelKnows && lifeOf(*holder, qint64(judged->st_mtime)) != Life::Gone)
            return Judged::Held;
        return Judged::Gone;
    }
    return ageOf(*judged) <= unnamedGraceSecs ? Judged::Young : Judged::Gone;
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

// Whether /proc/locks lists every process's locks: it lists only those of
// the processes of the pid namespace /proc was mounted for, so only in the
// machine's first one (whose number the kernel fixes) does it show them all.
bool tableShowsEveryHolder()
{
    constexpr qulonglong kFirstPidNamespace = 0xEFFFFFFCULL;
    char buf[64];
    const ssize_t n = ::readlink("/proc/self/ns/pid", buf, sizeof buf - 1);
    if (n <= 0 || QByteArray(buf, n) != "pid:[" + QByteArray::number(kFirstPidNamespace) + ']')
        return false;
    // And /proc is that namespace's: it knows this process by its number.
    const ssize_t m = ::readlink("/proc/self", buf, sizeof buf - 1);
    return m > 0 && QByteArray(buf, m) == QByteArray::number(qint64(::getpid()));
}

InTable kernelTableOn(const QByteArray& native, const struct stat& file)
{
    if (!onThisMachinesDisk(native) || !tableShowsEveryHolder())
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
// unreadable): by the kernel's table of locks where it shows every holder;
// anywhere else (a network file system, where a holder on another machine
// keeps its lock out of this machine's table, or another pid namespace)
// nobody here can say. Its lines cannot be read, so a file nobody holds is
// given the time a holder takes to lock a file it has just made.
Judged judgeUnopened(const QByteArray& native, int unnamedGraceSecs, struct stat* judged)
{
    if (::lstat(native.constData(), judged) != 0)
        return Judged::Held;
    switch (kernelTableOn(native, *judged)) {
    case InTable::Locked: return Judged::Held;
    case InTable::Unknown: return Judged::Unjudged;
    case InTable::Unlocked: break;
    }
    return ageOf(*judged) <= unnamedGraceSecs ? Judged::Young : Judged::Gone;
}

// The one look behind every verdict: what stands at the path, judged, with
// the descriptor the look holds (-1 when it opened none) in *fd.
Verdict look(const QByteArray& native, int unnamedGraceSecs, struct stat* judged, int* fd)
{
    *fd = openLockFile(native, OpenAs::Open);
    if (*fd < 0) {
        if (errno == ENOENT)
            return Verdict::Free;
        if (notAFile(errno))
            return Verdict::NotAFile;
        if (!unopenable(errno))
            return Verdict::Held;
    }
    switch (*fd >= 0 ? judgeOpen(*fd, unnamedGraceSecs, judged) : judgeUnopened(native, unnamedGraceSecs, judged)) {
    case Judged::Held: return Verdict::Held;
    case Judged::Young: return Verdict::Young;
    case Judged::Unjudged: return Verdict::Unjudged;
    case Judged::Gone: break;
    }
    return Verdict::Cleared;
}

} // namespace

Verdict clearIfAbandoned(const QString& lockPath, int unnamedGraceSecs)
{
    const QByteArray native = QFile::encodeName(lockPath);
    struct stat judged {};
    int fd = -1;
    const Verdict v = look(native, unnamedGraceSecs, &judged, &fd);
    const auto done = [fd](Verdict v) {
        if (fd >= 0)
            ::close(fd);
        return v;
    };
    if (v != Verdict::Cleared)
        return done(v);
    struct stat there {};
    if (::lstat(native.constData(), &there) != 0)
        return done(errno == ENOENT ? Verdict::Free : Verdict::Held);
    if (!sameFile(judged, there))
        return done(Verdict::Free);  // replaced meanwhile: judged afresh on the next try
    if (::unlink(native.constData()) != 0 && errno != ENOENT)
        return done(fd < 0 ? Verdict::Unjudged : Verdict::Held);
    qInfo().noquote() << "took over the lock" << lockPath << "of a holder that has gone";
    return done(Verdict::Cleared);
}

Verdict lookAt(const QString& lockPath, int unnamedGraceSecs)
{
    struct stat judged {};
    int fd = -1;
    const Verdict v = look(QFile::encodeName(lockPath), unnamedGraceSecs, &judged, &fd);
    if (fd >= 0)
        ::close(fd);
    return v;
}

bool heldNow(const QString& lockPath, int unnamedGraceSecs)
{
    switch (lookAt(lockPath, unnamedGraceSecs)) {
    case Verdict::Free:
    case Verdict::Cleared:
    case Verdict::NotAFile: return false;
    case Verdict::Held:
    case Verdict::Young:
    case Verdict::Unjudged: return true;
    }
    return true;
}

Verdict clearAbandonedQLockFile(const QString& lockPath, QStringList* removed)
{
    const QString rmlock = lockPath + QStringLiteral(".rmlock");
    const Verdict beside = clearIfAbandoned(rmlock, kUnnamedGraceSecs);
    if (beside == Verdict::Cleared && removed)
        *removed << QFileInfo(rmlock).fileName();
    // A program taking over the lock now judges it itself.
    if (beside == Verdict::Held || beside == Verdict::Unjudged)
        return Verdict::Held;
    const Verdict lock = clearIfAbandoned(lockPath, kUnnamedGraceSecs);
    if (lock == Verdict::Cleared && removed)
        *removed << QFileInfo(lockPath).fileName();
    return beside == Verdict::Young && (lock == Verdict::Free || lock == Verdict::Cleared) ? Verdict::Young : lock;
}

// ------------------------------------------------------------ HolderLock

namespace {

const QString kTempInfix = QStringLiteral(".~tmp-");

bool g_noHardLinks = false;
QMutex g_hookMutex;
std::function<void(const QString&)>& madeHook()
{
    static std::function<void(const QString&)> hook;
    return hook;
}

void afterMaking(const QByteArray& native)
{
    std::function<void(const QString&)> hook;
    {
        QMutexLocker guard(&g_hookMutex);
        hook = madeHook();
    }
    if (hook)
        hook(QFile::decodeName(native));
}

enum class KernelLock { Taken, Busy, None };

// The file lock a holder keeps: flock for the programs on this machine, a
// record lock for a shared folder's other machines (as QLockFile takes
// them). A file the holder has just made may be held that moment by a look
// of another program, which lets go at once: it is tried again for a while.
// None: a file system that keeps no kernel locks.
KernelLock lockNatively(int fd)
{
    for (int tries = 0;; ++tries) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            break;
        if (errno != EWOULDBLOCK)
            return KernelLock::None;
        if (tries >= 400)
            return KernelLock::Busy;
        QThread::usleep(tries < 50 ? 200 : 5000);
    }
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    if (::fcntl(fd, F_SETLK, &whole) == -1 && (errno == EACCES || errno == EAGAIN))
        return KernelLock::Busy;
    return KernelLock::Taken;
}

bool writeAll(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

// Whether the name still names the file the descriptor has open.
bool namesOwnFile(const QByteArray& native, int fd)
{
    struct stat mine {};
    struct stat there {};
    return ::fstat(fd, &mine) == 0 && ::lstat(native.constData(), &there) == 0 && sameFile(mine, there);
}

// Whether the writer of a temporary name has gone, judged as any lock file
// is; one naming no holder yet has gone at once when the process its name
// carries has ended.
bool writerGone(const QString& nativePath, const QString& name, int unnamedGraceSecs)
{
    const qsizetype at = name.lastIndexOf(kTempInfix);
    if (at < 0)
        return false;
    const QByteArray native = QFile::encodeName(nativePath);
    struct stat judged {};
    int fd = -1;
    const Verdict v = look(native, unnamedGraceSecs, &judged, &fd);
    if (fd >= 0)
        ::close(fd);
    if (v == Verdict::Cleared)
        return true;
    bool ok = false;
    const qint64 pid = name.mid(at + kTempInfix.size()).section(u'-', 0, 0).toLongLong(&ok);
    return v == Verdict::Young && ok && processGone(pid);
}

// Removes the temporary name at the path when its writer has gone. What is
// not a regular file there is never one of ours: left where it stands, and
// never opened.
bool removeIfWriterGone(const QString& path, const QString& name, int unnamedGraceSecs)
{
    switch (standingAt(path)) {
    case Standing::File: break;
    case Standing::Missing: return false; // its holder has linked it into place meanwhile
    case Standing::Folder:
    case Standing::Link:
    case Standing::Other: qWarning().noquote() << "not a file, left alone:" << path; return false;
    }
    return writerGone(path, name, unnamedGraceSecs) && QFile::remove(path);
}

void removeDeadTemporariesIn(const QDir& folder, const QString& lockPattern, int unnamedGraceSecs)
{
    for (const QString& name :
         folder.entryList({lockPattern + kTempInfix + u'*'}, QDir::Files | QDir::Hidden | QDir::System))
        removeIfWriterGone(folder.filePath(name), name, unnamedGraceSecs);
}

enum class Made { Held, Exists, Again, Busy, Failed };

struct Attempt {
    Made made = Made::Failed;
    int fd = -1;
    int error = 0; // Failed: the system's error of the step that failed
};

Attempt failedWith(int error)
{
    return {Made::Failed, -1, error};
}

// Locked, written and still under its name: held; else let go.
Attempt finish(int fd, const QByteArray& native, const QByteArray& lines, bool inPlace)
{
    const auto drop = [&](Made made, int error = 0) {
        if (inPlace && namesOwnFile(native, fd))
            ::unlink(native.constData());
        ::close(fd);
        return Attempt{made, -1, error};
    };
    switch (lockNatively(fd)) {
    case KernelLock::Busy: return drop(Made::Busy);
    case KernelLock::None:
        // A file system that keeps no such locks: held without one.
        qWarning().noquote() << "no kernel lock on" << QFile::decodeName(native) << ":" << qt_error_string(errno);
        break;
    case KernelLock::Taken: break;
    }
    if (inPlace) {
        // Taken over while it was empty and unlocked (its maker was slowed
        // past the grace): another's now.
        if (!namesOwnFile(native, fd)) {
            ::close(fd);
            return {Made::Again, -1};
        }
        if (!writeAll(fd, lines))
            return drop(Made::Failed, errno);
    }
    return {Made::Held, fd};
}

// Where hard links cannot be made: the file made in place, then locked and
// written.
Attempt makeInPlace(const QByteArray& native, const QByteArray& lines)
{
    const int fd = openLockFile(native, OpenAs::Make);
    if (fd < 0)
        return errno == EEXIST ? Attempt{Made::Exists, -1} : failedWith(errno);
    afterMaking(native);
    return finish(fd, native, lines, true);
}

Attempt make(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    const QByteArray temp = QFile::encodeName(path + kTempInfix + QString::number(::getpid()) + u'-'
                                              + QString::number(QRandomGenerator::global()->generate(), 16));
    const QByteArray lines = holderLines();
    const int fd = openLockFile(temp, OpenAs::Make);
    if (fd < 0)
        return failedWith(errno);
    afterMaking(temp);
    const Attempt locked = finish(fd, temp, lines, false);
    if (locked.made != Made::Held) {
        ::unlink(temp.constData());
        return locked;
    }
    if (!writeAll(fd, lines)) {
        const int failed = errno;
        ::close(fd);
        ::unlink(temp.constData());
        return failedWith(failed);
    }
    // Not synced to the disk: a lock outlives no start of the machine (its
    // lines name the start they were written in), and while its holder
    // runs every program reads what the system holds of the file.

    // Another program's clean-up took the temporary meanwhile (it judged
    // it left): made again.
    if (!namesOwnFile(temp, fd)) {
        ::close(fd);
        return {Made::Again, -1};
    }
    const int linked = g_noHardLinks ? (errno = EPERM, -1) : ::link(temp.constData(), native.constData());
    const int why = errno;
    struct stat st {};
    // A network file system may say a link failed that it made.
    const bool made = linked == 0 || (::fstat(fd, &st) == 0 && st.st_nlink == 2);
    ::unlink(temp.constData());
    if (made)
        return namesOwnFile(native, fd) ? Attempt{Made::Held, fd} : (::close(fd), Attempt{Made::Again, -1});
    ::close(fd);
    if (why == EEXIST)
        return {Made::Exists, -1};
    if (why == ENOENT)
        return {Made::Again, -1};
    if (why == EPERM || why == EOPNOTSUPP || why == ENOSYS || why == EMLINK || why == EXDEV)
        return makeInPlace(native, lines);
    return failedWith(why);
}

} // namespace

HolderLock::HolderLock(QString nativePath, int unnamedGraceSecs, TakeOver takeOver)
    : m_path(std::move(nativePath)), m_grace(unnamedGraceSecs), m_takeOver(takeOver)
{
}

HolderLock::~HolderLock()
{
    unlock();
}

bool HolderLock::tryLock()
{
    if (held())
        return true;
    m_failure = Failure::None;
    m_error = 0;
    // A few rounds: a lock cleared here may be taken by another program
    // first, and a file made may be taken over before it is locked.
    for (int round = 0; round < 4; ++round) {
        const Attempt a = make(m_path);
        switch (a.made) {
        case Made::Held: m_fd = a.fd; return true;
        case Made::Failed:
            m_failure = Failure::CannotMake;
            m_error = a.error;
            return false;
        case Made::Busy: m_failure = Failure::Busy; return false;
        case Made::Again: continue;
        case Made::Exists: break;
        }
        switch (m_takeOver == TakeOver::BesideQLockFile ? clearAbandonedQLockFile(m_path)
                                                        : clearIfAbandoned(m_path, m_grace)) {
        case Verdict::Free:
        case Verdict::Cleared: continue;
        case Verdict::Held:
        case Verdict::Young: m_failure = Failure::Busy; return false;
        case Verdict::Unjudged:
            m_failure = Failure::Unjudged;
            m_error = EACCES;
            return false;
        case Verdict::NotAFile:
            m_failure = Failure::NotAFile;
            m_error = standingAt(m_path) == Standing::Folder ? EISDIR
                      : standingAt(m_path) == Standing::Link ? ELOOP
                                                             : ENXIO;
            return false;
        }
    }
    m_failure = Failure::Busy;
    return false;
}

void HolderLock::unlock()
{
    if (!held())
        return;
    // Removed while the file lock is still held, so nobody takes the file
    // for one whose holder has gone in between.
    const QByteArray native = QFile::encodeName(m_path);
    if (namesOwnFile(native, m_fd))
        ::unlink(native.constData());
    ::close(m_fd);
    m_fd = -1;
}

void HolderLock::removeTemporariesOfGoneHolders(const QString& folderNative, const QString& lockPattern,
                                                int unnamedGraceSecs)
{
    removeDeadTemporariesIn(QDir(folderNative), lockPattern, unnamedGraceSecs);
}

bool HolderLock::isTemporaryOf(const QString& fileName, const QString& lockName)
{
    return fileName.size() > lockName.size() + kTempInfix.size() && fileName.startsWith(lockName)
           && QStringView(fileName).mid(lockName.size()).startsWith(kTempInfix);
}

bool HolderLock::removeTemporaryIfLeft(const QString& nativePath, int unnamedGraceSecs)
{
    return removeIfWriterGone(nativePath, QFileInfo(nativePath).fileName(), unnamedGraceSecs);
}

void HolderLock::setHardLinksRefusedForTests(bool refused)
{
    g_noHardLinks = refused;
}

void HolderLock::setMadeHookForTests(std::function<void(const QString&)> hook)
{
    QMutexLocker guard(&g_hookMutex);
    madeHook() = std::move(hook);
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

bool openForWriting(int fd)
{
    const int flags = ::fcntl(fd, F_GETFL);
    return flags != -1 && (flags & O_ACCMODE) != O_RDONLY;
}

// A standing lock file opened, made when missing. Its owner gives one made
// under a stricter mode (by an older version) the mode every user needs to
// lock it, and opens it again for writing, which a lock held alone needs.
// A file with a second name is never given a mode: it may be anybody's
// file linked in under the lock's name.
int openStanding(const QByteArray& native)
{
    int fd = openLockFile(native, OpenAs::Open);
    if (fd < 0 && errno == ENOENT) {
        fd = openLockFile(native, OpenAs::Make);
        if (fd < 0 && errno == EEXIST)
            fd = openLockFile(native, OpenAs::Open);
        if (fd >= 0)
            ::fchmod(fd, mode_t(kStandingLockFileMode));
        return fd;
    }
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || st.st_uid != ::geteuid() || st.st_nlink != 1
        || (st.st_mode & kStandingLockFileMode) == kStandingLockFileMode)
        return fd;
    if (::fchmod(fd, (st.st_mode & 07777) | kStandingLockFileMode) == 0 && !openForWriting(fd)) {
        const int again = openLockFile(native, OpenAs::Open);
        struct stat there {};
        if (again >= 0 && ::fstat(again, &there) == 0 && sameFile(st, there)) {
            ::close(fd);
            return again;
        }
        if (again >= 0)
            ::close(again);
    }
    return fd;
}

// The kernel lock a standing lock's holder keeps: a lock of the open file
// (F_OFD_SETLK) over the whole file, for reading by the holders that share
// it, for writing by the one alone. Like flock's it belongs to the open
// file, so another open in the same program contends with it as another
// program's does, and it goes when the file's last descriptor closes,
// however its process ends; unlike flock's, who holds it can be asked
// without taking it (F_OFD_GETLK), so a look takes nothing a holder could
// meet and mistake for a holder.
struct flock wholeFile(short type)
{
    struct flock whole {};
    whole.l_type = type;
    whole.l_whence = SEEK_SET;
    whole.l_start = 0;
    whole.l_len = 0; // to the end, however far it grows
    whole.l_pid = 0;
    return whole;
}

enum class Took {
    Taken,
    Busy,
    NeedsWrite, // alone, on a file open for reading only
    NoLocks,    // a file system that keeps no such locks
};

Took takeOfd(int fd, StandingLock::Mode mode)
{
    struct flock whole = wholeFile(mode == StandingLock::Mode::Shared ? F_RDLCK : F_WRLCK);
    for (;;) {
        if (::fcntl(fd, F_OFD_SETLK, &whole) == 0)
            return Took::Taken;
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EACCES)
            return Took::Busy;
        if (errno == EBADF)
            return Took::NeedsWrite;
        return Took::NoLocks;
    }
}

// Who holds the open file's lock now, asked without taking anything: the
// lock that stands in the way of one held alone. Nobody on a file system
// that keeps no such locks, where every take goes through.
StandingLock::Holders holdersOfOpen(int fd)
{
    struct flock whole = wholeFile(F_WRLCK);
    int asked;
    while ((asked = ::fcntl(fd, F_OFD_GETLK, &whole)) != 0 && errno == EINTR) {
    }
    if (asked != 0)
        return StandingLock::Holders::None;
    switch (whole.l_type) {
    case F_UNLCK: return StandingLock::Holders::None;
    case F_RDLCK: return StandingLock::Holders::Sharing;
    case F_WRLCK: return StandingLock::Holders::Alone;
    default: return StandingLock::Holders::Unknown;
    }
}

// Whether this program holds the lock at the path alone (forked children
// excepted).
bool heldAloneHere(const QString& key)
{
    const auto it = aloneHolds().constFind(key);
    return it != aloneHolds().constEnd() && it->process == ::getpid();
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
    // that stands under the name; and a holder that let go between the take
    // that met it and the question of who it was is taken over from.
    for (int round = 0; round < 8; ++round) {
        const int fd = openStanding(native);
        if (fd < 0) {
            m_error = errno;
            if (notAFile(m_error)) {
                m_failure = Failure::NotAFile;
                return;
            }
            if (unopenable(m_error) && standingAt(m_path) == Standing::File) {
                // Another user's, closed to this one: judged as any lock
                // file is, and made anew once nobody holds it.
                // Nothing to wait for: a holder locks the file it has just
                // made at once, and one that finds it gone then opens it
                // anew.
                if (clearIfAbandoned(m_path, -1) == Verdict::Cleared)
                    continue;
                m_failure = Failure::Unopenable;
                return;
            }
            m_failure = Failure::CannotMake;
            return;
        }
        switch (takeOfd(fd, mode)) {
        case Took::Taken: break;
        case Took::Busy:
            m_blocker = holdersOfOpen(fd);
            ::close(fd);
            if (m_blocker == Holders::None)
                continue;
            m_failure = Failure::Busy;
            return;
        case Took::NeedsWrite: {
            // Another user's file, made for reading only by an older
            // version: held alone only once it is made anew, which is done
            // while nobody holds it (a holder that opened the old one meanwhile
            // finds its name gone once it has locked it, and opens it anew).
            m_blocker = holdersOfOpen(fd);
            if (m_blocker != Holders::None) {
                ::close(fd);
                m_failure = Failure::Busy;
                return;
            }
            struct stat mine {};
            struct stat there {};
            const bool same =
                ::fstat(fd, &mine) == 0 && ::lstat(native.constData(), &there) == 0 && sameFile(mine, there);
            ::close(fd);
            if (same && ::unlink(native.constData()) != 0) {
                m_error = errno;
                m_failure = Failure::Unopenable;
                return;
            }
            qInfo().noquote() << "made anew the lock" << m_path << "of another user, which nobody held";
            continue;
        }
        case Took::NoLocks:
            // A file system that keeps no such locks: held without one, as
            // a run lock is there.
            qWarning().noquote() << "no kernel lock on" << m_path << ":" << qt_error_string(errno);
            break;
        }
        if (namesOwnFile(native, fd)) {
            m_fd = fd;
            m_blocker = Holders::None;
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
    switch (standingAt(nativePath)) {
    case Standing::Missing: return Holders::None;
    case Standing::File: break;
    case Standing::Folder:
    case Standing::Link:
    case Standing::Other: return Holders::Unknown;
    }
    {
        // This program's own hold alone: a take of it alone here would
        // share it.
        QMutexLocker guard(&g_aloneMutex);
        if (heldAloneHere(aloneKey(nativePath)))
            return Holders::None;
    }
    const int fd = openLockFile(QFile::encodeName(nativePath), OpenAs::Open);
    if (fd < 0)
        return errno == ENOENT ? Holders::None : Holders::Unknown;
    const Holders holders = holdersOfOpen(fd);
    ::close(fd);
    return holders;
}

bool StandingLock::heldAlone(const QString& nativePath)
{
    if (standingAt(nativePath) != Standing::File)
        return false;
    const int fd = openLockFile(QFile::encodeName(nativePath), OpenAs::Open);
    if (fd < 0)
        return false;
    const bool alone = holdersOfOpen(fd) == Holders::Alone;
    ::close(fd);
    return alone;
}

} // namespace qmv::LockFiles
