/*
 * Looks up a shape's formula with one bound query; ordering before the limit makes the lowest
 * 内部コード win when a code has several rows.
 */
#include "shared/entry/ShapeFormulas.h"

#include "platform/db/Database.h"

#include <QSqlQuery>

namespace qmv::shared::entry {

std::optional<QString> shapeFormulaList(Database& db, int64_t shapeNo)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT 計算式 FROM 形状テーブル WHERE 形状コード = ? ORDER BY 内部コード LIMIT 1"),
                          {QVariant::fromValue<qlonglong>(shapeNo)});
    if (!q.next())
        return std::nullopt;
    return q.value(0).isNull() ? QString() : q.value(0).toString();
}

} // namespace qmv::shared::entry
