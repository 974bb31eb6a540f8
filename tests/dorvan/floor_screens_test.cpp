// dorvan1's floor and member screens opened from the tally menu on a list
// with basement, foundation and special floors: the grid's rows, its
// totals, a correction and the prints (recording backend) agree, and the
// screens' boxes, options, colours and texts are dorvan's.

#include "dorvan/TallyScreenFixture.h"
#include "platform/core/IniFile.h"
#include "platform/core/SettingsStore.h"
#include "platform/grid/DataGrid.h"
#include "shared/forms/BUIJS.h"
#include "shared/forms/KAIJS.h"
#include "shared/forms/ZAIMEI.h"

#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>

namespace qmv::dorvan::test {
namespace {

using shared::tally::FloorTally;

// The tests share one pattern: fill the list with bar() or realList(), script the answers in msgs,
// open a screen with openFromMenu(), run a floor range, then compare grid cells, the tally object
// and the recorded print. Answers are scripted before the key that raises their boxes, since one
// key press can run through a whole chain of questions. Settings that a test changes are saved
// before the screen opens.
class DorvanFloorScreens : public DorvanScreenTest {
protected:
    void SetUp() override
    {
        DorvanScreenTest::SetUp();
        // Fixes the values the expected figures rest on: 階別集計定取 0 weighs standard bars where 1
        // weighs fitted ones, 日付表記 1 takes years such as 2026 where 2 takes era years, and
        // 一行おきの色分け 1 colours alternate rows. A test that needs another value saves it over these.
        for (const auto& [key, value] : {std::pair{"階別集計定取", "0"}, std::pair{"溶接フープの圧接数", "1"},
                                         std::pair{"日付表記", "1"}, std::pair{"一行おきの色分け", "1"}})
            Settings::SaveSetting(QStringLiteral("Dador"), QStringLiteral("重量集計"), QString::fromUtf8(key),
                                  QString::fromLatin1(value));
    }
    void TearDown() override
    {
        nav.endProgram();
        DorvanScreenTest::TearDown();
    }

    // `n` D10 standard bars of `metres` on a floor and member.
    void bar(int line, int floor, int member, int n, double metres = 3.5, QVariantMap more = {})
    {
        // insert() replaces a key already in `more`, so floor, member and 伸本定 come from here
        // whatever the caller passes; other columns such as 伸切寸 or 形状No go through. The map is
        // taken by value, so the additions stay local.
        more.insert(QStringLiteral("部位"), member);
        more.insert(QStringLiteral("階"), floor);
        more.insert(QStringLiteral("伸本定"), 1);
        bars(line, 10, metres, n, more);
    }
    // Two basement floors, the foundation, two storeys (the second's bars
    // on a member the master does not number, その他) and the three special
    // floors; D10 3.5 m weighs 1.96 kg a bar.
    void realList()
    {
        // The weights are rounded cell by cell, and the totals expected below add the rounded
        // cells. All eight lines give 234 kg that way, while the 119 bars weighed together would
        // give 233.24, so a total rounded only once shows up as 233.
        bar(1, -2, 1, 10);   // 20 kg
        bar(2, -1, 2, 5);    // 10
        bar(3, 0, 1, 20);    // 39
        bar(4, 1, 3, 25);    // 49
        bar(5, 2, 0, 50);    // 98 (その他)
        bar(6, 76, 1, 3);    // 6
        bar(7, 77, 2, 4);    // 8
        bar(8, 78, 1, 2);    // 4
    }
    // Opens a screen with the tally menu's key: dorvan1 started on its menu
    // the first time, the menu shown again by Esc afterwards.
    void openFromMenu(int menuKey)
    {
        // start() runs only while no menu is loaded; a second call in the same test reuses the
        // menu and the app state behind it.
        if (!nav.form(QStringLiteral("JSMENU")))
            start();
        // Esc goes back one layer at a time, for example from the print panel to the grid and then
        // to the menu. The limit of five keeps a form that ignores Esc from looping forever.
        for (int i = 0; i < 5 && cur()->formName() != QStringLiteral("JSMENU"); ++i)
            press(VbKey::Escape);
        nav.form(QStringLiteral("JSMENU"))->sendKey(menuKey);
        settle();
    }
    Form* cur() const { return nav.current(); }
    // Null while the screen is not loaded or has another type. floorLabels(), floorCell() and the
    // totals use the pointer directly, so open the screen with F8 before calling them.
    shared::KAIJS* floorScreen() const { return qobject_cast<shared::KAIJS*>(nav.form(QStringLiteral("KAIJS"))); }
    shared::BUIJS* memberScreen() const { return qobject_cast<shared::BUIJS*>(nav.form(QStringLiteral("BUIJS"))); }
    TextBox* box(const char* name) const { return cur()->control<TextBox>(QString::fromLatin1(name)); }
    QPushButton* button(const char* name) const { return cur()->control<QPushButton>(QString::fromLatin1(name)); }
    DataGrid* grid(const char* name = "dbgKai") const { return cur()->control<DataGrid>(QString::fromLatin1(name)); }
    // The key goes to whichever form is current when press() is called, and its meaning depends on
    // the open panel: F1 runs the range, then opens the print panel, then prints.
    void press(int vbKey)
    {
        cur()->sendKey(vbKey);
        settle();
    }
    // Sets the boxes without Return, so their own check on confirmation is passed by and F1 is
    // what judges the text. Use enter() to exercise the check of a single box.
    void run(const QString& start, const QString& end)
    {
        box("txtStartKai")->setText(start);
        box("txtEndKai")->setText(end);
        press(VbKey::F1);
    }
    // Types as a user does: focus, text, Return. The Return triggers the box's check and moves the
    // focus on if the value is accepted, which is why tests look at hasFocus() afterwards.
    void enter(const char* name, const QString& text)
    {
        box(name)->setFocus();
        box(name)->setText(text);
        deliverKey(box(name), VbKey::Return);
        settle();
    }
    // The print panel opened and a date confirmed box by box.
    void armDate(const QString& year = QStringLiteral("2026"), const QString& month = QStringLiteral("3"),
                 const QString& day = QStringLiteral("4"))
    {
        // Needs a finished run with the print panel still closed, because F1 inside the panel is
        // itself a print key. Year and month go first since the day can only be judged against
        // them; confirming the day enables the print buttons.
        press(VbKey::F1);
        enter("txtYear", year);
        enter("txtMonth", month);
        enter("txtDay", day);
    }
    QStringList floorLabels() const
    {
        QStringList out;
        for (int r = 0; r < floorScreen()->gridRows(); ++r)
            out << floorScreen()->cell(r, 0).toString();
        return out;
    }
    // Column 0 holds the label, members 1 and 2 sit in columns 1 and 2, その他 is column 11 and the
    // row total column 12. An empty or non-numeric cell reads as 0 here.
    qlonglong floorCell(int row, int col) const { return floorScreen()->cell(row, col).toLongLong(); }
    // The sum of the floor rows' totals (the total line left out).
    qlonglong sumOfFloorRows() const
    {
        // Stopping at r + 1 leaves out the last row, the total line. Comparing this sum with
        // totalLine() shows whether the total covers exactly the rows on view.
        qlonglong sum = 0;
        for (int r = 0; r + 1 < floorScreen()->gridRows(); ++r)
            sum += floorCell(r, 12);
        return sum;
    }
    qlonglong totalLine() const { return floorCell(floorScreen()->gridRows() - 1, 12); }
    // The weight line of the last sheet printed ("階重量" or "総重量").
    QString weightLine(const char* label) const
    {
        // The recorder keeps adding texts until clearOps(), so the last match belongs to the
        // latest sheet. simplified() folds the padding between label and figure into one blank,
        // and an empty string on no match makes the comparison fail instead of reading from an
        // empty list.
        const auto lines = rec.textsContaining(QString::fromUtf8(label));
        return lines.isEmpty() ? QString() : lines.back().text.simplified();
    }
};

TEST_F(DorvanFloorScreens, AllFloorsFromTheFoundationListTotalCorrectAndPrintTheBasements)
{
    // Follows the basements through the run, the totals, a sheet, a correction and the total
    // table, since each of these steps could drop the floors below the foundation on its own.
    realList();
    openFromMenu(VbKey::F8);
    ASSERT_EQ(cur()->formName(), QStringLiteral("KAIJS"));
    press(VbKey::F2);   // 全ての階: the lowest basement to the top storey
    EXPECT_EQ(box("txtStartKai")->text(), QStringLiteral("-2"));
    EXPECT_EQ(box("txtEndKai")->text(), QStringLiteral("2"));
    for (const char* q : {"Ｒ階を含めますか？", "Ｐ階を含めますか？", "階なしを含めますか？"})
        msgs.answer(Mb::Yes, QString::fromUtf8(q));
    // The range -2 to 2 does not contain floors 76 to 78, so F1 asks about each of them. With
    // three Yes answers their 6, 8 and 4 kg join the total.
    press(VbKey::F1);
    ASSERT_NE(floorScreen()->tally(), nullptr);
    // Every floor the run tallied has its row, the foundation first.
    EXPECT_EQ(floorLabels(), QStringList({"基礎階", "Ｂ2階", "Ｂ1階", "1階", "2階", "Ｒ　階", "ＰＨ階", "階なし", "合　計"}));
    EXPECT_EQ(floorCell(1, 1), 20);
    EXPECT_EQ(floorCell(2, 2), 10);
    // Floor 2 is row 4, after the foundation, two basements and floor 1. Its bars carry member 0,
    // so their 98 kg land in column 11.
    EXPECT_EQ(floorCell(4, 11), 98);
    EXPECT_EQ(sumOfFloorRows(), 234);
    EXPECT_EQ(totalLine(), 234);
    EXPECT_EQ(floorScreen()->tally()->BuiJyuuryoSou, 234);

    // 各階印字 walks the grid's floors; the basement below the foundation
    // prints its own sheet with its weight.
    armDate();
    ASSERT_TRUE(button("btnBuiPrint")->isEnabled());
    // The questions spell some floors differently from the grid: 0階 for 基礎階, and Ｒ階 without the
    // wide blank. The order is that of the grid rows.
    const char* floors[] = {"0階", "Ｂ2階", "Ｂ1階", "1階", "2階", "Ｒ階", "ＰＨ階", "階なし"};
    for (const char* f : floors) {
        msgs.answer(QString::fromUtf8(f) == QStringLiteral("Ｂ2階") ? Mb::Yes : Mb::No,
                    QString::fromUtf8(f) + QStringLiteral("を印刷しますか？"));
        // After each floor but the last the screen asks whether to go on, whether the floor was
        // printed or declined. Only Ｂ2階 gets a Yes, hence the single EndDoc and the 20 kg sheet.
        if (QString::fromUtf8(f) != QStringLiteral("階なし"))
            msgs.answer(Mb::Yes, QStringLiteral("印刷をつづけますか？"));
    }
    press(VbKey::F3);
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_EQ(rec.ofKind(PrintOp::EndDoc).size(), 1);
    EXPECT_EQ(weightLine("階重量"), QStringLiteral("階重量 20 Kg"));

    // A correction on the foundation keeps the basements in the totals (the
    // last floor's No closed the print panel).
    msgs.answer(Mb::No, QStringLiteral("％入力しますか"));
    // F5 on the grid first asks for a percentage; No leads to correcting cell by cell, announced
    // by this second box. Both answers must be in place before the key.
    msgs.answer(Mb::OK, QStringLiteral("重量修正作業を中断する場合"));
    press(VbKey::F5);
    ASSERT_TRUE(grid()->AllowUpdate());
    // The correction starts on row 0, the foundation, and the typed figure lands in column 1.
    // Raising 39 to 40 there lifts the total from 234 to 235.
    EXPECT_EQ(grid()->currentPosition(), 0);
    grid()->typeText(QStringLiteral("40"));
    grid()->sendKey(VbKey::Return);
    EXPECT_EQ(floorCell(0, 1), 40);
    EXPECT_EQ(sumOfFloorRows(), 235);
    EXPECT_EQ(totalLine(), 235);
    press(VbKey::Escape);

    // The floor total table prints the corrected figures, basements included.
    rec.clearOps();
    // The Esc above ended the correction, so F1 opens the print panel and F5 then prints the table
    // instead of starting another correction.
    armDate();
    press(VbKey::F5);
    EXPECT_EQ(msgs.pending(), 0);
    // The table prints the basement with a full-width digit, Ｂ２階, where the grid shows Ｂ2階; a
    // search for the grid's label would not match.
    EXPECT_FALSE(rec.textsContaining(QStringLiteral("Ｂ２階")).isEmpty());
    EXPECT_EQ(weightLine("総重量"), QStringLiteral("総重量 235 Kg"));
}

// Floors -1 and 1 to 5, with and without foundation rows: the range panel
// of both screens names the lowest floor as the tally lists it, 全ての階
// (F2) fills it, and the run lists every floor the list has.
class DorvanLowestFloor : public DorvanFloorScreens {
protected:
    // Fills the list and takes both screens through the same steps. `floors` is the expected label
    // column of the floor screen with its total line; `total` is the sum of the rounded cells, 10
    // + 39 + 5 × 2 = 59 with the foundation and 20 without.
    void expectAllFloors(bool foundation, const QStringList& floors, qlonglong total)
    {
        bar(1, -1, 2, 5);        // 10 kg
        if (foundation)
            bar(2, 0, 1, 20);    // 39 kg
        for (int floor = 1; floor <= 5; ++floor)
            bar(2 + floor, floor, 1, 1);   // 2 kg each
        for (const int menuKey : {VbKey::F8, VbKey::F9}) {
            SCOPED_TRACE(menuKey);
            openFromMenu(menuKey);
            // The caption names Ｂ1階 as the lowest floor whether or not the list has foundation
            // rows, and F2 fills in -1 to match, not 0.
            EXPECT_EQ(cur()->control<QLabel>(QStringLiteral("lblHanni"))->text(),
                      QStringLiteral("データはＢ1階 ～ 5階まで登録されています。"));
            press(VbKey::F2);
            EXPECT_EQ(box("txtStartKai")->text(), QStringLiteral("-1"));
            EXPECT_EQ(box("txtEndKai")->text(), QStringLiteral("5"));
            press(VbKey::F1);
            if (menuKey == VbKey::F8) {
                ASSERT_NE(floorScreen()->tally(), nullptr);
                EXPECT_EQ(floorLabels(), floors);
                EXPECT_EQ(totalLine(), total);
                EXPECT_EQ(cur()->control<QLabel>(QStringLiteral("lblKai"))->text(), QStringLiteral("【Ｂ1階～5階】"));
                // Every floor was tallied: the tally may be saved.
                EXPECT_TRUE(button("cmdSave")->isEnabled());
            } else {
                // The member grid has no row per floor, so the total is what shows that no floor
                // was lost: a run without the basement would be 10 kg short.
                ASSERT_NE(memberScreen()->tally(), nullptr);
                EXPECT_EQ(memberScreen()->tally()->BuiJyuuryoSou, total);
            }
        }
        EXPECT_EQ(msgs.pending(), 0);
    }
};

TEST_F(DorvanLowestFloor, WithTheFoundation)
{
    expectAllFloors(true, {"基礎階", "Ｂ1階", "1階", "2階", "3階", "4階", "5階", "合　計"}, 10 + 39 + 5 * 2);
}

TEST_F(DorvanLowestFloor, WithoutTheFoundation)
{
    expectAllFloors(false, {"Ｂ1階", "1階", "2階", "3階", "4階", "5階", "合　計"}, 10 + 5 * 2);
}

TEST_F(DorvanFloorScreens, ARangeFromBelowGroundListsNoFoundationRow)
{
    // The same -2 and 2 that F2 fills in for this list, but typed by hand. The foundation's 39 kg
    // then stay out: 20 + 10 + 49 + 98 = 177.
    realList();
    openFromMenu(VbKey::F8);
    for (const char* q : {"Ｒ階を含めますか？", "Ｐ階を含めますか？", "階なしを含めますか？"})
        msgs.answer(Mb::No, QString::fromUtf8(q));
    run(QStringLiteral("-2"), QStringLiteral("2"));
    EXPECT_EQ(floorLabels(), QStringList({"Ｂ2階", "Ｂ1階", "1階", "2階", "合　計"}));
    EXPECT_EQ(sumOfFloorRows(), 177);
    EXPECT_EQ(totalLine(), 177);
    // gridFloors() gives floor numbers only: no entry for the total line, and no 0 because the
    // foundation has no row here.
    EXPECT_EQ(floorScreen()->gridFloors(), (std::vector<int>{-2, -1, 1, 2}));
}

TEST_F(DorvanFloorScreens, ATypedRangeOfSpecialFloorsKeepsItsEnd)
{
    // A range typed as 76 to 78 names the special floors itself, so no question is scripted. Their
    // weights are 6 + 8 + 4 = 18 kg, and the caption shows the typed numbers while the rows show
    // the names.
    realList();
    openFromMenu(VbKey::F8);
    run(QStringLiteral("76"), QStringLiteral("78"));
    ASSERT_NE(floorScreen()->tally(), nullptr);
    EXPECT_EQ(floorLabels(), QStringList({"Ｒ　階", "ＰＨ階", "階なし", "合　計"}));
    EXPECT_EQ(totalLine(), 18);
    EXPECT_EQ(sumOfFloorRows(), 18);
    EXPECT_EQ(cur()->control<QLabel>(QStringLiteral("lblKai"))->text(), QStringLiteral("【76階～78階】"));
    // A special floor alone is still named.
    press(VbKey::F3);
    run(QStringLiteral("77"), QStringLiteral("77"));
    EXPECT_EQ(floorLabels(), QStringList({"ＰＨ階", "合　計"}));
    EXPECT_EQ(cur()->control<QLabel>(QStringLiteral("lblKai"))->text(), QStringLiteral("ＰＨ階"));
}

TEST_F(DorvanFloorScreens, AFloorBoxWithoutANumberIsRefused)
{
    realList();
    for (const int menuKey : {VbKey::F8, VbKey::F9}) {
        openFromMenu(menuKey);
        // Sets the beep count back to zero, so that 1, 2 and 3 below hold for each screen
        // separately.
        msgs.clear();
        enter("txtStartKai", QStringLiteral("a"));
        EXPECT_EQ(msgs.beeps(), 1);
        EXPECT_TRUE(box("txtStartKai")->hasFocus());
        // F1 repeats the check for text that was put in without Return: a second beep, and no
        // tally is made.
        run(QStringLiteral("a"), QStringLiteral("2"));
        EXPECT_EQ(msgs.beeps(), 2);
        const bool tallied = menuKey == VbKey::F8 ? floorScreen()->tally() != nullptr
                                                  : memberScreen()->tally() != nullptr;
        EXPECT_FALSE(tallied);
        // The end box alike.
        enter("txtEndKai", QStringLiteral("x"));
        EXPECT_EQ(msgs.beeps(), 3);
    }
}

TEST_F(DorvanFloorScreens, FittedWeightsStayUnderTheAddOnAndSheetsSumTheCells)
{
    // Floor 1: 100 D10 bars cut to 3.0 m from 3.5 m bars: 196 kg standard,
    // 168 kg fitted. Floor 2: one D10 4.0 m bar (2.24 kg) on each of three
    // members: 2 kg a cell, 6 kg together (the floor's 6.72 kg rounds to 7).
    bar(1, 1, 1, 100, 3.5, {{QStringLiteral("伸切寸"), 3000}});
    for (int m = 1; m <= 3; ++m)
        bar(1 + m, 2, m, 1, 4.0);
    openFromMenu(VbKey::F8);
    run(QStringLiteral("2"), QStringLiteral("2"));
    EXPECT_EQ(totalLine(), 6);
    const FloorTally& k = *floorScreen()->tally();
    // The indexes are diameter, standard length and floor: 0 is D10, and length 1 is 4.0 m, as 3.5
    // m is length 0. The tally must hold 6, the sum of the cells, so that the sheet prints the
    // same figure as the grid.
    EXPECT_EQ(k.Jyuuryo_DiaTeiKai[0][1][FloorTally::fi(2)], 6);
    msgs.answer(Mb::Yes, QStringLiteral("2階を印刷しますか？"));
    armDate();
    press(VbKey::F3);
    EXPECT_EQ(weightLine("階重量"), QStringLiteral("階重量 6 Kg"));

    // 取付 with 5 %: the cells keep the fitted 168 kg, the sheet's length row
    // weighs the raised 105 standard bars (205.8 → 206) and its 取重 row the
    // cells.
    press(VbKey::Escape);
    // With the print panel closed by Esc, F3 asks for a new range; inside the panel it would print
    // floor by floor.
    press(VbKey::F3);
    cur()->control<QRadioButton>(QStringLiteral("Opt1(1)"))->click();
    run(QStringLiteral("1"), QStringLiteral("1"));
    EXPECT_EQ(floorCell(0, 1), 168);
    msgs.answer(Mb::Yes, QStringLiteral("％入力しますか"));
    press(VbKey::F5);
    // Five percent is added to the bar count, 100 × 1.05 = 105, and the fitted cells are left
    // alone. Command2 confirms the entry.
    box("Text1")->setText(QStringLiteral("5"));
    button("Command2")->click();
    settle();
    EXPECT_EQ(floorCell(0, 1), 168);
    EXPECT_EQ(totalLine(), 168);
    EXPECT_EQ(floorScreen()->tally()->Honsu_DiaTeiKai[0][0][FloorTally::fi(1)], 105);
    rec.clearOps();
    msgs.answer(Mb::Yes, QStringLiteral("1階を印刷しますか？"));
    armDate();
    press(VbKey::F3);
    EXPECT_EQ(msgs.pending(), 0);
    // The texts of one printed row share their y1, so the row is found by its 3.5 m label and then
    // gathered by position. 206 is 105 × 1.96 = 205.8 rounded, while the cells' 168 must turn up
    // on the 取重 row.
    const auto lengthRow = rec.findText(QStringLiteral(" 3.5"));
    ASSERT_TRUE(lengthRow);
    QStringList onRow;
    for (const PrintOp& t : rec.texts())
        if (t.y1 == lengthRow->y1)
            onRow << t.text.trimmed();
    EXPECT_TRUE(onRow.contains(QStringLiteral("206"))) << onRow.join(u'|').toStdString();
    const auto fitted = rec.findText(QStringLiteral("取重"));
    ASSERT_TRUE(fitted);
    QStringList onFitted;
    for (const PrintOp& t : rec.texts())
        if (t.y1 == fitted->y1)
            onFitted << t.text.trimmed();
    EXPECT_TRUE(onFitted.contains(QStringLiteral("168"))) << onFitted.join(u'|').toStdString();
}

TEST_F(DorvanFloorScreens, TheMemberScreenWeighsStandardBarsWhateverTheFloorScreensKind)
{
    // 100 D10 bars cut to 3.0 m from 3.5 m bars: 196 kg standard, 168 fitted.
    bar(1, 1, 1, 100, 3.5, {{QStringLiteral("伸切寸"), 3000}});
    // Makes the floor screen open on fitted weights in place of the fixture's 0. The member screen
    // is opened first and must not follow the setting.
    Settings::SaveSetting(QStringLiteral("Dador"), QStringLiteral("重量集計"), QStringLiteral("階別集計定取"),
                          QStringLiteral("1"));
    openFromMenu(VbKey::F9);
    // The member screen has no choice between standard and fitted weights, so this option must be
    // absent, not merely hidden.
    EXPECT_EQ(cur()->findChild<QRadioButton*>(QStringLiteral("Opt1(1)")), nullptr);
    run(QStringLiteral("1"), QStringLiteral("1"));
    EXPECT_EQ(memberScreen()->cell(0, 1).toLongLong(), 196);
    // The floor screen keeps its kind: fitted.
    openFromMenu(VbKey::F8);
    run(QStringLiteral("1"), QStringLiteral("1"));
    // The same 100 bars at 3.0 m: 100 × 1.68 = 168 kg, against 196 on the member screen.
    EXPECT_EQ(floorCell(0, 1), 168);
}

TEST_F(DorvanFloorScreens, OtherIsCorrectedOnBothGrids)
{
    realList();
    // Floor grid: Right reaches その他 (column 11) and a figure there counts.
    openFromMenu(VbKey::F8);
    for (const char* q : {"Ｒ階を含めますか？", "Ｐ階を含めますか？", "階なしを含めますか？"})
        msgs.answer(Mb::No, QString::fromUtf8(q));
    run(QStringLiteral("1"), QStringLiteral("2"));
    msgs.answer(Mb::No, QStringLiteral("％入力しますか"));
    msgs.answer(Mb::OK, QStringLiteral("重量修正作業を中断する場合"));
    press(VbKey::F5);
    // Twelve presses are more than the way from column 1 to 11 needs, which shows that the cursor
    // stops at その他 and does not enter the total in column 12.
    for (int i = 0; i < 12; ++i)
        grid()->sendKey(VbKey::Right);
    EXPECT_EQ(grid()->Col(), 11);
    grid()->typeText(QStringLiteral("5"));
    grid()->sendKey(VbKey::Return);
    EXPECT_EQ(floorCell(0, 11), 5);
    // Floor 1 had 49 kg on member 3 and nothing under その他, so 49 + 5 = 54, and with floor 2 the
    // total is 54 + 98 = 152.
    EXPECT_EQ(floorCell(0, 12), 54);
    EXPECT_EQ(totalLine(), 152);
    EXPECT_EQ(sumOfFloorRows(), 152);
    // The first Esc leaves the correction and the second closes the screen, so the menu is there
    // to take F9.
    press(VbKey::Escape);
    press(VbKey::Escape);

    // Member grid: その他 of D10 (98 kg from floor 2 and the rest).
    for (const char* q : {"Ｒ階を含めますか？", "Ｐ階を含めますか？", "階なしを含めますか？"})
        msgs.answer(Mb::No, QString::fromUtf8(q));
    nav.form(QStringLiteral("JSMENU"))->sendKey(VbKey::F9);
    settle();
    run(QStringLiteral("1"), QStringLiteral("2"));
    shared::BUIJS* member = memberScreen();
    // 98, not 103: the member screen tallies the list afresh, and the 5 kg typed on the floor grid
    // do not carry over.
    EXPECT_EQ(member->cell(0, 11).toLongLong(), 98);
    msgs.answer(Mb::No, QStringLiteral("％入力しますか"));
    msgs.answer(Mb::OK, QStringLiteral("重量修正作業を中断する場合"));
    press(VbKey::F5);
    for (int i = 0; i < 12; ++i)
        grid("dbgBui")->sendKey(VbKey::Right);
    EXPECT_EQ(grid("dbgBui")->Col(), 11);
    grid("dbgBui")->typeText(QStringLiteral("90"));
    grid("dbgBui")->sendKey(VbKey::Return);
    EXPECT_EQ(member->cell(0, 11).toLongLong(), 90);
    // 49 + 90 = 139. All bars are D10, so row 0 and the total line, row 12 of this grid, must
    // agree, and the tally object must hold the same figure as the grid.
    EXPECT_EQ(member->cell(0, 12).toLongLong(), 139);
    EXPECT_EQ(member->cell(12, 12).toLongLong(), 139);
    EXPECT_EQ(member->tally()->bui.JyuuryoSou, 139);
    EXPECT_EQ(msgs.pending(), 0);
}

TEST_F(DorvanFloorScreens, EveryOtherRowTakesTheGridColours)
{
    realList();
    // The colour is stored as a decimal number in Visual Basic order, with red in the low byte:
    // 0xC0E0FF means red FF, green E0, blue C0. That is why the expected values go through
    // vbColor() and are not built as RGB.
    Ini::WritePrivateProfileString(QStringLiteral("zev"), QStringLiteral("行の背景色"), QString::number(0xC0E0FF),
                                   QStringLiteral("\\QMV\\DATA\\ZAVUV.INI"));
    Ini::WritePrivateProfileString(QStringLiteral("zev"), QStringLiteral("文字の色"), QString::number(0x0000FF),
                                   QStringLiteral("\\QMV\\DATA\\ZAVUV.INI"));
    const QColor back = vbColor(quint32(0xC0E0FF));
    const QColor text = vbColor(quint32(0x0000FF));
    // Rows 0 and 2 must be white and row 1 coloured, which pins both the alternation and its
    // start. An ASSERT inside a lambda leaves only the lambda; the test itself goes on to the next
    // screen.
    const auto check = [&](DataGrid* g, const char* name) {
        ASSERT_NE(g, nullptr) << name;
        EXPECT_EQ(g->cellStyle(0, 1).backColor, QColor(Qt::white)) << name;
        EXPECT_EQ(g->cellStyle(1, 1).backColor, back) << name;
        EXPECT_EQ(g->cellStyle(1, 1).foreColor, text) << name;
        EXPECT_EQ(g->cellStyle(2, 1).backColor, QColor(Qt::white)) << name;
    };
    openFromMenu(VbKey::F8);
    // The list has rows on floors 76 to 78, so a run of ordinary floors asks about each of them;
    // the three No answers keep them out.
    for (int i = 0; i < 3; ++i)
        msgs.answer(Mb::No);
    run(QStringLiteral("1"), QStringLiteral("2"));
    check(grid(), "dbgKai");
    press(VbKey::Escape);
    nav.form(QStringLiteral("JSMENU"))->sendKey(VbKey::F9);
    settle();
    for (int i = 0; i < 3; ++i)
        msgs.answer(Mb::No);
    run(QStringLiteral("1"), QStringLiteral("2"));
    check(grid("dbgBui"), "dbgBui");
    press(VbKey::Escape);
    nav.form(QStringLiteral("JSMENU"))->sendKey(VbKey::F1);
    settle();
    check(screen("JS")->control<DataGrid>(QStringLiteral("dbgJS")), "dbgJS");
}

TEST_F(DorvanFloorScreens, WithoutAlternateColoursTheRowsArePlain)
{
    realList();
    Settings::SaveSetting(QStringLiteral("Dador"), QStringLiteral("重量集計"), QStringLiteral("一行おきの色分け"),
                          QStringLiteral("0"));
    openFromMenu(VbKey::F8);
    for (int i = 0; i < 3; ++i)
        msgs.answer(Mb::No);
    run(QStringLiteral("1"), QStringLiteral("2"));
    // With the setting at 0 the cell has no background of its own, which differs from the explicit
    // white that row 0 gets while the colouring is on.
    EXPECT_FALSE(grid()->cellStyle(1, 1).backColor.has_value());
    openFromMenu(VbKey::F1);
    EXPECT_FALSE(screen("JS")->control<DataGrid>(QStringLiteral("dbgJS"))->cellStyle(1, 1).backColor.has_value());
}

TEST_F(DorvanFloorScreens, EraYearsAreCheckedOnBothScreens)
{
    realList();
    // Era years have their edge inside 2019: Heisei ended with April of year 31 and Reiwa began
    // with May of year 1. The cases below try both sides of it.
    Settings::SaveSetting(QStringLiteral("Dador"), QStringLiteral("重量集計"), QStringLiteral("日付表記"),
                          QStringLiteral("2"));
    for (const int menuKey : {VbKey::F8, VbKey::F9}) {
        openFromMenu(menuKey);
        for (int i = 0; i < 3; ++i)
            msgs.answer(Mb::No);
        run(QStringLiteral("1"), QStringLiteral("2"));
        press(VbKey::F1);
        // Era year 32 is emptied; year 1 has no April, year 31 no May.
        enter("txtYear", QStringLiteral("32"));
        EXPECT_TRUE(box("txtYear")->text().isEmpty());
        EXPECT_TRUE(box("txtYear")->hasFocus());
        enter("txtYear", QStringLiteral("1"));
        enter("txtMonth", QStringLiteral("4"));
        // A month outside its era is emptied and keeps the focus, with no message box scripted. An
        // accepted month moves the focus to the day, which is how the good cases are told apart.
        EXPECT_TRUE(box("txtMonth")->text().isEmpty());
        EXPECT_TRUE(box("txtMonth")->hasFocus());
        enter("txtYear", QStringLiteral("31"));
        enter("txtMonth", QStringLiteral("5"));
        EXPECT_TRUE(box("txtMonth")->text().isEmpty());
        enter("txtMonth", QStringLiteral("4"));
        EXPECT_TRUE(box("txtDay")->hasFocus());
        enter("txtYear", QStringLiteral("1"));
        enter("txtMonth", QStringLiteral("5"));
        EXPECT_TRUE(box("txtDay")->hasFocus());
        EXPECT_EQ(msgs.pending(), 0);
    }
}

TEST_F(DorvanFloorScreens, TheShapeOptionsFollowTheSteelChoiceOnBothScreens)
{
    // Welded hoops and an anchor-plate shape among threaded (class 4),
    // high-strength (3) and slit (5) bars.
    int line = 0;
    // Each steel class gets both shapes. A button that disappears below therefore does so because
    // of the steel chosen, not because the list has no such bars.
    for (const int steel : {4, 3, 5})
        for (const int shape : {87, 138})
            bar(++line, 1, 1, 10, 3.5, {{QStringLiteral("形状No"), shape}, {QStringLiteral("予備2"), steel}});
    // ZaishituSel has one bit per check box, 1 << box: box 1 gives 2, box 2 gives 4 and box 3
    // gives 8. Threaded steel keeps only the plate option, high-strength only the hoop option,
    // slit bars neither.
    const struct {
        int box;         // 異形, ネジ, 高強度, スリット筋: the one ticked
        int32_t chosen;  // ZaishituSel
        bool hoop, plate;
    } choices[] = {{1, 2, false, true}, {2, 4, true, false}, {3, 8, false, false}};
    const struct {
        int menuKey;
        const char* plateLabel;
    } screens[] = {{VbKey::F8, "Label12"}, {VbKey::F9, "Label11"}};
    // isVisibleTo() asks whether the control itself is hidden within its form, whatever the state
    // of the window. A control that does not exist counts as not shown.
    const auto shown = [this](const char* name) {
        QWidget* w = cur()->control<QWidget>(QString::fromLatin1(name));
        return w && w->isVisibleTo(cur());
    };
    for (const auto& screen : screens) {
        for (const auto& c : choices) {
            SCOPED_TRACE(testing::Message() << screen.menuKey << " " << c.chosen);
            openFromMenu(screen.menuKey);
            run(QStringLiteral("1"), QStringLiteral("1"));
            // On a newly opened screen both options show again, although the previous turn hid at
            // least one of them.
            EXPECT_TRUE(shown("cmdHoop"));
            EXPECT_TRUE(shown("cmdTei"));
            EXPECT_TRUE(shown(screen.plateLabel));
            button("ZaishituR")->click();
            settle();
            Form* dialog = nav.form(QStringLiteral("setZaiKaiBui"));
            ASSERT_NE(dialog, nullptr);
            // Sets all four boxes, so that exactly one is ticked whatever the dialog had ticked
            // when it opened.
            for (int i = 0; i < 4; ++i)
                dialog->control<QCheckBox>(QStringLiteral("Check1(%1)").arg(i))->setChecked(i == c.box);
            dialog->control<QPushButton>(QStringLiteral("Command1"))->click();
            settle();
            EXPECT_EQ(app.ZaishituSel, c.chosen);
            EXPECT_EQ(shown("cmdHoop"), c.hoop);
            EXPECT_EQ(shown("Label9"), c.hoop);
            EXPECT_EQ(shown("cmdTei"), c.plate);
            EXPECT_EQ(shown(screen.plateLabel), c.plate);
        }
    }
}

TEST_F(DorvanFloorScreens, AnEmptyListIsSaidUnderItsTitle)
{
    start();
    for (const int menuKey : {VbKey::F8, VbKey::F9}) {
        msgs.answer(Mb::OK, QStringLiteral("集計データがありません"));
        nav.form(QStringLiteral("JSMENU"))->sendKey(menuKey);
        settle();
        // Stops before back() is called on an empty list if no box came up.
        ASSERT_FALSE(msgs.shown().isEmpty());
        EXPECT_EQ(msgs.shown().back().title, QStringLiteral("データなし"));
        EXPECT_EQ(cur()->formName(), QStringLiteral("JSMENU"));
    }
    EXPECT_EQ(msgs.pending(), 0);
}

TEST_F(DorvanFloorScreens, TextsOfTheGridAndTheTable)
{
    realList();
    openFromMenu(VbKey::F8);
    for (int i = 0; i < 3; ++i)
        msgs.answer(Mb::No);
    run(QStringLiteral("1"), QStringLiteral("2"));
    EXPECT_EQ(floorLabels().back(), QStringLiteral("合　計"));
    // The button has a half-width dot before 径, the printed title below a full-width one; the
    // comparisons are exact, so keep each spelling.
    EXPECT_EQ(button("btnPrintKaiBuiFuto")->text(), QStringLiteral("階・部位･径（F7）"));
    armDate();
    press(VbKey::F7);
    EXPECT_TRUE(rec.findText(QStringLiteral("階・部位・径別 合 計 数 量 表")));
    // A new range (階変更) and its run keep the caption.
    press(VbKey::Escape);
    press(VbKey::F3);
    for (int i = 0; i < 3; ++i)
        msgs.answer(Mb::No);
    run(QStringLiteral("1"), QStringLiteral("1"));
    // A single ordinary floor is still written as a range, unlike floor 77 alone, whose caption is
    // just ＰＨ階.
    EXPECT_EQ(cur()->control<QLabel>(QStringLiteral("lblKai"))->text(), QStringLiteral("【1階～1階】"));
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_EQ(button("btnPrintKaiBuiFuto")->text(), QStringLiteral("階・部位･径（F7）"));
}

TEST_F(DorvanFloorScreens, TheOlderGridLayoutHasTwelveColumns)
{
    realList();
    openFromMenu(VbKey::F8);
    for (int i = 0; i < 3; ++i)
        msgs.answer(Mb::No);
    run(QStringLiteral("1"), QStringLiteral("2"));
    // Lays the grid out again after the run. The total moves to column 11, since there are only
    // twelve columns, and it and the label are the two locked ones. The alternate colours are gone
    // too, although the setting is still on.
    floorScreen()->Set_dbgkai_old();
    DataGrid* g = grid();
    ASSERT_EQ(g->columnCount(), 12);
    EXPECT_EQ(g->Columns(0).Caption(), QStringLiteral("階"));
    EXPECT_EQ(g->Columns(11).Caption(), QStringLiteral("合　計"));
    for (int c = 0; c < 12; ++c) {
        EXPECT_EQ(g->Columns(c).Width(), c == 10 ? 1300 : 1249) << c;
        EXPECT_EQ(g->Columns(c).Locked(), c == 0 || c == 11) << c;
        EXPECT_TRUE(g->Columns(c).Visible()) << c;
    }
    EXPECT_FALSE(g->cellStyle(1, 1).backColor.has_value());
}

// ---- the print date ----------------------------------------------------------

TEST_F(DorvanFloorScreens, ImpossibleDatesAreSaidAndNeverPrinted)
{
    // A date is checked twice: when a box is confirmed, and again when a print key is pressed. The
    // second check matters because a box can change after the buttons were enabled.
    realList();
    struct Screen {
        // The keys that print from each screen's panel; F7, the table by floor, member and
        // diameter, is tried on the floor screen only.
        int menuKey;
        std::vector<int> printKeys;
    };
    for (const Screen& s : {Screen{VbKey::F8, {VbKey::F1, VbKey::F3, VbKey::F5, VbKey::F7}},
                            Screen{VbKey::F9, {VbKey::F1, VbKey::F3, VbKey::F5}}}) {
        openFromMenu(s.menuKey);
        for (int i = 0; i < 3; ++i)
            msgs.answer(Mb::No);
        run(QStringLiteral("1"), QStringLiteral("2"));
        press(VbKey::F1);
        // 31 February: said at the day, the day asked again, nothing armed.
        enter("txtYear", QStringLiteral("2026"));
        // February passes by itself; only the day can show that 31 does not fit, so the box comes
        // at the day. Month 13 is wrong whatever the day and is said at the month.
        enter("txtMonth", QStringLiteral("2"));
        msgs.answer(Mb::OK, QStringLiteral("日付が正しくありません。"));
        enter("txtDay", QStringLiteral("31"));
        EXPECT_EQ(msgs.shown().back().title, QStringLiteral("入力エラー"));
        EXPECT_TRUE(box("txtDay")->hasFocus());
        EXPECT_FALSE(button(s.menuKey == VbKey::F8 ? "btnAllBuiPrint" : "Command1")->isEnabled());
        // Month 13 is said when confirmed.
        msgs.answer(Mb::OK, QStringLiteral("日付が正しくありません。"));
        enter("txtMonth", QStringLiteral("13"));
        EXPECT_TRUE(box("txtMonth")->hasFocus());
        // A real date arms; typed over afterwards, the print says so and
        // prints nothing.
        enter("txtMonth", QStringLiteral("2"));
        enter("txtDay", QStringLiteral("28"));
        ASSERT_TRUE(button(s.menuKey == VbKey::F8 ? "btnAllBuiPrint" : "Command1")->isEnabled());
        // setText() without Return skips the box's check, so the buttons stay enabled over month
        // 13 and the print keys have to find it themselves.
        box("txtMonth")->setText(QStringLiteral("13"));
        for (const int printKey : s.printKeys) {
            msgs.answer(Mb::OK, QStringLiteral("日付が正しくありません。"));
            press(printKey);
            // Nothing is printed anywhere in this test, so the record must be empty for both
            // screens without a clearOps() between them.
            EXPECT_TRUE(rec.ofKind(PrintOp::EndDoc).isEmpty()) << printKey;
            EXPECT_TRUE(box("txtMonth")->hasFocus()) << printKey;
        }
        EXPECT_EQ(msgs.pending(), 0);
    }
}

TEST_F(DorvanFloorScreens, ListTallyAndMaterialTableCheckTheirDates)
{
    realList();
    // The whole-list tally's print panel.
    openFromMenu(VbKey::F1);
    ASSERT_NE(screen("JS"), nullptr);
    c<QPushButton>("cmdPrint")->click();
    settle();
    typeInto("txtYear", QStringLiteral("2026"));
    typeInto("txtMonth", QStringLiteral("2"));
    msgs.answer(Mb::OK, QStringLiteral("日付が正しくありません。"));
    typeInto("txtDay", QStringLiteral("30"));
    EXPECT_FALSE(c<QPushButton>("btnA4Y")->isEnabled());
    typeInto("txtDay", QStringLiteral("28"));
    ASSERT_TRUE(c<QPushButton>("btnA4Y")->isEnabled());
    // 2026 is not a leap year, so 29 is the first day past the end of February: 28 has just
    // enabled the button, and one day more must stop the print.
    c<TextBox>("txtDay")->setText(QStringLiteral("29"));
    msgs.answer(Mb::OK, QStringLiteral("日付が正しくありません。"));
    key(VbKey::F1);
    EXPECT_TRUE(rec.ofKind(PrintOp::EndDoc).isEmpty());
    EXPECT_EQ(msgs.pending(), 0);

    // The material table it hands over to (明細表示).
    key(VbKey::Escape);
    c<QPushButton>("cmdMeisai")->click();
    settle();
    auto* material = qobject_cast<shared::ZAIMEI*>(nav.form(QStringLiteral("ZAIMEI")));
    ASSERT_NE(material, nullptr);
    material->sendKey(VbKey::F4);
    settle();
    // Return goes to the form here and not to the box, so the focus has to be set first for the
    // right box to be confirmed.
    const auto put = [&](const char* name, const QString& text) {
        auto* b = material->control<TextBox>(QString::fromLatin1(name));
        b->setFocus();
        b->setText(text);
        material->sendKey(VbKey::Return);
        settle();
    };
    put("txtYear", QStringLiteral("2026"));
    msgs.answer(Mb::OK, QStringLiteral("日付が正しくありません。"));
    put("txtMonth", QStringLiteral("13"));
    put("txtMonth", QStringLiteral("4"));
    msgs.answer(Mb::OK, QStringLiteral("日付が正しくありません。"));
    // April has 30 days, so 31 is refused and 30 accepted, the same edge as February on the tally
    // before.
    put("txtDay", QStringLiteral("31"));
    EXPECT_FALSE(material->control<QPushButton>(QStringLiteral("btnA4Y"))->isEnabled());
    put("txtDay", QStringLiteral("30"));
    EXPECT_TRUE(material->control<QPushButton>(QStringLiteral("btnA4Y"))->isEnabled());
    material->control<TextBox>(QStringLiteral("txtDay"))->setText(QStringLiteral("31"));
    msgs.answer(Mb::OK, QStringLiteral("日付が正しくありません。"));
    material->sendKey(VbKey::F1);
    settle();
    EXPECT_TRUE(rec.ofKind(PrintOp::EndDoc).isEmpty());
    EXPECT_EQ(msgs.pending(), 0);
}

TEST_F(DorvanFloorScreens, EveryListTallyPanelChecksItsDateBeforeEachPaper)
{
    realList();
    const struct {
        const char* form;
        int menuKey;
        bool ranged;
    } screens[] = {{"JS", VbKey::F1, false}, {"PGJS", VbKey::F3, true}, {"KEIJOJS", VbKey::F5, false},
                   {"PKEIJOJS", VbKey::F7, true}};
    for (const auto& s : screens) {
        SCOPED_TRACE(s.form);
        // Runs on each turn, because the menu is unloaded at the end of the one before.
        start();
        nav.form(QStringLiteral("JSMENU"))->sendKey(s.menuKey);
        settle();
        ASSERT_NE(screen(s.form), nullptr);
        if (s.ranged) {
            typeInto("txtStartPage", QStringLiteral("1"), s.form);
            typeInto("txtStartGyo", QStringLiteral("1"), s.form);
            typeInto("txtEndPage", QStringLiteral("1"), s.form);
            typeInto("txtEndGyo", QStringLiteral("8"), s.form);
        }
        ASSERT_NE(screen(s.form)->result(), nullptr);
        c<QPushButton>("cmdPrint", s.form)->click();
        settle();
        typeInto("txtYear", QStringLiteral("2026"), s.form);
        msgs.answer(Mb::OK, QStringLiteral("日付が正しくありません。"));
        typeInto("txtMonth", QStringLiteral("13"), s.form);
        EXPECT_TRUE(c<TextBox>("txtMonth", s.form)->hasFocus());
        typeInto("txtMonth", QStringLiteral("2"), s.form);
        msgs.answer(Mb::OK, QStringLiteral("日付が正しくありません。"));
        typeInto("txtDay", QStringLiteral("31"), s.form);
        EXPECT_FALSE(c<QPushButton>("btnA4Y", s.form)->isEnabled());
        typeInto("txtDay", QStringLiteral("28"), s.form);
        ASSERT_TRUE(c<QPushButton>("btnA4Y", s.form)->isEnabled());
        // Typed over once the day was taken: every paper says so and prints
        // nothing.
        c<TextBox>("txtDay", s.form)->setText(QStringLiteral("31"));
        // The three paper keys are tried in turn on the same open panel: a refusal must leave it
        // open with the focus on the day, or the next key would not reach it.
        for (const int paper : {VbKey::F1, VbKey::F3, VbKey::F5}) {
            msgs.answer(Mb::OK, QStringLiteral("日付が正しくありません。"));
            key(paper, s.form);
            EXPECT_TRUE(rec.ofKind(PrintOp::EndDoc).isEmpty()) << paper;
            EXPECT_TRUE(c<TextBox>("txtDay", s.form)->hasFocus()) << paper;
        }
        EXPECT_EQ(msgs.pending(), 0);
        // One Esc for the print panel and one for the screen. Unloading the menu afterwards lets
        // start() begin the next turn with a new one.
        key(VbKey::Escape, s.form);
        key(VbKey::Escape, s.form);
        nav.unload(QStringLiteral("JSMENU"));
    }
}

} // namespace
} // namespace qmv::dorvan::test
