/*
 * Checks the by-shape tally over a whole list and over a page range, comparing bar counts,
 * weights, cuts and welds with figures worked by hand. A test writes rows to the project database,
 * sets choices on a DorvanApp or in the stored settings, and tallies through two helpers that
 * unwrap the result. Choices take effect at the next run, so a test can change one and tally the
 * same rows again. Counts are indexed by bar size, then standard length: [1][5] is D13 at 6.0 m.
 */
#include "dorvan/DorvanFixture.h"
#include "dorvan/engine/ListTallies.h"
#include "platform/core/SettingsStore.h"

namespace qmv::dorvan::test {
namespace {

using shared::tally::Currency;
using shared::tally::TallyResult;

QString k(const char* s) { return QString::fromUtf8(s); }

class DorvanShapeTallyTest : public DorvanDataTest {
protected:
    void line(int n, QVariantMap more = {}) { addTallyLine(n, std::move(more)); }
    // from and to bound the shape number; the defaults 1 to 999 take in the shapes used here, such
    // as 87 and 143.
    TallyResult whole(DorvanApp& app, int from = 1, int to = 999)
    {
        auto r = wholeListShapeTally(app, *genba, from, to);
        // This check does not stop the test: a failed tally goes on as an empty result, whose
        // zeros could satisfy later expectations, so the message here is the one to read first.
        EXPECT_TRUE(r.ok()) << r.message.toStdString();
        return r.value.value_or(TallyResult{});
    }
    TallyResult page(DorvanApp& app, int lastRow)
    {
        auto r = pageRangeShapeTally(app, *genba, {1, 1}, {1, lastRow});
        EXPECT_TRUE(r.ok()) << r.message.toStdString();
        return r.value.value_or(TallyResult{});
    }
};

TEST_F(DorvanShapeTallyTest, StoredLengthsCountBarsWhenTheLengthCheckIsOn)
{
    // Seven pieces of 1500 from stored 4.5 m bars: 3 per bar, 3 bars.
    line(1, {{k("伸定尺"), 4.5}, {k("伸切寸"), 1500}, {k("合計"), 7}, {k("寸法1"), 1500}});
    DorvanApp app;
    app.TeijyakuCheck = 1;
    auto r = whole(app);
    EXPECT_EQ(r.Syu_TeiHonsu[1][2], 3);
    EXPECT_EQ(r.Syu_ToriJyuuryo[1][2], Currency::fromRaw(104475));  // 10.5 m × 0.995
    // The allowance enters the pieces per bar: 4550 \ 2275 = 2, so 4 bars.
    Settings::SaveSetting(k("Dador"), k("プラス"), k("長さ"), k("50"));
    // 2275 is just over half of 4500: without the 50 mm allowance a bar would give one piece and
    // the seven pieces would need 7 bars, so the 4 below shows that the allowance was read.
    genba->exec(QStringLiteral("UPDATE 加工テーブル SET 伸切寸 = 2275, 寸法1 = 2275"));
    EXPECT_EQ(whole(app).Syu_TeiHonsu[1][2], 4);
    // Without the check the length is chosen: 7 × 2275 fits no bar, 4.5 m
    // takes 2 pieces (offcut 50).
    app.TeijyakuCheck = 0;
    EXPECT_EQ(whole(app).Syu_TeiHonsu[1][2], 4);
}

TEST_F(DorvanShapeTallyTest, StoredLengthsSplitGroupsAndThirteenMetresFollowTheSwitch)
{
    line(1, {{k("伸定尺"), 6.0}, {k("伸切寸"), 2000}, {k("合計"), 3}, {k("寸法1"), 2000}});
    // Both rows cut 2000 mm pieces, yet each keeps to its own stored bar: 3 pieces fill one 6.0 m
    // bar and 6 pieces fill one 13.0 m bar.
    line(2, {{k("伸定尺"), 13.0}, {k("伸切寸"), 2000}, {k("合計"), 6}, {k("寸法1"), 2000}});
    DorvanApp app;
    app.TeijyakuCheck = 1;
    app.Teijyaku13 = 1;
    auto r = whole(app);
    EXPECT_EQ(r.Syu_TeiHonsu[1][5], 1);
    EXPECT_EQ(r.Syu_TeiHonsu[1][18], 1);
    EXPECT_GT(r.Syu_ToriJyuuryo[1][18], Currency());
    EXPECT_EQ(r.Syu_TeiJyuuryoKei[1], Currency::fromLong(6 + 13));  // 5.97 → 6, 12.9 → 13
    app.Teijyaku13 = 0;
    r = whole(app);
    EXPECT_EQ(r.Syu_TeiHonsu[1][18], 0);
    EXPECT_EQ(r.Syu_TeiJyuuryoKei[1], Currency::fromLong(6));
    // With the switch off the 13.0 m group is reported as unplaced, not moved to another length,
    // and its 13 kg leaves the size total.
    ASSERT_EQ(r.unplaced.size(), 1u);
    EXPECT_EQ(r.unplaced[0].reason, shared::tally::UnplacedReason::LengthWithoutSlot);
}

// Expected cuts for a D22 bar with 3 cuts. Member 2 files them under the partner, thinner or
// thicker; member 5 files them under the thicker of the two, so partner 19 leaves them at D22;
// members 1 and 3 have none.
struct ShapeCutCase {
    int member;
    int partner;
    int d19, d22, d25;
};

class DorvanShapeCutTest : public DorvanShapeTallyTest, public ::testing::WithParamInterface<ShapeCutCase> {};

TEST_P(DorvanShapeCutTest, OnlyMembersFiveAndTwoHaveCuts)
{
    const auto& c = GetParam();
    line(1, {{k("太さ"), 22}, {k("圧接太さ"), c.partner}, {k("部位"), c.member}, {k("切断"), 3}});
    DorvanApp app;
    // The whole-list and page-range tallies must file the cuts alike, so one set of expected
    // figures serves both.
    for (const TallyResult& r : {whole(app), page(app, 1)}) {
        EXPECT_EQ(r.Syu_Setudan[3], c.d19);
        EXPECT_EQ(r.Syu_Setudan[4], c.d22);
        EXPECT_EQ(r.Syu_Setudan[5], c.d25);
    }
}

INSTANTIATE_TEST_SUITE_P(Cuts, DorvanShapeCutTest,
                         ::testing::Values(ShapeCutCase{2, 19, 3, 0, 0}, ShapeCutCase{5, 19, 0, 3, 0},
                                           ShapeCutCase{5, 25, 0, 0, 3}, ShapeCutCase{2, 25, 0, 0, 3},
                                           ShapeCutCase{5, 0, 0, 3, 0}, ShapeCutCase{3, 25, 0, 0, 0},
                                           ShapeCutCase{1, 19, 0, 0, 0}),
                         [](const ::testing::TestParamInfo<ShapeCutCase>& i) {
                             return "Member" + std::to_string(i.param.member) + "_Partner"
                                    + std::to_string(i.param.partner);
                         });

TEST_F(DorvanShapeTallyTest, TheWeldSwitchDropsTheHoopsWeldsOnly)
{
    line(1, {{k("形状No"), 87}, {k("圧接"), 2}, {k("ネジ数"), 1}});
    // Class 2 at D9 is tallied in the separate ウルボン arrays, where D9 has index 14.
    line(2, {{k("太さ"), 9}, {k("予備2"), 2}, {k("形状No"), 87}, {k("圧接"), 4}});
    DorvanApp app;
    auto r = whole(app);
    EXPECT_EQ(r.Syu_Assetu[1], 2);
    EXPECT_EQ(r.Syu_UAssetu[14], 4);
    Settings::SaveSetting(k("Dador"), k("重量集計"), k("溶接フープの圧接数"), k("0"));
    r = whole(app);
    EXPECT_EQ(r.Syu_Assetu[1], 0);
    EXPECT_EQ(r.Syu_UAssetu[14], 0);
    EXPECT_EQ(r.Syu_Nejisu[1], 1);
    EXPECT_EQ(r.Syu_TeiHonsu[1][5], 1);
}

TEST_F(DorvanShapeTallyTest, HoopsOnlyWithoutHoopsTakesTheRangeWhileUrubonKeepsOnlyHoops)
{
    line(1);
    line(2, {{k("太さ"), 9}, {k("予備2"), 2}, {k("伸切寸"), 1000}});
    DorvanApp app;
    // 2 asks for hoops only. With no hoop in the list the D13 row is tallied all the same, while
    // the ウルボン row, not being a hoop, is left out.
    app.HoopSel = 2;
    const auto r = whole(app);
    EXPECT_FALSE(r.HoopUmu);
    EXPECT_EQ(r.Syu_TeiHonsu[1][5], 1);
    EXPECT_EQ(r.Syu_UToriJyuuryo[14], Currency());
}

TEST_F(DorvanShapeTallyTest, ModesOneAndThreeLeaveTheOptionsToThePageRangeOnly)
{
    line(1, {{k("形状No"), 87}});
    line(2, {{k("形状No"), 143}});
    line(3);
    DorvanApp app;
    app.HoopSel = 1;
    app.TeityakuSel = 2;
    // Asked: the hoop goes, only the plate is left.
    auto r = whole(app);
    EXPECT_TRUE(r.HoopUmu);
    EXPECT_TRUE(r.TeityakuUmu);
    EXPECT_EQ(r.Syu_TeiHonsu[1][5], 1);
    app.SyukeiMode = 1;
    r = whole(app);
    EXPECT_FALSE(r.HoopUmu);
    EXPECT_FALSE(r.TeityakuUmu);
    EXPECT_EQ(r.Syu_TeiHonsu[1][5], 3);
    // The mode is still 1 here: the page range goes on applying both options and keeps just the
    // plate, where the whole list took all three rows.
    r = page(app, 3);
    EXPECT_EQ(r.Syu_TeiHonsu[1][5], 1);
}

TEST_F(DorvanShapeTallyTest, SteelClassesAreChosenByBitsAndShapesByRange)
{
    line(1);
    line(2, {{k("予備2"), 4}});
    line(3, {{k("予備2"), 3}, {k("形状No"), 20}});
    DorvanApp app;
    // These two bits together let classes 3 and 4 through and drop the class 1 row.
    app.ZaishituSel = 2 | 4;
    auto r = whole(app);
    EXPECT_EQ(r.Syu_TeiHonsu[1][5], 2);
    EXPECT_EQ(r.Syu_KoukyoudoSu, 1);
    // Shape 20 lies outside 1 to 10, so the high-strength row goes and the class 4 row stays.
    r = whole(app, 1, 10);
    EXPECT_EQ(r.Syu_TeiHonsu[1][5], 1);
    EXPECT_EQ(r.Syu_KoukyoudoSu, 0);
}

} // namespace
} // namespace qmv::dorvan::test
