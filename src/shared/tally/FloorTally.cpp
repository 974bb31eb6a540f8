#include "shared/tally/FloorTally.h"

#include "platform/db/Database.h"
#include "shared/CodeTables.h"

#include <QSqlQuery>

#include <cmath>

namespace qmv::shared::tally {

namespace {

FloorBlock run(Database& db, std::optional<GyoRange> range, bool untransferredOnly)
{
    QString sql = QStringLiteral(
        "SELECT 太さ, 伸定尺, 部位, 階, 伸総計 FROM 加工テーブル WHERE 階 >= ? AND 階 <= ? "
        "AND 太さ IS NOT NULL AND 伸定尺 IS NOT NULL AND 本数 IS NOT NULL");
    QVariantList params{FloorBlock::kFirstTalliedFloor, FloorBlock::kHighestFloor};
    if (untransferredOnly)
        sql += QStringLiteral(" AND 転日付 IS NULL");
    if (range) {
        sql += QStringLiteral(" AND 行No >= ? AND 行No <= ?");
        params << range->first << range->last;
    }
    FloorAccumulator acc;
    QSqlQuery q = db.exec(sql, params);
    while (q.next()) {
        // The steel class is not looked at: a ウルボン 16 weighs as D16.
        const int d = Get_FutosaIndex(static_cast<int16_t>(q.value(0).toLongLong()));
        const int t = Get_TeijyakuIndex(q.value(1).toDouble());
        if (d < 0 || t < 0 || q.value(4).isNull())
            continue;
        acc.add(d, t, q.value(2), q.value(3), q.value(4).toLongLong());
    }
    return acc.finish();
}

} // namespace

bool FloorBlock::empty() const
{
    for (const auto& d : cells)
        for (const auto& m : d)
            for (int64_t v : m)
                if (v != 0)
                    return false;
    return true;
}

int memberSlot(const QVariant& bui)
{
    if (bui.isNull())
        return 0;
    const double v = vb::Val(bui.toString());
    if (!std::isfinite(v) || v < 0.5)
        return 0;
    if (v >= 10)
        return FloorBlock::kMembers;
    return static_cast<int>(vb::RoundHalfEven(v));
}

bool FloorAccumulator::floorTallied(const QVariant& kai)
{
    if (kai.isNull())
        return false;
    const int64_t f = kai.toLongLong();
    return f >= FloorBlock::kFirstTalliedFloor && f <= FloorBlock::kHighestFloor;
}

bool FloorAccumulator::add(int d, int t, const QVariant& bui, const QVariant& kai, int64_t bars)
{
    const int member = memberSlot(bui);
    if (member == 0 || !floorTallied(kai))
        return false;
    const auto floor = static_cast<size_t>(kai.toLongLong() - FloorBlock::kLowestFloor);
    m_sum[static_cast<size_t>(d)][static_cast<size_t>(member - 1)][floor] +=
        Currency::fromLong(bars) * Get_TeijyakuZoriri(static_cast<int16_t>(d), static_cast<int16_t>(t));
    return true;
}

FloorBlock FloorAccumulator::finish() const
{
    FloorBlock b;
    for (size_t d = 0; d < kDia; ++d)
        for (size_t m = 0; m < FloorBlock::kMembers; ++m)
            for (size_t f = 0; f < FloorBlock::kFloors; ++f)
                b.cells[d][m][f] = wholeKg(m_sum[d][m][f]).raw() / Currency::Scale;
    return b;
}

FloorBlock Tenso_Kai_Syukei(Database& db)
{
    return run(db, std::nullopt, true);
}

Outcome<FloorBlock> Tenso_Page_Kai_Syukei(Database& db, PagePosition start, PagePosition end)
{
    const auto range = resolveRowRange(db, start, end);
    if (!range.ok())
        return Outcome<FloorBlock>::fail(range.message);
    return {run(db, range.value, true), {}};
}

Outcome<FloorBlock> STenso_Page_Kai_Syukei(Database& db, PagePosition start, PagePosition end)
{
    const auto range = resolveRowRange(db, start, end);
    if (!range.ok())
        return Outcome<FloorBlock>::fail(range.message);
    return {run(db, range.value, false), {}};
}

} // namespace qmv::shared::tally
