// The floor tally screen KAIJS driven by its controls and keys.

#include "ZoririTestSupport.h"

#include "platform/db/Database.h"
#include "platform/grid/DataGrid.h"
#include "platform/print/PrintContext.h"
#include "shared/reports/ReportTestSupport.h"
#include "platform/ui/TextBox.h"
#include "shared/forms/KAIJS.h"

#include <QApplication>
#include <QPushButton>

#include <gtest/gtest.h>

namespace qmv::zoriri::test {
namespace {

using shared::KAIJS;
using shared::tally::FloorTally;

const QString kForm = QStringLiteral("KAIJS");

// Starts the program on a one-project folder with a recording printer behind it. A test stores
// rows, opens the form, presses its keys and then reads the tally, the grid, the message boxes and
// the recorded print operations. Rows have to be stored before open(), because the form works out
// its floor range while it loads and goes back to the menu when there is none.
class FloorTallyScreen : public ZoririTest {
protected:
    // Shared by the backends the factory makes, so the operations of several print jobs add up
    // within one test.
    RecordingBackend rec;
    int failAt = 0;   // the drawing operation the printer fails at; 0 never
    int killed = 0;

    void SetUp() override
    {
        makeDataFolder();
        setSlot(1, QStringLiteral("工事名"), QStringLiteral("北棟"));
        start();
        Printers::resetForTests();
        Printers::setInstalledForTests({QStringLiteral("Canon LBP"), QStringLiteral("EPSON VP-4200")},
                                       QStringLiteral("Canon LBP"));
        Printers::setCurrent(QStringLiteral("Canon LBP"));
        // The lambda reads failAt when a backend is made, so a test can set it after SetUp, as
        // long as that is before the print starts.
        Printers::setBackendFactory([this](const QString&) {
            return std::make_unique<qmv::test::ForwardingBackend>(rec, failAt, killed);
        });
    }
    // The backend factory captures this fixture, so printer state must not carry over once the
    // test is done.
    void TearDown() override { Printers::resetForTests(); }

    Database& genba() { return *app.session.dbGenba; }
    // A D10 3.5 m row of `bars` standard bars on a floor and member.
    void row(int n, int floor, int member = 1, int bars = 1, QVariant steel = QVariant(), int futosa = 10)
    {
        // The count goes into 伸総計, 合計 and 本数 alike, with ヶ所 at 1, so they agree. A 3.5 m D10 bar
        // weighs 3.5 × 0.56 = 1.96 kg, the figure behind the weights expected below. 予備2 holds the
        // steel kind and stays null by default.
        genba().exec(QStringLiteral("INSERT INTO 加工テーブル (行No, 頁, 行, 太さ, 伸定尺, 伸総計, 伸切寸, 合計, 本数, "
                                    "ヶ所, 部位, 階, 形状No, 伸本定, 予備2) VALUES (?, 1, ?, ?, 3.5, ?, 3500, ?, ?, 1, ?, "
                                    "?, 1, 1, ?)"),
                     {n, n, futosa, bars, bars, bars, member, floor, steel});
    }
    // The cast is unchecked, so use this, and the helpers built on it, only while the form is
    // loaded.
    KAIJS* form() const { return static_cast<KAIJS*>(nav.form(kForm)); }
    // Asserts nothing about the outcome, because a list without a usable floor sends the form
    // straight back to the menu.
    void open()
    {
        nav.hide(current());
        nav.show(kForm);
    }
    TextBox* box(const char* name) const { return form()->control<TextBox>(QString::fromLatin1(name)); }
    DataGrid* grid() const { return form()->control<DataGrid>(QStringLiteral("dbgKai")); }
    QString focused() const { return form()->focusedName(); }
    // Types the range and runs it with F1.
    void tally(const QString& start, const QString& end)
    {
        // setText passes by the checks that Return makes in each box, so F1 itself has to judge
        // the range. The refused-range test depends on that.
        box("txtStartKai")->setText(start);
        box("txtEndKai")->setText(end);
        key(VbKey::F1);
    }
    // Opens the print panel and confirms the date box by box.
    void armForDate(const QString& year, const QString& month, const QString& day)
    {
        // F1 opens this panel only once a tally is on screen; before that it runs the tally. Each
        // Return moves on to the next box, and the one in the day box enables the print buttons,
        // so the order is fixed.
        key(VbKey::F1);
        box("txtYear")->setText(year);
        key(VbKey::Return);
        box("txtMonth")->setText(month);
        key(VbKey::Return);
        box("txtDay")->setText(day);
        key(VbKey::Return);
    }
    QString gridLabels() const
    {
        // Column 0 holds the row labels, and the total row comes last, as in "Ｐ  階,合計".
        QStringList out;
        for (int r = 0; r < form()->gridRows(); ++r)
            out << form()->cell(r, 0).toString();
        return out.join(QLatin1Char(','));
    }
    // Null until a run has classified the list, so it shows whether a run got as far as writing.
    QVariant classOf(int n)
    {
        return genba().scalar(QStringLiteral("SELECT 予備3 FROM 加工テーブル WHERE 行No = ?"), {n});
    }
};

TEST_F(FloorTallyScreen, LoadHintsAndTheRegisteredFloors)
{
    // Floors 76 to 78 are the special ones (roof, penthouse, no floor). They stay out of the range
    // while an ordinary floor exists: {1, 5, 10, 76} gives 1 to 10. With no ordinary floor they
    // form the range themselves, 76 to 78. Floor 75 still counts as ordinary. A basement reads Ｂ2階
    // in the hint but goes into the box as -2.
    const struct {
        std::vector<int> floors;
        const char* hint;
        const char* first;
        const char* last;
    } cases[] = {
        {{1, 5, 10, 76}, "データは1階～10階まで登録されています。", "1", "10"},
        {{76, 77, 78}, "データは R階 ﾍﾟﾝﾄﾊｳｽ 階なし のみです。", "76", "78"},
        {{75, 76}, "データは75階～75階まで登録されています。", "75", "75"},
        {{-2, 0, 3}, "データはＢ2階～3階まで登録されています。", "-2", "3"},  // a basement as the tallies name it
    };
    for (const auto& c : cases) {
        // The cases share one program run, so the list is emptied before each and the row numbers
        // start again at 1.
        genba().exec(QStringLiteral("DELETE FROM 加工テーブル"));
        int n = 0;
        for (int f : c.floors)
            row(++n, f);
        open();
        ASSERT_EQ(current(), kForm);
        EXPECT_EQ(text(kForm, QStringLiteral("lblHanni")), QString::fromUtf8(c.hint));
        EXPECT_EQ(text(kForm, QStringLiteral("lblKojNo")), QStringLiteral("1"));
        EXPECT_EQ(text(kForm, QStringLiteral("lblKai")), QStringLiteral("【＊＊階～＊＊階】"));
        EXPECT_FALSE(enabled(kForm, QStringLiteral("cmdMeisaiSakusei")));
        EXPECT_FALSE(visible(kForm, QStringLiteral("ZairyouR")));
        EXPECT_FALSE(visible(kForm, QStringLiteral("SSPanel3")));
        click(kForm, QStringLiteral("ALLKAIB"));
        EXPECT_EQ(box("txtStartKai")->text(), QString::fromUtf8(c.first));
        EXPECT_EQ(box("txtEndKai")->text(), QString::fromUtf8(c.last));
        // Escape leaves for the menu, so the next case opens the form again and gets its hint from
        // the new rows.
        escape();
        EXPECT_EQ(current(), QStringLiteral("JSMENU"));
    }
}

// Covers both ways of having nothing to tally: an empty list, and a list whose one row lies on a
// floor outside the accepted range.
TEST_F(FloorTallyScreen, NothingToTallyReturnsToTheMenu)
{
    for (const bool withRow : {false, true}) {
        genba().exec(QStringLiteral("DELETE FROM 加工テーブル"));
        if (withRow)
            row(1, 90);   // no floor within -5 to 78
        // Queued before open(), since the message appears while the form is still loading.
        msgs.answer(Mb::OK, KAIJS::noDataMessage());
        open();
        EXPECT_EQ(current(), QStringLiteral("JSMENU"));
        EXPECT_FALSE(nav.isLoaded(kForm));
    }
    EXPECT_TRUE(msgs.unexpected().isEmpty());
}

TEST_F(FloorTallyScreen, EnterChecksOfTheFloorBoxes)
{
    row(1, 1);
    row(2, 5);
    open();
    box("txtStartKai")->setFocus();
    // An empty start beeps and keeps the focus, so Return cannot walk past it.
    key(VbKey::Return);   // empty
    EXPECT_EQ(msgs.beeps(), 1);
    EXPECT_EQ(focused(), QStringLiteral("txtStartKai"));
    box("txtStartKai")->setText(QStringLiteral("2"));
    key(VbKey::Return);
    EXPECT_EQ(focused(), QStringLiteral("txtEndKai"));
    box("txtEndKai")->setText(QStringLiteral("6"));   // above the highest floor
    key(VbKey::Return);
    EXPECT_EQ(msgs.beeps(), 2);
    // The refused text is left selected, so the next typing replaces it.
    EXPECT_EQ(box("txtEndKai")->selectedText(), QStringLiteral("6"));
    box("txtEndKai")->setText(QStringLiteral("1"));   // below the start
    key(VbKey::Return);
    EXPECT_EQ(msgs.beeps(), 3);
    key(VbKey::Up);
    EXPECT_EQ(focused(), QStringLiteral("txtStartKai"));
    // A start above the ordinary floors stands alone: Return copies it into the end box and goes
    // on to the run button. Return lets 80 pass here, while F1 refuses 79 in the next test, so the
    // upper limit belongs to the run.
    box("txtStartKai")->setText(QStringLiteral("80"));
    key(VbKey::Return);
    EXPECT_EQ(box("txtEndKai")->text(), QStringLiteral("80"));
    EXPECT_EQ(focused(), QStringLiteral("cmdKaiJS"));
    // One message for each of the three beeps; the accepted moves added none.
    EXPECT_TRUE(msgs.shown().size() == 3);
}

TEST_F(FloorTallyScreen, ARefusedRangeRunsNothingAndWritesNothing)
{
    row(1, 1);
    row(2, 3);
    open();
    // The third field names the box that must get the focus. The start is judged first, so 79 to
    // 79 points to the start box though both are too high. The limits are -5 and 78, which makes
    // -6 and 79 the nearest refused values.
    const struct {
        const char* start;
        const char* end;
        const char* refused;
    } cases[] = {{"", "3", "txtStartKai"}, {"-6", "3", "txtStartKai"}, {"79", "79", "txtStartKai"},
                 {"1", "", "txtEndKai"},   {"3", "1", "txtEndKai"},   {"1", "abc", "txtEndKai"}};
    int beeps = 0;
    for (const auto& c : cases) {
        tally(QString::fromUtf8(c.start), QString::fromUtf8(c.end));
        // The message log is not cleared between cases, so the count rises by exactly one for each
        // refusal.
        EXPECT_EQ(msgs.beeps(), ++beeps) << c.start << "～" << c.end;
        EXPECT_EQ(focused(), QString::fromUtf8(c.refused));
        EXPECT_EQ(form()->tally(), nullptr);
        // Classifying the list is the write a run makes, so a null class shows that the range was
        // judged before any of it began.
        EXPECT_TRUE(classOf(1).isNull());   // not classified
    }
    EXPECT_TRUE(visible(kForm, QStringLiteral("pnlInputKai")));
}

TEST_F(FloorTallyScreen, ASpecialFloorAloneIsTheOneFloorTallied)
{
    row(1, 1);
    row(2, 77, 1, 4);
    open();
    // The typed end of 3 is below the start, yet nothing is refused: a special start overwrites
    // the end, making the range 77 to 77.
    tally(QStringLiteral("77"), QStringLiteral("3"));
    ASSERT_NE(form()->tally(), nullptr);
    EXPECT_EQ(box("txtEndKai")->text(), QStringLiteral("77"));
    EXPECT_EQ(text(kForm, QStringLiteral("lblKai")), QStringLiteral("【77階～77階】"));
    EXPECT_EQ(gridLabels(), QStringLiteral("Ｐ  階,合計"));
    EXPECT_EQ(form()->cell(0, 1).toLongLong(), 8);   // 4 × 1.96
    // Row 1 is the total row and column 12 the total over the members. 7.84 kg is shown as 8 in
    // both places.
    EXPECT_EQ(form()->cell(1, 12).toLongLong(), 8);
    EXPECT_EQ(classOf(1).toInt(), 1);   // the whole list was classified
    EXPECT_TRUE(msgs.shown().isEmpty());   // no inclusion question
}

TEST_F(FloorTallyScreen, InclusionQuestionsAndTheRangeLabel)
{
    row(1, -1);
    row(2, 2);
    row(3, 76);
    row(4, 78);
    open();
    // Only special floors that have rows are asked about: 76 and 78 here, in that order. Floor 77
    // has none, so it gets neither a question nor a grid row.
    msgs.answer(Mb::Yes, QStringLiteral("Ｒ階を含めますか？")).answer(Mb::Yes, QStringLiteral("階なしを含めますか？"));
    tally(QStringLiteral("-1"), QStringLiteral("2"));
    ASSERT_EQ(msgs.shown().size(), 2);
    for (const auto& m : msgs.shown()) {
        EXPECT_EQ(m.title, QStringLiteral("階集計"));
        EXPECT_EQ(m.style, Mb::YesNo + Mb::Question);
    }
    EXPECT_EQ(text(kForm, QStringLiteral("lblKai")), QStringLiteral("Ｒ階、階なしを含む。"));
    // 1F has a line although no row lies on it, so the grid follows the range and not just the
    // floors in use. The total is therefore row 6.
    EXPECT_EQ(gridLabels(), QStringLiteral("基礎階,-1F,1F,2F,Ｒ  階,階なし,合計"));
    EXPECT_FALSE(visible(kForm, QStringLiteral("pnlInputKai")));
    for (const char* b : {"cmdMeisaiSakusei", "cmdKaiHenkou", "cmdJShuusei"})
        EXPECT_TRUE(enabled(kForm, QString::fromLatin1(b))) << b;
    EXPECT_TRUE(visible(kForm, QStringLiteral("ZaishituR")));
    EXPECT_EQ(form()->cell(6, 12).toLongLong(), 8);   // four rows of 1.96 kg, 2 kg each

    msgs.clear();
    // With both questions answered No, the label goes back from naming the included floors to the
    // plain range.
    msgs.answer(Mb::No).answer(Mb::No);
    key(VbKey::F3);   // 階変更
    EXPECT_TRUE(visible(kForm, QStringLiteral("pnlInputKai")));
    // Returning to the range clears the weights but keeps the floor labels and the typed floors,
    // so F1 can run the same range again at once.
    EXPECT_FALSE(form()->cell(1, 1).isValid());
    EXPECT_EQ(form()->cell(1, 0).toString(), QStringLiteral("-1F"));
    EXPECT_EQ(box("txtStartKai")->text(), QStringLiteral("-1"));
    key(VbKey::F1);
    EXPECT_EQ(text(kForm, QStringLiteral("lblKai")), QStringLiteral("【Ｂ1階～2階】"));
}

TEST_F(FloorTallyScreen, FilterButtonsCycleAndRunTheTallyAgain)
{
    // One row for each steel kind: plain D10, ウルボン and ＮＸＷ. Each filter setting then has exactly
    // one row to find.
    row(1, 1, 1, 1);
    row(2, 1, 1, 10, 2, 9);   // ウルボン U9
    row(3, 1, 1, 5, 3, 13);   // NXW D13
    open();
    tally(QStringLiteral("1"), QStringLiteral("1"));
    // Asks the form for its tally on each call, because every click runs the tally again and an
    // older pointer may no longer be the current one.
    const auto d10Bars = [this] { return form()->tally()->Honsu_DiaTei[0][0]; };
    EXPECT_EQ(d10Bars(), 1);
    const char* classes[] = {"生材", "生材加工", "切断", "切断加工", "すべて"};
    // The plain D10 row counts as 生材, so it shows under that class and again under すべて. The fifth
    // click closes the cycle, back at class 0.
    const int64_t barsUnder[] = {1, 0, 0, 0, 1};
    for (int i = 0; i < 5; ++i) {
        click(kForm, QStringLiteral("ZairyouR"));
        EXPECT_EQ(text(kForm, QStringLiteral("ZairyouTXT")), QString::fromUtf8(classes[i]));
        EXPECT_EQ(d10Bars(), barsUnder[i]) << classes[i];
    }
    EXPECT_EQ(app.Zairyou_Kubun, 0);
    const char* steels[] = {"ウルボン", "ＮＸＷ", "異形(NXW含まず)"};
    // Size index of the row each filter must leave in: 14 for the U9 row, 1 for D13 and 0 for D10.
    // The third click is back at the starting filter, which leaves ＮＸＷ out.
    const int sizes[] = {14, 1, 0};
    for (int i = 0; i < 3; ++i) {
        click(kForm, QStringLiteral("ZaishituR"));
        EXPECT_EQ(text(kForm, QStringLiteral("ZaishituTXT")), QString::fromUtf8(steels[i]));
        EXPECT_GT(form()->tally()->Honsu_DiaTei[size_t(sizes[i])][0], 0) << steels[i];
    }
    EXPECT_EQ(app.Zaisitu_Kubun, 0);
    EXPECT_TRUE(msgs.shown().isEmpty());
}


TEST_F(FloorTallyScreen, WeightCorrectionTakesDigitsAndWalksDown)
{
    // The rows differ in floor and in member, so a correction of one cell can be told apart from
    // the other weight in the row and total sums.
    row(1, 1, 1, 1);   // 2 kg
    row(2, 2, 2, 5);   // 10 kg
    open();
    tally(QStringLiteral("1"), QStringLiteral("2"));
    const auto tallied = form()->tally()->Jyuuryo_Dia;
    // No chooses correcting weights cell by cell; Yes opens the percentage entry that the next
    // test uses.
    msgs.answer(Mb::No, QStringLiteral("％入力しますか＝はい、重量修正＝いいえ"))
        .answer(Mb::OK, QStringLiteral("重量修正作業を中断する場合は、ESCキーを押して下さい"));
    key(VbKey::F5);
    EXPECT_EQ(msgs.shown()[1].style, Mb::OKOnly + Mb::Information);
    // With the exit and the other commands off, Escape is the way out of the correction.
    for (const char* b : {"cmdMeisaiSakusei", "cmdKaiHenkou", "cmdExit"})
        EXPECT_FALSE(enabled(kForm, QString::fromLatin1(b))) << b;
    EXPECT_TRUE(enabled(kForm, QStringLiteral("cmdJShuusei")));
    EXPECT_EQ(grid()->currentPosition(), 0);
    EXPECT_EQ(grid()->Col(), 1);

    // Only plain half-width digits within range are taken. A thousands separator, full-width
    // digits, a sign and 4294967296, which is 2 to the power 32, each leave the old 2 kg and keep
    // the cursor on the row.
    for (const char* refused : {"1,200", "１２", "-5", "4294967296"}) {
        grid()->typeText(QString::fromUtf8(refused));
        grid()->sendKey(VbKey::Return);
        EXPECT_EQ(form()->cell(0, 1).toLongLong(), 2) << refused;
        EXPECT_EQ(grid()->currentPosition(), 0);
    }
    grid()->typeText(QStringLiteral("1200"));
    grid()->sendKey(VbKey::Return);
    EXPECT_EQ(form()->cell(0, 1).toLongLong(), 1200);
    EXPECT_EQ(form()->cell(0, 12).toLongLong(), 1200);
    EXPECT_EQ(form()->cell(2, 1).toLongLong(), 1200);
    // The correction goes into the row and column totals at once: 1200 on floor 1 plus the
    // untouched 10 on floor 2 make 1210.
    EXPECT_EQ(form()->cell(2, 12).toLongLong(), 1210);
    EXPECT_EQ(grid()->currentPosition(), 1);
    // The last floor row keeps the cursor; the arrows stop at the edges.
    grid()->typeText(QStringLiteral("7"));
    grid()->sendKey(VbKey::Return);
    EXPECT_EQ(form()->cell(1, 1).toLongLong(), 7);
    // 7 for the first member plus the 10 kg the second member already had on this floor.
    EXPECT_EQ(form()->cell(1, 12).toLongLong(), 17);
    EXPECT_EQ(grid()->currentPosition(), 1);
    grid()->sendKey(VbKey::Down);
    grid()->sendKey(VbKey::Left);
    EXPECT_EQ(grid()->currentPosition(), 1);
    EXPECT_EQ(grid()->Col(), 1);
    // Per size nothing changed.
    EXPECT_EQ(form()->tally()->Jyuuryo_Dia, tallied);
    // The grand total does follow the corrections: 1200 + 17.
    EXPECT_EQ(form()->tally()->BuiJyuuryoSou, 1217);

    // The first Escape only ends the correction and locks the grid again; it takes a second one to
    // leave the form.
    escape();   // ends the correction
    EXPECT_EQ(current(), kForm);
    EXPECT_TRUE(enabled(kForm, QStringLiteral("cmdExit")));
    EXPECT_FALSE(grid()->AllowUpdate());
    escape();
    EXPECT_EQ(current(), QStringLiteral("JSMENU"));
}

TEST_F(FloorTallyScreen, AddOnRunsTheTallyAgainWithTheRate)
{
    // Counts chosen to land on, above and on a half once 5 % is added, to pin down the rounding.
    row(1, 1, 1, 10);
    row(2, 2, 1, 11);
    row(3, 3, 1, 30);
    open();
    tally(QStringLiteral("1"), QStringLiteral("3"));
    msgs.answer(Mb::Yes, QStringLiteral("％入力しますか"));
    key(VbKey::F5);
    for (const char* w : {"Text1", "Command2", "Label5"})
        EXPECT_TRUE(visible(kForm, QString::fromLatin1(w))) << w;
    box("Text1")->setText(QStringLiteral("5"));
    click(kForm, QStringLiteral("Command2"));
    EXPECT_DOUBLE_EQ(form()->addOnRate(), 0.05);
    const FloorTally& k = *form()->tally();
    // Halves go to the even number: 10 bars become 10.5 and stay 10, while 30 become 31.5 and go
    // up to 32. The 11 bars become 11.55 and give 12. Rounding halves upward would turn the first
    // into 11.
    EXPECT_EQ(k.Honsu_DiaTeiKai[0][0][FloorTally::fi(1)], 10);
    EXPECT_EQ(k.Honsu_DiaTeiKai[0][0][FloorTally::fi(2)], 12);
    EXPECT_EQ(k.Honsu_DiaTeiKai[0][0][FloorTally::fi(3)], 32);
    EXPECT_EQ(form()->cell(2, 1).toLongLong(), 63);   // 32 × 1.96
    // Text that is no number counts as a rate of 0. The bars return to 30, so a rate applies to
    // the listed count and not to the raised one.
    box("Text1")->setText(QStringLiteral("abc"));
    click(kForm, QStringLiteral("Command2"));
    EXPECT_EQ(form()->tally()->Honsu_DiaTeiKai[0][0][FloorTally::fi(3)], 30);
    EXPECT_TRUE(visible(kForm, QStringLiteral("Text1")));
}

TEST_F(FloorTallyScreen, AnAddOnRateOutOfRangeIsRefusedAndTheLastTallyStays)
{
    row(1, 1, 1, 10);
    row(2, 2, 1, 30);
    open();
    tally(QStringLiteral("1"), QStringLiteral("2"));
    // Kept to compare by address: a refused rate must leave this very tally in place, not an equal
    // one built again.
    const FloorTally* tallied = form()->tally();
    msgs.answer(Mb::Yes, QStringLiteral("％入力しますか"));
    key(VbKey::F5);
    const QString tooLarge = QStringLiteral("上乗せの％が大きすぎます");
    const QString belowFloor = QStringLiteral("－100 以上");
    // 1e300 fits a double and 1e400 does not, yet both must be refused with the same words. At
    // 8000000000 % the number itself is ordinary, but the bars it produces pass 2147483647, the
    // most a signed 32-bit count can hold.
    struct Case {
        const char* typed;
        QString said;
    } cases[] = {
        {"1e300", tooLarge},
        {"1e400", tooLarge},                    // beyond any number
        {"12345678901234567890", tooLarge},
        {"8000000000", tooLarge},               // 30 bars become 2.4 billion
        {"-150", belowFloor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Read anew for each case, so the check below is for one more beep and not for a running
        // total.
        const int beeps = msgs.beeps();
        box("Text1")->setText(QString::fromLatin1(c.typed));
        msgs.answer(Mb::OK, c.said);
        click(kForm, QStringLiteral("Command2"));
        EXPECT_EQ(msgs.beeps(), beeps + 1);
        ASSERT_FALSE(msgs.shown().isEmpty());
        EXPECT_EQ(msgs.shown().last().title, QStringLiteral("入力エラー"));
        // The tally on screen is the last one, unraised.
        EXPECT_EQ(form()->tally(), tallied);
        EXPECT_EQ(form()->tally()->Honsu_DiaTeiKai[0][0][FloorTally::fi(2)], 30);
        EXPECT_EQ(form()->cell(1, 1).toLongLong(), 59);   // 30 × 1.96
    }
    // A rate the rows can take still runs: -100 % empties the tally.
    box("Text1")->setText(QStringLiteral("-100"));
    // The lower limit is inclusive: 30 bars less 100 % are 0, where -150 would have given a
    // negative count.
    click(kForm, QStringLiteral("Command2"));
    EXPECT_EQ(form()->tally()->Honsu_DiaTeiKai[0][0][FloorTally::fi(2)], 0);
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
}

TEST_F(FloorTallyScreen, PrintPanelProposesTheDateArmsAndReArms)
{
    // Fixes the clock, so the year, month and day the panel proposes are known in advance.
    SystemInfoPin pin(QDateTime(QDate(2025, 6, 1), QTime(9, 0)));
    row(1, 1);
    row(2, 2);
    open();
    tally(QStringLiteral("1"), QStringLiteral("2"));
    key(VbKey::F1);   // 階別重量明細
    EXPECT_TRUE(visible(kForm, QStringLiteral("SSPanel3")));
    EXPECT_FALSE(visible(kForm, QStringLiteral("SSPanel2")));
    EXPECT_EQ(focused(), QStringLiteral("txtYear"));
    EXPECT_EQ(box("txtYear")->text(), QStringLiteral("2025"));
    // Each Return accepts one box and fills the next with its proposal, so the month is still to
    // come while the year has the focus.
    key(VbKey::Return);
    EXPECT_EQ(box("txtMonth")->text(), QStringLiteral("06"));
    box("txtMonth")->setText(QStringLiteral("13"));
    msgs.answer(Mb::OK, QStringLiteral("日付が正しくありません。"));
    key(VbKey::Return);   // no month 13: said, the focus stays
    EXPECT_EQ(focused(), QStringLiteral("txtMonth"));
    EXPECT_EQ(msgs.shown().back().title, QStringLiteral("入力エラー"));
    box("txtMonth")->setText(QStringLiteral("6"));
    key(VbKey::Return);
    EXPECT_EQ(box("txtDay")->text(), QStringLiteral("01"));
    // The day has not been confirmed, so the print key has no effect until the Return that
    // follows.
    key(VbKey::F5);   // not armed yet: nothing prints
    EXPECT_EQ(rec.ofKind(PrintOp::EndDoc).size(), 0);
    key(VbKey::Return);
    for (const char* b : {"cmdCutPrint", "btnBuiPrint", "btnAllBuiPrint", "btnPrintKaiBuiFuto"})
        EXPECT_TRUE(enabled(kForm, QString::fromLatin1(b))) << b;

    key(VbKey::F5);   // the floor total table
    EXPECT_EQ(rec.ofKind(PrintOp::EndDoc).size(), 1);
    EXPECT_TRUE(rec.findText(QStringLiteral("階 別 合 計 数 量 表")).has_value());
    // The date is printed as the boxes hold it: the month typed as 6 has no leading zero, while
    // the proposed day keeps its 01.
    EXPECT_TRUE(rec.findText(QStringLiteral("2025 年  6 月 01 日")).has_value());
    EXPECT_EQ(Printers::current(), QStringLiteral("Canon LBP"));
    // One print uses up the confirmation. The date stays in the boxes, but it has to be walked
    // through again before the next print.
    for (const char* b : {"cmdCutPrint", "btnBuiPrint", "btnAllBuiPrint", "btnPrintKaiBuiFuto"})
        EXPECT_FALSE(enabled(kForm, QString::fromLatin1(b))) << b;
    EXPECT_EQ(focused(), QStringLiteral("txtYear"));
    EXPECT_EQ(box("txtDay")->text(), QStringLiteral("01"));

    escape();   // back to the commands, the date boxes emptied
    EXPECT_TRUE(visible(kForm, QStringLiteral("SSPanel2")));
    EXPECT_TRUE(box("txtYear")->text().isEmpty());
    // Checked over the whole test: the bad month is the only message, so the print itself raised
    // none.
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("日付が正しくありません。")});
}

TEST_F(FloorTallyScreen, UpWalksTheDateBackBoxByBoxAndStaysInTheYear)
{
    row(1, 1);
    open();
    tally(QStringLiteral("1"), QStringLiteral("1"));
    key(VbKey::F1);
    key(VbKey::Return);
    key(VbKey::Return);
    ASSERT_EQ(focused(), QStringLiteral("txtDay"));
    // The year is listed twice because a further Up in the first box stays there and does not
    // close the panel.
    for (const char* expected : {"txtMonth", "txtYear", "txtYear"}) {
        key(VbKey::Up);
        EXPECT_EQ(focused(), QString::fromLatin1(expected));
    }
    EXPECT_TRUE(visible(kForm, QStringLiteral("SSPanel3")));
    EXPECT_TRUE(msgs.shown().isEmpty());
}

TEST_F(FloorTallyScreen, EachFloorPrintAsksFloorByFloor)
{
    row(1, -1);
    row(2, 1);
    row(3, 76);
    open();
    msgs.answer(Mb::Yes, QStringLiteral("Ｒ階を含めますか？"));
    tally(QStringLiteral("-1"), QStringLiteral("1"));
    armForDate(QStringLiteral("2025"), QStringLiteral("6"), QStringLiteral("1"));
    // Drops the question asked by the tally, so the loop below checks print questions only.
    msgs.clear();
    // The floors run from -1 to 1, with 0 asked about although no row lies on it, followed by the
    // roof floor that was included. The question whether to go on follows each floor, after a No
    // and after the last one too, which makes eight boxes.
    msgs.answer(Mb::Yes, QStringLiteral("Ｂ1階を印刷しますか？"))
        .answer(Mb::Yes, QStringLiteral("印刷をつづけますか？"))
        .answer(Mb::No, QStringLiteral("0階を印刷しますか？"))
        .answer(Mb::Yes, QStringLiteral("印刷をつづけますか？"))
        .answer(Mb::Yes, QStringLiteral("1階を印刷しますか？"))
        .answer(Mb::Yes, QStringLiteral("印刷をつづけますか？"))
        .answer(Mb::Yes, QStringLiteral("Ｒ階を印刷しますか？"))
        .answer(Mb::Yes, QStringLiteral("印刷をつづけますか？"));
    key(VbKey::F3);
    EXPECT_TRUE(msgs.unexpected().isEmpty());
    EXPECT_EQ(msgs.pending(), 0);
    for (const auto& m : msgs.shown()) {
        EXPECT_EQ(m.title, QStringLiteral("印刷確認"));
        const bool goOn = m.text == QStringLiteral("印刷をつづけますか？");
        // The question to go on starts on its second button, No, so a stray Return stops the run;
        // the floor question has no such default.
        EXPECT_EQ(m.style, Mb::YesNo + Mb::Question + (goOn ? Mb::DefaultButton2 : 0)) << m.text.toStdString();
    }
    EXPECT_EQ(rec.ofKind(PrintOp::EndDoc).size(), 3);   // one job per floor printed
    EXPECT_TRUE(rec.findText(QStringLiteral("【Ｂ1階分】")).has_value());
    EXPECT_TRUE(rec.findText(QStringLiteral("【Ｒ階分】")).has_value());
    EXPECT_FALSE(rec.findText(QStringLiteral("【0階分】")).has_value());
    EXPECT_TRUE(visible(kForm, QStringLiteral("SSPanel3")));   // re-armed

    // No to the first "continue" returns to the commands.
    key(VbKey::Return);
    key(VbKey::Return);
    key(VbKey::Return);
    msgs.clear();
    // The boxes kept their date, so the three Returns were enough to confirm it again. Refusing
    // the floor alone would lead on to the next one; refusing to go on ends the run.
    msgs.answer(Mb::No, QStringLiteral("Ｂ1階を印刷しますか？")).answer(Mb::No, QStringLiteral("印刷をつづけますか？"));
    key(VbKey::F3);
    EXPECT_TRUE(visible(kForm, QStringLiteral("SSPanel2")));
    EXPECT_TRUE(box("txtYear")->text().isEmpty());
}

TEST_F(FloorTallyScreen, UrubonClassOffersTheTwoTablesOnly)
{
    row(1, 1, 1, 10, 2, 9);
    open();
    tally(QStringLiteral("1"), QStringLiteral("1"));
    // One click moves from the starting filter to ウルボン, the class that narrows the choice of
    // prints.
    click(kForm, QStringLiteral("ZaishituR"));
    EXPECT_EQ(app.Zaisitu_Kubun, 1);
    key(VbKey::F1);
    box("txtYear")->setText(QStringLiteral("2025"));
    key(VbKey::Return);
    key(VbKey::Return);
    key(VbKey::Return);
    EXPECT_FALSE(enabled(kForm, QStringLiteral("cmdCutPrint")));
    EXPECT_FALSE(enabled(kForm, QStringLiteral("btnBuiPrint")));
    EXPECT_TRUE(enabled(kForm, QStringLiteral("btnPrintKaiBuiFuto")));
    // Keys of the disabled prints do nothing, so the single job counted afterwards comes from F7.
    key(VbKey::F1);
    key(VbKey::F3);
    EXPECT_EQ(rec.ofKind(PrintOp::EndDoc).size(), 0);
    key(VbKey::F7);
    EXPECT_EQ(rec.ofKind(PrintOp::EndDoc).size(), 1);
    // The list holds size 9 only, so finding U 6 shows that the table prints the sizes of the
    // class and not just those in use.
    EXPECT_TRUE(rec.findText(QStringLiteral("U 6")).has_value());
    EXPECT_TRUE(rec.findText(QStringLiteral("（ウルボン）")).has_value());
    // The first Escape closes the print panel and the second leaves the form, which also puts the
    // steel filter back to 0.
    escape();
    escape();
    EXPECT_EQ(current(), QStringLiteral("JSMENU"));
    EXPECT_EQ(app.Zaisitu_Kubun, 0);
}

TEST_F(FloorTallyScreen, AFailingPrintIsSaidAndThePanelReArmed)
{
    row(1, 1);
    open();
    tally(QStringLiteral("1"), QStringLiteral("1"));
    armForDate(QStringLiteral("2025"), QStringLiteral("6"), QStringLiteral("1"));
    // Set once the panel is armed and before the print key, so the tenth drawing operation of that
    // job fails.
    failAt = 10;
    msgs.answer(Mb::OK, QStringLiteral("printer fault"));
    key(VbKey::F7);
    EXPECT_TRUE(msgs.unexpected().isEmpty());
    EXPECT_EQ(killed, 1);
    // The job is killed and not ended, so no partly drawn document counts as printed.
    EXPECT_EQ(rec.ofKind(PrintOp::EndDoc).size(), 0);
    EXPECT_EQ(Printers::current(), QStringLiteral("Canon LBP"));
    EXPECT_TRUE(visible(kForm, QStringLiteral("SSPanel3")));
    // A failed print uses up the confirmation just as a good one does, so the date must be
    // confirmed again.
    EXPECT_FALSE(enabled(kForm, QStringLiteral("btnPrintKaiBuiFuto")));
    EXPECT_EQ(focused(), QStringLiteral("txtYear"));
}

TEST_F(FloorTallyScreen, AFailedClassificationKeepsTheRowsAndThePreviousTally)
{
    row(1, 1, 1, 3);
    row(2, 2, 1, 1);
    open();
    tally(QStringLiteral("1"), QStringLiteral("2"));
    const FloorTally* before = form()->tally();
    const QString labels = gridLabels();
    // A bent shape now, and a list that refuses every change of its class.
    genba().exec(QStringLiteral("UPDATE 加工テーブル SET 形状No = 2 WHERE 行No = 1"));
    // The changed shape gives the first row a new class to store, and the trigger aborts that
    // update, so the rerun fails while classifying, before a new tally can replace the old one.
    genba().exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE OF 予備3 ON 加工テーブル "
                                "BEGIN SELECT RAISE(ABORT, 'list locked'); END"));
    // The box names the file; the list's own words go to the day log.
    msgs.answer(Mb::OK, QStringLiteral("GENBA001.MDB を読み書きできませんでした。"));
    click(kForm, QStringLiteral("ZairyouR"));
    EXPECT_TRUE(msgs.unexpected().isEmpty());
    ASSERT_FALSE(msgs.texts().isEmpty());
    EXPECT_FALSE(msgs.texts().last().contains(QStringLiteral("list locked")));
    // Same address as before the click: the earlier tally object is still the current one, and the
    // grid still shows its rows.
    EXPECT_EQ(form()->tally(), before);
    EXPECT_EQ(gridLabels(), labels);
    EXPECT_EQ(form()->cell(2, 12).toLongLong(), 8);   // 6 + 2
    // Both rows keep the class from the first run, so the failed rerun left no half-changed list
    // behind.
    EXPECT_EQ(classOf(1).toInt(), 1);
    EXPECT_EQ(classOf(2).toInt(), 1);
}

} // namespace
} // namespace qmv::zoriri::test
