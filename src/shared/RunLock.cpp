#include "shared/RunLock.h"

#include "platform/core/LockFiles.h"
#include "platform/core/SystemInfo.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QRandomGenerator>
#include <QSet>
#include <QtDebug>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace qmv::shared {

namespace {

// The locks this program holds: a second take of one of them is refused here,
// before a probe of its file could open and close it (closing any handle on
// a file drops the program's record locks on it).
QMutex g_heldMutex;
QSet<QString> g_held;

QString keyOf(const QString& path)
{
    return QFileInfo(path).absoluteFilePath();
}

const QString kTempInfix = QStringLiteral(".~tmp-");

// The file lock a holder keeps for its run: flock for the programs on this
// machine, a record lock for a shared folder's other machines (as QLockFile
// takes them). False when it is taken already.
bool lockNatively(int fd)
{
    if (::flock(fd, LOCK_EX | LOCK_NB) == -1 && errno == EWOULDBLOCK)
        return false;
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    if (::fcntl(fd, F_SETLK, &whole) == -1 && (errno == EACCES || errno == EAGAIN))
        return false;
    return true;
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

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether the writer of a temporary name has gone. A writer locks its
// temporary file the moment it makes it, and the kernel drops that lock when
// it ends: a file nobody holds so has been left, once it names a holder of
// this machine or, empty, was made more than a moment ago (or the process
// its name carries has ended, which leaves nothing to wait for). What names
// a holder on another machine is never judged from here.
bool writerGone(const QString& nativePath, const QString& name)
{
    const qsizetype at = name.lastIndexOf(kTempInfix);
    if (at < 0)
        return false;
    const QByteArray native = QFile::encodeName(nativePath);
    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT;
    bool gone = false;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK) {
        QByteArray bytes(4096, Qt::Uninitialized);
        const ssize_t n = ::pread(fd, bytes.data(), size_t(bytes.size()), 0);
        bytes.resize(n > 0 ? n : 0);
        bool ok = false;
        const qint64 pid = name.mid(at + kTempInfix.size()).section(u'-', 0, 0).toLongLong(&ok);
        struct stat st {};
        const bool old =
            ::fstat(fd, &st) == 0
            && std::llabs(SystemInfo::now().toSecsSinceEpoch() - qint64(st.st_mtime)) > LockFiles::kUnnamedGraceSecs;
        if (const auto holder = LockFiles::holderOf(bytes))
            gone = LockFiles::holderIsHere(*holder);
        else
            gone = old || (ok && LockFiles::processGone(pid));
    }
    ::close(fd);
    return gone;
}

// Temporary names, beside the locks in `folder` that `lockPattern` matches,
// whose writer has gone (stopped between writing one and linking it into
// place).
void removeDeadTemporariesIn(const QDir& folder, const QString& lockPattern)
{
    for (const QString& name :
         folder.entryList({lockPattern + kTempInfix + u'*'}, QDir::Files | QDir::Hidden | QDir::System))
        if (const QString path = folder.filePath(name); writerGone(path, name))
            QFile::remove(path);
}

void removeDeadTemporaries(const QString& path)
{
    const QFileInfo lock(path);
    removeDeadTemporariesIn(lock.absoluteDir(), lock.fileName());
}

enum class Made { Held, Exists, Failed };

struct Attempt {
    Made made = Made::Failed;
    int fd = -1;
    int error = 0;  // Failed: the system's error of the step that failed
};

Attempt failedWith(int error)
{
    return {Made::Failed, -1, error};
}

// Where hard links cannot be made: the file made in place and written
// straight after, as QLockFile does.
Attempt makeInPlace(const QByteArray& native, const QByteArray& lines)
{
    const int fd = ::open(native.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return errno == EEXIST ? Attempt{Made::Exists, -1} : failedWith(errno);
    lockNatively(fd);
    if (!writeAll(fd, lines)) {
        const int why = errno;
        ::unlink(native.constData());
        ::close(fd);
        return failedWith(why);
    }
    ::fdatasync(fd);
    return {Made::Held, fd};
}

Attempt make(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    const QByteArray temp = QFile::encodeName(path + kTempInfix + QString::number(::getpid()) + u'-'
                                              + QString::number(QRandomGenerator::global()->generate(), 16));
    const QByteArray lines = LockFiles::holderLines();
    const int fd = ::open(temp.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return failedWith(errno);
    lockNatively(fd);
    if (!writeAll(fd, lines)) {
        const int failed = errno;
        ::close(fd);
        ::unlink(temp.constData());
        return failedWith(failed);
    }
    ::fdatasync(fd);
    const int linked = ::link(temp.constData(), native.constData());
    const int why = errno;
    struct stat st {};
    // A network file system may say a link failed that it made.
    const bool made = linked == 0 || (::fstat(fd, &st) == 0 && st.st_nlink == 2);
    ::unlink(temp.constData());
    if (made)
        return {Made::Held, fd};
    ::close(fd);
    if (why == EEXIST)
        return {Made::Exists, -1};
    if (why == EPERM || why == EOPNOTSUPP || why == ENOSYS || why == EMLINK || why == EXDEV)
        return makeInPlace(native, lines);
    return failedWith(why);
}

} // namespace

RunLock::RunLock(QString nativePath) : m_path(std::move(nativePath)) {}

bool RunLock::heldNow(const QString& nativePath)
{
    {
        // This program's own locks are never opened by a look: closing the
        // look's handle would drop the program's record lock on the file.
        QMutexLocker guard(&g_heldMutex);
        if (g_held.contains(keyOf(nativePath)))
            return true;
    }
    return LockFiles::heldNow(nativePath, kUnnamedGraceSecs);
}

void RunLock::removeTemporariesOfGoneHolders(const QString& folderNative, const QString& lockPattern)
{
    QMutexLocker guard(&g_heldMutex);
    removeDeadTemporariesIn(QDir(folderNative), lockPattern);
}

RunLock::~RunLock()
{
    unlock();
}

bool RunLock::tryLock()
{
    if (held())
        return true;
    m_failure = Failure::None;
    m_error = 0;
    const QString key = keyOf(m_path);
    QMutexLocker guard(&g_heldMutex);
    if (g_held.contains(key)) {
        m_failure = Failure::Busy;
        return false;
    }
    removeDeadTemporaries(m_path);
    // A few rounds: a lock cleared here may be taken by another program first.
    for (int round = 0; round < 3; ++round) {
        const Attempt a = make(m_path);
        if (a.made == Made::Held) {
            m_fd = a.fd;
            g_held.insert(key);
            return true;
        }
        if (a.made == Made::Failed) {
            m_failure = Failure::CannotWrite;
            m_error = a.error;
            return false;
        }
        const LockFiles::Verdict v = LockFiles::clearIfAbandoned(m_path, kUnnamedGraceSecs);
        if (v == LockFiles::Verdict::Held || v == LockFiles::Verdict::Young)
            break;
    }
    m_failure = Failure::Busy;
    return false;
}

void RunLock::unlock()
{
    if (!held())
        return;
    // Removed while the file lock is still held, so nobody takes the file
    // for one whose holder has gone in between.
    const QByteArray native = QFile::encodeName(m_path);
    struct stat mine {}, there {};
    if (::fstat(m_fd, &mine) == 0 && ::stat(native.constData(), &there) == 0 && sameFile(mine, there))
        ::unlink(native.constData());
    ::close(m_fd);
    m_fd = -1;
    QMutexLocker guard(&g_heldMutex);
    g_held.remove(keyOf(m_path));
}

} // namespace qmv::shared
