#pragma once
// The shape picture on the printer: the drawing commands of one shape, with
// the dimension values of a processing-list line written at their SIZE
// places. The picture is drawn at the origin KeijouGentenX / KeijouGentenY
// (the printer position of the shape point (0, 4000)); a standard picture
// spans 8000 × 4000 shape units, drawn at 0.25 × 0.165 twips per unit.

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

namespace qmv {
struct Session;
class PrintContext;
}

namespace qmv::shared {

// The command lines of a shape in ascending 内部コード, from the master
// database (from the project database when HiroikhnVer is 4 or more).
QStringList readShapeCommands(const Session& s, int32_t shapeCode);

// Draws the shape with the ten dimension values. A failure (a database error,
// a line the language does not allow, a SIZE for a dimension outside 0..11,
// a SCAL without extent) stops the picture with the message
// "Error_Print_GroupKeijouImage"; what was drawn stays. The printer context
// is left as the call found it (font, colour, line width, scale, position).
void Print_GroupKeijouImage(Session& s, PrintContext& p, int32_t shapeCode, const std::array<int32_t, 10>& dims);

// The drawing itself, on command lines already read.
void drawShapeCommands(Session& s, PrintContext& p, const QStringList& commands,
                       const std::array<int32_t, 10>& dims);

} // namespace qmv::shared
