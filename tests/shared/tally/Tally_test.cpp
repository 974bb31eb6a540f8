#include "shared/tally/Tally.h"

#include "TallyFixture.h"
#include "shared/Session.h"

#include <gtest/gtest.h>

using namespace qmv;
using namespace qmv::shared::tally;
using vb::Currency;

namespace {

Currency kg(const char* text) { return Currency::fromVariant(QString::fromLatin1(text)); }

class TallyRows : public test::TallyTest {};

TEST_F(TallyRows, EmptyListLeavesEverythingZero)
{
    const TallyResult r = Jyuuryo_Syukei(*genba);
    EXPECT_TRUE(r.Syu_TeiJyuuryoSou.isZero());
    EXPECT_TRUE(r.Syu_ToriJyuuryoSou.isZero());
    EXPECT_EQ(r.Syu_LossRitu, 0.0);
    EXPECT_TRUE(r.Syu_TeijyakuKeikoku.isEmpty());
    EXPECT_TRUE(r.unplaced.empty());
}

// The worked example: one D13 row, 7.0 m, 2 bars, 1750 mm × 6.
TEST_F(TallyRows, OneD13RowGivesTheWorkedFigures)
{
    bar(1, 13, 7.0, 2, 1750, 6);
    const TallyResult r = Jyuuryo_Syukei(*genba);
    EXPECT_EQ(r.Syu_TeiHonsu[1][7], 2);
    EXPECT_EQ(r.Syu_TeiJyuuryo[1][7], kg("13.92"));
    EXPECT_EQ(r.Syu_ToriJyuuryo[1][7], kg("10.4475"));
    EXPECT_EQ(r.Syu_TeiJyuuryoKei[1], kg("14"));
    EXPECT_EQ(r.Syu_ToriJyuuryoKei[1], kg("10.4475"));
    EXPECT_EQ(r.Syu_TeiJyuuryoSou, kg("14"));
    EXPECT_EQ(r.Syu_ToriJyuuryoSou, kg("10"));
    EXPECT_DOUBLE_EQ(r.Syu_LossRitu, 40.0);
    for (int t = 0; t < kLen; ++t)
        EXPECT_TRUE(r.Syu_TeiJyuuryo[12][t].isZero());
    for (int d = 0; d < kDia; ++d)
        EXPECT_TRUE(r.Syu_TeiJyuuryo[d][18].isZero());
}

// D13 at 0.995 kg/m: 30 mm × 1 piece is 29.85 g, exactly half a
// ten-thousandth of a kilogram between 0.0298 and 0.0299; halves go to even.
TEST_F(TallyRows, FittedWeightOnAHalfGoesToEven)
{
    bar(1, 13, 3.5, 0, 30, 1);
    const TallyResult r = Jyuuryo_Syukei(*genba);
    EXPECT_EQ(r.Syu_ToriJyuuryo[1][0], kg("0.0298"));
    bar(2, 13, 3.5, 0, 20, 1);  // 30 + 20 = 50 mm: 49.75 g → 0.0498 (even)
    EXPECT_EQ(Jyuuryo_Syukei(*genba).Syu_ToriJyuuryo[1][0], kg("0.0498"));
}

TEST_F(TallyRows, LossRateZeroAndNegative)
{
    // 2 × 3.5 m D10 = 3.92 → 4 kg; 7000 mm fitted at 0.56 = 3.92 → 4 kg.
    bar(1, 10, 3.5, 2, 3500, 2);
    EXPECT_EQ(Jyuuryo_Syukei(*genba).Syu_LossRitu, 0.0);
    // One bar but 4 pieces of 3500: standard 2 kg, fitted 8 kg.
    genba->exec("DELETE FROM 加工テーブル");
    bar(1, 10, 3.5, 1, 3500, 4);
    EXPECT_LT(Jyuuryo_Syukei(*genba).Syu_LossRitu, 0.0);
}

struct RouteCase {
    const char* name;
    int futosa;
    double metres;
    QVariant yobi2;
    QVariant partner;
    int16_t filter;
    // Expectations.
    int teiD, teiT;       // cell with bars, -1 none
    int fittedD;          // diameter whose 3.5 m cell holds the fitted weight, -1 none
    int urubon;           // ウルボン slot with weight, -1 none
    int weldAt;           // Syu_Assetu / Syu_UAssetu index of the 3 welds, -1 none
    bool warned;
};

class Routing : public test::TallyTest, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(Routing, RowCountsInExactlyOnePlace)
{
    const RouteCase& c = GetParam();
    QVariantMap more{{"予備2", c.yobi2}, {"圧接太さ", c.partner}, {"圧接", 3}};
    bar(1, c.futosa, c.metres, 2, 1000, 4, more);
    TallyRequest req;
    req.Zaisitu_Kubun = c.filter;
    const TallyResult r = Jyuuryo_Syukei(*genba, req);
    int64_t bars = 0;
    for (int d = 0; d < kDia; ++d)
        for (int t = 0; t < kLen; ++t)
            bars += r.Syu_TeiHonsu[d][t];
    EXPECT_EQ(bars, c.teiD >= 0 ? 2 : 0);
    if (c.teiD >= 0) {
        EXPECT_EQ(r.Syu_TeiHonsu[c.teiD][c.teiT], 2);
    }
    if (c.fittedD >= 0) {
        EXPECT_FALSE(r.Syu_ToriJyuuryo[c.fittedD][0].isZero());
    }
    if (c.urubon >= 0) {
        EXPECT_FALSE(r.Syu_UToriJyuuryo[c.urubon].isZero());
    } else {
        EXPECT_TRUE(r.Syu_UToriJyuuryoSou.isZero());
    }
    const int64_t welds = r.Syu_AssetuSou + r.Syu_UAssetuSou;
    if (c.weldAt >= 0) {
        EXPECT_EQ(c.urubon >= 0 ? r.Syu_UAssetu[c.weldAt] : r.Syu_Assetu[c.weldAt], 3);
        EXPECT_EQ(welds, 3);
    } else {
        EXPECT_EQ(welds, 0);
    }
    EXPECT_EQ(!r.Syu_TeijyakuKeikoku.isEmpty(), c.warned);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Routing,
    ::testing::Values(
        RouteCase{"plain", 13, 7.0, QVariant(), QVariant(), 0, 1, 7, -1, -1, 1, false},
        RouteCase{"thickerPartner", 22, 7.0, 1, 25, 0, 4, 7, -1, -1, 5, false},
        RouteCase{"thinnerPartner", 25, 7.0, 1, 22, 0, 5, 7, -1, -1, 5, false},
        RouteCase{"nxwHiddenFromDeformed", 13, 7.0, 3, QVariant(), 0, -1, 0, -1, -1, -1, false},
        RouteCase{"nxwWithoutLengthHiddenToo", 13, 13.0, 3, QVariant(), 0, -1, 0, -1, -1, -1, false},
        RouteCase{"nxwInNxwView", 13, 7.0, 3, QVariant(), 1, 1, 7, -1, -1, 1, false},
        RouteCase{"plainHiddenFromNxw", 13, 13.0, 1, QVariant(), 1, -1, 0, -1, -1, -1, false},
        RouteCase{"noLengthTo35", 16, 13.0, 1, QVariant(), 0, -1, 0, 2, -1, -1, true},
        RouteCase{"urubonKeepsItsSize", 16, 13.0, 2, QVariant(), 0, -1, 0, -1, 17, 17, true},
        RouteCase{"urubonUnderNxwView", 9, 7.0, 2, QVariant(), 1, -1, 0, -1, 14, 14, false},
        RouteCase{"urubonSizeWithoutClass", 6, 7.0, QVariant(), QVariant(), 0, -1, 0, -1, 12, 12, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TallyRows, RowsWithoutACellAreListed)
{
    bar(1, 0, 7.0, 2, 1000, 2);                                    // 太さ 0
    bar(2, 8, 7.0, 2, 1000, 2, {{"予備2", 2}});                     // no ウルボン size
    bar(3, 22, 7.0, 2, 1000, 2, {{"圧接太さ", 24}});                 // partner without index
    bar(4, 13, 7.0, 2, 1000, 2, {{"伸総計", QVariant()}});
    bar(5, 13, 7.0, 2, 1000, 2, {{"伸切寸", QVariant()}});
    bar(6, 13, 7.0, 2, 1000, 2, {{"合計", QVariant()}});
    bar(7, 13, 7.0, 2, 1000, 2);                                   // counts
    const TallyResult r = Jyuuryo_Syukei(*genba);
    ASSERT_EQ(r.unplaced.size(), 6u);
    const UnplacedReason want[] = {UnplacedReason::ZeroDiameter, UnplacedReason::NoUrubonSlot,
                                   UnplacedReason::WeldPartnerNoIndex, UnplacedReason::NullBars,
                                   UnplacedReason::NullCutLength, UnplacedReason::NullTotal};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(r.unplaced[i].reason, want[i]) << i;
        EXPECT_EQ(r.unplaced[i].row, static_cast<int>(i) + 1);
    }
    EXPECT_EQ(r.Syu_TeiHonsu[1][7], 2);
}

TEST_F(TallyRows, PlatesAndCutsFollowTheForm)
{
    // D22 welded to D25: welds and couplers under D25 in both forms; plates
    // and cuts under D22 over the whole list, under D25 in the page form.
    bar(1, 22, 7.0, 1, 1000, 2, {{"圧接太さ", 25}, {"圧接", 1}, {"ネジ数", 2}, {"定着板数", 3}, {"切断", 4}});
    const TallyResult whole = Jyuuryo_Syukei(*genba);
    EXPECT_EQ(whole.Syu_Assetu[5], 1);
    EXPECT_EQ(whole.Syu_Nejisu[5], 2);
    EXPECT_EQ(whole.Syu_Teityakuban[4], 3);
    EXPECT_EQ(whole.Syu_Setudan[4], 4);
    EXPECT_EQ(whole.Syu_SetudanSou, 4);
    const auto page = Page_Jyuuryo_Syukei(*genba, {1, 1}, {1, 1});
    ASSERT_TRUE(page.ok());
    EXPECT_EQ(page.value->Syu_Teityakuban[5], 3);
    EXPECT_EQ(page.value->Syu_Setudan[5], 4);
}

TEST_F(TallyRows, PageRangeTalliesItsRowsAndWarnsOfTheLast)
{
    for (int n = 1; n <= 45; ++n)
        bar(n, 10, n % 7 == 0 ? 13.0 : 3.5, 1, 1000, 1);
    const auto r = Page_Jyuuryo_Syukei(*genba, {1, 18}, {2, 20});
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.value->Syu_TeiHonsu[0][0], 23 - 3);  // rows 18..40, 21/28/35 without a length
    EXPECT_EQ(r.value->Syu_TeijyakuKeikoku, QStringLiteral(" 2頁の15行目の定尺を確認"));
    EXPECT_TRUE(r.value->provenance.ranged);
    EXPECT_EQ(r.value->provenance.firstGyoNo, 18);
    EXPECT_EQ(r.value->provenance.lastGyoNo, 40);
    // The same range twice gives the same figures.
    const auto again = Page_Jyuuryo_Syukei(*genba, {1, 18}, {2, 20});
    EXPECT_EQ(again.value->Syu_ToriJyuuryoSou, r.value->Syu_ToriJyuuryoSou);
}

TEST_F(TallyRows, UnresolvedRangesAreRefused)
{
    bar(1, 10, 3.5, 1, 1000, 1);
    bar(2, 10, 3.5, 1, 1000, 1);
    for (auto [s, e] : {std::pair<PagePosition, PagePosition>{{1, 3}, {1, 2}}, {{1, 1}, {1, 3}}, {{1, 2}, {1, 1}}}) {
        const auto r = Page_Jyuuryo_Syukei(*genba, s, e);
        EXPECT_FALSE(r.ok());
        EXPECT_TRUE(r.message.contains(QStringLiteral("頁もしくは行が不正")));
    }
}

TEST_F(TallyRows, DoubledPositionTakesTheLastRow)
{
    bar(1, 10, 3.5, 1, 1000, 1);
    bar(2, 10, 3.5, 1, 1000, 1);
    bar(3, 10, 3.5, 1, 1000, 1, {{"頁", 1}, {"行", 2}});  // also at 1/2
    const auto r = Page_Jyuuryo_Syukei(*genba, {1, 2}, {1, 2});
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.value->provenance.firstGyoNo, 3);
}

struct ClassCase {
    QVariant cut, perBar, shape;
    int cls;
};

TEST_F(TallyRows, ClassesAndDimensionListsAreStamped)
{
    const ClassCase cases[] = {
        {4000, 1, 1, 1}, {4000, 1, 5, 2}, {4000, 3, 1, 3}, {4250, 1, 1, 3}, {4250, QVariant(), 1, 3},
        {4250, 1, 5, 4}, {4000, 3, 5, 4}, {4000, QVariant(), 1, 0}, {4000, 1, QVariant(), 0}, {QVariant(), 1, 1, 0},
    };
    std::vector<int64_t> ids;
    int n = 0;
    for (const auto& c : cases)
        ids.push_back(bar(++n, 13, 4.0, 1, 0, 1,
                          {{"伸切寸", c.cut}, {"伸本定", c.perBar}, {"形状No", c.shape}, {"寸法1", 100}, {"寸法3", 7}}));
    TallyRequest req;
    req.Zairyou_Kubun = 3;
    const TallyResult r = Jyuuryo_Syukei_Bunrui(*genba, req);
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(cell(ids[i], "予備3").toInt(), cases[i].cls) << i;
        EXPECT_EQ(cell(ids[i], "予備5").toString(), QStringLiteral("100,,7,,,,,,,,"));
    }
    EXPECT_EQ(r.provenance.Zairyou_Kubun, 3);
    EXPECT_EQ(r.Syu_TeiHonsu[1][1], 3);  // the three class-3 rows with a cut length
}

TEST_F(TallyRows, TheTagFormsOlderClassificationGoesByTheStandardCutsAlone)
{
    // Cut, pieces a bar, shape, class. Unlike the tallies' rule a cut that is
    // no standard length is 3 whatever its shape, and a Null leaves 4.
    const ClassCase cases[] = {
        {4000, 1, 1, 1},          {4000, 1, 5, 2},          {4000, 3, 1, 3},  {4000, 3, 5, 3},
        {4250, 1, 1, 3},          {4250, 1, 5, 3},          {4250, QVariant(), QVariant(), 3},
        {4000, QVariant(), 1, 4}, {4000, 1, QVariant(), 4}, {QVariant(), 1, 1, 4},
    };
    std::vector<int64_t> ids;
    int n = 0;
    for (const auto& c : cases)
        ids.push_back(bar(++n, 13, 4.0, 1, 0, 1,
                          {{"伸切寸", c.cut}, {"伸本定", c.perBar}, {"形状No", c.shape}, {"寸法2", 35}, {"寸法10", 9}}));
    Find_NamazaiYuusenOld(*genba);
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(cell(ids[i], "予備3").toInt(), cases[i].cls) << i;
        EXPECT_EQ(cell(ids[i], "予備5").toString(), QStringLiteral(",35,,,,,,,,9,")) << i;
    }
    // A second run has nothing to write.
    genba->exec("CREATE TEMP TRIGGER count_writes AFTER UPDATE ON 加工テーブル BEGIN SELECT RAISE(ABORT, 'written'); END");
    EXPECT_NO_THROW(Find_NamazaiYuusenOld(*genba));
    genba->exec("DROP TRIGGER count_writes");
}

TEST_F(TallyRows, ClassifiedRewriteTouchesOnlyChangedRows)
{
    const int64_t id = bar(1, 13, 4.0, 1, 4000, 1, {{"伸本定", 1}, {"形状No", 1}});
    Jyuuryo_Syukei_Bunrui(*genba);
    EXPECT_EQ(cell(id, "予備3").toInt(), 1);
    genba->exec("CREATE TEMP TRIGGER count_writes AFTER UPDATE ON 加工テーブル BEGIN SELECT RAISE(ABORT, 'written'); END");
    EXPECT_NO_THROW(Jyuuryo_Syukei_Bunrui(*genba));
    genba->exec("DROP TRIGGER count_writes");
}

TEST_F(TallyRows, Slot13IsKeptOnlyByPolicy)
{
    bar(1, 10, 13.0, 1, 13000, 1);
    EXPECT_EQ(Jyuuryo_Syukei(*genba).Syu_TeiHonsu[0][18], 0);
    TallyRequest req;
    req.policy.slot13 = true;
    const TallyResult r = Jyuuryo_Syukei(*genba, req);
    EXPECT_EQ(r.Syu_TeiHonsu[0][18], 1);
    EXPECT_EQ(r.Syu_TeiJyuuryo[0][18], kg("7.28"));
    EXPECT_EQ(standardBarWeight(1, 18), kg("12.9"));  // 0.995 × 13 = 12.935
}

TEST_F(TallyRows, RegisteredNameScope)
{
    bar(1, 10, 3.5, 1, 1000, 1, {{"登録名", 1}});
    bar(2, 10, 3.5, 2, 1000, 1, {{"登録名", 2}});
    TallyRequest req;
    req.policy.scope = shared::list::RowScope::registeredName(2);
    EXPECT_EQ(Jyuuryo_Syukei(*genba, req).Syu_TeiHonsu[0][0], 2);
}

} // namespace

namespace {

TEST_F(TallyRows, GradeNamesComeFromTheRegister)
{
    master->exec("UPDATE 工事テーブル SET SD13 = 2, SD10 = NULL WHERE 番号 = 1");
    Session s;
    s.dbTorvel = master;
    s.CurKojNo = 1;
    s.SDMei[2] = "SD345";
    TallyResult r = Jyuuryo_Syukei(*genba);
    setGradeNames(s, r);
    EXPECT_EQ(r.Syu_SDMei[1], QStringLiteral("SD345"));
    EXPECT_TRUE(r.Syu_SDMei[0].isEmpty());
}

} // namespace

namespace {

// A list's figures are the sums of its rows' figures, whichever way the
// tally takes each row (summed with others alike, or on its own).
TEST_F(TallyRows, AListIsTheSumOfItsRows)
{
    const int sizes[] = {10, 13, 16, 22, 25, 6, 9, 0, 51};
    const double lengths[] = {3.5, 7.0, 12.0, 13.0, 5.5};
    const QVariant partners[] = {QVariant(), 0, 25, 13, 24, 16};
    const QVariant classes[] = {QVariant(), 1, 2, 3, 4};
    uint32_t x = 99;
    const int n = 60;
    for (int i = 1; i <= n; ++i) {
        x = x * 1103515245u + 12345u;
        bar(i, sizes[(x >> 4) % 9], lengths[(x >> 8) % 5], 1 + (x >> 12) % 4, 300 + (x >> 14) % 3000, 1 + (x >> 20) % 9,
            {{"圧接太さ", partners[(x >> 24) % 6]}, {"予備2", classes[(x >> 27) % 5]}, {"圧接", (x >> 6) % 3},
             {"ネジ数", (x >> 9) % 2}, {"定着板数", (x >> 11) % 2}, {"切断", (x >> 13) % 3}});
    }
    for (int16_t filter : {0, 1}) {
        TallyRequest req;
        req.Zaisitu_Kubun = filter;
        const auto all = Page_Jyuuryo_Syukei(*genba, {1, 1}, {3, 20}, req);
        ASSERT_TRUE(all.ok());
        TallyResult sum;
        size_t listed = 0;
        for (int i = 1; i <= n; ++i) {
            const PagePosition at{(i - 1) / 20 + 1, (i - 1) % 20 + 1};
            const auto one = Page_Jyuuryo_Syukei(*genba, at, at, req);
            ASSERT_TRUE(one.ok());
            listed += one.value->unplaced.size();
            for (int d = 0; d < kDia; ++d) {
                for (int t = 0; t < kLen; ++t) {
                    sum.Syu_TeiHonsu[d][t] += one.value->Syu_TeiHonsu[d][t];
                    sum.Syu_TeiJyuuryo[d][t] += one.value->Syu_TeiJyuuryo[d][t];
                }
                sum.Syu_Assetu[d] += one.value->Syu_Assetu[d];
                sum.Syu_Setudan[d] += one.value->Syu_Setudan[d];
            }
            for (int k = 0; k < kSize; ++k) {
                sum.Syu_Nejisu[k] += one.value->Syu_Nejisu[k];
                sum.Syu_Teityakuban[k] += one.value->Syu_Teityakuban[k];
            }
            for (int u = 0; u < kUSize; ++u)
                sum.Syu_UAssetu[u] += one.value->Syu_UAssetu[u];
        }
        EXPECT_EQ(all.value->Syu_TeiHonsu, sum.Syu_TeiHonsu);
        EXPECT_EQ(all.value->Syu_TeiJyuuryo, sum.Syu_TeiJyuuryo);
        EXPECT_EQ(all.value->Syu_Assetu, sum.Syu_Assetu);
        EXPECT_EQ(all.value->Syu_Setudan, sum.Syu_Setudan);
        EXPECT_EQ(all.value->Syu_Nejisu, sum.Syu_Nejisu);
        EXPECT_EQ(all.value->Syu_Teityakuban, sum.Syu_Teityakuban);
        EXPECT_EQ(all.value->Syu_UAssetu, sum.Syu_UAssetu);
        EXPECT_EQ(all.value->unplaced.size(), listed);
        EXPECT_GT(all.value->Syu_TeiJyuuryoSou, Currency());
    }
}

TEST_F(TallyRows, FloorAndMemberMeaningOfTheSteelClass)
{
    bar(1, 13, 7.0, 1, 1000, 1);
    bar(2, 13, 7.0, 2, 1000, 1, {{"予備2", 3}});
    bar(3, 16, 7.0, 4, 1000, 1, {{"予備2", 2}});
    TallyRequest req;
    req.policy.steelMeaning = SteelClassMeaning::FloorMember;
    const int64_t want[] = {1, 0, 2};  // deformed, ウルボン, NXW
    for (int16_t filter = 0; filter <= 2; ++filter) {
        req.Zaisitu_Kubun = filter;
        const TallyResult r = Jyuuryo_Syukei(*genba, req);
        EXPECT_EQ(r.Syu_TeiHonsu[1][7], want[filter]) << filter;
        EXPECT_EQ(r.Syu_UToriJyuuryoSou.isZero(), filter != 1) << filter;
    }
}

TEST_F(TallyRows, WeldsUnderTheThinnerBarByPolicy)
{
    bar(1, 25, 7.0, 1, 1000, 1, {{"圧接太さ", 22}, {"圧接", 2}});
    TallyRequest req;
    req.policy.weld = WeldPartner::Thinner;
    EXPECT_EQ(Jyuuryo_Syukei(*genba, req).Syu_Assetu[4], 2);
    EXPECT_EQ(Jyuuryo_Syukei(*genba).Syu_Assetu[5], 2);
}

} // namespace

namespace {

// The scan reads the list unsorted; rows without a standard length must
// still be warned of, and rows without a figure listed, in list order.
TEST_F(TallyRows, WarningAndListedRowsFollowTheListNotTheStorageOrder)
{
    bar(45, 10, 3.7, 1, 1000, 1);   // stored first, last in the list
    bar(3, 10, 4.2, 1, 1000, 1);
    bar(30, 13, 6.0, 1, 1000, 1, {{"合計", QVariant()}});
    bar(7, 13, 6.0, 1, 1000, 1, {{"合計", QVariant()}});
    bar(1, 10, 6.0, 2, 1000, 3);
    const TallyResult r = Jyuuryo_Syukei(*genba);
    EXPECT_EQ(r.Syu_TeijyakuKeikoku, TallyResult::warningFor(3, 5));
    ASSERT_EQ(r.unplaced.size(), 2u);
    EXPECT_EQ(r.unplaced[0].row, 7);
    EXPECT_EQ(r.unplaced[1].row, 10);
    EXPECT_EQ(r.Syu_TeiHonsu[0][5], 2);
}

TEST_F(TallyRows, ManyRowsWithoutAFigureAreAllListedWithTheirPlaces)
{
    Transaction tx(*genba);
    for (int n = 1; n <= 1200; ++n)
        bar(n, 16, 6.0, 1, 1000, 1, {{"合計", QVariant()}});
    tx.commit();
    const TallyResult r = Jyuuryo_Syukei(*genba);
    ASSERT_EQ(r.unplaced.size(), 1200u);
    for (int n = 1; n <= 1200; ++n) {
        EXPECT_EQ(r.unplaced[n - 1].page, (n - 1) / 20 + 1);
        EXPECT_EQ(r.unplaced[n - 1].row, (n - 1) % 20 + 1);
    }
}

} // namespace
