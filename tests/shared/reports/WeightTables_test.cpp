/*
 * Checks the printed weight tables by running each print function against a recording printer and
 * comparing text, fonts and rules with expected coordinates. One hand-built tally, one set of
 * header texts and one settings object feed the tests, and the fixture's B, U and Y turn a paper's
 * top margin and a band number into the vertical position where something should appear. Tests
 * that loop over several papers clear the recording before each print, so a lookup on page 1 sees
 * just the current case. The last test makes the printer fail part way and checks how the document
 * is closed.
 */
#include "shared/reports/WeightTables.h"

#include "shared/reports/ReportTestSupport.h"
#include "shared/Session.h"

#include <gtest/gtest.h>

using namespace qmv;
using namespace qmv::shared::reports;
using qmv::shared::tally::TallyResult;
using vb::Currency;

namespace {

// Builds a Currency from its raw form, which counts ten-thousandths: kg(11000.5) becomes
// 110005000. The cast cuts toward zero, so half a unit is first added, or subtracted for negative
// input, to round to the nearest raw unit instead of losing one to binary floating-point error.
Currency kg(double v)
{
    return Currency::fromRaw(static_cast<int64_t>(v * 10000 + (v < 0 ? -0.5 : 0.5)));
}

TallyResult sampleTally()
{
    TallyResult r;
    for (int d = 0; d < 12; ++d)
        r.Syu_SDMei[d] = d < 4 ? QStringLiteral("SD295A") : QStringLiteral("SD345");
    // Index 1 is the D 13 row and index 2 the row after it. Row 2 takes more fitted than standard
    // weight, 112 against 100, so that a negative difference of -12 gets printed.
    r.Syu_TeiJyuuryoKei[1] = kg(12345);
    r.Syu_ToriJyuuryoKei[1] = kg(11000.5);
    r.Syu_TeiJyuuryoKei[2] = kg(100);
    r.Syu_ToriJyuuryoKei[2] = kg(112);
    r.Syu_Assetu[1] = 40;
    r.Syu_Setudan[1] = 1234;
    r.Syu_TeiJyuuryoSou = kg(12445);
    r.Syu_ToriJyuuryoSou = kg(11113);
    r.Syu_AssetuSou = 40;
    r.Syu_SetudanSou = 1234;
    r.Syu_LossRitu = 3.25;
    // Indexes 12 to 17 hold the six U sizes, so 12 prints as U  6 and 17 as U 16. The fractions
    // check rounding to whole kilograms: 12.5 prints as 13 and 1500.4 as 1,500.
    r.Syu_UToriJyuuryo[12] = kg(12.5);
    r.Syu_UToriJyuuryo[17] = kg(1500.4);
    r.Syu_UAssetu[17] = 3;
    r.Syu_UToriJyuuryoSou = kg(1513);
    r.Syu_UAssetuSou = 3;
    return r;
}

// GoogleTest builds a new fixture for each test, so changes to texts or settings end with the test
// that makes them. Inside a loop they do carry over to the next case.
class WeightTable : public test::ReportTest {
protected:
    // The values are positional, so their order matters: customer, long project name, the short
    // name printed when the long one is empty, and at the end the year, month and day as typed
    // text.
    HeaderTexts texts{QStringLiteral("丸山建設"), QStringLiteral("北町共同住宅新築工事"), QStringLiteral("北町"),
                      QString(), QString(), QString(), QStringLiteral("2025"), QStringLiteral("6"),
                      QStringLiteral("1")};
    ReportSettings settings;
    TallyResult r = sampleTally();

    double T(double top) const { return top; }
    // Start of the header block, two lines of 18-point bold below the top margin. The other
    // vertical positions are measured from here.
    double B(double top) const { return top + 2 * h(18, true); }
    // Height of one band: a line of 13-point bold plus 100 units of spacing. Header lines and
    // table rows share this step.
    double U() const { return h(13, true) + 100; }
    // Top of band k, where k may be fractional, as in 2.5 for a line half a band lower. The sum is
    // narrowed to float so that the expected value carries single-precision rounding; left as a
    // double it could differ in the last digits.
    double Y(double top, double k) const { return static_cast<float>(B(top) + k * U()); }
};

TEST_F(WeightTable, HeaderOfEveryPaper)
{
    // dateUp is how far the date sits above the first band below B. The total is right-aligned,
    // with the tonnes padded to five places: 12445 gives 12 t 445 Kg and 1513 gives 1 t 513 Kg.
    const struct {
        void (*print)(Session&, const TallyResult&, const HeaderTexts&, const ReportSettings&);
        int orientation, paper;
        double top, titleX, leftX, customerRuleX2, totalX, dateUp, westernX;
        QString title, total;
    } cases[] = {
        {Print_TaihiHyo_A4T_A, Orientation::Portrait, Paper::A4, 1000, 3800, 500, 6700, 500, 1500, 8500,
         "重  量  対  比  表", "   12 t 445 Kg"},
        {Print_TaihiHyo_A4T_C, Orientation::Portrait, Paper::A4, 1000, 3800, 500, 6700, 500, 1500, 8500,
         "重  量  集  計  表", "   12 t 445 Kg"},
        {Print_TaihiHyo_A4Y_B, Orientation::Landscape, Paper::A4, 1000, 6000, 1800, 8000, 1900, 1300, 11500,
         "重  量  集  計  表", "   12 t 445 Kg"},
        {Print_TaihiHyo_B5Y_C, Orientation::Landscape, Paper::B5, 500, 5200, 1000, 7200, 1100, 1000, 10500,
         "重  量  集  計  表", "   12 t 445 Kg"},
        {Print_UrubonHyo, Orientation::Landscape, Paper::A4, 1000, 6000, 1800, 8000, 1900, 1300, 11800,
         "ｳ　ﾙ　ﾎﾞ　ﾝ　重量表", "    1 t 513 Kg"},
    };
    for (const auto& c : cases) {
        rec.clearOps();
        c.print(s, r, texts, settings);
        SCOPED_TRACE(c.title.toStdString());
        EXPECT_EQ(rec.beginOrientation(), c.orientation);
        EXPECT_EQ(rec.beginPaper(), c.paper);
        EXPECT_EQ(rec.pages(), 1);
        EXPECT_EQ(endDocs(), 1);
        const auto title = textsAt(1, c.titleX, c.top);
        // Checked with ASSERT because the next lines index element 0, which does not exist when
        // nothing was found. A failure here ends the whole test, including the remaining papers.
        ASSERT_EQ(title.size(), 1);
        EXPECT_EQ(title[0].text, c.title);
        EXPECT_EQ(title[0].font.size, 18);
        EXPECT_TRUE(title[0].font.bold);
        const auto customer = textsAt(1, c.leftX, B(c.top));
        ASSERT_EQ(customer.size(), 1);
        EXPECT_EQ(customer[0].text, "取引先  丸山建設");
        EXPECT_TRUE(customer[0].font.bold);
        // The rule under the customer name lies one 13-point bold line below the top of that text.
        const double yc = B(c.top) + h(13, true);
        EXPECT_TRUE(hasLine(1, c.leftX, yc, c.customerRuleX2, yc, 2));
        const auto total = textsAt(1, c.totalX, Y(c.top, 5));
        ASSERT_EQ(total.size(), 1);
        EXPECT_EQ(total[0].text, "総重量  " + c.total);
        EXPECT_EQ(total[0].font.size, 14);
        const double dateY = static_cast<float>(B(c.top) + U() - c.dateUp);
        EXPECT_EQ(textAt(1, c.westernX, dateY), "2025 年  6 月  1 日");
    }
}

TEST_F(WeightTable, ProjectNameCasesOnPortraitAndLandscape)
{
    // These lengths sit around the wrapping limit. A name of 24 characters stays on one line,
    // while 25 switches to the two-line layout even though the first line holds all 25 and the
    // second has only its indent. With 40, the second line takes the last 15.
    const QString n24(24, QChar(0x6A4B)), n25(25, QChar(0x6A4B)), n40(40, QChar(0x6A4B));
    // lineK, depth and memoK are band numbers for the name, the rule below it and the memo; a
    // memoK of 0 means no memo is expected. In portrait, the short name without a memo is the odd
    // case, with size 12 and a rule ending at 6300 instead of 6500.
    const struct {
        bool landscape;
        QString longName, memo;
        double lineK;
        double size;
        QString first, second;
        double depth, ruleEnd, memoK;
    } cases[] = {
        {false, n24, "", 2, 13, "工事名  " + n24, "", 2.8, 6500, 0},
        {false, n25, "", 1.5, 10, "工事名  " + n25, "    　  ", 3.1, 6500, 0},
        {false, n40, "メモ", 1.5, 10, "工事名  " + n25, "    　  " + n40.mid(25), 3.1, 6500, 4},
        {false, "", "", 2, 12, "工事名  北町", "", 2.8, 6300, 0},
        {false, "", "メモ", 2, 13, "工事名  北町", "", 2.8, 6500, 3},
        {true, n24, "メモ", 2, 13, "工事名  " + n24, "", 2.7, 9400, 3},
        {true, n25, "", 1.5, 13, "工事名  " + n25, "    　  ", 3.2, 9400, 0},
        {true, "", "", 2.5, 13, "工事名  北町", "", 3.2, 9400, 0},
    };
    for (const auto& c : cases) {
        rec.clearOps();
        // Both fields are set on every pass, as a value left from the previous case would change
        // the layout.
        texts.longName = c.longName;
        texts.memo1 = c.memo;
        if (c.landscape)
            Print_TaihiHyo_A4Y_C(s, r, texts, settings);
        else
            Print_TaihiHyo_A4T_A(s, r, texts, settings);
        const double left = c.landscape ? 1800 : 500;
        SCOPED_TRACE(c.first.toStdString());
        const auto first = textsAt(1, left, Y(1000, c.lineK));
        ASSERT_EQ(first.size(), 1);
        EXPECT_EQ(first[0].text, c.first);
        EXPECT_EQ(first[0].font.size, c.size);
        EXPECT_FALSE(first[0].font.bold);
        // A second line made only of spaces still counts as not empty, so the 25-character cases
        // check that the indent is printed.
        if (!c.second.isEmpty()) {
            EXPECT_EQ(textAt(1, left, Y(1000, 2.5)), c.second);
        }
        EXPECT_TRUE(hasLine(1, left, Y(1000, c.depth), c.ruleEnd, Y(1000, c.depth), 2));
        if (c.memoK > 0) {
            EXPECT_EQ(textAt(1, left, Y(1000, c.memoK)), "　　　（メモ）");
        } else {
            EXPECT_TRUE(rec.textsContaining("（").isEmpty());
        }
    }
}

TEST_F(WeightTable, ComparisonTableOnA4Portrait)
{
    Print_TaihiHyo_A4T_A(s, r, texts, settings);
    const double top = 1000;
    // Band 8 holds the headings, bands 9 to 20 the twelve sizes and band 21 the total, so the
    // column rules run from the top of band 8 to the top of band 22.
    for (double x : {500, 2500, 4500, 6500, 8300, 9600, 10900})
        EXPECT_TRUE(hasLine(1, x, Y(top, 8), x, Y(top, 22), 5)) << x;
    EXPECT_TRUE(hasLine(1, 500, Y(top, 9), 10900, Y(top, 9), 5));
    EXPECT_TRUE(hasLine(1, 500, Y(top, 15), 10900, Y(top, 15), 1));
    EXPECT_TRUE(hasLine(1, 500, Y(top, 21), 10900, Y(top, 21), 5));
    const struct {
        double x, k;
        const char* text;
    } cells[] = {
        {1000, 8, "太　　さ"}, {2700, 8, "定　尺　重　量"}, {6900, 8, "差　　引"}, {9850, 8, "切　　断"},
        {700, 9, "D 10"}, {1700, 9, "SD295A"}, {2700, 9, "          0 Kg"}, {6550, 9, "        0 Kg"},
        {8500, 9, "      0"}, {700, 20, "D 51"},
        {2700, 10, "     12,345 Kg"}, {4600, 10, "     11,001 Kg"}, {6550, 10, "    1,344 Kg"},
        {8500, 10, "     40"}, {9800, 10, "  1,234"},
        {6550, 11, "      -12 Kg"},
        {1000, 21, "合　　計"}, {2600, 21, "     12,445 Kg"}, {4700, 21, "     11,113 Kg"},
        {6550, 21, "    1,332 Kg"}, {8500, 21, "     40"}, {9800, 21, "  1,234"},
    };
    for (const auto& c : cells) {
        // Cell text starts 50 units below the top edge of its band.
        const auto hits = textsAt(1, c.x, Y(top, c.k) + 50);
        ASSERT_EQ(hits.size(), 1) << c.text;
        EXPECT_EQ(hits[0].text, QString::fromUtf8(c.text));
        EXPECT_EQ(hits[0].font.size, 12);
        EXPECT_FALSE(hits[0].font.bold);
    }
    EXPECT_EQ(textAt(1, 700, Y(top, 21) + 50), "");  // no 13th row
    // The loss rate stands half a band below the table's bottom edge, and its underline spans the
    // same x range as the difference column, 6500 to 8300.
    EXPECT_EQ(textAt(1, 6700, Y(top, 22.5)), "ロス率　  3.25 %");
    const double under = Y(top, 22.5) + h(12, false);
    EXPECT_TRUE(hasLine(1, 6500, under, 8300, under, 2));
}

TEST_F(WeightTable, ComparisonTablesOnLandscape)
{
    // Landscape tables start one band earlier than A4 portrait: headings in band 7, sizes in 8 to
    // 19, total in 20. A cutX of 0 marks the B5 table, which has no cutting column, and its
    // verticals list is one shorter for the same reason.
    const struct {
        void (*print)(Session&, const TallyResult&, const HeaderTexts&, const ReportSettings&);
        int paper;
        double top;
        std::vector<double> verticals;
        double labelX, teiX, toriX, diffX, weldX, cutX;
        QString diffHeading;
        double diffHeadingX;
        double lossX, lossRule1, lossRule2;
        double customerX, dateX, dateUp;
    } cases[] = {
        {Print_TaihiHyo_A4Y_A, Paper::A4, 1000, {1800, 3800, 6300, 8800, 11300, 12800, 14300}, 2000, 4400, 6900,
         9400, 11600, 13100, "差            引", 9150, 9000, 8800, 11300, 1800, 11800, 1300},
        {Print_TaihiHyo_B5Y_A, Paper::B5, 500, {1000, 3000, 6000, 9000, 12000, 13500}, 1200, 4100, 7100, 10100,
         12100, 0, "差　　　　　引", 9550, 9200, 9000, 12000, 1000, 11000, 1200},
    };
    for (const auto& c : cases) {
        rec.clearOps();
        c.print(s, r, texts, settings);
        SCOPED_TRACE(c.paper);
        EXPECT_EQ(rec.beginPaper(), c.paper);
        EXPECT_EQ(rec.beginOrientation(), Orientation::Landscape);
        EXPECT_EQ(endDocs(), 1);
        EXPECT_TRUE(rec.findText("重  量  対  比  表"));
        EXPECT_EQ(textAt(1, c.customerX, B(c.top)), "取引先  丸山建設");
        EXPECT_EQ(textAt(1, c.dateX, static_cast<float>(B(c.top) + U() - c.dateUp)), "2025 年  6 月  1 日");
        for (double x : c.verticals)
            EXPECT_TRUE(hasLine(1, x, Y(c.top, 7), x, Y(c.top, 21), 5)) << x;
        EXPECT_TRUE(hasLine(1, c.verticals.front(), Y(c.top, 14), c.verticals.back(), Y(c.top, 14), 1));
        EXPECT_EQ(textAt(1, c.diffHeadingX, Y(c.top, 7) + 50), c.diffHeading);
        EXPECT_EQ(textAt(1, c.labelX, Y(c.top, 9) + 50), "D 13");
        EXPECT_EQ(textAt(1, c.teiX, Y(c.top, 9) + 50), "     12,345 Kg");
        EXPECT_EQ(textAt(1, c.toriX, Y(c.top, 9) + 50), "     11,001 Kg");
        // 12,345 less 11,001 as printed (11,000.5 shows as 11,001).
        EXPECT_EQ(textAt(1, c.diffX, Y(c.top, 9) + 50), "      1,344 Kg");
        EXPECT_EQ(textAt(1, c.diffX, Y(c.top, 10) + 50), "        -12 Kg");
        EXPECT_EQ(textAt(1, c.weldX, Y(c.top, 9) + 50), "     40");
        EXPECT_EQ(textAt(1, c.labelX, Y(c.top, 20) + 50), "合　　　計");
        EXPECT_EQ(textAt(1, c.teiX, Y(c.top, 20) + 50), "     12,445 Kg");
        EXPECT_EQ(textAt(1, c.diffX, Y(c.top, 20) + 50), "      1,332 Kg");
        if (c.cutX > 0) {
            EXPECT_EQ(textAt(1, c.cutX, Y(c.top, 9) + 50), "  1,234");
        } else {
            // Without a cutting column the count 1,234 must not turn up anywhere in the output,
            // not merely be absent from one position.
            EXPECT_TRUE(rec.textsContaining("1,234").isEmpty());
        }
        EXPECT_EQ(textAt(1, c.lossX, Y(c.top, 21.5)), "ロス率         3.25 %");
        const double under = Y(c.top, 21.5) + h(12, false);
        EXPECT_TRUE(hasLine(1, c.lossRule1, under, c.lossRule2, under, 2));
    }
}

TEST_F(WeightTable, TallyTablesByKindAndPaper)
{
    // headBand is the band of the headings, and rows are counted from it: plus 1 is the first
    // size, plus 2 is D 13 and plus 13 is the total. Each paper appears twice, once with
    // standard-length weights and once with fitted weights.
    const struct {
        void (*print)(Session&, const TallyResult&, const HeaderTexts&, const ReportSettings&);
        double top;
        int headBand;
        double headingX, weightX, weldX, labelX;
        QString heading, rowWeight, totalWeight;
    } cases[] = {
        {Print_TaihiHyo_A4T_B, 1000, 8, 4550, 5300, 9200, 1200, "定　　尺　　重　　量", "     12,345 Kg", "     12,445 Kg"},
        {Print_TaihiHyo_A4T_C, 1000, 8, 4550, 5300, 9200, 1200, "取　　付　　重　　量", "     11,001 Kg", "     11,113 Kg"},
        {Print_TaihiHyo_A4Y_B, 1000, 8, 6300, 7300, 10600, 2500, "定    尺    重    量", "     12,345 Kg", "     12,445 Kg"},
        {Print_TaihiHyo_A4Y_C, 1000, 8, 6300, 7300, 10600, 2500, "取    付    重    量", "     11,001 Kg", "     11,113 Kg"},
        {Print_TaihiHyo_B5Y_B, 500, 7, 6000, 7700, 11200, 1700, "定　　尺　　重　　量", "     12,345 Kg", "     12,445 Kg"},
        {Print_TaihiHyo_B5Y_C, 500, 7, 6000, 7700, 11200, 1700, "取　　付　　重　　量", "     11,001 Kg", "     11,113 Kg"},
    };
    for (const auto& c : cases) {
        rec.clearOps();
        c.print(s, r, texts, settings);
        SCOPED_TRACE(c.heading.toStdString());
        EXPECT_EQ(textAt(1, c.headingX, Y(c.top, c.headBand) + 50), c.heading);
        EXPECT_EQ(textAt(1, c.labelX, Y(c.top, c.headBand + 2) + 50), "D 13");
        EXPECT_EQ(textAt(1, c.weightX, Y(c.top, c.headBand + 2) + 50), c.rowWeight);
        EXPECT_EQ(textAt(1, c.weldX, Y(c.top, c.headBand + 2) + 50), "     40");
        EXPECT_EQ(textAt(1, c.weightX, Y(c.top, c.headBand + 13) + 50), c.totalWeight);
        // The 総重量 box shows the standard-length total on both kinds.
        EXPECT_EQ(rec.textsContaining("総重量").front().text, "総重量     12 t 445 Kg");
        // Five header rules, the verticals and fifteen row lines.
        EXPECT_EQ(rec.ofKind(PrintOp::Line).size(), 5u + 4u + 15u + (c.weldX == 10600 ? 1u : 0u));
    }
}

TEST_F(WeightTable, UrubonTable)
{
    Print_UrubonHyo(s, r, texts, settings);
    const double top = 1000;
    for (double x : {1800, 3800, 6800, 9800, 12800, 14300})
        EXPECT_TRUE(hasLine(1, x, Y(top, 7), x, Y(top, 21), 5));
    EXPECT_EQ(textAt(1, 4250, Y(top, 7) + 50), "定   尺   重   量");
    EXPECT_EQ(textAt(1, 10350, Y(top, 7) + 50), "差            引");
    const char* labels[] = {"U  6", "U  7", "U  9", "U 11", "U 12", "U 16"};
    // Six sizes fill bands 8 to 13. The bands after them stay blank, and the total keeps its place
    // in band 20 as in the other landscape tables.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(textAt(1, 2000, Y(top, 8 + i) + 50), labels[i]);
    EXPECT_EQ(textAt(1, 7900, Y(top, 8) + 50), "         13 Kg");
    EXPECT_EQ(textAt(1, 7900, Y(top, 9) + 50), "          0 Kg");
    EXPECT_EQ(textAt(1, 7900, Y(top, 13) + 50), "      1,500 Kg");
    EXPECT_EQ(textAt(1, 13100, Y(top, 13) + 50), "      3");
    EXPECT_EQ(textAt(1, 2000, Y(top, 14) + 50), "");
    EXPECT_EQ(textAt(1, 2000, Y(top, 20) + 50), "合　　　計");
    EXPECT_EQ(textAt(1, 7900, Y(top, 20) + 50), "      1,513 Kg");
    // Nothing in the 定尺重量 and 差引 columns.
    for (const PrintOp& op : rec.texts()) {
        // The two headings lie in band 7, above this limit, so they are left out. Cell text begins
        // 50 units below its band's edge, so even the first row passes the strict comparison.
        if (op.y1 > Y(top, 8)) {
            EXPECT_FALSE((op.x1 > 3800 && op.x1 < 6800) || (op.x1 > 9800 && op.x1 < 12800)) << op.text.toStdString();
        }
    }
}

TEST_F(WeightTable, EraDatesPrintTheEraOfTheTypedYear)
{
    // With this setting the date is printed with an era name, at eraX instead of the western
    // position used by the header test.
    settings.Hizuke_Hyouki = 2;
    settings.today = QDate(2025, 6, 1);
    // The typed year may be an era year or a western one. 2025 is Reiwa 7 and 2018 is Heisei 30. A
    // bare 7 is expected as Reiwa, but a bare 30 as Heisei, since Reiwa 30 would be 2048, long
    // after the date set as today.
    const struct {
        void (*print)(Session&, const TallyResult&, const HeaderTexts&, const ReportSettings&);
        double top, eraX, dateUp;
        const char* year;
        const char* line;
    } cases[] = {
        {Print_TaihiHyo_A4T_B, 1000, 8300, 1500, "7", "令和  7 年  6 月  1 日"},
        {Print_TaihiHyo_A4Y_B, 1000, 11300, 1300, "30", "平成 30 年  6 月  1 日"},
        {Print_UrubonHyo, 1000, 11600, 1300, "2025", "令和  7 年  6 月  1 日"},
        {Print_TaihiHyo_B5Y_B, 500, 10300, 1000, "2018", "平成 30 年  6 月  1 日"},
    };
    for (const auto& c : cases) {
        rec.clearOps();
        texts.year = c.year;
        c.print(s, r, texts, settings);
        const double y = static_cast<float>(B(c.top) + U() - c.dateUp);
        EXPECT_EQ(textAt(1, c.eraX, y), QString::fromUtf8(c.line)) << c.year;
    }
}

TEST_F(WeightTable, AFailingPrinterLeavesNoDocument)
{
    // The failure comes after printing has begun, so a document is already open. The exception
    // leaves the print function early, and the document must then be killed exactly once and never
    // ended normally.
    failAt = 30;
    EXPECT_THROW(Print_TaihiHyo_A4T_A(s, r, texts, settings), PrintError);
    EXPECT_EQ(endDocs(), 0);
    EXPECT_EQ(killedDocs(), 1);
    EXPECT_EQ(Printers::current(), "Canon LBP");
}

} // namespace
