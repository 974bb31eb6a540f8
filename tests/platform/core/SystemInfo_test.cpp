/*
 * Checks the host and user names, the clock that can be pinned, the lines added to a day log and
 * the reason given for a failed write. Refusals come from real conditions: a filled disk, a folder
 * without write permission, a folder of the system. The macros that set up a small disk or an
 * ordinary user stand first in their tests, before any path is taken from env.
 */
#include "platform/core/DataRoot.h"
#include "platform/core/DayLog.h"
#include "platform/core/DiskSpace.h"
#include "platform/core/SystemInfo.h"
#include "platform/core/Vb.h"
#include "support/SmallDisk.h"
#include "support/TestEnv.h"
#include "support/Unprivileged.h"

#include <QDir>

#include <cerrno>

using namespace qmv;
using qmv::test::RootTest;

TEST(SystemInfoNames, AreTrimmedAndPresent)
{
    const QString host = SystemInfo::computerName();
    const QString user = SystemInfo::userName();
    EXPECT_FALSE(host.isEmpty());
    EXPECT_FALSE(user.isEmpty());
    EXPECT_EQ(host, host.trimmed());
    EXPECT_EQ(user, user.trimmed());
}

TEST(SystemInfoClock, CanBePinned)
{
    const QDateTime pinned(QDate(2024, 3, 5), QTime(7, 8, 9, 123));
    SystemInfo::setFixedNow(pinned);
    EXPECT_EQ(SystemInfo::now(), pinned);
    // A null time lifts the pin. The minute of leeway absorbs a slow run between the two clock
    // readings.
    SystemInfo::setFixedNow(QDateTime());
    EXPECT_LE(qAbs(SystemInfo::now().msecsTo(QDateTime::currentDateTime())), 60000);
}

TEST_F(RootTest, DayLogAppendsQuotedCp932Lines)
{
    const QString log = "\\QMV\\DATA\\001\\NIPPO.LOG";
    ASSERT_TRUE(DayLog::appendQuoted(log, QString::fromUtf8("2024/03/05 削除 頁1")));
    // The same path in lower case must reach the same file, so both lines are found in one log.
    ASSERT_TRUE(DayLog::appendQuoted("\\qmv\\data\\001\\nippo.log", "x"));
    EXPECT_EQ(env.readFile(log), vb::ToCp932(QString::fromUtf8("\"2024/03/05 削除 頁1\"\r\n\"x\"\r\n")));
    // A path that climbs above the data root throws; it is not reported as a failed write by a
    // false result.
    EXPECT_THROW(DayLog::appendQuoted("\\..\\x.log", "x"), PathError);
}

TEST_F(RootTest, ADayLogLineOnAFullDiskIsWrittenWholeOrNotAtAll)
{
    QMV_RUN_ON_A_SMALL_DISK();
    const QString log = "\\QMV\\DATA\\GENBA001\\DadorLog20240305.txt";
    ASSERT_TRUE(DayLog::appendQuoted(log, QString::fromUtf8("行No 1 削除 10:00:00")));
    // Kept to show that the refused line leaves no part of itself behind.
    const QByteArray before = env.readFile(log);
    // The disk full but for what is left of the log's last block: the next
    // line is longer than that.
    const QString longLine = QString::fromUtf8("行No 2 ") + QString(6000, QLatin1Char('x'));
    {
        qmv::test::DiskFilled full;
        EXPECT_FALSE(DayLog::appendQuoted(log, longLine));
        EXPECT_EQ(env.readFile(log), before);
        // A line that fits goes in whole.
        EXPECT_TRUE(DayLog::appendQuoted(log, QString::fromUtf8("行No 3 削除 10:00:02")));
    }
    // The end of the block released the space, so the line refused before now goes in, after the
    // short one written meanwhile.
    EXPECT_TRUE(DayLog::appendQuoted(log, longLine));
    EXPECT_EQ(env.readFile(log), before + vb::ToCp932(QString::fromUtf8("\"行No 3 削除 10:00:02\"\r\n\"") + longLine
                                                      + QStringLiteral("\"\r\n")));
}

// Why a file could not be made in a folder, as a box says it: by the
// system's error where the failed call gave one, else by the folder.
TEST_F(RootTest, AWriteThatFailedIsToldFullReadOnlyOrNotPermitted)
{
    // Root may write whatever the permission bits say, so the read-only and denied cases need an
    // ordinary user.
    QMV_RUN_UNPRIVILEGED();
    using SystemInfo::WriteRefusal;
    const QString own = env.native(QStringLiteral("\\QMV\\DATA"));
    // SUB is never made, so the answer has to follow from DATA above it, whose write permission
    // the case takes away.
    const QString notYetMade = own + QStringLiteral("/SUB/NEW");
    // A folder of the system's, which an ordinary user may not write in.
    const QString others = QStringLiteral("/usr");
    ASSERT_TRUE(QDir().mkpath(own));
    // ENOSPC, EDQUOT and EROFS settle the answer by themselves. EACCES does not: the user's own
    // folder gives ReadOnly, another's gives Denied. With error 0 the folder alone decides.
    const struct {
        const char* what;
        int error;
        QString folder;
        bool readOnly;
        WriteRefusal refusal;
    } cases[] = {
        {"no room left", ENOSPC, own, false, WriteRefusal::Full},
        {"over the user's share", EDQUOT, own, false, WriteRefusal::Full},
        {"a disk mounted read-only", EROFS, own, false, WriteRefusal::ReadOnly},
        {"the user's own folder made read-only", EACCES, own, true, WriteRefusal::ReadOnly},
        {"the same, no error given", 0, own, true, WriteRefusal::ReadOnly},
        {"a folder still to be made in it", 0, notYetMade, true, WriteRefusal::ReadOnly},
        {"another user's folder", EACCES, others, false, WriteRefusal::Denied},
        {"the same, no error given", 0, others, false, WriteRefusal::Denied},
        {"a folder that takes the file", 0, own, false, WriteRefusal::Other},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::setReadOnly(own, c.readOnly);
        EXPECT_EQ(SystemInfo::whyNotWritten(c.error, c.folder), c.refusal);
        // Restores the folder before the next case. The check above is an EXPECT, so a mismatch
        // still reaches this line.
        test::setReadOnly(own, false);
    }
}

TEST_F(RootTest, AWriteOnAFullDiskIsToldFullWithoutTheSystemsError)
{
    QMV_RUN_ON_A_SMALL_DISK();
    const QString own = env.native(QStringLiteral("\\QMV\\DATA"));
    ASSERT_TRUE(QDir().mkpath(own));
    // Filled only after the folder is made, since making it needs room too.
    test::DiskFilled full;
    EXPECT_EQ(SystemInfo::whyNotWritten(0, own), SystemInfo::WriteRefusal::Full);
}
