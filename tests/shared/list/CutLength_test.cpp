/*
 * Checks how cutLength turns a shape's formula list, ten dimensions, a diameter and an elongation
 * into one whole-number length plus messages. A table of cases runs through one parameterised
 * body, and separate tests cover the message texts, rounding to tens and reuse of the evaluator.
 * The caller owns the KeisanSikiM evaluator and passes it into each call; rounding is a second
 * step applied to the returned value.
 */
#include "shared/list/CutLength.h"
#include "support/CaseNames.h"

#include <gtest/gtest.h>

using namespace qmv::shared;
using namespace qmv::shared::list;

namespace {

const QString kTitle = QStringLiteral("計算式エラー");
const QString kTooLarge = QStringLiteral("結果数値の桁数が大きすぎます");

struct Case {
    const char* name;
    std::optional<const char*> formula;  // nullopt: the shape has no row
    std::array<double, 10> dims;
    int32_t diameter;
    int32_t elongation;
    int32_t value;
    const char* message;  // "" when none
};

// gtest prints a failing parameter through this operator; without it the report would show the raw
// bytes of the struct.
std::ostream& operator<<(std::ostream& os, const Case& c) { return os << c.name; }

class CutLengthCases : public ::testing::TestWithParam<Case> {};

TEST_P(CutLengthCases, FromTheShapeFormula)
{
    const Case& c = GetParam();
    KeisanSikiM ev;
    CutLengthInput in;
    // Input left without a formula list gives hasShape false, value 0 and no message, even with an
    // elongation of 7. An empty string still counts as a shape: it is evaluated and ends in a
    // message.
    if (c.formula)
        in.formulaList = QString::fromUtf8(*c.formula);
    in.dimensions = c.dims;
    in.diameter = c.diameter;
    in.elongation = c.elongation;
    const CutLengthResult r = cutLength(ev, in);
    EXPECT_EQ(r.value, c.value);
    EXPECT_EQ(r.hasShape, c.formula.has_value());
    if (*c.message == '\0') {
        EXPECT_TRUE(r.messages.isEmpty());
    } else {
        // ASSERT ends the case here, so messages[0] is not read from an empty list.
        ASSERT_EQ(r.messages.size(), 1);
        EXPECT_EQ(r.messages[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(r.messages[0].title, kTitle);
    }
}

// The seven elements not listed are zero, so D to J evaluate as 0.
const std::array<double, 10> k300_1500_300 = {300, 1500, 300};

// The limit is 10000000: 9999999*1 is kept, while 5000000*2 gives 0 and a message. Elongation is
// added after evaluation, so 300+630+300 with 7 gives 1237, and a failed formula still returns
// 0+7.
INSTANTIATE_TEST_SUITE_P(
    Shapes, CutLengthCases,
    ::testing::Values(
        Case{"sum", "A+B+C", k300_1500_300, 13, 0, 2100, ""},
        Case{"leading equals", "=A+B+C", k300_1500_300, 13, 0, 2100, ""},
        Case{"lower case", "a+b+c", k300_1500_300, 13, 0, 2100, ""},
        Case{"blanks around", "  =a+B+c  ", k300_1500_300, 13, 0, 2100, ""},
        Case{"only the last formula", "A+B:A+B+C", k300_1500_300, 13, 0, 2100, ""},
        Case{"diameter is z", "A+B-2*Z", {1000, 500}, 13, 0, 1474, ""},
        Case{"tenth dimension is j", "A+J", {100, 0, 0, 0, 0, 0, 0, 0, 0, 23}, 10, 0, 123, ""},
        Case{"negative value gives its absolute value", "A-B", {50, 300}, 10, 0, 250, ""},
        Case{"just below the limit", "A*B", {9999999, 1}, 10, 0, 9999999, ""},
        Case{"the limit itself", "A*B", {5000000, 2}, 10, 0, 0, "結果数値の桁数が大きすぎます"},
        Case{"twelve million", "A*B", {3000, 4000}, 10, 0, 0, "結果数値の桁数が大きすぎます"},
        Case{"beyond a whole number", "A*B", {100000, 100000}, 10, 0, 0, "結果数値の桁数が大きすぎます"},
        Case{"evaluation fails", "A\\B", {100, 0}, 10, 0, 0, "計算中にエラーが発生しました。"},
        Case{"refused character", "A+$", {100}, 10, 0, 0, "計算式に不正な文字が含まれます"},
        Case{"empty formula list", "", {100}, 10, 0, 0, "最終計算式を確認してください"},
        Case{"no shape row", std::nullopt, {100}, 10, 7, 0, ""},
        Case{"elongation added", "A+B+C", {300, 630, 300}, 13, 7, 1237, ""},
        Case{"elongation added to a failed formula", "A\\B", {100, 0}, 13, 7, 7, "計算中にエラーが発生しました。"}),
    [](const ::testing::TestParamInfo<Case>& i) { return qmv::test::caseName(i.param.name); });

TEST(CutLength, MessagesOfTheEvaluatorAreItsOwn)
{
    // The empty list shows the evaluator's final-formula message, as the
    // entry forms always did; check the table's texts against it once.
    KeisanSikiM ev;
    const SikiResult s = ev.Keisan_Siki(QString(), 10, {QStringLiteral("a")}, {1});
    ASSERT_EQ(s.messages.size(), 1);
    CutLengthInput in;
    in.formulaList = QString();
    EXPECT_EQ(cutLength(ev, in).messages, s.messages);
    EXPECT_EQ(cutLengthTooLargeMessage(), (SikiMessage{kTooLarge, kTitle}));
}

TEST(CutLength, TensRounding)
{
    // Halves go up: 1235 becomes 1240 but 1234 becomes 1230, and a length below 5 becomes 0.
    const std::pair<int32_t, int32_t> cases[] = {
        {1234, 1230}, {1235, 1240}, {1236, 1240}, {7, 10}, {4, 0}, {5, 10}, {0, 0}, {4995, 5000}, {12000, 12000}};
    for (const auto& [in, out] : cases)
        EXPECT_EQ(roundCutLengthToTens(in), out) << in;
}

TEST(CutLength, RoundingStaysApartFromTheValue)
{
    // The grid takes the unrounded value for a result of 12 or less: the same
    // call gives it, the rounding is the caller's.
    KeisanSikiM ev;
    CutLengthInput in;
    in.formulaList = QStringLiteral("A+B");
    in.dimensions = {1200, 35};
    EXPECT_EQ(cutLength(ev, in).value, 1235);
    EXPECT_EQ(roundCutLengthToTens(cutLength(ev, in).value), 1240);
}

TEST(CutLength, EvaluatorIsReusedAcrossLists)
{
    // One evaluator per form serves every line; an earlier list leaves
    // nothing behind that changes the next line's length.
    KeisanSikiM ev;
    CutLengthInput first;
    first.formulaList = QStringLiteral("c=a*2:A+B+C");
    first.dimensions = {100, 200, 5};
    // 305 is 100+200+5: the dimension C counts, not the 200 assigned by the first formula, which
    // would give 500.
    EXPECT_EQ(cutLength(ev, first).value, 305);
    CutLengthInput second;
    second.formulaList = QStringLiteral("A+C");
    second.dimensions = {100, 0, 0};
    // A value of C surviving from the first list would show here as 105 or 300.
    EXPECT_EQ(cutLength(ev, second).value, 100);
}

} // namespace
