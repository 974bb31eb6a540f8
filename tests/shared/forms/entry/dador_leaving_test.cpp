// Leaving zoriri's processing-list entry at every step of a line, from
// every control the keyboard can be in there, by every way out: in a new
// line (member 3, floor 5, /, D13 of shape 2 in the shape window, 2400,
// 本数 4, ヶ所 2: 定尺本 chosen; a D22 line at its weld box) and in editing
// a stored line's cells. A line typed whole stays; a half line goes, and
// the day log says so; the list holds every line as it was or as Enter
// stores the value typed.

#include "DadorFormTestSupport.h"

#include "platform/core/Vb.h"
#include "platform/ui/TextBox.h"
#include "shared/entry/ProgramProfile.h"
#include "shared/list/ListRepository.h"
#include "support/EntryLeaving.h"

#include <QApplication>
#include <QFile>

namespace qmv::shared::test {
namespace {

using shared::list::ListRepository;

const QString kLog = QStringLiteral("\\QMV\\DATA\\GENBA001\\DadorLog20260304.txt");

class DadorLeaving : public DadorTest {
protected:
    const QDateTime now{QDate(2026, 3, 4), QTime(9, 5, 3)};
    SystemInfoPin pin{now};

    // The entry over lines 1 to 3 (line 3 a D22 bar), the real shape window.
    qmv::test::EntryToLeave entryToLeave()
    {
        qmv::test::EntryToLeave e;
        e.open = [this] {
            DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"))->exec(QStringLiteral("DELETE FROM 加工テーブル"));
            QFile::remove(env.native(kLog));
            addLines(3);
            updateLine(3, QStringLiteral("太さ"), 22);
            openDador();
        };
        e.form = [this]() -> Form* { return dador(); };
        e.list = [this] { return grid(); };
        e.backWhereItCameFrom = [this] { return current() == QStringLiteral("SUBMENU"); };
        e.answerTheClick = [this] {
            if (dador()->AddUpdateSW == kAdd)
                msgs.answer(Mb::OK, QStringLiteral("新規行の入力中ですので"));
        };
        e.left = [this] {
            EXPECT_EQ(msgs.pending(), 0);
            return qmv::test::LeftEntry{
                qmv::test::tableText(*DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"))),
                qmv::test::linesGivenUp(vb::FromCp932(env.readFile(kLog)))};
        };
        e.expectAsItWas = [this](const qmv::test::EntryStep& step, const qmv::test::LeftEntry& left) {
            qmv::test::expectProcessingListAsItWas(
                step, left, 3, QStringLiteral("\"4 は、新規の行何も入力なし。\""), [this] {
                    return ListRepository(*DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB")))
                        .byNumber(4);
                });
        };
        e.settle = [this] { settle(); };
        return e;
    }
};

class DadorLeavingTest : public DadorLeaving, public ::testing::WithParamInterface<qmv::test::ProcessingListCase> {};

TEST_P(DadorLeavingTest, TheLineIsAsItWasOrAsEnterStoresIt)
{
    qmv::test::leaveProcessingListStep(entryToLeave(), GetParam(), {2, 3});
}

INSTANTIATE_TEST_SUITE_P(Ways, DadorLeavingTest, ::testing::ValuesIn(qmv::test::everyProcessingListCase()),
                         qmv::test::processingListCaseName);

// Esc with no cell being typed is the entry's, which keeps or gives up the
// line in hand by what it holds: the list itself never throws its row away
// (DataGrid::setEscapeCancelsRow off), under each program's columns, in a
// new line and in editing, and after a line was stored.
TEST_F(DadorLeaving, TheListLeavesEscWithNoCellBeingTypedToTheEntry)
{
    addLines(3);
    for (const shared::entry::ProgramProfile* profile :
         {&shared::entry::zoririProfile(), &shared::entry::dadorProfile()}) {
        app.entry.profile = profile;
        openDador();
        EXPECT_FALSE(grid()->EscapeCancelsRow());
        editMode();
        EXPECT_FALSE(grid()->EscapeCancelsRow());
        gotoLine(2);
        grid()->setCol(DADOR::PosHonsu);
        typeAnd(QStringLiteral("9"), VbKey::Right);
        EXPECT_FALSE(grid()->EscapeCancelsRow());
        // The count kept in the row as the cursor went on; Esc from the list
        // stores it with its figures, as Enter does.
        ASSERT_TRUE(qmv::test::keyToFocusWindow(VbKey::Escape));
        settle();
        ASSERT_FALSE(nav.isLoaded(QStringLiteral("DADOR")));
        EXPECT_EQ(line(2).honsu, 9);
        EXPECT_EQ(line(2).goukei, 27);
        updateLine(2, QStringLiteral("本数"), 2);
        updateLine(2, QStringLiteral("合計"), 6);
    }
}

// Tab and Shift+Tab in the line's boxes go on and back as Enter and ← do
// there, each value through its box's check: the keyboard never leaves
// the line's boxes for the list.
TEST_F(DadorLeaving, TabAndShiftTabGoOnAndBackAmongTheLinesBoxes)
{
    addLines(3);
    openDador();
    auto focusName = [this] { return dador()->focusWidget() ? dador()->focusWidget()->objectName() : QString(); };
    auto tab = [this](int shift) {
        ASSERT_TRUE(qmv::test::keyToFocusWindow(VbKey::Tab, shift));
        settle();
    };
    ASSERT_EQ(focusName(), QStringLiteral("txtBui"));
    // A member no master has is refused as Enter refuses it.
    ASSERT_TRUE(qmv::test::keyToFocusWindow(VbKey::D0 + 9));
    ASSERT_TRUE(qmv::test::keyToFocusWindow(VbKey::D0 + 9));
    tab(0);
    EXPECT_EQ(focusName(), QStringLiteral("txtBui"));
    dador()->control<TextBox>(QStringLiteral("txtBui"))->selectAll();
    ASSERT_TRUE(qmv::test::keyToFocusWindow(VbKey::D0 + 3));
    tab(0);
    EXPECT_EQ(focusName(), QStringLiteral("txtKai"));
    EXPECT_EQ(grid()->AddNewMode(), 2);
    tab(VbKey::ShiftMask);
    EXPECT_EQ(focusName(), QStringLiteral("txtBui"));
    tab(0);
    tab(0);
    EXPECT_EQ(focusName(), QStringLiteral("txtMeisyoNo"));
    EXPECT_TRUE(nav.isLoaded(QStringLiteral("DADOR")));
}

// A key typed while the list itself has the keyboard, the count box of the
// new line standing, goes to that box: no cell of the list opens under it.
TEST_F(DadorLeaving, KeysTypedOnTheListGoToTheBoxOfTheLine)
{
    const qmv::test::EntryToLeave e = entryToLeave();
    const qmv::test::EntryStep count =
        qmv::test::processingListStep(e, {false, int(qmv::test::NewLineStep::Count)}, {2, 3});
    e.open();
    count.reach();
    ASSERT_EQ(dador()->focusWidget()->objectName(), QStringLiteral("txtHonsu"));
    grid()->view()->setFocus();
    settle();
    ASSERT_EQ(QApplication::focusWidget(), grid()->view());
    ASSERT_TRUE(qmv::test::keyToFocusWindow(VbKey::D0 + 7));
    settle();
    EXPECT_FALSE(grid()->EditActive());
    EXPECT_EQ(dador()->focusWidget()->objectName(), QStringLiteral("txtHonsu"));
    EXPECT_EQ(dador()->control<TextBox>(QStringLiteral("txtHonsu"))->text(), QStringLiteral("7"));
    ASSERT_TRUE(qmv::test::keyToFocusWindow(VbKey::Return));
    settle();
    EXPECT_EQ(dador()->focusWidget()->objectName(), QStringLiteral("txtKasho"));
    EXPECT_EQ(cell(QStringLiteral("本数")), QStringLiteral("7"));
}

} // namespace
} // namespace qmv::shared::test
