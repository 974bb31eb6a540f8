#pragma once
// The option menu: the settings and master forms, the customer master, the
// shape maker, the clear-all hand-off, the floppy format, backup and restore.
// Its end returns to the menu the hand-off file names.

#include "zoriri/forms/MenuForm.h"

namespace qmv::zoriri {

class OPTMENU : public MenuForm {
    Q_OBJECT
public:
    OPTMENU(Navigator& nav, ZoririApp& app);

    void Form_Load() override;

private:
    void runAndReturn(const QString& program);
    // F5: the restore program, unless a list is open in an entry.
    void restore();
    void exitMenu();
};

} // namespace qmv::zoriri
