#pragma once
// Every form of the main program, registered with its navigator by name.

#include "zoriri/ZoririApp.h"

#include <QStringList>

namespace qmv::zoriri {

void registerZoririForms(Navigator& nav, ZoririApp& app);

} // namespace qmv::zoriri
