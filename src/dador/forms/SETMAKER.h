#pragma once
// The maker master SETMAKER: one more description for the master-form base.

#include "zoriri/forms/MasterForm.h"

namespace qmv::dador {

zoriri::MasterDescription makerMaster();
// The form, its name box held to the column's 40 characters.
Form* makeMakerMaster(Navigator& nav, zoriri::ZoririApp& app);

} // namespace qmv::dador
