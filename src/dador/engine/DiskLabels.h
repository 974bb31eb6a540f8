#pragma once
// The disk labels of the reduced second menu.

#include "platform/core/DiskSpace.h"

#include <QString>
#include <array>

namespace qmv::dador {

// 全容量, 空きスペース (MB, "#,0") and 空いている割合 (percent, two decimals).
std::array<QString, 3> diskLabels(const SystemInfo::DiskSpace& d);
// Below 100 MB free: the menu warns at each activation.
bool diskSpaceLow(const SystemInfo::DiskSpace& d);

inline const QString kDiskLowMessage = QStringLiteral("ＨＤＤの空き容量が不足しています。");
inline const QString kDiskQueryFailedMessage = QStringLiteral("GetDiskFreeSpace()でエラーが発生しました");

} // namespace qmv::dador
