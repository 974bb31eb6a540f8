#pragma once
// The formula list of a shape: 計算式 of its first 形状テーブル row.

#include <QString>
#include <cstdint>
#include <optional>

namespace qmv {
class Database;
}

namespace qmv::shared::entry {

// 計算式 of the first row (by 内部コード) of the shape in `db`'s 形状テーブル
// (a Null formula reads as ""); nullopt when the shape has no row.
std::optional<QString> shapeFormulaList(Database& db, int64_t shapeNo);

} // namespace qmv::shared::entry
