#pragma once
// What a step that stamps or marks the lines of a list holds (a stock
// transfer's 転日付 and "済", a tag print's エフ印刷指示F): the list's lock
// file ("\QMV\DATA\GENBA001.lock", OpeningLocks.h) alone, taken at once and
// without waiting before the step first reads the lines it stamps, and held
// until its stamps are committed.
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
#include "shared/StampingSteps.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace qmv {
struct Session;
}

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
    // Why it is not held, as the step says it: that the project is being
    // typed and the entry must end first, that another program has the list
    // in hand, or that a lock file cannot be made.
    QString refusal() const;

private:
    enum class Why { None, InEntry, AnotherStep, CannotMake };
    StampingStep m_step;
    QString m_database;
    QString m_projectName;
    std::unique_ptr<LockFiles::StandingLock> m_kind; // let go last
    std::unique_ptr<LockFiles::StandingLock> m_list;
    Why m_why = Why::CannotMake;
    QString m_failedPath;
    int m_error = 0;
    std::optional<StampingStep> m_other; // the other program's step, when known
};

// The hold of the list the program has open now (dbGenba, else SentakuDBMei),
// named by the current project.
std::unique_ptr<StampingHold> holdCurrentList(const Session& s, StampingStep step);

} // namespace qmv::shared
