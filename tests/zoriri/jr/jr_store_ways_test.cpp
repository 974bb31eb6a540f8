// The weight entry: a value typed into a column of a line, on stored line 2
// of three (clicked, as the clerk goes there) or on the new line typed up
// to it, is stored by every way off its cell as Enter stores it, or not at
// all (the rows of tests/support/LineStoreWays.h). Its cells are typed in
// the list itself; Esc cancels what is typed but in the diameter, where it
// ends the entry and so keeps it. The ways are the code's own: every key
// the list moves by (DataGrid::movingKeys) and every key the form answers
// (JR::formKeys), a click on another row's cell, and the window's close;
// the list is compared in every column of the list table.

#include "JrStoreTable.h"

namespace qmv::zoriri::test {
namespace {

using namespace entry;
using qmv::test::Holder;
using qmv::test::StoreCase;

// A row of the table: the value, and how the line is reached.
struct JrStoreCase {
    StoreCase store;
    // The main menu's key: 6 by diameter, 7 by member and floor.
    int mode = 6;
    // On the new line, the keys typed before the case's column, each
    // confirmed with Enter: "/" in the member box takes the line above's
    // head, an empty text takes what the cell proposes (the count and the
    // places taken over from the line above).
    std::vector<const char*> along = {"13", "3000", "9", "3"};

    JrStoreCase byMember() const
    {
        JrStoreCase c = *this;
        c.mode = 7;
        c.along.insert(c.along.begin(), "/");
        return c;
    }
    JrStoreCase alongThe(std::vector<const char*> keys) const
    {
        JrStoreCase c = *this;
        c.along = std::move(keys);
        return c;
    }
    JrStoreCase named(const char* name) const
    {
        JrStoreCase c = *this;
        c.store.name = name;
        return c;
    }
};

void PrintTo(const JrStoreCase& c, std::ostream* os)
{
    *os << c.store.name;
}

JrStoreCase row(const StoreCase& c)
{
    JrStoreCase r;
    r.store = c;
    return r;
}

const std::vector<JrStoreCase>& jrStoreCases()
{
    using qmv::test::keptValue;
    using qmv::test::refusedValue;
    // The new line by diameter with the counts it takes over from the line
    // above (2 × 3), nothing typed over them.
    const std::vector<const char*> takenOver = {"13", "3.5", "", ""};
    static const std::vector<JrStoreCase> cases = {
        row(keptValue("Diameter", "太さ", "19", 19, Holder::CellEscEnds)),
        row(refusedValue("DiameterNoSizeRefused", "太さ", "14", Holder::CellEscEnds)),
        row(keptValue("CutLength", "伸切寸", "7000", 7000)),
        row(refusedValue("CutLengthZeroRefused", "伸切寸", "0")),
        row(keptValue("Count", "本数", "9", 9)),
        row(refusedValue("CountZeroRefused", "本数", "0")),
        row(keptValue("Places", "ヶ所", "5", 5)),
        row(refusedValue("PlacesNoNumberRefused", "ヶ所", "a")),
        // The weight entry writes a typed length as typed, by Enter too.
        row(keptValue("PiecesPerBar", "定尺本", "12", QStringLiteral("4/12"))),
        row(refusedValue("PiecesPerBarNoStandardLengthRefused", "定尺本", "6.2")),
        row(keptValue("WeldsOfAThickBar", "圧接", "2", 2).ofDiameter(19)),
        // The new line: D13, cut 3000, then the count (over the line above's
        // 2 × 3), or 9 × 3 and the pieces per bar.
        row(keptValue("CountOfTheNewLine", "本数", "9", 9).onTheNewLine(4)),
        row(refusedValue("CountOfTheNewLineZeroRefused", "本数", "0").onTheNewLine(4)),
        row(keptValue("PiecesPerBarOfTheNewLine", "定尺本", "12", QStringLiteral("4/12")).onTheNewLine(4)),
        // The new line's cut length in metres, and its counts as it took them
        // over from the line above, left untouched in the count or, the count
        // taken with Enter, in the places: every way stores them with the
        // stock bars Enter along the line chooses (1/3.5, 6 bars).
        row(keptValue("CutLengthOfTheNewLine", "伸切寸", "3.5", 3500).onTheNewLine(4)),
        row(keptValue("TakenOverCountOfTheNewLine", "本数", "", 2).onTheNewLine(4)).alongThe(takenOver),
        row(keptValue("TakenOverPlacesOfTheNewLine", "ヶ所", "", 3).onTheNewLine(4)).alongThe(takenOver),
        row(keptValue("TakenOverCountOfTheNewLine", "本数", "", 2).onTheNewLine(4))
            .alongThe(takenOver)
            .byMember()
            .named("TakenOverCountOfTheNewLineByMember"),
        row(keptValue("TakenOverPlacesOfTheNewLine", "ヶ所", "", 3).onTheNewLine(4))
            .alongThe(takenOver)
            .byMember()
            .named("TakenOverPlacesOfTheNewLineByMember"),
        // A second change after the line's stock bars were worked out for
        // its first: the new line typed whole (D13, 3.5 m, the line above's
        // 2 × 3 on 1/3.5), then ← back to its cut length or its diameter;
        // a stored line's cut length confirmed (on 1/3.5), then ← back to
        // its diameter, or its count confirmed, then ← back to its cut
        // length. Every way stores the bars Enter along the line chooses
        // for the line as it stands (D19 here takes 7 m bars only).
        row(keptValue("SecondCutLengthOfTheNewLine", "伸切寸", "5.5", 5500)
                .onTheNewLine(4)
                .onTheBar("1/5.5")
                .afterTheWholeLine({VbKey::Left, VbKey::Left, VbKey::Left}))
            .alongThe(takenOver),
        row(keptValue("SecondCutLengthOfTheNewLine", "伸切寸", "5.5", 5500)
                .onTheNewLine(4)
                .onTheBar("1/5.5")
                .afterTheWholeLine({VbKey::Left, VbKey::Left, VbKey::Left}))
            .alongThe(takenOver)
            .byMember()
            .named("SecondCutLengthOfTheNewLineByMember"),
        row(keptValue("SecondDiameterOfTheNewLine", "太さ", "19", 19, Holder::CellEscEnds)
                .onTheNewLine(4)
                .withThickBarsOf(7000, 7000)
                .onTheBar("2/7.0")
                .afterTheWholeLine({VbKey::Left, VbKey::Left, VbKey::Left, VbKey::Left}))
            .alongThe(takenOver),
        row(keptValue("SecondDiameterOfAStoredLine", "太さ", "19", 19, Holder::CellEscEnds)
                .withThickBarsOf(7000, 7000)
                .onTheBar("2/7.0")
                .afterConfirming("伸切寸", "3.5")
                .afterTheWholeLine({VbKey::Left, VbKey::Left})),
        row(keptValue("SecondCutLengthOfAStoredLine", "伸切寸", "5.5", 5500)
                .onTheBar("1/5.5")
                .afterConfirming("本数", "9")
                .afterTheWholeLine({VbKey::Left, VbKey::Left})),
    };
    return cases;
}

bool keeps(Holder h, const JrWay& w)
{
    return h != Holder::Cell || !(w.kind == JrWay::Key && w.vbKey == VbKey::Escape);
}

class JrStoreWaysTest : public JrStoreTableTest, public ::testing::WithParamInterface<JrStoreCase> {
protected:
    const StoreCase& store() const { return GetParam().store; }

    // The entry opened afresh on lines 1 to 3, the case's column of its line
    // current, ready for the value.
    void open(const qmv::test::EntryToStore& e)
    {
        const JrStoreCase& c = GetParam();
        genba()->exec(QStringLiteral("DELETE FROM 加工テーブル"));
        addLines(3);
        if (c.store.diameter)
            updateLine(c.store.gyoNo, QStringLiteral("太さ"), c.store.diameter);
        // The run before handed the main menu back by a posted step.
        ASSERT_TRUE(qmv::test::waitUntil([this] { return current() == QStringLiteral("MAINMENU"); }))
            << current().toStdString();
        qmv::test::setRowLimits(c.store);
        ASSERT_FALSE(HasFatalFailure());
        openJr(c.mode);
        ASSERT_TRUE(qmv::test::waitActive(jr()));
        ASSERT_EQ(grid()->Col(), c.mode == 6 ? JrFutosa : JrLabel);
        const int col = grid()->columnByField(c.store.column)->ColIndex();
        if (c.store.newLine) {
            for (const char* t : c.along) {
                if (grid()->Col() == col && c.store.back.empty())
                    break;
                qmv::test::typeToTheEntry(e, QString::fromUtf8(t));
                if (QByteArrayView(t) != "/")
                    qmv::test::keyToTheEntry(e, VbKey::Return);
                ASSERT_FALSE(HasFatalFailure());
            }
        } else {
            const QString first = c.store.firstColumn.isEmpty() ? c.store.column : c.store.firstColumn;
            clickCell(c.store.gyoNo - 1, grid()->columnByField(first)->ColIndex());
            ASSERT_EQ(grid()->currentPosition(), c.store.gyoNo - 1);
            if (!c.store.firstTyped.isEmpty()) {
                qmv::test::typeToTheEntry(e, c.store.firstTyped);
                qmv::test::keyToTheEntry(e, VbKey::Return);
                ASSERT_FALSE(HasFatalFailure());
            }
        }
        for (int key : c.store.back) {
            qmv::test::keyToTheEntry(e, key);
            ASSERT_FALSE(HasFatalFailure());
        }
        ASSERT_EQ(grid()->Col(), col);
        if (c.store.newLine)
            ASSERT_TRUE(grid()->AddNewMode() > 0);
        else
            ASSERT_EQ(grid()->currentPosition(), c.store.gyoNo - 1);
    }

    // The list as stored once the case's value is typed (unless `typed` is
    // false), its cell left by `way` (none: Enter) and the entry ended by
    // its window's close.
    QList<QStringList> storedAfter(bool typed, const JrWay* way)
    {
        const qmv::test::EntryToStore e = entryToStore();
        open(e);
        if (HasFatalFailure())
            return {};
        if (typed) {
            qmv::test::typeToTheEntry(e, store().typed);
            if (HasFatalFailure())
                return {};
            if (way)
                takeWay(e, *way);
            else
                qmv::test::keyToTheEntry(e, VbKey::Return);
            if (HasFatalFailure())
                return {};
        }
        if (Form* form = jr()) {
            qmv::test::closeThroughWindowSystem(form);
            settle();
        }
        EXPECT_EQ(jr(), nullptr) << "the window's close left the entry open";
        EXPECT_EQ(msgs.pending(), 0);
        return storedList();
    }
};

// Where two stored lists differ, line by line and column by column.
std::string differences(const QList<QStringList>& actual, const QList<QStringList>& expected)
{
    QStringList out;
    if (actual.size() != expected.size())
        out << QStringLiteral("%1 lines, not %2").arg(actual.size()).arg(expected.size());
    for (qsizetype i = 0; i < std::min(actual.size(), expected.size()); ++i)
        for (qsizetype c = 0; c < std::min(actual[i].size(), expected[i].size()); ++c)
            if (actual[i][c] != expected[i][c])
                out << QStringLiteral("line %1: %2, not %3").arg(i + 1).arg(actual[i][c], expected[i][c]);
    return out.join(QStringLiteral("; ")).toStdString();
}

TEST_P(JrStoreWaysTest, EveryWayOffStoresTheLineAsEnterOrKeepsNothing)
{
    const StoreCase& c = store();
    const std::vector<JrWay> ways = jrWaysBesidesEnter();
    bool everyWayKeeps = !c.refused;
    for (const JrWay& way : ways)
        everyWayKeeps = everyWayKeeps && keeps(c.holder, way);
    const QList<QStringList> asItWas = everyWayKeeps ? QList<QStringList>{} : storedAfter(false, nullptr);
    if (HasFatalFailure())
        return;
    const QList<QStringList> enter = storedAfter(true, nullptr);
    if (HasFatalFailure())
        return;
    const std::vector<shared::list::ListLine> lines = allLines();
    if (c.refused) {
        EXPECT_TRUE(enter == asItWas) << "Enter: " << differences(enter, asItWas);
    } else {
        const shared::list::ListLine* typed = qmv::test::lineNumbered(lines, c.gyoNo);
        ASSERT_NE(typed, nullptr) << "Enter stored no line " << c.gyoNo;
        qmv::test::expectTheLineKept(*typed, c);
        qmv::test::expectOwnFigures(*typed);
        // A line with its count carries its stock bars.
        EXPECT_GT(typed->souKei.value_or(0), 0);
    }
    for (const JrWay& way : ways) {
        // The insert before a stored line is a row operation of its own
        // (jr_rowops_test): it renumbers the lines after it.
        if (way.kind == JrWay::Key && way.vbKey == VbKey::Insert && !c.newLine && c.column == QStringLiteral("太さ"))
            continue;
        SCOPED_TRACE(way.name.toStdString());
        const QList<QStringList> stored = storedAfter(true, &way);
        if (HasFatalFailure())
            return;
        const QList<QStringList>& expected = !c.refused && keeps(c.holder, way) ? enter : asItWas;
        EXPECT_TRUE(stored == expected) << differences(stored, expected);
        // Whatever the way, every line stored carries its own figures.
        for (const shared::list::ListLine& l : allLines())
            qmv::test::expectOwnFigures(l);
    }
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Columns, JrStoreWaysTest, ::testing::ValuesIn(jrStoreCases()),
                         [](const ::testing::TestParamInfo<JrStoreCase>& i) { return i.param.store.name; });

} // namespace
} // namespace qmv::zoriri::test
