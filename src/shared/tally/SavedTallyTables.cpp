/*
 * Brings the saved-tally tables of a project database to the layout of the schema's definitions. A
 * first pass drops two tables if they are empty and laid out differently; the second then creates
 * or widens each defined table and makes its key. Failures are collected in the returned result,
 * so one bad table does not stop the rest.
 */
#include "shared/tally/SavedTallyTables.h"

#include "shared/FileProblems.h"
#include "shared/schema/Schema.h"

namespace qmv::shared::tally {

namespace {

QStringList keyOf(const QString& table)
{
    for (const auto& [name, key] : schema::savedTallyKeys())
        if (name == table)
            return key;
    return {};
}

void makeKey(Database& db, const QString& table)
{
    // A table without a listed key gets no index. IF NOT EXISTS goes by the index name alone, so
    // an index already called 重量集計_pkey stays as it is, whatever its columns.
    const QStringList key = keyOf(table);
    if (key.isEmpty())
        return;
    QStringList cols;
    for (const QString& c : key)
        cols << Database::quote(c);
    db.exec(QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                .arg(Database::quote(table + QStringLiteral("_pkey")), Database::quote(table), cols.join(u',')));
}

// An empty table in another layout than its definition's is made again; one
// in the current layout stays, so a second start changes nothing.
void dropWhenEmpty(Database& db, const QString& table)
{
    if (!db.tableExists(table))
        return;
    QStringList defined;
    for (const TableDef& def : schema::savedTallyTables())
        if (def.name == table)
            for (const ColumnDef& c : def.columns)
                defined << c.name;
    // Names and their order must both match; the same columns in another order count as another
    // layout.
    if (db.columns(table) == defined)
        return;
    if (db.scalar(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(Database::quote(table))).isValid())
        return;
    db.dropTable(table);
}

// The first failure is said, worded for the user; each one is logged.
void noteFailure(SavedTallyPreparation& out, const std::exception& e)
{
    logFailure(QStringLiteral("集計保存用のテーブル"), e);
    if (out.problem.isEmpty())
        out.problem = failureText(e, Retry::Start);
}

} // namespace

SavedTallyPreparation prepareSavedTallyTables(Database& project, const std::function<void(const QString&)>& afterTable)
{
    SavedTallyPreparation out;
    // This has to run before the loop below, which makes a dropped table again.
    for (const char* name : {"重量集計", "重量集計名称"}) {
        try {
            dropWhenEmpty(project, QString::fromUtf8(name));
        } catch (const DbError& e) {
            out.failed << QString::fromUtf8(name);
            noteFailure(out, e);
        }
    }
    for (const TableDef& def : schema::savedTallyTables()) {
        try {
            Transaction tx(project);
            bool created = false;
            bool widened = false;
            if (!project.tableExists(def.name)) {
                project.createTable(def);
                created = true;
            } else {
                for (const ColumnDef& c : def.columns)
                    if (!project.columnExists(def.name, c.name)) {
                        project.addColumn(def.name, c);
                        widened = true;
                    }
            }
            makeKey(project, def.name);
            if (afterTable)
                afterTable(def.name);
            tx.commit();
            // Noted only after the commit, so a table whose transaction failed is not reported as
            // made or widened.
            if (created)
                out.created << def.name;
            if (widened)
                out.widened << def.name;
        } catch (const std::exception& e) {
            out.failed << def.name;
            noteFailure(out, e);
        }
    }
    return out;
}

} // namespace qmv::shared::tally
