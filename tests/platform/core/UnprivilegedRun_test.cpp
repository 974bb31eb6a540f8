// The run of a test as the ordinary user: it gets a data root of its own
// that it can write, whatever temporary folder its caller uses.

#include "platform/core/DataRoot.h"
#include "support/TestEnv.h"
#include "support/Unprivileged.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <unistd.h>

namespace qmv {
namespace {

// Points TMPDIR somewhere else for as long as it lives.
class TemporaryFolderAs {
public:
    explicit TemporaryFolderAs(const QString& folder) : m_before(qgetenv("TMPDIR")), m_had(qEnvironmentVariableIsSet("TMPDIR"))
    {
        qputenv("TMPDIR", QFile::encodeName(folder));
    }
    ~TemporaryFolderAs()
    {
        if (m_had)
            qputenv("TMPDIR", m_before);
        else
            qunsetenv("TMPDIR");
    }
    TemporaryFolderAs(const TemporaryFolderAs&) = delete;
    TemporaryFolderAs& operator=(const TemporaryFolderAs&) = delete;

private:
    QByteArray m_before;
    bool m_had;
};

TEST(UnprivilegedRun, TheRunAsNobodyWritesADataRootOfItsOwnWhenTheCallersTemporaryFolderIsRootsAlone)
{
    // As root, the caller's temporary folder is one only root may enter
    // (a QTemporaryDir is made for its owner alone).
    std::unique_ptr<QTemporaryDir> rootsAlone;
    std::unique_ptr<TemporaryFolderAs> pointed;
    if (geteuid() == 0 && !std::getenv("QMV_TEST_UNPRIVILEGED_CHILD")) {
        rootsAlone = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(rootsAlone->isValid());
        pointed = std::make_unique<TemporaryFolderAs>(rootsAlone->path());
    }
    QMV_RUN_UNPRIVILEGED();
    test::TempRoot env;
    ASSERT_FALSE(env.root().isEmpty()) << "no temporary folder in " << QDir::tempPath().toStdString();
    EXPECT_EQ(DataRoot::root(), env.root());
    env.writeFile(QStringLiteral("\\QMV\\DATA\\probe.txt"), "written");
    EXPECT_EQ(env.readFile(QStringLiteral("\\QMV\\DATA\\probe.txt")), QByteArray("written"));
}

} // namespace
} // namespace qmv
