// The production report screens of the report menu.

#include "zoriri/forms/NIPPOSYUSEI.h"
#include "zoriri/forms/ProjectReport.h"
#include "zoriri/forms/ProjectTallyScreen.h"

namespace qmv::zoriri {

// Ties each form name to a factory that builds a new form per call. NIPPO and GEPPO share
// ProjectReport, and the three KEI names share ProjectTallyScreen; the Kind passed here picks the
// variant.
void registerReportForms(Navigator& nav, ZoririApp& app)
{
    // The factories copy this pointer and can run after this function has returned, so the
    // ZoririApp object has to outlive the registrations.
    ZoririApp* a = &app;
    nav.registerForm(QStringLiteral("NIPPO"),
                     [a](Navigator& n) -> Form* { return new ProjectReport(n, *a, ProjectReport::Kind::Daily); });
    nav.registerForm(QStringLiteral("GEPPO"),
                     [a](Navigator& n) -> Form* { return new ProjectReport(n, *a, ProjectReport::Kind::Monthly); });
    nav.registerForm(QStringLiteral("NIPPOSYUSEI"), [a](Navigator& n) -> Form* { return new NIPPOSYUSEI(n, *a); });
    nav.registerForm(QStringLiteral("NIPPOKEI"), [a](Navigator& n) -> Form* {
        return new ProjectTallyScreen(n, *a, ProjectTallyScreen::Kind::Daily);
    });
    nav.registerForm(QStringLiteral("GEPPOKEI"), [a](Navigator& n) -> Form* {
        return new ProjectTallyScreen(n, *a, ProjectTallyScreen::Kind::Monthly);
    });
    nav.registerForm(QStringLiteral("NENPPOKEI"), [a](Navigator& n) -> Form* {
        return new ProjectTallyScreen(n, *a, ProjectTallyScreen::Kind::Annual);
    });
}

} // namespace qmv::zoriri
