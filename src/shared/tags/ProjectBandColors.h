#pragma once
// The current project's own band colours (工事テーブル Efu色右 / Efu色左),
// which the tag choices keep and the banded layouts print with.

#include <cstdint>
#include <optional>

namespace qmv {
struct Session;
}

namespace qmv::shared::tags {

enum class BandSide { Right, Left };

struct ProjectBandColors {
    std::optional<int32_t> right, left;  // nullopt: none set for the project yet
};

// nullopt when the project has no row (or no register is open). Throws
// DbError when the row cannot be read.
std::optional<ProjectBandColors> readProjectBandColors(const Session& s);
// Writes one colour into the project's row; nothing without a row. Throws
// DbError when it cannot be written.
void writeProjectBandColor(const Session& s, BandSide side, int32_t colour);

} // namespace qmv::shared::tags
