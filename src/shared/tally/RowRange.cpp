/*
 * Builds the condition text that narrows a query on 加工テーブル to a row range and scope, and turns two
 * page/row positions into 行No bounds. A caller resolves the positions first and then hands the
 * bounds to the condition builder. Its fragments begin with AND, so they have to follow an
 * existing condition.
 */
#include "shared/tally/RowRange.h"

#include "platform/db/Database.h"

namespace qmv::shared::tally {

QString rangeCondition(const std::optional<GyoRange>& range, const list::RowScope& scope, QVariantList& params)
{
    QString sql;
    if (range) {
        // The question marks are filled by position, so each fragment and its values are added
        // together and in the same order.
        sql += QStringLiteral(" AND 行No >= ? AND 行No <= ?");
        params << range->first << range->last;
    }
    if (scope.tourokuMei) {
        sql += QStringLiteral(" AND 登録名 = ?");
        params << *scope.tourokuMei;
    }
    // An empty set of names selects no row, while an absent one sets no condition.
    if (scope.tourokuMeiIn) {
        QStringList marks;
        for (int32_t no : *scope.tourokuMeiIn) {
            marks << QStringLiteral("?");
            params << no;
        }
        // Picked names are often most of a list: the list is scanned (the
        // unary plus keeps the 登録名 index out) rather than looked up line
        // by line through the index.
        sql += marks.isEmpty() ? QStringLiteral(" AND 0") : QStringLiteral(" AND +登録名 IN (%1)").arg(marks.join(u','));
    }
    if (scope.shapeNumbers) {
        sql += QStringLiteral(" AND 形状No >= ? AND 形状No <= ?");
        params << scope.shapeNumbers->first << scope.shapeNumbers->second;
    }
    return sql;
}

Outcome<GyoRange> resolveRowRange(Database& db, PagePosition start, PagePosition end, const list::RowScope& scope)
{
    QString sql = QStringLiteral("SELECT 行No FROM 加工テーブル WHERE 頁 = ? AND 行 = ? AND 行No IS NOT NULL");
    if (scope.tourokuMei)
        sql += QStringLiteral(" AND 登録名 = ?");
    sql += QStringLiteral(" ORDER BY 行No DESC, 追加No DESC LIMIT 1");
    auto lookUp = [&](PagePosition p) -> std::optional<int32_t> {
        QVariantList params{p.page, p.row};
        if (scope.tourokuMei)
            params << *scope.tourokuMei;
        const QVariant v = db.scalar(sql, params);
        if (v.isNull())
            return std::nullopt;
        return static_cast<int32_t>(v.toLongLong());
    };
    const auto first = lookUp(start);
    const auto last = lookUp(end);
    // Equal bounds pass, so a single line is a valid range.
    if (!first || !last || *first > *last)
        return Outcome<GyoRange>::fail(checkPageGyoMessage());
    return {GyoRange{*first, *last}, {}};
}

QString checkPageGyoMessage()
{
    return QStringLiteral("入力された頁もしくは行が不正です。\r\r入力し直して下さい。");
}

} // namespace qmv::shared::tally
