#pragma once
// A program in another pid namespace on this machine, as a container that
// shares the data folder runs one: its /proc shows its own processes only
// (and /proc/locks their locks only), while the kernel, and its start
// (/proc/sys/kernel/random/boot_id), are this machine's. Run as root, a
// child makes the namespace with a mount namespace of its own, mounts its
// own /proc there and runs the body in it; as a container may, it takes a
// host name of its own and a machine id of its own or none (a file laid over
// the machine id's files in its own mount namespace only: nothing of this
// machine's changes), and may run as the user "nobody". A machine that does
// not let root make one says why, and the test is skipped saying so.

#include "support/Children.h"

#include <QByteArray>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <optional>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qmv::test {

class ProgramInAContainer {
public:
    // What the container has of its own; what is not given is this
    // machine's.
    struct Looks {
        std::optional<std::string> hostName;
        std::optional<QByteArray> machineId; // empty: none
        bool asNobody = false;
    };
    // A container's as the shops run them: a host name and a machine id of
    // its own.
    static Looks ownHostAndMachineId()
    {
        return {std::string("qmv-container"), QByteArray("c0ffee00c0ffee00c0ffee00c0ffee00"), false};
    }

    // Starts the program, which runs `body` in the container and ends with
    // what it returns.
    ProgramInAContainer(const Looks& looks, const std::function<int()>& body)
    {
        if (::geteuid() != 0) {
            m_why = "only root makes a pid namespace here";
            return;
        }
        Pipe said;
        const pid_t child = forkQuietly(ChildWork::FilesOnly);
        if (child == 0) {
            said.closeRead();
            const auto cannot = [&](const char* step) {
                const std::string why = std::string(1, kCannot) + step + ": " + std::strerror(errno);
                if (::write(said.write, why.data(), why.size()) < 0)
                    _exit(1);
                _exit(kCannotExit);
            };
            if (::unshare(CLONE_NEWPID | CLONE_NEWNS | (looks.hostName ? CLONE_NEWUTS : 0)) != 0)
                cannot("unshare(CLONE_NEWPID | CLONE_NEWNS)");
            const pid_t inside = ::fork();
            if (inside == 0) {
                // Nothing mounted here may reach this machine's own mounts.
                if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
                    cannot("mount --make-rprivate /");
                if (::mount("proc", "/proc", "proc", MS_NOSUID | MS_NODEV | MS_NOEXEC, nullptr) != 0)
                    cannot("mount -t proc proc /proc");
                if (looks.hostName && ::sethostname(looks.hostName->data(), looks.hostName->size()) != 0)
                    cannot("sethostname");
                if (looks.machineId)
                    layMachineId(*looks.machineId, cannot);
                if (looks.asNobody && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
                    cannot("dropping to the user nobody");
                const char made = kMade;
                if (::write(said.write, &made, 1) != 1)
                    _exit(1);
                said.closeWrite();
                _exit(body());
            }
            if (inside < 0)
                cannot("fork");
            // It only waits: none of the test's pipes stays open here, or the
            // program's other end would never see one closed.
            ::syscall(SYS_close_range, 3U, ~0U, 0U);
            int status = 0;
            ::waitpid(inside, &status, 0);
            _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
        }
        said.closeWrite();
        m_child = child;
        if (child < 0)
            return;
        char c = 0;
        if (!readFromChild(said.read, c, "the program in another pid namespace"))
            return;
        if (c == kMade) {
            m_made = true;
            return;
        }
        char buf[256] = {};
        const ssize_t n = ::read(said.read, buf, sizeof buf - 1);
        m_why = "this machine makes no pid namespace with its own /proc: " + std::string(buf, n > 0 ? size_t(n) : 0);
        end();
    }
    ~ProgramInAContainer() { end(); }
    ProgramInAContainer(const ProgramInAContainer&) = delete;
    ProgramInAContainer& operator=(const ProgramInAContainer&) = delete;

    // Whether the container was made; else why not.
    bool made() const { return m_made; }
    const std::string& why() const { return m_why; }

    // Waits for the program to end.
    ChildEnd end()
    {
        if (m_child > 0) {
            m_end = waitForChild(m_child, "the program in another pid namespace");
            m_child = 0;
        }
        return m_end;
    }

private:
    static constexpr char kMade = 'm';
    static constexpr char kCannot = 'c';
    static constexpr int kCannotExit = 77;

    // The container's machine id laid over the files the machine's is read
    // from, those that are there.
    template <typename Cannot>
    static void layMachineId(const QByteArray& id, const Cannot& cannot)
    {
        char own[] = "/tmp/qmv-container-machine-id-XXXXXX";
        const int fd = ::mkstemp(own);
        const QByteArray line = id.isEmpty() ? QByteArray() : id + '\n';
        if (fd < 0 || ::write(fd, line.constData(), size_t(line.size())) != line.size())
            cannot("the container's machine id");
        ::close(fd);
        for (const char* file : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
            struct stat st {};
            if (::lstat(file, &st) == 0 && ::mount(own, file, nullptr, MS_BIND, nullptr) != 0)
                cannot("mount --bind over the machine id");
        }
        ::unlink(own);
    }

    pid_t m_child = 0;
    bool m_made = false;
    std::string m_why;
    ChildEnd m_end;
};

struct OtherPidNamespaceRun {
    bool made = false;  // false: why says why not
    std::string why;
    ChildEnd end;       // the body's exit code, when made
};

// The body run to its end in another pid namespace, as the user "nobody".
inline OtherPidNamespaceRun runInAnotherPidNamespace(const std::function<int()>& body)
{
    ProgramInAContainer::Looks looks;
    looks.asNobody = true;
    ProgramInAContainer program(looks, body);
    return {program.made(), program.why(), program.end()};
}

} // namespace qmv::test
