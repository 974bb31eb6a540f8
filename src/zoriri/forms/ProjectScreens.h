#pragma once
// The project register screens of the main program: project selection,
// registration, the customer master and the two clearing forms.

#include "zoriri/ZoririApp.h"

namespace qmv::zoriri {

void registerProjectScreens(Navigator& nav, ZoririApp& app);

} // namespace qmv::zoriri
