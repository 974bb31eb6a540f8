// The module's lookups: a missing row and a Null value give the same "none".

#include "shared/ModuleLookups.h"
#include "shared/SharedFixture.h"
#include "shared/schema/Schema.h"
#include "shared/schema/SchemaBuild.h"

#include <gtest/gtest.h>

namespace qmv::test {
namespace {

using namespace schema::build;

class ModuleLookupsTest : public SharedTest {};

TEST_F(ModuleLookupsTest, ProjectGradeReadsOnlyTheTwelveDiameters)
{
    auto torvel = makeDb(QString::fromLatin1(schema::kTorvel), schema::torvelTables());
    // SD10 is set to Null outright, so the row exists but has no grade for diameter 10.
    torvel->exec(QStringLiteral("INSERT INTO 工事テーブル (番号, SD13, SD16, SD10) VALUES (7, 2, 3, NULL)"));
    // Project 7 answers 2 and 3 for the diameters it has grades for. A Null (10), a number such as
    // 14 and a project without a row (8) all come out as -1, so a caller cannot tell these apart.
    const struct {
        int32_t project;
        int32_t diameter;
        int32_t expected;
    } cases[] = {{7, 13, 2},  {7, 16, 3},  {7, 10, -1}, {7, 19, -1}, {7, 6, -1},  {7, 12, -1},
                 {7, 14, -1}, {7, 52, -1}, {8, 16, -1}, {8, 13, -1}};
    s.dbTorvel = torvel;
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("project %1 diameter %2").arg(c.project).arg(c.diameter).toStdString());
        EXPECT_EQ(shared::Get_KojiSD(*torvel, c.project, c.diameter), c.expected);
        // The current project's convenience reads the same row.
        s.CurKojNo = c.project;
        EXPECT_EQ(shared::Get_KojiSD(s, c.diameter), c.expected);
    }
    // Without an open database the session form also gives -1, where a customer name lookup would
    // throw DbError.
    s.dbTorvel.reset();
    EXPECT_EQ(shared::Get_KojiSD(s, 13), -1);
}

TEST_F(ModuleLookupsTest, TagPaperElongationAndNameGiveTheirNoneValues)
{
    EXPECT_EQ(shared::Get_EfuYoushi(1), -1);  // the layout file is not installed
    auto efu = makeDb(QString::fromLatin1(shared::kEfuDatabase),
                      {table("基本設定", {integer("エフ番号"), integer("用紙")})});
    efu->exec(QStringLiteral("INSERT INTO 基本設定 VALUES (1, 2), (2, NULL)"));
    // Get_EfuYoushi is given no database and has to find the layout file itself. This handle and
    // the registry's connections are let go first, so the lookup opens the file afresh and reads
    // the rows just inserted.
    efu.reset();
    DatabaseRegistry::closeAll();
    EXPECT_EQ(shared::Get_EfuYoushi(1), 2);
    // A Null paper and an unknown tag number give the same -1 as the absent file did above.
    EXPECT_EQ(shared::Get_EfuYoushi(2), -1);
    EXPECT_EQ(shared::Get_EfuYoushi(3), -1);

    auto nobi = makeDb(QString::fromLatin1(shared::kNobiDatabase),
                       {table("形状太さ伸びテーブル", {integer("形状パターン"), integer("形状コード"), integer("鉄筋種別"),
                                                       integer("太さ"), integer("伸び種類"), integer("伸び寸法")})});
    // The fifth value is 伸び種類. The row for thickness 16 has 2 there and is passed over, so the
    // lookup below gives 0 and not its 50; the row for thickness 13 has 1 and gives 40.
    nobi->exec(QStringLiteral("INSERT INTO 形状太さ伸びテーブル VALUES (0, 5, 1, 13, 1, 40), (0, 5, 1, 16, 2, 50), "
                              "(0, 6, 1, 13, 1, NULL)"));
    EXPECT_EQ(shared::Get_Nobi(*nobi, 5, 13), 40);
    EXPECT_EQ(shared::Get_Nobi(*nobi, 5, 16), 0);
    // The row matches but its length is Null, which reads as 0, so no elongation and an unknown
    // one look alike.
    EXPECT_EQ(shared::Get_Nobi(*nobi, 6, 13), 0);

    auto hiroi = makeDb(QStringLiteral("\\QMV\\DATA\\HIROI001.mdb"), schema::hiroiTables());
    hiroi->exec(QStringLiteral("INSERT INTO 登録名 (登録AN, 登録名) VALUES (1, '柱'), (2, NULL)"));
    EXPECT_EQ(shared::Get_TourokuMei(*hiroi, 1), QStringLiteral("柱"));
    // The "none" of this lookup is the text "0", not an empty one, so a caller testing for
    // emptiness would take it for a name.
    EXPECT_EQ(shared::Get_TourokuMei(*hiroi, 2), QStringLiteral("0"));
    EXPECT_EQ(shared::Get_TourokuMei(*hiroi, 3), QStringLiteral("0"));
}

} // namespace
} // namespace qmv::test
