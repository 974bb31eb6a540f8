// dorvan1's floor total table and floor × member × diameter table: the
// suite's two floor tables under dorvan's print style, through the recording
// backend.

#include "shared/reports/FloorReports.h"

#include "shared/reports/ReportTestSupport.h"
#include "shared/Session.h"

#include <gtest/gtest.h>

using namespace qmv;
using namespace qmv::shared::reports;
using namespace qmv::shared::tally;
using vb::Currency;

namespace {

class DorvanFloorTables : public test::ReportTest {
protected:
    std::unique_ptr<FloorTally> k = std::make_unique<FloorTally>();
    FloorPrintInput in;

    void SetUp() override
    {
        ReportTest::SetUp();
        in.tally = k.get();
        in.style = dorvanFloorPrintStyle();
        in.texts.customer = QStringLiteral("丸山建設");
        in.texts.longName = QStringLiteral("北町共同住宅新築工事");
        in.texts.year = QStringLiteral("2025");
        in.texts.month = QStringLiteral("6");
        in.texts.day = QStringLiteral("1");
        in.settings.today = QDate(2025, 6, 1);
        in.memberNames[1] = QStringLiteral("基礎");
        in.memberNames[2] = QStringLiteral("柱");
        in.memberNames[3] = QStringLiteral("大梁小梁");
        k->range = FloorRange{1, 3};
    }
    static size_t f(int floor) { return FloorTally::fi(floor); }
    double U() const { return h(18, true) + 30; }
    // The sheets' grid: from 700 at one 14-point line + 35.
    double Y(double kk) const { return static_cast<float>(700 + kk * (h(14, false) + 35)); }
    // One size used on a floor: bars and weight in 3.5 m (and 13.0 m).
    void useSize(int s, int floor, int64_t kg = 100)
    {
        k->Honsu_DiaTeiKai[size_t(s)][0][f(floor)] = 10;
        k->Honsu_DiaTeiKai[size_t(s)][18][f(floor)] = 2;
        k->Jyuuryo_DiaTeiKai[size_t(s)][0][f(floor)] = kg;
        k->Jyuuryo_DiaKai[size_t(s)][f(floor)] = Currency::fromLong(kg);
        k->Jyuuryo_Dia[size_t(s)] += kg;
        k->JyuuryoSou += kg;
    }
    // A floor's weight of member m.
    void weigh(int floor, int m, int64_t kg)
    {
        k->Jyuuryo_BuiKai[size_t(m)][f(floor)] += kg;
        k->Jyuuryo_Kai[f(floor)] += kg;
        k->Jyuuryo_Bui[size_t(m)] += kg;
        k->BuiJyuuryoSou += kg;
    }
};

TEST_F(DorvanFloorTables, FloorLabelsOfBothTables)
{
    const FloorPrintStyle dorvan = dorvanFloorPrintStyle();
    const struct {
        int floor;
        const char* total;
        const char* block;
    } cases[] = {{0, "基礎階", "基礎"}, {-3, "Ｂ３階", "-3Ｆ"}, {5, "５階", " 5Ｆ"}, {12, "１２階", "12Ｆ"},
                 {75, "７５階", "75Ｆ"}, {76, "Ｒ　階", "Ｒ階"}, {77, "ＰＨ階", "Ｐ階"}, {78, "階なし", "階無"}};
    for (const auto& c : cases) {
        EXPECT_EQ(floorTotalLabel(c.floor, true), QString::fromUtf8(c.total)) << c.floor;
        EXPECT_EQ(floorBlockLabel(c.floor, dorvan), QString::fromUtf8(c.block)) << c.floor;
    }
    // The suite's first labels stay.
    EXPECT_EQ(floorTotalLabel(0, false), QStringLiteral(" 0Ｆ"));
    EXPECT_EQ(floorBlockLabel(0, FloorPrintStyle()), QStringLiteral(" 0Ｆ"));
}

TEST_F(DorvanFloorTables, TotalTableHeadRowsAndColumns)
{
    weigh(1, 3, 1234);
    weigh(2, 11, 12345678);
    in.rangeLabel = QStringLiteral("【1階～3階】");
    in.floors = {0, 1, 2};   // the grid's order, the foundation first
    drawKaiGoukei(s, *Printers::openContext(), in);
    EXPECT_EQ(rec.pages(), 1);
    // Heads: "階" at 700, the member names centred on their columns.
    EXPECT_EQ(textAt(1, 700, 8 * U() + 100), QStringLiteral("階"));
    EXPECT_EQ(textAt(1, 1300 + 570 - 240, 8 * U() + 100), QStringLiteral("基礎"));
    EXPECT_EQ(textAt(1, 1300 + 1150 + 570 - 120, 8 * U() + 100), QStringLiteral("柱"));
    EXPECT_EQ(textAt(1, 1300 + 2300 + 570 - 480, 8 * U() + 100), QStringLiteral("大梁小梁"));
    // Rows in the given order, figures at 300 + 1150 k, the total at 14150.
    EXPECT_EQ(textAt(1, 600, 9 * U() + 100), QStringLiteral("基礎階"));
    EXPECT_EQ(textAt(1, 600, 10 * U() + 100), QStringLiteral("１階"));
    EXPECT_EQ(textAt(1, 300 + 1150 * 3, 10 * U() + 100), QStringLiteral("    1,234"));
    EXPECT_EQ(textAt(1, 14150, 10 * U() + 100), QStringLiteral("      1,234"));
    EXPECT_EQ(textAt(1, 300 + 1150 * 11, 11 * U() + 100), QStringLiteral("2,345,678"));
    EXPECT_EQ(textAt(1, 600, 12 * U() + 100), QStringLiteral("合　計"));
    EXPECT_EQ(textAt(1, 14150, 12 * U() + 100), QStringLiteral(" 12,346,912"));
    EXPECT_TRUE(hasLine(1, 500, 13 * U(), 15500, 13 * U(), 5));
    // The heading: no subtitle, the customer with its 御中 in one text, the
    // weight, range and date half a row lower.
    EXPECT_EQ(textAt(1, 500, 3 * U()), QStringLiteral("丸山建設　御中"));
    EXPECT_FALSE(rec.findText(QStringLiteral("御中")).has_value());
    EXPECT_EQ(textAt(1, 600, 6.5 * U()), QStringLiteral("総重量  ") + weightText(Currency::fromLong(12346912)));
    EXPECT_EQ(textAt(1, 3900, 6.5 * U()), QStringLiteral("【1階～3階】"));
    EXPECT_TRUE(textAt(1, 7050, 6.5 * U()).startsWith(QStringLiteral("2025 年")));
    EXPECT_TRUE(textsAt(1, 9600, 620).isEmpty());
}

TEST_F(DorvanFloorTables, TotalTableWithoutCustomerAndOverTwoPages)
{
    in.texts.customer.clear();
    for (int fl = 1; fl <= 20; ++fl)
        in.floors.push_back(fl);
    k->range = FloorRange{1, 20};
    drawKaiGoukei(s, *Printers::openContext(), in);
    EXPECT_EQ(rec.pages(), 2);
    EXPECT_TRUE(textsAt(1, 500, 3 * U()).isEmpty());
    EXPECT_EQ(textAt(1, 600, 27 * U() + 100), QStringLiteral("１９階"));
    EXPECT_EQ(textAt(2, 600, 9 * U() + 100), QStringLiteral("２０階"));
    EXPECT_EQ(textAt(2, 600, 10 * U() + 100), QStringLiteral("合　計"));
}

TEST_F(DorvanFloorTables, MemberFloorDiameterTableLeavesWeightlessFloorsOut)
{
    const double row = 290;
    // Each case: the floors with weight among 1..4, the pages, where the
    // totals block lands (page, counter).
    const struct {
        std::vector<int> weighted;
        int pages, totalsPage, totalsCounter;
    } cases[] = {
        {{}, 1, 1, 0}, {{2}, 1, 1, 13}, {{1, 3}, 2, 2, 0}, {{1, 2, 4}, 2, 2, 13},
    };
    for (const auto& c : cases) {
        rec.clearOps();
        *k = FloorTally();
        k->range = FloorRange{1, 4};
        for (int fl : c.weighted) {
            weigh(fl, 2, 100);
            k->Jyuuryo_DiaBuiKai[1][2][f(fl)] = 100;
        }
        in.floors = {1, 2, 3, 4};
        Print_KaiBuiFuto(s, in);
        EXPECT_EQ(rec.pages(), c.pages) << c.weighted.size();
        EXPECT_EQ(endDocs(), 1);
        // The totals block: 10 twips above the grid of the floor blocks.
        const double top = 290 + row * (c.totalsCounter + 11);
        EXPECT_EQ(textAt(c.totalsPage, 550, top + 50), QStringLiteral("合計")) << c.weighted.size();
        EXPECT_TRUE(hasLine(c.totalsPage, 500, top, 15700, top, 5)) << c.weighted.size();
        EXPECT_EQ(textAt(c.totalsPage, 600, top + row * 11 + 50), QStringLiteral("合  計"));
        if (!c.weighted.empty()) {
            // The first weighted floor's block right under the head row.
            const double block = 300 + row * 11;
            EXPECT_EQ(textAt(1, 550, block + 50), floorBlockLabel(c.weighted[0], in.style));
            EXPECT_TRUE(hasLine(1, 500, block, 15700, block, 5));
            EXPECT_EQ(textAt(1, 2200 + 1050, block + row + 50), QStringLiteral("      100"));
        }
        EXPECT_EQ(textAt(c.pages, 14600, 580), QStringLiteral("page:%1").arg(c.pages));
    }
}

TEST_F(DorvanFloorTables, MemberFloorDiameterHeadRow)
{
    weigh(0, 1, 5);
    in.floors = {0};
    k->range = FloorRange{0, 0};
    drawKaiBuiFuto(s, *Printers::openContext(), in);
    EXPECT_TRUE(hasLine(1, 500, 3200, 15700, 3200, 5));
    EXPECT_TRUE(hasLine(1, 500, 3490, 15700, 3490, 5));
    EXPECT_EQ(textAt(1, 700, 3250), QStringLiteral("階"));
    EXPECT_EQ(textAt(1, 1300, 3250), QStringLiteral("部位"));
    EXPECT_EQ(textAt(1, 2375, 3250), QStringLiteral("D10"));
    EXPECT_EQ(textAt(1, 2375 + 1050 * 11, 3250), QStringLiteral("D51"));
    EXPECT_EQ(textAt(1, 14850, 3250), QStringLiteral("合 計"));
    EXPECT_EQ(textAt(1, 550, 3490 + 50), QStringLiteral("基礎"));
    EXPECT_EQ(textAt(1, 600, 2320), QStringLiteral("総重量  ") + weightText(Currency::fromLong(5)));
    EXPECT_EQ(textAt(1, 4100, 2320), QStringLiteral("【0階】"));
    EXPECT_EQ(textAt(1, 500, 1015), QStringLiteral("丸山建設　御中"));
    EXPECT_TRUE(textsAt(1, 10600, 620).isEmpty());

    rec.clearOps();
    in.Zaisitu_Kubun = 1;
    drawKaiBuiFuto(s, *Printers::openContext(), in);
    EXPECT_EQ(textAt(1, 2375, 3250), QStringLiteral("U 6"));
    EXPECT_EQ(textAt(1, 2375 + 1050 * 6, 3250), QStringLiteral("   "));
}

TEST_F(DorvanFloorTables, PerFloorSheetHeadingAndItsSecondPage)
{
    // Eight D sizes and U6: the second page takes D51 and U6.
    for (int sz = 0; sz < 8; ++sz)
        useSize(sz, 2, 100);
    useSize(12, 2, 50);
    drawKaiTeijyaku(s, *Printers::openContext(), in, 2);
    EXPECT_EQ(rec.pages(), 2);
    EXPECT_EQ(textAt(1, 6500, 250), QStringLiteral("階 別 合 計 数 量 表"));
    EXPECT_TRUE(textsAt(1, 10200, 350).isEmpty());   // no subtitle
    EXPECT_EQ(textAt(1, 500, 700), QStringLiteral("丸山建設　御中"));
    EXPECT_EQ(textAt(1, 500, Y(5.5)), QStringLiteral("【2階分】"));
    // The floor's weight on the first page in its row, on the second under
    // the grid of 315.
    const QString weight = QStringLiteral("階重量  ") + weightText(Currency::fromLong(850));
    EXPECT_EQ(textAt(1, 700, Y(4.2)), weight);
    EXPECT_EQ(textAt(2, 700, static_cast<float>(700 + 4.2 * 315)), weight);
    EXPECT_EQ(textAt(2, 500 + 500, Y(7) + 30), QStringLiteral("D 32"));
    EXPECT_EQ(textAt(2, 500 + 2190 + 500, Y(7) + 30), QStringLiteral("U  6"));
    EXPECT_EQ(rec.findTexts(QStringLiteral("13.0")).size(), 0u);
}

TEST_F(DorvanFloorTables, PerFloorSheetRowsFor13MetresAndTheFittedWeight)
{
    useSize(1, 3, 25);
    // Weighed by standard bars 25 kg, by the fitted cells 24 kg.
    k->Jyuuryo_DiaKai[1][f(3)] = Currency::fromLong(25);
    k->BuiJyuuryo_DiaKai[1][f(3)] = 24;
    k->NejisuSou = 4;
    k->Nejisu_DiaKai[1][f(3)] = 4;
    // Each case: 13.0 m row, 取重 row; the rows of 重量, ｶﾌﾟﾗ, 取重 and the
    // outer frame's foot.
    const struct {
        bool row13, fitted;
        int weightRow, couplerRow, fittedRow, foot;
    } cases[] = {{false, false, 27, 29, 0, 32}, {true, false, 28, 30, 0, 33}, {true, true, 28, 30, 31, 34},
                 {false, true, 27, 29, 30, 33}};
    for (const auto& c : cases) {
        rec.clearOps();
        in.style.lengthRow13 = c.row13;
        in.style.fittedRow = c.fitted;
        drawKaiTeijyaku(s, *Printers::openContext(), in, 3);
        EXPECT_EQ(textAt(1, 530, Y(c.weightRow) + 50), QStringLiteral("重量")) << c.row13 << c.fitted;
        EXPECT_EQ(textAt(1, 530, Y(c.couplerRow) + 50), QStringLiteral("ｶﾌﾟﾗ")) << c.row13 << c.fitted;
        EXPECT_EQ(textAt(1, 1830, Y(c.couplerRow) + 50), QStringLiteral("      4"));
        EXPECT_TRUE(hasLine(1, 500, Y(7), 500, Y(c.foot), 3)) << c.row13 << c.fitted;
        if (c.row13) {
            EXPECT_EQ(textAt(1, 530, Y(27) + 50), QStringLiteral("13.0"));
            EXPECT_EQ(textAt(1, 970, Y(27) + 50), QStringLiteral("      2"));
        }
        if (c.fitted) {
            EXPECT_EQ(textAt(1, 530, Y(c.fittedRow) + 50), QStringLiteral("取重"));
            // The fitted row sums the size's cells as the grid shows them.
            EXPECT_EQ(textAt(1, 1830, Y(c.fittedRow) + 50), QStringLiteral("     24"));
        } else {
            EXPECT_TRUE(rec.findTexts(QStringLiteral("取重")).isEmpty());
        }
    }
}

TEST_F(DorvanFloorTables, RangeSheetsTakeTheSheetHeading)
{
    useSize(0, 1, 300);
    // Without a customer, or with a name of blanks, no 御中.
    for (const QString& blank : {QString(), QStringLiteral("  "), QStringLiteral("　")}) {
        rec.clearOps();
        in.texts.customer = blank;
        drawKaiMeisai(s, *Printers::openContext(), in);
        EXPECT_EQ(textAt(1, 700, Y(3.7)), QStringLiteral("総重量  ") + weightText(Currency::fromLong(300)));
        EXPECT_EQ(textAt(1, 500, Y(5)), QStringLiteral("【1階～3階】"));
        EXPECT_TRUE(rec.textsContaining(QStringLiteral("御中")).isEmpty());
        rec.clearOps();
        drawKaiGoukei(s, *Printers::openContext(), in);
        EXPECT_TRUE(rec.textsContaining(QStringLiteral("御中")).isEmpty());
    }
    in.texts.customer.clear();
    rec.clearOps();
    drawKaiMeisai2(s, *Printers::openContext(), in);
    EXPECT_EQ(textAt(1, 6500, 250), QStringLiteral("階 別 合 計 数 量 表"));
    EXPECT_EQ(textAt(1, 700, Y(3.7)), QStringLiteral("総重量  ") + weightText(Currency::fromLong(300)));
}

TEST_F(DorvanFloorTables, CountSheetHasNoPageWithoutColumns)
{
    // Eight D sizes and a U size: the count sheet prints its eight D sizes
    // on one page; the weight sheet needs a second page for the ninth.
    for (int sz = 0; sz < 8; ++sz)
        useSize(sz, 1);
    useSize(13, 1);
    drawKaiMeisai2(s, *Printers::openContext(), in);
    EXPECT_EQ(rec.pages(), 1);
    EXPECT_TRUE(rec.findTexts(QStringLiteral("U  7")).isEmpty());
    rec.clearOps();
    drawKaiMeisai(s, *Printers::openContext(), in);
    EXPECT_EQ(rec.pages(), 2);
    // A fitted run: the count sheet's table from 250, with its 取重 row.
    rec.clearOps();
    in.style.fittedRow = true;
    drawKaiMeisai2(s, *Printers::openContext(), in);
    const double r = h(14, false) + 35;
    EXPECT_EQ(textAt(1, 530, static_cast<float>(250 + 29 * r) + 50), QStringLiteral("取重"));
    EXPECT_TRUE(hasLine(1, 500, static_cast<float>(250 + 7 * r), 500, static_cast<float>(250 + 33 * r), 3));
}

TEST_F(DorvanFloorTables, ProjectNamesFitTheirWidth)
{
    const QString shortLong = QStringLiteral("北町共同住宅新築工事");
    const QString veryLong = QString(60, QChar(0x5DE5));   // 工 × 60
    // Each case: the formal name, the split count, the texts and the size the
    // name prints in (0: not printed as such).
    const struct {
        QString name;
        int32_t split;
        QString expect;
        double size;
        double bottomRow;   // in U of the total table
    } cases[] = {
        {shortLong, 50, shortLong, 13, 4.3},
        {veryLong, 50, veryLong, 0, 4.3},   // fitted smaller than 13, not below 3
        {shortLong, 4, shortLong.left(4), 13, 3.8},
    };
    for (const auto& c : cases) {
        rec.clearOps();
        in.texts.longName = c.name;
        in.splitAt = c.split;
        drawKaiGoukei(s, *Printers::openContext(), in);
        const auto op = rec.findText(c.expect);
        ASSERT_TRUE(op.has_value()) << c.split;
        EXPECT_DOUBLE_EQ(op->x1, 1460);
        if (c.size > 0)
            EXPECT_DOUBLE_EQ(op->font.size, c.size);
        else
            EXPECT_TRUE(op->font.size < 13 && op->font.size >= 3) << op->font.size;
        EXPECT_NEAR(op->y1 + h(op->font.size, false), static_cast<float>(c.bottomRow * U()) + 400, 0.5);
        const auto label = rec.findText(QStringLiteral("工事名　"));
        ASSERT_TRUE(label.has_value());
        EXPECT_DOUBLE_EQ(label->font.size, 12);
    }
    EXPECT_TRUE(rec.findText(shortLong.mid(4)).has_value());
    // Without a formal name: the short name in 13 point on row 4.8.
    rec.clearOps();
    in.texts.longName.clear();
    in.texts.shortName = QStringLiteral("北町");
    drawKaiGoukei(s, *Printers::openContext(), in);
    EXPECT_EQ(textAt(1, 500, static_cast<float>(4.8 * U())), QStringLiteral("工事名  北町"));
    // A floor's sheet fits the label and the name as one text.
    rec.clearOps();
    in.texts.longName = shortLong;
    in.splitAt = 50;
    drawKaiTeijyaku(s, *Printers::openContext(), in, 1);
    const auto line = rec.findText(QStringLiteral("工事名　") + shortLong);
    ASSERT_TRUE(line.has_value());
    EXPECT_DOUBLE_EQ(line->x1, 500);
}

TEST_F(DorvanFloorTables, SizesWithoutWeightGetColumnsUpToTheLastWeightedOne)
{
    // Weight in D16 and D25, a used U6; welds alone on D35.
    useSize(2, 1, 100);
    useSize(5, 1, 100);
    useSize(12, 1, 50);
    k->Assetu_DiaKai[8][f(1)] = 3;
    k->Assetu_Dia[8] = 3;
    in.style.emptySizes = true;
    // Each sheet: the size heads of its first page in order.
    drawKaiTeijyaku(s, *Printers::openContext(), in, 1);
    const char* floorHeads[] = {"D 10", "D 13", "D 16", "D 19", "D 22", "D 25", "U  6"};
    for (int c = 0; c < 7; ++c)
        EXPECT_EQ(textAt(1, 500 + 2190 * c + 500, Y(7) + 30), QString::fromUtf8(floorHeads[c])) << c;
    EXPECT_EQ(rec.pages(), 1);
    // The range sheet leaves the U size out in this mode.
    rec.clearOps();
    drawKaiMeisai(s, *Printers::openContext(), in);
    EXPECT_EQ(textAt(1, 500 + 2190 * 5 + 500, Y(7) + 30), QStringLiteral("D 25"));
    EXPECT_TRUE(rec.findTexts(QStringLiteral("U  6")).isEmpty());
    EXPECT_TRUE(rec.findTexts(QStringLiteral("D 35")).isEmpty());
    // Off: the used sizes alone.
    rec.clearOps();
    in.style.emptySizes = false;
    drawKaiTeijyaku(s, *Printers::openContext(), in, 1);
    EXPECT_EQ(textAt(1, 500 + 500, Y(7) + 30), QStringLiteral("D 16"));
    EXPECT_EQ(textAt(1, 500 + 2190 * 2 + 500, Y(7) + 30), QStringLiteral("D 35"));
}

} // namespace

namespace {

TEST(DorvanFloorRanges, TheRangeTwinWalksTheRange)
{
    const struct {
        FloorRange range;
        int lowest;
        std::vector<int> floors;
    } cases[] = {
        {{-2, 2}, -2, {-2, -1, 1, 2}},
        {{0, 2}, -2, {0, -2, -1, 1, 2}},
        {{0, 0}, -2, {0}},
        {{0, 1}, 1, {0, 1}},
        {{-3, -1}, -3, {-3, -2, -1}},
        {{1, 2, true, false, true}, 1, {1, 2, 76, 78}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(floorsOfRange(c.range, c.lowest), c.floors) << c.range.start << ".." << c.range.end;
}

TEST_F(DorvanFloorTables, RangeTwinPrintsFloorsWithoutWeightAndTheSecondTotalsBlock)
{
    const double row = 290;
    k->range = FloorRange{1, 3};
    weigh(2, 1, 10);
    drawKaiBuiFutoHani(s, *Printers::openContext(), in, 1);
    // Every floor of the range has its block, the weightless ones too.
    EXPECT_EQ(rec.pages(), 2);
    EXPECT_EQ(textAt(1, 550, 300 + row * 11 + 50), QStringLiteral(" 1Ｆ"));
    EXPECT_EQ(textAt(1, 550, 300 + row * 24 + 50), QStringLiteral(" 2Ｆ"));
    EXPECT_EQ(textAt(2, 550, 300 + row * 11 + 50), QStringLiteral(" 3Ｆ"));

    // The second totals block: on the blocks' grid, its member rule through
    // the total row; a ウルボン tally's size totals by standard length.
    rec.clearOps();
    k->Jyuuryo_Dia[12] = 7;
    k->Jyuuryo_DiaTei[12][0] = Currency::fromLong(5);
    k->Jyuuryo_DiaTei[12][3] = Currency::fromLong(4);
    in.Zaisitu_Kubun = 1;
    auto p = Printers::openContext();
    EXPECT_EQ(Print_KaiBuiSum2(*p, in, 0), 11);
    const double top = 300 + row * 11;
    EXPECT_TRUE(hasLine(1, 1100, top, 1100, top + row * 12, 2));
    EXPECT_EQ(textAt(1, 550, top + 50), QStringLiteral("合計"));
    EXPECT_EQ(textAt(1, 2050, top + row * 11 + 50), QStringLiteral("          9"));
    rec.clearOps();
    drawKaiBuiSum(*p, in, 0);
    EXPECT_EQ(textAt(1, 2050, 290 + row * 22 + 50), QStringLiteral("          7"));
    EXPECT_TRUE(hasLine(1, 1100, 290 + row * 11, 1100, 290 + row * 22, 2));
}

} // namespace

namespace {

// The 切断 row of dorvan's detail sheets follows ｶﾌﾟﾗ and ＤＢ without a gap;
// a cut count typed on the material-detail screen shows it with blank cells.
TEST_F(DorvanFloorTables, DetailSheetsCarryTheCutRowAfterCouplersAndPlates)
{
    useSize(1, 3, 25);
    const struct {
        int64_t couplers, plates, cuts;
        int32_t typed;
        int cutRow;   // 0: no row
    } cases[] = {
        {0, 0, 5, 0, 29}, {4, 0, 5, 0, 30}, {4, 1, 5, 0, 31}, {0, 1, 5, 0, 30}, {0, 0, 0, 2, 29}, {0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.couplers << " " << c.plates << " " << c.cuts << " typed " << c.typed);
        k->NejisuSou = k->Nejisu_DiaKai[1][f(3)] = k->Nejisu_Dia[1] = c.couplers;
        k->TeityakubanSou = k->Teityakuban_DiaKai[1][f(3)] = k->Teityakuban_Dia[1] = c.plates;
        k->SetudanSou = k->Setudan_DiaKai[1][f(3)] = k->Setudan_Dia[1] = c.cuts;
        in.style.typedCuts = c.typed;
        const QString cells = c.cuts ? QStringLiteral("      5") : QString(7, QLatin1Char(' '));
        const int n = int(c.couplers != 0) + int(c.plates != 0) + int(c.cutRow != 0);

        // One floor's sheet and the range sheet with weights: blocks 2190 wide.
        for (int sheet = 0; sheet < 3; ++sheet) {
            rec.clearOps();
            if (sheet == 0)
                drawKaiTeijyaku(s, *Printers::openContext(), in, 3);
            else if (sheet == 1)
                drawKaiMeisai(s, *Printers::openContext(), in);
            else
                drawKaiMeisai2(s, *Printers::openContext(), in);
            const double width = sheet == 2 ? 1910 : 2190;
            const double cellX = sheet == 2 ? 1580 : 1830;
            if (c.cutRow == 0) {
                EXPECT_TRUE(rec.findTexts(QStringLiteral("切断")).isEmpty()) << sheet;
                continue;
            }
            EXPECT_EQ(textAt(1, 530, Y(c.cutRow) + 50), QStringLiteral("切断")) << sheet;
            EXPECT_EQ(textAt(1, 530 + width, Y(c.cutRow) + 50), QStringLiteral("切断")) << sheet;
            EXPECT_EQ(textAt(1, cellX, Y(c.cutRow) + 50), cells) << sheet;
            // The block lines end below the last extra row, the frame at 32.
            EXPECT_TRUE(hasLine(1, 500 + width, Y(7), 500 + width, Y(29 + n), 3)) << sheet;
            EXPECT_TRUE(hasLine(1, 500, Y(7), 500, Y(32), 3)) << sheet;
        }
    }
}

TEST_F(DorvanFloorTables, TheSuitesFirstSheetsPrintNoCutRow)
{
    useSize(1, 3, 25);
    k->SetudanSou = k->Setudan_DiaKai[1][f(3)] = k->Setudan_Dia[1] = 5;
    in.style = FloorPrintStyle();
    in.style.typedCuts = 2;
    drawKaiTeijyaku(s, *Printers::openContext(), in, 3);
    drawKaiMeisai(s, *Printers::openContext(), in);
    drawKaiMeisai2(s, *Printers::openContext(), in);
    EXPECT_TRUE(rec.findTexts(QStringLiteral("切断")).isEmpty());
}

} // namespace
