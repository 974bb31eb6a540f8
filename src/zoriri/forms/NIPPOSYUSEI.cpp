/*
 * Corrects the weights per diameter of one day's production entries, chosen by project, yard and
 * date. The boxes are filled in that order, Enter moving on from each, and Enter in the day box
 * runs loadDay, which puts the day into m_day and shows it through m_table. Typed weights go from
 * the weight grid into m_table and from there into m_day, and update writes m_day back. When
 * ShukkabiMode is 1, a second grid edits the rows of T_日報月報 directly through its data control,
 * independently of m_day. The stock database only supplies names and pick lists; the entries live
 * in dbTorvel.
 */
#include "zoriri/forms/NIPPOSYUSEI.h"

#include "platform/core/MessageService.h"
#include "platform/core/SettingsStore.h"
#include "platform/core/SystemInfo.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/Application.h"
#include "platform/ui/TextBox.h"
#include "shared/CommandFailure.h"
#include "shared/forms/transfer/WeightGrid.h"
#include "shared/schema/Schema.h"
#include "shared/tally/ReportPeriods.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qmv::zoriri {

using namespace shared::tally;

namespace {

// These positions count from 0 in the column list of setUpTableGrid and have to move with it: 日付
// is 0 and 重量 is 5.
constexpr int kDateCol = 0;
constexpr int kWeightCol = 5;

} // namespace

NIPPOSYUSEI::NIPPOSYUSEI(Navigator& nav, ZoririApp& app) : ProjectForm(nav, app, QStringLiteral("NIPPOSYUSEI"))
{
    setWindowTitle(QStringLiteral("日報修正"));
    buildScreen();
    setKeyPreview(true);
}

void NIPPOSYUSEI::buildScreen()
{
    auto* root = new QVBoxLayout(this);
    auto* top = makePanel(QStringLiteral("SSPanel1"), this);
    auto* lines = new QGridLayout(top);
    // Each of the five boxes reports every text change to boxesChanged, including changes made by
    // the program. The byte limits follow the accepted values: 3 for a project up to 500, 1 for a
    // yard up to 6.
    auto box = [this, top](const char* name, int bytes) {
        TextBox* b = makeTextBox(QString::fromLatin1(name), top, bytes, ImeMode::Off, true);
        b->setAlignment(Qt::AlignRight);
        fitWidth(b, bytes, true);
        connect(b, &QLineEdit::textChanged, this, [this] { boxesChanged(); });
        return b;
    };
    lines->addWidget(makeLabel(QStringLiteral("Label1"), QStringLiteral("工事NO"), top), 0, 0);
    m_project = box("txtKojNo", 3);
    lines->addWidget(m_project, 0, 1);
    m_projectName = makeLabel(QStringLiteral("lblKojNa"), QString(), top);
    lines->addWidget(m_projectName, 0, 2, 1, 6);
    lines->addWidget(makeLabel(QStringLiteral("Label2"), QStringLiteral("加工場NO"), top), 1, 0);
    m_yard = box("txtKoba", 1);
    lines->addWidget(m_yard, 1, 1);
    m_yardName = makeLabel(QStringLiteral("lblKoba"), QString(), top);
    lines->addWidget(m_yardName, 1, 2);
    m_year = box("txtYear", 4);
    lines->addWidget(m_year, 1, 3);
    lines->addWidget(makeLabel(QStringLiteral("Label5"), QStringLiteral("年"), top), 1, 4);
    m_month = box("txtMonth", 2);
    lines->addWidget(m_month, 1, 5);
    lines->addWidget(makeLabel(QStringLiteral("Label6"), QStringLiteral("月"), top), 1, 6);
    m_dayBox = box("txtDay", 2);
    lines->addWidget(m_dayBox, 1, 7);
    lines->addWidget(makeLabel(QStringLiteral("Label7"), QStringLiteral("日"), top), 1, 8);
    root->addWidget(top);

    auto* middle = new QWidget(this);
    auto* stack = new QGridLayout(middle);
    m_js = WeightGrid::create(middle);
    // The grid works on the form's own m_table, so showDay fills what it displays and takeEdits
    // reads what was typed.
    m_weights = new WeightGrid(m_js, m_table, this);
    // The weight grid spans both rows of the layout. The pick lists share its upper cell and the
    // row grid its lower one, so which of them is visible decides what the user sees.
    stack->addWidget(m_js, 0, 0, 2, 1);
    m_datKoj = new DataControl(this);
    m_datKoj->setObjectName(QStringLiteral("datKoj"));
    m_dbgKoj = makeListGrid(QStringLiteral("dbgKoj"), middle);
    stack->addWidget(m_dbgKoj, 0, 0);
    m_datKoba = new DataControl(this);
    m_datKoba->setObjectName(QStringLiteral("datKoba"));
    m_dbgKoba = makeListGrid(QStringLiteral("dbgKoba"), middle);
    stack->addWidget(m_dbgKoba, 0, 0);
    // The pick lists open over the weight grid, as drop-down lists do.
    for (DataGrid* list : {m_dbgKoj, m_dbgKoba})
        list->setProperty("qmvOverlay", true);
    m_data1 = new DataControl(this);
    m_data1->setObjectName(QStringLiteral("Data1"));
    m_syusei = new DataGrid(middle);
    m_syusei->setObjectName(QStringLiteral("syusei"));
    stack->addWidget(m_syusei, 1, 0);
    root->addWidget(middle, 1);

    auto* bottom = makePanel(QStringLiteral("SSPanel2"), this);
    auto* row = new QHBoxLayout(bottom);
    auto* hints = new QVBoxLayout;
    hints->addWidget(makeLabel(QStringLiteral("Label3"), QStringLiteral("[F1]=工事NO入力"), bottom));
    hints->addWidget(makeLabel(QStringLiteral("Label4"), QStringLiteral("[F2]=加工場NO入力"), bottom));
    row->addLayout(hints, 1);
    m_edit = makeButton(QStringLiteral("cmdSyuusei"), QStringLiteral("重量入力    （F3）"), bottom, [this] { enterEditMode(); });
    m_undo = makeButton(QStringLiteral("cmdModosi"), QStringLiteral("  値戻し    （F5）"), bottom, [] {});
    m_update = makeButton(QStringLiteral("cmdKousin"), QStringLiteral(" 更   新    （F12）"), bottom, [this] { update(); });
    m_exit = makeButton(QStringLiteral("cmdExit"), QStringLiteral(" 終   了    （Esc）"), bottom, [this] { exitForm(); });
    for (QPushButton* b : {m_edit, m_undo, m_update, m_exit})
        row->addWidget(b);
    root->addWidget(bottom);
}

void NIPPOSYUSEI::Form_Load()
{
    // The mode is read before the grids are set up, because setUpTableGrid decides by it whether
    // the row grid is used. A missing setting counts as 0.
    m_app.session.ShukkabiMode = static_cast<int16_t>(
        Settings::GetSettingInt(QStringLiteral("Dador"), QStringLiteral("出荷日設定"), QStringLiteral("出荷日"), 0));
    CenterForm(this);
    try {
        auto zorez = DatabaseRegistry::open(QString::fromLatin1(schema::kZorez), false);
        m_datKoj->setDatabase(zorez);
        m_datKoj->setRecordSource(QStringLiteral("T_工事"));
        m_dbgKoj->setDataSource(m_datKoj);
        m_datKoba->setDatabase(zorez);
        m_datKoba->setRecordSource(QStringLiteral("T_加工場"));
        m_dbgKoba->setDataSource(m_datKoba);
    } catch (const std::exception&) {
        // The lists only help to find a number; the look-up says what failed.
    }
    setColumns(m_dbgKoj, {{"工事No", "工事No", 1200}, {"工事名", "工事名", 5000}});
    setColumns(m_dbgKoba, {{"加工場コード", "加工場コード", 1400}, {"加工場名", "加工場名", 4000}});
    m_dbgKoj->ReBind();
    m_dbgKoba->ReBind();
    m_editMode = false;
    // The button comes on in boxesChanged once all five boxes have text.
    m_edit->setEnabled(false);
    m_undo->setEnabled(false);
    // Nothing to write until a day has been loaded.
    m_update->setEnabled(false);
    setUpTableGrid();
    setUpWeightGrid();
    // The lists start hidden; they appear when their box gets the focus or on F1 and F2.
    m_dbgKoj->setVisible(false);
    m_dbgKoba->setVisible(false);
}

void NIPPOSYUSEI::Form_Activate()
{
    m_project->setFocus();
}

void NIPPOSYUSEI::setUpWeightGrid()
{
    m_table.labelsOnly();
    // Only a diameter that one row of the loaded day carries takes a value.
    m_weights->rowEditable = [this](int row) {
        // The twelve diameters are rows 0 to 11. The tests for a loaded day and for the range come
        // first, so sizes is never indexed without a day or outside those rows.
        return m_day && row >= 0 && row < 12 && m_day->sizes[size_t(row)].editable();
    };
    // Why a diameter takes no value is said at the first key typed into it;
    // the keys after it go nowhere, as in the locked cells, until the
    // keyboard has been on another row.
    m_weights->rowRefused = [this](int row) {
        if (!m_day || row == m_refusalSaid)
            return;
        // The row is noted before the box opens, so further keys find it already explained. Typing
        // 123 into a refused row shows one box, not three.
        m_refusalSaid = row;
        MsgBox(refusedDiameterMessage(m_day->sizes[size_t(row)], WeightTable::rowLabel(row)),
               Mb::OKOnly | Mb::Exclamation, QStringLiteral("入力エラー"));
    };
    m_weights->grid()->RowColChange = [this](const QVariant&, int) {
        // A move to another column of the same row keeps the note; only a change of row clears it.
        if (m_weights->grid()->currentPosition() != m_refusalSaid)
            m_refusalSaid = -1;
    };
    m_weights->changed = [this] {
        // From here on m_day holds the typed weights; update reads them there and not from the
        // grid.
        if (m_day)
            takeEdits(*m_day, m_table);
        QApplication::processEvents();
    };
    m_weights->refresh();
}

void NIPPOSYUSEI::setUpTableGrid()
{
    m_syusei->setVisible(m_app.session.ShukkabiMode == 1);
    // In any other mode m_data1 gets no database, which is why lookUpProject tests the mode again
    // before it sets a record source.
    if (m_app.session.ShukkabiMode != 1)
        return;
    m_data1->setDatabase(m_app.session.dbTorvel);
    // Project 0 lies outside the accepted numbers 1 to 500; lookUpProject replaces this selection
    // once a project has been entered.
    const EntrySelection sel = projectEntries(0);
    m_data1->setRecordSource({QStringLiteral("T_日報月報"), sel.where, sel.params, sel.orderBy});
    m_syusei->setDataSource(m_data1);
    setColumns(m_syusei, {{"日付", "転日付", 2000},
                          {"工事No", "工事No", 1200},
                          {"職長番号", "加工場コード", 1200},
                          {"備考メモ", "備考", 4000},
                          {"階", "行", 1200},
                          {"重量", "取付重量", 1200}});
    m_syusei->Columns(kDateCol).setAlignment(GridAlign::Center);
    m_syusei->Columns(kWeightCol).setNumberFormat(FormatTextEvent);
    m_syusei->setAllowAddNew(true);
    m_syusei->setAllowDelete(true);
    m_syusei->setAllowUpdate(true);
    // Weights are kept in ten-thousandths of a kilogram; the grid shows kilograms.
    m_syusei->FormatText = [](int col, QVariant& value, const QVariant&) {
        // Null and empty cells stay as they are instead of turning into a zero weight. A stored
        // 1234500 stands for 123.45 kg.
        if (col == kWeightCol && !value.isNull() && value.toString() != QString())
            value = Currency::fromRaw(value.toLongLong()).toString();
    };
    // Turns what was typed into the stored form: a date into ISO text, a weight into
    // ten-thousandths, so 12.5 kg becomes 125000. Text that cannot be read is not converted here,
    // and the update is not cancelled; the check of the whole row follows in Validate.
    m_syusei->BeforeColUpdate = [this](int col, const QVariant&, bool& cancel) {
        const QString typed = m_syusei->Text();
        if (col == kDateCol) {
            if (const auto d = vb::ParseDate(typed.trimmed()))
                m_syusei->Columns(col).setValue(d->toString(Qt::ISODate));
        } else if (col == kWeightCol) {
            if (const auto w = readWeightCell(typed))
                m_syusei->Columns(col).setValue(qint64(w->raw()));
        }
        Q_UNUSED(cancel);
    };
    m_data1->Validate = [this](DataAction, bool& cancel) {
        auto text = [this](const char* field) { return m_data1->field(QString::fromUtf8(field)).toString(); };
        // The stored number is turned back into kilograms, since the check takes the weight as
        // text like the other fields. A null weight is passed as an empty string.
        const QVariant raw = m_data1->field(QStringLiteral("取付重量"));
        const QString weight = raw.isNull() ? QString() : Currency::fromRaw(raw.toLongLong()).toString();
        const QString fault = checkShippingRow(text("転日付"), text("工事No"), text("加工場コード"), text("行"), weight);
        // An empty fault text means the row is accepted; any other text stops the save and is
        // shown to the user.
        if (!fault.isEmpty()) {
            cancel = true;
            MsgBox(fault, Mb::OKOnly + Mb::Exclamation);
        }
    };
    m_syusei->BeforeDelete = [](bool& cancel) {
        // Anything but Yes cancels the deletion, and No is the default button.
        cancel = MsgBox(QStringLiteral("この行を削除してもよいですか？"), Mb::YesNo + Mb::Question + Mb::DefaultButton2)
                 != Mb::Yes;
    };
}

// Returns a pointer the caller does not own, or null when the database cannot be opened. Both
// look-ups call this, so m_stockSaid limits the failure message to one for the life of the form.
Database* NIPPOSYUSEI::stockDatabase()
{
    try {
        return DatabaseRegistry::open(QString::fromLatin1(schema::kZorez), false).get();
    } catch (const std::exception& e) {
        if (!m_stockSaid)
            shared::sayFailure(formName(), QStringLiteral("在庫データベース ZOREZ.MDB を開けません。"), e);
        m_stockSaid = true;
        return nullptr;
    }
}

void NIPPOSYUSEI::lookUpProject()
{
    // Val gives 0 for an empty or non-numeric text, so the range test covers those too. An
    // unaccepted number leaves the focus where it is.
    const int n = static_cast<int>(vb::Val(m_project->text()));
    if (n < 1 || n > 500)
        return;
    if (Database* zorez = stockDatabase()) {
        if (const auto name = stockProjectName(*zorez, n))
            m_projectName->setText(*name);
    } else {
        m_projectName->clear();
    }
    if (m_app.session.ShukkabiMode == 1) {
        const EntrySelection sel = projectEntries(n);
        m_data1->setRecordSource({QStringLiteral("T_日報月報"), sel.where, sel.params, sel.orderBy});
        m_syusei->ReBind();
    }
    // The focus moves on even when no name could be read: the name is only information, and the
    // day is loaded by number.
    m_yard->setFocus();
}

void NIPPOSYUSEI::lookUpYard()
{
    // Works as lookUpProject does, with yards running from 1 to 6.
    const int n = static_cast<int>(vb::Val(m_yard->text()));
    if (n < 1 || n > 6)
        return;
    if (Database* zorez = stockDatabase()) {
        if (const auto name = stockYardName(*zorez, n))
            m_yardName->setText(*name);
    } else {
        m_yardName->clear();
    }
    m_year->setFocus();
}

void NIPPOSYUSEI::loadDay()
{
    // All parts are read from the boxes again, because the user may have changed one after passing
    // it. An unreadable date becomes an invalid QDate, so the key can still be built and judged as
    // a whole.
    const DayKey key{static_cast<int32_t>(vb::Val(m_project->text())), static_cast<int32_t>(vb::Val(m_yard->text())),
                     readTypedDate(m_app.session, m_year->text(), m_month->text(), m_dayBox->text()).value_or(QDate())};
    if (!validDayKey(key)) {
        Beep();
        // The first bad part in entry order gets the focus: with project 600 and yard 9 it is the
        // project box. When both numbers are in range the date is at fault, and the day box stands
        // for all of it.
        TextBox* wrong = key.project < 1 || key.project > 500 ? m_project
                         : key.yard < 1 || key.yard > 6       ? m_yard
                                                              : m_dayBox;
        wrong->setFocus();
        wrong->selectAll();
        return;
    }
    DailyEntries entries(*m_app.session.dbTorvel);
    // The qualification is needed because this class has a member of the same name, which would
    // otherwise be found first.
    auto day = shared::tally::loadDay(entries, key);
    if (!day) {
        MsgBox(QStringLiteral("この日付のデータは、存在しません"), Mb::OKOnly + Mb::Critical);
        m_year->setFocus();
        return;
    }
    // The day is stored before the grid is refreshed, since rowEditable and rowRefused look at
    // m_day to decide which diameters take a value.
    m_day = std::move(day);
    m_update->setEnabled(true);
    showDay(*m_day, m_table);
    m_weights->refresh();
    QApplication::processEvents();
    m_edit->setFocus();
}

void NIPPOSYUSEI::enterEditMode()
{
    // This flag gives Esc its second meaning: while it is set, Form_KeyDown ends the input instead
    // of closing the form.
    m_editMode = true;
    MsgBox(QStringLiteral("重量の修正入力作業を中断する場合は、ESCキーを押して下さい"), Mb::OKOnly + Mb::Information);
    m_exit->setEnabled(false);
    // A refusal already explained during an earlier input is explained again in this one.
    m_refusalSaid = -1;
    m_weights->beginInput();
}

void NIPPOSYUSEI::leaveEditMode()
{
    // Only the input ends here. Weights already taken over stay in m_day, and a later update still
    // writes them.
    m_weights->endInput();
    m_edit->setEnabled(true);
    m_undo->setEnabled(true);
    m_exit->setEnabled(true);
    m_editMode = false;
}

void NIPPOSYUSEI::update()
{
    if (!m_day)
        return;
    // The cell still being typed in has to be finished first, as writeDay sees only what has
    // reached m_day.
    m_weights->commitEdit();
    int changed = 0;
    try {
        DailyEntries entries(*m_app.session.dbTorvel);
        changed = writeDay(entries, *m_day);
    } catch (const std::exception& e) {
        // After a failure the form stays open with the day still loaded.
        shared::sayFailure(formName(), QStringLiteral("データを更新できませんでした。"), e);
        return;
    }
    // The result is the number of rows changed. Zero leaves the form open for more input, while
    // any other result ends with the return to the menu.
    if (changed == 0) {
        MsgBox(QStringLiteral("変更されたデータはありません"));
        return;
    }
    QApplication::processEvents();
    MsgBox(QStringLiteral("データを更新しました（%1 行）").arg(changed));
    exitForm();
}

void NIPPOSYUSEI::exitForm()
{
    // The navigator is taken before the unload, as nothing of this form may be needed after it.
    Navigator& nav = navigator();
    nav.unload(formName());
    nav.show(QStringLiteral("NIPOMENU"));
}

void NIPPOSYUSEI::boxesChanged()
{
    // A single empty box ends the check without touching the buttons. Project, yard, year and
    // month alone are not enough; the buttons come on when the day is filled in as well.
    for (TextBox* b : {m_project, m_yard, m_year, m_month, m_dayBox})
        if (b->text().isEmpty())
            return;
    m_edit->setEnabled(true);
    m_undo->setEnabled(true);
}

bool NIPPOSYUSEI::Form_KeyDown(int vbKey, int)
{
    switch (vbKey) {
    case VbKey::Escape:
        if (m_editMode)
            leaveEditMode();
        else
            exitForm();
        return true;
    case VbKey::F1:
        // The list is shown explicitly because a box that already has the focus gets no new focus
        // event, and controlGotFocus would not run.
        m_dbgKoj->setVisible(true);
        m_project->setFocus();
        return true;
    case VbKey::F2:
        m_dbgKoba->setVisible(true);
        m_yard->setFocus();
        return true;
    case VbKey::F3: runReported(formName(), [this] { enterEditMode(); }); return true;
    case VbKey::F5:
        return true;
    default:
        return false;
    }
}

bool NIPPOSYUSEI::controlKeyDown(QWidget* control, int vbKey, int shift)
{
    auto* box = qobject_cast<TextBox*>(control);
    if (!box)
        return false;
    // Pasting is swallowed because controlKeyPress filters single typed characters only, and
    // pasted text would get past it.
    if (isPasteKey(vbKey, shift))
        return true;
    const bool enter = vbKey == VbKey::Return;
    if (box == m_project) {
        if (enter)
            lookUpProject();
        else if (vbKey == VbKey::PageUp || vbKey == VbKey::PageDown)
            moveRecord(m_datKoj, m_dbgKoj, vbKey == VbKey::PageUp ? -20 : 20);
        // Up is swallowed although nothing happens, as no box comes before this one. The page keys
        // move the project list by 20 rows while the focus stays in the box.
        return enter || vbKey == VbKey::Up || vbKey == VbKey::PageUp || vbKey == VbKey::PageDown;
    }
    if (box == m_yard) {
        if (enter)
            lookUpYard();
        else if (vbKey == VbKey::Up)
            m_project->setFocus();
        return enter || vbKey == VbKey::Up;
    }
    // Up leads back from day to month to year. The year box has no predecessor in this chain, so
    // its Up is passed on as not handled.
    TextBox* before = box == m_dayBox ? m_month : box == m_month ? m_year : nullptr;
    if (vbKey == VbKey::Up && before) {
        before->setFocus();
        return true;
    }
    if (!enter)
        return false;
    bool ok = false;
    if (box == m_year) {
        // The optional is tested before its value is compared; a year that cannot be read and one
        // before 1990 are refused alike.
        const auto y = readTypedYear(m_app.session, box->text());
        ok = y && *y >= 1990;
        if (ok)
            m_month->setFocus();
    } else if (box == m_month) {
        ok = readTypedMonth(box->text()).has_value();
        if (ok)
            m_dayBox->setFocus();
    } else {
        // This is a rough check only: 31 passes even when the month is February. Whether the full
        // date exists is settled in loadDay, where the three parts come together.
        const int d = static_cast<int>(vb::Val(box->text()));
        ok = d >= 1 && d <= 31;
        if (ok)
            runReported(formName(), [this] { loadDay(); });
    }
    // A refused entry is selected so that the next digit replaces it. Enter counts as handled
    // either way.
    if (!ok)
        box->selectAll();
    return true;
}

void NIPPOSYUSEI::controlKeyPress(QWidget* control, int* ascii)
{
    if (qobject_cast<TextBox*>(control))
        digitsOnly(ascii);
}

void NIPPOSYUSEI::controlGotFocus(QWidget* control)
{
    if (control == m_project) {
        m_dbgKoj->setVisible(true);
        m_project->selectAll();
    } else if (control == m_yard) {
        m_dbgKoba->setVisible(true);
        m_yard->selectAll();
    } else if (control == m_year || control == m_month || control == m_dayBox) {
        // The cast holds because the condition has just matched the control to one of three
        // TextBox members.
        auto* box = static_cast<TextBox*>(control);
        // Only an empty box gets today's part, so a typed value survives coming back to it. On 5
        // March the month box receives 03 and the day box 05. Setting the text also runs
        // boxesChanged, so entering the day box can be what enables the weight input.
        if (box->text().isEmpty())
            box->setText(vb::FormatDate(SystemInfo::now().date(), box == m_year    ? QStringLiteral("yyyy")
                                                                  : box == m_month ? QStringLiteral("mm")
                                                                                   : QStringLiteral("dd")));
        box->selectAll();
    }
}

void NIPPOSYUSEI::controlLostFocus(QWidget* control)
{
    // Each list closes with its own box, so the weight grid beneath it is uncovered again once the
    // focus has moved on.
    if (control == m_project)
        m_dbgKoj->setVisible(false);
    else if (control == m_yard)
        m_dbgKoba->setVisible(false);
}

} // namespace qmv::zoriri
