/*
 * Draws one small shape through the tag picture profiles and compares the recorded print
 * operations with the expected scales, widths, fonts, positions and colours. The fixture stores
 * the shape as command rows in a database, draw() turns a picture kind, settings and dimensions
 * into a profile and draws with it, and ops() picks the recorded operations of one kind.
 * Operations pile up in the backend, so a test that draws repeatedly clears them first. Two
 * further tests need no drawing: they check the compact rule and which picture a layout takes.
 */
#include "shared/tags/TagPictures.h"

#include "platform/core/MessageService.h"
#include "platform/print/PrintContext.h"
#include "shared/SharedFixture.h"
#include "shared/reports/ReportKit.h"
#include "shared/schema/Schema.h"
#include "shared/tags/ShapeTags.h"
#include "shared/tags/TagRows.h"

#include <gtest/gtest.h>

using namespace qmv;
using namespace qmv::shared;
using namespace qmv::shared::tags;

namespace {

const std::array<int32_t, 10> kFull = {1500, 300, 250, 40, 0, 0, 0, 0, 0, 0};   // four leading: not compact
const std::array<int32_t, 10> kShort = {1500, 300, 0, 40, 0, 0, 0, 0, 0, 0};    // a 0 among the first four

class TagPictureOps : public test::SharedTest {
protected:
    PrintContext p{std::make_unique<RecordingBackend>()};
    // The cast holds because p is built with a RecordingBackend just above and keeps it for the
    // life of the fixture.
    RecordingBackend& rec() { return static_cast<RecordingBackend&>(p.backend()); }
    // An origin away from zero, so that a position computed without it misses the expected value.
    static constexpr double ox = 1000, oy = 2000;

    void SetUp() override
    {
        s.dbTorvel = test::makeDb(schema::kTorvel, schema::torvelTables());
        // The inner code numbers the commands from 1, and their order carries the test. DWID
        // stands between the first and second LINE and STYL between the second and third, so
        // lines[0] shows the starting width, lines[1] the width after DWID and lines[2] the width
        // and style after STYL.
        int inner = 0;
        // The numbers and the text stand clear of the lines and of each other
        // in every picture, so each is printed where the picture's numbers
        // put it.
        for (const char* line : {" COLR  255", " LINE  0,4000,1000,4000,255,", " DWID  3", " LINE  0,0,100,0,0,",
                                 " STYL  2", " LINE  0,0,0,100,0,", " CIRC  7500,3500,100,0,0,3.14",
                                 " FNTN  \"ＭＳ 明朝\"", " SIZE  1,1000,2000", " SIZE  2,5000,2000", " CHAR  1500,200,R=50"})
            test::insertRow(*s.dbTorvel, "形状テーブル",
                            {{"形状コード", 1}, {"内部コード", ++inner}, {"形状データ", QString::fromUtf8(line)}});
    }
    // Sets a blue colour and a gothic font before drawing, so a test can tell what a picture takes
    // over from its caller. The dimensions go in twice: as the numbers to print and as input to
    // the profile, whose font sizes depend on them.
    void draw(TagPicture which, const TagPictureSettings& t, const std::array<int32_t, 10>& dims)
    {
        reports::ShapeDrawings shapes(s);
        p.ForeColor = qRgb(0, 0, 255);  // the caller's colour
        p.setFontName(QStringLiteral("ＭＳ ゴシック"));
        shapes.draw(p, ox, oy, 1, dims, tagPictureProfile(which, t, dims));
    }
    // Keeps the drawing order, which lets the tests index the result by the position of the
    // command in the shape.
    QList<PrintOp> ops(PrintOp::Kind kind)
    {
        QList<PrintOp> out;
        for (const PrintOp& op : rec().ops())
            if (op.kind == kind)
                out << op;
        return out;
    }
};

struct PictureCase {
    TagPicture which;
    int16_t detail;
    // Chooses the dimensions to draw: kShort when true, kFull when false.
    bool compactDims;
    double sx, sy;
    int startWidth, dwid, stylWidth;
    double aspect;
    double base;   // B
    double sizeFont, charFont;
    // The font size at which a dimension number is not moved vertically; each point above it
    // raises the number by 28. With 9.5 and a 14 point font the lift is 4.5 × 28 = 126.
    double sizeLift;
};

// One row per picture, detail setting and compact rule: every number the
// picture is drawn with, read back from the operations.
TEST_F(TagPictureOps, EveryNumberOfTheFourPictures)
{
    // The first two rows differ in the compact flag alone, and just the font sizes change with it,
    // from 12 to 16; scales and widths stay.
    const PictureCase cases[] = {
        {TagPicture::Standard, 2, false, 0.6, 0.25, 5, 8, 5, 5.0 / 12, 18, 12, 12, 10.5},
        {TagPicture::Standard, 2, true, 0.6, 0.25, 5, 8, 5, 5.0 / 12, 18, 16, 16, 10.5},
        {TagPicture::Standard, 1, true, 0.38, 0.25, 5, 8, 1, 2.0 / 3, 13, 13, 13, 10.5},
        {TagPicture::Standard, 0, false, 0.38, 0.25, 1, 3, 1, 2.0 / 3, 13, 12, 12, 10.5},
        {TagPicture::A4, 2, true, 0.48, 0.2, 5, 8, 5, 5.0 / 12, 18, 14, 14, 9.5},
        {TagPicture::A4, 2, false, 0.48, 0.2, 5, 8, 5, 5.0 / 12, 18, 11, 12, 9.5},
        {TagPicture::A4, 1, true, 0.3, 0.2, 5, 8, 1, 2.0 / 3, 9, 11, 12, 9.5},
        {TagPicture::A4Landscape, 2, true, 0.5, 0.45, 5, 8, 5, 5.0 / 12, 18, 16, 16, 10.5},
        {TagPicture::A4Landscape, 0, false, 0.2, 0.25, 1, 3, 1, 2.0 / 3, 18, 12, 12, 10.5},
    };
    for (const PictureCase& c : cases) {
        // Without this the second case would find six lines instead of three.
        rec().clearOps();
        draw(c.which, {c.detail, QStringLiteral(" "), false}, c.compactDims ? kShort : kFull);
        const std::string what = std::to_string(int(c.which)) + "/" + std::to_string(c.detail) + "/"
                                 + std::to_string(c.compactDims);
        const auto lines = ops(PrintOp::Line);
        ASSERT_EQ(lines.size(), 3) << what;
        // Scales: shape (1000, 4000) is X0 + 1000 sx; shape y 0 is Y0 + 4000 sy.
        EXPECT_NEAR(lines[0].x2, ox + 1000 * c.sx, 0.01) << what;
        // Shape y runs upwards with 4000 at the top edge, so y 0 lands lowest on the page: at a
        // scale of 0.25 that is 2000 + 1000 = 3000.
        EXPECT_NEAR(lines[1].y1, oy + 4000 * c.sy, 0.01) << what;
        EXPECT_EQ(lines[0].drawWidth, c.startWidth) << what;
        // The 3 in the DWID command is not taken literally: it gives 8 at details 1 and 2, and 3
        // at detail 0.
        EXPECT_EQ(lines[1].drawWidth, c.dwid) << what;
        EXPECT_EQ(lines[2].drawWidth, c.stylWidth) << what;
        EXPECT_EQ(lines[2].drawStyle, 2) << what;
        for (const PrintOp& l : lines)
            EXPECT_EQ(l.color, qRgb(0, 0, 0)) << what;  // COLR leaves a tag picture black
        const auto circles = ops(PrintOp::Circle);
        ASSERT_EQ(circles.size(), 1) << what;
        // The aspect goes with the detail, not with the scales: the landscape picture at detail 2
        // has sy / sx = 0.9 but still expects 5/12.
        EXPECT_NEAR(circles[0].aspect, c.aspect, 1e-9) << what;
        EXPECT_NEAR(circles[0].radius, 100 * c.sx, 0.01) << what;

        const auto texts = ops(PrintOp::Text);
        ASSERT_EQ(texts.size(), 3) << what;
        // 1,500 (above 999): no digit shift; 300: shifted by (B − s) × 40 more.
        const double s = c.sizeFont;
        EXPECT_EQ(texts[0].text, "1,500") << what;
        EXPECT_DOUBLE_EQ(texts[0].font.size, s) << what;
        // Standard, detail 2, compact: x is 1000 + 600 + (18 − 16) × 20 = 1640, and y is 2000 +
        // 500 − (16 − 10.5) × 28 = 2346.
        EXPECT_NEAR(texts[0].x1, ox + 1000 * c.sx + (c.base - s) * 20, 0.01) << what;
        EXPECT_NEAR(texts[0].y1, oy + 2000 * c.sy - (s - c.sizeLift) * 28, 0.01) << what;
        EXPECT_EQ(texts[1].text, "300") << what;
        EXPECT_NEAR(texts[1].x1, ox + 5000 * c.sx + (c.base - s) * 60, 0.01) << what;
        // The numbers take the caller's colour; the text is black gothic.
        EXPECT_EQ(texts[0].color, qRgb(0, 0, 255)) << what;
        EXPECT_EQ(texts[2].text, "R=50") << what;
        EXPECT_DOUBLE_EQ(texts[2].font.size, c.charFont) << what;
        // The shape's FNTN command asks for another typeface and has no effect on the text.
        EXPECT_EQ(texts[2].font.name, "ＭＳ ゴシック") << what;
        EXPECT_EQ(texts[2].color, qRgb(0, 0, 0)) << what;
        EXPECT_NEAR(texts[2].x1, ox + 1500 * c.sx + (c.base - c.charFont) * 40, 0.01) << what;
        // The text's lift is measured from 10.5 in all four pictures' formula here, even for A4,
        // where the dimension numbers use 9.5.
        EXPECT_NEAR(texts[2].y1, oy + 3800 * c.sy - (c.charFont - 10.5) * 28, 0.01) << what;
    }
}

// The detail 2 and number font "1" passed in leave no trace: widths, aspect, font and colour are
// those of the small picture.
TEST_F(TagPictureOps, SmallPictureIsTheListPictureWithItsOwnNumbers)
{
    draw(TagPicture::Small, {2, QStringLiteral("1"), false}, kFull);
    const auto lines = ops(PrintOp::Line);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_NEAR(lines[0].x2, ox + 1000 * 0.24, 0.01);
    EXPECT_NEAR(lines[1].y1, oy + 4000 * 0.12, 0.01);
    EXPECT_EQ(lines[0].drawWidth, 1);
    EXPECT_EQ(lines[1].drawWidth, 3);   // DWID takes its parameter
    EXPECT_EQ(lines[2].drawWidth, 3);   // STYL is not its command
    EXPECT_EQ(lines[2].drawStyle, 0);
    EXPECT_NEAR(ops(PrintOp::Circle)[0].aspect, 2.0 / 3, 1e-9);
    const auto texts = ops(PrintOp::Text);
    ASSERT_EQ(texts.size(), 3);
    EXPECT_EQ(texts[0].font.name, "ＭＳ ゴシック");  // 形状数字 is not its setting
    EXPECT_DOUBLE_EQ(texts[0].font.size, 7);
    EXPECT_NEAR(texts[0].x1, ox + 1000 * 0.24, 0.01);
    // The lift is 2.8 per point of the whole font size: 2000 + 240 − 19.6 = 2220.4. There is no
    // sideways shift.
    EXPECT_NEAR(texts[0].y1, oy + 2000 * 0.12 - 7 * 2.8, 0.01);
    // Black, although draw() set blue: this picture does not take the caller's colour for its
    // numbers.
    EXPECT_EQ(texts[0].color, qRgb(0, 0, 0));
    EXPECT_DOUBLE_EQ(texts[2].font.size, 10);
}

TEST_F(TagPictureOps, NumberFontFollowsTheSettingAndGothicAfterIt)
{
    const std::pair<const char*, const char*> cases[] = {
        {"1", "ＭＳ 明朝"}, {"2", "EPSON 行書体Ｍ"}, {"3", "ＭＳ ゴシック"}, {" ", "ＭＳ ゴシック"}};
    for (auto [setting, font] : cases) {
        rec().clearOps();
        draw(TagPicture::Standard, {2, QString::fromUtf8(setting), false}, kFull);
        const auto texts = ops(PrintOp::Text);
        ASSERT_EQ(texts.size(), 3);
        EXPECT_EQ(texts[0].font.name, QString::fromUtf8(font)) << setting;
        EXPECT_EQ(texts[2].font.name, "ＭＳ ゴシック") << setting;
    }
}

// The number font "1" differs from the caller's gothic, so the typeface has to be put back. The
// font name and colour expected below are the ones draw() sets just before drawing.
TEST_F(TagPictureOps, PictureLeavesTheContextAsItFoundIt)
{
    p.DrawWidth = 2;
    p.DrawStyle = 0;
    p.setFontSize(9);
    draw(TagPicture::A4Landscape, {2, QStringLiteral("1"), false}, kFull);
    EXPECT_EQ(p.DrawWidth, 2);
    EXPECT_EQ(p.DrawStyle, 0);
    EXPECT_EQ(p.font().name, "ＭＳ ゴシック");
    EXPECT_DOUBLE_EQ(p.FontSize(), 9);
    EXPECT_EQ(p.ForeColor, qRgb(0, 0, 255));
}

TEST(TagPictureRules, CompactWhenAFirstFourDimensionIsZeroOrTheStyleIsLarge)
{
    // kFull has zeros from the fifth place on, which do not count.
    EXPECT_FALSE(compactPicture(kFull, false));
    EXPECT_TRUE(compactPicture(kShort, false));
    EXPECT_TRUE(compactPicture(kFull, true));
    EXPECT_TRUE(compactPicture({500, 300, 0, 0, 0, 0, 0, 0, 0, 0}, false));
    EXPECT_FALSE(compactPicture({500, 300, 1, 1, 0, 0, 0, 0, 0, 0}, false));
}

// The bar tags and the tags by shape print the pictures of their own
// layouts: the A4 sheets with margin take the A4 picture on the bar tags and
// the standard one on the tags by shape.
TEST(TagPictureRules, EachLayoutPrintsItsOwnPicture)
{
    struct Case {
        TagLayoutId layout;
        TagPicture barTag, byShape;
    };
    using P = TagPicture;
    const Case cases[] = {
        {TagLayoutId::Efua4NEW, P::A4, P::Standard},      {TagLayoutId::Efua4, P::A4, P::Standard},
        {TagLayoutId::Efua412, P::A4, P::A4},             {TagLayoutId::EfuA4YF, P::A4Landscape, P::A4Landscape},
        {TagLayoutId::Efua4n, P::Standard, P::Standard},  {TagLayoutId::Efu10, P::Standard, P::Standard},
        {TagLayoutId::Efutl, P::Standard, P::Standard},   {TagLayoutId::Efub5y, P::Standard, P::Standard},
        {TagLayoutId::Efu, P::Standard, P::Standard},     {TagLayoutId::Efua5t, P::Standard, P::Standard},
        {TagLayoutId::Efub6t, P::Standard, P::Standard},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tagPictureOf(c.layout), c.barTag) << int(c.layout);
        const ShapeTagLayout* l = shapeTagLayout(c.layout);
        // Must stop the test here, since the next line dereferences the pointer.
        ASSERT_TRUE(l) << int(c.layout);
        EXPECT_EQ(l->picture, c.byShape) << int(c.layout);
    }
}

} // namespace
