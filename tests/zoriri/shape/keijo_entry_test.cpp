// The shape input's walk without its window: values read and checked, the
// derived dimensions, completion and its cut length.

#include "shared/entry/KeijoEntry.h"

#include <gtest/gtest.h>

namespace qmv::shared::entry {
namespace {

const QList<QPoint> kThree = {{1000, 1900}, {3000, 400}, {5000, 1000}};
// The part before the colon derives C from A and B; the part after it gives the cut length. With
// 100 and 50, C is 150 and the cut length 300.
const QString kDerivesC = QStringLiteral("C=A+B:A+B+C");

struct Walk : ::testing::Test {
    std::array<int32_t, 10> data{};
    // The entry works on data itself, which is why the tests read results there. Members are
    // initialised in declaration order, so data has to stay above it.
    KeijoEntry e{data};
    shared::KeisanSikiM ev;
    KeijoEntry::Settings settings;

    // Brings the entry to its first dimension: line activated, box focused, number taken, then
    // shape found. Passing no lineShape stands for a new line; a lineShape equal to shape keeps
    // the stored cells. A failed ASSERT here leaves only this helper, not the test that called it.
    void open(int32_t shape, const QList<QPoint>& positions, const QString& formula, const SunpoCells& cells = {},
              std::optional<int32_t> lineShape = std::nullopt)
    {
        e.activate(lineShape, cells, 13);
        e.shapeBoxFocused();
        ASSERT_TRUE(e.takeShapeNumber(QString::number(shape)));
        e.shapeFound(positions, formula, true);
    }
    KeijoEntry::Step enter(const QString& text)
    {
        e.noteTyped(text);
        return e.setSunpo(text, settings, ev);
    }
};

TEST_F(Walk, ShapeNumbersOutOfRangeEmptyTheBox)
{
    for (const char* t : {"1000", "-1", "99999"})
        EXPECT_FALSE(e.takeShapeNumber(QString::fromLatin1(t))) << t;
    EXPECT_EQ(e.takeShapeNumber("005"), 5);
    EXPECT_EQ(e.takeShapeNumber(""), 0);
    EXPECT_FALSE(e.KirisunMode);
    EXPECT_EQ(e.takeShapeNumber("1"), 1);
    EXPECT_TRUE(e.KirisunMode);
    // Focusing the box is what ends cut length mode here.
    e.shapeBoxFocused();
    EXPECT_FALSE(e.KirisunMode);
}

TEST_F(Walk, CutLengthModeReadsMetresAndMillimetres)
{
    struct Case {
        const char* text;
        // 12 is read as metres and gives 12000, while 13 is taken as millimetres. 0.4 completes
        // with 0, yet a plain 0 is asked again. The last text is a digit one followed by a letter
        // O, so it is no number.
        std::optional<int32_t> value;  // nullopt: asked again
    } cases[] = {{"3.5", 3500}, {"12", 12000}, {"13", 13}, {"0.5", 500}, {"0.4", 0},
                 {"0", std::nullopt}, {"", std::nullopt}, {"1O", std::nullopt}};
    for (const Case& c : cases) {
        // Shape number 1 switches cut length mode on; opening anew for each text keeps one case
        // from affecting the next.
        open(1, {{100, 100}}, "A");
        const auto s = enter(QString::fromLatin1(c.text));
        if (!c.value) {
            EXPECT_EQ(s.kind, KeijoEntry::Step::Ask) << c.text;
            continue;
        }
        ASSERT_EQ(s.kind, KeijoEntry::Step::Completed) << c.text;
        EXPECT_EQ(s.sunpo[0], *c.value) << c.text;
        EXPECT_EQ(s.kirisun, *c.value) << c.text;
    }
}

TEST_F(Walk, BoundsWithPlusNagasaAndRefusedTextsAreNeverTaken)
{
    settings.plusNagasa = 500;
    open(5, kThree, "A+B+C");
    // Set after open, so that only the refused entries could change it.
    data[0] = 777;  // what the position held before
    EXPECT_EQ(enter("12501").kind, KeijoEntry::Step::Refused);
    EXPECT_EQ(enter("-1").kind, KeijoEntry::Step::Refused);
    EXPECT_EQ(enter("12-3").kind, KeijoEntry::Step::Refused);
    EXPECT_EQ(data[0], 777);
    // A refusal also leaves the position where it was, so the next text is for the same dimension.
    EXPECT_EQ(e.SizePosCnt, 0);
    EXPECT_EQ(enter("12500").kind, KeijoEntry::Step::Next);
    EXPECT_EQ(data[0], 12500);
    EXPECT_EQ(enter("").kind, KeijoEntry::Step::Next);  // empty reads as 0
    EXPECT_EQ(data[1], 0);
}

TEST_F(Walk, CompletionZeroesTheRestAndComputesTheCutLength)
{
    data = {9, 9, 9, 9, 9, 9, 9, 9, 9, 9};
    // The formula names D, but there are only three positions. D counts as 0: 1000 + 2000 + 1995 +
    // 0 = 4995.
    open(5, kThree, "A+B+C+D");
    enter("1000");
    enter("2000");
    const auto s = enter("1995");
    ASSERT_EQ(s.kind, KeijoEntry::Step::Completed);
    EXPECT_EQ(s.sunpo, (std::array<int32_t, 10>{1000, 2000, 1995, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(s.kirisun, 4995);
    EXPECT_EQ(e.SizePosCnt, 0);

    // Rounding to tens takes the same 4995, halfway between 4990 and 5000, upwards.
    settings.tensRounding = true;
    open(5, kThree, "A+B+C");
    enter("1000");
    enter("2000");
    EXPECT_EQ(enter("1995").kirisun, 5000);
}

TEST_F(Walk, ACutLengthBeyondTheLimitLeavesTheLineToTheCaller)
{
    // Each value is accepted by itself; only the sum, 6000 + 6000 + 1 = 12001, is too long. The
    // step still carries that sum for the caller.
    open(5, kThree, "A+B+C");
    enter("6000");
    enter("6000");
    const auto s = enter("1");
    EXPECT_EQ(s.kind, KeijoEntry::Step::TooLong);
    EXPECT_EQ(s.kirisun, 12001);
}

TEST_F(Walk, DerivedDimensionOnANewLineFollowsEveryEntry)
{
    open(7, kThree, kDerivesC);
    auto s = enter("100");
    EXPECT_EQ(data[2], 100);  // c = a + b with b still 0
    EXPECT_TRUE(s.shown.contains(2));
    s = enter("50");
    EXPECT_EQ(data[2], 150);
    // The derived dimension is still a stop of the walk: it has to be entered before the shape
    // completes.
    EXPECT_EQ(e.SizePosCnt, 2);
    s = enter("150");  // confirmed as shown
    ASSERT_EQ(s.kind, KeijoEntry::Step::Completed);
    EXPECT_EQ(s.kirisun, 300);
}

TEST_F(Walk, DerivedDimensionOnAStoredLineWaitsForAChange)
{
    const SunpoCells stored = {100, 50, 150};
    open(7, kThree, kDerivesC, stored, 7);
    EXPECT_EQ(data[2], 150);
    enter("100");  // the value shown: nothing changes
    EXPECT_EQ(data[2], 150);
    // C becomes 100 + 60 = 160.
    enter("60");   // a different value: c follows
    EXPECT_EQ(data[2], 160);
}

// The formula would give 100 + 50 = 150, so 999 surviving completion shows that the last entry is
// not computed over.
TEST_F(Walk, ATypedDerivedValueIsNeverReplaced)
{
    const SunpoCells stored = {100, 50, 150};
    open(7, kThree, kDerivesC, stored, 7);
    enter("100");
    enter("50");
    // The user types a value of their own for c: it stands.
    const auto s = enter("999");
    ASSERT_EQ(s.kind, KeijoEntry::Step::Completed);
    EXPECT_EQ(s.sunpo[2], 999);
}

TEST_F(Walk, BackFromTheFirstPositionLeavesForTheShapeBox)
{
    open(5, kThree, "A+B+C");
    enter("10");
    // True means there was an earlier position to return to; false, at position 0, tells the
    // caller to go to the shape box.
    EXPECT_TRUE(e.back());
    EXPECT_EQ(e.SizePosCnt, 0);
    EXPECT_FALSE(e.back());
}

TEST_F(Walk, KirisuJumpPutsTheValueOnTheFirstDimension)
{
    settings.firstOnly = true;
    open(5, {{10, 10}}, "A");
    const auto s = enter("2500");
    EXPECT_EQ(s.kind, KeijoEntry::Step::Completed);
    EXPECT_EQ(s.sunpo[0], 2500);
}

TEST_F(Walk, ANewShapeNumberClearsTheDimensionsOnlyWhenItDiffers)
{
    const SunpoCells stored = {100, 50, 150};
    open(7, kThree, kDerivesC, stored, 7);
    EXPECT_EQ(data[0], 100);
    // The line was stored with shape 7, so number 8 drops its cells even though they are passed in
    // again.
    open(8, kThree, "A", stored, 7);
    EXPECT_EQ(data[0], 0);
}

TEST_F(Walk, PelluNsElongationIsAddedToTheCutLength)
{
    // Shape 1 reads the 2 as metres: 2000 + 35 = 2035.
    settings.elongation = 35;
    open(1, {{100, 100}}, "A");
    EXPECT_EQ(enter("2").kirisun, 2035);
}

} // namespace
} // namespace qmv::shared::entry

namespace qmv::shared::entry {
namespace {

TEST_F(Walk, PelluNsCutLengthModeFollowsTheShapeBox)
{
    EXPECT_FALSE(e.KirisunMode);
    e.kirisunFollowsBox = true;
    e.shapeBoxFocused(QStringLiteral("1"));
    EXPECT_TRUE(e.KirisunMode);
    // The whole text counts, so 12 does not pass for shape 1 by its first digit.
    e.shapeBoxFocused(QStringLiteral("12"));
    EXPECT_FALSE(e.KirisunMode);
    e.takeShapeNumber(QStringLiteral("1"));
    EXPECT_TRUE(e.KirisunMode);
    e.takeShapeNumber(QStringLiteral("2"));
    EXPECT_FALSE(e.KirisunMode);  // zoriri keeps it on until the box's focus
    // Without the flag, taking number 1 switches the mode on and taking another number does not
    // switch it off.
    e.kirisunFollowsBox = false;
    e.takeShapeNumber(QStringLiteral("1"));
    e.takeShapeNumber(QStringLiteral("2"));
    EXPECT_TRUE(e.KirisunMode);
}

} // namespace
} // namespace qmv::shared::entry
