#pragma once
// The picture keys of the print previews. Opening a preview gives every line
// of the list the key (number of lines − 行No + 1) in 形状Cd and clears its
// 表示ﾌﾗｸﾞ, so the entry form, which keys its own pictures on the same two
// columns, draws every line afresh next time.

#include <cstdint>

namespace qmv {
class Database;
}

namespace qmv::shared::list {

// Renumbers 形状Cd and clears 表示ﾌﾗｸﾞ on every line in one statement (every
// line or none) and returns the number of lines it counted. Throws DbError.
int32_t renumberPreviewKeys(Database& db);

} // namespace qmv::shared::list
