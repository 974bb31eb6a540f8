// The material table opened after a tally, as the tally forms will open it:
// its grid and header, the add-on with its column colours, count and weld
// entry with refusals, the revert, the print panel's walk and the two prints
// through the material-table printers, SETJS and the exit.

#include "DetailPrintTest.h"

#include "platform/core/SettingsStore.h"
#include "platform/db/Database.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/TextBox.h"
#include "shared/Session.h"
#include "shared/tally/Tally.h"
#include "shared/forms/ZAIMEI.h"

#include <QLabel>
#include <QPushButton>

namespace qmv::zoriri::test {
namespace {

using shared::tally::TallyResult;
using vb::Currency;
using shared::ZAIMEI;

class ZaimeiTest : public DetailPrintTest {
protected:
    // The clock is held at 3 June 2025, which fixes the preset year and the date that the print
    // fills in for empty fields.
    SystemInfoPin pin{QDateTime(QDate(2025, 6, 3), QTime(9, 0))};

    // A whole-list tally of a few lines, as the tally form leaves it.
    void tally(int16_t zairyou = 0)
    {
        // Stock length, number of bars, pieces a bar and welds are stored with each line: 5 bars
        // of 3.5 m for D10, 4 of 6.0 m for D13 and 1 of 12.0 m for D51. The tests count on these
        // figures.
        line(1, 10, 1, 3500, 5, {{"伸定尺", 3.5}, {"伸総計", 5}, {"伸本定", 1}, {"圧接", 3}});
        line(2, 13, 11, 2000, 10, {{"伸定尺", 6.0}, {"伸総計", 4}, {"伸本定", 3}});
        line(3, 51, 11, 4000, 2, {{"伸定尺", 12.0}, {"伸総計", 1}, {"伸本定", 3}});
        auto genba = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"));
        shared::tally::TallyRequest req;
        req.Zairyou_Kubun = zairyou;
        // A class other than 0 uses the tally by processing class, 0 the plain one.
        TallyResult r = zairyou ? shared::tally::Jyuuryo_Syukei_Bunrui(*genba, req) : shared::tally::Jyuuryo_Syukei(*genba, req);
        // Steel grade and cut count are set by hand on the finished result. Index 1 is D13; index
        // 0 is D10 and index 11 is D51.
        r.Syu_SDMei[1] = QStringLiteral("SD295A");
        r.Syu_Setudan[1] = 10;
        // Handed over as a shared constant result, which the form reads when it opens, so tally()
        // has to run before open(). Edits go into the form's own result().
        app.lastTally = std::make_shared<const TallyResult>(r);
    }
    void open()
    {
        nav.show(QStringLiteral("ZAIMEI"));
        settle();
    }
    ZAIMEI* form() const { return qobject_cast<ZAIMEI*>(nav.form(QStringLiteral("ZAIMEI"))); }
    DataGrid* grid() const { return form()->control<DataGrid>(QStringLiteral("dbgZaimei")); }
    TextBox* box(const char* name) const { return form()->control<TextBox>(QString::fromLatin1(name)); }
    QString label(const char* name) const { return text(QStringLiteral("ZAIMEI"), QString::fromLatin1(name)); }
    QWidget* focus() const { return form()->focusWidget(); }
    void typeInto(const char* name, const QString& t)
    {
        // The text goes to the named box, but key() names no box, so the named one should already
        // have the focus for Enter to confirm it.
        box(name)->setText(t);
        key(VbKey::Return);
    }
    // Through the walk to the memo lines with the given switches.
    void walkTo(const char* tori, const char* memoPos)
    {
        // Must start with the cursor in the year box of the print panel. The three date fields are
        // confirmed without typing anything.
        key(VbKey::Return);  // year as preset
        key(VbKey::Return);  // month
        key(VbKey::Return);  // day
        typeInto("ToriJyuP", QString::fromLatin1(tori));
        typeInto("txtMemoI", QString::fromLatin1(memoPos));
    }
};

TEST_F(ZaimeiTest, ShowsTheTallyInItsGridAndHeader)
{
    tally(4);
    open();
    ASSERT_EQ(current(), QStringLiteral("ZAIMEI"));
    EXPECT_EQ(form()->windowTitle(), QStringLiteral("材料明細表"));
    DataGrid* g = grid();
    // One column of row titles and twelve diameters, so a diameter index is always one less than
    // its grid column.
    EXPECT_EQ(g->columnCount(), 13);
    // Row 0 holds the steel grade, rows 1 to 18 the bars by stock length, row 19 the welds, row 20
    // the weight and row 21 the cuts.
    EXPECT_EQ(g->rowCount(), 22);
    EXPECT_EQ(g->Columns(0).Caption(), QStringLiteral("m/D"));
    EXPECT_EQ(g->Columns(12).Caption(), QStringLiteral("D51"));
    EXPECT_EQ(g->cellText(0, 0), QStringLiteral("鋼材"));
    EXPECT_EQ(g->cellText(0, 2), QStringLiteral("SD295A"));
    EXPECT_EQ(g->cellText(6, 2), QStringLiteral("4"));     // D13 at 6.0 m
    // Row 1 is the 3.5 m length, for which D13 has no bars; an empty count is shown as 0, not as a
    // blank.
    EXPECT_EQ(g->cellText(1, 2), QStringLiteral("0"));
    EXPECT_EQ(g->cellText(21, 2), QStringLiteral("10"));
    const TallyResult& r = *app.lastTally;
    EXPECT_EQ(g->cellText(20, 2), vb::Format(r.Syu_TeiJyuuryoKei[1], QStringLiteral("#,##0")));
    EXPECT_EQ(label("lblTotalWeight"), vb::Format(r.Syu_TeiJyuuryoSou, QStringLiteral("#,##0")) + QStringLiteral(" ㎏"));
    EXPECT_EQ(g->cellStyle(3, 0).backColor, QColor(255, 255, 192));
    EXPECT_EQ(label("MSGB1"), QStringLiteral("F1 ～ F4　キーで選択して下さい（マウスクリックでも可）　　　　ESC : 終了"));
    EXPECT_EQ(label("lblKojiName"), app.session.CurKojNa);
    EXPECT_EQ(label("lblMaterial"), QStringLiteral("支給材"));
    // The first memo line names the tally's processing class.
    EXPECT_EQ(box("txtSubKojNa")->text(), QStringLiteral("切断加工"));
    EXPECT_FALSE(box("txtSubKojNa")->isEnabled());
    EXPECT_FALSE(visible(QStringLiteral("ZAIMEI"), QStringLiteral("picPrint")));
    EXPECT_FALSE(visible(QStringLiteral("ZAIMEI"), QStringLiteral("syuryo")));
}

TEST_F(ZaimeiTest, OwnMaterialAndTheGridKeysKeepTheCellOnTheCountRows)
{
    // Set before the form opens; 1 in this slot changes the material label to own material, where
    // the other test sees supplied material.
    setSlot(1, QStringLiteral("支給形態"), 1);
    tally();
    open();
    EXPECT_EQ(label("lblMaterial"), QStringLiteral("自給材"));
    msgs.answer(Mb::OK);
    key(VbKey::F2);
    DataGrid* g = grid();
    // The cell is already on row 1, the first count row, so Up must not move it into the grade
    // row.
    g->sendKey(VbKey::Up);
    EXPECT_EQ(g->currentPosition(), 1);
    // Row 19, the welds, is the last row that takes entries; Down must not go on to the calculated
    // weight.
    g->setBookmark(QStringLiteral(" 19"));
    g->sendKey(VbKey::Down);
    EXPECT_EQ(g->currentPosition(), 19);
    g->sendKey(VbKey::Up);
    EXPECT_EQ(g->currentPosition(), 18);
}

TEST_F(ZaimeiTest, AddOnGoesDiameterByDiameterWithItsColoursAndEndsInThePrintPanel)
{
    tally();
    open();
    // A copy of the values, kept to compare with the shared result after all the edits.
    const TallyResult handedIn = *app.lastTally;
    msgs.answer(Mb::OK, QStringLiteral("上乗せ作業を中断する場合は、ESCキーを押して下さい"));
    key(VbKey::F1);
    EXPECT_TRUE(form()->Nyuryoku_Chu());
    EXPECT_TRUE(visible(QStringLiteral("ZAIMEI"), QStringLiteral("picPercent")));
    EXPECT_TRUE(visible(QStringLiteral("ZAIMEI"), QStringLiteral("syuryo")));
    EXPECT_EQ(focus(), box("txtPercent"));
    // Cyan marks the diameter being raised, grey one already done and white the state outside the
    // entry.
    EXPECT_EQ(form()->shade(0), ZAIMEI::Shade::Cyan);
    EXPECT_EQ(grid()->cellStyle(3, 1).backColor, QColor(192, 255, 255));
    for (const char* b : {"cmdHonsuu", "cmdTeisei", "cmdMeisaiPrint", "cmdExit"})
        EXPECT_FALSE(enabled(QStringLiteral("ZAIMEI"), QString::fromLatin1(b))) << b;

    typeInto("txtPercent", QStringLiteral("10"));  // D10: 5 bars → 6, 3 welds → 3
    // 5 * 1.1 = 5.5 becomes 6 and 3 * 1.1 = 3.3 becomes 3, so the result is rounded to the nearest
    // whole number, neither cut off nor always raised.
    EXPECT_EQ(form()->result().Syu_TeiHonsu[0][0], 6);
    EXPECT_EQ(form()->result().Syu_Assetu[0], 3);
    EXPECT_EQ(grid()->cellText(1, 1), QStringLiteral("6"));
    EXPECT_EQ(form()->shade(0), ZAIMEI::Shade::Grey);
    EXPECT_EQ(form()->shade(1), ZAIMEI::Shade::Cyan);
    EXPECT_TRUE(box("txtPercent")->text().isEmpty());
    typeInto("txtPercent", QStringLiteral("50"));  // D13: 4 bars → 6, cuts 10 → 15
    // 4 * 1.5 = 6 bars. The cuts are raised by the same percentage, 10 * 1.5 = 15.
    EXPECT_EQ(form()->result().Syu_TeiHonsu[1][5], 6);
    EXPECT_EQ(grid()->cellText(21, 2), QStringLiteral("15"));
    // D10 and D13 are done, so ten entries reach D51 and the eleventh falls on D51 once more.
    for (int i = 0; i < 11; ++i)
        typeInto("txtPercent", QStringLiteral("100"));
    // After D51 the index stays: D51 was raised twice.
    EXPECT_EQ(form()->Uwanose_Retu(), 11);
    // Doubled twice: 1, then 2, then 4.
    EXPECT_EQ(form()->result().Syu_TeiHonsu[11][17], 4);
    EXPECT_EQ(label("lblTotalWeight"),
              vb::Format(form()->result().Syu_TeiJyuuryoSou, QStringLiteral("#,##0")) + QStringLiteral(" ㎏"));
    // The result handed in is untouched.
    EXPECT_EQ(app.lastTally->Syu_TeiHonsu, handedIn.Syu_TeiHonsu);

    // Esc ends the entry and goes straight on to the print panel; the main buttons come back only
    // with the second Esc.
    key(VbKey::Escape);
    EXPECT_FALSE(form()->Nyuryoku_Chu());
    EXPECT_TRUE(form()->printPanelShown());
    EXPECT_FALSE(visible(QStringLiteral("ZAIMEI"), QStringLiteral("picMain")));
    EXPECT_EQ(form()->shade(11), ZAIMEI::Shade::White);
    EXPECT_EQ(focus(), box("txtYear"));
    EXPECT_EQ(box("txtYear")->text(), QStringLiteral("2025"));
    EXPECT_EQ(label("MSGB"), QStringLiteral("印刷日付　年（西暦）を入力して下さい"));
    key(VbKey::Escape);
    EXPECT_FALSE(form()->printPanelShown());
    for (const char* b : {"cmdPercent", "cmdHonsuu", "cmdTeisei", "cmdMeisaiPrint", "cmdExit"})
        EXPECT_TRUE(enabled(QStringLiteral("ZAIMEI"), QString::fromLatin1(b))) << b;
}

TEST_F(ZaimeiTest, MinusAHundredPerCentLeavesNothingOfADiameter)
{
    tally();
    open();
    msgs.answer(Mb::OK, QStringLiteral("上乗せ作業を中断する場合は、ESCキーを押して下さい"));
    key(VbKey::F1);
    // The factor becomes 0, so bars, welds and cuts all drop to 0. The second entry applies to
    // D13, because the index has moved on after the first.
    typeInto("txtPercent", QStringLiteral("-100"));  // D10: 5 bars, 3 welds
    typeInto("txtPercent", QStringLiteral("-100"));  // D13: 10 cuts
    const TallyResult& r = form()->result();
    EXPECT_EQ(r.Syu_TeiHonsu[0][0], 0);
    EXPECT_EQ(r.Syu_Assetu[0], 0);
    EXPECT_EQ(r.Syu_Setudan[1], 0);
    EXPECT_EQ(r.Syu_TeiHonsu[1][5], 0);
    // The attached weight must reach exactly zero as well, with nothing left over from rounding.
    EXPECT_EQ(r.Syu_ToriJyuuryoKei[0], Currency());
    EXPECT_EQ(r.Syu_ToriJyuuryoKei[1], Currency());
    EXPECT_EQ(grid()->cellText(1, 1), QStringLiteral("0"));
    EXPECT_EQ(grid()->cellText(21, 2), QStringLiteral("0"));
    EXPECT_EQ(label("lblTotalWeight"),
              vb::Format(r.Syu_TeiJyuuryoSou, QStringLiteral("#,##0")) + QStringLiteral(" ㎏"));
}

TEST_F(ZaimeiTest, CountAndWeldEntryTakesDigitsAndRefusesTheRest)
{
    tally();
    open();
    msgs.answer(Mb::OK, QStringLiteral("本数･圧接入力作業を中断する場合は、ESCキーを押して下さい"));
    key(VbKey::F2);
    DataGrid* g = grid();
    EXPECT_TRUE(g->AllowUpdate());
    EXPECT_EQ(g->Marquee(), MarqueeStyle::SolidCellBorder);
    EXPECT_EQ(g->currentPosition(), 1);
    // The entry starts at row 1, column 1: D10 at 3.5 m, the only D10 length in use.
    EXPECT_EQ(g->Col(), 1);
    // D10 at 3.5 m: 0012 → 12.
    g->typeText(QStringLiteral("0012"));
    g->sendKey(VbKey::Return);
    EXPECT_EQ(form()->result().Syu_TeiHonsu[0][0], 12);
    // Weight of one bar of the first diameter at the first stock length.
    const Currency one = shared::tally::standardBarWeight(0, 0);
    EXPECT_EQ(form()->result().Syu_TeiJyuuryo[0][0], one * Currency::fromLong(12));
    // D10 has no other length in use, so the total of its column is the weight of these 12 bars
    // alone, rounded to whole kilograms.
    EXPECT_EQ(g->cellText(20, 1), vb::Format(shared::tally::wholeKg(one * Currency::fromLong(12)), QStringLiteral("#,##0")));

    const auto before = form()->result().Syu_TeiHonsu;
    // A decimal, a negative number, full-width digits, and 2,147,483,648, one more than a signed
    // 32-bit integer can hold.
    for (const char* typed : {"1.5", "-3", "１２", "2147483648"}) {
        // The cell is chosen anew for each value, since Enter may have moved it. It has no bars,
        // so a refused entry has to leave 0 there.
        g->setBookmark(QStringLiteral(" 2"));
        g->setCol(3);
        g->typeText(QString::fromUtf8(typed));
        g->sendKey(VbKey::Return);
        EXPECT_EQ(form()->result().Syu_TeiHonsu, before) << typed;
        EXPECT_EQ(g->cellText(2, 3), QStringLiteral("0")) << typed;
    }
    // Welds: only the welds change.
    const Currency total = form()->result().Syu_TeiJyuuryoSou;
    g->setBookmark(QStringLiteral(" 19"));
    g->setCol(2);
    g->typeText(QStringLiteral("7"));
    g->sendKey(VbKey::Return);
    EXPECT_EQ(form()->result().Syu_Assetu[1], 7);
    // Welds carry no weight, so the total stays equal to the one taken before the entry.
    EXPECT_EQ(form()->result().Syu_TeiJyuuryoSou, total);
    // The weight row takes no typing.
    g->setBookmark(QStringLiteral(" 20"));
    g->setCol(2);
    g->typeText(QStringLiteral("5"));
    g->sendKey(VbKey::Return);
    // The row is calculated: it still shows the weight of the column after a 5 has been typed on
    // it.
    EXPECT_EQ(g->cellText(20, 2), vb::Format(form()->result().Syu_TeiJyuuryoKei[1], QStringLiteral("#,##0")));

    key(VbKey::Escape);
    EXPECT_FALSE(grid()->AllowUpdate());
    EXPECT_TRUE(form()->printPanelShown());
}

TEST_F(ZaimeiTest, RevertRestoresTheResultAsHandedIn)
{
    tally();
    open();
    msgs.answer(Mb::OK);
    key(VbKey::F1);
    typeInto("txtPercent", QStringLiteral("100"));
    key(VbKey::Escape);
    // The first Esc leads to the print panel, the second back to the main one. This is needed
    // because F3 means revert only there; on the print panel it prints in portrait.
    key(VbKey::Escape);
    ASSERT_EQ(form()->result().Syu_TeiHonsu[0][0], 10);
    msgs.answer(Mb::No, QStringLiteral("全てのデータを上乗せ前の値に戻します。"));
    key(VbKey::F3);
    EXPECT_EQ(msgs.shown().last().title, QStringLiteral("材料明細表"));
    // No keeps the raised value: 10, doubled from 5.
    EXPECT_EQ(form()->result().Syu_TeiHonsu[0][0], 10);
    msgs.answer(Mb::Yes);
    key(VbKey::F3);
    // Yes brings back every count from the result handed in, which the edits have never touched.
    EXPECT_EQ(form()->result().Syu_TeiHonsu, app.lastTally->Syu_TeiHonsu);
    EXPECT_EQ(form()->result().Syu_Setudan[1], 10);
    EXPECT_EQ(grid()->cellText(1, 1), QStringLiteral("5"));
    EXPECT_EQ(label("lblTotalWeight"),
              vb::Format(app.lastTally->Syu_TeiJyuuryoSou, QStringLiteral("#,##0")) + QStringLiteral(" ㎏"));
}

TEST_F(ZaimeiTest, PrintPanelWalkChecksEachFieldAndSavesTheMemoPosition)
{
    tally();
    open();
    key(VbKey::F4);
    ASSERT_TRUE(form()->printPanelShown());
    // Printing in landscape by button is not available until the walk has reached the memo lines.
    EXPECT_FALSE(enabled(QStringLiteral("ZAIMEI"), QStringLiteral("btnA4Y")));
    struct Step {
        const char* box;
        const char* typed;
        const char* stays;   // the box that keeps the cursor, or the next one
        bool noDate = false; // said as no date
    };
    // Each step begins in the box where the one before left the cursor. Day 31 is refused although
    // it lies within 1 to 31, because June has 30 days. A wrong switch or memo position keeps the
    // cursor without a message.
    const Step steps[] = {
        {"txtYear", "0", "txtYear", true},   {"txtYear", "2025", "txtMonth"},   {"txtMonth", "13", "txtMonth", true},
        {"txtMonth", "0", "txtMonth", true}, {"txtMonth", "6", "txtDay"},       {"txtDay", "32", "txtDay", true},
        {"txtDay", "0", "txtDay", true},     {"txtDay", "31", "txtDay", true},  {"txtDay", "30", "ToriJyuP"},
        {"ToriJyuP", "2", "ToriJyuP"},       {"ToriJyuP", "1", "txtMemoI"},     {"txtMemoI", "x", "txtMemoI"},
        {"txtMemoI", "1", "txtSubKojNa"},
    };
    for (const Step& s : steps) {
        // Once the cursor is in the wrong box the following steps mean nothing, so the table stops
        // here.
        ASSERT_EQ(focus(), box(s.box)) << s.box << " " << s.typed;
        if (s.noDate)
            msgs.answer(Mb::OK, QStringLiteral("日付が正しくありません。"));
        typeInto(s.box, QString::fromLatin1(s.typed));
        EXPECT_EQ(focus(), box(s.stays)) << s.box << " " << s.typed;
    }
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_TRUE(enabled(QStringLiteral("ZAIMEI"), QStringLiteral("btnA4Y")));
    // The switch is kept in the application state, not only in its box, so it outlives the panel.
    EXPECT_EQ(app.ToriJyuuryo_Insatu, 1);
    EXPECT_EQ(form()->memoPosition(), QStringLiteral("1"));
    EXPECT_EQ(Settings::GetSetting(QStringLiteral("Dador"), QStringLiteral("zev"), QStringLiteral("明細書メモ印刷位置"),
                                   QString()),
              QStringLiteral("1"));
    EXPECT_EQ(label("MSGB"), QStringLiteral("メモを入力（省略可）Ａ４タテは３０文字以内　F1～F5 を押すかボタンをクリックして下さい"));
    // Memo above the table: 16 characters keep the cursor, 15 move on.
    typeInto("txtSubKojNa", QString(16, QChar(0x5DE5)));
    // With the memo above the table a line may hold 15 characters; one more holds the cursor back.
    EXPECT_EQ(focus(), box("txtSubKojNa"));
    typeInto("txtSubKojNa", QString(15, QChar(0x5DE5)));
    EXPECT_EQ(focus(), box("txtSubKojNa2"));
    key(VbKey::Up);
    EXPECT_EQ(focus(), box("txtSubKojNa"));
    key(VbKey::Up);
    EXPECT_EQ(focus(), box("txtMemoI"));

    // A position changed and left with the mouse applies but is not saved.
    box("txtMemoI")->setText(QStringLiteral("0"));
    box("txtSubKojNa3")->setFocus();
    settle();
    EXPECT_EQ(form()->memoPosition(), QStringLiteral("0"));
    // Still 1: only a position confirmed with Enter is written to the settings.
    EXPECT_EQ(Settings::GetSetting(QStringLiteral("Dador"), QStringLiteral("zev"), QStringLiteral("明細書メモ印刷位置"),
                                   QString()),
              QStringLiteral("1"));
    typeInto("txtSubKojNa3", QString(16, QChar(0x5DE5)));   // position 0: any length moves on
    EXPECT_EQ(focus(), form()->control(QStringLiteral("btnA4Y")));

    // Leaving and coming back: dates and switches empty, memos kept, values kept.
    key(VbKey::Escape);
    key(VbKey::F4);
    // The year is preset again on each return to the panel, while month and switch boxes start
    // empty even though the chosen switch value is still in force.
    EXPECT_EQ(box("txtYear")->text(), QStringLiteral("2025"));
    EXPECT_TRUE(box("txtMonth")->text().isEmpty());
    EXPECT_TRUE(box("ToriJyuP")->text().isEmpty());
    EXPECT_EQ(box("txtSubKojNa")->text(), QString(15, QChar(0x5DE5)));
    EXPECT_EQ(app.ToriJyuuryo_Insatu, 1);
}

TEST_F(ZaimeiTest, LandscapeAndPortraitPrintTheEditedCopyOnTheirPaper)
{
    tally();
    open();
    msgs.answer(Mb::OK);
    key(VbKey::F1);
    typeInto("txtPercent", QStringLiteral("100"));   // D10 at 3.5 m: 5 → 10
    key(VbKey::Escape);                               // to the print panel
    // Attached weights are printed and the memo position is 0, which puts no limit on the length
    // of the memo lines.
    walkTo("1", "0");
    typeInto("txtSubKojNa", QStringLiteral("第一工区"));
    box("txtSubKojNa2")->setText(QStringLiteral("第二工区"));
    key(VbKey::F1);
    EXPECT_EQ(rec.beginOrientation(), Orientation::Landscape);
    EXPECT_EQ(rec.beginPaper(), Paper::A4);
    EXPECT_TRUE(rec.ended());
    EXPECT_TRUE(rec.findText(QStringLiteral("合  計  数  量  表")));
    EXPECT_FALSE(rec.textsContaining(QStringLiteral("第二工区")).isEmpty());
    EXPECT_FALSE(rec.textsContaining(QStringLiteral("取付総重量")).isEmpty());
    // The raised count of the edited copy, not the tally's 5.
    const auto texts = rec.texts();
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const PrintOp& op) { return op.text.trimmed() == "10"; }));
    // The printer that was current before is current again after the print.
    EXPECT_EQ(Printers::current(), QStringLiteral("Canon LBP"));
    EXPECT_FALSE(form()->printPanelShown());

    // Portrait at once, before the walk: the date completes from today.
    rec.clearOps();
    key(VbKey::F4);
    // With the year also empty no part of the date is typed, and the pinned clock supplies it.
    box("txtYear")->clear();
    key(VbKey::F3);
    EXPECT_EQ(rec.beginOrientation(), Orientation::Portrait);
    EXPECT_TRUE(rec.ended());
    EXPECT_FALSE(rec.textsContaining(QStringLiteral("第一工区")).isEmpty());
    // Portrait prints the first memo line but not the second, although both are still filled.
    EXPECT_TRUE(rec.textsContaining(QStringLiteral("第二工区")).isEmpty());
    EXPECT_EQ(Printers::current(), QStringLiteral("Canon LBP"));

    // A month out of range is said, keeps the cursor there and prints
    // nothing.
    rec.clearOps();
    key(VbKey::F4);
    box("txtMonth")->setText(QStringLiteral("13"));
    msgs.answer(Mb::OK, QStringLiteral("日付が正しくありません。"));
    key(VbKey::F1);
    // The date is checked before the print starts, so not a single operation reaches the printer.
    EXPECT_TRUE(rec.ops().isEmpty());
    EXPECT_EQ(focus(), box("txtMonth"));
    EXPECT_TRUE(form()->printPanelShown());
}

TEST_F(ZaimeiTest, WithoutWeightRowsTheCountOnlyLayoutsPrint)
{
    Settings::SaveSetting(QStringLiteral("Dador"), QStringLiteral("zev"), QStringLiteral("重量集計明細"), QStringLiteral("0"));
    // The attached weight is switched on by purpose: with the weight setting at 0 it must still
    // not appear.
    app.ToriJyuuryo_Insatu = 1;
    tally();
    open();
    key(VbKey::F4);
    key(VbKey::F1);
    EXPECT_EQ(rec.beginOrientation(), Orientation::Landscape);
    EXPECT_TRUE(rec.textsContaining(QStringLiteral("取付総重量")).isEmpty());
    EXPECT_TRUE(rec.ended());
    rec.clearOps();
    // Printing has closed the print panel, so it has to be opened again before F3 can print.
    key(VbKey::F4);
    key(VbKey::F3);
    EXPECT_EQ(rec.beginOrientation(), Orientation::Portrait);
    EXPECT_TRUE(rec.ended());
}

TEST_F(ZaimeiTest, SettingsFormIsModalAndTheExitShowsTheTallyMenu)
{
    tally();
    open();
    key(VbKey::F4);
    key(VbKey::F5);
    EXPECT_EQ(current(), QStringLiteral("SETJS"));
    key(VbKey::Escape);
    settle();
    EXPECT_EQ(current(), QStringLiteral("ZAIMEI"));
    // The form stays as it was behind the settings form, with its print panel still open.
    EXPECT_TRUE(form()->printPanelShown());
    // The first Esc closes the print panel, the second leaves the table, which ends in the tally
    // menu and not in the submenu.
    key(VbKey::Escape);
    key(VbKey::Escape);
    settle();
    EXPECT_FALSE(nav.isLoaded(QStringLiteral("ZAIMEI")));
    EXPECT_EQ(current(), QStringLiteral("JSMENU"));
}

} // namespace
} // namespace qmv::zoriri::test
