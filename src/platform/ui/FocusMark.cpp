#include "platform/ui/FocusMark.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFocusFrame>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>

namespace qmv {

namespace {

constexpr int kWidth = 3;

// Draws the ring of the focus frame, and only that: the application's own
// style is left alone.
class FocusMarkStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        if (metric == PM_FocusFrameHMargin || metric == PM_FocusFrameVMargin)
            return kWidth;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        if (element == CE_FocusFrame) {
            painter->fillRect(option->rect, focusMarkColour());
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

struct MarkState {
    QPointer<QFocusFrame> frame;  // goes with the window it sits in; made again
    QPointer<FocusMarkStyle> style;  // owned by the application
    QPointer<QApplication> installedOn;
};

MarkState& state()
{
    static MarkState s;
    return s;
}

// Controls the mark goes round: anything inside a window that takes the
// keyboard; a window itself (no control focused) gets none.
bool marked(const QWidget* w)
{
    return w && !w->isWindow() && w->focusPolicy() != Qt::NoFocus && w->parentWidget();
}

void follow(QWidget* now)
{
    MarkState& s = state();
    if (!marked(now)) {
        if (s.frame)
            s.frame->setWidget(nullptr);
        return;
    }
    // A control inside a compound one (the line edit of a combo box) is
    // marked round the whole control. A button row that hands its focus to
    // one of its buttons (a message box's) is no compound control: the ring
    // goes round that button alone.
    QWidget* target = now;
    for (QWidget* p = now->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (p->focusProxy() == now && !qobject_cast<QDialogButtonBox*>(p))
            target = p;
    if (!s.frame) {
        s.frame = new QFocusFrame(target);
        s.frame->setObjectName(QStringLiteral("qmvFocusMark"));
        if (!s.style) {
            s.style = new FocusMarkStyle;
            s.style->setParent(s.installedOn);
        }
        s.frame->setStyle(s.style);
        s.frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    s.frame->setWidget(target);
}

} // namespace

QColor focusMarkColour()
{
    return QColor(0xFF, 0x66, 0x00);
}

int focusMarkWidth()
{
    return kWidth;
}

void installFocusMark()
{
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    MarkState& s = state();
    if (!app || s.installedOn == app)
        return;
    s.installedOn = app;
    QObject::connect(app, &QApplication::focusChanged, app, [](QWidget*, QWidget* now) { follow(now); });
    follow(QApplication::focusWidget());
}

} // namespace qmv
