/*
 * Runs stored shape commands through Print_GroupKeijouImage and checks what reaches the printer.
 * Tests write command rows into the shape table, call the routine with the session, a print
 * context and ten dimensions, and then compare the operations kept by the recording backend and
 * the messages shown. Positions start from an origin held in the session and use fixed factors
 * until a SCAL line replaces them. The recorder is not cleared between calls, so a test that draws
 * twice sees the operations of both pictures.
 */
#include "shared/ShapePicture.h"

#include "SharedFixture.h"
#include "platform/core/DataRoot.h"
#include "platform/core/MessageService.h"
#include "platform/db/Database.h"
#include "platform/print/PrintContext.h"
#include "shared/schema/Schema.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace qmv;
using namespace qmv::shared;

namespace {

const QString kError = QStringLiteral("Error_Print_GroupKeijouImage");
// SIZE counts the dimensions from 1: SIZE 1 prints 1,234 and SIZE 3 prints 300, while the 0 in
// second place is there for the case that prints nothing.
const std::array<int32_t, 10> kDims = {1234, 0, 300, 4, 5, 6, 7, 8, 9, 10};

class Shape : public test::SharedTest {
protected:
    PrintContext p{std::make_unique<RecordingBackend>()};
    // The cast holds because p is built with a RecordingBackend just above; another backend there
    // would make it undefined.
    RecordingBackend& rec() { return static_cast<RecordingBackend&>(p.backend()); }

    void SetUp() override
    {
        s.dbTorvel = test::makeDb(schema::kTorvel, schema::torvelTables());
        // The tests write this origin out as 3050 and 700 in their expected positions, so both
        // places have to change together.
        s.KeijouGentenX = 3050;
        s.KeijouGentenY = 700;
    }
    // Stores one command of a shape. The drawing order follows inner, not the order of the calls.
    void add(int code, int inner, const QString& line)
    {
        test::insertRow(*s.dbTorvel, "形状テーブル", {{"形状コード", code}, {"内部コード", inner}, {"形状データ", line}});
    }
    QList<PrintOp> drawn(PrintOp::Kind kind)
    {
        QList<PrintOp> out;
        for (const PrintOp& op : rec().ops())
            if (op.kind == kind)
                out << op;
        return out;
    }
};

TEST_F(Shape, CodeWithoutRowsPrintsNothing)
{
    ScriptedMessages msgs;
    Print_GroupKeijouImage(s, p, 99, kDims);
    EXPECT_TRUE(rec().ops().isEmpty());
    EXPECT_TRUE(msgs.shown().isEmpty());
}

TEST_F(Shape, LinesAndBoxesAtTheOrigin)
{
    // Stored ahead of row 1 on purpose: if the rows were drawn as inserted, the box would come
    // first.
    add(1, 2, " LINE  0,0,100,100,255,\"B\"");
    add(1, 1, " LINE  0,0,8000,4000,255,");
    add(1, 3, " LINE  0,0,100,100,0,\"BF\"");
    add(1, 4, " LINE  x,y,z,w,0,\"Q\"");  // another mode draws nothing, whatever the coordinates
    ScriptedMessages msgs;
    Print_GroupKeijouImage(s, p, 1, kDims);
    EXPECT_TRUE(msgs.shown().isEmpty());
    const auto& ops = rec().ops();
    ASSERT_EQ(ops.size(), 3);
    EXPECT_EQ(ops[0].kind, PrintOp::Line);  // ascending 内部コード
    EXPECT_NEAR(ops[0].x1, 3050, 0.01);
    // Shape coordinates grow upwards and the page grows downwards, so y is mirrored at 4000: 0
    // lands at 700 + 4000 × 0.165 = 1360 and 4000 lands at 700. In x the factor is 0.25, which
    // turns 8000 into 2000.
    EXPECT_NEAR(ops[0].y1, 700 + 4000 * 0.165, 0.01);
    EXPECT_NEAR(ops[0].x2, 3050 + 2000, 0.01);
    EXPECT_NEAR(ops[0].y2, 700, 0.01);
    // The row's fifth value is 255, yet the line is expected in black.
    EXPECT_EQ(ops[0].color, qRgb(0, 0, 0));
    EXPECT_EQ(ops[1].kind, PrintOp::Box);
    EXPECT_EQ(ops[2].kind, PrintOp::FilledBox);
}

TEST_F(Shape, CirclesTakeTwoThirdsAspect)
{
    add(1, 1, " CIRC  400,2000,100,0,0,3.14");
    Print_GroupKeijouImage(s, p, 1, kDims);
    const auto c = drawn(PrintOp::Circle);
    ASSERT_EQ(c.size(), 1);
    // 400 × 0.25 gives 100 to the right of the origin. The radius takes the same x factor, 100 ×
    // 0.25 = 25, and the flattening is left to the aspect.
    EXPECT_NEAR(c[0].x1, 3050 + 100, 0.01);
    EXPECT_NEAR(c[0].y1, 700 + 2000 * 0.165, 0.01);
    EXPECT_NEAR(c[0].radius, 25, 0.01);
    EXPECT_NEAR(c[0].aspect, 1 / 1.5, 1e-9);
    EXPECT_NEAR(c[0].endAngle, 3.14, 1e-6);
}

TEST_F(Shape, SizeAndCharAlwaysInGothicEightAndSizeInBlack)
{
    // Colour, font and size are set to values the texts must not show, so that SIZE and CHAR have
    // something to override.
    add(1, 1, " COLR  255");
    add(1, 2, " FNTN  \"ＭＳ 明朝\"");
    add(1, 3, " FNTS  200");
    add(1, 4, " SIZE  1,1000,2000");
    add(1, 5, " CHAR  1000,2000,R=50");
    add(1, 6, " SIZE  2,0,0");    // value 0: nothing
    add(1, 7, " SIZE  0,0,0");    // dimension 0: nothing
    add(1, 8, " SIZE  11,0,0");   // dimension 11: nothing
    add(1, 9, " SIZE  3,0,0");
    // Neither STYL nor an unknown keyword may add a text; the count of three below covers both.
    add(1, 10, " STYL  2");
    add(1, 11, " XXXX  1");
    Print_GroupKeijouImage(s, p, 1, kDims);
    const auto t = rec().texts();
    ASSERT_EQ(t.size(), 3);
    EXPECT_EQ(t[0].text, "1,234");
    EXPECT_NEAR(t[0].x1, 3050 + 250, 0.01);
    // The anchor is 700 + 2000 × 0.165 = 1030, and the text is raised by 2.8 for each of its 8
    // points, 22.4 in all, to 1007.6.
    EXPECT_NEAR(t[0].y1, 700 + 2000 * 0.165 - 2.8 * 8, 0.01);
    EXPECT_EQ(t[0].font.name, "ＭＳ ゴシック");
    EXPECT_EQ(t[0].font.size, 8);
    EXPECT_EQ(t[0].color, qRgb(0, 0, 0));
    EXPECT_EQ(t[1].text, "R=50");
    EXPECT_EQ(t[1].font.name, "ＭＳ ゴシック");
    EXPECT_EQ(t[1].font.size, 8);
    EXPECT_EQ(t[1].color, qRgb(0, 0, 0));  // SIZE set it black again
    EXPECT_EQ(t[2].text, "300");
}

TEST_F(Shape, CharKeepsTheColourOfColr)
{
    add(1, 1, " COLR  255");
    add(1, 2, " CHAR  0,0,A");
    Print_GroupKeijouImage(s, p, 1, kDims);
    ASSERT_EQ(rec().texts().size(), 1);
    // In the stored number red is the low byte, while qRgb takes red as its first argument, so 255
    // comes out as pure red.
    EXPECT_EQ(rec().texts()[0].color, qRgb(255, 0, 0));
}

TEST_F(Shape, FailureStopsThePictureAndKeepsWhatWasDrawn)
{
    add(1, 1, " LINE  0,0,10,10,0,");
    // Dimension 12 is a failure, whereas 0 and 11 are passed over in silence in the test of SIZE
    // above. The third row would draw a second line if the picture went on.
    add(1, 2, " SIZE  12,0,0");
    add(1, 3, " LINE  0,0,20,20,0,");
    ScriptedMessages msgs;
    msgs.answer(Mb::OK, kError);
    Print_GroupKeijouImage(s, p, 1, kDims);
    EXPECT_EQ(msgs.shown().size(), 1);
    EXPECT_EQ(msgs.shown()[0].text, kError);
    EXPECT_EQ(drawn(PrintOp::Line).size(), 1);
}

TEST_F(Shape, EachKindOfBadLineIsAFailure)
{
    // In turn: too few values, an empty coordinate, a scale of no width, no values at all, a width
    // beyond 16 bits and a size that is no number.
    const char* bad[] = {" CIRC  0,0,10", " LINE  0,0,10,,0,", " SCAL  0,0,0,100", " CHAR", " DWID  99999",
                         " FNTS  abc"};
    for (const char* line : bad) {
        // Leaves one bad line at a time in the table, so a failure can come from no other row.
        s.dbTorvel->exec("DELETE FROM 形状テーブル");
        add(1, 1, QString::fromUtf8(line));
        ScriptedMessages msgs;
        // The message script is new for each line, which makes the count of one below a count per
        // line.
        msgs.answer(Mb::OK, kError);
        Print_GroupKeijouImage(s, p, 1, kDims);
        EXPECT_EQ(msgs.shown().size(), 1) << line;
    }
    // A closed database is a failure as well.
    s.dbTorvel.reset();
    ScriptedMessages msgs;
    msgs.answer(Mb::OK, kError);
    Print_GroupKeijouImage(s, p, 1, kDims);
    EXPECT_EQ(msgs.shown().size(), 1);
}

TEST_F(Shape, LeavesThePrinterContextAsItFoundIt)
{
    // Every value differs from what the commands further down set, so a setting that is not put
    // back shows up.
    p.setFontName("ＭＳ 明朝");
    p.setFontSize(9);
    p.setFontBold(true);
    p.ForeColor = qRgb(0, 0, 255);
    p.DrawWidth = 3;
    p.DrawStyle = 2;
    p.CurrentX = 111;
    p.CurrentY = 222;
    const double w = p.ScaleWidth(), h = p.ScaleHeight();
    add(1, 1, " SCAL  0,0,8000,4000");
    add(1, 2, " COLR  255");
    add(1, 3, " FNTN  \"ＭＳ Ｐゴシック\"");
    add(1, 4, " FNTS  100");
    add(1, 5, " DWID  5");
    add(1, 6, " CURX  10");
    add(1, 7, " CHAR  10,10,X");
    add(1, 8, " LINE  0,0,8000,4000,0,");
    Print_GroupKeijouImage(s, p, 1, kDims);
    // Proves that the picture ran through to its last row; a picture that stopped early could pass
    // the checks that follow without having changed much.
    EXPECT_EQ(drawn(PrintOp::Line).size(), 1);
    EXPECT_EQ(p.font().name, "ＭＳ 明朝");
    EXPECT_EQ(p.FontSize(), 9);
    EXPECT_TRUE(p.font().bold);
    EXPECT_EQ(p.ForeColor, qRgb(0, 0, 255));
    EXPECT_EQ(p.DrawWidth, 3);
    EXPECT_EQ(p.DrawStyle, 2);
    EXPECT_EQ(p.CurrentX, 111);
    EXPECT_EQ(p.CurrentY, 222);
    EXPECT_EQ(p.ScaleWidth(), w);
    EXPECT_EQ(p.ScaleHeight(), h);
    // SCAL moves the left edge of the scale to the origin's 3050, so this would not be 0 if the
    // user scale stayed behind.
    EXPECT_EQ(p.ScaleLeft(), 0);

    // Also after a failure half-way.
    s.dbTorvel->exec("DELETE FROM 形状テーブル");
    add(1, 1, " SCAL  0,0,8000,4000");
    add(1, 2, " DWID  7");
    // Fails after the scale and the line width have been changed, so the restoring must also
    // happen on the way out of a failure.
    add(1, 3, " SIZE  99,0,0");
    ScriptedMessages msgs;
    msgs.answer(Mb::OK, kError);
    Print_GroupKeijouImage(s, p, 1, kDims);
    EXPECT_EQ(p.DrawWidth, 3);
    EXPECT_EQ(p.ScaleWidth(), w);
}

TEST_F(Shape, ProjectDatabaseHoldsTheShapesFromTemplateVersionFour)
{
    s.dbGenba = test::makeDb("\\QMV\\DATA\\GENBA001.MDB", {schema::table("形状テーブル")});
    // Shape and row numbers equal those in the master; the letter alone tells which database was
    // read.
    test::insertRow(*s.dbGenba, "形状テーブル", {{"形状コード", 1}, {"内部コード", 1}, {"形状データ", " CHAR  0,0,G"}});
    add(1, 1, " CHAR  0,0,T");
    // The version is still the session's initial one here, and the master's T is expected.
    Print_GroupKeijouImage(s, p, 1, kDims);
    s.HiroikhnVer = 4;
    Print_GroupKeijouImage(s, p, 1, kDims);
    ASSERT_EQ(rec().texts().size(), 2);
    EXPECT_EQ(rec().texts()[0].text, "T");
    EXPECT_EQ(rec().texts()[1].text, "G");
}

// The pictures of a print read their shape's lines afresh each time, from
// the file the session has open: a line another program added shows in the
// next picture, and once another master stands under the name (a restore)
// and the session opens it again, the pictures draw that one's lines.
TEST_F(Shape, EachPictureReadsTheLinesOfTheMasterTheSessionHasOpen)
{
    add(1, 1, " CHAR  0,0,A");
    Print_GroupKeijouImage(s, p, 1, kDims);
    add(1, 2, " CHAR  100,0,B");
    // Draws both rows, so the recorder now holds A from the first picture and A, B from this one.
    Print_GroupKeijouImage(s, p, 1, kDims);

    const QString master = DataRoot::resolve(QString::fromLatin1(schema::kTorvel));
    {
        // The replacement is built beside the master and closed before the files are exchanged.
        const std::shared_ptr<Database> other = DatabaseRegistry::openNative(master + QStringLiteral(".new"), true);
        schema::createMissing(*other, schema::torvelTables());
        test::insertRow(*other, "形状テーブル", {{"形状コード", 1}, {"内部コード", 1}, {"形状データ", " CHAR  0,0,C"}});
        DatabaseRegistry::closeAll();
    }
    // QFile::rename does not overwrite an existing file, so the old master has to be removed
    // first.
    ASSERT_TRUE(QFile::remove(master));
    ASSERT_TRUE(QFile::rename(master + QStringLiteral(".new"), master));
    s.dbTorvel = DatabaseRegistry::open(QString::fromLatin1(schema::kTorvel));
    Print_GroupKeijouImage(s, p, 1, kDims);

    QStringList texts;
    for (const PrintOp& t : rec().texts())
        texts << t.text;
    EXPECT_EQ(texts, (QStringList{"A", "A", "B", "C"}));
}

TEST_F(Shape, ScalSetsTheFactorsFromThePrintableAreaAndAUserScaleFromTheOrigin)
{
    // Read before the call, because the expected factors come from the page size: W / 4000 across
    // and H / 2000 down.
    const double W = p.Width(), H = p.Height();  // twips: the scale before SCAL
    add(1, 1, " SCAL  0,0,4000,2000");
    add(1, 2, " LINE  0,0,4000,2000,0,");
    add(1, 3, " CIRC  2000,1000,100,0,0,1");
    ScriptedMessages msgs;
    Print_GroupKeijouImage(s, p, 1, kDims);
    EXPECT_TRUE(msgs.shown().isEmpty());
    const double sx = W / 4000, sy = H / 2000;
    // User scale: (3050, 700) top-left, 4000 × 2000 units over the page.
    auto tx = [&](double u) { return (u - 3050) * W / 4000; };
    auto ty = [&](double u) { return (u - 700) * H / 2000; };
    const auto lines = drawn(PrintOp::Line);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_NEAR(lines[0].x1, tx(0 * sx + 3050), 0.05);
    // The mirror stays at 4000 although SCAL names a height of 2000, so y = 2000 becomes H + 700
    // and not 700.
    EXPECT_NEAR(lines[0].y1, ty((4000 - 0) * sy + 700), 0.05);
    EXPECT_NEAR(lines[0].x2, tx(4000 * sx + 3050), 0.05);
    EXPECT_NEAR(lines[0].y2, ty((4000 - 2000) * sy + 700), 0.05);
    const auto circles = drawn(PrintOp::Circle);
    ASSERT_EQ(circles.size(), 1);
    EXPECT_NEAR(circles[0].x1, tx(2000 * sx + 3050), 0.05);
    EXPECT_NEAR(circles[0].y1, ty((4000 - 1000) * sy + 700), 0.05);
    // A radius is a length: both x conversions scale it, but no origin is added or taken off.
    EXPECT_NEAR(circles[0].radius, 100 * sx * W / 4000, 0.05);
}

} // namespace
