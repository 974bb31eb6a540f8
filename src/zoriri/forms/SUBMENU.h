#pragma once
// The second menu: the weight-tally program, the processing-list entry and
// print, the option menu and project selection, and the way back to the main
// menu.

#include "zoriri/forms/MenuForm.h"

namespace qmv::zoriri {

class SUBMENU : public MenuForm {
    Q_OBJECT
public:
    SUBMENU(Navigator& nav, ZoririApp& app);

    void Form_Load() override;
    void Form_Activate() override;

private:
    void runWeightTally();
    // The processing-list button: the entry form of the current project.
    void openEntry();
    // Every way out disables all buttons first; the activation enables them.
    void leaveWith(const QString& form, Leave how);
    void backToMainMenu();
};

} // namespace qmv::zoriri
