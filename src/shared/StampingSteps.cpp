/*
 * Ties each kind of stamping step to its name in messages and to its lock file, and tells which
 * kind is running by asking who holds those files. Holder and asker build the path through the
 * same function, so they meet on one file.
 */
#include "shared/StampingSteps.h"

#include "platform/core/DataRoot.h"
#include "platform/core/LockFiles.h"

#include <QtDebug>

namespace qmv::shared {

using LockFiles::StandingLock;

namespace {

// The kinds stampingStepOnList asks about, in this order; a kind left out here would never be
// named.
constexpr StampingStep kSteps[] = {StampingStep::Transfer, StampingStep::TagPrint};

QString kindKey(StampingStep step)
{
    switch (step) {
    case StampingStep::Transfer: return QStringLiteral("transfer");
    case StampingStep::TagPrint: return QStringLiteral("tags");
    }
    return QStringLiteral("stamp");
}

} // namespace

QString stampingStepName(StampingStep step)
{
    switch (step) {
    case StampingStep::Transfer: return QStringLiteral("在庫転送");
    case StampingStep::TagPrint: return QStringLiteral("エフ印刷");
    }
    return {};
}

QString stampingLockPath(const QString& projectFolder, StampingStep step)
{
    // Beside the list's lock, "GENBA001.lock", in the data folder.
    const QString folder = projectFolder.section(u'\\', -1, -1, QString::SectionSkipEmpty).toUpper();
    // "genba001" and "GENBA001\" both lead to "GENBA001.transfer.lock" for a transfer, since the
    // folder name is put in capitals and a trailing backslash is skipped.
    return DataRoot::resolve(QString::fromLatin1(DataRoot::kDataFolder) + folder + u'.' + kindKey(step)
                             + QStringLiteral(".lock"));
}

std::optional<StampingStep> stampingStepOnList(const QString& projectFolder)
{
    try {
        for (const StampingStep step : kSteps)
            if (StandingLock::holdersOf(stampingLockPath(projectFolder, step)) == StandingLock::Holders::Alone)
                return step;
    } catch (const std::exception& e) {
        // An exception ends in the same answer as no holder, and StampingHold then words its
        // refusal without a step name.
        qWarning() << "the steps on the list of" << projectFolder << "not asked:" << e.what();
    }
    return std::nullopt;
}

QString entryRefusalWhileStamping(const QString& database, StampingStep step)
{
    return QStringLiteral("工事データベース %1 は、ほかのプログラムがいま%2をしているので、入力画面を開けません。")
               .arg(database.trimmed().toUpper(), stampingStepName(step))
           + QLatin1Char('\r') + QStringLiteral("それが終わってから、もう一度開いて下さい。");
}

} // namespace qmv::shared
