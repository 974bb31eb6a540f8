/*
 * Drives the TOUROKUKAKOU form for tests the way a user would, over database files the fixture
 * fills itself. The data helpers come first: the folder, then names and lines; start then shows
 * the form, and the other helpers look it up again by name at each call. Keys go to whatever form
 * is in front, so they can also reach a form opened from it. Readers answer with an empty or
 * negative value when the form is absent, while steps such as a click or an Escape fail the test.
 */
#include "PellunTestSupport.h"

#include "pellun/PellunForms.h"
#include "platform/core/DataRoot.h"
#include "platform/db/Database.h"
#include "platform/grid/DataGrid.h"
#include "qb/CreateDataFolder.h"
#include "shared/forms/entry/DADOR.h"
#include "shared/schema/Schema.h"
#include "support/FormSteps.h"
#include "support/WindowActivation.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTableWidget>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>
#include <gtest/gtest.h>

namespace qmv::pellun::test {

PellunTest::PellunTest()
{
    registerPellunForms(nav, app);
    nav.setOnAllClosed([this] { ended = true; });
}

// The fixture lets go of its own connection before closeAll, and the session goes back to its
// defaults, so no project carries over into the next test.
PellunTest::~PellunTest()
{
    app.dbHiroi.reset();
    app.session = Session{};
    DatabaseRegistry::closeAll();
}

void PellunTest::makeDataFolder()
{
    qb::createDataFolder();
}

void PellunTest::makeTwoNameList()
{
    makeDataFolder();
    addName(1, QStringLiteral("１階 柱"));
    addName(2, QStringLiteral("梁"));
    addLine(1, 10, 4.5, 4107, 1, 1);
    addLine(1, 10, 5.0, 4108, 1, 1);
    addLine(2, 13, 6.0, 6000, 10, 10);
}

void PellunTest::addLine(int32_t name, int futosa, double length, int cut, int pieces, int bars)
{
    auto db = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"));
    ++lines;
    db->exec(QStringLiteral("INSERT INTO 加工テーブル (行No, 頁, 行, 登録名, 太さ, 伸定尺, 伸切寸, 合計, 本数, 伸総計, 予備2) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
             {lines, (lines - 1) / 20 + 1, (lines - 1) % 20 + 1, name, futosa, length, cut, pieces, pieces, bars});
}

// The template is copied only when the file is absent, so a second name joins the first instead of
// replacing it.
void PellunTest::addName(int32_t number, const QString& name)
{
    const QString path = QStringLiteral("\\QMV\\DATA\\HIROI001.mdb");
    if (!DataRoot::isFile(path))
        DataRoot::copyFile(QString::fromLatin1(schema::kHiroiTemplate), path, false);
    auto db = DatabaseRegistry::open(path);
    db->exec(QStringLiteral("INSERT INTO 登録名 (登録AN, 登録名, 表示番号) VALUES (?, ?, 1)"), {number, name});
}

void PellunTest::start()
{
    nav.show(QStringLiteral("TOUROKUKAKOU"));
    qmv::test::waitActiveOnDesktop(nav.form(QStringLiteral("TOUROKUKAKOU")));
}

void PellunTest::tabToList()
{
    Form* f = nav.form(QStringLiteral("TOUROKUKAKOU"));
    ASSERT_NE(f, nullptr);
    f->activateWindow();
    qmv::test::waitActiveOnDesktop(f);
    settle();
    // The starting focus is checked before the Tab, so a wrong start is told apart from a wrong
    // move. A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(f->focusWidget(), f->control<QWidget>(QStringLiteral("GTNo")));
    key(VbKey::Tab);
    settle();
    ASSERT_EQ(f->focusWidget(), f->control<QWidget>(QStringLiteral("tourokumei")));
}

QString PellunTest::current() const
{
    return qmv::test::frontName(nav);
}

void PellunTest::key(int vbKey, int shift)
{
    qmv::test::keyToFront(nav, vbKey, shift);
}

void PellunTest::click(const QString& button)
{
    Form* f = nav.form(QStringLiteral("TOUROKUKAKOU"));
    ASSERT_NE(f, nullptr);
    f->control<QAbstractButton>(button)->click();
}

QString PellunTest::text(const QString& control) const
{
    Form* f = nav.form(QStringLiteral("TOUROKUKAKOU"));
    if (!f)
        return QString();
    // A label is tried first, then an edit box. A control of another kind gives the same empty
    // text as a missing form.
    if (auto* l = f->control<QLabel>(control))
        return l->text();
    if (auto* e = f->control<QLineEdit>(control))
        return e->text();
    return QString();
}

bool PellunTest::visible(const QString& control) const
{
    Form* f = nav.form(QStringLiteral("TOUROKUKAKOU"));
    // isHidden asks about the control's own state, so a control inside a hidden parent still
    // counts as visible.
    return f && f->control(control) && !f->control(control)->isHidden();
}

QString PellunTest::cell(int row, int column) const
{
    Form* f = nav.form(QStringLiteral("TOUROKUKAKOU"));
    auto* g = f ? f->control<QTableWidget>(QStringLiteral("tourokumei")) : nullptr;
    return g && g->item(row, column) ? g->item(row, column)->text() : QString();
}

int PellunTest::rows() const
{
    Form* f = nav.form(QStringLiteral("TOUROKUKAKOU"));
    auto* g = f ? f->control<QTableWidget>(QStringLiteral("tourokumei")) : nullptr;
    // -1 tells a missing form or table from a list with no rows.
    return g ? g->rowCount() : -1;
}

} // namespace qmv::pellun::test


namespace qmv::pellun::test {

void PellunTest::settle()
{
    qmv::test::settle();
}

void atPageRow(shared::DADOR& entry)
{
    // Where the keyboard is on the page/row column: the form previews the
    // keys. A box that had the keyboard turned the preview off when it got
    // the focus; on a desktop it got it only once the window system gave the
    // form back its activation, which may come before or after this.
    entry.setFocus();
    entry.setKeyPreview(true);
}

void PellunTest::escapeEntry()
{
    settle();
    auto* entry = qobject_cast<shared::DADOR*>(nav.form(QStringLiteral("DADOR")));
    ASSERT_NE(entry, nullptr);
    // The column is set before the keyboard is placed, and the Escape goes straight to the entry
    // form, not to whichever form is in front.
    entry->grid()->setCol(shared::DADOR::PosPageRow);
    entry->grid()->flush();
    atPageRow(*entry);
    entry->sendKey(VbKey::Escape);
    settle();
}

void PellunTest::firePause()
{
    Form* f = nav.form(QStringLiteral("TOUROKUKAKOU"));
    ASSERT_NE(f, nullptr);
    auto* pause = f->findChild<QTimer*>(QStringLiteral("ArgPause"));
    ASSERT_NE(pause, nullptr);
    ASSERT_TRUE(pause->isActive());
    // Stopped first so the same pause cannot fire a second time. The signal is then raised by
    // name, which spares the test the real interval.
    pause->stop();
    QMetaObject::invokeMethod(pause, "timeout");
}

} // namespace qmv::pellun::test
