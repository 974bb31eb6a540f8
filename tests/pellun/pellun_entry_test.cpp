// pellun's processing-list entry: zoriri's entry form under pellun's
// profile, over one of three registered names whose lines interleave in 行No
// across the page boundary 20/21. The line rules themselves are zoriri's and
// tested there; these tests show that pellun's profile reaches them.

#include "PellunEntryTesting.h"

#include "pellun/forms/PellunEntry.h"
#include "platform/core/DataRoot.h"
#include "platform/core/Vb.h"
#include "platform/db/Database.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridColumn.h"
#include "platform/ui/TextBox.h"
#include "shared/entry/ProgramProfile.h"
#include "shared/forms/entry/DADOR.h"
#include "shared/forms/entry/KEIJO.h"
#include "shared/list/ListRepository.h"
#include "shared/registered/RegisteredNames.h"
#include "support/EntryTesting.h"
#include "support/KilledWrites.h"
#include "support/ReplacedList.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QLabel>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace qmv::pellun::test {
namespace {

using shared::list::ListLine;
using shared::list::ListRepository;
using shared::DADOR;

TEST_F(PellunEntryTest, OpensTheNamesOwnLinesUnderItsCaption)
{
    open(1);
    EXPECT_EQ(dador()->windowTitle(), QStringLiteral("建築・zev入力"));
    DataControl* dc = dador()->dataControl();
    ASSERT_EQ(dc->RecordCount(), 8);  // lines 2, 5, … 23
    dc->MoveFirst();
    for (int i = 0; i < 8; ++i, dc->MoveNext()) {
        EXPECT_EQ(dc->field(QStringLiteral("登録名")).toInt(), 2);
        EXPECT_EQ(dc->field(QStringLiteral("行No")).toInt(), 2 + 3 * i);
    }
    EXPECT_EQ(app.entry.TourokuAN, 2);
    EXPECT_EQ(app.CurTourokuAN, 2);
}

TEST_F(PellunEntryTest, ATypedLineJoinsTheNameAfterTheProjectsLastLine)
{
    open(0);
    type("txtBui", "3");
    type("txtKai", "5");
    press(VbKey::F1);
    type("txtMeisyo", QStringLiteral("柱"));
    press(VbKey::F1);
    type("txtFugo", QStringLiteral("C1"));
    type("txtTori1", "X1");
    type("txtTori2", "Y2");
    type("txtTori3", "Z");
    typeQuantities();
    pageRowColumn();
    const auto stored = ListRepository(*DatabaseRegistry::open(kGenba)).byNumber(kLines + 1);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->tourokuMei.value_or(-1), 1);
    EXPECT_EQ(stored->page, 2);
    EXPECT_EQ(stored->row, 6);
    EXPECT_EQ(stored->kirisun.value_or(0), 2000);
    EXPECT_EQ(stored->goukei.value_or(0), 8);
    // The other names' lines are untouched.
    const auto n = numbering();
    ASSERT_EQ(n.size(), static_cast<size_t>(kLines + 1));
    for (int i = 1; i <= kLines; ++i)
        EXPECT_EQ(n[static_cast<size_t>(i - 1)], std::make_pair(i, (i - 1) % 3 + 1));
}

// pellun at its name list holds the list open, but no line of it; another
// program restores the slot, putting another file in its place. The name's
// entry opens on its lines as restored, again after a second restore, and
// pellun says nothing of a read-only file and goes on.
TEST_F(PellunEntryTest, TheNamesEntryOpensTheListAnotherProgramRestoredAfresh)
{
    ASSERT_TRUE(app.session.dbGenba);
    for (int lines : {7, 3}) {
        SCOPED_TRACE(lines);
        qmv::test::replaceListElsewhere(DataRoot::resolve(kGenba), lines, QStringLiteral("登録名"), {1});
        open(0);
        EXPECT_EQ(dador()->dataControl()->RecordCount(), lines);
        EXPECT_TRUE(msgs.shown().isEmpty()) << msgs.texts().join(u'\n').toStdString();
        press(VbKey::Escape);
        settle();
        ASSERT_FALSE(nav.isLoaded(QStringLiteral("DADOR")));
        EXPECT_EQ(current(), QStringLiteral("TOUROKUKAKOU"));
        EXPECT_FALSE(ended);
    }
}

// Esc in the grid-line box, and the window's close in the mark typed by
// hand, end the name's entry as Esc in the member box does: the name list
// comes back with the name's lines as they were.
TEST_F(PellunEntryTest, EscAndTheCloseInTheLinesBoxesGoBackToTheNames)
{
    const auto before = numbering();
    for (const bool close : {false, true}) {
        SCOPED_TRACE(close ? "the close in the mark" : "Esc in the grid lines");
        open(0);
        type("txtBui", "3");
        type("txtKai", "5");
        press(VbKey::Return);
        if (close) {
            press(VbKey::F1);
            ASSERT_EQ(focused()->objectName(), QStringLiteral("txtFugo"));
            QCloseEvent event;
            QSpontaneKeyEvent::setSpontaneous(&event);
            QApplication::instance()->notify(dador(), &event);
        } else {
            press(VbKey::Return);
            ASSERT_EQ(focused()->objectName(), QStringLiteral("txtTori1"));
            press(VbKey::Escape);
        }
        settle();
        ASSERT_FALSE(nav.isLoaded(QStringLiteral("DADOR")));
        EXPECT_EQ(current(), QStringLiteral("TOUROKUKAKOU"));
        EXPECT_EQ(numbering(), before);
    }
}

// Leaving the name's entry keeps every stored line of it, also lines the
// outside reader wrote without 定尺本 or without figures; only a line begun
// in this opening without its figures goes. A last line of the name without
// its cut length is opened for typing again, and stays however it is left.
TEST_F(PellunEntryTest, LeavingKeepsTheNamesStoredLinesAndGivesUpOnlyTheLineBegun)
{
    auto genba = DatabaseRegistry::open(kGenba);
    genba->exec(QStringLiteral("UPDATE 加工テーブル SET 定尺本 = NULL"));
    genba->exec(QStringLiteral("UPDATE 加工テーブル SET 伸切寸 = NULL, 本数 = NULL, ヶ所 = NULL, 合計 = NULL "
                               "WHERE 行No >= 19 AND 行No < 25"));
    const auto before = numbering();
    open(0);
    EXPECT_GT(dador()->grid()->AddNewMode(), 0);
    type("txtBui", "3");
    type("txtKai", "5");
    press(VbKey::Divide);
    type("txtFutosa", "13");
    pageRowColumn();
    escapeEntry();
    EXPECT_EQ(current(), QStringLiteral("TOUROKUKAKOU"));
    EXPECT_EQ(numbering(), before);
    const auto stored = ListRepository(*genba).byNumber(22);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->meisyo, QStringLiteral("FG22"));
    EXPECT_FALSE(stored->kirisun.has_value());
    QString log = deletionLog();
    EXPECT_TRUE(log.contains(QStringLiteral("\"26 は、新規の行何も入力なし。 "))) << log.toStdString();
    EXPECT_EQ(log.count(QStringLiteral("新規の行何も入力なし")), 1) << log.toStdString();

    // The name's last line without its cut length: typed into, kept.
    genba->exec(QStringLiteral("UPDATE 加工テーブル SET 伸切寸 = NULL, 本数 = NULL, ヶ所 = NULL, 合計 = NULL "
                               "WHERE 行No = 25"));
    open(0);
    EXPECT_EQ(dador()->grid()->AddNewMode(), 0);
    type("txtBui", "3");
    type("txtKai", "5");
    press(VbKey::Divide);
    type("txtFutosa", "13");
    pageRowColumn();
    escapeEntry();
    EXPECT_EQ(numbering(), before);
    const auto last = ListRepository(*genba).byNumber(25);
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(last->bui.value_or(0), 3);
    EXPECT_EQ(last->kai.value_or(0), 5);
    EXPECT_EQ(last->futosa.value_or(0), 13);
    log = deletionLog();
    EXPECT_EQ(log.count(QStringLiteral("新規の行何も入力なし")), 1) << log.toStdString();
}

// A new line of the name typed whole (its standard length chosen, the 本/定
// box not confirmed, or the weld box of a thick bar standing) stays however
// the user leaves it.
class PellunWholeLine : public PellunEntryTest {
protected:
    void typeUpToPlaces(const char* futosa)
    {
        type("txtBui", "3");
        type("txtKai", "5");
        press(VbKey::Divide);
        type("txtFutosa", futosa);
        type("txtKirisun", "2000");
        type("txtHonsu", "4");
        type("txtKasho", "2");
        ASSERT_EQ(focused()->objectName(), QStringLiteral("txtHontei"));
    }
    void backToMemberBox()
    {
        const qmv::test::ShapeAnswer answer = shapeAnswer;
        shapeAnswer = nullptr;
        for (int i = 0; i < 12; ++i) {
            Form* front = nav.current();
            if (front == dador() && focused() && focused()->objectName() == QStringLiteral("txtBui"))
                break;
            deliverKey(front->focusWidget() ? front->focusWidget() : front, VbKey::Left);
            settle();
        }
        shapeAnswer = answer;
        ASSERT_EQ(focused()->objectName(), QStringLiteral("txtBui"));
    }
    void close()
    {
        QCloseEvent e;
        QSpontaneKeyEvent::setSpontaneous(&e);
        QApplication::instance()->notify(dador(), &e);
        settle();
    }
};

TEST_F(PellunWholeLine, StaysHoweverItIsLeft)
{
    enum class Way { UpDownEscape, WeldBox, ClickNewRow, Close };
    const struct {
        const char* what;
        const char* futosa;
        Way way;
    } ways[] = {
        {"← to the member box, ↑ stores it, ↓, Esc", "13", Way::UpDownEscape},
        {"the weld box's Esc", "22", Way::WeldBox},
        {"↑ stores it, a click on the new row, Esc", "13", Way::ClickNewRow},
        {"← to the member box, the window's close", "13", Way::Close},
    };
    auto genba = DatabaseRegistry::open(kGenba);
    const auto before = numbering();
    for (const auto& w : ways) {
        SCOPED_TRACE(w.what);
        genba->exec(QStringLiteral("DELETE FROM 加工テーブル WHERE 行No > ?"), {kLines});
        open(0);
        typeUpToPlaces(w.futosa);
        if (HasFatalFailure())
            return;
        switch (w.way) {
        case Way::UpDownEscape:
            backToMemberBox();
            press(VbKey::Up);
            press(VbKey::Down);
            escapeEntry();
            break;
        case Way::WeldBox:
            press(VbKey::Return);
            ASSERT_EQ(focused()->objectName(), QStringLiteral("txtAssetu"));
            press(VbKey::Escape);
            // Where the weld box's Esc does not reach the entry's end, back
            // box by box and out from the member box.
            if (nav.isLoaded(QStringLiteral("DADOR"))) {
                backToMemberBox();
                escapeEntry();
            }
            break;
        case Way::ClickNewRow:
            backToMemberBox();
            press(VbKey::Up);
            msgs.answer(Mb::OK);
            dador()->grid()->clickCell(dador()->grid()->Row() + 1, DADOR::PosKirisun);
            settle();
            escapeEntry();
            break;
        case Way::Close:
            backToMemberBox();
            close();
            break;
        }
        settle();
        if (nav.isLoaded(QStringLiteral("DADOR")))
            escapeEntry();
        EXPECT_EQ(current(), QStringLiteral("TOUROKUKAKOU"));
        auto after = before;
        after.emplace_back(kLines + 1, 1);
        EXPECT_EQ(numbering(), after);
        const auto stored = ListRepository(*genba).byNumber(kLines + 1);
        ASSERT_TRUE(stored.has_value());
        EXPECT_EQ(stored->futosa.value_or(0), QString::fromUtf8(w.futosa).toInt());
        EXPECT_EQ(stored->kirisun.value_or(0), 2000);
        EXPECT_EQ(stored->goukei.value_or(0), 8);
        EXPECT_FALSE(stored->teijyakuHon.isEmpty());
    }
    EXPECT_FALSE(deletionLog().contains(QStringLiteral("新規の行何も入力なし"))) << deletionLog().toStdString();
}

// pellun killed with a half line of the name stored (its head and diameter,
// ↑ to the line above): the next opening of the name removes it and says so
// in the day's deletion log.
TEST_F(PellunWholeLine, AHalfLineOfAKilledProgramGoesWhenTheNameIsOpenedAgain)
{
    QMV_SKIP_UNLESS_FORKABLE();
    const auto before = numbering();
    ASSERT_TRUE(qmv::test::runThenKilled([this, &before] {
        open(0);
        type("txtBui", "3");
        type("txtKai", "5");
        press(VbKey::Divide);
        type("txtFutosa", "13");
        backToMemberBox();
        press(VbKey::Up);  // line 26 stored as it stands
        if (numbering().size() != before.size() + 1)
            _exit(4);
    }));
    ASSERT_EQ(numbering().size(), before.size() + 1);
    open(0);
    EXPECT_EQ(numbering(), before);
    const QString log = deletionLog();
    EXPECT_TRUE(log.contains(QStringLiteral("\"26 は、中断された入力の新規の行何も入力なし。 "))) << log.toStdString();
    escapeEntry();
    EXPECT_EQ(current(), QStringLiteral("TOUROKUKAKOU"));
    EXPECT_EQ(numbering(), before);
}

TEST_F(PellunEntryTest, TheListsShowTheMastersAndGoingBackKeepsTheLineInHand)
{
    open(0);
    EXPECT_EQ(dador()->control<DataGrid>(QStringLiteral("dbgBui"))->rowCount(), 11);
    type("txtBui", "3");
    type("txtKai", "5");
    EXPECT_EQ(dador()->control<DataGrid>(QStringLiteral("dbgMeisyo"))->rowCount(), 100);
    press(VbKey::F1);
    type("txtMeisyo", QStringLiteral("柱"));
    press(VbKey::F1);
    type("txtFugo", QStringLiteral("C1"));
    // ← from the first grid line goes back to the mark of this same line,
    // confirming nothing typed there, as ← does in every box.
    type("txtTori1", "X1", VbKey::Left);
    ASSERT_EQ(focused()->objectName(), QStringLiteral("txtFugoNo"));
    EXPECT_EQ(dador()->control<TextBox>(QStringLiteral("txtBui"))->text(), QStringLiteral("3"));
    EXPECT_EQ(dador()->control<TextBox>(QStringLiteral("txtFugo"))->text(), QStringLiteral("C1"));
    press(VbKey::Return);
    ASSERT_EQ(focused()->objectName(), QStringLiteral("txtTori1"));
    EXPECT_EQ(dador()->control<TextBox>(QStringLiteral("txtTori1"))->text(), QString());
    press(VbKey::F1);  // no grid lines after all
    typeQuantities();
    pageRowColumn();
    const auto stored = ListRepository(*DatabaseRegistry::open(kGenba)).byNumber(kLines + 1);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->bui.value_or(0), 3);
    EXPECT_EQ(stored->kai.value_or(0), 5);
    EXPECT_EQ(stored->meisyo, QStringLiteral("柱"));
    EXPECT_EQ(stored->fugo, QStringLiteral("C1"));
    EXPECT_EQ(stored->tori1, QString());
}

class PellunEntryDelete : public PellunEntryTest {
protected:
    const QString kQuestion = QStringLiteral("削除して空き行にしてもよろしいですか？");
    // Opens name 3 on its line 6 in the page/row column.
    void onLineSix()
    {
        open(2);
        pageRowColumn();
        DataGrid* g = dador()->grid();
        for (int i = 0; i < g->rowCount(); ++i)
            if (g->cellValue(i, g->columnByField(QStringLiteral("行No"))->ColIndex()).toInt() == 6) {
                g->setBookmark(g->bookmarkAt(i));
                break;
            }
        g->flush();
        settle();
    }
    ListLine stored(int gyoNo) const
    {
        return ListRepository(*DatabaseRegistry::open(kGenba)).byNumber(gyoNo).value_or(ListLine{});
    }
};

TEST_F(PellunEntryDelete, NoDeletesTheLineAndClosesUpEveryNamesNumbering)
{
    onLineSix();
    msgs.answer(Mb::Cancel, kQuestion);
    dador()->sendKey(VbKey::Delete);
    EXPECT_EQ(numbering().size(), static_cast<size_t>(kLines));
    EXPECT_EQ(msgs.shown().back().style, Mb::YesNoCancel | Mb::Question);
    EXPECT_EQ(msgs.shown().back().title, QStringLiteral("建築・zev入力"));
    // Cancel leaves the cursor in the label column of the same line.
    EXPECT_EQ(dador()->grid()->Col(), DADOR::PosLabel);
    EXPECT_EQ(dador()->dataControl()->field(QStringLiteral("行No")).toInt(), 6);
    pageRowColumn();
    msgs.answer(Mb::No, kQuestion);
    dador()->sendKey(VbKey::Delete);
    settle();
    const auto n = numbering();
    ASSERT_EQ(n.size(), static_cast<size_t>(kLines - 1));
    // 1 … 24 without a gap; every line after 6 moved up by one, names kept.
    for (int i = 1; i <= kLines - 1; ++i) {
        const int was = i < 6 ? i : i + 1;
        EXPECT_EQ(n[static_cast<size_t>(i - 1)], std::make_pair(i, (was - 1) % 3 + 1)) << i;
    }
    EXPECT_TRUE(deletionLog().contains(QStringLiteral("\"6 を削除 "))) << deletionLog().toStdString();
    // The result line says so, as after a range delete.
    EXPECT_EQ(dador()->control<QLabel>(QStringLiteral("lblDelMsg1"))->text(), QStringLiteral("行削除完了"));
    EXPECT_TRUE(dador()->control<QWidget>(QStringLiteral("pnlDelMes"))->isVisibleTo(dador()));
    EXPECT_FALSE(dador()->control<QWidget>(QStringLiteral("pnlCopy"))->isVisibleTo(dador()));
}

// The question names the page and row of the line it would delete or empty.
TEST_F(PellunEntryDelete, TheQuestionNamesTheLine)
{
    onLineSix();
    msgs.answer(Mb::Cancel, QStringLiteral("1頁/6行を") + kQuestion);
    dador()->sendKey(VbKey::Delete);
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_EQ(numbering().size(), static_cast<size_t>(kLines));
}

// A transferred line of a project with read lines: Delete keeps it as a
// blank line without asking, and its label loses the transfer mark with
// the transfer date.
TEST_F(PellunEntryDelete, AKeptBlankLineOfATransferredLineLosesItsMark)
{
    DatabaseRegistry::open(kGenba)->exec(
        QStringLiteral("UPDATE 加工テーブル SET 転日付 = '2024/05/01', 頁行 = 頁行 || '済' WHERE 行No = 6"));
    ASSERT_TRUE(stored(6).pageRow.endsWith(QStringLiteral("済")));
    onLineSix();
    app.session.TegakiFlag = 1;
    dador()->sendKey(VbKey::Delete);
    settle();
    EXPECT_EQ(msgs.pending(), 0);
    const ListLine l = stored(6);
    EXPECT_EQ(l.gyoStatus, QStringLiteral("N"));
    EXPECT_TRUE(l.tenDate.isEmpty());
    EXPECT_EQ(l.pageRow, QStringLiteral("1\r /\r6"));
    EXPECT_EQ(l.tourokuMei.value_or(0), 3);
}

TEST_F(PellunEntryDelete, YesOrTheSumSwitchKeepsAnEmptyLineOfTheName)
{
    for (const bool asked : {true, false}) {
        SCOPED_TRACE(asked ? "asked" : "合算有無 1");
        app.GassanUmu = asked ? 0 : 1;
        onLineSix();
        if (asked)
            msgs.answer(Mb::Yes, kQuestion);
        dador()->sendKey(VbKey::Delete);
        settle();
        EXPECT_EQ(msgs.pending(), 0);
        const ListLine l = stored(6);
        EXPECT_EQ(l.tourokuMei.value_or(0), 3);
        EXPECT_EQ(l.gyoStatus, QStringLiteral("N"));
        EXPECT_EQ(l.page, 1);
        EXPECT_EQ(l.row, 6);
        EXPECT_FALSE(l.kirisun.has_value());
        EXPECT_FALSE(l.futosa.has_value());
        EXPECT_EQ(numbering().size(), static_cast<size_t>(kLines));
        // The empty line survives the entry's end.
        escapeEntry();
        EXPECT_EQ(stored(6).gyoStatus, QStringLiteral("N"));
        ASSERT_EQ(current(), QStringLiteral("TOUROKUKAKOU"));
        DatabaseRegistry::open(kGenba)->exec(
            QStringLiteral("UPDATE 加工テーブル SET 行ステータス = NULL, 伸切寸 = 3000, 太さ = 13 WHERE 行No = 6"));
    }
    EXPECT_TRUE(deletionLog().contains(QStringLiteral("\"6 を削除 ")));
}

TEST_F(PellunEntryTest, HandWrittenSheetsRefuseTheRangeKeysAndTagMarksDoNothing)
{
    open(0);
    pageRowColumn();
    app.session.TegakiFlag = 1;
    msgs.answer(Mb::OK, QStringLiteral("行の削除は出来ません。"));
    dador()->sendKey(VbKey::F3);
    msgs.answer(Mb::OK, QStringLiteral("行の複写は出来ません。"));
    dador()->sendKey(VbKey::F4);
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_FALSE(dador()->control<QWidget>(QStringLiteral("pnlCopy"))->isVisible());
    app.session.TegakiFlag = 0;
    app.EfuGyou = 1;
    dador()->sendKey(VbKey::F7);
    dador()->sendKey(VbKey::F8);
    EXPECT_FALSE(dador()->rowOperationCalls.contains(QStringLiteral("Toggle_StartMark")));
    EXPECT_FALSE(dador()->rowOperationCalls.contains(QStringLiteral("Toggle_EndMark")));
    dador()->sendKey(VbKey::F3);
    EXPECT_TRUE(dador()->control<QWidget>(QStringLiteral("pnlCopy"))->isVisible());
}

TEST_F(PellunEntryTest, EditingStoredLinesOpensNoPageRowPopUp)
{
    open(0);
    auto* bui = dador()->control<TextBox>(QStringLiteral("txtBui"));
    bui->setFocus();
    deliverKey(bui, VbKey::F1);
    settle();
    ASSERT_EQ(dador()->AddUpdateSW, QStringLiteral("UPDATE"));
    DataGrid* g = dador()->grid();
    g->setBookmark(g->bookmarkAt(2));
    g->setCol(DADOR::PosLabel);
    g->flush();
    g->setCol(DADOR::PosPageRow);
    g->flush();
    settle();
    EXPECT_FALSE(nav.isLoaded(QStringLiteral("PgGyoCntFrm")));
    EXPECT_EQ(current(), QStringLiteral("DADOR"));
}

TEST_F(PellunEntryTest, ShapeWindowTakesPellunsSwitchesAndTheElongationOfItsDatabase)
{
    {
        auto nobi = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\MKeijyoNobi.mdb"), true);
        nobi->exec(QStringLiteral("CREATE TABLE 形状太さ伸びテーブル (形状パターン INTEGER, 形状コード INTEGER, "
                                  "鉄筋種別 INTEGER, 太さ INTEGER, 伸び種類 INTEGER, 伸び寸法 INTEGER)"));
        nobi->exec(QStringLiteral("INSERT INTO 形状太さ伸びテーブル VALUES (0, 2, 1, 13, 1, 35)"));
    }
    open(0);
    auto* keijo = qobject_cast<shared::KEIJO*>(nav.load(QStringLiteral("KEIJO")));
    ASSERT_NE(keijo, nullptr);
    const shared::KeijoPolicy& p = keijo->policy();
    EXPECT_TRUE(p.masterShapesOnly);
    EXPECT_TRUE(p.kirisunFollowsBox);
    EXPECT_TRUE(p.runWithoutPause);
    ASSERT_TRUE(p.elongation);
    EXPECT_EQ(p.elongation(2, 13), 35);
    EXPECT_EQ(p.elongation(2, 16), 0);
}

TEST_F(PellunEntryTest, LeavingInShippingDateModeOneShowsTheTransferMenu)
{
    open(0);
    app.session.ShukkabiMode = 1;
    // The name's lines are not processed: the menu says nothing is left.
    msgs.answer(Mb::OK, QStringLiteral("未転送のデータは有りません"));
    escapeEntry();
    EXPECT_EQ(current(), QStringLiteral("TNSOMENU"));
    EXPECT_FALSE(nav.isLoaded(QStringLiteral("DADOR")));
    EXPECT_TRUE(shared::registered::pickedNames(*app.dbHiroi).empty());
}

} // namespace
} // namespace qmv::pellun::test

namespace qmv::pellun::test {
namespace {

namespace sl = shared::list;

// pellun's standard-length choice of a line, with limits 3500..12000 mm.
TEST(PellunStandardLength, ProfileReportsWhatTheBarGives)
{
    const struct {
        int cut;
        int q;
        int allowance;
        bool lossFirst;
        const char* teiHon;
        int64_t bars;
    } cases[] = {
        {4000, 1, 0, false, "1/4.0", 1},   {3500, 1, 0, false, "1/3.5", 1},   {3000, 1, 0, false, "1/3.5", 1},
        {1000, 3, 0, false, "3/3.5", 1},   {3000, 2, 0, false, "2/6.0", 1},   {4200, 1, 0, false, "1/4.5", 1},
        {4050, 1, 100, false, "1/4.0", 1}, {3600, 1, 200, false, "1/3.5", 1}, {1300, 20, 0, false, "5/6.5", 4},
        {1300, 20, 0, true, "5/6.5", 4},   {2300, 7, 0, false, "5/11.5", 2},  {2300, 7, 0, true, "4/9.5", 2},
        {4150, 5, 100, false, "2/8.5", 3}, {4150, 5, 100, true, "1/4.5", 5},
        {1000, 2, 0, false, "3/3.5", 1},  // the bar's three pieces, above the quantity
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.cut) + " x " + std::to_string(c.q) + (c.lossFirst ? " loss" : ""));
        sl::StandardLengthRules rules;
        rules.allowance = c.allowance;
        rules.lossFirst = c.lossFirst;
        shared::entry::pellunProfile().adjust(rules);
        const sl::StandardLength r = sl::chooseStandardLength(c.cut, vb::Currency::fromLong(c.q), 13, rules);
        ASSERT_TRUE(r.chosen());
        EXPECT_EQ(r.teijyakuHon(), QString::fromLatin1(c.teiHon));
        EXPECT_EQ(r.bars, c.bars);
    }
    // The quantity as it is: a negative one is not turned round.
    sl::StandardLengthRules rules;
    shared::entry::pellunProfile().adjust(rules);
    EXPECT_FALSE(rules.absoluteQuantity);
    EXPECT_TRUE(rules.sizeGuard);
    sl::StandardLengthRules zoriri;
    shared::entry::zoririProfile().adjust(zoriri);
    EXPECT_TRUE(zoriri.limitPiecesToQuantity);
}

} // namespace
} // namespace qmv::pellun::test
