/*
 * Builds the layout shared by the report screens and drives them through two states. In state 0
 * the input band is open and F1 goes to the subclass's inputF1; showTable fills the grid and
 * enterShown moves to state 1, where F1 prints and returns to NIPOMENU. The grid takes its cells
 * from m_supply through callbacks, so the supply must hold the new rows before the grid is
 * rebound. The 定尺/取付 choice is kept in m_app.TeiToriKubun, from which basis() derives the weight
 * basis.
 */
#include "zoriri/forms/ReportFrame.h"

#include "platform/core/MessageService.h"
#include "platform/core/SettingsStore.h"
#include "platform/core/SystemInfo.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/Application.h"
#include "platform/ui/TextBox.h"
#include "shared/CommandFailure.h"
#include "shared/DateEra.h"
#include "shared/forms/PrintProgress.h"
#include "shared/tally/ProductionTables.h"
#include "zoriri/engine/StartUp.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace qmv::zoriri {

using namespace shared::tally;

// Creates the widgets only. The timer is not started and the clock is empty until Form_Load runs,
// and the input band stays empty until addBox and addInputLabel put something into it.
ReportFrame::ReportFrame(Navigator& nav, ZoririApp& app, const QString& formName, const QString& caption,
                         const QString& title, const QString& tableName, const QString& settingApp)
    : PickListForm(nav, app, formName), m_settingApp(settingApp)
{
    setWindowTitle(caption);
    fillScreen();
    setBackground(QColor(0xC0, 0xC0, 0xFF));
    auto* root = new QVBoxLayout(this);

    auto* top = makePanel(QStringLiteral("SSPanel1"), this);
    auto* topRow = new QHBoxLayout(top);
    m_toggle = makeButton(QStringLiteral("SSCommand1"), QStringLiteral("定尺"), top, [this] { toggle(); });
    topRow->addWidget(m_toggle);
    m_title = makeLabel(QStringLiteral("lblTitle"), title, top);
    m_title->setAlignment(Qt::AlignCenter);
    QFont tf = m_title->font();
    tf.setPointSizeF(tf.pointSizeF() * 1.5);
    tf.setBold(true);
    m_title->setFont(tf);
    topRow->addWidget(m_title, 1);
    m_clock = makeLabel(QStringLiteral("lblDate"), QString(), top);
    m_clock->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // In the panel's own text colour: white would not stand out from the
    // screen's light back colour.
    m_clock->setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 11, QFont::Bold));
    topRow->addWidget(m_clock);
    root->addWidget(top);

    // Being a direct child of this panel is what marks a text box as an input box: the key,
    // character and focus handlers below compare parentWidget() with m_input. A box nested in
    // another container would miss the paste and digit rules.
    m_input = makePanel(QStringLiteral("SSPanel3"), this);
    m_inputRow = new QHBoxLayout(m_input);
    root->addWidget(m_input);

    m_middle = new QWidget(this);
    auto* middle = new QGridLayout(m_middle);
    middle->setContentsMargins(0, 0, 0, 0);
    m_table = makeListGrid(tableName, m_middle);
    m_table->setCellFont(QFont(QStringLiteral("MS ゴシック"), 11));
    m_table->ClassicRead = [this](const QVariant& key, int col, QVariant& value) { value = m_supply.cell(key, col); };
    m_table->ClassicWrite = [this](const QVariant& key, int col, const QVariant& value) {
        return m_supply.put(key, col, value.toString());
    };
    // The grid moves through the rows by key, not by number. A null key from the supply is
    // reported with position -1, so rowIndex is asked only about a key that exists.
    m_table->UnboundGetRelativeBookmark = [this](const QVariant& start, int offset, QVariant& key, int& position) {
        key = m_supply.relativeKey(start, offset);
        position = key.isNull() ? -1 : m_supply.rowIndex(key, 0);
    };
    middle->addWidget(m_table, 0, 0);
    root->addWidget(m_middle, 1);

    auto* bottom = makePanel(QStringLiteral("SSPanel2"), this);
    auto* bottomRow = new QHBoxLayout(bottom);
    m_mes = makeLabel(QStringLiteral("lblMes"), QString(), bottom);
    m_mes->setFont(QFont(QStringLiteral("ＭＳ ゴシック"), 12, QFont::Bold));
    bottomRow->addWidget(m_mes, 1);
    root->addWidget(bottom);

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, [this] { tick(); });
    setKeyPreview(true);
}

// Form_Load calls this once so that the date is there at once, then the timer repeats it every
// 1000 ms. The text holds the era date without a time of day, so it changes only when the date
// does.
void ReportFrame::tick()
{
    m_clock->setText(shared::Format_NewEra(SystemInfo::now().date(), QStringLiteral("ggge年m月d日"), 0).toString());
}

// Puts the screen into the input state. An override that does not call this leaves the clock
// stopped and the toggle at its constructor caption. A TeiToriKubun other than "2", an empty one
// included, is shown as 定尺.
void ReportFrame::Form_Load()
{
    tick();
    m_timer->start();
    m_state = 0;
    m_toggle->setText(m_app.TeiToriKubun == QLatin1String("2") ? QStringLiteral("取付") : QStringLiteral("定尺"));
    m_toggle->setEnabled(true);
}

// The caption itself is the state that is switched: 定尺 becomes 取付 with "2", anything else becomes
// 定尺 with "1". Caption, m_app.TeiToriKubun and the saved setting change together, so a new caption
// text has to be changed here and in Form_Load alike.
void ReportFrame::toggle()
{
    const bool toFitted = m_toggle->text() == QStringLiteral("定尺");
    m_toggle->setText(toFitted ? QStringLiteral("取付") : QStringLiteral("定尺"));
    m_app.TeiToriKubun = toFitted ? QStringLiteral("2") : QStringLiteral("1");
    Settings::SaveSetting(m_settingApp, QStringLiteral("印刷"), QStringLiteral("定尺取付区分"), m_app.TeiToriKubun);
    // Handles the waiting events before returning, which lets the new caption be painted; queued
    // keys and clicks are handled here too.
    QApplication::processEvents();
}

bool ReportFrame::Form_KeyDown(int vbKey, int)
{
    // Keys and clicks that arrive while a print runs go nowhere.
    if (m_printing)
        return true;
    switch (vbKey) {
    case VbKey::F1:
        if (m_state == 1)
            runReported(formName(), [this] { printAndClose(); });
        else
            inputF1();
        return true;
    case VbKey::F5:
        return consumesF5();
    case VbKey::Escape:
        exitToMenu();
        return true;
    default:
        return false;
    }
}

// Prints with the form disabled and m_printing set, because the progress window can let events
// through during the run. After a std::exception the form is usable again and m_state is still 1,
// so F1 can start another print; after success the screen closes.
void ReportFrame::printAndClose()
{
    m_printing = true;
    setEnabled(false);
    try {
        // PRINTDLG without its page, as the production reports show it; it
        // goes with this scope, before a failure is said.
        shared::PrintProgress progress(this, shared::PrintProgress::PageShown::No);
        print(progress.callback());
    } catch (const std::exception& e) {
        // Has to come before the setFocus below, as a disabled widget cannot take the focus.
        setEnabled(true);
        m_printing = false;
        shared::sayFailure(formName(), QStringLiteral("印刷できませんでした。"), e);
        m_table->setFocus();
        return;
    }
    setEnabled(true);
    m_printing = false;
    exitToMenu();
}

void ReportFrame::exitToMenu()
{
    m_timer->stop();
    // Taken before unload, which may end this form's life; from there on only the local reference
    // is used, no member.
    Navigator& nav = navigator();
    nav.unload(formName());
    nav.show(QStringLiteral("NIPOMENU"));
}

bool ReportFrame::controlKeyDown(QWidget* control, int vbKey, int shift)
{
    auto* box = qobject_cast<TextBox*>(control);
    if (!box || box->parentWidget() != m_input)
        return PickListForm::controlKeyDown(control, vbKey, shift);
    // The digit filter looks at one typed character at a time, so pasted text would get past it.
    // Paste keys are therefore consumed before the subclass sees them.
    if (isPasteKey(vbKey, shift))
        return true;
    return boxKeyDown(box, vbKey, shift);
}

void ReportFrame::controlKeyPress(QWidget* control, int* ascii)
{
    auto* box = qobject_cast<TextBox*>(control);
    if (!box || box->parentWidget() != m_input)
        return;
    // 22 is the character code Ctrl+V produces. It is cancelled in every input box by zeroing the
    // code, while the digit filter applies only to the boxes digitsOnlyBox names.
    if (*ascii == 22)
        *ascii = 0;
    else if (digitsOnlyBox(box))
        digitsOnly(ascii);
}

void ReportFrame::controlGotFocus(QWidget* control)
{
    auto* box = qobject_cast<TextBox*>(control);
    if (box && box->parentWidget() == m_input)
        boxGotFocus(box);
}

// Boxes and labels line up from left to right in the order of the calls. maxBytes sets both the
// input limit and the width, and an empty unitName leaves the unit label out.
TextBox* ReportFrame::addBox(const QString& name, int maxBytes, const QString& unitName, const QString& unit)
{
    TextBox* box = makeTextBox(name, m_input, maxBytes, ImeMode::Off, false);
    box->setAlignment(Qt::AlignRight);
    box->setFont(QFont(QStringLiteral("ＭＳ ゴシック"), 12, QFont::Bold));
    fitWidth(box, maxBytes, true);
    m_inputRow->addWidget(box);
    if (!unitName.isEmpty())
        addInputLabel(unitName, unit);
    return box;
}

QLabel* ReportFrame::addInputLabel(const QString& name, const QString& text)
{
    QLabel* label = makeLabel(name, text, m_input);
    m_inputRow->addWidget(label);
    return label;
}

void ReportFrame::setMessage(const QString& text)
{
    m_mes->setText(text);
}

void ReportFrame::refuse(TextBox* box)
{
    Beep();
    box->setFocus();
    box->selectAll();
}

// Text already in the box is kept and only selected. On 5 March 2024 an empty box would get "2024"
// for "yyyy" and "03" for "mm".
void ReportFrame::fillAndSelect(TextBox* box, const QString& pattern)
{
    if (box->text().isEmpty())
        box->setText(vb::FormatDate(SystemInfo::now().date(), pattern));
    box->selectAll();
}

bool ReportFrame::closingSettings(bool wholeDate, ClosingSettings& out)
{
    // Runs before the three Shime texts are read, so readClosing works with whatever this call
    // leaves in m_app for today's date.
    startup::closingYearOn(m_app, SystemInfo::now().date());
    const ClosingFault fault = readClosing(m_app.ShimeNen, m_app.ShimeTsuki, m_app.ShimeBi, wholeDate, out);
    if (fault == ClosingFault::None)
        return true;
    MsgBox(closingFaultMessage(fault), Mb::OKOnly + Mb::Exclamation);
    return false;
}

// Read from m_app on each call, not remembered. Since enterShown disables the toggle, a print of
// the shown table still finds the basis the table was counted with.
WeightBasis ReportFrame::basis() const
{
    return weightBasisOf(m_app.TeiToriKubun);
}

// Dereferences the session's dbTorvel, so that pointer must be set before a screen asks for
// entries.
DailyEntries ReportFrame::entries()
{
    return DailyEntries(*m_app.session.dbTorvel);
}

std::vector<ReportFrame::Column> ReportFrame::tableColumns(const QString& labelCaption, int labelWidth,
                                                          GridAlign labelAlign)
{
    // Gives 14 columns: index 0 is the label and 1 to 13 take their headings from
    // reportColumnHeading. The cells of each row must follow the same order.
    std::vector<Column> columns{{labelCaption, labelWidth, labelAlign}};
    for (int c = 1; c <= 13; ++c)
        columns.push_back({reportColumnHeading(c), 1550, GridAlign::Right});
    return columns;
}

ReportFrame::Style ReportFrame::background(const QString& pattern, const QColor& colour)
{
    CellStyle style;
    style.backColor = colour;
    return {pattern, style};
}

ReportFrame::Style ReportFrame::textColour(const QString& pattern, const QColor& colour)
{
    CellStyle style;
    style.foreColor = colour;
    return {pattern, style};
}

void ReportFrame::showTable(std::vector<ReportGridSupply::Row> rows, const std::vector<Column>& columns,
                            const std::vector<Style>& styles)
{
    // The supply takes over the rows first. Column set-up and row count follow, and ReBind comes
    // last so that the grid reads the new cells under the new columns.
    m_supply.setRows(std::move(rows));
    m_table->clearColumns();
    for (const Column& c : columns) {
        GridColumn& col = m_table->addColumn();
        col.setCaption(c.caption);
        col.setWidth(c.width);
        col.setAlignment(c.align);
        col.setHeadAlignment(GridAlign::Center);
        col.setLocked(true);
        for (const Style& s : styles)
            col.AddRegexCellStyle(s.pattern, s.style, CellState::Normal);
    }
    m_table->setApproxCount(m_supply.rowCount());
    m_table->setVisible(true);
    m_table->ReBind();
}

void ReportFrame::enterShown(const QString& message)
{
    m_table->Refresh();
    m_table->setFocus();
    // What was asked for stays as ordinary text that takes no keys: a
    // disabled panel would draw the total and the date greyed out.
    for (TextBox* box : m_input->findChildren<TextBox*>()) {
        // Both settings are needed: read-only stops typing, and NoFocus keeps a click or Tab from
        // moving the focus off the grid and back to boxKeyDown.
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
    }
    m_toggle->setEnabled(false);
    setMessage(message);
    m_state = 1;
}

} // namespace qmv::zoriri
