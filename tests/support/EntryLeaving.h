#pragma once
// Every way out of an entry, tried at every step of a line as the clerk
// reaches it, from every control that can hold the keyboard there: the
// controls are the focus chain of the window with the keyboard as the
// program built it at that step (the entry's list among them, the shape
// window's boxes), never a list of names. Each way out is a key typed to
// the window with the keyboard, the window's close or a real click, as the
// clerk makes them, and the entry is then left with Esc from wherever the
// keyboard went. However it was left, the list holds the line as Enter
// stores the value typed at the step, or the line as it was before it.

#include "platform/grid/DataGrid.h"
#include "platform/ui/Form.h"
#include "shared/forms/entry/EntryKeys.h"
#include "shared/list/ListLine.h"
#include "support/KeyNames.h"
#include "support/ListTableRows.h"
#include "support/WindowActivation.h"
#include "support/WindowKeys.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QStringList>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace qmv::test {

// A way out of a step: Esc, the window's close, Tab or Shift+Tab then Esc,
// another key typed to the window with the keyboard, or a real click on
// another row (its page/row cell, or a figure of it).
struct WayOut {
    enum class Kind { Esc, Close, TabThenEsc, Key, ClickElsewhere, ClickAFigureElsewhere };
    Kind kind = Kind::Esc;
    int vbKey = 0;
    int shift = 0;

    static WayOut esc() { return {Kind::Esc, VbKey::Escape, 0}; }
    static WayOut close() { return {Kind::Close, 0, 0}; }
    static WayOut tabThenEsc(int shift = 0) { return {Kind::TabThenEsc, VbKey::Tab, shift}; }
    static WayOut key(int vbKey, int shift = 0) { return {Kind::Key, vbKey, shift}; }
    static WayOut clickElsewhere() { return {Kind::ClickElsewhere, 0, 0}; }
    static WayOut clickAFigureElsewhere() { return {Kind::ClickAFigureElsewhere, 0, 0}; }
    friend bool operator==(const WayOut&, const WayOut&) = default;
};

inline std::string wayOutName(const WayOut& w)
{
    switch (w.kind) {
    case WayOut::Kind::Esc: return "Esc";
    case WayOut::Kind::Close: return "TheWindowsClose";
    case WayOut::Kind::TabThenEsc: return keyName(VbKey::Tab, w.shift) + "ThenEsc";
    case WayOut::Kind::Key: return keyName(w.vbKey, w.shift);
    case WayOut::Kind::ClickElsewhere: return "AClickOnAnotherRow";
    case WayOut::Kind::ClickAFigureElsewhere: return "AClickOnAFigureOfAnotherRow";
    }
    return "?";
}

// The way out a key makes (Tab and Shift+Tab then leave with Esc); none for
// Enter, which the walk compares the others with.
inline std::optional<WayOut> wayOutOfKey(int vbKey, int shift)
{
    switch (vbKey) {
    case VbKey::Return: return std::nullopt;
    case VbKey::Escape: return WayOut::esc();
    case VbKey::Tab: return WayOut::tabThenEsc(shift & VbKey::ShiftMask);
    default: return WayOut::key(vbKey, shift);
    }
}

inline void PrintTo(const WayOut& w, std::ostream* os)
{
    *os << wayOutName(w);
}

inline const std::vector<WayOut>& everyWayOut()
{
    using namespace VbKey;
    static const std::vector<WayOut> ways{
        WayOut::esc(),     WayOut::close(),         WayOut::tabThenEsc(), WayOut::tabThenEsc(ShiftMask),
        WayOut::key(F12),  WayOut::key(Left),       WayOut::key(Up),      WayOut::key(VbKey::Right),
        WayOut::key(Down), WayOut::clickElsewhere()};
    return ways;
}

// The window the keyboard is in (the window of the focused control), null
// when none has it.
inline QWidget* windowWithTheKeyboard()
{
    if (QWidget* w = QApplication::focusWidget())
        return w->window();
    return QApplication::activeWindow();
}

// Every control of `window` that the keyboard can be in: the window itself
// when it takes the keyboard (the page/row pop-up), then its focus chain
// round to it again, each control shown, enabled and taking the focus.
inline QList<QWidget*> keyboardHolders(QWidget* window)
{
    auto holds = [window](const QWidget* w) {
        return w->window() == window && w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus
               && !w->focusProxy();
    };
    QList<QWidget*> out;
    if (holds(window))
        out << window;
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        if (holds(w))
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

// The form and control with the keyboard: "KEIJO/txtNo".
// A window without a focused control has the keyboard itself (the page/row
// pop-up): "PgGyoCntFrm/PgGyoCntFrm".
inline QString keyboardPlace()
{
    QWidget* window = windowWithTheKeyboard();
    if (!window)
        return QStringLiteral("<no window>");
    QWidget* w = QApplication::focusWidget();
    return window->objectName() + u'/' + holderName(w ? w : window);
}

// What an entry left behind: every line of its list as stored, column by
// column ("伸切寸=2400"), and the lines of the day log that say a line was
// given up or removed (without the time they say).
struct LeftEntry {
    QList<QStringList> lines;
    QStringList givenUp;
    bool operator==(const LeftEntry& o) const { return lines == o.lines && givenUp == o.givenUp; }
};

// Where `a` differs from `b`, line by line and column by column.
inline std::string differences(const LeftEntry& a, const LeftEntry& b)
{
    QStringList out;
    if (a.lines.size() != b.lines.size())
        out << QStringLiteral("%1 lines, not %2").arg(a.lines.size()).arg(b.lines.size());
    for (qsizetype i = 0; i < std::min(a.lines.size(), b.lines.size()); ++i)
        for (qsizetype c = 0; c < std::min(a.lines[i].size(), b.lines[i].size()); ++c)
            if (a.lines[i][c] != b.lines[i][c])
                out << QStringLiteral("line %1: %2, not %3").arg(i + 1).arg(a.lines[i][c], b.lines[i][c]);
    if (a.givenUp != b.givenUp)
        out << QStringLiteral("given up: %1, not %2").arg(a.givenUp.join(u'|'), b.givenUp.join(u'|'));
    return out.join(QStringLiteral("; ")).toStdString();
}

// A line as the walk compares it: every column but 表示ﾌﾗｸﾞ, which only says
// whether the entry has drawn the line's pictures yet (it writes it a while
// after the line was shown). The tag mark 予備1 reads the same empty and 0
// (no mark): the count column writes 0 over none as the cursor passes.
inline QStringList lineText(const shared::list::ListLine& l)
{
    QStringList out;
    for (const QString& c : shared::list::lineColumns()) {
        if (c == QStringLiteral("表示ﾌﾗｸﾞ"))
            continue;
        QString v = shared::list::lineValue(l, c).toString();
        if (c == QStringLiteral("予備1") && v == u'0')
            v.clear();
        out << c + u'=' + v;
    }
    return out;
}

inline QList<QStringList> linesText(const std::vector<shared::list::ListLine>& lines)
{
    QList<QStringList> out;
    for (const shared::list::ListLine& l : lines)
        out << lineText(l);
    return out;
}

// Every line of the list table as stored, every column of it as the schema
// defines it but 表示ﾌﾗｸﾞ, as lineText reads the line model's.
inline QList<QStringList> tableText(Database& db)
{
    const QStringList columns = listTableColumns();
    QList<QStringList> out;
    for (const QVariantMap& row : listTableRows(db)) {
        QStringList line;
        for (const QString& c : columns) {
            QString v = row.value(c).toString();
            if (c == QStringLiteral("予備1") && v == u'0')
                v.clear();
            line << c + u'=' + v;
        }
        out << line;
    }
    return out;
}

// The lines of a day log that say a line was given up or removed (the log
// says other things too: the entry's start, the pictures drawn), each
// without the time it ends with.
inline QStringList linesGivenUp(const QString& log)
{
    static const QRegularExpression time(QStringLiteral(" \\d{1,2}:\\d\\d:\\d\\d(\"?)$"));
    QStringList out;
    for (const QString& l : log.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        if (l.contains(QStringLiteral("新規の行何も入力なし")) || l.contains(QStringLiteral("を削除")))
            out << QString(l).replace(time, QStringLiteral("\\1"));
    return out;
}

// One step of a line: the keyboard in a box or cell of the entry or of a
// window it opened, as the clerk gets there.
struct EntryStep {
    std::string name;
    // "KEIJO/txtNo": where the keyboard is once the step is reached.
    QString place;
    // From the entry as its opening leaves it to the step.
    std::function<void()> reach;
    // The clerk's value typed there, not yet confirmed (none: the proposal stands).
    std::function<void()> type = [] {};
    // Editing a stored line (else typing a new one).
    bool editing = false;
    // The line in hand as the step finds it stays when the entry ends (a
    // new line typed whole; a stored line).
    bool lineStays = false;
    // A new line holds a value a box confirmed: given up, the day log says so.
    bool lineBegun = false;
    // The diameter a new line is typed with.
    int diameter = 0;
    // Columns the next step takes over from the line above as Enter goes on
    // to it (not the clerk's figures until its cell accepts them): a line
    // left without them is the line Enter stores, short of the takeover.
    QStringList takenOverOnward;
    // Enter box after box from the step on, each box taking what it holds,
    // until the line is whole again (0: only the step's own Enter counts). A
    // way out of a window that completes it (back from the shape window)
    // stores what Enter stores along the whole line: the window's cut
    // length, and the standard length chosen for it.
    int entersToTheLineEnd = 0;
};

// One entry as the walk drives it.
struct EntryToLeave {
    // Opens the entry afresh on the fixture's list.
    std::function<void()> open;
    // The entry's form while it is open; null once it has ended.
    std::function<Form*()> form;
    // The entry's list.
    std::function<DataGrid*()> list;
    // The screen the entry went back to is in front.
    std::function<bool()> backWhereItCameFrom;
    // What a click on another row of the list says (the processing-list
    // entry refuses it with a word while a new line is typed) is answered.
    std::function<void()> answerTheClick = [] {};
    // What the entry left.
    std::function<LeftEntry()> left;
    // What the line as it was before a step's value looks like: a new line
    // typed whole stays, a half one goes with its line in the day log.
    std::function<void(const EntryStep&, const LeftEntry&)> expectAsItWas = [](const EntryStep&, const LeftEntry&) {};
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
    // The next step types to the window with the keyboard: it waits until
    // the window manager has given one the keyboard, or the entry has ended.
    waitUntil([&e] {
        const Form* f = e.form();
        const QWidget* a = QApplication::activeWindow();
        const QWidget* focus = QApplication::focusWidget();
        return !f || !f->isVisible() || (a && a->isVisible() && (!focus || focus->window() == a));
    });
}

inline void typeToTheKeyboard(const EntryToLeave& e, int vbKey, int shift = 0)
{
    ASSERT_TRUE(keyToFocusWindow(vbKey, shift)) << "no window has the keyboard";
    e.settle();
    activationBack(e);
}

// Digits, points and slashes typed to the window with the keyboard, over
// what the box proposes (its text is selected as the box comes up).
inline void typeText(const EntryToLeave& e, const char* text)
{
    for (const char* c = text; *c; ++c) {
        const int key = *c == '.' ? int(VbKey::Decimal) : *c == '/' ? int(VbKey::Divide) : VbKey::D0 + (*c - '0');
        ASSERT_TRUE(keyToFocusWindow(key)) << "no window has the keyboard";
    }
    e.settle();
    activationBack(e);
}

inline void typeThenEnter(const EntryToLeave& e, const char* text)
{
    typeText(e, text);
    if (::testing::Test::HasFatalFailure())
        return;
    typeToTheKeyboard(e, VbKey::Return);
}

// The window with the keyboard closed by the window system (its title
// bar's button, Alt+F4).
inline void closeTheWindow(const EntryToLeave& e)
{
    QWidget* window = windowWithTheKeyboard();
    ASSERT_NE(window, nullptr) << "no window has the keyboard";
    closeThroughWindowSystem(window);
    e.settle();
    activationBack(e);
}

// A click with the mouse on a cell of the list: on the row at `position`,
// in column `col`, scrolled into sight as the clerk scrolls to it. The
// click goes through the window system, as the clerk's does: a window of
// the entry that holds the keyboard alone (the shape window) keeps it from
// the list; else the window manager makes the entry the active window.
inline void clickCell(const EntryToLeave& e, int position, int col)
{
    QTableView* view = e.list()->view();
    const QModelIndex index = view->model()->index(position, col);
    view->scrollTo(index);
    const QRect cell = view->visualRect(index);
    ASSERT_TRUE(cell.isValid()) << position << " " << col;
    QWidget* window = view->window();
    ASSERT_NE(window->windowHandle(), nullptr);
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == window) {
        e.answerTheClick();
        window->activateWindow();
        e.settle();
    }
    const QPoint at = view->viewport()->mapTo(window, cell.center());
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, at);
    e.settle();
    activationBack(e);
}

// Another row than the line's: the first row's page/row cell.
inline void clickAnotherRow(const EntryToLeave& e)
{
    clickCell(e, 0, 1);
}

// Esc and the window's close from the keyboard's window: it goes (the
// entry's own ends the entry). Esc may first cancel a cell of the list
// being typed, or go back a box (from a name typed by hand to its number).
inline void pressClosing(const EntryToLeave& e, bool close)
{
    QPointer<QWidget> window = windowWithTheKeyboard();
    ASSERT_NE(window.data(), nullptr) << "no window has the keyboard";
    const bool entry = e.form() && window == e.form()->window();
    const bool cancelsEdit = !close && entry && e.list()->EditActive();
    const QPointer<QWidget> control = QApplication::focusWidget();
    const QString from = keyboardPlace();
    if (close)
        closeTheWindow(e);
    else
        typeToTheKeyboard(e, VbKey::Escape);
    if (::testing::Test::HasFatalFailure() || cancelsEdit)
        return;
    if (!close && window && window->isVisible() && QApplication::focusWidget() != control
        && windowWithTheKeyboard() == window)
        return; // back a box
    if (entry)
        EXPECT_EQ(e.form(), nullptr) << (close ? "the close" : "Esc") << " in " << from.toStdString()
                                     << " left the entry open";
    else
        EXPECT_TRUE(!window || !window->isVisible())
            << (close ? "the close" : "Esc") << " in " << from.toStdString() << " left its window open";
}

inline void pressWayOut(const EntryToLeave& e, const WayOut& way)
{
    switch (way.kind) {
    case WayOut::Kind::Esc: pressClosing(e, false); return;
    case WayOut::Kind::Close: pressClosing(e, true); return;
    case WayOut::Kind::TabThenEsc:
        typeToTheKeyboard(e, VbKey::Tab, way.shift);
        if (::testing::Test::HasFatalFailure())
            return;
        ASSERT_NE(e.form(), nullptr) << "Tab ended the entry";
        pressClosing(e, false);
        return;
    case WayOut::Kind::Key: typeToTheKeyboard(e, way.vbKey, way.shift); return;
    case WayOut::Kind::ClickElsewhere: clickAnotherRow(e); return;
    case WayOut::Kind::ClickAFigureElsewhere:
        clickCell(e, 0, e.list()->columnByField(QStringLiteral("本数"))->ColIndex());
        return;
    }
}

// Esc from wherever the keyboard is, again while the entry stands (a window
// of it goes first, a cell being typed is cancelled first): the entry ends.
inline void leaveWithEsc(const EntryToLeave& e)
{
    QStringList places;
    for (int i = 0; i < 4 && e.form(); ++i) {
        places << keyboardPlace();
        typeToTheKeyboard(e, VbKey::Escape);
        if (::testing::Test::HasFatalFailure())
            return;
    }
    ASSERT_EQ(e.form(), nullptr) << "Esc in " << places.join(QStringLiteral(", ")).toStdString()
                                 << " left the entry open";
    EXPECT_TRUE(e.backWhereItCameFrom());
}

// The step reached afresh, its value typed when `typed`.
inline void reachStep(const EntryToLeave& e, const EntryStep& step, bool typed)
{
    e.open();
    if (::testing::Test::HasFatalFailure())
        return;
    // Esc with no cell being typed is the entry's, which keeps or gives up
    // the line by what it holds: the list itself never throws a row away.
    ASSERT_FALSE(e.list()->EscapeCancelsRow()) << "the entry's list would throw the line in hand away at Esc";
    step.reach();
    if (::testing::Test::HasFatalFailure())
        return;
    ASSERT_EQ(keyboardPlace(), step.place) << "the step was not reached";
    if (typed)
        step.type();
}

// `left` is `byEnter` but for the columns `takenOver`, which it leaves empty.
inline bool withoutTakeover(const LeftEntry& left, const LeftEntry& byEnter, const QStringList& takenOver)
{
    if (takenOver.isEmpty() || left.givenUp != byEnter.givenUp || left.lines.size() != byEnter.lines.size())
        return false;
    for (qsizetype i = 0; i < left.lines.size(); ++i) {
        if (left.lines[i].size() != byEnter.lines[i].size())
            return false;
        for (qsizetype c = 0; c < left.lines[i].size(); ++c) {
            const QString& mine = left.lines[i][c];
            if (mine == byEnter.lines[i][c])
                continue;
            const QString column = mine.section(u'=', 0, 0);
            if (!takenOver.contains(column) || mine != column + u'=')
                return false;
        }
    }
    return true;
}

// `a` is `b` but for the picture key 形状Cd, which each completed input of
// the shape window hands out anew (the picture is drawn from the line's
// shape and dimensions, which compare).
inline bool samePastThePictureKey(const LeftEntry& a, const LeftEntry& b)
{
    const auto withoutKey = [](LeftEntry l) {
        for (QStringList& line : l.lines)
            line.erase(std::remove_if(line.begin(), line.end(),
                                      [](const QString& c) { return c.startsWith(QStringLiteral("形状Cd=")); }),
                       line.end());
        return l;
    };
    return withoutKey(a) == withoutKey(b);
}

// Gives the keyboard to `holder` of the window with it, as a click would.
inline void giveKeyboard(const EntryToLeave& e, QWidget* holder)
{
    holder->window()->activateWindow();
    holder->setFocus(Qt::OtherFocusReason);
    e.settle();
    ASSERT_EQ(QApplication::focusWidget(), holder) << keyboardPlace().toStdString();
}

// The controls that can hold the keyboard once the step is reached, and
// the one of them numbered `i`; null when there is no such one.
inline QWidget* stepHolder(const EntryToLeave& e, const EntryStep& step, int i, QStringList* names = nullptr)
{
    reachStep(e, step, true);
    if (::testing::Test::HasFatalFailure())
        return nullptr;
    QWidget* window = windowWithTheKeyboard();
    EXPECT_NE(window, nullptr) << "no window has the keyboard";
    if (!window)
        return nullptr;
    const QList<QWidget*> holders = keyboardHolders(window);
    if (names)
        *names = holderNames(holders);
    return i < holders.size() ? holders[i] : nullptr;
}

// What the entry leaves after the step: reached and left with Esc as it
// stands (the line as it was), or its value typed and confirmed with Enter
// in the step's box or in the control `holder` of the step's window (Enter
// `enters` times: box after box along the line).
inline LeftEntry leftBy(const EntryToLeave& e, const EntryStep& step, bool enter, int holder = -1, int enters = 1)
{
    if (holder >= 0) {
        QWidget* w = stepHolder(e, step, holder);
        if (w)
            giveKeyboard(e, w);
        EXPECT_NE(w, nullptr);
    } else {
        reachStep(e, step, enter);
    }
    for (int i = 0; enter && i < enters && !::testing::Test::HasFatalFailure(); ++i)
        typeToTheKeyboard(e, VbKey::Return);
    if (!::testing::Test::HasFatalFailure())
        leaveWithEsc(e);
    return ::testing::Test::HasFatalFailure() ? LeftEntry{} : e.left();
}

// The line at `step`, its value typed, left by `way` from every control
// that can hold the keyboard there: each control is given the keyboard as
// the step stands, the way is pressed there, and the entry is left with Esc
// from wherever the keyboard went. The list then holds the line as it was,
// or as Enter stores it, in the step's box or in that control.
// What the entry leaves of a step as it was and as Enter in its box stores
// it: every way out of the step is compared with these two.
struct StepBaselines {
    LeftEntry asItWas;
    LeftEntry byEnter;
};

inline std::optional<StepBaselines> stepBaselines(const EntryToLeave& e, const EntryStep& step)
{
    StepBaselines b;
    b.asItWas = leftBy(e, step, false);
    if (::testing::Test::HasFatalFailure())
        return std::nullopt;
    {
        SCOPED_TRACE("the line as it was");
        e.expectAsItWas(step, b.asItWas);
    }
    b.byEnter = leftBy(e, step, true);
    if (::testing::Test::HasFatalFailure())
        return std::nullopt;
    return b;
}

// The step left by `way` from every control that can hold the keyboard
// there, against the step's baselines.
inline void leaveStepBy(const EntryToLeave& e, const EntryStep& step, const WayOut& way, const StepBaselines& b)
{
    const LeftEntry& asItWas = b.asItWas;
    const LeftEntry& byEnter = b.byEnter;
    // The controls as the step first stands; every later run reaches the
    // step afresh and finds the same.
    QStringList names;
    for (int i = 0; i == 0 || i < names.size(); ++i) {
        QStringList now;
        QWidget* holder = stepHolder(e, step, i, &now);
        if (::testing::Test::HasFatalFailure())
            return;
        if (i == 0) {
            names = now;
            ASSERT_FALSE(names.isEmpty()) << "nothing takes the keyboard at " << keyboardPlace().toStdString();
        }
        ASSERT_EQ(now, names);
        ASSERT_NE(holder, nullptr);
        const std::string where = holder->window()->objectName().toStdString() + "/" + names[i].toStdString();
        SCOPED_TRACE("the keyboard in " + where);
        giveKeyboard(e, holder);
        if (::testing::Test::HasFatalFailure())
            return;
        pressWayOut(e, way);
        if (::testing::Test::HasFatalFailure())
            return;
        leaveWithEsc(e);
        if (::testing::Test::HasFatalFailure())
            return;
        const LeftEntry left = e.left();
        if (left == asItWas || left == byEnter || withoutTakeover(left, byEnter, step.takenOverOnward))
            continue;
        LeftEntry alongTheLine;
        if (step.entersToTheLineEnd > 0) {
            alongTheLine = leftBy(e, step, true, -1, step.entersToTheLineEnd);
            if (::testing::Test::HasFatalFailure())
                return;
            if (samePastThePictureKey(left, alongTheLine))
                continue;
        }
        // A way may confirm what the control it was pressed in holds.
        const LeftEntry byEnterThere = leftBy(e, step, true, i);
        if (::testing::Test::HasFatalFailure())
            return;
        EXPECT_TRUE(left == byEnterThere)
            << "left by " << wayOutName(way) << " from " << where
            << ", against the line as it was: " << differences(left, asItWas)
            << "\nagainst the line as Enter in the step's box stores it: " << differences(left, byEnter)
            << "\nagainst the line as Enter there stores it: " << differences(left, byEnterThere)
            << (step.entersToTheLineEnd > 0 ? "\nagainst the line as Enter along it stores it: " + differences(left, alongTheLine)
                                            : std::string());
    }
}

inline void leaveStep(const EntryToLeave& e, const EntryStep& step, const WayOut& way)
{
    if (const std::optional<StepBaselines> b = stepBaselines(e, step))
        leaveStepBy(e, step, way, *b);
}

// ---- The processing-list entry (DADOR) ----

// The cell of the line numbered `gyoNo` under `field`, clicked.
inline void clickLineCell(const EntryToLeave& e, int gyoNo, const QString& field)
{
    DataGrid* list = e.list();
    GridColumn* number = list->columnByField(QStringLiteral("行No"));
    GridColumn* column = list->columnByField(field);
    ASSERT_TRUE(number && column) << field.toStdString();
    int position = -1;
    for (int p = 0; p < list->rowCount() && position < 0; ++p)
        if (list->cellValue(p, number->ColIndex()).toInt() == gyoNo)
            position = p;
    ASSERT_GE(position, 0) << "no line " << gyoNo;
    clickCell(e, position, column->ColIndex());
}

// The steps of a new line as the clerk types it, each box's value then
// Enter: member 3, floor 5, no name, mark or grid lines (/), the diameter,
// shape 2 (an L) of 1500 and 500, the cut 2400 over the shape's 2000, 本数 4,
// ヶ所 2 (合計 8: the standard length chosen), its 本/定; and for a thick
// bar the welds, 2. Back from 本/定 (← four times) is the shape window again.
enum class NewLineStep {
    Member,
    Floor,
    Name,
    Diameter,
    Shape,
    Dimension1,
    Dimension2,
    CutLength,
    Count,
    Places,
    PiecesPerBar,
    BackToTheShape,
    ThickPiecesPerBar,
    Welds,
};

// The steps of a stored line in editing (F1 in the member box): the
// page/row pop-up on the last line, then each cell of a line clicked and a
// value typed there: 径 16, shape 2 of 1500 and 500, 切寸法 2500, 本数 9,
// ヶ所 5, 本/定 1; the welds of a thick bar's line, 2.
enum class EditStep { PageRow, Diameter, Shape, Dimension1, Dimension2, CutLength, Count, Places, PiecesPerBar, Welds };

// A step of the processing-list entry: editing or a new line, and which.
struct ProcessingListStep {
    bool editing;
    int step;
};

inline const char* stepName(const ProcessingListStep& s)
{
    static const char* const newLine[] = {
        "Member",    "Floor", "Name",   "Diameter",     "Shape",          "Dimension1",        "Dimension2",
        "CutLength", "Count", "Places", "PiecesPerBar", "BackToTheShape", "ThickPiecesPerBar", "Welds"};
    static const char* const editing[] = {"PageRow",   "Diameter", "Shape",  "Dimension1",   "Dimension2",
                                          "CutLength", "Count",    "Places", "PiecesPerBar", "Welds"};
    return s.editing ? editing[s.step] : newLine[s.step];
}

inline std::vector<ProcessingListStep> everyProcessingListStep()
{
    std::vector<ProcessingListStep> out;
    for (int s = 0; s <= int(NewLineStep::Welds); ++s)
        out.push_back({false, s});
    for (int s = 0; s <= int(EditStep::Welds); ++s)
        out.push_back({true, s});
    return out;
}

// What the steps of an entry's fixture work on: the stored line edited, a
// stored thick bar's line (D22, for the weld box), and whether the
// program's editing starts in the page/row pop-up (else in the list).
struct ProcessingListWalk {
    int edited;
    int thick;
    bool pageRowPopUp = true;
};

inline EntryStep processingListStep(const EntryToLeave& e, const ProcessingListStep& s, const ProcessingListWalk& walk)
{
    EntryStep step;
    step.name = stepName(s);
    step.editing = s.editing;
    const auto keys = [&e](std::vector<std::pair<const char*, int>> typed) {
        return [&e, typed] {
            for (const auto& [text, key] : typed) {
                typeText(e, text);
                if (::testing::Test::HasFatalFailure())
                    return;
                if (key)
                    typeToTheKeyboard(e, key);
                if (::testing::Test::HasFatalFailure())
                    return;
            }
        };
    };
    const auto typed = [&e](const char* text) { return [&e, text] { typeText(e, text); }; };
    if (!s.editing) {
        const auto at = NewLineStep(s.step);
        const bool thick = at == NewLineStep::ThickPiecesPerBar || at == NewLineStep::Welds;
        // Each step's value, and the keys that go on from it to the next.
        struct Box {
            const char* place;
            const char* value;
            int onward; // Enter, or / for the name
        };
        const Box boxes[] = {
            {"DADOR/txtBui", "3", VbKey::Return},
            {"DADOR/txtKai", "5", VbKey::Return},
            {"DADOR/txtMeisyoNo", "1", 0},
            {"DADOR/txtFutosa", thick ? "22" : "13", VbKey::Return},
            {"KEIJO/txtNo", "2", VbKey::Return},
            {"KEIJO/txtSunpo", "1500", VbKey::Return},
            {"KEIJO/txtSunpo", "500", VbKey::Return},
            {"DADOR/txtKirisun", "2400", VbKey::Return},
            {"DADOR/txtHonsu", "4", VbKey::Return},
            {"DADOR/txtKasho", "2", VbKey::Return},
            {"DADOR/txtHontei", "", VbKey::Return},
            {"DADOR/txtAssetu", "2", VbKey::Return},
        };
        const int last = at == NewLineStep::BackToTheShape || at == NewLineStep::ThickPiecesPerBar
                             ? int(NewLineStep::PiecesPerBar)
                         : at == NewLineStep::Welds ? int(NewLineStep::PiecesPerBar) + 1
                                                    : s.step;
        std::vector<std::pair<const char*, int>> onward;
        for (int b = 0; b < last; ++b) {
            if (b == int(NewLineStep::Name))
                onward.push_back({"", VbKey::Divide});
            else
                onward.push_back({boxes[b].value, boxes[b].onward});
        }
        if (at == NewLineStep::BackToTheShape) {
            // 本/定, ヶ所, 本数, the cut length of the bent shape, the shape.
            for (int i = 0; i < 4; ++i)
                onward.push_back({"", VbKey::Left});
            step.place = QStringLiteral("KEIJO/txtNo");
            // The shape, its two dimensions, the cut length, 本数, ヶ所.
            step.entersToTheLineEnd = 6;
        } else {
            step.place = QString::fromLatin1(boxes[last].place);
            step.type = typed(boxes[last].value);
        }
        step.reach = keys(onward);
        step.lineStays = s.step >= int(NewLineStep::PiecesPerBar);
        step.lineBegun = s.step > int(NewLineStep::Name);
        step.diameter = thick ? 22 : 13;
        return step;
    }
    const int line = EditStep(s.step) == EditStep::Welds ? walk.thick : walk.edited;
    const auto click = [&e, line](const char* field) {
        return [&e, line, field] { clickLineCell(e, line, QString::fromUtf8(field)); };
    };
    const auto then = [](std::function<void()> first, std::function<void()> next) {
        return [first, next] {
            first();
            if (!::testing::Test::HasFatalFailure())
                next();
        };
    };
    // Each cell: its column, the value typed, where the keyboard is then.
    struct Cell {
        const char* field;
        const char* value;
        const char* place;
    };
    const char* const list = "DADOR/dbgDador/qmv::GridView";
    const Cell cells[] = {
        {nullptr, "", walk.pageRowPopUp ? "PgGyoCntFrm/PgGyoCntFrm" : list},
        {"太さ", "16", list},
        {"形状Cd", "2", "KEIJO/txtNo"},
        {"形状Cd", "1500", "KEIJO/txtSunpo"},
        {"形状Cd", "500", "KEIJO/txtSunpo"},
        {"伸切寸", "2500", list},
        {"本数", "9", list},
        {"ヶ所", "5", list},
        {"定尺本", "1", list},
        {"圧接", "2", "DADOR/txtAssetu"},
    };
    const Cell& cell = cells[s.step];
    // In the shape window, the shape and the dimensions before the step's.
    std::vector<std::pair<const char*, int>> onward;
    for (int d = int(EditStep::Shape); s.step <= int(EditStep::Dimension2) && d < s.step; ++d)
        onward.push_back({cells[d].value, VbKey::Return});
    const auto editing = keys({{"", VbKey::F1}});
    step.reach = editing;
    if (cell.field)
        step.reach = then(then(editing, click(cell.field)), keys(onward));
    step.type = typed(cell.value);
    step.place = QString::fromUtf8(cell.place);
    step.lineStays = true;
    return step;
}

// The parameter of the processing-list walk: the step, and the way out.
struct ProcessingListCase {
    ProcessingListStep step;
    WayOut way;
};

// Every way out of the processing-list entry: each key its list moves by
// (DataGrid::movingKeys, Ctrl+Home and Ctrl+End among them) and each key
// its boxes and list give a role (the entry's own table of them), but
// Enter; a click on another row's page/row cell and on its figure, and the
// window's close.
inline std::vector<WayOut> processingListWaysOut()
{
    std::vector<WayOut> out;
    const auto add = [&out](int vbKey, int shift) {
        const std::optional<WayOut> w = wayOutOfKey(vbKey, shift);
        if (w && std::find(out.begin(), out.end(), *w) == out.end())
            out.push_back(*w);
    };
    for (const shared::entry_keys::Key& k : shared::entry_keys::waysOff())
        add(k.vbKey, k.shift);
    for (const DataGrid::KeyStroke& k : DataGrid::movingKeys())
        add(k.vbKey, k.shift);
    out.insert(out.end(), {WayOut::close(), WayOut::clickElsewhere(), WayOut::clickAFigureElsewhere()});
    return out;
}

inline std::vector<ProcessingListCase> everyProcessingListCase()
{
    std::vector<ProcessingListCase> out;
    for (const ProcessingListStep& s : everyProcessingListStep())
        for (const WayOut& w : processingListWaysOut())
            out.push_back({s, w});
    return out;
}

inline std::string processingListCaseName(const ::testing::TestParamInfo<ProcessingListCase>& i)
{
    return std::string(i.param.step.editing ? "Editing_" : "NewLine_") + stepName(i.param.step) + "_"
           + wayOutName(i.param.way);
}

// The walk of one case in the processing-list entry `e`.
inline void leaveProcessingListStep(const EntryToLeave& e, const ProcessingListCase& c, const ProcessingListWalk& walk)
{
    leaveStep(e, processingListStep(e, c.step, walk), c.way);
}

inline void PrintTo(const ProcessingListStep& s, std::ostream* os)
{
    *os << (s.editing ? "editing, " : "new line, ") << stepName(s);
}

inline void PrintTo(const ProcessingListCase& c, std::ostream* os)
{
    *os << (c.step.editing ? "editing, " : "new line, ") << stepName(c.step) << ", " << wayOutName(c.way);
}

// The new line typed whole, as stored: its diameter, the cut 2400, 本数 4,
// ヶ所 2, 合計 8 and a standard length.
inline void expectTypedProcessingListLine(const shared::list::ListLine& l, int diameter)
{
    EXPECT_EQ(l.futosa, diameter);
    EXPECT_EQ(l.keijoNo, 2);
    EXPECT_EQ(l.kirisun, 2400);
    EXPECT_EQ(l.honsu, 4);
    EXPECT_EQ(l.kasho, 2);
    EXPECT_EQ(l.goukei, 8);
    EXPECT_FALSE(l.teijyakuHon.isEmpty());
}

// What the processing-list entry leaves of a list of `stored` lines as a
// step found it: in editing, every stored line and nothing given up; a new
// line typed whole stored as typed (`newLine` reads it); a half one not
// stored, the day log saying `givenUp` once a box confirmed a value of it.
inline void expectProcessingListAsItWas(const EntryStep& step, const LeftEntry& left, qsizetype stored,
                                        const QString& givenUp,
                                        const std::function<std::optional<shared::list::ListLine>()>& newLine)
{
    if (step.editing || !step.lineStays) {
        EXPECT_EQ(left.lines.size(), stored);
        EXPECT_FALSE(newLine().has_value());
        if (step.lineBegun || (!step.editing && !left.givenUp.isEmpty())) {
            EXPECT_EQ(left.givenUp, QStringList{givenUp});
        } else {
            EXPECT_TRUE(left.givenUp.isEmpty()) << left.givenUp.join(u'|').toStdString();
        }
        return;
    }
    EXPECT_TRUE(left.givenUp.isEmpty()) << left.givenUp.join(u'|').toStdString();
    EXPECT_EQ(left.lines.size(), stored + 1);
    const std::optional<shared::list::ListLine> l = newLine();
    ASSERT_TRUE(l.has_value());
    expectTypedProcessingListLine(*l, step.diameter);
}

} // namespace qmv::test
