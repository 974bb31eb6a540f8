/*
 * Gives the navigator a factory for each of the program's screens under the name by which other
 * code opens it. No screen is built here; the navigator calls a factory when it needs the form.
 */
#include "dorvan/DorvanForms.h"

#include "dorvan/forms/ChoiceDialogs.h"
#include "dorvan/forms/DorvanZaimei.h"
#include "dorvan/forms/FloorTallies.h"
#include "dorvan/forms/FrmBackUp.h"
#include "dorvan/forms/JSMENU.h"
#include "dorvan/forms/SavedTallyDialogs.h"
#include "dorvan/forms/TallyScreens.h"
#include "dorvan/forms/touroku.h"
#include "shared/forms/ScreenServices.h"

namespace qmv::dorvan {

void registerDorvanForms(Navigator& nav, DorvanApp& app, const QString& arguments)
{
    shared::installScreenServices();
    app.nav = &nav;
    // The start arguments are copied into the factory, which runs after this call has returned,
    // while app is held by reference and must live on.
    nav.registerForm(QStringLiteral("JSMENU"),
                     [&app, arguments](Navigator& n) { return new JSMENU(n, app, arguments); });
    nav.registerForm(QStringLiteral("touroku"),
                     [&app, arguments](Navigator& n) { return new touroku(n, app, arguments); });
    registerChoiceDialogs(nav, app);
    registerDorvanTallyScreens(nav, app);
    registerSavedTallyDialogs(nav, app);
    nav.registerForm(QStringLiteral("FrmBackUp"), [&app](Navigator& n) -> Form* { return new FrmBackUp(n, app); });
    nav.registerForm(QStringLiteral("ZAIMEI"),
                     [&app](Navigator& n) -> Form* { return new shared::ZAIMEI(n, dorvanZaimeiContext(app)); });
    registerDorvanFloorTallies(nav, app);
}

} // namespace qmv::dorvan
