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

TEST_F(ListPassTest, AFailureOfThePassItselfGoesToTheCaller)
{
    EXPECT_THROW(shared::runListPass(*list, [&] { list->exec(QStringLiteral("UPDATE 無いテーブル SET a = 1")); }),
                 DbError);
    EXPECT_THROW(shared::runListPass(*list, [] { throw std::runtime_error("the pass's own"); }), std::runtime_error);
    EXPECT_EQ(stale(), 1);
}

} // namespace
} // namespace qmv::test
