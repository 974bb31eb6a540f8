// The printer context on the recording backend: positions in twips, the
// Print rules, pages, scale and state.

#include "platform/print/PrintContext.h"

#include <gtest/gtest.h>

#include <numbers>

using namespace qmv;

namespace {

// A context over a recording backend that the test keeps reading.
struct Recorded {
    // Non-owning view of the backend that ctx holds, so it is good only while ctx lives. Members
    // are initialised in the order they are declared: rec must stay above ctx, because b.get() has
    // to run before std::move empties b.
    RecordingBackend* rec;
    PrintContext ctx;
    Recorded() : Recorded(std::make_unique<RecordingBackend>()) {}
    explicit Recorded(std::unique_ptr<RecordingBackend> b) : rec(b.get()), ctx(std::move(b)) {}
};

// Default recording page: A4 portrait less 360 twips all round.
constexpr double kPageW = 11906 - 720, kPageH = 16838 - 720;

} // namespace

// The position counts for Print alone here; the lines, boxes and the arc carry their own
// coordinates. The ops are then checked in the order of the calls, by index, so a call added in
// the middle shifts all the checks below it.
TEST(PrintContext, RecordsTextLinesBoxAndArcAtExactTwips)
{
    Recorded r;
    PrintContext& p = r.ctx;
    p.setFontName(QStringLiteral("ＭＳ ゴシック"));
    p.setFontSize(12);
    p.setFontBold(true);
    p.CurrentX = 1000;
    p.CurrentY = 2000;
    p.Print(QStringLiteral("材料 12"));
    // Set after Print and before the first Line: an op carries the width in force when it is
    // drawn, and ops[1] is checked for it.
    p.DrawWidth = 3;
    p.Line(100, 200, 5000, 200);
    p.Line(100, 300, 2000, 900, -1, BoxKind::Box);
    p.Line(2100, 300, 2500, 900, vbColor(0x0000FF), BoxKind::Filled);
    // Angles are in radians, so 0 to pi/2 is a quarter of the ellipse. The aspect below 1 shortens
    // the height and leaves the width at the full radius.
    p.Circle(3000, 4000, 500, -1, 0, std::numbers::pi / 2, 1 / 1.5);
    p.EndDoc();

    const QList<PrintOp>& ops = r.rec->ops();
    // One op for each of the five drawing calls plus EndDoc; the start of the document leaves no
    // op. The check has to stop the test, since the indexes below rely on it.
    ASSERT_EQ(ops.size(), 6);
    const PrintOp& t = ops[0];
    EXPECT_EQ(t.kind, PrintOp::Text);
    EXPECT_EQ(t.text, QStringLiteral("材料 12"));
    EXPECT_EQ(t.x1, 1000);
    EXPECT_EQ(t.y1, 2000);
    // A half-width cell is 12 × 20 / 2 = 120 twips, so the text runs from 1000 to 1840.
    EXPECT_EQ(t.x2, 1000 + 7 * 120);  // two full-width (2 units) and three half-width at 12 pt
    EXPECT_EQ(t.y2, 2000 + 300);      // 12 × 20 × 1.25
    EXPECT_EQ(t.font.name, QStringLiteral("ＭＳ ゴシック"));
    EXPECT_TRUE(t.font.bold);

    const PrintOp& l = ops[1];
    EXPECT_EQ(l.kind, PrintOp::Line);
    EXPECT_EQ(l.x1, 100);
    EXPECT_EQ(l.y1, 200);
    EXPECT_EQ(l.x2, 5000);
    EXPECT_EQ(l.y2, 200);
    EXPECT_EQ(l.drawWidth, 3);
    EXPECT_EQ(l.color, qRgb(0, 0, 0));

    EXPECT_EQ(ops[2].kind, PrintOp::Box);
    EXPECT_EQ(ops[2].x2, 2000);
    EXPECT_EQ(ops[2].y2, 900);
    EXPECT_EQ(ops[3].kind, PrintOp::FilledBox);
    // vbColor takes red from the lowest byte, the reverse of qRgb's order, so 0x0000FF comes out
    // red and not blue.
    EXPECT_EQ(ops[3].color, qRgb(255, 0, 0));

    const PrintOp& c = ops[4];
    EXPECT_EQ(c.kind, PrintOp::Circle);
    EXPECT_EQ(c.x1, 3000);
    EXPECT_EQ(c.y1, 4000);
    EXPECT_EQ(c.radius, 500);
    EXPECT_EQ(c.startAngle, 0);
    EXPECT_DOUBLE_EQ(c.endAngle, std::numbers::pi / 2);
    // The op keeps the radius and the aspect as given; ellipseRadii turns them into half-axes,
    // here 500 wide and about 333.3 high.
    EXPECT_DOUBLE_EQ(ellipseRadii(c).width(), 500);
    EXPECT_DOUBLE_EQ(ellipseRadii(c).height(), 500 / 1.5);

    EXPECT_EQ(ops[5].kind, PrintOp::EndDoc);
    EXPECT_EQ(r.rec->pages(), 1);
    EXPECT_TRUE(r.rec->ended());
    EXPECT_EQ(r.rec->beginPaper(), Paper::A4);
    EXPECT_EQ(r.rec->beginOrientation(), Orientation::Portrait);
}

TEST(PrintContext, LineAndCircleLeaveThePosition)
{
    Recorded r;
    r.ctx.Line(10, 20, 300, 400, -1, BoxKind::Box);
    EXPECT_EQ(r.ctx.CurrentX, 300);
    EXPECT_EQ(r.ctx.CurrentY, 400);
    // The position ends at the centre, with nothing of the radius added, whereas a box leaves it
    // at its second corner.
    r.ctx.Circle(1000, 2000, 100);
    EXPECT_EQ(r.ctx.CurrentX, 1000);
    EXPECT_EQ(r.ctx.CurrentY, 2000);
}

TEST(PrintContext, CircleRadiusAppliesToTheLargerAxis)
{
    struct Case {
        // The aspect is height over width, and the radius goes to the longer half-axis: at 2.0 the
        // height keeps 1000 and the width becomes 1000 / 2 = 500, at 0.5 the height is the one
        // that is halved.
        double aspect, rx, ry;
    } cases[] = {{1.0, 1000, 1000}, {0.5, 1000, 500}, {2.0, 500, 1000}, {1 / 1.5, 1000, 1000 / 1.5}};
    for (const Case& c : cases) {
        Recorded r;
        // NAN fills the places of the two angles so that the aspect can follow. NAN is unequal
        // even to itself, so only an isnan test can recognise it.
        r.ctx.Circle(0, 0, 1000, -1, NAN, NAN, c.aspect);
        const QSizeF radii = ellipseRadii(r.rec->ops().first());
        EXPECT_DOUBLE_EQ(radii.width(), c.rx) << c.aspect;
        EXPECT_DOUBLE_EQ(radii.height(), c.ry) << c.aspect;
    }
}

// A line end puts x at the left edge, not back at the x where the text began, and moves y down one
// line. An embedded break does the same between the parts of a text, whether or not the last part
// ends its line.
TEST(PrintContext, PrintPositionRules)
{
    // Size 10: half-width 100 twips, full-width 200, line 250.
    struct Case {
        // Each case starts at (500, 700). "AB" kept on its line ends at 500 + 2 × 100 = 700, the
        // two full-width characters at 500 + 2 × 200 = 900. In "A\nBC" the second part starts at
        // (0, 950), so x ends at 200 and not at 700.
        const char* name;
        QString text;
        bool endLine;
        double x, y;               // position after
        QStringList texts;         // recorded items
        // Runs parallel to texts, one corner for each recorded item; both are empty where the text
        // is empty, since such a Print moves the position at most and records nothing.
        QList<QPointF> at;         // their top-left corners
    } cases[] = {
        {"ends the line", QStringLiteral("AB"), true, 0, 950, {QStringLiteral("AB")}, {{500, 700}}},
        {"keeps the line", QStringLiteral("AB"), false, 700, 700, {QStringLiteral("AB")}, {{500, 700}}},
        {"full width", QStringLiteral("鉄筋"), false, 900, 700, {QStringLiteral("鉄筋")}, {{500, 700}}},
        {"empty moves a line", QString(), true, 0, 950, {}, {}},
        {"empty without line end", QString(), false, 500, 700, {}, {}},
        {"embedded break", QStringLiteral("A\r\nBC"), true, 0, 1200, {QStringLiteral("A"), QStringLiteral("BC")},
         {{500, 700}, {0, 950}}},
        {"embedded break kept", QStringLiteral("A\nBC"), false, 200, 950, {QStringLiteral("A"), QStringLiteral("BC")},
         {{500, 700}, {0, 950}}},
    };
    for (const Case& c : cases) {
        // A new context for each case, so that neither the position nor the recorded items of the
        // case before are counted.
        Recorded r;
        r.ctx.setFontSize(10);
        r.ctx.CurrentX = 500;
        r.ctx.CurrentY = 700;
        r.ctx.Print(c.text, c.endLine);
        EXPECT_EQ(r.ctx.CurrentX, c.x) << c.name;
        EXPECT_EQ(r.ctx.CurrentY, c.y) << c.name;
        const QList<PrintOp> texts = r.rec->texts();
        // Stops before the loop, which uses the index of the recorded items on both lists of the
        // case.
        ASSERT_EQ(texts.size(), c.texts.size()) << c.name;
        for (int i = 0; i < texts.size(); ++i) {
            EXPECT_EQ(texts[i].text, c.texts[i]) << c.name;
            EXPECT_EQ(QPointF(texts[i].x1, texts[i].y1), c.at[i]) << c.name;
        }
    }
}

TEST(PrintContext, ItemsAreJoinedWithoutSeparator)
{
    Recorded r;
    r.ctx.setFontSize(10);
    // The list becomes one text item, not three. Its width is four half-width cells and one
    // full-width cell, 4 × 100 + 200 = 600.
    r.ctx.Print({QStringLiteral("12"), QStringLiteral("ab"), QStringLiteral("鉄")}, false);
    ASSERT_TRUE(r.rec->findText(QStringLiteral("12ab鉄")));
    EXPECT_EQ(r.ctx.CurrentX, 600);
    EXPECT_EQ(r.ctx.CurrentY, 0);
}

TEST(PrintContext, TextMeasuresInCurrentUnits)
{
    Recorded r;
    r.ctx.setFontSize(10);
    EXPECT_EQ(r.ctx.TextHeight(), 250);
    // CR LF counts as one break, so this is three lines of 250 and not five.
    EXPECT_EQ(r.ctx.TextHeight(QStringLiteral("A\r\nB\r\nC")), 750);
    EXPECT_EQ(r.ctx.TextWidth(QStringLiteral("ab\nabcd")), 400);  // the widest line
    // The voiced sound mark is a character with a cell of its own: four cells of 100.
    EXPECT_EQ(r.ctx.TextWidth(QStringLiteral("ｶﾌﾟﾗ")), 400);     // half-width katakana
    r.ctx.setFontSize(13);
    EXPECT_EQ(r.ctx.TextHeight(), 325);
    r.ctx.setFontSize(8.5);
    // The size keeps its fraction; only the height is rounded to whole twips, 8.5 × 20 × 1.25 =
    // 212.5 to 213.
    EXPECT_EQ(r.ctx.FontSize(), 8.5);
    EXPECT_EQ(r.ctx.TextHeight(), 213);  // 212.5 rounded
    // A measure does not start a document.
    EXPECT_EQ(r.rec->pages(), 0);
    EXPECT_TRUE(r.rec->ops().isEmpty());
}

TEST(PrintContext, NewPageBeforeEndDocAddsNoSheet)
{
    Recorded r;
    r.ctx.CurrentX = 300;
    r.ctx.Print(QStringLiteral("p1"));
    r.ctx.NewPage();
    // The page number goes up at the call itself, before anything is printed on the new page.
    EXPECT_EQ(r.ctx.Page(), 2);
    EXPECT_EQ(r.ctx.CurrentX, 0);
    // Print had ended its line and left y one line down, so the 0 here comes from NewPage.
    EXPECT_EQ(r.ctx.CurrentY, 0);
    r.ctx.Print(QStringLiteral("p2"));
    r.ctx.NewPage();
    r.ctx.EndDoc();

    EXPECT_EQ(r.rec->pages(), 2);
    // Two calls but one recorded break: the last one has no output after it, and EndDoc closes the
    // document without passing it on. A report may thus end each page with NewPage and get no
    // empty last sheet.
    EXPECT_EQ(r.rec->ofKind(PrintOp::NewPage).size(), 1);
    EXPECT_EQ(r.rec->ops().last().kind, PrintOp::EndDoc);
    const auto p2 = r.rec->findText(QStringLiteral("p2"));
    ASSERT_TRUE(p2);
    EXPECT_EQ(p2->page, 2);
    EXPECT_EQ(p2->x1, 0);
    EXPECT_EQ(p2->y1, 0);
    // EndDoc puts the count back to 1, ready for the next document.
    EXPECT_EQ(r.ctx.Page(), 1);
    // Ended: the next output begins another document.
    r.ctx.Print(QStringLiteral("next"));
    // The backend counts pages for each document afresh: 1 here, not 3.
    EXPECT_EQ(r.rec->pages(), 1);
    EXPECT_FALSE(r.rec->ended());
}

TEST(PrintContext, TwoNewPagesInARowGiveABlankPage)
{
    Recorded r;
    r.ctx.Print(QStringLiteral("p1"));
    r.ctx.NewPage();
    // The second break has to let the first one through, although nothing was printed between
    // them; otherwise p3 would land on page 2.
    r.ctx.NewPage();
    r.ctx.Print(QStringLiteral("p3"));
    r.ctx.EndDoc();
    EXPECT_EQ(r.rec->pages(), 3);
    EXPECT_EQ(r.rec->findText(QStringLiteral("p3"))->page, 3);
    EXPECT_TRUE(r.rec->onPage(2).isEmpty());
}

// A document begins with the first output, not with the context, so there is nothing to close or
// abandon yet and the backend hears of neither call.
TEST(PrintContext, EndDocWithoutOutputDoesNothing)
{
    Recorded r;
    r.ctx.EndDoc();
    r.ctx.KillDoc();
    EXPECT_TRUE(r.rec->ops().isEmpty());
    EXPECT_EQ(r.rec->pages(), 0);
}

TEST(PrintContext, KillDocAbandonsTheDocument)
{
    Recorded r;
    r.ctx.Print(QStringLiteral("x"));
    r.ctx.KillDoc();
    EXPECT_EQ(r.rec->ops().last().kind, PrintOp::KillDoc);
    // Abandoned: the next output begins another document.
    ASSERT_TRUE(r.rec->ended());
    r.ctx.Print(QStringLiteral("next"));
    EXPECT_FALSE(r.rec->ended());
}

TEST(PrintContext, PaperAndOrientationSetThePage)
{
    struct Case {
        // Sheet sizes are millimetres × 1440 / 25.4, rounded: 210 mm gives 11906 and 297 mm gives
        // 16838. Landscape swaps the two sides.
        int paper, orientation;
        // Sheet size in twips, for Paper::User; the named papers leave it at 0.
        double userW, userH;
        double sheetW, sheetH;  // twips
    } cases[] = {
        {Paper::A4, Orientation::Portrait, 0, 0, 11906, 16838},
        {Paper::A4, Orientation::Landscape, 0, 0, 16838, 11906},
        {Paper::A3, Orientation::Landscape, 0, 0, 23811, 16838},
        {Paper::A5, Orientation::Portrait, 0, 0, 8391, 11906},
        {Paper::B5, Orientation::Landscape, 0, 0, 14570, 10318},  // JIS B5, 182 × 257 mm
        {Paper::B6, Orientation::Portrait, 0, 0, 7257, 10318},
        {Paper::User, Orientation::Portrait, 12000, 8000, 12000, 8000},
    };
    for (const Case& c : cases) {
        Recorded r;
        r.ctx.PaperSize = c.paper;
        r.ctx.Orientation = c.orientation;
        r.ctx.UserWidth = c.userW;
        r.ctx.UserHeight = c.userH;
        // The scale already follows the set-up before a document begins; 720 is the margin of 360
        // twips on both sides.
        EXPECT_EQ(r.ctx.ScaleWidth(), c.sheetW - 720) << c.paper;
        EXPECT_EQ(r.ctx.ScaleHeight(), c.sheetH - 720) << c.paper;
        // Begins the document, which fixes the page until EndDoc.
        r.ctx.Print(QStringLiteral("x"));
        EXPECT_EQ(r.rec->beginPaper(), c.paper);
        EXPECT_EQ(r.rec->beginOrientation(), c.orientation);
        // Changing the set-up inside a document waits for the next one.
        r.ctx.Orientation = 3 - c.orientation;
        EXPECT_EQ(r.ctx.ScaleWidth(), c.sheetW - 720) << c.paper;
        r.ctx.EndDoc();
        // With the document ended the turned sheet counts: for A4 portrait the width goes from
        // 11906 - 720 = 11186 to 16838 - 720 = 16118. The sides of a user-sized sheet are swapped
        // in the same way.
        EXPECT_EQ(r.ctx.ScaleWidth(), c.sheetH - 720) << c.paper;
    }
}

TEST(PrintContext, UserScaleMapsCornersToThePrintableArea)
{
    Recorded r;
    PrintContext& p = r.ctx;
    p.Scale(0, 0, 100, 50);
    EXPECT_EQ(p.ScaleWidth(), 100);
    EXPECT_EQ(p.ScaleHeight(), 50);
    p.Line(10, 10, 50, 25);
    const PrintOp l = r.rec->ops().last();
    // 10 of 100 units is a tenth of the width, 1118.6 twips; 10 of 50 units is a fifth of the
    // height, 3223.6. The backend gets twips whatever the scale.
    EXPECT_DOUBLE_EQ(l.x1, kPageW * 0.1);
    EXPECT_DOUBLE_EQ(l.y1, kPageH * 0.2);
    EXPECT_DOUBLE_EQ(l.x2, kPageW * 0.5);
    EXPECT_DOUBLE_EQ(l.y2, kPageH * 0.5);
    // The position stays in user units, unlike the recorded coordinates.
    EXPECT_EQ(p.CurrentX, 50);
    EXPECT_EQ(p.CurrentY, 25);
    p.setFontSize(10);
    // Measures are converted as well: 100 twips are about 0.894 units across, and the line of 250
    // twips is about 0.776 units down.
    EXPECT_DOUBLE_EQ(p.TextWidth(QStringLiteral("A")), 100 * 100 / kPageW);
    EXPECT_DOUBLE_EQ(p.TextHeight(), 250 * 50 / kPageH);
    // The radius is in horizontal units.
    p.Circle(50, 25, 10);
    EXPECT_DOUBLE_EQ(r.rec->ops().last().radius, kPageW * 0.1);

    // Offset and upward y: (1000, 500) top-left, (2000, 0) bottom-right.
    p.Scale(1000, 500, 2000, 0);
    EXPECT_EQ(p.ScaleLeft(), 1000);
    // Bottom less top, 0 - 500: the sign is kept and tells that y grows upward.
    EXPECT_EQ(p.ScaleHeight(), -500);
    p.CurrentX = 1500;
    p.CurrentY = 500;
    p.Print(QStringLiteral("A"));
    const PrintOp t = *r.rec->findText(QStringLiteral("A"));
    EXPECT_DOUBLE_EQ(t.x1, kPageW / 2);
    EXPECT_DOUBLE_EQ(t.y1, 0);
    // The line end goes down the page and back to the left edge.
    EXPECT_EQ(p.CurrentX, 1000);
    // In user units y has gone down from 500 to about 492.2. Converting it back brings a rounding
    // error, hence the tolerance.
    EXPECT_NEAR(p.toTwipsY(p.CurrentY), 250, 1e-9);

    // Back to twips: the position stays where it is on the page.
    p.CurrentX = 1500;
    // The position is converted, not kept as a number: 1500 is the middle of 1000 to 2000 and
    // becomes 5593 twips.
    p.ScaleReset();
    EXPECT_DOUBLE_EQ(p.CurrentX, kPageW / 2);
    EXPECT_NEAR(p.CurrentY, 250, 1e-9);
    EXPECT_EQ(p.ScaleWidth(), kPageW);
    EXPECT_EQ(p.ScaleLeft(), 0);
}

TEST(PrintContext, DegenerateScaleIsIgnored)
{
    Recorded r;
    r.ctx.Scale(0, 0, 100, 100);
    // Left and right are equal, and a width of 0 could not be divided by. The whole call is
    // dropped and the scale set before it stays, rather than falling back to twips.
    r.ctx.Scale(5, 0, 5, 100);
    EXPECT_EQ(r.ctx.ScaleWidth(), 100);
}

TEST(PrintContext, SaveAndRestoreTheDrawingState)
{
    Recorded r;
    PrintContext& p = r.ctx;
    p.setFontName(QStringLiteral("ＭＳ ゴシック"));
    p.setFontSize(11);
    p.setFontBold(true);
    p.ForeColor = qRgb(1, 2, 3);
    p.DrawWidth = 4;
    p.DrawStyle = 2;
    p.CurrentX = 123;
    p.CurrentY = 456;
    const PrintContext::State s = p.save();

    p.setFontName(QStringLiteral("ＭＳ 明朝"));
    p.setFontSize(5);
    p.setFontBold(false);
    p.ForeColor = qRgb(9, 9, 9);
    p.DrawWidth = 1;
    p.DrawStyle = 0;
    // The scale belongs to the saved state too. 123 and 456 are twips, and would mean another
    // place on the page if the position came back without its scale.
    p.Scale(0, 0, 10, 10);
    p.CurrentX = 1;
    p.CurrentY = 1;

    p.restore(s);
    EXPECT_EQ(p.font().name, QStringLiteral("ＭＳ ゴシック"));
    EXPECT_EQ(p.FontSize(), 11);
    EXPECT_TRUE(p.font().bold);
    EXPECT_EQ(p.ForeColor, qRgb(1, 2, 3));
    EXPECT_EQ(p.DrawWidth, 4);
    EXPECT_EQ(p.DrawStyle, 2);
    EXPECT_EQ(p.CurrentX, 123);
    EXPECT_EQ(p.CurrentY, 456);
    EXPECT_EQ(p.ScaleWidth(), kPageW);
}

TEST(PrintContext, PaintPictureIsStretchedIntoTheRectangle)
{
    Recorded r;
    // The pixels are left unset; only the rectangle is looked at.
    QImage img(4, 4, QImage::Format_RGB32);
    r.ctx.CurrentX = 77;
    r.ctx.PaintPicture(img, 100, 200, 3000, 1500);
    const PrintOp op = r.rec->ops().last();
    EXPECT_EQ(op.kind, PrintOp::Picture);
    // The last two arguments of PaintPicture are a size, not a corner, so the op ends at (3100,
    // 1700). The square image becomes twice as wide as high.
    EXPECT_EQ(QRectF(QPointF(op.x1, op.y1), QPointF(op.x2, op.y2)), QRectF(100, 200, 3000, 1500));
    // A picture leaves the position alone, unlike Line and Circle.
    EXPECT_EQ(r.ctx.CurrentX, 77);
}
