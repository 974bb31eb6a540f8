#include "zoriri/ZoririMain.h"

#include "platform/core/MessageService.h"
#include "platform/ui/Form.h"
#include "platform/ui/ScreenFit.h"
#include "zoriri/ZoririApp.h"
#include "zoriri/ZoririForms.h"

#include <QApplication>

namespace qmv::zoriri {

int runZoriri(QApplication& app)
{
    Q_UNUSED(app);
    QApplication::setApplicationName(QStringLiteral("zoriri"));
    useSuiteFont();
    MessageService::setProgramTitle(QStringLiteral("zoriri"));

    // The state outlives the navigator: forms refer to it until they go.
    ZoririApp state;
    Navigator nav;
    registerZoririForms(nav, state);
    nav.start(QStringLiteral("MAINMENU"));
    const int code = nav.exec();
    // However the program ended, it ends as the end button ends it: the
    // databases closed before anything of Qt's goes.
    state.endProgram();
    return code;
}

} // namespace qmv::zoriri
