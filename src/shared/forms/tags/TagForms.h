#pragma once
// Registration of the tag forms a program shows (Dador, pellun).

#include "shared/forms/tags/PRTEFU.h"

namespace qmv::shared::forms {

// Registers PRTEFU under its name; each opening gets a fresh context from
// `context` (the program's settings as they are at that moment).
void registerTagForms(Navigator& nav, std::function<TagFormContext()> context);

} // namespace qmv::shared::forms
