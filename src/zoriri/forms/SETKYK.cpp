#include "zoriri/forms/SETKYK.h"

#include "platform/core/Vb.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/MessageService.h"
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
#include <QVBoxLayout>

#include <algorithm>

namespace qmv::zoriri {

using namespace project;

namespace {

const QString kRangeMessage = QStringLiteral("取引先コード１～４００を入力して下さい。");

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
constexpr int kListWidth = 7200;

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
    auto* root = new QVBoxLayout(this);
    root->addWidget(makeHeader(QStringLiteral("SSPanel1"), QStringLiteral("lblTitle"), QStringLiteral("取 引 先 登 録")));

    m_list = new QFrame(this);
    m_list->setObjectName(QStringLiteral("pnlKykList"));
    auto* ll = new QHBoxLayout(m_list);
    makeList(QStringLiteral("datKyk"), QStringLiteral("dbgKyk"), m_list);
    // Wide enough for the code and a name of 20 full-width characters.
    m_grid->setMaximumWidth(twips(kListWidth) + 60);
    ll->addWidget(m_grid, 1);
    auto* side = new QVBoxLayout;
    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(makeLabel(QStringLiteral("Label1"), QStringLiteral("ＮＯ＝"), m_list));
    fitWidth(makeNumberBox(QStringLiteral("txtKykCd"), m_list, 0), 4, true);
    codeRow->addWidget(m_number);
    codeRow->addStretch(1);
    side->addLayout(codeRow);
    side->addWidget(makeButton(QStringLiteral("btnSet"), QStringLiteral("選 択 確 定 （Enter）"), m_list, [this] { selectCommand(); }));
    side->addWidget(makeButton(QStringLiteral("btnSerch"), QStringLiteral("取 引 先 検 索 （F1）"), m_list, [this] { searchCommand(); }));
    side->addWidget(makeButton(QStringLiteral("btnKYKprt"), QStringLiteral("宛  名  印  刷  (F2)"), m_list, [this] { printCommand(); }));
    side->addWidget(makeButton(QStringLiteral("btnDelete"), QStringLiteral("取 引 先 消 去 (F3)"), m_list, [this] { deleteCommand(); }));
    QPushButton* all = makeButton(QStringLiteral("btnAllDelete"), QStringLiteral("取引先一括消去（F5）"), m_list,
                                  [this] { deleteAllCommand(); });
    all->setVisible(false);
    side->addWidget(all);
    side->addWidget(makeButton(QStringLiteral("btnExit"), QStringLiteral("終          了 （Esc）"), m_list, [this] { exitCommand(); }));
    side->addStretch(1);
    ll->addLayout(side);
    ll->addStretch(1);
    root->addWidget(m_list, 1);

    m_input = new QFrame(this);
    m_input->setObjectName(QStringLiteral("pnlKykInput"));
    auto* il = new QGridLayout(m_input);
    il->setColumnStretch(2, 1);
    il->addWidget(makeLabel(QStringLiteral("Label2"), QStringLiteral("取引先Ｎｏ"), m_input), 0, 0);
    m_lblKakCd = makeLabel(QStringLiteral("lblKakCd"), QString(), m_input);
    m_lblKakCd->setFrameShape(QFrame::Box);
    m_lblKakCd->setAlignment(Qt::AlignCenter);
    fitWidth(m_lblKakCd, 4, true);
    il->addWidget(m_lblKakCd, 0, 1, Qt::AlignLeft);
    int row = 1;
    for (int i = 0; i < Customer::FieldCount; ++i) {
        const InputSpec& spec = kInputs[i];
        if (spec.hint)
            il->addWidget(makeLabel(QStringLiteral("lblHint%1").arg(i), QString::fromUtf8(spec.hint), m_input), row++, 1);
        il->addWidget(makeLabel(QStringLiteral("lblInput%1").arg(i), QString::fromUtf8(spec.caption), m_input), row, 0);
        TextBox* box = makeTextBox(QString::fromLatin1(spec.name), m_input, spec.bytes, spec.ime);
        fitWidth(box, spec.bytes, spec.ime == ImeMode::Off);
        m_boxes[static_cast<size_t>(i)] = box;
        il->addWidget(box, row++, 1, Qt::AlignLeft);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(makeButton(QStringLiteral("btnRejist"), QStringLiteral("登          録 （F9）"), m_input, [this] { registerCommand(); }));
    buttons->addWidget(makeButton(QStringLiteral("btnReturn"), QStringLiteral("終        了 （ＥＳＣ）"), m_input, [this] { returnCommand(); }));
    buttons->addStretch(1);
    il->addLayout(buttons, row++, 0, 1, 3);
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
    m_data->setDatabase(session().dbKyaku);
    m_data->setRecordSource(QStringLiteral("T_取引先"), {QStringLiteral("会社コード")});
    m_grid->setDataSource(m_data);
    setColumns(m_grid, {{"NO", "会社コード", kCodeWidth}, {"登録取引先名", "会社名", kListWidth - kCodeWidth}});
    // The list opens on its first customer; nothing is highlighted and the
    // code box stays empty until a row is picked or a code typed.
    if (m_data->RecordCount() > 0)
        m_data->MoveFirst();
    m_grid->flush();
    m_grid->SelBookmarks().Clear();
    m_number->clear();
    showListView();
}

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
    m_data->Refresh();
    m_grid->ReBind();
    m_grid->Repaint();
}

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

void SETKYK::selectCommand()
{
    const int n = code();
    if (n < 1 || n > kCustomerCount) {
        MsgBox(kRangeMessage);
        findCode(n);
        return;
    }
    if (const auto customer = CustomerRepository(*session().dbKyaku).find(n)) {
        m_input->setVisible(true);
        m_lblKakCd->setText(QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')));
        for (int i = 0; i < Customer::FieldCount; ++i)
            if (customer->fields[static_cast<size_t>(i)])
                m_boxes[static_cast<size_t>(i)]->setText(*customer->fields[static_cast<size_t>(i)]);
        m_list->setVisible(false);
        m_boxes[0]->setFocus();
    }
    findCode(n);
}

void SETKYK::registerCommand()
{
    const int n = m_lblKakCd->text().toInt();
    std::array<QString, Customer::FieldCount> boxes;
    for (int i = 0; i < Customer::FieldCount; ++i)
        boxes[static_cast<size_t>(i)] = m_boxes[static_cast<size_t>(i)]->text();
    try {
        CustomerRepository(*session().dbKyaku).save(n, customerRegistrationValues(boxes));
    } catch (const std::exception& ex) {
        MsgBox(QStringLiteral("取引先を登録できませんでした。\n") + QString::fromUtf8(ex.what()),
               Mb::OKOnly + Mb::Exclamation);
        return;
    }
    reloadList();
    returnCommand();
}

void SETKYK::returnCommand()
{
    for (TextBox* box : m_boxes)
        box->clear();
    showListView();
    findCode(m_lblKakCd->text().toInt());
}

void SETKYK::deleteCommand()
{
    const int n = code();
    if (n < 1 || n > kCustomerCount) {
        MsgBox(kRangeMessage);
        reloadList();
        return;
    }
    findCode(n);
    const QString name = m_data->field(QStringLiteral("会社名")).toString();
    if (MsgBox(QStringLiteral("取引先No%1 %2を削除してもよろしいですか？").arg(n).arg(name), Mb::YesNo + Mb::Question,
               QString())
        == Mb::Yes) {
        try {
            CustomerRepository(*session().dbKyaku).blank(n);
        } catch (const std::exception& ex) {
            MsgBox(QStringLiteral("取引先を消去できませんでした。\n") + QString::fromUtf8(ex.what()),
                   Mb::OKOnly + Mb::Exclamation);
        }
    }
    reloadList();
}

void SETKYK::deleteAllCommand()
{
    if (MsgBox(QStringLiteral("取引先を一括削除してもよろしいですか？"), Mb::YesNo + Mb::Question, QString()) == Mb::Yes) {
        try {
            CustomerRepository(*session().dbKyaku).blankAll();
        } catch (const std::exception& ex) {
            MsgBox(QStringLiteral("取引先を消去できませんでした。\n") + QString::fromUtf8(ex.what()),
                   Mb::OKOnly + Mb::Exclamation);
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
    shared::ShellWait(session(), QStringLiteral("\\QMV\\Solkep.exe"), 1);
    if (modal)
        setEnabled(true);
    else
        nav.show(formName());
}

void SETKYK::exitCommand()
{
    Session& s = session();
    // The code and its name go together; an empty box leaves both.
    if (!m_number->text().trimmed().isEmpty()) {
        s.CurTorihikiCd = boxNumber(m_number->text());
        s.CurTorihikiNa = shared::Get_TorihikiMei(s, s.CurTorihikiCd);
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
