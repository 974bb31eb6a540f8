// The main menu and the second menu beside another program's transfer or
// tag print of the same list, in the middle of its commit: the entry
// refused, the menu comes back and answers its next key while the other
// program still holds the list, its pass over the list left for the next
// return.

#include "ZoririTestSupport.h"

#include "platform/db/Database.h"
#include "shared/list/ListRepository.h"
#include "support/EntryTesting.h"
#include "support/FormSteps.h"
#include "support/KilledWrites.h"
#include "support/StepElsewhere.h"

namespace qmv::zoriri::test {
namespace {

const QString kGenba = QStringLiteral("\\QMV\\DATA\\GENBA001.MDB");

std::shared_ptr<Database> genba()
{
    return DatabaseRegistry::open(kGenba);
}

class ActivationBesideStep : public ZoririTest {
protected:
    void SetUp() override
    {
        makeDataFolder();
        setSlot(1, QStringLiteral("工事名"), QStringLiteral("北棟"));
    }
    // What both menus share: the lines the pass fills (the steel class and
    // the page-line text where they are missing), the boxes, the form in
    // front.
    qmv::test::MenuBesideAStep menu()
    {
        qmv::test::MenuBesideAStep m;
        m.current = [this] { return current(); };
        m.msgs = &msgs;
        m.list = genba;
        m.staleLines = [] {
            auto db = genba();
            db->exec(QStringLiteral("DELETE FROM 加工テーブル"));
            shared::list::ListRepository repo(*db);
            for (int n = 1; n <= 3; ++n)
                repo.insert(qmv::test::entryFixtureLine(n));
            db->exec(QStringLiteral("UPDATE 加工テーブル SET 予備2 = NULL, 頁行 = NULL"));
        };
        m.linesStale = [] {
            return genba()
                ->scalar(QStringLiteral("SELECT COUNT(*) FROM 加工テーブル WHERE 予備2 IS NULL OR 頁行 IS NULL"))
                .toInt();
        };
        return m;
    }
};

TEST_F(ActivationBesideStep, TheMainMenuAnswersAtOnceAndPassesOverTheListOnceTheStepIsOver)
{
    QMV_SKIP_UNLESS_FORKABLE();
    qmv::test::StepsElsewhere other(QStringLiteral("GENBA001.MDB"));
    start();
    qmv::test::settle();
    qmv::test::MenuBesideAStep m = menu();
    m.menu = QStringLiteral("MAINMENU");
    m.entry = QStringLiteral("JR");
    m.openEntry = [this] {
        key(VbKey::D0 + 1);
        qmv::test::settle();
    };
    m.leaveEntry = [this] {
        escape();
        qmv::test::settle();
    };
    qmv::test::menuAnswersBesideEveryStep(other, m);
}

TEST_F(ActivationBesideStep, TheSecondMenuAnswersAtOnceAndPassesOverTheListOnceTheStepIsOver)
{
    QMV_SKIP_UNLESS_FORKABLE();
    qmv::test::StepsElsewhere other(QStringLiteral("GENBA001.MDB"));
    start();
    key(VbKey::D0 + 2);
    qmv::test::settle();
    qmv::test::MenuBesideAStep m = menu();
    m.menu = QStringLiteral("SUBMENU");
    m.entry = QStringLiteral("DADOR");
    m.openEntry = [this] {
        key(VbKey::F3);
        qmv::test::settle();
    };
    m.leaveEntry = [this] {
        escape();
        qmv::test::settle();
    };
    qmv::test::menuAnswersBesideEveryStep(other, m);
}

} // namespace
} // namespace qmv::zoriri::test
