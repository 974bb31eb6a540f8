#pragma once
// A fresh data folder for the project register tests: the master database
// with its 500 slots, the customer database with 400 blank slots, the site
// template and the stock database, all from the schema module.

#include "platform/core/MessageService.h"
#include "platform/db/Database.h"
#include "platform/process/ProcessRunner.h"
#include "support/TestEnv.h"
#include "zoriri/ZoririApp.h"
#include "zoriri/forms/ProjectForm.h"

#include <QString>
#include <memory>

namespace qmv::zoriri::test {

class ProjectTest : public qmv::test::RootTest {
protected:
    void SetUp() override;
    void TearDown() override;

    Database& torvel() { return *app.session.dbTorvel; }
    Database& kyaku() { return *app.session.dbKyaku; }

    // Fixture rows written directly.
    void setSlot(int no, const QVariant& name, const QVariant& longName = QVariant(), int customer = 0,
                 int split = 50);
    void setCustomer(int code, const QString& name);
    // Makes the site database of a slot from the template and gives it n list rows.
    std::shared_ptr<Database> makeSite(int slotNo, int rows);
    int listRows(int slotNo);
    QVariant slotValue(int no, const QString& column);
    QVariant customerValue(int code, const QString& column);
    bool siteExists(int slotNo);
    QString ini(const QString& section, const QString& key);

    // Screens.
    ProjectForm* show(const QString& name);
    // Any screen of the suite, shown and settled.
    Form* showForm(const QString& name);
    ProjectForm* form(const QString& name) const;
    template <class F> F* showAs(const QString& name)
    {
        auto* f = qobject_cast<F*>(showForm(name));
        EXPECT_NE(f, nullptr) << name.toStdString();
        return f;
    }
    template <class F> F* formAs(const QString& name) const { return qobject_cast<F*>(form(name)); }
    // Puts the focus into a box and gives it a text, as typed over its selection.
    void enterText(const QString& formName, const QString& control, const QString& text);
    // A key or text typed into the control that has the focus in a form.
    void key(const QString& formName, int vbKey, int shift = 0);
    void type(const QString& formName, const QString& text);
    QString focused(const QString& formName) const;
    QString front() const;  // name of the form shown last and still visible
    void setText(const QString& formName, const QString& control, const QString& text);
    QString text(const QString& formName, const QString& control) const;
    void click(const QString& formName, const QString& button);
    void focus(const QString& formName, const QString& control);

    ScriptedMessages msgs;
    RecordingProcessRunner runner;
    ZoririApp app;
    Navigator nav;
};

} // namespace qmv::zoriri::test
