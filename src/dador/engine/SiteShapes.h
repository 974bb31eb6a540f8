#pragma once
// The project database's own shape table 形状テーブル. Newer take-off
// programs read shapes from the project database rather than the master, so
// from take-off version 4 on every start refreshes it from the master's
// pattern 0 (the shapes the office has set up as its standard).

#include "platform/db/Database.h"

#include <cstdint>

namespace qmv::dador {

// Brings the project database's 形状テーブル to its current columns and,
// with hiroikhnVer >= 4, makes it a copy of the master's pattern 0 when the
// master has that pattern. Below version 4 only the BVBS式 column of an
// existing table is added. The columns and the copy are one transaction:
// a failure leaves the table as it was. Returns the number of shape rows
// copied (-1 when the table was not refilled).
int upgradeSiteShapeTable(Database& genba, Database* master, int16_t hiroikhnVer);

} // namespace qmv::dador
