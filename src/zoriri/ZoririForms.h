#pragma once
// Every form of the main program, registered with its navigator by name.

#include "zoriri/ZoririApp.h"

#include <QStringList>

namespace qmv::zoriri {

void registerZoririForms(Navigator& nav, ZoririApp& app);

} // namespace qmv::zoriri

namespace qmv::zoriri {

// The names under which the main program shows forms of its own (its start
// form, second menu, option menu and project selection). The shared forms
// leave by these names; a program that shows the shared forms registers its
// own forms under the names it replaces, after registerZoririForms.
const QStringList& zoririOwnFormNames();

} // namespace qmv::zoriri
