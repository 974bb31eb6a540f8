#include "shared/forms/tags/TagForms.h"

namespace qmv::shared::forms {

void registerTagForms(Navigator& nav, std::function<TagFormContext()> context)
{
    nav.registerForm(QString::fromLatin1(PRTEFU::kName),
                     [context](Navigator& n) -> Form* { return new PRTEFU(n, context()); });
}

} // namespace qmv::shared::forms
