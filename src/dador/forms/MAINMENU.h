#pragma once
// Dador's reduced second menu: reached from the weight entry, it leads to the
// start form, the weight entry, project selection and the option menu, and
// shows the room left on the disk.

#include "dador/DadorApp.h"
#include "zoriri/forms/MenuForm.h"

namespace qmv::dador {

class MAINMENU : public zoriri::MenuForm {
    Q_OBJECT
public:
    MAINMENU(Navigator& nav, DadorApp& app);

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload() override;

    static const QStringList& buttons();

private:
    void go(const QString& form);
    void openWeightEntry();
    void endProgram();
    void showDiskSpace();

    DadorApp& m_dador;
};

} // namespace qmv::dador
