#pragma once
// The columns later versions added to the processing list 加工テーブル.
// Every program adds the ones it uses at its start, before it reads any of
// them; the types come from the current table definitions, so an upgraded
// file matches a new one.

#include <QStringList>

namespace qmv {
class Database;
}

namespace qmv::shared::list {

// zoriri and Dador: every added column but 登録名形状別作業用.
const QStringList& entryListColumns();
// pellun: as the entry programs, less SD, メーカー, 圧接太さ, エフ印刷マーク and
// the data-exchange columns other than DataNo.
const QStringList& pellunListColumns();

struct ListColumnsUpgradeResult {
    bool hasList = true;   // false: the database has no 加工テーブル; nothing was done
    QStringList added;     // the columns this run added, in order
    QStringList indexes;   // the indexes this run made
};

// Adds the columns of the list that the processing list lacks, in the order
// given, then the indexes of the current definition the file lacks (those
// whose columns are all there), all in one transaction: a failure (DbError)
// leaves the table as it was. Safe to run at every start: present columns and
// indexes are left alone. A name the table definitions do not know raises
// DbError before anything changes.
ListColumnsUpgradeResult addMissingListColumns(Database& db, const QStringList& columns);

// The indexes alone, for the programs that add no columns; none when the
// database has no list. Throws DbError, leaving the file as it was.
QStringList addMissingListIndexes(Database& db);

} // namespace qmv::shared::list
