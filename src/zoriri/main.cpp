// zoriri, the main program of the suite: starts on its main menu.

#include "platform/ui/QtTranslations.h"
#include "zoriri/ZoririMain.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    qmv::installQtTranslations(app);
    return qmv::zoriri::runZoriri(app);
}
