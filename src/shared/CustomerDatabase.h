#pragma once
// The customer database kyaku.mdb as every program opens it: the file checked
// without writing into it, and what to tell the user when it cannot be used.
// The register of customers itself is the project register's repository.

#include "platform/db/Database.h"

#include <QString>
#include <QStringList>
#include <exception>
#include <memory>

namespace qmv::shared {

// The customer database as the programs name it (always on drive C:).
inline const QString kCustomerDatabasePath = QStringLiteral("C:\\QMV\\DATA\\kyaku.mdb");

// The eight text fields of T_取引先 after 会社コード, in the order the system
// selects them.
const QStringList& customerColumns();

// Opens the customer database for the program and checks that it is one:
// the file is there and not empty, opens as a database (waiting the busy
// time for another program's lock), holds T_取引先 with 会社コード and the
// eight fields, and its rows read. Nothing is written into the file, so an
// empty or foreign file stays as it is. Throws DbError whose text is the
// reason for the user (customerDatabaseReason).
std::shared_ptr<Database> openCustomerDatabase();

// Why the customer database cannot be used, for the user, and what to do:
// the reason openCustomerDatabase gave, or what a failed read or write of
// the open database means (another program holds it: wait for it; the file
// is damaged or gone: restore it; it cannot be written, the disk is full, its
// permissions: put that right). Only a damaged or missing file is restored.
QString customerDatabaseReason(const std::exception& e);

// True when a failure means the file itself cannot be used now (the checks
// of openCustomerDatabase, another program's lock, a damaged file), rather
// than one statement refused.
bool customerDatabaseUnusable(const std::exception& e);

} // namespace qmv::shared
