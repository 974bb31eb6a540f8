#pragma once
// Small lookups of the registered-name program's module that the tag and
// detail prints share: a project's grade per diameter, a tag layout's paper,
// a shape's elongation, a registered name's text. A missing row, or one whose
// value is Null, gives the "none" result (−1, −1, 0, "0"); every lookup is
// bound.

#include "platform/db/Database.h"
#include "shared/schema/Schema.h"

#include <QString>
#include <cstdint>

namespace qmv {
struct Session;
}

namespace qmv::shared {

inline constexpr const char* kEfuDatabase = schema::kEfuLayouts;
inline constexpr const char* kNobiDatabase = "\\QMV\\DATA\\MKeijyoNobi.mdb";

// The grade code of the project's column SD<diameter> for the twelve
// deformed diameters; −1 for any other diameter (without reading) and when
// the project has no row.
int32_t Get_KojiSD(Database& torvel, int32_t projectNo, int32_t diameter);
// The same for the current project; −1 while no project file is open.
int32_t Get_KojiSD(const Session& s, int32_t diameter);
// 用紙 of the tag layout in EFU.mdb 基本設定; −1 without a row, with a Null
// 用紙, and when the tag printer's layout file is not installed (the layout
// choice then offers no free layout rather than failing). The file is opened
// for the call only; a file that is there but cannot be read raises DbError.
int32_t Get_EfuYoushi(int32_t layoutNo);
// 伸び寸法 of 形状太さ伸びテーブル for a shape and diameter (pattern 0,
// deformed bars, elongation kind 1); 0 without a row.
int32_t Get_Nobi(Database& nobi, int32_t shapeNo, int32_t diameter);
// The text of a registered name; "0" without a row.
QString Get_TourokuMei(Database& hiroi, int32_t number);

} // namespace qmv::shared
