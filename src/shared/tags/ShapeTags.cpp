/*
 * Turns groups of processing-list lines into shape tags, printed or handed over as data rows. The
 * groups and their standard lengths are two vectors of the same order, and a tag holds indexes
 * into both, so neither may be reordered or filtered between the steps. Grouping comes first, then
 * the standard lengths, then the walk, which gives out the numbers and decides which groups share
 * a tag. The printer reads a layout record for places and sizes, so a paper form is data and not
 * code of its own. List rows are marked after the print run has returned without an exception.
 */
#include "shared/tags/ShapeTags.h"

#include "platform/db/Database.h"
#include "platform/print/PrintContext.h"
#include "shared/Session.h"
#include "shared/tags/TagMarks.h"
#include "shared/tally/Tally.h"

namespace qmv::shared::tags {

using reports::DetailGroup;

// --- groups ------------------------------------------------------------------

void prepareShapeGroups(Database& db, bool rawFirst)
{
    if (rawFirst)
        tally::rewriteClassesAndDimensions(db);
    else
        tally::rewriteDimensionLists(db);
}

// Translates the dialog's request into the shared grouping request. The storedLength choice has to
// agree with the one given to groupStandards, which reads a group's own teijyaku in that mode and
// otherwise picks a length from the diameter.
std::vector<DetailGroup> groupShapeTags(Database& db, const ShapeTagRequest& r)
{
    reports::DetailGroupRequest req;
    req.order = r.rawFirst ? reports::DetailOrder::RawBarsFirst : reports::DetailOrder::ByShape;
    req.byStoredLength = r.storedLength;
    req.rows = r.rows;
    req.shapes = {r.shapeFrom, r.shapeTo};
    reports::DetailGroupRequest::TagVariant tag;
    tag.condition = markAndMachineCondition(r.markedOnly, r.jidouKikaiUmu, r.jidoukiFilter);
    req.tag = tag;
    return reports::groupDetailLines(db, req);
}

// Gives one entry per group in the same order, so that standards[i] belongs to groups[i]
// everywhere below. A group without a cut length is calculated with 0.
std::vector<GroupStandard> groupStandards(Session& s, const std::vector<DetailGroup>& groups, bool storedLength)
{
    // One snapshot of the settings for the whole run.
    const list::StandardLengthRules rules = tally::tallyRules(s);
    std::vector<GroupStandard> out;
    out.reserve(groups.size());
    for (const DetailGroup& g : groups) {
        GroupStandard st;
        const int32_t cut = g.kirisun.value_or(0);
        const vb::Currency quantity = vb::Currency::fromLong(g.goukeiHonsu);
        // With stored lengths the length itself is given and just the pieces and bars are worked
        // out. Whether the group counts as known depends on the cut length and the stored length
        // being there, not on a piece fitting: a cut of 7000 with a stored length too short for it
        // is still known and gets its tag.
        if (storedLength) {
            // A stored length that takes no piece keeps its zero results.
            st.known = cut > 0 && g.teijyaku.has_value();
            if (st.known) {
                st.tei = tally::Teijyaku_Honsu_Keisan(cut, quantity, g.teijyaku, rules.allowance);
                // Whatever a calculation without a choice left in the result is replaced by an
                // empty one, so no half-filled figures reach the tag.
                if (!st.tei.chosen)
                    st.tei = tally::TeiChoice{};
            }
        } else {
            // Here the length is picked from the rules for the diameter, and no pick means not
            // known; the walk then leaves the group out when needStandard is set.
            st.tei = tally::Teijyaku_Keisan(cut, quantity, g.futosa, rules);
            st.known = st.tei.chosen;
        }
        // Unknown groups are pushed too, since leaving one out would shift the index of those
        // after it.
        out.push_back(st);
    }
    return out;
}

// Names the groups that get no tag for want of a standard length, one line per group, and gives an
// empty string when there is nothing to tell.
QString missingStandardMessage(const std::vector<DetailGroup>& groups, const std::vector<GroupStandard>& standards)
{
    QStringList lines;
    for (size_t i = 0; i < groups.size(); ++i) {
        const DetailGroup& g = groups[i];
        // A group without a shape number or cut length gets no tag whatever its standard length,
        // so it is not blamed on the standard length here. This matches the tests of usable() in
        // walkShapeGroups.
        if (standards[i].known || !g.keijouNo || !g.kirisun)
            continue;
        lines << QStringLiteral("D%1　形状No %2　切寸 %3　（%4頁 %5行）")
                     .arg(g.futosa)
                     .arg(*g.keijouNo)
                     .arg(*g.kirisun)
                     .arg(g.page)
                     .arg(g.row);
    }
    if (lines.isEmpty())
        return {};
    // The lines are parted by a bare carriage return, with an empty line between the heading
    // sentence and the list.
    return QStringLiteral("定尺を決められないため、次のエフは印字しません。") + QStringLiteral("\r\r")
           + lines.join(QLatin1Char('\r'));
}

// --- the walk ----------------------------------------------------------------

namespace {

// Tells whether the user left out the group's class: yobi3 1 goes with skipRaw, 2 with
// skipRawBent. Outside the raw-first order both options are ignored and nothing is declined.
bool declined(const DetailGroup& g, const ShapeWalkOptions& o)
{
    return o.rawFirst && ((o.skipRaw && g.yobi3 == 1) || (o.skipRawBent && g.yobi3 == 2));
}

// The two classes that may share a five-group tag; a group with another yobi3 gets a tag of its
// own.
bool rawClass(const DetailGroup& g)
{
    return g.yobi3 == 1 || g.yobi3 == 2;
}

} // namespace

// Gives each group that is usable and not declined the next number, from 1, and collects tags and
// rows to mark in one pass. With a start number of 3, the first two such groups are counted and
// marked but give no tag, and the first tag carries number 3.
ShapeWalk walkShapeGroups(const std::vector<DetailGroup>& groups, const std::vector<GroupStandard>& standards,
                          const ShapeWalkOptions& o)
{
    // A group must have its shape number and cut length, and its standard length as well when the
    // form needs one.
    const auto usable = [&](size_t i) {
        const DetailGroup& g = groups[i];
        return g.keijouNo && g.kirisun && (!o.needStandard || standards[i].known);
    };
    ShapeWalk w;
    int32_t number = 1;
    // Points into w.tags, which may move its elements when it grows. That is harmless because the
    // one place that adds a tag also sets this pointer anew; any further push_back has to do the
    // same.
    ShapeTag* open = nullptr;  // a five-group tag taking lines
    for (size_t i = 0; i < groups.size(); ++i) {
        const DetailGroup& g = groups[i];
        // An unusable group takes no number, is not marked and leaves the open tag open, so the
        // raw groups before and after it can still share a tag.
        if (!usable(i)) {
            continue;
        }
        // A declined group takes no number and is not marked either, but it closes the open tag:
        // the next raw group starts a new one.
        if (declined(g, o)) {
            open = nullptr;
            continue;
        }
        // Stands before the start-number test on purpose of the count: rows of groups below the
        // start number are marked as well, though no tag is printed for them in this run.
        w.markRows.insert(w.markRows.end(), g.rowIds.begin(), g.rowIds.end());
        if (number < o.startNumber) {
            ++number;
            continue;
        }
        // Sharing needs a layout with five-group tags, the raw-first order and a raw class, all
        // three. A multi tag may still end up with a single group, and it is then printed in the
        // line form all the same.
        const bool multi = o.fiveGroupTags && o.rawFirst && rawClass(g);
        if (multi && open && open->groups.size() < 5) {
            open->groups.push_back(i);
        } else {
            // The tag takes the number of its first group. Numbers count groups and not tags, so
            // after a full tag with number 1 the next tag has number 6.
            w.tags.push_back({number, {i}, multi});
            // A tag of the single form also ends the sharing, so raw groups on both sides of it
            // never meet on one tag.
            open = multi ? &w.tags.back() : nullptr;
        }
        // Closed as soon as it holds five, so that the sixth group opens a new tag.
        if (open && open->groups.size() == 5)
            open = nullptr;
        ++number;
    }
    // The variable holds the next free number, hence one less: the count of numbered groups,
    // including those below the start number. It is 0 when no group was numbered.
    w.counted = number - 1;
    return w;
}

// Dresses a group and its standard length as a list line, so the text helpers and shape drawing
// made for list lines serve for groups too. Fields not set here keep the defaults of ListLine.
list::ListLine groupLine(const DetailGroup& g, const GroupStandard& st)
{
    list::ListLine l;
    l.futosa = g.futosa;
    l.keijoNo = g.keijouNo;
    l.kirisun = g.kirisun;
    l.goukei = static_cast<int32_t>(g.goukeiHonsu);
    // The group stands as one line holding its whole quantity, so both counts carry the same
    // total.
    l.honsu = l.goukei;
    l.yobi2 = g.yobi2;
    l.yobi5 = g.yobi5;
    // The ten dimensions are taken by position, 0 to 9, from the comma list in yobi5.
    for (int16_t k = 0; k < 10; ++k)
        l.sunpo[size_t(k)] = list::Get_CommaValue(g.yobi5, k);
    l.honTei = st.tei.Tei_Torisu;
    l.teijyaku = st.tei.Tei_Nagasa;
    l.souKei = static_cast<int32_t>(st.tei.Tei_Honsu);
    return l;
}

// --- layouts -----------------------------------------------------------------

const ShapeTagLayout& keijoContinuousLayout()
{
    // Built on the first call and kept to the end of the program, so the returned reference may be
    // held freely. The other layout functions work in the same way.
    static const ShapeTagLayout l = [] {
        ShapeTagLayout l;
        l.name = QStringLiteral("Print_KeijoEfu");
        l.asks = true;
        l.fiveGroupTags = true;
        l.largeNumbers = true;
        // Two tags to a page; printShapeTags opens a new page when the third one comes.
        l.stacked = 2;
        // Added to the end of a tag before the next is placed, so the next tag moves up by 150.
        l.settle = -150;
        // The height of a size 18 line is measured on the printer, and places are given as a
        // number of such lines plus a fixed distance.
        l.lineUnitSize = 18;
        using I = ShapeItem;
        // The values after the size are the line count, whether the place moves by the run's
        // horizontal offset, and whether the text is bold, which it is when nothing is given.
        l.header = {
            {I::ProjectName, 500, 100, 18, 0, true},
            {I::SecondLine, 3500, 90, 14, 1, true},
            {I::Memo, 500, 0, 12, 2, true},
        };
        l.bottom = {
            {I::Grade, 500, 0, 10, 7, true},
            {I::Diameter, 1300, -150, 18, 7, true},
            {I::CutLength, 2500, -150, 18, 7, true},
            {I::Millimetres, 3800, 0, 10, 7, true},
            {I::Count, 4200, -150, 18, 7, true},
            {I::CountUnit, 5700, 0, 10, 7, true},
            {I::StdOpen, 700, 0, 12, 8, true},
            {I::StdPieces, 1800, 0, 12, 8, true},
            {I::StdSlash, 2300, 0, 12, 8, true},
            {I::StdLength, 2700, 0, 12, 8, true},
            {I::StdBars, 3300, 0, 12, 8, true},
            {I::StdClose, 4500, 0, 12, 8, true},
            {I::GroupNo, 5300, 0, 10, 8, true},
        };
        l.large = {
            {I::LargeStdHead, 5900, 0, 12, 4},
            {I::LargeStdPieces, 6200, 0, 12, 5},
            {I::LargeStdSlash, 6400, 0, 12, 5},
            {I::LargeStdLength, 6900, 0, 12, 5},
            {I::LargeStdBars, 6200, 0, 12, 6},
            {I::LargeDiameter, 1300, -150, 23, 7},
            {I::LargeCutLength, 2500, -150, 23, 7, false, false},
            {I::LargeCount, 3700, -150, 23, 7, false, false},
            {I::LargeCountUnit, 5700, 0, 15, 7, false, false},
            {I::GroupNo, 5300, 0, 10, 8, true, false},
        };
        l.shapeOrigin = QPointF(1400, -250);
        l.shapeOriginLines = 4;
        // Takes the place of the 1400 above when the shape-detail setting is 2; the height of the
        // origin stays the same.
        l.detailedShapeX = 700;
        // The group lines of a shared tag start 100 below the second line unit and follow each
        // other at 500: the third one stands at 100 + 2 units + 1000.
        l.lines.firstY = 100;
        l.lines.firstLines = 2;
        l.lines.pitch = 500;
        // In these pairs the first value holds for a total below 1000 and the second from 1000 on.
        // The figures then move left to make room for the wider count, while the shape moves
        // right.
        l.lines.shapeX = {1700, 2000};
        l.lines.diameterX = {4000, 3700};
        l.lines.cutX = {4500, 4200};
        l.lines.mmX = {5300, 5000};
        l.lines.countX = {5600, 5200};
        // Shape and figures of a group line both follow the run's horizontal offset, as the header
        // and bottom items flagged for it do.
        l.lines.offsetAll = true;
        return l;
    }();
    return l;
}

// Two columns of five tags at fixed distances from the corner.
const ShapeTagLayout& keijoA4TenUpLayout()
{
    static const ShapeTagLayout l = [] {
        ShapeTagLayout l;
        l.name = QStringLiteral("Print_KeijoEfua4NEW");
        l.asks = true;
        l.columnX = {950, 5900};
        // The tops come to 940, 3810, 6680, 9550 and 12420.
        for (int band = 0; band < 5; ++band)
            l.bandY.push_back(940 + 2870 * band);
        l.projectSize = 16;
        l.projectLongSize = 12;
        // A project name of 13 characters is printed in size 16, one of 14 in size 12. The size in
        // the project name's own place is not used, because the printer takes it from these
        // fields.
        l.projectLongFrom = 14;
        l.ruleText = QString(25, QChar(0x2500));
        using I = ShapeItem;
        l.header = {
            {I::ProjectName, 100, 100, 16},
            {I::Rule, 0, 425, 9},
            {I::SecondLine, 1900, 535, 13},
            {I::Memo, 500, 805, 10},
        };
        l.bottom = {
            {I::Grade, 100, 2345, 10},
            {I::Diameter, 800, 2195, 16},
            {I::CutLength, 1800, 2195, 16},
            {I::Count, 2900, 2195, 16},
            {I::CountUnit, 4100, 2345, 10},
            {I::StdOpen, 100, 2530, 10},
            {I::StdPieces, 1100, 2530, 10},
            {I::StdSlash, 1400, 2530, 10},
            {I::StdLength, 1900, 2530, 10},
            {I::StdBars, 2200, 2530, 10},
            {I::StdClose, 3100, 2530, 10},
            {I::GroupNo, 3550, 2580, 10},
        };
        l.shapeOrigin = QPointF(300, 1140);
        return l;
    }();
    return l;
}

// The continuous form with one chained quantity line instead of separate columns for diameter, cut
// length and count.
const ShapeTagLayout& keijoLargeContinuousLayout()
{
    static const ShapeTagLayout l = [] {
        ShapeTagLayout l;
        l.name = QStringLiteral("Print_KeijoEfutl");
        l.stacked = 2;
        l.settle = -150;
        l.lineUnitSize = 18;
        using I = ShapeItem;
        l.header = {
            {I::ProjectName, 100, 100, 18, 0, true},
            {I::Grade, 100, 0, 15, 2, true},
            {I::Memo, 1100, 0, 15, 2, true},
        };
        // An x of -1 means that the item starts where the last printed text ended, so the order of
        // these entries matters: bracketed diameter, quantities, standard length. The chained
        // items carry no offset flag because that end already includes the offset. The standard
        // length comes last in the chain, so dropping it moves nothing else.
        l.bottom = {
            {I::BracketDiameter, 200, -150, 20, 7, true},
            {I::Quantities, -1, -50, 16, 7},
            {I::CompactStd, -1, -50, 16, 7},
            {I::GroupNo, 5000, 0, 10, 8, true},
        };
        l.shapeOrigin = QPointF(700, -250);
        l.shapeOriginLines = 4;
        return l;
    }();
    return l;
}

const ShapeTagLayout& keijoTwoColumnLayout()
{
    static const ShapeTagLayout l = [] {
        ShapeTagLayout l;
        l.name = QStringLiteral("Print_KeijoEfu10");
        l.columnX = {1000, 10300};
        l.bandY = {200, 4400, 8600, 12800};
        l.fixedLineUnit = 250;
        // A ruled line sits 7 above its multiple of the 250 unit: rule 2 at 493, rule 6 at 1493,
        // rule 9 at 2243.
        const auto rule = [](int k) { return 250.0 * k - 7; };
        for (int k : {2, 3, 4, 5, 6, 9})
            l.frame.emplace_back(0, rule(k), 6600, rule(k));
        // Rule 8 starts at 1400 instead of the left edge, so the field left of the upright line
        // spans rules 6 to 9 undivided and holds the large diameter.
        l.frame.emplace_back(1400, rule(8), 6600, rule(8));
        l.frame.emplace_back(1400, rule(6), 1400, rule(9));
        using I = ShapeItem;
        // The second line is not in this list but closes the bottom block on this form, so it is
        // printed after the shape.
        l.header = {
            {I::ProjectName, 100, 100, 18},
            {I::Memo, 100, 1000, 11},
            {I::Grade, 100, 1250, 11},
        };
        // The length before the pieces on this form's standard-length line.
        l.bottom = {
            {I::Diameter, 100, 1600, 30},    {I::CutLength, 2600, 1550, 20}, {I::Count, 4200, 1550, 20},
            {I::CountUnit, 5600, 1750, 10},  {I::StdOpen, 2000, 2000, 11},   {I::StdLength, 3200, 2000, 11},
            {I::StdSlash, 3600, 2000, 11},   {I::StdPieces, 3900, 2000, 11}, {I::StdBars, 4200, 2000, 11},
            {I::StdClose, 5400, 2000, 11},   {I::GroupNo, 5400, 3500, 10},   {I::SecondLine, 3500, 3750, 11},
        };
        l.shapeOrigin = QPointF(700, 2500);
        return l;
    }();
    return l;
}

namespace {

// The sheets whose items stand by line units from the tag's corner: B5
// landscape and A4 without margin.
ShapeTagLayout lineUnitSheet(const char* name, std::vector<double> columnX, std::vector<double> bandY)
{
    // Fills in what both sheets share. The bottom block is left empty and must be set by the
    // caller, or the tags carry just the head and the shape.
    ShapeTagLayout l;
    l.name = QString::fromLatin1(name);
    l.columnX = std::move(columnX);
    l.bandY = std::move(bandY);
    l.lineUnitSize = 18;
    l.ruleText = QString(29, QChar(0x2500));
    using I = ShapeItem;
    l.header = {
        {I::ProjectName, 500, 100, 18},
        {I::Rule, 0, 90, 9, 1},
        {I::SecondLine, 3500, 200, 14, 1},
        {I::Memo, 500, 0, 12, 2},
    };
    // The shape starts 250 above the fourth line unit, the same place for both sheets relative to
    // the tag's corner.
    l.shapeOrigin = QPointF(700, -250);
    l.shapeOriginLines = 4;
    return l;
}

} // namespace

const ShapeTagLayout& keijoB5Layout()
{
    static const ShapeTagLayout l = [] {
        // Two columns of three tags, 3270 apart from top to top.
        ShapeTagLayout l = lineUnitSheet("Print_KeijoEfub5y", {1200, 8400}, {5, 3275, 6545});
        using I = ShapeItem;
        l.bottom = {
            {I::Grade, 500, 0, 10, 7},        {I::Diameter, 1300, -150, 18, 7}, {I::CutLength, 2400, -150, 18, 7},
            {I::Count, 3600, -150, 18, 7},    {I::CountUnit, 5100, 0, 10, 7},   {I::StdOpen, 350, 0, 12, 8},
            {I::StdPieces, 1600, -150, 12, 8}, {I::StdSlash, 2100, -150, 12, 8}, {I::StdLength, 2400, -150, 12, 8},
            {I::StdBars, 2800, -150, 12, 8},  {I::StdClose, 4000, -150, 12, 8}, {I::GroupNo, 4250, -150, 10, 8},
        };
        return l;
    }();
    return l;
}

const ShapeTagLayout& keijoA4NoMarginLayout()
{
    static const ShapeTagLayout l = [] {
        // Two columns of five tags, 3250 apart from top to top, starting at the very left of the
        // page coordinates.
        ShapeTagLayout l = lineUnitSheet("Print_KeijoEfua4n", {0, 6000}, {50, 3300, 6550, 9800, 13050});
        using I = ShapeItem;
        l.bottom = {
            {I::Grade, 500, 0, 10, 7},        {I::Diameter, 1300, -150, 18, 7}, {I::CutLength, 2400, -150, 18, 7},
            {I::Count, 3600, -150, 18, 7},    {I::CountUnit, 5100, 0, 10, 7},   {I::StdOpen, 500, -150, 12, 8},
            {I::StdPieces, 1600, -150, 12, 8}, {I::StdSlash, 2100, -150, 12, 8}, {I::StdLength, 2450, -150, 12, 8},
            {I::StdBars, 2850, -150, 12, 8},  {I::StdClose, 4300, -150, 12, 8}, {I::GroupNo, 4250, -100, 10, 8},
        };
        return l;
    }();
    return l;
}

// Two columns of six tags, and the one sheet layout here with fixed tag corners that also takes
// five-group tags.
const ShapeTagLayout& keijoA4TwelveLayout()
{
    static const ShapeTagLayout l = [] {
        ShapeTagLayout l;
        l.name = QStringLiteral("Print_KeijoEfua412");
        l.picture = TagPicture::A4;
        l.asks = true;
        l.fiveGroupTags = true;
        l.columnX = {750, 6400};
        // The tops run from 0 to 13850 in steps of 2770.
        for (int band = 0; band < 6; ++band)
            l.bandY.push_back(2770 * band);
        l.fixedLineUnit = 335;
        // With both sizes equal, the length of the project name changes nothing.
        l.projectSize = l.projectLongSize = 16;
        l.ruleText = QString(25, QChar(0x2500));
        using I = ShapeItem;
        l.header = {
            {I::ProjectName, 100, 0, 16},
            {I::Rule, 0, 325, 9},
            {I::SecondLine, 1900, 435, 13},
            {I::Memo, 100, 670, 10},
        };
        l.bottom = {
            {I::Grade, 100, 1875, 10},     {I::Diameter, 800, 1765, 16},  {I::CutLength, 1800, 1765, 16},
            {I::Count, 2900, 1765, 16},    {I::CountUnit, 4400, 1875, 10}, {I::StdOpen, 100, 2080, 10},
            {I::StdPieces, 1100, 2080, 10}, {I::StdSlash, 1400, 2080, 10}, {I::StdLength, 1900, 2080, 10},
            {I::StdBars, 2200, 2080, 10},  {I::StdClose, 3110, 2080, 10}, {I::GroupNo, 3550, 2080, 10},
        };
        l.shapeOrigin = QPointF(300, 990);
        // The five group lines stand at 670, 1170, 1670, 2170 and 2670 from the top of the tag, so
        // a larger pitch would push the last one into the tag below.
        l.lines.firstY = 670;
        l.lines.pitch = 500;
        l.lines.shapeX = {1700, 2000};
        l.lines.diameterX = {4000, 3700};
        l.lines.cutX = {4500, 4200};
        l.lines.mmX = {5300, 5000};
        l.lines.countX = {5600, 5200};
        return l;
    }();
    return l;
}

namespace {

// The processing sheet's head and grid, before its first cell.
void nineSheetHead(PrintContext& p, int32_t sheet, const ShapeTagRun& run)
{
    // Sets the whole font and colour for each text, so the order of the texts is free, and returns
    // the x where the text ends so that another can follow it.
    const auto put = [&p](double x, double y, double size, bool bold, const QString& text) {
        p.setFontName(QStringLiteral("ＭＳ ゴシック"));
        p.setFontSize(size);
        p.setFontBold(bold);
        p.setFontItalic(false);
        p.setFontUnderline(false);
        p.ForeColor = qRgb(0, 0, 0);
        reports::textAt(p, x, y, text);
        return x + p.TextWidth(text);
    };
    put(0, 100, 10, false, QStringLiteral("提　出　日　　　　年　　　月　　　日"));
    // The memo follows directly after the title, whose width depends on the printer's font, so its
    // place is measured and not fixed.
    const double titleEnd = put(6000, 80, 15, true, QStringLiteral("鉄 筋 加 工 票   "));
    if (!run.memo.isEmpty())
        put(titleEnd, 80, 10, false, QStringLiteral("(") + run.memo + QStringLiteral(")"));
    put(15000, 200, 9, false,
        QStringLiteral("PAGE : ") + reports::patternField(std::optional<int64_t>(sheet), QStringLiteral("####"), 4));
    put(0, 500, 10, false, QStringLiteral("組立予定日　　　　年　　　月　　　日"));
    put(4200, 500, 10, false, QStringLiteral("現場名 : ") + run.settings.projectName);
    put(9300, 500, 10, false, QStringLiteral("班長名＿＿＿＿＿＿＿＿＿"));
    put(11700, 500, 9, false, QStringLiteral("（提出用）") + run.ownCompanyName);
    // The grid is solid on every sheet, whatever a picture left.
    p.DrawWidth = 2;
    p.DrawStyle = 0;
    // Three by three cells, 5400 wide and 3500 high, from 798 to 11298. The same corners stand in
    // columnX and bandY of keijoA4NineLayout; a change in one needs the same change in the other.
    for (double x : {0.0, 5400.0, 10800.0, 16200.0})
        p.Line(x, 798, x, 11298);
    // The first four are the cell borders; the last three lie 400 below a cell's top and close its
    // head strip.
    for (double y : {798.0, 4298.0, 7798.0, 11298.0, 1198.0, 4698.0, 8198.0})
        p.Line(0, y, 16200, y);
    // Splits off the right 1400 of each cell for diameter, cut length and count.
    for (double x : {4000.0, 9400.0, 14800.0})
        p.Line(x, 798, x, 11298);
    for (double X : {0.0, 5400.0, 10800.0}) {
        for (double Y : {798.0, 4298.0, 7798.0}) {
            // Parts the cell number from the project name within the head strip.
            p.Line(X + 750, Y, X + 750, Y + 400);
            // Two pairs of rules, each 400 apart, make the heading strips for the cut length and
            // the count in the right column.
            for (double dy : {1166.0, 1566.0, 2332.0, 2732.0})
                p.Line(X + 4000, Y + dy, X + 5400, Y + dy);
            // Separates the shape from the standard-length line at the foot of the cell and stops
            // at the right column.
            p.Line(X, Y + 3100, X + 4000, Y + 3100);
        }
    }
    // These headings belong to the sheet, so they are printed in all nine cells, even those that
    // get no tag on the last sheet. The values come later from the layout's items.
    for (double X : {0.0, 5400.0, 10800.0}) {
        for (double Y : {798.0, 4298.0, 7798.0}) {
            put(X + 4600, Y + 130, 10, false, QStringLiteral("経"));
            put(X + 4150, Y + 1286, 10, false, QStringLiteral("切 り 寸 法"));
            put(X + 4300, Y + 2452, 10, false, QStringLiteral("本　　数"));
            put(X + 50, Y + 3230, 10, false, QStringLiteral("定尺 : "));
        }
    }
}

} // namespace

// A landscape sheet of nine cells whose grid and headings are drawn by nineSheetHead; the items
// here just fill the cells.
const ShapeTagLayout& keijoA4NineLayout()
{
    static const ShapeTagLayout l = [] {
        ShapeTagLayout l;
        l.name = QStringLiteral("Print_KeijoEfuA4YF");
        l.picture = TagPicture::A4Landscape;
        l.asks = true;
        // The standard length is printed whatever the form setting says, as its heading is already
        // on the sheet.
        l.standardAlways = true;
        // Cells fill downwards: slots 0, 1 and 2 go into the left column, slot 3 to the top of the
        // middle one.
        l.columnsFirst = true;
        l.columnX = {0, 5400, 10800};
        l.bandY = {798, 4298, 7798};
        l.projectSize = l.projectLongSize = 7.5;
        using I = ShapeItem;
        l.header = {
            {I::CellNo, 10, 150, 8, 0, false, false},
            {I::ProjectName, 800, 150, 7.5, 0, false, false},
        };
        l.bottom = {
            {I::BarLetter, 4100, 450, 10, 0, false, false},
            {I::DiameterFigure, 4450, 600, 25, 0, false, false},
            {I::CutLength, 4100, 1750, 20, 0, false, false},
            {I::CountFive, 4150, 2900, 20, 0, false, false},
            {I::CellStd, 1050, 3230, 10, 0, false, false},
        };
        l.shapeOrigin = QPointF(10, 800);
        // Called through the page hook with the sheet number, which it prints as the page.
        l.sheetHead = nineSheetHead;
        return l;
    }();
    return l;
}

namespace {

// The stacked five-group tags (A5 and B6) carry the same items on the same
// lines, three to a page; from the grade column on everything stands at the
// same distance from it. Apart from that column they differ in their gaps,
// bands, the project and group-number places, and whether the figures after
// the diameter print bold.
struct StackedTagPlaces {
    QString name;
    // firstGap is the space above the first tag of a page and nextGap above each later one. endY
    // shifts the measured end of a tag, and a negative value pulls the next tag up.
    double firstGap, nextGap, endY;
    // Left and right edge of each coloured band, from the left of the page.
    std::pair<double, double> leftBand, rightBand;
    double bandHeight;
    double projectX;
    double gradeX;  // every other item of the head and the bottom lines is measured from here
    double groupNoX, groupNoY;
    bool boldAfterDiameter;
    QPointF shapeOrigin;
    // For a total below 1000 and from 1000 on, in this order.
    std::array<double, 2> shapeX;
};

// Builds the layout both stacked papers share from the few values that differ.
ShapeTagLayout stackedFiveGroupLayout(const StackedTagPlaces& s)
{
    ShapeTagLayout l;
    l.name = s.name;
    l.asks = true;
    l.fiveGroupTags = true;
    l.stacked = 3;
    l.firstGap = s.firstGap;
    l.nextGap = s.nextGap;
    l.endY = s.endY;
    l.lineUnitSize = 18;
    l.leftBand = s.leftBand;
    l.rightBand = s.rightBand;
    l.bandHeight = s.bandHeight;
    using I = ShapeItem;
    // Moving the grade column moves all that hangs on it: the cut length stands at 3500 for a
    // grade column of 1500 and at 2820 for one of 820.
    const double g = s.gradeX;
    const bool b = s.boldAfterDiameter;
    l.header = {
        {I::ProjectName, s.projectX, 100, 18},
        {I::SecondLine, g + 3000, 90, 14, 1},
        {I::Memo, g, 0, 12, 2},
    };
    l.bottom = {
        {I::Grade, g, 0, 10, 7},
        {I::Diameter, g + 800, -150, 18, 7},
        {I::CutLength, g + 2000, -150, 18, 7, false, b},
        {I::Millimetres, g + 3300, 0, 10, 7, false, b},
        {I::Count, g + 3700, -150, 18, 7, false, b},
        {I::CountUnit, g + 5200, 0, 10, 7, false, b},
        {I::StdOpen, g + 200, -150, 12, 8, false, b},
        {I::StdPieces, g + 1300, -150, 12, 8, false, b},
        {I::StdSlash, g + 1800, -150, 12, 8, false, b},
        {I::StdLength, g + 2200, -150, 12, 8, false, b},
        {I::StdBars, g + 2800, -150, 12, 8, false, b},
        {I::StdClose, g + 4000, -150, 12, 8, false, b},
        {I::GroupNo, s.groupNoX, s.groupNoY, 10, 8, false, b},
    };
    l.shapeOrigin = s.shapeOrigin;
    l.shapeOriginLines = 4;
    l.lines.firstY = 100;
    l.lines.firstLines = 2;
    l.lines.shapeX = s.shapeX;
    // From a total of 1000 on, diameter, cut length and mm move 300 to the left and the count 400,
    // since the count is then printed in 7 characters instead of 3.
    l.lines.diameterX = {g + 3500, g + 3200};
    l.lines.cutX = {g + 4000, g + 3700};
    l.lines.mmX = {g + 4800, g + 4500};
    l.lines.countX = {g + 5100, g + 4700};
    return l;
}

} // namespace

const ShapeTagLayout& keijoA5Layout()
{
    static const ShapeTagLayout l = [] {
        // The named values must stay in the order of the struct's fields, or the code does not
        // compile.
        ShapeTagLayout l = stackedFiveGroupLayout({
            .name = QStringLiteral("Print_KeijoEfua5t"),
            .firstGap = 100,
            .nextGap = 1000,
            .endY = -150,
            .leftBand = {100.0, 300.0},
            .rightBand = {7600.0, 7800.0},
            .bandHeight = 2900,
            .projectX = 500,
            .gradeX = 1500,
            .groupNoX = 6300,
            .groupNoY = -150,
            // Bold as far as the diameter, regular after it.
            .boldAfterDiameter = false,
            .shapeOrigin = QPointF(1400, -250),
            .shapeX = {2700, 3000},
        });
        // Turns on the choice between the two blocks; without it the list below would never be
        // used, whatever the setting.
        l.largeNumbers = true;
        // The diameter takes the colour the run gives for it, on single tags and group lines
        // alike.
        l.diameterColoured = true;
        using I = ShapeItem;
        // The count brings its unit along here, so there is no separate unit item. The grade heads
        // the standard-length column as StdGrade and therefore disappears together with that
        // column.
        l.large = {
            {I::StdGrade, 6650, 0, 12, 4},
            {I::LargeStdPieces, 6350, 0, 12, 5},
            {I::LargeStdSlash, 6650, 0, 12, 5},
            {I::LargeStdLength, 6950, 0, 12, 5},
            {I::LargeStdBars, 6200, 0, 12, 6},
            {I::LargeDiameter, 1300, -150, 23, 7},
            {I::LargeCutLength, 2500, -150, 23, 7, false, false},
            {I::LargeCountWithUnit, 4100, -150, 23, 7, false, false},
            {I::GroupNo, 6300, -150, 10, 8, false, false},
        };
        l.detailedShapeX = 700;
        return l;
    }();
    return l;
}

const ShapeTagLayout& keijoB6Layout()
{
    static const ShapeTagLayout l = [] {
        ShapeTagLayout l = stackedFiveGroupLayout({
            .name = QStringLiteral("Print_KeijoEfub6t"),
            .firstGap = 0,
            .nextGap = 380,
            .endY = -100,
            .leftBand = {70.0, 470.0},
            .rightBand = {6300.0, 6700.0},
            .bandHeight = 3000,
            .projectX = 820,
            .gradeX = 820,
            .groupNoX = 5120,
            .groupNoY = -100,
            .boldAfterDiameter = true,
            .shapeOrigin = QPointF(700, -250),
            .shapeX = {1700, 2000},
        });
        // The reduced shape alone follows the horizontal offset on this form; the figures beside
        // it stay in place.
        l.lines.offsetShape = true;
        return l;
    }();
    return l;
}

// Finds the layout for a dispatched id. An id without a shape-tag layout gives null, which the
// caller has to check before using it.
const ShapeTagLayout* shapeTagLayout(TagLayoutId id)
{
    switch (id) {
    case TagLayoutId::Efu: return &keijoContinuousLayout();
    case TagLayoutId::Efutl: return &keijoLargeContinuousLayout();
    case TagLayoutId::Efu10: return &keijoTwoColumnLayout();
    case TagLayoutId::Efub5y: return &keijoB5Layout();
    case TagLayoutId::Efua4n: return &keijoA4NoMarginLayout();
    case TagLayoutId::Efua412: return &keijoA4TwelveLayout();
    case TagLayoutId::EfuA4YF: return &keijoA4NineLayout();
    case TagLayoutId::Efua5t: return &keijoA5Layout();
    case TagLayoutId::Efub6t: return &keijoB6Layout();
    // Both A4 forms are printed with the same ten-up layout.
    case TagLayoutId::Efua4NEW:
    case TagLayoutId::Efua4: return &keijoA4TenUpLayout();
    default: return nullptr;
    }
}

namespace {

// Recognises the items that vanish when the standard length is not wanted. The two range tests
// rely on the order of ShapeItem: an item inserted between their ends counts as a standard-length
// item too.
bool standardItem(ShapeItem i)
{
    return (i >= ShapeItem::StdOpen && i <= ShapeItem::StdClose)
           || (i >= ShapeItem::LargeStdHead && i <= ShapeItem::LargeStdBars) || i == ShapeItem::CompactStd
           || i == ShapeItem::CellStd || i == ShapeItem::StdGrade;
}

// Prints the parts of one tag after another and keeps two values between calls: the line unit, set
// by header(), and the end of the last text, set by put(). So header() must come first for every
// tag, before single(), groupLineAt() or tagEnd(). It holds references, and the context, layout
// and run must outlive it.
class ShapeTagPrinter {
public:
    ShapeTagPrinter(PrintContext& p, const ShapeTagLayout& l, const ShapeTagRun& r) : m_p(p), m_l(l), m_r(r) {}

    void put(double x, double y, double size, const QString& text, bool bold = true, QRgb colour = qRgb(0, 0, 0))
    {
        // Returns before the end position is touched, so a chained item after an empty one follows
        // the last text really printed.
        if (text.isEmpty())
            return;
        // The whole font is set for every text, because the shape drawing and measure() may leave
        // another one behind.
        m_p.setFontName(QStringLiteral("ＭＳ ゴシック"));
        m_p.setFontSize(size);
        m_p.setFontBold(bold);
        m_p.setFontItalic(false);
        m_p.setFontUnderline(false);
        m_p.ForeColor = colour;
        reports::textAt(m_p, x, y, text);
        m_endX = x + m_p.TextWidth(text);
    }

    // Gives an item's text for one line; an empty result means that nothing is printed. The number
    // is used by the group-number and cell-number items.
    QString text(ShapeItem item, const ListLine& line, int32_t number) const
    {
        const TagSettings& t = m_r.settings;
        switch (item) {
        case ShapeItem::ProjectName: return t.projectName;
        case ShapeItem::Rule: return m_l.ruleText;
        case ShapeItem::SecondLine: return secondLine(t, line, false).value_or(QString());
        case ShapeItem::Memo: return m_r.memo;
        case ShapeItem::Grade: return m_r.gradeOf ? m_r.gradeOf(line) : QString();
        case ShapeItem::Diameter:
        case ShapeItem::LargeDiameter: return diameterText(line);
        case ShapeItem::CutLength:
        case ShapeItem::LargeCutLength: return cutLengthText(line.kirisun);
        case ShapeItem::Millimetres: return QStringLiteral("mm");
        case ShapeItem::Count:
        case ShapeItem::LargeCount: return countText(line.goukei, 7);
        case ShapeItem::CountUnit:
        case ShapeItem::LargeCountUnit: return QStringLiteral("本");
        case ShapeItem::StdOpen: return QStringLiteral("（ 定尺");
        // A null number of pieces is printed as 0.
        case ShapeItem::StdPieces:
        case ShapeItem::LargeStdPieces: return numberText(line.honTei.value_or(0));
        case ShapeItem::StdSlash:
        case ShapeItem::LargeStdSlash: return QStringLiteral(" /");
        case ShapeItem::StdLength:
        case ShapeItem::LargeStdLength: return standardLengthText(line.teijyaku);
        case ShapeItem::StdBars: return countText(line.souKei, 7) + QStringLiteral("本");
        case ShapeItem::StdClose: return QStringLiteral("）");
        case ShapeItem::LargeStdHead: return QStringLiteral("【定 尺】");
        case ShapeItem::LargeStdBars:
            return QStringLiteral("(") + figureField(QString::number(line.souKei.value_or(0)), 7)
                   + QStringLiteral("本)");
        case ShapeItem::GroupNo: return QStringLiteral("No ") + figureField(QString::number(number), 4);
        case ShapeItem::BracketDiameter: return QStringLiteral("【") + diameterText(line) + QStringLiteral("】");
        case ShapeItem::Quantities:
            return countText(line.kirisun, 0) + QStringLiteral("=") + countText(line.goukei, 0) + QStringLiteral("本");
        case ShapeItem::CompactStd:
            return QStringLiteral("【") + standardLengthText(line.teijyaku) + QStringLiteral("m×")
                   + countText(line.souKei, 0) + QStringLiteral("本】");
        case ShapeItem::StdGrade: return m_r.gradeOf ? m_r.gradeOf(line) : QString();
        case ShapeItem::LargeCountWithUnit: return countText(line.goukei, 7) + QStringLiteral("本");
        case ShapeItem::CellNo: return QStringLiteral("No ") + figureField(QString::number(number), 5);
        // Diameters 6, 7, 9, 11 and 12 get Ｕ; the others get Ｄ, and so does a null diameter, which
        // counts as 0.
        case ShapeItem::BarLetter: {
            const int d = line.futosa.value_or(0);
            return d == 6 || d == 7 || d == 9 || d == 11 || d == 12 ? QStringLiteral("Ｕ") : QStringLiteral("Ｄ");
        }
        case ShapeItem::DiameterFigure:
            return reports::patternField(std::optional<int64_t>(line.futosa.value_or(0)), QStringLiteral("#0"), 2);
        case ShapeItem::CountFive: return countText(line.goukei, 5);
        case ShapeItem::CellStd:
            return reports::patternField(line.teijyaku, QStringLiteral("##.0"), 4) + QStringLiteral(" m / ")
                   + reports::patternField(std::optional<int64_t>(line.honTei.value_or(0)), QStringLiteral("#0"), 2)
                   + QStringLiteral("   ")
                   + reports::patternField(std::optional<int64_t>(line.souKei.value_or(0)), QStringLiteral("#,##0"), 6)
                   + QStringLiteral(" 本");
        }
        // An item without a case above ends here with no text and is skipped by put().
        return {};
    }

    // Black unless three things hold: the item is a diameter, the layout colours diameters and the
    // run supplies the colours. A null diameter asks for the colour of 0.
    QRgb colourOf(ShapeItem item, const ListLine& line) const
    {
        const bool diameter = item == ShapeItem::Diameter || item == ShapeItem::LargeDiameter;
        if (!diameter || !m_l.diameterColoured || !m_r.diameterColour)
            return qRgb(0, 0, 0);
        return m_r.diameterColour(line.futosa.value_or(0));
    }

    // Fills the bands a layout has, from the tag's top down. It must run before the texts, which
    // would otherwise be painted over.
    void bands(double y0)
    {
        const auto band = [&](const std::optional<std::pair<double, double>>& b, int32_t colour) {
            if (!b)
                return;
            m_p.DrawWidth = 1;
            m_p.DrawStyle = 0;
            m_p.Line(b->first, y0, b->second, y0 + m_l.bandHeight, vbColor(colour), BoxKind::Filled);
        };
        band(m_l.leftBand, m_r.bandColors.left);
        band(m_l.rightBand, m_r.bandColors.right);
    }

    // Leaves the measured font set on the context, which does no harm as put() sets its own. Bold
    // is part of the measurement.
    double measure(double size)
    {
        m_p.setFontName(QStringLiteral("ＭＳ ゴシック"));
        m_p.setFontSize(size);
        m_p.setFontBold(true);
        return reports::lineHeight(m_p);
    }

    double X(const ShapePlace& pl, double x0) const
    {
        // A negative x asks for the end of the previous text. The offset is not added again, since
        // that text already stands at its moved place.
        if (pl.x < 0)
            return m_endX;
        return x0 + pl.x + (pl.offset ? m_r.offsetX : 0);
    }
    double Y(const ShapePlace& pl, double y0) const { return y0 + pl.y + pl.lines * m_h; }

    void header(double x0, double y0, const ListLine& line, int32_t number)
    {
        // Set anew for each tag and used by every later part of it. A layout with a measured unit
        // ignores its fixed one.
        m_h = m_l.lineUnitSize > 0 ? measure(m_l.lineUnitSize) : m_l.fixedLineUnit;
        bands(y0);
        if (!m_l.frame.empty()) {
            m_p.DrawWidth = 1;
            m_p.DrawStyle = 0;
            for (const QLineF& f : m_l.frame)
                m_p.Line(x0 + f.x1(), y0 + f.y1(), x0 + f.x2(), y0 + f.y2());
        }
        for (const ShapePlace& pl : m_l.header) {
            double size = pl.size;
            // The project name is the one item whose size depends on its length, so the size in
            // its place is overruled.
            if (pl.item == ShapeItem::ProjectName)
                size = m_r.settings.projectName.size() < m_l.projectLongFrom ? m_l.projectSize : m_l.projectLongSize;
            put(X(pl, x0), Y(pl, y0), size, text(pl.item, line, number), pl.bold);
        }
    }

    // The body of a tag with one group: the shape first, then one of the two bottom blocks.
    void single(double x0, double y0, const ListLine& line, int32_t number)
    {
        if (m_r.drawShape) {
            // The detailed origin applies when the layout has one and the shape-detail setting is
            // 2; otherwise the normal origin holds.
            const double dx = m_l.detailedShapeX && m_r.settings.keijouSyousai == 2 ? *m_l.detailedShapeX
                                                                                   : m_l.shapeOrigin.x();
            m_r.drawShape(m_p, x0 + dx, y0 + m_l.shapeOrigin.y() + m_l.shapeOriginLines * m_h, line);
        }
        // The setting is compared as text. On a layout without a large block it has no effect.
        const bool large = m_l.largeNumbers && m_r.settings.efuKeijouNoSize == QStringLiteral("3");
        // The value 1 of the form setting leaves the standard length off, except on layouts that
        // always show it.
        const bool standard = m_l.standardAlways || m_r.settings.efuKeishiki != QStringLiteral("1");
        for (const ShapePlace& pl : large ? m_l.large : m_l.bottom) {
            if (standardItem(pl.item) && !standard)
                continue;
            put(X(pl, x0), Y(pl, y0), pl.size, text(pl.item, line, number), pl.bold, colourOf(pl.item, line));
        }
    }

    // One line of a shared tag, k counted from 0. It carries no standard length and no number of
    // its own; the tag shows neither for its groups.
    void groupLineAt(double x0, double y0, int k, const ListLine& line)
    {
        const GroupLines& r = m_l.lines;
        const double y = y0 + r.firstY + r.firstLines * m_h + r.pitch * k;
        // Index into the pairs of the layout: a total of 999 or null takes the first value, 1000
        // the second.
        const size_t w = line.goukei && *line.goukei >= 1000 ? 1 : 0;
        const double o = r.offsetAll ? m_r.offsetX : 0;
        // The shape moves with either flag, the figures with offsetAll alone.
        if (m_r.drawReducedShape)
            m_r.drawReducedShape(m_p, x0 + r.shapeX[w] + (r.offsetAll || r.offsetShape ? m_r.offsetX : 0), y, line);
        put(x0 + r.diameterX[w] + o, y, r.size, diameterText(line), true, colourOf(ShapeItem::Diameter, line));
        put(x0 + r.cutX[w] + o, y, r.size, cutLengthText(line.kirisun));
        put(x0 + r.mmX[w] + o, y, r.smallSize, QStringLiteral("mm"));
        put(x0 + r.countX[w] + o, y, r.smallSize, countText(line.goukei, w == 1 ? 7 : 3));
    }

    // Where a stacked tag ends: under the line of its group number, whether
    // it held one group or five, so a five-group tag takes a whole place.
    double tagEnd(double y0)
    {
        const double h = m_h;
        // The last term is the height of a size 10 line, the size of the group number in the
        // stacked layouts. The line unit comes from header(), so the result is meaningless before
        // it has run.
        return y0 + m_l.endLines * h + m_l.endY + measure(10);
    }

private:
    PrintContext& m_p;
    const ShapeTagLayout& m_l;
    const ShapeTagRun& m_r;
    double m_h = 0;
    double m_endX = 0;
};

} // namespace

// Draws the tags of a finished walk in their order and marks nothing. Stacked layouts work out
// each place from the end of the tag above; the others use the fixed corners of a sheet.
void printShapeTags(PrintContext& p, const ShapeTagLayout& layout, const ShapeTagRun& run,
                    const std::vector<DetailGroup>& groups, const std::vector<GroupStandard>& standards,
                    const ShapeWalk& walk, const reports::PageProgress& progress)
{
    ShapeTagPrinter tp(p, layout, run);
    const auto tagBody = [&](double x0, double y0, const ShapeTag& tag) {
        // The head of a shared tag takes its line-dependent texts from the tag's first group.
        const ListLine first = groupLine(groups[tag.groups.front()], standards[tag.groups.front()]);
        tp.header(x0, y0, first, tag.number);
        if (tag.multi) {
            for (size_t k = 0; k < tag.groups.size(); ++k)
                tp.groupLineAt(x0, y0, int(k), groupLine(groups[tag.groups[k]], standards[tag.groups[k]]));
        } else {
            tp.single(x0, y0, first, tag.number);
        }
    };
    if (layout.stacked > 0) {
        int slot = 0;
        double y = 0;
        for (const ShapeTag& tag : walk.tags) {
            if (progress)
                progress(tag.number);
            // The page is changed when a further tag really comes, so a last page that is just
            // full is not followed by an empty one.
            if (slot == layout.stacked) {
                p.NewPage();
                slot = 0;
                y = 0;
            }
            // The running y is kept here and not read back from the context, whose position the
            // texts and pictures move.
            const double y0 = y + (slot == 0 ? layout.firstGap : layout.nextGap);
            tagBody(0, y0, tag);
            y = tp.tagEnd(y0) + layout.settle;
            p.CurrentY = y;
            ++slot;
        }
        return;
    }
    reports::SlotPages::Hooks hooks;
    // The hook refers to the layout and the run, both of which live until this function returns.
    if (layout.sheetHead)
        hooks.header = [&layout, &run](PrintContext& pc, int32_t sheet) { layout.sheetHead(pc, sheet, run); };
    reports::SlotPages pages(p, layout.tagsPerSheet(), {}, hooks);
    const size_t columns = layout.columnX.size();
    const size_t bands = layout.bandY.size();
    for (const ShapeTag& tag : walk.tags) {
        if (progress)
            progress(tag.number);
        const auto slot = size_t(pages.next());
        // On the nine-cell sheet, three bands high and filled downwards, slot 5 is column 1, band
        // 2. On a two-column sheet filled across, slot 5 is also column 1, band 2, but by 5 % 2
        // and 5 / 2.
        const size_t column = layout.columnsFirst ? slot / bands : slot % columns;
        const size_t band = layout.columnsFirst ? slot % bands : slot / columns;
        tagBody(layout.columnX[column], layout.bandY[band], tag);
    }
    pages.finish();
}

// The whole run, in a fixed order: check the hold, print, then mark. An exception from the
// printing leaves the function before the marking, so the rows stay unmarked and can be printed
// again. Returns the number of list rows marked, not of tags.
int runShapeTags(const StampingHold& hold, Session& s, const std::function<void()>& setUp, const ShapeTagLayout& layout,
                 const ShapeTagRun& run, const std::vector<DetailGroup>& groups,
                 const std::vector<GroupStandard>& standards, const ShapeWalk& walk,
                 const reports::PageProgress& progress, const QDateTime& now)
{
    // First of all, so a wrong hold stops the run before the printer is set up.
    requirePrintHold(hold, s);
    reports::runPrint(s, setUp, {}, [&](PrintContext& p, const reports::PageProgress&) {
        // The caller's progress is passed on and hears tag numbers; the one offered by runPrint is
        // not used.
        printShapeTags(p, layout, run, groups, standards, walk, progress);
    });
    // Includes the rows of groups below the start number, which the walk collected without giving
    // them a tag.
    markPrinted(hold, s, walk.markRows, runStamp(now));
    return static_cast<int>(walk.markRows.size());
}

// --- the free-layout hand-off --------------------------------------------------

QString piecesPerLengthText(int32_t pieces, vb::Currency metres)
{
    return QString::number(pieces) + QLatin1Char('/') + metres.toString();
}

// Writes one data row per group, also for groups that share a tag in print.
std::vector<int64_t> writeShapeTagData(Session& s, const std::vector<DetailGroup>& groups,
                                       const std::vector<GroupStandard>& standards, const ShapeWalk& walk,
                                       const QString& memo)
{
    std::vector<ListLine> rows;
    std::vector<GroupStandard> rowStandards;
    for (const ShapeTag& tag : walk.tags) {
        // The groups of a tag hold consecutive numbers in the walk, so counting on from the tag's
        // number gives each its own again: a tag with number 6 and three groups yields rows 6, 7
        // and 8.
        int32_t number = tag.number;
        for (size_t gi : tag.groups) {
            const DetailGroup& g = groups[gi];
            ListLine l = groupLine(g, standards[gi]);
            // The group's number stands in for a row id from here on, since a group covers several
            // list rows. The ids of the list rows are in walk.markRows.
            l.rowId = number;
            // Fields that have no meaning for a group get a space instead of staying null, and the
            // dimensions below get 0.
            l.pageRow = QStringLiteral(" ");
            l.buKaiMeiFu = QStringLiteral(" ");
            l.tori = QStringLiteral(" ");
            for (auto& d : l.sunpo)
                d = d.value_or(0);
            l.teijyakuHon = piecesPerLengthText(standards[gi].tei.Tei_Torisu, standards[gi].tei.Tei_Nagasa);
            l.gyoNo = number;
            l.tsuikaNo = 0;
            l.page = number;
            l.row = 0;
            rows.push_back(l);
            rowStandards.push_back(standards[gi]);
            ++number;
        }
    }
    // Lets the callback below find a row's standard length by its number; the numbers are unique
    // because the walk never gives one twice.
    std::map<int64_t, GroupStandard> byNumber;
    for (size_t i = 0; i < rows.size(); ++i)
        byNumber[rows[i].rowId] = rowStandards[i];
    // An empty memo is written as one full-width space, whereas writeShapelessRowData writes a
    // half-width one.
    const QString m = memo.isEmpty() ? QStringLiteral("　") : memo;
    TagRowValues more;
    // These names must match the keys of the map returned below, one for one.
    more.columns = {QStringLiteral("本数定"), QStringLiteral("定尺"), QStringLiteral("総合計"), QStringLiteral("切寸法"),
                    QStringLiteral("メモ")};
    // Holds byNumber by reference, so it may be called just while this function runs. A line whose
    // rowId was changed on the way would make at() throw.
    more.values = [&byNumber, m](const ListLine& l) {
        const GroupStandard& st = byNumber.at(l.rowId);
        return QVariantMap{
            {QStringLiteral("本数定"), st.tei.Tei_Torisu},
            {QStringLiteral("定尺"), st.tei.Tei_Nagasa.toDouble()},
            {QStringLiteral("総合計"), QVariant::fromValue<qlonglong>(st.tei.Tei_Honsu)},
            {QStringLiteral("切寸法"), l.kirisun ? QVariant(*l.kirisun) : QVariant()},
            {QStringLiteral("メモ"), m},
        };
    };
    return Write_EfuDadorMdb(s, rows, false, more);
}

// The counterpart for plain list rows: it keeps those that givesTag accepts for the shape-tag
// form, with their own row ids, and adds the memo as the one extra column.
std::vector<int64_t> writeShapelessRowData(Session& s, const std::vector<ListLine>& rows, const QString& memo)
{
    std::vector<ListLine> shapeless;
    for (const ListLine& l : rows)
        if (givesTag(l, TagForm::ShapeTag))
            shapeless.push_back(l);
    TagRowValues more;
    more.columns = {QStringLiteral("メモ")};
    const QString m = memo.isEmpty() ? QStringLiteral(" ") : memo;
    more.values = [m](const ListLine&) { return QVariantMap{{QStringLiteral("メモ"), m}}; };
    return Write_EfuDadorMdb(s, shapeless, false, more);
}

} // namespace qmv::shared::tags
