#pragma once
// pellun's forms under their names, on pellun's own navigator.
// Registering them also installs what the screens give the engines
// (shared/forms/ScreenServices.h).

#include "pellun/PellunApp.h"
#include "platform/ui/Form.h"

namespace qmv::pellun {

void registerPellunForms(Navigator& nav, PellunApp& app);

} // namespace qmv::pellun
