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
    bool Form_KeyDown(int vbKey, int shift) override;

private:
    void leaveFor(const QString& form);
};

} // namespace qmv::zoriri
