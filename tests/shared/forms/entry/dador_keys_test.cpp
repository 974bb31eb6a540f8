// The entry form's keyboard commands, the on-screen buttons, the page/row
// pop-up and the shape window.

#include "DadorFormTestSupport.h"

#include "platform/ui/TextBox.h"
#include "support/FormGeometry.h"
#include "support/WindowActivation.h"
#include "support/WindowKeys.h"
#include "shared/entry/ProgramProfile.h"
#include "shared/forms/entry/PgGyoCntFrm.h"
#include "shared/forms/entry/KEIJO.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace qmv::shared::test {
namespace {

using namespace shared::list;

class DadorKeysTest : public DadorTest {
protected:
    void SetUp() override
    {
        DadorTest::SetUp();
        addLines(6);
    }
    // Opens the list in editing mode on line n, column `col`, the grid focused.
    void at(int n, int col = DADOR::PosPageRow)
    {
        if (!nav.isLoaded(QStringLiteral("DADOR"))) {
            openDador();
            editMode();
        }
        gotoLine(n);
        grid()->setCol(col);
        grid()->flush();
        settle();
        grid()->setFocus();
    }
    // A key through the form's key preview, then the grid.
    bool formKey(int vbKey, int shift = 0) { return dador()->Form_KeyDown(vbKey, shift); }
    QStringList calls() const { return dador()->rowOperationCalls; }
};

struct KeyCase {
    int key;
    int shift;
    int col;
    int efuGyo;
    const char* call;  // the row operation it calls, "" for none
    bool consumed;
};

class DadorCommandKeyTest : public DadorKeysTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(DadorCommandKeyTest, CommandsActOnlyUnderTheirColumnAndSetting)
{
    const KeyCase c = GetParam();
    app.EfuGyou = static_cast<int16_t>(c.efuGyo);
    at(3, c.col);
    if (c.key == VbKey::Delete && c.col == DADOR::PosPageRow)
        msgs.answer(Mb::Yes, QStringLiteral("削除してもよろしいですか？"));
    EXPECT_EQ(formKey(c.key, c.shift), c.consumed);
    const QString call = QString::fromUtf8(c.call);
    EXPECT_EQ(calls(), call.isEmpty() ? QStringList() : QStringList{call});
    EXPECT_EQ(msgs.pending(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, DadorCommandKeyTest,
    ::testing::Values(KeyCase{VbKey::Delete, 0, 1, 0, "Delete_DadorRow", true},
                      KeyCase{VbKey::Delete, 0, 6, 0, "", false},
                      KeyCase{VbKey::Insert, 0, 1, 0, "Record_Insert", true}, KeyCase{VbKey::Insert, 0, 6, 0, "", true},
                      KeyCase{VbKey::F6, 0, 1, 0, "Recalc_GyoNo", true}, KeyCase{VbKey::F6, 0, 7, 0, "", true},
                      KeyCase{VbKey::F7, 0, 1, 0, "", true}, KeyCase{VbKey::F7, 0, 1, 1, "Toggle_StartMark", true},
                      KeyCase{VbKey::F8, 0, 1, 1, "Toggle_EndMark", true}, KeyCase{VbKey::F8, 0, 6, 1, "", true},
                      KeyCase{VbKey::F10, 0, 1, 0, "", true}),
    [](const ::testing::TestParamInfo<KeyCase>& i) {
        const int key = i.param.key;
        const std::string name = key == VbKey::Delete   ? "Delete"
                                 : key == VbKey::Insert ? "Insert"
                                                        : "F" + std::to_string(key - VbKey::F1 + 1);
        return name + "_Column" + std::to_string(i.param.col) + "_EfuGyou" + std::to_string(i.param.efuGyo);
    });

TEST_F(DadorKeysTest, DeleteAnsweredNoChangesNothingAndTheKeyGoesOn)
{
    at(2);
    msgs.answer(Mb::No, QStringLiteral("削除してもよろしいですか？"));
    EXPECT_FALSE(formKey(VbKey::Delete));
    EXPECT_TRUE(calls().isEmpty());
    EXPECT_EQ(allLines().size(), 6u);
}

TEST_F(DadorKeysTest, DeleteIsRefusedInAProjectWithScannedLines)
{
    app.session.TegakiFlag = 1;
    at(2);
    msgs.answer(Mb::OK, QStringLiteral("手書き読み取りのデータが有る現場です"));
    formKey(VbKey::Delete);
    EXPECT_TRUE(calls().isEmpty());
    EXPECT_EQ(msgs.pending(), 0);
}

TEST_F(DadorKeysTest, F5StartsTheContinuousShapeCorrectionOnTheShapeColumn)
{
    shapeAnswer = [] { return std::optional<KeijoAnswer>(); };
    at(2);
    app.entry.KeijoRenzokuCnt = 7;
    EXPECT_TRUE(formKey(VbKey::F5));
    settle();
    EXPECT_EQ(app.entry.KeijoRenzokuSW, 1);
    EXPECT_EQ(app.entry.KeijoRenzokuCnt, 0);
    // F12 ends it.
    formKey(VbKey::F12);
    EXPECT_EQ(app.entry.KeijoRenzokuSW, 0);
}

TEST_F(DadorKeysTest, InsertLeavesTheFormEditingTheNewLine)
{
    at(3);
    formKey(VbKey::Insert);
    settle();
    EXPECT_EQ(dador()->AddUpdateSW, QStringLiteral("UPDATE"));
    EXPECT_FALSE(grid()->AllowAddNew());
    EXPECT_TRUE(grid()->AllowUpdate());
}

TEST_F(DadorKeysTest, DadorLetsItsCommandKeysGoOn)
{
    app.entry.profile = &shared::entry::dadorProfile();
    at(3);
    EXPECT_FALSE(formKey(VbKey::F6));
    EXPECT_EQ(calls(), QStringList{QStringLiteral("Recalc_GyoNo")});
    EXPECT_TRUE(formKey(VbKey::F12));
}

TEST_F(DadorKeysTest, ShiftF9ClearsForemanAndDateOfTheCurrentLineInAnyColumn)
{
    updateLine(4, QStringLiteral("予備4"), 5);
    updateLine(4, QStringLiteral("予備7"), QStringLiteral("24/01/02"));
    at(4, DADOR::PosKirisun);
    EXPECT_TRUE(formKey(VbKey::F9, VbKey::ShiftMask));
    const ListLine l = line(4);
    EXPECT_EQ(l.yobi4.value_or(-1), 0);
    EXPECT_TRUE(l.yobi7.isEmpty());
    EXPECT_TRUE(dador()->control<QWidget>(QStringLiteral("cmdBtn(0)"))->isVisibleTo(dador()));
    EXPECT_FALSE(dador()->control<QWidget>(QStringLiteral("cmdBtn(9)"))->isVisibleTo(dador()));
}

TEST_F(DadorKeysTest, F9OpensTheProcessingDateFrameOnlyInDateManagement)
{
    at(2);
    formKey(VbKey::F9);
    EXPECT_FALSE(dador()->control<QWidget>(QStringLiteral("DadorTMSD"))->isVisibleTo(dador()));
    app.session.ShukkabiMode = 2;
    formKey(VbKey::F9);
    EXPECT_TRUE(dador()->control<QWidget>(QStringLiteral("DadorTMSD"))->isVisibleTo(dador()));
    EXPECT_FALSE(dador()->keyPreview());
}

TEST_F(DadorKeysTest, F3OpensTheRangePanelForDeletingAndF4ForCopying)
{
    at(2);
    formKey(VbKey::F3);
    EXPECT_TRUE(dador()->control<QWidget>(QStringLiteral("pnlCopy"))->isVisibleTo(dador()));
    EXPECT_EQ(focused(), dador()->control<QWidget>(QStringLiteral("txtStartPage")));
}

TEST_F(DadorKeysTest, F11StartsTheMachineLinkInItsOwnFolderOnlyWithAMachine)
{
    at(2);
    formKey(VbKey::F11);
    EXPECT_TRUE(startsOf(QStringLiteral("\\qmv\\brandol\\brandol.exe")).isEmpty());
    app.AutoDadorUmu = 1;
    formKey(VbKey::F11);
    const auto starts = startsOf(QStringLiteral("\\qmv\\brandol\\brandol.exe"));
    ASSERT_EQ(starts.size(), 1);
    EXPECT_EQ(starts[0].windowStyle, 3);
    EXPECT_TRUE(starts[0].workingDirectory.endsWith(QStringLiteral("brandol"), Qt::CaseInsensitive)
                || starts[0].workingDirectory.endsWith(QStringLiteral("brandol/"), Qt::CaseInsensitive))
        << starts[0].workingDirectory.toStdString();
}

TEST_F(DadorKeysTest, F12ReturnsToNewLineEntryWithTheNewLineButtons)
{
    at(3);
    EXPECT_TRUE(formKey(VbKey::F12));
    settle();
    EXPECT_EQ(dador()->AddUpdateSW, QStringLiteral("ADD"));
    EXPECT_TRUE(grid()->AllowAddNew());
    auto* b2 = dador()->control<QPushButton>(QStringLiteral("cmdBtn(2)"));
    EXPECT_EQ(b2->text(), QStringLiteral("登録行修正(F1)"));
    EXPECT_TRUE(b2->isVisibleTo(dador()));
    EXPECT_FALSE(dador()->control<QWidget>(QStringLiteral("cmdBtn(7)"))->isVisibleTo(dador()));
    // The boxes carry the line before the new one, the list's last.
    EXPECT_EQ(dador()->control<TextBox>(QStringLiteral("txtMeisyo"))->text(), QStringLiteral("FG6"));
}

TEST_F(DadorKeysTest, PageRowColumnInEditingShowsTheCommandButtons)
{
    at(3);
    auto* b0 = dador()->control<QPushButton>(QStringLiteral("cmdBtn(0)"));
    EXPECT_EQ(b0->text(), QStringLiteral("削除(Delete)"));
    EXPECT_EQ(dador()->control<QPushButton>(QStringLiteral("cmdBtn(8)"))->text(), QStringLiteral("終了(ESC)"));
    EXPECT_EQ(text(QStringLiteral("DADOR"), QStringLiteral("lblMsg1")), QStringLiteral("【選択行】編集(Enter)"));
    EXPECT_EQ(text(QStringLiteral("DADOR"), QStringLiteral("lblMsg2")), QStringLiteral("【全体行】行選択(↑・↓)"));
}

struct ButtonCase {
    int button;
    const char* call;
};

class DadorButtonTest : public DadorKeysTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(DadorButtonTest, GridButtonsSendTheirKeys)
{
    const ButtonCase c = GetParam();
    app.EfuGyou = 1;
    at(3);
    dador()->posNo = 0;
    if (c.button == 0)
        msgs.answer(Mb::Yes, QStringLiteral("削除してもよろしいですか？"));
    dador()->cmdBtn_Click(c.button);
    EXPECT_EQ(calls(), QStringList{QString::fromUtf8(c.call)});
}

// In editing mode button 0 deletes; 4 renumbers; 6 inserts; 8 and 9 set the
// tag-range marks while five lines share a tag.
INSTANTIATE_TEST_SUITE_P(Buttons, DadorButtonTest,
                         ::testing::Values(ButtonCase{0, "Delete_DadorRow"}, ButtonCase{4, "Recalc_GyoNo"},
                                           ButtonCase{6, "Record_Insert"}, ButtonCase{8, "Toggle_StartMark"},
                                           ButtonCase{9, "Toggle_EndMark"}),
                         [](const ::testing::TestParamInfo<ButtonCase>& i) {
                             return "Button" + std::to_string(i.param.button) + "_" + i.param.call;
                         });

TEST_F(DadorKeysTest, ButtonFiveWithShiftHeldSendsShiftF9)
{
    updateLine(3, QStringLiteral("予備4"), 8);
    at(3);
    dador()->posNo = 0;
    dador()->Form_KeyDown(VbKey::Shift, VbKey::ShiftMask);
    EXPECT_EQ(dador()->shiftOn, -1);
    dador()->cmdBtn_Click(5);
    EXPECT_EQ(line(3).yobi4.value_or(-1), 0);
}

TEST_F(DadorKeysTest, ButtonTenLeavesTheForm)
{
    at(3);
    dador()->posNo = 0;
    dador()->cmdBtn_Click(10);
    settle();
    EXPECT_EQ(current(), QStringLiteral("SUBMENU"));
}

TEST_F(DadorKeysTest, MemberBoxButtonsReachTheMemberBox)
{
    openDador();
    ASSERT_EQ(dador()->posNo, 1);
    dador()->cmdBtn_Click(2);  // F1 in new-line entry: editing registered lines
    settle();
    EXPECT_EQ(dador()->AddUpdateSW, QStringLiteral("UPDATE"));
}

TEST_F(DadorKeysTest, PagePopUpStepsThroughTheListAndHandsKeysBack)
{
    at(3);
    auto* pop = qobject_cast<PgGyoCntFrm*>(nav.form(QStringLiteral("PgGyoCntFrm")));
    ASSERT_NE(pop, nullptr);
    EXPECT_TRUE(pop->isVisible());
    const QDateTime clock = QDateTime::fromMSecsSinceEpoch(1000);
    SystemInfoPin pin(clock);
    pop->sendKey(VbKey::Down);
    settle();
    EXPECT_EQ(cell(QStringLiteral("行No")), QStringLiteral("4"));
    // Within 100 ms a press does not step.
    SystemInfo::setFixedNow(clock.addMSecs(50));
    pop->sendKey(VbKey::Down);
    settle();
    EXPECT_EQ(cell(QStringLiteral("行No")), QStringLiteral("4"));
    SystemInfo::setFixedNow(clock.addMSecs(150));
    pop->sendKey(VbKey::Up);
    settle();
    EXPECT_EQ(cell(QStringLiteral("行No")), QStringLiteral("3"));
    // F6 goes back to the entry form.
    pop->sendKey(VbKey::F6);
    settle();
    EXPECT_FALSE(pop->isVisible());
    EXPECT_EQ(calls(), QStringList{QStringLiteral("Recalc_GyoNo")});
}

// The pop-up stays loaded when the entry ends: opened again, the entry is a
// new form, and the pop-up steps through that form's list.
TEST_F(DadorKeysTest, ThePagePopUpServesTheEntryOpenedAgain)
{
    at(3);
    auto* pop = qobject_cast<PgGyoCntFrm*>(nav.form(QStringLiteral("PgGyoCntFrm")));
    ASSERT_NE(pop, nullptr);
    ASSERT_EQ(qmv::test::focusWindowForm(), QStringLiteral("PgGyoCntFrm"));
    ASSERT_TRUE(qmv::test::keyToFocusWindow(VbKey::Escape));
    settle();
    ASSERT_FALSE(nav.isLoaded(QStringLiteral("DADOR")));
    at(3);
    ASSERT_TRUE(pop->isVisible());
    ASSERT_EQ(qmv::test::focusWindowForm(), QStringLiteral("PgGyoCntFrm"));
    SystemInfoPin pin(QDateTime::fromMSecsSinceEpoch(1000));
    ASSERT_TRUE(qmv::test::keyToFocusWindow(VbKey::Up));
    settle();
    EXPECT_EQ(cell(QStringLiteral("行No")), QStringLiteral("2"));
    EXPECT_EQ(pop->control<QLabel>(QStringLiteral("PgGyoLbl"))->text(), QStringLiteral("1\n/\n2"));
}

// Insert typed in the pop-up: the new line's member box has the keyboard,
// so what is typed next is the line's member.
TEST_F(DadorKeysTest, InsertFromThePagePopUpGivesTheMemberBoxTheKeyboard)
{
    at(3);
    ASSERT_EQ(qmv::test::focusWindowForm(), QStringLiteral("PgGyoCntFrm"));
    ASSERT_TRUE(qmv::test::keyToFocusWindow(VbKey::Insert));
    settle();
    EXPECT_FALSE(nav.form(QStringLiteral("PgGyoCntFrm"))->isVisible());
    EXPECT_EQ(qmv::test::focusWindowForm(), QStringLiteral("DADOR"));
    QWidget* box = dador()->control<QWidget>(QStringLiteral("txtBui"));
    EXPECT_EQ(QApplication::focusWidget(), box);
    ASSERT_TRUE(qmv::test::keyToFocusWindow(VbKey::D0 + 4));
    EXPECT_EQ(dador()->control<TextBox>(QStringLiteral("txtBui"))->text(), QStringLiteral("4"));
}

// The ways from editing registered lines back to a new line, each taken on
// line 3 of six with the page/row pop-up holding the keyboard: the grid is
// on the list's new row with the 新規 panel under it, the boxes carry the
// last line as when the entry opens, and what the clerk types next is the
// new line's member, never a stored line's.
TEST_F(DadorKeysTest, EveryWayBackToANewLineGivesTheNewRowsMemberBoxTheKeyboard)
{
    const struct {
        const char* way;
        std::function<void()> take;
    } ways[] = {
        {"F12 in the page/row pop-up", [] { ASSERT_TRUE(qmv::test::keyToFocusWindow(VbKey::F12)); }},
        {"the 新規入力行(F12) button",
         [this] {
             auto* button = dador()->control<QPushButton>(QStringLiteral("cmdBtn(7)"));
             ASSERT_EQ(button->text(), QStringLiteral("新規入力行(F12)"));
             ASSERT_TRUE(button->isVisible());
             QTest::mouseClick(button, Qt::LeftButton);
         }},
        {"新規行の追加(F12) in a stored line's member box",
         [this] {
             ASSERT_TRUE(qmv::test::keyToFocusWindow(VbKey::Return));
             settle();
             auto* bui = dador()->control<QWidget>(QStringLiteral("txtBui"));
             ASSERT_EQ(focused(), bui);
             ASSERT_EQ(cell(QStringLiteral("行No")), QStringLiteral("3"));
             deliverKey(bui, VbKey::F12);
         }},
        {"End in the range panel of F3",
         [this] {
             ASSERT_TRUE(qmv::test::keyToFocusWindow(VbKey::F3));
             settle();
             ASSERT_EQ(QApplication::focusWidget(), dador()->control<QWidget>(QStringLiteral("txtStartPage")));
             ASSERT_TRUE(qmv::test::keyToFocusWindow(VbKey::End));
         }},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        at(3);
        ASSERT_EQ(qmv::test::focusWindowForm(), QStringLiteral("PgGyoCntFrm"));
        w.take();
        settle();
        auto* bui = dador()->control<TextBox>(QStringLiteral("txtBui"));
        auto* panel = dador()->control<QWidget>(QStringLiteral("pnlBKMF"));
        EXPECT_EQ(dador()->AddUpdateSW, QStringLiteral("ADD"));
        EXPECT_EQ(grid()->AddNewMode(), 1);
        EXPECT_EQ(grid()->currentPosition(), 6);
        EXPECT_EQ(grid()->Col(), DADOR::PosLabel);
        EXPECT_FALSE(nav.form(QStringLiteral("PgGyoCntFrm"))->isVisible());
        // On a desktop the window manager gives the form its activation back
        // a moment after the pop-up has gone.
        qmv::test::waitUntil([] { return qmv::test::focusWindowForm() == QStringLiteral("DADOR"); });
        EXPECT_EQ(qmv::test::focusWindowForm(), QStringLiteral("DADOR"));
        EXPECT_EQ(QApplication::focusWidget(), bui);
        EXPECT_TRUE(panel->isVisible());
        EXPECT_EQ(dador()->control<QLabel>(QStringLiteral("LblAddUpdate"))->text(), QStringLiteral("新規"));
        const QRect row = qmv::test::currentRowOnScreen(grid());
        const int panelTop = panel->mapToGlobal(QPoint(0, 0)).y();
        EXPECT_GT(panelTop, row.bottom() - 1);
        EXPECT_LT(panelTop, row.bottom() + row.height());
        EXPECT_EQ(dador()->control<TextBox>(QStringLiteral("txtMeisyo"))->text(), QStringLiteral("FG6"));
        // Member 4, Enter: the new line is begun, the stored lines are as they were.
        ASSERT_TRUE(qmv::test::keyToFocusWindow(VbKey::D0 + 4));
        EXPECT_EQ(bui->text(), QStringLiteral("4"));
        ASSERT_TRUE(qmv::test::keyToFocusWindow(VbKey::Return));
        settle();
        EXPECT_EQ(QApplication::focusWidget(), dador()->control<QWidget>(QStringLiteral("txtKai")));
        EXPECT_EQ(grid()->AddNewMode(), 2);
        for (const ListLine& l : allLines())
            EXPECT_EQ(l.bui, 1) << l.gyoNo;
        // Back to the member box, whose Esc gives the new line up.
        for (int i = 0; i < 4 && QApplication::focusWidget() != bui; ++i)
            ASSERT_TRUE(qmv::test::keyToFocusWindow(VbKey::Left));
        ASSERT_TRUE(qmv::test::keyToFocusWindow(VbKey::Escape));
        settle();
        EXPECT_FALSE(nav.isLoaded(QStringLiteral("DADOR")));
        EXPECT_EQ(allLines().size(), 6u);
    }
}

// End in the range panel goes from editing to the new line through the
// list's last line: the page/row pop-up is not shown for that line on the
// way (a window shown and gone at once could keep the keyboard from the
// entry on a desktop).
TEST_F(DadorKeysTest, TheRangePanelsEndShowsNoPagePopUpOnTheWayToTheNewLine)
{
    at(3);
    ASSERT_TRUE(qmv::test::keyToFocusWindow(VbKey::F3));
    QWidget* startPage = dador()->control<QWidget>(QStringLiteral("txtStartPage"));
    // On a desktop the panel's box has the keyboard once the window manager
    // has given the entry's window the focus again.
    ASSERT_TRUE(qmv::test::waitUntil([startPage] { return QApplication::focusWidget() == startPage; }))
        << "the keyboard is not in the start page box";
    QStringList shown;
    QObject::connect(&nav, &Navigator::formShown, dador(), [&shown](const QString& name) { shown << name; });
    ASSERT_TRUE(qmv::test::keyToFocusWindow(VbKey::End));
    settle();
    EXPECT_FALSE(shown.contains(QStringLiteral("PgGyoCntFrm"))) << shown.join(u' ').toStdString();
    EXPECT_EQ(dador()->AddUpdateSW, QStringLiteral("ADD"));
    QWidget* bui = dador()->control<QWidget>(QStringLiteral("txtBui"));
    EXPECT_TRUE(qmv::test::waitUntil([bui] { return QApplication::focusWidget() == bui; }))
        << "the keyboard is not in the member box";
}

TEST_F(DadorKeysTest, ShapeInputWritesTheShapeAndTheLineFollows)
{
    updateLine(2, QStringLiteral("予備2"), 4);
    updateLine(2, QStringLiteral("太さ"), 9);
    shapeAnswer = [] {
        KeijoAnswer a;
        a.keijoNo = 2;
        a.sunpo[0] = 1500;
        a.sunpo[1] = 400;
        a.kirisun = 1900;
        return std::optional<KeijoAnswer>(a);
    };
    at(2, DADOR::PosShape);
    settle();
    gotoLine(5);
    const ListLine l = line(2);
    EXPECT_EQ(l.keijoNo.value_or(0), 2);
    EXPECT_EQ(l.sunpo[1].value_or(0), 400);
    EXPECT_GT(l.keijoCd.value_or(0), 0);
    // A threaded class on a bar that is no threaded shape goes back by its diameter.
    EXPECT_EQ(l.yobi2.value_or(0), 2);
}

TEST_F(DadorKeysTest, ShapeInputLeftWithEscKeepsTheLine)
{
    shapeAnswer = [] { return std::optional<KeijoAnswer>(); };
    at(2, DADOR::PosShape);
    settle();
    EXPECT_EQ(dador()->KeijoESCF, -1);
    EXPECT_EQ(grid()->Col(), DADOR::PosPageRow);
    gotoLine(5);
    EXPECT_EQ(line(2).keijoNo.value_or(0), 1);
}

} // namespace
} // namespace qmv::shared::test
