/*
 * Drives the entry form through the menu, key presses and focus as a user does, and reaches around
 * it to the stored lines for set-up and checking. A test first fills the list with addLines, then
 * opens the form with openDador, moves with gotoLine or editMode, types with typeAnd and reads
 * back through line or allLines. The stored lines are reached through genba(), which asks the
 * registry for one fixed path on each call. The input helpers call settle() before they hand
 * control back to the test.
 */
#include "DadorFormTestSupport.h"

#include "platform/core/IniFile.h"
#include "platform/core/SettingsStore.h"
#include "platform/db/Database.h"
#include "platform/ui/TextBox.h"
#include "shared/forms/entry/KEIJO.h"
#include "shared/list/LineDerived.h"
#include "shared/list/ListRepository.h"
#include "shared/schema/Schema.h"
#include "support/EntryTesting.h"
#include "support/ListLines.h"
#include "support/WindowActivation.h"

#include <QApplication>
#include <QCoreApplication>

namespace qmv::shared::test {

using namespace shared::list;

namespace {
const QString kGenba = QStringLiteral("\\QMV\\DATA\\GENBA001.MDB");

std::shared_ptr<Database> genba()
{
    return DatabaseRegistry::open(kGenba);
}
} // namespace

void DadorTest::SetUp()
{
    makeDataFolder();
    setSlot(1, QStringLiteral("工事名"), QStringLiteral("北棟"));
    qmv::test::answerShapeWindow(nav, app.entryContext(), shapeAnswer);
    // The program's start reads the switches the entry reads.
    start();
}

void DadorTest::addLines(int n)
{
    ListRepository repo(*genba());
    for (int i = 1; i <= n; ++i) {
        repo.insert(qmv::test::entryFixtureLine(i));
    }
}

ListLine DadorTest::line(int gyoNo) const
{
    return qmv::test::storedLine(*genba(), gyoNo);
}

std::vector<ListLine> DadorTest::allLines() const
{
    return qmv::test::allLines(*genba());
}

void DadorTest::updateLine(int gyoNo, const QString& column, const QVariant& value)
{
    qmv::test::updateLine(*genba(), gyoNo, column, value);
}

void DadorTest::setSetting(const QString& section, const QString& key, const QVariant& value)
{
    Settings::SaveSetting(QStringLiteral("Dador"), section, key, value.toString());
}

void DadorTest::setZavuv(const QString& section, const QString& key, const QString& value)
{
    Ini::WritePrivateProfileString(section, key, value, QString::fromLatin1(schema::kZavuvIni));
}

void DadorTest::openDador()
{
    // A form left open by an earlier step is hidden first, so a second call goes through the menu
    // again; with no form showing there is nothing to hide.
    if (!current().isEmpty())
        nav.hide(current());
    nav.show(QStringLiteral("SUBMENU"));
    key(VbKey::F3);
    settle();
    // A failed ASSERT leaves only this helper, and the calling test runs on.
    ASSERT_EQ(current(), QStringLiteral("DADOR"));
}

DADOR* DadorTest::dador() const
{
    return qobject_cast<DADOR*>(nav.form(QStringLiteral("DADOR")));
}

int DadorTest::colOf(const QString& field) const
{
    GridColumn* c = grid()->columnByField(field);
    // A field without a column gives -1, which callers must not take for a column number.
    return c ? c->ColIndex() : -1;
}

void DadorTest::gotoLine(int gyoNo)
{
    // When no row has the number the loop ends without moving the bookmark, so the row stays as it
    // was.
    grid()->setCol(DADOR::PosPageRow);
    for (int i = 0; i < grid()->rowCount(); ++i) {
        if (grid()->cellValue(i, colOf(QStringLiteral("行No"))).toInt() == gyoNo) {
            grid()->setBookmark(grid()->bookmarkAt(i));
            break;
        }
    }
    grid()->flush();
    settle();
}

void DadorTest::editMode()
{
    auto* bui = dador()->control<TextBox>(QStringLiteral("txtBui"));
    bui->setFocus();
    deliverKey(bui, VbKey::F1);
    settle();
}

void DadorTest::typeAnd(const QString& text, int vbKey)
{
    grid()->typeText(text);
    grid()->sendKey(vbKey);
    settle();
}

void expectTypedLine(const ListLine& l)
{
    // The derived fields follow from the typed ones: 4 × 2 places is 8 pieces, a 6 m bar yields
    // 6000 / 2000 = 3, and 8 / 3 rounds up to 3 bars.
    EXPECT_EQ(l.bui, 3);
    EXPECT_EQ(l.kai, 5);
    EXPECT_EQ(l.meisyo, QStringLiteral("柱"));
    EXPECT_EQ(l.fugo, QStringLiteral("C1"));
    EXPECT_EQ(l.tori1, QStringLiteral("X1"));
    EXPECT_EQ(l.tori2, QStringLiteral("Y2"));
    EXPECT_EQ(l.tori3, QStringLiteral("Z"));
    EXPECT_EQ(l.futosa, 13);
    EXPECT_EQ(l.keijoNo, 2);
    EXPECT_EQ(l.kirisun, 2000);
    EXPECT_EQ(l.honsu, 4);
    EXPECT_EQ(l.kasho, 2);
    EXPECT_EQ(l.goukei, 8);
    EXPECT_EQ(l.honTei, 3);
    EXPECT_EQ(l.souKei, 3);
    EXPECT_EQ(l.teijyakuHon, QStringLiteral("3/6.0"));
}

} // namespace qmv::shared::test
