// pellun, the registered-name program: starts on its list of registered names.

#include "pellun/PellunMain.h"
#include "platform/ui/Application.h"
#include "platform/ui/QtTranslations.h"

int main(int argc, char** argv)
{
    qmv::Application app(argc, argv);
    qmv::installQtTranslations(app);
    return qmv::pellun::runPellun(app, QApplication::arguments().mid(1));
}
