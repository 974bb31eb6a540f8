#include "shared/tally/Tally.h"

#include "platform/db/Database.h"
#include "platform/db/RowScan.h"
#include "shared/CodeTables.h"
#include "shared/Session.h"

#include <QSqlQuery>

#include <algorithm>
#include <array>
#include <charconv>
#include <map>
#include <unordered_map>
#include <cmath>
#include <tuple>

namespace qmv::shared::tally {

namespace {

// The 18 cut lengths that are themselves standard lengths, for the class
// rules; listed in the statement's text, no value of the user's.
const QString kStandardCuts =
    QStringLiteral("(3500,4000,4500,5000,5500,6000,6500,7000,7500,8000,8500,9000,9500,10000,10500,11000,11500,12000)");

int64_t orZero(const QVariant& v) { return v.isNull() ? 0 : v.toLongLong(); }

// Whether the steel-class filter admits a deformed-class row.
bool admitsDeformed(const QVariant& yobi2, int16_t filter, SteelClassMeaning meaning)
{
    const bool plain = yobi2.isNull() || yobi2.toLongLong() < 2;
    const bool nxw = !yobi2.isNull() && yobi2.toLongLong() == 3;
    if (meaning == SteelClassMeaning::ChoiceBits)
        return true;  // the statement holds the choice
    if (meaning == SteelClassMeaning::TallyForms)
        return (plain && filter == 0) || (nxw && filter == 1);
    return (plain && filter == 0) || (nxw && filter == 2);
}

bool admitsUrubon(int16_t filter, SteelClassMeaning meaning)
{
    return meaning != SteelClassMeaning::FloorMember || filter == 1;
}

enum class Form { Whole, Page };

// A group's key, to find its rows when the group has no cell.
struct GroupKey {
    QVariant futosa, partner, metres, steelClass;
    bool hoop = false, member2 = false;
};

// What one row, or one group of rows that route alike, adds.
struct Figures {
    int32_t page = 0;
    int32_t row = 0;
    int64_t rowId = 0;
    int64_t futosa = 0;
    QVariant partner;                // 圧接太さ
    double metres = 0;               // 伸定尺
    std::optional<int64_t> bars;     // 伸総計
    bool hasCut = true;              // 伸切寸 not Null
    bool hasTotal = true;            // 合計 not Null
    int64_t lengthPieces = 0;        // Σ 伸切寸 × 合計
    int64_t assetu = 0, neji = 0, teityaku = 0, setudan = 0;
    QVariant yobi2;
    bool hoop = false;               // 形状No 87
    bool member2 = false;            // 部位 2
    int64_t rows = 1;                // rows summed
    bool group = false;              // a group of rows alike
    GroupKey key;                    // its key
};

// Rows that may be warned of or lack a figure go one by one, in list order;
// every other row is summed in its group. The scan tests the same condition
// on the values it reads (needsRowByRow below); the two must stay alike. (A standard length is a whole
// number of half metres from 3.5 to 12.0; arithmetic is cheaper here than a
// list of values.)
QString needsRowByRow()
{
    return QStringLiteral("(太さ = 0 OR 伸切寸 IS NULL OR 合計 IS NULL OR 伸総計 IS NULL "
                          "OR 伸定尺 * 2 <> CAST(伸定尺 * 2 AS INTEGER) OR 伸定尺 < 3.5 OR 伸定尺 > 12.0)");
}

const QString kSteelClass =
    QStringLiteral("CASE WHEN 予備2 IS NULL OR 予備2 < 2 THEN 0 WHEN 予備2 IN (2, 3, 4, 5) THEN 予備2 ELSE 6 END");

// The steel class of kSteelClass, for a row read as it is (or for a class):
// 0 deformed, 2 ウルボン, 3 high-strength, 4 threaded, 5 slit, 6 any other.
int steelClassOf(int64_t v)
{
    return v < 2 ? 0 : (v >= 2 && v <= 5) ? static_cast<int>(v) : 6;
}
int steelClassOf(const QVariant& yobi2)
{
    return yobi2.isNull() ? 0 : steelClassOf(yobi2.toLongLong());
}

// Whether a row without a standard length of this class adds its counts.
bool countsWithoutLength(NoLengthCounts rule, int steel)
{
    switch (rule) {
    case NoLengthCounts::None: return false;
    case NoLengthCounts::Deformed: return steel == 0;
    case NoLengthCounts::HighStrength: return steel == 3;
    case NoLengthCounts::Both: return steel == 0 || steel == 3;
    case NoLengthCounts::Any: return true;
    }
    return false;
}

// needsRowByRow() on the values of a row as read; the pieces are 伸切寸 ×
// 合計, Null when either is.
bool needsRowByRow(int64_t futosa, double metres, bool barsNull, bool piecesNull)
{
    return futosa == 0 || piecesNull || barsNull
        || metres * 2 != std::trunc(metres * 2) || metres < 3.5 || metres > 12.0;
}

// The order of the groups: by size, partner (none first), length and steel
// class, as the sums were once read sorted.
struct GroupOrder {
    int64_t futosa;
    bool partnerNull;
    int64_t partner;
    double metres;
    int steel;
    bool hoop;
    bool member2;
    bool operator<(const GroupOrder& o) const
    {
        const bool hasPartner = !partnerNull, otherHasPartner = !o.partnerNull;
        return std::tie(futosa, hasPartner, partner, metres, steel, hoop, member2)
            < std::tie(o.futosa, otherHasPartner, o.partner, o.metres, o.steel, o.hoop, o.member2);
    }
    bool operator==(const GroupOrder& o) const
    {
        return futosa == o.futosa && partnerNull == o.partnerNull && partner == o.partner && metres == o.metres
            && steel == o.steel && hoop == o.hoop && member2 == o.member2;
    }
};

struct GroupHash {
    size_t operator()(const GroupOrder& g) const
    {
        size_t h = std::hash<int64_t>()(g.futosa);
        auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
        mix(std::hash<int64_t>()(g.partner));
        mix(std::hash<double>()(g.metres));
        mix(static_cast<size_t>(g.steel) * 8 + g.partnerNull * 4 + g.hoop * 2 + g.member2);
        return h;
    }
};

struct RowTally {
    Form form;
    bool classified;
    const TallyRequest& req;
    TallyResult& r;
    Arr<Arr<int64_t, kLen>, kDia> fitted{};   // Σ 伸切寸 × 合計 per cell
    Arr<int64_t, kUSize> ufitted{};

    // Index of the bar a weld counts under; -2 when the partner has none.
    int weldIndex(int own, int64_t futosa, const QVariant& partner, bool urubon) const
    {
        if (partner.isNull() || partner.toLongLong() == 0)
            return own;
        const int64_t p = partner.toLongLong();
        const bool takePartner = req.policy.weld == WeldPartner::Thicker ? futosa < p : p < futosa;
        if (!takePartner)
            return own;
        const int idx = urubon ? Get_UrubonIndex(static_cast<int16_t>(p)) : Get_FutosaIndex(static_cast<int16_t>(p));
        return idx >= 0 ? idx : -2;
    }

    // Groups without a cell: their rows are listed once the scan is done.
    std::vector<std::pair<GroupKey, UnplacedReason>> unplacedGroups;

    void unplaced(const Figures& f, UnplacedReason why)
    {
        if (f.group)
            unplacedGroups.push_back({f.key, why});
        else
            r.unplaced.push_back({f.page, f.row, f.rowId, why});
    }
    // The warning names the last row warned of; its text is made once the
    // rows are all in.
    std::optional<std::pair<int32_t, int32_t>> warnedAt;
    void warn(const Figures& f) { warnedAt = {f.page, f.row}; }

    // Where a row's cuts count.
    int cutIndex(const Figures& f, int d, int w) const
    {
        return cutSizeIndex(req.policy.cuts, form == Form::Whole, f.member2, f.partner, d, w);
    }

    void add(const Figures& f)
    {
        const TallyPolicy& p = req.policy;
        if (f.futosa == 0)
            return unplaced(f, UnplacedReason::ZeroDiameter);
        const int d = Get_FutosaIndex(static_cast<int16_t>(f.futosa));
        const int steel = steelClassOf(f.yobi2);
        const int t = standardLengthIndex(f.metres, p.slot13 || p.slot13Listed);
        const bool urubon = steel == 2 || (d < 0 && (t >= 0 || !p.urubonNeedsClassWithoutLength));
        // 含まず of the hoops row by row: no bar part, no welds.
        const bool excludedHoop = f.hoop && p.hoop == ShapeRows::Exclude;
        const bool weldless = f.hoop && !p.hoopWelds;

        if (urubon) {
            if (!admitsUrubon(req.Zaisitu_Kubun, p.steelMeaning))
                return;
            if ((t >= 0 && !p.urubonWithLength) || excludedHoop)
                return;
            const int u = Get_UrubonIndex(static_cast<int16_t>(f.futosa));
            if (u < 0)
                return unplaced(f, UnplacedReason::NoUrubonSlot);
            // The whole-list classified tally counts ウルボン welds under the
            // bar's own slot and no couplers or plates.
            const bool ownSlotOnly = classified && form == Form::Whole;
            const bool welds = t >= 0 || p.urubonWeldsWithoutLength;
            int wu = ownSlotOnly || !welds ? u : weldIndex(u, f.futosa, f.partner, true);
            if (wu == -2 && p.partnerFallsBackToOwnSize)
                wu = u;
            if (wu == -2)
                return unplaced(f, UnplacedReason::WeldPartnerNoIndex);
            if (!f.hasCut)
                return unplaced(f, UnplacedReason::NullCutLength);
            if (!f.hasTotal)
                return unplaced(f, UnplacedReason::NullTotal);
            if (t < 0)
                warn(f);
            ufitted[u] += f.lengthPieces;
            if (!weldless && welds)
                r.Syu_UAssetu[wu] += f.assetu;
            if (!ownSlotOnly && p.urubonFittings) {
                r.Syu_Nejisu[wu] += f.neji;
                r.Syu_Teityakuban[form == Form::Whole ? u : wu] += f.teityaku;
            }
            return;
        }

        if (!admitsDeformed(f.yobi2, req.Zaisitu_Kubun, p.steelMeaning))
            return;
        if (d < 0)
            return unplaced(f, UnplacedReason::NoDiameterIndex);
        int w = weldIndex(d, f.futosa, f.partner, false);
        if (w == -2 && p.partnerFallsBackToOwnSize)
            w = d;
        if (w == -2)
            return unplaced(f, UnplacedReason::WeldPartnerNoIndex);
        if (!f.hasCut)
            return unplaced(f, UnplacedReason::NullCutLength);
        if (!f.hasTotal)
            return unplaced(f, UnplacedReason::NullTotal);
        if (t == 18 && !p.slot13)
            return unplaced(f, UnplacedReason::LengthWithoutSlot);
        if (steel == 3)
            r.Syu_KoukyoudoSu += f.rows;
        const int cut = cutIndex(f, d, w);
        if (t < 0) {
            warn(f);
            fitted[d][0] += f.lengthPieces;
            if (countsWithoutLength(p.noLength, steel)) {
                if (!excludedHoop && !weldless)
                    r.Syu_Assetu[w] += f.assetu;
                r.Syu_Nejisu[p.noLengthCouplersAtWeld ? w : d] += f.neji;
                r.Syu_Teityakuban[d] += f.teityaku;
                r.Syu_Setudan[cut] += f.setudan;
            }
            return;
        }
        if (!f.bars)
            return unplaced(f, UnplacedReason::NullBars);
        if (!excludedHoop) {
            r.Syu_TeiHonsu[d][t] += *f.bars;
            r.Syu_TeiJyuuryo[d][t] += Currency::fromLong(*f.bars) * standardBarWeight(d, t);
            fitted[d][t] += f.lengthPieces;
            if (!weldless)
                r.Syu_Assetu[w] += f.assetu;
        }
        if (!p.couplersThreadedOnly || steel == 4)
            r.Syu_Nejisu[p.fittingsAtOwnSize ? d : w] += f.neji;
        const int plate = form == Form::Whole || p.fittingsAtOwnSize ? d : w;
        r.Syu_Teityakuban[plate] += f.teityaku;
        r.Syu_Setudan[p.cuts == CutRule::ByForm ? plate : cut] += f.setudan;
    }

    void finish()
    {
        if (warnedAt)
            r.Syu_TeijyakuKeikoku = TallyResult::warningFor(warnedAt->first, warnedAt->second);
        for (int d = 0; d < kFutosaCount; ++d)
            for (int t = 0; t < kLen; ++t)
                if (fitted[d][t] != 0)
                    r.Syu_ToriJyuuryo[d][t] = fittedWeight(fitted[d][t], d);
        for (int u = 12; u <= 17; ++u)
            if (ufitted[u] != 0) {
                r.Syu_UToriJyuuryo[u] = fittedWeight(ufitted[u], u);
                if (req.policy.urubonLengths)
                    r.Syu_UTeiJyuuryo[u] = Currency::fromRaw(ufitted[u] * (Currency::Scale / 1000));
            }
        r.capInstalled = req.policy.capInstalled;
        r.computeTotals();
    }
};

// The presence probes of the hoop and anchor-plate shapes over the rows the
// statement holds so far, then the shape options as conditions.
void narrowByShapes(Database& db, QString& where, QVariantList& params, const TallyPolicy& p, TallyResult& r)
{
    const QString plates = plateShapeList();
    auto holds = [&](const QString& shape) {
        return db.scalar(QStringLiteral("SELECT EXISTS (SELECT 1") + where + QStringLiteral(" AND ") + shape + u')', params)
            .toBool();
    };
    if (p.probeAnchor)
        r.TeityakuUmu = holds(QStringLiteral("形状No IN ") + plates);
    if (p.probeHoop)
        r.HoopUmu = holds(QStringLiteral("形状No = 87"));
    if (p.hoop == ShapeRows::Only && (r.HoopUmu || !p.hoopNeedsPresence))
        where += QStringLiteral(" AND 形状No = 87");
    if (p.hoop == ShapeRows::Exclude && p.hoopExcludedInStatement && (r.HoopUmu || !p.hoopNeedsPresence))
        where += QStringLiteral(" AND 形状No <> 87");
    if (p.anchor != ShapeRows::Include && (r.TeityakuUmu || !p.anchorNeedsPresence))
        where += p.anchor == ShapeRows::Only ? QStringLiteral(" AND 形状No IN ") + plates
                                             : QStringLiteral(" AND (形状No IS NULL OR 形状No NOT IN %1)").arg(plates);
}

TallyResult run(Database& db, Form form, bool classified, std::optional<GyoRange> range, const TallyRequest& req)
{
    TallyResult r;
    r.provenance.kind = classified ? TallyKind::Classified : TallyKind::Plain;
    r.provenance.database = db.path();
    r.provenance.ranged = range.has_value();
    if (range) {
        r.provenance.firstGyoNo = range->first;
        r.provenance.lastGyoNo = range->last;
    }
    r.provenance.Zaisitu_Kubun = req.Zaisitu_Kubun;
    r.provenance.Zairyou_Kubun = classified ? req.Zairyou_Kubun : int16_t{0};

    // The probes, the scan and the held rows' lookups read one state of the list.
    const ReadSnapshot snapshot(db);
    QString where = QStringLiteral(" FROM 加工テーブル WHERE 太さ IS NOT NULL AND 伸定尺 IS NOT NULL AND 本数 IS NOT NULL");
    QVariantList params;
    if (classified && req.Zairyou_Kubun >= 1 && req.Zairyou_Kubun <= 4) {
        where += QStringLiteral(" AND 予備3 = ?");
        params << req.Zairyou_Kubun;
    }
    where += rangeCondition(range, req.policy.scope, params);
    where += materialCondition(req.policy.materialBits);
    if (req.policy.steelMeaning == SteelClassMeaning::ChoiceBits)
        where += steelCondition(req.policy.steelBits);
    narrowByShapes(db, where, params, req.policy, r);

    RowTally tally{form, classified, req, r, {}, {}, {}, {}};
    // One forward scan, unsorted. Rows alike in size, partner, length and
    // steel class are summed into their group as they are read; rows that
    // may be warned of or lack a figure are held and go one by one in list
    // order afterwards, so the listed rows and the warning come out in that
    // order. The scan reads only what the sums need, as plain numbers (a
    // list has tens of thousands of rows); the held rows' places in the list
    // are read by row id afterwards.
    struct Held {
        Figures f;
        bool gyoNull = true, tuikaNull = true;
        int64_t gyoNo = 0, tuikaNo = 0;
    };
    // The groups as they are met, found by their key; put in order once the
    // scan is done.
    std::unordered_map<GroupOrder, size_t, GroupHash> groupAt;
    std::vector<std::pair<GroupOrder, Figures>> groups;
    std::vector<Held> held;
    {
        RowScan q(db,
                  QStringLiteral("SELECT _rowid, 太さ, 圧接太さ, 伸定尺, 伸総計, 伸切寸 * 合計, 圧接, ネジ数, 定着板数, "
                                 "切断, 予備2, (形状No IS 87) + 2 * (部位 IS 2)")
                      + where,
                  params);
        while (q.next()) {
            const int64_t futosa = q.toInt64(1);
            const double m = q.toDouble(3);
            const int64_t shapeMember = q.toInt64(11);
            const bool hoop = (shapeMember & 1) != 0;
            const bool member2 = (shapeMember & 2) != 0;
            bool barsNull = false, piecesNull = false;
            const int64_t bars = q.toInt64(4, barsNull);
            const int64_t pieces = q.toInt64(5, piecesNull);
            // Null 伸切寸 or 合計 make the product Null.
            if (needsRowByRow(futosa, m, barsNull, piecesNull)) {
                // Its 伸切寸 and 合計 come with its place in the list.
                Held h;
                Figures& f = h.f;
                f.rowId = q.toInt64(0);
                f.futosa = futosa;
                f.partner = q.value(2);
                f.metres = m;
                if (!barsNull)
                    f.bars = bars;
                f.assetu = q.toInt64(6);
                f.neji = q.toInt64(7);
                f.teityaku = q.toInt64(8);
                f.setudan = q.toInt64(9);
                f.yobi2 = q.value(10);
                f.hoop = hoop;
                f.member2 = member2;
                held.push_back(std::move(h));
                continue;
            }
            bool partnerNull = false, yobi2Null = false;
            const int64_t partner = q.toInt64(2, partnerNull);
            const int64_t yobi2 = q.toInt64(10, yobi2Null);
            const int steel = yobi2Null ? 0 : steelClassOf(yobi2);
            const GroupOrder order{futosa, partnerNull, partner, m, steel, hoop, member2};
            const auto [at, isNew] = groupAt.try_emplace(order, groups.size());
            if (isNew)
                groups.emplace_back(order, Figures{});
            Figures& g = groups[at->second].second;
            if (!g.group) {
                g.group = true;
                g.rows = 0;
                g.hoop = hoop;
                g.member2 = member2;
                g.futosa = futosa;
                g.partner = q.value(2);
                g.metres = m;
                g.yobi2 = steel;
                g.bars = 0;
                g.key = {q.value(1), g.partner, q.value(3), steel, hoop, member2};
            }
            ++g.rows;
            *g.bars += bars;
            g.lengthPieces += pieces;
            g.assetu += q.toInt64(6);
            g.neji += q.toInt64(7);
            g.teityaku += q.toInt64(8);
            g.setudan += q.toInt64(9);
        }
    }
    if (!held.empty()) {
        // One lookup by row id, prepared once.
        RowScan q(db, QStringLiteral("SELECT 頁, 行, 行No, 追加No, 伸切寸, 合計 FROM 加工テーブル WHERE _rowid = ?"), {});
        for (Held& h : held) {
            q.restart({qlonglong(h.f.rowId)});
            if (!q.next())
                continue;
            h.f.page = static_cast<int32_t>(q.toInt64(0));
            h.f.row = static_cast<int32_t>(q.toInt64(1));
            h.gyoNo = q.toInt64(2, h.gyoNull);
            h.tuikaNo = q.toInt64(3, h.tuikaNull);
            bool cutNull = false, totalNull = false;
            const int64_t cut = q.toInt64(4, cutNull);
            const int64_t total = q.toInt64(5, totalNull);
            h.f.hasCut = !cutNull;
            h.f.hasTotal = !totalNull;
            h.f.lengthPieces = cut * total;
        }
    }
    // Both lists are put in order through pointers: their entries are large.
    std::vector<const std::pair<GroupOrder, Figures>*> groupOrder;
    groupOrder.reserve(groups.size());
    for (const auto& g : groups)
        groupOrder.push_back(&g);
    std::sort(groupOrder.begin(), groupOrder.end(), [](const auto* a, const auto* b) { return a->first < b->first; });
    for (const auto* g : groupOrder)
        tally.add(g->second);
    std::vector<const Held*> heldOrder;
    heldOrder.reserve(held.size());
    for (const Held& h : held)
        heldOrder.push_back(&h);
    std::sort(heldOrder.begin(), heldOrder.end(), [](const Held* a, const Held* b) {
        const bool aGyo = !a->gyoNull, bGyo = !b->gyoNull, aTuika = !a->tuikaNull, bTuika = !b->tuikaNull;
        return std::tie(aGyo, a->gyoNo, aTuika, a->tuikaNo, a->f.rowId)
            < std::tie(bGyo, b->gyoNo, bTuika, b->tuikaNo, b->f.rowId);
    });
    for (const Held* h : heldOrder)
        tally.add(h->f);
    if (!tally.unplacedGroups.empty()) {
        // The rows of the groups without a cell, in one scan.
        QVariantList p = params;
        QStringList keys;
        for (const auto& [key, why] : tally.unplacedGroups) {
            keys << QStringLiteral("(太さ = ? AND 圧接太さ IS ? AND 伸定尺 = ? AND %1 = ? AND (形状No IS 87) = ? "
                                   "AND (部位 IS 2) = ?)")
                        .arg(kSteelClass);
            p << key.futosa << key.partner << key.metres << key.steelClass << int(key.hoop) << int(key.member2);
        }
        QSqlQuery q = db.exec(QStringLiteral("SELECT 頁, 行, _rowid, 太さ, 圧接太さ, 伸定尺, %1, 形状No IS 87, 部位 IS 2")
                                      .arg(kSteelClass)
                                  + where
                                  + QStringLiteral(" AND NOT ") + needsRowByRow() + QStringLiteral(" AND (")
                                  + keys.join(QStringLiteral(" OR ")) + u')',
                              p);
        while (q.next()) {
            for (const auto& [key, why] : tally.unplacedGroups) {
                if (q.value(3) == key.futosa && q.value(4) == key.partner && q.value(5) == key.metres
                    && q.value(6) == key.steelClass && q.value(7).toBool() == key.hoop
                    && q.value(8).toBool() == key.member2) {
                    r.unplaced.push_back({static_cast<int32_t>(orZero(q.value(0))),
                                          static_cast<int32_t>(orZero(q.value(1))), q.value(2).toLongLong(), why});
                    break;
                }
            }
        }
    }
    // The listed rows in list order.
    std::stable_sort(r.unplaced.begin(), r.unplaced.end(), [](const UnplacedRow& a, const UnplacedRow& b) {
        return std::tie(a.page, a.row) < std::tie(b.page, b.row);
    });
    tally.finish();
    return r;
}

// 寸法1 to 寸法10, each followed by a comma, Null as nothing. One printf
// renders a value as the text a concatenation would (%s takes Null as
// nothing) and costs a third of ten concatenations: the rewrite compares
// the list of every row of the list each time.
QString dimensionListSql()
{
    QStringList parts;
    for (int i = 1; i <= 10; ++i)
        parts << QStringLiteral("寸法%1").arg(i);
    return QStringLiteral("printf('%s,%s,%s,%s,%s,%s,%s,%s,%s,%s,', ") + parts.join(QStringLiteral(", ")) + u')';
}

// With a standard cut length and more than one piece per bar only shape 1
// is straight; otherwise the caller's set of straight shapes decides.
QString classSql(const QList<int>& straightShapes)
{
    const QString std = QStringLiteral("伸切寸 IN ") + kStandardCuts;
    QStringList shapes;
    for (int shape : straightShapes)
        shapes << QString::number(shape);
    const QString straight = QStringLiteral("形状No IN (%1)").arg(shapes.isEmpty() ? QStringLiteral("1") : shapes.join(u','));
    return QStringLiteral("CASE WHEN 伸切寸 IS NULL OR 形状No IS NULL THEN 0 "
                          "WHEN %1 AND 伸本定 = 1 AND %2 THEN 1 "
                          "WHEN %1 AND 伸本定 = 1 THEN 2 "
                          "WHEN %1 AND 伸本定 IS NULL THEN 0 "
                          "WHEN %1 AND 形状No = 1 THEN 3 "
                          "WHEN %1 THEN 4 "
                          "WHEN %2 THEN 3 "
                          "ELSE 4 END")
        .arg(std, straight);
}

// The tag print form's older raw-bar classes: every row 4 to begin with,
// then by the standard cut lengths alone (any other cut length is 3). A
// condition a Null leaves undecided keeps the row at 4.
QString olderTagFormClassSql()
{
    const QString std = QStringLiteral("伸切寸 IN ") + kStandardCuts;
    return QStringLiteral("CASE WHEN %1 AND 伸本定 = 1 AND 形状No = 1 THEN 1 "
                          "WHEN %1 AND 伸本定 = 1 AND 形状No <> 1 THEN 2 "
                          "WHEN %1 AND 伸本定 <> 1 THEN 3 "
                          "WHEN 伸切寸 NOT IN %2 THEN 3 "
                          "ELSE 4 END")
        .arg(std, kStandardCuts);
}

void rewriteWithClasses(Database& db, const QString& cls)
{
    db.exec(QStringLiteral("UPDATE 加工テーブル SET 予備3 = %1 WHERE 予備3 IS NOT (%1)").arg(cls));
    rewriteDimensionListsIn(db);
}

} // namespace

int cutSizeIndex(CutRule rule, bool wholeList, bool member2, const QVariant& partner, int d, int w)
{
    const auto partnerSize = [&partner, d] {
        if (partner.isNull() || partner.toLongLong() == 0)
            return d;
        const int p = Get_FutosaIndex(static_cast<int16_t>(partner.toLongLong()));
        return p >= 0 ? p : d;
    };
    switch (rule) {
    case CutRule::ByForm: return wholeList ? d : w;
    case CutRule::AtWeld: return w;
    case CutRule::MemberTwoWeld: return member2 ? w : d;
    case CutRule::MembersFiveAndTwo:
        // The rows are not keyed by member 5 here; the shape-wise tallies,
        // which use this rule, read it per member.
        return d;
    case CutRule::MemberTwoPartner: return member2 ? partnerSize() : d;
    case CutRule::MemberTwoPartnerElseWeld: return member2 ? partnerSize() : w;
    }
    return d;
}

QString materialCondition(int16_t bits)
{
    if (bits < 1 || bits > 14)
        return {};
    QStringList classes;
    for (int i = 0; i < 4; ++i)
        if (bits & (1 << i))
            classes << QString::number(i + 1);
    return QStringLiteral(" AND 予備3 IN (%1)").arg(classes.join(u','));
}

QString steelCondition(int16_t bits)
{
    if (bits < 1 || bits > 14)
        return {};
    QStringList alt{QStringLiteral("予備2 = 2")};
    if (bits & 1)
        alt << QStringLiteral("予備2 IS NULL OR 予備2 <= 1");
    if (bits & 2)
        alt << QStringLiteral("予備2 = 4");
    if (bits & 4)
        alt << QStringLiteral("予備2 = 3");
    if (bits & 8)
        alt << QStringLiteral("予備2 = 5");
    return QStringLiteral(" AND (%1)").arg(alt.join(QStringLiteral(" OR ")));
}

bool isPlateShape(int64_t shape)
{
    return shape == 138 || shape == 140 || (shape >= 143 && shape <= 147) || shape == 161
        || (shape >= 164 && shape <= 169) || shape == 175 || shape == 176;
}

QString plateShapeList()
{
    QStringList shapes;
    for (int shape = 138; shape <= 176; ++shape)
        if (isPlateShape(shape))
            shapes << QString::number(shape);
    return u'(' + shapes.join(QStringLiteral(", ")) + u')';
}

std::optional<std::array<int32_t, 12>> projectGradeCodes(const Session& s)
{
    if (!s.dbTorvel)
        return std::nullopt;
    static const char* const columns[12] = {"SD10", "SD13", "SD16", "SD19", "SD22", "SD25",
                                            "SD29", "SD32", "SD35", "SD38", "SD41", "SD51"};
    QStringList cols;
    for (const char* c : columns)
        cols << QString::fromLatin1(c);
    QSqlQuery q = s.dbTorvel->exec(
        QStringLiteral("SELECT %1 FROM 工事テーブル WHERE 番号 = ?").arg(cols.join(QStringLiteral(", "))), {s.CurKojNo});
    if (!q.next())
        return std::nullopt;
    std::array<int32_t, 12> codes{};
    for (int d = 0; d < 12; ++d)
        codes[size_t(d)] = q.value(d).isNull() ? 0 : q.value(d).toInt();
    return codes;
}

bool setGradeNames(const Session& s, TallyResult& result)
{
    result.Syu_SDMei = {};
    const auto codes = projectGradeCodes(s);
    if (!codes)
        return false;
    for (int d = 0; d < 12; ++d)
        result.Syu_SDMei[d] = Get_SDMei(s, static_cast<int16_t>((*codes)[size_t(d)]));
    return true;
}

int standardLengthIndex(double metres, bool slot13)
{
    const int t = Get_TeijyakuIndex(metres);
    if (t < 0 && slot13 && metres == 13.0)
        return 18;
    return t;
}

vb::Currency standardBarWeight(int d, int t)
{
    return Get_TeijyakuZoriri(static_cast<int16_t>(d), static_cast<int16_t>(t));
}

TallyResult Jyuuryo_Syukei(Database& db, const TallyRequest& request)
{
    return run(db, Form::Whole, false, std::nullopt, request);
}

Outcome<TallyResult> Page_Jyuuryo_Syukei(Database& db, PagePosition start, PagePosition end,
                                         const TallyRequest& request)
{
    const auto range = resolveRowRange(db, start, end, request.policy.scope);
    if (!range.ok())
        return Outcome<TallyResult>::fail(range.message);
    return {run(db, Form::Page, false, range.value, request), {}};
}

TallyResult Jyuuryo_Syukei_Bunrui(Database& db, const TallyRequest& request)
{
    rewriteClassesAndDimensions(db);
    return run(db, Form::Whole, true, std::nullopt, request);
}

Outcome<TallyResult> Page_Jyuuryo_Syukei_Bunrui(Database& db, PagePosition start, PagePosition end,
                                                const TallyRequest& request)
{
    const auto range = resolveRowRange(db, start, end, request.policy.scope);
    if (!range.ok())
        return Outcome<TallyResult>::fail(range.message);
    rewriteClassesAndDimensions(db);
    return {run(db, Form::Page, true, range.value, request), {}};
}

void rewriteClassesAndDimensions(Database& db, const QList<int>& straightShapes)
{
    auto tx = db.transaction();
    rewriteClassesAndDimensionsIn(db, straightShapes);
    tx.commit();
}

void rewriteClassesAndDimensionsIn(Database& db, const QList<int>& straightShapes)
{
    rewriteWithClasses(db, classSql(straightShapes));
}

void Find_NamazaiYuusenOld(Database& db)
{
    auto tx = db.transaction();
    rewriteWithClasses(db, olderTagFormClassSql());
    tx.commit();
}

void rewriteDimensionListsIn(Database& db)
{
    const QString dims = dimensionListSql();
    db.exec(QStringLiteral("UPDATE 加工テーブル SET 予備5 = %1 WHERE 予備5 IS NOT (%1)").arg(dims));
}

void rewriteDimensionLists(Database& db)
{
    // The lists are compared here, where whole numbers are cheap to write
    // out; the statement writes the rows whose list differs or holds a
    // value of another kind. A list that is up to date writes nothing.
    QVariantList rows;
    {
        RowScan q(db, QStringLiteral("SELECT _rowid, 予備5, 寸法1, 寸法2, 寸法3, 寸法4, 寸法5, 寸法6, 寸法7, 寸法8, "
                                     "寸法9, 寸法10 FROM 加工テーブル"));
        std::array<char, 10 * 22> list{};
        while (q.next()) {
            char* end = list.data();
            bool plain = true;
            for (int i = 0; i < 10 && plain; ++i) {
                int64_t v = 0;
                const RowScan::Kind k = q.integer(2 + i, v);
                if (k == RowScan::Kind::Integer)
                    end = std::to_chars(end, list.data() + list.size(), v).ptr;
                else if (k != RowScan::Kind::Null)
                    plain = false;
                *end++ = ',';
            }
            if (!plain || q.kind(1) != RowScan::Kind::Text
                || q.text(1) != QByteArrayView(list.data(), end - list.data()))
                rows << QVariant(qlonglong(q.toInt64(0)));
        }
    }
    if (rows.isEmpty())
        return;
    const QString dims = dimensionListSql();
    auto tx = db.transaction();
    // In steps, to keep the number of bound values small.
    constexpr qsizetype kStep = 500;
    for (qsizetype from = 0; from < rows.size(); from += kStep) {
        const QVariantList ids = rows.mid(from, kStep);
        QStringList marks(ids.size(), QStringLiteral("?"));
        db.exec(QStringLiteral("UPDATE 加工テーブル SET 予備5 = %1 WHERE 予備5 IS NOT (%1) AND _rowid IN (%2)")
                    .arg(dims, marks.join(u',')),
                ids);
    }
    tx.commit();
}

} // namespace qmv::shared::tally
