// vosterk1's start and its material table, headless by control name: the
// start's refusals, both grid layouts, the add-on, the count entry and its
// refusals, 値戻し, the keys, the print requests through the recording
// backend, and the exit that ends the program.

#include "Vosterk1Fixture.h"
#include "platform/core/MessageService.h"
#include "platform/core/SettingsStore.h"
#include "platform/core/SystemInfo.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/TextBox.h"
#include "shared/forms/ZAIMEI.h"
#include "shared/reports/ReportTestSupport.h"
#include "shared/tally/CumulativeStore.h"
#include "support/FormSteps.h"
#include "support/Leftovers.h"
#include "support/WindowActivation.h"
#include "vosterk1/Vosterk1Forms.h"
#include "vosterk1/Vosterk1Main.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace qmv::vosterk1::test {
namespace {

using shared::ZAIMEI;
using shared::tally::Currency;
using shared::tally::TallyResult;

// The tables below hold Japanese text as plain const char* literals, which are UTF-8 bytes, so
// fromLatin1 would garble them. Control names are ASCII and go through fromLatin1 instead.
QString k(const char* s)
{
    return QString::fromUtf8(s);
}

const QString kAddOnNote = QStringLiteral("上乗せ作業を中断する場合は、ESCキーを押して下さい");
const QString kCountNote = QStringLiteral("本数･圧接入力作業を中断する場合は、ESCキーを押して下さい");
const QString kRevert = QStringLiteral("全てのデータを上乗せ前の値に戻します。");

// The base fixture supplies the data folder and the open work list; this class adds the program's
// own state. A test first plants settings and rows, then calls start(), and only then uses form(),
// grid() or the key helpers, because those need the loaded ZAIMEI form. Expected messages are
// queued in msgs before the key or start that raises them.
class Vosterk1ZaimeiTest : public Vosterk1DataTest {
protected:
    ScriptedMessages msgs;
    Navigator nav;
    Vosterk1App app;
    RecordingBackend rec;
    // A test may set failAt after SetUp has already handed it to the recording printers, and reads
    // killed back after printing, so both must stay members that live as long as the printers use
    // them.
    int failAt = 0, killed = 0;

    void SetUp() override
    {
        Vosterk1DataTest::SetUp();
        // The proposed print date comes from the clock. Fixing it at 4 March 2026 is what lets the
        // tests expect 2026, or 08 in the era style, in the year box.
        SystemInfo::setFixedNow(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)));
        qmv::test::useRecordingPrinters(rec, failAt, killed, {QStringLiteral("Canon LBP")}, std::nullopt);
        registerVosterk1Forms(nav, app);
        // D10: 5 bars of 3.5 m (9.8 kg), D13: 2 bars of 6.0 m with 3 welds;
        // a row of no place on line 3.
        addRow(10, 3.5, 5, 3500, 5);
        addRow(13, 6.0, 2, 6000, 2, {{k("圧接"), 3}});
        addRow(0, 6.0, 1, 6000, 1);
    }
    // Printers and the clock are set through static calls, so they outlive the test object.
    // Without this the next test would inherit this one's recorder, which dies with the fixture,
    // and its date. The invalid QDateTime takes the fixed time away again.
    void TearDown() override
    {
        Printers::resetForTests();
        SystemInfo::setFixedNow(QDateTime());
        Vosterk1DataTest::TearDown();
    }
    // The program's settings lie under the application name Dador. The tests that choose a layout
    // or a date style call this before start(), so that the form opens with it.
    void setting(const char* section, const char* key, const char* value)
    {
        Settings::SaveSetting(QStringLiteral("Dador"), k(section), k(key), k(value));
    }
    int start()
    {
        // Lets go of the fixture's own connection so that the program opens the work list by
        // itself. From here on work is null: rows must be added and SQL run before start(), not
        // after it.
        work.reset();
        const int started = startVosterk1(nav, app);
        qmv::test::waitActiveOnDesktop(nav.current());
        return started;
    }
    // Gives null when the form is not a ZAIMEI. The helpers below use the result unchecked, so a
    // test first asserts that start() returned 0.
    ZAIMEI* form() const { return qobject_cast<ZAIMEI*>(nav.form(QStringLiteral("ZAIMEI"))); }
    DataGrid* grid() const { return form()->control<DataGrid>(QStringLiteral("dbgZaimei")); }
    QString label(const char* name) const { return form()->control<QLabel>(QString::fromLatin1(name))->text(); }
    // ASSERT_TRUE returns from this helper only. When no form is in front the failure is recorded,
    // but the calling test runs on to its next line.
    void key(int vbKey) { ASSERT_TRUE(qmv::test::keyToFront(nav, vbKey)) << "no form in front"; }
    TextBox* box(const char* name) const { return form()->control<TextBox>(QString::fromLatin1(name)); }
    // The text is put in whole, without a key event per character; it is the Return that makes the
    // form take it. Return goes to the form in front and not to a named box, hence the focus
    // first.
    void typeInto(const char* name, const QString& t)
    {
        box(name)->setFocus();
        box(name)->setText(t);
        key(VbKey::Return);
    }
    // Types into a grid cell in the count entry; false when refused.
    void typeCell(int row, int col, const QString& text)
    {
        // A row's bookmark is its number with one blank before it, such as " 1". Row 0 holds the
        // grade names, so 3.5 m is row 1 and length index n is row n + 1.
        grid()->setBookmark(QStringLiteral(" %1").arg(row));
        grid()->setCol(col);
        grid()->typeText(text);
        grid()->sendKey(VbKey::Return);
    }
    // The texts are joined into the failure output, so a message nobody queued an answer for can
    // be read straight from the log.
    void noUnexpected() { EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'|').toStdString(); }
};

TEST_F(Vosterk1ZaimeiTest, TheStartPutsRightWhatKilledRunsLeft)
{
    // The restore is left half done and the leftovers are planted before the start, since it is
    // the start that must finish the one and sort out the other. The 5 is the number in
    // GENBA005.MDB, which the message names.
    ASSERT_TRUE(qmv::test::restoreStoppedAt(env, env.root() + QStringLiteral("/usb"), 12, 5, "journal written"));
    const qmv::test::PlantedLeftovers planted = qmv::test::plantLeftovers(env);
    msgs.answer(Mb::OK, QStringLiteral("前回のリストア（GENBA005.MDB）が途中で止まっていたので、最後まで済ませました。"));
    EXPECT_EQ(start(), 0);
    // Nothing pending means the queued message really was shown; an answer left over would mean
    // the start finished the restore in silence, or not at all.
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_EQ(qmv::test::slotNotWhollyRestored(env, 12, 5), QStringList());
    EXPECT_EQ(qmv::test::misplacedLeftovers(planted), QStringList());
}

TEST_F(Vosterk1ZaimeiTest, AWorkListOrMasterThatCannotBeReadEndsTheProgramNamingIt)
{
    // The first two cases differ only in null against empty. {} is a null array: the file is
    // removed and stays away. QByteArray("") is empty but not null, so a file of zero bytes is
    // written.
    struct Case {
        const char* file;
        QByteArray bytes;  // empty: the file is removed
    } cases[] = {{"\\QMV\\DATA\\WzoririMei.mdb", {}},
                 {"\\QMV\\DATA\\WzoririMei.mdb", QByteArray("")},
                 {"\\QMV\\DATA\\WzoririMei.mdb", QByteArray("no database at all")},
                 {"\\QMV\\DATA\\TORVEL.MDB", QByteArray("no database at all")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Open connections are closed before the file is removed and replaced, so that the start
        // reads the planted bytes and not a database that is still held open.
        DatabaseRegistry::closeAll();
        work.reset();
        const QString file = QString::fromLatin1(c.file);
        QFile::remove(env.native(file));
        if (!c.bytes.isNull())
            env.writeFile(file, c.bytes);
        Vosterk1App fresh;
        Navigator n;
        registerVosterk1Forms(n, fresh);
        // Takes what follows the last backslash: "\QMV\DATA\TORVEL.MDB" gives "TORVEL.MDB". The
        // message has to name the file that failed, not just any file.
        msgs.answer(Mb::OK, file.mid(file.lastIndexOf(u'\\') + 1));
        EXPECT_EQ(startVosterk1(n, fresh), 1);
        EXPECT_TRUE(fresh.ending);
        EXPECT_FALSE(n.isLoaded(QStringLiteral("ZAIMEI")));
        noUnexpected();
        // Sound files again for the next case.
        DatabaseRegistry::closeAll();
        qb::createDataFolder();
        // The work list spoiled by this case is made anew with its table but without a line. The
        // TORVEL.MDB case needs that: with a broken list still in place, the start could stop at
        // the list and name the wrong file.
        QFile::remove(env.native(QString::fromLatin1(schema::kWzoririMei)));
        auto db = DatabaseRegistry::open(QString::fromLatin1(schema::kWzoririMei), true);
        schema::createMissing(*db, {schema::table(QStringLiteral("加工テーブル"))});
    }
}

// The work list comes from outside the suite: a start without it says the
// file, what writes it and what to do, and ends having shown nothing else.
TEST_F(Vosterk1ZaimeiTest, AMissingWorkListIsSaidWithWhatWritesItAndWhatToDo)
{
    work.reset();
    DatabaseRegistry::closeAll();
    ASSERT_TRUE(QFile::remove(env.native(QString::fromLatin1(schema::kWzoririMei))));
    // No text is given here because the whole message is compared below, together with its style.
    msgs.answer(Mb::OK);
    EXPECT_EQ(start(), 1);
    EXPECT_TRUE(app.ending);
    EXPECT_FALSE(nav.isLoaded(QStringLiteral("ZAIMEI")));
    ASSERT_EQ(msgs.shown().size(), 1);
    EXPECT_EQ(msgs.shown()[0].text,
              QStringLiteral("[\\QMV\\DATA\\WzoririMei.mdb]が見つかりません。\n"
                             "このファイルは材料明細の作業データで、vosterk1を起動する外部のプログラムが書き出します"
                             "（zoriri・Dador・dorvan1・dorvan2・pellunは書き出しません）。\n"
                             "そのプログラムで作業データを書き出してから、vosterk1を起動し直して下さい。\n"
                             "vosterk1を終了します。"));
    EXPECT_EQ(msgs.shown()[0].style, Mb::OKOnly | Mb::Critical);
    // Nothing was made in its place.
    EXPECT_FALSE(QFile::exists(env.native(QString::fromLatin1(schema::kWzoririMei))));
    noUnexpected();
}

// A work list with no line to tally, such as a copy of a project database
// whose lines are in another slot: said with what writes the list, and the
// program ends instead of showing a table of zeros.
TEST_F(Vosterk1ZaimeiTest, AWorkListWithNoLineToTallyIsSaidAndTheProgramEnds)
{
    const QString said = QStringLiteral(
        "[\\QMV\\DATA\\WzoririMei.mdb]には集計する加工データ（太さ・伸定尺・本数のある行）がありません。\n"
        "このファイルは材料明細の作業データで、vosterk1を起動する外部のプログラムが書き出します"
        "（zoriri・Dador・dorvan1・dorvan2・pellunは書き出しません）。\n"
        "そのプログラムで作業データを書き出してから、vosterk1を起動し直して下さい。\n"
        "vosterk1を終了します。");
    const struct {
        const char* what;
        const char* rows;  // what the list keeps
    } cases[] = {{"lines without a diameter, length or count",
                  "UPDATE 加工テーブル SET 太さ = CASE WHEN 行No = 1 THEN NULL ELSE 太さ END, "
                  "伸定尺 = CASE WHEN 行No = 2 THEN NULL ELSE 伸定尺 END, "
                  "本数 = CASE WHEN 行No = 3 THEN NULL ELSE 本数 END"},
                 {"no lines", "DELETE FROM 加工テーブル"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        work->exec(QString::fromUtf8(c.rows));
        // The log of shown messages is emptied for each case, as the check below expects exactly
        // one.
        msgs.clear();
        Vosterk1App fresh;
        Navigator n;
        registerVosterk1Forms(n, fresh);
        msgs.answer(Mb::OK, said);
        // Called directly and not through start(), which would drop the work connection that the
        // next case and the addRow after the loop still need.
        EXPECT_EQ(startVosterk1(n, fresh), 1);
        EXPECT_TRUE(fresh.ending);
        EXPECT_FALSE(n.isLoaded(QStringLiteral("ZAIMEI")));
        EXPECT_EQ(msgs.pending(), 0);
        ASSERT_EQ(msgs.shown().size(), 1);
        EXPECT_EQ(msgs.shown()[0].style, Mb::OKOnly | Mb::Critical);
        noUnexpected();
    }
    // One line to tally is enough.
    addRow(10, 3.5, 5, 3500, 5);
    msgs.clear();
    ASSERT_EQ(start(), 0);
    ASSERT_NE(form(), nullptr);
    // The first index is the diameter and the second the length: [0][0] is D10 at 3.5 m, where the
    // one new row puts its 5 bars.
    EXPECT_EQ(app.tally->Syu_TeiHonsu[0][0], 5);
    noUnexpected();
}

TEST_F(Vosterk1ZaimeiTest, WithoutAProjectTheStartGoesOnWithEmptyNames)
{
    // Points the project choice at a name that no project has. The names then stay empty, but the
    // tally comes from the work list and still shows the 5 bars of D10.
    Ini::WritePrivateProfileString(QStringLiteral("データ"), QStringLiteral("選択ＤＢ名"), QStringLiteral("nothing"),
                                   QStringLiteral("\\QMV\\DATA\\ZAVUV.INI"));
    ASSERT_EQ(start(), 0);
    ASSERT_NE(form(), nullptr);
    EXPECT_TRUE(app.session.CurKojNa.isEmpty());
    EXPECT_EQ(grid()->cellText(0, 1), QString());
    EXPECT_EQ(app.tally->Syu_TeiHonsu[0][0], 5);
    noUnexpected();
}

TEST_F(Vosterk1ZaimeiTest, CountLayoutShowsTheTallyAndNamesTheRowsLeftOut)
{
    ASSERT_EQ(start(), 0);
    DataGrid* g = grid();
    // One caption column and twelve diameters. Diameter index d stands in column d + 1, so D13,
    // index 1, is column 2.
    ASSERT_EQ(g->columnCount(), 13);
    EXPECT_EQ(g->Columns(0).Caption(), QStringLiteral("m/D"));
    EXPECT_EQ(g->Columns(2).Caption(), QStringLiteral("D13"));
    const char* captions[] = {"鋼材", "3.5", "4.0"};
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(g->cellText(r, 0), k(captions[r]));
    EXPECT_EQ(g->cellText(19, 0), k("重 量"));
    EXPECT_EQ(g->cellText(20, 0), k("圧 接"));
    EXPECT_EQ(g->cellText(21, 0), k("ｶﾌﾟﾗ"));
    EXPECT_EQ(g->cellText(22, 0), k("Ｄ Ｂ"));
    EXPECT_EQ(g->cellText(23, 0), k("切 断"));
    EXPECT_EQ(g->cellText(1, 1), QStringLiteral("5"));
    // 5 bars at 1.96 kg are 9.8 kg, shown as 10. The 3 welds below belong to D13 and so stand in
    // column 2.
    EXPECT_EQ(g->cellText(19, 1), QStringLiteral("10"));
    EXPECT_EQ(g->cellText(20, 2), QStringLiteral("3"));
    EXPECT_EQ(g->frozenColumns(), 0);
    // The row with diameter 0 has no column to go to. It must not vanish silently, so the label
    // names it by page and line.
    EXPECT_TRUE(label("lblUnplaced").contains(QStringLiteral("1頁3行")));
    EXPECT_TRUE(label("lblTotalWeight").endsWith(QStringLiteral(" ㎏")));
    // Alternate rows in the default colour.
    EXPECT_EQ(g->cellStyle(1, 2).backColor, vbColor(quint32(0xFFFFC0)));
    EXPECT_EQ(g->cellStyle(2, 2).backColor, QColor(Qt::white));
    noUnexpected();
}

TEST_F(Vosterk1ZaimeiTest, WeightLayoutHasACountAndAWeightColumnPerDiameter)
{
    setting("重量集計", "明細画面重量表示", "1");
    ASSERT_EQ(start(), 0);
    DataGrid* g = grid();
    // One caption column and twelve pairs. Diameter index d has its count in column 2d + 1 and its
    // weight in column 2d + 2, so D51, index 11, has its count in column 23.
    ASSERT_EQ(g->columnCount(), 25);
    EXPECT_EQ(g->frozenColumns(), 1);
    EXPECT_EQ(g->Columns(1).Caption(), QStringLiteral("D10"));
    EXPECT_EQ(g->Columns(2).Caption(), app.tally->Syu_SDMei[0]);
    EXPECT_EQ(g->Columns(23).Caption(), QStringLiteral("D51"));
    EXPECT_EQ(g->Columns(1).Width(), 1000);
    EXPECT_EQ(g->Columns(2).Width(), 1250);
    EXPECT_EQ(g->cellText(0, 0), QStringLiteral("m"));
    EXPECT_EQ(g->cellText(0, 1), k("本数  "));
    EXPECT_EQ(g->cellText(0, 2), k("重　量  "));
    EXPECT_EQ(g->cellText(1, 1), QStringLiteral("5"));
    EXPECT_EQ(g->cellText(1, 2), QStringLiteral("10"));  // 9.8 kg
    // The total weight stands under the weight column only, so the count cell of that row stays
    // empty. The rows below it, such as the welds, use the weight column too: D13's 3 welds are in
    // column 4.
    EXPECT_EQ(g->cellText(19, 1), QString());
    EXPECT_EQ(g->cellText(19, 2), QStringLiteral("10"));
    EXPECT_EQ(g->cellText(20, 4), QStringLiteral("3"));
    noUnexpected();
}

TEST_F(Vosterk1ZaimeiTest, AddOnStopsAfterD51InTheWeightLayoutAndKeepsRaisingItInTheCountLayout)
{
    for (const char* layout : {"1", "0"}) {
        SCOPED_TRACE(layout);
        setting("重量集計", "明細画面重量表示", layout);
        // The second pass needs a start of its own: fresh state, the old form unloaded and the
        // forms registered again, or the form opened with the first layout would still be there.
        app = Vosterk1App{};
        nav.unload(QStringLiteral("ZAIMEI"));
        registerVosterk1Forms(nav, app);
        ASSERT_EQ(start(), 0);
        msgs.answer(Mb::OK, kAddOnNote);
        key(VbKey::F1);
        typeInto("txtPercent", QStringLiteral("10"));
        EXPECT_EQ(form()->result().Syu_TeiHonsu[0][0], 6);  // 5 + Fix(0.5 + 0.5)
        EXPECT_EQ(form()->result().Syu_TeiJyuuryo[0][0], Currency::fromLong(12));  // 6 × 1.96 = 11.76
        EXPECT_EQ(form()->shade(0), ZAIMEI::Shade::Grey);
        EXPECT_EQ(form()->shade(1), ZAIMEI::Shade::Cyan);
        // D10 has been raised already, so eleven zeros carry the highlight through D13 to D51. A
        // zero raises nothing, as Fix(0 + 0.5) is 0.
        for (int d = 1; d < 12; ++d)
            typeInto("txtPercent", QStringLiteral("0"));
        const bool weights = layout[0] == '1';
        // The index after D51 tells the layouts apart. The weight layout moves on to 12, past the
        // last diameter, while the count layout stays at 11 and would raise D51 again.
        EXPECT_EQ(form()->Uwanose_Retu(), weights ? 12 : 11);
        // Index [1][5] is D13 at 6.0 m, five steps of half a metre above 3.5 m. A further 50
        // percent after D51 must not reach back to it.
        const int64_t d51 = form()->result().Syu_TeiHonsu[1][5];
        typeInto("txtPercent", QStringLiteral("50"));
        EXPECT_EQ(form()->result().Syu_TeiHonsu[1][5], d51);
        // The totals are the rounded sums of the diameters.
        const TallyResult& r = form()->result();
        Currency sum;
        // Each diameter is rounded to whole kilograms before it is added, so the grand total
        // agrees with the figures shown in the row. Rounding the exact sum instead could give
        // another number.
        for (int d = 0; d < 12; ++d)
            sum += shared::tally::wholeKg(r.Syu_TeiJyuuryoKei[size_t(d)]);
        EXPECT_EQ(r.Syu_TeiJyuuryoSou, sum);
        key(VbKey::Escape);  // ends the add-on: the print panel
        EXPECT_TRUE(form()->printPanelShown());
        noUnexpected();
    }
}

TEST_F(Vosterk1ZaimeiTest, CountEntryTakesCountsAndTotalRowsWhereTheLayoutHasThem)
{
    setting("重量集計", "明細画面重量表示", "1");
    ASSERT_EQ(start(), 0);
    // In this layout F2 also says that weights cannot be changed. The cursor test answers the same
    // key with the note about Escape.
    msgs.answer(Mb::OK, QStringLiteral("重量は修正出来ません。"));
    key(VbKey::F2);
    EXPECT_EQ(msgs.shown().last().title, QStringLiteral("注意"));
    typeCell(1, 1, QStringLiteral("12"));  // 3.5 m of D10
    EXPECT_EQ(form()->result().Syu_TeiHonsu[0][0], 12);
    // 12 bars at 1.96 kg are 23.52 kg, kept as 24.
    EXPECT_EQ(form()->result().Syu_TeiJyuuryo[0][0], Currency::fromLong(24));  // 23.52
    // The first four are cells that take no typing: a weight, the total weight, the weld row under
    // a count column, and the heading row. The others are aimed at a cell that does take counts,
    // but with a negative, a fraction, a full-width digit and a number too large.
    struct Refused {
        int row, col;
        const char* text;
    } refused[] = {{1, 2, "7"},    {19, 2, "7"},  {20, 1, "7"},  {0, 1, "7"},
                   {2, 1, "-3"},   {2, 1, "1.5"}, {2, 1, "１"},   {2, 1, "99999999999"}};
    for (const Refused& c : refused) {
        SCOPED_TRACE(c.text);
        // A copy and not a reference: a reference would follow the form's result and the
        // comparison below would pass whatever was typed.
        const TallyResult before = form()->result();
        typeCell(c.row, c.col, k(c.text));
        EXPECT_EQ(form()->result().Syu_TeiHonsu, before.Syu_TeiHonsu);
        EXPECT_EQ(form()->result().Syu_Assetu, before.Syu_Assetu);
    }
    // Only the number beyond a count's range was refused audibly.
    EXPECT_EQ(msgs.beeps(), 1);
    typeCell(21, 4, QStringLiteral("4"));  // couplers of D13, its weight column
    EXPECT_EQ(form()->result().Syu_Nejisu[1], 4);
    // The first Escape ends the count entry and opens the print panel, the second closes the
    // panel. Both are needed because keys change meaning with the mode: on the plain table F1 is
    // the add-on and F3 is 値戻し, while in the panel both print.
    key(VbKey::Escape);
    key(VbKey::Escape);
    // 値戻し answered No keeps the other figures but forgets the typed
    // couplers, in the cell and in the row's total: the sheet has no ｶﾌﾟﾗ row.
    msgs.answer(Mb::No, kRevert);
    key(VbKey::F3);
    EXPECT_EQ(form()->result().Syu_TeiHonsu[0][0], 12);
    EXPECT_EQ(form()->result().Syu_Nejisu[1], 0);
    EXPECT_EQ(form()->result().Syu_NejisuSou, 0);
    EXPECT_EQ(form()->control<DataGrid>(QStringLiteral("dbgZaimei"))->cellText(21, 4), QStringLiteral("0"));
    key(VbKey::F4);
    key(VbKey::F1);  // A4ヨコ, the date completed as the walk would
    EXPECT_GE(rec.ofKind(PrintOp::EndDoc).size(), 1);
    EXPECT_TRUE(rec.findText(QStringLiteral("圧接")));
    EXPECT_FALSE(rec.findText(QStringLiteral("ｶﾌﾟﾗ")));
    // Yes goes back to the opening tally, so the typed 12 becomes the work list's 5 again.
    msgs.answer(Mb::Yes, kRevert);
    key(VbKey::F3);
    EXPECT_EQ(form()->result().Syu_TeiHonsu[0][0], 5);
    EXPECT_EQ(form()->result().Syu_Nejisu[1], 0);
    noUnexpected();
}

TEST_F(Vosterk1ZaimeiTest, TheOpeningTallyStartsFromTheStoreWhileTheSwitchIsOn)
{
    TallyResult stored;
    stored.Syu_TeiHonsu[0][0] = 7;
    // The expected result is false: a true value would stand for a failed save, and the sum below
    // would mean nothing without the stored 7.
    ASSERT_FALSE(shared::tally::Save_HozonData(stored));
    setting("集計保存", "フラグ", "1");
    ASSERT_EQ(start(), 0);
    // The stored 7 and the work list's 5 are added, which gives 12.
    EXPECT_EQ(grid()->cellText(1, 1), QStringLiteral("12"));
    msgs.answer(Mb::OK, kAddOnNote);
    key(VbKey::F1);
    // Raises D10 by 100 percent so that there is something to undo. The revert must then give 12,
    // the opening tally with the stored part in it, and not the 5 of the work list alone.
    typeInto("txtPercent", QStringLiteral("100"));
    key(VbKey::Escape);
    key(VbKey::Escape);
    msgs.answer(Mb::Yes, kRevert);
    key(VbKey::F3);
    EXPECT_EQ(grid()->cellText(1, 1), QStringLiteral("12"));
    noUnexpected();
}

TEST_F(Vosterk1ZaimeiTest, PrintRequestsPrintTheTableAndTheUrubonTableWhenItHasWeight)
{
    // This row gives the second table its weight. The fixture's own rows have weight in the
    // material table only and would print a single document.
    addRow(9, 6.0, 1, 1000, 2, {{k("予備2"), 2}});
    ASSERT_EQ(start(), 0);
    EXPECT_FALSE(form()->findChild<QPushButton*>(QStringLiteral("btnSettei")));
    key(VbKey::F4);
    key(VbKey::F1);  // the date completed as the walk would
    // One finished document for each table. The panel closes by itself once both are printed.
    EXPECT_EQ(rec.ofKind(PrintOp::EndDoc).size(), 2);
    EXPECT_FALSE(form()->printPanelShown());
    noUnexpected();
}

// With 重量の無い太さの印字 on, a diameter with welds and no weight beyond
// the last weighted one keeps its block on the print.
TEST_F(Vosterk1ZaimeiTest, AWeldOnlyDiameterBeyondTheLastWeightedOneKeepsItsBlock)
{
    setting("重量集計", "重量の無い太さの印字", "1");
    addRow(25, 6.0, 0, 6000, 2, {{k("圧接"), 2}});  // D25: 2 welds, no bars
    ASSERT_EQ(start(), 0);
    // Both keys print from the panel, so both must keep the block. The loop variable hides the
    // key() helper, which is why the calls below go through this->.
    for (int key : {VbKey::F1, VbKey::F3}) {
        SCOPED_TRACE(key);
        // The recorder is emptied for each pass, or the second would count the first one's
        // document and find its blocks.
        rec.clearOps();
        this->key(VbKey::F4);
        this->key(key);
        EXPECT_EQ(rec.ofKind(PrintOp::EndDoc).size(), 1);
        // D10 and D13 carry weight; D25 has only its welds.
        for (const char* block : {"D 10", "D 13", "D 25"})
            EXPECT_FALSE(rec.textsContaining(k(block)).isEmpty()) << block;
        // D16 lies before D25 and D29 after it, and neither has weight or welds. Keeping D25 must
        // not bring in the empty diameters around it.
        for (const char* block : {"D 16", "D 29"})
            EXPECT_TRUE(rec.textsContaining(k(block)).isEmpty()) << block;
    }
    noUnexpected();
}

TEST_F(Vosterk1ZaimeiTest, WithoutStandardLengthWeightOnlyTheUrubonTablePrints)
{
    // Clears the fixture's D10 and D13 rows, so that the material table has no weight. The single
    // document that follows is then the second table's.
    work->exec(QStringLiteral("DELETE FROM \"加工テーブル\""));
    addRow(9, 6.0, 1, 1000, 2, {{k("予備2"), 2}});
    ASSERT_EQ(start(), 0);
    key(VbKey::F4);
    key(VbKey::F3);
    EXPECT_EQ(rec.ofKind(PrintOp::EndDoc).size(), 1);
    noUnexpected();
}

TEST_F(Vosterk1ZaimeiTest, EscapeThreeTimesFromAnEditModeEndsTheProgram)
{
    ASSERT_EQ(start(), 0);
    msgs.answer(Mb::OK, kCountNote);
    key(VbKey::F2);
    // The three presses do different things: leave the entry and open the panel, close the panel,
    // end the program. Each state is checked before the next press, so a skipped step shows where
    // it happened.
    key(VbKey::Escape);
    EXPECT_TRUE(form()->printPanelShown());
    key(VbKey::Escape);
    EXPECT_FALSE(form()->printPanelShown());
    key(VbKey::Escape);
    EXPECT_TRUE(app.ending);
    EXPECT_FALSE(nav.isLoaded(QStringLiteral("ZAIMEI")));
    noUnexpected();
}


TEST_F(Vosterk1ZaimeiTest, WeightLayoutKeysKeepTheCursorOnCellsThatTakeTyping)
{
    setting("重量集計", "明細画面重量表示", "1");
    ASSERT_EQ(start(), 0);
    msgs.answer(Mb::OK, kCountNote);
    key(VbKey::F2);
    DataGrid* g = grid();
    EXPECT_EQ(g->currentPosition(), 1);
    EXPECT_EQ(g->Col(), 1);
    // The cursor moves two columns at a time, 1 to 3, because the weight column between them takes
    // no typing. The keys go to the grid itself here and not through key().
    g->sendKey(VbKey::Right);  // counts column to counts column
    EXPECT_EQ(g->Col(), 3);
    g->sendKey(VbKey::Left);
    EXPECT_EQ(g->Col(), 1);
    g->sendKey(VbKey::Left);  // stays on the first diameter
    EXPECT_EQ(g->Col(), 1);
    g->sendKey(VbKey::Up);  // nothing above 3.5 m
    EXPECT_EQ(g->currentPosition(), 1);
    // Row 18 is the last length and row 19 the total weight, which cannot be typed. Down therefore
    // lands on row 20 and shifts from column 3 to 4, as the welds of D13 are kept in its weight
    // column. Up undoes both moves.
    g->setBookmark(QStringLiteral(" 18"));
    g->setCol(3);
    g->sendKey(VbKey::Down);  // past 重 量 to the welds in the weight column
    EXPECT_EQ(g->currentPosition(), 20);
    EXPECT_EQ(g->Col(), 4);
    g->sendKey(VbKey::Up);
    EXPECT_EQ(g->currentPosition(), 18);
    EXPECT_EQ(g->Col(), 3);
    g->setCol(23);
    g->sendKey(VbKey::Return);  // D51's counts are the last
    EXPECT_EQ(g->Col(), 23);
    noUnexpected();
}

TEST_F(Vosterk1ZaimeiTest, HeaderWalkCompletesTheDateAndKeepsTheSwitches)
{
    ASSERT_EQ(start(), 0);
    // The click is stored at once, before any print; the program's own Hizuke_InjiIchi is checked
    // only after printing.
    form()->control<QRadioButton>(QStringLiteral("Option2"))->click();
    EXPECT_EQ(Settings::GetSetting(QStringLiteral("Dador"), k("重量集計"), k("日付印字位置"), QString()),
              QStringLiteral("1"));
    key(VbKey::F4);
    EXPECT_TRUE(form()->printPanelShown());
    EXPECT_EQ(box("txtYear")->text(), QStringLiteral("2026"));
    // Three Returns accept the proposed year, month and day.
    key(VbKey::Return);
    key(VbKey::Return);
    key(VbKey::Return);
    typeInto("ToriJyuP", QStringLiteral("1"));
    EXPECT_EQ(app.ToriJyuuryo_Inji, 1);
    // Only a valid entry may reach the settings. The key is still absent after the 2, so the
    // default given to GetSetting comes back; the 1 that follows is stored.
    typeInto("txtMemoI", QStringLiteral("2"));  // refused: nothing kept
    EXPECT_EQ(Settings::GetSetting(QStringLiteral("Dador"), k("zev"), k("明細書メモ印刷位置"), QString()),
              QString());
    typeInto("txtMemoI", QStringLiteral("1"));
    EXPECT_EQ(Settings::GetSetting(QStringLiteral("Dador"), k("zev"), k("明細書メモ印刷位置"), QString()),
              QStringLiteral("1"));
    typeInto("txtSubKojNa", k("一階"));
    key(VbKey::F1);
    EXPECT_EQ(app.Hizuke_InjiIchi, 1);
    EXPECT_EQ(app.Memo_InsatuIchi, QStringLiteral("1"));
    EXPECT_TRUE(rec.findText(k("一階")) || !rec.textsContaining(k("一階")).isEmpty());
    // Closing empties the date and the switches; the memo stays.
    EXPECT_TRUE(box("txtYear")->text().isEmpty());
    EXPECT_EQ(box("txtSubKojNa")->text(), k("一階"));
    noUnexpected();
}

// With the era date style the year box proposes the era year in two
// digits: 令和 8 reads 08.
TEST_F(Vosterk1ZaimeiTest, TheEraYearIsProposedInTwoDigits)
{
    setting("重量集計", "日付表記", "2");
    ASSERT_EQ(start(), 0);
    key(VbKey::F4);
    // The fixed year 2026 less 2018 is 令和 8, padded to 08. The Return after it shows that the
    // proposal is accepted as it stands.
    EXPECT_EQ(box("txtYear")->text(), QStringLiteral("08"));
    key(VbKey::Return);
    EXPECT_EQ(form()->focusWidget(), box("txtMonth"));
    noUnexpected();
}

// The header fields' hints under each date style, the year's kept when the
// box already holds one, and the memo lines above the table held to 15
// characters of any width.
TEST_F(Vosterk1ZaimeiTest, TheHeaderFieldsSayTheirDateStyleAndHoldTheMemoAboveToFifteenCharacters)
{
    const struct {
        const char* style;
        const char* year;
        const char* hint;
    } cases[] = {{"1", "2026", "印刷日付　年（西暦）を入力して下さい"},
                 {"2", "08", "印刷日付　年（和暦）を入力して下さい"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        setting("重量集計", "日付表記", c.style);
        setting("zev", "明細書メモ印刷位置", "1");
        // Each date style gets its own state and navigator beside the fixture's. The local press
        // therefore sends keys to n.current(), as key() would address the fixture's navigator.
        Vosterk1App fresh;
        Navigator n;
        registerVosterk1Forms(n, fresh);
        work.reset();
        ASSERT_EQ(startVosterk1(n, fresh), 0);
        auto* z = qobject_cast<ZAIMEI*>(n.form(QStringLiteral("ZAIMEI")));
        const auto field = [z](const char* name) { return z->control<TextBox>(QString::fromLatin1(name)); };
        const auto hint = [z] { return z->control<QLabel>(QStringLiteral("MSGB"))->text(); };
        const auto press = [&n](int vbKey) { n.current()->sendKey(vbKey); };
        press(VbKey::F4);
        EXPECT_EQ(field("txtYear")->text(), k(c.year));
        EXPECT_EQ(hint(), k(c.hint));
        press(VbKey::Return);
        EXPECT_EQ(hint(), k("印刷日付　月（西暦）を入力して下さい"));
        // Going back to a year box that is already filled moves the focus but leaves the month's
        // hint standing.
        press(VbKey::Up);
        EXPECT_EQ(z->focusWidget(), field("txtYear"));
        EXPECT_EQ(hint(), k("印刷日付　月（西暦）を入力して下さい"));
        press(VbKey::Return);
        press(VbKey::Return);
        press(VbKey::Return);
        ASSERT_EQ(z->focusWidget(), field("ToriJyuP"));
        press(VbKey::Return);
        ASSERT_EQ(z->focusWidget(), field("txtMemoI"));
        EXPECT_EQ(hint(), k("メモ印刷位置の指定（Ａ４ヨコのみ）　0:下（１５文字以内）　1:上　を入力して下さい"));
        field("txtMemoI")->setText(QStringLiteral("1"));
        press(VbKey::Return);
        ASSERT_EQ(z->focusWidget(), field("txtSubKojNa"));
        EXPECT_EQ(hint(), k("メモを入力（省略可）Ａ４タテは１５文字以内　F1～F5 を押すかボタンをクリックして下さい"));
        // The first two memos have 16 characters, one narrow and one wide, and both are held back,
        // so characters are counted and not bytes or widths. The memo that passes must come last:
        // it leaves the focus in txtSubKojNa2, whose hint is checked after the loop.
        const struct {
            QString memo;
            bool leaves;
        } memos[] = {{QString(16, u'a'), false}, {QString(16, QChar(0x5DE5)), false},
                     {QString(15, u'a'), true}};
        for (const auto& m : memos) {
            field("txtSubKojNa")->setFocus();
            field("txtSubKojNa")->setText(m.memo);
            press(VbKey::Return);
            EXPECT_EQ(z->focusWidget() == field("txtSubKojNa2"), m.leaves) << m.memo.toStdString();
        }
        EXPECT_EQ(hint(), k("メモを入力（省略可）　F1～F5 を押すかボタンをクリックして下さい"));
        press(VbKey::Escape);
        // The state and navigator of this pass end here, before the next style makes its own.
        fresh.endProgram();
    }
    noUnexpected();
}

TEST_F(Vosterk1ZaimeiTest, APrintErrorIsSaidAndTheScreenStays)
{
    // Set before anything prints, so that the recording printers fail partway through the job.
    failAt = 3;
    ASSERT_EQ(start(), 0);
    key(VbKey::F4);
    msgs.answer(Mb::OK, QStringLiteral("印刷できませんでした。"));
    key(VbKey::F3);
    // The broken document is given up once and the error is said, but the panel stays open and the
    // printer stays chosen, so the user can print again.
    EXPECT_EQ(killed, 1);
    EXPECT_TRUE(form()->printPanelShown());
    EXPECT_EQ(Printers::current(), QStringLiteral("Canon LBP"));
    noUnexpected();
}

TEST_F(Vosterk1ZaimeiTest, EachMissingGradeCodeIsSaidOnceBeforeTheScreenShows)
{
    {
        auto torvel = DatabaseRegistry::open(QString::fromLatin1(schema::kTorvel));
        torvel->exec(QStringLiteral("DELETE FROM \"T_SD\" WHERE \"SDコード\" IN (3, 5)"));
    }
    // Two codes are deleted, so the same text is queued twice. With a single message for both, one
    // answer would stay pending.
    msgs.answer(Mb::OK, QStringLiteral("ＳＤ名が登録されていません。"));
    msgs.answer(Mb::OK, QStringLiteral("ＳＤ名が登録されていません。"));
    ASSERT_EQ(start(), 0);
    EXPECT_TRUE(app.session.SDMei[3].isEmpty());
    EXPECT_EQ(msgs.pending(), 0);
    noUnexpected();
}

TEST_F(Vosterk1ZaimeiTest, AWorkListOfAnotherLayoutEndsTheProgramNamingIt)
{
    // The table has the right name but only one of its columns, so finding the table is not enough
    // and reading it must fail. This has to run before start(), which drops the work connection.
    work->exec(QStringLiteral("DROP TABLE \"加工テーブル\""));
    work->exec(QStringLiteral("CREATE TABLE \"加工テーブル\" (\"太さ\" INTEGER)"));
    msgs.answer(Mb::OK, QStringLiteral("WzoririMei.mdb"));
    EXPECT_EQ(start(), 1);
    EXPECT_TRUE(app.ending);
    EXPECT_FALSE(nav.isLoaded(QStringLiteral("ZAIMEI")));
    noUnexpected();
}

TEST_F(Vosterk1ZaimeiTest, TheWeightLayoutsAddOnScrollsOnceWhenTheHighlightReachesD29)
{
    setting("重量集計", "明細画面重量表示", "1");
    ASSERT_EQ(start(), 0);
    msgs.answer(Mb::OK, kAddOnNote);
    key(VbKey::F1);
    const int before = grid()->LeftCol();
    // Five zeros pass D10, D13, D16, D19 and D22 and leave the highlight on D25, index 5. Up to
    // there the grid must not scroll; the sixth moves on to index 6 and scrolls.
    for (int d = 0; d < 5; ++d)
        typeInto("txtPercent", QStringLiteral("0"));
    EXPECT_EQ(grid()->LeftCol(), before);
    typeInto("txtPercent", QStringLiteral("0"));  // D25 raised: D29 is next
    EXPECT_EQ(form()->Uwanose_Retu(), 6);
    EXPECT_EQ(form()->shade(6), ZAIMEI::Shade::Cyan);
    EXPECT_GT(grid()->LeftCol(), before);
    // Only count columns carry the add-on's colours (row 2: not an
    // alternate row, whose colour is the same light cyan).
    EXPECT_EQ(grid()->cellStyle(2, 13).backColor, QColor(192, 255, 255));
    EXPECT_EQ(grid()->cellStyle(2, 11).backColor, QColor(224, 224, 224));
    EXPECT_NE(grid()->cellStyle(2, 14).backColor, QColor(192, 255, 255));
    EXPECT_NE(grid()->cellStyle(2, 12).backColor, QColor(224, 224, 224));
    noUnexpected();
}

TEST_F(Vosterk1ZaimeiTest, BrowseArrowsScrollTwoOnAndRightLetsTheCaptionColumnGo)
{
    setting("重量集計", "明細画面重量表示", "1");
    ASSERT_EQ(start(), 0);
    DataGrid* g = grid();
    const int start = g->LeftCol();
    // With s as the first left column, Left scrolls to s + 2. The first Right unfreezes the
    // caption column and goes to s + 1, the second only scrolls, back to s.
    key(VbKey::Left);
    EXPECT_EQ(g->LeftCol(), start + 2);
    EXPECT_EQ(g->frozenColumns(), 1);
    key(VbKey::Right);
    EXPECT_EQ(g->frozenColumns(), 0);
    EXPECT_EQ(g->LeftCol(), start + 1);
    key(VbKey::Right);  // nothing frozen is left to let go: it only scrolls
    EXPECT_EQ(g->frozenColumns(), 0);
    EXPECT_EQ(g->LeftCol(), start);
}

} // namespace
} // namespace qmv::vosterk1::test
