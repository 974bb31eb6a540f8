#pragma once
// Children of a test that start as a fresh process image: the test program
// itself started again (posix_spawn of /proc/self/exe), its arguments naming
// the job it is to do, one of those registered below. Nothing of the test's
// runs in the child between its start and the program's own start, so the
// child inherits no lock another thread of the test held at that moment (the
// window system's reader, a pool thread on its way out, the allocator's), as
// a forked child does; it takes no care of what the test's threads are doing.
//
// The child begins where the test stands: it has the test's data folder, its
// settings store and the suite's clock when the test pinned it, and the ends
// of the test's pipes it is handed, as its file descriptors 3, 4, ... in the
// order given (no other descriptor of the test stays open there). A job that
// says so runs under an application object of its own (Qt's SQL driver needs
// one); its return is the child's exit code.
//
// A header that gives a test another program's step registers its job at
// the program's start:
//
//   inline const bool kMyJob = registerChildJob("my-job", [](const ChildJobCall& c) { ... return 0; });

#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <sys/types.h>

namespace qmv::test {

// What a job is given.
struct ChildJobCall {
    QStringList args;
    // The `i`th pipe end the test handed it.
    static int fd(int i) { return 3 + i; }
};

// Whether the job runs under an application object (Qt's SQL and files), or
// bare, as the process starts (a job that changes its namespaces or rights
// before it starts a program again).
enum class ChildJobStart { WithQt, Bare };

using ChildJob = std::function<int(const ChildJobCall&)>;

// Registers `job` under `name` (a name registered twice fails every start of
// either); returns true, for the registering variable.
bool registerChildJob(const char* name, ChildJob job, ChildJobStart start = ChildJobStart::WithQt);

// Starts a child doing the job `name` with `args`, handed the pipe ends
// `fds`: its process number, or -1 when it could not be started (the test
// failed, saying why). Wait for it with waitForChild (support/Children.h).
pid_t spawnChildJob(const char* name, const QStringList& args = {}, std::initializer_list<int> fds = {});

// In a test program's main, before anything else: when the program was
// started as a child, does its job and ends the process with the job's exit
// code; else returns at once.
void runChildJobIfAsked(int& argc, char** argv);

} // namespace qmv::test
