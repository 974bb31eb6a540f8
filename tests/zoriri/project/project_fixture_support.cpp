/*
 * Gives the project screen tests a fresh data folder, open master databases and a filled session,
 * then drives the screens through the navigator as a user would. A test shows a form, sends it
 * keys or text, lets the event queue turn once, and reads the result from the controls or straight
 * from the tables. SetUp makes the folder before it opens any database, and TearDown closes the
 * forms before it drops the connections they use. The slot and site helpers write the databases
 * directly, so a test can prepare a state without passing through a screen.
 */
#include "ProjectFixture.h"

#include "platform/core/DataRoot.h"
#include "platform/core/IniFile.h"
#include "qb/CreateDataFolder.h"
#include "shared/schema/Schema.h"
#include "support/FormSteps.h"
#include "zoriri/engine/project/ProjectRegister.h"
#include "zoriri/forms/ProjectScreens.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

namespace qmv::zoriri::test {

using project::siteDatabaseName;

void ProjectTest::SetUp()
{
    qb::createDataFolder();
    app.session.dbTorvel = DatabaseRegistry::open(QString::fromLatin1(schema::kTorvel), false);
    app.session.dbKyaku = DatabaseRegistry::open(QString::fromLatin1(schema::kKyaku), false);
    app.session.PrgMode = QStringLiteral("JR");
    // Code 1 is the first name, so code 3 gives SD345. Codes 6 to 10 hold one blank, and entry 0
    // of the session's list is left alone.
    const char* grades[] = {"SD295A", "SD295B", "SD345", "SD390", "SD490", " ", " ", " ", " ", " "};
    for (int code = 1; code <= 10; ++code)
        app.session.SDMei[static_cast<size_t>(code)] = QString::fromLatin1(grades[code - 1]);
    app.nav = &nav;
    // Comes before the plain forms below, which fill only names that are still free and so cannot
    // replace a real project screen.
    registerProjectScreens(nav, app);
    // The forms the project screens return to or open belong to the menus;
    // here they are plain screens that only show up.
    for (const char* name : {"MAINMENU", "SUBMENU", "OPTMENU", "NIPOMENU", "JR", "FINDDLG"})
        if (!nav.isRegistered(QString::fromLatin1(name)))
            nav.registerForm(QString::fromLatin1(name), [name](Navigator& n) -> Form* {
                // The captured name points to a string literal, so it stays valid when the form is
                // made long after this loop has ended.
                return new Form(n, QString::fromLatin1(name));
            });
    // Makes any box that no test announced a failure. A test that expects other boxes has to set
    // its own handler after this one.
    msgs.setOnUnexpected([](const QString& what) { ADD_FAILURE() << "unexpected box: " << what.toStdString(); });
}

void ProjectTest::TearDown()
{
    // The handler is emptied first, because ending the program closes the forms and would
    // otherwise set off whatever was to follow the last one.
    nav.setOnAllClosed([] {});
    nav.endProgram();
    app.session.dbTorvel.reset();
    app.session.dbKyaku.reset();
    // Not opened in SetUp; code under test, such as a registration, may have set it.
    app.session.dbGenba.reset();
}

namespace {
// Window activation and the focus events it brings arrive through the event
// queue, as they do on screen: one turn of it.
void settle()
{
    // The full name is needed: a plain settle here would find this function and call itself
    // without end.
    qmv::test::settle(1);
}
} // namespace

ProjectForm* ProjectTest::show(const QString& name)
{
    // Gives null for a form of another type, such as the plain menu forms from SetUp; showForm is
    // the one to use for those.
    auto* f = qobject_cast<ProjectForm*>(nav.show(name));
    settle();
    return f;
}

Form* ProjectTest::showForm(const QString& name)
{
    Form* f = nav.show(name);
    settle();
    return f;
}

ProjectForm* ProjectTest::form(const QString& name) const
{
    return qobject_cast<ProjectForm*>(nav.form(name));
}

void ProjectTest::key(const QString& formName, int vbKey, int shift)
{
    Form* f = nav.form(formName);
    // A failed ASSERT leaves only this helper. The calling test goes on, with the failure
    // recorded.
    ASSERT_NE(f, nullptr) << formName.toStdString() << " is not loaded";
    f->sendKey(vbKey, shift);
    settle();
}

// Sends the text one character at a time as key press and release, so the screen's key handling
// runs, unlike setText, which changes the box directly.
void ProjectTest::type(const QString& formName, const QString& text)
{
    Form* f = nav.form(formName);
    ASSERT_NE(f, nullptr) << formName.toStdString() << " is not loaded";
    for (const QChar ch : text) {
        // Looked up anew for each character, because handling the one before may have moved the
        // focus to another box.
        QWidget* target = f->focusWidget();
        if (!target)
            target = f;
        // Becomes null if the press closes the form and destroys the widget. The release must then
        // not be sent, and the rest of the text is dropped.
        QPointer<QWidget> guard(target);
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(target, &press);
        if (!guard)
            return;
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(target, &release);
    }
    settle();
}

QString ProjectTest::focused(const QString& formName) const
{
    const auto* f = qobject_cast<const shared::ControlForm*>(nav.form(formName));
    // Empty text stands both for a form that is not loaded and for one that is not a ControlForm.
    return f ? f->focusedName() : QString();
}

QString ProjectTest::front() const
{
    Form* f = nav.current();
    return f ? f->formName() : QString();
}

void ProjectTest::setText(const QString& formName, const QString& control, const QString& text)
{
    Form* f = nav.form(formName);
    ASSERT_NE(f, nullptr);
    auto* box = f->control<QLineEdit>(control);
    ASSERT_NE(box, nullptr) << control.toStdString();
    box->setText(text);
}

QString ProjectTest::text(const QString& formName, const QString& control) const
{
    Form* f = nav.form(formName);
    // A missing form or control gives a marker text instead of a crash, so a comparison in the
    // test fails and shows the reason.
    if (!f)
        return QStringLiteral("<no form>");
    if (auto* box = f->control<QLineEdit>(control))
        return box->text();
    if (auto* label = f->control<QLabel>(control))
        return label->text();
    if (auto* combo = f->control<QComboBox>(control))
        return combo->currentText();
    return QStringLiteral("<no control>");
}

// The focus comes first and is allowed to settle. Whatever the screen does to the box when it is
// entered is over by then, and the new text is not overwritten.
void ProjectTest::enterText(const QString& formName, const QString& control, const QString& text)
{
    focus(formName, control);
    setText(formName, control, text);
}

void ProjectTest::click(const QString& formName, const QString& button)
{
    Form* f = nav.form(formName);
    ASSERT_NE(f, nullptr);
    auto* b = f->control<QAbstractButton>(button);
    ASSERT_NE(b, nullptr) << button.toStdString();
    // Qt ignores click() on a disabled button, so such a call passes here without any effect.
    b->click();
    settle();
}

void ProjectTest::focus(const QString& formName, const QString& control)
{
    Form* f = nav.form(formName);
    ASSERT_NE(f, nullptr);
    QWidget* w = f->control(control);
    ASSERT_NE(w, nullptr) << control.toStdString();
    w->setFocus();
    settle();
}

void ProjectTest::setSlot(int no, const QVariant& name, const QVariant& longName, int customer, int split)
{
    // Only changes a row that is there already; a number outside the table changes nothing and
    // reports nothing. The names are variants, so a test can store null as well as text.
    torvel().exec(QStringLiteral("UPDATE 工事テーブル SET 工事名 = ?, 長い工事名 = ?, 取引先コード = ?, 工事名区切り文字数 = ? "
                                 "WHERE 番号 = ?"),
                  {name, longName, customer, split, no});
}

void ProjectTest::setCustomer(int code, const QString& name)
{
    kyaku().exec(QStringLiteral("UPDATE T_取引先 SET 会社名 = ? WHERE 会社コード = ?"), {name, code});
}

std::shared_ptr<Database> ProjectTest::makeSite(int slotNo, int rows)
{
    const QString path = QStringLiteral("\\QMV\\DATA\\") + siteDatabaseName(slotNo);
    DataRoot::copyFile(QString::fromLatin1(schema::kGenbaTemplate), path, false);
    auto db = DatabaseRegistry::open(path, false);
    Transaction tx(*db);
    for (int n = 1; n <= rows; ++n) {
        // Twenty rows to a page, both numbers counted from 1: n = 20 is page 1 row 20, n = 21 is
        // page 2 row 1, and n = 47 is page 3 row 7. With rows = 0 no row is added.
        const int page = (n - 1) / 20 + 1;
        db->exec(QStringLiteral("INSERT INTO 加工テーブル (行No, 頁, 行) VALUES (?, ?, ?)"),
                 {n, page, n - (page - 1) * 20});
    }
    // One transaction for all rows; until this line they are not part of the stored list.
    tx.commit();
    return db;
}

int ProjectTest::listRows(int slotNo)
{
    auto db = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\") + siteDatabaseName(slotNo), false);
    return db->scalar(QStringLiteral("SELECT COUNT(*) FROM 加工テーブル")).toInt();
}

QVariant ProjectTest::slotValue(int no, const QString& column)
{
    // A column name cannot be bound as a parameter, so it is quoted into the statement, while the
    // slot number is bound.
    return torvel().scalar(QStringLiteral("SELECT ") + Database::quote(column)
                               + QStringLiteral(" FROM 工事テーブル WHERE 番号 = ?"),
                           {no});
}

QVariant ProjectTest::customerValue(int code, const QString& column)
{
    return kyaku().scalar(QStringLiteral("SELECT ") + Database::quote(column)
                              + QStringLiteral(" FROM T_取引先 WHERE 会社コード = ?"),
                          {code});
}

bool ProjectTest::siteExists(int slotNo)
{
    return DataRoot::isFile(QStringLiteral("\\QMV\\DATA\\") + siteDatabaseName(slotNo));
}

QString ProjectTest::ini(const QString& section, const QString& key)
{
    // The default tells a key that is missing from one that is stored with an empty value.
    return Ini::GetPrivateProfileString(section, key, QStringLiteral("<none>"),
                                        QString::fromLatin1(schema::kZavuvIni));
}

} // namespace qmv::zoriri::test
