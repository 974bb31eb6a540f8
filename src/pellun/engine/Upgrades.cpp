/*
 * Adds the tables and columns pellun needs, testing what exists first, so a start with everything
 * in place changes nothing. The project upgrade goes in a fixed order: list columns, date table,
 * tag tables. It returns early when the date table was just made, so the tag tables wait for a
 * later call. A table that cannot be made is logged and told as text in the result, unless the
 * list gave up.
 */
#include "pellun/engine/Upgrades.h"

#include "shared/FileProblems.h"
#include "shared/list/ListColumnsUpgrade.h"
#include "shared/schema/Schema.h"

namespace qmv::pellun::upgrade {

QStringList upgradeRegisteredNames(Database& hiroi)
{
    const QString names = QStringLiteral("登録名");
    QStringList added;
    auto tx = hiroi.transaction();
    for (const char* c : {"エフ印刷指示日時", "エフ印刷指示F"}) {
        const QString column = QString::fromUtf8(c);
        if (hiroi.columnExists(names, column))
            continue;
        hiroi.addColumn(names, schema::column(schema::table(names), column));
        added << column;
    }
    // The list of names is returned only past this commit, so a caller never hears of a column
    // that was rolled back.
    tx.commit();
    return added;
}

ProjectUpgrade upgradeProject(shared::ListWrites& list)
{
    Database& genba = list.db();
    ProjectUpgrade out;
    out.addedColumns = shared::list::addMissingListColumns(genba, shared::list::pellunListColumns()).added;
    const QString dates = QStringLiteral("zev日付テーブル");
    if (!genba.tableExists(dates)) {
        try {
            genba.createTable(schema::table(dates));
        } catch (const DbError& e) {
            if (list.gaveUp(e))
                throw;
            shared::logFailure(QStringLiteral("zev日付テーブル"), e);
            out.dateTableError = shared::fileProblemText(e, shared::Retry::Start);
        }
        // Asked of the database again, even after a caught error: if the table is there all the
        // same, the start still ends, and dateTableError may hold text beside the flag.
        out.dateTableCreated = genba.tableExists(dates);
        if (!out.dateTableCreated && out.dateTableError.isEmpty())
            out.dateTableError = QStringLiteral("zev日付テーブルを作成できませんでした。");
        // The start that made the date table ends; the next one goes on here.
        if (out.dateTableCreated)
            return out;
    }
    try {
        auto tx = genba.transaction();
        // Kept apart from the result until the commit: if the second table fails, the first is
        // undone with it and createdTables stays empty.
        QStringList made;
        for (const char* name : {"エフ管理テーブル", "エフテーブル"}) {
            const QString table = QString::fromUtf8(name);
            if (genba.tableExists(table))
                continue;
            genba.createTable(schema::table(table));
            made << table;
        }
        tx.commit();
        out.createdTables = made;
    } catch (const DbError& e) {
        if (list.gaveUp(e))
            throw;
        shared::logFailure(QStringLiteral("エフ管理テーブル"), e);
        out.tagTablesError = shared::fileProblemText(e, shared::Retry::Start);
    }
    return out;
}

} // namespace qmv::pellun::upgrade
