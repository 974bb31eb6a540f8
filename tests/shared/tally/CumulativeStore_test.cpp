/*
 * Checks that the cumulative tally survives being written to its database file and read back. Save
 * and load return an optional message, where an empty one means success, and load fills a result
 * passed in by the caller. The tests share one sample result and cover a full round trip, the
 * fixed row positions, a store that does not exist yet and a file that is no database.
 */
#include "shared/tally/CumulativeStore.h"

#include "platform/core/DataRoot.h"
#include "platform/db/Database.h"
#include "support/TestEnv.h"

namespace qmv::test {
namespace {

using shared::tally::TallyResult;
using vb::Currency;

class CumulativeStoreTest : public RootTest {
protected:
    // Closes the open stores after each test, so a connection to one test's file is not handed to
    // the next.
    void TearDown() override { DatabaseRegistry::closeAll(); }

    // Fills a few scattered cells, many of them at high indexes, with differing figures, so a
    // value that lands in a neighbouring cell or column shows up. Raw amounts count
    // ten-thousandths: 12345 is 1.2345 and 995000 is 99.5.
    static TallyResult sample()
    {
        TallyResult r;
        r.Syu_Assetu[3] = 7;
        r.Syu_Teityakuban[0] = 2;
        r.Syu_Nejisu[11] = 5;
        r.Syu_Setudan[4] = 9;
        r.Syu_UAssetu[14] = 3;
        r.Syu_UToriJyuuryo[14] = Currency::fromRaw(12345);
        r.Syu_UTeiJyuuryo[17] = Currency::fromLong(40);
        r.Syu_TeiJyuuryo[1][0] = Currency::fromLong(100);
        r.Syu_ToriJyuuryo[1][0] = Currency::fromRaw(995000);
        r.Syu_TeiHonsu[1][0] = 8;
        r.Syu_TeiJyuuryo[10][18] = Currency::fromLong(136);  // 13.0 m
        r.Syu_TeiHonsu[10][18] = 1;
        r.Syu_TeiJyuuryo[2][5] = Currency::fromLong(-4);     // stored as 0
        r.Syu_SpiralJyuuryo = {Currency::fromLong(12), Currency::fromLong(3), Currency::fromLong(50)};
        r.Syu_USpiralJyuuryo[12] = Currency::fromLong(1);
        r.Syu_USpiralJyuuryo[17] = Currency::fromLong(2);
        return r;
    }
    int rows()
    {
        return DatabaseRegistry::open(shared::tally::kHozonStore)->scalar(QStringLiteral("SELECT COUNT(*) FROM T_hozon")).toInt();
    }
};

TEST_F(CumulativeStoreTest, RoundTripKeepsEveryFigureAndThe13mCells)
{
    ASSERT_FALSE(shared::tally::Save_HozonData(sample()).has_value());
    // The row count is fixed: a save writes rows for zero cells too, and that is what lets a later
    // load reset old figures.
    EXPECT_EQ(rows(), shared::tally::kHozonAllRows);
    TallyResult back;
    // Starts from figures that are not in the store, to prove that load replaces the result and
    // does not add to it.
    back.Syu_Assetu[0] = 99;  // replaced by the stored 0
    back.Syu_TeiHonsu[5][5] = 77;
    ASSERT_FALSE(shared::tally::Load_HozonData(back).has_value());
    EXPECT_EQ(back.Syu_Assetu[3], 7);
    EXPECT_EQ(back.Syu_Assetu[0], 0);
    EXPECT_EQ(back.Syu_Teityakuban[0], 2);
    EXPECT_EQ(back.Syu_Nejisu[11], 5);
    EXPECT_EQ(back.Syu_Setudan[4], 9);
    EXPECT_EQ(back.Syu_UAssetu[14], 3);
    EXPECT_EQ(back.Syu_UToriJyuuryo[14], Currency::fromRaw(12345));
    EXPECT_EQ(back.Syu_UTeiJyuuryo[17], Currency::fromLong(40));
    EXPECT_EQ(back.Syu_TeiJyuuryo[1][0], Currency::fromLong(100));
    EXPECT_EQ(back.Syu_ToriJyuuryo[1][0], Currency::fromRaw(995000));
    EXPECT_EQ(back.Syu_TeiHonsu[1][0], 8);
    EXPECT_EQ(back.Syu_TeiJyuuryo[10][18], Currency::fromLong(136));
    EXPECT_EQ(back.Syu_TeiHonsu[10][18], 1);
    // The sample held -4 here; negative weights are cut to 0 on the way through the store.
    EXPECT_EQ(back.Syu_TeiJyuuryo[2][5], Currency());
    EXPECT_EQ(back.Syu_TeiHonsu[5][5], 0);
    // The spirals of the projects tallied so far.
    EXPECT_EQ(back.Syu_SpiralJyuuryo[0], Currency::fromLong(12));
    EXPECT_EQ(back.Syu_SpiralJyuuryo[1], Currency::fromLong(3));
    EXPECT_EQ(back.Syu_SpiralJyuuryo[2], Currency::fromLong(50));
    EXPECT_EQ(back.Syu_USpiralJyuuryo[12], Currency::fromLong(1));
    EXPECT_EQ(back.Syu_USpiralJyuuryo[17], Currency::fromLong(2));
    EXPECT_EQ(back.Syu_USpiralJyuuryo[13], Currency());
}

TEST_F(CumulativeStoreTest, SharedLayoutRowsKeepTheirPositions)
{
    ASSERT_FALSE(shared::tally::Save_HozonData(sample()).has_value());
    auto db = DatabaseRegistry::open(shared::tally::kHozonStore);
    // Size row of D19 (s = 3) is position 4; cell (s 1, l 0) is 20 + 18.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT 圧接本数 FROM T_hozon WHERE 位置 = 4")).toInt(), 7);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT 定尺本数 FROM T_hozon WHERE 位置 = 38")).toInt(), 8);
    // A second save rewrites the same rows.
    ASSERT_FALSE(shared::tally::Save_HozonData(TallyResult{}).has_value());
    // An unchanged count together with the 0 at position 4 shows that rows are overwritten in
    // place, not appended.
    EXPECT_EQ(rows(), shared::tally::kHozonAllRows);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT 圧接本数 FROM T_hozon WHERE 位置 = 4")).toInt(), 0);
}

TEST_F(CumulativeStoreTest, MissingStoreStartsEmpty)
{
    TallyResult r = sample();
    // A missing file is no error: load reports success and clears the figures the caller passed
    // in.
    ASSERT_FALSE(shared::tally::Load_HozonData(r).has_value());
    EXPECT_EQ(r.Syu_Assetu[3], 0);
    EXPECT_EQ(r.Syu_TeiJyuuryo[1][0], Currency());
    EXPECT_EQ(r.Syu_UToriJyuuryo[14], Currency());
}

TEST_F(CumulativeStoreTest, DamagedStoreIsSaidNotCrashed)
{
    env.writeFile(shared::tally::kHozonStore, QByteArray("not a database at all, just text"));
    TallyResult r;
    const auto load = shared::tally::Load_HozonData(r);
    ASSERT_TRUE(load.has_value());
    EXPECT_TRUE(load->contains(QStringLiteral("hozon.MDB")));
    // Save refuses the damaged file too and does not quietly replace it. Deleting it brings back
    // the state of a missing store, from which a load starts empty.
    EXPECT_TRUE(shared::tally::Save_HozonData(r).has_value());
    shared::tally::deleteHozonStore();
    EXPECT_FALSE(DataRoot::isFile(shared::tally::kHozonStore));
}

} // namespace
} // namespace qmv::test
