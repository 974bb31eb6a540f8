// The material table as a user reaches it, from the whole-list screen that
// dorvan1's menu opens: the end of its modes, 値戻し's forgetting of typed
// counts, the grade codes its saved tallies keep, and the customer that the
// program read at its start on every screen, sheet and file.

#include "dorvan/TallyScreenFixture.h"

#include "dorvan/forms/FrmBackUp.h"
#include "platform/core/DataRoot.h"
#include "platform/core/SettingsStore.h"
#include "platform/core/Vb.h"
#include "platform/grid/DataGrid.h"
#include "shared/forms/ZAIMEI.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace qmv::dorvan::test {
namespace {

// table() is null until openTable() has run, and the helpers built on it use the pointer
// unchecked, so start() and openTable() come first. The helpers look the form up by name on every
// call and keep no pointer, which lets a test unload the table and open it again.
class DorvanMaterialTableScreen : public DorvanScreenTest {
protected:
    // Gives the list a row of size 13 and one of size 16, both on floor 1 and member 1. The grade
    // tests rely on these two sizes.
    void SetUp() override
    {
        DorvanScreenTest::SetUp();
        bars(1, 13, 6.0, 10, {{QStringLiteral("階"), 1}, {QStringLiteral("部位"), 1}});
        bars(2, 16, 4.0, 3, {{QStringLiteral("階"), 1}, {QStringLiteral("部位"), 1}});
    }
    // Opens the master anew for every call. Used on a temporary, the handle is let go at the end
    // of the statement and does not stay open beside the program under test.
    std::shared_ptr<Database> master() const { return DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\TORVEL.MDB")); }
    // The whole-list screen from the menu, then its 明細表示.
    void openTable()
    {
        // A failed ASSERT in here leaves this helper alone and the calling test runs on, so the
        // first failure reported is the one to look at.
        nav.form(QStringLiteral("JSMENU"))->sendKey(VbKey::F1);
        settle();
        ASSERT_NE(screen(), nullptr);
        key(VbKey::F5);
        ASSERT_NE(table(), nullptr);
    }
    shared::ZAIMEI* table() const { return qobject_cast<shared::ZAIMEI*>(nav.form(QStringLiteral("ZAIMEI"))); }
    // The default QWidget is enough to ask for visibility or enabling; name the real class to
    // reach text or cells.
    template <typename T = QWidget> T* t(const char* control) const
    {
        return table()->control<T>(QString::fromLatin1(control));
    }
    void tableKey(int vbKey)
    {
        table()->sendKey(vbKey);
        settle();
    }
    // Gives the box the focus before filling it, then sends Return to the form, which is the order
    // a user's typing has.
    void tableType(const char* box, const QString& text)
    {
        t<TextBox>(box)->setFocus();
        t<TextBox>(box)->setText(text);
        tableKey(VbKey::Return);
    }
    // isVisibleTo asks whether the control would show together with the table, so the answer does
    // not depend on the window being on the desktop.
    bool tableShows(const char* control) const { return t(control)->isVisibleTo(table()); }
    // 印字, the date as proposed, no fitted weight, memo lines below, A4ヨコ.
    void printLandscape()
    {
        tableKey(VbKey::F4);
        tableKey(VbKey::Return);
        tableKey(VbKey::Return);
        tableKey(VbKey::Return);
        tableType("ToriJyuP", QStringLiteral("0"));
        tableType("txtMemoI", QStringLiteral("0"));
        // In the print mode F1 prints the landscape sheet. On the main row the same key starts
        // another mode, so it must come last here, after the boxes are filled.
        tableKey(VbKey::F1);
    }
    // Needs the table in front with no mode running, since F5 has to act as 保存. It ends with the
    // save screen closed again.
    void saveAs(const QString& name)
    {
        tableKey(VbKey::F5);
        Form* save = nav.form(QStringLiteral("SaveFiles"));
        ASSERT_NE(save, nullptr);
        save->control<TextBox>(QStringLiteral("SaveNameText"))->setText(name);
        // Both answers are queued before F1 is sent, because the boxes come up while sendKey is
        // still running. The question comes first, the notice of success second.
        msgs.answer(Mb::Yes, QStringLiteral("[ ") + name + QStringLiteral(" ] を保存しますか？"));
        msgs.answer(Mb::OK, QStringLiteral(" 保存名　[ ") + name + QStringLiteral(" ] で登録しました"));
        save->sendKey(VbKey::F1);
        settle();
        EXPECT_FALSE(nav.isLoaded(QStringLiteral("SaveFiles")));
    }
    // Checks both directions: a box nobody prepared an answer for fails the first line, a prepared
    // answer that was never asked for fails the second. A message that has gone missing is thus
    // noticed too.
    void expectAllAnswered() const
    {
        EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'|').toStdString();
        EXPECT_EQ(msgs.pending(), 0);
    }
};

// ---- the modes and 値戻し

TEST_F(DorvanMaterialTableScreen, EscEndingAModeGoesBackToTheMainRow)
{
    start();
    openTable();
    // Both modes run on the same open table, so the second pass also shows that the first one left
    // nothing behind.
    for (int mode : {VbKey::F1, VbKey::F2}) {
        SCOPED_TRACE(mode);
        // This is the part of the text that serves both modes. The full sentence of F2 is
        // 本数･圧接入力作業を中断する場合は、ESCキーを押して下さい, as the tests below give it.
        msgs.answer(Mb::OK, QStringLiteral("ESCキーを押して下さい"));
        tableKey(mode);
        tableKey(VbKey::Escape);
        EXPECT_FALSE(table()->printPanelShown());
        EXPECT_TRUE(tableShows("cmdPercent"));
        EXPECT_TRUE(t("cmdTeisei")->isEnabled());
        // F3 is 値戻し again, not the portrait print.
        msgs.answer(Mb::No, QStringLiteral("全てのデータを上乗せ前の値に戻します。"));
        tableKey(VbKey::F3);
        expectAllAnswered();
        // F3 has a meaning in the print mode as well, so an empty record is the proof that it did
        // not print.
        EXPECT_TRUE(rec.ops().empty());
        // 保存 answers at once.
        tableKey(VbKey::F5);
        EXPECT_TRUE(nav.isLoaded(QStringLiteral("SaveFiles")));
        // Closed by hand, so that the next pass starts from the table and its isLoaded check
        // cannot be met by the screen left over from this one.
        nav.unload(QStringLiteral("SaveFiles"));
        settle();
    }
}

// The answer No declines to put the data back, yet the typed cut count in the program state goes
// to 0 all the same.
TEST_F(DorvanMaterialTableScreen, RevertAnsweredNoStillForgetsTheTypedCuts)
{
    start();
    openTable();
    auto* grid = t<DataGrid>("dbgZaimei");
    // Guards the fixed row number: if the rows of the grid move, the test stops here and does not
    // type into another row.
    ASSERT_EQ(grid->cellText(23, 0), QStringLiteral("切 断"));
    msgs.answer(Mb::OK, QStringLiteral("本数･圧接入力作業を中断する場合は、ESCキーを押して下さい"));
    tableKey(VbKey::F2);
    // The bookmark is the row number behind a blank, so " 23" is the row read as 23 through
    // cellText above. Column 2 is D13.
    grid->setBookmark(QStringLiteral(" 23"));
    grid->setCol(2);
    grid->typeText(QStringLiteral("7"));
    grid->sendKey(VbKey::Return);
    // Shows that the 7 reached the program state. Without this the 0 at the end could be a value
    // that had never changed.
    ASSERT_EQ(app.Syu_SetudanSyuusei, 7);
    tableKey(VbKey::Escape);
    msgs.answer(Mb::No, QStringLiteral("全てのデータを上乗せ前の値に戻します。"));
    tableKey(VbKey::F3);
    expectAllAnswered();
    EXPECT_EQ(app.Syu_SetudanSyuusei, 0);
}

TEST_F(DorvanMaterialTableScreen, RevertEitherWayLeavesNoTypedExtraRowOnTheLandscapeSheet)
{
    start();
    openTable();
    // The grid and the sheet spell some rows differently, for example Ｄ Ｂ against ＤＢ, so a case
    // carries both. Searching the sheet for the grid's spelling would find nothing even if the row
    // were printed.
    struct Case {
        int row;
        const char* caption;  // on the grid
        const char* printed;  // on the sheet
        int answer;
    } cases[] = {
        {21, "ｶﾌﾟﾗ", "ｶﾌﾟﾗ", Mb::No}, {22, "Ｄ Ｂ", "ＤＢ", Mb::No}, {23, "切 断", "切断", Mb::No},
        {21, "ｶﾌﾟﾗ", "ｶﾌﾟﾗ", Mb::Yes}, {22, "Ｄ Ｂ", "ＤＢ", Mb::Yes}, {23, "切 断", "切断", Mb::Yes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.caption) + (c.answer == Mb::Yes ? " Yes" : " No"));
        auto* grid = t<DataGrid>("dbgZaimei");
        ASSERT_EQ(grid->cellText(c.row, 0), QString::fromUtf8(c.caption));
        // Read before typing, so that the revert is measured against what this cell held and not
        // against a fixed figure.
        const QString tallied = grid->cellText(c.row, 2);
        // 値修正: 3 typed for D13, then Esc back to the main row.
        msgs.answer(Mb::OK, QStringLiteral("本数･圧接入力作業を中断する場合は、ESCキーを押して下さい"));
        tableKey(VbKey::F2);
        grid->setBookmark(QStringLiteral(" %1").arg(c.row));
        grid->setCol(2);
        grid->typeText(QStringLiteral("3"));
        grid->sendKey(VbKey::Return);
        ASSERT_EQ(grid->cellText(c.row, 2), QStringLiteral("3"));
        tableKey(VbKey::Escape);
        msgs.answer(c.answer, QStringLiteral("全てのデータを上乗せ前の値に戻します。"));
        tableKey(VbKey::F3);
        // Gone from the cell and from the row's total.
        EXPECT_EQ(grid->cellText(c.row, 2), tallied);
        // All three totals are looked at in every case, although one row was typed into, so a
        // count landing in a neighbouring row's total shows up as well.
        EXPECT_EQ(table()->result().Syu_NejisuSou, 0);
        EXPECT_EQ(table()->result().Syu_TeityakubanSou, 0);
        EXPECT_EQ(table()->result().Syu_SetudanSou, 0);
        EXPECT_EQ(app.Syu_SetudanSyuusei, 0);
        // A4ヨコ prints no coupler, plate or cut row.
        rec.clearOps();
        // The record was emptied just before, otherwise text printed by an earlier case would
        // answer the searches below.
        printLandscape();
        ASSERT_EQ(rec.ofKind(PrintOp::EndDoc).size(), 1);
        // The 圧接 row must be on the sheet. It shows that the search sees printed rows, so the
        // missing caption in the next line means something.
        EXPECT_TRUE(rec.findText(QStringLiteral("圧接")));
        EXPECT_FALSE(rec.findText(QString::fromUtf8(c.printed)));
        // The print ends on the main row.
        ASSERT_FALSE(table()->printPanelShown());
        expectAllAnswered();
    }
}

// ---- saved tallies keep the project's grade of each diameter

TEST_F(DorvanMaterialTableScreen, ASavedListTallyKeepsAndBringsBackTheGradeCodes)
{
    auto torvel = master();
    // Codes 2 and 3 are removed first, so that the insert leaves exactly one name for each.
    torvel->exec(QStringLiteral("DELETE FROM T_SD WHERE SDコード IN (2, 3)"));
    torvel->exec(QStringLiteral("INSERT INTO T_SD (SDコード, SD名) VALUES (2, 'SD345'), (3, 'SD390')"));
    // D13 alone gets code 3 and the other eleven sizes get 2. A tally that stored its codes one
    // column off would then show the 3 in the wrong place.
    torvel->exec(QStringLiteral("UPDATE 工事テーブル SET SD10 = 2, SD13 = 3, SD16 = 2, SD19 = 2, SD22 = 2, SD25 = 2, "
                                "SD29 = 2, SD32 = 2, SD35 = 2, SD38 = 2, SD41 = 2, SD51 = 2 WHERE 番号 = 1"));
    // The handle is dropped before the program starts and opens its own databases.
    torvel.reset();
    start();
    openTable();
    saveAs(QStringLiteral("北町"));
    expectAllAnswered();
    auto project = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"));
    const auto codes = project->rows(QStringLiteral("SELECT 列番号, ＳＤ FROM 重量集計 ORDER BY 列番号"));
    ASSERT_EQ(codes.size(), 12u);
    // Column 1 is D13 and must hold 3; the remaining eleven must hold 2.
    for (const QVariantMap& row : codes)
        EXPECT_EQ(row.value(QStringLiteral("ＳＤ")).toInt(), row.value(QStringLiteral("列番号")).toInt() == 1 ? 3 : 2);

    // The project's D13 grade changes afterwards: the loaded tally keeps its own.
    master()->exec(QStringLiteral("UPDATE 工事テーブル SET SD13 = 2 WHERE 番号 = 1"));
    tableKey(VbKey::F6);
    Form* load = nav.form(QStringLiteral("LoadFiles"));
    ASSERT_NE(load, nullptr);
    msgs.answer(Mb::Yes, QStringLiteral(" [ 北町 ]  を読み込みます"));
    load->sendKey(VbKey::F1);
    settle();
    expectAllAnswered();
    ASSERT_NE(table(), nullptr);
    // The master now says 2 for D13, which would read SD345. SD390 can come only from the code 3
    // stored with the tally. Index 2, D16, is the counterpart that was 2 throughout.
    EXPECT_EQ(table()->result().Syu_SDMei[1], QStringLiteral("SD390"));
    EXPECT_EQ(table()->result().Syu_SDMei[2], QStringLiteral("SD345"));
}

TEST_F(DorvanMaterialTableScreen, ASavedFloorTallyKeepsTheGradeCodes)
{
    // The two sizes in the list get different codes, 3 for D13 and 4 for D16, so that swapped
    // codes are noticed.
    master()->exec(QStringLiteral("UPDATE 工事テーブル SET SD13 = 3, SD16 = 4 WHERE 番号 = 1"));
    start();
    nav.form(QStringLiteral("JSMENU"))->sendKey(VbKey::F8);
    settle();
    Form* floors = nav.form(QStringLiteral("KAIJS"));
    ASSERT_NE(floors, nullptr);
    floors->sendKey(VbKey::F2);
    floors->sendKey(VbKey::F1);
    settle();
    // The keys differ between the screens: here F6 saves, while on the material table F5 saves and
    // F6 loads.
    floors->sendKey(VbKey::F6);
    Form* save = nav.form(QStringLiteral("SaveFiles"));
    ASSERT_NE(save, nullptr);
    save->control<TextBox>(QStringLiteral("SaveNameText"))->setText(QStringLiteral("全階"));
    msgs.answer(Mb::Yes, QStringLiteral("[ 全階 ] を保存しますか？"));
    msgs.answer(Mb::OK, QStringLiteral(" 保存名　[ 全階 ] で登録しました"));
    save->sendKey(VbKey::F1);
    settle();
    expectAllAnswered();
    auto project = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"));
    const auto rows = project->rows(QStringLiteral("SELECT 太さ, ＳＤ FROM 階部位重量集計 ORDER BY 太さ"));
    // An empty result would let the loop below pass without checking anything.
    ASSERT_FALSE(rows.empty());
    for (const QVariantMap& row : rows) {
        const int size = row.value(QStringLiteral("太さ")).toInt();
        // Size 1 is D13 and size 2 is D16. A row of another size would have to carry 0.
        EXPECT_EQ(row.value(QStringLiteral("ＳＤ")).toInt(), size == 1 ? 3 : size == 2 ? 4 : 0) << size;
    }
}

// ---- the customer

class DorvanCustomer : public DorvanMaterialTableScreen {
protected:
    // Ties project 1 to customer 5 and gives that customer a different name in each of two
    // databases, so a screen reading the wrong one shows 古い写し. This has to be done before start(),
    // since the program reads the name once at its start.
    void SetUp() override
    {
        DorvanMaterialTableScreen::SetUp();
        auto torvel = master();
        torvel->exec(QStringLiteral("UPDATE 工事テーブル SET 取引先コード = 5 WHERE 番号 = 1"));
        // The master's copy of the customers is not where the name comes from.
        torvel->exec(QStringLiteral("DELETE FROM T_取引先 WHERE 会社コード = 5"));
        torvel->exec(QStringLiteral("INSERT INTO T_取引先 (会社コード, 会社名) VALUES (5, '古い写し')"));
        auto kyaku = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\kyaku.mdb"));
        // An UPDATE adds no row, so customer 5 must already be in kyaku.mdb; otherwise the
        // expected name would never appear.
        kyaku->exec(QStringLiteral("UPDATE T_取引先 SET 会社名 = '顧客商事' WHERE 会社コード = 5"));
    }
    // Returns an empty string when a screen fails to open, which makes the caller's contains()
    // check fail. ASSERT cannot be used here, because it needs a function that returns void.
    QString csvFromTheTable()
    {
        tableKey(VbKey::F5);
        Form* save = nav.form(QStringLiteral("SaveFiles"));
        if (!save)
            return QString();
        save->sendKey(VbKey::F2);
        auto* dialog = qobject_cast<FrmBackUp*>(nav.form(QStringLiteral("FrmBackUp")));
        if (!dialog)
            return QString();
        dialog->openFolder(target.path());
        msgs.answer(Mb::OK, QStringLiteral("CSVファイルを保存しますか？"));
        msgs.answer(Mb::OK, QStringLiteral("] に書き出しました"));
        dialog->control<QPushButton>(QStringLiteral("btnSave"))->click();
        settle();
        return onlyFileText(target.path());
    }
    // Made new for every test and deleted with its contents when the fixture goes.
    QTemporaryDir target;
};

TEST_F(DorvanCustomer, Dorvan1ShowsAndPrintsTheProjectsCustomerEverywhere)
{
    start();
    EXPECT_EQ(app.session.CurTorihikiNa, QStringLiteral("顧客商事"));
    openTable();
    EXPECT_EQ(t<QLabel>("lblCoName")->text(), QStringLiteral("顧客商事"));
    // The material sheet names it.
    printLandscape();
    EXPECT_TRUE(printed(QStringLiteral("顧客商事　御中")));
    // So does the CSV file.
    EXPECT_TRUE(csvFromTheTable().contains(QStringLiteral("\"取引先\",\"顧客商事\"")));
    expectAllAnswered();
    // The table is closed before going back to the menu, so the next part opens its screens
    // afresh.
    nav.unload(QStringLiteral("ZAIMEI"));

    // The whole-list screen and its summary.
    rec.clearOps();
    nav.show(QStringLiteral("JSMENU"));
    nav.form(QStringLiteral("JSMENU"))->sendKey(VbKey::F1);
    settle();
    ASSERT_NE(screen(), nullptr);
    EXPECT_EQ(c<QLabel>("lblKykNa")->text(), QStringLiteral("顧客商事"));
    armDate("cmdPrint");
    key(VbKey::F1);
    // The summary words the customer differently from the sheets that use 御中, so it is searched
    // for by its own label.
    EXPECT_TRUE(printed(QStringLiteral("取引先  顧客商事")));
    key(VbKey::Escape);

    // The floor screen reads the same program state.
    nav.form(QStringLiteral("JSMENU"))->sendKey(VbKey::F8);
    settle();
    Form* floors = nav.form(QStringLiteral("KAIJS"));
    ASSERT_NE(floors, nullptr);
    EXPECT_EQ(floors->control<QLabel>(QStringLiteral("lblKykNa"))->text(), QStringLiteral("顧客商事"));
    // Its floor total table is addressed to the customer.
    rec.clearOps();
    floors->sendKey(VbKey::F2);
    floors->sendKey(VbKey::F1);
    settle();
    floors->sendKey(VbKey::F1);
    settle();
    for (const char* box : {"txtYear", "txtMonth", "txtDay"}) {
        auto* b = floors->control<TextBox>(QString::fromLatin1(box));
        b->setFocus();
        // Return goes to the box itself here, not to the form, and takes the proposed year, month
        // and day one after the other.
        deliverKey(b, VbKey::Return);
        settle();
    }
    floors->sendKey(VbKey::F5);
    settle();
    EXPECT_TRUE(printed(QStringLiteral("顧客商事　御中")));
    expectAllAnswered();
}

TEST_F(DorvanCustomer, Dorvan2sMaterialTableShowsTheCustomer)
{
    DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\HIROI001.mdb"))
        ->exec(QStringLiteral("INSERT INTO 登録名 (登録AN, 登録名, 表示番号) VALUES (1, '名1', 0)"));
    // Puts every line of the list under the name just added, so that the tally of that name has
    // lines to show.
    genba->exec(QStringLiteral("UPDATE 加工テーブル SET 登録名 = 1"));
    startOnTheFirstName(VbKey::F1);
    ASSERT_NE(screen(), nullptr);
    EXPECT_EQ(c<QLabel>("lblKykNa")->text(), QStringLiteral("顧客商事"));
    key(VbKey::F5);
    ASSERT_NE(table(), nullptr);
    EXPECT_EQ(t<QLabel>("lblCoName")->text(), QStringLiteral("顧客商事"));
}

// A customer whose name is blanks is no customer: the material table keeps
// its asterisks and its sheet goes without an addressee.
TEST_F(DorvanCustomer, ANameOfBlanksIsNoCustomerOnTheTableOrItsSheet)
{
    // The name is one full-width and one ordinary blank, so a check that knew only one of the two
    // kinds would still see a name.
    DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\kyaku.mdb"))
        ->exec(QStringLiteral("UPDATE T_取引先 SET 会社名 = '　 ' WHERE 会社コード = 5"));
    start();
    openTable();
    EXPECT_EQ(t<QLabel>("lblCoName")->text(), QStringLiteral("＊＊＊＊＊＊＊＊＊＊"));
    printLandscape();
    // The search is for 御中 alone, so an addressee line with a blank name in front of it would fail
    // too.
    EXPECT_TRUE(rec.textsContaining(QStringLiteral("御中")).isEmpty());
    expectAllAnswered();
}

TEST_F(DorvanCustomer, AnUnusableCustomerDatabaseIsSaidOnceAndNamesNoCustomer)
{
    // Open handles are dropped first, both the registry's and the fixture's own, because the file
    // is about to be emptied underneath them.
    DatabaseRegistry::closeAll();
    genba.reset();
    QFile kyaku(DataRoot::resolve(QStringLiteral("\\QMV\\DATA\\kyaku.mdb")));
    // Truncating leaves a file of zero bytes: it exists, but holds no tables to read.
    ASSERT_TRUE(kyaku.open(QIODevice::WriteOnly | QIODevice::Truncate));
    kyaku.close();
    // Accepts whatever is said, so the test counts the messages that name the file instead of
    // preparing an answer.
    msgs.setOnUnexpected([](const QString&) {});
    registerDorvanForms(nav, app, QString());
    nav.show(QStringLiteral("JSMENU"));
    settle();
    EXPECT_EQ(msgs.texts().filter(QStringLiteral("kyaku.mdb")).size(), 1) << msgs.texts().join(u'|').toStdString();
    nav.form(QStringLiteral("JSMENU"))->sendKey(VbKey::F1);
    settle();
    ASSERT_NE(screen(), nullptr);
    EXPECT_TRUE(c<QLabel>("lblKykNa")->text().isEmpty());
    // Still 1 after a second screen has opened: the failure is not announced again.
    EXPECT_EQ(msgs.texts().filter(QStringLiteral("kyaku.mdb")).size(), 1);
}

} // namespace
} // namespace qmv::dorvan::test
