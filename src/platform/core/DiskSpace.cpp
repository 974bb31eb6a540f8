/*
 * Measures the volume behind a path and sorts failed writes into reasons a user can act on. One
 * pin shared by the whole process can stand in for the measurement, and stays until it is
 * released. The refusal check does not look at the pin: it goes by the error number first and asks
 * the real disk and folder only when that does not settle it.
 */
#include "platform/core/DiskSpace.h"

#include "platform/core/DataRoot.h"

#include <QFileInfo>
#include <QStorageInfo>

#include <cerrno>
#include <unistd.h>

namespace qmv::SystemInfo {

namespace {
// Two fields, because empty figures are a valid pin: pinned without figures plays a failing query,
// while unpinned asks the system.
struct Pin {
    bool pinned = false;
    std::optional<DiskSpace> figures;
};
Pin& pin()
{
    static Pin p;
    return p;
}
} // namespace

std::optional<DiskSpace> diskSpace(const QString& windowsPath)
{
    if (pin().pinned)
        return pin().figures;
    QString native;
    try {
        native = DataRoot::resolve(windowsPath);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    const QStorageInfo info(native);
    if (!info.isValid() || !info.isReady() || info.bytesTotal() <= 0)
        return std::nullopt;
    return DiskSpace{info.bytesTotal(), info.bytesAvailable()};
}

bool isOutOfRoom(int errorNumber)
{
    return errorNumber == ENOSPC || errorNumber == EDQUOT;
}

bool isOutOfRoom(const QFileDevice& file)
{
    // Qt gives a write that ran out of room as a resource error.
    return file.error() == QFileDevice::ResourceError;
}

namespace {

// A folder this user may not write in: one of the user's own made
// read-only, or another user's.
WriteRefusal notWritable(const QString& folder)
{
    const QFileInfo fi(folder);
    // A folder that is not there has no owner to compare, so it counts as ReadOnly.
    return fi.exists() && fi.ownerId() != ::geteuid() ? WriteRefusal::Denied : WriteRefusal::ReadOnly;
}

} // namespace

WriteRefusal whyNotWritten(int errorNumber, const QString& nativeFolder, qint64 neededBytes)
{
    if (isOutOfRoom(errorNumber))
        return WriteRefusal::Full;
    // Climbs to the nearest existing folder: if only /data exists, /data/a/b ends at /data. The
    // root is its own parent, which ends the loop.
    QString there = nativeFolder;
    while (!QFileInfo(there).isDir() && QFileInfo(there).absolutePath() != there)
        there = QFileInfo(there).absolutePath();
    if (errorNumber == EROFS)
        return WriteRefusal::ReadOnly;
    if (errorNumber == EACCES || errorNumber == EPERM)
        return notWritable(there);
    const QStorageInfo disk(there);
    if (disk.isValid() && disk.isReady()) {
        if (disk.isReadOnly())
            return WriteRefusal::ReadOnly;
        // A negative figure means unknown, not full. With neededBytes at 1, only a disk with 0
        // bytes left is Full here.
        if (disk.bytesAvailable() >= 0 && disk.bytesAvailable() < neededBytes)
            return WriteRefusal::Full;
    }
    if (QFileInfo(there).isDir() && !QFileInfo(there).isWritable())
        return notWritable(there);
    return WriteRefusal::Other;
}

void pinDiskSpace(std::optional<DiskSpace> figures)
{
    pin().pinned = true;
    pin().figures = figures;
}

void releaseDiskSpace()
{
    pin() = Pin{};
}

} // namespace qmv::SystemInfo
