// A pass over the processing list beside another program's step: while the
// step has the list the pass runs nothing; a step that begins once the pass
// has looked makes its statements give up at once, nothing written; any
// other failure of the pass is the caller's to say.

#include "SharedFixture.h"

#include "shared/ListPass.h"
#include "shared/schema/Schema.h"
#include "support/KilledWrites.h"
#include "support/StepElsewhere.h"

namespace qmv::test {
namespace {

const QString kGenba = QStringLiteral("\\QMV\\DATA\\GENBA001.MDB");

class ListPassTest : public RootTest {
protected:
    void SetUp() override
    {
        list = makeDb(kGenba, {schema::table(QStringLiteral("加工テーブル"))});
        list->exec(QStringLiteral("INSERT INTO 加工テーブル (行No, 予備2) VALUES (1, NULL)"));
    }
    int stale() const
    {
        return list->scalar(QStringLiteral("SELECT COUNT(*) FROM 加工テーブル WHERE 予備2 IS NULL")).toInt();
    }
    std::shared_ptr<Database> list;
};

TEST_F(ListPassTest, NothingWaitsForAStepAndNothingIsWrittenBesideIt)
{
    QMV_SKIP_UNLESS_FORKABLE();
    StepsElsewhere other(QStringLiteral("GENBA001.MDB"));
    StepsElsewhere::waitLongerThanTheStep(*list);
    enum class Step { None, AtTheLook, AfterTheLook };
    struct Case {
        const char* what;
        Step step;
        StepHolds how;
        bool runs, done;
    } cases[] = {
        {"no step", Step::None, StepHolds::Writing, true, true},
        {"a step at the look", Step::AtTheLook, StepHolds::Writing, false, false},
        {"a step committing at the look", Step::AtTheLook, StepHolds::Everything, false, false},
        {"a step begun after the look", Step::AfterTheLook, StepHolds::Writing, true, false},
        {"a step begun after the look, committing", Step::AfterTheLook, StepHolds::Everything, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (shared::StampingStep kind : {shared::StampingStep::Transfer, shared::StampingStep::TagPrint}) {
            SCOPED_TRACE(shared::stampingStepName(kind).toStdString());
            if (c.step == Step::AtTheLook) {
                ASSERT_TRUE(other.begin(kind, c.how));
            }
            bool ran = false;
            const bool done = shared::runListPass(*list, [&] {
                ran = true;
                if (c.step == Step::AfterTheLook) {
                    ASSERT_TRUE(other.begin(kind, c.how));
                }
                list->exec(QStringLiteral("UPDATE 加工テーブル SET 予備2 = 1 WHERE 予備2 IS NULL"));
            });
            EXPECT_EQ(ran, c.runs);
            EXPECT_EQ(done, c.done);
            if (c.step != Step::None) {
                // Given up at once: the step still holds.
                EXPECT_TRUE(other.stillHolds());
                other.end();
            }
            EXPECT_EQ(stale(), c.done ? 0 : 1);
            list->exec(QStringLiteral("UPDATE 加工テーブル SET 予備2 = NULL"));
        }
    }
}

// A named pass is owed from the time it is left (at the look, part-way, or
// by a routine that passed over the statement that gave up) until it runs
// whole, and a reader's finishOwedPass runs it then and only then.
TEST_F(ListPassTest, APassLeftIsOwedUntilItRunsWhole)
{
    QMV_SKIP_UNLESS_FORKABLE();
    StepsElsewhere other(QStringLiteral("GENBA001.MDB"));
    StepsElsewhere::waitLongerThanTheStep(*list);
    const QString name = QStringLiteral("the test's pass");
    int runs = 0;
    enum class Swallow { No, Yes };
    const auto pass = [&](Swallow swallow) {
        return [&, swallow](shared::ListWrites& w) {
            ++runs;
            try {
                w.db().exec(QStringLiteral("UPDATE 加工テーブル SET 予備2 = 1 WHERE 予備2 IS NULL"));
            } catch (const DbError&) {
                if (swallow == Swallow::No)
                    throw;
            }
        };
    };
    EXPECT_FALSE(shared::passOwed(*list, name));
    // Nothing owed: finishing runs nothing.
    EXPECT_TRUE(shared::finishOwedPass(*list, name, pass(Swallow::No)));
    EXPECT_EQ(runs, 0);
    for (StepHolds how : {StepHolds::Writing, StepHolds::Everything}) {
        for (Swallow swallow : {Swallow::No, Swallow::Yes}) {
            SCOPED_TRACE(int(how) * 2 + int(swallow));
            runs = 0;
            ASSERT_TRUE(other.begin(shared::StampingStep::Transfer, how));
            // Left at the look.
            EXPECT_FALSE(shared::runListPass(*list, name, pass(swallow)));
            EXPECT_EQ(runs, 0);
            EXPECT_TRUE(shared::passOwed(*list, name));
            other.end();
            // Given up part-way: the step begins once the pass has looked.
            EXPECT_FALSE(shared::runListPass(*list, name, [&](shared::ListWrites& w) {
                ASSERT_TRUE(other.begin(shared::StampingStep::Transfer, how));
                pass(swallow)(w);
            }));
            EXPECT_TRUE(other.stillHolds());
            EXPECT_TRUE(shared::passOwed(*list, name));
            // Still owed while the step holds; done once it is over.
            EXPECT_FALSE(shared::finishOwedPass(*list, name, pass(swallow)));
            EXPECT_TRUE(other.stillHolds());
            other.end();
            EXPECT_EQ(stale(), 1);
            EXPECT_TRUE(shared::finishOwedPass(*list, name, pass(swallow)));
            EXPECT_FALSE(shared::passOwed(*list, name));
            EXPECT_EQ(stale(), 0);
            const int ran = runs;
            EXPECT_TRUE(shared::finishOwedPass(*list, name, pass(swallow)));
            EXPECT_EQ(runs, ran);
            list->exec(QStringLiteral("UPDATE 加工テーブル SET 予備2 = NULL"));
        }
    }
    // A pass that fails of itself stays owed.
    EXPECT_THROW(shared::runListPass(*list, name, [](shared::ListWrites&) { throw std::runtime_error("its own"); }),
                 std::runtime_error);
    EXPECT_TRUE(shared::passOwed(*list, name));
    shared::setPassOwed(*list, name, false);
}

// A read beside a step: its transaction open on the file stops no read; its
// commit, which holds the file against reading, is not waited for.
TEST_F(ListPassTest, AReadGoesOnBesideAStepAndGivesWayToItsCommit)
{
    QMV_SKIP_UNLESS_FORKABLE();
    StepsElsewhere other(QStringLiteral("GENBA001.MDB"));
    StepsElsewhere::waitLongerThanTheStep(*list);
    const auto read = [&] {
        int n = -1;
        const bool done = shared::readBesideSteps(*list, [&] {
            n = list->scalar(QStringLiteral("SELECT COUNT(*) FROM 加工テーブル")).toInt();
        });
        return done ? n : -1;
    };
    EXPECT_EQ(read(), 1);
    ASSERT_TRUE(other.begin(shared::StampingStep::TagPrint, StepHolds::Writing));
    EXPECT_EQ(read(), 1);
    other.end();
    ASSERT_TRUE(other.begin(shared::StampingStep::TagPrint, StepHolds::Everything));
    EXPECT_EQ(read(), -1);
    EXPECT_TRUE(other.stillHolds());
    other.end();
    EXPECT_EQ(read(), 1);
}

TEST_F(ListPassTest, AFailureOfThePassItselfGoesToTheCaller)
{
    EXPECT_THROW(shared::runListPass(*list, [&] { list->exec(QStringLiteral("UPDATE 無いテーブル SET a = 1")); }),
                 DbError);
    EXPECT_THROW(shared::runListPass(*list, [] { throw std::runtime_error("the pass's own"); }), std::runtime_error);
    EXPECT_EQ(stale(), 1);
}

} // namespace
} // namespace qmv::test
