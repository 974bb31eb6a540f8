#include "dorvan/DorvanFixture.h"
#include "dorvan/engine/ListTallies.h"
#include "shared/schema/Schema.h"
#include "shared/tally/CumulativeStore.h"

namespace qmv::dorvan::test {
namespace {

class ListTalliesTest : public DorvanDataTest {
protected:
    std::shared_ptr<Database> hiroi;

    void SetUp() override
    {
        DorvanDataTest::SetUp();
        hiroi = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\HIROI001.mdb"), true);
        for (const TableDef& t : schema::hiroiTables())
            if (!hiroi->tableExists(t.name))
                hiroi->createTable(t);
    }
    void TearDown() override
    {
        hiroi.reset();
        DorvanDataTest::TearDown();
    }
    // One standard D13 bar of `metres` for registered name `name`.
    void bar(int n, int name, double metres)
    {
        addRow({{QStringLiteral("行No"), n}, {QStringLiteral("頁"), 1}, {QStringLiteral("行"), n},
                {QStringLiteral("太さ"), 13}, {QStringLiteral("伸定尺"), metres}, {QStringLiteral("伸総計"), 1},
                {QStringLiteral("伸切寸"), static_cast<int>(metres * 1000)}, {QStringLiteral("合計"), 1},
                {QStringLiteral("本数"), 1}, {QStringLiteral("ヶ所"), 1}, {QStringLiteral("予備2"), 1},
                {QStringLiteral("登録名"), name}});
    }
    void name(int number, int pick)
    {
        hiroi->exec(QStringLiteral("INSERT INTO 登録名 (登録AN, 登録名, 表示番号) VALUES (?, ?, ?)"),
                    {number, QStringLiteral("名%1").arg(number), pick});
    }
};

TEST_F(ListTalliesTest, PickedNamesTallyTakesOnlyTheirLines)
{
    name(1, 1);
    name(2, 0);
    name(3, 1);
    bar(1, 1, 6.0);
    bar(2, 2, 6.0);
    bar(3, 3, 6.0);
    bar(4, 0, 6.0);
    DorvanApp app;
    const auto r = pickedNamesTally(app, *genba, *hiroi);
    EXPECT_EQ(r.Syu_TeiHonsu[1][5], 2);
    // No name picked: no line.
    hiroi->exec(QStringLiteral("UPDATE 登録名 SET 表示番号 = 0"));
    EXPECT_EQ(pickedNamesTally(app, *genba, *hiroi).Syu_TeiHonsu[1][5], 0);
}

TEST_F(ListTalliesTest, ThirteenMetresCountWithTheSwitchOnly)
{
    bar(1, 0, 13.0);
    DorvanApp app;
    app.Teijyaku13 = 1;
    EXPECT_EQ(wholeListTally(app, *genba).result.Syu_TeiHonsu[1][18], 1);
    app.Teijyaku13 = 0;
    EXPECT_EQ(wholeListTally(app, *genba).result.Syu_TeiHonsu[1][18], 0);
}

TEST_F(ListTalliesTest, CumulativeModeAddsThisProjectToTheStoredOne)
{
    bar(1, 0, 6.0);
    DorvanApp app;
    app.Teijyaku13 = 1;
    bar(2, 0, 13.0);
    const auto first = wholeListTally(app, *genba).result;
    ASSERT_FALSE(shared::tally::Save_HozonData(first).has_value());
    app.HozonFlag = 1;
    const auto both = wholeListTally(app, *genba);
    ASSERT_FALSE(both.storeMessage.has_value());
    EXPECT_EQ(both.result.Syu_TeiHonsu[1][5], 2);
    // The earlier project's 13.0 m bars are kept.
    EXPECT_EQ(both.result.Syu_TeiHonsu[1][18], 2);
}

} // namespace
} // namespace qmv::dorvan::test
