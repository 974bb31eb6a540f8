#pragma once
// Lock files in the lines QLockFile writes (process id, program, host,
// machine and boot), as the INI files' locks, Dador's single-copy lock and
// the backup's run locks are: who holds one, and taking over one whose
// holder has gone.
//
// QLockFile removes a lock whose holder has gone only under a second lock
// beside it ("<lock>.rmlock"), and takes a lock that names no holder (empty:
// a program was stopped between making the file and writing it) for held
// until it is half a minute old. A program killed at such a moment would
// keep every other one out for that long. Here a holder keeps a file lock
// on its lock file for as long as it holds it, so a file nobody holds that
// way is free to take over
// - at once when it names a holder that has gone, and
// - a few seconds after it was made when it names none (a holder locks its
//   file the moment it makes it, and writes its lines just after).
// A holder on another machine is never judged from here.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace qmv::LockFiles {

struct Holder {
    qint64 pid = 0;
    QString program;
    QString host;
    QByteArray machine;
    QByteArray boot;
};

// The lines naming this process as a lock's holder.
QByteArray holderLines();
// The holder a lock file's bytes name; nullopt when they name none (empty,
// or cut off before the process id was whole).
std::optional<Holder> holderOf(const QByteArray& bytes);
// Whether a holder named by a lock file is on this machine: its machine id
// and its host name are this machine's (machines cloned from one image share
// a machine id), as far as the lock names them.
bool holderIsHere(const Holder& h);
// Whether a holder named by a lock file has gone: its process ended,
// another program has its number now, or the machine has been started
// again since. False for one that lives and for one on another machine.
bool holderHasGone(const Holder& h);
// Whether the process with that number has ended.
bool processGone(qint64 pid);

// How long after it was made a lock file that names no holder may still be
// being written, by the suite's clock (SystemInfo::now).
constexpr int kUnnamedGraceSecs = 2;

enum class Verdict {
    Free,     // no file there
    Cleared,  // the file's holder had gone: removed
    Held,     // its holder lives (or cannot be judged from here)
    Young,    // it names no holder, nobody holds it, but it was made only now
};

// Judges the lock file at the path and removes it when it is to be taken
// over. Under a file lock taken on the file, so two programs never both
// clear it, and only the very file judged is removed.
Verdict clearIfAbandoned(const QString& lockPath, int unnamedGraceSecs = kUnnamedGraceSecs);

// The same for a QLockFile lock and the ".rmlock" beside it, the second
// first (while it stands, QLockFile removes no lock): what a program
// killed while it held or took over the lock left. While another program
// holds the ".rmlock" (it is taking the lock over now) neither is touched.
// Returns the verdict on the lock itself (Held while the ".rmlock" is held,
// Young when either of the two is).
Verdict clearAbandonedQLockFile(const QString& lockPath, QStringList* removed = nullptr);

} // namespace qmv::LockFiles
