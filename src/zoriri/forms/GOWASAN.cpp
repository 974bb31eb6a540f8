/*
 * Runs the slot-emptying screen: a grid over 工事テーブル, a number box that picks a row in it, and
 * commands that empty the picked slot or every slot. Both commands take the same path: hold the
 * lists concerned, refuse if a hold was not gained, ask, let SlotClearing do the deleting, then
 * reread the grid. The number box decides which slot is meant, and its number is looked up in the
 * grid's records before the slot's name and data path are read. Leaving by any route goes through
 * exitForm, which shows OPTMENU.
 */
#include "zoriri/forms/GOWASAN.h"

#include "platform/core/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/TextBox.h"
#include "shared/CommandFailure.h"
#include "shared/MasterNames.h"
#include "shared/OpeningLocks.h"
#include "shared/forms/BER.h"
#include "shared/forms/FormHelpers.h"
#include "zoriri/engine/project/ProjectRegister.h"
#include "zoriri/engine/project/Registration.h"
#include "zoriri/engine/project/SlotClearing.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>


namespace qmv::zoriri {

using namespace project;

namespace {
// The step name handed to both refusal messages, for one slot's list and for all lists.
const QString kStep = QStringLiteral("ごわさん");
}

GOWASAN::GOWASAN(Navigator& nav, ZoririApp& app) : PickListForm(nav, app, QStringLiteral("GOWASAN"))
{
    setWindowTitle(QStringLiteral("ごわさん"));
    fillScreen();
    buildScreen();
    setKeyPreview(true);
}

void GOWASAN::buildScreen()
{
    auto* root = new QVBoxLayout(this);
    root->addWidget(makeHeader(QStringLiteral("SSPanel1"), QStringLiteral("lblCaption"),
                               QStringLiteral("工事別・zevエフデータ ごわさん")));
    makeList(QStringLiteral("datGowasan"), QStringLiteral("dbgGowasan"), this);
    root->addWidget(m_grid, 1);

    auto* bottom = makePanel(QStringLiteral("SSPanel2"), this);
    auto* bl = new QHBoxLayout(bottom);
    bl->addWidget(makeLabel(QStringLiteral("Label1"), QStringLiteral("【選択= PageUp・PageDown・↑↓】"), bottom));
    // The number box sits on the blanks between the label's brackets.
    const QString open = QStringLiteral("【ごわさん工事NO=");
    const QString close = QStringLiteral("】");
    QLabel* label2 = makeLabel(QStringLiteral("Label2"), open + QStringLiteral("        ") + close, bottom);
    // The box fills whatever lies between the two margins, so the label must keep its text's
    // width: a wider label would stretch the box over the closing bracket.
    label2->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    const QFontMetrics fm(label2->font());
    auto* inLabel = new QHBoxLayout(label2);
    // The margins are the drawn widths of the two bracket texts in the label's own font, so
    // changing a text or the font moves the box with it.
    inLabel->setContentsMargins(fm.horizontalAdvance(open), 0, fm.horizontalAdvance(close), 0);
    inLabel->addWidget(makeNumberBox(QStringLiteral("txtNo"), label2, 3));
    bl->addWidget(label2);
    bl->addWidget(makeButton(QStringLiteral("cmdGowasan"), QStringLiteral("選択工事ごわさん(F1)"), bottom, [this] { clearPicked(); }));
    QPushButton* all = makeButton(QStringLiteral("cmdAllGowasan"), QStringLiteral("全工事ごわさん(F5)"), bottom,
                                  [this] { clearAll(); });
    all->setVisible(false);
    bl->addWidget(all);
    bl->addWidget(makeButton(QStringLiteral("cmdExit"), QStringLiteral("終了（ESC）"), bottom, [this] { exitForm(); }));
    bl->addStretch(1);
    root->addWidget(bottom);

    // Wired last, because it takes the list and the number box built above.
    highlightOnRowChange(m_data, m_grid, m_number, QStringLiteral("番号"), true);
}

void GOWASAN::Form_Load()
{
    CenterForm(this);
    try {
        m_data->setDatabase(session().dbTorvel);
        m_data->setRecordSource(QStringLiteral("工事テーブル"), {QStringLiteral("番号")});
        m_grid->setDataSource(m_data);
        Refresh_GowasanGrid();
    } catch (const std::exception& e) {
        // Without the register's list there is nothing to pick: back to the menu.
        sayFailure(e);
        exitForm();
    }
}

// Each activation writes the current record's number into the box, replacing a number typed but
// not entered.
void GOWASAN::Form_Activate()
{
    m_number->setText(m_data->field(QStringLiteral("番号")).toString());
    m_number->setFocus();
}

// Hides every column, then shows three by position. The positions 0, 1 and 3 count along the
// setColumns list, and Refresh_GowasanGrid also relies on 3 being the customer code, so a column
// added before it shifts both.
void GOWASAN::Set_dbgGowasan()
{
    setListFont(m_grid, 16);
    setColumns(m_grid, {{"番号", "番号"}, {"工事名", "工事名"}, {"データパス", "データパス"}, {"取引先コード", "取引先コード"},
                        {"SD10", "SD10"}, {"SD13", "SD13"}, {"SD16", "SD16"}, {"SD19", "SD19"}, {"SD22", "SD22"},
                        {"SD25", "SD25"}, {"SD29", "SD29"}, {"SD32", "SD32"}, {"SD35", "SD35"}, {"SD38", "SD38"},
                        {"SD41", "SD41"}, {"SD51", "SD51"}, {"支給形態", "支給形態"}, {"予備", "予備"}});
    for (int i = 0; i < m_grid->columnCount(); ++i) {
        GridColumn& c = m_grid->Columns(i);
        c.setVisible(false);
        c.setHeadAlignment(GridAlign::Center);
    }
    const struct {
        int col;
        const char* caption;
        GridAlign align;
        int width;
    } shown[] = {{0, "No", GridAlign::Center, 900}, {1, "工事名", GridAlign::Left, 5500}, {3, "取引先名", GridAlign::Left, 5000}};
    for (const auto& s : shown) {
        GridColumn& c = m_grid->Columns(s.col);
        c.setCaption(QString::fromUtf8(s.caption));
        c.setAlignment(s.align);
        c.setWidth(s.width);
        c.setVisible(true);
    }
}

// Rereads the register and lays the grid out again, also after a clearing. An empty register
// returns before the layout, so the columns are set only when there are rows. The columns must be
// set before column 3 is given its customer names, and the list ends on its first row, not on the
// one last picked.
void GOWASAN::Refresh_GowasanGrid()
{
    m_data->Refresh();
    if (m_data->RecordCount() == 0)
        return;
    Set_dbgGowasan();
    translateCustomers(m_data, m_grid->Columns(3), QStringLiteral("取引先コード"),
                       [this](qint64 c) { return customerName(int32_t(c)); });
    m_grid->ReBind();
    m_data->MoveFirst();
    m_grid->flush();
}

// Gives the day log's path only while the session has the log open, otherwise an empty string.
QString GOWASAN::dayLogPath() const
{
    const Session& s = m_app.session;
    return s.DadorLogOpen != 0 ? s.DadorLogPath : QString();
}

// The list-stepping keys are tried only when none of the three command keys matched.
bool GOWASAN::Form_KeyDown(int vbKey, int)
{
    // The all-slots button is never shown; its key still presses it.
    return clickForKey(vbKey, {{VbKey::F1, "cmdGowasan"}, {VbKey::F5, "cmdAllGowasan"}, {VbKey::Escape, "cmdExit"}})
        || stepListOnKey(vbKey);
}

void GOWASAN::controlClicked(QWidget* c)
{
    // A click places the caret; the whole number is selected after it.
    if (c == m_number)
        QMetaObject::invokeMethod(m_number, [box = m_number] { box->selectAll(); }, Qt::QueuedConnection);
}

// Handles Enter only. The first selected row is deselected before the search, so that happens even
// when the number is not found. A miss beeps and returns false, a hit returns true, and both leave
// the number selected for overtyping.
bool GOWASAN::numberKeyDown(int vbKey, int)
{
    if (vbKey != VbKey::Return)
        return false;
    SelBookmarkList& sel = m_grid->SelBookmarks();
    if (sel.Count() > 0)
        sel.Remove(0);
    if (!findRecord(m_data, m_grid, QStringLiteral("番号"), boxNumber(m_number->text()))) {
        Beep();
        m_number->selectAll();
        return false;
    }
    m_number->selectAll();
    return true;
}

void GOWASAN::clearPicked()
{
    // The box is read again here, so a number typed without Enter is looked up too.
    findRecord(m_data, m_grid, QStringLiteral("番号"), boxNumber(m_number->text()), true);
    const QString name = m_data->field(QStringLiteral("工事名")).toString().trimmed();
    // Taken once, so the hold, the question and the delete all work on the same path.
    const QString path = m_data->field(QStringLiteral("データパス")).toString().trimmed();
    Session& s = session();
    SlotClearing clearing(*s.dbTorvel, dayLogPath());
    // A list open in an entry is never emptied under it: the list is this
    // clearing's from its first look, through the question, to its delete.
    const auto list = SlotClearing::holdList(path);
    // Having no hold object is not a refusal: such a slot goes on and is handled by blankUnlisted
    // below.
    if (list && !list->held()) {
        MsgBox(list->refusal({shared::projectInEntryLabel(name, path)}, kStep), Mb::OKOnly | Mb::Exclamation);
        return;
    }
    PageRow last;
    try {
        // Read before the question, which quotes it: page 12, row 3 gives "12頁の3行目まで". A failure
        // here ends the command before any delete.
        last = clearing.lastRowOf(path);
    } catch (const std::exception& ex) {
        shared::sayFailure(formName(), QStringLiteral("現場データベースを開けませんでした。"), ex);
        return;
    }
    const QString question = QStringLiteral("現在、工事[ %1 ]は\r%2頁の%3行目までデータが登録されています\rこのデータを削除してもよいですか？")
                                 .arg(name)
                                 .arg(last.page)
                                 .arg(last.row);
    // The second button, No, is the default, so a bare Enter deletes nothing.
    if (MsgBox(question, Mb::YesNo + Mb::Question + Mb::DefaultButton2, QString()) != Mb::Yes)
        return;
    // This looks at the whole register, not the picked slot.
    if (ProjectRegister(*s.dbTorvel).dataPaths().empty()) {
        MsgBox(QStringLiteral("データがありません。"));
        return;
    }
    try {
        if (list)
            clearing.clearOne(*list, path);
        else
            clearing.blankUnlisted(path);
    } catch (const std::exception& ex) {
        shared::sayFailure(formName(), QStringLiteral("ごわさんできませんでした。何も削除していません。"), ex);
        // The grid is reread after a failure as well, so it shows what the register now holds.
        Refresh_GowasanGrid();
        return;
    }
    Refresh_GowasanGrid();
    s.CurKojNa.clear();
    m_number->clear();
    MsgBox(QStringLiteral("ごあさんが完了しました"), Mb::OKOnly, QStringLiteral("終了"));
}

void GOWASAN::clearAll()
{
    // No list open in an entry is emptied under it: every list is this
    // clearing's from here, through the questions, to its end.
    const auto lists = shared::ReplacingHold::everyList();
    if (!lists->held()) {
        MsgBox(lists->refusal(session().dbTorvel.get(), kStep), Mb::OKOnly | Mb::Exclamation);
        return;
    }
    if (MsgBox(QStringLiteral("５００現場全てのデーターを削除してもいいですか？"), Mb::YesNo + Mb::Question + Mb::DefaultButton2,
               QString())
        != Mb::Yes)
        return;
    if (MsgBox(QStringLiteral("本当に削除してもいいですか？"), Mb::YesNo + Mb::Question + Mb::DefaultButton2, QString()) != Mb::Yes)
        return;

    shared::ProgressWindow progress(navigator(), QStringLiteral("只今ごわさん中です、しばらくお待ち下さい。"));
    Session& s = session();
    // Kept instead of reported at once, so the progress window is closed and the grid reread
    // before the message. It stays null when every slot was cleared.
    std::exception_ptr failure;
    QString lead;
    try {
        SlotClearing(*s.dbTorvel, dayLogPath()).clearAll(*lists, [&](int i, int n) {
            s.CurKojNa.clear();
            // Whole percents by integer division: 125 of 500 gives 25, 3 of 500 gives 0.
            progress.step(static_cast<double>(i * 100 / n));
        });
    } catch (const SlotClearingFailure& ex) {
        failure = std::current_exception();
        // Only this failure carries a slot number; for other exceptions the lead stays empty.
        lead = QStringLiteral("工事No %1 のごわさんに失敗しました。").arg(ex.slotNo);
    } catch (const std::exception&) {
        failure = std::current_exception();
    }
    s.CurKojNa.clear();
    progress.close();
    Refresh_GowasanGrid();
    shared::sayFailure(formName(), lead, failure);
}

void GOWASAN::exitForm()
{
    // Fetched before the unload, so that nothing after it needs this form.
    Navigator& nav = navigator();
    nav.unload(formName());
    nav.show(QStringLiteral("OPTMENU"));
}

} // namespace qmv::zoriri
