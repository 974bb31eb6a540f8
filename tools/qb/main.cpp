// qmv-createdb [--root DIR] [--quiet]: makes the missing files of a usable
// data folder and says so in a message box (none with --quiet).

#include "CreateTool.h"

#include "platform/ui/ScreenMessages.h"

#include <QApplication>
#include <QCoreApplication>

#include <memory>

int main(int argc, char** argv)
{
    // A silent run needs no display.
    std::unique_ptr<QCoreApplication> app;
    if (qmv::qb::quietRequested(argc, argv))
        app = std::make_unique<QCoreApplication>(argc, argv);
    else
        app = std::make_unique<QApplication>(argc, argv);
    // Its closing words are a box on the screen; a silent run logs them.
    if (qobject_cast<QApplication*>(app.get()))
        qmv::installScreenMessages();
    QCoreApplication::setApplicationName(QStringLiteral("qmv-createdb"));
    return qmv::qb::runCreateTool(QCoreApplication::arguments());
}
