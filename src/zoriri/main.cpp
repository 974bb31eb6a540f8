// zoriri, the main program of the suite: starts on its main menu.

#include "zoriri/ZoririMain.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return qmv::zoriri::runZoriri(app);
}
