#pragma once
// The hand-off files are read the same way by every program of the suite, so
// their routines live with the shared ones; the main program keeps calling
// them handoff::… as before.

#include "shared/HandOff.h"

namespace qmv::zoriri {
namespace handoff = shared::handoff;
}
