#pragma once
// The lock files of the entries' openings. Each opening of a list in an
// entry holds "NewLines<id>.lock" in the project folder for as long as it
// runs (BegunLines.h), taken as a run lock is (backup/RunLock.h). Beside the
// openings themselves they tell the steps that replace or empty a project's
// list (a restore, the clear-all program, a slot clearing) that the list is
// open in an entry, and those steps refuse until it ends; a backup carries
// none of them.

#include <QString>
#include <QStringList>

namespace qmv {
class Database;
}

namespace qmv::shared::entry {

// The lock of the opening `opening` in the project folder (a Windows path).
QString openingLockPath(const QString& projectFolder, const QString& opening);
// Whether a text is an opening's id as the record of begun lines names it:
// 32 hexadecimal digits. Nothing else names a lock of the project folder.
bool isOpeningId(const QString& id);

// Takes away, in a project folder (native path), the locks of openings
// that have gone (stopped or killed, their lock no longer held) and the
// temporary names of openings stopped while they took their lock. The lock
// `keep` (native path) is this opening's own.
void removeLocksOfGoneOpenings(const QString& folderNative, const QString& keep = QString());

// Whether an opening of an entry has the list of the project folder (a
// Windows path, "\QMV\DATA\GENBA001") open now: its lock is held by a
// program that runs, here or on another machine, or was made a moment ago.
// The locks of openings that have gone are taken away on the way.
bool listInEntry(const QString& projectFolder);
// The project folders of the data folder ("GENBA001", …) whose list is
// open in an entry now, in the order of their names.
QStringList listsInEntry();

// What a step that would replace or empty lists says while they are open
// in an entry: each project ("工事[ 駅前ビル ]（GENBA012.MDB）"), and that
// the entry must end before the step (`step`: "リストア", "ごわさん") is
// tried again.
QString listInEntryMessage(const QStringList& projects, const QString& step);
// A project as that message names it (its database alone when it has no
// name).
QString projectInEntryLabel(const QString& projectName, const QString& dataPath);
// The projects of project folders ("GENBA012") as that message names them,
// by the register in `torvel` (工事テーブル: the first slot whose データパス
// names the folder); a folder no slot names, or a register that cannot be
// read, by the folder's own database name.
QStringList projectsInEntryLabels(Database* torvel, const QStringList& folders);

} // namespace qmv::shared::entry
