#pragma once
// Day logs and deletion logs: one quoted text per line ("text" CR LF), CP932.

#include <QString>

namespace qmv::DayLog {

// Appends `"text"\r\n` to the file (created with its folder when missing),
// whole or not at all. Returns false when the file cannot be written (a
// full disk leaves the file as it was).
bool appendQuoted(const QString& windowsPath, const QString& text);

} // namespace qmv::DayLog
