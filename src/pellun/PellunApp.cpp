#include "pellun/PellunApp.h"

#include "platform/ui/Form.h"
#include "zoriri/engine/entry/ProgramProfile.h"

namespace qmv::pellun {

PellunApp::PellunApp()
{
    // pellun's own default of the reader layout (zoriri's is 5).
    shared.ReaderLayout = 0;
    shared.dador.profile = &zoriri::entry::pellunProfile();
}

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
