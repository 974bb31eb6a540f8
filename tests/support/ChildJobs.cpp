#include "support/ChildJobs.h"

#include "platform/core/DataRoot.h"
#include "platform/core/SettingsStore.h"
#include "platform/core/SystemInfo.h"

#include <QCoreApplication>
#include <QDateTime>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace qmv::test {

namespace {

constexpr const char kJobArgument[] = "--qmv-child-job=";
// The suite's pinned clock, in milliseconds since the epoch.
constexpr const char kPinnedNow[] = "QMV_TEST_CHILD_NOW";

struct Registered {
    ChildJob job;
    ChildJobStart start = ChildJobStart::WithQt;
    int times = 0;
};

std::map<std::string, Registered>& jobs()
{
    static std::map<std::string, Registered> registered;
    return registered;
}

std::string ownProgram()
{
    char exe[4096];
    const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    return n > 0 ? std::string(exe, size_t(n)) : std::string();
}

// The test's environment for the child, with the data folder and the
// settings store the test set in this process, and its pinned clock.
std::vector<std::string> childEnvironment()
{
    std::vector<std::string> env;
    for (char** e = environ; e && *e; ++e) {
        const std::string entry(*e);
        const std::string name = entry.substr(0, entry.find('='));
        if (name != "QMV_ROOT" && name != "QMV_SETTINGS" && name != kPinnedNow)
            env.push_back(entry);
    }
    env.push_back("QMV_ROOT=" + DataRoot::root().toStdString());
    env.push_back("QMV_SETTINGS=" + Settings::storeFile().toStdString());
    // Under a pinned clock the clock for intervals is the pinned time's too;
    // a running clock for intervals never reads as the time of day.
    const qint64 now = SystemInfo::now().toMSecsSinceEpoch();
    if (SystemInfo::elapsedMs() == now)
        env.push_back(std::string(kPinnedNow) + '=' + std::to_string(now));
    return env;
}

std::vector<char*> pointers(std::vector<std::string>& strings)
{
    std::vector<char*> out;
    for (std::string& s : strings)
        out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

} // namespace

bool registerChildJob(const char* name, ChildJob job, ChildJobStart start)
{
    Registered& r = jobs()[name];
    r.job = std::move(job);
    r.start = start;
    ++r.times;
    return true;
}

pid_t spawnChildJob(const char* name, const QStringList& args, std::initializer_list<int> fds)
{
    const auto found = jobs().find(name);
    if (found == jobs().end() || found->second.times != 1) {
        ADD_FAILURE() << "no child started: the job \"" << name << "\" is "
                      << (found == jobs().end() ? "not registered" : "registered twice");
        return -1;
    }
    std::string exe = ownProgram();
    if (exe.empty()) {
        ADD_FAILURE() << "no child started: the test program cannot find itself";
        return -1;
    }
    std::vector<std::string> arguments{exe, kJobArgument + std::string(name)};
    for (const QString& a : args)
        arguments.push_back(a.toStdString());
    std::vector<std::string> env = childEnvironment();
    std::vector<char*> argv = pointers(arguments);
    std::vector<char*> envp = pointers(env);

    // The pipe ends go to 3, 4, ... by way of numbers above every one of
    // them, so that no end is written over before it is moved; every other
    // descriptor is closed.
    const int count = int(fds.size());
    int above = 2 + count;
    for (int fd : fds)
        above = std::max(above, fd);
    ++above;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    int i = 0;
    for (int fd : fds)
        posix_spawn_file_actions_adddup2(&actions, fd, above + i++);
    for (i = 0; i < count; ++i)
        posix_spawn_file_actions_adddup2(&actions, above + i, ChildJobCall::fd(i));
    posix_spawn_file_actions_addclosefrom_np(&actions, ChildJobCall::fd(count));
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);

    std::fflush(stdout);
    std::fflush(stderr);
    pid_t child = -1;
    const int error = ::posix_spawn(&child, exe.c_str(), &actions, &attributes, argv.data(), envp.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        ADD_FAILURE() << "no child started for the job \"" << name << "\": " << std::strerror(error);
        return -1;
    }
    return child;
}

void runChildJobIfAsked(int& argc, char** argv)
{
    if (argc < 2 || std::strncmp(argv[1], kJobArgument, sizeof kJobArgument - 1) != 0)
        return;
    const std::string name = argv[1] + sizeof kJobArgument - 1;
    const auto found = jobs().find(name);
    if (found == jobs().end()) {
        std::fprintf(stderr, "child job \"%s\": not registered in this program\n", name.c_str());
        std::fflush(stderr);
        ::_exit(127);
    }
    ChildJobCall call;
    for (int a = 2; a < argc; ++a)
        call.args << QString::fromUtf8(argv[a]);
    std::optional<QCoreApplication> app;
    if (found->second.start == ChildJobStart::WithQt) {
        argc = 1;
        app.emplace(argc, argv);
        if (const QByteArray pinned = qgetenv(kPinnedNow); !pinned.isEmpty())
            SystemInfo::setFixedNow(QDateTime::fromMSecsSinceEpoch(pinned.toLongLong()));
    }
    int code = 125;
    try {
        code = found->second.job(call);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "child job \"%s\": %s\n", name.c_str(), e.what());
    }
    std::fflush(stdout);
    std::fflush(stderr);
    // The job's end is the process's: nothing it left is destroyed on the way
    // out (a lock it left taken stays as a killed program leaves it).
    ::_exit(code);
}

} // namespace qmv::test
