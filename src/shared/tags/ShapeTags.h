#pragma once
// Shape tags: one bar tag per group of equal bars (diameter, shape number,
// cut length, dimension list, steel class, and the stored standard length or
// the DataNo) instead of one per processing-list line.
//
// The run is data first: the classification (the tally engine's one step),
// the groups (the detail sheet's grouping under its tag variant), the
// standard length of every group under one settings snapshot, the walk that
// numbers the tags (start number, declined raw classes, tags of up to five
// raw-bar groups). The layouts are records of places and sizes; one printer
// prints every one of them. The tag texts are the tag kit's.

#include "shared/reports/DetailGroups.h"
#include "shared/reports/ReportKit.h"
#include "shared/tags/RowTags.h"
#include "shared/tags/TagDataFile.h"
#include "shared/tags/TagLookups.h"
#include "shared/tags/TagPictures.h"
#include "shared/tags/TagRows.h"
#include "shared/tally/TeijyakuChoice.h"

#include <QDateTime>
#include <QLineF>
#include <QPointF>

#include <functional>
#include <optional>
#include <vector>

namespace qmv {
class Database;
struct Session;
}

namespace qmv::shared {
class StampingHold;
}

namespace qmv::shared::tags {

// --- groups ------------------------------------------------------------------

struct ShapeTagRequest {
    bool rawFirst = false;       // 生材優先: grouped by processing class first
    bool storedLength = false;   // TeijyakuCheck 1: the rows' own 伸定尺 groups too
    std::optional<tally::GyoRange> rows;  // a page/row range, resolved
    int32_t shapeFrom = 0, shapeTo = 0;
    bool markedOnly = false;
    int16_t jidouKikaiUmu = 0;
    int16_t jidoukiFilter = 1;
};

// The work columns the grouping reads: classes and dimension lists in raw-first
// mode, the dimension lists otherwise. One transaction; throws DbError with
// every row as it was.
void prepareShapeGroups(Database& db, bool rawFirst);

// The groups in print order. Throws DbError.
std::vector<reports::DetailGroup> groupShapeTags(Database& db, const ShapeTagRequest& r);

// A group's standard length: from its own 伸定尺 (stored) or chosen. `known`
// false: no standard length can be given (cut length 0, a diameter without
// limits, no stored length), so the group gets no tag.
struct GroupStandard {
    bool known = false;
    tally::TeiChoice tei;
};
std::vector<GroupStandard> groupStandards(Session& s, const std::vector<reports::DetailGroup>& groups,
                                          bool storedLength);

// The one message naming the groups without a standard length (diameter,
// shape number, cut length, page and row of a row of the group); empty when
// every group has one.
QString missingStandardMessage(const std::vector<reports::DetailGroup>& groups,
                               const std::vector<GroupStandard>& standards);

// --- the walk ----------------------------------------------------------------

struct ShapeWalkOptions {
    int32_t startNumber = 1;
    bool rawFirst = false;
    bool skipRaw = false;        // 生材 declined
    bool skipRawBent = false;    // 生材加工 declined
    bool fiveGroupTags = false;  // the layout has them and エフ行 is on
    bool needStandard = true;    // the standard-length line or the hand-over needs it
};

struct ShapeTag {
    int32_t number = 0;               // the first group's number
    std::vector<size_t> groups;       // one, or up to five raw-bar groups
    bool multi = false;
};

struct ShapeWalk {
    std::vector<ShapeTag> tags;
    std::vector<int64_t> markRows;    // rows of every numbered group, tag or not
    int32_t counted = 0;              // groups numbered
};

ShapeWalk walkShapeGroups(const std::vector<reports::DetailGroup>& groups,
                          const std::vector<GroupStandard>& standards, const ShapeWalkOptions& o);

// A group as a tag line: diameter, shape, cut length, 合計本数 as 合計, steel
// class, dimensions from the dimension list, the standard length's pieces,
// metres and bars.
list::ListLine groupLine(const reports::DetailGroup& g, const GroupStandard& st);

// --- layouts -----------------------------------------------------------------

enum class ShapeItem {
    ProjectName, Rule, SecondLine, Memo,
    Grade, Diameter, CutLength, Millimetres, Count, CountUnit,
    StdOpen, StdPieces, StdSlash, StdLength, StdBars, StdClose,
    GroupNo,
    // the large-number arrangement
    LargeStdHead, LargeStdPieces, LargeStdSlash, LargeStdLength, LargeStdBars,
    LargeDiameter, LargeCutLength, LargeCount, LargeCountUnit,
    // the large-standard continuous form: 【Ｄ13】1,250=24本【5.0m×6本】
    BracketDiameter, Quantities, CompactStd,
    // the processing-sheet cells
    CellNo, BarLetter, DiameterFigure, CountFive, CellStd,
    // the three-tier sheets' large arrangement: the grade heads the
    // standard-length column; the count carries its unit
    StdGrade, LargeCountWithUnit,
};

struct ShapeTagRun;

// y + lines × h from the tag's top; `offset` adds the continuous printer's x
// offset; `bold` false for the large arrangement's figures. An x below 0
// continues the line after the item before it.
struct ShapePlace {
    ShapePlace(ShapeItem i, double px, double py, double s, double l = 0, bool o = false, bool b = true)
        : item(i), x(px), y(py), size(s), lines(l), offset(o), bold(b) {}
    ShapeItem item;
    double x = 0, y = 0, size = 10, lines = 0;
    bool offset = false;
    bool bold = true;
};

// The lines of a five-group tag: line k at firstY + firstLines × h + pitch × k;
// where two values are given the first holds for a total below 1000.
struct GroupLines {
    double firstY = 0, firstLines = 0, pitch = 500;
    bool offsetAll = false;    // every x takes the continuous printer's offset
    bool offsetShape = false;  // the reduced picture alone takes it
    std::array<double, 2> shapeX{}, diameterX{}, cutX{}, mmX{}, countX{};
    double size = 10, smallSize = 9;
};

struct ShapeTagLayout {
    QString name;
    // The tag picture at the shape origin; a five-group tag's lines take the
    // small one.
    TagPicture picture = TagPicture::Standard;
    bool asks = false;          // the questions before printing
    bool fiveGroupTags = false;
    bool largeNumbers = false;  // the large-number arrangement with 形状数字 "3"
    // Sheet: tag corners. Stacked: tags flow down the page, this many a
    // page; the first `firstGap` below the top, the next `nextGap` below
    // where the tag above ended (its last line, endLines × h + endY from its
    // top, one 10-point line high, then `settle`).
    int stacked = 0;
    double firstGap = 100, nextGap = 600, settle = 0, endLines = 8, endY = 0;
    // Filled bands down both sides of a tag (x from, x to; their height).
    std::optional<std::pair<double, double>> leftBand, rightBand;
    double bandHeight = 0;
    bool diameterColoured = false;  // the diameter in its configured colour
    std::vector<double> columnX, bandY;
    std::vector<ShapePlace> header, bottom, large;
    double projectSize = 18, projectLongSize = 18;
    int projectLongFrom = 1 << 30;
    QString ruleText;
    QPointF shapeOrigin;
    double shapeOriginLines = 0;
    std::optional<double> detailedShapeX;  // origin x when the shape detail is 2
    GroupLines lines;
    double lineUnitSize = 0;
    double fixedLineUnit = 0;          // a set line unit where none is measured
    bool standardAlways = false;       // the standard-length line whatever エフ形式 says
    bool columnsFirst = false;         // tag places run down a column first
    std::vector<QLineF> frame;         // ruled lines of every tag, from its corner
    // What a sheet carries before its first tag (heads, grids), by sheet number.
    std::function<void(PrintContext&, int32_t sheet, const ShapeTagRun&)> sheetHead;
    int tagsPerSheet() const { return int(columnX.size() * bandY.size()); }
};

const ShapeTagLayout& keijoContinuousLayout();  // Print_KeijoEfu
const ShapeTagLayout& keijoLargeContinuousLayout();  // Print_KeijoEfutl
const ShapeTagLayout& keijoTwoColumnLayout();   // Print_KeijoEfu10
const ShapeTagLayout& keijoB5Layout();          // Print_KeijoEfub5y
const ShapeTagLayout& keijoA4NoMarginLayout();  // Print_KeijoEfua4n
const ShapeTagLayout& keijoA4TwelveLayout();    // Print_KeijoEfua412
const ShapeTagLayout& keijoA4NineLayout();      // Print_KeijoEfuA4YF
const ShapeTagLayout& keijoA4TenUpLayout();     // Print_KeijoEfua4NEW
const ShapeTagLayout& keijoA5Layout();          // Print_KeijoEfua5t
const ShapeTagLayout& keijoB6Layout();          // Print_KeijoEfub6t
// The shape-totalled layout of a dispatched row layout; null for one not
// built yet.
const ShapeTagLayout* shapeTagLayout(TagLayoutId id);

struct ShapeTagRun {
    TagSettings settings;
    QString memo;
    double offsetX = 0;  // the continuous printer's x offset
    QString ownCompanyName;  // for the processing sheet's head
    BandColors bandColors;   // the banded sheets
    std::function<QRgb(int32_t diameter)> diameterColour;
    std::function<QString(const ListLine&)> gradeOf;
    std::function<void(PrintContext&, double x, double y, const ListLine&)> drawShape;
    std::function<void(PrintContext&, double x, double y, const ListLine&)> drawReducedShape;
};

// Prints the walk's tags on an open context. `progress` hears each tag's
// number before it is printed.
void printShapeTags(PrintContext& p, const ShapeTagLayout& layout, const ShapeTagRun& run,
                    const std::vector<reports::DetailGroup>& groups, const std::vector<GroupStandard>& standards,
                    const ShapeWalk& walk, const reports::PageProgress& progress);

// The whole built-in run: set up, print, end and restore; then, only after a
// clean document, the walk's rows marked with one stamp in one transaction,
// under the print's hold of the list (without it, DbError before anything
// is set up or drawn). Returns the number of rows marked.
int runShapeTags(const StampingHold& hold, Session& s, const std::function<void()>& setUp, const ShapeTagLayout& layout,
                 const ShapeTagRun& run, const std::vector<reports::DetailGroup>& groups,
                 const std::vector<GroupStandard>& standards, const ShapeWalk& walk,
                 const reports::PageProgress& progress, const QDateTime& now);

// --- the free-layout hand-off --------------------------------------------------

// "2/7.5": pieces per bar, "/", the length in metres without a trailing ".0".
QString piecesPerLengthText(int32_t pieces, vb::Currency metres);

// The shape rows of the tag data file, one per tag group of the walk: the tag
// number as 行No and 頁, the memo or "　". Five-group tags hand over one row per
// group (the tag printer lays its own layouts out).
std::vector<int64_t> writeShapeTagData(Session& s, const std::vector<reports::DetailGroup>& groups,
                                       const std::vector<GroupStandard>& standards, const ShapeWalk& walk,
                                       const QString& memo);
// The row hand-over: the rows without shape that have a diameter and a cut
// length, with the memo or " "; returns their row ids.
std::vector<int64_t> writeShapelessRowData(Session& s, const std::vector<ListLine>& rows, const QString& memo);

} // namespace qmv::shared::tags
