// The tally programs' B5 landscape installed-weight summary, element by
// element on the row lines its page head hands back.

#include "shared/reports/DorvanReports.h"

#include "shared/reports/ReportTestSupport.h"
#include "shared/Session.h"

#include <gtest/gtest.h>

using namespace qmv;
using namespace qmv::shared::reports;
using qmv::shared::tally::TallyResult;
using test::kg;

namespace {

// Every expectation here is relative: print() records the sheet and reads Y and H back from it,
// and y() turns a row number into a position. Call print() before y() or a row-based expectText(),
// or they work from zero or from the last print's measurements.
class InstalledSummaryB5 : public test::DorvanReportTest {
protected:
    TallyResult r = test::tallyOf({0, 11}, QStringLiteral("SD345"));
    double Y = 0, H = 0;

    void SetUp() override
    {
        DorvanReportTest::SetUp();
        r.Syu_Setudan[11] = 7;
        // The sum has to match the single entry above: the last size row and the totals row are
        // both expected to show 7.
        r.Syu_SetudanSou = 7;
        r.Syu_LossRitu = -5.25;
    }
    void print()
    {
        // Without clearing, a second print in one test would leave two customer lines in the
        // recording, and the count below would fail.
        rec.clearOps();
        dorvan::Print_TaihiHyo_B5Y_C(s, r, texts, d);
        // The head's base line is its customer line; the pitch a 13-point
        // line and 35.
        const auto customer = rec.textsContaining(QStringLiteral("取引先  "));
        // Guards the customer[0] read. A gtest ASSERT returns from the enclosing function, so
        // print() has to stay void.
        ASSERT_EQ(customer.size(), 1);
        Y = customer[0].y1;
        H = h(13, false) + 35;
    }
    // Rounded to single precision before comparing. Fractional rows are allowed: y(22.5) lies half
    // a pitch under the rule at row 22.
    double y(double row) const { return static_cast<float>(Y + row * H); }
    void expectText(double x, double yy, const char* text) const
    {
        // Exactly one text may start at the point, so a text drawn twice fails as well as a
        // missing one.
        const auto at = textsAt(1, x, yy);
        ASSERT_EQ(at.size(), 1) << text << " at " << x << ", " << yy;
        EXPECT_EQ(at[0].text, QString::fromUtf8(text));
    }
};

TEST_F(InstalledSummaryB5, ColumnsRowsAndRules)
{
    print();
    ASSERT_EQ(endDocs(), 1);
    EXPECT_EQ(rec.pages(), 1);
    // Rules 8 to 22 enclose the heading (8), twelve size rows (9 to 20) and the totals row (21).
    const int s = 8, e = 22;
    for (double x : {1000, 4000, 8000, 10500, 13000})
        EXPECT_TRUE(hasLine(1, x, y(s), x, y(e), 5)) << x;
    // Width 5 at rules 8, 9, 21 and 22, width 1 at 10 to 20.
    for (int k = s; k <= e; ++k)
        EXPECT_TRUE(hasLine(1, 1000, y(k), 13000, y(k), k == s || k == s + 1 || k >= s + 13 ? 5 : 1)) << k;
    const double head = y(s) + 50;
    expectText(1650, head, "太　　　　　さ");
    expectText(4800, head, "取　　付　　重　　量");
    expectText(8600, head, "圧　　　　接");
    expectText(11100, head, "切　　　断");
    // D10 in the first row, D51 in the last, every row printed.
    expectText(1400, y(s + 1) + 50, "D 10");
    expectText(2800, y(s + 1) + 50, "SD345");
    expectText(6000, y(s + 1) + 50, "        120 Kg");
    expectText(9000, y(s + 1) + 50, "      2");
    expectText(11500, y(s + 1) + 50, "      0");
    expectText(6000, y(s + 2) + 50, "          0 Kg");
    expectText(1400, y(s + 12) + 50, "D 51");
    expectText(11500, y(s + 12) + 50, "      7");
    expectText(1650, y(s + 13) + 50, "合　　　　　計");
    expectText(6000, y(s + 13) + 50, "        240 Kg");
    expectText(11500, y(s + 13) + 50, "      7");
    // No standard-length or difference column.
    EXPECT_FALSE(rec.findText(QStringLiteral("        123 Kg")));
    // 総重量 two row pitches above the table: the installed total.
    expectText(1100, y(6), "総重量          240 Kg");
    const double tb = y(6) + h(14, false);
    EXPECT_TRUE(hasLine(1, 1000, tb, 4500, tb, 3));
    // The loss rate half a row under the table.
    expectText(10700, y(e + 0.5), "ロス率        -5.25 %");
    EXPECT_TRUE(hasLine(1, 10500, y(e + 0.5) + h(12, false), 13300, y(e + 0.5) + h(12, false), 2));
}

TEST_F(InstalledSummaryB5, ModesOneAndThreeLeaveOutTheCutColumnOnly)
{
    for (int32_t mode : {1, 3}) {
        d.SyukeiMode = mode;
        print();
        EXPECT_FALSE(rec.findText(QStringLiteral("切　　　断"))) << mode;
        // Row 21 is the totals row, where the full sheet prints 7 in this column.
        EXPECT_FALSE(textsAt(1, 11500, y(21) + 50).size()) << mode;
        EXPECT_FALSE(hasLine(1, 13000, y(8), 13000, y(22), 5)) << mode;
        EXPECT_TRUE(hasLine(1, 10500, y(8), 10500, y(22), 5)) << mode;
        // The bottom rule still runs to 13000 although the upright there is gone.
        EXPECT_TRUE(hasLine(1, 1000, y(22), 13000, y(22), 5)) << mode;
    }
}

TEST_F(InstalledSummaryB5, FullTotalTableRows)
{
    struct Case {
        int32_t flag;
        double urubon, spiral;
        int top, last;
        const char* total;
        // Row 0 stands for a row that must not be printed.
        int urubonRow, spiralRow;
    } cases[] = {
        {1, 0, 0, 7, 21, "総重量          240 Kg", 0, 0},
        {1, 500, 0, 7, 22, "総重量          740 Kg", 21, 0},
        {1, 500, 300, 7, 23, "総重量      1 t 040 Kg", 21, 22},
        {1, 0, 300, 7, 22, "総重量          540 Kg", 0, 21},
        {0, 500, 300, 8, 22, "総重量          240 Kg", 0, 0},
    };
    // Worked case: 240 + 500 + 300 = 1040, printed as 1 t 040 Kg, with the two extra rows at 21
    // and 22. With flag 0 the same weights add neither rows nor weight, and the table starts a row
    // lower.
    for (const Case& c : cases) {
        d.Insatu_GoukeiFlag = c.flag;
        r.Syu_UToriJyuuryoSou = kg(c.urubon);
        // Set in every case, so the cases with no ウルボン weight also show that a count alone brings
        // no row.
        r.Syu_UAssetuSou = 3;
        r.Syu_SpiralJyuuryoSou = kg(c.spiral);
        print();
        expectText(1100, y(c.top - 2), c.total);
        EXPECT_TRUE(hasLine(1, 1000, y(c.top), 1000, y(c.last), 5)) << c.urubon << " " << c.spiral;
        if (c.urubonRow) {
            expectText(1400, y(c.urubonRow) + 50, "ウルボン合計");
            expectText(6000, y(c.urubonRow) + 50, "        500 Kg");
            expectText(9000, y(c.urubonRow) + 50, "      3");
        } else {
            EXPECT_FALSE(rec.findText(QStringLiteral("ウルボン合計")));
        }
        if (c.spiralRow) {
            expectText(1400, y(c.spiralRow) + 50, "スパイラル合計");
            expectText(6000, y(c.spiralRow) + 50, "        300 Kg");
        } else {
            EXPECT_FALSE(rec.findText(QStringLiteral("スパイラル合計")));
        }
        EXPECT_EQ(textsAt(1, 10700, y(c.last + 0.5)).size(), 1) << c.urubon << " " << c.spiral;
    }
}

} // namespace
