/*
 * Adds up bar weights by date, 部位, 階 and diameter and lays them out on report pages, either per
 * foreman or for all rows together. Both entry points run the same walk over one sorted query,
 * which turns groups into lines and breaks pages as it goes. Weights before the period go into a
 * carried figure, those within it onto lines and into running totals.
 */
#include "shared/tally/ActualWeight.h"

#include "platform/db/Database.h"
#include "shared/CodeTables.h"

#include <QSqlQuery>

namespace qmv::shared::tally {

namespace {

constexpr int32_t kEveryForeman = 999;
// Processing dates before this are no dates of this system's rows.
const QString kFirstDate = QStringLiteral("01/01/01");

ActualWeightPage emptyPage(int32_t foreman, int32_t pageNo)
{
    ActualWeightPage p;
    p.foreman = foreman;
    p.pageNo = pageNo;
    p.Jitu_GyoKey.fill(QStringLiteral(" "));
    return p;
}

ActualWeightReport walk(Database& db, const QString& start, const QString& end, bool byForeman, int32_t foreman)
{
    ActualWeightReport report{start, end, {}};
    // The sort order carries the whole walk: foreman and line changes are found by comparing with
    // the previous row only, and dates before the period come ahead of its first line.
    QString sql = QStringLiteral(
        "SELECT %1 予備7, 部位, 階, 太さ, SUM(合計 * 伸切寸) FROM 加工テーブル "
        "WHERE 太さ IS NOT NULL AND 伸定尺 IS NOT NULL AND 本数 IS NOT NULL "
        "AND 予備7 >= ? AND 予備7 <= ? AND 太さ <> 0%2 "
        "GROUP BY %1 予備7, 部位, 階, 太さ ORDER BY %1 予備7, 部位, 階, 太さ");
    // The lower bound is kFirstDate, not `start`, because earlier rows are needed for the carried
    // weights. The foreman's value must follow these two, as its placeholder comes last.
    QVariantList params{kFirstDate, end};
    QString foremanCondition;
    if (byForeman) {
        foremanCondition = QStringLiteral(" AND 予備4 > 0");
        if (foreman != kEveryForeman) {
            foremanCondition += QStringLiteral(" AND 予備4 = ?");
            params << foreman;
        }
    }
    sql = sql.arg(byForeman ? QStringLiteral("予備4,") : QString(), foremanCondition);

    // Column offset of 予備7 and the columns after it.
    const int o = byForeman ? 1 : 0;
    std::optional<ActualWeightPage> page;
    int32_t pageNo = 0;
    // No row can have foreman -1: the query admits only values above 0, or f is 0, so the first
    // usable row opens a page.
    int32_t currentForeman = -1;
    bool haveLine = false;
    QVariant lineKey, lineBui, lineKai;
    Arr<Currency, 12> carried{}, totals{};

    // A page gets the totals as they stand at that moment, so they run on from page to page of a
    // foreman.
    auto flush = [&](bool last) {
        page->lastPage = last;
        page->Jitu_DiaJyuuryo = carried;
        page->Syu_ToriJyuuryoKei = totals;
        report.pages.push_back(*page);
        page.reset();
    };

    QSqlQuery q = db.exec(sql, params);
    while (q.next()) {
        const int g = Get_FutosaIndex(static_cast<int16_t>(q.value(o + 3).toLongLong()));
        if (g < 0)
            continue;
        const int32_t f = byForeman ? static_cast<int32_t>(q.value(0).toLongLong()) : 0;
        if (f != currentForeman) {
            if (page)
                flush(true);
            currentForeman = f;
            if (byForeman)
                pageNo = 0;
            carried = {};
            totals = {};
            haveLine = false;
            page = emptyPage(f, ++pageNo);
        }
        const QString date = q.value(o).toString();
        const Currency w = fittedWeight(q.value(o + 4).toLongLong(), g);
        // Such a row adds no line. A foreman with only earlier rows still gets one page, with
        // carried weights and no lines.
        if (date < start) {
            carried[g] += w;
            continue;
        }
        // Diameters of the same date, 部位 and 階 share a line; each goes into its own row of
        // `weights`.
        const bool newLine = !haveLine || q.value(o) != lineKey || q.value(o + 1) != lineBui
                             || q.value(o + 2) != lineKai;
        if (newLine) {
            if (page->linesUsed == kActualWeightLines) {
                flush(false);
                page = emptyPage(f, ++pageNo);
            }
            const int slot = page->linesUsed++;
            page->Jitu_GyoKey[slot] = date;
            page->Jitu_GyoBui[slot] = static_cast<int32_t>(q.value(o + 1).toLongLong());
            page->Jitu_GyoKai[slot] = static_cast<int32_t>(q.value(o + 2).toLongLong());
            haveLine = true;
            lineKey = q.value(o);
            lineBui = q.value(o + 1);
            lineKai = q.value(o + 2);
        }
        const int slot = page->linesUsed - 1;
        page->weights[g][slot] += w;
        // The total adds wholeKg of each group, so it can differ from the sum of the weights on
        // the lines.
        totals[g] += wholeKg(w);
    }
    if (page)
        flush(true);
    return report;
}

} // namespace

ActualWeightReport Syokucho_Jyuuryo_Syukei(Database& db, const QString& periodStart, const QString& periodEnd,
                                           int32_t foreman)
{
    return walk(db, periodStart, periodEnd, true, foreman);
}

ActualWeightReport Kakoubi_Jyuuryo_Syukei(Database& db, const QString& periodStart, const QString& periodEnd)
{
    return walk(db, periodStart, periodEnd, false, 0);
}

} // namespace qmv::shared::tally
