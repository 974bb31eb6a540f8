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
    for (int i = 0; i <= 12; ++i) {
        const QVariant v = q.value(i);
        if (v.isNull() || v.toDouble() < 1)
            return false;
    }
    return true;
}

int64_t untransferredRowCount(Database& genba)
{
    return genba
        .scalar(QStringLiteral("SELECT COUNT(*) FROM 加工テーブル WHERE 転日付 IS NULL AND 太さ IS NOT NULL "
                               "AND 伸定尺 IS NOT NULL AND 本数 IS NOT NULL"))
        .toLongLong();
}

} // namespace qmv::zoriri
