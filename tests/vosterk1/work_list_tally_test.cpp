// vosterk1's tally of the work list on real SQLite files: the rules of the
// whole-list tally as a table of rows and what they add, the rows left out,
// the cumulative store as the start, and two runs alike.

#include "Vosterk1Fixture.h"
#include "platform/core/SettingsStore.h"
#include "shared/CodeTables.h"
#include "shared/tally/CumulativeStore.h"
#include "vosterk1/engine/WorkListTally.h"

#include <functional>

namespace qmv::vosterk1::test {
namespace {

using shared::tally::Currency;
using shared::tally::TallyResult;
using shared::tally::UnplacedReason;

// Expected amounts are given as decimal text, so no binary floating-point value comes between the
// written figure and the Currency compared.
Currency c(const char* v)
{
    return Currency::fromVariant(QString::fromLatin1(v));
}

// Column names for the extra values of addRow(). A name equal to one of its defaults, such as 圧接,
// replaces that default; another, such as 切断, adds a column.
QString k(const char* s)
{
    return QString::fromUtf8(s);
}

class Vosterk1TallyTest : public Vosterk1DataTest {
protected:
    TallyResult tally(bool fromStore = false, bool hoopWelds = true)
    {
        auto run = tallyWorkList(*work, fromStore, hoopWelds);
        // A store message fails the test but the result is still returned. A test that expects a
        // message has to call tallyWorkList() itself.
        EXPECT_FALSE(run.storeMessage) << run.storeMessage.value_or(QString()).toStdString();
        return run.result;
    }
};

TEST_F(Vosterk1TallyTest, RowsAddWhatTheirClassSizeAndLengthSay)
{
    struct Case {
        const char* what;
        // The fixture is handed in as an argument, so the lambdas capture nothing; they can call
        // addRow() because the fixture declares it public.
        std::function<void(Vosterk1TallyTest&)> rows;
        std::function<void(const TallyResult&)> check;
    };
    const Case cases[] = {
        {"3.5 m is the first standard length",
         [](Vosterk1TallyTest& t) { t.addRow(10, 3.5, 2, 3500, 2); },
         [](const TallyResult& r) {
             // The first index is the bar size (10 mm is 0), the second the standard length (3.5 m
             // is 0, 6 m is 5, 12 m is 17). Two bars of 3.5 m at 0.56 kg/m weigh 3.92 kg.
             EXPECT_EQ(r.Syu_TeiHonsu[0][0], 2);
             EXPECT_EQ(r.Syu_TeiJyuuryo[0][0], c("3.92"));
             EXPECT_EQ(r.Syu_ToriJyuuryo[0][0], c("3.92"));
         }},
        {"3.6 m books only its installed weight, in the 3.5 m column",
         [](Vosterk1TallyTest& t) { t.addRow(10, 3.6, 1, 3600, 1, {{k("圧接"), 4}, {k("切断"), 2}}); },
         [](const TallyResult& r) {
             EXPECT_EQ(r.Syu_TeiHonsu[0][0], 0);
             EXPECT_EQ(r.Syu_TeiJyuuryo[0][0], Currency());
             // One piece of 3.6 m at 0.56 kg/m is 2.016 kg. The row's 4 welds and 2 cuts are
             // dropped without the row being listed as unplaced.
             EXPECT_EQ(r.Syu_ToriJyuuryo[0][0], c("2.016"));
             EXPECT_EQ(r.Syu_Assetu[0], 0);
             EXPECT_EQ(r.Syu_Setudan[0], 0);
             EXPECT_TRUE(r.unplaced.empty());
         }},
        {"a thinner weld partner takes welds, cuts and couplers; plates and bars stay",
         [](Vosterk1TallyTest& t) {
             t.addRow(16, 6.0, 1, 6000, 1,
                      {{k("圧接太さ"), 13}, {k("圧接"), 2}, {k("ネジ数"), 1}, {k("切断"), 3}, {k("定着板数"), 4}});
         },
         [](const TallyResult& r) {
             // Index 1 is 13 mm, the partner, and index 2 is 16 mm, the bar itself. The joint's
             // work goes to the thinner of the two; the next case has 19 mm (index 3) as partner
             // and everything stays at index 2.
             EXPECT_EQ(r.Syu_Assetu[1], 2);
             EXPECT_EQ(r.Syu_Nejisu[1], 1);
             EXPECT_EQ(r.Syu_Setudan[1], 3);
             EXPECT_EQ(r.Syu_Teityakuban[2], 4);
             EXPECT_EQ(r.Syu_TeiHonsu[2][5], 1);
             EXPECT_EQ(r.Syu_Assetu[2], 0);
         }},
        {"a thicker weld partner leaves everything under the bar",
         [](Vosterk1TallyTest& t) {
             t.addRow(16, 6.0, 1, 6000, 1, {{k("圧接太さ"), 19}, {k("圧接"), 2}, {k("ネジ数"), 1}, {k("切断"), 3}});
         },
         [](const TallyResult& r) {
             EXPECT_EQ(r.Syu_Assetu[2], 2);
             EXPECT_EQ(r.Syu_Nejisu[2], 1);
             EXPECT_EQ(r.Syu_Setudan[2], 3);
             EXPECT_EQ(r.Syu_Assetu[3], 0);
         }},
        {"NXW and threaded rows count as deformed bars",
         [](Vosterk1TallyTest& t) {
             t.addRow(13, 6.0, 2, 6000, 2, {{k("予備2"), 3}});
             t.addRow(13, 6.0, 3, 6000, 3, {{k("予備2"), 4}});
         },
         [](const TallyResult& r) { EXPECT_EQ(r.Syu_TeiHonsu[1][5], 5); }},
        {"size 6 of no class at a standard length is ウルボン U6, weighed from its length",
         [](Vosterk1TallyTest& t) { t.addRow(6, 6.0, 1, 2500, 4, {{k("予備2"), QVariant()}, {k("圧接"), 3}}); },
         [](const TallyResult& r) {
             // For ウルボン this field holds metres, not kilograms: 4 pieces of 2500 mm make 10 m, and
             // 10 m at 0.235 kg/m give the 2.35 kg below. The total of the standard bars stays at
             // zero.
             EXPECT_EQ(r.Syu_UTeiJyuuryo[12], c("10"));
             EXPECT_EQ(r.Syu_UToriJyuuryo[12], c("2.35"));
             EXPECT_EQ(r.Syu_UAssetu[12], 3);
             EXPECT_EQ(r.Syu_TeiJyuuryoSou, Currency());
         }},
        {"a ウルボン row without a standard length adds its length but no welds",
         [](Vosterk1TallyTest& t) { t.addRow(9, 3.6, 1, 3600, 2, {{k("予備2"), 2}, {k("圧接"), 5}}); },
         [](const TallyResult& r) {
             // Two pieces of 3600 mm are 7.2 m, at 0.5 kg/m 3.6 kg.
             EXPECT_EQ(r.Syu_UToriJyuuryo[14], c("3.6"));
             EXPECT_EQ(r.Syu_UAssetu[14], 0);
         }},
        {"rows without a place are left out and named",
         [](Vosterk1TallyTest& t) {
             // Size 6 without a class found a place as U6 in the case above because 6 m is a
             // standard length; 3.6 m is none.
             t.addRow(6, 3.6, 1, 3600, 1, {{k("予備2"), QVariant()}});  // 1: no standard length, no ウルボン class
             t.addRow(10, 6.0, 1, 6000, 1, {{k("予備2"), 2}});          // 2: ウルボン class, deformed size
             t.addRow(16, 6.0, 1, 6000, 1, {{k("圧接太さ"), 14}});       // 3: thinner partner of no size
             t.addRow(16, 6.0, 1, 6000, 1, {{k("伸総計"), QVariant()}});  // 4
             t.addRow(16, 6.0, 1, 6000, 1, {{k("伸切寸"), QVariant()}});  // 5
             t.addRow(16, 6.0, 1, 6000, 1, {{k("合計"), QVariant()}});    // 6
             t.addRow(0, 6.0, 1, 6000, 1);                               // 7
         },
         [](const TallyResult& r) {
             // Row numbers are those addRow() counts up from 1, and the list keeps the order of
             // the rows.
             const std::vector<std::pair<int, UnplacedReason>> expected{
                 {1, UnplacedReason::NoDiameterIndex},    {2, UnplacedReason::NoUrubonSlot},
                 {3, UnplacedReason::WeldPartnerNoIndex}, {4, UnplacedReason::NullBars},
                 {5, UnplacedReason::NullCutLength},      {6, UnplacedReason::NullTotal},
                 {7, UnplacedReason::ZeroDiameter}};
             ASSERT_EQ(r.unplaced.size(), expected.size());
             for (size_t i = 0; i < expected.size(); ++i) {
                 EXPECT_EQ(r.unplaced[i].page, 1);
                 EXPECT_EQ(r.unplaced[i].row, expected[i].first);
                 EXPECT_EQ(r.unplaced[i].reason, expected[i].second) << i;
             }
             EXPECT_EQ(r.Syu_TeiJyuuryoSou, Currency());
             EXPECT_EQ(r.Syu_ToriJyuuryoSou, Currency());
         }},
        {"two rows of one cell add up",
         [](Vosterk1TallyTest& t) {
             t.addRow(10, 12.0, 3, 12000, 3);
             t.addRow(10, 12.0, 2, 12000, 2);
         },
         [](const TallyResult& r) {
             EXPECT_EQ(r.Syu_TeiHonsu[0][17], 5);
             EXPECT_EQ(r.Syu_TeiJyuuryo[0][17], shared::Get_TeijyakuZoriri(0, 17) * Currency::fromLong(5));
         }},
        {"installed weights are summed exactly and rounded only into the total",
         [](Vosterk1TallyTest& t) {
             // 0.56 kg/m: 62.1875 m = 34.825 kg, twice = 69.65 kg.
             t.addRow(10, 3.6, 0, 62187, 1);
             t.addRow(10, 4.1, 0, 62188, 1);
         },
         [](const TallyResult& r) {
             // 62.187 m and 62.188 m give 34.82472 kg and 34.82528 kg, together exactly 69.65.
             // With zero standard bars, only installed weight is booked.
             EXPECT_EQ(r.Syu_ToriJyuuryoKei[0], c("69.6500"));
             EXPECT_EQ(r.Syu_ToriJyuuryoSou, c("70"));
         }},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.what);
        // All cases share one table, so earlier rows would add to the next tally. The line counter
        // restarts with it, since the unplaced rows are checked by number.
        work->exec(QStringLiteral("DELETE FROM \"加工テーブル\""));
        nextLine = 1;
        tc.rows(*this);
        tc.check(tally());
    }
}

TEST_F(Vosterk1TallyTest, WeldedHoopsWeldOnlyWithTheSetting)
{
    // Shape 87 is the welded hoop here, once as a deformed bar and once as ウルボン. Without the
    // setting only the welds go; the bar is still counted.
    addRow(13, 6.0, 1, 6000, 1, {{k("形状No"), 87}, {k("圧接"), 2}});
    addRow(6, 6.0, 1, 6000, 1, {{k("形状No"), 87}, {k("圧接"), 3}, {k("予備2"), 2}});
    for (bool welds : {true, false}) {
        const TallyResult r = tally(false, welds);
        EXPECT_EQ(r.Syu_TeiHonsu[1][5], 1);
        EXPECT_EQ(r.Syu_Assetu[1], welds ? 2 : 0);
        EXPECT_EQ(r.Syu_UAssetu[12], welds ? 3 : 0);
    }
    // The setting is read afresh by each run of the program's tally.
    Settings::SaveSetting(QStringLiteral("Dador"), QStringLiteral("重量集計"), QStringLiteral("溶接フープの圧接数"),
                          QStringLiteral("0"));
    // This overload is given no flag for the hoop welds, so the saved "0" has to be what removes
    // them.
    Vosterk1App app;
    app.dbWzoririMei = work;
    EXPECT_EQ(tallyWorkList(app).result.Syu_Assetu[1], 0);
}

TEST_F(Vosterk1TallyTest, TheStoreStartsTheTallyAndTwoRunsAgree)
{
    addRow(10, 6.0, 2, 6000, 2, {{k("圧接"), 1}, {k("ネジ数"), 1}});
    addRow(9, 6.0, 1, 1000, 2, {{k("予備2"), 2}});
    TallyResult stored;
    // Three bars of 6 m at 0.56 kg/m are 10.08 kg. The list adds two more, so 5 bars and 16.80 kg
    // are expected.
    stored.Syu_TeiHonsu[0][5] = 3;
    stored.Syu_TeiJyuuryo[0][5] = c("10.08");
    stored.Syu_ToriJyuuryo[0][5] = c("10.08");
    stored.Syu_Assetu[0] = 4;
    stored.Syu_Nejisu[0] = 5;
    stored.Syu_Setudan[0] = 6;
    stored.Syu_UTeiJyuuryo[14] = c("8");   // 8 m of U9
    stored.Syu_UToriJyuuryo[14] = c("4");
    stored.Syu_UToriJyuuryo[15] = c("1.5");  // U11 only in the store
    ASSERT_FALSE(shared::tally::Save_HozonData(stored));

    const TallyResult first = tally(true);
    EXPECT_EQ(first.Syu_TeiHonsu[0][5], 5);
    EXPECT_EQ(first.Syu_TeiJyuuryo[0][5], c("16.80"));
    EXPECT_EQ(first.Syu_Assetu[0], 5);
    EXPECT_EQ(first.Syu_Nejisu[0], 6);
    EXPECT_EQ(first.Syu_Setudan[0], 6);
    // 8 m stored and 2 m listed weigh 10 m × 0.5 kg/m together.
    EXPECT_EQ(first.Syu_UTeiJyuuryo[14], c("10"));
    EXPECT_EQ(first.Syu_UToriJyuuryo[14], c("5"));
    // The store holds a weight but no length for this slot, and no row touches it: the weight must
    // come through unchanged instead of being worked out again from zero metres.
    EXPECT_EQ(first.Syu_UToriJyuuryo[15], c("1.5"));
    // The 16.80 kg of deformed bars rounded to whole kilograms; the ウルボン slots are not in it.
    EXPECT_EQ(first.Syu_TeiJyuuryoSou, c("17"));

    // A tally must not write its result back to the store: otherwise this run would start from 5
    // bars and end at 7.
    const TallyResult second = tally(true);
    EXPECT_EQ(second.Syu_TeiHonsu, first.Syu_TeiHonsu);
    EXPECT_EQ(second.Syu_TeiJyuuryo, first.Syu_TeiJyuuryo);
    EXPECT_EQ(second.Syu_UToriJyuuryo, first.Syu_UToriJyuuryo);
    EXPECT_EQ(second.Syu_Assetu, first.Syu_Assetu);
    const TallyResult plain = tally(false);
    EXPECT_EQ(plain.Syu_TeiHonsu[0][5], 2);
    EXPECT_EQ(tally(false).Syu_TeiJyuuryo, plain.Syu_TeiJyuuryo);
}

TEST_F(Vosterk1TallyTest, AShortStoreIsNamedAndTheTallyStartsFromZero)
{
    addRow(10, 6.0, 2, 6000, 2);
    TallyResult stored;
    stored.Syu_TeiHonsu[0][5] = 3;
    ASSERT_FALSE(shared::tally::Save_HozonData(stored));
    auto store = DatabaseRegistry::open(shared::tally::kHozonStore);
    // Deleting part of the positions leaves a store that opens and has its table but is
    // incomplete.
    store->exec(QStringLiteral("DELETE FROM \"T_hozon\" WHERE \"位置\" > 200"));
    const auto run = tallyWorkList(*work, true, true);
    ASSERT_TRUE(run.storeMessage);
    EXPECT_TRUE(run.storeMessage->contains(QStringLiteral("hozon.MDB")));
    // The two listed bars alone, not 3 + 2 = 5: the stored bars are not counted once the store is
    // found short.
    EXPECT_EQ(run.result.Syu_TeiHonsu[0][5], 2);
}

} // namespace
} // namespace qmv::vosterk1::test
