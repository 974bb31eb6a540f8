#pragma once
// Fixture databases for the shared routines, built from the schema module on
// a temporary data root.

#include "platform/db/Database.h"
#include "shared/Session.h"
#include "support/TestEnv.h"

#include <QVariantMap>
#include <memory>
#include <vector>

namespace qmv::test {

// Creates (or opens) a database file below the root with the given tables.
std::shared_ptr<Database> makeDb(const QString& windowsPath, const std::vector<TableDef>& tables);
// Inserts one row by column name.
void insertRow(Database& db, const QString& table, const QVariantMap& values);

class SharedTest : public RootTest {
protected:
    Session s;
    void TearDown() override
    {
        s.dbTorvel.reset();
        s.dbKyaku.reset();
        s.dbGenba.reset();
        s.dbTeijyaku.reset();
    }
};

} // namespace qmv::test
