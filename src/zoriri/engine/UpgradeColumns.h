#pragma once
// The start-time upgrades add tables and columns in the order older
// installations lack them; the column's type and collation come from the
// current table definitions, so an upgraded file matches a new one.

#include "platform/db/Database.h"

namespace qmv::zoriri {

// A column by name, type and text size, as an upgrade lists it.
ColumnDef column(const QString& name, ColType type, int size = 0);

// The column as the table definitions describe it; `fallback` replaces a
// column they do not list.
ColumnDef currentColumn(const QString& table, const ColumnDef& fallback);

} // namespace qmv::zoriri
