#include "platform/core/DiskSpace.h"

#include "platform/core/DataRoot.h"

#include <QStorageInfo>

#include <cerrno>

namespace qmv::SystemInfo {

namespace {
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
