#pragma once
// Where this program keeps each number switch of the shared switch table
// while it runs.

#include "shared/SwitchSet.h"
#include "zoriri/ZoririApp.h"

#include <cstdint>

namespace qmv::zoriri {

// The program-wide value of a number switch; nullptr for the text switches.
int16_t* switchValue(ZoririApp& app, const shared::SwitchDef& def);

} // namespace qmv::zoriri
