// Opening the weight-calculation entry from the main menu and project
// selection, its load, layout and colours, and the exit.

#include "JrTestSupport.h"

#include "platform/core/DataRoot.h"
#include "platform/core/Vb.h"
#include "platform/db/Database.h"
#include "platform/ui/TextBox.h"
#include "shared/HandOff.h"
#include "shared/entry/EntryLoad.h"
#include "shared/schema/Schema.h"
#include "support/CaseNames.h"
#include "support/FileProblemAsserts.h"
#include "support/KilledWrites.h"
#include "support/ReplacedList.h"
#include "support/SmallDisk.h"
#include "support/Unprivileged.h"
#include "zoriri/engine/Activation.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QTest>

#include <functional>
#include <string>

namespace qmv::zoriri::test {
namespace {

namespace handoff = shared::handoff;

using namespace entry;

TEST_F(JrTest, MainMenuKeyOneOpensTheListOnTheNewRowInDiameterMode)
{
    addLines(5);
    openJr(6);
    EXPECT_EQ(jr()->windowTitle(), QStringLiteral("鉄筋・重量計算"));
    EXPECT_EQ(app.session.JR_InputMode, 6);
    EXPECT_EQ(zivarir(handoff::kJyuuryoSyuukei), QStringLiteral("j"));
    EXPECT_EQ(label("lblKojNo"), QStringLiteral("001"));
    EXPECT_EQ(label("lblKojNa"), QStringLiteral("北棟"));
    // Column 2 hands straight on to the diameter, whose prefill is the last line's.
    EXPECT_EQ(grid()->AddNewMode(), 2);
    EXPECT_EQ(grid()->Col(), JrFutosa);
    EXPECT_EQ(cell(QStringLiteral("太さ")), QStringLiteral("13"));
    EXPECT_EQ(label("lblMsg1"), QStringLiteral("鉄筋太さを入力する"));
    EXPECT_FALSE(shown("pnlBKMF"));
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
}

TEST_F(JrTest, MainMenuKeyFourOpensTheMemberBoxBesideTheNewRow)
{
    addLines(2);
    openJr(7);
    EXPECT_EQ(app.session.JR_InputMode, 7);
    EXPECT_EQ(grid()->AddNewMode(), 1);
    EXPECT_EQ(grid()->Col(), JrLabel);
    EXPECT_TRUE(shown("pnlBKMF"));
    EXPECT_EQ(jr()->focusWidget(), box("txtBui"));
    // The boxes start from the last line.
    EXPECT_EQ(box("txtBui")->text(), QStringLiteral("1"));
    EXPECT_EQ(box("txtKai")->text(), QStringLiteral("2"));
    EXPECT_EQ(label("lblKai"), QStringLiteral(" 2 階"));
    EXPECT_EQ(box("txtMeisyo")->text(), QStringLiteral("FG2"));
    EXPECT_TRUE(label("lblMsg1").startsWith(QStringLiteral("部位を入力する。")));
}

TEST_F(JrTest, TheGridHasFortyThreeColumnsWithTheShownOnesTitled)
{
    openJr(6);
    ASSERT_EQ(grid()->columnCount(), 43);
    struct Shown {
        int col;
        const char* field;
        const char* caption;
        int width;
    };
    const Shown shownCols[] = {
        {1, "頁行", "頁／行", 1000},         {2, "部階名符", "部位、階\r名称、符号", 1500}, {3, "通り", "通り", 1400},
        {4, "太さ", "Ｄ", 650},             {6, "伸切寸", "切寸法", 1000},                 {7, "本数", "本数", 900},
        {8, "ヶ所", "ヶ所", 900},           {9, "合計", "合計", 1100},                     {10, "定尺本", "本／定", 1100},
        {11, "伸総計", "総合計", 1100},     {12, "圧接", "圧\r接", 700},                   {41, "予備2", "材質", 700},
    };
    int visible = 0;
    for (int i = 0; i < 43; ++i)
        visible += grid()->Columns(i).Visible() ? 1 : 0;
    EXPECT_EQ(visible, 12);
    for (const Shown& s : shownCols) {
        const GridColumn& c = grid()->Columns(s.col);
        EXPECT_TRUE(c.Visible()) << s.col;
        EXPECT_EQ(c.DataField(), QString::fromUtf8(s.field)) << s.col;
        EXPECT_EQ(c.Caption(), QString::fromUtf8(s.caption)) << s.col;
        EXPECT_EQ(c.Width(), s.width) << s.col;
    }
    for (const auto& [col, field] : {std::pair{13, "転日付"}, std::pair{21, "形状No"}, std::pair{34, "行No"},
                                     std::pair{40, "予備1"}, std::pair{42, "登録名"}})
        EXPECT_EQ(grid()->Columns(col).DataField(), QString::fromUtf8(field)) << col;
}

TEST_F(JrTest, DiametersTakeTheirColourAndTransferredRowsTheCyanBackground)
{
    setZavuv(QStringLiteral("zev"), QStringLiteral("径13の色"), QStringLiteral("255"));
    addLines(2);
    updateLine(1, QStringLiteral("頁行"), QStringLiteral("1\r /\r1済"));
    openJr(6);
    const int futosa = JrFutosa;
    const CellStyle red = grid()->cellStyle(0, futosa);
    EXPECT_TRUE(red.bold);
    EXPECT_EQ(red.foreColor, QColor(255, 0, 0));
    EXPECT_EQ(grid()->cellStyle(0, JrPageRow).backColor, QColor(0, 255, 255));
    EXPECT_NE(grid()->cellStyle(1, JrPageRow).backColor, QColor(0, 255, 255));
}

// zoriri at its main menu holds the list open, but no line of it; another
// program restores the slot, putting another file in its place. JR opens on
// the list as restored, again after a second restore, and says nothing of a
// read-only file.
TEST_F(JrTest, TheMenusWeightEntryOpensTheListAnotherProgramRestoredAfresh)
{
    addLines(2);
    ASSERT_TRUE(app.session.dbGenba);
    for (int lines : {7, 3}) {
        SCOPED_TRACE(lines);
        qmv::test::replaceListElsewhere(DataRoot::resolve(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB")), lines);
        openJr(6);
        EXPECT_EQ(grid()->rowCount(), lines);
        EXPECT_TRUE(msgs.shown().isEmpty()) << msgs.texts().join(u'\n').toStdString();
        grid()->sendKey(VbKey::Escape);
        settle();
        ASSERT_EQ(current(), QStringLiteral("MAINMENU"));
    }
}

struct ExitCase {
    const char* handOff;
    const char* form;
};

class JrExitTest : public JrTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(JrExitTest, EscShowsTheScreenTheHandOffNames)
{
    addLines(1);
    openJr(6);
    // Opening wrote "j"; whoever opened it may have written something else.
    handoff::writeZivarir(handoff::kJyuuryoSyuukei, QString::fromUtf8(GetParam().handOff));
    grid()->sendKey(VbKey::Escape);
    settle();
    EXPECT_FALSE(nav.isLoaded(QStringLiteral("JR")));
    EXPECT_EQ(current(), QString::fromUtf8(GetParam().form));
}

INSTANTIATE_TEST_SUITE_P(HandOff, JrExitTest,
                         ::testing::Values(ExitCase{"j", "MAINMENU"}, ExitCase{"k", "SUBMENU"},
                                           ExitCase{"s", "KOJSENTK"}, ExitCase{"", "MAINMENU"},
                                           ExitCase{"x", "MAINMENU"}),
                         [](const ::testing::TestParamInfo<ExitCase>& i) {
                             return qmv::test::caseName({i.param.handOff, i.param.form});
                         });

// Esc ends the entry from every column; a cell being typed right of the
// diameter takes the first Esc, which cancels what is typed there only.
TEST_F(JrTest, EscLeavesFromEveryColumnAndFirstCancelsACellBeingTyped)
{
    for (const int col : {int(JrHonsu), int(JrTeiHon), int(JrFutosa)}) {
        SCOPED_TRACE(col);
        genba()->exec(QStringLiteral("DELETE FROM 加工テーブル"));
        addLines(1);
        openJr(6);
        gotoLine(1);
        toColumn(col);
        grid()->typeText(QStringLiteral("5"));
        ASSERT_TRUE(grid()->EditActive());
        if (col != JrFutosa) {
            EXPECT_FALSE(formKey(VbKey::Escape));
            grid()->sendKey(VbKey::Escape);
            settle();
            ASSERT_TRUE(nav.isLoaded(QStringLiteral("JR")));
            EXPECT_FALSE(grid()->EditActive());
            EXPECT_EQ(grid()->Col(), col);
        }
        EXPECT_TRUE(formKey(VbKey::Escape));
        settle();
        EXPECT_FALSE(nav.isLoaded(QStringLiteral("JR")));
        EXPECT_EQ(current(), QStringLiteral("MAINMENU"));
        EXPECT_EQ(line(1).honsu, 2);
        EXPECT_EQ(line(1).futosa, 13);
    }
}

// A refused cell leaves Esc as it was: it cancels what the cut-length cell
// holds (Esc stays in the grid there), and leaves the form from the
// diameter, the label and the page/row column, keys typed as the user types
// them on the new line. The line begun stays when a cut length was accepted
// (the count refused over the one taken from the line above is no count).
TEST_F(JrTest, EscStillLeavesAfterARefusedCell)
{
    struct Route {
        const char* name;
        int mode;
        std::vector<std::pair<const char*, int>> keys;  // text typed, then a key
        size_t lines = 2;                                // the list after leaving
    };
    const Route routes[] = {
        {"cut length refused, Esc, ← to the diameter, Esc", 6,
         {{"13", VbKey::Return}, {"abc", VbKey::Return}, {nullptr, VbKey::Escape}, {nullptr, VbKey::Left},
          {nullptr, VbKey::Escape}}},
        {"cut length refused, ← to the diameter, Esc", 6,
         {{"13", VbKey::Return}, {"abc", VbKey::Return}, {nullptr, VbKey::Left}, {nullptr, VbKey::Escape}}},
        {"diameter refused, Esc", 6, {{"abc", VbKey::Return}, {nullptr, VbKey::Escape}}},
        {"count refused, back to the diameter, Esc", 6,
         {{"13", VbKey::Return}, {"3000", VbKey::Return}, {"0", VbKey::Return}, {nullptr, VbKey::Left},
          {nullptr, VbKey::Left}, {nullptr, VbKey::Escape}},
         3},
        {"member refused, Esc", 7, {{"11", VbKey::Return}, {nullptr, VbKey::Escape}}},
    };
    for (const Route& r : routes) {
        SCOPED_TRACE(r.name);
        genba()->exec(QStringLiteral("DELETE FROM 加工テーブル"));
        addLines(2);
        openJr(r.mode);
        for (const auto& [text, vbKey] : r.keys) {
            ASSERT_TRUE(nav.isLoaded(QStringLiteral("JR")));
            QWidget* at = jr()->focusWidget();
            ASSERT_NE(at, nullptr);
            if (text) {
                if (auto* tb = qobject_cast<TextBox*>(at))
                    tb->selectAll();
                QTest::keyClicks(at, text);
            }
            deliverKey(jr()->focusWidget(), vbKey);
            settle();
            if (vbKey == VbKey::Escape && nav.isLoaded(QStringLiteral("JR"))) {
                EXPECT_EQ(grid()->Col(), JrKirisun) << "Esc stays only in the cut length";
            }
        }
        EXPECT_FALSE(nav.isLoaded(QStringLiteral("JR")));
        EXPECT_EQ(current(), QStringLiteral("MAINMENU"));
        ASSERT_EQ(allLines().size(), r.lines);
        if (r.lines == 3) {
            EXPECT_EQ(line(3).kirisun, 3000);
            EXPECT_EQ(line(3).futosa, 13);
        }
    }
    EXPECT_EQ(line(1).kirisun, 3000);
}

// Lines stored before the form opened stay whatever they lack: the last one
// without count or cut length, lines of the outside reader without 定尺本.
TEST_F(JrTest, StoredLinesStayWhateverTheyLack)
{
    struct Case {
        const char* what;
        const char* column;
        QVariant value;
        int line;  // 0: every line
    };
    const Case cases[] = {
        {"the last line without count and cut length", nullptr, QVariant(), 3},
        {"every line without 定尺本", "定尺本", QVariant(), 0},
        {"every line without figures", nullptr, QVariant(), 0},
        {"a blank line made on purpose at the end", "行ステータス", QStringLiteral("N"), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        genba()->exec(QStringLiteral("DELETE FROM 加工テーブル"));
        addLines(3);
        const QStringList columns = c.column ? QStringList{QString::fromUtf8(c.column)}
                                             : QStringList{QStringLiteral("本数"), QStringLiteral("伸切寸"),
                                                           QStringLiteral("ヶ所"), QStringLiteral("合計")};
        for (const QString& column : columns)
            for (int n = 1; n <= 3; ++n)
                if (c.line == 0 || c.line == n)
                    updateLine(n, column, c.value);
        openJr(7);
        boxKey("txtBui", VbKey::Escape);
        EXPECT_FALSE(nav.isLoaded(QStringLiteral("JR")));
        EXPECT_EQ(allLines().size(), 3u);
    }
    EXPECT_FALSE(log().contains(QStringLiteral("を削除"))) << log().toStdString();
}

// What a line begun in this opening holds decides at the end: a line stored
// on the way (↑ from its diameter) with its cut length stays, as a finished
// one does; one stored with only the counts it took over from the line
// above goes.
TEST_F(JrTest, ALineBegunAndStoredWithoutItsFiguresGoesAndOneWithThemStays)
{
    addLines(2);
    openJr(6);
    ASSERT_EQ(grid()->Col(), JrFutosa);
    typeAnd(QStringLiteral("13"), VbKey::Return);
    ASSERT_EQ(grid()->Col(), JrKirisun);
    typeAnd(QStringLiteral("2000"), VbKey::Return);
    ASSERT_EQ(grid()->Col(), JrHonsu);
    // Line 3 finished: 4 × 2 on 6 m bars.
    typeAnd(QStringLiteral("4"), VbKey::Return);
    typeAnd(QStringLiteral("2"), VbKey::Return);
    ASSERT_EQ(grid()->Col(), JrTeiHon);
    typeAnd(QStringLiteral("6"), VbKey::Return);
    ASSERT_EQ(allLines().size(), 3u);
    ASSERT_EQ(grid()->Col(), JrFutosa);
    // Line 4 begun, its cut length typed, then ↑ from its diameter.
    typeAnd(QStringLiteral("13"), VbKey::Return);
    typeAnd(QStringLiteral("1500"), VbKey::Return);
    toColumn(JrFutosa);
    upTo(3);
    ASSERT_EQ(allLines().size(), 4u);
    // Line 5 begun on the count cell: it takes the line above's count and
    // places, and is stored as it is left.
    grid()->moveToAddNewRow();
    grid()->flush();
    toColumn(JrHonsu);
    ASSERT_EQ(cell(QStringLiteral("本数")), QStringLiteral("4"));
    toColumn(JrFutosa);
    upTo(4);
    ASSERT_EQ(allLines().size(), 5u);
    formKey(VbKey::Escape);
    settle();
    EXPECT_FALSE(nav.isLoaded(QStringLiteral("JR")));
    ASSERT_EQ(allLines().size(), 4u);
    EXPECT_EQ(line(3).kirisun, 2000);
    EXPECT_EQ(line(4).kirisun, 1500);
    EXPECT_TRUE(log().contains(QStringLiteral("\"5 を削除(JR Delete2) "))) << log().toStdString();
    EXPECT_FALSE(log().contains(QStringLiteral("\"4 を削除")));
    EXPECT_FALSE(log().contains(QStringLiteral("\"3 を削除")));
}

// A D16 line typed 16, 5.5, 4, 2 (its total and standard length worked out,
// the 本/定 cell not confirmed) stays however the user leaves it.
TEST_F(JrTest, ALineTypedWholeStaysHoweverItIsLeft)
{
    struct Way {
        const char* what;
        bool click;  // a click on the new row, then Esc from its diameter; else back to the diameter and the close
    };
    for (const Way& w : {Way{"a click on the new row, Esc from the diameter", true},
                         Way{"back to the diameter, the window's close", false}}) {
        SCOPED_TRACE(w.what);
        genba()->exec(QStringLiteral("DELETE FROM 加工テーブル"));
        addLines(3);
        openJr(6);
        typeAnd(QStringLiteral("16"), VbKey::Return);
        typeAnd(QStringLiteral("5.5"), VbKey::Return);
        typeAnd(QStringLiteral("4"), VbKey::Return);
        typeAnd(QStringLiteral("2"), VbKey::Return);
        ASSERT_EQ(grid()->Col(), JrTeiHon);
        ASSERT_EQ(cell(QStringLiteral("定尺本")), QStringLiteral("1/5.5"));
        if (w.click) {
            grid()->clickCell(grid()->Row() + 1, JrFutosa);
            grid()->flush();
            settle();
            ASSERT_EQ(allLines().size(), 4u);  // stored as the row was left
            ASSERT_GT(grid()->AddNewMode(), 0);
            toColumn(JrFutosa);
            formKey(VbKey::Escape);
        } else {
            for (int i = 0; i < 6 && grid()->Col() != JrFutosa; ++i) {
                grid()->sendKey(VbKey::Left);
                grid()->flush();
                settle();
            }
            ASSERT_EQ(grid()->Col(), JrFutosa);
            QCloseEvent close;
            QSpontaneKeyEvent::setSpontaneous(&close);
            QApplication::instance()->notify(jr(), &close);
        }
        settle();
        EXPECT_FALSE(nav.isLoaded(QStringLiteral("JR")));
        ASSERT_EQ(allLines().size(), 4u);
        const shared::list::ListLine l = line(4);
        EXPECT_EQ(l.futosa, 16);
        EXPECT_EQ(l.kirisun, 5500);
        EXPECT_EQ(l.honsu, 4);
        EXPECT_EQ(l.kasho, 2);
        EXPECT_EQ(l.goukei, 8);
        EXPECT_EQ(l.teijyakuHon, QStringLiteral("1/5.5"));
    }
    EXPECT_FALSE(log().contains(QStringLiteral("を削除"))) << log().toStdString();
}

// A forked child shares the X connection of its parent, so the tests that
// kill an entry run under a suite of their own, outside the desktop pass.
using JrEntryKilledTest = JrTest;

// A program killed with a line stored that holds only the diameter and the
// counts it took over from the line above: the next opening of the list
// removes it, as leaving would have, and says so in the day log.
TEST_F(JrEntryKilledTest, AHalfLineOfAKilledProgramGoesWhenTheListIsOpenedAgain)
{
    QMV_SKIP_UNLESS_FORKABLE();
    addLines(3);
    ASSERT_TRUE(qmv::test::runThenKilled([this] {
        openJr(6);
        toColumn(JrHonsu);
        toColumn(JrFutosa);
        upTo(3);  // line 4 stored as it stands
        if (allLines().size() != 4u)
            _exit(4);
    }));
    ASSERT_EQ(allLines().size(), 4u);
    openJr(6);
    EXPECT_EQ(allLines().size(), 3u);
    EXPECT_TRUE(log().contains(QStringLiteral("\"4 は、中断された入力の新規の行何も入力なし。 "))) << log().toStdString();
    formKey(VbKey::Escape);
    settle();
    EXPECT_FALSE(nav.isLoaded(QStringLiteral("JR")));
    EXPECT_EQ(allLines().size(), 3u);
}

TEST_F(JrTest, AnEmptyListEndsWithoutDeletingAnything)
{
    openJr(6);
    grid()->sendKey(VbKey::Escape);
    settle();
    EXPECT_EQ(current(), QStringLiteral("MAINMENU"));
    EXPECT_TRUE(allLines().empty());
    EXPECT_FALSE(log().contains(QStringLiteral("を削除")));
}

TEST_F(JrTest, AMissingProjectDatabaseIsMadeFromTheTemplateWithItsFolder)
{
    setSlot(1, QStringLiteral("データパス"), QStringLiteral("GENBA009.mdb"));
    app.session.SentakuDBMei = QStringLiteral("GENBA009.mdb");
    nav.hide(QStringLiteral("MAINMENU"));
    nav.show(QStringLiteral("JR"));
    settle();
    ASSERT_EQ(current(), QStringLiteral("JR"));
    EXPECT_TRUE(DataRoot::isFile(QStringLiteral("\\QMV\\DATA\\GENBA009.mdb")));
    EXPECT_TRUE(DataRoot::isFile(QStringLiteral("\\QMV\\DATA\\GENBA009\\steel.ini")));
    EXPECT_TRUE(app.session.DadorLogPath.startsWith(QStringLiteral("\\QMV\\DATA\\GENBA009\\DadorLog")));
}

TEST_F(JrTest, AMissingTemplateSaysSoAndGoesBackWritingNothing)
{
    qmv::test::removeDataFile(QString::fromLatin1(schema::kGenbaTemplate));
    app.session.SentakuDBMei = QStringLiteral("GENBA009.mdb");
    msgs.answer(Mb::OK, QStringLiteral("zevオリジナルファイルがありません！！"));
    nav.hide(QStringLiteral("MAINMENU"));
    nav.show(QStringLiteral("JR"));
    settle();
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_FALSE(nav.isLoaded(QStringLiteral("JR")));
    EXPECT_EQ(current(), QStringLiteral("MAINMENU"));
    EXPECT_FALSE(DataRoot::exists(QStringLiteral("\\QMV\\DATA\\GENBA009.mdb")));
    EXPECT_FALSE(DataRoot::exists(QStringLiteral("\\QMV\\DATA\\GENBA009")));
}

// Whether `step` brought the weight entry on screen, were it for a moment.
bool entryCameOnScreen(Navigator& nav, const std::function<void()>& step)
{
    bool shown = false;
    const QMetaObject::Connection noting = QObject::connect(
        &nav, &Navigator::formShown, [&shown](const QString& f) { shown = shown || f == QStringLiteral("JR"); });
    step();
    QObject::disconnect(noting);
    return shown;
}

// A refused opening never brings the entry on screen (a window shown and
// taken away at once leaves the window system an activation for it, and
// the keyboard with no window), and the main menu is in front again with
// the keyboard.
TEST_F(JrTest, ANameThatIsNoProjectDatabaseIsRefused)
{
    for (const char* name : {"..\\TORVEL.MDB", "kyaku.mdb", ""}) {
        app.session.SentakuDBMei = QString::fromUtf8(name);
        msgs.answer(Mb::OK);
        EXPECT_FALSE(entryCameOnScreen(nav, [this] {
            nav.hide(current());
            nav.show(QStringLiteral("JR"));
            settle();
        })) << name;
        EXPECT_EQ(msgs.pending(), 0) << name;
        EXPECT_FALSE(nav.isLoaded(QStringLiteral("JR"))) << name;
        EXPECT_EQ(current(), QStringLiteral("MAINMENU")) << name;
        EXPECT_TRUE(qmv::test::waitActiveOnDesktop(nav.form(QStringLiteral("MAINMENU")))) << name;
    }
}

// The clerk's way to the same refusal: the project's slot names a file that
// is no project database, and the main menu's key 1 or 4 opens the entry.
// The box said, the menu has the keyboard again and takes the next key.
TEST_F(JrTest, TheMenusKeysOnASlotNamingNoProjectDatabaseComeBackToTheMenuWithTheKeyboard)
{
    for (const char* name : {"..\\TORVEL.MDB", "kyaku.mdb"}) {
        setSlot(1, QStringLiteral("データパス"), QString::fromUtf8(name));
        for (int menuKey : {1, 4}) {
            SCOPED_TRACE(std::string(name) + ", key " + std::to_string(menuKey));
            msgs.answer(Mb::OK);
            EXPECT_FALSE(entryCameOnScreen(nav, [this, menuKey] {
                key(VbKey::D0 + menuKey);
                settle();
            }));
            EXPECT_EQ(msgs.pending(), 0);
            EXPECT_FALSE(nav.isLoaded(QStringLiteral("JR")));
            ASSERT_EQ(current(), QStringLiteral("MAINMENU"));
            EXPECT_TRUE(qmv::test::waitActiveOnDesktop(nav.form(QStringLiteral("MAINMENU"))));
        }
    }
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
}

TEST_F(JrTest, ProjectSelectionF4OpensMemberAndFloorEntry)
{
    addLines(1);
    nav.hide(current());
    nav.show(QStringLiteral("KOJSENTK"));
    settle();
    key(VbKey::F4);
    settle();
    ASSERT_EQ(current(), QStringLiteral("JR"));
    EXPECT_EQ(app.session.JR_InputMode, 7);
    EXPECT_TRUE(shown("pnlBKMF"));
}

} // namespace
} // namespace qmv::zoriri::test

namespace qmv::zoriri::test {
namespace {

TEST_F(JrTest, AListThatCannotBeWrittenIsRefusedNamingItsFile)
{
    QMV_RUN_UNPRIVILEGED();
    addLines(2);
    app.session.dbGenba.reset();
    app.genbaSchemaChecked.reset();
    DatabaseRegistry::closeAll();
    const QString genba = env.native(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"));
    const QByteArray before = env.readFile(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"));
    qmv::test::setReadOnly(genba, true);
    // Refused, then the main menu, which does not take the file either and
    // offers another project.
    msgs.answer(Mb::OK, shared::entry::readOnlyListMessage(QStringLiteral("GENBA001.MDB")))
        .answer(Mb::OK, readOnlyProjectMessage(QStringLiteral("GENBA001.mdb")));
    key(VbKey::D0 + 1);
    settle();
    qmv::test::setReadOnly(genba, false);
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
    EXPECT_FALSE(ended);
    EXPECT_FALSE(nav.isLoaded(QStringLiteral("JR")));
    EXPECT_EQ(current(), QStringLiteral("KOJSENTK"));
    EXPECT_EQ(env.readFile(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB")), before);
}

TEST_F(JrTest, AListOnAFullDiskIsRefusedSayingTheDiskIsFullAndWhere)
{
    QMV_RUN_ON_A_SMALL_DISK();
    addLines(2);
    app.session.dbGenba.reset();
    app.genbaSchemaChecked.reset();
    DatabaseRegistry::closeAll();
    const QByteArray before = env.readFile(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"));
    msgs.setOnUnexpected([](const QString&) {});
    {
        qmv::test::DiskFilled full;
        key(VbKey::D0 + 1);
        settle();
    }
    const QStringList said = msgs.texts().filter(QStringLiteral("GENBA001"), Qt::CaseInsensitive);
    ASSERT_FALSE(said.isEmpty()) << msgs.texts().join(u'|').toStdString();
    EXPECT_TRUE(said.front().startsWith(QStringLiteral("工事データベース GENBA001.MDB に書き込めないので、入力画面を開けません。")))
        << said.front().toStdString();
    for (const QString& box : said) {
        EXPECT_TRUE(box.contains(qmv::test::kFullWords)) << box.toStdString();
        EXPECT_TRUE(box.contains(QDir::toNativeSeparators(env.native(QStringLiteral("\\QMV\\DATA"))))) << box.toStdString();
        EXPECT_FALSE(box.contains(qmv::test::kReadOnlyWords)) << box.toStdString();
    }
    EXPECT_FALSE(ended);
    EXPECT_FALSE(nav.isLoaded(QStringLiteral("JR")));
    EXPECT_EQ(env.readFile(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB")), before);
}

} // namespace
} // namespace qmv::zoriri::test
