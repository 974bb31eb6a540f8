#pragma once
// The connection's own SQLite handle, for the few paths where going through
// QSqlQuery costs more than the database's work: RowScan's reads and
// Database::execBatch's writes. Both bind a parameter exactly as the Qt
// driver does after storableValue, so a value stored or matched either way
// is the same value.

#include "platform/db/Database.h"

#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;

namespace qmv {

class Database;

// Null when the connection is not SQLite's (another driver): the caller
// then goes through a query.
sqlite3* sqliteHandleOf(Database& db);

// Binds one parameter (1-based) as Database::exec binds it: dates as ISO
// text, booleans as 0 / -1, null texts and invalid dates as Null. Returns
// SQLite's result code.
int bindStoredValue(sqlite3_stmt* stmt, int index, const QVariant& given);

// What a result code of SQLite means to the user (primary or extended code),
// with SQLite's message for it, which tells a table or column the file
// lacks from a slip of the program's own.
DbError::Kind kindOfSqliteCode(int code, const QString& message = {});

} // namespace qmv
