#pragma once
// The transfer menu: opens the first-transfer forms and the re-transfer menu
// of the current project, with the threaded-bar switch and the check that a
// project under stock management has its grades and maker registered. Every
// way out unloads it, so each showing loads it afresh.

#include "zoriri/forms/MenuForm.h"

class QCheckBox;
class QLabel;

namespace qmv::zoriri {

class TNSOMENU : public MenuForm {
    Q_OBJECT
public:
    TNSOMENU(Navigator& nav, ZoririApp& app);

    void Form_Load() override;

    static QString gradesMissingMessage();
    static QString retransferWarning();

private:
    void retransfer();
    void threadedBarsClicked();

    QCheckBox* m_neji = nullptr;
    QLabel* m_allTransferred = nullptr;
    // The project's grades or maker are not registered: no transfer opens.
    bool m_locked = false;
};

} // namespace qmv::zoriri
