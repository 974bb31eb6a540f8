// Dador's start on a project database or master this user may not open
// (its permissions, or a folder of its name): every box that names the file
// says why, never that it is damaged nor to restore a backup.

#include "DadorTestSupport.h"

#include "platform/db/Database.h"
#include "support/FileProblemAsserts.h"
#include "support/Unprivileged.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace qmv::dador::test {
namespace {

class DadorUnopenableFiles : public DadorTest, public ::testing::WithParamInterface<qmv::test::UnopenableWay> {
protected:
    void SetUp() override
    {
        makeDataFolder();
        DatabaseRegistry::closeAll();
        msgs.setOnUnexpected([](const QString&) {});
    }
    void startOn(const QString& file)
    {
        if (!qmv::test::makeUnopenable(env.native(QStringLiteral("\\QMV\\DATA\\") + file), GetParam().how))
            GTEST_SKIP() << "this run cannot make " << GetParam().what;
        start();
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        const QStringList said = msgs.texts().filter(file, Qt::CaseInsensitive);
        ASSERT_FALSE(said.isEmpty()) << msgs.texts().join(u'|').toStdString();
        for (const QString& box : said)
            EXPECT_TRUE(qmv::test::isUnopenableFileBox(box, file, GetParam()));
        for (const QString& box : msgs.texts())
            EXPECT_FALSE(box.contains(qmv::test::kDamagedWords)) << box.toStdString();
    }
};

TEST_P(DadorUnopenableFiles, TheProjectDatabase)
{
    QMV_RUN_UNPRIVILEGED();
    startOn(QStringLiteral("GENBA001.MDB"));
}

TEST_P(DadorUnopenableFiles, TheMaster)
{
    QMV_RUN_UNPRIVILEGED();
    startOn(QStringLiteral("TORVEL.MDB"));
    EXPECT_TRUE(ended);
}

INSTANTIATE_TEST_SUITE_P(Ways, DadorUnopenableFiles, ::testing::ValuesIn(qmv::test::kUnopenableWays),
                         qmv::test::unopenableWayName);

} // namespace
} // namespace qmv::dador::test
