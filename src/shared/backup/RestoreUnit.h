#pragma once
// A restore is put in place as one unit. Whatever it replaces (the slot's
// site database, its project folder, its register row) is first joined,
// unpacked and checked beside the data under staging names
// ("GENBA005.MDB.~new", "GENBA005.~new"). Then a small journal in the data
// folder names the slot, the parts, their staging names with sizes and
// checksums, and the steps done; only then are the parts swapped in by
// renames, the old ones kept as "<name>.~old", the register row written last
// in one transaction. When everything is in place the old parts and then the
// journal go.
//
// A run stopped anywhere leaves the journal. The next start of any program
// of the suite (and the next backup or restore) reads it: when every part not
// yet in place is still staged whole and checks out, the restore is finished;
// otherwise every old part is put back. So the register row, the database
// and the folder always belong to the same set, and no folder is removed
// before the one that replaces it (or the old one again) is in its place.
//
// Every backup and restore run, and the start's clean-up, holds the backup
// lock, so no program's start touches what a run in progress works on.

#include "platform/db/Database.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

namespace qmv::shared {
class ReplacingHold;
class RunLock;
} // namespace qmv::shared

namespace qmv::shared::backup {

// What one restore replaces; native paths in the data folder.
struct RestoreUnit {
    // The register row: the slot and the record files' lines as the set
    // carries them (identity empty: the set had no KOJEXT.DAT). Slot 0: the
    // row is not part of this restore.
    int32_t slot = 0;
    QByteArray record;
    QByteArray identity;
    // The site database and its joined, checked copy; both empty when the
    // database is not restored.
    QString database;
    QString stagedDatabase;
    // The project folder and its complete staging folder; both empty when
    // the folder is not restored.
    QString folder;
    QString stagedFolder;
    // What the restore leaves beside the list of the lines transferred
    // since its set was taken (RestoredTransfers.h), a file of the data
    // folder written (or removed) once everything else is in place,
    // whichever program finishes the restore.
    enum class MarkStep { Keep, Write, Remove };
    MarkStep markStep = MarkStep::Keep;
    QString markFile; // native; for Write and Remove
    QByteArray mark;  // the file's bytes, for Write

    bool empty() const { return database.isEmpty() && folder.isEmpty(); }
};

// "<target>.~new": where a part is staged beside its target.
QString stagedNameOf(const QString& nativeTarget);

// Removes what a unit staged (before anything was put in place).
void discardStaged(const RestoreUnit& unit);

// The project folder of the list a unit replaces ("GENBA005").
QString listFolderOf(const RestoreUnit& unit);

// Puts a staged unit in place, with its list in `list`'s hands (held since
// before the restore's first look, shared/OpeningLocks.h). False when a step
// failed, or when `list` does not hold the unit's list: every old part is
// back, nothing staged is left and *why says what failed. The caller holds
// the backup lock and has let go of its handles on the database.
bool commitRestore(const ReplacingHold& list, const RestoreUnit& unit, Database& torvel, QString* why);

// Finishes or undoes the restore a stopped run left. The register row goes
// to the master database through the registry. A restore that cannot be
// finished now (the master database cannot be written) stays for the next
// start.
struct Recovery {
    enum class Kind { Nothing, Finished, PutBack, Pending };
    Kind kind = Kind::Nothing;
    QString message;  // what the user is told; "" for Nothing
    QString folder;   // the project folder of the list restored ("GENBA005")
};
Recovery recoverRestore();
// Whether a journal of an unfinished restore is there.
bool restorePending();
// Whether it is a restore of the list of the project folder `folder`
// ("GENBA005"): the list's parts may be half in place, and no entry opens
// it until a start has finished or undone the restore. A journal that
// cannot be read names no list.
bool restorePendingFor(const QString& folder);

// The lock of the backup and restore runs (\QMV\DATA\BACKUP.lock), taken
// once without waiting; held while the object lives. A lock whose holder
// has gone, or one naming none that is more than a few seconds old, is
// taken over (RunLock.h).
class BackupLock {
public:
    BackupLock();
    ~BackupLock();
    BackupLock(const BackupLock&) = delete;
    BackupLock& operator=(const BackupLock&) = delete;
    bool held() const;
    // Why it is not held, as a run says it: another program's backup or
    // restore holds it, or the data folder cannot be written.
    QString whyNotHeld() const;

private:
    std::unique_ptr<RunLock> m_lock;
};
// What a run says when another program's backup or restore holds the lock.
QString backupBusyMessage();

} // namespace qmv::shared::backup
