// The three master forms in both their modes, driven by their boxes and keys.

#include "SettingsFixture.h"

#include "platform/db/Database.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/TextBox.h"
#include "zoriri/engine/MasterTables.h"
#include "zoriri/forms/MasterForm.h"

#include <QApplication>
#include <QClipboard>
#include <gtest/gtest.h>

namespace qmv::zoriri::test {

namespace {
// Runs the forms SETBUI, SETMEISY and SETFUGO by key presses, then compares the name tables, the
// boxes and the current record. The session fields ShukkabiMode and SyokuTourokuFlag choose the
// mode, so a test sets them before open(); in the second mode, opening SETBUI or SETFUGO also
// fills 部位名２テーブル. pick() brings a row into the boxes, F1 writes the name, F5 blanks it and Escape
// leaves the form. The forms share these keys but differ in how they treat row 0, numbers without
// a row, blanks and page steps.
const QString kBui = QStringLiteral("SETBUI");
const QString kMeisy = QStringLiteral("SETMEISY");
const QString kFugo = QStringLiteral("SETFUGO");
} // namespace

class MastersTest : public SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        registerMasterForms(nav, app);
    }
    MasterForm* open(const QString& name) { return showAs<MasterForm>(name); }
    // Table and field names cannot be bound as parameters, so they are quoted into the statement;
    // the row number is bound. The result is null for a missing row as well as for a NULL field.
    QVariant value(const QString& table, const QString& field, int n)
    {
        return torvel().scalar(QStringLiteral("SELECT %1 FROM %2 WHERE 番号 = ?")
                                   .arg(Database::quote(field), Database::quote(table)),
                               {n});
    }
    int rows(const QString& table)
    {
        return torvel().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(Database::quote(table))).toInt();
    }
    // An UPDATE, so the row must exist already: 部位名テーブル starts with rows 0 to 10, and any other
    // number would be passed over without an error. An empty QVariant writes NULL.
    void setMember(int n, const QVariant& name)
    {
        torvel().exec(QStringLiteral("UPDATE 部位名テーブル SET 部位名 = ? WHERE 番号 = ?"), {name, n});
    }
    QString msg(const QString& form) { return text(form, QStringLiteral("lblMsg")); }
    // Reads the data control's current record, not the number box, so it tells where the form
    // really stands even when the box holds something else.
    int currentNumber(const QString& form) { return formAs<MasterForm>(form)->data()->field(QStringLiteral("番号")).toInt(); }
    // Picks row n with the number box and Enter.
    void pick(const QString& form, const QString& box, int n)
    {
        enterText(form, box, QString::number(n));
        key(form, VbKey::Return);
    }
};

TEST_F(MastersTest, MemberNamesInNormalMode)
{
    setMember(3, QStringLiteral("柱"));
    open(kBui);
    EXPECT_TRUE(form(kBui)->control<DataGrid>(QStringLiteral("dbgBui"))->isVisible());
    EXPECT_EQ(focused(kBui), QStringLiteral("txtBuiNo"));
    EXPECT_EQ(text(kBui, QStringLiteral("txtBuiNo")), QStringLiteral(" "));
    EXPECT_EQ(msg(kBui), QStringLiteral("登録ＮＯを選択して下さい。     [PageUp・PageDown・↑・↓]=部位選択"));

    pick(kBui, QStringLiteral("txtBuiNo"), 3);
    EXPECT_EQ(focused(kBui), QStringLiteral("txtBuiNa"));
    EXPECT_EQ(text(kBui, QStringLiteral("txtBuiNa")), QStringLiteral("柱"));
    EXPECT_EQ(msg(kBui), QStringLiteral("部位名を入力して下さい（全角で４文字、半角で９文字まで）。        [↑]=部位選択へ戻る"));
    // Half-width blanks are cut from both ends but a full-width one is kept: the last half-width
    // blank goes, and 大梁 with its full-width blank is stored.
    setText(kBui, QStringLiteral("txtBuiNa"), QStringLiteral(" 大梁　 "));
    key(kBui, VbKey::Return);
    EXPECT_EQ(focused(kBui), QStringLiteral("btnRejist"));
    key(kBui, VbKey::F1);
    EXPECT_EQ(value(QStringLiteral("部位名テーブル"), QStringLiteral("部位名"), 3), QStringLiteral("大梁　"));
    EXPECT_EQ(focused(kBui), QStringLiteral("txtBuiNo"));
    // The grid's current row shows the stored name without the form being reopened.
    EXPECT_EQ(formAs<MasterForm>(kBui)->grid()->Columns(1).Text(), QStringLiteral("大梁　"));

    // Row 0 is the blank member; numbers of 100 and more are passed over.
    msgs.answer(Mb::OK, QStringLiteral("部位番号 0 は、空白固定です"));
    pick(kBui, QStringLiteral("txtBuiNo"), 0);
    setText(kBui, QStringLiteral("txtBuiNa"), QStringLiteral("床"));
    key(kBui, VbKey::F1);
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_EQ(value(QStringLiteral("部位名テーブル"), QStringLiteral("部位名"), 0), QString());
    // No message is queued here: F1 on 150 is passed over in silence, and the table keeps its 11
    // rows.
    setText(kBui, QStringLiteral("txtBuiNo"), QStringLiteral("150"));
    key(kBui, VbKey::F1);
    EXPECT_EQ(rows(QStringLiteral("部位名テーブル")), 11);

    // Delete blanks the name to one half-width blank, row 0 too.
    pick(kBui, QStringLiteral("txtBuiNo"), 3);
    key(kBui, VbKey::F5);
    EXPECT_EQ(value(QStringLiteral("部位名テーブル"), QStringLiteral("部位名"), 3), QStringLiteral(" "));
    EXPECT_EQ(text(kBui, QStringLiteral("txtBuiNa")), QString());
    // Set without Enter, and F5 still reaches row 0, so the key goes by the number in the box. The
    // refusal of row 0 applies to F1, not to F5.
    setText(kBui, QStringLiteral("txtBuiNo"), QStringLiteral("0"));
    key(kBui, VbKey::F5);
    EXPECT_EQ(value(QStringLiteral("部位名テーブル"), QStringLiteral("部位名"), 0), QStringLiteral(" "));

    key(kBui, VbKey::Escape);
    EXPECT_FALSE(nav.isLoaded(kBui));
    EXPECT_EQ(front(), QStringLiteral("OPTMENU"));
}

TEST_F(MastersTest, BrowseLimitsOfTheMemberMaster)
{
    open(kBui);
    pick(kBui, QStringLiteral("txtBuiNo"), 2);
    focus(kBui, QStringLiteral("txtBuiNo"));
    key(kBui, VbKey::Up);
    EXPECT_EQ(currentNumber(kBui), 1);
    // Up stops at row 1; row 0 can be reached by typing its number, but not by this key.
    key(kBui, VbKey::Up);
    EXPECT_EQ(currentNumber(kBui), 1);
    EXPECT_EQ(text(kBui, QStringLiteral("txtBuiNo")), QStringLiteral("1"));
    key(kBui, VbKey::PageDown);
    EXPECT_EQ(currentNumber(kBui), 1);  // 11 rows: no page to move
    // Nine steps lead from row 1 to row 10, the last; the other three must neither move further
    // nor take the focus out of the number box.
    for (int i = 0; i < 12; ++i)
        key(kBui, VbKey::Down);
    EXPECT_EQ(currentNumber(kBui), 10);
    EXPECT_EQ(focused(kBui), QStringLiteral("txtBuiNo"));
    // The number box takes digits only and nothing pasted.
    enterText(kBui, QStringLiteral("txtBuiNo"), QString());
    type(kBui, QStringLiteral("a1-2"));
    EXPECT_EQ(text(kBui, QStringLiteral("txtBuiNo")), QStringLiteral("12"));
    // The name box holds 9 bytes, typed or pasted: what does not fit is
    // refused with a beep, a paste whole; the number box takes nothing pasted.
    enterText(kBui, QStringLiteral("txtBuiNa"), QString());
    // A full-width character counts as 2 bytes: four make 8, and a fifth would make 10, over the
    // limit of 9.
    type(kBui, QStringLiteral("基礎梁基礎梁"));
    EXPECT_EQ(text(kBui, QStringLiteral("txtBuiNa")), QStringLiteral("基礎梁基"));
    // 2 half-width and 5 full-width characters are 12 bytes, so nothing at all is pasted. The
    // later text has 2 + 6 + 1 = 9 bytes and just fits.
    QApplication::clipboard()->setText(QStringLiteral("ab基礎梁基礎"));
    enterText(kBui, QStringLiteral("txtBuiNa"), QString());
    // Taken after the typing above, which beeps for its own refused characters, so that the paste
    // alone is counted.
    const int beeps = msgs.beeps();
    key(kBui, int('V'), VbKey::CtrlMask);
    EXPECT_EQ(text(kBui, QStringLiteral("txtBuiNa")), QString());
    EXPECT_EQ(msgs.beeps(), beeps + 1);
    QApplication::clipboard()->setText(QStringLiteral("ab基礎梁x"));
    key(kBui, int('V'), VbKey::CtrlMask);
    EXPECT_EQ(text(kBui, QStringLiteral("txtBuiNa")), QStringLiteral("ab基礎梁x"));
    QApplication::clipboard()->setText(QStringLiteral("7"));
    enterText(kBui, QStringLiteral("txtBuiNo"), QString());
    // Both paste keys are tried, Ctrl+V and Shift+Insert.
    key(kBui, int('V'), VbKey::CtrlMask);
    key(kBui, VbKey::Insert, VbKey::ShiftMask);
    EXPECT_EQ(text(kBui, QStringLiteral("txtBuiNo")), QString());
}

TEST_F(MastersTest, ProcessingDateModeFillsTheSecondTableAndKeepsForemen)
{
    app.session.ShukkabiMode = 2;
    setMember(1, QStringLiteral("基礎"));
    setMember(2, QVariant());
    // Row 12 has a name in the first table and none in the second; the fill must still give it a
    // full-width blank instead of 外.
    torvel().exec(QStringLiteral("INSERT INTO 部位名テーブル (番号, 部位名) VALUES (12, '外')"));
    // The three rows already in the second table each test one case: row 1 has a blank name that
    // the first table can supply, row 20 a NULL name, and row 30 a half-width blank. Marks and
    // foremen entered before must survive the fill.
    torvel().exec(QStringLiteral("INSERT INTO 部位名２テーブル (番号, 部位名, 記号, 職長名) VALUES (1, '　', 'K', '田中')"));
    torvel().exec(QStringLiteral("INSERT INTO 部位名２テーブル (番号, 部位名, 記号, 職長名) VALUES (20, NULL, 'M', '鈴木')"));
    torvel().exec(QStringLiteral("INSERT INTO 部位名２テーブル (番号, 部位名, 記号, 職長名) VALUES (30, ' ', '　', '　')"));
    open(kBui);
    EXPECT_TRUE(form(kBui)->control<DataGrid>(QStringLiteral("dbgBui2"))->isVisible());
    // The fill completes rows 0 to 99, the three existing ones included.
    EXPECT_EQ(rows(QStringLiteral("部位名２テーブル")), 100);
    const QString t2 = QStringLiteral("部位名２テーブル");
    EXPECT_EQ(value(t2, QStringLiteral("部位名"), 1), QStringLiteral("基礎"));
    EXPECT_EQ(value(t2, QStringLiteral("職長名"), 1), QStringLiteral("田中"));
    EXPECT_EQ(value(t2, QStringLiteral("記号"), 1), QStringLiteral("K"));
    // Row 2 is NULL in the first table and arrives as an empty name, while its foreman, which has
    // no source there, becomes a full-width blank.
    EXPECT_EQ(value(t2, QStringLiteral("部位名"), 2), QString());
    EXPECT_EQ(value(t2, QStringLiteral("職長名"), 2), QStringLiteral("　"));
    EXPECT_EQ(value(t2, QStringLiteral("部位名"), 12), QStringLiteral("　"));
    EXPECT_EQ(value(t2, QStringLiteral("部位名"), 20), QStringLiteral("　"));
    EXPECT_EQ(value(t2, QStringLiteral("職長名"), 20), QStringLiteral("鈴木"));
    // A half-width blank counts as a value here and stays; the NULL of row 20 was replaced.
    EXPECT_EQ(value(t2, QStringLiteral("部位名"), 30), QStringLiteral(" "));

    // Enter on a number without a row: the name box under 300.
    pick(kBui, QStringLiteral("txtBuiNo"), 5);
    setText(kBui, QStringLiteral("txtBuiNa"), QStringLiteral("柱"));
    // The name typed for row 5 stays in the box when the new number has no row, and F1 then adds
    // none: the count remains 100.
    pick(kBui, QStringLiteral("txtBuiNo"), 150);
    EXPECT_EQ(focused(kBui), QStringLiteral("txtBuiNa"));
    EXPECT_EQ(text(kBui, QStringLiteral("txtBuiNa")), QStringLiteral("柱"));
    key(kBui, VbKey::F1);
    EXPECT_EQ(rows(t2), 100);
    pick(kBui, QStringLiteral("txtBuiNo"), 300);
    EXPECT_EQ(focused(kBui), QStringLiteral("txtBuiNo"));

    // Page limits for rows 0 .. 99.
    pick(kBui, QStringLiteral("txtBuiNo"), 88);
    focus(kBui, QStringLiteral("txtBuiNo"));
    key(kBui, VbKey::PageDown);
    EXPECT_EQ(currentNumber(kBui), 99);
    pick(kBui, QStringLiteral("txtBuiNo"), 89);
    focus(kBui, QStringLiteral("txtBuiNo"));
    key(kBui, VbKey::PageDown);
    EXPECT_EQ(currentNumber(kBui), 89);
    pick(kBui, QStringLiteral("txtBuiNo"), 11);
    focus(kBui, QStringLiteral("txtBuiNo"));
    key(kBui, VbKey::PageUp);
    EXPECT_EQ(currentNumber(kBui), 0);
    key(kBui, VbKey::Escape);

    // A second opening writes nothing more.
    const int written = masters::fillMemberTable2(torvel());
    EXPECT_EQ(written, 0);
}

TEST_F(MastersTest, PositionNames)
{
    open(kMeisy);
    EXPECT_EQ(text(kMeisy, QStringLiteral("txtMeisyoNo")), QString());
    EXPECT_EQ(msg(kMeisy), QStringLiteral("登録ＮＯを選択して下さい。       [PageUp・PageDown・↑・↓]=名称選択"));
    key(kMeisy, VbKey::Return);  // an empty box looks up row 0
    EXPECT_EQ(currentNumber(kMeisy), 0);
    EXPECT_EQ(focused(kMeisy), QStringLiteral("txtMeisyoNa"));
    type(kMeisy, QStringLiteral("abcdefghijk"));
    EXPECT_EQ(text(kMeisy, QStringLiteral("txtMeisyoNa")), QStringLiteral("abcdefghij"));
    // Row 0 is an ordinary row in this form: F1 writes it without a message.
    setText(kMeisy, QStringLiteral("txtMeisyoNa"), QStringLiteral(" 上端筋 "));
    key(kMeisy, VbKey::F1);
    EXPECT_EQ(value(QStringLiteral("名称名テーブル"), QStringLiteral("名称名"), 0), QStringLiteral("上端筋"));
    key(kMeisy, VbKey::F5);
    EXPECT_EQ(value(QStringLiteral("名称名テーブル"), QStringLiteral("名称名"), 0), QString());
    // F5 stores an empty text here, not the half-width blank of SETBUI. A null and an empty
    // QString compare as equal, so this check is what rules out NULL.
    EXPECT_FALSE(value(QStringLiteral("名称名テーブル"), QStringLiteral("名称名"), 0).isNull());

    key(kMeisy, VbKey::Escape);
    // Deleted while the form is closed, so that it opens on a table with a gap at 50. Enter then
    // stays in the number box, and neither F1 nor F5 creates the row.
    torvel().exec(QStringLiteral("DELETE FROM 名称名テーブル WHERE 番号 = 50"));
    open(kMeisy);
    pick(kMeisy, QStringLiteral("txtMeisyoNo"), 50);
    EXPECT_EQ(focused(kMeisy), QStringLiteral("txtMeisyoNo"));
    setText(kMeisy, QStringLiteral("txtMeisyoNa"), QStringLiteral("x"));
    key(kMeisy, VbKey::F1);
    key(kMeisy, VbKey::F5);
    EXPECT_EQ(rows(QStringLiteral("名称名テーブル")), 99);

    // A page is 15 rows here and row 1 is the upper limit: 16 - 15 = 1 is allowed, but 15 - 15 = 0
    // is not, so PageUp from 15 does not move.
    pick(kMeisy, QStringLiteral("txtMeisyoNo"), 15);
    focus(kMeisy, QStringLiteral("txtMeisyoNo"));
    key(kMeisy, VbKey::PageUp);
    EXPECT_EQ(currentNumber(kMeisy), 15);
    pick(kMeisy, QStringLiteral("txtMeisyoNo"), 16);
    focus(kMeisy, QStringLiteral("txtMeisyoNo"));
    key(kMeisy, VbKey::PageUp);
    EXPECT_EQ(currentNumber(kMeisy), 1);
}

TEST_F(MastersTest, MarkModeIsTakenUnlessTheForemanFlagIsSet)
{
    app.session.ShukkabiMode = 2;  // the flag is 0: still marks
    open(kFugo);
    EXPECT_TRUE(form(kFugo)->control<DataGrid>(QStringLiteral("dbgFugo"))->isVisible());
    // With marks in use, opening the form leaves the second member table unfilled.
    EXPECT_EQ(rows(QStringLiteral("部位名２テーブル")), 0);
    pick(kFugo, QStringLiteral("txtFugoNo"), 0);
    type(kFugo, QStringLiteral("ABCDEF"));
    EXPECT_EQ(text(kFugo, QStringLiteral("txtFugoNa")), QStringLiteral("ABCDE"));
    key(kFugo, VbKey::F1);
    EXPECT_EQ(value(QStringLiteral("符号名テーブル"), QStringLiteral("符号名"), 0), QStringLiteral("ABCDE"));
    key(kFugo, VbKey::F5);
    EXPECT_EQ(value(QStringLiteral("符号名テーブル"), QStringLiteral("符号名"), 0), QString());
    torvel().exec(QStringLiteral("DELETE FROM 符号名テーブル WHERE 番号 = 500"));
    // A number without a row is not added in this mode; 999 is what the deletion left.
    enterText(kFugo, QStringLiteral("txtFugoNo"), QStringLiteral("500"));
    key(kFugo, VbKey::F1);
    EXPECT_EQ(rows(QStringLiteral("符号名テーブル")), 999);
}

TEST_F(MastersTest, ForemanModeFillsAddsAndRefusesZero)
{
    app.session.ShukkabiMode = 2;
    app.session.SyokuTourokuFlag = 1;
    torvel().exec(QStringLiteral("INSERT INTO 部位名２テーブル (番号, 部位名, 記号, 職長名) VALUES (0, '　', '　', '　')"));
    open(kFugo);
    const QString t2 = QStringLiteral("部位名２テーブル");
    EXPECT_TRUE(nav.isLoaded(kFugo));  // the fill leaves the form open
    EXPECT_EQ(text(kFugo, QStringLiteral("lblTitle")), QStringLiteral("職  長  登  録"));
    // Rows 1 to 10 are not created by this fill: 1 + 89 = 90. The null read for row 5 below
    // therefore means that there is no such row.
    EXPECT_EQ(rows(t2), 90);           // row 0 and the new rows 11 to 99
    EXPECT_EQ(value(t2, QStringLiteral("職長名"), 11), QStringLiteral("　"));
    EXPECT_TRUE(value(t2, QStringLiteral("職長名"), 5).isNull());
    // The data control counts the new rows too, so the form shows the table as it is after the
    // fill.
    EXPECT_EQ(formAs<MasterForm>(kFugo)->data()->RecordCount(), 90);

    // Unlike SETBUI, this mode adds a row for a number that has none. The insert sets the foreman
    // and leaves the member name NULL.
    pick(kFugo, QStringLiteral("txtFugoNo"), 150);
    EXPECT_EQ(focused(kFugo), QStringLiteral("txtFugoNa"));
    EXPECT_EQ(text(kFugo, QStringLiteral("txtFugoNa")), QString());
    setText(kFugo, QStringLiteral("txtFugoNa"), QStringLiteral("佐藤"));
    key(kFugo, VbKey::F1);
    EXPECT_EQ(value(t2, QStringLiteral("職長名"), 150), QStringLiteral("佐藤"));
    EXPECT_TRUE(value(t2, QStringLiteral("部位名"), 150).isNull());

    msgs.answer(Mb::OK, QStringLiteral("番号 0 は、空白固定です"));
    enterText(kFugo, QStringLiteral("txtFugoNo"), QStringLiteral("0"));
    setText(kFugo, QStringLiteral("txtFugoNa"), QStringLiteral("x"));
    key(kFugo, VbKey::F1);
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_EQ(value(t2, QStringLiteral("職長名"), 0), QStringLiteral("　"));
    key(kFugo, VbKey::F5);
    EXPECT_EQ(value(t2, QStringLiteral("職長名"), 0), QStringLiteral(" "));
    // The box shows the stored blank itself, whereas SETBUI empties its box after F5.
    EXPECT_EQ(text(kFugo, QStringLiteral("txtFugoNa")), QStringLiteral(" "));

    // Row 0 cannot be picked from the grid.
    MasterForm* f = formAs<MasterForm>(kFugo);
    f->data()->MoveFirst();
    f->grid()->flush();
    QApplication::processEvents();
    // The step away makes the return to row 0 a real change of row. The box then shows 1 and not
    // 0, although the rows here run 0, 11 to 99 and 150.
    f->data()->MoveNext();
    f->grid()->flush();
    f->data()->MoveFirst();
    f->grid()->flush();
    QApplication::processEvents();
    EXPECT_EQ(text(kFugo, QStringLiteral("txtFugoNo")), QStringLiteral("1"));

    // Reopening adds nothing more.
    key(kFugo, VbKey::Escape);
    open(kFugo);
    // The 90 filled rows and the added row 150.
    EXPECT_EQ(rows(t2), 91);
}

TEST_F(MastersTest, AFailingStatementSaysSoAndWritesNothing)
{
    open(kMeisy);
    // The trigger makes SQLite abort each UPDATE of the table, so F1 fails inside the database
    // after the form has opened normally. The stored name must stay as it was, and the typed one
    // must remain in the box.
    torvel().exec(QStringLiteral("CREATE TRIGGER no_names BEFORE UPDATE ON 名称名テーブル BEGIN SELECT RAISE(ABORT, 'locked'); END"));
    pick(kMeisy, QStringLiteral("txtMeisyoNo"), 4);
    setText(kMeisy, QStringLiteral("txtMeisyoNa"), QStringLiteral("x"));
    msgs.answer(Mb::OK, QStringLiteral("何も登録されていません"));
    key(kMeisy, VbKey::F1);
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_EQ(value(QStringLiteral("名称名テーブル"), QStringLiteral("名称名"), 4), QString());
    EXPECT_EQ(text(kMeisy, QStringLiteral("txtMeisyoNa")), QStringLiteral("x"));
}

} // namespace qmv::zoriri::test
