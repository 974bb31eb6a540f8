#include "shared/tally/ShapeTally.h"

#include "TallyFixture.h"
#include "platform/core/SettingsStore.h"
#include "shared/Session.h"
#include "shared/tally/TeijyakuChoice.h"

#include <gtest/gtest.h>

using namespace qmv;
using namespace qmv::shared::tally;
using vb::Currency;

namespace {

class ShapeTallyRows : public test::TallyTest {
protected:
    Session s;
    ShapeTallyRequest request(bool lossFirst = false)
    {
        Settings::SaveSetting("Dador", "定尺計算", "ロス優先", lossFirst ? "1" : "0");
        ShapeTallyRequest r;
        r.rules = tallyRules(s);
        return r;
    }
    // A shaped line: the stored standard length plays no part here.
    int64_t piece(int n, int futosa, int shape, int cut, int total, QVariantMap more = {})
    {
        if (!more.contains("形状No"))
            more.insert("形状No", shape);
        if (!more.contains("寸法1"))
            more.insert("寸法1", cut);
        return bar(n, futosa, 3.5, 99, cut, total, more);
    }
};

TEST_F(ShapeTallyRows, EqualPiecesFormOneGroupAndGetOneChoice)
{
    piece(1, 13, 1, 2300, 4);
    piece(2, 13, 1, 2300, 3);
    for (bool lossFirst : {true, false}) {
        const auto r = Keijo_Jyuuryo_Syukei(*genba, request(lossFirst));
        ASSERT_TRUE(r.ok());
        const int t = lossFirst ? 12 : 16;  // 9.5 m or 11.5 m
        EXPECT_EQ(r.value->Syu_TeiHonsu[1][t], 2) << lossFirst;
        EXPECT_EQ(r.value->Syu_TeiJyuuryo[1][t], Currency::fromLong(2) * standardBarWeight(1, t));
        EXPECT_EQ(r.value->Syu_ToriJyuuryo[1][t], fittedWeight(2300 * 7, 1));
    }
}

TEST_F(ShapeTallyRows, WeldPartnersDoNotSplitAGroup)
{
    // Rows apart in the list that differ only in the weld partner: one group
    // of 7, welds each under their own thicker bar.
    piece(1, 22, 1, 2300, 4, {{"圧接太さ", 25}, {"圧接", 2}});
    piece(2, 16, 1, 900, 1);
    piece(3, 22, 1, 2300, 3, {{"圧接", 5}});
    const auto r = Keijo_Jyuuryo_Syukei(*genba, request());
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.value->Syu_TeiHonsu[4][16], 2);
    EXPECT_EQ(r.value->Syu_Assetu[5], 2);
    EXPECT_EQ(r.value->Syu_Assetu[4], 5);
}

// A list holding a value of another kind than its column's (a fraction of
// a coupler or weld) is summed as the database sums it: 1.5 + 1.5 are 3,
// and the groups are the same as with whole numbers.
TEST_F(ShapeTallyRows, ValuesOfOtherKindsAreSummedAsTheDatabaseSumsThem)
{
    piece(1, 22, 1, 2300, 4, {{"ネジ数", 1.5}});
    piece(2, 22, 1, 2300, 3, {{"ネジ数", 1.5}});
    piece(3, 16, 7, 1000, 3, {{"予備2", 2}, {"圧接", 1.5}});
    piece(4, 16, 7, 1000, 2, {{"予備2", 2}, {"圧接", 1.5}});
    const auto r = Keijo_Jyuuryo_Syukei(*genba, request());
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.value->Syu_Nejisu[4], 3);
    EXPECT_EQ(r.value->Syu_TeiHonsu[4][16], 2);
    EXPECT_EQ(r.value->Syu_UAssetu[17], 3);
    EXPECT_EQ(r.value->Syu_UTeiJyuuryo[17], Currency::fromLong(5));
}

TEST_F(ShapeTallyRows, DifferentDimensionsAreSeparateGroups)
{
    piece(1, 13, 21, 2300, 4, {{"寸法1", 1000}});
    piece(2, 13, 21, 2300, 3, {{"寸法1", 1100}});
    const auto r = Keijo_Jyuuryo_Syukei(*genba, request());
    ASSERT_TRUE(r.ok());
    // 4 × 2300 = 9200 → one 9.5 m bar; 3 × 2300 = 6900 → one 7.0 m bar.
    EXPECT_EQ(r.value->Syu_TeiHonsu[1][12], 1);
    EXPECT_EQ(r.value->Syu_TeiHonsu[1][7], 1);
}

TEST_F(ShapeTallyRows, CouplersPlatesAndCutsFillThePerSizeArraysToo)
{
    piece(1, 22, 1, 2300, 4, {{"圧接太さ", 25}, {"ネジ数", 2}, {"定着板数", 3}, {"切断", 4}});
    const auto whole = Keijo_Jyuuryo_Syukei(*genba, request());
    ASSERT_TRUE(whole.ok());
    EXPECT_EQ(whole.value->Syu_KeijoNejisu[5], 2);
    EXPECT_EQ(whole.value->Syu_Nejisu[5], 2);
    EXPECT_EQ(whole.value->Syu_Teityakuban[5], 3);
    EXPECT_EQ(whole.value->Syu_Setudan[5], 4);
    EXPECT_EQ(whole.value->Syu_NejisuSou, 2);
    const auto page = Page_Keijo_Jyuuryo_Syukei(*genba, {1, 1}, {1, 1}, request());
    ASSERT_TRUE(page.ok());
    EXPECT_EQ(page.value->Syu_Nejisu[5], 2);
    EXPECT_EQ(page.value->Syu_Teityakuban[4], 3);
    EXPECT_EQ(page.value->Syu_Setudan[4], 4);
}

TEST_F(ShapeTallyRows, GroupsWithoutACellAreListed)
{
    piece(1, 13, 1, 12300, 2);                          // 12.5 m: fitted weight only
    piece(2, 13, 0, 1000, 2, {{"形状No", QVariant()}});  // no shape
    piece(3, 13, 1, 0, 2);                              // cut 0
    piece(4, 6, 1, 2000, 2, {{"予備2", 1}});             // a ウルボン size as deformed
    const auto r = Keijo_Jyuuryo_Syukei(*genba, request());
    ASSERT_TRUE(r.ok());
    std::vector<UnplacedReason> reasons;
    for (const auto& u : r.value->unplaced)
        reasons.push_back(u.reason);
    EXPECT_EQ(reasons, (std::vector<UnplacedReason>{UnplacedReason::NoDiameterIndex, UnplacedReason::NullShape,
                                                    UnplacedReason::ZeroCutLength,
                                                    UnplacedReason::LengthWithoutSlot}));
    EXPECT_EQ(r.value->Syu_ToriJyuuryo[1][0], fittedWeight(24600, 1));
    int64_t bars = 0;
    for (const auto& row : r.value->Syu_TeiHonsu)
        for (int64_t b : row)
            bars += b;
    EXPECT_EQ(bars, 0);
}

TEST_F(ShapeTallyRows, UrubonRowsCountWhateverTheirShape)
{
    piece(1, 16, 7, 1000, 3, {{"予備2", 2}, {"圧接", 1}});
    piece(2, 9, 0, 500, 2, {{"予備2", 2}});
    auto req = request();
    const auto all = Keijo_Jyuuryo_Syukei(*genba, req);
    ASSERT_TRUE(all.ok());
    EXPECT_EQ(all.value->Syu_UTeiJyuuryo[17], Currency::fromLong(3));
    EXPECT_EQ(all.value->Syu_UToriJyuuryo[17], fittedWeight(3000, 17));
    EXPECT_EQ(all.value->Syu_UAssetu[17], 1);
    EXPECT_EQ(all.value->Syu_UToriJyuuryoSou, fittedWeight(3000, 17) + fittedWeight(1000, 14));
    req.urubonShapes = std::pair{0, 0};
    const auto shape0 = Keijo_Jyuuryo_Syukei(*genba, req);
    EXPECT_TRUE(shape0.value->Syu_UToriJyuuryo[17].isZero());
    EXPECT_FALSE(shape0.value->Syu_UToriJyuuryo[14].isZero());
}

TEST_F(ShapeTallyRows, OtherSteelClassFiltersAreRefused)
{
    auto req = request();
    req.Zaisitu_Kubun = 1;
    EXPECT_FALSE(Keijo_Jyuuryo_Syukei(*genba, req).ok());
}

TEST_F(ShapeTallyRows, DimensionListsAreRewritten)
{
    const int64_t id = piece(1, 13, 21, 2300, 4, {{"寸法1", 100}, {"寸法2", 200}});
    ASSERT_TRUE(Keijo_Jyuuryo_Syukei(*genba, request()).ok());
    EXPECT_EQ(cell(id, "予備5").toString(), QStringLiteral("100,200,,,,,,,,,"));
}

// Lists of every kind of value, stale or up to date, come out as the
// database writes them; an up-to-date list is not written again.
TEST_F(ShapeTallyRows, DimensionListsOfEveryKindAreWrittenAsTheDatabaseWritesThem)
{
    struct Case {
        QVariantMap dims;
        QVariant before;
        const char* after;
    };
    const Case cases[] = {
        {{{"寸法1", 100}, {"寸法3", -7}}, QVariant(), "100,,-7,,,,,,,,"},
        {{{"寸法1", 12.5}, {"寸法10", 3}}, QStringLiteral("stale"), "12.5,,,,,,,,,3,"},
        {{{"寸法1", QStringLiteral("R")}}, QStringLiteral("R,,,,,,,,,,"), "R,,,,,,,,,,"},
        {{{"寸法1", 9223372036854775807LL}}, QVariant(), "9223372036854775807,,,,,,,,,,"},
    };
    std::vector<int64_t> ids;
    int n = 0;
    for (const Case& c : cases) {
        QVariantMap more = c.dims;
        more.insert("予備5", c.before);
        ids.push_back(piece(++n, 13, 21, 2300, 4, more));
    }
    const int64_t current = piece(++n, 13, 21, 2300, 4, {{"寸法1", 5}, {"予備5", QStringLiteral("5,,,,,,,,,,")}});
    genba->exec(QStringLiteral("CREATE TEMP TRIGGER keep_current BEFORE UPDATE OF 予備5 ON 加工テーブル "
                               "WHEN OLD._rowid = %1 BEGIN SELECT RAISE(ABORT, 'written again'); END")
                    .arg(current));
    ASSERT_TRUE(Keijo_Jyuuryo_Syukei(*genba, request()).ok());
    for (size_t i = 0; i < ids.size(); ++i)
        EXPECT_EQ(cell(ids[i], "予備5").toString(), QString::fromUtf8(cases[i].after)) << i;
    EXPECT_EQ(cell(current, "予備5").toString(), QStringLiteral("5,,,,,,,,,,"));
}

} // namespace
