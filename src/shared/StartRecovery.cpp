/*
 * Clears up at program start and gathers the texts to tell the user. The session overload runs the
 * sweep once and puts the network warning before its results; the last function shows each text in
 * a box.
 */
#include "shared/StartRecovery.h"

#include "platform/core/DataRoot.h"
#include "platform/core/IniFile.h"
#include "platform/core/MessageService.h"
#include "platform/core/NetworkVolume.h"
#include "platform/core/SettingsStore.h"
#include "platform/db/Database.h"
#include "shared/Session.h"
#include "shared/backup/SlotBackup.h"

#include <QDir>
#include <QFileInfo>

namespace qmv::shared {

QStringList recoverLeftovers()
{
    const QStringList said = backup::recoverBackupLeftovers();
    const QString data = DataRoot::resolve(QStringLiteral("\\QMV\\DATA\\"));
    // The INI files live in the data folder, the project folders below it,
    // the suite's folder (the program table) and the settings store's folder.
    QStringList folders{data, DataRoot::resolve(QStringLiteral("\\QMV\\")),
                        QFileInfo(Settings::storeFile()).absolutePath()};
    // Listed after the backup recovery, so the sweep sees the project folders as that left them.
    for (const QString& sub : QDir(data).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        folders << QDir(data).filePath(sub);
    for (const QString& folder : folders)
        Ini::removeLeftoversIn(folder);
    removeStaleSuperJournals(data);
    return said;
}

QString networkDataFolderWarning()
{
    QString folder;
    try {
        folder = QDir::cleanPath(DataRoot::resolve(QStringLiteral("\\QMV\\DATA\\")));
    } catch (const std::exception&) {
        return {};
    }
    const QString kind = SystemInfo::networkFileSystemOf(folder);
    if (kind.isEmpty())
        return {};
    // One arg call fills both places, so a "%2" within the folder's path is not taken for a place
    // to fill.
    return QStringLiteral("データのフォルダ %1 はネットワーク上のファイルシステム（%2）にあります。\n"
                          "別のパソコンから同じデータのフォルダを使うと、データベースが壊れることがあります。"
                          "データのフォルダはこのパソコンのディスクに置いて下さい。")
        .arg(QDir::toNativeSeparators(folder), kind);
}

QStringList recoverLeftovers(Session& s)
{
    if (s.LeftoversRecovered)
        return {};
    // Set before the work starts, so a later call returns nothing even if this one ends in an
    // exception.
    s.LeftoversRecovered = true;
    QStringList said = recoverLeftovers();
    const QString network = networkDataFolderWarning();
    if (!network.isEmpty())
        said.prepend(network);
    return said;
}

void recoverLeftoversAndSay(Session& s)
{
    // The recovery runs to its end before the first box opens, so no box holds it up.
    for (const QString& said : recoverLeftovers(s))
        MsgBox(said, Mb::OKOnly | Mb::Exclamation);
}

} // namespace qmv::shared
