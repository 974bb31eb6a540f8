// The member tally on real project databases: the floor tally's pass with
// the member view.

#include "shared/tally/MemberTallyRun.h"
#include "shared/tally/Tally.h"

#include "TallyFixture.h"

#include <gtest/gtest.h>

using namespace qmv;
using namespace qmv::shared::tally;

namespace {

// Size indexes of the tally arrays: 0 to 11 are D10 to D51 and 12 to 17 are U 6 to U16, so kU12 is
// row 16 − 12 = 4 of the ウルボン grid.
constexpr int kD10 = 0, kD22 = 4, kD25 = 5, kU9 = 14, kU12 = 16;

class MemberTallyRun : public test::TallyTest {
protected:
    // The defaults take floors 1 to 10, the deformed class and no add-on. A steel of 1 selects the
    // ウルボン lines instead, and -1 drops the steel condition.
    std::unique_ptr<FloorTally> run(FloorRange range = {1, 10}, int16_t steel = 0, int16_t processing = 0,
                                    double rate = 0)
    {
        return Bui_Jyuuryo_Syukei(*genba, range, steel, processing, rate);
    }
    // A D10 line of `bars` standard bars of 3.5 m on floor 1.
    int64_t d10(int n, QVariant member, int bars = 1, QVariantMap more = {})
    {
        more.insert(QStringLiteral("部位"), member);
        // A floor given in `more` wins over floor 1, which the range test relies on; 部位 comes from
        // the argument even if `more` holds one.
        if (!more.contains(QStringLiteral("階")))
            more.insert(QStringLiteral("階"), 1);
        return bar(n, 10, 3.5, bars, 3500, bars, more);
    }
    // A ウルボン line of `total` pieces of `cut` mm on floor 1.
    int64_t urubon(int n, int futosa, double metres, int cut, int total, QVariant member = 1, QVariantMap more = {})
    {
        more.insert(QStringLiteral("部位"), member);
        more.insert(QStringLiteral("階"), 1);
        // 予備2 = 2 puts the line in the ウルボン class, where the expected weights come from cut ×
        // total and not from the single stock bar.
        more.insert(QStringLiteral("予備2"), 2);
        return bar(n, futosa, metres, 1, cut, total, more);
    }
    static int64_t memberBars(const MemberTally& m, int mem)
    {
        int64_t n = 0;
        for (const auto& bySize : m.TeiHonsu[size_t(mem)])
            for (int64_t v : bySize)
                n += v;
        return n;
    }
};

TEST_F(MemberTallyRun, MembersTakeTheirSlotAndEverythingElseIsOther)
{
    // Members 1 to 10 keep their number; 0, negatives, numbers above 10 and an empty 部位 go to slot
    // 11. Fractions round half to even: 2.5 gives 2, 3.5 gives 4.
    const struct {
        QVariant bui;
        int slot;
    } cases[] = {{1, 1}, {10, 10}, {0, 11}, {11, 11}, {25, 11}, {-3, 11}, {QVariant(), 11}, {2.5, 2}, {3.5, 4}};
    int n = 0;
    for (const auto& c : cases) {
        genba->exec("DELETE FROM 加工テーブル");
        d10(++n, c.bui);
        const auto k = run();
        for (int mem = 1; mem <= 11; ++mem)
            EXPECT_EQ(memberBars(k->bui, mem), mem == c.slot ? 1 : 0) << c.bui.toString().toStdString() << " " << mem;
    }
}

TEST_F(MemberTallyRun, WeldsCouplersAndPlatesFollowTheThickerPartner)
{
    // The partner takes the welds if it is thicker than D22 and a size of the tally: 25 moves them
    // to D25. 19 is thinner, an empty value names no size and 27 has no slot, so those stay at
    // D22.
    const struct {
        QVariant partner;
        int weldSize;
    } cases[] = {{25, kD25}, {19, kD22}, {QVariant(), kD22}, {27, kD22}};
    int n = 0;
    for (const auto& c : cases) {
        genba->exec("DELETE FROM 加工テーブル");
        bar(++n, 22, 4.0, 2, 4000, 2,
            {{"階", 1}, {"部位", 3}, {"圧接", 5}, {"圧接太さ", c.partner}, {"ネジ数", 2}, {"定着板数", 4}});
        const auto k = run();
        const MemberTally& m = k->bui;
        // Bars and weight stay with the line's own D22 whatever the partner. Index 1 is the 4.0 m
        // slot, after 3.5 m at 0.
        EXPECT_EQ(m.TeiHonsu[3][kD22][1], 2);
        EXPECT_GT(m.Jyuuryo[3][kD22], 0);
        EXPECT_EQ(m.Jyuuryo[3][kD25], 0);
        for (int s : {kD22, kD25}) {
            const int64_t expected = s == c.weldSize ? 1 : 0;
            EXPECT_EQ(m.Assetu[3][s], 5 * expected) << s;
            EXPECT_EQ(m.SizeAssetu[s], 5 * expected) << s;
            EXPECT_EQ(m.Nejisu[3][s], 2 * expected) << s;
            EXPECT_EQ(m.Teityakuban[3][s], 4 * expected) << s;
        }
    }
}

TEST_F(MemberTallyRun, LengthsWithoutAStandardSlotAddNothingNotEvenWelds)
{
    // The metres double as the line number, which keeps the rows distinct. A length without a slot
    // drops the whole line, so its two welds are missing from the size total too.
    for (double metres : {13.0, 3.0})
        bar(int(metres), 10, metres, 4, 3000, 4, {{"階", 1}, {"部位", 1}, {"圧接", 2}});
    urubon(20, 13, 3.5, 1500, 10);   // a ウルボン line of a deformed diameter
    const auto k = run();
    EXPECT_EQ(k->bui.JyuuryoSou, 0);
    EXPECT_EQ(memberBars(k->bui, 1), 0);
    EXPECT_EQ(k->bui.SizeAssetu[kD10], 0);
}

TEST_F(MemberTallyRun, UrubonWeighsItsPiecesAndEachCellIsRoundedBeforeItIsSummed)
{
    urubon(1, 12, 3.5, 1500, 100);   // 100 × 1.5 m × 0.98 = 147 kg
    // 10 × 2.5 m × 0.5 = 12.5 kg in two lengths: 13 + 13, not 25.
    urubon(2, 9, 3.5, 2500, 10);
    urubon(3, 9, 4.0, 2500, 10);
    urubon(4, 9, 4.0, 2500, 10, 2);
    const auto k = run({1, 10}, 1);
    const MemberTally& m = k->bui;
    EXPECT_EQ(m.TeiJyuuryo[1][kU12][0], 147);
    EXPECT_EQ(m.TeiJyuuryo[1][kU9][0], 13);
    EXPECT_EQ(m.Jyuuryo[1][kU9], 26);
    EXPECT_EQ(m.Jyuuryo[2][kU9], 13);
    // 26 kg of member 1 and 13 kg of member 2. Member 1 has 147 + 26 = 173 and the grand total is
    // 173 + 13 = 186, so the totals add rounded cells.
    EXPECT_EQ(m.SizeJyuuryoKei[kU9], 39);
    EXPECT_EQ(m.JyuuryoKei[1], 173);
    EXPECT_EQ(m.JyuuryoSou, 186);
}

TEST_F(MemberTallyRun, UrubonCouplersCountBySizeButNotInTheRunTotals)
{
    urubon(1, 12, 3.5, 1500, 10, 1, {{"ネジ数", 3}, {"定着板数", 5}});
    d10(2, 1, 1, {{"ネジ数", 2}, {"定着板数", 1}, {"予備2", 1}});
    const auto k = run({1, 10}, -1);   // no steel condition: both lines
    EXPECT_EQ(k->bui.Nejisu[1][kU12], 3);
    EXPECT_EQ(k->bui.Teityakuban[1][kU12], 5);
    EXPECT_EQ(k->bui.Nejisu[1][kD10], 2);
    // 2 and not 3 + 2: the run total leaves out the ウルボン couplers, and likewise counts 1 plate,
    // not 6.
    EXPECT_EQ(k->NejisuSou, 2);
    EXPECT_EQ(k->TeityakubanSou, 1);
    // The totals are the run's own: a second run gives the same.
    const auto again = run({1, 10}, -1);
    EXPECT_EQ(again->NejisuSou, 2);
}

TEST_F(MemberTallyRun, TheAddOnRaisesBarsWeightsAndWeldsHalvesToEven)
{
    d10(1, 1, 5, {{"圧接", 5}});
    d10(2, 2, 3, {{"圧接", 3}});
    urubon(3, 9, 3.5, 2000, 10);   // 10 kg
    const auto k = run({1, 10}, -1, 0, 0.5);
    const MemberTally& m = k->bui;
    EXPECT_EQ(m.TeiHonsu[1][kD10][0], 8);   // 7.5 → 8
    EXPECT_EQ(m.TeiHonsu[2][kD10][0], 4);   // 4.5 → 4
    // The weight follows the raised and rounded bar count: 8 bars of 1.96 kg are 15.68, so 16 kg,
    // where 7.5 bars would give 14.7 and so 15.
    EXPECT_EQ(m.TeiJyuuryo[1][kD10][0], wholeKg(Currency::fromLong(8) * standardBarWeight(kD10, 0)).toLongHalfEven());
    EXPECT_EQ(m.TeiJyuuryo[2][kD10][0], wholeKg(Currency::fromLong(4) * standardBarWeight(kD10, 0)).toLongHalfEven());
    EXPECT_EQ(m.TeiJyuuryo[1][kU9][0], 15);  // 10 kg × 1.5
    EXPECT_EQ(m.Assetu[1][kD10], 8);
    EXPECT_EQ(m.Assetu[2][kD10], 4);
    // The size's welds are raised once over the members: 8 × 1.5.
    EXPECT_EQ(m.SizeAssetu[kD10], 12);

    const auto plain = run({1, 10}, -1, 0, 0);
    EXPECT_EQ(plain->bui.TeiHonsu[1][kD10][0], 5);
    EXPECT_EQ(plain->bui.Assetu[1][kD10], 5);
    EXPECT_EQ(plain->bui.SizeAssetu[kD10], 8);
}

TEST_F(MemberTallyRun, RangeSpecialFloorsAndFilters)
{
    const int floors[] = {0, 1, 10, 11, 76, 77, 78};
    int n = 0;
    for (int f : floors)
        d10(++n, 1, 1, {{"階", f}});
    // The last three values of a range are flags that can admit floors outside it: with the first
    // and third set, 1–10 takes two more than its own floors 1 and 10. With one bar per floor, the
    // bar count is the number of floors taken.
    const struct {
        FloorRange range;
        int64_t bars;
    } cases[] = {
        {{1, 10}, 2}, {{1, 10, true, false, true}, 4}, {{77, 77, true, true, true}, 1}, {{0, 78}, 7},
    };
    for (const auto& c : cases)
        EXPECT_EQ(memberBars(run(c.range)->bui, 1), c.bars) << c.range.start << "-" << c.range.end;
    // ウルボン and threaded lines stay out of the deformed class.
    d10(++n, 1, 1, {{"予備2", 4}});
    EXPECT_EQ(memberBars(run({1, 10})->bui, 1), 2);
}

TEST(MemberGrid, LabelsAndTheRowToSizeMappingFollowTheSteelClass)
{
    EXPECT_EQ(memberGridLabel(0, false), QStringLiteral("D10"));
    EXPECT_EQ(memberGridLabel(11, false), QStringLiteral("D51"));
    EXPECT_EQ(memberGridLabel(0, true), QStringLiteral("U 6"));
    EXPECT_EQ(memberGridLabel(5, true), QStringLiteral("U16"));
    EXPECT_EQ(memberGridLabel(6, true), QStringLiteral("   "));
    EXPECT_EQ(memberGridLabel(12, true), QStringLiteral("合計"));
    // Under ウルボン, rows 0 to 5 map to sizes 12 to 17, while rows 6 to 11, whose label is blank,
    // keep their own index. Row 12 is the total and has no size, hence -1.
    const struct {
        int row;
        bool urubon;
        int size;
    } cases[] = {{0, false, 0}, {5, false, 5}, {0, true, 12}, {5, true, 17}, {6, true, 6}, {11, true, 11}, {12, false, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(memberGridSize(c.row, c.urubon), c.size) << c.row;

    MemberTally m;
    m.Jyuuryo[1][kU12] = 7;
    m.Jyuuryo[11][kU12] = 3;
    m.Jyuuryo[2][kD10] = 100;   // not shown under the ウルボン filter
    // The cells are set by hand, so sumUp has to run before the totals are read.
    m.sumUp();
    const MemberGridCells u = memberGridCells(m, true);
    EXPECT_EQ(u[1][4].toLongLong(), 7);
    EXPECT_EQ(u[11][4].toLongLong(), 3);
    EXPECT_EQ(u[12][4].toLongLong(), 10);
    EXPECT_EQ(u[2][0].toLongLong(), 0);
    // The grand total is 7 + 3 + 100: it keeps the D10 weight that this filter hides.
    EXPECT_EQ(u[12][12].toLongLong(), 110);
    EXPECT_EQ(memberGridCells(m, false)[2][0].toLongLong(), 100);
}

TEST(MemberGrid, ACorrectionMovesTheMemberSizeAndGrandTotals)
{
    MemberTally m;
    m.Jyuuryo[1][0] = 10;
    m.Jyuuryo[2][0] = 20;
    m.Jyuuryo[11][3] = 5;
    m.TeiJyuuryo[1][0][0] = 10;
    m.sumUp();
    // Sets member 1, size 0 to 0 kg, and the totals follow without another sumUp: the size falls
    // from 30 to 20 and the grand total from 35 to 25.
    m.correct(1, 0, 0);
    EXPECT_EQ(m.JyuuryoKei[1], 0);
    EXPECT_EQ(m.SizeJyuuryoKei[0], 20);
    EXPECT_EQ(m.JyuuryoSou, 25);
    EXPECT_EQ(m.TeiJyuuryo[1][0][0], 10);   // per-length weights stay the tally's
}

} // namespace
