// vosterk1, the material-detail program: opens straight on its material table.

#include "platform/ui/Application.h"
#include "platform/ui/QtTranslations.h"
#include "vosterk1/Vosterk1Main.h"

int main(int argc, char** argv)
{
    qmv::Application app(argc, argv);
    qmv::installQtTranslations(app);
    return qmv::vosterk1::runVosterk1(app);
}
