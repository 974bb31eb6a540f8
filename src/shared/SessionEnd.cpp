#include "shared/SessionEnd.h"

#include "platform/db/Database.h"
#include "shared/Session.h"

namespace qmv::shared {

void endSession(Session& s, const std::function<void()>& endScreens)
{
    s.dbGenba.reset();
    s.dbTorvel.reset();
    s.dbKyaku.reset();
    s.dbTeijyaku.reset();
    // The day logs are appended and closed per line; only the open flag and
    // the path are left.
    s.DadorLogOpen = 0;
    s.DadorLogPath.clear();
    DatabaseRegistry::closeAll();
    if (endScreens)
        endScreens();
}

} // namespace qmv::shared
