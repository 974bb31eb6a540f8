// The free-layout choice driven by its keys and controls: the layout boxes
// with their paper check, the start position, the papers, the band colours,
// the tag printer, Esc and the close box, and the tag print handing its
// rows on with the number chosen there.

#include "shared/forms/tags/TagForms.h"

#include "platform/core/IniFile.h"
#include "platform/core/MessageService.h"
#include "platform/core/SettingsStore.h"
#include "platform/db/Database.h"
#include "platform/process/ProcessRunner.h"
#include "platform/ui/TextBox.h"
#include "shared/ModuleLookups.h"
#include "shared/reports/ReportTestSupport.h"
#include "shared/schema/Schema.h"
#include "shared/tags/TagDataFile.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace qmv;
using namespace qmv::shared::forms;

namespace {

const QString kForm = QStringLiteral("PRTEFULfr");
// Two boxes per paper, T before K. The defaults test walks this array by index, so the order of
// both lists must agree.
const char* const kBoxes[] = {"PREfu1T", "PREfu1K", "PREfu3T", "PREfu3K", "PREfu5T",
                              "PREfu5K", "PREfu7T", "PREfu7K", "PREfu9T", "PREfu9K"};

QString zev(const char* key)
{
    return Ini::GetPrivateProfileString("zev", QString::fromUtf8(key), "", schema::kZavuvIni);
}

class PrtefulfrTest : public test::ReportTest {
protected:
    ScriptedMessages msgs;
    Navigator nav;
    // Tells a callback that came without a choice from one that never came, since `result` is
    // empty in both cases.
    bool answered = false;
    std::optional<FreeLayoutChoice> result;

    void SetUp() override
    {
        ReportTest::SetUp();
        s.CurKojNo = 1;
        s.dbTorvel = test::makeDb(schema::kTorvel, schema::torvelTables());
        test::insertRow(*s.dbTorvel, "工事テーブル", {{"番号", 1}});
        // The tag printer's layouts and their papers.
        auto efu = test::makeDb(QString::fromLatin1(shared::kEfuDatabase), schema::efuLayoutTables());
        // Each pair is a layout number and its paper. The box tests rely on these: 12 and 13 are
        // on papers 1 and 10, 20 and 21 on 0 and 6, 40 on 3. A number not listed, such as 77,
        // counts as no layout.
        efu->exec("INSERT INTO 基本設定 (エフ番号, 用紙) VALUES (12, 1), (13, 10), (20, 0), (21, 6), (30, 2), (40, 3)");
        efu.reset();
        // Leaves no connection open on the layout file, so the forms start by opening it
        // themselves.
        DatabaseRegistry::closeAll();
        nav.setOnAllClosed([] {});
    }
    void TearDown() override
    {
        EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join("\n").toStdString();
        ReportTest::TearDown();
    }
    void open(const FreeLayoutProfile& profile = FreeLayoutProfile::dador())
    {
        // Cleared on each opening, or the answer to an earlier one would satisfy the checks.
        answered = false;
        chooseFreeLayout(nav, s, profile, [this](std::optional<FreeLayoutChoice> c) {
            answered = true;
            result = c;
        });
        ASSERT_TRUE(nav.isLoaded(kForm));
    }
    Form* form() const { return nav.form(kForm); }
    TextBox* box(const char* name) const { return form()->control<TextBox>(QString::fromLatin1(name)); }
    QString message() const { return form()->control<QLabel>("lblMes")->text(); }
    void enter(const char* name, const QString& text)
    {
        // Return is sent to the form, not to the box, so the box needs the focus first for the
        // entry to be taken as its own.
        box(name)->setFocus();
        box(name)->setText(text);
        form()->sendKey(VbKey::Return);
    }
    // For keys that end the choice only: it expects the form to be unloaded and the callback to
    // have run by the time sendKey returns.
    void key(int k)
    {
        form()->sendKey(k);
        EXPECT_FALSE(nav.isLoaded(kForm));
        EXPECT_TRUE(answered);
    }
    QVariant projectColour(const char* field) const
    {
        // A column name can't be bound as a parameter, so it is put into the text. The row is
        // fixed at project 1 whatever CurKojNo says.
        return s.dbTorvel->scalar(QStringLiteral("SELECT [%1] FROM 工事テーブル WHERE 番号 = 1").arg(QString::fromUtf8(field)));
    }
};

TEST_F(PrtefulfrTest, DefaultsShownAndHandedWithoutWritingTheFile)
{
    open();
    // In the order of kBoxes, T then K. Each K default is its T default plus 6: 1 and 7, 2 and 8,
    // 5 and 11, 3 and 9, 4 and 10.
    const int defaults[] = {1, 7, 2, 8, 5, 11, 3, 9, 4, 10};
    for (size_t i = 0; i < 10; ++i)
        EXPECT_EQ(box(kBoxes[i])->text(), QString::number(defaults[i])) << kBoxes[i];
    EXPECT_EQ(box("EfuichiNotxt")->text(), "");
    EXPECT_EQ(message(), PRTEFULfr::normalMessage());
    key(VbKey::F9);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->layoutNo, 4);  // Dador hands the page-row number
    // An empty start box means the first position.
    EXPECT_EQ(result->startPosition, 1);
    // Using a default does not store it, so the key stays empty.
    EXPECT_EQ(zev("エフＡ４１０Ｔ"), "");
    // pellun hands the shape-wise number of the paper.
    open(FreeLayoutProfile::pellun());
    // F3 takes the K box here, whose default is 8; Dador's profile would have handed on the 2 of
    // the T box.
    key(VbKey::F3);
    EXPECT_EQ(result->layoutNo, 8);
}

TEST_F(PrtefulfrTest, LayoutBoxesCheckTheNumberAndItsPaper)
{
    // An entry can be refused in two ways. Text without a leading number is turned down as not
    // numeric, and a number whose layout is missing or on another paper gets the message of that
    // box's paper. The cases share one open form, so each starts from what the earlier ones left:
    // 40 is tried in PREfu1T after 12 was accepted there.
    struct Case {
        const char* box;
        const char* typed;
        bool accepted;
        const char* message;
    } cases[] = {
        {"PREfu1T", "0", false, "レイアウトNoは、数字で入力して下さい"},
        {"PREfu1T", "abc", false, "レイアウトNoは、数字で入力して下さい"},
        {"PREfu1T", "", false, "レイアウトNoは、数字で入力して下さい"},
        {"PREfu1T", "12a", true, ""},
        {"PREfu1K", "13", true, ""},   // Dador's continuous forms: 1 or 10
        {"PREfu3T", "21", true, ""},   // and A5: 0 or 6
        {"PREfu7T", "40", true, ""},
        {"PREfu9K", "40", true, ""},
        {"PREfu1T", "40", false, "「連続紙」のレイアウトNoを入力して下さい"},
        {"PREfu3K", "40", false, "「Ａ５」のレイアウトNoを入力して下さい"},
        {"PREfu5T", "40", false, "「Ａ４　８枚」のレイアウトNoを入力して下さい"},
        {"PREfu9T", "30", false, "「Ａ４　１０枚」のレイアウトNoを入力して下さい"},
        {"PREfu5K", "77", false, "「Ａ４　８枚」のレイアウトNoを入力して下さい"},  // no such layout
    };
    open();
    for (const Case& c : cases) {
        const QString before = box(c.box)->text();
        enter(c.box, QString::fromLatin1(c.typed));
        if (c.accepted) {
            // Only the leading digits count, so "12a" is accepted, shown and stored as 12.
            const QString number = QString::number(shared::tags::leadingNumber(QString::fromLatin1(c.typed)));
            EXPECT_EQ(box(c.box)->text(), number) << c.box << c.typed;
            EXPECT_EQ(message(), PRTEFULfr::normalMessage()) << c.typed;
            // An accepted entry moves the focus on to the end button, while a refused one keeps it
            // in the box to be corrected.
            EXPECT_EQ(form()->focusWidget()->objectName(), "endprg") << c.typed;
        } else {
            EXPECT_EQ(message(), QString::fromUtf8(c.message)) << c.box << c.typed;
            EXPECT_EQ(form()->focusWidget(), box(c.box)) << c.typed;
            // Only the not numeric message begins this way; those about the paper begin with a
            // bracket. Only after the former is the old text expected back, so it is not checked
            // after a wrong paper.
            if (QString::fromUtf8(c.message).startsWith("レイアウトNo")) {
                EXPECT_EQ(box(c.box)->text(), before) << c.typed;
            }
        }
    }
    // What was accepted is stored as the number; the file reads it back.
    EXPECT_EQ(zev("エフドットＬＴ"), "12");
    EXPECT_EQ(zev("エフドットＬＫ"), "13");
    EXPECT_EQ(zev("エフＡ４１０Ｋ"), "40");
    // This box saw nothing but a refused 40, so its key was never written.
    EXPECT_EQ(zev("エフＡ５Ｋ"), "");
    // The refused 40 of the continuous form is not handed on: 12 is in force.
    key(VbKey::F1);
    EXPECT_EQ(result->layoutNo, 12);
    open();
    // A new form reads the stored 12, not the default 1 and not the refused 40.
    EXPECT_EQ(box("PREfu1T")->text(), "12");
}

TEST_F(PrtefulfrTest, PellunsContinuousFormTakesOnlyItsOwnPaper)
{
    open(FreeLayoutProfile::pellun());
    // Layout 13 is on paper 10, which Dador's profile accepts for this box and pellun's does not.
    enter("PREfu1K", "13");
    EXPECT_EQ(message(), "「連続紙」のレイアウトNoを入力して下さい");
    // The same difference for A5: 21 on paper 6 is refused, and 20 on paper 0 is taken.
    enter("PREfu3K", "21");
    EXPECT_EQ(message(), "「Ａ５」のレイアウトNoを入力して下さい");
    enter("PREfu3K", "20");
    EXPECT_EQ(message(), PRTEFULfr::normalMessage());
}

TEST_F(PrtefulfrTest, UnreadableLayoutFileRefusesWithThePapersMessage)
{
    // The file is replaced first and the connections are closed after it, so the next lookup has
    // to open the damaged content.
    env.writeFile(QString::fromLatin1(shared::kEfuDatabase), "not a database");
    DatabaseRegistry::closeAll();
    open();
    enter("PREfu5T", "30");
    // A failed lookup is treated like a layout on the wrong paper: the user gets the usual message
    // instead of a database error, and nothing is stored.
    EXPECT_EQ(message(), "「Ａ４　８枚」のレイアウトNoを入力して下さい");
    EXPECT_EQ(zev("エフＡ４８Ｔ"), "");
}

TEST_F(PrtefulfrTest, StartPositionAndThePapers)
{
    // The limit depends on the paper: a start of 10 is cut to 8 with F5 but kept with F3. Outside
    // 1 to 10 the start falls back to 1, so 11 gives 1 and not 10. A fraction is rounded, so 7.5
    // gives 8.
    struct Case {
        const char* typed;
        int key;
        int start;
    } cases[] = {{"10", VbKey::F5, 8}, {"10", VbKey::F3, 10}, {"11", VbKey::F7, 1}, {"0", VbKey::F9, 1},
                 {"3", VbKey::F1, 3}, {"7.5", VbKey::F9, 8}};
    for (const Case& c : cases) {
        open();
        // No Return follows: the choice reads the box as it stands when the paper key arrives.
        box("EfuichiNotxt")->setText(QString::fromLatin1(c.typed));
        key(c.key);
        ASSERT_TRUE(result) << c.typed;
        // Function key codes are consecutive, so the distance from F1 plus one gives the number on
        // the key.
        EXPECT_EQ(result->startPosition, c.start) << c.typed << " F" << c.key - VbKey::F1 + 1;
    }
    // Each paper's number, by key and by a click on its picture or key label.
    const std::pair<const char*, int> clicks[] = {{"Efu1", 1}, {"Efu3t", 2}, {"Efu5", 5}, {"Efu7t", 3}, {"Efu9", 4}};
    // The numbers are the T defaults, since nothing is stored in this test; the start position
    // plays no part here.
    for (auto [control, number] : clicks) {
        open();
        form()->control<QPushButton>(QString::fromLatin1(control))->click();
        EXPECT_FALSE(nav.isLoaded(kForm));
        ASSERT_TRUE(result) << control;
        EXPECT_EQ(result->layoutNo, number) << control;
    }
}

TEST_F(PrtefulfrTest, EscEndButtonAndCloseBoxHandNothingButKeepWhatWasSaved)
{
    open();
    // Return has already written the number, so the Esc that follows can't take it back.
    enter("PREfu9T", "40");
    key(VbKey::Escape);
    EXPECT_FALSE(result);
    EXPECT_EQ(zev("エフＡ４１０Ｔ"), "40");
    open();
    // Leaving by the button or the close box must also call back, with no choice, or the caller
    // would wait for an answer that never comes.
    form()->control<QPushButton>("endprg")->click();
    EXPECT_TRUE(answered);
    EXPECT_FALSE(result);
    open();
    form()->close();
    EXPECT_FALSE(nav.isLoaded(kForm));
    EXPECT_TRUE(answered);
    EXPECT_FALSE(result);
}

TEST_F(PrtefulfrTest, ProjectWithoutColoursTakesTheLastChosenOrWhite)
{
    open();
    // Opening the form is enough to write the colour into the project row. 16777215 is 0xFFFFFF,
    // white.
    EXPECT_EQ(projectColour("Efu色右").toInt(), 16777215);
    EXPECT_EQ(projectColour("Efu色左").toInt(), 16777215);
    key(VbKey::Escape);
    // Own colours stay; a project still without one takes the key's.
    s.dbTorvel->exec("UPDATE 工事テーブル SET Efu色右 = 255, Efu色左 = NULL WHERE 番号 = 1");
    Ini::WritePrivateProfileString("zev", "エフの色", "65280", schema::kZavuvIni);
    // Differs from the 255 in the project, so the check below would notice if the file's colour
    // replaced one the project already has.
    Ini::WritePrivateProfileString("zev", "エフの色右", "123", schema::kZavuvIni);
    open();
    EXPECT_EQ(projectColour("Efu色右").toInt(), 255);
    // Each side is filled by itself: only the NULL left colour took the file's value.
    EXPECT_EQ(projectColour("Efu色左").toInt(), 65280);
}

TEST_F(PrtefulfrTest, ChosenColourGoesToTheFileAndTheProjectAndCancelWritesNothing)
{
    open();
    msgs.answerColor(0x0000FF);
    form()->control<QPushButton>("Piciro2")->click();
    // The file holds the colour as decimal text, so 0x0000FF reads back as 255.
    EXPECT_EQ(zev("エフの色右"), "255");
    EXPECT_EQ(projectColour("Efu色右").toInt(), 255);
    msgs.answerColor(std::nullopt);
    form()->control<QPushButton>("piciro")->click();
    EXPECT_EQ(zev("エフの色"), "");
    // Still the white written on opening, so cancelling touched neither place.
    EXPECT_EQ(projectColour("Efu色左").toInt(), 16777215);
    key(VbKey::Escape);
    // No row for the project: nothing read from or written to it; the file still takes the colour.
    s.CurKojNo = 7;
    // Opened after the project number changed, so the form works with a project that has no row
    // from the start.
    open();
    msgs.answerColor(0x00FF00);
    form()->control<QPushButton>("piciro")->click();
    EXPECT_EQ(zev("エフの色"), "65280");
    // Still the one row: the colour was not saved by adding a project.
    EXPECT_EQ(s.dbTorvel->scalar("SELECT COUNT(*) FROM 工事テーブル").toInt(), 1);
}

TEST_F(PrtefulfrTest, TagPrinterRegisteredOnYesOnly)
{
    // Leaves out the printer that is offered by default, to reach the fallback.
    Printers::setInstalledForTests({"Canon LBP", "EPSON VP-4300"}, "Canon LBP");
    open();
    auto* list = form()->control<QListWidget>("PRTLST");
    auto* reg = form()->control<QPushButton>("PRTCHN");
    EXPECT_TRUE(list->isHidden());
    // Nothing registered: the default name is no printer here, so the box
    // names the program's printer.
    EXPECT_EQ(box("EFUPRTNAM")->text(), "Canon LBP");
    QTest::mouseClick(box("EFUPRTNAM"), Qt::LeftButton);
    EXPECT_FALSE(list->isHidden());
    EXPECT_FALSE(reg->isHidden());
    EXPECT_EQ(message(), "エフを印刷するプリンターをクリックして 登録ボタンをクリック");
    ASSERT_EQ(list->count(), Printers::names().size());
    // Selecting a row only puts its name in the box; nothing is stored before the question is
    // answered with Yes.
    list->setCurrentRow(int(Printers::names().indexOf("EPSON VP-4300")));
    EXPECT_EQ(box("EFUPRTNAM")->text(), "EPSON VP-4300");
    msgs.answer(Mb::No, "プリンタドライバを登録してもよろしいですか？");
    reg->click();
    EXPECT_TRUE(reg->isHidden());
    EXPECT_EQ(message(), PRTEFULfr::normalMessage());
    // No brings back the name shown before the list was opened.
    EXPECT_EQ(box("EFUPRTNAM")->text(), "Canon LBP");
    QTest::mouseClick(box("EFUPRTNAM"), Qt::LeftButton);
    // The name can be typed as well as picked, and the blanks around it are dropped before it is
    // registered.
    box("EFUPRTNAM")->setText(" EPSON VP-4300 ");
    msgs.answer(Mb::Yes, "プリンタドライバを登録してもよろしいですか？");
    reg->click();
    EXPECT_EQ(Settings::GetSetting("Dador", "プリンタ", "エフ用ドライバ名", ""), "EPSON VP-4300");
    EXPECT_EQ(box("EFUPRTNAM")->text(), "EPSON VP-4300");
    // F1 with the list open chooses the continuous form.
    QTest::mouseClick(box("EFUPRTNAM"), Qt::LeftButton);
    EXPECT_FALSE(list->isHidden());
    // Here F1 belongs to the continuous form even while the list is open, unlike in PRTEFULAY,
    // where the same key would register the printer.
    key(VbKey::F1);
    EXPECT_EQ(result->layoutNo, 1);
}

TEST_F(PrtefulfrTest, TagPrintHandsItsRowsOnWithTheChosenNumber)
{
    // Must name the database filled just below, from which the print takes its rows.
    s.SentakuDBMei = "GENBA001.MDB";
    auto db = test::makeDb("\\QMV\\DATA\\GENBA001.MDB", schema::genbaTables());
    for (int i = 1; i <= 3; ++i)
        test::insertRow(*db, "加工テーブル",
                        {{"行No", i}, {"頁", 1}, {"行", i}, {"形状No", 0}, {"太さ", 13}, {"伸切寸", 1000}, {"合計", 2}});
    db.reset();
    auto t = test::makeDb(schema::kEfuKakouTemplate, schema::efuKakouTables());
    t.reset();
    // Closes the template once its tables exist, so the registry keeps no connection to the file
    // when the print needs it.
    DatabaseRegistry::release(schema::kEfuKakouTemplate);
    RecordingProcessRunner runner;
    // The runner only records what would be started, but the program still has to count as
    // installed.
    runner.setInstalled(shared::tags::kTagPrinterProgram);
    // The layout number for the paper behind F7, stored as if it had been accepted in its box
    // earlier.
    Ini::WritePrivateProfileString("zev", "エフＡ４１０ＳＴ", "40", schema::kZavuvIni);
    TagFormContext ctx(s);
    // Leads the print to the free layout choice instead of PRTEFULAY. It has to be set before the
    // lambda below copies ctx.
    ctx.efuHouhou = 1;
    ctx.returnForm.clear();
    registerTagForms(nav, [ctx] { return ctx; });
    nav.show("PRTEFU");
    msgs.answer(Mb::Yes, "エフの全ページを印刷します。");
    nav.form("PRTEFU")->sendKey(VbKey::F1);
    ASSERT_TRUE(nav.isLoaded(kForm));
    // The start position, which should come out as the second number on the command line.
    box("EfuichiNotxt")->setText("4");
    form()->sendKey(VbKey::F7);
    EXPECT_FALSE(nav.isLoaded("PRTEFU"));
    ASSERT_EQ(runner.starts().size(), 1);
    // Layout 40 from the settings and start 4 from the box, passed in one argument to a single
    // start of the tag program.
    EXPECT_EQ(runner.starts().front().commandLine, "\\qmv\\efu\\Davura.exe 40,4");
}

} // namespace
