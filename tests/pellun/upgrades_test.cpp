// pellun's start-time upgrades on old-layout files: run twice, nothing more
// changes; the date table ends the first start.

#include "PellunTestSupport.h"

#include "pellun/engine/Upgrades.h"
#include "pellun/PellunForms.h"
#include "platform/db/Database.h"
#include "shared/GradeRows.h"
#include "shared/schema/Schema.h"
#include "shared/schema/SchemaBuild.h"

#include <gtest/gtest.h>

namespace qmv::pellun::test {
namespace {

using namespace schema::build;

// Three program starts run one after another over the same files. The first adds the missing date
// table and columns, shows one box and ends; the second goes on and makes the tag-print tables;
// the third must leave the rows stored in them alone.
TEST_F(PellunTest, OldProjectGetsItsColumnsAndDateTableThenEndsOnceAndGoesOnNextTime)
{
    makeDataFolder();
    addName(1, QStringLiteral("柱"));
    {
        // The handles live in a block of their own, so the test holds neither database when
        // start() runs the upgrade on them.
        auto g = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"));
        g->dropTable(QStringLiteral("zev日付テーブル"));
        g->dropTable(QStringLiteral("エフ管理テーブル"));
        g->dropTable(QStringLiteral("エフテーブル"));
        g->exec(QStringLiteral("ALTER TABLE 加工テーブル DROP COLUMN 加工予定日"));
        g->exec(QStringLiteral("ALTER TABLE 加工テーブル DROP COLUMN DataNo"));
        auto h = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\HIROI001.mdb"));
        h->exec(QStringLiteral("ALTER TABLE 登録名 DROP COLUMN エフ印刷指示F"));
    }
    // The answer is queued before start(), because the box comes up during it. No answer pending
    // afterwards proves that the box was really shown.
    msgs.answer(Mb::OK, upgrade::kDateTableMessage);
    start();
    EXPECT_TRUE(nav.ended());
    EXPECT_EQ(msgs.pending(), 0);
    {
        auto g = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"));
        EXPECT_TRUE(g->tableExists(QStringLiteral("zev日付テーブル")));
        EXPECT_TRUE(g->columnExists(QStringLiteral("加工テーブル"), QStringLiteral("加工予定日")));
        EXPECT_TRUE(g->columnExists(QStringLiteral("加工テーブル"), QStringLiteral("DataNo")));
        // The tag-print tables come with the start that goes on.
        EXPECT_FALSE(g->tableExists(QStringLiteral("エフ管理テーブル")));
        EXPECT_FALSE(g->tableExists(QStringLiteral("エフテーブル")));
        auto h = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\HIROI001.mdb"));
        EXPECT_TRUE(h->columnExists(QStringLiteral("登録名"), QStringLiteral("エフ印刷指示F")));
    }
    // The first program is ended before a fresh PellunApp and Navigator play the next start in the
    // same process.
    app.endProgram();
    PellunApp again;
    Navigator againNav;
    registerPellunForms(againNav, again);
    againNav.show(QStringLiteral("TOUROKUKAKOU"));
    EXPECT_FALSE(againNav.ended());
    // msgs counts over the whole test, so a size still at 1 means that the second start showed no
    // box of its own.
    EXPECT_EQ(msgs.shown().size(), 1);
    again.endProgram();
    {
        auto g = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"));
        EXPECT_TRUE(g->tableExists(QStringLiteral("エフ管理テーブル")));
        EXPECT_TRUE(g->tableExists(QStringLiteral("エフテーブル")));
        // A run printed into them is kept by every later start.
        g->exec(QStringLiteral("INSERT INTO エフ管理テーブル (最終通し番号) VALUES (41)"));
        g->exec(QStringLiteral("INSERT INTO エフテーブル VALUES ('2412181000', 1, 41, 1)"));
    }
    PellunApp third;
    Navigator thirdNav;
    registerPellunForms(thirdNav, third);
    thirdNav.show(QStringLiteral("TOUROKUKAKOU"));
    EXPECT_FALSE(thirdNav.ended());
    EXPECT_EQ(msgs.shown().size(), 1);
    third.endProgram();
    auto g = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"));
    // A table dropped and made again would lose its row: this would read 0 instead of 41, and the
    // count below would be 0.
    EXPECT_EQ(g->scalar(QStringLiteral("SELECT 最終通し番号 FROM エフ管理テーブル")).toInt(), 41);
    EXPECT_EQ(g->scalar(QStringLiteral("SELECT COUNT(*) FROM エフテーブル")).toInt(), 1);
}

// Calls upgradeProject directly, without a program start. One of the two tag-print tables is
// dropped and the other holds a number, so making both anew would show in the list of created
// tables and in the lost 7.
TEST_F(PellunTest, OnlyTheMissingTagTableIsMade)
{
    makeDataFolder();
    auto g = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"));
    g->dropTable(QStringLiteral("エフテーブル"));
    g->exec(QStringLiteral("INSERT INTO エフ管理テーブル (最終通し番号) VALUES (7)"));
    shared::ListPass pass(*g);
    const upgrade::ProjectUpgrade up = upgrade::upgradeProject(pass.writes());
    EXPECT_EQ(up.createdTables, QStringList{QStringLiteral("エフテーブル")});
    EXPECT_TRUE(up.tagTablesError.isEmpty());
    EXPECT_EQ(g->scalar(QStringLiteral("SELECT 最終通し番号 FROM エフ管理テーブル")).toInt(), 7);
    // A second call in the same pass finds both tables and reports nothing created.
    EXPECT_TRUE(upgrade::upgradeProject(pass.writes()).createdTables.isEmpty());
}

class GradeRowsTest : public qmv::test::RootTest {
protected:
    // Members are initialised before the constructor body runs, so the database is already open
    // when T_SD is created in it.
    std::shared_ptr<Database> master = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\TORVEL.MDB"), true);
    GradeRowsTest() { master->createTable(table("T_SD", {integer("SDコード"), name("SD名", 20)})); }
    ~GradeRowsTest() override
    {
        // The fixture gives up its own reference first, then closes the registry. Both happen
        // before the base class destructor runs.
        master.reset();
        DatabaseRegistry::closeAll();
    }
};

TEST_F(GradeRowsTest, MissingCodesOnlyAndASecondRunAddsNothing)
{
    // An empty table gets 7 rows, code 5 among them under its real name. A table that already has
    // rows is filled up to 11: codes 1 to 5 present means 6 added, 1 to 8 means 3, and 1 to 11
    // means none. Names already there stay "x".
    const struct {
        int rows;
        int added;
        const char* fifth;
        int after;
    } cases[] = {{0, 7, "SD490", 7}, {5, 6, "x", 11}, {8, 3, "x", 11}, {11, 0, "x", 11}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        // All cases share one table, so each begins by emptying it.
        master->exec(QStringLiteral("DELETE FROM T_SD"));
        for (int i = 1; i <= c.rows; ++i)
            master->exec(QStringLiteral("INSERT INTO T_SD VALUES (?, 'x')"), {i});
        EXPECT_EQ(shared::upgradeGradeRows(*master), c.added);
        EXPECT_EQ(master->scalar(QStringLiteral("SELECT COUNT(*) FROM T_SD")).toInt(), c.after);
        EXPECT_EQ(master->scalar(QStringLiteral("SELECT COUNT(*) FROM T_SD WHERE SDコード = 5")).toInt(), 1);
        EXPECT_EQ(master->scalar(QStringLiteral("SELECT SD名 FROM T_SD WHERE SDコード = 5")).toString(),
                  QString::fromUtf8(c.fifth));
        // The 7 rows made from an empty table count as complete too: the second run does not take
        // them on to 11.
        EXPECT_EQ(shared::upgradeGradeRows(*master), 0);
    }
}

} // namespace
} // namespace qmv::pellun::test
