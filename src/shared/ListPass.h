#pragma once
// The passes a program makes over the processing list at its start and each
// time the clerk comes back to its menu (the derived fields of every line,
// the tag marks, the later columns, Dador's tables and classes at its start,
// the weight tallies' steel classes and anchor plates): work that never
// keeps the clerk waiting for another program's step. A transfer or a tag
// print has the list in hand from before it reads the lines until its
// stamps are committed, its transaction open on the list's file through its
// commit; a restore or a clearing replaces or empties the list. A menu that
// waited for them would answer no key until they end.
//
// So a pass looks at the list's locks first, as an entry's opening does
// (OpeningLocks.h), without waiting and without making a lock file, and
// while a step has the list it runs nothing: it neither waits nor rewrites
// lines the step is about to stamp. A step may begin just after that look,
// so every statement of the pass that then meets the file held gives up at
// once as soon as a step has the list, asked again before each try; another
// program's short write (a line stored, another menu's pass) is waited for
// as ever. Each part of a pass is one transaction, so a pass given up
// leaves nothing half-written.
//
// A pass's writes go through what its ListPass hands it (ListWrites): the
// routines that write as a pass take that, not the database, so none runs
// outside one. A pass that has a name is owed, once it was left or given
// up, for that list in this program until it runs whole: whatever reads
// what it writes (the tag print's marks, the entry's guards) asks
// passOwed and finishes it first, or reckons with the lines as they stand.
// The menu's next return runs it again in any case.

#include <exception>
#include <functional>
#include <memory>

#include <QString>

namespace qmv {
class Database;
class WaitUnless;
} // namespace qmv

namespace qmv::shared {

class ListPass;

// The list's file as a pass writes it, handed out by a ListPass that was not
// left.
class ListWrites {
public:
    Database& db() const { return *m_db; }
    // Whether `e` is the pass giving way to a step (ListPass::gaveUp): a
    // routine that passes over its own failures lets that one go on.
    bool gaveUp(const std::exception& e) const;

private:
    friend class ListPass;
    ListWrites(Database& db, const ListPass& pass) : m_db(&db), m_pass(&pass) {}
    Database* m_db;
    const ListPass* m_pass;
};

class ListPass {
public:
    // A pass over the list of `db`, the project database its file names
    // ("GENBA001.MDB"): looks at the list's locks at once. A file of
    // another name has no list's locks, and its pass runs as ever. A pass
    // with a name (`owed`) is owed for the list until done() is said.
    explicit ListPass(Database& db, QString owed = QString());
    ~ListPass();
    ListPass(const ListPass&) = delete;
    ListPass& operator=(const ListPass&) = delete;

    // A step had the list at the look: the pass runs nothing now.
    bool left() const { return m_left; }
    // Whether `e`, met by the pass, is its giving up because a step has the
    // list, rather than a failure to say: the rest of the pass is then left.
    // One busy file is judged so wherever a pass meets it.
    bool gaveUp(const std::exception& e) const;
    // Whether a statement of the pass gave up because a step had the list,
    // whatever the routine that met it made of it: the pass is not whole.
    bool gaveWay() const { return m_gaveWay; }
    // The list for the pass's writes. Not to be asked of a pass left.
    ListWrites& writes() { return m_writes; }
    // The pass ran whole: nothing is owed for it any more. Until then a
    // named pass stands owed (from its construction on, so a pass stopped
    // by a failure of its own is owed as well).
    void done();

private:
    bool stepHasList() const;
    Database* m_db;
    QString m_owed;
    QString m_folder; // the project folder, "\QMV\DATA\GENBA001"; empty: none
    bool m_left = false;
    mutable bool m_gaveWay = false; // a statement gave up because a step had the list
    ListWrites m_writes;
    std::unique_ptr<WaitUnless> m_wait;
};

// Runs `pass` as a ListPass over `db`: false when it was left, not run
// because a step had the list, or given up part-way because one has it now
// (also where a routine of the pass passed over the statement that gave
// up). Any other failure of `pass` goes on to the caller.
bool runListPass(Database& db, const std::function<void()>& pass);
// The same for a pass named `owed`, which writes through what it is handed:
// owed for the list when it returns false or throws, nothing owed once it
// returns true.
bool runListPass(Database& db, const QString& owed, const std::function<void(ListWrites&)>& pass);
// Runs the pass named `owed` only when it is owed for the list of `db`, as
// runListPass does: true when nothing is owed for it now.
bool finishOwedPass(Database& db, const QString& owed, const std::function<void(ListWrites&)>& pass);

// Whether the pass named `owed` is owed for the list of `db` in this
// program. A step that did the pass's work itself (in its own transaction),
// or work owed that is no ListPass (a read that gave way), says so with
// setPassOwed.
bool passOwed(const Database& db, const QString& owed);
void setPassOwed(const Database& db, const QString& owed, bool owedNow);

// Runs `read` on the list of `db` beside any step: a step's transaction
// open on the file does not stop a read, but its commit, which holds the
// file against reading too, is not waited for: false when a statement gave
// up for that (the read is then owed by its caller). Another program's
// short write is waited for as ever; any other failure goes on.
bool readBesideSteps(Database& db, const std::function<void()>& read);

// Whether the list of `db` can be read now: false while a step that has the
// list in hand commits, its file held against reading too (a read of the
// file's first page, readBesideSteps). Throws DbError for any other
// failure.
bool listReadableNow(Database& db);

// Why a form that reads the list of `db` as it opens would wait for another
// program's step now: while a step that has the list in hand commits, its
// file held against reading too, the words an entry's opening refuses in
// then (OpeningHold::refusalNow), said at once; empty when the list can be
// read (or when what else keeps it from being read is the form's to say).
QString refusalWhileCommitting(Database& db);

// The project folder of the list of `db` ("\QMV\DATA\GENBA001"), whose
// locks say whether a step has it; empty for a file of another name.
QString listFolderOf(const Database& db);

} // namespace qmv::shared
