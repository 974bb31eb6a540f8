// Project selection driven by its keys.

#include "ProjectFixture.h"

#include "platform/core/DataRoot.h"
#include "platform/grid/DataGrid.h"
#include "zoriri/forms/KOJSENTK.h"

#include <QApplication>
#include <QTableView>
#include <QFontMetrics>
#include <QTest>
#include <gtest/gtest.h>

namespace qmv::zoriri::test {

// The helpers read three separate places: the grid's current row, the session in memory and the
// ini file. A step may move one and leave the others, so tests compare them apart.
class KojsentkTest : public ProjectTest {
protected:
    KOJSENTK* open() { return showAs<KOJSENTK>(QStringLiteral("KOJSENTK")); }
    // Reads the number of the record the data control stands on, not the text of the number box,
    // so a typed but unentered number does not show here. The selection form must be loaded.
    int gridSlot() { return form(QStringLiteral("KOJSENTK"))->findChild<DataControl*>(QStringLiteral("datKoj"))->field(QStringLiteral("番号")).toInt(); }
    // Fills the number box without pressing Enter. The grid stays where it was until a key acts on
    // the number.
    void number(const QString& n) { enterText(QStringLiteral("KOJSENTK"), QStringLiteral("txtKojNo"), n); }
    // The project name written to the ini file. It changes when a slot is chosen, while opening a
    // slot's registration leaves it alone, so tests use it to tell the two apart.
    QString handOff() { return ini(QStringLiteral("データ"), QStringLiteral("選択ＤＢ名")); }
};

TEST_F(KojsentkTest, OpensOnTheCurrentProject)
{
    // The session must be filled before the form opens, because the form takes its starting row,
    // labels and number box from it. This title is written to no register row here, so the label
    // can only have it from the session.
    app.session.CurKojNo = 12;
    app.session.CurKojNa = QStringLiteral("現在の工事");
    open();
    EXPECT_EQ(gridSlot(), 12);
    EXPECT_EQ(text(QStringLiteral("KOJSENTK"), QStringLiteral("lblKojNo")), QStringLiteral("12"));
    EXPECT_EQ(text(QStringLiteral("KOJSENTK"), QStringLiteral("lblKoujiMei")), QStringLiteral("現在の工事"));
    EXPECT_EQ(text(QStringLiteral("KOJSENTK"), QStringLiteral("txtKojNo")), QStringLiteral("12"));
    EXPECT_EQ(focused(QStringLiteral("KOJSENTK")), QStringLiteral("txtKojNo"));
}

TEST_F(KojsentkTest, EnterLoadsTheWholeRecordOfTheSlot)
{
    setCustomer(8, QStringLiteral("山田鉄筋"));
    // The formal name is stored with a trailing space on purpose: one session variable keeps the
    // space and the other loses it. The last two arguments are the customer code and the length of
    // the first name line.
    setSlot(7, QStringLiteral("新宿"), QStringLiteral("新宿ビル新築工事 "), 8, 4);
    // The program held another project with another customer before.
    app.session.CurKojNo = 3;
    app.session.CurTorihikiCd = 99;
    app.session.CurTorihikiNa = QStringLiteral("別の取引先");
    open();
    number(QStringLiteral("7"));
    key(QStringLiteral("KOJSENTK"), VbKey::Return);
    const Session& s = app.session;
    EXPECT_EQ(s.CurKojNo, 7);
    // Enter puts the formal name here, not the display name 新宿, and leaves its trailing space. F3,
    // F4 and the continue button put the display name here instead.
    EXPECT_EQ(s.CurKojNa, QStringLiteral("新宿ビル新築工事 "));
    EXPECT_EQ(s.CurKojLongNa, QStringLiteral("新宿ビル新築工事"));
    EXPECT_EQ(s.CurKojKugiriSu, 4);
    EXPECT_EQ(s.CurTorihikiCd, 8);
    EXPECT_EQ(s.CurTorihikiNa, QStringLiteral("山田鉄筋"));
    // The file name carries the slot padded to three digits, so 7 gives GENBA007.MDB, and session
    // and ini file must agree on it.
    EXPECT_EQ(s.SentakuDBMei, QStringLiteral("GENBA007.MDB"));
    EXPECT_EQ(handOff(), QStringLiteral("GENBA007.MDB"));
    EXPECT_EQ(gridSlot(), 7);
    EXPECT_EQ(text(QStringLiteral("KOJSENTK"), QStringLiteral("lblKojNo")), QStringLiteral("7"));
    EXPECT_EQ(focused(QStringLiteral("KOJSENTK")), QStringLiteral("CommandF4"));
}

TEST_F(KojsentkTest, EnterOnANumberWithoutSlotKeepsTheProject)
{
    app.session.CurKojNo = 5;
    // Number and file name are set as a pair for slot 5, so that after the refused Enter the ini
    // file can be checked against what the session held all along.
    app.session.SentakuDBMei = QStringLiteral("GENBA005.MDB");
    open();
    number(QStringLiteral("0"));
    key(QStringLiteral("KOJSENTK"), VbKey::Return);
    EXPECT_EQ(app.session.CurKojNo, 5);
    EXPECT_EQ(handOff(), QStringLiteral("GENBA005.MDB"));
    EXPECT_EQ(gridSlot(), 5);
    // An accepted number moves the keyboard to CommandF4. A refused one leaves it in the box,
    // ready to be typed again.
    EXPECT_EQ(focused(QStringLiteral("KOJSENTK")), QStringLiteral("txtKojNo"));
}

TEST_F(KojsentkTest, PagingKeys)
{
    // The grid stands on `from`; the number box then holds `box`, typed
    // without Enter. The distance of PageDown and PageUp near the ends is
    // reckoned from the box; whether the grid is near an end, from the grid.
    struct Case {
        int from;
        int box;
        int key;
        int to;
    };
    // At the bottom, 481 is past 480, so the step is 500 - 481 = 19 rows and ends on 500, while
    // 480 is not past it and goes the full 20, also to 500. At the top, 19 is below 20, so the
    // step is 1 - 19, 18 rows up to 1. Up on 1 and Down on 500 stay put.
    const Case cases[] = {
        {481, 481, VbKey::PageDown, 500}, {480, 480, VbKey::PageDown, 500}, {100, 100, VbKey::PageDown, 120},
        {19, 19, VbKey::PageUp, 1},       {100, 100, VbKey::PageUp, 80},    {10, 10, VbKey::Down, 11},
        {10, 10, VbKey::Up, 9},           {1, 1, VbKey::Up, 1},             {500, 500, VbKey::Down, 500},
        // Grid past 480, box 490: 500 - 490 = 10 rows down, not onto 500.
        {485, 490, VbKey::PageDown, 495},
        // Grid at 470 is not past 480, whatever the box says: 20 rows.
        {470, 490, VbKey::PageDown, 490},
        // Grid below 20, box 5: 1 - 5 = 4 rows up, not onto 1.
        {15, 5, VbKey::PageUp, 11},
        // Grid at 25 is not below 20: 20 rows up.
        {25, 10, VbKey::PageUp, 5},
        // Up and Down go one row from the grid, whatever the box holds.
        {200, 300, VbKey::Down, 201},
        {200, 1, VbKey::Up, 199},
    };
    // The form stays open for the whole table, so each case first sets its own starting row with
    // Enter and does not depend on where the case before it ended.
    open();
    auto* f = form(QStringLiteral("KOJSENTK"));
    auto* grid = f->findChild<DataGrid*>(QStringLiteral("dbgKoj"));
    for (const Case& c : cases) {
        number(QString::number(c.from));
        key(QStringLiteral("KOJSENTK"), VbKey::Return);
        // An assertion that stops the test, since the distances checked below mean nothing from a
        // wrong starting row.
        ASSERT_EQ(gridSlot(), c.from);
        number(QString::number(c.box));
        ASSERT_EQ(gridSlot(), c.from) << "typing moved the grid";
        key(QStringLiteral("KOJSENTK"), c.key);
        EXPECT_EQ(gridSlot(), c.to) << c.from << " box " << c.box << " key " << c.key;
        // The paging key also writes the row it reached into the box, replacing the typed number:
        // grid 485 with box 490 ends with 495 in both.
        EXPECT_EQ(text(QStringLiteral("KOJSENTK"), QStringLiteral("txtKojNo")), QString::number(c.to));
        // Exactly one row may be marked, and it must be the current one. A row left marked by an
        // earlier move would raise the count.
        EXPECT_EQ(grid->SelBookmarks().Count(), 1);
        EXPECT_EQ(grid->SelBookmarks().Item(0), grid->Bookmark());
    }
}

TEST_F(KojsentkTest, F3AndF4OpenTheWeightEntryOfANamedSlot)
{
    // The casts make both pairs std::pair<int, int>, as the braced list needs one element type. F3
    // must give input mode 6 and F4 mode 7.
    for (const auto& [fkey, mode] : {std::pair{int(VbKey::F3), 6}, std::pair{int(VbKey::F4), 7}}) {
        setSlot(20, QStringLiteral(" 渋谷 "), QStringLiteral("渋谷駅前"), 0);
        open();
        number(QStringLiteral("20"));
        key(QStringLiteral("KOJSENTK"), VbKey::Return);
        key(QStringLiteral("KOJSENTK"), fkey);
        EXPECT_EQ(app.session.JR_InputMode, mode);
        // The display name is stored with a space on either side and reaches the session trimmed,
        // in place of the formal name that Enter had put there.
        EXPECT_EQ(app.session.CurKojNa, QStringLiteral("渋谷"));
        EXPECT_EQ(app.session.CurKojLongNa, QStringLiteral("渋谷駅前"));
        EXPECT_EQ(handOff(), QStringLiteral("GENBA020.MDB"));
        EXPECT_FALSE(nav.isLoaded(QStringLiteral("KOJSENTK")));
        EXPECT_EQ(front(), QStringLiteral("JR"));
        // The key closed the selection and brought up the entry form. Unloading that form lets the
        // second pass open the selection afresh.
        nav.unload(QStringLiteral("JR"));
    }
}

TEST_F(KojsentkTest, NumbersOutsideTheRegisterOnlyBeep)
{
    open();
    // Slots run from 1 to 500, so these are one below the range, one just above it and one with
    // more than three digits.
    for (const QString& n : {QStringLiteral("0"), QStringLiteral("1234"), QStringLiteral("501")}) {
        for (int k : {int(VbKey::F3), int(VbKey::F4), int(VbKey::F5)}) {
            number(n);
            // The beep counter runs on through the loops, so each key is checked by the difference
            // of one.
            const int beeps = msgs.beeps();
            key(QStringLiteral("KOJSENTK"), k);
            EXPECT_EQ(msgs.beeps(), beeps + 1) << n.toStdString() << " key " << k;
            EXPECT_FALSE(nav.isLoaded(QStringLiteral("KOJTOURK")));
            EXPECT_FALSE(nav.isLoaded(QStringLiteral("JR")));
        }
    }
    // 234 is what the last three digits of 1234 would give, and 000 what 0 would give. Neither
    // file may come into being from a refused number.
    EXPECT_FALSE(DataRoot::exists(QStringLiteral("\\QMV\\DATA\\GENBA234.MDB")));
    EXPECT_FALSE(DataRoot::exists(QStringLiteral("\\QMV\\DATA\\GENBA000.MDB")));
    EXPECT_EQ(handOff(), QStringLiteral("GENBA001.MDB"));
}

TEST_F(KojsentkTest, F5OpensTheRegistrationOfTheTypedSlot)
{
    setSlot(7, QStringLiteral("目黒"), QStringLiteral("目黒工事"), 0);
    open();
    number(QStringLiteral("7"));
    key(QStringLiteral("KOJSENTK"), VbKey::F5);
    ASSERT_TRUE(nav.isLoaded(QStringLiteral("KOJTOURK")));
    // F5 works on the typed number without an Enter before it, and already makes it the session's
    // current project.
    EXPECT_EQ(app.session.CurKojNo, 7);
    EXPECT_EQ(text(QStringLiteral("KOJTOURK"), QStringLiteral("txtKojNa")), QStringLiteral("目黒"));
    key(QStringLiteral("KOJTOURK"), VbKey::Escape);
    EXPECT_FALSE(nav.isLoaded(QStringLiteral("KOJTOURK")));
    EXPECT_EQ(front(), QStringLiteral("KOJSENTK"));
    // Coming back from the registration, the label shows the number padded to three digits,
    // whereas Enter shows a plain 7. The title beside it is the formal name.
    EXPECT_EQ(text(QStringLiteral("KOJSENTK"), QStringLiteral("lblKojNo")), QStringLiteral("007"));
    EXPECT_EQ(text(QStringLiteral("KOJSENTK"), QStringLiteral("lblKoujiMei")), QStringLiteral("目黒工事"));
    EXPECT_EQ(gridSlot(), 7);
    // The selection did not hand the slot over.
    EXPECT_EQ(handOff(), QStringLiteral("GENBA001.MDB"));
}

TEST_F(KojsentkTest, F3OnASlotWithoutNameAsksForRegistrationTwice)
{
    // Both names are stored as null, not as blank text.
    setSlot(30, QVariant(), QVariant());
    open();
    number(QStringLiteral("30"));
    key(QStringLiteral("KOJSENTK"), VbKey::Return);
    key(QStringLiteral("KOJSENTK"), VbKey::F3);
    ASSERT_TRUE(nav.isLoaded(QStringLiteral("KOJTOURK")));
    key(QStringLiteral("KOJTOURK"), VbKey::Escape);
    // The first Escape leads straight into the registration again, and only the second one gets
    // back to the selection. JR must not open, as the slot still has no name.
    ASSERT_TRUE(nav.isLoaded(QStringLiteral("KOJTOURK")));
    key(QStringLiteral("KOJTOURK"), VbKey::Escape);
    EXPECT_FALSE(nav.isLoaded(QStringLiteral("KOJTOURK")));
    EXPECT_EQ(front(), QStringLiteral("KOJSENTK"));
    EXPECT_FALSE(nav.isLoaded(QStringLiteral("JR")));
    EXPECT_TRUE(app.session.CurKojNa.isEmpty());
}

TEST_F(KojsentkTest, F4OnABlankSlotAsksForRegistrationOnce)
{
    open();
    // Slot 31 is used as the register already has it, with nothing stored by the test. One Escape
    // is enough here, unlike the two that F3 needs on the slot with null names.
    number(QStringLiteral("31"));
    key(QStringLiteral("KOJSENTK"), VbKey::Return);
    key(QStringLiteral("KOJSENTK"), VbKey::F4);
    ASSERT_TRUE(nav.isLoaded(QStringLiteral("KOJTOURK")));
    key(QStringLiteral("KOJTOURK"), VbKey::Escape);
    EXPECT_FALSE(nav.isLoaded(QStringLiteral("KOJTOURK")));
    EXPECT_EQ(front(), QStringLiteral("KOJSENTK"));
}

TEST_F(KojsentkTest, EscapeReturnsToTheMainMenu)
{
    open();
    key(QStringLiteral("KOJSENTK"), VbKey::Escape);
    EXPECT_FALSE(nav.isLoaded(QStringLiteral("KOJSENTK")));
    EXPECT_EQ(front(), QStringLiteral("MAINMENU"));
}

TEST_F(KojsentkTest, ContinueTakesTheGridRowToTheSecondMenu)
{
    setSlot(9, QStringLiteral("品川"), QStringLiteral("品川工事"), 0);
    open();
    number(QStringLiteral("9"));
    key(QStringLiteral("KOJSENTK"), VbKey::Return);
    // The button works from the grid row, which the Enter above placed on slot 9. It leaves the
    // display name 品川 in the session, not the formal name.
    click(QStringLiteral("KOJSENTK"), QStringLiteral("cmdContinue"));
    EXPECT_EQ(app.session.CurKojNo, 9);
    EXPECT_EQ(app.session.CurKojNa, QStringLiteral("品川"));
    EXPECT_EQ(handOff(), QStringLiteral("GENBA009.MDB"));
    EXPECT_EQ(front(), QStringLiteral("SUBMENU"));
}

} // namespace qmv::zoriri::test

namespace qmv::zoriri::test {

TEST_F(KojsentkTest, GridKeysAndDoubleClickBringTheBoxToTheRow)
{
    setSlot(3, QStringLiteral("三"), QStringLiteral("三番工事"));
    auto* f = open();
    number(QStringLiteral("2"));
    key(QStringLiteral("KOJSENTK"), VbKey::Return);
    ASSERT_EQ(gridSlot(), 2);
    // A key on the grid gives the box the row it leaves.
    f->grid()->setFocus();
    f->grid()->sendKey(VbKey::Down);
    EXPECT_EQ(gridSlot(), 3);
    // The box now lags one row behind the grid, 2 against 3, which gives the double-click below a
    // difference to remove.
    EXPECT_EQ(text(QStringLiteral("KOJSENTK"), QStringLiteral("txtKojNo")), QStringLiteral("2"));

    // A double-click takes the row into the box and the header and hands the
    // current project over again, changing no project variable.
    auto* view = f->grid()->findChild<QTableView*>();
    ASSERT_NE(view, nullptr);
    const int before = app.session.CurKojNo;
    // Enter has already handed over slot 2, so a fresh name is needed to see the ini file being
    // written again. GENBA009.MDB belongs to neither row 2 nor row 3, so it can only come from the
    // session.
    app.session.SentakuDBMei = QStringLiteral("GENBA009.MDB");
    // Rows of the view count from 0 as the absolute position does, so slot 3 lies in row 2.
    const QRect cell = view->visualRect(view->model()->index(f->data()->AbsolutePosition(), 1));
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    QApplication::processEvents();
    EXPECT_EQ(text(QStringLiteral("KOJSENTK"), QStringLiteral("txtKojNo")), QStringLiteral("3"));
    EXPECT_EQ(text(QStringLiteral("KOJSENTK"), QStringLiteral("lblKojNo")), QStringLiteral("3"));
    // A double-click shows the display name 三 here, not the formal name that a return from the
    // registration shows.
    EXPECT_EQ(text(QStringLiteral("KOJSENTK"), QStringLiteral("lblKoujiMei")), QStringLiteral("三"));
    EXPECT_EQ(app.session.CurKojNo, before);
    EXPECT_EQ(handOff(), QStringLiteral("GENBA009.MDB"));
}

// The customer column shows each slot's customer by name, read from the
// left, and lies inside the grid beside the project's name (the formal name
// gives way), after registering as after a start.
TEST_F(KojsentkTest, CustomerNamesShowBesideTheProject)
{
    setCustomer(8, QStringLiteral("山田鉄筋"));
    setSlot(1, QStringLiteral("一"), QStringLiteral("一の工事"), 8);
    setSlot(3, QStringLiteral("三"), QStringLiteral("三の工事"), 0);
    open();
    DataGrid* grid = form(QStringLiteral("KOJSENTK"))->findChild<DataGrid*>(QStringLiteral("dbgKoj"));
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->Columns(3).Caption(), QStringLiteral("取引先"));
    auto* view = grid->findChild<QTableView*>();
    ASSERT_NE(view, nullptr);
    // Reads text and alignment from the view's model by row, counted from 0: rows 0, 2 and 4 are
    // slots 1, 3 and 5. Column 3 is fixed in the lambda, which is why its caption is asserted
    // first.
    const auto shown = [&](int row) {
        const QModelIndex cell = view->model()->index(row, 3);
        return std::make_pair(view->model()->data(cell).toString(),
                              Qt::Alignment(view->model()->data(cell, Qt::TextAlignmentRole).toInt()));
    };
    EXPECT_EQ(shown(0).first, QStringLiteral("山田鉄筋"));
    EXPECT_TRUE(shown(0).second & Qt::AlignLeft);
    // Customer code 0 means no customer, and the cell is empty rather than showing 0.
    EXPECT_EQ(shown(2).first, QString());
    // The whole column is inside the grid, with room for 20 full-width
    // characters.
    const int right = grid->columnLeft(3) + grid->columnWidth(3);
    // Column positions are in twips, so the grid's pixel width is converted before the two are
    // compared.
    EXPECT_LE(right, grid->twipsFromPixels(grid->width()));
    EXPECT_GE(grid->pixelsFromTwips(grid->columnWidth(3)),
              QFontMetrics(grid->font()).horizontalAdvance(QString(20, QChar(0x3042))));

    // A slot registered with a customer shows it when the list comes back.
    number(QStringLiteral("5"));
    key(QStringLiteral("KOJSENTK"), VbKey::F5);
    const QString reg = QStringLiteral("KOJTOURK");
    ASSERT_TRUE(nav.isLoaded(reg));
    setText(reg, QStringLiteral("txtKojLongNa"), QStringLiteral("新宿ビル"));
    setText(reg, QStringLiteral("txtKojNa"), QStringLiteral("新宿ビル"));
    focus(reg, QStringLiteral("txtKykCd"));
    type(reg, QStringLiteral("8"));
    key(reg, VbKey::Return);
    key(reg, VbKey::F1);
    ASSERT_FALSE(nav.isLoaded(reg));
    // Read through the same view as before the registration, so the open list itself must have
    // been refreshed.
    EXPECT_EQ(shown(4).first, QStringLiteral("山田鉄筋"));
}


} // namespace qmv::zoriri::test
