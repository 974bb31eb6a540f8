#pragma once
// Japanese input on or off per field. The screens name the input mode each
// box wants; here it becomes the input-method hints of the widget, which the
// desktop's input method (fcitx, ibus) reads when the box gets focus.

class QWidget;

namespace qmv {

// The input modes the suite's boxes ask for, with the numbers their settings use.
enum class ImeMode : int {
    NoControl = 0,     // leave the input method as it is
    On = 1,            // Japanese input on
    Off = 2,           // Japanese input off (Latin letters and digits)
    Disable = 3,       // no input method at all
    Hiragana = 4,
    Katakana = 5,
    KatakanaHalf = 6,
    AlphaFull = 7,
    Alpha = 8,
    Digits = 100,      // digits only (numeric boxes)
};

void setImeMode(QWidget* widget, ImeMode mode);
ImeMode imeMode(const QWidget* widget);

} // namespace qmv
