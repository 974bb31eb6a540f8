#pragma once
// The per-user settings store that takes the place of the registry's
// GetSetting/SaveSetting: values by application, section and key, application
// names compared case-insensitively. Kept in one file per user
// (QMV_SETTINGS, else <user config dir>/qmv/registry.ini).

#include <QString>

namespace qmv::Settings {

QString GetSetting(const QString& app, const QString& section, const QString& key,
                   const QString& defaultValue = QString());
// Typed reads: a stored value that does not read as the type gives the default.
// Integers are read as a whole number (halves to even); booleans accept
// "True"/"False" (any case), "-1", "1" and "0".
int GetSettingInt(const QString& app, const QString& section, const QString& key, int defaultValue);
bool GetSettingBool(const QString& app, const QString& section, const QString& key, bool defaultValue);

// Whether a value is stored, an empty one too (the default of a read applies
// only where none is).
bool HasSetting(const QString& app, const QString& section, const QString& key);

// False (and a warning logged) when the store cannot be written, or the
// names or value hold a line break.
bool SaveSetting(const QString& app, const QString& section, const QString& key, const QString& value);

// Where the store lives; tests point it at a temporary file.
QString storeFile();
void setStoreFile(const QString& nativePath);

} // namespace qmv::Settings
