#include "platform/ui/ScreenFit.h"

#include "platform/core/FontNames.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QHash>
#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QStyle>
#include <QWidget>

namespace qmv {

namespace {

// The type is never made smaller than this share of its size.
constexpr double kSmallestShare = 0.6;
constexpr double kShrinkStep = 0.92;

QMargins frameMargins(const QWidget* window)
{
    // Known once the window system has the window; before, none is assumed
    // and the window is placed again once it is shown.
    if (!window->testAttribute(Qt::WA_WState_Created))
        return QMargins();
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    return QMargins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                    frame.bottom() - inner.bottom());
}

// Makes every type of a window smaller by `factor`: its own, and that of
// each control that names a size of its own (the others follow their
// parent). A control with a size of its own is one whose size differs from
// its parent's once the parent has been made smaller.
void scaleFonts(QWidget* root, double factor)
{
    QList<QWidget*> order{root};
    QList<double> before;
    for (int i = 0; i < order.size(); ++i) {
        before << order.at(i)->font().pointSizeF();
        for (QWidget* c : order.at(i)->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!c->isWindow())
                order << c;
    }
    for (int i = 0; i < order.size(); ++i) {
        QWidget* w = order.at(i);
        const double was = before.at(i);
        if (was <= 0)
            continue;
        const bool own = i == 0 || w->font().pointSizeF() != w->parentWidget()->font().pointSizeF();
        if (!own)
            continue;
        QFont f = w->font();
        f.setPointSizeF(was * factor);
        w->setFont(f);
    }
}

bool inLayout(const QLayout* layout, const QWidget* w)
{
    for (int i = 0; layout && i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == w || inLayout(item->layout(), w))
            return true;
    }
    return false;
}

// The room a control keeps for its caption; an empty size for a control
// that shows no caption of its own.
QSize captionRoom(const QWidget* w)
{
    if (const auto* l = qobject_cast<const QLabel*>(w)) {
        if (!l->pixmap().isNull() || l->wordWrap() || l->textFormat() == Qt::RichText)
            return QSize();
        const QRect r = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
        return QSize(r.width() - std::max(0, l->indent()), r.height() + 1);
    }
    if (const auto* b = qobject_cast<const QAbstractButton*>(w)) {
        if (!qobject_cast<const QAbstractButton*>(w)->icon().isNull() || w->inherits("QCheckBox")
            || w->inherits("QRadioButton"))
            return QSize();
        const int frame = b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
        return QSize(b->width() - 2 * frame - 4, b->height() - 2 * frame);
    }
    return QSize();
}

// A button's text as it shows: each '&' marks the next letter as its access
// key and is not shown, but for one of "&&", which shows one '&'.
QString captionOf(const QWidget* w)
{
    if (const auto* l = qobject_cast<const QLabel*>(w))
        return l->text();
    const QString text = static_cast<const QAbstractButton*>(w)->text();
    if (!text.contains(QLatin1Char('&')))
        return text;
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text.at(i) != QLatin1Char('&') || (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('&')))
            shown.append(text.at(i));
    return shown;
}

bool fits(const QWidget* w)
{
    const QSize room = captionRoom(w);
    if (!room.isValid())
        return true;
    const QSize need = captionExtent(w->font(), captionOf(w));
    return need.width() <= room.width() && need.height() <= room.height();
}

QSize neededSize(QWidget* window)
{
    if (QLayout* l = window->layout()) {
        l->activate();
        return l->totalMinimumSize();
    }
    return window->minimumSizeHint();
}

} // namespace

QSize captionExtent(const QFont& font, const QString& text)
{
    // Captions are few and mostly fixed; a text that changes often (a count,
    // a message) must not grow the cache without end.
    constexpr qsizetype kMostKept = 4096;
    static QHash<std::pair<QFont, QString>, QSize> measured;
    std::pair<QFont, QString> key(font, text);
    if (const auto it = measured.constFind(key); it != measured.constEnd())
        return *it;
    const QFontMetrics fm(font);
    int wide = 0;
    int lines = 0;
    for (qsizetype start = 0; start <= text.size(); ++lines) {
        qsizetype end = start;
        while (end < text.size() && text.at(end) != QLatin1Char('\r') && text.at(end) != QLatin1Char('\n'))
            ++end;
        wide = std::max(wide, fm.horizontalAdvance(QStringView(text).mid(start, end - start).toString()));
        if (end + 1 < text.size() && text.at(end) == QLatin1Char('\r') && text.at(end + 1) == QLatin1Char('\n'))
            ++end;
        start = end + 1;
    }
    const QSize extent(wide, lines * fm.height());
    if (measured.size() >= kMostKept)
        measured.clear();
    measured.insert(std::move(key), extent);
    return extent;
}

QRect availableArea(const QWidget* w)
{
    const QScreen* screen = w ? w->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(QPoint(0, 0), kDesignScreen);
}

ScreenScale screenScale(const QWidget* w)
{
    const QRect area = availableArea(w);
    return {std::max(1.0, double(area.width()) / kDesignScreen.width()),
            std::max(1.0, double(area.height()) / kDesignScreen.height())};
}

double screenPoints(double designPoints, const QWidget* w)
{
    return designPoints * screenScale(w).uniform();
}

void useSuiteFont()
{
    for (const QString& name : windowsFontSpellings())
        QFont::insertSubstitution(name, substituteFamily(name));
    QFont font = QApplication::font();
    font.setFamilies({QStringLiteral("IPAGothic"), QStringLiteral("IPAexGothic"), font.family()});
    font.setPointSizeF(screenPoints(kDesignPointSize));
    QApplication::setFont(font);
}

void fitToScreen(QWidget* window)
{
    if (!window || !window->isWindow())
        return;
    const QRect area = availableArea(window);
    const QMargins m = frameMargins(window);
    const QSize room(area.width() - m.left() - m.right(), area.height() - m.top() - m.bottom());
    const double start = window->font().pointSizeF();
    for (double share = 1.0; share > kSmallestShare; share *= kShrinkStep) {
        const QSize need = neededSize(window);
        if (!need.isValid() || (need.width() <= room.width() && need.height() <= room.height()))
            break;
        if (start <= 0)
            break;
        scaleFonts(window, kShrinkStep);
    }
    // What still does not fit is squeezed into the screen rather than let
    // the window grow past it.
    const QSize need = neededSize(window);
    if (QLayout* l = window->layout(); l && (need.width() > room.width() || need.height() > room.height())) {
        l->setSizeConstraint(QLayout::SetNoConstraint);
        window->setMinimumSize(0, 0);
    }
    keepOnScreen(window);
}

void fitCaptions(QWidget* window)
{
    if (!window)
        return;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // Hidden ones too: a panel shown later shows its captions whole.
        if (w->window() != window || w->width() <= 0)
            continue;
        if (!qobject_cast<QLabel*>(w) && !qobject_cast<QAbstractButton*>(w))
            continue;
        QWidget* parent = w->parentWidget();
        if (inLayout(parent->layout(), w) || captionOf(w).trimmed().isEmpty() || fits(w))
            continue;
        // A label placed by its position only was sized by its first text.
        if (qobject_cast<QLabel*>(w) && !w->testAttribute(Qt::WA_Resized)) {
            w->adjustSize();
            w->setAttribute(Qt::WA_Resized, false);
            if (fits(w))
                continue;
        }
        const double start = w->font().pointSizeF();
        if (start <= 0)
            continue;
        for (double share = kShrinkStep; share > kSmallestShare && !fits(w); share *= kShrinkStep) {
            QFont f = w->font();
            f.setPointSizeF(start * share);
            w->setFont(f);
        }
    }
}

void keepOnScreen(QWidget* window)
{
    if (!window || !window->isWindow())
        return;
    if (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    const QRect area = availableArea(window);
    const QMargins m = frameMargins(window);
    const QSize room(area.width() - m.left() - m.right(), area.height() - m.top() - m.bottom());
    // The layout's need as the window stands now: a panel shown before the
    // one it replaces was hidden makes the layout need both for a moment,
    // and the window grows to that; settled, it needs less again and the
    // window can be brought back within the screen.
    if (QLayout* l = window->layout())
        l->activate();
    // A window is never let grow past the screen (its layout would widen it
    // for what does not fit, and with it what it lays out).
    window->setMaximumSize(window->maximumSize().boundedTo(room));
    if (window->width() > room.width() || window->height() > room.height())
        window->resize(window->size().boundedTo(room));
    const QRect frame(window->pos(), window->size().grownBy(m));
    const int x = std::clamp(frame.left(), area.left(), std::max(area.left(), area.right() + 1 - frame.width()));
    const int y = std::clamp(frame.top(), area.top(), std::max(area.top(), area.bottom() + 1 - frame.height()));
    if (x != frame.left() || y != frame.top())
        window->move(x, y);
}

} // namespace qmv
