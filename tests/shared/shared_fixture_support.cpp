/*
 * Makes databases for the shared tests, with their folder and tables, and inserts single rows into
 * them.
 */
#include "SharedFixture.h"

#include "platform/core/DataRoot.h"
#include "shared/schema/Schema.h"

namespace qmv::test {

std::shared_ptr<Database> makeDb(const QString& windowsPath, const std::vector<TableDef>& tables)
{
    // Keeps the path up to and including the last backslash, so that the folder exists before the
    // database is opened.
    DataRoot::makePath(windowsPath.left(windowsPath.lastIndexOf(u'\\') + 1));
    auto db = DatabaseRegistry::open(windowsPath, true);
    schema::createMissing(*db, tables);
    return db;
}

void insertRow(Database& db, const QString& table, const QVariantMap& values)
{
    QStringList cols, marks;
    QVariantList params;
    // One pass fills all three lists, so each value stays with its column. Names cannot be bound
    // as parameters and are quoted instead.
    for (auto it = values.begin(); it != values.end(); ++it) {
        cols << Database::quote(it.key());
        marks << QStringLiteral("?");
        params << it.value();
    }
    db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(Database::quote(table), cols.join(u','), marks.join(u',')),
            params);
}

} // namespace qmv::test
