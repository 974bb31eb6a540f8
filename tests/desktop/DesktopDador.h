#pragma once
// Dador on the desktop, started on its start form over a list of six lines
// (member 1, names FG1 to FG6), its processing-list entry reached by keys
// typed through the X server.

#include "DesktopTest.h"

#include "../dador/DadorTestSupport.h"

#include "platform/core/IniFile.h"
#include "platform/core/SystemInfo.h"
#include "platform/db/Database.h"
#include "platform/grid/DataGrid.h"
#include "platform/print/PrintContext.h"
#include "shared/list/ListRepository.h"
#include "support/EntryTesting.h"
#include "shared/forms/entry/DADOR.h"

namespace qmv::dador::test {

inline std::shared_ptr<Database> desktopGenba()
{
    return DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"));
}

// Lines 1 to n of the list (member 1, names FG1 to FGn).
inline void insertFixtureLines(int n)
{
    shared::list::ListRepository repo(*desktopGenba());
    for (int i = 1; i <= n; ++i)
        repo.insert(qmv::test::entryFixtureLine(i));
}

// Dador on a list of three lines, its prints going to this machine's one
// printer; each test starts it (begin) once it has set what it needs.
class DesktopDadorPrintTest : public qmv::test::OnTheDesktop<DadorTest> {
protected:
    struct Installed {
        Installed() { Printers::setInstalledForTests({QStringLiteral("Canon LBP")}, QStringLiteral("Canon LBP")); }
        ~Installed() { Printers::resetForTests(); }
    } installed;

    void setUpOnTheDesktop() override
    {
        makeDataFolder();
        insertFixtureLines(3);
    }
    // The program started on its start form, which has the keyboard.
    void begin()
    {
        start();
        expectKeyboard("SUBMENU", QString());
    }
    Form* form(const char* name) const { return nav.form(QString::fromLatin1(name)); }
    void expectKeyboard(const char* name, const QString& control) { qmv::test::expectKeyboardIn(nav, name, control); }
};

class DesktopDadorTest : public DadorTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(qmv::test::systemKeysAvailable()) << "no X server that takes typed keys (run in the desktop pass)";
        makeDataFolder();
        insertFixtureLines(6);
        start();
        ASSERT_TRUE(qmv::test::waitActive(nav.form(QStringLiteral("SUBMENU")))) << qmv::test::keyboardName().toStdString();
    }
    shared::DADOR* entry() const { return qobject_cast<shared::DADOR*>(nav.form(QStringLiteral("DADOR"))); }
    Form* popUp() const { return nav.form(QStringLiteral("PgGyoCntFrm")); }
    QString lineNo() const
    {
        DataGrid* g = entry() ? entry()->grid() : nullptr;
        GridColumn* c = g ? g->columnByField(QStringLiteral("行No")) : nullptr;
        return c ? c->Text() : QStringLiteral("<no grid>");
    }
    // An arrow in the page/row pop-up, a while after the one before (the
    // pop-up steps at most once a tenth of a second).
    void arrow(int vbKey)
    {
        SystemInfo::setFixedNow(SystemInfo::now().addMSecs(200));
        DESKTOP_TYPE(vbKey);
    }
    // F1 on the start form: the entry, with the keyboard in its new line's
    // member box.
    void openEntry()
    {
        DESKTOP_TYPE(VbKey::F1);
        ASSERT_NE(entry(), nullptr);
        ASSERT_TRUE(qmv::test::waitActive(entry())) << qmv::test::keyboardName().toStdString();
        ASSERT_EQ(qmv::test::keyboardControl(entry()), QStringLiteral("txtBui"));
    }
    // The entry, then 登録行修正: the page/row pop-up comes in front with the
    // keyboard.
    void openEditing()
    {
        openEntry();
        if (HasFatalFailure())
            return;
        DESKTOP_TYPE(VbKey::F1);
        ASSERT_NE(popUp(), nullptr);
        ASSERT_TRUE(popUp()->isVisible());
        ASSERT_TRUE(qmv::test::waitActive(popUp())) << qmv::test::keyboardName().toStdString();
    }
    Form* shapeWindow() const { return nav.form(QStringLiteral("KEIJO")); }
    // Member 3 and floor 5 on the new line, no name, mark or grid lines (the
    // keypad's /): the keyboard is in the diameter box.
    void typeUpToTheDiameter()
    {
        for (const char* typed : {"3", "5"}) {
            DESKTOP_TEXT(typed);
            DESKTOP_TYPE(VbKey::Return);
        }
        DESKTOP_TYPE(VbKey::Divide);
        ASSERT_EQ(qmv::test::keyboardControl(entry()), QStringLiteral("txtFutosa"))
            << qmv::test::keyboardName().toStdString();
    }
    // D13 confirmed in the diameter box: the shape window comes up with the
    // keyboard in its shape box.
    void typeTheDiameter()
    {
        DESKTOP_TEXT("13");
        DESKTOP_TYPE(VbKey::Return);
        ASSERT_NE(shapeWindow(), nullptr);
        ASSERT_TRUE(qmv::test::waitActive(shapeWindow())) << qmv::test::keyboardName().toStdString();
        ASSERT_EQ(qmv::test::keyboardControl(shapeWindow()), QStringLiteral("txtNo"));
    }
    // The entry opened and a new line typed up to its shape window, which
    // comes up with the keyboard in its shape box.
    void openTheNewLinesShapeWindow()
    {
        openEntry();
        if (HasFatalFailure())
            return;
        typeUpToTheDiameter();
        if (HasFatalFailure())
            return;
        typeTheDiameter();
    }
    // F5 in editing on line 3 with the run's first pause after two lines:
    // the shape window opens for lines 3 and 4, each time with the keyboard
    // in its shape box, takes shape 1 of 4 and 5 metres, and the pause comes
    // up with the keyboard on its button.
    void correctTwoLinesUpToThePause()
    {
        Ini::WritePrivateProfileString(QStringLiteral("形状修正処理"), QStringLiteral("初回処理件数"), QStringLiteral("2"),
                                       QStringLiteral("\\QMV\\DATA\\KEIJO_UPDATE.INI"));
        openEditing();
        if (HasFatalFailure())
            return;
        // Three lines back, to line 3.
        for (int i = 0; i < 3; ++i)
            arrow(VbKey::Up);
        ASSERT_EQ(lineNo(), QStringLiteral("3"));
        DESKTOP_TYPE(VbKey::F5);
        for (int n : {3, 4}) {
            SCOPED_TRACE(n);
            ASSERT_NE(shapeWindow(), nullptr);
            // The window hidden after line 3 and shown again for line 4 at once
            // has the keyboard in its shape box all the same.
            ASSERT_TRUE(qmv::test::waitActive(shapeWindow())) << qmv::test::keyboardName().toStdString();
            EXPECT_EQ(lineNo(), QString::number(n));
            ASSERT_EQ(qmv::test::keyboardControl(shapeWindow()), QStringLiteral("txtNo"))
                << qmv::test::keyboardName().toStdString();
            enter("1");
            ASSERT_EQ(qmv::test::keyboardControl(shapeWindow()), QStringLiteral("txtSunpo"))
                << qmv::test::keyboardName().toStdString();
            enter(n == 3 ? "4" : "5");
        }
        Form* pause = nav.form(QStringLiteral("FrmKeijoPause"));
        ASSERT_NE(pause, nullptr);
        ASSERT_TRUE(qmv::test::waitActive(pause)) << qmv::test::keyboardName().toStdString();
        EXPECT_EQ(qmv::test::keyboardControl(pause), QStringLiteral("SSCommand1"));
    }
    // A number typed into the box that has the keyboard, then Enter.
    void enter(const char* typed)
    {
        DESKTOP_TEXT(typed);
        DESKTOP_TYPE(VbKey::Return);
    }
    QList<int> numbers() const
    {
        QList<int> out;
        for (const shared::list::ListLine& l : shared::list::ListRepository(*desktopGenba()).lines())
            out << l.gyoNo;
        return out;
    }
};

} // namespace qmv::dador::test
