/*
 * Turns an input mode into a widget's input-method hints and enabled attribute, and stores the
 * mode in a dynamic property on the widget, from which imeMode reads it back.
 */
#include "platform/ui/ImeMode.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QVariant>
#include <QWidget>

namespace qmv {

namespace {
constexpr const char* kModeProperty = "qmvImeMode";
// The hints cleared before a mode sets its own, so going from Digits to Off leaves no
// ImhDigitsOnly behind; hints outside this mask, such as ImhMultiLine, survive.
constexpr Qt::InputMethodHints kManaged =
    Qt::ImhPreferLatin | Qt::ImhLatinOnly | Qt::ImhDigitsOnly | Qt::ImhPreferNumbers
    | Qt::ImhNoPredictiveText | Qt::ImhPreferUppercase | Qt::ImhPreferLowercase;
} // namespace

void setImeMode(QWidget* widget, ImeMode mode)
{
    if (!widget)
        return;
    Qt::InputMethodHints hints = widget->inputMethodHints() & ~kManaged;
    bool enabled = true;
    switch (mode) {
    // These modes add no hint and keep the input method enabled, so they differ here only in the
    // number stored.
    case ImeMode::NoControl:
    case ImeMode::On:
    case ImeMode::Hiragana:
    case ImeMode::Katakana:
    case ImeMode::KatakanaHalf:
        break;
    case ImeMode::Off:
    case ImeMode::AlphaFull:
    case ImeMode::Alpha:
        hints |= Qt::ImhPreferLatin | Qt::ImhNoPredictiveText;
        break;
    case ImeMode::Disable:
        hints |= Qt::ImhLatinOnly | Qt::ImhNoPredictiveText;
        enabled = false;
        break;
    case ImeMode::Digits:
        hints |= Qt::ImhDigitsOnly | Qt::ImhNoPredictiveText;
        enabled = false;
        break;
    }
    widget->setInputMethodHints(hints);
    widget->setAttribute(Qt::WA_InputMethodEnabled, enabled);
    widget->setProperty(kModeProperty, int(mode));
    // A box that already has focus tells the input method now, not only at
    // the next focus change.
    if (widget->hasFocus())
        QGuiApplication::inputMethod()->update(Qt::ImHints | Qt::ImEnabled);
}

ImeMode imeMode(const QWidget* widget)
{
    if (!widget)
        return ImeMode::NoControl;
    const QVariant v = widget->property(kModeProperty);
    // A widget that was never given a mode lacks the property and reads as NoControl.
    return v.isValid() ? ImeMode(v.toInt()) : ImeMode::NoControl;
}

} // namespace qmv
