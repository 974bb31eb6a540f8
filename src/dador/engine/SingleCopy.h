#pragma once
// One copy of a program per user on this machine. The lock lives in the
// machine's own temporary folder, never in the shared data folder: several
// computers work on one data folder, each with its own copy running.

#include <QString>
#include <memory>

class QLockFile;

namespace qmv::dador {

// The lock when no other copy of `program` of this user runs here, else
// null, *why then saying why in the user's words (another copy runs, or the
// lock cannot be made). The lock goes when the returned object does (or when
// the process dies).
std::unique_ptr<QLockFile> lockSingleCopy(const QString& program, QString* why = nullptr);

// What a second copy says as it ends.
QString secondCopyMessage(const QString& program);

// Tests put the locks into their own folder ("" goes back to the default).
void setSingleCopyFolder(const QString& folder);

} // namespace qmv::dador
