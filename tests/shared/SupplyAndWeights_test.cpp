// The supply form's name, the common logarithm and the weight of a standard
// bar by row and length.

#include "shared/CodeTables.h"
#include "shared/SupplyAndWeights.h"

#include <gtest/gtest.h>

namespace qmv::shared {
namespace {

TEST(SupplyAndWeights, SupplyNames)
{
    EXPECT_EQ(Get_ShikyuMei(1), QStringLiteral("支給材"));
    EXPECT_EQ(Get_ShikyuMei(2), QStringLiteral("自社材"));
    EXPECT_TRUE(Get_ShikyuMei(0).isEmpty());
    EXPECT_TRUE(Get_ShikyuMei(3).isEmpty());
}

TEST(SupplyAndWeights, Log10)
{
    // Zero has no logarithm, and std::log10 would give minus infinity; callers get 0 instead.
    EXPECT_EQ(Get_Log10(0), 0.0);
    EXPECT_NEAR(Get_Log10(1000), 3.0, 1e-12);
}

TEST(SupplyAndWeights, StandardBarWeightsComeFromTheOneTable)
{
    struct Case {
        int32_t row;
        double metres;
        int slot, index;  // -1: no weight
    };
    // Rows come in blocks of 18 per slot, and lengths in half metres from 3.5 to 12: row 198 is
    // slot 11, and 12.0 m is index (12.0 - 3.5) / 0.5 = 17. Row 5 lies between two slots, row 216
    // is past the last, and 7.2 m is no half metre.
    const Case cases[] = {
        {18, 7.0, 1, 7}, {0, 3.5, 0, 0}, {18 * 11, 12.0, 11, 17},
        {18, 7.2, -1, -1}, {0, 3.0, -1, -1}, {0, 12.5, -1, -1}, {5, 4.0, -1, -1}, {18 * 12, 4.0, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.row).arg(c.metres).toStdString());
        const auto w = Get_TeijyakuZoririM(c.row, c.metres);
        if (c.slot < 0) {
            EXPECT_FALSE(w.has_value());
        } else {
            // Stops the test here, since reading an empty optional is undefined.
            ASSERT_TRUE(w.has_value());
            EXPECT_EQ(*w, Get_TeijyakuZoriri(int16_t(c.slot), int16_t(c.index)));
        }
    }
}

} // namespace
} // namespace qmv::shared
