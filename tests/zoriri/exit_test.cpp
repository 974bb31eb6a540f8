// The main program's end through its main window's own close (title bar,
// Alt+F4), run the way main runs it, down to the static destruction after
// main returns.

#include "ZoririTestSupport.h"
#include "platform/core/DataRoot.h"
#include "platform/core/IniFile.h"
#include "platform/core/MessageService.h"
#include "platform/db/Database.h"
#include "platform/process/ProcessRunner.h"
#include "qb/CreateDataFolder.h"
#include "shared/schema/Schema.h"
#include "support/TestEnv.h"
#include "zoriri/ZoririMain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QTimer>
#include <QWidget>
#include <QtTest/qtestspontaneevent.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace qmv::zoriri::test {
namespace {

QString zavuv(const QString& key)
{
    return Ini::GetPrivateProfileString(QStringLiteral("データ"), key, QString(),
                                        QString::fromLatin1(schema::kZavuvIni));
}

// The close the window system delivers when the user closes a window.
void closeFromWindowSystem(QWidget* w)
{
    QCloseEvent e;
    QSpontaneKeyEvent::setSpontaneous(&e);
    QApplication::instance()->notify(w, &e);
}

// Exit codes of the run below, each naming what went wrong.
enum Outcome { Clean = 0, NotEnded = 20, BoxShown = 21, SelectionLost = 22, WindowLeft = 23 };

[[noreturn]] void runAndCloseTheMainWindow()
{
    qb::createDataFolder();
    {
        auto master = DatabaseRegistry::open(QString::fromLatin1(schema::kTorvel), false);
        master->exec(QStringLiteral("UPDATE 工事テーブル SET 工事名 = ? WHERE 番号 = 12"), {QStringLiteral("十二番")});
        // Registered, so with its project database.
        DataRoot::copyFile(QString::fromLatin1(schema::kGenbaTemplate), QStringLiteral("\\QMV\\DATA\\GENBA012.MDB"), false);
    }
    DatabaseRegistry::closeAll();
    Ini::WritePrivateProfileString(QStringLiteral("データ"), QStringLiteral("選択ＤＢ名"), QStringLiteral("GENBA012.MDB"),
                                   QString::fromLatin1(schema::kZavuvIni));
    ScriptedMessages msgs;
    RecordingProcessRunner runner;
    bool closed = false;
    QTimer::singleShot(0, [&closed] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("MAINMENU") && w->isVisible()) {
                closeFromWindowSystem(w);
                closed = true;
            }
    });
    const int code = runZoriri(*qobject_cast<QApplication*>(QCoreApplication::instance()));
    int outcome = code;
    if (!closed)
        outcome = NotEnded;
    else if (!msgs.shown().isEmpty())
        outcome = BoxShown;
    else if (zavuv(QStringLiteral("選択ＤＢ名")) != QStringLiteral("GENBA012.mdb"))
        outcome = SelectionLost;  // the end button writes it back in its own spelling
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            outcome = WindowLeft;
    // What follows main's return: the application object goes (this one is
    // the test program's, made on its main's stack, which std::exit never
    // unwinds), then the static objects, Qt's among them.
    QApplication* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    app->~QApplication();
    std::exit(outcome);
}

class ExitTest : public qmv::test::RootTest {};

TEST_F(ExitTest, ClosingTheMainWindowEndsAsTheEndButtonAndExitsCleanly)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(runAndCloseTheMainWindow(), ::testing::ExitedWithCode(Clean), "");
}

// The window's own close on the screens: the same as their end key (Esc),
// with every step of that end; a window without an end stays.
class WindowCloseTest : public ZoririTest {
protected:
    void SetUp() override
    {
        makeDataFolder();
        registerSlot(12, QStringLiteral("十二番"));
        Ini::WritePrivateProfileString(QStringLiteral("データ"), QStringLiteral("選択ＤＢ名"),
                                       QStringLiteral("GENBA012.MDB"), QString::fromLatin1(schema::kZavuvIni));
    }
    void closeWindow(const QString& form)
    {
        Form* f = nav.form(form);
        ASSERT_NE(f, nullptr) << form.toStdString();
        closeFromWindowSystem(f);
        QApplication::processEvents();
    }
};

TEST_F(WindowCloseTest, ScreensEndAsTheirEndKey)
{
    start();
    key(VbKey::D0 + 3);
    QApplication::processEvents();
    ASSERT_EQ(current(), QStringLiteral("KOJSENTK"));
    closeWindow(QStringLiteral("KOJSENTK"));
    EXPECT_FALSE(nav.isLoaded(QStringLiteral("KOJSENTK")));
    EXPECT_EQ(current(), QStringLiteral("MAINMENU"));

    // The customer master's finder: its close is its end, which gives the
    // master its buttons back.
    nav.show(QStringLiteral("SETKYK"));
    QApplication::processEvents();
    keyTo(QStringLiteral("SETKYK"), VbKey::F1);
    QApplication::processEvents();
    ASSERT_TRUE(nav.form(QStringLiteral("FINDDLG")) && nav.form(QStringLiteral("FINDDLG"))->isVisible());
    EXPECT_FALSE(enabled(QStringLiteral("SETKYK"), QStringLiteral("btnSet")));
    closeWindow(QStringLiteral("FINDDLG"));
    EXPECT_FALSE(nav.form(QStringLiteral("FINDDLG"))->isVisible());
    EXPECT_TRUE(enabled(QStringLiteral("SETKYK"), QStringLiteral("btnSet")));
    closeWindow(QStringLiteral("SETKYK"));
    EXPECT_FALSE(nav.isLoaded(QStringLiteral("SETKYK")));

    // The progress window has no end of its own: it stays.
    nav.show(QStringLiteral("BER"));
    closeWindow(QStringLiteral("BER"));
    EXPECT_TRUE(nav.form(QStringLiteral("BER"))->isVisible());
    nav.unload(QStringLiteral("BER"));

    // The main menu's close is its end button: the selection written back,
    // the databases closed, the program ended.
    closeWindow(QStringLiteral("MAINMENU"));
    EXPECT_TRUE(ended);
    EXPECT_TRUE(app.ending);
    EXPECT_FALSE(app.session.dbTorvel);
    EXPECT_EQ(zavuv(QStringLiteral("データ"), QStringLiteral("選択ＤＢ名")), QStringLiteral("GENBA012.mdb"));
}

} // namespace
} // namespace qmv::zoriri::test
