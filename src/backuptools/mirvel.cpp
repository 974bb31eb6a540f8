// Mirvel: packs the project named by ZAVUV.INI [バックアップ] ファイル名 into
// the floppy archive a:\genba.lzh.

#include "platform/ui/ScreenMessages.h"
#include "shared/backup/FloppyArchive.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // A failure is said in a box.
    QApplication app(argc, argv);
    qmv::installScreenMessages();
    return qmv::shared::backup::runMirvel();
}
