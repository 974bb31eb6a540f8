#include "dador/DadorMain.h"

#include "dador/DadorApp.h"
#include "dador/DadorForms.h"
#include "platform/core/MessageService.h"
#include "platform/ui/Form.h"
#include "platform/ui/ScreenFit.h"

#include <QApplication>

namespace qmv::dador {

int runDador(QApplication& app)
{
    Q_UNUSED(app);
    QApplication::setApplicationName(QStringLiteral("Dador"));
    useSuiteFont();
    MessageService::setProgramTitle(QStringLiteral("Dador"));

    DadorApp state;
    Navigator nav;
    registerDadorForms(nav, state);
    nav.start(QStringLiteral("SUBMENU"));
    // A start that ended (second copy, a restart after an upgrade) has no
    // form left to run.
    const int code = state.shared.ending ? 0 : nav.exec();
    state.shared.endProgram();
    return code;
}

} // namespace qmv::dador
