/*
 * Derives plate counts in SQL from per-program shape lists and writes them over 加工テーブル in one
 * UPDATE.
 */
#include "shared/list/AnchorPlates.h"

#include <QStringList>

namespace qmv::shared {

namespace {

QString inList(const QList<int>& shapes)
{
    QStringList parts;
    for (int s : shapes)
        parts << QString::number(s);
    // An empty list matches no shape.
    return parts.isEmpty() ? QStringLiteral("(NULL)") : QStringLiteral("(%1)").arg(parts.join(QStringLiteral(", ")));
}

} // namespace

AnchorPlateShapes zoririAnchorPlateShapes()
{
    return {{138, 140, 144, 145, 147, 161, 164, 165}, {143, 146}};
}

AnchorPlateShapes dorvanAnchorPlateShapes()
{
    return {{138, 140, 144, 145, 147, 161, 164, 165, 166, 167, 168, 169, 175, 176}, {143, 146}};
}

QString anchorPlateCountSql(const AnchorPlateShapes& shapes)
{
    const QString count = QStringLiteral("\"本数\" * \"ヶ所\"");
    // With 本数 10 and ヶ所 3, shape 138 gives 30 plates and shape 143 gives 60.
    return QStringLiteral("(CASE WHEN \"形状No\" IN %1 THEN 1 * %2 WHEN \"形状No\" IN %3 THEN 2 * %2 ELSE 0 END)")
        .arg(inList(shapes.onePlate), count, inList(shapes.twoPlates));
}

void rewriteAnchorPlateCounts(Database& db, const AnchorPlateShapes& shapes, bool none)
{
    const QString plates = none ? QStringLiteral("0") : anchorPlateCountSql(shapes);
    // IS NOT treats two NULLs as equal, so a line that stays empty is not rewritten; with <> a
    // change to or from NULL would be missed.
    db.exec(QStringLiteral("UPDATE \"加工テーブル\" SET \"定着板数\" = %1 WHERE \"定着板数\" IS NOT %1").arg(plates));
}

} // namespace qmv::shared
