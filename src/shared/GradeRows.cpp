/*
 * Reads before it writes: the table's existence, the row count and the missing codes are checked
 * first, so a list that needs nothing starts no transaction.
 */
#include "shared/GradeRows.h"

#include <QList>
#include <QVariant>

namespace qmv::shared {

int upgradeGradeRows(Database& master)
{
    const QString table = Database::quote(QStringLiteral("T_SD"));
    const QString code = Database::quote(QStringLiteral("SDコード"));
    const QString name = Database::quote(QStringLiteral("SD名"));
    auto rowCount = [&] { return master.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt(); };
    auto missingCodes = [&] {
        QList<int> missing;
        for (int c = 5; c <= 11; ++c)
            if (!master.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(table, code), {c}).isValid())
                missing << c;
        return missing;
    };
    if (!master.tableExists(QStringLiteral("T_SD")))
        return 0;
    // The count decides first, so eleven rows stay untouched even if a code is lacking; with codes
    // 1 to 4 and 7, six rows are added.
    if (rowCount() >= 11 || missingCodes().isEmpty())
        return 0;
    Transaction tx(master);
    int added = 0;
    for (int c : missingCodes()) {
        // The blank name is one space, not an empty string.
        master.exec(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)").arg(table, code, name),
                    {c, c == 5 ? QStringLiteral("SD490") : QStringLiteral(" ")});
        ++added;
    }
    tx.commit();
    return added;
}

} // namespace qmv::shared
