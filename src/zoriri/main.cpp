// zoriri, the main program of the suite: starts on its main menu.

#include "platform/ui/Application.h"
#include "platform/ui/QtTranslations.h"
#include "zoriri/ZoririMain.h"

int main(int argc, char** argv)
{
    qmv::Application app(argc, argv);
    qmv::installQtTranslations(app);
    return qmv::zoriri::runZoriri(app);
}
