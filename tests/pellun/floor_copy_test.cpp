// Copying a registered name to floors over real project, master and
// take-off files.

#include "pellun/engine/FloorCopy.h"
#include "platform/db/Database.h"
#include "shared/list/RowOperations.h"
#include "shared/registered/RegisteredNames.h"
#include "shared/schema/Schema.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

namespace qmv::pellun::floorcopy {
namespace {

// Checks copying a registered name to a range of floors, from the text helpers to the database
// writes. floorOfText reads a floor from box text, copyName builds a new name's text, and
// copyToFloors adds a name per floor to hiroi and copies of the lines to genba. FloorCopyTest
// fills the three databases anew for each test, and the expected numbers and counts rest on the
// rows its constructor inserts.
TEST(FloorBoxes, FloorsAreInclusiveAndHalvesGoToEven)
{
    // The range -5 to 78 applies to the value before rounding: 78.4 would round to 78 and -5.4 to
    // -5, yet both give no floor. Halves inside the range go to the even neighbour, so 2.5 gives 2
    // and 3.5 gives 4.
    const struct {
        const char* text;
        std::optional<int> floor;
    } cases[] = {{"-5", -5},       {"78", 78},          {"78.4", std::nullopt}, {"-5.4", std::nullopt},
                 {"2.5", 2},       {"3.5", 4},          {"", std::nullopt},     {"abc", std::nullopt},
                 {" 7 ", 7},       {"1e9", std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(floorOfText(QString::fromUtf8(c.text)), c.floor);
    }
}

TEST(FloorBoxes, NewNameTextsCarryTheFloorLabel)
{
    const QString a = QStringLiteral("A"), b = QStringLiteral("1"), c = QStringLiteral("B");
    // The floor number is padded to two places, hence two blanks before 3 and one before 71. 76
    // and 77 become letters and 78 leaves the floor out. With false, as in the last case, only the
    // floor label remains.
    EXPECT_EQ(copyName(QStringLiteral("柱"), true, 3, a, b, c), QStringLiteral("柱  3 階A通1～B"));
    EXPECT_EQ(copyName(QStringLiteral("柱"), true, 71, a, b, c), QStringLiteral("柱 71 階A通1～B"));
    EXPECT_EQ(copyName(QStringLiteral("柱"), true, 76, a, b, c), QStringLiteral("柱 Ｒ階A通1～B"));
    EXPECT_EQ(copyName(QStringLiteral("柱"), true, 77, a, b, c), QStringLiteral("柱 Ｐ階A通1～B"));
    EXPECT_EQ(copyName(QStringLiteral("柱"), true, 78, a, b, c), QStringLiteral("柱 A通1～B"));
    EXPECT_EQ(copyName(QStringLiteral("柱"), false, 77, a, b, c), QStringLiteral("Ｐ階"));
}

class FloorCopyTest : public qmv::test::RootTest {
protected:
    // The three handles are opened by member initializers, before the constructor body that
    // creates the tables through them.
    std::shared_ptr<Database> genba = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"), true);
    std::shared_ptr<Database> hiroi = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\HIROI001.mdb"), true);
    std::shared_ptr<Database> master = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\TORVEL.MDB"), true);

    FloorCopyTest()
    {
        schema::createMissing(*genba, schema::genbaTables());
        schema::createMissing(*hiroi, schema::hiroiTables());
        schema::createMissing(*master, schema::torvelTables());
        master->exec(QStringLiteral("INSERT INTO 部位名テーブル (番号, 部位名) VALUES (2, '柱')"));
        hiroi->exec(QStringLiteral("INSERT INTO 登録名 (登録AN, 登録名) VALUES (4, '柱 1 階'), (9, '他')"));
        // 11 lies above the highest registered name, 9, so new names must start at 12 and not at
        // 10.
        hiroi->exec(QStringLiteral("INSERT INTO 柱 (登録AN) VALUES (11)"));  // left by a deleted name
        int n = 0;
        const auto line = [&](int32_t name, const QVariant& bui) {
            ++n;
            genba->exec(QStringLiteral("INSERT INTO 加工テーブル (行No, 頁, 行, 登録名, 部位, 階, 名称, 符号, 通り1, 通り2, "
                                       "通り3, 太さ, 伸切寸, 合計, 転日付) VALUES (?, 1, ?, ?, ?, 1, 'C1', 'X', 'A', '1', 'B', 13, "
                                       "1000, 2, '2020-01-01')"),
                        {n, n, name, bui});
        };
        line(4, 2);
        line(9, 2);
        // Name 4 has three lines, but this one has no 部位 and is not copied: each floor gets two
        // lines, from 行No 1 and 4.
        line(4, QVariant());
        line(4, 2);
    }
    ~FloorCopyTest() override
    {
        // The handles are dropped here because members are destroyed only after the destructor
        // body, which would be later than closeAll.
        genba.reset();
        hiroi.reset();
        master.reset();
        DatabaseRegistry::closeAll();
    }
    int count(Database& db, const QString& sql, const QVariantList& p = {}) { return db.scalar(sql, p).toInt(); }
};

TEST_F(FloorCopyTest, EachFloorGetsANewNameAboveEveryTakeOffNumberWithTheMemberLines)
{
    // The last three arguments are the source name 4, the start floor 3 and the end floor 4, so
    // two names are made.
    const std::vector<int32_t> made = copyToFloors(*genba, *hiroi, *master, 0, 4, 3, 4);
    ASSERT_EQ(made, (std::vector<int32_t>{12, 13}));
    const auto names = shared::registered::listNames(*hiroi);
    EXPECT_EQ(names.back().name, QStringLiteral("柱  4 階A通1～B"));
    for (const int32_t n : made)
        EXPECT_EQ(count(*genba, QStringLiteral("SELECT COUNT(*) FROM 加工テーブル WHERE 登録名 = ?"), {n}), 2);
    // Name 12 is the copy for floor 3, the first one made. Its source lines carry a 転日付, so the
    // Null expected below shows that the copy drops it.
    const auto copy = genba->rows(QStringLiteral("SELECT 階, 部階名符, 追加No, 転日付, 太さ, 合計 FROM 加工テーブル "
                                                 "WHERE 登録名 = 12 ORDER BY 行No"));
    EXPECT_EQ(copy[0].value(QStringLiteral("階")).toInt(), 3);
    EXPECT_TRUE(copy[0].value(QStringLiteral("部階名符")).toString().startsWith(QStringLiteral("柱・3 階\rC1\rX")));
    EXPECT_TRUE(copy[0].value(QStringLiteral("転日付")).isNull());
    EXPECT_EQ(copy[0].value(QStringLiteral("合計")).toInt(), 2);
    // The whole list numbered afresh: 4 lines and 2 × 2 copies.
    EXPECT_EQ(count(*genba, QStringLiteral("SELECT MAX(行No) FROM 加工テーブル")), 8);
    // The maximum alone would miss repeated numbers; eight different values with a maximum of 8
    // show that none is repeated.
    EXPECT_EQ(count(*genba, QStringLiteral("SELECT COUNT(DISTINCT 行No) FROM 加工テーブル")), 8);
}

// The columns a row copy carries when its source sets them (one list for
// the entry's row copy and this): set on the source's first line, each is on
// every floor's first line; left Null on its second line, the copy keeps the
// table's default.
TEST_F(FloorCopyTest, TheColumnsARowCopyCarriesWhenSetGoToEveryFloor)
{
    const QStringList& whenSet = shared::list::RowOperations::copiedWhenSetColumns();
    // With an empty list the loops below would check nothing and the test would still pass.
    ASSERT_FALSE(whenSet.isEmpty());
    // Only 行No 1 is changed. The second line copied, 行No 4, keeps its Null, which the order by 行No
    // below puts at copy[1].
    for (const QString& c : whenSet)
        genba->exec(QStringLiteral("UPDATE 加工テーブル SET %1 = 7 WHERE 行No = 1").arg(Database::quote(c)));
    const std::vector<int32_t> made = copyToFloors(*genba, *hiroi, *master, 0, 4, 3, 4);
    ASSERT_EQ(made.size(), 2u);
    for (const int32_t n : made) {
        const auto copy = genba->rows(QStringLiteral("SELECT * FROM 加工テーブル WHERE 登録名 = ? ORDER BY 行No"), {n});
        ASSERT_EQ(copy.size(), 2u);
        for (const QString& c : whenSet) {
            SCOPED_TRACE(c.toStdString());
            EXPECT_EQ(copy[0].value(c).toString(), QStringLiteral("7"));
            EXPECT_TRUE(copy[1].value(c).isNull());
        }
    }
}

TEST_F(FloorCopyTest, StartAboveEndCopiesNothingAndANameWithoutLinesIsRefused)
{
    EXPECT_TRUE(copyToFloors(*genba, *hiroi, *master, 0, 4, 5, 3).empty());
    EXPECT_THROW(copyToFloors(*genba, *hiroi, *master, 0, 77, 1, 2), FloorCopyRefused);
    // Still the two names of the fixture: neither the empty range nor the refused name 77 left a
    // new one behind.
    EXPECT_EQ(count(*hiroi, QStringLiteral("SELECT COUNT(*) FROM 登録名")), 2);
}

TEST_F(FloorCopyTest, AFailureLeavesBothFilesUnchanged)
{
    // The trigger lets rows for floor 3 in and fails at floor 4, so the copy can break off with
    // work already written. ABORT undoes just the failing statement in SQLite; the counts of 2
    // names and 4 lines therefore hold only if copyToFloors takes back its earlier writes in both
    // files.
    genba->exec(QStringLiteral("CREATE TRIGGER no_floor BEFORE INSERT ON 加工テーブル WHEN NEW.階 = 4 "
                               "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    EXPECT_THROW(copyToFloors(*genba, *hiroi, *master, 0, 4, 3, 4), DbError);
    EXPECT_EQ(count(*hiroi, QStringLiteral("SELECT COUNT(*) FROM 登録名")), 2);
    EXPECT_EQ(count(*genba, QStringLiteral("SELECT COUNT(*) FROM 加工テーブル")), 4);
}

} // namespace
} // namespace qmv::pellun::floorcopy
