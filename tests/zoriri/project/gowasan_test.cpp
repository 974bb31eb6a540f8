// Clearing project slots driven by the form's keys.

#include "ProjectFixture.h"

#include "platform/core/DataRoot.h"
#include "platform/core/Vb.h"
#include "platform/grid/DataGrid.h"
#include "shared/schema/Schema.h"
#include "support/Leftovers.h"
#include "support/OpenElsewhere.h"
#include "support/Unprivileged.h"
#include "zoriri/engine/project/SlotClearing.h"
#include "zoriri/forms/GOWASAN.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QTest>
#include <gtest/gtest.h>

namespace qmv::zoriri::test {

namespace {
// Drives the GOWASAN form by its keys and compares the master table and the slots' list databases
// before and after. A slot is picked by number, F1 clears that slot after one question, and F5
// clears all slots after two. The message boxes are answered from a script that has to be filled
// before the key press, because the boxes come up while the key is being handled; pending() at
// zero then shows that each scripted box appeared. Further tests let another program hold a list
// or the master, and expect the clearing to stop with the data untouched.
const QString kGow = QStringLiteral("GOWASAN");
}

class GowasanTest : public ProjectTest {
protected:
    // open() shows the form and has to come first in a test; gow() returns the form that is
    // already there.
    GOWASAN* open() { return showAs<GOWASAN>(kGow); }
    GOWASAN* gow() { return formAs<GOWASAN>(kGow); }
    // Return moves the grid to the row of the typed number, and F1 then works on that row. A
    // number without a row leaves the grid where it was.
    void pick(int slot)
    {
        enterText(kGow, QStringLiteral("txtNo"), QString::number(slot));
        key(kGow, VbKey::Return);
    }
    // Reads the number from the form's current record, not from the number box, so it tells where
    // the grid really stands.
    int gridSlot() { return gow()->data()->field(QStringLiteral("番号")).toInt(); }
};

TEST_F(GowasanTest, ClearsThePickedSlotAfterItsQuestion)
{
    setCustomer(8, QStringLiteral("山田鉄筋"));
    setSlot(4, QStringLiteral("池袋"), QStringLiteral("池袋工事"), 8);
    // Gives the slot non-zero values, so that a reset to 0 can be told from a field that was never
    // set. 現場番号 gets a value too, because it is expected to survive the clearing.
    torvel().exec(QStringLiteral("UPDATE 工事テーブル SET SD10 = 2, 支給形態 = 1, 現場番号 = 9 WHERE 番号 = 4"));
    // 47 rows are reported as page 3, row 7: two full pages of 20 and 7 rows more.
    makeSite(4, 47);
    app.session.DadorLogOpen = 1;
    app.session.DadorLogPath = QStringLiteral("\\QMV\\DATA\\GENBA001\\DadorLog20240105.txt");
    app.session.CurKojNa = QStringLiteral("現在の工事");
    open();
    // Bookmarks count from 0, so index 3 is slot 4. The cell shows the customer's name looked up
    // from code 8.
    EXPECT_EQ(gow()->grid()->Columns(3).CellText(gow()->data()->bookmarkAt(3)), QStringLiteral("山田鉄筋"));
    pick(4);
    EXPECT_EQ(gridSlot(), 4);

    // Answering No first shows that the question alone changes nothing; the same key is then
    // pressed again with Yes.
    msgs.answer(Mb::No, QStringLiteral("現在、工事[ 池袋 ]は\r3頁の7行目までデータが登録されています\rこのデータを削除してもよいですか？"));
    key(kGow, VbKey::F1);
    EXPECT_EQ(listRows(4), 47);
    // The second button of a yes/no box is No, so a hasty Return does not delete anything.
    EXPECT_EQ(msgs.shown().last().style, Mb::YesNo + Mb::Question + Mb::DefaultButton2);

    focus(kGow, QStringLiteral("txtNo"));
    msgs.answer(Mb::Yes, QStringLiteral("3頁の7行目まで"));
    msgs.answer(Mb::OK, QStringLiteral("ごあさんが完了しました"));
    key(kGow, VbKey::F1);
    EXPECT_EQ(msgs.shown().last().title, QStringLiteral("終了"));
    EXPECT_EQ(listRows(4), 0);
    EXPECT_EQ(slotValue(4, QStringLiteral("工事名")).toString(), QString());
    // The long name is reset to a single space, while the short name becomes an empty string. The
    // two are not interchangeable in these checks.
    EXPECT_EQ(slotValue(4, QStringLiteral("長い工事名")).toString(), QStringLiteral(" "));
    EXPECT_EQ(slotValue(4, QStringLiteral("取引先コード")).toInt(), 0);
    EXPECT_EQ(slotValue(4, QStringLiteral("SD10")).toInt(), 0);
    EXPECT_EQ(slotValue(4, QStringLiteral("支給形態")).toInt(), 0);
    // The site number and the data path stay: the slot keeps pointing at its database, which is
    // emptied but not removed.
    EXPECT_EQ(slotValue(4, QStringLiteral("現場番号")).toInt(), 9);
    EXPECT_EQ(slotValue(4, QStringLiteral("データパス")).toString(), QStringLiteral("GENBA004.MDB"));
    EXPECT_TRUE(siteExists(4));
    // The session's project name is emptied although it differed from the name of the cleared
    // slot.
    EXPECT_TRUE(app.session.CurKojNa.isEmpty());
    EXPECT_EQ(text(kGow, QStringLiteral("txtNo")), QString());
    // The entry goes to the log the session has open, which lies in GENBA001 although slot 4 was
    // cleared. The file is in the Japanese code page, so the expected text is converted before
    // comparing.
    const QByteArray log = env.readFile(QStringLiteral("\\QMV\\DATA\\GENBA001\\DadorLog20240105.txt"));
    EXPECT_TRUE(log.startsWith(vb::ToCp932(QStringLiteral("\"全てのレコードを削除 ")))) << log.toStdString();
}

TEST_F(GowasanTest, AnEmptyListIsPageZeroRowZero)
{
    setSlot(6, QStringLiteral("目黒"), QStringLiteral("目黒工事"));
    // The database exists but its list has no rows; the question then names page 0 and not page 1.
    makeSite(6, 0);
    open();
    pick(6);
    msgs.answer(Mb::Yes, QStringLiteral("現在、工事[ 目黒 ]は\r0頁の0行目までデータが登録されています"));
    msgs.answer(Mb::OK, QStringLiteral("ごあさんが完了しました"));
    key(kGow, VbKey::F1);
    EXPECT_EQ(slotValue(6, QStringLiteral("工事名")).toString(), QString());
}

TEST_F(GowasanTest, AMissingSiteDatabaseStillBlanksTheSlot)
{
    // No makeSite here, so the slot has a name but no database. The question counts zero rows, and
    // the last check shows that clearing does not create the file.
    setSlot(8, QStringLiteral("渋谷"), QStringLiteral("渋谷工事"), 2);
    open();
    pick(8);
    msgs.answer(Mb::Yes, QStringLiteral("0頁の0行目"));
    msgs.answer(Mb::OK, QStringLiteral("ごあさんが完了しました"));
    key(kGow, VbKey::F1);
    EXPECT_EQ(slotValue(8, QStringLiteral("工事名")).toString(), QString());
    EXPECT_FALSE(siteExists(8));
}

TEST_F(GowasanTest, UnknownNumberBeepsAndKeepsTheRow)
{
    open();
    pick(12);
    // Counted as a difference, so beeps from opening the form or from the first pick do not
    // matter.
    const int beeps = msgs.beeps();
    pick(777);
    EXPECT_EQ(msgs.beeps(), beeps + 1);
    EXPECT_EQ(gridSlot(), 12);
    key(kGow, VbKey::Down);
    EXPECT_EQ(gridSlot(), 13);
    EXPECT_EQ(text(kGow, QStringLiteral("txtNo")), QStringLiteral("13"));
    // PageUp goes back by one row, from 13 to 12, not by a page of the grid.
    key(kGow, VbKey::PageUp);
    EXPECT_EQ(gridSlot(), 12);
    // A click into the number box selects the whole number, as entering it does.
    auto* box = gow()->control<QLineEdit>(QStringLiteral("txtNo"));
    // Removes any selection left by the keys, so that the click alone has to select the number.
    box->deselect();
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(2, box->height() / 2));
    QApplication::processEvents();
    EXPECT_EQ(box->selectedText(), QStringLiteral("12"));
}

TEST_F(GowasanTest, ClearsAllSlotsAfterTwoQuestions)
{
    // Slots 1 and 500 are the two ends of the range, so a loop that stops one short at either end
    // would be noticed.
    setSlot(1, QStringLiteral("a"), QStringLiteral("正式a"), 5);
    setSlot(500, QStringLiteral("b"), QStringLiteral("正式b"), 6);
    makeSite(500, 3);
    makeSite(1, 2);
    open();
    msgs.answer(Mb::Yes, QStringLiteral("５００現場全てのデーターを削除してもいいですか？"));
    // A No to the second question must leave everything as it was, even after a Yes to the first.
    msgs.answer(Mb::No, QStringLiteral("本当に削除してもいいですか？"));
    key(kGow, VbKey::F5);
    EXPECT_EQ(listRows(500), 3);
    EXPECT_EQ(slotValue(1, QStringLiteral("工事名")).toString(), QStringLiteral("a"));

    app.session.CurKojNa = QStringLiteral("現在");
    msgs.answer(Mb::Yes, QStringLiteral("５００現場"));
    msgs.answer(Mb::Yes, QStringLiteral("本当に"));
    // The progress window shows the message and a blue bar while it runs,
    // and is gone afterwards.
    QPointer<Form> ber;
    QString shownMessage;
    QColor barColour;
    bool barDrawn = false;
    // Connected before F5, because the progress window opens and closes again within that one key
    // press. Its labels are read at the moment it hides, while the form can still be reached
    // through the guarded pointer.
    QObject::connect(&nav, &Navigator::formShown, [&](const QString& name) {
        if (name == QLatin1String("BER"))
            ber = nav.form(name);
    });
    QObject::connect(&nav, &Navigator::formHidden, [&](const QString& name) {
        if (name != QLatin1String("BER") || !ber)
            return;
        shownMessage = ber->control<QLabel>(QStringLiteral("lblMes"))->text();
        auto* bar = ber->control<QLabel>(QStringLiteral("Picture1"));
        barColour = bar->palette().color(QPalette::WindowText);
        barDrawn = !bar->pixmap().isNull();
    });
    key(kGow, VbKey::F5);
    // This text is filled only by the handler above, so it also proves that the handler ran;
    // barDrawn would be false without it as well.
    EXPECT_EQ(shownMessage, QStringLiteral("只今ごわさん中です、しばらくお待ち下さい。"));
    EXPECT_EQ(barColour, QColor(0, 0, 255));
    EXPECT_FALSE(barDrawn);  // cleared before the window closes
    EXPECT_FALSE(nav.isLoaded(QStringLiteral("BER")));
    EXPECT_EQ(listRows(1), 0);
    EXPECT_EQ(listRows(500), 0);
    // Clearing all leaves NULL in the name and the customer code, where clearing one slot writes
    // an empty string and 0. The long name is kept here, but is blanked when a single slot is
    // cleared.
    EXPECT_TRUE(slotValue(1, QStringLiteral("工事名")).isNull());
    EXPECT_TRUE(slotValue(500, QStringLiteral("取引先コード")).isNull());
    EXPECT_EQ(slotValue(500, QStringLiteral("長い工事名")).toString(), QStringLiteral("正式b"));
    EXPECT_TRUE(app.session.CurKojNa.isEmpty());
    EXPECT_EQ(msgs.pending(), 0);
}

// A list open in an entry (its opening's lock held by the program typing)
// is never emptied: the clearing of the picked slot and the clearing of all
// refuse before they ask, naming the project being typed, and clear
// nothing; nor does the clearing itself, whoever runs it.
TEST_F(GowasanTest, AListOpenInAnEntryIsNotClearedAndTheProjectBeingTypedIsNamed)
{
    setSlot(4, QStringLiteral("池袋"), QStringLiteral("池袋工事"));
    setSlot(6, QStringLiteral("新宿"), QStringLiteral("新宿工事"));
    makeSite(4, 47);
    makeSite(6, 5);
    const QString folder = env.native(QStringLiteral("\\QMV\\DATA\\GENBA004"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // The lock is held until the object goes out of scope at the end of the test, so it covers
    // both key presses and the direct calls below.
    const qmv::test::LockHeldElsewhere entry(folder + QStringLiteral("/NewLines0123456789abcdef0123456789abcdef.lock"));
    const QString refusal =
        QStringLiteral("工事[ 池袋 ]（GENBA004.MDB） は、いま入力中です。\r入力を終了してから、もう一度ごわさんして下さい。");
    open();
    pick(4);
    msgs.answer(Mb::OK, refusal);
    key(kGow, VbKey::F1);
    msgs.answer(Mb::OK, refusal);
    key(kGow, VbKey::F5);
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
    // Exactly one box per key: the refusal stands in place of the questions and does not follow
    // them.
    EXPECT_EQ(msgs.shown().size(), 2);
    EXPECT_EQ(listRows(4), 47);
    // Slot 6 is free, yet F5 leaves it alone too: one list in use stops the clearing of all before
    // the first delete.
    EXPECT_EQ(listRows(6), 5);
    EXPECT_EQ(slotValue(4, QStringLiteral("工事名")).toString(), QStringLiteral("池袋"));
    EXPECT_EQ(slotValue(6, QStringLiteral("工事名")).toString(), QStringLiteral("新宿"));

    project::SlotClearing clearing(torvel(), QString());
    // Calls the engine without the form, so the refusal does not depend on the form's own check.
    // The temporary hold lives until the end of the full expression and so lasts through clearOne.
    EXPECT_THROW(clearing.clearOne(*project::SlotClearing::holdList(QStringLiteral("GENBA004.MDB")),
                                   QStringLiteral("GENBA004.MDB")),
                 project::ListInEntry);
    EXPECT_EQ(listRows(4), 47);
    EXPECT_EQ(slotValue(4, QStringLiteral("工事名")).toString(), QStringLiteral("池袋"));
    // Another slot's list is cleared as ever.
    clearing.clearOne(*project::SlotClearing::holdList(QStringLiteral("GENBA006.MDB")), QStringLiteral("GENBA006.MDB"));
    EXPECT_EQ(listRows(6), 0);
}

// A box that, when a text of its own comes up, asks whether another
// program's entry could open a list then, and answers as scripted.
class AskingAtABox : public ScriptedMessages {
public:
    AskingAtABox(QString text, QString folder, QString database)
        : m_text(std::move(text)), m_folder(std::move(folder)), m_database(std::move(database))
    {
    }
    // Tries the entry before handing over to the scripted answer, so the attempt falls in the time
    // when the form is still waiting for its question.
    int msgBox(const QString& text, int style, const QString& title) override
    {
        if (text.contains(m_text))
            opened << qmv::test::entryElsewhereOpens(m_folder, m_database);
        return ScriptedMessages::msgBox(text, style, title);
    }
    // Gets one value per matching box. A list of exactly one false therefore means that the
    // question came up once and the entry was refused.
    QList<bool> opened;

private:
    QString m_text, m_folder, m_database;
};

// The clearings hold the lists from their first look, through their
// questions, to their delete: an entry another program opens meanwhile is
// refused, and once they have ended it opens.
TEST_F(GowasanTest, NoEntryOpensAListWhileItsClearingAsksOrRuns)
{
    setSlot(4, QStringLiteral("池袋"), QStringLiteral("池袋工事"));
    makeSite(4, 47);
    const QString folder = QStringLiteral("\\QMV\\DATA\\GENBA004");
    const QString other = QStringLiteral("\\QMV\\DATA\\GENBA006");
    open();
    pick(4);
    {
        AskingAtABox boxes(QStringLiteral("このデータを削除してもよいですか？"), folder,
                           QStringLiteral("GENBA004.MDB"));
        boxes.answer(Mb::Yes, QStringLiteral("このデータを削除してもよいですか？"))
            .answer(Mb::OK, QStringLiteral("ごあさんが完了しました"));
        key(kGow, VbKey::F1);
        EXPECT_EQ(boxes.opened, QList<bool>{false});
        EXPECT_EQ(boxes.pending(), 0);
        EXPECT_TRUE(boxes.unexpected().isEmpty()) << boxes.unexpected().join(u'\n').toStdString();
    }
    EXPECT_EQ(listRows(4), 0);
    EXPECT_TRUE(qmv::test::entryElsewhereOpens(folder, QStringLiteral("GENBA004.MDB")));
    // Filled again, so that a delete after the No below would show in the row count.
    makeSite(4, 5);
    {
        // The entry is tried on slot 6 although slot 4 is the one picked: clearing all has to hold
        // the other lists as well.
        AskingAtABox boxes(QStringLiteral("５００現場全てのデーターを削除してもいいですか？"), other,
                           QStringLiteral("GENBA006.MDB"));
        boxes.answer(Mb::No);
        key(kGow, VbKey::F5);
        EXPECT_EQ(boxes.opened, QList<bool>{false});
        EXPECT_EQ(boxes.pending(), 0);
    }
    EXPECT_EQ(listRows(4), 5);
    EXPECT_TRUE(qmv::test::entryElsewhereOpens(other, QStringLiteral("GENBA006.MDB")));
}

// As an ordinary user: an entry of another program has slot 4's list open
// when its project folder is made read-only. The clearing sees the entry all
// the same, says which project is being typed, and empties nothing.
TEST_F(GowasanTest, AListOpenInAnEntryIsNotClearedWhateverTheClearingMayWrite)
{
    // Folder permissions do not bind a privileged user, so the read-only folder would have no
    // effect without this.
    QMV_RUN_UNPRIVILEGED();
    setSlot(4, QStringLiteral("池袋"), QStringLiteral("池袋工事"));
    makeSite(4, 47);
    const QString folder = env.native(QStringLiteral("\\QMV\\DATA\\GENBA004"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const auto entry =
        qmv::test::listOpenElsewhere(QStringLiteral("\\QMV\\DATA\\GENBA004"), QStringLiteral("GENBA004.MDB"));
    qmv::test::setReadOnly(folder, true);
    // Restores the folder on every way out, a failed assertion included. Being declared after
    // entry, the guard runs first, so the folder is writable again when the entry closes.
    const auto writable = qScopeGuard([&] { qmv::test::setReadOnly(folder, false); });
    open();
    pick(4);
    msgs.answer(
        Mb::OK,
        QStringLiteral(
            "工事[ 池袋 ]（GENBA004.MDB） は、いま入力中です。\r入力を終了してから、もう一度ごわさんして下さい。"));
    key(kGow, VbKey::F1);
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
    EXPECT_EQ(listRows(4), 47);
    EXPECT_EQ(slotValue(4, QStringLiteral("工事名")).toString(), QStringLiteral("池袋"));
    project::SlotClearing clearing(torvel(), QString());
    EXPECT_THROW(clearing.clearOne(*project::SlotClearing::holdList(QStringLiteral("GENBA004.MDB")),
                                   QStringLiteral("GENBA004.MDB")),
                 project::ListInEntry);
    // The hold on every list does not override the entry either: one list in use makes clearAll
    // throw.
    EXPECT_THROW(clearing.clearAll(*shared::ReplacingHold::everyList()), project::ListInEntry);
    EXPECT_EQ(listRows(4), 47);
}

TEST_F(GowasanTest, EscapeShowsTheSettingsMenu)
{
    open();
    key(kGow, VbKey::Escape);
    EXPECT_FALSE(nav.isLoaded(kGow));
    EXPECT_EQ(front(), QStringLiteral("OPTMENU"));
}

// The master held by another program while the slot is cleared: the read
// of the data paths fails after the busy wait; the form says so and stays,
// and nothing is cleared.
TEST_F(GowasanTest, AMasterHeldByAnotherProgramIsSaidAndNothingIsCleared)
{
    setSlot(4, QStringLiteral("池袋"), QStringLiteral("池袋工事"));
    makeSite(4, 47);
    open();
    pick(4);
    // Fatal, because F1 works on the current row and the checks below would say nothing about slot
    // 4 if another row were current.
    ASSERT_EQ(gridSlot(), 4);
    Database other(DataRoot::resolve(QString::fromLatin1(schema::kTorvel)), QStringLiteral("another-program"));
    // Taken only after the form is open and the slot picked, since both need to read the master.
    // It lasts until the ROLLBACK, which has to come before slotValue reads the master again.
    other.exec(QStringLiteral("BEGIN EXCLUSIVE"));
    // The question still appears; the failure comes after the Yes and is told in a second box.
    msgs.answer(Mb::Yes, QStringLiteral("このデータを削除してもよいですか？"));
    msgs.answer(Mb::OK, QStringLiteral("データベースを読み書きできませんでした。"));
    key(kGow, VbKey::F1);
    other.exec(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_TRUE(nav.isLoaded(kGow));
    EXPECT_EQ(listRows(4), 47);
    EXPECT_EQ(slotValue(4, QStringLiteral("工事名")).toString(), QStringLiteral("池袋"));
}

} // namespace qmv::zoriri::test
