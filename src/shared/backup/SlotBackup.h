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
//   a whole archive) before it replaces the slot's database or folder by a
//   rename, and writes the register row in one transaction after the swap,
//   undoing the swap when the commit fails.
// Leftovers of a killed run are finished or undone at the start of the next.

#include "platform/db/Database.h"
#include "shared/backup/BackupMedia.h"

#include <QString>

#include <functional>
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
    SlotBackup(Database& torvel, DriveMap drives, std::function<void()> pump = {});

    const DriveMap& drives() const { return m_drives; }

    // Finishes or undoes what a killed run left in the data folder.
    void recoverDataFolder();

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
    // Joins and checks the kbackup set of source slot `sourceNo`, puts it in
    // place of the target slot's site database and writes the register row.
    // `releaseTarget` lets go of the program's handles on that database
    // before the swap.
    Outcome restoreDatabase(const QString& drive, int32_t sourceNo, int32_t targetSlot,
                            const std::function<void()>& releaseTarget = {});
    // Joins the KBbackup set into \qmv\data\genbabmp.lzh, extracts it and
    // puts it in place of the target's project folder.
    Outcome restoreFolder(const QString& drive, int32_t sourceNo, const QString& targetDataPath);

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
    QString setFolderNative(const QString& drive, const QString& folder) const;
    void pump() const;

    Database& m_torvel;
    DriveMap m_drives;
    std::function<void()> m_pump;
};

// A file whose content is an Access database (the format of the suite's
// old files), which a restore refuses.
bool isAccessFile(const QString& nativePath);
// The message a refused or damaged file gives: names it and says why.
QString damagedMessage(const QString& name, const QString& why);

} // namespace qmv::shared::backup
