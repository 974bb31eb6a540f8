#pragma once
// One copy of a program per user on this machine. The lock lives in the
// machine's own temporary folder, never in the shared data folder: several
// computers work on one data folder, each with its own copy running.

#include "platform/core/LockFiles.h"

#include <QString>
#include <memory>

namespace qmv::dador {

// The lock when no other copy of `program` of this user runs here, else
// null, *why then saying why in the user's words (another copy runs, or the
// lock cannot be made, or what stands under its name is no lock file). The
// lock goes when the returned object does (or when the process dies). It is
// taken as every lock file is (LockFiles::HolderLock): a link or a pipe that
// another user left under its name in the shared temporary folder is never
// followed or waited on.
std::unique_ptr<LockFiles::HolderLock> lockSingleCopy(const QString& program, QString* why = nullptr);

// What a second copy says as it ends.
QString secondCopyMessage(const QString& program);

// Tests put the locks into their own folder ("" goes back to the default).
void setSingleCopyFolder(const QString& folder);

} // namespace qmv::dador
