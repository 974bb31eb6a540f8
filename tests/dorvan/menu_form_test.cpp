/*
 * Runs the menu form from its start to its end and reads the result from the program state, the
 * recorded process starts, the settings and the data files. Messages are scripted and started
 * programs are recorded, so no dialog waits for a user. Most tests go through start(), which sets
 * the profile, registers the forms with the command line's arguments and shows the first form;
 * keys are then sent to the menu by name.
 */
#include "dorvan/DorvanFixture.h"
#include "dorvan/DorvanForms.h"
#include "platform/core/DataRoot.h"
#include "platform/core/MessageService.h"
#include "platform/core/SettingsStore.h"
#include "platform/core/SystemInfo.h"
#include "platform/process/ProcessRunner.h"
#include "shared/tally/CumulativeStore.h"
#include "support/FormSteps.h"
#include "support/WindowActivation.h"

#include <QFile>

#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace qmv::dorvan::test {
namespace {

class MenuFormTest : public DorvanDataTest {
protected:
    // The project database is released so that the program opens it itself and a test can delete
    // the file. Only dorvan2.exe is set up as installed, which is why the buttons of other
    // programs stay hidden.
    void SetUp() override
    {
        DorvanDataTest::SetUp();
        genba.reset();
        SystemInfo::setFixedNow(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)));
        runner.setInstalled(QStringLiteral("\\qmv\\dorvan2.exe"));
    }
    void TearDown() override
    {
        // The fixed time is static and would otherwise reach the tests that run after this one.
        SystemInfo::setFixedNow(QDateTime());
        DorvanDataTest::TearDown();
    }

    // The handler that accepts unexpected messages stays in place afterwards, so a test using
    // start() does not fail on a stray box.
    void start(const QString& arguments, DorvanProfile profile = DorvanProfile::dorvan1())
    {
        app.profile = profile;
        registerDorvanForms(nav, app, arguments);
        // Grade names the fresh master lacks are said once each.
        msgs.setOnUnexpected([](const QString&) {});
        nav.show(profile.startForm);
        qmv::test::waitActiveOnDesktop(nav.current());
    }
    // A missing form or control counts as hidden too, so the names in a list of hidden buttons
    // have to match the form's own.
    bool visible(const QString& control) const
    {
        Form* f = nav.form(QStringLiteral("JSMENU"));
        auto* w = f ? f->findChild<QWidget*>(control) : nullptr;
        return w && w->isVisibleTo(f);
    }
    // Compares the path without regard to case and returns copies, which stay valid after
    // runner.clear().
    QList<ProcessStart> startsOf(const QString& program) const
    {
        QList<ProcessStart> out;
        for (const ProcessStart& s : runner.starts())
            if (s.parsed.program.compare(program, Qt::CaseInsensitive) == 0)
                out << s;
        return out;
    }
    void key(int vbKey) { ASSERT_TRUE(qmv::test::keyToForm(nav, QStringLiteral("JSMENU"), vbKey)) << "no JSMENU"; }

    // Members are destroyed from the last to the first, so nav goes before app, which the
    // registered forms were given.
    ScriptedMessages msgs;
    RecordingProcessRunner runner;
    DorvanApp app;
    Navigator nav;
};

TEST_F(MenuFormTest, FullMenuWithoutArgumentsAndTheRunsStamp)
{
    start(QString());
    EXPECT_EQ(app.SyukeiMode, -1);
    for (const char* shown : {"cmdShuukei", "cmdKaiShuukei", "cmdBuiShuukei", "cmdTouroS", "cmdMeiEfu", "FramCSV",
                              "Command1", "cmdExit"})
        EXPECT_TRUE(visible(QString::fromLatin1(shown))) << shown;
    // These are the buttons whose programs are not installed here, together with cmdKaiBuiK, which
    // hangs on the shipping setting.
    for (const char* hidden : {"cmdVeredeS", "cmdJustalS", "cmdDuvaruS", "cmdKaiBuiK"})
        EXPECT_FALSE(visible(QString::fromLatin1(hidden))) << hidden;
    Form* menu = nav.form(QStringLiteral("JSMENU"));
    // The two labels are the fixed clock's date and time without separators: 2026-03-04 05:06:07
    // gives 20260304 and 050607.
    EXPECT_EQ(menu->control<QLabel>(QStringLiteral("LabelCD"))->text(), QStringLiteral("20260304"));
    EXPECT_EQ(menu->control<QLabel>(QStringLiteral("LabelCT"))->text(), QStringLiteral("050607"));
    EXPECT_EQ(app.ZaishituType, 2);
    EXPECT_EQ(app.ZairyouSel, 15);
}

TEST_F(MenuFormTest, RegisteredNamesStartDorvan2ByMode)
{
    struct Case {
        QString args;
        QString commandLine;
    };
    // The argument is not simply passed on: none stays none, 1 becomes 0, and 4 remains 4.
    for (const Case& c : {Case{QString(), QStringLiteral("\\qmv\\dorvan2.exe")},
                          Case{QStringLiteral("1"), QStringLiteral("\\qmv\\dorvan2.exe 0")},
                          Case{QStringLiteral("4"), QStringLiteral("\\qmv\\dorvan2.exe 4")}}) {
        // Every pass gets its own program state and navigator, because the arguments are taken in
        // when the forms are registered.
        DorvanApp fresh;
        Navigator n;
        fresh.profile = DorvanProfile::dorvan1();
        registerDorvanForms(n, fresh, c.args);
        msgs.setOnUnexpected([](const QString&) {});
        n.show(QStringLiteral("JSMENU"));
        // Cleared after the menu has come up, so that what is counted below was started by F12.
        runner.clear();
        n.form(QStringLiteral("JSMENU"))->sendKey(VbKey::F12);
        const auto starts = startsOf(QStringLiteral("\\qmv\\dorvan2.exe"));
        ASSERT_EQ(starts.size(), 1) << c.args.toStdString();
        EXPECT_EQ(starts[0].commandLine, c.commandLine);
        EXPECT_EQ(starts[0].mode, WaitMode::Poll);
        EXPECT_EQ(starts[0].windowStyle, 3);
        EXPECT_EQ(Ini::GetPrivateProfileString(QStringLiteral("データ"), QStringLiteral("材料明細"), QString(),
                                               QStringLiteral("\\QMV\\DATA\\ZIVARIR.INI")),
                  QStringLiteral("1"));
        // The menu is back after the wait.
        EXPECT_TRUE(n.form(QStringLiteral("JSMENU"))->isVisible());
        // Ends this pass's program before its navigator and state go out of scope.
        fresh.endProgram();
    }
}

TEST_F(MenuFormTest, ModesTwoAndThreeHandOverToDorvan2AndEnd)
{
    // No key is needed: the hand-over happens while the menu is being shown, and the mode is
    // passed on unchanged.
    start(QStringLiteral("2"));
    const auto starts = startsOf(QStringLiteral("\\qmv\\dorvan2.exe"));
    ASSERT_EQ(starts.size(), 1);
    EXPECT_EQ(starts[0].commandLine, QStringLiteral("\\qmv\\dorvan2.exe 2"));
    EXPECT_TRUE(app.ending);
    EXPECT_TRUE(nav.ended());
}

TEST_F(MenuFormTest, HiddenButtonsKeysStillOpenTheirScreens)
{
    // The floor tally opens on a list with a row to tally.
    genba = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"));
    // addRow() works through genba, which SetUp released, so it is opened for this one row and
    // released again before the program starts.
    addRow({{QStringLiteral("行No"), 1}, {QStringLiteral("太さ"), 10}, {QStringLiteral("階"), 1}});
    genba.reset();
    start(QStringLiteral("1"));
    EXPECT_FALSE(visible(QStringLiteral("cmdKaiShuukei")));
    // Mode 1 hides the button but leaves its key working. F8 sets the tally kind to 4 and opens
    // the floor screen.
    key(VbKey::F8);
    EXPECT_EQ(app.SyukeiKubun, 4);
    ASSERT_NE(nav.current(), nullptr);
    EXPECT_EQ(nav.current()->formName(), QStringLiteral("KAIJS"));
    // Its end shows the menu again, which activates.
    nav.current()->sendKey(VbKey::Escape);
    EXPECT_EQ(nav.current()->formName(), QStringLiteral("JSMENU"));
}

TEST_F(MenuFormTest, MissingProjectDatabaseIsSaidByNameAndEnds)
{
    QFile::remove(DataRoot::resolve(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB")));
    // start() is not used here because it accepts any message; this test wants the one that names
    // the file, and pending() shows that it came.
    msgs.answer(Mb::OK, QStringLiteral("GENBA001.MDB"));
    app.profile = DorvanProfile::dorvan1();
    registerDorvanForms(nav, app, QString());
    nav.show(QStringLiteral("JSMENU"));
    EXPECT_TRUE(app.ending);
    EXPECT_EQ(msgs.pending(), 0);
}

TEST_F(MenuFormTest, StartSwitchesTheCumulativeTallyOffAndRemovesItsStore)
{
    // A single byte is no database, so the start has to remove the file without reading it. The
    // flag is set to 1 beforehand to make the 0 a real change.
    env.writeFile(QStringLiteral("\\QMV\\DATA\\hozon.MDB"), QByteArray("x"));
    Settings::SaveSetting(QStringLiteral("Dador"), QStringLiteral("集計保存"), QStringLiteral("フラグ"), QStringLiteral("1"));
    start(QString());
    EXPECT_FALSE(DataRoot::isFile(QStringLiteral("\\QMV\\DATA\\hozon.MDB")));
    EXPECT_EQ(Settings::GetSetting(QStringLiteral("Dador"), QStringLiteral("集計保存"), QStringLiteral("フラグ"), QString()),
              QStringLiteral("0"));
}

TEST_F(MenuFormTest, EscapeEndsTheProgram)
{
    start(QString());
    key(VbKey::Escape);
    EXPECT_TRUE(app.ending);
    // Without the cumulative mode, ending writes no store.
    EXPECT_FALSE(DataRoot::isFile(QStringLiteral("\\QMV\\DATA\\hozon.MDB")));
}

TEST_F(MenuFormTest, EndingWithTheCumulativeModeOnStoresTheFigures)
{
    start(QString());
    auto tally = std::make_shared<shared::tally::TallyResult>();
    // The overall result gets 4 and the other tally 99, so the figure read back tells which of the
    // two was stored.
    tally->Syu_Assetu[2] = 4;
    app.lastOverallTally = tally;
    // What another screen handed to the material table is not the overall
    // result.
    auto other = std::make_shared<shared::tally::TallyResult>();
    other->Syu_Assetu[2] = 99;
    app.lastTally = other;
    // Set after start(), because the start switches the cumulative tally off.
    app.HozonFlag = 1;
    key(VbKey::Escape);
    EXPECT_TRUE(app.ending);
    shared::tally::TallyResult back;
    // An empty return value means the store was loaded; a value would be the failure.
    ASSERT_FALSE(shared::tally::Load_HozonData(back).has_value());
    EXPECT_EQ(back.Syu_Assetu[2], 4);
}

} // namespace
} // namespace qmv::dorvan::test
