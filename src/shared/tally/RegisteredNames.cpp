/*
 * Works out the two weights of each registered name and stores them with the name. One grouped
 * query on the processing list delivers sums by name, size, standard length and steel group; these
 * are merged into size groups, rounded, capped if the policy asks for it, and added up by name.
 * Writing goes only to the take-off database, and a row is updated only where a total differs. The
 * pick functions change 表示番号 alone and are independent of the weights.
 */
#include "shared/tally/RegisteredNames.h"

#include "shared/CodeTables.h"
#include "shared/tally/Tally.h"

#include <QSqlQuery>

namespace qmv::shared::tally {

namespace {

const QString kNames = QStringLiteral("登録名");

// The installed weight of `mm` millimetres at `gramsPerMetre`, exactly, in
// millionths of a kilogram.
int64_t installedMicroKg(int64_t mm, int32_t gramsPerMetre)
{
    // Millimetres times grams per metre are milligrams, which are millionths of a kilogram: 4000
    // mm at 995 g/m give 3,980,000, or 3.98 kg.
    return mm * gramsPerMetre;
}

vb::Currency fromMicroKgRoundedHalfUp(int64_t micro)
{
    // Whole kilograms from millionths: add half a kilogram, drop the rest.
    const int64_t kg = (micro + 500000) / 1000000;
    return vb::Currency::fromLong(kg);
}

// The unit mass of a size in a steel group, in g/m; 0 for a size the group
// has not.
int32_t gramsPerMetre(int size, bool urubon)
{
    if (urubon) {
        // 16 is a deformed diameter as well, so a lookup by diameter would find D16; the ウルボン bar
        // is therefore named by its own index, 17.
        if (size == 16)
            return unitMassGramsPerMetre(17);
        if (size == 6 || size == 7 || size == 9 || size == 11 || size == 12)
            return unitMassGramsPerMetre(sizeIndexOfDiameter(size));
        return 0;
    }
    const int16_t index = sizeIndexOfDiameter(size);
    // The upper bound shuts out the ウルボン indexes from 12 on, so such a size weighs 0 in the
    // deformed group.
    return index >= 0 && index < 12 ? unitMassGramsPerMetre(index) : 0;
}

} // namespace

void ensureNameTotalColumns(Database& takeOff)
{
    if (!takeOff.tableExists(kNames))
        return;
    // Both columns are added in one transaction, so a failure does not leave the table with just
    // one of them. Columns already present are left alone, which makes repeated calls harmless.
    auto tx = takeOff.transaction();
    for (const char* column : {"取付重量合計", "定尺重量合計"}) {
        const QString c = QString::fromUtf8(column);
        if (!takeOff.columnExists(kNames, c)) {
            ColumnDef def;
            def.name = c;
            def.type = ColType::Currency;
            takeOff.addColumn(kNames, def);
        }
    }
    tx.commit();
}

std::vector<RegisteredName> readRegisteredNames(Database& takeOff)
{
    std::vector<RegisteredName> out;
    if (!takeOff.tableExists(kNames))
        return out;
    // Both totals are read only when both columns exist; otherwise they stay 0 in the result. The
    // row id in the sort order keeps rows with equal or empty 登録AN in a steady order.
    const bool totals = takeOff.columnExists(kNames, QStringLiteral("定尺重量合計"))
                        && takeOff.columnExists(kNames, QStringLiteral("取付重量合計"));
    QSqlQuery q = takeOff.exec(
        QStringLiteral("SELECT \"登録AN\", \"登録名\", \"表示番号\"%1 FROM \"登録名\" ORDER BY \"登録AN\", _rowid_")
            .arg(totals ? QStringLiteral(", \"定尺重量合計\", \"取付重量合計\"") : QString()));
    while (q.next()) {
        RegisteredName n;
        n.number = q.value(0);
        n.name = q.value(1).toString();
        n.pick = q.value(2).toInt();
        if (totals) {
            n.standardTotal = vb::Currency::fromVariant(q.value(3));
            n.installedTotal = vb::Currency::fromVariant(q.value(4));
        }
        out.push_back(n);
    }
    return out;
}

void setPick(Database& takeOff, qint64 number, int pick)
{
    takeOff.exec(QStringLiteral("UPDATE \"登録名\" SET \"表示番号\" = ? WHERE \"登録AN\" = ?"), {pick, number});
}

void setAllPicks(Database& takeOff, int pick)
{
    // IS NOT also compares NULL, so rows whose pick is still empty are set too, while rows that
    // already hold the value are not rewritten.
    takeOff.exec(QStringLiteral("UPDATE \"登録名\" SET \"表示番号\" = ? WHERE \"表示番号\" IS NOT ?"), {pick, pick});
}

void setPicksInRange(Database& takeOff, qint64 from, qint64 to, int pick)
{
    takeOff.exec(QStringLiteral("UPDATE \"登録名\" SET \"表示番号\" = ? WHERE \"登録AN\" BETWEEN ? AND ?"),
                 {pick, from, to});
}

std::map<qint64, NameWeights> computeNameWeights(Database& project, const NameWeightPolicy& policy)
{
    // One group per name, size, standard length and steel group. An empty
    // steel class counts with the deformed bars.
    const QString group = policy.splitUrubon ? QStringLiteral("(CASE WHEN \"予備2\" = 2 THEN 2 ELSE 1 END)")
                                             : QStringLiteral("1");
    QSqlQuery q = project.exec(
        QStringLiteral("SELECT \"登録名\", \"太さ\", \"伸定尺\", %1, SUM(\"伸切寸\" * \"合計\"), SUM(\"伸総計\") "
                       "FROM \"加工テーブル\" WHERE \"登録名\" IS NOT NULL AND \"登録名\" <> 0 "
                       "GROUP BY \"登録名\", \"太さ\", \"伸定尺\", %1 ORDER BY 1, 2, 4")
            .arg(group));
    struct SizeGroup {
        vb::Currency standard;     // Σ of each length's weight, each rounded first
        int64_t installedMicro = 0;
        bool urubon = false;
    };
    std::map<std::tuple<qint64, int, int>, SizeGroup> sizes;
    while (q.next()) {
        const qint64 number = q.value(0).toLongLong();
        const int size = q.value(1).toInt();
        const double metres = q.value(2).toDouble();
        const bool urubon = q.value(3).toInt() == 2;
        const int64_t cutMm = q.value(4).toLongLong();
        const int64_t bars = q.value(5).toLongLong();
        SizeGroup& g = sizes[{number, size, urubon ? 2 : 1}];
        g.urubon = urubon;
        if (!urubon) {
            const int16_t d = sizeIndexOfDiameter(size);
            // An empty standard length would convert to 0 metres, so it is caught here and given
            // no length index. Such lines add no standard weight but still count as installed.
            const int t = q.value(2).isNull() ? -1 : standardLengthIndex(metres, policy.slot13);
            // Each length is rounded before it is added: two lengths of 10.4 kg each give 20, not
            // the 21 that rounding their sum of 20.8 would give.
            if (d >= 0 && d < 12 && t >= 0)
                g.standard += wholeKg(standardBarWeight(d, t) * vb::Currency::fromLong(bars));
        }
        g.installedMicro += installedMicroKg(cutMm, gramsPerMetre(size, urubon));
    }
    std::map<qint64, NameWeights> out;
    for (const auto& [key, g] : sizes) {
        // The installed weight is rounded once per size group, after all its lengths are summed:
        // three parts of 0.4 kg make 1.2 and count as 1, where rounding each part would give 0.
        vb::Currency installed = fromMicroKgRoundedHalfUp(g.installedMicro);
        // The cap applies per size group, so spare standard weight of one size cannot offset
        // another. With standard against installed of 50 to 60 and 100 to 80, the name gets 50 +
        // 80 = 130 installed, not 140.
        if (policy.capInstalled && (!g.urubon || policy.capEverySize) && g.standard < installed)
            installed = g.standard;
        NameWeights& w = out[std::get<0>(key)];
        w.standard += g.standard;
        w.installed += installed;
    }
    return out;
}

void writeNameWeights(Database& takeOff, const std::map<qint64, NameWeights>& weights, const NameWeightPolicy& policy)
{
    if (weights.empty() || !takeOff.tableExists(kNames))
        return;
    // Opens and commits a transaction of its own, so it runs before the one below begins.
    ensureNameTotalColumns(takeOff);
    // The totals are whole kilograms and stored as such.
    const auto kg = [](vb::Currency c) { return QVariant::fromValue<qlonglong>(c.raw() / vb::Currency::Scale); };
    // The totals are bound twice, once to set and once to compare. IS NOT treats an empty total as
    // different from 0, so it gets filled.
    const QString update = QStringLiteral(
        "UPDATE \"登録名\" SET \"定尺重量合計\" = ?, \"取付重量合計\" = ? WHERE \"登録AN\" = ? "
        "AND (\"定尺重量合計\" IS NOT ? OR \"取付重量合計\" IS NOT ?)");
    auto tx = takeOff.transaction();
    // The names are read completely into a vector first, so the updates do not run against an open
    // query on the same table. Rows without a number cannot be matched and are skipped.
    for (const RegisteredName& n : readRegisteredNames(takeOff)) {
        if (n.number.isNull())
            continue;
        const auto it = weights.find(n.number.toLongLong());
        if (it != weights.end()) {
            const QVariant standard = kg(it->second.standard);
            const QVariant installed = kg(it->second.installed);
            takeOff.exec(update, {standard, installed, n.number, standard, installed});
        } else if (policy.resetNamesWithoutLines) {
            takeOff.exec(update, {0, 0, n.number, 0, 0});
        }
    }
    // Names without lines keep their earlier totals under this policy; only empty totals are
    // turned into 0.
    if (!policy.resetNamesWithoutLines)
        takeOff.exec(QStringLiteral("UPDATE \"登録名\" SET \"定尺重量合計\" = COALESCE(\"定尺重量合計\", 0), "
                                    "\"取付重量合計\" = COALESCE(\"取付重量合計\", 0) "
                                    "WHERE \"定尺重量合計\" IS NULL OR \"取付重量合計\" IS NULL"));
    tx.commit();
}

} // namespace qmv::shared::tally
