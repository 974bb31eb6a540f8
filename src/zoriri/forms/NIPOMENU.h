#pragma once
// The production report menu: daily, monthly and annual reports over the
// daily production entries, their correction and their clearing.

#include "zoriri/forms/MenuForm.h"

namespace qmv::zoriri {

class NIPOMENU : public MenuForm {
    Q_OBJECT
public:
    NIPOMENU(Navigator& nav, ZoririApp& app);

    void Form_Load() override;
};

} // namespace qmv::zoriri
