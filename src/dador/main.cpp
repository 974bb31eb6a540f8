// Dador, the processing-list program of the suite: starts on its start form.

#include "dador/DadorMain.h"
#include "platform/ui/Application.h"
#include "platform/ui/QtTranslations.h"

int main(int argc, char** argv)
{
    qmv::Application app(argc, argv);
    qmv::installQtTranslations(app);
    return qmv::dador::runDador(app);
}
