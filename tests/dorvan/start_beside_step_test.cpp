// dorvan1's and dorvan2's starts beside another program's transfer or tag
// print of their list (a real process of its own, its step holding the list
// for writing): the start's first window comes while the step still holds,
// with no box; what the start and the menu could not write into the list is
// owed, and the tallies made while the step holds and after it has let go
// count what they count after a clean start and return to the menu. And a
// list of an older layout opened first in the tallies: the columns the
// tallies read are added, nothing is called damaged.

#include "dorvan/TallyScreenFixture.h"
#include "dorvan/engine/StartUp.h"
#include "shared/forms/KAIJS.h"
#include "shared/list/ListColumnsUpgrade.h"
#include "support/KilledWrites.h"
#include "support/ListLines.h"
#include "support/StepElsewhere.h"

#include <numeric>

namespace qmv::dorvan::test {
namespace {

using qmv::test::StepHolds;
using qmv::test::StepsElsewhere;

const QString kGenba = QStringLiteral("\\QMV\\DATA\\GENBA001.MDB");

// What the clerk reads of the list through dorvan1's tallies: the whole-list
// screen's cells and plates, the floor screen's plates and its printed
// detail sheet.
struct Figures {
    QStringList wholeList;
    int64_t wholeListPlates = -1;
    int64_t floorPlates = -1;
    QStringList floorSheet;
};

class StartBesideStep : public DorvanScreenTest {
protected:
    void SetUp() override
    {
        DorvanScreenTest::SetUp();
        // A line of an anchor-plate shape that the entry programs' pass
        // gives no plate (定着板数 0, as zoriri's menu leaves it): 2 bars at
        // 3 places, one plate a bar for the tallies. Its processing class
        // and steel class as the entry leaves them, for the start's rewrite.
        const auto k = [](const char* s) { return QString::fromUtf8(s); };
        addTallyLine(1, {{k("形状No"), 166}, {k("本数"), 2}, {k("ヶ所"), 3}, {k("合計"), 6}, {k("伸総計"), 6},
                         {k("定着板数"), 0}, {k("階"), 1}, {k("予備3"), 0}});
        addTallyLine(2, {{k("階"), 1}});
        auto hiroi = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\HIROI001.mdb"));
        hiroi->exec(QStringLiteral("INSERT INTO 登録名 (登録AN, 登録名, 表示番号) VALUES (1, '名1', 1)"));
        runner.setInstalled(QStringLiteral("\\qmv\\DADOR\\Yarmid.exe"));
    }

    static std::shared_ptr<Database> list() { return DatabaseRegistry::open(kGenba); }
    static QVariant platesStored()
    {
        return list()->scalar(QStringLiteral("SELECT 定着板数 FROM 加工テーブル WHERE 行No = 1"));
    }
    QString front() const { return qmv::test::frontName(nav); }

    // Starts the program on its first form: the boxes its start said, but
    // the grade names the fresh master lacks. Every later box is scripted.
    QStringList startSaying(DorvanProfile profile, const QString& arguments = QString())
    {
        genba.reset();
        app.profile = profile;
        registerDorvanForms(nav, app, arguments);
        msgs.setOnUnexpected([](const QString&) {});
        nav.show(profile.startForm);
        settle();
        QStringList said = msgs.texts();
        said.removeAll(kNoGradeMessage);
        msgs.clear();
        msgs.setOnUnexpected([](const QString& text) { ADD_FAILURE() << "unscripted box: " << text.toStdString(); });
        return said;
    }

    // dorvan1's menu: the whole-list tally (F1) and the floor tally (F8) of
    // floor 1 with its detail sheet printed, in the order asked, each left
    // with Esc, which returns to the menu.
    Figures dorvan1Figures(bool floorFirst)
    {
        Figures f;
        if (floorFirst) {
            floorTally(f);
            wholeListTally(f);
        } else {
            wholeListTally(f);
            floorTally(f);
        }
        return f;
    }
    void wholeListTally(Figures& f)
    {
        EXPECT_EQ(front(), QStringLiteral("JSMENU"));
        ASSERT_TRUE(qmv::test::keyToForm(nav, QStringLiteral("JSMENU"), VbKey::F1));
        settle();
        ASSERT_NE(screen(), nullptr);
        ASSERT_NE(screen()->result(), nullptr);
        readWholeList(f);
        key(VbKey::Escape);
        EXPECT_EQ(front(), QStringLiteral("JSMENU"));
    }
    void readWholeList(Figures& f)
    {
        for (int row = 0; row < screen()->rows(); ++row)
            for (int col = 0; col < 8; ++col)
                f.wholeList << screen()->cell(col, row);
        const auto& plates = screen()->result()->Syu_Teityakuban;
        f.wholeListPlates = std::accumulate(plates.begin(), plates.end(), int64_t{0});
    }
    void floorTally(Figures& f)
    {
        EXPECT_EQ(front(), QStringLiteral("JSMENU"));
        ASSERT_TRUE(qmv::test::keyToForm(nav, QStringLiteral("JSMENU"), VbKey::F8));
        settle();
        auto* kai = qobject_cast<shared::KAIJS*>(nav.form(QStringLiteral("KAIJS")));
        ASSERT_NE(kai, nullptr);
        ASSERT_EQ(front(), QStringLiteral("KAIJS"));
        kai->control<TextBox>(QStringLiteral("txtStartKai"))->setText(QStringLiteral("1"));
        kai->control<TextBox>(QStringLiteral("txtEndKai"))->setText(QStringLiteral("1"));
        kai->sendKey(VbKey::F1);
        ASSERT_NE(kai->tally(), nullptr);
        f.floorPlates = kai->tally()->TeityakubanSou;
        // The print panel, today's date confirmed, the floor's detail sheet.
        kai->sendKey(VbKey::F1);
        for (const char* name : {"txtYear", "txtMonth", "txtDay"}) {
            TextBox* b = kai->control<TextBox>(QString::fromLatin1(name));
            b->setFocus();
            deliverKey(b, VbKey::Return);
        }
        rec.clearOps();
        kai->sendKey(VbKey::F1);
        for (const PrintOp& op : rec.texts())
            f.floorSheet << op.text;
        EXPECT_FALSE(f.floorSheet.isEmpty());
        kai->sendKey(VbKey::Escape);
        kai->sendKey(VbKey::Escape);
        settle();
        EXPECT_EQ(front(), QStringLiteral("JSMENU"));
    }
    // Back to the menu by its detail print (key 2): its activation runs.
    void returnToTheMenu()
    {
        ASSERT_TRUE(qmv::test::keyToForm(nav, QStringLiteral("JSMENU"), VbKey::D0 + 2));
        settle();
        ASSERT_EQ(front(), QStringLiteral("JSMENU"));
    }

    static void expectSameFigures(const Figures& got, const Figures& clean)
    {
        EXPECT_EQ(got.wholeListPlates, clean.wholeListPlates);
        EXPECT_EQ(got.wholeList, clean.wholeList);
        EXPECT_EQ(got.floorPlates, clean.floorPlates);
        EXPECT_EQ(got.floorSheet, clean.floorSheet);
    }

    std::unique_ptr<StepsElsewhere> other;
};

// dorvan1 started while the other program's step has the list: its menu,
// no box; the tallies while the step still holds read the lines as the
// start's and the menu's rewrites leave them, and write nothing; once the
// step is over the first tally makes the owed rewrites, and every figure
// is the clean one.
TEST_F(StartBesideStep, Dorvan1ComesUpAtOnceAndItsTalliesCountTheLinesAsItsRewritesLeaveThem)
{
    QMV_SKIP_UNLESS_FORKABLE();
    other = std::make_unique<StepsElsewhere>(QStringLiteral("GENBA001.MDB"));
    for (shared::StampingStep step : {shared::StampingStep::Transfer, shared::StampingStep::TagPrint}) {
        SCOPED_TRACE(shared::stampingStepName(step).toStdString());
        if (step == shared::StampingStep::TagPrint) {
            // Once more from a return to the menu beside the step.
            list()->exec(QStringLiteral("UPDATE 加工テーブル SET 定着板数 = 0, 予備3 = 0 WHERE 行No = 1"));
            ASSERT_TRUE(other->begin(step, StepHolds::Writing));
            StepsElsewhere::waitLongerThanTheStep(*list());
            returnToTheMenu();
            EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(u'|').toStdString();
        } else {
            ASSERT_TRUE(other->begin(step, StepHolds::Writing));
            StepsElsewhere::waitLongerThanTheStep(*list());
            const QStringList said = startSaying(DorvanProfile::dorvan1());
            ASSERT_EQ(front(), QStringLiteral("JSMENU"));
            EXPECT_EQ(said, QStringList());
        }
        // The menu came while the step holds the list; nothing written.
        ASSERT_TRUE(other->stillHolds());
        EXPECT_EQ(platesStored(), QVariant(0));

        const Figures beside = dorvan1Figures(false);
        ASSERT_TRUE(other->stillHolds());
        EXPECT_EQ(platesStored(), QVariant(0));
        other->end();

        // The floor tally first this time: it makes the owed rewrites.
        const Figures after = dorvan1Figures(true);
        EXPECT_EQ(platesStored(), QVariant(6));
        const Figures clean = dorvan1Figures(false);
        EXPECT_EQ(clean.wholeListPlates, 6);
        EXPECT_EQ(clean.floorPlates, 6);
        expectSameFigures(beside, clean);
        expectSameFigures(after, clean);
        EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(u'|').toStdString();
        msgs.clear();
    }
}

// dorvan2 started on its registered names while the step has the list:
// the name list, no box; its tally of the picked name beside the step and
// after it counts the plates of a clean start.
TEST_F(StartBesideStep, Dorvan2ComesUpAtOnceAndItsTallyCountsTheLinesAsItsRewritesLeaveThem)
{
    QMV_SKIP_UNLESS_FORKABLE();
    other = std::make_unique<StepsElsewhere>(QStringLiteral("GENBA001.MDB"));
    ASSERT_TRUE(other->begin(shared::StampingStep::Transfer, StepHolds::Writing));
    StepsElsewhere::waitLongerThanTheStep(*list());
    const QStringList said = startSaying(DorvanProfile::dorvan2(), QStringLiteral("0"));
    ASSERT_EQ(front(), QStringLiteral("touroku"));
    EXPECT_EQ(said, QStringList());
    ASSERT_TRUE(other->stillHolds());
    EXPECT_EQ(platesStored(), QVariant(0));
    nav.form(QStringLiteral("touroku"))->control<DataGrid>(QStringLiteral("tourokumei"))->clickCell(0, 1);

    const auto tally = [this] {
        Figures f;
        EXPECT_TRUE(qmv::test::keyToForm(nav, QStringLiteral("touroku"), VbKey::F1));
        settle();
        EXPECT_EQ(front(), QStringLiteral("JS"));
        if (!screen() || !screen()->result())
            return f;
        readWholeList(f);
        key(VbKey::Escape);
        EXPECT_EQ(front(), QStringLiteral("touroku"));
        return f;
    };
    const Figures beside = tally();
    ASSERT_TRUE(other->stillHolds());
    EXPECT_EQ(platesStored(), QVariant(0));
    other->end();
    const Figures after = tally();
    EXPECT_EQ(platesStored(), QVariant(6));
    const Figures clean = tally();
    EXPECT_EQ(clean.wholeListPlates, 6);
    expectSameFigures(beside, clean);
    expectSameFigures(after, clean);
    EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(u'|').toStdString();
}

// Both starts beside a step whose commit holds the list's file against
// reading too, the program opening the file only then: the first window
// comes while the step still holds, with no box, and nothing is written;
// once the step is over the first tallies make the owed rewrites and count
// what they count after a clean start.
class StartBesideACommit : public StartBesideStep, public ::testing::WithParamInterface<bool> {};

TEST_P(StartBesideACommit, TheFirstWindowComesAtOnceAndTheTalliesCountAsAfterACleanStart)
{
    QMV_SKIP_UNLESS_FORKABLE();
    const bool two = GetParam();
    other = std::make_unique<StepsElsewhere>(QStringLiteral("GENBA001.MDB"));
    {
        list()->exec(QStringLiteral("UPDATE 加工テーブル SET 定着板数 = 0, 予備3 = 0 WHERE 行No = 1"));
        genba.reset();
        DatabaseRegistry::release(kGenba);
        ASSERT_TRUE(other->begin(shared::StampingStep::Transfer, StepHolds::Everything));
        StepsElsewhere::waitLongerThanTheStep(*list());
        const QStringList said = two ? startSaying(DorvanProfile::dorvan2(), QStringLiteral("0"))
                                     : startSaying(DorvanProfile::dorvan1());
        ASSERT_EQ(front(), two ? QStringLiteral("touroku") : QStringLiteral("JSMENU"));
        EXPECT_EQ(said, QStringList());
        ASSERT_TRUE(other->stillHolds());
        other->end();
        EXPECT_EQ(platesStored(), QVariant(0));
        if (two) {
            nav.form(QStringLiteral("touroku"))->control<DataGrid>(QStringLiteral("tourokumei"))->clickCell(0, 1);
            const auto tally = [this] {
                Figures f;
                EXPECT_TRUE(qmv::test::keyToForm(nav, QStringLiteral("touroku"), VbKey::F1));
                settle();
                EXPECT_EQ(front(), QStringLiteral("JS"));
                if (!screen() || !screen()->result())
                    return f;
                readWholeList(f);
                key(VbKey::Escape);
                EXPECT_EQ(front(), QStringLiteral("touroku"));
                return f;
            };
            const Figures after = tally();
            EXPECT_EQ(platesStored(), QVariant(6));
            const Figures clean = tally();
            EXPECT_EQ(clean.wholeListPlates, 6);
            expectSameFigures(after, clean);
        } else {
            const Figures after = dorvan1Figures(true);
            EXPECT_EQ(platesStored(), QVariant(6));
            const Figures clean = dorvan1Figures(false);
            EXPECT_EQ(clean.wholeListPlates, 6);
            EXPECT_EQ(clean.floorPlates, 6);
            expectSameFigures(after, clean);
        }
        EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(u'|').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, StartBesideACommit, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) {
                             return std::string(p.param ? "Dorvan2" : "Dorvan1");
                         });

// A list without the columns zoriri's and Dador's starts add (restored
// from an older set), opened first in dorvan1 or dorvan2: the start adds
// them, says nothing, and the tallies count the anchor plates.
class OlderListInTheTallies : public StartBesideStep, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        StartBesideStep::SetUp();
        QStringList dropped = shared::list::entryListColumns();
        dropped << QStringLiteral("登録名形状別作業用");
        for (const QString& c : dropped)
            qmv::test::dropListColumn(*genba, c);
        ASSERT_FALSE(genba->columnExists(QStringLiteral("加工テーブル"), QStringLiteral("定着板数")));
        ASSERT_FALSE(genba->columnExists(QStringLiteral("加工テーブル"), QStringLiteral("圧接太さ")));
    }
    bool dorvan2() const { return GetParam(); }
};

TEST_P(OlderListInTheTallies, GetsTheColumnsTheTalliesReadAndCountsThePlates)
{
    const QStringList said = dorvan2() ? startSaying(DorvanProfile::dorvan2(), QStringLiteral("0"))
                                       : startSaying(DorvanProfile::dorvan1());
    EXPECT_EQ(said, QStringList());
    ASSERT_EQ(front(), dorvan2() ? QStringLiteral("touroku") : QStringLiteral("JSMENU"));
    for (const QString& c : shared::list::entryListColumns())
        EXPECT_TRUE(list()->columnExists(QStringLiteral("加工テーブル"), c)) << c.toStdString();
    EXPECT_EQ(list()->columnExists(QStringLiteral("加工テーブル"), QStringLiteral("登録名形状別作業用")), dorvan2());
    EXPECT_EQ(platesStored(), QVariant(6));
    Figures f;
    if (dorvan2()) {
        nav.form(QStringLiteral("touroku"))->control<DataGrid>(QStringLiteral("tourokumei"))->clickCell(0, 1);
        ASSERT_TRUE(qmv::test::keyToForm(nav, QStringLiteral("touroku"), VbKey::F1));
        settle();
        ASSERT_NE(screen(), nullptr);
        ASSERT_NE(screen()->result(), nullptr);
        readWholeList(f);
    } else {
        f = dorvan1Figures(false);
        EXPECT_EQ(f.floorPlates, 6);
    }
    EXPECT_EQ(f.wholeListPlates, 6);
    EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Programs, OlderListInTheTallies, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) {
                             return std::string(p.param ? "Dorvan2" : "Dorvan1");
                         });

} // namespace
} // namespace qmv::dorvan::test
