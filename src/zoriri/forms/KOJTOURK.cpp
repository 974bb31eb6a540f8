/*
 * Edits one slot of the project register: its names, customer, steel grade per diameter, supply
 * form and maker. Form_Load fills the boxes from the row that CurKojNo names and keeps the row in
 * m_loaded; entries() gathers the boxes together with it, and ProjectRegistration saves them or
 * throws SlotChangedError, after which the form loads again. The grade and supply boxes only
 * display m_sdCd and m_shikyuKeitai, the codes that are really saved. controlKeyDown moves between
 * the fields, controlKeyPress filters characters, and controlGotFocus sets the hint and some field
 * contents. Registering and exiting both unload the form and bring back the selection if it is
 * loaded.
 */
#include "zoriri/forms/KOJTOURK.h"

#include "platform/core/DataRoot.h"
#include "platform/core/MessageService.h"
#include "platform/core/Vb.h"
#include "platform/grid/DataGrid.h"
#include "platform/process/ProcessRunner.h"
#include "platform/ui/TextBox.h"
#include "shared/CommandFailure.h"
#include "shared/HandOff.h"
#include "shared/MasterNames.h"
#include "shared/TeijyakuLimits.h"
#include "shared/forms/FormHelpers.h"
#include "zoriri/engine/Activation.h"
#include "zoriri/engine/project/CustomerRepository.h"
#include "zoriri/engine/project/ProjectRegister.h"

#include <QComboBox>
#include <QDebug>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

namespace qmv::zoriri {

using namespace project;

namespace {

const QString kCopyMessage = QStringLiteral("工事名の最初の２０文字分コピーしました");
const QString kChangeQuestion = QStringLiteral("表示・エフ用の工事名を正式工事名に変更しますか？");
const QString kOverTitle = QStringLiteral("文字数オーバー");

// Leaves out the control codes below 32 and the delete code 127, so Backspace and Enter do not
// count as printable.
bool isPrintable(int ascii)
{
    return ascii >= 32 && ascii != 127;
}

// The text an editable combo would hold after the key, from its selection
// and cursor.
QString proposedComboText(QComboBox* box, int ascii, bool deleteKey)
{
    // Works on a copy; the box itself stays as it is, and gradeKey or supplyKey decides from the
    // result. With "3" selected and the key 5 the result is "5"; with "3" not selected and the
    // cursor behind it, "35".
    QLineEdit* e = box->lineEdit();
    QString t = e->text();
    int cur = e->cursorPosition();
    if (e->hasSelectedText()) {
        // The insertion point moves to the start of the selection, because the old cursor may
        // stand behind the text that is removed. Backspace and Delete take away just the
        // selection.
        const int start = e->selectionStart();
        t.remove(start, e->selectedText().size());
        cur = start;
        if (ascii == 8 || deleteKey)
            return t;
    } else if (ascii == 8) {
        // Backspace at the very start has nothing to remove and returns the text unchanged.
        if (cur > 0)
            t.remove(cur - 1, 1);
        return t;
    } else if (deleteKey) {
        t.remove(cur, 1);
        return t;
    }
    t.insert(cur, QChar(ascii));
    return t;
}

// Width of each name line in the two-line form, in twips.
constexpr int kTwoLineWidth = 6270;

// Runs in the same order as m_cboSD and m_sdCd: index 0 is D10 and index 11 is D51. An entry moved
// here would put a grade under the wrong diameter.
const char* const kDiameterLabels[] = {"D10", "D13", "D16", "D19", "D22", "D25",
                                       "D29", "D32", "D35", "D38", "D41", "D51"};

} // namespace

KOJTOURK::KOJTOURK(Navigator& nav, ZoririApp& app) : ProjectForm(nav, app, QStringLiteral("KOJTOURK"))
{
    setWindowTitle(QStringLiteral("工事名登録・修正"));
    buildScreen();
    setKeyPreview(true);
}

// Many controls are kept only under their object names, and the key, focus and command handlers
// look them up by these strings. The members hold the controls that are used often.
void KOJTOURK::buildScreen()
{
    auto* root = new QVBoxLayout(this);

    // Names, customer and the shipping-date numbers.
    auto* top = makePanel(QStringLiteral("SSPanel1"), this);
    auto* t = new QGridLayout(top);
    t->setColumnStretch(3, 1);
    t->addWidget(makeLabel(QStringLiteral("Label15"), QStringLiteral("工事名"), top), 0, 0);
    QLabel* no = makeLabel(QStringLiteral("lblKojNo"), QString(), top);
    no->setFrameShape(QFrame::Box);
    no->setAlignment(Qt::AlignCenter);
    no->setFixedWidth(QFontMetrics(no->font()).horizontalAdvance(QStringLiteral("0000")) + 8);
    t->addWidget(no, 0, 1);
    // The two lines of the formal name side by side; their widths follow
    // the one-line or two-line choice.
    auto* names = new QHBoxLayout;
    m_txtKojLongNa = makeTextBox(QStringLiteral("txtKojLongNa"), top, 100, ImeMode::Hiragana);
    m_txtKojLongNa->setToolTip(QStringLiteral("重量集計印刷用の工事名です"));
    m_txtKojLongNa->setMaximumWidth(twips(13000));
    names->addWidget(m_txtKojLongNa, 10);
    m_txtKojLongNa2 = makeTextBox(QStringLiteral("txtKojLongNa2"), top, 50, ImeMode::Hiragana);
    m_txtKojLongNa2->setMaximumWidth(twips(kTwoLineWidth));
    m_txtKojLongNa2->setVisible(false);
    names->addWidget(m_txtKojLongNa2, 10);
    names->addWidget(makeLabel(QStringLiteral("LabelKoj"), QStringLiteral("(５０文字まで)"), top));
    names->addStretch(1);
    t->addLayout(names, 0, 2, 1, 3);
    m_lblErrMsg = makeLabel(QStringLiteral("lblErrMsg"), QStringLiteral("文字数"), top);
    m_lblErrMsg->setStyleSheet(QStringLiteral("color: red"));
    m_lblErrMsg->setVisible(false);
    t->addWidget(m_lblErrMsg, 1, 2, 1, 3);

    auto* frame2 = new QGroupBox(QStringLiteral("重量明細表の工事名の印刷"), top);
    frame2->setObjectName(QStringLiteral("Frame2"));
    auto* f2 = new QHBoxLayout(frame2);
    m_option1 = new QRadioButton(QStringLiteral("１行にする"), frame2);
    m_option1->setObjectName(QStringLiteral("Option1"));
    m_option2 = new QRadioButton(QStringLiteral("２行にする"), frame2);
    m_option2->setObjectName(QStringLiteral("Option2"));
    // Set before the handlers below are connected, so optionOneLine does not run while the form is
    // still being built.
    m_option1->setChecked(true);
    f2->addWidget(m_option1);
    f2->addWidget(m_option2);
    t->addWidget(frame2, 2, 4, 2, 1, Qt::AlignRight | Qt::AlignTop);
    // A change of choice toggles both buttons, one off and one on. Only the one switched on acts,
    // so each change is handled once.
    connect(m_option1, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            optionOneLine();
    });
    connect(m_option2, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            optionTwoLines();
    });

    t->addWidget(makeLabel(QStringLiteral("Label24"), QStringLiteral("表示・エフ用"), top), 2, 0);
    auto* display = new QHBoxLayout;
    m_txtKojNa = makeTextBox(QStringLiteral("txtKojNa"), top, 40, ImeMode::Hiragana);
    m_txtKojNa->setToolTip(QStringLiteral("画面表示、エフ印刷用の工事名です"));
    fitWidth(m_txtKojNa, 40);
    display->addWidget(m_txtKojNa);
    display->addWidget(makeButton(QStringLiteral("cmdCopy"), QStringLiteral("工事名をコピー"), top, [this] { copyName(); }));
    display->addStretch(1);
    t->addLayout(display, 2, 2, 1, 2);

    t->addWidget(makeLabel(QStringLiteral("Label16"), QStringLiteral("取引先名"), top), 3, 0);
    m_txtKykCd = makeTextBox(QStringLiteral("txtKykCd"), top, 3, ImeMode::Off, true);
    m_txtKykCd->setAlignment(Qt::AlignRight);
    fitWidth(m_txtKykCd, 4, true);
    t->addWidget(m_txtKykCd, 3, 1);
    auto* customer = new QHBoxLayout;
    QLabel* kykNa = makeLabel(QStringLiteral("lblKykNa"), QString(), top);
    kykNa->setMinimumWidth(m_txtKojNa->width());
    customer->addWidget(kykNa);
    customer->addWidget(makeButton(QStringLiteral("ToriAddB"), QStringLiteral("取引先登録（F9)"), top, [this] { customerAdd(); }));
    customer->addStretch(1);
    t->addLayout(customer, 3, 2, 1, 2);

    auto* numbers = new QHBoxLayout;
    QLabel* l14 = makeLabel(QStringLiteral("Label14"), QStringLiteral("現場番号"), top);
    m_text1 = makeTextBox(QStringLiteral("Text1"), top, 40, ImeMode::Off);
    fitWidth(m_text1, 6, true);
    QLabel* l17 = makeLabel(QStringLiteral("Label17"), QStringLiteral("職長番号"), top);
    m_text2 = makeTextBox(QStringLiteral("Text2"), top, 40, ImeMode::Off);
    fitWidth(m_text2, 6, true);
    // The site and foreman fields start hidden; Form_Activate shows them when the session's
    // ShukkabiMode is 1.
    for (QWidget* w : {static_cast<QWidget*>(l14), static_cast<QWidget*>(m_text1), static_cast<QWidget*>(l17),
                       static_cast<QWidget*>(m_text2)}) {
        w->setVisible(false);
        numbers->addWidget(w);
    }
    numbers->addStretch(1);
    t->addLayout(numbers, 4, 0, 1, 4);

    // The shape pattern only carries the slot's value to the register command.
    m_keijyoP = makeTextBox(QStringLiteral("KeijyoPtxt"), top, 0, ImeMode::Off);
    m_keijyoP->setVisible(false);
    QLabel* kpl = makeLabel(QStringLiteral("KeijyoPlbl"), QStringLiteral("形状パターン"), top);
    kpl->setVisible(false);
    m_dbgKeijyoN = new DataGrid(top);
    m_dbgKeijyoN->setObjectName(QStringLiteral("dbgKeijyoN"));
    m_dbgKeijyoN->setVisible(false);
    root->addWidget(top);

    auto* middle = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    m_datKyk = new DataControl(this);
    m_datKyk->setObjectName(QStringLiteral("datKyk"));
    m_dbgKyk = makeListGrid(QStringLiteral("dbgKyk"), this);
    left->addWidget(m_dbgKyk, 1);
    left->addWidget(makeButton(QStringLiteral("cmdRegist"), QStringLiteral("登            録 （F1）"), this,
                               [this] { registerCommand(); }));
    left->addWidget(makeButton(QStringLiteral("cmdClear"), QStringLiteral("取            消 （F5）"), this,
                               [this] { clearCommand(); }));
    left->addWidget(makeButton(QStringLiteral("cmdExit"), QStringLiteral("終         了 （ESC）"), this,
                               [this] { exitCommand(); }));
    middle->addLayout(left, 1);

    auto* right = new QVBoxLayout;
    auto* frame1 = new QGroupBox(this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    auto* g = new QGridLayout(frame1);
    g->addWidget(new QLabel(QStringLiteral("太さ"), frame1), 0, 0);
    g->addWidget(new QLabel(QStringLiteral("SD"), frame1), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("太さ"), frame1), 0, 2);
    g->addWidget(new QLabel(QStringLiteral("SD"), frame1), 0, 3);
    for (int i = 0; i < 12; ++i) {
        auto* box = new QComboBox(frame1);
        box->setObjectName(gradeColumn(i).prepend(QStringLiteral("cbo")));
        // Editable so that digits can be typed, but controlKeyPress drops the characters
        // themselves and gradeKey sets the text. NoInsert keeps Enter from adding the text as a
        // new entry.
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        noPasteMenu(box->lineEdit());
        setImeMode(box, ImeMode::Off);
        watchControl(box);
        m_cboSD[static_cast<size_t>(i)] = box;
        // Two blocks of six rows below the headings: i = 7, D32, gives row 7 % 6 + 1 = 2 in the
        // right block.
        const int row = i % 6 + 1;
        const int col = i < 6 ? 0 : 2;
        g->addWidget(new QLabel(QString::fromLatin1(kDiameterLabels[i]), frame1), row, col);
        g->addWidget(box, row, col + 1);
        // Each index change is stored as the grade code, whether it comes from the mouse, a key or
        // the program. Index -1, which an emptied list reports, is ignored so that the code
        // survives. Code that needs a different value in m_sdCd has to write it after the index.
        connect(box, &QComboBox::currentIndexChanged, this, [this, i](int index) {
            if (index >= 0)
                m_sdCd[static_cast<size_t>(i)] = static_cast<int16_t>(index);
        });
    }
    right->addWidget(frame1);

    auto* frame3 = new QGroupBox(this);
    frame3->setObjectName(QStringLiteral("Frame3"));
    auto* f3 = new QHBoxLayout(frame3);
    f3->addWidget(makeLabel(QStringLiteral("Label25"), QStringLiteral("高強度 表記"), frame3));
    m_koukyou = makeTextBox(QStringLiteral("KoukyouTxt"), frame3, 3, ImeMode::Off);
    fitWidth(m_koukyou, 4, true);
    noPasteMenu(m_koukyou);
    f3->addWidget(m_koukyou);
    f3->addStretch(1);
    right->addWidget(frame3);

    auto* supply = new QHBoxLayout;
    supply->addWidget(makeLabel(QStringLiteral("Label13"), QStringLiteral("材料"), this));
    m_combo1 = new QComboBox(this);
    m_combo1->setObjectName(QStringLiteral("Combo1"));
    m_combo1->setEditable(true);
    m_combo1->setInsertPolicy(QComboBox::NoInsert);
    m_combo1->setMinimumContentsLength(4);
    noPasteMenu(m_combo1->lineEdit());
    setImeMode(m_combo1, ImeMode::Digits);
    watchControl(m_combo1);
    connect(m_combo1, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            m_shikyuKeitai = static_cast<int16_t>(index);
    });
    supply->addWidget(m_combo1);
    supply->addWidget(makeLabel(QStringLiteral("MakerLBL"), QStringLiteral("メーカー名"), this));
    m_txtMakNo = makeTextBox(QStringLiteral("txtMakNo"), this, 3, ImeMode::Off, true);
    m_txtMakNo->setAlignment(Qt::AlignRight);
    fitWidth(m_txtMakNo, 4, true);
    supply->addWidget(m_txtMakNo);
    m_txtMakNa = makeTextBox(QStringLiteral("txtMakNa"), this, 20, ImeMode::Off);
    m_txtMakNa->setReadOnly(true);
    m_txtMakNa->setFocusPolicy(Qt::NoFocus);
    fitWidth(m_txtMakNa, 20);
    supply->addWidget(m_txtMakNa);
    supply->addStretch(1);
    right->addLayout(supply);

    m_datMaker = new DataControl(this);
    m_datMaker->setObjectName(QStringLiteral("datMaker"));
    m_dbgMaker = makeListGrid(QStringLiteral("dbgMaker"), this);
    m_dbgMaker->setVisible(false);
    // The maker list never keeps the focus: it is moved by the keys typed in the number box, so a
    // click in it returns there.
    m_dbgMaker->GotFocus = [this] { m_txtMakNo->setFocus(); };
    right->addWidget(m_dbgMaker, 1);
    // While the maker list is hidden the frames keep their own height.
    right->addStretch(0);
    middle->addLayout(right, 1);
    root->addLayout(middle, 1);

    auto* bottom = makePanel(QStringLiteral("SSPanel2"), this);
    auto* bl = new QHBoxLayout(bottom);
    m_lblMessage = makeLabel(QStringLiteral("lblMessage"), QString(), bottom);
    m_lblMessage->setMinimumHeight(2 * QFontMetrics(m_lblMessage->font()).height());
    bl->addWidget(m_lblMessage);
    root->addWidget(bottom);

    // Watching the text and not the keys also catches input that no key press announces, such as a
    // paste or a setText from this form.
    connect(m_txtKojLongNa, &QLineEdit::textChanged, this, [this] { nameLineChanged(m_txtKojLongNa); });
    connect(m_txtKojLongNa2, &QLineEdit::textChanged, this, [this] { nameLineChanged(m_txtKojLongNa2); });
    // A paste, a drop or the input method is held to the characters typing
    // refuses; the box tells from inside its edit, so the message waits.
    for (TextBox* name : {m_txtKojLongNa, m_txtKojLongNa2, m_txtKojNa}) {
        name->setRefusedCharacters(kRefusedNameChars);
        connect(name, &TextBox::refusedCharacter, this, [] { MsgBox(kRefusedNameMessage, Mb::OKOnly); },
                Qt::QueuedConnection);
    }

    // The order of entry; hidden fields are skipped by the focus chain.
    QList<QWidget*> order = {m_txtKojLongNa, m_txtKojNa, m_txtKykCd, m_dbgKyk, m_combo1, m_text1, m_text2, m_txtMakNo};
    for (QComboBox* c : m_cboSD)
        order << c;
    order << m_option1 << m_option2 << m_txtKojLongNa2 << m_koukyou;
    // Each call links one pair, so the pairs are set from front to back to make a single chain.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void KOJTOURK::fillCombos()
{
    // The blank first entry makes the list index equal to the grade code: 0 is no grade and codes
    // 1 to 10 stand at indexes 1 to 10. gradeKey, stepEntry and showStoredChoices all count on
    // this.
    QStringList grades{QString()};
    for (int code = 1; code <= 10; ++code)
        grades << session().SDMei[static_cast<size_t>(code)];
    for (QComboBox* c : m_cboSD) {
        c->clear();
        c->addItems(grades);
        // This change also reaches the handler that writes m_sdCd, so filling the lists resets the
        // codes. showStoredChoices therefore puts the stored codes in afterwards.
        c->setCurrentIndex(0);
    }
    m_combo1->clear();
    // Here too the index is the code: 0 blank, 1 自給材, 2 支給材.
    m_combo1->addItems({QString(), QStringLiteral("自給材"), QStringLiteral("支給材")});
    m_combo1->setCurrentIndex(2);
}

// Also called by reloadChangedSlot. Several boxes are filled only when the row has a value, so a
// second run needs them emptied beforehand.
void KOJTOURK::Form_Load()
{
    // Nearly the whole screen, so that the customer list and the grades
    // show at once; the customer-add command later maximises it.
    if (const QScreen* sc = screen())
        resize(sc->availableGeometry().size() * 0.9);
    CenterForm(this);
    Session& s = session();
    control<QLabel>(QStringLiteral("lblKojNo"))->setText(QString::number(s.CurKojNo));
    // The short name comes from the session as the caller left it, not from the row read below, so
    // a caller that knows of a newer row must refresh CurKojNa first.
    m_txtKojNa->setText(s.CurKojNa);

    // Everything shown comes from the slot's own row, never from whichever
    // row of the selection list happens to be current.
    const auto slot = ProjectRegister(*s.dbTorvel).find(s.CurKojNo);
    s.CurKojKugiriSu = slot ? slot->splitOr50() : kOneLineSplit;
    s.CurKojNa = slot ? slot->name.value_or(QString()) : QString();
    s.CurKojLongNa = slot ? slot->longName.value_or(QString()) : QString();
    // For a slot without a name the formal name lines and the one-line choice are left as they
    // are.
    if (!s.CurKojNa.isEmpty()) {
        if (s.CurKojKugiriSu == kOneLineSplit) {
            m_txtKojLongNa->setText(s.CurKojLongNa);
            m_option1->setChecked(true);
        } else {
            // The stored number says after how many characters the formal name is divided: with
            // 25, a name of 40 characters shows 25 in the first line and 15 in the second. A
            // negative number counts as 0.
            const int n = qMax(0, s.CurKojKugiriSu);
            m_txtKojLongNa->setText(s.CurKojLongNa.left(n));
            m_txtKojLongNa2->setText(s.CurKojLongNa.mid(n));
            // This runs optionTwoLines, which shows the second line. Both lines are filled before
            // it, and the remembered halves are taken after it from what the boxes then hold.
            m_option2->setChecked(true);
            m_kojLongNa1 = m_txtKojLongNa->text();
            m_kojLongNa2 = m_txtKojLongNa2->text();
        }
    }

    loadCustomerList(m_datKyk, m_dbgKyk);
    // The code and the name come first and wide enough to read; the
    // address columns follow beyond the edge.
    setColumns(m_dbgKyk, {{"NO", "会社コード", 700}, {"フリガナ", "フリガナ", 2400}, {"取引先名", "会社名", 4200},
                          {"郵便番号", "郵便番号", 1400}, {"住所1", "住所1", 3600}, {"住所2", "住所2", 3600},
                          {"TEL1", "TEL1", 1900}, {"TEL2", "TEL2", 1900}, {"FAX", "FAX", 1900}});

    m_datMaker->setDatabase(s.dbTorvel);
    m_datMaker->setRecordSource(QStringLiteral("メーカー名テーブル"), {QStringLiteral("メーカーNo")});
    m_dbgMaker->setDataSource(m_datMaker);
    setColumns(m_dbgMaker, {{"No", "メーカーNo", 700}, {"メーカー名", "メーカー名", 4200}});

    // Without a row the session's customer code stays in use. Code 0 means no customer, and the
    // box and the name are then left empty.
    if (slot)
        s.CurTorihikiCd = slot->customerOr0();
    s.CurTorihikiNa = customerName(s.CurTorihikiCd);
    if (s.CurTorihikiCd != 0) {
        m_txtKykCd->setText(QString::number(s.CurTorihikiCd));
        control<QLabel>(QStringLiteral("lblKykNa"))->setText(s.CurTorihikiNa);
    }

    showStoredChoices(slot);
    if (slot && slot->makerNo && *slot->makerNo != 0)
        m_txtMakNo->setText(QString::number(*slot->makerNo));
    // A save compares the stored row with this one first.
    m_loaded = slot;
    setMessage(QStringLiteral("↑↓または←→キーで指定しＴａｂキーで移動。"));
}

void KOJTOURK::showStoredChoices(const std::optional<project::ProjectSlot>& slot)
{
    // The lists come first, because filling them resets the codes that the loop then sets.
    fillCombos();
    for (int i = 0; i < 12; ++i) {
        const int16_t code = slot ? slot->grades[static_cast<size_t>(i)] : 0;
        // The list has 11 entries, indexes 0 to 10. A stored code 3 selects index 3; a stored code
        // 12 selects nothing, yet it stays in m_sdCd and is saved again unless the user chooses a
        // grade.
        if (code >= 0 && code < m_cboSD[static_cast<size_t>(i)]->count())
            m_cboSD[static_cast<size_t>(i)]->setCurrentIndex(code);
        // A code the list lacks is kept as stored.
        m_sdCd[static_cast<size_t>(i)] = code;
    }
    const int16_t supply = slot ? slot->supplyForm : 0;
    if (supply >= 0 && supply < m_combo1->count())
        m_combo1->setCurrentIndex(supply);
    // Written after the box for the same reason as the grades: the index handler stores a value of
    // its own.
    m_shikyuKeitai = supply;
}

// Called by hand after a reload and after the customer master closes, so it must be able to run
// more than once on the same form.
void KOJTOURK::Form_Activate()
{
    Session& s = session();
    const bool makers = m_app.EfuHouhou == 1;
    for (const char* name : {"MakerLBL", "txtMakNo", "txtMakNa"})
        control(QString::fromLatin1(name))->setVisible(makers);
    if (makers) {
        // The maker's name is read from the record that the search has just made current, so the
        // search has to succeed first.
        if (findRecord(m_datMaker, m_dbgMaker, QStringLiteral("メーカーNo"), boxNumber(m_txtMakNo->text())))
            m_txtMakNa->setText(m_datMaker->field(QStringLiteral("メーカー名")).toString());
    }

    if (s.ShukkabiMode == 1) {
        const auto slot = ProjectRegister(*s.dbTorvel).find(s.CurKojNo);
        loadCustomerList(m_datKyk, m_dbgKyk);
        // An unset, zero or negative number shows as an empty box.
        const auto shown = [](const std::optional<int32_t>& v) {
            return v && *v > 0 ? QString::number(*v) : QString();
        };
        m_text1->setText(slot ? shown(slot->siteNo) : QString());
        m_text2->setText(slot ? shown(slot->foremanNo) : QString());
        for (const char* name : {"Label14", "Text1", "Label17", "Text2"})
            control(QString::fromLatin1(name))->setVisible(true);
        m_text1->setFocus();
    } else {
        m_txtKojLongNa->setFocus();
    }

    s.SentakuDBMei = selectedSiteDatabaseName(s.CurKojNo);
    // When no symbol comes back, the box keeps the text it has.
    if (const auto symbol = readHighStrengthSymbol(s.SentakuDBMei))
        m_koukyou->setText(*symbol);
}

bool KOJTOURK::Form_KeyDown(int vbKey, int)
{
    return clickForKey(vbKey, {{VbKey::F1, "cmdRegist"}, {VbKey::F5, "cmdClear"}, {VbKey::F9, "ToriAddB"}, {VbKey::Escape, "cmdExit"}});
}

int KOJTOURK::gradeIndexOf(QWidget* w) const
{
    // Doubles as the test for a grade box: callers ask for a result of at least 0 and use it as
    // the index.
    for (int i = 0; i < 12; ++i)
        if (m_cboSD[static_cast<size_t>(i)] == w)
            return i;
    return -1;
}

void KOJTOURK::setMessage(const QString& text)
{
    m_lblMessage->setText(text);
}

// ---------------------------------------------------------------- keys

bool KOJTOURK::controlKeyDown(QWidget* c, int vbKey, int shift)
{
    // True means the key is used up; false leaves it to the control and to controlKeyPress. Enter
    // moves on only when the field's own condition is met, so a field that has to be filled holds
    // the focus.
    const bool enter = vbKey == VbKey::Return;
    const bool up = vbKey == VbKey::Up;
    const bool noPaste = c == m_txtKykCd || c == m_txtMakNo || c == m_koukyou || c == m_combo1 || gradeIndexOf(c) >= 0;
    // These fields check their input one character at a time in controlKeyPress, which a paste
    // would pass by, so the paste keys are stopped here for all of them.
    if (noPaste && isPasteKey(vbKey, shift))
        return true;

    if (c == m_text1 && enter) {
        if (!m_text1->text().isEmpty())
            m_text2->setFocus();
        return true;
    }
    if (c == m_text2 && enter) {
        if (!m_text2->text().isEmpty())
            m_txtKojNa->setFocus();
        return true;
    }
    // Enter adds no character: a name exactly at its limit moves on without
    // the length message.
    if (c == m_txtKojLongNa && enter) {
        firstLineEnter();
        return true;
    }
    if (c == m_txtKojLongNa2 && enter) {
        secondLineEnter();
        return true;
    }
    if (c == m_txtKojNa && enter) {
        displayNameEnter();
        return true;
    }
    if (c == m_txtKykCd) {
        if (enter) {
            customerEnter();
            return true;
        }
        if (up) {
            m_txtKojNa->setFocus();
            return true;
        }
        // F8 leaves the customer out and goes straight to the first grade, while Enter needs a
        // customer that exists.
        if (vbKey == VbKey::F8) {
            m_cboSD[0]->setFocus();
            return true;
        }
        return false;
    }
    if (const int k = gradeIndexOf(c); k >= 0) {
        QComboBox* box = m_cboSD[static_cast<size_t>(k)];
        if (enter) {
            // An empty box holds the focus. Otherwise Enter runs from D10 through D51, index 11,
            // and then to the high-strength symbol.
            if (!box->currentText().isEmpty()) {
                if (k < 11)
                    m_cboSD[static_cast<size_t>(k + 1)]->setFocus();
                else
                    m_koukyou->setFocus();
            }
            return true;
        }
        if (up) {
            if (k > 0)
                m_cboSD[static_cast<size_t>(k - 1)]->setFocus();
            else
                m_txtKykCd->setFocus();
            return true;
        }
        if (vbKey == VbKey::Delete) {
            // Delete has no character of its own here, so it is passed as -1, which gradeKey reads
            // as the delete key.
            gradeKey(k, -1);
            return true;
        }
        if (vbKey == VbKey::Left || vbKey == VbKey::Right) {
            stepEntry(box, vbKey == VbKey::Right ? 1 : -1);
            return true;
        }
        return false;
    }
    if (c == m_koukyou) {
        if (enter) {
            if (m_koukyou->text().size() <= 3)
                m_combo1->setFocus();
            return true;
        }
        if (up) {
            m_cboSD[11]->setFocus();
            return true;
        }
        return false;
    }
    if (c == m_combo1) {
        if (enter) {
            if (!m_combo1->currentText().isEmpty()) {
                // The maker number is visible only when EfuHouhou is 1; otherwise the entry ends
                // at the register button.
                if (m_app.EfuHouhou == 1)
                    m_txtMakNo->setFocus();
                else
                    control(QStringLiteral("cmdRegist"))->setFocus();
            }
            return true;
        }
        if (up) {
            m_cboSD[11]->setFocus();
            return true;
        }
        if (vbKey == VbKey::Delete) {
            supplyKey(-1);
            return true;
        }
        if (vbKey == VbKey::Left || vbKey == VbKey::Right) {
            stepEntry(m_combo1, vbKey == VbKey::Right ? 1 : -1);
            return true;
        }
        return false;
    }
    if (c == m_txtMakNo) {
        // The list scrolls while the focus stays in the number box, ten rows for a page key and
        // one for an arrow.
        switch (vbKey) {
        case VbKey::Return: makerEnter(); return true;
        case VbKey::PageUp: m_dbgMaker->Scroll(0, -10); return true;
        case VbKey::PageDown: m_dbgMaker->Scroll(0, 10); return true;
        case VbKey::Up: m_dbgMaker->Scroll(0, -1); return true;
        case VbKey::Down: m_dbgMaker->Scroll(0, 1); return true;
        default: return false;
        }
    }
    return false;
}

void KOJTOURK::controlKeyPress(QWidget* c, int* ascii)
{
    // Setting *ascii to 0 drops the character; left alone, it goes on into the box.
    const int a = *ascii;
    if (c == m_txtKojLongNa || c == m_txtKojLongNa2 || c == m_txtKojNa) {
        // nameCharRefused has already shown its message, so the return keeps a second message for
        // the same key from following.
        if (c != m_txtKojNa && nameCharRefused(static_cast<TextBox*>(c), a)) {
            *ascii = 0;
            return;
        }
        if (a >= 32 && kRefusedNameChars.contains(QChar(a))) {
            *ascii = 0;
            MsgBox(kRefusedNameMessage, Mb::OKOnly);
        }
        return;
    }
    if (c == m_txtKykCd || c == m_txtMakNo) {
        digitsOnly(ascii);
        return;
    }
    if (c == m_koukyou) {
        const QChar ch(a);
        // Lets through ASCII letters, ASCII digits and control keys such as Backspace. Code 22 is
        // Ctrl+V. The test for a < 128 is there because QChar::isDigit also accepts digits outside
        // ASCII.
        if (a == 22 || (isPrintable(a) && !(ch.isDigit() && a < 128) && !((a >= 'a' && a <= 'z') || (a >= 'A' && a <= 'Z'))))
            *ascii = 0;
        return;
    }
    // The character is dropped in every case and the box never edits itself. A digit or Backspace
    // goes to gradeKey, which works out the new text and picks the list entry.
    if (const int k = gradeIndexOf(c); k >= 0) {
        *ascii = 0;
        if (a == 8 || (a >= '0' && a <= '9'))
            gradeKey(k, a == 8 ? 8 : a);
        return;
    }
    if (c == m_combo1) {
        *ascii = 0;
        if (a == 8 || (a >= '0' && a <= '9'))
            supplyKey(a);
        return;
    }
}

// Does more than show the hint: it selects the text, clears an unusable customer code, opens or
// hides the maker list and copies a grade forward. Moving the focus from code therefore has these
// effects too.
void KOJTOURK::controlGotFocus(QWidget* c)
{
    if (auto* box = qobject_cast<TextBox*>(c))
        box->selectAll();
    if (c == m_text1)
        setMessage(QStringLiteral("現場番号を入力して下さい。  （半角４字以内、９９９９まで）"));
    else if (c == m_text2)
        setMessage(QStringLiteral("職長番号を入力して下さい。  （半角２字以内、９９まで）"));
    else if (c == m_txtKojLongNa)
        setMessage(QStringLiteral("工事名を入力して下さい（省略可）。  （全角５０字以内、ただし半角は２文字で全角１文字相当）"));
    else if (c == m_txtKojNa || c == m_txtKykCd) {
        if (c == m_txtKojNa)
            setMessage(QStringLiteral("工事名を入力して下さい。  （全角２０字以内、ただし半角は２文字で全角１文字相当）"));
        else
            setMessage(QStringLiteral("取引先Noを入力          [F8] = 取引先を省略する  ( 後で、登録できます。)"));
        // A code that is empty, zero or not a number is cleared together with the customer's name,
        // so a name never stays beside an empty code.
        if (!(vb::Val(m_txtKykCd->text()) > 0)) {
            m_txtKykCd->clear();
            control<QLabel>(QStringLiteral("lblKykNa"))->clear();
        }
    } else if (c == m_koukyou)
        setMessage(QStringLiteral("高強度鉄筋の荷札印刷時の表記記号を入力してください（半角３桁以内）"));
    else if (c == m_txtMakNo) {
        setMessage(QStringLiteral("メーカーＮＯを選択して下さい。     [PageUp・PageDown・↑・↓]=部位選択"));
        // The blank gives an empty box something to select. entries() trims the maker number, so
        // the blank does not reach the save.
        if (m_txtMakNo->text().isEmpty())
            m_txtMakNo->setText(QStringLiteral(" "));
        m_txtMakNo->selectAll();
        m_dbgMaker->setVisible(true);
    } else if (c == m_combo1) {
        m_dbgKeijyoN->setVisible(false);
        setMessage(QStringLiteral("１：自社材、２：支給材、[←・→]キーで指定し[Return]キーで移動"));
    } else if (c->objectName() == QLatin1String("cmdRegist") || c->objectName() == QLatin1String("cmdClear")) {
        m_dbgMaker->setVisible(false);
    } else if (const int k = gradeIndexOf(c); k >= 0) {
        static const QString digits = QStringLiteral("０１２３４５６７８９");
        const auto& names = session().SDMei;
        QString list;
        // Codes 1 to 4 are always listed, 5 to 9 only when they have a name. Code 10 is not in the
        // hint since one digit cannot choose it; the arrow keys reach it.
        for (int n = 1; n <= 9; ++n) {
            const QString& name = names[static_cast<size_t>(n)];
            if (n > 4 && name.isEmpty())
                continue;
            list += (n == 1 ? QString() : QStringLiteral("、")) + digits.at(n) + QStringLiteral("：") + name;
        }
        setMessage(list + QStringLiteral("\n[←・→]キーで指定し[Return]キーで移動"));
        // Entering D13 takes over the grade of D10, D16 that of D13, and so on, replacing what the
        // box held. D10 has no predecessor, and a code the list lacks is not carried on.
        if (k > 0) {
            // Moving on carries the previous diameter's grade forward.
            QComboBox* box = m_cboSD[static_cast<size_t>(k)];
            const int prev = m_sdCd[static_cast<size_t>(k - 1)];
            if (prev >= 0 && prev < box->count()) {
                // The code is also written directly below, because an index that does not change
                // raises no signal: a box showing the blank for an unknown stored code would keep
                // that code when a blank is carried to it.
                box->setCurrentIndex(prev);
                m_sdCd[static_cast<size_t>(k)] = static_cast<int16_t>(prev);
            }
        }
        m_cboSD[static_cast<size_t>(k)]->lineEdit()->selectAll();
    }
}

void KOJTOURK::controlLostFocus(QWidget* c)
{
    if (c != m_txtKojLongNa2)
        return;
    // Only the second formal line is held back here; the first is checked when Enter is pressed in
    // it.
    if (vb::LenB(m_txtKojLongNa2->text()) > firstLineLimit()) {
        // Queued because the focus is still on its way to another control, and a direct setFocus
        // would be overtaken. With the box as context the call is dropped if the box is destroyed
        // first.
        QMetaObject::invokeMethod(m_txtKojLongNa2, [box = m_txtKojLongNa2] { box->setFocus(); }, Qt::QueuedConnection);
        return;
    }
    m_lblErrMsg->setVisible(false);
}

// ---------------------------------------------------------------- names

int KOJTOURK::firstLineLimit() const
{
    // A full-width character counts as two, so 100 stands for fifty characters in one line and 50
    // for twenty-five in each of two lines.
    return m_option1->isChecked() ? 100 : 50;
}

QString KOJTOURK::limitNumber() const
{
    // The figure shown in the messages; it has to be half of what firstLineLimit returns for the
    // same choice.
    return m_option1->isChecked() ? QStringLiteral("５０") : QStringLiteral("２５");
}

void KOJTOURK::nameLineChanged(TextBox* box)
{
    // Exactly at the limit is allowed. Beyond it the text is not cut: the form only warns, and
    // firstLineEnter and controlLostFocus hold the user until it is shorter. They also take the
    // warning away, not this method.
    if (vb::LenB(box->text()) <= firstLineLimit())
        return;
    m_lblErrMsg->setText(QStringLiteral("全角") + limitNumber() + QStringLiteral("字以上は入力できません。文字数を減らしてください"));
    QFont f = m_lblErrMsg->font();
    f.setPointSize(m_option1->isChecked() ? 12 : 16);
    m_lblErrMsg->setFont(f);
    m_lblErrMsg->setVisible(true);
    Beep();
}

bool KOJTOURK::nameCharRefused(TextBox* box, int ascii)
{
    // Backspace, Enter and the other control keys add nothing to the name.
    if (ascii < 32)
        return false;
    const int len = vb::LenB(box->text());
    if (box == m_txtKojLongNa) {
        // Below the limit the character is let in without looking at its own width; if it carries
        // the line past the limit, nameLineChanged gives the warning.
        if (len < firstLineLimit())
            return false;
        MsgBox(QStringLiteral("全角") + limitNumber() + QStringLiteral("字以上は入力できません"), Mb::OKOnly, kOverTitle);
        return true;
    }
    if (len <= 50)
        return false;
    MsgBox(QStringLiteral("全角２５字を超えては入力できません"), Mb::OKOnly, kOverTitle);
    return true;
}

void KOJTOURK::firstLineEnter()
{
    const QString line1 = m_txtKojLongNa->text();
    if (vb::LenB(line1) > firstLineLimit())
        return;
    m_lblErrMsg->setVisible(false);
    const bool oneLine = m_option1->isChecked();
    // One line leads on to the customer, two lines to the second line. When the formal and the
    // short name are both empty, the short name comes first because it may not be left out.
    QWidget* next = oneLine ? static_cast<QWidget*>(m_txtKykCd) : static_cast<QWidget*>(m_txtKojLongNa2);
    const QString display = m_txtKojNa->text();
    if (line1.isEmpty()) {
        next = display.isEmpty() ? static_cast<QWidget*>(m_txtKojNa) : next;
    } else if (display.isEmpty()) {
        // In the two-line form nothing is copied yet: the short name is made from both lines
        // together, which secondLineEnter does once the second is known.
        if (oneLine) {
            m_txtKojNa->setText(line1.left(20));
            MsgBox(kCopyMessage, Mb::OKOnly, QStringLiteral("メッセージ"));
        }
    } else if (display != trimEnd(line1.left(20))) {
        // Reached only when the short name differs from the first 20 characters of the line,
        // compared without trailing blanks, so a short name copied earlier raises no question.
        if (oneLine && MsgBox(kChangeQuestion, Mb::YesNo + Mb::Question, QStringLiteral("変更確認")) == Mb::Yes)
            m_txtKojNa->setText(line1.left(20));
    }
    next->setFocus();
    // Remembered so that a switch between one and two lines can bring the halves back.
    m_kojLongNa1 = line1;
}

void KOJTOURK::secondLineEnter()
{
    if (vb::LenB(m_txtKojLongNa2->text()) > 50)
        return;
    const QString line1 = m_txtKojLongNa->text();
    const QString display = m_txtKojNa->text();
    // Both lines count for the short name: with 12 characters in the first and 15 in the second it
    // gets the 12 and the first 8 of the second.
    const QString whole = line1 + m_txtKojLongNa2->text();
    if (display.isEmpty()) {
        m_txtKojNa->setText(whole.left(20));
        MsgBox(kCopyMessage, Mb::OKOnly, QStringLiteral("メッセージ"));
    } else if (display != trimEnd(line1.left(20))) {
        if (MsgBox(kChangeQuestion, Mb::YesNo + Mb::Question, QStringLiteral("変更確認")) == Mb::Yes)
            m_txtKojNa->setText(whole.left(20));
        // After the question the focus goes to the short name whatever the answer, so that it can
        // be looked over; only the other path leads directly to the customer.
        m_txtKojNa->setFocus();
        m_txtKojLongNa2->setText(trimEnd(m_txtKojLongNa2->text()));
        m_kojLongNa2 = m_txtKojLongNa2->text();
        return;
    }
    // Trimmed before it is remembered, so trailing blanks do not come back when the line is shown
    // again.
    m_txtKojLongNa2->setText(trimEnd(m_txtKojLongNa2->text()));
    m_kojLongNa2 = m_txtKojLongNa2->text();
    m_txtKykCd->setFocus();
    m_lblErrMsg->setVisible(false);
}

void KOJTOURK::optionOneLine()
{
    m_txtKojLongNa2->setVisible(false);
    m_txtKojLongNa->setMaximumWidth(twips(12735));
    control<QLabel>(QStringLiteral("LabelKoj"))->setText(QStringLiteral("５０文字まで"));
    // A second half confirmed with Enter or loaded from the slot is remembered in m_kojLongNa2.
    // Text typed but not yet confirmed exists only in the box, and the other branch joins that.
    if (!m_kojLongNa2.isEmpty()) {
        m_kojLongNa1 = m_txtKojLongNa->text();
        m_txtKojLongNa->setText(m_kojLongNa1 + m_kojLongNa2);
    } else {
        m_txtKojLongNa->setText(m_txtKojLongNa->text() + m_txtKojLongNa2->text());
    }
    // The box is emptied so that entries() does not carry the second half twice. m_kojLongNa2
    // keeps its value, which lets optionTwoLines divide the name again.
    m_txtKojLongNa2->clear();
}

void KOJTOURK::optionTwoLines()
{
    const QString line1 = m_txtKojLongNa->text();
    // More than 100 cannot fit into two lines of 50, so the choice jumps back to one line, which
    // in turn runs optionOneLine.
    if (vb::LenB(line1) > 100) {
        MsgBox(QStringLiteral("工事名は５０文字しか入れられません。"), Mb::OKOnly, kOverTitle);
        m_option1->setChecked(true);
        return;
    }
    m_txtKojLongNa2->setVisible(true);
    control<QLabel>(QStringLiteral("LabelKoj"))->setText(QStringLiteral("上下とも２５文字まで"));
    // The cut is at 25 characters: a name of 40 full-width characters counts 80 and becomes 25 and
    // 15. If a second half is remembered, the name has been divided before and no question is
    // asked.
    if (vb::LenB(line1) > 50) {
        if (!m_kojLongNa2.isEmpty()) {
            m_txtKojLongNa2->setText(line1.mid(25));
            m_txtKojLongNa->setText(line1.left(25));
        } else {
            const int answer = MsgBox(QStringLiteral("１行目には２５文字しか入れられません。\n"
                                                     "最初の２５文字を１行目に、残りを２行目に入力しますか？\n"
                                                     "「いいえ」を選択すると１行目には２５文字入力し、２行目には何も入力しません。"),
                                      Mb::YesNoCancel + Mb::Question, QStringLiteral("お問い合わせ"));
            if (answer == Mb::Yes) {
                m_txtKojLongNa2->setText(line1.mid(25));
                m_txtKojLongNa->setText(line1.left(25));
                m_kojLongNa1 = m_txtKojLongNa->text();
                m_kojLongNa2 = m_txtKojLongNa2->text();
            } else if (answer == Mb::No) {
                // The answer No keeps the first 25 characters and drops the rest: of 40
                // characters, 15 are lost.
                m_txtKojLongNa->setText(line1.left(25));
                m_kojLongNa1 = m_txtKojLongNa->text();
            } else {
                m_option1->setChecked(true);
                return;
            }
        }
    } else if (!m_kojLongNa2.isEmpty()) {
        // A short name returns to the halves it was joined from: 10 and 8 characters that made 18
        // are parted after the tenth again.
        m_txtKojLongNa->setText(m_kojLongNa1);
        m_txtKojLongNa2->setText(m_kojLongNa2);
    }
    m_txtKojLongNa->setMaximumWidth(twips(kTwoLineWidth));
}

void KOJTOURK::displayNameEnter()
{
    // The short name is the one name that may not be left out, so Enter holds here until it is
    // filled.
    if (m_txtKojNa->text().isEmpty()) {
        MsgBox(QStringLiteral("表示・エフ用工事名が入力されていません\n省略はできません"), Mb::OKOnly,
               QStringLiteral("入力確認"));
        return;
    }
    m_txtKykCd->setFocus();
}

void KOJTOURK::copyName()
{
    const QString line1 = m_txtKojLongNa->text();
    if (!line1.isEmpty()) {
        m_txtKojNa->setText(line1.left(20));
        // The message appears only when something was cut: 18 characters are copied in silence, 26
        // are shortened to 20 and reported.
        if (line1.size() > 20)
            MsgBox(kCopyMessage, Mb::OKOnly, QStringLiteral("メッセージ"));
    }
    m_txtKykCd->setFocus();
}

void KOJTOURK::customerEnter()
{
    const double v = vb::Val(m_txtKykCd->text());
    // The range is tested on the double before the conversion to int. An unusable code becomes 0.
    const int code = v >= 1 && v <= kCustomerCount ? int(v) : 0;
    if (code == 0)
        return;
    const QString name = customerName(code);
    // A code without a customer name leaves the focus in the box. A found name is only shown; the
    // session is not changed, and entries() reads the box and the label later.
    if (name.isEmpty())
        return;
    control<QLabel>(QStringLiteral("lblKykNa"))->setText(name);
    m_cboSD[0]->setFocus();
}

void KOJTOURK::gradeKey(int index, int ascii)
{
    QComboBox* box = m_cboSD[static_cast<size_t>(index)];
    // The typed digit is judged as part of the text it would produce. With the whole entry
    // selected, the key 3 gives "3" and picks index 3; added to an existing digit it would give a
    // number above 9, and the box is emptied.
    const QString text = proposedComboText(box, ascii < 0 ? 0 : ascii, ascii < 0);
    const double v = vb::Val(text);
    // After the clear command the lists are empty: nothing can be chosen.
    if (v >= 0 && v <= 9 && v == int(v) && int(v) < box->count()) {
        box->setCurrentIndex(int(v));
        // Stored directly as well, since choosing the index that is already current raises no
        // signal.
        m_sdCd[static_cast<size_t>(index)] = static_cast<int16_t>(v);
        box->setEditText(box->itemText(int(v)));
    } else {
        box->setEditText(QString());
    }
}

void KOJTOURK::supplyKey(int ascii)
{
    const QString text = proposedComboText(m_combo1, ascii < 0 ? 0 : ascii, ascii < 0);
    const double v = vb::Val(text);
    // Only 1 and 2 are choices. A digit typed behind an unselected entry, such as "支給材1", reads as
    // 0 because the text does not begin with a number, and the box is emptied.
    if ((v == 1 || v == 2) && int(v) < m_combo1->count()) {
        m_combo1->setCurrentIndex(int(v));
        m_shikyuKeitai = static_cast<int16_t>(v);
        m_combo1->setEditText(m_combo1->itemText(int(v)));
    } else {
        // Changing the edit text leaves the index as it is and raises no index signal, so the code
        // is set to 0 by hand.
        m_combo1->setEditText(QString());
        m_shikyuKeitai = 0;
    }
}

void KOJTOURK::stepEntry(QComboBox* box, int step)
{
    // After the clear command the lists are empty: nothing to step to.
    if (box->count() == 0)
        return;
    const int from = box->currentIndex() < 0 ? 0 : box->currentIndex();
    // Held within the list, without wrapping round: Right on the last of 11 grades stays at index
    // 10, Left on the blank stays at 0.
    const int to = qBound(0, from + step, box->count() - 1);
    // The index change stores the choice in the box's code.
    box->setCurrentIndex(to);
    box->setEditText(box->itemText(to));
    // With the text selected, the next digit replaces the entry and is not added to its name.
    box->lineEdit()->selectAll();
}

void KOJTOURK::makerEnter()
{
    m_dbgMaker->SelBookmarks().Clear();
    if (findRecord(m_datMaker, m_dbgMaker, QStringLiteral("メーカーNo"), boxNumber(m_txtMakNo->text())))
        m_txtMakNa->setText(m_datMaker->field(QStringLiteral("メーカー名")).toString());
    // The entry goes on to the button whether or not the maker was found. The focus arriving there
    // hides the maker list through controlGotFocus.
    control(QStringLiteral("cmdRegist"))->setFocus();
}

// ---------------------------------------------------------------- commands

RegistrationEntries KOJTOURK::entries() const
{
    // Only gathers; checking and saving are left to the callers. Grades and supply form come from
    // the stored codes and not from the text in the boxes, so a code the lists do not know is
    // passed on unchanged. The loaded row goes along for the comparison at the save.
    RegistrationEntries e;
    const Session& s = m_app.session;
    e.slotNo = s.CurKojNo;
    e.shortName = m_txtKojNa->text();
    e.longName1 = m_txtKojLongNa->text();
    e.longName2 = m_txtKojLongNa2->text();
    e.oneLine = m_option1->isChecked();
    e.customerCode = m_txtKykCd->text();
    e.customerName = control<QLabel>(QStringLiteral("lblKykNa"))->text();
    e.grades = m_sdCd;
    e.supplyForm = m_shikyuKeitai;
    e.shippingDateMode = s.ShukkabiMode == 1;
    e.siteNo = m_text1->text();
    e.foremanNo = m_text2->text();
    e.makerNo = m_txtMakNo->text().trimmed();
    e.shapePattern = m_keijyoP->text();
    e.highStrength = m_koukyou->text();
    e.loaded = m_loaded;
    return e;
}

// All checks come before the save, and each refusal puts the focus on the field concerned, so
// nothing is written when a name is turned down.
void KOJTOURK::registerCommand()
{
    // Done before entries() is called, so the checks and the save see the copied short name.
    if (m_txtKojNa->text().isEmpty() && !m_txtKojLongNa->text().isEmpty()) {
        m_txtKojNa->setText(m_txtKojLongNa->text().left(20));
        MsgBox(QStringLiteral("表示・エフ用工事名に工事名をコピーして登録します。"), Mb::OKOnly, QStringLiteral("入力確認"));
    }
    const RegistrationEntries e = entries();
    if (const auto refusal = checkRegistrationNames(e)) {
        MsgBox(refusal->text, Mb::OKOnly, refusal->title);
        focusControl(refusal->focus);
        return;
    }
    if (shared::Check_BadChar(e.shortName, QStringLiteral("表示用工事名")) > 0) {
        m_txtKojNa->setFocus();
        return;
    }
    if (shared::Check_BadChar(e.longName1, QStringLiteral("工事名")) > 0) {
        m_txtKojLongNa->setFocus();
        return;
    }
    if (const auto refusal = checkNameCharacters(e)) {
        MsgBox(refusal->text, Mb::OKOnly, refusal->title);
        focusControl(refusal->focus);
        return;
    }
    Session& s = session();
    try {
        // The lambda holds the session by reference and supplies the name that goes with a shape
        // pattern number.
        ProjectRegistration(s, *s.dbTorvel, customerDatabase()).registerSlot(e, [&s](int32_t p) {
            return shared::Get_KeijouPatternMei(s, p);
        });
    } catch (const SlotChangedError&) {
        reloadChangedSlot();
        return;
    } catch (const std::exception& ex) {
        // The form stays open with its entries, so the user can try again.
        shared::sayFailure(formName(), QStringLiteral("工事名を登録できませんでした。"), ex, QStringLiteral("登録エラー"));
        return;
    }
    // Reached only after a successful save. The steps from here on do not undo it.
    Check_HiroiDB();
    // The limits come from the project handed over in ZAVUV.INI, which may be
    // another slot than the one just registered.
    refreshStandardLengthLimits(m_app, shared::hourglass());
    closeToSelection();
}

void KOJTOURK::customerAdd()
{
    // The customer master edits the customer database: without a usable one
    // it does not open, and the form keeps its entries unsaved.
    Database* kyaku = customerDatabase(true);
    if (!kyaku)
        return;
    // Raised before the save and lowered again on both failure paths, since the customer master
    // does not open then.
    m_app.ToriAddFlag = 1;
    Session& s = session();
    try {
        // The row returned by the save becomes the new basis for comparison. With the old one, the
        // next save would take this form's own change for someone else's.
        m_loaded = ProjectRegistration(s, *s.dbTorvel, kyaku).saveBeforeCustomerAdd(entries());
    } catch (const SlotChangedError&) {
        m_app.ToriAddFlag = 0;
        reloadChangedSlot();
        return;
    } catch (const std::exception& ex) {
        m_app.ToriAddFlag = 0;
        shared::sayFailure(formName(), QStringLiteral("工事名を保存できませんでした。"), ex, QStringLiteral("登録エラー"));
        return;
    }
    Check_HiroiDB();
    showMinimized();
    // The form may be destroyed while the customer master is open; the callback then does nothing.
    QPointer<KOJTOURK> self(this);
    navigator().showModal(QStringLiteral("SETKYK"), [self] {
        if (!self)
            return;
        // The list is read again so that customers added in the meantime appear; the grid is bound
        // anew only when that worked.
        if (self->loadCustomerList(self->m_datKyk, self->m_dbgKyk))
            self->m_dbgKyk->ReBind();
        self->showNormal();
        self->setWindowState(Qt::WindowMaximized);
        self->activateWindow();
        // Called by hand to bring the maker, the symbol and the focus up to date for the restored
        // window.
        self->Form_Activate();
    });
}

void KOJTOURK::clearCommand()
{
    // Only the short name and the customer code are emptied; the formal name lines stay.
    m_txtKojNa->clear();
    m_txtKykCd->clear();
    // The grade and supply boxes go back to what the slot stores; emptied
    // lists would take no choice again until the form is reopened.
    try {
        showStoredChoices(ProjectRegister(*session().dbTorvel).find(session().CurKojNo));
    } catch (const std::exception& ex) {
        // When the register cannot be read, the row from the last load serves instead, so the
        // boxes still get their lists.
        showStoredChoices(m_loaded);
        qWarning() << "slot not read again for the clear command:" << ex.what();
    }
    // When the focus arrives here with the customer code empty, controlGotFocus clears the
    // customer's name too.
    m_txtKojNa->setFocus();
}

void KOJTOURK::reloadChangedSlot()
{
    MsgBox(kSlotChangedMessage, Mb::OKOnly + Mb::Exclamation, QStringLiteral("登録確認"));
    // Everything the form shows of the slot is read again: the boxes the
    // load fills only when the row has something are emptied first.
    for (TextBox* box : {m_txtKojLongNa, m_txtKojLongNa2, m_txtKojNa, m_txtKykCd, m_txtMakNo, m_txtMakNa})
        box->clear();
    control<QLabel>(QStringLiteral("lblKykNa"))->clear();
    m_kojLongNa1.clear();
    m_kojLongNa2.clear();
    // The remembered halves are cleared before this, because the switch to one line runs
    // optionOneLine, which would otherwise write the old second half back into the emptied box.
    m_option1->setChecked(true);
    m_txtKojLongNa2->setVisible(false);
    m_lblErrMsg->setVisible(false);
    Session& s = session();
    try {
        const auto slot = ProjectRegister(*s.dbTorvel).find(s.CurKojNo);
        // Form_Load shows CurKojNa before it reads the row, so the new short name has to be in the
        // session by then.
        s.CurKojNa = slot ? slot->name.value_or(QString()) : QString();
        Form_Load();
        Form_Activate();
    } catch (const std::exception& ex) {
        shared::sayFailure(formName(), QStringLiteral("工事名を読み込めませんでした。"), ex, QStringLiteral("登録エラー"));
    }
}

void KOJTOURK::exitCommand()
{
    // Nothing is saved on this way out: the clear changes the boxes and the form is then unloaded.
    clearCommand();
    closeToSelection();
}

void KOJTOURK::closeToSelection()
{
    // Fetched before the unload, so the rest runs without this form.
    Navigator& nav = navigator();
    nav.unload(formName());
    // The selection resumes under this form; it may itself have moved on.
    if (nav.isLoaded(QStringLiteral("KOJSENTK")))
        nav.show(QStringLiteral("KOJSENTK"));
}

void KOJTOURK::Check_HiroiDB()
{
    // The name comes from the handed-over project and not from the session. If it is not a plain
    // file name, or its file already exists, there is nothing to do.
    const QString name = shared::hiroiDatabaseName(shared::handoff::readSentakuDBMei());
    if (!DataRoot::isPlainFileName(name) || DataRoot::isFile(DataRoot::dataFile(name)))
        return;
    // The selection program カルテン is optional: where it is not installed the
    // take-off database is made from its template right after this, and
    // nothing need be said.
    const QString program = QStringLiteral("\\qmv\\カルテン.exe");
    ProcessRunner& runner = ProcessRunner::instance();
    if (!runner.isInstalled(program))
        return;
    try {
        runner.startDetached(program, 3);
    } catch (const std::exception& ex) {
        // The project is registered by now, so a failed start is only logged and the closing goes
        // on.
        qWarning() << "selection program カルテン not started:" << ex.what();
    }
}

} // namespace qmv::zoriri
