#pragma once
// Dador on the desktop, started on its start form over a list of six lines
// (member 1, names FG1 to FG6), its processing-list entry reached by keys
// typed through the X server.

#include "DesktopTest.h"

#include "../dador/DadorTestSupport.h"

#include "platform/core/SystemInfo.h"
#include "platform/db/Database.h"
#include "platform/grid/DataGrid.h"
#include "shared/list/ListRepository.h"
#include "support/EntryTesting.h"
#include "shared/forms/entry/DADOR.h"

namespace qmv::dador::test {

inline std::shared_ptr<Database> desktopGenba()
{
    return DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"));
}

class DesktopDadorTest : public DadorTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(qmv::test::systemKeysAvailable()) << "no X server that takes typed keys (run in the desktop pass)";
        makeDataFolder();
        shared::list::ListRepository repo(*desktopGenba());
        for (int n = 1; n <= 6; ++n)
            repo.insert(qmv::test::entryFixtureLine(n));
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
    QList<int> numbers() const
    {
        QList<int> out;
        for (const shared::list::ListLine& l : shared::list::ListRepository(*desktopGenba()).lines())
            out << l.gyoNo;
        return out;
    }
};

} // namespace qmv::dador::test
