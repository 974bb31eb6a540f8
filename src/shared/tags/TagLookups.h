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

// The colours of the two bands of the banded layouts, one rule for all of
// them: the project's own (Efu色右 / Efu色左), else the last one chosen
// (ZAVUV.INI エフの色右 / エフの色), else white. Colour numbers 0x00BBGGRR.
struct BandColors {
    int32_t right = 0xFFFFFF;
    int32_t left = 0xFFFFFF;
};
BandColors bandColors(const Session& s);

} // namespace qmv::shared::tags
