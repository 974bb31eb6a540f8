#pragma once
// The pause of a continuous shape correction ("形状の連続修正　一時停止"):
// says how many lines the run has corrected; its one button arms the entry
// form's timer, which resumes the run on the current line.

#include "platform/ui/Form.h"
#include "zoriri/ZoririApp.h"

namespace qmv::zoriri {

class FrmKeijoPause : public Form {
    Q_OBJECT
public:
    FrmKeijoPause(Navigator& nav, ZoririApp& app);

    void Form_Load() override;
    void Form_Activate() override;
    void SSCommand1_Click();

    // "形状の修正処理は、連続して" + the count in full-width digits + "回 実行されましたので、一時".
    static QString countText(int32_t total);

private:
    ZoririApp& m_app;
};

} // namespace qmv::zoriri
