/*
 * Prints actual-weight pages on a recording printer and compares the texts and lines with their
 * expected positions. The fixture supplies the member and foreman names, the head texts and the
 * period; a test puts pages into the report, calls Print_JituJyuuryo and reads the recorded output
 * back. Positions are counted in rows through Y(k): rows 2 and 3 hold the carry-over on the first
 * page, the lines start at row 4 with two rows each, and rows 24 to 27 hold the period and
 * cumulative totals on the last page. Floor names are checked separately, without a printer.
 */
#include "shared/reports/ActualWeightPrint.h"

#include "shared/reports/ReportTestSupport.h"
#include "shared/MasterNames.h"
#include "shared/Session.h"
#include "shared/schema/Schema.h"

#include <gtest/gtest.h>

using namespace qmv;
using namespace qmv::shared::reports;
using namespace qmv::shared::tally;
using vb::Currency;

namespace {

using test::kg;

ActualWeightPage blankPage(int32_t foreman, int32_t pageNo, bool last)
{
    ActualWeightPage page;
    page.foreman = foreman;
    page.pageNo = pageNo;
    page.lastPage = last;
    // The keys hold one space rather than nothing, and an unused line is expected to print exactly
    // that space.
    for (auto& key : page.Jitu_GyoKey)
        key = QStringLiteral(" ");
    return page;
}

class ActualWeight : public test::ReportTest {
protected:
    HeaderTexts texts;
    ReportSettings settings;
    ActualWeightReport report;

    void SetUp() override
    {
        test::ReportTest::SetUp();
        s.dbTorvel = test::makeDb(schema::kTorvel, schema::torvelTables());
        test::insertRow(*s.dbTorvel, "部位名テーブル", {{"番号", 1}, {"部位名", "柱"}, {"記号", "C"}});
        test::insertRow(*s.dbTorvel, "部位名テーブル", {{"番号", 2}, {"部位名", "大梁"}, {"記号", "G"}});
        // Number 7 is the foreman that LinesTotalsAndForeman prints for. PageKinds uses foreman 0
        // and expects no foreman text.
        test::insertRow(*s.dbTorvel, "部位名２テーブル",
                        {{"番号", 7}, {"部位名", "七"}, {"記号", "S"}, {"職長名", "山田"}});
        texts.shortName = QStringLiteral("北町");
        texts.year = QStringLiteral("2025");
        texts.month = QStringLiteral("6");
        texts.day = QStringLiteral("1");
        report.periodStart = QStringLiteral("25/05/01");
        report.periodEnd = QStringLiteral("25/05/31");
    }

    double Y0() const { return h(12, false) + 1000; }
    double P() const { return h(13, true) + 100; }
    // The sum is narrowed to float, so expected positions carry single-precision rounding.
    double Y(double k) const { return static_cast<float>(Y0() + k * P()); }
};

TEST(FloorName, Codes)
{
    // Floor 0 depends on the member: member 0 gives an empty name, member 1 gives 基礎. Plain
    // numbers are checked up to 70, while 71, 73 and 76 stand for named places.
    const struct {
        int floor, member;
        const char* name;
    } cases[] = {{-5, 1, "B5Ｆ"}, {-1, 0, "B1Ｆ"}, {0, 0, ""},     {0, 1, "基礎"},   {1, 0, "1Ｆ"},
                 {12, 1, "12Ｆ"}, {70, 1, "70Ｆ"}, {71, 1, "外構"}, {73, 1, "ｺﾞﾐ置場"}, {76, 1, "ＲＦ"},
                 {78, 1, "   "}, {-9, 1, "9Ｆ"}};
    for (const auto& c : cases)
        EXPECT_EQ(floorName(c.floor, c.member), QString::fromUtf8(c.name)) << c.floor;
}

TEST_F(ActualWeight, PageKinds)
{
    // first of three, middle, last; then a single-page foreman.
    report.pages = {blankPage(0, 1, false), blankPage(0, 2, false), blankPage(0, 3, true)};
    const struct {
        int page;
        bool first, last;
    } kinds[] = {{1, true, false}, {2, false, false}, {3, false, true}};
    Print_JituJyuuryo(s, report, texts, settings);
    EXPECT_EQ(rec.pages(), 3);
    EXPECT_EQ(endDocs(), 1);
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.page);
        // Later pages have no carry-over, so their head moves down into rows 2 and 3 and the lines
        // still begin at row 4. The frame ends at row 28 where the four total rows are printed,
        // otherwise at row 24.
        const int top = k.first ? 0 : 2;
        const int bottom = k.last ? 28 : 24;
        EXPECT_TRUE(hasLine(k.page, 800, Y(top), 800, Y(bottom), 5));
        EXPECT_TRUE(hasLine(k.page, 15800, Y(top), 15800, Y(bottom), 5));
        EXPECT_EQ(hasLine(k.page, 800, Y(0), 15800, Y(0), 5), k.first);
        EXPECT_EQ(hasLine(k.page, 800, Y(26), 15800, Y(26), 5), k.last);
        EXPECT_TRUE(hasLine(k.page, 800, Y(12), 15800, Y(12), 1));
        EXPECT_EQ(textAt(k.page, 900, Y(top) + 50), "日　　付");
        EXPECT_EQ(textAt(k.page, 14600, Y(top + 1) + 50), "  計　");
        EXPECT_EQ(textAt(k.page, 3200, Y(2) + 150), k.first ? "現場繰越" : "");
        EXPECT_EQ(textAt(k.page, 830, Y(25)), k.last ? "期間内合計" : "");
        EXPECT_EQ(textAt(k.page, 830, Y(27)), k.last ? "実重総累計" : "");
        const auto title = textsAt(k.page, 2000, Y0() - 1000);
        ASSERT_EQ(title.size(), 1);
        EXPECT_EQ(title[0].text, "実重量表          25/05/01～25/05/31");
        EXPECT_FALSE(title[0].font.bold);
        EXPECT_EQ(textAt(k.page, 14300, Y0() - 500), QStringLiteral("Page   %1 ").arg(k.page));
        EXPECT_EQ(textAt(k.page, 5600, Y0() - 500), "工事名  北町");
        EXPECT_EQ(textAt(k.page, 11800, Y(1) - 1000), "25 年  6 月  1 日");
    }
    EXPECT_TRUE(rec.findTexts("職長名  山田").isEmpty());
}

TEST_F(ActualWeight, LinesTotalsAndForeman)
{
    ActualWeightPage page = blankPage(7, 1, true);
    page.Jitu_GyoKey[0] = QStringLiteral("25/05/12");
    page.Jitu_GyoBui[0] = 2;
    page.Jitu_GyoKai[0] = 3;
    // Twelve weights of 0.5 kg print as 1 each, and the line total is 12: it adds the rounded
    // cells, where rounding the sum of 6 kg would print 6.
    for (int d = 0; d < 12; ++d)
        page.weights[d][0] = kg(0.5);
    page.weights[0][1] = kg(1234.5);
    page.Jitu_GyoBui[1] = 1;
    page.Jitu_DiaJyuuryo[0] = kg(100.4);
    page.Jitu_DiaJyuuryo[11] = kg(20.5);
    page.Syu_ToriJyuuryoKei[0] = kg(1235);
    page.Syu_ToriJyuuryoKei[6] = kg(1);
    report.pages = {page};
    // With this setting the date comes from settings.today in the Japanese era, 2025 being 令和 7,
    // instead of from the head texts.
    settings.Hizuke_Hyouki = 2;
    settings.today = QDate(2025, 6, 1);
    Print_JituJyuuryo(s, report, texts, settings);
    EXPECT_EQ(textAt(1, 1800, Y0() - 500), "職長名  山田");
    EXPECT_EQ(textAt(1, 2000, Y0() - 1000), "職長別実重量表          25/05/01～25/05/31");
    EXPECT_EQ(textAt(1, 11600, Y(1) - 1000), "令和  7 年  6 月  1 日");
    // Line 0: rows 4 and 5.
    EXPECT_EQ(textAt(1, 1000, Y(4) + 50), "25/05/12");
    EXPECT_EQ(textAt(1, 3100, Y(4) + 50), "大梁");
    EXPECT_EQ(textAt(1, 2100, Y(4) + 50), "3Ｆ");
    EXPECT_EQ(textAt(1, 5500, Y(4) + 50), "         1");
    // The twelve diameters take two rows: index 0 stands at the left of the upper one, index 11 at
    // the right of the lower one, beside the line total.
    EXPECT_EQ(textAt(1, 13000, Y(5)), "         1");
    EXPECT_EQ(textAt(1, 14500, Y(5)), "        12");
    // Line 1: member 1 on floor 0 is 基礎; 1234.5 kg prints 1,235.
    EXPECT_EQ(textAt(1, 2100, Y(6) + 50), "基礎");
    EXPECT_EQ(textAt(1, 5500, Y(6) + 50), "     1,235");
    // An empty line: blank key and floor, 0 in every cell.
    EXPECT_EQ(textAt(1, 1000, Y(22) + 50), " ");
    EXPECT_EQ(textAt(1, 2100, Y(22) + 50), "");
    EXPECT_EQ(textAt(1, 7000, Y(23)), "         0");
    EXPECT_EQ(textAt(1, 14500, Y(23)), "         0");
    // Carry-over 100.4 + 20.5 → 100 and 21.
    EXPECT_EQ(textAt(1, 5500, Y(2) + 50), "       100");
    EXPECT_EQ(textAt(1, 13000, Y(3)), "        21");
    EXPECT_EQ(textAt(1, 14500, Y(3)), "       121");
    // Period and cumulative totals.
    EXPECT_EQ(textAt(1, 5500, Y(24) + 50), "     1,235");
    EXPECT_EQ(textAt(1, 14500, Y(25)), "     1,236");
    // Cumulative totals are carry-over plus period: 100 + 1,235 = 1,335 for the first diameter and
    // 121 + 1,236 = 1,357 overall.
    EXPECT_EQ(textAt(1, 5500, Y(26) + 50), "     1,335");
    EXPECT_EQ(textAt(1, 14500, Y(27)), "     1,357");

    // Printed again, the last page shows the same totals.
    rec.clearOps();
    // The same report object is printed again; totals kept or added to during the first run would
    // show up here as larger numbers.
    Print_JituJyuuryo(s, report, texts, settings);
    EXPECT_EQ(textAt(1, 14500, Y(25)), "     1,236");
}

TEST_F(ActualWeight, NoPagesPrintsNothing)
{
    // With no pages the current printer also stays as it was.
    Print_JituJyuuryo(s, report, texts, settings);
    EXPECT_TRUE(rec.ops().isEmpty());
    EXPECT_EQ(Printers::current(), "Canon LBP");
}

} // namespace
