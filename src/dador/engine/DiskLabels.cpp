/*
 * Turns one free-space reading into three display strings, the sizes in megabytes and the share in
 * percent, and tests the same reading against a floor.
 */
#include "dador/engine/DiskLabels.h"

#include "platform/core/Vb.h"

namespace qmv::dador {

namespace {
constexpr qint64 kMB = 1024 * 1024;
}

std::array<QString, 3> diskLabels(const SystemInfo::DiskSpace& d)
{
    // A total of zero gives a share of 0 instead of a division by zero.
    const double share = d.totalBytes > 0 ? static_cast<double>(d.freeBytes) / static_cast<double>(d.totalBytes) : 0.0;
    return {QStringLiteral("全容量            ：") + vb::Format(static_cast<double>(d.totalBytes) / kMB, QStringLiteral("#,0"))
                + QStringLiteral("MB"),
            QStringLiteral("空きスペース      ：") + vb::Format(static_cast<double>(d.freeBytes) / kMB, QStringLiteral("#,0"))
                + QStringLiteral("MB"),
            QStringLiteral("空いている割合(％)：") + QString::number(share * 100.0, 'f', 2) + QLatin1Char('%')};
}

bool diskSpaceLow(const SystemInfo::DiskSpace& d)
{
    // Exactly 100 MB (104857600 bytes) is not low yet.
    return d.freeBytes < 100 * kMB;
}

} // namespace qmv::dador
