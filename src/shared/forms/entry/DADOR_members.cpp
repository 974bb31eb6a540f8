// The member box that starts every line (its layout, prefill, prompt and
// buttons, and its commands) and leaving the entry form: the unfinished
// lines at the end of the list are removed, the day log and the project
// database are let go, and the menu the form came from comes back.

#include "shared/forms/entry/DADOR.h"

#include "platform/core/IniFile.h"
#include "platform/core/MessageService.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/Application.h"
#include "platform/ui/TextBox.h"
#include "shared/CommandFailure.h"
#include "shared/ListRows.h"
#include "shared/RunWait.h"
#include "shared/forms/entry/EntryGridLine.h"
#include "shared/list/BoxChecks.h"
#include "shared/list/LineDerived.h"
#include "shared/list/ListLookups.h"
#include "shared/list/ListRepository.h"
#include "shared/schema/Schema.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace qmv::shared {

using namespace shared::list;

namespace {
const QString kLinkProgram = QStringLiteral("\\qmv\\brandol\\brandol.exe");
const QString kLinkFolder = QStringLiteral("\\qmv\\brandol\\");
// Key codes of the main keyboard's "*" (":" key) and "/" keys.
constexpr int kStarKey = 186;
constexpr int kSlashKey = 191;

// A text read as a whole number the way the line head reads its boxes.
int64_t headNumber(const QString& text)
{
    return static_cast<int64_t>(vb::RoundHalfEven(vb::Val(text)));
}

// 頁行 "page CR " /" CR row [mark]": the page and the row.
std::pair<int32_t, int32_t> pageAndRow(const QString& pageRow)
{
    const int slash = pageRow.indexOf(u'/');
    if (slash < 0)
        return {static_cast<int32_t>(headNumber(pageRow)), 0};
    return {static_cast<int32_t>(headNumber(pageRow.left(slash + 1))),
            static_cast<int32_t>(headNumber(pageRow.mid(slash + 1)))};
}
} // namespace

TextBox* DADOR::lineBox(const char* name) const
{
    return control<TextBox>(QString::fromUtf8(name));
}

// ---- Line start ----

void DADOR::showHeadCompanion(const char* visible)
{
    for (const char* c : {"lblBui", "lblKai", "txtMeisyo", "txtFugo"})
        control<QWidget>(QString::fromUtf8(c))->setVisible(qstrcmp(c, visible) == 0);
    layoutLineHead();
}

void DADOR::fillHeadFromCurrentLine()
{
    auto cell = [this](const char* f) { return cellTextOf(QString::fromUtf8(f)).trimmed(); };
    if (!m_dc->field(QStringLiteral("部位")).isNull())
        lineBox("txtBui")->setText(cell("部位"));
    control<QLabel>(QStringLiteral("lblBui"))->setText(m_names.Search_Bui(headNumber(lineBox("txtBui")->text())));
    if (!m_dc->field(QStringLiteral("階")).isNull())
        lineBox("txtKai")->setText(cell("階"));
    control<QLabel>(QStringLiteral("lblKai"))->setText(Search_Kai(headNumber(lineBox("txtKai")->text())));
    const QString meisyo = cell("名称");
    lineBox("txtMeisyoNo")->clear();
    lineBox("txtMeisyo")->setText(meisyo);
    if (const int32_t no = m_names.Search_MeisyoNo(meisyo))
        lineBox("txtMeisyoNo")->setText(QString::number(no));
    const QString fugo = cell("符号");
    lineBox("txtFugoNo")->clear();
    lineBox("txtFugo")->setText(fugo);
    if (const int32_t no = m_names.Search_FugoNo(fugo))
        lineBox("txtFugoNo")->setText(QString::number(no));
    lineBox("txtTori1")->setText(cell("通り1"));
    lineBox("txtTori2")->setText(cell("通り2"));
    lineBox("txtTori3")->setText(cell("通り3"));
    PrevTori1 = lineBox("txtTori1")->text();
    PrevTori2 = lineBox("txtTori2")->text();
    PrevTori3 = lineBox("txtTori3")->text();
    std::tie(WEndPage, WEndgyou) = pageAndRow(cellTextOf(QStringLiteral("頁行")));
}

void DADOR::fillHeadFromLastLine()
{
    const int64_t n = int64_t(m_lastGyoNo) + 1;
    if (n <= 1)
        return;
    // The new row's registered name is already the column's default, 0, so
    // merely reaching the new row begins no line.
    const PreviousLine prev(*m_repo);
    lineBox("txtBui")->setText(QString::number(prev.Get_PrevBui(n)));
    lineBox("txtKai")->setText(prev.Get_PrevKai(n).toString());
    control<QLabel>(QStringLiteral("lblBui"))->setText(m_names.Search_Bui(headNumber(lineBox("txtBui")->text())));
    control<QLabel>(QStringLiteral("lblKai"))->setText(Search_Kai(headNumber(lineBox("txtKai")->text())));
    lineBox("txtMeisyo")->setText(prev.Get_PrevMeisyo(n));
    lineBox("txtMeisyoNo")->setText(numberBoxText(QString::number(m_names.Search_MeisyoNo(lineBox("txtMeisyo")->text().trimmed()))));
    lineBox("txtFugo")->setText(prev.Get_PrevFugo(n));
    lineBox("txtFugoNo")->setText(numberBoxText(QString::number(m_names.Search_FugoNo(lineBox("txtFugo")->text().trimmed()))));
    lineBox("txtTori1")->setText(prev.Get_PrevTori1(n));
    lineBox("txtTori2")->setText(prev.Get_PrevTori2(n));
    lineBox("txtTori3")->setText(prev.Get_PrevTori3(n));
    std::tie(WEndPage, WEndgyou) = pageAndRow(prev.Get_PrevPageGyo(n).toString());
}

void DADOR::memberButtons()
{
    Hide_cmdBtn(11);
    const bool edit = control<QLabel>(QStringLiteral("LblAddUpdate"))->text() == QStringLiteral("修正");
    const bool rounded = m_ctx.session.IchiMarume == 1;
    const QString sameMark = QStringLiteral("符号まで前の行と同じデータを入力します");
    const QString registered = QStringLiteral("登録されているデータを修正します");
    const QString blank = QStringLiteral("１行空白行を作成します");
    const QString rounding = QStringLiteral("１の位のまるめ方を変更します");
    const QString end = QStringLiteral("zevを終了します");
    if (!edit) {
        setButton(0, QStringLiteral("符号まで前行と同じ(＊)"), 120, 60, 2800, sameMark);
        setButton(1, QStringLiteral("部位～通りまで前行と同じ(/)"), 2920, 60, 3250,
                  QStringLiteral("部位から通りまで前の行と同じデータを入力します"));
        setButton(2, QStringLiteral("登録行修正(F1)"), 6170, 60, 2100, registered);
        setButton(3, QStringLiteral("空白行(F2)"), 8270, 60, 1500, blank);
        setButton(4, QStringLiteral("形状描画(F8)"), 9770, 60, 1800, QStringLiteral("全ての行の形状を描画します"));
        setButton(5, rounded ? QStringLiteral("まるめ解除(F10)") : QStringLiteral("１の位まるめ(F10)"), 11570, 60, 2200,
                  rounding);
        setButton(6, QStringLiteral("入力終了(ESC)"), 13770, 60, 1900, end);
    } else {
        setButton(0, QStringLiteral("符号まで前行と同じ(＊)"), 120, 60, 2800, sameMark);
        setButton(1, QStringLiteral("通りまで前行と同じ(/)"), 2970, 60, 2700, QStringLiteral("通りまで前の行と同じデータを入力します"));
        setButton(2, QStringLiteral("太さ修正(F6)"), 5720, 60, 1700, QStringLiteral("太さを修正します"));
        setButton(3, QStringLiteral("切寸修正(F7)"), 7470, 60, 1700, QStringLiteral("切り寸を修正します"));
        setButton(4, QStringLiteral("新規行の追加(F12)"), 9220, 60, 2500, QStringLiteral("新規にデータを追加入力します"));
        setButton(5, QStringLiteral("登録行修正(F1)"), 2000, 480, 2500, registered);
        setButton(6, QStringLiteral("空白行(F2)"), 4550, 480, 2000, blank);
        setButton(7, rounded ? QStringLiteral("まるめを解除(F10)") : QStringLiteral("１の位のまるめ(F10)"), 6600, 480, 2500,
                  rounding);
        setButton(8, QStringLiteral("入力終了(ESC)"), 9150, 480, 2500, end);
    }
    if (m_ctx.AutoDadorUmu != 1)
        return;
    // The machine layout keeps what it does not set from the layout before.
    Hide_cmdBtn(11);
    auto keep = [this](int i) { return cmdBtn(i)->toolTip(); };
    // Button 6 keeps the row the layout before gave it.
    const int endTop = edit ? 480 : 60;
    setButton(0, QStringLiteral("符号まで前行と同じ(F1)"), 120, 60, 3250, keep(0));
    setButton(1, QStringLiteral("部位～通りまで前行と同じ(/)"), 3420, 60, 3250,
              QStringLiteral("部位から通りまで前の行と同じデータを入力します"));
    setButton(2, QStringLiteral("登録行修正(F1)"), 120, 480, 2400, registered);
    setButton(3, QStringLiteral("空白行(F2)"), 2620, 480, 2400, blank);
    setButton(4, rounded ? QStringLiteral("まるめを解除(F10)") : QStringLiteral("１の位のまるめ(F10)"), 5120, 480, 2400,
              rounding);
    setButton(5, QStringLiteral("加工機へ送信(F11)"), 7570, 480, 2400, keep(5));
    setButton(6, QStringLiteral("入力終了(ESC)"), 13000, endTop, 2000, end);
    control<QLabel>(QStringLiteral("lblMsg2"))->clear();
}

void DADOR::memberBoxGotFocus()
{
    posNo = 1;
    setKeyPreview(false);
    control<QWidget>(QStringLiteral("pnlAssetu"))->hide();
    showHeadCompanion("lblBui");
    TextBox* bui = lineBox("txtBui");
    bui->selectAll();
    RetFocusCtl = bui;
    KirisuJumpSW = 0;
    CmdActiveSW = 0;
    control<QWidget>(QStringLiteral("dbgBui"))->show();
    followListNumber("dbgBui");
    // A new line already begun holds what the user confirmed in its boxes:
    // coming back to the member box shows it, never the line above again.
    if ((!isNewRow() && m_dc->RecordCount() > 0) || newLineBegun())
        fillHeadFromCurrentLine();
    else if (isNewRow())
        fillHeadFromLastLine();
    if (FutosaFocusSW != 1) {
        control<QLabel>(QStringLiteral("lblMsg1"))->clear();
        control<QLabel>(QStringLiteral("lblMsg2"))->setText(QStringLiteral("部位を入力。"));
    }
    memberButtons();
    if (AddUpdateSW == kAdd) {
        m_grid->setAllowAddNew(true);
        m_grid->setAllowUpdate(false);
    } else if (AddUpdateSW == kUpdate) {
        m_grid->setAllowAddNew(false);
        m_grid->setAllowUpdate(true);
    }
    setKeyPreview(false);
    bui->selectAll();
    if (m_ctx.session.ShukkabiMode == 2 && m_dc->RecordCount() > 1) {
        auto shown = [](const QVariant& v) {
            const QString t = v.isNull() ? QString() : v.toString();
            return t == QStringLiteral(" ") ? QString() : t;
        };
        const bool onLine = !isNewRow();
        control<QLabel>(QStringLiteral("Label14"))->setText(onLine ? shown(m_dc->field(QStringLiteral("予備7"))) : QString());
        control<QLabel>(QStringLiteral("Label16"))->setText(onLine ? shown(m_dc->field(QStringLiteral("予備4"))) : QString());
    }
}

void DADOR::memberBoxLostFocus()
{
    setKeyPreview(true);
    control<QWidget>(QStringLiteral("dbgBui"))->hide();
}

// ---- Writing the line head ----

void DADOR::writeLineHead()
{
    const ListLine before = currentLine();
    ListLine after = before;
    applyRowLabel(after, Make_BuKaiMeiFu(control<QLabel>(QStringLiteral("lblBui"))->text(),
                                         control<QLabel>(QStringLiteral("lblKai"))->text(), lineBox("txtBui")->text(),
                                         lineBox("txtKai")->text(), lineBox("txtMeisyo")->text(), lineBox("txtFugo")->text()));
    writeBack(before, after);
}

void DADOR::writeGridLines()
{
    const ListLine before = currentLine();
    ListLine after = before;
    applyGridLines(after, Make_Tori(lineBox("txtTori1")->text(), lineBox("txtTori2")->text(), lineBox("txtTori3")->text()));
    writeBack(before, after);
    // From now on these are the grid lines the line holds: a mark confirmed
    // again opens the grid-line boxes on them.
    PrevTori1 = after.tori1;
    PrevTori2 = after.tori2;
    PrevTori3 = after.tori3;
}

int64_t DADOR::lineNumberInHand() const
{
    if (isNewRow())
        return int64_t(m_lastGyoNo) + 1;
    return headNumber(cellTextOf(QStringLiteral("行No")));
}

// ---- The member box's commands ----

bool DADOR::memberBoxKey(int vbKey, int shift)
{
    using namespace VbKey;
    if (vbKey == Insert && (shift & ShiftMask))
        return true;
    switch (vbKey) {
    case Return:
    case Right:
        confirmMember();
        return true;
    case F1:
        editRegisteredLines();
        return true;
    case F2:
        blankLine();
        return true;
    case F8:
        // The pictures of all lines; an empty list has none and the box
        // stays as it is.
        if (m_dc->RecordCount() > 0) {
            drawAllPictures();
            returnToMemberBox();
        }
        return true;
    case F10:
        switchRounding();
        return true;
    case F11:
        startLinkProgram();
        return true;
    case Multiply:
    case kStarKey:
        copyFromLineAbove(false);
        return true;
    case Divide:
    case kSlashKey:
        copyFromLineAbove(true);
        return true;
    case Up:
        memberUp();
        return true;
    case Down:
        memberDown();
        return true;
    case PageUp:
    case PageDown:
        if (auto* list = control<DataGrid>(QStringLiteral("dbgBui")))
            list->Scroll(0, vbKey == PageUp ? -10 : 10);
        return true;
    case Escape:
        leaveFromBox();
        return true;
    case F12:
        toNewLine(true);
        return true;
    case F6:
        m_grid->setAllowUpdate(true);
        control<QWidget>(QStringLiteral("pnlBKMF"))->hide();
        setCol(PosFutosa);
        flush();
        return true;
    case F7:
        KirisuJumpSW = -1;
        m_grid->setAllowUpdate(true);
        control<QWidget>(QStringLiteral("pnlBKMF"))->hide();
        setCol(headNumber(cellTextOf(QStringLiteral("形状No"))) == 1 ? PosShape : PosKirisun);
        flush();
        return true;
    default:
        return false;
    }
}

void DADOR::confirmMember()
{
    TextBox* bui = lineBox("txtBui");
    const std::optional<int32_t> member = memberBoxValue(bui->text(), m_ctx.session.ShukkabiMode == 2);
    if (!member) {
        Beep();
        bui->selectAll();
        return;
    }
    control<QLabel>(QStringLiteral("lblBui"))->setText(m_names.Search_Bui(*member));
    writeLineHead();
    if (GridColumn* c = m_grid->columnByField(QStringLiteral("登録名")))
        if (gridValueText(c->Value()).isEmpty())
            c->setValue(m_ctx.state.TourokuAN);
    lineBox("txtKai")->setFocus();
}

void DADOR::returnToMemberBox()
{
    if (AddUpdateSW != kAdd) {
        m_grid->MoveNext();
        flush();
        setCol(PosLabel);
        flush();
        return;
    }
    setCol(PosPageRow);
    flush();
    m_grid->sendKey(VbKey::Down, 0, true);
    flush();
    KuhakuGyoSW = -1;
    setCol(PosLabel);
    flush();
}

void DADOR::blankLine()
{
    if (AddUpdateSW == kAdd) {
        m_grid->setAllowUpdate(false);
        m_grid->setAllowAddNew(true);
    } else if (GridColumn* c = m_grid->columnByCaption(QStringLiteral("形状"))) {
        c->setValue(QVariant());
    }
    const ListLine before = currentLine();
    ListLine after = before;
    after.buKaiMeiFu = QStringLiteral(" ");
    after.tori.clear();
    for (OptInt* v : {&after.futosa, &after.kirisun, &after.honsu, &after.kasho, &after.goukei, &after.souKei,
                      &after.bui, &after.kai, &after.keijoNo, &after.honTei, &after.assetuFutosa})
        *v = std::nullopt;
    // Over one registered name the blank line stays that name's, or it would
    // leave the list the form shows.
    if (!m_ctx.state.profile->oneRegisteredName)
        after.tourokuMei = std::nullopt;
    after.teijyakuHon.clear();
    after.assetu = 0;
    after.tenDate.clear();
    after.meisyo.clear();
    after.fugo.clear();
    after.tori1.clear();
    after.tori2.clear();
    after.tori3.clear();
    after.sunpo.fill(std::nullopt);
    after.gyoStatus = kBlankLineStatus;
    // A blank line is made on purpose (行ステータス "N"): leaving the form
    // keeps it.
    writeBack(before, after);
    if (GridColumn* c = m_grid->columnByField(QStringLiteral("切寸法")))
        c->setValue(QVariant());
    m_grid->setFocus();
    m_grid->Repaint();
    returnToMemberBox();
}

void DADOR::switchRounding()
{
    Session& s = m_ctx.session;
    const bool on = s.IchiMarume == 2;
    const QString question = on ? QStringLiteral("１の位を四捨五入しますか？") : QStringLiteral("１の位を四捨五入やめますか？");
    const int style = Mb::YesNo | Mb::Question | (on ? Mb::DefaultButton2 : 0);
    if (MsgBox(question, style, QStringLiteral("トップメニュー")) == Mb::Yes) {
        Ini::WritePrivateProfileString(QStringLiteral("zev"), QStringLiteral("１の位まるめ"),
                                       on ? QStringLiteral("1") : QStringLiteral("2"), QString::fromLatin1(schema::kZavuvIni));
        s.IchiMarume = on ? 1 : 2;
        memberButtons();
    }
    lineBox("txtBui")->setFocus();
    m_grid->setAllowUpdate(true);
}

void DADOR::startLinkProgram()
{
    if (m_ctx.AutoDadorUmu != 1 || m_linkRunning)
        return;
    // The link program runs in its own folder; ours stays where it is.
    m_linkRunning = true;
    shared::ShellWaitLoop(kLinkProgram, 3, kLinkFolder);
    m_linkRunning = false;
}

void DADOR::copyFromLineAbove(bool withGridLines)
{
    const PreviousLine prev(*m_repo);
    const int64_t r = lineNumberInHand();
    lineBox("txtBui")->setText(QString::number(prev.Get_PrevBui(r)));
    control<QLabel>(QStringLiteral("lblBui"))->setText(m_names.Search_Bui(headNumber(lineBox("txtBui")->text())));
    lineBox("txtKai")->setText(prev.Get_PrevKai(r).toString());
    control<QLabel>(QStringLiteral("lblKai"))->setText(Search_Kai(headNumber(lineBox("txtKai")->text())));
    lineBox("txtMeisyo")->setText(prev.Get_PrevMeisyo(r));
    lineBox("txtMeisyoNo")->setText(numberBoxText(QString::number(m_names.Search_MeisyoNo(lineBox("txtMeisyo")->text().trimmed()))));
    lineBox("txtFugo")->setText(prev.Get_PrevFugo(r));
    lineBox("txtFugoNo")->setText(numberBoxText(QString::number(m_names.Search_FugoNo(lineBox("txtFugo")->text().trimmed()))));
    writeLineHead();
    auto* tori = control<QWidget>(QStringLiteral("pnlTori"));
    panelColour(tori);
    tori->show();
    if (!withGridLines) {
        setCol(PosTori);
        flush();
        return;
    }
    lineBox("txtTori1")->setText(prev.Get_PrevTori1(r));
    lineBox("txtTori2")->setText(prev.Get_PrevTori2(r));
    lineBox("txtTori3")->setText(prev.Get_PrevTori3(r));
    writeGridLines();
    tori->hide();
    setCol(PosFutosa);
    flush();
}

void DADOR::memberUp()
{
    if (isNewRow()) {
        m_grid->MovePrevious();
        m_grid->MoveNext();
        flush();
        fillHeadFromCurrentLine();
        return;
    }
    if (m_grid->Row() > 0) {
        m_grid->MovePrevious();
        flush();
        return;
    }
    setCol(PosPageRow);
    m_grid->sendKey(VbKey::Up, 0, true);
    setCol(PosLabel);
    flush();
}

void DADOR::memberDown()
{
    if (m_grid->currentPosition() >= m_dc->RecordCount()) {
        m_grid->MoveNext();
        flush();
        return;
    }
    setCol(PosPageRow);
    m_grid->sendKey(VbKey::Down, 0, true);
    setCol(PosLabel);
    flush();
}

void DADOR::leaveFromBox()
{
    m_grid->setAllowUpdate(true);
    Dador_End();
}

void DADOR::closeEvent(QCloseEvent* event)
{
    // The window's close (its title bar's button, Alt+F4) ends the entry
    // from wherever the keyboard is, as Esc in the member box does: Esc in
    // the name and mark typed by hand only goes back a box, and the range
    // and date boxes take no Esc of their own.
    if (event->spontaneous() && m_loaded && !m_leaving && navigator().form(formName()) == this) {
        event->ignore();
        runReported(formName(), [this] { leaveFromBox(); });
        return;
    }
    Form::closeEvent(event);
}

void DADOR::Dador_End()
{
    if (m_leaving)
        return;
    m_leaving = true;
    entry::EntryState& d = m_ctx.state;
    Session& s = m_ctx.session;
    d.DadorEndSW = 1;
    // The line in hand first: a new one that fails the end test is given
    // up; anything else is stored.
    const LineInHandAtEnd inHand = settleLineInHand(*m_grid, *m_dc, m_begun, m_rowWriteFailures);
    if (!inHand.leave) {
        d.DadorEndSW = 0;
        m_leaving = false;
        return;
    }
    writeShownFlags();
    m_grid->setDataSource(nullptr);
    m_dc->close();
    if (inHand.givenUp)
        shared::logDeletedLines(s, {*inHand.givenUp}, shared::kUnfinishedLineLog);
    removeFailingBegunLines(formName(), s, shared::kUnfinishedLineLog, m_begun);
    s.DadorLogOpen = 0;
    s.DadorLogPath.clear();
    // The project database is let go for the whole program; the screen shown
    // next opens what it needs.
    m_repo.reset();
    s.dbGenba.reset();

    Navigator& nav = navigator();
    const int16_t mode = s.ShukkabiMode;
    if (nav.isLoaded(QStringLiteral("KEIJO")))
        nav.unload(QStringLiteral("KEIJO"));
    nav.unload(QStringLiteral("DADOR"));
    d.DadorEndSW = 0;
    if (d.leaveEntry) {
        d.leaveEntry();
        return;
    }
    nav.show(mode == 1 ? QStringLiteral("TNSOMENU") : QStringLiteral("SUBMENU"));
}

// ---- Resuming the continuous shape correction ----

void DADOR::armCorrectionResume()
{
    m_timer1->setInterval(100);
    m_timer1->start();
}

void DADOR::resumeCorrection()
{
    setCol(PosPageRow);
    posNo = 0;
    KEY_Enable_SW = -1;
}

bool DADOR::shapeInputShown() const
{
    const Form* keijo = navigator().form(QStringLiteral("KEIJO"));
    return keijo && keijo->isVisible();
}

void DADOR::Timer1_Timer()
{
    if (!KEY_Enable_SW)
        return;
    // One resume, one sequence: the signal and the timer go first.
    KEY_Enable_SW = 0;
    m_timer1->stop();
    m_timer1->setInterval(0);
    flush();
    setCol(PosPageRow);
    flush();
    posNo = 0;
    // Nine Enter presses to the grid, each handled before the next, carry the
    // correction on from the page/row column to the next shape input. The
    // grid crosses the line's head columns without their boxes, so the shape
    // input can show before the ninth: the presses stop there, or the rest
    // would move the grid on under the open window.
    for (int i = 0; i < 9 && !shapeInputShown(); ++i) {
        m_grid->sendKey(VbKey::Return, 0, true);
        flush();
    }
}

} // namespace qmv::shared
