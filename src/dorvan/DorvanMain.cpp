/*
 * Builds the program state and its navigator, runs the start form and ends the session once the
 * event loop returns.
 */
#include "dorvan/DorvanMain.h"

#include "dorvan/DorvanForms.h"
#include "dorvan/engine/CommandLine.h"
#include "platform/core/MessageService.h"
#include "platform/process/ProcessRunner.h"
#include "platform/ui/Form.h"
#include "platform/ui/ScreenFit.h"

#include <QApplication>

namespace qmv::dorvan {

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
    // The start form may already have ended the program; the event loop is then not entered and
    // the code is 0.
    const int code = state.ending ? 0 : nav.exec();
    state.endProgram();
    return code;
}

} // namespace qmv::dorvan
