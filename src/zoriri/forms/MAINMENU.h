#pragma once
// The start form and main menu of the main program: its load prepares the
// program (settings, databases, current project), its activation opens the
// current project database, and its keys lead to the entry, the second menu,
// project selection, the option menu and the end.

#include "zoriri/forms/MenuForm.h"

namespace qmv::zoriri {

class MAINMENU : public MenuForm {
    Q_OBJECT
public:
    MAINMENU(Navigator& nav, ZoririApp& app);

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload() override;

    // The buttons the handlers disable before they leave the menu and the
    // activation enables again.
    static const QStringList& guardedButtons();

private:
    // The steps of the load, in their order; false where the program ends.
    bool settingsReadable();
    void readSelectedProjectName();
    bool openMasterDatabase();
    void takeCustomerDatabase();
    bool takeSelectedProject();

    void openEntry(int16_t inputMode);
    void openSecondMenu();
    void openProjectSelection();
    void selectByCustomer();
    void openOptionMenu();
    void endProgram();

    // 選択ＤＢ名 read at start was not a usable file name: the first activation
    // goes on to project selection.
    bool m_selectProjectOnActivate = false;
    // The project database the last activation could not use; a second
    // failure on the same file ends the program instead of offering the
    // selection again.
    QString m_unusableProject;
};

} // namespace qmv::zoriri
