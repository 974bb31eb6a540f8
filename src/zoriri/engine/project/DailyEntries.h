#pragma once
// The daily production entries T_日報月報 of the master database, as the
// clearing form sees them: counted and deleted per stock-side project number
// or all at once; and the stock program's project list T_工事.

#include "platform/db/Database.h"

#include <QString>
#include <vector>

namespace qmv::zoriri::project {

class DailyEntries {
public:
    explicit DailyEntries(Database& torvel) : m_db(torvel) {}

    int count(int32_t projectNo);
    int countAll();
    // Each delete is one statement: it removes every matching row or none.
    void deleteProject(int32_t projectNo);
    void deleteAll();

private:
    Database& m_db;
};

struct StockProject {
    int32_t number = 0;
    QString name;
};

// T_工事 of the stock database in order of 工事No.
std::vector<StockProject> stockProjects(Database& zorez);

} // namespace qmv::zoriri::project
