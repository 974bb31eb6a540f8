#pragma once
// Every form of the main program, registered with its navigator by name.
// Registering them also installs what the screens give the engines
// (shared/forms/ScreenServices.h).

#include "zoriri/ZoririApp.h"

#include <QStringList>

namespace qmv::zoriri {

void registerZoririForms(Navigator& nav, ZoririApp& app);

// The main program's screens without the processing-list entry, which lives
// with the shared screens: what Dador shows of the main program.
void registerMainProgramScreens(Navigator& nav, ZoririApp& app);

} // namespace qmv::zoriri
