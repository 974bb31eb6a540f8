#pragma once
// Report cells that hold exact weights with decimals: a value never loses a
// digit of its whole part in a fixed-pitch field.

#include "platform/core/Vb.h"

#include <QString>

namespace qmv {
class PrintContext;
}

namespace qmv::shared::reports {

// The value in its ordinary form when it fits `width` characters; otherwise
// with fewer decimals, rounded half up, down to whole kilograms; a whole
// number that still does not fit comes back whole (longer than the field).
QString fitDecimal(vb::Currency v, int width);

// Prints a text right-aligned in a field of `width` characters starting at
// x; a longer text ends at the field's right edge instead of being cut.
void fieldAt(PrintContext& p, double x, double y, const QString& text, int width);

} // namespace qmv::shared::reports
