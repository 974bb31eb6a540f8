/*
 * Settles the two band colours by starting from the INI values, laying the project's colours over
 * them and filling what is still unset with white.
 */
#include "shared/tags/TagLookups.h"

#include "platform/db/Database.h"
#include "shared/Session.h"
#include "shared/tags/ProjectBandColors.h"
#include "shared/tags/TagKeys.h"

namespace qmv::shared::tags {

BandColors bandColors(const Session& s)
{
    BandColors c;
    std::optional<int32_t> right = readBandColorRight();
    std::optional<int32_t> left = readBandColorLeft();
    try {
        if (const auto own = readProjectBandColors(s)) {
            // The sides are decided separately: a project with just a right colour keeps the INI's
            // left one.
            if (own->right)
                right = own->right;
            if (own->left)
                left = own->left;
        }
    } catch (const DbError&) {
        // The project's colours cannot be read: the last chosen ones hold.
    }
    c.right = right.value_or(0xFFFFFF);
    c.left = left.value_or(0xFFFFFF);
    return c;
}

} // namespace qmv::shared::tags
