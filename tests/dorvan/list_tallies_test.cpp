/*
 * Checks the list tallies that do not group by shape: the whole list, the picked registered names
 * and a page range. Bars come from the project database; picked names and spiral weights come from
 * the take-off database, which the fixture opens and fills. Each test sets choices on a DorvanApp,
 * tallies, and often changes one choice and tallies the same rows again. The cumulative tests
 * depend on order: a result is saved first, and only then is HozonFlag set, so that the next tally
 * adds the stored figures to the fresh ones.
 */
#include "dorvan/DorvanFixture.h"
#include "dorvan/engine/ListTallies.h"
#include "platform/core/SettingsStore.h"
#include "shared/schema/Schema.h"
#include "shared/tally/CumulativeStore.h"
#include "support/CaseNames.h"

#include <functional>

namespace qmv::dorvan::test {
namespace {

class ListTalliesTest : public DorvanDataTest {
protected:
    // The take-off database, held open for the whole test and passed to the tallies that read
    // names or spirals.
    std::shared_ptr<Database> hiroi;

    void SetUp() override
    {
        DorvanDataTest::SetUp();
        hiroi = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\HIROI001.mdb"), true);
        // Only absent tables are created, so a database that already has some of them can be
        // opened too.
        for (const TableDef& t : schema::hiroiTables())
            if (!hiroi->tableExists(t.name))
                hiroi->createTable(t);
    }
    void TearDown() override
    {
        // The handle is dropped before the base class tears down, so this fixture holds no
        // connection while that runs.
        hiroi.reset();
        DorvanDataTest::TearDown();
    }
    // One standard D13 bar of `metres` for registered name `name`.
    void bar(int n, int name, double metres)
    {
        // One piece as long as the bar itself, so the row counts as exactly one bar. The cast to
        // int truncates; the lengths used here, 6.0 and 13.0, give exactly 6000 and 13000.
        addRow({{QStringLiteral("行No"), n}, {QStringLiteral("頁"), 1}, {QStringLiteral("行"), n},
                {QStringLiteral("太さ"), 13}, {QStringLiteral("伸定尺"), metres}, {QStringLiteral("伸総計"), 1},
                {QStringLiteral("伸切寸"), static_cast<int>(metres * 1000)}, {QStringLiteral("合計"), 1},
                {QStringLiteral("本数"), 1}, {QStringLiteral("ヶ所"), 1}, {QStringLiteral("予備2"), 1},
                {QStringLiteral("登録名"), name}});
    }
    void line(int n, QVariantMap more = {}) { addTallyLine(n, std::move(more)); }
    void spiral(int kind, int size, const QString& weight)
    {
        // The kind decides the total a weight goes to: 1 goes to slot 0, 2 (ウルボン) to slot 1 and 3
        // to slot 2. The weight is bound as text, so this helper never turns a decimal such as
        // 10.3 into a double.
        hiroi->exec(QStringLiteral("INSERT INTO スパイラル (材質, 径, 全重量) VALUES (?, ?, ?)"), {kind, size, weight});
    }
    // A pick of 1 marks the name as chosen for the picked-names tally; 0 leaves it registered but
    // unchosen.
    void name(int number, int pick)
    {
        hiroi->exec(QStringLiteral("INSERT INTO 登録名 (登録AN, 登録名, 表示番号) VALUES (?, ?, ?)"),
                    {number, QStringLiteral("名%1").arg(number), pick});
    }
};

TEST_F(ListTalliesTest, PickedNamesTallyTakesOnlyTheirLines)
{
    name(1, 1);
    name(2, 0);
    name(3, 1);
    bar(1, 1, 6.0);
    bar(2, 2, 6.0);
    bar(3, 3, 6.0);
    // Name 0 is not registered at all, so this bar must stay out just like that of the unpicked
    // name 2, leaving the bars of names 1 and 3.
    bar(4, 0, 6.0);
    DorvanApp app;
    const auto r = pickedNamesTally(app, *genba, *hiroi);
    EXPECT_EQ(r.Syu_TeiHonsu[1][5], 2);
    // No name picked: no line.
    hiroi->exec(QStringLiteral("UPDATE 登録名 SET 表示番号 = 0"));
    EXPECT_EQ(pickedNamesTally(app, *genba, *hiroi).Syu_TeiHonsu[1][5], 0);
}

TEST_F(ListTalliesTest, ThirteenMetresCountWithTheSwitchOnly)
{
    bar(1, 0, 13.0);
    DorvanApp app;
    app.Teijyaku13 = 1;
    EXPECT_EQ(wholeListTally(app, *genba).result.Syu_TeiHonsu[1][18], 1);
    app.Teijyaku13 = 0;
    EXPECT_EQ(wholeListTally(app, *genba).result.Syu_TeiHonsu[1][18], 0);
}

TEST_F(ListTalliesTest, CumulativeModeAddsThisProjectToTheStoredOne)
{
    bar(1, 0, 6.0);
    DorvanApp app;
    app.Teijyaku13 = 1;
    bar(2, 0, 13.0);
    const auto first = wholeListTally(app, *genba).result;
    // Saved while HozonFlag is still 0, so the store holds this list once: one 6.0 m bar and one
    // 13.0 m bar.
    ASSERT_FALSE(shared::tally::Save_HozonData(first).has_value());
    app.HozonFlag = 1;
    // The same rows are tallied again on top of the store, so each column reads 1 stored + 1 fresh
    // = 2. A problem with the store would show in storeMessage, not in the result.
    const auto both = wholeListTally(app, *genba);
    ASSERT_FALSE(both.storeMessage.has_value());
    EXPECT_EQ(both.result.Syu_TeiHonsu[1][5], 2);
    // The earlier project's 13.0 m bars are kept.
    EXPECT_EQ(both.result.Syu_TeiHonsu[1][18], 2);
}

using shared::tally::Currency;
using shared::tally::TallyResult;

QString k(const char* s) { return QString::fromUtf8(s); }

// The whole-list choices against the rows they let through. Every case
// starts from the program's defaults (everything chosen, options 含む).
struct ChoiceCase {
    // Also the source of the test's name, so the texts must stay distinct.
    const char* what;
    // Changes a freshly made DorvanApp; whatever it leaves alone keeps its default.
    std::function<void(DorvanApp&)> choose;
    int64_t d13Bars;   // standard bars of D13 at 6.0 m
};

class ListTalliesChoiceTest : public ListTalliesTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(ListTalliesChoiceTest, BitSetsAndOptionsPickTheRows)
{
    // One bar per class: 異形 (1), ネジ (4), 高強度 (3), スリット (5), an empty
    // class, 生加 (予備3 2), a hoop (shape 87), an anchor plate (shape 143).
    line(1);
    // Each row differs from the first in one property and holds one bar, so the count gives the
    // number of rows let through. Steel choice 1, for example, drops classes 4, 3 and 5 and leaves
    // 8 - 3 = 5.
    line(2, {{k("予備2"), 4}});
    line(3, {{k("予備2"), 3}});
    line(4, {{k("予備2"), 5}});
    line(5, {{k("予備2"), QVariant()}});
    line(6, {{k("予備3"), 2}});
    line(7, {{k("形状No"), 87}});
    line(8, {{k("形状No"), 143}});
    DorvanApp app;
    GetParam().choose(app);
    EXPECT_EQ(wholeListTally(app, *genba).result.Syu_TeiHonsu[1][5], GetParam().d13Bars) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Choices, ListTalliesChoiceTest,
    ::testing::Values(ChoiceCase{"everything", [](DorvanApp&) {}, 8},
                      ChoiceCase{"no steel choice (0) filters nothing", [](DorvanApp& a) { a.ZaishituSel = 0; }, 8},
                      ChoiceCase{"異形 takes the empty class too", [](DorvanApp& a) { a.ZaishituSel = 1; }, 5},
                      ChoiceCase{"スリット only", [](DorvanApp& a) { a.ZaishituSel = 8; }, 1},
                      ChoiceCase{"ネジ and 高強度", [](DorvanApp& a) { a.ZaishituSel = 6; }, 2},
                      ChoiceCase{"生 only", [](DorvanApp& a) { a.ZairyouSel = 1; }, 7},
                      ChoiceCase{"生加 only", [](DorvanApp& a) { a.ZairyouSel = 2; }, 1},
                      ChoiceCase{"hoops excluded keep no bar part", [](DorvanApp& a) { a.HoopSel = 1; }, 7},
                      ChoiceCase{"hoops only", [](DorvanApp& a) { a.HoopSel = 2; }, 1},
                      ChoiceCase{"hoops only is not asked in mode 1",
                                 [](DorvanApp& a) {
                                     // Mode 1 overrides the hoops-only choice, so all 8 rows count
                                     // instead of 1.
                                     a.HoopSel = 2;
                                     a.SyukeiMode = 1;
                                 },
                                 8},
                      ChoiceCase{"plates excluded", [](DorvanApp& a) { a.TeityakuSel = 1; }, 7},
                      ChoiceCase{"plates only", [](DorvanApp& a) { a.TeityakuSel = 2; }, 1},
                      ChoiceCase{"plates only in mode 3 as well",
                                 [](DorvanApp& a) {
                                     // The plates-only choice still filters in mode 3, unlike the
                                     // hoops-only choice in mode 1 above.
                                     a.TeityakuSel = 2;
                                     a.SyukeiMode = 3;
                                 },
                                 1}),
    [](const ::testing::TestParamInfo<ChoiceCase>& i) { return qmv::test::caseName(i.param.what); });

TEST_F(ListTalliesTest, PresenceFlagsDescribeTheTalliedRowsAndModesOneAndThreeAskNothing)
{
    line(1, {{k("形状No"), 87}, {k("予備2"), 3}});
    line(2, {{k("形状No"), 175}});
    DorvanApp app;
    auto r = wholeListTally(app, *genba).result;
    EXPECT_TRUE(r.HoopUmu);
    EXPECT_TRUE(r.TeityakuUmu);
    // The hoop row is high-strength: choosing 異形 leaves only the plate.
    app.ZaishituSel = 1;
    // The flags are worked out after the steel filter, so a hoop that is in the list but filtered
    // out does not raise HoopUmu.
    r = wholeListTally(app, *genba).result;
    EXPECT_FALSE(r.HoopUmu);
    EXPECT_TRUE(r.TeityakuUmu);
    // All four steel bits are set again, so both rows are tallied and the cleared flags below can
    // come only from the mode.
    app.ZaishituSel = 15;
    for (int mode : {1, 3}) {
        app.SyukeiMode = mode;
        r = wholeListTally(app, *genba).result;
        EXPECT_FALSE(r.HoopUmu) << mode;
        EXPECT_FALSE(r.TeityakuUmu) << mode;
    }
}

TEST_F(ListTalliesTest, HoopRowsExcludedStillCountTheirFittingsAndTheWeldSwitchDropsOnlyWelds)
{
    // A threaded D22 hoop welded to D25, member 2, with couplers, plates, cuts.
    line(1, {{k("太さ"), 22}, {k("圧接太さ"), 25}, {k("形状No"), 87}, {k("部位"), 2}, {k("予備2"), 4},
             {k("圧接"), 2}, {k("ネジ数"), 4}, {k("定着板数"), 1}, {k("切断"), 3}});
    DorvanApp app;
    auto r = wholeListTally(app, *genba).result;
    EXPECT_EQ(r.Syu_TeiHonsu[4][5], 1);
    EXPECT_EQ(r.Syu_Assetu[5], 2);
    EXPECT_EQ(r.Syu_Nejisu[4], 4);
    EXPECT_EQ(r.Syu_Teityakuban[4], 1);
    EXPECT_EQ(r.Syu_Setudan[5], 3);  // member 2: under the partner

    // Excluding hoops removes the bar, its weight and its welds, but the couplers, plates and cuts
    // of the same row stay. The picked-names tally differs: there the fittings go as well.
    app.HoopSel = 1;
    r = wholeListTally(app, *genba).result;
    EXPECT_EQ(r.Syu_TeiHonsu[4][5], 0);
    EXPECT_EQ(r.Syu_TeiJyuuryoSou, Currency());
    EXPECT_EQ(r.Syu_AssetuSou, 0);
    EXPECT_EQ(r.Syu_Nejisu[4], 4);
    EXPECT_EQ(r.Syu_Teityakuban[4], 1);
    EXPECT_EQ(r.Syu_Setudan[5], 3);

    // Hoops are included again, so the zero welds below come from the setting alone while the bar
    // is back.
    app.HoopSel = 0;
    Settings::SaveSetting(k("Dador"), k("重量集計"), k("溶接フープの圧接数"), k("0"));
    r = wholeListTally(app, *genba).result;
    EXPECT_EQ(r.Syu_TeiHonsu[4][5], 1);
    EXPECT_EQ(r.Syu_AssetuSou, 0);
}

// One D22 row with 3 cuts and the size they are expected under. Only member 2 hands its cuts to
// the partner, and only if the partner is a known size: 0, null and 23 leave them at D22, as does
// member 1.
struct CutCase {
    int member;
    QVariant partner;
    // The order is D22, D25, D19, not ascending; keep to it when adding cases.
    int d22Cuts, d25Cuts, d19Cuts;
};

class ListTalliesCutTest : public ListTalliesTest, public ::testing::WithParamInterface<CutCase> {};

TEST_P(ListTalliesCutTest, MemberTwoCutsGoToThePartnerThinnerOrThicker)
{
    const CutCase& c = GetParam();
    line(1, {{k("太さ"), 22}, {k("圧接太さ"), c.partner}, {k("部位"), c.member}, {k("切断"), 3}});
    DorvanApp app;
    const auto r = wholeListTally(app, *genba).result;
    EXPECT_EQ(r.Syu_Setudan[4], c.d22Cuts);
    EXPECT_EQ(r.Syu_Setudan[5], c.d25Cuts);
    EXPECT_EQ(r.Syu_Setudan[3], c.d19Cuts);
    // The registered-name tally files them under the weld size: the thicker.
    name(1, 1);
    // The name has to be picked first, or this tally would take no rows and the sum below would be
    // 0.
    const auto picked = pickedNamesTally(app, *genba, *hiroi);
    EXPECT_EQ(picked.Syu_Setudan[3], 0);
    // A partner of 25 moves the cuts to D25 and the others leave them at D22, so the sum holds for
    // every case; partner 19 is thinner and gets nothing here.
    EXPECT_EQ(picked.Syu_Setudan[4] + picked.Syu_Setudan[5], 3);
}

INSTANTIATE_TEST_SUITE_P(Cuts, ListTalliesCutTest,
                         ::testing::Values(CutCase{2, 25, 0, 3, 0}, CutCase{2, 19, 0, 0, 3}, CutCase{2, 0, 3, 0, 0},
                                           CutCase{2, QVariant(), 3, 0, 0}, CutCase{1, 25, 3, 0, 0},
                                           // A partner of no size leaves them with the bar.
                                           CutCase{2, 23, 3, 0, 0}),
                         [](const ::testing::TestParamInfo<CutCase>& i) {
                             // A null partner needs a word of its own, because as text it would
                             // leave the name ending in an underscore; a partner of 0 is a
                             // separate case.
                             return "Member" + std::to_string(i.param.member) + "_Partner"
                                    + (i.param.partner.isNull() ? std::string("Null")
                                                                : i.param.partner.toString().toStdString());
                         });

TEST_F(ListTalliesTest, CouplersComeFromThreadedBarsAndRowsWithoutALengthCountByType)
{
    line(1, {{k("ネジ数"), 2}});                     // class 1: no couplers
    // The threaded row has a standard length, so its 3 couplers count whatever the type; only the
    // two 12.5 m rows depend on it.
    line(2, {{k("ネジ数"), 3}, {k("予備2"), 4}});   // threaded
    // Without a standard length: deformed and high-strength.
    line(3, {{k("伸定尺"), 12.5}, {k("ネジ数"), 5}, {k("圧接"), 1}, {k("頁"), 3}, {k("行"), 7}});
    line(4, {{k("伸定尺"), 12.5}, {k("ネジ数"), 7}, {k("予備2"), 3}, {k("頁"), 3}, {k("行"), 8}});
    DorvanApp app;
    struct {
        int16_t type;
        int64_t couplers, welds, koukyoudo;
    } cases[] = {{0, 3 + 5, 1, 1}, {1, 3 + 7, 0, 1}, {2, 3 + 5 + 7, 1, 1}};
    for (const auto& c : cases) {
        app.ZaishituType = c.type;
        const auto r = wholeListTally(app, *genba).result;
        EXPECT_EQ(r.Syu_Nejisu[1], c.couplers) << c.type;
        EXPECT_EQ(r.Syu_AssetuSou, c.welds) << c.type;
        EXPECT_EQ(r.Syu_KoukyoudoSu, c.koukyoudo) << c.type;
        // Rows 7 and 8 both lack a standard length, yet the warning names only row 8, whichever
        // type is chosen.
        EXPECT_EQ(r.Syu_TeijyakuKeikoku, k(" 3頁の8行目の定尺を確認")) << c.type;
        // Both fitted weights in the 3.5 m column: 2 × 6.0 m of D13.
        EXPECT_EQ(r.Syu_ToriJyuuryo[1][0], Currency::fromRaw(119400)) << c.type;
    }
}

TEST_F(ListTalliesTest, UrubonRowsWithALengthCountOnlyWhenChosen)
{
    // 5 pieces of 2.0 m at 0.5 kg/m weigh 5 kg. The row keeps the default standard length, so it
    // drops out when UrubonSel is 0.
    line(1, {{k("太さ"), 9}, {k("予備2"), 2}, {k("伸切寸"), 2000}, {k("合計"), 5}});
    // 2.2 m is no standard length, so this row's 1.0 m, or 0.5 kg, counts with UrubonSel on or
    // off.
    line(2, {{k("太さ"), 9}, {k("予備2"), 2}, {k("伸定尺"), 2.2}, {k("伸切寸"), 1000}, {k("合計"), 1}});
    DorvanApp app;
    // U9: 0.5 kg/m.
    EXPECT_EQ(wholeListTally(app, *genba).result.Syu_UToriJyuuryo[14], Currency::fromLong(5) + Currency::fromRaw(5000));
    app.UrubonSel = 0;
    EXPECT_EQ(wholeListTally(app, *genba).result.Syu_UToriJyuuryo[14], Currency::fromRaw(5000));
}

TEST_F(ListTalliesTest, InstalledWeightIsCappedAtTheStandardWeightWhenAsked)
{
    // Four pieces of 6.0 m on one 6.0 m bar: installed 23.88 kg, standard 5.97.
    line(1, {{k("合計"), 4}});
    DorvanApp app;
    auto r = wholeListTally(app, *genba).result;
    EXPECT_EQ(r.Syu_ToriJyuuryoKei[1], Currency::fromRaw(238800));
    app.TeiToriKakikae = 1;
    r = wholeListTally(app, *genba).result;
    EXPECT_EQ(r.Syu_ToriJyuuryoKei[1], r.Syu_TeiJyuuryoKei[1]);
    // The grand total takes the capped 5.97 kg in whole kilograms, hence 6.
    EXPECT_EQ(r.Syu_ToriJyuuryoSou, Currency::fromLong(6));
    // Edits of the figures keep the rule.
    r.Syu_ToriJyuuryo[1][5] += Currency::fromLong(100);
    // The app is not passed here, so the result itself has to carry the cap: 100 kg added to one
    // column must not lift the size total above the standard weight.
    r.computeTotals();
    EXPECT_EQ(r.Syu_ToriJyuuryoKei[1], r.Syu_TeiJyuuryoKei[1]);
}

TEST_F(ListTalliesTest, ThirteenMetreRowsAreListedWhileTheSwitchIsOff)
{
    line(1, {{k("伸定尺"), 13.0}, {k("伸切寸"), 13000}});
    DorvanApp app;
    const auto r = wholeListTally(app, *genba).result;
    EXPECT_EQ(r.Syu_ToriJyuuryoSou, Currency());
    // Unlike a 12.5 m row, a 13.0 m row raises no length warning; it is recorded in unplaced, and
    // its weight is not counted.
    EXPECT_TRUE(r.Syu_TeijyakuKeikoku.isEmpty());
    ASSERT_EQ(r.unplaced.size(), 1u);
    EXPECT_EQ(r.unplaced[0].reason, shared::tally::UnplacedReason::LengthWithoutSlot);
}

// The steel, ウルボン and hoop choices, then the expected whole kilograms for each kind and the
// presence bits: 1 for deformed, 2 for ウルボン.
struct SpiralCase {
    int16_t steel;
    int16_t urubon;
    int32_t hoop;
    int64_t deformed, urubonKg, high;
    int32_t bits;
};

class ListTalliesSpiralTest : public ListTalliesTest, public ::testing::WithParamInterface<SpiralCase> {};

TEST_P(ListTalliesSpiralTest, SpiralWeightsFollowTheChoices)
{
    spiral(1, 13, k("10.3"));
    // Two weights of one kind show that rounding follows the sum: 10.3 + 0.3 = 10.6 gives 11,
    // while rounding each first would give 10.
    spiral(1, 13, k("0.3"));
    spiral(2, 9, k("4.5"));
    spiral(3, 13, k("0.4"));
    const SpiralCase& c = GetParam();
    DorvanApp app;
    app.ZaishituSel = c.steel;
    app.UrubonSel = c.urubon;
    app.HoopSel = c.hoop;
    const auto r = wholeListTally(app, *genba, hiroi.get()).result;
    EXPECT_EQ(r.Syu_SpiralJyuuryo[0], Currency::fromLong(c.deformed));
    EXPECT_EQ(r.Syu_SpiralJyuuryo[1], Currency::fromLong(c.urubonKg));
    EXPECT_EQ(r.Syu_SpiralJyuuryo[2], Currency::fromLong(c.high));
    EXPECT_EQ(r.Syu_SpiralUmu, c.bits);
    EXPECT_EQ(r.Syu_SpiralJyuuryoSou, Currency::fromLong(c.deformed + c.urubonKg + c.high));
    // The figure by size keeps the unrounded 4.5 kg, although the total for the kind shows 5.
    EXPECT_EQ(r.Syu_USpiralJyuuryo[14], c.urubonKg ? Currency::fromRaw(45000) : Currency());
}

INSTANTIATE_TEST_SUITE_P(Spirals, ListTalliesSpiralTest,
                         ::testing::Values(
                             // 10.6 → 11, 4.5 → 5, 0.4 → 0 and no bit.
                             SpiralCase{15, 1, 0, 11, 5, 0, 1 | 2}, SpiralCase{2, 1, 0, 0, 5, 0, 2},
                             SpiralCase{15, 0, 0, 11, 0, 0, 1}, SpiralCase{4, 0, 0, 0, 0, 0, 0},
                             // のみ of the hoops reads no spirals.
                             SpiralCase{15, 1, 2, 0, 0, 0, 0}),
                         [](const ::testing::TestParamInfo<SpiralCase>& i) {
                             return "Steel" + std::to_string(i.param.steel) + "_Urubon" + std::to_string(i.param.urubon)
                                    + "_Hoop" + std::to_string(i.param.hoop);
                         });

TEST_F(ListTalliesTest, AMissingSpiralTableOrTakeOffDatabaseGivesNoSpirals)
{
    DorvanApp app;
    EXPECT_EQ(wholeListTally(app, *genba, nullptr).result.Syu_SpiralJyuuryoSou, Currency());
    // SetUp created the table, so it has to be dropped to test an open database without it. Both
    // this and a null database give a zero total.
    hiroi->exec(QStringLiteral("DROP TABLE スパイラル"));
    EXPECT_EQ(wholeListTally(app, *genba, hiroi.get()).result.Syu_SpiralJyuuryoSou, Currency());
}

TEST_F(ListTalliesTest, CumulativeModeAddsTheStoredSpirals)
{
    spiral(1, 13, k("20"));
    DorvanApp app;
    // The flag is off during this tally, so 20 kg is stored; the next tally adds its own 20 kg to
    // reach 40.
    ASSERT_FALSE(shared::tally::Save_HozonData(wholeListTally(app, *genba, hiroi.get()).result).has_value());
    app.HozonFlag = 1;
    const auto both = wholeListTally(app, *genba, hiroi.get()).result;
    EXPECT_EQ(both.Syu_SpiralJyuuryo[0], Currency::fromLong(40));
    EXPECT_EQ(both.Syu_SpiralJyuuryoSou, Currency::fromLong(40));
}

TEST_F(ListTalliesTest, PageRangeAppliesThePlateOptionOnlyWhenAskedAndFilesCouplersAtTheWeldSize)
{
    line(1, {{k("形状No"), 143}});
    line(2);
    // A row without a standard length adds no bar to the 6.0 m column, and its couplers go to the
    // partner's D16 at index 2, not to its own D13.
    line(3, {{k("伸定尺"), 12.5}, {k("圧接太さ"), 16}, {k("ネジ数"), 2}});
    DorvanApp app;
    app.TeityakuSel = 1;
    auto r = pageRangeTally(app, *genba, {1, 1}, {1, 3});
    // The value is dereferenced below, so the test must stop here if the tally was refused.
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_EQ(r.value->Syu_TeiHonsu[1][5], 1);
    EXPECT_EQ(r.value->Syu_Nejisu[2], 2);
    // Mode 1 asks nothing, so the plates stay.
    app.SyukeiMode = 1;
    r = pageRangeTally(app, *genba, {1, 1}, {1, 3});
    EXPECT_EQ(r.value->Syu_TeiHonsu[1][5], 2);
    // A range naming no line is refused with a message.
    EXPECT_FALSE(pageRangeTally(app, *genba, {9, 1}, {9, 2}).ok());
}

TEST_F(ListTalliesTest, PickedNamesLeaveExcludedHoopsOutEntirely)
{
    name(1, 1);
    line(1, {{k("形状No"), 87}, {k("定着板数"), 2}});
    // A row with no shape at all: its plate counts with the hoop's two for 3 while hoops are
    // included.
    line(2, {{k("形状No"), QVariant()}, {k("定着板数"), 1}});
    line(3);
    DorvanApp app;
    auto r = pickedNamesTally(app, *genba, *hiroi);
    EXPECT_TRUE(r.HoopUmu);
    EXPECT_EQ(r.Syu_Teityakuban[1], 3);
    app.HoopSel = 1;
    r = pickedNamesTally(app, *genba, *hiroi);
    // Excluding hoops takes the row without a shape out as well, so both its plate and its bar are
    // gone and only the third row's bar is left.
    EXPECT_EQ(r.Syu_Teityakuban[1], 0);
    EXPECT_EQ(r.Syu_TeiHonsu[1][5], 1);
}

} // namespace
} // namespace qmv::dorvan::test
