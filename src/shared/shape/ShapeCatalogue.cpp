#include "shared/shape/ShapeCatalogue.h"

#include "platform/core/Vb.h"
#include "platform/db/Database.h"
#include "platform/grid/DataGrid.h"
#include "shared/Session.h"

#include <QFont>
#include <QPixmap>

namespace qmv::shared::shape {

namespace {

constexpr int kNoWidth = 350;
constexpr int kPictureWidth = 1280;

std::optional<int> maxCode(Database& db)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT Max(形状コード) AS 最大コード FROM 形状テーブル"));
    if (!q.next() || q.value(0).isNull())
        return std::nullopt;
    return q.value(0).toInt();
}

} // namespace

CatalogueTable makeCatalogueTable()
{
    CatalogueTable t(kCatalogueRows);
    for (int r = 0; r < kCatalogueRows; ++r)
        for (int p = 0; p < kShapesPerRow; ++p) {
            const int n = kShapesPerRow * r + p + 1;
            if (n > kCatalogueLastShape)
                continue;  // the pair that would hold 1000 stays empty
            t[static_cast<size_t>(r)][static_cast<size_t>(2 * p)] = n;
            t[static_cast<size_t>(r)][static_cast<size_t>(2 * p + 1)] = n;
        }
    return t;
}

QString Make_Bookmark(int index)
{
    return (index < 0 ? QString() : QStringLiteral(" ")) + QString::number(index);
}

int Get_BookmarkIndex(const QVariant& bookmark, int offset, int rowCount)
{
    int i;
    if (bookmark.isNull())
        i = offset < 0 ? rowCount + offset : offset - 1;
    else
        i = static_cast<int>(vb::Val(bookmark.toString())) + offset;
    return (i < 0 || i >= rowCount) ? kNoRow : i;
}

QVariant Get_RelativeBookmark(const QVariant& bookmark, int offset, int rowCount)
{
    const int i = Get_BookmarkIndex(bookmark, offset, rowCount);
    return i == kNoRow ? QVariant() : QVariant(Make_Bookmark(i));
}

QVariant Get_CellData(const CatalogueTable& table, const QVariant& bookmark, int col)
{
    const int i = Get_BookmarkIndex(bookmark, 0, static_cast<int>(table.size()));
    if (i == kNoRow || col < 0 || col >= kCatalogueColumns)
        return QString();
    const QVariant& v = table[static_cast<size_t>(i)][static_cast<size_t>(col)];
    return v.isNull() ? QVariant(QString()) : v;
}

int pictureColumnOf(int shapeNo)
{
    return 2 * ((shapeNo - 1) % kShapesPerRow) + 1;
}

void Set_dbgKeijo(DataGrid& grid, const CatalogueTable& table)
{
    grid.setAllowAddNew(false);
    grid.setAllowDelete(false);
    grid.setAllowUpdate(false);
    grid.clearColumns();
    for (int c = 0; c < kCatalogueColumns; ++c) {
        GridColumn& col = grid.addColumn();
        const bool picture = c % 2 == 1;
        col.setCaption(picture ? QStringLiteral("形状") : QStringLiteral("No"));
        col.setWidth(picture ? kPictureWidth : kNoWidth);
        col.setAlignment(GridAlign::Center);
        col.setVisible(true);
        col.setLocked(true);
    }
    const int rows = static_cast<int>(table.size());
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
    grid.setRowHeight(0);
    grid.setRowHeight(grid.RowHeight() * 3);
    grid.setRecordSelectors(false);
    grid.setMarqueeStyle(MarqueeStyle::NoMarquee);
    grid.ReBind();
}

QSize catalogueDrawingTwips(const DataGrid& grid)
{
    return QSize(static_cast<int>(kPictureWidth / 1.1), static_cast<int>(grid.RowHeight() / 1.1));
}

int highestShapeCode(const Session& s, bool masterOnly)
{
    int highest = 0;
    try {
        if (s.dbTorvel)
            highest = maxCode(*s.dbTorvel).value_or(0);
    } catch (const std::exception&) {
        highest = 0;  // no table: no pictures
    }
    if (!masterOnly && s.HiroikhnVer >= 4 && s.dbGenba) {
        try {
            highest = maxCode(*s.dbGenba).value_or(0);
        } catch (const std::exception&) {
            // The project keeps no shapes of its own: the master's count.
        }
    }
    return highest;
}

int fillCataloguePictures(DataGrid& grid, const Session& s, const ScreenShapeProfile& profile, bool masterOnly)
{
    const int highest = highestShapeCode(s, masterOnly);
    const QVariant first = grid.FirstRow();
    const QVariant current = grid.Bookmark();
    const QSize twips = catalogueDrawingTwips(grid);
    const QSize pixels(grid.pixelsFromTwips(twips.width()), grid.pixelsFromTwips(twips.height()));
    int made = 0;
    for (int n = 1; n <= highest; ++n) {
        const ScreenShapeRows rows = readScreenShapeRows(s, n, masterOnly);
        if (!rows.found())
            continue;  // its cell keeps showing the number
        const QImage img = renderScreenShape(profile, rows.rows, pixels);
        GridColumn& col = grid.Columns(pictureColumnOf(n));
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
