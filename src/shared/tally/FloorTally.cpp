/*
 * Adds up the bars of 加工テーブル by size, standard length, member and floor. The page and
 * untransferred tallies send their rows through run into a FloorAccumulator, which rounds once at
 * the end. The screen's tally, Kai_Jyuuryo_Syukei, has addRow collect counts in a FloorTally and
 * unrounded weights in a Work, then either raises and rounds them with addOn and reduce, or does
 * both cell by cell in reduceByCells. The row pass has to be complete before any raising or
 * rounding, since those steps change the counts in place. Kai_Jyuuryo_Syukei_Load rebuilds a saved
 * tally through the same reduceByCells.
 */
#include "shared/tally/FloorTally.h"

#include "platform/db/Database.h"
#include "shared/CodeTables.h"

#include <QSqlQuery>

#include <cmath>

namespace qmv::shared::tally {

namespace {

// The placeholders are positional, so each condition added to the text must add its parameters in
// the same order. Without a range the whole table is read.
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
        // A size or length outside the code tables has no slot, and FloorAccumulator::add uses
        // both indexes as given, so such rows have to stop here.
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

// The answer is a slot counted from 1, with 0 for a row that is not tallied. Halves round to even:
// 1.5 and 2.5 both give 2, and 0.5 passes the first test but rounds to 0 and is left out as well.
// Values from 10 up share the last slot.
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

// Adds the weight of `bars` standard bars to one unrounded cell. False tells the caller that the
// row has no member slot or no tallied floor and left the sums unchanged; `d` and `t` must already
// be valid indexes.
bool FloorAccumulator::add(int d, int t, const QVariant& bui, const QVariant& kai, int64_t bars)
{
    const int member = memberSlot(bui);
    if (member == 0 || !floorTallied(kai))
        return false;
    // The index counts from kLowestFloor, while the check above starts at kFirstTalliedFloor; the
    // two limits must not be exchanged here, or weights land on the wrong floor of the block.
    const auto floor = static_cast<size_t>(kai.toLongLong() - FloorBlock::kLowestFloor);
    m_sum[static_cast<size_t>(d)][static_cast<size_t>(member - 1)][floor] +=
        Currency::fromLong(bars) * Get_TeijyakuZoriri(static_cast<int16_t>(d), static_cast<int16_t>(t));
    return true;
}

// Rounding waits until a cell is complete: three rows of 0.4 kg make 1.2 and give 1 kg, where
// rounding each row would give 0. wholeKg leaves no fraction, so the integer division by the scale
// drops nothing.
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
    // The page positions are first turned into a range of 行No. When that fails its message is
    // passed on and no tally query is run.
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
    // The false flag takes rows that already have a 転日付 too, the one difference from
    // Tenso_Page_Kai_Syukei.
    return {run(db, range.value, false), {}};
}

} // namespace qmv::shared::tally

// ---------------------------------------------------------------------------
// The floor tally of the floor tally screen.
// ---------------------------------------------------------------------------

namespace qmv::shared::tally {

namespace {

constexpr int kDeformedSizes = 12;       // 0..11
// Size slots 0 to 11 hold deformed bars and 12 to 17 ウルボン. Loops up to kLastUrubon cover both and
// choose the weighing rule by comparing the slot with kDeformedSizes.
constexpr int kFirstUrubon = 12;
constexpr int kLastUrubon = 17;

int16_t asInt16(const QVariant& v)
{
    if (v.isNull())
        return -1;
    const double d = vb::Val(v.toString());
    // The range is tested before the rounding, so what is cast always fits 16 bits. Null and
    // values out of range share the answer -1.
    if (!std::isfinite(d) || d < -32768 || d > 32767)
        return -1;
    return static_cast<int16_t>(vb::RoundHalfEven(d));
}

int64_t countOf(const QVariant& v)
{
    if (v.isNull())
        return 0;
    return v.toLongLong();
}

// The member slot of the floor tally: 1..10 as numbered, anything else
// (Null, 0, negative, above 10) その他.
int kaiMemberOf(const QVariant& bui)
{
    if (bui.isNull())
        return kKaiOther;
    // Rounding comes before the range test: 10.4 becomes 10 and keeps its slot, 10.6 becomes 11
    // and goes to その他. memberSlot differs, putting everything from 10 up in its last slot and
    // leaving out what this function counts as その他 below 1.
    const double v = vb::RoundHalfEven(vb::Val(bui.toString()));
    if (!std::isfinite(v) || v < 1 || v > 10)
        return kKaiOther;
    return static_cast<int>(v);
}

// Raises one count by a fraction, so 0.25 means 25 percent. The rounding matters at halves: 10
// bars at 0.25 make 12.5, which HalfEven turns into 12 and the other rule into 13.
int64_t raise(int64_t count, double rate, AddOnRounding rounding)
{
    const double x = static_cast<double>(count) * (1 + rate);
    const double r = rounding == AddOnRounding::HalfEven ? vb::RoundHalfEven(x) : vb::Fix(x + 0.5);
    return static_cast<int64_t>(r);
}

// The row query from fixed fragments, every number bound.
QString rowQuery(const FloorTallyRequest& rq, QVariantList& params)
{
    // addRow reads these columns by position, 予備2 as 0 up to 切断 as 13, so a column added or moved
    // here has to be followed there. The bracket opened at the end holds the floor conditions
    // joined by OR; without it those alternatives would escape the tests in front of them.
    QString sql = QStringLiteral(
        "SELECT 予備2, 太さ, 伸定尺, 部位, 階, 伸総計, 合計, 伸切寸, 圧接, 圧接太さ, ネジ数, 定着板数, 形状No, 切断 "
        "FROM 加工テーブル WHERE 太さ IS NOT NULL AND 伸定尺 IS NOT NULL AND 本数 IS NOT NULL "
        "AND 階 >= ? AND 階 <= ? AND (");
    params << kKaiLowest << kKaiHighest;
    const FloorRange& r = rq.range;
    if (r.specialAlone()) {
        sql += QStringLiteral("階 >= ? AND 階 <= ?");
        params << r.start << r.lastSpecial();
    } else {
        sql += QStringLiteral("(階 >= ? AND 階 <= ?");
        // A range from below ground to the foundation itself takes the
        // foundation too (every floor from the lowest to 0).
        if (rq.policy.foundationRule && r.start < 0 && r.end != 0) {
            // A range from a basement to a floor other than 0 skips the foundation under this
            // rule: -2 to 3 takes -2, -1, 1, 2 and 3. talliedFloors makes the same choice for the
            // grid lines, and the two must stay in step.
            sql += QStringLiteral(" AND 階 <> 0)");
            params << r.start << r.end;
        } else if (rq.policy.foundationRule && r.start == 0 && r.end != 0) {
            // Starting at 0 means the foundation and every floor from lowestFloor up to the end.
            // Floor 0 is asked for separately because lowestFloor may lie above it: with 1 as the
            // lowest, 0 to 3 takes 0, 1, 2 and 3.
            sql += QStringLiteral(") OR 階 = 0");
            params << rq.lowestFloor << r.end;
        } else {
            sql += QStringLiteral(")");
            params << r.start << r.end;
        }
        // These are alternatives on the same row, so a special floor that the range already covers
        // does not bring its rows in twice.
        const std::pair<bool, int> specials[] = {
            {r.roof, kKaiRoof}, {r.penthouse, kKaiPenthouse}, {r.noFloor, kKaiNoFloor}};
        for (const auto& [on, floor] : specials)
            if (on) {
                sql += QStringLiteral(" OR 階 = ?");
                params << floor;
            }
    }
    sql += QStringLiteral(")");
    // An empty list adds no condition and so means every class, not none.
    auto inList = [&sql, &params](const QString& column, const std::vector<int>& values) {
        if (values.empty())
            return;
        sql += QStringLiteral(" AND ") + column + QStringLiteral(" IN (");
        for (size_t i = 0; i < values.size(); ++i) {
            sql += i ? QStringLiteral(", ?") : QStringLiteral("?");
            params << values[i];
        }
        sql += QStringLiteral(")");
    };
    // A Null steel class counts as 0, as addRow also reads it, so a filter on 0 keeps those rows.
    // 予備3 is compared as it is: Null matches no list and such rows drop out once a processing
    // class is chosen.
    inList(QStringLiteral("IFNULL(予備2, 0)"), rq.filter.steelClasses);
    inList(QStringLiteral("予備3"), rq.filter.processingClasses);
    // A fixed order makes the fixed-point sums reproducible.
    sql += QStringLiteral(" ORDER BY 行No, rowid");
    return sql;
}

// The working cells of one run, kept apart from the value.
struct Work {
    // Unrounded weights: (size, length, floor) and (size, member, floor).
    std::vector<Currency> cell = std::vector<Currency>(size_t(kSize) * kLen * kKaiFloors);
    std::vector<Currency> member = std::vector<Currency>(size_t(kSize) * kKaiMembers * kKaiFloors);
    // ウルボン member weights rounded after every row, and the bars per
    // member (the add-on raises both).
    std::vector<int64_t> urubonRounded = std::vector<int64_t>(size_t(kSize) * kKaiMembers * kKaiFloors);
    std::vector<int64_t> barsByMember = std::vector<int64_t>(size_t(kSize) * kLen * kKaiFloors * kKaiMembers);
    // The ウルボン cells' weights by member, for a save (sizes from 12).
    std::vector<Currency> urubonCell =
        std::vector<Currency>(size_t(kLastUrubon - kFirstUrubon + 1) * kLen * kKaiFloors * kKaiMembers);
    // Unrounded weights by member, size and length over the floors (the
    // member view only).
    std::vector<Currency> memberCell;
    // The size × length × floor cells a row (or a saved line) reached: the
    // others hold nothing in any member.
    std::vector<uint8_t> reached = std::vector<uint8_t>(size_t(kSize) * kLen * kKaiFloors);
    // The fitted weights of each deformed size × length × floor × member
    // cell, for a policy that weighs each cell under the fitted weight kind
    // (the ウルボン cells' are urubonCell).
    std::vector<Currency> fitted;

    // These turn slot numbers into offsets in the flat vectors, with the last factor varying
    // fastest. The factors must agree with the sizes the vectors are created with, and nothing
    // checks the range, so callers pass valid slots only.
    static size_t c(int s, int t, size_t f) { return (size_t(s) * kLen + size_t(t)) * kKaiFloors + f; }
    static size_t m(int s, int mem, size_t f) { return (size_t(s) * kKaiMembers + size_t(mem)) * kKaiFloors + f; }
    // Uses FloorTally's own index because this vector is moved into the FloorTally at the end of a
    // run and read there by barsByMember with the same layout.
    static size_t b(int s, int t, size_t f, int mem) { return FloorTally::barIndex(s, t, f, mem); }
    // The ウルボン vector has no room for deformed sizes, so slot 12 is stored as 0 and slot 17 as 5.
    // Callers must have checked that the size is ウルボン.
    static size_t u(int s, int t, size_t f, int mem) { return FloorTally::barIndex(s - kFirstUrubon, t, f, mem); }
    static size_t mc(int mem, int s, int t) { return (size_t(mem) * kSize + size_t(s)) * kLen + size_t(t); }
};

// Which shape rows one run keeps: "only" holds when the selection has such
// rows at all (a selection without them is taken whole).
struct RunShapes {
    bool hoopsOnly = false;
    bool platesOnly = false;
};

// Adds one row to the counts in `k` and the weights in `w`. The tests that can turn a row away
// stand before the first addition, so a rejected row leaves nothing half counted. `q` must be
// positioned on a row of rowQuery's columns.
void addRow(FloorTally& k, Work& w, const FloorTallyRequest& rq, const RunShapes& shapes, const QSqlQuery& q)
{
    const FloorTallyPolicy& policy = rq.policy;
    const QVariant steel = q.value(0);
    const int64_t steelClass = steel.isNull() ? 0 : steel.toLongLong();
    const bool urubon = steelClass == 2;
    const QVariant shapeNo = q.value(12);
    const int64_t shape = shapeNo.isNull() ? -1 : shapeNo.toLongLong();
    const bool hoop = shape == kHoopShape;
    const bool plate = isPlateShape(shape);
    // A plate row left out by policy is dropped whole, while a hoop row left out goes on with
    // `counted` false. The "only" flags come from the selection, so they are off when it holds no
    // such shape.
    if ((shapes.hoopsOnly && !hoop) || (shapes.platesOnly && !plate)
        || (plate && policy.plateShapes == ShapeRows::Exclude))
        return;
    // Hoops left out keep their couplers and plates only.
    const bool counted = !(hoop && policy.hoops == ShapeRows::Exclude);
    const int16_t futosa = asInt16(q.value(1));
    // The size number is looked up in a table chosen by the steel class, so the same 太さ gives
    // different slots for a ウルボン and a deformed bar.
    const int s = urubon ? Get_UrubonIndex(futosa) : Get_FutosaIndex(futosa);
    const double metres = q.value(2).toDouble();
    const int t = urubon && metres == 0 && policy.urubonZeroLengthFirstSlot
        ? 0
        : standardLengthIndex(metres, policy.slot13);
    if (s < 0 || t < 0)
        return;
    const int64_t floor = q.value(4).toLongLong();
    if (!FloorTally::floorIndexed(floor))
        return;
    const size_t f = FloorTally::fi(static_cast<int>(floor));
    const int mem = kaiMemberOf(q.value(3));
    // The mark is set even when the row adds no bars. reduceByCells skips unmarked cells, so bars
    // or weights added to a cell without this mark would be missing from its sums.
    w.reached[Work::c(s, t, f)] = 1;

    const int64_t bars = counted ? countOf(q.value(5)) : 0;
    k.Honsu_DiaTeiKai[size_t(s)][size_t(t)][f] += bars;
    k.Honsu_DiaTei[size_t(s)][size_t(t)] += bars;
    w.barsByMember[Work::b(s, t, f, mem)] += bars;

    // Three ways to weigh a row: nothing for a hoop left out, the fitted weight from 合計 × 伸切寸 for
    // ウルボン or where the policy asks for it, otherwise the standard bars times the weight of one.
    Currency weight;
    if (!counted)
        weight = Currency();
    else if (urubon || rq.policy.fittedDeformed)
        weight = fittedWeight(countOf(q.value(6)) * countOf(q.value(7)), s);
    else
        weight = Currency::fromLong(bars) * standardBarWeight(s, t);
    w.cell[Work::c(s, t, f)] += weight;
    w.member[Work::m(s, mem, f)] += weight;
    // The vector is empty unless the policy both weighs each cell and uses fitted deformed
    // weights, so the size test is what keeps this index valid.
    if (!w.fitted.empty() && !urubon)
        w.fitted[Work::b(s, t, f, mem)] += weight;
    if (urubon) {
        int64_t& rounded = w.urubonRounded[Work::m(s, mem, f)];
        // The running sum is rounded again with every row, so it depends on the row order: two
        // rows of 0.4 kg leave 0 here, while urubonCell below holds 0.8.
        rounded = (Currency::fromLong(rounded) + weight).toLongHalfEven();
        w.urubonCell[Work::u(s, t, f, mem)] += weight;
    }

    // Welds, couplers and plates count under the partner bar's size where
    // it has one; a partner without a deformed size leaves them here.
    int ws = s;
    const QVariant partner = q.value(9);
    if (!urubon && !partner.isNull()) {
        const int16_t p = asInt16(partner);
        // Under Thicker a 16 bar joined to a 19 is counted under 19; under the other rule a 16
        // joined to a 13 is counted under 13. The p >= 0 test keeps the -1 of an unreadable
        // partner from passing as the thinner bar.
        const bool takesPartner = rq.policy.weld == WeldPartner::Thicker ? futosa < p : (p >= 0 && p < futosa);
        const int pi = takesPartner ? Get_FutosaIndex(p) : -1;
        if (pi >= 0)
            ws = pi;
    }
    const int64_t welds = !counted || (hoop && !policy.hoopWelds) ? 0 : countOf(q.value(8));
    k.Assetu_DiaKai[size_t(ws)][f] += welds;
    k.Assetu_Dia[size_t(ws)] += welds;
    // ウルボン couplers and plates are still counted by size and floor. When the policy keeps them
    // out, only the grand totals lack them, so the size figures can add up to more than NejisuSou
    // and TeityakubanSou.
    const bool inTotals = !urubon || policy.urubonCouplersInTotals;
    MemberTally& mv = k.bui;
    if (policy.memberView) {
        mv.TeiHonsu[size_t(mem)][size_t(s)][size_t(t)] += bars;
        w.memberCell[Work::mc(mem, s, t)] += weight;
        mv.Assetu[size_t(mem)][size_t(ws)] += welds;
        mv.SizeAssetu[size_t(ws)] += welds;
    }
    if (!q.value(10).isNull() && (!policy.couplersThreadedOnly || steelClass == 4)) {
        const int64_t n = q.value(10).toLongLong();
        k.Nejisu_DiaKai[size_t(ws)][f] += n;
        k.Nejisu_Dia[size_t(ws)] += n;
        if (inTotals)
            k.NejisuSou += n;
        if (policy.memberView)
            mv.Nejisu[size_t(mem)][size_t(ws)] += n;
    }
    if (!q.value(11).isNull()) {
        const int64_t n = q.value(11).toLongLong();
        k.Teityakuban_DiaKai[size_t(ws)][f] += n;
        k.Teityakuban_Dia[size_t(ws)] += n;
        if (inTotals)
            k.TeityakubanSou += n;
        if (policy.memberView)
            mv.Teityakuban[size_t(mem)][size_t(ws)] += n;
    }
    if (!q.value(13).isNull()) {
        const int64_t n = q.value(13).toLongLong();
        const bool member2 = mem == 2 && !urubon;
        // The size a cut is counted under comes from a rule of its own, which sees the partner,
        // the bar's size and the size the welds went to. The member view applies memberCuts
        // instead of cuts, so the same cut may stand under another size there.
        const int cs = cutSizeIndex(policy.cuts, true, member2, partner, s, ws);
        k.Setudan_DiaKai[size_t(cs)][f] += n;
        k.Setudan_Dia[size_t(cs)] += n;
        k.SetudanSou += n;
        if (policy.memberView) {
            mv.Setudan[size_t(mem)][size_t(cutSizeIndex(policy.memberCuts, true, member2, partner, s, ws))] += n;
            // The member view's cut total leaves ウルボン out, while SetudanSou above includes it.
            if (!urubon)
                mv.SetudanSou += n;
        }
    }
}

// The member view: the add-on raises each member × size × length cell's
// bars (deformed weights follow the raised count, ウルボン weights are
// scaled), every cell is rounded to whole kilograms before it is summed,
// and the welds are raised per member and per size when the policy says so.
void reduceMembers(FloorTally& k, const Work& w, const FloorTallyRequest& rq)
{
    MemberTally& mv = k.bui;
    const double r = rq.addOnRate;
    const AddOnRounding rounding = rq.policy.addOnRounding;
    // Without slot13 the last length slot is not visited here. The other reductions limit their
    // loops in the same way.
    const int lengths = rq.policy.slot13 ? kLen : kLen - 1;
    for (int mem = 1; mem < MemberTally::kMembers; ++mem) {
        for (int s = 0; s <= kLastUrubon; ++s) {
            for (int t = 0; t < lengths; ++t) {
                int64_t& bars = mv.TeiHonsu[size_t(mem)][size_t(s)][size_t(t)];
                Currency raw = w.memberCell[Work::mc(mem, s, t)];
                if (r != 0) {
                    bars = raise(bars, r, rounding);
                    // A deformed weight is made again from the raised count, so count and weight
                    // of the cell agree. A ウルボン weight cannot be derived from its bars and is
                    // scaled instead.
                    raw = s < kDeformedSizes ? Currency::fromLong(bars) * standardBarWeight(s, t) : raw * (1 + r);
                }
                const int64_t kg = wholeKg(raw).toLongHalfEven();
                mv.TeiJyuuryo[size_t(mem)][size_t(s)][size_t(t)] = kg;
                mv.Jyuuryo[size_t(mem)][size_t(s)] += kg;
            }
            if (r != 0 && rq.policy.addOnRaisesWelds)
                mv.Assetu[size_t(mem)][size_t(s)] = raise(mv.Assetu[size_t(mem)][size_t(s)], r, rounding);
        }
    }
    // Each size's welds are raised on their own, not summed from the raised members. Three members
    // with one weld each at 0.25 stay at 1 each, while the size's 3 becomes 3.75 and so 4.
    if (r != 0 && rq.policy.addOnRaisesWelds)
        for (int s = 0; s <= kLastUrubon; ++s)
            mv.SizeAssetu[size_t(s)] = raise(mv.SizeAssetu[size_t(s)], r, rounding);
    // The totals are sums of the rounded cells, so this has to follow the loop that fills them.
    mv.sumUp();
}

// The percentage add-on: every standard-bar count raised; the weights by
// member follow the raised counts (deformed: one standard bar's weight ×
// count, whole kg per length; ウルボン: the fitted weight raised); the
// weights by length follow for the deformed sizes only.
void addOn(FloorTally& k, Work& w, const FloorTallyRequest& rq)
{
    const double r = rq.addOnRate;
    const AddOnRounding rounding = rq.policy.addOnRounding;
    const int lengths = rq.policy.slot13 ? kLen : kLen - 1;
    // The member weights of the row pass are dropped and built again in `buffer`: deformed ones
    // from raised member counts, ウルボン ones from the sums rounded row by row.
    std::fill(w.member.begin(), w.member.end(), Currency());
    std::vector<Currency> buffer(w.member.size());
    for (int s = 0; s <= kLastUrubon; ++s) {
        const bool deformed = s < kDeformedSizes;
        for (int t = 0; t < lengths; ++t) {
            // The length's count becomes the sum of its raised floors and is not raised itself.
            // Two floors of 2 bars at 0.25 under HalfEven make 2.5 and stay at 2 each, so the
            // length shows 4, where raising 4 directly would give 5.
            k.Honsu_DiaTei[size_t(s)][size_t(t)] = 0;
            const Currency one = deformed ? standardBarWeight(s, t) : Currency();
            for (size_t f = 0; f < size_t(kKaiFloors); ++f) {
                int64_t& bars = k.Honsu_DiaTeiKai[size_t(s)][size_t(t)][f];
                // Read before the raise: the test below asks whether the floor held bars at the
                // start and skips the members when it did not.
                const bool had = bars != 0;
                bars = raise(bars, r, rounding);
                k.Honsu_DiaTei[size_t(s)][size_t(t)] += bars;
                // reduce reads these cells afterwards. Deformed cells are weighed again from the
                // raised count, or scaled when they carry fitted weights; ウルボン cells match neither
                // branch and keep the weight of the row pass.
                if (deformed && !rq.policy.fittedDeformed)
                    w.cell[Work::c(s, t, f)] = Currency::fromLong(bars) * one;
                else if (deformed)
                    w.cell[Work::c(s, t, f)] = w.cell[Work::c(s, t, f)] * (1 + r);
                if (!had)
                    continue;
                for (int mem = 1; mem < kKaiMembers; ++mem) {
                    int64_t& mb = w.barsByMember[Work::b(s, t, f, mem)];
                    mb = raise(mb, r, rounding);
                    if (deformed && mb > 0)
                        buffer[Work::m(s, mem, f)] += wholeKg(Currency::fromLong(mb) * one);
                }
            }
        }
    }
    for (int s = kFirstUrubon; s <= kLastUrubon; ++s)
        for (int mem = 1; mem < kKaiMembers; ++mem)
            for (size_t f = 0; f < size_t(kKaiFloors); ++f)
                buffer[Work::m(s, mem, f)] += Currency::fromLong(w.urubonRounded[Work::m(s, mem, f)]) * (1 + r);
    // Only positive sums are carried over; a slot without one stays at the zero set at the start.
    for (size_t i = 0; i < buffer.size(); ++i)
        if (buffer[i] > Currency())
            w.member[i] += buffer[i];
    for (Currency& weight : w.urubonCell)
        if (!weight.isZero())
            weight = weight * (1 + r);
    if (rq.policy.addOnRaisesWelds)
        for (int s = 0; s <= kLastUrubon; ++s) {
            // The floor figures and the size's own figure are raised separately, so after rounding
            // the floors need not add up to the size.
            for (auto& welds : k.Assetu_DiaKai[size_t(s)])
                welds = raise(welds, r, rounding);
            k.Assetu_Dia[size_t(s)] = raise(k.Assetu_Dia[size_t(s)], r, rounding);
        }
}

// The weights of a policy that weighs each cell: every size × length ×
// floor × member cell rounded to whole kilograms (half up) and every sum
// made of those cells. The add-on raises each member cell's bars (the
// floor's bars of a deformed size are the raised cells' sum, a ウルボン
// floor's count is raised on its own) and the ウルボン weights; the
// deformed cells weigh their standard bars, or keep their fitted weights
// under the fitted weight kind, where the length rows weigh the standard
// bars beside them.
void reduceByCells(FloorTally& k, Work& w, const FloorTallyRequest& rq)
{
    const FloorTallyPolicy& policy = rq.policy;
    const double r = rq.addOnRate;
    const AddOnRounding rounding = policy.addOnRounding;
    const int lengths = policy.slot13 ? kLen : kLen - 1;
    // wholeKg already gives whole kilograms, so dividing the raw value by the scale is exact and
    // gives a plain integer to sum.
    const auto halfUp = [](Currency v) { return wholeKg(v).raw() / Currency::Scale; };
    for (int s = 0; s <= kLastUrubon; ++s) {
        const bool deformed = s < kDeformedSizes;
        for (int t = 0; t < lengths; ++t) {
            const Currency one = deformed ? standardBarWeight(s, t) : Currency();
            // Cleared only with an add-on, because the raised floors are then added up again
            // below. Without one the count from the row pass must stay.
            if (r != 0)
                k.Honsu_DiaTei[size_t(s)][size_t(t)] = 0;
            for (size_t f = 0; f < size_t(kKaiFloors); ++f) {
                // No row reached the cell: nothing to raise or weigh.
                if (!w.reached[Work::c(s, t, f)])
                    continue;
                int64_t& floorBars = k.Honsu_DiaTeiKai[size_t(s)][size_t(t)][f];
                if (r != 0) {
                    int64_t raised = 0;
                    for (int mem = 1; mem < kKaiMembers; ++mem) {
                        int64_t& mb = w.barsByMember[Work::b(s, t, f, mem)];
                        if (mb != 0)
                            mb = raise(mb, r, rounding);
                        raised += mb;
                    }
                    // For a deformed size the floor is the sum of its raised members: two members
                    // of 2 bars at 0.25 under HalfEven stay at 2 each and make 4. A ウルボン floor
                    // with the same 4 bars is raised as a whole to 5, so its members need not add
                    // up to it.
                    floorBars = deformed ? raised : raise(floorBars, r, rounding);
                    k.Honsu_DiaTei[size_t(s)][size_t(t)] += floorBars;
                }
                for (int mem = 1; mem < kKaiMembers; ++mem) {
                    // Read after the raise above, so the standard bar weights below already
                    // include the add-on.
                    const int64_t bars = w.barsByMember[Work::b(s, t, f, mem)];
                    const Currency fitted = !deformed         ? w.urubonCell[Work::u(s, t, f, mem)]
                                            : w.fitted.empty() ? Currency()
                                                               : w.fitted[Work::b(s, t, f, mem)];
                    // A cell without bars or weight weighs nothing, however
                    // it is rounded: most of the cells of a list are such.
                    if (bars == 0 && fitted.isZero())
                        continue;
                    int64_t cell = 0;
                    int64_t lengthRow = 0;
                    // `cell` goes to the member figures and `lengthRow` to the length figures.
                    // They differ only in the second branch: fitted weights of 12.4 kg beside
                    // standard bars of 15.6 kg give 12 to the member and 16 to the length. ウルボン
                    // and fittedCellsOnly use the raised fitted weight for both; the last branch
                    // uses the standard bars for both.
                    if (!deformed || policy.fittedCellsOnly) {
                        cell = halfUp(r != 0 ? fitted * (1 + r) : fitted);
                        lengthRow = cell;
                    } else if (policy.fittedDeformed) {
                        cell = halfUp(fitted);
                        lengthRow = halfUp(Currency::fromLong(bars) * one);
                    } else {
                        cell = halfUp(Currency::fromLong(bars) * one);
                        lengthRow = cell;
                    }
                    if (cell == 0 && lengthRow == 0)
                        continue;
                    // From here on only whole kilograms are added, so each total equals the sum of
                    // its cells. JyuuryoSou follows the length rows and BuiJyuuryoSou the member
                    // cells, so the two can differ where fitted and standard weights stand side by
                    // side.
                    k.Jyuuryo_DiaTeiKai[size_t(s)][size_t(t)][f] += lengthRow;
                    k.Jyuuryo_DiaKai[size_t(s)][f] += Currency::fromLong(lengthRow);
                    k.Jyuuryo_DiaTei[size_t(s)][size_t(t)] += Currency::fromLong(lengthRow);
                    k.Jyuuryo_Dia[size_t(s)] += lengthRow;
                    k.JyuuryoSou += lengthRow;
                    k.Jyuuryo_DiaBuiKai[size_t(s)][size_t(mem)][f] += cell;
                    k.Jyuuryo_DiaBui[size_t(s)][size_t(mem)] += cell;
                    k.Jyuuryo_BuiKai[size_t(mem)][f] += cell;
                    k.Jyuuryo_Bui[size_t(mem)] += cell;
                    k.BuiJyuuryo_DiaKai[size_t(s)][f] += cell;
                }
            }
        }
    }
    // The loop above applied the add-on to each ウルボン weight as it read it. The stored cells are
    // raised only now, for the caller who keeps them; raised earlier, they would count the add-on
    // twice.
    if (r != 0)
        for (Currency& weight : w.urubonCell)
            if (!weight.isZero())
                weight = weight * (1 + r);
    for (size_t f = 0; f < size_t(kKaiFloors); ++f) {
        int64_t floorTotal = 0;
        for (int mem = 1; mem < kKaiMembers; ++mem)
            floorTotal += k.Jyuuryo_BuiKai[size_t(mem)][f];
        k.Jyuuryo_Kai[f] = floorTotal;
        k.BuiJyuuryoSou += floorTotal;
    }
}

// What an add-on would raise, as the row pass left it.
AddOnFigures unraisedFigures(const FloorTally& k, const Work& w, const FloorTallyPolicy& policy)
{
    // Has to run between the row pass and the first raise, because the raising functions overwrite
    // these counts. The figures go to addOnRefusal, which decides whether the rate can be applied.
    AddOnFigures f;
    for (const auto& bySize : k.Honsu_DiaTeiKai)
        for (const auto& byLength : bySize)
            for (int64_t n : byLength)
                f.takeCount(n);
    // Most member cells are empty, and an empty cell bounds nothing.
    for (int64_t n : w.barsByMember)
        if (n != 0)
            f.takeCount(n);
    const MemberTally& mv = k.bui;
    for (const auto& member : mv.TeiHonsu)
        for (const auto& size : member)
            for (int64_t n : size)
                f.takeCount(n);
    // Weld counts are included only when the add-on will raise them.
    if (policy.addOnRaisesWelds) {
        for (const auto& size : k.Assetu_DiaKai)
            for (int64_t n : size)
                f.takeCount(n);
        for (int64_t n : k.Assetu_Dia)
            f.takeCount(n);
        for (const auto& member : mv.Assetu)
            for (int64_t n : member)
                f.takeCount(n);
        for (int64_t n : mv.SizeAssetu)
            f.takeCount(n);
    }
    // Every weight of the run is one of these cells: their sum bounds any
    // total the raised weights make.
    for (const Currency& c : w.cell)
        if (!c.isZero())
            f.addWeight(c);
    return f;
}

// Rounds the weights of a run that is not weighed cell by cell. Length and floor figures are
// rounded separately: three floors of 0.4 kg show 0 each, while their length shows 1.2 rounded to
// 1. With an add-on, addOn must have run first, since the counts and cells are taken as they
// stand.
void reduce(FloorTally& k, const Work& w, const FloorTallyRequest& rq)
{
    const int lengths = rq.policy.slot13 ? kLen : kLen - 1;
    for (int s = 0; s <= kLastUrubon; ++s)
        for (int t = 0; t < lengths; ++t) {
            Currency cell;
            if (s < kDeformedSizes && !rq.policy.fittedDeformed) {
                // The length's bars of all floors are weighed together and rounded once. The other
                // branch sums the floor cells, and rounds that sum only for deformed sizes, so a
                // ウルボン length keeps its fraction.
                cell = wholeKg(Currency::fromLong(k.Honsu_DiaTei[size_t(s)][size_t(t)]) * standardBarWeight(s, t));
            } else {
                for (size_t f = 0; f < size_t(kKaiFloors); ++f)
                    cell += w.cell[Work::c(s, t, f)];
                if (s < kDeformedSizes)
                    cell = wholeKg(cell);
            }
            k.Jyuuryo_DiaTei[size_t(s)][size_t(t)] = cell;
            // The size total is a whole number, rounded half to even after each length is added,
            // so ウルボン fractions are dropped along the way and not carried to the end.
            k.Jyuuryo_Dia[size_t(s)] = (Currency::fromLong(k.Jyuuryo_Dia[size_t(s)]) + cell).toLongHalfEven();
            k.JyuuryoSou = (Currency::fromLong(k.JyuuryoSou) + cell).toLongHalfEven();
        }
    for (size_t f = 0; f < size_t(kKaiFloors); ++f) {
        for (int s = 0; s <= kLastUrubon; ++s) {
            for (int t = 0; t < lengths; ++t) {
                const int64_t c = wholeKg(w.cell[Work::c(s, t, f)]).toLongHalfEven();
                k.Jyuuryo_DiaTeiKai[size_t(s)][size_t(t)][f] = c;
                k.Jyuuryo_DiaKai[size_t(s)][f] += Currency::fromLong(c);
            }
            for (int mem = 1; mem < kKaiMembers; ++mem) {
                // Each member's weight on a floor is rounded once over its lengths, apart from the
                // cells by length above. The member totals and the length totals can therefore
                // differ by some kilograms.
                const int64_t c = wholeKg(w.member[Work::m(s, mem, f)]).toLongHalfEven();
                if (c == 0)
                    continue;
                k.Jyuuryo_DiaBuiKai[size_t(s)][size_t(mem)][f] = c;
                k.Jyuuryo_DiaBui[size_t(s)][size_t(mem)] += c;
                k.Jyuuryo_BuiKai[size_t(mem)][f] += c;
                k.Jyuuryo_Bui[size_t(mem)] += c;
                k.BuiJyuuryo_DiaKai[size_t(s)][f] += c;
            }
        }
        int64_t floorTotal = 0;
        for (int mem = 1; mem < kKaiMembers; ++mem)
            floorTotal += k.Jyuuryo_BuiKai[size_t(mem)][f];
        k.Jyuuryo_Kai[f] = floorTotal;
        k.BuiJyuuryoSou += floorTotal;
    }
}

} // namespace

// Gives the floors in rising order with the chosen special floors last. It does not apply the
// foundation rule; talliedFloors does that for the grid.
std::vector<int> FloorRange::floors() const
{
    std::vector<int> out;
    if (specialAlone()) {
        for (int f = start; f <= lastSpecial(); ++f)
            if (FloorTally::floorIndexed(f))
                out.push_back(f);
        return out;
    }
    for (int f = start; f <= end; ++f)
        if (FloorTally::floorIndexed(f))
            out.push_back(f);
    if (roof)
        out.push_back(kKaiRoof);
    if (penthouse)
        out.push_back(kKaiPenthouse);
    if (noFloor)
        out.push_back(kKaiNoFloor);
    return out;
}

// Turns the two selection codes into class lists for rowQuery. Steel code 0 takes classes 0 and 1,
// code 1 takes class 2 and code 2 class 3. Any other code leaves the list empty, which reads every
// class.
FloorRowFilter filterOf(int16_t Zaisitu_Kubun, int16_t Zairyou_Kubun)
{
    FloorRowFilter f;
    switch (Zaisitu_Kubun) {
    case 0:
        f.steelClasses = {0, 1};
        break;
    case 1:
        f.steelClasses = {2};
        break;
    case 2:
        f.steelClasses = {3};
        break;
    default:
        break;
    }
    if (Zairyou_Kubun >= 1 && Zairyou_Kubun <= 4)
        f.processingClasses = {Zairyou_Kubun};
    return f;
}

// Replaces one member weight of a floor and works out again the floor's total, the member totals
// and the grand total. The figures by size and by length keep what the run gave. A member or floor
// out of range changes nothing.
void FloorTally::correct(int member, int floor, int64_t kg)
{
    if (member < 1 || member >= kKaiMembers || !floorIndexed(floor))
        return;
    Jyuuryo_BuiKai[size_t(member)][fi(floor)] = kg;
    int64_t floorTotal = 0;
    for (int m = 1; m < kKaiMembers; ++m)
        floorTotal += Jyuuryo_BuiKai[size_t(m)][fi(floor)];
    Jyuuryo_Kai[fi(floor)] = floorTotal;
    // The member totals cover the grid's floors, or the range's when no grid list is set. A
    // correction on a floor outside that list changes the floor's own total but not the sums.
    const std::vector<int> tallied = gridFloors.empty() ? range.floors() : gridFloors;
    BuiJyuuryoSou = 0;
    for (int m = 1; m < kKaiMembers; ++m) {
        int64_t sum = 0;
        for (int f : tallied)
            sum += Jyuuryo_BuiKai[size_t(m)][fi(f)];
        Jyuuryo_Bui[size_t(m)] = sum;
        BuiJyuuryoSou += sum;
    }
}

void MemberTally::sumUp()
{
    // Starts from zero, so it can be called again after each correction without counting a cell
    // twice.
    JyuuryoKei.fill(0);
    SizeJyuuryoKei.fill(0);
    JyuuryoSou = 0;
    for (int m = 1; m < kMembers; ++m) {
        for (int s = 0; s < kSize; ++s) {
            JyuuryoKei[size_t(m)] += Jyuuryo[size_t(m)][size_t(s)];
            SizeJyuuryoKei[size_t(s)] += Jyuuryo[size_t(m)][size_t(s)];
        }
        JyuuryoSou += JyuuryoKei[size_t(m)];
    }
}

// Replaces the weight of one member and size and sums everything again. The weights by length
// below that cell are not adjusted to it.
void MemberTally::correct(int m, int s, int64_t kg)
{
    if (m < 1 || m >= kMembers || s < 0 || s >= kSize)
        return;
    Jyuuryo[size_t(m)][size_t(s)] = kg;
    sumUp();
}

// Welds alone make a size count as used, which matters because addRow can move them to a partner's
// size that has no bars on the floor. Couplers, plates and cuts are not looked at. `floor` must be
// one the tally indexes.
bool FloorTally::sizeUsedOnFloor(int s, int floor) const
{
    const size_t f = fi(floor);
    if (Assetu_DiaKai[size_t(s)][f] != 0 || !Jyuuryo_DiaKai[size_t(s)][f].isZero())
        return true;
    for (int t = 0; t < kLen; ++t)
        if (Jyuuryo_DiaTeiKai[size_t(s)][size_t(t)][f] != 0 || Honsu_DiaTeiKai[size_t(s)][size_t(t)][f] != 0)
            return true;
    return false;
}

bool FloorTally::sizeUsed(int s) const
{
    if (Assetu_Dia[size_t(s)] != 0 || Jyuuryo_Dia[size_t(s)] != 0)
        return true;
    for (int t = 0; t < kLen; ++t)
        if (!Jyuuryo_DiaTei[size_t(s)][size_t(t)].isZero() || Honsu_DiaTei[size_t(s)][size_t(t)] != 0)
            return true;
    return false;
}

// The storey style writes -2 as "Ｂ2階" and 3 as "3階", and names the foundation whatever
// foundationFirst says. The other style writes "-2F" and "3F", and shows floor 0 as "0F" unless
// foundationFirst is set.
QString floorGridLabel(int floor, bool foundationFirst, FloorLabelStyle style)
{
    if (style == FloorLabelStyle::Storey) {
        switch (floor) {
        case 0:
            return QStringLiteral("基礎階");
        case kKaiRoof:
            return QStringLiteral("Ｒ　階");
        case kKaiPenthouse:
            return QStringLiteral("ＰＨ階");
        case kKaiNoFloor:
            return QStringLiteral("階なし");
        default:
            return floor < 0 ? basementFloorText(floor) : QStringLiteral("%1階").arg(floor);
        }
    }
    switch (floor) {
    case kKaiRoof:
        return QStringLiteral("Ｒ  階");
    case kKaiPenthouse:
        return QStringLiteral("Ｐ  階");
    case kKaiNoFloor:
        return QStringLiteral("階なし");
    default:
        break;
    }
    if (floor == 0 && foundationFirst)
        return QStringLiteral("基礎階");
    return QString::number(floor) + QLatin1Char('F');
}

QString basementFloorText(int floor)
{
    // Widened before the sign is turned, because the lowest int has no positive counterpart in 32
    // bits.
    return QStringLiteral("Ｂ%1階").arg(-static_cast<int64_t>(floor));
}

std::optional<int> Trim_FloorName(const QString& label)
{
    static const std::pair<const char*, int> fixed[] = {
        {"基礎階", 0}, {"Ｒ　階", kKaiRoof}, {"ＰＨ階", kKaiPenthouse}, {"階なし", kKaiNoFloor}};
    for (const auto& [text, floor] : fixed)
        if (label == QString::fromUtf8(text))
            return floor;
    QString number = label;
    number.remove(QStringLiteral("階"));
    number.replace(QStringLiteral("Ｂ"), QStringLiteral("-"));
    bool ok = false;
    const int floor = number.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return floor;
}

// Lists the grid's floors in display order. It has to follow the same foundation rule as rowQuery,
// or rows would be summed for a floor that has no line. The specials come last, and a floor
// already listed is not added again.
std::vector<int> talliedFloors(const FloorRange& range, bool foundationRule, int lowest)
{
    std::vector<int> out;
    auto add = [&out](int floor) {
        if (FloorTally::floorIndexed(floor) && std::find(out.begin(), out.end(), floor) == out.end())
            out.push_back(floor);
    };
    const int s = range.start;
    const int e = range.end;
    if (range.specialAlone()) {
        for (int f = s; f <= range.lastSpecial(); ++f)
            add(f);
        return out;
    }
    if (foundationRule && s == 0) {
        // The foundation, then every floor from the list's lowest.
        add(0);
        // With -2 as the lowest floor, 0 to 3 gives 0, -2, -1, 1, 2, 3; the loop passes 0 again
        // and `add` ignores it.
        if (e != 0)
            for (int f = std::max(lowest, kKaiLowest); f <= e; ++f)
                add(f);
    } else if (s <= e) {
        // The foundation comes before the basements where the range takes it.
        const bool foundation = s <= 0 && e >= 0 && !(foundationRule && s < 0 && e != 0);
        if (foundation)
            add(0);
        for (int f = s; f <= e; ++f)
            if (f != 0 || foundation)
                add(f);
    }
    if (range.roof)
        add(kKaiRoof);
    if (range.penthouse)
        add(kKaiPenthouse);
    if (range.noFloor)
        add(kKaiNoFloor);
    return out;
}

std::vector<FloorGridRow> floorGridRows(const std::vector<int>& floors, FloorLabelStyle style)
{
    std::vector<FloorGridRow> rows;
    for (const int f : floors)
        if (FloorTally::floorIndexed(f))
            rows.push_back({floorGridLabel(f, true, style), f});
    // The closing total line has no floor number, which is how it can be told from the floor
    // lines.
    rows.push_back({style == FloorLabelStyle::Storey ? QStringLiteral("合　計") : QStringLiteral("合計"), std::nullopt});
    return rows;
}

std::vector<FloorGridRow> floorGridRows(const FloorRange& range, FloorLabelStyle style)
{
    return floorGridRows(talliedFloors(range, false, kKaiLowest), style);
}

// Runs the tally in a fixed order: rewrite the classes if asked, read the rows, test the add-on,
// then raise and round. Throws AddOnRefused when the rate cannot be applied to the figures found.
std::unique_ptr<FloorTally> Kai_Jyuuryo_Syukei(Database& db, const FloorTallyRequest& request)
{
    // An add-on the rows refuse leaves the list as it was: the classes the
    // run reads are kept only with the run.
    std::optional<Transaction> classes;
    if (request.policy.classifyFirst && request.addOnRate != 0) {
        // The transaction stays open until the add-on has been accepted, so a refusal leaves the
        // rewritten classes uncommitted. Without an add-on there is no refusal to wait for.
        classes.emplace(db);
        rewriteClassesAndDimensionsIn(db, {1});
    } else if (request.policy.classifyFirst) {
        rewriteClassesAndDimensions(db);
    }
    auto k = std::make_unique<FloorTally>();
    k->range = request.range;
    k->filter = request.filter;
    k->addOnRate = request.addOnRate;
    k->gridFloors = talliedFloors(request.range, request.policy.foundationRule, request.lowestFloor);
    Work w;
    if (request.policy.memberView)
        w.memberCell.assign(size_t(MemberTally::kMembers) * kSize * kLen, Currency());
    // The offset of the first cell after the last deformed size is also the number of cells
    // needed.
    if (request.policy.weighEachCell && request.policy.fittedDeformed)
        w.fitted.assign(Work::b(kDeformedSizes, 0, 0, 0), Currency());
    QVariantList params;
    const QString sql = rowQuery(request, params);
    RunShapes shapes;
    if (request.policy.reportShapes || request.policy.hoops == ShapeRows::Only
        || request.policy.plateShapes == ShapeRows::Only) {
        // Asks which shapes the same selection holds, reusing its text and parameters. This must
        // be known before the first row is added, because an "only" policy applies just when such
        // shapes are present.
        QSqlQuery present = db.exec(QStringLiteral("SELECT DISTINCT 形状No FROM (") + sql + QStringLiteral(")"), params);
        while (present.next()) {
            const int64_t shape = present.value(0).isNull() ? -1 : present.value(0).toLongLong();
            k->hoopsPresent |= shape == kHoopShape;
            k->platesPresent |= isPlateShape(shape);
        }
        shapes.hoopsOnly = request.policy.hoops == ShapeRows::Only && k->hoopsPresent;
        shapes.platesOnly = request.policy.plateShapes == ShapeRows::Only && k->platesPresent;
    }
    {
        // The inner block ends the row query before the transaction is committed further down.
        QSqlQuery q = db.exec(sql, params);
        while (q.next())
            addRow(*k, w, request, shapes, q);
    }
    // Kept in the result as well, so the figures before the add-on remain at hand after the counts
    // have been raised.
    k->unraised = unraisedFigures(*k, w, request.policy);
    // The request holds the rate as a fraction and the test wants percent: 0.05 is passed as 5.
    if (request.addOnRate != 0)
        if (const auto why = addOnRefusal(request.addOnRate * 100, k->unraised))
            throw AddOnRefused(why->toStdString());
    if (classes)
        classes->commit();
    if (request.policy.memberView)
        reduceMembers(*k, w, request);
    if (request.policy.weighEachCell) {
        reduceByCells(*k, w, request);
    } else {
        // reduce weighs the counts it finds, so the add-on has to come first.
        if (request.addOnRate != 0)
            addOn(*k, w, request);
        reduce(*k, w, request);
    }
    // Moved out last, because the reductions still read and raise these vectors; `w` must not be
    // used for them afterwards.
    k->Honsu_DiaTeiKaiBui = std::move(w.barsByMember);
    k->UJyuuryo_DiaTeiKaiBui = std::move(w.urubonCell);
    return k;
}

// Each slot is checked by itself, because a wrong length or member would otherwise point at a
// neighbouring cell of the flat vector. A tally without stored cells answers 0.
int64_t FloorTally::barsByMember(int s, int t, int floor, int m) const
{
    if (Honsu_DiaTeiKaiBui.empty() || s < 0 || s >= kSize || t < 0 || t >= kLen || !floorIndexed(floor) || m < 0
        || m >= kKaiMembers)
        return 0;
    return Honsu_DiaTeiKaiBui[barIndex(s, t, fi(floor), m)];
}

// Only size slots 12 to 17 have a weight here; a deformed size gives zero.
Currency FloorTally::urubonCellWeight(int s, int t, int floor, int m) const
{
    if (UJyuuryo_DiaTeiKaiBui.empty() || s < kFirstUrubon || s > kLastUrubon || t < 0 || t >= kLen
        || !floorIndexed(floor) || m < 0 || m >= kKaiMembers)
        return Currency();
    return UJyuuryo_DiaTeiKaiBui[barIndex(s - kFirstUrubon, t, fi(floor), m)];
}

// Rebuilds a tally from what was saved, without reading the table. Saved lines are added back into
// cells and weighed by reduceByCells; a base with totals only fills just the member figures by
// floor from its grid weights.
std::unique_ptr<FloorTally> Kai_Jyuuryo_Syukei_Load(const FloorTallyBase& base)
{
    auto k = std::make_unique<FloorTally>();
    k->range = base.range;
    k->filter = base.filter;
    k->loaded = true;
    k->totalsOnly = base.totalsOnly;
    k->gridFloors = base.gridFloors;
    Work w;
    std::vector<int64_t>& bars = w.barsByMember;
    if (!base.totalsOnly) {
        for (const SavedTallyRow& row : base.rows) {
            if (!FloorTally::floorIndexed(row.floor) || row.member < 1 || row.member >= kKaiMembers || row.size < 0
                || row.size > kLastUrubon)
                continue;
            const size_t f = FloorTally::fi(row.floor);
            const int s = row.size;
            const bool deformed = s < kDeformedSizes;
            // A saved line is read without the last length slot, which matches slot13 being off in
            // the request made below.
            for (int t = 0; t < kLen - 1; ++t) {
                const int64_t n = row.bars[size_t(t)];
                // Marked even when the line has no bars, so that a ウルボン weight saved without a
                // count still reaches the sums.
                w.reached[Work::c(s, t, f)] = 1;
                bars[Work::b(s, t, f, row.member)] += n;
                k->Honsu_DiaTeiKai[size_t(s)][size_t(t)][f] += n;
                k->Honsu_DiaTei[size_t(s)][size_t(t)] += n;
                // Deformed cells weigh their standard bars (in the
                // reduction); ウルボン cells keep what was saved.
                if (!deformed)
                    w.urubonCell[Work::u(s, t, f, row.member)] += row.weights[size_t(t)];
            }
            k->Assetu_DiaKai[size_t(s)][f] += row.welds;
            k->Assetu_Dia[size_t(s)] += row.welds;
            k->Nejisu_DiaKai[size_t(s)][f] += row.couplers;
            k->Nejisu_Dia[size_t(s)] += row.couplers;
            k->NejisuSou += row.couplers;
            k->Teityakuban_DiaKai[size_t(s)][f] += row.plates;
            k->Teityakuban_Dia[size_t(s)] += row.plates;
            k->TeityakubanSou += row.plates;
            k->Setudan_DiaKai[size_t(s)][f] += row.cuts;
            k->Setudan_Dia[size_t(s)] += row.cuts;
            k->SetudanSou += row.cuts;
        }
    }
    FloorTallyRequest rq;
    rq.range = base.range;
    rq.filter = base.filter;
    rq.policy.slot13 = false;
    rq.policy.fittedDeformed = false;
    // A run weighs each cell (the only program that saves these tallies);
    // the rebuild weighs them the same way.
    rq.policy.weighEachCell = true;
    reduceByCells(*k, w, rq);
    // No cells were filled in this case, so the reduction above added nothing and the member
    // figures start from zero here. Lines beyond the shorter of the two lists are ignored.
    if (base.totalsOnly) {
        // The grid's lines as corrected, each floor's total their sum.
        for (size_t line = 0; line < base.gridFloors.size() && line < base.gridWeights.size(); ++line) {
            const int floor = base.gridFloors[line];
            if (!FloorTally::floorIndexed(floor))
                continue;
            const size_t f = FloorTally::fi(floor);
            int64_t floorTotal = 0;
            for (int m = 1; m < kKaiMembers; ++m) {
                const int64_t kg = wholeKg(base.gridWeights[line][size_t(m)]).toLongHalfEven();
                k->Jyuuryo_BuiKai[size_t(m)][f] = kg;
                k->Jyuuryo_Bui[size_t(m)] += kg;
                floorTotal += kg;
            }
            k->Jyuuryo_Kai[f] = floorTotal;
            k->BuiJyuuryoSou += floorTotal;
        }
    }
    k->Honsu_DiaTeiKaiBui = std::move(w.barsByMember);
    k->UJyuuryo_DiaTeiKaiBui = std::move(w.urubonCell);
    return k;
}

// Gives the lowest and highest floor in use, preferring ordinary floors. With floors 1 to 5 and a
// roof the first query reaches up to the roof and the second narrows the answer to 1 and 5. Only
// when every floor found lies above kKaiLastOrdinary are the special ones returned.
std::optional<std::pair<int, int>> registeredFloors(Database& db)
{
    const QString sql = QStringLiteral("SELECT MIN(階), MAX(階) FROM 加工テーブル WHERE 階 >= ? AND 階 <= ?");
    QSqlQuery all = db.exec(sql, {kKaiLowest, kKaiHighest});
    // MIN and MAX return a row even when nothing matches, so the Null test is what detects a list
    // without floors.
    if (!all.next() || all.value(0).isNull())
        return std::nullopt;
    std::pair<int, int> out{all.value(0).toInt(), all.value(1).toInt()};
    if (out.first > kKaiLastOrdinary)
        return out;
    QSqlQuery ordinary = db.exec(sql, {kKaiLowest, kKaiLastOrdinary});
    if (ordinary.next() && !ordinary.value(0).isNull())
        out = {ordinary.value(0).toInt(), ordinary.value(1).toInt()};
    return out;
}

// A Null floor fails every floor comparison in SQL, so those rows would be missing from the
// tallies; under kKaiNoFloor they can be selected. A Null 部位 becomes 0, which both member
// functions already treat like Null. Both updates are committed together.
void repairFloorsAndMembers(Database& db)
{
    Transaction t(db);
    db.exec(QStringLiteral("UPDATE 加工テーブル SET 階 = ? WHERE 階 IS NULL"), {kKaiNoFloor});
    db.exec(QStringLiteral("UPDATE 加工テーブル SET 部位 = 0 WHERE 部位 IS NULL"));
    t.commit();
}

// With `sized`, rows whose 太さ is 0 do not count, nor do rows where it is Null, since a comparison
// with Null is not true in SQL. One matching row is enough to answer.
bool floorHasRows(Database& db, int floor, bool sized)
{
    QSqlQuery q = db.exec(sized ? QStringLiteral("SELECT 1 FROM 加工テーブル WHERE 階 = ? AND 太さ <> 0 LIMIT 1")
                                : QStringLiteral("SELECT 1 FROM 加工テーブル WHERE 階 = ? LIMIT 1"),
                          {floor});
    return q.next();
}

} // namespace qmv::shared::tally
