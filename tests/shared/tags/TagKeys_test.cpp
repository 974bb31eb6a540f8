/*
 * Checks that tag settings kept in the "zev" section of an INI file read back as they were
 * written, and that a missing or unknown value falls back to a fixed choice. Raw text goes in
 * through put(), typed values through the write functions, and both are read with the same read
 * functions. The band colour test adds project rows from a database, which take part in the choice
 * of colour.
 */
#include "shared/tags/TagKeys.h"
#include "shared/tags/TagLookups.h"

#include "platform/core/IniFile.h"
#include "shared/SharedFixture.h"
#include "shared/schema/Schema.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace qmv;
using namespace qmv::shared::tags;

namespace {

using TagKeysTest = test::RootTest;

// A failed ASSERT here returns from put() alone; the calling test is marked as failed but still
// runs on.
void put(const QString& key, const QString& value)
{
    ASSERT_TRUE(Ini::WritePrivateProfileString("zev", key, value, schema::kZavuvIni));
}

TEST_F(TagKeysTest, MissingKeysReadAsTheirDefaults)
{
    EXPECT_EQ(readInji(), kInjiCustomer);
    EXPECT_EQ(readContinuousColumns(), ContinuousColumns::One);
    EXPECT_EQ(readPrintStyle(), PrintStyle::Standard);
    EXPECT_EQ(readA4Sheet(), A4Sheet::WithMargin);
    EXPECT_EQ(readThreeTier(), ThreeTier::A5);
    EXPECT_EQ(readKeishiki(), " ");
    EXPECT_EQ(readKeijouNoSize(), " ");
    EXPECT_FALSE(readShortStandardOff());
    EXPECT_FALSE(readBandColorRight());
    // Rows follow the numeric order of FreePaper, columns are T then K. K's default is T's plus 6,
    // as in 5 and 11.
    const int32_t defaults[5][2] = {{1, 7}, {2, 8}, {5, 11}, {3, 9}, {4, 10}};
    for (int p = 0; p < 5; ++p) {
        EXPECT_EQ(readFreeLayoutNo(FreePaper(p), FreeKind::T), defaults[p][0]);
        EXPECT_EQ(readFreeLayoutNo(FreePaper(p), FreeKind::K), defaults[p][1]);
    }
    EXPECT_FALSE(QFile::exists(env.native(schema::kZavuvIni)));  // reading writes nothing back
}

TEST_F(TagKeysTest, UnknownValuesReadAsTheFirstChoice)
{
    put("エフ連続紙型", "３列");
    put("エフA410紙型", "xx");
    put("エフ３段用紙", "B6");  // half-width: not "Ｂ６"
    EXPECT_EQ(readContinuousColumns(), ContinuousColumns::One);
    EXPECT_EQ(readA4Sheet(), A4Sheet::WithMargin);
    EXPECT_EQ(readThreeTier(), ThreeTier::A5);
    // WithMargin is also what the unknown "xx" reads as, so it is the other three that show the
    // written value reaching the file.
    for (A4Sheet s : {A4Sheet::WithMargin, A4Sheet::NoMargin, A4Sheet::Twelve, A4Sheet::Landscape9}) {
        ASSERT_TRUE(writeA4Sheet(s));
        EXPECT_EQ(readA4Sheet(), s);
    }
    ASSERT_TRUE(writeThreeTier(ThreeTier::B6));
    EXPECT_EQ(readThreeTier(), ThreeTier::B6);
}

TEST_F(TagKeysTest, NameLineCycleStepsThroughTheThreeValues)
{
    EXPECT_EQ(nextInji(kInjiCustomer), kInjiOwn);
    EXPECT_EQ(nextInji(kInjiOwn), kInjiNone);
    EXPECT_EQ(nextInji(kInjiNone), kInjiCustomer);
    EXPECT_EQ(nextInji("なにか"), kInjiCustomer);
    // The blanks around the stored text are dropped before it is compared.
    put("エフ印字", "  自社名を表示 ");
    EXPECT_EQ(readInji(), kInjiOwn);
}

TEST_F(TagKeysTest, LayoutNumberKeysReadTheirLeadingNumber)
{
    put("エフＡ５Ｔ", "12a");
    put("エフＡ５Ｋ", "abc");
    EXPECT_EQ(readFreeLayoutNo(FreePaper::A5, FreeKind::T), 12);
    EXPECT_EQ(readFreeLayoutNo(FreePaper::A5, FreeKind::K), 8);  // no number: the default
    ASSERT_TRUE(writeFreeLayoutNo(FreePaper::A4Ten, FreeKind::K, 33));
    EXPECT_EQ(Ini::GetPrivateProfileString("zev", "エフＡ４１０Ｋ", "", schema::kZavuvIni), "33");
    // A half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Text after the number is
    // ignored.
    EXPECT_EQ(leadingNumber("2.5"), 2);
    EXPECT_EQ(leadingNumber("3.5x"), 4);
    EXPECT_EQ(leadingNumber(""), 0);
}

TEST_F(TagKeysTest, ShortStandardSwitchAndColours)
{
    put("エフ定尺印字有無", "1");
    EXPECT_TRUE(readShortStandardOff());
    ASSERT_TRUE(writeShortStandardOff(false));
    EXPECT_FALSE(readShortStandardOff());
    ASSERT_TRUE(writeBandColorLeft(255));
    EXPECT_EQ(readBandColorLeft().value(), 255);
    // Text without a number reads as no colour, the same as a missing key.
    put("エフの色右", "red");
    EXPECT_FALSE(readBandColorRight());
}

TEST(TagKeyFonts, ShapeNumberTypeface)
{
    EXPECT_EQ(keijouNoFont("1"), "ＭＳ 明朝");
    EXPECT_EQ(keijouNoFont("2"), "EPSON 行書体Ｍ");
    EXPECT_EQ(keijouNoFont("3"), "ＭＳ ゴシック");
    EXPECT_EQ(keijouNoFont(" "), "ＭＳ ゴシック");
}

class TagLookupTest : public test::SharedTest {};

TEST_F(TagLookupTest, BandColoursProjectThenLastChosenThenWhite)
{
    s.dbTorvel = test::makeDb(schema::kTorvel, schema::torvelTables());
    // Project 1 has a right colour and no left one, project 2 has neither, so the two sides can be
    // seen to fall back separately.
    test::insertRow(*s.dbTorvel, "工事テーブル", {{"番号", 1}, {"Efu色右", 255}});
    test::insertRow(*s.dbTorvel, "工事テーブル", {{"番号", 2}});
    s.CurKojNo = 1;
    EXPECT_EQ(bandColors(s).right, 255);
    EXPECT_EQ(bandColors(s).left, 0xFFFFFF);
    ASSERT_TRUE(writeBandColorLeft(0x00FF00));
    ASSERT_TRUE(writeBandColorRight(0x0000FF));
    EXPECT_EQ(bandColors(s).right, 255);     // the project's own first
    EXPECT_EQ(bandColors(s).left, 0x00FF00);  // then the last chosen
    s.CurKojNo = 2;
    EXPECT_EQ(bandColors(s).right, 0x0000FF);
}

} // namespace
