/*
 * Starts pellun: names the program, fills the run's state from the command line, registers the
 * forms on a navigator and stays in its loop until the run ends.
 */
#include "pellun/PellunMain.h"

#include "pellun/PellunApp.h"
#include "pellun/PellunForms.h"
#include "pellun/engine/StartUp.h"
#include "platform/core/MessageService.h"
#include "platform/ui/Form.h"
#include "platform/ui/ScreenFit.h"

#include <QApplication>

namespace qmv::pellun {

int runPellun(QApplication& app, const QStringList& args)
{
    Q_UNUSED(app);
    QApplication::setApplicationName(QStringLiteral("pellun"));
    useSuiteFont();
    MessageService::setProgramTitle(QStringLiteral("pellun"));

    PellunApp state;
    // The command line as one text: the values are split at every blank.
    const startup::CommandLineValues values = startup::parseCommandLine(args.join(QLatin1Char(' ')));
    state.ArgCount = values.count;
    state.ArgTourokuNo = values.first;
    state.ArgHidePrt = values.second;
    // Declared after state and so destroyed before it, while what the forms refer to still exists.
    Navigator nav;
    registerPellunForms(nav, state);
    nav.start(QStringLiteral("TOUROKUKAKOU"));
    const int code = nav.exec();
    // Covers a loop that ended without it; endProgram ignores a second call.
    state.endProgram();
    return code;
}

} // namespace qmv::pellun
