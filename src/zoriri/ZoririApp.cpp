/*
 * Ends the program at most once per run and gives the entry forms their context onto this state.
 */
#include "zoriri/ZoririApp.h"

#include "platform/ui/Form.h"
#include "shared/SessionEnd.h"


namespace qmv::zoriri {

void ZoririApp::endProgram()
{
    if (ending)
        return;
    // Set before the session ends, so a repeated call, such as runZoriri's after the event loop,
    // returns at once.
    ending = true;
    genbaSchemaChecked.reset();
    shared::endSession(session, [this] {
        if (nav)
            nav->endProgram();
    });
}

shared::entry::EntryContext ZoririApp::entryContext()
{
    // The callback captures this object's address, so the context must not outlive it.
    return shared::entry::EntryContext{.session = session,
                                       .state = entry,
                                       .AutoDadorUmu = AutoDadorUmu,
                                       .ReaderLayout = ReaderLayout,
                                       .GassanUmu = GassanUmu,
                                       .EfuGyou = EfuGyou,
                                       .endProgram = [this] { endProgram(); },
                                       .shapePolicy = {}};
}

} // namespace qmv::zoriri
