#include "dador/engine/SingleCopy.h"

#include "platform/core/SystemInfo.h"

#include <QDir>
#include <QLockFile>

namespace qmv::dador {

namespace {
QString& folderOverride()
{
    static QString folder;
    return folder;
}
} // namespace

std::unique_ptr<QLockFile> lockSingleCopy(const QString& program)
{
    const QString folder = folderOverride().isEmpty() ? QDir::tempPath() : folderOverride();
    QString user = SystemInfo::userName();
    // A user name becomes part of a file name: keep it to safe characters.
    for (QChar& c : user)
        if (!c.isLetterOrNumber())
            c = QLatin1Char('_');
    auto lock = std::make_unique<QLockFile>(QDir(folder).filePath(
        QStringLiteral("qmv-%1-%2.lock").arg(program.toLower(), user)));
    // A lock left by a copy that died is taken over at once.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return nullptr;
    return lock;
}

void setSingleCopyFolder(const QString& folder)
{
    folderOverride() = folder;
}

} // namespace qmv::dador
