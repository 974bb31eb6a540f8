// pellun's list of names beside another program's transfer or tag print of
// the same list, in the middle of its commit: a name's entry refused, the
// list loads again at once while the other program still holds the list,
// its passes over the lines left for the next load.

#include "PellunTestSupport.h"

#include "platform/db/Database.h"
#include "support/KilledWrites.h"
#include "support/OpenElsewhere.h"
#include "support/StepElsewhere.h"

#include <QCheckBox>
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

// The list loaded while a step holds it: the guard of a list read from
// hand-written sheets stands as after a clean load, once the step is over
// (削除, F5, refused, no line deleted) and while it still holds the list.
TEST_F(ListBesideStep, TheGuardOfHandWrittenLinesStandsAfterALoadBesideAStep)
{
    QMV_SKIP_UNLESS_FORKABLE();
    qmv::test::StepsElsewhere other(QStringLiteral("GENBA001.MDB"));
    genba()->exec(QStringLiteral("UPDATE 加工テーブル SET 形状No = 0 WHERE 行No = 1"));
    const auto lines = [] { return genba()->scalar(QStringLiteral("SELECT COUNT(*) FROM 加工テーブル")).toInt(); };
    const auto deleteIsRefused = [&] {
        emit nav.form(QStringLiteral("TOUROKUKAKOU"))
            ->control<QTableWidget>(QStringLiteral("tourokumei"))
            ->cellClicked(0, 0);
        msgs.answer(Mb::OK, QStringLiteral("手書き読み取りのデータが有る現場です"));
        key(VbKey::F5);
        EXPECT_EQ(msgs.pending(), 0);
        EXPECT_EQ(lines(), 2);
    };
    struct Case {
        const char* what;
        bool step;
        qmv::test::StepHolds how;
    } cases[] = {
        {"no step", false, qmv::test::StepHolds::Writing},
        {"a transfer writing", true, qmv::test::StepHolds::Writing},
        {"a transfer committing", true, qmv::test::StepHolds::Everything},
    };
    start();
    settle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A load of the list: at the start, or back from the floor copy's
        // tally as from any program the list waits for.
        app.session.TegakiFlag = 0;
        if (c.step) {
            ASSERT_TRUE(other.begin(shared::StampingStep::Transfer, c.how));
            qmv::test::StepsElsewhere::waitLongerThanTheStep(*genba());
        }
        nav.unload(QStringLiteral("TOUROKUKAKOU"));
        nav.show(QStringLiteral("TOUROKUKAKOU"));
        settle();
        ASSERT_EQ(current(), QStringLiteral("TOUROKUKAKOU"));
        if (c.step) {
            EXPECT_TRUE(other.stillHolds());
            other.end();
        }
        deleteIsRefused();
    }
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
}

// pellun started while another program's step commits on the list, its
// file held against reading too and opened by the program only then: the
// name list comes while the step still holds, with no box; once the step is
// over the guard of hand-written lines stands as after a clean start, and
// the next load repairs the lines the start left.
TEST_F(ListBesideStep, TheStartComesAtOnceBesideACommit)
{
    QMV_SKIP_UNLESS_FORKABLE();
    qmv::test::StepsElsewhere other(QStringLiteral("GENBA001.MDB"));
    genba()->exec(QStringLiteral("UPDATE 加工テーブル SET 形状No = 0 WHERE 行No = 1"));
    genba()->exec(QStringLiteral("UPDATE 加工テーブル SET 頁行 = NULL"));
    const auto unlabelled = [] {
        return genba()->scalar(QStringLiteral("SELECT COUNT(*) FROM 加工テーブル WHERE 頁行 IS NULL")).toInt();
    };
    DatabaseRegistry::release(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"));
    ASSERT_TRUE(other.begin(shared::StampingStep::Transfer, qmv::test::StepHolds::Everything));
    qmv::test::StepsElsewhere::waitLongerThanTheStep(*genba());
    start();
    settle();
    ASSERT_EQ(current(), QStringLiteral("TOUROKUKAKOU"));
    EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(u'\n').toStdString();
    EXPECT_TRUE(other.stillHolds());
    other.end();
    EXPECT_EQ(unlabelled(), 2);
    emit nav.form(QStringLiteral("TOUROKUKAKOU"))->control<QTableWidget>(QStringLiteral("tourokumei"))->cellClicked(0, 0);
    msgs.answer(Mb::OK, QStringLiteral("手書き読み取りのデータが有る現場です"));
    key(VbKey::F5);
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_EQ(genba()->scalar(QStringLiteral("SELECT COUNT(*) FROM 加工テーブル")).toInt(), 2);
    nav.unload(QStringLiteral("TOUROKUKAKOU"));
    nav.show(QStringLiteral("TOUROKUKAKOU"));
    settle();
    ASSERT_EQ(current(), QStringLiteral("TOUROKUKAKOU"));
    EXPECT_EQ(unlabelled(), 0);
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
}

// pellun's print screen opened while another program's step has the list,
// writing or committing: it opens at once, with no box, its repair of the
// lines owed; once the step is over its print makes the repair first, and
// marks and dates the lines as after a clean opening.
TEST_F(ListBesideStep, ThePrintScreenOpensAtOnceAndItsPrintMakesTheRepairFirst)
{
    QMV_SKIP_UNLESS_FORKABLE();
    qmv::test::StepsElsewhere other(QStringLiteral("GENBA001.MDB"));
    struct Case {
        const char* what;
        bool step;
        qmv::test::StepHolds how;
    } cases[] = {
        {"no step", false, qmv::test::StepHolds::Writing},
        {"a tag print writing", true, qmv::test::StepHolds::Writing},
        {"a transfer committing", true, qmv::test::StepHolds::Everything},
    };
    genba()->exec(QStringLiteral("UPDATE 加工テーブル SET 形状No = 11, 部位 = 1, 階 = 2, 伸本定 = 1, 予備7 = '24/05/01'"));
    const auto dates = [] {
        QStringList out;
        for (const QVariantMap& r : genba()->rows(QStringLiteral("SELECT 加工日, 予備2 FROM 加工テーブル ORDER BY 行No")))
            out << r.value(QStringLiteral("加工日")).toString() + u'|' + r.value(QStringLiteral("予備2")).toString();
        return out;
    };
    start();
    settle();
    std::optional<QStringList> clean;
    std::optional<int> cleanMarked;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(current(), QStringLiteral("TOUROKUKAKOU"));
        genba()->exec(QStringLiteral("UPDATE 加工テーブル SET 加工日 = NULL, 予備2 = NULL, 表示ﾌﾗｸﾞ = 0"));
        if (c.step) {
            ASSERT_TRUE(other.begin(shared::StampingStep::TagPrint, c.how));
            qmv::test::StepsElsewhere::waitLongerThanTheStep(*genba());
        }
        emit nav.form(QStringLiteral("TOUROKUKAKOU"))
            ->control<QTableWidget>(QStringLiteral("tourokumei"))
            ->cellClicked(0, 0);
        click(QStringLiteral("Wexhal"));
        settle();
        ASSERT_EQ(current(), QStringLiteral("PRTWexhal"));
        EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(u'\n').toStdString();
        if (c.step) {
            EXPECT_TRUE(other.stillHolds());
            other.end();
            EXPECT_EQ(dates(), QStringList(2, QStringLiteral("|")));
        }
        Form* screen = nav.form(QStringLiteral("PRTWexhal"));
        screen->control<QCheckBox>(QStringLiteral("DadorMchk"))->setChecked(false);
        screen->control<QCheckBox>(QStringLiteral("DadorEfchk"))->setChecked(false);
        key(VbKey::F1);
        settle();
        ASSERT_EQ(current(), QStringLiteral("TOUROKUKAKOU"));
        const int marked = genba()->scalar(QStringLiteral("SELECT COUNT(*) FROM 加工テーブル WHERE 表示ﾌﾗｸﾞ = 1")).toInt();
        if (!clean) {
            clean = dates();
            cleanMarked = marked;
            EXPECT_EQ(*clean, QStringList(2, QStringLiteral("24/05/01|1")));
            EXPECT_EQ(marked, 2);
        }
        EXPECT_EQ(dates(), *clean);
        EXPECT_EQ(marked, *cleanMarked);
        msgs.clear();
    }
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
}


// The repair left owed at the print screen's opening stands until a print
// holds the list: while another program's entry has the list open, with a
// correction of a line it has not stored yet, the print is refused in the
// entry's words and writes nothing, the repair still owed; once the entry
// has stored the correction and ended, the print makes the repair over the
// corrected line and marks it with the figures the entry left.
TEST_F(ListBesideStep, AnOwedRepairWaitsForAnEntryElsewhereAndTakesItsCorrection)
{
    QMV_SKIP_UNLESS_FORKABLE();
    const QString folder = QStringLiteral("\\QMV\\DATA\\GENBA001");
    qmv::test::StepsElsewhere other(QStringLiteral("GENBA001.MDB"));
    genba()->exec(QStringLiteral("UPDATE 加工テーブル SET 形状No = 11, 部位 = 1, 階 = 2, 伸本定 = 1, 予備7 = '24/05/01'"));
    const auto lines = [] {
        QStringList out;
        for (const QVariantMap& r :
             genba()->rows(QStringLiteral("SELECT 加工日, 予備2, 表示ﾌﾗｸﾞ FROM 加工テーブル ORDER BY 行No")))
            out << r.value(QStringLiteral("加工日")).toString() + u'|' + r.value(QStringLiteral("予備2")).toString() + u'|'
                       + r.value(QStringLiteral("表示ﾌﾗｸﾞ")).toString();
        return out;
    };
    start();
    settle();
    ASSERT_EQ(current(), QStringLiteral("TOUROKUKAKOU"));
    // The list's own load repaired the lines; the print screen's repair is
    // seen on lines it has yet to make.
    genba()->exec(QStringLiteral("UPDATE 加工テーブル SET 加工日 = NULL, 予備2 = NULL, 表示ﾌﾗｸﾞ = 0"));
    ASSERT_TRUE(other.begin(shared::StampingStep::TagPrint, qmv::test::StepHolds::Writing));
    qmv::test::StepsElsewhere::waitLongerThanTheStep(*genba());
    emit nav.form(QStringLiteral("TOUROKUKAKOU"))->control<QTableWidget>(QStringLiteral("tourokumei"))->cellClicked(0, 0);
    click(QStringLiteral("Wexhal"));
    settle();
    ASSERT_EQ(current(), QStringLiteral("PRTWexhal"));
    other.end();
    Form* screen = nav.form(QStringLiteral("PRTWexhal"));
    screen->control<QCheckBox>(QStringLiteral("DadorMchk"))->setChecked(false);
    screen->control<QCheckBox>(QStringLiteral("DadorEfchk"))->setChecked(false);
    const QStringList unrepaired(2, QStringLiteral("||0"));
    {
        const auto entry = qmv::test::listOpenElsewhere(folder, QStringLiteral("GENBA001.MDB"));
        msgs.answer(Mb::OK, QStringLiteral("は、いま入力中です。\r入力を終了してから、もう一度エフ印刷して下さい。"));
        key(VbKey::F1);
        settle();
        EXPECT_EQ(current(), QStringLiteral("PRTWexhal"));
        EXPECT_EQ(msgs.pending(), 0);
        EXPECT_EQ(lines(), unrepaired);
        // The entry's correction of line 2, stored as its clerk leaves the line.
        genba()->exec(QStringLiteral("UPDATE 加工テーブル SET 予備7 = '24/06/03' WHERE 行No = 2"));
    }
    key(VbKey::F1);
    settle();
    ASSERT_EQ(current(), QStringLiteral("TOUROKUKAKOU"));
    EXPECT_EQ(lines(), (QStringList{QStringLiteral("24/05/01|1|1"), QStringLiteral("24/06/03|1|1")}));
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
}

} // namespace
} // namespace qmv::pellun::test
