#pragma once
// The locks of the lists open in an entry, and of the steps that replace or
// empty a list (a restore, the clear-all and restore programs, a slot
// clearing).
//
// The two sides exclude each other by one kernel lock each, never by a look
// followed by an act:
// - every opening of a list holds, for as long as it is open, a shared lock
//   on the list's lock file "\QMV\DATA\GENBA001.lock" and on the data
//   folder's "\QMV\DATA\GENBA.lock", taken before the list's file is opened;
// - a step that replaces or empties one list takes the list's lock file
//   alone, one that may replace or empty every list the data folder's, at
//   once and without waiting, before it looks at anything and until its last
//   rename or delete.
// So a restore never goes through while an entry has the list open, and an
// entry never opens a list a restore has in hand; whichever comes first
// wins, and the other says so. The files stand for good (LockFiles::
// StandingLock): a lock is seen whatever the looker may write, and the
// kernel drops it when its holder ends, however it ends. They are made so
// that every user of the data folder may lock them, whatever the umask; one
// another user left that this user may not open is judged as every lock
// file is (LockFiles.h): made anew when nobody holds it, else refused,
// naming its owner. What is not a file under their names (a folder, a link,
// a pipe) is never opened or followed, and refused naming what stands there.
//
// Beside that, each opening holds a lock file of its own naming it,
// "NewLines<id>.lock" in the project folder, taken as a run lock is
// (RunLock.h), by which the record of begun lines (entry/BegunLines.h)
// tells its lines from those of an opening that has gone (one whose lock
// this user may not open and nobody can judge counts as typing). The steps look at
// those too, for the openings of an older version of the programs, which
// take no list lock; a backup carries none of them.

#include "platform/core/LockFiles.h"
#include "shared/StampingSteps.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace qmv {
class Database;
namespace shared {
class RunLock;
}
} // namespace qmv

namespace qmv::shared {

// The lock of the opening `opening` in the project folder (a Windows path).
QString openingLockPath(const QString& projectFolder, const QString& opening);
// Whether a text is an opening's id as the record of begun lines names it:
// 32 hexadecimal digits. Nothing else names a lock of the project folder.
bool isOpeningId(const QString& id);

// The lock file of the list of a project folder (a Windows path,
// "\QMV\DATA\GENBA001"): "GENBA001.lock" beside the folder (native path).
QString listLockPath(const QString& projectFolder);
// The lock file of every list of the data folder (native path).
QString everyListLockPath();

// Takes away, in a project folder (native path), the locks of openings
// that have gone (stopped or killed, their lock no longer held) and the
// temporary names of openings stopped while they took their lock. The lock
// `keep` (native path) is this opening's own.
void removeLocksOfGoneOpenings(const QString& folderNative, const QString& keep = QString());

// Whether the openings' own locks of a project folder are held now by
// openings that take no list lock (those of an older version of the
// programs), and how: by a kernel lock here, or only by lines that name a
// holder never judged from here (LockFiles::holderElsewhere: another
// computer that shares the data folder, or a container of this one before
// it was started again), the first of which is named.
struct OpeningsHeld {
    bool here = false;
    std::optional<LockFiles::HolderElsewhere> elsewhere;
    QString elsewhereLock; // native path
    bool any() const { return here || elsewhere.has_value(); }
    bool onlyElsewhere() const { return !here && elsewhere.has_value(); }
};
// Asked of the project folder (a Windows path, "\QMV\DATA\GENBA001"),
// taking and removing nothing.
OpeningsHeld openingsHeldIn(const QString& projectFolder);

// Whether a step (a restore, a clearing, a transfer, a tag print) has the
// list of `projectFolder` (a Windows path, "\QMV\DATA\GENBA001"), or every
// list, in hand now: the look of OpeningHold::refusalNow, asked at once,
// without waiting and without making a lock file.
bool listInHandNow(const QString& projectFolder);

// What one opening of a list in an entry holds for as long as it is open.
class OpeningHold {
public:
    // The list's locks, shared with the other openings of lists: taken
    // before the list's file (`database`, "GENBA001.MDB", as the entry names
    // it) is opened, so a restore or a clearing that has gone through is
    // over and the file opened is the one it left. Null, *refusal saying why
    // for the entry's box, while such a step has the list (or every list) in
    // hand, or when a lock file cannot be made.
    static std::unique_ptr<OpeningHold> take(const QString& projectFolder, const QString& database, QString* refusal);
    // Why take would refuse now because a step has the list (or every list)
    // in hand, in the same words; empty when none has. Asked at once,
    // without waiting and without making a lock file, before the opening
    // reads anything of the list or the master database: a step may hold
    // the files it writes through its whole commit, and the entry says so
    // at once rather than wait for them. What the opening then reads it
    // reads before take, which alone decides.
    static QString refusalNow(const QString& projectFolder, const QString& database);
    ~OpeningHold();
    OpeningHold(const OpeningHold&) = delete;
    OpeningHold& operator=(const OpeningHold&) = delete;

    // The opening's own lock in the project folder (which is there by now),
    // under a new id. False, *refusal saying why, when it cannot be made: an
    // opening without it could keep no record of its lines, and a line
    // half typed when its program stopped would stay in the list for good.
    bool takeOwn(QString* refusal);
    bool ownHeld() const;
    // The opening's id in the record, and its own lock (native path).
    const QString& id() const { return m_id; }
    QString ownLockPath() const;

private:
    OpeningHold() = default;
    QString m_folder;
    std::unique_ptr<LockFiles::StandingLock> m_every;
    std::unique_ptr<LockFiles::StandingLock> m_list;
    QString m_id;
    std::unique_ptr<RunLock> m_own;
};

// What a step that replaces or empties lists holds from before its first
// look until its last rename or delete: while it is held no entry has any of
// those lists open, and none can open one.
class ReplacingHold {
public:
    // The list of one project, by its folder's name as its データパス gives
    // it (setFolderOf: "GENBA001"), the one way a step names the list it
    // replaces or empties. Null for a name that is no project folder's: no
    // entry opens such a list.
    static std::unique_ptr<ReplacingHold> forList(const QString& folder);
    // Every list of the data folder.
    static std::unique_ptr<ReplacingHold> everyList();
    ~ReplacingHold();
    ReplacingHold(const ReplacingHold&) = delete;
    ReplacingHold& operator=(const ReplacingHold&) = delete;

    bool held() const { return m_why == Why::None; }
    // Whether it is held and has the list of the project folder `folder`
    // ("GENBA001") in hand: that list's own, or every list.
    bool holdsList(const QString& folder) const;
    // Not held: the project folders ("GENBA001", in the order of their
    // names) whose list an entry has open now.
    const QStringList& inEntry() const { return m_inEntry; }
    // Looks once more, while held, at the openings' own locks (those of an
    // older version's openings, which take no list lock): false, and let
    // go, when one holds its lock now.
    bool stillHeld();

    // Why it is not held, as the step (`step`: "リストア", "ごわさん") says
    // it: the projects being typed, each as `projects` names it (for a list
    // of one folder, the caller's label of it), that another program's
    // restore or clearing has the lists in hand, or that a lock file cannot
    // be made.
    QString refusal(const QStringList& projects, const QString& step) const;
    // The same, the projects named by the register in `torvel`.
    QString refusal(Database* torvel, const QString& step) const;

private:
    enum class Why { None, InEntry, AnotherStep, CannotMake };
    ReplacingHold() = default;
    void take(const QString& lockPath, const QStringList& folders, bool every);

    std::unique_ptr<LockFiles::StandingLock> m_lock;
    QStringList m_folders; // the project folders' names looked at
    QStringList m_inEntry;
    // Those of them open only by the lines of an opening's lock that names
    // a holder never judged from here.
    QMap<QString, OpeningsHeld> m_elsewhere;
    Why m_why = Why::CannotMake;
    QString m_failedPath;
    int m_error = 0;
    // AnotherStep on one list: the stamping step that has it, when one does.
    std::optional<StampingStep> m_stamping;
};

// What a step that would replace or empty lists says while they are open
// in an entry: each project ("工事[ 駅前ビル ]（GENBA012.MDB）"), and that
// the entry must end before the step (`step`: "リストア", "ごわさん") is
// tried again.
QString listInEntryMessage(const QStringList& projects, const QString& step);
// The same for one project whose list counts as open in an entry only
// because an opening's lock there names a holder never judged from here
// (`held`, held.onlyElsewhere()): the computer it names and since when, that
// the entry there must end first, and which lock file may be removed once
// that computer no longer runs the suite. For any other, listInEntryMessage.
QString listInEntryElsewhereMessage(const QString& project, const OpeningsHeld& held, const QString& step);
// A project as that message names it (its database alone when it has no
// name).
QString projectInEntryLabel(const QString& projectName, const QString& dataPath);
// The projects of project folders ("GENBA012") as that message names them,
// by the register in `torvel` (工事テーブル: the first slot whose データパス
// names the folder); a folder no slot names, or a register that cannot be
// read, by the folder's own database name.
QStringList projectsInEntryLabels(Database* torvel, const QStringList& folders);

} // namespace qmv::shared
