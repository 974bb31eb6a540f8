// Saved floor and member tallies on a real project database: what dorvan's
// runs made comes back through the engine's reductions, a tally corrected by
// hand comes back as its totals, and the save is one transaction with the
// tally it replaces.

#include "dorvan/DorvanApp.h"
#include "dorvan/DorvanFixture.h"
#include "dorvan/engine/FloorTallyChoices.h"
#include "dorvan/engine/SavedTallies.h"
#include "shared/tally/MemberTallyRun.h"
#include "shared/tally/SavedTallyTables.h"

#include <gtest/gtest.h>

namespace qmv::dorvan::test {
namespace {

using shared::tally::FloorRange;
using shared::tally::FloorTally;
using shared::tally::FloorTallyRequest;
using vb::Currency;

// Takes tallies from piece rows in a project database, saves them, loads them by the returned key
// and compares the sums one by one, without any screen. A test adds rows with piece or someRows,
// tallies them with run and passes the result to saveFloorTally or saveMemberTally with a header
// from named. A floor save also needs the grid's floors from gridFloorsOf, and the loaded tally
// must give the same ones back. Other tests cover corrected tallies, of which the totals alone
// return, and saves that are refused or fail halfway, which must leave the tables as they were.
class SavedFloorTallies : public DorvanDataTest {
protected:
    // Save times are counted from here. The key holds the time as hhmmss, so 07:08:09 plus 30
    // seconds becomes 070839.
    const QDateTime at{QDate(2026, 5, 6), QTime(7, 8, 9)};

    void SetUp() override
    {
        DorvanDataTest::SetUp();
        ASSERT_TRUE(shared::tally::prepareSavedTallyTables(*genba).failed.isEmpty());
    }
    // `bars` pieces of `futosa` on a floor and member, cut from bars of
    // `metres` (steel class 予備2 `steel`: 2 is ウルボン).
    void piece(int line, int floor, int member, int bars, int futosa = 10, double metres = 3.5, int steel = 1,
               int welds = 0, int cut = 0)
    {
        // A cut of 0 means the whole bar, 3.5 m giving 3500 mm. Rows with a bar length of 0 have
        // to pass their cut, or the piece would have no length.
        addRow({{QStringLiteral("行No"), line}, {QStringLiteral("頁"), 1}, {QStringLiteral("行"), line},
                {QStringLiteral("太さ"), futosa}, {QStringLiteral("伸定尺"), metres}, {QStringLiteral("伸総計"), bars},
                {QStringLiteral("伸切寸"), cut ? cut : int(metres * 1000)}, {QStringLiteral("合計"), bars},
                {QStringLiteral("本数"), bars}, {QStringLiteral("ヶ所"), 1}, {QStringLiteral("部位"), member},
                {QStringLiteral("階"), floor}, {QStringLiteral("形状No"), 1}, {QStringLiteral("予備2"), steel},
                {QStringLiteral("予備3"), 1}, {QStringLiteral("圧接"), welds}});
    }
    void someRows()
    {
        // The rows are spread so that ranges differ: floors 1 to 2 leave out row 4 on floor -1 and
        // row 5 on the roof, 76. D13 occurs under member 3 on floor 1 and member 2 on the roof,
        // and row 2 is the one with 圧接.
        piece(1, 1, 1, 10);
        piece(2, 1, 3, 7, 13, 6.0, 1, 4);
        piece(3, 2, 1, 3, 25, 12.0);
        piece(4, -1, 11, 5, 16, 8.5);
        piece(5, 76, 2, 9, 13, 4.0);
        piece(6, 2, 5, 2, 6, 0, 2, 0, 2375);     // ウルボン U6
        piece(7, 2, 5, 3, 9, 5.0, 2, 0, 4810);   // ウルボン U9
    }
    std::unique_ptr<FloorTally> run(const FloorRange& range, int zaishituSel, bool member = false)
    {
        DorvanApp app;
        // The choice has to be in app before dorvanFloorPolicy reads it, and the same value goes
        // into the row filter, so that policy and filter agree on the steel tallied. The caller
        // owns the tally returned.
        app.ZaishituSel = static_cast<int16_t>(zaishituSel);
        FloorTallyRequest rq;
        rq.range = range;
        rq.filter = floorRowFilter(zaishituSel, 15);
        rq.policy = dorvanFloorPolicy(member ? shared::tally::memberTallyPolicy() : shared::tally::FloorTallyPolicy{},
                                      app, 0);
        return shared::tally::Kai_Jyuuryo_Syukei(*genba, rq);
    }
    static std::vector<int> gridFloorsOf(const FloorRange& r)
    {
        std::vector<int> out;
        // Grid lines without a floor number are skipped; the rest keep their grid order, which the
        // loaded gridFloors must repeat.
        for (const auto& row : shared::tally::floorGridRows(r, shared::tally::FloorLabelStyle::Storey))
            if (row.floor)
                out.push_back(*row.floor);
        return out;
    }
    ListTallySave named(const char* name, int32_t kind, int32_t zaishituSel = 15)
    {
        ListTallySave w;
        w.name = QString::fromUtf8(name);
        w.kind = kind;
        w.zaishituSel = zaishituSel;
        // The type follows the selection: 0 is saved with type 1, and 15, the other value used
        // here, with type 3. The hoop choice of 2 is there to be found again in the loaded header.
        w.zaishituType = zaishituSel == 0 ? 1 : 3;
        w.hoopSel = 2;
        return w;
    }
    int count(const char* table)
    {
        return genba->scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(Database::quote(QString::fromUtf8(table))))
            .toInt();
    }
    static void expectSameFloorTally(const FloorTally& x, const FloorTally& k, const std::vector<int>& floors)
    {
        for (int f : floors) {
            // Floors such as -1 and 76 cannot index an array directly, so fi turns them into a
            // position. Floors outside the given list are not compared, and members count from 1.
            const size_t i = FloorTally::fi(f);
            EXPECT_EQ(x.Jyuuryo_Kai[i], k.Jyuuryo_Kai[i]) << f;
            for (int m = 1; m <= 11; ++m)
                EXPECT_EQ(x.Jyuuryo_BuiKai[size_t(m)][i], k.Jyuuryo_BuiKai[size_t(m)][i]) << f << " " << m;
        }
        EXPECT_EQ(x.BuiJyuuryoSou, k.BuiJyuuryoSou);
        EXPECT_EQ(x.JyuuryoSou, k.JyuuryoSou);
        for (size_t s = 0; s < 18; ++s) {
            EXPECT_EQ(x.Assetu_Dia[s], k.Assetu_Dia[s]) << s;
            EXPECT_EQ(x.Jyuuryo_Dia[s], k.Jyuuryo_Dia[s]) << s;
            for (size_t m = 1; m <= 11; ++m)
                EXPECT_EQ(x.Jyuuryo_DiaBui[s][m], k.Jyuuryo_DiaBui[s][m]) << s << " " << m;
            // The finest sums are compared beside the totals, so an error in one cell that cancels
            // out in a total still shows, with its indexes in the message.
            for (size_t t = 0; t < 18; ++t) {
                EXPECT_EQ(x.Honsu_DiaTei[s][t], k.Honsu_DiaTei[s][t]) << s << " " << t;
                EXPECT_EQ(x.Jyuuryo_DiaTei[s][t], k.Jyuuryo_DiaTei[s][t]) << s << " " << t;
                for (int f : floors)
                    EXPECT_EQ(x.Jyuuryo_DiaTeiKai[s][t][FloorTally::fi(f)], k.Jyuuryo_DiaTeiKai[s][t][FloorTally::fi(f)])
                        << s << " " << t << " " << f;
            }
        }
    }
};

TEST_F(SavedFloorTallies, FloorTallyComesBackThroughTheEnginesReductions)
{
    someRows();
    // The first range takes in floor -1 and the roof with both kinds of steel. The second keeps
    // rows 6 and 7 on floor 2, so a saved steel choice that was lost would bring other rows'
    // weights in.
    struct Case {
        FloorRange range;
        int zaishituSel;   // 0: the ウルボン rows alone
    } cases[] = {{{-1, 2, true, false, false}, 15}, {{1, 2, false, false, false}, 0}};
    int second = 0;
    for (const Case& c : cases) {
        const auto k = run(c.range, c.zaishituSel);
        ASSERT_GT(k->BuiJyuuryoSou, 0);
        const std::vector<int> floors = gridFloorsOf(c.range);
        // The name carries quotation marks and a space to show that it is stored as typed. The
        // saves fall at 07:08:19 and 07:08:29, giving the two cases separate keys.
        const SavedTallyKey key =
            saveFloorTally(*genba, *k, floors, named("北 \"A\" 棟", 4, c.zaishituSel), at.addSecs(second += 10));
        const auto loaded = loadFloorTally(*genba, key);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->header.name, QStringLiteral("北 \"A\" 棟"));
        EXPECT_EQ(loaded->header.kind, 4);
        EXPECT_EQ(loaded->header.hoopSel, 2);
        EXPECT_EQ(loaded->zaishituSel, c.zaishituSel);
        EXPECT_EQ(loaded->zaishituType, c.zaishituSel == 0 ? 1 : 3);
        EXPECT_EQ(loaded->specialFloors, c.range.roof ? 1 : 0);
        const FloorTally& x = *loaded->tally;
        EXPECT_TRUE(x.loaded);
        EXPECT_FALSE(x.totalsOnly);
        EXPECT_EQ(x.addOnRate, 0);
        EXPECT_EQ(x.range, c.range);
        EXPECT_EQ(x.gridFloors, floors);
        EXPECT_EQ(x.filter.steelClasses, k->filter.steelClasses);
        expectSameFloorTally(x, *k, floors);
        // Floor 2, member 5 is the cell holding both ウルボン rows, and its weights are looked up over
        // size indexes 12 to 17.
        for (int s = 12; s < 18; ++s)
            for (int t = 0; t < 18; ++t)
                EXPECT_EQ(x.urubonCellWeight(s, t, 2, 5), k->urubonCellWeight(s, t, 2, 5)) << s << " " << t;
    }
}

TEST_F(SavedFloorTallies, CorrectedFloorTallyComesBackAsItsTotals)
{
    someRows();
    const FloorRange range{1, 2, true, false, false};
    auto k = run(range, 15);
    // Member 3 on floor 1 had the seven D13 bars of row 2; 999 replaces their weight in k itself,
    // so the loaded totals are compared with corrected ones.
    k->correct(3, 1, 999);
    ListTallySave w = named("修正", 4);
    w.totalsChanged = 1;
    const SavedTallyKey key = saveFloorTally(*genba, *k, gridFloorsOf(range), w, at);
    const auto loaded = loadFloorTally(*genba, key);
    ASSERT_TRUE(loaded);
    const FloorTally& x = *loaded->tally;
    EXPECT_TRUE(x.totalsOnly);
    EXPECT_EQ(x.Jyuuryo_BuiKai[3][FloorTally::fi(1)], 999);
    for (int f : {1, 2, 76}) {
        EXPECT_EQ(x.Jyuuryo_Kai[FloorTally::fi(f)], k->Jyuuryo_Kai[FloorTally::fi(f)]) << f;
        for (size_t m = 1; m <= 11; ++m)
            EXPECT_EQ(x.Jyuuryo_BuiKai[m][FloorTally::fi(f)], k->Jyuuryo_BuiKai[m][FloorTally::fi(f)]) << f;
    }
    EXPECT_EQ(x.BuiJyuuryoSou, k->BuiJyuuryoSou);
    // Nothing by size comes back.
    EXPECT_EQ(x.JyuuryoSou, 0);
    // Size index 1 is D13, the size of the row with 圧接 4, and index 0 is D10. Both sizes were
    // tallied, so zeros here mean that the details were left out on loading.
    EXPECT_EQ(x.Assetu_Dia[1], 0);
    EXPECT_EQ(x.Honsu_DiaTei[0][0], 0);
}

TEST_F(SavedFloorTallies, MemberTallyComesBackAsTalliedOrCorrected)
{
    someRows();
    const FloorRange range{-1, 2, true, false, false};
    // The last argument switches run to the member policy, under which the bui sums checked next
    // are filled.
    auto k = run(range, 15, true);
    ASSERT_GT(k->bui.JyuuryoSou, 0);
    const SavedTallyKey key = saveMemberTally(*genba, *k, named("部位", 5), at);
    const auto loaded = loadMemberTally(*genba, key);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->tally->range, range);
    const auto& a = loaded->tally->bui;
    const auto& b = k->bui;
    for (size_t m = 1; m <= 11; ++m) {
        EXPECT_EQ(a.JyuuryoKei[m], b.JyuuryoKei[m]) << m;
        for (size_t s = 0; s < 18; ++s) {
            EXPECT_EQ(a.Jyuuryo[m][s], b.Jyuuryo[m][s]) << m << " " << s;
            // Welds and the breakdown by bar length are compared where the member has weight in
            // that size; cells without weight are not held to come back.
            if (b.Jyuuryo[m][s] > 0) {
                EXPECT_EQ(a.Assetu[m][s], b.Assetu[m][s]);
                for (size_t t = 0; t < 18; ++t) {
                    EXPECT_EQ(a.TeiHonsu[m][s][t], b.TeiHonsu[m][s][t]) << m << " " << s << " " << t;
                    EXPECT_EQ(a.TeiJyuuryo[m][s][t], b.TeiJyuuryo[m][s][t]) << m << " " << s << " " << t;
                }
            }
        }
    }
    for (size_t s = 0; s < 18; ++s)
        EXPECT_EQ(a.SizeJyuuryoKei[s], b.SizeJyuuryoKei[s]) << s;
    EXPECT_EQ(a.JyuuryoSou, b.JyuuryoSou);
    EXPECT_EQ(loaded->tally->NejisuSou, k->NejisuSou);
    // One size row for D13, which two members hold.
    EXPECT_EQ(genba->scalar(QStringLiteral("SELECT COUNT(*) FROM 部位別重量集計 WHERE 太さ = 1")).toInt(), 1);
    // D13 belongs to member 3 through row 2 and member 2 through row 5, hence two rows here
    // against one in the table by size. The counts are taken while this is the sole tally saved.
    EXPECT_EQ(genba->scalar(QStringLiteral("SELECT COUNT(*) FROM 部位別本重集計 WHERE 太さ = 1")).toInt(), 2);

    // Corrected by hand: the totals alone come back.
    k->bui.correct(1, 0, 777);
    ListTallySave w = named("部位修正", 5);
    w.totalsChanged = 1;
    // This save uses the same time as the one above and names no tally to replace, so the key has
    // to be taken from the return value; its second may have moved on.
    const auto corrected = loadMemberTally(*genba, saveMemberTally(*genba, *k, w, at));
    ASSERT_TRUE(corrected);
    EXPECT_TRUE(corrected->tally->totalsOnly);
    EXPECT_EQ(corrected->tally->bui.Jyuuryo[1][0], 777);
    EXPECT_EQ(corrected->tally->bui.JyuuryoSou, k->bui.JyuuryoSou);
    EXPECT_EQ(corrected->tally->bui.TeiHonsu[1][0][0], 0);
}

TEST_F(SavedFloorTallies, TallyWithoutWeightWritesNothing)
{
    piece(1, 1, 1, 10);
    // The one piece lies on floor 1, so floors 5 to 6 tally to nothing. Both saves must refuse
    // before writing, and the header table 重量集計名称 stays empty with the others.
    const FloorRange range{5, 6, false, false, false};
    const auto k = run(range, 15);
    EXPECT_THROW(saveFloorTally(*genba, *k, gridFloorsOf(range), named("空", 4), at), NothingToSave);
    const auto m = run(range, 15, true);
    EXPECT_THROW(saveMemberTally(*genba, *m, named("空", 5), at), NothingToSave);
    for (const char* t : {"重量集計名称", "階部位重量集計", "階別重量集計", "部位別本重集計", "部位別重量集計"})
        EXPECT_EQ(count(t), 0) << t;
}

TEST_F(SavedFloorTallies, OverwriteAndAFailureAtEachTableStayInOneTransaction)
{
    someRows();
    const FloorRange range{1, 2, false, false, false};
    const auto k = run(range, 15);
    const auto mk = run(range, 15, true);
    const std::vector<int> floors = gridFloorsOf(range);
    const SavedTallyKey floor1 = saveFloorTally(*genba, *k, floors, named("同名", 4), at);
    // Passing floor1 as the last argument replaces it: the new tally has its own key at 070839 and
    // the old key loads nothing. An equal name alone does not replace, as the member tally 同名
    // saved below stands beside the floor one.
    const SavedTallyKey floor2 = saveFloorTally(*genba, *k, floors, named("同名", 4), at.addSecs(30), floor1);
    EXPECT_FALSE(loadFloorTally(*genba, floor1));
    EXPECT_TRUE(loadFloorTally(*genba, floor2));
    // Two saves in one second: the second takes the next free second.
    const SavedTallyKey again = saveFloorTally(*genba, *k, floors, named("別名", 4), at.addSecs(30));
    // 070839 is held by floor2, so this save moves to 070840; deleting it must then leave its
    // neighbour one second earlier intact.
    EXPECT_EQ(again.time, QStringLiteral("070840"));
    deleteSavedTally(*genba, again);
    EXPECT_FALSE(loadFloorTally(*genba, again));
    EXPECT_TRUE(loadFloorTally(*genba, floor2));
    const SavedTallyKey member = saveMemberTally(*genba, *mk, named("同名", 5), at);
    // The row counts are taken with one floor and one member tally stored, and each failed save
    // has to return to them.
    const int floorRows = count("階部位重量集計");
    const int lineRows = count("階別重量集計");
    const int memberRows = count("部位別本重集計");
    const int sizeRows = count("部位別重量集計");
    // The first two tables are written by floor saves and the next two by member saves. The header
    // table serves both, so its failure is tried on both.
    struct Case {
        const char* table;
        bool floorFails, memberFails;
    } cases[] = {{"階部位重量集計", true, false},
                 {"階別重量集計", true, false},
                 {"部位別本重集計", false, true},
                 {"部位別重量集計", false, true},
                 {"重量集計名称", true, true}};
    for (const Case& c : cases) {
        // ABORT undoes the refused INSERT but leaves the transaction open with its earlier
        // statements in force, so restoring the replaced tally depends on the save rolling back.
        genba->exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON %1 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                        .arg(Database::quote(QString::fromUtf8(c.table))));
        if (c.floorFails) {
            EXPECT_THROW(saveFloorTally(*genba, *k, floors, named("同名", 4), at.addSecs(60), floor2), DbError)
                << c.table;
        }
        if (c.memberFails) {
            EXPECT_THROW(saveMemberTally(*genba, *mk, named("同名", 5), at.addSecs(60), member), DbError) << c.table;
        }
        // The trigger has the same name in each round, so it must be gone before the next CREATE.
        genba->exec(QStringLiteral("DROP TRIGGER refuse"));
        // The earlier tallies stay whole.
        EXPECT_TRUE(loadFloorTally(*genba, floor2)) << c.table;
        EXPECT_TRUE(loadMemberTally(*genba, member)) << c.table;
        // Equal counts show that the failed save left no rows of its own behind, which loading the
        // earlier tallies would not reveal.
        EXPECT_EQ(count("階部位重量集計"), floorRows) << c.table;
        EXPECT_EQ(count("階別重量集計"), lineRows) << c.table;
        EXPECT_EQ(count("部位別本重集計"), memberRows) << c.table;
        EXPECT_EQ(count("部位別重量集計"), sizeRows) << c.table;
        EXPECT_EQ(count("重量集計名称"), 2) << c.table;
    }
}

TEST_F(SavedFloorTallies, MissingRowsLoadNothing)
{
    someRows();
    const FloorRange range{1, 2, false, false, false};
    const auto k = run(range, 15);
    const SavedTallyKey key = saveFloorTally(*genba, *k, gridFloorsOf(range), named("欠", 4), at);
    // The header row stays while the detail rows go. Loading must then give nothing, not a tally
    // of zeros that a screen would show as real.
    genba->exec(QStringLiteral("DELETE FROM 階部位重量集計"));
    EXPECT_FALSE(loadFloorTally(*genba, key));
    const auto mk = run(range, 15, true);
    const SavedTallyKey mkey = saveMemberTally(*genba, *mk, named("欠", 5), at.addSecs(5));
    genba->exec(QStringLiteral("DELETE FROM 部位別重量集計"));
    EXPECT_FALSE(loadMemberTally(*genba, mkey));
}

} // namespace
} // namespace qmv::dorvan::test

namespace qmv::dorvan::test {
namespace {

TEST_F(SavedFloorTallies, CutsComeBackWithTheFloorAndMemberTallies)
{
    someRows();
    // Cuts on D10 of floor 1 (members 1 and 3's D13) and on member 2 of the roof.
    genba->exec(QStringLiteral("UPDATE 加工テーブル SET 切断 = 行No + 1 WHERE 行No IN (1, 2, 5)"));
    const FloorRange range{-1, 2, true, false, false};
    const auto k = run(range, 15, true);
    // 切断 was set to 行No + 1, so rows 1, 2 and 5 hold 2, 3 and 6. The total of 11 shows that cuts
    // are added once per row and not multiplied by the row's 10, 7 or 9 bars.
    ASSERT_EQ(k->SetudanSou, 2 + 3 + 6);
    // The same tally k is saved as a floor tally and further down as a member tally, so both loads
    // are measured against one set of cuts.
    const auto floor = loadFloorTally(*genba, saveFloorTally(*genba, *k, gridFloorsOf(range), named("階", 4), at));
    ASSERT_TRUE(floor);
    for (int f : {1, 76})
        for (size_t s = 0; s < 18; ++s)
            EXPECT_EQ(floor->tally->Setudan_DiaKai[s][FloorTally::fi(f)], k->Setudan_DiaKai[s][FloorTally::fi(f)])
                << f << " " << s;
    EXPECT_EQ(floor->tally->SetudanSou, k->SetudanSou);
    // Each grid line carries its floor's cuts.
    EXPECT_EQ(genba->scalar(QStringLiteral("SELECT 切断 FROM 階別重量集計 WHERE 階 = 1")).toInt(), 5);

    const auto member = loadMemberTally(*genba, saveMemberTally(*genba, *k, named("部位", 5), at.addSecs(10)));
    ASSERT_TRUE(member);
    for (size_t m = 1; m <= 11; ++m)
        for (size_t s = 0; s < 18; ++s)
            EXPECT_EQ(member->tally->bui.Setudan[m][s], k->bui.Setudan[m][s]) << m << " " << s;
    EXPECT_EQ(member->tally->bui.SetudanSou, k->bui.SetudanSou);
}

} // namespace
} // namespace qmv::dorvan::test
