#pragma once
// A value typed into a column of a line, and every way the clerk leaves its
// cell or box, against Enter. The value is typed to the window with the
// keyboard, the way is taken as the clerk takes it (a key to that window, a
// real click on another row of the list, the window's close), and the entry
// is then ended by its window's close. The list as stored is compared line
// by line and field by field with the list Enter left, when the way keeps
// the value, or with the list as it stood before anything was typed, when it
// keeps nothing: no way stores part of what Enter stores. A value the
// column's check refuses is kept by no way, Enter among them. The line typed
// carries the figures that follow from its own, however it was kept.

#include "platform/core/DataRoot.h"
#include "platform/core/IniFile.h"
#include "platform/db/Database.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/Form.h"
#include "shared/list/LineDerived.h"
#include "shared/list/ListLine.h"
#include "shared/schema/Schema.h"
#include "support/KeyNames.h"
#include "support/ListTableRows.h"
#include "support/WindowActivation.h"
#include "support/WindowKeys.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace qmv::test {

// A way off a cell or box: a key typed to the window with the keyboard,
// a real click on another row (its page/row cell, or a figure of it), or the
// window's close.
struct WayOff {
    enum class Kind { Key, Close, ClickAnotherRow, ClickAFigureOfAnotherRow };
    Kind kind = Kind::Key;
    int vbKey = 0;
    int shift = 0;

    static WayOff key(int vbKey, int shift = 0) { return {Kind::Key, vbKey, shift}; }
    static WayOff close() { return {Kind::Close, 0, 0}; }
    static WayOff clickAnotherRow() { return {Kind::ClickAnotherRow, 0, 0}; }
    static WayOff clickAFigureOfAnotherRow() { return {Kind::ClickAFigureOfAnotherRow, 0, 0}; }
    static WayOff enter() { return key(VbKey::Return); }
    bool isKey(int k, int s = 0) const { return kind == Kind::Key && vbKey == k && shift == s; }
    friend bool operator==(const WayOff&, const WayOff&) = default;
};

inline std::string wayOffName(const WayOff& w)
{
    switch (w.kind) {
    case WayOff::Kind::Key: return keyName(w.vbKey, w.shift);
    case WayOff::Kind::Close: return "TheWindowsClose";
    case WayOff::Kind::ClickAnotherRow: return "AClickOnAnotherRow";
    case WayOff::Kind::ClickAFigureOfAnotherRow: return "AClickOnAFigureOfAnotherRow";
    }
    return "?";
}

inline void PrintTo(const WayOff& w, std::ostream* os)
{
    *os << wayOffName(w);
}

// Every way but Enter, which the others are compared with: the old hand
// list, for an entry that gives none of its own.
inline const std::vector<WayOff>& waysBesidesEnter()
{
    using namespace VbKey;
    static const std::vector<WayOff> ways{
        WayOff::close(),           WayOff::key(F12),          WayOff::key(Up),  WayOff::key(Down),
        WayOff::key(Left),         WayOff::key(VbKey::Right), WayOff::key(Tab), WayOff::key(Tab, ShiftMask),
        WayOff::clickAnotherRow(), WayOff::key(Escape)};
    return ways;
}

// `ways` with `way` added, unless it is there already.
inline void addWay(std::vector<WayOff>& ways, const WayOff& way)
{
    if (std::find(ways.begin(), ways.end(), way) == ways.end())
        ways.push_back(way);
}

// What holds the typed value, and so which ways keep it.
enum class Holder {
    // A cell of the list being typed: every way keeps the value but Esc,
    // which cancels what is typed.
    Cell,
    // A cell whose Esc ends the entry, which keeps what is typed.
    CellEscEnds,
    // The line itself: what the shape window wrote as it closed stays,
    // whichever way follows.
    Line,
    // A box of the line: Enter, and Tab and → that stand for it, keep the
    // value; every other way leaves the box and the value with it.
    Box,
    // A box whose → moves in its text (the pieces per bar, which takes
    // lengths): Enter and Tab keep the value.
    BoxOfEnterOnly,
};

inline bool keeps(Holder h, const WayOff& w)
{
    const bool enterOrTab = w.isKey(VbKey::Return) || w.isKey(VbKey::Tab);
    switch (h) {
    case Holder::Cell: return !w.isKey(VbKey::Escape);
    case Holder::CellEscEnds:
    case Holder::Line: return true;
    case Holder::Box: return enterOrTab || w.isKey(VbKey::Right);
    case Holder::BoxOfEnterOnly: return enterOrTab;
    }
    return false;
}

// One row of the table: a value typed into a column of a line.
struct StoreCase {
    const char* name = "";
    // The field of the column.
    QString column{};
    // The keys typed: digits, ".", "/" and letters; none where the line is
    // changed by the shape window's answer.
    QString typed{};
    Holder holder = Holder::Cell;
    // The column's check refuses the value.
    bool refused = false;
    // The column's value in the line Enter stores (none for a refused one).
    QVariant kept{};
    // 行No of the line typed (the list's new line is the one after its last).
    int gyoNo = 2;
    // The new line in hand, typed box by box up to this column, rather than
    // a stored line in editing.
    bool newLine = false;
    // The diameter and shape of the line typed, when the list's own (D13, a
    // straight bar) are not the ones: 19 types its welds, a bent shape its
    // cut length.
    int diameter = 0;
    int shape = 0;
    // The shape window's answer as the column is reached: shape number and
    // its one dimension (its cut length); 0 for none (Esc).
    int answerShape = 0;
    int answerCut = 0;
    // The dimension typed into the shape window itself, its shape number
    // taken with Enter as the line has it; empty for none.
    QString dimensionTyped{};
    // Enter (and →, its twin in the list) writes the pieces per bar with
    // one decimal (3/10.0) where the column's own update, which every other
    // way runs, writes the shortest form (3/10).
    bool othersWriteShortest = false;

    StoreCase onTheNewLine(int number) const
    {
        StoreCase c = *this;
        c.newLine = true;
        c.gyoNo = number;
        return c;
    }
    StoreCase ofDiameter(int d) const
    {
        StoreCase c = *this;
        c.diameter = d;
        return c;
    }
    StoreCase ofShape(int n) const
    {
        StoreCase c = *this;
        c.shape = n;
        return c;
    }
    StoreCase answered(int shapeNo, int cut) const
    {
        StoreCase c = *this;
        c.answerShape = shapeNo;
        c.answerCut = cut;
        return c;
    }
    StoreCase typedInTheShapeWindow(const char* dimension) const
    {
        StoreCase c = *this;
        c.dimensionTyped = QString::fromUtf8(dimension);
        return c;
    }
    // Typed in the line's own box in editing (its head's boxes, reached by
    // Enter on the line's label cell), rather than in the list's cell.
    bool inItsBox = false;
    StoreCase inTheLinesBox() const
    {
        StoreCase c = *this;
        c.inItsBox = true;
        c.holder = Holder::Box;
        return c;
    }
    StoreCase shortestOffEnter() const
    {
        StoreCase c = *this;
        c.othersWriteShortest = true;
        return c;
    }
    // The pieces per bar (定尺本) the line carries once the value is kept,
    // as Enter along the whole line leaves it: where the value is a second
    // change of a line whose stock bars were chosen for its first, they
    // are chosen again for the line as it stands. Empty where the row
    // leaves that to the line's own figures.
    QString bar{};
    StoreCase onTheBar(const char* text) const
    {
        StoreCase c = *this;
        c.bar = QString::fromUtf8(text);
        return c;
    }
    // A change made first, its figures worked out before the value changes
    // the line again: on a stored line the cell of `firstColumn` is clicked
    // and `firstTyped` confirmed with Enter before the case's cell is
    // reached; the new line is typed whole (its standard length chosen),
    // then the keys of `back` take the keyboard back to the case's column,
    // through the shape window itself where `backThroughTheShapeWindow`
    // says so (its ← goes back to the diameter).
    QString firstColumn{};
    QString firstTyped{};
    std::vector<int> back{};
    bool backThroughTheShapeWindow = false;
    StoreCase afterConfirming(const char* column, const char* typed) const
    {
        StoreCase c = *this;
        c.firstColumn = QString::fromUtf8(column);
        c.firstTyped = QString::fromUtf8(typed);
        return c;
    }
    StoreCase afterTheWholeLine(std::vector<int> keys, bool throughTheShapeWindow = false) const
    {
        StoreCase c = *this;
        c.back = std::move(keys);
        c.backThroughTheShapeWindow = throughTheShapeWindow;
        return c;
    }
    // The shortest and longest standard length of D19 where the row sets
    // them (so that a D19 line's bars differ from a D13 line's); 0 for the
    // data folder's own.
    int thickShortest = 0;
    int thickLongest = 0;
    StoreCase withThickBarsOf(int shortest, int longest) const
    {
        StoreCase c = *this;
        c.thickShortest = shortest;
        c.thickLongest = longest;
        return c;
    }
};

// The standard-length limits a row sets, as the clerk's settings keep them:
// in the take-off databases' 鉄筋基本値 (the minimum and maximum of size i at
// fields 15 + 3i and 16 + 3i), which a program's start writes into
// ZAVUV.INI, and in ZAVUV.INI, which the entry reads as it opens.
inline void setRowLimits(const StoreCase& c)
{
    if (!c.thickShortest)
        return;
    const QString ini = QString::fromLatin1(schema::kZavuvIni);
    ASSERT_TRUE(Ini::WritePrivateProfileString(QStringLiteral("zev"), QStringLiteral("D19最小値"),
                                               QString::number(c.thickShortest), ini));
    ASSERT_TRUE(Ini::WritePrivateProfileString(QStringLiteral("zev"), QStringLiteral("D19最大値"),
                                               QString::number(c.thickLongest), ini));
    constexpr int kD19 = 3;
    const QString folder = QString::fromLatin1(DataRoot::kDataFolder);
    for (const QString& name : DataRoot::glob(folder, QStringLiteral("Hiroi*.mdb"))) {
        const std::shared_ptr<Database> db = DatabaseRegistry::open(folder + name);
        const QString table = QStringLiteral("鉄筋基本値");
        if (!db->tableExists(table))
            continue;
        const QStringList columns = db->columns(table);
        const int base = !columns.isEmpty() && columns.front() == QStringLiteral("_rowid") ? 1 : 0;
        const int at = base + 15 + 3 * kD19;
        ASSERT_LT(at + 1, columns.size()) << name.toStdString();
        db->exec(QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ?")
                     .arg(Database::quote(table), Database::quote(columns[at]), Database::quote(columns[at + 1])),
                 {c.thickShortest, c.thickLongest});
    }
}

// What Enter along the line left of the row's value: the value in its
// column, the bar the row names, and the line's own figures.
inline void expectTheLineKept(const shared::list::ListLine& typed, const StoreCase& c)
{
    EXPECT_EQ(lineValue(typed, c.column).toString(), c.kept.toString()) << c.column.toStdString();
    if (!c.bar.isEmpty()) {
        EXPECT_EQ(typed.teijyakuHon, c.bar) << "定尺本";
    }
}

// A value the column keeps, with its value in the line Enter stores.
inline StoreCase keptValue(const char* name, const char* column, const char* typed, const QVariant& kept,
                           Holder holder = Holder::Cell)
{
    StoreCase c;
    c.name = name;
    c.column = QString::fromUtf8(column);
    c.typed = QString::fromUtf8(typed);
    c.holder = holder;
    c.kept = kept;
    return c;
}

// A value the column's check refuses.
inline StoreCase refusedValue(const char* name, const char* column, const char* typed, Holder holder = Holder::Cell)
{
    StoreCase c = keptValue(name, column, typed, QVariant(), holder);
    c.refused = true;
    return c;
}

inline void PrintTo(const StoreCase& c, std::ostream* os)
{
    *os << c.name;
}

inline std::string storeCaseName(const ::testing::TestParamInfo<StoreCase>& i)
{
    return i.param.name;
}

// One entry as the table drives it.
struct EntryToStore {
    // Opens the entry afresh on the fixture's list with the case's column of
    // its line in hand, ready for the value: a cell of the list current, a
    // box with the keyboard, or the shape window answered.
    std::function<void(const StoreCase&)> open;
    // The entry's form while it is open; null once it has ended.
    std::function<Form*()> form;
    // The entry's list.
    std::function<DataGrid*()> list;
    // The list as stored.
    std::function<std::vector<shared::list::ListLine>()> lines;
    // Answers what a click on another row says (the processing-list entry
    // refuses it while a new line is in hand).
    std::function<void(const StoreCase&)> answerTheClick = [](const StoreCase&) {};
    // Lets the events of a step run.
    std::function<void()> settle;
    // Every way off besides Enter the table takes (the old hand list unless
    // the entry gives the ways its own keys make), and those it takes off
    // the case's cell or box, where the entry's ways differ by the control
    // holding the value.
    std::vector<WayOff> ways = waysBesidesEnter();
    std::function<std::vector<WayOff>(const StoreCase&)> waysOf;
    std::vector<WayOff> waysOff(const StoreCase& c) const { return waysOf ? waysOf(c) : ways; }
    // Every column of every row of the list as stored, where the entry's
    // list table is read whole (else the line model's columns are compared).
    std::function<std::vector<QVariantMap>()> rows;
};

// A key to the window with the keyboard, as the clerk types it; a window
// of the entry it closed gives the entry its activation back.
inline void keyToTheEntry(const EntryToStore& e, int vbKey, int shift = 0)
{
    ASSERT_TRUE(keyToFocusWindow(vbKey, shift)) << "no window has the keyboard";
    e.settle();
    activationBackTo(e.form(), e.settle);
    // The next step types to the window with the keyboard: it waits until
    // the window manager has given one the keyboard (a control of it, or
    // the window itself), or the entry has ended.
    waitUntil([&e] {
        const Form* form = e.form();
        const QWidget* active = QApplication::activeWindow();
        const QWidget* focus = QApplication::focusWidget();
        return !form || !form->isVisible() || (active && active->isVisible() && (!focus || focus->window() == active));
    });
}

inline int keyOfCharacter(QChar c)
{
    if (c.isDigit())
        return VbKey::D0 + c.digitValue();
    if (c == u'.')
        return VbKey::Decimal;
    if (c == u'/')
        return VbKey::Divide;
    return VbKey::A + (c.toUpper().unicode() - u'A');
}

inline void typeToTheEntry(const EntryToStore& e, const QString& text)
{
    for (QChar c : text) {
        keyToTheEntry(e, keyOfCharacter(c));
        if (::testing::Test::HasFatalFailure())
            return;
    }
}

// A click with the mouse on the first row's page/row cell of the list, or
// its cell of `column`.
inline void clickTheFirstRow(const EntryToStore& e, const StoreCase& c, const GridColumn* column = nullptr)
{
    QTableView* view = e.list()->view();
    const QRect cell = view->visualRect(view->model()->index(0, column ? column->ColIndex() : 1));
    ASSERT_TRUE(cell.isValid());
    e.answerTheClick(c);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    e.settle();
    activationBackTo(e.form(), e.settle);
}

inline void takeWayOff(const EntryToStore& e, const StoreCase& c, const WayOff& way)
{
    switch (way.kind) {
    case WayOff::Kind::Key: keyToTheEntry(e, way.vbKey, way.shift); return;
    case WayOff::Kind::Close: return; // the close that ends every run
    case WayOff::Kind::ClickAnotherRow: clickTheFirstRow(e, c); return;
    case WayOff::Kind::ClickAFigureOfAnotherRow:
        clickTheFirstRow(e, c, e.list()->columnByField(QStringLiteral("本数")));
        return;
    }
}

// The list as stored once the case's value is typed (unless `typed` is
// false), its cell or box left by `way` and the entry ended by its window's
// close.
inline std::vector<shared::list::ListLine> storedAfter(const EntryToStore& e, const StoreCase& c, bool typed,
                                                       const WayOff& way)
{
    e.open(c);
    if (::testing::Test::HasFatalFailure())
        return {};
    if (typed) {
        typeToTheEntry(e, c.typed);
        if (::testing::Test::HasFatalFailure())
            return {};
        takeWayOff(e, c, way);
        if (::testing::Test::HasFatalFailure())
            return {};
    }
    if (Form* form = e.form()) {
        closeThroughWindowSystem(form);
        e.settle();
    }
    EXPECT_EQ(e.form(), nullptr) << "the window's close left the entry open";
    return e.lines();
}

// The columns of a line that say what it holds: all but the flag of a
// picture drawn, which says only which lines the list showed.
inline QStringList comparedColumns()
{
    QStringList out = shared::list::lineColumns();
    out.removeAll(QStringLiteral("表示ﾌﾗｸﾞ"));
    return out;
}

inline void expectSameRows(const std::vector<QVariantMap>& actual, const std::vector<QVariantMap>& expected,
                           const char* against)
{
    ASSERT_EQ(actual.size(), expected.size()) << "rows stored, against " << against;
    const QStringList columns = listTableColumns();
    for (size_t i = 0; i < actual.size(); ++i)
        for (const QString& column : columns)
            EXPECT_EQ(actual[i].value(column), expected[i].value(column))
                << "行No " << expected[i].value(QStringLiteral("行No")).toString().toStdString() << " "
                << column.toStdString() << " " << actual[i].value(column).toString().toStdString() << ", not "
                << expected[i].value(column).toString().toStdString() << ", against " << against;
}

inline void expectSameList(const std::vector<shared::list::ListLine>& actual,
                           const std::vector<shared::list::ListLine>& expected, const char* against)
{
    ASSERT_EQ(actual.size(), expected.size()) << "lines stored, against " << against;
    const QStringList columns = comparedColumns();
    for (size_t i = 0; i < actual.size(); ++i)
        for (const QString& column : columns)
            EXPECT_EQ(lineValue(actual[i], column), lineValue(expected[i], column))
                << "行No " << expected[i].gyoNo << " " << column.toStdString() << ", against " << against;
}

inline const shared::list::ListLine* lineNumbered(const std::vector<shared::list::ListLine>& lines, int gyoNo)
{
    for (const shared::list::ListLine& l : lines)
        if (l.gyoNo == gyoNo)
            return &l;
    return nullptr;
}

// The figures that follow from a line's own, as every way of keeping a
// value must leave them: the total of its count and places, and its stock
// bars from its standard length (the pieces a bar holds fit the bar, the
// bars hold the total, the text names the pieces and the length).
inline void expectOwnFigures(const shared::list::ListLine& l)
{
    SCOPED_TRACE("行No " + std::to_string(l.gyoNo));
    EXPECT_EQ(l.goukei.value_or(0), int64_t(l.honsu.value_or(0)) * l.kasho.value_or(0));
    const int64_t pieces = l.honTei.value_or(0);
    if (pieces <= 0 || !l.teijyaku)
        return;
    const int64_t barMm = std::llround(l.teijyaku->toDouble() * 1000);
    EXPECT_LE(pieces * l.kirisun.value_or(0), barMm) << "pieces " << pieces << " of " << l.kirisun.value_or(0);
    const int64_t total = l.goukei.value_or(0);
    EXPECT_EQ(l.souKei.value_or(0), (total + pieces - 1) / pieces) << "total " << total << " pieces " << pieces;
    const QString text = l.teijyakuHon;
    EXPECT_EQ(text.section(u'/', 0, 0), QString::number(pieces)) << text.toStdString();
    EXPECT_DOUBLE_EQ(text.section(u'/', 1).toDouble(), l.teijyaku->toDouble()) << text.toStdString();
}

// The list as stored: its lines, and every column of its table where the
// entry reads the table whole.
struct StoredList {
    std::vector<shared::list::ListLine> lines;
    std::vector<QVariantMap> rows;
};

inline StoredList storedListAfter(const EntryToStore& e, const StoreCase& c, bool typed, const WayOff& way)
{
    StoredList out;
    out.lines = storedAfter(e, c, typed, way);
    if (e.rows && !::testing::Test::HasFatalFailure())
        out.rows = e.rows();
    return out;
}

inline void expectSameStored(const StoredList& actual, const StoredList& expected, const char* against)
{
    if (!actual.rows.empty() || !expected.rows.empty())
        expectSameRows(actual.rows, expected.rows, against);
    else
        expectSameList(actual.lines, expected.lines, against);
}

// The list Enter left, as `way` stores it.
// Enter and → write the pieces per bar with one decimal; see othersWriteShortest.
inline bool writesOneDecimal(const WayOff& way)
{
    return way.isKey(VbKey::Return) || way.isKey(VbKey::Right);
}

inline std::vector<shared::list::ListLine> asTheWayWrites(std::vector<shared::list::ListLine> lines, const StoreCase& c,
                                                          const WayOff& way)
{
    if (!c.othersWriteShortest || writesOneDecimal(way))
        return lines;
    for (shared::list::ListLine& l : lines)
        if (l.gyoNo == c.gyoNo && l.teijyaku)
            l.teijyakuHon = shared::list::teijyakuHonText(l.honTei.value_or(0), *l.teijyaku,
                                                          shared::list::TeijyakuTextForm::Shortest);
    return lines;
}

inline StoredList asTheWayWrites(StoredList stored, const StoreCase& c, const WayOff& way)
{
    stored.lines = asTheWayWrites(std::move(stored.lines), c, way);
    if (!c.othersWriteShortest || writesOneDecimal(way))
        return stored;
    for (QVariantMap& r : stored.rows)
        if (r.value(QStringLiteral("行No")).toInt() == c.gyoNo && !r.value(QStringLiteral("伸定尺")).isNull())
            r[QStringLiteral("定尺本")] = shared::list::teijyakuHonText(
                r.value(QStringLiteral("伸本定")).toInt(), vb::Currency::fromVariant(r.value(QStringLiteral("伸定尺"))),
                shared::list::TeijyakuTextForm::Shortest);
    return stored;
}

// The whole row of the table: Enter's list against the list as it was (a
// refused value leaves it so; a kept one gives the line its own figures),
// then every other way against one of the two.
inline void expectEveryWayStoresAsEnter(const EntryToStore& e, const StoreCase& c)
{
    // The list as it was matters where a way keeps nothing.
    const std::vector<WayOff> ways = e.waysOff(c);
    bool everyWayKeeps = !c.refused;
    for (const WayOff& way : ways)
        everyWayKeeps = everyWayKeeps && keeps(c.holder, way);
    const StoredList asItWas = everyWayKeeps ? StoredList{} : storedListAfter(e, c, false, WayOff::close());
    if (::testing::Test::HasFatalFailure())
        return;
    const StoredList enter = storedListAfter(e, c, true, WayOff::enter());
    if (::testing::Test::HasFatalFailure())
        return;
    if (c.refused) {
        SCOPED_TRACE("Enter");
        expectSameStored(enter, asItWas, "the list as it was");
    } else {
        const shared::list::ListLine* typed = lineNumbered(enter.lines, c.gyoNo);
        ASSERT_NE(typed, nullptr) << "Enter stored no line " << c.gyoNo;
        expectTheLineKept(*typed, c);
        expectOwnFigures(*typed);
    }
    for (const WayOff& way : ways) {
        SCOPED_TRACE(wayOffName(way));
        const StoredList stored = storedListAfter(e, c, true, way);
        if (::testing::Test::HasFatalFailure())
            return;
        if (!c.refused && keeps(c.holder, way))
            expectSameStored(stored, asTheWayWrites(enter, c, way), "the list Enter left");
        else
            expectSameStored(stored, asItWas, "the list as it was");
        // Whatever the way, every line stored carries its own figures.
        for (const shared::list::ListLine& l : stored.lines)
            expectOwnFigures(l);
    }
}

} // namespace qmv::test
