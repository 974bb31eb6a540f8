#pragma once
// Emptying project slots: the processing list of the picked slot (F1) or of
// every slot (F5) is deleted and the slot's register row blanked, so the slot
// can be registered anew. Nothing in the menus opens it; it returns to the
// settings menu.

#include "zoriri/ProjectForms.h"

namespace qmv {
class DataControl;
class DataGrid;
class TextBox;
}

namespace qmv::zoriri {

class GOWASAN : public ProjectForm {
    Q_OBJECT
public:
    GOWASAN(Navigator& nav, ZoririApp& app);

    void Form_Load() override;
    void Form_Activate() override;
    bool Form_KeyDown(int vbKey, int shift) override;

    DataGrid* grid() const { return m_grid; }
    DataControl* data() const { return m_data; }

protected:
    bool controlKeyDown(QWidget* control, int vbKey, int shift) override;
    void controlKeyPress(QWidget* control, int* ascii) override;
    void controlGotFocus(QWidget* control) override;

private:
    void buildScreen();
    void Refresh_GowasanGrid();
    void Set_dbgGowasan();
    QString dayLogPath() const;

    void clearPicked();
    void clearAll();
    void exitForm();

    DataControl* m_data = nullptr;
    DataGrid* m_grid = nullptr;
    TextBox* m_txtNo = nullptr;
};

} // namespace qmv::zoriri
