/*
 * Checks the text helpers that reports share, using tables of values and expected strings, and
 * then the code that runs a report: printer selection, page breaks and shape drawings. The text
 * cases turn on rounding, fixed field widths and when a zero is left blank. The run tests give
 * runReport a callback that prints into a recorded document, then compare the recorded operations,
 * whether the document was ended or discarded, and the printer that is current afterwards.
 */
#include "shared/reports/ReportKit.h"

#include "shared/reports/ReportTestSupport.h"
#include "shared/Session.h"
#include "shared/schema/Schema.h"

#include <gtest/gtest.h>

using namespace qmv;
using namespace qmv::shared::reports;
using vb::Currency;

namespace {

// Scales to the ten-thousandths that Currency holds. The cast cuts toward zero, so half a unit is
// first added away from zero; without it a product just below a whole number would come out one
// unit short.
Currency kg(double v)
{
    return Currency::fromRaw(static_cast<int64_t>(v * 10000 + (v < 0 ? -0.5 : 0.5)));
}

// Rounding to whole kilograms comes before the choice of unit: 999.5 becomes 1000 and prints as 1
// t 000 Kg, while 999 stays in Kg.
TEST(ReportKit, WeightTextSwitchesToTonnesAtOneThousandAndIsFourteenWide)
{
    const struct {
        double v;
        const char* text;
    } cases[] = {
        {0, "          0 Kg"},  {845, "        845 Kg"},   {999, "        999 Kg"},
        {999.5, "    1 t 000 Kg"}, {1000, "    1 t 000 Kg"}, {12345, "   12 t 345 Kg"},
        {123456789, "123456 t 789 Kg"},
    };
    for (const auto& c : cases) {
        const QString want = QString::fromUtf8(c.text);
        // The 123456 t case is 15 characters long, so right(14) drops its leading 1; the others
        // are 14 already.
        EXPECT_EQ(weightText(kg(c.v)), want.right(14)) << c.v;
    }
}

// Halves round away from zero, so -1234.5 gives -1,235, and a value that rounds to zero, such as
// 0.4, is left blank. Text that is too long loses its front: 1,234,567 in 7 characters leaves
// 234,567.
TEST(ReportKit, FieldsRightAlignAndKeepTheLastCharacters)
{
    const struct {
        double v;
        int width;
        const char* text;
    } cases[] = {
        {0, 7, "       "},        {0.4, 9, "         "},     {1234.5, 9, "    1,235"},
        {1234.4, 9, "    1,234"}, {-1234.5, 9, "   -1,235"},   {1234567, 7, "234,567"},
        {999.4, 11, "        999"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(field(kg(c.v), c.width), QString::fromUtf8(c.text)) << c.v;
    EXPECT_EQ(field(int64_t{12}, 7), "     12");
    // Unlike field, hashesZero writes a 0 for zero.
    EXPECT_EQ(hashesZero(int64_t{0}), "0");
    EXPECT_EQ(hashesZero(kg(1234.5)), "1,235");
    EXPECT_EQ(twoDecimals(12.345), "12.35");
    EXPECT_EQ(twoDecimals(-0.125), "-0.13");
}

TEST(ReportKit, EraOfATypedYear)
{
    // A short year is judged against this date: 8, one year ahead, still counts as 令和, but 9 falls
    // back to 平成. A four-digit year is converted by its date, with the change of era between 30
    // April and 1 May 2019. Text that is no number comes back unchanged under 令和.
    const QDate today(2025, 6, 1);  // 令和 7
    const struct {
        const char* y;
        const char* m;
        const char* d;
        const char* era;
        const char* year;
    } cases[] = {
        {"7", "6", "1", "令和", "7"},     {"8", "1", "1", "令和", "8"},
        {"9", "1", "1", "平成", "9"},     {"30", "4", "1", "平成", "30"},
        {"2018", "4", "1", "平成", "30"}, {"2019", "4", "30", "平成", "31"},
        {"2019", "5", "1", "令和", "1"},  {"2025", "", "", "令和", "7"},
        {"1988", "12", "1", "昭和", "63"}, {"ab", "1", "1", "令和", "ab"},
    };
    for (const auto& c : cases) {
        const EraYear e = eraOfTypedYear(c.y, c.m, c.d, today);
        EXPECT_EQ(e.era, QString::fromUtf8(c.era)) << c.y;
        EXPECT_EQ(e.year, QString::fromUtf8(c.year)) << c.y;
    }
}

// A western year takes four places and is not completed to a century, so 25 prints after two
// blanks. An era year takes two places, and 2018 is converted to 30 before it is placed.
TEST(ReportKit, DateLinesKeepTheirFieldWidths)
{
    EXPECT_EQ(westernDateLine("2025", "6", "1"), "2025 年  6 月  1 日");
    EXPECT_EQ(westernDateLine("25", "12", "31"), "  25 年 12 月 31 日");
    EXPECT_EQ(eraDateLine("7", "6", "1", QDate(2025, 6, 1)), "令和  7 年  6 月  1 日");
    EXPECT_EQ(eraDateLine("30", "6", "1", QDate(2025, 6, 1)), "平成 30 年  6 月  1 日");
    EXPECT_EQ(eraDateLine("2018", "6", "1", QDate(2025, 6, 1)), "平成 30 年  6 月  1 日");
}

// A name takes one line when it is shorter than the limit, so 25 characters need two lines at 25
// but one at 26. With no name, the memo decides between the two short-name cases.
TEST(ReportKit, ProjectNameCases)
{
    const QString n24(24, QChar(0x5de5)), n25(25, QChar(0x5de5)), n26(26, QChar(0x5de5));
    EXPECT_EQ(projectNameCase(n24, "", 25), NameCase::OneLine);
    EXPECT_EQ(projectNameCase(n25, "", 25), NameCase::TwoLines);
    EXPECT_EQ(projectNameCase(n25, "", 26), NameCase::OneLine);
    EXPECT_EQ(projectNameCase(n26, "", 26), NameCase::TwoLines);
    EXPECT_EQ(projectNameCase("", "メモ", 25), NameCase::ShortName);
    EXPECT_EQ(projectNameCase("", "", 25), NameCase::ShortNameNoMemo);
}

// An empty list still gives one empty page, and an exact multiple, such as 12 items at 6, gets no
// empty page after it.
TEST(ReportKit, DealingFillsPagesInOrder)
{
    auto sizes = [](int n) {
        std::vector<int> v;
        for (int i = 0; i < n; ++i)
            v.push_back(i);
        return v;
    };
    const struct {
        int used, perPage;
        std::vector<size_t> perPageCounts;
    } cases[] = {
        {0, 6, {0}},    {1, 6, {1}},    {4, 6, {4}},    {6, 6, {6}},    {7, 6, {6, 1}},
        {12, 6, {6, 6}}, {8, 8, {8}},   {9, 8, {8, 1}}, {12, 8, {8, 4}}, {7, 7, {7}},
        {8, 7, {7, 1}}, {12, 7, {7, 5}},
    };
    for (const auto& c : cases) {
        const auto pages = dealSizes(sizes(c.used), c.perPage);
        ASSERT_EQ(pages.size(), c.perPageCounts.size()) << c.used << "/" << c.perPage;
        for (size_t i = 0; i < pages.size(); ++i)
            EXPECT_EQ(pages[i].size(), c.perPageCounts[i]);
    }
    // Items are dealt by their place in the list, not by their value, so 11 stays on the first
    // page although a page holds 6.
    const auto gaps = dealSizes({0, 2, 11}, 6);
    ASSERT_EQ(gaps.size(), 1u);
    EXPECT_EQ(gaps[0], (std::vector<int>{0, 2, 11}));
}

class ReportRun : public test::ReportTest {};

TEST_F(ReportRun, SelectsTheReportPrinterEndsTheDocumentAndRestores)
{
    // The document is recorded as landscape A4, while the printer's own paper reads B5 afterwards:
    // the report's page setup must not outlast the run.
    runReport(s, 2, 2, [](PrintContext& p) { p.Print("x"); });
    EXPECT_EQ(endDocs(), 1);
    EXPECT_EQ(rec.beginOrientation(), Orientation::Landscape);
    EXPECT_EQ(rec.beginPaper(), Paper::A4);
    EXPECT_EQ(Printers::current(), "Canon LBP");
    EXPECT_EQ(Printers::pageSetup().paper, Paper::B5);
}

TEST_F(ReportRun, AFailingDeviceDiscardsTheDocumentAndRestoresThePrinter)
{
    failAt = 2;
    EXPECT_THROW(runReport(s, 1, 2,
                           [](PrintContext& p) {
                               // Five prints make sure that the failure set at 2 strikes inside
                               // the callback, with the document already begun.
                               for (int i = 0; i < 5; ++i)
                                   p.Print("x");
                           }),
                 PrintError);
    EXPECT_EQ(endDocs(), 0);
    EXPECT_EQ(killedDocs(), 1);
    EXPECT_EQ(Printers::current(), "Canon LBP");
    EXPECT_EQ(Printers::pageSetup().paper, Paper::B5);
}

TEST(ReportKit, PatternFieldsBlankWhereThePatternGivesNothing)
{
    const struct {
        std::optional<double> v;
        const char* pattern;
        int width;
        const char* text;
    } cases[] = {
        {0, "##,###", 6, "      "},   {1000000, "##,###", 6, "00,000"}, {12, "##.0", 4, "12.0"},
        {5.5, "##.0", 4, " 5.5"},     {0, "###0", 4, "   0"},         {0.995, "##.000", 6, "  .995"},
        {15.9, "##.000", 6, "15.900"}, {std::nullopt, "###0", 4, "    "}, {1234, "#,###", 5, "1,234"},
    };
    for (const auto& c : cases) {
        const std::optional<Currency> v = c.v ? std::optional<Currency>(kg(*c.v)) : std::nullopt;
        EXPECT_EQ(patternField(v, QString::fromUtf8(c.pattern), c.width), QString::fromUtf8(c.text))
            << c.pattern << " " << c.v.value_or(-1);
    }
}

TEST(ReportKit, StandardLengthTallyRoundsEachLengthBeforeSumming)
{
    StandardLengthTally t;
    for (int i = 0; i < 3; ++i)
        t.add(0, 1, kg(2.24));  // 6.72 → 7, where the rounded rows would give 6
    t.add(0, 5, kg(0.5));       // an exact half rounds up
    t.add(-1, 5, kg(100));      // no diameter index: nothing
    t.add(0, 19, kg(100));      // outside the lengths: nothing
    EXPECT_EQ(t.cell(0, 1), kg(6.72));
    // The two lengths round to 7 and 1. Rounding their sum of 7.22 instead would give 7, so 8
    // shows that each length is rounded first.
    EXPECT_EQ(t.roundedTotal(0), kg(8));
    // A missing diameter index and a diameter without entries both total zero.
    EXPECT_EQ(t.roundedTotal(-1), Currency());
    EXPECT_EQ(t.roundedTotal(1), Currency());
}

class Pages : public test::ReportTest {};

TEST_F(Pages, SlotPagesOpenPagesOnlyForItemsAndFooterEveryPage)
{
    // Items 0..6 on pages of 3, a page ended early after item 3.
    std::vector<int32_t> progress;
    QStringList events;
    runReport(s, 1, 2, [&](int32_t page) { progress.push_back(page); },
              [&](PrintContext& p, const PageProgress& pp) {
                  SlotPages::Hooks hooks;
                  // The label differs from the sheet number, which shows that both the progress
                  // callback and the header receive the label.
                  hooks.label = [](int32_t sheet) { return sheet * 10; };
                  hooks.header = [&](PrintContext&, int32_t label) { events << QStringLiteral("head %1").arg(label); };
                  hooks.footer = [&](PrintContext&, bool last) { events << (last ? "last foot" : "foot"); };
                  SlotPages pages(p, 3, pp, hooks);
                  for (int item = 0; item < 7; ++item) {
                      // next() gives the slot within the current page, from 0 to 2, and brings up
                      // a new sheet with its header when one is needed.
                      const int slot = pages.next();
                      p.CurrentX = 0;
                      p.CurrentY = slot * 100;
                      p.Print(QString::number(item));
                      if (item == 3)
                          pages.endPage();
                  }
                  // A full page can't know whether it is the last until another item or finish()
                  // comes. Item 6 fills page 3, yet its footer must still be told that it is the
                  // last.
                  pages.finish();
              });
    // Page 1 full; item 3 alone on page 2; items 4..6 fill page 3, after
    // which no sheet follows.
    EXPECT_EQ(progress, (std::vector<int32_t>{10, 20, 30}));
    EXPECT_EQ(events, (QStringList{"head 10", "foot", "head 20", "foot", "head 30", "last foot"}));
    EXPECT_EQ(rec.pages(), 3);
    EXPECT_EQ(endDocs(), 1);
    EXPECT_EQ(textAt(2, 0, 0), "3");
    EXPECT_EQ(textAt(3, 0, 200), "6");
}

TEST_F(Pages, ShapeDrawingsReadEachShapeOnceAPrint)
{
    s.dbTorvel = test::makeDb(schema::kTorvel, schema::torvelTables());
    test::insertRow(*s.dbTorvel, "形状テーブル", {{"形状コード", 4}, {"内部コード", 1}, {"形状データ", " LINE  0,0,8000,0,255,"}});
    PrintContext p(std::make_unique<RecordingBackend>());
    // The context owns the backend, so this reference may be used only while p lives.
    auto& lines = static_cast<RecordingBackend&>(p.backend());
    ShapeDrawings shapes(s);
    shapes.draw(p, 3050, 700, 4, {});
    // The shape's rows go away: the print keeps drawing what it read.
    s.dbTorvel->exec("DELETE FROM 形状テーブル");
    shapes.draw(p, 3050, 1400, 4, {});
    const auto drawn = lines.ofKind(PrintOp::Line);
    ASSERT_EQ(drawn.size(), 2);
    // Each call places the stored line anew, at the same distance below the y it was given.
    EXPECT_DOUBLE_EQ(drawn[0].y1, 700 + 660);
    EXPECT_DOUBLE_EQ(drawn[1].y1, 1400 + 660);
    // A new print reads again.
    ShapeDrawings next(s);
    // The new object has nothing kept and finds the row gone, so it draws nothing and the count
    // stays at 2.
    next.draw(p, 3050, 2100, 4, {});
    EXPECT_EQ(lines.ofKind(PrintOp::Line).size(), 2);
}

} // namespace
