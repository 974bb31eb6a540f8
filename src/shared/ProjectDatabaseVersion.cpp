/*
 * Reads one number from the database and turns any standard exception into 0, so callers cannot
 * tell a failed read from an unversioned database.
 */
#include "shared/ProjectDatabaseVersion.h"

#include "platform/core/Vb.h"
#include "platform/db/Database.h"

#include <exception>

namespace qmv::shared {

int32_t projectDatabaseVersion(Database& genba)
{
    try {
        if (!genba.tableExists(QStringLiteral("データーベースバージョン")))
            return 0;
        const QVariant v = genba.scalar(QStringLiteral("SELECT バージョン FROM データーベースバージョン LIMIT 1"));
        return v.isNull() ? 0 : vb::CLng(v);
    } catch (const std::exception&) {
        return 0;
    }
}

} // namespace qmv::shared
