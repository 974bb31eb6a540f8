/*
 * Prints tags nine to a landscape A4 sheet and checks the result on a recording printer. The
 * fixture builds list lines, sends them through runPrint to printLandscapeNineUp and hands back
 * the row ids of the tags printed. The tests then compare texts, rules and pictures at exact
 * places on each page. The later tests go through runTagPrint, which also marks the rows in the
 * project database, and through a real PDF.
 */
#include "shared/tags/LandscapeNineUp.h"

#include "shared/ReportPrinter.h"
#include "shared/StampingHold.h"
#include "shared/reports/ReportTestSupport.h"
#include "shared/schema/Schema.h"
#include "shared/tags/TagPrint.h"
#include "shared/tags/TagRows.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qmv;
using namespace qmv::shared::tags;
using qmv::test::ExpectedText;
using qmv::test::hasTextAt;

namespace {

class NineUpTags : public test::ReportTest {
protected:
    RowTagRun run;
    NineUpProfile profile;
    void SetUp() override
    {
        ReportTest::SetUp();
        s.SentakuDBMei = "GENBA001.MDB";
        run.sentakuDbMei = s.SentakuDBMei;
        run.settings.projectName = "中央ビル新築工事";
        run.settings.ownCompanyName = "北鉄筋工業";
        run.drawShape = [](PrintContext& p, double x, double y, const ListLine&) {
            // A picture that leaves a dotted red line behind.
            p.ForeColor = qRgb(255, 0, 0);
            p.DrawStyle = 2;
            p.DrawWidth = 7;
            p.Line(x, y, x + 100, y);
        };
    }
    static ListLine line(int n)
    {
        // The row id is also the number printed after "No", so the tests can tell from the text
        // which tag is in which slot.
        ListLine l;
        l.rowId = n;
        l.keijoNo = 5;
        l.futosa = 13;
        l.kirisun = 12500;
        l.goukei = 24;
        l.honTei = 2;
        l.teijyaku = vb::Currency::fromDouble(4.5);
        l.souKei = 1234;
        return l;
    }
    static std::vector<ListLine> lines(int n)
    {
        std::vector<ListLine> v;
        for (int i = 1; i <= n; ++i)
            v.push_back(line(i));
        return v;
    }
    std::vector<int64_t> print(const std::vector<ListLine>& rows, const shared::reports::PageProgress& progress = {})
    {
        std::vector<int64_t> marked;
        shared::reports::runPrint(
            s, [&] { shared::Set_EfuSheetPrinter(s, "EPSON VP-4200", 2, 2); }, {},
            [&](PrintContext& p, const shared::reports::PageProgress&) {
                // The callback's own progress argument is left unnamed; the one the test passed in
                // is used, so that the test sees the counts.
                marked = printLandscapeNineUp(p, run, rows, progress, profile);
            });
        return marked;
    }
    static ExpectedText at(double x, double y, const QString& text, double size, bool bold = false)
    {
        return {x, y, text, size, bold};
    }
    int linesOnPage(int page, int width, int style) const
    {
        int n = 0;
        // Counts only black rules of the given width and style. A frame drawn with the red dotted
        // pen that drawShape leaves behind would be missing from the count.
        for (const PrintOp& op : rec.onPage(page))
            if (op.kind == PrintOp::Line && op.drawWidth == width && op.drawStyle == style && op.color == qRgb(0, 0, 0))
                ++n;
        return n;
    }
};

TEST_F(NineUpTags, OneTagHeaderFramesAndItems)
{
    EXPECT_EQ(print(lines(1)), std::vector<int64_t>{1});
    EXPECT_EQ(rec.pages(), 1);
    EXPECT_EQ(rec.beginPaper(), Paper::A4);
    EXPECT_EQ(rec.beginOrientation(), Orientation::Landscape);
    const ExpectedText header[] = {
        at(0, 100, "提　出　日　　　　年　　　月　　　日", 10),
        at(6000, 80, "鉄 筋 加 工 票", 15, true),
        at(15000, 200, "PAGE :    1", 9),
        at(0, 500, "組立予定日　　　　年　　　月　　　日", 10),
        at(4200, 500, "現場名 : 中央ビル新築工事", 10),
        at(9300, 500, "班長名＿＿＿＿＿＿＿＿＿", 10),
        at(11700, 500, "（提出用）北鉄筋工業", 9),
    };
    for (const ExpectedText& t : header)
        EXPECT_TRUE(hasTextAt(rec, 1, t)) << t.text.toStdString();
    // Origin of the first slot. Slots are 5400 apart across and 3500 down, so the rows start at
    // 798, 4298 and 7798 and the columns at 0, 5400 and 10800.
    const double x0 = 0, y0 = 798;
    // Figures are padded with blanks on the left to a fixed width: 24 is printed as three blanks
    // and two digits.
    const ExpectedText items[] = {
        at(x0 + 10, y0 + 150, "No     1", 8),
        at(x0 + 800, y0 + 150, "中央ビル新築工事", 7.5),
        at(x0 + 4100, y0 + 450, "Ｄ", 10),
        at(x0 + 4450, y0 + 600, "13", 25),
        at(x0 + 4100, y0 + 1750, "12,500", 20),
        at(x0 + 4150, y0 + 2900, "   24", 20),
        at(x0 + 1050, y0 + 3230, " 4.5 m /  2    1,234 本", 10),
    };
    for (const ExpectedText& t : items)
        EXPECT_TRUE(hasTextAt(rec, 1, t)) << t.text.toStdString();
    // The labels of all nine slots; the last slot's at (10800, 7798).
    EXPECT_EQ(rec.findTexts("切 り 寸 法").size(), 9);
    EXPECT_TRUE(hasTextAt(rec, 1, at(10800 + 4300, 7798 + 2452, "本　　数", 10)));
    EXPECT_TRUE(hasTextAt(rec, 1, at(10800 + 50, 7798 + 3230, "定尺 : ", 10)));
    // Frames: 4 + 7 + 3 sheet rules and 6 rules in each of nine slots, all
    // solid, width 2, black.
    EXPECT_TRUE(hasLine(1, 0, 798, 0, 11298, 2));
    EXPECT_TRUE(hasLine(1, 0, 4698, 16200, 4698, 2));
    EXPECT_TRUE(hasLine(1, 14800, 798, 14800, 11298, 2));
    EXPECT_TRUE(hasLine(1, 5400 + 750, 4298, 5400 + 750, 4298 + 400, 2));
    EXPECT_TRUE(hasLine(1, 5400 + 4000, 4298 + 2732, 5400 + 5400, 4298 + 2732, 2));
    EXPECT_TRUE(hasLine(1, 10800, 7798 + 3100, 10800 + 4000, 7798 + 3100, 2));
    // 14 + 9 × 6 = 68 rules.
    EXPECT_EQ(linesOnPage(1, 2, 0), 14 + 9 * 6);
    // The picture at the slot's origin.
    EXPECT_EQ(rec.ofKind(PrintOp::Line).size() - size_t(linesOnPage(1, 2, 0)), 1u);
}

TEST_F(NineUpTags, SlotsFillColumnByColumnAndSheetsEndWithoutAnEmptyOne)
{
    // The counts lie on both sides of a full sheet: 9 tags still fit on one, 10 need a second, and
    // 18 must not start a third.
    const std::pair<int, int> cases[] = {{1, 1}, {8, 1}, {9, 1}, {10, 2}, {18, 2}, {19, 3}};
    for (auto [tags, sheets] : cases) {
        // The titles are counted over the whole recording, so those of the job before have to go
        // first. After the loop the recording still holds the job with 19 tags.
        rec.clearOps();
        EXPECT_EQ(print(lines(tags)).size(), size_t(tags));
        EXPECT_EQ(rec.pages(), sheets) << tags;
        EXPECT_EQ(rec.findTexts("鉄 筋 加 工 票").size(), sheets) << tags;
    }
    // Of 19: tag 2 below tag 1, tag 4 at the top of the middle column, tag 10
    // top left of sheet 2 under "PAGE :    2", tag 19 top left of sheet 3.
    EXPECT_TRUE(hasTextAt(rec, 1, at(10, 4298 + 150, "No     2", 8)));
    EXPECT_TRUE(hasTextAt(rec, 1, at(5400 + 10, 798 + 150, "No     4", 8)));
    EXPECT_TRUE(hasTextAt(rec, 2, at(10, 798 + 150, "No    10", 8)));
    EXPECT_TRUE(hasTextAt(rec, 2, at(15000, 200, "PAGE :    2", 9)));
    EXPECT_TRUE(hasTextAt(rec, 3, at(10, 798 + 150, "No    19", 8)));
}

TEST_F(NineUpTags, FiguresAndBarKinds)
{
    auto rows = lines(4);
    rows[0].futosa = 6;       // a shear bar
    rows[1].futosa = 16;      // 16 mm of steel class 2
    rows[1].yobi2 = 2;
    // A total of zero is printed as five blanks, not as 0.
    rows[2].goukei = 0;
    rows[2].kirisun = 1234567;  // longer than its field: whole
    rows[3].souKei.reset();
    rows[3].teijyaku.reset();
    print(rows);
    const double x0 = 0;
    EXPECT_TRUE(hasTextAt(rec, 1, at(x0 + 4100, 798 + 450, "Ｕ", 10)));
    EXPECT_TRUE(hasTextAt(rec, 1, at(x0 + 4450, 798 + 600, " 6", 25)));
    EXPECT_TRUE(hasTextAt(rec, 1, at(x0 + 4100, 4298 + 450, "Ｕ", 10)));
    EXPECT_TRUE(hasTextAt(rec, 1, at(x0 + 4150, 7798 + 2900, "     ", 20)));
    EXPECT_TRUE(hasTextAt(rec, 1, at(x0 + 4100, 7798 + 1750, "1,234,567", 20)));
    // Values that are not set leave blanks of the same width, so the units stay where they are on
    // the other tags.
    EXPECT_TRUE(hasTextAt(rec, 1, at(5400 + 1050, 798 + 3230, "     m /  2          本", 10)));
}

TEST_F(NineUpTags, ShortStandardSwitchAndWhichRowsGetATag)
{
    auto rows = lines(4);
    rows[1].teijyaku = vb::Currency::fromDouble(3.5);
    rows[2].kirisun.reset();  // no tag
    rows[3].keijoNo.reset();  // no tag
    run.settings.shortStandardOff = true;
    EXPECT_EQ(print(rows), (std::vector<int64_t>{1, 2}));
    // Both tags are printed, but with the switch on, the one with 3.5 m loses its standard length
    // line and the one with 4.5 m keeps it.
    EXPECT_EQ(rec.textsContaining(" m / ").size(), 1);
    // The shape-tag form's copy: only lines of shape 0, the line on every
    // tag, the memo after the title.
    rec.clearOps();
    profile.form = TagForm::ShapeTag;
    profile.memo = "3F";
    // This form takes only lines of shape 0, so the first two are changed to be printed at all.
    // The switch is still on, yet both tags now carry the line.
    rows[0].keijoNo = 0;
    rows[1].keijoNo = 0;
    EXPECT_EQ(print(rows), (std::vector<int64_t>{1, 2}));
    EXPECT_EQ(rec.textsContaining(" m / ").size(), 2);
    EXPECT_TRUE(hasTextAt(rec, 1, at(6000, 80, "鉄 筋 加 工 票   ", 15, true)));
    // The memo is a text of its own, smaller and not bold, beside the title, which ends in blanks.
    EXPECT_EQ(rec.findTexts("(3F)").size(), 1);
    EXPECT_FALSE(rec.findTexts("(3F)")[0].font.bold);
    EXPECT_DOUBLE_EQ(rec.findTexts("(3F)")[0].font.size, 10);
}

TEST_F(NineUpTags, ReadLinePictureAndProgressCountsTags)
{
    // The file name is the project database's name without its extension, followed by what stands
    // in yobi6 after its first 18 characters, as set below.
    const QString file = env.native("\\QMV\\DATA\\GENBA001scan0000000001A.bmp");
    QDir().mkpath(QFileInfo(file).path());
    QImage img(40, 20, QImage::Format_RGB32);
    img.fill(Qt::black);
    ASSERT_TRUE(img.save(file));
    auto rows = lines(3);
    rows[0].keijoNo = 0;
    rows[0].yobi6 = "123456789012345678scan0000000001A";
    rows[1].keijoNo = 0;
    rows[1].yobi6 = "short";  // no picture, the tag all the same
    std::vector<int32_t> seen;
    EXPECT_EQ(print(rows, [&](int32_t n) { seen.push_back(n); }).size(), 3u);
    // Progress is reported after each tag with the running count, not once for each sheet.
    EXPECT_EQ(seen, (std::vector<int32_t>{1, 2, 3}));
    const auto pictures = rec.ofKind(PrintOp::Picture);
    ASSERT_EQ(pictures.size(), 1);
    EXPECT_DOUBLE_EQ(pictures[0].x1, 110);
    EXPECT_DOUBLE_EQ(pictures[0].y1, 798 + 800);
    // The image of 40 × 20 pixels is stretched to fill the box of 3800 × 1800; its proportions are
    // not kept.
    EXPECT_DOUBLE_EQ(pictures[0].x2 - pictures[0].x1, 3800);
    EXPECT_DOUBLE_EQ(pictures[0].y2 - pictures[0].y1, 1800);
}

TEST_F(NineUpTags, DispatchedThroughTheTagPrintAndMarkedAfterACleanRun)
{
    s.dbGenba = test::makeDb("\\QMV\\DATA\\GENBA001.MDB", schema::genbaTables());
    for (int i = 1; i <= 3; ++i)
        test::insertRow(*s.dbGenba, "加工テーブル", {{"行No", i}});
    const TagSheetPrinter printer = tagSheetPrinter(TagLayoutId::EfuA4YF);
    ASSERT_TRUE(printer);
    failAt = 40;  // inside the first sheet's frames
    // The same hold serves both runs, the one that fails and the one that succeeds.
    const auto hold = shared::holdCurrentList(s, shared::StampingStep::TagPrint);
    EXPECT_THROW(runTagPrint(
                     *hold, s, [&] { shared::Set_EfuSheetPrinter(s, "EPSON VP-4200", 2, 2); }, printer, run, lines(3),
                     {}, QDateTime::currentDateTime()),
                 PrintError);
    // The printer chosen for the job has to be put back even when the job ends in an exception.
    EXPECT_EQ(Printers::current(), "Canon LBP");
    // Rows are marked only after the whole job has gone through, so the failed run leaves none
    // marked and the tags can be printed again.
    EXPECT_EQ(s.dbGenba->scalar("SELECT COUNT(*) FROM 加工テーブル WHERE エフ印刷指示F IS NOT NULL").toInt(), 0);
    failAt = 0;
    EXPECT_EQ(runTagPrint(
                  *hold, s, [&] { shared::Set_EfuSheetPrinter(s, "EPSON VP-4200", 2, 2); }, printer, run, lines(3), {},
                  QDateTime(QDate(2024, 5, 1), QTime(9, 5, 7))),
              3);
    // The second run, with the failure switched off, marks all three rows.
    EXPECT_EQ(s.dbGenba->scalar("SELECT COUNT(*) FROM 加工テーブル WHERE エフ印刷指示F = '済'").toInt(), 3);
}

TEST_F(NineUpTags, PdfReadBack)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("nineup.pdf");
    // From here the pages go into a PDF file and no longer to the recorder, so the checks work on
    // the text read back from it.
    Printers::setBackendFactory([&](const QString&) { return makePdfBackend(file); });
    print(lines(10));
    const QString text = test::pdfText(file);
    // Without the tool there is no text to compare, so the test is skipped and does not fail.
    if (text.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    EXPECT_EQ(test::pdfPages(text), 2);
    const QString packed = test::packedText(text);
    EXPECT_TRUE(packed.contains("鉄筋加工票"));
    EXPECT_TRUE(packed.contains("PAGE:2"));
    EXPECT_TRUE(packed.contains("No10"));
    EXPECT_TRUE(packed.contains("12,500"));
    // Packing takes out the blanks, so the 2 and the 1,234 that follow each other on the tag run
    // together here.
    EXPECT_TRUE(packed.contains("4.5m/21,234本"));
}

} // namespace
