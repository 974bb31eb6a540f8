// Weight input on the transfer screen: typed cells, refusals, the totals,
// 値戻し, and the corrections reaching the daily entries; and a commit that
// cannot land.

#include "TransferFixture.h"

#include "platform/core/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "shared/forms/transfer/TransferScreen.h"
#include "shared/schema/Schema.h"
#include "shared/tally/WeightTable.h"

#include <gtest/gtest.h>

namespace qmv::zoriri::test {
namespace {

using shared::tally::WeightTable;
using vb::Currency;

const QString kTnso = QStringLiteral("TNSO");
const QString kMenu = QStringLiteral("TNSOMENU");

class WeightInput : public TransferTest {
protected:
    void SetUp() override
    {
        TransferTest::SetUp();
        bar(1, 13, 7.0, 2, 1750, 6);
        bar(2, 10, 3.5, 4, 1000, 12);
        openFrom(kMenu, VbKey::F1, kTnso);
        fillHeader();
        ASSERT_TRUE(enabled(kTnso, QStringLiteral("cmdSyuusei")));
    }
    DataGrid* grid() { return nav.current()->control<DataGrid>(QStringLiteral("dbgJS")); }
    void startInput()
    {
        msgs.answer(Mb::OK, TransferScreen::inputNotice());
        click(kTnso, QStringLiteral("cmdSyuusei"));
        ASSERT_EQ(grid()->currentPosition(), 0);
        ASSERT_EQ(grid()->Col(), 1);
    }
    // Types into the current cell and commits it with Enter.
    void typeCell(const QString& text)
    {
        grid()->typeText(text);
        grid()->sendKey(VbKey::Return);
    }
    Currency daily(int futosa, const char* column)
    {
        return Currency::fromRaw(
            torvel->scalar(QStringLiteral("SELECT SUM(%1) FROM T_日報月報 WHERE 太さ = ?").arg(QString::fromUtf8(column)),
                           {futosa})
                .toLongLong());
    }
};

TEST_F(WeightInput, TypedCellsAreCheckedAndTheTotalsFollow)
{
    const auto plan = figures({});
    const Currency d10 = shared::tally::wholeKg(plan.sums.Syu_TeiJyuuryoKei[0]);
    startInput();
    EXPECT_FALSE(enabled(kTnso, QStringLiteral("cmdTnso")));
    EXPECT_FALSE(enabled(kTnso, QStringLiteral("cmdExit")));
    grid()->sendKey(VbKey::Down);
    ASSERT_EQ(grid()->currentPosition(), 1);
    // Up on D13 and Left in the first weight column stay where they are.
    grid()->sendKey(VbKey::Up);
    EXPECT_EQ(grid()->currentPosition(), 1);
    grid()->sendKey(VbKey::Left);
    EXPECT_EQ(grid()->Col(), 1);

    const QString before = cell(1, 1);
    struct Case {
        const char* typed;
        const char* shown;   // "" = refused, the cell keeps its text
    } cases[] = {
        {"abc", ""}, {"12x", ""}, {"1,,2", ""}, {"99999999999999999", ""},
        {"1,234 ㎏", "1,234 ㎏"}, {"1234", "1,234 ㎏"}, {"1234.6", "1,235 ㎏"}, {"-5", "-5 ㎏"},
        {"1234.6", "1,235 ㎏"},
    };
    int beeps = msgs.beeps();
    QString shown = before;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        grid()->setBookmark(QStringLiteral(" 1"));
        grid()->setCol(1);
        typeCell(QString::fromUtf8(c.typed));
        if (*c.shown == 0) {
            EXPECT_EQ(msgs.beeps(), ++beeps);
        } else {
            shown = QString::fromUtf8(c.shown);
            EXPECT_EQ(msgs.beeps(), beeps);
        }
        EXPECT_EQ(cell(1, 1), shown);
    }
    // 1234.6 counts as 1235 in the totals; the loss rate follows.
    EXPECT_EQ(cell(12, 1), WeightTable::wholeText(d10 + Currency::fromLong(1235)));
    const Currency tori = shared::tally::wholeKg(plan.sums.Syu_ToriJyuuryoKei[0])
                          + shared::tally::wholeKg(plan.sums.Syu_ToriJyuuryoKei[1]);
    EXPECT_EQ(cell(12, 3), WeightTable::wholeText(d10 + Currency::fromLong(1235) - tori));
    EXPECT_EQ(cell(13, 1), WeightTable::lossText((d10 + Currency::fromLong(1235) - tori).toDouble() / tori.toDouble() * 100));
    // The difference column and the labels stay locked.
    grid()->setCol(3);
    typeCell(QStringLiteral("7"));
    EXPECT_NE(cell(1, 3), QStringLiteral("7"));

    // Esc ends the input and keeps the screen; 値戻し puts the plan back.
    escape();
    EXPECT_EQ(current(), kTnso);
    EXPECT_TRUE(enabled(kTnso, QStringLiteral("cmdTnso")));
    click(kTnso, QStringLiteral("cmdModosi"));
    EXPECT_EQ(cell(1, 1), before);
    EXPECT_TRUE(msgs.unexpected().isEmpty());
}

TEST_F(WeightInput, CorrectionsArePostedAndF1TakesTheCellUnderEdit)
{
    startInput();
    grid()->sendKey(VbKey::Down);
    typeCell(QStringLiteral("1234.6"));   // D13 定尺重量
    grid()->setBookmark(QStringLiteral(" 1"));
    grid()->setCol(2);
    typeCell(QStringLiteral("1200"));      // D13 取付重量
    // A header change brings 転送 back during the input; F1 takes the cell
    // still under edit first.
    setText(QStringLiteral("txtKoba"), QStringLiteral("2"));
    setText(QStringLiteral("txtKoba"), QStringLiteral("2 "));
    ASSERT_TRUE(enabled(kTnso, QStringLiteral("cmdTnso")));
    grid()->setBookmark(QStringLiteral(" 0"));
    grid()->setCol(1);
    grid()->typeText(QStringLiteral("500"));
    msgs.answer(Mb::OK, QStringLiteral("転送終了"));
    key(VbKey::F1);
    EXPECT_EQ(daily(13, "重量"), Currency::fromDouble(1234.6));
    EXPECT_EQ(daily(13, "取付重量"), Currency::fromLong(1200));
    EXPECT_EQ(daily(10, "重量"), Currency::fromLong(500));
}

TEST_F(WeightInput, ALockedStockDatabaseLeavesTheScreenReadyToTryAgain)
{
    startInput();
    grid()->sendKey(VbKey::Down);
    typeCell(QStringLiteral("999"));
    escape();
    const QString before = dump();
    {
        Database stockProgram(env.native(QString::fromLatin1(schema::kZorez)), QStringLiteral("stock-program"));
        auto tx = stockProgram.transaction();
        stockProgram.exec("INSERT INTO T_加工場 (加工場コード, 加工場名) VALUES (999, 'x')");
        // The stock database is named, not the project database the
        // transfer's one transaction runs on.
        msgs.answer(Mb::OK, QStringLiteral("ZOREZ.MDB をほかのプログラムが使用中です。"));
        key(VbKey::F1);
        tx.rollback();
    }
    EXPECT_EQ(dump(), before);
    // The plan and the correction are kept for the next try.
    EXPECT_EQ(cell(1, 1), QStringLiteral("999 ㎏"));
    ASSERT_TRUE(enabled(kTnso, QStringLiteral("cmdTnso")));
    msgs.answer(Mb::OK, QStringLiteral("転送終了"));
    key(VbKey::F1);
    EXPECT_EQ(daily(13, "重量"), Currency::fromLong(999));
    EXPECT_TRUE(msgs.unexpected().isEmpty());
}

TEST_F(WeightInput, RowsChangedElsewhereArePlannedAgainBeforeAnythingIsPosted)
{
    startInput();
    grid()->sendKey(VbKey::Down);
    typeCell(QStringLiteral("999"));
    escape();
    {
        Database other(env.native(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB")), QStringLiteral("another-program"));
        other.exec("UPDATE 加工テーブル SET 転日付 = '2024/05/01' WHERE 行No = 2");
    }
    const QString before = dump();
    msgs.answer(Mb::OK, QStringLiteral("集計し直しました"));
    key(VbKey::F1);
    EXPECT_EQ(dump(), before);
    // The new plan without the D10 row, the correction dropped.
    EXPECT_EQ(cell(0, 1), QStringLiteral("0 ㎏"));
    EXPECT_NE(cell(1, 1), QStringLiteral("999 ㎏"));
    msgs.answer(Mb::OK, QStringLiteral("転送終了"));
    key(VbKey::F1);
    EXPECT_EQ(count(*genba, QStringLiteral("加工テーブル"), QStringLiteral("転日付 = '2024/05/03'")), 1);
    EXPECT_TRUE(daily(10, "重量").isZero());
}

} // namespace
} // namespace qmv::zoriri::test
