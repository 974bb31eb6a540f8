// The member tally's heading routine in its three layouts, through the
// recording backend.

#include "shared/reports/MemberReports.h"

#include "shared/reports/ReportTestSupport.h"
#include "shared/Session.h"

#include <gtest/gtest.h>

using namespace qmv;
using namespace qmv::shared::reports;
using namespace qmv::shared::tally;

namespace {

// Supplies a complete heading input, so that a test needs to change only the layout, the project
// name or the weight.
class MemberHeading : public test::ReportTest {
protected:
    MemberTally tally;
    MemberPrintInput in;

    void SetUp() override
    {
        ReportTest::SetUp();
        // The input holds a pointer to the tally, so the tally has to be a fixture member that
        // lives as long as the input does.
        in.tally = &tally;
        in.texts.customer = QStringLiteral("丸山建設");
        in.texts.shortName = QStringLiteral("北町");
        in.texts.year = QStringLiteral("7");
        in.texts.month = QStringLiteral("6");
        in.texts.day = QStringLiteral("1");
        in.settings.Hizuke_Hyouki = 2;
        in.settings.today = QDate(2025, 6, 1);
        // The heading prints this range as 1階～階なし, so an upper end of 78 appears as 階なし and not as
        // a number.
        in.range = {1, 78, true, true, true};
    }
    PrintOp text(const QString& t) const
    {
        const auto op = rec.findText(t);
        // A missing text is recorded as a failure without ending the test. The default PrintOp
        // stands in for it, so the optional is not read while empty and the remaining checks still
        // run.
        EXPECT_TRUE(op.has_value()) << t.toStdString();
        return op.value_or(PrintOp{});
    }
};

TEST_F(MemberHeading, TheThreeLayoutsPlaceTheSameBlockWithTheirOwnValues)
{
    const struct {
        MemberHeadingLayout layout;
        const char* title;
        double titleX, titleY, gochuX, gochuY, rangeX, dateX;
        const char* date;
    } cases[] = {
        // L = 450 + 30 = 480 with customer and date rows on B + k L.
        {MemberHeadingLayout{}, "部 位 別 合 計 数 量 表", 5900, 500, 6000, 3 * 480, 3900, 6850, "令和 7 年  6 月  1 日"},
        // B2 = 2.5 × (450 + 100); L2 = 325 + 25.
        {allMemberHeadingLayout(), "部位別合計数量表", 3500, 300, 5950, 1375 - 200, 500, 8300,
         "令和  7 年  6 月  1 日"},
        // B2 = 2.5 × 260 = 650; L2 = 350 + 35.
        {perMemberHeadingLayout(), "部 位 別 合 計 数 量 表", 6500, 250, 5700, 650, 500, 6800,
         "令和  7 年  6 月  1 日"},
    };
    for (const auto& c : cases) {
        rec.clearOps();
        auto p = Printers::openContext();
        // 1005 kg is split into tonnes and a remainder padded to three digits, which gives "1 t
        // 005 Kg"; without the padding it would read as 1 t 5.
        drawMemberHeading(*p, in, c.layout, 1005);
        const PrintOp title = text(QString::fromUtf8(c.title));
        EXPECT_DOUBLE_EQ(title.x1, c.titleX) << c.title;
        EXPECT_DOUBLE_EQ(title.y1, c.titleY) << c.title;
        const PrintOp gochu = text(QStringLiteral("御中"));
        EXPECT_DOUBLE_EQ(gochu.x1, c.gochuX) << c.title;
        EXPECT_DOUBLE_EQ(gochu.y1, c.gochuY) << c.title;
        EXPECT_DOUBLE_EQ(text(QStringLiteral("【1階～階なし】")).x1, c.rangeX) << c.title;
        EXPECT_DOUBLE_EQ(text(QStringLiteral("(P階 R階 階なしを含む)")).x1, c.rangeX + 100) << c.title;
        // Era dates print the era of the typed year, not a fixed one.
        EXPECT_DOUBLE_EQ(text(QString::fromUtf8(c.date)).x1, c.dateX) << c.title;
        EXPECT_EQ(rec.textsContaining(QStringLiteral("1 t 005 Kg")).size(), 1) << c.title;
        // The heading routine draws into a document that the test opened, so the test discards it
        // before the next layout opens its own.
        p->KillDoc();
    }
}

TEST_F(MemberHeading, LongProjectNamesSplitAfterTwentyFiveCharacters)
{
    // Fills the first line exactly; the 棟 added below is character 26 and must appear alone on the
    // indented second line.
    const QString name25 = QString(25, QChar(0x5DE5));   // 工 × 25
    const struct {
        MemberHeadingLayout layout;
        double size;
    } cases[] = {{MemberHeadingLayout{}, 12}, {allMemberHeadingLayout(), 10}, {perMemberHeadingLayout(), 13}};
    // The split point is the same in each layout and only the font size differs. A weight of 999
    // kg stays under a tonne, so no "t" part is expected.
    for (const auto& c : cases) {
        rec.clearOps();
        in.texts.longName = name25 + QStringLiteral("棟");
        auto p = Printers::openContext();
        drawMemberHeading(*p, in, c.layout, 999);
        const PrintOp first = text(QStringLiteral("工事名  ") + name25);
        EXPECT_DOUBLE_EQ(first.font.size, c.size);
        EXPECT_TRUE(rec.findText(QStringLiteral("    　  棟")).has_value());
        EXPECT_EQ(rec.textsContaining(QStringLiteral("999 Kg")).size(), 1);
        p->KillDoc();
    }
    // Below a tonne the portrait print keeps a six-character field.
    rec.clearOps();
    auto p = Printers::openContext();
    // The long name from the loop is still set here, but only the weight text is checked.
    drawMemberHeading(*p, in, allMemberHeadingLayout(), 999);
    EXPECT_TRUE(rec.findText(QStringLiteral("総重量  999 Kg")).has_value());
    p->KillDoc();
}

} // namespace
