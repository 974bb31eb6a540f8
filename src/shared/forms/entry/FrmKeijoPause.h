#pragma once
// The pause of a continuous shape correction ("形状の連続修正　一時停止"):
// says how many lines the run has corrected; its one button arms the entry
// form's timer, which resumes the run on the current line. The window's own
// close (its title bar's button, Alt+F4) and Esc are that button too: the
// pause has no other way out.

#include "platform/ui/Form.h"
#include "shared/entry/EntryContext.h"

namespace qmv::shared {

class FrmKeijoPause : public Form {
    Q_OBJECT
public:
    FrmKeijoPause(Navigator& nav, const entry::EntryContext& context);

    void Form_Load() override;
    void Form_Activate() override;
    bool Form_KeyDown(int vbKey, int shift) override;
    void SSCommand1_Click();

    // "形状の修正処理は、連続して" + the count in full-width digits + "回 実行されましたので、一時".
    static QString countText(int32_t total);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    entry::EntryContext m_ctx;
};

} // namespace qmv::shared
