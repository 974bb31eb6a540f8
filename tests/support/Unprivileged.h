#pragma once
// Faults that only an ordinary user meets: a file or folder without write
// permission means nothing to root, which writes it anyway. A test of such
// a fault runs its body as the unprivileged user "nobody": run as root, the
// test starts itself again in a child process that has dropped its rights
// and passes when that run passes; run as any other user it runs in place.
// The child makes its temporary folders (and so its data root) where that
// user can write; when there is no such place the test is skipped, saying so.
//
//   TEST_F(Fixture, AReadOnlyFile)
//   {
//       QMV_RUN_UNPRIVILEGED();
//       ... the body, which makes its own files read-only ...
//   }

#include <QString>
#include <gtest/gtest.h>

namespace qmv::test {

struct UnprivilegedRun {
    enum class Where { Here, Child, Impossible } where = Where::Here;
    int exitCode = 0;
    QString why;  // why the rights could not be dropped
};

// Here: the caller runs the body (not root, or already the child). Child:
// the body ran in a child as nobody, its exit code given. Impossible: the
// rights could not be dropped (why says so).
UnprivilegedRun runUnprivileged();

// Makes a file or folder read-only (permission bits) and back.
void setReadOnly(const QString& nativePath, bool readOnly);

// Puts a file of another user in the place of the file at the path: owned
// by root with mode 600, as a "cp -p" of someone's private copy leaves it,
// so the unprivileged run can neither read nor write it (what it holds does
// not matter then). Only the run as nobody started by root has one to put:
// false anywhere else, and the caller leaves the case out.
bool putAnotherOwnersFileAt(const QString& nativePath);

} // namespace qmv::test

#define QMV_RUN_UNPRIVILEGED()                                                                    \
    do {                                                                                          \
        const ::qmv::test::UnprivilegedRun qmvRun_ = ::qmv::test::runUnprivileged();              \
        if (qmvRun_.where == ::qmv::test::UnprivilegedRun::Where::Impossible)                     \
            GTEST_SKIP() << "needs an unprivileged user: " << qmvRun_.why.toStdString();          \
        if (qmvRun_.where == ::qmv::test::UnprivilegedRun::Where::Child) {                        \
            EXPECT_EQ(qmvRun_.exitCode, 0) << "the run as nobody failed (its output is above)";   \
            return;                                                                               \
        }                                                                                         \
    } while (false)
