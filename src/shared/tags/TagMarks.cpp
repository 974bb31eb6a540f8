/*
 * Writes the print marks of a run to the project database, after proving that the caller holds the
 * list. requirePrintHold is the shared check: runs can ask it early, and markPrinted asks it again
 * just before it updates.
 */
#include "shared/tags/TagMarks.h"

#include "platform/db/Database.h"
#include "shared/Session.h"
#include "shared/StampingHold.h"

namespace qmv::shared::tags {

QString runStamp(const QDateTime& at)
{
    return at.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
}

void requirePrintHold(const StampingHold& hold, const Session& s)
{
    // A mark an entry elsewhere could write over is never written.
    if (const QString why = hold.whyNotHolding(StampingStep::TagPrint, currentListDatabase(s)); !why.isEmpty())
        throw DbError(("print marks without the list's lock: " + why).toStdString(),
                      s.dbGenba ? s.dbGenba->path() : QString(), DbError::Kind::Fault);
}

void markPrinted(const StampingHold& hold, Session& s, const std::vector<int64_t>& rowIds, const QString& stamp,
                 const std::vector<int32_t>& tagNumbers)
{
    // An empty run returns before the database and the hold are looked at, so it succeeds without
    // either.
    if (rowIds.empty())
        return;
    if (!s.dbGenba)
        throw DbError("the project database is not open");
    requirePrintHold(hold, s);
    std::vector<QVariantList> rows;
    rows.reserve(rowIds.size());
    const bool numbered = !tagNumbers.empty();
    // Checked before the transaction opens, so a count that does not match changes no row.
    if (numbered && tagNumbers.size() != rowIds.size())
        throw DbError("one tag number per row is needed");
    for (size_t i = 0; i < rowIds.size(); ++i) {
        // Values are bound by position, so they follow the statement below: mark, stamp, the tag
        // number if there is one, and the row id last for the WHERE clause.
        QVariantList r{kPrintedMark, stamp};
        if (numbered)
            r << tagNumbers[i];
        r << QVariant::fromValue<qlonglong>(rowIds[i]);
        rows.push_back(r);
    }
    Transaction tx(*s.dbGenba);
    s.dbGenba->execBatch(numbered ? QStringLiteral("UPDATE 加工テーブル SET エフ印刷指示F = ?, エフ印刷指示日時 = ?, "
                                                   "エフNo = ? WHERE _rowid = ?")
                                  : QStringLiteral("UPDATE 加工テーブル SET エフ印刷指示F = ?, エフ印刷指示日時 = ? "
                                                   "WHERE _rowid = ?"),
                         rows);
    tx.commit();
}

} // namespace qmv::shared::tags
