/*
 * Reads one project's row from 工事テーブル in a single query and tests that its grade and maker columns
 * are filled in.
 */
#include "zoriri/engine/MenuQueries.h"

#include "zoriri/engine/project/ProjectRegister.h"

#include <QSqlQuery>
#include <QVariant>

namespace qmv::zoriri {

std::optional<bool> gradesAndMakerRegistered(Database& torvel, int32_t projectNo)
{
    QString cols;
    for (int i = 0; i < 12; ++i)
        cols += project::gradeColumn(i) + QStringLiteral(", ");
    QSqlQuery q = torvel.exec(
        QStringLiteral("SELECT %1 メーカーNo FROM 工事テーブル WHERE 番号 = ? ORDER BY 番号 LIMIT 1").arg(cols),
        {projectNo});
    if (!q.next())
        return std::nullopt;
    // Indexes 0 to 11 are the grade columns and 12 is メーカーNo, in the order of the SELECT.
    for (int i = 0; i <= 12; ++i) {
        const QVariant v = q.value(i);
        if (v.isNull() || v.toDouble() < 1)
            return false;
    }
    return true;
}

} // namespace qmv::zoriri
