// The material table's arithmetic: the add-on step by step, typed counts and
// welds with their refusals, the weight row and totals, the revert, the grid
// texts; exact at the halves.

#include "shared/tally/MaterialEdit.h"

#include "shared/tally/Tally.h"

#include <gtest/gtest.h>

using namespace qmv;
using namespace qmv::shared::tally;
using vb::Currency;

namespace {

// Goes through text so that a figure such as 19.6 enters as an exact decimal and never passes
// through a double.
Currency kg(const char* text) { return Currency::fromVariant(QString::fromLatin1(text)); }

// A policy whose bars weigh what the test says, so the figures are plain.
MaterialPolicy flatWeights(Currency w)
{
    MaterialPolicy p;
    // The weight is captured by value and both arguments are ignored, so size and length have no
    // influence on the figures.
    p.barWeight = [w](int, int) { return w; };
    return p;
}

TEST(MaterialEdit, AddOnRoundsEachCountByTheRuleExactlyAtTheHalves)
{
    struct Case {
        const char* percent;
        int64_t before, after;
        bool tally = false;  // the tally programs' arithmetic
    };
    // The step is the percentage of the count plus 0.5, with the fraction dropped: 10 % of 5 gives
    // 0.5 + 0.5 = 1, so 6, while 4 gives 0.9 and stays. For lowered counts the two rules part: 16
    // at -10 % is -1.6 + 0.5 = -1.1, which becomes -2 in the main program (14) and -1 in the tally
    // programs (15).
    const Case cases[] = {
        {"10", 5, 6},    {"10", 4, 4},   {"", 9, 9},  {"abc", 9, 9},
        {"2.5", 20, 21}, {"0.1", 5000, 5005}, {"12.5", 4, 5}, {" +50x", 3, 5}, {"33.3333", 3, 4},
        // A lowered count rounds half up: -1.6 → -2, -0.7 → -1, -5 stays
        // -5, and -100 % leaves nothing.
        {"-10", 16, 14}, {"-10", 7, 6}, {"-10", 50, 45}, {"-10", 5, 5}, {"-100", 50, 0}, {"-100", 1, 0},
        {"-50", 7, 4},
        // The tally programs drop the fraction towards zero.
        {"10", 5, 6, true}, {"-10", 16, 15, true}, {"-10", 7, 7, true}, {"-10", 20, 19, true},
        {"-10", 10, 10, true}, {"-100", 50, 1, true},
    };
    for (const Case& c : cases) {
        TallyResult r;
        r.Syu_TeiHonsu[2][4] = c.before;
        MaterialPolicy p = flatWeights(kg("1"));
        p.tallyArithmetic = c.tally;
        MaterialEdit e(r, p);
        // Text without a leading number counts as 0 %, and what follows a number is ignored, so "
        // +50x" is 50 %.
        e.addPercent(2, leadingNumber(QString::fromLatin1(c.percent)));
        EXPECT_EQ(e.result().Syu_TeiHonsu[2][4], c.after) << c.percent << " on " << c.before << " tally " << c.tally;
    }
}

TEST(MaterialEdit, AddOnRaisesWeightsWeldsCutsAndFittedAndSumsTotalsAnew)
{
    TallyResult r;
    r.Syu_TeiHonsu[0][0] = 10;
    r.Syu_TeiHonsu[0][17] = 3;
    // A starting value that the add-on must not scale: the new weight is worked out afresh from
    // the raised count, 11 × 1.96.
    r.Syu_TeiJyuuryo[0][0] = kg("19.6");      // exact, not yet whole
    r.Syu_ToriJyuuryoKei[0] = kg("105");
    r.Syu_ToriJyuuryoKei[1] = kg("7.4");
    r.Syu_TeiJyuuryoKei[1] = kg("50");
    r.Syu_Assetu[0] = 15;
    r.Syu_Setudan[0] = 25;
    r.Syu_ToriJyuuryo[0][0] = kg("99");
    MaterialEdit e(r, flatWeights(kg("1.96")));
    e.addPercent(0, kg("10"));
    const TallyResult& x = e.result();
    EXPECT_EQ(x.Syu_TeiHonsu[0][0], 11);
    EXPECT_EQ(x.Syu_TeiJyuuryo[0][0], kg("22"));       // 21.56 → 22
    EXPECT_EQ(x.Syu_TeiHonsu[0][17], 3);
    // The count stays 3, as 0.3 + 0.5 drops to 0, but the cell had no weight before and gets one
    // all the same.
    EXPECT_EQ(x.Syu_TeiJyuuryo[0][17], kg("6"));       // 5.88 → 6
    EXPECT_EQ(x.Syu_TeiJyuuryoKei[0], kg("28"));
    EXPECT_EQ(x.Syu_ToriJyuuryoKei[0], kg("116"));     // 105 + Fix(10.5 + 0.5)
    EXPECT_EQ(x.Syu_Assetu[0], 17);                    // 15 + Fix(1.5 + 0.5)
    EXPECT_EQ(x.Syu_Setudan[0], 28);
    // The totals take in all diameters, so the 50 kg of diameter 1 counts although the add-on went
    // to diameter 0.
    EXPECT_EQ(x.Syu_TeiJyuuryoSou, kg("78"));          // 28 + 50
    EXPECT_EQ(x.Syu_ToriJyuuryoSou, kg("123"));        // 116 + 7
    EXPECT_EQ(x.Syu_ToriJyuuryo[0][0], kg("99"));      // the fitted cells stay

    // An empty percentage keeps the counts but makes the cells whole kilograms.
    TallyResult y;
    y.Syu_TeiHonsu[3][2] = 10;
    y.Syu_TeiJyuuryo[3][2] = kg("19.6");
    MaterialEdit f(y, flatWeights(kg("1.96")));
    // An empty text gives 0 %, but the call still has an effect: 19.6 kg becomes 20, and the total
    // is summed from that.
    f.addPercent(3, leadingNumber(QString()));
    EXPECT_EQ(f.result().Syu_TeiHonsu[3][2], 10);
    EXPECT_EQ(f.result().Syu_TeiJyuuryo[3][2], kg("20"));
    EXPECT_EQ(f.result().Syu_TeiJyuuryoSou, kg("20"));
}

TEST(MaterialEdit, ALoweringRateRoundsWeldsCutsAndFittedWeightHalfUp)
{
    struct Case {
        const char* percent;
        int64_t welds, cuts;
        const char* fitted;      // before
        int64_t weldsAfter, cutsAfter;
        const char* fittedAfter;
    } cases[] = {
        {"-100", 10, 3, "290", 0, 0, "0"},
        {"-100", 10, 3, "0.8", 0, 0, "0"},        // 0.8 + (-1) would weigh less than nothing
        {"-100", 10, 3, "290.4", 0, 0, "0"},
        {"-10", 10, 3, "290", 9, 3, "261"},       // -1 + 0.5, -0.3 + 0.5, -29 + 0.5
        {"-50", 7, 3, "0.8", 4, 2, "0.8"},        // -3.5 + 0.5 = -3; -1.5 + 0.5 = -1; -0.4 + 0.5 → 0
        {"10", 15, 25, "105", 17, 28, "116"},
    };
    // At -100 % nothing may remain. For 290.4 the rounded step is -290 and would leave 0.4, yet
    // the expected weight is 0. At -50 % the 0.8 stays, because its step rounds to 0.
    for (const Case& c : cases) {
        TallyResult r;
        r.Syu_Assetu[4] = c.welds;
        r.Syu_Setudan[4] = c.cuts;
        r.Syu_ToriJyuuryoKei[4] = kg(c.fitted);
        MaterialEdit e(r, flatWeights(kg("1")));
        e.addPercent(4, leadingNumber(QString::fromLatin1(c.percent)));
        const TallyResult& x = e.result();
        EXPECT_EQ(x.Syu_Assetu[4], c.weldsAfter) << c.percent << " " << c.fitted;
        EXPECT_EQ(x.Syu_Setudan[4], c.cutsAfter) << c.percent << " " << c.fitted;
        EXPECT_EQ(x.Syu_ToriJyuuryoKei[4], kg(c.fittedAfter)) << c.percent << " " << c.fitted;
    }
}

TEST(MaterialEdit, TypedCountsAndWeldsAndTheirRefusals)
{
    // Diameter 5 starts with 40 kg, so the total after an entry shows whether the other diameters
    // are still included: 20 + 40 = 60.
    TallyResult r;
    r.Syu_TeiJyuuryoKei[5] = kg("40");
    r.Syu_TeiJyuuryoSou = kg("40");
    r.Syu_Assetu[0] = 4;
    MaterialEdit e(r, flatWeights(kg("1.96")));
    const MaterialRows rows = e.rows();
    // Ten bars of 1.96 kg at 3.5 m: the cell keeps 19.6, the row counts 20.
    ASSERT_TRUE(e.enterCell(1, 1, QStringLiteral("0010")));
    EXPECT_EQ(e.result().Syu_TeiHonsu[0][0], 10);
    EXPECT_EQ(e.result().Syu_TeiJyuuryo[0][0], kg("19.6"));
    EXPECT_EQ(e.result().Syu_TeiJyuuryoKei[0], kg("20"));
    EXPECT_EQ(e.result().Syu_TeiJyuuryoSou, kg("60"));
    EXPECT_EQ(e.cellText(rows.weight(), 1), QStringLiteral("20"));
    // A weld changes the welds alone.
    ASSERT_TRUE(e.enterCell(rows.welds(), 1, QStringLiteral("7")));
    EXPECT_EQ(e.result().Syu_Assetu[0], 7);
    EXPECT_EQ(e.result().Syu_TeiJyuuryoSou, kg("60"));
    // An emptied cell counts 0.
    ASSERT_TRUE(e.enterCell(1, 1, QString()));
    EXPECT_EQ(e.result().Syu_TeiHonsu[0][0], 0);
    EXPECT_EQ(e.result().Syu_TeiJyuuryoSou, kg("40"));

    // A copy of the state, to show that a refused entry changes neither counts nor welds.
    const TallyResult before = e.result();
    struct Refused {
        int row, column;
        const char* text;
    };
    // Refused are the head row, the calculated weight row, the cuts, the label column and a column
    // past the last diameter. As text, only plain ASCII digits up to the 32-bit limit pass, so
    // full-width digits fail too.
    const Refused refused[] = {{0, 1, "5"},  {rows.weight(), 1, "5"}, {rows.cuts(), 1, "5"}, {3, 0, "5"},
                               {3, 2, "1.5"}, {3, 2, "-3"},           {3, 2, "１２"},         {3, 2, "2147483648"},
                               {3, 2, "12a"}, {3, 13, "5"}};
    for (const Refused& x : refused)
        EXPECT_FALSE(e.enterCell(x.row, x.column, QString::fromUtf8(x.text))) << x.row << "," << x.column << " " << x.text;
    EXPECT_EQ(e.result().Syu_TeiHonsu, before.Syu_TeiHonsu);
    EXPECT_EQ(e.result().Syu_Assetu, before.Syu_Assetu);
    // The largest signed 32-bit number still goes in; one more is refused above.
    EXPECT_TRUE(e.enterCell(3, 2, QStringLiteral("2147483647")));
}

TEST(MaterialEdit, RevertRestoresTheResultAsHandedIn)
{
    TallyResult r;
    r.provenance.kind = TallyKind::Shape;
    r.Syu_TeiHonsu[1][3] = 8;
    r.Syu_Setudan[1] = 6;
    // Deliberately not the sum of the cells: a revert that summed anew instead of restoring the
    // stored result would lose 123.4.
    r.Syu_TeiJyuuryoSou = kg("123.4");
    MaterialEdit e(r);
    e.addPercent(1, kg("50"));
    // Row 4, column 2 is the cell [1][3] that the add-on has just raised, so both kinds of edit
    // hit the same count.
    e.enterCell(4, 2, QStringLiteral("99"));
    // Stops the test if the edits had no effect, as the checks after the revert would then prove
    // nothing.
    ASSERT_NE(e.result().Syu_TeiHonsu[1][3], 8);
    e.revert();
    EXPECT_EQ(e.result().Syu_TeiHonsu, r.Syu_TeiHonsu);
    EXPECT_EQ(e.result().Syu_Setudan[1], 6);
    EXPECT_EQ(e.result().Syu_TeiJyuuryoSou, kg("123.4"));
    EXPECT_EQ(e.result().provenance.kind, TallyKind::Shape);
}

TEST(MaterialEdit, GridTextsAndHeads)
{
    TallyResult r;
    r.Syu_SDMei[0] = QStringLiteral("SD295A");
    r.Syu_TeiHonsu[0][17] = 1234;
    r.Syu_Assetu[11] = 3;
    r.Syu_TeiJyuuryoKei[11] = kg("12345.5");
    r.Syu_Setudan[11] = 1500;
    MaterialEdit e(r);
    const MaterialRows rows = e.rows();
    // One head row, 18 lengths from 3.5 to 12.0 m, then welds, weight and cuts.
    EXPECT_EQ(rows.count(), 22);
    struct Cell {
        int row, column;
        const char* text;
    };
    // Weight and cuts are shown with a thousands separator, counts without: 1234 but 1,500. Zero
    // shows as "0", and a position outside the grid gives empty text instead of failing.
    const Cell cells[] = {{0, 0, "鋼材"},     {1, 0, "3.5"},      {18, 0, "12.0"},  {19, 0, "圧 接"},
                          {20, 0, "重 量"},   {21, 0, "切 断"},   {0, 1, "SD295A"}, {18, 1, "1234"},
                          {1, 1, "0"},        {19, 12, "3"},      {20, 12, "12,346"}, {21, 12, "1,500"},
                          {20, 1, "0"},       {21, 1, "0"},       {22, 1, ""},      {1, 13, ""}};
    for (const Cell& c : cells)
        EXPECT_EQ(e.cellText(c.row, c.column), QString::fromUtf8(c.text)) << c.row << "," << c.column;
    EXPECT_EQ(MaterialEdit::heading(0), QStringLiteral("m/D"));
    EXPECT_EQ(MaterialEdit::heading(12), QStringLiteral("D51"));
}

} // namespace

// The tally programs' arithmetic beside the main program's, on one tally.
TEST(MaterialEditTally, AddOnLeavesWeldsAndCutsAndRaisesTheInstalledWeightWhole)
{
    TallyResult r;
    r.Syu_TeiHonsu[0][0] = 10;
    // Index 18 is the nineteenth length and takes part only because the policy below sets lengths
    // to 19.
    r.Syu_TeiHonsu[0][18] = 5;
    r.Syu_ToriJyuuryoKei[0] = kg("105.5");
    r.Syu_TeiJyuuryoKei[1] = kg("50.4");
    r.Syu_ToriJyuuryoKei[1] = kg("7.4");
    r.Syu_Assetu[0] = 15;
    r.Syu_Setudan[0] = 25;
    // Both rules give the same counts; what differs is that the tally rule leaves welds and cuts
    // alone, rounds the installed weight as a whole and does not round the totals. Its 84.4 is 22
    // + 12 + 50.4.
    struct Case {
        bool tally;
        int64_t welds, cuts, thirteen;
        const char* installed;     // diameter 0's installed weight after 10 %
        const char* teiTotal, *toriTotal;
    } cases[] = {
        // 105.5 + Fix(10.55 + 0.5) = 116.5; 11 and 6 bars weigh 22 and 12
        // kilograms; totals of whole kilograms.
        {false, 17, 28, 6, "116.5", "84", "124"},
        // Fix(105.5 + 10.55 + 0.5) = 116; the totals summed as they stand.
        {true, 15, 25, 6, "116", "84.4", "123.4"},
    };
    for (const Case& c : cases) {
        MaterialPolicy p = flatWeights(kg("1.96"));
        p.lengths = 19;
        p.tallyArithmetic = c.tally;
        MaterialEdit e(r, p);
        e.addPercent(0, kg("10"));
        const TallyResult& x = e.result();
        EXPECT_EQ(x.Syu_Assetu[0], c.welds) << c.tally;
        EXPECT_EQ(x.Syu_Setudan[0], c.cuts) << c.tally;
        EXPECT_EQ(x.Syu_TeiHonsu[0][18], c.thirteen) << c.tally;
        EXPECT_EQ(x.Syu_ToriJyuuryoKei[0], kg(c.installed)) << c.tally;
        EXPECT_EQ(x.Syu_TeiJyuuryoSou, kg(c.teiTotal)) << c.tally;
        EXPECT_EQ(x.Syu_ToriJyuuryoSou, kg(c.toriTotal)) << c.tally;
    }
}

TEST(MaterialEditTally, TypedCountWeighsWholeKilograms)
{
    for (const bool tally : {false, true}) {
        MaterialPolicy p = flatWeights(kg("1.96"));
        p.tallyArithmetic = tally;
        MaterialEdit e(TallyResult{}, p);
        // Two rows past the first length and column 4 make the cell [3][2]. Going through
        // firstLength keeps the test independent of the row number.
        ASSERT_TRUE(e.enterCell(e.rows().firstLength() + 2, 4, QStringLiteral("7")));
        // 7 × 1.96 = 13.72. The tally rule rounds the cell itself, the main rule only the sum of
        // the row, so both end at 14 there.
        EXPECT_EQ(e.result().Syu_TeiJyuuryo[3][2], tally ? kg("14") : kg("13.72")) << tally;
        EXPECT_EQ(e.result().Syu_TeiJyuuryoKei[3], kg("14")) << tally;
    }
}

TEST(MaterialEditTally, RowsInTheTallyOrderWithTheExtraRowsTyped)
{
    // With the tally order the weight comes straight after the lengths and before the welds. One
    // more length moves all the rows below it down by one, and -1 marks a row that does not exist.
    struct Case {
        bool extras;
        int lengths;
        int weight, welds, couplers, plates, cuts, count;
    } cases[] = {
        {true, 18, 19, 20, 21, 22, 23, 24},
        {true, 19, 20, 21, 22, 23, 24, 25},
        {false, 18, 19, 20, -1, -1, -1, 21},
    };
    for (const Case& c : cases) {
        MaterialPolicy p = flatWeights(kg("1"));
        p.lengths = c.lengths;
        p.tallyRows = true;
        p.extraRows = c.extras;
        TallyResult r;
        r.Syu_Nejisu[2] = 4;
        r.Syu_NejisuSou = 4;
        MaterialEdit e(r, p);
        const MaterialRows rs = e.rows();
        EXPECT_EQ(rs.weight(), c.weight);
        EXPECT_EQ(rs.welds(), c.welds);
        EXPECT_EQ(rs.couplers(), c.couplers);
        EXPECT_EQ(rs.plates(), c.plates);
        EXPECT_EQ(rs.cuts(), c.cuts);
        EXPECT_EQ(rs.count(), c.count);
        EXPECT_EQ(e.cellText(rs.weight(), 0), QStringLiteral("重 量"));
        EXPECT_EQ(e.cellText(rs.welds(), 0), QStringLiteral("圧 接"));
        EXPECT_FALSE(e.accepts(rs.weight(), 3, QStringLiteral("1")));
        // Without the extra rows their numbers are -1, so there is nothing to type into.
        if (!c.extras)
            continue;
        EXPECT_EQ(e.cellText(rs.couplers(), 0), QStringLiteral("ｶﾌﾟﾗ"));
        EXPECT_EQ(e.cellText(rs.plates(), 0), QStringLiteral("Ｄ Ｂ"));
        EXPECT_EQ(e.cellText(rs.cuts(), 0), QStringLiteral("切 断"));
        ASSERT_TRUE(e.enterCell(rs.couplers(), 3, QStringLiteral("7")));
        ASSERT_TRUE(e.enterCell(rs.cuts(), 1, QStringLiteral("2")));
        EXPECT_FALSE(e.enterCell(rs.plates(), 1, QStringLiteral("x")));
        EXPECT_EQ(e.result().Syu_Nejisu[2], 7);
        // A typed coupler count also brings the total up to date, from 4 to 7.
        EXPECT_EQ(e.result().Syu_NejisuSou, 7);
        EXPECT_EQ(e.result().Syu_Setudan[0], 2);
        EXPECT_EQ(e.cellText(rs.couplers(), 3), QStringLiteral("7"));
        // The markers hold what was typed, not what the tally brought along: plates stay 0 because
        // the only entry for them was refused.
        EXPECT_EQ(e.typedMarkers().couplers, 7);
        EXPECT_EQ(e.typedMarkers().plates, 0);
        EXPECT_EQ(e.typedMarkers().cuts, 2);
        // Going back forgets what was typed.
        e.revert();
        EXPECT_EQ(e.typedMarkers().couplers, 0);
        EXPECT_EQ(e.typedMarkers().cuts, 0);
        // Back to the 4 handed in, not to 0, while the marker for the same row is cleared.
        EXPECT_EQ(e.result().Syu_Nejisu[2], 4);
    }
    // The main program's rows stay as they were: cuts are not typed.
    MaterialEdit z(TallyResult{}, flatWeights(kg("1")));
    // Here the welds come before the weight, the reverse of the tally order, so callers should ask
    // rows() and not rely on fixed numbers.
    EXPECT_EQ(z.rows().welds(), 19);
    EXPECT_EQ(z.rows().weight(), 20);
    EXPECT_EQ(z.rows().cuts(), 21);
    EXPECT_FALSE(z.accepts(z.rows().cuts(), 1, QStringLiteral("1")));
}
