#include "platform/core/DataRoot.h"
#include "platform/core/DayLog.h"
#include "platform/core/SystemInfo.h"
#include "platform/core/Vb.h"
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
