#pragma once
// Registration of the tag forms a program shows (Dador, pellun).

#include "shared/forms/tags/PRTEFU.h"
#include "shared/forms/tags/TagFormParts.h"
#include "shared/forms/tags/PRTEFULAY.h"
#include "shared/forms/tags/PRTEFULfr.h"

namespace qmv::shared::reports {
class ShapeDrawings;
}

namespace qmv::shared::forms {

// Registers PRTEFU and the layout choice PRTEFULAY under their names; each
// opening of PRTEFU gets a fresh context from `context` (the program's
// settings as they are at that moment). A context without its own layout
// choice asks PRTEFULAY, shown modally; one without its own free-layout
// choice asks PRTEFULfr with Dador's profile.
void registerTagForms(Navigator& nav, std::function<TagFormContext()> context);

// Shows the free-layout choice PRTEFULfr modally (registered on first use)
// and hands its choice to `answer` once it has closed: nullopt after Esc.
void chooseFreeLayout(Navigator& nav, Session& s, const FreeLayoutProfile& profile,
                      const TagFormContext::FreeLayoutAnswer& answer);
// The same screen, handing its whole state once it has closed.
void showFreeLayoutChoice(Navigator& nav, Session& s, const FreeLayoutProfile& profile,
                          const std::function<void(const FreeLayoutState&)>& closed);

// The list preview of the tag forms: the shared preview grid in 行No, 追加No
// order. `tagColumns`: with the tag columns (指示済, the mark box, printed
// rows in pink), where Enter or a double-click toggles the row's mark. The
// form shows itself once the preview is prepared.
std::unique_ptr<ListPreview> listPreview(QWidget* form, QBoxLayout* layout, Session& s, bool tagColumns);

// The layout choice PRTEFULAY shown modally, answering when it closes.
std::function<void(TagFormContext::LayoutAnswer)> modalLayoutChoice(Navigator& nav, Session& s);

// The tag printer set-up of a dispatched layout (the continuous form's x
// offset comes back in `offsetX`).
void setUpTagPrinter(const TagFormContext& ctx, const tags::TagDispatch& d, double& offsetX);

// The settings a tag run reads at its start, from the keys and the context.
tags::TagSettings tagRunSettings(const TagFormContext& ctx);

// The row-tag run of a print: the run settings, the grade texts, the
// layout's pictures (detailed shape numbers by `keijouSyousai`, large
// figures by `largeStyle`), the dot printer's offset as the set-up leaves it
// in `offsetX`, the diameter colours and the project's bands. `shapes` and
// `offsetX` must outlive the run.
tags::RowTagRun rowTagRun(const TagFormContext& ctx, tags::TagLayoutId layout, int16_t keijouSyousai, bool largeStyle,
                          reports::ShapeDrawings& shapes, const double& offsetX);

} // namespace qmv::shared::forms
