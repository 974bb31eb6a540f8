// dorvan's material table: the shared screen with the tally programs'
// arithmetic, the 13.0 m row, dorvan's sheets from its print row and its
// exits, driven by its named controls.

#include "dorvan/DorvanFixture.h"
#include "dorvan/DorvanForms.h"
#include "dorvan/engine/StartUp.h"
#include "platform/core/MessageService.h"
#include "platform/core/SettingsStore.h"
#include "platform/core/SystemInfo.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/TextBox.h"
#include "shared/CodeTables.h"
#include "shared/forms/ZAIMEI.h"
#include "shared/reports/ReportTestSupport.h"

#include <QPushButton>
#include <QRadioButton>

namespace qmv::dorvan::test {
namespace {

using shared::ZAIMEI;
using shared::tally::TallyResult;
using qmv::test::kg;

// Opens ZAIMEI on a tally made by hand instead of one computed from line data. The tally reaches
// the form through app.lastTally, and what would be printed is caught in rec. Switches in app,
// such as Teijyaku13, are set before open().
class DorvanZaimeiTest : public DorvanDataTest {
protected:
    ScriptedMessages msgs;
    Navigator nav;
    DorvanApp app;
    RecordingBackend rec;
    // Handed to the recording printers with their starting values; no test here changes them.
    int failAt = 0, killed = 0;

    void SetUp() override
    {
        DorvanDataTest::SetUp();
        // The print row proposes a date, which the tests accept with Return; a fixed clock keeps
        // it the same on each run.
        SystemInfo::setFixedNow(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)));
        qmv::test::useRecordingPrinters(rec, failAt, killed, {QStringLiteral("Canon LBP")}, std::nullopt);
        registerDorvanForms(nav, app, QString());
        msgs.setOnUnexpected([](const QString&) {});
        // D10 with 10 bars of 6.0 m and 5 of 13.0 m, 15 welds and 25 cuts,
        // 105.5 kg installed.
        TallyResult r;
        // The first index is the diameter, 0 for D10 and 1 for D13. The second is the bar length,
        // 5 for 6.0 m and 18 for 13.0 m.
        r.Syu_TeiHonsu[0][5] = 10;
        r.Syu_TeiJyuuryo[0][5] = kg(33);
        r.Syu_TeiHonsu[0][18] = 5;
        r.Syu_TeiJyuuryo[0][18] = kg(36);
        r.Syu_TeiJyuuryoKei[0] = kg(69);
        r.Syu_Assetu[0] = 15;
        r.Syu_Setudan[0] = 25;
        r.computeTotals();
        // The installed weights are set after computeTotals(), so they stand as written here
        // whatever that call works out.
        r.Syu_ToriJyuuryoKei[0] = kg(105.5);
        r.Syu_ToriJyuuryoSou = kg(105.5);
        // The form gets a tally it cannot change through this pointer, so the figures handed over
        // are still there when F3 asks for them back.
        app.lastTally = std::make_shared<const TallyResult>(r);
        app.Teijyaku13 = 1;
    }
    // The printers and the clock are static state and are put back before the base class clears
    // up, so that the next test starts without them.
    void TearDown() override
    {
        Printers::resetForTests();
        SystemInfo::setFixedNow(QDateTime());
        DorvanDataTest::TearDown();
    }
    void open() { nav.show(QStringLiteral("ZAIMEI")); }
    // Null when the form is not loaded.
    ZAIMEI* form() const { return qobject_cast<ZAIMEI*>(nav.form(QStringLiteral("ZAIMEI"))); }
    // Goes to whichever form is in front, so after an exit the next key reaches the form that took
    // over.
    void key(int vbKey) { nav.current()->sendKey(vbKey); }
    TextBox* box(const char* name) const { return form()->control<TextBox>(QString::fromLatin1(name)); }
    // Return goes to the current form and not to the box, so the box needs the focus first.
    void typeInto(const char* name, const QString& t)
    {
        box(name)->setFocus();
        box(name)->setText(t);
        key(VbKey::Return);
    }
};

TEST_F(DorvanZaimeiTest, AddOnKeepsWeldsAndCutsAndCountsTheThirteenMetreRow)
{
    open();
    ASSERT_NE(form(), nullptr);
    // The answer has to be queued before the key that brings up the box.
    msgs.answer(Mb::OK, QStringLiteral("上乗せ作業を中断する場合は、ESCキーを押して下さい"));
    key(VbKey::F1);
    typeInto("txtPercent", QStringLiteral("10"));
    const TallyResult& x = form()->result();
    // 10 percent of 10 bars is 1, and 10 + Fix(1.0 + 0.5) = 11.
    EXPECT_EQ(x.Syu_TeiHonsu[0][5], 11);
    EXPECT_EQ(x.Syu_TeiHonsu[0][18], 6);  // 5 + Fix(0.5 + 0.5)
    // Welds and cuts are not raised with the bars.
    EXPECT_EQ(x.Syu_Assetu[0], 15);
    EXPECT_EQ(x.Syu_Setudan[0], 25);
    // Fix(105.5 + 10.55 + 0.5)
    EXPECT_EQ(x.Syu_ToriJyuuryoKei[0], kg(116));
    // Each cell the whole kilograms of its bars.
    const auto w13 = shared::Get_IpponJyuuryo(0, 18);
    // The weight is worked out anew from the 6 bars; it is not the old 36 kg raised by 10 percent.
    EXPECT_EQ(x.Syu_TeiJyuuryo[0][18], shared::tally::wholeKg(w13 * vb::Currency::fromLong(6)));
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'|').toStdString();
}

TEST_F(DorvanZaimeiTest, WithoutTheThirteenMetreSwitchTheRowIsNotEdited)
{
    // Set before open(). With the switch on, the same add-on would make 6 of the 5 bars.
    app.Teijyaku13 = 0;
    open();
    msgs.answer(Mb::OK);
    key(VbKey::F1);
    typeInto("txtPercent", QStringLiteral("10"));
    EXPECT_EQ(form()->result().Syu_TeiHonsu[0][18], 5);
}

TEST_F(DorvanZaimeiTest, PrintRowPrintsDorvansLandscapeSheet)
{
    app.Suuryou_Title = 2;
    open();
    // F4 goes to the print row. The fields are passed in a fixed order: year, month, day,
    // installed weight, memo; F1 then prints.
    key(VbKey::F4);
    key(VbKey::Return);  // year as proposed
    key(VbKey::Return);  // month
    key(VbKey::Return);  // day
    typeInto("ToriJyuP", QStringLiteral("1"));
    typeInto("txtMemoI", QStringLiteral("0"));
    key(VbKey::F1);
    EXPECT_EQ(rec.ofKind(PrintOp::EndDoc).size(), 1);
    EXPECT_EQ(app.ToriJyuuryo_Insatu, 1);
    // dorvan's sheet: rows from 700 at 275 with the 13.0 m row, "ｍ" in row 9.
    const auto m = rec.findText(QStringLiteral("ｍ"));
    ASSERT_TRUE(m);
    // Row 9 starts at 700 + 9 * 275 = 3175, and the text stands 50 below that, at 3225.
    EXPECT_DOUBLE_EQ(m->y1, 700 + 9 * 275 + 50);
    EXPECT_TRUE(rec.findText(QStringLiteral("13.0")));
    EXPECT_TRUE(rec.findText(QStringLiteral("取重")));
    // The date at the top centre in 10 points.
    const auto date = rec.textsContaining(QStringLiteral(" 年 "));
    ASSERT_EQ(date.size(), 1);
    EXPECT_EQ(date[0].font.size, 10);
    EXPECT_EQ(date[0].x1, 7000);
}

TEST_F(DorvanZaimeiTest, TypedExtraRowsReachTheSheetAndModesWithoutThemHaveNone)
{
    struct Case {
        int32_t mode;
        int rows;  // of the grid with the 13.0 m row
    } cases[] = {{-1, 25}, {1, 22}};
    // Both modes run in one test, so each round sets its switches again and removes what the last
    // one left.
    for (const Case& c : cases) {
        app.SyukeiMode = c.mode;
        app.Teijyaku13 = 1;  // the menu the last exit showed reads the switch again
        // The Escape that ends a round shows the menu, which must be gone before the next.
        nav.unload(QStringLiteral("JSMENU"));
        // Without this the second round would still find the coupler text printed by the first.
        rec.clearOps();
        open();
        auto* g = form()->control<DataGrid>(QStringLiteral("dbgZaimei"));
        EXPECT_EQ(g->cellText(20, 0), QStringLiteral("重 量"));
        EXPECT_EQ(g->cellText(21, 0), QStringLiteral("圧 接"));
        // Mode -1 has three rows more, 22 to 24, ending with the cuts. In mode 1 the welds in row
        // 21 are the last.
        EXPECT_EQ(g->cellText(c.rows - 1, 0), c.mode == -1 ? QStringLiteral("切 断") : QStringLiteral("圧 接"));
        if (c.mode == -1) {
            // A coupler count typed for D13: the sheet shows the coupler row.
            msgs.answer(Mb::OK, QStringLiteral("本数･圧接入力作業を中断する場合は、ESCキーを押して下さい"));
            key(VbKey::F2);
            // The bookmark is the row number with a blank in front; row 22 takes the couplers.
            // Column 0 holds the captions and column 1 D10, so column 2 is D13, index 1 in the
            // result.
            g->setBookmark(QStringLiteral(" 22"));
            g->setCol(2);
            g->typeText(QStringLiteral("3"));
            g->sendKey(VbKey::Return);
            EXPECT_EQ(form()->result().Syu_Nejisu[1], 3);
            key(VbKey::Escape);  // back to the main row
        }
        key(VbKey::F4);
        key(VbKey::Return);
        key(VbKey::Return);
        key(VbKey::Return);
        typeInto("ToriJyuP", QStringLiteral("0"));
        typeInto("txtMemoI", QStringLiteral("0"));
        key(VbKey::F1);
        EXPECT_EQ(rec.findText(QStringLiteral("ｶﾌﾟﾗ")).has_value(), c.mode == -1) << c.mode;
        EXPECT_FALSE(rec.findText(QStringLiteral("ＤＢ")));
        key(VbKey::Escape);
    }
}

TEST_F(DorvanZaimeiTest, DatePlaceOptionIsKeptAtOnceAndPlacesTheDate)
{
    // A value that is neither 0 nor 1, saved before open() because the form reads it while
    // loading.
    Settings::SaveSetting(QStringLiteral("Dador"), QStringLiteral("重量集計"), QStringLiteral("日付印字位置"),
                          QStringLiteral("7"));
    open();
    auto* centre = form()->control<QRadioButton>(QStringLiteral("Option1"));
    auto* right = form()->control<QRadioButton>(QStringLiteral("Option2"));
    // Anything but 1 selects 中上 and is written back as 0.
    EXPECT_TRUE(centre->isChecked());
    EXPECT_EQ(Settings::GetSetting(QStringLiteral("Dador"), QStringLiteral("重量集計"), QStringLiteral("日付印字位置"),
                                   QString()),
              QStringLiteral("0"));
    // The click alone must store the choice; the setting is read back before anything is printed.
    right->click();
    EXPECT_EQ(Settings::GetSetting(QStringLiteral("Dador"), QStringLiteral("重量集計"), QStringLiteral("日付印字位置"),
                                   QString()),
              QStringLiteral("1"));
    key(VbKey::F4);
    key(VbKey::Return);
    key(VbKey::Return);
    key(VbKey::Return);
    typeInto("ToriJyuP", QStringLiteral("0"));
    typeInto("txtMemoI", QStringLiteral("0"));
    key(VbKey::F1);
    const auto date = rec.textsContaining(QStringLiteral(" 年 "));
    ASSERT_EQ(date.size(), 1);
    // The date at the top centre would stand at 7000.
    EXPECT_EQ(date[0].x1, 13600);  // top right, western
    EXPECT_EQ(date[0].y1, 200);
}

TEST_F(DorvanZaimeiTest, RevertIsRefusedForThePageRangesAndBringsBackTheHandedTallyOtherwise)
{
    // With this value F3 only shows a box asking for a new calculation.
    app.SyukeiKubun = 2;
    open();
    msgs.answer(Mb::OK, QStringLiteral("再度頁行を指定して計算し直してください。"));
    key(VbKey::F3);
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'|').toStdString();
    key(VbKey::Escape);
    // The exit has shown the menu; it is unloaded so that the second half starts without it.
    nav.unload(QStringLiteral("JSMENU"));

    app.SyukeiKubun = 0;
    app.Teijyaku13 = 1;
    open();
    msgs.answer(Mb::OK);
    key(VbKey::F1);
    typeInto("txtPercent", QStringLiteral("50"));
    key(VbKey::Escape);       // ends the add-on: back to the main row
    // 10 + Fix(5.0 + 0.5) = 15.
    EXPECT_EQ(form()->result().Syu_TeiHonsu[0][5], 15);
    msgs.answer(Mb::Yes, QStringLiteral("全てのデータを上乗せ前の値に戻します。"));
    key(VbKey::F3);
    // The count is that of app.lastTally again, not 15 reduced by some percentage.
    EXPECT_EQ(form()->result().Syu_TeiHonsu[0][5], 10);
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'|').toStdString();
}

TEST_F(DorvanZaimeiTest, ExitsByTheNamesSwitchAndTheStartArgument)
{
    // The names switch chooses between the menu and the list of names; a start argument of 2 ends
    // the program instead.
    struct Case {
        const char* names;
        int32_t startArg;
        const char* shown;  // nullptr: the program ends
    } cases[] = {{"0", 0, "JSMENU"}, {"1", 0, "touroku"}, {"0", 2, nullptr}};
    for (const Case& c : cases) {
        Ini::WritePrivateProfileString(QStringLiteral("データ"), QStringLiteral("材料明細"),
                                       QString::fromLatin1(c.names), kZivarirIni);
        app.TourokuStartArg = c.startArg;
        // Cleared so that the last case can show that this exit set it.
        app.ending = false;
        open();
        key(VbKey::Escape);
        EXPECT_FALSE(nav.isLoaded(QStringLiteral("ZAIMEI"))) << c.names << c.startArg;
        if (c.shown)
            EXPECT_EQ(nav.current()->objectName(), QString::fromLatin1(c.shown));
        else
            EXPECT_TRUE(app.ending);
        // Either form may have been shown by the exit, so both are unloaded before the next case.
        for (const char* f : {"JSMENU", "touroku"})
            nav.unload(QString::fromLatin1(f));
    }
}

TEST_F(DorvanZaimeiTest, LeftScrollsTwoColumnsAndRightOneBackKeepingTheCaptionColumn)
{
    app.MeisaiWeightShow = 1;
    open();
    const int start = form()->control<DataGrid>(QStringLiteral("dbgZaimei"))->LeftCol();
    auto* g = form()->control<DataGrid>(QStringLiteral("dbgZaimei"));
    key(VbKey::Left);
    key(VbKey::Left);
    // Left moves the view towards higher columns, two for each key: 2 * 2 = 4. Right takes back
    // one, which leaves 3.
    EXPECT_EQ(g->LeftCol(), start + 4);
    key(VbKey::Right);
    EXPECT_EQ(g->LeftCol(), start + 3);
    EXPECT_EQ(g->frozenColumns(), 1);
}

} // namespace
} // namespace qmv::dorvan::test

namespace qmv::dorvan::test {
namespace {

TEST_F(DorvanZaimeiTest, ATypedCutCountIsKeptForTheFloorPrintsUntilTheTableRestoresOrOpens)
{
    open();
    auto* g = form()->control<DataGrid>(QStringLiteral("dbgZaimei"));
    // Makes sure that the bookmark used below really is the row of the cuts.
    ASSERT_EQ(g->cellText(24, 0), QStringLiteral("切 断"));
    msgs.answer(Mb::OK, QStringLiteral("本数･圧接入力作業を中断する場合は、ESCキーを押して下さい"));
    key(VbKey::F2);
    g->setBookmark(QStringLiteral(" 24"));
    g->setCol(2);
    g->typeText(QStringLiteral("7"));
    g->sendKey(VbKey::Return);
    // The typed count goes to the application as well as the table, and F3 must set it back to 0.
    EXPECT_EQ(app.Syu_SetudanSyuusei, 7);
    key(VbKey::Escape);   // the main row
    msgs.answer(Mb::Yes, QStringLiteral("全てのデータを上乗せ前の値に戻します。"));
    key(VbKey::F3);
    EXPECT_EQ(app.Syu_SetudanSyuusei, 0);

    // Stands for a count left by an earlier table. The form is unloaded first so that open() loads
    // it anew, and that load has to clear the count.
    app.Syu_SetudanSyuusei = 5;
    nav.unload(QStringLiteral("ZAIMEI"));
    open();
    EXPECT_EQ(app.Syu_SetudanSyuusei, 0);
}

} // namespace
} // namespace qmv::dorvan::test
