/*
 * Ends the program once: the flag is set before anything closes, so a repeated call returns at
 * once.
 */
#include "vosterk1/Vosterk1App.h"

#include "platform/ui/Form.h"
#include "shared/SessionEnd.h"

namespace qmv::vosterk1 {

void Vosterk1App::endProgram()
{
    if (ending)
        return;
    ending = true;
    dbWzoririMei.reset();
    shared::endSession(session, [this] {
        if (nav)
            nav->endProgram();
    });
}

} // namespace qmv::vosterk1
