#include "shared/reports/DetailGroups.h"

#include "platform/db/Database.h"

#include <QSqlQuery>
#include <QStringList>

namespace qmv::shared::reports {

namespace {

std::optional<int32_t> optInt(const QVariant& v)
{
    if (v.isNull())
        return std::nullopt;
    return static_cast<int32_t>(v.toLongLong());
}

} // namespace

std::vector<DetailGroup> groupDetailLines(Database& db, const DetailGroupRequest& request)
{
    const bool raw = request.order == DetailOrder::RawBarsFirst;
    // The grouping columns are also the order: the printer's page break by
    // diameter and the class-by-class listing rest on it.
    QStringList keys;
    if (raw)
        keys << QStringLiteral("予備3");
    keys << QStringLiteral("太さ") << QStringLiteral("形状No") << QStringLiteral("伸切寸") << QStringLiteral("予備5");
    if (request.byStoredLength)
        keys << QStringLiteral("伸定尺");
    keys << QStringLiteral("予備2");
    const QString keyList = keys.join(QStringLiteral(", "));

    QString sql = QStringLiteral("SELECT %1, SUM(合計), SUM(伸総計) FROM 加工テーブル WHERE 太さ > 0 AND 合計 > 0")
                      .arg(keyList);
    QVariantList params;
    if (raw)
        sql += QStringLiteral(" AND 形状No > 0");
    sql += tally::rangeCondition(request.rows, list::RowScope::all(), params);
    if (!raw) {
        sql += QStringLiteral(" AND 形状No >= ? AND 形状No <= ?");
        params << request.shapes.first << request.shapes.second;
    }
    sql += QStringLiteral(" GROUP BY %1 ORDER BY %1").arg(keyList);

    std::vector<DetailGroup> out;
    QSqlQuery q = db.exec(sql, params);
    while (q.next()) {
        DetailGroup g;
        int c = 0;
        if (raw)
            g.yobi3 = static_cast<int32_t>(q.value(c++).toLongLong());
        g.futosa = static_cast<int32_t>(q.value(c++).toLongLong());
        g.keijouNo = optInt(q.value(c++));
        g.kirisun = optInt(q.value(c++));
        g.yobi5 = q.value(c++).toString();
        if (request.byStoredLength) {
            const QVariant t = q.value(c++);
            if (!t.isNull())
                g.teijyaku = vb::Currency::fromVariant(t);
        }
        g.yobi2 = optInt(q.value(c++));
        g.goukeiHonsu = q.value(c++).toLongLong();
        const QVariant bars = q.value(c++);
        if (!bars.isNull())
            g.goukeiSouKei = bars.toLongLong();
        out.push_back(std::move(g));
    }
    return out;
}

std::vector<DetailGroup> Group_PrintData_Yuusen(Database& db, const std::optional<tally::GyoRange>& rows)
{
    return groupDetailLines(db, {DetailOrder::RawBarsFirst, false, rows, {}});
}

std::vector<DetailGroup> Group_PrintData_Yuusen2(Database& db, const std::optional<tally::GyoRange>& rows)
{
    return groupDetailLines(db, {DetailOrder::RawBarsFirst, true, rows, {}});
}

std::vector<DetailGroup> Group_PrintData_Keijou(Database& db, const std::optional<tally::GyoRange>& rows,
                                                int32_t keiNoStart, int32_t keiNoEnd)
{
    return groupDetailLines(db, {DetailOrder::ByShape, false, rows, {keiNoStart, keiNoEnd}});
}

std::vector<DetailGroup> Group_PrintData_Keijou2(Database& db, const std::optional<tally::GyoRange>& rows,
                                                 int32_t keiNoStart, int32_t keiNoEnd)
{
    return groupDetailLines(db, {DetailOrder::ByShape, true, rows, {keiNoStart, keiNoEnd}});
}

std::pair<int32_t, int32_t> shapeNumberBounds(Database& db, const std::optional<tally::GyoRange>& rows)
{
    QVariantList params;
    const QString where = tally::rangeCondition(rows, list::RowScope::all(), params);
    QSqlQuery q = db.exec(QStringLiteral("SELECT MIN(形状No), MAX(形状No) FROM 加工テーブル WHERE 1 = 1") + where, params);
    if (!q.next())
        return {0, 0};
    return {optInt(q.value(0)).value_or(0), optInt(q.value(1)).value_or(0)};
}

} // namespace qmv::shared::reports
