// The second menu, the option menu, the tally, transfer and report menus,
// and the way their screens hand back.

#include "ZoririTestSupport.h"

#include "platform/core/DataRoot.h"
#include "platform/core/IniFile.h"
#include "platform/core/SettingsStore.h"
#include "platform/db/Database.h"
#include "platform/grid/DataGrid.h"
#include "platform/print/PrintContext.h"
#include "shared/forms/entry/DADOR.h"
#include "shared/schema/Schema.h"
#include "support/Leftovers.h"
#include "support/OpenElsewhere.h"
#include "support/ReplacedList.h"
#include "zoriri/engine/GenbaUpgrade.h"
#include "zoriri/forms/OPTMENU.h"
#include "zoriri/forms/TNSOMENU.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <functional>
#include <vector>

namespace qmv::zoriri::test {
namespace {

const QString kMain = QStringLiteral("MAINMENU");
const QString kSub = QStringLiteral("SUBMENU");
const QString kOpt = QStringLiteral("OPTMENU");

class MenusTest : public ZoririTest {
protected:
    void SetUp() override
    {
        makeDataFolder();
        setSlot(1, QStringLiteral("工事名"), QStringLiteral("北棟"));
        start();
    }
    // Opens a menu that has no opener in this program, as the processing-list
    // program does.
    void openDirectly(const QString& menu)
    {
        nav.hide(current());
        nav.show(menu);
    }
    // The floor tally opens only on a list with a row on a floor.
    void giveTheListARow()
    {
        app.session.dbGenba->exec(QStringLiteral("INSERT INTO 加工テーブル (行No, 階) VALUES (1, 1)"));
    }
    void setZivarir(const QString& key, const QString& value)
    {
        Ini::WritePrivateProfileString(QStringLiteral("データ"), key, value, QString::fromLatin1(schema::kZivarirIni));
    }
    // A key of the menu in front opens `form`, whose end shows the menu
    // again; `whileOpen` checks what holds meanwhile.
    void opensAndReturns(int vbKey, const char* form, const std::function<void()>& whileOpen = {})
    {
        SCOPED_TRACE(form);
        const QString menu = current();
        key(vbKey);
        EXPECT_EQ(current(), QString::fromLatin1(form));
        if (whileOpen)
            whileOpen();
        escape();
        EXPECT_EQ(current(), menu);
    }
    // A sibling program a key starts.
    struct Start {
        int key;
        const char* program;
        const char* args;
        WaitMode mode;
        int style;
        const char* folder;  // "" = the program's own (not checked)
    };
    // The key starts the program once, as given, and the menu stays in front.
    void expectStart(const Start& c)
    {
        SCOPED_TRACE(c.program);
        const QString menu = current();
        const QString program = QString::fromLatin1(c.program);
        runner.clear();
        runner.onRun(program, {});
        key(c.key);
        const auto starts = startsOf(program);
        ASSERT_EQ(starts.size(), 1);
        EXPECT_EQ(starts[0].parsed.args.join(u' '), QString::fromLatin1(c.args));
        EXPECT_EQ(starts[0].mode, c.mode);
        EXPECT_EQ(starts[0].windowStyle, c.style);
        if (*c.folder) {
            EXPECT_EQ(starts[0].workingDirectory, nativeDir(QString::fromLatin1(c.folder)));
        }
        EXPECT_EQ(current(), menu);
    }
    void addListRow(int gyoNo, const QVariant& transferred)
    {
        app.session.dbGenba->exec(
            QStringLiteral("INSERT INTO 加工テーブル (行No, 太さ, 伸定尺, 本数, 転日付) VALUES (?, 13, 6.0, 4, ?)"),
            {gyoNo, transferred});
    }
};

// ---------------------------------------------------------------- second menu

// The second menu reads the reader's layout as it loads, so the entry it
// opens lays out its columns by the switch as it stands then.
TEST_F(MenusTest, TheSecondMenuReadsTheReaderLayoutAsItLoads)
{
    ASSERT_EQ(app.ReaderLayout, 5);
    Settings::SaveSetting(QStringLiteral("Dador"), QStringLiteral("ルクソン設定"), QStringLiteral("定義体"),
                          QStringLiteral("0"));
    openDirectly(kSub);
    ASSERT_EQ(current(), kSub);
    EXPECT_EQ(app.ReaderLayout, 0);
}

// A project chosen while a menu is hidden (the customer selection of the
// main menu, key 5) is the one the menu names when it is shown again, by
// whichever way it is reached, and for the rest of the run.
TEST_F(MenusTest, EveryMenuNamesTheCurrentProjectEachTimeItIsShown)
{
    registerSlot(12, QStringLiteral("十二番"));
    const QString selection = QStringLiteral("\\QMV\\Vandrisel.exe");
    runner.setInstalled(selection);
    QString chosen;
    runner.onRun(selection, [&](const ProcessStart&) {
        Ini::WritePrivateProfileString(QStringLiteral("データ"), QStringLiteral("選択ＤＢ名"), chosen,
                                       QString::fromLatin1(schema::kZavuvIni));
    });
    const auto choose = [&](const QString& database) {
        ASSERT_EQ(current(), kMain);
        chosen = database;
        key(VbKey::D0 + 5);
        ASSERT_EQ(current(), kMain);
    };
    struct Case {
        const char* menu;
        std::vector<int> keys; // from the main menu
    };
    const Case cases[] = {
        {"OPTMENU", {VbKey::D0 + 0}},
        {"SUBMENU", {VbKey::D0 + 2}},
        {"OPTMENU", {VbKey::D0 + 2, VbKey::F10}},
    };
    const auto expectNamed = [&](const QString& menu, const char* number, const char* name) {
        EXPECT_EQ(text(menu, QStringLiteral("lblKojNo")), QString::fromUtf8(number));
        EXPECT_EQ(text(menu, QStringLiteral("lblKojNa")), QString::fromUtf8(name));
    };
    const auto back = [&] {
        for (int i = 0; i < 3 && current() != kMain; ++i)
            escape();
        ASSERT_EQ(current(), kMain);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menu);
        const QString menu = QString::fromLatin1(c.menu);
        choose(QStringLiteral("GENBA001.MDB"));
        for (int k : c.keys)
            key(k);
        ASSERT_EQ(current(), menu);
        expectNamed(menu, "001", "北棟");
        back();
        choose(QStringLiteral("GENBA012.MDB"));
        expectNamed(kMain, "012", "十二番");
        for (int k : c.keys)
            key(k);
        ASSERT_EQ(current(), menu);
        expectNamed(menu, "012", "十二番");
        back();
    }
}

TEST_F(MenusTest, SecondMenuKeysAndTheirWayBack)
{
    key(VbKey::D0 + 2);
    ASSERT_EQ(current(), kSub);
    EXPECT_EQ(text(kSub, QStringLiteral("lblKojNo")), QStringLiteral("001"));
    for (int k = VbKey::F4; k <= VbKey::F9; ++k)
        key(k);
    for (int k : {int(VbKey::Return), int(VbKey::F12), VbKey::D0 + 1, int(VbKey::A), int(VbKey::Space)})
        key(k);
    EXPECT_EQ(current(), kSub);
    EXPECT_TRUE(runner.starts().isEmpty());
    EXPECT_FALSE(nav.form(kSub)->Form_KeyDown(VbKey::Tab, 0));

    // F3 opens the processing-list entry, whose Esc comes back here.
    key(VbKey::F3);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(current(), QStringLiteral("DADOR"));
    escape();
    EXPECT_EQ(current(), kSub);

    key(VbKey::F2);
    EXPECT_EQ(current(), QStringLiteral("PRTKAKOU"));
    EXPECT_TRUE(app.session.dbGenba);
    escape();
    EXPECT_EQ(current(), kSub);
    EXPECT_TRUE(app.session.dbGenba);  // the activation opened it again

    // The option menu returns to the main menu: 重量集計 still holds "j".
    key(VbKey::F10);
    EXPECT_EQ(current(), kOpt);
    escape();
    EXPECT_EQ(current(), kMain);
}

TEST_F(MenusTest, WeightTallyStartsDorvan1AndWaits)
{
    const QString dorvan1 = QStringLiteral("\\QMV\\dorvan1.exe");
    key(VbKey::D0 + 2);
    setZivarir(QStringLiteral("重量集計"), QStringLiteral("j"));
    runner.onRun(dorvan1, [&](const ProcessStart&) { EXPECT_FALSE(nav.form(kSub)->isVisible()); });
    key(VbKey::F1);
    const auto starts = startsOf(dorvan1);
    ASSERT_EQ(starts.size(), 1);
    EXPECT_EQ(starts[0].mode, WaitMode::Wait);
    EXPECT_EQ(starts[0].windowStyle, 1);
    EXPECT_TRUE(starts[0].parsed.args.isEmpty());
    EXPECT_EQ(starts[0].workingDirectory, nativeDir(QStringLiteral("\\QMV")));
    EXPECT_EQ(current(), kSub);
    EXPECT_TRUE(enabled(kSub, QStringLiteral("cmdJShuukei")));
    EXPECT_EQ(zivarir(QStringLiteral("重量集計")), QStringLiteral("j"));
}

TEST_F(MenusTest, MissingWeightTallySaysSoAndStays)
{
    key(VbKey::D0 + 2);
    msgs.answer(Mb::OK, QStringLiteral("dorvan1"));
    key(VbKey::F1);
    EXPECT_EQ(msgs.shown().size(), 1);
    EXPECT_EQ(current(), kSub);
}

TEST_F(MenusTest, SecondMenuEscapeWritesTheDerivedName)
{
    setSlot(12, QStringLiteral("工事名"), QStringLiteral("十二番"));
    DataRoot::copyFile(QString::fromLatin1(schema::kGenbaTemplate), QStringLiteral("\\QMV\\DATA\\GENBA012.MDB"), false);
    Ini::WritePrivateProfileString(QStringLiteral("データ"), QStringLiteral("選択ＤＢ名"), QStringLiteral("GENBA012.MDB"),
                                   QString::fromLatin1(schema::kZavuvIni));
    key(VbKey::D0 + 2);
    EXPECT_EQ(app.session.CurKojNo, 12);
    keyTo(kSub, VbKey::Escape);
    EXPECT_EQ(current(), kMain);
    EXPECT_EQ(zavuv(QStringLiteral("データ"), QStringLiteral("選択ＤＢ名")), QStringLiteral("GENBA012.mdb"));
}

TEST_F(MenusTest, SecondMenuEndsWhenTheProjectDatabaseIsMissing)
{
    Ini::WritePrivateProfileString(QStringLiteral("データ"), QStringLiteral("選択ＤＢ名"), QStringLiteral("GENBA044.MDB"),
                                   QString::fromLatin1(schema::kZavuvIni));
    msgs.answer(Mb::OK, QStringLiteral("GENBA044.MDB"));
    key(VbKey::D0 + 2);
    EXPECT_TRUE(ended);
    // The second menu never makes a project database.
    EXPECT_FALSE(DataRoot::exists(QStringLiteral("\\QMV\\DATA\\GENBA044.MDB")));
}

TEST_F(MenusTest, SecondMenuF11UnloadsItForProjectSelection)
{
    key(VbKey::D0 + 2);
    key(VbKey::F11);
    EXPECT_EQ(current(), QStringLiteral("KOJSENTK"));
    EXPECT_FALSE(nav.isLoaded(kSub));
}

TEST_F(MenusTest, SecondMenuShowsTheEraDate)
{
    SystemInfoPin pin(QDateTime(QDate(2024, 1, 5), QTime(9, 5, 3)));
    key(VbKey::D0 + 2);
    EXPECT_EQ(text(kSub, QStringLiteral("lblDate")), QStringLiteral("令6年1月5日(金)"));
    EXPECT_EQ(text(kSub, QStringLiteral("lblTime")), QStringLiteral("AM  9:05:03"));
}

TEST_F(MenusTest, SecondMenuEndsAfterCreatingTheDateTable)
{
    app.session.dbGenba->dropTable(QStringLiteral("zev日付テーブル"));
    DatabaseRegistry::closeAll();  // a database opened afresh is checked afresh
    app.genbaSchemaChecked.reset();
    const QString created = QStringLiteral("zev日付テーブルを追加しました一度プログラムを終了します");
    msgs.answer(Mb::OK, created);
    key(VbKey::D0 + 2);
    EXPECT_EQ(msgs.texts(), QStringList{created});
    EXPECT_TRUE(ended);
}

TEST_F(MenusTest, SecondMenuRefusesASelectionThatIsNoFileName)
{
    key(VbKey::D0 + 2);
    keyTo(kSub, VbKey::Escape);
    Ini::WritePrivateProfileString(QStringLiteral("データ"), QStringLiteral("選択ＤＢ名"), QStringLiteral("C:\\x\\y.mdb"),
                                   QString::fromLatin1(schema::kZavuvIni));
    app.session.SentakuDBMei = QStringLiteral("C:\\x\\y.mdb");
    nav.hide(kMain);
    msgs.answer(Mb::OK, QStringLiteral("選択ＤＢ名"));
    nav.show(kSub);
    EXPECT_EQ(current(), QStringLiteral("KOJSENTK"));
    EXPECT_FALSE(ended);
}

TEST_F(MenusTest, SecondMenuWithoutASelectionAsksForOne)
{
    Ini::WritePrivateProfileString(QStringLiteral("データ"), QStringLiteral("選択ＤＢ名"), QString(),
                                   QString::fromLatin1(schema::kZavuvIni));
    msgs.answer(Mb::OK, QStringLiteral("工事が選択されていません。"));
    key(VbKey::D0 + 2);
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("工事が選択されていません。\r工事名を選択して下さい。")});
    EXPECT_EQ(current(), QStringLiteral("KOJSENTK"));
    EXPECT_FALSE(ended);
}

// ---------------------------------------------------------------- option menu

TEST_F(MenusTest, OptionMenuMasterKeysOpenTheirFormsAndComeBack)
{
    struct Case {
        int key;
        const char* form;
    } cases[] = {{VbKey::D0 + 1, "SETJISYA"}, {VbKey::D0 + 2, "SETTEIJK"}, {VbKey::D0 + 3, "SETBUI"},
                 {VbKey::Numpad0 + 3, "SETBUI"}, {VbKey::D0 + 4, "SETMEISY"}, {VbKey::D0 + 5, "SETFUGO"},
                 {VbKey::Numpad0 + 6, "SETCOLOR"}};
    key(VbKey::D0);
    for (const Case& c : cases)
        opensAndReturns(c.key, c.form, [&] { EXPECT_FALSE(nav.form(kOpt)->isVisible()); });
    // The standard-length form only hides itself.
    EXPECT_TRUE(nav.isLoaded(QStringLiteral("SETTEIJK")));
    EXPECT_FALSE(nav.isLoaded(QStringLiteral("SETBUI")));
    key(VbKey::D0);
    EXPECT_EQ(current(), QStringLiteral("SETKYK"));
}

TEST_F(MenusTest, MiscellaneousSwitchesEndTheProgram)
{
    Settings::SaveSetting(QStringLiteral("Dador"), QStringLiteral("エフ方法"), QStringLiteral("ドット有無"), QStringLiteral("1"));
    key(VbKey::D0);
    key(VbKey::F6);
    EXPECT_EQ(current(), QStringLiteral("SETOTHER"));
    EXPECT_EQ(app.session.DotUmu, 1);
    escape();
    EXPECT_TRUE(ended);
}

TEST_F(MenusTest, MiscellaneousSwitchesRegisterTheReportAndTagPrintersOfThisMachine)
{
    struct Reset {
        ~Reset() { Printers::resetForTests(); }
    } reset;
    Printers::setInstalledForTests({QStringLiteral("Canon LBP"), QStringLiteral("EPSON VP-4200"),
                                    QStringLiteral("NEC MultiWriter")},
                                   QStringLiteral("Canon LBP"));
    const QString kReport = QStringLiteral("集計用ドライバ名");
    const QString kTags = QStringLiteral("エフ用ドライバ名");
    auto stored = [](const QString& k) {
        return Settings::GetSetting(QStringLiteral("Dador"), QStringLiteral("プリンタ"), k, QStringLiteral("<none>"));
    };
    // The report printer of another machine; tags on the EPSON.
    Settings::SaveSetting(QStringLiteral("Dador"), QStringLiteral("プリンタ"), kReport, QStringLiteral("Office Laser"));
    Settings::SaveSetting(QStringLiteral("Dador"), QStringLiteral("プリンタ"), kTags, QStringLiteral("EPSON VP-4200"));
    app.session.SyukeiPrinterName = QStringLiteral("Office Laser");
    key(VbKey::D0);
    key(VbKey::F6);
    ASSERT_EQ(current(), QStringLiteral("SETOTHER"));
    Form* f = nav.form(QStringLiteral("SETOTHER"));
    auto* report = f->control<QLineEdit>(QStringLiteral("txtPrintNa1"));
    auto* tags = f->control<QLineEdit>(QStringLiteral("txtPrintNa2"));
    auto* list = f->control<QListWidget>(QStringLiteral("lstPrintNa1"));
    auto* reportMissing = f->control<QLabel>(QStringLiteral("lblPrintNa1Missing"));
    auto* tagsMissing = f->control<QLabel>(QStringLiteral("lblPrintNa2Missing"));
    ASSERT_TRUE(report && tags && list && reportMissing && tagsMissing);
    // A name this machine has no printer of shows as stored, marked as not
    // found here.
    EXPECT_EQ(report->text(), QStringLiteral("Office Laser"));
    EXPECT_TRUE(reportMissing->isVisibleTo(f));
    EXPECT_EQ(reportMissing->text(), QStringLiteral("（このコンピュータにはありません）"));
    EXPECT_EQ(tags->text(), QStringLiteral("EPSON VP-4200"));
    EXPECT_FALSE(tagsMissing->isVisibleTo(f));
    // A click in the box lists this machine's printers; one picked goes in.
    EXPECT_TRUE(list->isHidden());
    QTest::mouseClick(report, Qt::LeftButton);
    EXPECT_FALSE(list->isHidden());
    ASSERT_EQ(list->count(), Printers::names().size());
    EXPECT_EQ(list->item(list->count() - 1)->text(), QString::fromLatin1(Printers::kPdfPrinter));
    list->setCurrentRow(int(Printers::names().indexOf(QStringLiteral("NEC MultiWriter"))));
    EXPECT_EQ(report->text(), QStringLiteral("NEC MultiWriter"));
    EXPECT_FALSE(reportMissing->isVisibleTo(f));

    // No: nothing stored, the boxes show the stored printers again.
    msgs.answer(Mb::No, QStringLiteral("プリンタドライバを登録してもよろしいですか？"));
    click(QStringLiteral("SETOTHER"), QStringLiteral("btnPrint"));
    EXPECT_EQ(msgs.shown().last().title, QStringLiteral("確認"));
    EXPECT_TRUE(list->isHidden());
    EXPECT_EQ(stored(kReport), QStringLiteral("Office Laser"));
    EXPECT_EQ(app.session.SyukeiPrinterName, QStringLiteral("Office Laser"));
    EXPECT_EQ(report->text(), QStringLiteral("Office Laser"));
    EXPECT_TRUE(reportMissing->isVisibleTo(f));

    // The tag printer alone: the report printer stays as stored, though
    // this machine lacks it.
    QTest::mouseClick(tags, Qt::LeftButton);
    auto* tagList = f->control<QListWidget>(QStringLiteral("lstPrintNa2"));
    tagList->setCurrentRow(int(Printers::names().indexOf(QStringLiteral("Canon LBP"))));
    EXPECT_EQ(tags->text(), QStringLiteral("Canon LBP"));
    msgs.answer(Mb::Yes, QStringLiteral("プリンタドライバを登録してもよろしいですか？"));
    click(QStringLiteral("SETOTHER"), QStringLiteral("btnPrint"));
    EXPECT_EQ(stored(kTags), QStringLiteral("Canon LBP"));
    EXPECT_EQ(stored(kReport), QStringLiteral("Office Laser"));
    EXPECT_EQ(app.session.SyukeiPrinterName, QStringLiteral("Office Laser"));
    EXPECT_EQ(report->text(), QStringLiteral("Office Laser"));
    EXPECT_EQ(tags->text(), QStringLiteral("Canon LBP"));

    // Yes: both names stored trimmed, and reports go to the new printer.
    report->setText(QStringLiteral(" NEC MultiWriter "));
    tags->setText(QStringLiteral("Canon LBP "));
    msgs.answer(Mb::Yes, QStringLiteral("プリンタドライバを登録してもよろしいですか？"));
    click(QStringLiteral("SETOTHER"), QStringLiteral("btnPrint"));
    EXPECT_EQ(stored(kReport), QStringLiteral("NEC MultiWriter"));
    EXPECT_EQ(stored(kTags), QStringLiteral("Canon LBP"));
    EXPECT_EQ(app.session.SyukeiPrinterName, QStringLiteral("NEC MultiWriter"));
    EXPECT_EQ(report->text(), QStringLiteral("NEC MultiWriter"));
    EXPECT_EQ(tags->text(), QStringLiteral("Canon LBP"));

    // A name this machine has no printer of is said and nothing is stored.
    for (QLineEdit* box : {report, tags}) {
        box->setText(QStringLiteral("Office Laser"));
        msgs.answer(Mb::OK, QStringLiteral("プリンタ「Office Laser」はこのコンピュータにありません。"));
        click(QStringLiteral("SETOTHER"), QStringLiteral("btnPrint"));
        EXPECT_EQ(stored(kReport), QStringLiteral("NEC MultiWriter"));
        EXPECT_EQ(stored(kTags), QStringLiteral("Canon LBP"));
        EXPECT_EQ(box->text(), box == report ? QStringLiteral("NEC MultiWriter") : QStringLiteral("Canon LBP"));
    }
    EXPECT_EQ(app.session.SyukeiPrinterName, QStringLiteral("NEC MultiWriter"));
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'|').toStdString();
    EXPECT_EQ(msgs.pending(), 0);
}

TEST_F(MenusTest, MiscellaneousSwitchesDropTheRefusalOnceAValueIsStored)
{
    key(VbKey::D0);
    key(VbKey::F6);
    ASSERT_EQ(current(), QStringLiteral("SETOTHER"));
    Form* f = nav.form(QStringLiteral("SETOTHER"));
    auto message = [&] { return text(QStringLiteral("SETOTHER"), QStringLiteral("lblMsg")); };
    // A number switch, a text switch and the reader's pair: each refuses
    // what is no number, then stores a good value and says so no longer.
    struct Case {
        const char* box;
        const char* good;
        const char* button;
    } cases[] = {{"Text8", "2", "Command10"}, {"TxtPlustei", "150", "Command2"}, {"Text1", "7", "Command4"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        auto* box = f->control<QLineEdit>(QString::fromLatin1(c.box));
        ASSERT_NE(box, nullptr);
        box->setText(QStringLiteral("abc"));
        click(QStringLiteral("SETOTHER"), QString::fromLatin1(c.button));
        EXPECT_EQ(message(), QStringLiteral("数字で入力して下さい。"));
        box->setText(QString::fromLatin1(c.good));
        click(QStringLiteral("SETOTHER"), QString::fromLatin1(c.button));
        EXPECT_EQ(message(), QStringLiteral("それぞれの項目を変更して、その項目の中の　登録　ボタンを押して下さい"));
    }
    EXPECT_EQ(Settings::GetSetting(QStringLiteral("Dador"), QStringLiteral("zev重量"), QStringLiteral("重量"), QString()),
              QStringLiteral("2"));
    EXPECT_TRUE(msgs.unexpected().isEmpty());
}

TEST_F(MenusTest, OptionMenuPrograms)
{
    key(VbKey::D0);
    for (const Start& c : {Start{VbKey::F1, "\\QMV\\KEIJO\\Pratlen.exe", "", WaitMode::Detached, 1, ""},
                           Start{VbKey::F4, "\\qmv\\Sorvane.exe", "", WaitMode::Poll, 3, "\\qmv"},
                           Start{VbKey::F5, "\\qmv\\Tilmark.exe", "", WaitMode::Poll, 3, "\\qmv"}})
        expectStart(c);
    EXPECT_EQ(current(), kOpt);
    // The shape maker's button is not shown; its key still works (above).
    EXPECT_FALSE(visible(kOpt, QStringLiteral("btnMakeKeijo")));
}

TEST_F(MenusTest, MissingBackupProgramSaysSoAndStays)
{
    key(VbKey::D0);
    msgs.answer(Mb::OK, QStringLiteral("Sorvane"));
    key(VbKey::F4);
    EXPECT_EQ(msgs.shown().size(), 1);
    EXPECT_EQ(current(), kOpt);
    EXPECT_TRUE(runner.starts().isEmpty());
}

TEST_F(MenusTest, FormatAsksFirstThenReportsNoFloppyDrive)
{
    const QString glimset = QStringLiteral("\\QMV\\DATA\\Glimset.exe");
    runner.onRun(glimset, {});
    key(VbKey::D0);
    msgs.answer(Mb::No, QStringLiteral("初期化するフロッピーを Ａドライブにセットして下さい。"));
    key(VbKey::F3);
    EXPECT_TRUE(runner.starts().isEmpty());
    const QString noFloppy = QStringLiteral("このコンピュータにはフロッピードライブ（Ａドライブ）がありません。\rフォーマットはできません。");
    msgs.answer(Mb::Yes).answer(Mb::OK, noFloppy);
    key(VbKey::F3);
    const auto glimsetStarts = startsOf(glimset);
    ASSERT_EQ(glimsetStarts.size(), 1);
    EXPECT_EQ(glimsetStarts[0].mode, WaitMode::Detached);
    EXPECT_EQ(glimsetStarts[0].windowStyle, 1);
    EXPECT_EQ(msgs.texts().last(), noFloppy);
    EXPECT_EQ(current(), kOpt);
    EXPECT_TRUE(msgs.unexpected().isEmpty());
}

TEST_F(MenusTest, OptionMenuEndFollowsTheHandOffKey)
{
    struct Case {
        const char* value;
        const char* expected;
    } cases[] = {{"j", "MAINMENU"}, {"k", "SUBMENU"}, {"s", "MAINMENU"}, {"", "MAINMENU"}, {"K", "MAINMENU"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        nav.hide(current());
        nav.show(kOpt);
        setZivarir(QStringLiteral("重量集計"), QString::fromLatin1(c.value));
        escape();
        EXPECT_EQ(current(), QString::fromLatin1(c.expected));
    }
}

TEST_F(MenusTest, OptionMenuClearAllShowsItselfLast)
{
    const QString ombrel = QStringLiteral("\\qmv\\Ombrel.exe");
    key(VbKey::D0);
    runner.onRun(ombrel, [&](const ProcessStart&) {
        EXPECT_FALSE(nav.form(kOpt)->isVisible());
        EXPECT_FALSE(app.session.dbGenba);
        setSlot(1, QStringLiteral("工事名"), QStringLiteral("新しい名前"));
    });
    key(VbKey::F2);
    EXPECT_EQ(startsOf(ombrel).size(), 1);
    EXPECT_EQ(current(), kOpt);
    EXPECT_EQ(text(kOpt, QStringLiteral("lblKojNa")), QStringLiteral("新しい名前"));
    EXPECT_FALSE(app.session.dbGenba);  // closed until a menu's activation
    escape();
    EXPECT_TRUE(app.session.dbGenba);
}

// While a list is open in an entry (here slot 1's, by another program),
// the programs that replace or empty lists are not started: the clear-all
// program and the restore program say which project is being typed and
// that its entry must end first. Once it has ended they start.
TEST_F(MenusTest, OptionMenuStartsNoClearAllOrRestoreWhileAListIsOpenInAnEntry)
{
    const QString ombrel = QStringLiteral("\\qmv\\Ombrel.exe");
    const QString tilmark = QStringLiteral("\\qmv\\Tilmark.exe");
    key(VbKey::D0);
    runner.onRun(ombrel, {});
    runner.onRun(tilmark, {});
    const QString folder = nativeDir(QStringLiteral("\\QMV\\DATA\\GENBA001"));
    ASSERT_TRUE(QDir().mkpath(folder));
    {
        const qmv::test::LockHeldElsewhere entry(folder + QStringLiteral("/NewLines0123456789abcdef0123456789abcdef.lock"));
        const QString typed = QStringLiteral("工事[ 北棟 ]（GENBA001.MDB） は、いま入力中です。\r入力を終了してから、もう一度%1して下さい。");
        msgs.answer(Mb::OK, typed.arg(QStringLiteral("ごわさん")));
        key(VbKey::F2);
        msgs.answer(Mb::OK, typed.arg(QStringLiteral("リストア")));
        key(VbKey::F5);
        EXPECT_EQ(msgs.pending(), 0);
        EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
        EXPECT_TRUE(startsOf(ombrel).isEmpty());
        EXPECT_TRUE(startsOf(tilmark).isEmpty());
        EXPECT_EQ(current(), kOpt);
        EXPECT_TRUE(app.session.dbGenba);
    }
    key(VbKey::F2);
    key(VbKey::F5);
    EXPECT_EQ(startsOf(ombrel).size(), 1);
    EXPECT_EQ(startsOf(tilmark).size(), 1);
}

// zoriri at its second menu holds slot 1's list open, but no line of it;
// another program restores the slot, putting another file in its place. F3
// opens the entry on the list as restored, again after a second restore,
// and nothing is said of the file being read-only.
TEST_F(MenusTest, TheSecondMenusEntryOpensTheListAnotherProgramRestoredAfresh)
{
    key(VbKey::D0 + 2);
    ASSERT_EQ(current(), kSub);
    ASSERT_TRUE(app.session.dbGenba);
    for (int lines : {7, 3}) {
        SCOPED_TRACE(lines);
        qmv::test::replaceListElsewhere(DataRoot::resolve(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB")), lines);
        key(VbKey::F3);
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        ASSERT_EQ(current(), QStringLiteral("DADOR"));
        auto* entry = qobject_cast<shared::DADOR*>(nav.form(QStringLiteral("DADOR")));
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->grid()->rowCount(), lines);
        EXPECT_TRUE(msgs.shown().isEmpty()) << msgs.texts().join(u'\n').toStdString();
        escape();
        EXPECT_EQ(current(), kSub);
    }
}

// The clear-all program and the restore program run with every list of the
// data folder in their hands: an entry another program opens meanwhile is
// refused, saying a restore or a clearing is on; once they have ended it
// opens.
TEST_F(MenusTest, NoEntryOpensAListWhileTheClearAllOrTheRestoreProgramRuns)
{
    const QString ombrel = QStringLiteral("\\qmv\\Ombrel.exe");
    const QString tilmark = QStringLiteral("\\qmv\\Tilmark.exe");
    key(VbKey::D0);
    // Another program's entry, tried while the program runs.
    const auto entryElsewhere = [] {
        return qmv::test::entryElsewhereOpens(QStringLiteral("\\QMV\\DATA\\GENBA001"), QStringLiteral("GENBA001.MDB"));
    };
    std::optional<bool> whileOmbrel, whileTilmark;
    runner.onRun(ombrel, [&](const ProcessStart&) { whileOmbrel = entryElsewhere(); });
    runner.onRun(tilmark, [&](const ProcessStart&) { whileTilmark = entryElsewhere(); });
    key(VbKey::F2);
    key(VbKey::F5);
    EXPECT_EQ(startsOf(ombrel).size(), 1);
    EXPECT_EQ(startsOf(tilmark).size(), 1);
    EXPECT_EQ(whileOmbrel, std::optional<bool>(false));
    EXPECT_EQ(whileTilmark, std::optional<bool>(false));
    EXPECT_TRUE(entryElsewhere());
}

// The restore program may put back any list as a backup of it was taken:
// afterwards the menu says which lists it brought back with lines
// transferred since untransferred, which the next transfer would post a
// second time, or transferred otherwise than the stock was given, and says
// nothing of a list it left as it was, nor when it brought back nothing of
// the kind. What the program put back stays as it is.
TEST_F(MenusTest, TheRestoreProgramSaysWhichListsCameBackWithTransferredLinesUntransferred)
{
    const QString tilmark = QStringLiteral("\\qmv\\Tilmark.exe");
    const auto fill = [](Database& db, int lines) {
        for (int n = 1; n <= lines; ++n)
            db.exec(
                QStringLiteral("INSERT INTO 加工テーブル (_rowid, 行No, 頁, 行, 太さ, 伸定尺, 本数, 伸総計, 転日付) "
                               "VALUES (?, ?, 1, ?, 13, 7.0, 1, 2, '2024/05/03')"),
                {n, n, n});
    };
    fill(*app.session.dbGenba, 4);
    setSlot(2, QStringLiteral("工事名"), QStringLiteral("南棟"));
    ASSERT_TRUE(DataRoot::copyFile(QString::fromLatin1(schema::kGenbaTemplate),
                                   QStringLiteral("\\QMV\\DATA\\GENBA002.MDB"), false));
    fill(*DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA002.MDB")), 3);
    DatabaseRegistry::release(QStringLiteral("\\QMV\\DATA\\GENBA002.MDB"));
    const QString list1 = DataRoot::resolve(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"));
    const auto stamps = [&list1] {
        QStringList out;
        for (const QVariantMap& r : DatabaseRegistry::openNative(list1)->rows(
                 QStringLiteral("SELECT IFNULL(転日付, '-') AS d FROM 加工テーブル ORDER BY _rowid")))
            out << r.value(QStringLiteral("d")).toString();
        return out;
    };
    key(VbKey::D0);
    ASSERT_EQ(current(), kOpt);

    // Slot 1 put back as it was before two of its lines were transferred and
    // before the third was transferred again; slot 2 left as it is.
    runner.onRun(tilmark, [&](const ProcessStart&) {
        qmv::test::replaceListElsewhere(list1, [](Database& db) {
            db.exec(QStringLiteral("UPDATE 加工テーブル SET 転日付 = NULL WHERE _rowid IN (1, 2)"));
            db.exec(QStringLiteral("UPDATE 加工テーブル SET 転日付 = '2024/04/01' WHERE _rowid = 3"));
        });
    });
    msgs.answer(Mb::OK, QStringLiteral("工事[ 北棟 ]（GENBA001.MDB）\r　未転送に戻った行　2 行\r"
                                       "　転送日か数量が今と違う転送済みの行　1 行"));
    key(VbKey::F5);
    ASSERT_EQ(startsOf(tilmark).size(), 1);
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
    ASSERT_EQ(msgs.shown().size(), 1);
    const QString said = msgs.texts().front();
    EXPECT_TRUE(said.contains(QStringLiteral("在庫に二重に転送されます"))) << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("南棟"))) << said.toStdString();
    EXPECT_EQ(stamps(), (QStringList{QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("2024/04/01"),
                                     QStringLiteral("2024/05/03")}));
    EXPECT_EQ(current(), kOpt);

    // A restore that brings nothing of the kind back says nothing.
    msgs.clear();
    runner.onRun(tilmark, {});
    key(VbKey::F5);
    EXPECT_EQ(startsOf(tilmark).size(), 2);
    EXPECT_TRUE(msgs.shown().isEmpty()) << msgs.texts().join(u'\n').toStdString();
    EXPECT_EQ(current(), kOpt);
}

// ---------------------------------------------------------------- tally menu

TEST_F(MenusTest, TallyMenuInThisProgram)
{
    giveTheListARow();
    openDirectly(QStringLiteral("JSMENU"));
    for (const char* b : {"cmdShuukei", "cmdPGShuukei", "cmdKaiShuukei", "cmdBuiShuukei", "cmdVeredeS", "cmdExit"})
        EXPECT_TRUE(visible(QStringLiteral("JSMENU"), QString::fromLatin1(b))) << b;
    for (const char* b : {"cmdKeijoShuukei", "cmdKeijoPGShuukeia", "cmdTouroS", "cmdJustalS", "cmdDuvaruS",
                          "cmdVozarez", "cmdKaiBuiK", "fraCsv"})
        EXPECT_FALSE(visible(QStringLiteral("JSMENU"), QString::fromLatin1(b))) << b;
    key(VbKey::F4);
    key(VbKey::F2);
    key(VbKey::F12);
    EXPECT_TRUE(runner.starts().isEmpty());
    EXPECT_TRUE(msgs.shown().isEmpty());

    struct Case {
        int key;
        const char* form;
    } cases[] = {{VbKey::F1, "JS"}, {VbKey::F3, "PGJS"}, {VbKey::F8, "KAIJS"}, {VbKey::F9, "BUIJS"}};
    for (const Case& c : cases) {
        opensAndReturns(c.key, c.form, [&] {
            app.Zaisitu_Kubun = 3;
            app.Zairyou_Kubun = 2;
        });
        EXPECT_EQ(current(), QStringLiteral("JSMENU"));
        EXPECT_EQ(app.Zaisitu_Kubun, 0);
        EXPECT_EQ(app.Zairyou_Kubun, 0);
    }
    // F10 starts the floor/member tally even outside processing-date management.
    runner.onRun(QStringLiteral("\\qmv\\DadorTM\\Osbrin1.exe"), {});
    key(VbKey::F10);
    const auto starts = startsOf(QStringLiteral("\\qmv\\DadorTM\\Osbrin1.exe"));
    ASSERT_EQ(starts.size(), 1);
    EXPECT_EQ(starts[0].parsed.args, QStringList{QStringLiteral("4")});
    EXPECT_EQ(starts[0].mode, WaitMode::Poll);
    EXPECT_EQ(starts[0].windowStyle, 1);
    escape();
    EXPECT_EQ(current(), kSub);
}

TEST_F(MenusTest, TallyMenuShowsTheFloorMemberButtonForProcessingDates)
{
    Settings::SaveSetting(QStringLiteral("Dador"), QStringLiteral("出荷日設定"), QStringLiteral("出荷日"), QStringLiteral("2"));
    openDirectly(QStringLiteral("JSMENU"));
    EXPECT_TRUE(visible(QStringLiteral("JSMENU"), QStringLiteral("cmdKaiBuiK")));
    EXPECT_EQ(app.session.ShukkabiMode, 2);
}

TEST_F(MenusTest, TallyMenuInTheProcessingListProgram)
{
    app.session.PrgMode.clear();
    runner.setInstalled(QStringLiteral("\\qmv\\DADOR\\Justal.exe"));
    giveTheListARow();
    openDirectly(QStringLiteral("JSMENU"));
    EXPECT_TRUE(visible(QStringLiteral("JSMENU"), QStringLiteral("cmdJustalS")));
    EXPECT_FALSE(visible(QStringLiteral("JSMENU"), QStringLiteral("cmdVeredeS")));
    EXPECT_TRUE(visible(QStringLiteral("JSMENU"), QStringLiteral("cmdKeijoShuukei")));

    // An add-on that is not installed says so.
    msgs.answer(Mb::OK, QStringLiteral("Verede"));
    key(VbKey::F4);
    EXPECT_EQ(msgs.shown().size(), 1);

    // Every key of the full set, installed: the program it starts...
    const Start programs[] = {
        {VbKey::F2, "\\qmv\\Elbquin.exe", "", WaitMode::Wait, 1, "\\qmv"},
        {VbKey::F4, "\\qmv\\dador\\Verede.exe", "", WaitMode::Poll, 3, "\\qmv\\dador"},
        {VbKey::F6, "\\qmv\\dador\\Duvaru.exe", "", WaitMode::Poll, 3, "\\qmv\\dador"},
        {VbKey::F10, "\\qmv\\DadorTM\\Osbrin1.exe", "4", WaitMode::Poll, 1, ""},
        {VbKey::F11, "\\qmv\\Taskern.exe", "", WaitMode::Wait, 1, "\\qmv"},
        {VbKey::F12, "\\qmv\\dorvan2.exe", "", WaitMode::Detached, 3, "\\qmv"},
        {VbKey::D0, "\\qmv\\dador\\Justal.exe", "", WaitMode::Poll, 3, "\\qmv\\dador"},
        {VbKey::D0 + 1, "\\qmv\\dador\\Vozarez.exe", "", WaitMode::Poll, 3, "\\qmv\\dador"},
    };
    for (const Start& c : programs)
        expectStart(c);
    EXPECT_EQ(current(), QStringLiteral("JSMENU"));
    // ...and the tally form it opens.
    struct Tally {
        int key;
        const char* form;
    } tallies[] = {{VbKey::F1, "JS"},   {VbKey::F3, "PGJS"},  {VbKey::F5, "KEIJOJS"},
                   {VbKey::F7, "PKEIJOJS"}, {VbKey::F8, "KAIJS"}, {VbKey::F9, "BUIJS"}};
    for (const Tally& c : tallies)
        opensAndReturns(c.key, c.form);
    EXPECT_EQ(current(), QStringLiteral("JSMENU"));
    // Only the main keyboard's 0 and 1 count here.
    EXPECT_FALSE(nav.form(QStringLiteral("JSMENU"))->Form_KeyDown(VbKey::Numpad0, 0));
}

// ---------------------------------------------------------------- transfer menu

TEST_F(MenusTest, TransferMenuWithoutStockManagement)
{
    const QString t = QStringLiteral("TNSOMENU");
    openDirectly(t);
    EXPECT_EQ(app.ZorezKanriFlg, 0);
    EXPECT_EQ(app.NejiTensoFlg, 1);
    EXPECT_TRUE(nav.form(t)->control<QCheckBox>(QStringLiteral("NejiTenChk"))->isChecked());
    // Ticking the box at load saves the switch, as a click does.
    EXPECT_EQ(Settings::GetSetting(QStringLiteral("Dador"), QStringLiteral("在庫転送"), QStringLiteral("ネジ含む")),
              QStringLiteral("1"));
    EXPECT_EQ(text(t, QStringLiteral("lblKojno")), QStringLiteral("1"));
    EXPECT_EQ(text(t, QStringLiteral("lblKojna")), QStringLiteral("北棟"));
    // An empty list: every row may have been transferred.
    EXPECT_TRUE(visible(t, QStringLiteral("ALLTENMES")));
    for (const char* b : {"cmdNonTenso", "cmdPgTenso", "cmdKeijoTenso", "cmdKeijoPgTenso"})
        EXPECT_TRUE(visible(t, QString::fromLatin1(b)) && enabled(t, QString::fromLatin1(b))) << b;
    EXPECT_FALSE(app.session.dbGenba);  // closed again after the count

    struct Case {
        int key;
        const char* form;
    } cases[] = {{VbKey::F1, "TNSO"}, {VbKey::F3, "PGTNSO"}, {VbKey::F5, "KEJOTNSO"}, {VbKey::F7, "PGKJTNSO"}};
    for (const Case& c : cases)
        opensAndReturns(c.key, c.form, [&] {
            EXPECT_FALSE(nav.isLoaded(t));
            EXPECT_TRUE(app.session.dbGenba);  // the transfer form opened it
        });
    EXPECT_EQ(current(), t);
    key(VbKey::F9);
    EXPECT_EQ(current(), t);
    escape();
    EXPECT_EQ(current(), kSub);
    EXPECT_FALSE(nav.isLoaded(t));
}

// The keys the transfer menus' captions name are the keys that work: each
// leaves the menu for what its button opens. A button worked by clicking
// alone (the re-transfer) names none.
TEST_F(MenusTest, TransferMenuCaptionsNameOnlyKeysThatWork)
{
    const QRegularExpression named(QStringLiteral("（(F(\\d+)|Esc)）"));
    for (const QString& menu : {QStringLiteral("TNSOMENU"), QStringLiteral("STNSOMENU")}) {
        openDirectly(menu);
        ASSERT_EQ(current(), menu);
        std::vector<std::pair<QString, int>> keyed;
        for (const QPushButton* b : nav.form(menu)->findChildren<QPushButton*>()) {
            const QRegularExpressionMatch m = named.match(b->text());
            if (m.hasMatch())
                keyed.emplace_back(b->objectName(), m.captured(2).isEmpty() ? int(VbKey::Escape)
                                                                            : VbKey::F1 + m.captured(2).toInt() - 1);
        }
        ASSERT_FALSE(keyed.empty());
        for (const auto& [button, vbKey] : keyed) {
            SCOPED_TRACE((menu + u' ' + button).toStdString());
            openDirectly(menu);
            key(vbKey);
            EXPECT_NE(current(), menu);
        }
    }
    EXPECT_TRUE(msgs.shown().isEmpty());
}

TEST_F(MenusTest, TransferMenuNoticeFollowsUntransferredRows)
{
    addListRow(1, QStringLiteral("2024/01/05"));
    addListRow(2, QVariant());
    openDirectly(QStringLiteral("TNSOMENU"));
    EXPECT_FALSE(visible(QStringLiteral("TNSOMENU"), QStringLiteral("ALLTENMES")));
}

TEST_F(MenusTest, TransferMenuShippingDateModeHidesShapeButtonsButKeysWork)
{
    app.session.ShukkabiMode = 1;
    openDirectly(QStringLiteral("TNSOMENU"));
    EXPECT_FALSE(visible(QStringLiteral("TNSOMENU"), QStringLiteral("cmdKeijoTenso")));
    key(VbKey::F5);
    EXPECT_EQ(current(), QStringLiteral("KEJOTNSO"));
}

TEST_F(MenusTest, TransferMenuUnderStockManagement)
{
    env.writeFile(QStringLiteral("\\QMV\\DATA\\ZOREZ_KANRI.mdb"), "");
    for (int i = 0; i < 12; ++i)
        setSlot(1, QStringLiteral("SD%1").arg(QList<int>{10, 13, 16, 19, 22, 25, 29, 32, 35, 38, 41, 51}[i]), 3);
    setSlot(1, QStringLiteral("メーカーNo"), 2);
    openDirectly(QStringLiteral("TNSOMENU"));
    EXPECT_EQ(app.ZorezKanriFlg, 1);
    EXPECT_FALSE(visible(QStringLiteral("TNSOMENU"), QStringLiteral("cmdKeijoTenso")));
    EXPECT_FALSE(visible(QStringLiteral("TNSOMENU"), QStringLiteral("cmdKeijoPgTenso")));
    key(VbKey::F5);
    key(VbKey::F7);
    EXPECT_EQ(current(), QStringLiteral("TNSOMENU"));
    key(VbKey::F1);
    EXPECT_EQ(current(), QStringLiteral("TNSO"));
}

TEST_F(MenusTest, TransferMenuLocksTheTransfersWhileGradesAreMissing)
{
    env.writeFile(QStringLiteral("\\QMV\\DATA\\ZOREZ_KANRI.mdb"), "");
    for (const QVariant& missing : {QVariant(0), QVariant()}) {
        SCOPED_TRACE(missing.isNull() ? "Null" : "0");
        for (int d : {10, 13, 16, 19, 22, 25, 29, 32, 35, 38, 41, 51})
            setSlot(1, QStringLiteral("SD%1").arg(d), 3);
        setSlot(1, QStringLiteral("メーカーNo"), 2);
        setSlot(1, QStringLiteral("SD41"), missing);
        msgs.answer(Mb::OK, QStringLiteral("登録してから転送して下さい！"));
        openDirectly(QStringLiteral("TNSOMENU"));
        EXPECT_EQ(msgs.texts().last(),
                  QStringLiteral("工事名登録で\r\r異形鉄筋のＳＤ及びメーカー名を\r\r登録してから転送して下さい！"));
        for (const char* b : {"cmdNonTenso", "cmdPgTenso", "cmdKeijoTenso", "cmdKeijoPgTenso", "Command1"})
            EXPECT_FALSE(enabled(QStringLiteral("TNSOMENU"), QString::fromLatin1(b))) << b;
        // The rest of the load still runs: the notice for an empty list, and
        // the shape transfers hidden under stock management.
        EXPECT_TRUE(visible(QStringLiteral("TNSOMENU"), QStringLiteral("ALLTENMES")));
        EXPECT_FALSE(visible(QStringLiteral("TNSOMENU"), QStringLiteral("cmdKeijoTenso")));
        EXPECT_FALSE(visible(QStringLiteral("TNSOMENU"), QStringLiteral("cmdKeijoPgTenso")));
        EXPECT_TRUE(visible(QStringLiteral("TNSOMENU"), QStringLiteral("cmdNonTenso")));
        for (int k : {int(VbKey::F1), int(VbKey::F3), int(VbKey::F5), int(VbKey::F7)})
            key(k);
        EXPECT_EQ(current(), QStringLiteral("TNSOMENU"));
        escape();
        EXPECT_EQ(current(), kSub);
    }
}

TEST_F(MenusTest, RetransferWarnsThreeTimesAndAsks)
{
    openDirectly(QStringLiteral("TNSOMENU"));
    msgs.answer(Mb::No, QStringLiteral("再転送を使うと在庫データがダブります！！！"));
    click(QStringLiteral("TNSOMENU"), QStringLiteral("Command1"));
    EXPECT_EQ(msgs.beeps(), 3);
    EXPECT_EQ(current(), QStringLiteral("TNSOMENU"));
    msgs.answer(Mb::Yes);
    click(QStringLiteral("TNSOMENU"), QStringLiteral("Command1"));
    EXPECT_EQ(current(), QStringLiteral("STNSOMENU"));
    escape();
    EXPECT_EQ(current(), kSub);
}

TEST_F(MenusTest, ThreadedBarSwitchIsSaved)
{
    Settings::SaveSetting(QStringLiteral("Dador"), QStringLiteral("在庫転送"), QStringLiteral("ネジ含む"), QStringLiteral("0"));
    openDirectly(QStringLiteral("TNSOMENU"));
    auto* box = nav.form(QStringLiteral("TNSOMENU"))->control<QCheckBox>(QStringLiteral("NejiTenChk"));
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(app.NejiTensoFlg, 0);
    box->click();
    EXPECT_EQ(app.NejiTensoFlg, 1);
    EXPECT_EQ(Settings::GetSetting(QStringLiteral("Dador"), QStringLiteral("在庫転送"), QStringLiteral("ネジ含む")),
              QStringLiteral("1"));
}

// ---------------------------------------------------------------- report menu

TEST_F(MenusTest, ReportMenuKeys)
{
    const QString n = QStringLiteral("NIPOMENU");
    openDirectly(n);
    struct Case {
        int key;
        const char* form;
    } cases[] = {{VbKey::F1, "NIPPO"},    {VbKey::F2, "NIPPOSYUSEI"}, {VbKey::F3, "GEPPO"},
                 {VbKey::F4, "NIPPOKEI"}, {VbKey::F5, "GEPPOKEI"},    {VbKey::F6, "NENPPOKEI"}};
    for (const Case& c : cases)
        opensAndReturns(c.key, c.form);
    EXPECT_EQ(current(), n);
    key(VbKey::F7);
    key(VbKey::D0 + 1);
    EXPECT_EQ(current(), n);
    key(VbKey::F8);
    EXPECT_EQ(current(), QStringLiteral("NIPO_GOWASAN"));
    nav.hide(current());
    nav.show(n);
    setZivarir(QStringLiteral("重量集計"), QStringLiteral("k"));
    escape();
    EXPECT_EQ(current(), kSub);
}

} // namespace
} // namespace qmv::zoriri::test
