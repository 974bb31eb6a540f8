/*
 * Rewrites one SQLite file with VACUUM over a short-lived connection of its own and reports the
 * result as an outcome. The path is resolved and checked first, then a probe query reads the file,
 * and only if that succeeds does the rewrite start.
 */
#include "platform/db/Compaction.h"

#include "platform/core/DataRoot.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace qmv {

CompactOutcome compactDatabase(const QString& windowsPath, int busyWaitMs)
{
    QString native;
    try {
        native = DataRoot::resolve(windowsPath);
    } catch (const std::exception&) {
        return CompactOutcome::Failed;
    }
    // Checked before opening, because SQLite would create a missing file; a folder also gives
    // NotFound.
    if (!QFileInfo(native).isFile())
        return CompactOutcome::NotFound;
    // A fresh name per call keeps overlapping calls from replacing each other's connection.
    const QString connection = QStringLiteral("qmv_compact_") + QUuid::createUuid().toString(QUuid::Id128);
    // Stays Failed if open() fails.
    CompactOutcome outcome = CompactOutcome::Failed;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(native);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyWaitMs));
        if (db.open()) {
            QSqlQuery q(db);
            // A file that is no database fails here, before anything is written.
            if (!q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
                outcome = q.lastError().nativeErrorCode() == QLatin1String("5") ? CompactOutcome::Busy
                                                                                : CompactOutcome::Failed;
            } else {
                // VACUUM refuses to run while another statement on the connection is active, so
                // the probe ends first.
                q.finish();
                if (q.exec(QStringLiteral("VACUUM")))
                    outcome = CompactOutcome::Compacted;
                else
                    outcome = q.lastError().nativeErrorCode() == QLatin1String("5")
                                      || q.lastError().nativeErrorCode() == QLatin1String("6")
                                  ? CompactOutcome::Busy
                                  : CompactOutcome::Failed;
            }
            db.close();
        }
    }
    // Outside the block, so db and q are destroyed before their connection is removed.
    QSqlDatabase::removeDatabase(connection);
    return outcome;
}

} // namespace qmv
