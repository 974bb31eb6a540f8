/*
 * Checks the weights computed for one list line: the fitted weight from its pieces and cut length,
 * and the standard weight from whole bars of a fixed length. The unit masses are tested first,
 * then a table of lines goes through lineWeights, and the last test covers overflow. A line
 * without a usable standard length keeps its fitted weight but gets zero standard weight and no
 * tally cell.
 */
#include "shared/list/LineWeights.h"

#include "shared/CodeTables.h"
#include "support/CaseNames.h"

#include <gtest/gtest.h>

#include <limits>

using namespace qmv::shared;
using namespace qmv::shared::list;
using qmv::vb::Currency;

namespace {

Currency kg(double v) { return Currency::fromDouble(v); }

TEST(LineWeights, UnitMassOfTheSeventeenDiameters)
{
    const std::pair<int32_t, double> table[] = {
        {6, 0.235},  {7, 0.315},  {9, 0.5},    {10, 0.56},  {11, 0.71},  {12, 0.98},
        {13, 0.995}, {16, 1.56},  {19, 2.25},  {22, 3.04},  {25, 3.98},  {29, 5.04},
        {32, 6.23},  {35, 7.51},  {38, 8.95},  {41, 10.5},  {51, 15.9},
    };
    for (const auto& [d, mass] : table) {
        ASSERT_TRUE(unitMassKgPerMetre(d).has_value()) << d;
        EXPECT_EQ(*unitMassKgPerMetre(d), kg(mass)) << d;
    }
    // Lookup by diameter returns an empty value for sizes outside the table, whereas lookup by
    // index throws. Callers holding an unchecked diameter need the first form.
    for (int32_t d : {0, 8, 14, 15, 17, 50, 52, -6, 100000})
        EXPECT_FALSE(unitMassKgPerMetre(d).has_value()) << d;
    // U16 weighs as D16.
    EXPECT_EQ(unitMassGramsPerMetre(Get_UrubonIndex(16)), unitMassGramsPerMetre(Get_FutosaIndex(16)));
    EXPECT_THROW(unitMassGramsPerMetre(18), std::out_of_range);
}

struct Case {
    const char* name;
    // The values are, in order, diameter, pieces, cut length in millimetres, standard length in
    // metres and number of standard bars.
    LineWeightInput line;
    double fittedKg;
    // Weight before rounding; standardKg is the same weight in whole kilograms, so 17.91 goes with
    // 18.
    double standardExactKg;
    double standardKg;
    int16_t tallyFutosa;
    int16_t tallyTeijyaku;
};

std::ostream& operator<<(std::ostream& os, const Case& c) { return os << c.name; }

class LineWeightCases : public ::testing::TestWithParam<Case> {};

TEST_P(LineWeightCases, Weighs)
{
    const Case& c = GetParam();
    const LineWeights w = lineWeights(c.line);
    EXPECT_FALSE(w.overflow);
    // fittedGrams is already rounded to whole kilograms: 2250 g is expected as 2000, not 2250.
    EXPECT_EQ(w.fittedGrams, kg(c.fittedKg * 1000));
    EXPECT_EQ(w.fittedKg(), kg(c.fittedKg));
    EXPECT_EQ(w.standardExactKg, kg(c.standardExactKg));
    EXPECT_EQ(w.standardKg, kg(c.standardKg));
    // An index of -1 means the line has no tally cell. The two are -1 together: a U9 line has a
    // standard weight, yet neither index.
    EXPECT_EQ(w.tallyFutosaIndex, c.tallyFutosa);
    EXPECT_EQ(w.tallyTeijyakuIndex, c.tallyTeijyaku);
}

const Currency m6 = kg(6.0);

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Lines, LineWeightCases,
    ::testing::Values(
        // fitted: unit mass × 合計 × 伸切寸 in grams, half up to whole kilograms
        Case{"D13 24875 g", {13, 10, 2500, std::nullopt, 0}, 25, 0, 0, -1, -1},
        Case{"D19 2250 g rounds down", {19, 1, 1000, std::nullopt, 0}, 2, 0, 0, -1, -1},
        Case{"D19 4500 g rounds half up", {19, 2, 1000, std::nullopt, 0}, 5, 0, 0, -1, -1},
        Case{"D41 10500 g rounds half up, not to even", {41, 1, 1000, std::nullopt, 0}, 11, 0, 0, -1, -1},
        Case{"U6", {6, 10, 2000, std::nullopt, 0}, 5, 0, 0, -1, -1},
        Case{"no pieces", {13, 0, 2500, std::nullopt, 0}, 0, 0, 0, -1, -1},
        // standard: 伸総計 × one standard bar for the deformed sizes
        Case{"D13 three bars of 6.0 m", {13, 15, 1200, m6, 3}, 18, 17.91, 18, 1, 5},
        Case{"D16 bars by D16's table", {16, 1, 6000, m6, 1}, 9, 9.36, 9, 2, 5},
        Case{"D51 12.0 m", {51, 2, 12000, kg(12.0), 2}, 382, 382, 382, 11, 17},
        // standard: unit mass × 伸定尺 × 伸総計 for U6 .. U12, no tally cell
        Case{"U9 three bars of 6.0 m", {9, 3, 6000, m6, 3}, 9, 9, 9, -1, -1},
        Case{"U12 4.5 m", {12, 3, 4500, kg(4.5), 3}, 13, 13.23, 13, -1, -1},
        Case{"U9 2.5 kg rounds half up", {9, 1, 5000, kg(5.0), 1}, 3, 2.5, 3, -1, -1},
        Case{"U7 2.52 kg", {7, 2, 4000, kg(4.0), 2}, 3, 2.52, 3, -1, -1},
        // no standard length: Null, off the table, beyond 12.0 m
        Case{"伸定尺 Null", {13, 10, 2500, std::nullopt, 3}, 25, 0, 0, -1, -1},
        Case{"fixed length 7.25 m", {13, 10, 2500, kg(7.25), 3}, 25, 0, 0, -1, -1},
        Case{"12.5 m", {13, 2, 12300, kg(12.5), 2}, 24, 0, 0, -1, -1},
        Case{"diameter outside the table", {14, 10, 2500, m6, 3}, 0, 0, 0, -1, -1}),
    [](const ::testing::TestParamInfo<Case>& i) { return qmv::test::caseName(i.param.name); });
// clang-format on

TEST(LineWeights, ValuesNoLineHoldsGiveNoWeight)
{
    constexpr int64_t big = std::numeric_limits<int32_t>::max();
    // The product exceeds what the result can hold. The standard weight is zeroed too, although
    // three bars of 6.0 m would fit by themselves, so check overflow before reading a zero as no
    // weight.
    const LineWeights w = lineWeights({51, big, big, m6, 3});
    EXPECT_TRUE(w.overflow);
    EXPECT_TRUE(w.fittedGrams.isZero());
    EXPECT_TRUE(w.standardKg.isZero());
    // The largest line the entry accepts is well inside.
    EXPECT_FALSE(lineWeights({51, 178956, 12000, kg(12.0), 178956}).overflow);
}

} // namespace
