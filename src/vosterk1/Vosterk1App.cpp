#include "vosterk1/Vosterk1App.h"

#include "platform/db/Database.h"
#include "platform/ui/Form.h"

namespace qmv::vosterk1 {

void Vosterk1App::endProgram()
{
    if (ending)
        return;
    ending = true;
    dbWzoririMei.reset();
    session.dbTorvel.reset();
    session.dbKyaku.reset();
    DatabaseRegistry::closeAll();
    if (nav)
        nav->endProgram();
}

} // namespace qmv::vosterk1
