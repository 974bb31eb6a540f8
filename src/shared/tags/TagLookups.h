#pragma once
// Lookups of the tag prints: the project's steel grade per diameter and the
// paper of a free layout of the outside tag printer.

#include <cstdint>

namespace qmv {
struct Session;
}

namespace qmv::shared::tags {

// The grade code the current project's 工事テーブル row holds for a
// diameter (columns SD10 … SD51); −1 when the project has no row, the
// diameter has no column or the column is Null.
int32_t Get_KojiSD(const Session& s, int32_t diameter);

// The paper code (用紙) of a free layout in the tag printer's EFU.mdb; −1
// when there is no such layout, 用紙 is Null, or the file is missing or
// cannot be read.
int32_t Get_EfuYoushi(int32_t layoutNo);

} // namespace qmv::shared::tags
