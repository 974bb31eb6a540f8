/*
 * Fills the number table of the shape grid, answers the grid's requests for rows and cells, and
 * finds the highest shape code. Requests name a row by a bookmark text, which Get_BookmarkIndex
 * turns into an index for the other row functions.
 */
#include "shared/shape/ShapeCatalogue.h"

#include "platform/core/Vb.h"
#include "platform/db/Database.h"
#include "shared/Session.h"

#include <QSqlQuery>

namespace qmv::shared::shape {

namespace {

std::optional<int> maxCode(Database& db)
{
    // Max over an empty table still returns one record, holding Null.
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
            // Row 2, pair 3 gives 5 × 2 + 3 + 1 = 14, stored in columns 6 and 7.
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

// With 200 rows, a null bookmark gives row 0 for offset 1, row 199 for offset -1 and kNoRow for
// offset 0. Bookmark " 5" with offset 2 gives row 7.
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

// Shape 14 gives 2 × (13 % 5) + 1 = 7. Shape numbers must start at 1.
int pictureColumnOf(int shapeNo)
{
    return 2 * ((shapeNo - 1) % kShapesPerRow) + 1;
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
            // The project's maximum replaces the master's even when it is lower, and an empty
            // project table gives 0. If the query throws, the master's value is still in place.
            highest = maxCode(*s.dbGenba).value_or(0);
        } catch (const std::exception&) {
            // The project keeps no shapes of its own: the master's count.
        }
    }
    return highest;
}

} // namespace qmv::shared::shape
