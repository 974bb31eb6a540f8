// The continuous, B5, A5 and B6 row-tag layouts and the shape-tag form's
// copies, on the recording backend: every item by place, size and
// boldness, frames and bands, pictures by rectangle, sheets by count.

#include "shared/tags/RowTagLayouts.h"

#include "shared/ReportPrinter.h"
#include "shared/reports/ReportTestSupport.h"
#include "shared/schema/Schema.h"
#include "shared/tags/TagTestSupport.h"
#include "shared/tags/TagRows.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qmv;
using namespace qmv::shared::tags;
using qmv::test::ExpectedText;
using qmv::test::hasTextAt;

namespace {

constexpr double kH18 = 450;  // one 18-point line on the recording backend
// Both heights come to 25 units a point, the scale behind the line positions computed in the
// tests.
constexpr double kH10 = 250;
const QRgb kRed = qRgb(255, 0, 0);

// One expected text, placed relative to the top left corner of its tag. Bold is the default, so a
// plain text needs an explicit false.
struct Item {
    double x, y;
    QString text;
    double size;
    bool bold = true;
};

// Prints tags through the normal print run onto the recording backend and offers lookups in what
// was recorded. A test changes run or offset first and then calls print(), which reads them at
// that moment.
class RowTagLayoutsTest : public test::ReportTest {
protected:
    RowTagRun run;
    // Where the two drawing callbacks were called, in the order of the tags. print() empties both,
    // so they describe the latest print only.
    std::vector<QPointF> shapes, reduced;
    // Read through run.dotOffsetX during printing, so a test can change it between two prints
    // without setting the callback again.
    double offset = 0;

    void SetUp() override
    {
        ReportTest::SetUp();
        s.SentakuDBMei = "GENBA001.MDB";
        run.settings.projectName = "中央ビル新築工事";
        run.settings.customerName = "山田建設";
        run.settings.keijouSyousai = 1;
        run.sentakuDbMei = "GENBA001.MDB";
        run.gradeOf = [](const ListLine&) { return QStringLiteral("SD295A"); };
        // A shape that changes the context, as a careless picture would.
        run.drawShape = [this](PrintContext& p, double x, double y, const ListLine&) {
            shapes.emplace_back(x, y);
            p.ForeColor = kRed;
            p.setFontName("ＭＳ 明朝");
            p.setFontBold(false);
            p.DrawStyle = 2;
            p.DrawWidth = 3;
            // The stroke is exactly 100 wide, which lets the frame test tell it from the layout's
            // own lines.
            p.Line(x, y, x + 100, y);
        };
        run.drawReducedShape = [this](PrintContext&, double x, double y, const ListLine&) { reduced.emplace_back(x, y); };
        run.dotOffsetX = [this] { return offset; };
    }
    ListLine line(int n) { return test::sampleTagLine(n); }
    // Rows numbered from 1. The number comes back in the page-row label, as in "P  1 - 2 " for the
    // second row, and so identifies a tag.
    std::vector<ListLine> lines(int n)
    {
        std::vector<ListLine> v;
        for (int i = 1; i <= n; ++i)
            v.push_back(line(i));
        return v;
    }
    // A line read from a sheet, with its two pictures on disk.
    ListLine readLine(int n)
    {
        // The first eighteen characters of 予備6 fill the place of a stored project path and are not
        // used. What remains, K0102B, is looked up under the current project GENBA001, together
        // with its partner ending in A.
        ListLine l = line(n);
        l.keijoNo = 0;
        l.yobi6 = "123456789012345678K0102B";
        env.writeFile("\\QMV\\DATA\\GENBA001K0102B.bmp", bmp());
        env.writeFile("\\QMV\\DATA\\GENBA001K0102A.bmp", bmp());
        return l;
    }
    // The image's own size of 20 by 10 does not matter: the tests expect the rectangle that the
    // layout gives it.
    static QByteArray bmp()
    {
        QImage img(20, 10, QImage::Format_RGB32);
        img.fill(Qt::gray);
        QByteArray out;
        QBuffer buf(&out);
        buf.open(QIODevice::WriteOnly);
        img.save(&buf, "BMP");
        return out;
    }
    // Returns the numbers of the rows that got onto a tag, so a row that a layout leaves out is
    // missing from the result. The recording is cleared first; every lookup after a call sees this
    // print alone.
    std::vector<int64_t> print(const RowTagLayout& layout, const std::vector<ListLine>& rows)
    {
        rec.clearOps();
        shapes.clear();
        reduced.clear();
        std::vector<int64_t> marked;
        shared::reports::runPrint(
            s, [&] { shared::Set_EfuSheetPrinter(s, "EPSON VP-4200", 1, 2); }, {},
            [&](PrintContext& p, const shared::reports::PageProgress& pp) {
                marked = printRowTags(p, layout, run, rows, pp);
            });
        return marked;
    }
    // Checks that the texts are present, not that there are no others. A text that must be absent
    // needs a check of its own.
    void expectItems(int page, double x0, double y0, const std::vector<Item>& items)
    {
        for (const Item& i : items)
            EXPECT_TRUE(hasTextAt(rec, page, {x0 + i.x, y0 + i.y, i.text, i.size, i.bold})) << i.text.toStdString();
    }
    // In the order of printing, which the tests that compare whole lists rely on.
    QList<QRectF> pictures() const
    {
        QList<QRectF> out;
        for (const PrintOp& op : rec.ofKind(PrintOp::Picture))
            out << QRectF(QPointF(op.x1, op.y1), QPointF(op.x2, op.y2));
        return out;
    }
    // Gives the colour of the first text at this place. If there is none, the answer is a colour
    // that no test expects, so a missing text fails the comparison instead of passing for black.
    QRgb colourOf(double x, double y) const
    {
        for (const PrintOp& op : rec.texts())
            if (qAbs(op.x1 - x) < 0.01 && qAbs(op.y1 - y) < 0.01)
                return op.color;
        return qRgb(1, 2, 3);
    }
    // Worth checking because the drawShape callback leaves ＭＳ 明朝 set: a layout that did not choose
    // its font again would print the next texts in it.
    void expectBlackGothic()
    {
        for (const PrintOp& op : rec.texts())
            EXPECT_EQ(op.font.name, "ＭＳ ゴシック") << op.text.toStdString();
    }
};

// --- two-column continuous -----------------------------------------------------

TEST_F(RowTagLayoutsTest, TwoColumnContinuousItemsFrameAndShape)
{
    print(twoColumnContinuousLayout(), lines(2));
    const double X = 1000, T = 200;
    // The quantities fit together: a 5.0 m bar gives 2 pieces of 2,500 mm, so 12 pieces need 6
    // bars.
    expectItems(1, X, T,
                {{100, 100, "中央ビル新築工事", 18}, {100, 500, "3 階", 11},       {100, 750, "柱", 11},
                 {100, 1000, "柱", 11},              {1600, 1000, "C1", 11},       {2600, 1000, "X1　通", 11},
                 {3800, 1000, "Y1 ～", 11},          {4700, 1000, "Y2間", 11},     {100, 1250, "SD295A", 11},
                 {100, 1600, "Ｄ13", 30},            {2600, 1550, " 2,500", 20},   {4000, 1750, "mm", 10},
                 {4200, 1550, "     12", 20},        {5600, 1750, "本", 10},       {2000, 2000, "（ 定尺", 11},
                 {3200, 2000, "5.0", 11},            {3600, 2000, " /", 11},       {3900, 2000, " 2 ", 11},
                 {4200, 2000, "      6 本", 11},     {5400, 2000, "）", 11},       {5400, 3500, "P  1 - 1 ", 10},
                 {3500, 3750, "山田建設", 11}});
    // The second tag stands beside the first, 9300 to the right at the same top.
    expectItems(1, 10300, T, {{100, 1600, "Ｄ13", 30}, {5400, 3500, "P  1 - 2 ", 10}});
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(shapes[0], QPointF(X + 700, T + 2500));
    // The frame of the second tag is solid and thin although the first
    // tag's shape left a dotted wide pen.
    for (double x : {1000.0, 10300.0}) {
        // The lines are 250 apart and drawn 7 above the text line. For 7 there is none, and the
        // one for 8 (2000 - 7 = 1993) starts 1400 further in, because the 30-point diameter takes
        // the full height of the left cell.
        for (int k : {2, 3, 4, 5, 6, 9})
            EXPECT_TRUE(hasLine(1, x, T + 250 * k - 7, x + 6600, T + 250 * k - 7, 1)) << k;
        EXPECT_TRUE(hasLine(1, x + 1400, T + 1993, x + 6600, T + 1993, 1));
        EXPECT_TRUE(hasLine(1, x + 1400, T + 1493, x + 1400, T + 2243, 1));
    }
    for (const PrintOp& op : rec.ofKind(PrintOp::Line)) {
        // Leaves out the strokes of drawShape, which are dotted on purpose. The layout's own lines
        // are 6600 or 5200 wide, or vertical.
        if (qAbs(op.x2 - op.x1) != 100) {
            EXPECT_EQ(op.drawStyle, 0);
        }
    }
    expectBlackGothic();
}

TEST_F(RowTagLayoutsTest, TwoColumnContinuousSheetsAndLastLine)
{
    // Eight tags fill a sheet. Exactly eight must not start an empty second one, and the ninth
    // must.
    const std::pair<int, int> sheets[] = {{7, 1}, {8, 1}, {9, 2}};
    for (auto [tags, count] : sheets) {
        print(twoColumnContinuousLayout(), lines(tags));
        EXPECT_EQ(rec.pages(), count) << tags;
    }
    // These look at the print of nine tags, the last turn of the loop. The rows of tags are 4200
    // apart, so the fourth one starts at 200 + 3 × 4200 = 12800.
    EXPECT_TRUE(hasTextAt(rec, 1, {10300 + 100, 12800 + 1600, "Ｄ13", 30, true}));  // the eighth
    EXPECT_TRUE(hasTextAt(rec, 2, {1000 + 100, 200 + 1600, "Ｄ13", 30, true}));     // the ninth
    // The last line: processing-date mode prints 予備7 further right, or
    // nothing; the shape-tag copy prints the name line whatever the mode.
    run.settings.shukkabiMode = 2;
    auto rows = lines(2);
    rows[0].yobi7 = "24/05/01";
    print(twoColumnContinuousLayout(), rows);
    EXPECT_EQ(textAt(1, 1000 + 4500, 200 + 3750), "24/05/01");
    EXPECT_EQ(textAt(1, 10300 + 4500, 200 + 3750), "");
    EXPECT_TRUE(rec.findTexts("山田建設").isEmpty());
    // The copy makes a tag for shape 0, so both rows are changed to it before the second print.
    rows[0].keijoNo = 0;
    rows[1].keijoNo = 0;
    print(*shapeTagRowLayout(TagLayoutId::Efu10), rows);
    EXPECT_EQ(rec.findTexts("山田建設").size(), 2);
    EXPECT_TRUE(rec.findTexts("24/05/01").isEmpty());
    EXPECT_TRUE(shapes.empty());  // nothing to draw for a shape 0
}

TEST_F(RowTagLayoutsTest, OlderFloorWordsOnTheTwoColumnTag)
{
    // 76, 77 and 78 are codes with words of their own. Other numbers print as they are, including
    // 0 and negative ones, and the setting in the inner loop must not change that.
    const std::pair<int, QString> floors[] = {{76, "Ｒ 階"}, {77, "ペントハウス"}, {78, "階なし"}, {-2, "-2 階"}, {0, "0 階"}};
    for (const auto& [kai, text] : floors) {
        auto rows = lines(1);
        rows[0].kai = kai;
        for (int16_t tooriKai : {0, 1}) {
            run.settings.tooriKaiInji = tooriKai;
            print(twoColumnContinuousLayout(), rows);
            EXPECT_EQ(textAt(1, 1100, 700), text) << kai << " " << tooriKai;
        }
    }
}

// --- large one-column continuous ----------------------------------------------

TEST_F(RowTagLayoutsTest, LargeContinuousPlacesByLineUnitAndOffset)
{
    for (double o : {0.0, 250.0}) {
        offset = o;
        print(largeContinuousLayout(), lines(3));
        // All heights are counted in 18-point lines from the tag's top, so the expected values
        // follow from the font height and are not fixed page positions.
        const double T = 100, L = kH18;
        expectItems(1, o, T,
                    {{100, 100, "中央ビル新築工事", 18},
                     {100, 2 * L, "SD295A", 15},
                     {1100, 2 * L, "柱", 15},
                     {2700, 2 * L, "C1", 15},
                     {3800, 2 * L, "X1通", 15},
                     {5300, 2 * L, "Y1～", 15},
                     {6100, 2 * L, "Y2", 15},
                     {5000, 8 * L - 100, "P  1 - 1 ", 10}});
        // The second tag 600 below where the first one's page-row line ended.
        const double T2 = T + 8 * L - 100 + kH10 + 600;
        EXPECT_TRUE(hasTextAt(rec, 1, {o + 100, T2 + 100, "中央ビル新築工事", 18, true}));
        EXPECT_TRUE(hasTextAt(rec, 2, {o + 100, T + 100, "中央ビル新築工事", 18, true}));
        EXPECT_EQ(rec.pages(), 2);
        // The shape stays where it is whatever the offset.
        ASSERT_EQ(shapes.size(), 3u);
        EXPECT_EQ(shapes[0], QPointF(700, T + 4 * L - 250));
        EXPECT_EQ(shapes[1], QPointF(700, T2 + 4 * L - 250));
    }
}

TEST_F(RowTagLayoutsTest, LargeContinuousQuantityLineIsChained)
{
    // 形式 "1" drops the bracket with the standard length, and a cut length of 0 drops its own text
    // but keeps the equals sign.
    struct Case {
        QString keishiki;
        OptInt kirisun;
        QStringList texts;
    };
    const Case cases[] = {
        {" ", 2000, {"【", "Ｄ13】", "2,000", "=", "12", "本 ", "【", "5.0m×", "6本】"}},
        {"1", 2000, {"【", "Ｄ13】", "2,000", "=", "12", "本 "}},
        {" ", 0, {"【", "Ｄ13】", "=", "12", "本 ", "【", "5.0m×", "6本】"}},
    };
    for (const Case& c : cases) {
        run.settings.efuKeishiki = c.keishiki;
        auto rows = lines(1);
        rows[0].kirisun = c.kirisun;
        print(largeContinuousLayout(), rows);
        // The diameter bracket is set in 20 points at this height, and the smaller 16-point texts
        // follow 100 lower on the same printed line.
        const double y = 100 + 7 * kH18 - 150;
        QStringList got;
        double x = 200;
        for (const PrintOp& op : rec.texts()) {
            if (op.y1 != y && op.y1 != y + 100)
                continue;
            got << op.text;
            EXPECT_DOUBLE_EQ(op.x1, x) << op.text.toStdString();  // each where the last ended
            EXPECT_EQ(op.y1, got.size() <= 2 ? y : y + 100) << op.text.toStdString();
            EXPECT_EQ(op.font.size, got.size() <= 2 ? 20 : 16);
            // The next text must begin at the end of this one. An omitted text therefore moves all
            // that follow to the left, and no fixed table of places could serve here.
            x += rec.textWidth(op.font, op.text);
        }
        EXPECT_EQ(got, c.texts);
    }
}

// --- B5 landscape -----------------------------------------------------------

TEST_F(RowTagLayoutsTest, B5LandscapeItemsAndSheets)
{
    run.settings.shukkabiMode = 2;  // not consulted: the name line stays
    print(b5LandscapeLayout(), lines(7));
    // The corner of the first of six tags on the sheet: two columns, at 1200 and 8400, with three
    // bands 3270 apart.
    const double X = 1200, T = 5, L = kH18;
    expectItems(1, X, T,
                {{500, 200, "中央ビル新築工事", 18},
                 {0, L + 190, QString(29, QChar(0x2500)), 9},
                 {2300, L + 300, "山田建設", 14},
                 {100, 2 * L + 235, "柱", 12},
                 {1600, 2 * L + 235, "C1", 12},
                 {2600, 2 * L + 235, "X1　通", 12},
                 {3800, 2 * L + 235, "Y1 ～", 12},
                 {4700, 2 * L + 235, "Y2間", 12},
                 {500, 7 * L, "SD295A", 10},
                 {1300, 7 * L - 150, "Ｄ13", 18},
                 {2400, 7 * L - 150, " 2,500", 18},
                 {3600, 7 * L - 150, "     12", 18},
                 {5100, 7 * L, "本", 10},
                 {500, 8 * L - 150, "（ 定尺", 12},
                 {1600, 8 * L - 150, " 2 ", 12},
                 {2100, 8 * L - 150, " /", 12},
                 {2400, 8 * L - 150, "5.0", 12},
                 {2800, 8 * L - 150, "      6本", 12},
                 {4000, 8 * L - 150, "）", 12},
                 {4250, 8 * L - 100, "P  1 - 1 ", 10}});
    EXPECT_TRUE(rec.findTexts("3 階").isEmpty());  // no floor, member or "mm"
    EXPECT_TRUE(rec.findTexts("mm").isEmpty());
    // Seven tags on sheets of six; the seventh is looked for below at the first place of sheet 2.
    EXPECT_EQ(rec.pages(), 2);
    for (double band : {5.0, 3275.0, 6545.0})
        EXPECT_TRUE(hasTextAt(rec, 1, {8400 + 500, band + 200, "中央ビル新築工事", 18, true})) << band;
    EXPECT_TRUE(hasTextAt(rec, 2, {1200 + 500, 205, "中央ビル新築工事", 18, true}));
    EXPECT_EQ(shapes.front(), QPointF(X + 700, T + 4 * L - 250));
    // エフ形式 "1": the eighth line keeps the page-row label alone.
    run.settings.efuKeishiki = "1";
    print(b5LandscapeLayout(), lines(1));
    EXPECT_TRUE(rec.findTexts("（ 定尺").isEmpty());
    EXPECT_TRUE(rec.findTexts("      6本").isEmpty());
    EXPECT_EQ(rec.textsContaining("P ").size(), 1);
}

// --- one-column continuous -------------------------------------------------------

TEST_F(RowTagLayoutsTest, ContinuousNormalArrangementByOffset)
{
    for (double o : {0.0, 250.0}) {
        offset = o;
        auto rows = lines(3);
        // Too large for the breakdown, unlike the sample total of 12, which prints as 3 x 4 with
        // the product in three places.
        rows[1].goukei = 1234;
        print(continuousLayout(), rows);
        const double T = 100, h = kH18;
        expectItems(1, o, T,
                    {{500, 100, "中央ビル新築工事", 18}, {3500, h + 90, "山田建設", 14},
                     {1300, h + 100, "3 階", 11},        {500, h + 100, "柱", 11},
                     {500, 2 * h, "柱", 12},             {2000, 2 * h, "C1", 12},
                     {3000, 2 * h, "X1　通", 12},        {4200, 2 * h, "Y1 ～", 12},
                     {5100, 2 * h, "Y2　間", 12},        {500, 7 * h, "SD295A", 10},
                     {1300, 7 * h - 150, "Ｄ13", 18},    {2500, 7 * h - 150, " 2,500", 18},
                     {3800, 7 * h, "mm", 10},            {4100, 7 * h, "  3", 10},
                     {4500, 7 * h, "x", 10},             {4600, 7 * h, "  4", 10},
                     {5000, 7 * h - 150, " 12", 18},     {5700, 7 * h, "本", 10},
                     {700, 8 * h - 150, "（ 定尺", 12},  {1800, 8 * h - 150, " 2 ", 12},
                     {2300, 8 * h - 150, " /", 12},      {2700, 8 * h - 150, "5.0", 12},
                     {3300, 8 * h - 150, "      6本", 12}, {4500, 8 * h - 150, "）", 12},
                     {4800, 8 * h - 100, "P  1 - 1 ", 10}});
        // The second tag: 600 below the first one's page-row line; a total
        // of 1000 or more alone, in seven places.
        const double T2 = T + 8 * h - 100 + kH10 + 600;
        expectItems(1, o, T2, {{500, 100, "中央ビル新築工事", 18}, {4200, 7 * h - 150, "  1,234", 18}});
        EXPECT_EQ(rec.findTexts("x").size(), 2);  // the third tag has its breakdown, on sheet 2
        EXPECT_EQ(rec.pages(), 2);
        ASSERT_EQ(shapes.size(), 3u);
        EXPECT_EQ(shapes[0], QPointF(1400, T + 4 * h - 250));  // never offset
    }
    expectBlackGothic();
    // The other value of this setting moves the shape from 1400 to 700; the height stays the same.
    run.settings.keijouSyousai = 2;
    print(continuousLayout(), lines(1));
    EXPECT_EQ(shapes[0], QPointF(700, 100 + 4 * kH18 - 250));
}

TEST_F(RowTagLayoutsTest, ContinuousProcessingDateMode)
{
    // The date replaces the customer name and stands further right, at 5800 instead of 3500. Floor
    // and member change places as well: the floor comes first, written 3Ｆ in 14 points, and the
    // member follows at 1600.
    run.settings.shukkabiMode = 2;
    auto rows = lines(1);
    rows[0].yobi7 = "24/05/01";
    print(continuousLayout(), rows);
    const double T = 100, h = kH18;
    expectItems(1, 0, T,
                {{5800, h + 90, "24/05/01", 14},
                 {500, h + 100, "3Ｆ", 14},
                 {1600, h + 100, "柱", 14},
                 {500, 2 * h, "柱", 14}});
    EXPECT_TRUE(rec.findTexts("山田建設").isEmpty());
}

TEST_F(RowTagLayoutsTest, ContinuousLargeNumberArrangement)
{
    offset = 250;  // the arrangement's places are absolute
    run.settings.efuKeijouNoSize = "3";
    auto rows = lines(2);
    // 1000 is the lowest total that prints alone: 7 characters with its comma, in place of the
    // breakdown.
    rows[1].goukei = 1000;
    print(continuousLayout(), rows);
    const double T = 100, h = kH18;
    expectItems(1, 0, T,
                {{6350, 4 * h, "【定尺】", 12},
                 {6350, 5 * h, " 2 ", 12},
                 {6650, 5 * h, " /", 12},
                 {6950, 5 * h, "5.0", 12},
                 {6250, 6 * h, "(      6本)", 12},
                 {1300, 7 * h - 150, "Ｄ13", 23, true},
                 {2500, 7 * h - 150, " 2,500", 23, false},
                 {4000, 7 * h, "  3", 15, false},
                 {4600, 7 * h, "x", 15, false},
                 {4800, 7 * h, "  4", 15, false},
                 {5200, 7 * h - 150, " 12", 23, false},
                 {5900, 7 * h, "本", 15, false},
                 {250 + 4800, 8 * h - 100, "P  1 - 1 ", 10, false}});  // still moved by the offset
    const double T2 = T + 8 * h - 100 + kH10 + 600;
    EXPECT_TRUE(hasTextAt(rec, 1, {4200, T2 + 7 * h - 150, "  1,000", 23, false}));
    EXPECT_TRUE(rec.findTexts("SD295A").isEmpty());
    EXPECT_TRUE(rec.findTexts("mm").isEmpty());
    // エフ形式 "1": no standard-length column.
    run.settings.efuKeishiki = "1";
    print(continuousLayout(), lines(1));
    EXPECT_TRUE(rec.findTexts("【定尺】").isEmpty());
    EXPECT_TRUE(rec.textsContaining("本)").isEmpty());
    // The diameter is still there, so the two absences above are not due to an empty tag.
    EXPECT_TRUE(rec.findText("Ｄ13"));
}

TEST_F(RowTagLayoutsTest, ContinuousReadLinePictures)
{
    struct Case {
        int16_t readerLayout;
        double nameHeight;
        bool floorShown;
    };
    // Reader layout 5 has a name picture 1000 high and the floor is left out; with layout 6 the
    // picture is 500 high and the floor prints.
    for (const Case c : {Case{5, 1000, false}, Case{6, 500, true}}) {
        run.settings.readerLayout = c.readerLayout;
        print(continuousLayout(), {readLine(1)});
        const double T = 100, h = kH18;
        EXPECT_TRUE(hasTextAt(rec, 1, {500, T + 2 * h, "柱", 11, true}));  // the name over its picture
        EXPECT_EQ(pictures(), QList<QRectF>({QRectF(500, T + 2 * h + 190, 1200, c.nameHeight),
                                             QRectF(1800, T + 2 * h + 250, 3000, 1000)}));
        EXPECT_EQ(bool(rec.findText("3 階")), c.floorShown);
        // Mark and shape are not set as text or drawn on a read line, because the pictures show
        // them.
        EXPECT_FALSE(rec.findText("C1"));
        EXPECT_TRUE(rec.findText("山田建設"));
        EXPECT_TRUE(shapes.empty());
    }
    // A read line's floor words of its own.
    auto l = readLine(1);
    // The reader layout is still 6 from the last turn of the loop, which this check needs, as
    // layout 5 prints no floor. The two-column tag writes the same 77 as ペントハウス.
    l.kai = 77;
    print(continuousLayout(), {l});
    EXPECT_TRUE(rec.findText("ＰＨＦ"));
}

TEST_F(RowTagLayoutsTest, ContinuousRangeTagsOfSevenRows)
{
    run.settings.efuGyo = 1;
    auto rows = lines(7);
    // With efuGyo at 1 the marks in 予備1 join rows into one range: 1 opens it, 0 continues it and 2
    // closes it.
    rows[0].yobi1 = 1;
    for (size_t i = 1; i < 6; ++i)
        rows[i].yobi1 = 0;
    rows[6].yobi1 = 2;
    rows[6].goukei = 1000;
    EXPECT_EQ(print(continuousLayout(), rows).size(), 7u);
    const double T = 100, h = kH18;
    // The range takes two tags, but project and customer name print on the first one only.
    EXPECT_EQ(rec.findTexts("中央ビル新築工事").size(), 1);
    EXPECT_EQ(rec.findTexts("山田建設").size(), 1);
    EXPECT_TRUE(rec.textsContaining("P ").isEmpty());
    // A blank is printed where the label would be, and the next tag's top is still measured from
    // that line.
    EXPECT_TRUE(hasTextAt(rec, 1, {4800, T + 8 * h - 100, " ", 10, true}));
    // The fifth row, 4 × 500 below the first, is the last one on this tag.
    EXPECT_TRUE(hasTextAt(rec, 1, {4000, T + 2 * h + 100 + 2000, "Ｄ13", 10, true}));
    EXPECT_TRUE(hasTextAt(rec, 1, {5600, T + 2 * h + 100, " 12", 9, true}));
    ASSERT_EQ(reduced.size(), 7u);
    EXPECT_EQ(reduced[0], QPointF(1700, T + 2 * h + 100));
    const double T2 = T + 8 * h - 100 + kH10 + 600;
    // Row 7 is the second row of the second tag, as five rows fit on the first. Its shape moves
    // 300 to the right, from 1700 to 2000.
    EXPECT_EQ(reduced[6], QPointF(2000, T2 + 2 * h + 600));  // total 1000: the second places
    EXPECT_TRUE(hasTextAt(rec, 1, {5200, T2 + 2 * h + 600, "  1,000", 9, true}));
    EXPECT_TRUE(shapes.empty());
}

TEST_F(RowTagLayoutsTest, ContinuousShapeTagCopyWithMemo)
{
    auto rows = lines(3);
    rows[0] = readLine(1);
    rows[1].keijoNo = 0;  // typed, without pictures: still the picture path
    run.settings.readerLayout = 6;
    run.settings.shukkabiMode = 2;  // not consulted by the copy
    run.memo = "三階東側";
    const RowTagLayout& copy = *shapeTagRowLayout(TagLayoutId::Efu);
    // The result holds row numbers: the third sample row keeps shape 5 and is missing from it.
    EXPECT_EQ(print(copy, rows), std::vector<int64_t>({1, 2}));  // shape 5 gives no tag
    const double T = 100, h = kH18;
    // Without the breakdown the total has seven places at 4200, even when it is as small as 12.
    expectItems(1, 0, T,
                {{500, h + 100, "三階東側", 12}, {3500, h + 90, "山田建設", 14}, {4200, 7 * h - 150, "     12", 18},
                 {5300, 8 * h - 100, "P  1 - 1 ", 10}});
    // 100 higher than on the ordinary continuous tag, where the name stands in text above the
    // picture.
    EXPECT_EQ(pictures().front(), QRectF(500, T + 2 * h + 90, 1200, 500));
    EXPECT_FALSE(rec.findText("3 階"));  // the memo takes the floor's place
    EXPECT_FALSE(rec.findText("柱"));
    EXPECT_FALSE(rec.findText("  3"));   // no breakdown
    // Without a memo the short floor rule and the member.
    run.memo.clear();
    // The reader layout is 6, so the short name picture leaves room for floor and member once the
    // memo is gone.
    print(copy, rows);
    EXPECT_TRUE(hasTextAt(rec, 1, {1300, T + h + 100, "3 階", 11, true}));
    EXPECT_TRUE(hasTextAt(rec, 1, {500, T + h + 100, "柱", 11, true}));
}

TEST_F(RowTagLayoutsTest, MemoShrinksToFitThenCuts)
{
    struct Case {
        QString memo;
        double size;
        QString printed;
    };
    // The ten-up copy's memo has 4350 twips; a full-width character is 20
    // twips a point on the recording backend.
    const Case cases[] = {
        {QString(18, QChar(0x6771)), 12, QString(18, QChar(0x6771))},  // 4320: fits at 12
        {QString(22, QChar(0x6771)), 9, QString(22, QChar(0x6771))},   // 5280 at 12, 3960 at 9
        {QString(40, QChar(0x6771)), 7, QString(31, QChar(0x6771))},  // cut only at 7 points
    };
    const RowTagLayout& copy = *shapeTagRowLayout(TagLayoutId::Efua4NEW);
    for (const Case& c : cases) {
        run.memo = c.memo;
        auto rows = lines(1);
        rows[0].keijoNo = 0;
        print(copy, rows);
        // Place and boldness stay the same at each size; only the size and the printed text change
        // with the length.
        EXPECT_TRUE(hasTextAt(rec, 1, {950 + 500, 940 + 435, c.printed, c.size, true})) << c.memo.size();
        EXPECT_FALSE(rec.findText(QString(25, QChar(0x2500))));  // no rule under a memo
    }
}

TEST_F(RowTagLayoutsTest, A4TenUpShapeTagCopy)
{
    auto rows = lines(11);
    // The copy gives tags to shape 0 rows only, so the sample rows have to be changed for all
    // eleven to print.
    for (auto& r : rows)
        r.keijoNo = 0;
    // Without the second grid name the first one prints bare, without the ～ that joins the pair on
    // the first tag.
    rows[1].tori3.clear();
    run.settings.efuGyo = 1;  // no range tags in the copy
    rows[0].yobi1 = 1;
    print(*shapeTagRowLayout(TagLayoutId::Efua4NEW), rows);
    EXPECT_EQ(rec.pages(), 2);
    // The corner of the first tag. The second one stands at the same height in the right column,
    // at 5900.
    const double x0 = 950, y0 = 940;
    expectItems(1, x0, y0,
                {{100, 100, "中央ビル新築工事", 16}, {100, 635, "3 階", 9}, {1200, 635, "柱", 10}, {100, 805, "柱", 9},
                 {1500, 805, "C1", 9}, {2300, 805, "X1　通", 9}, {3300, 805, "Y1 ～", 9}, {4000, 805, "Y2間", 9},
                 {4100, 2345, "本", 10}, {3550, 2580, "P  1 - 1 ", 10}});
    EXPECT_TRUE(hasTextAt(rec, 1, {5900 + 3300, 940 + 805, "Y1", 9, true}));  // 通り2 alone
    EXPECT_TRUE(hasTextAt(rec, 2, {950 + 100, 940 + 100, "中央ビル新築工事", 16, true}));
    // A read line with the short name picture: the picture, floor and member
    // only while no memo is given.
    run.settings.readerLayout = 6;
    for (const QString& memo : {QString(), QStringLiteral("東")}) {
        run.memo = memo;
        // The shape picture is expected in both cases; a memo takes away the name picture and the
        // floor, which share its place.
        print(*shapeTagRowLayout(TagLayoutId::Efua4NEW), {readLine(1)});
        const QList<QRectF> shapePicture{QRectF(950 + 1400, 940 + 870, 2500, 1250)};
        EXPECT_EQ(pictures(), memo.isEmpty() ? QList<QRectF>{QRectF(950 + 100, 940 + 835, 1200, 500)} + shapePicture
                                             : shapePicture);
        EXPECT_EQ(bool(rec.findText("3 階")), memo.isEmpty());
    }
}

TEST_F(RowTagLayoutsTest, TwelveUpShapeTagCopyHasTenASheet)
{
    auto rows = lines(11);
    for (auto& r : rows)
        r.keijoNo = 0;
    rows.push_back(line(12));  // shape 5: no tag in the copy
    // Eleven of twelve rows get a tag. Ten fill the first sheet and the eleventh opens the second.
    EXPECT_EQ(print(*shapeTagRowLayout(TagLayoutId::Efua412), rows).size(), 11u);
    EXPECT_EQ(rec.pages(), 2);
    // The eleventh tag at the corner of sheet 2. Its label still carries the row number 11, so
    // rows are not counted anew on each sheet.
    expectItems(2, 950, 920,
                {{500, 100, "中央ビル新築工事", 16}, {0, 430, QString(26, QChar(0x2500)), 9},
                 {1900, 540, "山田建設", 13}, {100, 815, "柱", 10}, {1500, 815, "C1", 10}, {2400, 815, "X1　通", 10},
                 {3500, 815, "Y1 ～", 10}, {4300, 815, "Y2間", 10}, {100, 2380, "SD295A", 10}, {800, 2230, "Ｄ13", 16},
                 {1800, 2230, " 2,500", 16}, {2900, 2230, "     12", 16}, {4400, 2380, "本", 10},
                 {100, 2570, "（ 定尺", 10}, {3100, 2570, "）", 10}, {3700, 2620, "P  1 - 11 ", 10}});
    // The right column's fifth tag: the tags are 2860 apart, and 920 + 4 × 2860 = 12360.
    EXPECT_TRUE(hasTextAt(rec, 1, {5900 + 800, 12360 + 2230, "Ｄ13", 16, true}));  // the tenth
}

// --- A5 and B6 ----------------------------------------------------------------

TEST_F(RowTagLayoutsTest, A5PortraitItemsBandsAndColours)
{
    // The colours are in the Windows order with red in the lowest byte, so 0x0000FF is red, not
    // blue as in a web colour.
    run.bands = {0x0000FF, 0xFF0000};  // right red, left blue
    run.diameterColor = [](const ListLine&) { return kRed; };
    print(a5PortraitLayout(), lines(4));
    const double T = 100, h = kH18;
    // Only the upper part down to the grade and the diameter are bold; the remaining quantities
    // and the label are plain, and each carries an explicit false.
    expectItems(1, 0, T,
                {{500, 100, "中央ビル新築工事", 18},   {3000, h + 90, "山田建設", 12},
                 {2300, h + 100, "3 階", 11},          {1500, h + 100, "柱", 11},
                 {1500, 2 * h, "柱", 12},              {3000, 2 * h, "C1", 12},
                 {4000, 2 * h, "X1通", 12},            {5200, 2 * h, "Y1 ～", 12},
                 {6100, 2 * h, "Y2　間", 12},          {1500, 7 * h, "SD295A", 10},
                 {2300, 7 * h - 150, "Ｄ13", 18, true}, {3500, 7 * h - 150, " 2,500", 18, false},
                 {4800, 7 * h, "mm", 10, false},       {5100, 7 * h, "  3", 10, false},
                 {5500, 7 * h, "x", 10, false},        {5600, 7 * h, "  4", 10, false},
                 {6100, 7 * h - 150, " 12", 18, false}, {6700, 7 * h, "本", 10, false},
                 {1700, 8 * h - 150, "（ 定尺", 12, false}, {2800, 8 * h - 150, " 2 ", 12, false},
                 {3300, 8 * h - 150, " /", 12, false}, {3700, 8 * h - 150, "5.0", 12, false},
                 {4300, 8 * h - 150, "      6本", 12, false}, {5500, 8 * h - 150, "）", 12, false},
                 {6300, 8 * h - 100, "P  1 - 1 ", 10, false}});
    // Only the diameter in its colour.
    EXPECT_EQ(colourOf(2300, T + 7 * h - 150), kRed);
    EXPECT_EQ(colourOf(3500, T + 7 * h - 150), qRgb(0, 0, 0));
    // Three tags a sheet, stacked 1000 below the tag above; no empty sheet.
    const double pitch = 8 * h - 100 + kH10 + 1000;
    EXPECT_TRUE(hasTextAt(rec, 1, {500, T + pitch + 100, "中央ビル新築工事", 18, true}));
    EXPECT_TRUE(hasTextAt(rec, 1, {500, T + 2 * pitch + 100, "中央ビル新築工事", 18, true}));
    EXPECT_TRUE(hasTextAt(rec, 2, {500, T + 100, "中央ビル新築工事", 18, true}));
    EXPECT_EQ(rec.pages(), 2);
    // Three tags fill the sheet exactly, and no empty second sheet may follow. The band checks
    // below read this print, not the one of four.
    print(a5PortraitLayout(), lines(3));
    EXPECT_EQ(rec.pages(), 1);
    // The bands from each tag's top, 2900 high, in the band colours.
    QList<QRectF> boxes;
    for (const PrintOp& op : rec.ofKind(PrintOp::FilledBox)) {
        boxes << QRectF(QPointF(op.x1, op.y1), QPointF(op.x2, op.y2));
        EXPECT_EQ(op.color, op.x1 < 1000 ? qRgb(0, 0, 255) : kRed);
        EXPECT_EQ(op.drawStyle, 0);
    }
    // Two bands for each of the three tags.
    EXPECT_EQ(boxes.size(), 6);
    EXPECT_TRUE(boxes.contains(QRectF(100, T, 200, 2900)));
    EXPECT_TRUE(boxes.contains(QRectF(7600, T + pitch, 200, 2900)));
}

TEST_F(RowTagLayoutsTest, A5LargeNumberArrangement)
{
    run.settings.efuKeijouNoSize = "3";
    print(a5PortraitLayout(), lines(2));
    // This arrangement starts at 300, 200 lower than the ordinary A5 tag, and ends with the
    // seventh line, where the label stands too.
    const double T = 300, h = kH18;
    expectItems(1, 0, T,
                {{6650, 4 * h, "SD295A", 12},
                 {6350, 5 * h, " 2 ", 12},
                 {6650, 5 * h, " /", 12},
                 {6950, 5 * h, "5.0", 12},
                 {6200, 6 * h, "(      6本)", 12},
                 {1300, 7 * h - 150, "Ｄ13", 23, true},
                 {2500, 7 * h - 150, " 2,500", 23, false},
                 {4050, 7 * h - 150, "     12本", 23, false},
                 {6300, 7 * h, "P  1 - 1 ", 10, false}});
    // The next tag follows 1300 below the label line: 300 + 3150 + 250 + 1300 = 5000.
    EXPECT_TRUE(hasTextAt(rec, 1, {500, T + 7 * h + kH10 + 1300 + 100, "中央ビル新築工事", 18, true}));
    EXPECT_EQ(shapes.front(), QPointF(2530, T + 4 * h - 250));
    // エフ形式 "1": no grade at all.
    run.settings.efuKeishiki = "1";
    print(a5PortraitLayout(), lines(1));
    EXPECT_TRUE(rec.findTexts("SD295A").isEmpty());
}

TEST_F(RowTagLayoutsTest, B6LandscapeItemsBandsAndColours)
{
    run.bands = {0x0000FF, 0xFF0000};
    run.diameterColor = [](const ListLine&) { return kRed; };
    auto rows = lines(4);
    rows[1].goukei = 1000;
    print(b6LandscapeLayout(), rows);
    // The first tag starts at the very top. Its texts are those of the ordinary continuous tag
    // moved 320 to the right, for example the diameter from 1300 to 1620.
    const double T = 0, H = kH18;
    expectItems(1, 0, T,
                {{820, 100, "中央ビル新築工事", 18}, {3820, H + 90, "山田建設", 14},   {1620, H + 100, "3 階", 11},
                 {820, H + 100, "柱", 11},          {820, 2 * H, "柱", 12},          {2320, 2 * H, "C1", 12},
                 {3320, 2 * H, "X1　通", 12},       {4520, 2 * H, "Y1 ～", 12},      {5420, 2 * H, "Y2　間", 12},
                 {820, 7 * H, "SD295A", 10},        {1620, 7 * H - 150, "Ｄ13", 18}, {2820, 7 * H - 150, " 2,500", 18},
                 {4120, 7 * H, "mm", 10},           {4420, 7 * H, "  3", 10},        {4820, 7 * H, "x", 10},
                 {4920, 7 * H, "  4", 10},          {5320, 7 * H - 150, " 12", 18},  {6020, 7 * H, "本", 10},
                 {1020, 8 * H - 150, "（ 定尺", 12}, {2120, 8 * H - 150, " 2 ", 12}, {2620, 8 * H - 150, " /", 12},
                 {3020, 8 * H - 150, "5.0", 12},    {3620, 8 * H - 150, "      6本", 12}, {4820, 8 * H - 150, "）", 12},
                 {5120, 8 * H - 100, "P  1 - 1 ", 10}});
    // From the diameter to "本" in the diameter's colour; the rest black.
    for (double x : {1620.0, 2820.0, 5320.0})
        EXPECT_EQ(colourOf(x, T + 7 * H - 150), kRed) << x;
    for (double x : {4120.0, 6020.0})
        EXPECT_EQ(colourOf(x, T + 7 * H), kRed) << x;
    EXPECT_EQ(colourOf(820, T + 7 * H), qRgb(0, 0, 0));
    EXPECT_EQ(colourOf(1020, T + 8 * H - 150), qRgb(0, 0, 0));
    // In numbers 3600 - 100 + 250 + 380 = 4130. The total of 1000 there takes the wide form at
    // 4520, which is again 4200 + 320.
    const double T2 = T + 8 * H - 100 + kH10 + 380;
    EXPECT_TRUE(hasTextAt(rec, 1, {4520, T2 + 7 * H - 150, "  1,000", 18, true}));
    EXPECT_EQ(rec.pages(), 2);
    QList<QRectF> boxes;
    for (const PrintOp& op : rec.ofKind(PrintOp::FilledBox))
        boxes << QRectF(QPointF(op.x1, op.y1), QPointF(op.x2, op.y2));
    // Both bands are 400 wide and 3000 high. The left one is checked on the first tag and the
    // right one on the second, so the second tag's top is confirmed as well.
    EXPECT_TRUE(boxes.contains(QRectF(70, T, 400, 3000)));
    EXPECT_TRUE(boxes.contains(QRectF(6300, T2, 400, 3000)));
    EXPECT_EQ(shapes.front(), QPointF(1020, T + 4 * H - 250));
}

TEST_F(RowTagLayoutsTest, B6ShapeTagCopySetsNoColourAndNoBreakdown)
{
    // A diameter colour is available, and the check over all texts below shows that this copy does
    // not use it.
    run.diameterColor = [](const ListLine&) { return kRed; };
    run.settings.efuGyo = 1;  // mark and grid lines all the same in the copy
    auto rows = lines(2);
    rows[0].keijoNo = 0;
    rows[0].kai = 76;
    print(*shapeTagRowLayout(TagLayoutId::Efub6t), rows);
    const double T = 0, H = kH18;
    expectItems(1, 0, T,
                {{1620, H + 100, "Ｒ 階", 11}, {2320, 2 * H, "C1", 12}, {3320, 2 * H, "X1　通", 12},
                 {4520, 7 * H - 150, "     12", 18}, {5120, 8 * H - 100, "P  1 - 1 ", 10}});
    EXPECT_FALSE(rec.findText("x"));
    for (const PrintOp& op : rec.texts())
        EXPECT_EQ(op.color, qRgb(0, 0, 0)) << op.text.toStdString();
    EXPECT_EQ(rec.findTexts("中央ビル新築工事").size(), 1);  // the shape-5 line has no tag
    // A read line: the name picture in the copy's place; the shape picture
    // moves by the dot printer's offset, the texts do not.
    offset = 250;
    run.settings.readerLayout = 5;
    print(*shapeTagRowLayout(TagLayoutId::Efub6t), {readLine(1)});
    // The name picture stays at 820 with the texts, while the shape picture goes to 250 + 1800.
    // With reader layout 5 the name picture has its tall form, 1000 high.
    EXPECT_EQ(pictures(), QList<QRectF>({QRectF(820, T + H + 90, 1200, 1000), QRectF(250 + 1800, T + 2 * H + 250, 3000, 1000)}));
    EXPECT_TRUE(hasTextAt(rec, 1, {820, T + 100, "中央ビル新築工事", 18, true}));
}

TEST_F(RowTagLayoutsTest, A5ShapeTagCopy)
{
    run.settings.efuGyo = 1;        // mark and grid lines all the same in the copy
    run.settings.shukkabiMode = 2;  // not consulted by the copy
    auto rows = lines(2);
    rows[0].keijoNo = 0;
    // 78 is the code for no floor and prints as words, not as a number.
    rows[0].kai = 78;
    rows[0].yobi7 = "24/05/01";
    print(*shapeTagRowLayout(TagLayoutId::Efua5t), rows);
    const double T = 100, h = kH18;
    // The customer name differs from the ordinary A5 tag: at 4600 in 14 points instead of 3000 in
    // 12.
    expectItems(1, 0, T,
                {{1500, 100, "中央ビル新築工事", 18}, {4600, h + 90, "山田建設", 14}, {2300, h + 100, "階なし", 11},
                 {1500, h + 100, "柱", 11}, {1500, 2 * h, "柱", 12}, {3000, 2 * h, "C1", 12},
                 {4000, 2 * h, "X1　通", 12}, {5200, 7 * h - 150, "     12", 18, false}});
    EXPECT_FALSE(rec.findText("x"));
    EXPECT_FALSE(rec.findText("24/05/01"));
    EXPECT_EQ(rec.findTexts("中央ビル新築工事").size(), 1);
    EXPECT_TRUE(shapes.empty());
    // A read line: the picture in the copy's place and size, no name over it.
    run.settings.readerLayout = 6;
    print(*shapeTagRowLayout(TagLayoutId::Efua5t), {readLine(1)});
    EXPECT_EQ(pictures().front(), QRectF(1450, T + h + 250, 1200, 500));
    EXPECT_EQ(rec.findTexts("柱").size(), 1);  // the member beside it, no name
}

TEST_F(RowTagLayoutsTest, A5RangeTagsInTheDiameterColour)
{
    run.settings.efuGyo = 1;
    run.diameterColor = [](const ListLine&) { return kRed; };
    auto rows = lines(2);
    // Mark 1 on the first row and 2 on the second make one range of two rows, so one tag holds
    // both.
    rows[0].yobi1 = 1;
    rows[1].yobi1 = 2;
    rows[1].goukei = 1000;
    EXPECT_EQ(print(a5PortraitLayout(), rows).size(), 2u);
    const double T = 100, h = kH18;
    const double y0 = T + 2 * h + 100;
    EXPECT_TRUE(hasTextAt(rec, 1, {5000, y0, "Ｄ13", 10, true}));
    // A total of 1000 needs more room: the diameter moves 300 to the left, from 5000 to 4700, and
    // the reduced shape 300 to the right, from 2700 to 3000.
    EXPECT_TRUE(hasTextAt(rec, 1, {4700, y0 + 500, "Ｄ13", 10, true}));
    EXPECT_EQ(colourOf(5000, y0), kRed);
    // The total beside the diameter is black again, so the colour is set back within the row.
    EXPECT_EQ(colourOf(5500, y0), qRgb(0, 0, 0));
    EXPECT_EQ(reduced, std::vector<QPointF>({{2700, y0}, {3000, y0 + 500}}));
    // The blank of a range tag stands at 5200, not at 6300 where a single tag has its label.
    EXPECT_TRUE(hasTextAt(rec, 1, {5200, T + 8 * h - 100, " ", 10, true}));
}

TEST_F(RowTagLayoutsTest, StackedRangeTagsAtTheEndAndWithNullMarks)
{
    // pageRowX is the label's place on a single tag and blankX that of the blank on a range tag.
    // They agree on the continuous layout only.
    const struct {
        const RowTagLayout* layout;
        double top, pageRowX, blankX;
    } cases[] = {
        {&continuousLayout(), 100, 4800, 4800},
        {&a5PortraitLayout(), 100, 6300, 5200},
        {&b6LandscapeLayout(), 0, 5120, 5200},
    };
    run.settings.efuGyo = 1;
    auto rows = lines(3);
    rows[1].yobi1 = 1;  // a range the row set ends; row 1's mark is Null
    for (const auto& c : cases) {
        const std::string name = c.layout->name.toStdString();
        // Row 3 has no mark of its own and still has to be printed: the open range takes it in,
        // and the end of the rows closes the range.
        EXPECT_EQ(print(*c.layout, rows).size(), 3u) << name;
        // Row 1: a single tag with its label, without mark and grid lines.
        const auto labels = rec.textsContaining("P ");
        ASSERT_EQ(labels.size(), 1) << name;
        EXPECT_EQ(labels[0].x1, c.pageRowX) << name;
        EXPECT_EQ(labels[0].y1, c.top + 8 * kH18 - 100) << name;
        EXPECT_FALSE(rec.findText("C1")) << name;
        // Rows 2 and 3 on one range tag, its label a blank.
        EXPECT_EQ(reduced.size(), 2u) << name;
        ASSERT_EQ(rec.findTexts(" ").size(), 1) << name;
        EXPECT_EQ(rec.findTexts(" ")[0].x1, c.blankX) << name;
        // One name for the single tag and one for the range make two tags from three rows.
        EXPECT_EQ(rec.findTexts("中央ビル新築工事").size(), 2) << name;
    }
}

TEST_F(RowTagLayoutsTest, DiameterColoursBySize)
{
    // Starts with all colours at 0, which is black; only two diameters get a colour.
    shared::DiameterColors colors{};
    colors[1] = 0x0000FF;  // D13 red
    colors[2] = 0x00FF00;  // D16 green
    // Diameter 16 occurs twice: steel class 2 makes it black although a colour is set for it. 12
    // and 10 come out black without any class.
    const struct {
        int32_t futosa;
        OptInt yobi2;
        QRgb colour;
    } cases[] = {{13, {}, kRed}, {16, {}, qRgb(0, 255, 0)}, {16, 2, qRgb(0, 0, 0)}, {12, {}, qRgb(0, 0, 0)},
                 {10, {}, qRgb(0, 0, 0)}};
    for (const auto& c : cases) {
        ListLine l;
        l.futosa = c.futosa;
        l.yobi2 = c.yobi2;
        EXPECT_EQ(diameterColorOf(colors, l), c.colour) << c.futosa;
    }
}

// --- the printed files ------------------------------------------------------

TEST_F(RowTagLayoutsTest, PdfReadBackPerFamily)
{
    QTemporaryDir dir;
    // item is the label of the last row with its blanks removed, so finding it shows that the
    // print reached the end of the rows. The page counts match those on the recording backend.
    const struct {
        const RowTagLayout* layout;
        int rows, pages;
        QString item;
    } cases[] = {
        {&continuousLayout(), 3, 2, "P1-3"},
        {&twoColumnContinuousLayout(), 9, 2, "P1-9"},
        {&b6LandscapeLayout(), 4, 2, "P1-4"},
    };
    for (const auto& c : cases) {
        const QString file = dir.filePath(c.layout->name + ".pdf");
        // Takes the place of the recording backend, so what follows reads the file and not rec.
        // The factory refers to file, which lives for one turn of the loop, and each case
        // therefore sets its own before printing.
        Printers::setBackendFactory([&](const QString&) { return makePdfBackend(file); });
        print(*c.layout, lines(c.rows));
        const QString text = test::pdfText(file);
        // Without the tool there is no text to compare; the test is then reported as skipped and
        // the remaining cases are not tried.
        if (text.isEmpty())
            GTEST_SKIP() << "pdftotext is not installed";
        EXPECT_EQ(test::pdfPages(text), c.pages) << c.layout->name.toStdString();
        const QString packed = test::packedText(text);
        EXPECT_TRUE(packed.contains("中央ビル新築工事"));
        EXPECT_TRUE(packed.contains("Ｄ13"));
        EXPECT_TRUE(packed.contains(c.item)) << c.layout->name.toStdString();
    }
}

} // namespace
