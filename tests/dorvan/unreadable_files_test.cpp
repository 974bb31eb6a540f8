// dorvan1's and dorvan2's starts on a file that is there but cannot be read
// by this user (mode 000, another user's mode 600, a folder of its name):
// the settings file, the take-off database, the fixed standard-length
// table. Every box that names the file says why and what to do; none takes
// it for a missing or empty file, calls it damaged or advises a restore.

#include "dorvan/DorvanFixture.h"
#include "dorvan/DorvanForms.h"
#include "platform/core/DataRoot.h"
#include "platform/core/MessageService.h"
#include "platform/core/SettingsStore.h"
#include "platform/process/ProcessRunner.h"
#include "platform/ui/Form.h"
#include "shared/TeijyakuLimits.h"
#include "support/FileProblemAsserts.h"
#include "support/Unprivileged.h"

#include <QDir>
#include <QFileInfo>

#include <ostream>
#include <string>
#include <tuple>

namespace qmv::dorvan::test {
namespace {

enum class Program { Dorvan1, Dorvan2 };

struct UnreadableFile {
    const char* name;
    const char* file;   // in the data folder
    bool startEnds;     // the program cannot go on without it
    bool tableSwitch;   // the fixed standard-length table switched on
};

void PrintTo(const UnreadableFile& f, std::ostream* os)
{
    *os << f.file;
}

const UnreadableFile kFiles[] = {
    {"Settings", "ZAVUV.INI", true, false},
    {"TakeOff", "HIROI001.mdb", false, false},
    {"FixedTable", "MTTeijyaku.mdb", false, true},
};

using Param = std::tuple<Program, UnreadableFile, qmv::test::UnopenableWay>;

class DorvanStartFiles : public DorvanDataTest {
protected:
    void SetUp() override
    {
        DorvanDataTest::SetUp();
        addTallyLine(1);
        ASSERT_EQ(shared::ensureTeijyakuTable(), QString());
        DataRoot::makePath(QStringLiteral("\\QMV\\DATA\\GENBA001"));
        msgs.setOnUnexpected([](const QString&) {});
    }
    void TearDown() override
    {
        app.endProgram();
        DorvanDataTest::TearDown();
    }
    void start(Program p)
    {
        genba.reset();
        DatabaseRegistry::closeAll();
        if (p == Program::Dorvan1) {
            app.profile = DorvanProfile::dorvan1();
            registerDorvanForms(nav, app, QString());
            nav.show(QStringLiteral("JSMENU"));
        } else {
            app.profile = DorvanProfile::dorvan2();
            registerDorvanForms(nav, app, QString());
            nav.show(QStringLiteral("touroku"));
        }
    }

    ScriptedMessages msgs;
    RecordingProcessRunner runner;
    DorvanApp app;
    Navigator nav;
};

class DorvanUnreadableFiles : public DorvanStartFiles, public ::testing::WithParamInterface<Param> {};

TEST_P(DorvanUnreadableFiles, TheStartSaysWhyTheFileCannotBeRead)
{
    QMV_RUN_UNPRIVILEGED();
    const auto& [program, file, way] = GetParam();
    Settings::SaveSetting(QStringLiteral("Dador"), QStringLiteral("定尺"), QStringLiteral("テーブル有無"),
                          file.tableSwitch ? QStringLiteral("1") : QStringLiteral("0"));
    const QString name = QString::fromLatin1(file.file);
    if (!qmv::test::makeUnopenable(env.native(QStringLiteral("\\QMV\\DATA\\") + name), way.how))
        GTEST_SKIP() << "this run cannot make " << way.what;
    start(program);
    const QStringList said = msgs.texts().filter(name, Qt::CaseInsensitive);
    ASSERT_FALSE(said.isEmpty()) << msgs.texts().join(u'|').toStdString();
    for (const QString& box : said)
        EXPECT_TRUE(qmv::test::isUnopenableFileBox(box, name, way));
    // Nor said in other words as something it is not.
    for (const QString& box : msgs.texts()) {
        EXPECT_FALSE(box.contains(qmv::test::kFaultWords)) << box.toStdString();
        EXPECT_FALSE(box.contains(QStringLiteral("選択ＤＢ名"))) << box.toStdString();
    }
    EXPECT_EQ(app.ending, file.startEnds);
    if (way.how == qmv::test::Unopenable::AFolder) {
        EXPECT_TRUE(QDir(env.native(QStringLiteral("\\QMV\\DATA\\") + name)).isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, DorvanUnreadableFiles,
    ::testing::Combine(::testing::Values(Program::Dorvan1, Program::Dorvan2), ::testing::ValuesIn(kFiles),
                       ::testing::ValuesIn(qmv::test::kUnopenableWays)),
    [](const ::testing::TestParamInfo<Param>& info) {
        return std::string(std::get<0>(info.param) == Program::Dorvan1 ? "Dorvan1" : "Dorvan2")
               + std::get<1>(info.param).name
               + qmv::test::unopenableWayName(
                   ::testing::TestParamInfo<qmv::test::UnopenableWay>(std::get<2>(info.param), info.index));
    });

// The table is made at every start of dorvan1, switched on or not: a folder
// standing under its name is said as one, and nothing is copied into it.
TEST_F(DorvanStartFiles, AFolderOfTheFixedTablesNameIsSaidAsOneAtAStartWithTheTableSwitchedOff)
{
    Settings::SaveSetting(QStringLiteral("Dador"), QStringLiteral("定尺"), QStringLiteral("テーブル有無"), QStringLiteral("0"));
    const QString table = env.native(QStringLiteral("\\QMV\\DATA\\MTTeijyaku.mdb"));
    ASSERT_TRUE(QFile::remove(table));
    ASSERT_TRUE(QDir().mkpath(table));
    start(Program::Dorvan1);
    const QStringList said = msgs.texts().filter(QStringLiteral("MTTeijyaku.mdb"));
    ASSERT_EQ(said.size(), 1) << msgs.texts().join(u'|').toStdString();
    EXPECT_TRUE(qmv::test::isUnopenableFileBox(said.front(), QStringLiteral("MTTeijyaku.mdb"), qmv::test::kUnopenableWays[2]));
    EXPECT_FALSE(said.front().contains(qmv::test::kFaultWords)) << said.front().toStdString();
    EXPECT_FALSE(app.ending);
    EXPECT_TRUE(QFileInfo(table).isDir());
    EXPECT_TRUE(QDir(table).isEmpty());
}

} // namespace
} // namespace qmv::dorvan::test
