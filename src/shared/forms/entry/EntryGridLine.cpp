/*
 * Carries a line between a bound grid and the line model, and settles what becomes of a line that
 * is refused, unfinished or begun. Reading and writing share one rule: a field with a column goes
 * through the grid, any other through the data control. As a form ends, settleLineInHand commits
 * the typed cell and then drops or stores the row, while removeFailingBegunLines judges stored
 * lines through the record that recordBegunLines feeds.
 */
#include "shared/forms/entry/EntryGridLine.h"

#include "platform/core/MessageService.h"
#include "platform/core/Vb.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "shared/CommandFailure.h"
#include "shared/FileProblems.h"
#include "shared/ListRows.h"
#include "shared/entry/EntryLoad.h"

#include <QHash>
#include <QTimer>

namespace qmv::shared {

using namespace shared::list;

namespace {

// The grid's columns by the field they show, found as DataGrid::columnByField
// finds them (case aside, the first column of a field), for a walk over every
// field of the line.
QHash<QString, GridColumn*> columnsByField(DataGrid& grid)
{
    QHash<QString, GridColumn*> at;
    // Runs from the last column to the first because insert overwrites: with columns 2 and 5 on
    // one field, 5 goes in first and 2 then replaces it.
    for (int i = grid.columnCount() - 1; i >= 0; --i) {
        GridColumn& c = grid.Columns(i);
        if (!c.DataField().isEmpty())
            at.insert(c.DataField().toCaseFolded(), &c);
    }
    return at;
}

} // namespace

ListLine gridCurrentLine(DataGrid& grid, DataControl& dc)
{
    ListLine line;
    if (grid.AddNewMode() == 0)
        line.rowId = grid.Bookmark().toLongLong();
    const QHash<QString, GridColumn*> columns = columnsByField(grid);
    for (const QString& f : dc.fieldNames()) {
        GridColumn* c = columns.value(f.toCaseFolded());
        setLineValue(line, f, c ? c->Value() : dc.field(f));
    }
    return line;
}

void writeGridLine(DataGrid& grid, DataControl& dc, const ListLine& before, const ListLine& after,
                   const QString& skipField)
{
    const QHash<QString, GridColumn*> columns = columnsByField(grid);
    for (const QString& f : dc.fieldNames()) {
        if (f.compare(skipField, Qt::CaseInsensitive) == 0)
            continue;
        // Unchanged fields are passed over, so the row buffer takes only what the line model
        // altered.
        const QVariant v = lineValue(after, f);
        if (v == lineValue(before, f))
            continue;
        if (GridColumn* c = columns.value(f.toCaseFolded()))
            c->setValue(v);
        else
            dc.setField(f, v);
    }
}

bool rowWriteRefused(QObject& form, DataGrid& grid, const DataControl& dc, const QString& message,
                     const QString& file, const QString& gyoNo, std::function<bool()> open,
                     std::function<void(int position)> reread)
{
    const std::optional<DbError>& error = dc.lastWriteError();
    if (!error) {
        qWarning("entry grid: %s", qPrintable(message));
        return false;
    }
    shared::logFailure(form.objectName(), *error);
    // For any kind but Gone the row can still be written, so the edit is kept and true returned.
    if (error->kind != DbError::Kind::Gone) {
        MsgBox(shared::commandFailureText(*error) + QLatin1Char('\n')
                   + QStringLiteral("この行はまだ書き込まれていません。入力した値はそのままです。"),
               Mb::OKOnly | Mb::Exclamation);
        return true;
    }
    MsgBox(QStringLiteral("%1 の行No %2 は、ほかのプログラムで削除されています。").arg(file, gyoNo) + QLatin1Char('\r')
               + QStringLiteral("変更は書き込まずに、一覧を読み直します。"),
           Mb::OKOnly | Mb::Exclamation);
    const int position = grid.currentPosition();
    // Runs from the event loop, not inside the grid's move, and with the form as context it is
    // dropped if the form is destroyed first. The edit is cancelled before the reread, which goes
    // back to the position noted above.
    QTimer::singleShot(0, &form, [&grid, open = std::move(open), reread = std::move(reread), position] {
        if (!open())
            return;
        grid.CancelUpdate();
        reread(position);
    });
    return false;
}

int32_t giveUpLineInHand(DataGrid& grid, DataControl& dc)
{
    // Read before CancelUpdate, which drops the row the number belongs to.
    const auto gyoNo = static_cast<int32_t>(vb::Val(gridValueText(dc.field(QStringLiteral("行No")))));
    grid.CancelUpdate();
    return gyoNo;
}

bool storeLineBeforeLeaving(DataGrid& grid, const int& failures)
{
    // `failures` refers to the form's live counter, which a refused write raises during Update. A
    // count of 2 before and 3 after means this line was refused.
    const int before = failures;
    grid.Update();
    if (failures == before)
        return true;
    if (MsgBox(QStringLiteral("書き込めなかった行を捨てて、入力を終了しますか？"), Mb::YesNo | Mb::Question | Mb::DefaultButton2)
        != Mb::Yes)
        return false;
    grid.CancelUpdate();
    return true;
}

LineInHandAtEnd settleLineInHand(DataGrid& grid, DataControl& dc, const entry::BegunLines& begun, const int& failures)
{
    LineInHandAtEnd r;
    // Must come first: the mode and the values judged below are to include the cell still being
    // typed.
    if (grid.EditActive())
        grid.commitEdit();
    if (grid.AddNewMode() == 1) {
        grid.CancelUpdate();
        return r;
    }
    // Mode 2 is a begun new line. One that passes falls through and is stored like an edited row.
    if (grid.AddNewMode() == 2 && !begun.passes(gridCurrentLine(grid, dc))) {
        r.givenUp = giveUpLineInHand(grid, dc);
        return r;
    }
    r.leave = storeLineBeforeLeaving(grid, failures);
    return r;
}

void recordBegunLines(DataControl& dc, entry::BegunLines& begun)
{
    // Both handlers hold `begun` by reference, so it must outlive the data control's use of them.
    dc.NewRecordStored = [&begun](Database& db, qint64 rowId) { begun.record(db, rowId); };
    QObject::connect(&dc, &DataControl::rowAppended, &dc,
                     [&dc, &begun](int position) { begun.stored(dc.bookmarkAt(position).toLongLong()); });
}

void openBegunLines(Session& s, entry::BegunLines& begun, std::shared_ptr<OpeningHold> hold)
{
    begun.open(s, entry::projectFolder(s.SentakuDBMei), std::move(hold));
}

void removeFailingBegunLines(const QString& screen, Session& s, const QString& wording, entry::BegunLines& begun,
                             bool ending)
{
    if (!s.dbGenba)
        return;
    QList<int64_t> gone;
    try {
        // Judged by what each line holds now; a line the opening did not
        // begin is never among them, whatever it lacks.
        gone = begun.failing(*s.dbGenba);
        shared::removeBegunLines(s, wording, gone);
    } catch (const std::exception& e) {
        // The removal is one transaction: the list stays as it was, and the
        // record with it, for the next opening to judge.
        shared::sayFailure(screen, QStringLiteral("入力途中の行を削除できませんでした。一覧はそのままです。"), e);
        if (ending)
            begun.letGo();
        return;
    }
    // Reached only once the removal has gone through, also when `gone` is empty.
    begun.settled(*s.dbGenba, gone, ending);
}

} // namespace qmv::shared
