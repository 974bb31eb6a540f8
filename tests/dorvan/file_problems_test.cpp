// dorvan1 on a project database another program holds, or one (or a data
// folder) that cannot be written: its start and its saved tally say the
// file, what is wrong with it and what to do, never the driver's own words,
// which go to the day log.

#include "dorvan/DorvanFixture.h"
#include "dorvan/DorvanForms.h"
#include "platform/core/DataRoot.h"
#include "platform/core/MessageService.h"
#include "platform/core/SystemInfo.h"
#include "platform/process/ProcessRunner.h"
#include "platform/ui/Form.h"
#include "shared/tally/SavedTallyTables.h"
#include "support/FileProblemAsserts.h"
#include "support/HeldDatabase.h"
#include "support/Unprivileged.h"

namespace qmv::dorvan::test {
namespace {

using qmv::test::isFileProblemBox;

const QString kGenba = QStringLiteral("\\QMV\\DATA\\GENBA001.MDB");
const QString kFile = QStringLiteral("GENBA001.MDB");

class DorvanFileProblems : public DorvanDataTest {
protected:
    void SetUp() override
    {
        DorvanDataTest::SetUp();
        ASSERT_TRUE(shared::tally::prepareSavedTallyTables(*genba).failed.isEmpty());
        SystemInfo::setFixedNow(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)));
        // The project folder, as the entry leaves it: the day log goes there.
        DataRoot::makePath(QStringLiteral("\\QMV\\DATA\\GENBA001"));
        msgs.setOnUnexpected([](const QString&) {});
    }
    void TearDown() override
    {
        SystemInfo::setFixedNow(QDateTime());
        DorvanDataTest::TearDown();
    }
    // dorvan1's start, as its program starts it; the day log after it.
    QString startDorvan1()
    {
        app.profile = DorvanProfile::dorvan1();
        registerDorvanForms(nav, app, QString());
        nav.show(QStringLiteral("JSMENU"));
        return qmv::test::failureDayLog();
    }
    // The start went on, and every box that spoke of the project database
    // said `kind` of it.
    void expectTheStartSays(const QString& kind)
    {
        EXPECT_FALSE(app.ending);
        const QStringList said = msgs.texts().filter(kFile, Qt::CaseInsensitive);
        ASSERT_FALSE(said.isEmpty()) << msgs.texts().join(u'|').toStdString();
        for (const QString& box : said)
            EXPECT_TRUE(isFileProblemBox(box, kFile, kind));
    }
    // The save dialog of the material table over a tally in hand.
    void openTheSaveDialog()
    {
        app.session.SentakuDBMei = kFile;
        registerDorvanForms(nav, app, QString());
        shared::tally::TallyResult r;
        r.Syu_TeiHonsu[1][5] = 12;
        app.lastTally = std::make_shared<const shared::tally::TallyResult>(r);
        nav.show(QStringLiteral("ZAIMEI"));
        nav.current()->sendKey(VbKey::F5);
        ASSERT_NE(nav.form(QStringLiteral("SaveFiles")), nullptr);
        msgs.clear();
    }
    // F1 of the dialog, its question answered; the day log after it.
    QString save()
    {
        msgs.answer(Mb::Yes, QStringLiteral("を保存しますか？"));
        msgs.answer(Mb::OK, QStringLiteral("書き込みに失敗しました。"));
        nav.current()->sendKey(VbKey::F1);
        return qmv::test::failureDayLog();
    }
    void expectTheSaveSays(const QString& kind)
    {
        EXPECT_EQ(msgs.pending(), 0);
        ASSERT_EQ(msgs.texts().size(), 2) << msgs.texts().join(u'|').toStdString();
        EXPECT_TRUE(isFileProblemBox(msgs.texts().last(), kFile, kind));
        EXPECT_EQ(genba->scalar(QStringLiteral("SELECT COUNT(*) FROM \"重量集計名称\"")).toInt(), 0);
    }

    ScriptedMessages msgs;
    RecordingProcessRunner runner;
    DorvanApp app;
    Navigator nav;
};

TEST_F(DorvanFileProblems, AStartOnAListThatCannotBeWrittenSaysItIsReadOnlyAndGoesOn)
{
    QMV_RUN_UNPRIVILEGED();
    addTallyLine(1, {{QStringLiteral("予備3"), 0}});
    genba.reset();
    DatabaseRegistry::closeAll();
    qmv::test::setReadOnly(env.native(kGenba), true);
    const QString log = startDorvan1();
    qmv::test::setReadOnly(env.native(kGenba), false);
    expectTheStartSays(qmv::test::kReadOnlyWords);
    EXPECT_TRUE(log.contains(QStringLiteral("readonly"))) << log.toStdString();
}

TEST_F(DorvanFileProblems, AStartOnAListAnotherProgramIsWritingSaysItIsInUseAndGoesOn)
{
    addTallyLine(1, {{QStringLiteral("予備3"), 0}});
    QString log;
    {
        qmv::test::HeldDatabase held(*genba);
        log = startDorvan1();
    }
    expectTheStartSays(qmv::test::kHeldWords);
    EXPECT_TRUE(log.contains(QStringLiteral("database is locked"))) << log.toStdString();
}

TEST_F(DorvanFileProblems, ASavedTallyOnAReadOnlyDataFolderSaysSoAndWritesNothing)
{
    QMV_RUN_UNPRIVILEGED();
    openTheSaveDialog();
    const QString data = env.native(QStringLiteral("\\QMV\\DATA"));
    qmv::test::setReadOnly(data, true);
    const QString log = save();
    qmv::test::setReadOnly(data, false);
    expectTheSaveSays(qmv::test::kReadOnlyWords);
    EXPECT_FALSE(log.isEmpty());
}

TEST_F(DorvanFileProblems, ASavedTallyWhileAnotherProgramHoldsTheListSaysSoAndWritesNothing)
{
    openTheSaveDialog();
    QString log;
    {
        qmv::test::HeldDatabase held(*genba);
        log = save();
    }
    expectTheSaveSays(qmv::test::kHeldWords);
    EXPECT_TRUE(log.contains(QStringLiteral("database is locked"))) << log.toStdString();
}

// dorvan1's start on a project database or master this user may not open
// (its permissions, or a folder of its name): said as such, never as
// damaged nor with a restore to do.
class DorvanUnopenableFiles : public DorvanFileProblems,
                              public ::testing::WithParamInterface<qmv::test::UnopenableWay> {
protected:
    void startOn(const QString& file)
    {
        genba.reset();
        DatabaseRegistry::closeAll();
        if (!qmv::test::makeUnopenable(env.native(QStringLiteral("\\QMV\\DATA\\") + file), GetParam().how))
            GTEST_SKIP() << "this run cannot make " << GetParam().what;
        startDorvan1();
        const QStringList said = msgs.texts().filter(file, Qt::CaseInsensitive);
        ASSERT_FALSE(said.isEmpty()) << msgs.texts().join(u'|').toStdString();
        for (const QString& box : said)
            EXPECT_TRUE(qmv::test::isUnopenableFileBox(box, file, GetParam()));
    }
};

TEST_P(DorvanUnopenableFiles, TheProjectDatabase)
{
    QMV_RUN_UNPRIVILEGED();
    addTallyLine(1, {{QStringLiteral("予備3"), 0}});
    startOn(kFile);
}

TEST_P(DorvanUnopenableFiles, TheMaster)
{
    QMV_RUN_UNPRIVILEGED();
    startOn(QStringLiteral("TORVEL.MDB"));
}

INSTANTIATE_TEST_SUITE_P(Ways, DorvanUnopenableFiles, ::testing::ValuesIn(qmv::test::kUnopenableWays),
                         qmv::test::unopenableWayName);

} // namespace
} // namespace qmv::dorvan::test
