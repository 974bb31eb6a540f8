/*
 * Runs list-wide work so that it gives way to a step holding the list's lock. runListPass builds a
 * ListPass, which marks the name owed, looks at the lock and, if it is free, sets up a WaitUnless
 * that asks about the lock again; the work then runs, and done() clears the mark only after a
 * whole run. The owed marks are one set for the process, guarded by g_owedLock. readBesideSteps
 * asks the same lock question for a plain read, but leaves the owed marks alone.
 */
#include "shared/ListPass.h"

#include "platform/db/Database.h"
#include "shared/OpeningLocks.h"
#include "shared/ProjectDatabaseName.h"

#include <QFileInfo>
#include <QMutex>
#include <QSet>

namespace qmv::shared {

namespace {

// The passes owed in this program, by list and name.
QMutex g_owedLock;
QSet<QString>& owedPasses()
{
    static QSet<QString> owed;
    return owed;
}

// A list is its project folder; a file of another name is its path.
QString owedKey(const Database& db, const QString& owed)
{
    QString list = listFolderOf(db);
    if (list.isEmpty())
        list = QFileInfo(db.path()).absoluteFilePath();
    // Upper-cased so that spellings of one list differing only in case share one mark: the name X
    // on genba001 and on GENBA001 is a single entry.
    return list.toUpper() + QLatin1Char('|') + owed;
}

} // namespace

bool ListWrites::gaveUp(const std::exception& e) const
{
    return m_pass->gaveUp(e);
}

QString listFolderOf(const Database& db)
{
    return projectFolderOf(QFileInfo(db.path()).fileName());
}

ListPass::ListPass(Database& db, QString owed)
    : m_db(&db), m_owed(std::move(owed)), m_folder(listFolderOf(db)), m_writes(db, *this)
{
    // Marked before the look at the lock, so a pass that is left at once is already owed.
    setPassOwed(db, m_owed, true);
    m_left = stepHasList();
    if (!m_left)
        m_wait = std::make_unique<WaitUnless>(db, [this] {
            if (!stepHasList())
                return false;
            // Set once and not reset: a later free lock can't make a pass that lost a statement
            // count as whole.
            m_gaveWay = true;
            return true;
        });
}

ListPass::~ListPass() = default;

void ListPass::done()
{
    setPassOwed(*m_db, m_owed, false);
}

bool ListPass::stepHasList() const
{
    // The empty test comes first because listInHandNow also asks the lock of every list, which
    // would otherwise stop passes over files of another name.
    return !m_folder.isEmpty() && listInHandNow(m_folder);
}

bool ListPass::gaveUp(const std::exception& e) const
{
    const auto* db = dynamic_cast<const DbError*>(&e);
    // Given up by the wait, or met busy while a step has the list: the step
    // may have let go between the two.
    return db && db->kind == DbError::Kind::Busy && (m_gaveWay || stepHasList());
}

bool runListPass(Database& db, const std::function<void()>& pass)
{
    // The empty name is ignored by setPassOwed, so an unnamed pass leaves no mark whatever its
    // outcome.
    return runListPass(db, QString(), [&pass](ListWrites&) { pass(); });
}

bool runListPass(Database& db, const QString& owed, const std::function<void(ListWrites&)>& pass)
{
    ListPass p(db, owed);
    if (p.left())
        return false;
    try {
        pass(p.writes());
    } catch (const std::exception& e) {
        if (p.gaveUp(e))
            return false;
        throw;
    }
    // A normal return is not proof of a whole run, since a routine may have swallowed the busy
    // error; this has to be asked before done() clears the mark.
    if (p.gaveWay())
        return false;
    p.done();
    return true;
}

bool finishOwedPass(Database& db, const QString& owed, const std::function<void(ListWrites&)>& pass)
{
    return !passOwed(db, owed) || runListPass(db, owed, pass);
}

bool passOwed(const Database& db, const QString& owed)
{
    const QMutexLocker lock(&g_owedLock);
    return owedPasses().contains(owedKey(db, owed));
}

void setPassOwed(const Database& db, const QString& owed, bool owedNow)
{
    if (owed.isEmpty())
        return;
    const QMutexLocker lock(&g_owedLock);
    if (owedNow)
        owedPasses().insert(owedKey(db, owed));
    else
        owedPasses().remove(owedKey(db, owed));
}

bool readBesideSteps(Database& db, const std::function<void()>& read)
{
    const QString folder = listFolderOf(db);
    bool gaveWay = false;
    const WaitUnless wait(db, [&] {
        // Assigned afresh at each asking, unlike ListPass's flag, so the catch below judges by the
        // last answer: busy with no step holding the list is thrown on.
        gaveWay = !folder.isEmpty() && listInHandNow(folder);
        return gaveWay;
    });
    try {
        read();
    } catch (const DbError& e) {
        if (e.kind == DbError::Kind::Busy && gaveWay)
            return false;
        throw;
    }
    return true;
}

bool listReadableNow(Database& db)
{
    return readBesideSteps(db, [&db] { db.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master")); });
}

QString refusalWhileCommitting(Database& db)
{
    bool read = true;
    try {
        read = listReadableNow(db);
    } catch (const DbError&) {
        // Damaged, gone, unreadable: the form's opening says so.
        return {};
    }
    if (read)
        return {};
    // The step may have let go since: the form opens then.
    return OpeningHold::refusalNow(listFolderOf(db), QFileInfo(db.path()).fileName());
}

} // namespace qmv::shared
