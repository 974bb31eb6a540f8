#pragma once
// Emptying project slots: the processing list of the picked slot (F1) or of
// every slot (F5) is deleted and the slot's register row blanked, so the slot
// can be registered anew. Nothing in the menus opens it; it returns to the
// settings menu.

#include "zoriri/forms/ProjectForm.h"

namespace qmv::zoriri {

class GOWASAN : public PickListForm {
    Q_OBJECT
public:
    GOWASAN(Navigator& nav, ZoririApp& app);

    void Form_Load() override;
    void Form_Activate() override;
    bool Form_KeyDown(int vbKey, int shift) override;

protected:
    bool numberKeyDown(int vbKey, int shift) override;
    void controlClicked(QWidget* control) override;

private:
    void buildScreen();
    void Refresh_GowasanGrid();
    void Set_dbgGowasan();
    QString dayLogPath() const;

    void clearPicked();
    void clearAll();
    void exitForm();
};

} // namespace qmv::zoriri
