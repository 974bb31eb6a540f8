// The floor tally's prints through the recording backend.

#include "shared/reports/FloorReports.h"

#include "shared/reports/ReportTestSupport.h"
#include "shared/Session.h"

#include <gtest/gtest.h>

using namespace qmv;
using namespace qmv::shared::reports;
using namespace qmv::shared::tally;
using vb::Currency;

namespace {

// Tests fill the arrays of k directly, draw through in, and look the result up in rec by page and
// position. The grid helpers below rebuild the sheets' positions from measured line heights, so
// expectations follow the font metrics instead of fixed numbers.
class FloorPrint : public test::ReportTest {
protected:
    // The fixture owns the tally, while in carries only its address. A test that replaces k must
    // set in.tally again before it draws.
    std::unique_ptr<FloorTally> k = std::make_unique<FloorTally>();
    FloorPrintInput in;

    void SetUp() override
    {
        ReportTest::SetUp();
        in.tally = k.get();
        // Filled by position. The last three are year, month and day, which the heads print as
        // 2025 年  6 月  1 日.
        in.texts = {QStringLiteral("丸山建設"), QStringLiteral("北町共同住宅新築工事"), QStringLiteral("北町"),
                    QString(), QString(), QString(), QStringLiteral("2025"), QStringLiteral("6"),
                    QStringLiteral("1")};
        in.settings.today = QDate(2025, 6, 1);
        // Member numbers start at 1, so slot 0 stays empty.
        for (int m = 1; m <= 10; ++m)
            in.memberNames[size_t(m)] = QStringLiteral("部位%1").arg(m);
        in.gradeNames[1] = QStringLiteral("SD295A");
        setRange({1, 3});
    }
    // Sets the range and its label together. A test that wants another label has to assign it
    // after this call, or it is overwritten.
    void setRange(FloorRange r)
    {
        k->range = r;
        in.rangeLabel = QStringLiteral("【%1階～%2階】").arg(r.start).arg(r.end);
    }
    // Tests name floors by number (-1, 0, 76) and leave the array index to FloorTally::fi, since a
    // floor number is not an index.
    static size_t f(int floor) { return FloorTally::fi(floor); }

    // The floor total table's unit and the detail sheets' grid.
    double U() const { return h(18, true) + 30; }
    // Top of the grid on the sheets that start under an 18-point heading. The drawKaiMeisai sheet
    // starts at a fixed 650 instead, which is why Y() takes the base as an argument.
    double B() const { return static_cast<float>(2.5 * (h(18, true) + 100)); }
    double r() const { return h(14, true) + 35; }
    // Takes fractions of a row too: the total weight stands at row 3.5. Rounded to single
    // precision before it is compared.
    double Y(double base, double kk) const { return static_cast<float>(base + kk * r()); }
    QStringList pageTexts(int page) const
    {
        QStringList out;
        for (const PrintOp& op : rec.onPage(page))
            if (op.kind == PrintOp::Text)
                out << op.text;
        return out;
    }
    // Uses one size on floor `floor` (bars in 3.5 m, a weight and a weld).
    void useSize(int s, int floor, int64_t kg = 100)
    {
        // Cells are assigned and totals added to, so use each size and floor pair once per tally;
        // a second call would raise the totals but not the cell. Jyuuryo_Kai and BuiJyuuryoSou are
        // left alone, and tests of sheets that print those set them separately.
        k->Honsu_DiaTeiKai[size_t(s)][0][f(floor)] = 10;
        k->Jyuuryo_DiaTeiKai[size_t(s)][0][f(floor)] = kg;
        k->Jyuuryo_DiaKai[size_t(s)][f(floor)] = Currency::fromLong(kg);
        k->Honsu_DiaTei[size_t(s)][0] += 10;
        k->Jyuuryo_DiaTei[size_t(s)][0] += Currency::fromLong(kg);
        k->Jyuuryo_Dia[size_t(s)] += kg;
        k->JyuuryoSou += kg;
    }
};

TEST_F(FloorPrint, SharedTexts)
{
    // The steel text brings the opening bracket. Without steel, processing 3 gives " 切断）" with no
    // opening one, and a steel number with no text of its own, 7, gives the opening bracket alone.
    const struct {
        int16_t steel, processing;
        const char* text;
    } subtitles[] = {{0, 0, ""}, {0, 3, " 切断）"}, {1, 3, "（ウルボン 切断）"}, {2, 0, "（ＮＸＷ）"},
                     {1, 0, "（ウルボン）"}, {2, 4, "（ＮＸＷ 切断加工）"}, {7, 0, "（"}};
    for (const auto& c : subtitles)
        EXPECT_EQ(floorSubtitle(c.steel, c.processing), QString::fromUtf8(c.text)) << c.steel << c.processing;

    // Floor 76 prints as Ｒ, 77 as the penthouse, and negative floors as basements. A range that
    // starts and ends on one floor has no ～.
    EXPECT_EQ(floorRangeHeading(76, 76), QStringLiteral("【Ｒ階】"));
    EXPECT_EQ(floorRangeHeading(77, 77), QStringLiteral("【ﾍﾟﾝﾄﾊｳｽ】"));
    EXPECT_EQ(floorRangeHeading(-1, 5), QStringLiteral("【Ｂ1階～5階】"));
    EXPECT_EQ(floorRangeHeading(-1, 76), QStringLiteral("【Ｂ1階～Ｒ階】"));
    // The three flags stand in the order R, P, no floor, but the note names P before R.
    EXPECT_EQ(includedFloorsNote({1, 5, true, true, true}), QStringLiteral("(P階 R階 階なしを含む)"));
    EXPECT_EQ(includedFloorsNote({1, 5, true, false, false}), QStringLiteral("(R階 を含む)"));
    EXPECT_EQ(includedFloorsNote({1, 5, false, true, true}), QStringLiteral("(P階 階なしを含む)"));
    EXPECT_EQ(includedFloorsNote({1, 5}), QString());

    // The era the user means, not always 平成.
    in.settings.Hizuke_Hyouki = 2;
    // Year 30 can only be 平成 here, since 令和30 is still ahead of the fixture's date in 2025.
    in.texts.year = QStringLiteral("30");
    in.texts.month = QStringLiteral("4");
    EXPECT_EQ(floorDateLine(in, false), QStringLiteral("平成30 年  4 月  1 日"));
    // The second argument sets a space between era and year; the year itself is padded to two
    // places, as the 令和  7 below shows.
    EXPECT_EQ(floorDateLine(in, true), QStringLiteral("平成 30 年  4 月  1 日"));
    // Year 7 exists in both eras, 1995 and 2025; the later one is expected.
    in.texts.year = QStringLiteral("7");
    EXPECT_EQ(floorDateLine(in, true), QStringLiteral("令和  7 年  4 月  1 日"));
    in.settings.Hizuke_Hyouki = 1;
    // With Hizuke_Hyouki 1 the year prints as given, without an era.
    in.texts.year = QStringLiteral("2024");
    EXPECT_EQ(floorDateLine(in, true), QStringLiteral("2024 年  4 月  1 日"));
}

TEST_F(FloorPrint, FloorTotalTableHoldsNineteenFloorRowsAPage)
{
    // Rows count from 0 under the heading. Floors 1 to 19 fill rows 0 to 18 and the totals take
    // row 19 of the same page; with 20 floors the last one opens page 2 and the totals follow in
    // row 1. Floors 1 to 18 and the three extra floors make 21 rows, 19 and 2. The reversed range
    // 3 to 1 has no floor rows, so the totals stand in row 0.
    const struct {
        FloorRange range;
        int pages;
        QString lastFloorLabel;
        int lastPage, lastRow;   // where the totals row stands
    } cases[] = {
        {{1, 19}, 1, QStringLiteral("19Ｆ"), 1, 19},
        {{1, 20}, 2, QStringLiteral("20Ｆ"), 2, 1},
        {{1, 18, true, true, true}, 2, QStringLiteral("階なし"), 2, 2},
        {{3, 1}, 1, QString(), 1, 0},
    };
    for (const auto& c : cases) {
        // Page and document counts are checked per case, so each starts from an empty recording.
        rec.clearOps();
        setRange(c.range);
        Print_KaiGoukei(s, in);
        EXPECT_EQ(rec.pages(), c.pages);
        EXPECT_EQ(endDocs(), 1);
        // Printing has to leave the current printer as it was.
        EXPECT_EQ(Printers::current(), QStringLiteral("Canon LBP"));
        EXPECT_EQ(textAt(c.lastPage, 600, (9 + c.lastRow) * U() + 100), QStringLiteral("合　計"));
        // The row just above the totals must be the last floor, which the empty range does not
        // have.
        if (!c.lastFloorLabel.isEmpty()) {
            EXPECT_EQ(textAt(c.lastPage, 600, (8 + c.lastRow) * U() + 100), c.lastFloorLabel);
        }
        EXPECT_TRUE(hasLine(c.lastPage, 500, (10 + c.lastRow) * U(), 15500, (10 + c.lastRow) * U(), 5));
        EXPECT_EQ(textAt(c.lastPage, 5900, 500), QStringLiteral("階 別 合 計 数 量 表"));
    }
}

TEST_F(FloorPrint, FloorTotalTableShowsTheCorrectedWeightsAndItsHead)
{
    // Floors 0, 1 and Ｒ take rows 9, 10 and 11, which puts the totals in row 12. The label is set
    // after setRange() because setRange() writes one of its own.
    setRange({0, 1, true, false, false});
    in.rangeLabel = QStringLiteral("Ｒ階を含む。");
    // Eight digits are one more than a member cell shows: 12,345,678 prints as 2,345,678 there,
    // while the wider floor total column keeps all of them.
    k->Jyuuryo_BuiKai[3][f(0)] = 12345678;
    k->Jyuuryo_Kai[f(0)] = 12345678;
    k->Jyuuryo_Bui[11] = 1234;
    k->BuiJyuuryoSou = 12345;
    in.Zairyou_Kubun = 3;
    in.texts.longName = QStringLiteral("あいうえおかきくけこさしすせそたちつてとなにぬねの");   // 25 characters
    // Draws on a context opened here, without the print run around it. The temporary that owns the
    // context lives until the end of the statement, so it outlasts the call.
    drawKaiGoukei(s, *Printers::openContext(), in);
    EXPECT_EQ(textAt(1, 600, 9 * U() + 100), QStringLiteral(" 0Ｆ"));
    EXPECT_EQ(textAt(1, 600, 11 * U() + 100), QStringLiteral("Ｒ  階"));
    EXPECT_EQ(textAt(1, 1450 + 1150 * 2, 9 * U() + 100), QStringLiteral("2,345,678"));
    EXPECT_EQ(textAt(1, 14250, 9 * U() + 150), QStringLiteral(" 12,345,678"));
    // Member m stands at 1450 + 1150 * (m - 1), so member 11 is at the tenth step.
    EXPECT_EQ(textAt(1, 1450 + 1150 * 10, 12 * U() + 100), QStringLiteral("    1,234"));
    EXPECT_EQ(textAt(1, 500, 6 * U()), QStringLiteral("総重量     12 t 345 Kg"));
    EXPECT_EQ(textAt(1, 3900, 6 * U()), QStringLiteral("Ｒ階を含む。"));
    EXPECT_EQ(textAt(1, 9600, 620), QStringLiteral(" 切断）"));
    EXPECT_EQ(textAt(1, 500, 5 * U()), QStringLiteral("    　  "));
    EXPECT_EQ(textAt(1, 1450, 8 * U() + 100), QStringLiteral("部位1"));
    EXPECT_EQ(rec.findText(QStringLiteral("    　  "))->font.size, 13);
}

TEST_F(FloorPrint, MemberFloorDiameterTableTakesTwoBlocksAPage)
{
    const double row = 290;
    // Each page has two slots, starting at rows 11 and 24, and the totals block takes the next
    // free one. One floor leaves row 24 of page 1 for it, three floors row 24 of page 2, and four
    // floors fill two pages, so it opens page 3 at row 11.
    const struct {
        FloorRange range;
        int pages;
        int totalsPage, totalsRow;
    } cases[] = {{{1, 1}, 1, 1, 24}, {{1, 3}, 2, 2, 24}, {{1, 4}, 3, 3, 11}};
    for (const auto& c : cases) {
        rec.clearOps();
        setRange(c.range);
        Print_KaiBuiFuto(s, in);
        EXPECT_EQ(rec.pages(), c.pages);
        EXPECT_EQ(endDocs(), 1);
        EXPECT_EQ(textAt(c.totalsPage, 550, row * c.totalsRow + 50), QStringLiteral("合計"));
        // Eleven member rows come first, so the block's sum row is its start row + 11.
        EXPECT_EQ(textAt(c.totalsPage, 600, row * (c.totalsRow + 11) + 50), QStringLiteral("合  計"));
        EXPECT_TRUE(hasLine(c.totalsPage, 500, row * (c.totalsRow + 11), 15700, row * (c.totalsRow + 11), 5));
        EXPECT_EQ(textAt(c.pages, 14600, 580), QStringLiteral("page:%1").arg(c.pages));
    }
    // Reads the recording of the last case, floors 1 to 4: floor 3 opens page 2.
    EXPECT_EQ(textAt(2, 550, row * 11 + 50), QStringLiteral(" 3Ｆ"));
}

TEST_F(FloorPrint, MemberFloorDiameterBlocksAndTheirColumns)
{
    const double row = 290;
    setRange({76, 76});
    // Indexed by size, member, floor. Size 1 is the second column (2200 + 1050) and member 2 the
    // second row of the block (12).
    k->Jyuuryo_DiaBuiKai[1][2][f(76)] = 12345678;
    k->Jyuuryo_DiaBuiKai[13][2][f(76)] = 77;
    k->Jyuuryo_BuiKai[2][f(76)] = 1234;   // corrected: the size cells keep the tally
    k->Jyuuryo_Kai[f(76)] = 1234;
    k->BuiJyuuryoSou = 999;
    drawKaiBuiFuto(s, *Printers::openContext(), in);
    EXPECT_EQ(textAt(1, 4100, 2030), QStringLiteral("【Ｒ階】"));
    EXPECT_EQ(textAt(1, 550, row * 11 + 50), QStringLiteral("Ｒ階"));
    // The size cell keeps seven digits, so the leading 1 of 12,345,678 is not printed.
    EXPECT_EQ(textAt(1, 2200 + 1050, row * 12 + 50), QStringLiteral("2,345,678"));
    EXPECT_EQ(textAt(1, 14650, row * 12 + 50), QStringLiteral("      1,234"));
    EXPECT_EQ(textAt(1, 1150, row * 21 + 50), QStringLiteral("その他"));
    EXPECT_EQ(textAt(1, 500, 2030), QStringLiteral("総重量          999 Kg"));
    EXPECT_EQ(textAt(1, 2200, 2950), QStringLiteral("D10"));

    rec.clearOps();
    // Zaisitu_Kubun 1 changes the column headings to the ウルボン sizes; the seventh column then has a
    // blank heading.
    in.Zaisitu_Kubun = 1;
    // Five floors, Ｒ, Ｐ and no floor make eight blocks, and the totals a ninth: two a page gives
    // five pages. Floor 5 and Ｒ share page 3, Ｐ and 階無 page 4, and the totals stand alone on page
    // 5.
    setRange({1, 5, true, true, true});
    drawKaiBuiFuto(s, *Printers::openContext(), in);
    EXPECT_EQ(textAt(1, 2200, 2950), QStringLiteral("U 6"));
    EXPECT_EQ(textAt(1, 2200 + 1050 * 6, 2950), QStringLiteral("   "));
    EXPECT_EQ(textAt(1, 4200, 2030 + h(12, false)), QStringLiteral("(P階 R階 階なしを含む)"));
    EXPECT_EQ(rec.pages(), 5);
    EXPECT_EQ(textAt(3, 550, row * 24 + 50), QStringLiteral("Ｒ階"));
    EXPECT_EQ(textAt(4, 550, row * 11 + 50), QStringLiteral("Ｐ階"));
    EXPECT_EQ(textAt(4, 550, row * 24 + 50), QStringLiteral("階無"));
    EXPECT_EQ(textAt(5, 550, row * 11 + 50), QStringLiteral("合計"));
}

TEST_F(FloorPrint, TotalsBlockInTheSecondSlot)
{
    const double row = 290;
    // Size 0, member 11: the last member row of the block, 24 + 10 = 34. Seven digits just fit the
    // cell.
    k->Jyuuryo_DiaBui[0][11] = 1234567;
    k->Jyuuryo_Dia[0] = 5;
    k->BuiJyuuryoSou = 6;   // the form's totals, not the sum of the rows above
    auto p = Printers::openContext();
    // An offset of 13 moves the block from row 11 to row 24, and the row it starts on is returned.
    EXPECT_EQ(drawKaiBuiSum(*p, in, 13), 24);
    EXPECT_TRUE(hasLine(1, 500, row * 24, 15700, row * 24, 5));
    EXPECT_TRUE(hasLine(1, 500, row * 36, 15700, row * 36, 5));
    EXPECT_TRUE(hasLine(1, 1100, row * 24, 1100, row * 35, 2));
    EXPECT_EQ(textAt(1, 2200, row * 34 + 50), QStringLiteral("1,234,567"));
    EXPECT_EQ(textAt(1, 2050, row * 35 + 50), QStringLiteral("          5"));
    EXPECT_EQ(textAt(1, 14650, row * 35 + 50), QStringLiteral("          6"));
}

TEST_F(FloorPrint, PerFloorSheetSplitsAtSevenSizesWithPageTotals)
{
    // Eight sizes of 100 to 800 Kg, one more than a page holds. The loop's s hides the session
    // only inside the loop; the print below gets the session again.
    for (int s = 0; s < 8; ++s)
        useSize(s, 2, 100 * (s + 1));
    k->Nejisu_DiaKai[0][f(2)] = 4;   // couplers alone make no used size
    k->Nejisu_DiaKai[9][f(2)] = 4;
    // A coupler total above zero opens the ｶﾌﾟﾗ row at 29, so the inner uprights end at 30 and the
    // bottom rule is at 31.
    k->NejisuSou = 8;
    Print_KaiTeijyaku(s, in, 2);
    EXPECT_EQ(rec.pages(), 2);
    EXPECT_EQ(endDocs(), 1);
    const double b = B();
    EXPECT_EQ(textAt(1, 500, Y(b, 5)), QStringLiteral("【2階分】"));
    // The eighth size starts again in the first column of page 2.
    EXPECT_EQ(textAt(2, 500 + 500, Y(b, 7) + 30), QStringLiteral("D 32"));
    EXPECT_EQ(textAt(1, 500 + 2190 + 500, Y(b, 7) + 30), QStringLiteral("D 13"));
    EXPECT_EQ(textAt(1, 500 + 2190 + 1250, Y(b, 7) + 30), QStringLiteral("SD295A"));
    // 100 + 200 + … + 700 on page 1, 800 on page 2.
    EXPECT_EQ(textAt(1, 700, Y(b, 3.5)), QStringLiteral("総重量      2 t 800 Kg"));
    EXPECT_EQ(textAt(2, 700, Y(b, 3.5)), QStringLiteral("総重量          800 Kg"));
    EXPECT_EQ(textAt(1, 500 + 30, Y(b, 29) + 50), QStringLiteral("ｶﾌﾟﾗ"));
    EXPECT_EQ(textAt(1, 500 + 1330, Y(b, 29) + 50), QStringLiteral("      4"));
    EXPECT_TRUE(hasLine(1, 2690, Y(b, 7), 2690, Y(b, 30), 3));
    EXPECT_TRUE(hasLine(1, 500, Y(b, 31), 15830, Y(b, 31), 3));
    EXPECT_TRUE(rec.findTexts(QStringLiteral("ＤＢ")).isEmpty());
    EXPECT_EQ(textAt(1, 500 + 470, Y(b, 9) + 50), QStringLiteral("     10"));
}

TEST_F(FloorPrint, PerFloorSheetRowsFollowTheTallysCouplerAndPlateTotals)
{
    useSize(0, 76);
    // The tally's totals decide the extra rows, although no size here has a coupler or plate. Each
    // total above zero adds one row from 29 on, with couplers first: plates alone put ＤＢ at 29,
    // both put it at 30, and the uprights end one row further down each time.
    const struct {
        int64_t couplers, plates;
        int dbRow;   // 0 none
        int innerTo;
    } cases[] = {{0, 0, 0, 29}, {0, 3, 29, 30}, {5, 3, 30, 31}};
    for (const auto& c : cases) {
        rec.clearOps();
        k->NejisuSou = c.couplers;
        k->TeityakubanSou = c.plates;
        drawKaiTeijyaku(s, *Printers::openContext(), in, 76);
        const double b = B();
        EXPECT_EQ(textAt(1, 500, Y(b, 5)), QStringLiteral("【Ｒ階分】"));
        if (c.dbRow) {
            EXPECT_EQ(textAt(1, 530, Y(b, c.dbRow) + 50), QStringLiteral("ＤＢ"));
        } else {
            EXPECT_TRUE(rec.findTexts(QStringLiteral("ＤＢ")).isEmpty());
        }
        EXPECT_TRUE(hasLine(1, 2690, Y(b, 7), 2690, Y(b, c.innerTo), 3)) << c.innerTo;
        // The label is repeated in all seven columns, though just one size is in use.
        EXPECT_EQ(rec.findTexts(QStringLiteral("ｶﾌﾟﾗ")).size(), c.couplers ? 7 : 0);
    }
}

TEST_F(FloorPrint, RangeSheetsDealTheirSizesAndHeadings)
{
    setRange({-1, 5, false, true, true});
    // Nine sizes of 100 Kg: seven on page 1 and two on page 2. The total of 900 Kg covers the
    // whole range and is printed on page 1 only.
    for (int s = 0; s < 9; ++s)
        useSize(s, 1);
    k->BuiJyuuryoSou = 1;   // a correction: the range sheets keep the tallied total
    drawKaiMeisai(s, *Printers::openContext(), in);
    EXPECT_EQ(rec.pages(), 2);
    EXPECT_EQ(textAt(1, 6500, 250), QStringLiteral("階 別 合 計 数 量 表"));
    EXPECT_EQ(textAt(1, 500, Y(650, 5)), QStringLiteral("【Ｂ1階～5階】"));
    EXPECT_EQ(textAt(1, 600, Y(650, 5) + h(12, false)), QStringLiteral("(P階 階なしを含む)"));
    EXPECT_EQ(textAt(1, 700, Y(650, 3.5)), QStringLiteral("総重量          900 Kg"));
    EXPECT_EQ(textAt(1, 7000, Y(650, 3)), QStringLiteral("2025 年  6 月  1 日"));
    EXPECT_EQ(textAt(2, 500 + 500, Y(650, 7) + 30), QStringLiteral("D 32"));
    EXPECT_EQ(textAt(2, 500 + 2190 + 500, Y(650, 7) + 30), QStringLiteral("D 35"));
    EXPECT_TRUE(textsAt(2, 700, Y(650, 3.5)).isEmpty());

    // This sheet has narrower columns, 1910 instead of 2190, so eight fit: D 32 moves back to the
    // end of page 1 and D 35 alone opens page 2.
    rec.clearOps();
    drawKaiMeisai2(s, *Printers::openContext(), in);
    EXPECT_EQ(rec.pages(), 2);
    const double b = B();
    EXPECT_EQ(textAt(2, 500 + 250, Y(b, 7) + 30), QStringLiteral("D 35"));
    EXPECT_EQ(textAt(1, 500 + 1910 * 7 + 250, Y(b, 7) + 30), QStringLiteral("D 32"));
    EXPECT_EQ(textAt(1, 500 + 1080, Y(b, 9) + 50), QStringLiteral("     10"));
    EXPECT_TRUE(hasLine(1, 14320, Y(b, 8), 14320, Y(b, 29), 1));
    EXPECT_TRUE(hasLine(1, 500, Y(b, 32), 15780, Y(b, 32), 3));
    EXPECT_TRUE(rec.findTexts(QStringLiteral("重 量")).isEmpty());
}

TEST_F(FloorPrint, RangeSheetWithoutWeightRowsGivesUrubonSizesNoColumn)
{
    in.Zaisitu_Kubun = 1;
    // Size 13 is a ウルボン size. Print_KaiMeisai2 still gives a page but no column for it, while
    // Print_KaiMeisai heads one column with it.
    useSize(13, 1);
    Print_KaiMeisai2(s, in);
    EXPECT_EQ(rec.pages(), 1);
    EXPECT_TRUE(rec.findTexts(QStringLiteral("U  7")).isEmpty());
    rec.clearOps();
    Print_KaiMeisai(s, in);
    EXPECT_EQ(rec.findTexts(QStringLiteral("U  7")).size(), 1);
    EXPECT_EQ(textAt(1, 10200, 350), QStringLiteral("（ウルボン）"));
}

TEST_F(FloorPrint, PlainSheetsHaveFixedColumnsAndAPageFlag)
{
    useSize(0, 2, 999);
    // useSize() does not fill the floor's own weight, which the sheet for a single floor prints as
    // its total. BuiJyuuryoSou gets a different value to tell the two sources apart:
    // Print_KaiMeisai3 below prints 12 t 345 Kg.
    k->Jyuuryo_Kai[f(2)] = 999;
    k->BuiJyuuryoSou = 12345;
    Print_KakuKai2(s, in, 2, 0);
    EXPECT_EQ(rec.pages(), 1);
    const double b = B();
    EXPECT_EQ(textAt(1, 950, Y(b, 7) + 50), QStringLiteral("D 10"));
    // D 29 is headed although only D 10 is in use: these columns do not depend on the sizes in the
    // tally.
    EXPECT_EQ(textAt(1, 500 + 2190 * 6 + 500, Y(b, 7) + 50), QStringLiteral("D 29"));
    EXPECT_EQ(textAt(1, 700, Y(b, 3.5)), QStringLiteral("総重量          999 Kg"));
    EXPECT_EQ(textAt(1, 500, Y(b, 2)), QStringLiteral("工事名  北町"));

    rec.clearOps();
    // The last argument asks for the second page, which goes out in the same document.
    Print_KakuKai2(s, in, 2, 1);
    EXPECT_EQ(rec.pages(), 2);
    EXPECT_EQ(endDocs(), 1);
    EXPECT_EQ(textAt(2, 950, Y(b, 7) + 50), QStringLiteral("D 32"));
    // Twelve sizes less the seven of page 1 leave five, so the sixth place on page 2 is empty.
    EXPECT_TRUE(textsAt(2, 500 + 2190 * 5 + 500, Y(b, 7) + 50).isEmpty());
    EXPECT_TRUE(textsAt(2, 700, Y(b, 3.5)).isEmpty());

    rec.clearOps();
    in.rangeLabel = QStringLiteral("Ｒ階を含む。");
    Print_KaiMeisai3(s, in, 0);
    EXPECT_EQ(textAt(1, 500, Y(b, 5)), QStringLiteral("Ｒ階を含む。"));
    EXPECT_EQ(textAt(1, 700, Y(b, 3.5)), QStringLiteral("総重量     12 t 345 Kg"));
    EXPECT_EQ(textAt(1, 500 + 900, Y(b, 27) + 50), QStringLiteral("        999"));
}

TEST_F(FloorPrint, AFailingPrinterKillsTheDocumentAndRestoresThePrinter)
{
    // The failure comes once the document is open. The error must reach the caller, with the
    // document killed instead of ended and the earlier printer current again.
    failAt = 40;
    EXPECT_THROW(Print_KaiBuiFuto(s, in), PrintError);
    EXPECT_EQ(killedDocs(), 1);
    EXPECT_EQ(endDocs(), 0);
    EXPECT_EQ(Printers::current(), QStringLiteral("Canon LBP"));
}

TEST_F(FloorPrint, DetailSheetsTakeASecondPageBeyondTheirBlocks)
{
    // Both sides of each limit: seven sizes a page for the floor and weight sheets, eight for the
    // count sheet, where all twelve still fit on two pages.
    const struct {
        const char* sheet;
        int sizes;
        int pages;
    } cases[] = {{"floor", 7, 1}, {"floor", 8, 2}, {"weights", 7, 1}, {"weights", 8, 2},
                 {"counts", 8, 1}, {"counts", 9, 2}, {"counts", 12, 2}};
    for (const auto& c : cases) {
        // useSize() adds to the totals, so each case needs a fresh tally. The assignment deletes
        // the old one, and in.tally has to be pointed at the new one before anything is drawn.
        k = std::make_unique<FloorTally>();
        in.tally = k.get();
        setRange({1, 1});
        for (int s = 0; s < c.sizes; ++s)
            useSize(s, 1);
        rec.clearOps();
        auto p = Printers::openContext();
        const QString sheet = QString::fromLatin1(c.sheet);
        if (sheet == QLatin1String("floor"))
            drawKaiTeijyaku(s, *p, in, 1);
        else if (sheet == QLatin1String("weights"))
            drawKaiMeisai(s, *p, in);
        else
            drawKaiMeisai2(s, *p, in);
        EXPECT_EQ(rec.pages(), c.pages) << c.sheet << " " << c.sizes;
        // One 御中 a page: the second page repeats the head.
        EXPECT_EQ(rec.findTexts(QStringLiteral("御中")).size(), c.pages);
    }
}

} // namespace
