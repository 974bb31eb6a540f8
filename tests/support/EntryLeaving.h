#pragma once
// Every way out of an entry while a line is in hand, tried from every
// control that can hold the keyboard then: the controls are the entry's
// focus chain as the program built it (the list's view among them), never
// a list of names. Each way out is a key typed to the window with the
// keyboard or a real click, as the clerk makes it, and the entry is then
// left with Esc. A line typed whole stays; a half line goes, with its line
// in the day log; Esc and the window's close end the entry at once.

#include "platform/grid/DataGrid.h"
#include "platform/ui/Form.h"
#include "shared/list/ListLine.h"
#include "support/WindowKeys.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QStringList>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <utility>

namespace qmv::test {

enum class WayOut { Esc, Close, TabEsc, BacktabEsc, F12, Left, Up, Right, Down, ClickElsewhere };

inline const char* wayOutName(WayOut w)
{
    switch (w) {
    case WayOut::Esc: return "Esc";
    case WayOut::Close: return "TheWindowsClose";
    case WayOut::TabEsc: return "TabThenEsc";
    case WayOut::BacktabEsc: return "ShiftTabThenEsc";
    case WayOut::F12: return "F12";
    case WayOut::Left: return "Left";
    case WayOut::Up: return "Up";
    case WayOut::Right: return "Right";
    case WayOut::Down: return "Down";
    case WayOut::ClickElsewhere: return "AClickOnAnotherRow";
    }
    return "?";
}

inline void PrintTo(WayOut w, std::ostream* os)
{
    *os << wayOutName(w);
}

inline const std::vector<WayOut>& everyWayOut()
{
    static const std::vector<WayOut> ways{WayOut::Esc,  WayOut::Close, WayOut::TabEsc, WayOut::BacktabEsc,
                                          WayOut::F12,  WayOut::Left,  WayOut::Up,     WayOut::Right,
                                          WayOut::Down, WayOut::ClickElsewhere};
    return ways;
}

// The ways that end the entry by themselves.
inline bool endsByItself(WayOut w)
{
    return w == WayOut::Esc || w == WayOut::Close || w == WayOut::TabEsc || w == WayOut::BacktabEsc;
}

// Every control of `form`'s window that the keyboard can be in: the focus
// chain from the form round to it again, each control shown, enabled and
// taking the focus.
inline QList<QWidget*> keyboardHolders(QWidget* form)
{
    QList<QWidget*> out;
    for (QWidget* w = form->nextInFocusChain(); w && w != form; w = w->nextInFocusChain())
        if (w->window() == form->window() && w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus
            && !w->focusProxy())
            out << w;
    return out;
}

// A control by its name, or by the named control it is part of (the list's
// view: "dbgDador/GridView").
inline QString holderName(const QWidget* w)
{
    if (!w->objectName().isEmpty())
        return w->objectName();
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (!p->objectName().isEmpty())
            return p->objectName() + u'/' + QString::fromLatin1(w->metaObject()->className());
    return QString::fromLatin1(w->metaObject()->className());
}

inline QStringList holderNames(const QList<QWidget*>& holders)
{
    QStringList out;
    for (const QWidget* w : holders)
        out << holderName(w);
    return out;
}

// One entry as the walk drives it.
struct EntryToLeave {
    // Opens the entry afresh on the fixture's list, the keyboard on its new line.
    std::function<void()> open;
    // Types the new line in hand: every figure of it (whole), or only a part.
    std::function<void(bool whole)> typeLine;
    // The entry's form while it is open; null once it has ended.
    std::function<Form*()> form;
    // The entry's list.
    std::function<DataGrid*()> list;
    // The screen the entry went back to is in front.
    std::function<bool()> backWhereItCameFrom;
    // What a click on another row of the list says while the line is in hand
    // is answered (the processing-list entry refuses it with a word).
    std::function<void()> answerTheClick = [] {};
    // The line typed whole is stored with its figures, and the day log says
    // nothing; the half line is not in the list, and the day log says so.
    std::function<void(bool whole)> expectTheLine;
    // Lets the events of a step run.
    std::function<void()> settle;
};

// A window of the entry (the shape window) gone, the window manager gives
// the entry its activation back; the offscreen platform leaves it with the
// window that went.
inline void activationBack(const EntryToLeave& e)
{
    QWidget* active = QApplication::activeWindow();
    Form* form = e.form();
    if (form && form->isVisible() && (!active || !active->isVisible())) {
        form->activateWindow();
        e.settle();
    }
}

inline void typeToTheKeyboard(const EntryToLeave& e, int vbKey, int shift = 0)
{
    ASSERT_TRUE(keyToFocusWindow(vbKey, shift)) << "no window has the keyboard";
    e.settle();
    activationBack(e);
}

inline void closeTheWindow(const EntryToLeave& e)
{
    QCloseEvent close;
    QSpontaneKeyEvent::setSpontaneous(&close);
    QApplication::instance()->notify(e.form(), &close);
    e.settle();
}

// A click with the mouse on the first row's page/row cell of the list.
inline void clickAnotherRow(const EntryToLeave& e)
{
    QTableView* view = e.list()->view();
    const QRect cell = view->visualRect(view->model()->index(0, 1));
    ASSERT_TRUE(cell.isValid());
    e.answerTheClick();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    e.settle();
    activationBack(e);
}

inline void pressWayOut(const EntryToLeave& e, WayOut way)
{
    switch (way) {
    case WayOut::Esc: typeToTheKeyboard(e, VbKey::Escape); return;
    case WayOut::Close: closeTheWindow(e); return;
    case WayOut::TabEsc:
    case WayOut::BacktabEsc:
        typeToTheKeyboard(e, VbKey::Tab, way == WayOut::BacktabEsc ? VbKey::ShiftMask : 0);
        if (::testing::Test::HasFatalFailure())
            return;
        ASSERT_NE(e.form(), nullptr) << "Tab ended the entry";
        typeToTheKeyboard(e, VbKey::Escape);
        return;
    case WayOut::F12: typeToTheKeyboard(e, VbKey::F12); return;
    case WayOut::Left: typeToTheKeyboard(e, VbKey::Left); return;
    case WayOut::Up: typeToTheKeyboard(e, VbKey::Up); return;
    case WayOut::Right: typeToTheKeyboard(e, VbKey::Right); return;
    case WayOut::Down: typeToTheKeyboard(e, VbKey::Down); return;
    case WayOut::ClickElsewhere: clickAnotherRow(e); return;
    }
}

// The line in hand (whole or half) left by `way` from every control that
// can hold the keyboard: each control is given the keyboard as the line
// stands, the way is pressed there, and an entry still open is left with Esc
// from wherever the keyboard went.
inline void leaveFromEveryHolder(const EntryToLeave& e, bool whole, WayOut way)
{
    // The controls as the line first stands; every later run types the line
    // afresh and finds the same.
    QStringList names;
    for (int i = 0; i == 0 || i < names.size(); ++i) {
        e.open();
        if (::testing::Test::HasFatalFailure())
            return;
        e.typeLine(whole);
        if (::testing::Test::HasFatalFailure())
            return;
        Form* form = e.form();
        ASSERT_NE(form, nullptr);
        const QList<QWidget*> holders = keyboardHolders(form);
        if (i == 0) {
            names = holderNames(holders);
            ASSERT_TRUE(holders.contains(e.list()->view())) << names.join(u' ').toStdString();
        }
        ASSERT_EQ(holderNames(holders), names);
        SCOPED_TRACE("the keyboard in " + names[i].toStdString());
        form->activateWindow();
        holders[i]->setFocus(Qt::OtherFocusReason);
        e.settle();
        ASSERT_EQ(QApplication::focusWidget(), holders[i]);
        pressWayOut(e, way);
        if (::testing::Test::HasFatalFailure())
            return;
        if (endsByItself(way)) {
            EXPECT_EQ(e.form(), nullptr) << wayOutName(way) << " left the entry open";
        }
        // Whatever the way did, Esc from where the keyboard is now ends it.
        if (e.form())
            typeToTheKeyboard(e, VbKey::Escape);
        if (::testing::Test::HasFatalFailure())
            return;
        ASSERT_EQ(e.form(), nullptr) << "Esc after " << wayOutName(way) << " left the entry open";
        EXPECT_TRUE(e.backWhereItCameFrom());
        e.expectTheLine(whole);
    }
}

// A new line of the processing-list entry typed through its boxes, each
// key to the window with the keyboard: member 3, floor 5, no name, mark or
// grid lines (/), the diameter, then (whole) the shape window's answer's cut
// 2000, 本数 4 and ヶ所 2, which choose the standard length, and for a
// thick bar Enter in the 本/定 box. The keyboard stands in the 本/定 box
// (the weld box of a thick bar), or (half) in the cut-length box.
inline void typeProcessingListLine(Form& entry, bool whole, int diameter, const std::function<void()>& settle)
{
    auto focusName = [&entry] { return entry.focusWidget() ? entry.focusWidget()->objectName() : QString(); };
    auto after = [&] {
        settle();
        // The shape window gone, the window manager gives the entry its
        // activation back.
        if (QWidget* active = QApplication::activeWindow(); !active || !active->isVisible()) {
            entry.activateWindow();
            settle();
        }
    };
    auto typeInto = [&](const char* box, const QByteArray& text) {
        ASSERT_EQ(focusName(), QString::fromUtf8(box));
        // What is typed replaces what the box proposes.
        if (auto* edit = qobject_cast<QLineEdit*>(entry.focusWidget()))
            edit->selectAll();
        for (const char c : text)
            ASSERT_TRUE(keyToFocusWindow(VbKey::D0 + (c - '0')));
        ASSERT_TRUE(keyToFocusWindow(VbKey::Return));
        after();
    };
    for (const auto& [box, text] : {std::pair{"txtBui", "3"}, std::pair{"txtKai", "5"}}) {
        typeInto(box, text);
        if (::testing::Test::HasFatalFailure())
            return;
    }
    ASSERT_TRUE(keyToFocusWindow(VbKey::Divide));
    after();
    typeInto("txtFutosa", QByteArray::number(diameter));
    if (::testing::Test::HasFatalFailure())
        return;
    ASSERT_EQ(focusName(), QStringLiteral("txtKirisun"));
    if (!whole)
        return;
    for (const auto& [box, text] : {std::pair{"txtKirisun", "2000"}, std::pair{"txtHonsu", "4"}, std::pair{"txtKasho", "2"}}) {
        typeInto(box, text);
        if (::testing::Test::HasFatalFailure())
            return;
    }
    if (diameter > 16)
        typeInto("txtHontei", QByteArray());
    ASSERT_EQ(focusName(), QString::fromLatin1(diameter > 16 ? "txtAssetu" : "txtHontei"));
}

// The line typeProcessingListLine typed whole, as stored.
inline void expectTypedProcessingListLine(const shared::list::ListLine& l, int diameter)
{
    EXPECT_EQ(l.futosa, diameter);
    EXPECT_EQ(l.kirisun, 2000);
    EXPECT_EQ(l.honsu, 4);
    EXPECT_EQ(l.kasho, 2);
    EXPECT_EQ(l.goukei, 8);
    EXPECT_FALSE(l.teijyakuHon.isEmpty());
}

// The lines of a day log that say a line was given up or removed (the log
// says other things too: the entry's start, the pictures drawn).
inline QStringList linesGivenUp(const QString& log)
{
    QStringList out;
    for (const QString& l : log.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        if (l.contains(QStringLiteral("新規の行何も入力なし")) || l.contains(QStringLiteral("を削除")))
            out << l;
    return out;
}

// The parameter of the walk: a line typed whole or half, and the way out.
struct LeavingCase {
    bool whole;
    WayOut way;
};

inline std::vector<LeavingCase> everyLeavingCase()
{
    std::vector<LeavingCase> out;
    for (const bool whole : {true, false})
        for (const WayOut w : everyWayOut())
            out.push_back({whole, w});
    return out;
}

inline std::string leavingCaseName(const ::testing::TestParamInfo<LeavingCase>& i)
{
    return std::string(i.param.whole ? "WholeLine_" : "HalfLine_") + wayOutName(i.param.way);
}

} // namespace qmv::test
