// A list read from hand-written sheets keeps its guard when zoriri starts
// while another program's transfer or tag print holds the list (its commit
// holding the file against reading too, the program opening the file only
// then): the main menu comes while the step still holds; once the step is
// over, main menu 1, a click on line 1's 頁／行 cell, Delete and F4 are
// refused as after a clean start, and nothing is deleted or opened.

#include "ZoririTestSupport.h"

#include "platform/db/Database.h"
#include "platform/grid/DataGrid.h"
#include "shared/list/ListRepository.h"
#include "support/CaseNames.h"
#include "support/EntryTesting.h"
#include "support/FormSteps.h"
#include "support/KilledWrites.h"
#include "support/StepElsewhere.h"
#include "support/WindowActivation.h"
#include "zoriri/engine/entry/WeightEntry.h"

#include <QApplication>
#include <QTableView>
#include <QTest>

#include <optional>

namespace qmv::zoriri::test {
namespace {

using qmv::test::StepHolds;
using qmv::test::StepsElsewhere;

std::shared_ptr<Database> genba()
{
    return DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"));
}

struct Beside {
    const char* what;
    std::optional<shared::StampingStep> step; // none: a clean start
    StepHolds how = StepHolds::Writing;
};

const Beside kBeside[] = {
    {"no step", std::nullopt},
    {"a transfer writing", shared::StampingStep::Transfer, StepHolds::Writing},
    {"a transfer committing", shared::StampingStep::Transfer, StepHolds::Everything},
    {"a tag print committing", shared::StampingStep::TagPrint, StepHolds::Everything},
};

class GuardBesideStep : public ZoririTest, public ::testing::WithParamInterface<Beside> {
protected:
    void SetUp() override
    {
        makeDataFolder();
        setSlot(1, QStringLiteral("工事名"), QStringLiteral("北棟"));
        // Three lines, the first read from a hand-written sheet (形状No 0).
        auto db = genba();
        shared::list::ListRepository repo(*db);
        for (int n = 1; n <= 3; ++n) {
            shared::list::ListLine l = qmv::test::entryFixtureLine(n);
            if (n == 1)
                l.keijoNo = 0;
            repo.insert(l);
        }
    }
    int lines() const { return genba()->scalar(QStringLiteral("SELECT COUNT(*) FROM 加工テーブル")).toInt(); }
};

TEST_P(GuardBesideStep, DeleteAndCopyAreRefusedAsAfterACleanStart)
{
    QMV_SKIP_UNLESS_FORKABLE();
    const Beside b = GetParam();
    StepsElsewhere other(QStringLiteral("GENBA001.MDB"));
    // The program opens the list as it starts.
    DatabaseRegistry::release(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"));
    if (b.step) {
        ASSERT_TRUE(other.begin(*b.step, b.how));
        StepsElsewhere::waitLongerThanTheStep(*genba());
    }
    start();
    qmv::test::settle();
    ASSERT_EQ(current(), QStringLiteral("MAINMENU"));
    EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(u'\n').toStdString();
    if (b.step) {
        // The main menu came while the step still held the list.
        EXPECT_TRUE(other.stillHolds());
        other.end();
    }
    key(VbKey::D0 + 1);
    qmv::test::settle();
    ASSERT_EQ(current(), QStringLiteral("JR"));
    Form* jr = nav.form(QStringLiteral("JR"));
    auto* grid = jr->findChild<DataGrid*>();
    ASSERT_TRUE(grid);
    // A click on line 1's 頁／行 cell.
    QTableView* view = grid->view();
    const QRect cell = view->visualRect(view->model()->index(0, entry::JrPageRow));
    ASSERT_TRUE(cell.isValid());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    qmv::test::settle();
    qmv::test::activationBackTo(jr, [] { qmv::test::settle(); });
    ASSERT_EQ(grid->Col(), entry::JrPageRow);
    msgs.answer(Mb::OK, QStringLiteral("手書き読み取りのデータが有る現場です\r行の削除は出来ません。"));
    key(VbKey::Delete);
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_EQ(lines(), 3);
    msgs.answer(Mb::OK, QStringLiteral("手書き読み取りのデータが有る現場です\r行の複写は出来ません。"));
    key(VbKey::F4);
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_TRUE(jr->control<QWidget>(QStringLiteral("pnlCopy"))->isHidden());
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Steps, GuardBesideStep, ::testing::ValuesIn(kBeside),
                         [](const ::testing::TestParamInfo<Beside>& i) {
                             return qmv::test::caseName(i.param.what);
                         });

} // namespace
} // namespace qmv::zoriri::test
