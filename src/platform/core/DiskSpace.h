#pragma once
// The size and free room of the volume that holds the data folder, as the
// menus show them; tests pin the figures.

#include <QFileDevice>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace qmv::SystemInfo {

struct DiskSpace {
    qint64 totalBytes = 0;
    qint64 freeBytes = 0;
};

// The volume holding the Windows-style path; nullopt when the system cannot
// tell (or a test pinned a failure).
std::optional<DiskSpace> diskSpace(const QString& windowsPath);

// Whether a write failed for want of room on its disk (or of the user's
// share of it): by the error number of the failed call, or by Qt's account
// of a failed write of a file.
bool isOutOfRoom(int errorNumber);
bool isOutOfRoom(const QFileDevice& file);

// Why a write into a folder (a file made or replaced there) failed, as far
// as the user can act on it.
enum class WriteRefusal {
    Full,      // the disk has no room left, or less than the write needs (or the user's share of it)
    ReadOnly,  // the folder, the file or the whole disk is read-only (the user's own folder made so, too)
    Denied,    // the folder is another user's, and this one may not write in it
    Other,
};
// By the system's error of the call that failed where it gave one (0 when
// none), else by what the folder shows: a disk with less room than
// `neededBytes`, or one that cannot be written at all. A folder still to be
// made is asked through the nearest one there.
WriteRefusal whyNotWritten(int errorNumber, const QString& nativeFolder, qint64 neededBytes = 1);

// Tests: pin the figures (nullopt pins a failing query) or release the pin.
void pinDiskSpace(std::optional<DiskSpace> figures);
void releaseDiskSpace();

} // namespace qmv::SystemInfo
