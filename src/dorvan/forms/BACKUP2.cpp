/*
 * Lets the user pick the project that is to be added to the running totals. The list and the
 * number box are kept in step both ways: keys and clicks in the list fill the box, and keys in the
 * box move the list. Only the box counts when 実行 is pressed; its number goes to
 * pickCollectionProject, which leaves the database name in KasanDBMei. Both buttons leave through
 * cmdExit_Click, where m_kasankoj at 0 means nothing was picked and an open collection is dropped
 * before the JS screen shows.
 */
#include "dorvan/forms/BACKUP2.h"

#include "dorvan/engine/StartUp.h"
#include "dorvan/engine/TallyRuns.h"
#include "platform/core/MessageService.h"
#include "platform/core/Vb.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/Application.h"
#include "platform/ui/TextBox.h"
#include "shared/CommandFailure.h"
#include "shared/NoProjectDatabase.h"
#include "shared/forms/PickList.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qmv::dorvan {

namespace picklist = shared::picklist;

namespace {
const QString kNumber = QStringLiteral("番号");
// The distance PageUp and PageDown move from the number box, and also the slot number up to which
// PageUp stays put.
constexpr int kPageRows = 22;
} // namespace

// Builds the controls only; the list gets its data in Form_Load. The object names matter, since
// Form_KeyDown and controlKeyDown reach the buttons by them.
BACKUP2::BACKUP2(Navigator& nav, DorvanApp& app) : ControlForm(nav, QStringLiteral("BACKUP2")), m_app(app)
{
    setObjectName(QStringLiteral("BACKUP2"));
    setWindowTitle(QStringLiteral("集計選択"));
    fillScreen();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(makePanel(QStringLiteral("SSPanel1"), this));
    m_data = new DataControl(this);
    m_data->setObjectName(QStringLiteral("datKoj"));
    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("dbgKoj"));
    m_grid->setAllowAddNew(false);
    m_grid->setAllowDelete(false);
    m_grid->setAllowUpdate(false);
    layout->addWidget(m_grid, 1);

    QFrame* bottom = makePanel(QStringLiteral("SSPanel2"), this);
    auto* rows = new QVBoxLayout(bottom);
    QFont big(QStringLiteral("ＭＳ Ｐゴシック"));
    big.setPointSizeF(14.25);
    big.setBold(true);
    QLabel* hint = makeLabel(
        QStringLiteral("Label1"), QStringLiteral("工事名を選択して、F1キーを押して下さい。　[PageUp・PageDown・↑↓] =  選択"),
        bottom);
    hint->setFont(big);
    rows->addWidget(hint);
    auto* row = new QHBoxLayout;
    QLabel* caption = makeLabel(QStringLiteral("Label4"), QStringLiteral("工事ＮＯ＝"), bottom);
    QFont captionFont = caption->font();
    captionFont.setPointSize(12);
    captionFont.setBold(true);
    caption->setFont(captionFont);
    caption->setStyleSheet(QStringLiteral("color: rgb(0, 0, 128);"));
    row->addWidget(caption);
    // Three digits match the 1 to 999 that openCollectionPick accepts as a handed-over number.
    m_number = makeTextBox(QStringLiteral("txtKojNo"), bottom, 3, ImeMode::Off, true);
    m_number->setAlignment(Qt::AlignRight);
    m_number->setFont(big);
    fitWidth(m_number, 3, true);
    row->addWidget(m_number);
    QLabel* msg = makeLabel(QStringLiteral("MSGTXT"), QString(), bottom);
    msg->setAlignment(Qt::AlignCenter);
    msg->setStyleSheet(QStringLiteral("background: yellow; color: red;"));
    QFont msgFont = msg->font();
    msgFont.setPointSize(18);
    msg->setFont(msgFont);
    row->addWidget(msg, 1);
    for (QPushButton* b : {makeButton(QStringLiteral("cmdBackUp"), QStringLiteral("実行(F1)"), bottom,
                                      [this] { cmdBackUp_Click(); }),
                           makeButton(QStringLiteral("cmdExit"), QStringLiteral("終了（ESC）"), bottom,
                                      [this] { cmdExit_Click(); })}) {
        b->setFont(big);
        row->addWidget(b);
    }
    rows->addLayout(row);
    layout->addWidget(bottom);

    // Every row the list really moves to is highlighted; only the number
    // box's keys give highlights up.
    m_grid->RowColChange = [this](const QVariant& lastRow, int) {
        // A move between columns of one row gives the same bookmark as lastRow and is passed over.
        // The contains test keeps a row visited twice from being entered twice.
        const QVariant bm = m_grid->Bookmark();
        if (!bm.isNull() && bm != lastRow && !m_grid->SelBookmarks().contains(bm))
            m_grid->SelBookmarks().Add(bm);
    };
    // The box takes the number of the row current when a key goes down,
    // before the list acts on it; ← and → do nothing here.
    m_grid->KeyDown = [this](int& key, int) {
        // Setting the key to 0 swallows it, and the box keeps its number.
        if (key == VbKey::Left || key == VbKey::Right) {
            key = 0;
            return;
        }
        // With slot 5 current and slot 6 below it, Down puts 5 in the box and the list then goes
        // on to 6.
        runReported(formName(), [this] { takeCurrentRow(); });
    };
    // Focus goes to the number box after a click, so the next arrow or page key is handled by
    // controlKeyDown and no longer by the list.
    m_grid->Click = [this] {
        runReported(formName(), [this] {
            takeCurrentRow();
            m_number->setFocus();
        });
    };
}

void BACKUP2::Form_Load()
{
    // A number left from an earlier pick would make cmdExit_Click keep the collection when the
    // user leaves without picking.
    m_kasankoj = 0;
    if (!shared::requireProjectDatabases()) {
        m_app.endProgram();
        return;
    }
    // The call also resets the handed-over number in ZIVARIR.INI, so it is proposed once. A
    // failure is shown but the screen stays up; without a master database the list has no source
    // and pickCollectionProject refuses whatever number is entered.
    const CollectionPickOpening opening = openCollectionPick(m_app);
    if (!opening.failure.isEmpty())
        MsgBox(opening.failure, Mb::OKOnly | Mb::Exclamation);
    // A project number handed over waits in the box: nothing runs before
    // the user does.
    if (opening.handedNumber != 0)
        m_number->setText(QString::number(opening.handedNumber));
    CenterForm(this);
    setKeyPreview(true);
    // The same message appears once for each missing grade.
    for (int i = 0; i < opening.missingGrades.size(); ++i)
        MsgBox(kNoGradeMessage, Mb::OKOnly);
    if (m_app.session.dbTorvel) {
        m_data->setDatabase(m_app.session.dbTorvel);
        m_data->setRecordSource(QStringLiteral("工事テーブル"), {kNumber});
    }
    m_grid->setDataSource(m_data);
    Set_dbgKoj();
    m_grid->flush();
    m_number->setFocus();
    m_number->selectAll();
}

void BACKUP2::Set_dbgKoj()
{
    // データパス is bound with width 0 and no heading, so it takes no room in the list.
    picklist::setListColumns(m_grid, {{"No", "番号", 1500, GridAlign::Center, GridAlign::Center},
                                      {"工事名", "工事名", 13250, GridAlign::Left, GridAlign::Center},
                                      {"", "データパス", 0, GridAlign::General}});
    QFont cells(QStringLiteral("MS ゴシック"), 16);
    m_grid->setCellFont(cells);
    QFont head(QStringLiteral("MS ゴシック"), 18);
    head.setBold(true);
    m_grid->setHeadFont(head);
    m_grid->setHeadLines(1.5);
    m_grid->setRowHeight(0);
    m_grid->ReBind();
}

bool BACKUP2::Form_KeyDown(int vbKey, int shift)
{
    Q_UNUSED(shift);
    return clickForKey(vbKey, {{VbKey::F1, "cmdBackUp"}, {VbKey::Escape, "cmdExit"}});
}

// Returning true uses the key up; false leaves it to the normal handling, as for the digits and
// the right arrow.
bool BACKUP2::controlKeyDown(QWidget* c, int vbKey, int shift)
{
    if (c != m_number)
        return false;
    // digitsOnly sees typed characters only, so a paste could otherwise bring other text into the
    // box.
    if (isPasteKey(vbKey, shift))
        return true;
    switch (vbKey) {
    // Return looks the number up and moves to 実行 without running it, so the user sees the row
    // before confirming. Left does the same towards 終了.
    case VbKey::Return:
        findTyped();
        focusControl(QStringLiteral("cmdBackUp"));
        return true;
    case VbKey::Left:
        findTyped();
        focusControl(QStringLiteral("cmdExit"));
        return true;
    case VbKey::Down:
    case VbKey::Up:
    case VbKey::PageDown:
    case VbKey::PageUp: step(vbKey); return true;
    default: return false;
    }
}

void BACKUP2::controlKeyPress(QWidget* c, int* ascii)
{
    if (c == m_number)
        digitsOnly(ascii);
}

void BACKUP2::controlGotFocus(QWidget* c)
{
    if (c == m_number)
        m_number->selectAll();
}

void BACKUP2::findTyped()
{
    // Old highlights go before the search, because moving to the found row adds its own through
    // RowColChange.
    m_grid->SelBookmarks().Clear();
    // A number no slot has leaves the list where the search left it.
    picklist::findRecord(m_data, m_grid, kNumber, static_cast<qint64>(vb::Val(m_number->text())));
    m_number->selectAll();
}

void BACKUP2::step(int vbKey)
{
    // Guards the field read for PageUp below, which needs a current record.
    if (!m_data->isOpen() || m_data->RecordCount() == 0)
        return;
    int delta = 0;
    switch (vbKey) {
    case VbKey::Down: delta = 1; break;
    case VbKey::Up: delta = -1; break;
    case VbKey::PageDown: delta = kPageRows; break;
    // Only the four keys of controlKeyDown arrive here, so this case is PageUp. The test uses the
    // slot number, not the position in the list: at 22 delta is 0, at 23 it is -22.
    default:
        // PageUp within the first page leaves the row where it is.
        delta = m_data->field(kNumber).toInt() > kPageRows ? -kPageRows : 0;
        break;
    }
    picklist::stepAndMark(m_data, m_grid, m_number, kNumber, delta);
}

void BACKUP2::takeCurrentRow()
{
    // Without a current row the box keeps what it holds, including a number handed over at the
    // start.
    if (!m_data->isOpen() || m_data->Bookmark().isNull())
        return;
    m_number->setText(QString::number(m_data->field(kNumber).toInt()));
    m_number->selectAll();
}

void BACKUP2::cmdBackUp_Click()
{
    m_kasankoj = static_cast<int32_t>(vb::Val(m_number->text()));
    // An empty box or 0 picks nothing: the same as 終了. A number that names
    // no project is refused and the pick stays open.
    if (m_kasankoj != 0) {
        if (const auto refused = pickCollectionProject(m_app, m_kasankoj)) {
            MsgBox(*refused, Mb::OKOnly | Mb::Exclamation, QStringLiteral("集計選択"));
            // Back to 0, so that leaving after a refused number counts as no pick and ends the
            // collection.
            m_kasankoj = 0;
            m_number->setFocus();
            m_number->selectAll();
            return;
        }
    }
    // After an accepted pick m_kasankoj is not 0, so the collection and the KasanDBMei just set
    // survive the exit.
    cmdExit_Click();
}

void BACKUP2::cmdExit_Click()
{
    // endCollection deletes the stored totals, so leaving without a pick gives up what was
    // collected so far. With no collection open there is nothing to drop.
    if (m_kasankoj == 0 && m_app.HozonFlag == 1)
        endCollection(m_app);
    // The navigator is fetched before the unload, so showing JS needs nothing more from this form.
    Navigator& nav = navigator();
    nav.unload(formName());
    nav.show(QStringLiteral("JS"));
}

} // namespace qmv::dorvan
