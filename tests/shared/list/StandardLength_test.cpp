/*
 * Checks which stock bar length is chosen for a cut length, a quantity and a diameter, and how
 * many pieces per bar and how many bars follow from it. The large tables share one test: a Case
 * names a caller, rulesFor turns the caller into rule switches, the test adds limits and perhaps a
 * fixed table, and chooseStandardLength gives the result to compare. Further tests take single
 * rules such as the size guard, replaced limits and a length known beforehand. The EntryRules
 * tests begin one step earlier, with stored settings and the session, and pass what entryLineRules
 * builds to the same function.
 */
#include "shared/list/StandardLength.h"

#include "../SharedFixture.h"
#include "platform/core/SettingsStore.h"
#include "shared/schema/Schema.h"
#include "support/CaseNames.h"

#include <gtest/gtest.h>

using namespace qmv::shared::list;
using qmv::vb::Currency;

namespace {

// The callers' rule sets, as each one reads its settings.
enum class Caller {
    EntryLine,    // zoriri/Dador grid: pieces cut back, |合計|, size guard
    Tally,        // tallies and detail sheets: pieces cut back
    Pellun,       // pellun grid: no cut back, size guard
    PellunTally,  // pellun module: no cut back
    WeightEntry,  // weight-calculation entry: untried slots take part
    Dorvan,       // dorvan tallies: cut lengths above 12000 taken as 12000
};

// Sets the switches in which the callers differ. lossFirst, allowance, limits and the fixed table
// vary from case to case and are filled in by the tests.
StandardLengthRules rulesFor(Caller c)
{
    StandardLengthRules r;
    r.absoluteQuantity = c == Caller::EntryLine;
    r.sizeGuard = c == Caller::EntryLine || c == Caller::Pellun;
    // Cutting back means that no more pieces per bar are reported than were ordered. For 1200 × 1
    // a 3500 bar has room for two, but Tally reports 1; PellunTally reports all 7 pieces for 500 ×
    // 3.
    r.limitPiecesToQuantity = c != Caller::Pellun && c != Caller::PellunTally;
    // With this off, a length outside the diameter's limits can win too, as in the last
    // WeightEntry case.
    r.examinedSlotsOnly = c != Caller::WeightEntry;
    // 0 means no ceiling: Tally answers a cut of 12300 with a 12500 bar, while Dorvan treats 15000
    // as 12000.
    r.cutCeiling = c == Caller::Dorvan ? 12000 : 0;
    return r;
}

// The tables fill this struct by position, and nearly all members are numbers. A member added or
// moved in the middle shifts the later values, often without a compile error.
struct Case {
    const char* name;
    Caller caller;
    int32_t cut;
    double quantity;
    int32_t diameter = 13;
    // False prefers the length with the least left on one bar, true the least left over all bars.
    // For 1200 × 21, 6000 leaves nothing per bar but takes 5 bars, 30000 for 25200 needed. With
    // true, 8500 wins: 3 bars are 25500, only 300 too much.
    bool lossFirst = false;
    // A cut may exceed the bar by this much: 12080 with an allowance of 100 still goes on a 12000
    // bar.
    int32_t allowance = 0;
    int32_t minLen = 3500;   // of the line's diameter
    int32_t maxLen = 12000;
    int32_t fixed = 0;       // fixed table length for any cut; 0: table off
    // expected
    int32_t lengthMm = 0;
    // A quantity of 0 gives 0 pieces where pieces are cut back. A computed length then still
    // counts 1 bar (1200 gives 3500), but a cut that is itself a stock length counts 0 bars
    // (4500).
    int32_t pieces = 0;
    // The quantity divided by the pieces, rounded up: 21 pieces at 5 to a bar need 5 bars.
    int64_t bars = 0;
    const char* text = "";   // 定尺本
};

// GoogleTest finds this by argument lookup and prints the case name in a failure message instead
// of the raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const Case& c) { return os << c.name; }

class StandardLengthCases : public ::testing::TestWithParam<Case> {};

TEST_P(StandardLengthCases, Chooses)
{
    const Case& c = GetParam();
    StandardLengthRules rules = rulesFor(c.caller);
    rules.lossFirst = c.lossFirst;
    rules.allowance = c.allowance;
    std::array<int32_t, 12> mins{}, maxs{};
    // All twelve pairs start out valid, and then only the pair of the case's diameter is changed.
    mins.fill(3500);
    maxs.fill(12000);
    const int li = StandardLengthLimits::limitIndex(c.diameter);
    // The index is used on the arrays right below, so an unknown diameter has to stop the test
    // here.
    ASSERT_GE(li, 0);
    mins[static_cast<size_t>(li)] = c.minLen;
    maxs[static_cast<size_t>(li)] = c.maxLen;
    // The last argument is the highest maximum that is accepted; it does not raise the limits of
    // the case, which stay at maxLen.
    rules.limits = StandardLengthLimits::fromIni(mins, maxs, c.caller == Caller::PellunTally ? 13000 : 12000);
    // A replaced pair would be computed with 3500 to 12000, and the case would then test other
    // limits than the ones it lists.
    ASSERT_FALSE(rules.limits.anyReplaced());
    // Left unset, fixedLength means that there is no fixed table. The lambda refers to c, which
    // lives as long as the test does.
    if (c.fixed > 0)
        rules.fixedLength = [&](int32_t, int32_t) { return c.fixed; };

    // A cut that is a stock length from the minimum up is used as it is, even above the maximum:
    // 10000 × 4 with a maximum of 9000 gives four 10000 bars. If all pieces fit on one bar, the
    // shortest sufficient length is taken, 3 × 1200 = 3600 giving 4000. Otherwise the lengths are
    // compared by lossFirst.
    const StandardLength r = chooseStandardLength(c.cut, Currency::fromDouble(c.quantity), c.diameter, rules);
    ASSERT_EQ(r.status, StandardLengthStatus::Chosen);
    EXPECT_EQ(r.lengthMm, c.lengthMm);
    EXPECT_EQ(r.piecesPerBar, c.pieces);
    EXPECT_EQ(r.bars, c.bars);
    EXPECT_EQ(r.fromFixedTable, c.fixed > 0);
    EXPECT_FALSE(r.limitsReplaced);
    EXPECT_TRUE(r.message.isEmpty());
    // The cases without a text leave this check out.
    if (*c.text) {
        EXPECT_EQ(r.teijyakuHon(), QString::fromUtf8(c.text));
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    EntryLine, StandardLengthCases,
    ::testing::Values(
        Case{"whole stock bars", Caller::EntryLine, 4500, 10, 13, false, 0, 3500, 12000, 0, 4500, 1, 10, "1/4.5"},
        Case{"whole stock bars 5.0", Caller::EntryLine, 5000, 3, 13, false, 0, 3500, 12000, 0, 5000, 1, 3, "1/5.0"},
        Case{"one bar of the minimum", Caller::EntryLine, 1000, 3, 13, false, 0, 3500, 12000, 0, 3500, 3, 1, "3/3.5"},
        Case{"one bar rounded up", Caller::EntryLine, 1200, 3, 13, false, 0, 3500, 12000, 0, 4000, 3, 1, "3/4.0"},
        Case{"20 fills 6.0 length first", Caller::EntryLine, 1200, 20, 13, false, 0, 3500, 12000, 0, 6000, 5, 4, "5/6.0"},
        Case{"20 fills 6.0 loss first", Caller::EntryLine, 1200, 20, 13, true, 0, 3500, 12000, 0, 6000, 5, 4, "5/6.0"},
        Case{"21 length first", Caller::EntryLine, 1200, 21, 13, false, 0, 3500, 12000, 0, 6000, 5, 5, "5/6.0"},
        Case{"21 loss first", Caller::EntryLine, 1200, 21, 13, true, 0, 3500, 12000, 0, 8500, 7, 3, "7/8.5"},
        Case{"no length fits", Caller::EntryLine, 5100, 10, 13, false, 0, 3500, 12000, 0, 10500, 2, 5, "2/10.5"},
        Case{"1099 length first", Caller::EntryLine, 1099, 50, 13, false, 0, 3500, 12000, 0, 5500, 5, 10, "5/5.5"},
        Case{"1099 loss first, the longer of equal losses", Caller::EntryLine, 1099, 50, 13, true, 0, 3500, 12000, 0, 11000, 10, 5, "10/11.0"},
        Case{"allowance, one piece", Caller::EntryLine, 12080, 1, 13, false, 100, 3500, 12000, 0, 12000, 1, 1, "1/12.0"},
        Case{"allowance, two pieces", Caller::EntryLine, 12080, 2, 13, false, 100, 3500, 12000, 0, 12000, 1, 2, "1/12.0"},
        Case{"largest count within the guard", Caller::EntryLine, 12000, 178956, 13, false, 0, 3500, 12000, 0, 12000, 1, 178956, "1/12.0"},
        Case{"no pieces, no standard cut", Caller::EntryLine, 1200, 0, 13, false, 0, 3500, 12000, 0, 3500, 0, 1, "0/3.5"},
        Case{"no pieces, standard cut", Caller::EntryLine, 4500, 0, 13, false, 0, 3500, 12000, 0, 4500, 0, 0, "0/4.5"},
        Case{"negative total taken absolute", Caller::EntryLine, 1000, -3, 13, false, 0, 3500, 12000, 0, 3500, 3, 1, "3/3.5"},
        Case{"fixed table", Caller::EntryLine, 1500, 10, 13, false, 0, 3500, 12000, 6000, 6000, 4, 3, "4/6.0"},
        Case{"fixed table ignores the allowance", Caller::EntryLine, 1500, 10, 13, false, 500, 3500, 12000, 5900, 5900, 3, 4, "3/5.9"},
        Case{"fixed table does not cut back pieces", Caller::EntryLine, 1500, 2, 13, false, 0, 3500, 12000, 6000, 6000, 4, 1, "4/6.0"},
        Case{"ウルボン 9 on D10's limits", Caller::EntryLine, 1000, 3, 9, false, 0, 4000, 12000, 0, 4000, 3, 1, "3/4.0"},
        Case{"ウルボン 6 on D10's limits", Caller::EntryLine, 1000, 3, 6, false, 0, 5000, 12000, 0, 5000, 3, 1, "3/5.0"},
        Case{"16 on D16's limits", Caller::EntryLine, 1000, 3, 16, false, 0, 4500, 12000, 0, 4500, 3, 1, "3/4.5"},
        Case{"multiple of 500 under the minimum", Caller::EntryLine, 1000, 2, 13, false, 0, 3500, 12000, 0, 3500, 2, 1, "2/3.5"},
        Case{"multiple of 500 above the maximum", Caller::EntryLine, 10000, 4, 13, false, 0, 3500, 9000, 0, 10000, 1, 4, "1/10.0"},
        Case{"only examined lengths, length first", Caller::EntryLine, 7000, 3, 13, false, 0, 12000, 12000, 0, 12000, 1, 3, "1/12.0"},
        Case{"only examined lengths, loss first", Caller::EntryLine, 7000, 3, 13, true, 0, 12000, 12000, 0, 12000, 1, 3, "1/12.0"}),
    [](const ::testing::TestParamInfo<Case>& i) { return qmv::test::caseName(i.param.name); });

// 2300 × 7 shows the two preferences. Length first takes 11500, where 5 pieces leave nothing, with
// 2 bars or 23000 in total. Loss first takes 9500 with 4 pieces, also 2 bars but only 19000. For
// 10 pieces, 2 bars of 11500 come out exactly and both agree. When totals are equal the longer bar
// wins: 2500 × 11 comes to 30000 with 5000, 7500 and 10000, and 10000 is taken.
INSTANTIATE_TEST_SUITE_P(
    Tally, StandardLengthCases,
    ::testing::Values(
        Case{"worked example length first", Caller::Tally, 2300, 7, 13, false, 0, 3500, 12000, 0, 11500, 5, 2},
        Case{"worked example loss first", Caller::Tally, 2300, 7, 13, true, 0, 3500, 12000, 0, 9500, 4, 2},
        Case{"worked example 10 pieces length first", Caller::Tally, 2300, 10, 13, false, 0, 3500, 12000, 0, 11500, 5, 2},
        Case{"worked example 10 pieces loss first", Caller::Tally, 2300, 10, 13, true, 0, 3500, 12000, 0, 11500, 5, 2},
        Case{"worked example beyond every candidate", Caller::Tally, 12300, 2, 13, false, 0, 3500, 12000, 0, 12500, 1, 2},
        Case{"worked example allowance 300", Caller::Tally, 12300, 2, 13, false, 300, 3500, 12000, 0, 12000, 1, 2},
        Case{"cut is a standard length", Caller::Tally, 6000, 3, 13, false, 0, 3500, 12000, 0, 6000, 1, 3},
        Case{"five pieces in one bar", Caller::Tally, 1200, 5, 13, false, 0, 3500, 12000, 0, 6000, 5, 1},
        Case{"pieces cut back to one", Caller::Tally, 1200, 1, 13, false, 0, 3500, 12000, 0, 3500, 1, 1},
        Case{"7100 length first", Caller::Tally, 7100, 3, 13, false, 0, 3500, 12000, 0, 7500, 1, 3},
        Case{"7100 loss first", Caller::Tally, 7100, 3, 13, true, 0, 3500, 12000, 0, 7500, 1, 3},
        Case{"4100 with allowance 100", Caller::Tally, 4100, 9, 13, false, 100, 3500, 12000, 0, 4000, 1, 9},
        Case{"quantity 0", Caller::Tally, 1300, 0, 13, false, 0, 3500, 12000, 0, 3500, 0, 1},
        Case{"quantity 0 standard cut", Caller::Tally, 6000, 0, 13, false, 0, 3500, 12000, 0, 6000, 0, 0},
        Case{"dorvan clamps the cut", Caller::Dorvan, 15000, 2, 13, false, 0, 3500, 12000, 0, 12000, 1, 2},
        Case{"dorvan 2500 loss first", Caller::Dorvan, 2500, 11, 13, true, 0, 3500, 12000, 0, 10000, 4, 3},
        Case{"dorvan maximum 9000", Caller::Dorvan, 9200, 5, 13, false, 0, 3500, 9000, 0, 9500, 1, 5}),
    [](const ::testing::TestParamInfo<Case>& i) { return qmv::test::caseName(i.param.name); });

// The letters group the cases by their input. In A the cut is a stock length, in B everything fits
// on the shortest bar, in C it fits on one longer bar, and in D several bars are needed. Pieces
// are not cut back here. The fixed lengths need not lie on the 500 steps: 7250 holds 3 pieces of
// 2400, so 10 pieces take 4 bars.
INSTANTIATE_TEST_SUITE_P(
    Pellun, StandardLengthCases,
    ::testing::Values(
        Case{"A 4000", Caller::Pellun, 4000, 1, 13, false, 0, 3500, 12000, 0, 4000, 1, 1, "1/4.0"},
        Case{"A 3500", Caller::Pellun, 3500, 1, 13, false, 0, 3500, 12000, 0, 3500, 1, 1, "1/3.5"},
        Case{"B 3000", Caller::Pellun, 3000, 1, 13, false, 0, 3500, 12000, 0, 3500, 1, 1, "1/3.5"},
        Case{"B pieces may exceed the quantity", Caller::Pellun, 1000, 3, 13, false, 0, 3500, 12000, 0, 3500, 3, 1, "3/3.5"},
        Case{"B 500 gives seven", Caller::PellunTally, 500, 3, 13, false, 0, 3500, 12000, 0, 3500, 7, 1},
        Case{"C 3000 x 2", Caller::Pellun, 3000, 2, 13, false, 0, 3500, 12000, 0, 6000, 2, 1, "2/6.0"},
        Case{"C 4200", Caller::Pellun, 4200, 1, 13, false, 0, 3500, 12000, 0, 4500, 1, 1, "1/4.5"},
        Case{"C 4050 allowance 100", Caller::Pellun, 4050, 1, 13, false, 100, 3500, 12000, 0, 4000, 1, 1, "1/4.0"},
        Case{"B 3600 allowance 200", Caller::Pellun, 3600, 1, 13, false, 200, 3500, 12000, 0, 3500, 1, 1, "1/3.5"},
        Case{"D 1300 x 20", Caller::Pellun, 1300, 20, 13, false, 0, 3500, 12000, 0, 6500, 5, 4, "5/6.5"},
        Case{"D 1300 x 20 loss first", Caller::Pellun, 1300, 20, 13, true, 0, 3500, 12000, 0, 6500, 5, 4, "5/6.5"},
        Case{"D 2300 x 7", Caller::Pellun, 2300, 7, 13, false, 0, 3500, 12000, 0, 11500, 5, 2, "5/11.5"},
        Case{"D 2300 x 7 loss first", Caller::Pellun, 2300, 7, 13, true, 0, 3500, 12000, 0, 9500, 4, 2, "4/9.5"},
        Case{"D 4150 x 5 allowance 100", Caller::Pellun, 4150, 5, 13, false, 100, 3500, 12000, 0, 8500, 2, 3, "2/8.5"},
        Case{"D 4150 x 5 allowance 100 loss first", Caller::Pellun, 4150, 5, 13, true, 100, 3500, 12000, 0, 4500, 1, 5, "1/4.5"},
        Case{"D 9800 beyond a maximum of 9000", Caller::Pellun, 9800, 4, 13, false, 0, 3500, 9000, 0, 10000, 1, 4, "1/10.0"},
        Case{"8500 x 249750 within the guard", Caller::Pellun, 8500, 249750, 13, false, 0, 3500, 12000, 0, 8500, 1, 249750, "1/8.5"},
        Case{"fixed 5500", Caller::Pellun, 1800, 10, 13, false, 0, 3500, 12000, 5500, 5500, 3, 4, "3/5.5"},
        Case{"fixed 6000", Caller::Pellun, 1800, 10, 13, false, 0, 3500, 12000, 6000, 6000, 3, 4, "3/6.0"},
        Case{"module 2000 x 20", Caller::PellunTally, 2000, 20, 13, false, 0, 3500, 12000, 0, 4000, 2, 10},
        Case{"module 2000 x 7 loss first", Caller::PellunTally, 2000, 7, 13, true, 0, 3500, 12000, 0, 8000, 4, 2},
        Case{"module 1234 x 30", Caller::PellunTally, 1234, 30, 13, false, 0, 3500, 12000, 0, 5000, 4, 8},
        Case{"module 1234 x 30 loss first", Caller::PellunTally, 1234, 30, 13, true, 0, 3500, 12000, 0, 7500, 6, 5},
        Case{"module 3600 allowance 100", Caller::PellunTally, 3600, 5, 13, false, 100, 3500, 12000, 0, 3500, 1, 5},
        Case{"module 12300 allowance 200", Caller::PellunTally, 12300, 2, 13, false, 200, 3500, 12000, 0, 12500, 1, 2},
        Case{"module 12800", Caller::PellunTally, 12800, 3, 13, false, 0, 3500, 12000, 0, 13000, 1, 3},
        Case{"module 13000", Caller::PellunTally, 13000, 4, 13, false, 0, 3500, 12000, 0, 13000, 1, 4},
        Case{"module fixed 7250", Caller::PellunTally, 2400, 10, 13, false, 0, 3500, 12000, 7250, 7250, 3, 4, "3/7.25"}),
    [](const ::testing::TestParamInfo<Case>& i) { return qmv::test::caseName(i.param.name); });

// For 1700 × 22, length first takes 8500, which 5 pieces fill exactly, while loss first takes
// 3500, because 11 bars are 38500 against 42500. In the last case 12000 is the only length within
// the limits and holds one piece of 6100, but 12500 holds two and is chosen, since this caller
// does not keep to the examined lengths.
INSTANTIATE_TEST_SUITE_P(
    WeightEntry, StandardLengthCases,
    ::testing::Values(
        Case{"4000 x 6", Caller::WeightEntry, 4000, 6, 13, false, 0, 3500, 12000, 0, 4000, 1, 6, "1/4.0"},
        Case{"12000 x 2", Caller::WeightEntry, 12000, 2, 13, false, 0, 3500, 12000, 0, 12000, 1, 2, "1/12.0"},
        Case{"1000 x 2 cut back", Caller::WeightEntry, 1000, 2, 13, false, 0, 3500, 12000, 0, 3500, 2, 1, "2/3.5"},
        Case{"5200", Caller::WeightEntry, 5200, 1, 13, false, 0, 3500, 12000, 0, 5500, 1, 1, "1/5.5"},
        Case{"5200 allowance 300", Caller::WeightEntry, 5200, 1, 13, false, 300, 3500, 12000, 0, 5000, 1, 1, "1/5.0"},
        Case{"1700 x 22", Caller::WeightEntry, 1700, 22, 13, false, 0, 3500, 12000, 0, 8500, 5, 5, "5/8.5"},
        Case{"1700 x 22 loss first", Caller::WeightEntry, 1700, 22, 13, true, 0, 3500, 12000, 0, 3500, 2, 11, "2/3.5"},
        Case{"11200 beyond a maximum of 10000", Caller::WeightEntry, 11200, 3, 13, false, 0, 3500, 10000, 0, 11500, 1, 3, "1/11.5"},
        Case{"untried slot wins", Caller::WeightEntry, 6100, 10, 13, false, 0, 12000, 12000, 0, 12500, 2, 5, "2/12.5"}),
    [](const ::testing::TestParamInfo<Case>& i) { return qmv::test::caseName(i.param.name); });
// clang-format on

StandardLengthRules entryRules()
{
    // The limits stay at their defaults, which count as not replaced, and no fixed table is set.
    return rulesFor(Caller::EntryLine);
}

TEST(StandardLength, NothingIsWrittenForNoCutLength)
{
    // Zero and negative cuts are refused with a status of their own, although quantity and
    // diameter are valid.
    for (int32_t cut : {0, -1, -4500}) {
        const StandardLength r = chooseStandardLength(cut, Currency::fromLong(3), 13, entryRules());
        EXPECT_EQ(r.status, StandardLengthStatus::NoCutLength) << cut;
        EXPECT_FALSE(r.chosen());
    }
}

TEST(StandardLength, NothingIsWrittenForADiameterOutsideTheSeventeen)
{
    // Cut and quantity are valid here, so the status can only come from the diameter. Several of
    // the values lie right beside a known size, such as 8, 14, 50 and 52.
    for (int32_t d : {0, 8, 14, 15, 50, 52, -10, 1000}) {
        const StandardLength r = chooseStandardLength(1500, Currency::fromLong(1), d, entryRules());
        EXPECT_EQ(r.status, StandardLengthStatus::UnknownDiameter) << d;
    }
    // 6, 7, 9, 11 and 12 have to be accepted along with the D sizes.
    for (int32_t d : {6, 7, 9, 10, 11, 12, 13, 16, 19, 22, 25, 29, 32, 35, 38, 41, 51})
        EXPECT_TRUE(chooseStandardLength(1500, Currency::fromLong(1), d, entryRules()).chosen()) << d;
}

TEST(StandardLength, SizeGuard)
{
    // 12000 × 178956 = 2147472000 passes; one piece more does not.
    const StandardLength over = chooseStandardLength(12000, Currency::fromLong(178957), 13, entryRules());
    // One piece more makes the product 2147484000, above the largest signed 32-bit number,
    // 2147483647.
    EXPECT_EQ(over.status, StandardLengthStatus::TooLarge);
    EXPECT_EQ(over.message, QStringLiteral("本数、ヶ所　が大きすぎます　\r \rヶ所が　999 の場合、本数は約250本以内　\r \r　　２行に分けて入力して下さい"));
    // The text is spelled out above and also compared with the function, so both have to change
    // together.
    EXPECT_EQ(over.message, sizeGuardMessage());
    // 8600 × 999 × 250 is refused (pellun's example), the absolute value too.
    EXPECT_EQ(chooseStandardLength(8600, Currency::fromLong(249750), 13, entryRules()).status,
              StandardLengthStatus::TooLarge);
    // The entry grid takes the absolute quantity, so a large negative total must not slip under
    // the guard.
    EXPECT_EQ(chooseStandardLength(8600, Currency::fromLong(-249750), 13, entryRules()).status,
              StandardLengthStatus::TooLarge);
    // The fixed table comes first and knows no guard.
    StandardLengthRules fixed = entryRules();
    // The table's 12000 equals the cut, so there is one piece per bar and the bar count is the
    // full quantity.
    fixed.fixedLength = [](int32_t, int32_t) { return 12000; };
    const StandardLength f = chooseStandardLength(12000, Currency::fromLong(178957), 13, fixed);
    EXPECT_TRUE(f.chosen());
    EXPECT_EQ(f.bars, 178957);
    // Without the guard the same line is chosen for.
    StandardLengthRules tally = rulesFor(Caller::Tally);
    // The Tally rules have sizeGuard off. A caller without the guard must therefore be ready for
    // products beyond 32 bits.
    const StandardLength t = chooseStandardLength(12000, Currency::fromLong(178957), 13, tally);
    EXPECT_TRUE(t.chosen());
    EXPECT_EQ(t.bars, 178957);
}

TEST(StandardLength, FixedLengthShorterThanTheCutCountsAsNone)
{
    StandardLengthRules rules = entryRules();
    int calls = 0;
    int32_t seenCut = 0, seenDiameter = 0;
    // Records the arguments, to show that the table is asked once, with the cut first and the
    // diameter second.
    rules.fixedLength = [&](int32_t cut, int32_t d) {
        ++calls;
        seenCut = cut;
        seenDiameter = d;
        return 1000;
    };
    const StandardLength r = chooseStandardLength(1500, Currency::fromLong(10), 13, rules);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seenCut, 1500);
    EXPECT_EQ(seenDiameter, 13);
    // The 1000 from the table cannot hold a cut of 1500, so the choice is computed as if the table
    // had no row, and the result must not claim to come from it.
    ASSERT_TRUE(r.chosen());
    EXPECT_FALSE(r.fromFixedTable);
    // The computed choice: 4.5 m gives 3 pieces with nothing left.
    EXPECT_EQ(r.teijyakuHon(), QStringLiteral("3/4.5"));
    // Three bars give 9 pieces, so the tenth needs a fourth bar.
    EXPECT_EQ(r.bars, 4);

    // No row (-1) and an unopened table (0) also fall through.
    for (int32_t none : {-1, 0}) {
        // none is captured by value, so the stored function does not depend on the loop variable.
        rules.fixedLength = [none](int32_t, int32_t) { return none; };
        EXPECT_FALSE(chooseStandardLength(1500, Currency::fromLong(10), 13, rules).fromFixedTable);
    }
}

TEST(StandardLength, LimitsOffTheGridAreReplacedAndReported)
{
    // Each faulty pair below breaks a different rule: a step of 500, the lower bound, the upper
    // bound, and minimum not above maximum.
    std::array<int32_t, 12> mins{}, maxs{};
    mins.fill(3500);
    maxs.fill(12000);
    mins[0] = 3700;   // D10 off the grid
    mins[1] = 3000;   // D13 below 3500
    maxs[2] = 12500;  // D16 above 12000
    mins[3] = 8000;   // D19 reversed
    maxs[3] = 5000;
    mins[4] = 12000;  // D22 a single length: kept
    const StandardLengthLimits limits = StandardLengthLimits::fromIni(mins, maxs);
    const bool expected[12] = {true, true, true, true, false, false, false, false, false, false, false, false};
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(limits.replaced(i), expected[i]) << i;
        // Both ends are replaced even if just one was wrong, so D16 loses its 12500 and D19 both
        // of its values.
        if (expected[i]) {
            EXPECT_EQ(limits.min(i), 3500);
            EXPECT_EQ(limits.max(i), 12000);
        }
    }
    EXPECT_EQ(limits.min(4), 12000);
    // The message names the values as configured, not the replacements, so the user can find them
    // in the settings. Pairs that were kept, such as D22, do not appear.
    EXPECT_EQ(limits.replacedMessage(),
              QStringLiteral("定尺の最小値・最大値が正しくありません：D10 3700～12000、D13 3000～12000、D16 3500～12500、D19 8000～5000\r"
                             "この太さは 3500～12000 で定尺を計算します。設定を確認して下さい。"));

    StandardLengthRules rules = entryRules();
    rules.limits = limits;
    // D13 computes with 3500, not 3000, and carries the warning.
    const StandardLength d13 = chooseStandardLength(1000, Currency::fromLong(3), 13, rules);
    // 3 × 1000 would fit a 3000 bar exactly and give "3/3.0" if the configured minimum were still
    // used.
    EXPECT_EQ(d13.teijyakuHon(), QStringLiteral("3/3.5"));
    EXPECT_TRUE(d13.limitsReplaced);
    // The warning is the message for all replaced pairs, although limitsReplaced speaks only for
    // the diameter of this line.
    EXPECT_EQ(d13.warning, limits.replacedMessage());
    // A ウルボン size shares D10's replaced pair; D25 is untouched.
    EXPECT_TRUE(chooseStandardLength(1000, Currency::fromLong(3), 9, rules).limitsReplaced);
    // The same rules object gives no warning here, because D25 has a valid pair of its own.
    const StandardLength d25 = chooseStandardLength(1000, Currency::fromLong(3), 25, rules);
    EXPECT_FALSE(d25.limitsReplaced);
    EXPECT_TRUE(d25.warning.isEmpty());

    EXPECT_FALSE(StandardLengthLimits().anyReplaced());
    EXPECT_TRUE(StandardLengthLimits().replacedMessage().isEmpty());
    // dorvan's limits reach 13 m.
    maxs.fill(13000);
    mins.fill(3500);
    // The same values pass with a ceiling of 13000 and are replaced with the default one, so the
    // ceiling must be given wherever 13000 is a valid maximum.
    EXPECT_FALSE(StandardLengthLimits::fromIni(mins, maxs, 13000).anyReplaced());
    EXPECT_TRUE(StandardLengthLimits::fromIni(mins, maxs).replaced(0));
}

TEST(StandardLength, NegativeAllowanceCountsAsNone)
{
    StandardLengthRules rules = entryRules();
    // The result has to match the one without an allowance: 3 × 1200 = 3600, rounded up to 4000.
    rules.allowance = -300;
    const StandardLength r = chooseStandardLength(1200, Currency::fromLong(3), 13, rules);
    EXPECT_EQ(r.teijyakuHon(), QStringLiteral("3/4.0"));
}

TEST(StandardLength, FieldsOfTheResult)
{
    // The result is filled by hand, so only the formatting and the conversion to metres are
    // tested, not the choice.
    StandardLength r;
    r.status = StandardLengthStatus::Chosen;
    // The text shows metres with at least one decimal and more where needed: 6000 becomes 6.0 and
    // 5925 becomes 5.925. raw is the metres times 10000, so one millimetre counts 10.
    const struct {
        int32_t mm;
        int32_t pieces;
        const char* text;
        int64_t raw;
    } cases[] = {
        {6000, 5, "5/6.0", 60000}, {8500, 7, "7/8.5", 85000}, {12000, 1, "1/12.0", 120000},
        {7250, 3, "3/7.25", 72500}, {5925, 2, "2/5.925", 59250}, {3500, 0, "0/3.5", 35000},
    };
    for (const auto& c : cases) {
        r.lengthMm = c.mm;
        r.piecesPerBar = c.pieces;
        EXPECT_EQ(r.teijyakuHon(), QString::fromUtf8(c.text));
        EXPECT_EQ(r.metres(), Currency::fromRaw(c.raw));
    }
}

TEST(StandardLength, KnownLength)
{
    // The bar length is given in metres here and nothing is chosen. 10.0 m holds 4 pieces of 2500,
    // so 9 pieces take 3 bars and 8 take 2. If no piece fits or there is no cut, pieces, bars and
    // length all stay 0.
    const struct {
        int32_t cut;
        double quantity;
        double metres;
        int32_t allowance;
        StandardLengthStatus status;
        int32_t pieces;
        int64_t bars;
        int32_t lengthMm;
    } cases[] = {
        {2500, 9, 10.0, 0, StandardLengthStatus::Chosen, 4, 3, 10000},
        {2500, 8, 10.0, 0, StandardLengthStatus::Chosen, 4, 2, 10000},
        {6000, 7, 6.0, 0, StandardLengthStatus::Chosen, 1, 7, 6000},   // one piece a bar
        {6100, 7, 6.0, 100, StandardLengthStatus::Chosen, 1, 7, 6000}, // the allowance counts
        {7000, 7, 6.0, 0, StandardLengthStatus::NoPieces, 0, 0, 0},    // shorter than the cut
        {1000, 3, 3.5, 0, StandardLengthStatus::Chosen, 3, 1, 3500},   // not cut back
        {0, 3, 3.5, 0, StandardLengthStatus::NoCutLength, 0, 0, 0},
        {1500, 10, 7.25, 0, StandardLengthStatus::Chosen, 4, 3, 7250},
    };
    for (const auto& c : cases) {
        const StandardLength r = standardLengthForKnownLength(c.cut, Currency::fromDouble(c.quantity),
                                                              Currency::fromDouble(c.metres), c.allowance);
        EXPECT_EQ(r.status, c.status) << c.cut << " " << c.metres;
        EXPECT_EQ(r.piecesPerBar, c.pieces) << c.cut << " " << c.metres;
        EXPECT_EQ(r.bars, c.bars) << c.cut << " " << c.metres;
        EXPECT_EQ(r.lengthMm, c.lengthMm) << c.cut << " " << c.metres;
    }
}

} // namespace

// ---------------------------------------------------------------------------
// The entry grid's rules from the session and the settings.

namespace {

class EntryRules : public qmv::test::SharedTest {
protected:
    void SetUp() override
    {
        // A session starts with limits of 0, which would be replaced, so the tests here need valid
        // ones first.
        s.IniTeiMin.fill(3500);
        s.IniTeiMax.fill(12000);
    }
};

TEST_F(EntryRules, SettingsAreReadAsWholeNumbers)
{
    using qmv::Settings::SaveSetting;
    // These two checks must stay ahead of the first SaveSetting, since they expect the values for
    // settings that were never stored.
    EXPECT_EQ(readStandardLengthSettings().PlusNagasa, 0);
    EXPECT_EQ(readStandardLengthSettings().LossYuusen, 0);
    // Fractions are dropped, so 12.5 gives 12, and text that is no number gives 0. 99999 does not
    // fit into 16 bits and also gives 0 rather than a clipped value. A negative length is passed
    // on as it is; chooseStandardLength is what ignores it.
    const struct {
        const char* plus;
        const char* loss;
        int16_t plusValue;
        int16_t lossValue;
    } cases[] = {
        {"100", "1", 100, 1}, {"12.5", "0.5", 12, 0}, {"abc", "x", 0, 0}, {"99999", "2", 0, 2}, {"-50", "1", -50, 1},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(SaveSetting("Dador", "プラス", "長さ", c.plus));
        ASSERT_TRUE(SaveSetting("Dador", "定尺計算", "ロス優先", c.loss));
        const StandardLengthSettings st = readStandardLengthSettings();
        EXPECT_EQ(st.PlusNagasa, c.plusValue) << c.plus;
        EXPECT_EQ(st.LossYuusen, c.lossValue) << c.loss;
    }
}

TEST_F(EntryRules, RulesOfTheEntryGrid)
{
    s.IniTeiMin[1] = 4000;  // D13
    // The braces fill PlusNagasa and then LossYuusen.
    StandardLengthRules r = entryLineRules(s, {100, 1});
    EXPECT_EQ(r.allowance, 100);
    EXPECT_TRUE(r.lossFirst);
    EXPECT_TRUE(r.limitPiecesToQuantity);
    EXPECT_TRUE(r.absoluteQuantity);
    EXPECT_TRUE(r.sizeGuard);
    // No fixed length function is set while the table is not in use, so the choice goes straight
    // to the computation.
    EXPECT_FALSE(r.fixedLength);
    EXPECT_EQ(r.limits.min(1), 4000);
    EXPECT_FALSE(r.limits.anyReplaced());
    // Only the value 1 switches loss first on; a stored 2 is read as 2 but has no effect here.
    EXPECT_FALSE(entryLineRules(s, {0, 2}).lossFirst);

    // Limits never loaded (all 0) are replaced and reported.
    qmv::Session blank;
    EXPECT_TRUE(entryLineRules(blank, {}).limits.anyReplaced());
}

TEST_F(EntryRules, FixedTableWhileSwitchedOn)
{
    s.dbTeijyaku = qmv::test::makeDb("\\QMV\\DATA\\MTTeijyaku.mdb", qmv::schema::teijyakuTables());
    // The row applies to diameter 13 and cuts from 1000 to 2000, so 1500 lies inside and the 2500
    // used at the end lies outside.
    qmv::test::insertRow(*s.dbTeijyaku, "固定定尺テーブル",
                         {{"太さ", 13}, {"材質", 1}, {"開始切り寸", 1000}, {"終了切り寸", 2000}, {"定尺", 6000}});
    // The database is already open at this point, so it is the switch alone that keeps the table
    // out.
    s.TeijyakuTableUmu = 0;
    const StandardLength off = chooseStandardLength(1500, Currency::fromLong(10), 13, entryLineRules(s, {}));
    EXPECT_FALSE(off.fromFixedTable);
    EXPECT_EQ(off.teijyakuHon(), QStringLiteral("3/4.5"));

    s.TeijyakuTableUmu = 1;
    // The rules are built again after the switch has changed, because the earlier ones were made
    // without the table.
    const StandardLength on = chooseStandardLength(1500, Currency::fromLong(10), 13, entryLineRules(s, {}));
    EXPECT_TRUE(on.fromFixedTable);
    EXPECT_EQ(on.teijyakuHon(), QStringLiteral("4/6.0"));
    // 6000 holds 4 pieces of 1500, and 10 pieces then need 3 bars instead of the 4 computed
    // without the table.
    EXPECT_EQ(on.bars, 3);
    EXPECT_EQ(on.metres(), Currency::fromLong(6));
    // A cut outside every row: the computed choice.
    EXPECT_FALSE(chooseStandardLength(2500, Currency::fromLong(10), 13, entryLineRules(s, {})).fromFixedTable);
}

} // namespace
