// The bulk transfer TNSO through its keys: the plan at opening shown in the
// weight grid, the header, one posting, and what the screen refuses.

#include "TransferFixture.h"

#include "platform/core/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "shared/forms/transfer/TransferScreen.h"
#include "shared/tally/WeightTable.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

namespace qmv::zoriri::test {
namespace {

using shared::tally::WeightTable;

const QString kTnso = QStringLiteral("TNSO");
const QString kMenu = QStringLiteral("TNSOMENU");

class BulkTransfer : public TransferTest {
protected:
    // Two D13 rows, a D10 row, a ウルボン row and a row without a standard length.
    void smallList()
    {
        bar(1, 13, 7.0, 2, 1750, 6);
        bar(2, 13, 7.0, 1, 3000, 2);
        bar(3, 10, 3.5, 4, 1000, 12);
        bar(4, 16, 7.0, 1, 1000, 7, {{"予備2", 2}});
        bar(5, 16, 13.0, 1, 13000, 1);
    }
    TransferScreen* screen() { return qobject_cast<TransferScreen*>(nav.form(kTnso)); }
};

TEST_F(BulkTransfer, OpensWithThePlanAndPostsItOnce)
{
    smallList();
    openFrom(kMenu, VbKey::F1, kTnso);
    EXPECT_EQ(nav.current()->windowTitle(), QStringLiteral("一括転送"));
    EXPECT_EQ(text(kTnso, QStringLiteral("lblKojNo")), QStringLiteral("1"));
    EXPECT_EQ(text(kTnso, QStringLiteral("lblKojNa")), QStringLiteral("北棟"));
    EXPECT_EQ(text(kTnso, QStringLiteral("lblKykCd")), QStringLiteral("7"));

    // The grid shows the engine's plan of the untransferred rows.
    const auto plan = figures({});
    EXPECT_EQ(cell(0, 0), QStringLiteral("D10"));
    EXPECT_EQ(cell(1, 1), WeightTable::weightText(plan.sums.Syu_TeiJyuuryoKei[1]));
    EXPECT_EQ(cell(1, 2), WeightTable::weightText(plan.sums.Syu_ToriJyuuryoKei[1]));
    EXPECT_EQ(cell(12, 0), QStringLiteral("合               計"));
    EXPECT_TRUE(cell(13, 1).endsWith(QStringLiteral(" ％")));
    EXPECT_EQ(cell(2, 1), QStringLiteral("0 ㎏"));
    // The rows that post nothing are listed under the grid, without a box.
    EXPECT_TRUE(text(kTnso, QStringLiteral("lblNotPosted")).contains(QStringLiteral("ウルボンは転送しません 1行")));
    auto* list = nav.current()->control<QListWidget>(QStringLiteral("lstNotPosted"));
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("1頁 4行  ウルボンは転送しません"));
    EXPECT_TRUE(msgs.shown().isEmpty());

    for (const char* b : {"cmdTnso", "cmdSyuusei", "cmdModosi"})
        EXPECT_FALSE(enabled(kTnso, QString::fromLatin1(b))) << b;
    EXPECT_EQ(focused(), QStringLiteral("txtYear"));
    // The date boxes take today's date from the pinned clock.
    EXPECT_EQ(text(kTnso, QStringLiteral("txtYear")), QStringLiteral("2024"));
    fillHeader();
    EXPECT_EQ(text(kTnso, QStringLiteral("txtMonth")), QStringLiteral("05"));
    EXPECT_EQ(text(kTnso, QStringLiteral("txtKoba")), QStringLiteral("2"));
    EXPECT_EQ(focused(), QStringLiteral("cmdTnso"));
    EXPECT_TRUE(enabled(kTnso, QStringLiteral("cmdTnso")));

    msgs.answer(Mb::OK, QStringLiteral("転送終了"));
    key(VbKey::F1);
    ASSERT_EQ(msgs.texts().size(), 1) << msgs.texts().join(u'/').toStdString();
    EXPECT_EQ(msgs.texts().last(), QStringLiteral("転送終了"));
    EXPECT_EQ(count(*genba, QStringLiteral("加工テーブル"), QStringLiteral("転日付 = '2024/05/03'")), 5);
    EXPECT_EQ(count(*torvel, QStringLiteral("T_日報月報"), QStringLiteral("工事No = 23 AND 加工場コード = 2")), 12);
    EXPECT_EQ(count(*zorez, QStringLiteral("T_出庫"), QStringLiteral("工事No = 23")), 2);
    EXPECT_EQ(count(*zorez, QStringLiteral("T_トータル")), 2);

    // The plan is spent: the screen still shows it, its lines say what was
    // done, and nothing posts again, also after a header change; F1 says why.
    EXPECT_EQ(current(), kTnso);
    EXPECT_EQ(cell(1, 1), WeightTable::weightText(plan.sums.Syu_TeiJyuuryoKei[1]));
    const QString counts = text(kTnso, QStringLiteral("lblNotPosted"));
    EXPECT_TRUE(counts.startsWith(QStringLiteral("転送した行 5行"))) << counts.toStdString();
    EXPECT_TRUE(counts.contains(QStringLiteral("重量を転送しなかった行: ウルボンは転送しません 1行"))) << counts.toStdString();
    EXPECT_FALSE(counts.contains(QStringLiteral("転送する行")));
    EXPECT_EQ(text(kTnso, QStringLiteral("MSGB")), QStringLiteral("転送しました。　[Esc]=終了"));
    const QString after = dump();
    for (const char* b : {"cmdTnso", "cmdSyuusei", "cmdModosi"})
        EXPECT_FALSE(enabled(kTnso, QString::fromLatin1(b))) << b;
    const QString again = TransferScreen::spentNotice(false);
    EXPECT_TRUE(again.contains(QStringLiteral("開き直して")));
    msgs.answer(Mb::OK, again);
    key(VbKey::F1);
    setText(QStringLiteral("txtKoba"), QStringLiteral("3"));
    msgs.answer(Mb::OK, again);
    key(VbKey::F1);
    EXPECT_EQ(dump(), after);
    EXPECT_EQ(msgs.texts().size(), 3);
    EXPECT_EQ(msgs.pending(), 0);
    escape();
    EXPECT_EQ(current(), kMenu);
    EXPECT_FALSE(nav.isLoaded(kTnso));
}

TEST_F(BulkTransfer, EachBoxPutsItsOwnHintOnTheMessageLine)
{
    smallList();
    openFrom(kMenu, VbKey::F1, kTnso);
    auto hint = [&] { return text(kTnso, QStringLiteral("MSGB")); };
    EXPECT_EQ(focused(), QStringLiteral("txtYear"));
    EXPECT_EQ(hint(), QStringLiteral("出荷日（在庫転送日）を入力して下さい　（西暦　年）"));
    // Enter walks the boxes; each one the focus reaches says what it takes.
    struct Step {
        const char* typed;  // "" keeps what the box proposes
        const char* box;
        const char* hint;
    } steps[] = {
        {"", "txtMonth", "出荷日（在庫転送日）を入力して下さい　（月）"},
        {"", "txtDay", "出荷日（在庫転送日）を入力して下さい　（日）"},
        {"", "txtKojNo", "転送先の工事NOを入力して下さい　（1～500）　[PageUp・PageDown]=一覧"},
        {"24", "txtKoba", "加工場コードを入力して下さい　（1～6）"},  // a stock project without a name
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.box);
        if (*st.typed)
            type(QString::fromLatin1(st.typed));
        enter();
        ASSERT_EQ(focused(), QString::fromLatin1(st.box));
        EXPECT_EQ(hint(), QString::fromUtf8(st.hint));
    }
    // Back up to the project box, then a named project leads to 転送, and
    // Enter there would post: the line says so.
    key(VbKey::Up);
    EXPECT_EQ(hint(), QStringLiteral("転送先の工事NOを入力して下さい　（1～500）　[PageUp・PageDown]=一覧"));
    setText(QStringLiteral("txtKojNo"), QString::number(kTarget));
    enter();
    ASSERT_EQ(focused(), QStringLiteral("cmdTnso"));
    EXPECT_EQ(hint(), QStringLiteral("[Enter]・[F1]=転送　　[Esc]=終了"));
    // A yard typed there goes to the yard box, which says what it takes;
    // its Enter goes on to 重量入力, and the line names what Enter does now.
    type(QStringLiteral("3"));
    ASSERT_EQ(focused(), QStringLiteral("txtKoba"));
    EXPECT_EQ(text(kTnso, QStringLiteral("txtKoba")), QStringLiteral("3"));
    EXPECT_EQ(hint(), QStringLiteral("加工場コードを入力して下さい　（1～6）"));
    enter();
    ASSERT_EQ(focused(), QStringLiteral("cmdSyuusei"));
    EXPECT_EQ(hint(), QStringLiteral("[Enter]=重量入力　　[F1]=転送　　[Esc]=終了"));
    EXPECT_TRUE(msgs.shown().isEmpty());
    // That Enter opens the weight correction and posts nothing.
    const QString before = dump();
    msgs.answer(Mb::OK, TransferScreen::inputNotice());
    enter();
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_EQ(focused(), QStringLiteral("dbgJS"));
    EXPECT_EQ(dump(), before);
}

// Every button of the screen names on the message line what Enter does on
// it, as the boxes name what they take.
TEST_F(BulkTransfer, EveryButtonSaysWhatEnterDoes)
{
    smallList();
    openFrom(kMenu, VbKey::F1, kTnso);
    fillHeaderByMouse();
    const QList<QPushButton*> buttons = nav.current()->findChildren<QPushButton*>();
    ASSERT_FALSE(buttons.isEmpty());
    for (QPushButton* b : buttons) {
        const QString name = b->objectName();
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(b->isEnabled());
        b->setFocus();
        ASSERT_EQ(focused(), name);
        const QString said = text(kTnso, QStringLiteral("MSGB"));
        EXPECT_EQ(said, TransferScreen::hint(name));
        EXPECT_TRUE(said.startsWith(QStringLiteral("[Enter]"))) << said.toStdString();
    }
}

// Enter on 重量入力 opens the weight correction, where F1 does nothing and
// Esc ends the correction, not the screen: the message line says what the
// keys do there, and again once a header box brought 転送 back, and once
// the correction has ended.
TEST_F(BulkTransfer, TheWeightCorrectionSaysWhatItsKeysDo)
{
    smallList();
    openFrom(kMenu, VbKey::F1, kTnso);
    fillHeader();
    ASSERT_EQ(focused(), QStringLiteral("cmdTnso"));
    auto hint = [&] { return text(kTnso, QStringLiteral("MSGB")); };
    nav.current()->control<QWidget>(QStringLiteral("cmdSyuusei"))->setFocus();
    ASSERT_EQ(hint(), TransferScreen::hint(QStringLiteral("cmdSyuusei")));
    msgs.answer(Mb::OK, TransferScreen::inputNotice());
    enter();
    ASSERT_EQ(focused(), QStringLiteral("dbgJS"));
    EXPECT_EQ(hint(), QStringLiteral("重量を修正して下さい　　[Enter]=確定　　[Esc]=重量入力の終了"));
    EXPECT_FALSE(hint().contains(QStringLiteral("[F1]")));

    // F1 posts nothing and says nothing; Enter takes the cell typed.
    const QString before = dump();
    const int boxes = int(msgs.shown().size());
    key(VbKey::F1);
    EXPECT_EQ(dump(), before);
    EXPECT_EQ(msgs.shown().size(), boxes);
    auto* grid = nav.current()->control<DataGrid>(QStringLiteral("dbgJS"));
    grid->typeText(QStringLiteral("1234"));
    grid->sendKey(VbKey::Return);
    EXPECT_EQ(cell(0, 1), QStringLiteral("1,234 ㎏"));
    EXPECT_EQ(hint(), TransferScreen::hint(QStringLiteral("dbgJS.input")));

    // A header box changed meanwhile brings 転送 back, and F1 with it.
    setText(QStringLiteral("txtKoba"), QStringLiteral("2 "));
    ASSERT_EQ(focused(), QStringLiteral("dbgJS"));
    EXPECT_EQ(hint(), QStringLiteral("重量を修正して下さい　　[Enter]=確定　　[F1]=転送　　[Esc]=重量入力の終了"));

    // Esc ends the correction and keeps the screen, the keyboard in the
    // grid, where F1 posts and Esc ends.
    escape();
    EXPECT_EQ(current(), kTnso);
    ASSERT_EQ(focused(), QStringLiteral("dbgJS"));
    EXPECT_EQ(hint(), QStringLiteral("[F1]=転送　　[Esc]=終了"));
    EXPECT_EQ(dump(), before);
    msgs.answer(Mb::OK, QStringLiteral("転送終了"));
    key(VbKey::F1);
    EXPECT_NE(dump(), before);
    EXPECT_EQ(hint(), TransferScreen::hint(QStringLiteral("done")));
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
}

TEST_F(BulkTransfer, F1OnAListWithNothingToTransferSaysSo)
{
    bar(1, 13, 7.0, 2, 1750, 6, {{"転日付", QStringLiteral("2024/01/01")}});
    openFrom(kMenu, VbKey::F1, kTnso);
    const QString before = dump();
    // Without a full header F1 holds silently, as the buttons show.
    key(VbKey::F1);
    EXPECT_TRUE(msgs.shown().isEmpty());
    fillHeaderByMouse();
    EXPECT_FALSE(enabled(kTnso, QStringLiteral("cmdTnso")));
    msgs.answer(Mb::OK, TransferScreen::nothingNotice());
    key(VbKey::F1);
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_EQ(dump(), before);
}

TEST_F(BulkTransfer, TheHeaderIsCheckedAgainAtTheTransfer)
{
    smallList();
    openFrom(kMenu, VbKey::F1, kTnso);
    const QString before = dump();
    struct Case {
        const char *year, *month, *day, *project, *yard;
        const char* box;
        const char* message;
    } cases[] = {
        {"2024", "4", "31", "23", "2", "txtDay", "転送年月日が正しくありません。"},
        {"1989", "12", "1", "23", "2", "txtYear", "転送年月日が正しくありません。"},
        {"2024", "13", "1", "23", "2", "txtMonth", "転送年月日が正しくありません。"},
        {"2024", "5", "3", "501", "2", "txtKojNo", "転送先工事NOは1～500で入力して下さい。"},
        {"2024", "5", "3", "0", "2", "txtKojNo", "転送先工事NOは1～500で入力して下さい。"},
        {"2024", "5", "3", "23", "7", "txtKoba", "加工場コードは1～6で入力して下さい。"},
        {"2024", "5", "3", "23", "x", "txtKoba", "加工場コードは1～6で入力して下さい。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        // Filled without Enter, as by the mouse.
        setText(QStringLiteral("txtYear"), QString::fromLatin1(c.year));
        setText(QStringLiteral("txtMonth"), QString::fromLatin1(c.month));
        setText(QStringLiteral("txtDay"), QString::fromLatin1(c.day));
        setText(QStringLiteral("txtKojNo"), QString::fromLatin1(c.project));
        setText(QStringLiteral("txtKoba"), QString::fromLatin1(c.yard));
        ASSERT_TRUE(enabled(kTnso, QStringLiteral("cmdTnso")));
        msgs.answer(Mb::OK, QString::fromUtf8(c.message));
        key(VbKey::F1);
        EXPECT_EQ(focused(), QString::fromLatin1(c.box));
        EXPECT_EQ(dump(), before);
    }
    // 2024/5/3 and 2024/05/03 are one day.
    setText(QStringLiteral("txtKoba"), QStringLiteral("3a"));   // read as 3
    setText(QStringLiteral("txtMonth"), QStringLiteral("5"));
    setText(QStringLiteral("txtDay"), QStringLiteral("3"));
    setText(QStringLiteral("txtKojNo"), QStringLiteral("23"));
    msgs.answer(Mb::OK, QStringLiteral("転送終了"));
    key(VbKey::F1);
    EXPECT_EQ(count(*genba, QStringLiteral("加工テーブル"), QStringLiteral("転日付 = '2024/05/03'")), 5);
    EXPECT_EQ(count(*torvel, QStringLiteral("T_日報月報"), QStringLiteral("加工場コード = 3")), 12);
}

TEST_F(BulkTransfer, TheProjectBoxMovesTheFocusOnlyOnItsEnter)
{
    smallList();
    zorez->exec("UPDATE T_工事 SET 工事名 = '名前だけ', 加工場コード = NULL WHERE 工事No = 25");
    openFrom(kMenu, VbKey::F1, kTnso);
    setText(QStringLiteral("txtYear"), QStringLiteral("2024"));
    setText(QStringLiteral("txtMonth"), QStringLiteral("5"));
    setText(QStringLiteral("txtDay"), QStringLiteral("3"));
    setText(QStringLiteral("txtKoba"), QStringLiteral("2"));
    nav.current()->control<QWidget>(QStringLiteral("txtKojNo"))->setFocus();
    type(QStringLiteral("1"));
    // All five hold text: the button is ready, yet the focus stays for "12".
    EXPECT_TRUE(enabled(kTnso, QStringLiteral("cmdTnso")));
    EXPECT_EQ(focused(), QStringLiteral("txtKojNo"));
    type(QStringLiteral("2"));
    EXPECT_EQ(text(kTnso, QStringLiteral("txtKojNo")), QStringLiteral("12"));

    struct Case {
        const char* project;
        const char* focus;
        const char* yard;
    } cases[] = {
        {"23", "cmdTnso", "2"},      // named: the yard comes from the stock side
        {"24", "txtKoba", "5"},      // no name: the yard box is asked
        {"25", "txtKoba", "5"},      // a name without a yard code: the box as it is
        {"501", "txtKojNo", "5"},    // outside 1 to 500: nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.project);
        setText(QStringLiteral("txtKoba"), QStringLiteral("5"));
        nav.current()->control<QWidget>(QStringLiteral("txtKojNo"))->setFocus();
        setText(QStringLiteral("txtKojNo"), QString::fromLatin1(c.project));
        enter();
        EXPECT_EQ(focused(), QString::fromLatin1(c.focus));
        EXPECT_EQ(text(kTnso, QStringLiteral("txtKoba")), QString::fromLatin1(c.yard));
    }
    // A named project while a date box is empty: the focus goes there, not to
    // the disabled button.
    setText(QStringLiteral("txtDay"), QString());
    nav.current()->control<QWidget>(QStringLiteral("txtKojNo"))->setFocus();
    setText(QStringLiteral("txtKojNo"), QStringLiteral("23"));
    enter();
    EXPECT_EQ(focused(), QStringLiteral("txtDay"));
    EXPECT_TRUE(msgs.shown().isEmpty());
}

TEST_F(BulkTransfer, HeaderBoxesTakeDigitsAndMoveByEnterAndUp)
{
    openFrom(kMenu, VbKey::F1, kTnso);
    EXPECT_EQ(focused(), QStringLiteral("txtYear"));
    setText(QStringLiteral("txtYear"), QString());
    type(QStringLiteral("2a0-2.4"));
    EXPECT_EQ(text(kTnso, QStringLiteral("txtYear")), QStringLiteral("2024"));
    key(VbKey::Insert, VbKey::ShiftMask);
    EXPECT_EQ(text(kTnso, QStringLiteral("txtYear")), QStringLiteral("2024"));
    enter();
    EXPECT_EQ(focused(), QStringLiteral("txtMonth"));
    setText(QStringLiteral("txtMonth"), QStringLiteral("13"));
    enter();
    EXPECT_EQ(focused(), QStringLiteral("txtMonth"));   // refused, no message
    key(VbKey::Up);
    EXPECT_EQ(focused(), QStringLiteral("txtYear"));
    setText(QStringLiteral("txtYear"), QStringLiteral("1989"));
    enter();
    EXPECT_EQ(focused(), QStringLiteral("txtYear"));
    setText(QStringLiteral("txtYear"), QStringLiteral("2024"));
    enter();
    setText(QStringLiteral("txtMonth"), QStringLiteral("12"));
    enter();
    EXPECT_EQ(focused(), QStringLiteral("txtDay"));
    setText(QStringLiteral("txtDay"), QStringLiteral("32"));
    enter();
    EXPECT_EQ(focused(), QStringLiteral("txtDay"));
    setText(QStringLiteral("txtDay"), QStringLiteral("31"));
    enter();
    EXPECT_EQ(focused(), QStringLiteral("txtKojNo"));
    EXPECT_TRUE(visible(kTnso, QStringLiteral("dbgKoj")));
    key(VbKey::Up);
    EXPECT_EQ(focused(), QStringLiteral("txtDay"));
    EXPECT_FALSE(visible(kTnso, QStringLiteral("dbgKoj")));
    // The yard box takes any character; its list stays hidden on this screen.
    nav.current()->control<QWidget>(QStringLiteral("txtKoba"))->setFocus();
    type(QStringLiteral("3b"));
    EXPECT_EQ(text(kTnso, QStringLiteral("txtKoba")), QStringLiteral("3b"));
    EXPECT_FALSE(visible(kTnso, QStringLiteral("dbgKoba")));
    EXPECT_TRUE(msgs.shown().isEmpty());
}

} // namespace
} // namespace qmv::zoriri::test
