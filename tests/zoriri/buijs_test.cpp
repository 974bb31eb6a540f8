// The member tally screen BUIJS driven by its controls and keys.

#include "ZoririTestSupport.h"

#include "platform/db/Database.h"
#include "platform/grid/DataGrid.h"
#include "platform/print/PrintContext.h"
#include "platform/ui/TextBox.h"
#include "shared/forms/BUIJS.h"
#include "shared/forms/PrintProgress.h"
#include "shared/reports/ReportTestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace qmv::zoriri::test {
namespace {

using shared::BUIJS;

const QString kForm = QStringLiteral("BUIJS");

// The screen is a set of panels that share the function keys, so what a key does depends on the
// panel in front. F1 tallies on the range panel, opens the print panel from the result and prints
// all members there. F3 goes from the result back to the range, and on the print panel starts the
// per-member print. F5 starts a correction or add-on from the result, and prints the total table
// on the print panel.
class MemberTallyScreen : public ZoririTest {
protected:
    // Collects the drawing operations of the printers the factory makes, so a test can look up
    // texts, positions and finished jobs after the print. The backends refer to it, so it has to
    // outlive them.
    RecordingBackend rec;
    // Passed to each backend the factory makes; it stays 0 throughout these tests.
    int failAt = 0;
    int killed = 0;

    void SetUp() override
    {
        makeDataFolder();
        // The project name is stored before start(), so that it is in place when the program reads
        // its slot.
        setSlot(1, QStringLiteral("工事名"), QStringLiteral("北棟"));
        start();
        Printers::resetForTests();
        Printers::setInstalledForTests({QStringLiteral("Canon LBP")}, QStringLiteral("Canon LBP"));
        Printers::setCurrent(QStringLiteral("Canon LBP"));
        // The factory captures this and the recorder, so it is valid only as long as the fixture;
        // TearDown resets the printers before the members are destroyed.
        Printers::setBackendFactory([this](const QString&) {
            return std::make_unique<qmv::test::ForwardingBackend>(rec, failAt, killed);
        });
    }
    void TearDown() override { Printers::resetForTests(); }

    // Dereferences the session's handle, so it may be called only once start() has opened the
    // project database.
    Database& genba() { return *app.session.dbGenba; }
    // A 3.5 m row of `bars` standard bars (D10: 1.96 kg a bar).
    void row(int n, int floor, int member, int bars, QVariant steel = QVariant(), int futosa = 10)
    {
        // n serves as both row number and line on page 1, and bars fills 伸総計, 合計 and 本数 alike. The
        // bound values put member before floor, the reverse of the parameter order.
        genba().exec(QStringLiteral("INSERT INTO 加工テーブル (行No, 頁, 行, 太さ, 伸定尺, 伸総計, 伸切寸, 合計, 本数, "
                                    "ヶ所, 部位, 階, 形状No, 伸本定, 予備2) VALUES (?, 1, ?, ?, 3.5, ?, 3500, ?, ?, 1, ?, "
                                    "?, 1, 1, ?)"),
                     {n, n, futosa, bars, bars, bars, member, floor, steel});
    }
    // The cast is unchecked and the form exists only while it is loaded, so tests that expect the
    // screen to close ask nav.isLoaded instead.
    BUIJS* form() const { return static_cast<BUIJS*>(nav.form(kForm)); }
    // Hides whatever form is in front, so it works from the main menu on the first opening and
    // from JSMENU after an Escape.
    void open()
    {
        nav.hide(current());
        nav.show(kForm);
    }
    TextBox* box(const char* name) const { return form()->control<TextBox>(QString::fromLatin1(name)); }
    DataGrid* grid() const { return form()->control<DataGrid>(QStringLiteral("dbgBui")); }
    // Needs the range panel in front, as it is after the first opening or after F3 from a result.
    // The texts go in unchecked, so refused ranges can be passed too.
    void tally(const QString& start, const QString& end)
    {
        box("txtStartKai")->setText(start);
        box("txtEndKai")->setText(end);
        key(VbKey::F1);
    }
    // An empty cell converts to 0 as well, so a check for an emptied grid has to compare the
    // cell's text instead.
    qlonglong at(int row, int col) const { return form()->cell(row, col).toLongLong(); }
    // F5 asks one question with two outcomes: Yes leads to the percentage add-on, No to the weight
    // correction and its notice. Both answers must be queued before the key, since the boxes open
    // while it is handled.
    void beginCorrection()
    {
        msgs.answer(Mb::No, QStringLiteral("％入力しますか＝はい、重量修正＝いいえ"))
            .answer(Mb::OK, QStringLiteral("重量修正作業を中断する場合は、ESCキーを押して下さい"));
        key(VbKey::F5);
    }
    // The print panel with today's date confirmed box by box.
    void confirmTodayForPrints()
    {
        key(VbKey::F1);
        for (int i = 0; i < 3; ++i)
            key(VbKey::Return);
    }
    // The bookmark is a space followed by the row index, the same form gridIndex takes. Return
    // ends the entry, so this is where the value is accepted or refused and where the cursor moves
    // on.
    void typeAt(int row, int col, const QString& text)
    {
        grid()->setBookmark(QStringLiteral(" ") + QString::number(row));
        grid()->setCol(col);
        grid()->typeText(text);
        grid()->sendKey(VbKey::Return);
    }
};

// Floors 76 and 78 lie outside the range 1 to 2 and are each offered by a question of their own.
// Yes for 76 and No for 78 leave member 2 with 5 bars, or 10 kg, instead of 15 bars.
TEST_F(MemberTallyScreen, TheRunAsksForTheSpecialFloorsAndFillsTheGridBySizeAndMember)
{
    row(1, 1, 1, 5);          // 9.8 kg → 10
    // Member 25 has no column of its own, so its weight is expected in column 11, その他, on the D13
    // row.
    row(2, 2, 25, 5, {}, 13);  // その他, D13
    row(3, 76, 2, 5);
    row(4, 78, 2, 10);
    open();
    EXPECT_EQ(text(kForm, QStringLiteral("lblHanni")), QStringLiteral("データは1階～2階まで登録されています。"));
    msgs.answer(Mb::Yes, QStringLiteral("Ｒ階を含めますか？")).answer(Mb::No, QStringLiteral("階なしを含めますか？"));
    tally(QStringLiteral("1"), QStringLiteral("2"));
    ASSERT_EQ(msgs.shown().size(), 2);
    for (const auto& m : msgs.shown())
        EXPECT_EQ(m.title, QStringLiteral("部位集計"));
    EXPECT_EQ(text(kForm, QStringLiteral("lblKai")), QStringLiteral("Ｒ階を含む。"));
    EXPECT_EQ(form()->cell(0, 0).toString(), QStringLiteral("D10"));
    EXPECT_EQ(form()->cell(12, 0).toString(), QStringLiteral("合計"));
    EXPECT_EQ(at(0, 1), 10);
    EXPECT_EQ(at(0, 2), 10);   // floor 76 taken in, floor 78 not
    EXPECT_GT(at(1, 11), 0);
    EXPECT_EQ(at(0, 12), 20);
    // Row 12 and column 12 hold the totals, so their crossing must equal the D10 row's 20 plus the
    // D13 row's single entry.
    EXPECT_EQ(at(12, 12), 20 + at(1, 11));
    EXPECT_FALSE(visible(kForm, QStringLiteral("pnlInputKai")));
    EXPECT_TRUE(enabled(kForm, QStringLiteral("cmdJShuusei")));

    // The roof alone after a run that took the roof in: nothing is asked, the
    // flags of the last run are gone and floor 76 is tallied alone.
    msgs.clear();
    // F3 brings the range panel back and empties the grid. The queue was cleared just before, so a
    // question asked by the next run would show up in the list.
    key(VbKey::F3);
    EXPECT_TRUE(visible(kForm, QStringLiteral("pnlInputKai")));
    EXPECT_EQ(form()->cell(0, 1).toString(), QString());
    click(kForm, QStringLiteral("RkaiB"));
    key(VbKey::F1);
    EXPECT_TRUE(msgs.shown().isEmpty());
    EXPECT_EQ(text(kForm, QStringLiteral("lblKai")), QStringLiteral("【76階～76階】"));
    // The roof flag means the roof was added to an ordinary range. Here 76 is the range itself, so
    // the flag stays false even though the roof is tallied.
    EXPECT_FALSE(form()->tally()->range.roof);
    EXPECT_EQ(at(0, 1), 0);
    // Only the 5 bars on floor 76 remain, so the grand total is 10 kg and member 1 on floor 1
    // counts 0.
    EXPECT_EQ(at(12, 12), 10);
}

TEST_F(MemberTallyScreen, ARefusedRangeTalliesNothing)
{
    row(1, 1, 1, 5);
    open();
    // One case for each reason to refuse: an empty start, a floor above the highest of 78, a start
    // above the end, and text that is no number.
    for (const auto& [start, end] : {std::pair{"", "1"}, std::pair{"79", "79"}, std::pair{"2", "1"}, std::pair{"1", "x"}}) {
        tally(QString::fromLatin1(start), QString::fromLatin1(end));
        EXPECT_EQ(form()->tally(), nullptr) << start << "～" << end;
    }
    EXPECT_EQ(msgs.beeps(), 4);
    // A run writes its classification into 予備3, so NULL shows that the refusal came before the
    // list was touched.
    EXPECT_TRUE(genba().scalar(QStringLiteral("SELECT 予備3 FROM 加工テーブル")).isNull());
}

TEST_F(MemberTallyScreen, TheLastTallyComesBackForItsOwnProjectOnly)
{
    row(1, 1, 1, 5);
    open();
    tally(QStringLiteral("1"), QStringLiteral("1"));
    escape();
    EXPECT_EQ(current(), QStringLiteral("JSMENU"));
    EXPECT_EQ(app.Zaisitu_Kubun, 0);
    open();
    // The figure is there without a new F1: the tally of the last visit is restored, though the
    // range panel is in front again.
    EXPECT_EQ(at(0, 1), 10);
    ASSERT_NE(form()->tally(), nullptr);
    EXPECT_TRUE(visible(kForm, QStringLiteral("pnlInputKai")));
    escape();

    // Only the project number changes; the open database and its row stay the same. The kept tally
    // must therefore be tied to the number, not to the rows it was made from.
    app.session.CurKojNo = 42;   // another project now
    open();
    EXPECT_EQ(form()->tally(), nullptr);
    EXPECT_EQ(form()->cell(0, 1).toString(), QString());
}

TEST_F(MemberTallyScreen, CorrectionStoresWholeWeightsTotalsFollowAndTheCursorWalks)
{
    row(1, 1, 1, 5);   // D10 member 1: 10 kg
    row(2, 1, 2, 5);   // D10 member 2: 10 kg
    open();
    tally(QStringLiteral("1"), QStringLiteral("1"));
    beginCorrection();
    for (const char* b : {"cmdMeisaiSakusei", "cmdKaiHenkou", "cmdExit"})
        EXPECT_FALSE(enabled(kForm, QString::fromLatin1(b))) << b;
    EXPECT_EQ(grid()->currentPosition(), 0);
    EXPECT_EQ(grid()->Col(), 1);

    // Refused: commas, full-width digits, beyond 32 bits, the total row.
    const struct {
        int row, col;
        const char* text;
    } refused[] = {{0, 1, "1,200"}, {0, 1, "１２"}, {0, 1, "4294967296"}, {12, 1, "5"}};
    for (const auto& r : refused) {
        typeAt(r.row, r.col, QString::fromUtf8(r.text));
        EXPECT_EQ(at(0, 1), 10) << r.text;
        EXPECT_EQ(at(12, 1), 10) << r.text;
    }
    typeAt(0, 1, QStringLiteral("1200"));
    // The correction replaces one cell and the totals are summed again: the row gives 1200 + 10 =
    // 1210, the member column 1200 and the grand total 1210.
    EXPECT_EQ(at(0, 1), 1200);
    EXPECT_EQ(at(0, 12), 1210);
    EXPECT_EQ(at(12, 1), 1200);
    EXPECT_EQ(at(12, 12), 1210);
    // In Jyuuryo the member comes first and the size second, so this is member 1 on D10. Only this
    // weight takes the correction.
    EXPECT_EQ(form()->tally()->bui.Jyuuryo[1][0], 1200);
    EXPECT_EQ(form()->tally()->bui.TeiJyuuryo[1][0][0], 10);   // per length as tallied

    // Return moves one row down in the same column. From the last size row it goes to the top of
    // the next column for 9 and 10, but column 8 leads back to column 1.
    const struct {
        int row, col, nextRow, nextCol;
    } walks[] = {{3, 3, 4, 3}, {11, 8, 0, 1}, {11, 9, 0, 10}, {11, 10, 0, 11}};
    for (const auto& w : walks) {
        typeAt(w.row, w.col, QStringLiteral("7"));
        EXPECT_EQ(grid()->currentPosition(), w.nextRow) << w.row << "," << w.col;
        EXPECT_EQ(grid()->Col(), w.nextCol) << w.row << "," << w.col;
        EXPECT_EQ(at(w.row, w.col), 7);
    }
    // During a correction Escape ends only the correction and the form stays; on an ordinary
    // result the same key leaves for the menu.
    escape();   // ends the correction
    EXPECT_EQ(current(), kForm);
    EXPECT_TRUE(enabled(kForm, QStringLiteral("cmdExit")));
    EXPECT_FALSE(grid()->AllowUpdate());
}

// Switching the steel class changes which part of the same tally the grid shows. The Urubon sizes
// fill fewer rows than the standard ones, and the blank rows below them must not take a weight.
TEST_F(MemberTallyScreen, UrubonRowsShowTheUSizesAndRefuseTheRowsBelow)
{
    row(1, 1, 1, 5);
    genba().exec(QStringLiteral("INSERT INTO 加工テーブル (行No, 頁, 行, 太さ, 伸定尺, 伸総計, 伸切寸, 合計, 本数, ヶ所, 部位, "
                                "階, 形状No, 伸本定, 予備2) VALUES (2, 1, 2, 9, 3.5, 1, 2500, 10, 10, 1, 1, 1, 1, 1, 2)"));
    open();
    tally(QStringLiteral("1"), QStringLiteral("1"));
    click(kForm, QStringLiteral("ZaishituR"));
    EXPECT_EQ(text(kForm, QStringLiteral("ZaishituTXT")), QStringLiteral("ウルボン"));
    EXPECT_EQ(form()->cell(2, 0).toString(), QStringLiteral("U 9"));
    EXPECT_EQ(form()->cell(6, 0).toString(), QStringLiteral("   "));
    EXPECT_EQ(at(2, 1), 13);   // 12.5 kg rounded half up
    beginCorrection();
    typeAt(6, 1, QStringLiteral("5"));
    EXPECT_EQ(at(6, 1), 0);
    // The refused entry must not land in the standard sizes either: index 6 belongs to a standard
    // size hidden behind the blank row.
    EXPECT_EQ(form()->tally()->bui.Jyuuryo[1][6], 0);
    typeAt(2, 1, QStringLiteral("20"));
    // The Urubon sizes are stored after the twelve standard ones, so grid row 2 is index 12 + 2 =
    // 14.
    EXPECT_EQ(form()->tally()->bui.Jyuuryo[1][14], 20);
    EXPECT_EQ(form()->cell(2, 0).toString(), QStringLiteral("U 9"));
    escape();

    // The per-member print has no U layout: its button stays off and F3
    // beeps, printing nothing.
    confirmTodayForPrints();
    EXPECT_TRUE(enabled(kForm, QStringLiteral("Command1")));
    EXPECT_FALSE(enabled(kForm, QStringLiteral("btnBuiPrint")));
    // The count is compared with its value just before the key, because refused entries earlier in
    // the test may have beeped as well.
    const int beeps = msgs.beeps();
    key(VbKey::F3);
    EXPECT_EQ(msgs.beeps(), beeps + 1);
    EXPECT_EQ(rec.ofKind(PrintOp::EndDoc).size(), 0);
}

// The button is still disabled while F5 prints, so the key does not follow the button's state. The
// date typed in the boxes is printed although it was never confirmed with Return.
TEST_F(MemberTallyScreen, TheTotalTablePrintsEvenBeforeADayIsConfirmed)
{
    row(1, 1, 1, 5);
    row(2, 1, 11, 520);   // その他: 1,019.2 kg
    open();
    tally(QStringLiteral("1"), QStringLiteral("1"));
    key(VbKey::F1);   // the print panel
    EXPECT_TRUE(visible(kForm, QStringLiteral("SSPanel3")));
    EXPECT_FALSE(enabled(kForm, QStringLiteral("Command1")));
    box("txtYear")->setText(QStringLiteral("2025"));
    box("txtMonth")->setText(QStringLiteral("6"));
    box("txtDay")->setText(QStringLiteral("1"));
    key(VbKey::F5);
    ASSERT_EQ(rec.ofKind(PrintOp::EndDoc).size(), 1);
    const auto title = rec.findText(QStringLiteral("部 位 別 合 計 数 量 表"));
    ASSERT_TRUE(title.has_value());
    EXPECT_EQ(title->x1, 5900);
    // The total of 10 + 1019 = 1029 kg is split into tonnes and a remainder padded to three
    // digits, hence 1 t 029.
    EXPECT_TRUE(rec.findText(QStringLiteral("総重量      1 t 029 Kg")).has_value());
    EXPECT_TRUE(rec.findText(QStringLiteral("【1階】")).has_value());
    EXPECT_TRUE(rec.findText(QStringLiteral("2025 年  6 月  1 日")).has_value());
    // Bands of L = the 18-point line (450) + 30: the heads at 8 L + 100, the
    // size rows from 9 L, the total row at 21 L.
    const double L = 480;
    // With L at 480 the heads stand at 3940, the D10 row at 4420, the D51 row at 9700 and the
    // total row at 10180.
    const auto head = rec.findText(QStringLiteral("太さ"));
    ASSERT_TRUE(head.has_value());
    EXPECT_DOUBLE_EQ(head->y1, 8 * L + 100);
    const auto d10 = rec.findText(QStringLiteral("Ｄ１０"));
    ASSERT_TRUE(d10.has_value());
    EXPECT_DOUBLE_EQ(d10->y1, 9 * L + 100);
    const auto member = rec.findText(QStringLiteral("       10"));
    ASSERT_TRUE(member.has_value());
    EXPECT_DOUBLE_EQ(member->x1, 1450);
    const auto other = rec.findTexts(QStringLiteral("    1,019"));
    ASSERT_EQ(other.size(), 2);   // the D10 row and the total row
    // The member columns are 1150 wide and start at 1450, so the eleventh, その他, begins at 12950.
    EXPECT_DOUBLE_EQ(other[0].x1, 1450 + 1150 * 10);
    const auto total = rec.findText(QStringLiteral("合　計"));
    ASSERT_TRUE(total.has_value());
    EXPECT_DOUBLE_EQ(total->y1, 21 * L + 100);
    const auto grand = rec.findText(QStringLiteral("      1,029"));
    ASSERT_TRUE(grand.has_value());
    EXPECT_DOUBLE_EQ(grand->x1, 14250);   // the D10 row's total
    EXPECT_EQ(rec.findText(QStringLiteral("Ｄ５１"))->y1, 20 * L + 100);
    // Back to the result panel with the date emptied.
    EXPECT_TRUE(visible(kForm, QStringLiteral("SSPanel2")));
    EXPECT_EQ(box("txtYear")->text(), QString());
}

// The twelve sizes stand in blocks four across and three down, 2600 apart sideways and 15 table
// rows apart downwards. D51, the last size, is in the fourth column of the third line of blocks.
TEST_F(MemberTallyScreen, TheAllMemberPrintIsOnePortraitPageOfTwelveSizeBlocks)
{
    row(1, 1, 1, 5);                // D10 member 1: 10 kg
    row(2, 1, 11, 520, {}, 10);     // D10 その他: 1,019 kg
    // This runs before the D51 row is added, so only the two D10 rows carry 3 welds each. That
    // makes the 6 expected in the D10 block.
    genba().exec(QStringLiteral("UPDATE 加工テーブル SET 圧接 = 3"));
    row(3, 1, 2, 10, {}, 51);       // D51 member 2
    open();
    tally(QStringLiteral("1"), QStringLiteral("1"));
    confirmTodayForPrints();
    EXPECT_TRUE(enabled(kForm, QStringLiteral("btnAllBuiPrint")));
    key(VbKey::F1);
    ASSERT_EQ(rec.ofKind(PrintOp::EndDoc).size(), 1);
    EXPECT_EQ(rec.pages(), 1);
    const auto title = rec.findText(QStringLiteral("部位別合計数量表"));
    ASSERT_TRUE(title.has_value());
    EXPECT_EQ(title->x1, 3500);
    EXPECT_EQ(title->y1, 300);
    // L = 450 + 100; B2 = 2.5 L; L2 = the 13-point line (325) + 25; the
    // table's rows hang from B2 at 270 a row, texts 50 below their line.
    const double B2 = 2.5 * 550, L2 = 350;
    // B2 comes to 1375, which puts the customer line at 1175 and the weight line at 1375 + 3 × 350
    // = 2425.
    const auto customer = rec.findText(QStringLiteral("御中"));
    ASSERT_TRUE(customer.has_value());
    EXPECT_DOUBLE_EQ(customer->x1, 5950);
    EXPECT_DOUBLE_EQ(customer->y1, B2 - 200);
    const auto weight = rec.textsContaining(QStringLiteral("総重量"));
    ASSERT_EQ(weight.size(), 1);
    EXPECT_DOUBLE_EQ(weight[0].y1, B2 + 3 * L2);
    const auto heads = rec.findTexts(QStringLiteral("D 10"));
    ASSERT_EQ(heads.size(), 1);
    EXPECT_DOUBLE_EQ(heads[0].x1, 1600);
    // The first line of blocks has its heads on row 7, so y is 1375 + 1890 + 50 = 3315. For D51 on
    // row 37 it is 11415.
    EXPECT_DOUBLE_EQ(heads[0].y1, B2 + 270 * 7 + 50);
    const auto d51 = rec.findText(QStringLiteral("D 51"));
    ASSERT_TRUE(d51.has_value());
    EXPECT_DOUBLE_EQ(d51->x1, 1600 + 2600 * 3);
    EXPECT_DOUBLE_EQ(d51->y1, B2 + 270 * 37 + 50);
    // D10: member 1 on row 9, その他 on row 19, the size total and welds.
    const auto own = rec.findText(QStringLiteral("         10"));
    ASSERT_TRUE(own.has_value());
    EXPECT_DOUBLE_EQ(own->x1, 1900);
    // A member's line is its number plus 8 rows below B2: member 1 on row 9 at 3855, and その他, the
    // eleventh, on row 19 at 6555.
    EXPECT_DOUBLE_EQ(own->y1, B2 + 270 * 9 + 50);
    const auto other = rec.findText(QStringLiteral("      1,019"));
    ASSERT_TRUE(other.has_value());
    EXPECT_DOUBLE_EQ(other->y1, B2 + 270 * 19 + 50);
    EXPECT_TRUE(rec.findText(QStringLiteral("      1,029")).has_value());
    const auto welds = rec.findText(QStringLiteral("        6"));
    ASSERT_TRUE(welds.has_value());
    EXPECT_DOUBLE_EQ(welds->x1, 2100);
    EXPECT_DOUBLE_EQ(welds->y1, B2 + 270 * 21 + 50);
    EXPECT_EQ(rec.findTexts(QStringLiteral("その他")).size(), 12);
    // The frame: twelve thick rules across, five block edges.
    int thick = 0;
    for (const PrintOp& op : rec.ofKind(PrintOp::Line))
        thick += op.drawWidth == 5 ? 1 : 0;
    EXPECT_EQ(thick, 5 + 10);
    EXPECT_TRUE(visible(kForm, QStringLiteral("SSPanel2")));
}

// A window shown too late, or a page number set only after drawing began, would be gone by the
// time the print ends. The backend therefore looks at the window during each drawing call.
TEST_F(MemberTallyScreen, TheAllMemberPrintShowsItsProgressFromTheFirstPage)
{
    // What the progress window shows as each drawing step reaches the printer.
    class Watching : public qmv::test::ForwardingBackend {
    public:
        Watching(RecordingBackend& rec, int& killed, QStringList& seen) : ForwardingBackend(rec, 0, killed), m_seen(seen) {}
        void draw(const PrintOp& op) override
        {
            // The dash stands for no visible progress window, so a drawing step made without one
            // leaves its own entry in the list.
            QString now = QStringLiteral("-");
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<shared::PRINTDLG*>(w); d && d->isVisible())
                    now = d->findChild<QLabel*>(QStringLiteral("lblPage"))->text();
            // Only changes are recorded, so a one-page print with the window up throughout gives
            // exactly one entry, however many operations it draws.
            if (m_seen.isEmpty() || m_seen.last() != now)
                m_seen << now;
            ForwardingBackend::draw(op);
        }

    private:
        // A reference, because the backend is handed over to the printer layer while the test
        // reads the list after the print.
        QStringList& m_seen;
    };
    QStringList seen;
    Printers::setBackendFactory(
        [this, &seen](const QString&) { return std::make_unique<Watching>(rec, killed, seen); });
    row(1, 1, 1, 5);
    open();
    tally(QStringLiteral("1"), QStringLiteral("1"));
    confirmTodayForPrints();
    key(VbKey::F1);
    ASSERT_EQ(rec.ofKind(PrintOp::EndDoc).size(), 1);
    EXPECT_EQ(seen, QStringList{QStringLiteral("1")});
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<shared::PRINTDLG*>(w) && w->isVisible()) << "the progress window stayed";
}

TEST_F(MemberTallyScreen, UrubonLayoutOfTheAllMemberPrint)
{
    genba().exec(QStringLiteral("INSERT INTO 加工テーブル (行No, 頁, 行, 太さ, 伸定尺, 伸総計, 伸切寸, 合計, 本数, ヶ所, 部位, "
                                "階, 形状No, 伸本定, 予備2) VALUES (1, 1, 1, 12, 3.5, 1, 1500, 100, 100, 1, 3, 1, 1, 1, 2)"));
    open();
    tally(QStringLiteral("1"), QStringLiteral("1"));
    click(kForm, QStringLiteral("ZaishituR"));
    // The first F1 opens the print panel from the result, the second prints all members.
    key(VbKey::F1);
    key(VbKey::F1);   // acts before the day is confirmed
    ASSERT_EQ(rec.ofKind(PrintOp::EndDoc).size(), 1);
    EXPECT_TRUE(rec.findText(QStringLiteral("U  6")).has_value());
    EXPECT_TRUE(rec.findText(QStringLiteral("U 16")).has_value());
    // Six Urubon sizes use half of the twelve blocks. The other six keep blank heads and print no
    // その他 line, so both counts are 6.
    EXPECT_EQ(rec.findTexts(QStringLiteral("    ")).size(), 6);
    EXPECT_EQ(rec.findTexts(QStringLiteral("その他")).size(), 6);
    // The weight follows the cut length: 100 bars of 1,500 mm make 150 m, which gives 147 kg.
    EXPECT_EQ(rec.findTexts(QStringLiteral("        147")).size(), 2);   // member 3 and the U12 total
    EXPECT_TRUE(rec.findText(QStringLiteral("（ウルボン）")).has_value());
}

// Each member brings two questions, whether to print it and whether to go on, and the second is
// asked even after a No to the first. Each printed member is a job of its own, and a page holds
// seven sizes.
TEST_F(MemberTallyScreen, ThePerMemberPrintAsksMemberByMemberAndSplitsAfterSevenSizes)
{
    const int sizes[] = {10, 13, 16, 19, 22, 25, 29, 32};   // eight sizes of member 5
    int n = 0;
    for (int d : sizes)
        row(++n, 1, 5, 2, {}, d);
    // Runs before member 2's row exists, so only member 5's D10 row gets a plate although both
    // members use D10.
    genba().exec(QStringLiteral("UPDATE 加工テーブル SET 定着板数 = 1 WHERE 太さ = 10"));
    row(++n, 1, 2, 3);   // member 2 on D10, with couplers
    genba().exec(QStringLiteral("UPDATE 加工テーブル SET ネジ数 = 4 WHERE 部位 = 2"));
    open();
    tally(QStringLiteral("1"), QStringLiteral("1"));
    confirmTodayForPrints();
    ASSERT_TRUE(enabled(kForm, QStringLiteral("btnBuiPrint")));
    // Members 2 and 5 are accepted and the No after member 5 ends the walk, so five members with
    // two questions each make the 10 boxes counted below.
    for (int m = 1; m <= 5; ++m) {
        msgs.answer(m == 2 || m == 5 ? Mb::Yes : Mb::No);
        msgs.answer(m == 5 ? Mb::No : Mb::Yes, QStringLiteral("印刷をつづけますか？"));
    }
    key(VbKey::F3);
    EXPECT_TRUE(msgs.unexpected().isEmpty());
    EXPECT_EQ(msgs.shown().size(), 10u);
    EXPECT_TRUE(msgs.shown()[0].text.endsWith(QStringLiteral("を印刷しますか？")));
    EXPECT_TRUE(msgs.shown()[0].title.endsWith(QStringLiteral("の印刷確認")));
    EXPECT_EQ(msgs.shown()[1].style, Mb::YesNo + Mb::Question + Mb::DefaultButton2);
    ASSERT_EQ(rec.ofKind(PrintOp::EndDoc).size(), 2);   // one job per member printed
    // Member 2 needs one page. Member 5's eight sizes need two, with seven on the first and D32
    // alone on the second.
    EXPECT_EQ(rec.findTexts(QStringLiteral("部 位 別 合 計 数 量 表")).size(), 1u + 2u);
    // The run has couplers (member 2's) and plates: member 5's two pages carry
    // both rows in all seven groups; member 2's page carries neither.
    EXPECT_EQ(rec.findTexts(QStringLiteral("ｶﾌﾟﾗ")).size(), 14u);
    EXPECT_EQ(rec.findTexts(QStringLiteral("ＤＢ")).size(), 14u);
    const auto weights = rec.textsContaining(QStringLiteral("総重量"));
    EXPECT_EQ(weights.size(), 2u);   // member 2's page and member 5's first page
    const auto d32 = rec.findText(QStringLiteral("D 32"));
    ASSERT_TRUE(d32.has_value());
    // D32 opens the second page, so it stands in the first group's place at x 1000.
    EXPECT_DOUBLE_EQ(d32->x1, 1000);
    EXPECT_EQ(rec.findTexts(QStringLiteral("D 10")).size(), 2u);
    EXPECT_EQ(rec.findTexts(QStringLiteral("［その他］分")).size(), 0u);
    const auto label = rec.textsContaining(QStringLiteral("］分"));
    ASSERT_FALSE(label.isEmpty());
    EXPECT_DOUBLE_EQ(label[0].x1, 11450);
    EXPECT_DOUBLE_EQ(label[0].y1, 260);
    const auto customer = rec.findTexts(QStringLiteral("御中"));
    ASSERT_FALSE(customer.isEmpty());
    EXPECT_DOUBLE_EQ(customer[0].y1, 650);
    EXPECT_TRUE(visible(kForm, QStringLiteral("SSPanel2")));
}

// The add-on raises the bar count, rounds it to whole bars and takes the weight from that: 8 ×
// 1.96 = 15.68 kg shows as 16, where 9.8 kg raised by half would give 14.7. Halves go to the even
// number, so 7.5 bars become 8 and 4.5 become 4.
TEST_F(MemberTallyScreen, TheAddOnRaisesTheTallyAndStaysForTheNextRange)
{
    row(1, 1, 1, 5);   // 5 bars: 8 after 50 %, 9.8 kg → 15.68 kg
    row(2, 2, 1, 3);   // 3 bars: 4 after 50 %
    open();
    tally(QStringLiteral("1"), QStringLiteral("1"));
    msgs.answer(Mb::Yes, QStringLiteral("％入力しますか＝はい、重量修正＝いいえ"));
    key(VbKey::F5);
    ASSERT_TRUE(visible(kForm, QStringLiteral("Text1")));
    box("Text1")->setText(QStringLiteral("50"));
    click(kForm, QStringLiteral("Command2"));
    EXPECT_DOUBLE_EQ(form()->addOnRate(), 0.5);
    EXPECT_EQ(form()->tally()->bui.TeiHonsu[1][0][0], 8);
    EXPECT_EQ(at(0, 1), 16);
    key(VbKey::F3);
    // The rate is not entered again: it stays with the open form while the range changes, and only
    // a new opening resets it.
    tally(QStringLiteral("2"), QStringLiteral("2"));
    EXPECT_EQ(form()->tally()->bui.TeiHonsu[1][0][0], 4);
    EXPECT_TRUE(visible(kForm, QStringLiteral("Text1")));
    escape();
    open();   // a new opening starts without the add-on
    EXPECT_DOUBLE_EQ(form()->addOnRate(), 0);
    EXPECT_FALSE(visible(kForm, QStringLiteral("Text1")));
}

// A run reads the rows afresh, so a rate that suits the tally on screen may be too large for rows
// entered since. The refusal must keep the old tally and undo what the run wrote to the list.
TEST_F(MemberTallyScreen, AnAddOnTheNewRowsCannotTakeIsRefusedAndWritesNothing)
{
    row(1, 1, 1, 10);
    open();
    tally(QStringLiteral("1"), QStringLiteral("1"));
    // The pointer is kept to show later that the refused run left the very same tally in place and
    // did not build an equal one.
    const auto* tallied = form()->tally();
    msgs.answer(Mb::Yes, QStringLiteral("％入力しますか＝はい、重量修正＝いいえ"));
    key(VbKey::F5);
    // The rate suits the ten bars on screen, not a row of 30,000 bars
    // entered since: the run refuses it when it has read the rows.
    row(2, 1, 2, 30000);
    // Marks both rows with 9, so any classification that outlived the refusal would lower the
    // count of 2 checked below.
    genba().exec(QStringLiteral("UPDATE 加工テーブル SET 予備3 = 9"));
    // As a rate this is 1,000,000: ten bars become about 10 million, 30,000 bars about 30 billion.
    box("Text1")->setText(QStringLiteral("100000000"));
    msgs.answer(Mb::OK, QStringLiteral("上乗せの％が大きすぎます"));
    click(kForm, QStringLiteral("Command2"));
    EXPECT_EQ(msgs.beeps(), 1);
    EXPECT_EQ(msgs.shown().last().title, QStringLiteral("入力エラー"));
    EXPECT_EQ(form()->tally(), tallied);
    EXPECT_EQ(at(0, 1), 20);   // 10 × 1.96
    // The classification the refused run made is not kept.
    EXPECT_EQ(genba().scalar(QStringLiteral("SELECT COUNT(*) FROM 加工テーブル WHERE 予備3 = 9")).toInt(), 2);
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
}

TEST_F(MemberTallyScreen, NothingToTallyReturnsToTheMenu)
{
    // An empty list and a list whose only floor lies outside the range must end alike: one
    // message, then the menu with the form unloaded. The DELETE at the top of the loop gives each
    // pass a fresh list.
    for (const bool withRow : {false, true}) {
        genba().exec(QStringLiteral("DELETE FROM 加工テーブル"));
        if (withRow)
            row(1, 90, 1, 1);   // no floor within -5 to 78
        msgs.answer(Mb::OK, QStringLiteral("集計データがありません"));
        open();
        EXPECT_EQ(current(), QStringLiteral("JSMENU"));
        EXPECT_FALSE(nav.isLoaded(kForm));
    }
    EXPECT_TRUE(msgs.unexpected().isEmpty());
}

TEST_F(MemberTallyScreen, GridPositionsAndCellsBeforeAndAfterATally)
{
    row(1, 1, 1, 5);
    open();
    // Before the first tally every cell is outside the buffer.
    EXPECT_EQ(form()->gridIndex(QVariant(), 1), -9999);
    EXPECT_EQ(form()->cell(0, 0).toString(), QString());
    tally(QStringLiteral("1"), QStringLiteral("1"));
    // A null position counts from outside the grid: +1 gives the first row, -1 the last, 12, and
    // +14 runs past the end. A bookmark adds its offset, so " 3" and 2 give 5, and leaving rows 0
    // to 12 on either side gives -9999.
    const struct {
        QVariant position;
        int offset, row;
    } cases[] = {{QVariant(), 1, 0},  {QVariant(), -1, 12}, {QStringLiteral(" 3"), 2, 5},
                 {QStringLiteral(" 12"), 1, -9999}, {QStringLiteral(" 0"), -1, -9999}, {QVariant(), 14, -9999}};
    for (const auto& c : cases)
        EXPECT_EQ(form()->gridIndex(c.position, c.offset), c.row) << c.position.toString().toStdString() << c.offset;
    // The grid has 13 rows and 13 columns, so index 13 is the first one outside in either
    // direction and reads as empty text.
    EXPECT_EQ(form()->cell(13, 1).toString(), QString());
    EXPECT_EQ(form()->cell(0, 13).toString(), QString());
    const DataGrid* g = grid();
    EXPECT_EQ(g->Columns(0).Caption(), QStringLiteral("太さ"));
    EXPECT_EQ(g->Columns(11).Caption(), QStringLiteral("その他"));
    EXPECT_EQ(g->Columns(12).Caption(), QStringLiteral("合計"));
    EXPECT_FALSE(g->AllowUpdate());
}

} // namespace
} // namespace qmv::zoriri::test
