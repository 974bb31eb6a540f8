// dorvan2, the weight-tally program's registered-name variant: starts on the registered-name screen.

#include "dorvan/DorvanMain.h"
#include "platform/ui/Application.h"
#include "platform/ui/QtTranslations.h"

int main(int argc, char** argv)
{
    qmv::Application app(argc, argv);
    qmv::installQtTranslations(app);
    return qmv::dorvan::runDorvan(app, qmv::dorvan::DorvanProfile::dorvan2());
}
