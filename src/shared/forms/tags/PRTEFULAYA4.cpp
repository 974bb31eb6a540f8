/*
 * Shows four A4 tag sheets as buttons and stores the one picked. Buttons and keys share one path:
 * a click calls Form_KeyDown with the button's key, which writes the setting and has showCurrent
 * read it back. Nothing is held back until the form closes, so Esc undoes no choice.
 */
#include "shared/forms/tags/PRTEFULAYA4.h"

#include "shared/tags/TagKeys.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qmv::shared::forms {

using namespace tags;

namespace {
const QString kFormName = QString::fromLatin1(PRTEFULAYA4::kName);
}

PRTEFULAYA4::PRTEFULAYA4(Navigator& nav) : Form(nav, kFormName)
{
    setObjectName(kFormName);
    setWindowTitle(QStringLiteral("A4用紙レイアウト選択"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Ａ４エフ形式選択"), this));
    struct Choice {
        const char* name;
        const char* caption;
        int key;
    };
    for (const Choice& c : {Choice{"Efu1t", "[F1] 用紙サイズ ： A4縁有り", VbKey::F1},
                            Choice{"Efu3t", "[F3] 用紙サイズ ： A4縁無し", VbKey::F3},
                            Choice{"Efu5t", "[F5] 用紙サイズ ： A4 12片", VbKey::F5},
                            Choice{"Efu7t", "[F7] 用紙サイズ ： A4 ９片", VbKey::F7}}) {
        auto* b = new QPushButton(QString::fromUtf8(c.caption), this);
        b->setObjectName(QString::fromLatin1(c.name));
        // The lambda takes its own copy of the key, as `c` refers to an array that is gone after
        // the loop.
        const int key = c.key;
        connect(b, &QPushButton::clicked, this, [this, key] { Form_KeyDown(key, 0); });
        layout->addWidget(b);
    }
    layout->addWidget(new QLabel(QStringLiteral("現在の設定："), this));
    m_current = new QLabel(this);
    m_current->setObjectName(QStringLiteral("YousiC"));
    layout->addWidget(m_current);
    auto* end = new QPushButton(QStringLiteral("終了(ESC)"), this);
    end->setObjectName(QStringLiteral("endprg"));
    connect(end, &QPushButton::clicked, this, [this] { Form_KeyDown(VbKey::Escape, 0); });
    layout->addWidget(end);
    layout->addWidget(new QLabel(QStringLiteral("Ｆ1　～　Ｆ5　のキーで選択して下さい（マウスクリックでも可）"), this));
    setKeyPreview(true);
}

void PRTEFULAYA4::Form_Load()
{
    showCurrent();
}

// Shows what is stored, not what was pressed, so it has to run after writeA4Sheet.
void PRTEFULAYA4::showCurrent()
{
    m_current->setText(a4SheetText(readA4Sheet()));
}

bool PRTEFULAYA4::Form_KeyDown(int vbKey, int shift)
{
    (void)shift;
    switch (vbKey) {
    case VbKey::F1: writeA4Sheet(A4Sheet::WithMargin); break;
    case VbKey::F3: writeA4Sheet(A4Sheet::NoMargin); break;
    case VbKey::F5: writeA4Sheet(A4Sheet::Twelve); break;
    case VbKey::F7: writeA4Sheet(A4Sheet::Landscape9); break;
    // Returns at once, since the form is on its way out; the sheet keys break out of the switch to
    // reach showCurrent.
    case VbKey::Escape: navigator().unload(kFormName); return true;
    default: return false;
    }
    showCurrent();
    return true;
}

} // namespace qmv::shared::forms
