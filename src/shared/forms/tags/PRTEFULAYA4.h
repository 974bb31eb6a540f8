#pragma once
// The A4 tag sheet choice ("A4用紙レイアウト選択"), opened from the layout
// choice with Shift+F5: F1 ten-up with margin, F3 without margin, F5
// twelve-up, F7 landscape nine-up. A choice is written at once and shown;
// the dialog stays open until Esc hands back to the layout choice.

#include "platform/ui/Form.h"

class QLabel;

namespace qmv::shared::forms {

class PRTEFULAYA4 : public Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "PRTEFULAYA4";
    explicit PRTEFULAYA4(Navigator& nav);

    void Form_Load() override;
    bool Form_KeyDown(int vbKey, int shift) override;

private:
    void showCurrent();
    QLabel* m_current = nullptr;
};

} // namespace qmv::shared::forms
