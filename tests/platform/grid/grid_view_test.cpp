// What the grid shows: formatted texts, value items, cell styles, selected
// rows, geometry in twips, the frozen split, and keys that arrive as real key
// events.

#include "GridTestSupport.h"

#include "platform/core/Vb.h"

#include <QHeaderView>
#include <QLineEdit>

using namespace qmv;
using namespace qmv::test;

namespace {

void setCutLength(Database& db, int lineNo, const QVariant& v)
{
    db.exec(QStringLiteral("UPDATE 加工テーブル SET 伸切寸 = ? WHERE 行No = ?"), {v, lineNo});
}

} // namespace

TEST_F(BoundGridTest, FormatTextGivesTheShownTextWhileTheEditorShowsTheValue)
{
    // Cut lengths typed in metres show in millimetres with separators.
    grid->Columns(cKirisun).setNumberFormat(FormatTextEvent);
    grid->FormatText = [](int col, QVariant& value, const QVariant&) {
        if (col != cKirisun || value.isNull())
            return;
        double v = value.toDouble();
        if (v >= 0.5 && v <= 12)
            v *= 1000;
        value = vb::Format(v, QStringLiteral("#,##0"));
    };
    const struct {
        QVariant stored;
        const char* shown;
    } cases[] = {{0.5, "500"}, {3.5, "3,500"}, {12, "12,000"}, {4500, "4,500"}, {0.4, "0"}, {13, "13"}, {QVariant(), ""}};
    for (const auto& c : cases) {
        setCutLength(*db, 1, c.stored);
        grid->Refresh();
        EXPECT_EQ(grid->cellText(0, cKirisun), QString::fromUtf8(c.shown)) << c.stored.toString().toStdString();
    }
    setCutLength(*db, 1, 3.5);
    grid->Refresh();
    grid->setCol(cKirisun);
    grid->sendKey(VbKey::F2);
    ASSERT_TRUE(grid->EditActive());
    EXPECT_EQ(grid->editor()->text(), QStringLiteral("3.5"));
    EXPECT_EQ(grid->Text(), QStringLiteral("3.5"));
    // Other columns show their values unformatted: 本数 1500 has no separator.
    db->exec(QStringLiteral("UPDATE 加工テーブル SET 本数 = 1500 WHERE 行No = 2"));
    grid->Refresh();
    EXPECT_EQ(grid->cellText(1, cHonsu), QStringLiteral("1500"));
}

TEST_F(BoundGridTest, NumberPatternsFormatWithoutTheEvent)
{
    grid->Columns(cKirisun).setNumberFormat(QStringLiteral("#,##0"));
    EXPECT_EQ(grid->cellText(0, cKirisun), QStringLiteral("3,001"));
}

TEST_F(BoundGridTest, RegexCellStylesFollowTheShownTextAndTheLaterRuleWins)
{
    GridColumn& c = grid->Columns(cPageRow);
    CellStyle blue;
    blue.backColor = vbColor(0x00C00000);
    CellStyle dark;
    dark.backColor = vbColor(0x00000080);
    dark.bold = true;
    c.AddRegexCellStyle(QStringLiteral("S"), blue);
    db->exec(QStringLiteral("UPDATE 加工テーブル SET 頁行 = 'S' || 頁行 WHERE 行No IN (2, 3)"));
    db->exec(QStringLiteral("UPDATE 加工テーブル SET 頁行 = 'E' || 頁行 WHERE 行No = 3"));
    grid->Refresh();
    EXPECT_FALSE(grid->cellStyle(0, cPageRow).backColor.has_value());
    EXPECT_EQ(*grid->cellStyle(1, cPageRow).backColor, QColor(0, 0, 0xC0));
    EXPECT_FALSE(grid->cellStyle(1, cBui).backColor.has_value());  // other columns untouched

    c.AddRegexCellStyle(QStringLiteral("E"), dark);
    EXPECT_EQ(*grid->cellStyle(2, cPageRow).backColor, QColor(0x80, 0, 0));  // both match: the later wins
    EXPECT_TRUE(*grid->cellStyle(2, cPageRow).bold);
    EXPECT_EQ(*grid->cellStyle(1, cPageRow).backColor, QColor(0, 0, 0xC0));

    // A rule for ordinary cells leaves the current cell alone.
    GridColumn& bui = grid->Columns(cBui);
    bui.AddRegexCellStyle(QStringLiteral("[柱]"), dark, CellState::Normal);
    grid->setCol(cBui);
    EXPECT_FALSE(grid->cellStyle(0, cBui).backColor.has_value());
    EXPECT_TRUE(grid->cellStyle(1, cBui).backColor.has_value());

    c.ClearRegexCellStyles();
    EXPECT_FALSE(grid->cellStyle(1, cPageRow).backColor.has_value());
    EXPECT_EQ(c.regexCellStyleCount(), 0);
}

TEST_F(BoundGridTest, ValueItemsTranslateValuesIntoTextsOrPictures)
{
    GridColumn& d = grid->Columns(cFutosa);
    d.addValueItem(13, QStringLiteral("D13"));
    EXPECT_EQ(grid->cellText(0, cFutosa), QStringLiteral("13"));  // translation off
    d.setTranslate(true);
    EXPECT_EQ(grid->cellText(0, cFutosa), QStringLiteral("D13"));

    QPixmap pic(20, 10);
    pic.fill(Qt::red);
    d.addValueItem(QStringLiteral("13"), pic);  // a later item for the same value wins
    EXPECT_EQ(grid->cellText(0, cFutosa), QString());
    const QModelIndex idx = grid->view()->model()->index(0, cFutosa);
    EXPECT_EQ(grid->view()->model()->data(idx, Qt::DecorationRole).value<QPixmap>().size(), QSize(20, 10));
    d.clearValueItems();
    EXPECT_EQ(grid->cellText(0, cFutosa), QStringLiteral("13"));
}

TEST_F(BoundGridTest, RowPicturesBelongToTheirRowWhateverTheValue)
{
    // Every row holds 13; only the second row has a picture of its own, and
    // it wins over a value item for 13.
    GridColumn& d = grid->Columns(cFutosa);
    QPixmap own(30, 10);
    own.fill(Qt::blue);
    QPixmap shared(20, 10);
    shared.fill(Qt::red);
    d.addValueItem(13, shared);
    d.setTranslate(true);
    d.setRowPicture(grid->bookmarkAt(1), own);
    EXPECT_EQ(d.rowPictureCount(), 1);
    const QAbstractItemModel* m = grid->view()->model();
    auto pictureAt = [&](int row) { return m->data(m->index(row, cFutosa), Qt::DecorationRole).value<QPixmap>(); };
    EXPECT_EQ(pictureAt(1).size(), QSize(30, 10));
    EXPECT_EQ(pictureAt(0).size(), QSize(20, 10));
    EXPECT_EQ(grid->cellText(1, cFutosa), QString());
    // Without translation the other rows show their value again; the row's own stays.
    d.setTranslate(false);
    EXPECT_EQ(grid->cellText(0, cFutosa), QStringLiteral("13"));
    EXPECT_EQ(pictureAt(1).size(), QSize(30, 10));
    EXPECT_EQ(grid->cellPicture(2, cFutosa), nullptr);
}

TEST_F(BoundGridTest, APictureDrawnForARowShowsWhileThatRowHoldsItsValue)
{
    // Every row holds 13; the picture was drawn for the second row. Each row
    // of the value shows it (a copy of the line shows its line's picture)
    // while the second row holds 13; once something else gives the second
    // row another value under the grid, the value shows no picture there nor
    // on any row, whatever it shows for the value it then holds.
    GridColumn& d = grid->Columns(cFutosa);
    QPixmap drawn(30, 10);
    drawn.fill(Qt::blue);
    d.addValueItem(13, drawn, grid->bookmarkAt(1));
    d.setTranslate(true);
    for (int row = 0; row < 3; ++row) {
        ASSERT_NE(grid->cellPicture(row, cFutosa), nullptr) << row;
        EXPECT_EQ(grid->cellText(row, cFutosa), QString()) << row;
    }
    QPixmap other(20, 10);
    other.fill(Qt::red);
    d.addValueItem(16, other, grid->bookmarkAt(0));
    db->exec(QStringLiteral("UPDATE 加工テーブル SET 太さ = 16 WHERE 行No = 2"));
    db->exec(QStringLiteral("UPDATE 加工テーブル SET 太さ = 16 WHERE 行No = 3"));
    grid->Refresh();
    // The first row holds 13 and shows its value; the second holds 16, drawn
    // for the first row, which holds 13.
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(grid->cellPicture(row, cFutosa), nullptr) << row;
    EXPECT_EQ(grid->cellText(0, cFutosa), QStringLiteral("13"));
    EXPECT_EQ(grid->cellText(1, cFutosa), QStringLiteral("16"));
    // Drawn again for the row as it now stands, it shows there and on the
    // other row of its value; dropping the value's items leaves the value.
    d.addValueItem(16, other, grid->bookmarkAt(1));
    EXPECT_NE(grid->cellPicture(1, cFutosa), nullptr);
    EXPECT_NE(grid->cellPicture(2, cFutosa), nullptr);
    d.removeValueItems(16);
    EXPECT_EQ(grid->cellPicture(1, cFutosa), nullptr);
    EXPECT_EQ(grid->cellText(1, cFutosa), QStringLiteral("16"));
}

TEST_F(BoundGridTest, MultiLineCellsAndCaptionsShowTheirLines)
{
    const QAbstractItemModel* m = grid->view()->model();
    EXPECT_EQ(grid->Columns(cPageRow).Text(), QStringLiteral("1\r /\r1"));
    EXPECT_EQ(m->data(m->index(0, cPageRow), Qt::DisplayRole).toString(),
              QStringLiteral("1") + QChar::LineSeparator + QStringLiteral(" /") + QChar::LineSeparator + QStringLiteral("1"));
    EXPECT_EQ(m->headerData(cKasho, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("ヶ\n所"));
    EXPECT_EQ(grid->Columns(QStringLiteral("ヶ\r所")), &grid->Columns(cKasho));
}

TEST_F(BoundGridTest, ColumnsAreFoundByPositionFieldOrCaption)
{
    EXPECT_EQ(grid->columnByField(QStringLiteral("伸切寸")), &grid->Columns(cKirisun));
    EXPECT_EQ(grid->columnByCaption(QStringLiteral("切寸法")), &grid->Columns(cKirisun));
    EXPECT_EQ(grid->Columns(QStringLiteral("伸切寸")), &grid->Columns(cKirisun));
    EXPECT_EQ(grid->Columns(QStringLiteral("無い")), nullptr);
    GridColumn& extra = grid->addColumn(1);
    extra.setCaption(QStringLiteral("通り"));
    EXPECT_EQ(grid->Columns(2).Caption(), QStringLiteral("部位"));
    EXPECT_EQ(grid->columnByCaption(QStringLiteral("部位"))->ColIndex(), 2);
    EXPECT_EQ(grid->columnCount(), 8);
}

TEST_F(BoundGridTest, TheEditorCountsItsLimitInJapaneseBytes)
{
    grid->Columns(cBui).setDataWidth(4);
    grid->setCol(cBui);
    grid->typeText(QStringLiteral("ａｂｃ"));
    EXPECT_EQ(grid->editor()->text(), QStringLiteral("ａｂ"));
    grid->sendKey(VbKey::Escape);
    grid->typeText(QStringLiteral("ab柱c"));
    EXPECT_EQ(grid->editor()->text(), QStringLiteral("ab柱"));
}

TEST_F(BoundGridTest, SelectedRowsAreAListOfBookmarks)
{
    SelBookmarkList& sel = grid->SelBookmarks();
    sel.Add(grid->bookmarkAt(1));
    sel.Add(grid->bookmarkAt(4));
    sel.Add(grid->bookmarkAt(1));  // once only
    EXPECT_EQ(sel.Count(), 2);
    EXPECT_TRUE(sel.contains(grid->bookmarkAt(4)));
    EXPECT_EQ(*grid->cellStyle(4, cBui).backColor, grid->palette().color(QPalette::Highlight));
    sel.Remove(0);
    EXPECT_EQ(sel.Count(), 1);
    EXPECT_EQ(sel.Item(0), grid->bookmarkAt(4));
    EXPECT_FALSE(grid->cellStyle(1, cBui).backColor.has_value());
    sel.Clear();
    EXPECT_EQ(sel.Count(), 0);
    EXPECT_FALSE(grid->cellStyle(4, cBui).backColor.has_value());
}

TEST_F(BoundGridTest, GeometryIsGivenInTwips)
{
    grid->setRowHeight(450);
    QCoreApplication::processEvents();
    EXPECT_EQ(grid->RowHeight(), 450);
    EXPECT_EQ(grid->RowTop(1) - grid->RowTop(0), 450);
    EXPECT_EQ(grid->columnWidth(cBui), 1200);
    EXPECT_EQ(grid->Columns(cFutosa).Left() - grid->Columns(cBui).Left(), 1200);
    EXPECT_GT(grid->RowTop(0), 0);  // below the headings

    // A column made invisible has no place.
    grid->Columns(cBui).setVisible(false);
    EXPECT_EQ(grid->columnLeft(cBui), -1);
    EXPECT_EQ(grid->Columns(cFutosa).Left() - grid->Columns(cPageRow).Left(), 600);
}

TEST_F(BoundGridTest, FirstRowRowAndScrolling)
{
    fillList(*db, 100);
    dc->Refresh();
    grid->setRowHeight(300);
    QCoreApplication::processEvents();
    const int visible = grid->VisibleRows();
    ASSERT_GT(visible, 2);
    EXPECT_EQ(grid->Row(), 0);
    grid->setFirstRow(grid->bookmarkAt(20));
    EXPECT_EQ(grid->FirstRow(), grid->bookmarkAt(20));
    EXPECT_EQ(grid->Row(), -1);  // the current row scrolled away
    grid->Scroll(0, 5);
    EXPECT_EQ(grid->FirstRow(), grid->bookmarkAt(25));
    // Moving the current row brings it into view.
    grid->MoveLast();
    EXPECT_GE(grid->Row(), 0);
}

TEST_F(BoundGridTest, AFrozenSplitKeepsItsColumnsWhileTheOthersScroll)
{
    grid->resize(200, 300);
    grid->setFrozenColumns(1);
    QCoreApplication::processEvents();
    const int frozenLeft = grid->columnLeft(cPageRow);
    grid->Scroll(3, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(grid->columnLeft(cPageRow), frozenLeft);
    EXPECT_GE(grid->LeftCol(), 1);
    // The current cell may be in either split; values are the same rows.
    grid->setCol(cPageRow);
    EXPECT_EQ(grid->Text(), QStringLiteral("1\r /\r1"));
    grid->setFrozenColumns(0);
    EXPECT_EQ(grid->frozenColumns(), 0);
}

TEST_F(BoundGridTest, RealKeyEventsReachTheGridAndItsEditor)
{
    log.attach(*grid, dc.get());
    grid->setCol(cHonsu);
    log.clear();
    pressKey(grid->view(), Qt::Key_8, QStringLiteral("8"));
    ASSERT_TRUE(grid->EditActive());
    pressKey(grid->editor(), Qt::Key_9, QStringLiteral("9"));
    pressKey(grid->editor(), Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(grid->Columns(cHonsu).Value().toInt(), 89);
    EXPECT_EQ(grid->Col(), cKasho);
    pressKey(grid->view(), Qt::Key_Down);
    EXPECT_EQ(stored(1, QStringLiteral("本数")).toInt(), 89);
    EXPECT_EQ(log.items.first(), QStringLiteral("KeyDown 56"));
    EXPECT_TRUE(log.items.contains(QStringLiteral("KeyDown 57")));
    EXPECT_TRUE(log.items.contains(QStringLiteral("AfterUpdate")));

    // A click moves the current cell as a user move, then Click.
    grid->Click = [&] { log.add(QStringLiteral("Click")); };
    log.clear();
    grid->clickCell(3, cBui);
    EXPECT_EQ(log.joined(), QStringLiteral("BeforeRowColChange | Validate 9 | RowColChange 2 5 | Click"));
    EXPECT_EQ(lineNoOfCurrent(), 4);
}

TEST_F(BoundGridTest, F2EditsInPlaceWhereTheArrowsMoveTheCaret)
{
    grid->setCol(cBui);
    grid->sendKey(VbKey::F2);
    ASSERT_TRUE(grid->EditActive());
    grid->sendKey(VbKey::Left);
    grid->typeText(QStringLiteral("X"));
    EXPECT_EQ(grid->editor()->text(), QStringLiteral("柱X1"));
    EXPECT_EQ(grid->Col(), cBui);
    grid->sendKey(VbKey::Return);
    EXPECT_EQ(grid->Col(), cFutosa);
    EXPECT_EQ(grid->Columns(cBui).Value().toString(), QStringLiteral("柱X1"));
}
