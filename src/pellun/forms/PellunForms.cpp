/*
 * Registers pellun's screens with the Navigator under the names by which they are shown. The
 * list's factory captures the app by reference, so the PellunApp must outlive the registration;
 * app.nav is set before the other registrations run.
 */
#include "pellun/PellunForms.h"

#include "pellun/forms/DummyFrm.h"
#include "pellun/forms/OcrForms.h"
#include "pellun/forms/PRTWexhal.h"
#include "pellun/forms/PellunEntry.h"
#include "pellun/forms/ShippingCorrection.h"
#include "pellun/forms/TOUROKUKAKOU.h"
#include "pellun/forms/TransferForms.h"
#include "shared/forms/ScreenServices.h"
#include "shared/forms/WaitFrm.h"

namespace qmv::pellun {

void registerPellunForms(Navigator& nav, PellunApp& app)
{
    shared::installScreenServices();
    app.nav = &nav;
    nav.registerForm(QStringLiteral("TOUROKUKAKOU"), [&app](Navigator& n) { return new TOUROKUKAKOU(n, app); });
    registerDummyFrm(nav, app);
    registerTransferForms(nav, app);
    registerOcrForms(nav, app);
    shared::registerWaitFrm(nav);
    registerEntryForms(nav, app);
    registerShippingCorrection(nav, app);
    registerPrintScreen(nav, app);
}

} // namespace qmv::pellun
