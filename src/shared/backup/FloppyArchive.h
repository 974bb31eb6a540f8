#pragma once
// The floppy pair's outside programs, Mirvel and Ruvant, as small programs
// of our own over the backup engine. Mirvel packs the project record files,
// a consistent copy of the site database and the project folder's archive
// into a:\genba.lzh; Ruvant restores \qmv\data\genba.lzh into the slot that
// ZAVUV.INI [バックアップ] ファイル名 names. Both take the project from that
// key (GENBA + three digits) and nothing else from the screens.
//
// genba.lzh holds KOJFILE.DAT, KOJEXT.DAT (when the backup wrote one),
// GENBA.MDB (the site database) and genbabmp.lzh (the project folder, when
// it held files).

#include "shared/Lha.h"
#include "shared/backup/BackupMedia.h"

#include <QString>

#include <functional>

namespace qmv::shared::backup {

inline constexpr const char* kFloppyArchive = "a:\\genba.lzh";
inline constexpr const char* kFloppyArchiveCopy = "\\qmv\\data\\genba.lzh";

// The lock Mirvel holds while it runs (native path), and whether one holds it.
QString mirvelLockPath();
bool mirvelRunning();

// Mirvel's work. True when a:\genba.lzh was written whole (it is written
// under a temporary name and renamed when complete); otherwise *why says why
// and the floppy holds what it held before.
bool packFloppyArchive(const DriveMap& drives, QString* why);

// Ruvant's work. The slot's list is held from before the run looks at
// anything until its last rename (shared/OpeningLocks.h); everything is
// extracted and checked before the slot's database and folder are replaced
// by renames; \QMV\DATA\KOJFILE.DAT (and KOJEXT.DAT) are written last, only
// on success. `releaseTarget` lets go of handles on the slot's database
// first. *listTaken: the run refused because an entry (or another program's
// restore or clearing) has the list.
bool restoreFloppyArchive(QString* why, const std::function<void()>& releaseTarget = {}, bool* listTaken = nullptr);

// What the user is told when packing a project folder into `nativeArchive`
// failed: "LHA 圧縮エラー", with why where the user can mend it (a file whose
// name CP932 cannot hold, named with the character; a full disk, with its
// folder). The archiver's own words go to the day log under `where`.
QString packingFailure(const QString& where, const lha::Result& r, const QString& nativeArchive);

// The project folder named by the hand-over key, "" when it names none.
QString handedOverFolder();

// A program's main: runs one of the two and says a failure on stderr.
// Exit code 0 on success; Ruvant's kRuvantListTaken when an entry (or
// another program's restore or clearing) had the list, 1 for any other
// failure.
inline constexpr int kRuvantListTaken = 3;
int runMirvel();
int runRuvant();

} // namespace qmv::shared::backup
