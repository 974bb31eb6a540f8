#include "zoriri/engine/UpgradeColumns.h"

#include "shared/schema/Schema.h"

namespace qmv::zoriri {

ColumnDef currentColumn(const QString& table, const ColumnDef& fallback)
{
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
