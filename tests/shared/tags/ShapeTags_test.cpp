/*
 * Checks the shape tags from the database rows to the printed sheet, in the order the work runs.
 * prepareShapeGroups writes a class and a dimension list to the rows, groupShapeTags joins equal
 * rows into groups, groupStandards looks for a standard length for each group, walkShapeGroups
 * gives out tag numbers and the rows to mark, and printShapeTags draws the result. Groups and
 * standards are parallel lists matched by index. The grouping tests use a database table, the walk
 * tests hand-made groups, and the layout tests a recording printer with hand-made quantities; the
 * last test reads PDFs back.
 */
#include "shared/tags/ShapeTags.h"

#include "platform/core/IniFile.h"
#include "shared/ReportPrinter.h"
#include "shared/StampingHold.h"
#include "shared/reports/ReportTestSupport.h"
#include "shared/schema/Schema.h"
#include "support/PrintAsserts.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qmv;
using namespace qmv::shared::tags;
using qmv::shared::reports::DetailGroup;
using qmv::test::ExpectedText;
using qmv::test::hasTextAt;

namespace {

// Gives each listed diameter a standard length range of 3500 to 12000. The list leaves out 7 and
// 14, and the standard-length test depends on that: 7 falls back on the limits of D10, while 14
// has none.
void writeLimits()
{
    const QString ini = QString::fromLatin1(schema::kZavuvIni);
    for (int d : {10, 13, 16, 19, 22, 25, 29, 32, 35, 38, 41, 51}) {
        Ini::WritePrivateProfileString("zev", QStringLiteral("D%1最小値").arg(d), "3500", ini);
        Ini::WritePrivateProfileString("zev", QStringLiteral("D%1最大値").arg(d), "12000", ini);
    }
}

class ShapeTagGroupsTest : public test::ReportTest {
protected:
    // The number the next add() gives out. It starts at 1 and is not reset within a test, so the
    // row numbers in the expected strings follow the order of the add() calls, even after the
    // table has been emptied.
    int next = 1;
    void SetUp() override
    {
        ReportTest::SetUp();
        writeLimits();
        s.SentakuDBMei = "GENBA001.MDB";
        s.dbGenba = test::makeDb("\\QMV\\DATA\\GENBA001.MDB", schema::genbaTables());
    }
    // One row; 行No counts up; page 1, row = 行No.
    void add(QVariantMap extra = {})
    {
        QVariantMap row = {{"行No", next}, {"追加No", 0},  {"頁", 1},        {"行", next},   {"形状No", 5},
                           {"太さ", 13},   {"伸切寸", 2500}, {"合計", 4},     {"伸本定", 2},  {"伸定尺", 5.0},
                           {"寸法1", 1500}, {"寸法2", 300}, {"予備2", 1},     {"DataNo", 1}};
        // Values from extra replace the defaults of the same column, so a test names just what
        // differs. An empty QVariant stores Null.
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            row[it.key()] = it.value();
        test::insertRow(*s.dbGenba, "加工テーブル", row);
        ++next;
    }
    // Runs preparation before grouping, because the class written to the rows by the first decides
    // the group order of the second when raw bars come first. r is a copy, so putting 999 in place
    // of an upper shape number of 0 leaves the caller's request alone.
    std::vector<DetailGroup> groups(ShapeTagRequest r)
    {
        if (r.shapeTo == 0)
            r.shapeTo = 999;
        prepareShapeGroups(*s.dbGenba, r.rawFirst);
        return groupShapeTags(*s.dbGenba, r);
    }
    // Each group as "shape/cut/count:rows".
    static QStringList describe(const std::vector<DetailGroup>& gs)
    {
        QStringList out;
        for (const DetailGroup& g : gs) {
            QStringList rows;
            for (int64_t id : g.rowIds)
                rows << QString::number(id);
            // A missing shape shows as -1 and a missing cut length as "null", so a Null cannot be
            // mistaken for a stored 0.
            out << QStringLiteral("%1/%2/%3:%4")
                       .arg(g.keijouNo.value_or(-1))
                       .arg(g.kirisun ? QString::number(*g.kirisun) : QStringLiteral("null"))
                       .arg(g.goukeiHonsu)
                       .arg(rows.join(u','));
        }
        return out;
    }
};

TEST_F(ShapeTagGroupsTest, GroupsMergeEqualRowsAndSplitOnAnyKey)
{
    add();                                  // 1
    add({{"合計", 6}});                     // 2: same group as 1
    add({{"寸法2", 301}});                  // 3: one dimension differs
    add({{"予備2", 2}});                    // 4: steel class differs
    add({{"形状No", 0}});                   // 5: no shape: never grouped
    add({{"合計", 0}});                     // 6: nothing to bundle
    add({{"伸切寸", QVariant()}});          // 7: its own group, no cut length
    add({{"形状No", 2}, {"伸切寸", 1000}}); // 8
    // Rows 1 and 2 join, 4 + 6 = 10, and rows 5 and 6 are absent. Within shape 5 the Null cut
    // length comes first. Row 4 stands before row 3 because the dimension list 1500,300 sorts
    // ahead of 1500,301 before the steel class is compared.
    EXPECT_EQ(describe(groups({})),
              QStringList({"2/1000/4:8", "5/null/4:7", "5/2500/10:1,2", "5/2500/4:4", "5/2500/4:3"}));
    // The shape range, and a page/row range given backwards resolved by the caller.
    ShapeTagRequest r;
    r.shapeFrom = 5;
    r.shapeTo = 5;
    // The range is applied before the grouping: with row 1 outside it, the first group keeps just
    // row 2 and a total of 6 instead of 10.
    r.rows = shared::tally::GyoRange{2, 4};
    EXPECT_EQ(describe(groups(r)), QStringList({"5/2500/6:2", "5/2500/4:4", "5/2500/4:3"}));
    // The dimension list reached the rows.
    EXPECT_EQ(s.dbGenba->scalar("SELECT 予備5 FROM 加工テーブル WHERE 行No = 1").toString(), "1500,300,,,,,,,,,");
}

TEST_F(ShapeTagGroupsTest, DataNoKeepsRowsApartUnlessTheStoredLengthGroups)
{
    add({{"DataNo", 2}});
    add({{"DataNo", QVariant()}, {"形状No", 7}});
    add({{"DataNo", 1}});
    add({{"DataNo", 2}, {"伸定尺", 6.0}});
    // Without the stored length: DataNo first (none first), then the keys.
    EXPECT_EQ(describe(groups({})), QStringList({"7/2500/4:2", "5/2500/4:3", "5/2500/8:1,4"}));
    ShapeTagRequest stored;
    stored.storedLength = true;
    const auto gs = groups(stored);
    // With storedLength the roles change: rows 1 and 3 join across different DataNo values because
    // both have 5.0, and row 4 stands alone with its 6.0, which the group carries in teijyaku. The
    // groups are now in shape order.
    EXPECT_EQ(describe(gs), QStringList({"5/2500/8:1,3", "5/2500/4:4", "7/2500/4:2"}));
    EXPECT_EQ(gs[1].teijyaku, vb::Currency::fromDouble(6.0));
}

TEST_F(ShapeTagGroupsTest, RawFirstClassesOrderTheGroups)
{
    struct Row {
        int shape, cut, perBar;
        int cls;  // expected 予備3
    };
    // Shape 1 cut to 6000 with one piece per bar is class 1, but two pieces per bar, or a cut of
    // 6250, makes it class 3. Shape 5 at 12000 is class 2, while 12500 and 3000 both give class 4.
    const Row rows[] = {
        {1, 6000, 1, 1}, {1, 6000, 2, 3}, {1, 6250, 1, 3}, {5, 12000, 1, 2}, {5, 12500, 1, 4}, {5, 3000, 1, 4},
    };
    for (const Row& r : rows)
        add({{"形状No", r.shape}, {"伸切寸", r.cut}, {"伸本定", r.perBar}});
    add({{"伸本定", QVariant()}, {"伸切寸", 6000}});  // a Null keeps class 0
    ShapeTagRequest r;
    r.rawFirst = true;
    const auto gs = groups(r);
    QList<int> classes;
    for (const DetailGroup& g : gs)
        classes << g.yobi3;
    // Class ranks ahead of shape: the class 2 group, of shape 5, stands between the shape 1 groups
    // of classes 1 and 3. The row with the Null comes first with class 0.
    EXPECT_EQ(classes, QList<int>({0, 1, 2, 3, 3, 4, 4}));
    // Entry i of rows was added as row number i + 1. The seventh row has no entry there; its class
    // 0 is covered by the list above.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(s.dbGenba->scalar("SELECT 予備3 FROM 加工テーブル WHERE 行No = ?", {i + 1}).toInt(), rows[i].cls) << i;
}

TEST_F(ShapeTagGroupsTest, MachineAndMarkedRowConditions)
{
    // Row 1 has a machine and the print mark, row 2 a blank machine and no mark, row 3 a Null
    // machine and the mark. Their cut lengths differ so that they cannot join, and each shows up
    // under its own length.
    add({{"加工機ID", "M1"}, {"エフ印刷マーク", -1}});
    add({{"加工機ID", " "}, {"伸切寸", 2600}});
    add({{"加工機ID", QVariant()}, {"伸切寸", 2700}, {"エフ印刷マーク", -1}});
    struct Case {
        int16_t filter;
        bool marked;
        QStringList expected;
    };
    // Filter 1 takes all three rows, 2 the row with a machine ID and 3 those without; a blank ID
    // counts as none, just like Null. markedOnly works on top of the filter and takes out row 2.
    const Case cases[] = {
        {1, false, {"5/2500/4:1", "5/2600/4:2", "5/2700/4:3"}},
        {2, false, {"5/2500/4:1"}},
        {3, false, {"5/2600/4:2", "5/2700/4:3"}},
        {1, true, {"5/2500/4:1", "5/2700/4:3"}},
        {2, true, {"5/2500/4:1"}},
        {3, true, {"5/2700/4:3"}},
    };
    for (const Case& c : cases) {
        ShapeTagRequest r;
        r.jidouKikaiUmu = 1;
        r.jidoukiFilter = c.filter;
        r.markedOnly = c.marked;
        EXPECT_EQ(describe(groups(r)), c.expected) << c.filter << c.marked;
    }
}

TEST_F(ShapeTagGroupsTest, AFailingClassificationLeavesEveryRowAsItWas)
{
    add();
    // The old values go in before the trigger exists, since it would refuse this update too.
    s.dbGenba->exec("UPDATE 加工テーブル SET 予備3 = 9, 予備5 = 'old'");
    // In SQLite, ABORT backs out the failing statement alone, so a class update made earlier would
    // stay unless the whole preparation is rolled back. The trigger fires on 予備5; a half-done
    // preparation would show here as a changed 予備3.
    s.dbGenba->exec("CREATE TRIGGER refuse BEFORE UPDATE OF 予備5 ON 加工テーブル BEGIN SELECT RAISE(ABORT, 'no'); END");
    EXPECT_THROW(prepareShapeGroups(*s.dbGenba, true), DbError);
    EXPECT_EQ(s.dbGenba->scalar("SELECT 予備3 || 予備5 FROM 加工テーブル").toString(), "9old");
}

TEST_F(ShapeTagGroupsTest, StandardLengthsOneSnapshotAndMissingOnesNamed)
{
    add();                                             // 2500 × 4 of D13
    add({{"太さ", 7}, {"伸切寸", 3000}});              // D7 takes D10's limits
    add({{"太さ", 14}, {"伸切寸", 3000}});             // a size without limits
    add({{"伸切寸", 0}, {"形状No", 6}});               // cut length 0
    const auto gs = groups({});
    // The false asks for lengths worked out from the limits and not for the stored ones. The
    // result has one entry per group in the same order, so st[i] belongs to gs[i].
    const auto st = groupStandards(s, gs, false);
    QList<bool> known;
    for (const auto& k : st)
        known << k.known;
    // Groups by diameter: 7, 13 (cut 2500), 13 (cut 0), 14.
    EXPECT_EQ(describe(gs), QStringList({"5/3000/4:2", "5/2500/4:1", "6/0/4:4", "5/3000/4:3"}));
    // Diameter 7 is known through the limits of D10. A cut length of 0 and a diameter without
    // limits leave a group without a standard length.
    EXPECT_EQ(known, QList<bool>({true, true, false, false}));
    // Four pieces of 2500 make 10000, which lies within 3500 to 12000, so all four come out of one
    // length.
    EXPECT_EQ(st[1].tei.Tei_Torisu, 4);
    // The message names each group without a standard length by diameter, shape and cut length,
    // and adds the page and row where the entry stands in the list.
    const QString m = missingStandardMessage(gs, st);
    EXPECT_TRUE(m.contains("D13　形状No 6　切寸 0　（1頁 4行）")) << m.toStdString();
    EXPECT_TRUE(m.contains("D14　形状No 5　切寸 3000　（1頁 3行）")) << m.toStdString();

    // The stored length: its own pieces and bars; a length that takes no
    // piece keeps zero results, none at all is missing.
    s.dbGenba->exec("DELETE FROM 加工テーブル");
    // These rows are numbered 5 to 7, but the checks go by group index. A 7.5 length gives two
    // whole pieces of 3000, with 1500 left over, and 5 pieces at two a length need 3 bars, the
    // last one used in part.
    add({{"伸定尺", 7.5}, {"伸切寸", 3000}, {"合計", 5}});
    add({{"伸定尺", 2.0}, {"伸切寸", 3000}, {"形状No", 6}});
    add({{"伸定尺", QVariant()}, {"形状No", 7}});
    ShapeTagRequest r;
    r.storedLength = true;
    const auto sg = groups(r);
    const auto ss = groupStandards(s, sg, true);
    ASSERT_EQ(ss.size(), 3u);
    EXPECT_TRUE(ss[0].known);
    EXPECT_EQ(ss[0].tei.Tei_Torisu, 2);
    EXPECT_EQ(ss[0].tei.Tei_Honsu, 3);
    EXPECT_EQ(piecesPerLengthText(ss[0].tei.Tei_Torisu, ss[0].tei.Tei_Nagasa), "2/7.5");
    EXPECT_TRUE(ss[1].known);
    EXPECT_EQ(ss[1].tei.Tei_Torisu, 0);
    EXPECT_FALSE(ss[2].known);
}

// --- the walk ----------------------------------------------------------------

DetailGroup group(int cls, int64_t id, bool cut = true)
{
    DetailGroup g;
    g.yobi3 = cls;
    g.futosa = 13;
    g.keijouNo = 5;
    if (cut)
        g.kirisun = 2500;
    g.goukeiHonsu = 4;
    g.rowIds = {id};
    return g;
}

// One walk: the classes of the groups in order, then the tags and marked rows that must come out.
// Group indexes and row ids both count from 0 and match, so the numbers in tags and marked can be
// compared directly.
struct WalkCase {
    const char* name;
    std::vector<int> classes;      // -1: a group without cut length; 9: no standard length
    ShapeWalkOptions options;
    QStringList tags;              // "number:groups"
    std::vector<int64_t> marked;
};

// Writes each tag as its number and the indexes of its groups, such as "6:5,6" for the tag
// numbered 6 that holds the sixth and seventh groups.
QStringList tagsOf(const ShapeWalk& w)
{
    QStringList out;
    for (const ShapeTag& t : w.tags) {
        QStringList g;
        for (size_t i : t.groups)
            g << QString::number(i);
        out << QStringLiteral("%1:%2").arg(t.number).arg(g.join(u','));
    }
    return out;
}

TEST(ShapeTagWalk, NumbersStartsDeclinesAndFiveGroupTags)
{
    ShapeWalkOptions plain;
    ShapeWalkOptions restart;
    restart.startNumber = 3;
    ShapeWalkOptions raw;
    raw.rawFirst = true;
    // This set and the five-group sets below are copied from raw, directly or through five, so
    // rawFirst is on in all of them.
    ShapeWalkOptions declined = raw;
    declined.skipRaw = true;
    declined.skipRawBent = true;
    ShapeWalkOptions five = raw;
    five.fiveGroupTags = true;
    ShapeWalkOptions fiveDeclined = five;
    fiveDeclined.skipRawBent = true;
    ShapeWalkOptions fiveAgain = five;
    fiveAgain.startNumber = 3;
    ShapeWalkOptions noStandardNeeded;
    noStandardNeeded.needStandard = false;
    // Being passed over and coming before startNumber are different. A group without a cut length,
    // or without a standard length where one is needed, gets no number, no tag and no mark. A
    // group before startNumber uses up its number and is marked, but gets no tag: with a start of
    // 3, groups 0 and 1 take numbers 1 and 2. If startNumber lies beyond the last group, no tag
    // comes out and the groups are still marked.
    const WalkCase cases[] = {
        {"plain", {3, 3, 4}, plain, {"1:0", "2:1", "3:2"}, {0, 1, 2}},
        {"passedOver", {3, -1, 9, 4}, plain, {"1:0", "2:3"}, {0, 3}},
        {"standardNotNeeded", {3, 9}, noStandardNeeded, {"1:0", "2:1"}, {0, 1}},
        {"restartCountsEarlierGroups", {1, 3, 3, 4}, restart, {"3:2", "4:3"}, {0, 1, 2, 3}},
        {"beyondTheLast", {3, 3}, restart, {}, {0, 1}},
        {"declinedGetNoNumber", {1, 2, 3, 1, 4}, declined, {"1:2", "2:4"}, {2, 4}},
        {"sevenRawThenCut", {1, 1, 1, 1, 1, 1, 1, 3, 3}, five, {"1:0,1,2,3,4", "6:5,6", "8:7", "9:8"},
         {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {"classZeroEndsAnOpenTag", {1, 1, 0, 2}, five, {"1:0,1", "3:2", "4:3"}, {0, 1, 2, 3}},
        {"declinedEndsAnOpenTag", {1, 2, 1}, fiveDeclined, {"1:0", "2:2"}, {0, 2}},
        {"restartInsideRawGroups", {1, 1, 1, 1}, fiveAgain, {"3:2,3"}, {0, 1, 2, 3}},
    };
    // A five-group tag has the number of its first group, and the groups inside it use up numbers
    // too: seven raw groups give tags 1 and 6, and the next group is number 8. A declined group
    // closes the open tag but uses no number and gets no mark, so classes 1, 2, 1 with class 2
    // declined give tags 1 and 2.
    for (const WalkCase& c : cases) {
        std::vector<DetailGroup> gs;
        std::vector<GroupStandard> st;
        int64_t id = 0;
        for (int cls : c.classes) {
            // -1 and 9 are codes of this table, not classes: both become class 3, -1 without a cut
            // length and 9 with an unknown standard length. id++ hands out row ids equal to the
            // group indexes.
            gs.push_back(group(cls < 0 || cls == 9 ? 3 : cls, id++, cls >= 0));
            GroupStandard k;
            k.known = cls != 9;
            st.push_back(k);
        }
        const ShapeWalk w = walkShapeGroups(gs, st, c.options);
        EXPECT_EQ(tagsOf(w), c.tags) << c.name;
        EXPECT_EQ(w.markRows, c.marked) << c.name;
    }
}

// --- layouts -----------------------------------------------------------------

class ShapeTagPrintTest : public test::ReportTest {
protected:
    ShapeTagRun run;
    std::vector<DetailGroup> gs;
    std::vector<GroupStandard> st;
    // Where the shape drawer was called, in call order. rec.clearOps() does not touch this list or
    // shapeX, so a test that prints again and compares a whole list has to empty it first.
    std::vector<double> shapeY;
    std::vector<double> shapeX;
    void SetUp() override
    {
        ReportTest::SetUp();
        run.settings.projectName = "中央ビル新築工事";
        run.settings.customerName = "山田建設";
        run.memo = "二階分";
        run.gradeOf = [](const ListLine&) { return QStringLiteral("SD295A"); };
        // Leaves the context red and in a serif font, so a layout that does not set colour and
        // font again for the texts after the shape fails the checks on them.
        run.drawShape = [this](PrintContext& p, double x, double y, const ListLine&) {
            shapeX.push_back(x);
            shapeY.push_back(y);
            p.ForeColor = qRgb(255, 0, 0);
            p.setFontName("ＭＳ 明朝");
        };
        run.drawReducedShape = run.drawShape;
    }
    // Fills gs and st side by side with n equal entries for rows 1 to n: 1234 pieces, two to a 5.0
    // length, hence 617 bars. Both lists are rebuilt from empty, so a test that wants other values
    // must set them after this call.
    void groupsOf(int n, int cls = 3)
    {
        gs.clear();
        st.clear();
        for (int i = 0; i < n; ++i) {
            DetailGroup g = group(cls, i + 1);
            g.goukeiHonsu = 1234;
            gs.push_back(g);
            GroupStandard k;
            k.known = true;
            k.tei.Tei_Torisu = 2;
            k.tei.Tei_Honsu = 617;
            k.tei.Tei_Nagasa = vb::Currency::fromDouble(5.0);
            st.push_back(k);
        }
    }
    // The walk is done before the document opens and settles which groups appear and under what
    // numbers; the layout then places the tags it is given. gs and st must have the same length.
    void print(const ShapeTagLayout& layout, const ShapeWalkOptions& o = {})
    {
        const ShapeWalk w = walkShapeGroups(gs, st, o);
        shared::reports::runPrint(s, [&] { shared::Set_EfuSheetPrinter(s, "EPSON VP-4200", 1, 2); }, {},
                                  [&](PrintContext& p, const shared::reports::PageProgress&) {
                                      printShapeTags(p, layout, run, gs, st, w, {});
                                  });
    }
    static ExpectedText at(double x, double y, const QString& text, double size) { return {x, y, text, size, true}; }
    // Collects the numbers from the "No " labels in the order they were printed, without the label
    // and its padding.
    QStringList groupNumbersOf() const
    {
        QStringList out;
        for (const PrintOp& op : rec.texts())
            if (op.text.startsWith("No "))
                out << op.text.mid(3).trimmed();
        return out;
    }
    // Asks the recorder for the height of one line in this font. Layouts spaced by lines are
    // checked against this measure, so the expected positions do not depend on a fixed number.
    double lineHeightAt(double size, bool bold) const
    {
        FontState f;
        f.name = QStringLiteral("ＭＳ ゴシック");
        f.size = size;
        f.bold = bold;
        return rec.lineHeight(f);
    }
};

TEST_F(ShapeTagPrintTest, A4TenUpItemsOfOneTag)
{
    groupsOf(1);
    print(keijoA4TenUpLayout());
    const double x0 = 950, y0 = 940;
    EXPECT_TRUE(hasTextAt(rec, 1, at(x0 + 100, y0 + 100, "中央ビル新築工事", 16)));
    EXPECT_TRUE(hasTextAt(rec, 1, at(x0 + 0, y0 + 425, QString(25, QChar(0x2500)), 9)));
    EXPECT_TRUE(hasTextAt(rec, 1, at(x0 + 1900, y0 + 535, "山田建設", 13)));
    EXPECT_TRUE(hasTextAt(rec, 1, at(x0 + 500, y0 + 805, "二階分", 10)));
    EXPECT_TRUE(hasTextAt(rec, 1, at(x0 + 100, y0 + 2345, "SD295A", 10)));
    EXPECT_TRUE(hasTextAt(rec, 1, at(x0 + 800, y0 + 2195, "Ｄ13", 16)));
    EXPECT_TRUE(hasTextAt(rec, 1, at(x0 + 1800, y0 + 2195, " 2,500", 16)));
    EXPECT_TRUE(hasTextAt(rec, 1, at(x0 + 2900, y0 + 2195, "  1,234", 16)));
    EXPECT_TRUE(hasTextAt(rec, 1, at(x0 + 4100, y0 + 2345, "本", 10)));
    EXPECT_TRUE(hasTextAt(rec, 1, at(x0 + 100, y0 + 2530, "（ 定尺", 10)));
    EXPECT_TRUE(hasTextAt(rec, 1, at(x0 + 1100, y0 + 2530, " 2 ", 10)));
    EXPECT_TRUE(hasTextAt(rec, 1, at(x0 + 1900, y0 + 2530, "5.0", 10)));
    EXPECT_TRUE(hasTextAt(rec, 1, at(x0 + 2200, y0 + 2530, "    617本", 10)));
    EXPECT_TRUE(hasTextAt(rec, 1, at(x0 + 3100, y0 + 2530, "）", 10)));
    EXPECT_TRUE(hasTextAt(rec, 1, at(x0 + 3550, y0 + 2580, "No    1", 10)));
    // This layout prints the cut length without a unit, unlike the continuous form. The single
    // entry in shapeY shows that the shape is drawn once.
    EXPECT_FALSE(rec.findText("mm"));
    EXPECT_EQ(shapeY, std::vector<double>({y0 + 1140}));
    for (const PrintOp& op : rec.texts()) {
        EXPECT_EQ(op.color, qRgb(0, 0, 0)) << op.text.toStdString();
        EXPECT_EQ(op.font.name, "ＭＳ ゴシック");
    }
}

TEST_F(ShapeTagPrintTest, A4SheetsAndRestartNumbers)
{
    // Ten tags fill a sheet and must not open another; the eleventh does.
    const std::pair<int, int> cases[] = {{9, 1}, {10, 1}, {11, 2}};
    for (auto [n, sheets] : cases) {
        rec.clearOps();
        groupsOf(n);
        print(keijoA4TenUpLayout());
        EXPECT_EQ(rec.pages(), sheets) << n;
    }
    // Twelve groups from number 3: ten tags, one sheet, numbers 3 to 12.
    rec.clearOps();
    groupsOf(12);
    ShapeWalkOptions o;
    // Number 3 takes the first place on the sheet, so no gap is left for the two groups before it.
    // Number 12 is then the tenth tag: right column, fifth band, 4 × 2870 below the first.
    o.startNumber = 3;
    print(keijoA4TenUpLayout(), o);
    EXPECT_EQ(rec.pages(), 1);
    EXPECT_TRUE(hasTextAt(rec, 1, at(950 + 3550, 940 + 2580, "No    3", 10)));
    EXPECT_TRUE(hasTextAt(rec, 1, at(5900 + 3550, 940 + 4 * 2870 + 2580, "No   12", 10)));
    // A long project name prints smaller; 形式 "1" leaves the standard line off.
    rec.clearOps();
    run.settings.projectName = QString(14, QChar(0x5DE5));
    run.settings.efuKeishiki = "1";
    groupsOf(1);
    print(keijoA4TenUpLayout());
    // Fourteen wide characters print at 12 points where the shorter name takes 16. The place stays
    // the same, 950 + 100 across and 940 + 100 down.
    EXPECT_TRUE(hasTextAt(rec, 1, at(1050, 1040, run.settings.projectName, 12)));
    EXPECT_FALSE(rec.findText("（ 定尺"));
    EXPECT_TRUE(rec.findText("No    1"));
}

TEST_F(ShapeTagPrintTest, ContinuousFormTwoTagsAPage)
{
    groupsOf(3);
    print(keijoContinuousLayout());
    EXPECT_EQ(rec.pages(), 2);
    // Places on this form are counted in lines of 18-point bold type from the top T of the tag,
    // plus small fixed shifts.
    const double h = lineHeightAt(18, true);
    const double T = 100;
    EXPECT_TRUE(hasTextAt(rec, 1, at(500, T + 100, "中央ビル新築工事", 18)));
    EXPECT_TRUE(hasTextAt(rec, 1, at(3500, T + h + 90, "山田建設", 14)));
    EXPECT_TRUE(hasTextAt(rec, 1, at(500, T + 2 * h, "二階分", 12)));
    EXPECT_TRUE(hasTextAt(rec, 1, at(1300, T + 7 * h - 150, "Ｄ13", 18)));
    EXPECT_TRUE(hasTextAt(rec, 1, at(3800, T + 7 * h, "mm", 10)));
    EXPECT_TRUE(hasTextAt(rec, 1, at(4200, T + 7 * h - 150, "  1,234", 18)));
    EXPECT_TRUE(hasTextAt(rec, 1, at(700, T + 8 * h, "（ 定尺", 12)));
    EXPECT_TRUE(hasTextAt(rec, 1, at(5300, T + 8 * h, "No    1", 10)));
    EXPECT_EQ(shapeY.front(), T + 4 * h - 250);
    // The second tag starts 450 twips below the first tag's last line.
    const double second = T + 8 * h + lineHeightAt(10, true) - 150 + 600;
    EXPECT_TRUE(hasTextAt(rec, 1, at(5300, second + 8 * h, "No    2", 10)));
    // Two tags fill a page, so the third is back at the top place on page 2.
    EXPECT_TRUE(hasTextAt(rec, 2, at(5300, T + 8 * h, "No    3", 10)));
}

TEST_F(ShapeTagPrintTest, ContinuousLargeNumbersAndFiveGroupTags)
{
    groupsOf(1);
    // "3" selects the large arrangement: diameter and total grow from 18 to 23 points, the total
    // is no longer bold, and the standard length gets a headed block of its own at the right.
    run.settings.efuKeijouNoSize = "3";
    print(keijoContinuousLayout());
    const double h = lineHeightAt(18, true);
    const double T = 100;
    EXPECT_TRUE(hasTextAt(rec, 1, at(5900, T + 4 * h, "【定 尺】", 12)));
    EXPECT_TRUE(hasTextAt(rec, 1, {6200, T + 6 * h, "(    617本)", 12, true}));
    EXPECT_TRUE(hasTextAt(rec, 1, at(1300, T + 7 * h - 150, "Ｄ13", 23)));
    EXPECT_TRUE(hasTextAt(rec, 1, {3700, T + 7 * h - 150, "  1,234", 23, false}));

    // Raw-bar groups with counts 999 and 1000 on one five-group tag.
    rec.clearOps();
    // A blank brings the normal arrangement back. The totals are set after groupsOf, which would
    // otherwise overwrite them.
    run.settings.efuKeijouNoSize = " ";
    groupsOf(2, 1);
    gs[0].goukeiHonsu = 999;
    gs[1].goukeiHonsu = 1000;
    ShapeWalkOptions o;
    o.rawFirst = true;
    o.fiveGroupTags = true;
    print(keijoContinuousLayout(), o);
    const double y0 = T + 2 * h + 100;
    // 999 is the largest total that fits three digits: its line has the diameter at 4000 and the
    // total at 5600. At 1000 the line moves left to 3700 and 5200 and uses the wider field with a
    // thousands comma. The lines are 500 apart.
    EXPECT_TRUE(hasTextAt(rec, 1, at(4000, y0, "Ｄ13", 10)));
    EXPECT_TRUE(hasTextAt(rec, 1, {5600, y0, "999", 9, true}));
    EXPECT_TRUE(hasTextAt(rec, 1, at(3700, y0 + 500, "Ｄ13", 10)));
    EXPECT_TRUE(hasTextAt(rec, 1, {5200, y0 + 500, "  1,000", 9, true}));
    // A five-group tag has neither a number label nor a standard-length line. Both groups share
    // it, so one page is enough.
    EXPECT_FALSE(rec.textsContaining("No ").size());
    EXPECT_FALSE(rec.findText("（ 定尺"));
    EXPECT_EQ(rec.pages(), 1);
}

TEST_F(ShapeTagPrintTest, MarksOnlyAfterACleanDocument)
{
    s.SentakuDBMei = "GENBA001.MDB";
    s.dbGenba = test::makeDb("\\QMV\\DATA\\GENBA001.MDB", schema::genbaTables());
    // The row numbers 1 to 3 are the row ids that groupsOf(3) gives its groups, so stamping by id
    // finds these rows.
    for (int i = 1; i <= 3; ++i)
        test::insertRow(*s.dbGenba, "加工テーブル", {{"行No", i}});
    groupsOf(3);
    // One walk serves both runs, so the second prints the same tags and marks the same rows that
    // the broken one was given.
    const ShapeWalk w = walkShapeGroups(gs, st, {});
    const auto setUp = [&] { shared::Set_EfuSheetPrinter(s, "EPSON VP-4200", 1, 2); };
    // The document breaks off with PrintError, and no row may be stamped, not even one whose tag
    // was already drawn. The second run ends cleanly, returns 3 and stamps the three rows with the
    // time passed in.
    failAt = 20;
    const auto hold = shared::holdCurrentList(s, shared::StampingStep::TagPrint);
    EXPECT_THROW(runShapeTags(*hold, s, setUp, keijoA4TenUpLayout(), run, gs, st, w, {}, QDateTime::currentDateTime()),
                 PrintError);
    EXPECT_EQ(Printers::current(), "Canon LBP");
    EXPECT_EQ(s.dbGenba->scalar("SELECT COUNT(*) FROM 加工テーブル WHERE エフ印刷指示F IS NOT NULL").toInt(), 0);
    failAt = 0;
    const QDateTime when(QDate(2024, 5, 1), QTime(9, 5, 7));
    EXPECT_EQ(runShapeTags(*hold, s, setUp, keijoA4TenUpLayout(), run, gs, st, w, {}, when), 3);
    EXPECT_EQ(s.dbGenba->scalar("SELECT COUNT(*) FROM 加工テーブル WHERE エフ印刷指示F = '済' AND "
                                "エフ印刷指示日時 = '2024/05/01 09:05:07'")
                  .toInt(),
              3);
}

} // namespace

namespace {

// Adds nothing to the fixture; it gives the layout tests a suite name of their own.
class ShapeTagLayoutsTest : public ShapeTagPrintTest {};

TEST_F(ShapeTagLayoutsTest, EachLayoutPlacesItsItemsAndFillsItsSheets)
{
    const double h = lineHeightAt(18, true);
    // bold defaults to true, so the table names it just for texts of normal weight.
    struct Item {
        double x, y;
        QString text;
        double size;
        bool bold = true;
    };
    struct Case {
        const ShapeTagLayout* layout;
        int perPage;
        std::vector<Item> first;  // items of the first tag
    };
    // One entry per layout, with the number of tags a sheet holds and places on the first tag.
    // Terms in h are lines of 18-point bold type, plain numbers are fixed places. The layouts are
    // held by address, so the objects these functions refer to have to outlive the table.
    const Case cases[] = {
        {&keijoTwoColumnLayout(), 8,
         {{1100, 300, "中央ビル新築工事", 18}, {1100, 1200, "二階分", 11}, {1100, 1800, "Ｄ13", 30},
          {3600, 1750, " 2,500", 20}, {5200, 1750, "  1,234", 20}, {3000, 2200, "（ 定尺", 11}, {4200, 2200, "5.0", 11},
          {4900, 2200, " 2 ", 11}, {6400, 3700, "No    1", 10}, {4500, 3950, "山田建設", 11}}},
        {&keijoB5Layout(), 6,
         {{1700, 105, "中央ビル新築工事", 18}, {1200, 5 + h + 90, QString(29, QChar(0x2500)), 9},
          {4700, 5 + h + 200, "山田建設", 14}, {1700, 5 + 2 * h, "二階分", 12}, {2500, 5 + 7 * h - 150, "Ｄ13", 18},
          {1550, 5 + 8 * h, "（ 定尺", 12}, {2800, 5 + 8 * h - 150, " 2 ", 12}, {5450, 5 + 8 * h - 150, "No    1", 10}}},
        {&keijoA4NoMarginLayout(), 10,
         {{500, 150, "中央ビル新築工事", 18}, {1300, 50 + 7 * h - 150, "Ｄ13", 18}, {500, 50 + 8 * h - 150, "（ 定尺", 12},
          {2850, 50 + 8 * h - 150, "    617本", 12}, {4250, 50 + 8 * h - 100, "No    1", 10}}},
        {&keijoA4TwelveLayout(), 12,
         {{850, 0, "中央ビル新築工事", 16}, {2650, 435, "山田建設", 13}, {850, 670, "二階分", 10},
          {1550, 1765, "Ｄ13", 16}, {4300, 2080, "No    1", 10}}},
        {&keijoA4NineLayout(), 9,
         {{10, 948, "No     1", 8, false}, {800, 948, "中央ビル新築工事", 7.5, false}, {4100, 1248, "Ｄ", 10, false},
          {4450, 1398, "13", 25, false}, {4100, 2548, " 2,500", 20, false}, {4150, 3698, "1,234", 20, false},
          {1050, 4028, " 5.0 m /  2      617 本", 10, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout->name.toStdString());
        // One tag short of a full sheet, exactly full, and one over. A tag prints the project name
        // and its number label once, so both counts must equal n. The local pages therefore holds
        // a number of tags, not of sheets.
        for (int n : {c.perPage - 1, c.perPage, c.perPage + 1}) {
            rec.clearOps();
            groupsOf(n);
            ShapeWalkOptions o;
            print(*c.layout, o);
            const int pages = int(rec.findTexts("中央ビル新築工事").size());
            EXPECT_EQ(pages, n) << n;
            EXPECT_EQ(rec.textsContaining("No ").size(), n) << n;
        }
        rec.clearOps();
        // One tag more than fits must open exactly one further sheet. This print is also the one
        // whose first tag is compared with the table.
        groupsOf(c.perPage + 1);
        print(*c.layout);
        EXPECT_EQ(rec.pages(), 2);
        for (const Item& it : c.first)
            EXPECT_TRUE(hasTextAt(rec, 1, {it.x, it.y, it.text, it.size, it.bold})) << it.text.toStdString();
    }
}

TEST_F(ShapeTagLayoutsTest, LargeStandardContinuousLineAndOffset)
{
    groupsOf(3);
    // The new values agree with the 5.0 length: 24 pieces on 6 bars are 4 a bar, and 4 × 1250 =
    // 5000. The layout joins them into the two texts 1,250=24本 and 【5.0m×6本】.
    gs[0].kirisun = 1250;
    gs[0].goukeiHonsu = 24;
    st[0].tei.Tei_Honsu = 6;
    run.offsetX = 250;
    print(keijoLargeContinuousLayout());
    EXPECT_EQ(rec.pages(), 2);
    const double h = lineHeightAt(18, true);
    const double T = 100;
    EXPECT_TRUE(hasTextAt(rec, 1, at(350, T + 100, "中央ビル新築工事", 18)));
    EXPECT_TRUE(hasTextAt(rec, 1, at(350, T + 2 * h, "SD295A", 15)));
    EXPECT_TRUE(hasTextAt(rec, 1, at(1350, T + 2 * h, "二階分", 15)));
    EXPECT_TRUE(hasTextAt(rec, 1, at(450, T + 7 * h - 150, "【Ｄ13】", 20)));
    // These texts follow one another on the line, so where they start depends on the measured
    // width of what stands before them. The test checks their order from left to right and not
    // their exact x.
    const auto quantities = rec.findTexts("1,250=24本");
    ASSERT_EQ(quantities.size(), 1);
    EXPECT_GT(quantities.front().x1, 450);
    EXPECT_EQ(quantities.front().y1, T + 7 * h - 50);
    const auto standard = rec.findTexts("【5.0m×6本】");
    ASSERT_EQ(standard.size(), 1);
    EXPECT_GT(standard.front().x1, quantities.front().x1);
    EXPECT_EQ(shapeY.front(), T + 4 * h - 250);
    // エフ形式 "1": no standard-length text.
    rec.clearOps();
    run.settings.efuKeishiki = "1";
    print(keijoLargeContinuousLayout());
    EXPECT_TRUE(rec.textsContaining("m×").isEmpty());
}

TEST_F(ShapeTagLayoutsTest, TwoColumnFramesAreSolidAndNineUpCellsRunDownColumns)
{
    groupsOf(2);
    // The drawer leaves a dotted pen behind and draws no line itself. The Line operations counted
    // are therefore the layout's own, and each must be back at style 0.
    run.drawShape = [](PrintContext& p, double, double, const ListLine&) { p.DrawStyle = 2; };
    print(keijoTwoColumnLayout());
    int frames = 0;
    for (const PrintOp& op : rec.ops())
        if (op.kind == PrintOp::Line) {
            EXPECT_EQ(op.drawStyle, 0);
            ++frames;
        }
    EXPECT_EQ(frames, 16);

    rec.clearOps();
    groupsOf(4);
    ShapeWalkOptions o;
    // Starting at 2 leaves out the first group, so tag 4 takes the third cell. Cells run down the
    // column 3500 apart, which puts its top at 798 + 2 × 3500 = 7798.
    o.startNumber = 2;
    print(keijoA4NineLayout(), o);
    // Tags 2, 3, 4 down the first column: the fourth group is in row 2.
    EXPECT_TRUE(hasTextAt(rec, 1, {10, 7798 + 150, "No     4", 8, false}));
    EXPECT_TRUE(rec.findText("PAGE :    1"));
    EXPECT_TRUE(rec.findText("鉄 筋 加 工 票   "));
    EXPECT_TRUE(rec.findText("(二階分)"));
    // Three tags are printed but the caption appears nine times: the form is drawn in all nine
    // cells of the sheet, filled or not.
    EXPECT_EQ(rec.findTexts("定尺 : ").size(), 9);
}

} // namespace

namespace {

class ShapeTagStackedTest : public ShapeTagPrintTest {};

TEST_F(ShapeTagStackedTest, A5ThreeTiersBandsAndDiameterColour)
{
    run.bandColors = {0x0000FF, 0xFF0000};  // right red, left blue (0x00BBGGRR)
    run.diameterColour = [](int32_t d) { return d == 13 ? qRgb(255, 0, 0) : qRgb(0, 0, 0); };
    const double h = lineHeightAt(18, true), h10 = lineHeightAt(10, true);
    // Three tags are stacked on a page. The four-tag print comes last, so the checks below find
    // the fourth tag at the top place of page 2.
    for (auto [n, pages] : std::vector<std::pair<int, int>>{{3, 1}, {4, 2}}) {
        rec.clearOps();
        groupsOf(n);
        print(keijoA5Layout());
        EXPECT_EQ(rec.pages(), pages) << n;
    }
    // T2 is the top of the second tier: the first tag's last line, at 8 lines less 150, plus the
    // height of that 10-point line and a gap of 1000.
    const double T1 = 100, T2 = T1 + 8 * h - 150 + h10 + 1000;
    EXPECT_TRUE(hasTextAt(rec, 1, at(500, T1 + 100, "中央ビル新築工事", 18)));
    EXPECT_TRUE(hasTextAt(rec, 1, at(4500, T1 + h + 90, "山田建設", 14)));
    EXPECT_TRUE(hasTextAt(rec, 1, at(1500, T1 + 2 * h, "二階分", 12)));
    EXPECT_TRUE(hasTextAt(rec, 1, {3500, T1 + 7 * h - 150, " 2,500", 18, false}));
    EXPECT_TRUE(hasTextAt(rec, 1, {6300, T1 + 8 * h - 150, "No    1", 10, false}));
    EXPECT_TRUE(hasTextAt(rec, 1, {6300, T2 + 8 * h - 150, "No    2", 10, false}));
    EXPECT_TRUE(hasTextAt(rec, 2, at(500, T1 + 100, "中央ビル新築工事", 18)));
    const auto diameters = rec.findTexts("Ｄ13");
    ASSERT_FALSE(diameters.isEmpty());
    EXPECT_EQ(diameters.front().color, qRgb(255, 0, 0));
    // The diameter's red must not spread to the cut length on the same tag, which stays black.
    EXPECT_EQ(rec.findTexts(" 2,500").front().color, qRgb(0, 0, 0));
    QList<QRgb> fills;
    for (const PrintOp& op : rec.onPage(1))
        if (op.kind == PrintOp::FilledBox)
            fills << op.color;
    ASSERT_GE(fills.size(), 2);
    // The left band is filled first. Its value 0xFF0000, the second entry of bandColors, comes out
    // as blue, and the right band's 0x0000FF follows as red.
    EXPECT_EQ(fills[0], qRgb(0, 0, 255));
    EXPECT_EQ(fills[1], qRgb(255, 0, 0));
    // The large arrangement: the grade heads the standard-length column.
    rec.clearOps();
    run.settings.efuKeijouNoSize = "3";
    groupsOf(1);
    print(keijoA5Layout());
    EXPECT_TRUE(hasTextAt(rec, 1, at(6650, T1 + 4 * h, "SD295A", 12)));
    EXPECT_TRUE(hasTextAt(rec, 1, {4100, T1 + 7 * h - 150, "  1,234本", 23, false}));
    rec.clearOps();
    // In the large arrangement the grade is part of the standard-length column, so form "1" takes
    // it away together with the column.
    run.settings.efuKeishiki = "1";
    print(keijoA5Layout());
    EXPECT_FALSE(rec.findText("SD295A"));
}

TEST_F(ShapeTagStackedTest, B6SlotsRestartsAndFiveGroupLines)
{
    groupsOf(7);
    ShapeWalkOptions o;
    // Numbers 5 to 7 of the seven groups are printed, and they fill the sheet from its first
    // place: tag 5 stands at the top, not where a fifth tag would fall.
    o.startNumber = 5;
    print(keijoB6Layout(), o);
    EXPECT_EQ(rec.pages(), 1);
    EXPECT_EQ(groupNumbersOf(), QStringList({"5", "6", "7"}));
    const double h = lineHeightAt(18, true);
    EXPECT_TRUE(hasTextAt(rec, 1, at(820, 100, "中央ビル新築工事", 18)));
    EXPECT_TRUE(hasTextAt(rec, 1, at(4520, 7 * h - 150, "  1,234", 18)));
    EXPECT_TRUE(hasTextAt(rec, 1, at(5120, 8 * h - 100, "No    5", 10)));

    rec.clearOps();
    // Clearing the recorder leaves shapeX as it was, so it is emptied here; the comparison below
    // expects just the two shapes of the five-group tag.
    shapeX.clear();
    groupsOf(2, 1);
    gs[0].goukeiHonsu = 999;
    gs[1].goukeiHonsu = 1000;
    run.offsetX = 250;
    o = {};
    o.rawFirst = true;
    o.fiveGroupTags = true;
    print(keijoB6Layout(), o);
    const double y0 = 2 * h + 100;
    EXPECT_EQ(shapeX, std::vector<double>({1950, 2250}));
    // With run.offsetX at 250 the total 999 stands at 5920, 320 right of its place on the
    // continuous form. The project name above, printed without the offset, keeps the same distance
    // (820 against 500), so the offset does not show in the place of this total.
    EXPECT_TRUE(hasTextAt(rec, 1, {5920, y0, "999", 9, true}));
    EXPECT_TRUE(hasTextAt(rec, 1, at(4020, y0 + 500, "Ｄ13", 10)));
    EXPECT_TRUE(hasTextAt(rec, 1, {5520, y0 + 500, "  1,000", 9, true}));
}

} // namespace

namespace {

// One PDF per layout family read back: the stacked continuous form, the
// ten-up sheet, and the processing sheet with its head.
TEST_F(ShapeTagPrintTest, LayoutFamiliesReadBackFromPdf)
{
    groupsOf(3);
    // An empty drawer leaves the shape pictures out; the checks below look at page counts and
    // texts.
    run.drawShape = {};
    const ShapeWalk w = walkShapeGroups(gs, st, {});
    QTemporaryDir dir;
    struct Case {
        const ShapeTagLayout* layout;
        int pages;
        QStringList texts;
    };
    const Case cases[] = {
        {&keijoContinuousLayout(), 2, {"中央ビル新築工事", "山田建設", "二階分", "2,500", "1,234", "No3"}},
        {&keijoA4TenUpLayout(), 1, {"中央ビル新築工事", "（定尺", "617本", "No1", "No2", "No3"}},
        {&keijoA4NineLayout(), 1, {"鉄筋加工票", "(二階分)", "現場名:中央ビル新築工事", "No3", "定尺:"}},
    };
    for (const Case& c : cases) {
        // The layout name goes into the file name, so the three cases do not overwrite one another
        // in the shared directory.
        const QString file = dir.filePath(c.layout->name + ".pdf");
        {
            // The context has a block of its own and EndDoc closes the document in it, so the file
            // is complete before pdfText opens it.
            PrintContext p(makePdfBackend(file));
            printShapeTags(p, *c.layout, run, gs, st, w, {});
            p.EndDoc();
        }
        const QString text = test::pdfText(file);
        // An empty text stops the test with a failure here, since the page count and text checks
        // below have nothing to read without it.
        ASSERT_FALSE(text.isEmpty()) << "pdftotext is not installed (scripts/install-deps.sh installs it)";
        EXPECT_EQ(test::pdfPages(text), c.pages) << c.layout->name.toStdString();
        // Both sides are packed, so padded labels such as "No    3" and the spaced title "鉄 筋 加 工
        // 票" match their plain forms in the table.
        for (const QString& want : c.texts)
            EXPECT_TRUE(test::packedText(text).contains(test::packedText(want)))
                << c.layout->name.toStdString() << " " << want.toStdString();
    }
}

} // namespace
