// dorvan1's dialogs on the desktop, each a modal window over the one that
// opened it: the print settings (SETJS) from the menu and their colours
// (SETCOLOR), and the material table's save and list dialogs of the saved
// tallies with the CSV export (FrmBackUp) behind the save. Each key typed
// through the X server; after every step back the window below and its
// control have the keyboard again.

#include "DesktopTest.h"

#include <functional>
#include <utility>

#include "dorvan/DorvanFixture.h"
#include "dorvan/DorvanForms.h"
#include "dorvan/engine/SavedTallies.h"
#include "platform/core/SettingsStore.h"
#include "platform/db/Database.h"
#include "platform/ui/ColorBox.h"
#include "platform/core/SystemInfo.h"
#include "platform/process/ProcessRunner.h"
#include "shared/tally/SavedTallyTables.h"

namespace qmv::dorvan::test {
namespace {

using namespace qmv::test;

class DesktopDorvanDialogsTest : public DorvanDataTest {
protected:
    ScriptedMessages msgs;
    RecordingProcessRunner runner;
    Navigator nav;
    DorvanApp app;

    void SetUp() override
    {
        ASSERT_TRUE(systemKeysAvailable()) << "no X server that takes typed keys (run in the desktop pass)";
        DorvanDataTest::SetUp();
        SystemInfo::setFixedNow(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)));
        ASSERT_TRUE(shared::tally::prepareSavedTallyTables(*genba).failed.isEmpty());
        app.profile = DorvanProfile::dorvan1();
        app.session.SentakuDBMei = QStringLiteral("GENBA001.MDB");
        registerDorvanForms(nav, app, QString());
        // Grade names the fresh master lacks are said at the start.
        msgs.setOnUnexpected([](const QString&) {});
    }
    void TearDown() override
    {
        SystemInfo::setFixedNow(QDateTime());
        DorvanDataTest::TearDown();
    }
    Form* form(const char* name) const { return nav.form(QString::fromLatin1(name)); }
    void expectKeyboard(const char* name, const QString& control) { expectKeyboardIn(nav, name, control); }
    // Tab in `name` until `control` has the keyboard.
    void tabTo(const char* name, const char* control)
    {
        for (int i = 0; i < 40 && keyboardControl(form(name)) != QString::fromLatin1(control); ++i)
            DESKTOP_TYPE(VbKey::Tab);
        ASSERT_EQ(keyboardControl(form(name)), QString::fromLatin1(control)) << keyboardName().toStdString();
    }
    // Tab to a button of `name`, Space on it: the window `opens` has the keyboard.
    void press(const char* name, const char* button, const char* opens)
    {
        tabTo(name, button);
        if (HasFatalFailure())
            return;
        DESKTOP_TYPE(VbKey::Space);
        expectKeyboard(opens, QString());
    }
    // `open` brings up the dialog `name`; its end key and its close through
    // the window manager each end it and give the keyboard back to
    // `control` of the window `back`.
    void endEachWay(const std::function<void()>& open, const char* name, const char* back, const QString& control)
    {
        const struct {
            const char* what;
            int key, shift;
        } ends[] = {{"Esc", VbKey::Escape, 0}, {"Alt+F4", VbKey::F4, VbKey::AltMask}};
        for (const auto& end : ends) {
            SCOPED_TRACE(end.what);
            open();
            if (HasFatalFailure())
                return;
            DESKTOP_TYPE(end.key, end.shift);
            EXPECT_FALSE(form(name) && form(name)->isVisible());
            expectKeyboard(back, control);
        }
    }
    // The same for a dialog that `key` opens with the keyboard in `control`.
    void endEachWay(int key, const char* name, const QString& control, const char* back, const QString& backControl)
    {
        endEachWay(
            [=, this] {
                DESKTOP_TYPE(key);
                expectKeyboard(name, control);
            },
            name, back, backControl);
    }
    // The list tally (F1 on the menu) over one line, with the keyboard.
    void openTheListTally()
    {
        addTallyLine(1);
        nav.show(QStringLiteral("JSMENU"));
        expectKeyboard("JSMENU", QString());
        if (HasFatalFailure())
            return;
        DESKTOP_TYPE(VbKey::F1);
        expectKeyboard("JS", QString());
    }
    void closeTheChoices(const char* screen, const char* back, const std::pair<const char*, const char*> (&choices)[2]);
    // The material table over a tally held in memory, with the keyboard.
    QString openTheTable()
    {
        shared::tally::TallyResult r;
        r.Syu_TeiHonsu[1][5] = 12;
        app.lastTally = std::make_shared<const shared::tally::TallyResult>(r);
        nav.show(QStringLiteral("ZAIMEI"));
        EXPECT_TRUE(waitActive(form("ZAIMEI"))) << keyboardName().toStdString();
        return keyboardControl(form("ZAIMEI"));
    }
};

// The menu's print settings button opens SETJS; its colour button opens
// SETCOLOR in its place, whose Esc brings SETJS back with the keyboard on
// that button; SETJS's Esc gives the keyboard back to the menu's button.
TEST_F(DesktopDorvanDialogsTest, ThePrintSettingsAndTheirColoursGiveTheKeyboardBack)
{
    Settings::SaveSetting(QStringLiteral("Dador"), QStringLiteral("重量集計"), QStringLiteral("一行おきの色分け"),
                          QStringLiteral("1"));
    nav.show(QStringLiteral("JSMENU"));
    expectKeyboard("JSMENU", QString());
    if (HasFatalFailure())
        return;
    press("JSMENU", "Command1", "SETJS");
    if (HasFatalFailure())
        return;
    press("SETJS", "cmdSetColor", "SETCOLOR");
    if (HasFatalFailure())
        return;
    EXPECT_FALSE(form("SETJS")->isVisible());
    DESKTOP_TYPE(VbKey::Escape);
    EXPECT_FALSE(nav.isLoaded(QStringLiteral("SETCOLOR")));
    expectKeyboard("SETJS", QStringLiteral("cmdSetColor"));
    // Through the colours again, this time closed by the window manager.
    DESKTOP_TYPE(VbKey::Space);
    expectKeyboard("SETCOLOR", QString());
    DESKTOP_TYPE(VbKey::F4, VbKey::AltMask);
    EXPECT_FALSE(nav.isLoaded(QStringLiteral("SETCOLOR")));
    expectKeyboard("SETJS", QStringLiteral("cmdSetColor"));
    DESKTOP_TYPE(VbKey::Escape);
    EXPECT_FALSE(form("SETJS") && form("SETJS")->isVisible());
    expectKeyboard("JSMENU", QStringLiteral("Command1"));
}

// F5 on the table: the save dialog with the keyboard in its name box; its F2
// hides it for the CSV export, whose Esc and whose close through the window
// manager each give the keyboard back to the table; the save dialog's own
// end does too.
TEST_F(DesktopDorvanDialogsTest, TheSaveDialogAndItsCsvExportGiveTheKeyboardBackToTheTable)
{
    const QString table = openTheTable();
    if (HasFatalFailure())
        return;
    endEachWay(
        [this] {
            DESKTOP_TYPE(VbKey::F5);
            expectKeyboard("SaveFiles", QStringLiteral("SaveNameText"));
            DESKTOP_TYPE(VbKey::F2);
            expectKeyboard("FrmBackUp", QString());
            EXPECT_FALSE(form("SaveFiles")->isVisible());
        },
        "FrmBackUp", "ZAIMEI", table);
    endEachWay(VbKey::F5, "SaveFiles", QStringLiteral("SaveNameText"), "ZAIMEI", table);
}

// F6 on the table with a tally saved: the list dialog with the keyboard in
// its list; its Esc and its close through the window manager give the
// keyboard back to the table.
TEST_F(DesktopDorvanDialogsTest, TheListDialogGivesTheKeyboardBackToTheTable)
{
    ListTallySave w;
    w.name = QStringLiteral("北町");
    saveListTally(*genba, shared::tally::TallyResult{}, w, QDateTime(QDate(2026, 3, 1), QTime(1, 0)));
    const QString table = openTheTable();
    if (HasFatalFailure())
        return;
    endEachWay(VbKey::F6, "LoadFiles", QStringLiteral("List1"), "ZAIMEI", table);
}

// The list tally (F1 on the menu): its steel-class and material choices
// (材質変更, 材料変更, clicked) come up over it with the keyboard, and their
// OK tallies again with the keyboard back in the tally's grid; its print
// panel's settings (F7) give it back to the panel's date box; the
// collection (F6) goes to the project pick, whose end opens the tally again
// with the keyboard.
TEST_F(DesktopDorvanDialogsTest, TheListTallysChoicesPrintOptionsAndPickGiveTheKeyboardBack)
{
    openTheListTally();
    if (HasFatalFailure())
        return;
    // Each choice opens by its button (no key presses it).
    for (const auto& [button, dialog] : {std::pair{"Command3", "setZai"}, std::pair{"Command2", "setZairyou"}}) {
        SCOPED_TRACE(dialog);
        DESKTOP_CLICK(form("JS")->control<QWidget>(QString::fromLatin1(button)));
        expectKeyboard(dialog, QString());
        if (HasFatalFailure())
            return;
        tabTo(dialog, "Command1");
        DESKTOP_TYPE(VbKey::Space);
        EXPECT_FALSE(nav.isLoaded(QString::fromLatin1(dialog)));
        // The tally ran again under the chosen classes, its buttons hidden
        // meanwhile: the keyboard is in its grid.
        expectKeyboard("JS", QString());
        EXPECT_TRUE(keyboardIn(form("JS")->control<QWidget>(QStringLiteral("dbgJS")))) << keyboardName().toStdString();
    }
    DESKTOP_TYPE(VbKey::F1);
    expectKeyboard("JS", QStringLiteral("txtYear"));
    endEachWay(VbKey::F7, "SETJS", QString(), "JS", QStringLiteral("txtYear"));
    // The panel's end: the keyboard is back in the grid.
    DESKTOP_TYPE(VbKey::Escape);
    expectKeyboard("JS", QString());
    EXPECT_TRUE(keyboardIn(form("JS")->control<QWidget>(QStringLiteral("dbgJS")))) << keyboardName().toStdString();
    DESKTOP_TYPE(VbKey::F6);
    EXPECT_FALSE(nav.isLoaded(QStringLiteral("JS")));
    expectKeyboard("BACKUP2", QStringLiteral("txtKojNo"));
    // The pick's end opens the tally again, the keyboard on its first button.
    DESKTOP_TYPE(VbKey::Escape);
    EXPECT_FALSE(nav.isLoaded(QStringLiteral("BACKUP2")));
    expectKeyboard("JS", QStringLiteral("Command3"));
}

// The material table's print panel (F4) and its print options (F5): the
// options' end gives the keyboard back to the panel's box that had it.
TEST_F(DesktopDorvanDialogsTest, TheMaterialTablesPrintOptionsGiveTheKeyboardBackToThePanel)
{
    openTheTable();
    if (HasFatalFailure())
        return;
    DESKTOP_TYPE(VbKey::F4);
    expectKeyboard("ZAIMEI", QStringLiteral("txtYear"));
    if (HasFatalFailure())
        return;
    expectEachEndGivesTheKeyboardBack(nav, [this] {
        DESKTOP_TYPE(VbKey::F5);
        expectKeyboard("SETJS", QString());
    }, "SETJS", "ZAIMEI", QStringLiteral("txtYear"));
}

// A tally saved from the table (F5, a name typed, F1, its question answered
// はい through the X server) and loaded again (F6, Enter on the name, はい):
// each dialog goes with its step and the table has the keyboard again.
TEST_F(DesktopDorvanDialogsTest, ASaveAndALoadThroughTheDialogsGiveTheKeyboardBackToTheTable)
{
    const QString table = openTheTable();
    if (HasFatalFailure())
        return;
    DESKTOP_TYPE(VbKey::F5);
    expectKeyboard("SaveFiles", QStringLiteral("SaveNameText"));
    if (HasFatalFailure())
        return;
    DESKTOP_TEXT("kita");
    BoxAnswered saved;
    answerBoxWithKeys(msgs, {VbKey::Return}, &saved, QStringLiteral("[ kita ] を保存しますか？"));
    DESKTOP_TYPE(VbKey::F1);
    EXPECT_TRUE(saved.cameUp);
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_TRUE(waitUntil([this] { return !form("SaveFiles") || !form("SaveFiles")->isVisible(); }))
        << keyboardName().toStdString();
    expectKeyboard("ZAIMEI", table);
    const QList<SavedTallyHeader> stored = listSavedTallies(*genba, app.SyukeiKubun);
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.front().name, QStringLiteral("kita"));

    DESKTOP_TYPE(VbKey::F6);
    expectKeyboard("LoadFiles", QStringLiteral("List1"));
    if (HasFatalFailure())
        return;
    BoxAnswered loaded;
    answerBoxWithKeys(msgs, {VbKey::Return}, &loaded, QStringLiteral("[ kita ]  を読み込みます"));
    DESKTOP_TYPE(VbKey::Return);
    EXPECT_TRUE(loaded.cameUp);
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_TRUE(waitUntil([this] { return !form("LoadFiles") || !form("LoadFiles")->isVisible(); }))
        << keyboardName().toStdString();
    expectKeyboard("ZAIMEI", table);
    EXPECT_EQ(app.SavedTallyLoaded, 1);
}

// The window manager's close of the choices the tally screens open: the
// steel-class choice refuses it (it ends only by its OK with a class
// ticked) and keeps the keyboard, whose OK then gives it back to the tally;
// the material choice closes with the materials as they were and the tally
// has the keyboard again, in its control `back` (a list, or a part of it).
// The tally runs again after either, its choice buttons disabled meanwhile:
// the list tally hands the keyboard to its list, the floor tally to its
// first choice button.
void DesktopDorvanDialogsTest::closeTheChoices(const char* screen, const char* back,
                                               const std::pair<const char*, const char*> (&choices)[2])
{
    const auto backInTheTally = [this, screen, back] {
        expectKeyboard(screen, QString());
        waitUntil([this, screen, back] { return keyboardIn(form(screen)->control<QWidget>(QString::fromLatin1(back))); });
        EXPECT_TRUE(keyboardIn(form(screen)->control<QWidget>(QString::fromLatin1(back))))
            << keyboardName().toStdString();
    };
    const int16_t materials = app.ZairyouSel;
    for (const auto& [button, dialog] : choices) {
        SCOPED_TRACE(dialog);
        DESKTOP_CLICK(form(screen)->control<QWidget>(QString::fromLatin1(button)));
        expectKeyboard(dialog, QString());
        if (HasFatalFailure())
            return;
        const QString had = keyboardControl(form(dialog));
        DESKTOP_TYPE(VbKey::F4, VbKey::AltMask);
        if (qstrcmp(dialog, "setZairyou") == 0) {
            EXPECT_TRUE(waitUntil([this, dialog] { return !nav.isLoaded(QString::fromLatin1(dialog)); }))
                << dialog << " is still up; the keyboard: " << keyboardName().toStdString();
            EXPECT_EQ(app.ZairyouSel, materials);
        } else {
            ASSERT_TRUE(nav.isLoaded(QString::fromLatin1(dialog)));
            expectKeyboard(dialog, had);
            tabTo(dialog, "Command1");
            DESKTOP_TYPE(VbKey::Space);
            EXPECT_TRUE(waitUntil([this, dialog] { return !nav.isLoaded(QString::fromLatin1(dialog)); }))
                << dialog << " is still up; the keyboard: " << keyboardName().toStdString();
        }
        backInTheTally();
    }
}

// The list tally's choices closed by the window manager, then its project
// pick (F6), whose close opens the tally again as its Esc does.
TEST_F(DesktopDorvanDialogsTest, TheListTallysChoicesAndPickCloseThroughTheWindowManager)
{
    openTheListTally();
    if (HasFatalFailure())
        return;
    closeTheChoices("JS", "dbgJS", {{"Command3", "setZai"}, {"Command2", "setZairyou"}});
    if (HasFatalFailure())
        return;
    DESKTOP_TYPE(VbKey::F6);
    expectKeyboard("BACKUP2", QStringLiteral("txtKojNo"));
    DESKTOP_TYPE(VbKey::F4, VbKey::AltMask);
    EXPECT_TRUE(waitUntil([this] { return !nav.isLoaded(QStringLiteral("BACKUP2")); }))
        << "BACKUP2 is still up; the keyboard: " << keyboardName().toStdString();
    expectKeyboard("JS", QStringLiteral("Command3"));
}

// The floor tally (F8 on the menu, every floor, F1): its choices as the list
// tally's; its save dialog (F6) ended by Esc and by the window manager's
// close, then a save through it, and the load dialog (F7) ended both ways,
// each giving the keyboard back to the tally.
TEST_F(DesktopDorvanDialogsTest, TheFloorTallysDialogsGiveTheKeyboardBack)
{
    addTallyLine(1, {{QStringLiteral("階"), 1}});
    addTallyLine(2, {{QStringLiteral("階"), 2}});
    nav.show(QStringLiteral("JSMENU"));
    expectKeyboard("JSMENU", QString());
    if (HasFatalFailure())
        return;
    DESKTOP_TYPE(VbKey::F8);
    expectKeyboard("KAIJS", QStringLiteral("txtStartKai"));
    if (HasFatalFailure())
        return;
    DESKTOP_TYPE(VbKey::F2);
    DESKTOP_TYPE(VbKey::F1);
    QWidget* steel = form("KAIJS")->control<QWidget>(QStringLiteral("ZaishituR"));
    ASSERT_TRUE(waitUntil([steel] { return steel->isVisible(); })) << "the tally did not run";
    closeTheChoices("KAIJS", "ZaishituR", {{"ZaishituR", "setZaiKaiBui"}, {"ZairyouR", "setZairyou"}});
    if (HasFatalFailure())
        return;
    const QString tally = keyboardControl(form("KAIJS"));
    const auto openSave = [this] {
        DESKTOP_TYPE(VbKey::F6);
        expectKeyboard("SaveFiles", QStringLiteral("SaveNameText"));
    };
    expectEachEndGivesTheKeyboardBack(nav, openSave, "SaveFiles", "KAIJS", tally);
    openSave();
    if (HasFatalFailure())
        return;
    DESKTOP_TEXT("kai");
    msgs.answer(Mb::Yes, QStringLiteral("[ kai ] を保存しますか？"));
    DESKTOP_TYPE(VbKey::F1);
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_TRUE(waitUntil([this] { return !form("SaveFiles") || !form("SaveFiles")->isVisible(); }))
        << keyboardName().toStdString();
    expectKeyboard("KAIJS", tally);
    expectEachEndGivesTheKeyboardBack(
        nav,
        [this] {
            DESKTOP_TYPE(VbKey::F7);
            expectKeyboard("LoadFiles", QStringLiteral("List1"));
        },
        "LoadFiles", "KAIJS", tally);
}

// The print settings' colours: a click on a colour box opens the colour
// dialog as a window of its own with the keyboard; its Enter takes the
// colour shown, its Esc and the window manager's close keep the box's, and
// each gives the keyboard back to the colours window.
TEST_F(DesktopDorvanDialogsTest, TheColourDialogGivesTheKeyboardBackToTheColours)
{
    nav.show(QStringLiteral("SETJS"));
    expectKeyboard("SETJS", QString());
    if (HasFatalFailure())
        return;
    tabTo("SETJS", "cmdSetColor");
    DESKTOP_TYPE(VbKey::Space);
    expectKeyboard("SETCOLOR", QString());
    if (HasFatalFailure())
        return;
    const QString colours = keyboardControl(form("SETCOLOR"));
    auto* box = form("SETCOLOR")->control<ColorBox>(QStringLiteral("picRowColor"));
    ASSERT_NE(box, nullptr);
    const struct {
        const char* what;
        int key, shift;
    } ends[] = {{"Enter", VbKey::Return, 0}, {"Esc", VbKey::Escape, 0}, {"Alt+F4", VbKey::F4, VbKey::AltMask}};
    for (const auto& end : ends) {
        SCOPED_TRACE(end.what);
        bool cameUp = false;
        msgs.answerColorOnScreen([&cameUp, end](QWidget* dialog) {
            cameUp = waitActive(dialog);
            if (!typeKey(end.key, end.shift))
                ADD_FAILURE() << "the key reached no window of the program; the keyboard: "
                              << keyboardName().toStdString();
        });
        DESKTOP_CLICK(box);
        EXPECT_TRUE(cameUp);
        EXPECT_EQ(msgs.pending(), 0) << "no colour dialog came";
        EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
        expectKeyboard("SETCOLOR", colours);
    }
}

// dorvan2 on its registered-name list, two names registered.
class DesktopRegisteredNamesTest : public DesktopDorvanDialogsTest {
protected:
    void SetUp() override
    {
        DesktopDorvanDialogsTest::SetUp();
        if (HasFatalFailure())
            return;
        auto hiroi = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\HIROI001.mdb"));
        for (int n : {1, 2})
            hiroi->exec(QStringLiteral("INSERT INTO 登録名 (登録AN, 登録名, 表示番号) VALUES (?, ?, 1)"),
                        {n, QStringLiteral("名%1").arg(n)});
        addTallyLine(1);
        app.profile = DorvanProfile::dorvan2();
        registerDorvanForms(nav, app, QString());
        nav.show(QStringLiteral("touroku"));
        expectKeyboardIn(nav, "touroku");
    }
};

// The registered-name list's CSV export (F2): its end key and the window
// manager's close give the keyboard back to the list's control that had it.
TEST_F(DesktopRegisteredNamesTest, TheCsvExportGivesTheKeyboardBackToTheList)
{
    if (HasFatalFailure())
        return;
    expectEachEndGivesTheKeyboardBack(
        nav,
        [this] {
            DESKTOP_TYPE(VbKey::F2);
            expectKeyboardIn(nav, "FrmBackUp");
        },
        "FrmBackUp", "touroku", QString());
}

} // namespace
} // namespace qmv::dorvan::test
