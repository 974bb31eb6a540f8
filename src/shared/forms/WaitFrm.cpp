#include "shared/forms/WaitFrm.h"

#include <QCoreApplication>
#include <QFont>
#include <QLabel>
#include <QVBoxLayout>

namespace qmv::shared {

namespace {
const QString kName = QStringLiteral("WaitFrm");
}

WaitFrm::WaitFrm(Navigator& nav) : Form(nav, kName)
{
    setWindowTitle(QStringLiteral("計算中"));
    // No control box: the window cannot be closed while the start works.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // It takes no key: the keyboard stays with the screen in front, and the
    // window system is left no activation of it to give once it is gone.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xC0, 0xFF, 0xC0));
    setPalette(pal);
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("計算中です　しばらくお待ち下さい"), this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setAlignment(Qt::AlignCenter);
    QFont f = label->font();
    f.setPointSizeF(20.25);
    label->setFont(f);
    layout->addWidget(label);
}

void registerWaitFrm(Navigator& nav)
{
    nav.registerForm(kName, [](Navigator& n) -> Form* { return new WaitFrm(n); });
}

WaitWindowShown::WaitWindowShown(Navigator& nav) : m_nav(nav)
{
    if (!m_nav.isRegistered(kName))
        registerWaitFrm(m_nav);
    if (Form* f = m_nav.show(kName)) {
        CenterForm(f);
        m_up = true;
    }
    QCoreApplication::processEvents();
}

WaitWindowShown::~WaitWindowShown()
{
    close();
}

void WaitWindowShown::close()
{
    if (!m_up)
        return;
    m_up = false;
    m_nav.unload(kName);
}

} // namespace qmv::shared
