/*
 * Prints processing lists through a recording printer and checks the drawing operations
 * themselves: places, texts, fonts, line widths, page breaks, weights and pictures. A test stores
 * rows with add() or addMany(), which complete them from line(), then calls print() and looks into
 * rec with at(), textAt() or textsOnPage(). The recording grows from print to print, so a test
 * that prints again clears it first, while the page numbers in progress are reset by print()
 * itself. Vertical places are given through T(), the top of a line's slot on the sheet. Expected
 * weights are worked out by hand from the stored pieces, bars and lengths.
 */
#include "shared/reports/ProcessingSheet.h"

#include "qb/BasicShapes.h"

#include "shared/reports/ReportTestSupport.h"
#include "shared/Session.h"
#include "shared/schema/Schema.h"
#include "support/PrintAsserts.h"

#include "platform/core/MessageService.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

using namespace qmv;
using namespace qmv::shared::reports;
using test::ExpectedText;
using test::hasTextAt;

namespace {

const QString kGothic = QStringLiteral("ＭＳ ゴシック");
// The number 002 in this name matters to the picture test, where scans are looked up under the
// current project's number.
const QString kGenba = QStringLiteral("\\QMV\\DATA\\GENBA002.MDB");

double T(int slot)
{
    // Slots count from 0 and are 700 high below the head: T(0) is 1650 and T(19), the last on a
    // sheet, 14950.
    return 1650 + 700 * slot;
}

// A processing-list line as the fixture stores it: a D13 line of 10 pieces
// of 2,500 mm, 2 bars of 6.0 m, unless the test says otherwise.
QVariantMap line(int gyoNo, const QVariantMap& overrides = {})
{
    QVariantMap m{{"行No", gyoNo},      {"頁", (gyoNo - 1) / 20 + 1}, {"行", (gyoNo - 1) % 20 + 1},
                  {"太さ", 13},         {"伸切寸", 2500},             {"本数", 5},
                  {"ヶ所", 2},          {"合計", 10},                 {"伸本定", 2},
                  {"伸定尺", 6.0},      {"伸総計", 5},                {"圧接", 0},
                  {"予備2", 1},         {"名称", "大梁"},             {"符号", "G1"}};
    // An override replaces the default even when it is an invalid QVariant; that is how the tests
    // store an empty column.
    for (auto it = overrides.begin(); it != overrides.end(); ++it)
        m[it.key()] = it.value();
    return m;
}

// choice and settings last for the whole test. print() changes only the document and the range in
// choice, so anything else a test sets stays in force for its later prints.
class Sheet : public test::ReportTest {
protected:
    SheetChoice choice;
    SheetSettings settings;
    std::vector<int32_t> progress;

    void SetUp() override
    {
        test::ReportTest::SetUp();
        s.dbGenba = test::makeDb(kGenba, schema::genbaTables());
        s.dbTorvel = test::makeDb(schema::kTorvel, schema::torvelTables());
        s.SentakuDBMei = QStringLiteral("GENBA002.MDB");
        s.CurKojNa = QStringLiteral("北町");
        s.CurKojLongNa = QStringLiteral("北町共同住宅新築工事");
        choice.longName = false;
        // Setting 1 prints both the line weights and the sheet footer; tests about weights change
        // it.
        settings.weights = 1;
    }
    void add(int gyoNo, const QVariantMap& overrides = {}) { test::insertRow(*s.dbGenba, "加工テーブル", line(gyoNo, overrides)); }
    void addMany(int from, int to, const QVariantMap& overrides = {})
    {
        for (int g = from; g <= to; ++g)
            add(g, overrides);
    }
    SheetOutcome print(SheetDocument d, int32_t first = 0, int32_t last = 0)
    {
        choice.document = d;
        choice.firstGyoNo = first;
        choice.lastGyoNo = last;
        progress.clear();
        // The callback receives the page number of each sheet, which lets the tests check the
        // labels and the number of sheets without reading the drawing.
        return printProcessingSheet(s, choice, settings, [this](int32_t page) { progress.push_back(page); });
    }
    ::testing::AssertionResult at(int page, double x, double y, const QString& text, double size, bool bold = false)
    {
        // This also checks size, boldness and font, where textAt() compares just the text at a
        // place.
        return hasTextAt(rec, page, ExpectedText{x, y, text, size, bold, kGothic});
    }
    int textsOnPage(int page, const QString& text) const
    {
        int n = 0;
        for (const PrintOp& op : rec.onPage(page))
            n += op.kind == PrintOp::Text && op.text == text;
        return n;
    }
    void addShape(int code, int inner, const QString& data)
    {
        test::insertRow(*s.dbTorvel, "形状テーブル", {{"形状コード", code}, {"内部コード", inner}, {"形状データ", data}});
    }
};

// --- the sheet as drawn -------------------------------------------------------

TEST_F(Sheet, WholeListSheetHeadFrameAndHeads)
{
    // One line is enough here, because the frame and the grid are drawn in full however few lines
    // the sheet holds.
    add(1);
    ASSERT_EQ(print(SheetDocument::WholeList), SheetOutcome::Printed);
    EXPECT_EQ(rec.beginOrientation(), Orientation::Portrait);
    EXPECT_EQ(rec.beginPaper(), Paper::A4);
    EXPECT_EQ(Printers::current(), "Canon LBP");  // the report printer was put back
    // The sheet itself went out on A4; the B5 set before printing must be back afterwards.
    EXPECT_EQ(Printers::pageSetup().paper, Paper::B5);
    EXPECT_EQ(endDocs(), 1);
    EXPECT_EQ(rec.pages(), 1);
    EXPECT_EQ(progress, std::vector<int32_t>{1});

    EXPECT_TRUE(at(1, 3800, 200, "鉄　筋　積　算　書", 20, true));
    EXPECT_TRUE(at(1, 200, 800, "工事名：北町", 14, true));
    EXPECT_TRUE(at(1, 9500, 200, "Page：    1", 11));
    const auto boxes = rec.ofKind(PrintOp::Box);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].drawWidth, 5);
    EXPECT_DOUBLE_EQ(boxes[0].x1, 150);
    EXPECT_DOUBLE_EQ(boxes[0].y1, 1300);
    EXPECT_DOUBLE_EQ(boxes[0].x2, 11280);
    EXPECT_DOUBLE_EQ(boxes[0].y2, 15775);
    for (double x : {2450, 5350, 5650, 6390, 7035, 7585, 8330, 9430, 10180, 10730, 11280})
        EXPECT_TRUE(hasLine(1, x, 1300, x, 15775, 2)) << x;
    EXPECT_TRUE(hasLine(1, 150, 1650, 11280, 1650, 5));
    // Twenty slots need 19 lines between them. The last slot has no line of its own at 15650,
    // since the frame closes it at 15775.
    for (int k = 1; k <= 19; ++k)
        EXPECT_TRUE(hasLine(1, 150, 1650 + 700 * k, 11280, 1650 + 700 * k, 2)) << k;
    EXPECT_FALSE(hasLine(1, 150, 15650, 11280, 15650, 2));
    const std::pair<double, const char*> heads[] = {
        {450, "名  称 ・ 符  号"}, {3550, "形  状"}, {5400, "Ｄ"},          {5800, "切寸"},
        {6490, "本数"},            {7105, "ヶ所"},  {7745, "合計"},        {8380, "本数/定尺"},
        {9580, "総計"},            {10230, "圧接"}, {10780, "切断"},
    };
    for (const auto& [x, text] : heads)
        EXPECT_TRUE(at(1, x, 1350, text, 11, true)) << text;
    // The page-row column belongs to the page-row documents and must not appear on the whole list.
    EXPECT_EQ(textsOnPage(1, "頁行"), 0);
}

TEST_F(Sheet, LineItemsWithTheirPlacesFontsAndTexts)
{
    // Values that strain their columns: the text before the carriage return is printed alone, the
    // name loses its outer blanks, and the mark is cut to five characters. The total 1,000,000
    // keeps its last six characters, "00,000". The empty 切断 still prints as 0.
    add(1, {{"部階名符", "2F 大梁\r\nG1"},
            {"名称", " 大梁 "},
            {"符号", "ABCDEFGHIJ"},
            {"通り1", "X1"},
            {"通り2", "Y2"},
            {"通り3", "Y5"},
            {"予備2", 3},
            {"伸切寸", 12345},
            {"本数", 1234},
            {"ヶ所", 12},
            {"合計", 1000000},
            {"伸本定", 3},
            {"伸定尺", 5.5},
            {"伸総計", 4321},
            {"圧接", 7},
            {"切断", QVariant()}});
    // Without 伸本定 the whole group of standard-length columns stays blank, even 切断 with its stored
    // 4. A piece count of 0 prints as blank too.
    add(2, {{"伸本定", QVariant()}, {"本数", 0}, {"切断", 4}, {"伸定尺", 12.0}, {"予備2", 2}, {"通り1", "Null"}});
    print(SheetDocument::WholeList);
    const double t = T(0), u = T(1);
    const struct {
        double x, y;
        const char* text;
        double size;
    } items[] = {
        {180, t + 20, "2F 大梁", 10},    {180, t + 240, "大梁", 10},        {1460, t + 240, "ABCDE", 10},
        {180, t + 470, "X1通 ", 10},     {1250, t + 470, "Y2", 10},          {1820, t + 470, "Y5", 10},
        {5450, t + 100, "★", 8},        {5390, t + 250, "13", 11},         {5670, t + 250, "12,345", 11},
        {6430, t + 250, "1,234", 11},    {7095, t + 250, "  12", 11},        {7645, t + 250, "00,000", 11},
        {8340, t + 250, "   3", 11},     {8840, t + 250, "/", 11},           {8940, t + 250, " 5.5", 11},
        {9490, t + 250, " 4,321", 11},   {10240, t + 250, "   7", 11},       {10790, t + 250, "   0", 11},
        {5450, u + 100, "Ｕ", 8},        {8940, u + 250, "", 11},            {10790, u + 250, "", 11},
        {6430, u + 250, "", 11},
    };
    for (const auto& it : items) {
        // An empty expected text means that nothing readable may stand at that place, so font and
        // size are not compared.
        if (QString::fromUtf8(it.text).isEmpty())
            EXPECT_EQ(textAt(1, it.x, it.y), "") << it.x << "," << it.y;
        else
            EXPECT_TRUE(at(1, it.x, it.y, it.text, it.size)) << it.text;
    }
    // "～" once for the second grid line and once for the third, both at 1600.
    EXPECT_EQ(textAt(1, 1600, t + 470), "～～");
    // No "/" on a line without standard-length result; 伸定尺 12 would print 12.0.
    EXPECT_EQ(textAt(1, 8840, u + 250), "");
}

TEST_F(Sheet, SecondGridLineLeftOutWhenTheSettingSaysSo)
{
    add(1, {{"通り1", "X1"}, {"通り2", "Y1"}, {"通り3", "Y3"}});
    add(2, {{"通り2", "Null"}, {"名称", "Null"}, {"部階名符", "no break"}});
    // Setting 1 leaves out the second grid line together with its "～", so a single "～" remains
    // before the third.
    settings.tooriKai = 1;
    print(SheetDocument::WholeList);
    EXPECT_EQ(textAt(1, 1250, T(0) + 470), "");
    EXPECT_EQ(textAt(1, 1600, T(0) + 470), "～");
    EXPECT_EQ(textAt(1, 1820, T(0) + 470), "Y3");
    EXPECT_EQ(textAt(1, 180, T(1) + 240), "");  // 名称 "Null" prints nothing
    EXPECT_EQ(textAt(1, 180, T(1) + 20), "");   // 部階名符 without a carriage return
    rec.clearOps();
    settings.tooriKai = 0;
    print(SheetDocument::WholeList);
    // The column holds three characters, which cuts "Null" to "Nul".
    EXPECT_EQ(textAt(1, 1250, T(1) + 470), "Nul");  // the text "Null" in 通り2 prints
}

TEST_F(Sheet, ProjectLineTakesTheFormalNameAndShrinksItOverThirtyFive)
{
    add(1);
    const struct {
        bool longName;
        // The limit lies between 35 and 36 characters. The first case shows that a formal name of
        // 40 has no effect while the short name is the one printed.
        int formalLength;
        double size;
    } cases[] = {{false, 40, 14}, {true, 35, 14}, {true, 36, 10}};
    for (const auto& c : cases) {
        rec.clearOps();
        choice.longName = c.longName;
        s.CurKojLongNa = QString(c.formalLength, QChar(u'工'));
        print(SheetDocument::WholeList);
        const QString name = c.longName ? s.CurKojLongNa : s.CurKojNa;
        EXPECT_TRUE(at(1, 200, 800, QStringLiteral("工事名：") + name, c.size, true)) << c.formalLength;
    }
}

TEST_F(Sheet, MarkWidthFollowsTheProjectDatabaseVersion)
{
    add(1, {{"符号", "ABCDEFGHIJ"}});
    const struct {
        QVariant version;  // invalid: no row
        bool dropTable;
        // Version 0, no version row and no version table all give the narrow mark of five
        // characters; version 1 gives eight. The case that drops the table has to stay last,
        // because each round starts by deleting from it.
        const char* printed;
    } cases[] = {{QVariant(), false, "ABCDE"}, {0, false, "ABCDE"}, {1, false, "ABCDEFGH"}, {QVariant(), true, "ABCDE"}};
    for (const auto& c : cases) {
        s.dbGenba->exec("DELETE FROM データーベースバージョン");
        if (c.version.isValid())
            test::insertRow(*s.dbGenba, "データーベースバージョン", {{"バージョン", c.version}});
        if (c.dropTable)
            s.dbGenba->dropTable("データーベースバージョン");
        rec.clearOps();
        print(SheetDocument::WholeList);
        EXPECT_EQ(textAt(1, 1460, T(0) + 240), c.printed);
    }
}

// --- weights, footers and legends -------------------------------------------

TEST_F(Sheet, WeightSettingDecidesLineWeightsFooterAndLegend)
{
    // D13, 10 × 2,500 mm = 24.875 kg → 25; 5 bars of 6.0 m × 5.97 kg = 29.85 → 30.
    addMany(1, 20, {{"予備2", 3}});
    add(21, {{"予備2", 2}});
    // Setting 0 prints no weights, 1 prints them on the lines and in the footer, 2 in the footer
    // only.
    const struct {
        int16_t weights;
        bool lineWeights, footer;
    } cases[] = {{0, false, false}, {1, true, true}, {2, false, true}};
    for (const auto& c : cases) {
        rec.clearOps();
        settings.weights = c.weights;
        print(SheetDocument::WholeList);
        ASSERT_EQ(rec.pages(), 2);
        // Comparing the result with a bool checks presence in one setting and absence in the
        // others with the same line.
        EXPECT_EQ(at(1, 7635, T(0) + 450, "     25", 9), c.lineWeights) << c.weights;
        EXPECT_EQ(at(1, 8580, T(0) + 450, "     30", 9), c.lineWeights) << c.weights;
        // The footer adds the 20 line weights of this sheet: 20 × 25 = 500.
        EXPECT_EQ(at(1, 4500, 15900, "      500 ㎏", 12), c.footer) << c.weights;
        EXPECT_EQ(at(1, 2850, 15900, "ページ", 12), c.footer);
        EXPECT_EQ(at(1, 3550, 15900, "取付重量", 12), c.footer);
        EXPECT_EQ(at(1, 6950, 15900, "★は高強度せん断補強筋　", 12), c.footer);
        // The legend describes its own sheet: page 2 has only the Ｕ line.
        EXPECT_EQ(at(2, 6950, 15900, "Uはウルボン　", 12), c.footer);
        EXPECT_EQ(at(2, 4500, 15900, "       25 ㎏", 12), c.footer);
    }
}

TEST_F(Sheet, LastSheetGetsItsFooterOnlyWhenItWeighsSomething)
{
    // A full middle sheet of unweighable lines still closes with its footer.
    addMany(1, 20, {{"太さ", 0}});
    // These two lines spill onto a second sheet, which is the last one and weighs nothing, so it
    // gets no footer at all.
    addMany(21, 22, {{"太さ", 0}});
    print(SheetDocument::WholeList);
    ASSERT_EQ(rec.pages(), 2);
    // The footer of a sheet without weight keeps its unit but leaves the number blank rather than
    // printing 0.
    EXPECT_TRUE(at(1, 4500, 15900, "          ㎏", 12));
    EXPECT_EQ(textsOnPage(2, "取付重量"), 0);
}

TEST_F(Sheet, LineWeightsRoundHalfUpOnExactValues)
{
    // The fitted weight is pieces × cut × unit mass, the standard weight is bars × the weight of
    // one bar of the stored length. The two are independent: a 13.0 m bar leaves the standard
    // weight blank while the fitted 24.875 kg still prints as 25.
    const struct {
        int futosa;
        int goukei, kirisun;
        double teijyaku;
        int souKei;
        const char* fitted;
        const char* standard;
    } cases[] = {
        {10, 100, 1000, 6.0, 1, "     56", "      3"},  // D10 6.0 m a bar 3.36 kg
        {10, 1, 1000, 4.0, 1, "      1", "      2"},    // 0.56 kg rounds up to 1
        {9, 1, 3000, 6.0, 10, "      2", "     30"},    // U9: 1.5 kg exactly → 2; 10 × 6.0 × 0.5
        {51, 1, 1000, 12.0, 1, "     16", "    191"},   // D51 12.0 m is 191 kg a bar
        {13, 10, 2500, 13.0, 1, "     25", ""},         // 13.0 m is no standard length
        {8, 10, 2500, 6.0, 1, "", ""},                  // no such diameter: weighs nothing
    };
    int g = 0;
    for (const auto& c : cases)
        add(++g, {{"太さ", c.futosa}, {"合計", c.goukei}, {"伸切寸", c.kirisun}, {"伸定尺", c.teijyaku},
                  {"伸総計", c.souKei}});
    add(++g, {{"太さ", QVariant()}});  // no diameter: no weights
    add(++g, {{"合計", QVariant()}, {"伸総計", QVariant()}, {"伸定尺", QVariant()}});  // empty counts weigh 0
    // All eight lines share one sheet, whose footer adds the weights already rounded on the lines.
    // The exact weights come to about 98.8 kg and would print 99, not 100.
    print(SheetDocument::WholeList);
    for (int i = 0; i < g; ++i) {
        // The two lines added after the table, one without diameter and one without counts, must
        // leave both weight places blank.
        const bool listed = i < static_cast<int>(std::size(cases));
        EXPECT_EQ(textAt(1, 7635, T(i) + 450), listed ? cases[i].fitted : "") << i;
        EXPECT_EQ(textAt(1, 8580, T(i) + 450), listed ? cases[i].standard : "") << i;
    }
    EXPECT_EQ(textAt(1, 5390, T(g - 2) + 250), "");
    // The sheet's sum: 56 + 1 + 2 + 16 + 25 kg.
    EXPECT_TRUE(at(1, 4500, 15900, "      100 ㎏", 12));
}

// --- breaks, ranges and the machine filter ----------------------------------

TEST_F(Sheet, TwentyLinesASheetAndNoBlankLastSheet)
{
    const struct {
        // The counts sit on both sides of each break; 20 and 40 show that an exactly full sheet
        // does not start another, empty one.
        int lines, pages;
    } cases[] = {{1, 1}, {20, 1}, {21, 2}, {40, 2}, {41, 3}};
    for (const auto& c : cases) {
        s.dbGenba->exec("DELETE FROM 加工テーブル");
        addMany(1, c.lines);
        rec.clearOps();
        print(SheetDocument::WholeList);
        EXPECT_EQ(rec.pages(), c.pages) << c.lines;
        EXPECT_EQ(static_cast<int>(progress.size()), c.pages);
        // The first page opens with the document, so there is one page change fewer than there are
        // pages.
        EXPECT_EQ(rec.ofKind(PrintOp::NewPage).size(), static_cast<qsizetype>(c.pages - 1));
    }
    // 41 lines: the third sheet holds the last line in slot 0.
    EXPECT_EQ(textAt(3, 5390, T(0) + 250), "13");
    EXPECT_EQ(textAt(3, 5390, T(1) + 250), "");
}

TEST_F(Sheet, PageRangeSheetsStraddleListPagesLabelledByTheirFirstRow)
{
    addMany(1, 100);
    // Page 3 row 5 is 行No 45; page 4 row 10 is 行No 70.
    print(SheetDocument::PageRange, 45, 70);
    ASSERT_EQ(rec.pages(), 2);
    EXPECT_EQ(progress, (std::vector<int32_t>{3, 4}));
    EXPECT_TRUE(at(1, 9500, 200, "Page：    3", 11));
    EXPECT_TRUE(at(2, 9500, 200, "Page：    4", 11));
    // The page-range sheet's own places: "Ｄ" head and ヶ所.
    EXPECT_TRUE(at(1, 5380, 1350, "Ｄ", 11, true));
    EXPECT_TRUE(at(1, 7115, T(0) + 250, "   2", 11));
    EXPECT_EQ(textAt(2, 7115, T(5) + 250), "   2");  // 行No 70 in slot 5 of sheet 2
    EXPECT_EQ(textAt(2, 7115, T(6) + 250), "");
}

TEST_F(Sheet, MachineFilterSelectsTheLines)
{
    add(1, {{"加工機ID", "A"}});
    add(2, {{"加工機ID", " "}});
    add(3, {{"加工機ID", QVariant()}});
    const struct {
        int16_t autoMachine, filter;
        std::vector<int> lines;  // 名称 numbers printed, in order
    } cases[] = {
        {0, 2, {1, 2, 3}}, {1, 1, {1, 2, 3}}, {1, 2, {1}}, {1, 3, {2, 3}}, {1, 0, {2, 3}},
    };
    // The names carry the line number, so the text in a slot tells which line was printed there.
    for (int g = 1; g <= 3; ++g)
        s.dbGenba->exec("UPDATE 加工テーブル SET 名称 = ? WHERE 行No = ?", {QStringLiteral("N%1").arg(g), g});
    for (SheetDocument d : {SheetDocument::WholeList, SheetDocument::PageRowRange}) {
        for (const auto& c : cases) {
            rec.clearOps();
            settings.autoMachine = c.autoMachine;
            choice.machineFilter = c.filter;
            print(d, 1, 3);
            for (size_t i = 0; i < 3; ++i) {
                const QString want = i < c.lines.size() ? QStringLiteral("N%1").arg(c.lines[i]) : QString();
                EXPECT_EQ(textAt(1, 180, T(static_cast<int>(i)) + 240), want)
                    << static_cast<int>(d) << " " << c.autoMachine << "/" << c.filter << " slot " << i;
            }
        }
    }
}

TEST_F(Sheet, NothingToPrintMakesNoDocument)
{
    // A slip is divided by diameter, so lines without one give it nothing to print. The other two
    // cases fail on their range alone.
    addMany(1, 3, {{"太さ", QVariant()}});
    for (auto [d, first, last] : {std::tuple{SheetDocument::PageRange, 10, 20},  // no line there
                                  std::tuple{SheetDocument::PageRowRange, 3, 1},  // reversed
                                  std::tuple{SheetDocument::PageRangeSlip, 1, 3}, // no diameters
                                  std::tuple{SheetDocument::PageRowRangeSlip, 1, 3}})
        EXPECT_EQ(print(d, first, last), SheetOutcome::NoData) << static_cast<int>(d);
    s.dbGenba->exec("DELETE FROM 加工テーブル");
    EXPECT_EQ(print(SheetDocument::WholeList), SheetOutcome::NoData);
    // The recording was not cleared between the prints, so this covers all five of them.
    EXPECT_TRUE(rec.ops().isEmpty());
    EXPECT_TRUE(progress.empty());
    EXPECT_EQ(Printers::current(), "Canon LBP");
}

TEST_F(Sheet, AFailingPrinterDiscardsTheJobAndRestoresThePrinter)
{
    addMany(1, 30);
    // The failure comes in the middle of the drawing, when the printer has already been switched
    // and the job is open.
    failAt = 200;
    EXPECT_THROW(print(SheetDocument::WholeList), PrintError);
    // The job has to be discarded, not ended, or a half-drawn list would still come out. The error
    // reaches the caller only after the printer and its paper are back.
    EXPECT_EQ(killedDocs(), 1);
    EXPECT_EQ(endDocs(), 0);
    EXPECT_EQ(Printers::current(), "Canon LBP");
    EXPECT_EQ(Printers::pageSetup().paper, Paper::B5);
}

// --- the page-row column ------------------------------------------------------

TEST_F(Sheet, PageRowColumnMarksAndLegend)
{
    addMany(1, 60);
    s.dbGenba->exec("UPDATE 加工テーブル SET 予備2 = 3 WHERE 行No = 45");
    s.dbGenba->exec("UPDATE 加工テーブル SET 予備2 = 2 WHERE 行No = 46");
    print(SheetDocument::PageRowRange, 45, 50);
    EXPECT_TRUE(at(1, 2600, 1350, "頁行", 11, true));
    EXPECT_TRUE(at(1, 5400, 1350, "Ｄ", 11, true));
    EXPECT_TRUE(at(1, 2460, T(0) + 10, "   3/ 5", 8));
    EXPECT_TRUE(at(1, 2460, T(5) + 10, "   3/10", 8));
    // The marks are set in size 6 on this document, not in 8 as on the whole list.
    EXPECT_TRUE(at(1, 5450, T(0) + 100, "★", 6));
    EXPECT_TRUE(at(1, 5450, T(1) + 100, "Ｕ", 6));
    EXPECT_TRUE(at(1, 7095, T(0) + 250, "   2", 11));
    // The legend has its own place at the left edge here and words the ★ differently from the
    // whole list.
    EXPECT_TRUE(at(1, 150, 15900, "★はNXW　Uはウルボン", 12));
    EXPECT_TRUE(at(1, 9500, 200, "Page：    3", 11));
}

// --- the delivery slip --------------------------------------------------------

TEST_F(Sheet, SlipPutsEachDiameterOnSheetsOfItsOwnWithItsBlock)
{
    // Three D10 lines of 4.0 m, one bar each: rows round to 2 kg, the
    // diameter's standard-length cell 6.72 kg rounds to 7.
    for (int g = 1; g <= 3; ++g)
        add(g, {{"太さ", 10}, {"伸定尺", 4.0}, {"伸総計", 1}, {"合計", 1}, {"伸切寸", 1000}});
    addMany(4, 48);  // 45 D13 lines
    // A line without a diameter belongs to no group and must not add a fifth sheet.
    add(49, {{"太さ", QVariant()}});
    for (SheetDocument d : {SheetDocument::PageRangeSlip, SheetDocument::PageRowRangeSlip}) {
        rec.clearOps();
        print(d, 1, 49);
        ASSERT_EQ(rec.pages(), 4) << static_cast<int>(d);
        // A slip numbers its own sheets from 1 and does not use the pages of the list.
        EXPECT_EQ(progress, (std::vector<int32_t>{1, 2, 3, 4}));
        EXPECT_TRUE(at(1, 3800, 200, "送　　　り　　　状", 20, true));
        EXPECT_TRUE(at(2, 9500, 200, "Page：    2", 11));
        // Sheet 1: the D10 lines and their block.
        EXPECT_EQ(textAt(1, 5390, T(2) + 250), "10");
        EXPECT_EQ(textAt(1, 5390, T(3) + 250), "");
        // The two weights are rounded differently. The fitted 0.56 kg becomes 1 on each line,
        // giving 3, although the exact sum is 1.68. The standard weight is added exactly, 3 × 2.24
        // = 6.72, and rounded once to 7; rounding by line would give 6.
        const struct {
            double x;
            const char* text;
        } d10[] = {{150, "Ｄ"},          {400, "10"},         {950, "Ｄ単重"},          {1850, "  .560"},
                   {5950, "取付重量"},   {7035, "        3 ㎏"}, {8680, "定尺重量"}, {9630, "        7 ㎏"}};
        for (const auto& it : d10)
            EXPECT_TRUE(at(1, it.x, 15900, it.text, 12)) << it.text;
        // D13: 20 + 20 + 5 lines; the block only on the last of its sheets,
        // with the weights of all 45 (45 × 25 kg; 45 × 5 bars × 5.97 kg).
        EXPECT_EQ(textsOnPage(2, "Ｄ単重"), 0);
        EXPECT_EQ(textsOnPage(3, "Ｄ単重"), 0);
        EXPECT_TRUE(at(4, 1850, 15900, "  .995", 12));
        EXPECT_TRUE(at(4, 7035, 15900, "    1,125 ㎏", 12));
        // 225 bars of 5.97 kg make 1343.25, rounded once at the end. Adding the 45 lines at 30 kg
        // each would give 1,350.
        EXPECT_TRUE(at(4, 9630, 15900, "    1,343 ㎏", 12));
        // Sheet footers stand beside the blocks: the D10 sheet weighs 3 kg.
        EXPECT_TRUE(at(1, 4500, 15900, "        3 ㎏", 12));
        EXPECT_EQ(textsOnPage(1, "★は高強度せん断補強筋　") + textsOnPage(1, "★はNXW"), 0);
    }
}

TEST_F(Sheet, SlipBlockIsWeighedInEverySettingAndLabelledByItsOwnDiameter)
{
    // An unknown size sorts first; then two D16 sheets with a ウルボン line
    // on the first only; then a D19 sheet.
    add(1, {{"太さ", 16}, {"予備2", 2}});
    addMany(2, 21, {{"太さ", 16}});
    add(22, {{"太さ", 19}});
    // This line was stored last but prints first, because the slip goes by diameter and not by
    // line number.
    add(23, {{"太さ", 8}});
    for (int16_t w : {0, 1, 2}) {
        rec.clearOps();
        settings.weights = w;
        print(SheetDocument::PageRowRangeSlip, 1, 23);
        // One sheet for size 8, two for D16 and one for D19.
        ASSERT_EQ(rec.pages(), 4);
        // The unknown size weighs nothing and has no unit mass.
        EXPECT_TRUE(at(1, 400, 15900, " 8", 12));
        EXPECT_EQ(textAt(1, 1850, 15900), "");
        EXPECT_TRUE(at(1, 7035, 15900, "          ㎏", 12)) << w;
        // The D16 block on its second sheet is a ウルボン block.
        EXPECT_EQ(textsOnPage(2, "Ｕ単重") + textsOnPage(2, "Ｄ単重"), 0);
        EXPECT_TRUE(at(3, 150, 15900, "Ｕ", 12)) << w;
        EXPECT_TRUE(at(3, 950, 15900, "Ｕ単重", 12));
        EXPECT_TRUE(at(3, 1850, 15900, " 1.560", 12));
        // A ウルボン block carries the fitted weight only.
        EXPECT_EQ(textsOnPage(3, "定尺重量"), 0);
        // Nothing carries over to the next diameter.
        EXPECT_TRUE(at(4, 150, 15900, "Ｄ", 12)) << w;
        EXPECT_TRUE(at(4, 8680, 15900, "定尺重量", 12)) << w;
        EXPECT_TRUE(at(4, 7035, 15900, "       56 ㎏", 12)) << w;  // 2.25 × 10 × 2,500 mm
        // Sheet footers: after every sheet that ends a diameter, after the
        // last only when it weighs something; never in setting 0.
        EXPECT_EQ(textsOnPage(1, "ページ"), w == 0 ? 0 : 1);
        EXPECT_EQ(textsOnPage(4, "ページ"), w == 0 ? 0 : 1);
    }
}

// --- pictures -----------------------------------------------------------------

QByteArray bmp(int w, int h)
{
    // The proportions of the picture are what counts: they decide the printed height where a scan
    // is fitted to a width.
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::black);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "BMP");
    return bytes;
}

TEST_F(Sheet, ScannedPicturesByTheirCheckedNamesAndNothingWhenMissing)
{
    // Read-sheet lines name their scans from 予備6's 19th character on, under
    // the current project's slot (002).
    env.writeFile("\\QMV\\DATA\\GENBA0020012B.bmp", bmp(40, 10));
    // The two scans differ in shape, 4 to 1 for B and 2.4 to 1 for A, so the printed size shows
    // which file was taken.
    env.writeFile("\\QMV\\DATA\\GENBA0020012A.bmp", bmp(24, 10));
    // From the 19th character on this leaves "0012B", which is looked up as GENBA0020012B; the 001
    // in the stored path is ignored. The line prints two pictures, the A scan in the name cell and
    // the B scan in the shape cell.
    add(1, {{"形状No", 0}, {"予備6", "\\QMV\\DATA\\GENBA0010012B"}, {"名称", "hidden"}});
    add(2, {{"形状No", 0}, {"予備6", "\\QMV\\DATA\\GENBA0010099B"}});   // files missing
    add(3, {{"形状No", 0}, {"予備6", "\\QMV\\DATA\\GENBA001..\\x"}});   // not a bare name
    // Too short to have a 19th character, so there is no name to look for.
    add(4, {{"形状No", 0}, {"予備6", "short"}});
    add(5, {{"形状No", 7}, {"予備6", "\\QMV\\DATA\\GENBA0010012B"}});  // small name scan
    for (SheetDocument d : {SheetDocument::WholeList, SheetDocument::PageRange, SheetDocument::PageRowRange}) {
        rec.clearOps();
        print(d, 1, 5);
        const auto pictures = rec.ofKind(PrintOp::Picture);
        ASSERT_EQ(pictures.size(), 3) << static_cast<int>(d);
        const double scanX = d == SheetDocument::WholeList ? 2455 : d == SheetDocument::PageRange ? 2470 : 3050;
        // The page-row column takes part of the shape cell, so the scan starts further right and
        // is 100 narrower.
        const double scanW = d == SheetDocument::PageRowRange ? 1900 : 2000;
        const QRectF want[] = {QRectF(170, T(0) + 20, 1200, 500), QRectF(scanX, T(0) + 20, scanW, 500),
                               QRectF(2500, T(4) + 300, 800, 1000.0 / 3.0)};
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(pictures[i].x1, want[i].left(), 0.01) << i;
            EXPECT_NEAR(pictures[i].y1, want[i].top(), 0.01) << i;
            EXPECT_NEAR(pictures[i].x2 - pictures[i].x1, want[i].width(), 0.01) << i;
            EXPECT_NEAR(pictures[i].y2 - pictures[i].y1, want[i].height(), 0.01) << i;
        }
        EXPECT_EQ(textsOnPage(1, "hidden"), 0);  // no texts in a read-sheet line's name cell
        EXPECT_EQ(textAt(1, 5390, T(3) + 250), "13");  // the lines without pictures still print
    }
}

TEST_F(Sheet, ShapesAreDrawnAtTheirOriginAndAFailingShapeIsReportedOnce)
{
    addShape(5, 1, " LINE  0,0,8000,4000,255,");
    addShape(6, 1, " LINE  0,0,100,100,255,");
    // The first part of shape 6 can be drawn, the second refers to dimension 12; the failure
    // therefore comes inside a shape that has already begun.
    addShape(6, 2, " SIZE  12,100,100");  // no such dimension: the shape fails
    add(1, {{"形状No", 5}});
    add(2, {{"形状No", 6}});
    add(3, {{"形状No", 6}});
    add(4, {{"形状No", 5}, {"名称", "after"}});
    ScriptedMessages msgs;
    msgs.answer(Mb::OK, QStringLiteral("Error_Print_GroupKeijouImage"));
    print(SheetDocument::WholeList);
    EXPECT_EQ(msgs.shown().size(), 1);
    EXPECT_TRUE(msgs.unexpected().isEmpty());
    // Shape 5 of line 1: from the shape point (0, 0) at 3050, T + 50 + 4000 × 0.165.
    EXPECT_TRUE(hasLine(1, 3050, T(0) + 50 + 660, 3050 + 2000, T(0) + 50, 1));
    EXPECT_TRUE(hasLine(1, 3050, T(3) + 50 + 660, 3050 + 2000, T(3) + 50, 1));
    // The page's own font comes back after every picture.
    EXPECT_TRUE(at(1, 180, T(3) + 240, "after", 10));
}

TEST_F(Sheet, TheFiguresOfTheStartingShapesStandClearOfTheirLines)
{
    // A line of every shape a new data folder starts with. Printed without
    // the shapes the sheet is the measure: the pictures add nothing that
    // stands over anything.
    const QList<QVariantMap> dims = {
        {{"寸法1", 1500}},
        {{"寸法1", 1500}, {"寸法2", 250}},
        {{"寸法1", 250}, {"寸法2", 1500}, {"寸法3", 250}},
        {{"寸法1", 1200}, {"寸法2", 450}, {"寸法3", 1200}},
        {{"寸法1", 1500}, {"寸法2", 300}, {"寸法3", 100}},
        {{"寸法1", 3000}, {"寸法2", 120}},
    };
    // The code serves as line number and shape number, so each of the six shapes gets its own slot
    // with dimensions that fit it.
    for (int code = 1; code <= 6; ++code) {
        QVariantMap l = dims[code - 1];
        l.insert("形状No", code);
        add(code, l);
    }
    // Each call prints afresh and clears the recording first, since overlaps with an earlier print
    // on page 1 would count as well.
    const auto overlaps = [this] {
        rec.clearOps();
        print(SheetDocument::WholeList);
        return test::overlapsOnPage(rec, 1);
    };
    // This has to run before the shapes are stored, as the sheet's own texts may already touch and
    // must not be blamed on the pictures.
    const QStringList without = overlaps();
    for (const qb::ShapeRow& r : qb::basicShapes())
        test::insertRow(*s.dbTorvel, "形状テーブル",
                        {{"形状コード", r.code}, {"内部コード", r.inner}, {"形状データ", r.command}});
    // Only findings that were not there without the shapes count.
    const QStringList added = test::addedFindings(overlaps(), without);
    // Had no shape been drawn, the comparison would be empty and prove nothing. The circles in the
    // second print show that the shapes were there.
    ASSERT_GT(rec.ofKind(PrintOp::Circle).size(), 0);  // the hooks of shape 6
    EXPECT_TRUE(added.isEmpty()) << added.join(u'\n').toStdString();
}

} // namespace
