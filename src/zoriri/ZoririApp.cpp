#include "zoriri/ZoririApp.h"

#include "platform/db/Database.h"
#include "platform/ui/Form.h"


namespace qmv::zoriri {

void ZoririApp::endProgram()
{
    if (ending)
        return;
    ending = true;
    session.dbGenba.reset();
    session.dbTorvel.reset();
    session.dbKyaku.reset();
    session.dbTeijyaku.reset();
    genbaSchemaChecked.reset();
    // The day logs are appended and closed per line; only the open flag is left.
    session.DadorLogOpen = 0;
    session.DadorLogPath.clear();
    DatabaseRegistry::closeAll();
    if (nav)
        nav->endProgram();
}

} // namespace qmv::zoriri
