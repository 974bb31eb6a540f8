/*
 * Ends the session at most once per program state, handing over the step that stops the navigator.
 */
#include "dorvan/DorvanApp.h"

#include "platform/ui/Form.h"
#include "shared/SessionEnd.h"

namespace qmv::dorvan {

void DorvanApp::endProgram()
{
    if (ending)
        return;
    ending = true;
    shared::endSession(session, [this] {
        if (nav)
            nav->endProgram();
    });
}

} // namespace qmv::dorvan
