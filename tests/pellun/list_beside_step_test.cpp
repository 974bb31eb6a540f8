// pellun's list of names beside another program's transfer or tag print of
// the same list, in the middle of its commit: a name's entry refused, the
// list loads again at once while the other program still holds the list,
// its passes over the lines left for the next load.

#include "PellunTestSupport.h"

#include "platform/db/Database.h"
#include "support/KilledWrites.h"
#include "support/StepElsewhere.h"

#include <QTableWidget>

namespace qmv::pellun::test {
namespace {

std::shared_ptr<Database> genba()
{
    return DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"));
}

class ListBesideStep : public PellunTest {
protected:
    void SetUp() override
    {
        makeDataFolder();
        addName(1, QStringLiteral("１階 柱"));
        addLine(1, 10, 4.5, 4107, 1, 1);
        addLine(1, 10, 5.0, 4108, 1, 1);
    }
};

TEST_F(ListBesideStep, TheListLoadsAtOnceAndRepairsTheLinesOnceTheStepIsOver)
{
    QMV_SKIP_UNLESS_FORKABLE();
    qmv::test::StepsElsewhere other(QStringLiteral("GENBA001.MDB"));
    start();
    settle();
    qmv::test::MenuBesideAStep m;
    m.menu = QStringLiteral("TOUROKUKAKOU");
    m.entry = QStringLiteral("DADOR");
    m.openEntry = [this] {
        emit nav.form(QStringLiteral("TOUROKUKAKOU"))
            ->control<QTableWidget>(QStringLiteral("tourokumei"))
            ->cellClicked(0, 0);
        click(QStringLiteral("btnA4Y"));
        settle();
    };
    m.leaveEntry = [this] { escapeEntry(); };
    m.current = [this] { return current(); };
    m.msgs = &msgs;
    m.list = genba;
    // The repair fills the page-line labels of lines without them.
    m.staleLines = [] { genba()->exec(QStringLiteral("UPDATE 加工テーブル SET 頁行 = NULL")); };
    m.linesStale = [] {
        return genba()->scalar(QStringLiteral("SELECT COUNT(*) FROM 加工テーブル WHERE 頁行 IS NULL")).toInt();
    };
    qmv::test::menuAnswersBesideEveryStep(other, m);
}

} // namespace
} // namespace qmv::pellun::test
