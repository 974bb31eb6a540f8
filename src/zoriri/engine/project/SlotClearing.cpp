#include "zoriri/engine/project/SlotClearing.h"

#include "platform/core/DataRoot.h"
#include "platform/core/DayLog.h"
#include "platform/core/SystemInfo.h"
#include "platform/core/Vb.h"
#include "shared/OpeningLocks.h"
#include "shared/ProjectDatabaseName.h"
#include "zoriri/engine/project/ProjectRegister.h"

#include <QDateTime>
#include <QDebug>

#include <optional>
#include <string>
#include <vector>

namespace qmv::zoriri::project {

namespace {

// Path of a register row's site database, or empty when the file is missing
// or the name is no project database's (such a row is blanked all the same:
// a name of another file of the data folder, the master database's say,
// never has that file's rows deleted).
QString existingSitePath(const QString& dataPath)
{
    const QString name = dataPath.trimmed();
    if (!DataRoot::isPlainFileName(name) || !shared::isProjectDatabaseName(name))
        return QString();
    const QString path = siteDatabasePath(name);
    return DataRoot::isFile(path) ? path : QString();
}

std::shared_ptr<Database> openSite(const QString& dataPath)
{
    const QString path = existingSitePath(dataPath);
    if (path.isEmpty())
        return nullptr;
    return DatabaseRegistry::open(path, false);
}

const DbError* dbErrorOf(const std::exception& e)
{
    return dynamic_cast<const DbError*>(&e);
}

} // namespace

SlotClearingFailure::SlotClearingFailure(int32_t no, const std::exception& cause)
    : DbError(cause.what(), dbErrorOf(cause) ? dbErrorOf(cause)->file : QString(),
              dbErrorOf(cause) ? dbErrorOf(cause)->kind : DbError::Kind::Other),
      slotNo(no)
{
}

QString SlotClearing::dayLogText()
{
    return QStringLiteral("全てのレコードを削除 ") + vb::FormatDate(SystemInfo::now(), QStringLiteral("hh:nn:ss"));
}

PageRow SlotClearing::lastRowOf(const QString& dataPath)
{
    auto site = openSite(dataPath);
    if (!site)
        return {};
    return lastPageRow(*site);
}

void SlotClearing::clear(const shared::ReplacingHold& list, const QString& dataPath, bool all)
{
    ProjectRegister reg(m_torvel);
    auto blank = [&] {
        if (all)
            reg.blankForAll(dataPath);
        else
            reg.blankOne(dataPath);
    };
    const QString path = existingSitePath(dataPath);
    if (path.isEmpty()) {
        blank();
        return;
    }
    const QString folder = shared::setFolderOf(dataPath);
    if (!list.holdsList(folder)) {
        if (list.held())
            throw std::logic_error("a clearing of " + folder.toStdString() + " without its list's lock");
        throw ListInEntry(list.refusal(&m_torvel, QStringLiteral("ごわさん")).toStdString());
    }
    // An opening of an older version, which takes no list lock, shows by
    // its own lock only: looked at once more, right before the delete.
    const auto now = shared::ReplacingHold::forList(folder);
    if (!now->held())
        throw ListInEntry(now->refusal(&m_torvel, QStringLiteral("ごわさん")).toStdString());
    auto site = DatabaseRegistry::open(path, false);
    if (!m_dayLogPath.isEmpty() && !DayLog::appendQuoted(m_dayLogPath, dayLogText()))
        qWarning() << "day log" << m_dayLogPath << "not written";
    const QString alias = QStringLiteral("genba");
    m_torvel.inTransactionWith({{alias, site.get()}}, [&](Database& db) {
        db.exec(QStringLiteral("DELETE FROM ") + Database::qualify(alias, QStringLiteral("加工テーブル")));
        blank();
    });
}

std::unique_ptr<shared::ReplacingHold> SlotClearing::holdList(const QString& dataPath)
{
    return shared::ReplacingHold::forList(shared::setFolderOf(dataPath));
}

void SlotClearing::clearOne(shared::ReplacingHold& list, const QString& dataPath)
{
    clear(list, dataPath, false);
}

void SlotClearing::blankUnlisted(const QString& dataPath)
{
    if (!shared::setFolderOf(dataPath).isEmpty())
        throw std::logic_error("a project's list is cleared under its lock");
    ProjectRegister(m_torvel).blankOne(dataPath);
}

void SlotClearing::clearAll(shared::ReplacingHold& lists, const std::function<void(int, int)>& progress)
{
    // Every list, from before the questions: no entry opens one until the
    // run has ended. An older version's opening may have come meanwhile.
    if (!lists.stillHeld())
        throw ListInEntry(lists.refusal(&m_torvel, QStringLiteral("ごわさん")).toStdString());
    const auto rows = ProjectRegister(m_torvel).dataPaths();
    const int n = static_cast<int>(rows.size());
    std::vector<bool> sites(rows.size());
    for (size_t k = 0; k < rows.size(); ++k)
        sites[k] = !existingSitePath(rows[k].second).isEmpty();
    auto hasSite = [&sites](int i) { return sites[static_cast<size_t>(i)]; };
    auto report = [&](int from, int to) {
        for (int i = from; i < to && progress; ++i)
            progress(i + 1, n);
    };
    int i = 0;
    while (i < n) {
        if (hasSite(i)) {
            const auto& [no, path] = rows[static_cast<size_t>(i)];
            try {
                clear(lists, path, true);
            } catch (const std::exception& e) {
                throw SlotClearingFailure(no, e);
            }
            report(i, i + 1);
            ++i;
            continue;
        }
        // Most slots have no site database and only need their row blanked.
        // A run of them shares one commit, each slot under its own savepoint,
        // so a failing slot still leaves the slots before it cleared, as a
        // commit per slot would, at a fraction of the time.
        int j = i;
        std::optional<SlotClearingFailure> failure;
        try {
            Transaction run(m_torvel);
            ProjectRegister reg(m_torvel);
            for (; j < n && !hasSite(j); ++j) {
                try {
                    Transaction slot(m_torvel);
                    reg.blankForAll(rows[static_cast<size_t>(j)].second);
                    slot.commit();
                } catch (const std::exception& e) {
                    failure.emplace(rows[static_cast<size_t>(j)].first, e);
                    break;
                }
            }
            run.commit();
        } catch (const std::exception& e) {
            // Nothing of the run was stored: it fails from its first slot.
            throw SlotClearingFailure(rows[static_cast<size_t>(i)].first, e);
        }
        report(i, j);
        if (failure)
            throw *failure;
        i = j;
    }
}

} // namespace qmv::zoriri::project
