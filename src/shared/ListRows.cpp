#include "shared/ListRows.h"

#include "platform/core/DayLog.h"
#include "platform/core/SystemInfo.h"
#include "platform/db/Database.h"
#include "shared/Session.h"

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

int DadorTable_check1(Session& s)
{
    if (!s.dbGenba)
        throw DbError("project database is not open");
    Database& db = *s.dbGenba;
    QSqlQuery q = db.exec(QStringLiteral(
        "SELECT 行No, 伸切寸, 本数, ヶ所, 合計, 行ステータス FROM 加工テーブル ORDER BY 行No DESC"));
    auto positive = [](const QVariant& v) { return !v.isNull() && v.toDouble() > 0; };
    // Collect the empty tail first (it ends at the first line that stays),
    // then delete it, highest 行No first.
    std::vector<QVariant> tail;
    while (q.next()) {
        const QVariant status = q.value(5);
        // A line inserted blank on purpose stays, with or without a cut length.
        if (!status.isNull() && status.toString() == QLatin1String("N"))
            break;
        const QVariant cut = q.value(1);
        if (!cut.isNull() && positive(cut) && positive(q.value(2)) && positive(q.value(3)) && positive(q.value(4)))
            break;
        tail.push_back(q.value(0));
    }
    q.finish();

    int removed = 0;
    for (const QVariant& gyo : tail) {
        if (s.DadorLogOpen != 0 && !s.DadorLogPath.isEmpty()) {
            DayLog::appendQuoted(s.DadorLogPath, Get_FieldText(gyo)
                                                     + QStringLiteral(" は、新規の行何も入力なし(DadorTable_check1)  ")
                                                     + SystemInfo::now().time().toString(QStringLiteral("H:mm:ss")));
        }
        db.exec(QStringLiteral("DELETE FROM 加工テーブル WHERE 行No = ?"), {gyo});
        ++removed;
    }
    return removed;
}

} // namespace qmv::shared
