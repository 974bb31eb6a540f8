// Dador's processing-list entry on the desktop: the page/row pop-up in front
// of the entry, the member box of an inserted line and of the new line F12
// goes back to, the shape window and the window's own close, each key typed
// through the X server.

#include "DesktopDador.h"

#include <QLabel>

namespace qmv::dador::test {
namespace {

using namespace qmv::test;
using shared::list::ListLine;
using shared::list::ListRepository;

std::shared_ptr<Database> genba()
{
    return desktopGenba();
}

class DesktopDadorEntryTest : public DesktopDadorTest {
protected:
    // 登録行修正 on line n of the six, then `vbKey` typed in the page/row
    // pop-up: the pop-up goes and the keyboard is in the entry's member box.
    void keyInPopUpOnLine(int gyoNo, int vbKey)
    {
        openEditing();
        if (HasFatalFailure())
            return;
        for (int i = gyoNo; i < 6; ++i)
            arrow(VbKey::Up);
        ASSERT_EQ(lineNo(), QString::number(gyoNo));
        DESKTOP_TYPE(vbKey);
        EXPECT_FALSE(popUp()->isVisible());
        EXPECT_EQ(keyboardForm(), QStringLiteral("DADOR"));
        ASSERT_EQ(keyboardControl(entry()), QStringLiteral("txtBui")) << keyboardName().toStdString();
    }
};

// The pop-up stays loaded when the entry ends; the entry opened again is a
// new form, whose list the arrows step through.
TEST_F(DesktopDadorEntryTest, TheEntryOpenedASecondTimeBrowsesItsOwnList)
{
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        openEditing();
        if (HasFatalFailure())
            return;
        // On the last line; three steps back, one on.
        ASSERT_EQ(lineNo(), QStringLiteral("6"));
        for (int i = 0; i < 3; ++i)
            arrow(VbKey::Up);
        EXPECT_EQ(lineNo(), QStringLiteral("3"));
        EXPECT_EQ(popUp()->control<QLabel>(QStringLiteral("PgGyoLbl"))->text(), QStringLiteral("1\n/\n3"));
        arrow(VbKey::Down);
        EXPECT_EQ(lineNo(), QStringLiteral("4"));
        // Esc goes back through the entry's end to the start form.
        DESKTOP_TYPE(VbKey::Escape);
        EXPECT_FALSE(popUp()->isVisible());
        ASSERT_TRUE(waitActive(nav.form(QStringLiteral("SUBMENU")))) << keyboardName().toStdString();
        EXPECT_FALSE(nav.isLoaded(QStringLiteral("DADOR")));
    }
}

// Insert in the pop-up: the new line's member box has the keyboard, and the
// member, floor, name and mark typed as usual are the line's.
TEST_F(DesktopDadorEntryTest, AnInsertedLineTakesWhatIsTypedInItsMemberBox)
{
    keyInPopUpOnLine(3, VbKey::Insert);
    if (HasFatalFailure())
        return;
    // Member 4, floor 2, name 1, mark 4, each confirmed with Enter, on to
    // the 通り boxes.
    const struct {
        const char* typed;
        const char* next;
    } boxes[] = {{"4", "txtKai"}, {"2", "txtMeisyoNo"}, {"1", "txtFugoNo"}, {"4", "txtTori1"}};
    for (const auto& b : boxes) {
        DESKTOP_TEXT(b.typed);
        DESKTOP_TYPE(VbKey::Return);
        EXPECT_EQ(keyboardControl(entry()), QString::fromUtf8(b.next));
    }
    // Back to the member box, and the entry ends with the line stored.
    for (int i = 0; i < 8 && keyboardControl(entry()) != QStringLiteral("txtBui"); ++i)
        DESKTOP_TYPE(VbKey::Left);
    ASSERT_EQ(keyboardControl(entry()), QStringLiteral("txtBui"));
    DESKTOP_TYPE(VbKey::Escape);
    EXPECT_FALSE(nav.isLoaded(QStringLiteral("DADOR"))) << keyboardName().toStdString();
    const auto l = ListRepository(*genba()).byNumber(3);
    ASSERT_TRUE(l.has_value());
    EXPECT_EQ(l->bui, 4);
    EXPECT_EQ(l->kai, 2);
    EXPECT_TRUE(l->tori1.isEmpty()) << l->tori1.toStdString();
    EXPECT_TRUE(l->tori2.isEmpty()) << l->tori2.toStdString();
    EXPECT_TRUE(l->tori3.isEmpty()) << l->tori3.toStdString();
    EXPECT_EQ(ListRepository(*genba()).byNumber(4).value_or(ListLine{}).meisyo, QStringLiteral("FG3"));
}

// 登録行修正, then F12 in the page/row pop-up: the keyboard is in the member
// box of the list's new row, and the line typed there is stored after the
// last one; no stored line takes what is typed.
TEST_F(DesktopDadorEntryTest, F12FromEditingTypesTheNextLineOnTheNewRow)
{
    keyInPopUpOnLine(4, VbKey::F12);
    if (HasFatalFailure())
        return;
    EXPECT_GT(entry()->grid()->AddNewMode(), 0);
    // Member 3, floor 5, no name, mark or grid lines, D13 of shape 1 at
    // 2000, 4 pieces at 2 places on 6 m bars.
    DESKTOP_TEXT("3");
    DESKTOP_TYPE(VbKey::Return);
    DESKTOP_TEXT("5");
    DESKTOP_TYPE(VbKey::Return);
    DESKTOP_TYPE(VbKey::Divide);
    ASSERT_EQ(keyboardControl(entry()), QStringLiteral("txtFutosa")) << keyboardName().toStdString();
    DESKTOP_TEXT("13");
    DESKTOP_TYPE(VbKey::Return);
    Form* shape = nav.form(QStringLiteral("KEIJO"));
    ASSERT_NE(shape, nullptr);
    ASSERT_TRUE(waitActive(shape)) << keyboardName().toStdString();
    DESKTOP_TEXT("1");
    DESKTOP_TYPE(VbKey::Return);
    DESKTOP_TEXT("2");
    DESKTOP_TYPE(VbKey::Return);
    ASSERT_TRUE(waitActive(entry())) << keyboardName().toStdString();
    for (const char* typed : {"4", "2", "6"}) {
        DESKTOP_TEXT(typed);
        DESKTOP_TYPE(VbKey::Return);
    }
    // The line closed: the member box starts the next one.
    EXPECT_EQ(keyboardControl(entry()), QStringLiteral("txtBui")) << keyboardName().toStdString();
    DESKTOP_TYPE(VbKey::Escape);
    EXPECT_FALSE(nav.isLoaded(QStringLiteral("DADOR"))) << keyboardName().toStdString();
    EXPECT_EQ(numbers(), (QList<int>{1, 2, 3, 4, 5, 6, 7}));
    const auto typed = ListRepository(*genba()).byNumber(7).value_or(ListLine{});
    EXPECT_EQ(typed.bui, 3);
    EXPECT_EQ(typed.kai, 5);
    EXPECT_EQ(typed.honsu, 4);
    EXPECT_EQ(typed.kasho, 2);
    for (int n = 1; n <= 6; ++n) {
        const auto stored = ListRepository(*genba()).byNumber(n).value_or(ListLine{});
        EXPECT_EQ(stored.bui, 1) << n;
        EXPECT_EQ(stored.meisyo, QStringLiteral("FG%1").arg(n)) << n;
    }
}

// Alt+F4 on a new line's member box: the window manager closes the window,
// and the entry ends as with Esc.
TEST_F(DesktopDadorEntryTest, AltF4InTheMemberBoxEndsTheEntryAsEscDoes)
{
    DESKTOP_TYPE(VbKey::F1);
    ASSERT_NE(entry(), nullptr);
    ASSERT_TRUE(waitActive(entry())) << keyboardName().toStdString();
    ASSERT_EQ(keyboardControl(entry()), QStringLiteral("txtBui"));
    DESKTOP_TYPE(VbKey::F4, VbKey::AltMask);
    EXPECT_TRUE(waitUntil([this] { return !nav.isLoaded(QStringLiteral("DADOR")); })) << keyboardName().toStdString();
    EXPECT_TRUE(waitActive(nav.form(QStringLiteral("SUBMENU")))) << keyboardName().toStdString();
    EXPECT_EQ(numbers(), (QList<int>{1, 2, 3, 4, 5, 6}));
}

// The shape window takes the keyboard when the diameter is confirmed and
// gives it back to the entry's next box when the shape is done.
TEST_F(DesktopDadorEntryTest, TheShapeWindowGivesTheKeyboardBackToTheEntry)
{
    DESKTOP_TYPE(VbKey::F1);
    ASSERT_NE(entry(), nullptr);
    ASSERT_TRUE(waitActive(entry())) << keyboardName().toStdString();
    DESKTOP_TEXT("3");
    DESKTOP_TYPE(VbKey::Return);
    DESKTOP_TEXT("5");
    DESKTOP_TYPE(VbKey::Return);
    DESKTOP_TYPE(VbKey::Divide);  // no name, mark or grid lines
    ASSERT_EQ(keyboardControl(entry()), QStringLiteral("txtFutosa"));
    DESKTOP_TEXT("13");
    DESKTOP_TYPE(VbKey::Return);
    Form* shape = nav.form(QStringLiteral("KEIJO"));
    ASSERT_NE(shape, nullptr);
    ASSERT_TRUE(waitActive(shape)) << keyboardName().toStdString();
    EXPECT_EQ(keyboardControl(shape), QStringLiteral("txtNo"));
    DESKTOP_TEXT("1");
    DESKTOP_TYPE(VbKey::Return);
    EXPECT_EQ(keyboardControl(shape), QStringLiteral("txtSunpo"));
    DESKTOP_TEXT("2");
    DESKTOP_TYPE(VbKey::Return);
    EXPECT_TRUE(waitActive(entry())) << keyboardName().toStdString();
    EXPECT_EQ(keyboardControl(entry()), QStringLiteral("txtHonsu"));
    DESKTOP_TEXT("4");
    DESKTOP_TYPE(VbKey::Return);
    EXPECT_EQ(keyboardControl(entry()), QStringLiteral("txtKasho"));
}

} // namespace
} // namespace qmv::dador::test
