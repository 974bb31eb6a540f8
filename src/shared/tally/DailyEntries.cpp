/*
 * Turns requests for production entries into SQL on T_日報月報 and the result rows into plain structs.
 * The period queries share one condition builder that returns SQL text and appends its values to
 * the caller's parameter list, so the parameters already in that list must belong to placeholders
 * standing earlier in the statement. Weights cross the database boundary as raw Currency integers
 * in both directions. Changes to weights and dates run inside a transaction and report how many
 * rows they touched. The remaining functions look up site numbers and names in the register and
 * stock tables.
 */
#include "shared/tally/DailyEntries.h"

#include <QSqlQuery>

namespace qmv::shared::tally {

namespace {

QString weightColumn(WeightBasis b)
{
    // A column name cannot be bound as a parameter, so it is put into the SQL text; only these two
    // fixed names can come out.
    return b == WeightBasis::Fitted ? QStringLiteral("取付重量") : QStringLiteral("重量");
}

// The period as a condition on 転日付: stored dates may carry a time of day,
// so the end is "before the next day".
QString periodCondition(const DatePeriod& p, QVariantList& params)
{
    // For a period ending 2024-03-31 the bound is 2024-04-01, and an entry stored as "2024-03-31
    // 15:00" still sorts below it. Comparing with <= against the last day would lose that entry.
    QString sql = QStringLiteral("転日付 < ?");
    params << p.last.addDays(1).toString(Qt::ISODate);
    // A null first date leaves the period open at the start.
    if (!p.first.isNull()) {
        sql += QStringLiteral(" AND 転日付 >= ?");
        params << p.first.toString(Qt::ISODate);
    }
    return sql;
}

std::optional<Currency> currencyOrNull(const QVariant& v)
{
    // Null stays distinct from a stored zero, since toLongLong would turn both into 0.
    if (v.isNull())
        return std::nullopt;
    return Currency::fromRaw(v.toLongLong());
}

} // namespace

WeightBasis weightBasisOf(const QString& teiToriKubun)
{
    // Surrounding blanks are ignored; anything other than "2", an empty setting included, counts
    // standard weights.
    return teiToriKubun.trimmed() == QLatin1String("2") ? WeightBasis::Fitted : WeightBasis::Standard;
}

int DailyEntries::count(int32_t projectNo)
{
    return m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM T_日報月報 WHERE 工事No = ?"), {projectNo}).toInt();
}

int DailyEntries::countAll()
{
    return m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM T_日報月報")).toInt();
}

void DailyEntries::deleteProject(int32_t projectNo)
{
    m_db.exec(QStringLiteral("DELETE FROM T_日報月報 WHERE 工事No = ?"), {projectNo});
}

void DailyEntries::deleteAll()
{
    m_db.exec(QStringLiteral("DELETE FROM T_日報月報"));
}

std::vector<DaySum> DailyEntries::projectDays(int32_t projectNo, const DatePeriod& period, WeightBasis basis)
{
    QVariantList params{projectNo};
    const QString w = weightColumn(basis);
    // Grouping on the first ten characters joins entries of one day that carry different times.
    // The project number is already in the list, ahead of the dates periodCondition adds, matching
    // the order of the placeholders.
    const QString sql = QStringLiteral("SELECT substr(転日付, 1, 10), 太さ, SUM(%1) FROM T_日報月報 "
                                       "WHERE 工事No = ? AND %1 IS NOT NULL AND %2 GROUP BY 1, 2 ORDER BY 1, 2")
                            .arg(w, periodCondition(period, params));
    std::vector<DaySum> out;
    QSqlQuery q = m_db.exec(sql, params);
    while (q.next()) {
        const QDate day = QDate::fromString(q.value(0).toString(), Qt::ISODate);
        // A group whose text is no real ISO date is left out of the result.
        if (day.isValid())
            out.push_back({day, static_cast<int32_t>(q.value(1).toLongLong()), Currency::fromRaw(q.value(2).toLongLong())});
    }
    return out;
}

std::vector<ProjectSum> DailyEntries::projectSums(const DatePeriod& period, WeightBasis basis)
{
    QVariantList params;
    const QString w = weightColumn(basis);
    // MAX(weight <> 0) is 1 as soon as one row differs from zero, so rows of +5 and -5 give a sum
    // of 0 with nonZero still true.
    const QString sql = QStringLiteral("SELECT 工事No, 太さ, SUM(%1), MAX(%1 <> 0) FROM T_日報月報 "
                                       "WHERE %1 IS NOT NULL AND %2 GROUP BY 工事No, 太さ ORDER BY 工事No, 太さ")
                            .arg(w, periodCondition(period, params));
    std::vector<ProjectSum> out;
    QSqlQuery q = m_db.exec(sql, params);
    while (q.next())
        out.push_back({static_cast<int32_t>(q.value(0).toLongLong()), static_cast<int32_t>(q.value(1).toLongLong()),
                       Currency::fromRaw(q.value(2).toLongLong()), q.value(3).toLongLong() != 0});
    return out;
}

std::vector<DayRow> DailyEntries::dayRows(int32_t projectNo, int32_t yard, const QDate& day)
{
    QVariantList params{projectNo, yard};
    // The same day as first and last covers it from midnight up to the next day. The rowid is
    // returned because writeWeights finds its rows by it.
    const QString sql = QStringLiteral("SELECT rowid, 太さ, 重量, 取付重量 FROM T_日報月報 "
                                       "WHERE 工事No = ? AND 加工場コード = ? AND %1 ORDER BY rowid")
                            .arg(periodCondition({day, day}, params));
    std::vector<DayRow> out;
    QSqlQuery q = m_db.exec(sql, params);
    while (q.next())
        out.push_back({q.value(0).toLongLong(), static_cast<int32_t>(q.value(1).toLongLong()),
                       currencyOrNull(q.value(2)), currencyOrNull(q.value(3))});
    return out;
}

int DailyEntries::writeWeights(const std::vector<WeightWrite>& writes)
{
    int changed = 0;
    Transaction tx(m_db);
    for (const WeightWrite& w : writes) {
        // Both columns are overwritten, so a weight that was Null becomes a number, zero included.
        QSqlQuery q = m_db.exec(QStringLiteral("UPDATE T_日報月報 SET 重量 = ?, 取付重量 = ? WHERE rowid = ?"),
                                {qint64(w.weight.raw()), qint64(w.fitted.raw()), w.rowId});
        // A rowid that no longer exists adds 0 here and raises no error.
        changed += q.numRowsAffected();
    }
    tx.commit();
    return changed;
}

EntrySelection projectEntries(int32_t projectNo)
{
    return {QStringLiteral("工事No = ?"), {projectNo}, {QStringLiteral("転日付"), QStringLiteral("行")}};
}

EntrySelection shippingEntries(int32_t siteNo)
{
    // Entries with the same registered number stand together in floor order, the two columns by
    // which redate picks its range.
    return {QStringLiteral("工事No = ?"), {siteNo}, {QStringLiteral("本数"), QStringLiteral("行"), QStringLiteral("転日付")}};
}

// Both floor limits are included, and a lowFloor above highFloor changes nothing. The new value is
// a plain date, so a time of day stored with the old one is dropped.
int DailyEntries::redate(int32_t siteNo, const Redating& r)
{
    Transaction tx(m_db);
    // Stored dates may carry a time of day: the day is their first ten characters.
    QSqlQuery q = m_db.exec(QStringLiteral("UPDATE T_日報月報 SET 転日付 = ? WHERE 工事No = ? AND 本数 = ? "
                                           "AND 行 IS NOT NULL AND 行 <= ? AND 行 >= ? AND substr(転日付, 1, 10) = ?"),
                            {r.to.toString(Qt::ISODate), siteNo, r.registered, r.highFloor, r.lowFloor,
                             r.from.toString(Qt::ISODate)});
    const int changed = q.numRowsAffected();
    tx.commit();
    return changed;
}

std::optional<int32_t> siteNumberOf(Database& torvel, int32_t slot)
{
    const auto rows = torvel.rows(QStringLiteral("SELECT 現場番号 FROM 工事テーブル WHERE 番号 = ?"), {slot});
    if (rows.empty())
        return std::nullopt;
    const QVariant site = rows.front().value(QStringLiteral("現場番号"));
    if (site.isNull() || site.toString().trimmed().isEmpty())
        return std::nullopt;
    bool ok = false;
    // Text that is not wholly a number, such as "12a", counts as no site number.
    const qint64 n = site.toString().trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return static_cast<int32_t>(n);
}

namespace {
std::optional<QString> nameOf(Database& db, const QString& sql, int32_t key)
{
    QSqlQuery q = db.exec(sql, {key});
    if (!q.next())
        return std::nullopt;
    // A row with a Null name gives an empty text, which callers can tell from nullopt for no row.
    return q.value(0).toString();
}
} // namespace

std::optional<QString> stockProjectName(Database& zorez, int32_t projectNo)
{
    return nameOf(zorez, QStringLiteral("SELECT 工事名 FROM T_工事 WHERE 工事No = ? ORDER BY rowid LIMIT 1"), projectNo);
}

std::optional<QString> stockYardName(Database& zorez, int32_t yard)
{
    return nameOf(zorez, QStringLiteral("SELECT 加工場名 FROM T_加工場 WHERE 加工場コード = ? ORDER BY rowid LIMIT 1"), yard);
}

std::map<int32_t, QString> stockProjectNames(Database& zorez)
{
    // When a number occurs more than once, emplace keeps the name met first and ignores the later
    // ones.
    std::map<int32_t, QString> out;
    QSqlQuery q = zorez.exec(QStringLiteral("SELECT 工事No, 工事名 FROM T_工事 ORDER BY 工事No"));
    while (q.next())
        out.emplace(static_cast<int32_t>(q.value(0).toLongLong()), q.value(1).toString());
    return out;
}

} // namespace qmv::shared::tally
