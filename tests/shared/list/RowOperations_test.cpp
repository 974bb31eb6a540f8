/*
 * Runs the list's row operations against 加工テーブル and reads the table back to check numbers, page
 * labels, marks and removed lines. A typical test fills the table with settled, changes a few
 * cells in SQL, builds a ListRepository on genba and a RowOperations on top of it, then calls one
 * operation. The outcome is read through separate queries, so it does not rest on what the
 * operation returns. expectSettled holds the end state many tests share: numbers 1..N without
 * gaps, 20 lines to a page and 追加No back at 0.
 */
#include "shared/list/RowOperations.h"

#include "ListFixture.h"
#include "shared/tally/RowRange.h"

#include <QSqlRecord>
#include <functional>

#include <gtest/gtest.h>

using namespace qmv;
using namespace qmv::shared::list;
using qmv::shared::tally::GyoRange;
using qmv::shared::tally::PagePosition;
using qmv::shared::tally::resolveRowRange;

namespace {

const QString CR = QStringLiteral("\r");

// Builds the text expected in 頁行, so label(1, 2, "S") is "1\r /\r2S". With two marks the range
// mark comes before the transfer mark, as in "S済".
QString label(int page, int row, const QString& marks = {})
{
    return QString::number(page) + CR + " /" + CR + QString::number(row) + marks;
}

// One table line as read back, in the column order of the query in rows(). NULL arrives here as 0
// or as an empty string, so checks for NULL go through cell instead.
struct Row {
    int gyoNo;
    int page;
    int row;
    QString pageRow;
    QString name;
};

class RowOps : public test::ListTest {
protected:
    // Lines 1..n numbered and labelled as a settled list, named "L<n>".
    void settled(int n)
    {
        // Labels are written without marks, so a mark seen later in 頁行 was put there by an
        // operation. The name keeps the first number and lets a test follow a line after its 行No
        // has changed.
        for (int i = 1; i <= n; ++i)
            addLine(i, {{"頁", pageOf(i)}, {"行", rowOf(i)}, {"頁行", label(pageOf(i), rowOf(i))},
                        {"追加No", 0}, {"予備1", 0}, {"名称", QStringLiteral("L%1").arg(i)}, {"太さ", 13}, {"伸定尺", 5.5}});
    }
    std::vector<Row> rows()
    {
        std::vector<Row> out;
        // Lines sharing a 行No are ordered by 追加No and then by _rowid, which is the order
        // renumbering is expected to follow.
        QSqlQuery q = genba->exec("SELECT 行No, 頁, 行, 頁行, 名称 FROM 加工テーブル ORDER BY 行No, 追加No, _rowid");
        while (q.next())
            out.push_back({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toString(),
                           q.value(4).toString()});
        return out;
    }
    QStringList names()
    {
        QStringList out;
        for (const Row& r : rows())
            out << r.name;
        return out;
    }
    // Every line numbered 1..N in order with its page rule label.
    void expectSettled()
    {
        int n = 0;
        for (const Row& r : rows()) {
            ++n;
            EXPECT_EQ(r.gyoNo, n) << r.name.toStdString();
            EXPECT_EQ(r.page, pageOf(n));
            EXPECT_EQ(r.row, rowOf(n));
            // Only the start of the label is compared, because S, E or 済 may follow the row
            // number. Tests about marks compare the whole label themselves.
            EXPECT_TRUE(r.pageRow.startsWith(label(pageOf(n), rowOf(n)))) << r.pageRow.toStdString();
        }
        EXPECT_EQ(genba->scalar("SELECT COUNT(*) FROM 加工テーブル WHERE 追加No <> 0").toInt(), 0);
    }
    int64_t idOf(const QString& name)
    {
        return genba->scalar("SELECT _rowid FROM 加工テーブル WHERE 名称 = ?", {name}).toLongLong();
    }
    // Makes every later write to the list fail.
    void failWrites()
    {
        // The triggers stop UPDATE and DELETE, while an INSERT still goes through. ABORT undoes
        // just the failing statement, so rows inserted earlier by the same operation disappear
        // only if the operation rolls them back.
        genba->exec("CREATE TRIGGER fail_u BEFORE UPDATE ON 加工テーブル BEGIN SELECT RAISE(ABORT, 'injected'); END");
        genba->exec("CREATE TRIGGER fail_d BEFORE DELETE ON 加工テーブル BEGIN SELECT RAISE(ABORT, 'injected'); END");
    }
    QString snapshot()
    {
        QString s;
        // Ordering by _rowid keeps the rows in place when numbers change, so a new 行No shows up as
        // a changed cell. SELECT * also covers columns that are added to the table later.
        QSqlQuery q = genba->exec("SELECT * FROM 加工テーブル ORDER BY _rowid");
        while (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                s += q.value(i).toString() + "|";
        return s;
    }
};

TEST_F(RowOps, RenumberingClosesGapsAndKeepsMarksAndTransfer)
{
    // The numbers 1, 2, 5, 9, 9 must become 1 to 5, with e behind d because of its 追加No 1. 予備1
    // gives the range mark, 1 for S and 2 for E. 転日付 gives 済 only if it holds a date, so d ends
    // with a plain "E".
    addLine(1, {{"名称", "a"}});
    addLine(2, {{"名称", "b"}, {"予備1", 1}});
    addLine(5, {{"名称", "c"}, {"転日付", "2024/05/01"}});
    addLine(9, {{"名称", "d"}, {"転日付", "not a date"}, {"予備1", 2}});
    addLine(9, {{"名称", "e"}, {"追加No", 1}});
    ListRepository repo(*genba);
    RowOperations ops(repo);
    // renumber returns the lines it removed; without ids to remove the list is empty.
    EXPECT_TRUE(ops.renumber().empty());
    const auto r = rows();
    ASSERT_EQ(r.size(), 5u);
    EXPECT_EQ(r[0].pageRow, label(1, 1));
    EXPECT_EQ(r[1].pageRow, label(1, 2, "S"));
    EXPECT_EQ(r[2].pageRow, label(1, 3, "済"));
    EXPECT_EQ(r[3].pageRow, label(1, 4, "E"));
    EXPECT_EQ(r[4].name, "e");
    expectSettled();
}

TEST_F(RowOps, RenumberingAcrossPageBoundaries)
{
    settled(41);
    genba->exec("UPDATE 加工テーブル SET 行No = 行No + 3 WHERE 行No > 10");  // a gap after line 10
    ListRepository repo(*genba);
    RowOperations(repo).renumber();
    const auto r = rows();
    ASSERT_EQ(r.size(), 41u);
    // These lines sit on both sides of a page end: 20 is page 1 row 20, 21 is page 2 row 1, 40 is
    // page 2 row 20 and 41 is page 3 row 1.
    for (int n : {20, 21, 40, 41}) {
        EXPECT_EQ(r[n - 1].page, (n - 1) / 20 + 1);
        EXPECT_EQ(r[n - 1].row, (n - 1) % 20 + 1);
    }
    expectSettled();
}

TEST_F(RowOps, DoubledLinesSkipNullLabelsAndFollowTheWalkOrder)
{
    addLine(1, {{"頁行", "x"}, {"名称", "a"}});
    addLine(7, {{"頁行", "1\r /\r7"}, {"名称", "b"}});
    // The line without a label stands between b and c. It is not reported itself, and it does not
    // keep c from being found as a repeat of b's label.
    addLine(7, {{"頁行", QVariant()}, {"名称", "null"}});
    addLine(7, {{"頁行", "1\r /\r7"}, {"名称", "c"}, {"追加No", 1}});
    addLine(8, {{"頁行", "1\r /\r8"}, {"名称", "d"}});
    ListRepository repo(*genba);
    RowOperations ops(repo);
    const auto d = ops.doubledLines();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].rowId, idOf("c"));
    EXPECT_EQ(d[0].gyoNo, 7);
    EXPECT_EQ(d[0].pageRow, "1\r /\r7");

    // Kept, the doubled lines take consecutive numbers.
    const auto deleted = ops.renumber({d[0].rowId});
    ASSERT_EQ(deleted.size(), 1u);
    EXPECT_EQ(deleted[0].gyoNo, 7);
    EXPECT_EQ(names(), (QStringList{"a", "b", "null", "d"}));
    expectSettled();
}

TEST_F(RowOps, EmptyListRenumbersToNothing)
{
    ListRepository repo(*genba);
    RowOperations ops(repo);
    EXPECT_TRUE(ops.doubledLines().empty());
    EXPECT_TRUE(ops.renumber().empty());
    EXPECT_TRUE(rows().empty());
}

// Both values are counted from 1; since the list starts out settled, line n is also the one named
// "L<n>".
struct DeleteCase {
    int lines;
    int deleted;
};

class RowOpsDelete : public RowOps, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(RowOpsDelete, LaterLinesMoveUpAndAreRelabelled)
{
    const DeleteCase c = GetParam();
    settled(c.lines);
    // The last line gets a transfer date but no new label, so the 済 expected below must come from
    // relabelling it at its new place.
    genba->exec("UPDATE 加工テーブル SET 転日付 = '2024/01/02' WHERE 行No = ?", {c.lines});
    ListRepository repo(*genba);
    const auto gone = RowOperations(repo).deleteLine(idOf(QStringLiteral("L%1").arg(c.deleted)));
    ASSERT_TRUE(gone.has_value());
    EXPECT_EQ(gone->gyoNo, c.deleted);
    const auto r = rows();
    ASSERT_EQ(static_cast<int>(r.size()), c.lines - 1);
    EXPECT_FALSE(names().contains(QStringLiteral("L%1").arg(c.deleted)));
    // When the last line itself is deleted, the dated line is gone and there is no mark to look
    // for. With a single line r is empty as well, and back() would be undefined.
    if (c.deleted < c.lines) {
        EXPECT_EQ(r.back().pageRow, label(pageOf(c.lines - 1), rowOf(c.lines - 1), "済"));
    }
    expectSettled();
}

INSTANTIATE_TEST_SUITE_P(Positions, RowOpsDelete,
                         ::testing::Values(DeleteCase{25, 1}, DeleteCase{25, 13}, DeleteCase{25, 21},
                                           DeleteCase{25, 25}, DeleteCase{41, 20}, DeleteCase{41, 40},
                                           DeleteCase{1, 1}),
                         [](const ::testing::TestParamInfo<DeleteCase>& i) {
                             // GoogleTest accepts only letters, digits and underscores here and
                             // needs unique names, for example "Line21Of25".
                             return "Line" + std::to_string(i.param.deleted) + "Of" + std::to_string(i.param.lines);
                         });

struct InsertCase {
    int lines;
    int before;
};

class RowOpsInsert : public RowOps, public ::testing::WithParamInterface<InsertCase> {};

TEST_P(RowOpsInsert, NewEmptyLineTakesTheNumberAndTheRestMoveBack)
{
    const InsertCase c = GetParam();
    settled(c.lines);
    // The last line carries both marks, so its label after the move must end in "E済".
    genba->exec("UPDATE 加工テーブル SET 転日付 = '2024/01/02', 予備1 = 2 WHERE 行No = ?", {c.lines});
    ListRepository repo(*genba);
    const auto added = RowOperations(repo).insertBefore(idOf(QStringLiteral("L%1").arg(c.before)));
    ASSERT_TRUE(added.has_value());
    EXPECT_EQ(added->gyoNo, c.before);
    const auto r = rows();
    ASSERT_EQ(static_cast<int>(r.size()), c.lines + 1);
    // r counts from 0, so the new line is at before - 1 and the line it pushed back is at before.
    EXPECT_EQ(r[c.before - 1].name, "");
    EXPECT_EQ(r[c.before - 1].pageRow, label(pageOf(c.before), rowOf(c.before)));
    EXPECT_EQ(r[c.before].name, QStringLiteral("L%1").arg(c.before));
    EXPECT_EQ(r.back().pageRow, label(pageOf(c.lines + 1), rowOf(c.lines + 1), "E済"));
    EXPECT_EQ(genba->scalar("SELECT COUNT(*) FROM 加工テーブル WHERE 行No >= 100000000").toInt(), 0);
    expectSettled();
}

INSTANTIATE_TEST_SUITE_P(Positions, RowOpsInsert,
                         ::testing::Values(InsertCase{40, 1}, InsertCase{40, 21}, InsertCase{40, 20},
                                           InsertCase{40, 40}, InsertCase{1, 1}),
                         [](const ::testing::TestParamInfo<InsertCase>& i) {
                             return "Before" + std::to_string(i.param.before) + "Of" + std::to_string(i.param.lines);
                         });

TEST_F(RowOps, CopyAppendsUntransferredCopiesInLineOrder)
{
    settled(47);
    genba->exec("UPDATE 加工テーブル SET 転日付 = '2024/01/02', 予備1 = 1, 予備7 = '24/01/02', 予備4 = 3, "
                "予備6 = 'six', 登録名 = 4, 予備2 = 2, 形状Cd = 9 WHERE 行No = 2");
    ListRepository repo(*genba);
    const auto span = resolveRowRange(*genba, {1, 1}, {1, 5});
    ASSERT_TRUE(span.ok());
    EXPECT_EQ(RowOperations(repo).copySpan(*span.value), 5);
    const auto r = rows();
    ASSERT_EQ(r.size(), 52u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(r[47 + i].name, QStringLiteral("L%1").arg(i + 1));
        EXPECT_EQ(r[47 + i].pageRow, label(3, 8 + i));
    }
    const int64_t copy = genba->scalar("SELECT _rowid FROM 加工テーブル WHERE 行No = 49").toLongLong();
    EXPECT_TRUE(cell(copy, "転日付").isNull());
    EXPECT_TRUE(cell(copy, "予備1").isNull());
    EXPECT_TRUE(cell(copy, "予備7").isNull());
    EXPECT_TRUE(cell(copy, "予備4").isNull());
    EXPECT_EQ(cell(copy, "予備6").toString(), "six");
    EXPECT_EQ(cell(copy, "登録名").toInt(), 4);
    EXPECT_EQ(cell(copy, "予備2").toInt(), 2);
    EXPECT_EQ(cell(copy, "形状Cd").toInt(), 9);
    EXPECT_EQ(cell(copy, "太さ").toInt(), 13);
    // The UPDATE above did not touch 頁行, so this label shows that copySpan relabels existing lines
    // too.
    EXPECT_EQ(r[1].pageRow, label(1, 2, "S済"));  // the source keeps its marks
    expectSettled();
}

TEST_F(RowOps, CopyOfDoubledSourcesGivesEachCopyItsOwnNumber)
{
    settled(3);
    addLine(2, {{"名称", "twin"}, {"追加No", 1}, {"頁", 1}, {"行", 2}});
    ListRepository repo(*genba);
    // The span 1 to 3 holds four lines, because twin shares number 2 with L2.
    EXPECT_EQ(RowOperations(repo).copySpan({1, 3}), 4);
    EXPECT_EQ(names().mid(4), (QStringList{"L1", "L2", "twin", "L3"}));
    // The originals keep their numbers. Had they been renumbered, L3 would stand on 4 and the
    // count would be 5.
    EXPECT_EQ(genba->scalar("SELECT COUNT(DISTINCT 行No) FROM 加工テーブル WHERE 行No > 3").toInt(), 4);
}

TEST_F(RowOps, RangeDeleteRemovesTheSpanAndRenumbers)
{
    settled(45);
    ListRepository repo(*genba);
    // Page 1 row 20 to page 2 row 1 is the span 20 to 21, across a page end.
    const auto span = resolveRowRange(*genba, {1, 20}, {2, 1});
    ASSERT_TRUE(span.ok());
    const auto deleted = RowOperations(repo).deleteSpan(*span.value);
    ASSERT_EQ(deleted.size(), 2u);
    EXPECT_EQ(deleted[0].gyoNo, 20);
    EXPECT_EQ(deleted[1].gyoNo, 21);
    EXPECT_EQ(rows().size(), 43u);
    EXPECT_EQ(rows()[19].name, "L22");
    expectSettled();
}

TEST_F(RowOps, RangeResolverRefusesMissingEndsAndReversedRanges)
{
    settled(30);
    genba->exec("DELETE FROM 加工テーブル WHERE 行No = 5");  // a gap
    for (auto [s, e] : std::vector<std::pair<PagePosition, PagePosition>>{
             {{1, 5}, {1, 7}}, {{1, 1}, {1, 5}}, {{0, 1}, {1, 2}}, {{1, 3}, {1, 2}}, {{2, 11}, {2, 11}}}) {
        const auto r = resolveRowRange(*genba, s, e);
        EXPECT_FALSE(r.ok());
        EXPECT_FALSE(r.message.isEmpty());
    }
    EXPECT_TRUE(resolveRowRange(*genba, {1, 6}, {2, 10}).ok());
}

TEST_F(RowOps, TogglesKeepTheTransferMark)
{
    settled(3);
    genba->exec("UPDATE 加工テーブル SET 転日付 = '2024/01/02' WHERE 行No = 2");
    genba->exec("UPDATE 加工テーブル SET 予備1 = NULL WHERE 行No = 3");
    ListRepository repo(*genba);
    RowOperations ops(repo);
    struct Step {
        const char* line;
        RangeMark mark;
        int yobi1;
        QString pageRow;
    };
    // The steps build on each other. Either toggle clears a mark that is already set, so End on an
    // S line gives no mark, not E. From NULL the first toggle ends at 0 and the second one sets S.
    const Step steps[] = {
        {"L2", RangeMark::Start, 1, label(1, 2, "S済")}, {"L2", RangeMark::End, 0, label(1, 2, "済")},
        {"L2", RangeMark::End, 2, label(1, 2, "E済")},   {"L2", RangeMark::Start, 0, label(1, 2, "済")},
        {"L3", RangeMark::Start, 0, label(1, 3)},        {"L3", RangeMark::Start, 1, label(1, 3, "S")},
    };
    for (const Step& s : steps) {
        const int64_t id = idOf(s.line);
        ASSERT_TRUE(ops.toggleMark(id, s.mark).has_value());
        EXPECT_EQ(cell(id, "予備1").toInt(), s.yobi1);
        EXPECT_EQ(cell(id, "頁行").toString(), s.pageRow);
    }
    EXPECT_EQ(cell(idOf("L2"), "転日付").toString(), "2024/01/02");
}

TEST_F(RowOps, StampWritesOnlyCompleteLinesOfTheSpan)
{
    settled(25);
    genba->exec("UPDATE 加工テーブル SET 伸定尺 = NULL WHERE 行No = 4");
    genba->exec("UPDATE 加工テーブル SET 本数 = NULL WHERE 行No = 5");
    // Old values on all lines make a skipped line recognisable below.
    genba->exec("UPDATE 加工テーブル SET 予備7 = 'old', 予備4 = 1");
    ListRepository repo(*genba);
    RowOperations ops(repo);
    EXPECT_EQ(ops.stampSpan({3, 21}, QStringLiteral("24/05/01"), std::nullopt), 17);
    EXPECT_EQ(ops.stampSpan({3, 21}, std::nullopt, 7), 17);
    EXPECT_EQ(ops.stampSpan({3, 21}, std::nullopt, std::nullopt), 0);
    for (const auto& [n, date, foreman] : std::vector<std::tuple<int, QString, int>>{
             {2, "old", 1}, {3, "24/05/01", 7}, {4, "old", 1}, {5, "old", 1}, {21, "24/05/01", 7}, {22, "old", 1}}) {
        EXPECT_EQ(genba->scalar("SELECT 予備7 FROM 加工テーブル WHERE 行No = ?", {n}).toString(), date) << n;
        EXPECT_EQ(genba->scalar("SELECT 予備4 FROM 加工テーブル WHERE 行No = ?", {n}).toInt(), foreman) << n;
    }
}

TEST_F(RowOps, ScopeLimitsTheRowsOfOneRegisteredName)
{
    settled(6);
    genba->exec("UPDATE 加工テーブル SET 登録名 = CASE WHEN 行No % 2 = 0 THEN 2 ELSE 1 END");
    ListRepository repo(*genba, RowScope::registeredName(2));
    RowOperations ops(repo);
    EXPECT_EQ(ops.stampSpan({1, 6}, QStringLiteral("24/05/01"), std::nullopt), 3);
    const auto deleted = ops.deleteSpan({1, 4});
    ASSERT_EQ(deleted.size(), 2u);
    EXPECT_EQ(names(), (QStringList{"L1", "L3", "L5", "L6"}));
    // Renumbering is not limited by the scope: L3 and L5 of the other name move up as well.
    expectSettled();
}

TEST_F(RowOps, BlankingEmptiesOneLineInPlaceKeepingItsNumberingAndName)
{
    settled(22);
    genba->exec("UPDATE 加工テーブル SET 登録名 = 7, 伸切寸 = 3000, 本数 = 2 WHERE 名称 = 'L21'");
    const QString before = cell(idOf("L22"), "頁行").toString() + cell(idOf("L20"), "頁行").toString();
    ListRepository repo(*genba);
    // The id is taken first, because blanking clears the name that idOf searches for.
    const int64_t id = idOf("L21");
    const auto blanked = RowOperations(repo).blankLine(id);
    ASSERT_TRUE(blanked.has_value());
    EXPECT_EQ(blanked->gyoNo, 21);
    EXPECT_EQ(cell(id, "行No").toInt(), 21);
    EXPECT_EQ(cell(id, "頁").toInt(), 2);
    EXPECT_EQ(cell(id, "行").toInt(), 1);
    EXPECT_EQ(cell(id, "頁行").toString(), label(2, 1));
    EXPECT_EQ(cell(id, "登録名").toInt(), 7);
    EXPECT_EQ(cell(id, "行ステータス").toString(), QStringLiteral("N"));
    for (const char* gone : {"名称", "太さ", "伸切寸", "本数", "伸定尺"})
        EXPECT_TRUE(cell(id, QString::fromUtf8(gone)).isNull()) << gone;
    // No other line moves.
    EXPECT_EQ(cell(idOf("L22"), "頁行").toString() + cell(idOf("L20"), "頁行").toString(), before);
    EXPECT_EQ(genba->scalar("SELECT COUNT(*) FROM 加工テーブル").toInt(), 22);
    EXPECT_FALSE(RowOperations(repo).blankLine(9999).has_value());
}

TEST_F(RowOps, AFailedStatementLeavesTheListAsItWas)
{
    settled(25);
    genba->exec("UPDATE 加工テーブル SET 転日付 = '2024/01/02' WHERE 行No = 3");
    genba->exec("INSERT INTO 加工テーブル (行No, 頁行, 名称) VALUES (7, '1\r /\r7', 'twin')");
    // The snapshot has to be taken after the preparing updates and before the triggers are set.
    const QString before = snapshot();
    failWrites();
    ListRepository repo(*genba);
    RowOperations ops(repo);
    const std::vector<std::function<void()>> operations{
        [&] { ops.renumber({idOf("twin")}); },
        [&] { ops.deleteLine(idOf("L1")); },
        [&] { ops.insertBefore(idOf("L1")); },
        [&] { ops.copySpan({1, 10}); },
        [&] { ops.deleteSpan({1, 10}); },
        [&] { ops.toggleMark(idOf("L3"), RangeMark::Start); },
        [&] { ops.stampSpan({1, 10}, QStringLiteral("24/05/01"), 1); },
    };
    // All operations run on the same table, so each one must restore it fully for the next
    // comparison to hold.
    for (size_t i = 0; i < operations.size(); ++i) {
        EXPECT_THROW(operations[i](), DbError) << i;
        EXPECT_EQ(snapshot(), before) << i;
    }
}

} // namespace
