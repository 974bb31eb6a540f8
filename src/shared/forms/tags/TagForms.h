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

// The layout choice PRTEFULAY shown modally, answering when it closes.
std::function<void(TagFormContext::LayoutAnswer)> modalLayoutChoice(Navigator& nav, Session& s);

// The tag printer set-up of a dispatched layout (the continuous form's x
// offset comes back in `offsetX`).
void setUpTagPrinter(const TagFormContext& ctx, const tags::TagDispatch& d, double& offsetX);

// The settings a tag run reads at its start, from the keys and the context.
tags::TagSettings tagRunSettings(const TagFormContext& ctx);

} // namespace qmv::shared::forms
