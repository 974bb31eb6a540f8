// Where the shape window stands when it opens from edit mode: for every line
// the list shows, from its first to the one at its foot, the window, title
// bar and all, stands wholly on the screen, also at its first opening, when
// the window manager has not framed it yet.

#include "DadorFormTestSupport.h"

#include "shared/forms/entry/KEIJO.h"

#include <QGuiApplication>
#include <QScreen>

namespace qmv::shared::test {
namespace {

class ShapeWindowPlaceTest : public DadorTest {
protected:
    // Lets the window manager map and frame the window, and the window take
    // its place by that frame: on a desktop the frame comes from the window
    // manager a moment after the show, and each frame it tells places the
    // window again beside the line.
    void waitForFrame(const QWidget* w)
    {
        settle();
        if (QGuiApplication::platformName() == QLatin1String("xcb")) {
            EXPECT_TRUE(qmv::test::waitUntil([w] { return w->frameGeometry() != w->geometry(); })) << "not framed";
        }
        const auto placed = [this, w] { return dador()->shapeWindowPlace(w->frameGeometry().size()); };
        EXPECT_TRUE(qmv::test::waitUntil([w, placed] { return w->frameGeometry().topLeft() == placed(); }))
            << "frame at " << w->frameGeometry().x() << "," << w->frameGeometry().y() << ", placed at " << placed().x()
            << "," << placed().y();
        settle();
    }
};

TEST_F(ShapeWindowPlaceTest, StandsWhollyOnTheScreenOverEveryLineTheListShows)
{
    addLines(40);
    openDador();
    editMode();
    int lastRow = -1;
    for (int down = 0; down < 20; ++down) {
        gotoLine(1);
        for (int i = 0; i < down; ++i) {
            grid()->sendKey(VbKey::Down);
            settle();
        }
        // Past the foot of the list it scrolls: every line it shows was met.
        if (grid()->Row() <= lastRow)
            break;
        lastRow = grid()->Row();
        SCOPED_TRACE(lastRow);
        // Each opening its first, as after the entry was opened.
        nav.unload(QStringLiteral("KEIJO"));
        grid()->setCol(DADOR::PosShape);
        grid()->flush();
        settle();
        ASSERT_EQ(current(), QStringLiteral("KEIJO"));
        Form* shape = nav.form(QStringLiteral("KEIJO"));
        waitForFrame(shape);
        const QRect area = shape->screen()->availableGeometry();
        EXPECT_TRUE(area.contains(shape->frameGeometry()))
            << "window " << shape->frameGeometry().x() << "," << shape->frameGeometry().y() << " "
            << shape->frameGeometry().width() << "x" << shape->frameGeometry().height() << " on " << area.width()
            << "x" << area.height();
        shape->sendKey(VbKey::Escape);
        settle();
        ASSERT_FALSE(shape->isVisible());
    }
    EXPECT_GT(lastRow, 4);
}

} // namespace
} // namespace qmv::shared::test
