#pragma once
// Row tags: one bar tag per processing-list line, or with エフ行 1 a range tag
// of up to five lines. A layout is a record of places, sizes and
// conditions; one printer walks the rows for every layout and paper.
//
// Every item sets its own font, size, colour and line style, so whatever a
// shape picture leaves never reaches the items after it.

#include "shared/reports/ReportKit.h"
#include "shared/tags/TagLookups.h"
#include "shared/tags/TagTexts.h"

#include <QDateTime>
#include <QRectF>

#include <functional>
#include <optional>
#include <vector>

namespace qmv::shared {
class StampingHold;
}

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
    // Items of the continuous and banded layouts.
    Honsu, Times, Kasho,  // 本数 "x" ヶ所, each in 3 characters
    Total3,          // 合計 in 3 characters
    TotalWithUnit,   // 合計 in 7 characters followed by "本"
    StdBarsSpaced,   // standard bars followed by " 本"
    StdHeading,      // the layout's heading of the large-number standard-length column
    StdBarsBracketed,  // "(", standard bars, "本)"
    QuantityLine,    // one chained line: 【diameter】cut=count本 【length m×bars本】
    Memo,            // the shape-tag form's memo, made smaller until it fits memoWidth
};

// When an item is printed, besides its item's own rule, and how. Flags of
// one place are combined; every condition given must hold.
namespace TagFlag {
enum : uint32_t {
    Mode2 = 1u << 0,        // only in processing-date mode
    NotMode2 = 1u << 1,     // only outside it
    SmallTotal = 1u << 2,   // 合計 below 1000
    LargeTotal = 1u << 3,   // 合計 1000 or more, or Null
    Typed = 1u << 4,        // only on a typed line
    Read = 1u << 5,         // only on a read line (a name on a read line is printed too)
    NormalNumbers = 1u << 6,  // not in the large-number arrangement
    LargeNumbers = 1u << 7,   // only in the large-number arrangement
    NoMemo = 1u << 8,       // only while the memo is empty
    Standard = 1u << 9,     // only with the standard-length block
    Absolute = 1u << 16,    // not moved by the dot printer's offset
    Coloured = 1u << 17,    // in the colour of the line's diameter
    Regular = 1u << 18,     // not bold
};
}

// An item's place from the tag's corner: y + lines × L, where L is the
// layout's line unit (0 for the layouts with fixed offsets).
struct TagPlace {
    TagPlace(TagItem i, double px, double py, double s, double l = 0, uint32_t f = 0)
        : item(i), x(px), y(py), size(s), lines(l), flags(f)
    {
    }
    TagItem item;
    double x = 0;
    double y = 0;
    double size = 9;
    double lines = 0;
    uint32_t flags = 0;  // TagFlag
};

// A ruled line of a tag's frame, from the tag's corner.
struct TagRule {
    double x1, y1, x2, y2;
};

// A band: a box filled with the left or right band colour, from the tag's
// top down `height`.
struct TagBand {
    double x1, x2;
    bool right;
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
    double firstLines = 0;        // firstY counts this many line units too
    bool colouredDiameter = false;
    bool shapeZeroOnly = false;   // a line of another shape stays empty (it is still marked)
};

// Tags stacked by the print position: the first of a sheet `first` below
// its top, each next one `next` below where the tag above ended.
struct TagFlow {
    double first = 100, next = 600;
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

    // The continuous, banded and shape-tag variants.
    TagForm form = TagForm::TagPrint;      // which lines give a tag
    std::optional<TagFlow> flow, flowLarge;  // stacked tags (Large: the large-number arrangement)
    bool dotOffset = false;                // places move by the dot printer's offset
    bool dotOffsetPictures = false;        // only the shape picture and range pictures move by it
    bool shortPictureWithoutMemo = false;  // the short name picture only while the memo is empty
    bool neverRead = false, alwaysRead = false;  // a line counts as read from a sheet never / always
    bool shapeAlways = false;              // the drawn shape for every line, whatever its shape
    bool shukkabiIgnored = false;          // the processing-date mode plays no part
    bool pageRowAlways = false;            // the label on every tag
    bool marksAlways = false;              // mark and grid lines also with range tags set
    std::optional<FloorRule> readFloorRule;  // the floor of a read line, when it has its own rule
    double readShapeShift = 0;             // the shape origin of a read line further right
    double detailedShapeShift = 0;         // added to the shape origin when the shape-detail setting is 2
    std::optional<double> largeShapeX;     // the shape origin in the large-number arrangement
    std::vector<TagPlace> bottomLarge;     // the large-number arrangement's bottom block
    QRectF largeNamePicture, largeShortNamePicture;  // with bottomLarge
    double largeNamePictureLines = 0;
    std::vector<TagRule> frame;            // width 1, solid
    std::vector<TagBand> bands;
    double bandHeight = 0;
    QString stdHeading;
    double memoWidth = 0;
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
    std::function<double()> dotOffsetX;          // the dot printer's offset, read when printing starts
    std::function<QRgb(const ListLine&)> diameterColor;  // black when unset
    BandColors bands;
    QString memo;                                // the shape-tag form's memo
};

// Prints the tags of `rows` on an open context; returns the row ids that got
// a tag or a line of a range tag, in order. Pages are opened as tags come
// (no empty last sheet); `progress` hears each new sheet.
std::vector<int64_t> printRowTags(PrintContext& p, const RowTagLayout& layout, const RowTagRun& run,
                                  const std::vector<ListLine>& rows, const reports::PageProgress& progress);

// The whole run of a tag form: the tag printer set up by `setUp`, the tags
// printed, the document ended and the printer restored on every way out;
// then, only when the document ended without error, the rows marked with
// one stamp in one transaction, under the print's hold of the list. An
// error reaches the caller with nothing marked. Handed a hold that is not
// the print's hold of the list, it throws DbError before the printer is set
// up: nothing drawn, no document sent. Returns the number of rows marked.
int runRowTags(const StampingHold& hold, Session& s, const std::function<void()>& setUp, const RowTagLayout& layout,
               const RowTagRun& run, const std::vector<ListLine>& rows, const reports::PageProgress& progress,
               const QDateTime& now);

} // namespace qmv::shared::tags
