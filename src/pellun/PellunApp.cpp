#include "pellun/PellunApp.h"

#include "platform/ui/Form.h"

namespace qmv::pellun {

void PellunApp::endProgram()
{
    if (ending)
        return;
    ending = true;
    DeleLogOpen = 0;
    session.DadorLogOpen = 0;
    session.dbGenba.reset();
    session.dbTorvel.reset();
    session.dbKyaku.reset();
    session.dbTeijyaku.reset();
    dbHiroi.reset();
    dbNobi.reset();
    DatabaseRegistry::closeAll();
    if (nav)
        nav->endProgram();
}

} // namespace qmv::pellun
