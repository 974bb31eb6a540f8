#pragma once
// The main program's material table: the shared screen over the program's
// last tally, printing zoriri's material-table layouts.

#include "shared/forms/ZAIMEI.h"
#include "zoriri/ZoririApp.h"

namespace qmv::zoriri {

shared::ZaimeiContext zoririZaimeiContext(ZoririApp& app);

} // namespace qmv::zoriri
