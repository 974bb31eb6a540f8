#include "platform/core/SettingsStore.h"

#include "platform/core/IniFile.h"
#include "platform/core/Vb.h"

#include <QDir>
#include <QStandardPaths>


namespace qmv::Settings {
namespace {

QString& storeOverride()
{
    static QString path;
    return path;
}

QString defaultStore()
{
    const QString fromEnv = qEnvironmentVariable("QMV_SETTINGS");
    if (!fromEnv.isEmpty())
        return QDir::cleanPath(QDir(fromEnv).absolutePath());
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.config");
    return QDir::cleanPath(base + QStringLiteral("/qmv/registry.ini"));
}

// The application names are compared case-insensitively because the INI layer
// compares section names that way: "Dador\Start" and "DADOR\Start" are one.
QString sectionName(const QString& app, const QString& section)
{
    return app.trimmed() + QLatin1Char('\\') + section.trimmed();
}

// Values can be as long as the caller cares to store; no buffer cut here.
constexpr int kUnlimited = 1 << 30;

// The store gives back exactly what was saved. The file's reader trims blanks
// around a value and strips one pair of enclosing quotes, so a value that
// either would change is saved inside quotes of its own.
QString storedForm(const QString& value)
{
    auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    const bool edgeBlanks = !value.isEmpty() && (blank(value.front()) || blank(value.back()));
    const bool quoted = value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"'));
    return edgeBlanks || quoted ? QLatin1Char('"') + value + QLatin1Char('"') : value;
}

} // namespace

QString storeFile()
{
    if (storeOverride().isEmpty())
        storeOverride() = defaultStore();
    return storeOverride();
}

void setStoreFile(const QString& nativePath)
{
    storeOverride() = nativePath.isEmpty() ? QString() : QDir::cleanPath(QDir(nativePath).absolutePath());
}

QString GetSetting(const QString& app, const QString& section, const QString& key,
                   const QString& defaultValue)
{
    return Ini::readNative(storeFile(), sectionName(app, section), key, defaultValue, kUnlimited);
}

bool HasSetting(const QString& app, const QString& section, const QString& key)
{
    return Ini::hasKeyNative(storeFile(), sectionName(app, section), key);
}

int GetSettingInt(const QString& app, const QString& section, const QString& key, int defaultValue)
{
    const QString text = GetSetting(app, section, key, QString());
    if (text.trimmed().isEmpty())
        return defaultValue;
    try {
        return vb::CLng(QVariant(text));
    } catch (const std::exception&) {
        return defaultValue;  // a malformed or out-of-range value reads as unset
    }
}

bool GetSettingBool(const QString& app, const QString& section, const QString& key, bool defaultValue)
{
    const QString text = GetSetting(app, section, key, QString()).trimmed();
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || text == QLatin1String("-1")
        || text == QLatin1String("1"))
        return true;
    if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0 || text == QLatin1String("0"))
        return false;
    return defaultValue;
}

bool SaveSetting(const QString& app, const QString& section, const QString& key, const QString& value)
{
    if (Ini::writeNative(storeFile(), sectionName(app, section), key, storedForm(value)))
        return true;
    qWarning("settings: cannot save %s\\%s\\%s to %s", qUtf8Printable(app), qUtf8Printable(section),
             qUtf8Printable(key), qUtf8Printable(storeFile()));
    return false;
}

} // namespace qmv::Settings
