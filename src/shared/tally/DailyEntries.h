#pragma once
// The daily production entries T_日報月報 of the master database: one row per
// project, yard, transfer date and diameter (per member and floor as well in
// shipping-date mode), written by the transfers. The production reports read
// their sums here, the clearing form counts and deletes them, the correction
// reads one day and writes its weights back. Every query is bound; dates are
// compared as the ISO dates they are stored as; weights are summed over the
// stored Currency integers, so every sum is exact.

#include "platform/core/Vb.h"
#include "platform/db/Database.h"
#include "shared/tally/ReportPeriods.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace qmv::shared::tally {

using vb::Currency;

// Which weight a report counts: 重量 (standard lengths) or 取付重量 (installed).
enum class WeightBasis { Standard, Fitted };
// The program-wide switch TeiToriKubun: "2" counts installed weights.
WeightBasis weightBasisOf(const QString& teiToriKubun);

// The sum of one diameter (in mm, any size the rows carry) on one day.
struct DaySum {
    QDate day;
    int32_t futosa = 0;
    Currency weight;
};

// The sum of one project and diameter over a period; `nonZero` when at least
// one of its rows has a weight other than 0.
struct ProjectSum {
    int32_t project = 0;
    int32_t futosa = 0;
    Currency weight;
    bool nonZero = false;
};

// One row of a day of one project and yard, as the correction loads it.
struct DayRow {
    qint64 rowId = 0;
    int32_t futosa = 0;
    std::optional<Currency> weight;  // 重量 (null when Null)
    std::optional<Currency> fitted;  // 取付重量
};

struct WeightWrite {
    qint64 rowId = 0;
    Currency weight;
    Currency fitted;
};

// One re-dating of the shipping-date correction (see DailyEntries::redate).
struct Redating {
    int32_t registered = 0;
    int32_t highFloor = 0;
    int32_t lowFloor = 0;
    QDate from;
    QDate to;
};

class DailyEntries {
public:
    explicit DailyEntries(Database& torvel) : m_db(torvel) {}

    int count(int32_t projectNo);
    int countAll();
    // Each delete is one statement: it removes every matching row or none.
    void deleteProject(int32_t projectNo);
    void deleteAll();

    // Per day and diameter, the rows of one project within the period whose
    // weight of the basis is not Null.
    std::vector<DaySum> projectDays(int32_t projectNo, const DatePeriod& period, WeightBasis basis);
    // Per project and diameter, every row within the period (Null weights
    // skipped), in order of project and diameter.
    std::vector<ProjectSum> projectSums(const DatePeriod& period, WeightBasis basis);

    // The rows of one project, yard and day in the order they were written.
    std::vector<DayRow> dayRows(int32_t projectNo, int32_t yard, const QDate& day);
    // Writes both weights of the given rows in one transaction (all or none);
    // the number of rows changed.
    int writeWeights(const std::vector<WeightWrite>& writes);

    // The shipping-date correction: the entries of one site (工事No) whose
    // registered number (本数) is `registered`, dated `from` and on a floor
    // (行) from `lowFloor` up to `highFloor`, all get the date `to`, in one
    // transaction; the number of entries changed. An entry with no floor or
    // no date never matches.
    int redate(int32_t siteNo, const Redating& r);

private:
    Database& m_db;
};

// The rows of one project as the shipping-date table grid lists them: the
// condition, its parameters and the order (date, then floor).
struct EntrySelection {
    QString where;
    QVariantList params;
    QStringList orderBy;
};
EntrySelection projectEntries(int32_t projectNo);

// The entries of one site as the shipping-date correction lists them: by
// registered number (本数), floor (行) and date.
EntrySelection shippingEntries(int32_t siteNo);

// 現場番号 of a register slot, read through the master handle: nullopt when
// the slot has no row or its site number is empty.
std::optional<int32_t> siteNumberOf(Database& torvel, int32_t slot);

// The name of a stock project or yard by its number: nullopt when there is
// no such row, "" for a Null name.
std::optional<QString> stockProjectName(Database& zorez, int32_t projectNo);
std::optional<QString> stockYardName(Database& zorez, int32_t yard);

// T_工事 of the stock database: name by 工事No (Null names as empty texts).
std::map<int32_t, QString> stockProjectNames(Database& zorez);

} // namespace qmv::shared::tally
