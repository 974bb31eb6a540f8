// dorvan's list-tally screens driven from the menu and the registered-name
// screen by control names and keys: the whole-list screen's command row, its
// ウルボン view and surcharge, the choices and inclusion options, the print
// dispatch with the whole-table flag, the cumulative add through the project
// pick, and the exits of both programs.

#include "dorvan/TallyScreenFixture.h"

#include "platform/core/DataRoot.h"
#include "platform/core/IniFile.h"
#include "platform/core/SettingsStore.h"
#include "platform/grid/DataGrid.h"
#include "shared/schema/Schema.h"
#include "shared/tally/CumulativeStore.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QTest>
#include <QFile>

#include <cmath>

namespace qmv::dorvan::test {
namespace {

using shared::tally::Currency;

// Base for the tests of both programs: it puts three list lines under the screens, opens the
// whole-list screen from the menu and reads its grid. The tests send keys and clicks, then compare
// control state, the shared app values and the screen's tally result. Derived fixtures add further
// lines, so the expected counts further down build on the ones set here.
class DorvanTallyScreens : public DorvanScreenTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the lines below are written into the environment it
        // prepares.
        DorvanScreenTest::SetUp();
        // Together with the next line this makes 11 bars of D13 at 6 m, the count the whole-list
        // tests start from. Changing either line shifts the cumulative and shape-range
        // expectations too.
        bars(1, 13, 6.0, 10);                                         // D13: 10 bars of 6 m
        bars(2, 13, 6.0, 1, {{QStringLiteral("形状No"), 87}});          // a welded closed hoop
        bars(3, 6, 3.5, 40);                                          // U6
    }
    // Works from the menu form, so JSMENU must be loaded: start() has to run first, and a screen
    // opened before must have been left again.
    void openJS()
    {
        nav.form(QStringLiteral("JSMENU"))->sendKey(VbKey::F1);
        settle();
        ASSERT_NE(screen(), nullptr);
    }
    QString cell(int col, int row) const { return screen()->cell(col, row); }
    // Cuts the fraction off and groups the digits. Callers add 0.5 first to get ordinary rounding:
    // 30.6 becomes 31.1 and shows as 31, while 30.4 becomes 30.9 and shows as 30.
    static QString kgText(double v) { return QStringLiteral("%L1 ㎏").arg(static_cast<qint64>(std::floor(v))); }
};

TEST_F(DorvanTallyScreens, WholeListOpensWithItsOwnCommandRowAndGrid)
{
    start();
    openJS();
    EXPECT_EQ(screen()->windowTitle(), QStringLiteral("重量集計"));
    // ウルボン rows, no spirals: the grand total after an empty row.
    ASSERT_EQ(screen()->rows(), 23);
    EXPECT_EQ(cell(0, 12), QStringLiteral("合　　　　   計"));
    EXPECT_EQ(cell(0, 20), QStringLiteral("ウ ル ボ ン 合 計"));
    EXPECT_TRUE(cell(2, 20).endsWith(QStringLiteral(" kg")));
    EXPECT_EQ(cell(0, 22), QStringLiteral("総　　合　　計"));
    EXPECT_EQ(cell(5, 1), QStringLiteral("0"));
    // The weight slot at index 12 holds the U6 line; the ウルボン view shows the same slot in its
    // first row.
    const auto& r = *screen()->result();
    EXPECT_GT(r.Syu_UToriJyuuryo[12], Currency());
    // The app keeps the overall tally beside the screen's own result; after a plain opening the
    // two must agree.
    EXPECT_EQ(app.lastOverallTally->Syu_TeiJyuuryoKei[1], r.Syu_TeiJyuuryoKei[1]);

    for (const char* shown : {"cmdPrint", "cmdUSum", "cmdPrint2", "cmdMeisai", "Command6", "cmdExit", "Command3",
                              "Command2", "Label8", "Label9", "cmdHoop", "Label3", "Label4"})
        EXPECT_TRUE(shows(shown)) << shown;
    for (const char* hidden : {"cmdurubon", "CmdVReturn", "txtPercent", "lblUper", "hozon", "Command1", "cmdTei",
                               "Label5", "SSPanel3"})
        EXPECT_FALSE(shows(hidden)) << hidden;
    EXPECT_EQ(c<QPushButton>("cmdPrint")->text(), QStringLiteral("合計表印字(F1)"));
    EXPECT_EQ(c<QLabel>("Label8")->text(), QStringLiteral("異形･高強度･ネジ･スリット"));
    EXPECT_EQ(app.ZaishituType, 2);
    EXPECT_EQ(app.UrubonSel, 1);
    // Each activation stamps the key a saved tally takes.
    EXPECT_EQ(app.CurSakuseiBi, QStringLiteral("20260304"));
    EXPECT_EQ(app.CurSakuseiJikan, QStringLiteral("050607"));
    // The hoop option follows what the tally found.
    EXPECT_EQ(shows("cmdHoop"), app.HoopUmu);
}

// The list still holds its shape-87 line here, so the hidden cmdHoop comes from mode 1 and not
// from a list without hoops.
TEST_F(DorvanTallyScreens, ModesOneAndThreeCutTheSlitWordsAndTheCutsColumn)
{
    start(DorvanProfile::dorvan1(), QStringLiteral("1"));
    ASSERT_NE(nav.form(QStringLiteral("JSMENU")), nullptr);
    ASSERT_EQ(app.SyukeiMode, 1);
    openJS();
    EXPECT_EQ(c<QLabel>("Label8")->text(), QStringLiteral("異形･高強度･ネジ"));
    EXPECT_FALSE(c<DataGrid>("dbgJS")->Columns(5).Visible());
    EXPECT_FALSE(shows("cmdHoop"));
    EXPECT_FALSE(shows("cmdTei"));
}

TEST_F(DorvanTallyScreens, UrubonViewSurchargeAndValueReturn)
{
    start();
    openJS();
    // Taken before the view changes and before a surcharge is applied. The weights expected below
    // are computed from this unrounded figure, not from a displayed one.
    const double w = screen()->result()->Syu_UToriJyuuryo[12].toDouble();
    key(VbKey::F2);
    ASSERT_EQ(screen()->rows(), 7);
    EXPECT_EQ(cell(0, 0), QStringLiteral("U 6"));
    // The cell shows the weight rounded to the nearest kilogram, hence the 0.5 ahead of the cut in
    // kgText.
    EXPECT_EQ(cell(2, 0), kgText(w + 0.5));
    EXPECT_EQ(c<QPushButton>("cmdPrint")->text(), QStringLiteral("ｳﾙﾎﾞﾝ印字(F1)"));
    for (const char* hidden : {"cmdUSum", "Command6", "cmdMeisai", "Command2", "Command3", "Label8", "cmdPrint2"})
        EXPECT_FALSE(shows(hidden)) << hidden;
    EXPECT_TRUE(shows("cmdurubon"));
    EXPECT_TRUE(shows("CmdVReturn"));

    key(VbKey::F3);
    ASSERT_TRUE(shows("txtPercent"));
    EXPECT_TRUE(shows("lblUper"));
    typeInto("txtPercent", QStringLiteral("10"));
    // The surcharge is added to the unrounded weight and the sum is rounded once. With 200.4 kg
    // and 10 percent that is 200.4 + 20.04 + 0.5 = 220.94, shown as 220.
    EXPECT_EQ(cell(2, 0), kgText(w + w * 10 / 100 + 0.5));
    // The box locks after the entry, so a second percentage cannot be put on top of the first;
    // CmdVReturn brings the plain weight back.
    EXPECT_FALSE(c<TextBox>("txtPercent")->isEnabled());
    // The surcharge goes into the tally result as well as the cell, and the total is stored
    // already rounded to whole kilograms.
    EXPECT_EQ(screen()->result()->Syu_UToriJyuuryoSou.toDouble(), std::floor(w + w * 0.1 + 0.5));

    // The ウルボン print takes the surcharge; A4 landscape alone is offered.
    armDate("cmdPrint");
    EXPECT_FALSE(shows("btnA4T"));
    EXPECT_FALSE(shows("btnB5Y"));
    EXPECT_TRUE(c<QPushButton>("btnA4Y")->isEnabled());
    key(VbKey::F1);
    EXPECT_TRUE(printed(QStringLiteral("%L1 Kg").arg(static_cast<qint64>(std::floor(w + w * 0.1 + 0.5)))));
    EXPECT_TRUE(shows("SSPanel2"));

    // Starting from the surcharged state, this shows that the return restores the weight itself
    // and does not merely hide the percent box.
    c<QPushButton>("CmdVReturn")->click();
    settle();
    EXPECT_EQ(cell(2, 0), kgText(w + 0.5));
    EXPECT_FALSE(shows("txtPercent"));
    EXPECT_FALSE(shows("lblUper"));
}

TEST_F(DorvanTallyScreens, PrintsFollowThePaperTheOptionAndTheWholeTableFlag)
{
    start();
    // Each row pairs the button that opens the date entry with the paper key pressed afterwards,
    // the saved comparison item, the whole-table flag expected from that button and the resulting
    // page orientation.
    const struct {
        const char* opener;
        int key;
        int16_t item;
        int16_t goukei;
        int orientation;
    } cases[] = {
        {"cmdPrint", VbKey::F1, 1, 1, Orientation::Landscape},
        {"cmdPrint2", VbKey::F3, 2, 0, Orientation::Portrait},
        {"cmdPrint", VbKey::F5, 3, 1, Orientation::Landscape},
    };
    // The loop variable hides the fixture's control lookup of the same name, which is why the
    // lookup inside the body is written with this->.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opener);
        // Saved before the screen opens, so the value checked in app.Taihi_Koumoku is the one of
        // this pass and not of the previous one.
        Settings::SaveSetting(QStringLiteral("Dador"), QStringLiteral("重量集計"), QStringLiteral("対比表項目"),
                              QString::number(c.item));
        openJS();
        // A fresh recorder for each pass: orientation or text left by the previous print would
        // otherwise satisfy the checks below.
        rec = RecordingBackend();
        armDate(c.opener);
        EXPECT_EQ(app.GoukeiFlag, c.goukei);
        EXPECT_EQ(app.Taihi_Koumoku, c.item);
        // With the date entered the function keys choose paper. F3 here means a portrait print,
        // whereas in the ウルボン view it opens the percent box.
        key(c.key);
        EXPECT_EQ(rec.beginOrientation(), c.orientation);
        // The whole table prints the ウルボン total row; the deformed bars
        // alone do not.
        EXPECT_EQ(printed(QStringLiteral("ウルボン")), c.goukei == 1);
        EXPECT_TRUE(shows("SSPanel2"));
        EXPECT_TRUE(this->c<QPushButton>("cmdPrint2")->isEnabled());
        // Leaves the screen so that the next pass can open it from the menu again with its own
        // saved item.
        key(VbKey::Escape);
        EXPECT_EQ(nav.form(QStringLiteral("JS")), nullptr);
    }
    // A page-range screen prints with the flag the whole-list screen left.
    EXPECT_EQ(app.GoukeiFlag, 1);
}

TEST_F(DorvanTallyScreens, ALetterInADateBoxEmptiesTheDateAndGivesTheCommandsBack)
{
    start();
    openJS();
    // Opens the date entry without completing it, which disables the other commands; armDate would
    // go on and fill the boxes.
    c<QPushButton>("cmdPrint")->click();
    settle();
    EXPECT_FALSE(c<QPushButton>("cmdMeisai")->isEnabled());
    TextBox* month = c<TextBox>("txtMonth");
    month->setFocus();
    // A real key event is needed here, since setText would put the letter in the box without
    // passing through the key handling under test.
    QTest::keyClick(month, Qt::Key_A);
    for (const char* d : {"txtYear", "txtMonth", "txtDay"})
        EXPECT_TRUE(c<TextBox>(d)->text().isEmpty()) << d;
    EXPECT_TRUE(c<QPushButton>("cmdMeisai")->isEnabled());
    EXPECT_TRUE(shows("SSPanel3"));  // the print panel stays open
    EXPECT_EQ(QApplication::focusWidget(), month);
}

TEST_F(DorvanTallyScreens, ExitResetsTheChoicesAndReturnsToTheMenu)
{
    start();
    openJS();
    // Leaves the screen from the ウルボン view on purpose: only then does the overall view after
    // reopening prove that the choice was reset.
    key(VbKey::F2);
    key(VbKey::Escape);
    EXPECT_FALSE(nav.isLoaded(QStringLiteral("JS")));
    EXPECT_TRUE(nav.form(QStringLiteral("JSMENU"))->isVisible());
    EXPECT_EQ(app.ZairyouSel, 15);
    // The next opening starts in the overall view.
    openJS();
    EXPECT_EQ(screen()->rows(), 23);
    EXPECT_TRUE(shows("cmdUSum"));
}

TEST_F(DorvanTallyScreens, HoopOptionCyclesAndNarrowingHidesTheCumulativeAdd)
{
    start();
    openJS();
    // The list has a shape-87 line.
    ASSERT_TRUE(app.HoopUmu);
    // The option runs 0, 1, 2 and back to 0. The first click leaves the hoops out, the second
    // switches to the shape-87 setting, the third returns to the full tally, and with it the
    // cumulative add reappears.
    c<QPushButton>("cmdHoop")->click();
    settle();
    EXPECT_EQ(app.HoopSel, 1);
    EXPECT_EQ(c<QPushButton>("cmdHoop")->text(), QStringLiteral("含まず"));
    EXPECT_FALSE(shows("Command6"));
    c<QPushButton>("cmdHoop")->click();
    settle();
    EXPECT_EQ(app.HoopSel, 2);
    EXPECT_EQ(c<QLabel>("Label4")->text(), QStringLiteral("(形状No87)"));
    c<QPushButton>("cmdHoop")->click();
    settle();
    EXPECT_EQ(app.HoopSel, 0);
    EXPECT_TRUE(shows("Command6"));
    // F6 reaches the cumulative add even while its button is hidden.
    c<QPushButton>("cmdHoop")->click();
    // This fourth click puts the option at 1 again, the state in which Command6 is hidden.
    settle();
    ASSERT_FALSE(shows("Command6"));
    key(VbKey::F6);
    EXPECT_EQ(app.HozonFlag, 1);
    EXPECT_TRUE(nav.isLoaded(QStringLiteral("BACKUP2")));
}

TEST_F(DorvanTallyScreens, SteelClassDialogRelabelsAndRetallies)
{
    start();
    openJS();
    c<QPushButton>("Command3")->click();
    settle();
    Form* dialog = nav.form(QStringLiteral("setZai"));
    ASSERT_NE(dialog, nullptr);
    // Clearing these three boxes and ChkU leaves the selection that ZaishituSel reports as 1 and
    // the label calls 異形のみ.
    for (int i : {1, 2, 3})
        dialog->control<QCheckBox>(QStringLiteral("Check1(%1)").arg(i))->setChecked(false);
    dialog->control<QCheckBox>(QStringLiteral("ChkU"))->setChecked(false);
    dialog->control<QPushButton>(QStringLiteral("Command1"))->click();
    settle();
    EXPECT_EQ(app.ZaishituSel, 1);
    EXPECT_EQ(c<QLabel>("Label8")->text(), QStringLiteral("異形のみ"));
    // The remembered selection must catch up with the new one once the tally has been redone;
    // WaitMsgL, checked below, has to be gone by then as well.
    EXPECT_EQ(app.ZaishituSelOld, 1);
    EXPECT_FALSE(shows("Command6"));
    EXPECT_FALSE(shows("cmdUSum"));
    EXPECT_FALSE(shows("WaitMsgL"));
}

// ---- the cumulative add

class DorvanCumulativeAdd : public DorvanTallyScreens {
protected:
    // Project slot n: its own database with `count` D13 bars of 6 m.
    void project(int n, int count)
    {
        // The number is padded to three digits, so project 2 lives in GENBA002.MDB.
        const QString file = QStringLiteral("GENBA%1.MDB").arg(n, 3, 10, QLatin1Char('0'));
        // Copying the current project's database supplies the tables. QFile::copy does not
        // overwrite, so a slot that already has a file keeps it.
        QFile::copy(DataRoot::resolve(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB")),
                    DataRoot::resolve(QStringLiteral("\\QMV\\DATA\\") + file));
        auto db = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\") + file);
        // The copy brings the current project's own lines along; without this the added project
        // would contribute those bars as well as its own.
        db->exec(QStringLiteral("DELETE FROM 加工テーブル"));
        // The three placeholders take the same number because the line has one place: total length
        // count, total bars and bars per place are then all equal to count.
        db->exec(QStringLiteral("INSERT INTO 加工テーブル (行No, 頁, 行, 太さ, 伸定尺, 伸総計, 伸切寸, 合計, 本数, ヶ所, "
                                "形状No, 予備2) VALUES (1, 1, 1, 13, 6.0, ?, 6000, ?, ?, 1, 1, 1)"),
                 {count, count, count});
        // The pick accepts registered projects only, so the slot gets a name. This is an UPDATE:
        // the row for slot n must already be in the table.
        auto torvel = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\TORVEL.MDB"));
        torvel->exec(QStringLiteral("UPDATE 工事テーブル SET 工事名 = ? WHERE 番号 = ?"),
                     {QStringLiteral("工事%1").arg(n), n});
    }
    // D13 bars at 6 m, the single figure in which the tests follow the sums: 11 for the current
    // project, plus whatever a picked project adds.
    int64_t d13Bars() const { return screen()->result()->Syu_TeiHonsu[1][5]; }
    // Enters a project number the way a user does and confirms with F1. BACKUP2 must be open,
    // which F6 on the whole-list screen sees to.
    void pick(const QString& number)
    {
        Form* f = nav.form(QStringLiteral("BACKUP2"));
        ASSERT_NE(f, nullptr);
        f->control<TextBox>(QStringLiteral("txtKojNo"))->setText(number);
        f->sendKey(VbKey::F1);
        settle();
    }
    // The file exists while a collection is under way. The tests use it to tell a running
    // collection from one that was completed or dropped.
    bool storeExists() const { return DataRoot::isFile(QStringLiteral("\\QMV\\DATA\\hozon.MDB")); }
};

TEST_F(DorvanCumulativeAdd, ThreeProjectsAddUp)
{
    // The projects are prepared before the program starts, with counts that differ, so a sum shows
    // which of them went into it.
    project(2, 5);
    project(3, 7);
    start();
    openJS();
    const int64_t own = d13Bars();   // 11 bars of 6 m in the current project
    // F6 saves the current totals to the store, closes the whole-list screen and opens the project
    // pick in its place.
    key(VbKey::F6);
    EXPECT_EQ(app.HozonFlag, 1);
    EXPECT_TRUE(storeExists());
    EXPECT_FALSE(nav.isLoaded(QStringLiteral("JS")));
    pick(QStringLiteral("2"));
    ASSERT_NE(screen(), nullptr);
    // 11 bars of the current project and 5 of project 2 give 16.
    EXPECT_EQ(d13Bars(), own + 5);
    // The collection has ended; the combined figures cannot be narrowed.
    EXPECT_EQ(app.HozonFlag, 0);
    EXPECT_FALSE(storeExists());
    EXPECT_TRUE(app.KasanDBMei.isEmpty());
    for (const char* hidden : {"Command2", "Command3", "cmdHoop", "cmdTei", "Label8", "Label9", "hozon"})
        EXPECT_FALSE(shows(hidden)) << hidden;
    // The current project stays the open one.
    ASSERT_NE(app.session.dbGenba, nullptr);
    EXPECT_TRUE(app.session.dbGenba->path().endsWith(QStringLiteral("GENBA001.MDB"), Qt::CaseInsensitive));
    // The ウルボン view shows these combined figures, not a fresh tally.
    key(VbKey::F6);
    // The second add starts from the combined 16, giving 16 + 7 = 23. Had the current project been
    // tallied afresh, the result would be 11 + 7 = 18.
    pick(QStringLiteral("3"));
    EXPECT_EQ(d13Bars(), own + 5 + 7);
    EXPECT_EQ(app.lastOverallTally->Syu_TeiHonsu[1][5], own + 12);
}

TEST_F(DorvanCumulativeAdd, RefusedPickStaysOpenAndEndingItDropsTheCollection)
{
    start();
    openJS();
    const int64_t own = d13Bars();
    key(VbKey::F6);
    // Slot 5 names no project.
    msgs.answer(Mb::OK, QStringLiteral("工事ＮＯ 5 の工事は登録されていません。"));
    // The refusal must leave the collection as it was: the pick stays open, the flag stays set and
    // no database name is taken over.
    pick(QStringLiteral("5"));
    EXPECT_TRUE(nav.isLoaded(QStringLiteral("BACKUP2")));
    EXPECT_EQ(app.HozonFlag, 1);
    EXPECT_TRUE(app.KasanDBMei.isEmpty());
    // 終了 without a project: the collection is dropped.
    nav.form(QStringLiteral("BACKUP2"))->sendKey(VbKey::Escape);
    settle();
    ASSERT_NE(screen(), nullptr);
    EXPECT_EQ(app.HozonFlag, 0);
    EXPECT_FALSE(storeExists());
    // The default passed is an empty string, so reading "0" proves that the flag was written and
    // is not merely absent.
    EXPECT_EQ(Settings::GetSetting(QStringLiteral("Dador"), QStringLiteral("集計保存"), QStringLiteral("フラグ"),
                                   QString()),
              QStringLiteral("0"));
    // Back on the whole-list screen the figures are the current project's own 11 bars, as before
    // F6.
    EXPECT_EQ(d13Bars(), own);
    EXPECT_EQ(msgs.pending(), 0);
}

TEST_F(DorvanCumulativeAdd, MissingPickedDatabaseKeepsTheTotalsAndAsksAgain)
{
    project(2, 5);
    start();
    openJS();
    // The project stays registered and only its file disappears, so the pick passes the
    // registration check and fails later, at opening the database.
    QFile::remove(DataRoot::resolve(QStringLiteral("\\QMV\\DATA\\GENBA002.MDB")));
    // project() opened this database through the registry. Closing the registry's databases makes
    // the pick open the file anew instead of meeting one that is already open.
    DatabaseRegistry::closeAll();
    key(VbKey::F6);
    // Messages are let through without being announced beforehand; the wording is checked
    // afterwards in the collected texts.
    msgs.setOnUnexpected([](const QString&) {});
    pick(QStringLiteral("2"));
    settle();
    EXPECT_TRUE(msgs.texts().join(u'\n').contains(QStringLiteral("集計する工事のデータベースを開けませんでした")));
    // A failed opening does not end the collection: flag, store and pick all remain, so another
    // number can still be entered.
    EXPECT_EQ(app.HozonFlag, 1);
    EXPECT_TRUE(storeExists());
    EXPECT_TRUE(nav.isLoaded(QStringLiteral("BACKUP2")));
    EXPECT_FALSE(nav.isLoaded(QStringLiteral("JS")));
}

TEST_F(DorvanCumulativeAdd, TheAddedProjectBringsTheSpiralsOfItsOwnTakeOffDatabase)
{
    project(2, 5);
    // Copied before either spiral is inserted. Done after the first insert, the copy would carry
    // the 20 kg line too, and the sum would be 20 + 20 + 30 = 70.
    QFile::copy(DataRoot::resolve(QStringLiteral("\\QMV\\DATA\\HIROI001.mdb")),
                DataRoot::resolve(QStringLiteral("\\QMV\\DATA\\HIROI002.mdb")));
    DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\HIROI001.mdb"))
        ->exec(QStringLiteral("INSERT INTO スパイラル (材質, 径, 全重量) VALUES (1, 13, 20)"));
    DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\HIROI002.mdb"))
        ->exec(QStringLiteral("INSERT INTO スパイラル (材質, 径, 全重量) VALUES (1, 13, 30)"));
    start();
    openJS();
    EXPECT_EQ(screen()->result()->Syu_SpiralJyuuryo[0], Currency::fromLong(20));
    key(VbKey::F6);
    pick(QStringLiteral("2"));
    ASSERT_NE(screen(), nullptr);
    // 20 from the current project's take-off database and 30 from the one that belongs to project
    // 2.
    EXPECT_EQ(screen()->result()->Syu_SpiralJyuuryo[0], Currency::fromLong(50));
}

TEST_F(DorvanCumulativeAdd, HandedProjectNumberWaitsInTheBox)
{
    project(2, 5);
    // The number is left in the INI file before the start, as if handed over from outside; the
    // pick fills its box from it.
    Ini::WritePrivateProfileString(QStringLiteral("データ"), QStringLiteral("KOJNO"), QStringLiteral("2"),
                                   QStringLiteral("\\QMV\\DATA\\ZIVARIR.INI"));
    start();
    openJS();
    key(VbKey::F6);
    Form* f = nav.form(QStringLiteral("BACKUP2"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->control<TextBox>(QStringLiteral("txtKojNo"))->text(), QStringLiteral("2"));
    // The number is a proposal only: nothing counts as picked before it is confirmed. The INI
    // entry is set back to "0" as it is read, so the next pick does not find it again.
    EXPECT_TRUE(app.KasanDBMei.isEmpty());
    EXPECT_EQ(Ini::GetPrivateProfileString(QStringLiteral("データ"), QStringLiteral("KOJNO"), QString(),
                                           QStringLiteral("\\QMV\\DATA\\ZIVARIR.INI")),
              QStringLiteral("0"));
}

// ---- the other screens

TEST_F(DorvanTallyScreens, PageRangeScreenTalliesTheConfirmedRange)
{
    start();
    nav.form(QStringLiteral("JSMENU"))->sendKey(VbKey::F3);
    settle();
    ASSERT_NE(screen("PGJS"), nullptr);
    // Opening this screen tallies nothing. The result stays null until the last of the four range
    // boxes is confirmed, and the choice buttons are hidden until then.
    EXPECT_EQ(screen("PGJS")->result(), nullptr);
    for (const char* hidden : {"Command3", "Command2", "Label8", "Label9", "cmdHoop"})
        EXPECT_FALSE(shows(hidden, "PGJS")) << hidden;
    typeInto("txtStartPage", QStringLiteral("1"), "PGJS");
    typeInto("txtStartGyo", QStringLiteral("1"), "PGJS");
    typeInto("txtEndPage", QStringLiteral("1"), "PGJS");
    typeInto("txtEndGyo", QStringLiteral("1"), "PGJS");
    ASSERT_NE(screen("PGJS")->result(), nullptr);
    // Only the first line lies in the range, so the count is 10; the hoop line would make it 11.
    EXPECT_EQ(screen("PGJS")->result()->Syu_TeiHonsu[1][5], 10);
    EXPECT_EQ(screen("PGJS")->rows(), 21);
    EXPECT_TRUE(shows("Command3", "PGJS"));
    EXPECT_TRUE(shows("Command2", "PGJS"));
    // No ウルボン print and no cumulative add here.
    EXPECT_EQ(c("cmdurubon", "PGJS"), nullptr);
    EXPECT_EQ(c("Command6", "PGJS"), nullptr);
}

TEST_F(DorvanTallyScreens, ShapeScreenGridAndItsUrubonPrint)
{
    start();
    nav.form(QStringLiteral("JSMENU"))->sendKey(VbKey::F5);
    settle();
    ASSERT_NE(screen("KEIJOJS"), nullptr);
    ASSERT_EQ(screen("KEIJOJS")->rows(), 21);
    EXPECT_TRUE(screen("KEIJOJS")->cell(0, 0).startsWith(QStringLiteral("D10       ")));
    EXPECT_EQ(screen("KEIJOJS")->cell(0, 13), QStringLiteral("ロ　ス　率(％)"));
    EXPECT_EQ(screen("KEIJOJS")->cell(0, 20), QStringLiteral("ウルボン　合計"));
    EXPECT_TRUE(screen("KEIJOJS")->cell(2, 20).endsWith(QStringLiteral(" kg")));
    // No material choice on the shape screen.
    EXPECT_EQ(c("Command2", "KEIJOJS"), nullptr);
    // Here F3 prints straight away. In dorvan2 the first press on this screen asks for a date
    // instead.
    key(VbKey::F3, "KEIJOJS");
    EXPECT_TRUE(printed(QStringLiteral("ウ ル ボ ン 重 量 表")));
    EXPECT_TRUE(shows("SSPanel2", "KEIJOJS"));
}

TEST_F(DorvanTallyScreens, LeftInTheShapeStartBoxShowsThePrintPanelBesideTheBottomRow)
{
    start();
    nav.form(QStringLiteral("JSMENU"))->sendKey(VbKey::F5);
    settle();
    ASSERT_NE(screen("KEIJOJS"), nullptr);
    // Run twice below, before and after a print, because the panel must come up in the same state
    // both times: the bottom row still visible and the date boxes locked and empty.
    const auto showPanel = [this] {
        c<TextBox>("txtStartKeijouNo", "KEIJOJS")->setFocus();
        key(VbKey::Left, "KEIJOJS");
        EXPECT_TRUE(shows("SSPanel3", "KEIJOJS"));
        EXPECT_TRUE(shows("SSPanel2", "KEIJOJS"));
        for (const char* d : {"txtYear", "txtMonth", "txtDay"}) {
            EXPECT_FALSE(c<TextBox>(d, "KEIJOJS")->isEnabled()) << d;
            EXPECT_TRUE(c<TextBox>(d, "KEIJOJS")->text().isEmpty()) << d;
        }
    };
    showPanel();
    // Its print buttons are enabled before any print; a print by mouse goes
    // out dated today, never blank.
    ASSERT_TRUE(c<QPushButton>("btnA4T", "KEIJOJS")->isEnabled());
    c<QPushButton>("btnA4T", "KEIJOJS")->click();
    settle();
    EXPECT_TRUE(rec.ended());
    EXPECT_EQ(rec.beginOrientation(), Orientation::Portrait);
    // The boxes are empty, so this year can only come from the date of the print itself.
    EXPECT_TRUE(printed(QStringLiteral("2026")));
    EXPECT_FALSE(shows("SSPanel3", "KEIJOJS"));
    EXPECT_TRUE(c<TextBox>("txtYear", "KEIJOJS")->text().isEmpty());
    // Shown again, the bottom row's keys still act: F3 is its ウルボン印字,
    // not A4タテ.
    rec.clearOps();
    // The recording has been emptied, so the ウルボン heading found below belongs to this second
    // round.
    showPanel();
    key(VbKey::F3, "KEIJOJS");
    EXPECT_TRUE(printed(QStringLiteral("ウ ル ボ ン 重 量 表")));
    EXPECT_FALSE(shows("SSPanel3", "KEIJOJS"));
}

TEST_F(DorvanTallyScreens, ShapeScreensUrubonPrintDatesTodayInTheProgramsStyle)
{
    // The same day in both styles: 2026 is year 8 of 令和, which counts 2019 as its first year, and
    // the year is written in two digits.
    const struct {
        const char* style;
        const char* date;
    } cases[] = {{"1", "2026 年 03 月 04 日"}, {"2", "令和 08  年 03 月 04 日"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.style);
        // Set ahead of start(), so the program starts with the style of this pass.
        Settings::SaveSetting(QStringLiteral("Dador"), QStringLiteral("重量集計"), QStringLiteral("日付表記"),
                              QString::fromLatin1(k.style));
        start();
        nav.form(QStringLiteral("JSMENU"))->sendKey(VbKey::F5);
        settle();
        ASSERT_NE(screen("KEIJOJS"), nullptr);
        rec.clearOps();
        key(VbKey::F3, "KEIJOJS");
        EXPECT_TRUE(rec.findText(QString::fromUtf8(k.date)).has_value());
        key(VbKey::Escape, "KEIJOJS");
        // The menu is unloaded so that start() can bring the program up afresh with the other
        // style.
        nav.unload(QStringLiteral("JSMENU"));
    }
}

// ---- dorvan2

class Dorvan2TallyScreens : public DorvanTallyScreens {
protected:
    // Stays open for the whole test, because the helpers below write the picked names through it
    // while the program is running.
    std::shared_ptr<Database> hiroi;
    void SetUp() override
    {
        DorvanTallyScreens::SetUp();
        hiroi = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\HIROI001.mdb"), true);
        // Adds only the tables that are missing, so whatever the database already holds is kept.
        for (const TableDef& t : schema::hiroiTables())
            if (!hiroi->tableExists(t.name))
                hiroi->createTable(t);
        // Both names begin with 表示番号 0, that is, not picked. A test has to mark a name before it
        // can tally one.
        for (int n : {1, 2})
            hiroi->exec(QStringLiteral("INSERT INTO 登録名 (登録AN, 登録名, 表示番号) VALUES (?, ?, 0)"),
                        {n, QStringLiteral("名%1").arg(n)});
        // Name 1: 4 bars of D13; name 2: 6 bars.
        bars(10, 13, 6.0, 4, {{QStringLiteral("登録名"), 1}});
        bars(11, 13, 6.0, 6, {{QStringLiteral("登録名"), 2}});
    }
    void TearDown() override
    {
        // Lets go of the database before the base tears down; the member would otherwise hold it
        // until the fixture is destroyed.
        hiroi.reset();
        DorvanTallyScreens::TearDown();
    }
    // Name 1 picked, tallied once (集計, then back), then 形状別 (F3).
    void openPickedShapes()
    {
        // Marks name 1 and clears the mark of the others in one statement, so a pick made earlier
        // in the same test cannot linger.
        hiroi->exec(QStringLiteral("UPDATE 登録名 SET 表示番号 = CASE WHEN 登録AN = 1 THEN 1 ELSE 0 END"));
        nav.form(QStringLiteral("touroku"))->control<QPushButton>(QStringLiteral("btnA4Y"))->click();
        settle();
        // Goes back to the names screen, which holds only when the program was started with "0".
        // Started without an argument, leaving JS ends the program.
        key(VbKey::Escape);
        nav.form(QStringLiteral("touroku"))->control<QPushButton>(QStringLiteral("btnKeijyo"))->click();
        settle();
        ASSERT_NE(screen("KEIJOJS"), nullptr);
    }
    // Name 2 picked, then 集計 (F1) on the names.
    void openNamesTally()
    {
        hiroi->exec(QStringLiteral("UPDATE 登録名 SET 表示番号 = CASE WHEN 登録AN = 2 THEN 1 ELSE 0 END"));
        nav.form(QStringLiteral("touroku"))->control<QPushButton>(QStringLiteral("btnA4Y"))->click();
        settle();
    }
    // One of the two screens (JS or KEIJOJS) opened as above, the recording
    // emptied.
    void openScreen(const char* form)
    {
        // Compares the text; comparing the two char pointers directly would compare addresses.
        if (QLatin1String(form) == QLatin1String("JS"))
            openNamesTally();
        else
            openPickedShapes();
        ASSERT_NE(screen(form), nullptr);
        // Empties what earlier passes printed, so a test can take an empty recording to mean that
        // nothing has been printed yet.
        rec.clearOps();
    }
};

TEST_F(Dorvan2TallyScreens, StartedWithZeroJsTalliesThePickedNamesAndGoesBack)
{
    start(DorvanProfile::dorvan2(), QStringLiteral("0"));
    openNamesTally();
    ASSERT_NE(screen(), nullptr);
    // Name 2's bars alone. The base fixture's 11 bars carry no name and name 1 is not picked, so
    // neither counts.
    EXPECT_EQ(screen()->result()->Syu_TeiHonsu[1][5], 6);
    // No ウルボン view and no cumulative add in dorvan2.
    EXPECT_EQ(c("cmdUSum"), nullptr);
    EXPECT_EQ(c("Command6"), nullptr);
    EXPECT_EQ(screen()->rows(), 21);
    key(VbKey::Escape);
    EXPECT_FALSE(app.ending);
    EXPECT_FALSE(nav.isLoaded(QStringLiteral("JS")));
    EXPECT_TRUE(nav.form(QStringLiteral("touroku"))->isVisible());
}

TEST_F(Dorvan2TallyScreens, WithoutArgumentLeavingJsEndsTheProgram)
{
    // A start without an argument gives the start value -1.
    start(DorvanProfile::dorvan2());
    EXPECT_EQ(app.TourokuStartArg, -1);
    openNamesTally();
    ASSERT_NE(screen(), nullptr);
    key(VbKey::Escape);
    EXPECT_TRUE(app.ending);
}

TEST_F(Dorvan2TallyScreens, ShapeScreenTalliesThePickedNamesOnly)
{
    start(DorvanProfile::dorvan2());
    // Name 1 picked through the number range of the names screen.
    Form* names = nav.form(QStringLiteral("touroku"));
    names->control<TextBox>(QStringLiteral("DelSNo"))->setText(QStringLiteral("1"));
    TextBox* end = names->control<TextBox>(QStringLiteral("DelENo"));
    end->setFocus();
    settle();
    // setText sends no key by itself; the Enter that follows is what takes the range 1 to 1 and
    // picks name 1.
    end->setText(QStringLiteral("1"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(end, &enter);
    names->control<QPushButton>(QStringLiteral("btnKeijyo"))->click();
    settle();
    ASSERT_NE(screen("KEIJOJS"), nullptr);
    ASSERT_NE(screen("KEIJOJS")->result(), nullptr);
    // Only name 1's four bars of 6 m: 4 × 6 m of D13 (0.995 kg/m).
    EXPECT_EQ(screen("KEIJOJS")->result()->Syu_ToriJyuuryoKei[1].toDouble(), 4 * 6 * 0.995);
}

// ｳﾙﾎﾞﾝ印字 in two steps on both of dorvan2's screens: the first press
// proposes today and asks for the date, Enter on the day prints the table
// with the date as typed; a second press prints at once, dated today.
TEST_F(Dorvan2TallyScreens, UrubonPrintAsksItsDateFirst)
{
    start(DorvanProfile::dorvan2(), QStringLiteral("0"));
    for (const char* form : {"JS", "KEIJOJS"}) {
        SCOPED_TRACE(form);
        openScreen(form);
        key(VbKey::F3, form);
        // The first press only asks for the date; a print at this point would already carry ops.
        EXPECT_TRUE(rec.ops().isEmpty());
        EXPECT_TRUE(shows("SSPanel2", form));
        const char* boxes[] = {"txtYear", "txtMonth", "txtDay"};
        const char* today[] = {"2026", "03", "04"};
        const char* typed[] = {"2025", "11", "20"};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(c<TextBox>(boxes[i], form)->text(), QString::fromLatin1(today[i])) << boxes[i];
            EXPECT_TRUE(c<TextBox>(boxes[i], form)->isEnabled()) << boxes[i];
        }
        EXPECT_EQ(screen(form)->focusWidget(), c(boxes[0], form));
        // The order matters: Enter on the last box, the day, starts the print, so year and month
        // must be in place by then.
        for (int i = 0; i < 3; ++i)
            typeInto(boxes[i], QString::fromLatin1(typed[i]), form);
        EXPECT_TRUE(rec.ended());
        EXPECT_EQ(rec.pages(), 1);
        EXPECT_EQ(rec.beginOrientation(), Orientation::Landscape);
        EXPECT_TRUE(printed(QStringLiteral("ウ ル ボ ン 重 量 表")));
        EXPECT_TRUE(rec.findText(QStringLiteral("2025 年 11 月 20 日")).has_value());
        // The project has no customer: no customer line.
        EXPECT_FALSE(printed(QStringLiteral("取引先")));
        EXPECT_TRUE(shows("SSPanel2", form));
        for (const char* b : boxes) {
            // After the print the boxes are emptied and locked again, so the next request starts
            // from a new proposal.
            EXPECT_TRUE(c<TextBox>(b, form)->text().isEmpty()) << b;
            EXPECT_FALSE(c<TextBox>(b, form)->isEnabled()) << b;
        }

        // Pressed twice: today's date, whatever was typed between.
        rec.clearOps();
        key(VbKey::F3, form);
        c<TextBox>("txtYear", form)->setText(QStringLiteral("2024"));
        key(VbKey::F3, form);
        EXPECT_TRUE(rec.ended());
        EXPECT_TRUE(rec.findText(QStringLiteral("2026 年 03 月 04 日")).has_value());

        // Done: the next 印字 and its day print no ウルボン table.
        rec.clearOps();
        armDate("cmdPrint", form);
        EXPECT_TRUE(rec.ops().isEmpty());
        EXPECT_TRUE(c<QPushButton>("btnA4Y", form)->isEnabled());
        // Two presses are needed while a date is armed: the first leaves the print panel, the
        // second the screen. The next pass starts from the names screen.
        key(VbKey::Escape, form);
        key(VbKey::Escape, form);
    }
}

// In the era style the two-step ウルボン print proposes the era year in two
// digits, and so does an empty year box of the print panel.
TEST_F(Dorvan2TallyScreens, TheEraYearIsProposedInTwoDigits)
{
    Settings::SaveSetting(QStringLiteral("Dador"), QStringLiteral("重量集計"), QStringLiteral("日付表記"),
                          QStringLiteral("2"));
    start(DorvanProfile::dorvan2(), QStringLiteral("0"));
    for (const char* form : {"JS", "KEIJOJS"}) {
        SCOPED_TRACE(form);
        openScreen(form);
        key(VbKey::F3, form);
        EXPECT_TRUE(rec.ops().isEmpty());
        EXPECT_EQ(c<TextBox>("txtYear", form)->text(), QStringLiteral("08"));
        EXPECT_EQ(c<TextBox>("txtMonth", form)->text(), QStringLiteral("03"));
        EXPECT_EQ(c<TextBox>("txtDay", form)->text(), QStringLiteral("04"));
        // Enters each proposal unchanged, which checks that the two-digit era year is accepted as
        // input as well as offered.
        for (const char* b : {"txtYear", "txtMonth", "txtDay"})
            typeInto(b, c<TextBox>(b, form)->text(), form);
        EXPECT_TRUE(rec.ended());
        EXPECT_TRUE(printed(QStringLiteral("ウ ル ボ ン 重 量 表")));

        // The print before this emptied the year box, so 08 here is a new proposal made by the
        // print panel.
        key(VbKey::F1, form);
        EXPECT_EQ(c<TextBox>("txtYear", form)->text(), QStringLiteral("08"));
        key(VbKey::Escape, form);
        key(VbKey::Escape, form);
    }
}

// dorvan1 proposes the era year of 印字's print date in two digits too, on
// each of its tally screens, and the sheet carries the year as proposed.
TEST_F(DorvanTallyScreens, Dorvan1ProposesTheEraYearInTwoDigits)
{
    Settings::SaveSetting(QStringLiteral("Dador"), QStringLiteral("重量集計"), QStringLiteral("日付表記"),
                          QStringLiteral("2"));
    start();
    openJS();
    key(VbKey::F1);
    ASSERT_EQ(screen()->focusWidget(), c("txtYear"));
    EXPECT_EQ(c<TextBox>("txtYear")->text(), QStringLiteral("08"));
    // A box that came up with a proposal keeps it, and one left empty gets 04, which is valid both
    // as a month and as a day.
    for (const char* b : {"txtYear", "txtMonth", "txtDay"})
        typeInto(b, c<TextBox>(b)->text().isEmpty() ? QStringLiteral("04") : c<TextBox>(b)->text());
    ASSERT_TRUE(c<QPushButton>("btnA4Y")->isEnabled());
    // The same key as above with another effect: the first F1 opened the date entry, and this one
    // prints on the paper that has just been enabled.
    key(VbKey::F1);
    ASSERT_TRUE(rec.ended());
    const QList<PrintOp> era = rec.textsContaining(QStringLiteral("令和"));
    ASSERT_FALSE(era.isEmpty());
    EXPECT_TRUE(era.front().text.contains(QStringLiteral("08"))) << era.front().text.toStdString();
}

// A ウルボン print waiting for its date is taken by the next valid day, also
// the day of 印字's panel. A4ヨコ drops it, A4タテ and B5ヨコ leave it waiting
// (here the paper buttons of the panel that ← shows beside the shape
// screen's bottom row, enabled before any print).
TEST_F(Dorvan2TallyScreens, APendingUrubonPrintAndThePaperButtons)
{
    start(DorvanProfile::dorvan2(), QStringLiteral("0"));
    openNamesTally();
    ASSERT_NE(screen(), nullptr);
    // Leaves a ウルボン print waiting for its date; nothing is printed yet.
    key(VbKey::F3);
    rec.clearOps();
    armDate("cmdPrint");
    EXPECT_TRUE(printed(QStringLiteral("ウ ル ボ ン 重 量 表")));
    EXPECT_TRUE(shows("SSPanel2"));
    // One press is enough here. The day went to the ウルボン print, so no paper choice is left open in
    // front of the screen.
    key(VbKey::Escape);

    const struct {
        const char* paper;
        bool dropsIt;
    } cases[] = {{"btnA4T", false}, {"btnB5Y", false}, {"btnA4Y", true}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.paper);
        openPickedShapes();
        key(VbKey::F3, "KEIJOJS");
        c<TextBox>("txtStartKeijouNo", "KEIJOJS")->setFocus();
        key(VbKey::Left, "KEIJOJS");
        ASSERT_TRUE(c<QPushButton>(k.paper, "KEIJOJS")->isEnabled());
        rec.clearOps();
        // The paper button prints the shape table itself, not the waiting ウルボン table. Whether the
        // request survived shows only at the next valid day.
        c<QPushButton>(k.paper, "KEIJOJS")->click();
        settle();
        EXPECT_TRUE(rec.ended());
        EXPECT_FALSE(printed(QStringLiteral("ウ ル ボ ン 重 量 表")));
        rec.clearOps();
        armDate("cmdPrint", "KEIJOJS");
        // After btnA4T or btnB5Y the day still releases the ウルボン table. After btnA4Y it arms the
        // ordinary print instead, which is why that case needs one more Escape to leave.
        EXPECT_EQ(printed(QStringLiteral("ウ ル ボ ン 重 量 表")), !k.dropsIt);
        if (k.dropsIt)
            key(VbKey::Escape, "KEIJOJS");
        key(VbKey::Escape, "KEIJOJS");
        ASSERT_FALSE(nav.isLoaded(QStringLiteral("KEIJOJS")));
    }
}

TEST_F(Dorvan2TallyScreens, StartedForOneTallyJsEndsTheProgram)
{
    // Marks both names, so the tally is 4 + 6 = 10; the 11 bars without a name stay out.
    hiroi->exec(QStringLiteral("UPDATE 登録名 SET 表示番号 = 1"));
    // Started with "2", the program goes straight to the whole-list screen, so there is no names
    // screen to return to and Escape ends it.
    start(DorvanProfile::dorvan2(), QStringLiteral("2"));
    ASSERT_NE(screen(), nullptr);
    EXPECT_EQ(screen()->result()->Syu_TeiHonsu[1][5], 10);
    key(VbKey::Escape);
    EXPECT_TRUE(app.ending);
}

} // namespace
} // namespace qmv::dorvan::test

namespace qmv::dorvan::test {
namespace {

// Drives the shape screen's range boxes. D13 lies at both ends of the shape numbers, 10 bars under
// 1 and one under 87, and D16 in between under 40, so the two counts together tell which range was
// tallied.
class DorvanShapeRange : public DorvanTallyScreens {
protected:
    void SetUp() override
    {
        DorvanTallyScreens::SetUp();
        bars(4, 16, 6.0, 3, {{QStringLiteral("形状No"), 40}});   // D16 under shape 40
    }
    void openShapes()
    {
        nav.form(QStringLiteral("JSMENU"))->sendKey(VbKey::F5);
        settle();
        ASSERT_NE(screen("KEIJOJS"), nullptr);
    }
    TextBox* box(const char* name) const { return c<TextBox>(name, "KEIJOJS"); }
    // The start box is only filled; confirming the end box is what runs the tally over both. An
    // empty end is allowed and takes the start's number.
    void enterRange(const char* start, const char* end)
    {
        box("txtStartKeijouNo")->setText(QString::fromLatin1(start));
        typeInto("txtEndKeijouNo", QString::fromLatin1(end), "KEIJOJS");
    }
    int64_t d16() const { return screen("KEIJOJS")->result()->Syu_TeiHonsu[2][5]; }
    int64_t d13() const { return screen("KEIJOJS")->result()->Syu_TeiHonsu[1][5]; }
};

TEST_F(DorvanShapeRange, OpensOnTheListsSpanAndATypedRangeLimitsTheTally)
{
    start();
    openShapes();
    EXPECT_EQ(box("txtStartKeijouNo")->text(), QStringLiteral("1"));
    EXPECT_EQ(box("txtEndKeijouNo")->text(), QStringLiteral("87"));
    EXPECT_EQ(d16(), 3);
    enterRange("2", "50");
    EXPECT_EQ(d16(), 3);
    // Between 2 and 50 lies shape 40 alone: the D13 lines under 1 and 87 both fall outside.
    EXPECT_EQ(d13(), 0);
    // Shape 87 alone: the empty end takes the start.
    enterRange("87", "");
    EXPECT_EQ(box("txtEndKeijouNo")->text(), QStringLiteral("87"));
    EXPECT_EQ(d16(), 0);
    EXPECT_EQ(d13(), 1);
}

TEST_F(DorvanShapeRange, OutOfRangeEntriesAreCorrectedAndSaid)
{
    start();
    openShapes();
    msgs.answer(Mb::Continue, QStringLiteral("形状Noの最大値より大きい値は、入力できません"));
    enterRange("1", "300");
    EXPECT_EQ(box("txtEndKeijouNo")->text(), QStringLiteral("87"));
    // The end is cut back to 87, the highest shape in the list, so the full span is tallied: 10 +
    // 1 = 11.
    EXPECT_EQ(d13(), 11);
    msgs.answer(Mb::Continue, QStringLiteral("左側より小さい値は、入力できません"));
    enterRange("50", "40");
    // An end below the start is replaced by the highest shape number, not by the start: 50 to 40
    // becomes 50 to 87.
    EXPECT_EQ(box("txtEndKeijouNo")->text(), QStringLiteral("87"));
    // 50 to 87: the hoop line alone.
    EXPECT_EQ(d13(), 1);
    EXPECT_EQ(d16(), 0);
    EXPECT_EQ(msgs.pending(), 0);
    // A new range starts from every steel class.
    EXPECT_EQ(app.ZaishituSel, 15);
    EXPECT_EQ(c<QLabel>("Label8", "KEIJOJS")->text(), QStringLiteral("異形・高強度・ネジ・スリット"));
}

TEST_F(Dorvan2TallyScreens, ShapeRangeOfThePickedNames)
{
    bars(12, 16, 6.0, 2, {{QStringLiteral("登録名"), 1}, {QStringLiteral("形状No"), 30}});
    start(DorvanProfile::dorvan2(), QStringLiteral("0"));
    // An ASSERT inside the helper returns from the helper alone; this wrapper ends the test too,
    // before it uses a screen that did not open.
    ASSERT_NO_FATAL_FAILURE(openPickedShapes());
    // The picked name's rows run from shape 1 to 30.
    EXPECT_EQ(c<TextBox>("txtStartKeijouNo", "KEIJOJS")->text(), QStringLiteral("1"));
    EXPECT_EQ(c<TextBox>("txtEndKeijouNo", "KEIJOJS")->text(), QStringLiteral("30"));
    EXPECT_EQ(screen("KEIJOJS")->result()->Syu_TeiHonsu[2][5], 2);
    c<TextBox>("txtStartKeijouNo", "KEIJOJS")->setText(QStringLiteral("1"));
    // Range and pick apply together: shape 1 of name 1 leaves its four D13 bars and drops the D16
    // line under shape 30.
    typeInto("txtEndKeijouNo", QStringLiteral("1"), "KEIJOJS");
    EXPECT_EQ(screen("KEIJOJS")->result()->Syu_TeiHonsu[2][5], 0);
    EXPECT_EQ(screen("KEIJOJS")->result()->Syu_TeiHonsu[1][5], 4);
}

TEST_F(Dorvan2TallyScreens, BackspaceInTheShapeEndBoxRetalliesTheBoxesRange)
{
    bars(12, 16, 6.0, 2, {{QStringLiteral("登録名"), 1}, {QStringLiteral("形状No"), 30}});
    // A line under shape 20 for a name that is not picked. It adds nothing to the bar counts, but
    // it makes Command1 appear when the tallied range covers shape 20.
    bars(13, 13, 6.0, 1, {{QStringLiteral("登録名"), 2}, {QStringLiteral("形状No"), 20}, {QStringLiteral("予備2"), 3}});
    start(DorvanProfile::dorvan2(), QStringLiteral("0"));
    ASSERT_NO_FATAL_FAILURE(openPickedShapes());
    // Set directly to something other than the 15 that a newly entered range brings, so a reset by
    // the Backspace tally would show.
    app.ZaishituSel = 3;
    TextBox* startBox = c<TextBox>("txtStartKeijouNo", "KEIJOJS");
    TextBox* endBox = c<TextBox>("txtEndKeijouNo", "KEIJOJS");
    startBox->setText(QStringLiteral("1"));
    endBox->setFocus();
    endBox->setText(QStringLiteral("25"));
    QTest::keyClick(endBox, Qt::Key_Backspace);
    settle();
    // 1 to 25, as the boxes held it before the key took the 5 away.
    EXPECT_EQ(endBox->text(), QStringLiteral("2"));
    EXPECT_EQ(screen("KEIJOJS")->result()->Syu_TeiHonsu[2][5], 0);
    EXPECT_EQ(screen("KEIJOJS")->result()->Syu_TeiHonsu[1][5], 4);
    // Shape 20 lies within 1 to 25 but not within 1 to 2, so the visible button confirms that the
    // tally used the text from before the deletion.
    EXPECT_TRUE(shows("Command1", "KEIJOJS"));
    EXPECT_TRUE(shows("Label8", "KEIJOJS"));
    // The steel classes stay as they were chosen.
    EXPECT_EQ(app.ZaishituSel, 3);

    // A range outside the bounds is corrected and said before it is tallied.
    msgs.answer(Mb::Continue, QStringLiteral("形状Noの最大値より大きい値は、入力できません"));
    endBox->setText(QStringLiteral("99"));
    QTest::keyClick(endBox, Qt::Key_Backspace);
    settle();
    EXPECT_EQ(msgs.pending(), 0);
    // 99 is first corrected to 30, the picked name's highest shape, and the key then removes the
    // 0. The tally ran over 1 to 30, so the D16 bars under 30 are back.
    EXPECT_EQ(endBox->text(), QStringLiteral("3"));
    EXPECT_EQ(screen("KEIJOJS")->result()->Syu_TeiHonsu[2][5], 2);
}

TEST_F(DorvanShapeRange, DorvanOnesBackspaceOnlyEdits)
{
    start();
    openShapes();
    // A tally of 87 to 87 would bring D16 down to 0. The count of 3 at the end therefore shows
    // that the key edited the box and tallied nothing.
    box("txtStartKeijouNo")->setText(QStringLiteral("87"));
    box("txtEndKeijouNo")->setFocus();
    box("txtEndKeijouNo")->setText(QStringLiteral("87"));
    QTest::keyClick(box("txtEndKeijouNo"), Qt::Key_Backspace);
    settle();
    EXPECT_EQ(box("txtEndKeijouNo")->text(), QStringLiteral("8"));
    EXPECT_EQ(d16(), 3);
}

TEST_F(Dorvan2TallyScreens, HighStrengthInTheTypedShapesShowsTheRecountHint)
{
    bars(12, 16, 6.0, 2, {{QStringLiteral("登録名"), 1}, {QStringLiteral("形状No"), 60}});
    // A high-strength line of name 2, which is not picked: it counts all the same.
    bars(13, 13, 6.0, 1, {{QStringLiteral("登録名"), 2}, {QStringLiteral("形状No"), 50}, {QStringLiteral("予備2"), 3}});
    start(DorvanProfile::dorvan2(), QStringLiteral("0"));
    ASSERT_NO_FATAL_FAILURE(openPickedShapes());
    // The opening span already covers shape 50, yet the hint is absent: it answers to a range that
    // was typed in.
    EXPECT_FALSE(shows("Command1", "KEIJOJS"));
    EXPECT_TRUE(shows("Label8", "KEIJOJS"));
    struct Case {
        const char *from, *to;
        bool hint;
    } cases[] = {{"1", "40", false}, {"40", "60", true}, {"50", "50", true}, {"51", "60", false}};
    for (const Case& k : cases) {
        c<TextBox>("txtStartKeijouNo", "KEIJOJS")->setText(QString::fromLatin1(k.from));
        typeInto("txtEndKeijouNo", QString::fromLatin1(k.to), "KEIJOJS");
        EXPECT_EQ(shows("Command1", "KEIJOJS"), k.hint) << k.from << "-" << k.to;
        EXPECT_TRUE(shows("Label8", "KEIJOJS"));
    }
    // 計算用 re-tallies the range and goes away.
    c<TextBox>("txtStartKeijouNo", "KEIJOJS")->setText(QStringLiteral("40"));
    typeInto("txtEndKeijouNo", QStringLiteral("60"), "KEIJOJS");
    c<QPushButton>("Command1", "KEIJOJS")->click();
    settle();
    EXPECT_FALSE(shows("Command1", "KEIJOJS"));
    // The range 40 to 60 is still in force after the recount: name 1's two D16 bars under shape 60
    // are counted.
    EXPECT_EQ(screen("KEIJOJS")->result()->Syu_TeiHonsu[2][5], 2);
}

TEST_F(DorvanShapeRange, DorvanOneShowsNoRecountHint)
{
    // A high-strength line well inside the range typed below, the condition that brings up the
    // hint in dorvan2.
    bars(5, 13, 6.0, 1, {{QStringLiteral("形状No"), 40}, {QStringLiteral("予備2"), 3}});
    start();
    openShapes();
    enterRange("1", "87");
    EXPECT_FALSE(shows("Command1", "KEIJOJS"));
}

} // namespace
} // namespace qmv::dorvan::test
