// dorvan1's floor and member tallies: its choices as row filters and labels,
// its policy on the shared engine, and the two screens driven by their
// controls and keys.

#include "dorvan/DorvanFixture.h"
#include "dorvan/DorvanForms.h"
#include "dorvan/engine/FloorTallyChoices.h"
#include "platform/core/MessageService.h"
#include "platform/core/SettingsStore.h"
#include "platform/ui/TextBox.h"
#include "shared/forms/BUIJS.h"
#include "shared/forms/KAIJS.h"
#include "shared/tally/SavedTallyTables.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace qmv::dorvan::test {
namespace {

using shared::tally::FloorRange;
using shared::tally::FloorTallyRequest;

// EXPECT_EQ on vectors also compares order, so the sets must come out exactly as listed: steel 15
// yields 0, 1, 4, 3, 5 and not a sorted set.
TEST(FloorTallyChoicesTest, SteelAndMaterialBitsBecomeClassSets)
{
    struct Case {
        int steel, material;
        std::vector<int> steelClasses, processing;
    };
    // The steel choice is a sum of bits: 1 adds classes 0 and 1, 2 adds class 4, 4 adds class 3
    // and 8 adds class 5. So 12 = 4 + 8 gives {3, 5} and 3 = 1 + 2 gives {0, 1, 4}. Steel 0 has no
    // bit set, yet it selects class 2 instead of leaving the condition out. In the material choice
    // 1 gives class 1, 4 gives class 3 and 8 gives class 4, while a full 15 needs no condition.
    const Case cases[] = {
        {0, 15, {2}, {}},                 // ウルボン alone
        {1, 15, {0, 1}, {}},              // 異形: 予備2 empty, 0 or 1
        {3, 0, {0, 1, 4}, {}},            // 異形･ネジ; material 0 is no filter
        {12, 5, {3, 5}, {1, 3}},          // 高強度･スリット; 生材 and 切断
        {15, 8, {0, 1, 4, 3, 5}, {4}},    // everything but ウルボン; 切断加工
        {16, 16, {}, {}},                 // outside the sets: no condition
        {-1, -1, {}, {}},
    };
    for (const Case& c : cases) {
        const auto f = floorRowFilter(c.steel, c.material);
        EXPECT_EQ(f.steelClasses, c.steelClasses) << c.steel;
        EXPECT_EQ(f.processingClasses, c.processing) << c.material;
    }
}

// The same choice value reads differently by place, so a label cannot be reused between screens
// without its word set or its cut flag.
TEST(FloorTallyChoicesTest, LabelsNameTheChoice)
{
    struct Case {
        int value;
        MaterialWords words;
        const char* text;
    };
    // Bits are joined with ･ in ascending order, so 13 = 1 + 4 + 8 reads 生･切･切加. Value 0 depends
    // on the word set: Member says すべて, FloorRun says nothing. A value beyond the four bits, such
    // as 16, gives an empty text.
    const Case materials[] = {
        {1, MaterialWords::FloorRun, "生材"},     {1, MaterialWords::Short, "生"},
        {8, MaterialWords::FloorRun, "切断加"},   {8, MaterialWords::Member, "切断加工"},
        {8, MaterialWords::Short, "切加"},        {3, MaterialWords::FloorRun, "生･生加"},
        {13, MaterialWords::Short, "生･切･切加"}, {15, MaterialWords::Short, "すべて"},
        {0, MaterialWords::Member, "すべて"},     {0, MaterialWords::FloorRun, ""},
        {16, MaterialWords::Member, ""},
    };
    for (const Case& c : materials)
        EXPECT_EQ(materialChoiceText(c.value, c.words), QString::fromUtf8(c.text)) << c.value;
    struct Steel {
        int value;
        bool cut;
        const char* text;
    };
    // A single bit gets のみ, several are joined without it: 1 is 異形のみ, 6 = 2 + 4 is ネジ･高強度. With
    // the cut flag スリット drops out, so 15 loses its last word and 8 has nothing left to name.
    const Steel steels[] = {
        {0, false, "ウルボン"}, {1, false, "異形のみ"}, {6, false, "ネジ･高強度"},
        {15, false, "異形･ネジ･高強度･スリット"}, {15, true, "異形･ネジ･高強度"}, {8, true, ""},
        {8, false, "スリットのみ"}, {16, false, ""},
    };
    for (const Steel& s : steels)
        EXPECT_EQ(steelChoiceText(s.value, s.cut), QString::fromUtf8(s.text)) << s.value;
}

TEST(FloorTallyChoicesTest, OptionGroupsFollowTheSteelChoice)
{
    using P = std::pair<bool, bool>;
    // 12 and 8 differ only by bit 4, which turns the first group on; 10 and 8 differ only by bit
    // 2, which turns the second on. Choice 0 shows the first group as well, and 7, holding both
    // bits, shows both.
    EXPECT_EQ(floorShapeGroups(0), P(true, false));
    EXPECT_EQ(floorShapeGroups(12), P(true, false));
    EXPECT_EQ(floorShapeGroups(10), P(false, true));
    EXPECT_EQ(floorShapeGroups(8), P(false, false));
    EXPECT_EQ(floorShapeGroups(7), P(true, true));
    EXPECT_EQ(floorShapeGroups(16), P(false, false));
}

// Shared setup for the tests that need rows, stored settings or a screen. A test adds its rows,
// shows a form through the navigator, queues the expected messages and then drives the form by
// keys and clicks.
class DorvanFloorTally : public DorvanDataTest {
protected:
    void SetUp() override
    {
        // The base fixture is prepared first and torn down last, so the database and the settings
        // store are used only between the two.
        DorvanDataTest::SetUp();
        Settings::SaveSetting(QStringLiteral("Dador"), QStringLiteral("重量集計"), QStringLiteral("階別集計定取"),
                              QStringLiteral("0"));
        // Written before every test because the stored value can change during one:
        // HoopWeldsCountByTheirSwitch leaves it at 0.
        Settings::SaveSetting(QStringLiteral("Dador"), QStringLiteral("重量集計"), QStringLiteral("溶接フープの圧接数"),
                              QStringLiteral("1"));
        // The site database the screens work on; the save test opens GENBA001.MDB again by path to
        // create its tables there.
        app.session.SentakuDBMei = QStringLiteral("GENBA001.MDB");
        app.session.dbTorvel = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\TORVEL.MDB"));
        registerDorvanForms(nav, app, QString());
    }
    void TearDown() override
    {
        // The navigator is ended while the session and its open TORVEL.MDB are still in place;
        // only then is the session replaced with an empty one.
        nav.endProgram();
        app.session = Session();
        DorvanDataTest::TearDown();
    }

    // `bars` D10 3.5 m standard bars on a floor and member.
    void bar(int line, int floor, int member, int bars, QVariant shape = 1, QVariant steel = QVariant(),
             int futosa = 10)
    {
        // A bar weighs 3.5 m × 0.56 kg/m = 1.96 kg, the figure behind the expected totals: 25 bars
        // are 49 kg, 50 are 98 and 100 are 196. The cut length of 3500 mm equals the standard
        // length, so standard and fitted weights agree for these rows. The steel class is null
        // unless given, which counts as deformed, and the processing class is 1 throughout.
        addRow({{QStringLiteral("行No"), line}, {QStringLiteral("頁"), 1}, {QStringLiteral("行"), line},
                {QStringLiteral("太さ"), futosa}, {QStringLiteral("伸定尺"), 3.5}, {QStringLiteral("伸総計"), bars},
                {QStringLiteral("伸切寸"), 3500}, {QStringLiteral("合計"), bars}, {QStringLiteral("本数"), bars},
                {QStringLiteral("ヶ所"), 1}, {QStringLiteral("部位"), member}, {QStringLiteral("階"), floor},
                {QStringLiteral("形状No"), shape}, {QStringLiteral("伸本定"), 1}, {QStringLiteral("予備2"), steel},
                {QStringLiteral("予備3"), 1}});
    }
    // The cast is unchecked and holds only because KAIJS is the form registered under that name.
    // It is looked up on each call, so it follows the form being unloaded.
    shared::KAIJS* floorForm() const { return static_cast<shared::KAIJS*>(nav.form(QStringLiteral("KAIJS"))); }
    Form* current() const { return nav.current(); }
    // Controls are looked up on the current form, so box, text, shown and run serve the floor and
    // the member screen alike. While a dialog is in front, its controls are reached through the
    // dialog pointer instead.
    TextBox* box(const char* name) const { return current()->control<TextBox>(QString::fromLatin1(name)); }
    // Captions sit on labels as well as on buttons, so a label is tried first and the name is then
    // taken as a button. The name must belong to one of the two.
    QString text(const char* name) const
    {
        if (auto* l = current()->control<QLabel>(QString::fromLatin1(name)))
            return l->text();
        return current()->control<QAbstractButton>(QString::fromLatin1(name))->text();
    }
    bool shown(const char* name) const
    {
        // isVisibleTo asks whether the control would show if the form did, so the result does not
        // depend on a real window being on screen. A name with no control counts as not shown.
        QWidget* w = current()->control<QWidget>(QString::fromLatin1(name));
        return w && w->isVisibleTo(current());
    }
    // Types the range and starts the tally with F1. Questions come up inside this call, so their
    // answers must be queued before it.
    void run(const QString& start, const QString& end)
    {
        box("txtStartKai")->setText(start);
        box("txtEndKai")->setText(end);
        current()->sendKey(VbKey::F1);
    }
    // The total weight of the floor grid's member column on a grid row.
    qlonglong floorCell(int row, int member) const { return floorForm()->cell(row, member).toLongLong(); }
    // Read from the tally and not from the grid, so a run must have succeeded first. Each run is
    // asked for its tally anew, as the pointer may not outlive the next run.
    qlonglong floorTotal() const { return floorForm()->tally()->BuiJyuuryoSou; }

    // Members are destroyed in reverse order, so the navigator goes before the app its forms were
    // registered with, and the message script goes last. Answers are matched by message text, and
    // pending() returning 0 proves that each queued message really came up.
    ScriptedMessages msgs;
    DorvanApp app;
    Navigator nav;
};

TEST_F(DorvanFloorTally, FittedCellsVariantWeighsFittedAndCountsEveryCoupler)
{
    // 100 D10 bars cut to 3.0 m in the 3.5 m slot: 196 kg by standard
    // length, 168 kg fitted; 4 couplers on a deformed (class 1) row.
    addRow({{QStringLiteral("行No"), 1}, {QStringLiteral("太さ"), 10}, {QStringLiteral("伸定尺"), 3.5},
            {QStringLiteral("伸総計"), 100}, {QStringLiteral("伸切寸"), 3000}, {QStringLiteral("合計"), 100},
            {QStringLiteral("本数"), 100}, {QStringLiteral("部位"), 1}, {QStringLiteral("階"), 1},
            {QStringLiteral("形状No"), 1}, {QStringLiteral("予備2"), 1}, {QStringLiteral("予備3"), 1},
            {QStringLiteral("ネジ数"), 4}});
    FloorTallyRequest rq;
    rq.range = FloorRange{1, 1};
    // Steel 15 lets class 1 through and material 15 sets no condition, so the row passes and only
    // the policy differs between the cases.
    rq.filter = floorRowFilter(15, 15);
    struct Case {
        shared::tally::FloorTallyPolicy policy;
        int64_t kg, couplers;
    };
    // At 0.56 kg/m, 100 × 3.5 m gives 196 kg and 100 × 3.0 m gives 168 kg. The row is class 1 and
    // not the threaded class 4, so its 4 couplers count only under the fitted-cells policy.
    const Case cases[] = {
        {dorvanFloorPolicy({}, app, 0), 196, 0},   // 定尺: couplers from threaded rows only
        {dorvanFloorPolicy({}, app, 1), 168, 0},   // 取付
        {dorvanFittedCellsPolicy({}, app), 168, 4},
    };
    for (const Case& c : cases) {
        rq.policy = c.policy;
        const auto k = shared::tally::Kai_Jyuuryo_Syukei(*genba, rq);
        EXPECT_EQ(k->BuiJyuuryoSou, c.kg);
        EXPECT_EQ(k->NejisuSou, c.couplers);
    }
}

TEST_F(DorvanFloorTally, HoopWeldsCountByTheirSwitch)
{
    // Two rows with 3 welds each, one a hoop (形状No 87) and one not. With the switch on both count,
    // 3 + 3 = 6; with it off the hoop's 3 are left out.
    for (const int shape : {87, 1})
        addRow({{QStringLiteral("行No"), shape}, {QStringLiteral("太さ"), 10}, {QStringLiteral("伸定尺"), 3.5},
                {QStringLiteral("伸総計"), 10}, {QStringLiteral("伸切寸"), 3500}, {QStringLiteral("合計"), 10},
                {QStringLiteral("本数"), 10}, {QStringLiteral("部位"), 1}, {QStringLiteral("階"), 1},
                {QStringLiteral("形状No"), shape}, {QStringLiteral("予備3"), 1}, {QStringLiteral("圧接"), 3}});
    FloorTallyRequest rq;
    rq.range = FloorRange{1, 1};
    for (const auto& [setting, welds] : {std::pair{"1", 6}, std::pair{"0", 3}}) {
        Settings::SaveSetting(QStringLiteral("Dador"), QStringLiteral("重量集計"), QStringLiteral("溶接フープの圧接数"),
                              QString::fromLatin1(setting));
        // Built inside the loop, after the setting is stored, so that each pass runs under its own
        // switch value.
        rq.policy = dorvanFloorPolicy({}, app, 0);
        // Both rows are D10, the first size, so index 0 holds all the welds of this run.
        EXPECT_EQ(shared::tally::Kai_Jyuuryo_Syukei(*genba, rq)->Assetu_Dia[0], welds) << setting;
    }
}

TEST_F(DorvanFloorTally, EmptyBoxesAreSaidByNameAndNothingIsTallied)
{
    bar(1, 1, 1, 2);
    nav.show(QStringLiteral("KAIJS"));
    // The start is checked before the end and the check stops at the first empty box: with both
    // empty only the start is named. The second run fills the start to reach the message about the
    // end.
    msgs.answer(Mb::OK, QStringLiteral("開始階が設定されていません"));
    run(QString(), QString());
    msgs.answer(Mb::OK, QStringLiteral("終了階が設定されていません"));
    run(QStringLiteral("1"), QString());
    // Neither attempt got as far as a tally, and the range input stays open for another try.
    EXPECT_EQ(floorForm()->tally(), nullptr);
    EXPECT_TRUE(shown("pnlInputKai"));
    EXPECT_EQ(msgs.pending(), 0);
}

TEST_F(DorvanFloorTally, TheScreenCarriesDorvansCaptionsAndOptions)
{
    bar(1, 1, 1, 2);
    nav.show(QStringLiteral("KAIJS"));
    EXPECT_EQ(text("cmdMeisaiSakusei"), QStringLiteral("階別明細(F1)"));
    EXPECT_EQ(text("ALLKAIB"), QStringLiteral("登録されている全ての階（F2）"));
    // Before a run the caption lists 高強度 ahead of ネジ. After a run it is the text of
    // steelChoiceText(15, false), with ネジ first, so the two strings are not interchangeable.
    EXPECT_EQ(text("ZaishituTXT"), QStringLiteral("異形･高強度･ネジ･スリット"));
    // The loaded screen starts from every class and the hoops and plates in.
    EXPECT_EQ(app.ZaishituSel, 15);
    EXPECT_EQ(app.ZaishituType, 3);
    EXPECT_TRUE(current()->control<QRadioButton>(QStringLiteral("Opt1(0)"))->isChecked());
    // 取付 is stored at once and read by the next run.
    current()->control<QRadioButton>(QStringLiteral("Opt1(1)"))->click();
    EXPECT_EQ(floorWeightKind(), 1);
    run(QStringLiteral("1"), QStringLiteral("1"));
    EXPECT_EQ(text("lblJsyu"), QStringLiteral("取付重量"));
    EXPECT_EQ(text("ZairyouTXT"), QStringLiteral("すべて"));
    EXPECT_EQ(text("ZaishituTXT"), QStringLiteral("異形･ネジ･高強度･スリット"));
}

TEST_F(DorvanFloorTally, SpecialFloorQuestionsCarryTheirOwnTitles)
{
    // Codes 76 and 78 stand for the roof and for rows without a floor. Both lie outside the typed
    // range 1 to 1, so each is asked about, roof first. No row sits on 77, so no penthouse
    // question is scripted.
    bar(1, 1, 1, 2);
    bar(2, 76, 1, 1);
    bar(3, 78, 1, 1);
    nav.show(QStringLiteral("KAIJS"));
    msgs.answer(Mb::Yes, QStringLiteral("Ｒ階を含めますか？"));
    msgs.answer(Mb::No, QStringLiteral("階なしを含めますか？"));
    run(QStringLiteral("1"), QStringLiteral("1"));
    EXPECT_EQ(msgs.pending(), 0);
    // shown() holds other kinds of record besides message boxes, so only the boxes are compared.
    QStringList titles;
    for (const MessageRecord& r : msgs.shown())
        if (r.kind == MessageRecord::Box)
            titles << r.title;
    EXPECT_EQ(titles, QStringList({QStringLiteral("Ｒ階集計"), QStringLiteral("階無し集計")}));
    ASSERT_NE(floorForm()->tally(), nullptr);
    EXPECT_TRUE(floorForm()->tally()->range.roof);
    EXPECT_FALSE(floorForm()->tally()->range.noFloor);
    EXPECT_EQ(text("lblKai"), QStringLiteral("Ｒ階を含む。"));
}

TEST_F(DorvanFloorTally, NoFloorRowsWithoutASizeAskNothing)
{
    bar(1, 1, 1, 2);
    // Size 0 makes this a no-floor row that has nothing to weigh. It raises no question, and none
    // is scripted for this run.
    bar(2, 78, 1, 1, 1, QVariant(), 0);
    nav.show(QStringLiteral("KAIJS"));
    run(QStringLiteral("1"), QStringLiteral("1"));
    ASSERT_NE(floorForm()->tally(), nullptr);
    EXPECT_FALSE(floorForm()->tally()->range.noFloor);
    // Added while the screen is already open: the rows are looked at again for the next run, and a
    // no-floor row with a size brings the question back.
    bar(3, 78, 1, 1);
    current()->sendKey(VbKey::F3);
    msgs.answer(Mb::Yes, QStringLiteral("階なしを含めますか？"));
    run(QStringLiteral("1"), QStringLiteral("1"));
    EXPECT_TRUE(floorForm()->tally()->range.noFloor);
    EXPECT_EQ(msgs.pending(), 0);
}

TEST_F(DorvanFloorTally, FromTheFoundationTheBasementsAreTallied)
{
    // dorvan's range rule: a range from floor 0 takes every floor from the
    // list's lowest up to its end; a range from below ground leaves floor 0
    // out.
    bar(1, -2, 1, 10);
    // The bar counts 10, 20 and 40 make every range distinct: 0 to 2 takes all 70 bars, -2 to 2
    // skips the foundation and takes 50, and 2 to 2 takes 40. The totals must therefore fall
    // strictly.
    bar(2, 0, 1, 20);
    bar(3, 2, 1, 40);
    nav.show(QStringLiteral("KAIJS"));
    run(QStringLiteral("0"), QStringLiteral("2"));
    ASSERT_NE(floorForm()->tally(), nullptr);
    const qlonglong all = floorTotal();
    EXPECT_GT(all, 0);
    current()->sendKey(VbKey::F3);   // 階変更
    run(QStringLiteral("-2"), QStringLiteral("2"));
    const qlonglong withoutFoundation = floorTotal();
    EXPECT_LT(withoutFoundation, all);
    current()->sendKey(VbKey::F3);
    run(QStringLiteral("2"), QStringLiteral("2"));
    EXPECT_LT(floorTotal(), withoutFoundation);
}

TEST_F(DorvanFloorTally, MaterialAndSteelDialogsNarrowTheRunAndNameIt)
{
    bar(1, 1, 1, 10);
    // Class 2 is not among the classes of steel choice 15, so the first run weighs only the D10
    // row even though this one is on the same floor.
    bar(2, 1, 1, 10, 1, 2, 6);   // a U6 ウルボン row
    nav.show(QStringLiteral("KAIJS"));
    run(QStringLiteral("1"), QStringLiteral("1"));
    const qlonglong deformed = floorTotal();
    ASSERT_GT(deformed, 0);

    // 材料変更: the dialog opens; only 切断 ticked leaves nothing to tally.
    current()->control<QPushButton>(QStringLiteral("ZairyouR"))->click();
    Form* dialog = nav.form(QStringLiteral("setZairyou"));
    ASSERT_NE(dialog, nullptr);
    // Box i stands for bit 1 << i, so ticking Chk(2) alone gives 4, processing class 3. The rows
    // carry class 1, hence a total of 0 with the tally still present.
    for (int i = 0; i < 4; ++i)
        dialog->control<QCheckBox>(QStringLiteral("Chk(%1)").arg(i))->setChecked(i == 2);
    dialog->control<QPushButton>(QStringLiteral("Command1"))->click();
    EXPECT_EQ(app.ZairyouSel, 4);
    EXPECT_EQ(floorForm()->tally()->BuiJyuuryoSou, 0);
    EXPECT_EQ(text("ZairyouTXT"), QStringLiteral("切"));

    // 材質変更 to ウルボン: the U rows alone, a ウルボン tally.
    app.ZairyouSel = 15;
    // The material choice was put back to 15 directly beforehand. Left at 4 it would filter out
    // the U6 row too, and the ウルボン total would be 0.
    current()->control<QPushButton>(QStringLiteral("ZaishituR"))->click();
    dialog = nav.form(QStringLiteral("setZaiKaiBui"));
    ASSERT_NE(dialog, nullptr);
    dialog->control<QRadioButton>(QStringLiteral("Option1(1)"))->click();
    dialog->control<QPushButton>(QStringLiteral("Command1"))->click();
    // Choice 0 means ウルボン here, not an empty selection; floorRowFilter turns it into class 2.
    EXPECT_EQ(app.ZaishituSel, 0);
    EXPECT_EQ(app.ZaishituType, 1);
    EXPECT_EQ(text("ZaishituTXT"), QStringLiteral("ウルボン"));
    EXPECT_GT(floorTotal(), 0);
    EXPECT_NE(floorTotal(), deformed);
    // A ウルボン tally offers only the two tables to print.
    current()->sendKey(VbKey::F1);
    EXPECT_TRUE(shown("SSPanel3"));
}

TEST_F(DorvanFloorTally, HoopOptionShowsForHoopRowsAndStepsThroughItsChoices)
{
    // Whole kilograms: 25 and 50 D10 bars of 3.5 m weigh 49 and 98 kg.
    bar(1, 1, 1, 25, 87);
    bar(2, 1, 1, 50, 1);
    nav.show(QStringLiteral("KAIJS"));
    // The hoop row is already in the database, but the button depends on what a run found, so it
    // stays hidden until then.
    EXPECT_FALSE(shown("cmdHoop"));
    run(QStringLiteral("1"), QStringLiteral("1"));
    ASSERT_TRUE(shown("cmdHoop"));
    EXPECT_FALSE(shown("cmdTei"));   // no anchor-plate rows
    const qlonglong all = floorTotal();
    struct Step {
        const char* caption;
        const char* label;
    };
    // The caption names the state now in force, not what the next click will do. HoopSel goes 0,
    // 1, 2 and back to 0: all rows, without hoops, hoops alone. The label loses its を only for のみ.
    const Step steps[] = {{"含まず", "(形状No87)を"}, {"のみ", "(形状No87)"}, {"含む", "(形状No87)を"}};
    qlonglong seen[3] = {};
    for (int i = 0; i < 3; ++i) {
        current()->control<QPushButton>(QStringLiteral("cmdHoop"))->click();
        EXPECT_EQ(text("cmdHoop"), QString::fromUtf8(steps[i].caption));
        EXPECT_EQ(text("Label8"), QString::fromUtf8(steps[i].label));
        // Each click tallies again at once, so the total can be read without another F1.
        seen[i] = floorTotal();
    }
    EXPECT_EQ(app.HoopSel, 0);
    EXPECT_EQ(all, 147);
    EXPECT_EQ(seen[0], 98);   // without the hoops
    EXPECT_EQ(seen[1], 49);   // the hoops alone
    EXPECT_EQ(seen[2], all);
}

TEST_F(DorvanFloorTally, TheEndResetsDorvansChoicesAndShowsTheMenu)
{
    bar(1, 1, 1, 2);
    nav.show(QStringLiteral("KAIJS"));
    app.ZairyouSel = 3;
    app.TotalsChanged = 1;
    // Messages raised on the way out are let through without an answer, since this test is only
    // about the state left behind.
    msgs.setOnUnexpected([](const QString&) {});
    current()->sendKey(VbKey::Escape);
    EXPECT_EQ(app.ZairyouSel, 15);
    EXPECT_EQ(app.TotalsChanged, 0);
    EXPECT_EQ(nav.form(QStringLiteral("KAIJS")), nullptr);
    ASSERT_NE(nav.current(), nullptr);
    EXPECT_EQ(nav.current()->formName(), QStringLiteral("JSMENU"));
}

TEST_F(DorvanFloorTally, MemberScreenRunsTheDorvanPolicyAndKeepsItsResult)
{
    bar(1, 1, 1, 10);
    bar(2, 1, 3, 5);
    bar(3, 1, 3, 5, 1, 2, 6);   // ウルボン, left out under the deformed classes
    nav.show(QStringLiteral("BUIJS"));
    // The brackets around F1 and F2 are full width and half width the other way round from the
    // floor screen, so the captions cannot be shared.
    EXPECT_EQ(text("cmdMeisaiSakusei"), QStringLiteral("明細作成（F1）"));
    EXPECT_EQ(text("ALLKAIB"), QStringLiteral("登録されている全ての階(F2)"));
    run(QStringLiteral("1"), QStringLiteral("1"));
    auto* form = static_cast<shared::BUIJS*>(nav.form(QStringLiteral("BUIJS")));
    ASSERT_NE(form->tally(), nullptr);
    // D10 row (0): member 1 twice the bars of member 3.
    const qlonglong m1 = form->cell(0, 1).toLongLong();
    const qlonglong m3 = form->cell(0, 3).toLongLong();
    EXPECT_GT(m3, 0);
    // Cells hold whole kilograms, so the doubled weight can be off by rounding; 10 bars weigh 19.6
    // kg and 5 weigh 9.8 kg.
    EXPECT_NEAR(double(m1), 2.0 * double(m3), 1.0);
    // Row 12, column 12 is the grand total. Equality with the two D10 cells shows that the class 2
    // row of member 3 was left out.
    EXPECT_EQ(form->cell(12, 12).toLongLong(), m1 + m3);
    EXPECT_EQ(text("ZairyouTXT"), QStringLiteral("すべて"));
    ASSERT_NE(app.memberTally, nullptr);
    // The app holds the very tally object the form shows, not a second one with equal figures.
    EXPECT_EQ(app.memberTally->tally.get(), form->tally());
}

TEST(FloorLabelsTest, TalliedFloorsInTheGridsOrder)
{
    using shared::tally::talliedFloors;
    struct Case {
        FloorRange range;
        int lowest;
        std::vector<int> floors;
    };
    // The foundation comes first in the grid, ahead of the basements. A range from 0 pulls in the
    // basements from the lowest floor on only when it ends above 0: {0, 3} does, {0, 0} stays
    // alone. A range from below ground skips 0 unless it ends there, as {-2, 0} does. A start
    // above the end gives nothing, except that {78, 76} still yields 78.
    const Case cases[] = {
        {{1, 5, true}, -5, {1, 2, 3, 4, 5, 76}},
        {{-2, 3}, -2, {-2, -1, 1, 2, 3}},          // below ground: no foundation
        {{0, 3}, -1, {0, -1, 1, 2, 3}},            // from the foundation: the lowest on
        {{0, 0}, -2, {0}},
        {{-2, 0}, -2, {0, -2, -1}},                // basements and the foundation alone
        {{76, 78}, 1, {76, 77, 78}},
        {{77, 78}, 1, {77, 78}},
        {{78, 76}, 1, {78}},
        {{74, 78, true}, 1, {74, 75, 76, 77, 78}},   // a special floor once
        {{3, 1}, 1, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(talliedFloors(c.range, true, c.lowest), c.floors) << c.range.start << ".." << c.range.end;
}

TEST(FloorLabelsTest, StoreyLabelsAndTheirCodes)
{
    using shared::tally::FloorLabelStyle;
    using shared::tally::floorGridLabel;
    using shared::tally::Trim_FloorName;
    struct Case {
        int floor;
        const char* label;
    };
    // 75 is still an ordinary numbered storey; the named floors begin at 76. The B is full width
    // while its digit is half width, and the label must convert back to the same code.
    const Case cases[] = {{-2, "Ｂ2階"}, {0, "基礎階"}, {5, "5階"}, {75, "75階"},
                          {76, "Ｒ　階"}, {77, "ＰＨ階"}, {78, "階なし"}};
    for (const Case& c : cases) {
        const QString label = floorGridLabel(c.floor, false, FloorLabelStyle::Storey);
        EXPECT_EQ(label, QString::fromUtf8(c.label));
        EXPECT_EQ(Trim_FloorName(label), c.floor) << c.label;
    }
    // A label the program never writes is no floor, not a crash.
    for (const char* odd : {"", "屋上", "Ｂ階", "1F"})
        EXPECT_EQ(Trim_FloorName(QString::fromUtf8(odd)), std::nullopt) << odd;
}

TEST_F(DorvanFloorTally, RangeChangeResetsTheChoicesAndF2TakesEveryFloor)
{
    bar(1, 1, 1, 25, 87);
    bar(2, 3, 1, 50, 1);
    nav.show(QStringLiteral("KAIJS"));
    current()->sendKey(VbKey::F2);
    // F2 only fills in the lowest and highest registered floor and moves the focus to the run
    // button; the tally itself waits for F1.
    EXPECT_EQ(box("txtStartKai")->text(), QStringLiteral("1"));
    EXPECT_EQ(box("txtEndKai")->text(), QStringLiteral("3"));
    EXPECT_EQ(floorForm()->focusedName(), QStringLiteral("cmdKaiJS"));
    current()->sendKey(VbKey::F1);
    // The grid names the floors as dorvan does.
    EXPECT_EQ(floorForm()->cell(0, 0).toString(), QStringLiteral("1階"));
    // Floor 2 has no rows but keeps its line, so floor 3 is on row 2 and not on row 1.
    EXPECT_EQ(floorForm()->cell(2, 0).toString(), QStringLiteral("3階"));
    current()->control<QPushButton>(QStringLiteral("cmdHoop"))->click();
    ASSERT_EQ(app.HoopSel, 1);
    app.ZairyouSel = 3;
    // Returning to the range input discards the narrowing. Otherwise a hoop or material choice
    // made for one range would silently cut the next.
    current()->sendKey(VbKey::F3);
    EXPECT_TRUE(shown("pnlInputKai"));
    EXPECT_EQ(app.HoopSel, 0);
    EXPECT_EQ(app.ZairyouSel, 15);
    EXPECT_EQ(app.ZaishituSel, 15);
    EXPECT_FALSE(shown("cmdHoop"));
    EXPECT_EQ(text("cmdHoop"), QStringLiteral("含む"));
    EXPECT_EQ(text("ZairyouTXT"), QStringLiteral("すべて"));
    EXPECT_EQ(text("ZaishituTXT"), QStringLiteral("異形･高強度･ネジ･スリット"));
    // The next run takes every row again.
    current()->sendKey(VbKey::F1);
    // The boxes were not filled again after F3, so the range 1 to 3 was kept: 49 kg of hoops and
    // 98 kg of other bars.
    EXPECT_EQ(floorTotal(), 147);
}

TEST(FloorTallyChoicesTest, RegisteredRangeIsToldFromTheLowestFloorInTheGridsWords)
{
    struct Case {
        int lowest, highest;
        bool foundation;
        const char* text;
    };
    // A foundation at the start is spelled 0階（基礎階）, at the end only when the start lies below it:
    // {0, 0} ends in a plain 0階. From 76 on no range is given; the special floors are listed from
    // the lowest to 階なし.
    const Case cases[] = {
        {1, 10, false, "データは1階 ～ 10階まで登録されています。"},
        {0, 10, true, "データは0階（基礎階）～ 10階まで登録されています。"},
        {-2, 10, true, "データはＢ2階 ～ 10階まで登録されています。"},
        {-1, 5, false, "データはＢ1階 ～ 5階まで登録されています。"},
        {-2, 0, true, "データはＢ2階 ～ 0階（基礎階）まで登録されています。"},
        {-3, -1, false, "データはＢ3階 ～ Ｂ1階まで登録されています。"},
        {0, 0, true, "データは0階（基礎階）～ 0階まで登録されています。"},
        {76, 78, false, "データは R階 ﾍﾟﾝﾄﾊｳｽ 階なし のみです。"},
        {77, 78, false, "データは ﾍﾟﾝﾄﾊｳｽ 階なし のみです。"},
        {78, 78, false, "データは 階なし のみです。"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(registeredRangeText(c.lowest, c.highest, c.foundation), QString::fromUtf8(c.text)) << c.lowest;
}

TEST_F(DorvanFloorTally, BasementsAndFoundationAloneAreTalliedWhole)
{
    // Nothing above the foundation: every registered floor takes every row.
    bar(1, -2, 1, 25);
    bar(2, -1, 1, 25);
    bar(3, 0, 1, 50);
    nav.show(QStringLiteral("KAIJS"));
    EXPECT_EQ(text("lblHanni"), QStringLiteral("データはＢ2階 ～ 0階（基礎階）まで登録されています。"));
    current()->sendKey(VbKey::F2);
    EXPECT_EQ(box("txtStartKai")->text(), QStringLiteral("-2"));
    EXPECT_EQ(box("txtEndKai")->text(), QStringLiteral("0"));
    current()->sendKey(VbKey::F1);
    ASSERT_NE(floorForm()->tally(), nullptr);
    // 25 + 25 + 50 bars at 1.96 kg. Ending at 0 keeps the foundation in, unlike a range from below
    // ground that passes beyond it.
    EXPECT_EQ(floorTotal(), 196);
    EXPECT_EQ(floorForm()->cell(0, 0).toString(), QStringLiteral("基礎階"));
    EXPECT_EQ(floorForm()->cell(1, 0).toString(), QStringLiteral("Ｂ2階"));
}

TEST_F(DorvanFloorTally, RowsWithoutFloorOrMemberAreRepairedAtOpening)
{
    const qint64 id = addRow({{QStringLiteral("行No"), 1}, {QStringLiteral("太さ"), 10}, {QStringLiteral("伸定尺"), 3.5},
                              {QStringLiteral("伸総計"), 25}, {QStringLiteral("伸切寸"), 3500},
                              {QStringLiteral("合計"), 25}, {QStringLiteral("本数"), 25}, {QStringLiteral("予備3"), 1}});
    nav.show(QStringLiteral("KAIJS"));
    // Showing the form writes the repair to the row itself: a missing floor becomes 78 and a
    // missing member 0. Without it the row would belong to no floor of the grid.
    EXPECT_EQ(cell(id, QStringLiteral("階")).toInt(), 78);
    EXPECT_EQ(cell(id, QStringLiteral("部位")).toInt(), 0);
    EXPECT_EQ(text("lblHanni"), QStringLiteral("データは 階なし のみです。"));
    current()->sendKey(VbKey::F2);
    // No answer is scripted: with 78 as the range itself, there is nothing outside it to ask
    // about.
    current()->sendKey(VbKey::F1);
    EXPECT_EQ(text("lblKai"), QStringLiteral("階なし"));
    // Member 0 counts as その他 (column 11).
    EXPECT_EQ(floorForm()->cell(0, 11).toLongLong(), 49);
}

TEST_F(DorvanFloorTally, OneAddOnPerRangeAndACorrectedTallyPrintsItsTotalTableAlone)
{
    bar(1, 1, 1, 100);
    nav.show(QStringLiteral("KAIJS"));
    run(QStringLiteral("1"), QStringLiteral("1"));
    EXPECT_EQ(floorTotal(), 196);
    // 5 %: 100 bars become 105, 105 × 1.96 kg = 205.8 → 206 kg.
    msgs.answer(Mb::Yes, QStringLiteral("％入力しますか"));
    current()->sendKey(VbKey::F5);
    box("Text1")->setText(QStringLiteral("5"));
    current()->control<QPushButton>(QStringLiteral("Command2"))->click();
    EXPECT_EQ(floorTotal(), 206);
    // The box is locked after the add-on, so the percentage cannot be applied on top of itself.
    EXPECT_FALSE(box("Text1")->isEnabled());
    // A second add-on is refused; Yes leaves everything as it is.
    msgs.answer(Mb::Yes, QStringLiteral("再度の％増しは出来ません"));
    current()->sendKey(VbKey::F5);
    EXPECT_EQ(msgs.shown().back().title, QStringLiteral("操作選択"));
    EXPECT_EQ(app.TotalsChanged, 0);
    EXPECT_TRUE(current()->control<QPushButton>(QStringLiteral("cmdKaiHenkou"))->isEnabled());
    // No: the hand correction, which marks the tally corrected.
    msgs.answer(Mb::No, QStringLiteral("再度の％増しは出来ません"));
    msgs.answer(Mb::OK, QStringLiteral("重量修正作業を中断する場合"));
    // One key press raises both queued messages: No to the refusal leads into the hand correction,
    // which announces itself with the second. The Escape that follows leaves the correction but
    // keeps the mark.
    current()->sendKey(VbKey::F5);
    EXPECT_EQ(app.TotalsChanged, 1);
    current()->sendKey(VbKey::Escape);
    // The print panel offers the total table alone.
    current()->sendKey(VbKey::F1);
    const std::pair<const char*, const char*> date[] = {{"txtYear", "2026"}, {"txtMonth", "3"}, {"txtDay", "4"}};
    for (const auto& [name, value] : date) {
        box(name)->setText(QString::fromLatin1(value));
        // Each part of the date is confirmed with Return, as setting the text alone does not send
        // the key the form reacts to.
        deliverKey(box(name), VbKey::Return);
    }
    EXPECT_TRUE(current()->control<QPushButton>(QStringLiteral("btnAllBuiPrint"))->isEnabled());
    // The corrected figures exist only in the total table, so the tables by member, size or cut
    // stay locked while the mark is set.
    for (const char* other : {"cmdCutPrint", "btnBuiPrint", "btnPrintKaiBuiFuto"})
        EXPECT_FALSE(current()->control<QPushButton>(QString::fromLatin1(other))->isEnabled()) << other;
    // 階変更 takes a new add-on; a new run clears the mark.
    current()->sendKey(VbKey::Escape);
    current()->sendKey(VbKey::F3);
    EXPECT_TRUE(box("Text1")->isEnabled());
    EXPECT_TRUE(box("Text1")->text().isEmpty());
    run(QStringLiteral("1"), QStringLiteral("1"));
    EXPECT_EQ(floorTotal(), 196);
    EXPECT_EQ(app.TotalsChanged, 0);
    EXPECT_EQ(msgs.pending(), 0);
}

TEST_F(DorvanFloorTally, MemberRunsAskUnderTheirOwnTitleAndStartFromEveryChoice)
{
    bar(1, 1, 1, 25, 87);
    bar(2, 1, 1, 50, 1);
    bar(3, 76, 1, 5);
    nav.show(QStringLiteral("BUIJS"));
    // The 5 bars on floor 76 are there to raise this question. No keeps them out of the later
    // total of 147.
    msgs.answer(Mb::No, QStringLiteral("Ｒ階を含めますか？"));
    run(QStringLiteral("1"), QStringLiteral("1"));
    ASSERT_FALSE(msgs.shown().isEmpty());
    EXPECT_EQ(msgs.shown().back().title, QStringLiteral("部位集計"));
    ASSERT_TRUE(shown("cmdHoop"));
    current()->control<QPushButton>(QStringLiteral("cmdHoop"))->click();
    ASSERT_EQ(app.HoopSel, 1);
    app.ZairyouSel = 3;
    // The add-on's 実行 runs the range again, which takes every row again.
    msgs.answer(Mb::Yes, QStringLiteral("％入力しますか"));
    current()->sendKey(VbKey::F5);
    // An add-on of 0 % changes no weight, so what the test sees is purely the effect of running
    // the range again, including the roof question asked a second time.
    box("Text1")->setText(QStringLiteral("0"));
    msgs.answer(Mb::No, QStringLiteral("Ｒ階を含めますか？"));
    current()->control<QPushButton>(QStringLiteral("Command2"))->click();
    EXPECT_EQ(app.HoopSel, 0);
    EXPECT_EQ(app.ZairyouSel, 15);
    EXPECT_EQ(text("cmdHoop"), QStringLiteral("含む"));
    auto* form = static_cast<shared::BUIJS*>(nav.form(QStringLiteral("BUIJS")));
    EXPECT_EQ(form->cell(12, 12).toLongLong(), 147);
    EXPECT_EQ(msgs.pending(), 0);
}

TEST_F(DorvanFloorTally, SaveIsOfferedForTheWholeRegisteredRangeOnly)
{
    bar(1, 1, 1, 25);
    bar(2, 3, 1, 25);
    bar(3, 76, 1, 5);
    nav.show(QStringLiteral("KAIJS"));
    const auto saveEnabled = [this] { return current()->control<QPushButton>(QStringLiteral("cmdSave"))->isEnabled(); };
    EXPECT_FALSE(saveEnabled());
    struct Case {
        bool allFloors;   // F2 filled the range, else typed
        int roof;         // the answer to the roof question
        bool saved;
    };
    // Saving needs the range filled by F2 and the roof taken in. Typing the same 1 to 3 and
    // answering Yes is not enough, and neither is F2 with the roof refused.
    const Case cases[] = {{true, Mb::Yes, true}, {true, Mb::No, false}, {false, Mb::Yes, false}};
    for (const Case& c : cases) {
        if (c.allFloors) {
            current()->sendKey(VbKey::F2);
        } else {
            box("txtStartKai")->setText(QStringLiteral("1"));
            box("txtEndKai")->setText(QStringLiteral("3"));
        }
        msgs.answer(c.roof, QStringLiteral("Ｒ階を含めますか？"));
        current()->sendKey(VbKey::F1);
        EXPECT_EQ(saveEnabled(), c.saved) << c.allFloors << c.roof;
        EXPECT_TRUE(current()->control<QPushButton>(QStringLiteral("cmdLoad"))->isEnabled());
        // Going back to the range input withdraws the offer until the next full run, whatever the
        // last case allowed.
        current()->sendKey(VbKey::F3);
        EXPECT_FALSE(saveEnabled());
    }
    // Saved, the tally goes to the save screen; corrected by hand, it is
    // not offered. The start makes the saved-tally tables.
    shared::tally::prepareSavedTallyTables(*DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB")));
    current()->sendKey(VbKey::F2);
    msgs.answer(Mb::Yes, QStringLiteral("Ｒ階を含めますか？"));
    current()->sendKey(VbKey::F1);
    current()->sendKey(VbKey::F6);
    ASSERT_NE(nav.form(QStringLiteral("SaveFiles")), nullptr);
    // Unloaded so that the later check for a null SaveFiles form shows that the second F6 opened
    // nothing.
    nav.unload(QStringLiteral("SaveFiles"));
    // No to the percentage leads straight to the hand correction, which marks the tally and so
    // ends the offer to save, even over the whole range.
    msgs.answer(Mb::No, QStringLiteral("％入力しますか"));
    msgs.answer(Mb::OK, QStringLiteral("重量修正作業を中断する場合"));
    current()->sendKey(VbKey::F5);
    current()->sendKey(VbKey::Escape);
    EXPECT_FALSE(saveEnabled());
    current()->sendKey(VbKey::F6);
    EXPECT_EQ(nav.form(QStringLiteral("SaveFiles")), nullptr);
    EXPECT_EQ(msgs.pending(), 0);
}

} // namespace
} // namespace qmv::dorvan::test
