#pragma once
// Lock files as killed programs leave them: one whose holder ended holding
// it, and one left empty by a program stopped between making it and
// writing its holder into it.

#include "platform/core/SystemInfo.h"
#include "support/Children.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QString>
#include <gtest/gtest.h>

#include <unistd.h>

namespace qmv::test {

// A lock file whose holder ended holding it, as a killed program leaves it.
inline void leaveLockOfAKilledProgram(const QString& nativeLockPath)
{
    const pid_t child = forkQuietly(ChildWork::FilesOnly);
    ASSERT_GE(child, 0);
    if (child == 0) {
        QLockFile lock(nativeLockPath);
        _exit(lock.tryLock(1000) ? 0 : 1);
    }
    ASSERT_TRUE(waitForChild(child, "the program that takes the lock").exited(0));
    ASSERT_TRUE(QFileInfo::exists(nativeLockPath));
}

// A lock file as a program leaves it that was stopped between making it and
// writing its holder into it: empty, made `ageSecs` ago by the suite's clock
// (a test that pins it keeps the lock that age however long it runs).
inline void leaveEmptyLock(const QString& nativeLockPath, int ageSecs)
{
    QFile f(nativeLockPath);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_TRUE(f.setFileTime(SystemInfo::now().addSecs(-ageSecs), QFileDevice::FileModificationTime));
}

} // namespace qmv::test
