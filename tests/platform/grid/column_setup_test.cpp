// A screen's column set-up held on the grid: the columns come out laid out
// exactly as when every change is laid out at once, the views take the new
// column set once, and what changes after the set-up is laid out at once.

#include "GridTestSupport.h"

#include <QHeaderView>
#include <QSignalSpy>

#include <functional>

using namespace qmv;
using namespace qmv::test;

namespace {

// Everything the views show of the columns: per view, per column, hidden
// and width in pixels and the heading; and the grid's own places in twips.
QStringList laidOut(DataGrid& g)
{
    QStringList out;
    const QList<QTableView*> views = g.findChildren<QTableView*>();
    for (int v = 0; v < views.size(); ++v) {
        QTableView* view = views.at(v);
        QAbstractItemModel* m = view->model();
        out << QStringLiteral("view %1: %2 columns, %3 rows").arg(v).arg(m->columnCount()).arg(m->rowCount());
        for (int c = 0; c < m->columnCount(); ++c)
            out << QStringLiteral("  %1 %2 %3 %4")
                       .arg(c)
                       .arg(view->isColumnHidden(c) ? QStringLiteral("hidden") : QStringLiteral("shown"))
                       .arg(view->columnWidth(c))
                       .arg(m->headerData(c, Qt::Horizontal).toString());
        out << QStringLiteral("  geometry %1,%2 %3x%4")
                   .arg(view->x())
                   .arg(view->y())
                   .arg(view->width())
                   .arg(view->height());
    }
    for (int c = 0; c < g.columnCount(); ++c)
        out << QStringLiteral("column %1 at %2 wide %3").arg(c).arg(g.columnLeft(c)).arg(g.columnWidth(c));
    return out;
}

struct ColumnPlan {
    const char* what;
    // Columns the grid has before (a screen laying its grid out again).
    bool before;
    bool shown;
    std::function<void(DataGrid&, DataControl&)> columns;
};

void entryColumns(DataGrid& g, DataControl&)
{
    g.setColumnsFill(true);
    g.clearColumns();
    const struct {
        const char* caption;
        const char* field;
        int width;
        bool visible;
    } cols[] = {
        {"頁/行", "頁行", 600, true},   {"", "行No", 300, false},         {"部　位", "部位", 1200, true},
        {"Ｄ", "太さ", 200, true},      {"切寸法\r(mm)", "伸切寸", 1000, true}, {"本数", "本数", 700, true},
        {"ヶ\r所", "ヶ所", 500, true}, {"圧\r接", "圧接", 500, false},
    };
    for (const auto& c : cols) {
        GridColumn& col = g.addColumn();
        col.setDataField(QString::fromUtf8(c.field));
        col.setCaption(QString::fromUtf8(c.caption));
        col.setHeadAlignment(GridAlign::Center);
        col.setWidth(c.width);
        col.setVisible(c.visible);
    }
    QFont head(QStringLiteral("IPAGothic"));
    head.setPointSizeF(14);
    head.setBold(true);
    g.setHeadFont(head);
    g.setHeadLines(2);
}

void splitColumns(DataGrid& g, DataControl& dc)
{
    g.clearColumns();
    addListColumns(g);
    g.Columns(cKirisun).setVisible(false);
    g.setFrozenColumns(2);
    g.Columns(cBui).setWidth(2000);
    g.setDataSource(&dc);
}

void fewerColumnsInserted(DataGrid& g, DataControl&)
{
    g.clearColumns();
    for (const char* caption : {"部位", "本数"}) {
        GridColumn& c = g.addColumn();
        c.setCaption(QString::fromUtf8(caption));
        c.setWidth(900);
    }
    // One put in front of the others.
    GridColumn& first = g.addColumn(0);
    first.setCaption(QStringLiteral("頁/行"));
    first.setWidth(700);
    g.setColumnsFill(true);
}

} // namespace

TEST_F(BoundGridTest, AHeldColumnSetUpLaysTheColumnsOutAsEachChangeWould)
{
    const ColumnPlan plans[] = {
        {"the entry's columns filling the grid", false, false, entryColumns},
        {"the entry's columns again on a shown grid", true, true, entryColumns},
        {"a frozen split with a hidden column, bound within", false, false, splitColumns},
        {"a frozen split set up again on a shown grid", true, true, splitColumns},
        {"fewer columns, one inserted in front, then the fill", true, true, fewerColumnsInserted},
    };
    for (const ColumnPlan& s : plans) {
        SCOPED_TRACE(s.what);
        std::unique_ptr<DataGrid> grids[2];
        for (int held = 0; held < 2; ++held) {
            auto& g = grids[held];
            g = std::make_unique<DataGrid>();
            g->resize(760, 300);
            if (s.before) {
                addListColumns(*g);
                g->setDataSource(dc.get());
            }
            if (s.shown) {
                g->show();
                QCoreApplication::processEvents();
            }
            if (held) {
                const DataGrid::ColumnSetUp setUp(*g);
                s.columns(*g, *dc);
            } else {
                s.columns(*g, *dc);
            }
            g->show();
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(laidOut(*grids[1]).join(QLatin1Char('\n')), laidOut(*grids[0]).join(QLatin1Char('\n')));
    }
}

TEST_F(BoundGridTest, AHeldColumnSetUpGivesTheViewsTheNewColumnsOnce)
{
    QTableView* view = grid->findChild<QTableView*>();
    ASSERT_NE(view, nullptr);
    QSignalSpy resets(view->model(), &QAbstractItemModel::modelReset);
    {
        const DataGrid::ColumnSetUp setUp(*grid);
        // A nested hold (a helper the screen calls) ends with the outer one.
        {
            const DataGrid::ColumnSetUp inner(*grid);
            entryColumns(*grid, *dc);
        }
        EXPECT_EQ(resets.count(), 0);
        grid->Columns(2).setWidth(1500);
    }
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(view->model()->columnCount(), grid->columnCount());
}

TEST_F(BoundGridTest, AColumnChangedAfterItsSetUpIsLaidOutAtOnce)
{
    {
        const DataGrid::ColumnSetUp setUp(*grid);
        grid->clearColumns();
        addListColumns(*grid);
    }
    QCoreApplication::processEvents();
    ASSERT_EQ(grid->columnWidth(cBui), 1200);
    // Each change of a property a screen makes once the grid shows.
    grid->Columns(cBui).setWidth(1800);
    EXPECT_EQ(grid->columnWidth(cBui), 1800);
    grid->Columns(cFutosa).setVisible(false);
    EXPECT_EQ(grid->columnLeft(cFutosa), -1);
    EXPECT_EQ(grid->Columns(cKirisun).Left() - grid->Columns(cBui).Left(), 1800);
    grid->Columns(cHonsu).setCaption(QStringLiteral("本　数"));
    QTableView* view = grid->findChild<QTableView*>();
    EXPECT_EQ(view->model()->headerData(cHonsu, Qt::Horizontal).toString(), QStringLiteral("本　数"));
    // And in the fill mode, where one column's change moves the others.
    grid->setColumnsFill(true);
    const int before = grid->columnWidth(cPageRow);
    grid->Columns(cFutosa).setVisible(true);
    EXPECT_LT(grid->columnWidth(cPageRow), before);
}
