#pragma once
// Every form of the weight-tally programs, registered with their navigator
// by name (the profile of the program state says which program runs).
// Registering them also installs what the screens give the engines
// (shared/forms/ScreenServices.h).

#include "dorvan/DorvanApp.h"

#include <QString>

namespace qmv::dorvan {

// Registers the forms of the program the profile names; `arguments` is the
// text after the program path, which the start forms read.
void registerDorvanForms(Navigator& nav, DorvanApp& app, const QString& arguments);

} // namespace qmv::dorvan
