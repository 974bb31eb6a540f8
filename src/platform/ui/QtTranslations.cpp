/*
 * Loads the Japanese qtbase catalogue from Qt's own translations folder and installs it for the
 * whole application.
 */
#include "platform/ui/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace qmv {

bool installQtTranslations(QCoreApplication& app)
{
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // The shop's screens are Japanese whatever the desktop's language is.
    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    // installTranslator takes no ownership, so the application as parent keeps it alive.
    auto* translator = new QTranslator(&app);
    translator->setObjectName(QStringLiteral("qmv-qt-translations"));
    // A catalogue named for the language alone, qtbase_ja.qm, is found too.
    if (!translator->load(japanese, QStringLiteral("qtbase"), QStringLiteral("_"), folder)
        || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    return true;
}

} // namespace qmv
