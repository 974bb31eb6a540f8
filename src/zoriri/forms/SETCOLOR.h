#pragma once
// The diameter colour settings (太さ色設定): one colour box per diameter,
// chosen with the colour dialog by a mouse click; 登録 stores all twelve and
// closes, 取消 closes without storing.

#include "zoriri/forms/ProjectForm.h"

#include <array>

namespace qmv {
class ColorBox;
}

namespace qmv::zoriri {

class SETCOLOR : public ProjectForm {
    Q_OBJECT
public:
    SETCOLOR(Navigator& nav, ZoririApp& app);

    void Form_Load() override;
    bool Form_KeyDown(int vbKey, int shift) override;

    // 登録 (F1): stores the twelve colours and closes; on a failed write
    // says so and stays, keeping the user's colours.
    void registerColors();
    // 取消 (Esc): closes without storing.
    void cancel();

private:
    void leave();

    std::array<ColorBox*, 12> m_boxes{};
    QLabel* m_message = nullptr;
};

} // namespace qmv::zoriri
