// Where the shape window stands when it opens from edit mode: for every line
// the list shows, from its first to the one at its foot, the window, title
// bar and all, stands wholly on the screen, also at its first opening, when
// the window manager has not framed it yet.

#include "DadorFormTestSupport.h"

#include "shared/forms/entry/KEIJO.h"

#include <QGuiApplication>
#include <QScreen>

#include <functional>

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
    // The current line's shape column entered: the shape window is up, in
    // its place by its frame.
    Form* openTheShapeWindow()
    {
        grid()->setCol(DADOR::PosShape);
        grid()->flush();
        settle();
        EXPECT_EQ(current(), QStringLiteral("KEIJO"));
        Form* shape = nav.form(QStringLiteral("KEIJO"));
        if (shape)
            waitForFrame(shape);
        return shape;
    }
    // Esc in the shape window: it goes.
    void leave(Form* shape)
    {
        shape->sendKey(VbKey::Escape);
        settle();
        EXPECT_FALSE(shape->isVisible());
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
        Form* shape = openTheShapeWindow();
        ASSERT_NE(shape, nullptr);
        const QRect area = shape->screen()->availableGeometry();
        EXPECT_TRUE(area.contains(shape->frameGeometry()))
            << "window " << shape->frameGeometry().x() << "," << shape->frameGeometry().y() << " "
            << shape->frameGeometry().width() << "x" << shape->frameGeometry().height() << " on " << area.width()
            << "x" << area.height();
        leave(shape);
    }
    EXPECT_GT(lastRow, 4);
}

// Moved off its place by what the clerk did not do, the window comes back
// beside its line: a placement the window manager answers after a later one
// leaves it a pixel left of its place, and the keep-on-screen step brings a
// window whose title bar was put above the screen down to the screen's top,
// over the lines at the top of the list.
TEST_F(ShapeWindowPlaceTest, MovedByAnythingButTheClerkComesBackBesideItsLine)
{
    struct Moved {
        const char* what;
        std::function<QPoint(const QRect& frame, const QRect& area)> to;
    };
    const Moved moves[] = {
        {"a pixel left of its place", [](const QRect& frame, const QRect&) { return frame.topLeft() - QPoint(1, 0); }},
        {"its title bar above the screen",
         [](const QRect& frame, const QRect& area) { return QPoint(frame.left() - 1, area.top() - 30); }},
    };
    addLines(20);
    openDador();
    editMode();
    gotoLine(6);
    for (const Moved& m : moves) {
        SCOPED_TRACE(m.what);
        Form* shape = openTheShapeWindow();
        ASSERT_NE(shape, nullptr);
        // Twice, each after the window came back: a move made before the
        // window took its place by its frame is undone by that placement.
        for (int time = 0; time < 2; ++time) {
            shape->move(m.to(shape->frameGeometry(), shape->screen()->availableGeometry()));
            waitForFrame(shape);
        }
        leave(shape);
        gotoLine(6);
    }
}

} // namespace
} // namespace qmv::shared::test
