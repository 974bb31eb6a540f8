/*
 * Turns field values into text, and removes begun lines from the processing list while logging
 * what went. DadorTable_check1 only supplies a wording to removeBegunLines, which deletes through
 * ListRepository and hands the line numbers of the removed rows to logDeletedLines. Deletion comes
 * before logging, and a closed log doesn't stop the deletion.
 */
#include "shared/ListRows.h"

#include "platform/core/DayLog.h"
#include "platform/core/SystemInfo.h"
#include "platform/db/Database.h"
#include "shared/Session.h"
#include "shared/list/ListRepository.h"

#include <cmath>

namespace qmv::shared {

QString Get_FieldText(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return {};
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        // Whole numbers lose their decimal part: 12.0 gives "12", 2.5 goes on to the line below.
        // The 1e15 bound keeps the cast within qint64 and turns away infinity, which passes the
        // floor test.
        if (d == std::floor(d) && std::fabs(d) < 1e15)
            return QString::number(static_cast<qint64>(d));
        return QString::number(d, 'g', 15);
    }
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return value.toString();
    }
}

std::vector<list::RemovedRow> removeBegunLines(Session& s, const QString& wording, const QList<int64_t>& begunRows)
{
    // Tested before the database, so an opening that began no lines ends quietly even with no
    // project open.
    if (begunRows.isEmpty())
        return {};
    if (!s.dbGenba)
        throw DbError("project database is not open");
    // By row id alone: whatever a line holds, only the ones given go.
    list::ListRepository repo(*s.dbGenba);
    const std::vector<list::RemovedRow> removed = repo.remove(begunRows);
    std::vector<int32_t> numbers;
    // Taken from the rows the repository reports as removed, not from the ids asked for.
    for (const list::RemovedRow& row : removed)
        numbers.push_back(row.gyoNo);
    logDeletedLines(s, numbers, wording);
    return removed;
}

int DadorTable_check1(Session& s, const QList<int64_t>& begunRows)
{
    return static_cast<int>(
        removeBegunLines(s, QStringLiteral(" は、新規の行何も入力なし(DadorTable_check1)  "), begunRows).size());
}

void logDeletedLines(Session& s, const std::vector<int32_t>& gyoNos)
{
    logDeletedLines(s, gyoNos, QStringLiteral(" を削除 "));
}

void logDeletedLines(Session& s, const std::vector<int32_t>& gyoNos, const QString& wording)
{
    if (s.DadorLogOpen == 0 || s.DadorLogPath.isEmpty())
        return;
    for (int32_t n : gyoNos)
        DayLog::appendQuoted(s.DadorLogPath,
                             QString::number(n) + wording + SystemInfo::now().time().toString(QStringLiteral("H:mm:ss")));
}

} // namespace qmv::shared
