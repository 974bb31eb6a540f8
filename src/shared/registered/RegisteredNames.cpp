#include "shared/registered/RegisteredNames.h"

#include "shared/CodeTables.h"
#include "shared/schema/Schema.h"
#include "shared/tally/Tally.h"

#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <limits>
#include <tuple>

namespace qmv::shared::registered {

namespace {

std::vector<RegisteredName> readNames(Database& hiroi, const QString& where,
                                      const QString& order = QStringLiteral("登録AN, rowid"))
{
    std::vector<RegisteredName> out;
    if (!hiroi.tableExists(kTable))
        return out;
    // Files from before the totals were kept have no total columns yet.
    const auto column = [&](const char* c) {
        const QString name = QString::fromUtf8(c);
        return hiroi.columnExists(kTable, name) ? name : QStringLiteral("NULL");
    };
    QSqlQuery q = hiroi.exec(QStringLiteral("SELECT 登録AN, 登録名, 部位番号, 表示番号, %1, %2 FROM 登録名 %3 ORDER BY %4")
                                 .arg(column("定尺重量合計"), column("取付重量合計"), where, order));
    while (q.next()) {
        RegisteredName r;
        r.hasNumber = !q.value(0).isNull();
        r.number = static_cast<int32_t>(q.value(0).toLongLong());
        r.name = q.value(1).isNull() ? QString() : q.value(1).toString();
        r.memberKind = static_cast<int32_t>(q.value(2).toLongLong());
        r.picked = q.value(3).toLongLong() == 1;
        r.standardTotal = vb::Currency::fromVariant(q.value(4));
        r.fittedTotal = vb::Currency::fromVariant(q.value(5));
        out.push_back(std::move(r));
    }
    return out;
}

// Whole kilograms from ten-thousandths, halves up (the totals are never
// negative; a negative one rounds the same way towards +infinity).
int64_t roundHalfUp(int64_t raw)
{
    const int64_t scale = vb::Currency::Scale;
    const int64_t shifted = raw + scale / 2;
    return shifted >= 0 ? shifted / scale : -((-shifted + scale - 1) / scale);
}

// The unit mass of a diameter in its class, in g/m; 0 for a diameter the
// class has not.
int32_t gramsPerMetre(int64_t diameter, bool urubon)
{
    const auto d = static_cast<int16_t>(std::clamp<int64_t>(diameter, -1, 1000));
    const int16_t size = urubon ? Get_UrubonIndex(d) : Get_FutosaIndex(d);
    return size >= 0 ? unitMassGramsPerMetre(size) : 0;
}

} // namespace

std::vector<RegisteredName> listNames(Database& hiroi)
{
    return readNames(hiroi, QString());
}

std::vector<RegisteredName> listNamesByText(Database& hiroi)
{
    return readNames(hiroi, QString(), QStringLiteral("登録名, 登録AN, rowid"));
}

std::vector<RegisteredName> pickedNames(Database& hiroi)
{
    return readNames(hiroi, QStringLiteral("WHERE 表示番号 = 1"));
}

void setPicked(Database& hiroi, int32_t number, bool picked)
{
    hiroi.exec(QStringLiteral("UPDATE 登録名 SET 表示番号 = ? WHERE 登録AN = ?"), {picked ? 1 : 0, number});
}

void setAllPicks(Database& hiroi, bool picked)
{
    const int pick = picked ? 1 : 0;
    hiroi.exec(QStringLiteral("UPDATE 登録名 SET 表示番号 = ? WHERE 表示番号 IS NOT ?"), {pick, pick});
}

void clearNumberedPicks(Database& hiroi)
{
    hiroi.exec(QStringLiteral("UPDATE 登録名 SET 表示番号 = ? WHERE 登録AN IS NOT NULL AND 表示番号 IS NOT ?"), {0, 0});
}

void setPicksInRange(Database& hiroi, int64_t from, int64_t to, bool picked)
{
    hiroi.exec(QStringLiteral("UPDATE 登録名 SET 表示番号 = ? WHERE 登録AN BETWEEN ? AND ?"),
               {picked ? 1 : 0, static_cast<qlonglong>(from), static_cast<qlonglong>(to)});
}

int32_t nextNumber(Database& hiroi)
{
    int64_t highest = 0;
    const QString number = QStringLiteral("登録AN");
    for (const QString& t : hiroi.tables()) {
        if (!hiroi.columnExists(t, number))
            continue;
        const QVariant v =
            hiroi.scalar(QStringLiteral("SELECT MAX(%1) FROM %2").arg(Database::quote(number), Database::quote(t)));
        if (!v.isNull())
            highest = std::max<int64_t>(highest, v.toLongLong());
    }
    if (highest >= std::numeric_limits<int32_t>::max())
        throw DbError(QStringLiteral("登録名の番号がこれ以上増やせません").toStdString());
    return static_cast<int32_t>(highest + 1);
}

int32_t addName(Database& hiroi, const QString& name)
{
    auto tx = hiroi.transaction();
    const int32_t number = nextNumber(hiroi);
    hiroi.exec(QStringLiteral("INSERT INTO 登録名 (登録AN, 登録名, 部位番号, 表示番号, 定尺重量合計, 取付重量合計) "
                              "VALUES (?, ?, 0, 0, 0, 0)"),
               {number, name});
    tx.commit();
    return number;
}

void renameName(Database& hiroi, int32_t number, const QString& name)
{
    hiroi.exec(QStringLiteral("UPDATE 登録名 SET 登録名 = ? WHERE 登録AN = ?"), {name, number});
}

void ensureTotalColumns(Database& hiroi)
{
    if (!hiroi.tableExists(kTable))
        return;
    auto tx = hiroi.transaction();
    for (const char* c : {"取付重量合計", "定尺重量合計"}) {
        const QString col = QString::fromUtf8(c);
        if (!hiroi.columnExists(kTable, col)) {
            ColumnDef def;
            def.name = col;
            def.type = ColType::Real;
            hiroi.addColumn(kTable, def);
        }
    }
    tx.commit();
}

std::map<int64_t, NameWeights> computeNameWeights(Database& project, const NameWeightPolicy& policy)
{
    // One row per name, diameter, class and standard length; the summing is
    // the database's, the weights are ours. An empty class counts with the
    // deformed bars. Every line of a name is read, so the list is scanned:
    // neither the condition nor the grouping leads with 登録名, whose index
    // would otherwise be walked with a lookup for every line.
    QSqlQuery q = project.exec(QStringLiteral(
        "SELECT 登録名, 太さ, CASE WHEN 予備2 = 2 THEN 2 ELSE 1 END AS kind, 伸定尺, "
        "SUM(CAST(伸切寸 AS INTEGER) * CAST(合計 AS INTEGER)), SUM(伸総計) FROM 加工テーブル "
        "WHERE IFNULL(登録名, 0) <> 0 GROUP BY 太さ, 登録名, kind, 伸定尺"));
    struct Group {
        int64_t standardRaw = 0;   // Σ of each length's weight, each rounded to kg first
        // Installed weight in (gram/metre × millimetre) units: exact, divided
        // once at the end.
        int64_t installedGramMillimetres = 0;
        // The same kept per standard length to four decimals.
        int64_t installedRaw = 0;
        bool urubonOnly = true;
    };
    std::map<std::tuple<int64_t, int64_t, int>, Group> groups;
    while (q.next()) {
        const int64_t number = q.value(0).toLongLong();
        const int64_t diameter = q.value(1).toLongLong();
        const bool urubon = q.value(2).toInt() == 2;
        const int64_t cutTotal = q.value(4).toLongLong();
        const int64_t bars = q.value(5).toLongLong();
        Group& g = groups[{number, diameter, policy.splitUrubon && urubon ? 2 : 1}];
        g.urubonOnly = g.urubonOnly && urubon;

        const int64_t gramMillimetres = cutTotal * gramsPerMetre(diameter, urubon);
        g.installedGramMillimetres += gramMillimetres;
        // kg to four decimals: g·mm / 1e6 kg = raw / 1e4, so raw = g·mm / 100,
        // rounded half to even as the currency type does.
        const int64_t whole = gramMillimetres / 100;
        const int64_t rest = gramMillimetres % 100;
        g.installedRaw += whole + ((rest > 50 || (rest == 50 && (whole & 1))) ? 1 : 0);

        const int16_t size = urubon ? int16_t(-1) : sizeIndexOfDiameter(static_cast<int32_t>(std::clamp<int64_t>(diameter, -1, 1000)));
        if (size >= 0 && size < 12 && !q.value(3).isNull()) {
            const int t = tally::standardLengthIndex(vb::Currency::fromVariant(q.value(3)).toDouble(), policy.slot13);
            if (t >= 0)
                g.standardRaw += roundHalfUp(tally::standardBarWeight(size, t).raw() * bars) * vb::Currency::Scale;
        }
    }

    std::map<int64_t, NameWeights> out;
    for (const auto& [key, g] : groups) {
        const int64_t standardKg = g.standardRaw / vb::Currency::Scale;
        int64_t installedKg = policy.installedFromLengthsToFourDecimals
                                  ? roundHalfUp(g.installedRaw)
                                  : (g.installedGramMillimetres + 500000) / 1000000;
        if (policy.capInstalled && (!g.urubonOnly || policy.capEverySize))
            installedKg = std::min(installedKg, standardKg);
        NameWeights& w = out[std::get<0>(key)];
        w.standard += vb::Currency::fromLong(standardKg);
        w.installed += vb::Currency::fromLong(installedKg);
    }
    return out;
}

void writeNameWeights(Database& hiroi, const std::map<int64_t, NameWeights>& weights, const NameWeightPolicy& policy)
{
    if ((weights.empty() && !policy.writeWhenNoNamedLines) || !hiroi.tableExists(kTable))
        return;
    ensureTotalColumns(hiroi);
    // The totals are whole kilograms and stored as such.
    const auto kg = [](vb::Currency c) { return QVariant::fromValue<qlonglong>(c.raw() / vb::Currency::Scale); };
    std::vector<QVariantList> rows;
    for (const RegisteredName& n : listNames(hiroi)) {
        if (!n.hasNumber)
            continue;
        const auto it = weights.find(n.number);
        if (it != weights.end()) {
            const QVariant standard = kg(it->second.standard);
            const QVariant installed = kg(it->second.installed);
            rows.push_back({standard, installed, n.number, standard, installed});
        } else if (policy.resetNamesWithoutLines) {
            rows.push_back({0, 0, n.number, 0, 0});
        }
    }
    auto tx = hiroi.transaction();
    hiroi.execBatch(QStringLiteral("UPDATE 登録名 SET 定尺重量合計 = ?, 取付重量合計 = ? WHERE 登録AN = ? "
                                   "AND (定尺重量合計 IS NOT ? OR 取付重量合計 IS NOT ?)"),
                    rows);
    if (!policy.resetNamesWithoutLines)
        hiroi.exec(QStringLiteral("UPDATE 登録名 SET 定尺重量合計 = COALESCE(定尺重量合計, 0), "
                                  "取付重量合計 = COALESCE(取付重量合計, 0) "
                                  "WHERE 定尺重量合計 IS NULL OR 取付重量合計 IS NULL"));
    tx.commit();
}

} // namespace qmv::shared::registered
