#include "support/Unprivileged.h"

#include "support/Children.h"
#include "support/TestRerun.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <cstdlib>
#include <cstring>
#include <grp.h>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace qmv::test {

namespace {

constexpr const char* kChildMark = "QMV_TEST_UNPRIVILEGED_CHILD";
constexpr const char* kAnotherOwnersFile = "QMV_TEST_ANOTHER_OWNERS_FILE";
constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;

std::vector<std::string> temporaryFolderCandidates()
{
    std::vector<std::string> candidates;
    if (const char* own = std::getenv("TMPDIR"); own && *own)
        candidates.emplace_back(own);
    for (const char* common : {"/tmp", "/var/tmp", "/dev/shm"})
        candidates.emplace_back(common);
    return candidates;
}

// A temporary folder the unprivileged user can write, for the run's data
// root: the caller's own (TMPDIR) may be one only root can enter, and a
// data root that cannot be made would leave the test on the default data
// folder below the caller's home. Empty when there is none. Asked with the
// effective user's rights, so root can ask it for nobody.
std::string writableTemporaryFolder()
{
    for (const std::string& folder : temporaryFolderCandidates())
        if (faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0)
            return folder;
    return {};
}

std::string anotherOwnersFolder(const std::string& temporary, pid_t child)
{
    return temporary + "/qmv-another-owner-" + std::to_string(child);
}

// Made by the child while it is still root, in the temporary folder the run
// as nobody will use (a rename moves it into the data root then): a folder
// nobody may take the file out of, and in it a file of root's alone.
void makeAnotherOwnersFile(const std::string& temporary)
{
    const std::string folder = anotherOwnersFolder(temporary, getpid());
    if (mkdir(folder.c_str(), 0700) != 0 || chmod(folder.c_str(), 0777) != 0)
        return;
    const std::string file = folder + "/private-copy";
    const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0)
        return;
    static const char header[] = "SQLite format 3";
    const bool written = write(fd, header, sizeof header) == static_cast<ssize_t>(sizeof header);
    close(fd);
    if (written)
        setenv(kAnotherOwnersFile, file.c_str(), 1);
}

// What the child left of that file, once it has ended.
void removeAnotherOwnersFile(pid_t child)
{
    for (const std::string& temporary : temporaryFolderCandidates()) {
        const std::string folder = anotherOwnersFolder(temporary, child);
        unlink((folder + "/private-copy").c_str());
        rmdir(folder.c_str());
    }
}

// The child: the temporary folder nobody will use found with nobody's
// rights, another user's file made in it while still root, then rights
// dropped for good and the one test args[1] of the test program args[0]
// again.
const bool kAsNobody = registerChildJob(
    "as-nobody",
    [](const ChildJobCall& c) {
        const TestRerun rerun{c.args.value(0).toStdString(), c.args.value(1).toStdString()};
        setenv(kChildMark, "1", 1);
        if (setegid(kNogroup) != 0 || seteuid(kNobody) != 0)
            return 125;
        const std::string temporary = writableTemporaryFolder();
        if (seteuid(0) != 0 || setegid(0) != 0)
            return 125;
        if (temporary.empty())
            return 124;
        makeAnotherOwnersFile(temporary);
        if (setgroups(0, nullptr) != 0 || setgid(kNogroup) != 0 || setuid(kNobody) != 0)
            return 125;
        if (setuid(0) == 0)
            return 125; // the rights came back: nothing would be tested
        setenv("TMPDIR", temporary.c_str(), 1);
        execTestRerun(rerun, 126);
    },
    ChildJobStart::Bare);

} // namespace

UnprivilegedRun runUnprivileged()
{
    UnprivilegedRun run;
    if (geteuid() != 0 || std::getenv(kChildMark))
        return run;
    const TestRerun rerun = currentTestRerun();
    if (rerun.exe.empty()) {
        run.where = UnprivilegedRun::Where::Impossible;
        run.why = QStringLiteral("the test program cannot find itself");
        return run;
    }
    const pid_t pid =
        spawnChildJob("as-nobody", {QString::fromStdString(rerun.exe), QString::fromStdString(rerun.filter)});
    if (pid < 0) {
        run.where = UnprivilegedRun::Where::Impossible;
        run.why = QStringLiteral("the test program could not start itself");
        return run;
    }
    const ChildEnd end = waitForChild(pid, "the test as another user", kRerunLimit);
    const int status = end.status;
    removeAnotherOwnersFile(pid);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 124) {
        run.where = UnprivilegedRun::Where::Impossible;
        run.why = QStringLiteral("no temporary folder (TMPDIR, /tmp, /var/tmp, /dev/shm) that nobody can write");
        return run;
    }
    if (WIFEXITED(status) && (WEXITSTATUS(status) == 125 || WEXITSTATUS(status) == 126)) {
        run.where = UnprivilegedRun::Where::Impossible;
        run.why = QStringLiteral("the child could not drop its rights or start (exit %1)").arg(WEXITSTATUS(status));
        return run;
    }
    run.where = UnprivilegedRun::Where::Child;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

bool putAnotherOwnersFileAt(const QString& nativePath)
{
    const char* prepared = std::getenv(kAnotherOwnersFile);
    if (!prepared || !*prepared || !std::getenv(kChildMark))
        return false;
    const std::string target = QFile::encodeName(nativePath).toStdString();
    if (rename(prepared, target.c_str()) != 0) {
        ADD_FAILURE() << "cannot put another user's file at " << target << ": " << std::strerror(errno);
        return false;
    }
    unsetenv(kAnotherOwnersFile);
    return true;
}

void setReadOnly(const QString& nativePath, bool readOnly)
{
    const bool folder = QFileInfo(nativePath).isDir();
    QFile::Permissions p = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    if (folder)
        p |= QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    if (!readOnly)
        p |= QFile::WriteOwner;
    if (!QFile::setPermissions(nativePath, p))
        ADD_FAILURE() << "cannot change the permissions of " << nativePath.toStdString();
}

} // namespace qmv::test
