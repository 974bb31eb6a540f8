/*
 * Set_dbgKeijo() lays out the grid and must run first, as fillCataloguePictures() puts its
 * drawings on the columns made there. Cells hold shape numbers, and a drawing replaces the number
 * for which it is registered.
 */
#include "shared/forms/ShapeCatalogueGrid.h"

#include "platform/grid/DataGrid.h"

#include <QFont>
#include <QPixmap>

namespace qmv::shared::shape {

namespace {

constexpr int kNoWidth = 350;
constexpr int kPictureWidth = 1280;

} // namespace

void Set_dbgKeijo(DataGrid& grid, const CatalogueTable& table)
{
    grid.setAllowAddNew(false);
    grid.setAllowDelete(false);
    grid.setAllowUpdate(false);
    grid.clearColumns();
    for (int c = 0; c < kCatalogueColumns; ++c) {
        GridColumn& col = grid.addColumn();
        // Columns run in pairs: 0 is a number, 1 its picture, and so on to 9.
        const bool picture = c % 2 == 1;
        col.setCaption(picture ? QStringLiteral("形状") : QStringLiteral("No"));
        col.setWidth(picture ? kPictureWidth : kNoWidth);
        col.setAlignment(GridAlign::Center);
        col.setVisible(true);
        col.setLocked(true);
    }
    const int rows = static_cast<int>(table.size());
    // The row count is copied now, so a table that changes its length needs this function again.
    grid.UnboundGetRelativeBookmark = [rows](const QVariant& start, int offset, QVariant& nb, int& approx) {
        nb = Get_RelativeBookmark(start, offset, rows);
        approx = nb.isNull() ? -1 : Get_BookmarkIndex(nb, 0, rows);
    };
    grid.ClassicRead = [&table](const QVariant& bm, int col, QVariant& v) { v = Get_CellData(table, bm, col); };
    grid.setApproxCount(rows);
    QFont f(QStringLiteral("MS ゴシック"));
    f.setPointSizeF(9);
    f.setBold(true);
    grid.setHeadFont(f);
    grid.setCellFont(f);
    grid.setHeadLines(1.5);
    // Height 0 brings back the default, which is then tripled; without it a second call would
    // triple the tripled height.
    grid.setRowHeight(0);
    grid.setRowHeight(grid.RowHeight() * 3);
    grid.setRecordSelectors(false);
    grid.setMarqueeStyle(MarqueeStyle::NoMarquee);
    grid.ReBind();
}

QSize catalogueDrawingTwips(const DataGrid& grid)
{
    // The width is 1280 / 1.1 = 1163.6, cut to 1163.
    return QSize(static_cast<int>(kPictureWidth / 1.1), static_cast<int>(grid.RowHeight() / 1.1));
}

int fillCataloguePictures(DataGrid& grid, const Session& s, const ScreenShapeProfile& profile, bool masterOnly)
{
    const int highest = highestShapeCode(s, masterOnly);
    // Noted before the pictures are added and put back after them; a null one, as there is no such
    // row, is left alone.
    const QVariant first = grid.FirstRow();
    const QVariant current = grid.Bookmark();
    const QSize twips = catalogueDrawingTwips(grid);
    const QSize pixels(grid.pixelsFromTwips(twips.width()), grid.pixelsFromTwips(twips.height()));
    int made = 0;
    for (int n = 1; n <= highest; ++n) {
        const ScreenShapeRows rows = readScreenShapeRows(s, n, masterOnly);
        if (!rows.found())
            continue; // its cell keeps showing the number
        const QImage img = renderScreenShape(profile, rows.rows, pixels);
        GridColumn& col = grid.Columns(pictureColumnOf(n));
        // n is both the cell's value and the key of its picture, so the picture shows wherever
        // that column holds n.
        col.addValueItem(n, QPixmap::fromImage(img));
        col.setTranslate(true);
        ++made;
    }
    if (!first.isNull())
        grid.setFirstRow(first);
    if (!current.isNull())
        grid.setBookmark(current);
    return made;
}

} // namespace qmv::shared::shape
