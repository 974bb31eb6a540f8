#pragma once
// The steel class each shape code forces on a line (Dador's KeijoSyurui):
// 種類 of the shape in 形状テーブル, 0 where the shape leaves the class as typed.

#include "shared/list/ListLine.h"

#include <array>
#include <cstdint>

namespace qmv {
class Database;
struct Session;
} // namespace qmv

namespace qmv::shared::entry {

struct ProgramProfile;

// One entry per shape code 0 to 999.
using ShapeClassTable = std::array<int32_t, 1000>;

// The distinct pairs (形状コード, 種類) of `shapes`'s 形状テーブル; a Null 種類
// leaves its code at 0, a code outside 0 to 999 has no entry, and where a code
// has several classes the last pair read wins.
ShapeClassTable readShapeClasses(Database& shapes);

// The table as the program's profile fills it at start: all 0 in a program
// that keeps typed classes; otherwise read from the project database when the
// take-off template is of version 4 or more, else from the master. A missing
// database leaves the table empty.
ShapeClassTable loadShapeClasses(const ProgramProfile& profile, const Session& s);

// The class the table forces on a shape number; 0 for none or no entry.
int32_t shapeClassOf(const ShapeClassTable& table, const shared::list::OptInt& shapeNo);

} // namespace qmv::shared::entry
