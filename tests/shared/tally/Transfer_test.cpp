/*
 * Runs stock transfers against real database files: a plan is made from the cutting list,
 * committed under a hold of that list, and the list, daily report, stock and log files are then
 * read back. Planning writes nothing; the commit stamps the selected rows and posts the sums, and
 * a failure or refusal leaves the files as they were. The shared fixture supplies the session, the
 * databases and a text dump for comparing states. Later tests add a second program that has the
 * list open, restores it or stamps it, and check that the holds keep the two apart in both
 * directions.
 */
#include "shared/tally/Transfer.h"

#include "TallyFixture.h"
#include "platform/core/DataRoot.h"
#include "platform/core/SettingsStore.h"
#include "platform/core/SystemInfo.h"
#include "shared/CodeTables.h"
#include "shared/ForeignHolds.h"
#include "shared/OpeningLocks.h"
#include "shared/Session.h"
#include "shared/StampingHold.h"
#include "shared/list/LineDerived.h"
#include "shared/schema/Schema.h"
#include "support/OpenElsewhere.h"

#include <QDir>
#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>

using namespace qmv;
using namespace qmv::shared::tally;
using vb::Currency;

namespace {

constexpr int kTarget = 23;   // stock-side project
constexpr int kYard = 2;

// A commit as the transfer screen makes it: the list held for it first.
TransferOutcome heldCommit(Session& s, TransferPlan& plan, const WeightCorrections& corrections = {},
                           const CommitOptions& options = {})
{
    // The hold is a local, so it lasts until the commit has returned. It is passed on even when it
    // was refused: commitTransfer then writes nothing and returns the refusal as its message.
    const auto hold = shared::holdCurrentList(s, shared::StampingStep::Transfer);
    return commitTransfer(*hold, s, plan, corrections, options);
}

class Transfers : public test::TallyTest {
protected:
    Session s;
    std::shared_ptr<Database> zorez;
    std::shared_ptr<Database> kanri;
    TransferSwitches sw;

    void SetUp() override
    {
        TallyTest::SetUp();
        zorez = DatabaseRegistry::open(QString::fromLatin1(schema::kZorez));
        kanri = test::makeDb(QString::fromLatin1(schema::kZorezKanri), schema::zorezKanriTables());
        // These columns reach the stock side on a first transfer: 支給形態 2 becomes 自社支給区分 2 in the
        // contracts, and SD13 = 3 becomes SDコード 3 for diameter 13.
        master->exec("UPDATE 工事テーブル SET 工事名 = 'テスト工事', 取引先コード = 7, 支給形態 = 2, SD13 = 3, SD10 = NULL "
                     "WHERE 番号 = 1");
        s.dbGenba = genba;
        s.dbTorvel = master;
        s.CurKojNo = 1;
        s.CurTorihikiCd = 7;
        sw.ZorezKanriFlg = 1;
        SystemInfo::setFixedNow(QDateTime(QDate(2024, 5, 3), QTime(10, 0)));
    }
    void TearDown() override
    {
        // The clock setting is static and outlives the fixture, so it is cleared here or later
        // tests would run on 2024/5/3 too.
        SystemInfo::setFixedNow({});
        // The session shares ownership of the databases. Its references and the fixture's own go
        // before the base class tears down, so that no connection is kept open from here.
        s.dbGenba.reset();
        s.dbTorvel.reset();
        zorez.reset();
        kanri.reset();
        TallyTest::TearDown();
    }

    // Every row of the tables a transfer writes, as text, file by file.
    QString dump()
    {
        // The rows come in a set order, so two dumps of unchanged tables are equal as text. A NULL
        // and an empty string both print as nothing and cannot be told apart here.
        auto table = [](Database& db, const QString& sql) {
            QString out;
            QSqlQuery q = db.exec(sql);
            while (q.next()) {
                for (int i = 0; i < q.record().count(); ++i)
                    out += q.value(i).toString() + u'|';
                out += u'\n';
            }
            return out;
        };
        // Just the stamp columns of 加工テーブル are read. A change to its quantities or lengths does
        // not show in a dump and has to be checked by a query of its own.
        return table(*genba, "SELECT _rowid, 転日付, 頁行, ネジ転日付 FROM 加工テーブル ORDER BY _rowid")
               + table(*master, "SELECT rowid, * FROM T_日報月報 ORDER BY rowid")
               + table(*zorez, "SELECT * FROM T_工事 ORDER BY 工事No")
               + table(*zorez, "SELECT rowid, * FROM T_契約 ORDER BY rowid")
               + table(*zorez, "SELECT rowid, * FROM T_出庫 ORDER BY rowid")
               + table(*zorez, "SELECT rowid, * FROM T_トータル ORDER BY rowid")
               + table(*kanri, "SELECT rowid, * FROM 在庫転送管理テーブル ORDER BY rowid");
    }
    int64_t count(Database& db, const QString& table, const QString& where = "1")
    {
        // The table and condition are pasted into the SQL as they stand, so pass literals. The
        // default condition 1 is true for each row.
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where)).toLongLong();
    }
    Currency dailyWeight(int futosa, const QString& column = "重量")
    {
        // Weights are stored as raw Currency values, so 21 is held as 210000. With no matching row
        // SUM gives NULL, which comes out here as 0.
        return Currency::fromRaw(master->scalar(QStringLiteral("SELECT SUM(%1) FROM T_日報月報 WHERE 太さ = ?").arg(column),
                                                {futosa})
                                     .toLongLong());
    }
    // A small list: two D13 rows of 7.0 m, one D10 row of 3.5 m, a ウルボン
    // row and a D16 row without a standard length.
    void smallList()
    {
        bar(1, 13, 7.0, 2, 1750, 6, {{"部位", 1}, {"階", 2}});
        bar(2, 13, 7.0, 1, 3000, 2, {{"部位", 1}, {"階", 2}});
        bar(3, 10, 3.5, 4, 1000, 12, {{"部位", 3}, {"階", -1}});
        bar(4, 16, 7.0, 1, 1000, 7, {{"予備2", 2}});
        bar(5, 16, 13.0, 1, 13000, 1);
    }
    TransferOutcome commit(Outcome<TransferPlan> p)
    {
        // A refused plan is turned into an uncommitted outcome with the same message, so a caller
        // can assert on committed alone.
        if (!p.ok())
            return {false, p.message};
        return heldCommit(s, *p.value);
    }
    // Set this before planning: the plan carries the mode in ShukkabiMode.
    void shippingMode(bool on) { Settings::SaveSetting("Dador", "出荷日設定", "出荷日", on ? "1" : "0"); }
};

TEST_F(Transfers, FirstTransferPlansAndPostsEveryFile)
{
    smallList();
    auto p = Do_Tenso(s, kTarget, kYard, "2024/5/3", sw);
    ASSERT_TRUE(p.ok()) << p.message.toStdString();
    TransferPlan& plan = *p.value;
    EXPECT_EQ(plan.rows.size(), 5u);
    EXPECT_EQ(plan.postedRows, 3);
    const auto skipped = plan.notPosted();
    ASSERT_EQ(skipped.size(), 2u);
    EXPECT_EQ(*skipped[0]->reason, NotPostedReason::Urubon);
    EXPECT_EQ(*skipped[1]->reason, NotPostedReason::NoStandardLength);
    EXPECT_EQ(plan.sums.Syu_TeiHonsu[1][7], 3);
    EXPECT_EQ(plan.sums.Syu_TeiHonsu[0][0], 4);
    // Customer 7 padded to five digits comes first, followed by target project 23.
    EXPECT_EQ(plan.transferNumber, QStringLiteral("00007000230001"));
    // Planning writes nothing.
    EXPECT_EQ(count(*genba, "加工テーブル", "転日付 IS NOT NULL"), 0);

    int steps = 0;
    CommitOptions opt;
    opt.progress = [&](int done, int total) {
        steps = done;
        // 216 is 12 diameters times 18 lengths, 3.5 m to 12.0 m, the same grid for which the
        // contracts are written.
        EXPECT_EQ(total, 216);
    };
    const TransferOutcome out = heldCommit(s, plan, {}, opt);
    ASSERT_TRUE(out.committed) << out.message.toStdString();
    EXPECT_EQ(out.message, QStringLiteral("転送終了"));
    EXPECT_EQ(steps, 216);

    // Stamps: every selected row, the date as yyyy/mm/dd, the one label.
    EXPECT_EQ(count(*genba, "加工テーブル", "転日付 = '2024/05/03'"), 5);
    EXPECT_EQ(cell(1, "頁行").toString(), shared::list::pageRowLabel(1, std::nullopt, true));
    // Daily entries: twelve, zeros included.
    EXPECT_EQ(count(*master, "T_日報月報"), 12);
    EXPECT_EQ(dailyWeight(13), plan.sums.Syu_TeiJyuuryoKei[1]);
    EXPECT_EQ(dailyWeight(13, "取付重量"), plan.sums.Syu_ToriJyuuryoKei[1]);
    EXPECT_EQ(dailyWeight(10), Currency::fromLong(8));   // 4 × 1.96 = 7.84
    EXPECT_EQ(count(*master, "T_日報月報", "転日付 = '2024-05-03' AND 頁 IS NULL AND 行 IS NULL"), 12);
    // Stock: the project named, 216 contracts, an issue and a movement per cell.
    EXPECT_EQ(zorez->scalar("SELECT 工事名 FROM T_工事 WHERE 工事No = ?", {kTarget}).toString(), "テスト工事");
    EXPECT_EQ(zorez->scalar("SELECT 加工場コード FROM T_工事 WHERE 工事No = ?", {kTarget}).toInt(), kYard);
    // Contracts are written for the whole grid, including cells without bars, while issues and
    // movements exist just for the two cells that have some.
    EXPECT_EQ(count(*zorez, "T_契約"), 216);
    EXPECT_EQ(count(*zorez, "T_契約", "SDコード = 3 AND 太さ = 13 AND 自社支給区分 = 2"), 18);
    EXPECT_EQ(count(*zorez, "T_出庫"), 2);
    EXPECT_EQ(zorez->scalar("SELECT 本数 FROM T_出庫 WHERE 太さ = 13 AND 定尺 = 7.0").toInt(), 3);
    // The yard has no earlier stock of this bar, so issuing 3 leaves -3. A negative stock is
    // recorded and does not stop the transfer.
    EXPECT_EQ(count(*zorez, "T_トータル", "総出庫本数 = 3 AND 総在庫本数 = -3 AND SDコード = 3"), 1);
    // The log row with the trimmed names.
    EXPECT_EQ(count(*kanri, "在庫転送管理テーブル", "転送先工事番号 = '00007000230001' AND 工区番号 = 1"), 1);
    // The computer name is cut to 15 characters before it is stored, so the expected value is cut
    // the same way.
    EXPECT_EQ(kanri->scalar("SELECT 初期登録PC FROM 在庫転送管理テーブル").toString(),
              SystemInfo::computerName().left(15));

    // A committed plan is spent.
    const QString before = dump();
    // The first commit marked the plan, which is why it is passed by reference. Were a second
    // commit of it accepted, the day's weights and the stock issues would be doubled.
    const TransferOutcome again = heldCommit(s, plan);
    EXPECT_FALSE(again.committed);
    EXPECT_EQ(dump(), before);
}

TEST_F(Transfers, ReTransferAddsToTheSameDayAndReadsTheContracts)
{
    smallList();
    ASSERT_TRUE(commit(Do_Tenso(s, kTarget, kYard, "2024/05/03", sw)).committed);
    const Currency first = dailyWeight(13);
    // The value 9 occurs nowhere in the project register, which has 2, so finding it in the new
    // issues shows that a re-transfer reads the contracts.
    zorez->exec("UPDATE T_契約 SET 自社支給区分 = 9");
    auto p = Do_STenso(s, kTarget, kYard, "2024/5/3", sw);
    ASSERT_TRUE(p.ok());
    // Five, not three: the two lines that could not be posted were stamped by the first transfer
    // as well.
    EXPECT_EQ(p.value->transferredBefore, 5);
    ASSERT_TRUE(heldCommit(s, *p.value).committed);
    EXPECT_EQ(count(*master, "T_日報月報"), 12);
    // Weights of the same day are added into the existing twelve entries, whereas the issues are
    // appended, two for each transfer. The date was typed as 2024/05/03 and then 2024/5/3 and
    // still counts as one day.
    EXPECT_EQ(dailyWeight(13), first + first);
    EXPECT_EQ(count(*zorez, "T_契約"), 216);
    EXPECT_EQ(count(*zorez, "T_出庫"), 4);
    EXPECT_EQ(count(*zorez, "T_出庫", "自社支給区分 = 9"), 2);
    // A first transfer now finds nothing left.
    auto none = Do_Tenso(s, kTarget, kYard, "2024/5/4", sw);
    // A first transfer selects unstamped rows. Finding none gives a valid empty plan, not an
    // error.
    ASSERT_TRUE(none.ok());
    EXPECT_TRUE(none.value->rows.empty());
}

TEST_F(Transfers, CorrectionsArePostedInsteadOfThePlansWeights)
{
    smallList();
    auto p = Do_Tenso(s, kTarget, kYard, "2024/5/3", sw);
    WeightCorrections c;
    // Index 1 is D13. The correction replaces the standard-bar weight alone; 取付重量 still comes from
    // the plan.
    c.Syu_TeiJyuuryoKei[1] = Currency::fromLong(100);
    ASSERT_TRUE(heldCommit(s, *p.value, c).committed);
    EXPECT_EQ(dailyWeight(13), Currency::fromLong(100));
    EXPECT_EQ(dailyWeight(13, "取付重量"), p.value->sums.Syu_ToriJyuuryoKei[1]);
}

TEST_F(Transfers, ShippingDateModePostsTheFloorBlock)
{
    shippingMode(true);
    smallList();
    bar(6, 13, 7.0, 1, 1000, 1, {{"部位", 0}, {"階", 2}});
    bar(7, 13, 7.0, 1, 1000, 1, {{"部位", 2}, {"階", -4}});
    sw.ShukkaMemo = "20240503分の出荷";
    auto p = Do_Tenso(s, kTarget, kYard, "2024/5/3", sw);
    ASSERT_TRUE(p.ok());
    EXPECT_EQ(p.value->ShukkabiMode, 1);
    EXPECT_EQ(*p.value->rows[5].reason, NotPostedReason::NoMember);
    EXPECT_EQ(*p.value->rows[6].reason, NotPostedReason::FloorOutside);
    // D13 member 1 floor 2: 3 bars × 6.96 = 20.88 → 21; D10 member 3 floor -1: 7.84 → 8.
    EXPECT_EQ(p.value->floors.at(1, 1, 2), 21);
    EXPECT_EQ(p.value->floors.at(0, 3, -1), 8);
    ASSERT_TRUE(heldCommit(s, *p.value).committed);
    EXPECT_EQ(count(*master, "T_日報月報"), 2);
    // In this mode 頁 holds the member and 行 the floor, and empty cells get no entry, hence two
    // rows instead of twelve. 210000 is the raw form of 21.
    EXPECT_EQ(count(*master, "T_日報月報",
                    "太さ = 13 AND 頁 = 1 AND 行 = 2 AND 重量 = 210000 AND 取付重量 = 210000 AND 本数 = 0 "
                    "AND 備考 = '20240503分の出荷'"),
              1);
    // The issues follow the same rows.
    EXPECT_EQ(zorez->scalar("SELECT 本数 FROM T_出庫 WHERE 太さ = 13").toInt(), 3);
}

TEST_F(Transfers, ShippingEntriesAndNormalEntriesOfOneDayStayApart)
{
    smallList();
    ASSERT_TRUE(commit(Do_Tenso(s, kTarget, kYard, "2024/5/3", sw)).committed);
    shippingMode(true);
    ASSERT_TRUE(commit(Do_STenso(s, kTarget, kYard, "2024/5/3", sw)).committed);
    // Normal entries have no 頁, shipping entries have one, and that keeps them from merging on the
    // same day. The third transfer, normal again, goes into the existing twelve, so the total
    // stays at 12 + 2.
    EXPECT_EQ(count(*master, "T_日報月報", "頁 IS NULL"), 12);
    EXPECT_EQ(count(*master, "T_日報月報", "頁 IS NOT NULL"), 2);
    shippingMode(false);
    ASSERT_TRUE(commit(Do_STenso(s, kTarget, kYard, "2024/05/03", sw)).committed);
    EXPECT_EQ(count(*master, "T_日報月報"), 14);
}

// The two flags again and page select one of the four Do_ functions; shipping changes the setting
// they run under.
struct Member {
    const char* name;
    bool again;
    bool page;
    bool shipping;
};

class Members : public Transfers, public ::testing::WithParamInterface<Member> {};

TEST_P(Members, StampsAndPostsItsRows)
{
    const Member& m = GetParam();
    shippingMode(m.shipping);
    for (int n = 1; n <= 30; ++n)
        bar(n, 13, 7.0, 1, 1000, 1, {{"部位", 1}, {"階", 1}, {"転日付", n <= 5 ? QVariant("2024/01/01") : QVariant()}});
    const PagePosition from{1, 3}, to{2, 5};
    auto p = m.page ? (m.again ? Do_STenso_Page(s, kTarget, kYard, "2024/5/3", from, to, sw)
                               : Do_Tenso_Page(s, kTarget, kYard, "2024/5/3", from, to, sw))
                    : (m.again ? Do_STenso(s, kTarget, kYard, "2024/5/3", sw) : Do_Tenso(s, kTarget, kYard, "2024/5/3", sw));
    ASSERT_TRUE(p.ok()) << p.message.toStdString();
    const int first = m.page ? (m.again ? 3 : 6) : (m.again ? 1 : 6);
    const int last = m.page ? 25 : 30;
    EXPECT_EQ(p.value->rows.size(), static_cast<size_t>(last - first + 1));
    EXPECT_EQ(p.value->transferredBefore, m.again ? (m.page ? 3 : 5) : 0);
    ASSERT_TRUE(heldCommit(s, *p.value).committed);
    EXPECT_EQ(count(*genba, "加工テーブル", "転日付 = '2024/05/03'"), last - first + 1);
    // Each line uses one bar, so the bars issued equal the rows selected.
    EXPECT_EQ(zorez->scalar("SELECT 本数 FROM T_出庫").toInt(), last - first + 1);
    // The rows share one diameter, member and floor, so the floor block has a single entry; a
    // normal transfer writes twelve, zeros included.
    EXPECT_EQ(count(*master, "T_日報月報"), m.shipping ? 1 : 12);
}

INSTANTIATE_TEST_SUITE_P(Cases, Members,
                         ::testing::Values(Member{"Do_Tenso", false, false, false}, Member{"Do_STenso", true, false, false},
                                           Member{"Do_Tenso_Page", false, true, false},
                                           Member{"Do_STenso_Page", true, true, false},
                                           Member{"Do_Tenso_shipping", false, false, true},
                                           Member{"Do_STenso_shipping", true, false, true},
                                           Member{"Do_Tenso_Page_shipping", false, true, true},
                                           Member{"Do_STenso_Page_shipping", true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

class Faults : public Transfers, public ::testing::WithParamInterface<TransferStep> {};

TEST_P(Faults, AFailureAtAnyWriteLeavesEveryFileAsItWas)
{
    smallList();
    auto p = Do_Tenso(s, kTarget, kYard, "2024/5/3", sw);
    ASSERT_TRUE(p.ok());
    const QString before = dump();
    CommitOptions opt;
    bool reached = false;
    // The hook runs before the named step, so what the earlier steps wrote is still uncommitted
    // when it throws. The commit has to catch the exception, undo those writes in the four files
    // and report it in the outcome.
    opt.beforeStep = [&](TransferStep st) {
        if (st == GetParam()) {
            reached = true;
            throw std::runtime_error("injected");
        }
    };
    const TransferOutcome out = heldCommit(s, *p.value, {}, opt);
    // Without this check the test would also pass for a step that the commit did not visit.
    EXPECT_TRUE(reached);
    EXPECT_FALSE(out.committed);
    EXPECT_TRUE(out.message.contains(QStringLiteral("何も書き込んでいません")));
    EXPECT_EQ(dump(), before);
    // The plan was not spent: it can still be committed.
    EXPECT_TRUE(heldCommit(s, *p.value).committed);
}

INSTANTIATE_TEST_SUITE_P(Steps, Faults,
                         ::testing::Values(TransferStep::Check, TransferStep::Log, TransferStep::Project,
                                           TransferStep::Stamps, TransferStep::DailyEntries, TransferStep::Issues,
                                           TransferStep::Totals, TransferStep::Contracts, TransferStep::Commit),
                         ([](const ::testing::TestParamInfo<TransferStep>& i) {
                             // The names are looked up by the numeric value of the step, so they
                             // must stand in the order of the enum. A step added to it needs a
                             // name at the same position, or the lookup gives a wrong name or runs
                             // past the end.
                             static const char* const names[] = {"Check",  "Log",          "Project",
                                                                 "Stamps", "DailyEntries", "Issues",
                                                                 "Totals", "Contracts",    "Commit"};
                             return std::string(names[int(i.param)]);
                         }));

TEST_F(Transfers, ARowStampedElsewhereAfterThePlanStopsTheCommit)
{
    smallList();
    auto p = Do_Tenso(s, kTarget, kYard, "2024/5/3", sw);
    ASSERT_TRUE(p.ok());
    const QString before = dump();
    {
        // A connection of its own name stands for the other program. It closes at the end of the
        // block, so the commit meets a changed row and not a locked file.
        Database other(env.native(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB")), QStringLiteral("another-program"));
        other.exec("UPDATE 加工テーブル SET 転日付 = '2024/05/01' WHERE 行No = 2");
    }
    const QString changed = dump();
    // Makes sure the foreign stamp was really written, as otherwise the comparison at the end
    // would prove nothing.
    EXPECT_NE(changed, before);
    const TransferOutcome out = heldCommit(s, *p.value);
    EXPECT_FALSE(out.committed);
    EXPECT_TRUE(out.message.contains(QStringLiteral("変更されました")));
    // Compared with the state after the foreign change: the refused commit must neither add to it
    // nor undo it.
    EXPECT_EQ(dump(), changed);
}

TEST_F(Transfers, ALockedStockDatabaseIsAMessageAfterTheTimeout)
{
    smallList();
    auto p = Do_Tenso(s, kTarget, kYard, "2024/5/3", sw);
    ASSERT_TRUE(p.ok());
    const QString before = dump();
    Database stockProgram(env.native(QString::fromLatin1(schema::kZorez)), QStringLiteral("stock-program"));
    {
        // The writes inside this open transaction keep the stock file locked until the rollback.
        // The commit waits for its timeout and then reports 使用中 instead of throwing.
        auto tx = stockProgram.transaction();
        stockProgram.exec("UPDATE T_加工場 SET 加工場名 = 加工場名");
        stockProgram.exec("INSERT INTO T_加工場 (加工場コード, 加工場名) VALUES (999, 'x')");
        const TransferOutcome out = heldCommit(s, *p.value);
        EXPECT_FALSE(out.committed);
        EXPECT_TRUE(out.message.contains(QStringLiteral("使用中"))) << out.message.toStdString();
        tx.rollback();
    }
    EXPECT_EQ(dump(), before);
}

TEST_F(Transfers, NothingPostableWritesOnlyTheStamps)
{
    // 予備2 decides the reason: 2 gives Urubon, 3 Nxw, 5 Slit, and 4 ThreadedExcluded while
    // NejiTensoFlg is 0. The expected reasons follow the order of the lines.
    bar(1, 16, 7.0, 1, 1000, 7, {{"予備2", 2}});
    bar(2, 13, 7.0, 1, 1000, 7, {{"予備2", 3}});
    bar(3, 13, 7.0, 1, 1000, 7, {{"予備2", 5}});
    bar(4, 13, 7.0, 1, 1000, 7, {{"予備2", 4}});
    sw.NejiTensoFlg = 0;
    auto p = Do_Tenso(s, kTarget, kYard, "2024/5/3", sw);
    ASSERT_TRUE(p.ok());
    std::vector<NotPostedReason> reasons;
    for (const auto* r : p.value->notPosted())
        reasons.push_back(*r->reason);
    EXPECT_EQ(reasons, (std::vector<NotPostedReason>{NotPostedReason::Urubon, NotPostedReason::Nxw,
                                                     NotPostedReason::Slit, NotPostedReason::ThreadedExcluded}));
    const TransferOutcome out = heldCommit(s, *p.value);
    EXPECT_TRUE(out.committed);
    // The commit succeeds, because the rows are stamped, but the user gets another text than after
    // a real posting.
    EXPECT_NE(out.message, QStringLiteral("転送終了"));
    EXPECT_EQ(count(*genba, "加工テーブル", "転日付 = '2024/05/03'"), 4);
    // An excluded threaded bar gets the ordinary stamp, not the threaded one, so the list does not
    // claim that it was posted as threaded.
    EXPECT_EQ(count(*genba, "加工テーブル", "ネジ転日付 IS NOT NULL"), 0);
    EXPECT_EQ(count(*master, "T_日報月報"), 0);
    EXPECT_EQ(count(*kanri, "在庫転送管理テーブル"), 0);
    EXPECT_EQ(count(*zorez, "T_契約"), 0);
}

TEST_F(Transfers, ThreadedBarsIncludedArePostedAndMarked)
{
    bar(1, 13, 7.0, 1, 1000, 7, {{"予備2", 4}});
    auto p = Do_Tenso(s, kTarget, kYard, "2024/5/3", sw);
    ASSERT_TRUE(p.ok());
    // NejiTensoFlg keeps its default here, which lets threaded bars through. The row then receives
    // both dates.
    EXPECT_EQ(p.value->postedRows, 1);
    ASSERT_TRUE(heldCommit(s, *p.value).committed);
    EXPECT_EQ(count(*genba, "加工テーブル", "ネジ転日付 = '2024/05/03' AND 転日付 = '2024/05/03'"), 1);
}

// says is a part of the expected message, enough to show which check refused the input.
struct BadInput {
    const char* name;
    int project;
    const char* date;
    int customer;
    const char* drive;
    bool range;
    const char* says;
};

TEST_F(Transfers, BadInputIsRefusedAndChangesNothing)
{
    smallList();
    const BadInput cases[] = {
        {"unknownProject", 600, "2024/5/3", 7, "", false, "工事No 600"},
        {"impossibleDate", kTarget, "2024/2/30", 7, "", false, "転送年月日が正しくありません"},
        {"emptyDate", kTarget, " ", 7, "", false, "転送年月日を入力"},
        {"customerTooLong", kTarget, "2024/5/3", 123456, "", false, "5桁"},
        {"badDrive", kTarget, "2024/5/3", 7, "..\\x", false, "ドライブ名"},
        {"unresolvedRange", kTarget, "2024/5/3", 7, "", true, "頁もしくは行が不正"},
    };
    const QString before = dump();
    for (const auto& c : cases) {
        // Customer and drive are set anew for each case, so a bad value does not carry over into
        // the next one.
        s.CurTorihikiCd = c.customer;
        sw.ZorezDrvName = QString::fromLatin1(c.drive);
        const auto p = c.range ? Do_Tenso_Page(s, c.project, kYard, c.date, {1, 2}, {9, 9}, sw)
                               : Do_Tenso(s, c.project, kYard, c.date, sw);
        EXPECT_FALSE(p.ok()) << c.name;
        EXPECT_TRUE(p.message.contains(QString::fromUtf8(c.says))) << c.name << " " << p.message.toStdString();
    }
    EXPECT_EQ(dump(), before);
    // A drive letter maps to the data root like every path.
    s.CurTorihikiCd = 7;
    sw.ZorezDrvName = "d:";
    EXPECT_TRUE(Do_Tenso(s, kTarget, kYard, "2024/5/3", sw).ok());
}

TEST_F(Transfers, ShapeWiseTransferChoosesTheLengthPerGroup)
{
    bar(1, 13, 7.0, 1, 2300, 4, {{"形状No", 1}});
    bar(2, 13, 7.0, 1, 2300, 3, {{"形状No", 1}});
    bar(3, 13, 7.0, 1, 12300, 1, {{"形状No", 1}});
    // Length first is set explicitly, because loss first would choose 9.5 m for the same seven
    // pieces and fill slot 12 instead.
    Settings::SaveSetting("Dador", "定尺計算", "ロス優先", "0");
    auto p = Do_Tenso(s, kTarget, kYard, "2024/5/3", sw, true);
    ASSERT_TRUE(p.ok());
    EXPECT_EQ(p.value->sums.Syu_TeiHonsu[1][16], 2);  // 2 bars of 11.5 m
    EXPECT_EQ(p.value->sums.Syu_TeiHonsu[1][7], 0);
    // A cut of 12300 mm is longer than the last slot, 12.0 m, so the group has nowhere to be
    // counted and its row is not posted.
    EXPECT_EQ(*p.value->rows[2].reason, NotPostedReason::LengthWithoutSlot);
    EXPECT_EQ(p.value->postedRows, 2);
}

TEST_F(Transfers, DadorTensoPostsDailyEntriesOnly)
{
    smallList();
    // Plans and commits in one call, without a yard. The temporary hold lives until the end of the
    // full expression, so it covers the whole call.
    const TransferOutcome out =
        Dador_Tenso(*shared::holdCurrentList(s, shared::StampingStep::Transfer), s, kTarget, "2024/5/3");
    ASSERT_TRUE(out.committed) << out.message.toStdString();
    EXPECT_EQ(count(*master, "T_日報月報", "加工場コード = 1"), 12);
    EXPECT_EQ(count(*genba, "加工テーブル", "転日付 = '2024/05/03'"), 5);
    EXPECT_EQ(count(*zorez, "T_出庫"), 0);
    EXPECT_EQ(count(*kanri, "在庫転送管理テーブル"), 0);
    // A second posting of the same day appends (nothing is left to post).
    bar(6, 13, 7.0, 1, 1000, 1);
    ASSERT_TRUE(
        Dador_Tenso(*shared::holdCurrentList(s, shared::StampingStep::Transfer), s, kTarget, "2024/05/03").committed);
    // Twelve more entries for the same day, where Do_STenso would have added the weights into the
    // first twelve.
    EXPECT_EQ(count(*master, "T_日報月報"), 24);
}

} // namespace

namespace {

TEST_F(Transfers, PellunPolicyTakesOneRegisteredNameAndAlwaysAdds)
{
    bar(1, 13, 7.0, 1, 1000, 1, {{"登録名", 4}, {"階", 2}});
    bar(2, 13, 7.0, 1, 1000, 1, {{"登録名", 4}, {"階", 3}});
    bar(3, 13, 7.0, 1, 1000, 1, {{"登録名", 5}, {"階", 2}});
    TransferRequest r;
    r.targetProject = kTarget;
    r.yard = kYard;
    r.date = "2024/5/3";
    r.switches = sw;
    r.registeredName = RegisteredNamePolicy{4, 2, 7, QStringLiteral("登録名4")};
    auto first = planTransfer(s, r);
    ASSERT_TRUE(first.ok());
    EXPECT_EQ(first.value->rows.size(), 1u);
    ASSERT_TRUE(heldCommit(s, *first.value).committed);
    // Another day's entry of the same key is added, not merged.
    r.kind = TransferKind::Again;
    r.range = std::pair{PagePosition{1, 1}, PagePosition{1, 2}};
    // Changed after the first transfer so that the source of the next issue's 自社支給区分 shows. The
    // page transfer must end up with 0, neither this 9 nor the register's 2.
    zorez->exec("UPDATE T_契約 SET 自社支給区分 = 9");
    auto again = planTransfer(s, r);
    ASSERT_TRUE(again.ok());
    ASSERT_TRUE(heldCommit(s, *again.value).committed);
    // Both transfers have the same date and key, yet there are 12 + 12 entries, since this policy
    // appends. The log stays empty although ZorezKanriFlg is 1.
    EXPECT_EQ(count(*master, "T_日報月報", "本数 = 7 AND 備考 = '登録名4'"), 24);
    EXPECT_EQ(count(*kanri, "在庫転送管理テーブル"), 0);
    EXPECT_EQ(count(*zorez, "T_出庫", "自社支給区分 = 0"), 1);  // the page transfer
    EXPECT_EQ(count(*zorez, "T_出庫", "自社支給区分 = 2"), 1);  // the first, from the register
}

} // namespace

TEST_F(Transfers, ShapeGroupsKeepStoredLengthsAndSteelClassesApart)
{
    Settings::SaveSetting("Dador", "定尺計算", "ロス優先", "0");
    // Four rows of one shape, diameter and cut length: two of them alike,
    // one with another stored length, one with steel class 1 instead of 0.
    bar(1, 13, 7.0, 1, 2300, 3, {{"形状No", 1}, {"予備2", 0}});
    bar(2, 13, 7.0, 1, 2300, 3, {{"形状No", 1}, {"予備2", 0}});
    bar(3, 13, 6.0, 1, 2300, 3, {{"形状No", 1}, {"予備2", 0}});
    bar(4, 13, 7.0, 1, 2300, 3, {{"形状No", 1}, {"予備2", 1}});
    auto together = Do_Tenso(s, kTarget, kYard, "2024/5/3", sw, true);
    ASSERT_TRUE(together.ok()) << together.message.toStdString();
    int64_t bars = 0;
    // Bars are summed over the lengths, because which length a group chooses does not matter here,
    // just how many bars result.
    for (int t = 0; t < kLen; ++t)
        bars += together.value->sums.Syu_TeiHonsu[1][t];
    // Each of the three groups chooses its own bars: one group of six pieces
    // and two of three, never one group of twelve.
    TallyResult oneGroup;
    {
        // Making the four rows alike turns them into one group. Nothing was committed, so the rows
        // are still unstamped and a first transfer selects them again.
        genba->exec("UPDATE 加工テーブル SET 伸定尺 = 7.0, 予備2 = 0");
        auto merged = Do_Tenso(s, kTarget, kYard, "2024/5/3", sw, true);
        ASSERT_TRUE(merged.ok());
        oneGroup = merged.value->sums;
    }
    int64_t mergedBars = 0;
    for (int t = 0; t < kLen; ++t)
        mergedBars += oneGroup.Syu_TeiHonsu[1][t];
    // Six pieces are 13800 mm, more than the longest slot, so they need two bars, and each group
    // of three needs one: at least 4. Twelve pieces together, five to a bar of 11.5 m, need 3.
    EXPECT_GT(bars, mergedBars);
    EXPECT_EQ(together.value->postedRows, 4);
}

TEST_F(Transfers, FiguresWithoutAHeaderMatchThePlanWithIt)
{
    smallList();
    TransferRequest r;
    r.switches = sw;
    auto figures = planTransferFigures(s, r);
    ASSERT_TRUE(figures.ok()) << figures.message.toStdString();
    r.targetProject = kTarget;
    r.yard = kYard;
    r.date = "2024/5/3";
    auto full = planTransfer(s, r);
    ASSERT_TRUE(full.ok());
    // The fingerprint depends on the rows and not on the header, so a plan with figures alone can
    // be compared with a full one.
    EXPECT_EQ(figures.value->fingerprint, full.value->fingerprint);
    EXPECT_EQ(figures.value->sums.Syu_TeiJyuuryoKei, full.value->sums.Syu_TeiJyuuryoKei);
    EXPECT_EQ(figures.value->sums.Syu_ToriJyuuryoKei, full.value->sums.Syu_ToriJyuuryoKei);
    EXPECT_EQ(figures.value->rows.size(), full.value->rows.size());
    // No header is needed: a target the stock side does not know and no
    // date still give the figures.
    r.targetProject = 499;
    r.date.clear();
    EXPECT_TRUE(planTransferFigures(s, r).ok());
    EXPECT_FALSE(planTransfer(s, r).ok());
}

TEST_F(Transfers, RowsChangedSinceThePlanAreFlagged)
{
    smallList();
    auto p = Do_Tenso(s, kTarget, kYard, "2024/5/3", sw);
    ASSERT_TRUE(p.ok());
    // The stamp is untouched and a quantity differs, so the commit has to compare the contents of
    // the rows and not just their dates.
    genba->exec("UPDATE 加工テーブル SET 伸総計 = 9 WHERE 行No = 1");
    const TransferOutcome out = heldCommit(s, *p.value);
    EXPECT_FALSE(out.committed);
    EXPECT_TRUE(out.rowsChanged);
    // A locked or refused commit is no change of rows.
    auto q = Do_Tenso(s, kTarget, kYard, "2024/5/3", sw);
    ASSERT_TRUE(q.ok());
    // The plan was valid when it was made; the commit looks up the target project again.
    // rowsChanged stays false, so a caller can tell this refusal from one that needs a new plan.
    zorez->exec("DELETE FROM T_工事 WHERE 工事No = ?", {kTarget});
    const TransferOutcome refused = heldCommit(s, *q.value);
    EXPECT_FALSE(refused.committed);
    EXPECT_FALSE(refused.rowsChanged);
}

TEST_F(Transfers, ShippingDestinationComesFromTheRegisterRow)
{
    struct Case {
        QVariant site, foreman;
        bool ok;
    } cases[] = {{12, 3, true}, {QVariant(), 3, false}, {12, QVariant(), false}};
    for (const Case& c : cases) {
        // 現場番号 becomes the project and 職長番号 the yard. Either one being NULL refuses the
        // destination, with a message.
        master->exec("UPDATE 工事テーブル SET 現場番号 = ?, 職長番号 = ? WHERE 番号 = 1", {c.site, c.foreman});
        const auto d = shippingDestination(s);
        EXPECT_EQ(d.ok(), c.ok) << d.message.toStdString();
        if (c.ok) {
            EXPECT_EQ(d.value->project, 12);
            EXPECT_EQ(d.value->yard, 3);
        } else {
            EXPECT_FALSE(d.message.isEmpty());
        }
    }
    s.CurKojNo = 77;
    // Clears any such row, so that the current list certainly has no entry in the register.
    master->exec("DELETE FROM 工事テーブル WHERE 番号 = 77");
    EXPECT_FALSE(shippingDestination(s).ok());
}

TEST_F(Transfers, AFiguresPlanMadeWholeWithItsHeaderPostsWhatItShowed)
{
    smallList();
    TransferRequest r;
    r.switches = sw;
    auto figures = planTransferFigures(s, r);
    ASSERT_TRUE(figures.ok());
    // The header is checked as a full plan checks it.
    EXPECT_FALSE(completePlan(s, *figures.value, kTarget, kYard, "2024/4/31").ok());
    EXPECT_FALSE(completePlan(s, *figures.value, 999, kYard, "2024/5/3").ok());
    auto whole = completePlan(s, *figures.value, kTarget, kYard, "2024/5/3");
    ASSERT_TRUE(whole.ok()) << whole.message.toStdString();
    // The fingerprint is carried over, so the commit still checks the rows against the figures
    // that were shown, not against the moment the header was added.
    EXPECT_EQ(whole.value->fingerprint, figures.value->fingerprint);
    const TransferOutcome out = heldCommit(s, *whole.value);
    ASSERT_TRUE(out.committed) << out.message.toStdString();
    EXPECT_EQ(count(*genba, "加工テーブル", "転日付 = '2024/05/03'"), 5);
    EXPECT_EQ(dailyWeight(13), figures.value->sums.Syu_TeiJyuuryoKei[1]);
}

// ---------------------------------------------------------------- an entry elsewhere

namespace {

// Another program's entry has the list open with a correction typed and not
// yet stored: every kind of transfer is refused, writing nothing, until the
// entry ends; the correction stored then is what the next transfer posts.
// And a transfer running in another program keeps an entry from opening the
// list, saying which step has it.
class TransfersBesideAnEntry : public Transfers {
protected:
    const QString kFolder = QStringLiteral("\\QMV\\DATA\\GENBA001");
    void SetUp() override
    {
        Transfers::SetUp();
        QDir().mkpath(DataRoot::resolve(kFolder));
        // The refusal text shows both names, as 工事[ テスト工事 ]（GENBA001.MDB）.
        s.CurKojNa = QStringLiteral("テスト工事");
        s.SentakuDBMei = QStringLiteral("GENBA001.MDB");
        // Line 6 is the one the clerk corrects: 4 bars of D25, 3 places,
        // 6,400 mm, not transferred.
        bar(6, 25, 6.5, 12, 6400, 12, {{"本数", 4}, {"ヶ所", 3}});
    }
    // What the entry stores on leaving line 6 with 本数 7.
    void storeCorrection() { genba->exec("UPDATE 加工テーブル SET 本数 = 7, 合計 = 21, 伸総計 = 21 WHERE 行No = 6"); }
    Outcome<TransferPlan> planOf(TransferKind kind, bool page)
    {
        if (page)
            return kind == TransferKind::First ? Do_Tenso_Page(s, kTarget, kYard, "2024/5/3", {1, 6}, {1, 6}, sw)
                                               : Do_STenso_Page(s, kTarget, kYard, "2024/5/3", {1, 6}, {1, 6}, sw);
        return kind == TransferKind::First ? Do_Tenso(s, kTarget, kYard, "2024/5/3", sw)
                                           : Do_STenso(s, kTarget, kYard, "2024/5/3", sw);
    }
    // The D25 figures every report reads: the day's entry, the stock issue
    // and movement.
    struct Posted {
        // Kept as QVariant, because SUM over no rows is NULL and not 0.
        QVariant dailyWeight, issued, moved;
    };
    Posted postedD25()
    {
        return {master->scalar("SELECT SUM(重量) FROM T_日報月報 WHERE 太さ = 25 AND 工事No = ?", {kTarget}),
                zorez->scalar("SELECT SUM(本数) FROM T_出庫 WHERE 太さ = 25 AND 工事No = ?", {kTarget}),
                zorez->scalar("SELECT SUM(総出庫本数) FROM T_トータル WHERE 太さ = 25")};
    }
};

struct KindCase {
    const char* name;
    TransferKind kind;
    bool page;
};

const KindCase kKinds[] = {
    {"first transfer", TransferKind::First, false},
    {"re-transfer", TransferKind::Again, false},
    {"page transfer", TransferKind::First, true},
    {"page re-transfer", TransferKind::Again, true},
};

TEST_F(TransfersBesideAnEntry, EveryKindWaitsForTheEntryAndPostsTheCorrection)
{
    for (const KindCase& c : kKinds) {
        SCOPED_TRACE(c.name);
        // Each kind starts from the uncorrected, unstamped line and empty target tables. Otherwise
        // the figures of the previous round would be added to this one's and the sums of 21 would
        // not hold.
        genba->exec("UPDATE 加工テーブル SET 本数 = 4, 合計 = 12, 伸総計 = 12, 転日付 = NULL, 頁行 = NULL");
        master->exec("DELETE FROM T_日報月報");
        for (const char* table : {"T_出庫", "T_トータル", "T_契約"})
            zorez->exec(QStringLiteral("DELETE FROM %1").arg(QString::fromUtf8(table)));
        kanri->exec("DELETE FROM 在庫転送管理テーブル");

        auto before = planOf(c.kind, c.page);
        ASSERT_TRUE(before.ok()) << before.message.toStdString();
        const QString untouched = dump();
        {
            // The entry lasts until the end of this block. The plan was made before it opened, so
            // the refusal comes from the hold and not from the planning.
            const auto entry = test::listOpenElsewhere(kFolder, QStringLiteral("GENBA001.MDB"));
            const TransferOutcome out = heldCommit(s, *before.value);
            EXPECT_FALSE(out.committed);
            // The rows are still as planned at this point; the list is merely in use.
            EXPECT_FALSE(out.rowsChanged);
            EXPECT_EQ(out.message, QStringLiteral("工事[ テスト工事 ]（GENBA001.MDB） は、いま入力中です。\r"
                                                  "入力を終了してから、もう一度在庫転送して下さい。"));
            EXPECT_EQ(dump(), untouched);
            // The entry stores its correction as the clerk leaves it.
            storeCorrection();
        }
        // The plan made before the correction is refused as changed.
        const TransferOutcome stale = heldCommit(s, *before.value);
        EXPECT_FALSE(stale.committed);
        // Now the entry has ended and the hold is granted, but the line has 21 bars where the plan
        // has 12, so the same plan is refused for another reason.
        EXPECT_TRUE(stale.rowsChanged);
        auto after = planOf(c.kind, c.page);
        ASSERT_TRUE(after.ok());
        const TransferOutcome out = heldCommit(s, *after.value);
        ASSERT_TRUE(out.committed) << out.message.toStdString();
        // 21 bars of D25 at 6.5 m, as stored, in the day's entry, the issue
        // and the movement alike; line 6 stamped with those figures.
        const Posted p = postedD25();
        // D25 is index 5 and 6.5 m is slot 6. The 21 is the corrected 本数 7 times 3 ヶ所.
        EXPECT_EQ(after.value->sums.Syu_TeiHonsu[5][6], 21);
        EXPECT_GT(after.value->sums.Syu_TeiJyuuryoKei[5], before.value->sums.Syu_TeiJyuuryoKei[5]);
        EXPECT_EQ(p.dailyWeight.toLongLong(), after.value->sums.Syu_TeiJyuuryoKei[5].raw());
        EXPECT_EQ(p.issued.toInt(), 21);
        EXPECT_EQ(p.moved.toInt(), 21);
        // The date contains slashes itself: the text is 本数 7, 伸総計 21 and then 2024/05/03.
        EXPECT_EQ(
            genba->scalar("SELECT 本数 || '/' || 伸総計 || '/' || 転日付 FROM 加工テーブル WHERE 行No = 6").toString(),
            QStringLiteral("7/21/2024/05/03"));
    }
}

// A restore or a clearing of the list in another program keeps the transfer
// out too, saying so, and is itself kept out while the transfer runs.
TEST_F(TransfersBesideAnEntry, ARestoreAndATransferKeepEachOtherOut)
{
    auto p = Do_Tenso(s, kTarget, kYard, "2024/5/3", sw);
    ASSERT_TRUE(p.ok());
    {
        const auto restore = test::listReplacedElsewhere(kFolder);
        const TransferOutcome out = heldCommit(s, *p.value);
        EXPECT_FALSE(out.committed);
        EXPECT_EQ(out.message,
                  QStringLiteral("他のプログラムがリストアかごわさんをしています。終わってからもう一度在庫転送して下さい。"));
        EXPECT_EQ(count(*genba, "加工テーブル", "転日付 IS NOT NULL"), 0);
    }
    {
        // This process takes the hold and the forked child tries the restore, so the two really
        // compete as separate programs.
        const shared::StampingHold transfer(shared::StampingStep::Transfer, QStringLiteral("GENBA001.MDB"),
                                            QStringLiteral("テスト工事"));
        ASSERT_TRUE(transfer.held()) << transfer.refusal().toStdString();
        const pid_t child = test::forkQuietly(test::ChildWork::FilesOnly);
        if (child == 0) {
            // Refused, in words that name the transfer rather than a restore.
            const auto restore = shared::ReplacingHold::forList(QStringLiteral("GENBA001"));
            // The exit code carries the result: 0 if the restore was let in, 1 if it was refused
            // in the right words, 2 for other words. The child leaves by _exit, which skips the
            // destructors and exit handlers it inherited from the test process.
            if (!restore || restore->held())
                _exit(0);
            _exit(restore->refusal(QStringList(), QStringLiteral("リストア"))
                          == QStringLiteral("他のプログラムが在庫転送をしています。終わってからもう一度リストアして下さい。")
                      ? 1
                      : 2);
        }
        EXPECT_TRUE(test::waitForChild(child, "the program that restores the list").exited(1));
    }
    // Being refused did not spend the plan; with both holds gone it can still be committed.
    EXPECT_TRUE(heldCommit(s, *p.value).committed);
}

// A commit handed no transfer's hold of the list it posts writes nothing
// and says so.
TEST_F(TransfersBesideAnEntry, ACommitWithoutTheTransfersHoldOfItsListWritesNothing)
{
    auto p = Do_Tenso(s, kTarget, kYard, "2024/5/3", sw);
    ASSERT_TRUE(p.ok());
    for (const test::ForeignHold& c : test::foreignHolds(shared::StampingStep::Transfer, QStringLiteral("GENBA001.MDB"),
                                                         QStringLiteral("GENBA002.MDB"))) {
        SCOPED_TRACE(c.name);
        const auto hold = c.make();
        // Calls commitTransfer directly, because heldCommit would take the proper hold by itself.
        // The commit has to check the step and the list of the hold it is given.
        const TransferOutcome out = commitTransfer(*hold, s, *p.value);
        EXPECT_FALSE(out.committed);
        EXPECT_EQ(out.message,
                  QStringLiteral("工事データベース GENBA001.MDB を押さえていないので、何も書き込んでいません。"));
        EXPECT_EQ(count(*genba, "加工テーブル", "転日付 IS NOT NULL"), 0);
        EXPECT_EQ(count(*master, "T_日報月報"), 0);
    }
    EXPECT_TRUE(heldCommit(s, *p.value).committed);
}

TEST_F(TransfersBesideAnEntry, AnEntryWaitsForAStampingStepRunningElsewhere)
{
    struct StepCase {
        shared::StampingStep step;
        const char* name;
    };
    for (const StepCase c :
         {StepCase{shared::StampingStep::Transfer, "在庫転送"}, StepCase{shared::StampingStep::TagPrint, "エフ印刷"}}) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromUtf8(c.name);
        // The previous round ended with a committed transfer. Without clearing its stamps, a first
        // transfer would find no row in this one.
        genba->exec("UPDATE 加工テーブル SET 転日付 = NULL, 頁行 = NULL");
        {
            const test::HeldElsewhere step(
                [&c] {
                    auto hold = std::make_shared<shared::StampingHold>(c.step, QStringLiteral("GENBA001.MDB"),
                                                                       QStringLiteral("テスト工事"));
                    // Returning null tells the helper that the hold was not obtained, so the case
                    // cannot go on as if the list were taken.
                    return hold->held() ? hold : nullptr;
                },
                "the program that stamps the list");
            QString refusal;
            // A refused opening gives a null pointer and puts the reason into the string.
            EXPECT_EQ(shared::OpeningHold::take(kFolder, QStringLiteral("GENBA001.MDB"), &refusal), nullptr);
            EXPECT_EQ(refusal,
                      QStringLiteral("工事データベース GENBA001.MDB は、ほかのプログラムがいま%1をしているので、"
                                     "入力画面を開けません。\rそれが終わってから、もう一度開いて下さい。")
                          .arg(name));
            // A transfer waits too, saying which step has the list.
            auto p = Do_Tenso(s, kTarget, kYard, "2024/5/3", sw);
            // Planning needs no hold and works while the other step runs; the refusal comes at the
            // commit.
            ASSERT_TRUE(p.ok());
            const TransferOutcome out = heldCommit(s, *p.value);
            EXPECT_FALSE(out.committed);
            EXPECT_EQ(
                out.message,
                QStringLiteral("他のプログラムが%1をしています。終わってからもう一度在庫転送して下さい。").arg(name));
            EXPECT_EQ(count(*genba, "加工テーブル", "転日付 IS NOT NULL"), 0);
        }
        // The step has ended (its program with it): the entry opens, and
        // while it is open it keeps the next transfer out.
        QString refusal;
        auto opening = shared::OpeningHold::take(kFolder, QStringLiteral("GENBA001.MDB"), &refusal);
        EXPECT_NE(opening, nullptr) << refusal.toStdString();
        // The opened entry must be released first, since it would keep out the transfer that
        // follows.
        opening.reset();
        auto p = Do_Tenso(s, kTarget, kYard, "2024/5/3", sw);
        ASSERT_TRUE(p.ok());
        EXPECT_TRUE(heldCommit(s, *p.value).committed);
    }
}

} // namespace
