#pragma once
// The customer master: the 400 customer slots of T_取引先, a list view to
// pick, search, print and delete customers and an input view to register one.

#include "zoriri/forms/ProjectForm.h"

#include <array>

class QFrame;
class QLabel;

namespace qmv::zoriri {

class SETKYK : public PickListForm {
    Q_OBJECT
public:
    SETKYK(Navigator& nav, ZoririApp& app);

    void Form_Load() override;
    bool Form_KeyDown(int vbKey, int shift) override;

    bool inputViewShown() const;

protected:
    bool numberKeyDown(int vbKey, int shift) override;
    bool controlKeyDown(QWidget* control, int vbKey, int shift) override;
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

    QFrame* m_list = nullptr;
    QFrame* m_input = nullptr;
    QLabel* m_lblKakCd = nullptr;
    std::array<TextBox*, 8> m_boxes{};
};

} // namespace qmv::zoriri
