#pragma once
// A program in another pid namespace on this machine, as a container that
// shares the data folder runs one: its /proc shows its own processes only
// (and /proc/locks their locks only). Run as root, a child makes the
// namespace with a mount namespace of its own, mounts its own /proc there
// and runs the body in it as the user "nobody"; a machine that does not let
// root make one says why, and the test is skipped saying so.

#include "support/Children.h"

#include <functional>
#include <grp.h>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qmv::test {

struct OtherPidNamespaceRun {
    bool made = false;  // false: why says why not
    std::string why;
    ChildEnd end;       // the body's exit code, when made
};

inline OtherPidNamespaceRun runInAnotherPidNamespace(const std::function<int()>& body)
{
    OtherPidNamespaceRun run;
    if (::geteuid() != 0) {
        run.why = "only root makes a pid namespace here";
        return run;
    }
    constexpr int kCannot = 77;
    Pipe why;
    const pid_t child = forkQuietly(ChildWork::FilesOnly);
    if (child == 0) {
        why.closeRead();
        const auto cannot = [&](const char* step) {
            const std::string said = std::string(step) + ": " + std::strerror(errno);
            if (::write(why.write, said.data(), said.size()) < 0)
                _exit(1);
            _exit(kCannot);
        };
        if (::unshare(CLONE_NEWPID | CLONE_NEWNS) != 0)
            cannot("unshare(CLONE_NEWPID | CLONE_NEWNS)");
        const pid_t inside = ::fork();
        if (inside == 0) {
            if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
                cannot("mount --make-rprivate /");
            if (::mount("proc", "/proc", "proc", MS_NOSUID | MS_NODEV | MS_NOEXEC, nullptr) != 0)
                cannot("mount -t proc proc /proc");
            if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
                cannot("dropping to the user nobody");
            _exit(body());
        }
        if (inside < 0)
            cannot("fork");
        int status = 0;
        ::waitpid(inside, &status, 0);
        _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
    }
    why.closeWrite();
    run.end = waitForChild(child, "the program in another pid namespace");
    if (run.end.exited(kCannot)) {
        char buf[256] = {};
        const ssize_t n = ::read(why.read, buf, sizeof buf - 1);
        run.why = "this machine makes no pid namespace with its own /proc: " + std::string(buf, n > 0 ? size_t(n) : 0);
        return run;
    }
    run.made = true;
    return run;
}

} // namespace qmv::test
