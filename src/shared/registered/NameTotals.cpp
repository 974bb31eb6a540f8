#include "shared/registered/NameTotals.h"

#include "platform/core/Vb.h"
#include "shared/CodeTables.h"

#include <QSqlQuery>
#include <QVariant>
#include <algorithm>

namespace qmv::shared::registered {

namespace {

// Whole kilograms from ten-thousandths, halves up (the totals are never negative;
// a negative one rounds the same way towards +infinity).
int64_t roundHalfUp(int64_t raw)
{
    const int64_t scale = vb::Currency::Scale;
    const int64_t shifted = raw + scale / 2;
    return shifted >= 0 ? shifted / scale : -((-shifted + scale - 1) / scale);
}

struct DiameterSums {
    // Installed weight in (gram/metre × millimetre) units: exact, divided
    // once at the end.
    int64_t fittedGramMillimetres = 0;
    // The same kept per standard length to four decimals, as the capped rule
    // sums the stored per-length values.
    int64_t fittedRaw = 0;
    int64_t standardKg = 0;
};

} // namespace

std::map<int32_t, NameTotals> computeNameTotals(Database& genba, const NameTotalsPolicy& policy)
{
    // One row per name, diameter, class and standard length; the summing is
    // the database's, the weights are ours.
    QSqlQuery q = genba.exec(QStringLiteral(
        "SELECT 登録名, 太さ, CASE WHEN 予備2 = 2 THEN 2 ELSE 1 END AS kind, 伸定尺, "
        "SUM(CAST(伸切寸 AS INTEGER) * CAST(合計 AS INTEGER)), SUM(伸総計) FROM 加工テーブル "
        "WHERE 登録名 IS NOT NULL AND 登録名 <> 0 GROUP BY 登録名, 太さ, kind, 伸定尺"));
    std::map<int32_t, std::map<int32_t, DiameterSums>> sums;
    while (q.next()) {
        const auto number = static_cast<int32_t>(q.value(0).toLongLong());
        const auto diameter = static_cast<int32_t>(q.value(1).toLongLong());
        const bool urubon = q.value(2).toInt() == 2;
        const int64_t cutTotal = q.value(4).toLongLong();
        const int64_t bars = q.value(5).toLongLong();
        DiameterSums& s = sums[number][diameter];

        const int16_t d16 = static_cast<int16_t>(std::clamp(diameter, -1, 1000));
        const int16_t size = urubon ? Get_UrubonIndex(d16) : Get_FutosaIndex(d16);
        const int64_t unitMass = size >= 0 ? unitMassGramsPerMetre(size) : 0;
        const int64_t gramMillimetres = cutTotal * unitMass;
        s.fittedGramMillimetres += gramMillimetres;
        // kg to four decimals: g·mm / 1e6 kg = raw / 1e4, so raw = g·mm / 100,
        // rounded half to even as the currency type does.
        const int64_t whole = gramMillimetres / 100;
        const int64_t rest = gramMillimetres % 100;
        s.fittedRaw += whole + ((rest > 50 || (rest == 50 && (whole & 1))) ? 1 : 0);

        if (!urubon && size >= 0 && !q.value(3).isNull()) {
            const vb::Currency length = vb::Currency::fromVariant(q.value(3));
            const int16_t lengthIndex = Get_TeijyakuIndex(length.toDouble());
            if (lengthIndex >= 0) {
                const vb::Currency perBar = Get_TeijyakuZoriri(size, lengthIndex);
                s.standardKg += roundHalfUp(perBar.raw() * bars);
            }
        }
    }

    std::map<int32_t, NameTotals> out;
    for (const auto& [number, byDiameter] : sums) {
        NameTotals t;
        for (const auto& [diameter, s] : byDiameter) {
            int64_t fitted = policy.capFittedAtStandard
                                 ? roundHalfUp(s.fittedRaw)
                                 : (s.fittedGramMillimetres + 500000) / 1000000;
            if (policy.capFittedAtStandard)
                fitted = std::min(fitted, s.standardKg);
            t.fitted += fitted;
            t.standard += s.standardKg;
        }
        out[number] = t;
    }
    return out;
}

} // namespace qmv::shared::registered
