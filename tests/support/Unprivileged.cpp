#include "support/Unprivileged.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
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
constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;

// A temporary folder the unprivileged user can write, for the run's data
// root: the caller's own (TMPDIR) may be one only root can enter, and a
// data root that cannot be made would leave the test on the default data
// folder below the caller's home. Empty when there is none.
std::string writableTemporaryFolder()
{
    std::vector<std::string> candidates;
    if (const char* own = std::getenv("TMPDIR"); own && *own)
        candidates.emplace_back(own);
    for (const char* common : {"/tmp", "/var/tmp", "/dev/shm"})
        candidates.emplace_back(common);
    for (const std::string& folder : candidates)
        if (access(folder.c_str(), W_OK | X_OK) == 0)
            return folder;
    return {};
}

std::string currentTestFilter()
{
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::string("--gtest_filter=") + info->test_suite_name() + "." + info->name();
}

} // namespace

UnprivilegedRun runUnprivileged()
{
    UnprivilegedRun run;
    if (geteuid() != 0 || std::getenv(kChildMark))
        return run;
    char exe[4096];
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) {
        run.where = UnprivilegedRun::Where::Impossible;
        run.why = QStringLiteral("the test program cannot find itself");
        return run;
    }
    exe[n] = '\0';
    const std::string filter = currentTestFilter();
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t pid = fork();
    if (pid < 0) {
        run.where = UnprivilegedRun::Where::Impossible;
        run.why = QString::fromLocal8Bit(std::strerror(errno));
        return run;
    }
    if (pid == 0) {
        // The child: rights dropped for good, then this one test again.
        setenv(kChildMark, "1", 1);
        if (setgroups(0, nullptr) != 0 || setgid(kNogroup) != 0 || setuid(kNobody) != 0)
            _exit(125);
        if (setuid(0) == 0)
            _exit(125);  // the rights came back: nothing would be tested
        const std::string temporary = writableTemporaryFolder();
        if (temporary.empty())
            _exit(124);
        setenv("TMPDIR", temporary.c_str(), 1);
        std::vector<char*> argv = {exe, const_cast<char*>(filter.c_str()), const_cast<char*>("--gtest_color=no"),
                                   nullptr};
        execv(exe, argv.data());
        _exit(126);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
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
