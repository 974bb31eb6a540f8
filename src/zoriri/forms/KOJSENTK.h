#pragma once
// Project selection: the 500 slots of the project register, picked by number
// or by moving through the list; makes the picked slot the current project,
// opens the weight-calculation entry or the registration of the slot.

#include "zoriri/forms/ProjectForm.h"

#include <QVector>
#include <functional>

namespace qmv::zoriri {

// What the processing-list program's selection does differently: F3 takes
// the slot back to its start form, F4 asks the entry mode after bringing the
// databases up to date, Enter only moves the list, F10 searches, and the end
// shows the start form.
struct SelectionVariant {
    bool dador = false;
    // Dador's F4: the upgrades before the weight entry; false when the
    // program ends instead.
    std::function<bool()> upgradeBeforeEntry;
};

class KOJSENTK : public PickListForm {
    Q_OBJECT
public:
    KOJSENTK(Navigator& nav, ZoririApp& app, SelectionVariant variant = {});

    void Form_Load() override;
    bool Form_KeyDown(int vbKey, int shift) override;

protected:
    bool numberKeyDown(int vbKey, int shift) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildScreen();
    void refreshGrid();
    void fitCustomerColumn();
    bool searchSlot(int slotNo);
    int currentSlotNo() const;
    int boxValue() const;
    void highlightCurrent(bool removeFirst);

    void numberEnter();
    void pagingKey(int vbKey);
    void weightEntry(int mode);
    void registerSlotFromBox();
    void runRegistration(int slotNo, std::function<void()> then);
    void afterRegistration(int slotNo);
    // The slot of the list becomes the current project and ZAVUV.INI names
    // it; false (after a beep, or with the registration opened for a slot
    // without a name) when it does not.
    // What the customer name becomes when the slot's customer code has no
    // row: empty (the main program), one blank (Dador's F3) or the previous
    // name (Dador's F4).
    enum class NoCustomerRow { Empty, Blank, Keep };
    bool selectGridRow(NoCustomerRow rule = NoCustomerRow::Empty);
    void selectAndContinue();
    void exitForm();
    // The current project from a slot's row (names, customer, database).
    bool takeProject(int slotNo, NoCustomerRow rule = NoCustomerRow::Empty);
    void writeHandOff();

    void dadorWeightEntry();
    void search();

    QVector<QString> m_customerNames;  // by customer code 0..1000
    SelectionVariant m_variant;
};

} // namespace qmv::zoriri
