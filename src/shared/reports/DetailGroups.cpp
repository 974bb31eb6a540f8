/*
 * Builds one SELECT that groups and sums the rows of 加工テーブル, turns each result row into a
 * DetailGroup and, for the tag variant, runs a second query that ties the single rows back to
 * their groups. One list of key columns drives the select list, the GROUP BY, the ORDER BY and the
 * reading of the result, so the order in which columns join that list decides both the grouping
 * and the printed order. The four named queries only fill in a request for that one function;
 * shapeNumberBounds queries the same table on its own.
 */
#include "shared/reports/DetailGroups.h"

#include "platform/db/Database.h"

#include <QSqlQuery>
#include <QStringList>

#include <map>

namespace qmv::shared::reports {

namespace {

// NULL stays empty instead of turning into 0, so a missing shape, cut or class remains distinct
// from a stored 0.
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
    const bool tag = request.tag.has_value();
    const bool byDataNo = tag && !request.byStoredLength;
    // The grouping columns are also the order: the printer's page break by
    // diameter and the class-by-class listing rest on it.
    QStringList keys;
    if (raw)
        keys << QStringLiteral("予備3");
    keys << QStringLiteral("太さ") << QStringLiteral("形状No") << QStringLiteral("伸切寸") << QStringLiteral("予備5");
    if (tag)
        keys << QStringLiteral("予備2");
    if (request.byStoredLength)
        keys << QStringLiteral("伸定尺");
    if (!tag)
        keys << QStringLiteral("予備2");
    if (byDataNo)
        keys << QStringLiteral("DataNo");
    const QString keyList = keys.join(QStringLiteral(", "));
    // DataNo is last in the key list but leads the sort, so the groups of one DataNo come out
    // together; naming it again further on changes nothing in the order.
    const QString order = byDataNo ? QStringLiteral("DataNo, ") + keyList : keyList;

    // This text and params serve both queries below. Values are bound by position, so each
    // condition must add its values in the order of its question marks: row range, shape range,
    // then the tag's own condition.
    QString where = QStringLiteral(" FROM 加工テーブル WHERE 太さ > 0 AND 合計 > 0");
    QVariantList params;
    if (raw || tag)
        where += QStringLiteral(" AND 形状No > 0");
    where += tally::rangeCondition(request.rows, list::RowScope::all(), params);
    // The raw-bars-first sheet reads request.shapes only as a tag print, so its plain callers can
    // pass an empty pair. NULL fails both comparisons, which drops rows without a shape number
    // from the shape-wise sheet.
    if (!raw || tag) {
        where += QStringLiteral(" AND 形状No >= ? AND 形状No <= ?");
        params << request.shapes.first << request.shapes.second;
    }
    if (tag) {
        where += request.tag->condition;
        params += request.tag->params;
    }

    std::vector<DetailGroup> out;
    QSqlQuery q = db.exec(QStringLiteral("SELECT %1, SUM(合計), SUM(伸総計)").arg(keyList) + where
                              + QStringLiteral(" GROUP BY %1 ORDER BY %2").arg(keyList, order),
                          params);
    std::map<QString, size_t> byKey;
    // Joins the key columns of a result row into one text, starting at column `from`. The closing
    // 0x1f keeps 1, 23 apart from 12, 3, and the 0x1e mark keeps NULL apart from an empty text, as
    // GROUP BY does.
    const auto keyOf = [&keys](const QSqlQuery& r, int from) {
        QString k;
        for (int c = 0; c < keys.size(); ++c) {
            const QVariant v = r.value(from + c);
            k += v.isNull() ? QStringLiteral("\x1e") : v.toString();
            k += QChar(0x1f);
        }
        return k;
    };
    while (q.next()) {
        DetailGroup g;
        for (int c = 0; c < keys.size(); ++c) {
            const QString& k = keys[c];
            const QVariant v = q.value(c);
            if (k == QStringLiteral("予備3"))
                g.yobi3 = static_cast<int32_t>(v.toLongLong());
            else if (k == QStringLiteral("太さ"))
                g.futosa = static_cast<int32_t>(v.toLongLong());
            else if (k == QStringLiteral("形状No"))
                g.keijouNo = optInt(v);
            else if (k == QStringLiteral("伸切寸"))
                g.kirisun = optInt(v);
            else if (k == QStringLiteral("予備5"))
                g.yobi5 = v.toString();
            else if (k == QStringLiteral("伸定尺")) {
                if (!v.isNull())
                    g.teijyaku = vb::Currency::fromVariant(v);
            } else if (k == QStringLiteral("予備2"))
                g.yobi2 = optInt(v);
            else
                g.dataNo = optInt(v);
        }
        // The two sums follow the key columns, so their position moves with the number of keys.
        const int sums = static_cast<int>(keys.size());
        g.goukeiHonsu = q.value(sums).toLongLong();
        const QVariant bars = q.value(sums + 1);
        if (!bars.isNull())
            g.goukeiSouKei = bars.toLongLong();
        // Taken before the push_back, out.size() is the index this group is about to get.
        if (tag)
            byKey.emplace(keyOf(q, 0), out.size());
        out.push_back(std::move(g));
    }
    if (tag) {
        // The rows behind each group, for the marks of exactly the groups
        // that got a tag.
        QSqlQuery rows = db.exec(QStringLiteral("SELECT _rowid, 頁, 行, %1").arg(keyList) + where
                                     + QStringLiteral(" ORDER BY 行No, 追加No"),
                                 params);
        // The key columns start at 3 here, after _rowid, 頁 and 行.
        while (rows.next()) {
            const auto at = byKey.find(keyOf(rows, 3));
            if (at == byKey.end())
                continue;
            DetailGroup& g = out[at->second];
            // Rows arrive by 行No and 追加No, so the first one to reach a group gives its page and
            // row.
            if (g.rowIds.empty()) {
                g.page = rows.value(1).toInt();
                g.row = rows.value(2).toInt();
            }
            g.rowIds.push_back(rows.value(0).toLongLong());
        }
    }
    return out;
}

std::vector<DetailGroup> Group_PrintData_Yuusen(Database& db, const std::optional<tally::GyoRange>& rows)
{
    return groupDetailLines(db, {DetailOrder::RawBarsFirst, false, rows, {}, std::nullopt});
}

std::vector<DetailGroup> Group_PrintData_Yuusen2(Database& db, const std::optional<tally::GyoRange>& rows)
{
    return groupDetailLines(db, {DetailOrder::RawBarsFirst, true, rows, {}, std::nullopt});
}

std::vector<DetailGroup> Group_PrintData_Keijou(Database& db, const std::optional<tally::GyoRange>& rows,
                                                int32_t keiNoStart, int32_t keiNoEnd)
{
    return groupDetailLines(db, {DetailOrder::ByShape, false, rows, {keiNoStart, keiNoEnd}, std::nullopt});
}

std::vector<DetailGroup> Group_PrintData_Keijou2(Database& db, const std::optional<tally::GyoRange>& rows,
                                                 int32_t keiNoStart, int32_t keiNoEnd)
{
    return groupDetailLines(db, {DetailOrder::ByShape, true, rows, {keiNoStart, keiNoEnd}, std::nullopt});
}

std::pair<int32_t, int32_t> shapeNumberBounds(Database& db, const std::optional<tally::GyoRange>& rows)
{
    // The range condition brings its own leading AND, hence the WHERE 1 = 1 it is appended to.
    // Diameter and count are not tested here, so the bounds may come from rows that the grouping
    // leaves out.
    QVariantList params;
    const QString where = tally::rangeCondition(rows, list::RowScope::all(), params);
    QSqlQuery q = db.exec(QStringLiteral("SELECT MIN(形状No), MAX(形状No) FROM 加工テーブル WHERE 1 = 1") + where, params);
    if (!q.next())
        return {0, 0};
    // An aggregate without GROUP BY gives one row even when nothing matches, with NULL in both
    // columns; value_or turns that into 0.
    return {optInt(q.value(0)).value_or(0), optInt(q.value(1)).value_or(0)};
}

} // namespace qmv::shared::reports
