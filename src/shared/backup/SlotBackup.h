#pragma once
// Backing one project slot up to a drive and restoring it into a slot: the
// register row as record files, the site database and the project folder as
// sets of numbered parts. The screens ask the questions around a run; the
// prompts for each medium, the messages and every file operation are here.
//
// Nothing a user already has is damaged on the way:
// - a backup writes each set into a staging folder beside the set folder
//   (the other set's files linked in), reads every part back against its
//   size and SHA-256 (kept in "<set>.sum"), and only then swaps the staging
//   folder in by renames; Cancel or a failure removes the new files and
//   leaves the old set whole;
// - the database set is cut from a copy taken under a read transaction;
// - a restore joins and checks everything (every part there and read to its
//   end, sizes and checksums, a sound project database holding 加工テーブル,
//   a whole archive, a whole KOJEXT.DAT) before it replaces anything, and
//   then puts the database, the folder and the register row in place as one
//   unit (RestoreUnit.h).
// Every run holds the backup lock; what a stopped run left is finished or
// undone at the start of every program and of the next run.

#include "platform/db/Database.h"
#include "shared/OpeningLocks.h"
#include "shared/backup/BackupMedia.h"
#include "shared/backup/RestoreUnit.h"
#include "shared/backup/RestoredTransfers.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace qmv::shared::backup {

// The slot's register row as the backup carries it.
struct RegisterRow {
    int32_t slotNo = 0;
    ProjectRecord record;
    ProjectIdentity identity;
};
// The row of a slot; nullopt when there is none. Null texts read as "",
// Null numbers as 0 in the record (the identity keeps Null).
std::optional<RegisterRow> readRegisterRow(Database& torvel, int32_t slotNo);
// Writes what a restore gives a slot: 工事名, 取引先コード, SD10..SD51 and
// 支給形態 from the record, the identity's columns when there is one; the
// slot keeps its 番号 and データパス. False when the slot has no row.
bool writeRegisterRow(Database& torvel, int32_t slotNo, const ProjectRecord& record,
                      const std::optional<ProjectIdentity>& identity);

enum class Outcome {
    Done,       // written / restored
    Nothing,    // nothing to do (an empty project folder)
    Cancelled,  // the user gave up at a prompt: nothing changed
    Failed,     // said in a box: nothing changed
};

class SlotBackup {
public:
    // `pump` lets the window system run between blocks (may be empty).
    // Takes the backup lock for its life; without it every run says so
    // and does nothing.
    SlotBackup(Database& torvel, DriveMap drives, std::function<void()> pump = {});
    ~SlotBackup();

    const DriveMap& drives() const { return m_drives; }
    // Whether the backup lock is held; not held, why is said in a box (a
    // screen asks before its first question).
    bool sayIfLockNotHeld() const;

    // Finishes or undoes what a stopped run left in the data folder (a
    // restore it settles is said in a box). True when it finished one.
    bool recoverDataFolder();

    // ---- backup
    // \QMV\DATA\KOJFILE.DAT and KOJEXT.DAT from the row. A text the file
    // cannot carry stops everything before a file is written (Failed, the
    // field named in a box).
    Outcome writeRecordFiles(const RegisterRow& row);
    // The kbackup set of the slot on the drive (prompts per part).
    Outcome backupDatabase(const QString& drive, const RegisterRow& row);
    // True when the slot's project folder holds at least one file.
    bool projectFolderHasFiles(const QString& dataPath) const;
    // Packs the project folder into \qmv\data\genbabmp.lzh and writes the
    // KBbackup set. An archiver failure ("LHA 圧縮エラー") writes no set.
    Outcome backupFolder(const QString& drive, const RegisterRow& row);

    // ---- restore
    struct FoundSet {
        int32_t number = 0;
        QString name;
    };
    // The sets on a drive, in slot order, for the slots of the register.
    // Throws (PathError, std::runtime_error) when the drive cannot be read.
    std::vector<FoundSet> findSets(const QString& drive);
    // Restores source slot `sourceNo`'s set into the target slot as one
    // unit: joins and checks the kbackup set (with the register row of its
    // record files), asks `wantFolder` whether the project folder comes too
    // and joins and unpacks the KBbackup set then, and only after that puts
    // everything joined in place together with the row. Cancel at a part's
    // prompt leaves that part out; a damaged part changes nothing at all.
    // `releaseTarget` lets go of the program's handles on the target
    // database before it is replaced. `list` is the target's list in the
    // screen's hands (ReplacingHold::forList), taken before it asked
    // anything and held until this returns; without it nothing is replaced.
    Outcome restoreSlot(ReplacingHold& list, const QString& drive, int32_t sourceNo, int32_t targetSlot,
                        const std::function<bool()>& wantFolder, const std::function<void()>& releaseTarget = {});

    // The scratch and archive files in the data folder.
    static QString scratchDatabase();   // "\qmv\data\kbackup.mdb"
    static QString folderArchive();     // "\qmv\data\genbabmp.lzh"

private:
    struct JoinResult {
        Outcome outcome = Outcome::Failed;
        QString why;
    };
    Outcome writeSet(SetKind kind, const QString& drive, const QString& folder, const QString& sourceNative,
                     bool promptAlways);
    JoinResult joinSet(SetKind kind, const QString& drive, const QString& setNative, const QString& targetNative);
    Outcome stageDatabase(RestoreUnit& unit, const QString& drive, const QString& setNative, int32_t targetSlot,
                          const QString& dataPath);
    Outcome stageFolder(RestoreUnit& unit, const QString& drive, const QString& setNative, const QString& dataPath);
    QString setFolderNative(const QString& drive, const QString& folder) const;
    // The lines of the processing list the database set in a set folder
    // holds, when all its parts are there; nullopt when that cannot be told.
    std::optional<qint64> linesOfSet(const QString& setNative);
    void pump() const;

    Database& m_torvel;
    DriveMap m_drives;
    std::function<void()> m_pump;
    std::unique_ptr<BackupLock> m_lock;
};

// What stopped backup and restore runs of any program left in the data
// folder, settled under the backup lock (nothing while another program's run
// holds it). Returns what the user is told.
QStringList recoverBackupLeftovers();
// The same for a run that holds the lock already (nothing when it does not).
Recovery recoverBackupLeftovers(const BackupLock& held);

// What a restore of the list of `folder` leaves as its mark
// (markAfterRestore), handed to its unit, which puts it in place with the
// list.
void setMarkStep(RestoreUnit& unit, const QString& folder, const MarkAfterRestore& mark);

// A file whose content is an Access database (the format of the suite's
// old files), which a restore refuses.
bool isAccessFile(const QString& nativePath);
// The message a refused or damaged file gives: names it and says why.
QString damagedMessage(const QString& name, const QString& why);
// The why of a backed-up list file that is no sound list database.
extern const QString kNotAList;

} // namespace qmv::shared::backup
