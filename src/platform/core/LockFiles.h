#pragma once
// Lock files in the lines QLockFile writes (process id, program, host,
// machine and boot), as the INI files' locks, Dador's single-copy lock and
// the run locks are: who holds one, taking one, and taking over one whose
// holder has gone.
//
// A holder keeps a kernel lock (flock) on its lock file for as long as it
// holds it, and the kernel drops it when the holder's process ends however
// it ends; the kernel's word covers every holder on this machine, in any
// pid namespace. A holder never goes on without that lock, and takes it
// before its lines stand under the lock's name. A look at a lock file is
// one judge for every kind of lock here:
// - a file whose kernel lock somebody holds is held;
// - else one whose lines name a holder on this machine is free to take over
//   at once, whatever became of the process they name (its number may be
//   another copy of the same program now, another user's program, a thread,
//   or a process of another pid namespace, and the file's time may be later
//   than its lines);
// - one that names no holder (a program was stopped between making it and
//   writing it, or its lines were cut short inside a line) is free a few
//   seconds after it was made; until then its kernel lock is not even
//   tried, for its maker may be taking it that moment (a program of an
//   older version, and QLockFile, would go on without it);
// - a holder on another machine is never judged from here. Lines that name
//   this start of the kernel (its boot id, which every container on the
//   machine shares) are this machine's whatever machine id and host name
//   they carry: a program in a container of its own wrote them, and its
//   kernel lock is this kernel's like any other;
// - a file this user may not open (another user's, unreadable) is judged by
//   the kernel's table of locks, but only where that table shows every
//   holder's locks (this machine's own disk, read from the machine's first
//   pid namespace): anywhere else nobody here can say, and it counts as
//   held (Verdict::Unjudged), for its owner or an administrator to remove.
// Only on a file system that keeps no kernel locks are the lines all there
// is to go by: there a holder counts as gone once the process it names has,
// and one whose lines name another machine id or host name (a container's,
// whose process number is of its own pid namespace) counts as held.
//
// Every lock file is opened here (openLockFile): never through a link,
// never waiting on something that is not a regular file (a pipe would keep
// an open for ever), and made with kLockFileMode whatever the umask, so
// every user of the folder can open it to lock it or to judge it.
//
// Beside them, StandingLock: a lock file that is only ever locked, by many
// holders at once or by one alone, and never removed.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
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
// The holder a lock file's bytes name; nullopt when they name none: empty,
// or not ending as a holder ends its lines (cut short inside a line).
std::optional<Holder> holderOf(const QByteArray& bytes);
// Whether a holder named by a lock file is on this machine, so that its
// kernel lock says whether it holds the file: its lines name this start of
// the kernel (in a container with a machine id and host name of its own
// too), or its machine id and its host name are this machine's (machines
// cloned from one image share a machine id), as far as the lock names them.
bool holderIsHere(const Holder& h);
// A holder a lock file names that is never judged from here (holderIsHere
// is false): a program on another machine that shares the data folder, or
// one this machine ran in a container of its own (a host name and a machine
// id of its own, or none) before it was started again. The two look alike
// from here, and the kernel lock of neither can be seen, so such a lock
// counts as held for as long as its file stands.
struct HolderElsewhere {
    QString host;       // the host name its lines name (empty when they name none)
    QByteArray machine; // the machine id they name (empty when they name none)
    QDateTime since;    // when its lines were written (the file's time)
};
// The holder the lock file at the path names, when it is one of those;
// nullopt for any other (a holder of this machine, lines that name none, a
// file that is not there or is no file, or that this user may not read).
std::optional<HolderElsewhere> holderElsewhere(const QString& lockPath);

// Whether a holder named by a lock file has gone: its process ended,
// another program has its number now, or the machine has been started
// again since. False for one that lives, for one on another machine, and
// for one in a container of its own, whose process number this program
// cannot judge.
bool holderHasGone(const Holder& h);
// Whether the process with that number has ended; so has one whose number
// is a thread's of another process now.
bool processGone(qint64 pid);

// How long after it was made a lock file that names no holder may still be
// being written, by the suite's clock (SystemInfo::now).
constexpr int kUnnamedGraceSecs = 2;

// The mode every lock file is made with, whatever the umask: every user may
// open it to lock it (a kernel lock needs no write) or to read whom it
// names; only its maker writes it.
constexpr unsigned kLockFileMode = 0644;
// The mode a standing lock file (StandingLock) is made with, whatever the
// umask: every user may open it for writing, which its lock held alone
// needs. It holds no bytes, and nobody reads any.
constexpr unsigned kStandingLockFileMode = 0666;

// What stands under a lock file's name, the name itself looked at (a link
// is a link, wherever it points).
enum class Standing { Missing, File, Folder, Link, Other };
Standing standingAt(const QString& path);
// The name of the user who owns what stands at the path (its number when
// the system has no name for it); empty when nothing stands there.
QString ownerOf(const QString& path);
// Whether what stands at the path is a regular file this user may not open
// (another user's, or made so), which only its owner or an administrator
// can put right.
bool closedToThisUser(const QString& path);

// Opens a lock file: never through a link (a link is refused, ELOOP), never
// waiting on what is not a regular file (a folder is refused with EISDIR,
// a pipe, device or socket with ENXIO), and
// - Open: for reading and writing where this user may, else for reading
//   (a kernel lock needs no write);
// - Make: made anew (EEXIST when something stands there already), with
//   kLockFileMode whatever the umask.
// The descriptor is closed on exec; -1 and errno set when refused.
enum class OpenAs { Open, Make };
int openLockFile(const QByteArray& native, OpenAs how);

enum class Verdict {
    Free,     // no file there
    Cleared,  // the file's holder had gone: removed
    Held,     // its holder lives (or cannot be judged from here)
    Young,    // it names no holder, nobody holds it, but it was made only now
    Unjudged, // another user's file this user may not open, whose locks no
              // table here shows in full: counted as held
    NotAFile, // a folder, a link or anything but a regular file stands there:
              // no lock at all, never opened, never removed
};

// Judges the lock file at the path and removes it when it is to be taken
// over. Under a file lock taken on the file, so two programs never both
// clear it, and only the very file judged is removed.
Verdict clearIfAbandoned(const QString& lockPath, int unnamedGraceSecs = kUnnamedGraceSecs);

// The same judge without taking or removing anything: so it is told
// whatever the asking program may write (a folder it cannot write, a file
// of another user). Free or Cleared when nobody holds it (Cleared: a file
// is there, clearIfAbandoned would remove it).
Verdict lookAt(const QString& lockPath, int unnamedGraceSecs = kUnnamedGraceSecs);
// Whether a holder holds the lock file at the path now, by lookAt: a lock
// that names no holder and was made only now counts as held (its holder is
// writing it), and so does one nobody can judge; what is not a regular
// file holds nothing.
bool heldNow(const QString& lockPath, int unnamedGraceSecs = kUnnamedGraceSecs);

// The same for a QLockFile lock and the ".rmlock" beside it, the second
// first (while it stands, QLockFile removes no lock): what a program
// killed while it held or took over the lock left. While another program
// holds the ".rmlock" (it is taking the lock over now) neither is touched.
// Returns the verdict on the lock itself (Held while the ".rmlock" is held,
// Young when either of the two is).
Verdict clearAbandonedQLockFile(const QString& lockPath, QStringList* removed = nullptr);

// A lock file naming its holder, held by one program at a time for as long
// as it holds it and removed as it lets go. It appears with its lines
// already in it, and locked: they are written under a temporary name beside
// it ("<lock>.~tmp-<pid>-<n>"), which the maker locks first, and linked into
// place in one step. Where hard links cannot be made the file is made in
// place and locked at once, empty for the moment before its lines are
// written. Either way the holder, once it has its kernel lock, checks that
// the name still names its own file: a holder slowed so long that its file
// was judged left and taken over tries again, and finds the new holder's.
// A take does not look for the temporary names of holders that have gone
// (they keep nobody out): those who tidy a folder remove them
// (removeTemporariesOfGoneHolders, removeTemporaryIfLeft).
class HolderLock {
public:
    // BesideQLockFile: a lock an older version takes with QLockFile, which
    // guards its take-over of a lock by a second lock (".rmlock") beside it:
    // while that is held this one is not taken over either.
    enum class TakeOver { Plain, BesideQLockFile };
    HolderLock(QString nativePath, int unnamedGraceSecs, TakeOver takeOver = TakeOver::Plain);
    ~HolderLock(); // lets go
    HolderLock(const HolderLock&) = delete;
    HolderLock& operator=(const HolderLock&) = delete;

    enum class Failure {
        None,
        Busy,       // another holder has it (or names no holder yet, made only now)
        Unjudged,   // another user's file this user may not open, and nobody can say whether it is held
        NotAFile,   // a folder, a link, a pipe... stands under its name
        CannotMake, // the lock file cannot be made (the folder read-only or missing, the disk full)
    };
    // Takes the lock once, without waiting; true when held.
    bool tryLock();
    bool held() const { return m_fd >= 0; }
    void unlock();
    Failure failure() const { return m_failure; }
    // The system's error of the step that failed (ENOSPC for a full disk,
    // EACCES or EROFS for a folder that cannot be written; EISDIR, ELOOP or
    // ENXIO for what is not a regular file; EACCES for another user's).
    int systemError() const { return m_error; }
    const QString& path() const { return m_path; }

    // Removes the temporary names a holder that has gone left beside the
    // locks in the folder whose names match `lockPattern` (wildcards as
    // QDir takes them): a holder stopped between writing its lines and
    // linking them into place leaves one.
    static void removeTemporariesOfGoneHolders(const QString& folderNative, const QString& lockPattern,
                                               int unnamedGraceSecs);
    // Whether a file name is one of the temporary names of the lock named
    // `lockName` ("ZAVUV.INI.lock"), for a folder read once for more.
    static bool isTemporaryOf(const QString& fileName, const QString& lockName);
    // Removes that temporary name when its writer has gone; true when removed.
    static bool removeTemporaryIfLeft(const QString& nativePath, int unnamedGraceSecs);

    // Tests only: hard links refused, as a file system without them does;
    // and a step run by a maker between making its file (its temporary, or
    // in place the lock itself) and locking it, given the file's path.
    static void setHardLinksRefusedForTests(bool refused);
    static void setMadeHookForTests(std::function<void(const QString&)> hook);

private:
    QString m_path;
    int m_grace;
    TakeOver m_takeOver;
    int m_fd = -1;
    Failure m_failure = Failure::None;
    int m_error = 0;
};

// A lock file that stands where it is and is only ever locked: each holder
// keeps a kernel lock on it for as long as it holds it, shared with the
// other holders or alone, and never waits for one. The lock is one of the
// open file (F_OFD_SETLK over the whole file): like flock's it goes with
// the holder's last descriptor of the file, however its process ends, and
// another open in the same program contends with it as another program's
// does; and who holds it is asked without taking it (holdersOf, by
// F_OFD_GETLK), so no look, however often it is made, ever stands in a
// holder's way or is taken for a holder. The file is made, empty and with
// kStandingLockFileMode, when it is missing and never removed, so every
// holder locks the one same file (a file removed or replaced by hand
// meanwhile is opened again); a holder that cannot write its folder shares
// the lock of the file that is there, for a lock for reading needs no
// write. Its owner gives a file made under a stricter mode (by an older
// version) that mode as it opens it. Another user's file this user may only
// read, or may not open at all, is judged as any lock file is: nobody holds
// it, it is removed and made anew where the folder lets this user; else it
// is refused (Unopenable), naming its owner. The kernel drops a holder's
// lock when its process ends, however it ends: nothing a stopped program
// left keeps another out.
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
        NotAFile,   // a folder, a link, a pipe... stands under its name
        Unopenable, // another user's file this user may not open, held or not to be judged, or not to be removed
    };
    // Takes it at once, without waiting.
    StandingLock(QString nativePath, Mode mode);
    ~StandingLock(); // lets go
    StandingLock(const StandingLock&) = delete;
    StandingLock& operator=(const StandingLock&) = delete;

    bool held() const { return m_fd >= 0; }
    Failure failure() const { return m_failure; }
    // Not held but Busy: the system's error of the step that failed.
    int systemError() const { return m_error; }
    const QString& path() const { return m_path; }

    // Who holds the lock at the path now, asked without taking anything:
    // nobody (or only this program, alone), other holders sharing it, or one
    // holding it alone; Unknown where no lock file can be opened there.
    enum class Holders { None, Sharing, Alone, Unknown };
    static Holders holdersOf(const QString& nativePath);
    // Whether a holder, this program's own hold included, has the lock at
    // the path alone now, asked the same way: what a take to share it here
    // would meet.
    static bool heldAlone(const QString& nativePath);
    // Busy: who held it as the take met it, asked at that moment (Sharing
    // or Alone; None when a holder kept letting go and taking it again).
    Holders blockedBy() const { return m_blocker; }

private:
    QString m_path;
    Mode m_mode;
    int m_fd = -1;
    Failure m_failure = Failure::None;
    int m_error = 0;
    Holders m_blocker = Holders::None;
};

} // namespace qmv::LockFiles
