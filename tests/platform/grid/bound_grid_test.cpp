// The bound grid driven by keys and edits as the entry screens drive it: the
// order of its events, what cancelling does, and what reaches the database.

#include "GridTestSupport.h"

#include "platform/ui/Form.h"

using namespace qmv;
using namespace qmv::test;

namespace {

// Joins the expected events with the same separator as the log, so that a whole sequence, order
// included, is compared as one string.
QString seq(std::initializer_list<const char*> parts)
{
    QStringList l;
    for (const char* p : parts)
        l << QString::fromUtf8(p);
    return l.join(QStringLiteral(" | "));
}

} // namespace

TEST_F(BoundGridTest, OpensOnFirstLineWithRowIdBookmarks)
{
    EXPECT_EQ(grid->rowCount(), 9);
    EXPECT_EQ(grid->currentPosition(), 0);
    EXPECT_EQ(lineNoOfCurrent(), 1);
    EXPECT_EQ(grid->Bookmark().toLongLong(), 1);
    EXPECT_EQ(grid->AddNewMode(), 0);
    EXPECT_EQ(grid->Columns(cBui).Text(), QStringLiteral("柱1"));
}

// An edit is stored in two steps: Return moves the typed text into the row's buffer, and only
// leaving the row sends the buffer to the database.
TEST_F(BoundGridTest, EnterCommitsTheCellAndTheRowIsWrittenWhenLeft)
{
    grid->setCol(cHonsu);
    log.attach(*grid, dc.get());
    grid->typeText(QStringLiteral("5"));
    EXPECT_TRUE(grid->EditActive());
    grid->sendKey(VbKey::Return);
    // BeforeColUpdate carries the column and its old value, RowColChange the bookmark and column
    // that were left. So "RowColChange 1 4" is raised on arrival in column 5.
    EXPECT_EQ(log.joined(), seq({"KeyDown 53", "KeyDown 13", "BeforeColUpdate 4 2", "AfterColUpdate 4",
                                 "BeforeRowColChange", "RowColChange 1 4"}));
    EXPECT_EQ(grid->Col(), cKasho);
    EXPECT_EQ(grid->Columns(cHonsu).Value().toInt(), 5);  // in the row's edit buffer
    EXPECT_EQ(stored(1, QStringLiteral("本数")).toInt(), 2);  // not written yet
    EXPECT_TRUE(grid->DataChanged());

    log.clear();
    grid->sendKey(VbKey::Down);
    // The row write sits between the two change events: Validate and BeforeUpdate can still stop
    // the move, and RowColChange comes only after the row is stored. Validate's 3 is the MoveNext
    // action that Down leads to.
    EXPECT_EQ(log.joined(), seq({"KeyDown 40", "BeforeRowColChange", "Validate 3", "BeforeUpdate", "AfterUpdate",
                                 "RowColChange 1 5"}));
    EXPECT_EQ(stored(1, QStringLiteral("本数")).toInt(), 5);
    EXPECT_EQ(lineNoOfCurrent(), 2);
    EXPECT_FALSE(grid->DataChanged());
}

TEST_F(BoundGridTest, CancelledColumnUpdateRestoresTheOldValueAndKeepsTheCell)
{
    grid->setCol(cHonsu);
    log.attach(*grid, dc.get());
    // This replaces the handler the log attached, so it has to add its own log entry to keep the
    // sequence complete.
    grid->BeforeColUpdate = [&](int col, const QVariant& old, bool& cancel) {
        log.add(QStringLiteral("BeforeColUpdate %1 %2").arg(col).arg(old.toString()));
        // Inside the event the column already gives the typed 10000, while the old 2 is found only
        // in the argument. After the cancel the column gives 2 again.
        const int n = grid->Columns(col).Value().toInt();
        if (n < 1 || n > 9999) {
            cancel = true;
            grid->setCol(col);  // the refused column becomes current again
        }
    };
    grid->typeText(QStringLiteral("10000"));
    grid->sendKey(VbKey::Return);
    // The five digits of 10000 each raised a KeyDown, so the first five entries are skipped. The
    // two that remain show that neither AfterColUpdate nor a cell change followed the cancel.
    EXPECT_EQ(log.items.mid(5).join(QStringLiteral(" | ")), seq({"KeyDown 13", "BeforeColUpdate 4 2"}));
    EXPECT_EQ(grid->Col(), cHonsu);
    EXPECT_FALSE(grid->EditActive());
    EXPECT_EQ(grid->Columns(cHonsu).Value().toInt(), 2);
    EXPECT_FALSE(grid->DataChanged());

    // Leaving the row writes nothing.
    log.clear();
    grid->sendKey(VbKey::Down);
    EXPECT_FALSE(log.joined().contains(QStringLiteral("BeforeUpdate")));
    EXPECT_EQ(stored(1, QStringLiteral("本数")).toInt(), 2);
}

TEST_F(BoundGridTest, AHandlerThatPlacesTheCellDuringTheCommitDropsTheKeysMove)
{
    // The entry order of a line skips the total columns: 4 → 6 here.
    grid->setCol(cHonsu);
    log.attach(*grid, dc.get());
    // A setCol made in here is held until the handler returns, which is why Col still gives the
    // old column right after it.
    grid->AfterColUpdate = [&](int col) {
        log.add(QStringLiteral("AfterColUpdate %1").arg(col));
        if (col == cHonsu)
            grid->setCol(cAssetu);
        EXPECT_EQ(grid->Col(), cHonsu);  // delivered after the handler returns
    };
    grid->typeText(QStringLiteral("3"));
    log.clear();
    grid->sendKey(VbKey::Return);
    // One cell change from column 4 and no BeforeRowColChange: the handler's move to column 6 took
    // the place of the key's step to column 5, and moves made by code are not offered for
    // cancelling.
    EXPECT_EQ(log.joined(), seq({"KeyDown 13", "BeforeColUpdate 4 2", "AfterColUpdate 4", "RowColChange 1 4"}));
    EXPECT_EQ(grid->Col(), cAssetu);
}

TEST_F(BoundGridTest, EndingALineInUpdateModeGoesToTheNextLine)
{
    // After the pressure-weld cell: column 0, a Down key waited for, column 1.
    grid->setCol(cAssetu);
    log.attach(*grid, dc.get());
    grid->AfterColUpdate = [&](int col) {
        log.add(QStringLiteral("AfterColUpdate %1").arg(col));
        if (col == cAssetu) {
            grid->setCol(cPageRow);
            grid->sendKey(VbKey::Down, 0, true);
            grid->setCol(cBui);
        }
    };
    grid->typeText(QStringLiteral("4"));
    log.clear();
    grid->sendKey(VbKey::Return);
    EXPECT_EQ(log.joined(),
              seq({"KeyDown 13", "BeforeColUpdate 6 0", "AfterColUpdate 6", "RowColChange 1 6", "KeyDown 40",
                   "BeforeRowColChange", "Validate 3", "BeforeUpdate", "AfterUpdate", "RowColChange 1 0",
                   "RowColChange 2 0"}));
    EXPECT_EQ(lineNoOfCurrent(), 2);
    EXPECT_EQ(grid->Col(), cBui);
    EXPECT_EQ(stored(1, QStringLiteral("圧接")).toInt(), 4);
}

TEST_F(BoundGridTest, KeyDownCanSwallowAKey)
{
    log.attach(*grid, dc.get());
    grid->KeyDown = [&](int& key, int) {
        log.add(QStringLiteral("KeyDown %1").arg(key));
        // Setting the key to 0 ends its handling, so not even BeforeRowColChange follows. The rule
        // covers columns above 2: column 3 holds the line, while column 1 lets the same key
        // through.
        if ((key == VbKey::Up || key == VbKey::Down) && grid->Col() > 2)
            key = 0;
    };
    grid->setCol(cKirisun);
    log.clear();
    grid->sendKey(VbKey::Down);
    EXPECT_EQ(log.joined(), QStringLiteral("KeyDown 40"));
    EXPECT_EQ(lineNoOfCurrent(), 1);

    grid->setCol(cBui);
    log.clear();
    grid->sendKey(VbKey::Down);
    EXPECT_EQ(lineNoOfCurrent(), 2);
    EXPECT_TRUE(log.joined().endsWith(QStringLiteral("RowColChange 1 1")));
}

TEST_F(BoundGridTest, BeforeRowColChangeCancelKeepsTheCellButCodeMovesAreNotOffered)
{
    log.attach(*grid, dc.get());
    grid->BeforeRowColChange = [&](bool& cancel) {
        log.add(QStringLiteral("BeforeRowColChange"));
        cancel = true;
    };
    grid->sendKey(VbKey::Right);
    grid->sendKey(VbKey::Down);
    EXPECT_EQ(log.joined(), seq({"KeyDown 39", "BeforeRowColChange", "KeyDown 40", "BeforeRowColChange"}));
    EXPECT_EQ(grid->Col(), 0);
    EXPECT_EQ(lineNoOfCurrent(), 1);

    log.clear();
    // The handler that cancels everything is still attached, yet this move succeeds, because
    // setCol does not raise BeforeRowColChange.
    grid->setCol(cFutosa);
    EXPECT_EQ(log.joined(), QStringLiteral("RowColChange 1 0"));
    EXPECT_EQ(grid->Col(), cFutosa);
}

TEST_F(BoundGridTest, ValidateSeesTheRowBeingLeftAndCanKeepIt)
{
    QString seen;
    bool refuse = true;
    // Validate runs while the grid still stands on the row being left, so the handler can read
    // that row's cells. Setting cancel keeps the cursor there.
    dc->Validate = [&](DataAction action, bool& cancel) {
        EXPECT_EQ(action, DataAction::MoveNext);
        seen = grid->Columns(cBui).Text();
        cancel = refuse;
    };
    grid->sendKey(VbKey::Down);
    EXPECT_EQ(seen, QStringLiteral("柱1"));
    EXPECT_EQ(lineNoOfCurrent(), 1);
    refuse = false;
    grid->sendKey(VbKey::Down);
    EXPECT_EQ(lineNoOfCurrent(), 2);
}

TEST_F(BoundGridTest, NewRowIsNumberedByTheNewRowEventBeforeTheFirstValue)
{
    // AddNewMode has three values in these tests: 0 on a stored row, 1 on the empty new row, and 2
    // once a new row has been begun. Moving onto the new row gives 1; the first typed key starts
    // the row and raises OnAddNew.
    grid->setAllowAddNew(true);
    grid->MoveLast();
    grid->setCol(cHonsu);
    log.attach(*grid, dc.get());
    int onAddNew = 0;
    grid->OnAddNew = [&] {
        ++onAddNew;
        log.add(QStringLiteral("OnAddNew"));
        EXPECT_EQ(grid->AddNewMode(), 2);
        EXPECT_TRUE(grid->Columns(cHonsu).Value().isNull());  // the typed value is not in yet
        // The highest number stored is 9, so the new line becomes 10. The pending row is not in
        // the table yet and cannot count itself.
        const int last = db->scalar(QStringLiteral("SELECT MAX(行No) FROM 加工テーブル")).toInt();
        dc->setField(QStringLiteral("行No"), last + 1);
        dc->setField(QStringLiteral("追加No"), 0);
        grid->Columns(cPageRow).setValue(pageRowText(last + 1));
        grid->Columns(cAssetu).setValue(0);
    };
    grid->sendKey(VbKey::Down);
    EXPECT_EQ(grid->AddNewMode(), 1);
    EXPECT_TRUE(grid->Bookmark().isNull());
    EXPECT_TRUE(grid->Columns(cPageRow).Text().isEmpty());

    log.clear();
    grid->typeText(QStringLiteral("7"));
    EXPECT_EQ(grid->AddNewMode(), 2);
    grid->sendKey(VbKey::Return);
    EXPECT_EQ(onAddNew, 1);
    // The old value is null and prints as nothing, hence the blank at the end of "BeforeColUpdate
    // 4 ". The row left is logged as null because an unsaved row has no bookmark.
    EXPECT_EQ(log.joined(), seq({"KeyDown 55", "OnAddNew", "KeyDown 13", "BeforeColUpdate 4 ", "AfterColUpdate 4",
                                 "BeforeRowColChange", "RowColChange null 4"}));
    EXPECT_EQ(grid->Columns(cPageRow).Text(), QStringLiteral("1\r /\r10"));

    log.clear();
    grid->sendKey(VbKey::Down);
    // A new row raises the insert events in place of the update events. By the time of
    // RowColChange it is stored and has row id 10 as its bookmark.
    EXPECT_EQ(log.joined(), seq({"KeyDown 40", "BeforeRowColChange", "Validate 3", "BeforeInsert", "AfterInsert",
                                 "RowColChange 10 5"}));
    EXPECT_EQ(storedCount(), 10);
    EXPECT_EQ(stored(10, QStringLiteral("本数")).toInt(), 7);
    EXPECT_EQ(stored(10, QStringLiteral("頁行")).toString(), pageRowText(10));
    EXPECT_EQ(grid->rowCount(), 10);
    EXPECT_EQ(grid->AddNewMode(), 1);  // on the next new row
    // The stored rows take positions 0 to 9, so the empty new row sits at 10, which equals
    // rowCount.
    EXPECT_EQ(grid->currentPosition(), 10);
    EXPECT_EQ(onAddNew, 1);
}

// Escape works in two steps: the first ends the cell edit and leaves the row begun, the second
// drops the row. Up then has nothing to write, and the count stays at 9.
TEST_F(BoundGridTest, EscapeThrowsAPendingNewRowAway)
{
    grid->setAllowAddNew(true);
    grid->moveToAddNewRow();
    grid->setCol(cBui);
    grid->typeText(QStringLiteral("梁"));
    grid->sendKey(VbKey::Escape);  // ends the edit
    EXPECT_EQ(grid->AddNewMode(), 2);
    grid->sendKey(VbKey::Escape);  // throws the row away
    EXPECT_EQ(grid->AddNewMode(), 1);
    grid->sendKey(VbKey::Up);
    EXPECT_EQ(storedCount(), 9);
}

// A screen that keeps its rows in hand from Esc: Esc still cancels the cell
// being typed, but never the row, new or stored, which the screen sees the
// key of and writes as any move writes it.
TEST_F(BoundGridTest, EscapeLeavesTheRowToTheScreenThatKeepsIt)
{
    // With this off, the second Escape no longer discards the row; it only reaches KeyDown.
    grid->setEscapeCancelsRow(false);
    grid->setAllowAddNew(true);
    log.attach(*grid, dc.get());
    struct Case {
        const char* what;
        bool newRow;
    };
    for (const Case& c : {Case{"the new row", true}, Case{"a stored row", false}}) {
        SCOPED_TRACE(c.what);
        if (c.newRow)
            grid->moveToAddNewRow();
        else
            grid->MoveFirst();
        grid->setCol(cHonsu);
        grid->typeText(QStringLiteral("7"));
        grid->sendKey(VbKey::Return);
        ASSERT_TRUE(grid->DataChanged());
        // Return has moved the cursor on to ヶ所, so the 8 is typed there and the 7 in 本数 is already
        // in the row's buffer. Escape may take back only the 8.
        grid->typeText(QStringLiteral("8"));
        log.clear();
        grid->sendKey(VbKey::Escape);  // ends the edit of ヶ所 only
        EXPECT_FALSE(grid->EditActive());
        grid->sendKey(VbKey::Escape);  // the screen's: the row stays as typed
        EXPECT_EQ(log.joined(), seq({"KeyDown 27", "KeyDown 27"}));
        EXPECT_TRUE(grid->DataChanged());
        EXPECT_EQ(grid->Columns(cHonsu).Value().toInt(), 7);
        EXPECT_EQ(grid->AddNewMode(), c.newRow ? 2 : 0);
        // Writes the row here, so the next case starts with no pending edit.
        EXPECT_TRUE(grid->Update());
    }
    EXPECT_EQ(storedCount(), 10);
    // No handler gives this new row a number, so it is found by its null 行No.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT 本数 FROM 加工テーブル WHERE 行No IS NULL")).toInt(), 7);
    EXPECT_EQ(stored(1, QStringLiteral("本数")).toInt(), 7);
}

TEST_F(BoundGridTest, PostedMessageComesBackAfterThePendingEvents)
{
    log.attach(*grid, dc.get());
    bool first = true;
    grid->RowColChange = [&](const QVariant& r, int c) {
        log.add(QStringLiteral("RowColChange %1 %2").arg(EventLog::bm(r)).arg(c));
        // Only the first change posts and moves. The move raises RowColChange a second time, and
        // without the flag that call would post another message.
        if (first) {
            first = false;
            // Posted before setCol is called, yet its event is logged after the cell change that
            // setCol causes: a posted message waits until the pending events are through.
            grid->PostMsg(1);
            grid->setCol(cHonsu);
        }
    };
    grid->sendKey(VbKey::Right);
    QCoreApplication::processEvents();
    EXPECT_EQ(log.joined(), seq({"KeyDown 39", "BeforeRowColChange", "RowColChange 1 0", "RowColChange 1 1",
                                 "PostEvent 1"}));
}

TEST_F(BoundGridTest, AKeyNotWaitedForRunsAfterTheEventInHand)
{
    log.attach(*grid, dc.get());
    grid->PostEvent = [&](int m) {
        log.add(QStringLiteral("PostEvent %1").arg(m));
        grid->sendKey(VbKey::Down, 0, false);
        grid->setCol(cFutosa);
        log.add(QStringLiteral("end of PostEvent"));
    };
    grid->PostMsg(2);
    QCoreApplication::processEvents();
    // A second turn, because the key is queued only while the first one is handling the posted
    // message.
    QCoreApplication::processEvents();
    // Validate is raised although nothing was edited, but no BeforeUpdate follows: asking about
    // the move does not depend on there being something to write.
    EXPECT_EQ(log.joined(), seq({"PostEvent 2", "end of PostEvent", "RowColChange 1 0", "KeyDown 40",
                                 "BeforeRowColChange", "Validate 3", "RowColChange 1 2"}));
    EXPECT_EQ(lineNoOfCurrent(), 2);
}

TEST_F(BoundGridTest, TextThatIsNoNumberIsRefusedForANumericField)
{
    log.attach(*grid, dc.get());
    grid->setCol(cHonsu);
    grid->typeText(QStringLiteral("abc"));
    grid->sendKey(VbKey::Return);
    EXPECT_TRUE(log.joined().contains(QStringLiteral("Error Type mismatch")));
    EXPECT_EQ(grid->Col(), cHonsu);
    EXPECT_EQ(grid->Columns(cHonsu).Value().toInt(), 2);
    // Leaving the cell and then the row shows that nothing of the refused text stayed in the
    // buffer: the stored value is still 2.
    grid->setCol(cBui);
    grid->MoveNext();
    EXPECT_EQ(stored(1, QStringLiteral("本数")).toInt(), 2);
}

TEST_F(BoundGridTest, CodeWritesIntoTheCellUnderEditReplaceTheEdit)
{
    // A key handler that fixes up the typed text ("3/10.0") must not be
    // undone by the column update that would otherwise follow.
    grid->setCol(cBui);
    int updates = 0;
    grid->BeforeColUpdate = [&](int, const QVariant&, bool&) { ++updates; };
    // The handler runs before the grid acts on Return. Writing the column's value ends the edit,
    // so no column update follows, but the key is left as it is and still moves the cursor to the
    // next column.
    grid->KeyDown = [&](int& key, int) {
        if (key == VbKey::Return)
            grid->Columns(cBui).setValue(QStringLiteral("3/10.0"));
    };
    grid->typeText(QStringLiteral("10"));
    grid->sendKey(VbKey::Return);
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(grid->Col(), cFutosa);
    // The value written by the handler is in the row's buffer and reaches the database only now,
    // when the row is left.
    grid->MoveNext();
    EXPECT_EQ(stored(1, QStringLiteral("部位")).toString(), QStringLiteral("3/10.0"));
}

TEST_F(BoundGridTest, DeleteKeyDeletesTheCurrentRowWhenAllowed)
{
    // Deleting has not been allowed yet, so the key does nothing and all nine rows remain.
    grid->sendKey(VbKey::Delete);
    EXPECT_EQ(storedCount(), 9);
    grid->setAllowDelete(true);
    grid->MoveNext();
    grid->sendKey(VbKey::Delete);
    EXPECT_EQ(storedCount(), 8);
    EXPECT_FALSE(stored(2, QStringLiteral("行No")).isValid());
    EXPECT_EQ(lineNoOfCurrent(), 3);
    EXPECT_EQ(grid->rowCount(), 8);
}

TEST_F(BoundGridTest, DataControlMovesRaiseValidateAndTheGridFollowsAfterTheHandler)
{
    log.attach(*grid, dc.get());
    // A field set through the data control marks the row as changed just as a typed cell does, so
    // the move that follows writes it.
    dc->setField(QStringLiteral("部位"), QStringLiteral("梁"));
    dc->MoveNext();
    // The record moved at once; the grid's row change comes with the next turn.
    EXPECT_EQ(lineNoOfCurrent(), 2);
    EXPECT_EQ(log.joined(), seq({"Validate 3", "BeforeUpdate", "AfterUpdate"}));
    EXPECT_EQ(stored(1, QStringLiteral("部位")).toString(), QStringLiteral("梁"));
    // Delivers the held cell change now. It names row 1, the row left, although the record has
    // long moved on.
    grid->flush();
    EXPECT_EQ(log.joined(), seq({"Validate 3", "BeforeUpdate", "AfterUpdate", "RowColChange 1 0"}));

    dc->MoveLast();
    EXPECT_EQ(lineNoOfCurrent(), 9);
    dc->MoveNext();
    EXPECT_TRUE(dc->isEOF());
    dc->MoveFirst();
    dc->MovePrevious();
    EXPECT_TRUE(dc->isBOF());
    dc->MoveNext();
    EXPECT_EQ(lineNoOfCurrent(), 1);
}

TEST_F(BoundGridTest, BookmarksAreStableAndRelative)
{
    grid->setBookmark(QVariant(qint64(5)));
    EXPECT_EQ(lineNoOfCurrent(), 5);
    EXPECT_EQ(grid->GetBookmark(1).toLongLong(), 6);
    EXPECT_EQ(grid->GetBookmark(-4).toLongLong(), 1);
    // From row 5 of 9, offset -5 would be row 0 and offset 5 row 10. Neither exists, so both are
    // null.
    EXPECT_TRUE(grid->GetBookmark(-5).isNull());
    EXPECT_TRUE(grid->GetBookmark(5).isNull());
    EXPECT_EQ(dc->Bookmark(), grid->Bookmark());

    // A renumbering by other code keeps the row ids; after a refresh the
    // same bookmark still finds the same row.
    db->exec(QStringLiteral("UPDATE 加工テーブル SET 行No = 100 - 行No"));
    // The grid reads its rows again in the new order. The numbers are now reversed, since row id 9
    // became 91 and row id 1 became 99, but row id 5 is still the same row, now numbered 95.
    grid->ReBind();
    EXPECT_EQ(grid->Bookmark().toLongLong(), 5);
    EXPECT_EQ(lineNoOfCurrent(), 95);
    EXPECT_EQ(grid->currentPosition(), 4);  // 91..99 in order: 95 is the fifth
}

TEST_F(BoundGridTest, AFormPreviewsKeysBeforeTheGrid)
{
    // Function keys the form handles never reach the grid; others do.
    class EntryForm : public Form {
    public:
        using Form::Form;
        // True means the form has dealt with the key, which then goes no further; for other keys
        // false lets the grid have them.
        bool Form_KeyDown(int vbKey, int) override { return vbKey == VbKey::F5; }
    };
    Navigator nav;
    EntryForm form(nav, QStringLiteral("DADOR"));
    grid->setParent(&form);
    form.setKeyPreview(true);
    form.show();
    log.attach(*grid, dc.get());
    grid->view()->setFocus();
    form.sendKey(VbKey::F5);
    EXPECT_EQ(log.joined(), QString());
    form.sendKey(VbKey::Down);
    EXPECT_EQ(lineNoOfCurrent(), 2);
    // The form is destroyed at the end of the test and would delete its children with it. The grid
    // belongs to the fixture, so it is taken out first.
    grid->setParent(nullptr);
}

TEST_F(BoundGridTest, LargeListsReadOnlyTheRowsThatAreNeeded)
{
    // Together with the 9 lines already there this makes 20000, so the last position is 19999.
    fillList(*db, 19991);
    ASSERT_TRUE(dc->Refresh());
    QCoreApplication::processEvents();
    EXPECT_EQ(grid->rowCount(), 20000);
    EXPECT_LE(dc->rowsLoaded(), 256);
    // Taken before the jump, so that both limits below count only the queries caused by moving and
    // scrolling. The second limit includes the first: at most 3 for the jump and 4 in all.
    const int queriesBefore = dc->valueQueries();
    grid->MoveLast();
    QCoreApplication::processEvents();
    EXPECT_EQ(grid->currentPosition(), 19999);
    EXPECT_LE(dc->rowsLoaded(), 512);
    EXPECT_LE(dc->valueQueries() - queriesBefore, 3);
    // Scrolling through a screenful asks at most one more block.
    grid->Scroll(0, -10);
    QCoreApplication::processEvents();
    EXPECT_LE(dc->valueQueries() - queriesBefore, 4);
}

// The two ways of failing differ in how far they get: 98 is stopped by the handler before the
// database is asked, 99 passes the handler and is stopped by the trigger, which adds an Error
// event. In both the cursor, the edit and the stored 2 stay as they were.
TEST_F(BoundGridTest, ARefusedOrFailedRowWriteKeepsTheRowAndItsEdits)
{
    // The database refuses 99 pieces; BeforeUpdate refuses 98.
    db->exec(QStringLiteral("CREATE TRIGGER refuse99 BEFORE UPDATE ON 加工テーブル WHEN NEW.本数 = 99 "
                            "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    struct Case {
        const char* typed;
        // Compared as the start of the log only, because the text after "Error " is the database's
        // own message.
        const char* events;
    } cases[] = {
        {"98", "KeyDown 40 | BeforeRowColChange | Validate 3 | BeforeUpdate"},
        {"99", "KeyDown 40 | BeforeRowColChange | Validate 3 | BeforeUpdate | Error "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Attached anew on each pass, and before BeforeUpdate is replaced, since the test's
        // handler has to be the one that stays.
        log.attach(*grid, dc.get());
        grid->BeforeUpdate = [&](bool& cancel) {
            log.add(QStringLiteral("BeforeUpdate"));
            cancel = grid->Columns(cHonsu).Value().toInt() == 98;
        };
        grid->setCol(cHonsu);
        grid->typeText(QString::fromUtf8(c.typed));
        grid->sendKey(VbKey::Return);
        log.clear();
        grid->sendKey(VbKey::Down);
        EXPECT_TRUE(log.joined().startsWith(QString::fromUtf8(c.events))) << log.joined().toStdString();
        EXPECT_FALSE(log.items.contains(QStringLiteral("RowColChange 1 4"))) << log.joined().toStdString();
        EXPECT_EQ(lineNoOfCurrent(), 1);
        EXPECT_TRUE(grid->DataChanged());
        EXPECT_EQ(grid->Columns(cHonsu).Value().toInt(), QString::fromUtf8(c.typed).toInt());
        EXPECT_EQ(stored(1, QStringLiteral("本数")).toInt(), 2);

        // Corrected, the row is written and left.
        grid->setCol(cHonsu);
        grid->typeText(QStringLiteral("6"));
        // 6 is neither 98 nor 99, so this time both the handler and the trigger let the row
        // through.
        grid->sendKey(VbKey::Return);
        grid->sendKey(VbKey::Down);
        EXPECT_EQ(lineNoOfCurrent(), 2);
        EXPECT_EQ(stored(1, QStringLiteral("本数")).toInt(), 6);
        grid->MoveFirst();
        db->exec(QStringLiteral("UPDATE 加工テーブル SET 本数 = 2 WHERE 行No = 1"));
        grid->Refresh();
    }
}
