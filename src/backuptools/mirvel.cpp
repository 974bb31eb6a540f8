// Mirvel: packs the project named by ZAVUV.INI [バックアップ] ファイル名 into
// the floppy archive a:\genba.lzh.

#include "shared/backup/FloppyArchive.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return qmv::shared::backup::runMirvel();
}
