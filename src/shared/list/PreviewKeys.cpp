/*
 * Counts the lines and rewrites their picture keys within one transaction.
 */
#include "shared/list/PreviewKeys.h"

#include "platform/core/Vb.h"
#include "platform/db/Database.h"

namespace qmv::shared::list {

int32_t renumberPreviewKeys(Database& db)
{
    Transaction tx(db);
    const int32_t n = vb::CLng(db.scalar(QStringLiteral("SELECT COUNT(*) FROM 加工テーブル")));
    // Of 5 lines, 行No 1 gets 5 and 行No 5 gets 1.
    db.exec(QStringLiteral("UPDATE 加工テーブル SET 表示ﾌﾗｸﾞ = ?, 形状Cd = ? - 行No + 1"), {0, n});
    tx.commit();
    return n;
}

} // namespace qmv::shared::list
