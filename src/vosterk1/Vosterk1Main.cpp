#include "vosterk1/Vosterk1Main.h"

#include "platform/ui/MessageService.h"
#include "platform/ui/ScreenFit.h"
#include "vosterk1/engine/StartUp.h"
#include "vosterk1/forms/Vosterk1Zaimei.h"

#include <QApplication>

namespace qmv::vosterk1 {

void registerVosterk1Forms(Navigator& nav, Vosterk1App& app)
{
    app.nav = &nav;
    nav.registerForm(QStringLiteral("ZAIMEI"),
                     [&app](Navigator& n) -> Form* { return new shared::ZAIMEI(n, vosterk1ZaimeiContext(app)); });
}

int startVosterk1(Navigator& nav, Vosterk1App& app)
{
    const StartOutcome out = startUp(app);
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

    Vosterk1App state;
    Navigator nav;
    registerVosterk1Forms(nav, state);
    if (startVosterk1(nav, state) != 0)
        return 1;
    const int code = state.ending ? 0 : nav.exec();
    state.endProgram();
    return code;
}

} // namespace qmv::vosterk1
