/*
 * Counts and deletes daily entries directly in the database, keeping no copy, so a count holds
 * only for the moment it is taken.
 */
#include "zoriri/engine/project/DailyEntries.h"

namespace qmv::zoriri::project {

int DailyEntries::count(int32_t projectNo)
{
    return m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM T_日報月報 WHERE 工事No = ?"), {projectNo}).toInt();
}

int DailyEntries::countAll()
{
    return m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM T_日報月報")).toInt();
}

// A number without entries deletes nothing and raises no error.
void DailyEntries::deleteProject(int32_t projectNo)
{
    m_db.exec(QStringLiteral("DELETE FROM T_日報月報 WHERE 工事No = ?"), {projectNo});
}

void DailyEntries::deleteAll()
{
    m_db.exec(QStringLiteral("DELETE FROM T_日報月報"));
}

// Reads the stock database, not the one DailyEntries works on; a NULL name becomes an empty
// string.
std::vector<StockProject> stockProjects(Database& zorez)
{
    std::vector<StockProject> out;
    QSqlQuery q = zorez.exec(QStringLiteral("SELECT 工事No, 工事名 FROM T_工事 ORDER BY 工事No"));
    while (q.next())
        out.push_back({static_cast<int32_t>(q.value(0).toLongLong()), q.value(1).toString()});
    return out;
}

} // namespace qmv::zoriri::project
