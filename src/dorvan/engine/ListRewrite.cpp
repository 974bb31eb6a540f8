#include "dorvan/engine/ListRewrite.h"

#include "shared/list/AnchorPlates.h"
#include "shared/list/ListColumnsUpgrade.h"
#include "shared/tally/Tally.h"

namespace qmv::dorvan {

namespace {

// Sizes only the ウルボン bars have; 16 is both U16 and D16 and keeps its class.
const QString kUrubonSizes = QStringLiteral("(6, 7, 9, 11, 12)");

void setWhereChanged(Database& db, const QString& column, const QString& value, const QString& where = QString())
{
    QString sql = QStringLiteral("UPDATE \"加工テーブル\" SET \"%1\" = %2 WHERE \"%1\" IS NOT %2").arg(column, value);
    if (!where.isEmpty())
        sql += QStringLiteral(" AND (%1)").arg(where);
    db.exec(sql);
}

// 予備2 by size over a class: the ウルボン sizes become 2, class 2 of any
// other size but 16 becomes 1; an empty size keeps its class.
QString steelClassBySizeSql(const QString& steel)
{
    return QStringLiteral("(CASE WHEN \"太さ\" IN %1 THEN 2 "
                          "WHEN %2 = 2 AND \"太さ\" IS NOT NULL AND \"太さ\" <> 16 THEN 1 "
                          "ELSE %2 END)")
        .arg(kUrubonSizes, steel);
}

} // namespace

QList<int> straightShapes(int32_t mode)
{
    if (mode == 1 || mode == 3 || mode == 4)
        return {1};
    return {1, 138, 139, 140, 143};
}

void rewriteListAtStart(Database& project, int32_t mode, bool weldDiameter)
{
    auto tx = project.transaction();
    shared::list::addMissingListIndexes(project);
    shared::tally::rewriteClassesAndDimensionsIn(project, straightShapes(mode));
    // Threaded bars by shape first, then a missing class is a deformed bar,
    // then the sizes decide between deformed and ウルボン: the four steps as
    // one value, so a line that ends where it began is not written.
    const QString first = QStringLiteral(
        "(CASE WHEN \"形状No\" BETWEEN 138 AND 143 OR \"形状No\" BETWEEN 162 AND 163 "
        "OR \"形状No\" BETWEEN 166 AND 177 THEN 4 "
        "WHEN \"予備2\" IS NULL OR \"予備2\" = 0 THEN 1 ELSE \"予備2\" END)");
    setWhereChanged(project, QStringLiteral("予備2"), steelClassBySizeSql(first));
    if (weldDiameter)
        setWhereChanged(project, QStringLiteral("圧接太さ"), QStringLiteral("\"太さ\""),
                        QStringLiteral("\"太さ\" IS NOT NULL AND \"圧接\" > 0 AND \"圧接太さ\" = 0"));
    tx.commit();
}

void refreshListAtActivation(Database& project, int32_t mode)
{
    auto tx = project.transaction();
    setWhereChanged(project, QStringLiteral("予備2"), steelClassBySizeSql(QStringLiteral("\"予備2\"")));
    shared::rewriteAnchorPlateCounts(project, shared::dorvanAnchorPlateShapes(), mode == 1 || mode == 3);
    // The slit bars of the walls; both names end in a full-width blank.
    project.exec(QStringLiteral("UPDATE \"加工テーブル\" SET \"予備2\" = 5 WHERE \"部位\" = 3 "
                                "AND \"名称\" IN (?, ?) AND \"予備2\" IS NOT 5"),
                 {QStringLiteral("縦ｽﾘｯﾄ筋　"), QStringLiteral("横ｽﾘｯﾄ筋　")});
    tx.commit();
}

void pickAllRegisteredNames(Database& takeOff)
{
    if (!takeOff.tableExists(QStringLiteral("登録名")))
        return;
    takeOff.exec(QStringLiteral("UPDATE \"登録名\" SET \"表示番号\" = 1 WHERE \"登録AN\" IS NOT NULL "
                                "AND \"表示番号\" IS NOT 1"));
}

ShapePresence probeShapes(Database& project)
{
    ShapePresence p;
    p.anchorPlates = project
                         .scalar(QStringLiteral("SELECT 1 FROM \"加工テーブル\" WHERE \"形状No\" IN "
                                                "(138, 140, 143, 144, 145, 146, 147, 161, 164, 165, 166, 167, "
                                                "168, 169, 175, 176) LIMIT 1"))
                         .isValid();
    p.hoops = project.scalar(QStringLiteral("SELECT 1 FROM \"加工テーブル\" WHERE \"形状No\" = 87 LIMIT 1")).isValid();
    return p;
}

} // namespace qmv::dorvan
