#pragma once
// What a step that stamps or marks the lines of a list holds (a stock
// transfer's 転日付 and "済", a tag print's エフ印刷指示F): the list's lock
// file ("\QMV\DATA\GENBA001.lock", OpeningLocks.h) alone, taken at once and
// without waiting before the step first reads the lines it stamps, and held
// until its stamps are committed. Every commit of stamps or marks takes the
// hold as an argument and writes nothing without it.
//
// A step holds the list only while it has something to stamp: it lets go
// as soon as it finds nothing to stamp, and before it says why it stops
// (a refusal, a failure, a cancelled question), so that no entry elsewhere
// is kept out while its box waits for the clerk. A step that asks the clerk
// things before it has anything to stamp (a transfer screen's header, a
// range) looks at the list first, without holding it (refusalToBegin), and
// so refuses before its first question; it takes the hold when it goes on
// to stamp, and says so again should an entry have opened meanwhile.
//
// An entry holds that lock, shared, for as long as it has the list open, and
// a correction typed there is stored only when the clerk leaves the line. A
// step that stamped the lines meanwhile would post or print the line's old
// figures, and the correction would then be stored on a line stamped as done
// with figures it no longer has, for no later step to take again. So the
// step never goes through while an entry has the list open, and no entry
// opens the list while the step runs: whichever comes first wins, and the
// other says so in the program's words. The kernel drops the lock when its
// holder ends, however it ends.
//
// Beside the list's lock the step holds one of its own kind
// (StampingSteps.h), taken first and let go last, only so that an entry
// refused meanwhile can name the step that has the list.

#include "platform/core/LockFiles.h"
#include "shared/OpeningLocks.h"
#include "shared/StampingSteps.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace qmv {
class Database;
struct Session;
} // namespace qmv

namespace qmv::shared {

class StampingHold {
public:
    // The list of the project database `database` (SentakuDBMei,
    // "GENBA001.MDB"), of the project `projectName` (CurKojNa), to name it.
    StampingHold(StampingStep step, const QString& database, const QString& projectName);
    ~StampingHold();
    StampingHold(const StampingHold&) = delete;
    StampingHold& operator=(const StampingHold&) = delete;

    bool held() const { return m_why == Why::None; }
    // Whether it is held, by a step of `step`'s kind, on the list of the
    // project database `database` ("GENBA001.MDB"): what a commit of stamps
    // asks of the hold it is handed before it writes anything.
    bool holds(StampingStep step, const QString& database) const;
    // Why it does not hold that list, as the commit says it; empty when it
    // does.
    QString whyNotHolding(StampingStep step, const QString& database) const;
    // Lets go of the list at once, when the step finds it has nothing to
    // stamp: held no more, it lets no commit write.
    void letGo();
    // Why it is not held, as the step says it: that the project is being
    // typed and the entry must end first, that another program has the list
    // in hand, or that a lock file cannot be made.
    QString refusal() const;

private:
    enum class Why { None, InEntry, AnotherStep, CannotMake, LetGo };
    StampingStep m_step;
    QString m_database;
    QString m_projectName;
    std::unique_ptr<LockFiles::StandingLock> m_kind; // let go last
    std::unique_ptr<LockFiles::StandingLock> m_list;
    Why m_why = Why::CannotMake;
    QString m_failedPath;
    int m_error = 0;
    std::optional<StampingStep> m_other; // the other program's step, when known
    // InEntry only by an opening's lock naming a holder never judged from
    // here: which, to name its computer.
    std::optional<OpeningsHeld> m_elsewhere;
};

// The project database ("GENBA001.MDB") of the list in the open file `db`,
// as a hold names it: the file's name, in capitals either way.
QString listDatabaseOf(const Database& db);
// The project database ("GENBA001.MDB") of the list the program has open
// now: dbGenba's file, else SentakuDBMei.
QString currentListDatabase(const Session& s);

// The hold of the list the program has open now, named by the current
// project.
std::unique_ptr<StampingHold> holdCurrentList(const Session& s, StampingStep step);

// Why a step of `step`'s kind cannot begin on the list the program has open
// now, as the step says it; empty when nothing stands in its way. Asked at
// once and without waiting, the hold let go again before this returns.
QString refusalToBegin(const Session& s, StampingStep step);

} // namespace qmv::shared
