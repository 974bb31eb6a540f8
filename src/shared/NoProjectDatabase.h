#pragma once
// Every program that works on a project stops when the data folder holds no
// project database at all: it says so, starts the database-creation tool
// without waiting for it, and ends.

#include <QString>

namespace qmv::shared {

inline const QString kCreationTool = QStringLiteral("\\QMV\\QUILBOX\\QB.exe");

// True when a file of the data folder begins with "genba" (any case).
bool projectDatabasesExist();
// The message shown when there is none.
QString noDatabaseMessage();
// True when there are project databases. Otherwise the message (OK only),
// the creation tool started, and false: the caller ends its program.
bool requireProjectDatabases();

} // namespace qmv::shared
