#include "pellun/PellunApp.h"

#include "shared/SessionEnd.h"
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
    dbHiroi.reset();
    dbNobi.reset();
    shared::endSession(session, nav);
}

} // namespace qmv::pellun
