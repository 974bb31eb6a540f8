/*
 * Checks how a weight table turns typed text into amounts, shows them rounded with a difference
 * column, total row and loss rate, and lays typed corrections over the figures it was given. The
 * figures come in through setFigures or setWeights, enter puts a correction over one cell, and
 * revert goes back to what was set. Note that text takes column then row, while enter takes row
 * then column.
 */
#include "shared/tally/WeightTable.h"

#include <gtest/gtest.h>

using namespace qmv::shared::tally;
using qmv::vb::Currency;

TEST(TransferWeightTable, TypedWeightsAreNumbersOrNothing)
{
    // An empty value means the text is refused. The unit passes only after a number and a space,
    // so "1,234 ㎏" gives 1234 but "12㎏" gives nothing.
    struct Case {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"1234", 1234},       {"1,234", 1234},       {"1,234 ㎏", 1234}, {"1234.6", 1234.6}, {"-5", -5},
        {"+7", 7},            {" 12 ", 12},          {".5", 0.5},        {"", std::nullopt}, {"㎏", std::nullopt},
        {"abc", std::nullopt}, {"1,,2", std::nullopt}, {",12", std::nullopt}, {"1.2.3", std::nullopt},
        {"12㎏", std::nullopt}, {"99999999999999999", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto v = WeightTable::parseWeight(QString::fromUtf8(c.text));
        // ASSERT rather than EXPECT: a mismatch ends the test here, before an empty optional could
        // be dereferenced below.
        ASSERT_EQ(v.has_value(), c.value.has_value());
        if (c.value) {
            EXPECT_EQ(*v, Currency::fromDouble(*c.value));
        }
    }
}

TEST(TransferWeightTable, CellsFollowTheCorrectionsAndRevertDropsThem)
{
    TallyResult sums;
    sums.Syu_TeiJyuuryoKei[1] = Currency::fromDouble(100.5);
    sums.Syu_ToriJyuuryoKei[1] = Currency::fromDouble(80.4);
    WeightTable t;
    t.setFigures(sums, true);
    EXPECT_EQ(t.text(0, 1), QStringLiteral("D13"));
    // Halves round up: 100.5 shows as 101, where rounding half to even would give 100.
    EXPECT_EQ(t.text(1, 1), QStringLiteral("101 ㎏"));
    EXPECT_EQ(t.text(2, 1), QStringLiteral("80 ㎏"));
    // Taken from the rounded cells, 101 - 80 = 21; the raw weights differ by 20.1, which would
    // show as 20.
    EXPECT_EQ(t.text(3, 1), QStringLiteral("21 ㎏"));
    EXPECT_EQ(t.text(1, 12), QStringLiteral("101 ㎏"));
    // The rounded difference over the second column's rounded total: 21 / 80 = 26.25 %. Raw
    // weights would give 20.1 / 80.4 = 25.00 %.
    EXPECT_EQ(t.text(1, 13), QStringLiteral("26.25 ％"));
    EXPECT_EQ(t.text(2, 13), QString());
    EXPECT_FALSE(t.corrected());

    EXPECT_FALSE(t.enter(1, 3, QStringLiteral("5")));    // the difference is no input
    EXPECT_FALSE(t.enter(12, 1, QStringLiteral("5")));   // nor the totals
    EXPECT_FALSE(t.enter(1, 1, QStringLiteral("x")));
    ASSERT_TRUE(t.enter(1, 2, QStringLiteral("1,234.5 ㎏")));
    EXPECT_EQ(t.text(2, 1), QStringLiteral("1,235 ㎏"));
    EXPECT_EQ(t.text(3, 1), QStringLiteral("-1,134 ㎏"));
    EXPECT_EQ(t.text(2, 12), QStringLiteral("1,235 ㎏"));
    const WeightCorrections c = t.corrections();
    EXPECT_FALSE(c.Syu_TeiJyuuryoKei[1].has_value());
    // The correction keeps the typed 1234.5 although the cell shows 1,235.
    EXPECT_EQ(*c.Syu_ToriJyuuryoKei[1], Currency::fromDouble(1234.5));
    // One total 0: the loss rate is 0.
    ASSERT_TRUE(t.enter(1, 1, QStringLiteral("0")));
    EXPECT_EQ(t.text(1, 13), QStringLiteral("0.00 ％"));
    t.revert();
    EXPECT_EQ(t.text(2, 1), QStringLiteral("80 ㎏"));
    EXPECT_FALSE(t.corrected());
    // Without the register row the labels stay empty.
    t.setFigures(sums, false);
    EXPECT_EQ(t.text(0, 1), QString());
    EXPECT_EQ(t.text(0, 12), QString());
}

TEST(TransferWeightTable, LabelsAloneUntilWeightsAreSet)
{
    WeightTable t;
    t.labelsOnly();
    for (int row : {0, 11, WeightTable::kTotalRow, WeightTable::kLossRow}) {
        EXPECT_EQ(t.text(0, row), WeightTable::rowLabel(row)) << row;
        for (int col = 1; col < WeightTable::kCols; ++col)
            EXPECT_EQ(t.text(col, row), QString()) << row << " " << col;
    }
    Arr<Currency, 12> standard{}, installed{};
    standard[2] = Currency::fromDouble(10.5);
    installed[2] = Currency::fromLong(10);
    t.setWeights(standard, installed, true);
    EXPECT_EQ(t.text(1, 2), QStringLiteral("11 ㎏"));
    EXPECT_EQ(t.text(3, 2), QStringLiteral("1 ㎏"));
    EXPECT_EQ(t.text(1, 0), QStringLiteral("0 ㎏"));
    // Again from rounded weights: (11 - 10) / 10, not 0.5 / 10.
    EXPECT_EQ(t.text(1, WeightTable::kLossRow), QStringLiteral("10.00 ％"));
    ASSERT_TRUE(t.enter(2, 1, QStringLiteral("20")));
    t.revert();  // back to the weights set
    EXPECT_EQ(t.text(1, 2), QStringLiteral("11 ㎏"));
}
