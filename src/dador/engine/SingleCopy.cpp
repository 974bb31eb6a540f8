#include "dador/engine/SingleCopy.h"

#include "platform/core/LockFiles.h"
#include "platform/core/SystemInfo.h"
#include "shared/FileProblems.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>

namespace qmv::dador {

namespace {
QString& folderOverride()
{
    static QString folder;
    return folder;
}
} // namespace

QString secondCopyMessage(const QString& program)
{
    return QStringLiteral("%1 はこのパソコンですでに起動しています。").arg(program) + QLatin1Char('\r')
           + QStringLiteral("二つ目は起動しません。起動している %1 を使って下さい。").arg(program);
}

std::unique_ptr<LockFiles::HolderLock> lockSingleCopy(const QString& program, QString* why)
{
    const QString folder = folderOverride().isEmpty() ? QDir::tempPath() : folderOverride();
    QString user = SystemInfo::userName();
    // A user name becomes part of a file name: keep it to safe characters.
    for (QChar& c : user)
        if (!c.isLetterOrNumber())
            c = QLatin1Char('_');
    // A lock left by a copy that died is taken over at once; one a copy
    // killed as it started left without its lines, once it is a few seconds
    // old (until then it may be a copy starting this moment). An older
    // version's copy takes it with QLockFile.
    const QString name = QStringLiteral("qmv-%1-%2.lock").arg(program.toLower(), user);
    auto lock = std::make_unique<LockFiles::HolderLock>(QDir(folder).filePath(name), LockFiles::kUnnamedGraceSecs,
                                                        LockFiles::HolderLock::TakeOver::BesideQLockFile);
    // What a copy stopped as it took the lock left beside it, once a start.
    LockFiles::HolderLock::removeTemporariesOfGoneHolders(folder, name, LockFiles::kUnnamedGraceSecs);
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        if (lock->tryLock())
            break;
        if (lock->failure() != LockFiles::HolderLock::Failure::Busy) {
            if (why)
                *why = shared::notWrittenText(
                    QStringLiteral("%1 を起動できません。フォルダー %2 に %3 を作れません。")
                        .arg(program, QDir::toNativeSeparators(folder), QFileInfo(lock->path()).fileName()),
                    lock->path(), lock->systemError(), shared::Retry::Start);
            return nullptr;
        }
        const bool young = LockFiles::lookAt(lock->path()) == LockFiles::Verdict::Young;
        if (!young || waited.elapsed() > (LockFiles::kUnnamedGraceSecs + 1) * 1000) {
            if (why)
                *why = secondCopyMessage(program);
            return nullptr;
        }
        QThread::msleep(100);
    }
    return lock;
}

void setSingleCopyFolder(const QString& folder)
{
    folderOverride() = folder;
}

} // namespace qmv::dador
