// Opening the entry form from the second menu, its load, layouts and colours.

#include "DadorFormTestSupport.h"

#include "platform/ui/TextBox.h"
#include "support/EntryTesting.h"

#include <QLabel>
#include <QPushButton>

namespace qmv::shared::test {
namespace {

using namespace shared::list;

// Five lines are stored before the entry opens, because its load decides from the last of them
// which row to start on; the FG5 checked below is the name of the fifth line.
TEST_F(DadorTest, SecondMenuF3OpensTheListOnTheNewRowWithTheMemberBoxFocused)
{
    addLines(5);
    openDador();
    EXPECT_EQ(dador()->windowTitle(), QStringLiteral("建築・zev入力"));
    EXPECT_FALSE(nav.form(QStringLiteral("SUBMENU"))->isVisible());
    EXPECT_EQ(grid()->columnCount(), 51);
    // The mode is 0 on a stored line, 1 on the new row while nothing is typed there, and 2 once
    // typing has begun the row.
    EXPECT_EQ(grid()->AddNewMode(), 1);  // the last line has a cut length
    EXPECT_EQ(grid()->Col(), DADOR::PosLabel);
    EXPECT_EQ(focused(), dador()->control<QWidget>(QStringLiteral("txtBui")));
    EXPECT_EQ(dador()->AddUpdateSW, QStringLiteral("ADD"));
    EXPECT_EQ(text(QStringLiteral("DADOR"), QStringLiteral("lblKojNo")), QStringLiteral("001"));
    EXPECT_EQ(text(QStringLiteral("DADOR"), QStringLiteral("lblKojNa")), QStringLiteral("北棟"));
    // The member box starts the new line from the last line.
    EXPECT_EQ(dador()->control<TextBox>(QStringLiteral("txtMeisyo"))->text(), QStringLiteral("FG5"));
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
}

TEST_F(DadorTest, WithoutAProjectNameProjectSelectionOpensInstead)
{
    setSlot(1, QStringLiteral("工事名"), QVariant());
    nav.hide(current());
    app.session.CurKojNa.clear();
    nav.show(QStringLiteral("SUBMENU"));
    // The name is cleared a second time after the menu shows, so that F3 finds none whatever the
    // showing of the menu put there.
    app.session.CurKojNa.clear();
    key(VbKey::F3);
    settle();
    EXPECT_EQ(current(), QStringLiteral("KOJSENTK"));
    EXPECT_FALSE(nav.isLoaded(QStringLiteral("DADOR")));
}

// A last line without a cut length was left unfinished: the entry opens on
// it, and what is typed goes into that line, which is never taken away
// (it was stored before the entry opened), however it is left.
TEST_F(DadorTest, ALastLineWithoutCutLengthIsOpenedForTyping)
{
    addLines(3);
    // A null value, not a zero, marks the cut length as never entered; the last check of this test
    // relies on it staying null.
    updateLine(3, QStringLiteral("伸切寸"), QVariant());
    openDador();
    EXPECT_EQ(grid()->AddNewMode(), 0);
    EXPECT_EQ(cell(QStringLiteral("行No")), QStringLiteral("3"));
    auto* bui = dador()->control<TextBox>(QStringLiteral("txtBui"));
    ASSERT_EQ(focused(), bui);
    qmv::test::typeIntoBox(bui, QStringLiteral("3"), VbKey::Return);
    settle();
    auto* kai = dador()->control<TextBox>(QStringLiteral("txtKai"));
    ASSERT_EQ(focused(), kai);
    qmv::test::typeIntoBox(kai, QStringLiteral("5"), VbKey::Return);
    settle();
    EXPECT_EQ(grid()->AddNewMode(), 0);
    EXPECT_EQ(cell(QStringLiteral("行No")), QStringLiteral("3"));
    dador()->Form_KeyDown(VbKey::Escape, 0);
    settle();
    EXPECT_FALSE(nav.isLoaded(QStringLiteral("DADOR")));
    ASSERT_EQ(allLines().size(), 3u);
    const ListLine l = line(3);
    EXPECT_EQ(l.bui, 3);
    EXPECT_EQ(l.kai, 5);
    EXPECT_EQ(l.meisyo, QStringLiteral("FG3"));
    EXPECT_FALSE(l.kirisun.has_value());
}

// The stored lines before the test, and the numbers the next line must get. A page holds twenty
// rows, so page is lines / 20 + 1 and row is lines % 20 + 1; pageRow is both in one text, parted
// by a carriage return, a slash and a carriage return.
struct NewRowCase {
    int lines;
    const char* pageRow;
    int page;
    int row;
};

class DadorNewRowTest : public DadorTest, public ::testing::WithParamInterface<NewRowCase> {};

TEST_P(DadorNewRowTest, ABegunNewRowIsNumberedAfterTheLastLine)
{
    const NewRowCase c = GetParam();
    addLines(c.lines);
    openDador();
    ASSERT_EQ(grid()->AddNewMode(), 1);
    grid()->setCol(DADOR::PosFutosa);
    grid()->flush();
    // One typed character is enough to begin the row: the mode goes from 1 to 2, and the numbers
    // and defaults checked below stand in cells nobody typed into.
    grid()->typeText(QStringLiteral("1"));
    EXPECT_EQ(grid()->AddNewMode(), 2);
    EXPECT_EQ(cell(QStringLiteral("行No")), QString::number(c.lines + 1));
    EXPECT_EQ(cell(QStringLiteral("頁行")), QString::fromUtf8(c.pageRow));
    EXPECT_EQ(cell(QStringLiteral("頁")), QString::number(c.page));
    EXPECT_EQ(cell(QStringLiteral("行")), QString::number(c.row));
    // These three are the defaults of a begun row, the same whatever number the line gets.
    EXPECT_EQ(cell(QStringLiteral("圧接")), QStringLiteral("0"));
    EXPECT_EQ(cell(QStringLiteral("予備2")), QStringLiteral("1"));
    EXPECT_EQ(cell(QStringLiteral("登録名")), QStringLiteral("0"));
}

// The cases stand at the edges of a page: 0 lines give page 1 row 1, 19 give the last row of page
// 1 (19 % 20 + 1 = 20), and 20 turn to page 2 row 1.
INSTANTIATE_TEST_SUITE_P(Numbers, DadorNewRowTest,
                         ::testing::Values(NewRowCase{0, "1\r /\r1", 1, 1}, NewRowCase{19, "1\r /\r20", 1, 20},
                                           NewRowCase{20, "2\r /\r1", 2, 1}),
                         [](const ::testing::TestParamInfo<NewRowCase>& i) {
                             // GoogleTest needs a different name for each case, so no two cases
                             // may have the same number of lines.
                             return "After" + std::to_string(i.param.lines) + "Lines";
                         });

TEST_F(DadorTest, EmptyListStartsOnTheNewRow)
{
    openDador();
    EXPECT_EQ(grid()->AddNewMode(), 1);
    // isVisibleTo asks whether the panel would show with the form, so the answer does not depend
    // on the form's own window being on the screen.
    EXPECT_TRUE(dador()->control<QWidget>(QStringLiteral("pnlBKMF"))->isVisibleTo(dador()));
    EXPECT_EQ(text(QStringLiteral("DADOR"), QStringLiteral("LblAddUpdate")), QStringLiteral("新規"));
}

// Esc returns to the second menu from every column, the keyboard in the
// form or in the list; a cell of the list being typed takes the first Esc,
// which cancels what is typed there only.
TEST_F(DadorTest, EscReturnsToTheSecondMenuFromEveryColumn)
{
    addLines(2);
    struct Case {
        const char* what;
        int col;
        bool editing;  // a stored line, its cell being typed
    };
    // Each pass opens the entry afresh and must end with it closed, or the next pass would not
    // start from the menu. The two stored lines are shared by all passes.
    for (const Case& c : {Case{"the cut length, the form", DADOR::PosKirisun, false},
                          Case{"the page/row column", DADOR::PosPageRow, false},
                          Case{"the count being typed", DADOR::PosHonsu, true}}) {
        SCOPED_TRACE(c.what);
        openDador();
        if (c.editing) {
            editMode();
            gotoLine(1);
        }
        grid()->setCol(c.col);
        grid()->flush();
        if (c.editing) {
            grid()->setFocus();
            grid()->typeText(QStringLiteral("5"));
            ASSERT_TRUE(grid()->EditActive());
            dador()->sendKey(VbKey::Escape);
            settle();
            // The first Esc must end the cell's typing and leave the form loaded; the Esc sent
            // after this block is the one that closes it.
            ASSERT_TRUE(nav.isLoaded(QStringLiteral("DADOR")));
            EXPECT_FALSE(grid()->EditActive());
        } else {
            dador()->setFocus();
        }
        dador()->sendKey(VbKey::Escape);
        settle();
        EXPECT_EQ(current(), QStringLiteral("SUBMENU"));
        EXPECT_FALSE(nav.isLoaded(QStringLiteral("DADOR")));
        EXPECT_EQ(line(1).honsu, 2);
    }
}

TEST_F(DadorTest, EscOnAnEmptyListLeavesFromAnyColumn)
{
    openDador();
    grid()->setCol(DADOR::PosKirisun);
    grid()->flush();
    // The handler is called directly here to check its result as well: true says that the form
    // took the key.
    EXPECT_TRUE(dador()->Form_KeyDown(VbKey::Escape, 0));
    settle();
    EXPECT_EQ(current(), QStringLiteral("SUBMENU"));
}

TEST_F(DadorTest, ShippingDateModeReturnsToTheTransferMenu)
{
    app.session.ShukkabiMode = 1;
    // In this mode the load asks for a date and then a memo, so both answers must be queued before
    // the form opens.
    msgs.answerInput(QStringLiteral("20240102")).answerInput(QStringLiteral("メモ"));
    openDador();
    grid()->setCol(DADOR::PosPageRow);
    grid()->flush();
    dador()->sendKey(VbKey::Escape);
    settle();
    EXPECT_EQ(current(), QStringLiteral("TNSOMENU"));
}

// One combination of settings and the column layout it must give. A position of -1 is what colOf
// returns for a field no column is bound to.
struct LayoutCase {
    int autoDador;
    int mode;
    int reader;
    int columns;
    // Position of 予備7, 予備4, 加工機ID, 転日付, 名称Cd (-1: not bound).
    int yobi7, yobi4, machine, tenDate, name;
    bool yobi7Shown, nameShown;
    int pageRowWidth;
};

class DadorLayoutTest : public DadorTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(DadorLayoutTest, ColumnsFollowTheMachineAndDateSettings)
{
    const LayoutCase c = GetParam();
    // The settings go in before the form opens, since the columns are laid out from them during
    // the load.
    app.AutoDadorUmu = static_cast<int16_t>(c.autoDador);
    app.session.ShukkabiMode = static_cast<int16_t>(c.mode);
    // The second menu reads the reader switch as it loads.
    setSetting(QStringLiteral("ルクソン設定"), QStringLiteral("定義体"), c.reader);
    if (c.mode == 1)
        msgs.answerInput(QStringLiteral("20240102")).answerInput(QStringLiteral(""));
    openDador();
    EXPECT_EQ(grid()->columnCount(), c.columns);
    EXPECT_EQ(colOf(QStringLiteral("予備7")), c.yobi7);
    EXPECT_EQ(colOf(QStringLiteral("予備4")), c.yobi4);
    EXPECT_EQ(colOf(QStringLiteral("加工機ID")), c.machine);
    EXPECT_EQ(colOf(QStringLiteral("転日付")), c.tenDate);
    EXPECT_EQ(colOf(QStringLiteral("名称Cd")), c.name);
    // The expected position serves as the index here, so yobi7 and name must be real columns in
    // every case; only machine may be -1.
    EXPECT_EQ(grid()->Columns(c.yobi7).Visible(), c.yobi7Shown);
    EXPECT_EQ(grid()->Columns(c.name).Visible(), c.nameShown);
    EXPECT_EQ(grid()->Columns(1).Width(), c.pageRowWidth);
    // Positions every layout shares.
    EXPECT_EQ(grid()->Columns(6).DataField(), QStringLiteral("伸切寸"));
    EXPECT_EQ(grid()->Columns(6).Caption(), QStringLiteral("切寸法"));
    EXPECT_EQ(grid()->Columns(42).DataField(), QStringLiteral("予備2"));
    EXPECT_EQ(grid()->Columns(6).Alignment(), GridAlign::Right);
    EXPECT_FALSE(grid()->Columns(0).Visible());
    if (c.yobi7Shown) {
        EXPECT_EQ(grid()->Columns(c.yobi7).Caption(), QStringLiteral("加工日"));
    }
}

// Mode 2 swaps 予備7 and 予備4 and shows 予備7. Mode 2 without the machine setting has 50 columns, which
// moves 転日付 and 名称Cd one place to the left. 名称Cd shows with reader 5 and is hidden with 0, and the
// page/row column narrows to 690 only with both the machine setting and mode 2.
INSTANTIATE_TEST_SUITE_P(Layouts, DadorLayoutTest,
                         ::testing::Values(LayoutCase{0, 0, 5, 51, 46, 45, -1, 48, 49, false, true, 750},
                                           LayoutCase{0, 1, 0, 51, 46, 45, -1, 48, 49, false, false, 750},
                                           LayoutCase{0, 2, 5, 50, 45, 46, -1, 47, 48, true, true, 750},
                                           LayoutCase{1, 0, 5, 51, 46, 45, 47, 48, 49, false, true, 750},
                                           LayoutCase{1, 2, 0, 51, 45, 46, 47, 48, 49, true, false, 690}),
                         [](const ::testing::TestParamInfo<LayoutCase>& i) {
                             return "AutoDador" + std::to_string(i.param.autoDador) + "_Mode"
                                    + std::to_string(i.param.mode) + "_Reader" + std::to_string(i.param.reader);
                         });

TEST_F(DadorTest, DiameterColoursComeFromTheSettingsAndMarksColourThePageRow)
{
    addLines(3);
    updateLine(1, QStringLiteral("太さ"), 25);
    updateLine(2, QStringLiteral("予備2"), 4);
    updateLine(3, QStringLiteral("頁行"), QStringLiteral("1\r /\r3S"));
    // The colour number holds red in its lowest byte, so 255 is pure red, QColor(255, 0, 0), and
    // not blue.
    setZavuv(QStringLiteral("zev"), QStringLiteral("径25の色"), QStringLiteral("255"));
    openDador();
    const int futosa = colOf(QStringLiteral("太さ"));
    const CellStyle d25 = grid()->cellStyle(0, futosa);
    // The check is fatal because the next line dereferences the optional, which is undefined when
    // it is empty.
    ASSERT_TRUE(d25.foreColor.has_value());
    EXPECT_EQ(*d25.foreColor, QColor(255, 0, 0));
    EXPECT_EQ(d25.bold.value_or(false), true);
    EXPECT_EQ(d25.fontSize.value_or(0), 12);
    // D13 has no setting: bold black.
    EXPECT_EQ(grid()->cellStyle(1, futosa).foreColor.value_or(QColor()), QColor(0, 0, 0));
    EXPECT_EQ(grid()->cellStyle(1, colOf(QStringLiteral("予備2"))).backColor.value_or(QColor()), QColor(255, 255, 0));
    // The S after the row number in 頁行 is what gives this cell its dark blue ground.
    EXPECT_EQ(grid()->cellStyle(2, 1).backColor.value_or(QColor()), QColor(0, 0, 192));
    EXPECT_FALSE(grid()->cellStyle(0, colOf(QStringLiteral("予備2"))).backColor.has_value());
}

TEST_F(DadorTest, ShownNumbersOfCutLengthAndTotals)
{
    addLines(4);
    // All three values are above 999, so that a thousands separator would show: the cut length and
    // the total get one, the count does not.
    updateLine(1, QStringLiteral("伸切寸"), 4500);
    updateLine(2, QStringLiteral("本数"), 1500);
    updateLine(3, QStringLiteral("合計"), 12345);
    openDador();
    EXPECT_EQ(grid()->cellText(0, 6), QStringLiteral("4,500"));
    EXPECT_EQ(grid()->cellText(1, 7), QStringLiteral("1500"));
    EXPECT_EQ(grid()->cellText(2, 9), QStringLiteral("12,345"));
}

} // namespace
} // namespace qmv::shared::test
