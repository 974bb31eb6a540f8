#include "zoriri/ZoririMain.h"

#include "platform/process/ProcessRunner.h"
#include "platform/ui/Form.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/ScreenFit.h"
#include "zoriri/ZoririApp.h"
#include "zoriri/ZoririForms.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

namespace qmv::zoriri {

namespace {

// Our own programs are built beside this one (build/src/<program>/) and the
// creation tool under build/tools/qb; installed, they share one folder.
void registerOwnPrograms()
{
    const QDir here(QCoreApplication::applicationDirPath());
    const struct {
        const char* name;
        const char* candidates[2];
    } programs[] = {
        {"qb", {"qmv-createdb", "../../tools/qb/qmv-createdb"}},
        {"dorvan1", {"dorvan1", "../dorvan/dorvan1"}},
        {"dorvan2", {"dorvan2", "../dorvan/dorvan2"}},
        {"mirvel", {"mirvel", "../backuptools/mirvel"}},
        {"ruvant", {"ruvant", "../backuptools/ruvant"}},
    };
    for (const auto& p : programs) {
        for (const char* c : p.candidates) {
            const QFileInfo fi(here.filePath(QString::fromLatin1(c)));
            if (fi.isFile() && fi.isExecutable()) {
                ProcessRunner::registerOwnProgram(QString::fromLatin1(p.name), fi.canonicalFilePath());
                break;
            }
        }
    }
}

} // namespace

int runZoriri(QApplication& app)
{
    Q_UNUSED(app);
    QApplication::setApplicationName(QStringLiteral("zoriri"));
    useSuiteFont();
    MessageService::setProgramTitle(QStringLiteral("zoriri"));
    registerOwnPrograms();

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
