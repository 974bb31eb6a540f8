// zoriri, the main program of the suite: starts on its main menu.

#include "platform/process/ProcessRunner.h"
#include "platform/ui/Form.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/QtTranslations.h"
#include "zoriri/ZoririApp.h"
#include "zoriri/ZoririForms.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>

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
    };
    for (const auto& p : programs) {
        for (const char* c : p.candidates) {
            const QFileInfo fi(here.filePath(QString::fromLatin1(c)));
            if (fi.isFile() && fi.isExecutable()) {
                qmv::ProcessRunner::registerOwnProgram(QString::fromLatin1(p.name), fi.canonicalFilePath());
                break;
            }
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zoriri"));
    qmv::installQtTranslations(app);
    // Screens and boxes are laid out for a fixed-pitch Japanese font: half-
    // width Latin beside full-width kana and kanji.
    QFont font = QApplication::font();
    font.setFamilies({QStringLiteral("IPAGothic"), QStringLiteral("IPAexGothic"), font.family()});
    QApplication::setFont(font);
    qmv::MessageService::setProgramTitle(QStringLiteral("zoriri"));
    registerOwnPrograms();

    qmv::Navigator nav;
    qmv::zoriri::ZoririApp state;
    qmv::zoriri::registerZoririForms(nav, state);
    nav.show(QStringLiteral("MAINMENU"));
    return nav.exec();
}
