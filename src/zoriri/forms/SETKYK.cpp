/*
 * Builds a full-screen form over the numbered customer slots and switches it between two views: a
 * list with a code box and commands, and an entry view with one box per customer field. Selecting
 * and deleting work on the number in the code box, saving on the number in the entry view's label.
 * Selecting reads the customer through CustomerRepository and swaps the views; saving or leaving
 * clears the boxes and swaps back. A save or a confirmed deletion reloads the list, and the exit
 * hands the entered code and its name to the session.
 */
#include "zoriri/forms/SETKYK.h"

#include "platform/core/MessageService.h"
#include "platform/core/Vb.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/TextBox.h"
#include "shared/MasterNames.h"
#include "shared/RunWait.h"
#include "zoriri/engine/project/CustomerRepository.h"
#include "zoriri/engine/project/Registration.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <algorithm>

namespace qmv::zoriri {

using namespace project;

namespace {

// Shown when code() gives a number outside 1 to kCustomerCount. The limits are written out in this
// text while the checks use the constant, so the two have to change together.
const QString kRangeMessage = QStringLiteral("取引先コード１～４００を入力して下さい。");

// One entry box. `bytes` goes to makeTextBox and to fitWidth, so it also decides how wide the box
// is drawn, and a null hint gives the field no hint row. The position in kInputs is also the index
// into m_boxes and Customer::fields, so a swapped row would put values in the wrong field.
struct InputSpec {
    const char* name;
    const char* caption;
    int bytes;
    ImeMode ime;
    const char* hint;
};

// In Customer::Field order.
const InputSpec kInputs[] = {
    {"txtKana", "フリガナ", 42, ImeMode::Katakana, "全角20文字（例：ヤマダテッキン）"},
    {"txtKykNa", "会社名", 40, ImeMode::Hiragana, "全角20文字（例：山田鉄筋）"},
    {"txtZipCode", "〒", 9, ImeMode::Off, "半角数字（例：123-4567）"},
    {"txtAddress1", "住所１", 32, ImeMode::Hiragana, "全角15字（例：東京都新宿区西新宿1-2-3）"},
    {"txtAddress2", "住所２", 32, ImeMode::Hiragana, "全角15字（例：新宿ビル5F）"},
    {"txtTel1", "ＴＥＬ１", 14, ImeMode::Off, "半角数字（例：03-1234-5678）"},
    {"txtTel2", "ＴＥＬ２", 14, ImeMode::Off, nullptr},
    {"txtFax", "ＦＡＸ", 14, ImeMode::Off, nullptr},
};

// Widths of the list in twips: the code, and the code with the name.
constexpr int kCodeWidth = 900;
// Form_Load gives the name column what the code column leaves: 7200 - 900 = 6300 twips.
constexpr int kListWidth = 7200;
// The screen's type against the program's usual size.
constexpr double kTypeScale = 1.25;

// Disabled by searchCommand when it opens the finder. btnExit is not among them, so its button
// still leaves the screen.
const char* const kListButtons[] = {"btnSet", "btnSerch", "btnKYKprt", "btnDelete", "btnAllDelete"};

} // namespace

SETKYK::SETKYK(Navigator& nav, ZoririApp& app) : PickListForm(nav, app, QStringLiteral("SETKYK"))
{
    setWindowTitle(QStringLiteral("取引先登録"));
    fillScreen();
    setBackground(QColor(0xC0, 0xFF, 0xC0));
    buildScreen();
    setKeyPreview(true);
}

void SETKYK::buildScreen()
{
    // A full screen of its own: a larger type, the list and the commands
    // side by side in the middle, the entry view centred under the title.
    QFont f = font();
    f.setPointSizeF(f.pointSizeF() * kTypeScale);
    setFont(f);
    const int buttonHeight = QFontMetrics(f).height() * 5 / 2;

    auto* root = new QVBoxLayout(this);
    root->addWidget(makeHeader(QStringLiteral("SSPanel1"), QStringLiteral("lblTitle"), QStringLiteral("取 引 先 登 録")));

    m_list = new QFrame(this);
    m_list->setObjectName(QStringLiteral("pnlKykList"));
    auto* ll = new QHBoxLayout(m_list);
    ll->addStretch(1);
    makeList(QStringLiteral("datKyk"), QStringLiteral("dbgKyk"), m_list);
    // Wide enough for the code and a name of 20 full-width characters.
    m_grid->setMaximumWidth(twips(kListWidth) + 60);
    m_grid->setMinimumWidth(twips(kListWidth) + 60);
    ll->addWidget(m_grid, 4);
    ll->addSpacing(QFontMetrics(f).horizontalAdvance(QStringLiteral("取引先")));
    auto* side = new QVBoxLayout;
    side->addStretch(1);
    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(makeLabel(QStringLiteral("Label1"), QStringLiteral("ＮＯ＝"), m_list));
    fitWidth(makeNumberBox(QStringLiteral("txtKykCd"), m_list, 0), 4, true);
    m_number->setMinimumHeight(QFontMetrics(f).height() * 3 / 2);
    codeRow->addWidget(m_number);
    codeRow->addStretch(1);
    side->addLayout(codeRow);
    side->addSpacing(buttonHeight / 3);
    const auto command = [&](const char* name, const char* caption, std::function<void()> action) {
        QPushButton* b = makeButton(QString::fromLatin1(name), QString::fromUtf8(caption), m_list, std::move(action));
        b->setMinimumHeight(buttonHeight);
        b->setMinimumWidth(QFontMetrics(f).horizontalAdvance(QStringLiteral("取引先一括消去（Ｆ５）")) + buttonHeight);
        side->addWidget(b);
        return b;
    };
    command("btnSet", "選 択 確 定 （Enter）", [this] { selectCommand(); });
    command("btnSerch", "取 引 先 検 索 （F1）", [this] { searchCommand(); });
    command("btnKYKprt", "宛  名  印  刷  (F2)", [this] { printCommand(); });
    command("btnDelete", "取 引 先 消 去 (F3)", [this] { deleteCommand(); });
    // Created but kept hidden; the command is still reached with F5 through Form_KeyDown. The
    // button has to exist, because searchCommand looks it up by name and uses the result directly.
    command("btnAllDelete", "取引先一括消去（F5）", [this] { deleteAllCommand(); })->setVisible(false);
    command("btnExit", "終          了 （Esc）", [this] { exitCommand(); });
    side->addStretch(1);
    ll->addLayout(side, 3);
    ll->addStretch(1);
    root->addWidget(m_list, 1);

    m_input = new QFrame(this);
    m_input->setObjectName(QStringLiteral("pnlKykInput"));
    auto* centred = new QHBoxLayout(m_input);
    centred->addStretch(1);
    auto* il = new QGridLayout;
    il->setVerticalSpacing(buttonHeight / 5);
    il->setHorizontalSpacing(buttonHeight / 2);
    centred->addLayout(il);
    centred->addStretch(1);
    il->setRowStretch(0, 1);
    il->addWidget(makeLabel(QStringLiteral("Label2"), QStringLiteral("取引先Ｎｏ"), m_input), 1, 0);
    m_lblKakCd = makeLabel(QStringLiteral("lblKakCd"), QString(), m_input);
    m_lblKakCd->setFrameShape(QFrame::Box);
    m_lblKakCd->setAlignment(Qt::AlignCenter);
    fitWidth(m_lblKakCd, 4, true);
    il->addWidget(m_lblKakCd, 1, 1, Qt::AlignLeft);
    // Runs ahead of i, because a field with a hint takes two grid rows. Six hinted fields and two
    // plain ones fill rows 2 to 15, so the spacer lands in row 16 and the buttons in row 17.
    int row = 2;
    for (int i = 0; i < Customer::FieldCount; ++i) {
        const InputSpec& spec = kInputs[i];
        if (spec.hint)
            il->addWidget(makeLabel(QStringLiteral("lblHint%1").arg(i), QString::fromUtf8(spec.hint), m_input), row++, 1);
        il->addWidget(makeLabel(QStringLiteral("lblInput%1").arg(i), QString::fromUtf8(spec.caption), m_input), row, 0);
        TextBox* box = makeTextBox(QString::fromLatin1(spec.name), m_input, spec.bytes, spec.ime);
        fitWidth(box, spec.bytes, spec.ime == ImeMode::Off);
        box->setMinimumHeight(QFontMetrics(f).height() * 3 / 2);
        m_boxes[static_cast<size_t>(i)] = box;
        il->addWidget(box, row++, 1, Qt::AlignLeft);
    }
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {makeButton(QStringLiteral("btnRejist"), QStringLiteral("登          録 （F9）"), m_input,
                                      [this] { registerCommand(); }),
                           makeButton(QStringLiteral("btnReturn"), QStringLiteral("終        了 （ＥＳＣ）"), m_input,
                                      [this] { returnCommand(); })}) {
        b->setMinimumHeight(buttonHeight);
        b->setMinimumWidth(QFontMetrics(f).horizontalAdvance(QStringLiteral("取引先一括消去（Ｆ５）")) + buttonHeight);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    il->addItem(new QSpacerItem(0, buttonHeight / 2), row++, 0);
    il->addLayout(buttons, row++, 1);
    il->setRowStretch(row, 1);
    root->addWidget(m_input, 1);

    QWidget* previous = m_number;
    for (TextBox* box : m_boxes) {
        setTabOrder(previous, box);
        previous = box;
    }

    highlightOnRowChange(m_data, m_grid, m_number, QStringLiteral("会社コード"), false);
}

void SETKYK::Form_Load()
{
    CenterForm(this);
    // Without a usable customer database the list stays empty and the
    // commands that read or write it are refused; the exit still works.
    loadCustomerList(m_data, m_grid);
    setColumns(m_grid, {{"NO", "会社コード", kCodeWidth}, {"登録取引先名", "会社名", kListWidth - kCodeWidth}});
    // The list opens on its first customer; nothing is highlighted and the
    // code box stays empty until a row is picked or a code typed.
    if (m_data->RecordCount() > 0)
        m_data->MoveFirst();
    // The selection and the code box are cleared after the move and the flush, so that nothing the
    // move to the first record put in them stays.
    m_grid->flush();
    m_grid->SelBookmarks().Clear();
    m_number->clear();
    showListView();
}

// isHidden() asks about the frame itself, so the answer also holds while the whole form is off the
// screen during printing; isVisible() would then be false for both views.
bool SETKYK::inputViewShown() const
{
    return !m_input->isHidden();
}

void SETKYK::showListView()
{
    m_input->setVisible(false);
    m_list->setVisible(true);
    m_number->setFocus();
}

// Turns the code box into a number, with 0 for anything unusable: empty text, zero, a negative
// number, or 100000 and more, which also keeps the conversion to int in range. Fractions are cut,
// so 12.7 becomes 12. The result can still exceed the customer count, so callers check the range.
int SETKYK::code() const
{
    const double v = vb::Val(m_number->text());
    return v > 0 && v < 100000 ? int(v) : 0;
}

void SETKYK::findCode(int n)
{
    m_grid->SelBookmarks().Clear();
    findRecord(m_data, m_grid, QStringLiteral("会社コード"), n);
}

void SETKYK::reloadList()
{
    if (loadCustomerList(m_data, m_grid))
        m_grid->ReBind();
    m_grid->Repaint();
}

// Enter selects in the list view only; in the entry view it is left to controlKeyDown, which moves
// between the boxes. F9 is taken in both views but saves in the entry view only. Esc goes one step
// back, to the list or out of the form.
bool SETKYK::Form_KeyDown(int vbKey, int)
{
    const bool input = inputViewShown();
    switch (vbKey) {
    case VbKey::Return:
        if (input)
            return false;
        selectCommand();
        return true;
    // The keys work while the finder has the buttons disabled.
    case VbKey::F1: searchCommand(); return true;
    case VbKey::F2: printCommand(); return true;
    case VbKey::F3: deleteCommand(); return true;
    case VbKey::F5: deleteAllCommand(); return true;
    case VbKey::F9:
        if (input)
            registerCommand();
        return true;
    case VbKey::Escape:
        if (input)
            returnCommand();
        else
            exitCommand();
        return true;
    default:
        return false;
    }
}

// The vertical arrows and page keys move the list while the focus stays in the code box. Left and
// right are swallowed in the list view only.
bool SETKYK::numberKeyDown(int vbKey, int)
{
    switch (vbKey) {
    case VbKey::Down:
    case VbKey::Up:
    case VbKey::PageDown:
    case VbKey::PageUp:
        moveList(vbKey);
        return true;
    case VbKey::Left:
    case VbKey::Right:
        return !inputViewShown();
    default:
        return false;
    }
}

// Enter walks forward through the entry boxes and from the last one to the register button, so
// saving takes a further key press. Up walks back, as does Left in the postal code box. Up in the
// first box leaves the entry view and drops what was typed.
bool SETKYK::controlKeyDown(QWidget* c, int vbKey, int shift)
{
    if (c == m_number)
        return PickListForm::controlKeyDown(c, vbKey, shift);
    const auto it = std::find(m_boxes.begin(), m_boxes.end(), c);
    if (it == m_boxes.end())
        return false;
    const int i = int(it - m_boxes.begin());
    if (vbKey == VbKey::Return) {
        if (i + 1 < Customer::FieldCount)
            m_boxes[static_cast<size_t>(i + 1)]->setFocus();
        else if (inputViewShown())
            control(QStringLiteral("btnRejist"))->setFocus();
        return true;
    }
    if (vbKey == VbKey::Up || (vbKey == VbKey::Left && i == Customer::Zip)) {
        if (i == 0)
            returnCommand();
        else
            m_boxes[static_cast<size_t>(i - 1)]->setFocus();
        return true;
    }
    return false;
}

void SETKYK::controlGotFocus(QWidget* c)
{
    if (auto* box = qobject_cast<TextBox*>(c))
        box->selectAll();
}

// Compares the row's code with the record count, so it relies on codes that run from 1 to that
// count. Near an end a page step is dropped, not shortened: with 400 customers, PageDown goes from
// 379 to 399 but stays at 380, and PageUp goes from 21 to 1 but stays at 20.
void SETKYK::moveList(int vbKey)
{
    const int count = m_data->RecordCount();
    if (count > 0) {
        const int c = m_data->field(QStringLiteral("会社コード")).toInt();
        int delta = 0;
        switch (vbKey) {
        case VbKey::Down: delta = c < count ? 1 : 0; break;
        case VbKey::Up: delta = c > 1 ? -1 : 0; break;
        case VbKey::PageDown: delta = c < count - 20 ? 20 : 0; break;
        case VbKey::PageUp: delta = c > 20 ? -20 : 0; break;
        default: break;
        }
        moveRecord(m_data, m_grid, delta);
    }
    highlightCurrentRow(m_grid);
    m_number->setText(QStringLiteral("%1").arg(m_data->field(QStringLiteral("会社コード")).toInt(), 3, 10, QLatin1Char('0')));
    m_number->selectAll();
}

// The entry view opens only when the customer was found. A missing database or a failed read
// returns early with the list view still up; otherwise the list is finally placed on n.
void SETKYK::selectCommand()
{
    const int n = code();
    if (n < 1 || n > kCustomerCount) {
        MsgBox(kRangeMessage);
        findCode(n);
        return;
    }
    Database* kyaku = customerDatabase(true);
    if (!kyaku)
        return;
    std::optional<Customer> customer;
    try {
        customer = CustomerRepository(*kyaku).find(n);
    } catch (const std::exception& e) {
        customerDatabaseFailed(e, QStringLiteral("取引先を読めませんでした。"));
        return;
    }
    if (customer) {
        // The list goes before the entry view comes: shown while the list
        // still stood, the view would make the screen need room for both,
        // and the screen would grow past the display.
        m_list->setVisible(false);
        m_input->setVisible(true);
        m_lblKakCd->setText(QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')));
        // A field without a value is skipped and its box stays as it is. That is empty, because
        // returnCommand clears the boxes on the way back to the list.
        for (int i = 0; i < Customer::FieldCount; ++i)
            if (customer->fields[static_cast<size_t>(i)])
                m_boxes[static_cast<size_t>(i)]->setText(*customer->fields[static_cast<size_t>(i)]);
        m_boxes[0]->setFocus();
    }
    findCode(n);
}

// The number comes from the entry view's label, not from the code box, so the save goes to the
// customer that was opened.
void SETKYK::registerCommand()
{
    const int n = m_lblKakCd->text().toInt();
    std::array<QString, Customer::FieldCount> boxes;
    for (int i = 0; i < Customer::FieldCount; ++i)
        boxes[static_cast<size_t>(i)] = m_boxes[static_cast<size_t>(i)]->text();
    // A refused save keeps the input view with what was typed.
    Database* kyaku = customerDatabase(true);
    if (!kyaku)
        return;
    try {
        CustomerRepository(*kyaku).save(n, customerRegistrationValues(boxes));
    } catch (const std::exception& ex) {
        customerDatabaseFailed(ex, QStringLiteral("取引先を登録できませんでした。"));
        return;
    }
    // Reloaded first, because returnCommand then looks the saved customer up in the list.
    reloadList();
    returnCommand();
}

// Serves both the cancel and the end of a successful save. The label keeps its number when the
// boxes are cleared, which is how the list gets back to the same customer.
void SETKYK::returnCommand()
{
    for (TextBox* box : m_boxes)
        box->clear();
    showListView();
    findCode(m_lblKakCd->text().toInt());
}

// The list is placed on n before the question, because the name in it is read from the current
// record. The database is fetched again after the answer, so no pointer is held across the message
// box. A declined question still reloads the list.
void SETKYK::deleteCommand()
{
    const int n = code();
    if (n < 1 || n > kCustomerCount) {
        MsgBox(kRangeMessage);
        reloadList();
        return;
    }
    findCode(n);
    // Nothing is asked about a customer that cannot be deleted.
    if (!customerDatabase(true))
        return;
    const QString name = m_data->field(QStringLiteral("会社名")).toString();
    if (MsgBox(QStringLiteral("取引先No%1 %2を削除してもよろしいですか？").arg(n).arg(name), Mb::YesNo + Mb::Question,
               QString())
        == Mb::Yes) {
        if (Database* kyaku = customerDatabase(true)) {
            try {
                CustomerRepository(*kyaku).blank(n);
            } catch (const std::exception& ex) {
                customerDatabaseFailed(ex, QStringLiteral("取引先を消去できませんでした。"));
            }
        }
    }
    reloadList();
}

void SETKYK::deleteAllCommand()
{
    if (!customerDatabase(true))
        return;
    if (MsgBox(QStringLiteral("取引先を一括削除してもよろしいですか？"), Mb::YesNo + Mb::Question, QString()) == Mb::Yes) {
        if (Database* kyaku = customerDatabase(true)) {
            try {
                CustomerRepository(*kyaku).blankAll();
            } catch (const std::exception& ex) {
                customerDatabaseFailed(ex, QStringLiteral("取引先を消去できませんでした。"));
            }
        }
    }
    reloadList();
}

void SETKYK::searchCommand()
{
    Navigator& nav = navigator();
    if (!nav.isRegistered(QStringLiteral("FINDDLG")))
        return;
    for (const char* name : kListButtons)
        control(QString::fromLatin1(name))->setEnabled(false);
    QWidget* search = control(QStringLiteral("btnSerch"));
    if (Form* finder = nav.show(QStringLiteral("FINDDLG")))
        finder->move(search->pos());
}

// ShellWaitLoop holds this method while the print program runs, so the form is brought back here
// too. `modal` is fixed beforehand so that both halves take the same branch.
void SETKYK::printCommand()
{
    // Hiding a modal dialog would end it; over the registration form the
    // master only steps back while the print program runs.
    const bool modal = m_app.ToriAddFlag == 1;
    Navigator& nav = navigator();
    if (modal)
        setEnabled(false);
    else
        nav.hide(formName());
    // The list program is waited for by polling; one that cannot start
    // simply brings the list back.
    shared::ShellWaitLoop(QStringLiteral("\\QMV\\Solkep.exe"), 1);
    if (modal)
        setEnabled(true);
    else
        nav.show(formName());
}

// ToriAddFlag is read before it is reset and the navigator is fetched before the unload; after the
// unload nothing here touches the form's own members.
void SETKYK::exitCommand()
{
    Session& s = session();
    // The code and its name go together; an empty box leaves both.
    if (!m_number->text().trimmed().isEmpty()) {
        s.CurTorihikiCd = boxNumber(m_number->text());
        s.CurTorihikiNa = customerName(s.CurTorihikiCd);
    }
    Navigator& nav = navigator();
    const bool fromRegistration = m_app.ToriAddFlag == 1;
    m_app.ToriAddFlag = 0;
    nav.unload(formName());
    // Over the registration form the dialog just ends; that form carries on.
    if (!fromRegistration)
        nav.show(QStringLiteral("OPTMENU"));
}

} // namespace qmv::zoriri
