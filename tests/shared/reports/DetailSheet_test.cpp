// The processing detail sheet: its groups over a real project database (order,
// sums, ranges, the classification step as one transaction) and its pages
// through the recording backend (head, line items, standard lengths, weights
// and foot by the weight switch, page breaks, refusals).

#include "shared/reports/DetailGroups.h"
#include "shared/reports/DetailSheet.h"

#include "ReportTestSupport.h"
#include "platform/core/MessageService.h"
#include "qb/CreateDataFolder.h"
#include "shared/Session.h"
#include "shared/list/ListLine.h"
#include "shared/tally/Tally.h"
#include "support/ListLines.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace qmv;
using namespace qmv::shared::reports;
using qmv::shared::tally::GyoRange;

namespace {

// Runs the sheet from stored rows to printed page. line() writes rows, rawGroups() or
// shapeGroups() refreshes the derived columns and groups the rows, and print() sends the groups to
// the recording printer, whose texts are then looked up by page and position. Message boxes are
// answered from msgs, so an expected answer has to be queued before the call that shows the box.
class DetailSheetTest : public test::ReportTest {
protected:
    std::shared_ptr<Database> genba;
    ScriptedMessages msgs;
    DetailSheetSettings settings;

    void SetUp() override
    {
        ReportTest::SetUp();
        // The data folder has to exist before the two databases are opened from it.
        qb::createDataFolder();
        genba = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"));
        s.dbGenba = genba;
        s.dbTorvel = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\TORVEL.MDB"));
        settings.projectName = QStringLiteral("北町共同住宅");
    }
    void TearDown() override
    {
        // The fixture's own reference is dropped before the base class tears down; as a member it
        // would otherwise live until the fixture object is destroyed.
        genba.reset();
        ReportTest::TearDown();
    }
    // A line numbered n (page and row follow from it) of `total` pieces.
    int64_t line(int n, int futosa, QVariant shape, QVariant cut, int total, QVariantMap more = {})
    {
        test::insertRow(*genba, shared::list::kListTable, test::listLine(n, futosa, shape, cut, total, more));
        // The row id lets a test read the same row again later, whatever the grouping does with
        // it.
        return genba->lastInsertId();
    }
    std::vector<DetailGroup> rawGroups(bool stored = false)
    {
        // The class in 予備3 and the dimension list in 予備5 are derived columns, so they are
        // rewritten from the current rows before the groups are read.
        shared::tally::rewriteClassesAndDimensions(*genba);
        return groupDetailLines(*genba, {DetailOrder::RawBarsFirst, stored, std::nullopt, {}});
    }
    std::vector<DetailGroup> shapeGroups(int32_t from, int32_t to, std::optional<GyoRange> rows = std::nullopt)
    {
        // This order needs the dimension lists but not the classes. Whether stored lengths split
        // groups follows settings.TeijyakuCheck at the moment of the call, so a test must set the
        // switch before it builds its groups.
        shared::tally::rewriteDimensionLists(*genba);
        return groupDetailLines(*genba, {DetailOrder::ByShape, settings.TeijyakuCheck != 0, rows, {from, to}});
    }
    DetailPrintOutcome print(const std::vector<DetailGroup>& groups) { return Print_DetailSheet(s, groups, settings); }
    // The texts of a page at one position.
    QString textAtPos(int page, double x, double y) const
    {
        // Positions match within half a unit, and the first match wins. The marker returned at the
        // end tells a missing text from one that was printed empty.
        for (const PrintOp& op : rec.onPage(page))
            if (op.kind == PrintOp::Text && qAbs(op.x1 - x) < 0.5 && qAbs(op.y1 - y) < 0.5)
                return op.text;
        return QStringLiteral("<none>");
    }
    std::optional<PrintOp> textOp(int page, double x, double y) const
    {
        // Same lookup as textAtPos, but it returns the whole operation, so that the font can be
        // checked and absence tested directly.
        for (const PrintOp& op : rec.onPage(page))
            if (op.kind == PrintOp::Text && qAbs(op.x1 - x) < 0.5 && qAbs(op.y1 - y) < 0.5)
                return op;
        return std::nullopt;
    }
};

// The fields of a group that the raw-bars-first test compares; its dimension lists are checked
// separately.
struct GroupRow {
    int yobi3, futosa, shape, cut;
    int64_t count;
};

TEST_F(DetailSheetTest, RawBarsFirstGroupsRunClassByClassAndSumEqualRows)
{
    // Two equal D13 cut rows join; a different 寸法3 keeps a row apart; the
    // raw bar and the bent whole bar come before the cut rows of a smaller size.
    line(1, 13, 11, 2000, 4, {{"寸法1", 300}, {"寸法3", 5}});
    line(2, 13, 11, 2000, 6, {{"寸法1", 300}, {"寸法3", 5}});
    line(3, 13, 11, 2000, 1, {{"寸法1", 300}, {"寸法3", 6}});
    line(4, 19, 1, 6000, 2, {{"伸本定", 1}});
    line(5, 16, 21, 6000, 3, {{"伸本定", 1}});
    line(6, 10, 1, 1500, 8, {{"伸本定", 4}});
    line(7, 10, 1, 6000, 5);  // a standard cut without pieces per bar: class 0
    // Never on the sheet: no diameter, no count, no shape.
    line(8, 0, 1, 1000, 1);
    line(9, 13, 1, 1000, 0);
    line(10, 13, QVariant(), 1000, 2);

    const auto groups = rawGroups();
    // The class outranks the diameter: the D19 raw bar of class 1 and the D16 bent bar of class 2
    // come before the D10 cut row of class 3. Of the ten rows three are left out and two join,
    // which leaves six groups.
    const GroupRow want[] = {{0, 10, 1, 6000, 5},  {1, 19, 1, 6000, 2},  {2, 16, 21, 6000, 3},
                             {3, 10, 1, 1500, 8},  {4, 13, 11, 2000, 10}, {4, 13, 11, 2000, 1}};
    ASSERT_EQ(groups.size(), std::size(want));
    for (size_t i = 0; i < groups.size(); ++i) {
        EXPECT_EQ(groups[i].yobi3, want[i].yobi3) << i;
        EXPECT_EQ(groups[i].futosa, want[i].futosa) << i;
        EXPECT_EQ(groups[i].keijouNo, want[i].shape) << i;
        EXPECT_EQ(groups[i].kirisun, want[i].cut) << i;
        EXPECT_EQ(groups[i].goukeiHonsu, want[i].count) << i;
    }
    // Each dimension keeps its place in the list and a missing one leaves an empty field, so 寸法3
    // stands third although 寸法2 is not set. This is what separates the last two groups.
    EXPECT_EQ(groups[4].yobi5, QStringLiteral("300,,5,,,,,,,,"));
    EXPECT_EQ(groups[5].yobi5, QStringLiteral("300,,6,,,,,,,,"));
}

TEST_F(DetailSheetTest, StoredLengthAndSteelClassSplitGroups)
{
    line(1, 13, 11, 2000, 4, {{"伸定尺", 6.0}});
    line(2, 13, 11, 2000, 6, {{"伸定尺", 8.0}});
    line(3, 13, 11, 2000, 1, {{"伸定尺", 6.0}, {"予備2", 3}});
    // Without stored lengths the 6.0 and 8.0 rows become one group, and only the row with 予備2 = 3
    // stays apart.
    EXPECT_EQ(rawGroups(false).size(), 2u);  // the NXW row stands alone
    const auto stored = rawGroups(true);
    ASSERT_EQ(stored.size(), 3u);
    // Length sorts before steel class: both 6 m groups come first, the one with 予備2 = 3 second,
    // and the 8 m group last.
    EXPECT_EQ(stored[0].teijyaku, vb::Currency::fromLong(6));
    EXPECT_EQ(stored[0].goukeiHonsu, 4);
    EXPECT_EQ(stored[1].yobi2, 3);
    EXPECT_EQ(stored[2].teijyaku, vb::Currency::fromLong(8));
}

TEST_F(DetailSheetTest, ShapeWiseGroupsFollowTheRangesByDiameterFirst)
{
    line(1, 16, 11, 2000, 1);
    line(2, 10, 12, 2000, 1);
    line(3, 10, 11, 2500, 1);
    line(21, 13, 11, 2000, 1);   // page 2 row 1
    line(22, 13, 7, 2000, 1);
    struct Case {
        int32_t from, to;
        std::optional<GyoRange> rows;
        std::vector<std::pair<int, int>> want;  // diameter, shape
    };
    // Both ends of the shape range and of the row range are included. Rows 2 to 21 drop the first
    // and the last line; the final case is empty because rows 21 and 22 have shapes 11 and 7, both
    // below 12.
    const Case cases[] = {
        {0, 99, std::nullopt, {{10, 11}, {10, 12}, {13, 7}, {13, 11}, {16, 11}}},
        {11, 11, std::nullopt, {{10, 11}, {13, 11}, {16, 11}}},
        {0, 99, GyoRange{2, 21}, {{10, 11}, {10, 12}, {13, 11}}},
        {0, 99, GyoRange{22, 22}, {{13, 7}}},
        {12, 99, GyoRange{21, 22}, {}},
    };
    for (const Case& c : cases) {
        const auto groups = shapeGroups(c.from, c.to, c.rows);
        std::vector<std::pair<int, int>> got;
        // A group without a shape would show as -1, which matches no expected pair.
        for (const auto& g : groups)
            got.emplace_back(g.futosa, g.keijouNo.value_or(-1));
        EXPECT_EQ(got, c.want) << c.from << "-" << c.to;
    }
    // The shape-number bounds of the list and of a range; none in an empty range.
    EXPECT_EQ(shapeNumberBounds(*genba, std::nullopt), std::make_pair(7, 12));
    EXPECT_EQ(shapeNumberBounds(*genba, GyoRange{21, 21}), std::make_pair(11, 11));
    EXPECT_EQ(shapeNumberBounds(*genba, GyoRange{30, 40}), std::make_pair(0, 0));
}

TEST_F(DetailSheetTest, PageRowRangesResolveOrderedReversedAndSingle)
{
    // Every line gets its own cut length, so no two join and the number of groups equals the
    // number of rows in the range.
    for (int n = 1; n <= 25; ++n)
        line(n, 13, 1, 1000 + n, 1);
    using shared::tally::resolveRowRange;
    // A page has 20 rows, so page 1 row 5 is row 5 and page 2 row 3 is row 23. Both ends count: 23
    // - 5 + 1 = 19 groups.
    const auto ordered = resolveRowRange(*genba, {1, 5}, {2, 3});
    ASSERT_TRUE(ordered.ok());
    EXPECT_EQ(shapeGroups(0, 99, ordered.value).size(), 19u);
    const auto single = resolveRowRange(*genba, {1, 7}, {1, 7});
    ASSERT_TRUE(single.ok());
    const auto one = shapeGroups(0, 99, single.value);
    ASSERT_EQ(one.size(), 1u);
    // Row 7 was written with a cut length of 1000 + 7, which shows that the right row was picked
    // and not just one row.
    EXPECT_EQ(one[0].kirisun, 1007);
    EXPECT_FALSE(resolveRowRange(*genba, {2, 3}, {1, 5}).ok());   // reversed: refused
    // Page 9 row 1 would be row 8 × 20 + 1 = 161, far beyond the 25 rows written.
    EXPECT_FALSE(resolveRowRange(*genba, {1, 5}, {9, 1}).ok());   // no such row
}

TEST_F(DetailSheetTest, AFailingRewriteLeavesEveryRowAsItWas)
{
    // Both derived columns start with values the rewrite would replace, so anything it left behind
    // after failing would be visible.
    const int64_t a = line(1, 13, 1, 6000, 2, {{"伸本定", 1}, {"予備3", 9}, {"予備5", QStringLiteral("old")}});
    const int64_t b = line(2, 13, 21, 2000, 2, {{"予備3", 9}, {"予備5", QStringLiteral("old")}});
    // The dimension lists are written after the classes: fail there.
    genba->exec(QStringLiteral("CREATE TEMP TRIGGER stop_lists BEFORE UPDATE OF 予備5 ON 加工テーブル "
                               "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    // The trigger aborts the first write to 予備5, when the classes in 予備3 have already been
    // updated. Only a rollback of the whole step brings the 9 back.
    EXPECT_THROW(shared::tally::rewriteClassesAndDimensions(*genba), DbError);
    genba->exec(QStringLiteral("DROP TRIGGER stop_lists"));
    for (int64_t id : {a, b}) {
        EXPECT_EQ(genba->scalar(QStringLiteral("SELECT 予備3 FROM 加工テーブル WHERE _rowid = ?"), {qlonglong(id)}), 9);
        EXPECT_EQ(genba->scalar(QStringLiteral("SELECT 予備5 FROM 加工テーブル WHERE _rowid = ?"), {qlonglong(id)}),
                  QStringLiteral("old"));
    }
}

TEST_F(DetailSheetTest, PageHeadHasTitleProjectFrameRulesAndHeads)
{
    line(1, 13, 11, 2000, 10);
    ASSERT_EQ(print(shapeGroups(0, 99)), DetailPrintOutcome::Printed);
    ASSERT_EQ(rec.pages(), 1);
    EXPECT_TRUE(rec.ended());
    // Texts are found by their exact place on the page, so moving a head text fails here even if
    // its wording is unchanged.
    const auto title = textOp(1, 3800, 200);
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text, QStringLiteral("加  工　明  細　書"));
    EXPECT_EQ(title->font.size, 20);
    EXPECT_TRUE(title->font.bold);
    EXPECT_EQ(title->font.name, reportFont());
    const auto project = textOp(1, 200, 800);
    ASSERT_TRUE(project);
    EXPECT_EQ(project->text, QStringLiteral("工事名：北町共同住宅"));
    EXPECT_EQ(project->font.size, 14);

    const auto boxes = rec.ofKind(PrintOp::Box);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].drawWidth, 5);
    EXPECT_EQ(QRectF(QPointF(boxes[0].x1, boxes[0].y1), QPointF(boxes[0].x2, boxes[0].y2)),
              QRectF(QPointF(200, 1300), QPointF(11200, 15775)));
    int columns = 0, rules = 0, headRule = 0;
    for (const PrintOp& op : rec.ofKind(PrintOp::Line)) {
        // A column line runs the full height of the frame, from 1300 to 15775.
        if (op.x1 == op.x2 && op.y1 == 1300 && op.y2 == 15775 && op.drawWidth == 2)
            ++columns;
        // Twenty rows of 700 start at 1650 and need 19 rules between them, at 2350, 3050 and so on
        // to 14950. The rule under the head at 1650 also passes the remainder test; its draw width
        // of 5 keeps it out of this count.
        if (op.y1 == op.y2 && op.x1 == 200 && op.x2 == 11200 && op.drawWidth == 2 && int(op.y1 - 2350) % 700 == 0)
            ++rules;
        if (op.y1 == 1650 && op.y2 == 1650 && op.drawWidth == 5)
            ++headRule;
    }
    EXPECT_EQ(columns, 7);
    EXPECT_EQ(rules, 19);
    EXPECT_EQ(headRule, 1);
    // 本数 heads two columns, so the heads are told apart by their position and not by their text.
    const std::pair<double, const char*> heads[] = {{400, "No"},    {3000, "形    状"},   {5800, "径"},
                                                    {6600, "切寸"}, {7650, "本数"}, {8650, "本数／定尺"},
                                                    {10350, "本数"}};
    for (const auto& [x, text] : heads) {
        const auto op = textOp(1, x, 1350);
        ASSERT_TRUE(op) << text;
        EXPECT_EQ(op->text, QString::fromUtf8(text));
        EXPECT_EQ(op->font.size, 11);
        EXPECT_TRUE(op->font.bold);
    }
}

TEST_F(DetailSheetTest, FormalNameShrinksBeyondThirtyFiveCharacters)
{
    line(1, 13, 11, 2000, 10);
    // The groups are built once; the cases below change only the name settings, which the grouping
    // does not depend on.
    const auto groups = shapeGroups(0, 99);
    struct Case {
        int chars;
        bool formal;
        double size;
    };
    // Size 10 needs both conditions: the formal name and more than 35 characters. 35 formal
    // characters and 36 of a name not marked formal both stay at 14.
    for (const Case c : {Case{35, true, 14}, Case{36, true, 10}, Case{36, false, 14}}) {
        rec.clearOps();
        settings.projectName = QString(c.chars, QChar(0x5DE5));
        settings.formalName = c.formal;
        print(groups);
        const auto op = textOp(1, 200, 800);
        ASSERT_TRUE(op);
        EXPECT_EQ(op->font.size, c.size) << c.chars << c.formal;
    }
}

TEST_F(DetailSheetTest, LineItemsCarryDiameterMarksAndFields)
{
    settings.TeijyakuCheck = 1;
    line(1, 13, 11, 2000, 10, {{"伸定尺", 6.0}});
    line(2, 9, 11, 1000, 3, {{"伸定尺", 5.0}, {"予備2", 2}});
    line(3, 16, 11, 1500, 2, {{"伸定尺", 6.0}, {"予備2", 2}});
    line(4, 16, 11, 1500, 2, {{"伸定尺", 6.0}, {"予備2", 3}});
    ASSERT_EQ(print(shapeGroups(0, 99)), DetailPrintOutcome::Printed);
    struct Want {
        const char* dia;
        bool star;
        const char *cut, *count, *pieces, *length, *bars;
    };
    // Lines come out by diameter, so the 9 mm row written second is printed first. Pieces per bar
    // are the whole cuts in a standard length, 6000 / 2000 = 3, and bars are rounded up, 10 / 3
    // giving 4. 予備2 = 2 prints U, while 予備2 = 3 prints D with a ★.
    const Want want[] = {{"U  9", false, " 1,000", "      3", "   5", " 5.0", "        1"},
                         {"D 13", false, " 2,000", "     10", "   3", " 6.0", "        4"},
                         {"U 16", false, " 1,500", "      2", "   4", " 6.0", "        1"},
                         {"D 16", true, " 1,500", "      2", "   4", " 6.0", "        1"}};
    for (int i = 0; i < 4; ++i) {
        // Each line item is 700 high, and the first one starts directly under the head rule at
        // 1650.
        const double top = 1650 + 700 * i;
        const Want& w = want[i];
        EXPECT_EQ(textAtPos(1, 400, top + 100), QStringLiteral("    %1").arg(i + 1));
        EXPECT_EQ(textAtPos(1, 5700, top + 250), QString::fromLatin1(w.dia)) << i;
        EXPECT_EQ(textAtPos(1, 6500, top + 250), QString::fromLatin1(w.cut)) << i;
        EXPECT_EQ(textAtPos(1, 7450, top + 250), QString::fromLatin1(w.count)) << i;
        EXPECT_EQ(textAtPos(1, 8500, top + 250), QString::fromLatin1(w.pieces)) << i;
        EXPECT_EQ(textAtPos(1, 9100, top + 250), QStringLiteral("/"));
        EXPECT_EQ(textAtPos(1, 9300, top + 250), QString::fromLatin1(w.length)) << i;
        EXPECT_EQ(textAtPos(1, 10050, top + 250), QString::fromLatin1(w.bars)) << i;
        // The ★ stands above the diameter, at 100 below the top of the row where the diameter is
        // at 250.
        const auto star = textOp(1, 5800, top + 100);
        EXPECT_EQ(star.has_value(), w.star) << i;
        if (star) {
            EXPECT_EQ(star->text, QStringLiteral("★"));
            EXPECT_EQ(star->font.size, 8);
        }
        const auto no = textOp(1, 400, top + 100);
        ASSERT_TRUE(no);
        EXPECT_EQ(no->font.size, 11);
        EXPECT_FALSE(no->font.bold);
    }
    // Weight switch 0: no weights, no foot even with a ★ line.
    EXPECT_TRUE(rec.findTexts(QStringLiteral("★はNXW")).isEmpty());
    EXPECT_FALSE(rec.findText(QStringLiteral("取付重量")));
}

TEST_F(DetailSheetTest, ChosenStandardLengthFillsTheLineWithoutStoredLengths)
{
    line(1, 13, 11, 2000, 10);
    const auto groups = shapeGroups(0, 99);
    // The expected texts come from the plan's own choice of standard length, so this test ties the
    // printed line to the plan and not to a particular length. The choice must have been made
    // before its length and bar count are read.
    const auto plan = planDetailSheet(groups, 0, shared::tally::tallyRules(s));
    ASSERT_EQ(plan.lines.size(), 1u);
    const auto& c = plan.lines[0].choice;
    ASSERT_TRUE(c.chosen);
    print(groups);
    EXPECT_EQ(textAtPos(1, 9300, 1650 + 250), rightField(vb::Format(c.Tei_Nagasa, QStringLiteral("##.0")), 4));
    EXPECT_EQ(textAtPos(1, 10050, 1650 + 250), rightField(QString::number(c.Tei_Honsu), 9));
}

TEST_F(DetailSheetTest, WeightsAndFootFollowTheWeightSwitch)
{
    settings.TeijyakuCheck = 1;
    line(1, 13, 11, 2000, 10, {{"伸定尺", 6.0}});   // 19.9 kg fitted → 20; 4 bars of 6 m
    line(2, 10, 11, 1000, 3, {{"伸定尺", 4.0}, {"予備2", 3}});  // 1.68 → 2
    const auto groups = shapeGroups(0, 99);
    struct Case {
        int16_t setting;
        bool lineWeights, foot;
    };
    // Switch 1 prints weights on the lines and in the foot, 2 only in the foot, and 0 in neither.
    for (const Case c : {Case{0, false, false}, Case{1, true, true}, Case{2, false, true}}) {
        rec.clearOps();
        settings.KakouchoJyuuryo = c.setting;
        ASSERT_EQ(print(groups), DetailPrintOutcome::Printed);
        // The D13 line is the second row because D10 sorts first; weights stand 450 below the top
        // of their row, under the piece and bar counts.
        const auto fitted = textOp(1, 7450, 1650 + 700 + 450);
        EXPECT_EQ(fitted.has_value(), c.lineWeights) << c.setting;
        if (fitted) {
            EXPECT_EQ(fitted->text, QStringLiteral("     20"));
            EXPECT_EQ(fitted->font.size, 9);
            const double bar6 = shared::tally::standardBarWeight(1, 5).toDouble();
            // Ten pieces at three per bar take 4 bars. The stock weight is rounded after
            // multiplying by the bar count, so the rounding error of one bar is not multiplied by
            // four.
            EXPECT_EQ(textAtPos(1, 8650, 1650 + 700 + 450),
                      rightField(vb::Format(std::round(bar6 * 4), QStringLiteral("###,###")), 7));
            EXPECT_EQ(textAtPos(1, 7450, 1650 + 450), QStringLiteral("      2"));
        }
        EXPECT_EQ(textOp(1, 4650, 15900).has_value(), c.foot);
        if (c.foot) {
            // The page weight is 20 + 2 = 22, the sum of the fitted weights of both lines.
            EXPECT_EQ(textAtPos(1, 4650, 15900), QStringLiteral("       22 ㎏"));
            // The ★ note appears because the D10 line has 予備2 = 3; a page without such a line
            // leaves it out, as the page-break test shows.
            EXPECT_EQ(textAtPos(1, 200, 15900), QStringLiteral("★はNXW"));
            EXPECT_EQ(textAtPos(1, 1900, 15900), QStringLiteral("ページ"));
            EXPECT_EQ(textAtPos(1, 2600, 15900), QStringLiteral("取付重量"));
            EXPECT_EQ(textOp(1, 2600, 15900)->font.size, 12);
        }
    }
}

TEST_F(DetailSheetTest, LinesRunOverPagesAndBreakByDiameterOnRequest)
{
    settings.KakouchoJyuuryo = 2;
    for (int n = 1; n <= 21; ++n)
        line(n, 13, 11, 1000 + n, 1, {{"予備2", n == 21 ? 3 : 0}});
    ASSERT_EQ(print(shapeGroups(0, 99)), DetailPrintOutcome::Printed);
    EXPECT_EQ(rec.pages(), 2);
    // The numbering runs on over the page break and does not restart at 1.
    EXPECT_EQ(textAtPos(2, 400, 1650 + 100), QStringLiteral("   21"));
    // Each page its own foot and ★ note.
    EXPECT_EQ(rec.findTexts(QStringLiteral("★はNXW")).size(), 1);
    EXPECT_EQ(rec.findTexts(QStringLiteral("★はNXW"))[0].page, 2);
    EXPECT_EQ(rec.findTexts(QStringLiteral("取付重量")).size(), 2);

    // Exactly twenty lines: one page, no blank sheet.
    genba->exec(QStringLiteral("DELETE FROM 加工テーブル WHERE 行No = 21"));
    rec.clearOps();
    // The twentieth line fills the page, and a new page may only be opened when another line
    // follows.
    print(shapeGroups(0, 99));
    EXPECT_EQ(rec.pages(), 1);

    // D10, D10, D13 with the break: the D13 line opens page 2 as number 3.
    genba->exec(QStringLiteral("DELETE FROM 加工テーブル"));
    line(1, 10, 11, 1000, 1);
    line(2, 10, 11, 1100, 1);
    line(3, 13, 11, 1000, 1);
    settings.kaipage = true;
    rec.clearOps();
    print(shapeGroups(0, 99));
    EXPECT_EQ(rec.pages(), 2);
    // Both D10 lines stay on page 1 although 18 rows there are still free. The item number
    // continues over this break too.
    EXPECT_EQ(textAtPos(2, 400, 1650 + 100), QStringLiteral("    3"));
    EXPECT_EQ(textAtPos(2, 5700, 1650 + 250), QStringLiteral("D 13"));
    // The raw-bars-first order restarts the diameters per class: no break asked there.
    settings.kaipage = false;
    // Without the break the same three lines share one page, so the second page above came from
    // the setting alone.
    rec.clearOps();
    print(shapeGroups(0, 99));
    EXPECT_EQ(rec.pages(), 1);
}

TEST_F(DetailSheetTest, NothingToPrintAndUnprintableGroupsPrintNothing)
{
    msgs.answer(Mb::OK, QStringLiteral("印字データはありません"));
    EXPECT_EQ(print(shapeGroups(0, 99)), DetailPrintOutcome::NothingToPrint);
    EXPECT_TRUE(rec.ops().isEmpty());

    settings.TeijyakuCheck = 1;
    line(1, 13, 11, 2000, 10, {{"伸定尺", 6.0}});
    line(2, 13, 12, 0, 4, {{"伸定尺", 6.0}});          // cut length 0
    line(3, 16, 21, 1500, 2);                          // no stored length
    msgs.answer(Mb::OK, QStringLiteral("D 13  形状No 12  切寸 0"));
    EXPECT_EQ(print(shapeGroups(0, 99)), DetailPrintOutcome::Unprintable);
    // One message names every refused group: the queued answer carries the text for D13, and the
    // same box must also mention D16.
    EXPECT_TRUE(msgs.texts().last().contains(QStringLiteral("D 16  形状No 21  切寸 1500")));
    // The refusal comes before anything reaches the printer, so no partial document is left.
    EXPECT_TRUE(rec.ops().isEmpty());
    EXPECT_EQ(rec.pages(), 0);
}

TEST_F(DetailSheetTest, APrinterFaultDiscardsTheDocumentAndSaysSo)
{
    line(1, 13, 11, 2000, 10);
    // The fault strikes after the document has been started, so it has to be killed: one killed,
    // none ended, and the current printer is the same as before.
    failAt = 5;
    msgs.answer(Mb::OK, QStringLiteral("印刷できませんでした。"));
    EXPECT_EQ(print(shapeGroups(0, 99)), DetailPrintOutcome::Failed);
    EXPECT_EQ(killedDocs(), 1);
    EXPECT_EQ(endDocs(), 0);
    EXPECT_EQ(Printers::current(), "Canon LBP");
}

} // namespace
