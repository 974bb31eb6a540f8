/*
 * Sets the program's name and font, builds state and forms, runs the start and then the event
 * loop.
 */
#include "vosterk1/Vosterk1Main.h"

#include "platform/core/MessageService.h"
#include "platform/ui/Form.h"
#include "platform/ui/ScreenFit.h"
#include "vosterk1/Vosterk1Forms.h"
#include "vosterk1/engine/StartUp.h"

#include <QApplication>

namespace qmv::vosterk1 {

int startVosterk1(Navigator& nav, Vosterk1App& app)
{
    const StartOutcome out = startUp(app);
    // One box for each missing grade, with the same text, as the code is not shown.
    for (int code : out.missingGrades) {
        Q_UNUSED(code);
        MsgBox(kNoGradeMessage, Mb::OKOnly);
    }
    for (const QString& m : out.messages)
        MsgBox(m, out.end ? Mb::OKOnly | Mb::Critical : Mb::OKOnly | Mb::Exclamation);
    if (out.end) {
        app.endProgram();
        return 1;
    }
    nav.start(QStringLiteral("ZAIMEI"));
    return 0;
}

int runVosterk1(QApplication& qapp)
{
    Q_UNUSED(qapp);
    QApplication::setApplicationName(QStringLiteral("vosterk1"));
    useSuiteFont();
    MessageService::setProgramTitle(QStringLiteral("vosterk1"));

    // Declared before the navigator, so it is destroyed after it.
    Vosterk1App state;
    Navigator nav;
    registerVosterk1Forms(nav, state);
    if (startVosterk1(nav, state) != 0)
        return 1;
    // If the end was already asked for during the start, the loop is not entered.
    const int code = state.ending ? 0 : nav.exec();
    state.endProgram();
    return code;
}

} // namespace qmv::vosterk1
