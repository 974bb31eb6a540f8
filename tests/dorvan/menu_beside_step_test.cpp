// The weight tallies' menus beside another program's transfer or tag print
// of the same list, in the middle of its commit: back on the menu, it
// answers at once while the other program still holds the list, its
// rewrite of the lines left for the next return, which makes it once the
// step is over.

#include "dorvan/DorvanFixture.h"
#include "dorvan/DorvanForms.h"
#include "platform/core/MessageService.h"
#include "platform/core/SystemInfo.h"
#include "platform/grid/DataGrid.h"
#include "platform/process/ProcessRunner.h"
#include "support/FormSteps.h"
#include "support/KilledWrites.h"
#include "support/StepElsewhere.h"
#include "support/WindowActivation.h"

namespace qmv::dorvan::test {
namespace {

using qmv::test::StepHolds;
using qmv::test::StepsElsewhere;

class MenuBesideStep : public DorvanDataTest {
protected:
    void SetUp() override
    {
        DorvanDataTest::SetUp();
        // A D13 line of class 2, which the menus' rewrite makes class 1.
        addTallyLine(1);
        genba.reset();
        SystemInfo::setFixedNow(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)));
        runner.setInstalled(QStringLiteral("\\qmv\\DADOR\\Yarmid.exe"));
    }
    void TearDown() override
    {
        SystemInfo::setFixedNow(QDateTime());
        DorvanDataTest::TearDown();
    }
    void start(DorvanProfile profile, const QString& arguments = QString())
    {
        app.profile = profile;
        registerDorvanForms(nav, app, arguments);
        // Grade names the fresh master lacks are said once each.
        msgs.setOnUnexpected([](const QString&) {});
        nav.show(profile.startForm);
        qmv::test::waitActiveOnDesktop(nav.current());
        msgs.setOnUnexpected({});
    }
    static std::shared_ptr<Database> list()
    {
        return DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"));
    }
    static void makeStale() { list()->exec(QStringLiteral("UPDATE 加工テーブル SET 予備2 = 2 WHERE 太さ = 13")); }
    static int stale()
    {
        return list()->scalar(QStringLiteral("SELECT COUNT(*) FROM 加工テーブル WHERE 予備2 = 2")).toInt();
    }
    QString current() const { return qmv::test::frontName(nav); }

    // For each step, and each way of its commit `holds` lists: `leave` goes
    // from the menu to a screen and back, the menu's activation runs; the
    // menu is back while the step holds, and says nothing; the step over,
    // the next return rewrites the lines.
    void answersBesideEveryStep(const std::function<void()>& leave, std::initializer_list<StepHolds> holds)
    {
        for (shared::StampingStep step : {shared::StampingStep::Transfer, shared::StampingStep::TagPrint}) {
            for (StepHolds how : holds) {
                SCOPED_TRACE(shared::stampingStepName(step).toStdString()
                             + (how == StepHolds::Writing ? " writing" : " committing"));
                const QString menu = current();
                makeStale();
                ASSERT_EQ(stale(), 1);
                const qsizetype boxes = msgs.texts().size();
                ASSERT_TRUE(other->begin(step, how));
                StepsElsewhere::waitLongerThanTheStep(*list());
                leave();
                ASSERT_EQ(current(), menu);
                ASSERT_TRUE(other->stillHolds());
                other->end();
                EXPECT_EQ(msgs.texts().mid(boxes), QStringList());
                EXPECT_EQ(stale(), 1);
                leave();
                ASSERT_EQ(current(), menu);
                EXPECT_EQ(stale(), 0);
            }
        }
    }

    std::unique_ptr<StepsElsewhere> other;
    ScriptedMessages msgs;
    RecordingProcessRunner runner;
    DorvanApp app;
    Navigator nav;
};

// dorvan1's menu, back from the detail print it runs (key 2).
TEST_F(MenuBesideStep, TheTallyMenuAnswersAtOnceAndRewritesTheListOnceTheStepIsOver)
{
    QMV_SKIP_UNLESS_FORKABLE();
    other = std::make_unique<StepsElsewhere>(QStringLiteral("GENBA001.MDB"));
    start(DorvanProfile::dorvan1());
    ASSERT_EQ(current(), QStringLiteral("JSMENU"));
    answersBesideEveryStep(
        [this] {
            ASSERT_TRUE(qmv::test::keyToForm(nav, QStringLiteral("JSMENU"), VbKey::D0 + 2));
            qmv::test::settle();
        },
        {StepHolds::Writing, StepHolds::Everything});
}

// dorvan2's list of names (started with 0, so that the tally goes back to
// it), back from the tally of a picked name, which reads the list (the
// step's commit holding it for writing only).
TEST_F(MenuBesideStep, TheNameListAnswersAtOnceAndRewritesTheListOnceTheStepIsOver)
{
    QMV_SKIP_UNLESS_FORKABLE();
    other = std::make_unique<StepsElsewhere>(QStringLiteral("GENBA001.MDB"));
    auto hiroi = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\HIROI001.mdb"));
    hiroi->exec(QStringLiteral("INSERT INTO 登録名 (登録AN, 登録名, 表示番号) VALUES (1, '名1', 1)"));
    start(DorvanProfile::dorvan2(), QStringLiteral("0"));
    ASSERT_EQ(current(), QStringLiteral("touroku"));
    nav.form(QStringLiteral("touroku"))->control<DataGrid>(QStringLiteral("tourokumei"))->clickCell(0, 1);
    answersBesideEveryStep(
        [this] {
            ASSERT_TRUE(qmv::test::keyToForm(nav, QStringLiteral("touroku"), VbKey::F1));
            qmv::test::settle();
            ASSERT_EQ(current(), QStringLiteral("JS"));
            ASSERT_TRUE(qmv::test::keyToForm(nav, QStringLiteral("JS"), VbKey::Escape));
            qmv::test::settle();
        },
        {StepHolds::Writing});
}

} // namespace
} // namespace qmv::dorvan::test
