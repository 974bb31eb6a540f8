// Dador, the processing-list program of the suite: starts on its start form.

#include "dador/DadorMain.h"
#include "platform/ui/QtTranslations.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    qmv::installQtTranslations(app);
    return qmv::dador::runDador(app);
}
