/*
 * Checks the block of weights by size, member and floor that is summed from the rows of the
 * project database. Each test adds its rows, builds the block and reads whole kilograms through
 * at(size, member, floor). The plain sum and the page sum pass over rows that carry a transfer
 * date, while the re-transfer takes them in.
 */
#include "shared/tally/FloorTally.h"

#include "TallyFixture.h"

#include <gtest/gtest.h>

using namespace qmv;
using namespace qmv::shared::tally;

namespace {

class FloorRows : public test::TallyTest {};

// D10 3.5 m weighs 1.96 kg a bar.
TEST_F(FloorRows, CellsAreRoundedOnceFromTheirSum)
{
    bar(1, 10, 3.5, 1, 1000, 1, {{"部位", 1}, {"階", 1}});   // 1.96
    bar(2, 10, 3.5, 1, 1000, 1, {{"部位", 1}, {"階", 1}});   // 3.92 → 4
    bar(3, 10, 3.5, 1, 1000, 1, {{"部位", 2}, {"階", 1}});   // 1.96 → 2
    bar(4, 10, 4.5, 1, 1000, 1, {{"部位", 3}, {"階", 1}});   // 2.52 → 3
    bar(5, 13, 3.5, 1, 1000, 1, {{"部位", 3}, {"階", 1}});   // 3.48 → 3
    const FloorBlock b = Tenso_Kai_Syukei(*genba);
    EXPECT_EQ(b.at(0, 1, 1), 4);
    EXPECT_EQ(b.at(0, 2, 1), 2);
    EXPECT_EQ(b.at(0, 3, 1), 3);
    EXPECT_EQ(b.at(1, 3, 1), 3);
}

struct Slot {
    QVariant bui, kai;
    int member;   // expected slot; 0 none
    int floor;
};

TEST_F(FloorRows, MembersAndFloorsFindTheirSlot)
{
    // Member 12 goes to slot 10 and the text "3" to slot 3. A null, zero or negative member drops
    // the row, as do floors -4 and 79.
    const Slot cases[] = {
        {12, 5, 10, 5}, {0, 5, 0, 0}, {QVariant(), 5, 0, 0}, {-2, 5, 0, 0}, {"3", 76, 3, 76},
        {4, -4, 0, 0}, {4, -3, 4, -3}, {4, 79, 0, 0}, {4, QVariant(), 0, 0},
    };
    int n = 0;
    for (const auto& c : cases) {
        genba->exec("DELETE FROM 加工テーブル");
        bar(++n, 10, 3.5, 1, 1000, 1, {{"部位", c.bui}, {"階", c.kai}});
        const FloorBlock b = Tenso_Kai_Syukei(*genba);
        if (c.member == 0) {
            EXPECT_TRUE(b.empty()) << n;
        } else {
            EXPECT_EQ(b.at(0, c.member, c.floor), 2) << n;
        }
    }
}

TEST_F(FloorRows, RowsWithoutIndexAddNothing)
{
    bar(1, 10, 12.5, 1, 1000, 1, {{"部位", 1}, {"階", 1}});
    bar(2, 6, 3.5, 1, 1000, 1, {{"部位", 1}, {"階", 1}});
    bar(3, 10, 3.5, 1, 1000, 1, {{"部位", 1}, {"階", 1}, {"伸総計", QVariant()}});
    EXPECT_TRUE(Tenso_Kai_Syukei(*genba).empty());
}

TEST_F(FloorRows, TransferredRowsCountOnlyForTheReTransfer)
{
    // Odd rows get a date: 13 are transferred, 12 are not.
    for (int n = 1; n <= 25; ++n)
        bar(n, 10, 3.5, 1, 1000, 1, {{"部位", 1}, {"階", 1}, {"転日付", n % 2 ? QVariant("2024/01/01") : QVariant()}});
    EXPECT_EQ(Tenso_Kai_Syukei(*genba).at(0, 1, 1), 24);  // 12 × 1.96 = 23.52
    // This range covers row 1 alone, which is transferred: an empty block, but no failure.
    const auto page = Tenso_Page_Kai_Syukei(*genba, {1, 1}, {1, 1});
    ASSERT_TRUE(page.ok());
    EXPECT_TRUE(page.value->empty());
    const auto again = STenso_Page_Kai_Syukei(*genba, {1, 1}, {2, 5});
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again.value->at(0, 1, 1), 49);  // 25 × 1.96 = 49.0
    // An end before the start is refused.
    EXPECT_FALSE(STenso_Page_Kai_Syukei(*genba, {2, 5}, {1, 1}).ok());
}

} // namespace
