#include "dorvan/DorvanApp.h"

#include "platform/db/Database.h"

namespace qmv::dorvan {

void DorvanApp::endProgram()
{
    if (ending)
        return;
    ending = true;
    session.dbGenba.reset();
    session.dbTorvel.reset();
    session.dbKyaku.reset();
    session.dbTeijyaku.reset();
    DatabaseRegistry::closeAll();
    if (nav)
        nav->endProgram();
}

} // namespace qmv::dorvan
