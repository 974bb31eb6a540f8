#include "vosterk1/Vosterk1App.h"

#include "shared/SessionEnd.h"

namespace qmv::vosterk1 {

void Vosterk1App::endProgram()
{
    if (ending)
        return;
    ending = true;
    dbWzoririMei.reset();
    shared::endSession(session, nav);
}

} // namespace qmv::vosterk1
