/*
 * Draws shapes written as text rows, a command word followed by parameters separated by commas,
 * and checks what reaches the page. Most tests pass the same rows through drawScreenShape with
 * different profiles and read the recorded lines, circles and texts back, since the profile
 * decides on widths, colours, text sizes and which commands count. The tests with a database cover
 * how readScreenShapeRows finds and orders the rows. The last ones render real images and look at
 * pixels.
 */
#include "shared/shape/ScreenShapeRenderer.h"

#include "../SharedFixture.h"
#include "platform/print/PrintContext.h"
#include "shared/schema/Schema.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace qmv;
using namespace qmv::shared::shape;

namespace {

// A recording page of 8000 × 4000 twips: a shape unit is a twip, with the
// vertical axis turned over (shape y = 4000 − page y).
struct Drawing {
    // The context owns the backend, so the tests reach the recording through p.backend() and keep
    // no pointer of their own.
    PrintContext p{std::make_unique<RecordingBackend>(8000, 4000)};
    ScreenShapeOutcome outcome;
    // The drawing is finished when the constructor returns, so a test can read the operations at
    // once. Dimensions that are not given are zero, and a zero dimension prints no value.
    Drawing(const ScreenShapeProfile& prof, const QStringList& rows, const std::array<int32_t, 10>& dims = {})
    {
        outcome = drawScreenShape(p, prof, rows, dims);
    }
    // The cast holds because p is always built with a RecordingBackend above.
    const RecordingBackend& rec() { return static_cast<RecordingBackend&>(p.backend()); }
    QList<PrintOp> of(PrintOp::Kind k) { return rec().ofKind(k); }
};

constexpr double kCatRow = 640;    // catalogue row height (twips)
constexpr double kEntryRow = 1000; // entry grid row height (twips)
const QRgb kBlue = qRgb(0, 0, 255);

struct Named {
    const char* name;
    ScreenShapeProfile profile;
};
// The tag preview and the detail preview are not in this list; each has a test of its own below.
std::vector<Named> allProfiles()
{
    return {{"preview", previewProfile(false, true, kCatRow)},
            {"preview after focus", previewProfile(true, true, kCatRow)},
            {"cell", cellProfile(false, kCatRow)},
            {"picker", pickerCellProfile(kCatRow)},
            {"values", valuesProfile(kEntryRow)},
            {"line picture", linePictureProfile(kEntryRow)},
            {"print preview", printPreviewProfile(kEntryRow)}};
}

TEST(ScreenShape, DiagonalRunsFromBottomLeftToTopRight)
{
    for (const auto& [name, prof] : allProfiles()) {
        // Shape y 0 is page y 4000 and shape y 4000 is page y 0, so the line starts at the bottom.
        // The colour 255 is needed for the print preview, which passes over a line without one.
        Drawing d(prof, {" LINE  0,0,8000,4000,255,"});
        const auto lines = d.of(PrintOp::Line);
        ASSERT_EQ(lines.size(), 1) << name;
        EXPECT_DOUBLE_EQ(lines[0].x1, 0) << name;
        EXPECT_DOUBLE_EQ(lines[0].y1, 4000) << name;
        EXPECT_DOUBLE_EQ(lines[0].x2, 8000) << name;
        EXPECT_DOUBLE_EQ(lines[0].y2, 0) << name;
        EXPECT_EQ(lines[0].drawWidth, 3) << name;  // rows start at width 3
    }
}

TEST(ScreenShape, ProfilesDifferInWidthColourAndCircles)
{
    // Both COLR 255, which is red, and the line's own colour 0 are there to be ignored: these
    // profiles draw lines and circles in blue.
    const QStringList rows = {" COLR  255", " DWID  5", " LINE  0,0,100,100,0,", " CIRC  4000,2000,500,0,0,6.28"};
    struct Case {
        ScreenShapeProfile prof;
        int width;
        QRgb lineColour;
        // With the row heights used here, 2 × 640 / 1280 and 2 × 1000 / 2000 both give 1.0, while
        // the line picture's 1.8 × 1000 / 2000 gives 0.9, a flattened circle.
        double aspect;
    } cases[] = {
        {previewProfile(false, true, kCatRow), 5, kBlue, 2 * kCatRow / 1280},
        {previewProfile(true, true, kCatRow), 5, kBlue, 1.0},
        {cellProfile(false, kCatRow), 1, kBlue, 2 * kCatRow / 1280},
        {pickerCellProfile(kCatRow), 5, kBlue, 2 * kCatRow / 1280},
        {valuesProfile(kEntryRow), 2, kBlue, 2 * kEntryRow / 2000},
        {linePictureProfile(kEntryRow), 2, kBlue, 1.8 * kEntryRow / 2000},
    };
    for (const Case& c : cases) {
        Drawing d(c.prof, rows);
        // value(0) returns a default operation when nothing was recorded, where [0] would read
        // past the end of the list.
        const auto line = d.of(PrintOp::Line).value(0);
        const auto circle = d.of(PrintOp::Circle).value(0);
        EXPECT_EQ(line.drawWidth, c.width);
        EXPECT_EQ(line.color, c.lineColour);
        EXPECT_EQ(circle.color, c.lineColour);
        EXPECT_DOUBLE_EQ(circle.aspect, c.aspect);
        EXPECT_DOUBLE_EQ(circle.radius, 500);
    }
}

TEST(ScreenShape, PrintPreviewDrawsInTheRowsOwnColours)
{
    // Lines take their row's colour, arcs the pen that COLR set, the pen ends
    // two wide after DWID, and CHAR keeps the size in force.
    const QStringList rows = {" COLR  255",
                              " DWID  5",
                              " LINE  0,0,100,100,65280,",
                              " CIRC  4000,2000,500,0,0,6.28",
                              " FNTS  9",
                              " CHAR  100,200,AB",
                              " LINE  0,0,100,100,,"};
    Drawing d(printPreviewProfile(kEntryRow), rows);
    const auto lines = d.of(PrintOp::Line);
    ASSERT_EQ(lines.size(), 1);  // the line without a colour is passed over
    // Colours in the rows have red in the lowest byte: 65280 is 255 × 256, so green, and the 255
    // of COLR is red.
    EXPECT_EQ(lines[0].color, qRgb(0, 255, 0));
    EXPECT_EQ(lines[0].drawWidth, 2);
    const auto circle = d.of(PrintOp::Circle).value(0);
    EXPECT_EQ(circle.color, qRgb(255, 0, 0));
    EXPECT_DOUBLE_EQ(circle.aspect, 2 * kEntryRow / 2000);
    EXPECT_DOUBLE_EQ(d.rec().findText("AB")->font.size, 9);
    EXPECT_EQ(d.outcome.passedOver, 1);
}

TEST(ScreenShape, TagPreviewDrawsItsCirclesBlackWhateverThePen)
{
    const QStringList rows = {" COLR  255", " LINE  0,0,100,100,65280,", " CIRC  4000,2000,500,0,0,6.28"};
    Drawing d(tagPreviewProfile(kEntryRow), rows);
    EXPECT_EQ(d.of(PrintOp::Line).value(0).color, qRgb(0, 255, 0));
    const auto circle = d.of(PrintOp::Circle).value(0);
    EXPECT_EQ(circle.color, qRgb(0, 0, 0));
    // 1.8 × 1000 / 2000 = 0.9, the same flattening as in the line picture, where the print preview
    // has 1.0.
    EXPECT_DOUBLE_EQ(circle.aspect, 1.8 * kEntryRow / 2000);
}

TEST(ScreenShape, DetailPreviewIsThePrintPreviewWithoutLineStyles)
{
    // A dotted style before the line: the print form's preview draws it
    // dotted, the detail form's solid and otherwise the same.
    const QStringList rows = {" STYL  2", " COLR  255", " LINE  0,0,100,100,65280,", " CIRC  4000,2000,500,0,0,6.28"};
    Drawing print(printPreviewProfile(kEntryRow), rows);
    Drawing detail(detailPreviewProfile(kEntryRow), rows);
    // Both counts are asserted first because the lines below index into these lists.
    ASSERT_EQ(print.of(PrintOp::Line).size(), 1);
    ASSERT_EQ(detail.of(PrintOp::Line).size(), 1);
    EXPECT_EQ(print.of(PrintOp::Line)[0].drawStyle, 2);
    EXPECT_EQ(detail.of(PrintOp::Line)[0].drawStyle, 0);
    EXPECT_EQ(detail.of(PrintOp::Line)[0].color, print.of(PrintOp::Line)[0].color);
    EXPECT_EQ(detail.of(PrintOp::Circle)[0].color, qRgb(255, 0, 0));
    EXPECT_DOUBLE_EQ(detail.of(PrintOp::Circle)[0].aspect, print.of(PrintOp::Circle)[0].aspect);
    // The STYL row has no effect in the detail form, but it is not counted as passed over.
    EXPECT_EQ(detail.outcome.passedOver, 0);
}

TEST(ScreenShape, ColourOfTextFollowsCOLROnlyWithValues)
{
    const QStringList rows = {" COLR  255", " CHAR  100,200,AB"};
    Drawing values(valuesProfile(kEntryRow), rows);
    // In the drawing with values COLR reaches the text, although the lines of that profile stay
    // blue.
    EXPECT_EQ(values.rec().findText("AB")->color, qRgb(255, 0, 0));
    Drawing cell(cellProfile(false, kCatRow), rows);
    EXPECT_EQ(cell.rec().findText("AB")->color, kBlue);
    // SIZE leaves the pen black for later text.
    Drawing after(valuesProfile(kEntryRow), {" COLR  255", " SIZE  1,0,0", " CHAR  100,200,AB"}, {5});
    // Dimension 1 is 5 so that SIZE really prints its value; the black it prints in then replaces
    // the red that COLR had set.
    EXPECT_EQ(after.rec().findText("AB")->color, qRgb(0, 0, 0));
}

TEST(ScreenShape, SizeRowsRecordInRowOrderOrPrintValues)
{
    const QStringList rows = {" SIZE  2,1000,2000", " SIZE  1,3000,500"};
    Drawing preview(previewProfile(false, true, kCatRow), rows);
    // Positions come in the order of the rows, not of the dimension numbers, so dimension 2 is
    // first. The preview lowers y by 100, from 2000 to 1900 and from 500 to 400, and leaves x
    // alone; the cell profile keeps both.
    EXPECT_EQ(preview.outcome.positions, (QList<QPoint>{{1000, 1900}, {3000, 400}}));
    Drawing cell(cellProfile(true, kCatRow), rows);
    EXPECT_EQ(cell.outcome.positions, (QList<QPoint>{{1000, 2000}, {3000, 500}}));
    // With the flag off, the cell profile neither records the positions nor prints the values.
    Drawing off(cellProfile(false, kCatRow), rows);
    EXPECT_TRUE(off.outcome.positions.isEmpty());
    EXPECT_TRUE(off.rec().texts().isEmpty());

    Drawing values(valuesProfile(kEntryRow), {" SIZE  1,100,200", " SIZE  2,300,400", " SIZE  0,1,1"}, {1500, 0});
    const auto texts = values.rec().texts();
    ASSERT_EQ(texts.size(), 1);  // 寸法2 = 0 and dimension 0 print nothing
    // The value is printed with a thousands separator, and its y is turned over: shape y 200
    // becomes page y 3800.
    EXPECT_EQ(texts[0].text, "1,500");
    EXPECT_DOUBLE_EQ(texts[0].x1, 100);
    EXPECT_DOUBLE_EQ(texts[0].y1, 4000 - 200);
    EXPECT_EQ(texts[0].font.name, "ＭＳ ゴシック");
    EXPECT_DOUBLE_EQ(texts[0].font.size, 6.5);
    // A profile that prints the values records no positions for them.
    EXPECT_TRUE(values.outcome.positions.isEmpty());
}

TEST(ScreenShape, CharSizeAndPlacePerProfile)
{
    // SIZE comes before CHAR so that a font size is left over for the profile that does not set
    // its own. The quotation marks belong to the text and are printed.
    const QStringList rows = {" SIZE  1,0,0", " CHAR  100,1000,\"R\""};
    struct Case {
        ScreenShapeProfile prof;
        double size;
        // For the preview this is 1000 − 6 × 20 − 100 = 780, so the text lands at page y 3220; the
        // other profiles leave the 1000 as it is.
        double y;  // in the shape space
    } cases[] = {
        {previewProfile(true, true, kCatRow), 20, 1000 - 6 * 20 - 100},
        {cellProfile(false, kCatRow), 6, 1000},
        {valuesProfile(kEntryRow), 5, 1000},
        {linePictureProfile(kEntryRow), 6.5, 1000},  // the size SIZE left
    };
    for (const Case& c : cases) {
        Drawing d(c.prof, rows, {10});
        const auto t = d.rec().findText("\"R\"");
        // Checked before use, since the result of findText is dereferenced below.
        ASSERT_TRUE(t);
        EXPECT_DOUBLE_EQ(t->font.size, c.size);
        EXPECT_DOUBLE_EQ(t->x1, 100);
        EXPECT_DOUBLE_EQ(t->y1, 4000 - c.y);
    }
}

TEST(ScreenShape, ValueCommandsOnlyInTheDrawingWithValues)
{
    const QStringList rows = {" FNTN  \"ＭＳ 明朝\"", " FNTS  12", " CURX  700", " CURY  800", " CHAR  10,20,T"};
    Drawing values(valuesProfile(kEntryRow), rows);
    const auto t = values.rec().findText("T");
    EXPECT_EQ(t->font.name, "ＭＳ 明朝");
    EXPECT_DOUBLE_EQ(t->font.size, 5);  // CHAR sets its own size
    // The same FNTN row has no effect on the preview, which keeps its own font.
    Drawing preview(previewProfile(true, true, kCatRow), {" FNTN  \"ＭＳ 明朝\"", " CHAR  10,20,T"});
    EXPECT_EQ(preview.rec().findText("T")->font.name, "ＭＳ ゴシック");
}

TEST(ScreenShape, ScalWindowAndFontSizeStayPositive)
{
    // SCAL to a window half as wide and half as high: the factors are 2 and −2.
    Drawing d(linePictureProfile(kEntryRow),
              {" SCAL  0,2000,4000,0", " FNTS  3", " LINE  0,0,4000,2000,0,", " CHAR  0,2000,X"});
    // The window has x from 0 to 4000 and y from 2000 at the top to 0. The end point (4000, 2000)
    // becomes (8000, 0), and the start at y 0 becomes (0 − 2000) × −2 = 4000.
    const auto line = d.of(PrintOp::Line).value(0);
    EXPECT_DOUBLE_EQ(line.x2, 8000);
    EXPECT_DOUBLE_EQ(line.y2, 0);
    EXPECT_DOUBLE_EQ(line.y1, 4000);
    // The 3 points are scaled with the window to 3 × 2 = 6. The minus sign of the vertical factor
    // must not reach the font size.
    EXPECT_DOUBLE_EQ(d.rec().findText("X")->font.size, 6);
}

TEST(ScreenShape, RowsThatCannotBeDrawnArePassedOver)
{
    const QStringList rows = {
        " LIN",                              // too short
        " CIRC  100,100,50,0,0",             // five parameters
        " LINE  0,0,100,100,0,B",            // B without quotes: nothing, not a failure
        " LINE  x,0,100,100,0,",             // not a number
        " SCAL  0,0,0,100",                  // no extent
        " SIZE  12,0,0",                     // no such dimension
        " LINE  " + QString("1,").repeated(20) + "1",  // 21 parameters
        " LINE  0,0,10,10,0,\"B\"",
    };
    Drawing d(valuesProfile(kEntryRow), rows);
    // Of the eight rows six are counted. The unquoted B draws nothing and is not counted, and the
    // last row gives the one box, which also shows that drawing goes on after rows that failed.
    EXPECT_EQ(d.outcome.passedOver, 6);
    EXPECT_EQ(d.of(PrintOp::Box).size(), 1);
    EXPECT_TRUE(d.of(PrintOp::Circle).isEmpty());

    QStringList twelve;
    for (int i = 0; i < 12; ++i)
        twelve << QStringLiteral(" SIZE  1,%1,0").arg(i);
    Drawing many(previewProfile(true, true, kCatRow), twelve);
    // The list of positions holds eleven entries at most; the twelfth SIZE row is passed over and
    // counted, and nothing is overwritten.
    EXPECT_EQ(many.outcome.positions.size(), 11);
    EXPECT_EQ(many.outcome.passedOver, 1);
}

class ScreenShapeRowsTest : public test::SharedTest {
protected:
    void SetUp() override { s.dbTorvel = test::makeDb(schema::kTorvel, schema::torvelTables()); }
    // Without a formula an empty QVariant is bound, which stores NULL in 計算式.
    void add(Database& db, int code, int inner, const QString& line, const QVariant& formula = {})
    {
        test::insertRow(db, "形状テーブル",
                        {{"形状コード", code}, {"内部コード", inner}, {"形状データ", line}, {"計算式", formula}});
    }
};

TEST_F(ScreenShapeRowsTest, RowsInInnerOrderWithTheFirstRowsFormula)
{
    // Inner code 2 is inserted before 1, so reading in order of insertion would give the wrong
    // order and the formula X.
    add(*s.dbTorvel, 3, 2, " LINE  1,1,2,2,0,", "X");
    add(*s.dbTorvel, 3, 1, " LINE  0,0,1,1,0,", "A+B");
    const ScreenShapeRows r = readScreenShapeRows(s, 3);
    EXPECT_EQ(r.rows, (QStringList{" LINE  0,0,1,1,0,", " LINE  1,1,2,2,0,"}));
    EXPECT_EQ(r.formula, "A+B");
    // A shape code without rows is no error; found() tells the caller that there is nothing to
    // draw.
    EXPECT_FALSE(readScreenShapeRows(s, 4).found());
}

TEST_F(ScreenShapeRowsTest, ProjectWithoutShapeTableFallsBackOnTheMaster)
{
    add(*s.dbTorvel, 3, 1, " LINE  0,0,1,1,0,");
    s.dbGenba = test::makeDb(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"), {});
    s.HiroikhnVer = 4;
    // The project database was made without any tables, so the shape can only come from the row in
    // dbTorvel.
    EXPECT_TRUE(readScreenShapeRows(s, 3).found());
    // pellun reads the master even when the project has its own shapes.
    s.dbGenba = test::makeDb(QStringLiteral("\\QMV\\DATA\\GENBA002.MDB"), schema::torvelTables());
    // This project has the shape table, but it is empty. The presence of the table decides where
    // to read, so the master's shape 3 is not used in its place.
    EXPECT_FALSE(readScreenShapeRows(s, 3).found());
    EXPECT_TRUE(readScreenShapeRows(s, 3, true).found());
}

TEST(ScreenShapeImage, LinePictureDrawsBlueLinesArcsAndBlackValues)
{
    const QStringList rows = {" DWID  5",
                              " LINE  500,2000,7500,2000,0,",
                              " CIRC  4000,2000,1500,0,0,3.14159",
                              " SIZE  1,3500,3900",
                              " CHAR  300,3900,\"R\""};
    // 8000 × 4000 units on 320 × 160 pixels are 25 units to a pixel. The line from x 500 to 7500
    // runs from pixel 20 to pixel 300, which is why pixel 10 below is still white.
    const QImage img = renderScreenShape(linePictureProfile(kEntryRow), rows, QSize(320, 160), {1500});
    // The image is written to a file only when the variable names a folder, for looking at it by
    // eye; no check depends on it.
    if (const QByteArray dir = qgetenv("QMV_SHAPE_PNG_DIR"); !dir.isEmpty())
        img.save(QDir(QString::fromLocal8Bit(dir)).filePath("line_picture.png"));
    // The horizontal line across the middle is blue and 2 pixels wide.
    EXPECT_EQ(img.pixel(160, 80) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(img.pixel(10, 80) & 0xFFFFFF, 0xFFFFFFu);
    // The top of the arc, above the centre.
    bool arc = false;
    // Stops at row 78 to keep clear of the horizontal line around row 80. The arc is 1500 × 0.9 =
    // 1350 units high, 54 pixels, so its top lies near row 26.
    for (int y = 0; y < 78; ++y)
        arc = arc || (img.pixel(160, y) & 0xFFFFFF) == 0x0000FFu;
    EXPECT_TRUE(arc);
    // Black text of the value near the top middle.
    bool black = false;
    for (int y = 0; y < 30; ++y)
        for (int x = 140; x < 220; ++x)
            black = black || qGray(img.pixel(x, y)) < 80;
    EXPECT_TRUE(black);
}

} // namespace

namespace {

// Rows of a pixel image that hold a pixel matching `pred`, as [first, last].
template <typename Pred>
std::pair<int, int> extentY(const QImage& img, int x0, int x1, Pred pred)
{
    // Both stay -1 when no pixel matches, and callers must check for that before they work with
    // the result.
    int first = -1, last = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = x0; x < x1; ++x)
            if (pred(img.pixel(x, y))) {
                // Rows are visited from top to bottom, so the first match is kept once and the
                // last is moved on with each matching row.
                if (first < 0)
                    first = y;
                last = y;
                // One matching pixel is enough for a row; this leaves only the loop over x.
                break;
            }
    return {first, last};
}

TEST(ScreenShapeImage, LinePictureDiffersFromTheDrawingWithValuesWhereItMust)
{
    const QStringList rows = {" CIRC  4000,2000,1500,0,0,6.283", " SIZE  1,100,3900", " CHAR  100,1500,WWWWWW"};
    // 20 units to a pixel here, so the circle's centre is at (200, 100). The columns 195 to 204
    // used below cut through its top and its bottom.
    const QSize size(400, 200);
    const QImage line = renderScreenShape(linePictureProfile(1000), rows, size, {1500});
    const QImage values = renderScreenShape(valuesProfile(1000), rows, size, {1500});
    const QImage preview = renderScreenShape(previewProfile(true, true, 640), rows, size);
    const QImage cell = renderScreenShape(cellProfile(false, 640), rows, size);
    if (const QByteArray dir = qgetenv("QMV_SHAPE_PNG_DIR"); !dir.isEmpty()) {
        line.save(QDir(QString::fromLocal8Bit(dir)).filePath("cmp_line.png"));
        values.save(QDir(QString::fromLocal8Bit(dir)).filePath("cmp_values.png"));
        preview.save(QDir(QString::fromLocal8Bit(dir)).filePath("cmp_preview.png"));
        cell.save(QDir(QString::fromLocal8Bit(dir)).filePath("cmp_cell.png"));
    }
    auto blue = [](QRgb p) { return qBlue(p) > 200 && qRed(p) < 80; };
    auto black = [](QRgb p) { return qGray(p) < 80; };
    // The circle: 0.9 times as high in the line picture.
    const auto [lt, lb] = extentY(line, 195, 205, blue);
    const auto [vt, vb] = extentY(values, 195, 205, blue);
    // A -1 would mean that no blue was found, and the ratio below would then say nothing.
    ASSERT_GE(lt, 0);
    ASSERT_GE(vt, 0);
    // The radius of 1500 units is 75 pixels, so the circle is about 150 rows high with values and
    // 135 in the line picture. The tolerance leaves room for the pen width and rounding.
    EXPECT_NEAR(double(lb - lt) / double(vb - vt), 0.9, 0.05);
    // CHAR after SIZE: 6.5 points in the line picture, 5 with values.
    const auto [lct, lcb] = extentY(line, 0, 60, black);
    const auto [vct, vcb] = extentY(values, 0, 60, black);
    (void)lct, (void)vct;
    // The value of SIZE is near the top in the same columns, but CHAR stands much lower, at 2500 /
    // 20 = row 125, so it sets the last black row. The larger font reaches further down.
    EXPECT_GT(lcb, vcb);
}

} // namespace
