#include "shared/RunLock.h"

#include "platform/core/LockFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>

#include <cerrno>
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

} // namespace

RunLock::RunLock(QString nativePath)
    : m_path(std::move(nativePath)), m_lock(std::make_unique<LockFiles::HolderLock>(m_path, kUnnamedGraceSecs))
{
}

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
    LockFiles::HolderLock::removeTemporariesOfGoneHolders(folderNative, lockPattern, kUnnamedGraceSecs);
}

RunLock::~RunLock()
{
    unlock();
}

bool RunLock::held() const
{
    return m_lock->held();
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
    // A run is taken seldom, and its folder is tidied as it is.
    const QFileInfo lock(m_path);
    LockFiles::HolderLock::removeTemporariesOfGoneHolders(lock.absolutePath(), lock.fileName(), kUnnamedGraceSecs);
    if (m_lock->tryLock()) {
        g_held.insert(key);
        return true;
    }
    using HolderFailure = LockFiles::HolderLock::Failure;
    // What keeps it from being taken but a holder is said by what stands
    // under its name (FileProblems.h): a folder, a link, a pipe, another
    // user's file that this user may not open.
    m_failure = m_lock->failure() == HolderFailure::Busy ? Failure::Busy : Failure::CannotWrite;
    m_error = m_lock->systemError();
    return false;
}

void RunLock::unlock()
{
    if (!held())
        return;
    m_lock->unlock();
    QMutexLocker guard(&g_heldMutex);
    g_held.remove(keyOf(m_path));
}

QString computerOf(const LockFiles::HolderElsewhere& holder)
{
    if (!holder.host.trimmed().isEmpty())
        return QStringLiteral("コンピューター「%1」").arg(holder.host.trimmed());
    if (!holder.machine.trimmed().isEmpty())
        return QStringLiteral("マシン ID %1 のコンピューター").arg(QString::fromLatin1(holder.machine.trimmed()));
    return QStringLiteral("別のコンピューター");
}

QString heldSince(const LockFiles::HolderElsewhere& holder)
{
    return holder.since.toLocalTime().toString(QStringLiteral("yyyy/MM/dd HH:mm"));
}

QString clearElsewhereLockText(const QString& nativeLock, const QString& again)
{
    const QFileInfo lock(nativeLock);
    return QStringLiteral("そのコンピューターでこのソフトがもう動いていない（止めたか、起動し直した）ときは、"
                          "フォルダー %1 の %2 を消してから、")
               .arg(QDir::toNativeSeparators(lock.absolutePath()), lock.fileName())
           + again;
}

} // namespace qmv::shared
