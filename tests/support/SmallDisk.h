#pragma once
// A disk filled to the brim. A test of a full disk runs its body on a small
// file system of its own: run from any user, the test starts itself again
// in a child process with a mount namespace of its own (and, for an
// ordinary user, a user namespace), where a small memory file system is
// mounted and made the temporary folder, so the fixture's data root lies on
// it; the test passes when that run passes. When the system refuses the
// mount the test is skipped, saying so.
//
//   TEST_F(Fixture, AFullDisk)
//   {
//       QMV_RUN_ON_A_SMALL_DISK();
//       ... set up ...
//       qmv::test::DiskFilled full;   // every byte the disk has left taken
//       ... the step that meets the full disk ...
//   }

#include <QString>
#include <gtest/gtest.h>

namespace qmv::test {

struct SmallDiskRun {
    enum class Where { Here, Child, Impossible } where = Where::Here;
    int exitCode = 0;
    QString why;  // why no small disk could be had
};

// Here: the caller runs the body (already the child, on the small disk).
// Child: the body ran in a child, its exit code given. Impossible: no small
// disk (why says so).
SmallDiskRun runOnASmallDisk();

// The small disk's folder in the child; empty elsewhere.
QString smallDiskFolder();

// Takes every byte the small disk has left, as a file of its own, for as
// long as it lives; files already there keep what is left of their last
// block, as on a real disk. Fails the test outside the child.
class DiskFilled {
public:
    DiskFilled();
    ~DiskFilled();
    DiskFilled(const DiskFilled&) = delete;
    DiskFilled& operator=(const DiskFilled&) = delete;

private:
    QString m_filler;
};

} // namespace qmv::test

#define QMV_RUN_ON_A_SMALL_DISK()                                                                 \
    do {                                                                                          \
        const ::qmv::test::SmallDiskRun qmvDisk_ = ::qmv::test::runOnASmallDisk();                \
        if (qmvDisk_.where == ::qmv::test::SmallDiskRun::Where::Impossible)                       \
            GTEST_SKIP() << "needs a small disk of its own: " << qmvDisk_.why.toStdString();      \
        if (qmvDisk_.where == ::qmv::test::SmallDiskRun::Where::Child) {                          \
            EXPECT_EQ(qmvDisk_.exitCode, 0) << "the run on the small disk failed (its output is above)"; \
            return;                                                                               \
        }                                                                                         \
    } while (false)
