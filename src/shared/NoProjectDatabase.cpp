/*
 * Checks that the data folder holds a project database and, if not, tells the user and starts the
 * creation tool.
 */
#include "shared/NoProjectDatabase.h"

#include "platform/core/DataRoot.h"
#include "platform/core/MessageService.h"
#include "platform/process/ProcessRunner.h"
#include "shared/CommandFailure.h"

namespace qmv::shared {

bool projectDatabasesExist()
{
    return !DataRoot::glob(QString::fromLatin1(DataRoot::kDataFolder), QStringLiteral("genba*")).isEmpty();
}

QString noDatabaseMessage()
{
    return QStringLiteral("データーベースファイルが存在しません。") + QLatin1Char('\r') + QStringLiteral("作成して下さい。");
}

bool requireProjectDatabases()
{
    if (projectDatabasesExist())
        return true;
    MsgBox(noDatabaseMessage(), Mb::OKOnly);
    try {
        // A tool that can't be started is reported in the catch, and the result is still false, so
        // the caller ends either way.
        ProcessRunner::instance().startDetached(kCreationTool, 1);
    } catch (const ProcessError& e) {
        shared::sayFailure(QStringLiteral("工事データベースなし"), QString(), e);
    }
    return false;
}

} // namespace qmv::shared
