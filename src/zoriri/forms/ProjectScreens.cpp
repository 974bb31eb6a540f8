/*
 * Ties five form names to functions that build the matching screen, so the navigator can create
 * each by name when it is asked for.
 */
#include "zoriri/forms/ProjectScreens.h"

#include "zoriri/forms/GOWASAN.h"
#include "zoriri/forms/KOJSENTK.h"
#include "zoriri/forms/KOJTOURK.h"
#include "zoriri/forms/NIPO_GOWASAN.h"
#include "zoriri/forms/SETKYK.h"

namespace qmv::zoriri {

void registerProjectScreens(Navigator& nav, ZoririApp& app)
{
    // The lambdas copy this pointer, not the program state, so app must outlive the navigator's
    // use of them.
    ZoririApp* a = &app;
    nav.registerForm(QStringLiteral("KOJSENTK"), [a](Navigator& n) -> Form* { return new KOJSENTK(n, *a); });
    nav.registerForm(QStringLiteral("KOJTOURK"), [a](Navigator& n) -> Form* { return new KOJTOURK(n, *a); });
    nav.registerForm(QStringLiteral("SETKYK"), [a](Navigator& n) -> Form* { return new SETKYK(n, *a); });
    nav.registerForm(QStringLiteral("GOWASAN"), [a](Navigator& n) -> Form* { return new GOWASAN(n, *a); });
    nav.registerForm(QStringLiteral("NIPO_GOWASAN"), [a](Navigator& n) -> Form* { return new NIPO_GOWASAN(n, *a); });
}

} // namespace qmv::zoriri
