/*
 * Prints row tags from a list of lines, placing every text, picture and shape from a layout record
 * instead of from code of its own per sheet. runRowTags checks the hold, prints through
 * printRowTags and then marks the lines that came out. printRowTags walks the rows, picks a slot
 * on the sheet, and has a TagPrinter draw either one line or a run of lines there. The parts of a
 * tag are drawn in a fixed order, since each leaves the context's position and font changed. The
 * A4 layout records are here too, some built as altered copies of another, and rowTagLayout finds
 * a record by its id.
 */
#include "shared/tags/RowTags.h"

#include "platform/print/PrintContext.h"
#include "shared/Session.h"
#include "shared/list/ListPictures.h"
#include "shared/tags/RowTagLayouts.h"
#include "shared/tags/TagRows.h"

#include <limits>
#include "shared/tags/TagMarks.h"
#include "shared/tags/TagRows.h"

namespace qmv::shared::tags {

namespace {

// Draws the parts of one tag at the origin it is given. It serves a whole run: startRun sets the
// dot offsets once, and measure must come before the other parts of each tag, because their
// heights use the line unit it stores. It doesn't choose slots or advance through the rows;
// printRowTags does that.
class TagPrinter {
public:
    TagPrinter(PrintContext& p, const RowTagLayout& l, const RowTagRun& r) : m_p(p), m_l(l), m_r(r)
    {
        // The large-number form needs both the setting "3" and a layout with its own large bottom
        // list. A layout without that list keeps its normal places whatever the setting says.
        m_large = !l.bottomLarge.empty() && r.settings.efuKeijouNoSize == QStringLiteral("3");
    }

    void startRun()
    {
        // The offset callback may be absent, which counts as 0. Texts move only when the layout
        // asks for dotOffset, while pictures also move when it asks for dotOffsetPictures alone,
        // so the two offsets are kept apart.
        const double o = m_r.dotOffsetX ? m_r.dotOffsetX() : 0;
        m_O = m_l.dotOffset ? o : 0;
        m_pictureO = m_l.dotOffset || m_l.dotOffsetPictures ? o : 0;
    }

    // An empty result means the tags sit at the layout's fixed bands. A large-number run falls
    // back to the normal flow when the layout has no large one.
    const std::optional<TagFlow>& flow() const { return m_large && m_l.flowLarge ? m_l.flowLarge : m_l.flow; }

    void setFont(double size, bool bold)
    {
        m_p.setFontName(m_l.font);
        m_p.setFontSize(size);
        m_p.setFontBold(bold);
        m_p.setFontItalic(false);
        m_p.setFontUnderline(false);
    }

    void put(double x, double y, double size, const QString& text, bool bold = true, QRgb color = qRgb(0, 0, 0))
    {
        // Returning here leaves the font, the colour and the position as the last printed text
        // left them. A caller that needs the position moved has to pass a blank, as pageRow does.
        if (text.isEmpty())
            return;
        setFont(size, bold);
        m_p.ForeColor = color;
        reports::textAt(m_p, x, y, text);
    }

    void put(const TagPlace& pl, double x0, double y0, const QString& text, const ListLine& line)
    {
        // Places are bold and black unless flagged: Regular takes the bold off and Coloured uses
        // the colour of the line's diameter.
        put(X(x0, pl.x, pl.flags), Y(y0, pl.y, pl.lines), pl.size, text, !(pl.flags & TagFlag::Regular),
            pl.flags & TagFlag::Coloured ? colourOf(line) : qRgb(0, 0, 0));
    }

    QRgb colourOf(const ListLine& line) const { return m_r.diameterColor ? m_r.diameterColor(line) : qRgb(0, 0, 0); }

    // The dot offset goes on every place except those flagged Absolute. Callers pass the place's
    // flags along, otherwise an Absolute place would shift with the rest.
    double X(double x0, double x, uint32_t flags = 0) const { return x0 + x + (flags & TagFlag::Absolute ? 0 : m_O); }

    bool picture(const QString& path, double x, double y, double w, double h)
    {
        return reports::paintPictureFile(m_p, path, x, y, w, h);
    }

    std::optional<list::ScannedPictureFiles> pictures(const ListLine& line) const
    {
        return list::scannedPictureFiles(m_r.sentakuDbMei, line.yobi6, QStringLiteral(".bmp"));
    }

    // Decides whether a line counts as read from a sheet, which swaps its typed texts for a
    // picture. neverRead wins over alwaysRead. After those, the layout goes either by shape
    // number, where a missing number counts as 0, or by whether yobi6 holds anything.
    bool isRead(const ListLine& line) const
    {
        if (m_l.neverRead)
            return false;
        if (m_l.alwaysRead)
            return true;
        return m_l.readByShapeZero ? line.keijoNo.value_or(0) == 0 : !line.yobi6.isEmpty();
    }

    // Gives the text of one item, or an empty string, which put then skips. So an item without a
    // value needs no test in the callers.
    QString text(TagItem item, const ListLine& line, bool continuation, bool read) const
    {
        const TagSettings& t = m_r.settings;
        switch (item) {
        case TagItem::Floor:
            return floorText(line.kai, read && m_l.readFloorRule ? *m_l.readFloorRule : m_l.floorRule, t.tooriKaiInji,
                             t.shukkabiMode);
        case TagItem::Member: return memberText(line.buKaiMeiFu);
        case TagItem::Grid1: return gridLines(line, m_l.gridForm, t.tooriKaiInji).first;
        case TagItem::Grid2: return gridLines(line, m_l.gridForm, t.tooriKaiInji).second;
        case TagItem::Grid3: return gridLines(line, m_l.gridForm, t.tooriKaiInji).third;
        case TagItem::Name: return line.meisyo;
        case TagItem::Mark: return line.fugo;
        case TagItem::ProcessingDate: return t.shukkabiMode == 2 ? line.yobi7 : QString();
        // Mode 2 gives the processing date and the other modes give the second line. The two items
        // are never both filled, so a layout can list both even where their places overlap.
        case TagItem::SecondLine:
            return t.shukkabiMode == 2 ? QString() : secondLine(t, line, continuation).value_or(QString());
        case TagItem::Rule: return m_l.ruleText;
        case TagItem::Grade: return m_r.gradeOf ? m_r.gradeOf(line) : QString();
        case TagItem::Diameter: return diameterText(line);
        case TagItem::CutLength: return cutLengthText(line.kirisun);
        case TagItem::Millimetres: return QStringLiteral("mm");
        case TagItem::Count: return countText(line.goukei, 7);
        case TagItem::CountUnit: return QStringLiteral("本");
        case TagItem::StdOpen: return QStringLiteral("（ 定尺");
        case TagItem::StdPieces: return piecesPerBarText(line.honTei);
        case TagItem::StdSlash: return QStringLiteral(" /");
        case TagItem::StdLength: return standardLengthText(line.teijyaku);
        case TagItem::StdBars:
        case TagItem::StdBarsSpaced:
        case TagItem::StdBarsBracketed: {
            const QString bars = standardBarsText(line.souKei);
            // Without a bar count the unit and the brackets go too, so no lone 本 is printed.
            if (bars.isEmpty())
                return {};
            if (item == TagItem::StdBarsBracketed)
                return QStringLiteral("(") + bars + QStringLiteral("本)");
            return bars + (item == TagItem::StdBarsSpaced ? QStringLiteral(" 本") : QStringLiteral("本"));
        }
        case TagItem::StdClose: return QStringLiteral("）");
        case TagItem::StdHeading: return m_l.stdHeading;
        case TagItem::Honsu: return countText(line.honsu, 3);
        case TagItem::Times: return QStringLiteral("x");
        case TagItem::Kasho: return countText(line.kasho, 3);
        case TagItem::Total3: return countText(line.goukei, 3);
        case TagItem::TotalWithUnit: {
            const QString c = countText(line.goukei, 7);
            return c.isEmpty() ? QString() : c + QStringLiteral("本");
        }
        // These are not plain texts: header, pageRow, quantityLine and memo print them with sizes
        // or conditions of their own. They end as an empty string here.
        case TagItem::ProjectName:
        case TagItem::PageRow:
        case TagItem::QuantityLine:
        case TagItem::Memo: break;
        }
        return {};
    }

    // The items that tell in type what a read line shows by its picture. header drops them for
    // read lines, with the exceptions it tests there.
    static bool typedOnly(TagItem i)
    {
        switch (i) {
        case TagItem::Floor: case TagItem::Member: case TagItem::Grid1: case TagItem::Grid2: case TagItem::Grid3:
        case TagItem::Name: case TagItem::Mark: case TagItem::ProcessingDate: case TagItem::SecondLine:
            return true;
        default: return false;
        }
    }

    static bool standardItem(TagItem i)
    {
        // The range test relies on the order in which TagItem declares its values: anything
        // declared from StdOpen to StdClose is treated as part of the standard-length block. The
        // other three are named so they count wherever they are declared.
        return (i >= TagItem::StdOpen && i <= TagItem::StdClose) || i == TagItem::StdBarsSpaced
               || i == TagItem::StdHeading || i == TagItem::StdBarsBracketed;
    }

    // The conditions a place's flags add.
    bool flagsHold(uint32_t f, const ListLine& line, bool read) const
    {
        // Each flag can only rule a place out, so several flags must all hold and a place without
        // flags always prints.
        const bool mode2 = m_r.settings.shukkabiMode == 2;
        // A missing total is not small, so it goes with the LargeTotal places. A total of 999 is
        // small and 1000 is not.
        const bool small = line.goukei && *line.goukei < 1000;
        return !((f & TagFlag::Mode2) && !mode2) && !((f & TagFlag::NotMode2) && mode2)
               && !((f & TagFlag::SmallTotal) && !small) && !((f & TagFlag::LargeTotal) && small)
               && !((f & TagFlag::Typed) && read) && !((f & TagFlag::Read) && !read)
               && !((f & TagFlag::NormalNumbers) && m_large) && !((f & TagFlag::LargeNumbers) && !m_large)
               && !((f & TagFlag::NoMemo) && !m_r.memo.isEmpty());
    }

    // The line unit of this tag, measured from its top as the layout asks.
    void measure(double x0, double y0)
    {
        // Cleared for each tag, so on a layout without a line unit the line counts in its places
        // add nothing. Otherwise the height comes from the printer's own bold font at that size,
        // which is why the font is set first.
        m_L = 0;
        if (m_l.lineUnitSize <= 0)
            return;
        setFont(m_l.lineUnitSize, true);
        m_p.CurrentX = x0;
        m_p.CurrentY = y0;
        m_L = reports::lineHeight(m_p);
    }

    // A height is the tag's top, a fixed distance and a number of line units. On the no-margin A4
    // sheet the page-row of a tag in the second band is at 3300 - 100 + 8 line units.
    double Y(double y0, double y, double lines) const { return y0 + y + lines * m_L; }

    // The frame and the bands: each sets its own width, style and colours.
    void frame(double x0, double y0)
    {
        for (const TagRule& r : m_l.frame) {
            m_p.DrawWidth = 1;
            m_p.DrawStyle = 0;
            m_p.Line(x0 + r.x1, y0 + r.y1, x0 + r.x2, y0 + r.y2, qRgb(0, 0, 0));
        }
        for (const TagBand& b : m_l.bands) {
            const QRgb c = vbColor(b.right ? m_r.bands.right : m_r.bands.left);
            m_p.DrawWidth = 1;
            m_p.DrawStyle = 0;
            m_p.FillStyle = 0;
            m_p.FillColor = c;
            m_p.Line(x0 + b.x1, y0, x0 + b.x2, y0 + m_l.bandHeight, c, BoxKind::Filled);
            // The fill is turned back to transparent after each band, since a solid fill left on
            // would carry over to whatever is drawn next.
            m_p.FillStyle = 1;
        }
    }

    // Prints the name picture first and then the header places in the layout's order. PageRow
    // places are passed over here and printed by pageRow after the body of the tag.
    void header(double x0, double y0, const ListLine& line, bool continuation, bool range)
    {
        const TagSettings& t = m_r.settings;
        const bool read = isRead(line);
        // Where shape 0 is what marks a read line, that alone shows the name picture. Elsewhere
        // the settings and the line must also allow it through headerNamePictureShown.
        const bool namePicture = m_l.readByShapeZero ? read : read && headerNamePictureShown(t, line);
        const bool shortPicture = namePicture && t.readerLayout >= 6;
        // A short picture gives way to the memo on layouts that ask for it, so the two don't share
        // the same space. The full-height picture is not affected by the memo.
        if (namePicture && !(shortPicture && m_l.shortPictureWithoutMemo && !m_r.memo.isEmpty())) {
            const bool large = m_large && !m_l.largeNamePicture.isEmpty();
            const QRectF r = large ? (shortPicture ? m_l.largeShortNamePicture : m_l.largeNamePicture)
                                   : (shortPicture ? m_l.shortNamePicture : m_l.namePicture);
            if (const auto files = pictures(line))
                picture(files->name, X(x0, r.x()), Y(y0, r.y(), large ? m_l.largeNamePictureLines : m_l.namePictureLines),
                        r.width(), r.height());
        }
        for (const TagPlace& pl : m_l.header) {
            if (!flagsHold(pl.flags, line, read))
                continue;
            if (pl.item == TagItem::ProjectName) {
                // The project name is printed only on the first tag of a run of lines, not on its
                // continuations. A name with projectLongFrom characters or more takes
                // projectLongSize; a layout that sets the limit to the largest int stays at
                // projectSize.
                if (!continuation) {
                    const QString& n = t.projectName;
                    put(X(x0, pl.x, pl.flags), Y(y0, pl.y, pl.lines),
                        n.size() < m_l.projectLongFrom ? m_l.projectSize : m_l.projectLongSize, n);
                }
                continue;
            }
            if (pl.item == TagItem::PageRow)
                continue;
            if (pl.item == TagItem::Memo) {
                if (!range)
                    memo(X(x0, pl.x, pl.flags), Y(y0, pl.y, pl.lines), pl.size);
                continue;
            }
            const bool nameLine = pl.item == TagItem::SecondLine || pl.item == TagItem::ProcessingDate;
            // secondLineAlways exempts the second line and the processing date from all the tests
            // below, so they print on read lines too.
            if (typedOnly(pl.item) && !(nameLine && m_l.secondLineAlways)) {
                const bool floorOrMember = pl.item == TagItem::Floor || pl.item == TagItem::Member;
                // On a read line the floor and member stay only beside a short picture, which
                // leaves them room. The other typed items stay only if their place is flagged
                // Read.
                if (read && (floorOrMember ? !shortPicture : !(pl.flags & TagFlag::Read)))
                    continue;
                const bool singleOnly = pl.item == TagItem::Grid1 || pl.item == TagItem::Grid2
                                        || pl.item == TagItem::Grid3 || pl.item == TagItem::Mark;
                // With efuGyo other than 0, a layout that makes range tags leaves out the grid
                // lines and the mark, which belong to one line and not to a run. marksAlways keeps
                // them.
                if (singleOnly && t.efuGyo != 0 && m_l.rangeTags && !m_l.marksAlways)
                    continue;
            }
            put(pl, x0, y0, text(pl.item, line, continuation, read), line);
        }
    }

    // The memo at its size, smaller until it fits the tag, cut only below 7 points.
    void memo(double x, double y, double size)
    {
        QString m = m_r.memo;
        if (m.isEmpty())
            return;
        setFont(size, true);
        if (m_l.memoWidth > 0) {
            // The size drops a point at a time and stops at exactly 7: from 9.5 it goes 8.5, 7.5,
            // 7. The floor inside the loop keeps a fractional size from stepping below it.
            while (m_p.TextWidth(m) > m_l.memoWidth && m_p.FontSize() > 7)
                m_p.setFontSize(std::max(7.0, m_p.FontSize() - 1));
            // Characters come off the end only when 7 points is still too wide, and one character
            // is kept even if it doesn't fit.
            while (m.size() > 1 && m_p.TextWidth(m) > m_l.memoWidth)
                m.chop(1);
            // put sets the font again, so it must be given the size reached here or the memo would
            // print at its full size.
            size = m_p.FontSize();
        }
        put(x, y, size, m);
    }

    // Must be the last part of a tag to print. printRowTags reads CurrentY straight after it and
    // places the next stacked tag from there.
    void pageRow(double x0, double y0, const ListLine& line, bool continuation, bool range)
    {
        for (const TagPlace& pl : m_l.header) {
            if (pl.item != TagItem::PageRow || !flagsHold(pl.flags, line, isRead(line)))
                continue;
            // A range tag gets no page-row unless the layout always prints it, as the tag covers
            // several rows. When it is withheld a single blank is printed at the same height,
            // which put doesn't skip as it would an empty text.
            if (m_l.pageRowAlways || (!range && (!m_l.rangeTags || pageRowShown(m_r.settings, line, continuation))))
                put(pl, x0, y0, pageRowLabel(line.page, line.row), line);
            else
                put(X(x0, m_l.pageRowBlankX, pl.flags), Y(y0, pl.y, pl.lines), pl.size, QStringLiteral(" "));
        }
    }

    void single(double x0, double y0, const ListLine& line)
    {
        const bool read = isRead(line);
        // A line of shape 0, or without a shape number, has no shape to draw and shows its scanned
        // picture instead. With shapeAlways the drawing callback is used even then, but for such a
        // line only when the form is TagPrint.
        if (!m_l.shapeAlways && line.keijoNo.value_or(0) == 0) {
            if (const auto files = pictures(line)) {
                const QRectF r = m_l.shapePicture;
                picture(files->shape, x0 + r.x() + m_pictureO, Y(y0, r.y(), m_l.shapePictureLines), r.width(),
                        r.height());
            }
        } else if (m_r.drawShape && (m_l.form == TagForm::TagPrint || line.keijoNo.value_or(0) > 0)) {
            const bool detailed = m_r.settings.keijouSyousai == 2;
            // The later choices override the earlier ones: the origin, then the large-number
            // place, then the detailed place. The shifts are added on top, except that a read line
            // isn't shifted when the large form has its own place. On the older A4 sheet the
            // origin is 1000, or 300 for detailed shapes.
            double dx = m_large && m_l.largeShapeX ? *m_l.largeShapeX : m_l.shapeOrigin.x();
            if (m_l.detailedShapeX && detailed)
                dx = *m_l.detailedShapeX;
            if (detailed)
                dx += m_l.detailedShapeShift;
            if (read && !(m_large && m_l.largeShapeX))
                dx += m_l.readShapeShift;
            m_r.drawShape(m_p, x0 + dx, Y(y0, m_l.shapeOrigin.y(), m_l.shapeOriginLines), line);
        }
        const bool standard = standardBlockShown(m_r.settings, line);
        for (const TagPlace& pl : m_large ? m_l.bottomLarge : m_l.bottom) {
            // A place belongs to the standard-length block either by its item or by the Standard
            // flag, which lets a layout tie a rule or a unit to the block. All of it disappears
            // together when standardBlockShown says no.
            if (((standardItem(pl.item) || (pl.flags & TagFlag::Standard)) && !standard)
                || !flagsHold(pl.flags, line, read))
                continue;
            if (pl.item == TagItem::QuantityLine)
                quantityLine(X(x0, pl.x, pl.flags), y0, pl, line, standard);
            else
                put(pl, x0, y0, text(pl.item, line, false, read), line);
        }
    }

    // 【Ｄ13】2,000=12本 【6.0m×4本】 on one line, each text where the last
    // ended; the figures after the diameter a line unit's 100 twips lower.
    void quantityLine(double x, double y0, const TagPlace& pl, const ListLine& line, bool standard)
    {
        const auto chain = [&](const QString& t, double size) {
            if (t.isEmpty())
                return;
            setFont(size, true);
            m_p.ForeColor = qRgb(0, 0, 0);
            m_p.Print(t, false);
        };
        // A missing or zero figure gives an empty text, which chain drops, so the signs around it
        // close up. 12000 becomes 12,000.
        const auto hashes = [](OptInt v, const QString& pattern) {
            return v && *v != 0 ? vb::Format(vb::Currency::fromLong(*v), pattern) : QString();
        };
        m_p.CurrentX = x;
        m_p.CurrentY = Y(y0, pl.y, pl.lines);
        chain(QStringLiteral("【"), pl.size);
        chain(diameterText(line) + QStringLiteral("】"), pl.size);
        // Lowered once, after the diameter: the texts that follow are smaller by 4 points and
        // continue from the current position, so they all stay at this height.
        m_p.CurrentY += 100;
        const double small = pl.size - 4;
        chain(hashes(line.kirisun, QStringLiteral("#,###")), small);
        chain(QStringLiteral("="), small);
        chain(hashes(line.goukei, QStringLiteral("#,###")), small);
        chain(QStringLiteral("本 "), small);
        if (standard) {
            chain(QStringLiteral("【"), small);
            chain(standardLengthText(line.teijyaku) + QStringLiteral("m×"), small);
            // Unlike the figures above, a zero is printed here as 0; only a missing count leaves
            // the place before 本 empty.
            const QString bars = line.souKei ? vb::Format(vb::Currency::fromLong(*line.souKei), QStringLiteral("#,##0"))
                                             : QString();
            chain(bars + QStringLiteral("本】"), small);
        }
        // Ends the printed line, which the chained texts above keep open.
        m_p.Print();
    }

    void rangeLine(double x0, double y0, int j, const ListLine& line)
    {
        const RangeLines& r = m_l.range;
        // j counts from 0 on each tag. On the ten-up A4 sheet the third line has j = 2 and lies
        // 770 + 500 × 2 = 1770 below the tag's top, before any line units.
        const double y = y0 + r.firstY + r.firstLines * m_L + r.pitch * j;
        // Picks between the paired places: index 0 for totals under 1000 or missing, index 1 from
        // 1000 up. On the ten-up A4 sheet a total of 2500 moves the diameter from 4000 to 3700 and
        // the count from 5600 to 5200, making room for the longer figure.
        const size_t k = line.goukei && *line.goukei >= 1000 ? 1 : 0;
        if (line.keijoNo.value_or(0) > 0) {
            // Leaves the line's place on the tag empty, without even the diameter or the count.
            if (r.shapeZeroOnly)
                return;
            if (m_r.drawReducedShape)
                m_r.drawReducedShape(m_p, X(x0, r.shapeX[k]), y, line);
        } else if (const auto files = pictures(line)) {
            picture(files->name, x0 + r.namePictureX + m_pictureO, y, r.namePictureW, r.pictureH);
            picture(files->shape, x0 + r.shapePictureX + m_pictureO, y, r.shapePictureW[k], r.pictureH);
        }
        put(X(x0, r.diameterX[k]), y, r.size, diameterText(line), true,
            r.colouredDiameter ? colourOf(line) : qRgb(0, 0, 0));
        put(X(x0, r.cutX[k]), y, r.size, cutLengthText(line.kirisun));
        put(X(x0, r.mmX[k]), y, r.smallSize, QStringLiteral("mm"));
        put(X(x0, r.countX[k]), y, r.smallSize, countText(line.goukei, k == 1 ? 7 : 3));
    }

private:
    // These are references and not copies, so the context, the layout and the run must outlive the
    // printer. printRowTags keeps its altered run in its own scope for this reason.
    PrintContext& m_p;
    const RowTagLayout& m_l;
    const RowTagRun& m_r;
    double m_L = 0;
    double m_O = 0;
    double m_pictureO = 0;
    bool m_large = false;
};

} // namespace

// The record is built on the first call and shared as const from then on. The older A4 sheet takes
// its rule text and bottom places from here, so a change to those shows on both sheets.
const RowTagLayout& a4TenUpLayout()
{
    static const RowTagLayout l = [] {
        RowTagLayout l;
        l.name = QStringLiteral("Print_Efua4NEW");
        // Slots fill across and then down. Slot 7 is column 7 % 2 = 1 and band 7 / 2 = 3, so its
        // tag starts at 5900, 9550.
        l.columnX = {950, 5900};
        l.bandY = {940, 3810, 6680, 9550, 12420};
        l.ruleText = QStringLiteral("─────────────────────────");
        l.header = {
            {TagItem::ProjectName, 100, 100, 16},
            {TagItem::Rule, 0, 425, 9},
            {TagItem::Floor, 100, 635, 9},
            {TagItem::Member, 1200, 635, 9},
            {TagItem::Grid1, 2300, 670, 9},
            {TagItem::Grid2, 3300, 670, 9},
            {TagItem::Grid3, 4000, 670, 9},
            {TagItem::Name, 100, 870, 9},
            {TagItem::Mark, 1500, 870, 9},
            {TagItem::ProcessingDate, 2900, 870, 9},
            {TagItem::SecondLine, 1900, 870, 9},
            {TagItem::PageRow, 3550, 2580, 10},
        };
        l.pageRowBlankX = 5200;
        l.bottom = {
            {TagItem::Grade, 100, 2345, 10},
            {TagItem::Diameter, 800, 2195, 16},
            {TagItem::CutLength, 1800, 2195, 16},
            {TagItem::Count, 2900, 2195, 16},
            {TagItem::CountUnit, 4200, 2345, 10},
            {TagItem::StdOpen, 100, 2530, 10},
            {TagItem::StdPieces, 1100, 2530, 10},
            {TagItem::StdSlash, 1400, 2530, 10},
            {TagItem::StdLength, 1900, 2530, 10},
            {TagItem::StdBars, 2200, 2530, 10},
            {TagItem::StdClose, 3100, 2530, 10},
        };
        l.shapeOrigin = QPointF(900, 1090);
        l.shapePicture = QRectF(1500, 870, 2500, 1250);
        l.namePicture = QRectF(100, 835, 1200, 1000);
        l.shortNamePicture = QRectF(100, 835, 1200, 500);
        l.range.firstY = 770;
        l.range.pitch = 500;
        l.range.shapeX = {1700, 2000};
        l.range.namePictureX = 100;
        l.range.shapePictureX = 1100;
        l.range.shapePictureW = {2000, 1700};
        l.range.diameterX = {4000, 3700};
        l.range.cutX = {4500, 4200};
        l.range.mmX = {5300, 5000};
        l.range.countX = {5600, 5200};
        return l;
    }();
    return l;
}

const RowTagLayout& olderA4Layout()
{
    static const RowTagLayout l = [] {
        RowTagLayout l;
        l.name = QStringLiteral("Print_Efua4");
        l.columnX = {950, 5900};
        l.bandY = {940, 3810, 6680, 9550, 12420};
        l.ruleText = a4TenUpLayout().ruleText;
        // Every line gets a tag of its own here, so the range places keep their defaults and
        // aren't used.
        l.rangeTags = false;
        l.readByShapeZero = true;
        l.secondLineAlways = true;
        l.gridForm = GridForm::Plain;
        l.header = {
            {TagItem::ProjectName, 100, 100, 16},
            {TagItem::Rule, 0, 425, 9},
            {TagItem::SecondLine, 1900, 535, 13},
            {TagItem::Name, 100, 805, 10},
            {TagItem::Mark, 1500, 805, 10},
            {TagItem::Grid1, 2300, 805, 10},
            {TagItem::Grid2, 3300, 805, 10},
            {TagItem::Grid3, 4000, 805, 10},
            {TagItem::PageRow, 3550, 2580, 10},
        };
        l.projectLongFrom = std::numeric_limits<int>::max();  // always 16 point
        l.pageRowBlankX = 3550;
        l.bottom = a4TenUpLayout().bottom;
        // The bottom list is copied from the ten-up sheet and only the count's unit moves, from
        // 4200 to 4400.
        for (TagPlace& p : l.bottom)
            if (p.item == TagItem::CountUnit)
                p.x = 4400;
        l.shapeOrigin = QPointF(1000, 1090);
        l.detailedShapeX = 300;
        l.shapePicture = QRectF(1400, 920, 2500, 1250);
        l.namePicture = QRectF(100, 585, 1200, 1000);
        l.shortNamePicture = l.namePicture;
        return l;
    }();
    return l;
}

const RowTagLayout& a4NoMarginLayout()
{
    static const RowTagLayout l = [] {
        RowTagLayout l;
        l.name = QStringLiteral("Print_Efua4n");
        l.columnX = {0, 6000};
        l.bandY = {50, 3300, 6550, 9800, 13050};
        l.ruleText = QString(29, QChar(0x2500));
        l.rangeTags = false;
        l.readByShapeZero = true;
        l.gridForm = GridForm::Plain;
        // Positions on this sheet follow the measured height of an 18 point line. The fifth value
        // of a place is its number of such lines, and the third only shifts it from there, which
        // is why some are negative.
        l.lineUnitSize = 18;
        l.projectSize = 18;
        l.projectLongFrom = std::numeric_limits<int>::max();
        l.header = {
            {TagItem::ProjectName, 100, 100, 18},
            {TagItem::Rule, 0, 90, 9, 1},
            {TagItem::SecondLine, 2300, 200, 14, 1},
            {TagItem::Name, 100, 135, 12, 2},
            {TagItem::Mark, 1600, 135, 12, 2},
            {TagItem::Grid1, 2600, 135, 12, 2},
            {TagItem::Grid2, 3800, 135, 12, 2},
            {TagItem::Grid3, 4700, 135, 12, 2},
            {TagItem::PageRow, 4250, -100, 10, 8},
        };
        l.pageRowBlankX = 4250;
        l.bottom = {
            {TagItem::Grade, 500, 0, 10, 7},
            {TagItem::Diameter, 1300, -150, 18, 7},
            {TagItem::CutLength, 2400, -150, 18, 7},
            {TagItem::Count, 3600, -150, 18, 7},
            {TagItem::CountUnit, 5100, 0, 10, 7},
            {TagItem::StdOpen, 500, -150, 12, 8},
            {TagItem::StdPieces, 1600, -150, 12, 8},
            {TagItem::StdSlash, 2100, -150, 12, 8},
            {TagItem::StdLength, 2450, -150, 12, 8},
            {TagItem::StdBars, 2850, -150, 12, 8},
            {TagItem::StdClose, 4000, -150, 12, 8},
        };
        l.shapeOrigin = QPointF(700, -250);
        l.shapeOriginLines = 4;
        l.shapePicture = QRectF(1600, 250, 3000, 1000);
        l.shapePictureLines = 1;
        l.namePicture = QRectF(100, 250, 1200, 1000);
        l.shortNamePicture = l.namePicture;
        l.namePictureLines = 1;
        return l;
    }();
    return l;
}

const RowTagLayout& a4TwelveUpLayout()
{
    // The older A4 sheet's items, two columns of six, everything 100 twips
    // higher and the page-row on the standard-length line.
    static const RowTagLayout l = [] {
        // Starts from a copy, so whatever isn't set below, such as reading by shape 0, no range
        // tags and the second line on every tag, follows the older sheet when that changes.
        RowTagLayout l = olderA4Layout();
        l.name = QStringLiteral("Print_Efua412");
        l.columnX = {750, 6400};
        l.bandY = {0, 2770, 5540, 8310, 11080, 13850};
        l.header = {
            {TagItem::ProjectName, 100, 0, 16},
            {TagItem::Rule, 0, 325, 9},
            {TagItem::SecondLine, 1900, 435, 13},
            {TagItem::Name, 100, 705, 10},
            {TagItem::Mark, 1500, 705, 10},
            {TagItem::Grid1, 2300, 705, 10},
            {TagItem::Grid2, 3300, 705, 10},
            {TagItem::Grid3, 4000, 705, 10},
            {TagItem::PageRow, 3550, 2080, 10},
        };
        l.pageRowBlankX = 3550;
        l.bottom = {
            {TagItem::Grade, 100, 1875, 10},
            {TagItem::Diameter, 800, 1765, 16},
            {TagItem::CutLength, 1800, 1765, 16},
            {TagItem::Count, 2900, 1765, 16},
            {TagItem::CountUnit, 4400, 1875, 10},
            {TagItem::StdOpen, 100, 2080, 10},
            {TagItem::StdPieces, 1100, 2080, 10},
            {TagItem::StdSlash, 1400, 2080, 10},
            {TagItem::StdLength, 1900, 2080, 10},
            {TagItem::StdBars, 2200, 2080, 10},
            {TagItem::StdClose, 3110, 2080, 10},
        };
        l.shapeOrigin = QPointF(300, 990);
        // The copied value would replace the origin for detailed shapes; cleared, both kinds start
        // from the origin's 300.
        l.detailedShapeX.reset();
        l.shapePicture = QRectF(1400, 820, 2500, 1250);
        l.namePicture = QRectF(100, 485, 1200, 1000);
        l.shortNamePicture = l.namePicture;
        return l;
    }();
    return l;
}

// Null means the id has no row-tag record, so the caller must test for it. The records are static
// and the pointer stays valid for the rest of the program.
const RowTagLayout* rowTagLayout(TagLayoutId id)
{
    switch (id) {
    case TagLayoutId::Efua412: return &a4TwelveUpLayout();
    case TagLayoutId::Efua4n: return &a4NoMarginLayout();
    case TagLayoutId::Efua4NEW: return &a4TenUpLayout();
    case TagLayoutId::Efua4: return &olderA4Layout();
    case TagLayoutId::Efu10: return &twoColumnContinuousLayout();
    case TagLayoutId::Efutl: return &largeContinuousLayout();
    case TagLayoutId::Efub5y: return &b5LandscapeLayout();
    case TagLayoutId::Efu: return &continuousLayout();
    case TagLayoutId::Efua5t: return &a5PortraitLayout();
    case TagLayoutId::Efub6t: return &b6LandscapeLayout();
    default: return nullptr;
    }
}

// Prints the rows in their order and returns the ids of the lines placed on tags, for the caller
// to mark. Lines that give no tag are not among them.
std::vector<int64_t> printRowTags(PrintContext& p, const RowTagLayout& layout, const RowTagRun& givenRun,
                                  const std::vector<ListLine>& rows, const reports::PageProgress& progress)
{
    // Declared outside the condition because the printer holds a reference to the run through the
    // whole loop. The caller's run is left unchanged; only this copy has its mode set to 0.
    RowTagRun ignoringMode;
    if (layout.shukkabiIgnored) {
        ignoringMode = givenRun;
        ignoringMode.settings.shukkabiMode = 0;
    }
    const RowTagRun& run = layout.shukkabiIgnored ? ignoringMode : givenRun;
    TagPrinter tp(p, layout, run);
    tp.startRun();
    reports::SlotPages pages(p, layout.tagsPerSheet(), progress, {});
    const size_t columns = layout.columnX.size();
    std::vector<int64_t> marked;
    bool continuation = false;
    double below = 0;  // where the tag above ended, for stacked tags
    size_t i = 0;
    while (i < rows.size()) {
        // A line without a tag is passed over before a slot is taken, so it leaves no gap on the
        // sheet. Inside a continuation the test isn't made, since the line belongs to the run
        // already begun.
        if (!continuation && !givesTag(rows[i], layout.form)) {
            ++i;
            continue;
        }
        const int slot = pages.next();
        const double x0 = layout.columnX[size_t(slot) % columns];
        double y0 = layout.bandY[size_t(slot) / columns];
        // Stacked tags ignore the band: slot 0 starts at the flow's first height, and each later
        // one starts a fixed step below where the tag before it ended.
        if (const auto& f = tp.flow())
            y0 = slot == 0 ? f->first : below + f->next;
        const ListLine& first = rows[i];
        // Kept because the loop below changes continuation for the next tag, while the header and
        // page-row of this one need the state it began with.
        const bool wasContinuation = continuation;
        const bool range = layout.rangeTags && startsRangeTag(run.settings, first, wasContinuation);
        tp.measure(x0, y0);
        tp.frame(x0, y0);
        tp.header(x0, y0, first, wasContinuation, range);
        if (range) {
            for (int j = 0;; ++j) {
                const ListLine& line = rows[i];
                tp.rangeLine(x0, y0, j, line);
                marked.push_back(line.rowId);
                const bool endMark = line.yobi1 && *line.yobi1 == 2;
                ++i;
                // A tag ends after five lines or at the line whose yobi1 is 2, whichever comes
                // first. In a run of seven the first tag takes five lines and sets continuation,
                // so the sixth starts the next tag as a continuation. If the fifth line itself has
                // the end mark, the run is finished.
                if (j == 4 || endMark) {
                    continuation = !endMark;
                    break;
                }
                if (i == rows.size()) {
                    continuation = true;
                    break;
                }
                continuation = true;
            }
            tp.pageRow(x0, y0, first, wasContinuation, true);
        } else {
            tp.single(x0, y0, first);
            tp.pageRow(x0, y0, first, wasContinuation, false);
            marked.push_back(first.rowId);
            continuation = false;
            ++i;
        }
        below = p.CurrentY;
    }
    pages.finish();
    return marked;
}

int runRowTags(const StampingHold& hold, Session& s, const std::function<void()>& setUp, const RowTagLayout& layout,
               const RowTagRun& run, const std::vector<ListLine>& rows, const reports::PageProgress& progress,
               const QDateTime& now)
{
    // The hold is checked before anything is printed. The lines are marked only after runPrint
    // returns, so an exception from it leaves them unmarked.
    requirePrintHold(hold, s);
    std::vector<int64_t> marked;
    reports::runPrint(s, setUp, progress, [&](PrintContext& p, const reports::PageProgress& pp) {
        marked = printRowTags(p, layout, run, rows, pp);
    });
    // One stamp is made from now for the whole run, so all its lines carry the same one.
    markPrinted(hold, s, marked, runStamp(now));
    // Counts lines and not tags: a range tag with five lines adds 5.
    return static_cast<int>(marked.size());
}

} // namespace qmv::shared::tags
