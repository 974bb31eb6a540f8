#pragma once
// The project pick of the cumulative add ("集計選択"): the project slots of
// the master database in number order and a number box. 実行 (F1) names the
// project whose tally is added to the running totals; 終了 (Esc) goes back
// without one and, while a collection is open, drops it. Both show the
// whole-list screen JS again.
//
// The list walks as the suite's pick lists do (shared/forms/PickList.h):
// every row the list moves to is highlighted, the number box's browse keys
// give up the oldest highlight, and Enter clears them all.

#include "dorvan/DorvanApp.h"
#include "shared/forms/ControlForm.h"

namespace qmv {
class DataControl;
class DataGrid;
class TextBox;
} // namespace qmv

namespace qmv::dorvan {

class BACKUP2 : public shared::ControlForm {
    Q_OBJECT
public:
    BACKUP2(Navigator& nav, DorvanApp& app);

    void Form_Load() override;
    bool Form_KeyDown(int vbKey, int shift) override;

protected:
    bool controlKeyDown(QWidget* control, int vbKey, int shift) override;
    void controlKeyPress(QWidget* control, int* ascii) override;
    void controlGotFocus(QWidget* control) override;

private:
    void Set_dbgKoj();
    void findTyped();
    void step(int vbKey);
    void takeCurrentRow();
    void cmdBackUp_Click();
    void cmdExit_Click();

    DorvanApp& m_app;
    DataControl* m_data = nullptr;
    DataGrid* m_grid = nullptr;
    TextBox* m_number = nullptr;
    int32_t m_kasankoj = 0;
};

} // namespace qmv::dorvan
