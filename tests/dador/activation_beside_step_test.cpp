// Dador's start form beside another Dador's transfer or tag print of the
// same list, in the middle of its commit: the entry refused, the start form
// comes back and answers its next key while the other program still holds
// the list, its pass over the list left for the next return.

#include "DadorTestSupport.h"

#include "platform/db/Database.h"
#include "platform/grid/DataGrid.h"
#include "shared/forms/entry/DADOR.h"
#include "shared/schema/Schema.h"
#include "support/DadorStoreWays.h"
#include "support/EntryTesting.h"
#include "support/FormSteps.h"
#include "support/KilledWrites.h"
#include "support/StepElsewhere.h"

namespace qmv::dador::test {
namespace {

const QString kGenba = QStringLiteral("\\QMV\\DATA\\GENBA001.MDB");

std::shared_ptr<Database> genba()
{
    return DatabaseRegistry::open(kGenba);
}

// With the take-off programs from version 4 on, the shapes' classes the
// return reads are the project database's own.
class ActivationBesideStep : public DadorTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        makeDataFolder();
        if (GetParam()) {
            const QString templ = QString::fromLatin1(schema::kHiroiTemplate);
            auto t = DatabaseRegistry::open(templ);
            t->exec(QStringLiteral("CREATE TABLE IF NOT EXISTS データーベースバージョン (バージョン TEXT)"));
            t->exec(QStringLiteral("DELETE FROM データーベースバージョン"));
            t->exec(QStringLiteral("INSERT INTO データーベースバージョン (バージョン) VALUES ('4')"));
            t.reset();
            DatabaseRegistry::release(templ);
        }
    }
};

TEST_P(ActivationBesideStep, TheStartFormAnswersAtOnceAndPassesOverTheListOnceTheStepIsOver)
{
    QMV_SKIP_UNLESS_FORKABLE();
    qmv::test::StepsElsewhere other(QStringLiteral("GENBA001.MDB"));
    start();
    qmv::test::settle();
    qmv::test::MenuBesideAStep m;
    m.menu = QStringLiteral("SUBMENU");
    m.entry = QStringLiteral("DADOR");
    m.openEntry = [this] {
        key(VbKey::F1);
        qmv::test::settle();
    };
    m.leaveEntry = [this] {
        if (auto* entry = qobject_cast<shared::DADOR*>(nav.form(QStringLiteral("DADOR"))))
            entry->grid()->sendKey(VbKey::Escape);
        qmv::test::settle();
    };
    m.current = [this] { return current(); };
    m.msgs = &msgs;
    m.list = genba;
    // The pass fills the steel class and the page-line text where they are
    // missing, and clears the tag marks.
    m.staleLines = [] {
        std::vector<shared::list::ListLine> lines;
        for (int n = 1; n <= 3; ++n)
            lines.push_back(qmv::test::entryFixtureLine(n));
        qmv::test::storeTheList(*genba(), lines);
        genba()->exec(QStringLiteral("UPDATE 加工テーブル SET 予備2 = NULL, 頁行 = NULL, エフ印刷マーク = -1"));
    };
    m.linesStale = [] {
        return genba()
            ->scalar(QStringLiteral("SELECT COUNT(*) FROM 加工テーブル WHERE 予備2 IS NULL OR 頁行 IS NULL "
                                    "OR エフ印刷マーク <> 0"))
            .toInt();
    };
    qmv::test::menuAnswersBesideEveryStep(other, m);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ActivationBesideStep, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& p) {
    return std::string(p.param ? "TheProjectsOwn" : "TheMasters");
});

} // namespace
} // namespace qmv::dador::test
