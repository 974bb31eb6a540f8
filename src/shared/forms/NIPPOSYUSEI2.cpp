/*
 * Shows one project's shipping entries in an editable list and moves a block of them to a new
 * date. Form_Load connects the data control to the grid; Form_Activate selects the rows of the
 * current site number and resets the screen. The update button works in two presses, tracked by
 * m_phase: the first shows nine number boxes, the second runs correct(), which checks them, writes
 * through DailyEntries and reads the list again. Enter and Up walk the boxes in between. Rows
 * edited in the grid itself pass the Validate handler instead.
 */
#include "shared/forms/NIPPOSYUSEI2.h"

#include "platform/core/MessageService.h"
#include "platform/core/SettingsStore.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/TextBox.h"
#include "shared/Session.h"
#include "shared/forms/transfer/WeightGrid.h"
#include "shared/tally/DayCorrection.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qmv::shared {

using namespace shared::tally;

namespace {

// Positions in the column list that Form_Activate gives setColumns: 登録No is 0, 階 1, 日付 2. If that
// list is reordered, these must follow, or the date rewrite in setUpList acts on another column.
constexpr int kRegisteredCol = 0;
constexpr int kDateCol = 2;

const QString kUpdateCaption = QStringLiteral(" 更   新    （F12）");
const QString kRegisterCaption = QStringLiteral(" 登   録    （F12）");

// What Enter accepts in each box before it moves on (the correction itself
// checks all nine again when it runs).
struct BoxRange {
    int low;
    int high;
};
// One entry per box in m_boxes order: registered number, old year, month and day, first and last
// floor, new year, month and day. Each box is judged alone, so day 31 passes with month 4, and
// floors 5 to 2 pass too; readRedating gets all nine together.
constexpr std::array<BoxRange, 9> kRanges{{{INT_MIN, INT_MAX}, {2, 50}, {1, 12}, {1, 31}, {-3, 78}, {-3, 78},
                                           {2, 50}, {1, 12}, {1, 31}}};

} // namespace

NIPPOSYUSEI2::NIPPOSYUSEI2(Navigator& nav, Session& session, ShippingCorrectionVariant variant)
    : ControlForm(nav, variant.formName), m_session(session), m_variant(std::move(variant))
{
    setWindowTitle(QStringLiteral("日報修正"));
    buildScreen();
    setBackground(QColor(0xC0, 0xFF, 0xC0));
    setKeyPreview(true);
}

void NIPPOSYUSEI2::buildScreen()
{
    auto* root = new QVBoxLayout(this);
    buildHiddenPanel(this);
    root->addWidget(m_hidden);

    m_data1 = new DataControl(this);
    m_data1->setObjectName(QStringLiteral("Data1"));
    m_syusei = new DataGrid(this);
    m_syusei->setObjectName(QStringLiteral("syusei"));
    root->addWidget(m_syusei, 1);

    auto* bottom = makePanel(QStringLiteral("SSPanel2"), this);
    auto* grid = new QGridLayout(bottom);
    int label = 0;
    // Numbers the labels in call order, so one inserted midway renames those after it. Each must
    // also go into m_boxLabels, or showBoxes would not hide it.
    auto addLabel = [&](const QString& text, int row, int col) {
        QLabel* l = makeLabel(QStringLiteral("Label%1").arg(++label), text, bottom);
        m_boxLabels << l;
        grid->addWidget(l, row, col);
    };
    // Index 0 becomes Text1, index 8 Text9. showBoxes uses all nine pointers without a null check,
    // so every index needs its call below.
    auto addBox = [&](int index, int row, int col) {
        TextBox* b = makeTextBox(QStringLiteral("Text%1").arg(index + 1), bottom, 0, ImeMode::Off);
        b->setAlignment(Qt::AlignRight);
        fitWidth(b, 4, true);
        noPasteMenu(b);
        m_boxes[size_t(index)] = b;
        grid->addWidget(b, row, col);
    };
    addLabel(QStringLiteral("登録No"), 0, 0);
    addBox(0, 0, 1);
    addBox(1, 0, 2);
    addLabel(QStringLiteral("年"), 0, 3);
    addBox(2, 0, 4);
    addLabel(QStringLiteral("月"), 0, 5);
    addBox(3, 0, 6);
    addLabel(QStringLiteral("日"), 0, 7);
    addBox(4, 0, 8);
    addLabel(QStringLiteral("階から"), 0, 9);
    addBox(5, 0, 10);
    addLabel(QStringLiteral("階までを"), 0, 11);
    addBox(6, 1, 2);
    addLabel(QStringLiteral("年"), 1, 3);
    addBox(7, 1, 4);
    addLabel(QStringLiteral("月"), 1, 5);
    addBox(8, 1, 6);
    addLabel(QStringLiteral("日"), 1, 7);
    addLabel(QStringLiteral("に修正"), 1, 8);
    QLabel* prompt = makeLabel(QStringLiteral("Label%1").arg(++label), QStringLiteral("登録番号、年、月、日、階を入力してください"), bottom);
    m_boxLabels << prompt;
    grid->addWidget(prompt, 2, 0, 1, 12);
    m_update = makeButton(QStringLiteral("cmdKousin"), kUpdateCaption, bottom, [this] { update(); });
    m_exit = makeButton(QStringLiteral("cmdExit"), QStringLiteral(" 終   了    （Esc）"), bottom, [this] { exitForm(); });
    grid->addWidget(m_update, 0, 13, 3, 1);
    grid->addWidget(m_exit, 0, 14, 3, 1);
    root->addWidget(bottom);
}

// The day-weight correction that this screen carries but never shows: its
// boxes, its two buttons (disabled) and the transfer screens' weight grid.
void NIPPOSYUSEI2::buildHiddenPanel(QWidget* parent)
{
    m_hidden = makePanel(QStringLiteral("SSPanel1"), parent);
    auto* row = new QHBoxLayout(m_hidden);
    // hiddenStockTransfer finds these boxes by object name, and Form_Load the two buttons below,
    // so the names must agree.
    for (const char* name : {"txtKojNo", "txtKoba", "txtYear", "txtMonth", "txtDay"})
        row->addWidget(makeTextBox(QString::fromLatin1(name), m_hidden, 4, ImeMode::Off, true));
    m_js = WeightGrid::create(m_hidden);
    m_weights = new WeightGrid(m_js, m_table, this);
    row->addWidget(m_js);
    for (auto [name, caption] : {std::pair{"cmdSyuusei", "重量入力    （F3）"}, std::pair{"cmdModosi", "  値戻し    （F5）"}})
        row->addWidget(makeButton(QString::fromLatin1(name), QString::fromUtf8(caption), m_hidden, [] {}));
    m_hidden->setVisible(false);
}

void NIPPOSYUSEI2::Form_Load()
{
    m_session.ShukkabiMode = static_cast<int16_t>(
        Settings::GetSettingInt(QStringLiteral("Dador"), QStringLiteral("出荷日設定"), QStringLiteral("出荷日"), 0));
    fillScreen();
    for (const char* name : {"cmdSyuusei", "cmdModosi"})
        control<QPushButton>(QString::fromLatin1(name))->setEnabled(false);
    m_table.labelsOnly();
    m_weights->refresh();
    m_data1->setDatabase(m_session.dbTorvel);
    m_syusei->setDataSource(m_data1);
    setUpList();
}

void NIPPOSYUSEI2::setUpList()
{
    m_syusei->setAllowAddNew(false);
    m_syusei->setAllowDelete(false);
    m_syusei->setAllowUpdate(true);
    // A date that parses is rewritten as ISO text before the cell is stored, so 2024/4/1 becomes
    // 2024-04-01. Text that is no date stays as typed and is left to the check in Validate.
    m_syusei->BeforeColUpdate = [this](int col, const QVariant&, bool&) {
        if (col != kDateCol)
            return;
        if (const auto d = vb::ParseDate(m_syusei->Text().trimmed()))
            m_syusei->Columns(col).setValue(d->toString(Qt::ISODate));
    };
    // A changed row is written only when it holds a date, a whole registered
    // number and a floor of the processing list.
    m_data1->Validate = [this](DataAction, bool& cancel) {
        if (m_data1->EditMode() == 0)
            return;
        auto text = [this](const char* field) { return gridValueText(m_data1->field(QString::fromUtf8(field))); };
        const QString fault = checkRedatedRow(text("転日付"), text("本数"), text("行"));
        if (!fault.isEmpty()) {
            cancel = true;
            MsgBox(fault, Mb::OKOnly + Mb::Exclamation);
        }
    };
}

// Looks up the site number at each activation, so the list follows a change of the current
// project. A correction left half-way goes back to phase 0 with its boxes hidden, though their
// texts are not cleared.
void NIPPOSYUSEI2::Form_Activate()
{
    showBoxes(false);
    m_phase = 0;
    m_update->setText(kUpdateCaption);
    m_site = siteNumberOf(*m_session.dbTorvel, m_session.CurKojNo);
    // Without a site number nothing can be selected: an empty list.
    const EntrySelection sel = shippingEntries(m_site.value_or(0));
    QVariantList params = sel.params;
    // A null parameter replaces the 0 that value_or supplied: an SQL comparison with null matches
    // no row, while 0 could match one.
    if (!m_site)
        params = {QVariant()};
    m_data1->setRecordSource({QStringLiteral("T_日報月報"), sel.where, params, sel.orderBy});
    setColumns(m_syusei,
               {{"登録No", "本数", 1200}, {"階", "行", 1200}, {"日付", "転日付", 2000}, {"備考メモ", "備考", 8000}});
    setListFont(m_syusei, 11);
    m_syusei->Columns(kRegisteredCol).setAlignment(GridAlign::Right);
    m_syusei->ReBind();
    if (!m_site) {
        MsgBox(QStringLiteral("この工事の現場番号が登録されていません。\r工事名登録で現場番号を登録して下さい。"),
               Mb::OKOnly + Mb::Critical);
        m_update->setVisible(false);
        return;
    }
    if (m_data1->RecordCount() == 0) {
        MsgBox(QStringLiteral("この工事のデータは、存在しません"), Mb::OKOnly + Mb::Critical);
        m_syusei->setVisible(false);
        m_update->setVisible(false);
        return;
    }
    m_syusei->setVisible(true);
    m_update->setVisible(true);
    m_update->setFocus();
}

void NIPPOSYUSEI2::showBoxes(bool shown)
{
    for (TextBox* b : m_boxes)
        b->setVisible(shown);
    for (QWidget* l : m_boxLabels)
        l->setVisible(shown);
}

// m_phase alone decides what a press does; the caption is only a cue. The second press therefore
// runs the correction even if Enter has not gone through all the boxes.
void NIPPOSYUSEI2::update()
{
    if (m_phase == 0) {
        showBoxes(true);
        m_boxes[0]->setFocus();
        m_phase = 1;
        return;
    }
    correct();
}

// With the boxes 12, 6, 4, 1, 2, 5, 6, 4, 3, the entries of registered number 12 dated year 6,
// month 4, day 1 on floors 2 to 5 move to day 3. A fault leaves the boxes and phase 1 as they are,
// so the input can be mended and the button pressed again.
void NIPPOSYUSEI2::correct()
{
    auto t = [this](int i) { return m_boxes[size_t(i)]->text(); };
    const RedatingBoxes boxes{t(0), t(1), t(2), t(3), t(4), t(5), t(6), t(7), t(8)};
    Redating r;
    const QString fault = readRedating(boxes, r);
    if (!fault.isEmpty()) {
        MsgBox(fault, Mb::OKOnly + Mb::Exclamation);
        return;
    }
    // Keeps an empty m_site from being dereferenced below; Form_Activate also hides the button in
    // that case.
    if (!m_site)
        return;
    DailyEntries entries(*m_session.dbTorvel);
    const int changed = entries.redate(*m_site, r);
    // Changed rows show their new date where they were.
    m_data1->Refresh();
    m_syusei->ReBind();
    showBoxes(false);
    m_update->setText(kUpdateCaption);
    m_phase = 0;
    MsgBox(QStringLiteral("%1 件の日付を修正しました").arg(changed), Mb::OKOnly + Mb::Information);
}

void NIPPOSYUSEI2::exitForm()
{
    Navigator& nav = navigator();
    nav.unload(formName());
    if (m_variant.beforeReturn)
        m_variant.beforeReturn();
    nav.show(m_variant.returnTo);
}

// The date is joined as typed, without padding: 2024, 4 and 1 give 2024/4/1. The form ends whether
// or not a message comes back.
void NIPPOSYUSEI2::hiddenStockTransfer()
{
    if (!m_variant.stockTransfer)
        return;
    auto box = [this](const char* name) { return control<TextBox>(QString::fromLatin1(name))->text().trimmed(); };
    const int32_t project = static_cast<int32_t>(vb::Val(box("txtKojNo")));
    const QString date = QStringLiteral("%1/%2/%3").arg(box("txtYear"), box("txtMonth"), box("txtDay"));
    const QString said = m_variant.stockTransfer(m_session, project, 0, date);
    if (!said.isEmpty())
        MsgBox(said, Mb::OKOnly);
    exitForm();
}

bool NIPPOSYUSEI2::Form_KeyDown(int vbKey, int)
{
    switch (vbKey) {
    case VbKey::Escape:
        exitForm();
        return true;
    case VbKey::F1:
    case VbKey::F2:
    case VbKey::F3:
    case VbKey::F5:
        // The weight panel they served is never shown.
        return true;
    default:
        return false;
    }
}

bool NIPPOSYUSEI2::controlKeyDown(QWidget* control, int vbKey, int shift)
{
    auto* box = qobject_cast<TextBox*>(control);
    const auto it = std::find(m_boxes.begin(), m_boxes.end(), box);
    if (!box || it == m_boxes.end())
        return false;
    // Paste is consumed because pasted text would not pass through the key filter in
    // controlKeyPress.
    if (isPasteKey(vbKey, shift))
        return true;
    const int i = int(it - m_boxes.begin());
    if (vbKey == VbKey::Up) {
        if (i > 0)
            m_boxes[size_t(i - 1)]->setFocus();
        return i > 0;
    }
    if (vbKey != VbKey::Return)
        return false;
    // A month of 13 lies outside 1 to 12, so Enter is consumed and the focus stays. After the
    // ninth box the button takes the focus under its register caption, which lasts until correct()
    // succeeds or the form is activated again.
    const double value = vb::Val(box->text());
    if (value < kRanges[size_t(i)].low || value > kRanges[size_t(i)].high)
        return true;  // the caret stays, without a message
    if (i < 8) {
        m_boxes[size_t(i + 1)]->setFocus();
    } else {
        m_update->setText(kRegisterCaption);
        m_update->setFocus();
    }
    return true;
}

void NIPPOSYUSEI2::controlKeyPress(QWidget* control, int* ascii)
{
    auto* box = qobject_cast<TextBox*>(control);
    if (!box || std::find(m_boxes.begin(), m_boxes.end(), box) == m_boxes.end())
        return;
    // The floors take a leading minus (the basement floors).
    const bool floorBox = box == m_boxes[4] || box == m_boxes[5];
    // Returning leaves the key unchanged, so the minus is typed: once, and only at the start, as
    // in -3. Any other key goes to digitsOnly.
    if (floorBox && *ascii == '-' && box->cursorPosition() == 0 && !box->text().contains(QLatin1Char('-')))
        return;
    digitsOnly(ascii);
}

void NIPPOSYUSEI2::controlGotFocus(QWidget* control)
{
    // Selecting the old text lets the first typed key replace it. This holds for any TextBox
    // passed in, not just the nine.
    if (auto* box = qobject_cast<TextBox*>(control))
        box->selectAll();
}

} // namespace qmv::shared
