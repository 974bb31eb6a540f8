#pragma once
// Registration of the tag forms a program shows (Dador, pellun).

#include "shared/forms/tags/PRTEFU.h"
#include "shared/forms/tags/PRTEFULAY.h"

namespace qmv::shared::forms {

// Registers PRTEFU and the layout choice PRTEFULAY under their names; each
// opening of PRTEFU gets a fresh context from `context` (the program's
// settings as they are at that moment). A context without its own layout
// choice asks PRTEFULAY, shown modally.
void registerTagForms(Navigator& nav, std::function<TagFormContext()> context);

} // namespace qmv::shared::forms
