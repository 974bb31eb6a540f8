// The weight totals of the registered names, against a project database and
// a take-off database built from the schema module.

#include "shared/SharedFixture.h"
#include "shared/registered/RegisteredNames.h"
#include "shared/schema/Schema.h"
#include "support/ListLines.h"

#include <gtest/gtest.h>

namespace qmv::test {
namespace {

using namespace shared::registered;

// pellun's way: one group per diameter, every group capped, the cap from
// four-decimal lengths, every name written even when no line is named.
NameWeightPolicy pellunPolicy(bool cap)
{
    NameWeightPolicy p;
    p.splitUrubon = false;
    p.capInstalled = cap;
    p.capEverySize = cap;
    p.installedFromLengthsToFourDecimals = cap;
    p.writeWhenNoNamedLines = true;
    return p;
}

struct NameTotals {
    int64_t standard = 0;
    int64_t fitted = 0;
};

class NameTotalsTest : public SharedTest {
protected:
    std::shared_ptr<Database> genba = makeDb(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"), schema::genbaTables());
    int n = 0;

    // One line of a name: diameter, standard length, cut length, pieces, bars.
    void line(const QVariant& name, int futosa, const QVariant& length, int cut, int pieces, int bars,
              int kind = 1)
    {
        ++n;
        insertRow(*genba, QStringLiteral("加工テーブル"),
                  listLine(n, futosa, 1, cut, pieces,
                           {{QStringLiteral("登録名"), name},
                            {QStringLiteral("伸定尺"), length},
                            {QStringLiteral("伸総計"), bars},
                            {QStringLiteral("予備2"), kind}}));
    }
    NameTotals of(int32_t name, bool cap = false)
    {
        const auto all = computeNameWeights(*genba, pellunPolicy(cap));
        const auto it = all.find(name);
        return it == all.end() ? NameTotals{-1, -1}
                               : NameTotals{it->second.standard.toLongHalfUp(), it->second.installed.toLongHalfUp()};
    }
};

TEST_F(NameTotalsTest, InstalledWeightIsRoundedOncePerDiameterAndStandardWeightPerLength)
{
    // Two D10 groups of 2.3 kg each (4107.142… mm of 0.56 kg/m ≈ 2.3 kg):
    // 4107 mm × 1 and 4108 mm × 1 give 2.29992 + 2.30048 = 4.6004 kg → 5,
    // where rounding each first would give 2 + 2. One bar of 4.5 m (2.52 kg)
    // and one of 5.0 m (2.8 kg): 3 + 3 = 6, not 5.32 → 5.
    line(1, 10, 4.5, 4107, 1, 1);
    line(1, 10, 5.0, 4108, 1, 1);
    EXPECT_EQ(of(1).fitted, 5);
    EXPECT_EQ(of(1).standard, 6);
}

TEST_F(NameTotalsTest, LinesWithoutANameCountForNobodyAndNonStandardLengthsWeighNoStock)
{
    line(QVariant(), 13, 6.0, 6000, 10, 10);
    line(0, 13, 6.0, 6000, 10, 10);
    line(2, 13, 13.0, 10000, 1, 1);   // 9.95 kg, no standard weight
    line(2, 13, QVariant(), 1000, 1, 1);  // 0.995 kg
    line(2, 13, 2.0, 1000, 1, 1);     // 0.995 kg
    const auto all = computeNameWeights(*genba, pellunPolicy(false));
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(of(2).standard, 0);
    EXPECT_EQ(of(2).fitted, 12);  // 11.94 → 12
}

TEST_F(NameTotalsTest, UrubonLinesWeighByTheirOwnUnitMassWithoutStock)
{
    line(3, 6, 6.0, 10000, 2, 2, 2);   // U6: 20 m × 0.235 = 4.7 kg
    line(3, 9, 6.0, 10000, 1, 1, 3);   // 9 mm deformed class 3: no unit mass
    EXPECT_EQ(of(3).fitted, 5);
    EXPECT_EQ(of(3).standard, 0);
}

TEST_F(NameTotalsTest, CappingMatchesInstalledToStandardPerDiameterWithD16AndU16Together)
{
    // D16 6.0 m: one bar 9.36 kg → 9; installed 5.9 m = 9.204 kg.
    line(4, 16, 6.0, 5900, 1, 1);
    // U16 with 2 m installed (3.12 kg, no stock): D16 and U16 share one
    // total, 12.324 → 12, capped at 9.
    line(4, 16, 6.0, 2000, 1, 0, 2);
    // U6 alone: capped at its stock weight 0.
    line(4, 6, 6.0, 10000, 1, 0, 2);
    EXPECT_EQ(of(4, true).standard, 9);
    EXPECT_EQ(of(4, true).fitted, 9);
    // Without the cap every diameter keeps its installed weight: 12 + 2.
    EXPECT_EQ(of(4, false).fitted, 14);
}

TEST_F(NameTotalsTest, WritingTotalsZeroesNamesWithoutLinesInOneGo)
{
    auto hiroi = makeDb(QStringLiteral("\\QMV\\DATA\\HIROI001.mdb"), schema::hiroiTables());
    insertRow(*hiroi, kTable, {{QStringLiteral("登録AN"), 1}, {QStringLiteral("登録名"), QStringLiteral("柱")},
                               {QStringLiteral("定尺重量合計"), 99}, {QStringLiteral("取付重量合計"), QVariant()}});
    insertRow(*hiroi, kTable, {{QStringLiteral("登録AN"), 2}, {QStringLiteral("登録名"), QStringLiteral("梁")}});
    line(2, 10, 4.5, 4107, 1, 1);
    writeNameWeights(*hiroi, computeNameWeights(*genba, pellunPolicy(false)), pellunPolicy(false));
    const auto names = listNames(*hiroi);
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0].standardTotal, vb::Currency::fromLong(0));
    EXPECT_EQ(names[0].fittedTotal, vb::Currency::fromLong(0));
    EXPECT_EQ(hiroi->scalar(QStringLiteral("SELECT COUNT(*) FROM 登録名 WHERE 取付重量合計 IS NULL")).toInt(), 0);
    EXPECT_EQ(names[1].standardTotal, vb::Currency::fromLong(3));
    EXPECT_EQ(names[1].fittedTotal, vb::Currency::fromLong(2));
}

} // namespace
} // namespace qmv::test
