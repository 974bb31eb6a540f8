#pragma once
// Small text helpers of the weight-tally screens and reports.

#include <QString>
#include <cstdint>

namespace qmv::shared::tally {

// Get_TitleX: the x offset (twips) of a member name within its report
// column, centring full-width characters of 240 twips 570 twips right of the
// column's left edge: 450 − (characters − 1) × 120.
int32_t Get_TitleX(const QString& text);

// Cut_SlitMei: a steel-class label without its slit part ("スリットのみ",
// "･スリット", "・スリット", "スリット", in that order), as the tally screens
// show it in the start modes that tally no slit bars.
QString Cut_SlitMei(const QString& label);

} // namespace qmv::shared::tally
