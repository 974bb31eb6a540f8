#include "shared/registered/RegisteredNames.h"

#include "shared/schema/Schema.h"
#include "shared/tally/TallyFixture.h"

namespace qmv::test {
namespace {

using shared::registered::NameWeightPolicy;
using shared::registered::NameWeights;

class NameWeightsTest : public TallyTest {
protected:
    std::shared_ptr<Database> hiroi;

    void SetUp() override
    {
        TallyTest::SetUp();
        hiroi = makeDb(QStringLiteral("\\QMV\\DATA\\HIROI901.mdb"), schema::hiroiTables());
    }
    void TearDown() override
    {
        hiroi.reset();
        TallyTest::TearDown();
    }

    void name(qint64 number, const QVariant& standard = QVariant(), const QVariant& installed = QVariant())
    {
        insertRow(*hiroi, QStringLiteral("登録名"),
                  {{QStringLiteral("登録AN"), number}, {QStringLiteral("登録名"), QStringLiteral("名%1").arg(number)},
                   {QStringLiteral("定尺重量合計"), standard}, {QStringLiteral("取付重量合計"), installed}});
    }
    // A line of a name: size, stock length, stock bars, cut mm × pieces, steel class.
    void line(int n, qint64 number, int size, double metres, int bars, int cut, int pieces, QVariant steel = 1)
    {
        bar(n, size, metres, bars, cut, pieces, {{QStringLiteral("登録名"), number}, {QStringLiteral("予備2"), steel}});
    }
    std::pair<qlonglong, qlonglong> totals(qint64 number)
    {
        const auto rows = hiroi->rows(QStringLiteral("SELECT 定尺重量合計, 取付重量合計 FROM 登録名 WHERE 登録AN = ?"), {number});
        return {rows.front().value(QStringLiteral("定尺重量合計")).toLongLong(),
                rows.front().value(QStringLiteral("取付重量合計")).toLongLong()};
    }
    NameWeights weightsOf(qint64 number, const NameWeightPolicy& policy = {})
    {
        const auto all = shared::registered::computeNameWeights(*genba, policy);
        const auto it = all.find(number);
        return it == all.end() ? NameWeights{} : it->second;
    }
};

TEST_F(NameWeightsTest, StandardWeightsRoundEachLengthInstalledRoundsOnce)
{
    // D22 (3.04 kg/m): 10.4 kg of stock at two lengths is not possible with
    // whole bars, so check the rule on D10 (0.560 kg/m): 3.5 m weighs 1.96.
    // Five bars of 3.5 m = 9.8 → 10, five of 4.0 m (2.24) = 11.2 → 11: 21.
    line(1, 7, 10, 3.5, 5, 3500, 5);
    line(2, 7, 10, 4.0, 5, 4000, 5);
    const NameWeights w = weightsOf(7);
    EXPECT_EQ(w.standard, vb::Currency::fromLong(21));
    // 17,500 + 20,000 mm at 0.560 kg/m = 21.0 kg, rounded once.
    EXPECT_EQ(w.installed, vb::Currency::fromLong(21));
}

TEST_F(NameWeightsTest, InstalledWeightIsExact)
{
    // D51 over 10,000 mm: 159 kg.
    line(1, 3, 51, 0, 0, 10000, 1);
    EXPECT_EQ(weightsOf(3).installed, vb::Currency::fromLong(159));
    EXPECT_EQ(weightsOf(3).standard, vb::Currency::fromLong(0));
}

TEST_F(NameWeightsTest, GroupsAndPolicies)
{
    struct Case {
        const char* name;
        int size;
        double metres;
        QVariant steel;
        NameWeightPolicy policy;
        qlonglong standard;
        qlonglong installed;
    };
    NameWeightPolicy plain;
    NameWeightPolicy slot13;
    slot13.slot13 = true;
    const Case cases[] = {
        // U9 (0.5 kg/m) × 12,000 mm: installed only.
        {"urubon_installed_only", 9, 6.0, 2, plain, 0, 6},
        // An empty steel class counts with the deformed bars: D13 6 m = 5.97.
        {"empty_class_is_deformed", 13, 6.0, QVariant(), plain, 12, 12},
        // 13.0 m has a bar weight only with the slot (D13: 12.9 per bar).
        {"13m_without_slot", 13, 13.0, 1, plain, 0, 12},
        {"13m_with_slot", 13, 13.0, 1, slot13, 26, 12},
        // A length that is no standard length.
        {"length_zero", 13, 0.0, 1, plain, 0, 12},
    };
    for (const Case& c : cases) {
        genba->exec(QStringLiteral("DELETE FROM 加工テーブル"));
        line(1, 5, c.size, c.metres, 2, 6000, 2, c.steel);
        const NameWeights w = weightsOf(5, c.policy);
        EXPECT_EQ(w.standard, vb::Currency::fromLong(c.standard)) << c.name;
        EXPECT_EQ(w.installed, vb::Currency::fromLong(c.installed)) << c.name;
    }
}

TEST_F(NameWeightsTest, CapKeepsInstalledAtStandardForDeformedBarsOnly)
{
    // D13 (0.995 kg/m): 2 stock bars of 3.5 m = 6.965 → 7 kg; 6 pieces of
    // 3,500 mm installed = 20.895 → 21 kg.
    line(1, 4, 13, 3.5, 2, 3500, 6);
    line(2, 4, 9, 3.5, 0, 3500, 6, 2);  // U9 installed 10.5 → 11, uncapped
    NameWeightPolicy cap;
    cap.capInstalled = true;
    EXPECT_EQ(weightsOf(4, cap).installed, vb::Currency::fromLong(7 + 11));
    EXPECT_EQ(weightsOf(4).installed, vb::Currency::fromLong(21 + 11));
}

TEST_F(NameWeightsTest, LinesWithoutANameCountForNone)
{
    bar(1, 13, 6.0, 1, 6000, 1, {{QStringLiteral("登録名"), 0}});
    bar(2, 13, 6.0, 1, 6000, 1);
    EXPECT_TRUE(shared::registered::computeNameWeights(*genba, {}).empty());
}

TEST_F(NameWeightsTest, WriteSetsTotalsAndResetsNamesWithoutLines)
{
    name(1);
    name(2, 55, 66);  // its lines are gone
    name(3);
    line(1, 1, 51, 0, 0, 10000, 1);
    shared::registered::writeNameWeights(*hiroi, shared::registered::computeNameWeights(*genba, {}), {});
    EXPECT_EQ(totals(1), std::make_pair(0LL, 159LL));
    EXPECT_EQ(totals(2), std::make_pair(0LL, 0LL));
    EXPECT_EQ(totals(3), std::make_pair(0LL, 0LL));
    // Run again: nothing changes.
    const int before = hiroi->scalar(QStringLiteral("SELECT total_changes()")).toInt();
    shared::registered::writeNameWeights(*hiroi, shared::registered::computeNameWeights(*genba, {}), {});
    EXPECT_EQ(hiroi->scalar(QStringLiteral("SELECT total_changes()")).toInt(), before);
}

TEST_F(NameWeightsTest, NoNamedLineWritesNothing)
{
    name(1, 5, 6);
    shared::registered::writeNameWeights(*hiroi, shared::registered::computeNameWeights(*genba, {}), {});
    EXPECT_EQ(totals(1), std::make_pair(5LL, 6LL));
}

TEST_F(NameWeightsTest, PicksAndTheNameList)
{
    name(3);
    name(1);
    insertRow(*hiroi, QStringLiteral("登録名"), {{QStringLiteral("登録名"), QStringLiteral("番号なし")}});
    shared::registered::setAllPicks(*hiroi, true);
    shared::registered::setPicked(*hiroi, 3, false);
    const auto names = shared::registered::listNames(*hiroi);
    ASSERT_EQ(names.size(), 3u);
    // 登録AN order, the name without a number first (empty sorts first).
    EXPECT_FALSE(names[0].hasNumber);
    EXPECT_EQ(names[1].number, 1);
    EXPECT_TRUE(names[1].picked);
    EXPECT_FALSE(names[2].picked);
    shared::registered::setPicksInRange(*hiroi, 2, 3, true);
    EXPECT_EQ(shared::registered::listNames(*hiroi)[2].picked, true);
}

// The dorvan list's sort starts from no pick of a numbered name; a row
// without a number keeps its mark, as the list has always left it.
TEST_F(NameWeightsTest, ClearingTheNumberedPicksLeavesARowWithoutANumber)
{
    name(3);
    name(1);
    insertRow(*hiroi, QStringLiteral("登録名"), {{QStringLiteral("登録名"), QStringLiteral("番号なし")}});
    shared::registered::setAllPicks(*hiroi, true);
    shared::registered::clearNumberedPicks(*hiroi);
    const auto names = shared::registered::listNames(*hiroi);
    ASSERT_EQ(names.size(), 3u);
    EXPECT_FALSE(names[0].hasNumber);
    EXPECT_TRUE(names[0].picked);
    EXPECT_FALSE(names[1].picked);
    EXPECT_FALSE(names[2].picked);
}

} // namespace
} // namespace qmv::test
