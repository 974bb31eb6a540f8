#pragma once
// The colours of the tally grids' alternate rows: background and text, kept
// in ZAVUV.INI [zev]. Opened from the print settings, to which it returns.

#include "dorvan/DorvanApp.h"
#include "platform/ui/Form.h"

namespace qmv {
class ColorBox;
}

namespace qmv::dorvan {

class SETCOLOR : public Form {
    Q_OBJECT
public:
    SETCOLOR(Navigator& nav, DorvanApp& app);

    void Form_Load() override;
    bool Form_KeyDown(int vbKey, int shift) override;

private:
    void store();
    void leave();

    DorvanApp& m_app;
    ColorBox* m_row = nullptr;
    ColorBox* m_text = nullptr;
};

} // namespace qmv::dorvan
