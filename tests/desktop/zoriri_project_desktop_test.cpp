// zoriri's project screens on the desktop, each a window of its own over the
// one that opened it: the project selection (KOJSENTK), the registration it
// opens modally (KOJTOURK), the customer master over that (SETKYK) and its
// finder (FINDDLG). Each key is typed through the X server; after every
// step back the window that opened the one closed, and the control in it
// that had the keyboard, have it again, whether the step is the window's
// end key or its close through the window manager.

#include "DesktopTest.h"

#include "../zoriri/ZoririTestSupport.h"

#include "platform/db/Database.h"
#include "platform/grid/DataGrid.h"
#include "shared/schema/Schema.h"

#include <QLineEdit>

namespace qmv::zoriri::test {
namespace {

using namespace qmv::test;

class DesktopProjectScreensTest : public ZoririTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(systemKeysAvailable()) << "no X server that takes typed keys (run in the desktop pass)";
        makeDataFolder();
        setSlot(1, QStringLiteral("工事名"), QStringLiteral("北棟"));
        registerSlot(7, QStringLiteral("目黒"));
        auto kyaku = DatabaseRegistry::open(QString::fromLatin1(schema::kKyaku));
        kyaku->exec(QStringLiteral("UPDATE T_取引先 SET 会社名 = ? WHERE 会社コード = 3"), {QStringLiteral("山田鉄筋")});
        kyaku->exec(QStringLiteral("UPDATE T_取引先 SET 会社名 = ? WHERE 会社コード = 5"), {QStringLiteral("Kita Tekkin")});
        kyaku.reset();
        start();
        ASSERT_TRUE(waitActive(nav.form(QStringLiteral("MAINMENU")))) << keyboardName().toStdString();
    }
    Form* form(const char* name) const { return nav.form(QString::fromLatin1(name)); }
    void expectKeyboard(const char* name, const char* control)
    {
        expectKeyboardIn(nav, name, QString::fromLatin1(control));
    }
    // Main menu → project selection → registration of slot 7 → customer
    // master → finder, each with the keyboard.
    void openTheChain()
    {
        DESKTOP_TYPE(VbKey::D0 + 3);
        expectKeyboard("KOJSENTK", "txtKojNo");
        if (HasFatalFailure())
            return;
        DESKTOP_TEXT("7");
        DESKTOP_TYPE(VbKey::F5);
        expectKeyboard("KOJTOURK", "txtKojLongNa");
        if (HasFatalFailure())
            return;
        EXPECT_EQ(form("KOJTOURK")->control<QLineEdit>(QStringLiteral("txtKojNa"))->text(), QStringLiteral("目黒"));
        DESKTOP_TYPE(VbKey::F9);
        expectKeyboard("SETKYK", "txtKykCd");
        if (HasFatalFailure())
            return;
        DESKTOP_TYPE(VbKey::F1);
        expectKeyboard("FINDDLG", "txtFindMoji");
    }
    // From the finder back to the project selection, one window at a time.
    void stepBackWith(int vbKey, int shift)
    {
        DESKTOP_TYPE(vbKey, shift);
        EXPECT_FALSE(form("FINDDLG")->isVisible());
        expectKeyboard("SETKYK", "txtKykCd");
        DESKTOP_TYPE(vbKey, shift);
        EXPECT_FALSE(nav.isLoaded(QStringLiteral("SETKYK")));
        expectKeyboard("KOJTOURK", "txtKojLongNa");
        DESKTOP_TYPE(vbKey, shift);
        EXPECT_FALSE(nav.isLoaded(QStringLiteral("KOJTOURK")));
        expectKeyboard("KOJSENTK", "txtKojNo");
    }
};

// Each end key (Esc) closes the window in front and gives the keyboard back
// to the control of the window below that had it.
TEST_F(DesktopProjectScreensTest, EachEscGivesTheKeyboardBackToTheWindowBelow)
{
    openTheChain();
    if (HasFatalFailure())
        return;
    DESKTOP_TEXT("yam");
    stepBackWith(VbKey::Escape, 0);
    DESKTOP_TYPE(VbKey::Escape);
    expectKeyboard("MAINMENU", "");
}

// The window manager's close (Alt+F4) of the finder, the customer master and
// the registration steps back as their end keys do.
TEST_F(DesktopProjectScreensTest, EachCloseThroughTheWindowManagerGivesTheKeyboardBack)
{
    openTheChain();
    if (HasFatalFailure())
        return;
    stepBackWith(VbKey::F4, VbKey::AltMask);
}

// A search typed into the finder (F1 there) moves the customer master's
// list to the customer found and leaves the keyboard in the finder's box for
// the next search; the finder's end gives it back to the master's number box.
TEST_F(DesktopProjectScreensTest, AFindMovesTheMastersListAndTheFinderKeepsTheKeyboard)
{
    openTheChain();
    if (HasFatalFailure())
        return;
    DESKTOP_TEXT("kita");
    DESKTOP_TYPE(VbKey::F1);
    expectKeyboard("FINDDLG", "txtFindMoji");
    auto* list = form("SETKYK")->findChild<DataGrid*>(QStringLiteral("dbgKyk"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->cellValue(list->currentPosition(), list->columnByField(QStringLiteral("会社コード"))->ColIndex()).toInt(), 5);
    DESKTOP_TYPE(VbKey::Escape);
    expectKeyboard("SETKYK", "txtKykCd");
}

// The project selection's close through the window manager, as its Esc,
// gives the keyboard back to the main menu.
TEST_F(DesktopProjectScreensTest, TheSelectionsCloseGivesTheKeyboardBackToTheMainMenu)
{
    expectEachEndGivesTheKeyboardBack(
        nav,
        [this] {
            DESKTOP_TYPE(VbKey::D0 + 3);
            expectKeyboard("KOJSENTK", "txtKojNo");
        },
        "KOJSENTK", "MAINMENU", QString());
}

} // namespace
} // namespace qmv::zoriri::test
