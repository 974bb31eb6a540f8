#include "zoriri/ZoririApp.h"

#include "shared/SessionEnd.h"


namespace qmv::zoriri {

void ZoririApp::endProgram()
{
    if (ending)
        return;
    ending = true;
    genbaSchemaChecked.reset();
    shared::endSession(session, nav);
}

} // namespace qmv::zoriri
