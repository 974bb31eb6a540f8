// The member, floor, name and mark boxes of entry by member and floor, key
// by key, with the repeat keys, the blank line and the rounding switch.

#include "JrTestSupport.h"

#include "platform/db/Database.h"
#include "platform/ui/TextBox.h"
#include "shared/schema/Schema.h"

#include <QTableView>
#include <QTest>

namespace qmv::zoriri::test {
namespace {

using namespace entry;
using namespace shared::list;

// Drives the member, floor, name and mark boxes of the weight entry and checks the labels, grid
// cells and stored lines that come out. Apart from two tests in mode 6, the entry opens in mode 7,
// where the label column shows the panel pnlBKMF with the keyboard in txtBui. Enter leads on
// through txtKai, txtMeisyoNo and txtFugoNo; the last hides the panel, writes the joined label
// into the cell 部階名符 and puts the list on the diameter column. CR is the break between the label's
// three parts.
const QString CR = QStringLiteral("\r");

class JrBoxesTest : public JrTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first: it makes the data folder whose master database and
        // list the next calls write to.
        JrTest::SetUp();
        // FG1 and F1 are in the masters as 7 and 9, while FG2, FG3, F2 and F3 are left out, so a
        // lookup from text to number can be seen both to succeed and to fail. The repeated 柱 names
        // exist to make labels too long.
        putMasterNames({
            {"部位名テーブル", "部位名", 0, "なし"},
            {"部位名テーブル", "部位名", 1, "基礎"},
            {"部位名テーブル", "部位名", 3, "柱"},
            {"部位名テーブル", "部位名", 4, "柱柱柱"},
            {"部位名テーブル", "部位名", 5, "柱柱柱柱"},
            {"名称名テーブル", "名称名", 3, "主筋"},
            {"名称名テーブル", "名称名", 7, "FG1"},
            {"符号名テーブル", "符号名", 2, "C1"},
            {"符号名テーブル", "符号名", 9, "F1"},
        });
        addLines(3);
    }
    void type(const char* name, const QString& text)
    {
        // Replaces the whole text in one go instead of key by key; a test that cares about typing
        // itself uses insert or keyClicks.
        box(name)->setText(text);
    }
    // Asks the form, not the application, for its focus widget, so the answer does not depend on
    // the window being the active one.
    bool focusedOn(const char* name) const { return jr()->focusWidget() == box(name); }
};

// Follows one line from the first box to the database: 3, 5, 3 and 2 become 柱, 5 階, 主筋 and C1,
// first in the boxes, then in the grid cells, then in the stored line.
TEST_F(JrBoxesTest, TheBoxesTakeMemberFloorNameAndMarkAndWriteTheLabel)
{
    openJr(7);
    type("txtBui", QStringLiteral("3"));
    boxKey("txtBui", VbKey::Return);
    EXPECT_EQ(label("lblBui"), QStringLiteral("柱"));
    EXPECT_TRUE(focusedOn("txtKai"));
    EXPECT_TRUE(label("lblMsg2").endsWith(QStringLiteral("[←]=部位入力へ戻る")));
    type("txtKai", QStringLiteral("5"));
    boxKey("txtKai", VbKey::Return);
    // The floor text starts with a blank, which is dropped when it is joined to the member: " 5 階"
    // becomes 柱・5 階.
    EXPECT_EQ(label("lblKai"), QStringLiteral(" 5 階"));
    EXPECT_TRUE(focusedOn("txtMeisyoNo"));
    EXPECT_TRUE(shown("dbgMeisyo"));
    type("txtMeisyoNo", QStringLiteral("3"));
    boxKey("txtMeisyoNo", VbKey::Return);
    EXPECT_EQ(box("txtMeisyo")->text(), QStringLiteral("主筋"));
    EXPECT_TRUE(focusedOn("txtFugoNo"));
    type("txtFugoNo", QStringLiteral("2"));
    boxKey("txtFugoNo", VbKey::Return);
    EXPECT_EQ(box("txtFugo")->text(), QStringLiteral("C1"));
    EXPECT_FALSE(shown("pnlBKMF"));
    // Column 3 hands on to the diameter.
    EXPECT_EQ(grid()->Col(), JrFutosa);
    EXPECT_EQ(cell(QStringLiteral("部階名符")), QStringLiteral("柱・5 階") + CR + "主筋" + CR + "C1");
    EXPECT_EQ(cell(QStringLiteral("部位")), QStringLiteral("3"));
    EXPECT_EQ(cell(QStringLiteral("階")), QStringLiteral("5"));
    EXPECT_EQ(cell(QStringLiteral("名称")), QStringLiteral("主筋"));
    EXPECT_EQ(cell(QStringLiteral("符号")), QStringLiteral("C1"));
    EXPECT_EQ(cell(QStringLiteral("行No")), QStringLiteral("4"));
    // The rest of the line in the grid; stored when finished.
    typeAnd(QStringLiteral("10"), VbKey::Return);
    // A cut of 2500 with both counts 1 gives the stock text 1/3.5 checked below, which is never
    // typed here.
    typeAnd(QStringLiteral("2500"), VbKey::Return);
    typeAnd(QStringLiteral("1"), VbKey::Return);
    typeAnd(QStringLiteral("1"), VbKey::Return);
    grid()->sendKey(VbKey::Return);
    // The line is read back from the list only after the grid's pending work and the form's events
    // have run.
    grid()->flush();
    settle();
    const ListLine l = line(4);
    EXPECT_EQ(l.buKaiMeiFu, QStringLiteral("柱・5 階") + CR + "主筋" + CR + "C1");
    EXPECT_EQ(l.bui, 3);
    EXPECT_EQ(l.kai, 5);
    EXPECT_EQ(l.futosa, 10);
    EXPECT_EQ(l.kirisun, 2500);
    EXPECT_EQ(l.teijyakuHon, QStringLiteral("1/3.5"));
    // The next line starts in the member box again.
    EXPECT_TRUE(shown("pnlBKMF"));
    EXPECT_TRUE(focusedOn("txtBui"));
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
}

// Members end at 10 and floors run from -5 to 78, as the values just outside show. An empty member
// counts as 0, なし, but an empty floor is refused.
TEST_F(JrBoxesTest, MemberAndFloorOutsideTheirRangesAreRefused)
{
    openJr(7);
    // 11 is one past the range; the twenty-digit number does not even fit a signed 64-bit integer
    // and must be refused rather than wrap to a valid member.
    for (const char* bad : {"11", "12345678901234567890"}) {
        type("txtBui", QString::fromUtf8(bad));
        boxKey("txtBui", VbKey::Return);
        EXPECT_TRUE(focusedOn("txtBui")) << bad;
        // The refused text is left selected, so the next typing replaces it.
        EXPECT_EQ(box("txtBui")->selectedText(), QString::fromUtf8(bad));
    }
    EXPECT_EQ(grid()->AddNewMode(), 1);  // nothing written
    type("txtBui", QString());
    boxKey("txtBui", VbKey::Return);
    EXPECT_EQ(label("lblBui"), QStringLiteral("なし"));
    EXPECT_EQ(cell(QStringLiteral("部位")), QStringLiteral("0"));
    for (const char* bad : {"", "79", "-6"}) {
        type("txtKai", QString::fromUtf8(bad));
        boxKey("txtKai", VbKey::Return);
        EXPECT_TRUE(focusedOn("txtKai")) << bad;
    }
    type("txtKai", QStringLiteral("-5"));
    boxKey("txtKai", VbKey::Return);
    // A negative floor is shown as a basement: -5 reads Ｂ5階.
    EXPECT_EQ(label("lblKai"), QStringLiteral("Ｂ5階"));
    // An accepted floor has moved the keyboard on to the name number, so Left is needed to get
    // back before each function key.
    boxKey("txtMeisyoNo", VbKey::Left);
    boxKey("txtKai", VbKey::F1);
    EXPECT_EQ(box("txtKai")->text(), QStringLiteral("76"));
    EXPECT_EQ(label("lblKai"), QStringLiteral("Ｒ 階"));
    boxKey("txtMeisyoNo", VbKey::Left);
    boxKey("txtKai", VbKey::F3);
    EXPECT_EQ(label("lblKai"), QStringLiteral("Ｐ 階"));
    boxKey("txtMeisyoNo", VbKey::Left);
    boxKey("txtKai", VbKey::F5);
    // F5 stores 78, a floor with an empty text, so the number alone tells it from a floor not yet
    // entered.
    EXPECT_EQ(box("txtKai")->text(), QStringLiteral("78"));
    EXPECT_EQ(label("lblKai"), QString());
    EXPECT_TRUE(focusedOn("txtMeisyoNo"));
}

// A number that finds no master row must not wipe out what was written by hand in the text box.
TEST_F(JrBoxesTest, NameAndMarkNumbersOutsideTheMasterKeepTheTexts)
{
    openJr(7);
    boxKey("txtBui", VbKey::Return);
    boxKey("txtKai", VbKey::Return);
    box("txtMeisyoNo")->clear();
    // insert goes in as typed input does, which is what makes the 0 vanish; the mark box further
    // down keeps a 0 that is set as its text.
    box("txtMeisyoNo")->insert(QStringLiteral("0"));
    EXPECT_EQ(box("txtMeisyoNo")->text(), QString());  // a typed 0 vanishes
    type("txtMeisyo", QStringLiteral("手書き"));
    // 81 has no name to fetch, yet Enter still moves on to the mark with 手書き untouched.
    type("txtMeisyoNo", QStringLiteral("81"));
    boxKey("txtMeisyoNo", VbKey::Return);
    EXPECT_EQ(box("txtMeisyo")->text(), QStringLiteral("手書き"));
    EXPECT_TRUE(focusedOn("txtFugoNo"));
    type("txtFugoNo", QStringLiteral("0"));
    EXPECT_EQ(box("txtFugoNo")->text(), QStringLiteral("0"));
    type("txtFugo", QStringLiteral("Z9"));
    boxKey("txtFugoNo", VbKey::Return);
    EXPECT_EQ(cell(QStringLiteral("名称")), QStringLiteral("手書き"));
    EXPECT_EQ(cell(QStringLiteral("符号")), QStringLiteral("Z9"));
}

TEST_F(JrBoxesTest, StarOnTheNewLineCopiesTheLastLineAndOnASavedLineTheLineAbove)
{
    updateLine(3, QStringLiteral("部位"), 3);
    updateLine(3, QStringLiteral("名称"), QStringLiteral("主筋"));
    openJr(7);
    boxKey("txtBui", VbKey::Multiply);
    EXPECT_EQ(box("txtBui")->text(), QStringLiteral("3"));
    EXPECT_EQ(label("lblBui"), QStringLiteral("柱"));
    EXPECT_EQ(box("txtMeisyo")->text(), QStringLiteral("主筋"));
    // The number is looked up from the copied text: 主筋 is row 3 of the name master.
    EXPECT_EQ(box("txtMeisyoNo")->text(), QStringLiteral("3"));
    EXPECT_EQ(box("txtFugo")->text(), QStringLiteral("F3"));
    EXPECT_EQ(box("txtFugoNo")->text(), QStringLiteral("0"));  // not in the master
    EXPECT_EQ(grid()->Col(), JrFutosa);
    EXPECT_EQ(cell(QStringLiteral("部階名符")), QStringLiteral("柱・2 階") + CR + "主筋" + CR + "F3");

    // Back on saved line 2: "*" takes line 1, the line above it.
    grid()->CancelUpdate();
    gotoLine(2);
    toColumn(JrLabel);
    ASSERT_TRUE(shown("pnlBKMF"));
    boxKey("txtBui", VbKey::Multiply);
    EXPECT_EQ(box("txtMeisyo")->text(), QStringLiteral("FG1"));
    EXPECT_EQ(box("txtMeisyoNo")->text(), QStringLiteral("7"));
    EXPECT_EQ(box("txtFugoNo")->text(), QStringLiteral("9"));
    EXPECT_EQ(cell(QStringLiteral("名称")), QStringLiteral("FG1"));
}

TEST_F(JrBoxesTest, SlashAlsoCopiesTheGridLinesAndF5LeavesNameMarkAndGridLinesEmpty)
{
    updateLine(3, QStringLiteral("通り2"), QStringLiteral("A"));
    updateLine(3, QStringLiteral("通り3"), QStringLiteral("B"));
    openJr(7);
    boxKey("txtBui", VbKey::Divide);
    EXPECT_EQ(grid()->Col(), JrFutosa);
    EXPECT_EQ(cell(QStringLiteral("通り")), QStringLiteral("X3通") + CR + "A～" + CR + "B");
    EXPECT_EQ(cell(QStringLiteral("通り1")), QStringLiteral("X3"));

    grid()->CancelUpdate();
    gotoLine(1);
    toColumn(JrLabel);
    boxKey("txtBui", VbKey::Return);
    boxKey("txtKai", VbKey::Return);
    boxKey("txtMeisyoNo", VbKey::F5);
    EXPECT_FALSE(shown("pnlBKMF"));
    EXPECT_EQ(grid()->Col(), JrFutosa);
    EXPECT_EQ(cell(QStringLiteral("名称")), QString());
    EXPECT_EQ(cell(QStringLiteral("符号")), QString());
    EXPECT_EQ(cell(QStringLiteral("通り")), QString());
    // Both breaks stay although name and mark are empty, so the label still has three parts.
    EXPECT_EQ(cell(QStringLiteral("部階名符")), QStringLiteral("基礎・2 階") + CR + CR);
}

TEST_F(JrBoxesTest, F9TakesTheNameAndMarkOfTheReferenceLine)
{
    openJr(7);
    boxKey("txtBui", VbKey::Return);
    boxKey("txtKai", VbKey::Return);
    boxKey("txtMeisyoNo", VbKey::F9);
    // FG3 is no name of the master: the number box stays empty.
    EXPECT_EQ(box("txtMeisyo")->text(), QStringLiteral("FG3"));
    EXPECT_EQ(box("txtMeisyoNo")->text(), QString());
    EXPECT_TRUE(focusedOn("txtFugoNo"));
    boxKey("txtFugoNo", VbKey::F9);
    EXPECT_EQ(cell(QStringLiteral("符号")), QStringLiteral("F3"));
    EXPECT_EQ(grid()->Col(), JrFutosa);
}

// Japanese characters count two bytes each. With 柱柱柱 the parts take 12, 10 and 8 bytes: 30, or 32
// with the two breaks, so the breaks are dropped. With 柱柱柱柱 they take 32 without breaks, and the
// label is cut after かき, its fifteenth character.
TEST_F(JrBoxesTest, ALongLabelFollowsTheThirtyOneByteRule)
{
    openJr(7);
    const std::pair<const char*, QString> cases[] = {
        // 柱・2 階 CR あいうえお CR かきくけ: 27 bytes, three lines.
        {"3", QStringLiteral("柱・2 階") + CR + "あいうえお" + CR + "かきくけ"},
        // 32 bytes with the breaks, 30 without: one line.
        {"4", QStringLiteral("柱柱柱・2 階あいうえおかきくけ")},
        // 32 bytes even without them: its first 15 characters.
        {"5", QStringLiteral("柱柱柱柱・2 階あいうえおかきくけ").left(15)},
    };
    for (const auto& [member, expected] : cases) {
        // The mark box of the pass before left the list on the diameter column; going back to the
        // label column opens the boxes again on the same line.
        toColumn(JrLabel);
        type("txtBui", QString::fromUtf8(member));
        boxKey("txtBui", VbKey::Return);
        boxKey("txtKai", VbKey::Return);
        // F1 in a number box leads to the text beside it, the way to enter a name or mark the
        // master does not hold.
        boxKey("txtMeisyoNo", VbKey::F1);
        type("txtMeisyo", QStringLiteral("あいうえお"));
        boxKey("txtMeisyo", VbKey::Return);
        boxKey("txtFugoNo", VbKey::F1);
        type("txtFugo", QStringLiteral("かきくけ"));
        boxKey("txtFugo", VbKey::Return);
        EXPECT_EQ(cell(QStringLiteral("部階名符")), expected) << member;
    }
}

// The label of the line last left, which nothing of the program shows: the
// member and floor texts trimmed, name and mark as they stand, by the same
// 31-byte rule.
TEST_F(JrBoxesTest, TheLabelOfTheLineLastLeftIsBuiltFromItsSavedTexts)
{
    openJr(6);
    upTo(2);
    grid()->sendKey(VbKey::Up);
    grid()->flush();
    settle();
    // Leaving line 2 kept its member, floor, name and mark.
    EXPECT_EQ(jr()->SaveBui, QStringLiteral("1"));
    EXPECT_EQ(jr()->SaveMeisyo, QStringLiteral("FG2"));
    // Here the saved member and floor are the bare numbers 1 and 2, not master texts, so the label
    // starts 1・2.
    EXPECT_EQ(jr()->Make_BuKaiMeiFuText(), QStringLiteral("1・2") + CR + "FG2" + CR + "F2");
    const std::tuple<const char*, const char*, QString> cases[] = {
        {" 柱 ", "あいうえお ", QStringLiteral("柱・2 階") + CR + "あいうえお " + CR + "かきくけ"},
        {"柱柱柱", "あいうえお", QStringLiteral("柱柱柱・2 階あいうえおかきくけ")},
        {"柱柱柱柱", "あいうえお", QStringLiteral("柱柱柱柱・2 階あいうえおかきくけ").left(15)},
    };
    for (const auto& [member, name, expected] : cases) {
        // The saved texts are set directly to try lengths the fixture lines lack. In the first
        // case the blanks around 柱 go, but the one after あいうえお stays.
        jr()->SaveBui = QString::fromUtf8(member);
        jr()->SaveKai = QStringLiteral(" 2 階");
        jr()->SaveMeisyo = QString::fromUtf8(name);
        jr()->SaveFugo = QStringLiteral("かきくけ");
        EXPECT_EQ(jr()->Make_BuKaiMeiFuText(), expected) << member;
    }
}

// ↑ and ↓ in the member box move the list a line, and the member box opens
// on the line reached as the entry opens it: what the clerk types next
// replaces the member shown. ↓ on the last line is the way to the new row.
TEST_F(JrBoxesTest, UpAndDownInTheMemberBoxOpenItOnTheLineReachedForTyping)
{
    openJr(7);
    const struct {
        const char* move;
        int from;
        int key;
        const char* reached;  // 行No, "" for the new row
    } moves[] = {
        {"↓ on the last line", 3, VbKey::Down, ""},
        {"↓ on line 1", 1, VbKey::Down, "2"},
        {"↑ on line 3", 3, VbKey::Up, "2"},
    };
    for (const auto& m : moves) {
        SCOPED_TRACE(m.move);
        // Going to a line lands in the page/row column, so each case has to enter the label column
        // afresh to open the member box.
        gotoLine(m.from);
        toColumn(JrLabel);
        ASSERT_TRUE(focusedOn("txtBui"));
        boxKey("txtBui", m.key);
        EXPECT_EQ(cell(QStringLiteral("行No")), QString::fromUtf8(m.reached));
        // An empty expected 行No stands for the new row, and add mode must be on in that case and
        // off for the saved lines.
        EXPECT_EQ(grid()->AddNewMode() > 0, *m.reached == '\0');
        EXPECT_EQ(grid()->Col(), JrLabel);
        EXPECT_TRUE(shown("pnlBKMF"));
        ASSERT_TRUE(focusedOn("txtBui"));
        // The new row shows 1 too, though nothing was entered on it, so the text alone does not
        // tell it from a saved line.
        EXPECT_EQ(box("txtBui")->text(), QStringLiteral("1"));
        // Real key clicks are needed here: a 4 replaces the 1 only if the text is selected, and
        // would otherwise give 14 or 41. Setting the text would hide that.
        QTest::keyClicks(box("txtBui"), QStringLiteral("4"));
        EXPECT_EQ(box("txtBui")->text(), QStringLiteral("4"));
    }
}

TEST_F(JrBoxesTest, F2LeavesABlankLineAndGoesOnAtTheNext)
{
    openJr(7);
    boxKey("txtBui", VbKey::F2);
    ASSERT_EQ(allLines().size(), 4u);
    // The label of a blank line is a single space, not an empty text, and that is how it is
    // stored.
    EXPECT_EQ(line(4).buKaiMeiFu, QStringLiteral(" "));
    EXPECT_GT(grid()->AddNewMode(), 0);
    EXPECT_EQ(grid()->Col(), JrLabel);
    EXPECT_TRUE(focusedOn("txtBui"));
    // Made on purpose, it is a finished line: leaving keeps it.
    boxKey("txtBui", VbKey::Escape);
    EXPECT_FALSE(nav.isLoaded(QStringLiteral("JR")));
    ASSERT_EQ(allLines().size(), 4u);
    EXPECT_EQ(line(4).buKaiMeiFu, QStringLiteral(" "));
}

TEST_F(JrBoxesTest, F1GoesToRowSelectionAndEscEndsTheForm)
{
    openJr(7);
    // F1 depends on the box: in the member box it leaves for row selection, in the name number box
    // below it opens the name text.
    boxKey("txtBui", VbKey::F1);
    EXPECT_FALSE(shown("pnlBKMF"));
    EXPECT_EQ(grid()->Col(), JrPageRow);
    EXPECT_TRUE(label("lblMsg1").startsWith(QStringLiteral("【選択行】")));
    toColumn(JrLabel);
    boxKey("txtBui", VbKey::Return);
    boxKey("txtKai", VbKey::Return);
    boxKey("txtMeisyoNo", VbKey::F1);
    // Escape must end the form from a box in the middle of the entry as well, not only from the
    // member box.
    boxKey("txtMeisyo", VbKey::Escape);
    EXPECT_FALSE(nav.isLoaded(QStringLiteral("JR")));
}

TEST_F(JrBoxesTest, F10SwitchesTheRoundingBothWaysAndNoKeepsIt)
{
    // Set before the entry opens, so the first F10 starts from 2.
    app.session.IchiMarume = 2;
    openJr(7);
    // The answer is queued before the key, because the question comes up while the key is being
    // handled. The text of the question follows the present value, 2 here and 1 in the next two.
    msgs.answer(Mb::Yes, QStringLiteral("１の位を切り捨てますか？"));
    boxKey("txtBui", VbKey::F10);
    EXPECT_EQ(app.session.IchiMarume, 1);
    // The switch goes to the ini file as well as the session, and both have to agree.
    EXPECT_EQ(zavuv(QStringLiteral("zev"), QStringLiteral("１の位まるめ")), QStringLiteral("1"));
    msgs.answer(Mb::No, QStringLiteral("１の位を四捨五入やめますか？"));
    boxKey("txtBui", VbKey::F10);
    // No leaves the value at 1, so the same question comes again at the next F10.
    EXPECT_EQ(app.session.IchiMarume, 1);
    msgs.answer(Mb::Yes, QStringLiteral("１の位を四捨五入やめますか？"));
    boxKey("txtBui", VbKey::F10);
    EXPECT_EQ(app.session.IchiMarume, 2);
    EXPECT_EQ(zavuv(QStringLiteral("zev"), QStringLiteral("１の位まるめ")), QStringLiteral("2"));
    // Zero pending answers proves that all three questions were really asked.
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_TRUE(focusedOn("txtBui"));
}

// A click on a row of a master list picks it as Enter in the list's box
// does; the box keeps the focus while the list is clicked.
TEST_F(JrBoxesTest, AClickOnAListRowPicksItAsEnterDoes)
{
    openJr(7);
    // Clicks the row of the list numbered n, as the mouse does.
    auto click = [this](const char* list, int n) {
        auto* g = jr()->control<DataGrid>(QString::fromUtf8(list));
        ASSERT_TRUE(g->isVisible()) << list;
        int at = -1;
        // Looks the row up by the number in column 0, because a row's position in the list need
        // not equal its number.
        for (int p = 0; p < g->rowCount(); ++p)
            if (g->cellValue(p, 0).toInt() == n)
                at = p;
        ASSERT_GE(at, 0) << list << " " << n;
        // Scrolled to the top first: a row outside the visible part has no place in the viewport
        // that a mouse could hit.
        g->setFirstRow(g->bookmarkAt(at));
        g->flush();
        QTableView* view = qobject_cast<QTableView*>(g->view());
        const QRect cell = view->visualRect(view->model()->index(at, 1));
        ASSERT_TRUE(cell.isValid());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
        settle();
    };
    ASSERT_TRUE(focusedOn("txtBui"));
    // The click both fills the number and moves on as Enter would: 3 gives 柱, the floor box gets
    // the keyboard and the member list closes.
    click("dbgBui", 3);
    EXPECT_EQ(box("txtBui")->text(), QStringLiteral("3"));
    EXPECT_EQ(label("lblBui"), QStringLiteral("柱"));
    EXPECT_TRUE(focusedOn("txtKai"));
    EXPECT_FALSE(shown("dbgBui"));
    type("txtKai", QStringLiteral("5"));
    boxKey("txtKai", VbKey::Return);
    ASSERT_TRUE(focusedOn("txtMeisyoNo"));
    click("dbgMeisyo", 7);
    EXPECT_EQ(box("txtMeisyoNo")->text(), QStringLiteral("7"));
    EXPECT_EQ(box("txtMeisyo")->text(), QStringLiteral("FG1"));
    EXPECT_TRUE(focusedOn("txtFugoNo"));
    // The mark is the last box, so this click also ends the panel and writes the label.
    click("dbgFugo", 9);
    EXPECT_EQ(box("txtFugo")->text(), QStringLiteral("F1"));
    EXPECT_FALSE(shown("pnlBKMF"));
    EXPECT_EQ(grid()->Col(), JrFutosa);
    EXPECT_EQ(cell(QStringLiteral("部階名符")), QStringLiteral("柱・5 階") + CR + "FG1" + CR + "F1");
    EXPECT_EQ(cell(QStringLiteral("部位")), QStringLiteral("3"));
}

// The lists show their masters by number, and the page keys of the member
// box scroll its list by 10 rows, those of the name and mark number boxes
// theirs by 15.
TEST_F(JrBoxesTest, PageKeysScrollEachListByItsRows)
{
    auto torvel = DatabaseRegistry::open(QString::fromLatin1(schema::kTorvel));
    // A hundred members numbered 0 to 99 make the list long enough for two pages of 10 without
    // stopping at its end.
    for (int n = 0; n <= 99; ++n)
        torvel->exec(QStringLiteral("INSERT INTO 部位名２テーブル (番号, 部位名, 記号, 職長名) VALUES (?, ?, ?, ?)"),
                     {n, QStringLiteral("部位%1").arg(n), QStringLiteral("　"), QStringLiteral("　")});
    // In this mode the member names come from the table just filled, as the label 部位1 below shows;
    // it has to be set before the form opens.
    app.session.ShukkabiMode = 2;
    openJr(7);
    auto list = [this](const char* name) { return jr()->control<DataGrid>(QString::fromUtf8(name)); };
    auto firstShown = [](DataGrid* g) { return g->positionOf(g->FirstRow()); };
    struct Step {
        const char* box;
        const char* list;
        int rows;
        const char* caption;
    };
    const Step steps[] = {{"txtBui", "dbgBui", 10, "部位名"},
                          {"txtMeisyoNo", "dbgMeisyo", 15, "名称名"},
                          {"txtFugoNo", "dbgFugo", 15, "符号名"}};
    for (const Step& st : steps) {
        SCOPED_TRACE(st.box);
        ASSERT_TRUE(focusedOn(st.box));
        DataGrid* g = list(st.list);
        ASSERT_TRUE(g->isVisible());
        EXPECT_EQ(g->Columns(0).Caption(), QStringLiteral("番号"));
        EXPECT_EQ(g->Columns(1).Caption(), QString::fromUtf8(st.caption));
        // Strictly rising numbers rule out duplicates as well as a wrong order.
        for (int p = 1; p < g->rowCount(); ++p)
            EXPECT_LT(g->cellValue(p - 1, 0).toInt(), g->cellValue(p, 0).toInt());
        const int top = firstShown(g);
        boxKey(st.box, VbKey::PageDown);
        EXPECT_EQ(firstShown(g), top + st.rows);
        // Down twice and up once must end one page below the start, for the member list at +10,
        // +20 and +10 again, so both keys scroll by the same amount.
        boxKey(st.box, VbKey::PageDown);
        boxKey(st.box, VbKey::PageUp);
        EXPECT_EQ(firstShown(g), top + st.rows);
        EXPECT_TRUE(focusedOn(st.box));
        type(st.box, QStringLiteral("1"));
        boxKey(st.box, VbKey::Return);
        // The floor box lies between member and name and has no entry in the table of steps, so it
        // is passed with Enter to reach the next list.
        if (QByteArray(st.box) == "txtBui") {
            EXPECT_EQ(label("lblBui"), QStringLiteral("部位1"));
            boxKey("txtKai", VbKey::Return);
        }
    }
}

TEST_F(JrBoxesTest, PastingIntoANumberBoxIsRefused)
{
    openJr(7);
    type("txtBui", QStringLiteral("1"));
    boxKey("txtBui", VbKey::Insert);  // the form swallows Insert
    deliverKey(box("txtBui"), 'V', VbKey::CtrlMask);
    // Shift+Insert is the other common paste shortcut, so both have to leave the 1 as it is.
    deliverKey(box("txtBui"), VbKey::Insert, VbKey::ShiftMask);
    EXPECT_EQ(box("txtBui")->text(), QStringLiteral("1"));
    // Insert is also the key for inserting a line, so the count shows that none of these keys
    // reached the list as one.
    EXPECT_EQ(allLines().size(), 3u);
}

TEST_F(JrBoxesTest, DiameterModeNeverShowsTheBoxes)
{
    openJr(6);
    gotoLine(2);
    toColumn(JrLabel);
    EXPECT_FALSE(shown("pnlBKMF"));
    // In mode 6 the label column is not a place to stop: asking for it ends on the diameter.
    EXPECT_EQ(grid()->Col(), JrFutosa);
}

} // namespace
} // namespace qmv::zoriri::test
