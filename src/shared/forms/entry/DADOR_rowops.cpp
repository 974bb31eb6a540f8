// The row operations of the entry form: renumbering (F6), the walk over the
// list (F10), deleting and inserting a line, the tag-range marks (F7, F8),
// the range panel pnlCopy (F3 delete, F4 copy) and the date/foreman frame
// DadorTMSD with its range. The list itself is changed by the line model's
// row operations, each all-or-nothing; this file shows their progress,
// asks the questions, logs deleted lines once the change is committed and
// puts the grid back on the list.

#include "shared/forms/entry/DADOR.h"

#include "platform/core/MessageService.h"
#include "platform/core/Vb.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/Application.h"
#include "platform/ui/TextBox.h"
#include "shared/CommandFailure.h"
#include "shared/DateEra.h"
#include "shared/ListRows.h"
#include "shared/MasterNames.h"
#include "shared/entry/EntryLoad.h"
#include "shared/list/ListRepository.h"
#include "shared/list/RowOperations.h"
#include "shared/tally/RowRange.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpression>

#include <array>

namespace qmv::shared {

using namespace shared::list;

namespace {

const QString kForm = QStringLiteral("DADOR");
const QString kDone = QStringLiteral("行再計算完了\r\r[ESC]で終了");
const QString kRedoNotice = QStringLiteral("ＥＳＣで終了後もう一度Ｆ１→Ｆ１→Ｆ６で頁行再計算をして下さい");
const QString kBeyondLast = QStringLiteral("終了 頁行　が　最終 頁行を超えています");
const QString kDateError = QStringLiteral("！！　加工日入力エラー　日付を確認して下さい　！！");

// A notice's CRs break its lines on the screen.
QString noticeLines(QString text)
{
    return text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
}
const QString kNoEntryLine = QStringLiteral("ここには挿入出来ません");

// Calls a function for the events of the boxes it watches.
class BoxEvents : public QObject {
public:
    BoxEvents(QObject* parent, std::function<bool(QObject*, QEvent*)> f) : QObject(parent), m_f(std::move(f)) {}
    bool eventFilter(QObject* watched, QEvent* event) override { return m_f(watched, event) || QObject::eventFilter(watched, event); }

private:
    std::function<bool(QObject*, QEvent*)> m_f;
};

// The whole number a range or date box holds; nullopt for an empty box or
// text that is no number.
std::optional<int32_t> boxValue(const QLineEdit* box)
{
    const QString t = box->text().trimmed();
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    if (!digits.match(t).hasMatch())
        return std::nullopt;
    return t.toInt();
}

const std::array<const char*, 5> kDateBoxes{"DadorG", "DadorY", "DadorM", "DadorD", "SyokuT"};

// The era box's prompt is the program's own (EntryTexts::eraBoxPrompt).
const std::array<QString, 5> kDatePrompts{
    QString(),
    QStringLiteral("加工日の年を入力して下さい　変更しない時はそのまま Enter "),
    QStringLiteral("加工日の月を入力して下さい"),
    QStringLiteral("加工日の日を入力して下さい"),
    QStringLiteral("職長Noを入力して下さい"),
};

const std::array<QString, 4> kRangeHints{
    QStringLiteral("[初頁]を入力して下さい、 [End]=終了"),
    QStringLiteral("[初行]を入力して下さい、  [↑]=開始頁、  [End]=終了"),
    QStringLiteral("[終頁]を入力して下さい、   [↑]=開始行、   [End]=終了"),
    QStringLiteral("[終行]を入力して下さい、   [↑]=終了頁、   [End]=終了"),
};

} // namespace

// The four boxes of a page/row range and where their hints go: the range
// panel's own message line, or the form's second line for the frame.
struct DADOR::RangeBoxes {
    std::array<TextBox*, 4> box{};
    QLabel* message = nullptr;
    bool dateFrame = false;
};

const DADOR::RangeBoxes& DADOR::copyBoxes() const
{
    static thread_local RangeBoxes r;
    r = {{control<TextBox>(QStringLiteral("txtStartPage")), control<TextBox>(QStringLiteral("txtStartGyo")),
          control<TextBox>(QStringLiteral("txtEndPage")), control<TextBox>(QStringLiteral("txtEndGyo"))},
         control<QLabel>(QStringLiteral("lblCopyMsg1")),
         false};
    return r;
}

const DADOR::RangeBoxes& DADOR::dateRangeBoxes() const
{
    static thread_local RangeBoxes r;
    r = {{control<TextBox>(QStringLiteral("txtKaSstaPage")), control<TextBox>(QStringLiteral("txtKaSstaGyo")),
          control<TextBox>(QStringLiteral("txtKaSendPage")), control<TextBox>(QStringLiteral("txtKaSendGyo"))},
         control<QLabel>(QStringLiteral("lblMsg2")),
         true};
    return r;
}

void DADOR::wireRowOps()
{
    const struct { const char* name; int bytes; bool digits; } dateBoxes[] = {
        {"DadorG", 1, false}, {"DadorY", 2, true}, {"DadorM", 2, false}, {"DadorD", 2, false}, {"SyokuT", 3, true}};
    for (const auto& b : dateBoxes) {
        auto* t = control<TextBox>(QString::fromUtf8(b.name));
        t->setMaxLengthB(b.bytes);
        t->setDigitsOnly(b.digits);
        if (b.bytes > 1)
            t->setAlignment(Qt::AlignRight);
    }
    control<TextBox>(QStringLiteral("DadorG"))->setText(QStringLiteral("D"));
    for (const RangeBoxes* r : {&copyBoxes(), &dateRangeBoxes()})
        for (TextBox* t : r->box) {
            t->setDigitsOnly(true);
            t->setAlignment(Qt::AlignRight);
        }

    auto* filter = new BoxEvents(this, [this](QObject* watched, QEvent* event) {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::FocusIn && type != QEvent::FocusOut)
            return false;
        for (int i = 0; i < 5; ++i)
            if (watched == control<QObject>(QString::fromUtf8(kDateBoxes[static_cast<size_t>(i)])))
                return dateBoxEvent(i, event);
        for (const RangeBoxes* r : {&copyBoxes(), &dateRangeBoxes()})
            for (int i = 0; i < 4; ++i)
                if (watched == r->box[static_cast<size_t>(i)])
                    return rangeBoxEvent(*r, i, event);
        return false;
    });
    m_rowOpsEvents = filter;
    for (const char* name : kDateBoxes)
        control<QObject>(QString::fromUtf8(name))->installEventFilter(filter);
    for (const RangeBoxes* r : {&copyBoxes(), &dateRangeBoxes()})
        for (TextBox* t : r->box)
            t->installEventFilter(filter);
}

void DADOR::giveFocus(QWidget* box)
{
    activateWindow();
    box->setFocus();
}

// ---- progress ----

void DADOR::showProgress(const QString& text)
{
    auto* panel = control<QWidget>(QStringLiteral("SSPanel3"));
    control<QLabel>(QStringLiteral("lblSSPanel3"))->setText(noticeLines(text));
    // Each operation is one transaction with nothing to count on the way: the
    // panel's caption says what runs.
    control<QWidget>(QStringLiteral("AddProgBar1"))->hide();
    panel->show();
    panel->raise();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void DADOR::completionNotice()
{
    control<QWidget>(QStringLiteral("AddProgBar1"))->hide();
    control<QLabel>(QStringLiteral("lblSSPanel3"))->setText(noticeLines(kDone));
    control<QWidget>(QStringLiteral("SSPanel3"))->show();
    control<QWidget>(QStringLiteral("SSPanel3"))->raise();
    m_noticeStands = true;
}

void DADOR::rowOperationDone()
{
    // After a line's deletion the notice says the list was rewritten, and
    // the list is the clerk's again at once, on the page/row column of the
    // line that now stands where the cursor was: the arrows move, the next
    // Delete acts on the line they reach (its question names it), Esc ends
    // the entry as the notice says. The first move takes the notice down.
    Hide_cmdBtn(11);
    completionNotice();
    UpdatingSW = 0;
    CmdActiveSW = 0;
    setCol(PosPageRow);
    pageRowTakesKeyboard();
}

void DADOR::pageRowTakesKeyboard()
{
    // The form's window first (the pop-up that handed the key on may have
    // gone behind a box), then the pop-up in front of it where editing has
    // one.
    activateWindow();
    m_grid->setFocus();
    if (AddUpdateSW == kUpdate && m_ctx.state.profile->pageRowPopUp)
        showPgGyoCntFrm();
}

QString DADOR::currentPageRow() const
{
    if (isNewRow() || m_grid->currentPosition() < 0 || m_grid->currentPosition() >= m_dc->RecordCount())
        return QString();
    return QStringLiteral("%1頁/%2行").arg(gridValueText(m_dc->field(QStringLiteral("頁"))),
                                         gridValueText(m_dc->field(QStringLiteral("行"))));
}

void DADOR::hideProgress()
{
    control<QWidget>(QStringLiteral("AddProgBar1"))->hide();
    control<QWidget>(QStringLiteral("SSPanel3"))->hide();
    m_noticeStands = false;
}

void DADOR::reloadList(std::optional<int64_t> rowId, int position)
{
    m_dc->Refresh();
    m_grid->ReBind();
    m_lastGyoNo = m_repo->lastGyoNo();
    const int count = m_dc->RecordCount();
    if (count == 0)
        return;
    if (rowId) {
        for (int i = 0; i < count; ++i)
            if (m_grid->bookmarkAt(i).toLongLong() == *rowId) {
                m_grid->setBookmark(m_grid->bookmarkAt(i));
                return;
            }
    }
    const int at = position >= 0 ? std::min(position, count - 1) : count - 1;
    m_grid->setBookmark(m_grid->bookmarkAt(at));
}

// ---- F6, F10 ----

void DADOR::Recalc_GyoNo()
{
    UpdatingSW = -1;
    Hide_cmdBtn(11);
    showProgress(QStringLiteral("行再計算中です  お待ち下さい (1/2)"));
    if (!isNewRow())
        m_grid->Update();
    RowOperations ops(*m_repo);
    if (m_repo->count() == 0) {
        // Nothing to number: the notice goes and the grid stays usable.
        hideProgress();
        UpdatingSW = 0;
        return;
    }
    std::vector<int64_t> drop;
    if (RangeDelSW == 0) {
        for (const DoubledLine& d : ops.doubledLines()) {
            const QString text = d.pageRow + QStringLiteral("\r\rのデータがダブっています。\r\r")
                                 + QStringLiteral("削除をしないとデータ変更ができません（部位、階、太さ、形状、本数、個所をメモしてください）\r\r")
                                 + QStringLiteral("削除をする場合は　はい　を　それ以外の場合は　いいえ　をクリックして下さい！");
            if (MsgBox(text, Mb::YesNo) == Mb::Yes)
                drop.push_back(d.rowId);
        }
    }
    showProgress(QStringLiteral("行再計算中です  お待ち下さい (2/2)"));
    std::vector<DeletedLine> deleted;
    if (!runReported(kForm, [&] { deleted = ops.renumber(drop); })) {
        hideProgress();
        UpdatingSW = 0;
        return;
    }
    std::vector<int32_t> numbers;
    for (const DeletedLine& d : deleted)
        numbers.push_back(d.gyoNo);
    shared::logDeletedLines(m_ctx.session, numbers);
    reloadList(std::nullopt, m_grid->currentPosition());
    completionNotice();
}

void DADOR::Scan_DadorRows()
{
    showProgress(QStringLiteral("チェック中です  お待ち下さい "));
    const int count = m_dc->RecordCount();
    if (count > 0) {
        // Each line becomes current once, with the events a move raises.
        for (int i = 0; i < count; ++i) {
            m_grid->setBookmark(m_grid->bookmarkAt(i));
            if (i % 200 == 0)
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
        m_grid->setBookmark(m_grid->bookmarkAt(count - 1));
    }
    hideProgress();
}

// ---- Delete, Insert ----

void DADOR::Delete_DadorRow()
{
    if (isNewRow() || m_grid->currentPosition() < 0 || m_grid->currentPosition() >= m_dc->RecordCount())
        return;
    const int64_t id = m_grid->Bookmark().toLongLong();
    const int position = m_grid->currentPosition();
    UpdatingSW = -1;
    showProgress(QStringLiteral("削除中です  お待ち下さい"));
    setEnabled(false);
    m_grid->Update();
    std::optional<DeletedLine> gone;
    const bool ok = runReported(kForm, [&] { gone = RowOperations(*m_repo).deleteLine(id); });
    setEnabled(true);
    if (!ok) {
        hideProgress();
        UpdatingSW = 0;
        reloadList(id);
        return;
    }
    if (gone)
        shared::logDeletedLines(m_ctx.session, {gone->gyoNo});
    reloadList(std::nullopt, position);
    rowOperationDone();
    if (m_ctx.state.profile->closedUpDeletionNoted) {
        control<QLabel>(QStringLiteral("lblDelMsg1"))->setText(QStringLiteral("行削除完了"));
        control<QWidget>(QStringLiteral("pnlCopy"))->hide();
        control<QWidget>(QStringLiteral("pnlDelMes"))->show();
    }
}

bool DADOR::deleteOrBlankLine()
{
    if (currentPageRow().isEmpty())
        return true;  // the new row holds no line
    int answer = Mb::Yes;
    if (m_ctx.GassanUmu != 1 && m_ctx.session.TegakiFlag != 1)
        answer = MsgBox(currentPageRow() + QStringLiteral("を削除して空き行にしてもよろしいですか？　はい＝空き行　いいえ＝削除して行をつめる（要数分から数十分）　"),
                        Mb::YesNoCancel | Mb::Question, QStringLiteral("建築・zev入力"));
    if (answer == Mb::Cancel) {
        m_grid->setFocus();
        setCol(PosLabel);
        return true;
    }
    Hide_cmdBtn(11);
    if (answer == Mb::Yes) {
        rowOperationCalls << QStringLiteral("Blank_DadorRow");
        blankDadorRow();
    } else {
        rowOperationCalls << QStringLiteral("Delete_DadorRow");
        Delete_DadorRow();
    }
    return true;
}

void DADOR::blankDadorRow()
{
    if (isNewRow() || m_grid->currentPosition() < 0 || m_grid->currentPosition() >= m_dc->RecordCount())
        return;
    const int64_t id = m_grid->Bookmark().toLongLong();
    UpdatingSW = -1;
    showProgress(QStringLiteral("削除中です  お待ち下さい"));
    setEnabled(false);
    m_grid->Update();
    std::optional<DeletedLine> gone;
    const bool ok = runReported(kForm, [&] { gone = RowOperations(*m_repo).blankLine(id); });
    setEnabled(true);
    hideProgress();
    UpdatingSW = 0;
    if (ok && gone)
        shared::logDeletedLines(m_ctx.session, {gone->gyoNo});
    reloadList(id);
}

void DADOR::Record_Insert()
{
    UpdatingSW = -1;
    if (isNewRow() || m_grid->currentPosition() < 0 || m_grid->currentPosition() >= m_dc->RecordCount()) {
        MsgBox(kNoEntryLine);
        setCol(PosLabel);
        UpdatingSW = 0;
        return;
    }
    const int64_t id = m_grid->Bookmark().toLongLong();
    showProgress(QStringLiteral("挿入中です  お待ち下さい(1/2)"));
    setEnabled(false);
    m_grid->Update();
    std::optional<ListLine> added;
    try {
        added = RowOperations(*m_repo).insertBefore(id);
    } catch (const std::exception&) {
        added.reset();
        MsgBox(QStringLiteral("Record_Insert"));
        setEnabled(true);
        hideProgress();
        reloadList(id);
        setCol(PosLabel);
        UpdatingSW = 0;
        return;
    }
    setEnabled(true);
    reloadList(added ? std::optional<int64_t>(added->rowId) : std::optional<int64_t>(id));
    if (added)
        for (const char* name : {"txtBui", "txtKai", "txtMeisyoNo", "txtMeisyo", "txtFugoNo", "txtFugo"})
            if (auto* t = control<TextBox>(QString::fromUtf8(name)))
                t->clear();
    for (const char* name : {"lblBui", "lblKai"})
        if (auto* l = control<QLabel>(QString::fromUtf8(name)))
            l->clear();
    setCol(PosLabel);
    hideProgress();
    UpdatingSW = 0;
}

// ---- F7, F8 ----

void DADOR::toggleMark(bool start)
{
    if (isNewRow() || m_grid->currentPosition() < 0 || m_grid->currentPosition() >= m_dc->RecordCount())
        return;
    const int64_t id = m_grid->Bookmark().toLongLong();
    m_grid->Update();
    if (runReported(kForm, [&] { RowOperations(*m_repo).toggleMark(id, start ? RangeMark::Start : RangeMark::End); }))
        m_grid->Refresh();
}

// ---- the range boxes ----

bool DADOR::rangeBoxEvent(const RangeBoxes& r, int index, QEvent* event)
{
    TextBox* box = r.box[static_cast<size_t>(index)];
    if (event->type() == QEvent::FocusIn) {
        if (index == 0 && !prepareDateAndForeman(r))
            return false;
        if (!r.dateFrame)
            control<QLabel>(QStringLiteral("lblMsg1"))->clear();
        r.message->clear();
        r.message->show();
        r.message->setText(kRangeHints[static_cast<size_t>(index)]);
        box->selectAll();
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* k = static_cast<QKeyEvent*>(event);
    switch (k->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        rangeEnter(r, index);
        return true;
    case Qt::Key_Up:
        if (index > 0)
            r.box[static_cast<size_t>(index - 1)]->setFocus();
        return true;
    case Qt::Key_End:
        for (TextBox* t : r.box)
            t->clear();
        closeRange(true, false);
        return true;
    default:
        return false;
    }
}

void DADOR::rangeOpened(const RangeBoxes& r)
{
    Q_UNUSED(r);
    if (const auto last = m_repo->lastLine()) {
        WEndPage = last->page;
        WEndgyou = last->row;
    } else {
        WEndPage = 0;
        WEndgyou = 0;
    }
}

void DADOR::rangeEnter(const RangeBoxes& r, int index)
{
    TextBox* box = r.box[static_cast<size_t>(index)];
    const auto v = boxValue(box);
    const auto sp = boxValue(r.box[0]);
    bool accepted = false;
    switch (index) {
    case 0:
        accepted = v && *v <= WEndPage;
        break;
    case 1:
        accepted = v && sp && *v <= kLinesPerPage && *sp * kLinesPerPage + *v <= WEndPage * kLinesPerPage + WEndgyou;
        break;
    case 2:
        accepted = v && sp && *v >= *sp && *v <= WEndPage;
        break;
    default:
        rangeEndRow(r);
        return;
    }
    if (!accepted) {
        box->clear();
        return;
    }
    r.box[static_cast<size_t>(index + 1)]->setFocus();
}

void DADOR::rangeEndRow(const RangeBoxes& r)
{
    TextBox* endRow = r.box[3];
    const auto sp = boxValue(r.box[0]);
    const auto sg = boxValue(r.box[1]);
    const auto ep = boxValue(r.box[2]);
    const auto eg = boxValue(endRow);
    if (!eg || !sp || !sg || !ep || *ep < *sp || *eg > kLinesPerPage
        || *sp * kLinesPerPage + *sg > *ep * kLinesPerPage + *eg) {
        endRow->clear();
        return;
    }
    if (static_cast<int64_t>(*ep) * 100 + *eg > static_cast<int64_t>(WEndPage) * 100 + WEndgyou) {
        r.message->setText(kBeyondLast);
        return;
    }
    if (r.dateFrame || (m_ctx.session.ShukkabiMode >= 2 && OkikaeMode != 0)) {
        // The date is taken again as the range is confirmed: boxes reached
        // without passing the start box never write a date that is none.
        if (r.dateFrame && !prepareDateAndForeman(r))
            return;
        replaceDateAndForeman(r);
        return;
    }
    if (RangeDelSW == 1) {
        const QString ask = QStringLiteral("%1頁/%2行 ～ %3頁/%4行 まで　削除します\r\r　　　　　　本当によろしいですか？")
                                .arg(*sp).arg(*sg).arg(*ep).arg(*eg);
        if (MsgBox(ask, Mb::YesNo) != Mb::Yes) {
            RangeDelSW = 0;
            closeRange(false, true);
            return;
        }
        deleteRange(r);
    } else {
        copyRange(r);
    }
}

shared::tally::Outcome<shared::tally::GyoRange> DADOR::rangeOfBoxes(const RangeBoxes& r) const
{
    // The ends are places of the whole list as it stands, whichever name
    // holds them; the operation itself touches only the lines in scope.
    return shared::tally::resolveRowRange(m_repo->database(), {*boxValue(r.box[0]), *boxValue(r.box[1])},
                                          {*boxValue(r.box[2]), *boxValue(r.box[3])});
}

void DADOR::rangeFailed(const RangeBoxes& r)
{
    for (TextBox* t : r.box)
        t->clear();
    r.box[0]->setFocus();
}

void DADOR::deleteRange(const RangeBoxes& r)
{
    UpdatingSW = -1;
    Hide_cmdBtn(11);
    showProgress(QStringLiteral("行再計算中です  お待ち下さい (1/2)"));
    const auto range = rangeOfBoxes(r);
    std::vector<DeletedLine> deleted;
    bool ok = range.ok();
    if (ok) {
        try {
            deleted = RowOperations(*m_repo).deleteSpan(*range.value);
        } catch (const std::exception&) {
            ok = false;
        }
    }
    if (!ok) {
        // Nothing was deleted; the user is told to renumber and try again.
        control<QWidget>(QStringLiteral("AddProgBar1"))->hide();
        control<QLabel>(QStringLiteral("lblSSPanel3"))->setText(kRedoNotice);
        UpdatingSW = 0;
        rangeFailed(r);
        return;
    }
    std::vector<int32_t> numbers;
    for (const DeletedLine& d : deleted)
        numbers.push_back(d.gyoNo);
    shared::logDeletedLines(m_ctx.session, numbers);
    reloadList(std::nullopt);
    completionNotice();
    setCol(PosLabel);
    UpdatingSW = 0;
    control<QLabel>(QStringLiteral("lblDelMsg1"))->setText(QStringLiteral("行削除完了"));
    control<QWidget>(QStringLiteral("pnlCopy"))->hide();
    control<QWidget>(QStringLiteral("pnlDelMes"))->show();
}

void DADOR::copyRange(const RangeBoxes& r)
{
    const auto range = rangeOfBoxes(r);
    if (!range.ok()) {
        MsgBox(range.message, Mb::OKOnly | Mb::Exclamation, QStringLiteral("入力エラー"));
        rangeFailed(r);
        return;
    }
    UpdatingSW = -1;
    if (!isNewRow())
        m_grid->Update();
    bool ok = runReported(kForm, [&] {
        RowOperations ops(*m_repo);
        // The span means the lines the user saw when typing it, whatever the
        // clean-up below renumbers.
        const std::vector<int64_t> span = ops.spanRowIds(*range.value);
        // The new lines this opening began that fail the end test go first,
        // so the copies follow the last line that holds its figures; no
        // stored line goes.
        const QList<int64_t> failing = m_begun.failing(m_repo->database());
        shared::DadorTable_check1(m_ctx.session, failing);
        m_begun.settled(m_repo->database(), failing, false);
        ops.copySpanRows(span);
    });
    if (!ok) {
        UpdatingSW = 0;
        reloadList(std::nullopt);
        rangeFailed(r);
        return;
    }
    reloadList(std::nullopt);
    setCol(PosLabel);
    completionNotice();
    control<QLabel>(QStringLiteral("lblDelMsg1"))->setText(QStringLiteral("行複写完了"));
    control<QWidget>(QStringLiteral("pnlCopy"))->hide();
    control<QWidget>(QStringLiteral("pnlDelMes"))->show();
}

void DADOR::closeRange(bool endKey, bool dateReset)
{
    for (const char* name : {"pnlCopy", "DadorTMSD", "dbgsyoku"})
        control<QWidget>(QString::fromUtf8(name))->hide();
    CmdActiveSW = 0;
    if (endKey)
        RangeDelSW = 0;
    if (m_dc->RecordCount() > 0) {
        // Passed on the way to the new line's member box: the page/row
        // pop-up is not shown for the last line. Shown and hidden again at
        // once, the window manager could still hand it the keyboard after
        // it has gone, and the entry would be left without it.
        m_passingPageRow = true;
        m_grid->MoveLast();
        flush();
        m_passingPageRow = false;
    }
    setCol(PosLabel);
    if (dateReset) {
        // No foreman is 9999: a 0 here would be stamped on every line
        // confirmed afterwards.
        m_ctx.state.DadorBiText.clear();
        m_ctx.state.DadorSyokuNo = kNoForeman;
        control<QLabel>(QStringLiteral("DadorYC"))->setText(QStringLiteral("    "));
        control<QLabel>(QStringLiteral("DadorMC"))->setText(QStringLiteral("  "));
        control<QLabel>(QStringLiteral("DadorDC"))->setText(QStringLiteral("  "));
        control<QLabel>(QStringLiteral("SyokuTC"))->setText(QStringLiteral(" "));
    }
    setKeyPreview(true);
    newLineEntry();
    if (auto* bui = control<QWidget>(QStringLiteral("txtBui")); bui && bui->isVisible()) {
        bui->setFocus();
        memberBoxTakesKeyboard();
    }
}

// ---- the processing date and foreman ----

bool DADOR::prepareDateAndForeman(const RangeBoxes& r)
{
    Hide_cmdBtn(11);
    rangeOpened(r);
    OkikaeMode = 0;
    Session& s = m_ctx.session;
    entry::EntryState& d = m_ctx.state;
    const QString era = control<TextBox>(QStringLiteral("DadorG"))->text().trimmed().toUpper();
    const auto year = boxValue(control<TextBox>(QStringLiteral("DadorY")));
    if (!control<TextBox>(QStringLiteral("DadorY"))->text().trimmed().isEmpty()) {
        // The era chosen here stays the era of the date texts for the run.
        if (era == QStringLiteral("R") || era == QStringLiteral("H")) {
            s.NengouMoji = era;
            s.NyuryokuReki = false;
        } else {
            s.NyuryokuReki = true;
        }
        const auto month = boxValue(control<TextBox>(QStringLiteral("DadorM")));
        const auto day = boxValue(control<TextBox>(QStringLiteral("DadorD")));
        static const QRegularExpression formatted(QStringLiteral("^\\d\\d/\\d\\d/\\d\\d$"));
        QString text;
        if (year && month && day && *year < 100 && *month < 100 && *day < 100)
            text = shared::Make_DateText(s, static_cast<int16_t>(*year), static_cast<int16_t>(*month),
                                         static_cast<int16_t>(*day));
        if (!formatted.match(text).hasMatch()) {
            if (!r.dateFrame) {
                r.message->setText(kDateError);
                control<QWidget>(QStringLiteral("pnlCopy"))->hide();
            }
            // The year box is in the frame; it is shown so the focus can go
            // there. The error goes up after the box has written its prompt.
            control<QWidget>(QStringLiteral("DadorTMSD"))->show();
            control<QWidget>(QStringLiteral("DadorY"))->setFocus();
            control<QLabel>(QStringLiteral("lblMsg2"))->setText(kDateError);
            return false;
        }
        d.DadorBiText = text;
        OkikaeMode = 1;
    }
    const auto foreman = boxValue(control<TextBox>(QStringLiteral("SyokuT")));
    if (foreman) {
        d.DadorSyokuNo = *foreman;
        OkikaeMode = OkikaeMode == 1 ? 3 : 2;
    } else {
        d.DadorSyokuNo = kNoForeman;
    }
    if (OkikaeMode != 0) {
        const entry::ProcessingDateLabels dl = entry::processingDateLabels(d.DadorBiText, d.DadorSyokuNo);
        if (OkikaeMode & 1) {
            control<QLabel>(QStringLiteral("DadorYC"))->setText(dl.DadorYC);
            control<QLabel>(QStringLiteral("DadorMC"))->setText(dl.DadorMC);
            control<QLabel>(QStringLiteral("DadorDC"))->setText(dl.DadorDC);
        }
        if (OkikaeMode & 2)
            control<QLabel>(QStringLiteral("SyokuTC"))->setText(dl.SyokuTC);
    }
    return true;
}

void DADOR::replaceDateAndForeman(const RangeBoxes& r)
{
    const int32_t sp = *boxValue(r.box[0]), sg = *boxValue(r.box[1]), ep = *boxValue(r.box[2]),
                  eg = *boxValue(r.box[3]);
    const QString ask = QStringLiteral("%1頁/%2行 ～ %3頁/%4行 まで　指定の日付と職長Ｎｏに置き換えます\r\r　　　　　　　　よろしいですか？")
                            .arg(sp).arg(sg).arg(ep).arg(eg);
    if (MsgBox(ask, Mb::YesNo) == Mb::Yes && OkikaeMode != 0) {
        const auto range = rangeOfBoxes(r);
        if (!range.ok()) {
            MsgBox(range.message, Mb::OKOnly | Mb::Exclamation, QStringLiteral("入力エラー"));
        } else {
            const entry::EntryState& d = m_ctx.state;
            const std::optional<QString> date = OkikaeMode & 1 ? std::optional<QString>(d.DadorBiText) : std::nullopt;
            const std::optional<int32_t> foreman = OkikaeMode & 2 ? std::optional<int32_t>(d.DadorSyokuNo) : std::nullopt;
            if (!isNewRow())
                m_grid->Update();
            if (runReported(kForm, [&] { RowOperations(*m_repo).stampSpan(*range.value, date, foreman); }))
                reloadList(std::nullopt);
        }
    }
    OkikaeMode = 0;
    closeRange(false, true);
}

bool DADOR::dateBoxEvent(int index, QEvent* event)
{
    auto* box = control<TextBox>(QString::fromUtf8(kDateBoxes[static_cast<size_t>(index)]));
    auto* msg2 = control<QLabel>(QStringLiteral("lblMsg2"));
    auto* foremen = control<QWidget>(QStringLiteral("dbgsyoku"));
    if (event->type() == QEvent::FocusIn) {
        if (index == 0)
            Hide_cmdBtn(11);
        if (index != 0 || msg2->text() != kDateError)
            msg2->setText(index == 0 ? m_ctx.state.profile->texts.eraBoxPrompt
                                     : kDatePrompts[static_cast<size_t>(index)]);
        if (index == 4)
            showForemen();
        else
            foremen->hide();
        // The form's command keys are off while these boxes have the focus.
        setKeyPreview(false);
        box->selectAll();
        return false;
    }
    if (event->type() == QEvent::FocusOut) {
        dateBoxLeft(index);
        setKeyPreview(true);
        return false;
    }
    auto* k = static_cast<QKeyEvent*>(event);
    switch (k->key()) {
    case Qt::Key_Escape:
        control<QWidget>(QStringLiteral("DadorTMSD"))->hide();
        foremen->hide();
        m_grid->setFocus();
        return true;
    case Qt::Key_Up:
        if (index > 0)
            control<QWidget>(QString::fromUtf8(kDateBoxes[static_cast<size_t>(index - 1)]))->setFocus();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        dateBoxEnter(index);
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Backspace:
        return false;
    default:
        // Typed characters reach the box; cursor, editing and function keys
        // do nothing here.
        return k->text().isEmpty() || k->text().at(0) < QChar(u' ') || k->text().at(0) == QChar(0x7f);
    }
}

void DADOR::showForemen()
{
    auto* foremen = control<DataGrid>(QStringLiteral("dbgsyoku"));
    if (!m_torv && m_ctx.session.dbTorvel) {
        // The foreman list is read when it is first shown.
        m_torv = new DataControl(this);
        m_torv->setObjectName(QStringLiteral("Torv"));
        m_torv->setDatabase(m_ctx.session.dbTorvel);
        if (runReported(kForm, [&] { m_torv->setRecordSource(QStringLiteral("部位名２テーブル"), {QStringLiteral("番号")}); }))
            foremen->setDataSource(m_torv);
    }
    foremen->move(lookupLeft(), m_grid->y());
    foremen->show();
    foremen->raise();
}

void DADOR::dateBoxEnter(int index)
{
    auto* box = control<TextBox>(QString::fromUtf8(kDateBoxes[static_cast<size_t>(index)]));
    auto focus = [this](const char* name) { control<QWidget>(QString::fromUtf8(name))->setFocus(); };
    const QString text = box->text().trimmed();
    const auto v = boxValue(box);
    switch (index) {
    case 0:
        if (text.isEmpty())
            return;
        box->setText(text.toUpper());
        if (box->text() == QStringLiteral("D") || box->text() == QStringLiteral("H") || box->text() == QStringLiteral("R"))
            focus("DadorY");
        return;
    case 1: {
        if (text.isEmpty()) {
            focus("SyokuT");
            return;
        }
        const bool heisei = control<TextBox>(QStringLiteral("DadorG"))->text().trimmed().toUpper() == QStringLiteral("H");
        if (v && *v >= 1 && *v <= (heisei ? 32 : 99))
            focus("DadorM");
        return;
    }
    case 2:
        if (v && *v >= 1 && *v <= 12)
            focus("DadorD");
        return;
    case 3:
        if (v && *v >= 1 && *v <= 31)
            focus("SyokuT");
        return;
    default:
        break;
    }
    // The foreman: a typed number must be in the foreman list.
    control<QWidget>(QStringLiteral("dbgsyoku"))->hide();
    if (!text.isEmpty()) {
        bool known = false;
        if (v)
            runReported(kForm, [&] { known = shared::foremanExists(m_ctx.session, *v); });
        if (!known) {
            showForemen();
            return;
        }
    }
    // The range starts and ends on the current line.
    const bool onLine = !isNewRow() && m_grid->currentPosition() >= 0 && m_grid->currentPosition() < m_dc->RecordCount();
    const QVariant page = onLine ? m_dc->field(QStringLiteral("頁")) : QVariant();
    if (!page.isNull() && (text.isEmpty() || page.toInt() != 0)) {
        const QString row = m_dc->field(QStringLiteral("行")).toString();
        const RangeBoxes& r = dateRangeBoxes();
        r.box[0]->setText(page.toString());
        r.box[2]->setText(page.toString());
        r.box[1]->setText(row);
        r.box[3]->setText(row);
    }
    CmdActiveSW = -1;
    dateRangeBoxes().box[0]->setFocus();
}

void DADOR::dateBoxLeft(int index)
{
    auto* box = control<TextBox>(QString::fromUtf8(kDateBoxes[static_cast<size_t>(index)]));
    const QString text = box->text().trimmed();
    if (text.isEmpty())
        return;
    const auto v = boxValue(box);
    switch (index) {
    case 0: {
        const QString upper = text.toUpper();
        box->setText(upper == QStringLiteral("D") || upper == QStringLiteral("H") || upper == QStringLiteral("R")
                         ? upper
                         : QString());
        return;
    }
    case 1:
        if (!v || *v < 1 || *v > 99)
            box->clear();
        return;
    case 2:
        if (!v || *v < 1 || *v > 12)
            box->clear();
        return;
    case 3:
        if (!v || *v < 1 || *v > 31)
            box->clear();
        return;
    default:
        // The foreman is checked on Enter and in the range step only.
        return;
    }
}

} // namespace qmv::shared
