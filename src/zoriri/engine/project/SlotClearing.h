#pragma once
// Emptying project slots: the processing list of the slot's site database is
// deleted and its register row blanked, both in one transaction, so a slot is
// never left half cleared.

#include "platform/db/Database.h"
#include "shared/OpeningLocks.h"
#include "zoriri/engine/project/SiteDatabase.h"

#include <QString>
#include <functional>
#include <memory>
#include <stdexcept>

namespace qmv::zoriri::project {

// The slot a clearing of all could not clear, and the failure of its file:
// the file's name and kind as the failure had them, its own words as what().
struct SlotClearingFailure : DbError {
    SlotClearingFailure(int32_t no, const std::exception& cause);
    int32_t slotNo;
};

// A list a clearing would empty is open in an entry: what() says which and
// that the entry must end first.
struct ListInEntry : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class SlotClearing {
public:
    // dayLogPath: the program's open day log (Windows-style); empty when none
    // is open, in which case no log line is written.
    SlotClearing(Database& torvel, QString dayLogPath)
        : m_torvel(torvel), m_dayLogPath(std::move(dayLogPath)) {}

    // 頁 and 行 of the last list row of a slot's site database; 0/0 when the
    // list is empty or the file is missing.
    PageRow lastRowOf(const QString& dataPath);

    // Clears one slot (F1 blanks), its list in `list`'s hands: holdList of
    // its data path, taken before the clearing looked at the list. A
    // missing site database skips the list. A list not held (open in an
    // entry) is not emptied: ListInEntry, nothing changed.
    void clearOne(shared::ReplacingHold& list, const QString& dataPath);
    // Clears one slot whose data path names no project database (holdList
    // gives it no hold): its row is blanked, no file is touched.
    void blankUnlisted(const QString& dataPath);

    // Clears every slot (F5 blanks) in order of 番号, each slot all or
    // nothing, with every list in `lists`' hands (ReplacingHold::everyList,
    // taken before the clearing asked); progress(i, n) runs once slot i of n
    // is stored. While any list is open in an entry nothing is cleared
    // (ListInEntry). A failure stops the run with a SlotClearingFailure
    // naming the first slot not cleared; the slots before it stay cleared.
    void clearAll(shared::ReplacingHold& lists, const std::function<void(int, int)>& progress = {});

    // The day-log text written before a list is emptied.
    static QString dayLogText();

    // The slot's list in a clearing's hands (shared/OpeningLocks.h),
    // taken before the clearing looks at it and held until it is emptied:
    // no entry has it open, nor opens it meanwhile. Null for a data path
    // that names no project database (nobody can open such a list).
    static std::unique_ptr<shared::ReplacingHold> holdList(const QString& dataPath);

private:
    void clear(const shared::ReplacingHold& list, const QString& dataPath, bool all);

    Database& m_torvel;
    QString m_dayLogPath;
};

} // namespace qmv::zoriri::project
