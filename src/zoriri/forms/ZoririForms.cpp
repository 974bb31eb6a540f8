/*
 * Ties form names to factories on the navigator, so that a screen can be opened by its name alone.
 * One call installs the shared screen services, then registers the main program's screens, then
 * the entry forms with the entry context. The factories work on one ZoririApp by address, so that
 * object must live as long as the navigator can still open forms.
 */
#include "zoriri/ZoririForms.h"

#include "platform/ui/Form.h"
#include "shared/forms/ScreenServices.h"
#include "shared/forms/entry/EntryForms.h"
#include "zoriri/forms/BackupForms.h"
#include "zoriri/forms/FINDDLG.h"
#include "zoriri/forms/JR.h"
#include "zoriri/forms/JSMENU.h"
#include "zoriri/forms/KEIJOIN.h"
#include "zoriri/forms/MAINMENU.h"
#include "zoriri/forms/MasterForm.h"
#include "zoriri/forms/NIPOMENU.h"
#include "zoriri/forms/OPTMENU.h"
#include "zoriri/forms/PRTKAKOU.h"
#include "zoriri/forms/PRTMESAI.h"
#include "zoriri/forms/ProjectScreens.h"
#include "zoriri/forms/ReportFrame.h"
#include "zoriri/forms/SETCOLOR.h"
#include "zoriri/forms/SETJISYA.h"
#include "zoriri/forms/SETOTHER.h"
#include "zoriri/forms/SETTEIJK.h"
#include "zoriri/forms/SUBMENU.h"
#include "zoriri/forms/TNSOMENU.h"
#include "zoriri/forms/TallyForms.h"
#include "zoriri/forms/ZoririZaimei.h"
#include "zoriri/forms/transfer/TransferForms.h"

namespace qmv::zoriri {

namespace {
// F needs a constructor taking a Navigator and a ZoririApp. The lambda holds a plain pointer to
// the program state, and the form is built when the factory runs, not at registration.
template <typename F> void add(Navigator& nav, ZoririApp& app, const QString& name)
{
    ZoririApp* a = &app;
    nav.registerForm(name, [a](Navigator& n) -> Form* { return new F(n, *a); });
}
} // namespace

void registerZoririForms(Navigator& nav, ZoririApp& app)
{
    shared::installScreenServices();
    registerMainProgramScreens(nav, app);
    shared::registerEntryForms(nav, app.entryContext());
}

void registerMainProgramScreens(Navigator& nav, ZoririApp& app)
{
    // Set here and not in the caller, so that code registering just these screens also leaves the
    // program state with its navigator.
    app.nav = &nav;
    add<MAINMENU>(nav, app, QStringLiteral("MAINMENU"));
    add<SUBMENU>(nav, app, QStringLiteral("SUBMENU"));
    add<OPTMENU>(nav, app, QStringLiteral("OPTMENU"));
    add<JSMENU>(nav, app, QStringLiteral("JSMENU"));
    add<TNSOMENU>(nav, app, QStringLiteral("TNSOMENU"));
    add<NIPOMENU>(nav, app, QStringLiteral("NIPOMENU"));
    add<FINDDLG>(nav, app, QStringLiteral("FINDDLG"));
    add<JR>(nav, app, QStringLiteral("JR"));
    add<KEIJOIN>(nav, app, QStringLiteral("KEIJOIN"));
    add<PRTMESAI>(nav, app, QStringLiteral("PRTMESAI"));
    // This screen takes a context instead of the ZoririApp, so add() does not fit. The context is
    // built afresh each time the factory runs.
    nav.registerForm(QStringLiteral("ZAIMEI"),
                     [&app](Navigator& n) -> Form* { return new shared::ZAIMEI(n, zoririZaimeiContext(app)); });
    add<SETTEIJK>(nav, app, QStringLiteral("SETTEIJK"));
    add<SETCOLOR>(nav, app, QStringLiteral("SETCOLOR"));
    add<SETJISYA>(nav, app, QStringLiteral("SETJISYA"));
    registerMasterForms(nav, app);
    add<SETOTHER>(nav, app, QStringLiteral("SETOTHER"));
    add<PRTKAKOU>(nav, app, QStringLiteral("PRTKAKOU"));
    registerReportForms(nav, app);
    registerTransferForms(nav, app);
    registerTallyForms(nav, app);
    registerProjectScreens(nav, app);
    registerBackupForms(nav, app);
}

} // namespace qmv::zoriri
