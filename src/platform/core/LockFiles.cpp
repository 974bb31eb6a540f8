#include "platform/core/LockFiles.h"

#include "platform/core/SystemInfo.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSysInfo>
#include <QtDebug>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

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

Verdict clearIfAbandoned(const QString& lockPath, int unnamedGraceSecs)
{
    const QByteArray native = QFile::encodeName(lockPath);
    int fd = ::open(native.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0 && errno != ENOENT)
        fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? Verdict::Free : Verdict::Held;
    const auto done = [fd](Verdict v) {
        ::close(fd);
        return v;
    };
    if (::flock(fd, LOCK_EX | LOCK_NB) == -1 && errno == EWOULDBLOCK)
        return done(Verdict::Held);  // its holder is running
    QByteArray bytes(4096, Qt::Uninitialized);
    const ssize_t n = ::pread(fd, bytes.data(), size_t(bytes.size()), 0);
    bytes.resize(n > 0 ? n : 0);
    struct stat judged {};
    if (::fstat(fd, &judged) != 0)
        return done(Verdict::Held);
    if (const auto holder = holderOf(bytes)) {
        if (!holderHasGone(*holder))
            return done(Verdict::Held);
    } else {
        // By the suite's clock, which tests may pin (SystemInfo.h).
        const qint64 age = std::llabs(SystemInfo::now().toSecsSinceEpoch() - qint64(judged.st_mtime));
        if (age <= unnamedGraceSecs)
            return done(Verdict::Young);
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

} // namespace qmv::LockFiles
