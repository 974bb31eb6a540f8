/*
 * Builds the command line that repeats the running test, and replaces the calling process with it.
 */
#include "support/TestRerun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>
#include <vector>

namespace qmv::test {

TestRerun currentTestRerun()
{
    TestRerun rerun;
    char exe[4096];
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n > 0)
        rerun.exe.assign(exe, static_cast<size_t>(n));
    // Null outside a running test, so the caller must be inside one.
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    rerun.filter = std::string("--gtest_filter=") + info->test_suite_name() + "." + info->name();
    std::fflush(stdout);
    std::fflush(stderr);
    return rerun;
}

void execTestRerun(const TestRerun& rerun, int failExit)
{
    std::vector<char*> argv = {const_cast<char*>(rerun.exe.c_str()), const_cast<char*>(rerun.filter.c_str()),
                               const_cast<char*>("--gtest_color=no"), nullptr};
    execv(rerun.exe.c_str(), argv.data());
    // Reached only when execv fails; _exit skips the exit handlers and stdio buffers inherited
    // from the parent.
    _exit(failExit);
}

} // namespace qmv::test
