#pragma once
// Inside the database layer: how a bound value is stored, for the readers
// that bind parameters themselves (Database, RowScan).

#include <QVariant>

namespace qmv {

// Dates as ISO text, booleans as 0 / -1; every other value as given.
QVariant storableValue(const QVariant& v);

} // namespace qmv
