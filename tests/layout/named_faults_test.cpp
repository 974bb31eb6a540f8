// The screens the shop found hard to read, each as the clerk opens it: the
// shape window beside the line being typed, ...

#include "LayoutSweep.h"

#include "platform/grid/DataGrid.h"
#include "support/FormGeometry.h"
#include "zoriri/ZoririApp.h"
#include "zoriri/ZoririForms.h"
#include "zoriri/forms/DADOR.h"

#include <QScreen>

namespace qmv::test {
namespace {

class ZoririScreens : public LayoutSweep {
protected:
    ZoririScreens() { zoriri::registerZoririForms(nav, app); }
    ~ZoririScreens() override { nav.endProgram(); }
    zoriri::ZoririApp app;
    Navigator nav;
};

// The current line of the entry list on the screen, across the list.
QRect currentLine(zoriri::DADOR* entry)
{
    DataGrid* grid = entry->grid();
    const int top = grid->pixelsFromTwips(grid->RowTop(std::max(grid->Row(), 0)));
    return QRect(grid->mapToGlobal(QPoint(0, top)), QSize(grid->width(), grid->pixelsFromTwips(grid->RowHeight())));
}

TEST_F(ZoririScreens, TheShapeWindowOpensBesideTheLineBeingTyped)
{
    // More lines than the list shows: the last one stands at its foot.
    makeDataFolder(30);
    ASSERT_TRUE(open(nav, QStringLiteral("MAINMENU")));
    ASSERT_TRUE(open(nav, QStringLiteral("DADOR")));
    auto* entry = qobject_cast<zoriri::DADOR*>(nav.form(QStringLiteral("DADOR")));
    ASSERT_NE(entry, nullptr);
    // The first line, then the last: the window finds room below, then above.
    for (const bool last : {false, true}) {
        SCOPED_TRACE(last ? "last line" : "first line");
        entry->grid()->setCol(zoriri::DADOR::PosPageRow);
        settle();
        if (last)
            entry->grid()->MoveLast();
        else
            entry->grid()->MoveFirst();
        settle();
        entry->grid()->setCol(zoriri::DADOR::PosShape);
        settle();
        Form* shape = nav.form(QStringLiteral("KEIJO"));
        ASSERT_TRUE(shape && shape->isVisible());
        const QRect line = currentLine(entry);
        EXPECT_FALSE(shape->frameGeometry().intersects(line))
            << "window " << shape->frameGeometry().y() << "-" << shape->frameGeometry().bottom() << ", line "
            << line.y() << "-" << line.bottom();
        // At the list's foot there is room above the line only.
        if (last) {
            EXPECT_LT(shape->frameGeometry().bottom(), line.top());
        } else {
            EXPECT_GT(shape->frameGeometry().top(), line.bottom());
        }
        const QStringList faults = layoutFaults(shape);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
        shape->sendKey(VbKey::Escape);
        settle();
    }
}

} // namespace
} // namespace qmv::test
