#pragma once
// The size and free room of the volume that holds the data folder, as the
// menus show them; tests pin the figures.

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

// Tests: pin the figures (nullopt pins a failing query) or release the pin.
void pinDiskSpace(std::optional<DiskSpace> figures);
void releaseDiskSpace();

} // namespace qmv::SystemInfo
