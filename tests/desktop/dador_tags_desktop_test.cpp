// Dador's bar tags on the desktop: the tag print form (PRTEFU) from the
// start form, its question in a box of its own, the layout choice
// (PRTEFULAY) it opens modally and the A4 sheet choice (PRTEFULAYA4) over
// that; each key typed through the X server, each step back giving the
// keyboard to the window below.

#include "DesktopDador.h"

#include <utility>

namespace qmv::dador::test {
namespace {

using namespace qmv::test;

class DesktopTagFormsTest : public DesktopDadorPrintTest {
protected:
    void setUpOnTheDesktop() override
    {
        DesktopDadorPrintTest::setUpOnTheDesktop();
        start();
        ASSERT_TRUE(waitActive(form("SUBMENU"))) << keyboardName().toStdString();
    }
};

// F8 on the start form: the tag print form, with the keyboard in its list;
// its F1 asks in a box of its own (いいえ first, ← to はい) and opens the
// layout choice with the keyboard in its shape-number size box; Shift+F5
// there opens the A4 sheet choice, whose Esc and whose close through the
// window manager give the keyboard back to that box; the layout choice's Esc gives the print up and the start form
// has the keyboard again.
TEST_F(DesktopTagFormsTest, TheLayoutChoiceAndItsSheetChoiceGiveTheKeyboardBack)
{
    const QString start = keyboardControl(form("SUBMENU"));
    DESKTOP_TYPE(VbKey::F8);
    expectKeyboard("PRTEFU", QStringLiteral("TDBGridDador"));
    if (HasFatalFailure())
        return;
    BoxAnswered seen;
    answerBoxWithKeys(msgs, {VbKey::Left, VbKey::Return}, &seen, QStringLiteral("エフの全ページを印刷します。"));
    DESKTOP_TYPE(VbKey::F1);
    EXPECT_TRUE(seen.cameUp);
    EXPECT_EQ(seen.buttons, (QStringList{QStringLiteral("いいえ(&N)"), QStringLiteral("はい(&Y)")}));
    expectKeyboard("PRTEFULAY", QStringLiteral("EFUkeiNP"));
    if (HasFatalFailure())
        return;
    for (const auto& [key, shift] : {std::pair{int(VbKey::Escape), 0}, std::pair{int(VbKey::F4), int(VbKey::AltMask)}}) {
        SCOPED_TRACE(shift ? "Alt+F4" : "Esc");
        DESKTOP_TYPE(VbKey::F5, VbKey::ShiftMask);
        expectKeyboard("PRTEFULAYA4", QStringLiteral("Efu1t"));
        DESKTOP_TYPE(key, shift);
        EXPECT_FALSE(form("PRTEFULAYA4") && form("PRTEFULAYA4")->isVisible());
        expectKeyboard("PRTEFULAY", QStringLiteral("EFUkeiNP"));
    }
    DESKTOP_TYPE(VbKey::Escape);
    EXPECT_FALSE(nav.isLoaded(QStringLiteral("PRTEFULAY")));
    EXPECT_FALSE(nav.isLoaded(QStringLiteral("PRTEFU")));
    expectKeyboard("SUBMENU", start);
}

} // namespace
} // namespace qmv::dador::test
