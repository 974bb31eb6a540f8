/*
 * Checks how weights and project numbers become text, then prints the daily, monthly and project
 * tally sheets to a recording printer and looks up the recorded texts and lines by page, x and y.
 * The sheet tests share one fixture with the heading texts and a small daily table. Vertical
 * positions are multiples of a row pitch P, the height of bold size 18 text less an amount that
 * differs by sheet: 100 daily, 70 monthly, 80 tally. A test that prints more than once clears the
 * recorder first, so that its lookups see one document.
 */
#include "shared/reports/ProductionSheets.h"

#include "shared/reports/FittedCells.h"
#include "shared/reports/ReportTestSupport.h"
#include "shared/Session.h"

#include <gtest/gtest.h>

using namespace qmv;
using namespace qmv::shared::reports;
using namespace qmv::shared::tally;
using vb::Currency;

namespace {

// The value is written as text, so the test adds no binary rounding of its own to decimals such as
// 99.995.
Currency kg(const char* t) { return Currency::fromVariant(QString::fromLatin1(t)); }

// The expected texts give up decimals until the value fits, rounding what is left. Rounding can
// lengthen the whole part: 99.995 in 5 characters would be 100.00 with two decimals, still one too
// long, and so ends as 100.0. A whole part wider than the field overruns it, as 12345678 does in
// 7.
TEST(FitDecimal, AValueKeepsEveryDigitOfItsWholePart)
{
    struct Case {
        const char* value;
        int width;
        const char* text;
    } cases[] = {
        {"1234.5", 7, "1234.5"},        {"12345.945", 7, "12345.9"}, {"123456.05", 7, "123456"},
        {"12345678.4", 7, "12345678"},  {"99.995", 5, "100.0"},      {"-1234.567", 7, "-1234.6"},
        {"0", 7, "0"},                  {"12345.5", 5, "12346"},     {"123456789.25", 9, "123456789"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fitDecimal(kg(c.value), c.width), QString::fromLatin1(c.text)) << c.value;
}

TEST(ProjectNumber, AtLeastThreeDigitsNeverCut)
{
    // Three digits are a minimum width: 7 is padded with zeros, and blanks typed around 12 go
    // before the padding.
    EXPECT_EQ(projectNumberText(QStringLiteral("7")), QStringLiteral("007"));
    EXPECT_EQ(projectNumberText(QStringLiteral(" 12 ")), QStringLiteral("012"));
    EXPECT_EQ(projectNumberText(QStringLiteral("123")), QStringLiteral("123"));
    EXPECT_EQ(projectNumberText(QStringLiteral("1234")), QStringLiteral("1234"));
}

class Sheets : public test::ReportTest {
protected:
    // The name has blanks at both ends to show that the heading trims it. The daily sheet prints
    // the QDate, whereas the monthly sheet builds its date from the year, month and day texts.
    ProjectSheetTexts texts{QStringLiteral("7"), QStringLiteral(" 北町工事 "), QStringLiteral("2024"),
                            QStringLiteral("3"), QStringLiteral("5"), QDate(2024, 4, 5)};

    // The weights lie on a diagonal, each one day and one diameter further, so each is found in
    // its own row and column: 10.4 fits as it is, 12345.945 is too long for 7 characters, and -2
    // needs room for a sign.
    ReportTable dayTable()
    {
        std::vector<DaySum> sums{{QDate(2024, 3, 1), 10, kg("10.4")},
                                 {QDate(2024, 3, 2), 13, kg("12345.945")},
                                 {QDate(2024, 3, 3), 16, kg("-2")}};
        return dailyReportTable(sums);
    }
    // The y of rule k at pitch P, where k may be a half step such as 7.5. The product is narrowed
    // to float, so the expected coordinate carries single-precision rounding.
    double ruleY(double P, double k) const { return static_cast<float>(k * P); }
};

TEST_F(Sheets, DailySheetPlacesItsTextsByThePositionTable)
{
    Print_Nippo(s, dayTable(), texts);
    ASSERT_EQ(endDocs(), 1);
    EXPECT_EQ(rec.beginPaper(), Paper::A4);
    EXPECT_EQ(rec.beginOrientation(), Orientation::Landscape);
    EXPECT_EQ(Printers::current(), QStringLiteral("Canon LBP"));  // put back

    // With this pitch the column heads stand at 9, days 1 to 31 at 10 to 40 and the total at 41,
    // and rule 42 closes the table. Cell texts sit 30 below their rule.
    const double P = h(18, true) - 100;
    const auto title = rec.findText(QStringLiteral("工　事　別　日　報　表"));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->x1, 6500);
    EXPECT_EQ(title->y1, 950);
    EXPECT_EQ(title->font.size, 18);
    EXPECT_TRUE(title->font.bold);
    EXPECT_TRUE(hasLine(1, 6500, 950 + h(18, true), 10600, 950 + h(18, true), 4));

    EXPECT_EQ(textAt(1, 1000, ruleY(P, 7)), QStringLiteral("工 事 名 （No 007) 北町工事"));
    EXPECT_EQ(textAt(1, 10500, ruleY(P, 7.5)), QStringLiteral("2024 年  3 月分 "));
    EXPECT_EQ(textAt(1, 13500, ruleY(P, 7.5)), QStringLiteral("2024年4月5日"));
    EXPECT_EQ(textAt(1, 2600, ruleY(P, 9) + 30), QStringLiteral("Ｄ １０"));
    EXPECT_EQ(textAt(1, 13600, ruleY(P, 9) + 30), QStringLiteral("Ｄ ５１"));
    EXPECT_EQ(textAt(1, 14800, ruleY(P, 9) + 30), QStringLiteral("　合計"));

    // Cells: labels unaltered, weights right-aligned in 7 and 9 characters.
    EXPECT_EQ(textAt(1, 1400, ruleY(P, 10) + 30), QStringLiteral(" 1 日"));
    EXPECT_EQ(textAt(1, 1400, ruleY(P, 41) + 30), QStringLiteral("総合計"));
    EXPECT_EQ(textAt(1, 2600, ruleY(P, 10) + 30), QStringLiteral("   10.4"));
    EXPECT_EQ(textAt(1, 3600, ruleY(P, 11) + 30), QStringLiteral("12345.9"));  // one decimal less, no digit lost
    EXPECT_EQ(textAt(1, 14800, ruleY(P, 11) + 30), QStringLiteral("12345.945"));
    EXPECT_EQ(textAt(1, 4600, ruleY(P, 12) + 30), QStringLiteral("     -2"));
    // Day 31 has no sum, yet its cell shows 0 and not a blank.
    EXPECT_EQ(textAt(1, 2600, ruleY(P, 40) + 30), QStringLiteral("      0"));

    // Rules: fifteen solid verticals 9P to 42P, thick solid 9, 10, 41, 42 and
    // dotted thin ones between.
    for (double x : {1000.0, 2500.0, 14500.0, 16000.0})
        EXPECT_TRUE(hasLine(1, x, ruleY(P, 9), x, ruleY(P, 42), 3)) << x;
    // Rules 9 to 42 make 34 lines, of which 4 are thick and 30 dotted. The test on x1 and x2 keeps
    // the verticals and the title's underline out of both counts.
    int dotted = 0;
    int thick = 0;
    for (const PrintOp& op : rec.ofKind(PrintOp::Line))
        if (op.x1 == 1000 && op.x2 == 16000) {
            if (op.drawStyle == 2 && op.drawWidth == 1)
                ++dotted;
            if (op.drawStyle == 0 && op.drawWidth == 3)
                ++thick;
        }
    EXPECT_EQ(dotted, 30);
    EXPECT_EQ(thick, 4);
}

TEST_F(Sheets, MonthlySheetDiffersInTitlePitchDateAndRules)
{
    // This year closes on 20 March 2024, so 1 April 2023 belongs to its April row, at 11, just
    // below the row for the year before.
    const BusinessYear y = *businessYear(2024, 3, 20);
    const ReportTable t = monthlyReportTable({{QDate(2023, 4, 1), 10, kg("5")}}, y);
    texts.year = QStringLiteral("24");
    texts.month = QStringLiteral("4");
    // An empty day must leave its two places blank in the date line, not close them up.
    texts.day = QStringLiteral("");
    Print_Geppo(s, t, texts);
    const double P = h(18, true) - 70;
    ASSERT_TRUE(rec.findText(QStringLiteral("工　事　別　集　計　表")));
    EXPECT_EQ(textAt(1, 12500, ruleY(P, 7.5)), QStringLiteral("  24 年  4 月    日"));
    // These are the places where the daily sheet puts its month and its date.
    EXPECT_TRUE(textsAt(1, 10500, ruleY(P, 7.5)).isEmpty());
    EXPECT_TRUE(textsAt(1, 13500, ruleY(P, 7.5)).isEmpty());
    EXPECT_EQ(textAt(1, 14800, ruleY(P, 9) + 30), QStringLiteral("月間合計"));
    EXPECT_EQ(textAt(1, 1400, ruleY(P, 10) + 30), QStringLiteral("前 年"));
    EXPECT_EQ(textAt(1, 1400, ruleY(P, 11) + 30), QStringLiteral(" 4 月"));
    EXPECT_EQ(textAt(1, 2600, ruleY(P, 11) + 30), QStringLiteral("      5"));
    EXPECT_EQ(textAt(1, 1400, ruleY(P, 24) + 30), QStringLiteral("総合計"));
    EXPECT_TRUE(hasLine(1, 16000, ruleY(P, 9), 16000, ruleY(P, 25), 3));
    // Rules 9 to 25 make 17 lines; the six thick ones checked below leave 11 dotted.
    int dotted = 0;
    for (const PrintOp& op : rec.ofKind(PrintOp::Line))
        dotted += op.x1 == 1000 && op.x2 == 16000 && op.drawStyle == 2;
    EXPECT_EQ(dotted, 11);
    for (int k : {9, 10, 11, 23, 24, 25})
        EXPECT_TRUE(hasLine(1, 1000, ruleY(P, k), 16000, ruleY(P, k), 3)) << k;
}

TEST_F(Sheets, AFailingPrintDiscardsTheDocumentAndRestoresThePrinter)
{
    // The failure strikes while the sheet is being printed. The exception must still reach the
    // caller, with the document killed, not ended, and the earlier printer selected again.
    failAt = 20;
    EXPECT_THROW(Print_Nippo(s, dayTable(), texts), PrintError);
    EXPECT_EQ(killedDocs(), 1);
    EXPECT_EQ(endDocs(), 0);
    EXPECT_EQ(Printers::current(), QStringLiteral("Canon LBP"));
}

// Project p weighs p × 1000 kg, all in one diameter, so 41 projects total 1000 × 41 × 42 / 2 =
// 861,000 kg.
ProjectTally tallyOf(int projects)
{
    std::vector<ProjectSum> sums;
    for (int p = 1; p <= projects; ++p)
        sums.push_back({p, 10, Currency::fromLong(p * 1000), true});
    return projectTallyOf(sums, [](int32_t p) { return QStringLiteral("工事%1").arg(p); });
}

TEST_F(Sheets, TallyPagesHoldFortyProjectsAndTheTotalRowOnlyOnTheLast)
{
    const TallyHeading heading = monthlyTallyHeading(5, *monthlyPeriod(2019, 5, 25));
    // 40 is the largest count that fits one page and 41 the smallest that needs a second; 0 must
    // still give a page with its total row.
    for (int n : {0, 40, 41}) {
        rec.clearOps();
        Print_ProjectTally(s, tallyOf(n), heading);
        const int pages = n == 41 ? 2 : 1;
        EXPECT_EQ(rec.ofKind(PrintOp::NewPage).size(), qsizetype(pages - 1)) << n;
        EXPECT_EQ(rec.beginPaper(), Paper::A3);
        EXPECT_EQ(rec.beginOrientation(), Orientation::Landscape);
        EXPECT_EQ(rec.findTexts(QStringLiteral("総　　合　　計")).size(), 1) << n;
        EXPECT_EQ(rec.findTexts(QStringLiteral("工　　事　　名")).size(), pages) << n;
        const double P = h(18, true) - 80;
        if (n == 41) {
            EXPECT_TRUE(rec.findText(QStringLiteral("総　　合　　計"))->page == 2);
            EXPECT_EQ(textAt(2, 837, ruleY(P, 10) + 30), QStringLiteral("工事41"));
            EXPECT_EQ(textAt(2, 5283, ruleY(P, 10) + 30), QStringLiteral("     41,000"));
            // Both pages show the weight of the whole tally, not a sum for the page.
            EXPECT_EQ(textAt(1, 737, ruleY(P, 7.5)), QStringLiteral("総重量          861t 0 Kg"));
            EXPECT_EQ(textAt(2, 737, ruleY(P, 7.5)), QStringLiteral("総重量          861t 0 Kg"));
            EXPECT_EQ(textAt(2, 20977, ruleY(P, 50) + 30), QStringLiteral("      861,000"));
            // The total row lies between rules 50 and 51, so a rule at 51 on page 1 would mean
            // that the row had been drawn there as well.
            EXPECT_TRUE(hasLine(2, 737, ruleY(P, 51), 22509, ruleY(P, 51), 3));
            EXPECT_FALSE(hasLine(1, 737, ruleY(P, 51), 22509, ruleY(P, 51), 3));
        }
        if (n == 0) {
            EXPECT_EQ(textAt(1, 737, ruleY(P, 7.5)), QStringLiteral("総重量      0 Kg"));
        }
    }
}

TEST_F(Sheets, TallyHeadingsNameTheirPeriod)
{
    const double P = h(18, true) - 80;
    Print_ProjectTally(s, tallyOf(1), monthlyTallyHeading(5, *monthlyPeriod(2019, 5, 25)));
    EXPECT_EQ(textAt(1, 8999, 950), QStringLiteral("    月  報  集  計（5月分）  "));
    EXPECT_EQ(textAt(1, 16198, ruleY(P, 8)), QStringLiteral("2019 年  4 月 26 日  ～　"));
    EXPECT_EQ(textAt(1, 19034, ruleY(P, 8)), QStringLiteral("2019 年  5 月 25 日"));
    EXPECT_TRUE(hasLine(1, 8999, 950 + h(18, true), 14212, 950 + h(18, true), 4));

    const BusinessYear y = *businessYear(2020, 3, 20);
    rec.clearOps();
    // The year is asked for as 2020, when it closes, but is titled 2019 after the year in which it
    // begins.
    Print_ProjectTally(s, tallyOf(1), annualTallyHeading(2020, y, true));
    EXPECT_EQ(textAt(1, 8574, 950), QStringLiteral("    年  報  集  計（2019年度分）  "));
    EXPECT_EQ(textAt(1, 16198, ruleY(P, 8)), QStringLiteral("2019 年 3 月 21 日  ～　"));
    EXPECT_EQ(textAt(1, 18800, ruleY(P, 8)), QStringLiteral("2020 年 3 月 20 日"));
    EXPECT_TRUE(hasLine(1, 8574, 950 + h(18, true), 14638, 950 + h(18, true), 4));

    rec.clearOps();
    // With false the sheet covers what came before that year: it runs up to 20 March 2019, the day
    // before the start, and prints no second date.
    Print_ProjectTally(s, tallyOf(1), annualTallyHeading(2020, y, false));
    EXPECT_EQ(textAt(1, 8574, 950), QStringLiteral("    年  報  集  計（2019年度分）  "));
    EXPECT_EQ(textAt(1, 16198, ruleY(P, 8)), QStringLiteral("2019 年 3 月 20 日までの分"));
    EXPECT_TRUE(textsAt(1, 18800, ruleY(P, 8)).isEmpty());

    rec.clearOps();
    // The day text keeps its typed zero, while the month 5 is padded with a blank to two places.
    Print_ProjectTally(s, tallyOf(0), dailyTallyHeading(QStringLiteral("2024"), QStringLiteral("5"), QStringLiteral("07")));
    EXPECT_EQ(textAt(1, 8999, 950), QStringLiteral("    日  報  集  計    "));
    EXPECT_EQ(textAt(1, 16198, ruleY(P, 8)), QStringLiteral("2024 年  5 月 07 日"));
    EXPECT_TRUE(hasLine(1, 8999, 950 + h(18, true), 12968, 950 + h(18, true), 4));
    // The daily and annual grand totals are "#,###": blank for zero.
    EXPECT_EQ(textAt(1, 20977, ruleY(P, 50) + 30), QString());
}

} // namespace
