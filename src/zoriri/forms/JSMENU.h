#pragma once
// The tally menu: the weight-tally forms of the current project and the
// add-on tally programs. In the main program (PrgMode "JR") it offers the
// reduced set; in the processing-list program the full one.

#include "zoriri/forms/MenuForm.h"

namespace qmv::zoriri {

class JSMENU : public MenuForm {
    Q_OBJECT
public:
    JSMENU(Navigator& nav, ZoririApp& app);

    void Form_Load() override;
    void Form_Activate() override;

private:
    void readShukkabiMode();

    // Add-on programs found at load, by button name.
    QHash<QString, bool> m_installed;
};

} // namespace qmv::zoriri
