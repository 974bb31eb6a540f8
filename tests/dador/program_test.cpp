// The dador executable on a fresh data folder: it reaches its start form,
// and a second copy started beside it says why it does not start and
// waits for the clerk to read it, the first going on.

#include "support/TestEnv.h"

#include "dador/engine/SingleCopy.h"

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
    std::unique_ptr<QProcess> launch(QProcess::ProcessChannelMode errors = QProcess::ForwardedErrorChannel)
    {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("QMV_ROOT"), env.root());
        e.insert(QStringLiteral("QMV_SETTINGS"), env.root() + QStringLiteral("/registry.ini"));
        e.insert(QStringLiteral("TMPDIR"), env.root() + QStringLiteral("/tmp"));
        e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p->setProcessEnvironment(e);
        p->setProcessChannelMode(errors);
        p->start(QStringLiteral(QMV_DADOR_EXE), {});
        return p;
    }
    QString returnMenu() const
    {
        return Ini::GetPrivateProfileString(QStringLiteral("データ"), QStringLiteral("重量集計"), QString(),
                                            QString::fromLatin1(schema::kZivarirIni));
    }
};

TEST_F(ProgramTest, ReachesItsStartFormAndASecondCopySaysWhyItDoesNotStart)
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

    // The second says why, in a box that waits for the clerk (its log
    // line tells the test it is up).
    auto second = launch(QProcess::SeparateChannels);
    const QString why = secondCopyMessage(QStringLiteral("Dador"));
    QString said;
    QDeadlineTimer told(60000);
    while (!said.contains(why) && !told.hasExpired() && second->state() != QProcess::NotRunning) {
        second->waitForReadyRead(100);
        said += QString::fromUtf8(second->readAllStandardError());
    }
    EXPECT_TRUE(said.contains(why)) << said.toStdString();
    EXPECT_EQ(second->state(), QProcess::Running);
    second->kill();
    second->waitForFinished(20000);
    EXPECT_EQ(first->state(), QProcess::Running);

    first->terminate();
    if (!first->waitForFinished(20000)) {
        first->kill();
        first->waitForFinished(5000);
    }
}

} // namespace
} // namespace qmv::dador::test
