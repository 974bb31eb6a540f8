#pragma once
// Program-wide state of the main program. Dador reuses the main program's
// forms with the same state (PrgMode empty there).

#include "platform/ui/Form.h"
#include "shared/Session.h"

namespace qmv::zoriri {

struct ZoririApp {
    Session session;
    Navigator* nav = nullptr;
};

} // namespace qmv::zoriri
