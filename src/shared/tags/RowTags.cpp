#include "shared/tags/RowTags.h"

#include "platform/print/PrintContext.h"
#include "shared/Session.h"
#include "shared/list/ListPictures.h"
#include "shared/tags/TagRows.h"

#include <limits>
#include "shared/tags/TagMarks.h"
#include "shared/tags/TagRows.h"

namespace qmv::shared::tags {

namespace {

class TagPrinter {
public:
    TagPrinter(PrintContext& p, const RowTagLayout& l, const RowTagRun& r) : m_p(p), m_l(l), m_r(r) {}

    void put(double x, double y, double size, const QString& text)
    {
        if (text.isEmpty())
            return;
        m_p.setFontName(m_l.font);
        m_p.setFontSize(size);
        m_p.setFontBold(true);
        m_p.setFontItalic(false);
        m_p.setFontUnderline(false);
        m_p.ForeColor = qRgb(0, 0, 0);
        reports::textAt(m_p, x, y, text);
    }

    bool picture(const QString& path, double x, double y, double w, double h)
    {
        return reports::paintPictureFile(m_p, path, x, y, w, h);
    }

    std::optional<list::ScannedPictureFiles> pictures(const ListLine& line) const
    {
        return list::scannedPictureFiles(m_r.sentakuDbMei, line.yobi6, QStringLiteral(".bmp"));
    }

    QString text(TagItem item, const ListLine& line, bool continuation) const
    {
        const TagSettings& t = m_r.settings;
        switch (item) {
        case TagItem::Floor: return floorText(line.kai, m_l.floorRule, t.tooriKaiInji, t.shukkabiMode);
        case TagItem::Member: return memberText(line.buKaiMeiFu);
        case TagItem::Grid1: return gridLines(line, m_l.gridForm, t.tooriKaiInji).first;
        case TagItem::Grid2: return gridLines(line, m_l.gridForm, t.tooriKaiInji).second;
        case TagItem::Grid3: return gridLines(line, m_l.gridForm, t.tooriKaiInji).third;
        case TagItem::Name: return line.meisyo;
        case TagItem::Mark: return line.fugo;
        case TagItem::ProcessingDate: return t.shukkabiMode == 2 ? line.yobi7 : QString();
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
        case TagItem::StdBars: {
            const QString bars = standardBarsText(line.souKei);
            return bars.isEmpty() ? QString() : bars + QStringLiteral("本");
        }
        case TagItem::StdClose: return QStringLiteral("）");
        case TagItem::ProjectName:
        case TagItem::PageRow: break;
        }
        return {};
    }

    static bool typedOnly(TagItem i)
    {
        switch (i) {
        case TagItem::Floor: case TagItem::Member: case TagItem::Grid1: case TagItem::Grid2: case TagItem::Grid3:
        case TagItem::Name: case TagItem::Mark: case TagItem::ProcessingDate: case TagItem::SecondLine:
            return true;
        default: return false;
        }
    }

    static bool standardItem(TagItem i) { return i >= TagItem::StdOpen && i <= TagItem::StdClose; }

    // The line unit of this tag, measured from its top as the layout asks.
    void measure(double x0, double y0)
    {
        m_L = 0;
        if (m_l.lineUnitSize <= 0)
            return;
        m_p.setFontName(m_l.font);
        m_p.setFontSize(m_l.lineUnitSize);
        m_p.setFontBold(true);
        m_p.CurrentX = x0;
        m_p.CurrentY = y0;
        m_L = reports::lineHeight(m_p);
    }

    double Y(double y0, double y, double lines) const { return y0 + y + lines * m_L; }

    void header(double x0, double y0, const ListLine& line, bool continuation)
    {
        const TagSettings& t = m_r.settings;
        const bool read = m_l.readByShapeZero ? line.keijoNo.value_or(0) == 0 : !line.yobi6.isEmpty();
        const bool namePicture =
            m_l.readByShapeZero ? read : read && headerNamePictureShown(t, line);
        const bool shortPicture = namePicture && t.readerLayout >= 6;
        if (namePicture) {
            const QRectF r = shortPicture ? m_l.shortNamePicture : m_l.namePicture;
            if (const auto files = pictures(line))
                picture(files->name, x0 + r.x(), Y(y0, r.y(), m_l.namePictureLines), r.width(), r.height());
        }
        for (const TagPlace& pl : m_l.header) {
            if (pl.item == TagItem::ProjectName) {
                if (!continuation) {
                    const QString& n = t.projectName;
                    put(x0 + pl.x, Y(y0, pl.y, pl.lines),
                        n.size() < m_l.projectLongFrom ? m_l.projectSize : m_l.projectLongSize, n);
                }
                continue;
            }
            if (pl.item == TagItem::PageRow)
                continue;
            if (typedOnly(pl.item) && !(pl.item == TagItem::SecondLine && m_l.secondLineAlways)) {
                const bool floorOrMember = pl.item == TagItem::Floor || pl.item == TagItem::Member;
                if (read && !(floorOrMember && shortPicture))
                    continue;
                const bool singleOnly = pl.item == TagItem::Grid1 || pl.item == TagItem::Grid2
                                        || pl.item == TagItem::Grid3 || pl.item == TagItem::Mark;
                if (singleOnly && t.efuGyo != 0 && m_l.rangeTags)
                    continue;
            }
            put(x0 + pl.x, Y(y0, pl.y, pl.lines), pl.size, text(pl.item, line, continuation));
        }
    }

    void pageRow(double x0, double y0, const ListLine& line, bool continuation, bool range)
    {
        for (const TagPlace& pl : m_l.header) {
            if (pl.item != TagItem::PageRow)
                continue;
            if (!range && (!m_l.rangeTags || pageRowShown(m_r.settings, line, continuation)))
                put(x0 + pl.x, Y(y0, pl.y, pl.lines), pl.size, pageRowLabel(line.page, line.row));
            else
                put(x0 + m_l.pageRowBlankX, Y(y0, pl.y, pl.lines), pl.size, QStringLiteral(" "));
        }
    }

    void single(double x0, double y0, const ListLine& line)
    {
        if (line.keijoNo.value_or(0) == 0) {
            if (const auto files = pictures(line)) {
                const QRectF r = m_l.shapePicture;
                picture(files->shape, x0 + r.x(), Y(y0, r.y(), m_l.shapePictureLines), r.width(), r.height());
            }
        } else if (m_r.drawShape) {
            const double dx = m_l.detailedShapeX && m_r.settings.keijouSyousai == 2 ? *m_l.detailedShapeX
                                                                                   : m_l.shapeOrigin.x();
            m_r.drawShape(m_p, x0 + dx, Y(y0, m_l.shapeOrigin.y(), m_l.shapeOriginLines), line);
        }
        const bool standard = standardBlockShown(m_r.settings, line);
        for (const TagPlace& pl : m_l.bottom) {
            if (standardItem(pl.item) && !standard)
                continue;
            put(x0 + pl.x, Y(y0, pl.y, pl.lines), pl.size, text(pl.item, line, false));
        }
    }

    void rangeLine(double x0, double y0, int j, const ListLine& line)
    {
        const RangeLines& r = m_l.range;
        const double y = y0 + r.firstY + r.pitch * j;
        const size_t k = line.goukei && *line.goukei >= 1000 ? 1 : 0;
        if (line.keijoNo.value_or(0) > 0) {
            if (m_r.drawReducedShape)
                m_r.drawReducedShape(m_p, x0 + r.shapeX[k], y, line);
        } else if (const auto files = pictures(line)) {
            picture(files->name, x0 + r.namePictureX, y, r.namePictureW, r.pictureH);
            picture(files->shape, x0 + r.shapePictureX, y, r.shapePictureW[k], r.pictureH);
        }
        put(x0 + r.diameterX[k], y, r.size, diameterText(line));
        put(x0 + r.cutX[k], y, r.size, cutLengthText(line.kirisun));
        put(x0 + r.mmX[k], y, r.smallSize, QStringLiteral("mm"));
        put(x0 + r.countX[k], y, r.smallSize, countText(line.goukei, k == 1 ? 7 : 3));
    }

private:
    PrintContext& m_p;
    const RowTagLayout& m_l;
    const RowTagRun& m_r;
    double m_L = 0;
};

} // namespace

const RowTagLayout& a4TenUpLayout()
{
    static const RowTagLayout l = [] {
        RowTagLayout l;
        l.name = QStringLiteral("Print_Efua4NEW");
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
        l.detailedShapeX.reset();
        l.shapePicture = QRectF(1400, 820, 2500, 1250);
        l.namePicture = QRectF(100, 485, 1200, 1000);
        l.shortNamePicture = l.namePicture;
        return l;
    }();
    return l;
}

const RowTagLayout* rowTagLayout(TagLayoutId id)
{
    switch (id) {
    case TagLayoutId::Efua412: return &a4TwelveUpLayout();
    case TagLayoutId::Efua4n: return &a4NoMarginLayout();
    case TagLayoutId::Efua4NEW: return &a4TenUpLayout();
    case TagLayoutId::Efua4: return &olderA4Layout();
    default: return nullptr;
    }
}

std::vector<int64_t> printRowTags(PrintContext& p, const RowTagLayout& layout, const RowTagRun& run,
                                  const std::vector<ListLine>& rows, const reports::PageProgress& progress)
{
    TagPrinter tp(p, layout, run);
    reports::SlotPages pages(p, layout.tagsPerSheet(), progress, {});
    const size_t columns = layout.columnX.size();
    std::vector<int64_t> marked;
    bool continuation = false;
    size_t i = 0;
    while (i < rows.size()) {
        if (!continuation && !givesTag(rows[i], TagForm::TagPrint)) {
            ++i;
            continue;
        }
        const int slot = pages.next();
        const double x0 = layout.columnX[size_t(slot) % columns];
        const double y0 = layout.bandY[size_t(slot) / columns];
        const ListLine& first = rows[i];
        const bool wasContinuation = continuation;
        tp.measure(x0, y0);
        tp.header(x0, y0, first, wasContinuation);
        if (layout.rangeTags && startsRangeTag(run.settings, first, wasContinuation)) {
            for (int j = 0;; ++j) {
                const ListLine& line = rows[i];
                tp.rangeLine(x0, y0, j, line);
                marked.push_back(line.rowId);
                const bool endMark = line.yobi1 && *line.yobi1 == 2;
                ++i;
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
    }
    pages.finish();
    return marked;
}

int runRowTags(Session& s, const std::function<void()>& setUp, const RowTagLayout& layout, const RowTagRun& run,
               const std::vector<ListLine>& rows, const reports::PageProgress& progress, const QDateTime& now)
{
    std::vector<int64_t> marked;
    reports::runPrint(s, setUp, progress, [&](PrintContext& p, const reports::PageProgress& pp) {
        marked = printRowTags(p, layout, run, rows, pp);
    });
    markPrinted(s, marked, runStamp(now));
    return static_cast<int>(marked.size());
}

} // namespace qmv::shared::tags
