/*
 * Tallies the rows of 加工テーブル by bar size and standard length, for the whole list or a page range,
 * into one TallyResult. Both entry points go through run, which turns the policy into two row
 * conditions, gets grouped sums for deformed and ウルボン rows and spreads them over the result's
 * arrays. The sums come from one scan in memory; a list the scan refuses is grouped by statements
 * instead, so both paths must give the same groups in the same order. Groups that find no place
 * are listed with a reason.
 */
#include "shared/tally/ShapeTally.h"

#include "platform/db/Database.h"
#include "platform/db/RowScan.h"
#include "shared/CodeTables.h"
#include "shared/tally/TeijyakuChoice.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <unordered_map>

namespace qmv::shared::tally {

namespace {

// For deformed rows, Whole puts fittings and cuts under the weld index and fills the Keijo arrays
// too; Page leaves those arrays alone and keeps plates and cuts at the group's own size. A policy
// with fittingsAtOwnSize overrides both.
enum class Form { Whole, Page };

// The welds of a statement's group; without the hoops' welds when the
// switch leaves them uncounted.
QString weldSum(bool hoopWelds)
{
    return hoopWelds ? QStringLiteral("SUM(圧接)") : QStringLiteral("SUM(CASE WHEN 形状No IS 87 THEN 0 ELSE 圧接 END)");
}

// One value of a group's key: numbers compare by value whether stored whole
// or not, text by its bytes, Null equals Null (as the statement groups).
struct KeyValue {
    RowScan::Kind kind = RowScan::Kind::Null;
    double number = 0;
    QByteArray text;

    static KeyValue read(const RowScan& q, int col)
    {
        KeyValue v;
        v.kind = q.kind(col);
        if (v.numeric())
            v.number = q.toDouble(col);
        else if (v.kind != RowScan::Kind::Null)
            v.text = q.text(col).toByteArray();
        return v;
    }
    static KeyValue whole(bool null, int64_t value)
    {
        KeyValue v;
        if (!null) {
            v.kind = RowScan::Kind::Integer;
            v.number = static_cast<double>(value);
        }
        return v;
    }
    bool numeric() const { return kind == RowScan::Kind::Integer || kind == RowScan::Kind::Real; }
    bool operator==(const KeyValue& o) const
    {
        // As soon as one side is a number, both must be: whole 5 equals real 5.0, but the text 5
        // equals neither.
        if (numeric() || o.numeric())
            return numeric() && o.numeric() && number == o.number;
        return kind == o.kind && text == o.text;
    }
};

// One group of the deformed rows' statement: the rows of one size, shape,
// cut length, dimension list, stored length and weld partner, with their
// sums. Numbers as the statement's values convert (Null as 0).
struct PartnerGroup {
    // These values keep the stored kind and decide whether neighbouring groups belong together;
    // the plain numbers below are what the tally calculates with.
    KeyValue futosaKey, shapeKey, cutKey, dims, metresKey;
    int64_t futosa = 0;
    bool partnerNull = true;
    int64_t partner = 0;
    bool shapeNull = true;
    bool cutNull = true;
    int64_t cut = 0;
    QVariant metres;
    // cuts covers all rows of the group, while cuts5 and cuts2 are the parts of it from 部位 5 and
    // 2. The tally uses either cuts or the other two, depending on the policy.
    int64_t quantity = 0, welds = 0, neji = 0, plates = 0, cuts = 0, cuts5 = 0, cuts2 = 0, highStrength = 0;
    int32_t page = 0, row = 0;
};

// The ウルボン rows of one size and weld partner, with their sums.
struct UrubonGroup {
    int64_t futosa = 0;
    bool partnerNull = true;
    int64_t partner = 0;
    int64_t pieces = 0;   // Σ 伸切寸 × 合計
    int64_t welds = 0, neji = 0, plates = 0;
    bool nullCut = false;  // a row without 伸切寸
    int32_t page = 0, row = 0;
};

// MIN(頁 * 100 + 行) of a group's rows, as it is summed row by row.
struct FirstPlace {
    bool has = false;
    int64_t place = 0;
    // False when the place is past 64 bits (the statement works on in reals).
    bool add(bool pageNull, int64_t page, bool rowNull, int64_t row)
    {
        // A Null page or row has no place, and MIN passes over it. That is no failure, so the scan
        // goes on.
        if (pageNull || rowNull)
            return true;
        int64_t at = 0;
        if (__builtin_mul_overflow(page, int64_t{100}, &at) || __builtin_add_overflow(at, row, &at))
            return false;
        if (!has || at < place)
            place = at;
        has = true;
        return true;
    }
    // Page 3, row 12 is held as 3 * 100 + 12 = 312; division and remainder by 100 give 3 and 12
    // back. This works for rows 0 to 99. Without a place both are 0.
    int32_t page() const { return has ? static_cast<int32_t>(place / 100) : 0; }
    int32_t row() const { return has ? static_cast<int32_t>(place % 100) : 0; }
};

struct ShapeGroups {
    std::vector<PartnerGroup> deformed;
    std::vector<UrubonGroup> urubon;
};

// The deformed rows of the statement's condition in groups, in the order
// 太さ, 形状No, 伸切寸, 予備5, 伸定尺, 圧接太さ (Null first), summed here
// from one scan: sorting and summing the rows in the statement costs several
// times the reading. Every value must be stored as the list stores it (whole
// numbers, the dimension list as text) for the sums to be the statement's;
// a list that holds anything else, or sums past 64 bits, is grouped by the
// statements instead (groupsByStatements). The same scan sums the ウルボン
// rows of their condition by size and weld partner.
std::optional<ShapeGroups> groupsByScan(Database& db, const QString& condition, const QVariantList& params,
                                        const QString& urubonCondition, const QVariantList& urubonParams,
                                        bool hoopWelds)
{
    using Kind = RowScan::Kind;
    // The key of one group during the scan. Columns that may be Null have a flag, which keeps Null
    // apart from a stored 0. 太さ and 予備5 need none: the query asks for 太さ > 0, and a 予備5 that is
    // not text ends the scan.
    struct Key {
        int64_t futosa = 0;
        bool shapeNull = true;
        int64_t shape = 0;
        bool cutNull = true;
        int64_t cut = 0;
        QByteArray dims;
        bool metresNull = true;
        double metres = 0;
        bool partnerNull = true;
        int64_t partner = 0;
        bool operator==(const Key&) const = default;
        bool operator<(const Key& o) const
        {
            // The flags are turned round because false sorts before true: hasCut = false puts Null
            // ahead of the numbers, as the statement's ORDER BY does.
            const bool hasShape = !shapeNull, hasCut = !cutNull, hasMetres = !metresNull, hasPartner = !partnerNull;
            const bool oShape = !o.shapeNull, oCut = !o.cutNull, oMetres = !o.metresNull, oPartner = !o.partnerNull;
            return std::tie(futosa, hasShape, shape, hasCut, cut, dims, hasMetres, metres, hasPartner, partner)
                < std::tie(o.futosa, oShape, o.shape, oCut, o.cut, o.dims, oMetres, o.metres, oPartner, o.partner);
        }
    };
    // A Null is hashed as -1 and may collide with a stored -1; the flags in the comparison still
    // tell them apart. dims is hashed by content, so a borrowed view finds the copy kept in the
    // map.
    struct KeyHash {
        size_t operator()(const Key& k) const
        {
            size_t h = qHash(k.dims);
            auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
            mix(std::hash<int64_t>()(k.futosa));
            mix(std::hash<int64_t>()(k.shapeNull ? -1 : k.shape));
            mix(std::hash<int64_t>()(k.cutNull ? -1 : k.cut));
            mix(std::hash<double>()(k.metresNull ? -1.0 : k.metres));
            mix(std::hash<int64_t>()(k.partnerNull ? -1 : k.partner));
            return h;
        }
    };
    struct Sums {
        int64_t quantity = 0, welds = 0, neji = 0, plates = 0, cuts = 0, cuts5 = 0, cuts2 = 0, highStrength = 0;
        FirstPlace first;
    };

    // Columns: 0 太さ, 1 圧接太さ, 2 形状No, 3 伸切寸, 4 予備5, 5 合計, 6 圧接,
    // 7 ネジ数, 8 定着板数, 9 切断, 10 頁, 11 行, 12 伸定尺, 13 部位, 14 予備2.
    // The two conditions leave each other's rows out: the deformed rows'
    // steel class is never 2.
    RowScan q(db,
              QStringLiteral("SELECT 太さ, 圧接太さ, 形状No, 伸切寸, 予備5, 合計, 圧接, ネジ数, 定着板数, 切断, 頁, 行, "
                             "伸定尺, 部位, 予備2 FROM 加工テーブル WHERE 太さ > 0 AND 合計 > 0 AND ((1")
                  + condition + QStringLiteral(") OR (予備2 = 2") + urubonCondition + QStringLiteral("))"),
              params + urubonParams);
    // Holds positions in groups, not references, because the vector moves its elements as it
    // grows.
    std::unordered_map<Key, size_t, KeyHash> at;
    std::vector<std::pair<Key, Sums>> groups;
    // ウルボン: by size, then weld partner, Null first.
    std::map<std::tuple<int64_t, bool, int64_t>, std::pair<UrubonGroup, FirstPlace>> urubon;
    // A whole number or Null; anything else ends the scan.
    bool plain = true;
    // Reports a Null through the second argument. A real or text value clears plain, which is
    // checked before the values read are added to a sum.
    auto whole = [&](int col, bool& null) -> int64_t {
        int64_t v = 0;
        const Kind k = q.integer(col, v);
        null = k == Kind::Null;
        if (k != Kind::Integer && k != Kind::Null)
            plain = false;
        return v;
    };
    // Null is passed over, as SUM does. An overflow leaves a wrapped sum behind but also clears
    // plain, so the whole result is given up and that sum is not used.
    auto add = [&plain](int64_t& sum, bool null, int64_t value) {
        if (!null && __builtin_add_overflow(sum, value, &sum))
            plain = false;
    };
    while (plain && q.next()) {
        Key k;
        bool null = false;
        bool steelNull = false;
        const int64_t steel = whole(14, steelNull);
        k.futosa = whole(0, null);
        k.partner = whole(1, k.partnerNull);
        k.shape = whole(2, k.shapeNull);
        k.cut = whole(3, k.cutNull);
        bool quantityNull = false, weldsNull = false, nejiNull = false, platesNull = false;
        bool pageNull = false, rowNull = false;
        const int64_t quantity = whole(5, quantityNull);
        const int64_t welds = whole(6, weldsNull);
        const int64_t neji = whole(7, nejiNull);
        const int64_t plates = whole(8, platesNull);
        const int64_t page = whole(10, pageNull);
        const int64_t row = whole(11, rowNull);
        if (!plain)
            return std::nullopt;
        const bool hoop = !k.shapeNull && k.shape == 87;
        // Steel class 2 goes to the ウルボン sums and leaves the loop here, before 予備5 and 伸定尺 are
        // looked at, so an odd value in those columns of such a row does not end the scan.
        if (!steelNull && steel == 2) {
            auto& [u, first] = urubon[{k.futosa, !k.partnerNull, k.partner}];
            u.futosa = k.futosa;
            u.partnerNull = k.partnerNull;
            u.partner = k.partner;
            int64_t pieces = 0;
            // Without a cut length there is no product: the row is flagged and adds nothing to
            // pieces, but its welds and fittings still count. A row with 伸切寸 800 and 合計 5 adds
            // 4000.
            if (k.cutNull)
                u.nullCut = true;
            else if (__builtin_mul_overflow(k.cut, quantity, &pieces))
                return std::nullopt;
            add(u.pieces, k.cutNull, pieces);
            add(u.welds, weldsNull, hoopWelds || !hoop ? welds : 0);
            add(u.neji, nejiNull, neji);
            add(u.plates, platesNull, plates);
            if (!plain || !first.add(pageNull, page, rowNull, row))
                return std::nullopt;
            continue;
        }
        if (q.kind(4) != Kind::Text)
            return std::nullopt;
        // Looked up without a copy; a new group keeps its own.
        const QByteArrayView dims = q.text(4);
        k.dims = QByteArray::fromRawData(dims.data(), dims.size());
        const Kind mk = q.kind(12);
        k.metresNull = mk == Kind::Null;
        // Whole and real lengths become one double, so 6 and 6.0 share a group. The test against 0
        // turns a negative zero into a plain one.
        if (mk == Kind::Integer || mk == Kind::Real)
            k.metres = q.toDouble(12) == 0 ? 0.0 : q.toDouble(12);
        else if (!k.metresNull)
            return std::nullopt;
        bool cutsNull = false, memberNull = false;
        const int64_t cuts = whole(9, cutsNull);
        const int64_t member = whole(13, memberNull);
        if (!plain)
            return std::nullopt;

        auto it = at.find(k);
        if (it == at.end()) {
            // Until here dims only borrows the bytes of the scan's current row. The map and the
            // vector outlive that row, so the key needs its own copy before they take it.
            k.dims = QByteArray(k.dims.constData(), k.dims.size());
            it = at.emplace(k, groups.size()).first;
            groups.emplace_back(std::move(k), Sums{});
        }
        Sums& g = groups[it->second].second;
        add(g.quantity, quantityNull, quantity);
        add(g.welds, weldsNull, hoopWelds || !hoop ? welds : 0);
        add(g.neji, nejiNull, neji);
        add(g.plates, platesNull, plates);
        add(g.cuts, cutsNull, cuts);
        if (!memberNull && member == 5)
            add(g.cuts5, cutsNull, cuts);
        if (!memberNull && member == 2)
            add(g.cuts2, cutsNull, cuts);
        if (!steelNull)
            add(g.highStrength, false, steel == 3 ? 1 : 0);
        if (!g.first.add(pageNull, page, rowNull, row))
            return std::nullopt;
    }
    if (!plain)
        return std::nullopt;

    ShapeGroups out;
    for (auto& [key, u] : urubon) {
        u.first.page = u.second.page();
        u.first.row = u.second.row();
        out.urubon.push_back(u.first);
    }

    std::vector<size_t> order(groups.size());
    // Positions are sorted instead of the groups, which avoids moving keys and sums about. No two
    // groups share a key, so the order is fully fixed.
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return groups[a].first < groups[b].first; });
    out.deformed.reserve(groups.size());
    for (size_t i : order) {
        const auto& [k, sums] = groups[i];
        PartnerGroup g;
        g.futosaKey = KeyValue::whole(false, k.futosa);
        g.shapeKey = KeyValue::whole(k.shapeNull, k.shape);
        g.cutKey = KeyValue::whole(k.cutNull, k.cut);
        g.dims.kind = Kind::Text;
        g.dims.text = k.dims;
        if (!k.metresNull) {
            // Marked Real even if the list stores a whole number; keys compare numbers by value,
            // so the groups come out the same.
            g.metresKey.kind = Kind::Real;
            g.metresKey.number = k.metres;
            g.metres = k.metres;
        }
        g.futosa = k.futosa;
        g.partnerNull = k.partnerNull;
        g.partner = k.partner;
        g.shapeNull = k.shapeNull;
        g.cutNull = k.cutNull;
        g.cut = k.cut;
        g.quantity = sums.quantity;
        g.welds = sums.welds;
        g.neji = sums.neji;
        g.plates = sums.plates;
        g.cuts = sums.cuts;
        g.cuts5 = sums.cuts5;
        g.cuts2 = sums.cuts2;
        g.highStrength = sums.highStrength;
        g.page = sums.first.page();
        g.row = sums.first.row();
        out.deformed.push_back(std::move(g));
    }
    return out;
}

// The same groups summed by the statements, for a list with values of
// other kinds.
ShapeGroups groupsByStatements(Database& db, const QString& condition, const QVariantList& params,
                               const QString& urubonCondition, const QVariantList& urubonParams, bool hoopWelds)
{
    const QString welds = weldSum(hoopWelds);
    // Columns: 0 太さ, 1 圧接太さ, 2 形状No, 3 伸切寸, 4 予備5, 5 Σ合計, 6 Σ圧接,
    // 7 Σネジ数, 8 Σ定着板数, 9 Σ切断, 10 first 頁, 11 first 行, 12 伸定尺, 13
    // and 14 the cuts of members 5 and 2, 15 the rows of steel class 3.
    const QString sql = QStringLiteral(
        "SELECT 太さ, 圧接太さ, 形状No, 伸切寸, 予備5, SUM(合計), %2, SUM(ネジ数), SUM(定着板数), SUM(切断), "
        "MIN(頁 * 100 + 行) / 100, MIN(頁 * 100 + 行) % 100, 伸定尺, SUM(CASE WHEN 部位 = 5 THEN 切断 END), "
        "SUM(CASE WHEN 部位 = 2 THEN 切断 END), SUM(予備2 = 3) FROM 加工テーブル "
        "WHERE 太さ > 0 AND 合計 > 0%1 "
        "GROUP BY 太さ, 形状No, 伸切寸, 予備5, 伸定尺, 圧接太さ "
        "ORDER BY 太さ, 形状No, 伸切寸, 予備5, 伸定尺, 圧接太さ")
                            .arg(condition, welds);
    ShapeGroups out;
    // The order matters to run: with 伸定尺 and 圧接太さ sorted last, the groups it merges lie next to
    // each other.
    RowScan q(db, sql, params);
    while (q.next()) {
        PartnerGroup g;
        g.futosaKey = KeyValue::read(q, 0);
        g.shapeKey = KeyValue::read(q, 2);
        g.cutKey = KeyValue::read(q, 3);
        g.dims = KeyValue::read(q, 4);
        g.metresKey = KeyValue::read(q, 12);
        g.futosa = q.toInt64(0);
        g.partnerNull = q.isNull(1);
        g.partner = q.toInt64(1);
        g.shapeNull = q.isNull(2);
        g.cutNull = q.isNull(3);
        g.cut = q.toInt64(3);
        g.metres = q.value(12);
        g.quantity = q.toInt64(5);
        g.welds = q.toInt64(6);
        g.neji = q.toInt64(7);
        g.plates = q.toInt64(8);
        g.cuts = q.toInt64(9);
        g.cuts5 = q.toInt64(13);
        g.cuts2 = q.toInt64(14);
        g.highStrength = q.toInt64(15);
        g.page = static_cast<int32_t>(q.toInt64(10));
        g.row = static_cast<int32_t>(q.toInt64(11));
        out.deformed.push_back(std::move(g));
    }

    // Columns: 0 太さ, 1 圧接太さ, 2 Σ(伸切寸 × 合計), 3 Σ圧接, 4 Σネジ数,
    // 5 Σ定着板数, 6 first 頁, 7 first 行, 8 any 伸切寸 Null.
    const QString urubon = QStringLiteral(
        "SELECT 太さ, 圧接太さ, SUM(伸切寸 * 合計), %2, SUM(ネジ数), SUM(定着板数), "
        "MIN(頁 * 100 + 行) / 100, MIN(頁 * 100 + 行) % 100, MAX(伸切寸 IS NULL) FROM 加工テーブル "
        "WHERE 太さ > 0 AND 合計 > 0 AND 予備2 = 2%1 GROUP BY 太さ, 圧接太さ ORDER BY 太さ, 圧接太さ")
                               .arg(urubonCondition, welds);
    RowScan u(db, urubon, urubonParams);
    while (u.next()) {
        UrubonGroup g;
        g.futosa = u.toInt64(0);
        g.partnerNull = u.isNull(1);
        g.partner = u.toInt64(1);
        g.pieces = u.toInt64(2);
        g.welds = u.toInt64(3);
        g.neji = u.toInt64(4);
        g.plates = u.toInt64(5);
        g.page = static_cast<int32_t>(u.toInt64(6));
        g.row = static_cast<int32_t>(u.toInt64(7));
        g.nullCut = u.toInt64(8) != 0;
        out.urubon.push_back(g);
    }
    return out;
}

// The row conditions of the policy's choices: the deformed rows' steel
// classes, probes, and the shape conditions of both selections.
struct ShapeConditions {
    QString deformed;
    QVariantList deformedParams;
    QString urubon;
    QVariantList urubonParams;
};

// Builds the conditions of both selections and sets HoopUmu and TeityakuUmu in the result on the
// way. Text and parameters grow in step, base first and then the shape range, because the values
// are bound in that order.
ShapeConditions shapeConditions(Database& db, const QString& base, const QVariantList& baseParams,
                                const ShapeTallyRequest& req, TallyResult& r)
{
    const TallyPolicy& p = req.policy;
    ShapeConditions c;
    c.deformed = base;
    c.deformedParams = baseParams;
    // Both forms leave out steel class 2, which belongs to the ウルボン selection; otherwise such a
    // row could reach the scan through the wrong condition.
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
    // Asks whether the deformed selection, cut to the shape range, has a row of the given shape.
    // It reads c.deformed by reference, so the probes must run before the hoop and plate
    // conditions are appended below.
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
    // A comparison with Null is not true, so this also leaves out rows without a 形状No. The
    // excluding plate condition names Null and keeps them.
    const QString noHoop = QStringLiteral(" AND 形状No <> 87");
    const bool hoopActs = r.HoopUmu || !p.hoopNeedsPresence;
    // Taking only hoops replaces the shape range instead of adding to it: with shapes 1 to 50 and
    // hoopNeedsPresence off, rows of shape 87 are still taken. The range's parameters must then
    // stay out too.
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
    // Include has to be tested here, because plateCondition holds the excluding text for it as
    // well.
    if (p.anchor != ShapeRows::Include && (r.TeityakuUmu || !p.anchorNeedsPresence))
        c.deformed += plateCondition;

    // The ウルボン rows have no probe: the hoop option always acts on them, the
    // plate option where it need not wait for its probe.
    c.urubon = base;
    c.urubonParams = baseParams;
    const ShapeRows urubonHoop = req.urubonOptions ? p.hoop : ShapeRows::Include;
    if (urubonHoop == ShapeRows::Only) {
        c.urubon += hoopOnly;
    } else {
        if (req.urubonShapes) {
            c.urubon += QStringLiteral(" AND 形状No BETWEEN ? AND ?");
            c.urubonParams << req.urubonShapes->first << req.urubonShapes->second;
        }
        if (urubonHoop == ShapeRows::Exclude)
            c.urubon += noHoop;
    }
    if (req.urubonOptions && p.anchor != ShapeRows::Include && !p.anchorNeedsPresence)
        c.urubon += plateCondition;
    return c;
}

// The index a group's cuts go under; -1: the group has none (members 5 and
// 2 have them under MembersFiveAndTwo).
int cutIndex(CutRule rule, int d, int64_t futosa, bool partnerNull, int64_t partner, int member)
{
    if (rule != CutRule::MembersFiveAndTwo)
        return d;
    // Member 2's cuts go to the partner's size whichever is thicker, member 5's only if the
    // partner is at least as thick. Size 22 with partner 19: member 5 stays at 22, member 2 goes
    // to 19. Size 19 with partner 22: both go to 22. Without a partner, or if the partner has no
    // index, d is used.
    const int64_t other = partnerNull ? 0 : partner;
    const bool takesPartner = other != 0 && (member == 2 || other >= futosa);
    if (!takesPartner)
        return d;
    const int idx = Get_FutosaIndex(static_cast<int16_t>(other));
    return idx >= 0 ? idx : d;
}

// Does the tally for both entry points; without a range it takes the whole list.
// rewriteDimensionLists comes before the groups are read because 予備5 is part of their key.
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

    // Cut length times quantity per size and length column, summed in whole numbers; a loop near
    // the end turns each cell into a weight once.
    Arr<Arr<int64_t, kLen>, kDia> fitted{};
    const bool thicker = req.policy.weld == WeldPartner::Thicker;
    // Finds the index for a group's welds: its own, or the partner's if the partner lies on the
    // side the policy picks. Under Thicker, 19 with partner 22 goes to 22, and 22 with partner 19
    // stays; equal sizes stay too. -2 means the partner was picked but has no index, and must be
    // caught before it is used as a subscript.
    auto weldOf = [&](int own, int64_t futosa, bool partnerNull, int64_t p, bool urubon) {
        if (partnerNull || p == 0)
            return own;
        if (!(thicker ? futosa < p : p < futosa))
            return own;
        const int idx = urubon ? Get_UrubonIndex(static_cast<int16_t>(p)) : Get_FutosaIndex(static_cast<int16_t>(p));
        return idx >= 0 ? idx : -2;
    };
    auto list = [&](int32_t page, int32_t row, UnplacedReason why) { r.unplaced.push_back({page, row, 0, why}); };

    // Deformed groups: the statement's groups of one size, shape, cut length
    // and dimension list (and stored length while it is kept) whatever their
    // weld partners form one group of the choice.
    const TallyPolicy& pol = req.policy;
    QVariantList baseParams;
    const QString base = rangeCondition(range, pol.scope, baseParams);
    const ShapeConditions cond = shapeConditions(db, base, baseParams, req, r);
    // No value means the scan met something it cannot sum, not that the list is empty; a list
    // without matching rows gives two empty vectors.
    auto groups = groupsByScan(db, cond.deformed, cond.deformedParams, cond.urubon, cond.urubonParams, pol.hoopWelds);
    if (!groups)
        groups = groupsByStatements(db, cond.deformed, cond.deformedParams, cond.urubon, cond.urubonParams,
                                    pol.hoopWelds);

    // Only neighbours are compared, so this relies on the sort order. 伸定尺 may be left out of the
    // test because it is sorted after the four values that remain.
    auto sameGroup = [&](const PartnerGroup& a, const PartnerGroup& b) {
        return a.futosaKey == b.futosaKey && a.shapeKey == b.shapeKey && a.cutKey == b.cutKey && a.dims == b.dims
            && (!req.knownLength || a.metresKey == b.metresKey);
    };
    // A group of the choice: its first statement group and the quantity of all.
    const PartnerGroup* first = nullptr;
    int64_t quantity = 0;
    // Settles the collected group: finds a standard length for its cut length and total quantity
    // and adds the bars. It runs at each change of group and once after the loop; first is cleared
    // at the start, so an early return cannot settle a group twice. The checks stop at the first
    // reason, listed with the place of the group's first statement group.
    auto close = [&]() {
        if (!first)
            return;
        const PartnerGroup& grp = *first;
        first = nullptr;
        const int d = Get_FutosaIndex(static_cast<int16_t>(grp.futosa));
        if (d < 0)
            return list(grp.page, grp.row, UnplacedReason::NoDiameterIndex);
        if (grp.shapeNull)
            return list(grp.page, grp.row, UnplacedReason::NullShape);
        if (grp.cutNull)
            return list(grp.page, grp.row, UnplacedReason::NullCutLength);
        const int64_t cut = grp.cut;
        if (cut == 0)
            return list(grp.page, grp.row, UnplacedReason::ZeroCutLength);
        // The quantity of all weld partners goes in together: 30 and 20 pieces are settled as one
        // lot of 50. With knownLength the stored 伸定尺 is used, or no length if it is Null;
        // otherwise the length comes from the rules.
        const TeiChoice c =
            req.knownLength
                ? Teijyaku_Honsu_Keisan(static_cast<int32_t>(cut), Currency::fromLong(quantity),
                                        grp.metres.isNull() ? std::nullopt
                                                            : std::optional(Currency::fromVariant(grp.metres)),
                                        req.rules.allowance)
                : Teijyaku_Keisan(static_cast<int32_t>(cut), Currency::fromLong(quantity),
                                  static_cast<int32_t>(grp.futosa), req.rules);
        if (!c.chosen)
            return list(grp.page, grp.row, UnplacedReason::NoStandardLength);
        // With slot13Listed set and slot13 off the answer can be 18. Such a group is listed and
        // adds neither bars nor weight, while one without an index still adds its fitted weight.
        const int t = standardLengthIndex(c.Tei_Nagasa.toDouble(), pol.slot13 || pol.slot13Listed);
        if (t == 18 && !pol.slot13)
            return list(grp.page, grp.row, UnplacedReason::LengthWithoutSlot);
        if (t < 0) {
            // Like a row without a standard length: the fitted weight in the
            // 3.5 m column, no bars.
            fitted[d][0] += cut * quantity;
            return list(grp.page, grp.row, UnplacedReason::LengthWithoutSlot);
        }
        r.Syu_TeiHonsu[d][t] += c.Tei_Honsu;
        r.Syu_TeiJyuuryo[d][t] += Currency::fromLong(c.Tei_Honsu) * standardBarWeight(d, t);
        fitted[d][t] += cut * quantity;
    };

    {
        // Welds, cuts and fittings are added for each partner group at once, while the bars wait
        // until the merged group is complete. first points into groups->deformed, so that vector
        // must not change during the loop.
        for (const PartnerGroup& q : groups->deformed) {
            if (!first || !sameGroup(*first, q)) {
                close();
                first = &q;
                quantity = 0;
            }
            r.Syu_KoukyoudoSu += q.highStrength;
            quantity += q.quantity;
            const int64_t futosa = q.futosa;
            const int d = Get_FutosaIndex(static_cast<int16_t>(futosa));
            if (d < 0)
                continue;  // the group is listed when it closes
            int w = weldOf(d, futosa, q.partnerNull, q.partner, false);
            if (w == -2 && pol.partnerFallsBackToOwnSize)
                w = d;
            // The quantity was added above, so the group's bars still count when it closes; only
            // its welds, cuts and fittings are left out.
            if (w == -2) {
                list(q.page, q.row, UnplacedReason::WeldPartnerNoIndex);
                continue;
            }
            r.Syu_Assetu[w] += q.welds;
            if (pol.cuts == CutRule::MembersFiveAndTwo) {
                r.Syu_Setudan[cutIndex(pol.cuts, d, futosa, q.partnerNull, q.partner, 5)] += q.cuts5;
                r.Syu_Setudan[cutIndex(pol.cuts, d, futosa, q.partnerNull, q.partner, 2)] += q.cuts2;
            }
            // Zero under this rule, because cuts5 and cuts2 were just added and the full sum would
            // count them twice.
            const int64_t cuts = pol.cuts == CutRule::MembersFiveAndTwo ? 0 : q.cuts;
            const int64_t neji = q.neji;
            const int64_t plates = q.plates;
            // Take size 16 welded to 19 under Thicker. With fittingsAtOwnSize, ネジ数, plates and
            // cuts all go to 16; in Form::Whole all go to 19; in Form::Page ネジ数 goes to 19 and the
            // other two to 16.
            if (pol.fittingsAtOwnSize) {
                r.Syu_KeijoNejisu[d] += neji;
                r.Syu_KeijoTeityakuban[d] += plates;
                r.Syu_Nejisu[d] += neji;
                r.Syu_Teityakuban[d] += plates;
                r.Syu_Setudan[d] += cuts;
            } else if (form == Form::Whole) {
                r.Syu_KeijoNejisu[w] += neji;
                r.Syu_KeijoTeityakuban[w] += plates;
                r.Syu_Nejisu[w] += neji;
                r.Syu_Teityakuban[w] += plates;
                r.Syu_Setudan[w] += cuts;
            } else {
                r.Syu_Nejisu[w] += neji;
                r.Syu_Teityakuban[d] += plates;
                r.Syu_Setudan[d] += cuts;
            }
        }
        // The loop closes a group only when the next one begins, so the last is closed here;
        // without groups this does nothing.
        close();
    }
    if (req.progress)
        req.progress(1, 2);

    // ウルボン rows per size and weld partner.
    Arr<int64_t, kUSize> ufitted{};
    for (const UrubonGroup& q : groups->urubon) {
        const int u = Get_UrubonIndex(static_cast<int16_t>(q.futosa));
        if (u < 0) {
            list(q.page, q.row, UnplacedReason::NoUrubonSlot);
            continue;
        }
        int v = weldOf(u, q.futosa, q.partnerNull, q.partner, true);
        if (v == -2 && pol.partnerFallsBackToOwnSize)
            v = u;
        // Unlike a deformed group, a ウルボン group stopped here loses its pieces as well, since they
        // are added further down.
        if (v == -2) {
            list(q.page, q.row, UnplacedReason::WeldPartnerNoIndex);
            continue;
        }
        // Listed but not skipped: pieces holds the rows that have a cut length, and the welds of
        // all rows still count.
        if (q.nullCut)
            list(q.page, q.row, UnplacedReason::NullCutLength);
        ufitted[u] += q.pieces;
        r.Syu_UAssetu[v] += q.welds;
        if (form == Form::Page && pol.urubonFittings) {
            r.Syu_Nejisu[v] += q.neji;
            r.Syu_Teityakuban[u] += q.plates;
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
    // Comes after the arrays are filled, because it takes no arguments and has only the result to
    // work from.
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
    // The ends are looked up under the tally's own scope, so with a 登録名 set they must be lines of
    // that name. A refused range returns before rewriteDimensionLists or a tally query has run.
    const auto range = resolveRowRange(db, start, end, request.policy.scope);
    if (!range.ok())
        return Outcome<TallyResult>::fail(range.message);
    return run(db, Form::Page, range.value, request);
}

} // namespace qmv::shared::tally
