/*
 * Checks the shape catalogue from its numbers to its pictures. makeCatalogueTable lays out the
 * shape numbers, the bookmark functions turn row numbers into texts and back, and Set_dbgKeijo
 * puts the table into a DataGrid. fillCataloguePictures then attaches pictures to that grid for
 * shapes stored in the database, so it has to come after Set_dbgKeijo.
 */
#include "shared/forms/ShapeCatalogueGrid.h"

#include "../SharedFixture.h"
#include "platform/grid/DataGrid.h"
#include "shared/schema/Schema.h"

#include <gtest/gtest.h>

using namespace qmv;
using namespace qmv::shared::shape;

namespace {

TEST(ShapeCatalogueTable, FiveShapesARowEachInBothCellsOfItsPair)
{
    const CatalogueTable t = makeCatalogueTable();
    ASSERT_EQ(t.size(), 200u);
    // Row r holds the numbers 5r + 1 to 5r + 5, each in two neighbouring cells. Row 1, column 2 is
    // the second pair: 5 + 2 = 7.
    EXPECT_EQ(t[0][0], QVariant(1));
    EXPECT_EQ(t[0][1], QVariant(1));
    EXPECT_EQ(t[0][9], QVariant(5));
    EXPECT_EQ(t[1][2], QVariant(7));
    EXPECT_EQ(t[199][6], QVariant(999));
    EXPECT_TRUE(t[199][8].isNull());  // 1000 is never listed
    EXPECT_TRUE(t[199][9].isNull());
    // The picture goes into the second cell of a pair, at 2 × ((n − 1) mod 5) + 1: shape 5 gives
    // 9, and shape 6 starts again at 1.
    EXPECT_EQ(pictureColumnOf(1), 1);
    EXPECT_EQ(pictureColumnOf(5), 9);
    EXPECT_EQ(pictureColumnOf(6), 1);
}

TEST(ShapeCatalogueRowStore, BookmarksAndOffsets)
{
    // The leading blank is part of the bookmark and has to be there when bookmarks are compared.
    EXPECT_EQ(Make_Bookmark(5), QStringLiteral(" 5"));
    // An empty bookmark stands outside the rows: one step forward gives the first row, one step
    // back the last, and no step gives no row. A step off either end gives kNoRow and does not
    // wrap round.
    struct Case {
        QVariant bookmark;
        int offset;
        int index;
    } cases[] = {
        {QVariant(), 1, 0},     {QVariant(), -1, 199},      {QVariant(), 0, kNoRow},
        {QStringLiteral(" 5"), 0, 5}, {QStringLiteral(" 5"), 3, 8}, {QStringLiteral(" 199"), 1, kNoRow},
        {QStringLiteral(" 0"), -1, kNoRow},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Get_BookmarkIndex(c.bookmark, c.offset), c.index) << c.bookmark.toString().toStdString() << c.offset;
    EXPECT_EQ(Get_RelativeBookmark(QStringLiteral(" 5"), 1), QVariant(QStringLiteral(" 6")));
    EXPECT_TRUE(Get_RelativeBookmark(QStringLiteral(" 199"), 1).isNull());
    const CatalogueTable t = makeCatalogueTable();
    EXPECT_EQ(Get_CellData(t, QStringLiteral(" 2"), 4), QVariant(13));
    // A column past the ten, a row past the last and an empty cell all give an empty text.
    EXPECT_EQ(Get_CellData(t, QStringLiteral(" 2"), 10), QVariant(QString()));
    EXPECT_EQ(Get_CellData(t, QStringLiteral(" 200"), 0), QVariant(QString()));
    EXPECT_EQ(Get_CellData(t, QStringLiteral(" 199"), 8), QVariant(QString()));
}

class CatalogueFill : public test::SharedTest {
protected:
    void SetUp() override { s.dbTorvel = test::makeDb(schema::kTorvel, schema::torvelTables()); }
    void add(int code, const QString& row)
    {
        test::insertRow(*s.dbTorvel, "形状テーブル", {{"形状コード", code}, {"内部コード", 1}, {"形状データ", row}});
    }
};

TEST_F(CatalogueFill, PicturesForTheShapesThatHaveRowsOnly)
{
    add(1, " LINE  0,2000,8000,2000,0,");
    add(3, " LINE  0,0,8000,4000,0,");
    add(1002, " LINE  0,0,8000,4000,0,");  // drawn, but no cell holds its number
    const CatalogueTable table = makeCatalogueTable();
    DataGrid grid;
    grid.resize(600, 300);
    Set_dbgKeijo(grid, table);
    EXPECT_EQ(grid.columnCount(), 10);
    EXPECT_EQ(grid.Columns(1).Caption(), QStringLiteral("形状"));
    EXPECT_EQ(grid.Columns(0).Caption(), QStringLiteral("No"));
    grid.setBookmark(Make_Bookmark(3));
    // Counts the pictures drawn, not the cells filled, so 1002 is included although the grid has
    // no cell for it.
    EXPECT_EQ(fillCataloguePictures(grid, s, cellProfile(false, grid.RowHeight())), 3);
    EXPECT_EQ(grid.Bookmark(), QVariant(Make_Bookmark(3)));  // the current row is kept
    const ValueItem* one = grid.Columns(1).valueItemFor(1);
    ASSERT_TRUE(one);
    EXPECT_FALSE(one->picture.isNull());
    // Shape 3 is the third pair of its row, so its picture column is 2 × 2 + 1 = 5.
    EXPECT_TRUE(grid.Columns(5).valueItemFor(3));
    EXPECT_FALSE(grid.Columns(3).valueItemFor(2));  // a gap shows its number
    EXPECT_EQ(grid.cellText(0, 3), QStringLiteral("2"));
}

TEST_F(CatalogueFill, AnEmptyOrMissingShapeTableGivesNoPictures)
{
    EXPECT_EQ(highestShapeCode(s), 0);
    // The first check had the table but no rows; this database has no tables at all, and the
    // answer must still be 0 and not an error.
    s.dbTorvel = test::makeDb(QStringLiteral("\\QMV\\DATA\\EMPTY.MDB"), {});
    EXPECT_EQ(highestShapeCode(s), 0);
}

} // namespace
