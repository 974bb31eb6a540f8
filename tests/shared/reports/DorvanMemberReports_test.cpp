// dorvan1's member prints: the suite's member total table, all-member print
// and per-member print under dorvan's print style, through the recording
// backend.

#include "shared/reports/MemberReports.h"

#include "shared/Session.h"
#include "shared/reports/ReportKit.h"
#include "shared/reports/ReportTestSupport.h"

#include <gtest/gtest.h>

using namespace qmv;
using namespace qmv::shared::reports;
using namespace qmv::shared::tally;

namespace {

// Draws the member prints under dorvanMemberPrintStyle() and checks the recorded texts and lines
// against the places where they should stand. SetUp builds one small tally and one input, a test
// changes what it is about, opens a context, calls a draw function and reads the result back
// through rec. Since rec gathers everything drawn, loops call clearOps() before each print so that
// an earlier page cannot satisfy a check. Vertical places are multiples of U(), so they follow the
// measured font height instead of fixed numbers.
class DorvanMemberPrints : public test::ReportTest {
protected:
    MemberTally tally;
    MemberPrintInput in;

    void SetUp() override
    {
        ReportTest::SetUp();
        // The input holds a pointer to the fixture's tally, so counts a test changes later reach
        // the next print without setting this again.
        in.tally = &tally;
        in.style = dorvanMemberPrintStyle();
        in.texts.customer = QStringLiteral("丸山建設");
        in.texts.shortName = QStringLiteral("北町");
        in.texts.year = QStringLiteral("2025");
        in.texts.month = QStringLiteral("6");
        in.texts.day = QStringLiteral("1");
        in.settings.today = QDate(2025, 6, 1);
        in.range = {1, 5, true, false, false};
        in.Zairyou_Kubun = 3;   // a filter whose subtitle dorvan does not print
        in.memberNames[1] = QStringLiteral("基礎");
        in.memberNames[2] = QStringLiteral("柱");
        tally.Jyuuryo[2][1] = 1234;
        tally.Jyuuryo[11][1] = 10;
        // Must follow the weights above, because the totals are built from them: 1234 + 10 gives
        // the 1,244 the total tables are checked for.
        tally.sumUp();
    }
    // Row pitch of the tables: one 18-point bold line plus 30. Row k stands at k × U(), with the
    // captions on row 8 and the totals on row 21.
    double U() const { return h(18, true) + 30; }
    // The three member prints, each drawing into an open document.
    struct Drawing {
        const char* what;
        std::function<void(PrintContext&)> draw;
    };
    // The lambdas capture the fixture, not a copy of the input, so a test may change in after or
    // before calling this and still have the change drawn.
    std::vector<Drawing> threePrints()
    {
        return {
            {"total table", [this](PrintContext& p) { drawBuiGoukei(s, p, in); }},
            {"all members", [this](PrintContext& p) { drawAllBuiGoukei(s, p, in); }},
            {"one member", [this](PrintContext& p) { drawBuiTeijyaku(s, p, in, 2, {1}); }},
        };
    }
};

TEST_F(DorvanMemberPrints, HeadingsCarryTheCustomerJoinedAndNoSubtitle)
{
    const QString customer = QStringLiteral("丸山建設　御中");
    // The rule grows with the byte length of the joined line. Seven full-width characters are 14
    // bytes, so it ends at 600 + 141.5 × 14 = 2581.
    const double rule = 600 + 141.5 * shared::reports::AnsiLenB(customer);
    // Each print: where the joined customer line stands.
    const auto prints = threePrints();
    for (const auto& pr : prints) {
        rec.clearOps();
        auto p = Printers::openContext();
        pr.draw(*p);
        const auto line = rec.findText(customer);
        ASSERT_TRUE(line.has_value()) << pr.what;
        EXPECT_FALSE(line->font.bold) << pr.what;
        // findText compares the whole text, so this rules out a separately placed 御中 while the
        // joined line, which contains it, is still allowed.
        EXPECT_FALSE(rec.findText(QStringLiteral("御中")).has_value()) << pr.what;
        EXPECT_TRUE(rec.textsContaining(QStringLiteral(" 切断）")).isEmpty()) << pr.what;
        bool ruled = false;
        // Only the two x ends are compared; the rule's height and thickness are left open because
        // one check serves three headings.
        for (const PrintOp& op : rec.ofKind(PrintOp::Line))
            ruled |= qAbs(op.x1 - 500) < 0.01 && qAbs(op.x2 - rule) < 0.01;
        EXPECT_TRUE(ruled) << pr.what;
        p->KillDoc();
    }
    // Without a customer, or with a name of blanks, nothing stands on its line.
    for (const QString& blank : {QString(), QStringLiteral(" "), QStringLiteral("　")}) {
        rec.clearOps();
        in.texts.customer = blank;
        auto p = Printers::openContext();
        drawBuiGoukei(s, *p, in);
        EXPECT_TRUE(rec.textsContaining(QStringLiteral("御中")).isEmpty());
        p->KillDoc();
    }
}

TEST_F(DorvanMemberPrints, TotalTableCentresTheMemberNamesAndPlacesItsTotals)
{
    auto p = Printers::openContext();
    drawBuiGoukei(s, *p, in);
    EXPECT_EQ(textAt(1, 650, 8 * U() + 100), QStringLiteral("太さ"));
    // Columns start at 1300 with a pitch of 1150 and their centre 570 in. Half a name is 120 per
    // full-width character, so 基礎 starts at 1300 + 570 - 240 = 1630 and 柱 at 2900.
    EXPECT_EQ(textAt(1, 1300 + 570 - 240, 8 * U() + 100), QStringLiteral("基礎"));
    EXPECT_EQ(textAt(1, 1300 + 1150 + 570 - 120, 8 * U() + 100), QStringLiteral("柱"));
    // D13's row: member 2 at 150 right of its column, the row total at 14250.
    EXPECT_EQ(textAt(1, 2600, 10 * U() + 100), QStringLiteral("    1,234"));
    // The row total includes member 11's 10 kg beside member 2's 1,234.
    EXPECT_EQ(textAt(1, 14250, 10 * U() + 150), QStringLiteral("      1,244"));
    // The totals row: its grand total at 14250, level with its label.
    EXPECT_EQ(textAt(1, 600, 21 * U() + 100), QStringLiteral("合　計"));
    EXPECT_EQ(textAt(1, 14250, 21 * U() + 100), QStringLiteral("      1,244"));
    EXPECT_EQ(textAt(1, 600, 6 * U()), QStringLiteral("総重量  ") + weightText(vb::Currency::fromLong(1244)));
    p->KillDoc();
}

TEST_F(DorvanMemberPrints, PerMemberRowsForCouplersAndPlatesOnMembersTwoAndFive)
{
    in.couplers = 3;
    in.plates = 2;
    tally.Nejisu[2][1] = 3;
    tally.Teityakuban[2][1] = 2;
    // Member 5 has no couplers or plates of its own in the tally, yet its rows are expected: the
    // member number and the input's totals decide, not the member's counts.
    const struct {
        int member;
        bool rows;
    } cases[] = {{2, true}, {5, true}, {1, false}, {11, false}};
    for (const auto& c : cases) {
        rec.clearOps();
        auto p = Printers::openContext();
        drawBuiTeijyaku(s, *p, in, c.member, {1});
        EXPECT_EQ(!rec.textsContaining(QStringLiteral("ｶﾌﾟﾗ")).isEmpty(), c.rows) << c.member;
        EXPECT_EQ(!rec.textsContaining(QStringLiteral("ＤＢ")).isEmpty(), c.rows) << c.member;
        p->KillDoc();
    }
    // The suite's first layout keeps them to member 5.
    rec.clearOps();
    // Replaces the style for the rest of this test only; googletest builds a new fixture for each
    // test.
    in.style = MemberPrintStyle();
    auto p = Printers::openContext();
    drawBuiTeijyaku(s, *p, in, 2, {1});
    EXPECT_TRUE(rec.textsContaining(QStringLiteral("ｶﾌﾟﾗ")).isEmpty());
    p->KillDoc();
}

TEST_F(DorvanMemberPrints, ProjectNamesFitTheirWidthInEveryHeading)
{
    // Too wide for the heading at 13 points, so each print must shrink it, though not below 3
    // points. The label 工事名 stays a text of its own, and the name starts at 1460.
    const QString name = QString(30, QChar(0x5DE5));   // 工 × 30
    in.texts.longName = name;
    const auto prints = threePrints();
    for (const auto& pr : prints) {
        rec.clearOps();
        auto p = Printers::openContext();
        pr.draw(*p);
        const auto op = rec.findText(name);
        ASSERT_TRUE(op.has_value()) << pr.what;
        EXPECT_DOUBLE_EQ(op->x1, 1460) << pr.what;
        EXPECT_LT(op->font.size, 13) << pr.what;
        EXPECT_GE(op->font.size, 3) << pr.what;
        EXPECT_TRUE(rec.findText(QStringLiteral("工事名　")).has_value()) << pr.what;
        p->KillDoc();
    }
    // The total table: one line on row 4, the short name on row 4.5.
    rec.clearOps();
    in.texts.longName = QStringLiteral("北町共同住宅");
    auto p = Printers::openContext();
    drawBuiGoukei(s, *p, in);
    const auto op = rec.findText(in.texts.longName);
    ASSERT_TRUE(op.has_value());
    EXPECT_DOUBLE_EQ(op->font.size, 13);
    // The long name is placed by its lower edge, 400 under row 4, so its font height is added to
    // the top before comparing. The tolerance absorbs single-precision rounding.
    EXPECT_NEAR(op->y1 + h(13, false), static_cast<float>(4 * U()) + 400, 0.5);
    p->KillDoc();
    rec.clearOps();
    in.texts.longName.clear();
    auto q = Printers::openContext();
    drawBuiGoukei(s, *q, in);
    // With no long name, label and short name are joined into one text, unlike the two separate
    // texts above.
    EXPECT_EQ(textAt(1, 500, static_cast<float>(4.5 * U())), QStringLiteral("工事名  北町"));
    q->KillDoc();
}

TEST_F(DorvanMemberPrints, TenColumnTotalTableLeavesOtherOutOfItsColumns)
{
    auto p = Printers::openContext();
    drawBuiGoukei2(s, *p, in);
    const double u = U();
    EXPECT_TRUE(hasLine(1, 1500, 8 * u, 1500, 9 * u, 2));
    // Ten columns of 1250 from 1500 end at 1500 + 12500 = 14000, where the total column begins.
    EXPECT_TRUE(hasLine(1, 14000, 9 * u, 14000, 10 * u, 2));
    // 1300 is where the columns of drawBuiGoukei start; no divider may stand there in this table.
    EXPECT_FALSE(hasLine(1, 1300, 9 * u, 1300, 10 * u, 2));
    EXPECT_EQ(textAt(1, 700, 8 * u + 100), QStringLiteral("太さ"));
    EXPECT_EQ(textAt(1, 1700 + 1250, 8 * u + 100), QStringLiteral("柱"));
    EXPECT_EQ(textAt(1, 14300, 8 * u + 100), QStringLiteral("合    計"));
    EXPECT_TRUE(rec.findTexts(QStringLiteral("その他")).isEmpty());
    // D13: member 2 at 1750 + 1250; the total keeps その他's 10 kg.
    EXPECT_EQ(textAt(1, 1750 + 1250, 10 * u + 100), QStringLiteral("    1,234"));
    EXPECT_EQ(textAt(1, 14200, 10 * u + 150), QStringLiteral("      1,244"));
    // The totals row: members in eleven characters from 1550.
    EXPECT_EQ(textAt(1, 1550 + 1250, 21 * u + 100), QStringLiteral("      1,234"));
    EXPECT_EQ(textAt(1, 14200, 21 * u + 150), QStringLiteral("      1,244"));
    // Its heading: title at 6500, the subtitle at 10800, the range at 4300.
    EXPECT_EQ(textAt(1, 6500, 500), QStringLiteral("部 位 別 合 計 数 量 表"));
    // The same filter and style print no subtitle in the three other prints, but this table does
    // show it.
    EXPECT_EQ(textAt(1, 10800, 620), QStringLiteral(" 切断）"));
    EXPECT_EQ(textAt(1, 4300, 6 * u), QStringLiteral("【1階～5階】"));
    EXPECT_TRUE(textAt(1, 7750, 6 * u).startsWith(QStringLiteral("2025 年")));
    p->KillDoc();
}

// Needs no recorder or input, as perMemberSizes only reads the tally. sumUp() is not called, so
// the result must come from the weights themselves.
TEST(DorvanMemberSizes, EmptySizesRunUpToTheMembersLastWeightedSize)
{
    MemberTally t;
    t.Jyuuryo[3][1] = 5;
    t.Jyuuryo[3][4] = 7;
    EXPECT_EQ(perMemberSizes(t, 3, {1, 4}, false), (std::vector<int>{1, 4}));
    // Size 4 is the last with a weight, so 0, 2 and 3 are filled in although they are empty.
    EXPECT_EQ(perMemberSizes(t, 3, {1, 4}, true), (std::vector<int>{0, 1, 2, 3, 4}));
    // A size the grid shows beyond (a hand correction) stays.
    EXPECT_EQ(perMemberSizes(t, 3, {1, 4, 9}, true), (std::vector<int>{0, 1, 2, 3, 4, 9}));
    // A member without any weight has no last size to run up to, so not even size 0 is added.
    EXPECT_TRUE(perMemberSizes(t, 2, {}, true).empty());
}

} // namespace

namespace {

TEST_F(DorvanMemberPrints, PerMemberCutRowOnMembersTwoAndFive)
{
    // Couplers and cuts, no plates: ｶﾌﾟﾗ on row 29, 切断 on row 30; a typed
    // cut count alone shows the row blank.
    in.couplers = 3;
    tally.Nejisu[2][1] = 3;
    const struct {
        int member;
        int64_t cuts;
        int32_t typed;
        bool row;
    } cases[] = {{2, 4, 0, true}, {5, 4, 0, true}, {1, 4, 0, false}, {2, 0, 1, true}, {2, 0, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "member " << c.member << " cuts " << c.cuts << " typed " << c.typed);
        rec.clearOps();
        // The cut total is set by hand together with the member's cell, since sumUp() is not run
        // again here.
        tally.SetudanSou = c.cuts;
        tally.Setudan[size_t(c.member)][1] = c.cuts;
        in.style.typedCuts = c.typed;
        auto p = Printers::openContext();
        drawBuiTeijyaku(s, *p, in, c.member, {1});
        const auto labels = rec.findTexts(QStringLiteral("切断"));
        EXPECT_EQ(!labels.isEmpty(), c.row);
        if (c.row) {
            const auto couplers = rec.findTexts(QStringLiteral("ｶﾌﾟﾗ"));
            ASSERT_FALSE(couplers.isEmpty());
            // One row below ｶﾌﾟﾗ, at the label's x.
            EXPECT_EQ(labels.front().x1, couplers.front().x1);
            EXPECT_GT(labels.front().y1, couplers.front().y1);
            // The coupler count is 3 and the cut count 4, so this text can only come from the cut
            // row. With a typed count alone the label stands without a figure.
            EXPECT_EQ(!rec.findTexts(QStringLiteral("      4")).isEmpty(), c.cuts != 0);
        }
        p->KillDoc();
        // The tally outlives the loop pass, and the next case may print another member, so this
        // member's cuts must not stay behind.
        tally.Setudan[size_t(c.member)][1] = 0;
    }
}

} // namespace
