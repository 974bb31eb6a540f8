#pragma once
// Clearing the daily production entries T_日報月報: all entries of one
// stock-side project number, or all entries, each after showing how many
// rows exist and asking. Opened from the production report menu.

#include "zoriri/ProjectForms.h"

namespace qmv {
class DataControl;
class DataGrid;
class TextBox;
}

namespace qmv::zoriri {

class NIPO_GOWASAN : public ProjectForm {
    Q_OBJECT
public:
    NIPO_GOWASAN(Navigator& nav, ZoririApp& app);

    void Form_Load() override;
    bool Form_KeyDown(int vbKey, int shift) override;

    DataGrid* grid() const { return m_grid; }
    DataControl* data() const { return m_data; }

protected:
    bool controlKeyDown(QWidget* control, int vbKey, int shift) override;
    void controlKeyPress(QWidget* control, int* ascii) override;
    void controlGotFocus(QWidget* control) override;

private:
    void buildScreen();
    bool lookUp();
    void clearProject();
    void clearAll();
    void exitForm();
    void finish();

    DataControl* m_data = nullptr;
    DataGrid* m_grid = nullptr;
    TextBox* m_txtNo = nullptr;
};

} // namespace qmv::zoriri
