// The row operations from the entry form: renumbering, delete, insert, the
// tag marks, the range panel and the date/foreman frame, driven by keys and
// boxes by control name.

#include "DadorFormTestSupport.h"

#include "platform/core/Vb.h"
#include "platform/db/Database.h"
#include "platform/ui/TextBox.h"
#include "shared/entry/ProgramProfile.h"
#include "shared/list/LineDerived.h"
#include "support/CaseNames.h"

#include <QLabel>

namespace qmv::shared::test {
namespace {

using namespace shared::list;

// Separates page, slash and row inside a page/row cell, so label(1, 4) is "1\r /\r4" and spans
// three lines on screen.
const QString CR = QStringLiteral("\r");

// The expected page/row text. Marks follow the row number directly, so label(2, 4, "済") ends in
// "4済", and leaving them out demands a cell with no mark.
QString label(int page, int row, const QString& marks = {})
{
    return QString::number(page) + CR + " /" + CR + QString::number(row) + marks;
}

class DadorRowOpsTest : public DadorTest {
protected:
    void at(int n, int lines = 25)
    {
        // The form is opened once per test. When it is already loaded, the lines argument is
        // ignored and the call just moves to line n.
        if (!nav.isLoaded(QStringLiteral("DADOR"))) {
            addLines(lines);
            // Settled labels, as a renumbering leaves them.
            genba()->exec("UPDATE 加工テーブル SET 予備1 = 0, 伸定尺 = 5.5");
            openDador();
            editMode();
        }
        gotoLine(n);
        // Every test starts its key from the same column. The focus is set last, once the column
        // change has been flushed and settled.
        grid()->setCol(DADOR::PosPageRow);
        grid()->flush();
        settle();
        grid()->setFocus();
    }
    // The form's statements run against this same data, so a trigger created here makes the form's
    // own delete or update fail.
    std::shared_ptr<Database> genba() const { return DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB")); }
    // Calls the form's key handler directly, whatever control has the focus. Keys meant for a box
    // go through press() instead.
    bool formKey(int vbKey, int shift = 0) { return dador()->Form_KeyDown(vbKey, shift); }
    TextBox* box(const char* name) const { return dador()->control<TextBox>(QString::fromUtf8(name)); }
    QString labelText(const char* name) const { return dador()->control<QLabel>(QString::fromUtf8(name))->text(); }
    // Visibility is asked relative to the form, so the answer depends on the panel and its parents
    // inside the form and not on the window being on screen.
    bool shown(const char* name) const
    {
        return dador()->control<QWidget>(QString::fromUtf8(name))->isVisibleTo(dador());
    }
    void focusBox(const char* name)
    {
        box(name)->setFocus();
        settle();
    }
    // The key goes to the named box even if the focus is elsewhere, so a test that cares about the
    // focus has to check it separately.
    void press(const char* name, int vbKey)
    {
        deliverKey(box(name), vbKey);
        settle();
    }
    void enter(const char* name, const QString& text)
    {
        box(name)->setText(text);
        press(name, VbKey::Return);
    }
    // Types a page/row range into four boxes with Enter after each.
    void range(const std::array<const char*, 4>& names, int sp, int sg, int ep, int eg)
    {
        // Just the first box is focused here. Moving on to the next one after each Enter is the
        // form's work.
        focusBox(names[0]);
        enter(names[0], QString::number(sp));
        enter(names[1], QString::number(sg));
        enter(names[2], QString::number(ep));
        // This last Enter starts the copy or delete, so answers to its messages must be queued
        // before range() is called.
        enter(names[3], QString::number(eg));
    }
    // The boxes in the order they are filled: start page, start row, end page, end row. F4 (copy)
    // and F3 (delete) share them, and BoxCase::index counts in this order.
    static constexpr std::array<const char*, 4> kCopy{"txtStartPage", "txtStartGyo", "txtEndPage", "txtEndGyo"};
    static constexpr std::array<const char*, 4> kDates{"txtKaSstaPage", "txtKaSstaGyo", "txtKaSendPage", "txtKaSendGyo"};
    // Reads the names straight from the table, past the form. Lines that share a 行No are ordered
    // by their 追加No.
    QStringList names() const
    {
        QStringList out;
        QSqlQuery q = genba()->exec("SELECT 名称 FROM 加工テーブル ORDER BY 行No, 追加No");
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
    QString log() const
    {
        // No log path gives an empty text, so a check that nothing was logged also holds when no
        // log was begun. The file is CP932 and is decoded before comparing.
        return app.session.DadorLogPath.isEmpty() ? QString() : vb::FromCp932(env.readFile(app.session.DadorLogPath));
    }
    // Row numbers must run 1, 2, 3 without a gap and agree with the page/row text. Only the start
    // of that text is compared, because marks such as 済 may follow. An empty list passes, so
    // callers check the number or names of the lines as well.
    void expectSettled() const
    {
        int n = 0;
        for (const ListLine& l : allLines()) {
            ++n;
            EXPECT_EQ(l.gyoNo, n);
            EXPECT_TRUE(l.pageRow.startsWith(label(pageOf(n), rowOf(n)))) << n;
        }
    }
};

TEST_F(DadorRowOpsTest, F6AsksAboutDoubledLinesAndRenumbers)
{
    addLines(6);
    genba()->exec("UPDATE 加工テーブル SET 行No = 3, 追加No = 1 WHERE 名称 = 'FG4'");
    genba()->exec("UPDATE 加工テーブル SET 行No = 3, 追加No = 2 WHERE 名称 = 'FG5'");
    // Zero lines to add, since the test has already prepared its six.
    at(1, 0);
    msgs.answer(Mb::Yes, label(1, 4) + "\r\rのデータがダブっています。");
    msgs.answer(Mb::No, label(1, 5) + "\r\rのデータがダブっています。");
    formKey(VbKey::F6);
    settle();
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_EQ(names(), (QStringList{"FG1", "FG2", "FG3", "FG5", "FG6"}));
    expectSettled();
    EXPECT_TRUE(shown("SSPanel3"));
    EXPECT_EQ(labelText("lblSSPanel3"), QStringLiteral("行再計算完了\n\n[ESC]で終了"));
    // The log gives the row number FG4 held before the renumbering, which is 3, not the 4 shown in
    // the question.
    EXPECT_TRUE(log().contains(QStringLiteral("\"3 を削除 "))) << log().toStdString();
}

TEST_F(DadorRowOpsTest, F6OnAnEmptyListWritesNothingAndTakesItsNoticeDown)
{
    // Opened without at(), which would go on to move to a line, and here there is none.
    openDador();
    editMode();
    grid()->setCol(DADOR::PosPageRow);
    formKey(VbKey::F6);
    settle();
    EXPECT_FALSE(shown("SSPanel3"));
    EXPECT_TRUE(allLines().empty());
}

TEST_F(DadorRowOpsTest, DeleteRemovesTheLineLogsItAndRenumbers)
{
    at(21);
    updateLine(25, "転日付", "2024/01/02");
    msgs.answer(Mb::Yes, QStringLiteral("削除してもよろしいですか？"));
    EXPECT_TRUE(formKey(VbKey::Delete));
    settle();
    EXPECT_FALSE(names().contains("FG21"));
    EXPECT_EQ(allLines().size(), 24u);
    EXPECT_EQ(line(24).pageRow, label(2, 4, "済"));
    expectSettled();
    EXPECT_EQ(labelText("lblSSPanel3"), QStringLiteral("行再計算完了\n\n[ESC]で終了"));
    EXPECT_TRUE(log().contains(QStringLiteral("\"21 を削除 ")));
}

TEST_F(DadorRowOpsTest, AFailedDeleteLeavesTheListAndLogsNothing)
{
    at(3);
    // RAISE(ABORT) makes SQLite fail the statement and undo what it had changed, so the form meets
    // a real database error.
    genba()->exec("CREATE TRIGGER fail_d BEFORE DELETE ON 加工テーブル BEGIN SELECT RAISE(ABORT, 'injected'); END");
    msgs.answer(Mb::Yes, QStringLiteral("削除してもよろしいですか？"));
    msgs.answer(Mb::OK);  // the failure said in a box
    formKey(VbKey::Delete);
    settle();
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_EQ(allLines().size(), 25u);
    EXPECT_FALSE(log().contains(QStringLiteral("を削除")));
    EXPECT_FALSE(shown("SSPanel3"));
    // The form must accept input again after the failure, or the clerk could not go on.
    EXPECT_TRUE(dador()->isEnabled());
}

TEST_F(DadorRowOpsTest, InsertPutsAnEmptyLineBeforeTheCurrentOne)
{
    // With 40 lines the insert pushes FG21 to 22 and the last line to 41, which begins page 3.
    at(21, 40);
    formKey(VbKey::Insert);
    settle();
    const ListLine added = line(21);
    EXPECT_TRUE(added.meisyo.isEmpty());
    EXPECT_EQ(added.pageRow, label(2, 1));
    EXPECT_EQ(line(22).meisyo, "FG21");
    EXPECT_EQ(line(41).pageRow, label(3, 1));
    // The cursor is compared by row id, because the row number 21 belonged to another line before
    // the insert.
    EXPECT_EQ(grid()->Bookmark().toLongLong(), added.rowId);
    EXPECT_EQ(dador()->AddUpdateSW, QStringLiteral("UPDATE"));
}

TEST_F(DadorRowOpsTest, AFailedInsertSaysRecordInsertAndNoCompletion)
{
    at(2);
    // The trigger blocks updates, not inserts: making room means renumbering the lines behind. The
    // count of 25 below shows that no half-inserted line stays.
    genba()->exec("CREATE TRIGGER fail_u BEFORE UPDATE ON 加工テーブル BEGIN SELECT RAISE(ABORT, 'injected'); END");
    msgs.answer(Mb::OK, QStringLiteral("Record_Insert"));
    formKey(VbKey::Insert);
    settle();
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_EQ(allLines().size(), 25u);
    EXPECT_FALSE(shown("SSPanel3"));
}

TEST_F(DadorRowOpsTest, TagMarksShowInThePageRowColumnAndKeepTheTransferMark)
{
    app.EfuGyou = 1;
    at(3);
    updateLine(3, "転日付", "2024/01/02");
    formKey(VbKey::F7);
    settle();
    // A missing value reads as -1, which keeps it apart from a stored 0.
    EXPECT_EQ(line(3).yobi1.value_or(-1), 1);
    EXPECT_EQ(line(3).pageRow, label(1, 3, "S済"));
    EXPECT_EQ(cell("頁行"), label(1, 3, "S済"));
    formKey(VbKey::F8);
    settle();
    // F8 on a line marked S first takes the mark away; the second press sets E. The 済 stays
    // through all three keys.
    EXPECT_EQ(line(3).pageRow, label(1, 3, "済"));
    formKey(VbKey::F8);
    settle();
    EXPECT_EQ(line(3).pageRow, label(1, 3, "E済"));
}

TEST_F(DadorRowOpsTest, F4CopiesARangeBehindTheLastLine)
{
    at(2, 47);
    formKey(VbKey::F4);
    range(kCopy, 1, 1, 1, 5);
    EXPECT_EQ(allLines().size(), 52u);
    EXPECT_EQ(line(48).meisyo, "FG1");
    EXPECT_EQ(line(52).pageRow, label(3, 12));
    EXPECT_EQ(labelText("lblDelMsg1"), QStringLiteral("行複写完了"));
    EXPECT_FALSE(shown("pnlCopy"));
    EXPECT_TRUE(shown("pnlDelMes"));
    // The form waits for Esc, which ends the entry.
    EXPECT_EQ(labelText("lblSSPanel3"), QStringLiteral("行再計算完了\n\n[ESC]で終了"));
    formKey(VbKey::Escape);
    settle();
    EXPECT_FALSE(nav.isLoaded(QStringLiteral("DADOR")));
}

TEST_F(DadorRowOpsTest, ACopyWhoseEndHasNoLineIsRefusedAndTheBoxesEmptied)
{
    at(2);
    // Removed behind the open form, so the numbering has a gap at row 4, the very row the range
    // names as its end.
    genba()->exec("DELETE FROM 加工テーブル WHERE 行No = 4");
    formKey(VbKey::F4);
    msgs.answer(Mb::OK, QStringLiteral("入力された頁もしくは行が不正です。"));
    range(kCopy, 1, 2, 1, 4);
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_EQ(allLines().size(), 24u);
    for (const char* b : kCopy)
        EXPECT_TRUE(box(b)->text().isEmpty());
    // The panel stays open with the focus in the first box, ready for another range.
    EXPECT_EQ(focused(), box("txtStartPage"));
    EXPECT_TRUE(shown("pnlCopy"));
    EXPECT_NE(labelText("lblDelMsg1"), QStringLiteral("行複写完了"));
}

TEST_F(DadorRowOpsTest, F3DeletesARangeAfterTheQuestion)
{
    at(2);
    formKey(VbKey::F3);
    msgs.answer(Mb::Yes, QStringLiteral("1頁/20行 ～ 2頁/1行 まで　削除します"));
    range(kCopy, 1, 20, 2, 1);
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_EQ(allLines().size(), 23u);
    EXPECT_EQ(line(20).meisyo, "FG22");
    expectSettled();
    EXPECT_EQ(labelText("lblDelMsg1"), QStringLiteral("行削除完了"));
    EXPECT_TRUE(log().contains(QStringLiteral("\"20 を削除 ")));
    // Both lines are logged under the numbers they had before the delete, though 21 would have
    // moved up once 20 was gone.
    EXPECT_TRUE(log().contains(QStringLiteral("\"21 を削除 ")));
}

TEST_F(DadorRowOpsTest, F3AnsweredNoKeepsEveryLineAndClosesThePanel)
{
    at(2);
    formKey(VbKey::F3);
    msgs.answer(Mb::No, QStringLiteral("削除します"));
    range(kCopy, 1, 1, 1, 3);
    EXPECT_EQ(allLines().size(), 25u);
    EXPECT_FALSE(shown("pnlCopy"));
}

TEST_F(DadorRowOpsTest, AFailedRangeDeleteTellsToRenumberAndDeletesNothing)
{
    at(2);
    genba()->exec("CREATE TRIGGER fail_d BEFORE DELETE ON 加工テーブル BEGIN SELECT RAISE(ABORT, 'injected'); END");
    formKey(VbKey::F3);
    msgs.answer(Mb::Yes, QStringLiteral("削除します"));
    range(kCopy, 1, 1, 1, 3);
    EXPECT_EQ(allLines().size(), 25u);
    EXPECT_EQ(labelText("lblSSPanel3"), QStringLiteral("ＥＳＣで終了後もう一度Ｆ１→Ｆ１→Ｆ６で頁行再計算をして下さい"));
    EXPECT_NE(labelText("lblDelMsg1"), QStringLiteral("行削除完了"));
    EXPECT_FALSE(log().contains(QStringLiteral("を削除")));
    EXPECT_EQ(focused(), box("txtStartPage"));
}

// One Enter in one box. With both flags false the value is accepted; beyond also keeps the focus
// in the box, but leaves the text standing.
struct BoxCase {
    int index;       // the box Enter is pressed in
    const char* value;
    bool erased;     // the box emptied, the focus staying
    bool beyond;     // the "最終 頁行" message
};

class DadorRangeBoxTest : public DadorRowOpsTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(DadorRangeBoxTest, EnterChecksEachBox)
{
    const BoxCase c = GetParam();
    at(2);  // 25 lines: the last is page 2, row 5
    formKey(VbKey::F4);
    // Valid entries for the boxes ahead of the tested one: start at page 2, row 3, end on page 2.
    const std::array<QString, 4> before{"2", "3", "2", "4"};
    focusBox(kCopy[0]);
    for (int i = 0; i < c.index; ++i)
        enter(kCopy[static_cast<size_t>(i)], before[static_cast<size_t>(i)]);
    enter(kCopy[static_cast<size_t>(c.index)], QString::fromUtf8(c.value));
    const bool stays = c.erased || c.beyond;
    EXPECT_EQ(box(kCopy[static_cast<size_t>(c.index)])->text().isEmpty(), c.erased);
    if (stays) {
        EXPECT_EQ(focused(), box(kCopy[static_cast<size_t>(c.index)]));
    }
    EXPECT_EQ(labelText("lblCopyMsg1") == QStringLiteral("終了 頁行　が　最終 頁行を超えています"), c.beyond);
    // Copying happens only when the last box is accepted: page 2, rows 3 to 4, adds two lines and
    // gives 27.
    EXPECT_EQ(allLines().size(), 25u + (stays || c.index < 3 ? 0 : 2));
}

// With the last line at page 2, row 5, page 3 and start row 6 do not exist, and an end before the
// start (page 1, or row 2) is emptied too. End row 21 is emptied while 6 stays with the message,
// so a row that no page has is told apart from one past the last line.
INSTANTIATE_TEST_SUITE_P(Boxes, DadorRangeBoxTest,
                         ::testing::Values(BoxCase{0, "", true, false}, BoxCase{0, "3", true, false},
                                           BoxCase{0, "2", false, false}, BoxCase{1, "21", true, false},
                                           BoxCase{1, "6", true, false}, BoxCase{1, "5", false, false},
                                           BoxCase{2, "1", true, false}, BoxCase{2, "3", true, false},
                                           BoxCase{3, "2", true, false}, BoxCase{3, "21", true, false},
                                           BoxCase{3, "6", false, true}, BoxCase{3, "4", false, false}),
                         [](const ::testing::TestParamInfo<BoxCase>& i) {
                             // GoogleTest needs unique names within a suite, so a new case needs a
                             // pair of box and value not yet in the list.
                             return qmv::test::caseName({"Box" + std::to_string(i.param.index), i.param.value});
                         });

TEST_F(DadorRowOpsTest, EndClosesTheRangePanelWithItsBoxesEmptied)
{
    at(2);
    formKey(VbKey::F4);
    focusBox("txtStartPage");
    enter("txtStartPage", "1");
    // Up goes back one box without running any check on the empty row box.
    press("txtStartGyo", VbKey::Up);
    EXPECT_EQ(focused(), box("txtStartPage"));
    press("txtStartPage", VbKey::End);
    EXPECT_FALSE(shown("pnlCopy"));
    EXPECT_TRUE(box("txtStartPage")->text().isEmpty());
    EXPECT_EQ(dador()->AddUpdateSW, QStringLiteral("ADD"));
}

// ---- the date/foreman frame ----

class DadorDateFrameTest : public DadorRowOpsTest {
protected:
    void SetUp() override
    {
        DadorRowOpsTest::SetUp();
        app.session.ShukkabiMode = 2;
        master()->exec("DELETE FROM 部位名２テーブル");
        // Two known foremen, 0 with an empty name and 7. Any other number, such as the 5 used
        // below, is unknown to the form.
        master()->exec("INSERT INTO 部位名２テーブル (番号, 部位名) VALUES (0, ''), (7, '山田')");
    }
    std::shared_ptr<Database> master() const { return DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\TORVEL.MDB")); }
    // The form is opened in here, so settings it should start with must be made before this call.
    void openFrame(int n)
    {
        at(n);
        formKey(VbKey::F9);
        settle();
    }
};

// zoriri offers the Japanese era first, Dador the western year.
TEST_F(DadorDateFrameTest, TheEraBoxOffersTheJapaneseEraFirstInZoriri)
{
    openFrame(3);
    ASSERT_EQ(focused(), box("DadorG"));
    EXPECT_EQ(labelText("lblMsg2"),
              QStringLiteral("加工日は西暦ですか和暦ですか（W:和暦 H:平成 R:令和）　変更しない時はそのまま Enter "));
}

TEST_F(DadorDateFrameTest, TheEraBoxOffersTheWesternYearFirstInDador)
{
    // Set before openFrame(), so that the form opens with this profile.
    app.entry.profile = &shared::entry::dadorProfile();
    openFrame(3);
    ASSERT_EQ(focused(), box("DadorG"));
    EXPECT_EQ(labelText("lblMsg2"),
              QStringLiteral("加工日は西暦ですか和暦ですか（D:西暦 H:平成 R:令和）　変更しない時はそのまま Enter "));
}

TEST_F(DadorDateFrameTest, EraLettersYearsAndForemanLeadToTheRange)
{
    openFrame(3);
    EXPECT_EQ(focused(), box("DadorG"));
    enter("DadorG", "w");
    EXPECT_EQ(focused(), box("DadorG"));
    // A small letter is accepted and turned into the capital.
    enter("DadorG", "h");
    EXPECT_EQ(box("DadorG")->text(), "H");
    EXPECT_EQ(focused(), box("DadorY"));
    // 33 is refused and 32 accepted, so the Heisei count may run on to 2020 (1988 + 32).
    enter("DadorY", "33");
    EXPECT_EQ(focused(), box("DadorY"));
    enter("DadorY", "32");
    EXPECT_EQ(focused(), box("DadorM"));
    enter("DadorM", "");
    EXPECT_EQ(focused(), box("DadorM"));
    enter("DadorM", "13");
    EXPECT_EQ(focused(), box("DadorM"));
    enter("DadorM", "4");
    enter("DadorD", "32");
    EXPECT_EQ(focused(), box("DadorD"));
    press("DadorD", VbKey::Up);
    EXPECT_EQ(focused(), box("DadorM"));
    focusBox("DadorD");
    enter("DadorD", "30");
    EXPECT_EQ(focused(), box("SyokuT"));
    EXPECT_TRUE(shown("dbgsyoku"));
    // Foreman 5 is not in the table: the focus stays and the list of foremen remains open to
    // choose from.
    enter("SyokuT", "5");
    EXPECT_EQ(focused(), box("SyokuT"));
    EXPECT_TRUE(shown("dbgsyoku"));
    EXPECT_GT(dador()->control<DataGrid>(QStringLiteral("dbgsyoku"))->rowCount(), 1);
    enter("SyokuT", "7");
    // The range starts and ends on the current line.
    EXPECT_EQ(focused(), box("txtKaSstaPage"));
    EXPECT_EQ(box("txtKaSstaGyo")->text(), "3");
    EXPECT_EQ(box("txtKaSendGyo")->text(), "3");
    EXPECT_EQ(app.entry.DadorBiText, "20/04/30"); // Heisei 32 is 2020
    EXPECT_EQ(app.entry.DadorSyokuNo, 7);
    EXPECT_EQ(labelText("DadorYC"), "2020");
    EXPECT_EQ(labelText("SyokuTC"), "7");
}

TEST_F(DadorDateFrameTest, TheRangeWritesDateAndForemanIntoCompleteLines)
{
    openFrame(2);
    updateLine(4, "本数", QVariant());
    enter("DadorG", "D");
    enter("DadorY", "24");
    enter("DadorM", "2");
    // A valid date, since 2024 is a leap year.
    enter("DadorD", "29");
    // 0 is a foreman like any other and must be written as 0, not treated as no entry.
    enter("SyokuT", "0");
    msgs.answer(Mb::Yes, QStringLiteral("1頁/2行 ～ 1頁/5行 まで　指定の日付と職長Ｎｏに置き換えます"));
    enter("txtKaSstaPage", "1");
    enter("txtKaSstaGyo", "2");
    enter("txtKaSendPage", "1");
    enter("txtKaSendGyo", "5");
    EXPECT_EQ(msgs.pending(), 0);
    for (auto [n, date, foreman] : std::vector<std::tuple<int, QString, int>>{
             {1, "", -1}, {2, "24/02/29", 0}, {4, "", -1}, {5, "24/02/29", 0}, {6, "", -1}}) {
        EXPECT_EQ(line(n).yobi7, date) << n;
        EXPECT_EQ(line(n).yobi4.value_or(-1), foreman) << n;
    }
    // Afterwards there is no current date or foreman.
    EXPECT_TRUE(app.entry.DadorBiText.isEmpty());
    EXPECT_EQ(app.entry.DadorSyokuNo, kNoForeman);
    EXPECT_FALSE(shown("DadorTMSD"));
}

TEST_F(DadorDateFrameTest, AnImpossibleDateSendsTheUserBackToTheYear)
{
    openFrame(2);
    enter("DadorG", "R");
    enter("DadorY", "6");
    enter("DadorM", "2");
    // Reiwa 6 is 2024, whose February has 29 days. The day box lets 30 through by itself; the
    // whole date is checked after the foreman's Enter.
    enter("DadorD", "30");
    enter("SyokuT", "");
    EXPECT_EQ(labelText("lblMsg2"), QStringLiteral("！！　加工日入力エラー　日付を確認して下さい　！！"));
    EXPECT_EQ(focused(), box("DadorY"));
    EXPECT_TRUE(app.entry.DadorBiText.isEmpty());
}

TEST_F(DadorDateFrameTest, EmptyYearSkipsToTheForemanAndOnlyTheForemanIsWritten)
{
    openFrame(3);
    // An earlier date, there to show that entering a foreman alone does not overwrite it.
    updateLine(3, "予備7", "23/01/01");
    enter("DadorG", "D");
    enter("DadorY", "");
    EXPECT_EQ(focused(), box("SyokuT"));
    enter("SyokuT", "7");
    msgs.answer(Mb::Yes, QStringLiteral("置き換えます"));
    // The range already holds the current line, 3 to 3, so Enter in its last box is enough to
    // start the writing.
    press("txtKaSendGyo", VbKey::Return);
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_EQ(line(3).yobi7, "23/01/01");
    EXPECT_EQ(line(3).yobi4.value_or(-1), 7);
}

TEST_F(DadorDateFrameTest, EscHidesTheFrameAndWritesNothing)
{
    openFrame(3);
    enter("DadorG", "D");
    box("DadorY")->setText("24");
    press("DadorY", VbKey::Escape);
    EXPECT_FALSE(shown("DadorTMSD"));
    // The focus may be on the grid itself or on a widget inside it.
    EXPECT_TRUE(focused() == grid() || grid()->isAncestorOf(focused()));
    // Esc leaves the typed text in the hidden box, unlike End in the range panel, which empties
    // its boxes.
    EXPECT_EQ(box("DadorY")->text(), "24");
    EXPECT_TRUE(line(3).yobi7.isEmpty());
}

TEST_F(DadorDateFrameTest, LeavingABoxEmptiesAnOutOfRangeValue)
{
    openFrame(3);
    box("DadorG")->setText("w");
    // No Enter is pressed: moving the focus away is what triggers the check of the era letter, and
    // of the year below.
    focusBox("DadorY");
    EXPECT_TRUE(box("DadorG")->text().isEmpty());
    box("DadorY")->setText("0");
    focusBox("DadorM");
    EXPECT_TRUE(box("DadorY")->text().isEmpty());
    box("SyokuT")->setText("5");
    focusBox("SyokuT");
    focusBox("DadorD");
    EXPECT_EQ(box("SyokuT")->text(), "5");  // the foreman is checked on Enter only
    EXPECT_EQ(focused(), box("DadorD"));
}

} // namespace
} // namespace qmv::shared::test
