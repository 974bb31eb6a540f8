/*
 * Builds a plain green window with one centred line asking the user to wait, and registers it
 * under its form name so the navigator can create it.
 */
#include "pellun/forms/WaitFrm.h"

#include <QFont>
#include <QLabel>
#include <QVBoxLayout>

namespace qmv::pellun {

WaitFrm::WaitFrm(Navigator& nav) : Form(nav, QStringLiteral("WaitFrm"))
{
    setWindowTitle(QStringLiteral("計算中"));
    // No control box: the window cannot be closed while the start works.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xC0, 0xFF, 0xC0));
    setPalette(pal);
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("計算中です　しばらくお待ち下さい"), this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setAlignment(Qt::AlignCenter);
    // font() gives no writable access, so a copy is changed and set back.
    QFont f = label->font();
    f.setPointSizeF(20.25);
    label->setFont(f);
    layout->addWidget(label);
}

void registerWaitFrm(Navigator& nav)
{
    // Only the factory is stored here; the window is made when it is called.
    nav.registerForm(QStringLiteral("WaitFrm"), [](Navigator& n) -> Form* { return new WaitFrm(n); });
}

} // namespace qmv::pellun
