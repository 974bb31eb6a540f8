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

// Tests: pin the figures (nullopt pins a failing query) or release the pin.
void pinDiskSpace(std::optional<DiskSpace> figures);
void releaseDiskSpace();

} // namespace qmv::SystemInfo
