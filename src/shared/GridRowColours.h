#pragma once
// The tally grids' alternate row colours: the second, fourth … row of a
// grid takes the row colour and text colour of the settings
// (重量集計/一行おきの色分け, ZAVUV.INI [zev] 行の背景色 and 文字の色, which a
// program reads at its start), the others stay white. One setting for every
// tally grid of a program. A grid takes them through
// forms/GridRowColouring.h.

#include <cstdint>
#include <optional>

namespace qmv::shared {

struct GridRowColours {
    int32_t back = 0xFFFFC0;   // colour numbers as the settings hold them (&HBBGGRR)
    std::optional<int32_t> text;
};

} // namespace qmv::shared
