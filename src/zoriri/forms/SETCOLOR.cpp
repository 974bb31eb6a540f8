/*
 * Lets the user pick a colour for each diameter and stores the set as a whole. Form_Load copies
 * the stored colours into the boxes, and until registerColors collects them again, changes live
 * only in the boxes. Box i, diameter name i and colour i belong together throughout, so the order
 * of m_boxes must match that of DiameterColors. Both ways out end in leave(), which returns to
 * OPTMENU.
 */
#include "zoriri/forms/SETCOLOR.h"

#include "platform/core/MessageService.h"
#include "platform/ui/ColorBox.h"
#include "shared/DiameterColors.h"
#include "shared/FileProblems.h"
#include "shared/StockLengthSettings.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qmv::zoriri {

namespace {
const QString kName = QStringLiteral("SETCOLOR");
} // namespace

SETCOLOR::SETCOLOR(Navigator& nav, ZoririApp& app) : ProjectForm(nav, app, kName)
{
    setWindowTitle(QStringLiteral("太さ色設定"));
    fillScreen();
    setBackground(QColor(192, 255, 192));

    auto* root = new QVBoxLayout(this);
    QFrame* top = makePanel(QStringLiteral("SSPanel1"), this);
    top->setMinimumHeight(twips(1005));
    root->addWidget(top);

    QFrame* work = makePanel(QStringLiteral("pnlKykInput"), this);
    auto* wl = new QGridLayout(work);
    auto* hintBox = new QFrame(work);
    hintBox->setObjectName(QStringLiteral("Picture1"));
    auto* hl = new QVBoxLayout(hintBox);
    const char* hints[] = {"カラー・パレットは、", "太さの右側の箱を", "クリックすると表示", "します。"};
    for (int i = 0; i < 4; ++i) {
        QLabel* l = makeLabel(QStringLiteral("Label%1").arg(i + 1), QString::fromUtf8(hints[i]), hintBox);
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, QColor(192, 0, 0));
        l->setPalette(pal);
        QFont f = l->font();
        f.setBold(true);
        f.setPointSizeF(14.25);
        l->setFont(f);
        hl->addWidget(l);
    }
    wl->addWidget(hintBox, 0, 0, 4, 1);
    for (size_t i = 0; i < m_boxes.size(); ++i) {
        // Drops the first letter of the diameter name for the object names: "D10" gives lbl10 and
        // pic10.
        const QString d = shared::diameterName(i).mid(1);
        QLabel* label = makeLabel(QStringLiteral("lbl") + d, shared::diameterName(i), work);
        QFont f = label->font();
        f.setPointSizeF(20.25);
        label->setFont(f);
        auto* box = new ColorBox(QStringLiteral("pic") + d, work);
        box->setDialogTitle(QStringLiteral("色選択"));
        box->setFixedSize(twips(1200), twips(600));
        m_boxes[i] = box;
        // Fills downwards, four diameters to a column, each with a label cell and a box cell.
        // Index 5 gives column 1 and row 1, so its label goes to grid column 3 and its box to grid
        // column 4. Twelve boxes use grid columns 1 to 6, which is the span of the button row
        // below; column 0 holds the hint.
        const int column = int(i / 4);
        const int row = int(i % 4);
        wl->addWidget(label, row, 1 + column * 2, Qt::AlignRight);
        wl->addWidget(box, row, 2 + column * 2);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(makeButton(QStringLiteral("btnRejist"), QStringLiteral("登 録 終 了 （F1）"), work,
                                  [this] { registerColors(); }));
    buttons->addWidget(makeButton(QStringLiteral("btnExit"), QStringLiteral("取     消 （Esc）"), work,
                                  [this] { cancel(); }));
    wl->addLayout(buttons, 4, 1, 1, 6);
    root->addWidget(work, 1);

    QFrame* bottom = makePanel(QStringLiteral("SSPanel2"), this);
    bottom->setMinimumHeight(twips(1005));
    auto* bl = new QHBoxLayout(bottom);
    m_message = makeLabel(QStringLiteral("lblMsg"), QStringLiteral("メッセージ"), bottom);
    QFont f = m_message->font();
    f.setBold(true);
    f.setPointSizeF(14.25);
    m_message->setFont(f);
    bl->addWidget(m_message);
    root->addWidget(bottom);
    setKeyPreview(true);
}

void SETCOLOR::Form_Load()
{
    m_message->setText(QStringLiteral("色を設定する太さをマウスでクリックし下さい。"));
    const shared::DiameterColors colors = shared::readDiameterColors();
    for (size_t i = 0; i < m_boxes.size(); ++i)
        m_boxes[i]->setColor(colors[i]);
    // The keyboard starts on the first colour box, where Enter does nothing:
    // on 登録終了 an Enter would store the colours and end the form.
    m_boxes[0]->setFocus();
}

bool SETCOLOR::Form_KeyDown(int vbKey, int)
{
    switch (vbKey) {
    case VbKey::F1: registerColors(); return true;
    case VbKey::Escape: cancel(); return true;
    default: return false;
    }
}

// Collects the colours from the boxes and writes them in one call. The form is left only after a
// successful write, so a failure message appears over a form that still holds the choices.
void SETCOLOR::registerColors()
{
    shared::DiameterColors colors{};
    for (size_t i = 0; i < m_boxes.size(); ++i)
        colors[i] = m_boxes[i]->color();
    if (!shared::writeDiameterColors(colors)) {
        MsgBox(shared::iniWriteFailureText(QStringLiteral("太さの色を設定ファイル ZAVUV.INI に書き込めませんでした。"))
                   + QLatin1Char('\r')
                   + QStringLiteral("色は登録されていません。"),
               Mb::OKOnly | Mb::Exclamation);
        return;
    }
    leave();
}

// Nothing has to be undone here, since choosing a colour changes only its box and not the stored
// settings.
void SETCOLOR::cancel()
{
    leave();
}

void SETCOLOR::leave()
{
    // Fetched before unload, because this form may no longer exist afterwards; kName is a file
    // constant and stays usable.
    Navigator& nav = navigator();
    nav.unload(kName);
    nav.show(QStringLiteral("OPTMENU"));
}

} // namespace qmv::zoriri
