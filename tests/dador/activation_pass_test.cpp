// Dador's pass over the processing list at each return to the start form,
// as a table of lines over a real project file, and its day-log lines.

#include "DadorTestSupport.h"

#include "platform/core/DataRoot.h"
#include "platform/db/Database.h"
#include "shared/ListPass.h"
#include "qb/CreateDataFolder.h"
#include "zoriri/engine/GenbaUpgrade.h"

namespace qmv::dador::test {
namespace {

const QString kGenba = QStringLiteral("\\QMV\\DATA\\GENBA001.MDB");

// One row of the list as the tests write it. The members stand in the order of the first twelve
// placeholders in add(), and the tests fill them by position, so a member added in the middle
// shifts every table below.
struct Line {
    int gyo;
    QVariant cut, floor, member, size, class2, shape, welds, threads, count, places, yobi7;
};

class ActivationPassTest : public qmv::test::RootTest {
protected:
    void SetUp() override { qb::createDataFolder(); }
    std::shared_ptr<Database> genba() { return DatabaseRegistry::open(kGenba); }
    void add(const Line& l)
    {
        // 圧接太さ starts at 5 and 部階名符 at 柱 on every line, so that a test can see the pass clear the
        // one and replace the other.
        genba()->exec(QStringLiteral("INSERT INTO 加工テーブル (行No, 伸切寸, 階, 部位, 太さ, 予備2, 形状No, 圧接, ネジ数, 本数, "
                                     "ヶ所, 予備7, 圧接太さ, 部階名符) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 5, ?)"),
                      {l.gyo, l.cut, l.floor, l.member, l.size, l.class2, l.shape, l.welds, l.threads, l.count, l.places,
                       l.yobi7, QStringLiteral("柱")});
    }
    QVariantMap row(int gyo)
    {
        // A line that is not there gives an empty map, whose values read as null, 0 or an empty
        // text.
        const auto rows = genba()->rows(QStringLiteral("SELECT * FROM 加工テーブル WHERE 行No = ?"), {gyo});
        return rows.empty() ? QVariantMap() : rows.front();
    }
    // Runs the pass once over the whole list. m_classes goes in by pointer, so a test fills it
    // before calling.
    zoriri::GenbaUpgradeResult pass(int16_t mode = 0)
    {
        zoriri::GenbaUpgradeInput in;
        in.variant = zoriri::GenbaUpgradeVariant::DadorStartForm;
        in.shukkabiMode = mode;
        in.shapeClasses = &m_classes;
        shared::ListPass list(*genba());
        return zoriri::Upgrade_GenbaDB(list.writes(), in);
    }
    // Indexed by shape number, with 0 for every shape a test does not set. Each test gets a new
    // fixture, so a class set in one does not reach the next.
    std::array<int32_t, 1000> m_classes{};
};

TEST_F(ActivationPassTest, LinesAsTheStartFormLeavesThem)
{
    m_classes[139] = 4;
    const QVariant null;
    //     行  切寸  階    部位  太さ 予備2 形状 圧接 ネジ  本  ヶ所 予備7
    add({1, 1000, null, null, 19, 1, 1, 0, null, 2, 3, null});    // floor and member filled
    add({2, null, null, 3, 19, 1, 1, 0, null, 2, 3, null});       // no cut: no weld size
    add({3, 1000, 2, 3, 9, 4, 139, 0, null, 1, 1, null});         // screw shape of a U bar
    add({4, 1000, 2, 3, 19, 4, 1, 0, null, 1, 1, null});          // no longer a screw shape
    add({5, 1000, 2, 3, 16, 2, 1, 0, null, 1, 1, null});          // 16 keeps class 2
    add({6, 1000, 2, 3, 19, 2, 1, 0, null, 1, 1, null});          // 19 does not
    add({7, 1000, 2, 3, 19, null, 140, 3, null, 2, 3, null});     // welds become screws
    add({8, 1000, 2, 3, 19, 1, 166, 0, 4, 2, 3, null});           // screws kept
    add({9, 1000, 2, 3, 19, 1, 143, 0, null, 2, 3, null});        // two plates
    // The jump from 9 to 20 makes the gap, and 20 and 21 fall on either side of a page end.
    add({20, 1000, 2, 3, 19, 1, 141, 0, null, 2, 3, null});
    add({21, 1000, 2, 3, 19, 1, 1, 0, null, 2, 3, null});

    const auto r = pass();
    ASSERT_TRUE(r.rowsUpdated) << r.rowsError.toStdString();
    EXPECT_EQ(row(1).value(QStringLiteral("階")).toInt(), 78);
    EXPECT_EQ(row(1).value(QStringLiteral("部位")).toInt(), 0);
    EXPECT_EQ(row(1).value(QStringLiteral("部階名符")).toString(), QStringLiteral("・"));
    EXPECT_TRUE(row(2).value(QStringLiteral("圧接太さ")).isNull());
    EXPECT_TRUE(row(2).value(QStringLiteral("階")).isNull());
    EXPECT_EQ(row(3).value(QStringLiteral("予備2")).toInt(), 2);
    EXPECT_EQ(row(4).value(QStringLiteral("予備2")).toInt(), 1);
    EXPECT_EQ(row(5).value(QStringLiteral("予備2")).toInt(), 2);
    EXPECT_EQ(row(6).value(QStringLiteral("予備2")).toInt(), 1);
    EXPECT_EQ(row(7).value(QStringLiteral("予備2")).toInt(), 1);
    // The count moves rather than being copied: ネジ数 goes from null to 3 while 圧接 goes from 3 to 0.
    EXPECT_EQ(row(7).value(QStringLiteral("ネジ数")).toInt(), 3);
    EXPECT_EQ(row(7).value(QStringLiteral("圧接")).toInt(), 0);
    EXPECT_EQ(row(8).value(QStringLiteral("ネジ数")).toInt(), 4);
    // Anchor plates: 166 one per bar, 143 two, 141 none.
    EXPECT_EQ(row(8).value(QStringLiteral("定着板数")).toInt(), 6);
    EXPECT_EQ(row(9).value(QStringLiteral("定着板数")).toInt(), 12);
    EXPECT_EQ(row(20).value(QStringLiteral("定着板数")).toInt(), 0);
    EXPECT_EQ(row(20).value(QStringLiteral("頁行")).toString(), QStringLiteral("1\r /\r20"));
    EXPECT_EQ(row(21).value(QStringLiteral("頁行")).toString(), QStringLiteral("2\r /\r1"));
    // Counted back from the last line: N = 22.
    EXPECT_EQ(row(21).value(QStringLiteral("形状Cd")).toInt(), 1);
    EXPECT_EQ(row(1).value(QStringLiteral("名称Cd")).toInt(), 21);
    // Gaps: 10 to 19 missing, reported at the first missing number.
    EXPECT_EQ(r.missingRows, QList<int64_t>{10});
    // -1 stands for a flag that was not returned, so that a missing flag does not pass for 0.
    EXPECT_EQ(r.tegakiFlag.value_or(-1), 0);
}

TEST_F(ActivationPassTest, WithoutShape139WeldsStayWelds)
{
    add({1, 1000, 2, 3, 19, 1, 140, 3, QVariant(), 1, 1, QVariant()});
    pass();
    EXPECT_TRUE(row(1).value(QStringLiteral("ネジ数")).isNull());
    EXPECT_EQ(row(1).value(QStringLiteral("圧接")).toInt(), 3);
}

TEST_F(ActivationPassTest, GapsAreNamedOncePerJump)
{
    struct Case {
        QList<int> rows;
        QList<int64_t> missing;
    };
    // With 1, 2, 5 both 3 and 4 are missing, but only 3 is named. A list starting at 2 has its gap
    // at 1.
    const Case cases[] = {{{1, 2, 4, 5}, {3}}, {{1, 2, 5}, {3}}, {{2, 3}, {1}}, {{1, 2, 3}, {}}};
    for (const Case& c : cases) {
        // The cases share one project file; lines left from the case before would fill the gaps of
        // the next.
        genba()->exec(QStringLiteral("DELETE FROM 加工テーブル"));
        for (int g : c.rows)
            add({g, 1000, 2, 3, 19, 1, 1, 0, QVariant(), 1, 1, QVariant()});
        EXPECT_EQ(pass().missingRows, c.missing);
    }
}

TEST_F(ActivationPassTest, ProcessingDateModeTakesTheDateOfEachLine)
{
    add({1, 1000, 2, 3, 19, 1, 1, 0, QVariant(), 1, 1, QStringLiteral("24/03/01")});
    add({2, 1000, 2, 3, 19, 1, 1, 0, QVariant(), 1, 1, QStringLiteral("")});
    pass(2);
    EXPECT_EQ(row(1).value(QStringLiteral("加工日")).toString(), QStringLiteral("24/03/01"));
    EXPECT_TRUE(row(2).value(QStringLiteral("加工日")).isNull());
}

TEST_F(ActivationPassTest, ASecondPassChangesNothing)
{
    add({1, 1000, QVariant(), QVariant(), 19, 4, 140, 3, QVariant(), 2, 3, QVariant()});
    add({3, 1000, 2, 3, 9, 1, 139, 0, QVariant(), 1, 1, QVariant()});
    pass();
    // Whole rows are compared, in line order, so a change to any column by the second pass shows.
    const auto before = genba()->rows(QStringLiteral("SELECT * FROM 加工テーブル ORDER BY 行No"));
    pass();
    EXPECT_EQ(genba()->rows(QStringLiteral("SELECT * FROM 加工テーブル ORDER BY 行No")), before);
}

class ActivationLogTest : public DadorTest {};

TEST_F(ActivationLogTest, TheStartFormWritesTheGapsToTheDayLog)
{
    makeDataFolder();
    {
        auto db = DatabaseRegistry::open(kGenba);
        for (int g : {1, 2, 5})
            db->exec(QStringLiteral("INSERT INTO 加工テーブル (行No, 伸切寸, 太さ) VALUES (?, 1000, 19)"), {g});
    }
    start();
    ASSERT_EQ(current(), QStringLiteral("SUBMENU"));
    // Both the file name and the time in the line come from the clock the fixture pins at
    // 2024/01/31 10:00:00.
    const QByteArray log = env.readFile(QStringLiteral("\\QMV\\DATA\\GENBA001\\DadorLog20240131.txt"));
    EXPECT_EQ(log.count("\r\n"), 1);
    EXPECT_TRUE(log.contains(" 3"));
    EXPECT_TRUE(log.contains("10:00:00"));
}

} // namespace
} // namespace qmv::dador::test
