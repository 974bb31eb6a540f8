// Changing registered lines directly in the grid after F1 in the member box:
// each column's check and what follows from it, read back from the project
// file once the row is left.

#include "DadorFormTestSupport.h"

#include "shared/list/ColumnChecks.h"
#include "shared/list/StandardLength.h"
#include "support/CaseNames.h"

#include <QLabel>

namespace qmv::shared::test {
namespace {

using namespace shared::list;

// Nine identical stored lines are the common ground of these tests: count 2, places 3, total 6,
// cut 3000 and D13, unless updateLine changes a column first. A test prepares the file with
// updateLine, opens the form with editLine, types with enter, and moves to another line with
// leaveTo, because an edit stays in the row's buffer until then. Only after that does line(n) show
// the result. Dialog answers must be queued in msgs before the key that raises the dialog.
class DadorEditTest : public DadorTest {
protected:
    void SetUp() override
    {
        DadorTest::SetUp();
        // The lines are stored before any test opens the list, so the form loads them as
        // registered lines and not as ones begun in its own opening.
        addLines(9);
    }
    // Opens the list and switches to editing registered lines on line n.
    void editLine(int n)
    {
        openDador();
        editMode();
        gotoLine(n);
    }
    // Types into column `col` of the current line and presses Enter.
    void enter(int col, const QString& text)
    {
        grid()->setCol(col);
        // The column change is flushed and settled before typing, so that what the form does on
        // entering a column is over when the first character arrives.
        grid()->flush();
        settle();
        typeAnd(text, VbKey::Return);
    }
    // Leaves the line so its buffer is written.
    void leaveTo(int n) { gotoLine(n); }
};

TEST_F(DadorEditTest, F1InTheMemberBoxSwitchesToEditingRegisteredLines)
{
    openDador();
    editMode();
    EXPECT_EQ(dador()->AddUpdateSW, QStringLiteral("UPDATE"));
    EXPECT_FALSE(grid()->AllowAddNew());
    EXPECT_TRUE(grid()->AllowUpdate());
    EXPECT_EQ(grid()->Col(), DADOR::PosPageRow);
    EXPECT_EQ(dador()->posNo, 0);
    // Asked relative to the form, so the answer is the panel's own hidden state and does not
    // depend on whether the form itself is on screen.
    EXPECT_FALSE(dador()->control<QWidget>(QStringLiteral("pnlBKMF"))->isVisibleTo(dador()));
}

TEST_F(DadorEditTest, CountChangeRecomputesTotalAndStandardLengthAndIsSavedWhenTheRowIsLeft)
{
    editLine(2);
    // The places stay at 3, so the new total is 5 × 3 = 15.
    enter(DADOR::PosHonsu, QStringLiteral("5"));
    leaveTo(4);
    const ListLine l = line(2);
    EXPECT_EQ(l.honsu.value_or(0), 5);
    EXPECT_EQ(l.goukei.value_or(0), 15);
    // The standard-length choice of the line model for 15 pieces of 3000 mm of D13.
    const StandardLength sl = chooseStandardLength(3000, vb::Currency::fromLong(15), 13,
                                                   entryLineRules(app.session, readStandardLengthSettings()));
    // Fatal, because without a chosen length the comparisons below would have nothing meaningful
    // to compare with.
    ASSERT_TRUE(sl.chosen());
    EXPECT_EQ(l.teijyakuHon, sl.teijyakuHon());
    EXPECT_EQ(l.souKei.value_or(0), sl.bars);
    EXPECT_EQ(l.honTei.value_or(0), sl.piecesPerBar);
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
}

// Both texts are UTF-8 literals: the column's name in the table and what is typed into its cell.
struct RefusalCase {
    const char* field;
    const char* text;
};

class DadorRefusalTest : public DadorEditTest, public ::testing::WithParamInterface<RefusalCase> {};

// Two things must hold after a refusal: the cursor stays in the column, and leaving the row
// afterwards stores the earlier value. The prepared line has a bent shape because a straight bar
// skips the cut length, which would leave those cases without a cell to type in.
TEST_P(DadorRefusalTest, RefusedValueKeepsTheColumnAndIsNeverWritten)
{
    const RefusalCase c = GetParam();
    const QString field = QString::fromUtf8(c.field);
    updateLine(3, QStringLiteral("形状No"), 2);
    updateLine(3, QStringLiteral("太さ"), 19);  // thick bars type their welds
    editLine(3);
    const int col = colOf(field);
    // A misspelt column name ends the case here instead of typing into some other cell.
    ASSERT_GE(col, 0);
    // Read after the updateLine calls, so the value to keep is the prepared one: for 太さ it is 19,
    // not the fixture's 13.
    const QVariant before = lineValue(line(3), field);
    enter(col, QString::fromUtf8(c.text));
    EXPECT_EQ(grid()->Col(), col);
    leaveTo(5);
    EXPECT_EQ(lineValue(line(3), field), before);
}

// Several figures lie just past a limit: a cut of 12001 is one above the 12000 that another test
// stores, and 1000 places is one above 999. Zero is refused as a cut or a count, whereas steel
// class 0 is accepted in a test of its own.
INSTANTIATE_TEST_SUITE_P(Columns, DadorRefusalTest,
                         ::testing::Values(RefusalCase{"太さ", "14"}, RefusalCase{"伸切寸", "0"},
                                           RefusalCase{"伸切寸", "12001"}, RefusalCase{"本数", "10000"},
                                           RefusalCase{"本数", "0"}, RefusalCase{"ヶ所", "1000"},
                                           RefusalCase{"圧接", "1000"}, RefusalCase{"予備2", "6"}),
                         [](const ::testing::TestParamInfo<RefusalCase>& i) {
                             // The typed text is part of the name because a column can occur
                             // twice, and GoogleTest requires unique names within a suite.
                             return qmv::test::caseName({i.param.field, i.param.text});
                         });

// A count or places figure that is not a whole number is refused with a
// beep, as a fraction of a cut length is: never rounded ("2.5" as 2, "3.5"
// as 4) nor read without its comma ("1,5" as 15).
TEST_F(DadorEditTest, ACountThatIsNotAWholeNumberIsRefusedWithABeep)
{
    editLine(3);
    for (const char* field : {"本数", "ヶ所"}) {
        for (const char* typed : {"2.5", "3.5", "1.5", "1,5"}) {
            SCOPED_TRACE(std::string(field) + " " + typed);
            gotoLine(3);
            const int col = colOf(QString::fromUtf8(field));
            // The beep counter runs on through all eight rounds, so each one compares with its own
            // starting figure.
            const int beeps = msgs.beeps();
            enter(col, QString::fromUtf8(typed));
            EXPECT_EQ(grid()->Col(), col);
            EXPECT_EQ(msgs.beeps(), beeps + 1);
            leaveTo(5);
            const ListLine l = line(3);
            // The stored 2 × 3 = 6 is unchanged after every round, so each text meets the same
            // line. The optionals are compared directly, so an emptied column would fail as well.
            EXPECT_EQ(l.honsu, 2);
            EXPECT_EQ(l.kasho, 3);
            EXPECT_EQ(l.goukei, 6);
        }
    }
    // A whole count with its thousands comma is one.
    gotoLine(3);
    enter(colOf(QStringLiteral("本数")), QStringLiteral("1,200"));
    leaveTo(5);
    EXPECT_EQ(line(3).honsu, 1200);
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
}

TEST_F(DadorEditTest, CutLengthInMetresAndItsUpperBound)
{
    // A straight bar (shape 1) skips the cut length; these lines are bent.
    updateLine(4, QStringLiteral("形状No"), 2);
    updateLine(5, QStringLiteral("形状No"), 2);
    editLine(4);
    enter(DADOR::PosKirisun, QStringLiteral("3.25"));
    leaveTo(6);
    EXPECT_EQ(line(4).kirisun.value_or(0), 3250);
    gotoLine(5);
    enter(DADOR::PosKirisun, QStringLiteral("12000"));
    leaveTo(7);
    EXPECT_EQ(line(5).kirisun.value_or(0), 12000);
}

// A stored line without its total (its counts never typed, as a blank line
// filled in the list) carries no stock bar when its cut length is typed: the
// choice would give it a bar of no pieces, which the tallies would count. Its
// counts typed, it has the bars they give.
TEST_F(DadorEditTest, ALineWithoutItsTotalCarriesNoStockBar)
{
    updateLine(4, QStringLiteral("形状No"), 2);
    // The bar columns are emptied together with the counts, so any bar found after the cut is
    // typed was put there by that edit and is not left over.
    for (const char* column : {"本数", "ヶ所", "合計", "伸定尺", "伸本定", "伸総計", "定尺本"})
        updateLine(4, QString::fromUtf8(column), QVariant());
    editLine(4);
    enter(DADOR::PosKirisun, QStringLiteral("2500"));
    leaveTo(6);
    ListLine l = line(4);
    EXPECT_EQ(l.kirisun, 2500);
    EXPECT_EQ(l.goukei.value_or(0), 0);
    EXPECT_EQ(l.teijyakuHon.trimmed(), QString()) << "定尺本";
    EXPECT_EQ(l.honTei.value_or(0), 0) << "伸本定";
    EXPECT_EQ(l.souKei.value_or(0), 0) << "伸総計";
    EXPECT_EQ(l.teijyaku.value_or(vb::Currency()).toDouble(), 0.0) << "伸定尺";
    gotoLine(4);
    // Count and places are typed on the same visit to the row; only with both is there a total, 3
    // × 2 = 6.
    enter(DADOR::PosHonsu, QStringLiteral("3"));
    enter(DADOR::PosKasho, QStringLiteral("2"));
    leaveTo(6);
    l = line(4);
    EXPECT_EQ(l.goukei, 6);
    EXPECT_GT(l.honTei.value_or(0), 0);
    // Whole bars, rounded up: with 4 pieces to a bar, (6 + 4 - 1) / 4 = 2, the second bar being
    // partly used.
    EXPECT_EQ(l.souKei.value_or(0), (6 + l.honTei.value_or(1) - 1) / l.honTei.value_or(1));
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
}

TEST_F(DadorEditTest, LimitsOffTheGridAreToldOncePerOpening)
{
    editLine(2);
    // As read from ZAVUV.INI by the load: D13's minimum off the 500 mm grid.
    app.session.IniTeiMin[1] = 3600;
    // One answer is queued for two edits that both choose a standard length. A second showing
    // would find no answer and turn up among the unexpected messages.
    msgs.answer(Mb::OK, QStringLiteral("定尺の最小値・最大値が正しくありません"));
    enter(DADOR::PosHonsu, QStringLiteral("5"));
    gotoLine(3);
    enter(DADOR::PosHonsu, QStringLiteral("4"));
    leaveTo(6);
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
    // The limits being off the grid does not stop the choice: the line edited after the message
    // still gets a standard length.
    EXPECT_FALSE(line(3).teijyakuHon.isEmpty());
}

TEST_F(DadorEditTest, TooLargeProductIsRefusedWithItsMessage)
{
    updateLine(2, QStringLiteral("伸切寸"), 12000);
    updateLine(2, QStringLiteral("ヶ所"), 999);
    editLine(2);
    msgs.answer(Mb::OK, QStringLiteral("本数、ヶ所　が大きすぎます"));
    // With 999 places of 12000 mm, a count of 200 makes 2,397,600,000 mm in all, beyond the signed
    // 32-bit maximum of 2,147,483,647. The 179 typed later makes 2,145,852,000, just below it,
    // while 180 would already be above.
    enter(DADOR::PosHonsu, QStringLiteral("200"));
    EXPECT_EQ(grid()->Col(), DADOR::PosHonsu);
    EXPECT_EQ(msgs.pending(), 0);
    // Drops the refused text from the cell, so the second count starts from the stored line.
    grid()->CancelUpdate();
    enter(DADOR::PosHonsu, QStringLiteral("179"));
    leaveTo(5);
    EXPECT_EQ(line(2).honsu.value_or(0), 179);
}

TEST_F(DadorEditTest, DiameterSetsTheSteelClassAndStampsDateAndForeman)
{
    // The class starts at 3, so the 2 expected below can only come from typing the diameter.
    updateLine(3, QStringLiteral("予備2"), 3);
    app.entry.DadorBiText = QStringLiteral("24/05/06");
    app.entry.DadorSyokuNo = 12;
    editLine(3);
    enter(DADOR::PosFutosa, QStringLiteral("12"));
    leaveTo(6);
    const ListLine l = line(3);
    EXPECT_EQ(l.futosa.value_or(0), 12);
    EXPECT_EQ(l.yobi2.value_or(0), 2);
    EXPECT_EQ(l.yobi7, QStringLiteral("24/05/06"));
    EXPECT_EQ(l.yobi4.value_or(0), 12);
}

// Counterpart of the test above: no date or foreman is set in the entry state, so a diameter
// change must leave the line's own 予備4 and 予備7 as they are.
TEST_F(DadorEditTest, DiameterWithoutStampsKeepsForemanAndDate)
{
    updateLine(3, QStringLiteral("予備4"), 7);
    updateLine(3, QStringLiteral("予備7"), QStringLiteral("23/01/02"));
    editLine(3);
    enter(DADOR::PosFutosa, QStringLiteral("16"));
    leaveTo(6);
    const ListLine l = line(3);
    EXPECT_EQ(l.yobi4.value_or(0), 7);
    EXPECT_EQ(l.yobi7, QStringLiteral("23/01/02"));
}

struct EndCase {
    int line;
    int nextLine;  // 0: back to new-line entry
};

class DadorEndOfLineTest : public DadorEditTest, public ::testing::WithParamInterface<EndCase> {};

// Enter on the weld cell is the end of a line. It moves to the label column of the next registered
// line, or, after the ninth and last, back to typing new lines.
TEST_P(DadorEndOfLineTest, EnterOnTheWeldCellGoesToTheNextLine)
{
    const EndCase c = GetParam();
    // Thick bars type their welds.
    for (int i = 1; i <= 9; ++i)
        updateLine(i, QStringLiteral("太さ"), 19);
    editLine(c.line);
    // Nothing is typed, yet the cell is stored as 0. The check at the end reads an empty column as
    // -1, so NULL would not pass for 0.
    enter(DADOR::PosAssetu, QString());
    if (c.nextLine == 0) {
        EXPECT_EQ(dador()->AddUpdateSW, QStringLiteral("ADD"));
        EXPECT_EQ(grid()->AddNewMode(), 1);  // reached, not begun
    } else {
        EXPECT_EQ(dador()->AddUpdateSW, QStringLiteral("UPDATE"));
        EXPECT_EQ(cell(QStringLiteral("行No")), QString::number(c.nextLine));
        EXPECT_EQ(grid()->Col(), DADOR::PosLabel);
    }
    // No leaveTo is needed: moving on from the weld cell has already written the row.
    EXPECT_EQ(line(c.line).assetu.value_or(-1), 0);
}

INSTANTIATE_TEST_SUITE_P(Lines, DadorEndOfLineTest, ::testing::Values(EndCase{5, 6}, EndCase{8, 9}, EndCase{9, 0}),
                         [](const ::testing::TestParamInfo<EndCase>& i) {
                             return "Line" + std::to_string(i.param.line) + "To"
                                    + (i.param.nextLine ? "Line" + std::to_string(i.param.nextLine) : "TheNewLine");
                         });

// Enter on the last weld cell puts the cursor on the new row. Going back to edit mode from there
// and then leaving with Esc must not store that untouched row as a tenth line.
TEST_F(DadorEditTest, ReachingTheNewRowAddsNoLine)
{
    for (int i = 1; i <= 9; ++i)
        updateLine(i, QStringLiteral("太さ"), 19);
    editLine(9);
    enter(DADOR::PosAssetu, QString());
    ASSERT_EQ(dador()->AddUpdateSW, QStringLiteral("ADD"));
    editMode();
    gotoLine(3);
    dador()->Form_KeyDown(VbKey::Escape, 0);
    settle();
    EXPECT_EQ(allLines().size(), 9u);
}

TEST_F(DadorEditTest, StandardLengthTypedInTheBarColumn)
{
    updateLine(2, QStringLiteral("本数"), 7);
    updateLine(2, QStringLiteral("ヶ所"), 1);
    // updateLine writes just the column named, so the total is set by hand to agree with 7 × 1.
    updateLine(2, QStringLiteral("合計"), 7);
    editLine(2);
    enter(DADOR::PosTeiHon, QStringLiteral("10"));
    leaveTo(5);
    const ListLine l = line(2);
    // A 10 m bar yields 3 pieces of 3000 mm, written as pieces/metres. Seven pieces then need 3
    // bars, the last one holding a single piece.
    EXPECT_EQ(l.teijyakuHon, QStringLiteral("3/10.0"));
    EXPECT_EQ(l.honTei.value_or(0), 3);
    EXPECT_EQ(l.souKei.value_or(0), 3);
}

TEST_F(DadorEditTest, StandardLengthShorterThanTheCutBringsTheOldTextBack)
{
    updateLine(2, QStringLiteral("伸切寸"), 11000);
    updateLine(2, QStringLiteral("定尺本"), QStringLiteral("1/12.0"));
    updateLine(2, QStringLiteral("形状No"), 2);
    editLine(2);
    // A 10 m bar cannot hold a cut of 11000 mm, so the typed length is dropped and the text for
    // one piece per 12 m bar returns.
    enter(DADOR::PosTeiHon, QStringLiteral("10"));
    leaveTo(5);
    EXPECT_EQ(line(2).teijyakuHon, QStringLiteral("1/12.0"));
}

TEST_F(DadorEditTest, SteelClassZeroIsTakenAndEndsTheLine)
{
    editLine(3);
    enter(DADOR::PosYobi2, QStringLiteral("0"));
    EXPECT_EQ(cell(QStringLiteral("行No")), QStringLiteral("4"));
    EXPECT_EQ(line(3).yobi2.value_or(-1), 0);
}

TEST_F(DadorEditTest, BrowsingNeverRewritesALine)
{
    auto snapshot = [this] {
        QStringList out;
        for (const ListLine& l : allLines()) {
            QStringList cols;
            // The display flag column is left out of the comparison, so a change there does not
            // count as rewriting the line.
            for (const QString& c : lineColumns())
                if (c != QStringLiteral("表示ﾌﾗｸﾞ"))
                    cols << lineValue(l, c).toString();
            out << cols.join(u'|');
        }
        return out;
    };
    // Taken before the form opens, so writes made by the opening itself would show up too.
    const QStringList before = snapshot();
    openDador();
    editMode();
    gotoLine(1);
    for (int i = 0; i < 9; ++i)
        grid()->sendKey(VbKey::Down);
    settle();
    for (int i = 0; i < 9; ++i)
        grid()->sendKey(VbKey::Up);
    settle();
    EXPECT_EQ(snapshot(), before);
}

TEST_F(DadorEditTest, ArrowKeysOutsideTheFirstColumnsAreSwallowed)
{
    editLine(4);
    grid()->setCol(DADOR::PosKirisun);
    grid()->flush();
    grid()->sendKey(VbKey::Down);
    settle();
    EXPECT_EQ(cell(QStringLiteral("行No")), QStringLiteral("4"));
    grid()->setCol(DADOR::PosTeiHon);
    grid()->flush();
    grid()->sendKey(VbKey::Left);
    settle();
    // Left is not lost like Down: from the 本/定 column it moves the cursor back to the places
    // column.
    EXPECT_EQ(grid()->Col(), DADOR::PosKasho);
}

TEST_F(DadorEditTest, EnteringTheCutLengthNeverEmptiesASavedLine)
{
    // Shape 2 is a + b: 4000 less 10 × 13 is above the cut of 3000.
    updateLine(3, QStringLiteral("形状No"), 2);
    updateLine(3, QStringLiteral("寸法2"), 1000);
    editLine(3);
    grid()->setCol(DADOR::PosKirisun);
    grid()->flush();
    settle();
    // Only the cursor has entered the cell. The stored cut must still stand there, shown with its
    // thousands comma, although the shape's dimensions do not agree with it.
    EXPECT_EQ(cell(QStringLiteral("伸切寸")), QStringLiteral("3,000"));
    leaveTo(6);
    EXPECT_EQ(line(3).kirisun.value_or(0), 3000);
}

TEST_F(DadorEditTest, CountColumnDropsTheTagMarkWithItsLetter)
{
    updateLine(4, QStringLiteral("予備1"), 1);
    updateLine(4, QStringLiteral("頁行"), QStringLiteral("1\r /\r4S"));
    editLine(4);
    // Entering the count column is enough, with nothing typed: the mark in 予備1 goes to 0 and the
    // trailing S leaves the page/row text.
    grid()->setCol(DADOR::PosHonsu);
    grid()->flush();
    settle();
    leaveTo(7);
    const ListLine l = line(4);
    EXPECT_EQ(l.yobi1.value_or(-1), 0);
    EXPECT_EQ(l.pageRow, QStringLiteral("1\r /\r4"));
}

TEST_F(DadorEditTest, ClickWhileEnteringNewLinesIsRefused)
{
    // The form opens in new-line entry, and no switch to edit mode follows, so the click meets
    // that state.
    openDador();
    msgs.answer(Mb::OK, QStringLiteral("新規行の入力中ですので"));
    grid()->clickCell(0, DADOR::PosHonsu);
    settle();
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_EQ(dador()->AddUpdateSW, QStringLiteral("ADD"));
    EXPECT_FALSE(grid()->AllowUpdate());
}

} // namespace
} // namespace qmv::shared::test

namespace qmv::shared::test {
namespace {

TEST_F(DadorEditTest, AnEditToALineAnotherProgramDeletedIsSaidAndTheListReadAgain)
{
    editLine(2);
    enter(DADOR::PosHonsu, QStringLiteral("5"));
    // Meanwhile another program deletes line 2.
    {
        // A separate connection to the same file plays the other program. The block closes it
        // before the form goes on to write.
        Database other(DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"))->path(),
                       QStringLiteral("another-program"));
        other.exec(QStringLiteral("DELETE FROM 加工テーブル WHERE 行No = 2"));
    }
    msgs.answer(Mb::OK, QStringLiteral("GENBA001.MDB の行No 2 は、ほかのプログラムで削除されています。\r"
                                       "変更は書き込まずに、一覧を読み直します。"));
    // Down leaves the row only from the first columns; further right it is swallowed, and the
    // pending count would never be written.
    grid()->setCol(DADOR::PosPageRow);
    grid()->flush();
    grid()->sendKey(VbKey::Down);
    settle();
    EXPECT_EQ(msgs.pending(), 0);
    // The list shows what the file holds: the line is not made again, and
    // the others are as they were.
    EXPECT_EQ(grid()->rowCount(), 8);
    // An edit still pending would be tried again at the next move and raise the message a second
    // time.
    EXPECT_FALSE(dador()->dataControl()->hasPending());
    const std::vector<ListLine> lines = allLines();
    ASSERT_EQ(lines.size(), 8u);
    for (const ListLine& l : lines) {
        EXPECT_NE(l.gyoNo, 2);
        // Every remaining line still has its count of 2, so the 5 typed for the deleted line did
        // not land on a neighbour.
        EXPECT_EQ(l.honsu.value_or(0), 2) << l.gyoNo;
    }
    // Editing goes on on the lines that are there.
    gotoLine(3);
    enter(DADOR::PosHonsu, QStringLiteral("7"));
    leaveTo(5);
    EXPECT_EQ(line(3).honsu.value_or(0), 7);
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
}

} // namespace
} // namespace qmv::shared::test
