/*
 * Ties pellun's run-long state to the shared processing-list entry and ends the run: entryContext
 * builds what the entry works with from this object, and endProgram drops the databases before
 * handing over to endSession.
 */
#include "pellun/PellunApp.h"

#include "platform/ui/Form.h"
#include "shared/ModuleLookups.h"
#include "shared/SessionEnd.h"
#include "shared/entry/ProgramProfile.h"

namespace qmv::pellun {

PellunApp::PellunApp()
{
    entry.profile = &shared::entry::pellunProfile();
}

shared::entry::EntryContext PellunApp::entryContext()
{
    PellunApp* a = this;
    // The callbacks hold a bare pointer to this object, so no context may outlive it.
    shared::entry::EntryContext c{.session = session,
                                  .state = entry,
                                  .AutoDadorUmu = AutoDadorUmu,
                                  .ReaderLayout = ReaderLayout,
                                  .GassanUmu = GassanUmu,
                                  .EfuGyou = EfuGyou,
                                  .endProgram = [a] { a->endProgram(); },
                                  .shapePolicy = {}};
    c.shapePolicy.masterShapesOnly = true;
    c.shapePolicy.kirisunFollowsBox = true;
    c.shapePolicy.runWithoutPause = true;
    // dbNobi is looked at on each call: while it is not set, the elongation is 0.
    c.shapePolicy.elongation = [a](int32_t shapeNo, int32_t diameter) -> int32_t {
        return a->dbNobi ? shared::Get_Nobi(*a->dbNobi, shapeNo, diameter) : 0;
    };
    return c;
}

void PellunApp::endProgram()
{
    if (ending)
        return;
    // Set before the work, so a second call, such as runPellun's after the loop, returns at once.
    ending = true;
    DeleLogOpen = 0;
    dbHiroi.reset();
    dbNobi.reset();
    shared::endSession(session, [this] {
        if (nav)
            nav->endProgram();
    });
}

} // namespace qmv::pellun
