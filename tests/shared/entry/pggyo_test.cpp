/*
 * Checks the page and row pop-up in two layers: first the bare rules for throttling, bounded
 * moves, handed-back keys and the caption, then the form itself driven by sendKey. In the form
 * tests the fixture plays the entry form: the callbacks in PgGyoHost read and change its `lines`
 * and `current`, so a test sees a step as a change of `current`. Time comes from a pinned system
 * clock that is set before each timed press, which makes the throttle's answers exact. Keys handed
 * back arrive through the event loop, so events must be processed before they are checked.
 */
#include "shared/entry/PgGyoStepper.h"
#include "shared/forms/entry/PgGyoCntFrm.h"

#include "EntryHostTestSupport.h"

#include <QCoreApplication>
#include <QLabel>

#include <gtest/gtest.h>

#include <vector>

namespace qmv::shared {
namespace {

using shared::entry::PgGyoMove;
using shared::entry::PgGyoThrottle;
using shared::PgGyoCntFrm;
using shared::PgGyoHost;

// ---- The rules ----

TEST(PgGyoStepper, ThrottleByElapsedTimeOrTheFifthPress)
{
    // Time is measured from the last press that stepped, not from the last press. In the held key
    // case 150 is refused, 50 ms after the step at 100, and 230 passes, 130 ms after it. In the
    // next case 10 to 40 are refused, 50 is the fifth press since the step at 0, and that step
    // starts the count anew, so 60 is refused. The last case shows that a real difference counts:
    // 1090 and 1110 lie in different tenths but only 20 ms apart.
    const struct {
        const char* what;
        std::vector<qint64> presses;  // ms of each press
        std::vector<bool> steps;
    } cases[] = {
        {"first press after the form opened", {0}, {true}},
        {"held key: one step per 100 ms", {0, 30, 60, 99, 100, 150, 230}, {true, false, false, false, true, false, true}},
        {"fifth press since the last step", {0, 10, 20, 30, 40, 50, 60}, {true, false, false, false, false, true, false}},
        {"ten seconds apart is far apart", {0, 10000}, {true, true}},
        {"either side of a tenth is not", {1090, 1110}, {true, false}},
    };
    for (const auto& c : cases) {
        PgGyoThrottle t;
        t.reset();
        std::vector<bool> got;
        for (qint64 ms : c.presses)
            got.push_back(t.press(ms));
        EXPECT_EQ(got, c.steps) << c.what;
    }
}

TEST(PgGyoStepper, FirstPressStepsAgainAfterTheFormReopens)
{
    PgGyoThrottle t;
    // A throttle that was never reset also lets its first press through.
    EXPECT_TRUE(t.press(1000));
    EXPECT_FALSE(t.press(1010));
    t.reset();
    // Only 20 ms after the step at 1000 and far from a fifth press, so nothing but the reset can
    // let this one through.
    EXPECT_TRUE(t.press(1020));  // the count set back to 5 makes the next press the sixth
}

TEST(PgGyoStepper, MovesAreBoundedByRowPosition)
{
    // Positions count from 0, and a position equal to the row count stands just past the last row:
    // with 5 rows, Up from 5 goes back, while Down has nowhere to go. An empty list allows no
    // move.
    const struct {
        int key, position, rows;
        PgGyoMove move;
    } cases[] = {
        {VbKey::Up, 0, 5, PgGyoMove::None},     {VbKey::Up, 1, 5, PgGyoMove::Previous},
        {VbKey::Up, 5, 5, PgGyoMove::Previous}, {VbKey::Down, 4, 5, PgGyoMove::None},
        {VbKey::Down, 3, 5, PgGyoMove::Next},   {VbKey::Down, 0, 1, PgGyoMove::None},
        {VbKey::Down, 5, 5, PgGyoMove::None},   {VbKey::Up, 0, 0, PgGyoMove::None},
        {VbKey::Left, 2, 5, PgGyoMove::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shared::entry::pgGyoMove(c.key, c.position, c.rows), c.move) << c.key << " at " << c.position;
}

TEST(PgGyoStepper, HandedBackKeys)
{
    for (int k : {int(VbKey::Return), int(VbKey::Escape), int(VbKey::Insert), int(VbKey::Delete), int(VbKey::F3),
                  int(VbKey::F7), int(VbKey::F12)})
        EXPECT_TRUE(shared::entry::pgGyoHandsBack(k)) << k;
    for (int k : {int(VbKey::F1), int(VbKey::F2), int(VbKey::A), int(VbKey::D0), int(VbKey::Left), int(VbKey::Up)})
        EXPECT_FALSE(shared::entry::pgGyoHandsBack(k)) << k;
    // The rule joins the parts with carriage returns, while the label in the form tests reads back
    // with line feeds.
    EXPECT_EQ(shared::entry::pgGyoCaption(3, 12), "3\r/\r12");
    // Null page and row give empty text, and the separators stay.
    EXPECT_EQ(shared::entry::pgGyoCaption(QVariant(), QVariant()), "\r/\r");
}

// ---- The pop-up, driven by its keys with a pinned clock ----

class PgGyoFormTest : public test::EntryProgramTest {
protected:
    // Member initialisers have run by now, so the pinned clock, the four lines and the current
    // position are ready before the pop-up first asks for them.
    PgGyoFormTest()
    {
        // Loading without showing leaves room to set the host before the first show. The cast is
        // unchecked, so the name must be the one this class is registered under.
        popup = static_cast<PgGyoCntFrm*>(nav.load("PgGyoCntFrm"));
        throttle.reset();
        PgGyoHost host;
        host.owner = &entryForm;
        host.position = [this] { return current; };
        host.rowCount = [this] { return int(lines.size()); };
        // No bounds check here: the pop-up's own limits must keep `current` inside the list.
        host.step = [this](bool next) { current += next ? 1 : -1; };
        host.pageRow = [this]() -> std::pair<QVariant, QVariant> {
            // The position past the last line has no entry to index, so it answers with nulls,
            // which the caption rule accepts.
            if (current >= int(lines.size()))
                return {QVariant(), QVariant()};
            return lines[size_t(current)];
        };
        host.handBack = [this](int key) { handedBack.push_back(key); };
        // Handed over by address: the throttle stays the fixture's, and must live as long as the
        // pop-up may use it.
        host.throttle = &throttle;
        popup->setHost(host);
        nav.show("PgGyoCntFrm");
    }
    QString caption() const { return popup->control<QLabel>("PgGyoLbl")->text(); }
    void press(int key, qint64 atMs)
    {
        // The clock is set before the key is sent, because the throttle judges the press by the
        // time read while the key is handled.
        SystemInfo::setFixedNow(QDateTime::fromMSecsSinceEpoch(atMs));
        popup->sendKey(key);
    }

    // Each press pins the clock at its time; released after the test.
    test::SystemInfoPin pin{QDateTime::fromMSecsSinceEpoch(0)};
    PgGyoCntFrm* popup = nullptr;
    QObject entryForm;  // the form the pop-up serves
    PgGyoThrottle throttle;
    // Page and row of each line; row numbers with a gap, as before a renumbering.
    std::vector<std::pair<QVariant, QVariant>> lines{{1, 1}, {1, 2}, {1, 5}, {2, 1}};
    // Index of the third line, page 1 row 5.
    int current = 2;
    std::vector<int> handedBack;
};

TEST_F(PgGyoFormTest, ShowsThePageAndRowOfTheCurrentLine)
{
    EXPECT_EQ(popup->objectName(), "PgGyoCntFrm");
    // The stored row number 5 is shown, not the position, which would be 3.
    EXPECT_EQ(caption(), "1\n/\n5");
}

TEST_F(PgGyoFormTest, UpStepsOncePerTenthAndStopsAtTheFirstRow)
{
    press(VbKey::Up, 1000);  // first press always steps
    EXPECT_EQ(current, 1);
    EXPECT_EQ(caption(), "1\n/\n2");
    press(VbKey::Up, 1050);  // key repeat inside 100 ms
    EXPECT_EQ(current, 1);
    press(VbKey::Up, 1100);
    EXPECT_EQ(current, 0);
    EXPECT_EQ(caption(), "1\n/\n1");
    press(VbKey::Up, 2000);  // first row: no move, caption rewritten all the same
    EXPECT_EQ(current, 0);
    EXPECT_EQ(caption(), "1\n/\n1");
    EXPECT_TRUE(popup->isVisible());
    EXPECT_TRUE(handedBack.empty());
}

TEST_F(PgGyoFormTest, DownStopsAtTheLastRowAndTheFifthPressSteps)
{
    press(VbKey::Down, 0);
    EXPECT_EQ(current, 3);
    // Gives Down a row to move to. Without it the presses that follow would be stopped by the end
    // of the list and would prove nothing about the throttle.
    lines.push_back({2, 2});
    for (qint64 ms : {10, 20, 30, 40})
        press(VbKey::Down, ms);
    EXPECT_EQ(current, 3);
    // Only 50 ms after the step at 0, so it is the count that lets this press through, not the
    // time.
    press(VbKey::Down, 50);  // fifth press since the last step
    EXPECT_EQ(current, 4);
    EXPECT_EQ(caption(), "2\n/\n2");
    // 450 ms have passed, so the throttle agrees and only the row limit holds the position at 4 of
    // 5 rows.
    press(VbKey::Down, 500);  // last row
    EXPECT_EQ(current, 4);
}

TEST_F(PgGyoFormTest, CommandKeysHideThePopupAndGoBackToTheEntryForm)
{
    for (int key : {int(VbKey::Return), int(VbKey::Escape), int(VbKey::Insert), int(VbKey::Delete), int(VbKey::F3),
                    int(VbKey::F12)}) {
        // Drops the key of the round before, so the list can hold one key at most.
        handedBack.clear();
        nav.show("PgGyoCntFrm");
        ASSERT_TRUE(popup->isVisible());
        popup->sendKey(key);
        EXPECT_FALSE(popup->isVisible()) << key;
        // Handed back after the pop-up's own handling, not from inside it.
        EXPECT_TRUE(handedBack.empty()) << key;
        // Lets the queued call run; until then the host has heard nothing.
        QCoreApplication::processEvents();
        EXPECT_EQ(handedBack, std::vector<int>{key});
    }
    EXPECT_TRUE(nav.isLoaded("PgGyoCntFrm"));  // it stays loaded
}

TEST_F(PgGyoFormTest, OtherKeysAreIgnoredAndShowingAgainKeepsTheCaption)
{
    for (int key : {int(VbKey::F1), int(VbKey::F2), int(VbKey::A), int(VbKey::Left)})
        popup->sendKey(key);
    QCoreApplication::processEvents();
    EXPECT_TRUE(popup->isVisible());
    EXPECT_TRUE(handedBack.empty());
    EXPECT_EQ(current, 2);

    popup->sendKey(VbKey::Return);
    current = 3;  // the entry form moved elsewhere meanwhile
    nav.show("PgGyoCntFrm");
    EXPECT_EQ(caption(), "1\n/\n5");
}

TEST_F(PgGyoFormTest, PlacedAtTheRightOfTheProjectNameAndBelowItsTop)
{
    QWidget window;
    QLabel lblKojNa(&window);
    lblKojNa.setGeometry(40, 30, 300, 20);
    window.move(100, 50);
    window.show();
    popup->placeBeside(&lblKojNa);
    // Asked from the label after the window is shown, since the window system may place the window
    // elsewhere than requested.
    const QPoint label = lblKojNa.mapToGlobal(QPoint(0, 0));
    // The drop is 200 twips at 1440 to the inch, cut to whole pixels: at 96 dpi 200 * 96 / 1440
    // gives 13. The 300 is the label's width.
    EXPECT_EQ(popup->pos(), QPoint(label.x() + 300, label.y() + 200 * popup->logicalDpiY() / 1440));
}

} // namespace
} // namespace qmv::shared
