// Saved list tallies on a real project database: round trips of what the
// tally engine made, the overwrite and failures inside one transaction, keys
// of two saves in one second, and list, rename and delete by key.

#include "dorvan/DorvanFixture.h"
#include "dorvan/engine/ListTallies.h"
#include "dorvan/engine/SavedTallies.h"
#include "shared/tally/SavedTallyTables.h"

#include <gtest/gtest.h>

namespace qmv::dorvan::test {
namespace {

using shared::tally::TallyResult;
using vb::Currency;

// Each test makes a result with tallied(), describes the save with named(), and hands
// saveListTally its own save time. The key is built from that time, so a test can say in advance
// which key it will get.
class SavedTallies : public DorvanDataTest {
protected:
    // Gives the key time "050607". Tests move it with addSecs or addDays when they need keys that
    // don't meet.
    const QDateTime at{QDate(2026, 3, 4), QTime(5, 6, 7)};

    void SetUp() override
    {
        DorvanDataTest::SetUp();
        ASSERT_TRUE(shared::tally::prepareSavedTallyTables(*genba).failed.isEmpty());
    }
    // Runs the tally over the bars in the list at that moment, so a test calls addBars first. The
    // cells set by hand afterwards replace the engine's figures, while the grand totals stay as
    // the engine left them.
    TallyResult tallied(int16_t teijyaku13)
    {
        DorvanApp app;
        app.Teijyaku13 = teijyaku13;
        TallyResult r = wholeListTally(app, *genba).result;
        // A fraction on purpose: it shows that this weight comes back from the database in whole
        // kilograms.
        r.Syu_ToriJyuuryoKei[1] = Currency::fromVariant(QStringLiteral("100.6"));
        r.Syu_Setudan[6] = 3;
        r.Syu_Nejisu[1] = 2;
        return r;
    }
    ListTallySave named(const char* name, int32_t kind = 0, int16_t t13 = 0)
    {
        ListTallySave w;
        w.name = QString::fromUtf8(name);
        w.kind = kind;
        w.teijyaku13 = t13;
        return w;
    }
    // Counts the rows of every save in the table, not those of one key.
    int count(const char* table)
    {
        return genba->scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(Database::quote(QString::fromUtf8(table))))
            .toInt();
    }
};

TEST_F(SavedTallies, RoundTripOfTheEnginesResultByKindAndThirteenMetreSwitch)
{
    addBars(1, 13, 6.0, 12, 3);
    addBars(2, 13, 13.0, 4);
    addBars(3, 29, 8.0, 7);
    // The thirteen-metre column comes back when the switch is on and the kind is 0 or 1. The third
    // case has the switch on and still expects 0, because its kind is 2.
    struct Case {
        int32_t kind;
        int16_t t13;
        bool thirteenKept;
    } cases[] = {{0, 1, true}, {1, 1, true}, {2, 1, false}, {0, 0, false}};
    int second = 0;
    for (const Case& c : cases) {
        const TallyResult r = tallied(c.t13);
        ListTallySave w = named("北町", c.kind, c.t13);
        w.memos = std::array<QString, 3>{QStringLiteral(" 一工区 "), QString(), QStringLiteral("三")};
        w.zaishituSel = 3;
        // The cases are saved 10, 20, 30 and 40 seconds after the fixed time, so no two share a
        // key. The four headers stay side by side, which the NULL count at the end relies on.
        const SavedTallyKey key = saveListTally(*genba, r, w, at.addSecs(second += 10));
        const auto loaded = loadListTally(*genba, key);
        ASSERT_TRUE(loaded) << c.kind;
        const TallyResult& x = loaded->result;
        for (size_t d = 0; d < 12; ++d) {
            // Stops before slot 18, the thirteen-metre column, whose expected value depends on the
            // case and is checked after the loop.
            for (size_t t = 0; t < 18; ++t) {
                EXPECT_EQ(x.Syu_TeiHonsu[d][t], r.Syu_TeiHonsu[d][t]) << d << " " << t;
                EXPECT_EQ(x.Syu_TeiJyuuryo[d][t], shared::tally::wholeKg(r.Syu_TeiJyuuryo[d][t])) << d << " " << t;
            }
            EXPECT_EQ(x.Syu_TeiJyuuryoKei[d], r.Syu_TeiJyuuryoKei[d]) << d;
            // Rounded before comparing because of the 100.6 set by hand. The total one line up is
            // compared as it is, so the engine's own total has to be whole already.
            EXPECT_EQ(x.Syu_ToriJyuuryoKei[d], shared::tally::wholeKg(r.Syu_ToriJyuuryoKei[d])) << d;
            EXPECT_EQ(x.Syu_Assetu[d], r.Syu_Assetu[d]);
            EXPECT_EQ(x.Syu_Nejisu[d], r.Syu_Nejisu[d]);
            EXPECT_EQ(x.Syu_Setudan[d], r.Syu_Setudan[d]);
        }
        EXPECT_EQ(x.Syu_TeiHonsu[1][18], c.thirteenKept ? r.Syu_TeiHonsu[1][18] : 0) << c.kind << c.t13;
        EXPECT_EQ(x.Syu_TeiJyuuryoSou, r.Syu_TeiJyuuryoSou);
        // Compared with zero, not with r: this single cell is not brought back, although its row
        // total is.
        EXPECT_EQ(x.Syu_ToriJyuuryo[1][5], Currency());
        // tallied() set single rows to 2 and 3 without touching the totals, so these sums show
        // that the totals follow from the rows.
        EXPECT_EQ(x.Syu_NejisuSou, 2);
        EXPECT_EQ(x.Syu_SetudanSou, 3);
        // Worked out from the loaded, rounded totals, not from r. Totals of 110 and 100, for
        // instance, give a loss of 10 percent.
        const double loss = (x.Syu_TeiJyuuryoSou - x.Syu_ToriJyuuryoSou).toDouble()
                            / x.Syu_ToriJyuuryoSou.toDouble() * 100;
        EXPECT_DOUBLE_EQ(x.Syu_LossRitu, loss);
        EXPECT_EQ(loaded->header.name, QStringLiteral("北町"));
        // The memo was saved with a blank on each side and comes back trimmed.
        EXPECT_EQ(loaded->header.memos[0], QStringLiteral("一工区"));
        EXPECT_EQ(loaded->header.memos[1], QString());
        EXPECT_EQ(loaded->zaishituSel, 3);
    }
    // The empty memo line is stored as NULL.
    EXPECT_EQ(genba->scalar(QStringLiteral("SELECT COUNT(*) FROM \"重量集計名称\" WHERE メモ２ IS NULL")).toInt(), 4);
}

TEST_F(SavedTallies, OverwriteAndFailuresStayInOneTransaction)
{
    addBars(1, 13, 6.0, 12);
    const TallyResult r = tallied(0);
    const SavedTallyKey first = saveListTally(*genba, r, named("北町"), at);
    // Overwrite: the earlier tally goes with the new save.
    const SavedTallyKey second = saveListTally(*genba, r, named("北町"), at.addSecs(60), first);
    EXPECT_FALSE(loadListTally(*genba, first));
    EXPECT_TRUE(loadListTally(*genba, second));
    // One save writes 12 detail rows. Had the rows of the replaced tally stayed, this would be 24.
    EXPECT_EQ(count("重量集計"), 12);

    // A statement refused half-way: nothing new, the earlier tally whole,
    // also when it was to be replaced.
    genba->exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON \"重量集計\" WHEN NEW.列番号 = 7 "
                               "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    // SQLite's ABORT backs out just the refused statement and leaves the transaction open. The new
    // header, the rows already written and the removal of the second tally are undone only by a
    // rollback of the whole save.
    EXPECT_THROW(saveListTally(*genba, r, named("北町"), at.addSecs(120), second), DbError);
    EXPECT_TRUE(loadListTally(*genba, second));
    EXPECT_EQ(count("重量集計"), 12);
    EXPECT_EQ(count("重量集計名称"), 1);
}

TEST_F(SavedTallies, TwoSavesInOneSecondGetTwoKeys)
{
    const TallyResult r = tallied(0);
    const SavedTallyKey a = saveListTally(*genba, r, named("A"), at);
    const SavedTallyKey b = saveListTally(*genba, r, named("B"), at);
    EXPECT_EQ(a.time, QStringLiteral("050607"));
    // The wanted second is taken, so the key moves on to the next one instead of replacing the
    // first save.
    EXPECT_EQ(b.time, QStringLiteral("050608"));
    EXPECT_EQ(loadListTally(*genba, a)->header.name, QStringLiteral("A"));
    EXPECT_EQ(loadListTally(*genba, b)->header.name, QStringLiteral("B"));
}

TEST_F(SavedTallies, ListRenameAndDeleteActOnThePickedKey)
{
    const TallyResult r = tallied(0);
    // Two tallies of one name under the two 13 m settings, one of another kind.
    const SavedTallyKey older = saveListTally(*genba, r, named("北町", 0, 0), at);
    const SavedTallyKey newer = saveListTally(*genba, r, named("北町", 0, 1), at.addDays(1));
    saveListTally(*genba, r, named("南町", 2), at.addDays(2));
    auto list = listSavedTallies(*genba, 0);
    ASSERT_EQ(list.size(), 2);
    // The newest key comes first, and the save of kind 2 is left out.
    EXPECT_EQ(list[0].key, newer);
    EXPECT_EQ(list[1].key, older);

    EXPECT_TRUE(renameSavedTally(*genba, older, QStringLiteral("  北町旧  ")));
    EXPECT_EQ(loadListTally(*genba, older)->header.name, QStringLiteral("北町旧"));
    EXPECT_EQ(loadListTally(*genba, newer)->header.name, QStringLiteral("北町"));
    // The name rules hold for a rename too.
    EXPECT_FALSE(renameSavedTally(*genba, older, QStringLiteral("北町;")));
    // The limit is 60 characters: 61 are refused here, and exactly 60 pass on the next line.
    EXPECT_FALSE(renameSavedTally(*genba, older, QString(61, QChar(0x6728))));
    EXPECT_TRUE(renameSavedTally(*genba, older, QString(60, QChar(0x6728))));
    // A key with no saved tally gives false, even though the name itself is allowed.
    EXPECT_FALSE(renameSavedTally(*genba, {QStringLiteral("20000101"), QStringLiteral("000000")}, QStringLiteral("x")));

    deleteSavedTally(*genba, older);
    list = listSavedTallies(*genba, 0);
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].key, newer);
    // Three saves made 36 rows and the delete took 12 of them, so the other two tallies keep
    // theirs.
    EXPECT_EQ(count("重量集計"), 24);
    EXPECT_EQ(listSavedTallies(*genba, 2).size(), 1);
}

TEST_F(SavedTallies, MissingDetailRowsLoadNothing)
{
    const SavedTallyKey key = saveListTally(*genba, tallied(0), named("北町"), at);
    // Leaves the header and 11 of the 12 rows. The load must then give nothing, not a tally with a
    // column of zeros.
    genba->exec(QStringLiteral("DELETE FROM \"重量集計\" WHERE 列番号 = 11"));
    EXPECT_FALSE(loadListTally(*genba, key));
}

TEST(SavedTallyNames, RefusedCharactersAndTheirMessage)
{
    for (const char* c : {",", "!", "\"", "#", "&", "%", ";", ":", "*", "|", "$", "'"}) {
        const QString name = QStringLiteral("北") + QString::fromUtf8(c) + QStringLiteral("町");
        const auto refused = refusedNameCharacter(name);
        ASSERT_TRUE(refused) << c;
        EXPECT_EQ(*refused, QString::fromUtf8(c).at(0));
    }
    // The slash and the full-width signs are allowed, so a date range can be part of a name.
    EXPECT_FALSE(refusedNameCharacter(QStringLiteral("北町（一工区）・2/1～5/20")));
    EXPECT_EQ(refusedNameMessage(QChar(',')), QStringLiteral("「 , 」は使えません。他の文字に変えてください"));
}

} // namespace
} // namespace qmv::dorvan::test
