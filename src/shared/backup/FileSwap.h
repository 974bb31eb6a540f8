#pragma once
// Replacing a folder or a file by a new one with renames only, so that a run
// stopped at any point leaves either the old or the new one whole. The new
// folder is built beside the old as "<name>.~new" and marked complete when
// every file in it is written and checked; the swap keeps the old one as
// "<name>.~old" until the new one is in place. recoverFolder / recoverFile,
// run before the next use, finish or undo a swap a killed run left and remove
// what remains of it. (A restore, which replaces several things at once,
// goes through RestoreUnit.h.)

#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>

namespace qmv::shared::backup {

struct SwapError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A rename that replaces a file already there; false when it fails.
bool renameOver(const QString& fromNative, const QString& toNative);
// A file or a folder with all below it; nothing when it is not there.
void removeTree(const QString& native);

QString stagingFolderOf(const QString& nativeTarget);  // "<target>.~new"
QString oldCopyOf(const QString& nativeTarget);        // "<target>.~old"

// A fresh, empty staging folder for the target (a leftover is removed).
// Throws SwapError when it cannot be made.
QString makeStagingFolder(const QString& nativeTarget);
// Hard links (or copies, where links cannot be made) of the target's files
// into the staging folder, except those whose names start with one of the
// prefixes (case-insensitive): what a new set leaves alone travels with it.
void carryOver(const QString& nativeTarget, const QString& staging, const QStringList& exceptPrefixes);
// Marks the staging folder as complete: only a complete one is rolled forward.
void markComplete(const QString& staging);
bool isMarkedComplete(const QString& folder);
// Takes the mark away from a folder that is in its place.
void unmarkComplete(const QString& folder);
// The mark's file name inside the folder.
QString completeMarkName();
// Puts the complete staging folder in the target's place (the target may be
// missing). Throws SwapError, with the target as it was, when a rename fails.
void swapFolder(const QString& staging, const QString& nativeTarget);
void recoverFolder(const QString& nativeTarget);

// A file whose old copy "<target>.~old" a stopped swap left: it comes back
// when the target is missing, else it goes.
void recoverFile(const QString& nativeTarget);

// Named points of a run where a test may stop it as if the program were
// killed there: the hook throws, and nothing of the run's own clean-up runs.
// No hook is set outside tests.
void setStopPoint(std::function<void(const char* step)> hook);
void stopPoint(const char* step);

// Writes bytes to a file through a temporary file and a rename, flushed to
// the disk; false when anything fails (nothing left behind), *systemError
// then the system's error of the step that failed (ENOSPC when the disk had
// no room for them; 0 when none was given).
bool writeFileDurably(const QString& nativePath, const QByteArray& bytes, int* systemError = nullptr);
// Flushes an open file's data to the disk.
bool syncFile(int fileHandle);

} // namespace qmv::shared::backup
