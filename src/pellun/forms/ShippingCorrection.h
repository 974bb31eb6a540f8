#pragma once
// The shipping-date correction under pellun's profile: the shared
// NIPPOSYUSEI2 as NIPPOSYUSEI, its end showing the list afresh, its hidden
// stock transfer that of the current registered name.

#include "pellun/PellunApp.h"
#include "platform/ui/Form.h"

namespace qmv::pellun {

void registerShippingCorrection(Navigator& nav, PellunApp& app);

} // namespace qmv::pellun
