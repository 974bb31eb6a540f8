#include "shared/StampingHold.h"

#include "platform/core/DataRoot.h"
#include "platform/db/Database.h"
#include "shared/FileProblems.h"
#include "shared/OpeningLocks.h"
#include "shared/ProjectDatabaseName.h"
#include "shared/Session.h"

#include <QFileInfo>
#include <QtDebug>

namespace qmv::shared {

using LockFiles::StandingLock;

namespace {

// The project folder of a project database ("GENBA001.MDB"), a Windows path.
QString folderOf(const QString& database)
{
    const QString set = setFolderOf(database.trimmed());
    return QString::fromLatin1(DataRoot::kDataFolder) + (set.isEmpty() ? database.trimmed().left(8) : set);
}

QString fileName(const QString& native)
{
    return QFileInfo(native).fileName();
}

} // namespace

QString listDatabaseOf(const Database& db)
{
    return QFileInfo(db.path()).fileName().toUpper();
}

QString currentListDatabase(const Session& s)
{
    // The file stamped is the one open: its name says which list it is,
    // said in capitals either way, so a refusal names it alike before and
    // after the list is opened.
    return s.dbGenba && !s.dbGenba->path().isEmpty() ? listDatabaseOf(*s.dbGenba) : s.SentakuDBMei.trimmed().toUpper();
}

std::unique_ptr<StampingHold> holdCurrentList(const Session& s, StampingStep step)
{
    return std::make_unique<StampingHold>(step, currentListDatabase(s), s.CurKojNa);
}

QString refusalToBegin(const Session& s, StampingStep step)
{
    return holdCurrentList(s, step)->refusal();
}

StampingHold::StampingHold(StampingStep step, const QString& database, const QString& projectName)
    : m_step(step), m_database(database.trimmed()), m_projectName(projectName)
{
    const QString folder = folderOf(m_database);
    QString kindPath, listPath;
    try {
        kindPath = stampingLockPath(folder, step);
        listPath = listLockPath(folder);
    } catch (const std::exception& e) {
        qWarning() << "no lock of the list of" << folder << ":" << e.what();
        return;
    }
    StandingLock::Holders blocker = StandingLock::Holders::None;
    const auto failed = [this, &blocker](std::unique_ptr<StandingLock>& lock) {
        m_failedPath = lock->path();
        m_error = lock->systemError();
        const StandingLock::Failure failure = lock->failure();
        blocker = lock->blockedBy();
        lock.reset();
        return failure;
    };
    // The kind's lock first: while it is held, the step holds the list's
    // lock or is about to, so an entry refused then names the step.
    m_kind = std::make_unique<StandingLock>(kindPath, StandingLock::Mode::Alone);
    if (!m_kind->held()) {
        m_why = failed(m_kind) == StandingLock::Failure::Busy ? Why::AnotherStep : Why::CannotMake;
        if (m_why == Why::AnotherStep)
            m_other = step;
        return;
    }
    m_list = std::make_unique<StandingLock>(listPath, StandingLock::Mode::Alone);
    if (!m_list->held()) {
        const StandingLock::Failure failure = failed(m_list);
        m_kind.reset();
        if (failure == StandingLock::Failure::CannotMake) {
            m_why = Why::CannotMake;
            return;
        }
        // Only to say which, as the take met them: the openings share the
        // lock, a restore, a clearing or another kind of stamping step holds
        // it alone.
        if (blocker == StandingLock::Holders::Alone) {
            m_why = Why::AnotherStep;
            m_other = stampingStepOnList(folder);
        } else {
            m_why = Why::InEntry;
        }
        return;
    }
    // An opening of an older version of the programs, which takes no list
    // lock, has the list open while its own lock in the project folder is
    // held; one whose lock names a computer never judged from here counts
    // as having it open too, said with that computer.
    if (const OpeningsHeld held = openingsHeldIn(folder); held.any()) {
        m_list.reset();
        m_kind.reset();
        m_why = Why::InEntry;
        if (held.onlyElsewhere())
            m_elsewhere = held;
        return;
    }
    m_why = Why::None;
}

bool StampingHold::holds(StampingStep step, const QString& database) const
{
    return held() && step == m_step && folderOf(database).compare(folderOf(m_database), Qt::CaseInsensitive) == 0;
}

QString StampingHold::whyNotHolding(StampingStep step, const QString& database) const
{
    if (holds(step, database))
        return {};
    if (m_why != Why::None && m_why != Why::LetGo)
        return refusal();
    return QStringLiteral("工事データベース %1 を押さえていないので、何も書き込んでいません。")
        .arg(database.trimmed().toUpper());
}

void StampingHold::letGo()
{
    m_list.reset();
    m_kind.reset();
    m_why = Why::LetGo;
}

StampingHold::~StampingHold()
{
    // The list's lock first, the kind's last (declared in that order).
    m_list.reset();
    m_kind.reset();
}

QString StampingHold::refusal() const
{
    const QString again = QStringLiteral("もう一度%1して下さい。").arg(stampingStepName(m_step));
    switch (m_why) {
    case Why::None: return {};
    case Why::LetGo: return whyNotHolding(m_step, m_database);
    case Why::InEntry:
        if (m_elsewhere)
            return listInEntryElsewhereMessage(projectInEntryLabel(m_projectName, m_database), *m_elsewhere,
                                               stampingStepName(m_step));
        return listInEntryMessage({projectInEntryLabel(m_projectName, m_database)}, stampingStepName(m_step));
    case Why::AnotherStep:
        if (m_other)
            return QStringLiteral("他のプログラムが%1をしています。終わってから%2")
                .arg(stampingStepName(*m_other), again);
        return QStringLiteral("他のプログラムがリストアかごわさんをしています。終わってから%1").arg(again);
    case Why::CannotMake:
        if (m_failedPath.isEmpty())
            return QStringLiteral("データフォルダーが見つからないので、%1できません。").arg(stampingStepName(m_step));
        return notWrittenText(
            QStringLiteral("%1 を作れないので、%2できません。").arg(fileName(m_failedPath), stampingStepName(m_step))
                + QLatin1Char('\r'),
            m_failedPath, m_error);
    }
    return {};
}

} // namespace qmv::shared
