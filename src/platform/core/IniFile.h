#pragma once
// Private-profile (INI) files as the suite's programs read and write them:
// CP932 text with CRLF line ends, section and key names compared
// case-insensitively, values trimmed, one pair of enclosing double quotes
// stripped. Paths are Windows-style paths below the data root.

#include <QString>
#include <QStringList>

namespace qmv::Ini {

// The value of a key, or `defaultValue` when the file, section or key is
// missing. `bufferSize` is the size of the caller's buffer in bytes: the value
// is cut to bufferSize - 1 bytes of CP932 on a character boundary.
QString GetPrivateProfileString(const QString& section, const QString& key,
                                const QString& defaultValue, const QString& windowsPath,
                                int bufferSize = 80);

// Writes a key: an existing key is replaced in place, a new key is appended to
// its section, a new section to the end of the file; every other line stays as
// it was. The file is written to a temporary file and renamed into place.
// Returns false when the file cannot be written, and refuses (false, file
// untouched) a section, key or value that would break the line structure: a
// line break anywhere, "]" in a section name, "=" in a key, an empty key.
bool WritePrivateProfileString(const QString& section, const QString& key,
                               const QString& value, const QString& windowsPath);

// Removes a key (no-op when missing).
bool DeletePrivateProfileKey(const QString& section, const QString& key,
                             const QString& windowsPath);

// Removes a whole section with its keys (no-op when missing).
bool DeletePrivateProfileSection(const QString& section, const QString& windowsPath);

// Keys of a section in file order (empty when missing).
QStringList sectionKeys(const QString& section, const QString& windowsPath);

// The same operations on a native path outside the data root (the per-user
// settings store lives there). The file is created with its folder on write.
QString readNative(const QString& nativePath, const QString& section, const QString& key,
                   const QString& defaultValue, int bufferSize = 80);
bool writeNative(const QString& nativePath, const QString& section, const QString& key,
                 const QString& value);
bool deleteKeyNative(const QString& nativePath, const QString& section, const QString& key);
bool deleteSectionNative(const QString& nativePath, const QString& section);
QStringList sectionKeysNative(const QString& nativePath, const QString& section);
QStringList sectionNamesNative(const QString& nativePath);

} // namespace qmv::Ini
