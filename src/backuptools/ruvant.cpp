// Ruvant: restores \qmv\data\genba.lzh into the project named by ZAVUV.INI
// [バックアップ] ファイル名.

#include "shared/backup/FloppyArchive.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return qmv::shared::backup::runRuvant();
}
