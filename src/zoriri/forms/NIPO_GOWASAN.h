#pragma once
// Clearing the daily production entries T_日報月報: all entries of one
// stock-side project number, or all entries, each after showing how many
// rows exist and asking. Opened from the production report menu.

#include "zoriri/forms/ProjectForm.h"

namespace qmv::zoriri {

class NIPO_GOWASAN : public PickListForm {
    Q_OBJECT
public:
    NIPO_GOWASAN(Navigator& nav, ZoririApp& app);

    void Form_Load() override;
    bool Form_KeyDown(int vbKey, int shift) override;

protected:
    bool numberKeyDown(int vbKey, int shift) override;

private:
    void buildScreen();
    bool lookUp();
    void clearProject();
    void clearAll();
    void exitForm();
    void finish();
};

} // namespace qmv::zoriri
