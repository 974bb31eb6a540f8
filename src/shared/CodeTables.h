#pragma once
// Codes the processing list, the tallies and the stock transfers share: bar
// diameters and their index, standard (stock) lengths and their index, grade
// names, and the weight of one standard bar.
//
// Diameter index: 0..11 the deformed bars D10..D51, 12..17 the ウルボン sizes
// U6..U16, -1 no such bar. Standard-length index k: 3.5 + 0.5 k metres,
// 0..17, -1 no standard length.

#include "platform/core/Vb.h"

#include <QString>
#include <cstdint>
#include <stdexcept>

namespace qmv {
struct Session;
}

namespace qmv::shared {

inline constexpr int kFutosaCount = 12;     // deformed bar sizes with a weight row
inline constexpr int kTeijyakuCount = 18;   // standard lengths 3.5 .. 12.0 m

// Grade name of grade code 1..10; "" for 0 and any other code.
QString Get_SDMei(const Session& s, int16_t gradeCode);
// Index of a standard length in metres, compared exactly; -1 otherwise.
int16_t Get_TeijyakuIndex(double metres);
// Standard length in metres of an index; -1 otherwise.
double Get_Teijyaku(int16_t index);
// Diameter in mm of a deformed-bar index 0..11; -1 otherwise.
int16_t Get_Futosa(int16_t index);
// Index 0..11 of a deformed-bar diameter in mm; -1 otherwise.
int16_t Get_FutosaIndex(int16_t diameterMm);
// Index 12..17 of a ウルボン size; -1 otherwise.
int16_t Get_UrubonIndex(int16_t size);

// Weight of one standard bar (diameter index 0..11, standard-length index
// 0..17, and 18 for 13.0 m). Each index is checked on its own: an index out
// of its range raises std::out_of_range, so a bad index can never read
// another bar's weight.
inline constexpr int16_t kThirteenMetres = 18;
vb::Currency Get_TeijyakuZoriri(int16_t futosaIndex, int16_t teijyakuIndex);
// Weight of one bar of a deformed-bar index 0..11 and any length in mm: the
// table's weight for 3.5 .. 12.0 m, else the unit mass × the length, worked
// exactly in grams, to three significant figures, halves to even, as the
// table is made (12.5 m, 13.0 m). Raises std::out_of_range for a bad index.
vb::Currency barWeightOfLength(int16_t futosaIndex, int32_t lengthMm);
// The weight-tally programs' name for the same table.
inline vb::Currency Get_IpponJyuuryo(int16_t futosaIndex, int16_t teijyakuIndex)
{
    return Get_TeijyakuZoriri(futosaIndex, teijyakuIndex);
}

// Size index 0..17 of one of the 17 diameters a processing-list line may
// have: the deformed-bar index of 10..51 (16 included, whatever its steel
// class), else the ウルボン index of 6, 7, 9, 11 and 12; -1 for any other
// diameter. A line's diameter is valid exactly when this is not -1.
int16_t sizeIndexOfDiameter(int32_t diameterMm);

// Nominal unit mass in kg/m of a size index 0..17, in thousandths (D10 = 560
// for 0.560 kg/m, U6 = 235); indexes 0..11 are the rule the weight table is
// made from, U16 (17) weighs as D16. Any other index raises std::out_of_range.
int32_t unitMassGramsPerMetre(int16_t sizeIndex);

} // namespace qmv::shared
