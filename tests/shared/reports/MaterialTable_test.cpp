/*
 * Runs the portrait (A4T, A4T2) and landscape (A4Y, A4Y2) material table prints against a
 * recording backend and checks the texts, lines, fonts and pages they leave in rec. A tally built
 * by tallyOf goes in with the fixture's texts and settings, and expected positions are recomputed
 * from font heights and grid line numbers. In each orientation one function prints weights beside
 * the counts and the one ending in 2 prints counts alone. The portrait prints find the used sizes
 * in the tally themselves, while the landscape prints are handed the list. Tests that print
 * several times call rec.clearOps() first, since operations would otherwise pile up and spoil
 * counts and lookups.
 */
#include "shared/reports/MaterialTable.h"

#include "shared/reports/ReportTestSupport.h"
#include "shared/Session.h"

#include <gtest/gtest.h>

using namespace qmv;
using namespace qmv::shared::reports;
using qmv::shared::tally::TallyResult;
using vb::Currency;

namespace {

using test::firstSizes;
using test::kg;

// Each listed diameter: 10 bars of 6.0 m, 123.4 kg, 123 kg in total, 120 kg
// installed, 2 welds, grade SD295A.
TallyResult tallyOf(const std::vector<int>& sizes)
{
    // The numbers in sizes are diameter indices, not diameters: 0 is D 10, 2 is D 16 and 11 is D
    // 51.
    return test::tallyOf(sizes, QStringLiteral("SD295A"));
}

// Turns a grid line number k into a page coordinate, with pY for portrait and lY for landscape.
// Both add k line pitches to a base, so a changed base or pitch in the report moves nearly every
// expected position here. GoogleTest builds a new fixture for each test, so changes to texts and
// settings last only within one test.
class Material : public test::ReportTest {
protected:
    // Loops that print repeatedly must set again each field they vary, because these two objects
    // carry over from one pass to the next.
    HeaderTexts texts = test::sampleTexts();
    ReportSettings settings;

    // B and P of a portrait page from the backend's metrics.
    double pB() const { return 2.5 * (h(18, true) + 100); }
    // With bold heights of 450 for 18 pt and 325 for 13 pt, as in the member heading tests, the
    // base is 2.5 × 550 = 1375 and the pitch 350, so pY(2) is 2075.
    double pP() const { return h(13, true) + 25; }
    // The cast gives the expected value single-precision rounding. EXPECT_DOUBLE_EQ tolerates only
    // four units in the last place of a double, so a sum kept in double could miss a coordinate
    // that was rounded to float.
    double pY(double k) const { return static_cast<float>(pB() + k * pP()); }
    // The landscape base is a plain constant, so only the pitch follows the font height here.
    double lB() const { return 650; }
    double lP() const { return h(14, true) + 35; }
    double lY(double k) const { return static_cast<float>(lB() + k * lP()); }
};

TEST_F(Material, PortraitHeaderStandsWhereThePageMeasuresIt)
{
    // Sizes 0 and 1 weigh 123 kg each, which gives the 246 Kg expected in the total line below.
    Print_ZaimeiHyo_A4T(s, tallyOf({0, 1}), texts, settings);
    EXPECT_EQ(rec.beginOrientation(), Orientation::Portrait);
    EXPECT_EQ(rec.beginPaper(), Paper::A4);
    const auto title = rec.findText("合  計  数  量  表");
    ASSERT_TRUE(title);
    EXPECT_DOUBLE_EQ(title->x1, 3500);
    EXPECT_DOUBLE_EQ(title->y1, 300);
    EXPECT_EQ(title->font.size, 18);
    EXPECT_TRUE(title->font.bold);
    const double L = 300 + h(18, true) + 50;
    EXPECT_TRUE(hasLine(1, 3300, L, 7200, L, 4));

    EXPECT_EQ(textAt(1, 500, pB() - 200), "丸山建設");
    // textsAt returns every text at the point, so the size check also catches a text that was
    // printed twice.
    const auto onchu = textsAt(1, 6000, pB() - 200);
    ASSERT_EQ(onchu.size(), 1);
    EXPECT_EQ(onchu[0].text, "御中");
    EXPECT_EQ(onchu[0].font.size, 13);
    // Rules under texts sit one text height below the text's top, so the height must be taken with
    // the same size and weight as the text: bold here, regular for the project name and the total.
    const double addresseeRule = pB() - 200 + h(13, true);
    EXPECT_TRUE(hasLine(1, 500, addresseeRule, 6500, addresseeRule, 3));

    EXPECT_EQ(textAt(1, 500, pY(2)), "工事名  北町共同住宅新築工事");
    EXPECT_TRUE(hasLine(1, 500, pY(2) + h(13, false), 6400, pY(2) + h(13, false), 3));
    const auto total = textsAt(1, 700, pY(5));
    ASSERT_EQ(total.size(), 1);
    EXPECT_EQ(total[0].text, "総重量          246 Kg");
    EXPECT_EQ(total[0].font.size, 14);
    EXPECT_FALSE(total[0].font.bold);
    EXPECT_TRUE(hasLine(1, 600, pY(5) + h(14, false), 4000, pY(5) + h(14, false), 3));
    const auto date = textsAt(1, 8500, pY(1) - 1200);
    ASSERT_EQ(date.size(), 1);
    EXPECT_EQ(date[0].text, "2025 年  6 月  1 日");
    EXPECT_EQ(date[0].font.size, 12);
    EXPECT_EQ(endDocs(), 1);
    EXPECT_EQ(rec.pages(), 1);
}

TEST_F(Material, PortraitFrameAndColumns)
{
    // One set of expectations serves both layouts; the weights flag picks out the few places where
    // they differ.
    for (bool weights : {false, true}) {
        rec.clearOps();
        TallyResult r = tallyOf({0, 2, 11});
        r.Syu_TeiJyuuryo[2][5] = kg(1234.5);
        if (weights)
            Print_ZaimeiHyo_A4T(s, r, texts, settings);
        else
            Print_ZaimeiHyo_A4T2(s, r, texts, settings);
        // Five header rules (title, addressee, name, total, date) and the
        // frame: 61 lines, of which the count layout leaves out the six
        // count/weight dividers.
        EXPECT_EQ(rec.ofKind(PrintOp::Line).size(), 5u + (weights ? 61u : 55u));
        // Outline and block borders, the dividers, the count/weight dividers.
        EXPECT_TRUE(hasLine(1, 500, pY(7), 500, pY(51), 5));
        // Three blocks of 3450 starting at x 500 end at 10850.
        EXPECT_TRUE(hasLine(1, 10850, pY(7), 10850, pY(51), 5));
        EXPECT_TRUE(hasLine(1, 8100, pY(30), 8100, pY(51), 2));
        EXPECT_EQ(hasLine(1, 5900, pY(30), 5900, pY(49), 1), weights);
        EXPECT_TRUE(hasLine(1, 500, pY(29), 10850, pY(29), 5));
        EXPECT_TRUE(hasLine(1, 500, pY(40), 10850, pY(40), 1));
        // Row heads in block 2 of the lower table.
        EXPECT_EQ(textAt(1, 7500, pY(31) + 40), " 3.5");
        EXPECT_EQ(textAt(1, 7500, pY(48) + 40), "12.0");
        EXPECT_EQ(textAt(1, 7500, pY(49) + 40), "重量");
        EXPECT_EQ(textAt(1, 7700, pY(30) + 10), "ｍ");
        EXPECT_EQ(textAt(1, 2850 + 3450, pY(8) + 30), weights ? "重　量" : "本　数");
        // D 10, D 16, D 51 in slots 0, 1, 2; nothing in the lower table.
        EXPECT_EQ(textAt(1, 1250, pY(7) + 30), "D 10");
        // Texts in a block are placed at slot × 3450 plus an offset of their own, so the label
        // offset 1250 gives 4700 in slot 1 and 8150 in slot 2.
        EXPECT_EQ(textAt(1, 3450 + 1250, pY(7) + 30), "D 16");
        EXPECT_EQ(textAt(1, 6900 + 1250, pY(7) + 30), "D 51");
        EXPECT_EQ(textAt(1, 6900 + 2500, pY(7) + 30), "SD295A");
        EXPECT_EQ(textAt(1, 1250, pY(29) + 30), "");
        // Looks at D 16 in slot 1. Its count stands at x 5000 when a weight column follows, and at
        // 6250 when the count has the block to itself.
        const double countX = 3450 + (weights ? 1550 : 2800);
        const auto count = textsAt(1, countX, pY(14) + 30);
        ASSERT_EQ(count.size(), 1);
        EXPECT_EQ(count[0].text, "     12");
        EXPECT_EQ(count[0].font.size, 11);
        EXPECT_EQ(textAt(1, countX, pY(9) + 30), "       ");  // no bars: blank
        EXPECT_EQ(textAt(1, 3450 + 2830, pY(14) + 30), weights ? "    1,235" : "");
        EXPECT_EQ(textAt(1, 3450 + 2600, pY(27) + 30), "        123");
        EXPECT_EQ(textAt(1, 3450 + 3040, pY(28) + 30), "      2");
    }
}

TEST_F(Material, PortraitDealsSevenSizesOverTwoPagesWithTheTotalOnTheFirstOnly)
{
    // A page holds six sizes, three in the upper table and three in the lower. Index 5 (D 25)
    // therefore takes the last slot of page 1 and index 6 (D 29) opens page 2. The total is 7 ×
    // 123 = 861.
    const auto used = Print_ZaimeiHyo_A4T2(s, tallyOf(firstSizes(7)), texts, settings);
    EXPECT_EQ(used, firstSizes(7));
    EXPECT_EQ(rec.pages(), 2);
    EXPECT_EQ(endDocs(), 1);
    EXPECT_EQ(textAt(1, 3450 * 2 + 1250, pY(29) + 30), "D 25");
    EXPECT_EQ(textAt(2, 1250, pY(7) + 30), "D 29");
    EXPECT_EQ(textAt(2, 3450 + 1250, pY(7) + 30), "");
    EXPECT_EQ(textAt(1, 700, pY(5)), "総重量          861 Kg");
    EXPECT_EQ(textAt(2, 700, pY(5)), "");
    EXPECT_EQ(textAt(2, 500, pB() - 200), "丸山建設");
}

TEST_F(Material, PortraitScanFindsSizesByAnyFigure)
{
    // Each diameter gets one kind of figure only, so the two lists show which figures each scan
    // looks at. Portrait accepts a weight or count of a single length, welds or the weight total.
    // Landscape passes over 3, 5 and 7 and takes 11 for its weight total and 1 for its fitted
    // weight.
    TallyResult r;
    r.Syu_TeiJyuuryo[3][0] = Currency::fromRaw(1);  // 0.0001 kg
    r.Syu_TeiHonsu[5][17] = 1;
    r.Syu_Assetu[7] = 1;
    r.Syu_TeiJyuuryoKei[11] = kg(1);
    r.Syu_ToriJyuuryoKei[1] = kg(5);  // fitted weight alone does not count in portrait
    EXPECT_EQ(usedSizesPortrait(r), (std::vector<int>{3, 5, 7, 11}));
    EXPECT_EQ(usedSizesLandscape(r), (std::vector<int>{1, 11}));
}

TEST_F(Material, PortraitProjectNameAndMemoCases)
{
    const QString n24 = QString(24, QChar(0x6A4B)), n25 = QString(25, QChar(0x6A4B)), n26 = n25 + "X";
    const struct {
        QString longName, memo;
        double y1;
        QString line1, line2;
    } cases[] = {
        {n24, "", 2, "工事名  " + n24, ""},
        {n25, "", 1.5, "工事名  " + n25, "    　  "},
        {n26, "", 1.5, "工事名  " + n25, "    　  X"},
        {"", "", 2.5, "工事名  北町", ""},
        {"", "メモ", 2, "工事名  北町", ""},
        {"", "", 2.5, "工事名  北町", ""},
    };
    for (const auto& c : cases) {
        rec.clearOps();
        texts.longName = c.longName;
        texts.memo1 = c.memo;
        Print_ZaimeiHyo_A4T2(s, TallyResult{}, texts, settings);
        EXPECT_EQ(textAt(1, 500, pY(c.y1)), c.line1);
        // The blank continuation of the 25-character name is not an empty string, so it is checked
        // as well.
        if (!c.line2.isEmpty()) {
            EXPECT_EQ(textAt(1, 500, pY(2.5)), c.line2);
        }
    }
    // The memo: one memo-font line below the rule, at x 500; 7 pt from 23 characters.
    for (int len : {22, 23}) {
        rec.clearOps();
        texts.longName = n24;
        texts.memo1 = QString(len, QChar(0x3042));
        Print_ZaimeiHyo_A4T2(s, TallyResult{}, texts, settings);
        const auto memo = rec.textsContaining("（");
        ASSERT_EQ(memo.size(), 1);
        // Up to 22 characters the memo keeps 12 pt, and the smaller font also changes its y,
        // because one height of the memo's own font is added.
        const double size = len > 22 ? 7 : 12;
        EXPECT_EQ(memo[0].font.size, size);
        EXPECT_DOUBLE_EQ(memo[0].x1, 500);
        EXPECT_DOUBLE_EQ(memo[0].y1, pY(2) + h(13, false) + h(size, false));
        EXPECT_EQ(memo[0].text, "　　　（" + texts.memo1 + "）");
    }
    // Both names empty, no memo: the label alone, with its rule.
    rec.clearOps();
    texts.longName.clear();
    texts.shortName.clear();
    texts.memo1.clear();
    Print_ZaimeiHyo_A4T2(s, TallyResult{}, texts, settings);
    EXPECT_EQ(textAt(1, 500, pY(2.5)), "工事名  ");
    EXPECT_TRUE(hasLine(1, 500, pY(2.5) + h(13, false), 6400, pY(2.5) + h(13, false), 3));
}

TEST_F(Material, TitleAndEraDate)
{
    settings.Suuryou_Title = 2;
    settings.Hizuke_Hyouki = 2;
    settings.today = QDate(2025, 6, 1);
    // The era year comes from the typed text, and the date starts at x 8300 instead of the 8500 of
    // the western form.
    texts.year = "7";
    Print_ZaimeiHyo_A4T2(s, TallyResult{}, texts, settings);
    EXPECT_TRUE(rec.findText("材  料  明  細  表"));
    EXPECT_EQ(textAt(1, 8300, pY(1) - 1200), "令和  7 年  6 月  1 日");
    EXPECT_TRUE(hasLine(1, 8200, pY(1) - 1200 + h(12, false), 11000, pY(1) - 1200 + h(12, false), 2));
}

TEST_F(Material, LandscapeDealsBySlotsPerLayout)
{
    // A landscape page has 8 slots with counts alone and 7 with weights, so 8 sizes fit on one
    // page in the first layout and need two in the second. The label x is read only for two-page
    // cases, hence the 0 elsewhere.
    const struct {
        bool weights;
        int used;
        int pages;
        double secondPageFirstLabelX;
    } cases[] = {{false, 8, 1, 0}, {false, 9, 2, 750}, {false, 12, 2, 750},
                 {true, 7, 1, 0},  {true, 8, 2, 1000},  {true, 12, 2, 1000}};
    for (const auto& c : cases) {
        rec.clearOps();
        const auto used = firstSizes(c.used);
        if (c.weights)
            Print_ZaimeiHyo_A4Y(s, tallyOf(used), texts, settings, used);
        else
            Print_ZaimeiHyo_A4Y2(s, tallyOf(used), texts, settings, used);
        EXPECT_EQ(rec.beginOrientation(), Orientation::Landscape);
        EXPECT_EQ(rec.pages(), c.pages);
        EXPECT_EQ(endDocs(), 1);
        if (c.pages == 2) {
            // The slots per page are also the index of the first size on page 2: 8 gives D 35 and
            // 7 gives D 32.
            const int perPage = c.weights ? 7 : 8;
            EXPECT_EQ(textAt(2, c.secondPageFirstLabelX, lY(7) + 30),
                      QStringLiteral("D %1").arg(QList<int>{10, 13, 16, 19, 22, 25, 29, 32, 35, 38, 41, 51}[perPage]));
        }
    }
}

TEST_F(Material, LandscapeOptionalRows)
{
    // couplers, anchor plates, fitted-weight switch → e and the rows' places.
    for (int mask = 0; mask < 8; ++mask) {
        // Both layouts run under each of the eight combinations of the three optional rows.
        for (bool weights : {false, true}) {
            rec.clearOps();
            const bool couplers = mask & 1, plates = mask & 2, fitted = mask & 4;
            TallyResult r = tallyOf({4});
            r.Syu_NejisuSou = couplers ? 6 : 0;
            r.Syu_Nejisu[4] = couplers ? 6 : 0;
            r.Syu_TeityakubanSou = plates ? 3 : 0;
            r.Syu_Teityakuban[4] = plates ? 3 : 0;
            settings.Insatu_ToriJyuu = fitted ? 1 : 0;
            if (weights)
                Print_ZaimeiHyo_A4Y(s, r, texts, settings, {4});
            else
                Print_ZaimeiHyo_A4Y2(s, r, texts, settings, {4});
            const int n = (couplers ? 1 : 0) + (plates ? 1 : 0);
            const int e = 29 + n + (fitted ? 1 : 0);
            // W is the slot width and R the right edge: 500 + 7 × 2190 = 15830 with weights, 500 +
            // 8 × 1910 = 15780 without.
            const double W = weights ? 2190 : 1910;
            const double R = weights ? 15830 : 15780;
            SCOPED_TRACE(QStringLiteral("mask %1 weights %2").arg(mask).arg(weights).toStdString());
            EXPECT_TRUE(hasLine(1, 500 + W, lY(7), 500 + W, lY(e), 3));
            EXPECT_TRUE(hasLine(1, 950, lY(8), 950, lY(e), 2));
            EXPECT_TRUE(hasLine(1, 500, lY(33), R, lY(33), 3));
            EXPECT_TRUE(hasLine(1, R, lY(7), R, lY(33), weights ? 2 : 3));
            if (fitted) {
                EXPECT_TRUE(hasLine(1, 500, lY(e), R, lY(e), weights ? 3 : 1));
            }
            EXPECT_EQ(textAt(1, 530, lY(29) + 50),
                      couplers ? "ｶﾌﾟﾗ" : plates ? "ＤＢ" : fitted ? "取重" : "");
            if (plates) {
                EXPECT_EQ(textAt(1, 530, lY(couplers ? 30 : 29) + 50), "ＤＢ");
            }
            if (fitted) {
                EXPECT_EQ(textAt(1, 530, lY(29 + n) + 50), "取重");
            }
            const double small = weights ? 1830 : 1580;
            const double totalX = weights ? 1400 : 1150;
            if (couplers) {
                EXPECT_EQ(textAt(1, small, lY(29) + 50), "      6");
            }
            if (plates) {
                EXPECT_EQ(textAt(1, small, lY(couplers ? 30 : 29) + 50), "      3");
            }
            if (fitted) {
                EXPECT_EQ(textAt(1, totalX, lY(29 + n) + 50), "        120");
            }
            const bool fittedTotal = weights && fitted;
            EXPECT_EQ(textAt(1, 7000, lY(5)).startsWith("取付総重量"), fittedTotal);
            EXPECT_EQ(textAt(1, 7000, lY(weights ? 3 : 5)), "2025 年  6 月  1 日");
        }
    }
}

TEST_F(Material, LandscapeMemoPlacements)
{
    const struct {
        QString position;
        int n;       // optional rows (couplers, plates)
        bool fitted;
        QString m1, m2, m3;
        std::vector<std::tuple<double, double, double>> where;  // x, grid line, size per non-empty line
    } cases[] = {
        {"1", 0, false, "memo-one", "memo-two", "memo-thr", {{6700, 0, 12}, {6700, 1, 12}, {6700, 2, 12}}},
        {"1", 0, false, "", "memo-two", "", {{6700, 1, 12}}},
        {"1", 0, false, QString(19, 'a'), QString(18, 'b'), "", {{6700, 0, 7}, {6700, 1, 12}}},
        {"0", 0, false, "a", "b", "c", {{530, 29, 12}, {530, 30, 12}, {8030, 29, 12}}},
        {"0", 1, true, "", "b", "c", {{530, 32, 12}, {8030, 31, 12}}},
        {"0", 2, true, "a", "b", "c", {{530, 32, 8.5}, {5530, 32, 8.5}, {10530, 32, 8.5}}},
        {"0", 2, true, "a", "", "c", {{530, 32, 12}, {8030, 32, 12}}},
        {"0", 2, true, "", "b", "c", {{530, 32, 12}, {8030, 32, 12}}},
        {"0", 1, false, "", "", "c", {{530, 30, 12}}},
        {"2", 0, false, "a", "b", "c", {}},
        {"x", 0, false, "a", "b", "c", {}},
    };
    for (const auto& c : cases) {
        rec.clearOps();
        TallyResult r;
        // n counts up through the optional rows: 1 switches on couplers alone, 2 adds the plates.
        r.Syu_NejisuSou = c.n >= 1 ? 1 : 0;
        r.Syu_TeityakubanSou = c.n >= 2 ? 1 : 0;
        settings.Insatu_ToriJyuu = c.fitted ? 1 : 0;
        settings.Memo_InsatuIchi = c.position;
        texts.memo1 = c.m1;
        texts.memo2 = c.m2;
        texts.memo3 = c.m3;
        Print_ZaimeiHyo_A4Y2(s, r, texts, settings, {});
        QStringList lines;
        for (const QString& l : {c.m1, c.m2, c.m3})
            if (!l.isEmpty())
                lines << l;
        SCOPED_TRACE(QString("%1 %2 %3|%4|%5").arg(c.position).arg(c.n).arg(c.m1, c.m2, c.m3).toStdString());
        if (c.where.empty()) {
            for (const QString& l : lines)
                EXPECT_FALSE(rec.findText(l));
            continue;
        }
        // Must stop the test on a mismatch, because the loop below indexes where by the position
        // in lines.
        ASSERT_EQ(static_cast<int>(c.where.size()), lines.size());
        for (int i = 0; i < lines.size(); ++i) {
            const auto [x, k, size] = c.where[i];
            // Memos in the bottom rows sit 50 below their grid line like the table texts there;
            // those in the heading sit on the line itself.
            const double y = c.position == "1" ? lY(k) : lY(k) + 50;
            const auto hits = textsAt(1, x, y);
            ASSERT_EQ(hits.size(), 1) << lines[i].toStdString();
            EXPECT_EQ(hits[0].text, lines[i]);
            EXPECT_EQ(hits[0].font.size, size);
            EXPECT_EQ(hits[0].font.bold, c.position == "0");
        }
    }
}

TEST_F(Material, AFailingPrinterLeavesNoDocument)
{
    // Makes the backend fail part way through the print. The error must reach the caller with the
    // begun document killed and not ended, and with Canon LBP as the current printer.
    failAt = 40;
    EXPECT_THROW(Print_ZaimeiHyo_A4Y(s, tallyOf({0, 1}), texts, settings, {0, 1}), PrintError);
    EXPECT_EQ(endDocs(), 0);
    EXPECT_EQ(killedDocs(), 1);
    EXPECT_EQ(Printers::current(), "Canon LBP");
}

TEST_F(Material, EveryTitleSettingButOneIsTheMaterialTitle)
{
    // The default settings give the other title, as the portrait header test shows, so the value
    // must be set on each pass.
    for (int16_t kind : {0, 2, 3, 9}) {
        rec.clearOps();
        settings.Suuryou_Title = kind;
        Print_ZaimeiHyo_A4T2(s, tallyOf({0}), texts, settings);
        EXPECT_TRUE(rec.findText(QStringLiteral("材  料  明  細  表"))) << kind;
    }
}

} // namespace
