#include "shared/forms/WaitFrm.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace qmv::shared {

WaitFrm::WaitFrm()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("WaitFrm"));
    setWindowTitle(QStringLiteral("計算中"));
    setStyleSheet(QStringLiteral("background-color: #C0FFC0;"));
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(QStringLiteral("計算中です　しばらくお待ち下さい"), this);
    text->setObjectName(QStringLiteral("Label1"));
    text->setAlignment(Qt::AlignCenter);
    QFont font = text->font();
    font.setPointSizeF(20.25);
    text->setFont(font);
    layout->addWidget(text);
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = geometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

WaitWindowShown::WaitWindowShown()
    : m_window(std::make_unique<WaitFrm>())
{
    m_window->show();
    QCoreApplication::processEvents();
}

WaitWindowShown::~WaitWindowShown() = default;

void WaitWindowShown::close()
{
    m_window.reset();
}

} // namespace qmv::shared
