// The floor tally of the floor tally screen on real project databases.

#include "shared/tally/FloorTally.h"

#include "TallyFixture.h"

#include <gtest/gtest.h>

using namespace qmv;
using namespace qmv::shared::tally;

namespace {

// The helpers work on genba, the project database that comes with the base class. Rows added
// through d10 or bar stay in it, so a test that starts a new set of rows has to delete the old
// ones first.
class FloorTallyRun : public test::TallyTest {
protected:
    // The policy is left at its default here, so a run also classifies the rows as it goes. Tests
    // that need another policy build their own request.
    std::unique_ptr<FloorTally> run(FloorRange range, int16_t steel = 0, int16_t processing = 0, double rate = 0)
    {
        FloorTallyRequest rq;
        rq.range = range;
        rq.filter = filterOf(steel, processing);
        rq.addOnRate = rate;
        return Kai_Jyuuryo_Syukei(*genba, rq);
    }
    // A D10 3.5 m row (1.96 kg a bar) on a floor and member.
    int64_t d10(int n, QVariant floor, QVariant member = 1, int bars = 1, QVariantMap more = {})
    {
        // The map is taken by value and insert replaces an existing key, so the floor and member
        // arguments win over entries of the same name in the extra columns.
        more.insert(QStringLiteral("階"), floor);
        more.insert(QStringLiteral("部位"), member);
        return bar(n, 10, 3.5, bars, 3500, bars, more);
    }
    QVariant classOfRow(int n)
    {
        // The result is null as long as no run has classified the row, which lets a test tell a
        // classifying run from one that leaves the list alone.
        return genba->scalar(QStringLiteral("SELECT 予備3 FROM 加工テーブル WHERE 行No = ?"), {n});
    }
    // Floors can be negative, so a floor number cannot serve as an array index itself; fi turns it
    // into one. Size and length are plain indexes: 0, 0 is D10 at 3.5 m.
    static int64_t bars(const FloorTally& k, int s, int t, int floor) { return k.Honsu_DiaTeiKai[s][t][FloorTally::fi(floor)]; }
    // Sums over all sizes and lengths, for tests that ask only whether a row on this floor was
    // counted and not where it landed.
    static int64_t floorBars(const FloorTally& k, int floor)
    {
        int64_t n = 0;
        for (int s = 0; s < kSize; ++s)
            for (int t = 0; t < kLen; ++t)
                n += bars(k, s, t, floor);
        return n;
    }
};

TEST_F(FloorTallyRun, EveryRunClassifiesTheWholeListFirst)
{
    // Shape 1 gives class 1 or 3 and shape 2 gives class 2 or 4. The higher pair applies when a
    // bar yields 3 pieces or the cut is 4400 instead of 4500: 4400 with one piece and shape 2 is
    // class 4. A null cut gives 0.
    struct Case {
        QVariant cut, perBar;
        int shape;
        int cls;
    } cases[] = {
        {4500, 1, 1, 1}, {4500, 1, 2, 2}, {4500, 3, 1, 3}, {4500, 3, 2, 4},
        {4400, 1, 1, 3}, {4400, 1, 2, 4}, {QVariant(), 1, 1, 0},
    };
    std::vector<int64_t> ids;
    int n = 0;
    for (const Case& c : cases)
        // Floor 40 lies outside the tallied range: classified all the same.
        ids.push_back(d10(++n, 40, 1, 1, {{"伸切寸", c.cut}, {"伸本定", c.perBar}, {"形状No", c.shape}}));
    // The tally itself is dropped: what matters is the class the run writes back into the rows.
    run({1, 2});
    for (size_t i = 0; i < ids.size(); ++i)
        EXPECT_EQ(cell(ids[i], QStringLiteral("予備3")).toInt(), cases[i].cls) << i;
}

// The rows differ in floor alone at first, then in steel, then in processing, so a wrong count
// points at one filter.
TEST_F(FloorTallyRun, SelectsTheRangeTheSpecialFloorsAskedForAndBothFilters)
{
    const int floors[] = {2, 3, 4, 5, 6, 76, 77, 78};
    int n = 0;
    for (int f : floors)
        d10(++n, f);
    // The three flags ask for floors 76, 77 and 78 in that order. Here 77 is left out, while 2 and
    // 6 probe the floors just outside the range.
    const auto k = run({3, 5, true, false, true});
    for (int f : floors)
        EXPECT_EQ(floorBars(*k, f), (f >= 3 && f <= 5) || f == 76 || f == 78 ? 1 : 0) << f;
    // A range that names a special floor itself takes it without its flag.
    const auto alone = run({77, 77});
    for (int f : floors)
        EXPECT_EQ(floorBars(*alone, f), f == 77 ? 1 : 0) << f;

    genba->exec("DELETE FROM 加工テーブル");
    // Each row has its own diameter, so the size slot that holds a bar tells which steel value
    // passed the filter.
    struct Row {
        QVariant steel;
        int futosa;
    } rows[] = {{QVariant(), 10}, {0, 13}, {1, 16}, {2, 9}, {3, 19}, {4, 22}, {5, 25}};
    n = 0;
    for (const Row& r : rows)
        bar(++n, r.futosa, 3.5, 1, 3500, 1, {{"階", 1}, {"部位", 1}, {"予備2", r.steel}});
    // Filter 0 takes steel null, 0 and 1; filter 1 takes steel 2, which lands in size 14; filter 2
    // takes steel 3; filter 9 takes them all, 4 and 5 included.
    struct Filter {
        int16_t steel;
        std::vector<int> sizes;   // sizes that count
    } filters[] = {{0, {0, 1, 2}}, {1, {14}}, {2, {3}}, {9, {0, 1, 2, 14, 3, 4, 5}}};
    for (const Filter& f : filters) {
        const auto t = run({1, 1}, f.steel);
        // Goes through all the sizes and not just the expected ones, so a row that slips past the
        // filter shows up as an unwanted bar.
        for (int s = 0; s < kSize; ++s) {
            const bool counted = std::find(f.sizes.begin(), f.sizes.end(), s) != f.sizes.end();
            EXPECT_EQ(bars(*t, s, 0, 1), counted ? 1 : 0) << f.steel << " size " << s;
        }
    }
    // Processing class 1 (生材) keeps the straight 3.5 m rows only.
    bar(++n, 10, 3.5, 1, 1000, 1, {{"階", 1}, {"部位", 1}, {"形状No", 1}, {"伸本定", 3}});
    bar(++n, 10, 3.5, 1, 3500, 1, {{"階", 1}, {"部位", 1}, {"形状No", 1}, {"伸本定", 1}});
    // The two new rows fall into different classes: cut at 3500 with one piece a bar is class 1,
    // cut at 1000 with three pieces is class 3.
    EXPECT_EQ(bars(*run({1, 1}, 0, 1), 0, 0, 1), 1);
    EXPECT_EQ(bars(*run({1, 1}, 0, 3), 0, 0, 1), 1);
    // Without a processing filter the D10 row left from the steel list counts too, which makes
    // three. It belongs to neither class 1 nor class 3.
    EXPECT_EQ(bars(*run({1, 1}, 0, 0), 0, 0, 1), 3);
}

TEST_F(FloorTallyRun, MembersOutsideOneToTenAndNullFiguresFindASlot)
{
    // Slots 1 to 10 are the members themselves. Zero, null, negative and too large numbers share
    // slot 11, so their weight still reaches the totals.
    const QVariant members[] = {0, 12, QVariant(), -1, 10, 1};
    const int expected[] = {11, 11, 11, 11, 10, 1};
    int n = 0;
    for (const QVariant& m : members)
        d10(++n, 1, m);
    // Null counts, lengths and welds count 0 and never stop the row.
    d10(++n, 1, 2, 1, {{"伸総計", QVariant()}, {"合計", QVariant()}, {"伸切寸", QVariant()}, {"圧接", QVariant()}});
    const auto k = run({1, 1});
    for (size_t i = 0; i < std::size(members); ++i)
        EXPECT_GT(k->Jyuuryo_BuiKai[expected[i]][FloorTally::fi(1)], 0) << i;
    EXPECT_EQ(k->Jyuuryo_BuiKai[11][FloorTally::fi(1)], 8);   // 4 × 1.96 = 7.84
    EXPECT_EQ(k->Jyuuryo_BuiKai[2][FloorTally::fi(1)], 0);
    // Six rows with one bar each; the seventh, with its null figures, adds no bar.
    EXPECT_EQ(bars(*k, 0, 0, 1), 6);
}

TEST_F(FloorTallyRun, WeldsCouplersAndPlatesCountUnderTheThickerPartner)
{
    // The row is D13, which is size 1. Partner 16 moves the welds to size 2; a thinner partner, no
    // partner, or a diameter without a size leaves them at size 1.
    struct Case {
        QVariant partner;
        int weldSize;
    } cases[] = {{16, 2}, {10, 1}, {QVariant(), 1}, {14, 1}, {60, 1}};
    // Welds and plates are read per size without a floor, so rows of the previous case would add
    // to them if they were not deleted.
    for (const Case& c : cases) {
        genba->exec("DELETE FROM 加工テーブル");
        bar(1, 13, 3.5, 2, 3500, 2,
            {{"階", 1}, {"部位", 1}, {"圧接", 3}, {"圧接太さ", c.partner}, {"ネジ数", 2}, {"定着板数", 4}});
        const auto k = run({1, 1});
        EXPECT_EQ(k->Assetu_Dia[c.weldSize], 3) << c.partner.toString().toStdString();
        EXPECT_EQ(k->Nejisu_DiaKai[c.weldSize][FloorTally::fi(1)], 2);
        EXPECT_EQ(k->Teityakuban_Dia[c.weldSize], 4);
        EXPECT_EQ(bars(*k, 1, 0, 1), 2);   // bars and weight stay D13
        EXPECT_EQ(k->Jyuuryo_Dia[1], 7);   // 2 × 3.48
    }
}

TEST_F(FloorTallyRun, CouplerAndPlateTotalsAreThoseOfTheRunItself)
{
    d10(1, 1, 1, 1, {{"ネジ数", 2}});
    d10(2, 1, 1, 1, {{"ネジ数", 3}, {"定着板数", 1}});
    bar(3, 10, 13.0, 1, 3500, 1, {{"階", 1}, {"部位", 1}, {"ネジ数", 7}});   // no length index: not counted
    // Two runs on the same rows must agree. Totals carried over from the first would make the
    // second 10 instead of 2 + 3 = 5.
    const auto first = run({1, 1});
    const auto second = run({1, 1});
    EXPECT_EQ(first->NejisuSou, 5);
    EXPECT_EQ(second->NejisuSou, 5);
    EXPECT_EQ(second->TeityakubanSou, 1);
    EXPECT_EQ(run({2, 2})->NejisuSou, 0);
}

TEST_F(FloorTallyRun, UrubonRowsWeighTheirFittedWeight)
{
    bar(1, 9, 4.5, 1, 1500, 10, {{"階", 1}, {"部位", 1}, {"予備2", 2}});    // 10 × 0.5 × 1.5 = 7.5 kg
    bar(2, 13, 4.5, 1, 1500, 10, {{"階", 1}, {"部位", 1}, {"予備2", 2}});   // no ウルボン size
    const auto k = run({1, 1}, 1);
    // Size 14 is the ウルボン slot for diameter 9, and lengths go up by half a metre from 3.5 m, so
    // 4.5 m has index 2.
    const int u9 = 14, t45 = 2;
    EXPECT_EQ(k->Jyuuryo_DiaTeiKai[u9][t45][FloorTally::fi(1)], 8);
    // Currency counts in ten-thousandths, so raw 75000 is 7.5 kg. This total over the floors keeps
    // its fraction, while the cell of a single floor is rounded to 8.
    EXPECT_EQ(k->Jyuuryo_DiaTei[u9][t45], Currency::fromRaw(75000));
    EXPECT_EQ(k->Jyuuryo_DiaBuiKai[u9][1][FloorTally::fi(1)], 8);
    EXPECT_EQ(k->JyuuryoSou, 8);
    // Only the diameter 9 row counts. The D13 row has no slot among the ウルボン sizes and is left out
    // altogether rather than counted as ordinary D13.
    EXPECT_EQ(floorBars(*k, 1), 1);
}

TEST_F(FloorTallyRun, TheAddOnRaisesCountsHalvesToEven)
{
    // D10 3.5 m on three floors: 10, 11 and 30 bars.
    d10(1, 1, 1, 10);
    d10(2, 2, 1, 11);
    d10(3, 3, 1, 30);
    // The rate is a fraction, not a percentage: 0.05 raises 10 bars to 10.5. Halves go to the even
    // number, hence 10 here but 32 from 31.5.
    const auto k = run({1, 3}, 0, 0, 0.05);
    EXPECT_EQ(bars(*k, 0, 0, 1), 10);   // 10.5
    EXPECT_EQ(bars(*k, 0, 0, 2), 12);   // 11.55
    EXPECT_EQ(bars(*k, 0, 0, 3), 32);   // 31.5
    // The sum of the raised counts, 10 + 12 + 32. Weights are taken from the raised counts as
    // well, not raised on their own.
    EXPECT_EQ(k->Honsu_DiaTei[0][0], 54);
    EXPECT_EQ(k->Jyuuryo_DiaTeiKai[0][0][FloorTally::fi(3)], 63);   // 32 × 1.96 = 62.72
    EXPECT_EQ(k->Jyuuryo_BuiKai[1][FloorTally::fi(3)], 63);
    EXPECT_EQ(k->JyuuryoSou, 106);   // 54 × 1.96 = 105.84
    // This total adds cells that are already rounded: 19.6 → 20, 23.52 → 24 and 62.72 → 63 make
    // 107, one more than JyuuryoSou.
    EXPECT_EQ(k->BuiJyuuryoSou, 20 + 24 + 63);
}

TEST_F(FloorTallyRun, TheTwoGrandTotalsRoundAtTheirOwnLevel)
{
    // D13 3.5 m weighs 3.48 kg: five members' cells round to 3 each, while
    // the five bars together weigh 17.4 kg.
    for (int m = 1; m <= 5; ++m)
        bar(m, 13, 3.5, 1, 3500, 1, {{"階", 1}, {"部位", m}});
    const auto k = run({1, 1});
    // Adds the rounded member cells, 5 × 3, whereas JyuuryoSou rounds 17.4 once. The gap between
    // the two is expected and must not be evened out.
    EXPECT_EQ(k->BuiJyuuryoSou, 15);
    EXPECT_EQ(k->JyuuryoSou, 17);
    EXPECT_EQ(k->Jyuuryo_Dia[1], 17);
    EXPECT_EQ(k->Jyuuryo_DiaKai[1][FloorTally::fi(1)], Currency::fromLong(17));
}

TEST_F(FloorTallyRun, ACorrectionChangesTheMemberFloorTotalsOnly)
{
    d10(1, 1, 1, 10);   // 19.6 → 20
    d10(2, 2, 2, 5);    // 9.8 → 10
    auto k = run({1, 2});
    // A copy by value, so the correction made through k leaves it untouched and it can serve as
    // the yardstick below.
    const auto before = *k;
    k->correct(1, 1, 1200);
    EXPECT_EQ(k->Jyuuryo_BuiKai[1][FloorTally::fi(1)], 1200);
    // The correction replaces the cell's 20 kg, and the floor, member and grand totals on the
    // member side follow: 1200 + 10 = 1210.
    EXPECT_EQ(k->Jyuuryo_Kai[FloorTally::fi(1)], 1200);
    EXPECT_EQ(k->Jyuuryo_Bui[1], 1200);
    EXPECT_EQ(k->Jyuuryo_Bui[2], 10);
    EXPECT_EQ(k->BuiJyuuryoSou, 1210);
    // The figures by size come from the bars and have no part in a typed weight, so the two grand
    // totals differ after a correction.
    EXPECT_EQ(k->JyuuryoSou, before.JyuuryoSou);
    EXPECT_EQ(k->Jyuuryo_Dia, before.Jyuuryo_Dia);
    EXPECT_EQ(k->Jyuuryo_DiaBuiKai, before.Jyuuryo_DiaBuiKai);
    EXPECT_EQ(k->Honsu_DiaTei, before.Honsu_DiaTei);
}

TEST_F(FloorTallyRun, GridRowsFollowTheRange)
{
    // The foundation, floor 0, comes first whenever the range contains it, ahead of the floors
    // below ground. Special floors follow the ordinary ones, whether they come from a flag or from
    // the range, and the total closes the list.
    struct Case {
        FloorRange range;
        QStringList labels;
    } cases[] = {
        {{-2, 3}, {"基礎階", "-2F", "-1F", "1F", "2F", "3F", "合計"}},
        {{-3, -1}, {"-3F", "-2F", "-1F", "合計"}},
        {{0, 1}, {"基礎階", "1F", "合計"}},
        {{1, 5, true, false, true}, {"1F", "2F", "3F", "4F", "5F", "Ｒ  階", "階なし", "合計"}},
        {{76, 76}, {"Ｒ  階", "合計"}},
        {{78, 78}, {"階なし", "合計"}},
        {{74, 78}, {"74F", "75F", "Ｒ  階", "Ｐ  階", "階なし", "合計"}},
    };
    for (const Case& c : cases) {
        QStringList got;
        for (const FloorGridRow& r : floorGridRows(c.range))
            got << r.label;
        EXPECT_EQ(got, c.labels);
    }
    const auto all = floorGridRows({-1, 75, true, true, true});
    EXPECT_EQ(all.size(), 81u);   // 基礎階, -1F, 1F..75F, R, P, 階なし, 合計
    EXPECT_EQ(all[0].floor, 0);
    EXPECT_EQ(all[1].floor, -1);
    // The total row stands for no floor, so its floor is empty; a caller has to check before using
    // it.
    EXPECT_FALSE(all.back().floor.has_value());
}

TEST_F(FloorTallyRun, RegisteredFloorsLeaveTheSpecialFloorsOutUnlessTheyAreAll)
{
    EXPECT_FALSE(registeredFloors(*genba).has_value());
    // Floor 90 is no floor the tally knows, so a list with nothing else still has no registered
    // range.
    d10(1, 90);
    EXPECT_FALSE(registeredFloors(*genba).has_value());
    d10(2, 77);
    d10(3, 78);
    EXPECT_EQ(registeredFloors(*genba), std::make_pair(77, 78));
    d10(4, 75);
    // One ordinary floor is enough to push 77 and 78 out of the range, although their rows are
    // still there.
    EXPECT_EQ(registeredFloors(*genba), std::make_pair(75, 75));
    d10(5, -1);
    EXPECT_EQ(registeredFloors(*genba), std::make_pair(-1, 75));
    // Looks at the rows of the one floor, so it finds 77 even though registeredFloors has left it
    // out.
    EXPECT_TRUE(floorHasRows(*genba, 77));
    EXPECT_FALSE(floorHasRows(*genba, 76));
}

TEST_F(FloorTallyRun, OtherProgramsChooseTheirRulesThroughThePolicy)
{
    // Floors -1, 0 and 2; a hoop (shape 87) with welds; an anchor-plate
    // shape; a threaded row with couplers; a ウルボン row without a length.
    d10(1, -1);
    d10(2, 0);
    d10(3, 2, 1, 1, {{"形状No", 87}, {"圧接", 4}, {"ネジ数", 1}});
    d10(4, 2, 1, 1, {{"形状No", 140}});
    d10(5, 2, 1, 1, {{"予備2", 4}, {"ネジ数", 3}});
    d10(6, 2, 1, 1, {{"ネジ数", 5}});
    bar(7, 9, 0, 1, 1500, 10, {{"階", 2}, {"部位", 1}, {"予備2", 2}});
    // Unlike run, this takes a policy and the lowest floor of the list, which the foundation rule
    // needs.
    const auto count = [this](const FloorTallyPolicy& policy, FloorRange range, int16_t lowest = -1) {
        FloorTallyRequest rq;
        rq.range = range;
        rq.policy = policy;
        rq.lowestFloor = lowest;
        return Kai_Jyuuryo_Syukei(*genba, rq);
    };
    FloorTallyPolicy dorvan;
    dorvan.classifyFirst = false;
    dorvan.foundationRule = true;
    dorvan.couplersThreadedOnly = true;
    dorvan.urubonZeroLengthFirstSlot = true;

    // Below ground the foundation stays out; from the foundation up the
    // list's lowest floor comes in.
    EXPECT_EQ(floorBars(*count(dorvan, {-1, 2}), 0), 0);
    // Has to come before the next count: that one uses the default policy, which classifies the
    // list and would fill the column.
    EXPECT_TRUE(classOfRow(1).isNull());   // that program classifies at its start, not here
    EXPECT_EQ(floorBars(*count({}, {-1, 2}), 0), 1);
    const auto fromFoundation = count(dorvan, {0, 2});
    // The range starts at 0, yet floor -1 counts, because the foundation rule stretches the range
    // down to lowestFloor.
    EXPECT_EQ(floorBars(*fromFoundation, -1), 1);
    EXPECT_EQ(floorBars(*fromFoundation, 0), 1);
    // Of the couplers 1, 3 and 5 on floor 2, only the 3 of the row with steel 4 remain; without
    // the rule the total is 9.
    EXPECT_EQ(fromFoundation->NejisuSou, 3);                            // threaded rows only
    // The row has length 0 and so no length index of its own; the policy puts it into the first
    // slot.
    EXPECT_EQ(fromFoundation->Honsu_DiaTeiKai[14][0][FloorTally::fi(2)], 1);   // U9 at 3.5 m
    EXPECT_EQ(count({}, {2, 2})->NejisuSou, 9);

    // Floor 2 has four D10 rows: the hoop, the plate shape and two others. Leaving out hoops
    // removes one bar and its 4 welds but not its coupler, so couplers stay at 9. Taking only
    // hoops leaves 1 bar, 4 welds and 1 coupler.
    struct Case {
        ShapeRows hoops;
        bool hoopWelds;
        ShapeRows plates;
        int64_t bars, welds, couplers;   // floor 2, D10 3.5 m
    } cases[] = {
        {ShapeRows::Include, true, ShapeRows::Include, 4, 4, 9},
        {ShapeRows::Include, false, ShapeRows::Include, 4, 0, 9},
        {ShapeRows::Exclude, true, ShapeRows::Include, 3, 0, 9},   // the hoop keeps its coupler
        {ShapeRows::Only, true, ShapeRows::Include, 1, 4, 1},
        {ShapeRows::Include, true, ShapeRows::Exclude, 3, 4, 9},
        {ShapeRows::Include, true, ShapeRows::Only, 1, 0, 0},
    };
    for (const Case& c : cases) {
        FloorTallyPolicy p;
        p.hoops = c.hoops;
        p.hoopWelds = c.hoopWelds;
        p.plateShapes = c.plates;
        const auto k = count(p, {2, 2});
        EXPECT_EQ(bars(*k, 0, 0, 2), c.bars) << int(c.hoops) << c.hoopWelds << int(c.plates);
        EXPECT_EQ(k->Assetu_Dia[0], c.welds);
        EXPECT_EQ(k->NejisuSou, c.couplers);
    }
    // "Only" on a selection without such rows takes every row.
    FloorTallyPolicy onlyHoops;
    onlyHoops.hoops = ShapeRows::Only;
    // No row of shape 87 lies on floors -1 and 0, so the plain row on -1 counts as if no hoop rule
    // were set.
    EXPECT_EQ(floorBars(*count(onlyHoops, {-1, 0}), -1), 1);
}

} // namespace

namespace {

// Cuts count under the size the whole-list tally's rules name: on the floors
// member 2 under its partner (any partner with a deformed size), every other
// member under its weld size; in the member view member 2 likewise, every
// other member under its own size. A ウルボン row keeps its own size.
TEST_F(FloorTallyRun, CutsCountUnderTheSizeTheirRuleNames)
{
    // The last two fields are the expected size slots on the floors and in the member view. They
    // differ in the first case alone: member 1 at D13 with partner 16 counts at size 2 on the
    // floor but at its own size 1 in the member view.
    struct Case {
        int futosa;
        int member;
        QVariant partner;
        int steel;
        int floorSize, memberSize;
    } cases[] = {
        {13, 1, 16, 0, 2, 1},            // weld at the thicker partner; member view own size
        {13, 1, 10, 0, 1, 1},            // a thinner partner leaves the weld at D13
        {13, 2, 16, 0, 2, 2},            // member 2 at its partner
        {16, 2, 13, 0, 1, 1},            // … even a thinner one
        {13, 2, QVariant(), 0, 1, 1},    // no partner
        {13, 2, 0, 0, 1, 1},
        {13, 2, 14, 0, 1, 1},            // a partner with no deformed size
        {9, 2, 16, 2, 14, 14},           // a ウルボン member-2 row: U9 itself
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.futosa << " member " << c.member << " partner "
                                        << c.partner.toString().toStdString());
        genba->exec("DELETE FROM 加工テーブル");
        bar(1, c.futosa, 3.5, 1, 3500, 1,
            {{"階", 1}, {"部位", c.member}, {"圧接太さ", c.partner}, {"切断", 3}, {"予備2", c.steel}});
        // A second row like the first but with null cuts: it must add 0 and leave the 3 cuts of
        // the first row as they are.
        bar(2, c.futosa, 3.5, 1, 3500, 1, {{"階", 1}, {"部位", c.member}, {"切断", QVariant()}, {"予備2", c.steel}});
        FloorTallyRequest rq;
        rq.range = {1, 1};
        rq.policy.classifyFirst = false;
        rq.policy.memberView = true;
        const auto k = Kai_Jyuuryo_Syukei(*genba, rq);
        EXPECT_EQ(k->Setudan_DiaKai[c.floorSize][FloorTally::fi(1)], 3);
        EXPECT_EQ(k->Setudan_Dia[c.floorSize], 3);
        EXPECT_EQ(k->SetudanSou, 3);
        EXPECT_EQ(k->bui.Setudan[c.member][c.memberSize], 3);
        // The member sheets' total counts the deformed rows only.
        EXPECT_EQ(k->bui.SetudanSou, c.steel == 2 ? 0 : 3);
    }
}

TEST_F(FloorTallyRun, CutsStayByFloorAndLeaveTheAddOnAlone)
{
    d10(1, 1, 1, 1, {{"切断", 2}});
    d10(2, 2, 1, 1, {{"切断", 5}});
    d10(3, 3, 1, 1, {{"切断", 7}});   // outside the range
    // With the add-on applied, the 2 cuts would become 3. They stay 2, since the rate raises bars
    // and not cuts.
    const auto k = run({1, 2}, 0, 0, 0.5);
    EXPECT_EQ(k->Setudan_DiaKai[0][FloorTally::fi(1)], 2);
    EXPECT_EQ(k->Setudan_DiaKai[0][FloorTally::fi(2)], 5);
    EXPECT_EQ(k->Setudan_Dia[0], 7);
    EXPECT_EQ(k->SetudanSou, 7);
}

TEST_F(FloorTallyRun, ARebuiltTallyKeepsItsSavedCuts)
{
    FloorTallyBase base;
    base.range = {1, 2};
    SavedTallyRow row;
    row.floor = 2;
    row.member = 3;
    row.size = 1;
    row.bars[0] = 1;
    row.cuts = 4;
    // The same row twice, so the cuts of one cell must add up, 4 + 4 = 8, instead of the later row
    // replacing the earlier. No database is involved.
    base.rows = {row, row};
    const auto k = Kai_Jyuuryo_Syukei_Load(base);
    EXPECT_EQ(k->Setudan_DiaKai[1][FloorTally::fi(2)], 8);
    EXPECT_EQ(k->Setudan_Dia[1], 8);
    EXPECT_EQ(k->SetudanSou, 8);
}

} // namespace
