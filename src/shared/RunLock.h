#pragma once
// The lock file of a run that holds something for as long as it lives: a
// backup or restore, which must have the data folder to itself
// (BACKUP.lock), the floppy program Mirvel (Mirvel.lock), and each opening
// of a processing-list entry, whose begun lines are its own
// (NewLines<id>.lock, entry/BegunLines.h). Such a run lasts as long as the
// user takes, so the lock never goes by its age while its holder lives.
//
// The file names its holder in the lines QLockFile writes (process id,
// program, host, machine and boot), so the suite's older programs read it as
// their own lock. It is taken as LockFiles::HolderLock takes a lock: it
// appears with those lines already in it and locked (written under a
// temporary name beside it and linked into place in one step; made in place
// and locked at once where hard links cannot be made), with a mode every
// user can open, and the holder keeps a file lock on it for its whole run,
// checking once it has it that the name still names its own file.
//
// A lock is judged as every lock file is (LockFiles.h). It is held while
// somebody holds its file lock (the kernel drops it when the holder's
// process ends, however it ends), whatever process its lines name, and it
// is taken over once nobody does and
// - it names a holder on this machine, whatever became of the process it
//   names (that number may be another copy of the program now, another
//   user's program or a thread), a program in a container on this machine
//   with a machine id and host name of its own included (its lines name
//   this start of the kernel), or
// - it names no holder (empty or cut short: a program was stopped between
//   making the file and writing it, as an older version does) and it is
//   older than a few seconds.
// A holder on another machine is never judged from here, nor another
// user's file this user may not open where the kernel cannot say who holds
// it: that counts as held. Nothing that is not a regular file is taken for
// a lock or opened. A take removes the temporary names of holders of its
// own name that have gone.

#include <QString>

#include <memory>

namespace qmv::LockFiles {
class HolderLock;
struct HolderElsewhere;
} // namespace qmv::LockFiles

namespace qmv::shared {

class RunLock {
public:
    explicit RunLock(QString nativePath);
    ~RunLock();  // lets go
    RunLock(const RunLock&) = delete;
    RunLock& operator=(const RunLock&) = delete;

    // Takes the lock once, without waiting; true when held.
    bool tryLock();
    bool held() const;
    void unlock();

    enum class Failure {
        None,
        Busy,        // another run holds it
        CannotWrite, // the lock file cannot be made (the folder is read-only or missing, the disk full),
                     // or what stands under its name is no lock to take (a folder, a link, a pipe,
                     // another user's file this user may not open whose holder nobody can judge)
    };
    Failure failure() const { return m_failure; }
    // CannotWrite: the system's error of the step that failed (ENOSPC for a
    // full disk, EACCES or EROFS for a folder that cannot be written; EISDIR,
    // ELOOP or ENXIO for what is not a regular file).
    int systemError() const { return m_error; }
    const QString& path() const { return m_path; }

    // Whether a run holds the lock at the path now (this program's own
    // included), judged as a take would judge it but taking and removing
    // nothing: told whatever this program may write.
    static bool heldNow(const QString& nativePath);

    // How long a lock that names no holder may still be being written.
    static constexpr int kUnnamedGraceSecs = 5;

    // Removes the temporary names a holder that has gone left beside the
    // locks in the folder whose names match `lockPattern` (wildcards as
    // QDir takes them): a run stopped between writing its lines and linking
    // them into place leaves one. A lock taken removes those of its own name.
    static void removeTemporariesOfGoneHolders(const QString& folderNative, const QString& lockPattern);

private:
    QString m_path;
    std::unique_ptr<LockFiles::HolderLock> m_lock;
    Failure m_failure = Failure::None;
    int m_error = 0;
};

// How a refusal names a lock that counts as held because its lines name a
// holder never judged from here (LockFiles::holderElsewhere: another machine
// that shares the data folder, or a container of this one before the
// machine was started again): the computer its lines name
// ("コンピューター「other-host」", its machine id where they name no host),
// and since when its lock file stands ("2027/01/05 10:23").
QString computerOf(const LockFiles::HolderElsewhere& holder);
QString heldSince(const LockFiles::HolderElsewhere& holder);
// The way out such a refusal ends with: once that computer no longer runs
// the suite (it was stopped or started again), the lock file at
// `nativeLock` (named by its folder and name) may be removed, and then
// `again` (the refusal's own "もう一度…して下さい。").
QString clearElsewhereLockText(const QString& nativeLock, const QString& again);

} // namespace qmv::shared
