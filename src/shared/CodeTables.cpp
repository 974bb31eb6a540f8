/*
 * Turns bar diameters, standard lengths and grade codes into indexes or names, and indexes into
 * bar weights. A diameter first becomes a size index, which then picks a row of the weight table
 * or an entry of the unit masses. The two weight functions lean on each other: table lengths are
 * looked up, other lengths are computed from the unit mass. Lookups answer an unknown code with -1
 * or an empty string, while the weight functions throw.
 */
#include "shared/CodeTables.h"

#include "shared/Session.h"

#include <array>

namespace qmv::shared {

namespace {

// A position here is the diameter index, so kUnitMass and the rows of kWeight must keep the same
// order.
constexpr std::array<int16_t, kFutosaCount> kFutosa = {10, 13, 16, 19, 22, 25, 29, 32, 35, 38, 41, 51};
constexpr std::array<int16_t, 6> kUrubon = {6, 7, 9, 11, 12, 16};
// D10..D51, then the ウルボン sizes U6, U7, U9, U11, U12 and U16.
constexpr std::array<int32_t, kFutosaCount + 6> kUnitMass = {560,  995,  1560, 2250, 3040,  3980,
                                                             5040, 6230, 7510, 8950, 10500, 15900,
                                                             235,  315,  500,  710,  980,   1560};

// Weight of one standard bar in hundredths of a kilogram: unit mass × length,
// three significant figures, ties to the even digit. Rows D10..D51, columns
// 3.5 m .. 12.0 m.
constexpr int32_t kWeight[kFutosaCount][kTeijyakuCount] = {
    {196, 224, 252, 280, 308, 336, 364, 392, 420, 448, 476, 504, 532, 560, 588, 616, 644, 672},
    {348, 398, 448, 498, 547, 597, 647, 696, 746, 796, 846, 896, 945, 995, 1040, 1090, 1140, 1190},
    {546, 624, 702, 780, 858, 936, 1010, 1090, 1170, 1250, 1330, 1400, 1480, 1560, 1640, 1720, 1790, 1870},
    {788, 900, 1010, 1120, 1240, 1350, 1460, 1580, 1690, 1800, 1910, 2020, 2140, 2250, 2360, 2480, 2590, 2700},
    {1060, 1220, 1370, 1520, 1670, 1820, 1980, 2130, 2280, 2430, 2580, 2740, 2890, 3040, 3190, 3340, 3500, 3650},
    {1390, 1590, 1790, 1990, 2190, 2390, 2590, 2790, 2980, 3180, 3380, 3580, 3780, 3980, 4180, 4380, 4580, 4780},
    {1760, 2020, 2270, 2520, 2770, 3020, 3280, 3530, 3780, 4030, 4280, 4540, 4790, 5040, 5290, 5540, 5800, 6050},
    {2180, 2490, 2800, 3120, 3430, 3740, 4050, 4360, 4670, 4980, 5300, 5610, 5920, 6230, 6540, 6850, 7160, 7480},
    {2630, 3000, 3380, 3760, 4130, 4510, 4880, 5260, 5630, 6010, 6380, 6760, 7130, 7510, 7890, 8260, 8640, 9010},
    {3130, 3580, 4030, 4480, 4920, 5370, 5820, 6260, 6710, 7160, 7610, 8060, 8500, 8950, 9400, 9840, 10300, 10700},
    {3680, 4200, 4720, 5250, 5780, 6300, 6820, 7350, 7880, 8400, 8920, 9450, 9980, 10500, 11000, 11600, 12100, 12600},
    {5560, 6360, 7160, 7950, 8740, 9540, 10300, 11100, 11900, 12700, 13500, 14300, 15100, 15900, 16700, 17500, 18300, 19100},
};

} // namespace

QString Get_SDMei(const Session& s, int16_t gradeCode)
{
    // The code indexes SDMei directly, so entry 0 is never read.
    if (gradeCode < 1 || gradeCode > 10)
        return {};
    return s.SDMei[static_cast<size_t>(gradeCode)];
}

int16_t Get_TeijyakuIndex(double metres)
{
    // Halves are exact in a double, so plain equality is enough: 4.5 gives 2, while 3.6 and 13.0
    // give -1.
    for (int16_t k = 0; k < kTeijyakuCount; ++k)
        if (metres == 3.5 + 0.5 * k)
            return k;
    return -1;
}

double Get_Teijyaku(int16_t index)
{
    if (index < 0 || index >= kTeijyakuCount)
        return -1;
    return 3.5 + 0.5 * index;
}

int16_t Get_Futosa(int16_t index)
{
    if (index < 0 || index >= kFutosaCount)
        return -1;
    return kFutosa[static_cast<size_t>(index)];
}

int16_t Get_FutosaIndex(int16_t diameterMm)
{
    for (size_t i = 0; i < kFutosa.size(); ++i)
        if (kFutosa[i] == diameterMm)
            return static_cast<int16_t>(i);
    return -1;
}

// Positions in kUrubon are shifted by 12 to follow the deformed bars: size 9, at position 2, gives
// 14.
int16_t Get_UrubonIndex(int16_t size)
{
    for (size_t i = 0; i < kUrubon.size(); ++i)
        if (kUrubon[i] == size)
            return static_cast<int16_t>(12 + i);
    return -1;
}

vb::Currency Get_TeijyakuZoriri(int16_t futosaIndex, int16_t teijyakuIndex)
{
    if (futosaIndex < 0 || futosaIndex >= kFutosaCount)
        throw std::out_of_range("diameter index out of range");
    // Index 18 has no column in kWeight, so its weight is computed. 13000 mm lies outside the
    // range barWeightOfLength sends back here, so the two calls cannot circle.
    if (teijyakuIndex == kThirteenMetres)
        return barWeightOfLength(futosaIndex, 13000);
    if (teijyakuIndex < 0 || teijyakuIndex >= kTeijyakuCount)
        throw std::out_of_range("standard-length index out of range");
    // Hundredths of a kilogram → ten-thousandths.
    return vb::Currency::fromRaw(int64_t{kWeight[futosaIndex][teijyakuIndex]} * 100);
}

int16_t sizeIndexOfDiameter(int32_t diameterMm)
{
    // Checked before the narrowing below, where 65552 would otherwise wrap to 16 and pass as a
    // real bar.
    if (diameterMm < 0 || diameterMm > 51)
        return -1;
    const auto mm = static_cast<int16_t>(diameterMm);
    // 16 stands in both size tables; the deformed bars are asked first, so it gives 2 and never
    // 17.
    const int16_t futosa = Get_FutosaIndex(mm);
    return futosa >= 0 ? futosa : Get_UrubonIndex(mm);
}

vb::Currency barWeightOfLength(int16_t futosaIndex, int32_t lengthMm)
{
    if (futosaIndex < 0 || futosaIndex >= kFutosaCount)
        throw std::out_of_range("diameter index out of range");
    // Half-metre steps map to table columns: 3500 / 500 - 7 is 0 and 12000 / 500 - 7 is 17.
    if (lengthMm % 500 == 0 && lengthMm >= 3500 && lengthMm <= 12000)
        return Get_TeijyakuZoriri(futosaIndex, static_cast<int16_t>(lengthMm / 500 - 7));
    // Grams per metre × millimetres gives milligrams.
    int64_t mg = int64_t{unitMassGramsPerMetre(futosaIndex)} * lengthMm;
    int64_t unit = 1;
    // Finds the power of ten that leaves at most three digits in the quotient; a product under
    // 1000 mg keeps unit 1 and is not rounded.
    while (mg / unit >= 1000)
        unit *= 10;
    if (unit > 1) {
        int64_t q = mg / unit;
        const int64_t rem = mg % unit;
        // An exact half goes up only from an odd quotient. D19 at 13000 mm is 29250000 mg: unit
        // 100000, quotient 292, remainder 50000, so 292 stays and the bar weighs 29.2 kg.
        if (2 * rem > unit || (2 * rem == unit && (q & 1) != 0))
            ++q;
        mg = q * unit;
    }
    // Milligrams are ten-thousandths of a kilogram × 100.
    return vb::Currency::fromRaw(mg / 100);
}

int32_t unitMassGramsPerMetre(int16_t sizeIndex)
{
    if (sizeIndex < 0 || static_cast<size_t>(sizeIndex) >= kUnitMass.size())
        throw std::out_of_range("size index out of range");
    return kUnitMass[static_cast<size_t>(sizeIndex)];
}

} // namespace qmv::shared
