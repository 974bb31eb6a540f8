// The dador executable on a fresh data folder: it reaches its start form,
// and a second copy started beside it ends at once, silently.

#include "support/TestEnv.h"

#include "platform/core/IniFile.h"
#include "qb/CreateDataFolder.h"
#include "shared/schema/Schema.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QThread>

namespace qmv::dador::test {
namespace {

class ProgramTest : public qmv::test::RootTest {
protected:
    void SetUp() override
    {
        qb::createDataFolder();
        QDir(env.root()).mkpath(QStringLiteral("tmp"));
    }
    std::unique_ptr<QProcess> launch()
    {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("QMV_ROOT"), env.root());
        e.insert(QStringLiteral("QMV_SETTINGS"), env.root() + QStringLiteral("/registry.ini"));
        e.insert(QStringLiteral("TMPDIR"), env.root() + QStringLiteral("/tmp"));
        e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p->setProcessEnvironment(e);
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QStringLiteral(QMV_DADOR_EXE), {});
        return p;
    }
    QString returnMenu() const
    {
        return Ini::GetPrivateProfileString(QStringLiteral("データ"), QStringLiteral("重量集計"), QString(),
                                            QString::fromLatin1(schema::kZivarirIni));
    }
};

TEST_F(ProgramTest, ReachesItsStartFormAndASecondCopyEndsSilently)
{
    auto first = launch();
    ASSERT_TRUE(first->waitForStarted(20000));
    // The start form's first activation names itself as the menu to return to.
    QDeadlineTimer deadline(60000);
    while (returnMenu() != QLatin1String("k") && !deadline.hasExpired()
           && first->state() == QProcess::Running) {
        first->waitForFinished(100);
    }
    ASSERT_EQ(returnMenu(), QStringLiteral("k"));
    ASSERT_EQ(first->state(), QProcess::Running);

    auto second = launch();
    // Any box it showed would keep it waiting for an answer.
    ASSERT_TRUE(second->waitForFinished(60000));
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_EQ(first->state(), QProcess::Running);

    first->terminate();
    if (!first->waitForFinished(20000)) {
        first->kill();
        first->waitForFinished(5000);
    }
}

} // namespace
} // namespace qmv::dador::test
