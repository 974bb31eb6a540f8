// The shipping-date correction driven by its controls and keys: the list of
// the project's shipping-date entries and the re-dating by the nine boxes.

#include "zoriri/project/ProjectFixture.h"

#include "platform/grid/DataGrid.h"
#include "platform/ui/TextBox.h"
#include "shared/forms/NIPPOSYUSEI2.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace qmv::zoriri::test {

namespace {

// Drives the NIPPOSYUSEI2 form through its own controls and checks both what it shows and what
// reaches T_日報月報. Each test lays its rows down before open(), since the form lists the table's
// contents as it loads. An expected message box is queued with msgs.answer before the action that
// raises it, and a pending count of 0 afterwards shows that it came. Counts through dated() then
// tell whether the rows themselves were changed or left alone.
const QString kForm = QStringLiteral("NIPPOSYUSEI2");

class ShippingCorrection : public ProjectTest {
protected:
    void SetUp() override
    {
        // The base set-up has to run first: the UPDATE below needs row 7 of 工事テーブル, and without
        // that row it would change nothing and raise no error.
        ProjectTest::SetUp();
        nav.registerForm(kForm, [this](Navigator& n) -> Form* { return new shared::NIPPOSYUSEI2(n, app.session); });
        app.session.CurKojNo = 7;
        torvel().exec(QStringLiteral("UPDATE 工事テーブル SET 現場番号 = 30 WHERE 番号 = 7"));
    }
    // The registered number is stored in 本数 and the floor in 行. The values are bound in the order
    // site, date, number, floor, memo, which is not the order of the parameters.
    void shipped(int site, int registered, int floor, const char* date, const char* memo = "")
    {
        torvel().exec(QStringLiteral("INSERT INTO T_日報月報 (工事No, 加工場コード, 転日付, 太さ, 本数, 行, 備考) "
                                     "VALUES (?, 1, ?, 10, ?, ?, ?)"),
                      {site, QString::fromLatin1(date), registered, floor, QString::fromUtf8(memo)});
    }
    // Inserted out of list order. Sorted by number and floor, the rows of site 30 come out as 2/1,
    // 4/2, 4/5, 4/9, so the memo row, inserted first, lands in grid row 2.
    void entries()
    {
        shipped(30, 4, 5, "2024-03-05", "一工区");
        shipped(30, 2, 1, "2024-03-05");
        shipped(30, 4, 2, "2024-03-05");
        shipped(30, 4, 9, "2024-03-05");
        shipped(31, 4, 2, "2024-03-05");  // another site
    }
    shared::NIPPOSYUSEI2* open() { return showAs<shared::NIPPOSYUSEI2>(kForm); }
    void enter(int box, const char* text)
    {
        enterText(kForm, QStringLiteral("Text%1").arg(box), QString::fromLatin1(text));
        key(kForm, VbKey::Return);
    }
    // Qt also reports a widget as not visible while a parent is hidden. The form must be loaded,
    // as its pointer is used unchecked.
    bool shown(const char* control) { return nav.form(kForm)->control<QWidget>(QString::fromLatin1(control))->isVisible(); }
    QString caption() { return nav.form(kForm)->control<QPushButton>(QStringLiteral("cmdKousin"))->text(); }
    // Counts over all sites, so the entry of site 31 is included in every total taken after
    // entries().
    int dated(const char* date)
    {
        return torvel().scalar(QStringLiteral("SELECT COUNT(*) FROM T_日報月報 WHERE 転日付 = ?"), {QString::fromLatin1(date)}).toInt();
    }
};

TEST_F(ShippingCorrection, ListsTheSitesEntriesByRegisteredNumberFloorAndDate)
{
    entries();
    auto* f = open();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->siteNumber(), std::optional<int32_t>(30));
    DataGrid* g = f->list();
    ASSERT_EQ(g->rowCount(), 4);
    EXPECT_EQ(g->Columns(0).Caption(), QStringLiteral("登録No"));
    EXPECT_EQ(g->Columns(3).Caption(), QStringLiteral("備考メモ"));
    EXPECT_EQ(g->cellText(0, 0), QStringLiteral("2"));
    EXPECT_EQ(g->cellText(1, 1), QStringLiteral("2"));
    EXPECT_EQ(g->cellText(2, 1), QStringLiteral("5"));
    EXPECT_EQ(g->cellText(2, 3), QStringLiteral("一工区"));
    EXPECT_EQ(g->cellText(3, 2), QStringLiteral("2024-03-05"));
    EXPECT_FALSE(shown("Text1"));
    EXPECT_FALSE(f->control<QWidget>(QStringLiteral("SSPanel1"))->isVisible());
    // The hidden weight panel is laid out all the same.
    DataGrid* weights = f->control<DataGrid>(QStringLiteral("dbgJS"));
    EXPECT_EQ(weights->cellText(0, 0), QStringLiteral("D10"));
    EXPECT_EQ(weights->cellText(12, 0), QStringLiteral("合               計"));
}

TEST_F(ShippingCorrection, NoEntriesOrNoSiteNumberIsSaidAndTheListStaysEmpty)
{
    // The table is not empty here: its one entry belongs to site 31, so the message depends on the
    // filter by site.
    shipped(31, 4, 2, "2024-03-05");
    msgs.answer(Mb::OK, QStringLiteral("この工事のデータは、存在しません"));
    auto* f = open();
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_FALSE(shown("cmdKousin"));
    EXPECT_EQ(f->list()->rowCount(), 0);
    // Unloaded so that the next open() loads the form afresh and meets the NULL site number.
    nav.unload(kForm);

    torvel().exec(QStringLiteral("UPDATE 工事テーブル SET 現場番号 = NULL WHERE 番号 = 7"));
    msgs.answer(Mb::OK, QStringLiteral("この工事の現場番号が登録されていません。"));
    f = open();
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_FALSE(f->siteNumber());
    EXPECT_EQ(f->list()->rowCount(), 0);
    EXPECT_FALSE(shown("cmdKousin"));
}

TEST_F(ShippingCorrection, TheNineBoxesReDateOneRegisteredNumbersFloorRange)
{
    entries();
    auto* f = open();
    // The first click only opens the boxes; the click after the ninth box writes.
    click(kForm, "cmdKousin");
    EXPECT_TRUE(shown("Text1"));
    EXPECT_TRUE(shown("Text9"));
    EXPECT_EQ(focused(kForm), QStringLiteral("Text1"));
    // Box 1 is the registered number, 2 to 4 the old date (24, 3, 5), 5 and 6 the floor range, 7
    // to 9 the new date.
    enter(1, "4");
    enter(2, "24");
    enter(3, "13");  // out of range: the caret stays, nothing said
    EXPECT_EQ(focused(kForm), QStringLiteral("Text3"));
    enter(3, "3");
    enter(4, "5");
    EXPECT_EQ(focused(kForm), QStringLiteral("Text5"));
    key(kForm, VbKey::Up);
    EXPECT_EQ(focused(kForm), QStringLiteral("Text4"));
    enter(4, "5");
    // The range runs downwards, from 5 to -2, and still matches floors 5 and 2; floor 9 lies
    // outside it.
    enter(5, "5");
    // Letters are dropped; the floor takes a leading minus.
    enterText(kForm, QStringLiteral("Text6"), QString());
    type(kForm, QStringLiteral("a-2x"));
    EXPECT_EQ(text(kForm, "Text6"), QStringLiteral("-2"));
    key(kForm, VbKey::Return);
    enter(7, "24");
    enter(8, "4");
    enter(9, "1");
    EXPECT_EQ(focused(kForm), QStringLiteral("cmdKousin"));
    EXPECT_EQ(caption(), QStringLiteral(" 登   録    （F12）"));
    msgs.answer(Mb::OK, QStringLiteral("2 件の日付を修正しました"));
    click(kForm, "cmdKousin");
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_EQ(dated("2024-04-01"), 2);  // floors 5 and 2 of number 4 at site 30
    // Left over are 2/1 and 4/9 at site 30 and the row of site 31.
    EXPECT_EQ(dated("2024-03-05"), 3);
    EXPECT_FALSE(shown("Text1"));
    EXPECT_EQ(caption(), QStringLiteral(" 更   新    （F12）"));
    // The changed rows keep their places.
    EXPECT_EQ(f->list()->cellText(1, 2), QStringLiteral("2024-04-01"));
    EXPECT_EQ(f->list()->cellText(3, 2), QStringLiteral("2024-03-05"));
}

TEST_F(ShippingCorrection, BoxesThatNoLongerHoldAGoodValueChangeNothing)
{
    entries();
    open();
    click(kForm, "cmdKousin");
    // The new date is 2024-02-29, a real day in a leap year, so each box passes its own Enter; 30
    // makes it a day that does not exist.
    for (auto [box, value] : {std::pair{1, "4"}, {2, "24"}, {3, "3"}, {4, "5"}, {5, "9"}, {6, "1"}, {7, "24"},
                              {8, "2"}, {9, "29"}})
        enter(box, value);
    // Changed after its Enter: the correction reads the boxes as they stand.
    setText(kForm, "Text9", QStringLiteral("30"));
    msgs.answer(Mb::OK, QStringLiteral("新しい日付が正しくありません。"));
    click(kForm, "cmdKousin");
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_EQ(dated("2024-03-05"), 5);
    // The day is made good again so that the floor, one above the limit of 78, is the sole reason
    // for the second refusal. That the click checks again shows the boxes stayed in use after the
    // first.
    setText(kForm, "Text9", QStringLiteral("29"));
    setText(kForm, "Text5", QStringLiteral("79"));
    msgs.answer(Mb::OK, QStringLiteral("階は-3から78までで入力して下さい。"));
    click(kForm, "cmdKousin");
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_EQ(dated("2024-03-05"), 5);
}

TEST_F(ShippingCorrection, ARowEditedInTheListIsCheckedBeforeItIsWritten)
{
    entries();
    auto* f = open();
    DataGrid* g = f->list();
    g->setFocus();
    g->setBookmark(g->bookmarkAt(0));
    g->setCol(1);
    g->flush();
    g->typeText(QStringLiteral("80"));
    // Queued before the Down key, because leaving the row is what triggers the check.
    msgs.answer(Mb::OK, QStringLiteral("階は-3から78までで入力して下さい。"));
    g->sendKey(VbKey::Down);
    EXPECT_EQ(msgs.pending(), 0);
    // Drops the refused 80, so the date edit below starts from an unchanged row.
    g->CancelUpdate();
    EXPECT_EQ(torvel().scalar(QStringLiteral("SELECT COUNT(*) FROM T_日報月報 WHERE 行 = 80")).toInt(), 0);

    g->setBookmark(g->bookmarkAt(0));
    g->setCol(2);
    g->flush();
    // Typed with slashes and without leading zeros, yet stored as 2024-03-06, the form the count
    // looks for.
    g->typeText(QStringLiteral("2024/3/6"));
    g->sendKey(VbKey::Down);
    EXPECT_EQ(dated("2024-03-06"), 1);
    EXPECT_FALSE(g->AllowAddNew());
}

TEST_F(ShippingCorrection, EscEndsOnTheStartFormAndTheWeightKeysDoNothing)
{
    entries();
    open();
    for (int k : {VbKey::F1, VbKey::F2, VbKey::F3, VbKey::F5})
        key(kForm, k);
    EXPECT_TRUE(nav.isLoaded(kForm));
    click(kForm, "cmdKousin");
    // Escape is pressed with the correction half entered; all five rows must keep their date.
    enter(1, "4");
    key(kForm, VbKey::Escape);
    EXPECT_FALSE(nav.isLoaded(kForm));
    EXPECT_EQ(front(), QStringLiteral("SUBMENU"));
    EXPECT_EQ(dated("2024-03-05"), 5);
}

} // namespace
} // namespace qmv::zoriri::test
