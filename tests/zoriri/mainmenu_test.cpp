// The main menu's keys, its sibling programs and its end.

#include "ZoririTestSupport.h"

#include "platform/core/DataRoot.h"
#include "platform/core/IniFile.h"
#include "platform/db/Database.h"
#include "shared/schema/Schema.h"
#include "zoriri/forms/MAINMENU.h"

#include <QTimer>

namespace qmv::zoriri::test {
namespace {

// Presses the main menu's keys and checks which screen, program or message follows, and what is
// left in the session and the ini files. SetUp prepares the data without starting the program, so
// a test can still change slots or ini values before it calls start(). Sibling programs are
// replaced by handlers given to runner.onRun, which check the state at the moment of the start and
// write the answer the menu reads afterwards. When the menu is activated again it reopens the
// project database, enables its buttons and restarts the clock.
const QString kMain = QStringLiteral("MAINMENU");
const QString kVandrisel = QStringLiteral("\\QMV\\Vandrisel.exe");

class MainMenuTest : public ZoririTest {
protected:
    void SetUp() override
    {
        makeDataFolder();
        // The blanks round the name matter: the session must hold it trimmed, as the entry test
        // compares CurKojNa with the bare name.
        setSlot(1, QStringLiteral("工事名"), QStringLiteral(" 北棟 "));
        registerSlot(12, QStringLiteral("十二番"));
    }
    bool clockRunning() const { return nav.form(kMain)->findChild<QTimer*>(QStringLiteral("Timer1"))->isActive(); }
    // Takes the button names from the form's own list, so a button added there is checked here as
    // well.
    void expectGuarded(bool on)
    {
        for (const QString& b : MAINMENU::guardedButtons())
            EXPECT_EQ(enabled(kMain, b), on) << b.toStdString();
    }
};

TEST_F(MainMenuTest, DigitKeysOpenTheEntryInItsTwoModes)
{
    // Top-row and keypad digits must act alike: 1 opens the entry in mode 6, 4 opens it in mode 7.
    struct Case {
        int key;
        int16_t mode;
    } cases[] = {{VbKey::D0 + 1, 6}, {VbKey::Numpad0 + 1, 6}, {VbKey::D0 + 4, 7}, {VbKey::Numpad0 + 4, 7}};
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Set to k in every round so that the j read afterwards must come from this key press and
        // not from the round before.
        Ini::WritePrivateProfileString(QStringLiteral("データ"), QStringLiteral("重量集計"), QStringLiteral("k"),
                                       QString::fromLatin1(schema::kZivarirIni));
        key(c.key);
        EXPECT_EQ(current(), QStringLiteral("JR"));
        EXPECT_FALSE(nav.form(kMain)->isVisible());
        EXPECT_EQ(app.session.JR_InputMode, c.mode);
        EXPECT_EQ(zivarir(QStringLiteral("重量集計")), QStringLiteral("j"));
        EXPECT_EQ(app.session.CurKojNa, QStringLiteral("北棟"));
        EXPECT_EQ(app.session.SentakuDBMei, QStringLiteral("GENBA001.MDB"));
        EXPECT_FALSE(clockRunning());
        // The disabled state is checked for mode 6 alone; after the return the buttons must be
        // enabled in both modes.
        if (c.mode == 6)
            expectGuarded(false);
        // The entry's end returns to the menu "j" names; the activation
        // enables the buttons and restarts the clock.
        escape();
        EXPECT_EQ(current(), kMain);
        expectGuarded(true);
        EXPECT_TRUE(clockRunning());
    }
}

TEST_F(MainMenuTest, EntryOnAnUnnamedSlotGoesToProjectSelectionAndWritesNothing)
{
    // A null name leaves the slot without a project name, and key 1 then leads to the selection
    // screen instead of the entry.
    setSlot(1, QStringLiteral("工事名"), QVariant());
    start();
    key(VbKey::D0 + 1);
    EXPECT_EQ(current(), QStringLiteral("KOJSENTK"));
    EXPECT_EQ(zivarir(QStringLiteral("重量集計")), QString());
}

TEST_F(MainMenuTest, EntryWithoutARegisterRowOpensAnyway)
{
    Ini::WritePrivateProfileString(QStringLiteral("データ"), QStringLiteral("選択ＤＢ名"), QString(),
                                   QString::fromLatin1(schema::kZavuvIni));
    start();
    // The rest of the test depends on project number 0, which padded to three digits gives
    // GENBA000.mdb.
    ASSERT_EQ(app.session.CurKojNo, 0);
    key(VbKey::D0 + 1);
    EXPECT_EQ(current(), QStringLiteral("JR"));
    EXPECT_EQ(app.session.JR_InputMode, 6);
    EXPECT_EQ(app.session.SentakuDBMei, QStringLiteral("GENBA000.mdb"));
}

TEST_F(MainMenuTest, SecondMenuKeyMakesTheTakeOffDatabaseAndWritesTheCaller)
{
    Ini::WritePrivateProfileString(QStringLiteral("データ"), QStringLiteral("選択ＤＢ名"), QStringLiteral("GENBA012.MDB"),
                                   QString::fromLatin1(schema::kZavuvIni));
    start();
    // Removed after start(), so the file found below must have been made by the key press. Project
    // 12 gives the name Hiroi012.mdb.
    qmv::test::removeDataFile(QStringLiteral("\\QMV\\DATA\\Hiroi012.mdb"));
    key(VbKey::D0 + 2);
    EXPECT_EQ(current(), QStringLiteral("SUBMENU"));
    EXPECT_FALSE(nav.form(kMain)->isVisible());
    EXPECT_EQ(zivarir(QStringLiteral("重量集計")), QStringLiteral("j"));
    EXPECT_TRUE(DataRoot::isFile(QStringLiteral("\\QMV\\DATA\\Hiroi012.mdb")));
    EXPECT_EQ(app.session.HiroiDBMei, QStringLiteral("Hiroi012.mdb"));
    // The second key leaves the five buttons enabled.
    expectGuarded(true);
    EXPECT_FALSE(clockRunning());
}

TEST_F(MainMenuTest, ProjectSelectionAndOptionMenuKeys)
{
    start();
    key(VbKey::D0 + 3);
    EXPECT_EQ(current(), QStringLiteral("KOJSENTK"));
    expectGuarded(false);
    // The menu is brought back by hand here, without going through the selection screen's own end.
    nav.hide(QStringLiteral("KOJSENTK"));
    nav.show(kMain);
    key(VbKey::Numpad0);
    EXPECT_EQ(current(), QStringLiteral("OPTMENU"));
    EXPECT_EQ(zivarir(QStringLiteral("重量集計")), QStringLiteral("j"));
    escape();
    EXPECT_EQ(current(), kMain);
}

TEST_F(MainMenuTest, OtherKeysDoNothing)
{
    start();
    // None of these keys is bound on the menu, digits 7 and 9 included. A program start or a
    // message would show in the lists checked below.
    for (int k : {int(VbKey::F2), int(VbKey::Return), int(VbKey::A), int(VbKey::Space), int(VbKey::F12),
                  VbKey::D0 + 7, VbKey::Numpad0 + 9})
        key(k);
    EXPECT_EQ(current(), kMain);
    EXPECT_TRUE(runner.starts().isEmpty());
    EXPECT_TRUE(msgs.shown().isEmpty());
    // Tab is passed on to move the focus.
    EXPECT_FALSE(nav.form(kMain)->Form_KeyDown(VbKey::Tab, 0));
}

TEST_F(MainMenuTest, CustomerSelectionHandsOverToTheEntry)
{
    struct Case {
        QString prgNo;
        QString expected;
        int16_t mode;
    } cases[] = {{QStringLiteral("11"), QStringLiteral("JR"), 7},
                 {QStringLiteral("10"), QStringLiteral("JR"), 6},
                 {QStringLiteral("3"), kMain, 0},
                 {QString(), kMain, 0}};
    // Captured by reference, so the handler is registered once and writes whatever value the
    // current case has set.
    QString written;
    start();
    runner.onRun(kVandrisel, [&](const ProcessStart& s) {
        // A cancelled earlier selection must not be seen now.
        EXPECT_EQ(zivarir(QStringLiteral("PrgNo")), QString());
        EXPECT_FALSE(nav.form(kMain)->isVisible());
        EXPECT_EQ(s.workingDirectory, nativeDir(QStringLiteral("\\QMV")));
        Ini::WritePrivateProfileString(QStringLiteral("データ"), QStringLiteral("PrgNo"), written,
                                       QString::fromLatin1(schema::kZivarirIni));
        Ini::WritePrivateProfileString(QStringLiteral("データ"), QStringLiteral("選択ＤＢ名"),
                                       QStringLiteral("GENBA012.MDB"), QString::fromLatin1(schema::kZavuvIni));
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prgNo.toStdString());
        written = c.prgNo;
        // A leftover 10 would open the entry in mode 6 after a cancelled selection, so the menu
        // has to empty the value before the start. The handler checks that it did.
        Ini::WritePrivateProfileString(QStringLiteral("データ"), QStringLiteral("PrgNo"), QStringLiteral("10"),
                                       QString::fromLatin1(schema::kZivarirIni));
        // Without this reset the 6 of the second case would still stand in the third, which
        // expects 0 because the menu stays open.
        app.session.JR_InputMode = 0;
        runner.clear();
        // The button is hidden (the program was missing at load) but the key acts.
        ASSERT_FALSE(visible(kMain, QStringLiteral("cmdToriKojsntk")));
        key(VbKey::D0 + 5);
        const auto starts = startsOf(kVandrisel);
        ASSERT_EQ(starts.size(), 1);
        EXPECT_EQ(starts[0].mode, WaitMode::Wait);
        EXPECT_EQ(starts[0].windowStyle, 1);
        EXPECT_TRUE(starts[0].parsed.args.isEmpty());
        EXPECT_EQ(current(), c.expected);
        // The handler changed the selected database to GENBA012.MDB, so the menu must read it
        // again after the program ends: number 12, its registered name and the label 012.
        EXPECT_EQ(app.session.CurKojNo, 12);
        EXPECT_EQ(app.session.CurKojNa, QStringLiteral("十二番"));
        EXPECT_EQ(app.session.JR_InputMode, c.mode);
        EXPECT_EQ(text(kMain, QStringLiteral("lblKojNo")), QStringLiteral("012"));
        // Escape leaves the entry, but on the menu itself it ends the program, so it is sent only
        // when another screen is open.
        if (current() != kMain)
            escape();
        ASSERT_EQ(current(), kMain);
    }
}

TEST_F(MainMenuTest, MissingCustomerSelectionSaysSoAndStays)
{
    start();
    // The answer is queued before the key because the box opens, and needs its reply, while the
    // key is still being handled.
    msgs.answer(Mb::OK, QStringLiteral("Vandrisel"));
    key(VbKey::D0 + 5);
    EXPECT_EQ(msgs.shown().size(), 1);
    EXPECT_EQ(current(), kMain);
}

TEST_F(MainMenuTest, EndWritesTheSelectionBackAndClosesTheDatabases)
{
    Ini::WritePrivateProfileString(QStringLiteral("データ"), QStringLiteral("選択ＤＢ名"), QStringLiteral("GENBA012.MDB"),
                                   QString::fromLatin1(schema::kZavuvIni));
    start();
    escape();
    EXPECT_TRUE(ended);
    EXPECT_TRUE(app.ending);
    // The name was read with an upper-case extension and comes back with a lower-case one, so the
    // comparison must not expect the text unchanged.
    EXPECT_EQ(zavuv(QStringLiteral("データ"), QStringLiteral("選択ＤＢ名")), QStringLiteral("GENBA012.mdb"));
    EXPECT_FALSE(app.session.dbGenba);
    EXPECT_FALSE(app.session.dbTorvel);
    EXPECT_FALSE(app.session.dbKyaku);
}

TEST_F(MainMenuTest, ClearAllRunsTheToolAndReadsTheProjectAgain)
{
    const QString ombrel = QStringLiteral("\\qmv\\Ombrel.exe");
    start();
    // These checks run while the tool is being started: by then the switch must be written, the
    // project database closed and the menu hidden.
    runner.onRun(ombrel, [&](const ProcessStart& s) {
        EXPECT_EQ(zivarir(QStringLiteral("ひろい・加工スイッチ")), QStringLiteral("zoriri"));
        EXPECT_FALSE(app.session.dbGenba);
        EXPECT_FALSE(nav.form(kMain)->isVisible());
        EXPECT_EQ(s.workingDirectory, nativeDir(QStringLiteral("\\qmv")));
        // The slot is cleared while the menu is hidden; the empty name and customer code 0
        // expected below show that the menu read it again.
        setSlot(1, QStringLiteral("工事名"), QVariant());
        setSlot(1, QStringLiteral("取引先コード"), QVariant());
    });
    click(kMain, QStringLiteral("btnGowasan"));
    const auto starts = startsOf(ombrel);
    ASSERT_EQ(starts.size(), 1);
    EXPECT_EQ(starts[0].mode, WaitMode::Poll);
    EXPECT_EQ(starts[0].windowStyle, 3);
    EXPECT_EQ(current(), kMain);
    EXPECT_TRUE(app.session.dbGenba);  // reopened by the activation
    EXPECT_EQ(app.session.CurKojNa, QString());
    EXPECT_EQ(app.session.CurTorihikiCd, 0);
    // The cleared slot is no project any more.
    EXPECT_EQ(text(kMain, QStringLiteral("lblKojNo")), QStringLiteral("000"));
    EXPECT_EQ(text(kMain, QStringLiteral("lblKojNa")), QStringLiteral("工事未選択"));
}

TEST_F(MainMenuTest, ClockShowsWesternDateAndTwelveHourTime)
{
    // The pin must be in place before start() and stay in scope until both labels have been read.
    SystemInfoPin pin(QDateTime(QDate(2024, 1, 5), QTime(15, 7, 9)));
    start();
    EXPECT_EQ(text(kMain, QStringLiteral("lblDate")), QStringLiteral("2024年1月5日(金)"));
    // Hour 15 becomes 3 and is padded with a blank to two places, hence two blanks after PM;
    // minutes and seconds are padded with zeros.
    EXPECT_EQ(text(kMain, QStringLiteral("lblTime")), QStringLiteral("PM  3:07:09"));
}

// A failure in a menu command, here in the load of the screen it opens, is
// said in a box; the menu stays and its keys still work.
TEST_F(MainMenuTest, AFailingCommandIsSaidAndTheMenuGoesOn)
{
    // The factory throws when key 1 has the entry loaded, so the error arises inside the menu's
    // key handling.
    nav.registerForm(QStringLiteral("JR"), [](Navigator&) -> Form* {
        throw DbError("database is locked");
    });
    start();
    msgs.answer(Mb::OK, QStringLiteral("データベースを読み書きできませんでした。\ndatabase is locked"));
    key(VbKey::D0 + 1);
    // Nothing pending means the box did appear and used up the queued answer.
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_FALSE(ended);
    EXPECT_EQ(current(), kMain);
    escape();
    EXPECT_TRUE(ended);
}

} // namespace
} // namespace qmv::zoriri::test
