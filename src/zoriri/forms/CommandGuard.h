#pragma once
// The main program's screens use the suite's one command guard.

#include "shared/forms/CommandGuard.h"

namespace qmv::zoriri {
using shared::runGuarded;
using shared::sayCommandFailure;
} // namespace qmv::zoriri
