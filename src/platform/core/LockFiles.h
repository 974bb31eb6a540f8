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
// keep every other one out for that long. Here a holder keeps a kernel lock
// (flock) on its lock file for as long as it holds it, as QLockFile's holders
// do too, and the kernel drops it when the holder's process ends however it
// ends. So whether a holder on this machine still holds its lock is known
// for certain, and never guessed from the process number it names (which
// another user's program may have now, or which this user may not be let
// read): a file nobody holds that way is free to take over
// - at once when it names a holder on this machine, and
// - a few seconds after it was made when it names none (a holder locks its
//   file the moment it makes it, and writes its lines just after).
// A holder on another machine is never judged from here. Only on a file
// system that keeps no kernel locks are the lines all there is to go by:
// there a holder counts as gone once the process it names has.
//
// Beside them, StandingLock: a lock file that is only ever locked, by many
// holders at once or by one alone, and never removed.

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

// Whether a holder holds the lock file at the path now, judged as
// clearIfAbandoned judges it, without taking or removing anything: so it is
// told whatever the asking program may write (a folder it cannot write, a
// file of another user). A lock that names no holder and was made only now
// counts as held (its holder is writing it). A file this program may not
// open (another user's, unreadable) is judged by the kernel's table of locks
// alone: held while some process holds a lock on it, or while it is only
// just made; a file whose locks cannot be learnt that way (on a network
// file system, or with no table to read) counts as held.
// clearIfAbandoned removes such a file the same way once nobody holds it.
bool heldNow(const QString& lockPath, int unnamedGraceSecs = kUnnamedGraceSecs);

// The same for a QLockFile lock and the ".rmlock" beside it, the second
// first (while it stands, QLockFile removes no lock): what a program
// killed while it held or took over the lock left. While another program
// holds the ".rmlock" (it is taking the lock over now) neither is touched.
// Returns the verdict on the lock itself (Held while the ".rmlock" is held,
// Young when either of the two is).
Verdict clearAbandonedQLockFile(const QString& lockPath, QStringList* removed = nullptr);

// A lock file that stands where it is and is only ever locked: each holder
// keeps a kernel lock (flock) on it for as long as it holds it, shared with
// the other holders or alone, and never waits for one. The file is made,
// empty, when it is missing and never removed, so every holder locks the one
// same file (a file removed or replaced by hand meanwhile is opened again);
// a holder that cannot write its folder or the file locks the file that is
// there, for a kernel lock needs no write. The kernel drops a holder's lock
// when its process ends, however it ends: nothing a stopped program left
// keeps another out.
//
// A program holds a lock alone once: a second take of it alone in the same
// program (a step within a step of its own) shares that hold, while a take
// to share it there is refused like another program's. On a file system
// that keeps no kernel locks it is held without one, as the run locks are
// there.
class StandingLock {
public:
    enum class Mode { Shared, Alone };
    enum class Failure {
        None,
        Busy,       // held alone by another, or (taken alone) held by any other
        CannotMake, // missing and its folder cannot take it, or not to be opened at all
    };
    // Takes it at once, without waiting.
    StandingLock(QString nativePath, Mode mode);
    ~StandingLock(); // lets go
    StandingLock(const StandingLock&) = delete;
    StandingLock& operator=(const StandingLock&) = delete;

    bool held() const { return m_fd >= 0; }
    Failure failure() const { return m_failure; }
    // CannotMake: the system's error of the step that failed.
    int systemError() const { return m_error; }
    const QString& path() const { return m_path; }

    // Who holds the lock at the path now, asked by taking it for a moment:
    // nobody (or only this program, alone), other holders sharing it, or one
    // holding it alone.
    enum class Holders { None, Sharing, Alone, Unknown };
    static Holders holdersOf(const QString& nativePath);

private:
    QString m_path;
    Mode m_mode;
    int m_fd = -1;
    Failure m_failure = Failure::None;
    int m_error = 0;
};

} // namespace qmv::LockFiles
