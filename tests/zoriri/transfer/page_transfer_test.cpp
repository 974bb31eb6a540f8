// The page/row range forms: the range entry and its messages, the sums of an
// accepted range only, what follows a posting, and the range kept between
// openings of the shape form.

#include "TransferFixture.h"

#include "platform/core/MessageService.h"
#include "shared/forms/transfer/TransferScreen.h"
#include "shared/tally/WeightTable.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace qmv::zoriri::test {
namespace {

using shared::tally::PagePosition;
using shared::tally::TransferKind;
using shared::tally::TransferRequest;
using shared::tally::WeightTable;

// Opens page/row range forms over one list of 62 lines and compares what they show and post with a
// plan the test works out itself. SetUp fills the list, the tests type a range through the four
// boxes, and rangeRequest describes the same range to figures(), whose sums must match the grid.
// An answer has to be queued in msgs before the key or Enter that raises its box. The tests then
// look at the stamped dates in the list, the state of the buttons and the form left in front.
class PageTransfer : public TransferTest {
protected:
    // The inherited set-up runs first because the loop already uses its bar(). Odd lines are D13
    // and even ones D10, and the length grows by 10 a line, from 1010 to 1620, so a range shifted
    // by a line or two gives another weight.
    void SetUp() override
    {
        TransferTest::SetUp();
        // Four pages: 62 lines of D13 (page 4 ends at row 2).
        for (int n = 1; n <= 62; ++n)
            bar(n, n % 2 ? 13 : 10, 7.0, 1, 1000 + 10 * n, 2);
    }
    // Builds the request for the range the tests type as 3, 18, 4, 2. Change one and the other
    // must follow, or the expected sums belong to other lines than the screen's.
    TransferRequest rangeRequest(TransferKind kind, bool byShape = false)
    {
        TransferRequest r;
        r.kind = kind;
        r.byShape = byShape;
        // The shape forms leave threaded bars out whatever the menu's switch says, so the expected
        // plan has to switch them off too.
        if (byShape)
            r.switches.NejiTensoFlg = 0;
        r.range = std::pair{PagePosition{3, 18}, PagePosition{4, 2}};
        return r;
    }
};

TEST_F(PageTransfer, TheRangeBoxesSayWhatIsWrongAndSumNothingUntilAccepted)
{
    const QString f = QStringLiteral("PGTNSO");
    openFrom(QStringLiteral("TNSOMENU"), VbKey::F3, f);
    EXPECT_EQ(focused(), QStringLiteral("txtStartPage"));
    EXPECT_EQ(text(f, QStringLiteral("lblPageGyo")), QStringLiteral("データは4頁2行目まで登録されています。"));
    // No sum before a range: zeros, and nothing to post with a full header.
    EXPECT_EQ(cell(1, 1), QStringLiteral("0 ㎏"));
    fillHeaderByMouse();
    EXPECT_FALSE(enabled(f, QStringLiteral("cmdTnso")));

    // The numbers go to enterRange as start page, start row, end page and end row. Each case
    // breaks one rule: no such start page, no such start row, end page before start page, end row
    // before start row on the same page, and an end row past the last line, as page 4 stops at row
    // 2.
    struct Case {
        int sp, sg, ep, eg;
        const char* message;
    } cases[] = {
        {9, 1, 4, 2, "9頁にはデーターがありません。"},
        {3, 30, 4, 2, "3頁30行にはデーターがありません。"},
        {3, 18, 2, 2, "2開始頁より大きい頁を入力して下さい。"},
        {3, 18, 3, 5, "開始行より大きい行を入力して下さい。"},
        {4, 2, 4, 9, "4頁9行にはデーターがありません。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        msgs.answer(Mb::OK, QString::fromUtf8(c.message));
        enterRange(c.sp, c.sg, c.ep, c.eg);
        EXPECT_EQ(msgs.texts().last(), QString::fromUtf8(c.message));
        // A refused range leaves the entry panel open, the button off and the sums at zero, so
        // nothing carries over into the next case.
        EXPECT_TRUE(visible(f, QStringLiteral("SSPanel4")));
        EXPECT_FALSE(enabled(f, QStringLiteral("cmdTnso")));
        EXPECT_EQ(cell(1, 1), QStringLiteral("0 ㎏"));
    }
    // A start page changed after the end page was accepted gives the end
    // page's message.
    ASSERT_TRUE(enterBox(0, 3));
    ASSERT_TRUE(enterBox(1, 18));
    ASSERT_TRUE(enterBox(2, 3));
    // The end page 3 was fine for start page 3 but lies before start page 4. Nothing is said at
    // this Enter; the check comes with the end row, and the message names the end page 3.
    ASSERT_TRUE(enterBox(0, 4));
    msgs.answer(Mb::OK, QStringLiteral("3開始頁より大きい頁を入力して下さい。"));
    EXPECT_FALSE(enterBox(3, 19));
    // A value typed without Enter never counts.
    ASSERT_TRUE(enterBox(0, 3));
    // The box now shows 1 while the last value entered is 18. The end row is refused rather than
    // paired with either of them.
    setText(QStringLiteral("txtStartGyo"), QStringLiteral("1"));
    msgs.answer(Mb::OK, QStringLiteral("開始行を入力してEnterキーを押して下さい。"));
    EXPECT_FALSE(enterBox(3, 19));
    EXPECT_FALSE(enabled(f, QStringLiteral("cmdTnso")));
    // Entered again: the range 3/18 to 3/19 is made, and 転送 is ready.
    ASSERT_TRUE(enterBox(1, 18));
    EXPECT_TRUE(enterBox(3, 19));
    EXPECT_FALSE(visible(f, QStringLiteral("SSPanel4")));
    EXPECT_TRUE(enabled(f, QStringLiteral("cmdTnso")));
    EXPECT_TRUE(msgs.unexpected().isEmpty());
}

TEST_F(PageTransfer, AnAcceptedRangeIsSummedPostedOnceAndTheScreenStays)
{
    const QString f = QStringLiteral("PGTNSO");
    openFrom(QStringLiteral("TNSOMENU"), VbKey::F3, f);
    enterRange(3, 18, 4, 2);
    // The expected plan is taken before F1, since posting stamps the lines and a first transfer
    // planned afterwards would no longer find them.
    const auto plan = figures(rangeRequest(TransferKind::First));
    EXPECT_EQ(plan.rows.size(), 5u);
    EXPECT_EQ(cell(1, 1), WeightTable::weightText(plan.sums.Syu_TeiJyuuryoKei[1]));
    EXPECT_FALSE(visible(f, QStringLiteral("SSPanel4")));
    EXPECT_EQ(focused(), QStringLiteral("txtYear"));
    fillHeaderByMouse();
    ASSERT_TRUE(enabled(f, QStringLiteral("cmdTnso")));
    msgs.answer(Mb::OK, QStringLiteral("転送終了"));
    key(VbKey::F1);
    EXPECT_EQ(count(*genba, QStringLiteral("加工テーブル"), QStringLiteral("転日付 IS NOT NULL")), 5);
    // Together with the count above, this shows that the five stamped lines are exactly 58 to 62
    // and that no line outside the range was touched.
    EXPECT_EQ(count(*genba, QStringLiteral("加工テーブル"), QStringLiteral("転日付 IS NOT NULL AND 行No BETWEEN 58 AND 62")), 5);
    EXPECT_EQ(current(), f);
    EXPECT_FALSE(enabled(f, QStringLiteral("cmdTnso")));
    EXPECT_FALSE(enabled(f, QStringLiteral("cmdSyuusei")));
    // The posted weights stay on the screen although both buttons are off, so the clerk can still
    // read what was transferred.
    EXPECT_EQ(cell(1, 1), WeightTable::weightText(plan.sums.Syu_TeiJyuuryoKei[1]));
    escape();
    EXPECT_EQ(current(), QStringLiteral("TNSOMENU"));
}

TEST_F(PageTransfer, TheRetransferReopensItsRangeEntryAfterEachPosting)
{
    genba->exec("UPDATE 加工テーブル SET 転日付 = '2024/01/01' WHERE 行No IN (58, 59)");
    const QString f = QStringLiteral("SPGTNSO");
    openFrom(QStringLiteral("STNSOMENU"), VbKey::F3, f);
    EXPECT_EQ(nav.current()->windowTitle(), QStringLiteral("頁別再転送"));
    enterRange(3, 18, 4, 2);
    const auto plan = figures(rangeRequest(TransferKind::Again));
    EXPECT_EQ(cell(1, 1), WeightTable::weightText(plan.sums.Syu_TeiJyuuryoKei[1]));
    EXPECT_TRUE(text(f, QStringLiteral("lblNotPosted")).contains(QStringLiteral("以前に転送した行 2行")));
    fillHeaderByMouse();
    msgs.answer(Mb::OK, QStringLiteral("転送終了"));
    key(VbKey::F1);
    EXPECT_EQ(count(*genba, QStringLiteral("加工テーブル"), QStringLiteral("転日付 = '2024/05/03'")), 5);
    EXPECT_TRUE(visible(f, QStringLiteral("SSPanel4")));
    EXPECT_EQ(focused(), QStringLiteral("txtStartPage"));
    EXPECT_FALSE(enabled(f, QStringLiteral("cmdTnso")));
    EXPECT_TRUE(text(f, QStringLiteral("lblNotPosted")).startsWith(QStringLiteral("転送した行 5行")));
    // The next range needs its four Enters again; F1 says so.
    setText(QStringLiteral("txtKoba"), QStringLiteral("3"));
    EXPECT_FALSE(enabled(f, QStringLiteral("cmdTnso")));
    const QString again = shared::forms::TransferScreen::spentNotice(true);
    EXPECT_TRUE(again.contains(QStringLiteral("次の範囲")));
    msgs.answer(Mb::OK, again);
    key(VbKey::F1);
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_EQ(count(*genba, QStringLiteral("加工テーブル"), QStringLiteral("転日付 = '2024/05/03'")), 5);
    escape();
    EXPECT_EQ(current(), QStringLiteral("STNSOMENU"));
}

// Order matters here: the first opening must find no kept range, the second uses the one left by
// Esc, and the third finds that same range broken by a deleted line.
TEST_F(PageTransfer, TheShapeFormKeepsItsRangeForTheNextOpening)
{
    const QString f = QStringLiteral("PGKJTNSO");
    openFrom(QStringLiteral("TNSOMENU"), VbKey::F7, f);
    // The first opening in a run has no range and nothing to post.
    EXPECT_EQ(text(f, QStringLiteral("txtStartPage")), QString());
    EXPECT_EQ(cell(1, 1), QStringLiteral("0 ㎏"));
    fillHeaderByMouse();
    EXPECT_FALSE(enabled(f, QStringLiteral("cmdTnso")));
    enterRange(3, 18, 4, 2);
    const auto plan = figures(rangeRequest(TransferKind::First, true));
    EXPECT_EQ(cell(1, 1), WeightTable::weightText(plan.sums.Syu_TeiJyuuryoKei[1]));
    escape();
    ASSERT_EQ(current(), QStringLiteral("TNSOMENU"));

    // Opened again: the kept range is summed and shown in the boxes.
    key(VbKey::F7);
    ASSERT_EQ(current(), f);
    EXPECT_EQ(text(f, QStringLiteral("txtStartPage")), QStringLiteral("3"));
    EXPECT_EQ(text(f, QStringLiteral("txtEndGyo")), QStringLiteral("2"));
    // The same weight as before Esc, this time without any Enter in the range boxes.
    EXPECT_EQ(cell(1, 1), WeightTable::weightText(plan.sums.Syu_TeiJyuuryoKei[1]));
    fillHeaderByMouse();
    ASSERT_TRUE(enabled(f, QStringLiteral("cmdTnso")));
    msgs.answer(Mb::OK, QStringLiteral("転送終了"));
    key(VbKey::F1);
    EXPECT_EQ(count(*genba, QStringLiteral("加工テーブル"), QStringLiteral("転日付 IS NOT NULL AND 行No BETWEEN 58 AND 62")), 5);
    EXPECT_EQ(current(), QStringLiteral("TNSOMENU"));

    // A kept range that no longer resolves opens without a range.
    genba->exec("DELETE FROM 加工テーブル WHERE 行No = 62");
    key(VbKey::F7);
    ASSERT_EQ(current(), f);
    EXPECT_EQ(text(f, QStringLiteral("txtStartPage")), QString());
    EXPECT_EQ(cell(1, 1), QStringLiteral("0 ㎏"));
    EXPECT_TRUE(msgs.unexpected().isEmpty());
}

} // namespace
} // namespace qmv::zoriri::test
