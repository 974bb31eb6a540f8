// The transfer of processing days into zev日付テーブル and DadorTM.MDB: one
// transaction over both files, weights added once per newly dated line.

#include "dador/engine/ProcessingDayTransfer.h"
#include "platform/db/Database.h"
#include "qb/CreateDataFolder.h"
#include "shared/CodeTables.h"
#include "support/TestEnv.h"
#include "shared/entry/EntryLoad.h"

namespace qmv::dador::test {
namespace {

class DayTransferTest : public qmv::test::RootTest {
protected:
    void SetUp() override
    {
        // The folder comes first, since openDadorTM() and genba() open files in it.
        qb::createDataFolder();
        s.CurKojNo = 1;
        s.CurKojNa = QStringLiteral("北棟");
        s.CurTorihikiCd = 12;
        s.CurTorihikiNa = QStringLiteral("東鉄");
        tm = shared::entry::openDadorTM();
        // A fatal failure here keeps the test body from running, so the tests can use *tm without
        // checking it.
        ASSERT_TRUE(tm);
    }
    std::shared_ptr<Database> genba() { return DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB")); }
    // A D13 line of 2 bars of 7.0 m, cut 3000 mm, 4 in all.
    void line(int gyo, const QVariant& date, const QVariant& foreman)
    {
        // The date goes to 予備7 and the foreman to 予備4; either may be null. The total of 4 is 2
        // bars giving 2 pieces of 3000 mm each.
        genba()->exec(QStringLiteral("INSERT INTO 加工テーブル (行No, 太さ, 伸定尺, 本数, 予備2, 伸総計, 合計, 伸切寸, 予備7, 予備4, "
                                     "部位, 階) VALUES (?, 13, 7.0, 2, 1, 2, 4, 3000, ?, ?, 3, 2)"),
                      {gyo, date, foreman});
    }
    int count(Database& db, const QString& table)
    {
        // A table name cannot be bound to a placeholder, so it is quoted into the statement.
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(Database::quote(table))).toInt();
    }
    Session s;
    std::shared_ptr<Database> tm;
};

TEST_F(DayTransferTest, NothingDatedWritesNothing)
{
    // One line has a foreman but no date, the other a date but no foreman: a line needs both to be
    // transferred.
    line(1, QVariant(), 5);
    line(2, QStringLiteral("24/03/01"), QVariant());
    EXPECT_EQ(Tenso_DadorTM(s, *genba(), *tm, 0), DayTransferOutcome::NothingToTransfer);
    EXPECT_EQ(count(*genba(), QStringLiteral("zev日付テーブル")), 0);
    EXPECT_EQ(count(*tm, QStringLiteral("zev集計")), 0);
}

TEST_F(DayTransferTest, SameDayForemanAndSizeSumIntoOneRowOnce)
{
    line(1, QStringLiteral("24/03/01"), 5);
    line(2, QStringLiteral("2024/03/01"), 5);  // the same day, four-digit year
    EXPECT_EQ(Tenso_DadorTM(s, *genba(), *tm, 0), DayTransferOutcome::Transferred);
    const auto rows = tm->rows(QStringLiteral("SELECT * FROM zev集計"));
    ASSERT_EQ(rows.size(), 1u);
    // Each line: 2 bars of the 7.0 m D13 weight; fitted: 4 × 3 m × 0.995 kg/m.
    const vb::Currency bars = vb::Currency::fromLong(2) * shared::Get_TeijyakuZoriri(1, shared::Get_TeijyakuIndex(7.0));
    EXPECT_EQ(rows[0].value(QStringLiteral("重量")).toLongLong(), (bars + bars).raw());
    // One line is 4 × 3 × 0.995 = 11.94 kg, so the two make 23.88. The column holds the raw
    // Currency integer, which allows an exact comparison.
    EXPECT_EQ(rows[0].value(QStringLiteral("取り付け重量")).toLongLong(), vb::Currency::fromDouble(2 * 11.94).raw());
    EXPECT_EQ(rows[0].value(QStringLiteral("日付")).toString(), QStringLiteral("2024/03/01"));
    EXPECT_EQ(count(*tm, QStringLiteral("工事名")), 1);
    // The tally has one row for the day, but the project file keeps one per dated line.
    EXPECT_EQ(count(*genba(), QStringLiteral("zev日付テーブル")), 2);

    // Again: the dates are written again, the tally is not added twice.
    EXPECT_EQ(Tenso_DadorTM(s, *genba(), *tm, 0), DayTransferOutcome::AlreadyTransferred);
    // Comparing the full rows shows that 23.88 has not become 47.76.
    EXPECT_EQ(tm->rows(QStringLiteral("SELECT * FROM zev集計")), rows);
    EXPECT_EQ(count(*tm, QStringLiteral("工事名")), 1);
}

TEST_F(DayTransferTest, AnotherMaterialFilterWeighsDeformedBarsZero)
{
    line(1, QStringLiteral("24/03/01"), 5);
    // The line's 予備2 is 1 and the filter is 2. The transfer still takes place and writes its row,
    // with weight 0.
    EXPECT_EQ(Tenso_DadorTM(s, *genba(), *tm, 2), DayTransferOutcome::Transferred);
    EXPECT_EQ(tm->scalar(QStringLiteral("SELECT 重量 FROM zev集計")).toLongLong(), 0);
}

TEST_F(DayTransferTest, AFailureLeavesBothFilesAsTheyWere)
{
    line(1, QStringLiteral("24/03/01"), 5);
    // Without this table the transfer fails on the DadorTM side, and the counts below show that
    // neither file keeps a part of it.
    tm->exec(QStringLiteral("DROP TABLE 工事名"));
    EXPECT_THROW(Tenso_DadorTM(s, *genba(), *tm, 0), DbError);
    EXPECT_EQ(count(*genba(), QStringLiteral("zev日付テーブル")), 0);
    EXPECT_EQ(count(*tm, QStringLiteral("zev集計")), 0);
}

} // namespace
} // namespace qmv::dador::test
