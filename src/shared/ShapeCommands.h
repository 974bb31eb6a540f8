#pragma once
// The drawing language of the shapes: one command per row of 形状テーブル,
// taken in ascending 内部コード. Character 1 of a line and characters 6-7 are
// not read; characters 2-5 are the command (LINE, CIRC, SCAL, COLR, CURX,
// CURY, FNTN, FNTS, DWID, STYL, SIZE, CHAR); the parameters start at
// character 8 and are separated by commas, except that a quote at character 8
// makes the rest of the line (quotes included) the only parameter.

#include <QString>

#include <array>
#include <optional>
#include <stdexcept>

namespace qmv {
struct Session;
enum class BoxKind;
}

namespace qmv::shared {

// A command line the shape routines cannot use.
struct ShapeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

inline constexpr int kMaxKeijouParams = 20;
using KeijouParams = std::array<QString, kMaxKeijouParams + 1>;  // slot 0 unused

// Splits the parameters of one command line into params 1..n and empties the
// params n+1..19 (slot 20 is written only by a line with 20 parameters).
// Returns n. Raises ShapeError for a line shorter than 7 characters or with
// more than 20 parameters.
int splitKeijouParams(const QString& line, KeijouParams& params);

// The same into the program-wide KeijouParamText.
void Set_KeijouParam(Session& s, const QString& line);

// Characters 2 to 5 of a command line.
QString keijouCommand(const QString& line);

// A parameter used as a number: blanks around it allowed, anything else that
// is not a number (an empty parameter too) raises ShapeError.
double keijouNumber(const QString& param);

// What a LINE row draws by its sixth parameter: empty a line, "B" (quotes
// included) a box, "BF" a filled box; nullopt for anything else, which
// draws nothing.
std::optional<BoxKind> keijouLineKind(const QString& mode);

} // namespace qmv::shared
