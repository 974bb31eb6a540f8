#pragma once
// The customer master: the 400 customer slots of T_取引先, a list view to
// pick, search, print and delete customers and an input view to register one.

#include "zoriri/ProjectForms.h"

#include <array>

class QFrame;
class QLabel;

namespace qmv {
class DataControl;
class DataGrid;
class TextBox;
}

namespace qmv::zoriri {

class SETKYK : public ProjectForm {
    Q_OBJECT
public:
    SETKYK(Navigator& nav, ZoririApp& app);

    void Form_Load() override;
    bool Form_KeyDown(int vbKey, int shift) override;

    DataGrid* grid() const { return m_grid; }
    DataControl* data() const { return m_data; }
    bool inputViewShown() const;

protected:
    bool controlKeyDown(QWidget* control, int vbKey, int shift) override;
    void controlKeyPress(QWidget* control, int* ascii) override;
    void controlGotFocus(QWidget* control) override;

private:
    void buildScreen();
    int code() const;
    void findCode(int n);
    void reloadList();
    void showListView();
    void moveList(int vbKey);

    void selectCommand();
    void registerCommand();
    void returnCommand();
    void deleteCommand();
    void deleteAllCommand();
    void searchCommand();
    void printCommand();
    void exitCommand();

    DataControl* m_data = nullptr;
    DataGrid* m_grid = nullptr;
    QFrame* m_list = nullptr;
    QFrame* m_input = nullptr;
    TextBox* m_txtKykCd = nullptr;
    QLabel* m_lblKakCd = nullptr;
    std::array<TextBox*, 8> m_boxes{};
};

} // namespace qmv::zoriri
