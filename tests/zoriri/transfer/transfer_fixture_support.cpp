/*
 * Prepares the databases behind the transfer screen and drives that screen by key events, focus
 * changes and direct text. SetUp writes the settings, starts the program and then keeps the
 * session's database handles, which the helpers share for inserting rows and reading results. Rows
 * from bar go straight into the table, and figures plans without the screen, so a test can compare
 * the two. The screen helpers act on whichever form is current, so openFrom has to run before they
 * can reach the transfer form.
 */
#include "TransferFixture.h"

#include "platform/core/SettingsStore.h"
#include "platform/grid/DataGrid.h"
#include "shared/list/LineDerived.h"
#include "shared/schema/Schema.h"
#include "support/WindowActivation.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>

namespace qmv::zoriri::test {

void TransferTest::SetUp()
{
    makeDataFolder();
    setSlot(1, QStringLiteral("工事名"), QStringLiteral("北棟"));
    setSlot(1, QStringLiteral("取引先コード"), 7);
    setSlot(1, QStringLiteral("SD13"), 3);
    start();
    genba = app.session.dbGenba;
    torvel = app.session.dbTorvel;
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no helper meets a null
    // genba or torvel.
    ASSERT_TRUE(genba && torvel);
    zorez = DatabaseRegistry::open(QString::fromLatin1(schema::kZorez));
    // This is an UPDATE, so the kTarget row must already exist; without it the statement changes
    // nothing.
    zorez->exec("UPDATE T_工事 SET 工事名 = '在庫工事', 加工場コード = 2 WHERE 工事No = ?", {kTarget});
    Settings::SaveSetting(QStringLiteral("Dador"), QStringLiteral("定尺計算"), QStringLiteral("ロス優先"),
                          QStringLiteral("0"));
}

void TransferTest::TearDown()
{
    // The fixture's handles go first; the ZoririTest destructor closes the databases afterwards.
    genba.reset();
    torvel.reset();
    zorez.reset();
}

void TransferTest::openFrom(const QString& menu, int vbKey, const QString& form)
{
    // The current form is hidden first so that the menu becomes the current one and receives the
    // key.
    nav.hide(current());
    nav.show(menu);
    ASSERT_EQ(current(), menu);
    key(vbKey);
    ASSERT_EQ(current(), form);
    QApplication::processEvents();
}

void TransferTest::type(const QString& text)
{
    Form* f = nav.current();
    ASSERT_NE(f, nullptr);
    qmv::test::waitActiveOnDesktop(f);
    for (const QChar ch : text) {
        // The target is looked up again for each character, because a key may move the focus. With
        // no focused child the form itself gets the key.
        QWidget* target = f->focusWidget() ? f->focusWidget() : f;
        // Handling the press may delete the widget. The guard then turns null and typing stops
        // before a release is sent to a dangling pointer.
        QPointer<QWidget> guard(target);
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(target, &press);
        if (!guard)
            return;
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(target, &release);
    }
}

QString TransferTest::focused() const
{
    Form* f = nav.current();
    QWidget* w = f ? f->focusWidget() : nullptr;
    // Focus can sit on an unnamed inner widget, so this climbs to the nearest named ancestor;
    // without one the result is empty.
    while (w && w->objectName().isEmpty())
        w = w->parentWidget();
    return w ? w->objectName() : QString();
}

void TransferTest::setText(const QString& control, const QString& text)
{
    Form* f = nav.current();
    ASSERT_NE(f, nullptr);
    auto* box = f->control<QLineEdit>(control);
    ASSERT_NE(box, nullptr) << control.toStdString();
    // QLineEdit::setText emits textChanged but not textEdited, and no key event or focus change
    // takes place.
    box->setText(text);
}

QString TransferTest::text(const QString& form, const QString& control) const
{
    Form* f = nav.form(form);
    if (auto* box = f ? f->control<QLineEdit>(control) : nullptr)
        return box->text();
    return ZoririTest::text(form, control);
}

QString TransferTest::cell(int row, int col) const
{
    Form* f = nav.current();
    auto* g = f ? f->control<DataGrid>(QStringLiteral("dbgJS")) : nullptr;
    // The marker keeps a missing grid distinguishable from an empty cell.
    return g ? g->cellText(row, col) : QStringLiteral("<no grid>");
}

void TransferTest::fillHeader()
{
    // The date boxes take today's date on the focus; Enter accepts each.
    for (const char* box : {"txtYear", "txtMonth", "txtDay"})
        setText(QString::fromLatin1(box), QString());
    // Focus goes elsewhere first, since setFocus on a box that already has it would send no new
    // focus event.
    nav.current()->control<QWidget>(QStringLiteral("txtKojNo"))->setFocus();
    nav.current()->control<QWidget>(QStringLiteral("txtYear"))->setFocus();
    enter();
    enter();
    enter();
    ASSERT_EQ(focused(), QStringLiteral("txtKojNo"));
    type(QString::number(kTarget));
    enter();
}

void TransferTest::fillHeaderByMouse()
{
    setText(QStringLiteral("txtYear"), QStringLiteral("2024"));
    setText(QStringLiteral("txtMonth"), QStringLiteral("5"));
    setText(QStringLiteral("txtDay"), QStringLiteral("3"));
    setText(QStringLiteral("txtKojNo"), QString::number(kTarget));
    setText(QStringLiteral("txtKoba"), QStringLiteral("2"));
}

void TransferTest::enterRange(int sp, int sg, int ep, int eg)
{
    // The order matches the box indexes in enterBox. The first refused value ends the run and
    // leaves the later boxes untouched.
    const int values[4] = {sp, sg, ep, eg};
    for (int i = 0; i < 4; ++i)
        if (!enterBox(i, values[i]))
            return;
}

bool TransferTest::enterBox(int box, int value)
{
    const char* boxes[4] = {"txtStartPage", "txtStartGyo", "txtEndPage", "txtEndGyo"};
    // A refusal is recognised by its message: if Enter adds one to the recorded texts, the counts
    // differ and the result is false.
    const auto shown = msgs.texts().size();
    nav.current()->control<QWidget>(QString::fromLatin1(boxes[box]))->setFocus();
    setText(QString::fromLatin1(boxes[box]), QString::number(value));
    enter();
    return msgs.texts().size() == shown;
}

int64_t TransferTest::bar(int gyoNo, int futosa, double metres, int bars, int cut, int total, QVariantMap more)
{
    QVariantMap v{{"行No", gyoNo},
                  {"追加No", 0},
                  {"頁", (gyoNo - 1) / 20 + 1},
                  {"行", (gyoNo - 1) % 20 + 1},
                  {"太さ", futosa},
                  {"伸定尺", metres},
                  {"本数", 1},
                  {"伸総計", bars},
                  {"伸切寸", cut},
                  {"合計", total},
                  {"圧接", 0},
                  {"予備2", 1}};
    // Entries in more replace a default of the same name or add a further column.
    for (auto it = more.cbegin(); it != more.cend(); ++it)
        v[it.key()] = it.value();
    QStringList cols, marks;
    QVariantList values;
    // Columns, placeholders and values are gathered in one pass, so each value stays bound to its
    // own column.
    for (auto it = v.cbegin(); it != v.cend(); ++it) {
        cols << Database::quote(it.key());
        marks << QStringLiteral("?");
        values << it.value();
    }
    genba->exec(QStringLiteral("INSERT INTO 加工テーブル (%1) VALUES (%2)").arg(cols.join(u','), marks.join(u',')), values);
    return genba->scalar(QStringLiteral("SELECT last_insert_rowid()")).toLongLong();
}

shared::tally::TransferPlan TransferTest::figures(const shared::tally::TransferRequest& r)
{
    Session s;
    s.dbGenba = genba;
    s.dbTorvel = torvel;
    s.CurKojNo = 1;
    auto p = shared::tally::planTransferFigures(s, r);
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function returning a value; a
    // failed plan comes back empty.
    EXPECT_TRUE(p.ok()) << p.message.toStdString();
    return p.ok() ? *p.value : shared::tally::TransferPlan{};
}

int64_t TransferTest::count(Database& db, const QString& table, const QString& where)
{
    // Both strings go into the SQL unquoted, and where must be a complete condition, never empty.
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where)).toLongLong();
}

QString TransferTest::dump()
{
    auto table = [](Database& db, const QString& sql) {
        QString out;
        QSqlQuery q = db.exec(sql);
        while (q.next()) {
            for (int i = 0; i < q.record().count(); ++i)
                out += q.value(i).toString() + u'|';
            out += u'\n';
        }
        return out;
    };
    // The fixed row order makes two dumps comparable as plain text. For 加工テーブル only the listed
    // columns count, so a change to any other column goes unnoticed.
    return table(*genba, QStringLiteral("SELECT _rowid, 転日付, 頁行, ネジ転日付 FROM 加工テーブル ORDER BY _rowid"))
           + table(*torvel, QStringLiteral("SELECT rowid, * FROM T_日報月報 ORDER BY rowid"))
           + table(*zorez, QStringLiteral("SELECT * FROM T_工事 WHERE 工事No IN (23, 24) ORDER BY 工事No"))
           + table(*zorez, QStringLiteral("SELECT rowid, * FROM T_契約 ORDER BY rowid"))
           + table(*zorez, QStringLiteral("SELECT rowid, * FROM T_出庫 ORDER BY rowid"))
           + table(*zorez, QStringLiteral("SELECT rowid, * FROM T_トータル ORDER BY rowid"));
}

} // namespace qmv::zoriri::test
