/*
 * Builds column definitions for the upgrades and prefers the current table definition over the one
 * an upgrade lists.
 */
#include "zoriri/engine/UpgradeColumns.h"

#include "shared/schema/Schema.h"

namespace qmv::zoriri {

ColumnDef column(const QString& name, ColType type, int size)
{
    ColumnDef c;
    c.name = name;
    c.type = type;
    c.size = size;
    return c;
}

ColumnDef currentColumn(const QString& table, const ColumnDef& fallback)
{
    // An unknown table throws DbError and an unlisted column ends the loop; both lead to
    // `fallback`.
    try {
        for (const ColumnDef& c : schema::table(table).columns)
            if (c.name == fallback.name)
                return c;
    } catch (const DbError&) {
        // A table the definitions do not know.
    }
    return fallback;
}

} // namespace qmv::zoriri
