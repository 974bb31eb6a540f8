#pragma once
// Small helpers the screens call: centring, the hourglass and the percentage
// bar.

#include "platform/ui/Form.h"

#include <QImage>
#include <cstdint>
#include <functional>

class QLabel;

namespace qmv::shared {

// Hourglass pointer while a slow step runs (nothing without a screen).
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
    void release(); // back to the normal pointer before a message shows
private:
    bool m_active = false;
};

// The hourglass an engine's slow step shows through (a shared::Hourglass of
// TeijyakuLimits.h): up on true, down again on false.
std::function<void(bool on)> hourglass();

// Moves the form to the middle of the screen; a form larger than the screen
// gets a negative left or top. The platform's one, under the name the forms
// call from here.
using qmv::CenterForm;

// Draws "percent%" centred in the box and a bar from 0 to percent (of
// scaleWidth) that inverts what lies under it.
void Draw_Progress(QImage& box, double percent, int32_t scaleWidth, QRgb penColor = qRgb(0, 0, 0));
// The same on a label used as a picture box (its pixmap is redrawn).
void Draw_Progress(QLabel* box, double percent, int32_t scaleWidth);

} // namespace qmv::shared
