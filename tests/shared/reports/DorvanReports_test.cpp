// dorvan1's tally reports: the shared layouts with dorvan's variant, checked
// through the recording backend.

#include "shared/reports/DorvanReports.h"

#include "platform/core/IniFile.h"
#include "platform/core/MessageService.h"
#include "shared/Session.h"
#include "shared/reports/ReportTestSupport.h"

#include <gtest/gtest.h>

using namespace qmv;
using namespace qmv::shared::reports;
using qmv::shared::tally::TallyResult;
using vb::Currency;

namespace {

using test::firstSizes;
using test::kg;

// Each listed diameter: 10 bars of 6.0 m, 123.4 kg, 123 kg in total, 120 kg
// installed, 2 welds, grade SD345.
TallyResult tallyOf(const std::vector<int>& sizes)
{
    return test::tallyOf(sizes, QStringLiteral("SD345"));
}

// Fixture for the printing tests. The recorder `rec`, session `s`, header texts `texts` and
// settings `d` are used here without being declared, so they come from the base class. A test that
// prints in a loop clears the recorded operations before each run, while changes to `texts` and
// `d` last until the same test overwrites them.
class Dorvan : public test::DorvanReportTest {
protected:
    // The literals are UTF-8 and the recorded texts are QString, so each helper converts before it
    // compares. Padding belongs to the text: a number is looked up with the leading blanks of its
    // field, as in "    2".
    bool printed(const char* text) const { return rec.findText(QString::fromUtf8(text)).has_value(); }
    int count(const char* text) const
    {
        // Goes through the text operations of the whole recording, so a text that stands on two
        // pages counts twice.
        int n = 0;
        for (const PrintOp& op : rec.ofKind(PrintOp::Text))
            n += op.text == QString::fromUtf8(text) ? 1 : 0;
        return n;
    }
    // The y of the first text that reads `text`.
    double yOf(const char* text) const
    {
        const auto op = rec.findText(QString::fromUtf8(text));
        // -1 stands for "not printed". A test that calculates with the result has to rule that
        // value out first, or a missing text turns into a wrong distance instead of a clear
        // failure.
        return op ? op->y1 : -1;
    }
};

// ---- helpers --------------------------------------------------------------

TEST(DorvanHelpers, EraNameIsTheOneEraDateFunctionsEra)
{
    // Today 令和 8: a typed year above 9 is of 平成, whatever month and day.
    const QDate today(2026, 12, 18);
    // Only the year decides: 31 is above 9 and gives 平成 even for 1 May, while 9 is not above 9 and
    // still gives 令和. One-digit years come with a leading blank, so the date keeps its six
    // columns. An empty date falls to 令和.
    struct Case {
        const char* date;
        const char* era;
    } cases[] = {
        {"291001", "平成"}, {"310430", "平成"}, {"310501", "平成"}, {"300101", "平成"},
        {"070101", "令和"}, {" 1 5 1", "令和"}, {" 9 1 1", "令和"}, {"", "令和"},
    };
    for (const Case& c : cases) {
        const QString date = QString::fromUtf8(c.date);
        EXPECT_EQ(Get_GengouMei(date, today), QString::fromUtf8(c.era)) << c.date;
        // The date line names the same era.
        if (date.size() == 6) {
            // Two columns each for year, month and day, so "310430" is passed as "31", "04" and
            // "30". The empty date has no such parts and is left out by the size check. Only the
            // start is compared, because the figures follow the era.
            EXPECT_TRUE(eraDateLine(date.left(2), date.mid(2, 2), date.mid(4, 2), today)
                            .startsWith(QString::fromUtf8(c.era)))
                << c.date;
        }
    }
}

TEST(DorvanHelpers, LongerLineOfTheSplitName)
{
    const QString ten = QStringLiteral("一二三四五六七八九十");
    const QString thirty = ten + ten + ten;
    // Length is counted in bytes, with two for a full-width character: ten kanji make 20, so 21
    // Latin letters are longer and 20 are a tie. A split position past the end, 50 on 30
    // characters, leaves the whole name as the first line. At 0 the whole name is the second line.
    struct Case {
        QString name;
        int split;
        QString want;
    } cases[] = {
        {thirty, 50, thirty},                                        // not split
        {thirty, 0, thirty},                                         // first line empty
        {ten + QStringLiteral("abcdefghijklmnopqrstu"), 10, QStringLiteral("abcdefghijklmnopqrstu")},  // 20 < 21
        {ten + QStringLiteral("abcdefghijklmnopqrst"), 10, ten},    // a tie keeps the first
        {QString(), 5, QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Get_KojiNaLine(c.name, c.split), c.want) << c.name.toStdString() << " " << c.split;
}

TEST_F(Dorvan, FontFittingStopsAtThreePoints)
{
    // A surface on which the text never fits: the loop ends at 3 points.
    runReport(s, 1, 2, [](PrintContext& p) {
        // Counts how often the callback is asked. The callback answers whether the text is still
        // too large; true takes half a point off and asks again.
        int steps = 0;
        const double size = fitFontSize(p, 12, [&steps](PrintContext&) {
            ++steps;
            return true;
        });
        EXPECT_EQ(size, kSmallestFittedSize);
        EXPECT_EQ(p.FontSize(), 3);
        // From 12 down to 3.5 in halves is (12 − 3.5) / 0.5 + 1 = 18 questions. The floor is what
        // ends the loop here, as this callback would go on answering true.
        EXPECT_EQ(steps, 18);  // 12 down to 3.5 asks; at 3 it stops asking
        // The font stands at 3 points after the call above, so a result of 10 shows that the
        // fitting sets its own start size of 12 first. 10.5 is still above 10 and is stepped down;
        // 10 is accepted.
        EXPECT_EQ(fitFontSize(p, 12, [](PrintContext& q) { return q.FontSize() > 10; }), 10);
    });
}

TEST(DorvanHelpers, TotalWeightFormatIsChosenOnTheUnformattedSum)
{
    // 999.6 is the case that matters: the sum is below 1000, so the plain Kg form is chosen, and
    // only then is it rounded to "1000 Kg". Choosing on the rounded figure would give "1 t 000
    // Kg". In the tonne form the kilograms keep three digits.
    struct Case {
        double kg;
        const char* text;
    } cases[] = {
        {0, "0 Kg"}, {999, "999 Kg"}, {999.6, "1000 Kg"}, {1000, "1 t 000 Kg"}, {12345, "12 t 345 Kg"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(weightTextOnSum(kg(c.kg)), rightField(QString::fromUtf8(c.text), 14)) << c.kg;
}

TEST(DorvanHelpers, UrubonSurchargeInExactDecimals)
{
    TallyResult r;
    // The percentage is applied to the installed and spiral weights together, and rounding comes
    // last. For 100 and 20.4 at 10 percent: 120.4 × 1.1 = 132.44, plus 0.5 is 132.94, cut to 132.
    struct Case {
        double installed, spiral;
        int percent;
        double want;
    } cases[] = {
        {1234.56, 0, 3, 1272},   // 1234.56 + 37.0368 + 0.5, cut
        {1234.5, 0, 0, 1235},    // a half rounds up
        {100, 20.4, 10, 132},    // the spiral weight is raised with it
        {0, 0, 50, 0},
    };
    for (const Case& c : cases) {
        // The same tally serves all cases, so both weights are written each time; a spiral weight
        // left over from the case before would be added to the next sum.
        r.Syu_UToriJyuuryo[13] = kg(c.installed);
        r.Syu_USpiralJyuuryo[13] = kg(c.spiral);
        EXPECT_EQ(urubonWeightWithSurcharge(r, 13, c.percent), kg(c.want)) << c.installed << " " << c.percent;
    }
}

// ---- material sheets ------------------------------------------------------

TEST_F(Dorvan, SheetPagesFollowTheChosenDiametersWithNoEmptySheet)
{
    // Portrait takes six diameters a page, so 7 opens a second page and 12 just fill it. With no
    // diameter at all one page is still printed, because the heading and total stand there.
    struct Case {
        int sizes;
        int pages;
    } cases[] = {{0, 1}, {1, 1}, {6, 1}, {7, 2}, {8, 2}, {9, 2}, {12, 2}};
    for (const Case& c : cases) {
        for (bool portrait : {true, false}) {
            rec.clearOps();
            // The return value is the list of diameters the sheet printed, which has to be as long
            // as the choice even when that choice is empty.
            const TallyResult r = tallyOf(firstSizes(c.sizes));
            const auto used = portrait ? dorvan::Print_ZaimeiHyo_A4T(s, r, texts, d)
                                       : dorvan::Print_ZaimeiHyo_A4Y2(s, r, texts, d);
            EXPECT_EQ(static_cast<int>(used.size()), c.sizes);
            // Landscape holds eight blocks with counts only.
            const int want = portrait ? c.pages : (c.sizes > 8 ? 2 : 1);
            EXPECT_EQ(rec.pages(), want) << c.sizes << " portrait " << portrait;
            EXPECT_EQ(endDocs(), 1);
            // The total weight on the first page only.
            const auto totals = rec.textsContaining(QStringLiteral("総重量  "));
            // Fatal on purpose of the next line: without exactly one total there is no first
            // element whose page could be read.
            ASSERT_EQ(totals.size(), 1);
            EXPECT_EQ(totals[0].page, 1);
        }
    }
}

TEST_F(Dorvan, DiameterChoiceWithAndWithoutEmptySizes)
{
    // Index 0 is D10, 1 is D13 and 5 is D25. The list gives weight to D13 and D25 only, and the
    // two lines below add one diameter for each of the other reasons to be chosen.
    TallyResult r = tallyOf({1, 5});
    r.Syu_Assetu[11] = 4;          // welds but no weight on D51
    r.Syu_ToriJyuuryoKei[8] = kg(5);  // installed weight alone on D35
    d.PrintEmptySizes = false;
    // With empty sizes off, any one of weight, installed weight or welds is enough, and the gaps
    // between the chosen diameters stay out.
    EXPECT_EQ(dorvan::sheetSizes(r, d), (std::vector<int>{1, 5, 8, 11}));
    d.PrintEmptySizes = true;
    // Up to the last diameter with weight, D25; D35 and D51 stay out.
    EXPECT_EQ(dorvan::sheetSizes(r, d), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    dorvan::Print_ZaimeiHyo_A4T(s, r, texts, d);
    // D10 has nothing in this tally, so its appearance shows that the sheet itself uses the same
    // choice with empty sizes switched on.
    EXPECT_TRUE(printed("D 10"));
    EXPECT_FALSE(printed("D 51"));
    // A count at 13.0 m chooses its diameter only while 13.0 m is in use.
    TallyResult only13;
    // The first index is the diameter, here D19, and the second is the length; 18 is the 13.0 m
    // entry. Nothing else is set, so the switch for 13.0 m alone decides whether the list is
    // empty.
    only13.Syu_TeiHonsu[3][18] = 4;
    d.PrintEmptySizes = false;
    EXPECT_TRUE(dorvan::sheetSizes(only13, d).empty());
    d.Teijyaku13Umu = 1;
    EXPECT_EQ(dorvan::sheetSizes(only13, d), (std::vector<int>{3}));
}

TEST_F(Dorvan, TitleKinds)
{
    // Kind 3 prints the user's own title, so with an empty text it prints none, just as the
    // unlisted kind 7 does.
    struct Case {
        int16_t kind;
        QString own;
        const char* title;  // nullptr: no title
    } cases[] = {
        {1, QString(), "合  計  数  量  表"},
        {2, QString(), "材  料  明  細  表"},
        {3, QString(), nullptr},
        {7, QString(), nullptr},
    };
    for (const Case& c : cases) {
        rec.clearOps();
        d.Suuryou_Title = c.kind;
        d.Suuryou_TitleText = c.own;
        dorvan::Print_ZaimeiHyo_A4T2(s, tallyOf({0}), texts, d);
        // Looks for either fixed title first, so a kind without a title fails if any of the two
        // appears. Which one it is gets checked only after that.
        EXPECT_EQ(printed("合  計  数  量  表") || printed("材  料  明  細  表"), c.title != nullptr) << c.kind;
        if (c.title) {
            EXPECT_TRUE(printed(c.title));
        }
        // The title rule stands under the title, or at 350 without one.
        const double L = c.title ? 300 + h(18, true) + 50 : 350;
        EXPECT_TRUE(hasLine(1, 3300, L, 7200, L, 4)) << c.kind;
    }
}

TEST_F(Dorvan, OwnTitleIsSpreadOverThirtyFiveHundredTwips)
{
    d.Suuryou_Title = 3;
    d.Suuryou_TitleText = QStringLiteral("鉄筋数量表");
    dorvan::Print_ZaimeiHyo_A4T(s, tallyOf({0}), texts, d);
    // Five characters of 360 twips at 18 points, the gap (3500 − 1800) / 4.
    const double gap = (3500.0 - 5 * 360) / 4;
    for (int j = 0; j < 5; ++j) {
        // Each character is a text operation of its own. The step is 360 + 425 = 785 twips, which
        // puts them at 3500, 4285, 5070, 5855 and 6640; the last one ends at 7000, exactly 3500
        // from the start.
        const auto ops = textsAt(1, std::nearbyint(3500 + j * (360 + gap)), 300);
        ASSERT_EQ(ops.size(), 1) << j;
        EXPECT_EQ(ops[0].text, d.Suuryou_TitleText.at(j));
        EXPECT_EQ(ops[0].font.size, 18);
        EXPECT_TRUE(ops[0].font.bold);
    }

    // One character: the input-error message, the character at 3500.
    rec.clearOps();
    // The gap is divided by the number of characters less one, which is zero here, so a single
    // character cannot be spread.
    d.Suuryou_TitleText = QStringLiteral("表");
    ScriptedMessages msgs;
    msgs.answer(Mb::OK, QStringLiteral("会社名・住所など自社名情報を全角で２文字以上入れてください"));
    dorvan::Print_ZaimeiHyo_A4T(s, tallyOf({0}), texts, d);
    EXPECT_EQ(textAt(1, 3500, 300), "表");
    // Nothing pending means that the scripted answer was used up, so the message did come. The
    // sheet is printed all the same, as the character at 3500 shows.
    EXPECT_EQ(msgs.pending(), 0);
}

TEST_F(Dorvan, ProjectNameIsFittedDownToThreePoints)
{
    // 12 points stepped down by halves while TW("M") × bytes + 960 reaches
    // 5,500; TW("M") is ten twips a point on the recording backend.
    struct Case {
        int chars;
        double size;
    } cases[] = {{10, 12}, {24, 9}, {25, 9}, {26, 8.5}, {100, 3}};
    for (const Case& c : cases) {
        rec.clearOps();
        texts.longName = QString(c.chars, QChar(0x4E00));
        dorvan::Print_ZaimeiHyo_A4T(s, tallyOf({0}), texts, d);
        const auto name = rec.findText(texts.longName);
        ASSERT_TRUE(name) << c.chars;
        EXPECT_EQ(name->x1, 1460);
        EXPECT_EQ(name->font.size, c.size) << c.chars;
        // T and P rebuild the sheet's own measures: T is two and a half title lines, and P is the
        // row pitch with a customer line. They have to follow the layout if its spacing is
        // changed.
        const double T = 2.5 * (h(18, true) + 50), P = h(13, false) + 25;
        EXPECT_NEAR(name->y1, static_cast<float>(T + 2 * P - h(c.size, false) + 400), 0.01) << c.chars;
        // The text's height is taken off its y, so the lower edge stays at T + 2P + 400 whatever
        // size was fitted. The rule therefore does not move with the font, and the 12-point label
        // ends on the same line.
        const double ruleY = name->y1 + h(c.size, false);
        EXPECT_TRUE(hasLine(1, 500, ruleY, 500 + c.chars * (c.size * 20.1) + 960, ruleY, 3)) << c.chars;
        EXPECT_EQ(textAt(1, 500, static_cast<float>(T + 2 * P - h(12, false) + 400)), "工事名　");
    }
}

TEST_F(Dorvan, ProjectNameForms)
{
    const QString longName = QStringLiteral("北町三丁目共同住宅新築工事第二期");  // 15 characters
    // The split position cuts the name into two lines, and one past the end leaves a single line.
    // Without a long name the short name 北町 takes its place, and there a memo also drops the
    // label, as the fourth and fifth cases show.
    struct Case {
        QString longName;
        int32_t split;
        QString memo;
        QStringList lines;  // the name lines printed at x 1460
        bool label;         // a 工事名 label at x 500
    } cases[] = {
        {longName, 50, QString(), {longName}, true},
        {longName, 5, QString(), {QStringLiteral("北町三丁目"), QStringLiteral("共同住宅新築工事第二期")}, true},
        {longName, 20, QStringLiteral("基礎"), {longName}, true},  // the second line is empty
        {QString(), 50, QStringLiteral("基礎"), {QStringLiteral("北町")}, false},
        {QString(), 50, QString(), {QStringLiteral("北町")}, true},
    };
    for (const Case& c : cases) {
        rec.clearOps();
        texts.longName = c.longName;
        texts.memo1 = c.memo;
        d.CurKojKugiriSu = c.split;
        dorvan::Print_ZaimeiHyo_A4T(s, tallyOf({0}), texts, d);
        // Gathers the name lines in printing order, so the comparison catches a missing second
        // line, an empty one that was printed anyway, and two lines in the wrong order.
        QStringList at1460;
        for (const PrintOp& op : rec.ofKind(PrintOp::Text))
            if (op.x1 == 1460)
                at1460 << op.text;
        EXPECT_EQ(at1460, c.lines) << c.split << " " << c.memo.toStdString();
        bool label = false;
        // Compares only the beginning, because the label is printed with a full-width blank behind
        // it.
        for (const PrintOp& op : rec.ofKind(PrintOp::Text))
            label = label || (op.x1 == 500 && op.text.startsWith(QStringLiteral("工事名")));
        EXPECT_EQ(label, c.label);
        EXPECT_EQ(rec.textsContaining(QStringLiteral("（基礎）")).size(), c.memo.isEmpty() ? 0 : 1);
    }
}

TEST_F(Dorvan, CustomerLineAndThePitch)
{
    // A name of blanks is no customer.
    for (const QString& name : {QStringLiteral("丸山建設"), QString(), QStringLiteral(" "), QStringLiteral("　 ")}) {
        // `trimmed` also removes the full-width blank, so the last name in the list, one
        // full-width and one half-width blank, counts as empty.
        const bool customer = !name.trimmed().isEmpty();
        SCOPED_TRACE(name.toStdString());
        rec.clearOps();
        texts.customer = name;
        dorvan::Print_ZaimeiHyo_A4T(s, tallyOf({0}), texts, d);
        const double T = 2.5 * (h(18, true) + 50);
        // Without a customer the row pitch grows by 10 twips. The total on row 5 and the table's
        // rule on row 7 both move with it, which is how the two checks at the end see the change.
        const double P = h(13, false) + (customer ? 25 : 35);
        EXPECT_EQ(textAt(1, 500, T - 200), customer ? "丸山建設　御中" : "");
        if (customer) {
            const double y = T - 200 + h(13, false);
            EXPECT_TRUE(hasLine(1, 500, y, 500 + 14 * 283.0 / 2 + 100, y, 3));
        }
        // The weight is right-aligned in 14 columns after two blanks: "123 Kg" takes six, so ten
        // blanks stand between the label and the figure.
        EXPECT_EQ(textAt(1, 700, T + 5 * P), "総重量          123 Kg");
        EXPECT_TRUE(hasLine(1, 500, static_cast<float>(T + 7 * P), 10850, static_cast<float>(T + 7 * P), 5));
    }
}

TEST_F(Dorvan, DateLines)
{
    // Kind 1 is the western year and kind 2 the era. One-digit months and days are padded to two
    // columns with a blank, while a typed "01" keeps its zero. In the era form the two layouts
    // differ by one blank before 年, so each has its own expected text.
    struct Case {
        int16_t hyouki;
        const char *year, *month, *day;
        const char* first;   // count-and-weight layout
        const char* second;  // counts only
    } cases[] = {
        {1, "2025", "6", "1", "2025 年  6 月  1 日", "2025 年  6 月  1 日"},
        {2, "29", "10", "01", "平成 29  年 10 月 01 日", "平成 29 年 10 月 01 日"},
        {2, "31", "04", "30", "平成 31  年 04 月 30 日", "平成 31 年 04 月 30 日"},
        {2, "31", "05", "01", "平成 31  年 05 月 01 日", "平成 31 年 05 月 01 日"},
        {2, "8", "12", "1", "令和  8  年 12 月  1 日", "令和  8 年 12 月  1 日"},
    };
    for (const Case& c : cases) {
        texts.year = QString::fromUtf8(c.year);
        texts.month = QString::fromUtf8(c.month);
        texts.day = QString::fromUtf8(c.day);
        d.Hizuke_Hyouki = c.hyouki;
        const double T = 2.5 * (h(18, true) + 50), P = h(13, false) + 25;
        // The era form starts 200 twips further left than the western one.
        const double x = c.hyouki == 1 ? 8500 : 8300;
        rec.clearOps();
        dorvan::Print_ZaimeiHyo_A4T(s, tallyOf({0}), texts, d);
        EXPECT_EQ(textAt(1, x, static_cast<float>(T + P - 1200)), QString::fromUtf8(c.first)) << c.year;
        rec.clearOps();
        dorvan::Print_ZaimeiHyo_A4T2(s, tallyOf({0}), texts, d);
        EXPECT_EQ(textAt(1, x, static_cast<float>(T + P - 1200)), QString::fromUtf8(c.second)) << c.year;
    }
}

TEST_F(Dorvan, ThirteenMetreRowAndItsPitch)
{
    TallyResult r = tallyOf({0});
    // The count is in the tally for all three settings, so a missing "  1,234" is the work of the
    // switch and not of an empty tally.
    r.Syu_TeiHonsu[0][18] = 1234;
    for (int16_t g13 : {0, 1, 2}) {  // 2 reads as on
        rec.clearOps();
        d.Teijyaku13Umu = g13;
        dorvan::Print_ZaimeiHyo_A4T(s, r, texts, d);
        EXPECT_EQ(printed("13.0"), g13 != 0) << g13;
        EXPECT_EQ(printed("  1,234"), g13 != 0) << g13;
        // The weight label stands one row lower, on a pitch 15 twips smaller.
        const double y3 = yOf(" 3.5"), yWeight = yOf("重量");
        // From the 3.5 m row to the weight row there are 18 steps, or 19 with the 13.0 m row
        // between them. Dividing the distance by that number gives the pitch, whose margin falls
        // from 25 to 10.
        const double pitch = (yWeight - y3) / (g13 ? 19 : 18);
        EXPECT_NEAR(pitch, h(13, true) + (g13 ? 10 : 25), 0.01);
    }
}

TEST_F(Dorvan, CutBoxesFromTheTallyOrTypedOnly)
{
    // A counted cut or a typed marker is enough by itself to show the boxes. With the marker alone
    // the boxes appear without a figure from the tally.
    struct Case {
        int64_t tallyCuts;
        int32_t typed;
        bool shown;
    } cases[] = {{0, 0, false}, {5, 0, true}, {0, 3, true}};
    for (const Case& c : cases) {
        rec.clearOps();
        TallyResult r = tallyOf({0});
        r.Syu_Setudan[0] = c.tallyCuts;
        // The total is kept in step with the single diameter, as the two are separate fields of
        // the tally and setting one does not change the other.
        r.Syu_SetudanSou = c.tallyCuts;
        d.Zaimei_SetudanNyuryoku = c.typed;
        dorvan::Print_ZaimeiHyo_A4T(s, r, texts, d);
        // Six boxes a page, each labelled.
        EXPECT_EQ(count("切断"), c.shown ? 6 : 0) << c.tallyCuts << " " << c.typed;
        const double weldY = yOf("    2");
        // The box check below looks for the weld count at this height, so a text that was not
        // found, at -1, has to stop the test here.
        ASSERT_GT(weldY, 0);
        // Welds move left of the box when cuts show.
        EXPECT_EQ(textAt(1, c.shown ? 1600 : 3250, weldY), "    2");
        if (c.tallyCuts) {
            // The cut count stands on the same row as the welds, at x 3265, close to where the
            // weld count is printed when no cuts show.
            EXPECT_EQ(textAt(1, 3265, weldY), "    5");
        }
    }
}

TEST_F(Dorvan, LandscapeExtraRowsFromTotalsOrTypedMarkersNeverInModesOneAndThree)
{
    // Each extra row appears for a total in the tally or a typed marker of its own kind, so plates
    // typed in mode 2 bring ＤＢ alone. Modes 1 and 3 override both sources: four counted couplers
    // and three typed markers still print nothing in mode 1.
    struct Case {
        int32_t mode;
        int64_t couplers;
        int32_t typedCouplers, typedPlates, typedCuts;
        bool kapura, db, cut;
    } cases[] = {
        {-1, 0, 0, 0, 0, false, false, false},
        {-1, 4, 0, 0, 0, true, false, false},
        {-1, 0, 2, 1, 1, true, true, true},
        {1, 4, 2, 1, 1, false, false, false},
        {3, 4, 0, 0, 1, false, false, false},
        {2, 0, 0, 1, 0, false, true, false},
    };
    for (const Case& c : cases) {
        rec.clearOps();
        TallyResult r = tallyOf({0, 1});
        r.Syu_Nejisu[0] = c.couplers;
        r.Syu_NejisuSou = c.couplers;
        d.SyukeiMode = c.mode;
        d.Hosei_Nejisu = c.typedCouplers;
        d.Hosei_Teityakuban = c.typedPlates;
        d.Zaimei_SetudanNyuryoku = c.typedCuts;
        dorvan::Print_ZaimeiHyo_A4Y(s, r, texts, d);
        EXPECT_EQ(printed("ｶﾌﾟﾗ"), c.kapura) << c.mode;
        EXPECT_EQ(printed("ＤＢ"), c.db) << c.mode;
        EXPECT_EQ(printed("切断"), c.cut) << c.mode;
    }
}

TEST_F(Dorvan, LandscapeInstalledWeightSwitch)
{
    for (int16_t on : {0, 1}) {
        rec.clearOps();
        // One switch governs two places, the installed-weight row of each block and the installed
        // total in the heading, so both are checked together.
        d.Insatu_ToriJyuuryo = on;
        dorvan::Print_ZaimeiHyo_A4Y(s, tallyOf({0}), texts, d);
        EXPECT_EQ(printed("取重"), on == 1);
        EXPECT_EQ(printed("取付総重量          120 Kg"), on == 1);
    }
}

TEST_F(Dorvan, LandscapeDatePositionsAndMemoPlacements)
{
    // Place 0 is the top centre, where the date is underlined; 1 and 2 both give the top right
    // without a rule. In either place the era form starts 200 twips further left.
    struct Case {
        int32_t place;
        int16_t hyouki;
        double x;
        bool rule;
    } dates[] = {{0, 1, 7000, true}, {0, 2, 6800, true}, {1, 1, 13600, false}, {2, 2, 13400, false}};
    for (const Case& c : dates) {
        rec.clearOps();
        d.HizukeInsatuIchi = static_cast<int16_t>(c.place);
        d.Hizuke_Hyouki = c.hyouki;
        dorvan::Print_ZaimeiHyo_A4Y(s, tallyOf({0}), texts, d);
        const auto date = rec.textsContaining(QStringLiteral(" 年 "));
        ASSERT_EQ(date.size(), 1);
        EXPECT_EQ(date[0].x1, c.x);
        // Top right: 500 above the base line at 700; top centre under the
        // heading's third line.
        EXPECT_EQ(date[0].y1, c.rule ? 700 + 3 * (h(14, false) + 35) + 300 : 700 - 500);
        EXPECT_EQ(date[0].font.size, 10);
        int rulesUnder = 0;
        // Counts horizontal lines lying exactly on the lower edge of the 10-point date, so other
        // rules of the sheet do not match.
        for (const PrintOp& op : rec.ofKind(PrintOp::Line))
            rulesUnder += qAbs(op.y1 - (date[0].y1 + h(10, false))) < 0.01 && op.y1 == op.y2 ? 1 : 0;
        EXPECT_EQ(rulesUnder, c.rule ? 1 : 0) << c.place;
    }

    // Memos: none, one, three; at the top (1) or in the bottom block (0).
    struct Memo {
        int16_t place;
        int lines;
    } memos[] = {{0, 0}, {0, 1}, {0, 3}, {1, 1}, {1, 3}};
    // The date settings left by the loop above, top right and in the era form, stay in force here;
    // only the memo placement and texts are set anew.
    for (const Memo& m : memos) {
        rec.clearOps();
        d.MemoInsatuIchi = m.place;
        texts.memo1 = m.lines >= 1 ? QStringLiteral("第一工区") : QString();
        texts.memo2 = m.lines >= 3 ? QStringLiteral("第二工区") : QString();
        texts.memo3 = m.lines >= 3 ? QStringLiteral("第三工区") : QString();
        dorvan::Print_ZaimeiHyo_A4Y(s, tallyOf({0}), texts, d);
        const auto shown = rec.textsContaining(QStringLiteral("工区"));
        EXPECT_EQ(shown.size(), m.lines) << m.place << " " << m.lines;
        // The x position tells the placements apart: a memo line stands at 6700 just when it is
        // printed at the top.
        for (const PrintOp& op : shown)
            EXPECT_EQ(op.x1 == 6700, m.place == 1) << op.text.toStdString();
    }
}

TEST_F(Dorvan, AFailingPrinterLeavesNoDocumentAndTheRestoredPrinter)
{
    // One layout of each family: a material sheet, a weight summary and the ウルボン table. The seven
    // diameters given to the first need two portrait pages.
    for (int layout = 0; layout < 3; ++layout) {
        rec.clearOps();
        // The count of discarded documents and the failure point are set again for each round, so
        // that one layout's failure cannot satisfy or disturb the next.
        killed = 0;
        failAt = 25;
        if (layout == 0)
            EXPECT_THROW(dorvan::Print_ZaimeiHyo_A4T(s, tallyOf({0, 1, 2, 3, 4, 5, 6}), texts, d), PrintError);
        else if (layout == 1)
            EXPECT_THROW(dorvan::Print_TaihiHyo_A4Y_B(s, tallyOf({0}), texts, d), PrintError);
        else
            EXPECT_THROW(dorvan::Print_UrubonHyo(s, tallyOf({0}), texts, d, 5), PrintError);
        // The error has to reach the caller, the document must be discarded once and not ended,
        // and the printer chosen before has to be current again.
        EXPECT_EQ(endDocs(), 0) << layout;
        EXPECT_EQ(killedDocs(), 1) << layout;
        EXPECT_EQ(Printers::current(), "Canon LBP") << layout;
    }
}

// ---- weight summaries -----------------------------------------------------

TEST_F(Dorvan, FullTotalTableAddsUrubonAndSpiralRowsAboveZero)
{
    // Two diameters give 2 × 123 = 246 kg, or 2 × 120 = 240 kg installed. With the flag, 500 and
    // 300 are added: 246 + 800 = 1,046, printed in tonnes. The last case shows that a negative
    // weight gets no row and is still added, 246 − 5 = 241.
    struct Case {
        int32_t flag;
        double urubon, spiral;
        bool urubonRow, spiralRow;
        const char* total;      // standard-length tables
        const char* installed;  // the installed-weight table
    } cases[] = {
        {0, 500, 300, false, false, "246 Kg", "240 Kg"},
        {1, 0, 0, false, false, "246 Kg", "240 Kg"},
        {1, 500, 0, true, false, "746 Kg", "740 Kg"},
        {1, 0, 300, false, true, "546 Kg", "540 Kg"},
        {1, 500, 300, true, true, "1 t 046 Kg", "1 t 040 Kg"},
        {1, -5, 0, false, false, "241 Kg", "235 Kg"},
    };
    for (const Case& c : cases) {
        TallyResult r = tallyOf({0, 1});
        r.Syu_UToriJyuuryoSou = kg(c.urubon);
        r.Syu_UAssetuSou = 7;
        r.Syu_SpiralJyuuryoSou = kg(c.spiral);
        d.Insatu_GoukeiFlag = c.flag;
        // One table from each paper; the third, B5 C, is the installed-weight one and so takes the
        // other expected total.
        for (int paper = 0; paper < 3; ++paper) {
            rec.clearOps();
            if (paper == 0)
                dorvan::Print_TaihiHyo_A4T_A(s, r, texts, d);
            else if (paper == 1)
                dorvan::Print_TaihiHyo_A4Y_B(s, r, texts, d);
            else
                dorvan::Print_TaihiHyo_B5Y_C(s, r, texts, d);
            const QString where = QStringLiteral("flag %1 U %2 S %3 paper %4")
                                      .arg(c.flag).arg(c.urubon).arg(c.spiral).arg(paper);
            EXPECT_EQ(printed("ウルボン合計"), c.urubonRow) << where.toStdString();
            EXPECT_EQ(printed("スパイラル合計"), c.spiralRow) << where.toStdString();
            const QString total = QString::fromUtf8(paper == 2 ? c.installed : c.total);
            EXPECT_TRUE(rec.findText(QStringLiteral("総重量  ") + rightField(total, 14))) << where.toStdString();
            EXPECT_EQ(rec.pages(), 1);
            EXPECT_EQ(endDocs(), 1);
        }
    }
}

TEST_F(Dorvan, ExtraRowsStandUnderTheTotalRowWithTheirRules)
{
    TallyResult r = tallyOf({0});
    r.Syu_UToriJyuuryoSou = kg(500);
    r.Syu_UAssetuSou = 7;
    r.Syu_SpiralJyuuryoSou = kg(300);
    d.Insatu_GoukeiFlag = 1;
    dorvan::Print_TaihiHyo_A4T_A(s, r, texts, d);
    const double total = yOf("合　　計");
    // If the ウルボン row were missing, its -1 would make this negative, and the check on the next
    // line would fail before the pitch is used further.
    const double pitch = yOf("ウルボン合計") - total;
    EXPECT_GT(pitch, 0);
    EXPECT_NEAR(yOf("スパイラル合計") - total, 2 * pitch, 0.02);
    // Weights in the installed column, the ウルボン welds in the weld column.
    EXPECT_EQ(textAt(1, 4700, yOf("ウルボン合計")), "        500 Kg");
    EXPECT_EQ(textAt(1, 8500, yOf("ウルボン合計")), "      7");
    EXPECT_EQ(textAt(1, 4700, yOf("スパイラル合計")), "        300 Kg");
    // Two rules more; the loss-rate line follows the last row.
    const double bottom = total - 50 + 3 * pitch;
    EXPECT_TRUE(hasLine(1, 500, bottom, 10900, bottom, 5));
    EXPECT_NEAR(yOf("ロス率　  0.00 %"), bottom + pitch, 0.02);
}

TEST_F(Dorvan, ModesOneAndThreeLeaveOutTheCutColumnButNotTheRuleLength)
{
    TallyResult r = tallyOf({0});
    r.Syu_Setudan[0] = 9;
    r.Syu_SetudanSou = 9;
    for (int32_t mode : {-1, 0, 1, 2, 3}) {
        // Modes 1 and 3 leave the cuts out although the tally holds nine of them; the other
        // values, -1 among them, show the column.
        const bool cuts = mode != 1 && mode != 3;
        rec.clearOps();
        d.SyukeiMode = mode;
        dorvan::Print_TaihiHyo_A4T_A(s, r, texts, d);
        EXPECT_EQ(printed("切　　断"), cuts) << mode;
        const double top = yOf("太　　さ") - 50;
        EXPECT_TRUE(hasLine(1, 500, top, 10900, top, 5)) << mode;
        // The horizontal rules run to 10900 in all modes, so the missing column shows only in the
        // vertical line at that x, which is not drawn when cuts are left out.
        int verticalsAt10900 = 0;
        for (const PrintOp& op : rec.ofKind(PrintOp::Line))
            verticalsAt10900 += op.x1 == 10900 && op.x2 == 10900 ? 1 : 0;
        EXPECT_EQ(verticalsAt10900, cuts ? 1 : 0) << mode;

        rec.clearOps();
        dorvan::Print_TaihiHyo_A4Y_B(s, r, texts, d);
        EXPECT_EQ(printed("切        断"), cuts) << mode;
        EXPECT_EQ(printed("      9"), cuts) << mode;
    }
}

TEST_F(Dorvan, SummaryHeadsByPaperAndFlag)
{
    // Y and H as the head measures them: the title line, then the customer
    // step; the 総重量 line of landscape pages at Y(5) with the flag, Y(6)
    // without; portrait at Y(6) in the head itself.
    struct Case {
        int paper;  // 0 A4 portrait, 1 A4 landscape, 2 B5 landscape
        int32_t flag;
        bool customer;
        double start, step;  // Y: start + step × (18 pt line)
        double margin;       // H: 13 pt line + margin
        double totalX, totalK, dateY;
    } cases[] = {
        {0, 0, true, 1000, 2, 100, 500, 6, -1},
        {0, 1, false, 1000, 2, 100, 500, 6, -1},
        {1, 0, true, 1000, 2, 100, 1900, 6, 685},
        {1, 1, true, 500, 1.5, 100, 1900, 5, 385},
        {2, 0, true, 500, 2.5, 35, 1100, 6, 685},
        {2, 1, false, 500, 2, 35, 1100, 5, 385},
    };
    for (const Case& c : cases) {
        rec.clearOps();
        d.Insatu_GoukeiFlag = c.flag;
        texts.customer = c.customer ? QStringLiteral("丸山建設") : QString();
        const TallyResult r = tallyOf({0, 1});
        if (c.paper == 0)
            dorvan::Print_TaihiHyo_A4T_B(s, r, texts, d);
        else if (c.paper == 1)
            dorvan::Print_TaihiHyo_A4Y_B(s, r, texts, d);
        else
            dorvan::Print_TaihiHyo_B5Y_B(s, r, texts, d);
        const double Y = c.start + c.step * h(18, true);
        const double H = h(13, false) + c.margin;
        const std::string where = std::to_string(c.paper) + " flag " + std::to_string(c.flag);
        EXPECT_EQ(rec.findTexts(QStringLiteral("重  量  対  比  表")).size(), 1) << where;
        EXPECT_EQ(rec.findText(QStringLiteral("取引先  丸山建設")).has_value(), c.customer) << where;
        if (c.customer) {
            EXPECT_NEAR(rec.findText(QStringLiteral("取引先  丸山建設"))->y1, Y, 0.01) << where;
        }
        const auto total = rec.textsContaining(QStringLiteral("総重量  "));
        ASSERT_EQ(total.size(), 1) << where;
        EXPECT_EQ(total[0].x1, c.totalX) << where;
        EXPECT_NEAR(total[0].y1, static_cast<float>(Y + c.totalK * H), 0.02) << where;
        const auto date = rec.textsContaining(QStringLiteral(" 年 "));
        ASSERT_EQ(date.size(), 1) << where;
        // A dateY of -1 marks portrait, where the date is not at a fixed height but follows the
        // head, 1500 above the first row.
        if (c.dateY > 0) {
            EXPECT_EQ(date[0].y1, c.dateY) << where;
        } else {
            EXPECT_NEAR(date[0].y1, Y + H - 1500, 0.02) << where;
        }
    }
}

TEST_F(Dorvan, SummaryProjectNameIsFittedToTheHead)
{
    // A4 landscape, one line: from 12 points while bytes × TW + 960 reaches
    // 7,800; 100 characters stop at 3 points.
    struct Case {
        int chars;
        double size;
    } cases[] = {{24, 12}, {25, 12}, {26, 12}, {40, 8.5}, {100, 3}};
    for (const Case& c : cases) {
        rec.clearOps();
        texts.longName = QString(c.chars, QChar(0x4E00));
        dorvan::Print_TaihiHyo_A4Y_C(s, tallyOf({0}), texts, d);
        const auto name = rec.findText(texts.longName);
        ASSERT_TRUE(name) << c.chars;
        EXPECT_EQ(name->x1, 2760);
        EXPECT_EQ(name->font.size, c.size) << c.chars;
    }
}

TEST_F(Dorvan, SummaryPapers)
{
    struct Case {
        // The nine summaries share one signature and can be called through a table. The material
        // sheets return their diameters and so do not fit this type.
        void (*print)(Session&, const TallyResult&, const HeaderTexts&, const DorvanReportSettings&);
        int orientation;
        int paper;
    } cases[] = {
        {dorvan::Print_TaihiHyo_A4T_A, Orientation::Portrait, Paper::A4},
        {dorvan::Print_TaihiHyo_A4T_B, Orientation::Portrait, Paper::A4},
        {dorvan::Print_TaihiHyo_A4T_C, Orientation::Portrait, Paper::A4},
        {dorvan::Print_TaihiHyo_A4Y_A, Orientation::Landscape, Paper::A4},
        {dorvan::Print_TaihiHyo_A4Y_B, Orientation::Landscape, Paper::A4},
        {dorvan::Print_TaihiHyo_A4Y_C, Orientation::Landscape, Paper::A4},
        {dorvan::Print_TaihiHyo_B5Y_A, Orientation::Landscape, Paper::B5},
        {dorvan::Print_TaihiHyo_B5Y_B, Orientation::Landscape, Paper::B5},
        {dorvan::Print_TaihiHyo_B5Y_C, Orientation::Landscape, Paper::B5},
    };
    for (const Case& c : cases) {
        rec.clearOps();
        c.print(s, tallyOf({0}), texts, d);
        EXPECT_EQ(rec.beginOrientation(), c.orientation);
        EXPECT_EQ(rec.beginPaper(), c.paper);
        EXPECT_EQ(rec.pages(), 1);
        EXPECT_EQ(endDocs(), 1);
    }
}

TEST_F(Dorvan, UrubonTablePrintsTheSurchargedWeights)
{
    TallyResult r;
    r.Syu_UToriJyuuryo[12] = kg(1234.56);
    r.Syu_UToriJyuuryo[14] = kg(100);
    r.Syu_USpiralJyuuryo[14] = kg(20.4);
    // Differs from the sum of the rows, 1,272 + 124 = 1,396, so the output tells which of the two
    // was used.
    r.Syu_UToriJyuuryoSou = kg(1400);
    // The last argument is the surcharge in percent; it raises the spiral weight of index 14 along
    // with the installed weight.
    dorvan::Print_UrubonHyo(s, r, texts, d, 3);
    EXPECT_TRUE(printed("      1,272 Kg"));
    EXPECT_TRUE(printed("        124 Kg"));  // (100 + 20.4) × 1.03 = 123.99
    // The total is the rows printed above it, whatever the stored total.
    EXPECT_TRUE(printed("      1,396 Kg"));
    EXPECT_FALSE(printed("      1,400 Kg"));

    // Its own head: title, 総重量 at Y1 + 5H, the date at Y1 + H − 1300, the
    // company block once.
    const double Y1 = 1000 + 2 * h(18, true), H = h(13, false) + 100;
    EXPECT_EQ(textAt(1, 5900, 1000), "ウ ル ボ ン 重 量 表");
    EXPECT_TRUE(hasLine(1, 5800, 1000 + h(18, true), 9650, 1000 + h(18, true), 4));
    // "1 t 396 Kg" takes ten of the 14 columns, so four blanks of padding and the two after the
    // label make six.
    EXPECT_EQ(textAt(1, 1900, static_cast<float>(Y1 + 5 * H)), "総重量      1 t 396 Kg");
    EXPECT_EQ(textAt(1, 11800, static_cast<float>(Y1 + H - 1300)), "2025 年  6 月  1 日");
    EXPECT_EQ(rec.findTexts(QStringLiteral("合　　　計")).size(), 1);
    EXPECT_TRUE(hasLine(1, 1800, static_cast<float>(Y1 + 21 * H), 14300, static_cast<float>(Y1 + 21 * H), 5));
}

} // namespace

namespace {

using SheetPrint = std::vector<int> (*)(Session&, const TallyResult&, const HeaderTexts&,
                                        const DorvanReportSettings&);
using SummaryPrint = void (*)(Session&, const TallyResult&, const HeaderTexts&, const DorvanReportSettings&);

} // namespace

TEST_F(Dorvan, EveryLayoutPrintsTheTallyCompanyBlockWithItsPostalCode)
{
    const QString zavuv = QStringLiteral("\\QMV\\DATA\\ZAVUV.INI");
    // The company block is read from this INI file, so name, address and postal code have to be
    // written before the first layout prints.
    Ini::WritePrivateProfileString(QStringLiteral("自社名"), QStringLiteral("会社名"), QStringLiteral("鉄筋工業"), zavuv);
    Ini::WritePrivateProfileString(QStringLiteral("自社名"), QStringLiteral("住所1"), QStringLiteral("東京都千代田区"),
                                   zavuv);
    Ini::WritePrivateProfileString(QStringLiteral("自社名"), QStringLiteral("郵便番号1"), QStringLiteral("100-0001"),
                                   zavuv);
    // Nine diameters: two pages of every sheet.
    const TallyResult r = tallyOf(firstSizes(9));
    // Two counted lines move the block 600 down; the address line follows
    // the 14-point name by 20 × 14 and the layout's line gap.
    auto check = [&](const char* name, double blockX, double blockY, double gap) {
        const auto codes = rec.findTexts(QStringLiteral("〒100-0001"));
        // The code has to appear once on each page. A failure here returns from the lambda only,
        // so the remaining layouts are still checked.
        ASSERT_EQ(codes.size(), rec.pages()) << name;
        for (const PrintOp& op : codes) {
            EXPECT_NEAR(op.x1, blockX - 100, 0.01) << name;
            // For A4T this is 1100 + 600 + 280 = 1,980; the landscape sheets start at 1000 and add
            // a gap of 10, which gives 1,890.
            EXPECT_NEAR(op.y1, blockY + 600 + 280 + gap, 0.01) << name;
        }
    };
    const struct {
        const char* name;
        SheetPrint print;
        double x, y, gap;
    } sheets[] = {{"A4T", dorvan::Print_ZaimeiHyo_A4T, 6550, 1100, 0},
                  {"A4T2", dorvan::Print_ZaimeiHyo_A4T2, 6550, 1100, 0},
                  {"A4Y", dorvan::Print_ZaimeiHyo_A4Y, 11200, 1000, 10},
                  {"A4Y2", dorvan::Print_ZaimeiHyo_A4Y2, 11200, 1000, 10}};
    for (const auto& c : sheets) {
        rec.clearOps();
        c.print(s, r, texts, d);
        EXPECT_EQ(rec.pages(), 2) << c.name;
        check(c.name, c.x, c.y, c.gap);
    }
    const struct {
        const char* name;
        SummaryPrint print;
    } summaries[] = {{"A4T_A", dorvan::Print_TaihiHyo_A4T_A}, {"A4T_B", dorvan::Print_TaihiHyo_A4T_B},
                     {"A4T_C", dorvan::Print_TaihiHyo_A4T_C}, {"A4Y_A", dorvan::Print_TaihiHyo_A4Y_A},
                     {"A4Y_B", dorvan::Print_TaihiHyo_A4Y_B}, {"A4Y_C", dorvan::Print_TaihiHyo_A4Y_C},
                     {"B5Y_A", dorvan::Print_TaihiHyo_B5Y_A}, {"B5Y_B", dorvan::Print_TaihiHyo_B5Y_B},
                     {"B5Y_C", dorvan::Print_TaihiHyo_B5Y_C}};
    for (const auto& c : summaries) {
        rec.clearOps();
        c.print(s, r, texts, d);
        const auto codes = rec.findTexts(QStringLiteral("〒100-0001"));
        // Nine diameters take two pages on a sheet but a summary lists them in one table, so a
        // single code is expected.
        EXPECT_EQ(codes.size(), 1) << c.name;
    }
    rec.clearOps();
    dorvan::Print_UrubonHyo(s, r, texts, d, 0);
    EXPECT_EQ(rec.findTexts(QStringLiteral("〒100-0001")).size(), 1);
    // The main program's sheet keeps its block without the code.
    rec.clearOps();
    shared::reports::Print_ZaimeiHyo_A4T(s, r, texts, ReportSettings{});
    EXPECT_TRUE(rec.findTexts(QStringLiteral("〒100-0001")).isEmpty());
    // The 千 is part of the address written above. Finding it shows that the block was printed and
    // only the postal code left out; without this check a missing block would pass too.
    EXPECT_FALSE(rec.textsContaining(QStringLiteral("千")).isEmpty());
}

TEST_F(Dorvan, LandscapeComparisonTableStandsTwoHundredUnderTheHead)
{
    // Y0 = the head's Y + 200; the first row line s = 7 with the flag, else
    // 8; the last e = s + 14 plus one for each extra row; 総重量 two pitches
    // above the table; the loss rate at y(e + 1).
    struct Case {
        int32_t flag;
        bool urubon;
        double start, step;
        int s, e;
    } cases[] = {{0, true, 1000, 2, 8, 22}, {1, false, 500, 1.5, 7, 21}, {1, true, 500, 1.5, 7, 22}};
    for (const Case& c : cases) {
        rec.clearOps();
        d.Insatu_GoukeiFlag = c.flag;
        TallyResult r = tallyOf({0, 1});
        if (c.urubon)
            r.Syu_UToriJyuuryoSou = kg(50);
        dorvan::Print_TaihiHyo_A4Y_A(s, r, texts, d);
        const double Y0 = c.start + c.step * h(18, true) + 200;
        const double H = h(13, false) + 100;
        const std::string where = "flag " + std::to_string(c.flag) + (c.urubon ? " urubon" : "");
        const auto heading = rec.findText(QStringLiteral("太　　　さ"));
        ASSERT_TRUE(heading.has_value()) << where;
        // The heading text stands 50 below the table's first rule. The rule's position is narrowed
        // to float before the 50 is added, to match the rounding of the recorded value.
        EXPECT_NEAR(heading->y1, static_cast<float>(Y0 + c.s * H) + 50, 0.02) << where;
        const auto total = rec.textsContaining(QStringLiteral("総重量  "));
        ASSERT_EQ(total.size(), 1) << where;
        EXPECT_NEAR(total[0].y1, static_cast<float>(Y0 + (c.s - 2) * H), 0.02) << where;
        const auto loss = rec.textsContaining(QStringLiteral("ロス率"));
        ASSERT_EQ(loss.size(), 1) << where;
        EXPECT_EQ(loss[0].x1, 9000) << where;
        EXPECT_NEAR(loss[0].y1, static_cast<float>(Y0 + (c.e + 1) * H), 0.02) << where;
        // Only rules that span the full table, 1800 to 14300, are counted. Both outer ones are
        // included, hence e − s + 1: 15 without an extra row, 16 with one.
        int tableRules = 0;
        for (const PrintOp& op : rec.ofKind(PrintOp::Line))
            tableRules += op.x1 == 1800 && op.x2 == 14300 ? 1 : 0;
        EXPECT_EQ(tableRules, c.e - c.s + 1) << where;
    }
}

TEST_F(Dorvan, B5ComparisonTableHasItsOwnColumnsOnTheHeadsBaseLine)
{
    // y(r) = Y + r × H with no further offset; six columns from 700 to 13200,
    // the 切断 one in every mode; 総重量 at 800 two pitches above the table.
    struct Case {
        int32_t flag, mode;
        bool urubon;
        int s, e;
    } cases[] = {{0, -1, true, 8, 22}, {1, 1, true, 7, 22}, {1, 3, false, 7, 21}};
    for (const Case& c : cases) {
        rec.clearOps();
        d.Insatu_GoukeiFlag = c.flag;
        d.SyukeiMode = c.mode;
        TallyResult r = tallyOf({0, 1});
        if (c.urubon)
            r.Syu_UToriJyuuryoSou = kg(50);
        dorvan::Print_TaihiHyo_B5Y_A(s, r, texts, d);
        const double Y = 500 + 2.5 * h(18, true);  // with a customer line
        const double H = h(13, false) + 35;
        const std::string where = "flag " + std::to_string(c.flag) + " mode " + std::to_string(c.mode);
        // The x of each heading text, not of its column's border. Fixed positions for all six
        // catch a column that is dropped or shifted in one of the modes.
        const struct {
            const char* text;
            double x;
        } heads[] = {{"太　　　さ", 1100}, {"定  尺  重  量", 3100}, {"取  付  重  量", 5600},
                     {"差　　　　引", 8250}, {"圧　　接", 10500},    {"切　　断", 12000}};
        for (const auto& hd : heads) {
            const auto op = rec.findText(QString::fromUtf8(hd.text));
            ASSERT_TRUE(op.has_value()) << where << " " << hd.text;
            EXPECT_EQ(op->x1, hd.x) << where << " " << hd.text;
            EXPECT_NEAR(op->y1, static_cast<float>(Y + c.s * H) + 50, 0.02) << where << " " << hd.text;
        }
        EXPECT_EQ(rec.findText(QStringLiteral("合　　　計"))->x1, 1100) << where;
        const auto total = rec.textsContaining(QStringLiteral("総重量  "));
        ASSERT_EQ(total.size(), 1) << where;
        EXPECT_EQ(total[0].x1, 800) << where;
        EXPECT_NEAR(total[0].y1, static_cast<float>(Y + (c.s - 2) * H), 0.02) << where;
        const auto loss = rec.textsContaining(QStringLiteral("ロス率 "));
        ASSERT_EQ(loss.size(), 1) << where;
        EXPECT_EQ(loss[0].x1, 10400) << where;
        EXPECT_NEAR(loss[0].y1, static_cast<float>(Y + (c.e + 1) * H), 0.02) << where;
        int tableRules = 0, verticals = 0;
        for (const PrintOp& op : rec.ofKind(PrintOp::Line)) {
            tableRules += op.x1 == 700 && op.x2 == 13200 ? 1 : 0;
            // Counts vertical lines on the table's left and right edges only. Two in total means
            // that each edge is drawn in one piece, not once for each row.
            verticals += op.x1 == op.x2 && (op.x1 == 700 || op.x1 == 13200) ? 1 : 0;
        }
        EXPECT_EQ(tableRules, c.e - c.s + 1) << where;
        EXPECT_EQ(verticals, 2) << where;
    }
}
