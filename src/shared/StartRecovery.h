#pragma once
// What a killed run of any program of the suite left behind, put right as
// each program starts, before it opens anything of its own: a restore
// stopped part-way is finished or undone and the scratch and staging names
// of backups and restores go (backup/SlotBackup.h), with a backup or Mirvel
// lock whose holder has gone (RunLock.h); INI lock files whose holder
// has gone go with their temporary files; the super-journals of cross-file
// commits go once what they were for is played back
// (removeStaleSuperJournals). What a running program still uses stays.

#include <QString>
#include <QStringList>

namespace qmv {
struct Session;
}

namespace qmv::shared {

// Returns what the user is told (a restore finished or undone), a box each.
QStringList recoverLeftovers();
// What the start says when the data folder lies on a network file system
// (naming the folder and the file system), or an empty text.
QString networkDataFolderWarning();
// Once a run, at the program's start: the same, with the network warning
// first, or nothing when this run has done it already.
QStringList recoverLeftovers(Session& s);
// The start forms' step: the same, each text said in a box.
void recoverLeftoversAndSay(Session& s);

} // namespace qmv::shared
