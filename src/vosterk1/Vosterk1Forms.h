#pragma once
// vosterk1's one form, registered with its navigator by name.
// Registering them also installs what the screens give the engines
// (shared/forms/ScreenServices.h).

#include "vosterk1/Vosterk1App.h"

namespace qmv::vosterk1 {

// Registers the program's one form.
void registerVosterk1Forms(Navigator& nav, Vosterk1App& app);

} // namespace qmv::vosterk1
