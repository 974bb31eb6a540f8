#pragma once
// Small helpers nearly every form calls: centring, the percentage bar, byte
// lengths, the n-th value of a dimension list and the page/row range check of
// the print forms.

#include "platform/ui/Form.h"

#include <QImage>
#include <QString>
#include <cstdint>
#include <functional>

class QLabel;

namespace qmv {
struct Session;
}

namespace qmv::shared {

// Hourglass pointer while a slow step runs (nothing without a screen).
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
    void release();  // back to the normal pointer before a message shows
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

// Length in bytes of the Japanese ANSI code page.
int32_t AnsiLenB(const QString& text);

// Value `index` (0..9) of a list of ten values each followed by a comma
// ("寸法1,寸法2,…,寸法10,"); 0 on any failure (fewer than ten commas, a value
// outside 16 bits, an index outside 0..9).
int16_t Get_CommaValue(const QString& text, int16_t index);

// When PageRangeMode is on, looks up the 行No of the start and end page/row in
// the processing list into PageRangeFirstGyoNo / PageRangeLastGyoNo. A pair
// without a row shows the input error and answers false.
bool Check_PageGyo(Session& s, int32_t startPage, int32_t startRow, int32_t endPage, int32_t endRow);

// The message of Check_PageGyo.
QString checkPageGyoMessage();

} // namespace qmv::shared
