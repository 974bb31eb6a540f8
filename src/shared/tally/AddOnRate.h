#pragma once
// The percentage add-on (上乗せ) of the tallies: the floor and member tallies
// raise every count and weight of a run by the typed rate, the material table
// the figures of one diameter at a time. A rate is checked before it raises
// anything: one below -100 % would turn counts negative, and one that carries
// a count beyond the 32-bit range of a count, or a weight beyond the range of
// a weight, leaves figures no screen, print or saved tally can hold. A
// refused rate is the user's typing, not a fault of the data: the screens
// beep and say so, and the last tally stays as it was.

#include "platform/core/Vb.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <stdexcept>

namespace qmv::shared::tally {

// The largest figures a rate would raise, as they stand before the raise:
// the largest count (bars, welds, cuts: what is raised on its own) and the
// weight the raised weights add up to at most.
struct AddOnFigures {
    int64_t count = 0;
    vb::Currency weight;
    void takeCount(int64_t n);
    void addWeight(vb::Currency w);
};

// Why a rate of `percent` per cent cannot raise `figures`, in the words the
// screens show; nullopt when it can. A rate that is no finite number counts
// as too large.
std::optional<QString> addOnRefusal(double percent, const AddOnFigures& figures);

// The title of the box that says it.
inline const QString kAddOnRefusalTitle = QStringLiteral("入力エラー");

// A tally refused its rate for the rows it read (they were not those the
// screen checked the rate against): nothing of the run is kept. what() is
// the refusal to show.
struct AddOnRefused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

} // namespace qmv::shared::tally
