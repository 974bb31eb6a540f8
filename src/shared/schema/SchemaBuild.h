#pragma once
// Small builders that keep the table definitions readable: one line per
// column, in the table's own column order.

#include "platform/db/Database.h"

namespace qmv::schema::build {

inline ColumnDef text(const QString& name, int size, bool noCase = false)
{
    ColumnDef c;
    c.name = name;
    c.type = ColType::Text;
    c.size = size;
    c.noCase = noCase;
    return c;
}

// Names, paths and other texts the old engine compared without regard to case.
inline ColumnDef name(const QString& name, int size)
{
    return text(name, size, true);
}

inline ColumnDef of(const QString& name, ColType type)
{
    ColumnDef c;
    c.name = name;
    c.type = type;
    return c;
}

inline ColumnDef integer(const QString& name) { return of(name, ColType::Integer); }
inline ColumnDef real(const QString& name) { return of(name, ColType::Real); }
inline ColumnDef currency(const QString& name) { return of(name, ColType::Currency); }
inline ColumnDef date(const QString& name) { return of(name, ColType::Date); }
inline ColumnDef boolean(const QString& name) { return of(name, ColType::Boolean); }

inline TableDef table(const QString& name, std::vector<ColumnDef> columns,
                      QStringList primaryKey = {})
{
    TableDef t;
    t.name = name;
    t.columns = std::move(columns);
    t.primaryKey = std::move(primaryKey);
    return t;
}

// The customer table lives in the customer database and, as a read-only copy
// for the tally programs, in the master database.
TableDef customerTable();

} // namespace qmv::schema::build
