// Dador's entry on the desktop, where a message box is a window of its own
// that takes the keyboard: the delete question of a registered line and the
// box that refuses a diameter, each answered with keys through the X server,
// give the keyboard back to the entry's control that asked.

#include "DesktopDador.h"

#include <QLineEdit>

namespace qmv::dador::test {
namespace {

using namespace qmv::test;
using shared::list::ListLine;
using shared::list::ListRepository;
using shared::DADOR;

const QString kYes = QStringLiteral("はい(&Y)");
const QString kNo = QStringLiteral("いいえ(&N)");

class DesktopEntryBoxesTest : public DesktopDadorTest {
protected:
    // 登録行修正 on line 3, then Delete in the page/row pop-up: the entry
    // asks whether to delete the line.
    void deleteLineThree(QList<int> keys, BoxAnswered* seen)
    {
        openEditing();
        if (HasFatalFailure())
            return;
        for (int i = 0; i < 3; ++i)
            arrow(VbKey::Up);
        ASSERT_EQ(lineNo(), QStringLiteral("3"));
        answerBoxWithKeys(msgs, std::move(keys), seen);
        DESKTOP_TYPE(VbKey::Delete);
        EXPECT_EQ(msgs.pending(), 0) << "no box came";
        EXPECT_TRUE(seen->cameUp) << "the box did not take the keyboard";
        EXPECT_EQ(seen->title, QStringLiteral("建築・zev入力"));
    }
};

// The question has no answer for Esc: the box stays with the keyboard on
// its default button. → goes on to いいえ, which keeps the line; the
// keyboard is back in the page/row pop-up the Delete was typed in, on the
// line it stood on, where Esc ends the entry.
TEST_F(DesktopEntryBoxesTest, NoOnTheDeleteQuestionKeepsTheLineAndGivesTheKeyboardBack)
{
    BoxAnswered seen;
    deleteLineThree({VbKey::Escape, VbKey::Right, VbKey::Return}, &seen);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(seen.buttons, (QStringList{kYes, kYes, kNo}));
    ASSERT_TRUE(waitActive(nav.form(QStringLiteral("PgGyoCntFrm")))) << keyboardName().toStdString();
    EXPECT_EQ(entry()->grid()->Col(), DADOR::PosPageRow);
    EXPECT_EQ(lineNo(), QStringLiteral("3"));
    EXPECT_EQ(numbers(), (QList<int>{1, 2, 3, 4, 5, 6}));
    DESKTOP_TYPE(VbKey::Escape);
    EXPECT_FALSE(nav.isLoaded(QStringLiteral("DADOR")));
    EXPECT_TRUE(waitActive(nav.form(QStringLiteral("SUBMENU")))) << keyboardName().toStdString();
}

// → and ← go round the buttons; Enter answers the one with the keyboard:
// はい deletes the line, and the keyboard is back in the page/row pop-up,
// where the list can be moved at once and Esc ends the entry.
TEST_F(DesktopEntryBoxesTest, YesOnTheDeleteQuestionDeletesTheLineAndGivesTheKeyboardBack)
{
    BoxAnswered seen;
    deleteLineThree({VbKey::Right, VbKey::Right, VbKey::Left, VbKey::Left, VbKey::Return}, &seen);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(seen.buttons, (QStringList{kYes, kNo, kYes, kNo, kYes}));
    EXPECT_EQ(numbers(), (QList<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(ListRepository(*desktopGenba()).byNumber(3).value_or(ListLine{}).meisyo, QStringLiteral("FG4"));
    ASSERT_TRUE(waitActive(nav.form(QStringLiteral("PgGyoCntFrm")))) << keyboardName().toStdString();
    EXPECT_EQ(entry()->grid()->Col(), DADOR::PosPageRow);
    DESKTOP_TYPE(VbKey::Escape);
    EXPECT_FALSE(nav.isLoaded(QStringLiteral("DADOR")));
    EXPECT_TRUE(waitActive(nav.form(QStringLiteral("SUBMENU")))) << keyboardName().toStdString();
}

// A diameter the list does not know is refused in a box; its Enter gives the
// keyboard back to the diameter box, and a known one typed there goes on to
// the shape window.
TEST_F(DesktopEntryBoxesTest, ARefusedDiameterGivesTheKeyboardBackToItsBox)
{
    openEntry();
    if (HasFatalFailure())
        return;
    typeUpToTheDiameter();
    if (HasFatalFailure())
        return;
    BoxAnswered seen;
    answerBoxWithKeys(msgs, {VbKey::Return}, &seen, QStringLiteral("太さが不正です。"));
    DESKTOP_TEXT("14");
    DESKTOP_TYPE(VbKey::Return);
    EXPECT_EQ(msgs.pending(), 0) << "no box came";
    EXPECT_TRUE(seen.cameUp);
    EXPECT_EQ(seen.title, QStringLiteral("太さエラー"));
    EXPECT_EQ(seen.buttons, QStringList{QStringLiteral("OK")});
    ASSERT_TRUE(waitActive(entry())) << keyboardName().toStdString();
    ASSERT_EQ(keyboardControl(entry()), QStringLiteral("txtFutosa")) << keyboardName().toStdString();
    typeTheDiameter();
}

} // namespace
} // namespace qmv::dador::test
