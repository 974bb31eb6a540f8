#pragma once
// The processing list as stored, read whole: every column of its table as
// the schema defines it, for the tests that compare what ways of keeping a
// line leave behind.

#include "platform/db/Database.h"
#include "shared/schema/Schema.h"

#include <QStringList>
#include <QVariantMap>

#include <vector>

namespace qmv::test {

// Every column of the list table as the schema defines it, but the flag of
// a picture drawn.
inline QStringList listTableColumns()
{
    QStringList out;
    for (const ColumnDef& c : schema::table(QStringLiteral("加工テーブル")).columns)
        if (c.name != QStringLiteral("表示ﾌﾗｸﾞ"))
            out << c.name;
    return out;
}

// Every row of the list table, every column of it, in the list's order.
inline std::vector<QVariantMap> listTableRows(Database& db)
{
    QStringList quoted;
    for (const QString& c : listTableColumns())
        quoted << u'"' + c + u'"';
    return db.rows(
        QStringLiteral("SELECT %1 FROM 加工テーブル ORDER BY 頁, 行, 行No").arg(quoted.join(QStringLiteral(", "))));
}

} // namespace qmv::test
