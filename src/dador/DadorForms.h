#pragma once
// Every form of Dador, registered with its navigator by name: the forms it
// shares with the main program, then its own under the names they leave by
// (SUBMENU is Dador's start form, MAINMENU its reduced second menu).
// Registering them also installs what the screens give the engines
// (shared/forms/ScreenServices.h).

#include "dador/DadorApp.h"

#include <QStringList>

namespace qmv::dador {

void registerDadorForms(Navigator& nav, DadorApp& app);

} // namespace qmv::dador
