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
    static const std::vector<StoreCase> cases = {
        {.name = "Diameter", .column = QStringLiteral("太さ"), .typed = QStringLiteral("19"),
         .holder = Holder::CellEscEnds, .kept = 19},
        {.name = "DiameterNoSizeRefused", .column = QStringLiteral("太さ"), .typed = QStringLiteral("14"),
         .holder = Holder::CellEscEnds, .refused = true},
        {.name = "CutLength", .column = QStringLiteral("伸切寸"), .typed = QStringLiteral("7000"), .kept = 7000},
        {.name = "CutLengthZeroRefused", .column = QStringLiteral("伸切寸"), .typed = QStringLiteral("0"),
         .refused = true},
        {.name = "Count", .column = QStringLiteral("本数"), .typed = QStringLiteral("9"), .kept = 9},
        {.name = "CountZeroRefused", .column = QStringLiteral("本数"), .typed = QStringLiteral("0"), .refused = true},
        {.name = "Places", .column = QStringLiteral("ヶ所"), .typed = QStringLiteral("5"), .kept = 5},
        {.name = "PlacesNoNumberRefused", .column = QStringLiteral("ヶ所"), .typed = QStringLiteral("a"),
         .refused = true},
        // The weight entry writes a typed length as typed, by Enter too.
        {.name = "PiecesPerBar", .column = QStringLiteral("定尺本"), .typed = QStringLiteral("12"),
         .kept = QStringLiteral("4/12")},
        {.name = "PiecesPerBarNoStandardLengthRefused", .column = QStringLiteral("定尺本"),
         .typed = QStringLiteral("6.2"), .refused = true},
        {.name = "WeldsOfAThickBar", .column = QStringLiteral("圧接"), .typed = QStringLiteral("2"), .kept = 2,
         .diameter = 19},
        // The new line: D13, cut 3000, then the count (over the line above's
        // 2 × 3), or 9 × 3 and the pieces per bar.
        {.name = "CountOfTheNewLine", .column = QStringLiteral("本数"), .typed = QStringLiteral("9"), .kept = 9,
         .gyoNo = 4, .newLine = true},
        {.name = "CountOfTheNewLineZeroRefused", .column = QStringLiteral("本数"), .typed = QStringLiteral("0"),
         .refused = true, .gyoNo = 4, .newLine = true},
        {.name = "PiecesPerBarOfTheNewLine", .column = QStringLiteral("定尺本"), .typed = QStringLiteral("12"),
         .kept = QStringLiteral("4/12"), .gyoNo = 4, .newLine = true},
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
            ASSERT_EQ(current(), QStringLiteral("MAINMENU"));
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
