/*
 * Checks how processing list lines are numbered, stored, found, moved and removed. Lines go in
 * through the fixture's addLine or the repository itself, and the results are mostly read back
 * with plain SQL, so that what is in the table is compared and not just what the repository
 * reports. Two rules run through the tests: a line's page, row and label follow from its number,
 * and inserting, removing or renumbering must keep them in step. Rows sharing one number are valid
 * input, and 追加No, then the stored order, decides between them.
 */
#include "shared/list/ListRepository.h"

#include "ListFixture.h"
#include "shared/list/LineDerived.h"
#include "shared/schema/Schema.h"

#include <gtest/gtest.h>

using namespace qmv;
using namespace qmv::shared::list;

namespace {

const QString CR = QStringLiteral("\r");

// Builds the expected 頁行 text apart from the code under test: label(2, 1, "S済") gives 2, 1 and the
// marks, with a carriage return on each side of " /".
QString label(int page, int row, const QString& marks = {})
{
    return QString::number(page) + CR + " /" + CR + QString::number(row) + marks;
}

// doubledNumbers and numbers query the table directly and over the whole project, so they also see
// rows that a scoped repository would leave out.
class ListRepo : public test::ListTest {
protected:
    // A new line after the list's last one, as the entry forms begin one:
    // the next number by the page rule, 追加No 0, 圧接 0, 予備2 1.
    static ListLine appendNew(ListRepository& repo, std::optional<int32_t> tourokuMei = std::nullopt)
    {
        ListLine line;
        applyNumber(line, repo.lastGyoNo() + 1);
        line.tsuikaNo = 0;
        line.assetu = 0;
        line.yobi2 = 1;
        line.tourokuMei = tourokuMei;
        // The new row id is kept in the line, so that a caller can change it and pass it straight
        // to update.
        line.rowId = repo.insert(line);
        return line;
    }
    // Line numbers held by more than one row, ascending.
    QList<int32_t> doubledNumbers()
    {
        QList<int32_t> out;
        QSqlQuery q = genba->exec("SELECT 行No FROM 加工テーブル GROUP BY 行No HAVING COUNT(*) > 1 ORDER BY 行No");
        while (q.next())
            out << q.value(0).toInt();
        return out;
    }
    // 行No of every row in row-id order.
    QList<int> numbers()
    {
        QList<int> out;
        QSqlQuery q = genba->exec("SELECT 行No FROM 加工テーブル ORDER BY _rowid");
        while (q.next())
            out << q.value(0).toInt();
        return out;
    }
};

TEST_F(ListRepo, EmptyListStartsAtLineOneOnPageOne)
{
    ListRepository repo(*genba);
    EXPECT_EQ(repo.lastGyoNo(), 0);
    EXPECT_FALSE(repo.lastLine().has_value());
    const ListLine l = appendNew(repo);
    EXPECT_EQ(l.gyoNo, 1);
    const auto stored = repo.byRowId(l.rowId);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->gyoNo, 1);
    EXPECT_EQ(stored->page, 1);
    EXPECT_EQ(stored->row, 1);
    EXPECT_EQ(stored->pageRow, label(1, 1));
    EXPECT_EQ(stored->tsuikaNo, 0);
    EXPECT_EQ(stored->assetu, 0);
    EXPECT_EQ(stored->yobi2, 1);
    // Fields left unset are stored as Null and come back without a value, not as 0.
    EXPECT_FALSE(stored->kirisun.has_value());
    EXPECT_FALSE(stored->tourokuMei.has_value());
}

TEST_F(ListRepo, NewLineAfterTwentyLinesOpensPageTwo)
{
    for (int n = 1; n <= 20; ++n)
        addLine(n);
    ListRepository repo(*genba);
    const ListLine l = appendNew(repo);
    EXPECT_EQ(l.gyoNo, 21);
    EXPECT_EQ(cell(l.rowId, "頁").toInt(), 2);
    EXPECT_EQ(cell(l.rowId, "行").toInt(), 1);
    EXPECT_EQ(cell(l.rowId, "頁行").toString(), label(2, 1));
    EXPECT_EQ(repo.lastLine()->rowId, l.rowId);
}

TEST_F(ListRepo, LinesAreFoundByRowIdAndNumber)
{
    ListRepository repo(*genba);
    const int64_t a = addLine(1, {{"頁", 1}, {"行", 1}, {"名称", "A"}});
    const int64_t b = addLine(21, {{"頁", 2}, {"行", 1}, {"名称", "B"}});
    const int64_t twin = addLine(21, {{"頁", 2}, {"行", 1}, {"名称", "B2"}});
    EXPECT_EQ(repo.byRowId(a)->meisyo, "A");
    EXPECT_EQ(repo.byNumber(21)->rowId, b);  // of a doubled number, the first stored
    EXPECT_FALSE(repo.byNumber(2).has_value());
    EXPECT_FALSE(repo.byRowId(9999).has_value());
    // Neither twin has a 追加No, so here too the first stored is taken.
    EXPECT_EQ(repo.lastLine()->rowId, b);
    EXPECT_EQ(doubledNumbers(), QList<int32_t>{21});
    EXPECT_EQ(repo.count(), 3);
    const std::vector<ListLine> all = repo.lines();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].rowId, a);
    // Rows that share a number stay in the order they were stored, so b comes at index 1 and its
    // twin after it.
    EXPECT_EQ(all[2].rowId, twin);
}

TEST_F(ListRepo, TheLastLineOfDoubledLastNumbersIsTheOneWithTheLargestAddNumber)
{
    ListRepository repo(*genba);
    addLine(4, {{"追加No", 0}});
    addLine(5, {{"追加No", 0}});
    const int64_t larger = addLine(5, {{"追加No", 1002}});
    addLine(5, {{"追加No", 1001}});
    addLine(5);  // no 追加No at all
    // 1002 wins although 1001 and a row with a Null 追加No were stored after it, so neither the
    // stored order nor a Null may outrank a larger number.
    EXPECT_EQ(repo.lastLine()->rowId, larger);
    // The line before a new line 6 is the same one.
    EXPECT_EQ(repo.byNumber(5)->rowId, larger);
    EXPECT_EQ(repo.lineBefore(6)->rowId, larger);
    // Of equal add numbers, the first stored, as before.
    const int64_t first = addLine(6, {{"追加No", 3}});
    addLine(6, {{"追加No", 3}});
    EXPECT_EQ(repo.lastLine()->rowId, first);
}

TEST_F(ListRepo, ALineRoundTripsWithEveryColumnAndApostrophesAreText)
{
    ListRepository repo(*genba);
    ListLine l = appendNew(repo);
    l.meisyo = "O'Brien";
    l.fugo = "C1'";
    // Only the first grid name is given, and the joined text becomes "X'1通". The apostrophe must
    // survive here as well.
    applyGridLines(l, Make_Tori("X'1", "", ""));
    l.futosa = 16;
    l.kirisun = 3000;
    l.honsu = 7;
    l.kasho = 1;
    l.goukei = 7;
    // The bar text puts the count before the length written with one decimal: 3 and 10.5 give
    // "3/10.5".
    applyStandardBar(l, standardBarFields(vb::Currency::fromDouble(10.5), 3, 7, TeijyakuTextForm::OneDecimal));
    l.sunpo[0] = 1500;
    // A real 0, next to sunpo[1], which is left unset: the two must still differ after the round
    // trip.
    l.sunpo[9] = 0;
    l.kakoukiId = "A";
    l.gyoStatus = "N";
    // 加工日 is outside the line model, so it travels in other under its column name.
    l.other.insert("加工日", "24/01/01");
    repo.update(l);

    const ListLine back = *repo.byRowId(l.rowId);
    EXPECT_EQ(back.meisyo, "O'Brien");
    EXPECT_EQ(back.fugo, "C1'");
    EXPECT_EQ(back.tori, "X'1通");
    EXPECT_EQ(back.teijyaku->toDouble(), 10.5);
    EXPECT_EQ(back.teijyakuHon, "3/10.5");
    EXPECT_EQ(back.sunpo[0], 1500);
    EXPECT_EQ(back.sunpo[9], 0);
    EXPECT_FALSE(back.sunpo[1].has_value());
    EXPECT_EQ(back.kakoukiId, "A");
    EXPECT_EQ(back.gyoStatus, "N");
    EXPECT_EQ(back.other.value("加工日").toString(), "24/01/01");
    // An empty transfer date stays Null: only Null rows are taken by a first transfer.
    EXPECT_TRUE(cell(l.rowId, "転日付").isNull());
    EXPECT_TRUE(cell(l.rowId, "予備7").isNull());

    // A line made without the other columns leaves them alone.
    ListLine fresh;
    fresh.rowId = l.rowId;
    applyNumber(fresh, 1);
    // An update writes the model's columns even when they hold nothing, so 名称 becomes Null. 加工日 is
    // not in fresh.other and is therefore left out of the write.
    repo.update(fresh);
    EXPECT_EQ(cell(l.rowId, "加工日").toString(), "24/01/01");
    EXPECT_TRUE(cell(l.rowId, "名称").isNull());
}

// The whole list is read without the columns outside the line model; a
// line of it written back leaves those columns as another program or an
// older version stored them, and a line read alone still carries them.
TEST_F(ListRepo, ALineOfTheWholeListWrittenBackKeepsTheColumnsItDidNotRead)
{
    const QVariantMap stored = {{"加工日", "2024/04/01"}, {"加工時間", "08:30"}, {"切断", 3}, {"エフ印刷マーク", -1},
                                {"受信工事名", "北棟"}};
    QVariantMap row = stored;
    row.insert("名称", "柱");
    const int64_t id = addLine(1, row);
    ListRepository repo(*genba);
    std::vector<ListLine> all = repo.lines();
    ASSERT_EQ(all.size(), 1u);
    // Empty here means that the columns were not read, not that they hold Null. The update below
    // must not take it as a request to clear them.
    EXPECT_TRUE(all[0].other.isEmpty());
    all[0].meisyo = "梁";
    repo.update(all[0]);
    EXPECT_EQ(cell(id, "名称").toString(), "梁");
    for (auto it = stored.cbegin(); it != stored.cend(); ++it)
        EXPECT_EQ(cell(id, it.key()).toString(), it.value().toString()) << it.key().toStdString();
    const ListLine alone = *repo.byRowId(id);
    for (auto it = stored.cbegin(); it != stored.cend(); ++it)
        EXPECT_EQ(alone.other.value(it.key()).toString(), it.value().toString()) << it.key().toStdString();
}

TEST_F(ListRepo, ThePictureFlagIsWrittenOnItsOwn)
{
    ListRepository repo(*genba);
    const int64_t a = addLine(1, {{"名称", "A"}, {"表示ﾌﾗｸﾞ", 0}});
    const int64_t b = addLine(2, {{"表示ﾌﾗｸﾞ", -1}});
    // Read while the flag is still 0, so writing its shown value back would undo the setShown that
    // follows.
    const ListLine readBefore = *repo.byRowId(a);
    // True is stored as -1 and false as 0.
    repo.setShown(a, true);
    // Saving a line read before its picture was registered keeps the flag.
    repo.update(readBefore);
    EXPECT_EQ(cell(a, "表示ﾌﾗｸﾞ").toInt(), -1);
    EXPECT_EQ(cell(a, "表示ﾌﾗｸﾞ").toInt(), -1);
    EXPECT_EQ(cell(a, "名称").toString(), "A");
    EXPECT_TRUE(repo.byRowId(a)->shown);
    repo.clearShown();
    EXPECT_EQ(cell(a, "表示ﾌﾗｸﾞ").toInt(), 0);
    EXPECT_EQ(cell(b, "表示ﾌﾗｸﾞ").toInt(), 0);
    // Many rows at once.
    repo.setShown(QList<int64_t>{a, b}, true);
    EXPECT_EQ(cell(a, "表示ﾌﾗｸﾞ").toInt(), -1);
    EXPECT_EQ(cell(b, "表示ﾌﾗｸﾞ").toInt(), -1);
    EXPECT_EQ(cell(a, "名称").toString(), "A");
}

TEST_F(ListRepo, InsertingMovesLaterLinesDownAndRelabelsThem)
{
    ListRepository repo(*genba);
    std::vector<int64_t> ids;
    for (int n = 1; n <= 20; ++n)
        ids.push_back(addLine(n, {{"頁行", label(1, n)}}));
    genba->exec("UPDATE 加工テーブル SET 転日付 = ?, 予備1 = 1 WHERE 行No = 20", {"2024/01/02"});
    ListLine fresh;
    fresh.meisyo = "new";
    const ListLine in = repo.insertAt(3, fresh);
    EXPECT_EQ(in.gyoNo, 3);
    EXPECT_EQ(cell(in.rowId, "頁行").toString(), label(1, 3));
    EXPECT_EQ(cell(ids[1], "行No").toInt(), 2);
    EXPECT_EQ(cell(ids[2], "行No").toInt(), 4);
    EXPECT_EQ(cell(ids[2], "頁行").toString(), label(1, 4));
    // Line 20 becomes line 21 on page 2, keeping its mark and its transfer.
    EXPECT_EQ(cell(ids[19], "行No").toInt(), 21);
    EXPECT_EQ(cell(ids[19], "頁").toInt(), 2);
    EXPECT_EQ(cell(ids[19], "行").toInt(), 1);
    EXPECT_EQ(cell(ids[19], "頁行").toString(), label(2, 1, "S済"));
    EXPECT_TRUE(doubledNumbers().isEmpty());
    EXPECT_EQ(repo.lastGyoNo(), 21);
}

TEST_F(ListRepo, GapStatementsKeepNumbersApart)
{
    ListRepository repo(*genba);
    const int64_t a = addLine(1);
    const int64_t b = addLine(2);
    // Lines from 2 on are lifted by kGapShift, far from the numbers in use, and closeGap brings
    // them back one higher: 2, then 2 + kGapShift, then 3. Going through the distant range keeps a
    // moved row from meeting one that has not moved yet.
    repo.openGap(2);
    EXPECT_EQ(cell(a, "行No").toInt(), 1);
    EXPECT_EQ(cell(b, "行No").toInt(), 2 + kGapShift);
    repo.closeGap();
    EXPECT_EQ(cell(b, "行No").toInt(), 3);
    // Takes 2 off the numbers after 1, so b goes from 3 to 1.
    repo.shiftAfter(1, 2);
    EXPECT_EQ(cell(b, "行No").toInt(), 1);
}

TEST_F(ListRepo, DeletingLinesMovesTheLaterOnesUp)
{
    ListRepository repo(*genba);
    std::vector<int64_t> ids;
    for (int n = 1; n <= 6; ++n)
        ids.push_back(addLine(n));
    repo.remove({ids[1], ids[2]});
    EXPECT_EQ(numbers(), (QList<int>{1, 2, 3, 4}));
    EXPECT_EQ(cell(ids[5], "頁行").toString(), label(1, 4));
    // Two lines apart: each gap closes; what went comes back last line first
    // with the number it had, and a row already gone is passed over.
    const std::vector<RemovedRow> gone = repo.remove({ids[0], ids[4], ids[1]});
    // Before this call ids[0], ids[3], ids[4] and ids[5] held 1 to 4. Without 1 and 3, ids[3] and
    // ids[5] are left as 1 and 2. The reported 3 is the number ids[4] had before any line moved in
    // this call, and ids[1], removed earlier, adds no entry.
    EXPECT_EQ(numbers(), (QList<int>{1, 2}));
    ASSERT_EQ(gone.size(), 2u);
    EXPECT_EQ(gone[0].rowId, ids[4]);
    EXPECT_EQ(gone[0].gyoNo, 3);
    EXPECT_EQ(gone[1].rowId, ids[0]);
    EXPECT_EQ(gone[1].gyoNo, 1);
}

TEST_F(ListRepo, DeletingOneOfADoubledLineLeavesNoGap)
{
    ListRepository repo(*genba);
    addLine(1);
    const int64_t twin = addLine(2);
    addLine(2);
    addLine(3);
    repo.remove({twin});
    EXPECT_EQ(numbers(), (QList<int>{1, 2, 3}));
}

TEST_F(ListRepo, RenumberingSettlesDoubledLinesInTheOrderOfTheirAdditionNumbers)
{
    ListRepository repo(*genba);
    const int64_t a = addLine(1);
    // Stored before its twin but with the larger 追加No, so ordering by row id alone would settle
    // the two the wrong way round.
    const int64_t later = addLine(3, {{"追加No", 5}});
    const int64_t earlier = addLine(3, {{"追加No", 1}});
    const int64_t d = addLine(7, {{"転日付", "2024/01/02"}});
    // A text that is no date does not count as a transfer, so the label gets E from the 予備1 of 2
    // but no 済.
    const int64_t e = addLine(9, {{"転日付", "not a date"}, {"予備1", 2}});
    EXPECT_EQ(doubledNumbers(), QList<int32_t>{3});
    repo.renumber();
    EXPECT_EQ(cell(a, "行No").toInt(), 1);
    EXPECT_EQ(cell(earlier, "行No").toInt(), 2);
    EXPECT_EQ(cell(later, "行No").toInt(), 3);
    EXPECT_EQ(cell(d, "行No").toInt(), 4);
    EXPECT_EQ(cell(d, "頁行").toString(), label(1, 4, "済"));
    EXPECT_EQ(cell(e, "頁行").toString(), label(1, 5, "E"));
    EXPECT_TRUE(doubledNumbers().isEmpty());
    // One distinct value over all rows shows that the 5 and the 1 were reset once the numbers
    // themselves gave the order.
    QSqlQuery q = genba->exec("SELECT DISTINCT 追加No FROM 加工テーブル");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);
    EXPECT_FALSE(q.next());
}

TEST_F(ListRepo, ARegisteredNameScopeReadsItsRowsWhileNumbersStayProjectWide)
{
    addLine(1, {{"登録名", 1}});
    const int64_t two = addLine(2, {{"登録名", 2}});
    addLine(3, {{"登録名", 1}});
    const int64_t four = addLine(4, {{"登録名", 2}, {"本数", 0}});
    ListRepository scoped(*genba, RowScope::registeredName(2));
    EXPECT_EQ(scoped.count(), 2);
    EXPECT_EQ(scoped.lastLine()->rowId, four);
    EXPECT_FALSE(scoped.byNumber(3).has_value());
    EXPECT_EQ(scoped.lastGyoNo(), 4);
    const ListLine added = appendNew(scoped, 2);
    EXPECT_EQ(added.gyoNo, 5);
    EXPECT_TRUE(cell(two, "行No").isValid());
}

TEST_F(ListRepo, AnOldLayoutWithoutTheAddedColumnsIsReadAndWritten)
{
    auto old = DatabaseRegistry::open("\\QMV\\DATA\\GENBA002.MDB", true);
    TableDef def = schema::table(kListTable);
    // Drops 加工機ID and the columns after it, 行ステータス among them. This leans on the column order of
    // the schema: if the name were not found, nothing would be dropped and the hasColumn check
    // below would fail.
    const auto firstAdded = std::find_if(def.columns.begin(), def.columns.end(),
                                         [](const ColumnDef& c) { return c.name == "加工機ID"; });
    def.columns.erase(firstAdded, def.columns.end());
    old->createTable(def);
    ListRepository repo(*old);
    EXPECT_FALSE(repo.hasColumn("行ステータス"));
    ListLine l = appendNew(repo);
    l.kakoukiId = "A";  // no column to go to
    l.meisyo = "FG1";
    // The update skips fields whose column the table lacks and still stores the rest, so a line
    // made for the full layout can be written to an old file without an error.
    repo.update(l);
    EXPECT_EQ(repo.byRowId(l.rowId)->meisyo, "FG1");
    EXPECT_TRUE(repo.byRowId(l.rowId)->kakoukiId.isEmpty());
    EXPECT_EQ(repo.remove({l.rowId}).size(), 1u);
}

} // namespace

namespace {

// The label exists both as SQL, for use inside statements, and as a function, and the two must
// give the same text. The numbers cover page ends and a far page: 20 is the last row of page 1, 21
// the first of page 2, 40 the last of page 2, and 437 is page 22, row 17.
TEST_F(ListRepo, LabelExpressionMatchesTheLabelFunction)
{
    const struct {
        int gyoNo;
        QVariant yobi1;
    } cases[] = {{1, 0}, {20, 1}, {21, 2}, {437, QVariant()}, {40, 3}};
    const SqlExpression e = ListRepository::pageRowLabelExpression();
    for (const auto& c : cases) {
        const int64_t id = addLine(c.gyoNo, {{"予備1", c.yobi1}});
        // The expression stands in the select list, ahead of the WHERE, so its parameters have to
        // be bound before the row id.
        QVariantList params = e.params;
        params << QVariant::fromValue<qlonglong>(id);
        const QString sql = QStringLiteral("SELECT %1 FROM 加工テーブル WHERE _rowid = ?").arg(e.sql);
        // A Null 予備1 has to reach the function as a missing value, because toInt alone would turn
        // it into 0.
        const OptInt mark = c.yobi1.isNull() ? OptInt() : OptInt(c.yobi1.toInt());
        EXPECT_EQ(genba->scalar(sql, params).toString(), pageRowLabel(c.gyoNo, mark, false)) << c.gyoNo;
    }
}

} // namespace
