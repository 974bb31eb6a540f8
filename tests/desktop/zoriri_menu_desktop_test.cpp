// zoriri on the desktop, started on its main menu as its main starts it:
// the menu has the keyboard, the screen a typed key opens takes it, and Esc
// gives it back to the menu.

#include "DesktopTest.h"

#include "../zoriri/ZoririTestSupport.h"

namespace qmv::test {
namespace {

class DesktopZoririTest : public zoriri::test::ZoririTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(systemKeysAvailable()) << "no X server that takes typed keys (run in the desktop pass)";
        makeDataFolder();
        setSlot(1, QStringLiteral("工事名"), QStringLiteral("北棟"));
        start();
        ASSERT_TRUE(waitActive(nav.form(QStringLiteral("MAINMENU")))) << keyboardName().toStdString();
    }
};

// 1 on the main menu: the weight entry has the keyboard in its grid; its
// end (Esc, or the window's close by Alt+F4) gives it back to the main menu.
TEST_F(DesktopZoririTest, TheWeightEntryFromTheMainMenuAndBack)
{
    const struct {
        const char* what;
        int key;
        int shift;
    } ends[] = {{"Esc", VbKey::Escape, 0}, {"Alt+F4", VbKey::F4, VbKey::AltMask}, {"Esc again", VbKey::Escape, 0}};
    for (const auto& end : ends) {
        SCOPED_TRACE(end.what);
        DESKTOP_TYPE(VbKey::D0 + 1);
        Form* jr = nav.form(QStringLiteral("JR"));
        ASSERT_NE(jr, nullptr);
        ASSERT_TRUE(waitActive(jr)) << keyboardName().toStdString();
        ASSERT_NE(keyboardWidget(), nullptr);
        EXPECT_EQ(keyboardWidget()->window(), jr) << keyboardName().toStdString();
        DESKTOP_TYPE(end.key, end.shift);
        settleWindows(100);
        EXPECT_FALSE(nav.isLoaded(QStringLiteral("JR")));
        EXPECT_TRUE(waitActive(nav.form(QStringLiteral("MAINMENU")))) << keyboardName().toStdString();
    }
}

} // namespace
} // namespace qmv::test
