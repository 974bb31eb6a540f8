// pellun's row operations over one registered name among three whose lines
// interleave: insert, renumbering, range delete, range copy and re-dating
// touch only the open name's lines while 行No, page and row stay whole over
// every name.

#include "PellunEntryTesting.h"

#include <QLabel>

namespace qmv::pellun::test {
namespace {

const QString CR = QStringLiteral("\r");

QString label(int page, int row)
{
    return QString::number(page) + CR + QStringLiteral(" /") + CR + QString::number(row);
}

int nameOf(int original) { return (original - 1) % 3 + 1; }

class PellunEntryRows : public PellunEntryTest {
protected:
    // 行No, page/row label and name of every line follow `origin`: the
    // original line number (its 名称 "FG" n) at each place, 0 for a new empty
    // line of `newName`.
    void expectList(const std::vector<int>& origin, int newName = 0)
    {
        const std::vector<ListLine> lines = allLines();
        ASSERT_EQ(lines.size(), origin.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            const int n = static_cast<int>(i) + 1;
            const ListLine& l = lines[i];
            SCOPED_TRACE("行No " + std::to_string(n));
            EXPECT_EQ(l.gyoNo, n);
            EXPECT_TRUE(l.pageRow.startsWith(label((n - 1) / 20 + 1, (n - 1) % 20 + 1)));
            if (origin[i] == 0) {
                EXPECT_TRUE(l.meisyo.isEmpty());
                EXPECT_EQ(l.tourokuMei.value_or(0), newName);
            } else {
                EXPECT_EQ(l.meisyo, QStringLiteral("FG%1").arg(origin[i]));
                EXPECT_EQ(l.tourokuMei.value_or(0), nameOf(origin[i]));
            }
        }
    }
    // F9 on name 3's line 6 in shipping-date mode 2, the date 24/2/`day`
    // of the western era and foreman 0 typed into the frame.
    void reDate(const char* day)
    {
        app.session.ShukkabiMode = 2;
        DatabaseRegistry::open(kGenba)->exec(QStringLiteral("UPDATE 加工テーブル SET 伸定尺 = 6"));
        at(2, 6);
        formKey(VbKey::F9);
        settle();
        enter("DadorG", QStringLiteral("D"));
        enter("DadorY", QStringLiteral("24"));
        enter("DadorM", QStringLiteral("2"));
        enter("DadorD", QString::fromLatin1(day));
        enter("SyokuT", QStringLiteral("0"));
    }
    static std::vector<int> upTo(int n)
    {
        std::vector<int> v;
        for (int i = 1; i <= n; ++i)
            v.push_back(i);
        return v;
    }
};

TEST_F(PellunEntryRows, InsertPutsAnEmptyLineOfTheNameAndMovesEveryNameOn)
{
    at(1, 20);  // name 2's line on page 1 row 20
    formKey(VbKey::Insert);
    settle();
    std::vector<int> origin = upTo(19);
    origin.push_back(0);
    for (int i = 20; i <= kLines; ++i)
        origin.push_back(i);
    expectList(origin, 2);
    EXPECT_EQ(dador()->dataControl()->RecordCount(), 9);
}

TEST_F(PellunEntryRows, RenumberingClosesGapsOfEveryName)
{
    DatabaseRegistry::open(kGenba)->exec(QStringLiteral("DELETE FROM 加工テーブル WHERE 行No IN (4, 19)"));
    at(2, 6);
    formKey(VbKey::F6);
    settle();
    std::vector<int> origin;
    for (int i = 1; i <= kLines; ++i)
        if (i != 4 && i != 19)
            origin.push_back(i);
    expectList(origin);
}

TEST_F(PellunEntryRows, RangeDeleteTakesOnlyTheNamesLinesAndRenumbersAll)
{
    at(2, 3);
    formKey(VbKey::F3);
    // From 1/18 (name 3) to 2/3 (line 23, name 2): name 3's lines 18 and 21.
    msgs.answer(Mb::Yes, QStringLiteral("1頁/18行 ～ 2頁/3行 まで　削除します"));
    range(PellunEntryTest::kCopyBoxes, 1, 18, 2, 3);
    settle();
    EXPECT_EQ(msgs.pending(), 0);
    std::vector<int> origin;
    for (int i = 1; i <= kLines; ++i)
        if (i != 18 && i != 21)
            origin.push_back(i);
    expectList(origin);
    EXPECT_TRUE(deletionLog().contains(QStringLiteral("\"18 を削除 ")));
    EXPECT_TRUE(deletionLog().contains(QStringLiteral("\"21 を削除 ")));
    EXPECT_FALSE(deletionLog().contains(QStringLiteral("\"19 を削除 ")));
}

TEST_F(PellunEntryRows, RangeCopyAppendsTheNamesLinesWithTheirSteelClass)
{
    DatabaseRegistry::open(kGenba)->exec(QStringLiteral("UPDATE 加工テーブル SET 予備2 = 3 WHERE 行No = 4"));
    at(0, 1);
    formKey(VbKey::F4);
    // 1/2 .. 1/10 holds name 1's lines 4, 7 and 10.
    range(PellunEntryTest::kCopyBoxes, 1, 2, 1, 10);
    settle();
    std::vector<int> origin = upTo(kLines);
    for (int i : {4, 7, 10})
        origin.push_back(i);
    expectList(origin);
    const std::vector<ListLine> lines = allLines();
    EXPECT_EQ(lines[kLines].yobi2.value_or(0), 3);
    EXPECT_EQ(lines[kLines + 1].yobi2.value_or(0), 1);
}

// A copy goes behind the last line and takes no stored line away, however
// unfinished it looks: lines 26 and 27 were written by another program.
TEST_F(PellunEntryRows, ACopyRemovesNoStoredLine)
{
    auto genba = DatabaseRegistry::open(kGenba);
    for (const auto& [n, name] : {std::pair{26, 2}, std::pair{27, 1}})
        genba->exec(QStringLiteral("INSERT INTO 加工テーブル (行No, 追加No, 頁, 行, 登録名) VALUES (?, 0, 2, ?, ?)"),
                    {n, n - 20, name});
    at(0, 1);
    formKey(VbKey::F4);
    range(PellunEntryTest::kCopyBoxes, 1, 1, 1, 4);
    settle();
    const std::vector<ListLine> lines = allLines();
    ASSERT_EQ(lines.size(), static_cast<size_t>(kLines + 4));
    EXPECT_EQ(lines[kLines].tourokuMei.value_or(0), 2);
    EXPECT_TRUE(lines[kLines].meisyo.isEmpty());
    EXPECT_EQ(lines[kLines + 1].tourokuMei.value_or(0), 1);
    EXPECT_TRUE(lines[kLines + 1].meisyo.isEmpty());
    EXPECT_EQ(lines[kLines + 2].meisyo, QStringLiteral("FG1"));
    EXPECT_EQ(lines[kLines + 3].meisyo, QStringLiteral("FG4"));
    EXPECT_FALSE(deletionLog().contains(QStringLiteral("新規の行何も入力なし")));
}

TEST_F(PellunEntryRows, ReDatingWritesOnlyTheNamesCompleteLines)
{
    DatabaseRegistry::open(kGenba)->exec(QStringLiteral("UPDATE 加工テーブル SET 本数 = NULL WHERE 行No = 9"));
    reDate("29");
    // From 1/2 (name 2) to 1/12 (name 3): name 3's lines 3, 6, 9 and 12.
    msgs.answer(Mb::Yes, QStringLiteral("1頁/2行 ～ 1頁/12行 まで　指定の日付と職長Ｎｏに置き換えます"));
    range(PellunEntryTest::kDateBoxes, 1, 2, 1, 12);
    settle();
    EXPECT_EQ(msgs.pending(), 0);
    for (const ListLine& l : allLines()) {
        SCOPED_TRACE("行No " + std::to_string(l.gyoNo));
        const bool dated = l.tourokuMei.value_or(0) == 3 && l.gyoNo >= 2 && l.gyoNo <= 12 && l.gyoNo != 9;
        EXPECT_EQ(l.yobi7, dated ? QStringLiteral("24/02/29") : QString());
        EXPECT_EQ(l.yobi4.value_or(-1), dated ? 0 : -1);
    }
    expectList(upTo(kLines));
}

// F9 with day 30 of month 2: the date is refused with its message and the
// cursor goes back to the year; nothing is asked or written.
TEST_F(PellunEntryRows, ReDatingRefusesADateThatIsNone)
{
    reDate("30");
    // Foreman 0 is no foreman: the box keeps the cursor. Emptied, Enter
    // goes on to the range, whose first box takes the date and refuses it.
    ASSERT_EQ(focused()->objectName(), QStringLiteral("SyokuT"));
    enter("SyokuT", QString());
    EXPECT_EQ(dador()->control<QLabel>(QStringLiteral("lblMsg2"))->text(),
              QStringLiteral("！！　加工日入力エラー　日付を確認して下さい　！！"));
    ASSERT_NE(focused(), nullptr);
    EXPECT_EQ(focused()->objectName(), QStringLiteral("DadorY"));
    // Range boxes reached all the same (by the mouse) ask nothing and write
    // nothing.
    range(PellunEntryTest::kDateBoxes, 1, 2, 1, 12);
    settle();
    EXPECT_TRUE(msgs.shown().isEmpty());
    EXPECT_EQ(dador()->control<QLabel>(QStringLiteral("lblMsg2"))->text(),
              QStringLiteral("！！　加工日入力エラー　日付を確認して下さい　！！"));
    ASSERT_NE(focused(), nullptr);
    EXPECT_EQ(focused()->objectName(), QStringLiteral("DadorY"));
    for (const ListLine& l : allLines())
        EXPECT_TRUE(l.yobi7.isEmpty()) << l.gyoNo;
}

} // namespace
} // namespace qmv::pellun::test
