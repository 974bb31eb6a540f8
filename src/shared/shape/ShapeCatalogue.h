#pragma once
// The picture catalogue of the shapes: a grid in application mode, five
// shapes a row as pairs of cells ("No", "形状"), shapes 1 to 999 in 200 rows,
// each "形状" cell showing the shape's drawing once the pictures are made.
// The shape window and the range picker carry the same catalogue. Here its
// rows and the shapes it draws; the grid it lives in is
// forms/ShapeCatalogueGrid.h.

#include <QString>
#include <QVariant>

#include <array>
#include <vector>

namespace qmv {
struct Session;
}

namespace qmv::shared::shape {

inline constexpr int kCatalogueColumns = 10;
inline constexpr int kCatalogueRows = 200;
inline constexpr int kShapesPerRow = 5;
inline constexpr int kCatalogueLastShape = 999;
// The row store's answer for a row outside the table.
inline constexpr int kNoRow = -9999;

// The number table: row r holds shapes 5r+1 .. 5r+5, each in both cells of its pair.
using CatalogueTable = std::vector<std::array<QVariant, kCatalogueColumns>>;
CatalogueTable makeCatalogueTable();

// The row store. Bookmarks are the row index as text with a leading blank (" 5").
QString Make_Bookmark(int index);
// A null bookmark counts from the ends (offset n ≥ 0: row n − 1; n < 0: the
// n-th from the end); kNoRow when the row falls outside 0 .. rowCount − 1.
int Get_BookmarkIndex(const QVariant& bookmark, int offset, int rowCount = kCatalogueRows);
QVariant Get_RelativeBookmark(const QVariant& bookmark, int offset, int rowCount = kCatalogueRows);
QVariant Get_CellData(const CatalogueTable& table, const QVariant& bookmark, int col);

// The picture column of the column pair that shows shape n.
int pictureColumnOf(int shapeNo);

// The highest shape code of the master (replaced by the project's when
// HiroikhnVer is 4 or more and it can be read; only the master when
// masterOnly); 0 when none can be read.
int highestShapeCode(const Session& s, bool masterOnly = false);

} // namespace qmv::shared::shape
