// The older floor tally Kai_Jyuuryo_Syukei_old against the current one on
// the same lists: where the two agree and where the old run's own rules
// give other figures.

#include "dorvan/DorvanApp.h"
#include "dorvan/DorvanFixture.h"
#include "dorvan/engine/FloorTallyChoices.h"
#include "dorvan/engine/OlderFloorTally.h"
#include "platform/core/SettingsStore.h"

#include <QSqlQuery>

namespace qmv::dorvan::test {
namespace {

using shared::tally::FloorRange;
using shared::tally::FloorTally;

class OlderFloorTallyTest : public DorvanDataTest {
protected:
    void SetUp() override
    {
        DorvanDataTest::SetUp();
        weightKind(0);
        Settings::SaveSetting(QStringLiteral("Dador"), QStringLiteral("重量集計"), QStringLiteral("溶接フープの圧接数"),
                              QStringLiteral("1"));
    }
    static void weightKind(int kind)
    {
        Settings::SaveSetting(QStringLiteral("Dador"), QStringLiteral("重量集計"), QStringLiteral("階別集計定取"),
                              QString::number(kind));
    }
    // 100 D10 bars of 3.5 m, one piece a bar (生材), on floor 1, member 1,
    // with `more` over these values.
    void row(int n, QVariantMap more = {})
    {
        const auto k = [](const char* s) { return QString::fromUtf8(s); };
        QVariantMap v{{k("行No"), n},    {k("頁"), 1},      {k("行"), n},        {k("太さ"), 10},
                      {k("伸定尺"), 3.5}, {k("伸総計"), 100}, {k("伸切寸"), 3500}, {k("合計"), 100},
                      {k("本数"), 100},   {k("ヶ所"), 1},     {k("部位"), 1},      {k("階"), 1},
                      {k("形状No"), 1},   {k("伸本定"), 1},   {k("予備2"), 1},     {k("予備3"), 1}};
        for (auto it = more.constBegin(); it != more.constEnd(); ++it)
            v.insert(it.key(), it.value());
        addRow(v);
    }
    std::unique_ptr<FloorTally> older(const FloorRange& range, double rate = 0)
    {
        return Kai_Jyuuryo_Syukei_old(*genba, app, range, rate, 1);
    }
    std::unique_ptr<FloorTally> current(const FloorRange& range, double rate = 0)
    {
        shared::tally::FloorTallyRequest rq;
        rq.range = range;
        rq.addOnRate = rate;
        rq.lowestFloor = 1;
        rq.policy = dorvanFloorPolicy(rq.policy, app, floorWeightKind());
        rq.filter = floorRowFilter(app.ZaishituSel, app.ZairyouSel);
        return shared::tally::Kai_Jyuuryo_Syukei(*genba, rq);
    }
    static int64_t bars(const FloorTally& k, int s, int floor)
    {
        int64_t n = 0;
        for (int t = 0; t < shared::tally::kLen; ++t)
            n += k.Honsu_DiaTeiKai[size_t(s)][size_t(t)][FloorTally::fi(floor)];
        return n;
    }

    DorvanApp app;
};

TEST_F(OlderFloorTallyTest, AgreesWithTheCurrentTallyOnPlainRows)
{
    row(1);
    row(2, {{QStringLiteral("階"), 2}, {QStringLiteral("部位"), 3}, {QStringLiteral("太さ"), 13},
            {QStringLiteral("伸定尺"), 6.0}, {QStringLiteral("伸切寸"), 6000}, {QStringLiteral("圧接"), 7}});
    row(3, {{QStringLiteral("階"), 76}, {QStringLiteral("部位"), QStringLiteral("12")}});
    app.ZaishituType = 3;
    const FloorRange range{1, 2, true};
    const auto o = older(range);
    const auto c = current(range);
    EXPECT_GT(o->BuiJyuuryoSou, 0);
    EXPECT_EQ(o->BuiJyuuryoSou, c->BuiJyuuryoSou);
    for (int floor : {1, 2, 76}) {
        EXPECT_EQ(o->Jyuuryo_Kai[FloorTally::fi(floor)], c->Jyuuryo_Kai[FloorTally::fi(floor)]) << floor;
        for (int m = 1; m <= 11; ++m)
            EXPECT_EQ(o->Jyuuryo_BuiKai[size_t(m)][FloorTally::fi(floor)],
                      c->Jyuuryo_BuiKai[size_t(m)][FloorTally::fi(floor)])
                << floor << " " << m;
    }
    EXPECT_EQ(o->Assetu_Dia, c->Assetu_Dia);
    // Member "12" counts under その他 in both.
    EXPECT_EQ(o->Jyuuryo_BuiKai[11][FloorTally::fi(76)], 196);
}

TEST_F(OlderFloorTallyTest, RewritesTheClassesBeforeItSelects)
{
    // Marked 生材 but cut to 3.0 m: the old run makes it 切断 (3) first.
    row(1, {{QStringLiteral("伸切寸"), 3000}});
    app.ZairyouSel = 1;   // old: class 1 alone; current: bit 1 = 生材
    EXPECT_EQ(older({1, 1})->BuiJyuuryoSou, 0);
    QSqlQuery q = genba->exec(QStringLiteral("SELECT 予備3 FROM 加工テーブル"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 3);
    // The current tally relies on the classes of the start-up; it reads the
    // rewritten class now, as dorvan's start-up would have set it.
    app.ZairyouSel = 4;   // bit 4 = 切断
    EXPECT_EQ(current({1, 1})->BuiJyuuryoSou, 196);
    app.ZairyouSel = 3;   // old: class 3; current: bits 1 and 2
    EXPECT_EQ(older({1, 1})->BuiJyuuryoSou, 196);
    EXPECT_EQ(current({1, 1})->BuiJyuuryoSou, 0);
}

TEST_F(OlderFloorTallyTest, SteelFilterIsTheTallyKind)
{
    row(1);                                                           // deformed
    row(2, {{QStringLiteral("予備2"), 2}, {QStringLiteral("太さ"), 9}});   // ウルボン U9
    row(3, {{QStringLiteral("予備2"), 3}});                             // high-strength
    struct Case {
        int16_t ZaishituType;
        int64_t deformed, urubon;
    };
    const Case cases[] = {
        {0, 100, 0}, {1, 0, 100}, {2, 100, 0}, {3, 200, 100}, {7, 200, 100},
    };
    for (const Case& c : cases) {
        app.ZaishituType = c.ZaishituType;
        const auto k = older({1, 1});
        EXPECT_EQ(bars(*k, 0, 1), c.deformed) << c.ZaishituType;
        EXPECT_EQ(bars(*k, 14, 1), c.urubon) << c.ZaishituType;
    }
    // The current tally reads its own steel choice, not the tally kind.
    app.ZaishituType = 1;
    app.ZaishituSel = 1;   // 異形のみ
    EXPECT_EQ(bars(*current({1, 1}), 14, 1), 0);
    EXPECT_EQ(bars(*current({1, 1}), 0, 1), 100);
}

TEST_F(OlderFloorTallyTest, DiffersWhereItsOwnRulesSaySo)
{
    // Each case: one list, the figure of the old run and of the current one.
    struct Case {
        const char* what;
        QVariantMap row;
        std::function<void(DorvanApp&)> choices;
        double rate;
        std::function<int64_t(const FloorTally&)> figure;
        int64_t older, current;
    };
    const auto k = [](const char* s) { return QString::fromUtf8(s); };
    const Case cases[] = {
        {"a ウルボン row without a standard length",
         {{k("予備2"), 2}, {k("太さ"), 9}, {k("伸定尺"), 0}, {k("伸総計"), 10}, {k("伸切寸"), 1200}, {k("合計"), 10}},
         [](DorvanApp& a) { a.ZaishituSel = 0; }, 0, [](const FloorTally& t) { return bars(t, 14, 1); }, 0, 10},
        {"couplers of a deformed row", {{k("ネジ数"), 4}}, nullptr, 0,
         [](const FloorTally& t) { return t.NejisuSou; }, 4, 0},
        {"the add-on's halves: 3 bars + 50 %", {{k("伸総計"), 3}}, nullptr, 0.5,
         [](const FloorTally& t) { return bars(t, 0, 1); }, 4, 5},
        {"welded hoops under 含まず", {{k("形状No"), 87}, {k("伸本定"), 2}},
         [](DorvanApp& a) { a.HoopSel = 1; }, 0, [](const FloorTally& t) { return bars(t, 0, 1); }, 100, 0},
    };
    for (const Case& c : cases) {
        genba->exec(QStringLiteral("DELETE FROM 加工テーブル"));
        app = DorvanApp();
        app.ZaishituType = 3;
        if (c.choices)
            c.choices(app);
        row(1, c.row);
        EXPECT_EQ(c.figure(*older({1, 1}, c.rate)), c.older) << c.what;
        EXPECT_EQ(c.figure(*current({1, 1}, c.rate)), c.current) << c.what;
    }
}

TEST_F(OlderFloorTallyTest, WeighsStandardBarsWhateverTheWeightKind)
{
    // 100 D10 bars cut to 3.0 m in the 3.5 m slot: 196 kg by standard
    // length, 168 kg fitted.
    row(1, {{QStringLiteral("伸切寸"), 3000}});
    app.ZaishituType = 3;
    weightKind(1);
    EXPECT_EQ(older({1, 1})->BuiJyuuryoSou, 196);
    EXPECT_EQ(current({1, 1})->BuiJyuuryoSou, 168);
}

TEST_F(OlderFloorTallyTest, ThirteenMetresFollowTheCurrentSwitch)
{
    row(1, {{QStringLiteral("伸定尺"), 13.0}, {QStringLiteral("伸切寸"), 13000}});
    app.ZaishituType = 3;
    for (int16_t on : {0, 1}) {
        app.Teijyaku13 = on;
        EXPECT_EQ(older({1, 1})->Honsu_DiaTeiKai[0][18][FloorTally::fi(1)], on ? 100 : 0) << on;
        EXPECT_EQ(older({1, 1})->BuiJyuuryoSou, current({1, 1})->BuiJyuuryoSou) << on;
    }
}

} // namespace
} // namespace qmv::dorvan::test
