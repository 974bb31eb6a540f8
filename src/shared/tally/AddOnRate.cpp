#include "shared/tally/AddOnRate.h"

#include <cmath>
#include <limits>

namespace qmv::shared::tally {

namespace {

constexpr double kCountLimit = std::numeric_limits<int32_t>::max();
// The range of a weight, less what the whole-kilogram rounding of every cell
// of a run can add to a total (a bar's weight for each of some 30,000 cells).
constexpr double kWeightLimit = double(std::numeric_limits<int64_t>::max() / vb::Currency::Scale) - 1e7;

} // namespace

void AddOnFigures::takeCount(int64_t n)
{
    const int64_t magnitude = n < 0 ? (n == std::numeric_limits<int64_t>::min() ? std::numeric_limits<int64_t>::max() : -n) : n;
    if (magnitude > count)
        count = magnitude;
}

void AddOnFigures::addWeight(vb::Currency w)
{
    try {
        weight = weight + (w < vb::Currency() ? -w : w);
    } catch (const vb::OverflowError&) {
        weight = vb::Currency::fromRaw(std::numeric_limits<int64_t>::max());
    }
}

std::optional<QString> addOnRefusal(double percent, const AddOnFigures& figures)
{
    const QString tooLarge =
        QStringLiteral("上乗せの％が大きすぎます。本数や重量が集計できる範囲を超えます。小さい数値を入力して下さい。");
    if (!std::isfinite(percent))
        return tooLarge;
    if (percent < -100)
        return QStringLiteral("上乗せの％は －100 以上の数値を入力して下さい。");
    const double factor = 1 + percent / 100;
    // A raised count is rounded to a whole number: one more at most.
    if (double(figures.count) * factor + 1 > kCountLimit)
        return tooLarge;
    if (figures.weight.toDouble() * factor > kWeightLimit)
        return tooLarge;
    return std::nullopt;
}

} // namespace qmv::shared::tally
