#include "pellun/PellunMain.h"

#include "pellun/PellunApp.h"
#include "pellun/engine/StartUp.h"
#include "pellun/forms/PellunForms.h"
#include "platform/process/ProcessRunner.h"
#include "platform/ui/Form.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/ScreenFit.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

namespace qmv::pellun {

namespace {

// dorvan1 is our own program, built beside this one or installed with it.
void registerOwnPrograms()
{
    const QDir here(QCoreApplication::applicationDirPath());
    for (const char* c : {"dorvan1", "../dorvan/dorvan1"}) {
        const QFileInfo fi(here.filePath(QString::fromLatin1(c)));
        if (fi.isFile() && fi.isExecutable()) {
            ProcessRunner::registerOwnProgram(QStringLiteral("dorvan1"), fi.canonicalFilePath());
            break;
        }
    }
}

} // namespace

int runPellun(QApplication& app, const QStringList& args)
{
    Q_UNUSED(app);
    QApplication::setApplicationName(QStringLiteral("pellun"));
    useSuiteFont();
    MessageService::setProgramTitle(QStringLiteral("pellun"));
    registerOwnPrograms();

    PellunApp state;
    // The command line as one text: the values are split at every blank.
    const startup::CommandLineValues values = startup::parseCommandLine(args.join(QLatin1Char(' ')));
    state.ArgCount = values.count;
    state.ArgTourokuNo = values.first;
    state.ArgHidePrt = values.second;
    Navigator nav;
    registerPellunForms(nav, state);
    nav.start(QStringLiteral("TOUROKUKAKOU"));
    const int code = nav.exec();
    state.endProgram();
    return code;
}

} // namespace qmv::pellun
