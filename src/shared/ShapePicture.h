#pragma once
// The shape picture on the printer: the drawing commands of one shape, with
// the dimension values of a processing-list line written at their SIZE
// places. The picture is drawn at the origin KeijouGentenX / KeijouGentenY
// (the printer position of the shape point (0, 4000)); a standard picture
// spans 8000 × 4000 shape units, drawn at 0.25 × 0.165 twips per unit.

#include <QString>
#include <QStringList>

#include <optional>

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

// The numbers a picture is drawn with. The default is the print picture of
// the lists; the tag pictures (shared/tags/TagPictures.h) are other records
// of the same command language, never a second drawing routine.
struct ShapePrintProfile {
    double scaleX = 0.25, scaleY = 0.165;  // twips per shape unit until a SCAL
    int startWidth = 1;                    // draw width at the start (style solid)
    // STYL: nullopt ignores it; a width sets that width and the style p1.
    std::optional<int> stylWidth;
    // DWID: nullopt takes p1; a width is used whatever p1 says.
    std::optional<int> dwidWidth;
    double circleAspect = 1.0 / 1.5;
    bool colours = true;                   // COLR colours what follows; false: always black
    bool fontNameEachLine = false;         // the font name back to gothic before every line
    double sizeFont = 8, charFont = 8;     // SIZE and CHAR sizes
    QString sizeFontName = QStringLiteral("ＭＳ ゴシック");
    bool sizeBlack = true;                 // SIZE sets black (else the colour in effect)
    // Where a number or text stands, from its corner and the size s in
    // effect. Plain: (X, Y − 2.8 s). Tag: X + (base − s) × 20 for a number
    // (plus the digit shift: (base − s) × 40 more for a value of 999 or
    // less), X + (base − s) × 40 for a text; Y − (s − lift) × 28.
    bool tagPlacement = false;
    double base = 0;
    double sizeLift = 10.5, charLift = 10.5;
};

// Draws the shape with the ten dimension values. A failure (a database error,
// a line the language does not allow, a SIZE for a dimension outside 0..11,
// a SCAL without extent) stops the picture with the message
// "Error_Print_GroupKeijouImage"; what was drawn stays. The printer context
// is left as the call found it (font, colour, line width, scale, position).
void Print_GroupKeijouImage(Session& s, PrintContext& p, int32_t shapeCode, const std::array<int32_t, 10>& dims);

// The drawing itself, on command lines already read. The numbers and texts
// are printed once the lines are drawn: each where the profile puts it,
// unless a line of the picture or a number placed before it would cross it
// there; then at the nearest place, up to a text height and a half away,
// where nothing does.
void drawShapeCommands(Session& s, PrintContext& p, const QStringList& commands,
                       const std::array<int32_t, 10>& dims, const ShapePrintProfile& profile = {});

} // namespace qmv::shared
