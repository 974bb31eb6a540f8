// The daily-entry correction 日報修正 driven by its controls and keys.

#include "zoriri/project/ProjectFixture.h"

#include "platform/core/DataRoot.h"
#include "platform/core/SettingsStore.h"
#include "platform/core/SystemInfo.h"
#include "platform/grid/DataGrid.h"
#include "shared/schema/Schema.h"
#include "support/FileProblemAsserts.h"
#include "support/HeldDatabase.h"
#include "support/Unprivileged.h"
#include "zoriri/forms/NIPPOSYUSEI.h"
#include "zoriri/forms/ReportFrame.h"

#include <QPushButton>

#include <algorithm>

#include <gtest/gtest.h>

namespace qmv::zoriri::test {

namespace {

// Drives the 日報修正 form through its boxes, grid cells and keys, then checks what it shows, which
// message boxes it raises and what ends up in T_日報月報. The fixture inserts rows straight into the
// Torvel database and reads them back with SQL, so a stored result is checked apart from the
// form's own view. The usual path is rows first, then open, load, F3 to edit, Escape to leave the
// edit mode and 更新 to write. An answer must be queued in msgs before the key or click that raises
// its box; pending() at 0 afterwards shows that the box came.
const QString kForm = QStringLiteral("NIPPOSYUSEI");

class Correction : public ProjectTest {
protected:
    // The base set-up runs first because the forms are registered on the nav and app it prepares.
    // The yard row gives code 1 a name, which the look-up behind txtKoba shows in lblKoba.
    void SetUp() override
    {
        ProjectTest::SetUp();
        registerReportForms(nav, app);
        SystemInfo::setFixedNow(QDateTime(QDate(2024, 3, 9), QTime(9, 0)));
        DatabaseRegistry::open(QString::fromLatin1(schema::kZorez))
            ->exec(QStringLiteral("INSERT INTO T_加工場 (加工場コード, 加工場名) VALUES (1, '本社工場')"));
    }
    // The fixed clock is process-wide state, so it is cleared here and does not carry over into
    // the next test.
    void TearDown() override
    {
        SystemInfo::setFixedNow({});
        ProjectTest::TearDown();
    }
    // Weights are passed as decimal text and stored as the raw integer of a Currency, which has
    // four decimals: "100.4" goes in as 1004000. Calling this twice with the same day and diameter
    // makes two rows, which is how the tests get a diameter that cannot be edited.
    void entry(int project, const char* date, int futosa, const char* weight, const char* fitted, int yard = 1,
               int floor = 0)
    {
        torvel().exec(QStringLiteral("INSERT INTO T_日報月報 (工事No, 加工場コード, 転日付, 太さ, 重量, 取付重量, 行) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                      {project, yard, QString::fromLatin1(date), futosa,
                       qint64(vb::Currency::fromVariant(QString::fromLatin1(weight)).raw()),
                       qint64(vb::Currency::fromVariant(QString::fromLatin1(fitted)).raw()), floor});
    }
    // Sums the column over the rows of that day and diameter, without looking at project or yard,
    // so a test with several projects on one day must allow for that. The field name is spliced in
    // because SQL cannot bind a column name. With no matching row the sum is null and reads as 0.
    QString stored(const char* date, int futosa, const char* field)
    {
        const QVariant v = torvel().scalar(
            QStringLiteral("SELECT SUM(%1) FROM T_日報月報 WHERE 転日付 = ? AND 太さ = ?").arg(QString::fromUtf8(field)),
            {QString::fromLatin1(date), futosa});
        return vb::Currency::fromRaw(v.toLongLong()).toString();
    }
    NIPPOSYUSEI* open() { return showAs<NIPPOSYUSEI>(kForm); }
    // The text goes through Latin-1, so pass ASCII here. Return is what makes the form check the
    // box and move on; setText alone leaves the form's loaded data as it was.
    void enter(const char* control, const char* text)
    {
        enterText(kForm, QString::fromLatin1(control), QString::fromLatin1(text));
        key(kForm, VbKey::Return);
    }
    // Project 5, yard 1, and a date.
    void load(const char* year, const char* month, const char* day)
    {
        enter("txtKojNo", "5");
        enter("txtKoba", "1");
        enter("txtYear", year);
        enter("txtMonth", month);
        enter("txtDay", day);
    }
    // Takes row before column, while text() takes column before row. Rows 0 to 11 are the
    // diameters, row 12 the totals and row 13 the loss percentage.
    QString cell(NIPPOSYUSEI* f, int row, int col) { return f->weights().text(col, row); }
    // The weight of D10 typed in the edit mode, which then ends.
    void correctTheD10Weight(NIPPOSYUSEI* f, const QString& weight)
    {
        // The notice comes up inside the F3 key, so its answer has to be queued first. No cell is
        // chosen here: entering the edit mode puts the grid on row 0, column 1, the standard
        // weight of D10. Return commits the cell, and Escape then ends the edit mode but not the
        // form.
        msgs.answer(Mb::OK, QStringLiteral("重量の修正入力作業を中断する場合は、ESCキーを押して下さい"));
        key(kForm, VbKey::F3);
        DataGrid* g = f->control<DataGrid>(QStringLiteral("dbgJS"));
        g->typeText(weight);
        g->sendKey(VbKey::Return);
        key(kForm, VbKey::Escape);
    }
    // F3: the edit mode, its notice answered.
    void editWeights()
    {
        msgs.answer(Mb::OK, QStringLiteral("重量の修正入力作業を中断する場合は、ESCキーを押して下さい"));
        key(kForm, VbKey::F3);
    }
    bool enabledButton(const char* name) { return nav.form(kForm)->control<QPushButton>(QString::fromLatin1(name))->isEnabled(); }
    void dayEntries()
    {
        entry(5, "2024-03-05", 10, "100.4", "90");
        entry(5, "2024-03-05", 13, "10", "8");
        entry(5, "2024-03-05", 13, "20", "16");  // a second row of D13
        entry(5, "2024-03-06", 10, "1", "1");    // another day
    }
};

TEST_F(Correction, LoadNeedsAKeyThatExistsAndShowsTheDayPerDiameter)
{
    // The day has D10 at 100.4 and D13 in two rows of 10 and 20, and one more D10 row lies on the
    // 6th. A load that ignored the date would show 101 for D10 instead of 100.
    dayEntries();
    auto* f = open();
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(enabledButton("cmdKousin"));
    EXPECT_EQ(cell(f, 0, 0), QStringLiteral("D10"));
    EXPECT_EQ(cell(f, 0, 1), QString());
    enter("txtKojNo", "5");
    EXPECT_EQ(focused(kForm), QStringLiteral("txtKoba"));
    enter("txtKoba", "1");
    EXPECT_EQ(text(kForm, "lblKoba"), QStringLiteral("本社工場"));
    enter("txtYear", "2023");
    enter("txtMonth", "2");
    // Two different refusals follow. 2023 is no leap year, so the 29th is no date and gives a
    // beep; the 28th is a date without rows and gives a box, after which the focus returns to the
    // year.
    const int beeps = msgs.beeps();
    enter("txtDay", "29");  // no such day
    EXPECT_EQ(msgs.beeps(), beeps + 1);
    EXPECT_FALSE(f->loaded());
    msgs.answer(Mb::OK, QStringLiteral("この日付のデータは、存在しません"));
    enter("txtDay", "28");
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_EQ(focused(kForm), QStringLiteral("txtYear"));

    enter("txtYear", "2024");
    enter("txtMonth", "3");
    enter("txtDay", "5");
    ASSERT_TRUE(f->loaded());
    EXPECT_TRUE(enabledButton("cmdKousin"));
    EXPECT_EQ(focused(kForm), QStringLiteral("cmdSyuusei"));
    EXPECT_EQ(cell(f, 0, 1), QStringLiteral("100 ㎏"));
    EXPECT_EQ(cell(f, 0, 2), QStringLiteral("90 ㎏"));
    EXPECT_EQ(cell(f, 0, 3), QStringLiteral("10 ㎏"));
    EXPECT_EQ(cell(f, 1, 1), QStringLiteral("30 ㎏"));  // the sum of its two rows
    EXPECT_EQ(cell(f, 2, 1), QStringLiteral("0 ㎏"));
    EXPECT_EQ(cell(f, 12, 0), QStringLiteral("合               計"));
    EXPECT_EQ(cell(f, 12, 1), QStringLiteral("130 ㎏"));
    EXPECT_EQ(cell(f, 12, 2), QStringLiteral("114 ㎏"));
    // The percentage comes from the rounded totals on screen: (130 − 114) / 114 is 14.04. The
    // unrounded 130.4 would have given 14.39.
    EXPECT_EQ(cell(f, 13, 1), QStringLiteral("14.04 ％"));
    // The grid shows the table: the transfer screens' weight grid.
    DataGrid* g = f->control<DataGrid>(QStringLiteral("dbgJS"));
    EXPECT_EQ(g->objectName(), QStringLiteral("dbgJS"));
    EXPECT_EQ(g->Columns(1).Caption(), QStringLiteral("定尺重量"));
    EXPECT_EQ(g->cellText(0, 0), QStringLiteral("D10"));
    EXPECT_EQ(g->cellText(0, 1), QStringLiteral("100 ㎏"));
    EXPECT_EQ(g->cellText(12, 2), QStringLiteral("114 ㎏"));
}

// Walks one edit session from start to finish: a text that is no number, an accepted weight, two
// refused diameters, then the update. The steps build on each other, so the beep count and the
// grid position carry over from one to the next.
TEST_F(Correction, EditsOnlySingleRowDiametersAndWritesTheLoadedDay)
{
    dayEntries();
    auto* f = open();
    load("2024", "3", "5");
    msgs.answer(Mb::OK, QStringLiteral("重量の修正入力作業を中断する場合は、ESCキーを押して下さい"));
    key(kForm, VbKey::F3);
    ASSERT_TRUE(f->editMode());
    EXPECT_FALSE(enabledButton("cmdExit"));
    DataGrid* g = f->control<DataGrid>(QStringLiteral("dbgJS"));
    EXPECT_EQ(g->currentPosition(), 0);
    EXPECT_EQ(g->Col(), 1);

    const int beeps = msgs.beeps();
    g->typeText(QStringLiteral("abc"));
    g->sendKey(VbKey::Return);
    EXPECT_EQ(msgs.beeps(), beeps + 1);  // not a number
    // Drops the refused "abc" still held in the cell, so that the next text starts afresh. That
    // text carries a thousands comma and the unit, as the cell displays them, and must still be
    // read as 1234.6.
    g->CancelUpdate();
    g->typeText(QStringLiteral("1,234.6 ㎏"));
    g->sendKey(VbKey::Return);
    // The loaded day keeps 1234.6 although the cell shows 1,235. The stored value checked at the
    // end is this exact one, not the rounded display.
    EXPECT_EQ(f->loaded()->sizes[0].weight, vb::Currency::fromVariant(QStringLiteral("1234.6")));
    EXPECT_EQ(cell(f, 0, 1), QStringLiteral("1,235 ㎏"));
    EXPECT_EQ(cell(f, 12, 1), QStringLiteral("1,265 ㎏"));
    EXPECT_EQ(cell(f, 13, 1), QStringLiteral("1,009.65 ％"));  // (1265 − 114) / 114
    EXPECT_EQ(g->cellText(12, 1), QStringLiteral("1,265 ㎏"));

    // D13 has two rows and D16 none: no edit, and the screen says why.
    const struct {
        int row;
        const char* said;
    } refused[] = {{2, "D16 はこの日のデータがないため、修正できません。"},
                   {1, "D13 はこの日のデータが 2 行あり、その合計を表示しています。\r合計の重量は、ここでは修正できません。"}};
    // D13 comes last on purpose: the Up key after the loop expects the grid to be still on row 1.
    for (const auto& r : refused) {
        g->setBookmark(ReportGridSupply::keyOf(r.row));
        g->setCol(1);
        g->flush();
        msgs.answer(Mb::OK, QString::fromUtf8(r.said));
        g->typeText(QStringLiteral("5"));
        EXPECT_FALSE(g->EditActive());
        EXPECT_EQ(msgs.pending(), 0);
        EXPECT_EQ(msgs.shown().last().text, QString::fromUtf8(r.said));
    }
    // The one beep is that of "abc"; the refused diameters explain themselves with a box and do
    // not beep.
    EXPECT_EQ(msgs.beeps(), beeps + 1);

    g->sendKey(VbKey::Up);  // swallowed on D13
    EXPECT_EQ(g->currentPosition(), 1);
    key(kForm, VbKey::Escape);  // leaves the edit mode, the form stays
    EXPECT_FALSE(f->editMode());
    EXPECT_TRUE(nav.isLoaded(kForm));

    // A box changed after the load: the update still writes the loaded day.
    setText(kForm, QStringLiteral("txtDay"), QStringLiteral("6"));
    msgs.answer(Mb::OK, QStringLiteral("データを更新しました（1 行）"));
    click(kForm, QStringLiteral("cmdKousin"));
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_EQ(stored("2024-03-05", 10, "重量"), QStringLiteral("1234.6"));
    EXPECT_EQ(stored("2024-03-05", 10, "取付重量"), QStringLiteral("90"));
    EXPECT_EQ(stored("2024-03-05", 13, "重量"), QStringLiteral("30"));
    EXPECT_EQ(stored("2024-03-06", 10, "重量"), QStringLiteral("1"));
    EXPECT_FALSE(nav.isLoaded(kForm));
}

// A diameter of two rows says why it takes no value at the first key the
// clerk types into it, not at each: "100", Enter, "100" shows the box once.
// The keyboard on another row and back, the first key says it again.
TEST_F(Correction, ARefusedDiameterSaysWhyOnceAndLetsTheKeysAfterItGo)
{
    dayEntries();
    auto* f = open();
    load("2024", "3", "5");
    editWeights();
    ASSERT_TRUE(f->editMode());
    DataGrid* g = f->control<DataGrid>(QStringLiteral("dbgJS"));
    const QString said =
        QStringLiteral("D13 はこの日のデータが 2 行あり、その合計を表示しています。\r合計の重量は、ここでは修正できません。");
    // shown() keeps the boxes of the whole test, so the count grows from 1 to 2 to 3 and does not
    // start over when the edit mode is left.
    const auto timesSaid = [&] {
        return int(std::count_if(msgs.shown().begin(), msgs.shown().end(),
                                 [&](const auto& m) { return m.text == said; }));
    };
    g->sendKey(VbKey::Down);
    ASSERT_EQ(g->currentPosition(), 1);
    const int beeps = msgs.beeps();
    // One answer is queued for seven keys. The first "1" uses it up; Return and the second "100"
    // must bring no further box, leave the row where it is and open no editor.
    msgs.answer(Mb::OK, said);
    g->typeText(QStringLiteral("100"));
    g->sendKey(VbKey::Return);
    g->typeText(QStringLiteral("100"));
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_EQ(timesSaid(), 1);
    EXPECT_EQ(msgs.beeps(), beeps);
    EXPECT_FALSE(g->EditActive());
    EXPECT_EQ(g->currentPosition(), 1);
    EXPECT_EQ(cell(f, 1, 1), QStringLiteral("30 ㎏"));
    EXPECT_EQ(cell(f, 1, 2), QStringLiteral("24 ㎏"));

    // Down to D16 (no rows: its own reason), then back to D13.
    g->sendKey(VbKey::Down);
    ASSERT_EQ(g->currentPosition(), 2);
    msgs.answer(Mb::OK, QStringLiteral("D16 はこの日のデータがないため、修正できません。"));
    g->typeText(QStringLiteral("77"));
    g->sendKey(VbKey::Up);
    ASSERT_EQ(g->currentPosition(), 1);
    msgs.answer(Mb::OK, said);
    g->typeText(QStringLiteral("5"));
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_EQ(timesSaid(), 2);

    // Left and entered again: said again at the first key.
    key(kForm, VbKey::Escape);
    ASSERT_FALSE(f->editMode());
    editWeights();
    // One Down is enough to reach D13 because entering the edit mode again starts at the top row.
    // The D13 text expected next would not come from any other row.
    g->sendKey(VbKey::Down);
    msgs.answer(Mb::OK, said);
    g->typeText(QStringLiteral("9"));
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_EQ(timesSaid(), 3);
    EXPECT_EQ(f->loaded()->sizes[1].weight, vb::Currency::fromVariant(QStringLiteral("30")));
}

TEST_F(Correction, AnUpdateWhileAnotherProgramHoldsTheMasterSaysSoAndKeepsTheDay)
{
    dayEntries();
    auto* f = open();
    load("2024", "3", "5");
    correctTheD10Weight(f, QStringLiteral("500"));
    QString log;
    {
        // The lock lasts as long as this block. The click falls inside it and fails; the later
        // stored() and the second click come after its release, and the second click writes 500
        // without a new load or a retyped weight.
        qmv::test::HeldDatabase held(torvel());
        msgs.answer(Mb::OK, QStringLiteral("データを更新できませんでした。"));
        click(kForm, QStringLiteral("cmdKousin"));
        log = qmv::test::failureDayLog();
    }
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_TRUE(qmv::test::isFileProblemBox(msgs.texts().last(), QStringLiteral("TORVEL.MDB"), qmv::test::kHeldWords));
    EXPECT_TRUE(log.contains(QStringLiteral("database is locked"))) << log.toStdString();
    // Nothing written; the day stays loaded for another 更新.
    EXPECT_EQ(stored("2024-03-05", 10, "重量"), QStringLiteral("100.4"));
    EXPECT_TRUE(nav.isLoaded(kForm));
    msgs.answer(Mb::OK, QStringLiteral("データを更新しました（1 行）"));
    click(kForm, QStringLiteral("cmdKousin"));
    EXPECT_EQ(stored("2024-03-05", 10, "重量"), QStringLiteral("500"));
}

TEST_F(Correction, AnUpdateOnAMasterThatCannotBeWrittenSaysSoAndKeepsTheDay)
{
    // A privileged user can write to a read-only file, which would let the update through, so the
    // test needs an ordinary one.
    QMV_RUN_UNPRIVILEGED();
    dayEntries();
    // TORVEL.MDB read-only as the program opens it.
    app.session.dbTorvel.reset();
    app.session.dbKyaku.reset();
    DatabaseRegistry::closeAll();
    const QString master = env.native(QString::fromLatin1(schema::kTorvel));
    qmv::test::setReadOnly(master, true);
    app.session.dbTorvel = DatabaseRegistry::open(QString::fromLatin1(schema::kTorvel), false);
    auto* f = open();
    load("2024", "3", "5");
    correctTheD10Weight(f, QStringLiteral("500"));
    msgs.answer(Mb::OK, QStringLiteral("データを更新できませんでした。"));
    click(kForm, QStringLiteral("cmdKousin"));
    const QString log = qmv::test::failureDayLog();
    // Made writable again before the checks, so that the file is back to normal however they turn
    // out.
    qmv::test::setReadOnly(master, false);
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_TRUE(qmv::test::isFileProblemBox(msgs.texts().last(), QStringLiteral("TORVEL.MDB"), qmv::test::kReadOnlyWords));
    EXPECT_TRUE(log.contains(QStringLiteral("readonly"))) << log.toStdString();
    EXPECT_EQ(stored("2024-03-05", 10, "重量"), QStringLiteral("100.4"));
    EXPECT_TRUE(nav.isLoaded(kForm));
}

TEST_F(Correction, NothingChangedIsSaidAndTheFormStays)
{
    dayEntries();
    open();
    load("2024", "3", "5");
    msgs.answer(Mb::OK, QStringLiteral("変更されたデータはありません"));
    click(kForm, QStringLiteral("cmdKousin"));
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_TRUE(nav.isLoaded(kForm));
    key(kForm, VbKey::F5);  // 値戻し does nothing
    // Outside the edit mode Escape closes the form; inside it, the same key just ends the editing.
    key(kForm, VbKey::Escape);
    EXPECT_FALSE(nav.isLoaded(kForm));
}

TEST_F(Correction, ShippingDateTableListsTheProjectAndChecksARowBeforeWritingIt)
{
    // Saved before open(), because the form is expected to show the syusei table as soon as it
    // comes up.
    Settings::SaveSetting(QStringLiteral("Dador"), QStringLiteral("出荷日設定"), QStringLiteral("出荷日"), QStringLiteral("1"));
    // Inserted out of order on purpose. By date and then 行 the expected rows are 1 and 4 of the
    // 5th, then 2 of the 6th; the row of project 6 must not be listed.
    entry(5, "2024-03-06", 10, "7", "7", 3, 2);
    entry(5, "2024-03-05", 10, "8", "8", 3, 4);
    entry(5, "2024-03-05", 13, "9", "9", 3, 1);
    entry(6, "2024-03-05", 10, "1", "1", 3, 1);  // another project
    auto* f = open();
    DataGrid* t = f->control<DataGrid>(QStringLiteral("syusei"));
    EXPECT_TRUE(t->isVisible());
    enter("txtKojNo", "5");
    ASSERT_EQ(t->rowCount(), 3);
    EXPECT_EQ(t->cellText(0, 4), QStringLiteral("1"));  // by date, then floor
    EXPECT_EQ(t->cellText(1, 4), QStringLiteral("4"));
    EXPECT_EQ(t->cellText(2, 0), QStringLiteral("2024-03-06"));
    EXPECT_EQ(t->cellText(0, 5), QStringLiteral("9"));

    t->setFocus();
    t->setBookmark(t->bookmarkAt(0));
    t->setCol(5);
    t->flush();
    t->typeText(QStringLiteral("12.5"));
    // Moving off the row is what writes it: 12.5 is typed into column 5, 取付重量, and is in the
    // database once Down has been handled.
    t->sendKey(VbKey::Down);
    EXPECT_EQ(stored("2024-03-05", 13, "取付重量"), QStringLiteral("12.5"));

    t->setBookmark(t->bookmarkAt(1));
    t->setCol(0);
    t->flush();
    t->typeText(QStringLiteral("2024/2/30"));
    msgs.answer(Mb::OK, QStringLiteral("日付が正しくありません。"));
    t->sendKey(VbKey::Down);
    EXPECT_EQ(msgs.pending(), 0);
    t->CancelUpdate();
    // Three rows still carry the 5th: two of project 5 and the one of project 6. Had the bad date
    // been written, there would be two.
    EXPECT_EQ(torvel().scalar(QStringLiteral("SELECT COUNT(*) FROM T_日報月報 WHERE 転日付 = '2024-03-05'")).toInt(), 3);

    // Deleting asks first.
    t->setBookmark(t->bookmarkAt(2));
    t->flush();
    // The answer is No, so the project keeps its three rows.
    msgs.answer(Mb::No, QStringLiteral("この行を削除してもよいですか？"));
    t->sendKey(VbKey::Delete, VbKey::CtrlMask);
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_EQ(torvel().scalar(QStringLiteral("SELECT COUNT(*) FROM T_日報月報 WHERE 工事No = 5")).toInt(), 3);
}

TEST_F(Correction, AStockDatabaseThatCannotBeOpenedIsSaidOnceAndTheLookUpMovesOn)
{
    // The set-up has already opened this database, so the open connection is released before its
    // file is removed. The form then has to open it anew and fails.
    DatabaseRegistry::release(QString::fromLatin1(schema::kZorez));
    ASSERT_TRUE(qmv::test::removeDataFile(QString::fromLatin1(schema::kZorez)));
    open();
    msgs.answer(Mb::OK, QStringLiteral("在庫データベース ZOREZ.MDB を開けません。"));
    enter("txtKojNo", "5");
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_EQ(text(kForm, "lblKojNa"), QString());
    EXPECT_EQ(focused(kForm), QStringLiteral("txtKoba"));
    // This look-up needs the missing database too, but no answer is queued for it: the box came
    // with the project number, and from then on the focus simply moves ahead.
    enter("txtKoba", "1");  // said once
    EXPECT_EQ(focused(kForm), QStringLiteral("txtYear"));
}

} // namespace
} // namespace qmv::zoriri::test
