// The registered-name repository: numbering past every take-off table, picks
// as bound updates, the total columns of older files.

#include "shared/SharedFixture.h"
#include "shared/registered/RegisteredNames.h"
#include "shared/schema/Schema.h"
#include "shared/schema/SchemaBuild.h"

#include <gtest/gtest.h>

namespace qmv::test {
namespace {

using namespace shared::registered;

class RegisteredNamesTest : public SharedTest {
protected:
    std::shared_ptr<Database> hiroi = makeDb(QStringLiteral("\\QMV\\DATA\\HIROI001.mdb"), schema::hiroiTables());
};

TEST_F(RegisteredNamesTest, NewNumberIsAboveEveryTakeOffRowSoNoneReattaches)
{
    // Asking for the next number reserves nothing: nextNumber gives 1 for the empty file, and the
    // addName after it still receives that same 1.
    EXPECT_EQ(nextNumber(*hiroi), 1);
    EXPECT_EQ(addName(*hiroi, QStringLiteral("１階 柱")), 1);
    // A take-off row left by a deleted name 7.
    insertRow(*hiroi, QStringLiteral("柱"), {{QStringLiteral("登録AN"), 7}});
    // The row left in 柱 carries 登録AN 7 while 1 is the only registered name, so the new number is 7
    // + 1 = 8. Counting from the names alone would give 2 and later reach 7, which would tie the
    // old row to a new name.
    EXPECT_EQ(addName(*hiroi, QStringLiteral("２階 柱")), 8);
    const auto names = listNames(*hiroi);
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[1].name, QStringLiteral("２階 柱"));
    EXPECT_FALSE(names[1].picked);
}

TEST_F(RegisteredNamesTest, PicksAreStoredAtOnceAndClearedTogether)
{
    const int32_t a = addName(*hiroi, QStringLiteral("A"));
    // The quote and the comment marks must stay plain text of the name; the pick that follows goes
    // by number and must mark this one row.
    const int32_t b = addName(*hiroi, QStringLiteral("B' OR 1=1 --"));
    setPicked(*hiroi, b, true);
    ASSERT_EQ(pickedNames(*hiroi).size(), 1u);
    EXPECT_EQ(pickedNames(*hiroi)[0].number, b);
    setPicked(*hiroi, a, true);
    EXPECT_EQ(pickedNames(*hiroi).size(), 2u);
    clearPicks(*hiroi);
    EXPECT_TRUE(pickedNames(*hiroi).empty());
    renameName(*hiroi, a, QStringLiteral("A2"));
    EXPECT_EQ(listNames(*hiroi)[0].name, QStringLiteral("A2"));
}

TEST_F(RegisteredNamesTest, TotalColumnsAreAddedEachOnItsOwn)
{
    // This table already has 取付重量合計 but lacks 定尺重量合計, so each column needs its own check. The
    // second call finds both present and must leave them alone.
    auto old = makeDb(QStringLiteral("\\QMV\\DATA\\HIROI002.mdb"),
                      {schema::build::table("登録名", {schema::build::integer("登録AN"), schema::build::text("登録名", 50),
                                                       schema::build::integer("表示番号"),
                                                       schema::build::real("取付重量合計")})});
    ensureTotalColumns(*old);
    ensureTotalColumns(*old);
    EXPECT_TRUE(old->columnExists(kTable, QStringLiteral("定尺重量合計")));
    EXPECT_TRUE(old->columnExists(kTable, QStringLiteral("取付重量合計")));
}

} // namespace
} // namespace qmv::test
