/*
 * Puts a program's forms on screen one at a time against a fixed clock, fixed disk figures and a
 * fresh data folder, and collects what the layout checks find wrong. Tests build the data folder
 * first, then open forms through a Navigator they own and pass in. Each opening runs the event
 * loop before the form is judged, so a form that closes itself is seen as gone.
 */
#include "LayoutSweep.h"

#include "platform/core/DiskSpace.h"
#include "platform/core/IniFile.h"
#include "platform/db/Database.h"
#include "qb/CreateDataFolder.h"
#include "shared/schema/Schema.h"
#include "support/FormGeometry.h"
#include "support/FormSteps.h"

#include <QApplication>
#include <QTableView>
#include <QDateTime>
#include <QWidget>

#include <exception>

namespace qmv::test {

LayoutSweep::LayoutSweep()
{
    SystemInfo::setFixedNow(QDateTime(QDate(2026, 2, 28), QTime(10, 0, 0)));
    SystemInfo::pinDiskSpace(SystemInfo::DiskSpace{500LL << 30, 120LL << 30});
    // Whatever a form asks is answered with its default; what it said is not
    // this sweep's business.
    msgs.setOnUnexpected([](const QString&) {});
}

// Derived fixtures are destroyed before this body runs, so their forms and sessions have ended by
// the time the databases close.
LayoutSweep::~LayoutSweep()
{
    DatabaseRegistry::closeAll();
    SystemInfo::setFixedNow(QDateTime());
    SystemInfo::releaseDiskSpace();
}

void LayoutSweep::makeDataFolder(int lines)
{
    qb::createDataFolder();
    auto torvel = DatabaseRegistry::open(QString::fromLatin1(schema::kTorvel));
    torvel->exec(QStringLiteral("UPDATE 工事テーブル SET 工事名 = ? WHERE 番号 = 1"), {QStringLiteral("北棟新築工事")});
    Ini::WritePrivateProfileString(QStringLiteral("データ"), QStringLiteral("選択ＤＢ名"), QStringLiteral("GENBA001.MDB"),
                                   QStringLiteral("\\QMV\\DATA\\ZAVUV.INI"));
    // Pages hold 20 lines: n = 20 gives 頁 1, 行 20, and n = 21 gives 頁 2, 行 1. A count of zero adds
    // none.
    auto genba = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"));
    // The widest values a line holds: a four-figure count, a long cut
    // length, a full shipping date.
    for (int n = 1; n <= lines; ++n)
        genba->exec(QStringLiteral("INSERT INTO 加工テーブル (行No, 頁, 行, 部位, 階, 太さ, 伸切寸, 本数, ヶ所, 合計, 伸定尺, "
                                   "伸総計, 定尺本, 圧接, 予備2, 予備3, 形状No, 転日付) "
                                   "VALUES (?, ?, ?, 1, 1, 13, 11950, 9999, 99, 9999, 12.0, 9999, 1, 0, 1, 1, 1, "
                                   "'2026/02/28')"),
                    {n, (n - 1) / 20 + 1, (n - 1) % 20 + 1});
}

void LayoutSweep::settle()
{
    qmv::test::settle(10);
}

// Only an exception records a failure here; a form that is gone or hidden after settling just
// gives false, leaving the caller to decide whether that was expected.
bool LayoutSweep::open(Navigator& nav, const QString& name)
{
    try {
        nav.show(name);
    } catch (const std::exception& e) {
        ADD_FAILURE() << name.toStdString() << " did not open: " << e.what();
        return false;
    }
    settle();
    Form* f = nav.form(name);
    return f && f->isVisible();
}

// A window met by both loops has its faults listed twice, which is harmless while callers only
// test for an empty list and print it.
QStringList LayoutSweep::faultsOnScreen()
{
    QStringList faults;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && qobject_cast<Form*>(w))
            faults << layoutFaults(w);
    // Windows opened over a modal form are its children.
    for (QWidget* top : QApplication::topLevelWidgets())
        for (Form* child : top->findChildren<Form*>())
            if (child->isWindow() && child->isVisible())
                faults << layoutFaults(child);
    return faults;
}

// With staysUp false the form must have left the screen, and the faults are those of whatever
// remains. The flag is not consulted when name is the start form itself.
void LayoutSweep::expectReadable(Navigator& nav, const QString& startForm, const QString& name, bool staysUp)
{
    ASSERT_TRUE(nav.isRegistered(name)) << name.toStdString();
    ASSERT_TRUE(open(nav, startForm)) << startForm.toStdString() << " did not stay on screen";
    if (name != startForm) {
        const bool up = open(nav, name);
        EXPECT_EQ(up, staysUp) << name.toStdString() << (up ? " stayed" : " did not stay") << " on screen: "
                               << msgs.texts().join(u'|').toStdString();
    }
    const QStringList faults = faultsOnScreen();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

// Takes the maximum because columns can be reordered, so the last index need not be rightmost.
// Positions are relative to the viewport and shift with sideways scrolling.
int columnsRight(const QTableView* view)
{
    int right = 0;
    for (int c = 0; c < view->model()->columnCount(); ++c)
        if (!view->isColumnHidden(c))
            right = std::max(right, view->columnViewportPosition(c) + view->columnWidth(c));
    return right;
}

// The parameter becomes the test's name suffix, so it must be unique within its suite and hold
// only letters, digits and underscores.
std::string sweepName(const ::testing::TestParamInfo<const char*>& info)
{
    return info.param;
}

} // namespace qmv::test
