/*
 * Prepares a data folder holding one named project, starts the program on it and drives the JR
 * screen by keys. The folder is either built afresh for a test or built once per suite and copied
 * into each row's root. Line helpers work on the project database directly and screen helpers go
 * through the loaded form, so a test can set what is stored against what is shown. Helpers that
 * move in the grid flush it and then settle before returning, so call openJr first and read cells
 * only after they return.
 */
#include "JrTestSupport.h"

#include "platform/core/IniFile.h"
#include "platform/core/SettingsStore.h"
#include "platform/core/Vb.h"
#include "platform/db/Database.h"
#include "platform/ui/TextBox.h"
#include "qb/CreateDataFolder.h"
#include "shared/list/LineDerived.h"
#include "shared/list/ListRepository.h"
#include "shared/schema/Schema.h"
#include "support/ListLines.h"
#include "support/ProgramFixture.h"
#include "support/TestEnv.h"
#include "support/WindowActivation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>

#include <memory>

namespace qmv::zoriri::test {

using namespace shared::list;

void JrTest::SetUp()
{
    makeDataFolder();
    setSlot(1, QStringLiteral("工事名"), QStringLiteral("北棟"));
    // Opened once so the start-time upgrade has added the list's columns.
    start();
}

namespace {

// The data folder JrTableTest's suite made, while the suite runs.
std::unique_ptr<QTemporaryDir>& madeFolder()
{
    // Made on first use. The reference returned lets the suite set-up fill the pointer and the
    // tear-down empty it.
    static std::unique_ptr<QTemporaryDir> dir;
    return dir;
}

} // namespace

void JrTableTest::SetUpTestSuite()
{
    // Kept local until the copy has succeeded. A failed ASSERT returns early, so madeFolder()
    // stays null, which SetUp checks for.
    auto dir = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(dir->isValid()) << dir->errorString().toStdString();
    {
        qmv::test::TempRoot made;
        qb::createDataFolder();
        qmv::test::setProjectSlot(1, QStringLiteral("工事名"), QStringLiteral("北棟"));
        // Closed before the copy, so the files are complete on disk and no connection stays open
        // into a root that ends with this scope.
        DatabaseRegistry::closeAll();
        const QString failed = qmv::test::copyTree(made.root(), dir->path());
        ASSERT_TRUE(failed.isEmpty()) << "cannot copy " << failed.toStdString();
    }
    madeFolder() = std::move(dir);
}

void JrTableTest::TearDownTestSuite()
{
    // Destroying the QTemporaryDir removes the folder; the static pointer would otherwise keep it
    // until the process ends.
    madeFolder().reset();
}

void JrTableTest::SetUp()
{
    ASSERT_TRUE(madeFolder()) << "the suite made no data folder";
    ASSERT_TRUE(QDir(env.root()).isEmpty()) << "the row's data root is not empty";
    // Each row works on its own copy, so its changes cannot reach the next row.
    const QString failed = qmv::test::copyTree(madeFolder()->path(), env.root());
    ASSERT_TRUE(failed.isEmpty()) << "cannot copy " << failed.toStdString();
    start();
}

std::shared_ptr<Database> JrTest::genba() const
{
    return DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"));
}

void JrTest::addLines(int n)
{
    ListRepository repo(*genba());
    const int32_t first = repo.lastGyoNo() + 1;
    for (int i = first; i < first + n; ++i) {
        ListLine l;
        applyNumber(l, i);
        l.bui = 1;
        l.kai = 2;
        l.meisyo = QStringLiteral("FG%1").arg(i);
        l.fugo = QStringLiteral("F%1").arg(i);
        l.buKaiMeiFu = QStringLiteral("L%1").arg(i);
        l.tori1 = QStringLiteral("X%1").arg(i);
        l.futosa = 13;
        l.kirisun = 3000;
        // These three belong together: honsu 2 times kasho 3 makes goukei 6.
        l.honsu = 2;
        l.kasho = 3;
        l.goukei = 6;
        l.teijyakuHon = QStringLiteral("1/6.0");
        l.teijyaku = vb::Currency::fromLong(6);
        l.honTei = 1;
        l.souKei = 6;
        l.assetu = 0;
        l.yobi1 = 0;
        l.yobi2 = 1;
        repo.insert(l);
    }
}

ListLine JrTest::line(int gyoNo) const
{
    return qmv::test::storedLine(*genba(), gyoNo);
}

std::vector<ListLine> JrTest::allLines() const
{
    return qmv::test::allLines(*genba());
}

// Takes the whole table as text, ordered by 行No and 追加No, so snapshots from before and after an
// action can be compared directly.
QList<QStringList> JrTest::storedList() const
{
    const TableDef& table = schema::table(QStringLiteral("加工テーブル"));
    QStringList names;
    for (const ColumnDef& c : table.columns)
        names << Database::quote(c.name);
    QList<QStringList> out;
    for (const QVariantMap& row :
         genba()->rows(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3, %4")
                           .arg(names.join(u','), Database::quote(table.name), Database::quote(QStringLiteral("行No")),
                                Database::quote(QStringLiteral("追加No"))))) {
        QStringList line;
        for (const ColumnDef& c : table.columns) {
            const QVariant v = row.value(c.name);
            // A null QVariant turns into an empty string, so it is marked to stay distinct from
            // stored empty text.
            line << c.name + u'=' + (v.isNull() ? QStringLiteral("<null>") : v.toString());
        }
        out << line;
    }
    return out;
}

void JrTest::updateLine(int gyoNo, const QString& column, const QVariant& value)
{
    qmv::test::updateLine(*genba(), gyoNo, column, value);
}

void JrTest::putMasterNames(std::initializer_list<MasterName> names)
{
    auto torvel = DatabaseRegistry::open(QString::fromLatin1(schema::kTorvel));
    for (const MasterName& m : names) {
        const QString t = Database::quote(QString::fromUtf8(m.table));
        // Deleting first leaves one row per number whether or not it existed; for a number given
        // twice, the later name stays.
        torvel->exec(QStringLiteral("DELETE FROM %1 WHERE 番号 = ?").arg(t), {m.number});
        torvel->exec(QStringLiteral("INSERT INTO %1 (番号, %2) VALUES (?, ?)")
                         .arg(t, Database::quote(QString::fromUtf8(m.field))),
                     {m.number, QString::fromUtf8(m.name)});
    }
}

void JrTest::setSetting(const QString& section, const QString& key, const QString& value)
{
    Settings::SaveSetting(QStringLiteral("Dador"), section, key, value);
}

void JrTest::setZavuv(const QString& section, const QString& key, const QString& value)
{
    Ini::WritePrivateProfileString(section, key, value, QString::fromLatin1(schema::kZavuvIni));
}

void JrTest::openJr(int mode)
{
    key(mode == 6 ? VbKey::D0 + 1 : VbKey::D0 + 4);
    settle();
    ASSERT_EQ(current(), QStringLiteral("JR"));
}

JR* JrTest::jr() const
{
    return qobject_cast<JR*>(nav.form(QStringLiteral("JR")));
}

// Jumps by bookmark, without arrow keys. A number that is not in the grid leaves the row unchanged
// and reports nothing, unlike upTo.
void JrTest::gotoLine(int gyoNo)
{
    grid()->setCol(entry::JrPageRow);
    GridColumn* no = grid()->columnByField(QStringLiteral("行No"));
    for (int i = 0; i < grid()->rowCount(); ++i) {
        if (grid()->cellValue(i, no->ColIndex()).toInt() == gyoNo) {
            grid()->setBookmark(grid()->bookmarkAt(i));
            break;
        }
    }
    grid()->flush();
    settle();
}

void JrTest::upTo(int gyoNo)
{
    // Bounded at 100 presses, so a cursor that stops moving, or a line that lies below, ends in
    // the failed assertion and not in an endless loop.
    for (int i = 0; i < 100 && cell(QStringLiteral("行No")) != QString::number(gyoNo); ++i) {
        grid()->sendKey(VbKey::Up);
        grid()->flush();
        settle();
    }
    ASSERT_EQ(cell(QStringLiteral("行No")), QString::number(gyoNo));
}

void JrTest::toColumn(int col)
{
    grid()->setCol(col);
    grid()->flush();
    settle();
}

void JrTest::typeAnd(const QString& text, int vbKey)
{
    grid()->typeText(text);
    grid()->sendKey(vbKey);
    grid()->flush();
    settle();
}

TextBox* JrTest::box(const char* name) const
{
    return jr()->control<TextBox>(QString::fromUtf8(name));
}

QString JrTest::label(const char* name) const
{
    return jr()->control<QLabel>(QString::fromUtf8(name))->text();
}

void JrTest::boxKey(const char* name, int vbKey)
{
    deliverKey(box(name), vbKey);
    // The key may have closed JR, and then there is no grid left to flush.
    if (nav.isLoaded(QStringLiteral("JR")))
        grid()->flush();
    settle();
}

bool JrTest::shown(const char* name) const
{
    // True when nothing inside the form hides the widget, even if the form's own window is not on
    // screen.
    return jr()->control<QWidget>(QString::fromUtf8(name))->isVisibleTo(jr());
}

QString JrTest::log() const
{
    return app.session.DadorLogPath.isEmpty() ? QString() : vb::FromCp932(env.readFile(app.session.DadorLogPath));
}

} // namespace qmv::zoriri::test
