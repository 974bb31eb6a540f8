/*
 * Shows the project register as a list and stores a mark in the row of each project picked. Marks
 * are switched from the grid or from the number box, and both ways end in toggle(), which writes
 * to the current record of the data control. Moving through the list therefore has to come before
 * switching. Loading also takes over the session's project and uses up a number handed over by
 * another program, in which case the form closes by itself.
 */
#include "zoriri/forms/datasentaku.h"

#include "platform/core/MessageService.h"
#include "platform/core/Vb.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/TextBox.h"
#include "shared/HandOff.h"
#include "shared/SwitchSet.h"
#include "zoriri/engine/MenuQueries.h"
#include "zoriri/engine/StartUp.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace qmv::zoriri {

namespace {
// The register field that holds the mark; the grid shows it under the heading 選択.
const QString kMark = QStringLiteral("予備");
constexpr int kPage = 22;
} // namespace

QString datasentaku::heading()
{
    return QStringLiteral("集計する工事名の選択");
}

datasentaku::datasentaku(Navigator& nav, ZoririApp& app) : PickListForm(nav, app, QStringLiteral("datasentaku"))
{
    setWindowTitle(QStringLiteral("データ追加"));
    buildScreen();
    setKeyPreview(true);
}

void datasentaku::buildScreen()
{
    auto* root = new QVBoxLayout(this);
    root->addWidget(makeHeader(QStringLiteral("SSPanel1"), QStringLiteral("lblHeading"), heading()));

    makeList(QStringLiteral("datKoj"), QStringLiteral("dbgKoj"), this);
    root->addWidget(m_grid, 1);

    auto* bottom = makePanel(QStringLiteral("SSPanel2"), this);
    auto* b = new QVBoxLayout(bottom);
    b->addWidget(makeLabel(QStringLiteral("Label1"),
                           QStringLiteral("工事名をダブルクリックして下さい。　[PageUp・PageDown・↑↓] =  選択"), bottom));
    auto* row = new QHBoxLayout;
    QLabel* no = makeLabel(QStringLiteral("Label4"), QStringLiteral("工事ＮＯ＝"), bottom);
    no->setStyleSheet(QStringLiteral("color: rgb(0, 0, 128);"));
    row->addWidget(no);
    row->addWidget(makeNumberBox(QStringLiteral("txtKojNo"), bottom, 3));
    QLabel* msg = makeLabel(QStringLiteral("MSGTXT"), QString(), bottom);
    msg->setStyleSheet(QStringLiteral("background: rgb(255, 255, 192); color: red;"));
    row->addWidget(msg, 1);
    QPushButton* run = makeButton(QStringLiteral("cmdBackUp"), QStringLiteral("実行(F1)"), bottom, [this] { close(); });
    // The button stays hidden, but F1 still works through Form_KeyDown.
    run->setVisible(false);
    row->addWidget(run);
    row->addWidget(makeButton(QStringLiteral("cmdExit"), QStringLiteral("終了（ESC）"), bottom, [this] { close(); }));
    b->addLayout(row);
    root->addWidget(bottom);

    // A marked row gets a blank here and not "0", so neither of the colour patterns set in
    // Set_dbgKoj matches it afterwards.
    m_grid->DblClick = [this] { toggle(QStringLiteral(" "), true); };
    m_grid->KeyDown = [this](int& key, int) {
        // Whatever the key, the current row is switched first, and toggle() then moves the focus
        // to the number box. Left and Right are set to 0 through the reference after that.
        toggle(QStringLiteral("0"), true);
        if (key == VbKey::Left || key == VbKey::Right)
            key = 0;
    };
    m_grid->RowColChange = [this](const QVariant& lastRow, int) {
        const QVariant bm = m_grid->Bookmark();
        // The row reached joins the selection once; the contains test keeps its bookmark from
        // being added twice.
        if (!bm.isNull() && bm != lastRow && !m_grid->SelBookmarks().contains(bm))
            m_grid->SelBookmarks().Add(bm);
    };
}

void datasentaku::Form_Load()
{
    Session& s = session();
    s.ShukkabiMode = shared::readSwitch(QStringLiteral("ShukkabiMode"));
    // Without the project databases the whole program is ended, before any hand-over value is read
    // or reset.
    if (!shared::requireProjectDatabases()) {
        m_app.endProgram();
        return;
    }
    QString handed = shared::handoff::readZivarir(shared::handoff::kKojNo).trimmed();
    if (handed.isEmpty())
        handed = QStringLiteral("0");
    // Reset as soon as it is read, so that the next opening does not take the same number for a
    // new hand-over.
    shared::handoff::writeZivarir(shared::handoff::kKojNo, QStringLiteral("0"));
    shared::handoff::writeZivarir(shared::handoff::kHiroiKakouSwitch, QStringLiteral("hiroi"));
    if (!s.dbTorvel)
        return;

    // The project is looked up by the path of the session's chosen database. The customer name
    // comes second because it needs the customer code that takeProject has just stored.
    if (const auto row = shared::findProjectByDataPath(*s.dbTorvel, s.SentakuDBMei)) {
        startup::takeProject(s, *row, startup::ProjectFields::Short);
        s.CurTorihikiNa = customerName(s.CurTorihikiCd);
    }
    CenterForm(this);
    // One message appears for each code returned; the code itself is not shown.
    for (int code : startup::loadGradeNames(s, *s.dbTorvel, 1, 10)) {
        Q_UNUSED(code);
        MsgBox(startup::kNoGradeMessage, Mb::OKOnly);
    }
    m_data->setDatabase(s.dbTorvel);
    m_data->setRecordSource(QStringLiteral("工事テーブル"), {QStringLiteral("番号")});
    m_grid->setDataSource(m_data);
    // The columns are laid out before the refresh and rebind fill the grid.
    Set_dbgKoj();
    m_data->Refresh();
    m_grid->ReBind();
    if (m_data->RecordCount() > 0)
        m_data->MoveFirst();
    m_number->setFocus();

    // A project handed over by the calling program: the pick closes at once.
    if (handed != QStringLiteral("0")) {
        // Closing waits for the event loop, so the form is not unloaded while its own Form_Load is
        // still running. The guarded pointer covers a form that is gone by then.
        QPointer<datasentaku> self(this);
        QTimer::singleShot(0, this, [self] {
            if (self)
                self->close();
        });
    }
}

void datasentaku::Set_dbgKoj()
{
    setColumns(m_grid, {{"No", "番号", 1500}, {"工事名", "工事名", 7000}, {"選択", "予備", 1500}});
    m_grid->Columns(0).setAlignment(GridAlign::Center);
    m_grid->Columns(1).setAlignment(GridAlign::Left);
    m_grid->Columns(2).setAlignment(GridAlign::Center);
    QFont cells(QStringLiteral("ＭＳ ゴシック"), 16);
    m_grid->setCellFont(cells);
    cells.setPointSize(18);
    cells.setBold(true);
    m_grid->setHeadFont(cells);
    CellStyle white;
    white.backColor = QColor(255, 255, 255);
    CellStyle cyan;
    cyan.backColor = QColor(0, 255, 255);
    // The patterns match the whole cell: exactly "0" is white and exactly "1" is cyan.
    m_grid->Columns(2).AddRegexCellStyle(QStringLiteral("^0$"), white);
    m_grid->Columns(2).AddRegexCellStyle(QStringLiteral("^1$"), cyan);
}

int datasentaku::currentSlot() const
{
    return m_data->field(QStringLiteral("番号")).toInt();
}

void datasentaku::toggle(const QString& unmarked, bool fromGrid)
{
    // An empty list or a missing current row leaves everything as it is, the number box included.
    if (m_data->RecordCount() == 0 || m_data->Bookmark().isNull())
        return;
    m_number->setText(QString::number(currentSlot()));
    m_number->setFocus();
    if (fromGrid)
        m_number->selectAll();
    // Only "1" counts as marked. A row holding "0", a blank or nothing becomes "1", and a row
    // holding "1" takes the caller's unmarked value.
    const bool marked = m_data->field(kMark).toString() == QLatin1String("1");
    m_data->setField(kMark, marked ? unmarked : QStringLiteral("1"));
    m_data->Update();
    m_grid->Refresh();
}

bool datasentaku::findTyped()
{
    // The selection is cleared before the search, so a number that is not found leaves no row
    // highlighted.
    m_grid->SelBookmarks().Clear();
    const double v = vb::Val(m_number->text());
    // Limits the value before the conversion: 12 stays 12, while 0, -3 and 2147483647 all become
    // 0, which counts as not found without a search.
    const qint64 n = v > 0 && v < 2147483647.0 ? qint64(v) : 0;
    const bool found = n > 0 && findRecord(m_data, m_grid, QStringLiteral("番号"), n);
    m_number->selectAll();
    if (!found)
        Beep();
    return found;
}

// Moves by a number of rows and not to a slot number, then brings the highlight and the number box
// into line with the row reached.
void datasentaku::pagingKey(int vbKey)
{
    const int no = currentSlot();
    int delta = 0;
    switch (vbKey) {
    case VbKey::Down: delta = 1; break;
    case VbKey::PageDown: delta = kPage; break;
    case VbKey::Up: delta = no > 1 ? -1 : -m_data->AbsolutePosition(); break;
    // No 23 goes back 22 rows, while No 22 or lower stays where it is. PageDown has no such test
    // here and leaves the end of the list to moveRecord.
    case VbKey::PageUp: delta = no > kPage ? -kPage : 0; break;
    default: break;
    }
    SelBookmarkList& sel = m_grid->SelBookmarks();
    // Drops the old highlight before the move. The move can make RowColChange add the new row by
    // itself, hence the contains test further down.
    if (sel.Count() > 0)
        sel.Remove(0);
    moveRecord(m_data, m_grid, delta);
    const QVariant bm = m_grid->Bookmark();
    if (!bm.isNull() && !sel.contains(bm))
        sel.Add(bm);
    m_number->setText(QString::number(currentSlot()));
    m_number->selectAll();
}

bool datasentaku::numberKeyDown(int vbKey, int)
{
    switch (vbKey) {
    case VbKey::Return:
        // Switching depends on the search, so a mistyped number cannot change the mark of the row
        // that happens to be current. The key counts as handled either way.
        if (findTyped())
            toggle(QStringLiteral("0"), false);
        return true;
    case VbKey::Left:
        if (findTyped())
            focusControl(QStringLiteral("cmdExit"));
        return true;
    case VbKey::Down:
    case VbKey::Up:
    case VbKey::PageDown:
    case VbKey::PageUp:
        pagingKey(vbKey);
        return true;
    default:
        return false;
    }
}

// Both keys just close the form, as there is nothing left to save: toggle() has already stored
// each mark.
bool datasentaku::Form_KeyDown(int vbKey, int)
{
    if (vbKey != VbKey::F1 && vbKey != VbKey::Escape)
        return false;
    close();
    return true;
}

void datasentaku::close()
{
    // While the program is ending, the form does not unload itself.
    if (m_app.ending)
        return;
    navigator().unload(formName());
}

} // namespace qmv::zoriri
