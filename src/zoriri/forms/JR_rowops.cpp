// Deleting and inserting a line and copying a page/row range behind the
// last line, as it is or once per floor of a floor range. Each operation is
// one transaction of the row operations (shared/list/RowOperations.h):
// a failure leaves the list as it was, says so, and the form goes on;
// deleted lines are logged after the commit.

#include "zoriri/forms/JR.h"

#include "platform/core/MessageService.h"
#include "platform/core/Vb.h"
#include "platform/db/Database.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/TextBox.h"
#include "shared/CommandFailure.h"
#include "shared/ListRows.h"
#include "shared/list/ListRepository.h"
#include "shared/list/RowOperations.h"
#include "shared/tally/RowRange.h"
#include "zoriri/engine/entry/WeightEntry.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>

#include <cmath>

namespace qmv::zoriri {

using namespace shared::list;
using namespace shared::entry;
using namespace entry;

namespace {

// The order is the order of entry: copyBoxEvent uses the index to step back on Up, to find the
// next box, to tell the row box (1) from the page boxes (0 and 2) and to start the copy at index
// 3.
const char* const kRangeBoxes[] = {"txtStartPage", "txtStartGyo", "txtEndPage", "txtEndGyo"};

// Ties a box, by its object name, to the hint shown in the message line while that box has the
// focus.
struct CopyHint {
    const char* box;
    const char* hint;
};
const CopyHint kCopyHints[] = {
    {"txtStartPage", "[初頁]を入力して下さい、 [End]=終了"},
    {"txtStartGyo", "[初行]を入力して下さい、 [↑]=開始頁、 [End]=終了"},
    {"txtEndPage", "[終頁]を入力して下さい、 [↑]=開始行、 [End]=終了"},
    {"txtEndGyo", "[終行]を入力して下さい、 [↑]=終了頁、 [End]=終了"},
    {"txtStartKai", "[階]を入力して下さい(76:Ｒ階　77:ﾍﾟﾝﾄﾊｳｽ　78:階なし) [End]=終了"},
    {"txtEndKai", "[階]を入力して下さい(76:Ｒ階　77:ﾍﾟﾝﾄﾊｳｽ　78:階なし) [End]=終了"},
};

// The hint table doubles as the list of boxes copyBoxEvent handles, so a box without a hint there
// gets none of the panel's keys.
bool isCopyBox(const QString& name)
{
    for (const CopyHint& h : kCopyHints)
        if (name == QLatin1String(h.box))
            return true;
    return false;
}

// A box's number: the leading number of its text (0 without one).
double boxNumber(const TextBox* tb)
{
    return vb::Val(tb->text());
}

// Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. The clamp comes before the cast
// because casting a double outside the 32-bit range is undefined.
int32_t rounded(double v)
{
    return static_cast<int32_t>(std::clamp<double>(vb::RoundHalfEven(v), INT32_MIN, INT32_MAX));
}

} // namespace

void JR::wireRowOps()
{
    for (const char* name : {"txtEndGyo", "txtStartKai", "txtEndKai"})
        box(name)->setDigitsOnly(true);
}

// Runs from the FocusIn event and also directly after setFocus calls, so it must stay harmless
// when run twice for one move.
void JR::copyBoxGotFocus(TextBox* tb)
{
    for (const CopyHint& h : kCopyHints)
        if (tb->objectName() == QLatin1String(h.box))
            setMessages({}, QString::fromUtf8(h.hint));
    // In the last range box the form's own key handling is passed over; entering another copy box
    // turns it on again.
    m_formKeysOff = tb->objectName() == QLatin1String("txtEndGyo");
    tb->selectAll();
}

// Returning true consumes the event; false lets the box treat it as usual, which is why the focus
// events return false after their work is done.
bool JR::copyBoxEvent(QObject* watched, QEvent* event)
{
    auto* tb = qobject_cast<TextBox*>(watched);
    if (!tb || !isCopyBox(tb->objectName()))
        return false;
    const QString n = tb->objectName();
    if (event->type() == QEvent::FocusIn) {
        copyBoxGotFocus(tb);
        return false;
    }
    if (event->type() == QEvent::FocusOut) {
        if (n == QLatin1String("txtEndGyo"))
            m_formKeysOff = false;
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* k = static_cast<QKeyEvent*>(event);
    const int key = vbKeyCode(k);
    // The form sees the key first and may consume it, so a key Form_KeyDown handles does not reach
    // the box rules below.
    if (!m_formKeysOff && keyPreview() && key != 0 && Form_KeyDown(key, vbShift(k)))
        return true;
    using namespace VbKey;
    const bool floorBox = n == QLatin1String("txtStartKai") || n == QLatin1String("txtEndKai");
    if (key == End) {
        cancelCopyPanel(floorBox);
        return true;
    }
    if (n == QLatin1String("txtStartKai")) {
        if (key != Return && key != Right)
            return false;
        // From 76 on the numbers are the special floors named in the hint, not storeys to count
        // through. The end box is therefore filled with the same number: 77 typed here proposes 77
        // to 77.
        if (boxNumber(tb) > 75)
            box("txtEndKai")->setText(tb->text());
        focusBox("txtEndKai");
        copyBoxGotFocus(box("txtEndKai"));
        return true;
    }
    if (n == QLatin1String("txtEndKai")) {
        if (key != Return && key != Right)
            return false;
        runFloorCopy();
        return true;
    }
    // The search has no bound of its own. It ends because isCopyBox let only listed boxes in and
    // both floor boxes have returned above; a further box in kCopyHints must be in kRangeBoxes too
    // or be handled before this point.
    int index = 0;
    while (n != QLatin1String(kRangeBoxes[index]))
        ++index;
    if (key == Up && index > 0) {
        box(kRangeBoxes[index - 1])->setFocus();
        copyBoxGotFocus(box(kRangeBoxes[index - 1]));
        return true;
    }
    if (key != Return && key != Right)
        return false;
    if (index == 3) {
        startCopy();
        return true;
    }
    // The position of the box: a page's first row, or a row of the start page.
    const int32_t value = static_cast<int32_t>(std::floor(std::clamp(boxNumber(tb), -1e9, 1e9)));
    // The box shows the number really used: 3.7 becomes 3.
    tb->setText(QString::number(value));
    int position = 0;
    // Positions count from 1 through the whole list. Start page 3 and row 5 give 2 * kLinesPerPage
    // + 5; page 3 alone gives 2 * kLinesPerPage + 1. A page of 0 or less stays as it is, and
    // jumpTo turns it down.
    if (index == 1) {
        const int32_t page = static_cast<int32_t>(std::floor(boxNumber(box("txtStartPage"))));
        position = page > 1 ? (page - 1) * kLinesPerPage + value : value;
    } else {
        position = value <= 1 ? value : (value - 1) * kLinesPerPage + 1;
    }
    const bool found = jumpTo(kRangeBoxes[index], position, kRangeBoxes[index + 1]);
    // Without such a line Enter stays in the box for another number, while Right moves on all the
    // same.
    if (!found && key == Right) {
        box(kRangeBoxes[index + 1])->setFocus();
        copyBoxGotFocus(box(kRangeBoxes[index + 1]));
    }
    return true;
}

// Makes the line at a 1-based position current and selected, then moves to the next box. Outside
// the list it returns false and changes nothing.
bool JR::jumpTo(const char* boxName, int position, const char* next)
{
    Q_UNUSED(boxName);
    if (position < 1 || position > m_dc->RecordCount())
        return false;
    m_grid->setBookmark(m_grid->bookmarkAt(position - 1));
    // The earlier mark is taken off first, so that a second jump moves the selection instead of
    // adding to it.
    if (m_grid->SelBookmarks().Count() > 0)
        m_grid->SelBookmarks().Remove(0);
    m_grid->SelBookmarks().Add(m_grid->bookmarkAt(position - 1));
    m_grid->flush();
    box(next)->setFocus();
    copyBoxGotFocus(box(next));
    return true;
}

void JR::cancelCopyPanel(bool floorPanel)
{
    if (floorPanel) {
        box("txtStartKai")->clear();
        box("txtEndKai")->clear();
        control<QWidget>(QStringLiteral("pnlKaicopy"))->hide();
    } else {
        for (const char* name : kRangeBoxes)
            box(name)->clear();
        control<QWidget>(QStringLiteral("pnlCopy"))->hide();
    }
    m_formKeysOff = false;
    if (m_dc->RecordCount() > 0)
        m_grid->MoveLast();
    setCol(JrPageRow);
    m_grid->setFocus();
    m_grid->flush();
}

// On Yes the range boxes are hidden but keep their numbers, because copyRange reads them only
// after the floors are entered.
void JR::startCopy()
{
    m_formKeysOff = false;
    const bool toFloors = MsgBox(QStringLiteral("階を変えてコピーしますか？"), Mb::YesNo) == Mb::Yes;
    control<QWidget>(QStringLiteral("pnlCopy"))->hide();
    if (toFloors) {
        control<QWidget>(QStringLiteral("pnlKaicopy"))->show();
        box("txtStartKai")->setFocus();
        copyBoxGotFocus(box("txtStartKai"));
        return;
    }
    lbl("lblMsg2")->setText(QStringLiteral("コピー中　しばらくお待ちください！"));
    copyRange(std::nullopt);
}

void JR::runFloorCopy()
{
    const int32_t first = rounded(boxNumber(box("txtStartKai")));
    const int32_t last = rounded(boxNumber(box("txtEndKai")));
    // These two limits also bound the loop in copyRange: at most the 84 floors from -5 to 78.
    if (first < -5 || last > 78) {
        box("txtStartKai")->setFocus();
        copyBoxGotFocus(box("txtStartKai"));
        return;
    }
    copyRange(std::make_pair(first, last));
}

// Takes the range from the boxes itself, so callers must not clear them beforehand. Without floors
// the lines keep their own.
void JR::copyRange(const std::optional<std::pair<int32_t, int32_t>>& floors)
{
    const auto range = shared::tally::resolveRowRange(
        m_repo->database(), {rounded(boxNumber(box("txtStartPage"))), rounded(boxNumber(box("txtStartGyo")))},
        {rounded(boxNumber(box("txtEndPage"))), rounded(boxNumber(box("txtEndGyo")))});
    auto backToRange = [this] {
        // The range panel waits, emptied, for another range.
        for (const char* name : kRangeBoxes)
            box(name)->clear();
        control<QWidget>(QStringLiteral("pnlKaicopy"))->hide();
        control<QWidget>(QStringLiteral("pnlCopy"))->show();
        box("txtStartPage")->setFocus();
        copyBoxGotFocus(box("txtStartPage"));
    };
    if (!range.ok()) {
        backToRange();
        return;
    }
    // The single step is a placeholder; the copy reports its real total through stepBusy.
    showBusy(control<QLabel>(QStringLiteral("lblSSPanel3"))->text(), 1);
    m_grid->Update();
    std::optional<RowOperations::FloorCopy> floorCopy;
    if (floors) {
        floorCopy.emplace();
        // Both ends are included: 2 to 4 gives floors 2, 3 and 4.
        for (int32_t f = floors->first; f <= floors->second; ++f)
            floorCopy->floors.push_back(f);
        floorCopy->label = [this](const ListLine& source, int32_t floor) {
            return floorCopyLabel(source.bui ? m_names.Search_Bui(*source.bui) : QString(), floor, source);
        };
    }
    try {
        RowOperations(*m_repo).copySpanRenumbered(*range.value, floorCopy,
                                                  [this](int done, int total) { stepBusy(done, total); });
    } catch (const std::exception& e) {
        // The form is enabled again before the message and before backToRange gives the focus to a
        // box.
        hideBusy();
        shared::sayFailure(formName(), QStringLiteral("複写できませんでした。一覧はそのままです。"), e);
        reloadList(std::nullopt);
        backToRange();
        return;
    }
    for (const char* name : kRangeBoxes)
        box(name)->clear();
    box("txtStartKai")->clear();
    box("txtEndKai")->clear();
    control<QWidget>(QStringLiteral("pnlKaicopy"))->hide();
    hideBusy();
    reloadList(std::nullopt);
    // Posted message 1 is handled in onPostEvent, which lays the grid out again and goes to the
    // new line.
    m_grid->PostMsg(1);
}

// ---- Delete and insert ----

void JR::showBusy(const QString& caption, int steps)
{
    // A count, not a flag, since reloadList raises it too while the panel is up. Above zero the
    // grid's row change and key handlers return at once and column updates are cancelled, so each
    // call needs its hideBusy on every way out.
    ++m_busy;
    auto* panel = control<QWidget>(QStringLiteral("SSPanel3"));
    lbl("lblSSPanel3")->setText(caption);
    auto* bar = control<QProgressBar>(QStringLiteral("AddProgBar1"));
    bar->setVisible(steps > 0);
    if (steps > 0)
        stepBusy(0, steps);
    panel->show();
    panel->raise();
    setEnabled(false);
    // Gets the panel painted before the work starts, without taking keys or clicks in between.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void JR::stepBusy(int done, int steps)
{
    auto* bar = control<QProgressBar>(QStringLiteral("AddProgBar1"));
    // The maximum is at least 1, because a QProgressBar with the range 0 to 0 shows an endless
    // busy animation.
    bar->setRange(0, std::max(steps, 1));
    bar->setValue(std::clamp(done, 0, bar->maximum()));
    // Painted at once: the work goes on inside one transaction, with no
    // events handled until it is done.
    bar->repaint();
}

void JR::hideBusy()
{
    control<QWidget>(QStringLiteral("AddProgBar1"))->hide();
    control<QWidget>(QStringLiteral("SSPanel3"))->hide();
    setEnabled(true);
    m_busy = std::max(0, m_busy - 1);
}

// The current line afterwards is the one with rowId if it is found, else the one at position, else
// the last. Position is cut to the list: after deleting position 9 of ten lines, it becomes 8.
void JR::reloadList(std::optional<int64_t> rowId, int position)
{
    // Keeps onRowColChange from refilling the boxes while the rows are being replaced.
    ++m_busy;
    m_dc->Refresh();
    m_grid->ReBind();
    const int count = m_dc->RecordCount();
    if (count > 0) {
        int at = position >= 0 ? std::min(position, count - 1) : count - 1;
        if (rowId) {
            for (int i = 0; i < count; ++i)
                if (m_grid->bookmarkAt(i).toLongLong() == *rowId)
                    at = i;
        }
        m_grid->setBookmark(m_grid->bookmarkAt(at));
    }
    m_grid->flush();
    --m_busy;
}

void JR::Delete_DadorRow()
{
    if (isNewRow() || m_grid->currentPosition() < 0 || m_grid->currentPosition() >= m_dc->RecordCount())
        return;
    const int64_t id = m_grid->Bookmark().toLongLong();
    // Taken before the delete, so that the line which moves up into the gap becomes current.
    const int position = m_grid->currentPosition();
    const QVariant firstRow = m_grid->FirstRow();
    showBusy(QStringLiteral("削除中です  お待ち下さい"));
    m_grid->Update();
    std::optional<DeletedLine> gone;
    try {
        gone = RowOperations(*m_repo).deleteLine(id);
    } catch (const std::exception& e) {
        hideBusy();
        shared::sayFailure(formName(), QStringLiteral("行を削除できませんでした。一覧はそのままです。"), e);
        reloadList(id);
        return;
    }
    if (gone)
        shared::logDeletedLines(m_app.session, {gone->gyoNo}, kJrDeleteWording);
    reloadList(std::nullopt, position);
    // Keeps the scroll position, unless the top line was itself the deleted one.
    if (firstRow.isValid() && m_grid->positionOf(firstRow) >= 0)
        m_grid->setFirstRow(firstRow);
    hideBusy();
}

void JR::Record_Insert()
{
    if (isNewRow() || m_grid->currentPosition() < 0 || m_grid->currentPosition() >= m_dc->RecordCount()) {
        MsgBox(QStringLiteral("ここには挿入出来ません"), Mb::OKOnly);
        return;
    }
    const int64_t id = m_grid->Bookmark().toLongLong();
    // Two steps: the line put in, then the list shown again on it.
    showBusy(QStringLiteral("挿入中です  お待ち下さい(1/2)"), 2);
    m_grid->Update();
    std::optional<ListLine> added;
    try {
        added = RowOperations(*m_repo).insertBefore(id);
    } catch (const std::exception&) {
        hideBusy();
        MsgBox(QStringLiteral("Record_Insert"), Mb::OKOnly);
        reloadList(id);
        setCol(JrLabel);
        return;
    }
    lbl("lblSSPanel3")->setText(QStringLiteral("挿入中です  お待ち下さい(2/2)"));
    stepBusy(1, 2);
    // Goes to the inserted line by its row id, or back to the line it was asked on when none was
    // returned.
    reloadList(added ? std::optional<int64_t>(added->rowId) : std::optional<int64_t>(id));
    stepBusy(2, 2);
    for (const char* name : {"txtBui", "txtKai", "txtMeisyoNo", "txtMeisyo", "txtFugoNo", "txtFugo"})
        box(name)->clear();
    lbl("lblBui")->clear();
    lbl("lblKai")->clear();
    hideBusy();
    // Must follow hideBusy: while m_busy is above zero onRowColChange returns early and would not
    // open the label panel.
    setCol(JrLabel);
    m_grid->flush();
}

} // namespace qmv::zoriri
