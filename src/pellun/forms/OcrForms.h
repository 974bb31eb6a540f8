#pragma once
// The small forms of a new name's hand-off to the hand-written sheet reader:
// the choice between keyboard entry and reading (DadorOcrSelFrm) and the
// window that runs the reader and shows "登録完了" (OcraddFrm).

#include "pellun/PellunApp.h"
#include "platform/ui/Form.h"

namespace qmv::pellun {

// OcrSelNo: 1 keyboard entry (F1), 2 reading (F2), 0 back (Esc).
class DadorOcrSelFrm : public Form {
    Q_OBJECT
public:
    DadorOcrSelFrm(Navigator& nav, PellunApp& app);
    void Form_Load() override;
    bool Form_KeyDown(int vbKey, int shift) override;
    void choose(int16_t choice);

private:
    PellunApp& m_app;
};

class OcraddFrm : public Form {
    Q_OBJECT
public:
    OcraddFrm(Navigator& nav, PellunApp& app);
    void Form_Load() override;
    void ok();

    // The pause after the reader ends, in milliseconds (tests shorten it).
    static int& pauseMs();

private:
    PellunApp& m_app;
    bool m_armed = false;
};

void registerOcrForms(Navigator& nav, PellunApp& app);

} // namespace qmv::pellun
