// vosterk1's reports: the shared material layouts and the ウルボン table with
// vosterk1's variant, checked through the recording backend.

#include "shared/reports/Vosterk1Reports.h"

#include "platform/core/IniFile.h"
#include "shared/reports/ReportTestSupport.h"
#include "shared/Session.h"

#include <gtest/gtest.h>

#include <functional>

using namespace qmv;
using namespace qmv::shared::reports;
using qmv::shared::tally::TallyResult;
using vb::Currency;

namespace {

using test::firstSizes;
using test::kg;

// Each listed diameter: 10 + d bars of 6.0 m, 123.4 kg in the cell, 123 kg
// in total, 120 kg installed, 2 welds, grade SD345.
TallyResult tallyOf(const std::vector<int>& sizes)
{
    return test::tallyOf(sizes, QStringLiteral("SD345"));
}

using SheetPrint = std::vector<int> (*)(Session&, const TallyResult&, const HeaderTexts&,
                                        const Vosterk1ReportSettings&);

// Each test gets its own heading texts, settings and recording. Within one test they live on
// through all the cases of a loop, so a case has to set every field it depends on and empty the
// recording before it prints.
class Vosterk1Report : public test::ReportTest {
protected:
    HeaderTexts texts = test::sampleTexts();
    Vosterk1ReportSettings v;

    void SetUp() override
    {
        ReportTest::SetUp();
        // Era dates are judged against this day, so it is pinned; with the real day the expected
        // era names could change over time.
        v.today = QDate(2026, 12, 18);
    }
    bool printed(const QString& text) const { return rec.findText(text).has_value(); }
    int count(const QString& text) const { return static_cast<int>(rec.findTexts(text).size()); }
    // The texts of a page near (x, y), joined; half a twip either way, for
    // positions the layouts keep in single precision.
    QString near(int page, double x, double y) const
    {
        // Nothing at the place gives an empty string, which tests use to check that a text is
        // absent. Several texts at one place are joined in the order they were drawn, so a second,
        // unwanted text there makes the comparison fail.
        QString out;
        for (const PrintOp& op : rec.onPage(page))
            if (op.kind == PrintOp::Text && qAbs(op.x1 - x) < 0.5 && qAbs(op.y1 - y) < 0.5)
                out += op.text;
        return out;
    }
    std::optional<PrintOp> opNear(int page, double x, double y) const
    {
        // Returns the first text drawn at the place, for checks on its font; no match gives an
        // empty optional.
        for (const PrintOp& op : rec.onPage(page))
            if (op.kind == PrintOp::Text && qAbs(op.x1 - x) < 0.5 && qAbs(op.y1 - y) < 0.5)
                return op;
        return std::nullopt;
    }
    bool lineNear(int page, double x1, double y1, double x2, double y2, int width) const
    {
        // The ends are compared in drawing order, so the same line drawn from its other end does
        // not match. The width must be equal exactly; only the coordinates have the half-twip
        // tolerance.
        for (const PrintOp& op : rec.onPage(page))
            if (op.kind == PrintOp::Line && qAbs(op.x1 - x1) < 0.5 && qAbs(op.y1 - y1) < 0.5
                && qAbs(op.x2 - x2) < 0.5 && qAbs(op.y2 - y2) < 0.5 && op.drawWidth == width)
                return true;
        return false;
    }
    // The portrait heading's base line and row pitch.
    double portraitBase() const { return 2.5 * (h(18, true) + 100); }
    // The customer line narrows the gap between rows from 35 to 25 twips, so everything placed by
    // row number moves with it: row 7 lies 70 twips lower without a customer.
    double portraitPitch(bool customer = true) const { return h(13, false) + (customer ? 25 : 35); }
    // The landscape heading pitch and the table's row line r.
    double headPitch() const { return h(14, false) + 35; }
    // Rows are 280 twips apart from 700. That gives the fixed numbers used below: row(8) is 2940,
    // row(9) 3220, row(10) 3500, row(30) 9100 and row(37) 11060.
    static double row(double r) { return 700 + 280 * r; }
};

QString u(const char* s)
{
    return QString::fromUtf8(s);
}

// ---- pages and diameters ----------------------------------------------------

TEST_F(Vosterk1Report, PageCountFollowsTheChosenDiameters)
{
    struct Layout {
        SheetPrint print;
        // The number of diameters that fit on one page of this layout.
        int perPage;
    } layouts[] = {{vosterk1::Print_ZaimeiHyo_A4T, 6},
                   {vosterk1::Print_ZaimeiHyo_A4T2, 6},
                   {vosterk1::Print_ZaimeiHyo_A4Y, 7},
                   {vosterk1::Print_ZaimeiHyo_A4Y2, 8}};
    for (const Layout& l : layouts) {
        // Covers an empty tally, each layout's exact page size, one more than that, and all twelve
        // diameters.
        for (int n : {0, 1, 6, 7, 8, 9, 12}) {
            // The recording collects every document printed into it, so it is emptied before each
            // run; otherwise pages and closed documents of earlier cases would be counted too.
            rec.clearOps();
            const auto used = l.print(s, tallyOf(firstSizes(n)), texts, v);
            // The print function returns the diameter indexes it put on the sheet, in rising
            // order.
            EXPECT_EQ(used, firstSizes(n));
            // A tally without diameters still prints one page, and a count equal to perPage does
            // not open a second: with 6 per page, 6 diameters give one page and 7 give two.
            EXPECT_EQ(rec.pages(), n > l.perPage ? 2 : 1) << l.perPage << " " << n;
            EXPECT_EQ(endDocs(), 1);
            const auto totals = rec.textsContaining(u("総重量  "));
            // The grand total appears once in the document, on the first page, also when the table
            // runs on to a second.
            ASSERT_EQ(totals.size(), 1);
            EXPECT_EQ(totals[0].page, 1);
            // The diameter after a full first page opens the second page.
            if (n > l.perPage) {
                const QString labels[] = {u("D 29"), u("D 32"), u("D 35")};
                const auto first = rec.findText(u("D 10"));
                // Diameter indexes start at 0, so the first one on page two has the index perPage.
                // With 6, 7 and 8 per page that is D29, D32 and D35, found here at perPage - 6.
                const auto next = rec.findText(labels[l.perPage - 6]);
                ASSERT_TRUE(first && next);
                EXPECT_EQ(first->page, 1);
                EXPECT_EQ(next->page, 2);
            }
        }
    }
}

TEST_F(Vosterk1Report, PortraitDiametersByTheirFiguresOrUpToTheLastWithWeight)
{
    TallyResult r = tallyOf({0, 4});
    r.Syu_Assetu[11] = 3;  // welds alone on D51
    r.Syu_Setudan[10] = 5;  // cuts alone on D41
    // The cut total is set as well, to show that neither a cell nor the total of cuts brings D41
    // onto the sheet, while welds alone do bring D51.
    r.Syu_SetudanSou = 5;
    EXPECT_EQ(vosterk1::sheetSizes(MaterialLayout::PortraitCount, r, v), (std::vector<int>{0, 4, 11}));
    // With this switch on, the diameters from D10 up to the last one with weight are marked even
    // if they are empty. The last weight is on D22, index 4, so D25 stays out.
    v.NaiFutosa_Insatu = 1;
    // D10 up to D22, and D51 with its welds: the marks and their count are
    // one set, and the page count follows it.
    const std::vector<int> marked{0, 1, 2, 3, 4, 11};
    EXPECT_EQ(vosterk1::sheetSizes(MaterialLayout::PortraitCountWeight, r, v), marked);
    // The printing function must return the same set that sheetSizes gives. Its six diameters just
    // fill one portrait page.
    EXPECT_EQ(vosterk1::Print_ZaimeiHyo_A4T2(s, r, texts, v), marked);
    EXPECT_EQ(rec.pages(), 1);
    // D16 has no figures at all and is on the sheet only through the switch.
    EXPECT_TRUE(printed(u("D 16")));
    EXPECT_TRUE(printed(u("D 51")));
}

TEST_F(Vosterk1Report, LandscapeMarksFollowTheGridAndTheInstalledWeightSwitch)
{
    // Each of the indexes 1 to 4 has a different kind of figure, so the marked set of a case shows
    // directly which kinds count: full weight on D13, bars without weight on D16, welds on D19,
    // installed weight on D22.
    TallyResult r = tallyOf({1});
    r.Syu_TeiHonsu[2][3] = 4;           // D16: counts without weight
    r.Syu_Assetu[3] = 2;                // D19: welds alone
    r.Syu_ToriJyuuryoKei[4] = kg(7);    // D22: installed weight alone
    struct Case {
        int32_t weightGrid, tori;
        std::vector<int> marked;
    } cases[] = {
        {1, 0, {1}},
        {1, 1, {1, 4}},
        {0, 0, {1, 2, 3}},
        {0, 1, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        v.Meisai_JyuuryoHyouji = c.weightGrid;
        v.ToriJyuuryo_Inji = c.tori;
        EXPECT_EQ(vosterk1::sheetSizes(MaterialLayout::LandscapeCount, r, v), c.marked)
            << c.weightGrid << " " << c.tori;
    }
    // Diameters without weight: D10 up to the last with weight, one set.
    v.NaiFutosa_Insatu = 1;
    r.Syu_TeiJyuuryoKei[5] = kg(1);
    // The last weight is now at index 5, so the marks run without a gap from 0 to 5, whatever
    // figures lie between.
    EXPECT_EQ(vosterk1::sheetSizes(MaterialLayout::LandscapeCountWeight, r, v), firstSizes(6));
}

// ---- portrait ---------------------------------------------------------------

TEST_F(Vosterk1Report, PortraitCountLayoutCells)
{
    vosterk1::Print_ZaimeiHyo_A4T2(s, tallyOf({0}), texts, v);
    const double B = portraitBase(), P = portraitPitch();
    // Turns a row number of the portrait table into its y position; most texts stand 30 twips
    // below the line of their row.
    auto Y = [&](double r) { return B + r * P; };
    EXPECT_EQ(near(1, 1250, Y(7) + 30), "D 10");
    EXPECT_EQ(near(1, 2500, Y(7) + 30), "SD345");
    EXPECT_EQ(near(1, 2850, Y(8) + 30), u("本　数"));
    // The rows of lengths start at 9, so length index 5 is in row 14. The count is 10 + 0 bars,
    // set to the right in seven characters.
    EXPECT_EQ(near(1, 2800, Y(9 + 5) + 30), "     10");
    // The sum of the weight is in row 27 and the welds are in row 28, each right-aligned in its
    // own width.
    EXPECT_EQ(near(1, 2600, Y(27) + 30), "        123");
    EXPECT_EQ(near(1, 3250, Y(28) + 30), "    2");
    // Frame: the outer lines in 5, the label lines in 2, no weight column.
    EXPECT_TRUE(lineNear(1, 500, Y(7), 500, Y(51), 5));
    EXPECT_TRUE(lineNear(1, 10850, Y(7), 10850, Y(51), 5));
    EXPECT_TRUE(lineNear(1, 1200, Y(30), 1200, Y(51), 2));
    // This rule would part the counts from the weights; the layout with counts only must not draw
    // it.
    EXPECT_FALSE(lineNear(1, 2450, Y(8), 2450, Y(27), 1));
    EXPECT_TRUE(lineNear(1, 500, Y(49), 10850, Y(49), 5));
    EXPECT_TRUE(lineNear(1, 500, Y(50), 10850, Y(50), 1));
}

TEST_F(Vosterk1Report, PortraitCountAndWeightCells)
{
    // Three diameters stand side by side in one band, so four of them are needed to reach the
    // lower band.
    vosterk1::Print_ZaimeiHyo_A4T(s, tallyOf({0, 1, 2, 3}), texts, v);
    const double B = portraitBase(), P = portraitPitch();
    auto Y = [&](double r) { return B + r * P; };
    EXPECT_EQ(near(1, 1550, Y(8) + 30), u("本　数"));
    EXPECT_EQ(near(1, 2850, Y(8) + 30), u("重　量"));
    EXPECT_EQ(near(1, 1550, Y(14) + 30), "     10");
    // The cell holds 123.4 kg and is printed in whole kilograms as 123.
    EXPECT_EQ(near(1, 2830, Y(14) + 30), "      123");
    // The fourth diameter opens the lower band.
    EXPECT_EQ(near(1, 1250, Y(29) + 30), "D 19");
    // The lower band repeats the upper one 22 rows further down: the cell of row 14 is in row 36.
    // Index 3 has 10 + 3 bars.
    EXPECT_EQ(near(1, 1550, Y(31 + 5) + 30), "     13");
    // Blocks are 3450 twips apart, so this is the weight sum of the second diameter, D13.
    EXPECT_EQ(near(1, 3450 + 2600, Y(27) + 30), "        123");
    EXPECT_TRUE(lineNear(1, 2450, Y(8), 2450, Y(27), 1));
    // The inner rule of the third block, 2450 + 2 × 3450 = 9350, in the lower band. It is drawn
    // although only the first block of that band holds a diameter.
    EXPECT_TRUE(lineNear(1, 9350, Y(30), 9350, Y(49), 1));
}

TEST_F(Vosterk1Report, CutBoxesOnlyForTalliedCutsFiguresAlsoForTypedOnes)
{
    struct Case {
        int64_t tallied;
        int32_t typed;
        // boxes stands for the printed 切断 headings with their dividing line, figures for the
        // number of cuts under a diameter. A typed value alone brings the figures without the
        // boxes.
        bool boxes, figures;
    } cases[] = {{0, 0, false, false}, {5, 0, true, true}, {0, 3, false, true}};
    for (SheetPrint print : {vosterk1::Print_ZaimeiHyo_A4T, vosterk1::Print_ZaimeiHyo_A4T2}) {
        for (const Case& c : cases) {
            rec.clearOps();
            TallyResult r = tallyOf({0});
            // The cell is filled from whichever source the case uses, but the total below gets
            // only the tallied number; this is how the two sources are told apart.
            r.Syu_Setudan[0] = c.tallied ? c.tallied : c.typed;
            r.Syu_SetudanSou = c.tallied;
            v.Setudan_Nyuryoku = c.typed;
            print(s, r, texts, v);
            const double B = portraitBase(), P = portraitPitch();
            const double weldY = B + 28 * P + 30;
            // All six blocks of the page get the heading, although the tally has a single
            // diameter.
            EXPECT_EQ(count(u("切断")), c.boxes ? 6 : 0) << c.tallied << " " << c.typed;
            EXPECT_EQ(lineNear(1, 2225, B + 28 * P, 2225, B + 29 * P, 1), c.boxes);
            // The weld figure moves from 3250 to 1600 to make room as soon as cuts are printed
            // beside it.
            EXPECT_EQ(near(1, c.figures ? 1600 : 3250, weldY), "    2");
            const QString cut = QStringLiteral("    %1").arg(r.Syu_Setudan[0]);
            // Without cuts the weld figure stands at 3250, 15 twips away and outside the half-twip
            // tolerance, so this place must read as empty.
            EXPECT_EQ(near(1, 3265, weldY), c.figures ? cut : QString()) << c.tallied << " " << c.typed;
        }
    }
}

TEST_F(Vosterk1Report, PortraitCustomerLinePitchAndTotals)
{
    struct Case {
        bool customer;
        double kg;
        const char* total;
    } cases[] = {
        {true, 999, "総重量          999 Kg"},
        {false, 1000, "総重量      1 t 000 Kg"},
        {true, 12345, "総重量     12 t 345 Kg"},
    };
    for (const Case& c : cases) {
        rec.clearOps();
        texts.customer = c.customer ? u("丸山建設") : QString();
        TallyResult r = tallyOf({0});
        r.Syu_TeiJyuuryoSou = kg(c.kg);
        vosterk1::Print_ZaimeiHyo_A4T(s, r, texts, v);
        const double B = portraitBase(), P = portraitPitch(c.customer);
        // Without a customer the whole line is gone, the 御中 included.
        EXPECT_EQ(near(1, 500, B - 200), c.customer ? u("丸山建設　御中") : QString());
        if (c.customer) {
            const double y = B - 200 + h(13, false);
            // The customer with its 御中 is seven full-width characters, or 14 bytes. At 141.5 twips
            // a byte from 600 the rule ends at 2581.
            EXPECT_TRUE(lineNear(1, 500, y, 600 + 14 * 141.5, y, 3));
        }
        EXPECT_EQ(near(1, 700, B + 5 * P), u(c.total)) << c.kg;
        // The top of the frame follows the pitch, so it is checked with and without a customer.
        EXPECT_TRUE(lineNear(1, 500, B + 7 * P, 10850, B + 7 * P, 5)) << c.customer;
        // The title and its rule.
        EXPECT_EQ(near(1, 3500, 300), u("合  計  数  量  表"));
        EXPECT_TRUE(lineNear(1, 3300, 300 + h(18, true) + 50, 7200, 300 + h(18, true) + 50, 4));
    }
    rec.clearOps();
    v.Suuryou_Title = 3;  // vosterk1 knows two titles
    vosterk1::Print_ZaimeiHyo_A4T(s, tallyOf({0}), texts, v);
    // A title number above the known ones prints the second title.
    EXPECT_TRUE(printed(u("材  料  明  細  表")));
}

TEST_F(Vosterk1Report, PortraitDateLines)
{
    struct Case {
        int16_t hyouki;
        const char *year, *month, *day, *line;
    } cases[] = {
        {1, "2025", "6", "1", "2025 年  6 月  1 日"},
        {2, "29", "10", "01", "平成 29 年 10 月 01 日"},
        {2, "31", "04", "30", "平成 31 年 04 月 30 日"},
        {2, "8", "12", "1", "令和  8 年 12 月  1 日"},
    };
    for (SheetPrint print : {vosterk1::Print_ZaimeiHyo_A4T, vosterk1::Print_ZaimeiHyo_A4T2}) {
        for (const Case& c : cases) {
            rec.clearOps();
            texts.year = u(c.year);
            texts.month = u(c.month);
            texts.day = u(c.day);
            v.Hizuke_Hyouki = c.hyouki;
            print(s, tallyOf({0}), texts, v);
            const double y = portraitBase() + portraitPitch() - 1200;
            const bool western = c.hyouki == 1;
            // The era form is longer, so it starts 200 twips further left than the western one and
            // gets a wider rule: 2800 twips instead of 2400.
            EXPECT_EQ(near(1, western ? 8500 : 8300, y), u(c.line)) << c.year;
            const double ruleY = y + h(12, false);
            EXPECT_TRUE(lineNear(1, western ? 8400 : 8200, ruleY, western ? 10800 : 11000, ruleY, 2)) << c.year;
        }
    }
}

TEST_F(Vosterk1Report, ProjectNamesAreFittedDownToThreePoints)
{
    struct Case {
        int chars;
        // The sizes begin at 12 points in portrait and 14 in landscape. For 100 characters, or 200
        // bytes, the landscape width at 4.5 points is 200 × 45 + 1067 = 10067, under the limit of
        // 10500; at 5 points it would be 11067. At 400 characters nothing fits, and the size stops
        // at 3.
        double portraitSize, landscapeSize;
    } cases[] = {{10, 12, 14}, {26, 8.5, 14}, {100, 3, 4.5}, {400, 3, 3}};
    for (const Case& c : cases) {
        // A full-width character repeated, so that each one counts as two bytes in the fitting.
        texts.longName = QString(c.chars, QChar(0x4E00));
        rec.clearOps();
        vosterk1::Print_ZaimeiHyo_A4T(s, tallyOf({0}), texts, v);
        auto name = rec.findText(texts.longName);
        ASSERT_TRUE(name);
        // The start of the name stays where it is whatever size the fitting chooses.
        EXPECT_EQ(name->x1, 1460);
        EXPECT_EQ(name->font.size, c.portraitSize) << c.chars;
        rec.clearOps();
        vosterk1::Print_ZaimeiHyo_A4Y2(s, tallyOf({0}), texts, v);
        name = rec.findText(texts.longName);
        ASSERT_TRUE(name);
        EXPECT_EQ(name->x1, 1567);
        EXPECT_EQ(name->font.size, c.landscapeSize) << c.chars;
    }
}

// ---- landscape ---------------------------------------------------------------

TEST_F(Vosterk1Report, CountSheetCellsAndFrame)
{
    vosterk1::Print_ZaimeiHyo_A4Y2(s, tallyOf({0}), texts, v);
    EXPECT_EQ(near(1, 6500, 250), u("合  計  数  量  表"));
    EXPECT_EQ(near(1, 500, 700), u("丸山建設　御中"));
    EXPECT_EQ(near(1, 750, row(8) + 30), "D 10");
    EXPECT_EQ(near(1, 1500, row(8) + 30), "SD345");
    // Eight blocks of 1910 twips stand side by side. The first and the last are checked, because
    // the headings are printed for empty blocks too.
    for (int b : {0, 7})
        EXPECT_EQ(near(1, 1850 + 1910 * b, row(9) + 50), u("本 数")) << b;
    EXPECT_EQ(near(1, 530, row(10) + 50), " 3.5");
    // The first length, 3.5 m, is in row 10, so length index 5, which is 6.0 m, is in row 15.
    EXPECT_EQ(near(1, 1580, row(15) + 50), "     10");
    EXPECT_EQ(near(1, 1170, row(28) + 50), "        123");
    EXPECT_EQ(near(1, 1580, row(29) + 50), "      2");
    EXPECT_EQ(opNear(1, 1580, row(15) + 50)->font.size, 10);
    // Sides to 11060, block borders and inner rules to the table bottom.
    EXPECT_TRUE(lineNear(1, 500, 2940, 500, 11060, 3));
    // The right side follows from the blocks: 500 + 8 × 1910 = 15780.
    EXPECT_TRUE(lineNear(1, 15780, 2940, 15780, 11060, 3));
    EXPECT_TRUE(lineNear(1, 2410, 2940, 2410, 9100, 3));
    EXPECT_TRUE(lineNear(1, 950, 3220, 950, 9100, 2));
    // The inner rule of the eighth block, 950 + 7 × 1910 = 14320.
    EXPECT_TRUE(lineNear(1, 14320, 3220, 14320, 9100, 2));
    EXPECT_TRUE(lineNear(1, 500, 3220, 15780, 3220, 1));
    EXPECT_TRUE(lineNear(1, 500, 3500, 15780, 3500, 3));
    EXPECT_TRUE(lineNear(1, 500, 9100, 15780, 9100, 3));
    EXPECT_TRUE(lineNear(1, 500, 11060, 15780, 11060, 3));
}

TEST_F(Vosterk1Report, LandscapeWithoutCustomerKeepsItsPlacesAndRulesTheNameInFour)
{
    // A name of blanks is no customer.
    for (const QString& addressee : {u("丸山建設"), QString(), u(" "), u("　")}) {
        // trimmed also removes the full-width blank, so all three blank names count as no
        // customer.
        const bool customer = !addressee.trimmed().isEmpty();
        rec.clearOps();
        texts.customer = addressee;
        vosterk1::Print_ZaimeiHyo_A4Y2(s, tallyOf({0}), texts, v);
        EXPECT_EQ(!rec.textsContaining(u("御中")).isEmpty(), customer);
        if (customer) {
            // 14 bytes with "　御中": 141.5 twips a byte from 600.
            const double y = 700 + h(14, false);
            EXPECT_TRUE(lineNear(1, 500, y, 600 + 14 * 141.5, y, 3));
        }
        const auto name = rec.findText(texts.longName);
        ASSERT_TRUE(name);
        // The name keeps its height on the page in either case; unlike in portrait, a missing
        // customer does not change the pitch here.
        EXPECT_NEAR(name->y1, 700 + 1.5 * headPitch() - h(14, false) + 400, 0.5);
        const double ruleY = name->y1 + h(14, false);
        // Ten characters at 14 points and 20.1 twips a point give 2814; with the 1067 of the
        // caption's room the rule ends at 4381.
        EXPECT_TRUE(lineNear(1, 500, ruleY, 500 + 10 * 14 * 20.1 + 1067, ruleY, customer ? 3 : 4)) << customer;
    }
}

TEST_F(Vosterk1Report, OptionalRowsByTotalsOrTypedValuesAndTheInstalledRow)
{
    struct Case {
        int64_t couplers;
        int32_t typedCouplers, typedPlates, typedCuts, tori;
        double kapura, db, cut, tori_;  // label tops; 0 absent
        double bottom;
    } cases[] = {
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 9100},
        {0, 0, 0, 1, 0, 0, 0, 9140, 0, 9380},
        {0, 0, 2, 1, 0, 0, 9150, 9420, 0, 9660},
        {4, 0, 0, 0, 1, 9150, 0, 0, 9430, 9660},
        {0, 5, 2, 1, 1, 9150, 9430, 9700, 9990, 10220},
        {0, 0, 0, 0, 1, 0, 0, 0, 9150, 9380},
    };
    for (const Case& c : cases) {
        rec.clearOps();
        TallyResult r = tallyOf({0});
        // The cells hold couplers, plates and cuts in every case, also where no row is expected.
        // The first case thus shows that figures of a diameter alone do not open a row; it takes a
        // total or a typed value.
        r.Syu_Nejisu[0] = c.couplers ? c.couplers : 6;
        r.Syu_NejisuSou = c.couplers;
        r.Syu_Teityakuban[0] = 7;
        r.Syu_Setudan[0] = 8;
        v.Nejisu_Nyuryoku = c.typedCouplers;
        v.Teityakuban_Nyuryoku = c.typedPlates;
        v.Setudan_Nyuryoku = c.typedCuts;
        v.ToriJyuuryo_Inji = c.tori;
        vosterk1::Print_ZaimeiHyo_A4Y2(s, r, texts, v);
        const std::pair<const char*, double> labels[] = {
            {"ｶﾌﾟﾗ", c.kapura}, {"ＤＢ", c.db}, {"切断", c.cut}, {"取重", c.tori_}};
        for (const auto& [label, y] : labels) {
            const auto op = rec.findText(u(label));
            // A top of 0 in the table means that the label must not be printed at all.
            EXPECT_EQ(op.has_value(), y > 0) << label << " " << c.bottom;
            if (op && y > 0) {
                EXPECT_EQ(op->x1, 530) << label;
                EXPECT_NEAR(op->y1, y, 0.5) << label << " " << c.bottom;
            }
        }
        if (c.kapura > 0) {
            // A typed value only opens the row; the figure printed comes from the tally's cell.
            // With 5 typed, the cell still shows its 6.
            EXPECT_EQ(near(1, 1580, c.kapura), QStringLiteral("      %1").arg(r.Syu_Nejisu[0]));
        }
        if (c.cut > 0) {
            EXPECT_EQ(near(1, 1580, c.cut), "      8");
        }
        if (c.tori_ > 0) {
            EXPECT_EQ(near(1, 1170, c.tori_), "        120");
        }
        // The block borders must grow with the added rows, or the lowest rows would stand outside
        // the frame.
        EXPECT_TRUE(lineNear(1, 2410, 2940, 2410, c.bottom, 3)) << c.bottom;
        // The eighth inner rule is thin with the installed-weight row.
        EXPECT_TRUE(lineNear(1, 14320, 3220, 14320, c.bottom, c.tori ? 1 : 2)) << c.bottom;
        EXPECT_TRUE(lineNear(1, 500, c.bottom, 15780, c.bottom, 3)) << c.bottom;
    }
}

TEST_F(Vosterk1Report, WeightSheetCellsFrameAndSecondPageOffsets)
{
    v.ToriJyuuryo_Inji = 1;
    // Eight diameters are one more than this layout's seven, so D32 stands alone on the second
    // page, where the different offsets can be checked.
    vosterk1::Print_ZaimeiHyo_A4Y(s, tallyOf(firstSizes(8)), texts, v);
    ASSERT_EQ(rec.pages(), 2);
    EXPECT_EQ(near(1, 1000, row(8) + 30), "D 10");
    EXPECT_EQ(near(1, 1750, row(8) + 30), "SD345");
    EXPECT_EQ(near(1, 1100, row(9) + 50), u("本 数"));
    EXPECT_EQ(near(1, 2000, row(9) + 50), u("重 量"));
    EXPECT_EQ(near(1, 970, row(15) + 50), "     10");
    EXPECT_EQ(near(1, 1720, row(15) + 50), "      123");
    // Sums 40 under their line on the first page, 50 on the second; the
    // installed weight at 1500, then 1505.
    EXPECT_EQ(near(1, 1505, row(28) + 40), "        123");
    EXPECT_EQ(near(1, 1905, row(29) + 40), "      2");
    EXPECT_EQ(near(1, 1500, row(30) + 40), "        120");
    EXPECT_EQ(near(2, 1505, row(28) + 50), "        123");
    EXPECT_EQ(near(2, 1505, row(30) + 50), "        120");
    // The label keeps its distance of 50 on the first page, although the sums beside it stand at
    // 40.
    EXPECT_EQ(near(1, 529, row(30) + 50), u("取重"));
    // The right side as thick as the left.
    EXPECT_TRUE(lineNear(1, 15830, 2940, 15830, 11060, 3));
    // Blocks are 2190 wide here: the first ends at 2690 and the seventh at 15830. The border runs
    // down to row 31 because the installed weight adds one row.
    EXPECT_TRUE(lineNear(1, 2690, 2940, 2690, row(31), 3));
    // The rule between counts and weights ends at row 28, where the sums begin; these use the full
    // width of a block.
    EXPECT_TRUE(lineNear(1, 1700, 3220, 1700, row(28), 1));
    // Totals on the first page: 総重量 and 取付総重量.
    const double H = headPitch();
    // Eight diameters with 123 kg each make 984 kg, and with 120 kg installed each 960 kg. Both
    // totals cover the whole tally, not just the seven diameters of this page.
    EXPECT_EQ(near(1, 700, 700 + 5 * H), u("総重量          984 Kg"));
    EXPECT_EQ(near(1, 7000, 700 + 5 * H), u("取付総重量          960 Kg"));
    EXPECT_TRUE(near(2, 700, 700 + 5 * H).isEmpty());
}

TEST_F(Vosterk1Report, LandscapeProjectNameCaptionApartInBothLayouts)
{
    struct Case {
        QString longName;
        int32_t split;
        const char* caption;
        double captionRow, nameRow;
    } cases[] = {
        {u("北町共同住宅新築工事"), 50, "工事名　", 1.5, 1.5},
        {u("北町共同住宅新築工事"), 4, "工事名　", 2.5, 1.5},
        {QString(), 50, "工事名", 2.5, 2.5},
    };
    for (SheetPrint print : {vosterk1::Print_ZaimeiHyo_A4Y, vosterk1::Print_ZaimeiHyo_A4Y2}) {
        for (const Case& c : cases) {
            rec.clearOps();
            texts.longName = c.longName;
            v.CurKojKugiriSu = c.split;
            print(s, tallyOf({0}), texts, v);
            const double H = headPitch();
            const auto caption = rec.findText(u(c.caption));
            ASSERT_TRUE(caption) << c.split;
            EXPECT_EQ(caption->x1, 500);
            EXPECT_EQ(caption->font.size, 12);
            // Each text's own line height is subtracted, so a 12-point caption and a 14-point name
            // in the same row end at the same lower edge.
            EXPECT_NEAR(caption->y1, 700 + c.captionRow * H - h(12, false) + 400, 0.5);
            // The first piece is what lies before the split: for 4 it is 北町共同.
            const QString first = c.longName.isEmpty() ? texts.shortName
                                  : c.split == 50       ? c.longName
                                                        : c.longName.left(c.split);
            const auto name = rec.findText(first);
            ASSERT_TRUE(name) << c.split;
            EXPECT_EQ(name->x1, 1567);
            // The height is taken from the recorded size, since the name may have been fitted to a
            // smaller one.
            EXPECT_NEAR(name->y1, 700 + c.nameRow * H - h(name->font.size, false) + 400, 0.5);
        }
    }
}

TEST_F(Vosterk1Report, LandscapeDatePlacesAndStyles)
{
    texts.year = QStringLiteral("06");
    texts.month = QStringLiteral("4");
    texts.day = QStringLiteral("1");
    struct Case {
        SheetPrint print;
        int32_t place;
        int16_t hyouki;
        double x;
        const char* line;
    } cases[] = {
        {vosterk1::Print_ZaimeiHyo_A4Y2, 0, 2, 6800, "令和 06 年  4 月  1 日"},
        {vosterk1::Print_ZaimeiHyo_A4Y2, 1, 2, 13400, "令和 06 年  4 月  1 日"},
        {vosterk1::Print_ZaimeiHyo_A4Y, 0, 2, 6800, "令和 06 年  4 月  1 日"},
        {vosterk1::Print_ZaimeiHyo_A4Y, 1, 2, 13400, "令和06  年  4 月  1 日"},
        {vosterk1::Print_ZaimeiHyo_A4Y2, 0, 1, 7000, "  06 年  4 月  1 日"},
        {vosterk1::Print_ZaimeiHyo_A4Y, 2, 1, 13600, "  06 年  4 月  1 日"},
    };
    for (const Case& c : cases) {
        rec.clearOps();
        v.Hizuke_InjiIchi = c.place;
        v.Hizuke_Hyouki = c.hyouki;
        c.print(s, tallyOf({0}), texts, v);
        // This piece, with a blank on both sides, occurs in all the expected forms, and finding it
        // once shows that the date is not printed at two places.
        const auto date = rec.textsContaining(u(" 年 "));
        ASSERT_EQ(date.size(), 1);
        EXPECT_EQ(date[0].text, u(c.line)) << c.place << " " << c.x;
        EXPECT_EQ(date[0].x1, c.x);
        EXPECT_EQ(date[0].font.size, 10);
        const bool centre = c.place == 0;
        EXPECT_NEAR(date[0].y1, centre ? 700 + 3 * headPitch() + 300 : 200, 0.5);
        const double ruleY = date[0].y1 + h(10, false);
        const bool western = c.hyouki == 1;
        // Only the date in the middle has a rule; the one in the corner must have none at this
        // spot.
        EXPECT_EQ(lineNear(1, western ? 6900 : 6700, ruleY, western ? 9050 : 9150, ruleY, 2), centre)
            << c.place << " " << c.x;
    }
}

TEST_F(Vosterk1Report, LowerMemoPlacementsByOptionalRowsAndTheInstalledRow)
{
    struct Memo {
        double x, line;  // line 1 or 2 under the table
        double size;
    };
    struct Case {
        SheetPrint print;
        // The value counts how many of the three are typed, always from the front: 2 means
        // couplers and plates, but no cuts.
        int optional;  // typed couplers, plates and cuts in this order
        int32_t tori;
        std::vector<int> present;  // memo numbers 1..3
        std::vector<Memo> places;  // one per present memo
    } cases[] = {
        {vosterk1::Print_ZaimeiHyo_A4Y2, 0, 0, {1, 2, 3}, {{530, 1, 12}, {530, 2, 12}, {8030, 1, 12}}},
        {vosterk1::Print_ZaimeiHyo_A4Y2, 1, 1, {1, 2, 3}, {{530, 1, 12}, {530, 2, 12}, {8030, 1, 12}}},
        {vosterk1::Print_ZaimeiHyo_A4Y2, 1, 0, {2}, {{530, 1, 12}}},
        {vosterk1::Print_ZaimeiHyo_A4Y2, 2, 1, {1, 2, 3}, {{530, 1, 8.5}, {5530, 1, 8.5}, {10530, 1, 8.5}}},
        {vosterk1::Print_ZaimeiHyo_A4Y2, 3, 1, {2, 3}, {{530, 1, 12}, {8030, 1, 12}}},
        {vosterk1::Print_ZaimeiHyo_A4Y2, 2, 0, {1, 3}, {{530, 1, 12}, {8030, 1, 12}}},
        {vosterk1::Print_ZaimeiHyo_A4Y2, 3, 0, {2}, {{530, 1, 12}}},
        {vosterk1::Print_ZaimeiHyo_A4Y2, 3, 1, {3}, {{530, 1, 12}}},
        {vosterk1::Print_ZaimeiHyo_A4Y, 3, 1, {1, 2, 3}, {{530, 1, 8.5}, {5530, 1, 8.5}, {10530, 1, 8.5}}},
        {vosterk1::Print_ZaimeiHyo_A4Y, 3, 0, {2}, {{530, 2, 12}}},
        {vosterk1::Print_ZaimeiHyo_A4Y, 2, 1, {2}, {{530, 1, 12}}},
    };
    const QString memoTexts[3] = {u("第一工区"), u("第二工区"), u("第三工区")};
    for (const Case& c : cases) {
        rec.clearOps();
        // All three are cleared first, since a memo left from the case before would change where
        // the others go.
        texts.memo1 = texts.memo2 = texts.memo3 = QString();
        for (int m : c.present)
            (m == 1 ? texts.memo1 : m == 2 ? texts.memo2 : texts.memo3) = memoTexts[m - 1];
        v.Nejisu_Nyuryoku = c.optional >= 1 ? 1 : 0;
        v.Teityakuban_Nyuryoku = c.optional >= 2 ? 1 : 0;
        v.Setudan_Nyuryoku = c.optional >= 3 ? 1 : 0;
        v.ToriJyuuryo_Inji = c.tori;
        v.Memo_InsatuIchi = QStringLiteral("0");
        c.print(s, tallyOf({0}), texts, v);
        // The table ends at row 30 plus the added rows; the first memo line is one row below that,
        // with the usual 50 twips.
        const double line1 = row(31 + c.optional + c.tori) + 50;
        for (size_t i = 0; i < c.present.size(); ++i) {
            const auto op = rec.findText(memoTexts[c.present[i] - 1]);
            ASSERT_TRUE(op) << c.optional << " " << c.tori << " memo " << c.present[i];
            const Memo& want = c.places[i];
            EXPECT_EQ(op->x1, want.x) << c.optional << " " << c.tori << " memo " << c.present[i];
            EXPECT_NEAR(op->y1, line1 + (want.line - 1) * 280, 0.5)
                << c.optional << " " << c.tori << " memo " << c.present[i];
            EXPECT_EQ(op->font.size, want.size) << c.optional << " " << c.tori << " memo " << c.present[i];
            EXPECT_TRUE(op->font.bold);
        }
    }
    // The example of the sheet: three memos, one optional row and the
    // installed row at (530, 9990), (530, 10270) and (8030, 9990).
    EXPECT_EQ(row(33) + 50, 9990);
}

TEST_F(Vosterk1Report, MemoPositionSettingTopFootOrNowhere)
{
    texts.memo1 = u("第一工区");
    texts.memo3 = u("第三工区");
    struct Case {
        const char* setting;
        bool top, foot;
    } cases[] = {{"1", true, false}, {"0", false, true}, {"2", false, false}, {"x", false, false}};
    for (const Case& c : cases) {
        for (SheetPrint print : {vosterk1::Print_ZaimeiHyo_A4Y, vosterk1::Print_ZaimeiHyo_A4Y2}) {
            rec.clearOps();
            v.Memo_InsatuIchi = u(c.setting);
            print(s, tallyOf({0}), texts, v);
            const auto memo1 = rec.findText(texts.memo1);
            const auto memo3 = rec.findText(texts.memo3);
            EXPECT_EQ(memo1.has_value(), c.top || c.foot) << c.setting;
            if (c.top) {
                ASSERT_TRUE(memo1 && memo3);
                EXPECT_EQ(memo1->x1, 6700);
                EXPECT_EQ(memo1->y1, 750);
                EXPECT_EQ(memo1->font.size, 13);
                // The third memo is placed by the heading's pitch, not at a fixed height like the
                // first.
                EXPECT_NEAR(memo3->y1, 700 + 2 * headPitch(), 0.5);
            }
            if (c.foot) {
                ASSERT_TRUE(memo1);
                EXPECT_EQ(memo1->x1, 530);
            }
        }
        // The name is fitted against 6200 with the memos at the top.
        rec.clearOps();
        texts.longName = QString(30, QChar(0x4E00));
        vosterk1::Print_ZaimeiHyo_A4Y2(s, tallyOf({0}), texts, v);
        const auto name = rec.findText(texts.longName);
        ASSERT_TRUE(name);
        // 60 bytes × 10 twips a point + 1067: below 6200 from 8.5 points, below 10500 at 14.
        EXPECT_EQ(name->font.size, c.top || std::string(c.setting) == "2" ? 8.5 : 14) << c.setting;
        // The next setting checks the memos with the usual name again, so the long one must not
        // stay.
        texts.longName = test::sampleTexts().longName;
    }
}

// ---- the ウルボン table -----------------------------------------------------

TEST_F(Vosterk1Report, UrubonTableWithoutSurchargeAndItsOwnTotals)
{
    TallyResult r;
    EXPECT_FALSE(vosterk1::hasUrubonWeight(r));
    r.Syu_UToriJyuuryo[12] = kg(1234.56);
    r.Syu_UToriJyuuryo[15] = kg(100.4);
    r.Syu_UAssetu[12] = 3;
    // Welds without any weight at their index; they must still be part of the weld total.
    r.Syu_UAssetu[17] = 4;
    r.Syu_UToriJyuuryoSou = kg(9);  // whatever the tally left: the table sums its rows
    r.Syu_UAssetuSou = 1;
    EXPECT_TRUE(vosterk1::hasUrubonWeight(r));
    texts.year = QStringLiteral("06");
    texts.month = QStringLiteral("4");
    texts.day = QStringLiteral("1");
    v.Hizuke_Hyouki = 2;
    vosterk1::Print_UrubonHyo(s, r, texts, v);
    EXPECT_EQ(rec.pages(), 1);
    EXPECT_EQ(endDocs(), 1);
    // The table is placed by measured line heights: the title at Y0, the heading two title lines
    // lower, and the rows at the pitch P.
    const double Y0 = 1000, Y1 = Y0 + 2 * h(18, true), P = h(13, false) + 100;
    EXPECT_EQ(near(1, 6000, Y0), u("ウ ル ボ ン 重 量 表"));
    EXPECT_TRUE(lineNear(1, 5800, Y0 + h(18, true), 9500, Y0 + h(18, true), 4));
    // Index 12 is the first row of the table, at 8 pitches, so an index i stands at i - 4. The
    // 1,234.56 kg are printed as 1,235.
    EXPECT_EQ(near(1, 7900, Y1 + 8 * P + 50), u("      1,235 Kg"));
    // A size without weight keeps its row and shows 0 Kg.
    EXPECT_EQ(near(1, 7900, Y1 + 9 * P + 50), u("          0 Kg"));
    EXPECT_EQ(near(1, 7900, Y1 + 11 * P + 50), u("        100 Kg"));
    EXPECT_EQ(near(1, 13100, Y1 + 8 * P + 50), u("      3"));
    // 1235 + 100 whole kilograms; 3 + 4 welds.
    EXPECT_EQ(near(1, 7900, Y1 + 20 * P + 50), u("      1,335 Kg"));
    EXPECT_EQ(near(1, 13100, Y1 + 20 * P + 50), u("      7"));
    // The total in the heading comes from the same sum as the foot of the table: 1,335 kg, here
    // split into tonnes.
    EXPECT_EQ(near(1, 1900, Y1 + 5 * P), u("総重量      1 t 335 Kg"));
    EXPECT_EQ(near(1, 11600, Y1 + P - 1300), u("令和 06 年  4 月  1 日"));
    EXPECT_FALSE(printed(u("割増")));
    // The own-company block at (10000, 1900).
    EXPECT_EQ(count(u("鉄")), 0);
}

TEST_F(Vosterk1Report, UrubonProjectNameForms)
{
    TallyResult r;
    r.Syu_UToriJyuuryo[12] = kg(10);
    texts.memo1 = u("第一工区");
    const double Y1 = 1000 + 2 * h(18, true), P = h(13, false) + 100;
    // The table prints the memo in brackets behind three full-width blanks, so the search needs
    // the whole line and not just the memo.
    const QString memoLine = u("　　　（第一工区）");
    // Two lines: the memo at 4.5 pitches.
    v.CurKojKugiriSu = 4;
    vosterk1::Print_UrubonHyo(s, r, texts, v);
    auto memo = rec.findText(memoLine);
    ASSERT_TRUE(memo);
    EXPECT_EQ(memo->x1, 1800);
    EXPECT_NEAR(memo->y1, Y1 + 4.5 * P, 0.5);
    // One line: at 3.5.
    rec.clearOps();
    v.CurKojKugiriSu = 50;
    vosterk1::Print_UrubonHyo(s, r, texts, v);
    memo = rec.findText(memoLine);
    ASSERT_TRUE(memo);
    EXPECT_NEAR(memo->y1, Y1 + 3.5 * P, 0.5);
    // Short name: at 3, the plain line at 2.8.
    rec.clearOps();
    // Without a long name the heading uses the short one, which takes less height, and the memo
    // moves up again.
    texts.longName.clear();
    vosterk1::Print_UrubonHyo(s, r, texts, v);
    memo = rec.findText(memoLine);
    ASSERT_TRUE(memo);
    EXPECT_NEAR(memo->y1, Y1 + 3 * P, 0.5);
    EXPECT_TRUE(lineNear(1, 1800, Y1 + 2.8 * P, 9300, Y1 + 2.8 * P, 2));
}

// ---- company block, failures ---------------------------------------------------

TEST_F(Vosterk1Report, EveryPageCarriesVosterk1sCompanyBlock)
{
    // The company entries are written before the first print, because the reports read the block
    // from this file.
    Ini::WritePrivateProfileString(u("自社名"), u("会社名"), u("鉄筋工業"), u("\\QMV\\DATA\\ZAVUV.INI"));
    Ini::WritePrivateProfileString(u("自社名"), u("郵便番号1"), u("100-0001"), u("\\QMV\\DATA\\ZAVUV.INI"));
    Ini::WritePrivateProfileString(u("自社名"), u("住所1"), u("東京都千代田区"), u("\\QMV\\DATA\\ZAVUV.INI"));
    // Nine diameters are more than any of the four sheet layouts holds on a page, so each must
    // print its block on two pages; the ウルボン table has one.
    TallyResult urubon = tallyOf(firstSizes(9));
    urubon.Syu_UToriJyuuryo[12] = kg(10);
    struct Case {
        std::function<void()> print;
        double x, y;  // the block's corner
        int pages;
    } cases[] = {
        {[&] { vosterk1::Print_ZaimeiHyo_A4T(s, urubon, texts, v); }, 6550, 1100, 2},
        {[&] { vosterk1::Print_ZaimeiHyo_A4T2(s, urubon, texts, v); }, 6550, 1100, 2},
        {[&] { vosterk1::Print_ZaimeiHyo_A4Y(s, urubon, texts, v); }, 11200, 1000, 2},
        {[&] { vosterk1::Print_ZaimeiHyo_A4Y2(s, urubon, texts, v); }, 11200, 1000, 2},
        {[&] { vosterk1::Print_UrubonHyo(s, urubon, texts, v); }, 10000, 1900, 1},
    };
    for (const Case& c : cases) {
        rec.clearOps();
        c.print();
        // Two counted lines: 600 lower; the code as stored on the address line.
        const auto codes = rec.findTexts(u("100-0001"));
        // One postal code for each page proves that the block is repeated and not drawn twice on
        // the same page.
        ASSERT_EQ(codes.size(), c.pages) << c.x;
        for (const PrintOp& op : codes) {
            EXPECT_NEAR(op.x1, c.x, 0.5);
            // The text is 880 twips below the corner in portrait and 890 in the other layouts:
            // 1100 + 880 = 1980, and 1000 + 890 = 1890.
            EXPECT_NEAR(op.y1, c.y + 600 + 14 * 20 + (c.x == 6550 ? 0 : 10), 0.5) << c.x;
        }
        EXPECT_TRUE(rec.findTexts(u("〒100-0001")).isEmpty());
    }
}

TEST_F(Vosterk1Report, APrintErrorDiscardsTheDocumentRestoresThePrinterAndReachesTheCaller)
{
    TallyResult r = tallyOf(firstSizes(9));
    r.Syu_UToriJyuuryo[12] = kg(10);
    const std::function<void()> prints[] = {
        [&] { vosterk1::Print_ZaimeiHyo_A4T(s, r, texts, v); },
        [&] { vosterk1::Print_ZaimeiHyo_A4T2(s, r, texts, v); },
        [&] { vosterk1::Print_ZaimeiHyo_A4Y(s, r, texts, v); },
        [&] { vosterk1::Print_ZaimeiHyo_A4Y2(s, r, texts, v); },
        [&] { vosterk1::Print_UrubonHyo(s, r, texts, v); },
    };
    int i = 0;
    for (const auto& print : prints) {
        rec.clearOps();
        // The counter adds up over all documents, so it is reset to check that this one was
        // discarded exactly once.
        killed = 0;
        // Has to be set before the print starts, because the backend made for a document takes
        // over the value at that moment. Every document counts its drawing operations from 0, so
        // each layout fails at its own fortieth.
        failAt = 40;
        EXPECT_THROW(print(), PrintError) << i;
        // A failed document must not be closed as if it were complete; the recording was emptied
        // above, so a single end mark would show.
        EXPECT_EQ(endDocs(), 0) << i;
        EXPECT_EQ(killedDocs(), 1) << i;
        // The printer in use before the print must be the current one again, even though the
        // function was left by an exception.
        EXPECT_EQ(Printers::current(), "Canon LBP") << i;
        ++i;
    }
}

} // namespace
