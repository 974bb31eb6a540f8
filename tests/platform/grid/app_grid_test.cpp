// The grid in application mode: the screen keeps the cells and answers the
// grid's requests, as the tally screens do.

#include "GridTestSupport.h"

#include "platform/core/Vb.h"

#include <QCoreApplication>

using namespace qmv;
using namespace qmv::test;

namespace {

// A cell store in the tally screens' manner: bookmarks are the row index as
// text with the sign blank (" 5"), a null bookmark counts from either end.
struct CellStore {
    // Kept by hand beside cells and must equal its row count: indexOf checks a row against this
    // number, and the handlers then index cells with no check of their own.
    int rows = 0;
    int cols = 0;
    std::vector<std::vector<QVariant>> cells;  // [row][col]
    // One entry for each write the handler accepts, as bookmark:column=value. The bookmark keeps
    // its leading blank, so 1200 written to column 2 of the first row reads " 0:2=1200".
    QStringList writes;

    static QString makeBookmark(int index) { return (index < 0 ? QString() : QStringLiteral(" ")) + QString::number(index); }

    // Turns a bookmark and an offset into a row index, or -9999 when that falls outside the store.
    // With four rows, " 1" and offset 2 give 3, while " 1" and offset 3 give -9999. From a null
    // bookmark offset 1 is row 0 and offset -1 is row 3; offset 0 names no row, since 0 - 1 is -1.
    int indexOf(const QVariant& bookmark, int offset) const
    {
        int i;
        if (bookmark.isNull())
            i = offset < 0 ? rows + offset : offset - 1;
        else
            i = int(vb::Val(bookmark.toString())) + offset;
        return (i < 0 || i >= rows) ? -9999 : i;
    }

    // Answers the grid's three requests from this store. The handlers capture this, so the store
    // must stay where it is and outlive the grid's use of them.
    void attach(DataGrid& g)
    {
        // Past either end the answer is a null bookmark with position -1. That null is how the
        // grid learns that there is no further row.
        g.UnboundGetRelativeBookmark = [this](const QVariant& start, int offset, QVariant& nb, int& approx) {
            const int i = indexOf(start, offset);
            nb = i == -9999 ? QVariant() : QVariant(makeBookmark(i));
            approx = i == -9999 ? -1 : i;
        };
        g.ClassicRead = [this](const QVariant& bm, int col, QVariant& v) {
            const int i = indexOf(bm, 0);
            // A row or column the store does not have reads as an empty string, so a stray request
            // never indexes outside cells.
            v = (i == -9999 || col < 0 || col >= cols) ? QVariant(QString()) : cells[size_t(i)][size_t(col)];
        };
        g.ClassicWrite = [this](const QVariant& bm, int col, const QVariant& v) {
            const int i = indexOf(bm, 0);
            // False tells the grid that the write was refused. It is returned before the log and
            // the cell are touched, so a refused write leaves no trace in either.
            if (i == -9999 || col < 0 || col >= cols)
                return false;
            writes << QStringLiteral("%1:%2=%3").arg(bm.toString()).arg(col).arg(v.toString());
            cells[size_t(i)][size_t(col)] = v;
            return true;
        };
    }
};

// The floor tally grid: label column, three member columns, その他, 合計;
// floor rows then a total row.
class FloorTallyTest : public RootTest {
protected:
    // The order matters: cells and totals are filled first, then the handlers attached, then the
    // grid rebound, so that its first questions already meet a complete store.
    void SetUp() override
    {
        const QStringList labels{QStringLiteral("1F"), QStringLiteral("2F"), QStringLiteral("3F"), QStringLiteral("合計")};
        store.rows = labels.size();
        store.cols = 6;
        store.cells.assign(size_t(store.rows), std::vector<QVariant>(size_t(store.cols)));
        for (int r = 0; r < store.rows; ++r) {
            store.cells[size_t(r)][0] = labels[r];
            // A floor cell holds 100 * (r + 1) + c, so row 1, column 2 is 202 and a wrong row or
            // column shows in the value. The zeros of the total row are only placeholders until
            // the totals are computed.
            for (int c = 1; c <= 4; ++c)
                store.cells[size_t(r)][size_t(c)] = r < 3 ? 100 * (r + 1) + c : 0;
        }
        recomputeTotals();
        grid.resize(800, 300);
        const char* captions[] = {"　階　", "柱", "梁", "壁", "その他", "合計"};
        for (int c = 0; c < 6; ++c) {
            GridColumn& col = grid.addColumn();
            col.setCaption(QString::fromUtf8(captions[c]));
            col.setWidth(c == 0 ? 1100 : 1200);
            col.setAlignment(c == 0 ? GridAlign::Center : GridAlign::Right);
            // Locks the label, その他 and 合計, which leaves columns 1 to 3 for typing.
            col.setLocked(c == 0 || c >= 4);
        }
        store.attach(grid);
        grid.ReBind();
        grid.show();
        QCoreApplication::processEvents();
    }

    // Row sums must come first, because the last pass of the column loop adds up column 5, which
    // the row loop has just filled. The first row gives 101 + 102 + 103 + 104 = 410, and the
    // corner cell 410 + 810 + 1210 = 2430.
    void recomputeTotals()
    {
        for (int r = 0; r < 3; ++r) {
            qint64 sum = 0;
            for (int c = 1; c <= 4; ++c)
                sum += store.cells[size_t(r)][size_t(c)].toLongLong();
            store.cells[size_t(r)][5] = sum;
        }
        for (int c = 1; c <= 5; ++c) {
            qint64 sum = 0;
            for (int r = 0; r < 3; ++r)
                sum += store.cells[size_t(r)][size_t(c)].toLongLong();
            store.cells[3][size_t(c)] = sum;
        }
    }

    // The correction mode's handlers.
    void correctionMode()
    {
        grid.setAllowUpdate(true);
        // While this handler runs, the column's Text is what was typed and not yet accepted. Any
        // character outside 0 to 9 refuses it, a comma or a sign included. Empty text passes the
        // loop and is stored as 0 by AfterColUpdate.
        grid.BeforeColUpdate = [this](int col, const QVariant&, bool& cancel) {
            const QString text = grid.Columns(col).Text();
            if (col < 1 || col > 3) {
                cancel = true;
                return;
            }
            for (QChar ch : text)
                if (ch < QLatin1Char('0') || ch > QLatin1Char('9')) {
                    cancel = true;
                    return;
                }
        };
        // Puts the value into the store itself, without waiting for the grid's row write, because
        // the totals are computed from the store. The refresh follows the totals so that the grid
        // shows the new sums, and the cursor moves last.
        grid.AfterColUpdate = [this](int col) {
            const int r = grid.currentPosition();
            QString t = grid.Columns(col).Text().trimmed().remove(QLatin1Char(','));
            store.cells[size_t(r)][size_t(col)] = t.isEmpty() ? 0 : t.toInt();
            recomputeTotals();
            grid.Refresh();
            // Row rows - 2 is the last floor row, here 2. From rows 0 and 1 the cursor goes down;
            // from row 2 it stays, so it never walks into the total row.
            if (r < store.rows - 2)
                grid.setBookmark(grid.GetBookmark(1));
        };
    }

    // Declared before the grid, so it is destroyed after it and the handlers' pointer stays valid
    // as long as the grid exists.
    CellStore store;
    DataGrid grid;
};

} // namespace

TEST_F(FloorTallyTest, CountsRowsThroughRelativeBookmarks)
{
    EXPECT_EQ(grid.rowCount(), 4);
    EXPECT_EQ(grid.Bookmark(), QVariant(QStringLiteral(" 0")));
    EXPECT_EQ(grid.cellText(0, 0), QStringLiteral("1F"));
    EXPECT_EQ(grid.cellText(3, 5), QString::number(101 + 102 + 103 + 104 + 201 + 202 + 203 + 204 + 301 + 302 + 303 + 304));
    EXPECT_EQ(grid.positionOf(QStringLiteral(" 2")), 2);
    EXPECT_EQ(grid.Columns(0).CellText(QStringLiteral(" 3")), QStringLiteral("合計"));
}

TEST_F(FloorTallyTest, RelativeBookmarksFollowTheScreensAnswers)
{
    grid.setBookmark(QStringLiteral(" 1"));
    EXPECT_EQ(grid.GetBookmark(1), QVariant(QStringLiteral(" 2")));
    EXPECT_EQ(grid.GetBookmark(-1), QVariant(QStringLiteral(" 0")));
    // From row 1, offset -2 leads to index -1 and offset 3 to index 4. Both lie outside rows 0 to
    // 3 and come back null.
    EXPECT_TRUE(grid.GetBookmark(-2).isNull());
    EXPECT_TRUE(grid.GetBookmark(3).isNull());
    grid.MoveLast();
    EXPECT_EQ(grid.Bookmark(), QVariant(QStringLiteral(" 3")));
    grid.MoveFirst();
    EXPECT_EQ(grid.Bookmark(), QVariant(QStringLiteral(" 0")));
}

TEST_F(FloorTallyTest, ACorrectedWeightIsCheckedStoredTotalledAndTheCursorWalksDown)
{
    correctionMode();
    grid.setCol(2);
    grid.typeText(QStringLiteral("1,200"));
    grid.sendKey(VbKey::Return);
    EXPECT_EQ(store.cells[0][2].toInt(), 102);  // refused
    EXPECT_EQ(grid.currentPosition(), 0);
    EXPECT_EQ(grid.Col(), 2);

    grid.typeText(QStringLiteral("1200"));
    grid.sendKey(VbKey::Return);
    EXPECT_EQ(store.cells[0][2].toInt(), 1200);
    EXPECT_EQ(store.cells[0][5].toInt(), 101 + 1200 + 103 + 104);
    EXPECT_EQ(grid.cellText(0, 5), QString::number(101 + 1200 + 103 + 104));
    // The cursor went one row down in the same column; the row left was
    // handed back through the cell write.
    EXPECT_EQ(grid.currentPosition(), 1);
    EXPECT_EQ(grid.Col(), 2);
    // A single entry, because the handler's own assignment to the store bypasses ClassicWrite;
    // only the grid's write of the row it left is logged.
    EXPECT_EQ(store.writes, QStringList{QStringLiteral(" 0:2=1200")});
}

TEST_F(FloorTallyTest, TheCursorStaysOnTheLastFloorRowAndKeysStopAtTheEdges)
{
    correctionMode();
    // The key comes by reference, and setting it to 0 keeps the grid from acting on it. Down is
    // stopped at row 2, one above the total row.
    grid.KeyDown = [this](int& key, int) {
        const int r = grid.currentPosition();
        const int c = grid.Col();
        if ((key == VbKey::Left && c == 1) || (key == VbKey::Right && c == 3) || (key == VbKey::Up && r == 0)
            || (key == VbKey::Down && r == store.rows - 2))
            key = 0;
    };
    grid.setBookmark(QStringLiteral(" 2"));
    grid.setCol(1);
    grid.sendKey(VbKey::Left);
    grid.sendKey(VbKey::Down);
    EXPECT_EQ(grid.currentPosition(), 2);
    EXPECT_EQ(grid.Col(), 1);
    grid.typeText(QStringLiteral("7"));
    grid.sendKey(VbKey::Return);
    EXPECT_EQ(store.cells[2][1].toInt(), 7);
    EXPECT_EQ(grid.currentPosition(), 2);
}

TEST_F(FloorTallyTest, LockedColumnsAndAReadOnlyGridTakeNoTyping)
{
    grid.setAllowUpdate(false);
    grid.setCol(1);
    grid.typeText(QStringLiteral("5"));
    EXPECT_FALSE(grid.EditActive());
    grid.setAllowUpdate(true);
    // The 合計 column is locked, so it takes no typing even though the grid as a whole now allows
    // updates.
    grid.setCol(5);
    grid.typeText(QStringLiteral("5"));
    EXPECT_FALSE(grid.EditActive());
    grid.setCol(1);
    grid.typeText(QStringLiteral("5"));
    EXPECT_TRUE(grid.EditActive());
}

TEST_F(FloorTallyTest, AWriteTheScreenRefusesKeepsTheRowAndIsReported)
{
    grid.setAllowUpdate(true);
    QStringList errors;
    grid.Error = [&](const QString& m) { errors << m; };
    // Replaces the store's handler with one that refuses everything. Return only commits the cell
    // to the row's buffer; the write is tried, and refused, when Down leaves the row.
    grid.ClassicWrite = [](const QVariant&, int, const QVariant&) { return false; };
    grid.setCol(1);
    grid.typeText(QStringLiteral("9"));
    grid.sendKey(VbKey::Return);
    grid.sendKey(VbKey::Down);
    EXPECT_EQ(errors.size(), 1);
    EXPECT_EQ(grid.currentPosition(), 0);
    EXPECT_TRUE(grid.DataChanged());
    // Dropping the buffered edit leaves nothing to write, so the next Down moves on without
    // meeting the refusal.
    grid.CancelUpdate();
    EXPECT_FALSE(grid.DataChanged());
    grid.sendKey(VbKey::Down);
    EXPECT_EQ(grid.currentPosition(), 1);
}

TEST_F(FloorTallyTest, ASetRowCountIsUsedWithoutCounting)
{
    int asked = 0;
    // The store's handler is copied before it is replaced, so that the counting wrapper can pass
    // each question on to it.
    auto inner = grid.UnboundGetRelativeBookmark;
    grid.UnboundGetRelativeBookmark = [&](const QVariant& s, int o, QVariant& nb, int& a) {
        ++asked;
        inner(s, o, nb, a);
    };
    grid.setApproxCount(4);
    // Cleared after the count is set, so that only questions raised by rowCount itself are
    // tallied.
    asked = 0;
    EXPECT_EQ(grid.rowCount(), 4);
    EXPECT_EQ(asked, 0);
}

TEST_F(FloorTallyTest, RowStylesAlternateAndCanBeAskedFor)
{
    grid.setAlternatingRowStyle(true);
    // Odd goes by the index from 0, so rows 1 and 3 get the colour and row 2 has none.
    grid.OddRowStyle().backColor = vbColor(0xC0FFC0);
    EXPECT_FALSE(grid.cellStyle(2, 1).backColor.has_value());
    EXPECT_EQ(*grid.cellStyle(1, 1).backColor, QColor(192, 255, 192));
    EXPECT_EQ(*grid.cellStyle(3, 1).backColor, QColor(192, 255, 192));

    // Alternation goes off first; otherwise row 1 would still carry a colour and the last check
    // could not show that the handler left it alone.
    grid.setAlternatingRowStyle(false);
    grid.setFetchRowStyle(true);
    grid.FetchRowStyle = [](int, const QVariant& bm, CellStyle& s) {
        if (bm.toString() == QStringLiteral(" 3")) {
            s.backColor = QColor(Qt::yellow);
            s.bold = true;
        }
    };
    EXPECT_EQ(*grid.cellStyle(3, 0).backColor, QColor(Qt::yellow));
    EXPECT_TRUE(*grid.cellStyle(3, 0).bold);
    EXPECT_FALSE(grid.cellStyle(1, 0).backColor.has_value());
}

TEST(AppGridAddNew, ANewRowIsAppendedByTheScreenAndWritten)
{
    CellStore store;
    store.cols = 2;
    DataGrid grid;
    for (int c = 0; c < 2; ++c)
        grid.addColumn().setWidth(1000);
    store.attach(grid);
    // The screen appends the row and hands back its bookmark. The post-increment names the new row
    // by the old count: the first gets " 0" and rows becomes 1.
    grid.UnboundAddData = [&](QVariant& nb) {
        store.cells.push_back(std::vector<QVariant>(2));
        nb = CellStore::makeBookmark(store.rows++);
    };
    int numbered = 0;
    // The number shows the order of events: 1 + 0 rows gives "No.1" only if this runs before
    // UnboundAddData has appended the row. Afterwards it would read "No.2".
    grid.OnAddNew = [&] { grid.Columns(0).setValue(QStringLiteral("No.%1").arg(++numbered + store.rows)); };
    grid.setAllowAddNew(true);
    grid.ReBind();
    EXPECT_EQ(grid.AddNewMode(), 1);
    grid.setCol(1);
    grid.typeText(QStringLiteral("abc"));
    grid.sendKey(VbKey::Down);
    EXPECT_EQ(store.rows, 1);
    EXPECT_EQ(store.cells[0][0].toString(), QStringLiteral("No.1"));
    EXPECT_EQ(store.cells[0][1].toString(), QStringLiteral("abc"));
    EXPECT_EQ(grid.AddNewMode(), 1);
    EXPECT_EQ(grid.currentPosition(), 1);
    // The cursor already stands on the next new row, yet the event has run only once: it waits for
    // a row to be begun, not merely reached.
    EXPECT_EQ(numbered, 1);
}
