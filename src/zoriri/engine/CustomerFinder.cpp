/*
 * Tests one company name against the typed text; empty text or a Null name never matches.
 */
#include "zoriri/engine/CustomerFinder.h"

namespace qmv::zoriri {

bool customerNameMatches(const QVariant& companyName, const QString& typed)
{
    if (typed.isEmpty() || companyName.isNull())
        return false;
    return companyName.toString().contains(typed, Qt::CaseInsensitive);
}

} // namespace qmv::zoriri
