#pragma once
// The display colour of each deformed-bar diameter D10 .. D51, kept in
// ZAVUV.INI [zev] as 径10の色 .. 径51の色: the decimal text of an RGB number
// (red + 256 green + 65536 blue). Every grid that colours rows by diameter and
// the colour settings form read them through here, so all show one colour.

#include <QString>

#include <array>
#include <cstdint>

namespace qmv::shared {

using DiameterColors = std::array<int32_t, 12>;

// "径10の色" for index 0 (D10) .. "径51の色" for index 11 (D51).
QString diameterColorKey(size_t index);

// The colour a stored text stands for: its leading number when that is a
// whole colour 0 .. 16777215, else 0 (black). "255abc" is red; "", "abc",
// "-1", "16777216" and "1.5" are black.
int32_t diameterColorFromText(const QString& text);

// The twelve colours in diameter order; missing keys are black.
DiameterColors readDiameterColors();

// Writes all twelve keys in one rewrite of the file, so no reader sees half
// of them. False when the file could not be written (it is then unchanged).
bool writeDiameterColors(const DiameterColors& colors);

} // namespace qmv::shared
