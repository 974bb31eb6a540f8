#include "shared/OpeningLocks.h"

#include "platform/core/DataRoot.h"
#include "platform/db/Database.h"
#include "shared/FileProblems.h"
#include "shared/ProjectDatabaseName.h"
#include "shared/RunLock.h"
#include "shared/StampingSteps.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>
#include <QtDebug>

namespace qmv::shared {

using LockFiles::StandingLock;

namespace {

const QString kLockPattern = QStringLiteral("NewLines*.lock");
const QString kDataFolder = QStringLiteral("\\QMV\\DATA\\");
// The lock of every list: "GENBA" with no slot number.
const QString kEveryListLock = QStringLiteral("GENBA.lock");

const QRegularExpression& lockName()
{
    static const QRegularExpression re(QStringLiteral("^NewLines[0-9A-Fa-f]{32}\\.lock$"));
    return re;
}

// The locks of openings in a folder, held or not: regular files only (what
// else stands under such a name is no opening's lock, and is never opened).
QStringList openingLocksIn(const QDir& dir)
{
    QStringList out;
    for (const QString& name : dir.entryList({kLockPattern}, QDir::Files | QDir::Hidden | QDir::System))
        if (lockName().match(name).hasMatch() && LockFiles::standingAt(dir.filePath(name)) == LockFiles::Standing::File)
            out << name;
    return out;
}

// Whether one of the folder's opening locks is held now, judged by the
// kernel lock its holder keeps (so whatever this program may write), or by
// its lines alone where they name a holder never judged from here (the
// first such one named). With `clear`, the others, whose holders have gone,
// go on the way where the folder lets them.
OpeningsHeld heldIn(const QDir& dir, const QString& keep, bool clear)
{
    OpeningsHeld held;
    for (const QString& name : openingLocksIn(dir)) {
        const QString path = dir.filePath(name);
        if (!keep.isEmpty() && QFileInfo(path) == QFileInfo(keep))
            continue;
        if (shared::RunLock::heldNow(path)) {
            const std::optional<LockFiles::HolderElsewhere> elsewhere = LockFiles::holderElsewhere(path);
            held.here = held.here || !elsewhere;
            if (elsewhere && !held.elsewhere) {
                held.elsewhere = elsewhere;
                held.elsewhereLock = path;
            }
        } else if (clear) {
            LockFiles::clearIfAbandoned(path, shared::RunLock::kUnnamedGraceSecs);
        }
    }
    return held;
}

bool anyHeldIn(const QDir& dir, const QString& keep, bool clear)
{
    return heldIn(dir, keep, clear).any();
}

QString dataNative(const QString& name)
{
    return DataRoot::resolve(kDataFolder + name);
}

// The project folder's name ("GENBA001") from its Windows path.
QString folderName(const QString& projectFolder)
{
    return projectFolder.section(u'\\', -1, -1, QString::SectionSkipEmpty).toUpper();
}

// The project folders of the data folder, in the order of their names.
QStringList projectFolders()
{
    return QDir(dataNative(QString())).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

QString fileName(const QString& native)
{
    return QFileInfo(native).fileName();
}

// What an opening of the list `database` of `projectFolder` says when the
// lock at `lockPath` (every list's, or the list's at `listPath`) was not
// taken, failing as `failure` with the system's error `error`.
QString openingRefusal(const QString& lockPath, StandingLock::Failure failure, int error, const QString& listPath,
                       const QString& projectFolder, const QString& database)
{
    // A stamping step holds the list as a restore does: said as itself.
    const std::optional<StampingStep> stamping = failure == StandingLock::Failure::Busy && lockPath == listPath
                                                     ? stampingStepOnList(projectFolder)
                                                     : std::nullopt;
    if (stamping)
        return entryRefusalWhileStamping(database, *stamping);
    if (failure == StandingLock::Failure::Busy)
        return QStringLiteral("工事データベース %1 "
                              "は、ほかのプログラムがいまリストアかごわさんをしているので、入力画面を開けません。")
                   .arg(database.trimmed().toUpper())
               + QLatin1Char('\r') + QStringLiteral("それが終わってから、もう一度開いて下さい。");
    return notWrittenText(QStringLiteral("%1 を作れないので、入力画面を開けません。").arg(fileName(lockPath))
                              + QLatin1Char('\r'),
                          lockPath, error);
}

QString openingRefusal(const StandingLock& lock, const QString& listPath, const QString& projectFolder,
                       const QString& database)
{
    return openingRefusal(lock.path(), lock.failure(), lock.systemError(), listPath, projectFolder, database);
}

// The lock (every list's, then the list's, in the opening's order) that a
// step holds alone now, asked without taking anything, so no look stands
// in a step's way; none when neither is held so, or when the paths cannot
// be named (take says why). What else stands under their names take says.
std::optional<QString> lockInHandNow(const QString& projectFolder)
{
    QString everyPath, listPath;
    try {
        everyPath = everyListLockPath();
        listPath = listLockPath(projectFolder);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    for (const QString& path : {everyPath, listPath})
        if (StandingLock::heldAlone(path))
            return path;
    return std::nullopt;
}

} // namespace

OpeningsHeld openingsHeldIn(const QString& projectFolder)
{
    return heldIn(QDir(DataRoot::resolve(projectFolder)), QString(), false);
}

QString listInEntryElsewhereMessage(const QString& project, const OpeningsHeld& held, const QString& step)
{
    if (!held.elsewhere)
        return listInEntryMessage({project}, step);
    const QString again = QStringLiteral("もう一度%1して下さい。").arg(step);
    return project
           + QStringLiteral(" は、%1で %2 から入力中になっています。")
                 .arg(computerOf(*held.elsewhere), heldSince(*held.elsewhere))
           + QLatin1Char('\r') + QStringLiteral("そのコンピューターで入力を終了してから、") + again + QLatin1Char('\r')
           + clearElsewhereLockText(held.elsewhereLock, again);
}

bool listInHandNow(const QString& projectFolder)
{
    return lockInHandNow(projectFolder).has_value();
}

QString openingLockPath(const QString& projectFolder, const QString& opening)
{
    return DataRoot::resolve(projectFolder + QStringLiteral("\\NewLines") + opening + QStringLiteral(".lock"));
}

bool isOpeningId(const QString& id)
{
    static const QRegularExpression re(QStringLiteral("^[0-9A-Fa-f]{32}$"));
    return re.match(id).hasMatch();
}

QString listLockPath(const QString& projectFolder)
{
    return dataNative(folderName(projectFolder) + QStringLiteral(".lock"));
}

QString everyListLockPath()
{
    return dataNative(kEveryListLock);
}

void removeLocksOfGoneOpenings(const QString& folderNative, const QString& keep)
{
    // The locks of openings that have gone and stored no new line are named
    // by no record, so nothing else takes them away: without this they would
    // pile up in the project folder, one for every entry a stopped program
    // left open.
    anyHeldIn(QDir(folderNative), keep, true);
    shared::RunLock::removeTemporariesOfGoneHolders(folderNative, kLockPattern);
}

// ------------------------------------------------------------ an opening

std::unique_ptr<OpeningHold> OpeningHold::take(const QString& projectFolder, const QString& database, QString* refusal)
{
    std::unique_ptr<OpeningHold> hold(new OpeningHold);
    hold->m_folder = projectFolder;
    QString everyPath, listPath;
    auto refuse = [&](const StandingLock& lock) -> std::unique_ptr<OpeningHold> {
        if (refusal)
            *refusal = openingRefusal(lock, listPath, projectFolder, database);
        return nullptr;
    };
    try {
        everyPath = everyListLockPath();
        listPath = listLockPath(projectFolder);
    } catch (const std::exception& e) {
        if (refusal)
            *refusal = QString::fromStdString(e.what());
        return nullptr;
    }
    hold->m_every = std::make_unique<StandingLock>(everyPath, StandingLock::Mode::Shared);
    if (!hold->m_every->held())
        return refuse(*hold->m_every);
    hold->m_list = std::make_unique<StandingLock>(listPath, StandingLock::Mode::Shared);
    if (!hold->m_list->held())
        return refuse(*hold->m_list);
    return hold;
}

QString OpeningHold::refusalNow(const QString& projectFolder, const QString& database)
{
    const std::optional<QString> inHand = lockInHandNow(projectFolder);
    return inHand ? openingRefusal(*inHand, StandingLock::Failure::Busy, 0, listLockPath(projectFolder), projectFolder,
                                   database)
                  : QString();
}

OpeningHold::~OpeningHold() = default;

bool OpeningHold::takeOwn(QString* refusal)
{
    if (ownHeld())
        return true;
    m_id = QUuid::createUuid().toString(QUuid::Id128);
    try {
        m_own = std::make_unique<shared::RunLock>(openingLockPath(m_folder, m_id));
    } catch (const std::exception& e) {
        if (refusal)
            *refusal = QString::fromStdString(e.what());
        return false;
    }
    if (m_own->tryLock())
        return true;
    if (refusal)
        *refusal =
            notWrittenText(QStringLiteral("%1 を作れないので、入力画面を開けません。").arg(fileName(m_own->path()))
                               + QLatin1Char('\r'),
                           m_own->path(), m_own->systemError());
    m_own.reset();
    return false;
}

bool OpeningHold::ownHeld() const
{
    return m_own && m_own->held();
}

QString OpeningHold::ownLockPath() const
{
    return m_own ? m_own->path() : QString();
}

// ------------------------------------------------------------ a replacing step

std::unique_ptr<ReplacingHold> ReplacingHold::forList(const QString& folder)
{
    if (folder.isEmpty() || setFolderOf(folder + QStringLiteral(".MDB")) != folder)
        return nullptr;
    std::unique_ptr<ReplacingHold> hold(new ReplacingHold);
    try {
        hold->take(listLockPath(folder), {folderName(folder)}, false);
    } catch (const std::exception& e) {
        qWarning() << "no lock of the list of" << folder << ":" << e.what();
        hold->m_why = Why::CannotMake;
    }
    return hold;
}

bool ReplacingHold::holdsList(const QString& folder) const
{
    if (!held() || !m_lock || folder.isEmpty())
        return false;
    return m_lock->path() == everyListLockPath() || m_lock->path() == listLockPath(folder);
}

std::unique_ptr<ReplacingHold> ReplacingHold::everyList()
{
    std::unique_ptr<ReplacingHold> hold(new ReplacingHold);
    try {
        hold->take(everyListLockPath(), projectFolders(), true);
    } catch (const std::exception& e) {
        qWarning() << "no lock of every list:" << e.what();
        hold->m_why = Why::CannotMake;
    }
    return hold;
}

ReplacingHold::~ReplacingHold() = default;

void ReplacingHold::take(const QString& lockPath, const QStringList& folders, bool every)
{
    m_folders = folders;
    m_lock = std::make_unique<StandingLock>(lockPath, StandingLock::Mode::Alone);
    if (!m_lock->held()) {
        m_failedPath = lockPath;
        m_error = m_lock->systemError();
        const StandingLock::Failure failure = m_lock->failure();
        const StandingLock::Holders blocker = m_lock->blockedBy();
        m_lock.reset();
        // A folder, a link or a pipe under its name, another user's file
        // closed to this one: said by what stands there (FileProblems.h).
        if (failure != StandingLock::Failure::Busy) {
            m_why = Why::CannotMake;
            return;
        }
        // Only to say which: the openings share the lock, another step holds
        // it alone, as the take met them.
        if (blocker == StandingLock::Holders::Alone) {
            m_why = Why::AnotherStep;
            // A transfer or a tag print holds a list's lock as a restore
            // does: said as itself.
            if (!every && folders.size() == 1)
                m_stamping = stampingStepOnList(kDataFolder + folders.front());
            return;
        }
        m_why = Why::InEntry;
        for (const QString& folder : folders) {
            const bool shared =
                !every || StandingLock::holdersOf(listLockPath(kDataFolder + folder)) == StandingLock::Holders::Sharing;
            if (shared) {
                m_inEntry << folder;
                continue;
            }
            if (const OpeningsHeld held = heldIn(QDir(dataNative(folder)), QString(), false); held.any()) {
                m_inEntry << folder;
                if (held.onlyElsewhere())
                    m_elsewhere.insert(folder, held);
            }
        }
        return;
    }
    m_why = Why::None;
    stillHeld();
}

bool ReplacingHold::stillHeld()
{
    if (!held())
        return false;
    // Held, no opening of these programs can come; an older version's
    // opening shows by its own lock only. Those of openings that have gone
    // are taken away on the way.
    for (const QString& folder : m_folders) {
        const QDir dir(dataNative(folder));
        if (openingLocksIn(dir).isEmpty())
            continue;
        if (const OpeningsHeld held = heldIn(dir, QString(), true); held.any()) {
            m_inEntry << folder;
            if (held.onlyElsewhere())
                m_elsewhere.insert(folder, held);
        }
    }
    if (m_inEntry.isEmpty())
        return true;
    m_why = Why::InEntry;
    m_lock.reset();
    return false;
}

QString ReplacingHold::refusal(const QStringList& projects, const QString& step) const
{
    switch (m_why) {
    case Why::None: return {};
    case Why::InEntry:
        if (projects.size() == 1 && m_inEntry.size() == 1 && m_elsewhere.contains(m_inEntry.front()))
            return listInEntryElsewhereMessage(projects.front(), m_elsewhere.value(m_inEntry.front()), step);
        if (!projects.isEmpty() && projects.size() == m_inEntry.size() && !m_elsewhere.isEmpty()) {
            // Each project typed on another computer with it, and the way out
            // for each of their lock files.
            QStringList labels;
            QStringList wayOut;
            const QString again = QStringLiteral("もう一度%1して下さい。").arg(step);
            for (qsizetype i = 0; i < projects.size(); ++i) {
                const auto held = m_elsewhere.constFind(m_inEntry.at(i));
                if (held == m_elsewhere.constEnd() || !held->elsewhere) {
                    labels << projects.at(i);
                    continue;
                }
                labels << projects.at(i)
                              + QStringLiteral("（%1で %2 から）")
                                    .arg(computerOf(*held->elsewhere), heldSince(*held->elsewhere));
                wayOut << clearElsewhereLockText(held->elsewhereLock, again);
            }
            return listInEntryMessage(labels, step) + QLatin1Char('\r') + wayOut.join(QLatin1Char('\r'));
        }
        if (!projects.isEmpty())
            return listInEntryMessage(projects, step);
        // The entry ended while it was asked which.
        return QStringLiteral("ほかのプログラムで入力中の工事があります。") + QLatin1Char('\r')
               + QStringLiteral("入力を終了してから、もう一度%1して下さい。").arg(step);
    case Why::AnotherStep:
        if (m_stamping)
            return QStringLiteral("他のプログラムが%1をしています。終わってからもう一度%2して下さい。")
                .arg(stampingStepName(*m_stamping), step);
        return QStringLiteral("他のプログラムがリストアかごわさんをしています。終わってからもう一度%1して下さい。")
            .arg(step);
    case Why::CannotMake:
        if (m_failedPath.isEmpty())
            return QStringLiteral("データフォルダーが見つからないので、%1できません。").arg(step);
        return notWrittenText(QStringLiteral("%1 を作れないので、%2できません。").arg(fileName(m_failedPath), step)
                                  + QLatin1Char('\r'),
                              m_failedPath, m_error);
    }
    return {};
}

QString ReplacingHold::refusal(Database* torvel, const QString& step) const
{
    return refusal(m_inEntry.isEmpty() ? QStringList() : projectsInEntryLabels(torvel, m_inEntry), step);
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
            if (setFolderOf(path).compare(folder, Qt::CaseInsensitive) == 0) {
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

} // namespace qmv::shared
