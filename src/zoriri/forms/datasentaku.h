#pragma once
// The project pick of the multi-project actual-weight reports (データ追加,
// "集計する工事名の選択"): every slot of the project register, each switched
// marked ("1" in 予備) or unmarked by a double-click, a key on the list or
// its number typed with Enter. Each switch is written at once; the reports
// read the marks when they run.

#include "zoriri/forms/ProjectForm.h"

namespace qmv::zoriri {

class datasentaku : public PickListForm {
    Q_OBJECT
public:
    datasentaku(Navigator& nav, ZoririApp& app);

    void Form_Load() override;
    bool Form_KeyDown(int vbKey, int shift) override;

    static QString heading();

protected:
    bool numberKeyDown(int vbKey, int shift) override;

private:
    void buildScreen();
    void Set_dbgKoj();
    // Switches the mark of the current row; `unmarked` is what an unmarked
    // slot holds afterwards (" " after a double-click, "0" after a key).
    void toggle(const QString& unmarked, bool fromGrid);
    // Goes to the slot typed in the number box; false (a beep, the current
    // row kept) when no slot carries that number.
    bool findTyped();
    void pagingKey(int vbKey);
    void close();
    int currentSlot() const;
};

} // namespace qmv::zoriri
