#include "dador/engine/ProjectSearch.h"

namespace qmv::dador {

std::vector<zoriri::project::ProjectSlot> searchProjects(Database& torvel, const QString& text)
{
    const QString needle = text.trimmed();
    std::vector<zoriri::project::ProjectSlot> out;
    // Every character stands for itself: the text is compared here, never
    // handed to a pattern.
    for (auto& slot : zoriri::project::ProjectRegister(torvel).all())
        if (slot.inUse() && slot.name->contains(needle, Qt::CaseInsensitive))
            out.push_back(std::move(slot));
    return out;
}

} // namespace qmv::dador
