#include "shared/tally/ShapeTally.h"

#include "platform/db/Database.h"
#include "shared/CodeTables.h"
#include "shared/tally/TeijyakuChoice.h"

#include <QSqlQuery>

namespace qmv::shared::tally {

namespace {

enum class Form { Whole, Page };

int64_t orZero(const QVariant& v) { return v.isNull() ? 0 : v.toLongLong(); }

struct Group {
    QVariant futosa, shape, cut, dims;
    int64_t quantity = 0;
    int32_t page = 0, row = 0;
    bool same(const QSqlQuery& q) const
    {
        return q.value(0) == futosa && q.value(2) == shape && q.value(3) == cut && q.value(4) == dims;
    }
};

Outcome<TallyResult> run(Database& db, Form form, std::optional<GyoRange> range, const ShapeTallyRequest& req)
{
    if (req.Zaisitu_Kubun != 0)
        return Outcome<TallyResult>::fail(QStringLiteral("形状別集計は異形鉄筋(NXW含まず)とウルボンだけを集計します。"));
    rewriteDimensionLists(db);

    TallyResult r;
    r.provenance.kind = TallyKind::Shape;
    r.provenance.database = db.path();
    r.provenance.ranged = range.has_value();
    if (range) {
        r.provenance.firstGyoNo = range->first;
        r.provenance.lastGyoNo = range->last;
    }
    if (req.rules.limits.anyReplaced())
        r.notice = req.rules.limits.replacedMessage();

    Arr<Arr<int64_t, kLen>, kDia> fitted{};
    const bool thicker = req.policy.weld == WeldPartner::Thicker;
    auto weldOf = [&](int own, int64_t futosa, const QVariant& partner, bool urubon) {
        if (partner.isNull() || partner.toLongLong() == 0)
            return own;
        const int64_t p = partner.toLongLong();
        if (!(thicker ? futosa < p : p < futosa))
            return own;
        const int idx = urubon ? Get_UrubonIndex(static_cast<int16_t>(p)) : Get_FutosaIndex(static_cast<int16_t>(p));
        return idx >= 0 ? idx : -2;
    };
    auto list = [&](int32_t page, int32_t row, UnplacedReason why) { r.unplaced.push_back({page, row, 0, why}); };

    // Deformed groups. Columns: 0 太さ, 1 圧接太さ, 2 形状No, 3 伸切寸, 4 予備5,
    // 5 Σ合計, 6 Σ圧接, 7 Σネジ数, 8 Σ定着板数, 9 Σ切断, 10 first 頁, 11 first 行.
    QVariantList params;
    const QString where = rangeCondition(range, req.policy.scope, params);
    const QString deformed = QStringLiteral(
        "SELECT 太さ, 圧接太さ, 形状No, 伸切寸, 予備5, SUM(合計), SUM(圧接), SUM(ネジ数), SUM(定着板数), SUM(切断), "
        "MIN(頁 * 100 + 行) / 100, MIN(頁 * 100 + 行) % 100 FROM 加工テーブル "
        "WHERE 太さ > 0 AND 合計 > 0 AND (予備2 < 2 OR 予備2 IS NULL)%1 "
        "GROUP BY 太さ, 形状No, 伸切寸, 予備5, 圧接太さ "
        "ORDER BY 太さ, 形状No, 伸切寸, 予備5, 圧接太さ")
                                 .arg(where);

    std::optional<Group> g;
    auto close = [&]() {
        if (!g)
            return;
        const Group grp = *g;
        g.reset();
        const int d = Get_FutosaIndex(static_cast<int16_t>(grp.futosa.toLongLong()));
        if (d < 0)
            return list(grp.page, grp.row, UnplacedReason::NoDiameterIndex);
        if (grp.shape.isNull())
            return list(grp.page, grp.row, UnplacedReason::NullShape);
        if (grp.cut.isNull())
            return list(grp.page, grp.row, UnplacedReason::NullCutLength);
        const int64_t cut = grp.cut.toLongLong();
        if (cut == 0)
            return list(grp.page, grp.row, UnplacedReason::ZeroCutLength);
        const TeiChoice c = Teijyaku_Keisan(static_cast<int32_t>(cut), Currency::fromLong(grp.quantity),
                                            static_cast<int32_t>(grp.futosa.toLongLong()), req.rules);
        if (!c.chosen)
            return list(grp.page, grp.row, UnplacedReason::NoStandardLength);
        const int t = standardLengthIndex(c.Tei_Nagasa.toDouble(), req.policy.slot13);
        if (t < 0) {
            // Like a row without a standard length: the fitted weight in the
            // 3.5 m column, no bars.
            fitted[d][0] += cut * grp.quantity;
            return list(grp.page, grp.row, UnplacedReason::LengthWithoutSlot);
        }
        r.Syu_TeiHonsu[d][t] += c.Tei_Honsu;
        r.Syu_TeiJyuuryo[d][t] += Currency::fromLong(c.Tei_Honsu) * standardBarWeight(d, t);
        fitted[d][t] += cut * grp.quantity;
    };

    {
        QSqlQuery q = db.exec(deformed, params);
        while (q.next()) {
            if (!g || !g->same(q)) {
                close();
                g = Group{q.value(0), q.value(2), q.value(3), q.value(4), 0,
                          static_cast<int32_t>(orZero(q.value(10))), static_cast<int32_t>(orZero(q.value(11)))};
            }
            g->quantity += orZero(q.value(5));
            const int64_t futosa = q.value(0).toLongLong();
            const int d = Get_FutosaIndex(static_cast<int16_t>(futosa));
            if (d < 0)
                continue;  // the group is listed when it closes
            const int w = weldOf(d, futosa, q.value(1), false);
            if (w == -2) {
                list(static_cast<int32_t>(orZero(q.value(10))), static_cast<int32_t>(orZero(q.value(11))),
                     UnplacedReason::WeldPartnerNoIndex);
                continue;
            }
            r.Syu_Assetu[w] += orZero(q.value(6));
            if (form == Form::Whole) {
                r.Syu_KeijoNejisu[w] += orZero(q.value(7));
                r.Syu_KeijoTeityakuban[w] += orZero(q.value(8));
                r.Syu_Nejisu[w] += orZero(q.value(7));
                r.Syu_Teityakuban[w] += orZero(q.value(8));
                r.Syu_Setudan[w] += orZero(q.value(9));
            } else {
                r.Syu_Nejisu[w] += orZero(q.value(7));
                r.Syu_Teityakuban[d] += orZero(q.value(8));
                r.Syu_Setudan[d] += orZero(q.value(9));
            }
        }
        close();
    }
    if (req.progress)
        req.progress(1, 2);

    // ウルボン rows per size. Columns: 0 太さ, 1 圧接太さ, 2 Σ(伸切寸 × 合計),
    // 3 Σ圧接, 4 Σネジ数, 5 Σ定着板数, 6 first 頁, 7 first 行, 8 any 伸切寸 Null.
    QVariantList uparams;
    QString uwhere = rangeCondition(range, req.policy.scope, uparams);
    if (req.urubonShapes) {
        uwhere += QStringLiteral(" AND 形状No BETWEEN ? AND ?");
        uparams << req.urubonShapes->first << req.urubonShapes->second;
    }
    const QString urubon = QStringLiteral(
        "SELECT 太さ, 圧接太さ, SUM(伸切寸 * 合計), SUM(圧接), SUM(ネジ数), SUM(定着板数), "
        "MIN(頁 * 100 + 行) / 100, MIN(頁 * 100 + 行) % 100, MAX(伸切寸 IS NULL) FROM 加工テーブル "
        "WHERE 太さ > 0 AND 合計 > 0 AND 予備2 = 2%1 GROUP BY 太さ, 圧接太さ ORDER BY 太さ, 圧接太さ")
                               .arg(uwhere);
    Arr<int64_t, kUSize> ufitted{};
    {
        QSqlQuery q = db.exec(urubon, uparams);
        while (q.next()) {
            const auto page = static_cast<int32_t>(orZero(q.value(6)));
            const auto row = static_cast<int32_t>(orZero(q.value(7)));
            const int64_t futosa = q.value(0).toLongLong();
            const int u = Get_UrubonIndex(static_cast<int16_t>(futosa));
            if (u < 0) {
                list(page, row, UnplacedReason::NoUrubonSlot);
                continue;
            }
            const int v = weldOf(u, futosa, q.value(1), true);
            if (v == -2) {
                list(page, row, UnplacedReason::WeldPartnerNoIndex);
                continue;
            }
            if (q.value(8).toLongLong() != 0)
                list(page, row, UnplacedReason::NullCutLength);
            ufitted[u] += orZero(q.value(2));
            r.Syu_UAssetu[v] += orZero(q.value(3));
            if (form == Form::Page) {
                r.Syu_Nejisu[v] += orZero(q.value(4));
                r.Syu_Teityakuban[u] += orZero(q.value(5));
            }
        }
    }

    for (int d = 0; d < kFutosaCount; ++d)
        for (int t = 0; t < kLen; ++t)
            if (fitted[d][t] != 0)
                r.Syu_ToriJyuuryo[d][t] = fittedWeight(fitted[d][t], d);
    for (int u = 12; u <= 17; ++u) {
        // Metres: Σ mm × pieces / 1000, exact in ten-thousandths.
        r.Syu_UTeiJyuuryo[u] = Currency::fromRaw(ufitted[u] * (Currency::Scale / 1000));
        if (ufitted[u] != 0)
            r.Syu_UToriJyuuryo[u] = fittedWeight(ufitted[u], u);
    }
    r.computeTotals();
    if (req.progress)
        req.progress(2, 2);
    return {std::move(r), {}};
}

} // namespace

Outcome<TallyResult> Keijo_Jyuuryo_Syukei(Database& db, const ShapeTallyRequest& request)
{
    return run(db, Form::Whole, std::nullopt, request);
}

Outcome<TallyResult> Page_Keijo_Jyuuryo_Syukei(Database& db, PagePosition start, PagePosition end,
                                               const ShapeTallyRequest& request)
{
    const auto range = resolveRowRange(db, start, end, request.policy.scope);
    if (!range.ok())
        return Outcome<TallyResult>::fail(range.message);
    return run(db, Form::Page, range.value, request);
}

} // namespace qmv::shared::tally
