// Leaving the weight entry while a line is in hand, from every control the
// keyboard can be in, by every way out: the D16 line typed 16, 5.5, 4, 2
// (合計 8, 定尺本 "1/5.5", its 本/定 cell not confirmed) stays; a line of
// which only the diameter 13 (or, by member and floor, only the member) was
// confirmed goes, and the day log says so.

#include "JrTestSupport.h"

#include "platform/ui/TextBox.h"
#include "support/EntryLeaving.h"

namespace qmv::zoriri::test {
namespace {

using namespace entry;
using qmv::test::LeavingCase;

class JrLeavingTest : public JrTest, public ::testing::WithParamInterface<LeavingCase> {
protected:
    // By diameter (main menu 1), or by member and floor (4).
    virtual int mode() const { return 6; }
    // The keys typed to the window with the keyboard, then Enter.
    void typeThenEnter(const char* text)
    {
        for (const char* c = text; *c; ++c)
            ASSERT_TRUE(qmv::test::keyToFocusWindow(*c == '.' ? int(VbKey::Decimal) : VbKey::D0 + (*c - '0')));
        ASSERT_TRUE(qmv::test::keyToFocusWindow(VbKey::Return));
        settle();
    }
    // The lines of the day log since the entry opened that give a line up.
    QStringList newLogLines() const
    {
        return qmv::test::linesGivenUp(log().mid(m_logMark));
    }
    qmv::test::EntryToLeave entryToLeave()
    {
        qmv::test::EntryToLeave e;
        e.open = [this] {
            genba()->exec(QStringLiteral("DELETE FROM 加工テーブル"));
            addLines(3);
            openJr(mode());
            ASSERT_EQ(grid()->Col(), mode() == 6 ? JrFutosa : JrLabel);
            m_logMark = log().size();
        };
        e.typeLine = [this](bool whole) {
            if (mode() == 7) {
                // Member 3: the line begun, the floor box waiting.
                typeThenEnter("3");
                ASSERT_EQ(jr()->focusWidget(), static_cast<QWidget*>(box("txtKai")));
                if (!whole)
                    return;
                // Floor 5, no name, mark or grid lines.
                typeThenEnter("5");
                ASSERT_TRUE(qmv::test::keyToFocusWindow(VbKey::Divide));
                settle();
                ASSERT_EQ(grid()->Col(), JrFutosa);
            } else if (!whole) {
                typeThenEnter("13");
                ASSERT_EQ(grid()->Col(), JrKirisun);
                return;
            }
            for (const char* typed : {"16", "5.5", "4", "2"})
                typeThenEnter(typed);
            ASSERT_EQ(grid()->Col(), JrTeiHon);
            ASSERT_EQ(cell(QStringLiteral("定尺本")), QStringLiteral("1/5.5"));
            ASSERT_EQ(cell(QStringLiteral("合計")), QStringLiteral("8"));
        };
        e.form = [this]() -> Form* { return jr(); };
        e.list = [this] { return grid(); };
        e.backWhereItCameFrom = [this] { return current() == QStringLiteral("MAINMENU"); };
        e.expectTheLine = [this](bool whole) {
            const QStringList logged = newLogLines();
            if (!whole) {
                EXPECT_EQ(allLines().size(), 3u);
                ASSERT_EQ(logged.size(), 1) << logged.join(u'|').toStdString();
                EXPECT_TRUE(logged[0].startsWith(QStringLiteral("\"4 は、新規の行何も入力なし。 "))
                            || logged[0].startsWith(QStringLiteral("\"4 を削除(JR Delete2) ")))
                    << logged[0].toStdString();
                return;
            }
            EXPECT_TRUE(logged.isEmpty()) << logged.join(u'|').toStdString();
            ASSERT_EQ(allLines().size(), 4u);
            const shared::list::ListLine l = line(4);
            EXPECT_EQ(l.futosa, 16);
            EXPECT_EQ(l.kirisun, 5500);
            EXPECT_EQ(l.honsu, 4);
            EXPECT_EQ(l.kasho, 2);
            EXPECT_EQ(l.goukei, 8);
            EXPECT_EQ(l.teijyakuHon, QStringLiteral("1/5.5"));
        };
        e.settle = [this] { settle(); };
        return e;
    }

    qsizetype m_logMark = 0;
};

TEST_P(JrLeavingTest, AWholeLineStaysAndAHalfLineGoesWithItsLogLine)
{
    qmv::test::leaveFromEveryHolder(entryToLeave(), GetParam().whole, GetParam().way);
}

INSTANTIATE_TEST_SUITE_P(Ways, JrLeavingTest, ::testing::ValuesIn(qmv::test::everyLeavingCase()),
                         qmv::test::leavingCaseName);

// By member and floor: the half line is its member, the keyboard in the
// floor box beside the member, name and mark boxes.
class JrMemberFirstLeavingTest : public JrLeavingTest {
protected:
    int mode() const override { return 7; }
};

TEST_P(JrMemberFirstLeavingTest, AWholeLineStaysAndAHalfLineGoesWithItsLogLine)
{
    qmv::test::leaveFromEveryHolder(entryToLeave(), GetParam().whole, GetParam().way);
}

INSTANTIATE_TEST_SUITE_P(Ways, JrMemberFirstLeavingTest, ::testing::ValuesIn(qmv::test::everyLeavingCase()),
                         qmv::test::leavingCaseName);

// A line in hand given up is said in the day log as the processing-list
// entry says it; opened and left with nothing typed, the entry says nothing
// (the diameter reaching the new row writes is the line above's).
TEST_F(JrTest, ALineGivenUpIsSaidInTheDayLogAndAnUntouchedNewRowIsNot)
{
    addLines(3);
    for (const bool typed : {false, true}) {
        SCOPED_TRACE(typed ? "13 Enter, Esc" : "Esc at once");
        openJr(6);
        const qsizetype mark = log().size();
        if (typed)
            typeAnd(QStringLiteral("13"), VbKey::Return);
        ASSERT_TRUE(formKey(VbKey::Escape));
        settle();
        ASSERT_FALSE(nav.isLoaded(QStringLiteral("JR")));
        EXPECT_EQ(allLines().size(), 3u);
        const QString logged = log().mid(mark);
        if (typed)
            EXPECT_TRUE(logged.startsWith(QStringLiteral("\"4 は、新規の行何も入力なし。 "))) << logged.toStdString();
        else
            EXPECT_TRUE(logged.isEmpty()) << logged.toStdString();
    }
}

// By member and floor, Tab and Shift+Tab in the member, floor, name and
// mark boxes go on and back as Enter and ← do there, each value through its
// box's check; the keyboard never leaves the boxes for the list.
TEST_F(JrTest, TabAndShiftTabGoOnAndBackAmongTheMemberBoxes)
{
    addLines(3);
    openJr(7);
    auto focusName = [this] { return jr()->focusWidget() ? jr()->focusWidget()->objectName() : QString(); };
    auto tab = [this](int shift) {
        ASSERT_TRUE(qmv::test::keyToFocusWindow(VbKey::Tab, shift));
        settle();
    };
    ASSERT_EQ(focusName(), QStringLiteral("txtBui"));
    box("txtBui")->setText(QStringLiteral("99"));
    tab(0);
    EXPECT_EQ(focusName(), QStringLiteral("txtBui")) << "a member no master has is refused";
    box("txtBui")->setText(QStringLiteral("3"));
    tab(0);
    EXPECT_EQ(focusName(), QStringLiteral("txtKai"));
    tab(VbKey::ShiftMask);
    EXPECT_EQ(focusName(), QStringLiteral("txtBui"));
    tab(0);
    tab(0);
    EXPECT_EQ(focusName(), QStringLiteral("txtMeisyoNo"));
    tab(0);
    tab(0);
    // The mark confirmed: the line's head is written and the list goes on.
    EXPECT_EQ(grid()->Col(), JrFutosa);
    EXPECT_FALSE(cell(QStringLiteral("部階名符")).trimmed().isEmpty());
}

} // namespace
} // namespace qmv::zoriri::test
