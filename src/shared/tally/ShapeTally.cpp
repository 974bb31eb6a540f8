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
    QVariant futosa, shape, cut, dims, metres;
    int64_t quantity = 0;
    int32_t page = 0, row = 0;
    bool same(const QSqlQuery& q, bool byLength) const
    {
        return q.value(0) == futosa && q.value(2) == shape && q.value(3) == cut && q.value(4) == dims
            && (!byLength || q.value(12) == metres);
    }
};

// The row conditions of the policy's choices: the deformed rows' steel
// classes, probes, and the shape conditions of both selections.
struct ShapeConditions {
    QString deformed;
    QVariantList deformedParams;
    QString urubon;
    QVariantList urubonParams;
};

ShapeConditions shapeConditions(Database& db, const QString& base, const QVariantList& baseParams,
                                const ShapeTallyRequest& req, TallyResult& r)
{
    const TallyPolicy& p = req.policy;
    ShapeConditions c;
    c.deformed = base;
    c.deformedParams = baseParams;
    if (p.steelMeaning == SteelClassMeaning::ChoiceBits) {
        c.deformed += QStringLiteral(" AND (予備2 IS NULL OR 予備2 <> 2)") + steelCondition(p.steelBits);
    } else {
        c.deformed += QStringLiteral(" AND (予備2 < 2 OR 予備2 IS NULL)");
    }
    QString range;
    QVariantList rangeParams;
    if (req.shapes) {
        range = QStringLiteral(" AND 形状No BETWEEN ? AND ?");
        rangeParams << req.shapes->first << req.shapes->second;
    }
    const QString plates = plateShapeList();
    auto holds = [&](const QString& shape) {
        return db.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM 加工テーブル WHERE 太さ > 0 AND 合計 > 0")
                             + c.deformed + range + QStringLiteral(" AND ") + shape + u')',
                         c.deformedParams + rangeParams)
            .toBool();
    };
    if (p.probeHoop)
        r.HoopUmu = holds(QStringLiteral("形状No = 87"));
    if (p.probeAnchor)
        r.TeityakuUmu = holds(QStringLiteral("形状No IN ") + plates);

    const QString hoopOnly = QStringLiteral(" AND 形状No = 87");
    const QString noHoop = QStringLiteral(" AND 形状No <> 87");
    const bool hoopActs = r.HoopUmu || !p.hoopNeedsPresence;
    if (p.hoop == ShapeRows::Only && hoopActs) {
        c.deformed += hoopOnly;
    } else {
        c.deformed += range;
        c.deformedParams << rangeParams;
        if (p.hoop == ShapeRows::Exclude && hoopActs)
            c.deformed += noHoop;
    }
    const QString plateCondition = p.anchor == ShapeRows::Only
                                       ? QStringLiteral(" AND 形状No IN ") + plates
                                       : QStringLiteral(" AND (形状No IS NULL OR 形状No NOT IN %1)").arg(plates);
    if (p.anchor != ShapeRows::Include && (r.TeityakuUmu || !p.anchorNeedsPresence))
        c.deformed += plateCondition;

    // The ウルボン rows have no probe: the hoop option always acts on them, the
    // plate option where it need not wait for its probe.
    c.urubon = base;
    c.urubonParams = baseParams;
    if (p.hoop == ShapeRows::Only) {
        c.urubon += hoopOnly;
    } else {
        if (req.urubonShapes) {
            c.urubon += QStringLiteral(" AND 形状No BETWEEN ? AND ?");
            c.urubonParams << req.urubonShapes->first << req.urubonShapes->second;
        }
        if (p.hoop == ShapeRows::Exclude)
            c.urubon += noHoop;
    }
    if (p.anchor != ShapeRows::Include && !p.anchorNeedsPresence)
        c.urubon += plateCondition;
    return c;
}

// The index a group's cuts go under; -1: the group has none (members 5 and
// 2 have them under MembersFiveAndTwo).
int cutIndex(CutRule rule, int d, int64_t futosa, const QVariant& partner, int member)
{
    if (rule != CutRule::MembersFiveAndTwo)
        return d;
    const int64_t other = partner.isNull() ? 0 : partner.toLongLong();
    const bool takesPartner = other != 0 && (member == 2 || other >= futosa);
    if (!takesPartner)
        return d;
    const int idx = Get_FutosaIndex(static_cast<int16_t>(other));
    return idx >= 0 ? idx : d;
}

Outcome<TallyResult> run(Database& db, Form form, std::optional<GyoRange> range, const ShapeTallyRequest& req)
{
    if (req.Zaisitu_Kubun != 0 && req.policy.steelMeaning != SteelClassMeaning::ChoiceBits)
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
    const TallyPolicy& pol = req.policy;
    QVariantList baseParams;
    const QString base = rangeCondition(range, pol.scope, baseParams);
    const ShapeConditions cond = shapeConditions(db, base, baseParams, req, r);
    const QVariantList& params = cond.deformedParams;
    const QString welds = pol.hoopWelds ? QStringLiteral("SUM(圧接)")
                                        : QStringLiteral("SUM(CASE WHEN 形状No IS 87 THEN 0 ELSE 圧接 END)");
    // Columns 12 to 15: 伸定尺, the cuts of members 5 and 2, the rows of
    // steel class 3.
    const QString deformed = QStringLiteral(
        "SELECT 太さ, 圧接太さ, 形状No, 伸切寸, 予備5, SUM(合計), %2, SUM(ネジ数), SUM(定着板数), SUM(切断), "
        "MIN(頁 * 100 + 行) / 100, MIN(頁 * 100 + 行) % 100, 伸定尺, SUM(CASE WHEN 部位 = 5 THEN 切断 END), "
        "SUM(CASE WHEN 部位 = 2 THEN 切断 END), SUM(予備2 = 3) FROM 加工テーブル "
        "WHERE 太さ > 0 AND 合計 > 0%1 "
        "GROUP BY 太さ, 形状No, 伸切寸, 予備5, 伸定尺, 圧接太さ "
        "ORDER BY 太さ, 形状No, 伸切寸, 予備5, 伸定尺, 圧接太さ")
                                 .arg(cond.deformed, welds);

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
        const TeiChoice c =
            req.knownLength
                ? Teijyaku_Honsu_Keisan(static_cast<int32_t>(cut), Currency::fromLong(grp.quantity),
                                        grp.metres.isNull() ? std::nullopt
                                                            : std::optional(Currency::fromVariant(grp.metres)),
                                        req.rules.allowance)
                : Teijyaku_Keisan(static_cast<int32_t>(cut), Currency::fromLong(grp.quantity),
                                  static_cast<int32_t>(grp.futosa.toLongLong()), req.rules);
        if (!c.chosen)
            return list(grp.page, grp.row, UnplacedReason::NoStandardLength);
        const int t = standardLengthIndex(c.Tei_Nagasa.toDouble(), pol.slot13 || pol.slot13Listed);
        if (t == 18 && !pol.slot13)
            return list(grp.page, grp.row, UnplacedReason::LengthWithoutSlot);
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
            if (!g || !g->same(q, req.knownLength)) {
                close();
                g = Group{q.value(0), q.value(2), q.value(3), q.value(4), q.value(12), 0,
                          static_cast<int32_t>(orZero(q.value(10))), static_cast<int32_t>(orZero(q.value(11)))};
            }
            r.Syu_KoukyoudoSu += orZero(q.value(15));
            g->quantity += orZero(q.value(5));
            const int64_t futosa = q.value(0).toLongLong();
            const int d = Get_FutosaIndex(static_cast<int16_t>(futosa));
            if (d < 0)
                continue;  // the group is listed when it closes
            int w = weldOf(d, futosa, q.value(1), false);
            if (w == -2 && pol.partnerFallsBackToOwnSize)
                w = d;
            if (w == -2) {
                list(static_cast<int32_t>(orZero(q.value(10))), static_cast<int32_t>(orZero(q.value(11))),
                     UnplacedReason::WeldPartnerNoIndex);
                continue;
            }
            r.Syu_Assetu[w] += orZero(q.value(6));
            if (pol.cuts == CutRule::MembersFiveAndTwo) {
                r.Syu_Setudan[cutIndex(pol.cuts, d, futosa, q.value(1), 5)] += orZero(q.value(13));
                r.Syu_Setudan[cutIndex(pol.cuts, d, futosa, q.value(1), 2)] += orZero(q.value(14));
            }
            const int64_t cuts = pol.cuts == CutRule::MembersFiveAndTwo ? 0 : orZero(q.value(9));
            if (pol.fittingsAtOwnSize) {
                r.Syu_KeijoNejisu[d] += orZero(q.value(7));
                r.Syu_KeijoTeityakuban[d] += orZero(q.value(8));
                r.Syu_Nejisu[d] += orZero(q.value(7));
                r.Syu_Teityakuban[d] += orZero(q.value(8));
                r.Syu_Setudan[d] += cuts;
            } else if (form == Form::Whole) {
                r.Syu_KeijoNejisu[w] += orZero(q.value(7));
                r.Syu_KeijoTeityakuban[w] += orZero(q.value(8));
                r.Syu_Nejisu[w] += orZero(q.value(7));
                r.Syu_Teityakuban[w] += orZero(q.value(8));
                r.Syu_Setudan[w] += cuts;
            } else {
                r.Syu_Nejisu[w] += orZero(q.value(7));
                r.Syu_Teityakuban[d] += orZero(q.value(8));
                r.Syu_Setudan[d] += cuts;
            }
        }
        close();
    }
    if (req.progress)
        req.progress(1, 2);

    // ウルボン rows per size. Columns: 0 太さ, 1 圧接太さ, 2 Σ(伸切寸 × 合計),
    // 3 Σ圧接, 4 Σネジ数, 5 Σ定着板数, 6 first 頁, 7 first 行, 8 any 伸切寸 Null.
    const QVariantList& uparams = cond.urubonParams;
    const QString urubon = QStringLiteral(
        "SELECT 太さ, 圧接太さ, SUM(伸切寸 * 合計), %2, SUM(ネジ数), SUM(定着板数), "
        "MIN(頁 * 100 + 行) / 100, MIN(頁 * 100 + 行) % 100, MAX(伸切寸 IS NULL) FROM 加工テーブル "
        "WHERE 太さ > 0 AND 合計 > 0 AND 予備2 = 2%1 GROUP BY 太さ, 圧接太さ ORDER BY 太さ, 圧接太さ")
                               .arg(cond.urubon, welds);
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
            int v = weldOf(u, futosa, q.value(1), true);
            if (v == -2 && pol.partnerFallsBackToOwnSize)
                v = u;
            if (v == -2) {
                list(page, row, UnplacedReason::WeldPartnerNoIndex);
                continue;
            }
            if (q.value(8).toLongLong() != 0)
                list(page, row, UnplacedReason::NullCutLength);
            ufitted[u] += orZero(q.value(2));
            r.Syu_UAssetu[v] += orZero(q.value(3));
            if (form == Form::Page && pol.urubonFittings) {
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
    r.capInstalled = pol.capInstalled;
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
