#pragma once
// Copying a registered name to a range of floors: one new name per floor,
// each with a copy of the source name's lines that have a member, then the
// whole processing list renumbered, all in one transaction over the project
// and take-off files.

#include "platform/db/Database.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

namespace qmv::pellun::floorcopy {

struct FloorCopyRefused : std::runtime_error {
    explicit FloorCopyRefused(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

inline constexpr int kLowestFloor = -5;
inline constexpr int kHighestFloor = 78;

// A floor box's text: the nearest whole floor (a half to the even one), or
// nullopt when the text is empty, not a number or outside -5..78.
std::optional<int> floorOfText(const QString& text);

// The text of a floor's new name: the floor label alone when the source's
// first line has no member, else member, blank, floor label, 通り1 "通"
// 通り2 "～" 通り3.
QString copyName(const QString& memberName, bool hasMember, int floor, const QString& street1,
                 const QString& street2, const QString& street3);

// Copies name `source` to every floor from `first` to `last` (none when first
// lies above last) and returns the new numbers. Raises FloorCopyRefused when
// the source has no lines (nothing written) and DbError when the work fails
// (both files unchanged).
std::vector<int32_t> copyToFloors(Database& genba, Database& hiroi, Database& master, int16_t shukkabiMode,
                                  int32_t source, int first, int last);

} // namespace qmv::pellun::floorcopy
