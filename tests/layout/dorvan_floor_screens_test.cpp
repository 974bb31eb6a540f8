// dorvan1's floor and member screens as the clerk opens them from the tally
// menu, after a run over every floor of a list whose weights run to six
// figures: each screen takes the screen's whole width, its grid's columns
// fill the grid, and every figure stands whole in its column.

#include "LayoutSweep.h"

#include "dorvan/DorvanApp.h"
#include "dorvan/DorvanForms.h"
#include "platform/db/Database.h"
#include "platform/grid/DataGrid.h"
#include "shared/tally/SavedTallyTables.h"
#include "support/FormGeometry.h"

#include <QScreen>
#include <QTableView>

namespace qmv::test {
namespace {

class DorvanFloorWidths : public LayoutSweep {
protected:
    ~DorvanFloorWidths() override { nav.endProgram(); }
    void SetUp() override
    {
        LayoutSweep::SetUp();
        dorvan::registerDorvanForms(nav, app, QString());
        // Three lines of 9,999 D13 12.0 m bars on floor 1, member 1: 356,964 kg.
        makeDataFolder(3);
        auto genba = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"));
        ASSERT_TRUE(shared::tally::prepareSavedTallyTables(*genba).failed.isEmpty());
        ASSERT_TRUE(open(nav, QStringLiteral("JSMENU")));
    }
    // The screen a menu key opens, run over every floor (F2, F1).
    Form* runFromMenu(int menuKey, const char* name)
    {
        nav.form(QStringLiteral("JSMENU"))->sendKey(menuKey);
        settle();
        Form* screen = nav.form(QString::fromLatin1(name));
        if (!screen || !screen->isVisible())
            return nullptr;
        screen->sendKey(VbKey::F2);
        screen->sendKey(VbKey::F1);
        settle();
        return screen;
    }
    void expectAcrossTheScreen(Form* screen, const char* gridName)
    {
        ASSERT_NE(screen, nullptr);
        const QRect area = screen->screen()->availableGeometry();
        EXPECT_EQ(screen->frameGeometry().width(), area.width());
        auto* grid = screen->control<DataGrid>(QString::fromLatin1(gridName));
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->width(), screen->width());
        for (const char* band : {"SSPanel1", "SSPanel2", "SSPanel3"})
            EXPECT_EQ(screen->control<QWidget>(QString::fromLatin1(band))->width(), screen->width()) << band;
        // The columns fill the grid, with no scrolling across.
        QTableView* view = grid->view();
        const int right = columnsRight(view);
        EXPECT_GE(right, view->viewport()->width() * 9 / 10);
        EXPECT_LE(right, view->viewport()->width());
        // The six-figure weight stands whole, bold as a marked row shows it.
        QFont bold = view->font();
        bold.setBold(true);
        const QFontMetrics fm(bold);
        bool found = false;
        for (int r = 0; r < view->model()->rowCount(); ++r)
            for (int c = 1; c < view->model()->columnCount(); ++c) {
                QString text = view->model()->index(r, c).data().toString();
                if (text.remove(u',') == QStringLiteral("356964")) {
                    found = true;
                    EXPECT_LE(fm.horizontalAdvance(view->model()->index(r, c).data().toString()) + 4,
                              view->columnWidth(c))
                        << r << "," << c;
                }
            }
        EXPECT_TRUE(found);
        // And a six-figure weight with its comma would too, in every column.
        for (int c = 1; c < view->model()->columnCount(); ++c)
            EXPECT_LE(fm.horizontalAdvance(QStringLiteral("999,999")) + 4, view->columnWidth(c)) << c;
        const QStringList faults = layoutFaults(screen);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    }

    dorvan::DorvanApp app;
    Navigator nav;
};

TEST_F(DorvanFloorWidths, TheFloorScreenTakesTheScreensWidth)
{
    expectAcrossTheScreen(runFromMenu(VbKey::F8, "KAIJS"), "dbgKai");
}

TEST_F(DorvanFloorWidths, TheMemberScreenTakesTheScreensWidth)
{
    expectAcrossTheScreen(runFromMenu(VbKey::F9, "BUIJS"), "dbgBui");
}

} // namespace
} // namespace qmv::test
