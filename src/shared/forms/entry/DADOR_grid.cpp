// The events of dbgDador: the deferred start-up, the row/column change and
// the per-column entry, the column checks and the grid's keys.

#include "shared/forms/entry/DADOR.h"

#include "platform/core/MessageService.h"
#include "platform/core/Vb.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/TextBox.h"
#include "shared/FileProblems.h"
#include "shared/MasterNames.h"
#include "shared/entry/ShapeFormulas.h"
#include "shared/entry/StandardLengthAgain.h"
#include "shared/forms/entry/EntryGridLine.h"
#include "shared/forms/entry/PgGyoCntFrm.h"
#include "shared/list/CutLength.h"
#include "shared/list/LineDerived.h"
#include "shared/list/ListPictures.h"
#include "shared/list/ListRepository.h"
#include "shared/list/StandardLength.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <cmath>
#include <utility>

namespace qmv::shared {

using namespace shared::list;

namespace {
const QString kRowAll = QStringLiteral("【全体行】行選択(↑・↓)");
const QString kRowAllEfu = QStringLiteral("【全体行】行選択(↑・↓)　　　　　　　　　　　　　　　　　　【エフ５行印字】");
const QString kSelected = QStringLiteral("【選択行】編集(Enter)");
} // namespace

void DADOR::wireGrid()
{
    m_grid->PostEvent = [this](int msg) { onPostEvent(msg); };
    m_grid->RowColChange = [this](const QVariant& lastRow, int lastCol) { onRowColChange(lastRow, lastCol); };
    m_grid->BeforeColUpdate = [this](int col, const QVariant& old, bool& cancel) { onBeforeColUpdate(col, old, cancel); };
    m_grid->AfterColUpdate = [this](int col) { onAfterColUpdate(col); };
    m_grid->BeforeRowColChange = [this](bool& cancel) { onBeforeRowColChange(cancel); };
    m_grid->KeyDown = [this](int& key, int shift) { onGridKeyDown(key, shift); };
    m_grid->KeyUp = [this](int&, int) { shiftOn = 0; };
    m_grid->Click = [this] { onClick(); };
    m_grid->OnAddNew = [this] { onOnAddNew(); };
    m_grid->FormatText = [this](int col, QVariant& value, const QVariant&) { onFormatText(col, value); };
    m_grid->GotFocus = [this] { onGotFocus(); };
    m_grid->AfterInsert = [this] {
        // The last line number stays known without a query over the list.
        m_lastGyoNo = std::max<int32_t>(m_lastGyoNo, static_cast<int32_t>(vb::Val(cellTextOf(QStringLiteral("行No")))));
    };
    // Every new line the grid stores, however it came to store it, is begun
    // by this opening, and kept with the list as such.
    recordBegunLines(*m_dc, m_begun);
    // The new line's drawing goes with the row it is stored as.
    connect(m_dc, &DataControl::rowAppended, this, [this](int position) { newLineStored(position); });
    m_dc->Validate = [this](DataAction, bool&) { onValidate(); };
    m_dc->Error = [this](const QString& message) { rowWriteFailed(message); };
    // The number shown when a line is begun stands until it is stored; the
    // one it is stored under comes from the list as it is then.
    m_dc->NumberNewRecord = [this](Database&) { return m_repo->nextLineNumbering(); };
}

void DADOR::rowWriteFailed(const QString& message)
{
    if (rowWriteRefused(
            *this, *m_grid, *m_dc, message, m_ctx.session.SentakuDBMei.trimmed(), cellTextOf(QStringLiteral("行No")),
            [this] { return !m_leaving && m_repo; }, [this](int position) { reloadList(std::nullopt, position); }))
        ++m_rowWriteFailures;
}

// ---- Glue to the line model ----

QString DADOR::fieldOf(int col) const
{
    return col >= 0 && col < m_grid->columnCount() ? m_grid->Columns(col).DataField() : QString();
}

QString DADOR::cellText(int col) const
{
    return col >= 0 && col < m_grid->columnCount() ? gridValueText(m_grid->Columns(col).Value()) : QString();
}

QString DADOR::cellTextOf(const QString& field) const
{
    if (GridColumn* c = m_grid->columnByField(field))
        return gridValueText(c->Value());
    return gridValueText(m_dc->field(field));
}

bool DADOR::isNewRow() const
{
    return m_grid->AddNewMode() > 0;
}

bool DADOR::newLineBegun() const
{
    return m_grid->AddNewMode() == 2;
}

void DADOR::setCol(int col)
{
    m_grid->setCol(col);
}

void DADOR::flush()
{
    m_grid->flush();
}

ListLine DADOR::currentLine() const
{
    return gridCurrentLine(*m_grid, *m_dc);
}

void DADOR::writeBack(const ListLine& before, const ListLine& after, const QString& skipField)
{
    writeGridLine(*m_grid, *m_dc, before, after, skipField);
}

CheckContext DADOR::checkContext(CommitWay way) const
{
    CheckContext ctx;
    ctx.plusNagasa = m_ctx.state.PlusNagasa;
    ctx.dadorBiText = m_ctx.state.DadorBiText;
    ctx.dadorSyokuNo = m_ctx.state.DadorSyokuNo;
    ctx.newRow = isNewRow();
    ctx.way = way;
    return ctx;
}

int32_t DADOR::Calc_Kirisun(const ListLine& line, bool showMessages, bool rounding)
{
    if (!line.keijoNo)
        return 0;
    Session& s = m_ctx.session;
    // From Dador's take-off version 4 on, a project keeps its own shapes.
    const bool own = m_ctx.state.profile->projectShapeTableFromVersion4 && s.HiroikhnVer >= 4 && s.dbGenba;
    Database* shapes = own ? s.dbGenba.get() : s.dbTorvel.get();
    CutLengthInput in;
    if (shapes)
        in.formulaList = entry::shapeFormulaList(*shapes, *line.keijoNo);
    for (size_t i = 0; i < 10; ++i)
        in.dimensions[i] = line.sunpo[i].value_or(0);
    in.diameter = line.futosa.value_or(0);
    if (m_ctx.state.elongation)
        in.elongation = m_ctx.state.elongation(*line.keijoNo, in.diameter);
    const CutLengthResult r = cutLength(m_evaluator, in);
    if (showMessages)
        shared::showSikiMessages(r.messages);
    return rounding && s.IchiMarume == 1 ? roundCutLengthToTens(r.value) : r.value;
}

void DADOR::Calc_Teijyaku(ListLine& line)
{
    const StandardLengthSettings settings = readStandardLengthSettings();
    m_ctx.state.PlusNagasa = settings.PlusNagasa;
    StandardLengthRules rules = entryLineRules(m_ctx.session, settings);
    m_ctx.state.profile->adjust(rules);
    const int64_t total = line.goukei.value_or(0);
    if (dropStandardBarWithoutTotal(line))
        return;
    const StandardLength sl = chooseStandardLength(line.kirisun.value_or(0), vb::Currency::fromLong(total),
                                                   line.futosa.value_or(0), rules);
    if (sl.limitsReplaced && !m_limitsWarned) {
        m_limitsWarned = true;
        MsgBox(sl.warning, Mb::OKOnly | Mb::Exclamation);
    }
    if (sl.status == StandardLengthStatus::TooLarge) {
        MsgBox(sl.message, Mb::OKOnly);
        return;
    }
    if (!sl.chosen())
        return;
    applyStandardBar(line, standardBarFields(sl.metres(), sl.piecesPerBar, total, TeijyakuTextForm::OneDecimal));
}

std::optional<CheckResult> DADOR::checkColumn(int col, const QString& text, const QVariant& oldValue, CommitWay way,
                                              bool commitToBuffer)
{
    const QString field = fieldOf(col);
    const auto lf = fieldOfColumn(field);
    if (!lf)
        return std::nullopt;
    // The line as it was before this cell changed: what follows from the
    // cell (the total, the standard length) is worked out again only when
    // its value did change.
    ListLine before = currentLine();
    setLineValue(before, field, oldValue);
    ListLine after = before;
    CheckResult r = checkCell(after, *lf, text, checkContext(way));
    if (r.beep)
        Beep();
    if (!r.message.isEmpty())
        MsgBox(r.message, Mb::OKOnly);
    if (!r.accepted()) {
        if (r.outcome == CheckOutcome::Restored && commitToBuffer)
            m_grid->Columns(col).setValue(r.cellText);
        return r;
    }
    if (r.evaluateCutLength)
        Calc_Kirisun(after);  // its messages only; the typed length stands
    entry::KeptFigure kept;
    kept.asked = r.chooseStandardLength;
    if (entry::choosesStandardLengthAgain(kept))
        Calc_Teijyaku(after);
    if (commitToBuffer) {
        m_grid->Columns(col).setValue(lineValue(after, field));
        writeBack(before, after, field);
        m_begun.accepted(before.rowId, field);
    }
    return r;
}

// ---- Deferred start-up ----

void DADOR::onPostEvent(int msg)
{
    PostMsgNo = msg;
    // The form posts no other message.
    if (msg != 1)
        return;
    applyLayout();
    m_grid->Columns(PosShape).setLocked(true);

    // The lookup grids lie in their strip beside the list, clear of its
    // columns, whatever the layout.
    for (const char* name : {"dbgBui", "dbgFugo", "dbgMeisyo"})
        control<QWidget>(QString::fromUtf8(name))->move(lookupLeft(), m_grid->y());
    Set_dbgDadorStyle();

    const int count = m_dc->RecordCount();
    if (navigator().isRegistered(QStringLiteral("KEIJO")) && !navigator().isLoaded(QStringLiteral("KEIJO")))
        navigator().load(QStringLiteral("KEIJO"));
    try {
        m_repo->clearShown();
    } catch (const std::exception& e) {
        // As with their setting: a flag left costs only a picture drawn again.
        shared::logFailure(formName() + QStringLiteral(" (picture flags not cleared)"), e);
    }
    m_shownRows.clear();
    m_pendingShown.clear();
    m_drawnCodes.clear();
    m_newLinePicture.reset();
    if (count > 0) {
        // The first nine and the last sixteen lines get their pictures now;
        // the others when they are reached. A line whose picture fails keeps
        // its flag; the pass ends there unless the profile goes on.
        const bool goOn = m_ctx.state.profile->picturePassGoesOn;
        for (int p = 0; p < std::min(count, 9); ++p)
            if (!preparePicturesAt(p) && !goOn)
                break;
        for (int p = count - 1, n = 0; p >= 0 && n < 16; --p, ++n)
            if (!preparePicturesAt(p) && !goOn)
                break;
    }
    writeShownFlags();
    m_ctx.state.NewKeijouCd = shared::Next_KeijouCd(m_ctx.session);
    m_grid->Repaint();
    m_grid->setFocus();
    // The grid's first focus belongs here, before the cursor is placed,
    // whether or not the window system has delivered it yet.
    onGotFocus();

    if (count > 0) {
        setCol(PosPageRow);
        m_grid->MoveLast();
        flush();
        if (count > 1)
            m_grid->MovePrevious();
        flush();
        control<TextBox>(QStringLiteral("txtBui"))->setText(cellTextOf(QStringLiteral("部位")).trimmed());
        control<QLabel>(QStringLiteral("lblBui"))
            ->setText(m_names.Search_Bui(static_cast<int64_t>(vb::RoundHalfEven(vb::Val(cellTextOf(QStringLiteral("部位")))))));
        control<TextBox>(QStringLiteral("txtKai"))->setText(cellTextOf(QStringLiteral("階")).trimmed());
        control<QLabel>(QStringLiteral("lblKai"))
            ->setText(Search_Kai(static_cast<int64_t>(vb::RoundHalfEven(vb::Val(cellTextOf(QStringLiteral("階")))))));
        const QString meisyo = cellTextOf(QStringLiteral("名称")).trimmed();
        control<TextBox>(QStringLiteral("txtMeisyo"))->setText(meisyo);
        const int32_t mNo = m_names.Search_MeisyoNo(meisyo);
        control<TextBox>(QStringLiteral("txtMeisyoNo"))->setText(mNo ? QString::number(mNo) : QString());
        const QString fugo = cellTextOf(QStringLiteral("符号")).trimmed();
        control<TextBox>(QStringLiteral("txtFugo"))->setText(fugo);
        const int32_t fNo = m_names.Search_FugoNo(fugo);
        control<TextBox>(QStringLiteral("txtFugoNo"))->setText(fNo ? QString::number(fNo) : QString());
        panelColour(control<QWidget>(QStringLiteral("pnlTori")));
        control<TextBox>(QStringLiteral("txtTori1"))->setText(cellTextOf(QStringLiteral("通り1")).trimmed());
        control<TextBox>(QStringLiteral("txtTori2"))->setText(cellTextOf(QStringLiteral("通り2")).trimmed());
        control<TextBox>(QStringLiteral("txtTori3"))->setText(cellTextOf(QStringLiteral("通り3")).trimmed());
        setCol(PosPageRow);
        m_grid->setAllowAddNew(true);
        flush();
        if (count > 1)
            m_grid->sendKey(VbKey::Down, 0, true);
        // A last line without its cut length was left unfinished: the entry
        // opens on it for typing. Leaving takes no stored line away, so a
        // line only half typed over stays as the user left it. A line
        // another opening is typing now is that one's: this one opens on
        // the new row.
        if (vb::RoundHalfEven(vb::Val(cellTextOf(QStringLiteral("伸切寸")))) > 0
            || (m_grid->AddNewMode() == 0 && m_begun.begunElsewhere(m_grid->Bookmark().toLongLong())))
            m_grid->sendKey(VbKey::Down, 0, true);
    }
    setCol(PosLabel);
    PostMsgNo = 2;
    flush();

    auto* bkmf = control<QWidget>(QStringLiteral("pnlBKMF"));
    if (m_grid->Row() < 0) {
        setCol(PosPageRow);
        m_grid->setAllowAddNew(true);
        flush();
        m_grid->sendKey(VbKey::Down, 0, true);
    }
    placeUnderRow(bkmf, PosLabel);
    QPalette p = bkmf->palette();
    p.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xFF));
    bkmf->setPalette(p);
    control<QLabel>(QStringLiteral("LblAddUpdate"))->setText(QStringLiteral("新規"));
    control<QWidget>(QStringLiteral("PnlRequestEnter"))->hide();
    if (AddUpdateSW == kInsert) {
        PrevBui.clear(); PrevKai.clear(); PrevMeisyo.clear(); PrevFugo.clear();
        PrevTori1.clear(); PrevTori2.clear(); PrevTori3.clear();
        for (const char* b : {"txtBui", "txtKai", "txtMeisyoNo", "txtMeisyo", "txtFugoNo", "txtFugo", "txtTori1",
                              "txtTori2", "txtTori3"})
            control<TextBox>(QString::fromUtf8(b))->clear();
    }
    if (CmdActiveSW == 0) {
        bkmf->show();
        control<QWidget>(QStringLiteral("txtBui"))->setFocus();
        memberBoxGotFocus();
    }
    flush();
}

bool DADOR::preparePicturesAt(int position)
{
    if (position < 0 || position >= m_dc->RecordCount())
        return false;
    const QVariant shape = m_dc->valueAt(position, QStringLiteral("形状No"));
    if (shape.isNull())
        return true;  // skipped, no flag
    const qint64 rowId = m_dc->bookmarkAt(position).toLongLong();
    const int64_t s = static_cast<int64_t>(vb::RoundHalfEven(vb::Val(gridValueText(shape))));
    const QString yobi6 = gridValueText(m_dc->valueAt(position, QStringLiteral("予備6")));
    if (s == 0) {
        // A line read from a hand-written sheet shows its scanned shape.
        const auto files = scannedPictureFiles(m_ctx.session.SentakuDBMei, yobi6);
        if (!files)
            return false;
        const auto shapeImage = loadPicture(files->shape);
        if (!shapeImage)
            return false;
        addLinePicture(position, QStringLiteral("形状Cd"), *shapeImage);
    } else {
        // A shape number beyond 32 bits has no rows either.
        const auto picture = drawLinePicture(position, static_cast<int32_t>(std::clamp<int64_t>(s, INT32_MIN, INT32_MAX)));
        if (!picture)
            return false;
        addLinePicture(position, QStringLiteral("形状Cd"), *picture);
    }
    if (!yobi6.isEmpty()) {
        const auto files = scannedPictureFiles(m_ctx.session.SentakuDBMei, yobi6);
        if (!files)
            return false;
        const auto nameImage = loadPicture(files->name);
        if (!nameImage)
            return false;
        const QImage small = nameImage->scaled(std::max(1, static_cast<int>(std::lround(nameImage->width() * 0.28))),
                                               std::max(1, static_cast<int>(std::lround(nameImage->height() * 0.28))));
        addLinePicture(position, QStringLiteral("名称Cd"), small);
    }
    m_shownRows.insert(rowId);
    m_pendingShown.append(rowId);
    // One write for the rows passed in a row, not one per move.
    if (!m_flagTimer->isActive())
        m_flagTimer->start();
    return true;
}

void DADOR::writeShownFlags()
{
    m_flagTimer->stop();
    if (m_pendingShown.isEmpty() || !m_repo)
        return;
    const QList<int64_t> rows = std::exchange(m_pendingShown, {});
    try {
        m_repo->setShown(rows, true);
    } catch (const std::exception& e) {
        // The flags only spare drawing a picture twice; a failed write costs a redraw.
        shared::logFailure(formName() + QStringLiteral(" (picture flags not written)"), e);
    }
}

// ---- Row and column change ----

void DADOR::buttonLayout(char which)
{
    const bool efu = tagMarks();
    const bool dates = m_ctx.session.ShukkabiMode == 2;
    setButton(0, QStringLiteral("削除(Delete)"), 3200, 60, 1600, QStringLiteral("選択されている１行を削除します"));
    setButton(1, QStringLiteral("頁行削除(F3)"), 4850, 60, 1650, QStringLiteral("指定したページ行を削除します"));
    setButton(2, QStringLiteral("複写(F4)"), 6550, 60, 1150, QStringLiteral("指定したページ行を複写します"));
    setButton(3, QStringLiteral("形状入力(F5)"), 7750, 60, 1700, QStringLiteral("形状を入力します"));
    setButton(4, QStringLiteral("頁行再計算(F6)"), 9500, 60, 2000, QStringLiteral("ページ行を新しく振り直します"));
    setButton(5, QStringLiteral("加工日･職長No変更(F9)"), 11550, 60, 2900,
              QStringLiteral("Shiftを押しながらF9を押すと加工日･職長Noをクリアします"), dates);
    setButton(6, QStringLiteral("行挿入(Insert)"), 3500, 480, 2000, QStringLiteral("１行挿入します"));
    setButton(7, QStringLiteral("新規入力行(F12)"), 5550, 480, 2100, QStringLiteral("新規入力作業に戻ります。"));
    if (which == 'B') {
        setButton(8, QStringLiteral("終了(ESC)"), 13050, 480, 1500, QStringLiteral("zevを終了します"));
        return;
    }
    const bool marks = which == 'A' || efu;
    setButton(8, QStringLiteral("Start(F7)"), 10000, 480, 1250, QStringLiteral("エフの５行印字で印刷開始位置を指定します"), marks);
    setButton(9, QStringLiteral("End(F8)"), 11300, 480, 1200, QStringLiteral("エフの５行印字で印刷終了位置を指定します"), marks);
    setButton(10, QStringLiteral("終了(ESC)"), 13050, 480, 1500, QStringLiteral("zevを終了します"));
}

void DADOR::onRowColChange(const QVariant& lastRow, int lastCol)
{
    entry::EntryState& d = m_ctx.state;
    if (UpdatingSW || d.DadorEndSW == 1 || m_leaving || m_steppingOff)
        return;
    const int col = m_grid->Col();
    if (col >= 1 && PostMsgNo == 1)
        return;
    movedOn(lastRow, lastCol, col);
    // The page/row pop-up serves the page/row column only: a click on a
    // cell of another column (of this line or another) takes it away.
    if (col != PosPageRow)
        hidePgGyoCntFrm();
    const int64_t n = newRowDefaults(lastRow);
    // Read once for the messages, the buttons and the page/row column alike.
    const bool efu = tagMarks();
    const bool machine = m_ctx.AutoDadorUmu == 1;
    modeMessagesAndButtons(efu, machine);
    if (col == PosLabel) {
        memberColumnReached();
        return;
    }
    setKeyPreview(true);
    if (lastCol == col && d.KeijoRenzokuSW == 1) {
        correctionRowReached(col);
        return;
    }
    clearForColumn();
    switch (col) {
    case PosPageRow: pageRowReached(efu, machine); return;
    case PosTori: gridLinesReached(n); return;
    case PosFutosa: diameterReached(); return;
    default: entryColumn(col);
    }
}

void DADOR::movedOn(const QVariant& lastRow, int lastCol, int col)
{
    // A row operation's notice has been read once the clerk moves on.
    if (m_noticeStands && (lastRow != m_grid->Bookmark() || lastCol != col))
        hideProgress();
    control<QWidget>(QStringLiteral("DadorTMSD"))->hide();
    const bool onRow = !isNewRow() && m_dc->RecordCount() > 0 && m_grid->currentPosition() < m_dc->RecordCount();
    if (onRow && picturesToDraw(m_grid->currentPosition()))
        preparePicturesAt(m_grid->currentPosition());
    flush();
    flush();
}

int64_t DADOR::newRowDefaults(const QVariant& lastRow)
{
    const bool rowChanged = lastRow != m_grid->Bookmark() || (m_grid->Row() == 0 && !isNewRow());
    if (!rowChanged || !isNewRow())
        return 0;
    const int64_t n = int64_t(m_lastGyoNo) + 1;
    // Its registered name is the column's default (see applyLayout), so
    // merely reaching the new row begins nothing.
    const PreviousLine prev(*m_repo);
    control<TextBox>(QStringLiteral("txtBui"))->setText(QString::number(prev.Get_PrevBui(n)));
    control<TextBox>(QStringLiteral("txtKai"))->setText(prev.Get_PrevKai(n).toString());
    control<QLabel>(QStringLiteral("lblBui"))->setText(m_names.Search_Bui(prev.Get_PrevBui(n)));
    control<QLabel>(QStringLiteral("lblKai"))->setText(Search_Kai(static_cast<int64_t>(vb::Val(prev.Get_PrevKai(n).toString()))));
    const QString meisyo = prev.Get_PrevMeisyo(n);
    control<TextBox>(QStringLiteral("txtMeisyo"))->setText(meisyo);
    control<TextBox>(QStringLiteral("txtMeisyoNo"))->setText(QString::number(m_names.Search_MeisyoNo(meisyo.trimmed())));
    const QString fugo = prev.Get_PrevFugo(n);
    control<TextBox>(QStringLiteral("txtFugo"))->setText(fugo);
    control<TextBox>(QStringLiteral("txtFugoNo"))->setText(QString::number(m_names.Search_FugoNo(fugo.trimmed())));
    control<TextBox>(QStringLiteral("txtTori1"))->setText(PrevTori1);
    control<TextBox>(QStringLiteral("txtTori2"))->setText(PrevTori2);
    control<TextBox>(QStringLiteral("txtTori3"))->setText(PrevTori3);
    return n;
}

void DADOR::modeMessagesAndButtons(bool efu, bool machine)
{
    auto* msg1 = control<QLabel>(QStringLiteral("lblMsg1"));
    auto* msg2 = control<QLabel>(QStringLiteral("lblMsg2"));
    if (AddUpdateSW != kAdd) {
        msg1->setText(kSelected);
        Hide_cmdBtn(11);
        if (!machine && efu) {
            msg2->setText(kRowAllEfu);
            buttonLayout('A');
        } else if (!machine) {
            buttonLayout('B');
        } else if (efu) {
            buttonLayout('A');
        }
        if (m_ctx.session.ShukkabiMode != 2)
            msg2->setText(efu ? kRowAllEfu : kRowAll);
    } else {
        msg1->setText(posNo == 1 ? QStringLiteral("部位を入力する。") : QString());
        if (machine)
            msg2->setText(QStringLiteral("                  [F1]=登録行修正、 [F2]=空白行、 [F10]=１の位のまるめ、 [F11]=加工機へ送信、　[Esc] = 入力終了"));
    }
}

void DADOR::memberColumnReached()
{
    auto* bkmf = control<QWidget>(QStringLiteral("pnlBKMF"));
    placeUnderRow(bkmf, PosLabel);
    panelColour(bkmf);
    control<QLabel>(QStringLiteral("LblAddUpdate"))
        ->setText(AddUpdateSW == kUpdate ? QStringLiteral("修正") : QStringLiteral("新規"));
    if (KuhakuGyoSW) {
        m_grid->sendKey(VbKey::Down, 0, true);
        flush();
        KuhakuGyoSW = 0;
    }
    control<QWidget>(QStringLiteral("PnlRequestEnter"))->hide();
    if (CmdActiveSW || control<QWidget>(QStringLiteral("SSPanel3"))->isVisible())
        return;
    bkmf->show();
    control<QWidget>(QStringLiteral("txtBui"))->setFocus();
    memberBoxGotFocus();
    flush();
}

void DADOR::correctionRowReached(int col)
{
    auto* msg1 = control<QLabel>(QStringLiteral("lblMsg1"));
    auto* msg2 = control<QLabel>(QStringLiteral("lblMsg2"));
    const QString field = fieldOf(col);
    if (field == QStringLiteral("予備2")) {
        msg2->setText(AddUpdateSW != kAdd ? QStringLiteral("材質を入力します（ 1 :異形  2 :ウルボン　3 :ＮＸＷ　4:ネジ　5:スリット筋)              [F12]=新規行の追加へ")
                                          : kSteelPromptText());
        msg1->clear();
        if (isNewRow())
            m_grid->Columns(col).setValue(1);
        return;
    }
    if (field == QStringLiteral("予備7")) {
        control<QWidget>(QStringLiteral("DadorTMSD"))->show();
        const QVariant y4 = m_dc->field(QStringLiteral("予備4"));
        if (!y4.isNull())
            m_ctx.state.SyokuchoID = y4.toInt();
        msg1->setText(QStringLiteral(" "));
        setKeyPreview(false);
        control<QWidget>(QStringLiteral("DadorG"))->setFocus();
    }
}

void DADOR::clearForColumn()
{
    control<QLabel>(QStringLiteral("lblMsg1"))->clear();
    control<QLabel>(QStringLiteral("lblMsg2"))->clear();
    control<QWidget>(QStringLiteral("pnlBKMF"))->hide();
    control<QWidget>(QStringLiteral("pnlTori"))->hide();
    flush();
}

void DADOR::pageRowReached(bool efu, bool machine)
{
    auto* msg1 = control<QLabel>(QStringLiteral("lblMsg1"));
    if (!machine)
        msg1->setText(kSelected);
    else if (!efu)
        msg1->setText(QStringLiteral("【選択行】編集(Enter) [Delete]=削除 [F3]=頁行削除  [F4]=複写  [F5]=形状入力 [F6]=頁行再計算 [F11]=加工機へ送信"));
    control<QLabel>(QStringLiteral("lblMsg2"))->setText(efu ? kRowAllEfu : kRowAll);
    if (m_ctx.session.ShukkabiMode == 2) {
        if (AddUpdateSW != kAdd) {
            posNo = 0;
            Hide_cmdBtn(11);
            buttonLayout('C');
        } else {
            setButton(6, QStringLiteral("加工日･職長Noクリア(Shift+F9)"), 195, 480, 3700, cmdBtn(6)->toolTip(), false);
            setButton(7, QStringLiteral("行挿入(Insert)"), 9000, 480, 2000, QStringLiteral("１行挿入します"));
            setButton(8, QStringLiteral("新規入力行(F12)"), 10900, 480, 2000, QStringLiteral("新規入力作業に戻ります。"));
        }
    }
    if (AddUpdateSW == kUpdate && m_ctx.state.profile->pageRowPopUp && !m_passingPageRow)
        showPgGyoCntFrm();
}

void DADOR::gridLinesReached(int64_t newLineNumber)
{
    auto* tori = control<QWidget>(QStringLiteral("pnlTori"));
    placeUnderRow(tori, PosTori);
    panelColour(tori);
    tori->show();
    if (newLineNumber > 0) {
        const PreviousLine prev(*m_repo);
        control<TextBox>(QStringLiteral("txtTori1"))->setText(prev.Get_PrevTori1(newLineNumber));
        control<TextBox>(QStringLiteral("txtTori2"))->setText(prev.Get_PrevTori2(newLineNumber));
        control<TextBox>(QStringLiteral("txtTori3"))->setText(prev.Get_PrevTori3(newLineNumber));
    }
    control<QWidget>(QStringLiteral("txtTori1"))->setFocus();
}

void DADOR::diameterReached()
{
    Hide_cmdBtn(11);
    posNo = 6;
    control<QLabel>(QStringLiteral("lblMsg2"))->setText(QStringLiteral("鉄筋太さを入力する（6,7,9,11,12 はウルボンになります）"));
    if (AddUpdateSW != kAdd)
        newLineButton();
    const PreviousLine prev(*m_repo);
    GridColumn& c = m_grid->Columns(PosFutosa);
    if (isNewRow() && gridValueText(c.Value()).trimmed().isEmpty())
        c.setValue(prev.Get_PrevFutosa(int64_t(m_lastGyoNo) + 1));
    auto* box = control<TextBox>(QStringLiteral("txtFutosa"));
    box->setText(gridValueText(c.Value()));
    if (AddUpdateSW == kAdd && box->text().trimmed().isEmpty()) {
        const int32_t d2 = prev.Get_PrevFutosa(m_lastGyoNo);
        c.setValue(d2);
        box->setText(QString::number(d2));
    }
    auto* pnl = control<QWidget>(QStringLiteral("pnlFutosa"));
    placeUnderRow(pnl, PosFutosa);
    panelColour(pnl);
    if (AddUpdateSW == kAdd) {
        pnl->show();
        box->setFocus();
    }
}

void DADOR::hidePgGyoCntFrm()
{
    Navigator& nav = navigator();
    if (Form* pop = nav.form(QStringLiteral("PgGyoCntFrm")); pop && pop->isVisible())
        nav.hide(QStringLiteral("PgGyoCntFrm"));
}

void DADOR::showPgGyoCntFrm()
{
    // A form standing modally over the entry (the shape window, the pause of
    // a correction run) takes the windows opened over it along as it goes:
    // the page/row column reached on the way out of it is the entry's own.
    // Stacked over that form and put back, the pop-up would be left the
    // window with the keyboard for the program while the window system has
    // given the keyboard back to the entry.
    if (qobject_cast<Form*>(QApplication::activeModalWidget()))
        return;
    Navigator& nav = navigator();
    auto* pop = qobject_cast<PgGyoCntFrm*>(nav.load(QStringLiteral("PgGyoCntFrm")));
    if (!pop)
        return;
    // The pop-up stays loaded when the entry ends; an entry opened again is
    // a new form, which it must serve in place of the one that has gone.
    if (!pop->serves(this)) {
        PgGyoHost host;
        host.owner = this;
        host.position = [this] { return m_grid->currentPosition(); };
        host.rowCount = [this] { return m_dc->RecordCount(); };
        host.step = [this](bool next) {
            if (next)
                m_dc->MoveNext();
            else
                m_dc->MovePrevious();
        };
        host.pageRow = [this] {
            return std::make_pair(m_dc->field(QStringLiteral("頁")), m_dc->field(QStringLiteral("行")));
        };
        // The keys the pop-up hands back reach the form as typed keys do:
        // its key handler first, then the grid.
        host.handBack = [this](int key) {
            if (!Form_KeyDown(key, 0))
                m_grid->sendKey(key, 0, true);
        };
        host.flush = [this] { flush(); };
        host.throttle = &m_ctx.state.PgGyoUpCnt;
        pop->setHost(std::move(host));
    }
    // It names the line it is shown on, also after the list moved while it
    // was put away (F12 and F1 again, a click on another line); standing
    // already, it follows the list once the step's moves have run.
    if (pop->isVisible())
        pop->refreshCaptionLater();
    else
        pop->refreshCaption();
    nav.show(QStringLiteral("PgGyoCntFrm"));
    pop->placeBeside(control<QLabel>(QStringLiteral("lblKojNa")));
}

} // namespace qmv::shared
