// zoriri on the desktop, started on its main menu as its main starts it:
// the menu has the keyboard, the screen a typed key opens takes it, and Esc
// gives it back to the menu; after a registration the project selection's
// number box has it; the PDF window of a print stays behind the next
// program's window.

#include "DesktopTest.h"
#include "OtherClient.h"

#include "../zoriri/ZoririTestSupport.h"

#include "platform/db/Database.h"
#include "platform/print/PrintContext.h"
#include "shared/forms/PrintProgress.h"
#include "shared/list/ListRepository.h"
#include "support/EntryTesting.h"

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
        EXPECT_TRUE(waitUntil([this] { return !nav.isLoaded(QStringLiteral("JR")); })) << keyboardName().toStdString();
        EXPECT_TRUE(waitActive(nav.form(QStringLiteral("MAINMENU")))) << keyboardName().toStdString();
    }
}

// 3 on the main menu opens the project selection; Enter on a slot leaves the
// keyboard on the weight-entry button, F5 opens the registration, and after
// its 登録 (F1) the selection's number box has the keyboard again: the next
// slot typed and Enter choose that slot, no weight entry opens.
TEST_F(DesktopZoririTest, AfterTheRegistrationTheSlotBoxHasTheKeyboard)
{
    setSlot(6, QStringLiteral("工事名"), QStringLiteral("品川"));
    setSlot(6, QStringLiteral("長い工事名"), QStringLiteral("品川工事"));
    DESKTOP_TYPE(VbKey::D0 + 3);
    Form* selection = nav.form(QStringLiteral("KOJSENTK"));
    ASSERT_NE(selection, nullptr);
    ASSERT_TRUE(waitActive(selection)) << keyboardName().toStdString();
    EXPECT_EQ(keyboardControl(selection), QStringLiteral("txtKojNo"));
    DESKTOP_TEXT("1");
    DESKTOP_TYPE(VbKey::Return);
    ASSERT_EQ(keyboardControl(selection), QStringLiteral("CommandF4"));
    DESKTOP_TYPE(VbKey::F5);
    Form* registration = nav.form(QStringLiteral("KOJTOURK"));
    ASSERT_NE(registration, nullptr);
    ASSERT_TRUE(waitActive(registration)) << keyboardName().toStdString();
    DESKTOP_TYPE(VbKey::F1);
    ASSERT_TRUE(waitUntil([this] { return !nav.isLoaded(QStringLiteral("KOJTOURK")); }))
        << keyboardName().toStdString();
    ASSERT_TRUE(waitActive(selection)) << keyboardName().toStdString();
    EXPECT_EQ(keyboardControl(selection), QStringLiteral("txtKojNo"));
    DESKTOP_TEXT("6");
    DESKTOP_TYPE(VbKey::Return);
    EXPECT_FALSE(nav.isLoaded(QStringLiteral("JR")));
    EXPECT_EQ(app.session.CurKojNo, 6);
    EXPECT_EQ(keyboardControl(selection), QStringLiteral("CommandF4"));
}

// The window a print to the built-in PDF printer leaves is one of zoriri's
// windows: above zoriri's screens, but the next program's window, once it
// comes in front, stands above it.
TEST_F(DesktopZoririTest, ThePdfWindowStaysBehindTheNextProgramsWindow)
{
    {
        shared::list::ListRepository repo(*DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB")));
        repo.insert(entryFixtureLine(1));
    }
    Printers::setInstalledForTests({QStringLiteral("Canon LBP")}, QStringLiteral("Canon LBP"));
    app.session.SyukeiPrinterName = QStringLiteral("PDF");
    DESKTOP_TYPE(VbKey::D0 + 2);
    Form* menu = nav.form(QStringLiteral("SUBMENU"));
    ASSERT_TRUE(waitActive(menu)) << keyboardName().toStdString();
    app.session.SyukeiPrinterName = QStringLiteral("PDF");
    DESKTOP_TYPE(VbKey::F2);
    ASSERT_TRUE(waitActive(nav.form(QStringLiteral("PRTKAKOU")))) << keyboardName().toStdString();
    msgs.answer(Mb::Yes, QStringLiteral("zevの全ページを印刷します。"));
    DESKTOP_TYPE(VbKey::F1);
    // The notice comes up once the print's command has finished.
    shared::PDFDONE* notice = nullptr;
    waitUntil([&notice] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* n = qobject_cast<shared::PDFDONE*>(w); n && n->isVisible())
                notice = n;
        return notice != nullptr;
    });
    ASSERT_NE(notice, nullptr) << "no PDF written: " << Printers::lastPdfDocument().toStdString();
    ASSERT_TRUE(waitActive(menu)) << keyboardName().toStdString();
    // The window manager stacks the notice once it has mapped it.
    const quint64 noticeWindow = notice->winId(), menuWindow = menu->winId();
    waitUntil([noticeWindow, menuWindow] { return OtherClientWindow::stackedAbove(noticeWindow, menuWindow); });
    EXPECT_TRUE(OtherClientWindow::stackedAbove(noticeWindow, menuWindow));
    OtherClientWindow next;
    ASSERT_TRUE(next.shown());
    // The window manager restacks as it activates the next window (shown()
    // waits till it has, and till the program has been told).
    waitUntil([&next, noticeWindow] { return OtherClientWindow::stackedAbove(next.window(), noticeWindow); });
    EXPECT_FALSE(next.isAbove(noticeWindow)) << "the PDF window stands above the next program's window";
    Printers::resetForTests();
}

} // namespace
} // namespace qmv::test
