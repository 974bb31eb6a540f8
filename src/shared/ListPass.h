#pragma once
// The passes a program makes over the processing list each time the clerk
// comes back to its menu (the derived fields of every line, the tag marks,
// the later columns, the weight tallies' steel classes and anchor plates):
// work the next return does again, and so work that never keeps the clerk
// waiting for another program's step. A transfer or a tag print has the
// list in hand from before it reads the lines until its stamps are
// committed, its transaction open on the list's file through its commit; a
// restore or a clearing replaces or empties the list. A menu that waited for
// them would answer no key until they end.
//
// So a pass looks at the list's locks first, as an entry's opening does
// (OpeningLocks.h), without waiting and without making a lock file, and
// while a step has the list it runs nothing: it neither waits nor rewrites
// lines the step is about to stamp. A step may begin just after that look,
// so every statement of the pass that then meets the file held gives up at
// once as soon as a step has the list, asked again before each try; another
// program's short write (a line stored, another menu's pass) is waited for
// as ever. What a pass leaves is done at the next return; each of its parts
// is one transaction, so a pass given up leaves nothing half-written.

#include <exception>
#include <functional>
#include <memory>

#include <QString>

namespace qmv {
class Database;
class WaitUnless;
} // namespace qmv

namespace qmv::shared {

class ListPass {
public:
    // A pass over the list of `db`, the project database its file names
    // ("GENBA001.MDB"): looks at the list's locks at once. A file of
    // another name has no list's locks, and its pass runs as ever.
    explicit ListPass(Database& db);
    ~ListPass();
    ListPass(const ListPass&) = delete;
    ListPass& operator=(const ListPass&) = delete;

    // A step had the list at the look: the pass runs nothing now.
    bool left() const { return m_left; }
    // Whether `e`, met by the pass, is its giving up because a step has the
    // list now, rather than a failure to say: the rest of the pass is then
    // left for the next return.
    bool gaveUp(const std::exception& e) const;

private:
    bool stepHasList() const;
    QString m_folder; // the project folder, "\QMV\DATA\GENBA001"; empty: none
    bool m_left = false;
    std::unique_ptr<WaitUnless> m_wait;
};

// Runs `pass` as a ListPass over `db`: false when it was left, not run
// because a step had the list, or given up part-way because one has it now.
// Any other failure of `pass` goes on to the caller.
bool runListPass(Database& db, const std::function<void()>& pass);

} // namespace qmv::shared
