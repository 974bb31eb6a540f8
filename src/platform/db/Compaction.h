#pragma once
// Compacting a database file in place, all or nothing: the engine rewrites
// the file inside one transaction of its own, so a failure at any moment
// leaves the old file whole. No second file is made or renamed.

#include <QString>

namespace qmv {

enum class CompactOutcome {
    Compacted,
    NotFound,  // no such file; nothing is created
    Busy,      // another connection or program holds the file
    Failed,    // not a database, or the rewrite failed
};

// `windowsPath` below the data root. Waits at most `busyWaitMs` for a lock
// another connection holds.
CompactOutcome compactDatabase(const QString& windowsPath, int busyWaitMs = 500);

} // namespace qmv
