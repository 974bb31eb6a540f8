// The customer master driven by its keys.

#include "ProjectFixture.h"

#include "platform/grid/DataGrid.h"
#include "zoriri/forms/FINDDLG.h"
#include "zoriri/forms/SETKYK.h"

#include <QPushButton>
#include <gtest/gtest.h>

namespace qmv::zoriri::test {

namespace {
const QString kKyk = QStringLiteral("SETKYK");
}

// Short forms for the one screen under test. The screen has two views, the customer list and the
// input boxes, and most tests move between them by keys alone.
class SetkykTest : public ProjectTest {
protected:
    SETKYK* open() { return showAs<SETKYK>(kKyk); }
    SETKYK* kyk() { return formAs<SETKYK>(kKyk); }
    // Also puts the focus in the code box, so the next key arrives there.
    void code(const QString& c) { enterText(kKyk, QStringLiteral("txtKykCd"), c); }
    // Reads the record on which the list stands, which can differ from the code typed in the box.
    int listCode() { return kyk()->data()->field(QStringLiteral("会社コード")).toInt(); }
    QString field(int c, const QString& name) { return customerValue(c, name).toString(); }
};

// Goes once through the normal path: code, Return to the input view, entries, F9 to store, and
// back to the list on the same customer.
TEST_F(SetkykTest, SelectAndRegisterACustomer)
{
    open();
    EXPECT_FALSE(kyk()->inputViewShown());
    code(QStringLiteral("5"));
    key(kKyk, VbKey::Return);
    ASSERT_TRUE(kyk()->inputViewShown());
    EXPECT_EQ(text(kKyk, QStringLiteral("lblKakCd")), QStringLiteral("005"));
    // An unused customer is stored with a blank as its name, not as empty text or null, and the
    // box shows it as it is.
    EXPECT_EQ(text(kKyk, QStringLiteral("txtKykNa")), QStringLiteral(" "));
    EXPECT_EQ(focused(kKyk), QStringLiteral("txtKana"));

    // The leading blank is dropped before the cut, so 20 of the 21 characters are stored and not
    // 19.
    setText(kKyk, QStringLiteral("txtKana"), QStringLiteral(" ") + QStringLiteral("ア").repeated(21));
    key(kKyk, VbKey::Return);
    EXPECT_EQ(focused(kKyk), QStringLiteral("txtKykNa"));
    setText(kKyk, QStringLiteral("txtKykNa"), QStringLiteral(" 山田鉄筋 "));
    setText(kKyk, QStringLiteral("txtZipCode"), QStringLiteral("123-4567"));
    setText(kKyk, QStringLiteral("txtAddress1"), QString());
    setText(kKyk, QStringLiteral("txtTel1"), QStringLiteral("03-1234-5678"));
    key(kKyk, VbKey::F9);

    EXPECT_FALSE(kyk()->inputViewShown());
    EXPECT_EQ(field(5, QStringLiteral("フリガナ")), QStringLiteral("ア").repeated(20));
    EXPECT_EQ(field(5, QStringLiteral("会社名")), QStringLiteral("山田鉄筋"));
    EXPECT_EQ(field(5, QStringLiteral("郵便番号")), QStringLiteral("123-4567"));
    // This box was emptied and 住所2 was never touched, yet both are stored as one full-width space.
    EXPECT_EQ(field(5, QStringLiteral("住所1")), QStringLiteral("　"));
    EXPECT_EQ(field(5, QStringLiteral("住所2")), QStringLiteral("　"));
    EXPECT_EQ(field(5, QStringLiteral("TEL1")), QStringLiteral("03-1234-5678"));
    EXPECT_EQ(field(5, QStringLiteral("FAX")), QStringLiteral("　"));
    EXPECT_EQ(listCode(), 5);
    // The code box still has the 5 that was typed, while the input view showed it padded as 005.
    EXPECT_EQ(text(kKyk, QStringLiteral("txtKykCd")), QStringLiteral("5"));
    // The grid must show the new name at once, without the screen being opened again.
    EXPECT_EQ(kyk()->grid()->Columns(1).Text(), QStringLiteral("山田鉄筋"));
    // The customer next to it is checked to show that the update is bound to the one code.
    EXPECT_EQ(field(4, QStringLiteral("会社名")), QStringLiteral(" "));
}

// The boxes start with the stored blank, which trimming removes. The name ends up as empty text
// and the other fields as a full-width space, so registering without typing still changes the row.
TEST_F(SetkykTest, RegisteringUntouchedBlankBoxesStoresEmptyFields)
{
    open();
    code(QStringLiteral("9"));
    key(kKyk, VbKey::Return);
    key(kKyk, VbKey::F9);
    EXPECT_EQ(field(9, QStringLiteral("会社名")), QString());
    EXPECT_EQ(field(9, QStringLiteral("フリガナ")), QStringLiteral("　"));
    EXPECT_EQ(field(9, QStringLiteral("TEL2")), QStringLiteral("　"));
}

TEST_F(SetkykTest, UpInTheKanaBoxReturnsWithoutSaving)
{
    open();
    code(QStringLiteral("3"));
    key(kKyk, VbKey::Return);
    setText(kKyk, QStringLiteral("txtKykNa"), QStringLiteral("保存しない"));
    focus(kKyk, QStringLiteral("txtKana"));
    // From the first input box, Up leads back to the list and drops what was typed; only F9
    // stores.
    key(kKyk, VbKey::Up);
    EXPECT_FALSE(kyk()->inputViewShown());
    EXPECT_EQ(field(3, QStringLiteral("会社名")), QStringLiteral(" "));
    EXPECT_EQ(listCode(), 3);
    // F9 means nothing while the list is shown.
    key(kKyk, VbKey::F9);
    EXPECT_EQ(field(3, QStringLiteral("会社名")), QStringLiteral(" "));
}

// Just outside the range of 1 to 400 on either side, and an empty box. Return and F3 check the
// code in the same way, and neither may open the input view.
TEST_F(SetkykTest, CodesOutsideTheTableAreRefused)
{
    open();
    for (const auto& [c, k] : {std::pair{QStringLiteral("0"), int(VbKey::Return)}, std::pair{QStringLiteral("401"), int(VbKey::Return)},
                               std::pair{QString(), int(VbKey::F3)}, std::pair{QStringLiteral("401"), int(VbKey::F3)}}) {
        code(c);
        msgs.answer(Mb::OK, QStringLiteral("取引先コード１～４００を入力して下さい。"));
        key(kKyk, k);
        EXPECT_FALSE(kyk()->inputViewShown());
    }
    // Every announced answer was used, so a box did come up for each of the four tries.
    EXPECT_EQ(msgs.pending(), 0);
}

// The question names both the number and the customer. No leaves the row as it was, while Yes
// blanks its fields but keeps the row.
TEST_F(SetkykTest, DeleteAsksAndBlanksTheSlot)
{
    setCustomer(12, QStringLiteral("山田鉄筋"));
    open();
    code(QStringLiteral("12"));
    msgs.answer(Mb::No, QStringLiteral("取引先No12 山田鉄筋を削除してもよろしいですか？"));
    key(kKyk, VbKey::F3);
    EXPECT_EQ(field(12, QStringLiteral("会社名")), QStringLiteral("山田鉄筋"));
    code(QStringLiteral("12"));
    msgs.answer(Mb::Yes, QStringLiteral("取引先No12 山田鉄筋を削除してもよろしいですか？"));
    key(kKyk, VbKey::F3);
    // Deleting writes an ordinary half-width space into all eight fields, unlike registering,
    // which writes a full-width one for an empty field.
    for (const char* f : {"フリガナ", "会社名", "郵便番号", "住所1", "住所2", "TEL1", "TEL2", "FAX"})
        EXPECT_EQ(field(12, QString::fromUtf8(f)), QStringLiteral(" ")) << f;
    EXPECT_EQ(kyk()->grid()->Columns(1).Text(), QStringLiteral(" "));
}

TEST_F(SetkykTest, DeleteAllBlanksEveryCustomer)
{
    setCustomer(1, QStringLiteral("一"));
    setCustomer(400, QStringLiteral("四百"));
    open();
    msgs.answer(Mb::Yes, QStringLiteral("取引先を一括削除してもよろしいですか？"));
    key(kKyk, VbKey::F5);
    // All 400 rows are blank and, by the next line, still 400 in number. The rows are the slots
    // themselves, so deleting everything must not remove any.
    EXPECT_EQ(kyaku().scalar(QStringLiteral("SELECT COUNT(*) FROM T_取引先 WHERE 会社名 = ' ' AND FAX = ' '")).toInt(), 400);
    EXPECT_EQ(kyaku().scalar(QStringLiteral("SELECT COUNT(*) FROM T_取引先")).toInt(), 400);
}

// FINDDLG is the plain form from the fixture here, so only the customer screen's side is tested:
// its buttons go off and the finder is placed where the search button stands.
TEST_F(SetkykTest, SearchHandsTheListToTheFinder)
{
    open();
    key(kKyk, VbKey::F1);
    for (const char* b : {"btnSet", "btnSerch", "btnKYKprt", "btnDelete", "btnAllDelete"})
        EXPECT_FALSE(kyk()->control<QPushButton>(QString::fromLatin1(b))->isEnabled()) << b;
    ASSERT_TRUE(nav.isLoaded(QStringLiteral("FINDDLG")));
    EXPECT_EQ(nav.form(QStringLiteral("FINDDLG"))->pos(), kyk()->control(QStringLiteral("btnSerch"))->pos());
    // Keys still work while the buttons are disabled.
    code(QStringLiteral("401"));
    msgs.answer(Mb::OK, QStringLiteral("取引先コード１～４００"));
    key(kKyk, VbKey::Return);
}

TEST_F(SetkykTest, TheFinderMovesTheListAndTheCustomerIsSelected)
{
    // Puts the real finder in place of the plain form from SetUp; this has to happen before F1
    // opens it.
    nav.registerForm(QStringLiteral("FINDDLG"), [this](Navigator& n) -> Form* { return new FINDDLG(n, app); });
    setCustomer(1, QStringLiteral("ABC建設"));
    setCustomer(2, QStringLiteral("ABC工業"));
    setCustomer(3, QStringLiteral("XYZ組"));
    open();
    ASSERT_EQ(listCode(), 1);
    key(kKyk, VbKey::F1);
    const QString find = QStringLiteral("FINDDLG");
    ASSERT_TRUE(nav.isLoaded(find));
    focus(find, QStringLiteral("txtFindMoji"));
    setText(find, QStringLiteral("txtFindMoji"), QStringLiteral("ABC"));
    key(find, VbKey::F1);
    // The search begins behind the current record: from customer 1, which also matches, it goes to
    // 2.
    EXPECT_EQ(listCode(), 2);
    EXPECT_EQ(text(kKyk, QStringLiteral("txtKykCd")), QStringLiteral("2"));
    key(find, VbKey::F1);
    // From 2 it passes XYZ組, which does not match, and goes on from the start of the table to 1.
    EXPECT_EQ(listCode(), 1);
    key(find, VbKey::Escape);
    // Closing the finder gives the buttons back, which had been disabled when it opened.
    EXPECT_TRUE(kyk()->control<QPushButton>(QStringLiteral("btnSet"))->isEnabled());

    focus(kKyk, QStringLiteral("txtKykCd"));
    key(kKyk, VbKey::Return);
    ASSERT_TRUE(kyk()->inputViewShown());
    EXPECT_EQ(text(kKyk, QStringLiteral("txtKykNa")), QStringLiteral("ABC建設"));
}

TEST_F(SetkykTest, PrintWaitsForTheListProgramByPolling)
{
    open();
    // A list program that cannot start brings the list back without a box.
    key(kKyk, VbKey::F2);
    EXPECT_EQ(runner.starts().size(), 1);
    EXPECT_TRUE(msgs.shown().isEmpty());
    EXPECT_TRUE(nav.form(kKyk)->isVisible());

    runner.setInstalled(QStringLiteral("\\QMV\\Solkep.exe"));
    bool hiddenWhileRunning = false;
    // Runs while the program counts as running, the only moment at which the screen's being hidden
    // can be seen; afterwards it is visible again.
    runner.onRun(QStringLiteral("\\QMV\\Solkep.exe"), [&](const ProcessStart&) { hiddenWhileRunning = !nav.form(kKyk)->isVisible(); });
    key(kKyk, VbKey::F2);
    // Guards the at(1) calls below, which need a second start.
    ASSERT_EQ(runner.starts().size(), 2);
    EXPECT_EQ(runner.starts().at(1).mode, WaitMode::Poll);
    EXPECT_EQ(runner.starts().at(1).windowStyle, 1);
    EXPECT_TRUE(hiddenWhileRunning);
    EXPECT_TRUE(nav.form(kKyk)->isVisible());
}

// Leaving with 007 in the box sets code 7 and the name stored for it. Both start as customer 2, so
// a change to only one of them would show.
TEST_F(SetkykTest, ExitSetsTheCustomerCodeAndNameTogether)
{
    setCustomer(7, QStringLiteral("七番商店"));
    app.session.CurTorihikiCd = 2;
    app.session.CurTorihikiNa = QStringLiteral("二番");
    open();
    code(QStringLiteral("007"));
    key(kKyk, VbKey::Escape);
    EXPECT_FALSE(nav.isLoaded(kKyk));
    EXPECT_EQ(app.session.CurTorihikiCd, 7);
    EXPECT_EQ(app.session.CurTorihikiNa, QStringLiteral("七番商店"));
    EXPECT_EQ(front(), QStringLiteral("OPTMENU"));
}

// A page is 20 records, and a move that would leave the table is not made at all: 379 goes to 399,
// but 385 would be 405 and stays. Upwards, 21 goes to 1 and 20 stays.
TEST_F(SetkykTest, MovingThroughTheList)
{
    struct Case {
        int from;
        int key;
        int to;
    };
    const Case cases[] = {
        {5, VbKey::Down, 6}, {5, VbKey::Up, 4}, {1, VbKey::Up, 1}, {400, VbKey::Down, 400},
        {385, VbKey::PageDown, 385}, {379, VbKey::PageDown, 399}, {21, VbKey::PageUp, 1}, {20, VbKey::PageUp, 20},
    };
    open();
    for (const Case& c : cases) {
        code(QString::number(c.from));
        // Opening a customer and leaving with Escape is how the list is brought to stand on the
        // code; typing the code alone is not relied on for that.
        key(kKyk, VbKey::Return);
        key(kKyk, VbKey::Escape);  // back to the list, standing on the code
        ASSERT_EQ(listCode(), c.from);
        key(kKyk, c.key);
        EXPECT_EQ(listCode(), c.to) << c.from << " key " << c.key;
        // Moving in the list writes the code padded to three digits, so 6 reads 006, also when the
        // record did not change.
        EXPECT_EQ(text(kKyk, QStringLiteral("txtKykCd")), QStringLiteral("%1").arg(c.to, 3, 10, QLatin1Char('0')));
        // The old row has to lose its mark when the new one gets it; otherwise the count would
        // grow with each move.
        EXPECT_EQ(kyk()->grid()->SelBookmarks().Count(), 1);
    }
}

} // namespace qmv::zoriri::test

namespace qmv::zoriri::test {

// When storing fails, the input view stays open with the new name in its box, so the user can try
// again without typing it anew, and the row keeps the old name.
TEST_F(SetkykTest, AFailedRegisterSaysSoAndKeepsTheEntries)
{
    setCustomer(4, QStringLiteral("旧商店"));
    // The trigger refuses updates of customer 4 only, so the screen opens and loads normally and
    // the error comes just at F9.
    kyaku().exec(QStringLiteral("CREATE TRIGGER refuse4 BEFORE UPDATE ON T_取引先 WHEN OLD.会社コード = 4 "
                                "BEGIN SELECT RAISE(ABORT, 'customer 4 is locked'); END"));
    open();
    code(QStringLiteral("4"));
    key(kKyk, VbKey::Return);
    setText(kKyk, QStringLiteral("txtKykNa"), QStringLiteral("新商店"));
    msgs.answer(Mb::OK, QStringLiteral("取引先を登録できませんでした。"));
    key(kKyk, VbKey::F9);
    EXPECT_TRUE(kyk()->inputViewShown());
    EXPECT_EQ(text(kKyk, QStringLiteral("txtKykNa")), QStringLiteral("新商店"));
    EXPECT_EQ(field(4, QStringLiteral("会社名")), QStringLiteral("旧商店"));
    EXPECT_EQ(msgs.pending(), 0);
}

} // namespace qmv::zoriri::test
