// dorvan2's registered-name list as the clerk opens it, the program's start
// form: it takes the screen as the other screens do, and its columns, the
// names' two weights among them, stand in view without scrolling across.

#include "LayoutSweep.h"

#include "dorvan/DorvanApp.h"
#include "dorvan/DorvanForms.h"
#include "platform/db/Database.h"
#include "platform/grid/DataGrid.h"
#include "shared/schema/Schema.h"
#include "support/FormGeometry.h"

#include <QScreen>
#include <QTableView>

namespace qmv::test {
namespace {

class DorvanNamesList : public LayoutSweep {
protected:
    ~DorvanNamesList() override { nav.endProgram(); }
    dorvan::DorvanApp app;
    Navigator nav;
};

TEST_F(DorvanNamesList, OpensOverTheWholeScreenWithTheWeightsInView)
{
    app.profile = dorvan::DorvanProfile::dorvan2();
    dorvan::registerDorvanForms(nav, app, QString());
    // Three lines of 9,999 D13 12.0 m bars, all of one long name: its
    // weights run to six figures.
    makeDataFolder(3);
    auto hiroi = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\HIROI001.mdb"), true);
    schema::createMissing(*hiroi, schema::hiroiTables());
    hiroi->exec(QStringLiteral("INSERT INTO 登録名 (登録AN, 登録名, 表示番号) VALUES (1, ?, 0), (2, ?, 0)"),
                {QStringLiteral("１階　柱・梁　北側通り芯　Ａ～Ｆ"), QStringLiteral("２階")});
    DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"))
        ->exec(QStringLiteral("UPDATE 加工テーブル SET 登録名 = 1"));
    hiroi.reset();

    ASSERT_TRUE(open(nav, app.profile.startForm));
    Form* names = nav.form(QStringLiteral("touroku"));
    ASSERT_NE(names, nullptr);
    ASSERT_TRUE(names->isVisible());
    const QRect area = names->screen()->availableGeometry();
    EXPECT_EQ(names->frameGeometry(), area);

    auto* grid = names->control<DataGrid>(QStringLiteral("tourokumei"));
    ASSERT_NE(grid, nullptr);
    QTableView* view = grid->view();
    ASSERT_EQ(view->model()->columnCount(), 5);
    EXPECT_LE(columnsRight(view), view->viewport()->width());
    // The six-figure weight stands whole in both weight columns.
    const QFontMetrics fm(view->font());
    bool found = false;
    for (int c : {3, 4}) {
        const QString shown = view->model()->index(0, c).data().toString();
        found = found || shown.size() >= 7;
        EXPECT_LE(fm.horizontalAdvance(shown) + 4, view->columnWidth(c)) << c << " " << shown.toStdString();
    }
    EXPECT_TRUE(found);
    const QStringList faults = layoutFaults(names);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

} // namespace
} // namespace qmv::test
