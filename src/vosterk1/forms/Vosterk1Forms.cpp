/*
 * Installs the shared screen services, hands the navigator to the app and registers the material
 * table, whose context is built at creation.
 */
#include "vosterk1/Vosterk1Forms.h"

#include "shared/forms/ScreenServices.h"
#include "vosterk1/forms/Vosterk1Zaimei.h"

namespace qmv::vosterk1 {

void registerVosterk1Forms(Navigator& nav, Vosterk1App& app)
{
    shared::installScreenServices();
    app.nav = &nav;
    nav.registerForm(QStringLiteral("ZAIMEI"),
                     [&app](Navigator& n) -> Form* { return new shared::ZAIMEI(n, vosterk1ZaimeiContext(app)); });
}

} // namespace qmv::vosterk1
