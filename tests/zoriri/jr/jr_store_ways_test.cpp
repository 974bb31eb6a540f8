// The weight entry: a value typed into a column of a line, on stored line 2
// of three (clicked, as the clerk goes there) or on the new line typed up
// to it, is stored by every way off its cell as Enter stores it, or not at
// all (the table of tests/support/LineStoreWays.h). Its cells are typed in
// the list itself; Esc cancels what is typed but in the diameter, where it
// ends the entry and so keeps it.

#include "JrTestSupport.h"

#include "support/LineStoreWays.h"

#include <QApplication>
#include <QTableView>
#include <QTest>

namespace qmv::zoriri::test {
namespace {

using namespace entry;
using qmv::test::Holder;
using qmv::test::StoreCase;

const std::vector<StoreCase>& jrStoreCases()
{
    using qmv::test::keptValue;
    using qmv::test::refusedValue;
    static const std::vector<StoreCase> cases = {
        keptValue("Diameter", "太さ", "19", 19, Holder::CellEscEnds),
        refusedValue("DiameterNoSizeRefused", "太さ", "14", Holder::CellEscEnds),
        keptValue("CutLength", "伸切寸", "7000", 7000),
        refusedValue("CutLengthZeroRefused", "伸切寸", "0"),
        keptValue("Count", "本数", "9", 9),
        refusedValue("CountZeroRefused", "本数", "0"),
        keptValue("Places", "ヶ所", "5", 5),
        refusedValue("PlacesNoNumberRefused", "ヶ所", "a"),
        // The weight entry writes a typed length as typed, by Enter too.
        keptValue("PiecesPerBar", "定尺本", "12", QStringLiteral("4/12")),
        refusedValue("PiecesPerBarNoStandardLengthRefused", "定尺本", "6.2"),
        keptValue("WeldsOfAThickBar", "圧接", "2", 2).ofDiameter(19),
        // The new line: D13, cut 3000, then the count (over the line above's
        // 2 × 3), or 9 × 3 and the pieces per bar.
        keptValue("CountOfTheNewLine", "本数", "9", 9).onTheNewLine(4),
        refusedValue("CountOfTheNewLineZeroRefused", "本数", "0").onTheNewLine(4),
        keptValue("PiecesPerBarOfTheNewLine", "定尺本", "12", QStringLiteral("4/12")).onTheNewLine(4),
    };
    return cases;
}

class JrStoreWaysTest : public JrTest, public ::testing::WithParamInterface<StoreCase> {
protected:
    qmv::test::EntryToStore entryToStore()
    {
        qmv::test::EntryToStore e;
        e.form = [this]() -> Form* { return jr(); };
        e.list = [this] { return grid(); };
        e.lines = [this] { return allLines(); };
        e.settle = [this] { settle(); };
        e.open = [this, e](const StoreCase& c) {
            genba()->exec(QStringLiteral("DELETE FROM 加工テーブル"));
            addLines(3);
            if (c.diameter)
                updateLine(c.gyoNo, QStringLiteral("太さ"), c.diameter);
            // The run before handed the main menu back by a posted step.
            ASSERT_TRUE(qmv::test::waitUntil([this] { return current() == QStringLiteral("MAINMENU"); }))
                << current().toStdString();
            openJr(6);
            ASSERT_TRUE(qmv::test::waitActive(jr()));
            ASSERT_EQ(grid()->Col(), JrFutosa);
            const int col = grid()->columnByField(c.column)->ColIndex();
            if (c.newLine) {
                const char* const typed[] = {"13", "3000", "9", "3"};
                for (const char* t : typed) {
                    if (grid()->Col() == col)
                        break;
                    qmv::test::typeToTheEntry(e, QString::fromUtf8(t));
                    qmv::test::keyToTheEntry(e, VbKey::Return);
                    ASSERT_FALSE(HasFatalFailure());
                }
                ASSERT_EQ(grid()->Col(), col);
                return;
            }
            QTableView* view = grid()->view();
            const QRect cell = view->visualRect(view->model()->index(c.gyoNo - 1, col));
            ASSERT_TRUE(cell.isValid());
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
            settle();
            ASSERT_EQ(grid()->currentPosition(), c.gyoNo - 1);
            ASSERT_EQ(grid()->Col(), col);
            ASSERT_TRUE(qmv::test::waitUntil([view] { return QApplication::focusWidget() == view; }));
        };
        return e;
    }
};

TEST_P(JrStoreWaysTest, EveryWayOffStoresTheLineAsEnterOrKeepsNothing)
{
    qmv::test::expectEveryWayStoresAsEnter(entryToStore(), GetParam());
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Columns, JrStoreWaysTest, ::testing::ValuesIn(jrStoreCases()), qmv::test::storeCaseName);

} // namespace
} // namespace qmv::zoriri::test
