#include "shared/entry/OpeningLocks.h"

#include "platform/core/DataRoot.h"
#include "platform/db/Database.h"
#include "shared/backup/BackupMedia.h"
#include "shared/backup/RunLock.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtDebug>

namespace qmv::shared::entry {

namespace {

const QString kLockPattern = QStringLiteral("NewLines*.lock");

const QRegularExpression& lockName()
{
    static const QRegularExpression re(QStringLiteral("^NewLines[0-9A-Fa-f]{32}\\.lock$"));
    return re;
}

// The locks of openings in a folder, held or not.
QStringList openingLocksIn(const QDir& dir)
{
    QStringList out;
    for (const QString& name : dir.entryList({kLockPattern}, QDir::Files | QDir::Hidden | QDir::System))
        if (lockName().match(name).hasMatch())
            out << name;
    return out;
}

// Whether one of the folder's opening locks is held now; the others, whose
// holders have gone, go on the way (taken, a lock is removed as it is let
// go of).
bool anyHeldIn(const QDir& dir, const QString& keep)
{
    bool held = false;
    for (const QString& name : openingLocksIn(dir)) {
        const QString path = dir.filePath(name);
        if (!keep.isEmpty() && QFileInfo(path) == QFileInfo(keep))
            continue;
        shared::backup::RunLock theirs(path);
        if (!theirs.tryLock() && theirs.failure() == shared::backup::RunLock::Failure::Busy)
            held = true;
    }
    return held;
}

} // namespace

QString openingLockPath(const QString& projectFolder, const QString& opening)
{
    return DataRoot::resolve(projectFolder + QStringLiteral("\\NewLines") + opening + QStringLiteral(".lock"));
}

bool isOpeningId(const QString& id)
{
    static const QRegularExpression re(QStringLiteral("^[0-9A-Fa-f]{32}$"));
    return re.match(id).hasMatch();
}

void removeLocksOfGoneOpenings(const QString& folderNative, const QString& keep)
{
    const QDir dir(folderNative);
    // The locks of openings that have gone and stored no new line are named
    // by no record, so nothing else takes them away: without this they would
    // pile up in the project folder, one for every entry a stopped program
    // left open.
    anyHeldIn(dir, keep);
    shared::backup::RunLock::removeTemporariesOfGoneHolders(folderNative, kLockPattern);
}

bool listInEntry(const QString& projectFolder)
{
    QString native;
    try {
        native = DataRoot::resolve(projectFolder);
    } catch (const std::exception& e) {
        qWarning() << "no project folder" << projectFolder << ":" << e.what();
        return false;
    }
    const QDir dir(native);
    return dir.exists() && anyHeldIn(dir, QString());
}

QStringList listsInEntry()
{
    QStringList out;
    QString data;
    try {
        data = DataRoot::resolve(QStringLiteral("\\QMV\\DATA"));
    } catch (const std::exception&) {
        return out;
    }
    const QDir dir(data);
    for (const QString& folder : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QDir project(dir.filePath(folder));
        if (!openingLocksIn(project).isEmpty() && anyHeldIn(project, QString()))
            out << folder;
    }
    return out;
}

QString projectInEntryLabel(const QString& projectName, const QString& dataPath)
{
    if (projectName.trimmed().isEmpty())
        return QStringLiteral("工事[ %1 ]").arg(dataPath.trimmed());
    return QStringLiteral("工事[ %1 ]（%2）").arg(projectName.trimmed(), dataPath.trimmed());
}

QStringList projectsInEntryLabels(Database* torvel, const QStringList& folders)
{
    std::vector<QVariantMap> slotRows;
    try {
        if (torvel)
            slotRows = torvel->rows(QStringLiteral("SELECT 番号, 工事名, データパス FROM 工事テーブル ORDER BY 番号"));
    } catch (const std::exception& e) {
        qWarning() << "the register not read for the lists in an entry:" << e.what();
    }
    QStringList out;
    for (const QString& folder : folders) {
        QString label = projectInEntryLabel(QString(), folder + QStringLiteral(".MDB"));
        for (const QVariantMap& slot : slotRows) {
            const QString path = slot.value(QStringLiteral("データパス")).toString();
            if (shared::backup::setFolderOf(path).compare(folder, Qt::CaseInsensitive) == 0) {
                label = projectInEntryLabel(slot.value(QStringLiteral("工事名")).toString(), path);
                break;
            }
        }
        out << label;
    }
    return out;
}

QString listInEntryMessage(const QStringList& projects, const QString& step)
{
    const QString again = QStringLiteral("入力を終了してから、もう一度%1して下さい。").arg(step);
    if (projects.size() == 1)
        return projects.front() + QStringLiteral(" は、いま入力中です。") + QLatin1Char('\r') + again;
    return QStringLiteral("次の工事は、いま入力中です。") + QLatin1Char('\r') + projects.join(QLatin1Char('\r'))
           + QLatin1Char('\r') + again;
}

} // namespace qmv::shared::entry
