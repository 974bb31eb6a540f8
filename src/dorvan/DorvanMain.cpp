#include "dorvan/DorvanMain.h"

#include "dorvan/engine/CommandLine.h"
#include "dorvan/forms/ChoiceDialogs.h"
#include "dorvan/forms/DorvanZaimei.h"
#include "dorvan/forms/FrmBackUp.h"
#include "dorvan/forms/SavedTallyDialogs.h"
#include "dorvan/forms/FloorTallies.h"
#include "dorvan/forms/JSMENU.h"
#include "dorvan/forms/TallyScreens.h"
#include "dorvan/forms/touroku.h"
#include "platform/process/ProcessRunner.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/ScreenFit.h"

#include <QApplication>

namespace qmv::dorvan {

void registerDorvanForms(Navigator& nav, DorvanApp& app, const QString& arguments)
{
    app.nav = &nav;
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

int runDorvan(QApplication& qapp, const DorvanProfile& profile)
{
    QApplication::setApplicationName(profile.program);
    useSuiteFont();
    MessageService::setProgramTitle(profile.program);
    const QString arguments = argumentText(qapp.arguments().mid(1));

    DorvanApp state;
    state.profile = profile;
    Navigator nav;
    registerDorvanForms(nav, state, arguments);
    nav.start(profile.startForm);
    const int code = state.ending ? 0 : nav.exec();
    state.endProgram();
    return code;
}

} // namespace qmv::dorvan
