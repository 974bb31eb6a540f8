// What a menu's return does to ZAVUV.INI: the limits written once and only
// when they change, and the fallback message told once per run.

#include "ZoririTestSupport.h"

#include "platform/core/DataRoot.h"
#include "platform/core/IniFile.h"
#include "shared/schema/Schema.h"
#include "zoriri/engine/Activation.h"
#include "support/IniTesting.h"

#include <QDateTime>
#include <QFileInfo>

namespace qmv::zoriri::test {
namespace {

const QString kMain = QStringLiteral("MAINMENU");
const QString kSub = QStringLiteral("SUBMENU");

class ActivationIniTest : public ZoririTest {
protected:
    void SetUp() override { makeDataFolder(); }
    QString zavuvPath() const { return env.native(QString::fromLatin1(schema::kZavuvIni)); }
};

TEST_F(ActivationIniTest, ReturningMenusWriteTheLimitsOnlyWhenTheyChange)
{
    start();
    ASSERT_EQ(current(), kMain);
    ASSERT_FALSE(zavuv(QStringLiteral("zev"), QStringLiteral("D10最小値")).isEmpty());

    // Limits missing from the file: the next activation writes them, once.
    qmv::test::dropIniLines(zavuvPath(), QStringLiteral("zev"));
    ASSERT_TRUE(qmv::test::iniKeys(QStringLiteral("zev"), QString::fromLatin1(schema::kZavuvIni)).isEmpty());
    const quint64 before = Ini::filesWritten();
    ASSERT_TRUE(activateStartForm(app).ok);
    EXPECT_EQ(Ini::filesWritten() - before, 1u);
    EXPECT_EQ(qmv::test::iniKeys(QStringLiteral("zev"), QString::fromLatin1(schema::kZavuvIni)).size(), 24);

    // The same limits again, from either menu: the file is not touched.
    const QByteArray bytes = env.readFile(QString::fromLatin1(schema::kZavuvIni));
    const QDateTime mtime = QFileInfo(zavuvPath()).lastModified();
    ASSERT_TRUE(activateStartForm(app).ok);
    ASSERT_TRUE(activateSecondMenu(app).ok);
    EXPECT_EQ(Ini::filesWritten() - before, 1u);
    EXPECT_EQ(env.readFile(QString::fromLatin1(schema::kZavuvIni)), bytes);
    EXPECT_EQ(QFileInfo(zavuvPath()).lastModified(), mtime);
}

TEST_F(ActivationIniTest, MissingTakeOffDatabasesAreReportedOncePerRun)
{
    qmv::test::removeDataFile(QStringLiteral("\\QMV\\DATA\\Hiroikhn.mdb"));
    qmv::test::removeDataFile(QStringLiteral("\\QMV\\DATA\\Hiroi001.mdb"));
    msgs.answer(Mb::OK, QStringLiteral("定尺の最小値・最大値を読み込めませんでした。"));
    start();
    ASSERT_EQ(current(), kMain);
    for (int trip = 0; trip < 2; ++trip) {
        key(VbKey::D0 + 2);
        ASSERT_EQ(current(), kSub);
        keyTo(kSub, VbKey::Escape);
        ASSERT_EQ(current(), kMain);
    }
    EXPECT_EQ(msgs.shown().size(), 1) << msgs.texts().join(u'|').toStdString();
    EXPECT_TRUE(msgs.unexpected().isEmpty());
    // The defaults still reached the file.
    EXPECT_EQ(zavuv(QStringLiteral("zev"), QStringLiteral("D13最大値")), QStringLiteral("7500"));
    EXPECT_EQ(zavuv(QStringLiteral("zev"), QStringLiteral("D16最大値")), QStringLiteral("8500"));
}

} // namespace
} // namespace qmv::zoriri::test
