// What Dador's start and its returns to the start form leave beside another
// program's transfer or tag print of the list is owed, and the clerk meets
// nothing of it: the start form comes at once, its writes done at the next
// return; a visit's tag marks never count in the next visit, whether the
// return's clearing ran or the tag print's opening finished it; the guard
// of a list read from hand-written sheets stands as after a clean start.
// Each way is measured against the same keys with no step beside, and the
// answers come while the other program still holds the list.

#include "DadorTestSupport.h"

#include "platform/db/Database.h"
#include "platform/grid/DataGrid.h"
#include "platform/print/PrintContext.h"
#include "shared/StampingSteps.h"
#include "shared/forms/ListPreviewGrid.h"
#include "shared/forms/entry/DADOR.h"
#include "shared/forms/tags/PRTEFU.h"
#include "shared/tags/TagRows.h"
#include "support/Children.h"
#include "support/CaseNames.h"
#include "support/FormSteps.h"
#include "support/KilledWrites.h"
#include "support/StepElsewhere.h"
#include "support/WindowActivation.h"

#include <QSqlQuery>
#include <QTableView>
#include <QTest>

#include <memory>
#include <optional>

namespace qmv::dador::test {
namespace {

using qmv::test::StepHolds;
using qmv::test::StepsElsewhere;

const QString kGenba = QStringLiteral("\\QMV\\DATA\\GENBA001.MDB");
const QString kStart = QStringLiteral("SUBMENU");
const QString kTags = QStringLiteral("PRTEFU");
const QString kNothingMarked = QStringLiteral("印字対象となる行が選択されていません！！");

std::shared_ptr<Database> genba()
{
    return DatabaseRegistry::open(kGenba);
}

QList<int> linesWhere(const QString& condition)
{
    QList<int> out;
    QSqlQuery q = genba()->exec(QStringLiteral("SELECT 行No FROM 加工テーブル WHERE %1 ORDER BY 行No").arg(condition));
    while (q.next())
        out << q.value(0).toInt();
    return out;
}

// Where another program's step stands while the clerk goes on.
struct Beside {
    const char* what;
    std::optional<shared::StampingStep> step; // none: a clean run
    StepHolds how = StepHolds::Writing;
};

const Beside kBeside[] = {
    {"no step", std::nullopt},
    {"a transfer writing", shared::StampingStep::Transfer, StepHolds::Writing},
    {"a transfer committing", shared::StampingStep::Transfer, StepHolds::Everything},
    {"a tag print writing", shared::StampingStep::TagPrint, StepHolds::Writing},
};

class OwedBesideStep : public DadorTest {
protected:
    void SetUp() override
    {
        makeDataFolder();
        Printers::setInstalledForTests({QStringLiteral("Canon LBP")}, QStringLiteral("Canon LBP"));
        Printers::setBackendFactory([](const QString&) { return std::make_unique<RecordingBackend>(); });
    }
    void TearDown() override { Printers::resetForTests(); }

    // Three lines that each give a tag, shape 1; `firstShape` for the first.
    static void threeLines(int firstShape = 1)
    {
        for (int gyo = 1; gyo <= 3; ++gyo)
            genba()->exec(QStringLiteral("INSERT INTO 加工テーブル (行No, 追加No, 頁, 行, 頁行, 太さ, 形状No, 伸切寸, 合計, "
                                         "寸法1, 本数, ヶ所) VALUES (?, 0, 1, ?, ?, 13, ?, 2000, 4, 2000, 2, 2)"),
                          {gyo, gyo, QStringLiteral("1\r /\r%1").arg(gyo), gyo == 1 ? firstShape : 1});
    }
    shared::forms::PRTEFU* tags() const { return qobject_cast<shared::forms::PRTEFU*>(nav.form(kTags)); }
    // The lines the tag print's list shows marked.
    QList<int> shownMarks() const
    {
        QList<int> out;
        shared::ListPreviewGrid& p = tags()->preview();
        for (int pos = 0; pos < p.data()->RecordCount(); ++pos)
            if (p.grid()->cellText(pos, shared::ListPreviewGrid::kMarkColumn) == QStringLiteral("☑"))
                out << p.data()->valueAt(pos, QStringLiteral("行No")).toInt();
        return out;
    }
    void openTags()
    {
        ASSERT_EQ(current(), kStart);
        key(VbKey::F8);
        qmv::test::settle();
        ASSERT_EQ(current(), kTags);
    }
    // Enter on the line `gyo` of the tag print's list: its mark toggles.
    void markLine(int gyo)
    {
        shared::ListPreviewGrid& p = tags()->preview();
        for (int pos = 0; pos < p.data()->RecordCount(); ++pos)
            if (p.data()->valueAt(pos, QStringLiteral("行No")).toInt() == gyo)
                p.grid()->setBookmark(p.data()->bookmarkAt(pos));
        key(VbKey::Return);
    }
    // A visit that marks lines 1 and 2 and ends with Esc while `b`'s step
    // (begun at the Esc) holds the list.
    void visitMarkingTwoLines(StepsElsewhere& other, const Beside& b)
    {
        openTags();
        markLine(1);
        markLine(2);
        ASSERT_EQ(linesWhere(QStringLiteral("エフ印刷マーク = -1")), (QList<int>{1, 2}));
        if (b.step) {
            ASSERT_TRUE(other.begin(*b.step, b.how));
            StepsElsewhere::waitLongerThanTheStep(*genba());
        }
        key(VbKey::Escape);
        qmv::test::settle();
        ASSERT_EQ(current(), kStart);
        if (b.step) {
            // Back at once: the step still holds, the clearing left. A
            // commit lets the list be read once it is over.
            EXPECT_TRUE(other.stillHolds());
            if (b.how == StepHolds::Everything)
                other.end();
            EXPECT_EQ(linesWhere(QStringLiteral("エフ印刷マーク = -1")), (QList<int>{1, 2}));
        } else {
            EXPECT_TRUE(linesWhere(QStringLiteral("エフ印刷マーク <> 0")).isEmpty());
        }
    }
    // The next visit as the clerk meets it: no line marked, F9 says so, the
    // line marked now is the one printed and stamped.
    void nextVisitCountsItsOwnMarksOnly()
    {
        EXPECT_TRUE(shownMarks().isEmpty());
        msgs.answer(Mb::OK, kNothingMarked);
        key(VbKey::F9);
        EXPECT_EQ(msgs.pending(), 0);
        ASSERT_EQ(current(), kTags);
        markLine(3);
        EXPECT_EQ(shownMarks(), QList<int>{3});
        EXPECT_EQ(linesWhere(QStringLiteral("エフ印刷マーク = -1")), QList<int>{3});
        key(VbKey::F9);
        ASSERT_EQ(current(), QStringLiteral("PRTEFULAY"));
        key(VbKey::F5); // A4 sheets
        qmv::test::settle();
        EXPECT_EQ(current(), kStart);
        EXPECT_EQ(linesWhere(QStringLiteral("エフ印刷指示F = '済'")), QList<int>{3});
        genba()->exec(QStringLiteral("UPDATE 加工テーブル SET エフ印刷指示F = NULL, エフ印刷指示日時 = NULL"));
    }
};

// The marks left by a return beside a step: the step let go before the next
// F8, or still holding at it (its transaction open, the list readable).
TEST_F(OwedBesideStep, AVisitsTagMarksNeverCountInTheNextVisit)
{
    QMV_SKIP_UNLESS_FORKABLE();
    StepsElsewhere other(QStringLiteral("GENBA001.MDB"));
    threeLines();
    start();
    qmv::test::settle();
    for (const Beside& b : kBeside) {
        for (bool holdsAtF8 : {false, true}) {
            if (holdsAtF8 && (!b.step || b.how == StepHolds::Everything))
                continue; // a commit holding the file against reading lets no list be shown
            SCOPED_TRACE(std::string(b.what) + (holdsAtF8 ? ", still at F8" : ""));
            visitMarkingTwoLines(other, b);
            if (HasFatalFailure())
                return;
            if (b.step && !holdsAtF8 && b.how != StepHolds::Everything)
                other.end();
            openTags();
            if (holdsAtF8) {
                // The opening did not wait for the step.
                EXPECT_TRUE(other.stillHolds());
                EXPECT_TRUE(shownMarks().isEmpty());
                other.end();
            }
            // Finished by the opening, or owed until the clerk's first mark.
            if (!holdsAtF8) {
                EXPECT_TRUE(linesWhere(QStringLiteral("エフ印刷マーク <> 0")).isEmpty());
            }
            nextVisitCountsItsOwnMarksOnly();
            if (HasFatalFailure())
                return;
        }
    }
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
}

// A step that keeps coming back: every return and every opening meets it,
// and no mark of an earlier visit ever counts.
TEST_F(OwedBesideStep, AStepThatKeepsComingBackNeverLetsAnEarlierMarkCount)
{
    QMV_SKIP_UNLESS_FORKABLE();
    StepsElsewhere other(QStringLiteral("GENBA001.MDB"));
    threeLines();
    start();
    qmv::test::settle();
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        openTags();
        EXPECT_TRUE(shownMarks().isEmpty());
        markLine(round + 1);
        EXPECT_EQ(shownMarks(), QList<int>{round + 1});
        ASSERT_TRUE(other.begin(shared::StampingStep::Transfer, StepHolds::Writing));
        StepsElsewhere::waitLongerThanTheStep(*genba());
        key(VbKey::Escape);
        qmv::test::settle();
        ASSERT_EQ(current(), kStart);
        openTags();
        EXPECT_TRUE(other.stillHolds());
        EXPECT_TRUE(shownMarks().isEmpty());
        key(VbKey::Escape);
        qmv::test::settle();
        other.end();
    }
    openTags();
    nextVisitCountsItsOwnMarksOnly();
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
}

// Dador's start beside a step: the start form comes at once, with no box;
// once the step is over the next return does what the start left, as a
// clean start does it.
class StartBesideStep : public OwedBesideStep, public ::testing::WithParamInterface<Beside> {};

TEST_P(StartBesideStep, TheStartFormComesAtOnceAndTheNextReturnDoesWhatTheStartLeft)
{
    QMV_SKIP_UNLESS_FORKABLE();
    const Beside b = GetParam();
    StepsElsewhere other(QStringLiteral("GENBA001.MDB"));
    threeLines();
    // What the start writes: slit bars class 5, no empty welds, the
    // project's grade and maker 0 on every line.
    genba()->exec(QStringLiteral("UPDATE 加工テーブル SET 予備2 = NULL, 圧接 = NULL, SD = 99, メーカー = 9"));
    genba()->exec(QStringLiteral("UPDATE 加工テーブル SET 名称 = ? WHERE 行No = 2"), {QStringLiteral("縦ｽﾘｯﾄ筋　")});
    const auto startWork = [] {
        return linesWhere(QStringLiteral("(行No = 2 AND 予備2 = 5 OR 行No <> 2 AND 予備2 = 1) "
                                         "AND 圧接 = 0 AND SD <> 99 AND メーカー = 0"));
    };
    // The program opens the list as it starts.
    DatabaseRegistry::release(kGenba);
    if (b.step) {
        ASSERT_TRUE(other.begin(*b.step, b.how));
        StepsElsewhere::waitLongerThanTheStep(*genba());
    }
    start();
    qmv::test::settle();
    ASSERT_EQ(current(), kStart);
    EXPECT_TRUE(msgs.shown().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
    if (b.step) {
        // The start did not wait for the step, and wrote nothing beside it.
        EXPECT_TRUE(other.stillHolds());
        other.end();
        EXPECT_TRUE(startWork().isEmpty());
        // The tag print opens and comes back: a return.
        openTags();
        key(VbKey::Escape);
        qmv::test::settle();
        ASSERT_EQ(current(), kStart);
    }
    EXPECT_EQ(startWork(), (QList<int>{1, 2, 3}));
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Steps, StartBesideStep, ::testing::ValuesIn(kBeside),
                         [](const ::testing::TestParamInfo<Beside>& i) {
                             return qmv::test::caseName(i.param.what);
                         });

// F8 while another program's step has the list in hand: the tag print opens
// while the step still holds, saying nothing, as without the step.
TEST_F(OwedBesideStep, TheTagPrintOpensAtOnceBesideAStep)
{
    QMV_SKIP_UNLESS_FORKABLE();
    StepsElsewhere other(QStringLiteral("GENBA001.MDB"));
    threeLines();
    start();
    qmv::test::settle();
    for (shared::StampingStep step : {shared::StampingStep::Transfer, shared::StampingStep::TagPrint}) {
        SCOPED_TRACE(shared::stampingStepName(step).toStdString());
        ASSERT_TRUE(other.begin(step, StepHolds::Writing));
        StepsElsewhere::waitLongerThanTheStep(*genba());
        openTags();
        EXPECT_TRUE(other.stillHolds());
        EXPECT_EQ(tags()->preview().data()->RecordCount(), 3);
        EXPECT_EQ(tags()->preview().picturesMade(), 3);
        key(VbKey::Escape);
        qmv::test::settle();
        other.end();
    }
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
}

// The print keys of the start form while another program's step commits
// on the list, its file held against reading too: each says at once, in
// the words the entry refuses in, that the step has the list, and the start
// form stays and takes the next key; once the step is over the key opens
// its form on the whole list, as after a clean start.
TEST_F(OwedBesideStep, ThePrintKeysSayAtOnceThatACommittingStepHasTheList)
{
    QMV_SKIP_UNLESS_FORKABLE();
    struct Case {
        int key;
        const char* form;
    };
    const Case cases[] = {{VbKey::F8, "PRTEFU"},   {VbKey::F6, "PRTKAKOU"}, {VbKey::F7, "PRTMESAI"},
                          {VbKey::F9, "PRTKEIJO"}, {VbKey::D0, "PRTKAKOU4"}};
    StepsElsewhere other(QStringLiteral("GENBA001.MDB"));
    threeLines();
    start();
    qmv::test::settle();
    for (shared::StampingStep step : {shared::StampingStep::Transfer, shared::StampingStep::TagPrint}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(shared::stampingStepName(step).toStdString() + " " + c.form);
            ASSERT_EQ(current(), kStart);
            ASSERT_TRUE(other.begin(step, StepHolds::Everything));
            StepsElsewhere::waitLongerThanTheStep(*genba());
            msgs.answer(Mb::OK, shared::entryRefusalWhileStamping(QStringLiteral("GENBA001.MDB"), step));
            key(c.key);
            qmv::test::settle();
            EXPECT_EQ(msgs.pending(), 0);
            EXPECT_EQ(current(), kStart);
            EXPECT_TRUE(other.stillHolds());
            other.end();
            key(c.key);
            qmv::test::settle();
            ASSERT_EQ(current(), QString::fromLatin1(c.form));
            if (c.key == VbKey::F8) {
                EXPECT_EQ(tags()->preview().data()->RecordCount(), 3);
                EXPECT_EQ(tags()->preview().picturesMade(), 3);
            }
            nav.hide(current());
            nav.unload(QString::fromLatin1(c.form));
            nav.show(kStart);
            qmv::test::settle();
        }
    }
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
}

// Another desk's visit of the tag print on the same list (another Dador, a
// process of its own): its opening, then its marks of `lines`, held until
// the returned value goes in that program, whose end (or kill) takes its
// visit's lock with it.
std::shared_ptr<void> visitElsewhere(const QList<int>& lines)
{
    struct Visit {
        std::shared_ptr<Database> list;
        std::shared_ptr<shared::tags::MarksVisit> visit;
    };
    try {
        auto v = std::make_shared<Visit>();
        v->list = std::make_shared<Database>(DataRoot::resolve(kGenba), QStringLiteral("another-desk"));
        v->visit = std::make_shared<shared::tags::MarksVisit>();
        if (!v->visit->open(*v->list))
            return nullptr;
        for (int gyo : lines)
            shared::tags::toggleRowMark(
                *v->list, v->list->scalar(QStringLiteral("SELECT _rowid FROM 加工テーブル WHERE 行No = ?"), {gyo}).toLongLong(),
                v->visit.get());
        return v;
    } catch (const std::exception&) {
        return nullptr;
    }
}

// Marks another desk's visit left in the list (its return's clearing left
// beside a step, or its program killed): no visit holds them, and this
// desk, long past its own return, opens F8 on none of them.
TEST_F(OwedBesideStep, MarksAVisitElsewhereLeftNeverCountHere)
{
    QMV_SKIP_UNLESS_FORKABLE();
    threeLines();
    start();
    qmv::test::settle();
    {
        const qmv::test::HeldElsewhere other([] { return visitElsewhere({1, 2}); }, "the other desk's visit");
        ASSERT_EQ(linesWhere(QStringLiteral("エフ印刷マーク = -1")), (QList<int>{1, 2}));
    }
    ASSERT_EQ(linesWhere(QStringLiteral("エフ印刷マーク = -1")), (QList<int>{1, 2}));
    openTags();
    EXPECT_TRUE(linesWhere(QStringLiteral("エフ印刷マーク <> 0")).isEmpty());
    nextVisitCountsItsOwnMarksOnly();
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
}

// Two desks in the tag print of one list at once: neither opening clears
// the marks of a visit open elsewhere, which are the list's marks for both;
// this desk's mark made before the other desk opened is printed and stamped.
TEST_F(OwedBesideStep, AnOpeningLeavesTheMarksOfAVisitOpenElsewhere)
{
    QMV_SKIP_UNLESS_FORKABLE();
    threeLines();
    start();
    qmv::test::settle();
    {
        const qmv::test::HeldElsewhere other([] { return visitElsewhere({1, 2}); }, "the other desk's visit");
        openTags();
        EXPECT_EQ(shownMarks(), (QList<int>{1, 2}));
        EXPECT_EQ(linesWhere(QStringLiteral("エフ印刷マーク = -1")), (QList<int>{1, 2}));
        key(VbKey::Escape);
        qmv::test::settle();
        ASSERT_EQ(current(), kStart);
    }
    // The start form's return cleared them; this desk marks line 3, then
    // the other desk opens its tag print.
    openTags();
    markLine(3);
    const qmv::test::HeldElsewhere other([] { return visitElsewhere({}); }, "the other desk's visit");
    EXPECT_EQ(linesWhere(QStringLiteral("エフ印刷マーク = -1")), QList<int>{3});
    key(VbKey::F9);
    ASSERT_EQ(current(), QStringLiteral("PRTEFULAY"));
    key(VbKey::F5); // A4 sheets
    qmv::test::settle();
    EXPECT_EQ(current(), kStart);
    EXPECT_EQ(linesWhere(QStringLiteral("エフ印刷指示F = '済'")), QList<int>{3});
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
}

// A list read from hand-written sheets keeps its guard after a start beside
// a step: F1, F1 (the list), Delete is refused as after a clean start.
class GuardAfterStartBesideStep : public OwedBesideStep, public ::testing::WithParamInterface<Beside> {};

TEST_P(GuardAfterStartBesideStep, DeleteInTheEntryIsRefusedAsAfterACleanStart)
{
    QMV_SKIP_UNLESS_FORKABLE();
    const Beside b = GetParam();
    StepsElsewhere other(QStringLiteral("GENBA001.MDB"));
    threeLines(0);
    // The program opens the list as it starts.
    DatabaseRegistry::release(kGenba);
    if (b.step) {
        ASSERT_TRUE(other.begin(*b.step, b.how));
        StepsElsewhere::waitLongerThanTheStep(*genba());
    }
    start();
    qmv::test::settle();
    ASSERT_EQ(current(), kStart);
    if (b.step) {
        EXPECT_TRUE(other.stillHolds());
        other.end();
    }
    key(VbKey::F1);
    qmv::test::settle();
    ASSERT_EQ(current(), QStringLiteral("DADOR"));
    // F1 in the member box: the list, on its page/row column.
    key(VbKey::F1);
    qmv::test::settle();
    auto* entry = qobject_cast<shared::DADOR*>(nav.form(QStringLiteral("DADOR")));
    ASSERT_TRUE(entry);
    ASSERT_EQ(entry->grid()->Col(), shared::DADOR::PosPageRow);
    msgs.answer(Mb::OK, QStringLiteral("手書き読み取りのデータが有る現場です\r行の削除は出来ません。"));
    key(VbKey::Delete);
    qmv::test::settle();
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_EQ(linesWhere(QStringLiteral("1 = 1")), (QList<int>{1, 2, 3}));
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Steps, GuardAfterStartBesideStep, ::testing::ValuesIn(kBeside),
                         [](const ::testing::TestParamInfo<Beside>& i) {
                             return qmv::test::caseName(i.param.what);
                         });

} // namespace
} // namespace qmv::dador::test
