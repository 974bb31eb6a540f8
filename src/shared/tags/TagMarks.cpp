#include "shared/tags/TagMarks.h"

#include "platform/db/Database.h"
#include "shared/Session.h"

namespace qmv::shared::tags {

QString runStamp(const QDateTime& at)
{
    return at.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
}

void markPrinted(Session& s, const std::vector<int64_t>& rowIds, const QString& stamp)
{
    if (rowIds.empty())
        return;
    if (!s.dbGenba)
        throw DbError("the project database is not open");
    std::vector<QVariantList> rows;
    rows.reserve(rowIds.size());
    for (int64_t id : rowIds)
        rows.push_back({kPrintedMark, stamp, QVariant::fromValue<qlonglong>(id)});
    Transaction tx(*s.dbGenba);
    s.dbGenba->execBatch(
        QStringLiteral("UPDATE 加工テーブル SET エフ印刷指示F = ?, エフ印刷指示日時 = ? WHERE _rowid = ?"), rows);
    tx.commit();
}

} // namespace qmv::shared::tags
