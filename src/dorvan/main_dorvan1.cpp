// dorvan1, the weight-tally program: starts on its menu.

#include "dorvan/DorvanMain.h"
#include "platform/ui/Application.h"
#include "platform/ui/QtTranslations.h"

int main(int argc, char** argv)
{
    qmv::Application app(argc, argv);
    qmv::installQtTranslations(app);
    return qmv::dorvan::runDorvan(app, qmv::dorvan::DorvanProfile::dorvan1());
}
