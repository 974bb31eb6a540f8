#pragma once
// INI files in tests: the keys of a section in file order, read as the
// programs read them; the section names of a file's own lines; and keys or
// sections taken out of a file, as another program or an older version
// would have left it.

#include "platform/core/IniFile.h"
#include "platform/core/Vb.h"

#include <QByteArray>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace qmv::test {

inline QStringList keysOf(const QList<QPair<QString, QString>>& entries)
{
    QStringList out;
    for (const auto& [key, value] : entries)
        out << key;
    return out;
}

inline QStringList iniKeys(const QString& section, const QString& windowsPath)
{
    return keysOf(Ini::sectionEntries(section, windowsPath));
}

// The names in brackets of a CP932 file's lines, in file order.
inline QStringList iniSections(const QByteArray& cp932)
{
    QStringList out;
    for (const QString& line : vb::FromCp932(cp932).split(QRegularExpression(QStringLiteral("\r\n|\n|\r")))) {
        const QString t = line.trimmed();
        if (t.startsWith(u'[') && t.endsWith(u']'))
            out << t.mid(1, t.size() - 2).trimmed();
    }
    return out;
}

// Takes `key` of `section` (every key of it, with its heading, when `key` is
// empty) out of the CP932 file at `nativePath`, names compared as the
// programs compare them.
inline void dropIniLines(const QString& nativePath, const QString& section, const QString& key = QString())
{
    QFile f(nativePath);
    if (!f.open(QIODevice::ReadOnly))
        return;
    const QString text = vb::FromCp932(f.readAll());
    f.close();
    const QString end = text.contains(QStringLiteral("\r\n")) ? QStringLiteral("\r\n") : QStringLiteral("\n");
    QStringList kept;
    bool inSection = false;
    for (const QString& line : text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")))) {
        const QString t = line.trimmed();
        if (t.startsWith(u'[') && t.endsWith(u']'))
            inSection = t.mid(1, t.size() - 2).trimmed().compare(section, Qt::CaseInsensitive) == 0;
        const bool drop = inSection
                          && (key.isEmpty()
                              || t.section(u'=', 0, 0).trimmed().compare(key, Qt::CaseInsensitive) == 0);
        if (!drop)
            kept << line;
    }
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(vb::ToCp932(kept.join(end)));
}

} // namespace qmv::test
