/*
 * Gives the shared transfer screens their access to the main program's state and registers them by
 * name, together with the re-transfer menu. The context holds pointers into ZoririApp, which must
 * outlive the registered forms.
 */
#include "zoriri/forms/transfer/TransferForms.h"

#include "platform/core/DataRoot.h"
#include "platform/core/MessageService.h"
#include "platform/db/Database.h"
#include "platform/ui/Application.h"
#include "shared/CommandFailure.h"
#include "shared/HandOff.h"
#include "shared/forms/transfer/TransferScreen.h"
#include "zoriri/ZoririApp.h"
#include "zoriri/forms/TNSOMENU.h"

namespace qmv::zoriri {

TransferContext zoririTransferContext(ZoririApp& app)
{
    ZoririApp* a = &app;
    TransferContext c;
    c.session = &app.session;
    // Collected at each call, so a switch changed in a menu reaches forms registered long before.
    c.switches = [a] {
        shared::tally::TransferSwitches sw;
        sw.NejiTensoFlg = a->NejiTensoFlg;
        sw.ZorezKanriFlg = a->ZorezKanriFlg;
        sw.ZorezDrvName = a->ZorezDrvName;
        sw.ShukkaMemo = a->entry.ShukkaMemo;
        return sw;
    };
    c.shippingDate = [a] { return a->entry.ShukkabiDate; };
    c.openProject = [a] { return shared::handoff::openCurrentProjectDatabase(a->session); };
    c.guard = [a](const QString& screen, const std::function<void()>& command) {
        // Once the program is ending the command is not run at all and the caller gets false.
        if (a->ending)
            return false;
        return runReported(screen, command);
    };
    return c;
}

void registerTransferForms(Navigator& nav, ZoririApp& app)
{
    // One context for every form, so the range-keeping forms find their
    // range again at the next opening in this run.
    const TransferContext context = zoririTransferContext(app);
    for (const QString& name : transferFormNames())
        registerTransferScreen(nav, context, *transferVariant(name));
    ZoririApp* a = &app;
    // This is a menu and not a variant of the transfer screen, so it has a factory of its own that
    // takes the program state.
    nav.registerForm(QStringLiteral("STNSOMENU"), [a](Navigator& n) -> Form* { return new STNSOMENU(n, *a); });
}

} // namespace qmv::zoriri
