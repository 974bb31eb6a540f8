/*
 * Finds tables and columns by exact name in one list joined from several schemas, throwing DbError
 * when nothing matches, and creates the tables of a given list that a database lacks.
 */
#include "shared/schema/Schema.h"

namespace qmv::schema {

namespace {

const std::vector<TableDef>& allTables()
{
    // Built on first use and then kept, so references returned by table() stay valid.
    static const std::vector<TableDef> all = [] {
        std::vector<TableDef> out;
        for (auto list : {torvelTables, genbaTables, kyakuTables, hiroiTables, teijyakuTables,
                          zorezTables, zorezKanriTables, hozonTables, efuLayoutTables}) {
            std::vector<TableDef> part = list();
            out.insert(out.end(), std::make_move_iterator(part.begin()),
                       std::make_move_iterator(part.end()));
        }
        return out;
    }();
    return all;
}

} // namespace

const TableDef& table(const QString& name)
{
    // T_取引先 is listed twice, but customerTable builds both, so the first match serves.
    for (const TableDef& t : allTables()) {
        if (t.name == name)
            return t;
    }
    throw DbError(("unknown table: " + name).toStdString());
}

const ColumnDef& column(const TableDef& table, const QString& name)
{
    for (const ColumnDef& c : table.columns) {
        if (c.name == name)
            return c;
    }
    throw DbError(("unknown column " + name + " of " + table.name).toStdString());
}

void createMissing(Database& db, const std::vector<TableDef>& tables)
{
    // One transaction spans all creations and commits after the last.
    Transaction tx(db);
    for (const TableDef& t : tables) {
        if (!db.tableExists(t.name))
            db.createTable(t);
    }
    tx.commit();
}

} // namespace qmv::schema
