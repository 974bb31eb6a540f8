/*
 * Answers small lookups by code, number or table row, with an empty text or nullopt where no entry
 * fits.
 */
#include "shared/SupplyAndWeights.h"

#include "shared/CodeTables.h"

#include <cmath>

namespace qmv::shared {

QString Get_ShikyuMei(int32_t code)
{
    switch (code) {
    case 1: return QStringLiteral("支給材");
    case 2: return QStringLiteral("自社材");
    default: return QString();
    }
}

double Get_Log10(double value)
{
    // Zero is caught because its logarithm is minus infinity; a negative value still gives NaN.
    return value == 0.0 ? 0.0 : std::log(value) / std::log(10.0);
}

std::optional<vb::Currency> Get_TeijyakuZoririM(int32_t rowIndex, double metres)
{
    if (rowIndex < 0 || rowIndex % 18 != 0 || rowIndex / 18 > 11)
        return std::nullopt;
    // 3.5 m is the first length, each further half metre the next.
    const double steps = (metres - 3.5) / 0.5;
    // 5.0 m gives step 3; with rowIndex 36 that is slot 2, length 3. The tolerance below absorbs
    // floating-point error, while 5.2 m is refused.
    const double whole = std::round(steps);
    if (std::fabs(steps - whole) > 1e-9 || whole < 0 || whole > 17)
        return std::nullopt;
    return Get_TeijyakuZoriri(static_cast<int16_t>(rowIndex / 18), static_cast<int16_t>(whole));
}

} // namespace qmv::shared
