#pragma once
// A test that runs its body in a child process (as another user, on a disk
// of its own) starts the test program again there for that one test: the
// program's own path and the filter are found before the fork, the program
// is started again in the child.

#include <string>

namespace qmv::test {

struct TestRerun {
    std::string exe;     // empty when the program cannot find itself
    std::string filter;  // "--gtest_filter=Suite.Name"
};

// The rerun of the test running now; flushes what was printed so far, so
// the child does not print it again.
TestRerun currentTestRerun();

// In the child: the test program again for that test; when it cannot be
// started, the child ends with `failExit`.
[[noreturn]] void execTestRerun(const TestRerun& rerun, int failExit);

} // namespace qmv::test
