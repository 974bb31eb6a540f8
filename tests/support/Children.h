#pragma once
// The child processes of a test. Another program beside the test (an entry
// or a step holding the list, a lock's holder, a restore) is a child started
// as a fresh process image, the test program itself doing a job registered
// for it (support/ChildJobs.h; HeldElsewhere's jobs below): it inherits
// nothing of what the test's threads are doing. A child that is to go on
// with the test's own state (a closure of the test's, the program and its
// forms) is forked, from a quiet process only: the threads of Qt's pool are
// let go first (the picture work hands parts of an image to them; a child
// would wait for the ones it does not have), and no other thread may be
// running (a child forked beside one may inherit a lock that thread holds,
// and hang on it). A child is waited for, and read from, with a limit: one
// that outlives it has hung, is killed and the test fails saying so,
// instead of hanging the whole run. The limit is no measure of how long a
// step takes: a child that works is done long before it on any machine.

#include "support/ChildJobs.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QString>
#include <QStringList>
#include <QThreadPool>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <memory>
#include <poll.h>
#include <string>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace qmv::test {

// How long a child may take before it is taken for hung.
inline constexpr std::chrono::seconds kChildLimit{120};
// The same for a child that runs a whole test program again.
inline constexpr std::chrono::seconds kRerunLimit{240};

// The first line of a file of /proc (`file`, "comm", "stat") of each thread
// of this process beside the one running the test, after its thread id.
inline std::vector<std::pair<QString, std::string>> otherThreadsLines(const char* file)
{
    std::vector<std::pair<QString, std::string>> out;
    const QString self = QString::number(::gettid());
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& id : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (id == self)
            continue;
        std::ifstream in(QFile::encodeName(tasks.filePath(id) + u'/' + QLatin1String(file)).toStdString());
        std::string line;
        std::getline(in, line);
        out.emplace_back(id, std::move(line));
    }
    return out;
}

// The threads of this process beside the one running the test, by name.
inline QStringList otherThreads()
{
    QStringList names;
    for (const auto& [id, name] : otherThreadsLines("comm"))
        names << (name.empty() ? id : QString::fromStdString(name) + u' ' + id);
    return names;
}

// Whether a thread of Qt's pool runs beside the test (one let go of runs
// until it has handed its memory back on its way out).
inline bool poolThreadsLeft()
{
    return !otherThreads().filter(QStringLiteral("Thread (pooled)")).isEmpty();
}

// Whether every thread of this process beside the one running the test
// sleeps now (waits in the kernel for an event, a lock or a time), so none
// of them is in the middle of an allocation.
inline bool otherThreadsAsleep()
{
    for (const auto& [id, line] : otherThreadsLines("stat")) {
        // "tid (name) S ...": the state follows the name's last parenthesis.
        const auto close = line.rfind(')');
        if (close != std::string::npos && close + 2 < line.size() && line[close + 2] != 'S')
            return false;
    }
    return true;
}

// Waits until the threads beside the test have slept on end for a while
// (kQuietFor, every look seeing each of them asleep): false when a pool
// thread came back meanwhile, or at the deadline.
inline constexpr std::chrono::milliseconds kQuietFor{50};
inline bool windowSystemQuiet(std::chrono::steady_clock::time_point deadline)
{
    auto since = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() < deadline) {
        if (poolThreadsLeft())
            return false;
        const auto now = std::chrono::steady_clock::now();
        if (!otherThreadsAsleep())
            since = now;
        else if (now - since >= kQuietFor)
            return true;
        ::usleep(500);
    }
    return false;
}

// What a child does, which decides how quiet its parent must be.
enum class ChildWork {
    // It goes on as the program (opens forms, paints, writes lists): no
    // thread may run beside the test.
    Program,
    // It only takes, writes or leaves files and ends (or starts a program
    // anew): on the desktop the window system's own threads may run, as
    // they always do there; offscreen there are none.
    FilesOnly,
};

// fork() from a quiet process; -1 (the test failed, saying which threads
// ran) when the process is not quiet or cannot fork. Offscreen no other
// thread runs then, and the child inherits nothing held. On the desktop the
// window system's threads run on (a FilesOnly child is forked once they have
// slept a while, which makes a lock of theirs in the child unlikely, never
// impossible): a child a desktop test starts for another program is a job
// (support/ChildJobs.h), started afresh.
inline pid_t forkQuietly(ChildWork work = ChildWork::Program)
{
    // Let go of, the pool's threads are told to end and waited for; their
    // last steps out (Qt's threads are detached) may take a moment longer.
    // A pool thread still starting when it is let go of carries the
    // program's name until it names itself "Thread (pooled)": offscreen,
    // where no other thread stays, the wait is for no other thread at all,
    // the pool let go of again on every look.
    const bool windowSystem = QGuiApplication::platformName() != QLatin1String("offscreen");
    const bool othersAllowed = work == ChildWork::FilesOnly && windowSystem;
    const auto threadsLeft = [windowSystem] { return windowSystem ? poolThreadsLeft() : !otherThreads().isEmpty(); };
    // A look at the process's threads can miss one while another ends (the
    // kernel lists them by their place in the group), so the process is
    // quiet only when a look after the wait sees no thread either; until the
    // deadline a thread seen then is waited for as any other. A pool thread
    // let go of is waited for until it has gone from the process on the
    // desktop too, where the window system's own threads stay: on its way
    // out it hands its memory back to the allocator under the allocator's
    // locks, and a child forked then would inherit them held and hang at
    // its first allocation.
    const auto deadline = std::chrono::steady_clock::now() + kChildLimit;
    QThreadPool::globalInstance()->waitForDone();
    for (;;) {
        while (threadsLeft() && std::chrono::steady_clock::now() < deadline) {
            QThreadPool::globalInstance()->waitForDone();
            ::usleep(1000);
        }
        const QStringList others = otherThreads();
        if (others.isEmpty())
            break;
        // On the desktop the window system's own threads stay: no wait ends
        // them, and only a child that handles files may run beside them.
        // Those are let run, but the child is forked once they have slept
        // a while on end: one that allocates as the process forks leaves
        // the child the allocator's lock it holds (the sanitizer's
        // allocator takes no care of a fork), and the window system's
        // threads allocate as the server's and the window manager's answers
        // to the test's last step come in, a burst that ends by itself.
        const bool onlyTheWindowSystems = windowSystem && !threadsLeft();
        if (onlyTheWindowSystems && othersAllowed) {
            if (windowSystemQuiet(deadline))
                break;
            if (std::chrono::steady_clock::now() < deadline)
                continue;
        }
        if (onlyTheWindowSystems || std::chrono::steady_clock::now() >= deadline) {
            ADD_FAILURE() << "not forked: other threads run beside the test ("
                          << others.join(QStringLiteral(", ")).toStdString() << ")";
            return -1;
        }
    }
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = ::fork();
    if (child < 0)
        ADD_FAILURE() << "fork: " << std::strerror(errno);
    return child;
}

namespace children {

// Waits until `fd` can be read or the deadline passes; false at the deadline.
inline bool readable(int fd, std::chrono::steady_clock::time_point deadline)
{
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd p{fd, POLLIN, 0};
        const int n = ::poll(&p, 1, int(std::min<long long>(left.count(), 60'000)));
        if (n > 0)
            return true;
        if (n < 0 && errno != EINTR)
            return true;  // the caller's read says what is wrong
    }
}

} // namespace children

struct ChildEnd {
    bool ended = false;  // false: it outlived the limit and was killed
    int status = 0;      // as waitpid gives it, once ended
    bool exited(int code) const { return ended && WIFEXITED(status) && WEXITSTATUS(status) == code; }
    bool killedBy(int signal) const { return ended && WIFSIGNALED(status) && WTERMSIG(status) == signal; }
    // The exit code, or 128 + the signal that ended it.
    int code() const { return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status); }
};

// Waits for the child to end, at most `limit`; a child still there then is
// killed, reaped, and the test fails naming `what`.
inline ChildEnd waitForChild(pid_t child, const char* what = "the child", std::chrono::seconds limit = kChildLimit)
{
    ChildEnd end;
    if (child <= 0)
        return end;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    const int pidfd = int(::syscall(SYS_pidfd_open, child, 0));
    for (;;) {
        const pid_t got = ::waitpid(child, &end.status, WNOHANG);
        if (got == child) {
            end.ended = true;
            break;
        }
        if (got < 0 && errno != EINTR) {
            ADD_FAILURE() << what << ": waitpid: " << std::strerror(errno);
            break;
        }
        if (got < 0)
            continue;
        if (pidfd < 0) {
            // Without a handle on the process, a short nap between looks.
            if (std::chrono::steady_clock::now() >= deadline)
                break;
            ::usleep(10'000);
            continue;
        }
        if (!children::readable(pidfd, deadline))
            break;
    }
    if (pidfd >= 0)
        ::close(pidfd);
    if (!end.ended) {
        ::kill(child, SIGKILL);
        while (::waitpid(child, &end.status, 0) < 0 && errno == EINTR) {
        }
        end.ended = false;
        ADD_FAILURE() << what << " (process " << child << ") did not end within " << limit.count()
                      << " s: it hung, and was killed";
    }
    return end;
}

// Reads one byte from `fd` (a pipe from a child), waiting at most `limit`;
// false, the test failed naming `what`, when nothing came: the time was up
// or the child closed its end (ended) first.
inline bool readFromChild(int fd, char& c, const char* what, std::chrono::seconds limit = kChildLimit)
{
    if (!children::readable(fd, std::chrono::steady_clock::now() + limit)) {
        ADD_FAILURE() << what << ": nothing came within " << limit.count() << " s";
        return false;
    }
    ssize_t n;
    while ((n = ::read(fd, &c, 1)) < 0 && errno == EINTR) {
    }
    if (n != 1) {
        ADD_FAILURE() << what << ": the child ended without a word";
        return false;
    }
    return true;
}

// A pipe whose two ends are closed when it goes. Neither end stays open in
// a program a child starts (a job's child is handed the ends it is given).
struct Pipe {
    int read = -1;
    int write = -1;
    Pipe()
    {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) == 0) {
            read = fds[0];
            write = fds[1];
        } else {
            ADD_FAILURE() << "pipe: " << std::strerror(errno);
        }
    }
    ~Pipe()
    {
        closeRead();
        closeWrite();
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    void closeRead()
    {
        if (read >= 0)
            ::close(read);
        read = -1;
    }
    void closeWrite()
    {
        if (write >= 0)
            ::close(write);
        write = -1;
    }
};

// A child that goes on until the test lets go of it: when this goes,
// however the test leaves, the write end of `release` (whose read end the
// child reads until it closes) is closed and the child waited for.
class HeldChild {
public:
    HeldChild(pid_t child, Pipe& release, const char* what) : m_child(child), m_release(release), m_what(what) {}
    ~HeldChild()
    {
        m_release.closeWrite();
        if (m_child > 0)
            waitForChild(m_child, m_what);
    }
    HeldChild(const HeldChild&) = delete;
    HeldChild& operator=(const HeldChild&) = delete;

private:
    pid_t m_child;
    Pipe& m_release;
    const char* m_what;
};

// What a child of a hold job takes, from the job's arguments: what it
// returns is held (null: nothing could be taken).
using HoldJob = std::shared_ptr<void> (*)(const QStringList& args);

// Registers a hold job under `name`, for HeldElsewhere: the child takes
// what `take` returns, says whether it has it on its first pipe end, and
// holds it until its second end closes.
inline bool registerHoldJob(const char* name, HoldJob take)
{
    return registerChildJob(name, [take](const ChildJobCall& c) {
        std::shared_ptr<void> held = take(c.args);
        const char said = held ? 'y' : 'n';
        if (::write(ChildJobCall::fd(0), &said, 1) != 1)
            return 1;
        char r;
        ssize_t n;
        while ((n = ::read(ChildJobCall::fd(1), &r, 1)) > 0 || (n < 0 && errno == EINTR)) {
        }
        held.reset();
        return 0;
    });
}

// Another program holding something until this goes, let go of as the
// program's end lets go of it once this goes: the child of the hold job
// `job` (registerHoldJob) with `args`, or, for a test of the platform's own
// that has no job for it, a forked child running `take` (see forkQuietly).
// Nothing taken fails the test, naming `what`.
class HeldElsewhere {
public:
    HeldElsewhere(const char* job, const QStringList& args, const char* what)
    {
        Pipe ready;
        const pid_t child = spawnChildJob(job, args, {ready.write, m_release.read});
        ready.closeWrite();
        m_release.closeRead();
        waitForTheTake(child, ready, what);
    }
    HeldElsewhere(const std::function<std::shared_ptr<void>()>& take, const char* what)
    {
        Pipe ready;
        const pid_t child = forkQuietly(ChildWork::FilesOnly);
        if (child == 0) {
            ready.closeRead();
            m_release.closeWrite();
            std::shared_ptr<void> held = take();
            const char c = held ? 'y' : 'n';
            if (::write(ready.write, &c, 1) != 1)
                _exit(1);
            char r;
            while (::read(m_release.read, &r, 1) > 0) {
            }
            held.reset();
            _exit(0);
        }
        ready.closeWrite();
        m_release.closeRead();
        waitForTheTake(child, ready, what);
    }
    HeldElsewhere(const HeldElsewhere&) = delete;
    HeldElsewhere& operator=(const HeldElsewhere&) = delete;

private:
    void waitForTheTake(pid_t child, Pipe& ready, const char* what)
    {
        m_child = std::make_unique<HeldChild>(child, m_release, what);
        char held = 'n';
        if (child < 0 || !readFromChild(ready.read, held, what) || held != 'y')
            ADD_FAILURE() << what << ": nothing was taken";
    }

    Pipe m_release;
    std::unique_ptr<HeldChild> m_child;  // goes first: lets the child end
};

} // namespace qmv::test
