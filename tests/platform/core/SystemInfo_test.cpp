#include "platform/core/DataRoot.h"
#include "platform/core/DayLog.h"
#include "platform/core/SystemInfo.h"
#include "platform/core/Vb.h"
#include "support/SmallDisk.h"
#include "support/TestEnv.h"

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
    SystemInfo::setFixedNow(QDateTime());
    EXPECT_LE(qAbs(SystemInfo::now().msecsTo(QDateTime::currentDateTime())), 60000);
}

TEST_F(RootTest, DayLogAppendsQuotedCp932Lines)
{
    const QString log = "\\QMV\\DATA\\001\\NIPPO.LOG";
    ASSERT_TRUE(DayLog::appendQuoted(log, QString::fromUtf8("2024/03/05 削除 頁1")));
    ASSERT_TRUE(DayLog::appendQuoted("\\qmv\\data\\001\\nippo.log", "x"));
    EXPECT_EQ(env.readFile(log), vb::ToCp932(QString::fromUtf8("\"2024/03/05 削除 頁1\"\r\n\"x\"\r\n")));
    EXPECT_THROW(DayLog::appendQuoted("\\..\\x.log", "x"), PathError);
}

TEST_F(RootTest, ADayLogLineOnAFullDiskIsWrittenWholeOrNotAtAll)
{
    QMV_RUN_ON_A_SMALL_DISK();
    const QString log = "\\QMV\\DATA\\GENBA001\\DadorLog20240305.txt";
    ASSERT_TRUE(DayLog::appendQuoted(log, QString::fromUtf8("行No 1 削除 10:00:00")));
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
    EXPECT_TRUE(DayLog::appendQuoted(log, longLine));
    EXPECT_EQ(env.readFile(log), before + vb::ToCp932(QString::fromUtf8("\"行No 3 削除 10:00:02\"\r\n\"") + longLine
                                                      + QStringLiteral("\"\r\n")));
}
