/*
 * Checks the row tags by printing them to a recording printer and comparing the page, position,
 * text, size and weight of what came out. The fixture holds one run description with a fixed
 * project, customer, grade and shape drawer; the tests change a few settings or rows, print, and
 * read the recorder. Apart from the fault test, which goes through runRowTags and so also stamps
 * rows in the database, they call printRowTags inside runPrint. The recorder gathers operations
 * over several prints, so tests that count or look up texts after a second print clear it first.
 * The last test reads a PDF back instead.
 */
#include "shared/tags/RowTags.h"

#include "shared/ReportPrinter.h"
#include "shared/StampingHold.h"
#include "shared/reports/ReportTestSupport.h"
#include "shared/schema/Schema.h"
#include "shared/tags/TagMarks.h"
#include "shared/tags/TagTestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qmv;
using namespace qmv::shared::tags;
using qmv::test::ExpectedText;
using qmv::test::hasTextAt;

namespace {

class RowTagsTest : public test::ReportTest {
protected:
    RowTagRun run;
    void SetUp() override
    {
        // The base set-up runs first, since the lines after it fill in the session s that the base
        // class provides.
        ReportTest::SetUp();
        s.SentakuDBMei = "GENBA001.MDB";
        s.dbGenba = test::makeDb("\\QMV\\DATA\\GENBA001.MDB", schema::genbaTables());
        run.settings.projectName = "中央ビル新築工事";
        run.settings.customerName = "山田建設";
        run.gradeOf = [](const ListLine&) { return QStringLiteral("SD295A"); };
        run.drawShape = [](PrintContext& p, double x, double y, const ListLine&) {
            // A shape that changes the context, as a careless picture would.
            p.ForeColor = qRgb(255, 0, 0);
            p.setFontName("ＭＳ 明朝");
            p.setFontBold(false);
            p.DrawStyle = 2;
            p.Line(x, y, x + 100, y);
        };
        // The reduced drawer is a copy taken here, so a test that replaces run.drawShape alone
        // still has the context-changing drawer for reduced shapes.
        run.drawReducedShape = run.drawShape;
    }
    ListLine line(int n) { return test::sampleTagLine(n); }
    std::vector<ListLine> lines(int n)
    {
        std::vector<ListLine> v;
        for (int i = 1; i <= n; ++i)
            v.push_back(line(i));
        return v;
    }
    // Prints one whole document: the first lambda selects the printer, the second draws the tags.
    // runPrint calls the drawing code itself, so the row ids that printRowTags returns leave the
    // callback through marked.
    std::vector<int64_t> print(const std::vector<ListLine>& rows)
    {
        std::vector<int64_t> marked;
        shared::reports::runPrint(
            s, [&] { shared::Set_EfuSheetPrinter(s, "EPSON VP-4200", 1, 2); }, {},
            [&](PrintContext& p, const shared::reports::PageProgress& pp) {
                marked = printRowTags(p, a4TenUpLayout(), run, rows, pp);
            });
        return marked;
    }
    // The last field asks for bold type.
    static ExpectedText at(double x, double y, const QString& text, double size)
    {
        return {x, y, text, size, true};
    }
};

TEST_F(RowTagsTest, A4TenUpItemsOfOneTag)
{
    print(lines(1));
    // x0 and y0 are the corner of the first tag, and the offsets added to them are places within
    // the tag. The quantities of the sample row fit together: two pieces of 2,500 fill a 5.0
    // length, and 12 pieces at two a length take 6 bars. Numbers are padded on the left to a fixed
    // width, so the blanks belong to the expected text.
    const double x0 = 950, y0 = 940;
    EXPECT_EQ(rec.beginPaper(), Paper::A4);
    EXPECT_TRUE(hasTextAt(rec, 1, at(x0 + 100, y0 + 100, "中央ビル新築工事", 16)));
    EXPECT_TRUE(hasTextAt(rec, 1, at(x0 + 100, y0 + 635, "3 階", 9)));
    EXPECT_TRUE(hasTextAt(rec, 1, at(x0 + 1200, y0 + 635, "柱", 9)));
    EXPECT_TRUE(hasTextAt(rec, 1, at(x0 + 2300, y0 + 670, "X1　通", 9)));
    EXPECT_TRUE(hasTextAt(rec, 1, at(x0 + 3300, y0 + 670, "Y1 ～", 9)));
    EXPECT_TRUE(hasTextAt(rec, 1, at(x0 + 4000, y0 + 670, "Y2　間", 9)));
    EXPECT_TRUE(hasTextAt(rec, 1, at(x0 + 1500, y0 + 870, "C1", 9)));
    EXPECT_TRUE(hasTextAt(rec, 1, at(x0 + 1900, y0 + 870, "山田建設", 9)));
    EXPECT_TRUE(hasTextAt(rec, 1, at(x0 + 100, y0 + 2345, "SD295A", 10)));
    EXPECT_TRUE(hasTextAt(rec, 1, at(x0 + 800, y0 + 2195, "Ｄ13", 16)));
    EXPECT_TRUE(hasTextAt(rec, 1, at(x0 + 1800, y0 + 2195, " 2,500", 16)));
    EXPECT_TRUE(hasTextAt(rec, 1, at(x0 + 2900, y0 + 2195, "     12", 16)));
    EXPECT_TRUE(hasTextAt(rec, 1, at(x0 + 4200, y0 + 2345, "本", 10)));
    EXPECT_TRUE(hasTextAt(rec, 1, at(x0 + 100, y0 + 2530, "（ 定尺", 10)));
    EXPECT_TRUE(hasTextAt(rec, 1, at(x0 + 1100, y0 + 2530, " 2 ", 10)));
    EXPECT_TRUE(hasTextAt(rec, 1, at(x0 + 1900, y0 + 2530, "5.0", 10)));
    EXPECT_TRUE(hasTextAt(rec, 1, at(x0 + 2200, y0 + 2530, "      6本", 10)));
    EXPECT_TRUE(hasTextAt(rec, 1, at(x0 + 3550, y0 + 2580, "P  1 - 1 ", 10)));
    // The shape left red, a serif font and a dotted line: the texts after it are black gothic bold.
    for (const PrintOp& op : rec.texts()) {
        EXPECT_EQ(op.color, qRgb(0, 0, 0)) << op.text.toStdString();
        EXPECT_EQ(op.font.name, "ＭＳ ゴシック");
    }
}

TEST_F(RowTagsTest, SheetsOverTenTagsLeaveNoEmptySheet)
{
    // Ten is the full sheet: the tenth tag must not open a second, empty one. The three-tag case
    // stands last because clearOps runs before each print, so the position checks after the loop
    // read the sheet with three tags.
    const std::pair<int, int> cases[] = {{9, 1}, {10, 1}, {11, 2}, {3, 1}};
    for (auto [tags, sheets] : cases) {
        rec.clearOps();
        print(lines(tags));
        EXPECT_EQ(rec.pages(), sheets) << tags;
    }
    // The eleventh tag starts the second sheet at the left of band 0; the
    // third of a run stands left in band 1.
    EXPECT_TRUE(hasTextAt(rec, 1, at(950 + 800, 3810 + 2195, "Ｄ13", 16)));
    // Tags go left to right, then down. The second stands 4950 right of the first (950 to 5900),
    // and the third is back at 950, one band of 2870 lower (940 to 3810).
    EXPECT_TRUE(hasTextAt(rec, 1, at(5900 + 800, 940 + 2195, "Ｄ13", 16)));
}

TEST_F(RowTagsTest, RangeTagsOfUpToFiveRows)
{
    // With efuGyo 1 the yobi1 marks join rows into a range: 1 opens it, 0 carries it on and 2
    // closes it. Seven rows at five lines a tag give a first tag with rows 1 to 5 and a
    // continuation with rows 6 and 7.
    run.settings.efuGyo = 1;
    auto rows = lines(7);
    rows[0].yobi1 = 1;
    for (int i = 1; i < 6; ++i)
        rows[size_t(i)].yobi1 = 0;
    rows[6].yobi1 = 2;
    rows[6].goukei = 1000;
    const auto marked = print(rows);
    EXPECT_EQ(marked.size(), 7u);
    EXPECT_EQ(rec.findTexts("中央ビル新築工事").size(), 1);  // the continuation has none
    EXPECT_EQ(rec.findTexts("山田建設").size(), 1);
    // Range tags carry no page-row label, yet all seven rows count as printed, as the size of
    // marked shows.
    EXPECT_TRUE(rec.textsContaining("P ").isEmpty());
    EXPECT_EQ(rec.findTexts("Ｄ13").size(), 7);
    // Line 5 of the first tag, then lines 1 and 2 of the second (the right place).
    EXPECT_TRUE(hasTextAt(rec, 1, at(950 + 4000, 940 + 770 + 2000, "Ｄ13", 10)));
    EXPECT_TRUE(hasTextAt(rec, 1, at(5900 + 4000, 940 + 770, "Ｄ13", 10)));
    EXPECT_TRUE(hasTextAt(rec, 1, at(5900 + 3700, 940 + 1270, "Ｄ13", 10)));  // total 1000
    EXPECT_TRUE(hasTextAt(rec, 1, {5900 + 5200, 940 + 1270, "  1,000", 9, true}));
    EXPECT_TRUE(hasTextAt(rec, 1, {5900 + 5600, 940 + 770, " 12", 9, true}));
}

TEST_F(RowTagsTest, RangeReachingTheEndAndNullMarks)
{
    run.settings.efuGyo = 1;
    auto rows = lines(3);
    rows[1].yobi1 = 1;  // starts a range the row set ends
    // The test sets no closing mark 2, so the range opened by the second row has to run on to the
    // last row and still be printed and marked.
    EXPECT_EQ(print(rows).size(), 3u);
    // Row 1 has a Null mark: a single tag with its page-row label.
    EXPECT_EQ(rec.textsContaining("P ").size(), 1);
    EXPECT_TRUE(hasTextAt(rec, 1, at(950 + 3550, 940 + 2580, "P  1 - 1 ", 10)));
    // No mark and grid lines on a tag of the range layout setting.
    EXPECT_FALSE(rec.findText("C1"));
    EXPECT_FALSE(rec.findText("X1　通"));
}

TEST_F(RowTagsTest, StandardBlockSettings)
{
    auto rows = lines(2);
    rows[1].teijyaku = vb::Currency::fromDouble(3.5);
    // shortStandardOff drops the standard-length block for the second row's 3.5 but keeps it for
    // the sample's 5.0, so one block is left of two.
    run.settings.shortStandardOff = true;
    print(rows);
    EXPECT_EQ(rec.findTexts("（ 定尺").size(), 1);
    rec.clearOps();
    run.settings.shortStandardOff = false;
    // Form "1" removes the block from both tags whatever the length. The two page-row labels show
    // that the tags themselves were still printed.
    run.settings.efuKeishiki = "1";
    print(rows);
    EXPECT_TRUE(rec.findTexts("（ 定尺").isEmpty());
    EXPECT_EQ(rec.textsContaining("P ").size(), 2);
}

TEST_F(RowTagsTest, PrinterFaultMarksNothingAndRestoresThePrinter)
{
    // The table rows carry the numbers 1 to 3, by which the stamping finds the printed rows.
    for (int i = 1; i <= 3; ++i)
        test::insertRow(*s.dbGenba, "加工テーブル", {{"行No", i}});
    auto rows = lines(3);
    // A non-zero failAt makes the printer fail partway through the document. Setting it to 0
    // further down lets the same hold, run and rows print to the end.
    failAt = 30;
    const auto hold = shared::holdCurrentList(s, shared::StampingStep::TagPrint);
    EXPECT_THROW(runRowTags(
                     *hold, s, [&] { shared::Set_EfuSheetPrinter(s, "EPSON VP-4200", 1, 2); }, a4TenUpLayout(), run,
                     rows, {}, QDateTime::currentDateTime()),
                 PrintError);
    // After the fault the document has been killed, the earlier printer and paper are back, and no
    // row is stamped: stamping has to wait until the whole document has gone through.
    EXPECT_EQ(killedDocs(), 1);
    EXPECT_EQ(Printers::current(), "Canon LBP");
    EXPECT_EQ(Printers::pageSetup().paper, Paper::B5);
    EXPECT_EQ(s.dbGenba->scalar("SELECT COUNT(*) FROM 加工テーブル WHERE エフ印刷指示F IS NOT NULL").toInt(), 0);
    failAt = 0;
    // The caller passes the stamp time, so the stored text can be compared exactly, leading zeros
    // included. This local hides the fixture's at() for the rest of the test.
    const QDateTime at(QDate(2024, 5, 1), QTime(9, 5, 7));
    EXPECT_EQ(runRowTags(
                  *hold, s, [&] { shared::Set_EfuSheetPrinter(s, "EPSON VP-4200", 1, 2); }, a4TenUpLayout(), run, rows,
                  {}, at),
              3);
    EXPECT_EQ(s.dbGenba->scalar("SELECT COUNT(*) FROM 加工テーブル WHERE エフ印刷指示F = '済' AND "
                                "エフ印刷指示日時 = '2024/05/01 09:05:07'")
                  .toInt(),
              3);
}

TEST_F(RowTagsTest, OlderA4ProfileOfTheSameLayout)
{
    run.settings.efuGyo = 1;  // no range tags in this layout
    auto rows = lines(2);
    // In a layout with range tags this mark would open a range over both rows. Here each row must
    // still get a tag and a page-row label of its own.
    rows[0].yobi1 = 1;
    rows[1].keijoNo = 0;
    rows[1].yobi6 = "123456789012345678K0102A";
    rows[1].tori3.clear();
    std::vector<double> shapeX;
    run.drawShape = [&shapeX](PrintContext&, double x, double, const ListLine&) { shapeX.push_back(x); };
    // keijouSyousai moves the shape drawing: it starts 300 from the tag's left edge at 2 and 1000
    // at 1. The text checks after the loop read the second print, since each pass clears the
    // recorder.
    for (int16_t syousai : {2, 1}) {
        rec.clearOps();
        shapeX.clear();
        run.settings.keijouSyousai = syousai;
        std::vector<int64_t> marked;
        shared::reports::runPrint(
            s, [&] { shared::Set_EfuSheetPrinter(s, "EPSON VP-4200", 1, 2); }, {},
            [&](PrintContext& p, const shared::reports::PageProgress& pp) {
                marked = printRowTags(p, olderA4Layout(), run, rows, pp);
            });
        EXPECT_EQ(marked.size(), 2u);
        ASSERT_EQ(shapeX.size(), 1u);  // the shape-0 row has its picture instead
        EXPECT_EQ(shapeX[0], syousai == 2 ? 950 + 300 : 950 + 1000);
    }
    EXPECT_TRUE(hasTextAt(rec, 1, at(950 + 1900, 940 + 535, "山田建設", 13)));
    EXPECT_TRUE(hasTextAt(rec, 1, at(5900 + 1900, 940 + 535, "山田建設", 13)));  // also on a read row
    EXPECT_TRUE(hasTextAt(rec, 1, at(950 + 100, 940 + 805, "柱", 10)));
    EXPECT_TRUE(hasTextAt(rec, 1, at(950 + 1500, 940 + 805, "C1", 10)));
    EXPECT_TRUE(hasTextAt(rec, 1, at(950 + 4000, 940 + 805, "Y2間", 10)));
    EXPECT_TRUE(hasTextAt(rec, 1, at(950 + 4400, 940 + 2345, "本", 10)));
    EXPECT_TRUE(hasTextAt(rec, 1, at(950 + 3550, 940 + 2580, "P  1 - 1 ", 10)));
    EXPECT_TRUE(hasTextAt(rec, 1, at(5900 + 3550, 940 + 2580, "P  1 - 2 ", 10)));
    EXPECT_EQ(rec.findTexts("C1").size(), 1);  // the read row prints no mark
}

TEST_F(RowTagsTest, A4WithoutMarginPlacesByTheMeasuredLineUnit)
{
    std::vector<QPointF> origins;
    run.drawShape = [&origins](PrintContext&, double x, double y, const ListLine&) { origins.push_back({x, y}); };
    auto rows = lines(3);
    rows[2].tori1.clear();
    rows[2].tori3.clear();
    shared::reports::runPrint(
        s, [&] { shared::Set_EfuSheetPrinter(s, "EPSON VP-4200", 1, 2); }, {},
        [&](PrintContext& p, const shared::reports::PageProgress& pp) {
            printRowTags(p, a4NoMarginLayout(), run, rows, pp);
        });
    // Heights on this layout are multiples of the line height and not fixed offsets: the first
    // shape starts at 50 + 4 × 450 − 250 = 1600. The right column begins at 6000 and the second
    // band at 3300.
    const double L = 450;  // one bold 18-point line on the recording backend
    const double y0 = 50;
    EXPECT_TRUE(hasTextAt(rec, 1, at(100, y0 + 100, "中央ビル新築工事", 18)));
    // The rule across the tag is printed as text, a run of 29 horizontal box-drawing characters.
    EXPECT_TRUE(hasTextAt(rec, 1, at(0, y0 + L + 90, QString(29, QChar(0x2500)), 9)));
    EXPECT_TRUE(hasTextAt(rec, 1, at(2300, y0 + L + 200, "山田建設", 14)));
    EXPECT_TRUE(hasTextAt(rec, 1, at(100, y0 + 2 * L + 135, "柱", 12)));
    EXPECT_TRUE(hasTextAt(rec, 1, at(4700, y0 + 2 * L + 135, "Y2間", 12)));
    EXPECT_TRUE(hasTextAt(rec, 1, at(1300, y0 + 7 * L - 150, "Ｄ13", 18)));
    EXPECT_TRUE(hasTextAt(rec, 1, at(5100, y0 + 7 * L, "本", 10)));
    EXPECT_TRUE(hasTextAt(rec, 1, at(2850, y0 + 8 * L - 150, "      6本", 12)));
    EXPECT_TRUE(hasTextAt(rec, 1, at(4250, y0 + 8 * L - 100, "P  1 - 1 ", 10)));
    ASSERT_EQ(origins.size(), 3u);
    EXPECT_EQ(origins[0], QPointF(700, y0 + 4 * L - 250));
    EXPECT_EQ(origins[1], QPointF(6000 + 700, y0 + 4 * L - 250));
    EXPECT_EQ(origins[2], QPointF(700, 3300 + 4 * L - 250));
    // 通り3 blank: 通り2 alone at the second place, no third.
    EXPECT_TRUE(hasTextAt(rec, 1, at(3800, 3300 + 2 * L + 135, "Y1", 12)));
    EXPECT_EQ(rec.findTexts("Y2間").size(), 2);
}

TEST_F(RowTagsTest, A4TwelveUpSheets)
{
    // Twelve tags make six bands of two, 2770 apart from 0, so the twelfth is in the right column
    // at 5 × 2770 = 13850. The 13-tag print stands last and leaves both sheets for the checks
    // after the loop.
    const std::pair<int, int> cases[] = {{11, 1}, {12, 1}, {13, 2}};
    for (auto [tags, sheets] : cases) {
        rec.clearOps();
        shared::reports::runPrint(
            s, [&] { shared::Set_EfuSheetPrinter(s, "EPSON VP-4200", 1, 2); }, {},
            [&](PrintContext& p, const shared::reports::PageProgress& pp) {
                printRowTags(p, a4TwelveUpLayout(), run, lines(tags), pp);
            });
        EXPECT_EQ(rec.pages(), sheets) << tags;
    }
    EXPECT_TRUE(hasTextAt(rec, 1, at(750 + 100, 0, "中央ビル新築工事", 16)));
    EXPECT_TRUE(hasTextAt(rec, 1, at(6400 + 800, 13850 + 1765, "Ｄ13", 16)));  // the twelfth
    EXPECT_TRUE(hasTextAt(rec, 1, at(750 + 3550, 2770 + 2080, "P  1 - 3 ", 10)));
    EXPECT_TRUE(hasTextAt(rec, 1, at(750 + 3110, 2080, "）", 10)));
    EXPECT_TRUE(hasTextAt(rec, 2, at(750 + 800, 1765, "Ｄ13", 16)));
}

TEST_F(RowTagsTest, PdfReadBack)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("tags.pdf");
    // The factory puts a PDF writer in place of the recorder, so the checks below read the file
    // and not rec. It captures file by reference, so file must live until the print is over.
    Printers::setBackendFactory([&](const QString&) { return makePdfBackend(file); });
    print(lines(11));
    const QString text = test::pdfText(file);
    if (text.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    EXPECT_EQ(test::pdfPages(text), 2);
    // Packing takes out the blanks, so the padded label of the eleventh row is looked for as
    // P1-11.
    const QString packed = test::packedText(text);
    EXPECT_TRUE(packed.contains("中央ビル新築工事"));
    EXPECT_TRUE(packed.contains("Ｄ13"));
    EXPECT_TRUE(packed.contains("P1-11"));
}

} // namespace
