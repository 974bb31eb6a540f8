/*
 * Pins down the exact strings the tag printing code gives for a processing-list line, together
 * with the yes/no rules that decide which parts of a tag appear. Most tests start from the small
 * line built below, change one field or setting at a time and call a text function again, so the
 * order of statements inside a test matters. Expected texts include their blanks and full-width
 * characters. Only the steel grade tests need a database and session state, which their fixture
 * prepares.
 */
#include "shared/tags/TagTexts.h"

#include "shared/SharedFixture.h"
#include "shared/schema/Schema.h"

#include <gtest/gtest.h>

using namespace qmv;
using namespace qmv::shared::tags;

namespace {

// Shape, diameter, cut length and total pieces are enough for the line to count as printable. The
// rest keeps its defaults, so a test that depends on grid lines, marks or a standard length must
// set them itself.
ListLine line()
{
    ListLine l;
    l.keijoNo = 5;
    l.futosa = 13;
    l.kirisun = 2500;
    l.goukei = 12;
    return l;
}

TEST(TagTexts, NumbersPrintWithTheSignPlaceAndATrailingBlank)
{
    // A number that is not negative has a blank where the minus would stand, and a blank always
    // follows. This explains the double blank in the page label: "P " followed by " 3 " gives "P
    // 3 ".
    EXPECT_EQ(numberText(3), " 3 ");
    EXPECT_EQ(numberText(0), " 0 ");
    EXPECT_EQ(numberText(-1), "-1 ");
    EXPECT_EQ(pageRowLabel(3, 12), "P  3 - 12 ");
}

TEST(TagTexts, FullFloorRuleOverFloorsSwitchesAndModes)
{
    struct Case {
        std::optional<int32_t> kai;
        int16_t toori;
        int16_t mode;
        const char* text;
    };
    // With toori 0 a plain floor gets a suffix, 階 in modes 0 and 1 and Ｆ in mode 2; with toori 1
    // the suffix goes and the bare number keeps its sign place, as in " 0 ". Mode 2 also swaps in
    // words for special floors and prints nothing for some values: 75 is "75 階" in mode 0 but
    // empty in mode 2.
    const Case cases[] = {
        {76, 0, 0, "Ｒ 階"},  {76, 0, 2, "Ｒ Ｆ"},  {76, 1, 0, "Ｒ"},      {76, 1, 2, "Ｒ"},
        {77, 0, 0, "ＰＨ"},   {77, 0, 2, "ＰＨ"},   {77, 1, 0, "ＰＨ"},
        {78, 0, 0, "階なし"}, {78, 0, 2, ""},       {78, 1, 0, "階なし"},  {78, 1, 2, ""},
        {0, 0, 0, "0 階"},    {0, 0, 2, "基礎"},    {0, 1, 0, " 0 "},
        {-3, 0, 0, "-3 階"},  {-3, 0, 2, "Ｂ３Ｆ"}, {-3, 1, 2, "-3 "},
        {-6, 0, 2, ""},       {3, 0, 2, "3Ｆ"},     {70, 0, 1, "70 階"},
        {71, 0, 2, "外構"},   {72, 0, 2, "立駐"},   {73, 0, 2, "ｺﾞﾐ置場"}, {74, 0, 2, "駐輪場"},
        {75, 0, 2, ""},       {75, 0, 0, "75 階"},  {79, 0, 2, ""},        {std::nullopt, 0, 0, ""},
    };
    for (const Case& c : cases) {
        // A missing floor shows as -999 in a failure message, since an empty optional cannot be
        // streamed as a number.
        EXPECT_EQ(floorText(c.kai, FloorRule::Full, c.toori, c.mode), QString::fromUtf8(c.text))
            << c.kai.value_or(-999) << " toori " << c.toori << " mode " << c.mode;
    }
}

TEST(TagTexts, ShortFloorRuleIgnoresTheShippingMode)
{
    // Mode 2 would turn 76 into "Ｒ Ｆ" and 0 into "基礎" under the full rule; here both keep their
    // mode 0 words, and only toori changes the result.
    EXPECT_EQ(floorText(76, FloorRule::Short, 0, 2), "Ｒ 階");
    EXPECT_EQ(floorText(76, FloorRule::Short, 1, 0), "Ｒ");
    EXPECT_EQ(floorText(0, FloorRule::Short, 0, 2), "0 階");
    EXPECT_EQ(floorText(-2, FloorRule::Short, 1, 2), "-2 ");
    EXPECT_EQ(floorText(78, FloorRule::Short, 1, 2), "階なし");
}

TEST(TagTexts, OlderAndReadLineFloorRules)
{
    const struct {
        int32_t kai;
        FloorRule rule;
        int16_t toori, mode;
        const char* text;
    } cases[] = {
        // The older continuous layouts' words, whatever the switches.
        {76, FloorRule::Older, 1, 2, "Ｒ 階"},
        {77, FloorRule::Older, 0, 0, "ペントハウス"},
        {78, FloorRule::Older, 1, 2, "階なし"},
        {3, FloorRule::Older, 1, 2, "3 階"},
        {-1, FloorRule::Older, 0, 2, "-1 階"},
        // A read line: the full rule but for 77 and, in processing-date mode, 75.
        {77, FloorRule::Read, 0, 0, "ＰＨＦ"},
        {77, FloorRule::Read, 1, 2, "ＰＨＦ"},
        {75, FloorRule::Read, 0, 2, "見積外"},
        {75, FloorRule::Read, 0, 0, "75 階"},
        {76, FloorRule::Read, 0, 2, "Ｒ Ｆ"},
        {-3, FloorRule::Read, 0, 2, "Ｂ３Ｆ"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(floorText(c.kai, c.rule, c.toori, c.mode), QString::fromUtf8(c.text))
            << c.kai << " " << int(c.rule) << " " << c.toori << " " << c.mode;
}

TEST(TagTexts, MemberIsTheTextBeforeTheFirstDot)
{
    // Only the part before the first ・ is kept, so "柱・3・C1" loses both floor and mark. A text
    // without a dot comes back whole.
    EXPECT_EQ(memberText("柱・3・C1"), "柱");
    EXPECT_EQ(memberText("大梁"), "大梁");
    EXPECT_EQ(memberText(""), "");
}

TEST(TagTexts, GridLinesByForm)
{
    ListLine l = line();
    l.tori1 = "X1";
    l.tori2 = "Y1";
    // The second grid line opens a range that the third closes, so the standard form leaves it out
    // while 通り3 is empty, even though 通り2 is filled. The plain form has no such tie.
    GridLines g = gridLines(l, GridForm::Standard, 0);
    EXPECT_EQ(g.first, "X1　通");
    EXPECT_EQ(g.second, "");  // tied to 通り3
    EXPECT_EQ(gridLines(l, GridForm::Plain, 0).second, "Y1");
    l.tori3 = "Y2";
    g = gridLines(l, GridForm::Standard, 0);
    EXPECT_EQ(g.second, "Y1 ～");
    EXPECT_EQ(g.third, "Y2　間");
    g = gridLines(l, GridForm::Compact, 0);
    EXPECT_EQ(g.first, "X1通");
    EXPECT_EQ(g.second, "Y1～");
    EXPECT_EQ(g.third, "Y2");
    // With the last argument at 1 the words 通, ～ and 間 disappear, but the full-width blank in
    // front of them stays.
    g = gridLines(l, GridForm::Standard, 1);
    EXPECT_EQ(g.first, "X1　");
    EXPECT_EQ(g.second, "Y1　");
    EXPECT_EQ(g.third, "Y2　");
    g = gridLines(l, GridForm::NarrowFirst, 0);
    EXPECT_EQ(g.first, "X1通");
    EXPECT_EQ(g.second, "Y1 ～");
    EXPECT_EQ(g.third, "Y2　間");
    // The tie works in one direction: an empty second line with a filled third still prints the
    // range sign on its own.
    l.tori2.clear();
    EXPECT_EQ(gridLines(l, GridForm::Standard, 0).second, " ～");
    l.tori2 = "Y1";
    l.tori3.clear();
    EXPECT_EQ(gridLines(l, GridForm::NarrowFirst, 0).second, "");  // tied to 通り3
}

// Gives the grade lookup its two steps: the project row holds a grade number per diameter, and
// SDMei turns that number into a name. D13 leads to 2 and "SD295A", D16 to 3 and "SD345".
class TagGradeTest : public test::SharedTest {
protected:
    void SetUp() override
    {
        s.dbTorvel = test::makeDb(schema::kTorvel, schema::torvelTables());
        test::insertRow(*s.dbTorvel, "工事テーブル", {{"番号", 4}, {"SD13", 2}, {"SD16", 3}});
        // Must equal the 番号 of the row inserted above, or the lookup finds no grades.
        s.CurKojNo = 4;
        s.SDMei[2] = "SD295A";
        s.SDMei[3] = "SD345";
    }
};

TEST_F(TagGradeTest, SteelClassTwoPrintsUAndNoGrade)
{
    ListLine l = line();
    l.futosa = 16;
    EXPECT_EQ(diameterText(l), "Ｄ16");
    EXPECT_EQ(gradeText(s, l), "SD345");
    l.yobi2 = 2;
    EXPECT_EQ(diameterText(l), "Ｕ16");
    EXPECT_EQ(gradeText(s, l), "");
    // Diameter 12 prints Ｕ even without the class mark, so the letter depends on yobi2 and on the
    // size.
    l.yobi2 = std::nullopt;
    l.futosa = 12;
    EXPECT_EQ(diameterText(l), "Ｕ12");
    l.futosa = 13;
    EXPECT_EQ(gradeText(s, l), "SD295A");
    l.futosa = 19;  // Null column
    EXPECT_EQ(gradeText(s, l), "");
}

TEST(TagTexts, FiguresArePrintedWholeAndNullsPrintNothing)
{
    // Widths are minimums: 2500 is padded to six characters, while 123456 grows to seven instead
    // of losing a digit. A zero cut length becomes six blanks, whereas a Null gives an empty text.
    EXPECT_EQ(cutLengthText(2500), " 2,500");
    EXPECT_EQ(cutLengthText(0), "      ");
    EXPECT_EQ(cutLengthText(123456), "123,456");  // whole, never "23,456"
    EXPECT_EQ(cutLengthText(std::nullopt), "");
    EXPECT_EQ(countText(1234567, 7), "1,234,567");
    EXPECT_EQ(countText(std::nullopt, 7), "");
    EXPECT_EQ(standardLengthText(vb::Currency::fromDouble(4.5)), "4.5");
    EXPECT_EQ(standardLengthText(vb::Currency::fromLong(12)), "12.0");
    // Zero prints without a digit before the point, unlike a Null, which prints nothing.
    EXPECT_EQ(standardLengthText(vb::Currency()), ".0");
    EXPECT_EQ(standardLengthText(std::nullopt), "");
    EXPECT_EQ(standardBarsText(0), "      0");
    EXPECT_EQ(piecesPerBarText(4), " 4 ");
    EXPECT_EQ(piecesPerBarText(std::nullopt), "");
}

TEST(TagTexts, StandardBlockFollowsFormatAndTheShortStandardBox)
{
    TagSettings t;
    ListLine l = line();
    l.teijyaku = vb::Currency::fromDouble(3.5);
    EXPECT_TRUE(standardBlockShown(t, l));
    // The box hides standard bars such as 3.5 m but leaves 4 m and a missing length alone. Format
    // "1" hides the block whatever the length.
    t.shortStandardOff = true;
    EXPECT_FALSE(standardBlockShown(t, l));
    l.teijyaku = vb::Currency::fromLong(4);
    EXPECT_TRUE(standardBlockShown(t, l));
    l.teijyaku = std::nullopt;
    EXPECT_TRUE(standardBlockShown(t, l));
    t.efuKeishiki = "1";
    EXPECT_FALSE(standardBlockShown(t, l));
}

TEST(TagTexts, SecondLineByNameSettingAndShippingMode)
{
    TagSettings t;
    t.customerName = "山田建設";
    t.ownCompanyName = "自社";
    ListLine l = line();
    l.yobi7 = "24/05/01";
    EXPECT_EQ(secondLine(t, l, false).value(), "山田建設");
    EXPECT_FALSE(secondLine(t, l, true));
    t.efuInji = kInjiOwn;
    EXPECT_EQ(secondLine(t, l, false).value(), "自社");
    t.efuInji = kInjiNone;
    EXPECT_FALSE(secondLine(t, l, false));
    // Shipping mode 2 overrides both earlier reasons for an empty line: the date in yobi7 prints
    // although the name setting is none and the flag is true.
    t.shukkabiMode = 2;
    EXPECT_EQ(secondLine(t, l, true).value(), "24/05/01");
}

TEST(TagTexts, NullRangeMarkIsNoRangeMark)
{
    TagSettings t;
    t.efuGyo = 1;
    ListLine l = line();
    // The text in yobi6 does not start a range by itself; yobi1 must be 1 and efuGyo must be on as
    // well. When a range does start, its tag loses the page and row label and the header name
    // picture.
    l.yobi6 = "xxxxxxxxxxxxxxxxxxK0102A";
    EXPECT_FALSE(startsRangeTag(t, l, false));
    EXPECT_TRUE(pageRowShown(t, l, false));
    EXPECT_TRUE(headerNamePictureShown(t, l));
    l.yobi1 = 1;
    EXPECT_TRUE(startsRangeTag(t, l, false));
    EXPECT_FALSE(pageRowShown(t, l, false));
    EXPECT_FALSE(headerNamePictureShown(t, l));
    l.yobi1 = 0;
    EXPECT_TRUE(pageRowShown(t, l, false));
    EXPECT_FALSE(pageRowShown(t, l, true));
    t.efuGyo = 0;
    l.yobi1 = 1;
    EXPECT_FALSE(startsRangeTag(t, l, false));
    EXPECT_TRUE(pageRowShown(t, l, false));
}

TEST(TagTexts, SkipRuleOfEachForm)
{
    ListLine l = line();
    // The two forms treat the shape number differently: shape 5 gives a print tag but no shape
    // tag, and shape 0 does give a shape tag. A Null shape gives neither, and a Null diameter
    // stops the print tag.
    EXPECT_TRUE(givesTag(l, TagForm::TagPrint));
    EXPECT_FALSE(givesTag(l, TagForm::ShapeTag));
    l.keijoNo = 0;
    EXPECT_TRUE(givesTag(l, TagForm::ShapeTag));
    l.futosa = std::nullopt;
    EXPECT_FALSE(givesTag(l, TagForm::TagPrint));
    l = line();
    l.keijoNo = std::nullopt;
    EXPECT_FALSE(givesTag(l, TagForm::TagPrint));
    EXPECT_FALSE(givesTag(l, TagForm::ShapeTag));
}

} // namespace
