/*
 * Pins the rules for text typed into the entry boxes above the list, one box at a time. The box
 * functions that take a line write an accepted value and its derived fields into it, and answer a
 * refusal with a kind: emptied, kept, beep, message or refilled. The tests build a fresh line with
 * typedLine, and where a refusal must leave no trace they compare a snapshot taken before the
 * call. The closing test covers the values carried from one confirmed line to the next.
 */
#include "shared/list/BoxChecks.h"

#include "shared/list/ColumnChecks.h"
#include "shared/list/LineDerived.h"

#include <gtest/gtest.h>

using namespace qmv;
using namespace qmv::shared::list;

namespace {

// A line being typed: D13, cut 2000, 10 bars at 1 place.
ListLine typedLine()
{
    // The total agrees with 10 × 1, because piecesPerBarBox works from goukei and not from count
    // and places.
    ListLine l;
    l.futosa = 13;
    l.yobi2 = 1;
    l.kirisun = 2000;
    l.honsu = 10;
    l.kasho = 1;
    l.goukei = 10;
    l.assetu = 0;
    return l;
}

// Every column of a line, to see that a refusal changed nothing.
QVariantList snapshot(const ListLine& l)
{
    QVariantList out;
    for (const QString& c : lineColumns())
        out << lineValue(l, c);
    return out;
}

TEST(BoxChecks, WholeNumbersOfABox)
{
    // Empty text counts as 0, while a fraction, an exponent or a lone sign gives no value. Twenty
    // nines come back as 1,000,000,000, so the range tests of a caller can still refuse them as
    // too large.
    struct Case {
        const char* text;
        std::optional<int64_t> value;
    } cases[] = {
        {"", 0},         {"  12 ", 12},    {"1,200", 1200},     {"０５", 5},  {"-3", -3},
        {"10.5", std::nullopt}, {"1e3", std::nullopt}, {"D10", std::nullopt}, {"-", std::nullopt},
        {"99999999999999999999", 1'000'000'000},  // far beyond every limit, without overflow
    };
    for (const Case& c : cases)
        EXPECT_EQ(boxWhole(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(BoxChecks, MemberRangeFollowsTheMode)
{
    // 4294967297 is 2^32 + 1 and would turn into 1 if narrowed to 32 bits before the range test.
    // The upper limit is 10, or 300 when the flag is set.
    struct Case {
        const char* text;
        bool dates;
        std::optional<int32_t> value;
    } cases[] = {
        {"", false, 0},    {"10", false, 10},   {"11", false, std::nullopt}, {"300", true, 300},
        {"301", true, std::nullopt}, {"4294967297", false, std::nullopt}, {"4294967297", true, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(memberBoxValue(QString::fromUtf8(c.text), c.dates), c.value) << c.text << c.dates;
}

TEST(BoxChecks, FloorsAndTheirKeyLabels)
{
    // Digits at the start are enough, so 12F is 12, and text without digits is 0, but an empty box
    // has no value. The accepted range runs from -5 to 78.
    struct Case {
        const char* text;
        std::optional<int32_t> value;
    } cases[] = {
        {"-", 0},   {"78", 78},  {"-5", -5}, {"12F", 12}, {"x", 0},
        {"", std::nullopt}, {"79", std::nullopt}, {"-6", std::nullopt}, {"123456789012345", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(floorBoxValue(QString::fromUtf8(c.text)), c.value) << c.text;
    EXPECT_EQ(floorKeyLabel(kFloorRoof), QStringLiteral("Ｒ 階"));
    EXPECT_EQ(floorKeyLabel(kFloorPenthouse), QStringLiteral("Ｐ 階"));
    EXPECT_EQ(floorKeyLabel(kFloorNone), QString());
}

TEST(BoxChecks, NumberBoxesPickOneToEighty)
{
    // The pick refuses 0 and empty text alike, and numberBoxText shows both as an empty box; a
    // leading zero is dropped from what is shown.
    EXPECT_EQ(masterPick("1"), 1);
    EXPECT_EQ(masterPick("80"), 80);
    for (const char* t : {"", "0", "81", "1234567890"})
        EXPECT_EQ(masterPick(QString::fromUtf8(t)), std::nullopt) << t;
    EXPECT_EQ(numberBoxText("0"), QString());
    EXPECT_EQ(numberBoxText("05"), QStringLiteral("5"));
    EXPECT_EQ(numberBoxText(""), QString());
}

TEST(BoxChecks, ByteLimitsCountCp932AndCutToTheLongestStart)
{
    // Five kanji at two bytes each fill the 10 bytes of a name, and one more letter makes 11.
    // Cutting keeps whole characters: at a limit of 5, two full-width letters take 4 bytes and
    // half of the third is not kept.
    EXPECT_TRUE(fitsBytes(QStringLiteral("柱柱柱柱柱"), kNameBytes));
    EXPECT_FALSE(fitsBytes(QStringLiteral("柱柱柱柱柱A"), kNameBytes));
    EXPECT_EQ(fitToBytes(QStringLiteral("柱柱柱柱柱A"), kNameBytes), QStringLiteral("柱柱柱柱柱"));
    EXPECT_EQ(fitToBytes(QStringLiteral("ABCDEF"), 5), QStringLiteral("ABCDE"));
    // A full-width mark of three letters is cut to what fits, so Enter takes it.
    EXPECT_EQ(fitToBytes(QStringLiteral("ＡＢＣ"), 5), QStringLiteral("ＡＢ"));
    EXPECT_EQ(fitToBytes(QStringLiteral("AｱB"), 3), QStringLiteral("AｱB"));  // half-width kana is one byte
}

TEST(BoxChecks, ApostropheInTheFirstFiveCharactersBlanksTheMark)
{
    // The fifth character is the last one tested, so an apostrophe in sixth place survives. The
    // blanked mark is a single space, not empty text.
    EXPECT_EQ(confirmedMark(QStringLiteral("C'1")), QStringLiteral(" "));
    EXPECT_EQ(confirmedMark(QStringLiteral("ABCD'")), QStringLiteral(" "));
    EXPECT_EQ(confirmedMark(QStringLiteral("ABCDE'")), QStringLiteral("ABCDE'"));
    EXPECT_EQ(confirmedMark(QStringLiteral("   ")), QStringLiteral("   "));
}

TEST(BoxChecks, DiameterAndPartnerDiameter)
{
    // The two diameter boxes differ: 6 is taken for the bar itself but refused for its partner.
    EXPECT_EQ(diameterBoxValue("13"), 13);
    EXPECT_EQ(diameterBoxValue("6"), 6);
    for (const char* t : {"8", "", "10.5", "D10", "0"})
        EXPECT_EQ(diameterBoxValue(QString::fromUtf8(t)), std::nullopt) << t;

    for (const char* t : {"10", "13", "16", "22", "51"}) {
        const PartnerDiameter p = partnerDiameterBox(QString::fromUtf8(t));
        EXPECT_TRUE(p.accepted) << t;
        EXPECT_EQ(p.value, QString::fromUtf8(t).toInt()) << t;
    }
    for (const char* t : {"6", "7", "9", "11", "12", "5", "0", "D1", "1."})
        EXPECT_FALSE(partnerDiameterBox(QString::fromUtf8(t)).accepted) << t;
    // An empty partner box is accepted yet carries no value, so a caller must look at accepted
    // before it reads a missing value as a refusal.
    const PartnerDiameter none = partnerDiameterBox("");
    EXPECT_TRUE(none.accepted);
    EXPECT_EQ(none.value, std::nullopt);

    // Class 2 survives a change to 16 but falls back to 1 at 19.
    ListLine l = typedLine();
    l.yobi2 = 2;
    applyDiameter(l, 16);
    EXPECT_EQ(l.yobi2, 2);  // a U16 line stays U16
    applyDiameter(l, 19);
    EXPECT_EQ(l.futosa, 19);
    EXPECT_EQ(l.yobi2, 1);
}

TEST(BoxChecks, CutLength)
{
    // Numbers up to 12 are metres and become millimetres, so 12 stores 12000 while 13 stays 13.
    // Against a formula length of 3000 on D13, a shortfall of 130 is taken and 131 empties the
    // box. The allowance lifts the upper limit: 12005 passes with 5, while 12001 is refused
    // without one. The stored column is not read for refused rows.
    struct Case {
        const char* text;
        int64_t formula;
        int32_t plus;
        BoxRefusal refusal;
        int32_t stored;
    } cases[] = {
        {"5", 0, 0, BoxRefusal::None, 5000},        {"12", 0, 0, BoxRefusal::None, 12000},
        {"13", 0, 0, BoxRefusal::None, 13},         {"2870", 3000, 0, BoxRefusal::None, 2870},
        {"2869", 3000, 0, BoxRefusal::Emptied, 0},  {"0", 0, 0, BoxRefusal::Emptied, 0},
        {"", 0, 0, BoxRefusal::Emptied, 0},         {"12001", 0, 0, BoxRefusal::Kept, 0},
        {"12005", 0, 5, BoxRefusal::None, 12005},   {"1.5", 0, 0, BoxRefusal::Emptied, 0},
    };
    for (const Case& c : cases) {
        ListLine l = typedLine();
        const QVariantList before = snapshot(l);
        const BoxCheck r = cutLengthBox(l, QString::fromUtf8(c.text), c.formula, c.plus);
        EXPECT_EQ(r.refusal, c.refusal) << c.text;
        if (r.accepted()) {
            EXPECT_EQ(l.kirisun, c.stored) << c.text;
        } else {
            EXPECT_EQ(snapshot(l), before) << c.text;
        }
    }
}

TEST(BoxChecks, CountAndPlaces)
{
    // An accepted count also rewrites the total, here 1200 × 3 = 3600.
    ListLine l = typedLine();
    l.kasho = 3;
    ASSERT_TRUE(countBox(l, "1200").accepted());
    EXPECT_EQ(l.honsu, 1200);
    EXPECT_EQ(l.goukei, 3600);

    // The kind of refusal depends on the fault: zero or nothing empties the box, a value that is
    // no whole number beeps, and one over the limit is kept for correction. A comma passes only
    // where it groups thousands, so 1,200 is taken and 1,5 is not.
    struct Case {
        const char* text;
        BoxRefusal refusal;
    } counts[] = {{"0", BoxRefusal::Emptied}, {"", BoxRefusal::Emptied}, {"1.5", BoxRefusal::Beep},
                  {"2.5", BoxRefusal::Beep}, {"1,5", BoxRefusal::Beep}, {"1,200", BoxRefusal::None},
                  {"9999", BoxRefusal::None}, {"10000", BoxRefusal::Kept}, {"99999", BoxRefusal::Kept}},
      places[] = {{"0", BoxRefusal::Emptied}, {"999", BoxRefusal::None}, {"1000", BoxRefusal::Kept},
                  {"abc", BoxRefusal::Beep}, {"1,5", BoxRefusal::Beep}, {"2.5", BoxRefusal::Beep}};
    for (const Case& c : counts) {
        ListLine m = typedLine();
        const QVariantList before = snapshot(m);
        EXPECT_EQ(countBox(m, QString::fromUtf8(c.text)).refusal, c.refusal) << c.text;
        if (c.refusal != BoxRefusal::None) {
            EXPECT_EQ(snapshot(m), before) << c.text;
        }
    }
    for (const Case& c : places) {
        ListLine m = typedLine();
        const QVariantList before = snapshot(m);
        EXPECT_EQ(placesBox(m, QString::fromUtf8(c.text), false).refusal, c.refusal) << c.text;
        if (c.refusal != BoxRefusal::None) {
            EXPECT_EQ(snapshot(m), before) << c.text;
        }
    }
}

TEST(BoxChecks, PlacesRefuseAProductBeyond32BitsWithTheMessageOfTheState)
{
    // 250 typed in metres is 250 mm here; 9999 × 999 × 250 = 2,497,250,250.
    ListLine l = typedLine();
    l.kirisun = 250;
    l.honsu = 9999;
    const QVariantList before = snapshot(l);
    // The flag changes only the wording of the refusal; the product test gives the same result
    // either way.
    BoxCheck r = placesBox(l, "999", false);
    EXPECT_EQ(r.refusal, BoxRefusal::Message);
    EXPECT_EQ(r.message, kProductMessageShort);
    r = placesBox(l, "999", true);
    EXPECT_EQ(r.message, kProductMessage);
    EXPECT_EQ(snapshot(l), before);

    // A cut typed in metres counts in millimetres.
    ListLine m = typedLine();
    // 12000 × 9999 × 17 is 2,039,796,000 and fits, while 18 places give 2,159,784,000. Were the
    // cut counted as the typed 12, both would pass.
    ASSERT_TRUE(cutLengthBox(m, "12", 0, 0).accepted());
    m.honsu = 9999;
    EXPECT_EQ(placesBox(m, "18", false).refusal, BoxRefusal::Message);  // 12000 × 9999 × 18 > 2^31 - 1
    EXPECT_TRUE(placesBox(m, "17", false).accepted());
    EXPECT_EQ(m.goukei, 9999 * 17);
}

TEST(BoxChecks, PiecesPerBar)
{
    // A 6 m bar gives 6000 / 2000 = 3 pieces, and 10 pieces need 10 / 3 rounded up, 4 bars.
    ListLine l = typedLine();
    ASSERT_TRUE(piecesPerBarBox(l, "6", 0).accepted());
    EXPECT_EQ(l.honTei, 3);
    EXPECT_EQ(l.souKei, 4);
    EXPECT_EQ(l.teijyakuHon, QStringLiteral("3/6.0"));
    // The line's own text is taken unchanged.
    ASSERT_TRUE(piecesPerBarBox(l, "3/6.0", 0).accepted());
    EXPECT_EQ(l.teijyakuHon, QStringLiteral("3/6.0"));

    // Six pieces of 1000 would fit, but only 3 are wanted, so the pieces are capped at the total
    // and one bar is enough.
    ListLine few = typedLine();
    few.kirisun = 1000;
    few.goukei = 3;
    ASSERT_TRUE(piecesPerBarBox(few, "6", 0).accepted());
    EXPECT_EQ(few.honTei, 3);
    EXPECT_EQ(few.souKei, 1);

    // The allowance is added to the bar before dividing: 6001 exceeds 6000 but fits 6005 once.
    ListLine longCut = typedLine();
    longCut.kirisun = 6001;
    EXPECT_EQ(piecesPerBarBox(longCut, "6", 0).refusal, BoxRefusal::Emptied);
    ASSERT_TRUE(piecesPerBarBox(longCut, "6", 5).accepted());
    EXPECT_EQ(longCut.honTei, 1);

    // Blank text is answered differently from a wrong length: the box is refilled rather than
    // emptied.
    struct Case {
        const char* text;
        BoxRefusal refusal;
    } refused[] = {{"", BoxRefusal::Refilled}, {"  ", BoxRefusal::Refilled}, {"6.2", BoxRefusal::Emptied},
                   {"13", BoxRefusal::Emptied},  {"0", BoxRefusal::Emptied},    {"-6", BoxRefusal::Emptied},
                   {"3/", BoxRefusal::Emptied},  {"x", BoxRefusal::Emptied}};
    for (const Case& c : refused) {
        ListLine m = typedLine();
        const QVariantList before = snapshot(m);
        EXPECT_EQ(piecesPerBarBox(m, QString::fromUtf8(c.text), 0).refusal, c.refusal) << c.text;
        EXPECT_EQ(snapshot(m), before) << c.text;
    }
    // No total (left open by the count boxes' rules): refused, not divided by.
    ListLine none = typedLine();
    none.goukei = 0;
    EXPECT_EQ(piecesPerBarBox(none, "6", 0).refusal, BoxRefusal::Emptied);
}

TEST(BoxChecks, WeldsAndTheEndOfALine)
{
    struct Case {
        const char* text;
        bool accepted;
        int32_t stored;
    } cases[] = {{"", true, 0}, {"2", true, 2}, {"999", true, 999}, {"1000", false, 0},
                 {"-1", false, 0}, {"1.5", false, 0}, {"a", false, 0}};
    // The line starts with 7 welds, so a refusal shows as 7 still standing and an empty box as a
    // real 0 written over it.
    for (const Case& c : cases) {
        ListLine l = typedLine();
        l.assetu = 7;
        EXPECT_EQ(weldsBox(l, QString::fromUtf8(c.text)).accepted(), c.accepted) << c.text;
        EXPECT_EQ(l.assetu, c.accepted ? c.stored : 7) << c.text;
    }
    EXPECT_TRUE(lineEndsAtPiecesPerBar(10));
    EXPECT_TRUE(lineEndsAtPiecesPerBar(16));
    EXPECT_FALSE(lineEndsAtPiecesPerBar(19));
}

TEST(BoxChecks, RememberedValuesCarryOverFromTheLastConfirmedLine)
{
    // A new object has nothing to compare with and reports no difference. rememberedValueChanged
    // also writes: the first call with 2500 against 2000 returns true and takes over 2500, so
    // asking again returns false. Anything that needs the old value must read it before that call.
    RememberedValues r;
    ListLine l = typedLine();
    EXPECT_FALSE(r.differs(l));
    EXPECT_FALSE(rememberedValueChanged(r.kirisun, l.kirisun));  // nothing confirmed yet
    r.remember(l);
    EXPECT_FALSE(r.differs(l));
    ListLine next = typedLine();
    next.kirisun = 2500;
    EXPECT_TRUE(r.differs(next));
    EXPECT_TRUE(rememberedValueChanged(r.kirisun, next.kirisun));
    EXPECT_EQ(r.kirisun, 2500);
    EXPECT_FALSE(rememberedValueChanged(r.kirisun, next.kirisun));
    EXPECT_FALSE(r.differs(next));
}

} // namespace
