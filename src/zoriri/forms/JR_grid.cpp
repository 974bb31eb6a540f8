// The events of dbgJR: the column checks on every commit path, the moves
// after a value, the prompts and box fills of the row/column change, the
// numbering of a new line, the posted layout and line-finished messages and
// the shown numbers.

#include "zoriri/forms/JR.h"

#include "platform/core/MessageService.h"
#include "platform/core/Vb.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/TextBox.h"
#include "shared/ListRows.h"
#include "shared/forms/entry/EntryGridLine.h"
#include "shared/forms/entry/EntryPanels.h"
#include "shared/list/BoxChecks.h"
#include "shared/list/LineDerived.h"
#include "shared/list/ListRepository.h"
#include "shared/list/StandardLength.h"
#include "zoriri/engine/entry/WeightEntry.h"

#include <QLabel>

namespace qmv::zoriri {

using namespace shared::list;
using namespace shared::entry;
using namespace entry;

namespace {

int64_t whole(const QString& text)
{
    return static_cast<int64_t>(vb::RoundHalfEven(vb::Val(text)));
}
} // namespace

void JR::wireGrid()
{
    m_grid->PostEvent = [this](int msg) { onPostEvent(msg); };
    m_grid->RowColChange = [this](const QVariant& lastRow, int lastCol) { onRowColChange(lastRow, lastCol); };
    m_grid->BeforeColUpdate = [this](int col, const QVariant& old, bool& cancel) { onBeforeColUpdate(col, old, cancel); };
    m_grid->AfterColUpdate = [this](int col) { onAfterColUpdate(col); };
    m_grid->KeyDown = [this](int& key, int shift) { onGridKeyDown(key, shift); };
    m_grid->OnAddNew = [this] { onOnAddNew(); };
    m_grid->BeforeRowColChange = [this](bool&) { dropUntypedNewLine(); };
    // Every store of the new line comes through here: a row left by any key
    // or click, the line finished, the entry's end, a row operation.
    m_grid->BeforeInsert = [this](bool&) { completeNewLineStored(); };
    m_grid->FormatText = [this](int col, QVariant& value, const QVariant&) { onFormatText(col, value); };
    // Every new line the grid stores is begun by this opening, and kept with
    // the list as such.
    shared::recordBegunLines(*m_dc, m_begun);
    m_dc->Validate = [this](DataAction, bool&) { onValidate(); };
    m_dc->Error = [this](const QString& message) { rowWriteFailed(message); };
    // A new line is stored under the number the list gives it then, as the
    // entry form's lines are.
    m_dc->NumberNewRecord = [this](Database&) { return m_repo->nextLineNumbering(); };
}

// ---- Glue to the line model ----

QString JR::cellTextOf(const QString& field) const
{
    if (GridColumn* c = m_grid->columnByField(field))
        return gridValueText(c->Value());
    return gridValueText(m_dc->field(field));
}

void JR::setCell(const QString& field, const QVariant& value)
{
    if (GridColumn* c = m_grid->columnByField(field))
        c->setValue(value);
    else
        m_dc->setField(field, value);
}

bool JR::isNewRow() const
{
    return m_grid->AddNewMode() > 0;
}

void JR::setCol(int col)
{
    m_grid->setCol(col);
}

int32_t JR::Last_IndexNo() const
{
    return m_repo ? m_repo->lastGyoNo() : 0;
}

int64_t JR::referenceNumber() const
{
    // On the new line the line before is the last saved one; on a saved
    // line it is the line above it.
    if (isNewRow())
        return int64_t(Last_IndexNo()) + 1;
    return whole(cellTextOf(QStringLiteral("行No")));
}

ListLine JR::currentLine() const
{
    return shared::gridCurrentLine(*m_grid, *m_dc);
}

CheckContext JR::checkContext() const
{
    CheckContext ctx;
    ctx.profile = CheckProfile::WeightEntry;
    ctx.teijyaku13 = m_app.Teijyaku13Umu == 1;
    ctx.plusNagasa = m_app.entry.PlusNagasa;
    ctx.newRow = isNewRow();
    ctx.way = CommitWay::ColumnUpdate;
    return ctx;
}

int32_t JR::Calc_Goukei() const
{
    const int64_t total = whole(cellTextOf(QStringLiteral("本数"))) * whole(cellTextOf(QStringLiteral("ヶ所")));
    return static_cast<int32_t>(std::clamp<int64_t>(total, INT32_MIN, INT32_MAX));
}

void JR::Calc_Teijyaku(ListLine& line)
{
    // Allowance and priority are read at each call; others read PlusNagasa.
    const StandardLengthSettings settings = readStandardLengthSettings();
    m_app.entry.PlusNagasa = settings.PlusNagasa;
    m_app.LossYuusen = settings.LossYuusen;
    // No total, no stock bar (an inserted line left in its counts, say).
    if (dropStandardBarWithoutTotal(line))
        return;
    const StandardLength sl = chooseStandardLength(line.kirisun.value_or(0), vb::Currency::fromLong(line.goukei.value_or(0)),
                                                   line.futosa.value_or(0), weightEntryRules(m_app.session, settings));
    if (!sl.chosen())
        return;
    applyStandardBar(line, standardBarFields(sl.metres(), sl.piecesPerBar, line.goukei.value_or(0),
                                             TeijyakuTextForm::OneDecimal));
}

void JR::takeOverCountsFromLineAbove(const PreviousLine& prev, int64_t n)
{
    if (!isNewRow() || !cellTextOf(QStringLiteral("本数")).trimmed().isEmpty())
        return;
    const int64_t honsu = whole(prev.Get_PrevHonsu(n));
    const int64_t kasho = whole(prev.Get_PrevKasho(n));
    // The line above's figures only while the line stays within 32 bits.
    if (whole(cellTextOf(QStringLiteral("伸切寸"))) * honsu * kasho > kProductLimit)
        return;
    setCell(QStringLiteral("本数"), prev.Get_PrevHonsu(n));
    setCell(QStringLiteral("ヶ所"), prev.Get_PrevKasho(n));
    // Taken over, not typed: given once their cells accept them.
    m_begun.prefilled(0, QStringLiteral("本数"));
    m_begun.prefilled(0, QStringLiteral("ヶ所"));
    setCell(QStringLiteral("圧接"), 0);
    setCell(QStringLiteral("合計"), Calc_Goukei());
}

void JR::completeNewLineStored()
{
    if (!isNewRow() || whole(cellTextOf(QStringLiteral("伸切寸"))) <= 0)
        return;
    // Left in its cut length, it takes the counts Enter there would have
    // brought from the line above; left in its counts before Enter in the
    // places chose its standard length, it takes that choice.
    takeOverCountsFromLineAbove(PreviousLine(*m_repo), int64_t(Last_IndexNo()) + 1);
    const ListLine before = currentLine();
    if (before.kirisun.value_or(0) <= 0 || before.goukei.value_or(0) <= 0 || holdsStandardLength(before))
        return;
    ListLine after = before;
    Calc_Teijyaku(after);
    shared::writeGridLine(*m_grid, *m_dc, before, after);
}

std::optional<CheckResult> JR::checkColumn(int col, const QString& text, const QVariant& oldValue)
{
    const QString field = m_grid->Columns(col).DataField();
    const auto lf = fieldOfColumn(field);
    if (!lf)
        return std::nullopt;
    // The line as it was before this cell changed: what follows from the
    // cell is worked out again only when its value did change.
    ListLine before = currentLine();
    setLineValue(before, field, oldValue);
    ListLine after = before;
    CheckResult r = checkCell(after, *lf, text, checkContext());
    // Refusals are silent but for a count that is not a whole number (a
    // beep); a line too large says so in the message line.
    if (r.beep)
        Beep();
    if (!r.message.isEmpty())
        lbl("lblMsg2")->setText(r.message.section(QLatin1Char('\r'), 0, 0));
    if (!r.accepted())
        return r;
    if (r.chooseStandardLength)
        Calc_Teijyaku(after);
    m_grid->Columns(col).setValue(lineValue(after, field));
    shared::writeGridLine(*m_grid, *m_dc, before, after, field);
    m_begun.accepted(before.rowId, field);
    return r;
}

// ---- Posted messages ----

void JR::onPostEvent(int msg)
{
    if (m_leaving)
        return;
    if (msg == 1) {
        Set_dbgJRLayout();
        Set_dbgJRStyle();
        m_grid->Repaint();
        m_grid->setFocus();
        if (m_dc->RecordCount() == 0) {
            JR_EmptySW = 1;
        } else {
            JR_EmptySW = 0;
            setCol(JrPageRow);
            m_grid->MoveLast();
            m_grid->flush();
            m_grid->sendKey(VbKey::Down, 0, true);
            m_grid->flush();
        }
        if (!isNewRow())
            m_grid->moveToAddNewRow();
        setCol(JrLabel);
        m_grid->flush();
        return;
    }
    if (msg != 2)
        return;
    if (isNewRow()) {
        const int fromCol = m_grid->Col();
        const int failures = m_rowWriteFailures;
        setCol(JrPageRow);
        m_grid->MoveLast();
        m_grid->flush();
        if (m_rowWriteFailures == failures) {
            m_grid->sendKey(VbKey::Down, 0, true);
            m_grid->flush();
        }
        if (m_rowWriteFailures != failures) {
            // Not stored: the line stays as typed, on the column that
            // finished it (a thin bar's welds are passed over, so its
            // standard length), for Enter to try again.
            const bool thin = fromCol == JrAssetu && whole(cellTextOf(QStringLiteral("太さ"))) <= 16;
            setCol(thin ? JrTeiHon : fromCol);
            m_grid->setFocus();
            m_grid->flush();
            return;
        }
        if (JR_EmptySW == 1) {
            JR_EmptySW = 0;
            if (!isNewRow()) {
                m_grid->sendKey(VbKey::Down, 0, true);
                m_grid->flush();
            }
        }
        // The stored line may have become the last row under the cursor.
        if (!isNewRow())
            m_grid->moveToAddNewRow();
    }
    setCol(JrLabel);
    m_grid->flush();
    m_grid->Repaint();
}

// ---- Row and column change ----

void JR::fillBoxesFromRow()
{
    const int64_t bui = whole(cellTextOf(QStringLiteral("部位")));
    box("txtBui")->setText(cellTextOf(QStringLiteral("部位")).trimmed());
    lbl("lblBui")->setText(m_names.Search_Bui(bui));
    box("txtKai")->setText(cellTextOf(QStringLiteral("階")).trimmed());
    lbl("lblKai")->setText(Search_Kai(whole(cellTextOf(QStringLiteral("階")))));
    // A name or mark no master holds leaves its number box empty: the number
    // of the line shown before would pick that line's master entry at the
    // next Enter, in place of what this line holds.
    const QString meisyo = cellTextOf(QStringLiteral("名称")).trimmed();
    box("txtMeisyo")->setText(meisyo);
    box("txtMeisyoNo")->setText(numberBoxText(QString::number(m_names.Search_MeisyoNo(meisyo))));
    const QString fugo = cellTextOf(QStringLiteral("符号")).trimmed();
    box("txtFugo")->setText(fugo);
    box("txtFugoNo")->setText(numberBoxText(QString::number(m_names.Search_FugoNo(fugo))));
    box("txtTori1")->setText(cellTextOf(QStringLiteral("通り1")).trimmed());
    box("txtTori2")->setText(cellTextOf(QStringLiteral("通り2")).trimmed());
    box("txtTori3")->setText(cellTextOf(QStringLiteral("通り3")).trimmed());
}

void JR::fillBoxesFromPrevious(int64_t n)
{
    const PreviousLine prev(*m_repo);
    const int32_t bui = prev.Get_PrevBui(n);
    box("txtBui")->setText(QString::number(bui));
    lbl("lblBui")->setText(m_names.Search_Bui(bui));
    const QString kai = prev.Get_PrevKai(n).toString();
    box("txtKai")->setText(kai);
    lbl("lblKai")->setText(Search_Kai(whole(kai)));
    const QString meisyo = prev.Get_PrevMeisyo(n);
    box("txtMeisyo")->setText(meisyo);
    box("txtMeisyoNo")->setText(QString::number(m_names.Search_MeisyoNo(meisyo.trimmed())));
    const QString fugo = prev.Get_PrevFugo(n);
    box("txtFugo")->setText(fugo);
    box("txtFugoNo")->setText(QString::number(m_names.Search_FugoNo(fugo.trimmed())));
    box("txtTori1")->setText(prev.Get_PrevTori1(n));
    box("txtTori2")->setText(prev.Get_PrevTori2(n));
    box("txtTori3")->setText(prev.Get_PrevTori3(n));
}

void JR::onRowColChange(const QVariant& lastRow, int lastCol)
{
    if (m_leaving || m_busy || !m_repo)
        return;
    const int col = m_grid->Col();
    if (lastRow != m_grid->Bookmark() || (isNewRow() && !lastRow.isNull())) {
        if (isNewRow())
            fillBoxesFromPrevious(int64_t(Last_IndexNo()) + 1);
        else
            fillBoxesFromRow();
    }
    auto* bkmf = control<QWidget>(QStringLiteral("pnlBKMF"));
    if (col == JrLabel)
        m_underRow->place(bkmf, JrLabel);
    if (col == lastCol)
        return;
    setMessages({}, {});
    bkmf->hide();
    control<QWidget>(QStringLiteral("pnlTori"))->hide();
    m_grid->setMarqueeStyle(MarqueeStyle::HighlightCell);
    const int64_t n = int64_t(Last_IndexNo()) + 1;
    const PreviousLine prev(*m_repo);
    switch (col) {
    case JrPageRow:
        setMessages(QStringLiteral("【選択行】[Enter]=編集、 [Delete]=削除、 [F4]=複写"),
                    QStringLiteral("【全体行】[Insert]=行間（現在の行の前）に挿入、  [↑・↓]＝行選択、  [F12]=新規入力行"));
        m_grid->setFocus();
        break;
    case JrLabel:
        if (m_app.session.JR_InputMode == 6) {
            setCol(JrFutosa);
            m_grid->setFocus();
        } else {
            bkmf->show();
            box("txtBui")->setFocus();
            boxGotFocus(box("txtBui"));
        }
        break;
    case JrTori:
        setCol(JrFutosa);
        break;
    case JrFutosa:
        setMessages(QStringLiteral("鉄筋太さを入力する"), {});
        if (isNewRow() && cellTextOf(QStringLiteral("太さ")).trimmed().isEmpty()) {
            setCell(QStringLiteral("太さ"), prev.Get_PrevFutosa(n));
            // Taken over, not typed: the clerk's once its cell accepts it.
            m_begun.prefilled(0, QStringLiteral("太さ"));
        }
        break;
    case JrKirisun:
        setMessages(QStringLiteral("切寸法を入力する"), {});
        break;
    case JrHonsu:
        setMessages(QStringLiteral("鉄筋本数を入力する"), {});
        takeOverCountsFromLineAbove(prev, n);
        break;
    case JrKasho:
        setMessages(QStringLiteral("ヶ所を入力する"), {});
        break;
    case JrGoukei:
        setCol(JrTeiHon);
        break;
    case JrTeiHon:
        setMessages(QStringLiteral("定尺を入力する"), {});
        break;
    case JrSouKei:
        setCol(JrAssetu);
        break;
    case JrAssetu:
        if (whole(cellTextOf(QStringLiteral("太さ"))) > 16) {
            setMessages(QStringLiteral("圧接ヶ所を入力する"), {});
            if (isNewRow())
                setCell(QStringLiteral("圧接"), 0);
        } else {
            // A thin bar's line ends without stopping here.
            setCell(QStringLiteral("圧接"), 0);
            m_grid->PostMsg(2);
        }
        break;
    default:
        break;
    }
}

// ---- Column checks ----

void JR::onBeforeColUpdate(int col, const QVariant& oldValue, bool& cancel)
{
    if (m_busy || col <= JrPageRow) {
        cancel = true;
        return;
    }
    // The cell reads as the value being stored now: its old value comes
    // with the update.
    const auto r = checkColumn(col, gridValueText(m_grid->Columns(col).Value()), oldValue);
    if (!r || r->accepted())
        return;
    // Refused, or a standard length that does not fit: the old value comes
    // back and the column stays current.
    cancel = true;
    setCol(col);
}

void JR::onAfterColUpdate(int col)
{
    switch (col) {
    case JrLabel: setCol(JrTori); break;
    case JrTori: setCol(JrFutosa); break;
    case JrFutosa: setCol(JrKirisun); break;
    case JrKirisun: setCol(JrHonsu); break;
    case JrHonsu: setCol(JrKasho); break;
    case JrKasho: setCol(JrTeiHon); break;
    case JrTeiHon: setCol(JrAssetu); break;
    default: break;
    }
}

void JR::onGridKeyDown(int& key, int shift)
{
    Q_UNUSED(shift);
    if (m_busy || m_leaving)
        return;
    const int col = m_grid->Col();
    using namespace VbKey;
    if (key == Escape) {
        // The list's Esc is the entry's end as the form's is; the grid
        // itself never throws the line in hand away.
        if (!escapeCancelsEdit()) {
            key = 0;
            JR_End();
        }
        return;
    }
    if (key == Up || key == Down) {
        if (col != JrPageRow && col != JrLabel && col != JrFutosa)
            key = 0;
        return;
    }
    if (key == Left) {
        if (col == JrPageRow) {
            key = 0;
        } else if (col == JrTeiHon) {
            setCol(JrKasho);
            key = 0;
        } else if (col == JrAssetu) {
            setCol(JrTeiHon);
            key = 0;
        }
        return;
    }
    if (key != Return && key != Right)
        return;
    if (col != JrFutosa && col != JrKirisun && col != JrHonsu && col != JrKasho && col != JrTeiHon
        && col != JrAssetu && col != JrYobi2)
        return;
    GridColumn& c = m_grid->Columns(col);
    const QString text = gridValueText(c.Value());
    const QVariant stored = m_grid->cellValue(m_grid->currentPosition(), col);
    const auto r = checkColumn(col, text, stored);
    key = 0;
    if (!r->accepted()) {
        // The cell gets its stored value back, as the column update gives it
        // back: an emptied diameter would be stored by the next click.
        if (gridValueText(c.Value()) != gridValueText(stored))
            c.setValue(stored);
        setCol(col);
        return;
    }
    if (col == JrAssetu || col == JrYobi2) {
        m_grid->PostMsg(2);
        return;
    }
    onAfterColUpdate(col);
}

// ---- New line, shown numbers, validation ----

void JR::dropUntypedNewLine()
{
    // Reaching the diameter of the new line writes the line above's
    // diameter, which begins a line. Left for another row with nothing but a
    // diameter (no label, cut length or count) it is not stored: it would
    // stay in the list as a line of a diameter only. A diameter the clerk
    // confirmed made it a line of the clerk's, given up as leaving gives it
    // up: said in the day log.
    if (m_grid->AddNewMode() != 2 || m_grid->EditActive())
        return;
    for (const char* field : {"部階名符", "伸切寸", "本数"})
        if (!cellTextOf(QString::fromUtf8(field)).isEmpty())
            return;
    const bool typed = newLineHoldsTyping();
    const int32_t gyoNo = shared::giveUpLineInHand(*m_grid, *m_dc);
    if (typed)
        shared::logDeletedLines(m_app.session, {gyoNo}, shared::kUnfinishedLineLog);
}

bool JR::newLineHoldsTyping() const
{
    for (const char* name : {"部階名符", "伸切寸", "本数", "太さ"}) {
        const QString field = QString::fromUtf8(name);
        if (!cellTextOf(field).trimmed().isEmpty() && !m_begun.takenOver(0, field))
            return true;
    }
    return false;
}

void JR::onOnAddNew()
{
    m_begun.newLineInHand();
    ListLine line;
    applyNumber(line, Last_IndexNo() + 1);
    setCell(QStringLiteral("頁行"), line.pageRow);
    setCell(QStringLiteral("行No"), line.gyoNo);
    setCell(QStringLiteral("追加No"), 0);
    setCell(QStringLiteral("頁"), line.page);
    setCell(QStringLiteral("行"), line.row);
    SaveBui.clear();
    SaveKai.clear();
    SaveMeisyo.clear();
    SaveFugo.clear();
}

void JR::onFormatText(int col, QVariant& value)
{
    if (value.isNull() || gridValueText(value).isEmpty())
        return;
    if (col != JrKirisun && col != JrGoukei && col != JrSouKei)
        return;
    double v = vb::Val(gridValueText(value));
    if (col == JrKirisun && v >= 0.5 && v <= 12)
        v *= 1000;
    value = vb::Format(v, QStringLiteral("#,##0"));
}

void JR::rowWriteFailed(const QString& message)
{
    if (shared::rowWriteRefused(
            *this, *m_grid, *m_dc, message, m_app.session.SentakuDBMei.trimmed(), cellTextOf(QStringLiteral("行No")),
            [this] { return !m_leaving && m_repo; }, [this](int position) { reloadList(std::nullopt, position); }))
        ++m_rowWriteFailures;
}

void JR::onValidate()
{
    if (m_grid->currentPosition() < 0 || m_grid->currentPosition() >= m_dc->RecordCount())
        return;
    SaveBui = cellTextOf(QStringLiteral("部位")).trimmed();
    SaveKai = cellTextOf(QStringLiteral("階")).trimmed();
    SaveMeisyo = cellTextOf(QStringLiteral("名称")).trimmed();
    SaveFugo = cellTextOf(QStringLiteral("符号")).trimmed();
}

} // namespace qmv::zoriri
