/*
 * Checks how a standard bar length, the pieces per bar and the number of bars are chosen for a cut
 * length and quantity. A table row is first written into the settings and, when it names one, the
 * fixed-length table. A rule set is then built from the session, and the choice made with it is
 * compared with the row. One test body serves two tables, for the tally's rules and for pellun's,
 * which differ in whether the pieces are limited to the quantity. The count for a length already
 * given takes no rule set and is checked in a plain loop.
 */
#include "shared/tally/TeijyakuChoice.h"

#include "TallyFixture.h"
#include "platform/core/IniFile.h"
#include "platform/core/SettingsStore.h"
#include "shared/Session.h"
#include "shared/schema/Schema.h"

#include <gtest/gtest.h>

using namespace qmv;
using namespace qmv::shared::tally;
using vb::Currency;

namespace {

// The tables below fill this by position, so the order of the members is part of them. A new
// member belongs at the end with a default; put in the middle it would shift the values of the
// existing rows.
struct Case {
    const char* name;
    int32_t cut;
    int64_t quantity;
    int32_t size = 13;
    bool lossFirst = false;
    int32_t allowance = 0;
    const char* minLen = "3500";   // ZAVUV.INI of D13 (and D10 for U6..U12)
    const char* maxLen = "12000";
    int32_t fixed = 0;             // a fixed-table row for the size; 0 none
    // expected
    bool chosen = true;
    int64_t bars = 0;
    int32_t pieces = 0;
    int32_t lengthMm = 0;
    // pellun's rule set: the pieces per bar as the bar gives them.
    bool pellun = false;
};

// GoogleTest prints a failing parameter through this operator; without it the message would show
// the bytes of the struct.
std::ostream& operator<<(std::ostream& os, const Case& c) { return os << c.name; }

class Choice : public test::TallyTest, public ::testing::WithParamInterface<Case> {};

TEST_P(Choice, Teijyaku_Keisan)
{
    const Case& c = GetParam();
    const QString ini = QString::fromLatin1(schema::kZavuvIni);
    // The limits are written for D13 whatever size the row asks for. The sizeWithoutLimits row
    // depends on that: it asks for 14 and expects no choice.
    ASSERT_TRUE(Ini::WritePrivateProfileString("zev", "D13最小値", c.minLen, ini));
    ASSERT_TRUE(Ini::WritePrivateProfileString("zev", "D13最大値", c.maxLen, ini));
    ASSERT_TRUE(Settings::SaveSetting("Dador", "プラス", "長さ", QString::number(c.allowance)));
    ASSERT_TRUE(Settings::SaveSetting("Dador", "定尺計算", "ロス優先", c.lossFirst ? "1" : "0"));
    Session s;
    // The table and the flag that announces it are set together, so a row without a fixed length
    // runs on the session's defaults.
    if (c.fixed > 0) {
        s.dbTeijyaku = test::makeDb("\\QMV\\DATA\\MTTeijyaku.mdb", schema::teijyakuTables());
        test::insertRow(*s.dbTeijyaku, "固定定尺テーブル",
                        {{"太さ", c.size}, {"材質", 1}, {"開始切り寸", c.cut}, {"終了切り寸", 0}, {"定尺", c.fixed}});
        s.TeijyakuTableUmu = 1;
    }
    const auto rules = c.pellun ? pellunRules(s) : tallyRules(s);
    // A later change of the settings does not reach this run's rules.
    Settings::SaveSetting("Dador", "プラス", "長さ", "2000");
    const TeiChoice r = Teijyaku_Keisan(c.cut, Currency::fromLong(c.quantity), c.size, rules);
    EXPECT_EQ(r.chosen, c.chosen);
    EXPECT_EQ(r.Tei_Honsu, c.bars);
    EXPECT_EQ(r.Tei_Torisu, c.pieces);
    EXPECT_EQ(r.lengthMm, c.lengthMm);
    // Currency keeps four decimals and the length is in metres, so one millimetre is 10 raw units:
    // 11500 mm is 11.5 m, raw 115000.
    EXPECT_EQ(r.Tei_Nagasa, Currency::fromRaw(int64_t{c.lengthMm} * 10));
    s.dbTeijyaku.reset();
}

// 11500 holds exactly five pieces of 2300, so length first takes it. For seven pieces two such
// bars are 23000 against 16100 needed, 6900 over, while two of 9500 are 2900 over, which is why
// loss first differs. For ten pieces both 11500 bars are full and loss first takes them too. The
// product in hugeProductIsComputed, 4799600000, does not fit in 32 bits.
INSTANTIATE_TEST_SUITE_P(
    Cases, Choice,
    ::testing::Values(
        // The worked example: 2300 mm × 7 of D13.
        Case{"lengthFirst2300x7", 2300, 7, 13, false, 0, "3500", "12000", 0, true, 2, 5, 11500},
        Case{"lossFirst2300x7", 2300, 7, 13, true, 0, "3500", "12000", 0, true, 2, 4, 9500},
        Case{"lossFirst2300x10", 2300, 10, 13, true, 0, "3500", "12000", 0, true, 2, 5, 11500},
        Case{"longCutOwnLength", 12300, 2, 13, false, 0, "3500", "12000", 0, true, 2, 1, 12500},
        Case{"longCutAllowance300", 12300, 2, 13, false, 300, "3500", "12000", 0, true, 2, 1, 12000},
        Case{"standardCut", 6000, 3, 13, false, 0, "3500", "12000", 0, true, 3, 1, 6000},
        Case{"oneMinimumBar", 1000, 3, 13, false, 0, "3500", "12000", 0, true, 1, 3, 3500},
        Case{"oneBar", 1200, 5, 13, false, 0, "3500", "12000", 0, true, 1, 5, 6000},
        Case{"piecesLimitedToQuantity", 1200, 1, 13, false, 0, "3500", "12000", 0, true, 1, 1, 3500},
        Case{"leastOffcut", 7100, 3, 13, false, 0, "3500", "12000", 0, true, 3, 1, 7500},
        Case{"leastLoss", 7100, 3, 13, true, 0, "3500", "12000", 0, true, 3, 1, 7500},
        Case{"allowanceFits", 4100, 9, 13, false, 100, "3500", "12000", 0, true, 9, 1, 4000},
        Case{"zeroQuantity", 1100, 0, 13, false, 0, "3500", "12000", 0, true, 1, 0, 3500},
        Case{"zeroQuantityStandardCut", 4000, 0, 13, false, 0, "3500", "12000", 0, true, 0, 0, 4000},
        // Step 6.6 among the lengths tried: 7000 × 3 under 12000/12000.
        Case{"examinedOnly", 7000, 3, 13, false, 0, "12000", "12000", 0, true, 3, 1, 12000},
        Case{"limitsOffGridReplaced", 2300, 7, 13, false, 0, "3600", "12000", 0, true, 2, 5, 11500},
        Case{"limitsReversedReplaced", 2300, 7, 13, false, 0, "9000", "4000", 0, true, 2, 5, 11500},
        Case{"narrowLimits", 2300, 7, 13, false, 0, "3500", "8000", 0, true, 3, 3, 7000},
        Case{"fixedTable", 2300, 7, 13, false, 0, "3500", "12000", 8000, true, 3, 3, 8000},
        Case{"fixedShorterThanCut", 9300, 2, 13, false, 0, "3500", "12000", 9000, true, 2, 1, 9500},
        Case{"hugeProductIsComputed", 11999, 400000, 13, false, 0, "3500", "12000", 0, true, 400000, 1, 12000},
        Case{"zeroCut", 0, 3, 13, false, 0, "3500", "12000", 0, false, 0, 0, 0},
        Case{"sizeWithoutLimits", 1000, 3, 14, false, 0, "3500", "12000", 0, false, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// pellun's prints choose with the bar's own pieces per bar.
Case pellunCase(const char* name, int32_t cut, int64_t quantity, bool lossFirst, int32_t allowance, int32_t fixed,
                int32_t lengthMm, int64_t bars, int32_t pieces)
{
    // The arguments end in length, bars, pieces, but Case wants bars, pieces, length, so they are
    // reordered here.
    return Case{name, cut, quantity, 13, lossFirst, allowance, "3500", "12000", fixed, true, bars, pieces, lengthMm, true};
}

// For 2000 × 7, four bars of 4000 and two of 8000 both come to 16000; loss first settles the tie
// on the longer bar, length first stops at 4000. A fixed 7250 gives two pieces of 2450 although an
// allowance of 100 would make room for three.
INSTANTIATE_TEST_SUITE_P(
    Pellun, Choice,
    ::testing::Values(
        pellunCase("pieceIsAStandardLength", 4000, 10, false, 0, 0, 4000, 10, 1),
        pellunCase("wholeGroupOnOneMinimumBar", 1000, 3, false, 0, 0, 3500, 1, 3),
        // The bar's pieces, not the quantity's: 7 from 3.5 m for 3 wanted.
        pellunCase("piecesNotLimitedToQuantity", 500, 3, false, 0, 0, 3500, 1, 7),
        pellunCase("wholeGroupOnOneBar", 1200, 3, false, 0, 0, 4000, 1, 3),
        pellunCase("lengthFirstFirstFit", 2000, 20, false, 0, 0, 4000, 10, 2),
        pellunCase("lengthFirstSevenOf2000", 2000, 7, false, 0, 0, 4000, 4, 2),
        pellunCase("lossFirstTieGoesLonger", 2000, 7, true, 0, 0, 8000, 2, 4),
        pellunCase("lengthFirstLeastOffcut", 1234, 30, false, 0, 0, 5000, 8, 4),
        pellunCase("lossFirstLeastLoss", 1234, 30, true, 0, 0, 7500, 5, 6),
        pellunCase("allowanceMakesItFit", 3600, 5, false, 100, 0, 3500, 5, 1),
        pellunCase("longerThanMaximumWithAllowance", 12300, 2, false, 200, 0, 12500, 2, 1),
        pellunCase("longerThanMaximum", 12800, 3, false, 0, 0, 13000, 3, 1),
        pellunCase("standardPieceAboveMaximum", 13000, 4, false, 0, 0, 13000, 4, 1),
        pellunCase("fixedTable", 2400, 10, false, 0, 7250, 7250, 4, 3),
        pellunCase("fixedTableCountsWithoutAllowance", 2450, 10, false, 100, 7250, 7250, 5, 2)),
    [](const auto& info) { return std::string(info.param.name); });

struct KnownCase {
    const char* name;
    int32_t cut;
    int64_t quantity;
    std::optional<double> metres;
    int32_t allowance;
    bool chosen;
    int64_t bars;
    int32_t pieces;
};

// A refused length must leave both counts at zero. Seven pieces of 2300 from 7.0 m go three to a
// bar, so the third bar is partly used and still counts.
TEST(TeijyakuHonsu, KnownLength)
{
    const KnownCase cases[] = {
        {"threeAPiece", 2300, 7, 7.0, 0, true, 3, 3},
        {"onePieceEach", 4000, 5, 4.0, 0, true, 5, 1},
        {"shorterThanCut", 4500, 2, 4.0, 0, false, 0, 0},
        {"allowanceHelps", 4100, 2, 4.0, 100, true, 2, 1},
        {"nullLength", 2300, 7, std::nullopt, 0, false, 0, 0},
        {"zeroCut", 0, 7, 7.0, 0, false, 0, 0},
    };
    for (const auto& c : cases) {
        // A null length has to arrive as an empty optional, not as a length of 0.
        const auto m = c.metres ? std::optional<Currency>(Currency::fromDouble(*c.metres)) : std::nullopt;
        const TeiChoice r = Teijyaku_Honsu_Keisan(c.cut, Currency::fromLong(c.quantity), m, c.allowance);
        EXPECT_EQ(r.chosen, c.chosen) << c.name;
        EXPECT_EQ(r.Tei_Honsu, c.bars) << c.name;
        EXPECT_EQ(r.Tei_Torisu, c.pieces) << c.name;
    }
}

} // namespace
