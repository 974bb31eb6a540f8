// Deleting, inserting and copying rows of the weight-calculation entry on
// real files, checked before and after, with failures injected.

#include "JrTestSupport.h"

#include "platform/db/Database.h"
#include "platform/ui/TextBox.h"
#include "shared/list/LineDerived.h"
#include "shared/schema/Schema.h"
#include "support/FileProblemAsserts.h"
#include "support/HeldDatabase.h"
#include "support/LineStoreWays.h"
#include "support/WindowKeys.h"

#include <QProgressBar>

#include <functional>
#include <optional>
#include <string_view>

namespace qmv::zoriri::test {
namespace {

using namespace entry;
using namespace shared::list;

// Drives the weight entry window by keys against real database files and reads the list back to
// see what was stored. A test places the grid with `at`, queues the answers to the boxes it
// expects, and only then sends the key, because the boxes come up while the key is being handled.
// `msgs.pending()` at zero afterwards shows that the queued boxes really appeared. `expectSettled`
// then checks numbering, pages and marks, while `failOn` and a held database make the file refuse
// the work, in which case the list must be as it was.
const QString CR = QStringLiteral("\r");

// The mark follows the row number directly, with no separator: page 2, row 9 with 済 gives "2", CR,
// " /", CR, "9済".
QString pageRow(int page, int row, const QString& mark = {})
{
    return QString::number(page) + CR + " /" + CR + QString::number(row) + mark;
}

// The parameterised failure and inserted-line classes derive from this fixture too, so they share
// its part name, positioning and checks.
class JrRowOpsTest : public JrTest {
protected:
    void SetUp() override
    {
        JrTest::SetUp();
        auto torvel = DatabaseRegistry::open(QString::fromLatin1(schema::kTorvel));
        // Number 1 is deleted first so that exactly one row carries it, whatever the file held.
        // The floor copies rely on its name: 基礎 is the first part of the labels they expect.
        torvel->exec(QStringLiteral("DELETE FROM 部位名テーブル WHERE 番号 = 1"));
        torvel->exec(QStringLiteral("INSERT INTO 部位名テーブル (番号, 部位名) VALUES (1, '基礎')"));
    }
    // Member-and-floor entry: reaching the new row begins no line there.
    void at(int gyoNo, int lines, int mode = 7)
    {
        // Lines are added and the entry opened only on the first call. Later calls in the same
        // test just move the grid, and their `lines` and `mode` have no effect.
        if (!nav.isLoaded(QStringLiteral("JR"))) {
            addLines(lines);
            openJr(mode);
        }
        // The row keys are tested from the page-row column, so the line is chosen first and the
        // column after it.
        gotoLine(gyoNo);
        toColumn(JrPageRow);
    }
    // Every line numbered 1, 2, 3 … with its page, row and label.
    void expectSettled() const
    {
        // `n` is the place in the list, so a gap or a repeated number left by a renumbering shows
        // up as a mismatch at that line.
        int n = 0;
        for (const ListLine& l : allLines()) {
            ++n;
            EXPECT_EQ(l.gyoNo, n);
            EXPECT_EQ(l.tsuikaNo, 0) << n;
            EXPECT_EQ(l.page, pageOf(n)) << n;
            EXPECT_EQ(l.row, rowOf(n)) << n;
            // The expected mark is worked out from the transfer date and not from the stored text,
            // so a mark that stayed behind on the wrong line fails here.
            EXPECT_EQ(l.pageRow, pageRow(pageOf(n), rowOf(n), isTransferred(l.tenDate) ? QStringLiteral("済") : QString()))
                << n;
        }
    }
    // `what` is the SQL verb to refuse. The trigger fires before a row is touched and aborts that
    // statement alone; undoing statements that went through earlier is left to the code under
    // test. Call it after the lines are in place, since an INSERT trigger would stop `addLines` as
    // well.
    void failOn(const char* what)
    {
        genba()->exec(QStringLiteral("CREATE TRIGGER fail_op BEFORE %1 ON 加工テーブル BEGIN SELECT RAISE(ABORT, 'injected'); END")
                          .arg(QString::fromUtf8(what)));
    }
    // Leaves the last box typed but not confirmed: the key that leaves it brings up the question
    // about floors, so the caller queues the answer first and then sends that key. Needs the grid
    // in the page-row column, or F4 opens no panel.
    void typeRange(int sp, int sg, int ep, int eg)
    {
        EXPECT_TRUE(formKey(VbKey::F4));
        ASSERT_TRUE(shown("pnlCopy"));
        const std::pair<const char*, int> boxes[] = {{"txtStartPage", sp}, {"txtStartGyo", sg}, {"txtEndPage", ep}};
        for (const auto& [name, v] : boxes) {
            box(name)->setText(QString::number(v));
            boxKey(name, VbKey::Right);
        }
        box("txtEndGyo")->setText(QString::number(eg));
    }
};

TEST_F(JrRowOpsTest, DeleteRemovesTheRowLogsItAndClosesTheGap)
{
    at(21, 41);
    updateLine(30, QStringLiteral("転日付"), QStringLiteral("2026/01/05"));
    updateLine(31, QStringLiteral("転日付"), QStringLiteral("済み"));
    msgs.answer(Mb::Yes, QStringLiteral("削除してもよろしいですか？"));
    EXPECT_TRUE(formKey(VbKey::Delete));
    settle();
    EXPECT_EQ(msgs.pending(), 0);
    ASSERT_EQ(allLines().size(), 40u);
    expectSettled();
    EXPECT_EQ(line(21).meisyo, QStringLiteral("FG22"));
    EXPECT_EQ(line(29).pageRow, pageRow(2, 9, QStringLiteral("済")));
    EXPECT_EQ(line(30).pageRow, pageRow(2, 10));  // a text that is no date
    // The log names the number the line had when it was deleted, although another line carries 21
    // by now.
    EXPECT_TRUE(log().contains(QStringLiteral("\"21 を削除(JR Delete) ")));
    EXPECT_FALSE(shown("SSPanel3"));
    EXPECT_TRUE(jr()->isEnabled());
    // The grid stands on the row that followed.
    EXPECT_EQ(cell(QStringLiteral("名称")), QStringLiteral("FG22"));
}

// Three ways to be refused in turn: a column that doesn't take the key, the new row, and a session
// with `TegakiFlag` set. The list must keep its three lines through all of them.
TEST_F(JrRowOpsTest, DeleteOnlyActsOnASavedRowInThePageRowOrDiameterColumn)
{
    at(2, 3);
    toColumn(JrKirisun);
    // False means the form left the key alone, so no box is queued for this step.
    EXPECT_FALSE(formKey(VbKey::Delete));
    grid()->moveToAddNewRow();
    toColumn(JrPageRow);
    // The question is put on the new row too: the zero pending count at the end includes this Yes.
    // Even when confirmed, nothing is deleted.
    msgs.answer(Mb::Yes);
    formKey(VbKey::Delete);
    EXPECT_EQ(allLines().size(), 3u);
    app.session.TegakiFlag = 1;
    gotoLine(2);
    toColumn(JrPageRow);
    msgs.answer(Mb::OK, QStringLiteral("行の削除は出来ません。"));
    formKey(VbKey::Delete);
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_EQ(allLines().size(), 3u);
}

// A failure at the deletion or at the renumbering behind it.
class JrDeleteFailureTest : public JrRowOpsTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(JrDeleteFailureTest, AFailedDeleteLeavesTheListSaysSoAndLogsNothing)
{
    // The lines have to be stored before the trigger exists.
    at(3, 5);
    failOn(GetParam());
    // Two boxes come in this order, the question and then the failure.
    msgs.answer(Mb::Yes, QStringLiteral("削除してもよろしいですか？"));
    // The box names the file; the statement's own words go to the day log.
    msgs.answer(Mb::OK, QStringLiteral("行を削除できませんでした。一覧はそのままです。\nGENBA001.MDB を読み書きできませんでした。"));
    formKey(VbKey::Delete);
    settle();
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_EQ(allLines().size(), 5u);
    // In the UPDATE case the trigger stops the renumbering and not the deletion, so five settled
    // lines show that the whole operation was taken back.
    expectSettled();
    EXPECT_FALSE(log().contains(QStringLiteral("を削除")));
    EXPECT_TRUE(jr()->isEnabled());
    EXPECT_FALSE(shown("SSPanel3"));
}

// The parameter serves both as the verb given to `failOn` and as the suffix of the test's name.
INSTANTIATE_TEST_SUITE_P(Statements, JrDeleteFailureTest, ::testing::Values("DELETE", "UPDATE"),
                         [](const ::testing::TestParamInfo<const char*>& i) { return std::string(i.param); });

TEST_F(JrRowOpsTest, InsertPutsABlankRowBeforeTheCurrentOneAndRenumbers)
{
    at(20, 25, 7);
    EXPECT_TRUE(formKey(VbKey::Insert));
    settle();
    ASSERT_EQ(allLines().size(), 26u);
    expectSettled();
    const ListLine blank = line(20);
    EXPECT_TRUE(blank.meisyo.isEmpty());
    EXPECT_FALSE(blank.futosa.has_value());
    EXPECT_EQ(line(21).meisyo, QStringLiteral("FG20"));
    EXPECT_EQ(line(21).pageRow, pageRow(2, 1));
    // The grid stands on the new row, its boxes emptied, ready for its label.
    EXPECT_EQ(cell(QStringLiteral("行No")), QStringLiteral("20"));
    // Opened by member and floor, the entry starts a new line at its label; opened by diameter it
    // starts at the diameter, as the inserted-line test expects.
    EXPECT_EQ(grid()->Col(), JrLabel);
    EXPECT_TRUE(box("txtBui")->text().isEmpty());
    EXPECT_TRUE(box("txtMeisyo")->text().isEmpty());
}

// A line inserted before line 2 and typed by diameter, left with Esc where
// the keys stop (Esc in a cell being typed gives back what is typed there,
// Esc again ends the entry): a line without its total carries no stock bar,
// whether it was left with its count or only its cut length typed, as a bar
// of no pieces would be counted by every tally; typed whole it carries the
// bars its figures give.
struct InsertedLineCase {
    const char* name;
    const char* typed; // after Insert; "\r" is Enter
    // Empty where Esc came while the count was still being typed in its cell, so it never reached
    // the line.
    std::optional<int> honsu;
    std::optional<int> kasho;
    // True where count and places were both confirmed, which is when stock bars are expected.
    bool bar;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// bytes of the struct.
void PrintTo(const InsertedLineCase& c, std::ostream* os)
{
    *os << c.name;
}

class JrInsertedLineTest : public JrRowOpsTest, public ::testing::WithParamInterface<InsertedLineCase> {};

TEST_P(JrInsertedLineTest, ALineLeftWithoutItsTotalCarriesNoStockBar)
{
    const InsertedLineCase& c = GetParam();
    at(2, 3, 6);
    // Sends the key to whichever window has the focus, as a keyboard would. A failed ASSERT leaves
    // only this lambda, which is why the typing loop asks `HasFatalFailure` after each key.
    const auto key = [this](int vbKey) {
        ASSERT_TRUE(qmv::test::keyToFocusWindow(vbKey)) << "no window has the keyboard";
        settle();
    };
    key(VbKey::Insert);
    ASSERT_EQ(grid()->Col(), JrFutosa);
    for (const char ch : std::string_view(c.typed)) {
        // Only digits, the point and CR may stand in `typed`; anything else is treated as a digit
        // and gives a wrong key. '5' becomes `D0 + 5`.
        key(ch == '\r' ? VbKey::Return : ch == '.' ? VbKey::Decimal : VbKey::D0 + (ch - '0'));
        if (HasFatalFailure())
            return;
    }
    for (int i = 0; i < 2 && jr(); ++i)
        key(VbKey::Escape);
    // The loop stops early once the entry is gone, so one Esc or two may be enough, depending on
    // whether a cell was being typed.
    ASSERT_EQ(jr(), nullptr) << "Esc left the entry open";
    ASSERT_EQ(allLines().size(), 4u);
    const ListLine l = line(2);
    EXPECT_EQ(l.futosa, 19);
    // The length is typed in metres and stored in millimetres: 2.5 becomes 2500.
    EXPECT_EQ(l.kirisun, 2500);
    EXPECT_EQ(l.honsu, c.honsu);
    EXPECT_EQ(l.kasho, c.kasho);
    // A missing total and a total of 0 count as the same. Typed whole the line gives 3 × 2 = 6;
    // with the places missing, 3 × 0 = 0.
    EXPECT_EQ(l.goukei.value_or(0), int64_t(c.honsu.value_or(0)) * c.kasho.value_or(0));
    qmv::test::expectOwnFigures(l);
    if (c.bar) {
        EXPECT_GT(l.honTei.value_or(0), 0);
        EXPECT_GT(l.souKei.value_or(0), 0);
        return;
    }
    EXPECT_EQ(l.teijyakuHon, QString()) << "定尺本";
    EXPECT_FALSE(l.teijyaku.has_value()) << "伸定尺";
    EXPECT_FALSE(l.honTei.has_value()) << "伸本定";
    EXPECT_FALSE(l.souKei.has_value()) << "伸総計";
}

// In the first case "2" has no Enter behind it, so Esc takes it back and the line keeps its count
// of 3 but no places. In the second the same happens to the count itself.
INSTANTIATE_TEST_SUITE_P(
    Ways, JrInsertedLineTest,
    ::testing::Values(InsertedLineCase{"LeftInItsPlaces", "19\r2.5\r3\r2", 3, std::nullopt, false},
                      InsertedLineCase{"LeftInItsCount", "19\r2.5\r3", std::nullopt, std::nullopt, false},
                      InsertedLineCase{"LeftAfterItsCount", "19\r2.5\r3\r", 3, std::nullopt, false},
                      InsertedLineCase{"TypedWhole", "19\r2.5\r3\r2\r", 3, 2, true}),
    [](const ::testing::TestParamInfo<InsertedLineCase>& i) { return std::string(i.param.name); });

TEST_F(JrRowOpsTest, InsertOnTheNewRowOrInAnEmptyListIsRefused)
{
    // Opened without `at`, as there is no stored line to go to: the new row is the only one.
    openJr(6);
    toColumn(JrPageRow);
    msgs.answer(Mb::OK, QStringLiteral("ここには挿入出来ません"));
    formKey(VbKey::Insert);
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_TRUE(allLines().empty());
}

// A failure at the new row or at the renumbering around it.
class JrInsertFailureTest : public JrRowOpsTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(JrInsertFailureTest, AFailedInsertLeavesTheListAndSaysRecordInsert)
{
    at(2, 4);
    failOn(GetParam());
    msgs.answer(Mb::OK, QStringLiteral("Record_Insert"));
    formKey(VbKey::Insert);
    settle();
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_EQ(allLines().size(), 4u);
    expectSettled();
    EXPECT_TRUE(jr()->isEnabled());
    EXPECT_EQ(line(2).meisyo, QStringLiteral("FG2"));
}

INSTANTIATE_TEST_SUITE_P(Statements, JrInsertFailureTest, ::testing::Values("INSERT", "UPDATE"),
                         [](const ::testing::TestParamInfo<const char*>& i) { return std::string(i.param); });

TEST_F(JrRowOpsTest, F12InThePageRowColumnGoesToTheNewLine)
{
    // `AddNewMode` above 0 is how the grid reports that it stands on the new row.
    at(2, 5);
    EXPECT_TRUE(formKey(VbKey::F12));
    settle();
    EXPECT_GT(grid()->AddNewMode(), 0);
    EXPECT_EQ(grid()->Col(), JrLabel);
    EXPECT_TRUE(shown("pnlBKMF"));
    // Elsewhere it is swallowed and does nothing.
    gotoLine(2);
    toColumn(JrKirisun);
    // True although nothing happens: the key counts as handled, unlike Delete in the same column,
    // which the form passes on.
    EXPECT_TRUE(formKey(VbKey::F12));
    EXPECT_EQ(cell(QStringLiteral("行No")), QStringLiteral("2"));
}

TEST_F(JrRowOpsTest, ARangeIsCopiedAsItIsBehindTheLastLine)
{
    at(1, 30);
    updateLine(6, QStringLiteral("転日付"), QStringLiteral("2026/02/01"));
    // `expectSettled` wants the mark wherever a transfer date is set, so the page-row text is
    // written along with the date.
    updateLine(6, QStringLiteral("頁行"), pageRow(1, 6, QStringLiteral("済")));
    typeRange(1, 5, 2, 3);
    msgs.answer(Mb::No, QStringLiteral("階を変えてコピーしますか？"));
    boxKey("txtEndGyo", VbKey::Right);
    EXPECT_EQ(msgs.pending(), 0);
    ASSERT_EQ(allLines().size(), 49u);
    expectSettled();
    for (int i = 0; i < 19; ++i) {
        const ListLine src = line(5 + i);
        const ListLine copy = line(31 + i);
        EXPECT_EQ(copy.meisyo, src.meisyo) << i;
        EXPECT_EQ(copy.buKaiMeiFu, src.buKaiMeiFu) << i;
        EXPECT_EQ(copy.kai, src.kai) << i;
        EXPECT_EQ(copy.teijyakuHon, src.teijyakuHon) << i;
        EXPECT_TRUE(copy.tenDate.isEmpty()) << i;
    }
    EXPECT_EQ(line(32).pageRow, pageRow(2, 12));
    EXPECT_FALSE(shown("pnlCopy"));
    EXPECT_FALSE(shown("pnlKaicopy"));
    EXPECT_GT(grid()->AddNewMode(), 0);
}

TEST_F(JrRowOpsTest, AFloorCopyLabelsEachCopyForItsFloor)
{
    at(1, 30);
    // A line without a name, to show that its copies don't borrow one from a neighbour.
    updateLine(6, QStringLiteral("名称"), QVariant());
    typeRange(1, 5, 2, 3);
    msgs.answer(Mb::Yes, QStringLiteral("階を変えてコピーしますか？"));
    boxKey("txtEndGyo", VbKey::Return);
    ASSERT_TRUE(shown("pnlKaicopy"));
    box("txtStartKai")->setText(QStringLiteral("3"));
    boxKey("txtStartKai", VbKey::Return);
    box("txtEndKai")->setText(QStringLiteral("5"));
    boxKey("txtEndKai", VbKey::Return);
    // 19 lines for each of floors 3, 4 and 5 make 57.
    ASSERT_EQ(allLines().size(), 30u + 57u);
    expectSettled();
    for (int floor = 3; floor <= 5; ++floor) {
        for (int i = 0; i < 19; ++i) {
            const ListLine copy = line(31 + (floor - 3) * 19 + i);
            const int src = 5 + i;
            EXPECT_EQ(copy.kai, floor);
            // The source's own name and mark, also where it has none.
            const QString name = src == 6 ? QString() : QStringLiteral("FG%1").arg(src);
            EXPECT_EQ(copy.buKaiMeiFu, QStringLiteral("基礎・%1 階").arg(floor) + CR + name + CR + QStringLiteral("F%1").arg(src));
        }
    }
    EXPECT_FALSE(shown("pnlKaicopy"));
}

// The status panel's progress bar moves as the copies are made and as an
// inserted line is put in, and goes with the panel.
TEST_F(JrRowOpsTest, TheProgressBarMovesWhileLinesAreAdded)
{
    at(1, 30);
    auto* bar = jr()->control<QProgressBar>(QStringLiteral("AddProgBar1"));
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->isVisible());
    QList<std::pair<int, int>> seen;  // value, maximum while the panel showed
    // Values set while the panel is hidden, such as a reset, are left out. `valueChanged` is
    // emitted only on a real change, so setting the same value twice adds no entry.
    QObject::connect(bar, &QProgressBar::valueChanged, bar, [&seen, bar, this](int v) {
        if (shown("SSPanel3") && bar->isVisibleTo(jr()))
            seen << std::make_pair(v, bar->maximum());
    });
    typeRange(1, 5, 2, 3);  // 19 lines
    msgs.answer(Mb::Yes, QStringLiteral("階を変えてコピーしますか？"));
    boxKey("txtEndGyo", VbKey::Return);
    box("txtStartKai")->setText(QStringLiteral("3"));
    boxKey("txtStartKai", VbKey::Return);
    box("txtEndKai")->setText(QStringLiteral("5"));
    boxKey("txtEndKai", VbKey::Return);
    ASSERT_EQ(allLines().size(), 30u + 57u);
    // One step a copy, up to all 57 of the three floors.
    ASSERT_EQ(seen.size(), 57);
    for (int i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].first, i + 1);
        EXPECT_EQ(seen[i].second, 57);
    }
    EXPECT_FALSE(shown("SSPanel3"));
    EXPECT_FALSE(bar->isVisibleTo(jr()));

    // Emptied so that the insert is judged by its own steps alone.
    seen.clear();
    gotoLine(20);
    toColumn(JrPageRow);
    EXPECT_TRUE(formKey(VbKey::Insert));
    settle();
    // An insert takes two steps out of two, however long the list is.
    EXPECT_EQ(seen, (QList<std::pair<int, int>>{{1, 2}, {2, 2}}));
    EXPECT_FALSE(shown("SSPanel3"));
    EXPECT_EQ(allLines().size(), 30u + 57u + 1u);
}

TEST_F(JrRowOpsTest, ASpecialFloorFillsTheLastFloorAndAReversedRangeOnlyRenumbers)
{
    at(1, 10);
    typeRange(1, 1, 1, 2);
    msgs.answer(Mb::Yes);
    boxKey("txtEndGyo", VbKey::Return);
    box("txtStartKai")->setText(QStringLiteral("77"));
    boxKey("txtStartKai", VbKey::Return);
    // Enter on a special floor in the first box fills in the last floor as well, so the range is
    // that one floor and the two lines are copied once: 10 + 2 = 12.
    EXPECT_EQ(box("txtEndKai")->text(), QStringLiteral("77"));
    boxKey("txtEndKai", VbKey::Return);
    ASSERT_EQ(allLines().size(), 12u);
    EXPECT_EQ(line(11).kai, 77);
    EXPECT_EQ(line(11).buKaiMeiFu, QStringLiteral("基礎・Ｐ階") + CR + "FG1" + CR + "F1");

    // F4 opens the range only from certain columns, so the grid is put back before the second
    // copy.
    toColumn(JrPageRow);
    typeRange(1, 1, 1, 2);
    msgs.answer(Mb::Yes);
    boxKey("txtEndGyo", VbKey::Return);
    box("txtStartKai")->setText(QStringLiteral("10"));
    boxKey("txtStartKai", VbKey::Return);
    box("txtEndKai")->setText(QStringLiteral("79"));
    boxKey("txtEndKai", VbKey::Return);
    // A last floor above 78: back to the first floor, nothing copied.
    EXPECT_TRUE(shown("pnlKaicopy"));
    EXPECT_EQ(jr()->focusWidget(), box("txtStartKai"));
    // Floors 10 to 5 run backwards. Unlike a last floor of 79, this is accepted and closes the
    // panel, but no line is added.
    box("txtEndKai")->setText(QStringLiteral("5"));
    boxKey("txtEndKai", VbKey::Return);
    EXPECT_EQ(allLines().size(), 12u);
    EXPECT_FALSE(shown("pnlKaicopy"));
}

TEST_F(JrRowOpsTest, ARangeWithoutRowsCopiesNothingAndWaitsEmptied)
{
    at(1, 10);
    EXPECT_TRUE(formKey(VbKey::F4));
    // Enter on a page that does not exist keeps the caret; Right moves on.
    box("txtStartPage")->setText(QStringLiteral("5"));
    boxKey("txtStartPage", VbKey::Return);
    EXPECT_EQ(jr()->focusWidget(), box("txtStartPage"));
    // Right lets page 0 through, so the range begins on a page that has no rows and the copy finds
    // nothing.
    box("txtStartPage")->setText(QStringLiteral("0"));
    boxKey("txtStartPage", VbKey::Right);
    EXPECT_EQ(jr()->focusWidget(), box("txtStartGyo"));
    for (const char* name : {"txtStartGyo", "txtEndPage"}) {
        box(name)->setText(QStringLiteral("1"));
        boxKey(name, VbKey::Right);
    }
    box("txtEndGyo")->setText(QStringLiteral("3"));
    msgs.answer(Mb::No);
    boxKey("txtEndGyo", VbKey::Return);
    EXPECT_EQ(allLines().size(), 10u);
    EXPECT_TRUE(shown("pnlCopy"));
    EXPECT_EQ(jr()->focusWidget(), box("txtStartPage"));
    for (const char* name : {"txtStartPage", "txtStartGyo", "txtEndPage", "txtEndGyo"})
        EXPECT_TRUE(box(name)->text().isEmpty()) << name;
    // An end before its start copies nothing either.
    typeRange(1, 5, 1, 2);
    msgs.answer(Mb::No);
    boxKey("txtEndGyo", VbKey::Return);
    EXPECT_EQ(allLines().size(), 10u);
    EXPECT_EQ(msgs.pending(), 0);
    // An empty range is not reported by a box of its own; the emptied boxes and the caret in the
    // first one are the only sign.
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
}

// A failure at the copies, their floor labels or the renumbering.
class JrCopyFailureTest : public JrRowOpsTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(JrCopyFailureTest, AFailedFloorCopyLeavesTheListAndSaysSo)
{
    at(1, 10);
    // Set before the range is typed, which is possible because opening the panel and filling its
    // boxes write nothing to the list.
    failOn(GetParam());
    typeRange(1, 1, 1, 5);
    msgs.answer(Mb::Yes);
    boxKey("txtEndGyo", VbKey::Return);
    box("txtStartKai")->setText(QStringLiteral("1"));
    boxKey("txtStartKai", VbKey::Return);
    box("txtEndKai")->setText(QStringLiteral("3"));
    msgs.answer(Mb::OK, QStringLiteral("複写できませんでした。一覧はそのままです。\nGENBA001.MDB を読み書きできませんでした。"));
    boxKey("txtEndKai", VbKey::Return);
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_EQ(allLines().size(), 10u);
    expectSettled();
    // Floors 1 to 3 were asked for, yet the source line keeps its own floor: labelling the copies
    // must not reach the lines they were made from.
    EXPECT_EQ(line(3).kai, 2);
    // The panel stays open after a failure, whereas a finished copy closes it.
    EXPECT_TRUE(shown("pnlCopy"));
    EXPECT_TRUE(jr()->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Statements, JrCopyFailureTest, ::testing::Values("INSERT", "UPDATE"),
                         [](const ::testing::TestParamInfo<const char*>& i) { return std::string(i.param); });

TEST_F(JrRowOpsTest, TheEndRowBoxSwitchesTheFormKeysOffUntilItIsLeft)
{
    at(2, 5);
    typeRange(1, 1, 1, 2);
    // Delete in the end-row box edits the box only.
    boxKey("txtEndGyo", VbKey::Delete);
    EXPECT_EQ(allLines().size(), 5u);
    // End gives the range up and returns to the page-row column. The Insert that follows shows
    // that the form's keys work again.
    boxKey("txtEndGyo", VbKey::End);
    EXPECT_FALSE(shown("pnlCopy"));
    EXPECT_EQ(grid()->Col(), JrPageRow);
    EXPECT_TRUE(formKey(VbKey::Insert));
    settle();
    EXPECT_EQ(allLines().size(), 6u);
}

TEST_F(JrRowOpsTest, F4OpensTheRangeOnlyFromThePageRowOrGridLineColumn)
{
    at(2, 5);
    toColumn(JrKirisun);
    // The key is taken even where it opens nothing, so the result alone doesn't tell whether the
    // panel came up; `shown` has to be asked.
    EXPECT_TRUE(formKey(VbKey::F4));
    EXPECT_FALSE(shown("pnlCopy"));
    toColumn(JrPageRow);
    app.session.TegakiFlag = 1;
    msgs.answer(Mb::OK, QStringLiteral("行の複写は出来ません。"));
    EXPECT_TRUE(formKey(VbKey::F4));
    EXPECT_FALSE(shown("pnlCopy"));
    EXPECT_EQ(msgs.pending(), 0);
}

// A delete or a copy while another program writes the list: one box saying
// what did not happen and that the file is in use; the list as it was.
TEST_F(JrRowOpsTest, ADeleteOrACopyOnAListAnotherProgramWritesNamesTheFileAndChangesNothing)
{
    // `lead` is the sentence that says what did not happen, used to pick out the box; `run`
    // carries the operation up to that box.
    struct Case {
        const char* name;
        const char* lead;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"delete", "行を削除できませんでした。一覧はそのままです。",
         [this] {
             msgs.answer(Mb::Yes, QStringLiteral("削除してもよろしいですか？"));
             EXPECT_TRUE(formKey(VbKey::Delete));
             settle();
         }},
        {"copy", "複写できませんでした。一覧はそのままです。",
         [this] {
             typeRange(1, 5, 2, 3);
             msgs.answer(Mb::No, QStringLiteral("階を変えてコピーしますか？"));
             boxKey("txtEndGyo", VbKey::Right);
             settle();
         }},
    };
    // The failure box has no queued answer here, because its text is examined afterwards. The
    // empty handler takes the place of the usual reaction to an unexpected box.
    msgs.setOnUnexpected([](const QString&) {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        at(21, 30);
        // Drops the boxes of the round before, so that the count below covers this operation
        // alone.
        msgs.clear();
        {
            // The inner block releases the file before the list is read back; the operation itself
            // runs wholly while it is held.
            qmv::test::HeldDatabase held(*app.session.dbGenba);
            c.run();
        }
        const QStringList boxes = msgs.texts().filter(QString::fromUtf8(c.lead));
        ASSERT_EQ(boxes.size(), 1) << msgs.texts().join(u'|').toStdString();
        EXPECT_TRUE(boxes.front().startsWith(QString::fromUtf8(c.lead))) << boxes.front().toStdString();
        EXPECT_TRUE(qmv::test::isFileProblemBox(boxes.front(), QStringLiteral("GENBA001.MDB"), qmv::test::kHeldWords));
        // The failure box is also the last one, so no second message follows it.
        EXPECT_EQ(msgs.texts().last(), boxes.front());
        // SQLite's own words belong in the day log, while the box names the file and says that it
        // is in use.
        EXPECT_TRUE(qmv::test::failureDayLog().contains(QStringLiteral("database is locked")));
        EXPECT_EQ(allLines().size(), 30u);
        expectSettled();
    }
}

} // namespace
} // namespace qmv::zoriri::test
