// 保存 and 読込 of the floor and member screens, driven by their controls
// and keys: a tally saved and loaded back shows what the fresh tally showed.

#include "dorvan/DorvanFixture.h"
#include "dorvan/DorvanForms.h"
#include "dorvan/engine/SavedTallies.h"
#include "dorvan/forms/FrmBackUp.h"
#include "dorvan/forms/SavedTallyDialogs.h"
#include "platform/core/MessageService.h"
#include "platform/core/SettingsStore.h"
#include "platform/core/SystemInfo.h"
#include "platform/core/Vb.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/TextBox.h"
#include "shared/forms/BUIJS.h"
#include "shared/forms/KAIJS.h"
#include "shared/tally/SavedTallyTables.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QListWidget>
#include <QPushButton>

namespace qmv::dorvan::test {
namespace {

// Drives the floor screen KAIJS and the member screen BUIJS by key presses over a small project
// database, and compares what they show before a save and after a load, or with the CSV they
// write. A test sets app.SyukeiKubun (4 for floors, 5 for members), shows the form and tallies;
// the round trips then put another range on the screen before loading. Message box answers are
// queued in msgs ahead of the key that raises the box, and expectAllAnswered closes the test.
// Where a state is not saved through the screen, the test writes it with saveFloorTally or
// saveMemberTally and loads it by F7.
class SavedFloorScreens : public DorvanDataTest {
protected:
    void SetUp() override
    {
        DorvanDataTest::SetUp();
        Settings::SaveSetting(QStringLiteral("Dador"), QStringLiteral("重量集計"), QStringLiteral("階別集計定取"),
                              QStringLiteral("0"));
        // The saves below need these tables in the project database. A fatal failure here makes
        // gtest skip the test body, though TearDown still runs.
        ASSERT_TRUE(shared::tally::prepareSavedTallyTables(*genba).failed.isEmpty());
        // The direct saves take their time from SystemInfo::now(), so a fixed clock keeps their
        // keys the same from run to run.
        SystemInfo::setFixedNow(QDateTime(QDate(2026, 5, 6), QTime(7, 8, 9)));
        app.session.SentakuDBMei = QStringLiteral("GENBA001.MDB");
        app.session.dbTorvel = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\TORVEL.MDB"));
        registerDorvanForms(nav, app, QString());
        // Floor 76 is the roof, which a run takes in when Ｒ階を含めますか？ is answered Yes. Two rows lie
        // on floor 1, under members 1 and 3, so tallyFloorOne still has something to tally while
        // showing fewer grid lines than tallyAll.
        const struct {
            int floor, member, bars, futosa;
            double metres;
        } rows[] = {{1, 1, 10, 10, 3.5}, {1, 3, 7, 13, 6.0}, {2, 2, 3, 25, 12.0}, {3, 11, 5, 16, 8.5}, {76, 2, 9, 13, 4.0}};
        int line = 0;
        for (const auto& r : rows) {
            ++line;
            // The cut length is the whole bar in millimetres, 3.5 m giving 3500, and ヶ所 is 1 so
            // that 合計 equals 本数.
            addRow({{QStringLiteral("行No"), line}, {QStringLiteral("頁"), 1}, {QStringLiteral("行"), line},
                    {QStringLiteral("太さ"), r.futosa}, {QStringLiteral("伸定尺"), r.metres},
                    {QStringLiteral("伸総計"), r.bars}, {QStringLiteral("伸切寸"), int(r.metres * 1000)},
                    {QStringLiteral("合計"), r.bars}, {QStringLiteral("本数"), r.bars}, {QStringLiteral("ヶ所"), 1},
                    {QStringLiteral("部位"), r.member}, {QStringLiteral("階"), r.floor}, {QStringLiteral("形状No"), 1},
                    {QStringLiteral("予備2"), 1}, {QStringLiteral("予備3"), 1}, {QStringLiteral("圧接"), 2}});
        }
    }
    void TearDown() override
    {
        // The program ends before its session is cleared and the base fixture is torn down. The
        // clock is process-wide, so the null QDateTime keeps the fixed time from reaching later
        // tests.
        nav.endProgram();
        app.session = Session();
        SystemInfo::setFixedNow(QDateTime());
        DorvanDataTest::TearDown();
    }
    Form* current() const { return nav.current(); }
    void key(int vbKey) { current()->sendKey(vbKey); }
    QWidget* widget(const char* form, const char* name) const
    {
        return nav.form(QString::fromLatin1(form))->control<QWidget>(QString::fromLatin1(name));
    }
    // Every floor with the roof (F2, F1).
    void tallyAll()
    {
        // The roof question comes up on F1, not on F2, so its answer is queued between the two
        // keys.
        key(VbKey::F2);
        msgs.answer(Mb::Yes, QStringLiteral("Ｒ階を含めますか？"));
        key(VbKey::F1);
    }
    void tallyFloorOne()
    {
        // The same range on both ends leaves floor 1 alone, and No keeps the roof row out; a saved
        // tally loaded afterwards therefore has to change the screen.
        key(VbKey::F3);
        current()->control<TextBox>(QStringLiteral("txtStartKai"))->setText(QStringLiteral("1"));
        current()->control<TextBox>(QStringLiteral("txtEndKai"))->setText(QStringLiteral("1"));
        msgs.answer(Mb::No, QStringLiteral("Ｒ階を含めますか？"));
        key(VbKey::F1);
    }
    void saveAs(const QString& name)
    {
        // The ASSERT leaves this helper and not the calling test, which goes on with the dialog
        // missing. Both boxes, the question and the confirmation, are answered in the order they
        // appear during F1; the null form afterwards shows that the dialog was unloaded.
        key(VbKey::F6);
        ASSERT_EQ(current(), nav.form(QStringLiteral("SaveFiles")));
        current()->control<TextBox>(QStringLiteral("SaveNameText"))->setText(name);
        msgs.answer(Mb::Yes, QStringLiteral("[ ") + name + QStringLiteral(" ] を保存しますか？"));
        msgs.answer(Mb::OK, QStringLiteral(" 保存名　[ ") + name + QStringLiteral(" ] で登録しました"));
        key(VbKey::F1);
        EXPECT_EQ(nav.form(QStringLiteral("SaveFiles")), nullptr);
    }
    void loadFirst(const QString& name)
    {
        // The name must be the list's current item when the dialog opens, since F1 loads that item
        // without any selection made here.
        key(VbKey::F7);
        ASSERT_EQ(current(), nav.form(QStringLiteral("LoadFiles")));
        EXPECT_EQ(current()->control<QListWidget>(QStringLiteral("List1"))->currentItem()->text(), name);
        msgs.answer(Mb::Yes, QStringLiteral(" [ ") + name + QStringLiteral(" ]  を読み込みます"));
        key(VbKey::F1);
        EXPECT_EQ(nav.form(QStringLiteral("LoadFiles")), nullptr);
    }
    void expectAllAnswered() const
    {
        // The two checks cover both directions: unexpected() catches a box no answer was queued
        // for, pending() an answer whose box did not come.
        EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'|').toStdString();
        EXPECT_EQ(msgs.pending(), 0);
    }

    // CSV保存 from the save dialog into a fresh folder: the file's text.
    QString exportCsv(const std::vector<std::pair<int, const char*>>& answers)
    {
        // F2 in the save dialog leads on to the CSV dialog. A function returning a value cannot
        // use ASSERT, so a missing dialog gives a null string and the callers' checks on the text
        // fail instead.
        key(VbKey::F6);
        key(VbKey::F2);
        auto* dialog = qobject_cast<FrmBackUp*>(nav.form(QStringLiteral("FrmBackUp")));
        if (!dialog)
            return QString();
        dialog->openFolder(target.path());
        msgs.answer(Mb::OK, QStringLiteral("CSVファイルを保存しますか？"));
        // Layout questions fall between the first confirmation and the closing notice, so their
        // answers are queued in that place; the member tally passes an empty list.
        for (const auto& [answer, text] : answers)
            msgs.answer(answer, QString::fromUtf8(text));
        msgs.answer(Mb::OK, QStringLiteral("] に書き出しました"));
        dialog->control<QPushButton>(QStringLiteral("btnSave"))->click();
        return onlyFileText(target.path());
    }

    // Members are destroyed in reverse order, so nav goes before the app its forms were registered
    // with, and msgs outlives both.
    ScriptedMessages msgs;
    DorvanApp app;
    Navigator nav;
    QTemporaryDir target;
};

TEST_F(SavedFloorScreens, FloorTallySavedAndLoadedShowsTheFreshTally)
{
    app.SyukeiKubun = 4;
    nav.show(QStringLiteral("KAIJS"));
    auto* screen = static_cast<shared::KAIJS*>(nav.form(QStringLiteral("KAIJS")));
    tallyAll();
    // The cells are copied because the same screen object is tallied again and loaded into later.
    // Columns run from 0, the floor, over the members 1 to 11 to the total in 12.
    std::vector<std::vector<QVariant>> fresh;
    for (int r = 0; r < screen->gridRows(); ++r) {
        fresh.emplace_back();
        for (int c = 0; c <= 12; ++c)
            fresh.back().push_back(screen->cell(r, c));
    }
    const QString label = static_cast<QLabel*>(widget("KAIJS", "lblKai"))->text();
    // Without a weight the comparison below could match blanks with blanks.
    ASSERT_GT(screen->tally()->BuiJyuuryoSou, 0);
    saveAs(QStringLiteral("北町 全階"));
    EXPECT_EQ(genba->scalar(QStringLiteral("SELECT 集計区分 FROM 重量集計名称")).toInt(), 4);

    // Another range on the screen, then the saved tally back.
    tallyFloorOne();
    // A differing line count proves that the screen really left the saved state; otherwise a load
    // that did nothing would pass.
    ASSERT_NE(screen->gridRows(), int(fresh.size()));
    loadFirst(QStringLiteral("北町 全階"));
    // Fatal on purpose, since the loop indexes fresh by the screen's rows. The cells are compared
    // as text, so a number held in another QVariant type still matches.
    ASSERT_EQ(screen->gridRows(), int(fresh.size()));
    for (int r = 0; r < screen->gridRows(); ++r)
        for (int c = 0; c <= 12; ++c)
            EXPECT_EQ(screen->cell(r, c).toString(), fresh[size_t(r)][size_t(c)].toString()) << r << " " << c;
    EXPECT_EQ(static_cast<QLabel*>(widget("KAIJS", "lblKai"))->text(), label);
    EXPECT_EQ(app.SavedTallyLoaded, 1);
    // tallyFloorOne answered No to the roof just before, so -1 comes from the loaded tally, which
    // was saved with the roof included.
    EXPECT_EQ(app.RFloorIncl, -1);
    EXPECT_TRUE(screen->tally()->loaded);
    // A loaded tally is not tallied again by the choices; it can be
    // corrected; a new run ends the loaded state.
    EXPECT_FALSE(widget("KAIJS", "ZairyouR")->isEnabled());
    EXPECT_FALSE(widget("KAIJS", "ZaishituR")->isEnabled());
    EXPECT_TRUE(widget("KAIJS", "cmdJShuusei")->isEnabled());
    EXPECT_FALSE(widget("KAIJS", "cmdSave")->isEnabled());
    tallyFloorOne();
    EXPECT_EQ(app.SavedTallyLoaded, 0);
    EXPECT_TRUE(widget("KAIJS", "ZairyouR")->isEnabled());
    expectAllAnswered();
}

TEST_F(SavedFloorScreens, NothingSavedOfTheKindShowsNoDialog)
{
    // The tally behind the hand-made save is a member tally, yet its header says kind 4. The
    // header's kind thus decides what the list offers, and with SyukeiKubun back at 5 F7 ends in
    // the notice and stays on BUIJS.
    app.SyukeiKubun = 5;
    nav.show(QStringLiteral("BUIJS"));
    tallyAll();
    // A floor tally is saved; the member screen lists member tallies only.
    app.SyukeiKubun = 4;
    ListTallySave w;
    w.name = QStringLiteral("階の集計");
    w.kind = 4;
    saveMemberTally(*genba, *static_cast<shared::BUIJS*>(nav.form(QStringLiteral("BUIJS")))->tally(), w,
                    SystemInfo::now());
    app.SyukeiKubun = 5;
    msgs.answer(Mb::OK, QStringLiteral("過去のデータがありません"));
    key(VbKey::F7);
    EXPECT_EQ(nav.form(QStringLiteral("LoadFiles")), nullptr);
    EXPECT_EQ(current(), nav.form(QStringLiteral("BUIJS")));
    expectAllAnswered();
}

TEST(SavedNameSuffixTest, FloorAndMemberKindsNameTheirSteel)
{
    // The wording depends on more than sel: 7 gives 異ネジ高強度 for kind 5 with type 3, but 異形ネジ高強度 for
    // kind 0 with type 1. A sel of 15 adds no suffix.
    struct Case {
        int32_t kind, sel, type;
        const char* suffix;
    } cases[] = {{4, 3, 1, "ウルボン"}, {5, 7, 3, "異ネジ高強度"}, {4, 5, 3, "異形高強度"}, {0, 7, 1, "異形ネジ高強度"},
                 {5, 15, 3, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(savedNameSuffix(c.kind, c.sel, QString(), c.type), QString::fromUtf8(c.suffix)) << c.kind << c.sel;
}

TEST_F(SavedFloorScreens, CorrectedFloorTallyLoadsAsItsTotalTable)
{
    app.SyukeiKubun = 4;
    nav.show(QStringLiteral("KAIJS"));
    auto* screen = static_cast<shared::KAIJS*>(nav.form(QStringLiteral("KAIJS")));
    tallyAll();
    // Saved corrected by hand (the screen itself offers no save then).
    auto corrected = std::make_unique<shared::tally::FloorTally>(*screen->tally());
    // The arguments are member, floor and weight, so 4321 lands in grid row 0, column 1. The
    // correction is made on a copy; the screen's own tally keeps its weight, and 4321 can reach
    // the cell through the database alone.
    corrected->correct(1, 1, 4321);
    ListTallySave w;
    w.name = QStringLiteral("修正済");
    w.kind = 4;
    w.totalsChanged = 1;
    saveFloorTally(*genba, *corrected, screen->gridFloors(), w, SystemInfo::now());
    loadFirst(QStringLiteral("修正済"));
    EXPECT_EQ(screen->cell(0, 1).toLongLong(), 4321);
    // The last row and column 12 meet in the grand total, which must be the corrected copy's and
    // not the one first tallied.
    EXPECT_EQ(screen->cell(screen->gridRows() - 1, 12).toLongLong(), corrected->BuiJyuuryoSou);
    EXPECT_EQ(app.TotalsChanged, 1);
    // A loaded tally that was already corrected cannot be corrected again, unlike an untouched
    // one, whose cmdJShuusei stays enabled after loading.
    EXPECT_FALSE(widget("KAIJS", "cmdJShuusei")->isEnabled());
    expectAllAnswered();
}

TEST_F(SavedFloorScreens, MemberTallySavedAndLoadedShowsTheFreshTally)
{
    app.SyukeiKubun = 5;
    nav.show(QStringLiteral("BUIJS"));
    auto* screen = static_cast<shared::BUIJS*>(nav.form(QStringLiteral("BUIJS")));
    tallyAll();
    // The member grid has 13 lines whatever the range, so no row count is compared. The cells go
    // into one flat list in row order: row 2, column 5 is entry 2 × 13 + 5 = 31, and the loop
    // after the load must walk in the same order.
    std::vector<QString> fresh;
    for (int r = 0; r <= 12; ++r)
        for (int c = 0; c <= 12; ++c)
            fresh.push_back(screen->cell(r, c).toString());
    ASSERT_GT(screen->tally()->bui.JyuuryoSou, 0);
    saveAs(QStringLiteral("部位 全階"));
    tallyFloorOne();
    loadFirst(QStringLiteral("部位 全階"));
    size_t i = 0;
    for (int r = 0; r <= 12; ++r)
        for (int c = 0; c <= 12; ++c)
            EXPECT_EQ(screen->cell(r, c).toString(), fresh[i++]) << r << " " << c;
    EXPECT_EQ(static_cast<QLabel*>(widget("BUIJS", "lblKai"))->text(), QStringLiteral("Ｒ階を含む。"));
    EXPECT_EQ(app.SavedTallyLoaded, 1);
    // The application and the screen hold the same tally object after a load, not two equal
    // copies, so a change made through one is seen by the other.
    EXPECT_EQ(app.memberTally->tally.get(), screen->tally());
    EXPECT_FALSE(widget("BUIJS", "ZairyouR")->isEnabled());
    expectAllAnswered();
}

TEST_F(SavedFloorScreens, LoadedTallyShowsItsHoopOptionSwitchedOff)
{
    app.SyukeiKubun = 5;
    nav.show(QStringLiteral("BUIJS"));
    auto* screen = static_cast<shared::BUIJS*>(nav.form(QStringLiteral("BUIJS")));
    tallyAll();
    ListTallySave w;
    w.name = QStringLiteral("フープのみ");
    w.kind = 5;
    // The option is written straight into the save header, so the 2 found in app.HoopSel after
    // loading is the saved one.
    w.hoopSel = 2;
    saveMemberTally(*genba, *screen->tally(), w, SystemInfo::now());
    loadFirst(QStringLiteral("フープのみ"));
    EXPECT_EQ(app.HoopSel, 2);
    QWidget* hoop = widget("BUIJS", "cmdHoop");
    // isVisibleTo asks whether the button would show if the screen did, so the check holds even
    // when the window itself is not on display.
    EXPECT_TRUE(hoop->isVisibleTo(screen));
    EXPECT_FALSE(hoop->isEnabled());
    EXPECT_EQ(static_cast<QPushButton*>(hoop)->text(), QStringLiteral("のみ"));
    expectAllAnswered();
}

TEST_F(SavedFloorScreens, CsvOfTheShownFloorTallyAsksItsLayout)
{
    app.SyukeiKubun = 4;
    app.session.CurKojNa = QStringLiteral("北町");
    nav.show(QStringLiteral("KAIJS"));
    tallyAll();
    // No at the layout question: the member × size blocks.
    const QString floor = exportCsv({{Mb::No, "Yes=階合計表   No=階部位径\r\n\r\nデータ名：北町"}});
    // The leading line break ties each match to the start of a line, so a block heading is found
    // and not the same words inside a row.
    EXPECT_TRUE(floor.contains(QStringLiteral("\r\n\"1階\",\"部位\",\"D10\""))) << floor.toStdString();
    EXPECT_TRUE(floor.contains(QStringLiteral("\r\n\"Ｒ階\",\"部位\""))) << floor.toStdString();
    EXPECT_TRUE(floor.contains(QStringLiteral("\r\n\"合計\",\"部位\""))) << floor.toStdString();
    expectAllAnswered();
}

TEST_F(SavedFloorScreens, CsvOfTheShownMemberTally)
{
    app.SyukeiKubun = 5;
    nav.show(QStringLiteral("BUIJS"));
    tallyAll();
    auto* screen = static_cast<shared::BUIJS*>(nav.form(QStringLiteral("BUIJS")));
    const QString member = exportCsv({});
    // Weights stand unquoted in the file. Row 12 of the grid is the 合計 line, and its column 1 must
    // follow the label directly.
    EXPECT_TRUE(member.contains(QStringLiteral("\"総重量\",%1\r\n").arg(screen->tally()->bui.JyuuryoSou)))
        << member.toStdString();
    EXPECT_TRUE(member.contains(QStringLiteral("\r\n\"太さ\","))) << member.toStdString();
    EXPECT_TRUE(member.contains(QStringLiteral("\r\n\"合計\",%1,").arg(screen->cell(12, 1).toLongLong())))
        << member.toStdString();
    expectAllAnswered();
}

// The CSV of a shown floor tally (its floor total table) and of a member
// tally heads its member columns as the screen heads them, その他 too.
TEST_F(SavedFloorScreens, CsvHeadsTheMemberColumnsAsTheScreenDoes)
{
    // Column 0 is given by hand because the CSV titles it 階 or 太さ; the other twelve titles are
    // read from the grid's captions, trimmed of their padding.
    const struct {
        int kind;
        const char* form;
        const char* grid;
        const char* firstTitle;
        std::vector<std::pair<int, const char*>> answers;
    } cases[] = {
        {4, "KAIJS", "dbgKai", "階", {{Mb::Yes, "Yes=階合計表   No=階部位径\r\n\r\nデータ名：北町"}}},
        {5, "BUIJS", "dbgBui", "太さ", {}},
    };
    app.session.CurKojNa = QStringLiteral("北町");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        app.SyukeiKubun = c.kind;
        nav.show(QString::fromLatin1(c.form));
        tallyAll();
        auto* grid = qobject_cast<DataGrid*>(widget(c.form, c.grid));
        ASSERT_NE(grid, nullptr);
        QStringList shown{QStringLiteral("\"%1\"").arg(QString::fromUtf8(c.firstTitle))};
        for (int col = 1; col <= 12; ++col)
            shown << QStringLiteral("\"%1\"").arg(grid->Columns(col).Caption().trimmed());
        // Confirms that column 11 is その他 before the comparison relies on it. The heading is the
        // third CSV line, hence the size check ahead of at(2).
        ASSERT_EQ(shown.at(11), QStringLiteral("\"その他\""));
        const QString csv = exportCsv(c.answers);
        const QStringList lines = csv.split(QStringLiteral("\r\n"));
        ASSERT_GT(lines.size(), 2) << csv.toStdString();
        EXPECT_EQ(lines.at(2), shown.join(u',')) << csv.toStdString();
        // The first screen is unloaded before the second kind starts, and the export folder is
        // emptied and made again so that the next exportCsv reads its own file alone.
        nav.unload(QString::fromLatin1(c.form));
        QDir(target.path()).removeRecursively();
        QDir().mkpath(target.path());
    }
    expectAllAnswered();
}

} // namespace
} // namespace qmv::dorvan::test
