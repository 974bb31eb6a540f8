// Dador's windows on the desktop that open over another and end by their
// end key or by the window manager's close (Alt+F4): the project search over
// the project selection, the launcher, the tag print forms and their layout
// choices, the shape window over the entry and the continuous correction's
// pause. Each key typed through the X server; after each end the window
// below, and the control in it that had the keyboard, have it again.

#include "DesktopDador.h"

#include "shared/tags/TagDataFile.h"

namespace qmv::dador::test {
namespace {

using namespace qmv::test;
using shared::list::ListLine;
using shared::list::ListRepository;

class DesktopDadorWindowsTest : public DesktopDadorPrintTest {
protected:
    // `key` typed where the keyboard is: the window `name` has it.
    std::function<void()> opens(int key, const char* name, const QString& control = QString())
    {
        return [this, key, name, control] {
            DESKTOP_TYPE(key);
            expectKeyboard(name, control);
        };
    }
    // F8 on the start form, F1 on the tag print form and its question
    // answered はい: the layout choice `name` of the tag method in use.
    std::function<void()> barTagsLayoutChoice(const char* name)
    {
        return [this, name] {
            DESKTOP_TYPE(VbKey::F8);
            expectKeyboard("PRTEFU", QStringLiteral("TDBGridDador"));
            if (HasFatalFailure())
                return;
            msgs.answer(Mb::Yes, QStringLiteral("エフの全ページを印刷します。"));
            DESKTOP_TYPE(VbKey::F1);
            EXPECT_EQ(msgs.pending(), 0);
            expectKeyboard(name, QString());
        };
    }
};

// F11 opens the project selection with the keyboard in its number box; F10
// there the search, whose end gives it back to that box; the selection's own
// end gives it back to the start form.
TEST_F(DesktopDadorWindowsTest, TheProjectSearchAndTheSelectionGiveTheKeyboardBack)
{
    begin();
    if (HasFatalFailure())
        return;
    expectEachEndGivesTheKeyboardBack(
        nav,
        [this] {
            opens(VbKey::F11, "KOJSENTK", QStringLiteral("txtKojNo"))();
            if (HasFatalFailure())
                return;
            expectEachEndGivesTheKeyboardBack(nav, opens(VbKey::F10, "KTSearch", QStringLiteral("SrKojinam")),
                                              "KTSearch", "KOJSENTK", QStringLiteral("txtKojNo"));
        },
        "KOJSENTK", "SUBMENU", QString());
}

// Key 2: the launcher of the tallies, over the start form, whose end gives
// the keyboard back to the start form.
TEST_F(DesktopDadorWindowsTest, TheLauncherGivesTheKeyboardBackToTheStartForm)
{
    begin();
    if (HasFatalFailure())
        return;
    expectEachEndGivesTheKeyboardBack(nav, opens(VbKey::D0 + 2, "DadorTMF"), "DadorTMF", "SUBMENU", QString());
}

// The bar tag print form (F8), its layout choice (F1 on all pages), and the
// shape-tag print form's layout choice (F9, shape numbers first, no memo,
// all pages, the range as proposed): each end gives the print up and the
// start form has the keyboard again.
TEST_F(DesktopDadorWindowsTest, TheTagPrintFormsAndTheirLayoutChoicesGiveTheKeyboardBack)
{
    begin();
    if (HasFatalFailure())
        return;
    expectEachEndGivesTheKeyboardBack(nav, opens(VbKey::F8, "PRTEFU", QStringLiteral("TDBGridDador")), "PRTEFU",
                                      "SUBMENU", QString());
    expectEachEndGivesTheKeyboardBack(nav, barTagsLayoutChoice("PRTEFULAY"), "PRTEFULAY", "SUBMENU", QString());
    EXPECT_FALSE(nav.isLoaded(QStringLiteral("PRTEFU")));
    expectEachEndGivesTheKeyboardBack(
        nav,
        [this] {
            DESKTOP_TYPE(VbKey::F9);
            expectKeyboard("PRTKEIJO", QString());
            for (int key : {int(VbKey::F5), int(VbKey::Escape), int(VbKey::F1)})
                DESKTOP_TYPE(key);
            expectKeyboard("PRTKEIJO", QStringLiteral("txtStartKeijouNo"));
            DESKTOP_TYPE(VbKey::F1);
            expectKeyboard("PRTEFULAY", QString());
        },
        "PRTEFULAY", "SUBMENU", QString());
    EXPECT_FALSE(nav.isLoaded(QStringLiteral("PRTKEIJO")));
}

// With the free-layout tag printer (tag method 1) the bar tags' layout
// choice is the free-layout screen; its end hands no tags over and gives
// the keyboard back to the start form.
TEST_F(DesktopDadorWindowsTest, TheFreeLayoutChoiceGivesTheKeyboardBackToTheStartForm)
{
    setSetting(QStringLiteral("エフ方法"), QStringLiteral("エフ方法"), QStringLiteral("1"));
    runner.setInstalled(shared::tags::kTagPrinterProgram);
    begin();
    if (HasFatalFailure())
        return;
    expectEachEndGivesTheKeyboardBack(nav, barTagsLayoutChoice("PRTEFULfr"), "PRTEFULfr", "SUBMENU", QString());
    EXPECT_TRUE(startsOf(shared::tags::kTagPrinterProgram).isEmpty());
}

class DesktopDadorShapeWindowsTest : public DesktopDadorTest {
protected:
    // Runs the continuous correction up to its pause and ends the pause by `end`.
    void closeThePauseBy(const WindowEnd& end)
    {
        correctTwoLinesUpToThePause();
        if (HasFatalFailure())
            return;
        DESKTOP_TYPE(end.key, end.shift);
        EXPECT_TRUE(waitUntil([this] { return !nav.isLoaded(QStringLiteral("FrmKeijoPause")); }))
            << "the pause is still up after " << end.what << "; the keyboard: " << keyboardName().toStdString();
        expectKeyboardIn(nav, "KEIJO", QStringLiteral("txtNo"));
        EXPECT_EQ(lineNo(), QStringLiteral("5"));
        DESKTOP_TYPE(VbKey::Escape);
        EXPECT_EQ(ListRepository(*desktopGenba()).byNumber(4).value_or(ListLine{}).sunpo[0].value_or(0), 5000);
    }
};

// The shape window over a new line: its Esc and the window manager's close
// each leave it as its Esc does, with the line's shape untouched and the
// keyboard in the entry's list on the page/row column, whose Esc ends the
// entry without storing the line.
TEST_F(DesktopDadorShapeWindowsTest, TheShapeWindowsEndsGiveTheKeyboardBackToTheEntrysList)
{
    for (const WindowEnd& end : {kEscEnd, kManagersClose}) {
        SCOPED_TRACE(end.what);
        openTheNewLinesShapeWindow();
        if (HasFatalFailure())
            return;
        DESKTOP_TYPE(end.key, end.shift);
        EXPECT_TRUE(waitUntil([this] { return !shapeWindow()->isVisible(); }))
            << "the shape window is still up; the keyboard: " << keyboardName().toStdString();
        expectKeyboardIn(nav, "DADOR");
        EXPECT_TRUE(keyboardIn(entry()->grid())) << keyboardName().toStdString();
        EXPECT_EQ(entry()->grid()->Col(), shared::DADOR::PosPageRow);
        EXPECT_EQ(entry()->KeijoESCF, -1);
        DESKTOP_TYPE(VbKey::Escape);
        EXPECT_TRUE(waitUntil([this] { return !nav.isLoaded(QStringLiteral("DADOR")); }))
            << "the entry is still up; the keyboard: " << keyboardName().toStdString();
        expectKeyboardIn(nav, "SUBMENU");
        EXPECT_EQ(numbers(), (QList<int>{1, 2, 3, 4, 5, 6}));
    }
}

// The continuous correction's pause closed by the window manager, or by Esc,
// carries the run on as its button does: the shape window comes up for the
// next line with the keyboard in its shape box.
TEST_F(DesktopDadorShapeWindowsTest, ThePausesCloseCarriesTheRunOnWithTheKeyboardInTheShapeBox)
{
    closeThePauseBy(kManagersClose);
}

TEST_F(DesktopDadorShapeWindowsTest, ThePausesEscCarriesTheRunOnWithTheKeyboardInTheShapeBox)
{
    closeThePauseBy(kEscEnd);
}

} // namespace
} // namespace qmv::dador::test
