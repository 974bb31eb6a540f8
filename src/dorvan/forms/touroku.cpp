/*
 * Shows the registered names of the take-off database in a grid, lets the user pick them and
 * starts the tally screens on the picks. Form_Load fetches the database and the number limits, and
 * Form_Activate refreshes the settings and the project list each time the screen comes to the
 * front. The picks live in the database, not in the widgets: a change is written there, then the
 * grid and the side list are read again. Keys take two routes, Form_KeyDown while the form's key
 * preview is on and eventFilter for the range boxes while it is off, so code that moves the focus
 * must also leave the preview in the right state.
 */
#include "dorvan/forms/touroku.h"

#include "dorvan/engine/StartUp.h"
#include "dorvan/engine/TourokuLoad.h"
#include "platform/core/IniFile.h"
#include "platform/core/MessageService.h"
#include "platform/core/SettingsStore.h"
#include "platform/core/SystemInfo.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/Application.h"
#include "platform/ui/TextBox.h"
#include "shared/CommandFailure.h"
#include "shared/RunWait.h"
#include "shared/forms/PickList.h"
#include "shared/forms/WaitFrm.h"
#include "shared/registered/RegisteredNames.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace qmv::dorvan {

namespace {

const QString kRangeHint = QStringLiteral("登録番号を範囲で選択する場合には、開始番号を入力して下さい");
// Shown when Esc leaves either range box; the same key press turns the preview back on.
const QString kEscHint =
    QStringLiteral("登録名の ０ をクリックして １ としてから処理を選ぶ（連番で削除は削除 (Ｆ５) を押してから番号入力）");

// The object name is what control<QLabel>() looks up in Form_Load, so renaming a label here means
// renaming it there too.
QLabel* label(QWidget* parent, const QString& name, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

} // namespace

// Builds the widgets and their connections only; `arguments` is kept for Form_Load, which reads
// the data.
touroku::touroku(Navigator& nav, DorvanApp& app, QString arguments)
    : Form(nav, QStringLiteral("touroku")), m_app(app), m_arguments(std::move(arguments))
{
    setWindowTitle(QStringLiteral("登録名zev"));
    auto* outer = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    outer->addLayout(top);
    top->addWidget(label(this, QStringLiteral("Label1"), QStringLiteral("工事名")), 0, 0);
    top->addWidget(label(this, QStringLiteral("lblKojNo"), QString()), 0, 1);
    top->addWidget(label(this, QStringLiteral("lblKojNa"), QString()), 0, 2);
    top->addWidget(label(this, QStringLiteral("Label2"), QStringLiteral("取引先名")), 1, 0);
    top->addWidget(label(this, QStringLiteral("lblKykCd"), QString()), 1, 1);
    top->addWidget(label(this, QStringLiteral("lblKykNa"), QString()), 1, 2);
    top->addWidget(label(this, QStringLiteral("Label10"), QStringLiteral("異形・ＮＸＷ・ウルボンを含む")), 2, 0, 1, 3);
    outer->addWidget(label(this, QStringLiteral("Label5"), QStringLiteral("登録番号選択　選択された番号は反転されます")));
    outer->addWidget(
        label(this, QStringLiteral("Label3"), QStringLiteral("下矢印を押してＥｎｔｅｒを押して下さい０が１に変わります")));

    auto* middle = new QHBoxLayout;
    outer->addLayout(middle, 1);
    m_data = new DataControl(this);
    m_data->setObjectName(QStringLiteral("datKoj"));
    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("tourokumei"));
    middle->addWidget(m_grid, 3);
    auto* right = new QVBoxLayout;
    middle->addLayout(right, 1);
    right->addWidget(label(this, QStringLiteral("Label4"), QStringLiteral("選択中の登録名")));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("List1"));
    right->addWidget(m_list, 1);
    m_act = label(this, QStringLiteral("ACTMsg"), QStringLiteral("計算中！！"));
    m_act->setStyleSheet(QStringLiteral("background-color: yellow;"));
    m_act->hide();
    right->addWidget(m_act);

    auto* range = new QHBoxLayout;
    outer->addLayout(range);
    range->addWidget(label(this, QStringLiteral("Label6"), QStringLiteral("登録番号")));
    // Digits only, so an empty box is the usual way for this text to read as 0. The end box has no
    // such limit, and there a text that is no number also reads as 0.
    m_start = new TextBox(QStringLiteral("DelSNo"), this);
    m_start->setDigitsOnly(true);
    range->addWidget(m_start);
    range->addWidget(label(this, QStringLiteral("Label7"), QStringLiteral("から")));
    m_end = new TextBox(QStringLiteral("DelENo"), this);
    range->addWidget(m_end);
    range->addWidget(label(this, QStringLiteral("Label8"), QStringLiteral("まで")));
    auto* frame = new QGroupBox(QStringLiteral(" 対比表の印字項目 "), this);
    auto* frameLayout = new QHBoxLayout(frame);
    m_taihi = new TextBox(QStringLiteral("TaihiKmkT"), frame);
    m_taihi->setDigitsOnly(true);
    m_taihi->setMaxLengthB(1);
    m_taihi->setAlignment(Qt::AlignRight);
    frameLayout->addWidget(m_taihi);
    frameLayout->addWidget(label(frame, QStringLiteral("Label9"),
                                 QStringLiteral("1 ： 定尺重量・取付重量　　2 ： 定尺重量　　3 ： 取付重量")));
    range->addWidget(frame);
    m_msgb = label(this, QStringLiteral("MSGB"), kRangeHint);
    outer->addWidget(m_msgb);

    auto* buttons = new QHBoxLayout;
    outer->addLayout(buttons);
    // This table is local to the constructor, so nothing connected to a button may refer back into
    // it.
    const struct {
        const char* name;
        const char* caption;
        std::function<void()> action;
    } bs[] = {
        {"Command1", "登録名ソート", [this] { sortNames(); }},
        {"cmdCsv", "CSV保存(F2)", [this] { navigator().showModal(QStringLiteral("FrmBackUp")); }},
        {"btnKeijyo", "形状別(F3)", [this] { runTally(QStringLiteral("KEIJOJS"), false); }},
        {"btnA4Y", "集計 （F1）", [this] { runTally(QStringLiteral("JS"), true); }},
        {"btnReturn", "終　了(ESC)", [this] { endProgram(); }},
    };
    for (const auto& b : bs) {
        QPushButton* pb = button(this, QString::fromLatin1(b.name), QString::fromUtf8(b.caption));
        buttons->addWidget(pb);
        // Copied so that the click handler owns its action after the table is gone.
        const auto action = b.action;
        connect(pb, &QPushButton::clicked, this, [this, action] { runReported(formName(), action); });
    }

    m_grid->Click = [this] { runReported(formName(), [this] { togglePick(); }); };
    connect(m_start, &TextBox::gotFocus, this, [this](const QString&) { m_start->selectAll(); });
    // Turning the preview off hands Enter, Up and Esc to eventFilter. It stays off when the focus
    // goes back to the start box, until Esc or an accepted range turns it on again.
    connect(m_end, &TextBox::gotFocus, this, [this](const QString&) {
        setKeyPreview(false);
        m_end->selectAll();
    });
    connect(m_taihi, &TextBox::gotFocus, this, [this](const QString&) {
        m_msgb->setText(QStringLiteral("対比表印刷項目を 1～3 で選んで　Enter"));
        m_taihi->selectAll();
    });
    // The range boxes' keys reach the form only while its preview is on, so
    // the boxes answer them themselves.
    m_end->installEventFilter(this);
    m_start->installEventFilter(this);
}

void touroku::Form_Load()
{
    // The wait window stays up through the load, its pause and its messages.
    shared::WaitWindowShown wait(navigator());
    // The result carries messages as well as the next step, and the messages are shown first, so
    // the user learns why the program ends before it does.
    const TourokuLoadResult r = loadRegisteredNames(m_app, m_arguments);
    for (const QString& m : r.messages)
        MsgBox(m, r.next == StartOutcome::Next::End ? Mb::OKOnly | Mb::Critical : Mb::OKOnly | Mb::Exclamation);
    if (r.next == StartOutcome::Next::End) {
        m_app.endProgram();
        return;
    }
    // The form is hidden before the successor is started, and this program ends once that call
    // returns; none of the fields below are filled on this path.
    if (r.next == StartOutcome::Next::HandOver) {
        hide();
        shared::ShellWait(m_app.session, kSuccessor, 1);
        m_app.endProgram();
        return;
    }
    if (r.pause)
        SystemInfo::pause(2000);
    // One message appears for each missing grade, with the same text each time, since the code
    // itself is not part of it.
    for (int code : r.missingGrades) {
        Q_UNUSED(code);
        MsgBox(kNoGradeMessage, Mb::OKOnly);
    }
    wait.close();
    // Maximised as the other screens: the names' weights stand in view.
    FillScreen(this);
    // From here on a null m_takeOff means there is nothing to pick; the methods that change picks
    // test it and return.
    m_takeOff = r.takeOff;
    m_min = r.minNumber;
    m_max = r.maxNumber;
    m_last = r.lastNumber;
    const Session& s = m_app.session;
    control<QLabel>(QStringLiteral("lblKojNo"))->setText(QString::number(s.CurKojNo));
    control<QLabel>(QStringLiteral("lblKojNa"))->setText(s.CurKojNa);
    // A customer code of 0 stands for none and leaves the label empty.
    control<QLabel>(QStringLiteral("lblKykCd"))->setText(s.CurTorihikiCd != 0 ? QString::number(s.CurTorihikiCd) : QString());
    control<QLabel>(QStringLiteral("lblKykNa"))->setText(s.CurTorihikiNa);
    if (m_takeOff) {
        m_data->setDatabase(m_takeOff);
        rebind(QStringLiteral("登録AN"));
    }
    // Rebinding has already laid out the columns when there is a database; this call does it for
    // the screen without one.
    Set_tourokumei();
    Set_List1();
    setKeyPreview(true);
}

void touroku::rebind(const QString& order)
{
    // The source is set before the grid is attached, and the columns come last, so a new order
    // arrives with the same headings, formats and colours. `order` is a field name of 登録名.
    m_data->setRecordSource(QStringLiteral("登録名"), {order});
    m_grid->setDataSource(m_data);
    Set_tourokumei();
}

void touroku::Set_tourokumei()
{
    shared::picklist::setListColumns(m_grid, {{"No", "登録AN", 1000, GridAlign::Right},
                                              {"登録名", "登録名", 7500, GridAlign::Left},
                                              {"選択", "表示番号", 700, GridAlign::Center},
                                              {"定尺重量", "定尺重量合計", 1300, GridAlign::Right},
                                              {"取付重量", "取付重量合計", 1300, GridAlign::Right}});
    // Columns count from 0, so 3 and 4 are the two weights; 12345 is shown as 12,345.
    m_grid->Columns(3).setNumberFormat(QStringLiteral("#,##0"));
    m_grid->Columns(4).setNumberFormat(QStringLiteral("#,##0"));
    CellStyle white;
    white.backColor = QColor(0xFF, 0xFF, 0xFF);
    CellStyle cyan;
    cyan.backColor = QColor(0x00, 0xFF, 0xFF);
    // Column 2 shows the pick flag itself, 0 or 1, and the colour follows from its text;
    // togglePick and runTally likewise treat 1 as picked.
    m_grid->Columns(2).AddRegexCellStyle(QStringLiteral("0"), white);
    m_grid->Columns(2).AddRegexCellStyle(QStringLiteral("1"), cyan);
    // Typing in the grid is barred, so a flag changes through the pick methods, which also keep
    // the side list in step.
    m_grid->setAllowUpdate(false);
}

void touroku::Set_List1()
{
    // Rebuilt from the database rather than adjusted, so it must be called after each change of
    // the picks.
    m_list->clear();
    if (m_takeOff)
        m_list->addItems(selectedNameLines(*m_takeOff));
}

qint64 touroku::currentNumber() const
{
    return m_data->isOpen() ? m_data->field(QStringLiteral("登録AN")).toLongLong() : 0;
}

void touroku::togglePick()
{
    // An empty table or a position without a current row has no number to toggle, so the click is
    // ignored.
    if (!m_takeOff || !m_data->isOpen() || m_data->RecordCount() == 0 || m_data->Bookmark().isNull())
        return;
    const QVariant number = m_data->field(QStringLiteral("登録AN"));
    if (number.isNull())
        return;
    // Anything but 1 counts as not picked, a null flag included, since it reads as 0: 0 or null
    // becomes picked, 1 becomes unpicked.
    const bool pick = m_data->field(QStringLiteral("表示番号")).toInt() != 1;
    shared::registered::setPicked(*m_takeOff, static_cast<int32_t>(number.toLongLong()), pick);
    // The flag was written straight to the database, so the record set has to be read again before
    // the grid can show it.
    m_data->Refresh();
    m_grid->Refresh();
    Set_List1();
}

void touroku::rangeStart()
{
    // Without the take-off database there is nothing to pick.
    if (!m_takeOff)
        return;
    // An empty box gives 0. With m_min at 1 that is below the limit and the box is merely cleared;
    // with m_min at 0 it passes on and toggles the grid's current name, the one the arrow keys
    // have reached.
    const qint64 n = m_start->text().toLongLong();
    if (n < m_min) {
        m_start->clear();
        return;
    }
    if (n > 0 && n <= m_last) {
        m_msgb->setText(QStringLiteral("範囲の終了　登録名番号を入力し　Enter"));
        // Focusing the end box also switches the key preview off through its gotFocus handler.
        m_end->setFocus();
        return;
    }
    if (m_data->isOpen() && m_data->RecordCount() > 0) {
        togglePick();
    } else {
        MsgBox(QStringLiteral("該当する登録名がありません"), Mb::OKOnly, QStringLiteral("登録名なし"));
    }
    m_start->clear();
    m_start->setFocus();
}

void touroku::rangeEnd()
{
    if (!m_takeOff)
        return;
    const qint64 e = m_end->text().trimmed().toLongLong();
    const qint64 s = m_start->text().trimmed().toLongLong();
    // The two limits are answered differently: above m_max only the end box is cleared, whereas a
    // reversed range or an end above m_last sends the user back to the start box. From 5 to 3, for
    // example, goes back to the start with both numbers kept.
    if (e > m_max) {
        m_end->clear();
        return;
    }
    if (s > e || e > m_last) {
        m_msgb->setText(QStringLiteral("範囲の開始・終了　登録名番号を確認し　Enter"));
        m_start->setFocus();
        return;
    }
    m_msgb->setText(QStringLiteral("選択された登録名でよければ、集計(F1)を選択"));
    shared::registered::setPicksInRange(*m_takeOff, s, e, true);
    m_data->Refresh();
    m_grid->Refresh();
    // Puts the grid on the first name of the range. If no name bears that number, say 3 in a range
    // from 3 to 8, the grid goes to its last row instead.
    if (!m_data->FindFirst([s](const RecordView& r) { return r.value(QStringLiteral("登録AN")).toLongLong() == s; }))
        m_data->MoveLast();
    // The end box had switched the preview off; without this F1 and the other function keys would
    // not reach Form_KeyDown after the range is taken.
    setKeyPreview(true);
    control<QPushButton>(QStringLiteral("btnA4Y"))->setFocus();
    Set_List1();
    // An empty list after the update means the range met no name, so both boxes are emptied for
    // another try.
    if (m_list->count() == 0) {
        m_start->clear();
        m_end->clear();
    }
}

void touroku::sortNames()
{
    if (!m_takeOff)
        return;
    // The flag tells what the next press does: the first sorts by name, the second by number
    // again, and so on in turn. Form_Load starts in number order.
    const QString order = m_meiflg == 0 ? QStringLiteral("登録名") : QStringLiteral("登録AN");
    m_meiflg = m_meiflg == 0 ? 1 : 0;
    // Every sort clears the selection.
    shared::registered::clearNumberedPicks(*m_takeOff);
    // Binding after the picks are cleared makes the newly sorted rows show the cleared flags.
    rebind(order);
    m_data->MoveFirst();
    Set_List1();
}

void touroku::runTally(const QString& form, bool refresh)
{
    if (!m_takeOff || !m_data->isOpen())
        return;
    // The F1 tally reads the rows again before looking for a pick; the shape tally works from the
    // rows as loaded.
    if (refresh)
        m_data->Refresh();
    if (m_data->RecordCount() == 0)
        return;
    // The search serves only as a test for at least one pick, but it moves the current row, so the
    // grid is put back on its first row whatever the answer.
    const bool picked = m_data->FindFirst([](const RecordView& r) { return r.value(QStringLiteral("表示番号")).toInt() == 1; });
    m_data->MoveFirst();
    if (!picked) {
        MsgBox(QStringLiteral("登録名を選択して下さい\r　　"), Mb::OKOnly, QStringLiteral("登録名未選択"));
        return;
    }
    // Set before the tally screen is shown, so the flag is already in place when that screen
    // opens.
    m_app.TourokuSyukeiFlag = 1;
    m_act->show();
    // Lets the yellow label be painted now; otherwise the event loop might not get to it before
    // the tally is done.
    QCoreApplication::processEvents();
    navigator().show(form);
    m_act->hide();
}

void touroku::storeTaihi()
{
    const int n = m_taihi->text().toInt();
    // A number outside 1 to 3, or an empty box, which reads as 0, changes nothing and leaves the
    // focus where it is.
    if (n < 1 || n > 3)
        return;
    m_app.Taihi_Koumoku = static_cast<int16_t>(n);
    // Saved as well as kept in the application, because the tally screens and Form_Activate read
    // the setting again when they come to the front and would otherwise bring the old choice back.
    Settings::SaveSetting(QStringLiteral("Dador"), QStringLiteral("重量集計"), QStringLiteral("対比表項目"),
                          QString::number(n));
    m_start->setFocus();
}

void touroku::endProgram()
{
    // Released before the application is told to end, while the session is still in use.
    m_app.session.dbTeijyaku.reset();
    m_app.endProgram();
}

void touroku::stepGrid(bool down)
{
    if (!m_data->isOpen() || m_data->RecordCount() == 0)
        return;
    const qint64 n = currentNumber();
    // The limits are compared with the current name's number, not its row: with m_max at 20, Down
    // on number 20 leaves the grid where it is.
    if (down && n < m_max)
        m_data->MoveNext();
    else if (!down && n > m_min)
        m_data->MovePrevious();
}

bool touroku::eventFilter(QObject* watched, QEvent* event)
{
    // The start box steps through the names with the arrow keys; its Enter
    // and Esc reach it only while the preview is off.
    if (watched == m_start && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Taken whether the preview is on or off, and true keeps the arrows from the text box
        // itself.
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            runReported(formName(), [this, key] { stepGrid(key == Qt::Key_Down); });
            return true;
        }
        if (!keyPreview() && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            runReported(formName(), [this] { rangeStart(); });
            return true;
        }
        // With the preview off, Esc only leaves number entry. It turns the preview on, so the next
        // Esc reaches Form_KeyDown and ends the program.
        if (!keyPreview() && key == Qt::Key_Escape) {
            m_msgb->setText(kEscHint);
            setKeyPreview(true);
            return true;
        }
    }
    // The end box's own keys: the form's preview is off while it has focus.
    if (watched == m_end && event->type() == QEvent::KeyPress && !keyPreview()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            runReported(formName(), [this] { rangeEnd(); });
            return true;
        }
        // The preview stays off on the way back, which is why the start box has its own Enter and
        // Esc above.
        if (key == Qt::Key_Up) {
            m_start->setFocus();
            return true;
        }
        if (key == Qt::Key_Escape) {
            m_msgb->setText(kEscHint);
            setKeyPreview(true);
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}

bool touroku::Form_KeyDown(int vbKey, int shift)
{
    Q_UNUSED(shift);
    // Once the program is ending, keys are swallowed so that none can start a tally on a closing
    // session.
    if (m_app.ending)
        return true;
    QWidget* focus = focusWidget();
    if (vbKey == VbKey::Return) {
        if (focus == m_start) {
            runReported(formName(), [this] { rangeStart(); });
            return true;
        }
        if (focus == m_taihi) {
            storeTaihi();
            return true;
        }
        // Enter in the end box belongs to eventFilter, which takes the range while the preview is
        // off.
        if (focus == m_end)
            return false;
        // The focus may sit on a child widget inside the grid, so an ancestor test is needed
        // besides the direct comparison.
        if (focus == m_grid || (focus && m_grid->isAncestorOf(focus))) {
            runReported(formName(), [this] { togglePick(); });
            return true;
        }
        return false;
    }
    switch (vbKey) {
    case VbKey::F1:
        runReported(formName(), [this] { runTally(QStringLiteral("JS"), true); });
        return true;
    case VbKey::F2:
        navigator().showModal(QStringLiteral("FrmBackUp"));
        return true;
    case VbKey::F3:
        runReported(formName(), [this] { runTally(QStringLiteral("KEIJOJS"), false); });
        return true;
    case VbKey::Escape:
        endProgram();
        return true;
    default:
        return false;
    }
}

void touroku::Form_Activate()
{
    // Form_Load may already have ended the program; opening the project list again would then be
    // pointless.
    if (m_app.ending)
        return;
    m_app.TeityakuSel = 0;
    m_app.Taihi_Koumoku = static_cast<int16_t>(
        Settings::GetSettingInt(QStringLiteral("Dador"), QStringLiteral("重量集計"), QStringLiteral("対比表項目"), 1));
    m_taihi->setText(QString::number(m_app.Taihi_Koumoku));
    Session& s = m_app.session;
    const ActivationList list = openListAtActivation(m_app, s.SentakuDBMei, -1);
    // The session's database is replaced before the failures are shown, so it already matches the
    // new listing when the user reads them.
    s.dbGenba = list.db;
    for (const QString& failure : list.said)
        MsgBox(failure, Mb::OKOnly | Mb::Exclamation);
    // In these two modes the whole-list tally starts without a key press, yet runTally still asks
    // for a pick when none is set.
    if (m_app.SyukeiMode == 2 || m_app.SyukeiMode == 3)
        runReported(formName(), [this] { runTally(QStringLiteral("JS"), true); });
    m_app.SyukeiKubun = 6;
    // Read at each activation, so colours changed in the settings are taken up when the screen
    // returns to the front; the defaults are handed along for the reading to fall back on.
    m_app.RowBackColor = readRowColour(QStringLiteral("行の背景色"), kDefaultRowBackColor);
    m_app.RowTextColor = readRowColour(QStringLiteral("文字の色"), kDefaultRowTextColor);
}

} // namespace qmv::dorvan
