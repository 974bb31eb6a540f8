#include "support/SmallDisk.h"

#include "support/Children.h"
#include "support/TestRerun.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace qmv::test {

namespace {

constexpr const char* kDiskMark = "QMV_TEST_SMALL_DISK";
// Room for a data folder the creation tool makes and what a test adds.
constexpr const char* kDiskOptions = "size=48m,mode=0700";

enum ChildExit { kNoNamespace = 121, kNoMount = 122, kNoStart = 123 };

bool writeWhole(const char* path, const std::string& text)
{
    const int fd = open(path, O_WRONLY);
    if (fd < 0)
        return false;
    const bool ok = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    close(fd);
    return ok;
}

// A mount namespace of the child's own, where what it mounts is seen by
// nobody else; an ordinary user gets one inside a user namespace that maps
// it onto itself, so the files it makes are its own as before.
bool ownMountNamespace()
{
    if (geteuid() == 0)
        return unshare(CLONE_NEWNS) == 0;
    const uid_t uid = geteuid();
    const gid_t gid = getegid();
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
        return false;
    return writeWhole("/proc/self/setgroups", "deny")
           && writeWhole("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1")
           && writeWhole("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1");
}

// The child: a memory file system of its own mounted on the folder args[2],
// where nobody else sees it, and the one test args[1] of the test program
// args[0] again, its temporary folders there.
const bool kOnASmallDisk = registerChildJob(
    "on-a-small-disk",
    [](const ChildJobCall& c) {
        const TestRerun rerun{c.args.value(0).toStdString(), c.args.value(1).toStdString()};
        const std::string folder = QFile::encodeName(c.args.value(2)).toStdString();
        if (!ownMountNamespace())
            return int(kNoNamespace);
        // Nothing mounted here may reach the system's own mounts.
        if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return int(kNoNamespace);
        if (mount("qmv-small-disk", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, kDiskOptions) != 0)
            return int(kNoMount);
        const std::string temporary = folder + "/tmp";
        if (mkdir(temporary.c_str(), 0700) != 0)
            return int(kNoMount);
        setenv(kDiskMark, folder.c_str(), 1);
        setenv("TMPDIR", temporary.c_str(), 1);
        execTestRerun(rerun, kNoStart);
    },
    ChildJobStart::Bare);

} // namespace

SmallDiskRun runOnASmallDisk()
{
    SmallDiskRun run;
    if (std::getenv(kDiskMark))
        return run;
    const auto impossible = [&run](const QString& why) {
        run.where = SmallDiskRun::Where::Impossible;
        run.why = why;
        return run;
    };
    const TestRerun rerun = currentTestRerun();
    if (rerun.exe.empty())
        return impossible(QStringLiteral("the test program cannot find itself"));
    std::string folder = QFile::encodeName(QDir::tempPath() + QStringLiteral("/qmv-small-disk-XXXXXX")).toStdString();
    if (!mkdtemp(folder.data()))
        return impossible(QStringLiteral("no folder to mount it on: ") + QString::fromLocal8Bit(std::strerror(errno)));
    const pid_t pid =
        spawnChildJob("on-a-small-disk", {QString::fromStdString(rerun.exe), QString::fromStdString(rerun.filter),
                                          QFile::decodeName(folder.c_str())});
    if (pid < 0) {
        rmdir(folder.c_str());
        return impossible(QStringLiteral("the test program could not start itself"));
    }
    const ChildEnd end = waitForChild(pid, "the test on a disk of its own", kRerunLimit);
    const int status = end.status;
    rmdir(folder.c_str());
    if (WIFEXITED(status) && WEXITSTATUS(status) == kNoNamespace)
        return impossible(QStringLiteral("the system gives the test no mount namespace of its own"));
    if (WIFEXITED(status) && WEXITSTATUS(status) == kNoMount)
        return impossible(QStringLiteral("the system refuses the test a memory file system (tmpfs)"));
    if (WIFEXITED(status) && WEXITSTATUS(status) == kNoStart)
        return impossible(QStringLiteral("the test program could not start itself again"));
    run.where = SmallDiskRun::Where::Child;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

QString smallDiskFolder()
{
    const char* folder = std::getenv(kDiskMark);
    return folder ? QFile::decodeName(folder) : QString();
}

DiskFilled::DiskFilled()
{
    const QString folder = smallDiskFolder();
    if (folder.isEmpty()) {
        ADD_FAILURE() << "a disk is filled only on the small disk of the test's own";
        return;
    }
    static int count = 0;
    m_filler = folder + QStringLiteral("/filler-%1").arg(++count);
    const int fd = open(QFile::encodeName(m_filler).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) {
        ADD_FAILURE() << "cannot make " << m_filler.toStdString() << ": " << std::strerror(errno);
        return;
    }
    // Large pieces while they fit, then single bytes to the last one.
    const std::vector<char> block(1 << 20, 'f');
    for (size_t size = block.size(); size > 0; size = size > 1 ? size / 16 : 0)
        while (write(fd, block.data(), size) == static_cast<ssize_t>(size)) {
        }
    const int why = errno;
    close(fd);
    if (why != ENOSPC)
        ADD_FAILURE() << "the disk was not filled: " << std::strerror(why);
}

DiskFilled::~DiskFilled()
{
    if (!m_filler.isEmpty())
        QFile::remove(m_filler);
}

} // namespace qmv::test
