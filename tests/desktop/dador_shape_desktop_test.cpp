// Dador's shape window on the desktop: it takes the keyboard from the
// entry when a line's shape column is reached and gives it back to the box
// the shape leads to (the cut length for a bent shape), its keyboard stays
// in its boxes and leaves from either with Esc or Alt+F4, and the continuous
// correction (F5) opens it line after line, pausing in FrmKeijoPause, whose
// button the keyboard presses; every key typed through the X server.

#include "DesktopDador.h"

#include "shared/schema/Schema.h"

#include <QLineEdit>
#include <QMoveEvent>
#include <QPointer>

#include <algorithm>
#include <optional>
#include <string>

namespace qmv::dador::test {
namespace {

using namespace qmv::test;
using shared::list::ListLine;
using shared::list::ListRepository;

class DesktopShapeWindowTest : public DesktopDadorTest {
protected:
    void SetUp() override
    {
        DesktopDadorTest::SetUp();
        if (HasFatalFailure())
            return;
        // Shape 20: an L of two legs a and b, cut a + b.
        auto torvel = DatabaseRegistry::open(QString::fromLatin1(schema::kTorvel));
        int inner = 1;
        for (const char* row : {" LINE  1000,1000,1000,3000,0,", " LINE  1000,1000,6000,1000,0,",
                                " SIZE  1,500,2000", " SIZE  2,3500,500"}) {
            torvel->exec(QStringLiteral("INSERT INTO 形状テーブル (形状コード, 内部コード, 形状データ, 計算式) VALUES (20, ?, ?, ?)"),
                         {inner, QString::fromLatin1(row), inner == 1 ? QVariant(QStringLiteral("A+B")) : QVariant()});
            ++inner;
        }
    }
    Form* shape() const { return shapeWindow(); }

    // Where the window's frame goes beside its line, by the frame as the
    // program knows it now.
    QPoint place() const { return entry()->shapeWindowPlace(shape()->frameGeometry().size()); }
    // The window's frame stands at `at`, as the program knows it and as the
    // X server has it (no move of the program's still on its way).
    bool standsAt(const QPoint& at) const
    {
        return shape()->frameGeometry().topLeft() == at && serverPlaceOf(shape()) == shape()->geometry().topLeft();
    }
    std::string frameText() const
    {
        const QRect f = shape()->frameGeometry();
        const QPoint p = place();
        const std::optional<QPoint> server = serverPlaceOf(shape());
        return "frame at " + std::to_string(f.x()) + "," + std::to_string(f.y()) + ", placed at "
               + std::to_string(p.x()) + "," + std::to_string(p.y()) + ", the client area by the X server at "
               + (server ? std::to_string(server->x()) + "," + std::to_string(server->y()) : std::string("none"));
    }
    // A new line's shape window up, with the keyboard in its shape box and
    // its frame where its line places it.
    void openTheShapeWindow()
    {
        openTheNewLinesShapeWindow();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(waitUntil([this] { return standsAt(place()); })) << frameText();
    }
};

// The places the window system tells the window it was moved to.
class ToldMoves : public QObject {
public:
    explicit ToldMoves(QWidget* w) : m_w(w) { w->installEventFilter(this); }
    ~ToldMoves() override
    {
        if (m_w)
            m_w->removeEventFilter(this);
    }
    QList<QPoint> places;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Move && event->spontaneous())
            places << static_cast<QMoveEvent*>(event)->pos();
        return false;
    }

private:
    QPointer<QWidget> m_w;
};

// Moved by the window manager after it was placed, as the window manager
// moves a window another program asks it to (and as it answers a placement
// made before the frame was known after a later one), the shape window
// comes back beside its line.
TEST_F(DesktopShapeWindowTest, MovedByTheWindowManagerItComesBackBesideItsLine)
{
    openTheShapeWindow();
    if (HasFatalFailure())
        return;
    const QPoint inPlace = shape()->geometry().topLeft();
    ToldMoves told(shape());
    ASSERT_TRUE(askTheWindowManagerToMove(shape(), inPlace - QPoint(200, 150)));
    ASSERT_TRUE(waitUntil([&told, inPlace] {
        return std::any_of(told.places.begin(), told.places.end(), [inPlace](const QPoint& p) { return p != inPlace; });
    })) << "the window manager never moved the window: "
        << frameText();
    EXPECT_TRUE(waitUntil([this] { return standsAt(place()); })) << frameText();
    EXPECT_EQ(keyboardControl(shape()), QStringLiteral("txtNo")) << keyboardName().toStdString();
}

// Dragged by the clerk by its title bar, the shape window stays where the
// clerk put it while the clerk types in it.
TEST_F(DesktopShapeWindowTest, DraggedByTheClerkItStaysWhereTheClerkPutIt)
{
    openTheShapeWindow();
    if (HasFatalFailure())
        return;
    const QPoint put = place() + QPoint(-60, -40);
    ASSERT_TRUE(dragByTheTitleBar(shape(), put - place())) << frameText();
    ASSERT_TRUE(waitUntil([this, put] { return standsAt(put); })) << frameText();
    DESKTOP_TEXT("2");
    EXPECT_TRUE(standsAt(put)) << frameText();
}

// A bent shape's last leg typed: the window goes and the keyboard is in the
// entry's cut-length box, which shows the shape's cut length; Enter there
// goes on to the pieces.
TEST_F(DesktopShapeWindowTest, ABentShapeGivesTheKeyboardBackToTheCutLengthBox)
{
    openTheNewLinesShapeWindow();
    if (HasFatalFailure())
        return;
    enter("20");
    EXPECT_EQ(keyboardControl(shape()), QStringLiteral("txtSunpo")) << keyboardName().toStdString();
    enter("1500");
    EXPECT_EQ(keyboardControl(shape()), QStringLiteral("txtSunpo")) << keyboardName().toStdString();
    enter("800");
    EXPECT_FALSE(shape()->isVisible());
    ASSERT_TRUE(waitActive(entry())) << keyboardName().toStdString();
    EXPECT_EQ(keyboardControl(entry()), QStringLiteral("txtKirisun")) << keyboardName().toStdString();
    EXPECT_EQ(entry()->control<QLineEdit>(QStringLiteral("txtKirisun"))->text(), QStringLiteral("2300"));
    DESKTOP_TYPE(VbKey::Return);
    EXPECT_EQ(keyboardControl(entry()), QStringLiteral("txtHonsu")) << keyboardName().toStdString();
}

// The shape window's keyboard stays in its two boxes, typed through the X
// server: Tab in the shape box takes the shape as Enter does, Shift+Tab in
// the first dimension goes back to the shape box as ← does. Esc and Alt+F4
// (the window manager's close) leave the window from either box, the line
// in hand as it was, and give the entry the keyboard back, whose Esc ends it.
TEST_F(DesktopShapeWindowTest, TheShapeWindowsBoxesKeepTheKeyboardAndEscOrAltF4LeavesFromEither)
{
    struct Way {
        const char* what;
        bool inTheDimension;
        int key;
        int shift;
    };
    const Way ways[] = {
        {"Esc in the dimension box", true, VbKey::Escape, 0},
        {"Alt+F4 in the dimension box", true, VbKey::F4, VbKey::AltMask},
        {"Alt+F4 in the shape box", false, VbKey::F4, VbKey::AltMask},
    };
    for (const Way& w : ways) {
        SCOPED_TRACE(w.what);
        desktopGenba()->exec(QStringLiteral("DELETE FROM 加工テーブル WHERE 行No > 6"));
        openTheNewLinesShapeWindow();
        if (HasFatalFailure())
            return;
        DESKTOP_TEXT("20");
        DESKTOP_TYPE(VbKey::Tab);
        ASSERT_EQ(keyboardControl(shape()), QStringLiteral("txtSunpo")) << keyboardName().toStdString();
        DESKTOP_TYPE(VbKey::Tab, VbKey::ShiftMask);
        ASSERT_EQ(keyboardControl(shape()), QStringLiteral("txtNo")) << keyboardName().toStdString();
        if (w.inTheDimension) {
            DESKTOP_TYPE(VbKey::Return);
            ASSERT_EQ(keyboardControl(shape()), QStringLiteral("txtSunpo")) << keyboardName().toStdString();
        }
        DESKTOP_TYPE(w.key, w.shift);
        ASSERT_TRUE(waitUntil([this] { return !shape()->isVisible(); })) << keyboardName().toStdString();
        ASSERT_TRUE(waitActive(entry())) << keyboardName().toStdString();
        EXPECT_EQ(entry()->KeijoESCF, -1);
        DESKTOP_TYPE(VbKey::Escape);
        ASSERT_TRUE(waitUntil([this] { return !entry(); })) << keyboardName().toStdString();
        EXPECT_TRUE(waitActive(nav.form(QStringLiteral("SUBMENU")))) << keyboardName().toStdString();
        EXPECT_EQ(numbers(), (QList<int>{1, 2, 3, 4, 5, 6}));
    }
}

// F5 in editing starts the continuous correction on the line the page/row
// pop-up stands on: the shape window opens for it and, once its shape is
// typed, for the next line, each time with the keyboard in its shape box;
// after two lines FrmKeijoPause stops the run with the keyboard on its
// button, whose Enter carries the run on to the next line.
TEST_F(DesktopShapeWindowTest, TheContinuousCorrectionOpensLineAfterLineAndPausesWithTheKeyboardOnItsButton)
{
    correctTwoLinesUpToThePause();
    if (HasFatalFailure())
        return;
    DESKTOP_TYPE(VbKey::Return);
    EXPECT_TRUE(waitUntil([this] { return !nav.isLoaded(QStringLiteral("FrmKeijoPause")); }))
        << keyboardName().toStdString();
    ASSERT_TRUE(waitActive(shape())) << keyboardName().toStdString();
    EXPECT_EQ(lineNo(), QStringLiteral("5"));
    EXPECT_EQ(keyboardControl(shape()), QStringLiteral("txtNo")) << keyboardName().toStdString();
    DESKTOP_TYPE(VbKey::Escape);
    EXPECT_EQ(ListRepository(*desktopGenba()).byNumber(3).value_or(ListLine{}).sunpo[0].value_or(0), 4000);
    EXPECT_EQ(ListRepository(*desktopGenba()).byNumber(4).value_or(ListLine{}).sunpo[0].value_or(0), 5000);
}

} // namespace
} // namespace qmv::dador::test
