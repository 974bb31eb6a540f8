#pragma once
// Day logs and deletion logs: one quoted text per line ("text" CR LF), CP932.

#include <QString>

namespace qmv::DayLog {

// Appends `"text"\r\n` to the file (created with its folder when missing).
// Returns false when the file cannot be written.
bool appendQuoted(const QString& windowsPath, const QString& text);

} // namespace qmv::DayLog
