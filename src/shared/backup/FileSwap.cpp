/*
 * Replaces a folder by one prepared beside it, using two renames, and tidies up after a run that
 * stopped midway. The order is makeStagingFolder, carryOver, the caller's own files, markComplete,
 * then swapFolder. recoverFolder works out how far a stopped run came from which of target,
 * staging folder and old copy exist and whether the mark is there. Preparing and swapping raise
 * SwapError, whereas recovery and tree removal report nothing.
 */
#include "shared/backup/FileSwap.h"

#include "platform/core/DiskSpace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include <unistd.h>

namespace qmv::shared::backup {

namespace fs = std::filesystem;

namespace {

// Only the presence of this empty file counts, not its content.
const char* const kCompleteMark = ".complete";

// encodeName yields the bytes Qt itself uses for file names, so Japanese names reach
// std::filesystem unchanged.
fs::path p(const QString& native)
{
    return fs::path(QFile::encodeName(native).toStdString());
}

// One hook for the whole process, created on first use.
std::function<void(const char*)>& stopHook()
{
    static std::function<void(const char*)> hook;
    return hook;
}

} // namespace

// A rename replaces an existing file in one step, but a folder only when it is empty, and it fails
// across file systems. swapFolder therefore clears the old copy's name first.
bool renameOver(const QString& fromNative, const QString& toNative)
{
    std::error_code ec;
    fs::rename(p(fromNative), p(toNative), ec);
    return !ec;
}

void removeTree(const QString& native)
{
    std::error_code ec;
    fs::remove_all(p(native), ec);
}

void setStopPoint(std::function<void(const char* step)> hook)
{
    stopHook() = std::move(hook);
}

// Does nothing without a hook. A hook that throws leaves the folders just as they are at that
// step, since swapFolder does not catch it.
void stopPoint(const char* step)
{
    if (stopHook())
        stopHook()(step);
}

// cleanPath drops a trailing slash; otherwise "GENBA012/" would put the staging folder inside the
// target instead of beside it.
QString stagingFolderOf(const QString& nativeTarget)
{
    return QDir::cleanPath(nativeTarget) + QStringLiteral(".~new");
}

QString oldCopyOf(const QString& nativeTarget)
{
    return QDir::cleanPath(nativeTarget) + QStringLiteral(".~old");
}

QString makeStagingFolder(const QString& nativeTarget)
{
    const QString staging = stagingFolderOf(nativeTarget);
    // Leftovers of an earlier run must go, above all a stale mark that would pass a half-filled
    // folder off as complete.
    removeTree(staging);
    if (!QDir().mkpath(staging))
        throw SwapError(("cannot make " + staging).toStdString());
    return staging;
}

void carryOver(const QString& nativeTarget, const QString& staging, const QStringList& exceptPrefixes)
{
    const QDir from(nativeTarget);
    if (!from.exists())
        return;
    for (const QString& name : from.entryList(QDir::Files | QDir::Hidden)) {
        // Carrying the mark over would declare the staging folder complete before it is filled.
        bool skip = name == QLatin1String(kCompleteMark);
        for (const QString& pre : exceptPrefixes)
            skip = skip || name.startsWith(pre, Qt::CaseInsensitive);
        if (skip)
            continue;
        std::error_code ec;
        // A link takes no room for a second copy, but both names then share one content: a carried
        // file must be replaced in staging, not written in place. Where linking fails, the file is
        // copied.
        fs::create_hard_link(p(from.filePath(name)), p(staging + u'/' + name), ec);
        if (ec && !QFile::copy(from.filePath(name), staging + u'/' + name))
            throw SwapError(("cannot carry " + from.filePath(name) + " over").toStdString());
    }
}

// Call this last, once everything is in the staging folder: recoverFolder puts a marked folder in
// place without looking further.
void markComplete(const QString& staging)
{
    if (!writeFileDurably(staging + u'/' + QLatin1String(kCompleteMark), QByteArray()))
        throw SwapError(("cannot mark " + staging + " complete").toStdString());
}

bool isMarkedComplete(const QString& folder)
{
    return QFileInfo::exists(folder + u'/' + QLatin1String(kCompleteMark));
}

void unmarkComplete(const QString& folder)
{
    QFile::remove(folder + u'/' + QLatin1String(kCompleteMark));
}

QString completeMarkName()
{
    return QLatin1String(kCompleteMark);
}

void swapFolder(const QString& staging, const QString& nativeTarget)
{
    const QString target = QDir::cleanPath(nativeTarget);
    const QString old = oldCopyOf(target);
    removeTree(old);
    const bool hadTarget = QFileInfo::exists(target);
    if (hadTarget && !renameOver(target, old))
        throw SwapError(("cannot move " + target + " aside").toStdString());
    stopPoint("folder set aside");
    if (!renameOver(staging, target)) {
        // Puts the old folder back before raising the error; without a former target there is
        // nothing to put back.
        if (hadTarget)
            renameOver(old, target);
        throw SwapError(("cannot put " + staging + " in place of " + target).toStdString());
    }
    stopPoint("folder swapped");
    // The swap is done by now. The mark has no further use in the live folder, and the old copy
    // goes last.
    QFile::remove(target + u'/' + QLatin1String(kCompleteMark));
    removeTree(old);
}

void recoverFolder(const QString& nativeTarget)
{
    const QString target = QDir::cleanPath(nativeTarget);
    const QString old = oldCopyOf(target);
    const QString staging = stagingFolderOf(target);
    if (QFileInfo::exists(old) && !QFileInfo::exists(target)) {
        // Stopped between the two renames: the new folder goes in when it
        // was complete (then it was already checked), else the old comes back.
        if (QFileInfo::exists(staging + u'/' + QLatin1String(kCompleteMark)))
            renameOver(staging, target);
        else
            renameOver(old, target);
    }
    if (QFileInfo::exists(old) && QFileInfo::exists(target)) {
        // A target made afresh and empty (a program's start makes a missing
        // project folder) is no reason to give up the whole old one.
        const bool targetEmpty = QDir(target).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        const bool oldEmpty = QDir(old).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        // rmdir removes only an empty folder, so a file that appeared since the check keeps the
        // target in place.
        if (targetEmpty && !oldEmpty && QDir().rmdir(target))
            renameOver(old, target);
    }
    removeTree(old);
    removeTree(staging);
    QFile::remove(target + u'/' + QLatin1String(kCompleteMark));
}

// With the target present the old copy is a mere leftover; without it, the old copy is the only
// one and gets its name back.
void recoverFile(const QString& nativeTarget)
{
    const QString old = oldCopyOf(nativeTarget);
    if (!QFileInfo::exists(old))
        return;
    if (QFileInfo::exists(nativeTarget))
        QFile::remove(old);
    else
        renameOver(old, nativeTarget);
}

bool syncFile(int fileHandle)
{
    return fileHandle >= 0 && ::fsync(fileHandle) == 0;
}

// QSaveFile writes to a temporary file and renames it on commit, so a failure before that leaves
// the existing file as it was. systemError may be null; otherwise it receives an errno value, 0 on
// success.
bool writeFileDurably(const QString& nativePath, const QByteArray& bytes, int* systemError)
{
    int unused = 0;
    int& error = systemError ? *systemError : unused;
    error = 0;
    QSaveFile f(nativePath);
    // Cleared before the call, so that a failure without a system error does not report a stale
    // number.
    errno = 0;
    if (!f.open(QIODevice::WriteOnly)) {
        error = errno;
        return false;
    }
    errno = 0;
    const bool written = f.write(bytes) == bytes.size() && f.flush();
    if (!written) {
        // A full disk is asked for separately, as errno may no longer tell it by this time.
        error = SystemInfo::isOutOfRoom(f) ? ENOSPC : errno;
        f.cancelWriting();
        return false;
    }
    // Must come after flush and before commit: the data has to reach the disk before the name
    // points to it, or a power cut could leave an incomplete file under the final name.
    if (!syncFile(f.handle())) {
        error = errno;
        f.cancelWriting();
        return false;
    }
    errno = 0;
    if (!f.commit()) {
        error = SystemInfo::isOutOfRoom(f) ? ENOSPC : errno;
        return false;
    }
    return true;
}

} // namespace qmv::shared::backup
