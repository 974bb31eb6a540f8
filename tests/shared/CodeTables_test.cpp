#include "shared/CodeTables.h"

#include "shared/Session.h"

#include <gtest/gtest.h>

using namespace qmv::shared;

TEST(CodeTables, StandardLengthIndexIsAnExactLookup)
{
    EXPECT_EQ(Get_TeijyakuIndex(3.5), 0);
    EXPECT_EQ(Get_TeijyakuIndex(7.0), 7);
    EXPECT_EQ(Get_TeijyakuIndex(12.0), 17);
    EXPECT_EQ(Get_TeijyakuIndex(13.0), -1);
    EXPECT_EQ(Get_TeijyakuIndex(3.4999999), -1);
    EXPECT_EQ(Get_TeijyakuIndex(3500), -1);
    EXPECT_EQ(Get_Teijyaku(0), 3.5);
    EXPECT_EQ(Get_Teijyaku(17), 12.0);
    EXPECT_EQ(Get_Teijyaku(18), -1);
    EXPECT_EQ(Get_Teijyaku(-1), -1);
}

TEST(CodeTables, DiameterLookups)
{
    EXPECT_EQ(Get_FutosaIndex(16), 2);
    EXPECT_EQ(Get_FutosaIndex(51), 11);
    EXPECT_EQ(Get_FutosaIndex(6), -1);
    EXPECT_EQ(Get_FutosaIndex(-10), -1);
    EXPECT_EQ(Get_UrubonIndex(6), 12);
    EXPECT_EQ(Get_UrubonIndex(16), 17);
    EXPECT_EQ(Get_UrubonIndex(10), -1);
    EXPECT_EQ(Get_UrubonIndex(8), -1);
    EXPECT_EQ(Get_Futosa(0), 10);
    EXPECT_EQ(Get_Futosa(11), 51);
    EXPECT_EQ(Get_Futosa(12), -1);
    EXPECT_EQ(Get_Futosa(-1), -1);
}

TEST(CodeTables, GradeNames)
{
    qmv::Session s;
    s.SDMei[1] = "SD295A";
    s.SDMei[10] = "SD685";
    EXPECT_EQ(Get_SDMei(s, 1), "SD295A");
    EXPECT_EQ(Get_SDMei(s, 10), "SD685");
    EXPECT_EQ(Get_SDMei(s, 0), "");
    EXPECT_EQ(Get_SDMei(s, 11), "");
    EXPECT_EQ(Get_SDMei(s, -1), "");
}

TEST(CodeTables, StandardBarWeights)
{
    using qmv::vb::Currency;
    EXPECT_EQ(Get_TeijyakuZoriri(0, 0), Currency::fromRaw(19600));
    EXPECT_EQ(Get_TeijyakuZoriri(11, 17), Currency::fromRaw(1910000));
    EXPECT_EQ(Get_TeijyakuZoriri(1, 7), Currency::fromRaw(69600));
    EXPECT_EQ(Get_TeijyakuZoriri(11, 0), Currency::fromRaw(556000));
}

// Every cell is the unit mass times the length, rounded to three significant
// figures with a tie going to the even digit. Worked in whole numbers of
// tenths of a gram (one ten-thousandth of a kilogram, the Currency unit):
// mass (g/m) × (7 + k) / 2 m × 10.
TEST(CodeTables, WeightTableFollowsItsRule)
{
    for (int16_t i = 0; i < kFutosaCount; ++i) {
        for (int16_t k = 0; k < kTeijyakuCount; ++k) {
            const int64_t exact = int64_t{unitMassGramsPerMetre(i)} * (7 + k) * 5;
            int64_t unit = 1;  // the place of the third significant figure
            while (exact / unit >= 1000)
                unit *= 10;
            const int64_t q = exact / unit, rem = exact % unit;
            int64_t rounded = q;
            if (rem * 2 > unit || (rem * 2 == unit && (q % 2) == 1))
                ++rounded;
            EXPECT_EQ(Get_TeijyakuZoriri(i, k).raw(), rounded * unit) << "index " << i << ", " << k;
        }
    }
}

// The 13.0 m column (index 18) follows the same rule: 26 half metres.
TEST(CodeTables, ThirteenMetreColumnFollowsTheRule)
{
    for (int16_t i = 0; i < kFutosaCount; ++i) {
        const int64_t exact = int64_t{unitMassGramsPerMetre(i)} * 26 * 5;
        int64_t unit = 1;
        while (exact / unit >= 1000)
            unit *= 10;
        const int64_t q = exact / unit, rem = exact % unit;
        int64_t rounded = q;
        if (rem * 2 > unit || (rem * 2 == unit && (q % 2) == 1))
            ++rounded;
        EXPECT_EQ(Get_IpponJyuuryo(i, kThirteenMetres).raw(), rounded * unit) << "index " << i;
    }
    // D41 (10.5 kg/m) × 13 m = 136.5, a tie that goes to the even 136.
    EXPECT_EQ(Get_IpponJyuuryo(10, kThirteenMetres), qmv::vb::Currency::fromLong(136));
    EXPECT_EQ(Get_IpponJyuuryo(0, 0), Get_TeijyakuZoriri(0, 0));
}

TEST(CodeTables, OutOfRangeIndexNeverReadsAnotherBar)
{
    // (0, 19) would be the position of (1, 0) in a flat table with 13.0 m.
    EXPECT_THROW(Get_TeijyakuZoriri(0, 19), std::out_of_range);
    EXPECT_THROW(Get_TeijyakuZoriri(1, -1), std::out_of_range);
    EXPECT_THROW(Get_TeijyakuZoriri(12, 0), std::out_of_range);
    EXPECT_THROW(Get_TeijyakuZoriri(-1, 17), std::out_of_range);
}
