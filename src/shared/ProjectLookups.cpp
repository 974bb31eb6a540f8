/*
 * Single-row lookups in the master and customer databases, each run as a parameterised query. A
 * missing row is kept apart from a Null column where callers need the difference, while
 * destinationNumbers() folds both into 0. loadGradeNames() builds on sdName() and writes its
 * results into the session.
 */
#include "shared/ProjectLookups.h"

#include "shared/RowValues.h"
#include "shared/Session.h"

#include <QSqlQuery>
#include <QVariant>

namespace qmv::shared {

std::optional<CurrentProjectRow> findProjectByDataPath(Database& torvel, const QString& dataPath)
{
    // Both sides are trimmed and case is ignored, so a padded or differently cased path still
    // matches; the lowest 番号 wins among duplicates.
    QSqlQuery q = torvel.exec(
        QStringLiteral("SELECT 番号, 工事名, 長い工事名, 工事名区切り文字数, 取引先コード FROM 工事テーブル "
                       "WHERE TRIM(データパス) = ? COLLATE NOCASE ORDER BY 番号 LIMIT 1"),
        {dataPath.trimmed()});
    if (!q.next())
        return std::nullopt;
    CurrentProjectRow r;
    r.number = static_cast<int32_t>(q.value(0).toLongLong());
    r.name = optText(q.value(1));
    r.longName = optText(q.value(2));
    r.split = optInt(q.value(3));
    r.customerCode = optInt(q.value(4));
    return r;
}

std::optional<ProjectSupplyRow> projectSupply(Database& torvel, const QString& dataPath)
{
    QSqlQuery q =
        torvel.exec(QStringLiteral("SELECT 取引先コード, 支給形態 FROM 工事テーブル WHERE データパス = ?"), {dataPath});
    if (!q.next())
        return std::nullopt;
    // A Null 支給形態 converts to 0 and so counts as not own material.
    return ProjectSupplyRow{q.value(1).toInt() == 1, optInt(q.value(0))};
}

ProjectDestinationNumbers destinationNumbers(Database& torvel, int32_t projectNo)
{
    QSqlQuery q =
        torvel.exec(QStringLiteral("SELECT 現場番号, 職長番号 FROM 工事テーブル WHERE 番号 = ? ORDER BY 番号 LIMIT 1"),
                    {projectNo});
    if (!q.next())
        return {};
    return {q.value(0).toLongLong(), q.value(1).toLongLong()};
}

std::optional<QString> customerName(Database& kyaku, int32_t code)
{
    QSqlQuery q = kyaku.exec(
        QStringLiteral("SELECT 会社名 FROM T_取引先 WHERE 会社コード = ? ORDER BY rowid LIMIT 1"), {code});
    if (!q.next())
        return std::nullopt;
    return optText(q.value(0)).value_or(QString());
}

std::optional<SdNameRow> sdName(Database& torvel, int code)
{
    QSqlQuery q =
        torvel.exec(QStringLiteral("SELECT SD名 FROM T_SD WHERE SDコード = ? ORDER BY rowid LIMIT 1"), {code});
    if (!q.next())
        return std::nullopt;
    return SdNameRow{optText(q.value(0))};
}

// Both ends of the range are included, and each code indexes SDMei directly, so the caller must
// keep first and last within that array.
QList<int> loadGradeNames(Session& s, Database& torvel, int first, int last, GradeNameReading how)
{
    QList<int> missing;
    for (int code = first; code <= last; ++code) {
        std::optional<SdNameRow> row;
        try {
            row = sdName(torvel, code);
        } catch (const DbError&) {
            // Rethrowing ends the load midway: names stored for earlier codes remain, and the list
            // of missing codes is lost.
            if (!how.failedReadIsMissing)
                throw;
            row.reset();
        }
        if (!row) {
            missing << code;
            continue;
        }
        // A row with a Null name is not reported as missing; the option only decides whether the
        // old name stays or becomes empty.
        if (row->name || !how.nullNameKeepsOld)
            s.SDMei[static_cast<std::size_t>(code)] = row->name.value_or(QString()).trimmed();
    }
    return missing;
}

} // namespace qmv::shared
