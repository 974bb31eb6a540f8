#pragma once
// What ← drops in a box of the processing-list entry's line head stays
// dropped: for every box the entry's own table says ← goes back from, a
// value typed there, then ← and Enter in the box before and along the rest
// of the line, stores the list the same keys store with nothing typed (the
// boxes' Enter writes the head and the grid lines from all of them, the box
// left among them). And the floor box's keys that stand for a floor make it
// the line's as Enter does, whichever way the line is then left.

#include "platform/ui/TextBox.h"
#include "support/DadorStoreWays.h"
#include "support/FormSteps.h"

namespace qmv::test {

// The line in hand for the head's boxes: stored line 2 in editing, its
// grid-line box reached from its label cell, or the new line after it (F12
// from there), whose shape the window answers as a straight bar of 2000.
inline StoreCase headOfTheLine(bool newLine)
{
    const StoreCase c = keptValue("Head", "通り1", "", QString()).inTheLinesBox();
    return newLine ? c.answered(2, 2000) : c;
}

inline QString keyboardIn(const EntryToStore& e)
{
    return keyboardOf(static_cast<const shared::DADOR*>(e.form()));
}

inline QString dadorBox(const char* name)
{
    return QStringLiteral("DADOR/") + QString::fromUtf8(name);
}

inline TextBox* headBox(const EntryToStore& e, const char* name)
{
    return e.form()->control<TextBox>(QString::fromUtf8(name));
}

// The hand-typed name and mark are reached from their number box by F1.
inline const char* numberBoxOf(const char* box)
{
    if (qstrcmp(box, "txtMeisyo") == 0)
        return "txtMeisyoNo";
    if (qstrcmp(box, "txtFugo") == 0)
        return "txtFugoNo";
    return nullptr;
}

// From the stored line's grid-line box to `box`: on with Enter to the
// grid lines after it, back with ← along the entry's table to those before.
inline void toTheBoxOfTheStoredLine(const EntryToStore& e, const char* box)
{
    const char* target = numberBoxOf(box) ? numberBoxOf(box) : box;
    for (int i = 0; i < 8 && keyboardIn(e) != dadorBox(target); ++i) {
        const bool ahead = qstrcmp(target, "txtTori2") == 0 || qstrcmp(target, "txtTori3") == 0;
        keyToTheEntry(e, ahead ? VbKey::Return : VbKey::Left);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
    }
    ASSERT_EQ(keyboardIn(e), dadorBox(target));
    if (numberBoxOf(box))
        keyToTheEntry(e, VbKey::F1);
}

// From the new line's member box to `box`, typing member 3 and floor 5 and
// taking what the other boxes propose.
inline void toTheBoxOfTheNewLine(const EntryToStore& e, const char* box)
{
    const char* target = numberBoxOf(box) ? numberBoxOf(box) : box;
    const std::pair<const char*, const char*> typed[] = {{"txtBui", "3"}, {"txtKai", "5"}};
    for (int i = 0; i < 8 && keyboardIn(e) != dadorBox(target); ++i) {
        for (const auto& [at, text] : typed)
            if (keyboardIn(e) == dadorBox(at))
                typeToTheEntry(e, QString::fromUtf8(text));
        keyToTheEntry(e, VbKey::Return);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
    }
    ASSERT_EQ(keyboardIn(e), dadorBox(target));
    if (numberBoxOf(box))
        keyToTheEntry(e, VbKey::F1);
}

inline bool inTheHead(const QString& keyboard)
{
    if (keyboard == dadorBox("txtBui"))
        return true;
    for (const shared::DADOR::HeadBoxBack& b : shared::DADOR::headBoxesBack())
        if (keyboard == dadorBox(b.box))
            return true;
    return false;
}

// Enter in every box of the head the keyboard comes to, as it shows; the
// new line then typed on to its end (D13, 2000 long in the shape window's
// answer, 4 pieces at 2 places, the standard length proposed).
inline void enterAlongTheLine(const EntryToStore& e, bool newLine)
{
    for (int i = 0; i < 12 && inTheHead(keyboardIn(e)); ++i) {
        keyToTheEntry(e, VbKey::Return);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
    }
    ASSERT_FALSE(inTheHead(keyboardIn(e))) << qPrintable(keyboardIn(e));
    if (!newLine)
        return;
    const std::pair<const char*, QString> steps[] = {{"txtFutosa", QStringLiteral("13")},
                                                     {"txtKirisun", QStringLiteral("2000")},
                                                     {"txtHonsu", QStringLiteral("4")},
                                                     {"txtKasho", QStringLiteral("2")},
                                                     {"txtHontei", QString()}};
    for (const auto& [box, text] : steps) {
        ASSERT_EQ(keyboardIn(e), dadorBox(box));
        typeToTheEntry(e, text);
        keyToTheEntry(e, VbKey::Return);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
    }
    ASSERT_EQ(keyboardIn(e), dadorBox("txtBui")) << "the new line was not stored";
}

inline std::vector<QVariantMap> closedAndStored(const EntryToStore& e)
{
    if (Form* form = e.form()) {
        closeThroughWindowSystem(form);
        e.settle();
    }
    EXPECT_EQ(e.form(), nullptr) << "the window's close left the entry open";
    return e.rows();
}

// The list stored after ← from `row`'s box (with `typed` typed there first)
// and Enter in the box before and along the line.
inline std::vector<QVariantMap> storedAfterLeftFrom(const EntryToStore& e, const shared::DADOR::HeadBoxBack& row,
                                                    bool newLine, const QString& typed)
{
    e.open(headOfTheLine(newLine));
    if (::testing::Test::HasFatalFailure())
        return {};
    if (newLine) {
        keyToTheEntry(e, VbKey::F12);
        [&] { ASSERT_EQ(keyboardIn(e), dadorBox("txtBui")); }();
    }
    if (!::testing::Test::HasFatalFailure())
        newLine ? toTheBoxOfTheNewLine(e, row.box) : toTheBoxOfTheStoredLine(e, row.box);
    if (::testing::Test::HasFatalFailure())
        return {};
    const QString shown = headBox(e, row.box)->text();
    typeToTheEntry(e, typed);
    if (!typed.isEmpty()) {
        EXPECT_EQ(headBox(e, row.box)->text(), typed) << row.box;
    }
    keyToTheEntry(e, VbKey::Left);
    [&] { ASSERT_EQ(keyboardIn(e), dadorBox(row.back)); }();
    if (::testing::Test::HasFatalFailure())
        return {};
    // What the box shows is what the line holds again, not what was typed:
    // a number box the number it showed for the line's name or mark.
    const QString held = QString::fromUtf8(row.box).endsWith(QLatin1String("No"))
                             ? shown
                             : cellOf(*e.list(), QString::fromUtf8(row.field)).trimmed();
    EXPECT_EQ(headBox(e, row.box)->text(), held) << row.box << " after ←";
    enterAlongTheLine(e, newLine);
    if (::testing::Test::HasFatalFailure())
        return {};
    return closedAndStored(e);
}

inline void expectLeftDropsWhatWasTypedInTheHead(const EntryToStore& e, bool newLine)
{
    ASSERT_TRUE(e.rows) << "the entry gives no list table to compare";
    for (const shared::DADOR::HeadBoxBack& row : shared::DADOR::headBoxesBack()) {
        SCOPED_TRACE(row.box);
        const std::vector<QVariantMap> untouched = storedAfterLeftFrom(e, row, newLine, QString());
        if (::testing::Test::HasFatalFailure())
            return;
        const std::vector<QVariantMap> dropped = storedAfterLeftFrom(e, row, newLine, QStringLiteral("47"));
        if (::testing::Test::HasFatalFailure())
            return;
        expectSameRows(dropped, untouched, "the list with nothing typed");
    }
}

// Every way off a line the entry's table makes, Enter among them.
inline std::vector<WayOff> everyWayOff(const EntryToStore& e)
{
    std::vector<WayOff> ways{WayOff::enter()};
    ways.insert(ways.end(), e.ways.begin(), e.ways.end());
    return ways;
}

// One of the floor box's floor keys on stored line 2, the line then left by
// `way`: the line keeps the floor the box showed.
inline void expectTheFloorKeyKept(const EntryToStore& e, const shared::DADOR::FloorKey& key, WayOff way)
{
    const StoreCase c = headOfTheLine(false);
    e.open(c);
    if (!::testing::Test::HasFatalFailure())
        toTheBoxOfTheStoredLine(e, "txtKai");
    if (::testing::Test::HasFatalFailure())
        return;
    keyToTheEntry(e, key.vbKey);
    ASSERT_EQ(keyboardIn(e), dadorBox("txtMeisyoNo"));
    ASSERT_EQ(headBox(e, "txtKai")->text(), QString::number(key.floor));
    takeWayOff(e, c, way);
    if (::testing::Test::HasFatalFailure())
        return;
    closedAndStored(e);
    const std::vector<shared::list::ListLine> lines = e.lines();
    const shared::list::ListLine* line = lineNumbered(lines, c.gyoNo);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->kai, key.floor);
}

} // namespace qmv::test
