#include "shared/StartRecovery.h"

#include "platform/core/DataRoot.h"
#include "platform/core/IniFile.h"
#include "platform/core/SettingsStore.h"
#include "platform/db/Database.h"
#include "platform/ui/MessageService.h"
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
    for (const QString& sub : QDir(data).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        folders << QDir(data).filePath(sub);
    for (const QString& folder : folders)
        Ini::removeLeftoversIn(folder);
    removeStaleSuperJournals(data);
    return said;
}

QStringList recoverLeftovers(Session& s)
{
    if (s.LeftoversRecovered)
        return {};
    s.LeftoversRecovered = true;
    return recoverLeftovers();
}

void recoverLeftoversAndSay(Session& s)
{
    for (const QString& said : recoverLeftovers(s))
        MsgBox(said, Mb::OKOnly | Mb::Exclamation);
}

} // namespace qmv::shared
