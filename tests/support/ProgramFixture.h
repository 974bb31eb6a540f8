#pragma once
// What a program's fixture reads and writes around its screens, written
// once: the recorded starts of a program, a key of ZAVUV.INI, and a column of
// a project slot in the master database.

#include "platform/core/IniFile.h"
#include "platform/db/Database.h"
#include "platform/process/ProcessRunner.h"
#include "shared/schema/Schema.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace qmv::test {

// The recorded starts of a program (by Windows path, case ignored).
inline QList<ProcessStart> startsOf(const RecordingProcessRunner& runner, const QString& windowsProgram)
{
    QList<ProcessStart> out;
    for (const ProcessStart& s : runner.starts())
        if (s.parsed.program.compare(windowsProgram, Qt::CaseInsensitive) == 0)
            out << s;
    return out;
}

// A key of ZAVUV.INI, "" when it has none.
inline QString zavuvValue(const QString& section, const QString& key)
{
    return Ini::GetPrivateProfileString(section, key, QString(), QString::fromLatin1(schema::kZavuvIni));
}

// Writes a value into the master database's 工事テーブル slot.
inline void setProjectSlot(int slot, const QString& column, const QVariant& value)
{
    auto db = DatabaseRegistry::open(QString::fromLatin1(schema::kTorvel));
    db->exec(QStringLiteral("UPDATE 工事テーブル SET %1 = ? WHERE 番号 = ?").arg(Database::quote(column)),
             {value, slot});
}

} // namespace qmv::test
