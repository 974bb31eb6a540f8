/*
 * Builds the tables that say where each text, rule, picture and shape of a row tag is placed, one
 * RowTagLayout for each kind of paper. A layout function fills its table once, on the first call,
 * and from then on returns the same constant object. The shape-tag form takes copies of these
 * tables, changes what differs and hands them out through shapeTagRowLayout, so a change to a base
 * table also reaches its copy wherever the copy does not set the value itself. Nothing is printed
 * here; diameterColorOf alone works on a line's data, choosing the print colour of its diameter.
 */
#include "shared/tags/RowTagLayouts.h"

#include "platform/print/PrintContext.h"
#include "shared/tags/TagRows.h"

#include <limits>

namespace qmv::shared::tags {

namespace {

using I = TagItem;
namespace F = TagFlag;

constexpr int kNeverLong = std::numeric_limits<int>::max();
const QString kRule29 = QString(29, QChar(0x2500));

// A stacked layout: `tags` per sheet, one column, the places from T.
void stacked(RowTagLayout& l, int tags, TagFlow flow)
{
    l.columnX = {0};
    // The entries are all 0 and only their number counts: they make room for `tags` tags on the
    // sheet without adding a height of their own.
    l.bandY.assign(size_t(tags), 0);
    l.flow = flow;
    l.lineUnitSize = 18;
    l.projectSize = 18;
    l.projectLongFrom = kNeverLong;
    l.secondLineAlways = true;  // read lines too
}

// The older family's tags: every line typed, the drawn shape on each, no
// range tags.
void olderFamily(RowTagLayout& l)
{
    l.rangeTags = false;
    l.neverRead = true;
    l.shapeAlways = true;
    // A layout with another size has to set it after this call, as shapeTagTwelveUpCopy does with
    // 16. stacked gives the same two values, so the order of those two calls does not matter.
    l.projectSize = 18;
    l.projectLongFrom = kNeverLong;
}

// The copy the shape-tag form prints its lines of shape 0 with.
RowTagLayout shapeTagCopy(const RowTagLayout& of)
{
    // A full copy by value, so changes to it leave the shared base table alone. Only name and form
    // differ at first: "Print_Efu" becomes "Print_Efu (PRTKEIJO)".
    RowTagLayout l = of;
    l.name += QStringLiteral(" (PRTKEIJO)");
    l.form = TagForm::ShapeTag;
    return l;
}

void removeItems(std::vector<TagPlace>& places, std::initializer_list<TagItem> items)
{
    // Removes every place of the given items, also where one item has several places under
    // different flags, such as the three of Name in continuousLayout.
    std::erase_if(places, [&](const TagPlace& p) { return std::find(items.begin(), items.end(), p.item) != items.end(); });
}

TagPlace* findPlace(std::vector<TagPlace>& places, TagItem item)
{
    // Gives the first place of the item only; where several places of an item have to change, the
    // callers loop instead. The pointer goes stale when the vector grows or loses entries, so it
    // is used before the next such change. Callers dereference it without a test, which requires
    // the item to be in the table.
    for (TagPlace& p : places)
        if (p.item == item)
            return &p;
    return nullptr;
}

} // namespace

const RowTagLayout& twoColumnContinuousLayout()
{
    // The lambda runs once, on the first call, and the finished table lives until the program
    // ends, so callers may keep the reference. The other layout functions here are built the same
    // way.
    static const RowTagLayout l = [] {
        RowTagLayout l;
        l.name = QStringLiteral("Print_Efu10");
        olderFamily(l);
        // Two columns by four bands give eight tags; the bands are 4200 apart.
        l.columnX = {1000, 10300};
        l.bandY = {200, 4400, 8600, 12800};
        l.floorRule = FloorRule::Older;
        l.gridForm = GridForm::Plain;
        // Rules at 250 × k − 7 for k = 2 .. 6, the short one at k = 8, the last at 9.
        for (int k = 2; k <= 6; ++k)
            l.frame.push_back({0, 250.0 * k - 7, 6600, 250.0 * k - 7});
        l.frame.push_back({1400, 1993, 6600, 1993});
        l.frame.push_back({0, 2243, 6600, 2243});
        // The upright at x 1400 runs from the rule of k = 6 (250 × 6 − 7 = 1493) down to the last
        // one (250 × 9 − 7 = 2243); the short rule at 1993 starts from it, which leaves the field
        // with the diameter undivided.
        l.frame.push_back({1400, 1493, 1400, 2243});
        // The heights follow the frame: the rules at 493, 743, 993 and 1243 run 7 above the rows
        // of text at 500, 750, 1000 and 1250, so moving a row means moving its rule. These places
        // have no fifth number and give the whole height in y.
        l.header = {
            {I::ProjectName, 100, 100, 18},
            {I::Floor, 100, 500, 11},
            {I::Member, 100, 750, 11},
            {I::Name, 100, 1000, 11},
            {I::Mark, 1600, 1000, 11},
            {I::Grid1, 2600, 1000, 11},
            {I::Grid2, 3800, 1000, 11},
            {I::Grid3, 4700, 1000, 11},
            {I::PageRow, 5400, 3500, 10},
            {I::SecondLine, 3500, 3750, 11},
            {I::ProcessingDate, 4500, 3750, 11},
        };
        l.bottom = {
            {I::Grade, 100, 1250, 11},
            {I::Diameter, 100, 1600, 30},
            {I::CutLength, 2600, 1550, 20},
            {I::Millimetres, 4000, 1750, 10},
            {I::Count, 4200, 1550, 20},
            {I::CountUnit, 5600, 1750, 10},
            {I::StdOpen, 2000, 2000, 11},
            {I::StdLength, 3200, 2000, 11},
            {I::StdSlash, 3600, 2000, 11},
            {I::StdPieces, 3900, 2000, 11},
            {I::StdBarsSpaced, 4200, 2000, 11},
            {I::StdClose, 5400, 2000, 11},
        };
        l.shapeOrigin = QPointF(700, 2500);
        return l;
    }();
    return l;
}

const RowTagLayout& largeContinuousLayout()
{
    static const RowTagLayout l = [] {
        RowTagLayout l;
        l.name = QStringLiteral("Print_Efutl");
        stacked(l, 2, {100, 600});
        olderFamily(l);
        l.dotOffset = true;
        l.gridForm = GridForm::Compact;
        l.header = {
            {I::ProjectName, 100, 100, 18},
            {I::Name, 1100, 0, 15, 2},
            {I::Mark, 2700, 0, 15, 2},
            {I::Grid1, 3800, 0, 15, 2},
            {I::Grid2, 5300, 0, 15, 2},
            {I::Grid3, 6100, 0, 15, 2},
            {I::PageRow, 5000, -100, 10, 8},
        };
        // QuantityLine is one text in the place of the separate diameter, cut length and count of
        // the other layouts; this table has no standard-length places.
        l.bottom = {
            {I::Grade, 100, 0, 15, 2},
            {I::QuantityLine, 200, -150, 20, 7},
        };
        l.shapeOrigin = QPointF(700, -250);
        l.shapeOriginLines = 4;
        return l;
    }();
    return l;
}

const RowTagLayout& b5LandscapeLayout()
{
    static const RowTagLayout l = [] {
        RowTagLayout l;
        l.name = QStringLiteral("Print_Efub5y");
        olderFamily(l);
        l.columnX = {1200, 8400};
        l.bandY = {5, 3275, 6545};
        l.lineUnitSize = 18;
        l.shukkabiIgnored = true;  // the name line whatever the mode
        l.gridForm = GridForm::Plain;
        l.ruleText = kRule29;
        l.header = {
            {I::ProjectName, 500, 200, 18},
            {I::Rule, 0, 190, 9, 1},
            {I::SecondLine, 2300, 300, 14, 1},
            {I::Name, 100, 235, 12, 2},
            {I::Mark, 1600, 235, 12, 2},
            {I::Grid1, 2600, 235, 12, 2},
            {I::Grid2, 3800, 235, 12, 2},
            {I::Grid3, 4700, 235, 12, 2},
            {I::PageRow, 4250, -100, 10, 8},
        };
        // The standard length reads pieces, slash, length from left to right (1600, 2100, 2400),
        // the other way round from twoColumnContinuousLayout, where the length comes first at
        // 3200.
        l.bottom = {
            {I::Grade, 500, 0, 10, 7},
            {I::Diameter, 1300, -150, 18, 7},
            {I::CutLength, 2400, -150, 18, 7},
            {I::Count, 3600, -150, 18, 7},
            {I::CountUnit, 5100, 0, 10, 7},
            {I::StdOpen, 500, -150, 12, 8},
            {I::StdPieces, 1600, -150, 12, 8},
            {I::StdSlash, 2100, -150, 12, 8},
            {I::StdLength, 2400, -150, 12, 8},
            {I::StdBars, 2800, -150, 12, 8},
            {I::StdClose, 4000, -150, 12, 8},
        };
        l.shapeOrigin = QPointF(700, -250);
        l.shapeOriginLines = 4;
        return l;
    }();
    return l;
}

const RowTagLayout& continuousLayout()
{
    static const RowTagLayout l = [] {
        RowTagLayout l;
        l.name = QStringLiteral("Print_Efu");
        stacked(l, 2, {100, 600});
        l.dotOffset = true;
        l.readFloorRule = FloorRule::Read;
        // One item may stand here several times, with flags that exclude each other, so that one
        // place applies in each case. Floor and member change order this way: in Mode2 the floor
        // is at 500 and the member at 1600, otherwise the member is at 500 and the floor at 1300.
        // A new place for such an item needs flags that do not overlap the others, or the text
        // would come out twice.
        l.header = {
            {I::ProjectName, 500, 100, 18},
            {I::ProcessingDate, 5800, 90, 14, 1},
            {I::SecondLine, 3500, 90, 14, 1},
            {I::Floor, 1300, 100, 11, 1, F::NotMode2},
            {I::Floor, 500, 100, 14, 1, F::Mode2},
            {I::Member, 500, 100, 11, 1, F::NotMode2},
            {I::Member, 1600, 100, 14, 1, F::Mode2},
            {I::Name, 500, 0, 12, 2, F::Typed | F::NotMode2},
            {I::Name, 500, 0, 14, 2, F::Typed | F::Mode2},
            {I::Name, 500, 0, 11, 2, F::Read},
            {I::Mark, 2000, 0, 12, 2},
            {I::Grid1, 3000, 0, 12, 2},
            {I::Grid2, 4200, 0, 12, 2},
            {I::Grid3, 5100, 0, 12, 2},
            // Bold throughout, but for what follows the diameter in the
            // large-number arrangement.
            {I::PageRow, 4800, -100, 10, 8, F::NormalNumbers},
            {I::PageRow, 4800, -100, 10, 8, F::LargeNumbers | F::Regular},
        };
        l.pageRowBlankX = 4800;
        l.namePicture = QRectF(500, 190, 1200, 1000);
        l.shortNamePicture = QRectF(500, 190, 1200, 500);
        l.namePictureLines = 2;
        l.shapeOrigin = QPointF(1400, -250);
        l.shapeOriginLines = 4;
        // The two shifts are differences and not places: on shapeOrigin's x of 1400 they give 700
        // for a detailed shape and 2000 for a read line.
        l.detailedShapeShift = -700;
        l.readShapeShift = 600;
        l.shapePicture = QRectF(1800, 250, 3000, 1000);
        l.shapePictureLines = 2;
        // SmallTotal and LargeTotal split the count: a small total is broken down into Honsu,
        // Times and Kasho with Total3 at 5000, a large one has Count alone at 4200. CountUnit
        // carries neither flag and serves both.
        l.bottom = {
            {I::Grade, 500, 0, 10, 7},
            {I::Diameter, 1300, -150, 18, 7},
            {I::CutLength, 2500, -150, 18, 7},
            {I::Millimetres, 3800, 0, 10, 7},
            {I::Honsu, 4100, 0, 10, 7, F::SmallTotal},
            {I::Times, 4500, 0, 10, 7, F::SmallTotal},
            {I::Kasho, 4600, 0, 10, 7, F::SmallTotal},
            {I::Total3, 5000, -150, 18, 7, F::SmallTotal},
            {I::Count, 4200, -150, 18, 7, F::LargeTotal},
            {I::CountUnit, 5700, 0, 10, 7},
            {I::StdOpen, 700, -150, 12, 8},
            {I::StdPieces, 1800, -150, 12, 8},
            {I::StdSlash, 2300, -150, 12, 8},
            {I::StdLength, 2700, -150, 12, 8},
            {I::StdBars, 3300, -150, 12, 8},
            {I::StdClose, 4500, -150, 12, 8},
        };
        // The large-number arrangement: no grade and no "mm", the figures
        // after the diameter not bold, the standard length in a column on
        // the right; no place moves with the printer's offset.
        constexpr uint32_t A = F::Absolute, R = F::Absolute | F::Regular;
        l.stdHeading = QStringLiteral("【定尺】");
        // Diameter, cut length and count grow from size 18 to 23 here. Heading, pieces with
        // length, and bars stand in three rows between x 6250 and 6950, to the right of the unit
        // at 5900.
        l.bottomLarge = {
            {I::StdHeading, 6350, 0, 12, 4, A},
            {I::StdPieces, 6350, 0, 12, 5, A},
            {I::StdSlash, 6650, 0, 12, 5, A},
            {I::StdLength, 6950, 0, 12, 5, A},
            {I::StdBarsBracketed, 6250, 0, 12, 6, A},
            {I::Diameter, 1300, -150, 23, 7, A},
            {I::CutLength, 2500, -150, 23, 7, R},
            {I::Honsu, 4000, 0, 15, 7, R | F::SmallTotal},
            {I::Times, 4600, 0, 15, 7, R | F::SmallTotal},
            {I::Kasho, 4800, 0, 15, 7, R | F::SmallTotal},
            {I::Total3, 5200, -150, 23, 7, R | F::SmallTotal},
            {I::Count, 4200, -150, 23, 7, R | F::LargeTotal},
            {I::CountUnit, 5900, 0, 15, 7, R},
        };
        // The values in pairs belong together by index. With shape pictures from x 1800, a width
        // of 2000 ends at 3800 and one of 1700 at 3500, in both cases 200 before the diameter at
        // 4000 or 3700; changing one pair without the others closes or widens that gap.
        l.range.firstY = 100;
        l.range.firstLines = 2;
        l.range.pitch = 500;
        l.range.shapeX = {1700, 2000};
        l.range.namePictureX = 500;
        l.range.shapePictureX = 1800;
        l.range.shapePictureW = {2000, 1700};
        l.range.diameterX = {4000, 3700};
        l.range.cutX = {4500, 4200};
        l.range.mmX = {5300, 5000};
        l.range.countX = {5600, 5200};
        l.memoWidth = 6000;
        return l;
    }();
    return l;
}

const RowTagLayout& a5PortraitLayout()
{
    static const RowTagLayout l = [] {
        RowTagLayout l;
        l.name = QStringLiteral("Print_Efua5t");
        stacked(l, 3, {100, 1000});
        l.flowLarge = TagFlow{300, 1300};
        l.gridForm = GridForm::NarrowFirst;
        l.bands = {{100, 300, false}, {7600, 7800, true}};
        l.bandHeight = 2900;
        // From floor to grid lines the places are those of continuousLayout moved 1000 to the
        // right, the mark from 2000 to 3000 for example; project name, second line, processing
        // date and page row do not follow that shift.
        l.header = {
            {I::ProjectName, 500, 100, 18},
            {I::SecondLine, 3000, 90, 12, 1},
            {I::ProcessingDate, 6300, 90, 12, 1},
            {I::Floor, 2300, 100, 11, 1, F::NotMode2},
            {I::Floor, 1500, 100, 14, 1, F::Mode2},
            {I::Member, 1500, 100, 11, 1, F::NotMode2},
            {I::Member, 2600, 100, 14, 1, F::Mode2},
            {I::Name, 1500, 0, 12, 2, F::Typed | F::NotMode2},
            {I::Name, 1500, 0, 14, 2, F::Typed | F::Mode2},
            {I::Name, 1500, 0, 11, 2, F::Read},
            {I::Mark, 3000, 0, 12, 2},
            {I::Grid1, 4000, 0, 12, 2},
            {I::Grid2, 5200, 0, 12, 2},
            {I::Grid3, 6100, 0, 12, 2},
            // Not bold: the diameter left it off.
            {I::PageRow, 6300, -100, 10, 8, F::NormalNumbers | F::Regular},
            {I::PageRow, 6300, 0, 10, 7, F::LargeNumbers | F::Regular},
        };
        l.pageRowBlankX = 5200;
        l.namePicture = QRectF(1450, 190, 1200, 1000);
        l.shortNamePicture = QRectF(1450, 190, 1200, 400);
        l.namePictureLines = 2;
        l.largeNamePicture = QRectF(950, 190, 1200, 1000);
        l.largeShortNamePicture = QRectF(950, 190, 1000, 300);
        l.largeNamePictureLines = 3;
        l.shapeOrigin = QPointF(2400, -250);
        l.shapeOriginLines = 4;
        l.detailedShapeShift = -700;
        l.readShapeShift = 600;
        l.largeShapeX = 2530;
        l.shapePicture = QRectF(2800, 250, 3000, 1000);
        l.shapePictureLines = 2;
        // Only the diameter takes its colour; the figures after it are not bold.
        constexpr uint32_t R = F::Regular;
        // Also continuousLayout's places plus 1000, but for Total3 (plus 1100) and Count (plus
        // 1200).
        l.bottom = {
            {I::Grade, 1500, 0, 10, 7},
            {I::Diameter, 2300, -150, 18, 7, F::Coloured},
            {I::CutLength, 3500, -150, 18, 7, R},
            {I::Millimetres, 4800, 0, 10, 7, R},
            {I::Honsu, 5100, 0, 10, 7, R | F::SmallTotal},
            {I::Times, 5500, 0, 10, 7, R | F::SmallTotal},
            {I::Kasho, 5600, 0, 10, 7, R | F::SmallTotal},
            {I::Total3, 6100, -150, 18, 7, R | F::SmallTotal},
            {I::Count, 5400, -150, 18, 7, R | F::LargeTotal},
            {I::CountUnit, 6700, 0, 10, 7, R},
            {I::StdOpen, 1700, -150, 12, 8, R},
            {I::StdPieces, 2800, -150, 12, 8, R},
            {I::StdSlash, 3300, -150, 12, 8, R},
            {I::StdLength, 3700, -150, 12, 8, R},
            {I::StdBars, 4300, -150, 12, 8, R},
            {I::StdClose, 5500, -150, 12, 8, R},
        };
        // The large-number arrangement: the grade heads the standard-length
        // column on the right.
        l.bottomLarge = {
            {I::Grade, 6650, 0, 12, 4, F::Standard},
            {I::StdPieces, 6350, 0, 12, 5},
            {I::StdSlash, 6650, 0, 12, 5},
            {I::StdLength, 6950, 0, 12, 5},
            {I::StdBarsBracketed, 6200, 0, 12, 6},
            {I::Diameter, 1300, -150, 23, 7, F::Coloured},
            {I::CutLength, 2500, -150, 23, 7, R},
            {I::TotalWithUnit, 4050, -150, 23, 7, R},
        };
        // The same shift of 1000 from continuousLayout, for both values of every pair: the shape
        // goes from 1700 to 2700, the diameter from 4000 to 5000. The gap of 200 between picture
        // and diameter is thereby kept.
        l.range.firstY = 100;
        l.range.firstLines = 2;
        l.range.pitch = 500;
        l.range.shapeX = {2700, 3000};
        l.range.namePictureX = 1500;
        l.range.shapePictureX = 2800;
        l.range.shapePictureW = {2000, 1700};
        l.range.diameterX = {5000, 4700};
        l.range.cutX = {5500, 5200};
        l.range.mmX = {6300, 6000};
        l.range.countX = {6600, 6200};
        l.range.colouredDiameter = true;
        return l;
    }();
    return l;
}

const RowTagLayout& b6LandscapeLayout()
{
    static const RowTagLayout l = [] {
        RowTagLayout l;
        l.name = QStringLiteral("Print_Efub6t");
        stacked(l, 3, {0, 380});
        l.bands = {{70, 470, false}, {6300, 6700, true}};
        l.bandHeight = 3000;
        // The x values of the header, bottom and range tables are continuousLayout's plus 320,
        // such as the mark at 2320 for 2000 and the diameter at 1620 for 1300, while heights and
        // sizes stay the same. Name has no place of its own for read lines, and PageRow has one
        // place for normal and large numbers alike.
        l.header = {
            {I::ProjectName, 820, 100, 18},
            {I::SecondLine, 3820, 90, 14, 1},
            {I::ProcessingDate, 6120, 90, 14, 1},
            {I::Floor, 1620, 100, 11, 1, F::NotMode2},
            {I::Floor, 820, 100, 14, 1, F::Mode2},
            {I::Member, 820, 100, 11, 1, F::NotMode2},
            {I::Member, 1920, 100, 14, 1, F::Mode2},
            {I::Name, 820, 0, 12, 2, F::NotMode2},
            {I::Name, 820, 0, 14, 2, F::Mode2},
            {I::Mark, 2320, 0, 12, 2},
            {I::Grid1, 3320, 0, 12, 2},
            {I::Grid2, 4520, 0, 12, 2},
            {I::Grid3, 5420, 0, 12, 2},
            {I::PageRow, 5120, -100, 10, 8},
        };
        l.pageRowBlankX = 5200;
        l.namePicture = QRectF(770, 250, 1200, 1000);
        l.shortNamePicture = QRectF(770, 250, 1200, 500);
        l.namePictureLines = 1;
        l.shapeOrigin = QPointF(1020, -250);
        l.shapeOriginLines = 4;
        l.readShapeShift = 600;
        l.shapePicture = QRectF(2120, 250, 3000, 1000);
        l.shapePictureLines = 2;
        constexpr uint32_t C = F::Coloured;
        l.bottom = {
            {I::Grade, 820, 0, 10, 7},
            {I::Diameter, 1620, -150, 18, 7, C},
            {I::CutLength, 2820, -150, 18, 7, C},
            {I::Millimetres, 4120, 0, 10, 7, C},
            {I::Honsu, 4420, 0, 10, 7, C | F::SmallTotal},
            {I::Times, 4820, 0, 10, 7, C | F::SmallTotal},
            {I::Kasho, 4920, 0, 10, 7, C | F::SmallTotal},
            {I::Total3, 5320, -150, 18, 7, C | F::SmallTotal},
            {I::Count, 4520, -150, 18, 7, C | F::LargeTotal},
            {I::CountUnit, 6020, 0, 10, 7, C},
            {I::StdOpen, 1020, -150, 12, 8},
            {I::StdPieces, 2120, -150, 12, 8},
            {I::StdSlash, 2620, -150, 12, 8},
            {I::StdLength, 3020, -150, 12, 8},
            {I::StdBars, 3620, -150, 12, 8},
            {I::StdClose, 4820, -150, 12, 8},
        };
        l.range.firstY = 100;
        l.range.firstLines = 2;
        l.range.pitch = 500;
        l.range.shapeX = {2020, 2320};
        l.range.namePictureX = 820;
        l.range.shapePictureX = 2120;
        l.range.shapePictureW = {2000, 1700};
        l.range.diameterX = {4320, 4020};
        l.range.cutX = {4820, 4520};
        l.range.mmX = {5620, 5320};
        l.range.countX = {5920, 5520};
        return l;
    }();
    return l;
}

namespace {

// The shape-tag form's ten-up A4 copy of the twelve-up layout: a geometry of
// its own, no pictures, every text on every tag.
RowTagLayout shapeTagTwelveUpCopy()
{
    RowTagLayout l;
    l.name = QStringLiteral("Print_Efua412 (PRTKEIJO)");
    olderFamily(l);
    l.form = TagForm::ShapeTag;
    l.projectSize = 16;
    // Two columns by five bands make the ten tags. The bands are 2860 apart, so the y values below
    // have to stay under that; the lowest is 2620.
    l.columnX = {950, 5900};
    l.bandY = {920, 3780, 6640, 9500, 12360};
    l.gridForm = GridForm::Plain;
    l.ruleText = QString(26, QChar(0x2500));
    l.secondLineAlways = true;
    l.header = {
        {I::ProjectName, 500, 100, 16},
        {I::Rule, 0, 430, 9},
        {I::SecondLine, 1900, 540, 13},
        {I::Name, 100, 815, 10},
        {I::Mark, 1500, 815, 10},
        {I::Grid1, 2400, 815, 10},
        {I::Grid2, 3500, 815, 10},
        {I::Grid3, 4300, 815, 10},
        {I::PageRow, 3700, 2620, 10},
    };
    l.bottom = {
        {I::Grade, 100, 2380, 10},
        {I::Diameter, 800, 2230, 16},
        {I::CutLength, 1800, 2230, 16},
        {I::Count, 2900, 2230, 16},
        {I::CountUnit, 4400, 2380, 10},
        {I::StdOpen, 100, 2570, 10},
        {I::StdPieces, 1100, 2570, 10},
        {I::StdSlash, 1400, 2570, 10},
        {I::StdLength, 1900, 2570, 10},
        {I::StdBars, 2200, 2570, 10},
        {I::StdClose, 3100, 2570, 10},
    };
    l.shapeOrigin = QPointF(300, 1110);
    return l;
}

// The A4 ten-up copy: no range tags, the memo on top in place of the rule,
// floor and member; name, mark and grid lines one line up.
RowTagLayout shapeTagTenUpCopy()
{
    RowTagLayout l = shapeTagCopy(a4TenUpLayout());
    l.rangeTags = false;
    l.pageRowAlways = true;
    l.gridForm = GridForm::Plain;
    l.memoWidth = 4350;
    l.shortPictureWithoutMemo = true;
    // Replaces the whole header of the layout copied. Rule, Floor and Member carry NoMemo and so
    // give way to the memo. Their fifth number is written out as 0 because the flags follow it.
    l.header = {
        {I::ProjectName, 100, 100, 16},
        {I::Memo, 500, 435, 12},
        {I::Rule, 0, 425, 9, 0, F::NoMemo},
        {I::Floor, 100, 635, 9, 0, F::NoMemo},
        {I::Member, 1200, 635, 10, 0, F::NoMemo},
        {I::Grid1, 2300, 805, 9},
        {I::Grid2, 3300, 805, 9},
        {I::Grid3, 4000, 805, 9},
        {I::Name, 100, 805, 9},
        {I::Mark, 1500, 805, 9},
        {I::ProcessingDate, 2900, 870, 9},
        {I::SecondLine, 1900, 870, 9},
        {I::PageRow, 3550, 2580, 10},
    };
    l.shapePicture = QRectF(1400, 870, 2500, 1250);
    findPlace(l.bottom, I::CountUnit)->x = 4100;
    return l;
}

// The continuous copy: every line takes the picture path, the memo in place
// of floor and member, no breakdown of the count.
RowTagLayout shapeTagContinuousCopy()
{
    RowTagLayout l = shapeTagCopy(continuousLayout());
    l.shukkabiIgnored = true;
    l.alwaysRead = true;
    l.floorRule = FloorRule::Short;
    l.readFloorRule = FloorRule::Short;
    // Every line is read from its picture, so the places of the typed name, mark and grid lines
    // are dropped.
    removeItems(l.header, {I::Name, I::Mark, I::Grid1, I::Grid2, I::Grid3, I::ProcessingDate});
    // The flag is added to those already there, which keeps NotMode2 and Mode2: floor and member
    // still change order by mode, and now appear only without a memo. The memo then takes the same
    // spot at 500, 100.
    for (TagPlace& p : l.header)
        if (p.item == I::Floor || p.item == I::Member)
            p.flags |= F::NoMemo;
    l.header.push_back({I::Memo, 500, 100, 12, 1});
    // A loop and not findPlace: PageRow has two places, for normal and for large numbers, and both
    // have to move from 4800 to 5300 together with pageRowBlankX.
    for (TagPlace& p : l.header)
        if (p.item == I::PageRow)
            p.x = 5300;
    l.pageRowBlankX = 5300;
    l.namePicture.moveTop(90);
    l.shortNamePicture.moveTop(90);
    removeItems(l.bottom, {I::Honsu, I::Times, I::Kasho, I::Total3});
    // Clearing LargeTotal lets Count appear for small totals too, now that the breakdown and
    // Total3 are gone; otherwise a small total would show no count.
    findPlace(l.bottom, I::Count)->flags = 0;
    constexpr uint32_t A = F::Absolute, R = F::Absolute | F::Regular;
    l.stdHeading = QStringLiteral("【定 尺】");
    removeItems(l.bottomLarge, {I::StdHeading, I::StdPieces, I::StdSlash, I::StdLength, I::StdBarsBracketed, I::CountUnit});
    l.bottomLarge.insert(l.bottomLarge.begin(), {
        {I::StdHeading, 5900, 0, 12, 4, A},
        {I::StdPieces, 6200, 0, 12, 5, A},
        {I::StdSlash, 6400, 0, 12, 5, A},
        {I::StdLength, 6900, 0, 12, 5, A},
        {I::StdBarsBracketed, 6200, 0, 12, 6, A},
    });
    // The large arrangement still breaks a small total down, so the unit needs two places: 5900
    // after Total3 at 5200, and 5700 after Count at 4200.
    l.bottomLarge.push_back({I::CountUnit, 5900, 0, 15, 7, R | F::SmallTotal});
    l.bottomLarge.push_back({I::CountUnit, 5700, 0, 15, 7, R | F::LargeTotal});
    l.range.shapeZeroOnly = true;
    return l;
}

// The A5 copy: the name line in its own place and size, mark and grid lines
// on every typed tag, no name over the picture, the count without breakdown.
RowTagLayout shapeTagA5Copy()
{
    RowTagLayout l = shapeTagCopy(a5PortraitLayout());
    l.shukkabiIgnored = true;
    l.marksAlways = true;
    l.gridForm = GridForm::Standard;
    removeItems(l.header, {I::ProcessingDate});
    std::erase_if(l.header, [](const TagPlace& p) { return p.item == I::Name && (p.flags & F::Read); });
    findPlace(l.header, I::ProjectName)->x = 1500;
    TagPlace* second = findPlace(l.header, I::SecondLine);
    second->x = 4600;
    second->size = 14;
    l.namePicture = QRectF(1450, 250, 1200, 1000);
    l.shortNamePicture = QRectF(1450, 250, 1200, 500);
    l.namePictureLines = 1;
    l.largeNamePicture = QRectF(950, 90, 1200, 1000);
    l.largeShortNamePicture = QRectF(950, 90, 900, 300);
    removeItems(l.bottom, {I::Honsu, I::Times, I::Kasho, I::Total3});
    TagPlace* count = findPlace(l.bottom, I::Count);
    count->x = 5200;
    // Assigned rather than added to: this drops LargeTotal, so that the count shows for every
    // total, and keeps the figure not bold.
    count->flags = F::Regular;
    findPlace(l.bottomLarge, I::TotalWithUnit)->x = 4200;
    l.range.shapeZeroOnly = true;
    return l;
}

// The B6 copy: the short floor rule, mark and grid lines on every typed tag,
// the count without breakdown and nothing in the diameter's colour.
RowTagLayout shapeTagB6Copy()
{
    RowTagLayout l = shapeTagCopy(b6LandscapeLayout());
    l.shukkabiIgnored = true;
    l.marksAlways = true;
    l.floorRule = FloorRule::Short;
    l.namePicture.moveTo(820, 90);
    l.shortNamePicture.moveTo(820, 90);
    l.shapePicture.moveLeft(1800);
    l.dotOffsetPictures = true;  // the offset the dot printer's set-up last left
    removeItems(l.bottom, {I::Honsu, I::Times, I::Kasho, I::Total3});
    // Count loses LargeTotal together with the colour, since with the breakdown removed it is the
    // only figure for small totals as well.
    for (TagPlace& p : l.bottom)
        p.flags &= ~uint32_t(F::Coloured | F::LargeTotal);
    l.range.shapeZeroOnly = true;
    l.range.namePictureX = 500;
    l.range.shapePictureX = 1800;
    return l;
}

} // namespace

const RowTagLayout* shapeTagRowLayout(TagLayoutId id)
{
    // All ten copies are built on the first call, whichever id is asked for, and then live to the
    // end of the program, so the pointers handed out stay valid.
    static const RowTagLayout twoColumn = [] {
        RowTagLayout l = shapeTagCopy(twoColumnContinuousLayout());
        l.shukkabiIgnored = true;  // the name line, never the processing date
        return l;
    }();
    static const RowTagLayout large = shapeTagCopy(largeContinuousLayout());
    static const RowTagLayout b5 = shapeTagCopy(b5LandscapeLayout());
    static const RowTagLayout noMargin = shapeTagCopy(a4NoMarginLayout());
    static const RowTagLayout older = [] {
        // Read by 予備6 rather than by shape, the shape 300 in.
        RowTagLayout l = shapeTagCopy(olderA4Layout());
        l.readByShapeZero = false;
        l.detailedShapeX.reset();
        l.shapeOrigin.setX(300);
        return l;
    }();
    static const RowTagLayout twelve = shapeTagTwelveUpCopy();
    static const RowTagLayout tenUp = shapeTagTenUpCopy();
    static const RowTagLayout continuous = shapeTagContinuousCopy();
    static const RowTagLayout a5 = shapeTagA5Copy();
    static const RowTagLayout b6 = shapeTagB6Copy();
    switch (id) {
    case TagLayoutId::Efu10: return &twoColumn;
    case TagLayoutId::Efutl: return &large;
    case TagLayoutId::Efub5y: return &b5;
    case TagLayoutId::Efua4n: return &noMargin;
    case TagLayoutId::Efua4: return &older;
    case TagLayoutId::Efua412: return &twelve;
    case TagLayoutId::Efua4NEW: return &tenUp;
    case TagLayoutId::Efu: return &continuous;
    case TagLayoutId::Efua5t: return &a5;
    case TagLayoutId::Efub6t: return &b6;
    // An id without a shape-tag copy gives null, which the caller has to test for.
    default: return nullptr;
    }
}

QRgb diameterColorOf(const DiameterColors& colors, const ListLine& line)
{
    // Index i of this list belongs to index i of colors: 19 stands at 3 and takes colors[3]. A
    // size added or moved here needs the same change in DiameterColors, and the list must not be
    // shorter than colors, whose size bounds the loop.
    static constexpr int32_t kSizes[] = {10, 13, 16, 19, 22, 25, 29, 32, 35, 38, 41, 51};
    // Black for a row without a diameter, for one that isUlbon picks out whatever its size, and
    // further down for a size not in the list, such as 12.
    if (!line.futosa || isUlbon(line))
        return qRgb(0, 0, 0);
    for (size_t i = 0; i < colors.size(); ++i)
        if (kSizes[i] == *line.futosa)
            return vbColor(colors[i]);
    return qRgb(0, 0, 0);
}

} // namespace qmv::shared::tags
