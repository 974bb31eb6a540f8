// Leaving zoriri's processing-list entry while a new line is in hand, from
// every control the keyboard can be in, by every way out: the line typed
// whole up to its 本/定 box (member 3, floor 5, /, D13 of the answered
// shape, 2000, 本数 4, ヶ所 2: 定尺本 chosen) stays, and so does a D22
// line standing at its weld box; a line of its head and diameter goes, and
// the day log says so.

#include "DadorFormTestSupport.h"

#include "platform/core/Vb.h"
#include "platform/ui/TextBox.h"
#include "support/EntryLeaving.h"

#include <QApplication>
#include <QFile>

namespace qmv::shared::test {
namespace {

using qmv::test::LeavingCase;
using qmv::test::WayOut;

const QString kLog = QStringLiteral("\\QMV\\DATA\\GENBA001\\DadorLog20260304.txt");

class DadorLeaving : public DadorTest {
protected:
    const QDateTime now{QDate(2026, 3, 4), QTime(9, 5, 3)};
    SystemInfoPin pin{now};

    void SetUp() override
    {
        DadorTest::SetUp();
        shapeAnswer = qmv::test::answerShape(2, 2000);
    }
    QStringList logLines() const
    {
        return qmv::test::linesGivenUp(vb::FromCp932(env.readFile(kLog)));
    }
    QList<int> numbers() const
    {
        QList<int> out;
        for (const shared::list::ListLine& l : allLines())
            out << l.gyoNo;
        return out;
    }
    // The entry over lines 1 to 3; the whole line of D`diameter`.
    qmv::test::EntryToLeave entryToLeave(int diameter)
    {
        qmv::test::EntryToLeave e;
        e.open = [this] {
            DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"))->exec(QStringLiteral("DELETE FROM 加工テーブル"));
            QFile::remove(env.native(kLog));
            addLines(3);
            openDador();
        };
        e.typeLine = [this, diameter](bool whole) {
            qmv::test::typeProcessingListLine(*dador(), whole, whole ? diameter : 13, [this] { settle(); });
        };
        e.form = [this]() -> Form* { return dador(); };
        e.list = [this] { return grid(); };
        e.backWhereItCameFrom = [this] { return current() == QStringLiteral("SUBMENU"); };
        e.answerTheClick = [this] { msgs.answer(Mb::OK, QStringLiteral("新規行の入力中ですので")); };
        e.expectTheLine = [this, diameter](bool whole) {
            EXPECT_EQ(msgs.pending(), 0);
            const QStringList logged = logLines();
            if (!whole) {
                EXPECT_EQ(numbers(), (QList<int>{1, 2, 3}));
                EXPECT_EQ(logged, QStringList{QStringLiteral("\"4 は、新規の行何も入力なし。 9:05:03\"")});
                return;
            }
            EXPECT_TRUE(logged.isEmpty()) << logged.join(u'|').toStdString();
            ASSERT_EQ(numbers(), (QList<int>{1, 2, 3, 4}));
            qmv::test::expectTypedProcessingListLine(line(4), diameter);
        };
        e.settle = [this] { settle(); };
        return e;
    }
};

class DadorLeavingTest : public DadorLeaving, public ::testing::WithParamInterface<LeavingCase> {};

TEST_P(DadorLeavingTest, AWholeLineStaysAndAHalfLineGoesWithItsLogLine)
{
    qmv::test::leaveFromEveryHolder(entryToLeave(13), GetParam().whole, GetParam().way);
}

INSTANTIATE_TEST_SUITE_P(Ways, DadorLeavingTest, ::testing::ValuesIn(qmv::test::everyLeavingCase()),
                         qmv::test::leavingCaseName);

// A D22 line typed whole stands at its weld box.
class DadorWeldBoxLeavingTest : public DadorLeaving, public ::testing::WithParamInterface<WayOut> {};

TEST_P(DadorWeldBoxLeavingTest, AWholeLineStays)
{
    qmv::test::leaveFromEveryHolder(entryToLeave(22), true, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Ways, DadorWeldBoxLeavingTest, ::testing::ValuesIn(qmv::test::everyWayOut()),
                         [](const ::testing::TestParamInfo<WayOut>& i) { return std::string(qmv::test::wayOutName(i.param)); });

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
    addLines(3);
    openDador();
    qmv::test::typeProcessingListLine(*dador(), false, 13, [this] { settle(); });
    ASSERT_TRUE(qmv::test::keyToFocusWindow(VbKey::Return));  // the cut length
    settle();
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
