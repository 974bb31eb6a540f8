// The creation tool's run as a program starts it: it ends by saying what it
// made and that the program can be started again.

#include "qb/CreateTool.h"

#include "platform/core/MessageService.h"
#include "support/TestEnv.h"

#include <QFile>
#include <gtest/gtest.h>

namespace qmv::qb {
namespace {

using test::RootTest;

class CreateToolTest : public RootTest {
protected:
    int run(QStringList extra = {})
    {
        return runCreateTool(QStringList{QStringLiteral("qmv-createdb"), QStringLiteral("--root"), env.root()} + extra);
    }
    ScriptedMessages msgs;
};

TEST_F(CreateToolTest, SaysWhatItMadeAndToStartTheProgramAgain)
{
    msgs.answer(Mb::OK, QStringLiteral("データフォルダ \\QMV\\DATA\\ に次のファイルを作成しました。"));
    EXPECT_EQ(run(), 0);
    ASSERT_EQ(msgs.shown().size(), 1);
    const MessageRecord& box = msgs.shown().first();
    EXPECT_EQ(box.title, QStringLiteral("データフォルダの作成"));
    EXPECT_EQ(box.style, Mb::OKOnly + Mb::Information);
    EXPECT_TRUE(box.text.contains(QStringLiteral("\\QMV\\DATA\\TORVEL.MDB")));
    EXPECT_TRUE(box.text.contains(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB")));
    EXPECT_TRUE(box.text.endsWith(QStringLiteral("プログラムをもう一度起動して下さい。")));

    // A second run finds everything and says that too.
    msgs.answer(Mb::OK, QStringLiteral("すべてそろっていました"));
    EXPECT_EQ(run(), 0);
    EXPECT_TRUE(msgs.shown().last().text.endsWith(QStringLiteral("プログラムをもう一度起動して下さい。")));
    EXPECT_TRUE(msgs.unexpected().isEmpty());
}

TEST_F(CreateToolTest, QuietRunsShowNoBox)
{
    EXPECT_EQ(run({QStringLiteral("--quiet")}), 0);
    qputenv("QMV_CREATEDB_QUIET", "1");
    EXPECT_EQ(run(), 0);
    qunsetenv("QMV_CREATEDB_QUIET");
    EXPECT_TRUE(msgs.shown().isEmpty());
}

TEST_F(CreateToolTest, AFailureIsShownWithWhatToCheck)
{
    // The data root is a plain file: nothing can be made below it.
    const QString blocked = env.root() + QStringLiteral("/not-a-folder");
    QFile f(blocked);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    msgs.answer(Mb::OK, QStringLiteral("データフォルダ \\QMV\\DATA\\ を作成できませんでした。"));
    EXPECT_EQ(runCreateTool({QStringLiteral("qmv-createdb"), QStringLiteral("--root"), blocked}), 1);
    ASSERT_EQ(msgs.shown().size(), 1);
    EXPECT_EQ(msgs.shown().first().style, Mb::OKOnly + Mb::Critical);
}

} // namespace
} // namespace qmv::qb
