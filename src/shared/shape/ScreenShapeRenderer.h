#pragma once
// The shapes on screen: one interpreter of the shape command rows for every
// picture box that shows a shape (the shape window's preview, the catalogue
// cells, the drawing with a line's values, the entry form's line picture and
// the range picker's cells). The drawings differ only in what a profile
// holds; everything else (the 8000 × 4000 drawing space with the vertical
// axis up, the row split, which rows are passed over) is the same for all.
//
// The drawing goes through a PrintContext, so tests read it operation by
// operation from a RecordingBackend and the screen gets it as a QImage from
// the image backend. Nothing is written to disk.

#include <QImage>
#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>

namespace qmv {
struct Session;
class PrintContext;
}

namespace qmv::shared::shape {

// The drawing space every screen drawing starts in.
inline constexpr double kShapeSpaceWidth = 8000;
inline constexpr double kShapeSpaceHeight = 4000;

// Blue, the colour of the catalogue pens and of every line and arc drawn with values.
inline constexpr uint32_t kShapeBlue = 0xFF0000;  // colour number (0x00BBGGRR)

// What sets one screen drawing apart from the others.
struct ScreenShapeProfile {
    // The drawing with values: lines and arcs always blue, COLR sets the pen,
    // FNTS, FNTN, CURX, CURY and SCAL are honoured, SIZE prints the value of
    // its dimension. Otherwise COLR turns the pen blue, lines and arcs take
    // the pen colour, those five commands are passed over and SIZE records.
    bool withValues = false;
    // With values: lines take their own colour (the LINE row's colour, which
    // it must have) and arcs the pen colour, instead of blue.
    bool ownColours = false;
    // Width after a DWID row: nullopt takes the row's parameter, else this width.
    std::optional<int> dwidWidth;
    // Height-to-width ratio of circles; nullopt draws true circles.
    std::optional<double> circleAspect;
    // Circles in this colour whatever the pen (the tag grid draws them black).
    std::optional<QRgb> circleColour;
    // SIZE rows record the dimension box positions (not in the drawing with values).
    bool recordPositions = false;
    int recordDrop = 0;  // a position lies this far below the SIZE point
    // CHAR: the font size set before printing (nullopt keeps the current one);
    // the text goes charDropPerPoint × the size + charDrop below the point.
    std::optional<double> charFontSize;
    double charDropPerPoint = 0;
    double charDrop = 0;
    // STYL rows set the line style; otherwise they are passed over.
    bool styleRows = true;
    // Font at the start.
    QString fontName = QStringLiteral("ＭＳ ゴシック");
    double fontSize = 9;
};

// The shape window's preview (picKirisun). Before the shape-number box has
// had the focus once, circles get the catalogue's aspect correction.
ScreenShapeProfile previewProfile(bool trueCircles, bool recordPositions, double catalogueRowHeightTwips);
// A cell of the shape-number catalogue (picKeijo).
ScreenShapeProfile cellProfile(bool recordPositions, double catalogueRowHeightTwips);
// The range picker's cells: the catalogue cell with a lasting DWID.
ScreenShapeProfile pickerCellProfile(double catalogueRowHeightTwips);
// The drawing with the values of the entry form's current line (picDador).
ScreenShapeProfile valuesProfile(double entryRowHeightTwips);
// The entry form's own picture of a line: the drawing with values with a
// flatter circle and CHAR in the current size.
ScreenShapeProfile linePictureProfile(double entryRowHeightTwips);
// The print form's preview picture of a row (picDador): the drawing with
// values in the rows' own colours, CHAR in the current size.
ScreenShapeProfile printPreviewProfile(double previewRowHeightTwips);
// The tag print's preview picture of a row: the print form's, with its own
// circle aspect (1.8 × the row height over the entry form's base).
ScreenShapeProfile tagPreviewProfile(double previewRowHeightTwips);
// The detail-print form's preview picture of a row: the print form's, with
// STYL rows passed over (its renderer never knew them).
ScreenShapeProfile detailPreviewProfile(double previewRowHeightTwips);

// The rows of one shape in 内部コード order and the 計算式 of its first row
// ("" when Null). Empty rows: the shape has none (or no table could be read).
struct ScreenShapeRows {
    QStringList rows;
    QString formula;
    bool found() const { return !rows.isEmpty(); }
};

// From the project database when HiroikhnVer is 4 or more, falling back on
// the master database when the project's table cannot be read; from the
// master alone otherwise or when masterOnly (pellun).
ScreenShapeRows readScreenShapeRows(const Session& s, int32_t shapeNo, bool masterOnly = false);

struct ScreenShapeOutcome {
    // The dimension box places in SIZE-row order, in the drawing space.
    QList<QPoint> positions;
    // Rows that could not be drawn and were passed over.
    int passedOver = 0;
};

// Draws the rows with the profile: sets the drawing space, starts pen and
// font, runs every row. dims are 寸法1..寸法10 (the drawing with values
// prints them). A row that cannot be drawn is passed over.
ScreenShapeOutcome drawScreenShape(PrintContext& p, const ScreenShapeProfile& profile, const QStringList& rows,
                                   const std::array<int32_t, 10>& dims = {});

// The same onto a fresh white picture of the given size in pixels.
QImage renderScreenShape(const ScreenShapeProfile& profile, const QStringList& rows, QSize pixels,
                         const std::array<int32_t, 10>& dims = {}, ScreenShapeOutcome* outcome = nullptr);

} // namespace qmv::shared::shape
