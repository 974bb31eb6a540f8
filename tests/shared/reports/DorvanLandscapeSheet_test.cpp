// The tally programs' landscape material sheets, element by element: the
// heading, the ruled frame, the figures and the memo block of one page of
// each layout, at the places the page measures them.

#include "shared/reports/DorvanReports.h"

#include "shared/Session.h"
#include "shared/reports/ReportKit.h"
#include "shared/reports/ReportTestSupport.h"

#include <gtest/gtest.h>

using namespace qmv;
using namespace qmv::shared::reports;
using qmv::shared::reports::AnsiLenB;
using qmv::shared::tally::TallyResult;
using test::kg;

namespace {

class LandscapeSheet : public test::DorvanReportTest {
protected:
    void SetUp() override
    {
        DorvanReportTest::SetUp();
        d.Suuryou_Title = 2;
    }
    TallyResult tally(const std::vector<int>& sizes) const { return test::tallyOf(sizes, QStringLiteral("SD345")); }
    void print(bool weights, const TallyResult& r)
    {
        if (weights)
            dorvan::Print_ZaimeiHyo_A4Y(s, r, texts, d);
        else
            dorvan::Print_ZaimeiHyo_A4Y2(s, r, texts, d);
    }
    // The heading pitch: a 14-point line and 35.
    double H() const { return h(14, false) + 35; }
    // Row k of the table: 700 + k × P.
    double Y(double k) const { return 700 + k * (d.Teijyaku13Umu ? 275 : 280); }
    // The single text at (x, y) on page 1, with its size.
    void expectText(double x, double y, const QString& text, double size, int page = 1) const
    {
        const auto at = textsAt(page, x, y);
        ASSERT_EQ(at.size(), 1) << text.toStdString() << " at " << x << ", " << y;
        EXPECT_EQ(at[0].text, text);
        EXPECT_EQ(at[0].font.size, size) << text.toStdString();
    }
    int linesOfWidthAt(int page, double x, double y1, double y2, int width) const
    {
        return hasLine(page, x, y1, x, y2, width) ? 1 : 0;
    }
};

TEST_F(LandscapeSheet, HeadingStandsAtItsPlaces)
{
    d.Insatu_ToriJyuuryo = 1;
    TallyResult r = tally({0, 1});
    r.Syu_TeiJyuuryoSou = kg(12345);
    r.Syu_ToriJyuuryoSou = kg(999.6);
    print(true, r);

    const auto title = rec.findText(QStringLiteral("材  料  明  細  表"));
    ASSERT_TRUE(title);
    EXPECT_DOUBLE_EQ(title->x1, 6500);
    EXPECT_DOUBLE_EQ(title->y1, 250);
    EXPECT_EQ(title->font.size, 18);
    EXPECT_TRUE(title->font.bold);
    const double t = 250 + h(18, true);
    EXPECT_TRUE(hasLine(1, 6300, t, 10000, t, 4));

    const QString customer = QStringLiteral("丸山建設　御中");
    expectText(500, 700, customer, 14);
    EXPECT_FALSE(textsAt(1, 500, 700)[0].font.bold);
    const double c = 700 + h(14, false);
    EXPECT_TRUE(hasLine(1, 500, c, 600 + 141.5 * AnsiLenB(customer), c, 3));

    // A formal name on one line (split point 50), rule over its bytes.
    const QString name = QStringLiteral("工事名　北町共同住宅新築工事");
    const double nameY = 700 + 1.5 * H() - h(14, false) + 400;
    expectText(500, nameY, name, 14);
    const double nb = nameY + h(14, false);
    EXPECT_TRUE(hasLine(1, 500, nb, 500 + AnsiLenB(name) / 2.0 * 14 * 20.1, nb, 3));

    // Totals in a 14-character field, the format chosen on the sum.
    const double totalY = 700 + 5 * H();
    expectText(700, totalY, QStringLiteral("総重量     12 t 345 Kg"), 14);
    // 999.6 kg takes the small format and rounds up in it.
    expectText(7000, totalY, QStringLiteral("取付総重量         1000 Kg"), 14);
    const double tb = totalY + h(14, false);
    EXPECT_TRUE(hasLine(1, 500, tb, 4400, tb, 3));
    EXPECT_TRUE(hasLine(1, 6800, tb, 10700, tb, 3));

    // The western date at the top centre with its rule, in 10 points.
    const double dateY = 700 + 3 * H() + 300;
    expectText(7000, dateY, QStringLiteral("2025 年  6 月  1 日"), 10);
    EXPECT_TRUE(hasLine(1, 6900, dateY + h(10, false), 9050, dateY + h(10, false), 2));
}

TEST_F(LandscapeSheet, ProjectNameFormsByLayout)
{
    struct Case {
        bool weights;
        const char* longName;
        int32_t split;
        const char* memo1;
        // Expected texts: x, heading lines (in H), text.
        struct At {
            double x, m;
            const char* text;
            double size;
        } at[3];
        int count;
    } cases[] = {
        {true, "", 50, "", {{500, 2.5, "工事名  北町", 14}}, 1},
        {true, "", 50, "第一工区", {{500, 2, "工事名  北町", 14}}, 1},
        {true, "北町三丁目共同住宅新築工事", 5, "", {{500, 1.5, "　　　  北町三丁目", 14}, {500, 2.5, "工事名  共同住宅新築工事", 14}}, 2},
        {false, "北町三丁目共同住宅新築工事", 50, "", {{500, 1.5, "工事名　", 12}, {1567, 1.5, "北町三丁目共同住宅新築工事", 14}}, 2},
        {false, "北町三丁目共同住宅新築工事", 5, "", {{500, 2.5, "工事名　", 12}, {1567, 1.5, "北町三丁目", 14}, {1567, 2.5, "共同住宅新築工事", 14}}, 3},
        {false, "", 50, "第一工区", {{500, 2, "工事名", 12}, {1567, 2, "北町", 14}}, 2},
        {false, "", 50, "", {{500, 2.5, "工事名", 12}, {1567, 2.5, "北町", 14}}, 2},
    };
    for (const Case& cs : cases) {
        rec.clearOps();
        texts.longName = QString::fromUtf8(cs.longName);
        texts.memo1 = QString::fromUtf8(cs.memo1);
        d.CurKojKugiriSu = cs.split;
        print(cs.weights, tally({0}));
        for (int i = 0; i < cs.count; ++i) {
            const auto& a = cs.at[i];
            // The short name of the weight layout is placed by its line top,
            // every other line by its "M" height under the line.
            const bool byTop = cs.weights && texts.longName.isEmpty();
            const double y = 700 + a.m * H() + (byTop ? 0 : 400 - h(a.size, false));
            expectText(a.x, y, QString::fromUtf8(a.text), a.size);
        }
    }
}

TEST_F(LandscapeSheet, FrameLinesByRowsAndSwitches)
{
    struct Case {
        bool weights;
        int16_t t13;
        int16_t tori;
        int32_t couplers;  // typed coupler count (0: no row)
        double top, underSubHeads, underLengths, bottom;
    } cases[] = {
        {true, 0, 0, 0, 2940, 3500, 8540, 11060},
        {true, 1, 0, 0, 2900, 3450, 8675, 11150},
        {false, 0, 1, 0, 2940, 3500, 8540, 11060},
        {false, 1, 1, 5, 2900, 3450, 8675, 11150},
    };
    for (const Case& c : cases) {
        rec.clearOps();
        d.Teijyaku13Umu = c.t13;
        d.Insatu_ToriJyuuryo = c.tori;
        d.Hosei_Nejisu = c.couplers;
        print(c.weights, tally({0}));
        const double R = c.weights ? 15830 : 15780;
        const int T = c.t13;
        const int E = c.couplers ? 1 : 0;
        const int B = 30 + T + E + c.tori;
        EXPECT_TRUE(hasLine(1, 500, c.top, R, c.top, 3)) << c.weights << T;
        EXPECT_TRUE(hasLine(1, 500, Y(9), R, Y(9), 1));
        EXPECT_TRUE(hasLine(1, 500, c.underSubHeads, R, c.underSubHeads, 3));
        EXPECT_TRUE(hasLine(1, 500, c.underLengths, R, c.underLengths, 3));
        EXPECT_TRUE(hasLine(1, 500, c.bottom, R, c.bottom, 3));
        // Under the weight total, the weld row and every extra row: thick.
        for (int k = 29 + T; k <= 30 + T + E; ++k)
            EXPECT_TRUE(hasLine(1, 500, Y(k), R, Y(k), 3)) << k;
        if (c.tori) {
            EXPECT_TRUE(hasLine(1, 500, Y(31 + T + E), R, Y(31 + T + E), 3));
        }
        // Side borders run to the bottom border; the dividers end at Y(B).
        EXPECT_TRUE(hasLine(1, 500, c.top, 500, c.bottom, 3));
        EXPECT_TRUE(hasLine(1, R, c.top, R, c.bottom, c.weights ? 2 : 3));
        const double pitch = c.weights ? 2190 : 1910;
        EXPECT_TRUE(hasLine(1, 500 + pitch, c.top, 500 + pitch, Y(B), 3));
        EXPECT_TRUE(hasLine(1, 950, Y(9), 950, Y(B), 2));
        if (c.weights) {
            EXPECT_TRUE(hasLine(1, 1700, Y(9), 1700, Y(28 + T), 1));
        } else {
            // The last caption divider is thin only with the installed-weight row.
            EXPECT_TRUE(hasLine(1, 14320, Y(9), 14320, Y(B), c.tori ? 1 : 2));
        }
    }
}

TEST_F(LandscapeSheet, WeightLayoutFiguresOnTheFirstAndALaterPage)
{
    d.Insatu_ToriJyuuryo = 1;
    d.Zaimei_SetudanNyuryoku = 1;  // a typed cut count: the cut row shows
    TallyResult r = tally(test::firstSizes(8));
    for (int dia = 0; dia < 8; ++dia) {
        r.Syu_TeiJyuuryo[dia][5] = kg(1234.5);
        r.Syu_Setudan[dia] = 4;
    }
    print(true, r);
    ASSERT_EQ(rec.pages(), 2);
    // The spots the page measures for block 0 and block 3.
    for (double x : {0.0, 6570.0}) {
        expectText(x + 650, 3270, QStringLiteral("ｍ"), 9);
        expectText(x + 530, 3550, QStringLiteral(" 3.5"), 9);
        expectText(x + 1100, Y(9) + 50, QStringLiteral("本 数"), 9);
        expectText(x + 2000, Y(9) + 50, QStringLiteral("重 量"), 9);
        expectText(x + 530, Y(28) + 50, QStringLiteral("重量"), 9);
        expectText(x + 530, Y(29) + 50, QStringLiteral("圧接"), 9);
        expectText(x + 530, Y(30) + 40, QStringLiteral("切断"), 9);
        expectText(x + 529, Y(31) + 50, QStringLiteral("取重"), 9);
    }
    expectText(1000, 2970, QStringLiteral("D 10"), 12);
    expectText(1750, 2970, QStringLiteral("SD345"), 12);
    expectText(6570 + 1000, 2970, QStringLiteral("D 19"), 12);
    expectText(970, Y(15) + 50, QStringLiteral("     10"), 10);
    expectText(1720, Y(15) + 50, QStringLiteral("    1,235"), 10);
    // First page: the totals 10 higher, the installed weight at 1500.
    expectText(1505, 8580, QStringLiteral("        123"), 10);
    expectText(1905, Y(29) + 40, QStringLiteral("      2"), 10);
    expectText(1905, Y(30) + 40, QStringLiteral("      4"), 10);
    expectText(1500, Y(31) + 40, QStringLiteral("        120"), 10);
    // Second page: D32 alone in block 0, the totals at + 50, the
    // installed weight at 1505; cuts stay at + 40.
    expectText(1000, 2970, QStringLiteral("D 32"), 12, 2);
    expectText(1505, Y(28) + 50, QStringLiteral("        123"), 10, 2);
    expectText(1905, Y(29) + 50, QStringLiteral("      2"), 10, 2);
    expectText(1905, Y(30) + 40, QStringLiteral("      4"), 10, 2);
    expectText(1505, Y(31) + 50, QStringLiteral("        120"), 10, 2);
    int totalsOnPage2 = 0;
    for (const PrintOp& op : rec.onPage(2))
        totalsOnPage2 += op.text.startsWith(QStringLiteral("総重量")) ? 1 : 0;
    EXPECT_EQ(totalsOnPage2, 0);
}

TEST_F(LandscapeSheet, CountLayoutFiguresStandInTheirCells)
{
    d.Insatu_ToriJyuuryo = 1;
    d.Teijyaku13Umu = 1;
    TallyResult r = tally({1, 4, 11});
    r.Syu_TeiHonsu[4][18] = 1234;
    r.Syu_TeiJyuuryoKei[11] = kg(12345.6);
    print(false, r);
    ASSERT_EQ(rec.pages(), 1);
    const double b2 = 2 * 1910;
    expectText(750, Y(8) + 30, QStringLiteral("D 13"), 12);
    expectText(1500, Y(8) + 30, QStringLiteral("SD345"), 12);
    expectText(1910 + 750, Y(8) + 30, QStringLiteral("D 22"), 12);
    expectText(b2 + 750, Y(8) + 30, QStringLiteral("D 51"), 12);
    expectText(650, Y(9) + 50, QStringLiteral("ｍ"), 9);
    expectText(1550, Y(9) + 50, QStringLiteral("本 数"), 9);
    expectText(530, Y(28) + 50, QStringLiteral("13.0"), 9);
    expectText(1910 + 1580, Y(28) + 50, QStringLiteral("  1,234"), 10);
    expectText(530, Y(29) + 50, QStringLiteral("重量"), 9);
    expectText(b2 + 1150, Y(29) + 50, QStringLiteral("     12,346"), 10);
    expectText(1580, Y(30) + 50, QStringLiteral("      2"), 10);
    expectText(530, Y(31) + 50, QStringLiteral("取重"), 9);
    expectText(1170, Y(31) + 50, QStringLiteral("        120"), 10);
    // Blocks without a diameter keep their heads.
    expectText(7 * 1910 + 650, Y(9) + 50, QStringLiteral("ｍ"), 9);
}

TEST_F(LandscapeSheet, MemoBlockPlaces)
{
    struct Case {
        bool weights;
        int16_t tori;
        int extraRows;  // typed couplers, plates, cuts in this order
        const char* memos[3];
        struct At {
            int memo;  // 0..2
            double x;
            int line;  // 1 or 2
        } at[3];
        double size;
    } cases[] = {
        // Standard: memo 1 and 2 on the left, memo 3 right of line 1.
        {true, 0, 0, {"一", "二", "三"}, {{0, 530, 1}, {1, 530, 2}, {2, 8030, 1}}, 12},
        {false, 0, 0, {"", "", "三"}, {{2, 530, 1}}, 12},
        {true, 0, 0, {"一", "", "三"}, {{0, 530, 1}, {2, 8030, 1}}, 12},
        {true, 0, 0, {"", "二", "三"}, {{1, 530, 2}, {2, 8030, 1}}, 12},
        {true, 1, 1, {"一", "二", "三"}, {{0, 530, 1}, {1, 530, 2}, {2, 8030, 1}}, 12},
        // Compact: the installed-weight row and two or more extra rows.
        {true, 1, 2, {"一", "二", "三"}, {{0, 530, 1}, {1, 5530, 1}, {2, 10530, 1}}, 8.5},
        {false, 1, 2, {"", "二", "三"}, {{1, 530, 1}, {2, 8030, 1}}, 12},
        {false, 1, 3, {"一", "二", "三"}, {{0, 530, 1}, {1, 5530, 1}, {2, 10530, 1}}, 8.5},
        // The weight layout with all three extra rows.
        {true, 1, 3, {"一", "二", "三"}, {{0, 530, 1}, {1, 5530, 1}, {2, 530, 2}}, 12},
        {true, 0, 3, {"", "二", ""}, {{1, 530, 2}}, 12},
        {false, 0, 3, {"", "二", ""}, {{1, 530, 1}}, 12},
    };
    for (const Case& c : cases) {
        rec.clearOps();
        d.Insatu_ToriJyuuryo = c.tori;
        d.Hosei_Nejisu = c.extraRows >= 1 ? 1 : 0;
        d.Hosei_Teityakuban = c.extraRows >= 2 ? 1 : 0;
        d.Zaimei_SetudanNyuryoku = c.extraRows >= 3 ? 1 : 0;
        texts.memo1 = QString::fromUtf8(c.memos[0]) + QStringLiteral("工区");
        texts.memo2 = QString::fromUtf8(c.memos[1]) + QStringLiteral("工区");
        texts.memo3 = QString::fromUtf8(c.memos[2]) + QStringLiteral("工区");
        for (QString* m : {&texts.memo1, &texts.memo2, &texts.memo3})
            if (*m == QStringLiteral("工区"))
                m->clear();
        print(c.weights, tally({0}));
        const int B = 30 + c.extraRows + c.tori;
        const auto shown = rec.textsContaining(QStringLiteral("工区"));
        int expected = 0;
        for (const auto& a : c.at) {
            if (a.x == 0)
                continue;
            ++expected;
            const QString* texts3[3] = {&texts.memo1, &texts.memo2, &texts.memo3};
            const auto at = textsAt(1, a.x, Y(B + a.line) + 50);
            ASSERT_EQ(at.size(), 1) << c.weights << " " << c.extraRows << " memo " << a.memo;
            EXPECT_EQ(at[0].text, *texts3[a.memo]);
            EXPECT_EQ(at[0].font.size, c.size);
            EXPECT_TRUE(at[0].font.bold);
        }
        EXPECT_EQ(shown.size(), expected);
    }
}

TEST_F(LandscapeSheet, TopMemosAndTheNarrowedName)
{
    d.MemoInsatuIchi = 1;
    texts.memo1 = QStringLiteral("第一工区");
    texts.memo3 = QStringLiteral("第三工区");
    texts.longName = QString(40, QChar(0x6728));  // 80 bytes: wider than 6,200 twips at 14 points
    print(true, tally({0}));
    expectText(6700, 700 + 50, QStringLiteral("第一工区"), 13);
    expectText(6700, 700 + 2 * H(), QStringLiteral("第三工区"), 13);
    const auto name = rec.textsContaining(QString(40, QChar(0x6728)));
    ASSERT_EQ(name.size(), 1);
    EXPECT_LT(name[0].font.size, 14);
    // The name ends inside 6,200 twips, measured as the page measures it.
    EXPECT_LT(name[0].x2, 500 + 6200 + 1);
    // The memos are not repeated under the table.
    EXPECT_EQ(rec.textsContaining(QStringLiteral("工区")).size(), 2);
}

TEST_F(LandscapeSheet, EraDateTextsByLayoutAndPlace)
{
    d.Hizuke_Hyouki = 2;
    texts.year = QStringLiteral("7");
    texts.month = QStringLiteral("6");
    texts.day = QStringLiteral("1");
    struct Case {
        bool weights;
        int16_t place;
        double x, y;
        const char* text;
    } cases[] = {
        {true, 0, 6800, -1, "令和 7  年  6 月  1 日"},
        {false, 0, 6800, -1, "令和  7 年  6 月  1 日"},
        {true, 1, 13400, 200, "令和 7 年  6 月  1 日"},
        {false, 1, 13400, 200, "令和 7  年  6 月  1 日"},
    };
    for (const Case& c : cases) {
        rec.clearOps();
        d.HizukeInsatuIchi = c.place;
        print(c.weights, tally({0}));
        const double y = c.y < 0 ? 700 + 3 * H() + 300 : c.y;
        expectText(c.x, y, QString::fromUtf8(c.text), 10);
    }
}

} // namespace
