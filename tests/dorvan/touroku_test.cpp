/*
 * Starts the touroku form with real database files in a test data folder, works it by its named
 * controls and keys, and checks what comes of it. The results are read in three places: the table
 * 登録名 through a handle of the test's own, the form's widgets, and the fields of the shared
 * DorvanApp. The fixture prepares three names that are already picked, and start() then registers
 * the forms and shows touroku, so anything a test wants changed in the files or the scripted
 * messages has to be done before that call. Tests that take a database file away drop their own
 * handle and close the registry first.
 */
#include "dorvan/DorvanFixture.h"
#include "dorvan/DorvanForms.h"
#include "dorvan/forms/touroku.h"
#include "platform/core/DataRoot.h"
#include "platform/core/MessageService.h"
#include "platform/core/SettingsStore.h"
#include "platform/core/SystemInfo.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/process/ProcessRunner.h"
#include "platform/ui/TextBox.h"
#include "shared/schema/Schema.h"
#include "support/WindowActivation.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace qmv::dorvan::test {
namespace {

// The form under test is reached through nav and is not a member. hiroi is the test's own handle
// on HIROI001.mdb; pick() reads through it, so pick() cannot be used once a test has reset it.
class TourokuTest : public DorvanDataTest {
protected:
    std::shared_ptr<Database> hiroi;

    // The base class goes first because the database path and addRow() rest on what it sets up.
    // The tables come before the names, and the names before the line that refers to name 1.
    void SetUp() override
    {
        DorvanDataTest::SetUp();
        // A pinned clock skips the pause of a start with a mode.
        SystemInfo::setFixedNow(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)));
        hiroi = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\HIROI001.mdb"), true);
        // A table that is there already is left alone; only absent ones are created.
        for (const TableDef& t : schema::hiroiTables())
            if (!hiroi->tableExists(t.name))
                hiroi->createTable(t);
        // 表示番号 is the pick mark, and it starts at 1 for every name. A start that clears the picks
        // can so be told from one that keeps them. The weight columns are not given, so they stay
        // NULL until something computes them.
        for (int n : {1, 2, 3})
            hiroi->exec(QStringLiteral("INSERT INTO 登録名 (登録AN, 登録名, 表示番号) VALUES (?, ?, 1)"),
                        {n, QStringLiteral("名%1").arg(n)});
        // Name 1: D51 over 10,000 mm, 159 kg installed.
        addRow({{QStringLiteral("登録名"), 1}, {QStringLiteral("太さ"), 51}, {QStringLiteral("伸切寸"), 10000},
                {QStringLiteral("合計"), 1}, {QStringLiteral("本数"), 1}, {QStringLiteral("ヶ所"), 1},
                {QStringLiteral("予備2"), 1}});
        // The fixture's own handle on the line data is let go before the form starts. A test that
        // must change the lines opens GENBA001.MDB again and drops it before start().
        genba.reset();
        // Boxes that no test has scripted pass without notice. A test that cares about them
        // replaces this handler.
        msgs.setOnUnexpected([](const QString&) {});
    }
    // The pinned clock is static state and would reach into the next test, so it is released here
    // with a null time. The database handle goes before the base class clears up.
    void TearDown() override
    {
        hiroi.reset();
        SystemInfo::setFixedNow(QDateTime());
        DorvanDataTest::TearDown();
    }

    // Shows the form as the program does with the given command line. The profile is set before
    // the forms are registered, and the forms have to be registered before show() can find one by
    // name. The text "2" ends up in app.TourokuStartArg as the number 2.
    void start(const QString& arguments)
    {
        app.profile = DorvanProfile::dorvan2();
        registerDorvanForms(nav, app, arguments);
        nav.show(QStringLiteral("touroku"));
        // What the start leaves in front has the keyboard: the list, or with
        // mode 2 or 3 the tally it runs at once, which stands over the list
        // (the list itself is never active then).
        qmv::test::waitActiveOnDesktop(nav.current());
    }
    // Looked up by name at each call, so the pointer is good only while the form is loaded. c()
    // uses it without a check; a test in which the load might fail asserts on form() first.
    Form* form() const { return nav.form(QStringLiteral("touroku")); }
    template <typename T> T* c(const char* name) const { return form()->control<T>(QString::fromLatin1(name)); }
    // Returns the lines from top to bottom, so a comparison checks their order as well as their
    // text.
    QStringList listLines() const
    {
        QStringList out;
        for (int i = 0; i < c<QListWidget>("List1")->count(); ++i)
            out << c<QListWidget>("List1")->item(i)->text();
        return out;
    }
    // Gives 1 for a picked name and 0 for one that is not. toInt() also turns a NULL into 0, so
    // the two cannot be told apart here.
    int pick(int number) { return hiroi->scalar(QStringLiteral("SELECT 表示番号 FROM 登録名 WHERE 登録AN = ?"), {number}).toInt(); }
    // The text replaces what the box held, and Return goes to the form, not to the box. The form
    // therefore has to be active and the box focused first, with the events processed so that
    // focus handlers have run before the text is set.
    void typeInto(const char* box, const QString& text)
    {
        TextBox* b = c<TextBox>(box);
        form()->activateWindow();
        qmv::test::waitActiveOnDesktop(form());
        b->setFocus();
        QApplication::processEvents();
        b->setText(text);
        form()->sendKey(VbKey::Return);
    }

    ScriptedMessages msgs;
    RecordingProcessRunner runner;
    DorvanApp app;
    Navigator nav;
};

// Without a mode the load does its full work: it computes the weights of the names and takes back
// the picks that SetUp() made.
TEST_F(TourokuTest, LoadWithoutArgumentsComputesWeightsAndClearsPicks)
{
    start(QString());
    ASSERT_NE(form(), nullptr);
    // The line of name 1 is one bar of 10 m at 15.9 kg per metre: 15.9 * 10 = 159.
    EXPECT_EQ(hiroi->scalar(QStringLiteral("SELECT 取付重量合計 FROM 登録名 WHERE 登録AN = 1")).toInt(), 159);
    EXPECT_EQ(hiroi->scalar(QStringLiteral("SELECT 取付重量合計 FROM 登録名 WHERE 登録AN = 2")).toInt(), 0);
    for (int n : {1, 2, 3})
        EXPECT_EQ(pick(n), 0);
    EXPECT_TRUE(listLines().isEmpty());
    EXPECT_EQ(app.SyukeiKubun, 6);
    EXPECT_EQ(app.TourokuSumDone, 1);
}

// With mode 2 the picks of SetUp() are the input of the tally, so clearing them would leave it
// nothing to run on.
TEST_F(TourokuTest, ModeTwoKeepsThePicksAndComputesNothing)
{
    start(QStringLiteral("2"));
    EXPECT_EQ(app.TourokuStartArg, 2);
    EXPECT_EQ(app.TourokuArgFlag, 1);
    for (int n : {1, 2, 3})
        EXPECT_EQ(pick(n), 1);
    // isNull() rather than a comparison with 0: a computed weight of zero would pass for an
    // untouched column otherwise.
    EXPECT_TRUE(hiroi->scalar(QStringLiteral("SELECT 取付重量合計 FROM 登録名 WHERE 登録AN = 1")).isNull());
    // Modes 2 and 3 run the tally at once: the names are picked, so JS shows.
    EXPECT_TRUE(nav.isLoaded(QStringLiteral("JS")));
}

// The start without arguments has cleared the picks, so the first click sets the mark and the
// second takes it back. Table and list must change together each time.
TEST_F(TourokuTest, ClickTogglesANameAndItsLine)
{
    start(QString());
    auto* grid = c<DataGrid>("tourokumei");
    grid->clickCell(0, 1);
    EXPECT_EQ(pick(1), 1);
    // A line is the number, a hyphen and the name.
    EXPECT_EQ(listLines(), QStringList{QStringLiteral("1-名1")});
    grid->clickCell(0, 1);
    EXPECT_EQ(pick(1), 0);
    EXPECT_TRUE(listLines().isEmpty());
}

// Both ends belong to the range: 2 to 3 marks names 2 and 3 and leaves name 1 as it was.
TEST_F(TourokuTest, RangePicksEveryNameInIt)
{
    start(QString());
    typeInto("DelSNo", QStringLiteral("2"));
    // Enter in the start box only moves the dialogue on to the end number; the picks change with
    // Enter in the end box.
    EXPECT_EQ(c<QLabel>("MSGB")->text(), QStringLiteral("範囲の終了　登録名番号を入力し　Enter"));
    TextBox* end = c<TextBox>("DelENo");
    end->setFocus();
    QApplication::processEvents();
    end->setText(QStringLiteral("3"));
    // Here the key goes to the end box itself as a Qt event, unlike typeInto(), which sends it to
    // the form.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(end, &enter);
    EXPECT_EQ(pick(1), 0);
    EXPECT_EQ(pick(2), 1);
    EXPECT_EQ(pick(3), 1);
    EXPECT_EQ(listLines(), (QStringList{QStringLiteral("2-名2"), QStringLiteral("3-名3")}));
}

// A start of 3 with an end of 2 is not swapped round: the hint asks for both numbers again and no
// name is marked.
TEST_F(TourokuTest, ReversedRangeChangesNothing)
{
    start(QString());
    typeInto("DelSNo", QStringLiteral("3"));
    TextBox* end = c<TextBox>("DelENo");
    end->setFocus();
    QApplication::processEvents();
    end->setText(QStringLiteral("2"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(end, &enter);
    EXPECT_EQ(c<QLabel>("MSGB")->text(), QStringLiteral("範囲の開始・終了　登録名番号を確認し　Enter"));
    for (int n : {1, 2, 3})
        EXPECT_EQ(pick(n), 0);
}

TEST_F(TourokuTest, TallyNeedsAPickedName)
{
    start(QString());
    // Takes away the handler that swallowed unscripted boxes, so that the scripted answer below
    // stands for the one box expected.
    msgs.setOnUnexpected({});
    msgs.answer(Mb::OK, QStringLiteral("登録名を選択して下さい"));
    form()->sendKey(VbKey::F1);
    EXPECT_FALSE(nav.isLoaded(QStringLiteral("JS")));
    // Nothing pending means the box really came up and used its answer.
    EXPECT_EQ(msgs.pending(), 0);
    // One picked name is enough for F1 to go through to JS.
    c<DataGrid>("tourokumei")->clickCell(1, 1);
    form()->sendKey(VbKey::F1);
    EXPECT_TRUE(nav.isLoaded(QStringLiteral("JS")));
    EXPECT_EQ(app.TourokuSyukeiFlag, 1);
}

TEST_F(TourokuTest, SortClearsTheSelection)
{
    // Mode 2 is used because it keeps the picks at 1; after a start without arguments there would
    // be nothing for the sort to clear. It also leaves JS standing over the list, so JS is
    // unloaded before the button is clicked.
    start(QStringLiteral("2"));
    nav.unload(QStringLiteral("JS"));
    c<QPushButton>("Command1")->click();
    for (int n : {1, 2, 3})
        EXPECT_EQ(pick(n), 0);
    EXPECT_TRUE(listLines().isEmpty());
}

TEST_F(TourokuTest, MissingTakeOffDatabaseShowsAnEmptyListWithOneMessage)
{
    // Both the test's handle and the registry's databases are closed before the file is removed,
    // so the start has to look for the file again.
    hiroi.reset();
    DatabaseRegistry::closeAll();
    QFile::remove(DataRoot::resolve(QStringLiteral("\\QMV\\DATA\\HIROI001.mdb")));
    msgs.setOnUnexpected({});
    msgs.answer(Mb::OK, QStringLiteral("HIROI001"));
    // The fresh master lacks grade names: one box each, answered.
    for (int i = 0; i < 10; ++i)
        msgs.answer(Mb::OK);
    // The same steps as start(), but without waiting for a window to become active.
    app.profile = DorvanProfile::dorvan2();
    registerDorvanForms(nav, app, QString());
    nav.show(QStringLiteral("touroku"));
    EXPECT_FALSE(app.ending);
    // Exactly one box may name the file, however many others the load shows. The comparison
    // ignores case, so another spelling of the name counts too.
    EXPECT_EQ(msgs.texts().filter(QStringLiteral("HIROI001"), Qt::CaseInsensitive).size(), 1) << msgs.texts().join(u'|').toStdString();
    // With no names in the list none can be picked, so F1 must not get as far as the tally.
    form()->sendKey(VbKey::F1);
    EXPECT_FALSE(nav.isLoaded(QStringLiteral("JS")));
}

TEST_F(TourokuTest, ATakeOffDatabaseWithoutItsNameTableIsSaidAndLeftAsItIs)
{
    // As another program or a damaged copy leaves it: the list's lines still
    // carry name 1, the file has no table of names.
    hiroi->exec(QStringLiteral("DROP TABLE 登録名"));
    hiroi.reset();
    DatabaseRegistry::closeAll();
    const QString file = DataRoot::resolve(QStringLiteral("\\QMV\\DATA\\HIROI001.mdb"));
    // Reads the whole file, or gives an empty array if it cannot be opened.
    const auto bytes = [&file] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray before = bytes();
    // Two failed reads would compare equal at the end, so the first one has to have content.
    ASSERT_FALSE(before.isEmpty());
    msgs.setOnUnexpected({});
    msgs.answer(Mb::OK, QStringLiteral("HIROI001.mdb]に登録名のテーブルがありません。"));
    for (int i = 0; i < 10; ++i)
        msgs.answer(Mb::OK);
    start(QString());
    ASSERT_NE(form(), nullptr);
    EXPECT_FALSE(app.ending);
    const QStringList said = msgs.texts().filter(QStringLiteral("HIROI001"), Qt::CaseInsensitive);
    ASSERT_EQ(said.size(), 1) << msgs.texts().join(u'|').toStdString();
    EXPECT_TRUE(said.front().contains(QStringLiteral("ファイルはそのままにします"))) << said.front().toStdString();
    EXPECT_EQ(c<DataGrid>("tourokumei")->rowCount(), 0);
    // Closing comes before the second read, so that a change still held by an open database would
    // show in the bytes.
    DatabaseRegistry::closeAll();
    EXPECT_EQ(bytes(), before);
    // The path is already resolved, hence openNative(). The table must still be absent: the start
    // may not create it in a file that lacks it.
    auto check = DatabaseRegistry::openNative(file);
    EXPECT_FALSE(check->tableExists(QStringLiteral("登録名")));
}

TEST_F(TourokuTest, EscapeEndsTheProgram)
{
    start(QString());
    form()->sendKey(VbKey::Escape);
    EXPECT_TRUE(app.ending);
}

} // namespace
} // namespace qmv::dorvan::test

namespace qmv::dorvan::test {
namespace {

// Customer 5 stands in both databases under different names. The label has to show the one from
// kyaku.mdb, not the copy in TORVEL.MDB.
TEST_F(TourokuTest, CustomerNameComesFromTheCustomerDatabase)
{
    auto master = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\TORVEL.MDB"));
    master->exec(QStringLiteral("UPDATE 工事テーブル SET 工事名 = ?, 取引先コード = 5 WHERE 番号 = 1"), {QStringLiteral("本社ビル")});
    // Any customer 5 already there is deleted first, so that the insert leaves exactly one row for
    // the code.
    master->exec(QStringLiteral("DELETE FROM T_取引先 WHERE 会社コード = 5"));
    master->exec(QStringLiteral("INSERT INTO T_取引先 (会社コード, 会社名) VALUES (5, ?)"), {QStringLiteral("古い写し")});
    auto kyaku = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\kyaku.mdb"));
    kyaku->exec(QStringLiteral("DELETE FROM T_取引先 WHERE 会社コード = 5"));
    kyaku->exec(QStringLiteral("INSERT INTO T_取引先 (会社コード, 会社名) VALUES (5, ?)"), {QStringLiteral("顧客商事")});
    // The test's handles are given up before the form opens the same files.
    master.reset();
    kyaku.reset();
    start(QString());
    EXPECT_EQ(c<QLabel>("lblKojNo")->text(), QStringLiteral("1"));
    EXPECT_EQ(c<QLabel>("lblKojNa")->text(), QStringLiteral("本社ビル"));
    EXPECT_EQ(c<QLabel>("lblKykCd")->text(), QStringLiteral("5"));
    EXPECT_EQ(c<QLabel>("lblKykNa")->text(), QStringLiteral("顧客商事"));
}

} // namespace
} // namespace qmv::dorvan::test

namespace qmv::dorvan::test {
namespace {

// The wait window when it is up; null otherwise.
QWidget* shownWaitWindow()
{
    // Goes by object name through Qt's list of top-level windows, because no pointer to the wait
    // window is at hand. A hidden one counts as absent.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("WaitFrm") && w->isVisible())
            return w;
    return nullptr;
}

TEST_F(TourokuTest, WaitWindowStandsThroughTheLoadAndItsMessagesOnly)
{
    // Without the take-off database the load says so: under the wait window.
    hiroi.reset();
    DatabaseRegistry::closeAll();
    QFile::remove(DataRoot::resolve(QStringLiteral("\\QMV\\DATA\\HIROI001.mdb")));
    int boxes = 0;
    int boxesUnderWait = 0;
    QString caption;
    // The handler runs while a box is up, which is the one moment during the load when the test
    // can look for the wait window. Counting all boxes and those under the window separately shows
    // whether one came without it.
    msgs.setOnUnexpected([&](const QString&) {
        ++boxes;
        if (QWidget* w = shownWaitWindow()) {
            ++boxesUnderWait;
            caption = w->windowTitle() + u'|' + w->findChild<QLabel*>(QStringLiteral("Label1"))->text();
        }
    });
    start(QString());
    // With no box at all the comparison below would be 0 == 0 and prove nothing.
    ASSERT_GT(boxes, 0);
    EXPECT_EQ(boxesUnderWait, boxes);
    EXPECT_EQ(caption, QStringLiteral("計算中|計算中です　しばらくお待ち下さい"));
    EXPECT_EQ(shownWaitWindow(), nullptr);
}

TEST_F(TourokuTest, ComparisonItemBoxHintsAndStoresOnlyOneToThree)
{
    start(QString());
    TextBox* box = c<TextBox>("TaihiKmkT");
    form()->activateWindow();
    box->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(c<QLabel>("MSGB")->text(), QStringLiteral("対比表印刷項目を 1～3 で選んで　Enter"));
    // The whole text is selected on entry, so typing replaces the old number.
    EXPECT_EQ(box->selectedText(), box->text());
    struct {
        const char* typed;
        int stored;        // 対比表項目 afterwards (1 when left alone)
        bool staysInBox;
    } cases[] = {{"0", 1, true}, {"4", 1, true}, {"2", 2, false}, {"3", 3, false}};
    // The refused values come first, while the setting still reads 1; after them 2 and 3 are
    // stored in turn, which is why the application ends with 3.
    for (const auto& k : cases) {
        // An accepted value moves the focus on to DelSNo, so each round has to come back to the
        // box.
        box->setFocus();
        QApplication::processEvents();
        box->setText(QString::fromLatin1(k.typed));
        form()->sendKey(VbKey::Return);
        QApplication::processEvents();
        EXPECT_EQ(Settings::GetSettingInt(QStringLiteral("Dador"), QStringLiteral("重量集計"), QStringLiteral("対比表項目"), 1),
                  k.stored)
            << k.typed;
        EXPECT_EQ(box->hasFocus(), k.staysInBox) << k.typed;
        if (!k.staysInBox) {
            EXPECT_TRUE(c<TextBox>("DelSNo")->hasFocus()) << k.typed;
        }
    }
    EXPECT_EQ(app.Taihi_Koumoku, 3);
}

TEST_F(TourokuTest, StartBoxStepsThroughTheNamesAndAnswersEscWhilePreviewIsOff)
{
    start(QString());
    TextBox* startBox = c<TextBox>("DelSNo");
    form()->activateWindow();
    startBox->setFocus();
    QApplication::processEvents();
    // Sends the key to the given widget and lets its consequences, such as a change of focus,
    // happen before returning.
    auto press = [&](QWidget* w, Qt::Key key) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
        QApplication::processEvents();
    };
    // The name the grid's data source stands on, which the arrow keys in the start box move.
    auto current = [&] { return c<DataGrid>("tourokumei")->DataSource()->field(QStringLiteral("登録AN")).toInt(); };
    ASSERT_EQ(current(), 1);
    press(startBox, Qt::Key_Down);
    press(startBox, Qt::Key_Down);
    EXPECT_EQ(current(), 3);
    press(startBox, Qt::Key_Down);  // the last name: stays
    EXPECT_EQ(current(), 3);
    press(startBox, Qt::Key_Up);
    EXPECT_EQ(current(), 2);

    // Into the end box (preview off), back up to the start box: Esc there
    // gives the hint and turns the preview on, without ending.
    TextBox* endBox = c<TextBox>("DelENo");
    endBox->setFocus();
    QApplication::processEvents();
    press(endBox, Qt::Key_Up);
    ASSERT_TRUE(startBox->hasFocus());
    press(startBox, Qt::Key_Escape);
    EXPECT_FALSE(app.ending);
    EXPECT_TRUE(c<QLabel>("MSGB")->text().startsWith(QStringLiteral("登録名の ０ をクリックして")));
    EXPECT_TRUE(form()->keyPreview());
    // With the preview on, a second Esc ends the program.
    form()->sendKey(VbKey::Escape);
    EXPECT_TRUE(app.ending);
}

} // namespace
} // namespace qmv::dorvan::test

namespace qmv::dorvan::test {
namespace {

TEST_F(TourokuTest, WithoutTheTakeOffDatabaseTheRangeBoxesDoNothing)
{
    hiroi.reset();
    DatabaseRegistry::closeAll();
    QFile::remove(DataRoot::resolve(QStringLiteral("\\QMV\\DATA\\HIROI001.mdb")));
    start(QString());
    ASSERT_NE(form(), nullptr);
    ASSERT_FALSE(app.ending);
    // Drops the boxes of the load. From here on any box at all fails the test.
    msgs.clear();
    msgs.setOnUnexpected([](const QString& text) { ADD_FAILURE() << "unscripted box: " << text.toStdString(); });
    // Enter in the start box, then in the end box, empty or with a number.
    typeInto("DelSNo", QString());
    TextBox* end = c<TextBox>("DelENo");
    // Empty, zero, and a number that would be a name if the database were there.
    for (const QString& typed : {QString(), QStringLiteral("0"), QStringLiteral("3")}) {
        end->setFocus();
        QApplication::processEvents();
        end->setText(typed);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(end, &enter);
        QApplication::processEvents();
    }
    EXPECT_FALSE(app.ending);
    EXPECT_TRUE(listLines().isEmpty());
    EXPECT_TRUE(nav.isLoaded(QStringLiteral("touroku")));
}

TEST_F(TourokuTest, NamesKeepNoWeightsOnceNoLineCarriesAName)
{
    // Old totals other than zero, so that a 0 afterwards proves the load wrote it and did not just
    // find nothing.
    hiroi->exec(QStringLiteral("UPDATE 登録名 SET 定尺重量合計 = 50, 取付重量合計 = 40"));
    genba = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"));
    // Takes the name off every line, so no name has anything to add up.
    genba->exec(QStringLiteral("UPDATE 加工テーブル SET 登録名 = NULL"));
    genba.reset();
    start(QString());
    ASSERT_NE(form(), nullptr);
    for (int n : {1, 2, 3}) {
        EXPECT_EQ(hiroi->scalar(QStringLiteral("SELECT 定尺重量合計 FROM 登録名 WHERE 登録AN = ?"), {n}).toInt(), 0) << n;
        EXPECT_EQ(hiroi->scalar(QStringLiteral("SELECT 取付重量合計 FROM 登録名 WHERE 登録AN = ?"), {n}).toInt(), 0) << n;
    }
    // The grid shows the zero as a figure, not as a blank cell.
    EXPECT_EQ(c<DataGrid>("tourokumei")->cellText(0, 4), QStringLiteral("0"));
}

} // namespace
} // namespace qmv::dorvan::test
