#pragma once
// The maker list メーカー名テーブル of the master database: slots 1 to 99.

namespace qmv {
class Database;
}

namespace qmv::dador {

// Adds each slot 1 to 99 that has no row, with an empty name, in one
// transaction; existing slots stay as they are. Returns the rows added.
int seedMakers(Database& torvel);

} // namespace qmv::dador
