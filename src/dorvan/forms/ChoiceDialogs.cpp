/*
 * Turns the program-wide selection masks in DorvanApp into ticked boxes and back again. A dialog's
 * constructor builds the row of boxes, Form_Load fills it from the masks, and the OK button calls
 * the virtual ok(), which stores the new mask and closes through closeDialog(). The base class
 * holds the steps the dialogs share, including the guard that keeps a dialog open until its ok()
 * accepts the choice. The registration at the end also covers SETCOLOR and SETJS.
 */
#include "dorvan/forms/ChoiceDialogs.h"

#include "dorvan/forms/SETCOLOR.h"
#include "dorvan/forms/SETJS.h"
#include "platform/core/MessageService.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qmv::dorvan {

namespace {

const QStringList kSteelLabels = {QStringLiteral("異形"), QStringLiteral("ネジ"), QStringLiteral("高強度"),
                                  QStringLiteral("スリット筋")};

bool listModes(int32_t mode)
{
    return mode == 1 || mode == 3 || mode == 4;
}

} // namespace

// Ticking boxes 0 and 2 gives 1 | 4 = 5; four ticked boxes give 15, and an empty list gives 0.
int16_t checkedBits(const QList<QCheckBox*>& boxes)
{
    int16_t bits = 0;
    for (int i = 0; i < boxes.size(); ++i)
        if (boxes[i]->isChecked())
            bits = static_cast<int16_t>(bits | (1 << i));
    return bits;
}

// The inverse of checkedBits: 5 ticks boxes 0 and 2 and clears the others. Bits beyond the last
// box are ignored.
void checkBits(const QList<QCheckBox*>& boxes, int32_t bits)
{
    for (int i = 0; i < boxes.size(); ++i)
        boxes[i]->setChecked((bits >> i) & 1);
}

ChoiceDialog::ChoiceDialog(Navigator& nav, DorvanApp& app, const QString& name, const QString& caption)
    : Form(nav, name), m_app(app)
{
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    QFont f(QStringLiteral("ＭＳ Ｐゴシック"));
    f.setPointSizeF(14.25);
    setFont(f);
}

// Appends to m_labels in step with the returned boxes, so label i and box i share a column;
// showSteelClasses relies on that to hide both. The parent must already have a box layout, or the
// grid is never placed.
QList<QCheckBox*> ChoiceDialog::addBoxRow(QWidget* parent, const QString& prefix, const QStringList& labels)
{
    auto* grid = new QGridLayout;
    QList<QCheckBox*> boxes;
    for (int i = 0; i < labels.size(); ++i) {
        auto* l = new QLabel(labels[i], parent);
        l->setObjectName(QStringLiteral("Label1(%1)").arg(i));
        m_labels << l;
        grid->addWidget(l, 0, i);
        auto* b = new QCheckBox(QStringLiteral("含む"), parent);
        b->setObjectName(QStringLiteral("%1(%2)").arg(prefix).arg(i));
        grid->addWidget(b, 1, i);
        boxes << b;
    }
    if (auto* layout = qobject_cast<QBoxLayout*>(parent->layout()))
        layout->addLayout(grid);
    return boxes;
}

void ChoiceDialog::addOkButton(QBoxLayout* layout)
{
    auto* okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setObjectName(QStringLiteral("Command1"));
    layout->addWidget(okButton, 0, Qt::AlignRight);
    connect(okButton, &QPushButton::clicked, this, [this] { ok(); });
}

void ChoiceDialog::showSteelClasses()
{
    // Only 1 to 15 is a valid mask of four boxes; any other value, such as 16, shows all of them
    // unticked.
    checkBits(m_boxes, m_app.ZaishituSel >= 1 && m_app.ZaishituSel <= 15 ? m_app.ZaishituSel : 0);
    const bool noSlit = listModes(m_app.SyukeiMode);
    // Hiding the fourth column leaves its tick as it was, so a mask of 15 still reads back as 15
    // with three boxes showing.
    m_labels[3]->setVisible(!noSlit);
    m_boxes[3]->setVisible(!noSlit);
}

// The mask is stored before it is tested, so after a refusal ZaishituSel is 0. Callers must return
// without closing on false, which keeps the dialog up until a box is ticked.
bool ChoiceDialog::takeSteelClasses()
{
    m_app.ZaishituSel = checkedBits(m_boxes);
    m_app.ZairyouSel = 15;
    if (m_app.ZaishituSel != 0)
        return true;
    MsgBox(QStringLiteral("材質が選択されていません"), Mb::OKOnly, QStringLiteral("未選択"));
    return false;
}

void ChoiceDialog::closeEvent(QCloseEvent* event)
{
    // Qt marks a close as spontaneous when it comes from the window system. Such a close is turned
    // into an unload by the navigator, or dropped when guarded; a close made by the program goes
    // on to the base class.
    if (event->spontaneous() && isVisible() && navigator().form(formName()) == this) {
        event->ignore();
        if (!m_guarded)
            navigator().unload(formName());
        return;
    }
    Form::closeEvent(event);
}

void ChoiceDialog::closeDialog()
{
    // Must be set before the unload: Form_QueryUnload refuses a guarded dialog while it is false.
    m_mayClose = true;
    navigator().unload(formName());
}

// ---- setZai ----

setZai::setZai(Navigator& nav, DorvanApp& app) : ChoiceDialog(nav, app, QStringLiteral("setZai"), QStringLiteral("材質の選択"))
{
    auto* layout = new QVBoxLayout(this);
    m_boxes = addBoxRow(this, QStringLiteral("Check1"), kSteelLabels);
    m_urubonLabel = new QLabel(QStringLiteral("ウルボン"), this);
    m_urubonLabel->setObjectName(QStringLiteral("LabelU"));
    m_urubonLabel->hide();
    layout->addWidget(m_urubonLabel);
    m_urubon = new QCheckBox(QStringLiteral("含む"), this);
    m_urubon->setObjectName(QStringLiteral("ChkU"));
    m_urubon->hide();
    layout->addWidget(m_urubon);
    addOkButton(layout);
}

void setZai::Form_Load()
{
    m_app.ZaishituSelOld = m_app.ZaishituSel;
    showSteelClasses();
    // Outside SyukeiKubun 0 the extra box stays hidden and unticked, so ok() then stores UrubonSel
    // as 0.
    if (m_app.SyukeiKubun == 0) {
        m_urubonLabel->show();
        m_urubon->show();
        m_urubon->setChecked(m_app.UrubonSel == 1);
    }
}

void setZai::ok()
{
    m_app.ZaishituSelOld = m_app.ZaishituSel;
    if (!takeSteelClasses())
        return;
    m_app.UrubonSel = m_urubon->isChecked() ? 1 : 0;
    closeDialog();
}

// ---- setZaiKaiBui ----

setZaiKaiBui::setZaiKaiBui(Navigator& nav, DorvanApp& app)
    : ChoiceDialog(nav, app, QStringLiteral("setZaiKaiBui"), QStringLiteral("材質の選択"))
{
    auto* layout = new QVBoxLayout(this);
    m_other = new QRadioButton(QStringLiteral("異形・その他"), this);
    m_other->setObjectName(QStringLiteral("Option1(0)"));
    layout->addWidget(m_other);
    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    // The frame needs its layout before addBoxRow runs, since that is where the row of boxes is
    // added.
    new QVBoxLayout(frame);
    m_frame = frame;
    layout->addWidget(frame);
    m_boxes = addBoxRow(frame, QStringLiteral("Check1"), kSteelLabels);
    m_urubon = new QRadioButton(QStringLiteral("ウルボン"), this);
    m_urubon->setObjectName(QStringLiteral("Option1(1)"));
    layout->addWidget(m_urubon);
    addOkButton(layout);
    // The two radio buttons share the dialog as parent, so Qt lets only one be on. The clicked
    // signal comes from the user and not from setChecked, which is why Form_Load shows the frame
    // itself.
    connect(m_urubon, &QRadioButton::clicked, this, [this] {
        for (int i = 0; i < 3; ++i)
            m_boxes[i]->setChecked(false);
        m_frame->hide();
    });
    connect(m_other, &QRadioButton::clicked, this, [this] { m_frame->show(); });
}

void setZaiKaiBui::Form_Load()
{
    showSteelClasses();
    m_other->setChecked(true);
    m_frame->show();
}

void setZaiKaiBui::ok()
{
    m_app.ZaishituSel = 0;
    if (m_other->isChecked()) {
        if (!takeSteelClasses())
            return;
    } else {
        for (int i = 0; i < 3; ++i)
            m_boxes[i]->setChecked(false);
        m_app.ZaishituType = 1;
        // A mask of 0 stands for ウルボン here: the opener of the floor and member tallies reads it
        // and sets ZaishituType to 1, or to 3 for any other mask.
        m_app.ZaishituSel = 0;
    }
    closeDialog();
}

// ---- setZairyou ----

setZairyou::setZairyou(Navigator& nav, DorvanApp& app)
    : ChoiceDialog(nav, app, QStringLiteral("setZairyou"), QStringLiteral("材料の変更"))
{
    // Unguarded, so the title bar can close it without OK.
    setGuarded(false);
    auto* layout = new QVBoxLayout(this);
    m_boxes = addBoxRow(this, QStringLiteral("Chk"),
                        {QStringLiteral("生材"), QStringLiteral("生材加工"), QStringLiteral("切断"), QStringLiteral("切断加工")});
    addOkButton(layout);
}

void setZairyou::Form_Load()
{
    checkBits(m_boxes, m_app.ZairyouSel);
}

void setZairyou::ok()
{
    m_app.ZairyouSel = checkedBits(m_boxes);
    if (m_app.ZairyouSel != 0) {
        closeDialog();
        return;
    }
    MsgBox(QStringLiteral("材料が選択されていません"), Mb::OKOnly, QStringLiteral("未選択"));
    // All four boxes are ticked again (1 + 2 + 4 + 8 = 15) and the dialog stays open, so the next
    // OK stores 15 unless the user changes them.
    checkBits(m_boxes, 15);
}

// The factories keep a reference to app, so it must outlive every form the navigator creates from
// them.
void registerChoiceDialogs(Navigator& nav, DorvanApp& app)
{
    nav.registerForm(QStringLiteral("setZai"), [&app](Navigator& n) { return new setZai(n, app); });
    nav.registerForm(QStringLiteral("setZaiKaiBui"), [&app](Navigator& n) { return new setZaiKaiBui(n, app); });
    nav.registerForm(QStringLiteral("setZairyou"), [&app](Navigator& n) { return new setZairyou(n, app); });
    nav.registerForm(QStringLiteral("SETCOLOR"), [&app](Navigator& n) { return new SETCOLOR(n, app); });
    nav.registerForm(QStringLiteral("SETJS"), [&app](Navigator& n) { return new SETJS(n, app); });
}

} // namespace qmv::dorvan
