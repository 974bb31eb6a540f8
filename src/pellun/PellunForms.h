#pragma once
// pellun's forms under their names, on pellun's own navigator.

#include "pellun/PellunApp.h"
#include "platform/ui/Form.h"

namespace qmv::pellun {

void registerPellunForms(Navigator& nav, PellunApp& app);

} // namespace qmv::pellun
