/*
 * Holds one colour number and shows it as the frame's background; setColor emits colorChanged on
 * every call, even for the same colour.
 */
#include "platform/ui/ColorBox.h"

#include "platform/core/MessageService.h"

#include <QMouseEvent>

namespace qmv {

ColorBox::ColorBox(const QString& objectName, QWidget* parent) : QFrame(parent)
{
    setObjectName(objectName);
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    setColor(0);
}

void ColorBox::setColor(int32_t rgb)
{
    m_color = rgb;
    QPalette pal = palette();
    // Red is the low byte: 0x0080FF gives red 255, green 128, blue 0.
    pal.setColor(QPalette::Window, QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF));
    setPalette(pal);
    emit colorChanged(rgb);
}

void ColorBox::choose()
{
    if (const std::optional<int32_t> chosen = ChooseColor(m_title, m_color))
        setColor(*chosen);
}

void ColorBox::mouseReleaseEvent(QMouseEvent* event)
{
    // A press dragged off the box and released outside opens nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        choose();
    QFrame::mouseReleaseEvent(event);
}

} // namespace qmv
