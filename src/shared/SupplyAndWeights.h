#pragma once
// Small lookups of the processing-list programs: the supply form's name, the
// common logarithm and the weight of one standard-length bar by diameter row
// and length.

#include "platform/core/Vb.h"

#include <QString>
#include <optional>

namespace qmv::shared {

// "支給材" for 1, "自社材" for 2, "" for any other code.
QString Get_ShikyuMei(int32_t code);

// 0 for 0, else log10 of the value.
double Get_Log10(double value);

// The weight of one bar of `metres` (3.5 to 12.0 in 0.5 m steps) of the
// diameter whose row in the weight table starts at `rowIndex` (18 × the
// diameter slot 0..11). A length that is no standard length, or a row that
// is none, has no weight.
std::optional<vb::Currency> Get_TeijyakuZoririM(int32_t rowIndex, double metres);

} // namespace qmv::shared
