// The registered-name prints' lines (the marked rows merged, chosen, weighed
// and paged) and the registered-name detail sheet through the recording
// backend: headings, line numbers per page, weights by the switch, legend.

#include "shared/reports/NameDetailSheet.h"
#include "shared/reports/NameLines.h"

#include "ReportTestSupport.h"
#include "qb/CreateDataFolder.h"
#include "shared/CodeTables.h"
#include "shared/Session.h"
#include "shared/StampingHold.h"
#include "shared/list/ListLine.h"
#include "shared/tally/TeijyakuChoice.h"
#include "support/ListLines.h"

#include <gtest/gtest.h>

using namespace qmv;
using namespace qmv::shared::reports;

namespace {

// Fixture on a newly created data folder. Tests store rows with row(), build the print lines with
// lines() and look up what was drawn by page and position.
class NameSheetTest : public test::ReportTest {
protected:
    std::shared_ptr<Database> genba;
    NameSheetSettings settings;
    int n = 0;

    void SetUp() override
    {
        ReportTest::SetUp();
        // The folder has to exist before the two databases in it are opened.
        qb::createDataFolder();
        genba = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"));
        s.dbGenba = genba;
        s.dbTorvel = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\TORVEL.MDB"));
        settings.projectName = QStringLiteral("北町共同住宅");
        settings.memo = QStringLiteral("一工区");
        // Only member 1 has a name and only registered name 1 is known; other members give an
        // empty string, other registered names nullopt.
        settings.memberName = [](int32_t m) { return m == 1 ? QStringLiteral("柱") : QString(); };
        settings.registeredName = [](int32_t k) -> std::optional<QString> {
            if (k == 1)
                return QStringLiteral("１階 柱");
            return std::nullopt;
        };
        settings.gradeName = [](int32_t) { return QStringLiteral("SD345"); };
    }
    void TearDown() override
    {
        // This is a second owner of the database beside s.dbGenba, so the test lets go of it
        // before the base class clears up.
        genba.reset();
        ReportTest::TearDown();
    }
    // The tag print's hold of the list, under which the numbers are written.
    std::unique_ptr<shared::StampingHold> hold() const
    {
        return shared::holdCurrentList(s, shared::StampingStep::TagPrint);
    }
    // A marked row of registered name 1, member 1, floor 2, D13 shape 11.
    int64_t row(int cut, int total, QVariantMap more = {})
    {
        // The counter keeps running when a test empties the table, so no two rows of a test share
        // a number.
        ++n;
        // A default goes in only where the caller has not set that column, so the values in more
        // win.
        for (auto [k, v] : std::initializer_list<std::pair<const char*, QVariant>>{
                 {"表示ﾌﾗｸﾞ", 1}, {"登録名", 1}, {"部位", 1}, {"階", 2}, {"予備2", 1}, {"伸本定", 1}, {"伸定尺", 6.0}}) {
            if (!more.contains(QString::fromUtf8(k)))
                more.insert(QString::fromUtf8(k), v);
        }
        test::insertRow(*genba, shared::list::kListTable, test::listLine(n, 13, 11, cut, total, more));
        return genba->lastInsertId();
    }
    std::vector<NameLine> lines(bool byStoredLength = false, int16_t teijyakuCheck = 0)
    {
        // Merging has to come first: the choice of bars is made for the merged line and its total
        // count, not for the single rows.
        auto out = mergeNameLines(readMarkedRows(*genba), byStoredLength);
        chooseNameLines(out, teijyakuCheck, shared::tally::pellunRules(s));
        return out;
    }
    QString textAtPos(int page, double x, double y) const
    {
        for (const PrintOp& op : rec.onPage(page))
            if (op.kind == PrintOp::Text && qAbs(op.x1 - x) < 0.5 && qAbs(op.y1 - y) < 0.5)
                return op.text;
        return QStringLiteral("<none>");
    }
    bool pageHas(int page, const QString& text) const
    {
        for (const PrintOp& op : rec.onPage(page))
            if (op.kind == PrintOp::Text && op.text == text)
                return true;
        return false;
    }
};

TEST_F(NameSheetTest, FortyFiveBarsMakeThreePagesNumberedThroughAndLinesPerPage)
{
    // The cuts 1000 to 1044 all differ, so nothing merges and 45 lines fill pages of 20, 20 and 5.
    for (int i = 0; i < 45; ++i)
        row(1000 + i, 2);
    const auto l = lines();
    ASSERT_EQ(l.size(), 45u);
    EXPECT_EQ(l[19].page, 1);
    EXPECT_EQ(l[20].page, 2);
    EXPECT_EQ(l[20].lineOnPage, 1);
    EXPECT_EQ(l[44].page, 3);
    EXPECT_EQ(l[44].lineOnPage, 5);
    EXPECT_EQ(l[44].number, 45);

    printNameDetailSheet(s, l, settings);
    EXPECT_EQ(rec.pages(), 3);
    EXPECT_EQ(textAtPos(3, 10050, 200), QStringLiteral("ﾍﾟｰｼﾞ:   3"));
    // The sheet prints the number within the page: the 21st line shows 1 on page 2.
    EXPECT_EQ(textAtPos(2, 400, 2100), QStringLiteral("    1"));
    // Lines stand 700 apart from 2000 with the text 100 lower, so the fifth line is at 2000 + 2800
    // + 100 = 4900.
    EXPECT_EQ(textAtPos(3, 400, 2000 + 700 * 4 + 100), QStringLiteral("    5"));
    EXPECT_EQ(textAtPos(1, 4000, 620), QStringLiteral("一工区"));
    EXPECT_EQ(textAtPos(1, 2500, 1080), QStringLiteral("   1 : １階 柱"));
    EXPECT_EQ(textAtPos(1, 200, 1080), QStringLiteral("2 Ｆ  柱"));

    // The temporary hold lives until the end of this statement and so covers the whole write. The
    // rows receive the running number, 45 for the last one, not its place 5 on page 3.
    numberNameLineRows(*hold(), *genba, l);
    EXPECT_EQ(genba->scalar(QStringLiteral("SELECT エフNo FROM 加工テーブル WHERE 伸切寸 = 1044")).toInt(), 45);
}

TEST_F(NameSheetTest, EqualRowsMergeShapeZeroNeverAndTheStoredLengthOnlyWhenItCounts)
{
    const int64_t a = row(2400, 12);
    const int64_t b = row(2400, 8);
    // This row differs from the two above only in its stored length, so it joins them or stands
    // alone depending on byStoredLength.
    row(2400, 5, {{"伸定尺", 7.0}});
    row(3000, 1, {{"形状No", 0}});
    row(3000, 1, {{"形状No", 0}});
    // The print order puts the rows read from a sheet (shape 0) first.
    auto l = lines();
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[0].count, 1);
    EXPECT_EQ(l[1].count, 1);
    // With the stored length ignored, 12 + 8 + 5 pieces come together; with it counted, the line
    // splits into 20 and 5.
    EXPECT_EQ(l[2].count, 25);
    l = lines(true, 1);
    ASSERT_EQ(l.size(), 4u);
    EXPECT_EQ(l[2].count, 20);
    // A merged line keeps the ids of all its rows, because the number is later written back to
    // each of them.
    EXPECT_EQ(l[2].rowIds, (std::vector<int64_t>{a, b}));
    EXPECT_EQ(l[3].count, 5);
    // The stored 6.0 m gives two pieces of 2400 a bar: 10 bars.
    EXPECT_EQ(l[2].choice.Tei_Torisu, 2);
    EXPECT_EQ(l[2].choice.Tei_Honsu, 10);

    // Unprinted rows lose an earlier number.
    genba->exec(QStringLiteral("UPDATE 加工テーブル SET エフNo = 9"));
    genba->exec(QStringLiteral("UPDATE 加工テーブル SET 表示ﾌﾗｸﾞ = 0 WHERE 伸切寸 = 3000"));
    numberNameLineRows(*hold(), *genba, lines());
    EXPECT_EQ(genba->scalar(QStringLiteral("SELECT SUM(エフNo) FROM 加工テーブル WHERE 伸切寸 = 3000")).toInt(), 0);
    EXPECT_EQ(genba->scalar(QStringLiteral("SELECT MAX(エフNo) FROM 加工テーブル")).toInt(), 1);
}

TEST_F(NameSheetTest, AChangeOfNameDateTimeMemberOrFloorStartsAPage)
{
    struct Case {
        const char* column;
        QVariant value;
    };
    // Each case changes one column of the second row against the first, so a page break can only
    // come from that column.
    const Case cases[] = {{"登録名", 2}, {"予備7", QStringLiteral("24/05/01")}, {"加工時間", QStringLiteral("10:00")},
                          {"部位", 3}, {"階", 5}};
    for (const Case& c : cases) {
        genba->exec(QStringLiteral("DELETE FROM 加工テーブル"));
        row(1000, 1);
        // The different cut keeps the rows from merging, which matters for the check that two
        // lines come out.
        row(1100, 1, {{QString::fromUtf8(c.column), c.value}});
        const auto l = lines();
        ASSERT_EQ(l.size(), 2u) << c.column;
        EXPECT_EQ(l[1].page, 2) << c.column;
        EXPECT_EQ(l[1].lineOnPage, 1) << c.column;
    }
    // Rows of one date and time share the page.
    genba->exec(QStringLiteral("DELETE FROM 加工テーブル"));
    row(1000, 1, {{"予備7", QStringLiteral("24/05/01")}, {"加工時間", QStringLiteral("10:00")}});
    row(1100, 1, {{"予備7", QStringLiteral("24/05/01")}, {"加工時間", QStringLiteral("10:00")}});
    EXPECT_EQ(lines()[1].page, 1);
}

TEST_F(NameSheetTest, WeightsFollowTheSwitchAndTheLegendNamesThePagesMarks)
{
    // 2400 × 20 of D13: 47.76 kg fitted; 12.0 m × 4 bars for the standard.
    row(2400, 20, {{"予備2", 3}});
    // Members 1, 2 and 3 put the three lines on pages of their own, so each legend can be checked
    // against a single mark.
    row(1000, 3, {{"予備2", 2}, {"部位", 2}});
    // A line with 伸本定 0 is not weighed, and its page carries neither line weight nor legend.
    row(1500, 2, {{"伸本定", 0}, {"部位", 3}});
    const auto l = lines();
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[0].fittedKg, 48);
    // Raw currency counts ten-thousandths. A 12.0 m bar gives five pieces of 2400, so 20 pieces
    // need 4 bars; adding 5000 before the division rounds half up to whole kilograms.
    EXPECT_EQ(l[0].standardKg, (shared::Get_TeijyakuZoriri(1, 17).raw() * 4 + 5000) / 10000);
    EXPECT_FALSE(l[2].weighed);

    printNameDetailSheet(s, l, settings);
    ASSERT_EQ(rec.pages(), 3);
    EXPECT_TRUE(pageHas(1, QStringLiteral("取付㎏")));
    EXPECT_EQ(textAtPos(1, 7440, 2450), QStringLiteral("     48"));
    EXPECT_EQ(textAtPos(1, 200, 16150), QStringLiteral("★はNXW"));
    EXPECT_EQ(textAtPos(2, 200, 16150), QStringLiteral("Uはウルボン"));
    EXPECT_EQ(textAtPos(2, 5700, 2250), QStringLiteral("U 13"));
    EXPECT_EQ(textAtPos(3, 200, 16150), QStringLiteral("<none>"));
    EXPECT_EQ(textAtPos(3, 7440, 2450), QStringLiteral("<none>"));
    EXPECT_EQ(textAtPos(1, 8600, 1000), QStringLiteral("ﾍﾟｰｼﾞ取付重量     48 Kg"));

    // The recording would otherwise still hold the pages of the first print.
    rec.clearOps();
    // The switch removes the weight head and the line weights, but the page's total weight stays
    // at the top.
    settings.weights = false;
    printNameDetailSheet(s, l, settings);
    EXPECT_FALSE(pageHas(1, QStringLiteral("取付㎏")));
    EXPECT_EQ(textAtPos(1, 7440, 2450), QStringLiteral("<none>"));
    EXPECT_EQ(textAtPos(1, 7450, 2250), QStringLiteral("     20"));
    EXPECT_EQ(textAtPos(1, 8600, 1000), QStringLiteral("ﾍﾟｰｼﾞ取付重量     48 Kg"));
}

TEST_F(NameSheetTest, ALineWithoutAChoicePrintsPointZeroAndNoBars)
{
    // No bar can be chosen for a cut of 0, so the length and count columns fall back to their
    // empty forms.
    row(0, 3);
    const auto l = lines();
    ASSERT_EQ(l.size(), 1u);
    EXPECT_FALSE(l[0].choice.chosen);
    printNameDetailSheet(s, l, settings);
    EXPECT_EQ(textAtPos(1, 8500, 2050), QStringLiteral("  .0"));
    EXPECT_EQ(textAtPos(1, 9300, 2050), QStringLiteral("    "));
    EXPECT_EQ(textAtPos(1, 10050, 2250), QStringLiteral("         "));

    // A stored length shorter than the piece: no choice, and no weight.
    genba->exec(QStringLiteral("UPDATE 加工テーブル SET 伸切寸 = 4000, 伸定尺 = 3.5"));
    // No piece of 4000 fits into a bar of 3.5 m, and with the stored length binding no other bar
    // is tried.
    const auto kept = lines(true, 1);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_FALSE(kept[0].choice.chosen);
    EXPECT_FALSE(kept[0].weighed);
    EXPECT_EQ(kept[0].fittedKg, 0);
}

TEST(NameSheetFloors, FloorTexts)
{
    // Negative floors are basements, so -1 gives B1. Code 75 lies among the named ones but has no
    // name, and prints as a plain number.
    const std::pair<int, const char*> cases[] = {{76, "Ｒ Ｆ"}, {77, "ＰＨ"},  {78, "階なし"},  {0, "基礎"},
                                                 {-1, "Ｂ１Ｆ"}, {-5, "Ｂ５Ｆ"}, {71, "外構"},     {74, "駐輪場"},
                                                 {75, "75 Ｆ"},  {3, "3 Ｆ"}};
    for (const auto& [floor, text] : cases)
        EXPECT_EQ(nameSheetFloorText(floor), QString::fromUtf8(text)) << floor;
}

TEST(BarWeightOfLength, TableLengthsAndTheLongerOnesByTheUnitMass)
{
    // The first argument is the position of the diameter, 0 for D10 and 1 for D13; the length is
    // in millimetres. Up to 13 m the weight comes from the table.
    EXPECT_EQ(shared::barWeightOfLength(1, 6000), shared::Get_TeijyakuZoriri(1, 5));
    EXPECT_EQ(shared::barWeightOfLength(0, 13000), shared::Get_TeijyakuZoriri(0, shared::kThirteenMetres));
    // D13 12.5 m: 0.995 × 12.5 = 12.4375 kg, three figures: 12.4.
    EXPECT_EQ(shared::barWeightOfLength(1, 12500), vb::Currency::fromRaw(124000));
    // D10 12.5 m: 0.56 × 12.5 = 7.0 kg.
    EXPECT_EQ(shared::barWeightOfLength(0, 12500), vb::Currency::fromRaw(70000));
}

} // namespace

namespace {

// The same sheet through a real PDF, to show that its texts survive the printer and can be
// extracted.
class NameSheetPdf : public qmv::test::PdfReportTest {};

TEST_F(NameSheetPdf, TheSheetReadsBackFromThePdf)
{
    // These rows are built in memory, so merging, choosing and printing run here without reading
    // the marked rows from a database.
    std::vector<shared::list::ListLine> rows;
    for (int i = 0; i < 3; ++i) {
        shared::list::ListLine l;
        l.rowId = i + 1;
        l.tourokuMei = 1;
        l.bui = 1;
        // Floor 76 is the roof and must come back as "Ｒ Ｆ".
        l.kai = 76;
        l.futosa = 13;
        l.keijoNo = 0;
        l.kirisun = 2400 + 100 * i;
        l.goukei = 12;
        l.honTei = 1;
        l.yobi2 = 1;
        rows.push_back(l);
    }
    auto lines = mergeNameLines(rows, false);
    chooseNameLines(lines, 0, shared::tally::pellunRules(s));
    // Only the project name and the memo are set; the sheet has to print without the name lookups.
    NameSheetSettings st;
    st.projectName = QStringLiteral("北町共同住宅");
    st.memo = QStringLiteral("一工区");
    printNameDetailSheet(s, lines, st);
    int pages = 0;
    const QString text = lastDocument(&pages);
    EXPECT_EQ(pages, 1);
    expectAll(text, {"加  工　明  細　書", "工事名：北町共同住宅", "一工区", "Ｒ Ｆ", "ﾍﾟｰｼﾞ取付重量", "D 13", "2,400"});
}

} // namespace
