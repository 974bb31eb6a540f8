// Editing registered lines in dbgDador: the per-column entry of the shape
// and the columns to its right, the column checks, the grid's Enter and
// arrow keys, clicks, the new row and the shown numbers.

#include "shared/forms/entry/DADOR.h"

#include "platform/core/MessageService.h"
#include "platform/core/Vb.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/TextBox.h"
#include "shared/entry/StandardLengthAgain.h"
#include "shared/forms/entry/EntryGridLine.h"
#include "shared/forms/entry/EntryKeys.h"
#include "shared/list/LineDerived.h"
#include "shared/list/ListRepository.h"

#include <QLabel>
#include <QPushButton>

namespace qmv::shared {

using namespace shared::list;

namespace {

int64_t whole(const QString& text)
{
    return static_cast<int64_t>(vb::RoundHalfEven(vb::Val(QString(text).remove(u','))));
}
} // namespace

void DADOR::nextLine()
{
    setCol(PosPageRow);
    m_grid->sendKey(VbKey::Down, 0, false);
    flush();
    setCol(PosLabel);
}

void DADOR::insertedLineDone()
{
    // An inserted line is changed in the grid like a registered one.
    m_grid->setAllowAddNew(false);
    m_grid->setAllowUpdate(true);
    setCol(PosPageRow);
}

void DADOR::stampHeaderDateAndForeman()
{
    const QString y = control<QLabel>(QStringLiteral("DadorYC"))->text().trimmed();
    const QString m = control<QLabel>(QStringLiteral("DadorMC"))->text().trimmed();
    const QString dd = control<QLabel>(QStringLiteral("DadorDC"))->text().trimmed();
    if (!y.isEmpty() && !m.isEmpty() && !dd.isEmpty()) {
        if (const auto date = vb::ParseDate(y + u'/' + m + u'/' + dd))
            if (GridColumn* c = m_grid->columnByCaption(QStringLiteral("加工日")))
                c->setValue(vb::FormatDate(*date, QStringLiteral("yy/mm/dd")));
    }
    const QString foreman = control<QLabel>(QStringLiteral("SyokuTC"))->text().trimmed();
    bool ok = false;
    const double v = foreman.toDouble(&ok);
    if (!foreman.isEmpty() && ok)
        if (GridColumn* c = m_grid->columnByCaption(QStringLiteral("職長No")))
            c->setValue(static_cast<int>(v));
}

int32_t DADOR::cutAfterShape(const ListLine& line)
{
    const int32_t rounded = Calc_Kirisun(line);
    // Rounding a few millimetres to tens would make a short cut 0 or 10.
    if (m_ctx.state.profile->unroundedCutBelow13 && rounded < 13)
        return Calc_Kirisun(line, false, false);
    return rounded;
}

void DADOR::entryColumn(int col)
{
    // The mode is read once, as the cell is reached: the moves a column
    // makes on its way may change it before the column is done.
    const EntryCell cell{col, fieldOf(col), AddUpdateSW == kAdd, AddUpdateSW == kUpdate,
                         control<QLabel>(QStringLiteral("lblMsg2"))};
    control<QLabel>(QStringLiteral("lblMsg1"))->clear();
    if (const ColumnEntry entry = columnEntry(cell.col, cell.field))
        (this->*entry)(cell);
}

DADOR::ColumnEntry DADOR::columnEntry(int col, const QString& field)
{
    struct ByPosition {
        int col;
        ColumnEntry entry;
    };
    static constexpr ByPosition kByPosition[] = {
        {PosShape, &DADOR::shapeEntry},     {PosKirisun, &DADOR::cutLengthEntry},
        {PosHonsu, &DADOR::countEntry},     {PosKasho, &DADOR::placesEntry},
        {PosGoukei, &DADOR::totalEntry},    {PosTeiHon, &DADOR::standardLengthEntry},
        {PosSouKei, &DADOR::grandTotalEntry},
    };
    for (const ByPosition& p : kByPosition)
        if (p.col == col)
            return p.entry;
    // The others are known by their field.
    struct ByField {
        QString field;
        ColumnEntry entry;
    };
    static const ByField kByField[] = {
        {QStringLiteral("圧接"), &DADOR::weldEntry},
        {QStringLiteral("圧接太さ"), &DADOR::weldEntry},
        {QStringLiteral("予備2"), &DADOR::steelEntry},
        {QStringLiteral("予備7"), &DADOR::workDateEntry},
        {QStringLiteral("予備4"), &DADOR::lineEndEntry},
        {QStringLiteral("名称Cd"), &DADOR::lineEndEntry},
        {QStringLiteral("転日付"), &DADOR::transferDateEntry},
    };
    for (const ByField& f : kByField)
        if (f.field == field)
            return f.entry;
    return nullptr;
}

void DADOR::newLineButton()
{
    setButton(0, QStringLiteral("新規入力行へ(F12)"), 120, 60, 2600, QStringLiteral("新規入力作業に戻ります。"));
}

void DADOR::hideButtons(bool keepNewLineButton)
{
    Hide_cmdBtn(11);
    if (keepNewLineButton)
        newLineButton();
}

void DADOR::shapeEntry(const EntryCell& cell)
{
    posNo = 7;
    Hide_cmdBtn(11);
    // The shape input opens modally; the rest follows when it closes.
    Navigator& nav = navigator();
    if (!nav.isRegistered(QStringLiteral("KEIJO")))
        return;
    // The shape box proposes the list's last shape on a new line, and
    // the one before it whenever it is empty; a line's own shape takes
    // its place as the window opens.
    if (Form* keijo = nav.load(QStringLiteral("KEIJO")); keijo && m_repo) {
        auto* no = keijo->control<TextBox>(QStringLiteral("txtNo"));
        const PreviousLine prev(*m_repo);
        if (isNewRow())
            no->setText(prev.Get_PrevKeijouNo(int64_t(m_lastGyoNo) + 1));
        if (no->text().trimmed().isEmpty())
            no->setText(prev.Get_PrevKeijouNo(m_lastGyoNo));
    }
    // The cut length before the window: the window writes its own into the
    // line as it completes, so the line after it holds no longer what it was.
    const OptInt cutBefore = currentLine().kirisun;
    nav.showModal(QStringLiteral("KEIJO"), [this, add = cell.add, cutBefore] {
        flush();
        m_grid->Refresh();
        const ListLine before = currentLine();
        ListLine after = before;
        // Left with Esc the window has written nothing, and the line
        // stays exactly as it was: its class and its name picture too.
        if (after.keijoNo && !KeijoESCF) {
            after.yobi2 = steelClassForShape(after.keijoNo, after.futosa, after.yobi2,
                                             entry::shapeClassOf(m_ctx.state.KeijoSyurui, after.keijoNo));
            if (*after.keijoNo > 0)
                after.yobi6.clear();
            if (m_ctx.state.KeijoRenzokuSW != 1 && *after.keijoNo > 0)
                after.kirisun = cutAfterShape(after);
            entry::KeptFigure kept;
            kept.way = entry::FigureKept::ShapeWindow;
            kept.before = cutBefore;
            kept.after = after.kirisun;
            kept.chosen = holdsStandardLength(after);
            kept.total = after.goukei.value_or(0);
            kept.storedLine = !add && !isNewRow();
            if (entry::choosesStandardLengthAgain(kept))
                Calc_Teijyaku(after);
        }
        writeBack(before, after);
        control<TextBox>(QStringLiteral("txtKirisun"))->setText(QString::number(after.kirisun.value_or(0)));
        // Left with Esc the window has sent the list to its page/row column,
        // whose buttons stand (削除 among them); the button back to a new
        // line is the shape column's.
        if (add)
            stampHeaderDateAndForeman();
        else if (!KeijoESCF)
            newLineButton();
    });
}

void DADOR::cutLengthEntry(const EntryCell& cell)
{
    if (vb::Val(cellTextOf(QStringLiteral("形状No"))) == 1 && !cellTextOf(QStringLiteral("形状No")).isEmpty()) {
        setCol(PosHonsu);
    }
    posNo = 8;
    Hide_cmdBtn(11);
    cell.msg2->setText(QStringLiteral("切寸法を入力する"));
    auto* pnl = control<QWidget>(QStringLiteral("pnlKirisun"));
    placeUnderRow(pnl, PosKirisun);
    // Entering the cell never empties the cut length of a saved line;
    // the test takes the line's own diameter.
    const ListLine line = currentLine();
    const int32_t r = Calc_Kirisun(line);
    if (emptiesCutOnEntry(isNewRow(), r, line.futosa.value_or(0), line.kirisun.value_or(0)))
        m_grid->Columns(PosKirisun).setValue(QVariant());
    control<TextBox>(QStringLiteral("txtKirisun"))->setText(QString::number(whole(cellText(PosKirisun))));
    panelColour(pnl);
    if (cell.update)
        newLineButton();
    if (cell.add && (vb::Val(cellTextOf(QStringLiteral("形状No"))) >= 1 || cellTextOf(QStringLiteral("形状No")) == QLatin1String("0"))) {
        pnl->show();
        control<QWidget>(QStringLiteral("txtKirisun"))->setFocus();
    }
}

void DADOR::countEntry(const EntryCell& cell)
{
    posNo = 9;
    hideButtons(!cell.add);
    cell.msg2->setText(QStringLiteral("鉄筋本数を入力する"));
    ListLine before = currentLine();
    ListLine after = before;
    // The count column drops the line's tag mark together with its letter.
    dropRangeMark(after);
    // A new line takes the count and places of the line above the first
    // time it reaches the count; coming back (← from the places) it shows
    // its own.
    if (isNewRow() && !before.honsu) {
        const PreviousLine prev(*m_repo);
        after.honsu = static_cast<int32_t>(vb::Val(prev.Get_PrevHonsu(int64_t(m_lastGyoNo) + 1)));
        after.kasho = static_cast<int32_t>(vb::Val(prev.Get_PrevKasho(int64_t(m_lastGyoNo) + 1)));
        after.assetu = 0;
        after.goukei = static_cast<int32_t>(int64_t(after.honsu.value_or(0)) * after.kasho.value_or(0));
        // Taken over, not typed: given once their boxes accept them.
        m_begun.prefilled(0, QStringLiteral("本数"));
        m_begun.prefilled(0, QStringLiteral("ヶ所"));
    }
    if (countEntryClearsWelds(after.futosa.value_or(0), after.keijoNo.value_or(0), isNewRow()))
        after.assetu = 0;
    writeBack(before, after);
    auto* pnl = control<QWidget>(QStringLiteral("pnlHonsu"));
    placeUnderRow(pnl, PosHonsu);
    control<TextBox>(QStringLiteral("txtHonsu"))->setText(countBoxText(after.honsu));
    panelColour(pnl);
    control<QWidget>(QStringLiteral("pnlKirisun"))->hide();
    if (cell.add) {
        pnl->show();
        control<QWidget>(QStringLiteral("txtHonsu"))->setFocus();
    } else if (cell.update) {
        m_grid->setAllowUpdate(true);
        m_grid->setFocus();
    }
}

void DADOR::placesEntry(const EntryCell& cell)
{
    posNo = 10;
    hideButtons(!cell.add);
    cell.msg2->setText(QStringLiteral("ヶ所を入力する　"));
    quantityBoxEntry(cell);
}

void DADOR::totalEntry(const EntryCell&)
{
    // The total follows the count and places: the cursor passes on to the
    // standard length.
    setCol(PosTeiHon);
}

void DADOR::standardLengthEntry(const EntryCell& cell)
{
    hideButtons(!cell.add);
    cell.msg2->setText(QStringLiteral("定尺を入力する　            "));
    quantityBoxEntry(cell);
}

void DADOR::quantityBoxEntry(const EntryCell& cell)
{
    // The total of the line follows its count and places.
    const ListLine before = currentLine();
    ListLine after = before;
    after.goukei = static_cast<int32_t>(whole(cellTextOf(QStringLiteral("本数"))) * whole(cellTextOf(QStringLiteral("ヶ所"))));
    writeBack(before, after);
    const bool kasho = cell.col == PosKasho;
    auto* pnl = control<QWidget>(kasho ? QStringLiteral("pnlKasho") : QStringLiteral("pnlHontei"));
    auto* box = control<TextBox>(kasho ? QStringLiteral("txtKasho") : QStringLiteral("txtHontei"));
    placeUnderRow(pnl, cell.col);
    box->setText(kasho ? countBoxText(after.kasho) : cellText(PosTeiHon));
    panelColour(pnl);
    if (cell.add) {
        pnl->show();
        box->setFocus();
    }
}

void DADOR::grandTotalEntry(const EntryCell& cell)
{
    hideButtons(!cell.add);
    cell.msg2->setText(QStringLiteral("総合計を入力する"));
}

void DADOR::weldEntry(const EntryCell& cell)
{
    const bool add = cell.add;
    const bool update = cell.update;
    const bool partner = cell.field == QStringLiteral("圧接太さ");
    const int64_t dia = static_cast<int64_t>(vb::Val(cellTextOf(QStringLiteral("太さ"))));
    const int64_t shape = static_cast<int64_t>(vb::Val(cellTextOf(QStringLiteral("形状No"))));
    const bool entry = partner ? dia > 16 : weldsAreTyped(dia, shape);
    auto* pnl = control<QWidget>(QStringLiteral("pnlAssetu"));
    GridColumn* weld = m_grid->columnByField(QStringLiteral("圧接"));
    if (entry) {
        if (!partner) {
            hideButtons(!add);
            cell.msg2->setText(QStringLiteral("圧接ヶ所を入力する　                "));
        }
        if (isNewRow() && weld)
            weld->setValue(0);
        if (add)
            stampHeaderDateAndForeman();
    } else {
        if (weld)
            weld->setValue(0);
        panelColour(pnl);
        pnl->hide();
        for (const char* b : {"txtFutosa", "txtHonsu", "txtKasho", "txtHontei", "txtAssetu", "txtATUFutosa"})
            control<TextBox>(QString::fromUtf8(b))->clear();
        if (update) {
            nextLine();
            return;
        }
        if (AddUpdateSW == kInsert) {
            insertedLineDone();
            return;
        }
        stampHeaderDateAndForeman();
    }
    flush();
    placeUnderRow(pnl, PosAssetu);
    if (weld && gridValueText(weld->Value()) < QLatin1String("0")) {
        weld->setValue(0);
        flush();
    }
    control<TextBox>(QStringLiteral("txtAssetu"))->setText(weld ? gridValueText(weld->Value()) : QString());
    QString partnerText = cellTextOf(QStringLiteral("圧接太さ"));
    if (!partner && update && vb::Val(partnerText) == 0)
        partnerText = cellTextOf(QStringLiteral("太さ"));
    control<TextBox>(QStringLiteral("txtATUFutosa"))->setText(partnerText);
    panelColour(pnl);
    if (add || dia > 16) {
        pnl->show();
        if (!partner) {
            const bool narrow = add;
            pnl->resize(px(narrow ? 550 : 1155), pnl->height());
            control<QWidget>(QStringLiteral("lblATUFutosa"))->setVisible(!narrow);
            control<QWidget>(QStringLiteral("txtATUFutosa"))->setVisible(!narrow);
        }
        control<QWidget>(QStringLiteral("txtAssetu"))->setFocus();
    }
}

void DADOR::steelEntry(const EntryCell& cell)
{
    hideButtons(!cell.add);
    cell.msg2->setText(kSteelPromptText());
    if (isNewRow())
        m_grid->Columns(cell.col).setValue(1);
}

void DADOR::workDateEntry(const EntryCell& cell)
{
    if (cell.update)
        nextLine();
    if (UpdRowSW) {
        setCol(PosPageRow);
        flush();
        setCol(PosLabel);
        flush();
        UpdColSW = 0;
    }
    UpdRowSW = 0;
    hideButtons(!cell.add);
    cell.msg2->setText(QStringLiteral("加工日を変更するときは　Enter を押す"));
}

void DADOR::lineEndEntry(const EntryCell& cell)
{
    if (cell.update)
        nextLine();
}

void DADOR::transferDateEntry(const EntryCell& cell)
{
    if (m_ctx.session.ShukkabiMode != 1)
        lineEndEntry(cell);
}

QString DADOR::kSteelPromptText()
{
    return QStringLiteral("材質を入力します（ 1 :異形  2 :ウルボン　3 :ＮＸＷ　4:ネジ  5:スリット筋)");
}

void DADOR::onBeforeColUpdate(int col, const QVariant& oldValue, bool& cancel)
{
    if (UpdatingSW || col <= PosPageRow) {
        cancel = true;
        return;
    }
    const QString text = gridValueText(m_grid->Columns(col).Value());
    // The cell reads as the value being stored now: its old value comes
    // with the update.
    const auto r = checkColumn(col, text, oldValue, CommitWay::ColumnUpdate, true);
    if (!r)
        return;
    if (r->outcome == CheckOutcome::Refused) {
        cancel = true;
        setCol(col);
        return;
    }
    if (r->outcome == CheckOutcome::Restored) {
        setCol(col);
        return;
    }
    if (r->toLabelColumn)
        setCol(PosLabel);
    else if (fieldOf(col) == QStringLiteral("圧接") && text.trimmed().isEmpty())
        setCol(col);
}

bool DADOR::onAfterColUpdate(int col)
{
    UpdRowSW = 0;
    UpdColSW = 0;
    if (m_steppingOff)
        return false;
    const bool update = AddUpdateSW == kUpdate;
    const QString field = fieldOf(col);
    bool moved = true;
    switch (col) {
    case PosLabel: setCol(PosTori); break;
    case PosTori: setCol(PosFutosa); break;
    case PosFutosa:
        // The column update already refused a diameter that is none.
        setCol(PosShape);
        break;
    case PosShape: setCol(PosKirisun); break;
    case PosKirisun: setCol(PosHonsu); break;
    case PosHonsu: setCol(PosKasho); break;
    case PosKasho: setCol(PosTeiHon); break;
    case PosTeiHon: setCol(PosAssetu); break;
    default:
        moved = false;
        if (field == QStringLiteral("圧接")) {
            if (AddUpdateSW == kAdd) {
                stampHeaderDateAndForeman();
            } else if (update) {
                nextLine();
                moved = true;
            } else if (AddUpdateSW == kInsert) {
                AddUpdateSW = kUpdate;
                insertedLineDone();
                moved = true;
            }
        } else if (field == QStringLiteral("予備2") || field == QStringLiteral("予備7") || field == QStringLiteral("予備4")
                   || field == QStringLiteral("転日付")) {
            if (update) {
                if (field == QStringLiteral("予備2")) {
                    UpdRowSW = -1;
                    UpdColSW = -1;
                }
                nextLine();
                moved = true;
            }
        }
        break;
    }
    if (m_ctx.AutoDadorUmu == 1 && field == QStringLiteral("加工機ID") && update) {
        nextLine();
        moved = true;
    }
    return moved;
}

void DADOR::onBeforeRowColChange(bool& cancel)
{
    if (UpdatingSW) {
        cancel = true;
        return;
    }
    if (BuiKeySW)
        return;
    auto* bui = control<QWidget>(QStringLiteral("txtBui"));
    if (m_grid->AllowAddNew()) {
        if (m_grid->Col() == PosPageRow) {
            if (bui->isVisible())
                bui->setFocus();
        } else if (m_grid->AddNewMode() == 2) {
            cancel = true;
            if (bui->isVisible())
                bui->setFocus();
        }
        return;
    }
    if (!m_grid->AllowUpdate())
        cancel = true;
}

void DADOR::endLineInGrid()
{
    if (AddUpdateSW == kAdd) {
        nextLine();
        return;
    }
    if (AddUpdateSW == kInsert) {
        insertedLineDone();
        return;
    }
    // Every line but the last goes on to the next line, the one before the
    // last included; the last goes back to new-line entry.
    const int64_t gyoNo = whole(cellTextOf(QStringLiteral("行No")));
    if (gyoNo < m_lastGyoNo) {
        setCol(PosPageRow);
        if (!KirisuJumpSW) {
            m_grid->sendKey(VbKey::Down, 0, false);
            flush();
        }
        setCol(0);
        flush();
        flush();
        setCol(PosLabel);
        flush();
        return;
    }
    m_grid->setAllowUpdate(true);
    m_grid->setAllowAddNew(true);
    AddUpdateSW = kAdd;
    m_grid->sendKey(VbKey::Down, 0, false);
    flush();
    setCol(PosLabel);
    flush();
    Get_LastData();
    flush();
}

void DADOR::onGridKeyDown(int& key, int shift)
{
    const int col = m_grid->Col();
    using entry_keys::Role;
    const std::optional<Role> role = entry_keys::roleOf(key, shift);
    // The list's Esc is the entry's as the form's is (its key preview is off
    // while a box of the line had the keyboard last); the grid itself never
    // throws the line in hand away.
    if (role == Role::Leave) {
        if (!m_leaving && leaveKey(KeyPress{key, shift, col}))
            key = 0;
        return;
    }
    if (UpdatingSW)
        return;
    if (role == Role::Up || role == Role::Down) {
        if (col > PosLabel)
            key = 0;
        return;
    }
    if (role == Role::Back) {
        if (listLeftKey(col))
            key = 0;
        return;
    }
    if (role == Role::Confirm)
        listEnterKey(key, col);
}

bool DADOR::listLeftKey(int col)
{
    switch (col) {
    case PosPageRow: return true;
    case PosHonsu:
        if (vb::Val(cellTextOf(QStringLiteral("形状No"))) == 1)
            setCol(PosShape);
        return true;
    case PosTeiHon: setCol(PosKasho); return true;
    case PosAssetu: setCol(PosTeiHon); return true;
    default: return false;
    }
}

void DADOR::listEnterKey(int& key, int col)
{
    const QString field = fieldOf(col);
    const ListCellTyped cell{col, gridValueText(m_grid->Columns(col).Value()),
                             m_grid->cellValue(m_grid->currentPosition(), col)};
    if (col == PosFutosa || col == PosKirisun || col == PosHonsu || col == PosKasho || col == PosTeiHon)
        enterOnFigure(key, cell);
    else if (field == QStringLiteral("圧接") || field == QStringLiteral("予備2") || field == QStringLiteral("予備7"))
        enterAtLineEnd(key, cell, field);
}

void DADOR::enterOnFigure(int& key, const ListCellTyped& cell)
{
    const int col = cell.col;
    if (col == PosKirisun && cell.text.trimmed().isEmpty()) {
        key = 0;
        return;
    }
    const bool edited = m_grid->EditActive();
    const auto r = checkColumn(col, cell.text, cell.stored, CommitWay::Enter, true);
    if (!r)
        return;
    if (r->outcome == CheckOutcome::Refused) {
        if (col == PosFutosa || col == PosTeiHon)
            m_grid->Columns(col).setValue(cell.stored);
        setCol(col);
        key = 0;
        return;
    }
    if (r->outcome == CheckOutcome::Restored) {
        setCol(col);
        return;
    }
    if (r->toLabelColumn) {
        setCol(PosLabel);
        key = 0;
        return;
    }
    // A cell Enter accepts is written at once (Enter writes 3/10.0 where the
    // column update writes 3/10), so no column update follows: its moves
    // along the line are made here, in place of the key's own.
    if (edited && onAfterColUpdate(col))
        key = 0;
}

void DADOR::enterAtLineEnd(int& key, const ListCellTyped& cell, const QString& field)
{
    const int col = cell.col;
    if (field == QStringLiteral("予備7")) {
        if (cell.text.trimmed().isEmpty())
            return;
        const auto r = checkColumn(col, cell.text, cell.stored, CommitWay::Enter, true);
        key = 0;
        if (r && r->outcome == CheckOutcome::Refused) {
            m_grid->Columns(col).setValue(cell.stored);
            return;
        }
        endLineInGrid();
        return;
    }
    const auto r = checkColumn(col, cell.text, cell.stored, CommitWay::Enter, true);
    if (r && r->outcome == CheckOutcome::Refused) {
        if (field == QStringLiteral("予備2")) {
            m_grid->Columns(col).setValue(cell.stored);
            setCol(col);
            key = 0;
        } else {
            setCol(col);
        }
        return;
    }
    key = 0;
    endLineInGrid();
}

void DADOR::onClick()
{
    if (UpdatingSW)
        return;
    if (AddUpdateSW == kAdd) {
        MsgBox(QStringLiteral("新規行の入力中ですので、表の直接修正は出来ません。\r\n\r\n"
                              "修正する場合には、部位選択の欄にて「F1キー」を押してください。"),
               Mb::OKOnly | Mb::Exclamation, QStringLiteral("修正不可"));
        if (RetFocusCtl && RetFocusCtl->isVisible())
            RetFocusCtl->setFocus();
        flush();
        return;
    }
    if (AddUpdateSW == kUpdate) {
        m_grid->setAllowAddNew(false);
        m_grid->setAllowUpdate(true);
    }
    if (!m_grid->AllowUpdate())
        return;
    showLookupPanels(false);
    flush();
    const bool onRow = !isNewRow() && m_grid->currentPosition() < m_dc->RecordCount();
    if (onRow && picturesToDraw(m_grid->currentPosition()))
        preparePicturesAt(m_grid->currentPosition());
}

void DADOR::onOnAddNew()
{
    const std::optional<ListLine> last = m_repo->lastLine();
    const int32_t l = std::max(m_lastGyoNo, last ? last->gyoNo : 0);
    PrevBui = last && last->bui ? QString::number(*last->bui) : QString();
    PrevKai = last && last->kai ? QString::number(*last->kai) : QString();
    PrevMeisyo = last ? last->meisyo : QString();
    PrevFugo = last ? last->fugo : QString();
    PrevTori1 = last ? last->tori1 : QString();
    PrevTori2 = last ? last->tori2 : QString();
    PrevTori3 = last ? last->tori3 : QString();
    ListLine line;
    applyNumber(line, l + 1);
    auto set = [this](const char* field, const QVariant& v) {
        if (GridColumn* c = m_grid->columnByField(QString::fromUtf8(field)))
            c->setValue(v);
        else
            m_dc->setField(QString::fromUtf8(field), v);
    };
    set("頁行", line.pageRow);
    set("行No", line.gyoNo);
    set("追加No", 0);
    set("頁", line.page);
    set("行", line.row);
    set("圧接", 0);
    set("予備2", 1);
    m_ctx.state.KeijouSunpo.fill(0);
    // A new line left unstored took its drawing with it.
    dropNewLinePicture();
    m_begun.newLineInHand();
}

void DADOR::onFormatText(int col, QVariant& value)
{
    if (value.isNull() || gridValueText(value).isEmpty())
        return;
    // A line with a hand-written name, or with a shape, shows its picture;
    // any other shows nothing.
    if (fieldOf(col) == QStringLiteral("名称Cd") || fieldOf(col) == QStringLiteral("形状Cd")) {
        value = QVariant();
        return;
    }
    if (col != PosKirisun && col != PosGoukei && col != PosSouKei)
        return;
    double v = vb::Val(gridValueText(value));
    if (col == PosKirisun && v >= 0.5 && v <= 12)
        v *= 1000;
    value = vb::Format(v, QStringLiteral("#,##0"));
}

void DADOR::onValidate()
{
    if (m_grid->currentPosition() < 0 || m_grid->currentPosition() >= m_dc->RecordCount())
        return;
    PrevBui = cellTextOf(QStringLiteral("部位")).trimmed();
    PrevKai = cellTextOf(QStringLiteral("階")).trimmed();
    PrevMeisyo = cellTextOf(QStringLiteral("名称")).trimmed();
    PrevFugo = cellTextOf(QStringLiteral("符号")).trimmed();
    PrevTori1 = cellTextOf(QStringLiteral("通り1")).trimmed();
    PrevTori2 = cellTextOf(QStringLiteral("通り2")).trimmed();
    PrevTori3 = cellTextOf(QStringLiteral("通り3")).trimmed();
}

void DADOR::onGotFocus()
{
    entry::EntryState& d = m_ctx.state;
    if (d.DadorGridFirstSW != 0)
        return;
    d.DadorGridFirstSW = -1;
    flush();
    m_grid->MoveLast();
    flush();
}

} // namespace qmv::shared
