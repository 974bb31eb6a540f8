#pragma once
// The version a project database carries in データーベースバージョン.バージョン:
// from version 1 on the list keeps marks (符号) of up to 8 characters, before
// it 5. Read where it is needed, so every reader of one database agrees.

#include <cstdint>

namespace qmv {
class Database;
}

namespace qmv::shared {

// 0 when the table is missing, empty or holds Null, or cannot be read.
int32_t projectDatabaseVersion(Database& genba);

} // namespace qmv::shared
