#pragma once
// Row tags: one bar tag per processing-list line, or with エフ行 1 a range tag
// of up to five lines. A layout is a record of places, sizes and
// conditions; one printer walks the rows for every layout and paper.
//
// Every item sets its own font, size, colour and line style, so whatever a
// shape picture leaves never reaches the items after it.

#include "shared/reports/ReportKit.h"
#include "shared/tags/TagTexts.h"

#include <QDateTime>
#include <QRectF>

#include <functional>
#include <optional>
#include <vector>

namespace qmv::shared::tags {

// The items a layout places. The printer knows each item's text and the
// rule for when it is printed; the layout says where and how large.
enum class TagItem {
    ProjectName,     // not on a continuation tag
    Rule,            // the ruled line under the project name
    Floor,           // typed line
    Member,          // typed line
    Grid1, Grid2, Grid3,  // typed line, single-line tags only (エフ行 0)
    Name,            // typed line
    Mark,            // typed line, エフ行 0
    ProcessingDate,  // typed line, processing-date mode, 予備7 given
    SecondLine,      // typed line, not processing-date mode, not a continuation
    Grade, Diameter, CutLength, Millimetres, Count, CountUnit,  // bottom block
    StdOpen, StdPieces, StdSlash, StdLength, StdBars, StdClose, // standard-length line
    PageRow,         // the page-row label, or a blank item at pageRowBlankX
};

// An item's place from the tag's corner: y + lines × L, where L is the
// layout's line unit (0 for the layouts with fixed offsets).
struct TagPlace {
    TagPlace(TagItem i, double px, double py, double s, double l = 0) : item(i), x(px), y(py), size(s), lines(l) {}
    TagItem item;
    double x = 0;
    double y = 0;
    double size = 9;
    double lines = 0;
};

// The lines of a range tag: line j at y0 + firstY + pitch × j; where two
// values are given the first holds for a total below 1000.
struct RangeLines {
    double firstY = 0;
    double pitch = 500;
    std::array<double, 2> shapeX{};      // reduced shape picture origin
    double namePictureX = 0, namePictureW = 1200;
    double shapePictureX = 0;
    std::array<double, 2> shapePictureW{};
    double pictureH = 500;
    std::array<double, 2> diameterX{}, cutX{}, mmX{}, countX{};
    double size = 10, smallSize = 9;
};

struct RowTagLayout {
    QString name;                     // the procedure name, for messages
    std::vector<double> columnX;      // tag corners, left to right
    std::vector<double> bandY;        // top to bottom
    std::vector<TagPlace> header;
    std::vector<TagPlace> bottom;     // single-line tags
    double projectSize = 16, projectLongSize = 12;
    int projectLongFrom = 14;         // characters from which the long size holds
    QString ruleText;
    QPointF shapeOrigin;              // offsets of the picture origin from the corner
    QRectF shapePicture;              // a read line's shape picture
    QRectF namePicture, shortNamePicture;
    double pageRowBlankX = 0;
    RangeLines range;
    FloorRule floorRule = FloorRule::Full;
    GridForm gridForm = GridForm::Standard;
    QString font = QStringLiteral("ＭＳ ゴシック");
    // The layouts of the older family: no range tags; a line of shape 0 is
    // the read line (its pictures in place of name, mark and grid lines);
    // the name line on every tag; the shape origin further left when the
    // shape-detail setting is 2.
    bool rangeTags = true;
    bool readByShapeZero = false;
    bool secondLineAlways = false;
    std::optional<double> detailedShapeX;
    // The line unit: the height of one line of this size (bold, the tag
    // font) measured on the printer for every tag; 0 for fixed offsets.
    double lineUnitSize = 0;
    double shapeOriginLines = 0, shapePictureLines = 0, namePictureLines = 0;
    int tagsPerSheet() const { return int(columnX.size() * bandY.size()); }
};

// The layouts of the tag print.
const RowTagLayout& a4TenUpLayout();  // Print_Efua4NEW
const RowTagLayout& olderA4Layout();  // Print_Efua4
const RowTagLayout& a4NoMarginLayout();  // Print_Efua4n
const RowTagLayout& a4TwelveUpLayout();  // Print_Efua412
enum class TagLayoutId;
// The layout record of a dispatched layout; null for one not built yet.
const RowTagLayout* rowTagLayout(TagLayoutId id);

// What a run needs besides the layout and the rows.
struct RowTagRun {
    TagSettings settings;
    std::function<QString(const ListLine&)> gradeOf;  // the grade text of a line
    QString sentakuDbMei;
    std::function<void(PrintContext&, double x, double y, const ListLine&)> drawShape;  // at the origin
    std::function<void(PrintContext&, double x, double y, const ListLine&)> drawReducedShape;
};

// Prints the tags of `rows` on an open context; returns the row ids that got
// a tag or a line of a range tag, in order. Pages are opened as tags come
// (no empty last sheet); `progress` hears each new sheet.
std::vector<int64_t> printRowTags(PrintContext& p, const RowTagLayout& layout, const RowTagRun& run,
                                  const std::vector<ListLine>& rows, const reports::PageProgress& progress);

// The whole run of a tag form: the tag printer set up by `setUp`, the tags
// printed, the document ended and the printer restored on every way out;
// then, only when the document ended without error, the rows marked with
// one stamp in one transaction. An error reaches the caller with nothing
// marked. Returns the number of rows marked.
int runRowTags(Session& s, const std::function<void()>& setUp, const RowTagLayout& layout, const RowTagRun& run,
               const std::vector<ListLine>& rows, const reports::PageProgress& progress, const QDateTime& now);

} // namespace qmv::shared::tags
